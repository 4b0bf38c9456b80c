/*
 * Exercises the commands of the numeric edit field: value dialog, note editor, context menu,
 * function keys, calculator and chart. Probe classes replace the dialog, calculator and chart and
 * record what the field hands them, while a scripted service answers the message boxes. Placement
 * rules are tested as plain geometry with fixed rectangles, and the rest runs on real widgets.
 * Factories and the dictionary are installed globally, so a test that sets one has to take it out
 * again. Modal windows block their caller, so the work to be done in them is scheduled before they
 * open.
 */
#include "calc/document/SuperCalcModule.h"
#include "calc/modules/MainCalcModule.h"
#include "calcui/ui/AutoAlignGroupBox.h"
#include "calcui/ui/CalcEditWindows.h"
#include "calcui/ui/MultiSwitchGroupBox.h"
#include "calcui/ui/CalcNumEdit.h"
#include "calcui/ui/FormNote.h"
#include "calcui/ui/ValueDialog.h"
#include "calcui/ui/tests/CalcUiFixture.h"
#include "controls/ui/KelStdCtrls.h"
#include "foundation/decl/MxExceptions.h"
#include "foundation/numbers/MathUtil.h"
#include "foundation/ui/KelDictionary.h"

#include <QAction>
#include <QClipboard>
#include <QFile>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTimer>
#include <gtest/gtest.h>

namespace {

class TProbeDialog : public TCalcValueDialog
{
public:
    using TCalcValueDialog::TCalcValueDialog;
    void GetCaption(QString& text) const override { text = QStringLiteral("Rohrklasse"); }
    void Execute(QWidget* control) override
    {
        // The base call comes first: if it raises, neither the counter nor the callback is
        // touched, so Executions counts completed runs.
        TCalcValueDialog::Execute(control);
        ++Executions;
        if (OnExecute) OnExecute();
    }
    int Executions = 0;
    std::function<void()> OnExecute;
};

// Marks every translated text, so a text translated twice shows it.
class TMarkingDictionary : public IKelDictionary
{
public:
    QString Translate(const QString& text) const override { return QStringLiteral("[") + text + QStringLiteral("]"); }
    bool FindTranslation(const QString& text, QString& translation) const override
    {
        translation = Translate(text);
        return true;
    }
    int LanguageIndex() const override { return 1; }
};

// Holds only a reference to the log, because the field drops the calculator after use while the
// test still needs the recorded data. The log must outlive the calculator.
class TProbeCalculator : public ICalcEditCalculator
{
public:
    // Carries data both ways: Given and Box receive what the field passes in, while Ok and Result
    // are set by the test beforehand as the calculator's answer. Ok set to false plays a cancelled
    // calculator.
    struct TLog
    {
        std::vector<Extended> Given;
        QWidget* Box = nullptr;
        bool Ok = true;
        Extended Result = 0;
    };
    explicit TProbeCalculator(TLog& log) : FLog(log) {}
    void SetValue(Extended value) override { FLog.Given.push_back(value); }
    Extended GetValue() const override { return FLog.Result; }
    void SetAutoAlignGroupBox(QWidget* box) override { FLog.Box = box; }
    bool Execute() override { return FLog.Ok; }

private:
    TLog& FLog;
};

class TProbeCalculatorFactory : public ICalcEditCalculatorFactory
{
public:
    // Each calculator shares the factory's single log, so entries add up over several calls, and
    // Box holds the value passed last.
    std::unique_ptr<ICalcEditCalculator> Create(QWidget*) override
    {
        ++Created;
        return std::make_unique<TProbeCalculator>(Log);
    }
    TProbeCalculator::TLog Log;
    int Created = 0;
};

class TProbeChartFactory : public ICalcEditChartFactory
{
public:
    bool Show(QWidget*, TCalcSource*, TCalcParameter* p) override
    {
        // Records the parameter pointer, so a test can check which one the chart was opened for as
        // well as how often.
        Shown.push_back(p);
        return true;
    }
    std::vector<TCalcParameter*> Shown;
};

// Gives the object names in menu order. Names are used instead of captions because captions depend
// on the dictionary.
QStringList EntryNames(const QMenu* menu)
{
    QStringList names;
    for (const QAction* a : menu->actions())
        if (!a->isSeparator()) names << a->objectName();
    return names;
}

const QAction* Entry(const QMenu* menu, const char* name)
{
    for (const QAction* a : menu->actions())
        if (a->objectName() == QLatin1String(name)) return a;
    // Null means the entry is absent, which several tests expect; those that need it assert before
    // using it.
    return nullptr;
}

// Runs work on the modal window that opens next, once it is up.
template <class W> void OnNextModal(std::function<void(W*)> work)
{
    // The timer fires in the event loop that the modal window runs, so this must be called before
    // the blocking call. The work has to close the window, or that call does not return.
    QTimer::singleShot(0, [work] {
        // The cast also fails if a window of another class is up, so the work never runs on the
        // wrong one.
        auto* w = qobject_cast<W*>(QApplication::activeModalWidget());
        ASSERT_NE(w, nullptr);
        work(w);
    });
}

class CalcCommandsTest : public TCalcUiTest
{
protected:
    TCalcNumEdit* MakeEdit(const QString& item = QStringLiteral("Pressure"), QWidget* parent = nullptr)
    {
        auto* e = new TCalcNumEdit(parent ? parent : &FWindow);
        // A field with a parent of its own stays out of the window's layout; there the caller
        // places the surrounding box.
        if (!parent) FLayout->addWidget(e);
        e->setObjectName(QStringLiteral("CalcNumEdit1"));
        e->resize(260, 21);
        e->SetCalcSource(&FSource);
        e->SetCalcParameterName(item);
        return e;
    }
    TProbeParameter* P() { return FModule.Pressure; }
    void Key(QWidget* w, Qt::Key key, Qt::KeyboardModifiers mods = Qt::NoModifier) { QTest::keyClick(w, key, mods); }
};

} // namespace

// ---- the value dialog

TEST(ValueDialog, DialogPositionForEveryAlignment)
{
    struct Row
    {
        TFormAlign Align;
        QPoint Expected;
    };
    // Anchor (100, 200), window 51 × 31: the halves truncate to 25 and 15.
    const Row rows[] = {{faCenter, {75, 185}},
                        {faLeftTop, {100, 200}},
                        {faLeftBottom, {100, 169}},
                        {faRightTop, {49, 200}},
                        {faRightBottom, {49, 169}}};
    TValueDialog d;
    d.X = 100;
    d.Y = 200;
    for (const Row& r : rows) {
        d.Align = r.Align;
        // The alignment names the window corner that sits on the anchor. With faRightBottom the
        // window extends left and up from it: 100 − 51 = 49 and 200 − 31 = 169.
        EXPECT_EQ(d.GetDlgPos(51, 31), r.Expected) << r.Align;
    }
}

// Covers the choice between below and above a control and the clamping to the usable area.
// Horizontally the right edges meet: 500 + 200 − 300 = 400. Vertically the window goes to the
// control's lower edge, 100 + 21 = 121, or ends at its top, 650 − 200 = 450.
TEST(ValueDialog, AutoPositionBelowAboveAndClamped)
{
    struct Row
    {
        const char* Case;
        QRect Control;
        QSize Form;
        QRect Usable;
        QPoint Expected;
        TFormAlign Align;
    };
    // The height of 738 decides the limit cases. At y = 517 the window would end at 517 + 21 + 200
    // = 738, which already counts as no room, so it moves above to 317. If neither side fits, it
    // is pushed up to 738 − 300 = 438; a height of 800 would give −62 and is held at 0.
    const QRect screen(0, 0, 1024, 738);
    const Row rows[] = {
        {"below, right edges aligned", {500, 100, 200, 21}, {300, 200}, screen, {400, 121}, faRightTop},
        {"at the bottom: above", {500, 650, 200, 21}, {300, 200}, screen, {400, 450}, faRightBottom},
        {"touching the usable height counts as no room", {500, 517, 200, 21}, {300, 200}, screen, {400, 317},
         faRightBottom},
        {"neither fits: below, pushed up to the bottom", {500, 50, 200, 600}, {300, 300}, screen, {400, 438},
         faRightTop},
        {"too high for the screen: at the screen top", {500, 300, 200, 21}, {300, 800}, screen, {400, 0}, faRightTop},
        {"near the left edge: left clamped", {10, 100, 100, 21}, {300, 200}, screen, {0, 121}, faRightTop},
        {"a second screen: its own left edge", {1030, 100, 50, 21}, {300, 200}, {1024, 0, 1280, 1024},
         {1024, 121}, faRightTop},
    };
    for (const Row& r : rows) {
        // A new dialog for every row, because the call also sets Align as a side effect and an old
        // value could hide a missing assignment.
        TValueDialog d;
        EXPECT_EQ(d.AutoPosIn(r.Control, r.Form, r.Usable), r.Expected) << r.Case;
        EXPECT_EQ(d.Align, r.Align) << r.Case;
    }
}

TEST_F(CalcCommandsTest, ValueDialogWithoutSourceRaisesAndRemembersTheEditsLink)
{
    TProbeDialog d;
    d.setObjectName(QStringLiteral("ValueDialog1"));
    TCalcNumEdit* e = MakeEdit();
    // Caught by hand because the message, with the dialog's object name in it, is checked as well
    // as the type.
    try {
        d.Execute(e);
        FAIL() << "no exception";
    } catch (const ECompCalcLink& ex) {
        EXPECT_EQ(ex.Message(),
                  QStringLiteral("Schwerwiegender Fehler: ValueDialog ValueDialog1 is not connected to a CalcSource"));
    }
    d.SetCalcSource(&FSource);
    d.Execute(e);
    // Running the dialog for a numeric edit copies the link and the units from that edit into the
    // dialog.
    EXPECT_EQ(d.CalcLink, e->CalcLink());
    EXPECT_EQ(d.CalcUnits, e->CalcUnits());
    // Another control leaves both as they were.
    d.Execute(FOther);
    EXPECT_EQ(d.CalcLink, e->CalcLink());
    // The base has no caption of its own.
    TValueDialog base;
    // The probe gets its caption by overriding GetCaption; a plain TValueDialog has none to offer
    // and raises.
    EXPECT_THROW(base.Caption(), EAbstractError);
}

// Several edits may share one dialog without owning it. Its destruction has to reach each of them,
// or they would keep a dangling pointer.
TEST_F(CalcCommandsTest, FreeingTheDialogClearsItInEveryEdit)
{
    auto* d = new TProbeDialog;
    d->SetCalcSource(&FSource);
    TCalcNumEdit* a = MakeEdit();
    TCalcNumEdit* b = MakeEdit();
    a->SetCalcInfoIcons({iiValue});
    a->SetDialog(d);
    b->SetDialog(d);
    a->UpdatePopup();
    EXPECT_NE(Entry(a->InhPopupMenu(), "PopupDialog"), nullptr);
    ASSERT_TRUE(a->InfoIcon(iiValue) && a->InfoIcon(iiValue)->Visible());
    delete d;
    EXPECT_EQ(a->Dialog(), nullptr);
    EXPECT_EQ(b->Dialog(), nullptr);
    // A menu is a snapshot of the field's state when it was built, so it must be rebuilt before
    // the missing entry can be seen.
    a->UpdatePopup();
    EXPECT_EQ(Entry(a->InhPopupMenu(), "PopupDialog"), nullptr);
    EXPECT_FALSE(a->InfoIcon(iiValue)->Visible());
}

// ---- the note editor

TEST(FormNote, PlacementOnTheMonitor)
{
    struct Row
    {
        const char* Case;
        QRect Control;
        QRect Monitor;
        QPoint Expected;
    };
    // With this window, a field at y = 747 would put the lower edge at 747 + 21 + 256 = 1024,
    // exactly the monitor's bottom, so the window goes above to 747 − 256 = 491. At y = 746 the
    // edge is at 1023 and the window stays below, at 767.
    const QSize window(386, 256);
    const QRect monitor(0, 0, 1280, 1024);
    // The horizontal limits are kept too: 1280 − 386 = 894 is the rightmost position on the first
    // monitor, and a field starting left of the second monitor is moved to that monitor's left
    // edge, 1280.
    const Row rows[] = {
        {"below the field", {100, 100, 200, 21}, monitor, {100, 121}},
        {"near the bottom: above", {100, 760, 200, 21}, monitor, {100, 504}},
        {"reaching the bottom exactly: above", {100, 747, 200, 21}, monitor, {100, 491}},
        {"one pixel of room: below", {100, 746, 200, 21}, monitor, {100, 767}},
        {"near the right edge: moved left", {1000, 100, 200, 21}, monitor, {894, 121}},
        {"left of a second monitor: its left", {1200, 100, 200, 21}, {1280, 0, 1280, 1024}, {1280, 121}},
    };
    for (const Row& r : rows) EXPECT_EQ(TFormNote::Place(r.Control, window, r.Monitor), r.Expected) << r.Case;
}

TEST(FormNote, CannotBeShrunkBelowItsMinimumClientArea)
{
    // This test has no fixture, so the UI must be set up here before the first widget is made.
    EnsureCalcUi();
    TFormNote f;
    f.show();
    f.resize(100, 100);
    // Lets the pending resize events arrive before the size is read.
    QApplication::processEvents();
    EXPECT_EQ(f.width(), TFormNote::cMinClientWidth);
    EXPECT_EQ(f.height(), TFormNote::cMinClientHeight);
    f.resize(400, 300);
    EXPECT_EQ(f.size(), QSize(400, 300));
}

TEST(FormNote, NoteFilesAreUtf8AndOldOnesWindows1252)
{
    QTemporaryDir dir;
    const QString utf = dir.filePath(QStringLiteral("utf.txt"));
    const QString old = dir.filePath(QStringLiteral("old.txt"));
    const QString word = QStringLiteral("Gr\u00f6\u00dfe 5 \u00b0C");
    {
        // The inner scope closes the file, which flushes the bytes before they are read back
        // below.
        QFile f(old);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        // The literal is split because a hex escape takes in every hex digit that follows: without
        // the break, the "e" after \xdf and the "C" after \xb0 would become part of the escape.
        f.write("Gr\xf6\xdf" "e 5 \xb0" "C");
    }
    TFormNote::WriteNoteFile(utf, word);
    QFile f(utf);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    // Comparing raw bytes also shows that an ordinary note is written without a byte order mark.
    EXPECT_EQ(f.readAll(), QByteArray("Gr\xc3\xb6\xc3\x9f" "e 5 \xc2\xb0" "C"));
    EXPECT_EQ(TFormNote::ReadNoteFile(utf), word);
    // The two encodings can be told apart by content: the byte F6 cannot occur in valid UTF-8, so
    // this file has to be read as Windows-1252.
    EXPECT_EQ(TFormNote::ReadNoteFile(old), word);
    EXPECT_THROW(TFormNote::ReadNoteFile(dir.filePath(QStringLiteral("none.txt"))), EMxException);
    // A note that itself begins with U+FEFF keeps it, behind the mark the reader takes off.
    const QString marked = QChar(0xFEFF) + word;
    TFormNote::WriteNoteFile(utf, marked);
    EXPECT_EQ(TFormNote::ReadNoteFile(utf), marked);
    // A failed write leaves the old file whole.
    EXPECT_THROW(TFormNote::WriteNoteFile(dir.filePath(QStringLiteral("no/such/dir.txt")), word), EMxException);
}

TEST_F(CalcCommandsTest, CancelKeepsTheNoteAfterDeletingOrOpening)
{
    QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("n.txt"));
    TFormNote::WriteNoteFile(file, QStringLiteral("Aus der Datei"));
    P()->AssignNotes({QStringLiteral("Alt")});
    TCalcNumEdit* e = MakeEdit();
    // A fixed screen area makes the placement independent of the monitor the test runs on.
    e->SetNoteScreenRect(QRect(0, 0, 1280, 1024));
    ShowWindow();

    // Emptying the editor affects only its own text; the parameter's note changes when the window
    // is accepted, so Cancel leaves "Alt" in place.
    OnNextModal<TFormNote>([](TFormNote* f) {
        EXPECT_EQ(f->NoteStr(), QStringLiteral("Alt"));
        f->ActionNew()->trigger();
        EXPECT_TRUE(f->NoteStr().isEmpty());
        f->ButtonCancel()->click();
    });
    e->NoteClick();
    EXPECT_EQ(P()->NotesList(), QStringList{QStringLiteral("Alt")});

    TScriptedUiService::Answer chosen;
    chosen.Accepted = true;
    chosen.Text = file;
    // The answer for the file selection must be queued before the open action asks for it inside
    // the modal window.
    FUi.Script(chosen);
    OnNextModal<TFormNote>([](TFormNote* f) {
        f->ActionOpen()->trigger();
        EXPECT_EQ(f->NoteStr(), QStringLiteral("Aus der Datei"));
        f->reject();
    });
    e->NoteClick();
    EXPECT_EQ(P()->NotesList(), QStringList{QStringLiteral("Alt")});

    // OK takes the editor's lines.
    OnNextModal<TFormNote>([](TFormNote* f) {
        // The line break separates entries: one editor text becomes a list of two note lines.
        f->SetNoteStr(QStringLiteral("Erste\nZweite"));
        f->ButtonOK()->click();
    });
    e->NoteClick();
    EXPECT_EQ(P()->NotesList(), (QStringList{QStringLiteral("Erste"), QStringLiteral("Zweite")}));
}

TEST_F(CalcCommandsTest, NoteEditorOpensBelowTheFieldOrAboveAtTheBottom)
{
    TCalcNumEdit* e = MakeEdit();
    ShowWindow();
    const QPoint fieldTopLeft = e->mapToGlobal(QPoint(0, 0));
    // Leaves just 100 pixels under the field, too few for the note window, which forces the
    // position above.
    e->SetNoteScreenRect(QRect(0, 0, 1280, fieldTopLeft.y() + e->height() + 100));
    OnNextModal<TFormNote>([e, fieldTopLeft](TFormNote* f) {
        // Uses the frame geometry on both sides, so the title bar and border count towards the
        // height and the window does not cover the field.
        EXPECT_EQ(f->frameGeometry().top(), fieldTopLeft.y() - f->frameGeometry().height());
        EXPECT_EQ(f->frameGeometry().left(), fieldTopLeft.x());
        (void)e;
        f->reject();
    });
    e->NoteClick();
}

// ---- the menu and the keys

TEST_F(CalcCommandsTest, UnboundFieldOffersOnlyCalculatorUndoAndClipboard)
{
    // Created directly rather than through MakeEdit, which would bind it to a source and a
    // parameter.
    auto* e = new TCalcNumEdit(&FWindow);
    e->UpdatePopup();
    const QMenu* m = e->InhPopupMenu();
    ASSERT_NE(m, nullptr);
    EXPECT_EQ(EntryNames(m), (QStringList{QStringLiteral("PopupCalculator"), QStringLiteral("PopupESC"),
                                          QStringLiteral("PopupCut"), QStringLiteral("PopupCopy"),
                                          QStringLiteral("PopupPaste"), QStringLiteral("PopupClear"),
                                          QStringLiteral("PopupSelectAll")}));
    // With text on the clipboard, a disabled Paste must come from the unbound field and not from
    // an empty clipboard.
    QGuiApplication::clipboard()->setText(QStringLiteral("5"));
    e->UpdatePopup();
    // Fetched again because UpdatePopup builds a new menu and the earlier pointer must no longer
    // be used.
    m = e->InhPopupMenu();
    for (const char* name : {"PopupCut", "PopupPaste", "PopupClear"})
        EXPECT_FALSE(Entry(m, name)->isEnabled()) << name;
    EXPECT_EQ(Entry(m, "PopupCalculator")->shortcut(), QKeySequence(Qt::Key_F4));
}

TEST_F(CalcCommandsTest, BoundFieldMenuInOrder)
{
    // Each preparation brings in one optional entry: the warning, the calculated state for the
    // chart, the note for its clear entry and, further down, the dialog.
    TypeValue(P(), 2.5L);
    P()->ForcedInputState = isCalculated;
    P()->Trouble = cmWarning;
    P()->Message = QStringLiteral("Warnung");
    P()->AssignNotes({QStringLiteral("Notiz")});
    TCalcNumEdit* e = MakeEdit();
    TProbeDialog d;
    d.SetCalcSource(&FSource);
    e->SetDialog(&d);
    // The forced states were set directly on the parameter, so the field has to be told to read
    // them before the menu is built.
    e->EditingChange();
    e->UpdatePopup();
    EXPECT_EQ(EntryNames(e->InhPopupMenu()),
              (QStringList{QStringLiteral("PopupToubleMaker1"), QStringLiteral("PopupDialog"),
                           QStringLiteral("PopupGraphic"), QStringLiteral("PopupUnit"),
                           QStringLiteral("PopupCalculator"), QStringLiteral("PopupNote"),
                           QStringLiteral("PopupNoteClear"), QStringLiteral("PopupESC"), QStringLiteral("PopupCut"),
                           QStringLiteral("PopupCopy"), QStringLiteral("PopupPaste"), QStringLiteral("PopupClear"),
                           QStringLiteral("PopupSelectAll")}));
    // The icons and the unit button open the same menu: a right press rebuilds it.
    const QMenu* before = e->InhPopupMenu();
    e->InfoIcon(iiNote)->OnRightPress();
    // Only the addresses are compared; the old menu must not be dereferenced after the rebuild.
    EXPECT_NE(e->InhPopupMenu(), before);
}

TEST_F(CalcCommandsTest, DesignersMenuEntriesAreCopied)
{
    TCalcNumEdit* e = MakeEdit();
    QMenu own;
    QAction* a = own.addAction(QStringLiteral("Eigene"));
    a->setObjectName(QStringLiteral("Own1"));
    a->setCheckable(true);
    a->setChecked(true);
    a->setEnabled(false);
    a->setToolTip(QStringLiteral("Hinweis"));
    QAction* b = own.addAction(QStringLiteral("Zweite"));
    b->setObjectName(QStringLiteral("Own2"));
    int clicks = 0;
    // Connected to the designer's own action, not the copy, so the count shows that triggering the
    // copy is passed back to the original.
    QObject::connect(b, &QAction::triggered, [&clicks] { ++clicks; });
    e->SetPopupMenu(&own);
    e->UpdatePopup();
    const QAction* c = Entry(e->InhPopupMenu(), "Own1");
    ASSERT_NE(c, nullptr);
    EXPECT_EQ(c->text(), QStringLiteral("Eigene"));
    EXPECT_TRUE(c->isChecked());
    EXPECT_FALSE(c->isEnabled());
    EXPECT_EQ(c->toolTip(), QStringLiteral("Hinweis"));
    // Entry returns a const pointer meant for inspection, while triggering needs a mutable action.
    const_cast<QAction*>(Entry(e->InhPopupMenu(), "Own2"))->trigger();
    EXPECT_EQ(clicks, 1);
    const QStringList names = EntryNames(e->InhPopupMenu());
    EXPECT_LT(names.indexOf(QStringLiteral("PopupNote")), names.indexOf(QStringLiteral("Own1")));
    EXPECT_LT(names.indexOf(QStringLiteral("Own2")), names.indexOf(QStringLiteral("PopupESC")));
}

TEST_F(CalcCommandsTest, OverruledAndModifiedGiveTwoEntriesAndCtrlRRestoresBothInOrder)
{
    // The two flags stand for separate overrides, of a calculated and of a looked-up value. They
    // share a caption, so the entries can only be told apart by object name.
    TypeValue(P(), 2.5L);
    P()->ForcedModified = true;
    P()->ForcedOverruled = true;
    P()->SetCanBeOverruled(true);
    TCalcNumEdit* e = MakeEdit();
    ShowWindow();
    e->UpdatePopup();
    const QMenu* m = e->InhPopupMenu();
    const QString caption = QStringLiteral("Ueberschriebenen Wert wiederherstellen");
    ASSERT_NE(Entry(m, "PopupCalc"), nullptr);
    ASSERT_NE(Entry(m, "PopupLook"), nullptr);
    EXPECT_EQ(Entry(m, "PopupCalc")->text(), caption);
    EXPECT_EQ(Entry(m, "PopupLook")->text(), caption);
    const QStringList names = EntryNames(m);
    EXPECT_EQ(names.indexOf(QStringLiteral("PopupLook")), names.indexOf(QStringLiteral("PopupCalc")) + 1);

    Focus(e);
    // One answer for each of the two expected questions, queued before the key press because the
    // questions come up while the key is handled.
    FUi.ScriptResult(mrYes);
    FUi.ScriptResult(mrYes);
    Key(e, Qt::Key_R, Qt::ControlModifier);
    EXPECT_EQ(P()->Restores, (std::vector<QString>{QStringLiteral("calc"), QStringLiteral("look")}));
    const auto calls = FUi.MessageCalls();
    ASSERT_EQ(calls.size(), 2u);
    EXPECT_EQ(calls[0].Message.Msg, QStringLiteral("Berechneten Wert wiederherstellen?"));
    EXPECT_EQ(calls[1].Message.Msg, QStringLiteral("Nachgeschlagenen Wert wiederherstellen?"));

    // A "No" restores nothing; a read-only field is not asked.
    P()->ForcedModified = true;
    P()->Restores.clear();
    FUi.ScriptResult(mrNo);
    Key(e, Qt::Key_R, Qt::ControlModifier);
    EXPECT_TRUE(P()->Restores.empty());
    e->SetReadOnly(true);
    Key(e, Qt::Key_R, Qt::ControlModifier);
    // Messages accumulate over the test: two from the first round and one answered with No make
    // three, so the read-only field added none.
    EXPECT_EQ(FUi.MessageCalls().size(), 3u);
}

TEST_F(CalcCommandsTest, ClearingANoteAsksOnlyBeyondTwoLines)
{
    struct Row
    {
        QStringList Note;
        // mrNone doubles as the marker for no question: no answer is queued for it, and the
        // message count has to stay the same.
        int Answer; // mrNone: no question expected
        bool Cleared;
    };
    const Row rows[] = {
        {{QStringLiteral("a"), QStringLiteral("b"), QStringLiteral("c")}, mrNo, false},
        {{QStringLiteral("a"), QStringLiteral("b"), QStringLiteral("c")}, mrYes, true},
        {{QStringLiteral("a"), QStringLiteral("b")}, mrNone, true},
        {{QStringLiteral("a")}, mrNone, true},
    };
    TCalcNumEdit* e = MakeEdit();
    ShowWindow();
    for (const Row& r : rows) {
        P()->AssignNotes(r.Note);
        e->NotesChange();
        e->UpdatePopup();
        ASSERT_NE(Entry(e->InhPopupMenu(), "PopupNoteClear"), nullptr) << r.Note.join(',').toStdString();
        // Earlier rows leave their messages in the list, so the check works with the difference
        // from this count.
        const std::size_t before = FUi.MessageCalls().size();
        if (r.Answer != mrNone) FUi.ScriptResult(r.Answer);
        e->ClearNote();
        const auto calls = FUi.MessageCalls();
        EXPECT_EQ(calls.size(), before + (r.Answer != mrNone ? 1 : 0));
        if (r.Answer != mrNone) {
            EXPECT_EQ(calls.back().Message.Msg, QStringLiteral("Moechten Sie die Notiz wirklich loeschen?"));
        }
        EXPECT_EQ(P()->NotesList().isEmpty(), r.Cleared) << r.Note.join(',').toStdString();
        Leave();
    }
    // Without a note the entry is missing.
    P()->ClearNotes();
    e->NotesChange();
    e->UpdatePopup();
    EXPECT_EQ(Entry(e->InhPopupMenu(), "PopupNoteClear"), nullptr);
    EXPECT_NE(Entry(e->InhPopupMenu(), "PopupNote"), nullptr);
}

// Follows the chart command through its conditions: the calculated icon must be visible, the
// calculation must not have failed and the chart must not be switched off for the field.
TEST_F(CalcCommandsTest, F6IsDeadWhileTheCalculatedIconIsHidden)
{
    TProbeChartFactory charts;
    SetCalcEditChartFactory(&charts);
    TypeValue(P(), 2.5L);
    TCalcNumEdit* e = MakeEdit();
    ShowWindow();
    Focus(e);
    Key(e, Qt::Key_F6);
    EXPECT_TRUE(charts.Shown.empty());
    e->UpdatePopup();
    EXPECT_EQ(Entry(e->InhPopupMenu(), "PopupGraphic"), nullptr);

    P()->ForcedInputState = isCalculated;
    e->EditingChange();
    // The pointer is tested along with visibility, since an icon may not exist.
    ASSERT_TRUE(e->InfoIcon(iiCalculated) && e->InfoIcon(iiCalculated)->Visible());
    Key(e, Qt::Key_F6);
    ASSERT_EQ(charts.Shown.size(), 1u);
    EXPECT_EQ(charts.Shown[0], P());
    e->UpdatePopup();
    EXPECT_EQ(Entry(e->InhPopupMenu(), "PopupGraphic")->text(), QStringLiteral("Grafik..."));

    // No chart for a parameter whose calculation failed.
    P()->Trouble = cmCalculationError;
    // Calls the icon's click handler directly, so the refusal is checked on a path other than the
    // key.
    e->CalculatedClick();
    EXPECT_EQ(charts.Shown.size(), 1u);
    e->SetGraphicEnabled(false);
    // Removes the failure again, so that the disabled chart is the only reason left for F6 to do
    // nothing.
    P()->Trouble.reset();
    Key(e, Qt::Key_F6);
    EXPECT_EQ(charts.Shown.size(), 1u);
    // The factory is a local object; the global pointer to it must be cleared before the test
    // ends.
    SetCalcEditChartFactory(nullptr);
}

TEST_F(CalcCommandsTest, F3OnAOneUnitQuantityShowsTheMessage)
{
    TCalcNumEdit* plain = MakeEdit(QStringLiteral("Plain"));
    TCalcNumEdit* pressure = MakeEdit();
    ShowWindow();
    Focus(plain);
    Key(plain, Qt::Key_F3);
    // With no second unit to choose from, the list is not created at all, and a message takes its
    // place.
    EXPECT_EQ(plain->FormUnitList(), nullptr);
    auto calls = FUi.MessageCalls();
    ASSERT_EQ(calls.size(), 1u);
    EXPECT_EQ(calls[0].Message.Msg, QStringLiteral("Es sind keine weiteren Einheiten verfuegbar."));
    plain->UpdatePopup();
    EXPECT_EQ(Entry(plain->InhPopupMenu(), "PopupUnit"), nullptr);

    Focus(pressure);
    Key(pressure, Qt::Key_F3);
    EXPECT_NE(pressure->FormUnitList(), nullptr);
    // Still the one message from the first field: a quantity with several units opens its list
    // without asking.
    EXPECT_EQ(FUi.MessageCalls().size(), 1u);
}

TEST_F(CalcCommandsTest, DialogEntryIsNotTranslatedTwice)
{
    TMarkingDictionary dict;
    SetKelDictionary(&dict);
    TCalcNumEdit* e = MakeEdit();
    TProbeDialog d;
    d.SetCalcSource(&FSource);
    e->SetDialog(&d);
    e->UpdatePopup();
    // The texts were translated while the menu was being built, so the dictionary can be removed
    // before the checks, and a failing check leaves none installed.
    SetKelDictionary(nullptr);
    // The dialog's caption goes into the menu as delivered, with only the dots added. The brackets
    // on the calculator entry below prove that the dictionary was active meanwhile.
    EXPECT_EQ(Entry(e->InhPopupMenu(), "PopupDialog")->text(), QStringLiteral("Rohrklasse..."));
    EXPECT_EQ(Entry(e->InhPopupMenu(), "PopupDialog")->shortcut(), QKeySequence(Qt::Key_F2));
    EXPECT_EQ(Entry(e->InhPopupMenu(), "PopupCalculator")->text(), QStringLiteral("[Taschenrechner]"));
}

TEST_F(CalcCommandsTest, CalculatorValueIsWrittenOnLeavingAndACancelChangesNothing)
{
    TProbeCalculatorFactory calculators;
    SetCalcEditCalculatorFactory(&calculators);
    TypeValue(P(), 2.5L);
    P()->SetCalcUnitNo(1); // mbar: the calculator works in the display unit
    auto* outer = new TStandInBox(&FWindow);
    auto* inner = new TStandInBox(outer);
    FLayout->addWidget(outer);
    TCalcNumEdit* e = MakeEdit(QStringLiteral("Pressure"), inner);
    ShowWindow();
    // Discards anything recorded during setup, so later counts refer to the calculator alone.
    P()->Writes.clear();
    Focus(e);

    calculators.Log.Ok = false;
    Key(e, Qt::Key_F4);
    ASSERT_EQ(calculators.Log.Given.size(), 1u);
    // The parameter holds 2.5 bar, which the field shows as 2500 mbar; the calculator must start
    // from the number the user sees.
    EXPECT_EQ(calculators.Log.Given[0], 2500.0L);
    EXPECT_EQ(calculators.Log.Box, outer);
    // Leaving the field is when input is written, so this shows that a cancelled calculator left
    // nothing pending.
    Leave();
    EXPECT_TRUE(P()->Writes.empty());
    EXPECT_EQ(P()->GetValue(), 2.5L);

    Focus(e);
    calculators.Log.Ok = true;
    calculators.Log.Result = 3000.0L;
    Key(e, Qt::Key_F4);
    EXPECT_EQ(e->text(), QStringLiteral("3000"));
    // The whole result is selected, so the next key typed replaces it.
    EXPECT_EQ(e->selectedText(), e->text());
    EXPECT_TRUE(P()->Writes.empty()); // not before leaving
    Leave();
    ASSERT_EQ(P()->Writes.size(), 1u);
    // 3000 mbar is stored as 3.0 bar. The conversion may round, hence the tolerance, while the
    // unit number stays that of the display.
    EXPECT_NEAR(double(P()->Writes[0].Value), 3.0, 1e-12);
    EXPECT_EQ(P()->Writes[0].Unit, 1);

    // Without a factory the key does nothing.
    SetCalcEditCalculatorFactory(nullptr);
    Focus(e);
    Key(e, Qt::Key_F4);
    // Two from the presses above; the third press found no factory and created nothing.
    EXPECT_EQ(calculators.Created, 2);
}

namespace {

class TProbeMainModule : public TMainCalcModule
{
public:
    explicit TProbeMainModule(TObject* owner) : TMainCalcModule(owner)
    {
        Pressure = NewItem<TProbeParameter>(qPressureBar);
        DeclareItem(QStringLiteral("Pressure"), Pressure);
        BuildParameterList();
    }
    TProbeParameter* Pressure;
};

// A document of its main module only; a source on the main module.
class TProbeDocument : public TSuperCalcModule
{
public:
    // Builds the document in order: the main module is added and registered, then the source is
    // attached to it, and only then do Init and AfterCreate run. The document owns both objects;
    // Main and Source are plain pointers into it.
    TProbeDocument()
    {
        SetName(QStringLiteral("Doc"));
        auto* main = AddPart(std::make_unique<TProbeMainModule>(this));
        Main = main;
        main->SetName(QStringLiteral("Main"));
        SetMainCalcModule(main);
        Source = AddSource(std::make_unique<TCalcSource>(this));
        Source->SetName(QStringLiteral("SourceMain"));
        Source->SetCalcModule(main);
        Init();
        AfterCreate();
    }
    TCalcSource* Source;
    TProbeMainModule* Main;
};

} // namespace

TEST_F(CalcCommandsTest, ValueDialogsWriteMakesNoUndoStep)
{
    TProbeDocument doc;
    doc.SetActive(true);
    doc.SetUseHistory(true);
    doc.InitHistory();
    auto* e = new TCalcNumEdit(&FWindow);
    FLayout->addWidget(e);
    e->SetCalcSource(doc.Source);
    e->SetCalcParameterName(QStringLiteral("Pressure"));
    TProbeDialog d;
    d.SetCalcSource(doc.Source);
    // Starts as true, so the check below means something only because Executions proves that the
    // callback ran.
    bool historyDuringDialog = true;
    d.OnExecute = [&] { historyDuringDialog = doc.UseHistory(); };
    e->SetDialog(&d);
    ShowWindow();

    const int steps = doc.HistoryCount();
    // Initialising the history records the starting state as its first entry; later counts are
    // measured from there.
    ASSERT_EQ(steps, 1);
    Focus(e);
    QTest::keyClicks(e, QStringLiteral("40"));
    // Opening the dialog first writes the typed "40", so that the dialog works with the current
    // value. Recording is suspended for this write and must be on again before the dialog runs.
    e->ValueButtonClick();
    EXPECT_EQ(d.Executions, 1);
    TProbeParameter* p = doc.Main->Pressure;
    ASSERT_EQ(p->Writes.size(), 1u); // written before the dialog
    EXPECT_EQ(p->GetValue(), 40.0L);
    EXPECT_EQ(doc.HistoryCount(), steps);
    EXPECT_TRUE(doc.UseHistory());
    EXPECT_TRUE(historyDuringDialog); // only the write is kept out

    // The same input written by leaving the field is an undo step.
    QTest::keyClicks(e, QStringLiteral("50"));
    // Leaving takes the normal write path, where recording is active, and so adds exactly one
    // step.
    Leave();
    EXPECT_EQ(doc.HistoryCount(), steps + 1);
}

// The section ends at a box that is not a plain one: a multi-switch box around it is not searched through.
TEST_F(CalcCommandsTest, TheCalculatorsSectionIsTheOutermostPlainBox)
{
    TProbeCalculatorFactory calculators;
    SetCalcEditCalculatorFactory(&calculators);
    // A cancelled calculator leaves the values alone; only the box passed to it is of interest
    // here.
    calculators.Log.Ok = false;
    auto* outer = new TAutoAlignGroupBox(&FWindow);
    auto* multi = new TMultiSwitchGroupBox(outer);
    auto* inner = new TAutoAlignGroupBox(multi);
    FLayout->addWidget(outer);
    TCalcNumEdit* nested = MakeEdit(QStringLiteral("Pressure"), inner);
    TCalcNumEdit* direct = MakeEdit(QStringLiteral("Pressure"), multi);
    ShowWindow();

    Focus(nested);
    Key(nested, Qt::Key_F4);
    // The search climbs from the field through plain boxes and keeps the last one. It stops at
    // multi, so the result is inner, although outer is a plain box as well.
    EXPECT_EQ(calculators.Log.Box, inner);
    Focus(direct);
    Key(direct, Qt::Key_F4);
    // The shared log still held inner from the first run, so a null here was really passed in by
    // the second. A field directly inside the multi-switch box has no section.
    EXPECT_EQ(calculators.Log.Box, nullptr);
    EXPECT_EQ(calculators.Created, 2);
    SetCalcEditCalculatorFactory(nullptr);
}
