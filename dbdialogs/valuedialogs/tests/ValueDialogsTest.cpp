// The pipe-class and take-over dialogs in the real control-valve window, started the program's way with the
// shipped databases; opened from the fields with F2 as a user does, worked with mouse and keys.

#include "app/controlvalve/CVWindowServices.h"
#include "app/controlvalve/fMainCVCustom.h"
#include "app/edition/ui/FMainTez.h"
#include "app/edition/ui/ProgramShell.h"
#include "program/libraries/ProgramLibraries.h"
#include "app/start/ProgramStart.h"
#include "calc/items/CalcMultiSwitch.h"
#include "calc/items/CalcParameter.h"
#include "calc/sources/CalcSource.h"
#include "calcui/ui/AutoAlignGroupBox.h"
#include "calcui/ui/CalcNumContainer.h"
#include "calcui/ui/CalcNumEdit.h"
#include "calcui/ui/CalcTextEdit.h"
#include "calcui/ui/FormDropDownList.h"
#include "controls/ui/KelExtCtrls.h"
#include "controlvalve/MCM3ControlValves.h"
#include "controlvalve/SCM3ControlValves.h"
#include "dbdialogs/valuedialogs/DValueDialogs.h"
#include "controls/ui/DataSetGrid.h"
#include "dbdialogs/valuedialogs/FFavouriteDialogs.h"
#include "dbdialogs/valuedialogs/FPipeClassDataBase.h"
#include "foundation/settings/uRegisterOptions.h"
#include "foundation/tables/ClientDataSet.h"
#include "foundation/tables/TableField.h"
#include "dbdialogs/valuedialogs/FUseValues.h"
#include "foundation/decl/MxExceptions.h"
#include "foundation/decl/Paths.h"
#include "foundation/gui/HelpRouterLink.h"
#include "foundation/language/dmLanguage.h"
#include "foundation/settings/UMainOptions.h"
#include "foundation/ui/ScriptedUiService.h"
#include "testsupport/Screenshot.h"
#include "dbdialogs/valuedialogs/tests/ValueDialogTestSupport.h"

#include <QApplication>
#include <QFileInfo>
#include <QAction>
#include <QSpinBox>
#include <QHeaderView>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QScreen>
#include <QSettings>
#include <QTabBar>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>

#include <functional>
#include <memory>

namespace {

// Clicks the entry of the list, as a user picks it.
void ClickEntry(TCalcEditList& list, const QString& text)
{
    // The ASSERT checks in this helper only leave the helper, not the test that called it. After a
    // failed check the caller goes on without a click, so its own checks on the chosen value
    // report the miss as well.
    QListWidget* box = list.ListBox();
    ASSERT_NE(box, nullptr);
    QList<QListWidgetItem*> found = box->findItems(text, Qt::MatchExactly);
    ASSERT_FALSE(found.isEmpty()) << text.toStdString();
    // The click goes to a point of the viewport and not to an item. The entry is therefore
    // scrolled into view first, and its rectangle is read only after the pump has let the list
    // settle.
    box->scrollToItem(found.first());
    Pump();
    // A centre outside the viewport would make the click miss the entry without any sign, so this
    // turns that case into a failure that names the entry.
    ASSERT_TRUE(box->viewport()->rect().contains(box->visualItemRect(found.first()).center())) << text.toStdString();
    QTest::mouseClick(box->viewport(), Qt::LeftButton, {}, box->visualItemRect(found.first()).center());
    Pump();
}

// Fixture for all tests below. The program lives for the whole suite while the window, and with it
// the document, is made new for each test. Document changes therefore end with their test, but
// stored settings live on to the next one, so tests that depend on a setting delete or set it
// first.
class ValueDialogs : public testing::Test
{
public:
    static void SetUpTestSuite() { TTestProgram::Start(); }
    static void TearDownTestSuite() { TTestProgram::Stop(); }
    void SetUp() override
    {
        // The language is set before the window is made, because the tests compare captions and
        // messages with their German wording. The check covers a program without a language
        // module.
        if (DataModuleLanguages()) DataModuleLanguages()->SetLanguageNo(0);
        Window = ShowControlValveWindow();
        // Recording is switched on and the history started afresh, so a test can read HistoryCount
        // and later compare against it without steps left from making the window.
        Doc().SetUseHistory(true);
        Doc().InitHistory();
    }
    void TearDown() override
    {
        // The window goes while the program still runs, and the pump handles what its end has
        // queued before the next test makes another one.
        Window.reset();
        Pump();
    }

    // The reference leads into the window's document, so it holds only between SetUp and TearDown.
    // M() goes one step further, to the calculation items of the same document.
    TCustomSCM3ControlValves& Doc() { return *Window->GetMySCM(); }
    TCustomMCM3ControlValves& M() { return *Doc().GetMCMControlValves(); }

    // The field of an item in a group of the window; its page is shown first.
    TCalcNumContainer* FieldIn(const QString& group, const QString& item)
    {
        // A missing group and a group without the item both give nullptr. Some tests rely on this
        // to prove that an item is not in a group. Otherwise the call changes the window: it turns
        // the page and raises the detail level of the group and of the groups around it, and
        // leaves both that way.
        TCustomAutoAlignGroupBox* box = Window->Group(group);
        if (!box) return nullptr;
        QTabWidget* pages = Window->DialogPageControl();
        for (int i = 0; i < pages->count(); ++i)
            if (pages->widget(i)->isAncestorOf(box)) pages->setCurrentIndex(i);
        // The details shown, as the user's "more details" does: the pipes' input choices are details.
        for (QWidget* w = box; w; w = w->parentWidget())
            if (auto* b = qobject_cast<TCustomAutoAlignGroupBox*>(w)) b->SetDetailLevel(dlHigh);
        Pump();
        // The search reaches nested groups too and ignores case, so "Fluidname" finds the item
        // that other calls name "FluidName". The first match wins.
        for (TCalcNumContainer* c : box->findChildren<TCalcNumContainer*>())
            if (c->CalcItemName().compare(item, Qt::CaseInsensitive) == 0) return c;
        return nullptr;
    }
    // A container shows its item in a number edit or in a text edit. The number edit counts only
    // if it exists and the container is not switched to text. A null container passes through as
    // null, so a caller can check once, on the edit.
    QLineEdit* EditOf(TCalcNumContainer* c)
    {
        if (!c) return nullptr;
        if (c->CalcNumEdit() && !c->UseCalcTextEdit()) return c->CalcNumEdit();
        return c->CalcTextEdit();
    }
    // F2 in the field, as the user opens its value dialog.
    void PressF2(TCalcNumContainer* c)
    {
        // Tests hand this method to InModal as the step that opens the dialog, and do the dialog's
        // work in a second function. A missing edit ends only this method, and then no dialog
        // opens.
        QLineEdit* edit = EditOf(c);
        ASSERT_NE(edit, nullptr);
        // The field gets the focus and the pump runs before F2 is sent, so whatever the field does
        // on being entered is over when the key arrives.
        edit->setFocus(Qt::TabFocusReason);
        Pump();
        QTest::keyClick(edit, Qt::Key_F2);
    }
    // A calculation with the inlet and outlet pipes from the pipe classes.
    void EnterPipesFromClasses()
    {
        // Common starting point of most tests: a liquid example with both pipes taken from the
        // pipe classes. The items are set first, then calculated twice, and the history starts
        // last. Tests that change items afterwards calculate and start the history again
        // themselves.
        TCustomMCM3ControlValves& m = M();
        m.FluidName->SetText(QStringLiteral("Wasser"));
        m.Phase->SetSwitchStatus(0);
        m.T1->SetValue(89.85L);
        m.P1->SetValue(6.8L);
        m.p2->SetValue(2.2L);
        // The product is 347544, a plain number given to the item. The second operating point
        // further below is built the same way with 200 instead of 360.
        m.Qm->SetValue(360 * 965.4L);
        m.DNV->SetValue(150);
        m.LineSize->SetChecked(false);
        m.PipeClass->SetSwitchStatus(0);
        m.EnterDi->SetSwitchStatus(0);
        m.EnterDi1->SetSwitchStatus(0);
        // The first calculation brings the size lists in line with the chosen pipe class. Only
        // then can the loop tell whether a size is still selected, and only after the second
        // calculation do the diameters follow from a size set in the loop.
        Doc().Calculate();
        // The casts give both members one common type, which the braced list needs. A switch
        // status below zero means that no entry is selected, and the value count keeps the text
        // from being set on an empty list.
        for (TCustomCalcMultiSwitch* dn : {static_cast<TCustomCalcMultiSwitch*>(m.DN), static_cast<TCustomCalcMultiSwitch*>(m.DN1)})
            // The size the start's inch class suggested is not one of this class's sizes.
            if (dn->GetSwitchStatus() < 0 && dn->GetValueCount() > 0) dn->SetText(QStringLiteral("DN 150"));
        Doc().Calculate();
        Pump();
        // Started last, so that none of the entries above counts as a step when a test reads
        // HistoryCount next.
        Doc().InitHistory();
    }
    // Every item of the calculation: text, input state, detail level, read-only state and unit. (The snapshot's
    // bytes are no measure: they carry more than the document's state.)
    QStringList State()
    {
        // One line per item in the form name=text|input|detail|readonly, with |unit added for
        // parameters only. Two states are equal only if the same items come in the same order with
        // the same parts, so a changed unit or read-only flag shows up even where the text is the
        // same.
        QStringList out;
        for (TCalcItem* i : Doc().GetMainCalcModule()->CalcItems()) {
            QString line = i->GetName() + QStringLiteral("=") + i->GetText() + QStringLiteral("|") +
                           QString::number(i->GetInputState()) + QStringLiteral("|") +
                           QString::number(i->GetDetailLevel()) + QStringLiteral("|") +
                           QString::number(i->GetReadOnly());
            if (auto* p = dynamic_cast<TCalcParameter*>(i)) line += QStringLiteral("|") + QString::number(p->GetCalcUnitNo());
            out << line;
        }
        return out;
    }
    // The item must exist, as the result of the lookup is used at once. The text is a copy, so it
    // can be kept as a baseline while the document changes.
    QString Text(const char* item) { return Doc().CalcItemByName(QString::fromLatin1(item))->GetText(); }
    // Another entry than the current one of the switch, or "" when it has only one.
    QString OtherEntry(const char* item)
    {
        // An item that is not a switch gives an empty text, just as a switch without another entry
        // does. Callers check for empty before they click the entry, or find out in ClickEntry,
        // which looks the text up in the list.
        auto* s = dynamic_cast<TCustomCalcMultiSwitch*>(Doc().CalcItemByName(QString::fromLatin1(item)));
        if (!s) return {};
        // The next entry: a wider pipe than the valve's is always accepted.
        const QStringList& values = s->GetValueList();
        // The walk starts behind the current entry and wraps around. With entries A, B, C and B
        // current, at is 1 and the first step reaches index 2, which is C; from C the index wraps
        // to 0. A text not in the list gives -1, so the walk begins at the first entry. An empty
        // list never enters the loop, so there is no division by zero.
        const qsizetype at = values.indexOf(s->GetText());
        for (qsizetype i = 1; i <= values.size(); ++i)
            if (const QString& v = values[(at + i) % values.size()]; v != s->GetText() && !v.isEmpty()) return v;
        return {};
    }

    // Owns the window. The pointers from FieldIn and EditOf and the references from Doc and M
    // belong to it or lead into it, and must not be kept beyond TearDown.
    std::unique_ptr<TFormDevavuMainControlValves> Window;
};

TEST_F(ValueDialogs, TheWindowMakesTheRealDialogsOnTheirFieldsOfTheRightPipe)
{
    const QStringList left = CVWindowStandInsLeft();
    for (const char* name :
         {"TDPipeClass", "TDUseTv", "TDUsePv", "TDUsePnc", "TDSubstances", "TDMaterial", "TDConcentration"})
        EXPECT_FALSE(left.contains(QString::fromLatin1(name))) << name;

    struct TCase
    {
        const char* Group;
        const char* Item;
        const char* Component;
        const char* Dn;
        const char* Pn;
    };
    // The inlet items carry a 1 in their names and the outlet items do not, while the dialogs are
    // numbered 1 for the inlet and 2 for the outlet. Mixing the two up would give a dialog that
    // works but changes the other pipe.
    for (const TCase& c : {TCase{"AAGBPipeIn", "DN1", "DPipeClass1", "DN1", "PN1"},
                           TCase{"AAGBPipeOut", "DN", "DPipeClass2", "DN", "PN"}}) {
        // Each pipe's group shows that pipe's items, with the caption that names it.
        TCalcNumContainer* field = FieldIn(QString::fromLatin1(c.Group), QString::fromLatin1(c.Item));
        ASSERT_NE(field, nullptr) << c.Group;
        // Compares the objects and not just their type: the field must lead to the very dialog the
        // window keeps under this name.
        EXPECT_EQ(field->Dialog(), Window->ValueDialog(QString::fromLatin1(c.Component)));
        EnterPipesFromClasses();
        QStringList names;
        // The pattern used throughout: the first function opens the dialog, the second works in
        // the open form and must close it. What is to be checked later is copied to a local, since
        // the form is only at hand inside the second function.
        EXPECT_TRUE(InModal<TFormPipeClassDataBase>([&] { PressF2(field); },
                                                     [&](TFormPipeClassDataBase& form) {
                                                         // The three lists are the pipe class, the size and
                                                         // the pressure rating, in this order. Later tests
                                                         // rely on it when they take List(0) for the class
                                                         // and List(1) for the size.
                                                         for (int i = 0; i < 3; ++i)
                                                             names << form.List(i)->CalcMultiSwitchName();
                                                         form.reject();
                                                     }))
            << c.Group;
        EXPECT_EQ(names, (QStringList{"PipeClass", c.Dn, c.Pn})) << c.Group;
    }
    EXPECT_EQ(Doc().CalcItemByName(QStringLiteral("DN"))->GetCaption(), QStringLiteral("Nennweite nach dem Ventil"));
    // Finding each item in the outlet group proves little alone, so the inlet group is asked as
    // well, and there FieldIn has to return nullptr.
    for (const char* item : {"DN", "PN", "DiP", "DaP"}) {
        EXPECT_NE(FieldIn(QStringLiteral("AAGBPipeOut"), QString::fromLatin1(item)), nullptr) << item;
        EXPECT_EQ(FieldIn(QStringLiteral("AAGBPipeIn"), QString::fromLatin1(item)), nullptr) << item;
    }

    // The temperature field and an overview field open the boiling-temperature dialog beside themselves.
    EnterPipesFromClasses();
    for (const auto& [group, item] : std::vector<std::pair<const char*, const char*>>{
             {"AAGBOperatingData", "T1"}, {"AAGBOperatingOverview", "P1"}}) {
        TCalcNumContainer* field = FieldIn(QString::fromLatin1(group), QString::fromLatin1(item));
        // FieldIn turns the page only if it knows the group, so this fallback has to do it itself
        // once it has a field. The loop has no break, so the last matching field is taken. If none
        // matches, field stays null, the page loop does not run, and the check below reports it.
        if (!field) {
            // The operating data may sit in another group of the main page: any field of the item outside the
            // overview.
            for (QWidget* w : Window->ControlsOfItem(QString::fromLatin1(item)))
                if (auto* f = qobject_cast<TCalcNumContainer*>(w);
                    f && !Window->Group(QStringLiteral("AAGBOperatingOverview"))->isAncestorOf(f))
                    field = f;
            QTabWidget* pages = Window->DialogPageControl();
            for (int i = 0; field && i < pages->count(); ++i)
                if (pages->widget(i)->isAncestorOf(field)) pages->setCurrentIndex(i);
            Pump();
        }
        ASSERT_NE(field, nullptr) << item;
        QString caption;
        QRect formRect, editRect;
        EXPECT_TRUE(InModal<TFormUseTv>([&] { PressF2(field); },
                                         [&](TFormUseTv& form) {
                                             caption = form.windowTitle();
                                             formRect = form.frameGeometry();
                                             QWidget* e = EditOf(field);
                                             // The edit's position is turned into screen
                                             // coordinates, since the form's frame geometry is
                                             // given in those too. Both rectangles are taken while
                                             // the dialog is open, when they belong to the same
                                             // moment.
                                             editRect = QRect(e->mapToGlobal(QPoint(0, 0)), e->size());
                                             form.reject();
                                         }))
            << group;
        EXPECT_EQ(caption, QStringLiteral("Siedetemperatur übernehmen"));
        // Right-aligned under the field, or above it where the screen ends (within the window frame's width).
        // Where the field ends right of the screen's edge, the dialog ends at the edge.
        const int screenRight = field->screen()->availableGeometry().right();
        // An edit ending at 900 on a screen ending at 1279 expects the dialog to end at 900; an
        // edit ending at 1400 expects 1279. The four pixels leave room for the window frame, which
        // frameGeometry includes.
        EXPECT_LE(std::abs(formRect.right() - std::min(editRect.right(), screenRight)), 4) << group;
        // QRect::bottom() is the last row inside the rectangle, hence the 1. An edit with top 100
        // and height 20 has bottom 119, so a dialog right below starts at 120 and the difference
        // is 0. A dialog right above ends at 99, and 99 + 1 - 100 is 0 as well.
        EXPECT_TRUE(std::abs(formRect.top() - editRect.bottom() - 1) <= 4 ||
                    std::abs(formRect.bottom() + 1 - editRect.top()) <= 4)
            << group;
    }
}

TEST_F(ValueDialogs, CancelAfterAnotherPipeClassAndDnLeavesTheDocumentAsItWas)
{
    EnterPipesFromClasses();
    TCalcNumContainer* field = FieldIn(QStringLiteral("AAGBPipeIn"), QStringLiteral("DN1"));
    ASSERT_NE(field, nullptr);
    // The baselines are read after FieldIn has turned the page and raised the detail level, so
    // only the dialog's work lies between them and the checks at the end.
    const QStringList before = State();
    const int steps = Doc().HistoryCount();
    const QString dn = Text("DN1");
    const QString pipeClass = OtherEntry("PipeClass");
    ASSERT_FALSE(pipeClass.isEmpty()) << "the shipped pipe classes offer a choice";
    QString dnChosen;
    EXPECT_TRUE(InModal<TFormPipeClassDataBase>([&] { PressF2(field); },
                                                 [&](TFormPipeClassDataBase& form) {
                                                     // Opening changed nothing: a Cancel now reads nothing back.
                                                     EXPECT_FALSE(form.Changed());
                                                     // This click already reaches the document, as the
                                                     // check of PipeClass shows. Cancel therefore has
                                                     // something to take back and cannot just drop the
                                                     // form.
                                                     ClickEntry(*form.List(0), pipeClass);
                                                     EXPECT_TRUE(form.Changed());
                                                     EXPECT_EQ(Text("PipeClass"), pipeClass);
                                                     // The size is looked up after the class has changed,
                                                     // because the list of sizes belongs to the class. A
                                                     // size picked before opening might not be offered
                                                     // any more.
                                                     dnChosen = OtherEntry("DN1");
                                                     ClickEntry(*form.List(1), dnChosen);
                                                     EXPECT_EQ(Text("DN1"), dnChosen);
                                                     // The button is clicked instead of calling reject(),
                                                     // so the way from the button to the restored
                                                     // document is part of the test.
                                                     QTest::mouseClick(form.ButtonCancel(), Qt::LeftButton);
                                                 }));
    // Makes sure a different size really was chosen. Without this the next check would also pass
    // if nothing had happened in the dialog.
    EXPECT_NE(dnChosen, dn);
    EXPECT_EQ(Text("DN1"), dn);
    EXPECT_EQ(Doc().HistoryCount(), steps);
    EXPECT_EQ(State(), before) << "every value, state and result as before";
    // The dialog switches recording off while it is open, as the next test checks, so it has to be
    // back on after Cancel.
    EXPECT_TRUE(Doc().UseHistory());
}

TEST_F(ValueDialogs, OkAfterADnIsOneStepAndTheWindowShowsItOnlyAfterTheDialog)
{
    EnterPipesFromClasses();
    TCalcNumContainer* field = FieldIn(QStringLiteral("AAGBPipeIn"), QStringLiteral("DN1"));
    ASSERT_NE(field, nullptr);
    const int steps = Doc().HistoryCount();
    const QString dn = Text("DN1");
    // The diameter is not set by the dialog but derived by the document from the size. It is kept
    // to see that the calculation ran after Ok and that undo brings it back too.
    const QString diP = Text("DiP1");
    const QString shownBefore = EditOf(field)->text();
    const QString other = OtherEntry("DN1");
    ASSERT_FALSE(other.isEmpty());
    QString shownWhileOpen;
    EXPECT_TRUE(InModal<TFormPipeClassDataBase>([&] { PressF2(field); },
                                                 [&](TFormPipeClassDataBase& form) {
                                                     // Recording is off while the dialog is open, so each
                                                     // click inside changes the document without adding a
                                                     // step. The one step appears at Ok, which is why the
                                                     // count below grows by exactly 1.
                                                     EXPECT_FALSE(Doc().UseHistory());
                                                     ClickEntry(*form.List(1), other);
                                                     Pump();
                                                     EXPECT_EQ(Text("DN1"), other) << "live in the document";
                                                     // Read after a pump, so an update of the window that
                                                     // was merely queued would have arrived by now. The
                                                     // document already holds the new size while the
                                                     // field must still show the old one.
                                                     shownWhileOpen = EditOf(field)->text();
                                                     QTest::mouseClick(form.ButtonOk(), Qt::LeftButton);
                                                 }));
    EXPECT_EQ(shownWhileOpen, shownBefore);
    EXPECT_EQ(Text("DN1"), other);
    // Blanks around the shown text do not count, hence the trimming.
    EXPECT_EQ(EditOf(field)->text().trimmed(), other);
    EXPECT_NE(Text("DiP1"), diP) << "the document derived the new diameter";
    EXPECT_EQ(Doc().HistoryCount(), steps + 1);
    EXPECT_TRUE(Doc().UseHistory());
    // A single undo must take back the size together with the diameter derived from it, which
    // shows that both went into the same step.
    ASSERT_TRUE(Doc().UnDo());
    EXPECT_EQ(Text("DN1"), dn);
    EXPECT_EQ(Text("DiP1"), diP);
}

TEST_F(ValueDialogs, HistorySwitchEscapeAndDeactivation)
{
    EnterPipesFromClasses();
    TCalcNumContainer* field = FieldIn(QStringLiteral("AAGBPipeIn"), QStringLiteral("DN1"));
    ASSERT_NE(field, nullptr);
    // Both settings are tried because the dialog has to put back what it found. One that simply
    // switched recording on at the end would pass with true and fail with false.
    for (const bool history : {false, true}) {
        Doc().SetUseHistory(history);
        const int steps = Doc().HistoryCount();
        const QString dn = Text("DN1");
        bool stillOpen = false;
        EXPECT_TRUE(InModal<TFormPipeClassDataBase>([&] { PressF2(field); },
                                                     [&](TFormPipeClassDataBase& form) {
                                                         ClickEntry(*form.List(1), OtherEntry("DN1"));
                                                         // Another window taking the activation leaves it open.
                                                         QApplication::setActiveWindow(Window.get());
                                                         Pump(10);
                                                         stillOpen = form.isVisible();
                                                         // The activation is handed back before the key is
                                                         // sent, so that the focus widget asked for next
                                                         // belongs to the dialog and not to the main window.
                                                         // If nothing has the focus, the form gets the key
                                                         // itself.
                                                         QApplication::setActiveWindow(&form);
                                                         Pump();
                                                         QTest::keyClick(QApplication::focusWidget() ? QApplication::focusWidget() : &form, Qt::Key_Escape);
                                                         Pump();
                                                         // Reached only if Esc did not close the form, which
                                                         // would otherwise keep the modal loop running.
                                                         // Closing it as accepted keeps the new size, so the
                                                         // check "Esc cancels" fails; closing it as cancelled
                                                         // would hide the error.
                                                         if (form.isVisible()) form.done(QDialog::Accepted);
                                                     }));
        EXPECT_TRUE(stillOpen);
        EXPECT_EQ(Text("DN1"), dn) << "Esc cancels";
        EXPECT_EQ(Doc().HistoryCount(), steps);
        EXPECT_EQ(Doc().UseHistory(), history);
    }
}

TEST_F(ValueDialogs, AnEmptyPnNameShowsTwoColumnsAndTheScreenshotsOfBoth)
{
    EnterPipesFromClasses();
    // A dialog of the test's own rather than one of the window's. It needs a calculation source
    // and item names before Execute, and changing the names later leaves the window's dialogs as
    // they are.
    TDPipeClass dialog;
    dialog.setObjectName(QStringLiteral("DPipeClassTest"));
    dialog.SetCalcSource(Window->WindowCalcSource());
    dialog.ItemNames()->SetDefaultSet(pcdfAll);
    // Starts at -1, a count the form cannot give, so a form function that never ran cannot be
    // taken for zero visible columns.
    int visible = -1;
    // Returns the function that works in the form, made for one screenshot name. It writes to
    // visible by reference, which is fine as both InModal calls end before the test does.
    auto shoot = [&](const char* name) {
        return [&visible, name](TFormPipeClassDataBase& form) {
            Pump(20);
            visible = 0;
            // A widget counts as visible only while the form around it is shown, so the columns
            // are counted before reject().
            for (int i = 0; i < 3; ++i) visible += form.Column(i)->isVisible() ? 1 : 0;
            SaveScreenshot(form, QString::fromLatin1(name));
            // The derived sizes are shown as the document has them.
            for (int i = 0; i < 3; ++i)
                if (!form.Container(i)->CalcItemName().isEmpty()) {
                    EXPECT_FALSE(form.Container(i)->CalcNumEdit()->text().trimmed().isEmpty())
                        << form.Container(i)->CalcItemName().toStdString(); }
            form.reject();
        };
    };
    EXPECT_TRUE(InModal<TFormPipeClassDataBase>([&] { dialog.Execute(nullptr); }, shoot("PipeClassThreeColumns")));
    EXPECT_EQ(visible, 3);
    const QString pn = Text("PN");
    // With an empty name for the pressure rating the dialog drops that column and shows two. The
    // item itself stays in the document and must keep its text, which is what the last check
    // compares.
    dialog.ItemNames()->SetPN(QString());
    EXPECT_TRUE(InModal<TFormPipeClassDataBase>([&] { dialog.Execute(nullptr); }, shoot("PipeClassTwoColumns")));
    EXPECT_EQ(visible, 2);
    EXPECT_EQ(Text("PN"), pn);
}

TEST_F(ValueDialogs, WithoutCalcSourceTheFrameworkErrorAndNoForm)
{
    TDPipeClass dialog;
    dialog.setObjectName(QStringLiteral("DPipeClass9"));
    // Caught by hand because the wording matters too: the message has to carry the object name set
    // above, so the user can tell which dialog is meant. Any other type of exception is not caught
    // here and fails the test.
    try {
        dialog.Execute(nullptr);
        FAIL() << "no error";
    } catch (const EMxException& e) {
        EXPECT_EQ(e.Message(),
                  QStringLiteral("Schwerwiegender Fehler: ValueDialog DPipeClass9 is not connected to a CalcSource"));
    }
    EXPECT_EQ(dialog.FormPipeClass(), nullptr);
}

TEST_F(ValueDialogs, RestoreOnAPlainModuleLeavesItAlone)
{
    EnterPipesFromClasses();
    // The source is declared before the form that is given its address. Locals are destroyed in
    // reverse order, so the form goes first and never holds a pointer to a source that is gone.
    TCalcSource source;
    source.SetLinkedCalcModule(Doc().GetMainCalcModule());
    TFormPipeClassDataBase form;
    form.InitCalcComponents(&source, true);
    EXPECT_FALSE(form.HasSnapshot());
    EXPECT_EQ(form.CalcModuleOriginal(), static_cast<TAncestorCalcModule*>(Doc().GetMainCalcModule()));
    EXPECT_EQ(form.CalcSourceClone()->Name(), QStringLiteral("CalcSourceClone"));
    // Changed after the form was set up, from 6.8 to 7.5. As the form holds no snapshot, Restore
    // has nothing to write back and 7.5 must stay; a return to 6.8 would mean that it had kept a
    // copy after all.
    M().P1->SetValue(7.5L);
    form.Restore();
    EXPECT_EQ(M().P1->GetValue(), 7.5L);
    EXPECT_TRUE(Doc().UseHistory()) << "a plain module's history is not the form's to switch";
}

// "Hilfe" asks the help router for the form's context.
TEST_F(ValueDialogs, HelpAsksTheRouterForTheFormsContext)
{
    // Notes the ids it is asked for and answers that the help was shown. The other methods are
    // there only because the interface demands them.
    struct TRecordingRouter : IHelpRouter
    {
        QString HelpFile() const override { return {}; }
        void SetHelpFile(const QString&) override {}
        TContextIdHelpEvent ContextIdHandler() const override { return {}; }
        void SetContextIdHandler(TContextIdHelpEvent) override {}
        bool HelpContext(int id) override
        {
            Asked << id;
            return true;
        }
        bool HelpContent() override { return false; }
        QList<int> Asked;
    } router;
    // The router is shared by the whole program, and the one put in here is a local variable. The
    // former router must be back before the test ends, so nothing between the two SetHelpRouter
    // calls may leave the test early; that is why only EXPECT checks are used there.
    IHelpRouter* installed = HelpRouter();
    SetHelpRouter(&router);
    EnterPipesFromClasses();
    int context = -1;
    EXPECT_TRUE(InModal<TFormPipeClassDataBase>(
        [&] { Window->ValueDialog(QStringLiteral("DPipeClass2"))->Execute(nullptr); },
        [&](TFormPipeClassDataBase& form) {
            context = form.GetHelpContext();
            QTest::mouseClick(form.ButtonHelp(), Qt::LeftButton);
            form.reject();
        }));
    SetHelpRouter(installed);
    // Comparing the whole list checks the id and also that the router was asked exactly once.
    EXPECT_EQ(router.Asked, QList<int>{context});
}

// ---- take-over

TEST_F(ValueDialogs, BoilingTemperatureNotAvailableWritesNothing)
{
    EnterPipesFromClasses();
    // Without temperature and pressure the calculation has no basis for a boiling temperature. The
    // check below confirms this before the dialog is opened, since the test would say nothing with
    // a value at hand.
    M().T1->SetValue(NA);
    M().P1->SetValue(NA);
    Doc().Calculate();
    Doc().InitHistory();
    ASSERT_TRUE(IsNA(M().Tv1->GetValue()));
    auto* dialog = Window->ValueDialog(QStringLiteral("DUseTv1"));
    const int steps = Doc().HistoryCount();
    EXPECT_TRUE(InModal<TFormUseTv>([&] { dialog->Execute(nullptr); },
                                     [&](TFormUseTv& form) {
                                         // A missing value does not disable "Ok"; only a read-only
                                         // target does, as the next test shows. The click is
                                         // accepted, but neither the target nor the history may
                                         // change.
                                         EXPECT_TRUE(form.ButtonOk()->isEnabled());
                                         QTest::mouseClick(form.ButtonOk(), Qt::LeftButton);
                                     }));
    EXPECT_TRUE(IsNA(M().T1->GetValue()));
    EXPECT_EQ(Doc().HistoryCount(), steps);
}

TEST_F(ValueDialogs, TakeOverCopiesOnItsPointAndFollowsReadOnlyTargets)
{
    EnterPipesFromClasses();
    TCustomMCM3ControlValves& m = M();
    // Switches on the second operating point and fills it with values unlike those of the first,
    // so a dialog that mixed up the points would write a different temperature.
    m.Use2ndOp->SetChecked(true);
    m.P1Ap2->SetValue(3.0L);
    m.T1Ap2->SetValue(60);
    m.p2Ap2->SetValue(1.5L);
    m.QmAp2->SetValue(200 * 965.4L);
    Doc().Calculate();
    Doc().InitHistory();
    ASSERT_TRUE(IsAvail(m.Tv1Ap2->GetValue()));
    // The first point's temperature is kept to prove that taking over the second point's value
    // leaves it alone.
    const Extended t1 = m.T1->GetValue();
    const int steps = Doc().HistoryCount();

    TCalcNumContainer* field = FieldIn(QStringLiteral("AAGBMorePoints"), QStringLiteral("T1Ap2"));
    ASSERT_NE(field, nullptr);
    EXPECT_EQ(field->Dialog(), Window->ValueDialog(QStringLiteral("DUseTv2")));
    QTabWidget* pages = Window->DialogPageControl();
    for (int i = 0; i < pages->count(); ++i)
        if (pages->widget(i)->isAncestorOf(field)) pages->setCurrentIndex(i);
    Pump();
    EXPECT_TRUE(InModal<TFormUseTv>([&] { PressF2(field); },
                                     [&](TFormUseTv& form) {
                                         // The dialog shows the boiling temperature of the second
                                         // point, matching the field it was opened from.
                                         EXPECT_EQ(form.Container()->CalcItemName(), QStringLiteral("Tv1Ap2"));
                                         SaveScreenshot(form, QStringLiteral("UseTvOkEnabled"));
                                         QTest::mouseClick(form.ButtonOk(), Qt::LeftButton);
                                     }));
    EXPECT_EQ(m.T1Ap2->GetText(), m.Tv1Ap2->GetText());
    EXPECT_EQ(m.T1->GetValue(), t1);
    EXPECT_EQ(Doc().HistoryCount(), steps + 1);

    // A read-only target: "Ok" is not offered.
    m.T1->SetReadOnly(true);
    bool okEnabled = true;
    EXPECT_TRUE(InModal<TFormUseTv>([&] { Window->ValueDialog(QStringLiteral("DUseTv1"))->Execute(nullptr); },
                                     [&](TFormUseTv& form) {
                                         okEnabled = form.ButtonOk()->isEnabled();
                                         SaveScreenshot(form, QStringLiteral("UseTvOkDisabled"));
                                         form.reject();
                                     }));
    EXPECT_FALSE(okEnabled);
    m.T1->SetReadOnly(false);
}

TEST_F(ValueDialogs, VapourPressureReachesTheInletPressureAsTheSameValueInPsi)
{
    EnterPipesFromClasses();
    TCustomMCM3ControlValves& m = M();
    m.T1->SetValue(150);
    m.P1->SetValue(10);
    Doc().Calculate();
    Doc().InitHistory();
    ASSERT_TRUE(IsAvail(m.Pv1->GetValue()));
    QStringList seen;
    // Unit numbers are not assumed: the loop tries them one by one until the unit name begins with
    // "psi". The limit of 40 ends it if there is no such unit, and the names collected in seen
    // then appear in the failure message.
    for (int unit = 0; unit < 40 && !m.P1->GetUnitName().startsWith(QStringLiteral("psi")); ++unit) {
        m.P1->SetCalcUnitNo(unit);
        seen << m.P1->GetUnitName();
    }
    ASSERT_TRUE(m.P1->GetUnitName().startsWith(QStringLiteral("psi"))) << seen.join(QStringLiteral(" ")).toStdString();
    const QString psi = m.P1->GetUnitName();
    // Started again after the unit was changed, so that the unit switches are not counted along
    // with the take-over.
    Doc().InitHistory();
    const int steps = Doc().HistoryCount();
    const Extended pv = m.Pv1->GetValue();
    EXPECT_TRUE(InModal<TFormUsePv>([&] { Window->ValueDialog(QStringLiteral("DUsePv1"))->Execute(nullptr); },
                                     [&](TFormUsePv& form) {
                                         SaveScreenshot(form, QStringLiteral("UsePvOkEnabled"));
                                         QTest::mouseClick(form.ButtonOk(), Qt::LeftButton);
                                     }));
    // The value must match exactly although the pressure is displayed in psi, so it may not pass
    // through the shown, rounded number. The next check makes sure that the take-over leaves the
    // chosen unit in place.
    EXPECT_EQ(m.P1->GetValue(), pv);
    EXPECT_EQ(m.P1->GetUnitName(), psi);
    EXPECT_EQ(Doc().HistoryCount(), steps + 1);

    m.P1->SetReadOnly(true);
    EXPECT_TRUE(InModal<TFormUsePv>([&] { Window->ValueDialog(QStringLiteral("DUsePv1"))->Execute(nullptr); },
                                     [&](TFormUsePv& form) {
                                         EXPECT_FALSE(form.ButtonOk()->isEnabled());
                                         SaveScreenshot(form, QStringLiteral("UsePvOkDisabled"));
                                         form.reject();
                                     }));
    m.P1->SetReadOnly(false);
}

// The liquid example flows subcritically: no raised pressure to take over, so OK writes nothing.
TEST_F(ValueDialogs, SubcriticalPressureNotAvailableWritesNothing)
{
    EnterPipesFromClasses();
    // Precondition of the test: with a value available, "Ok" would rightly write it and add a
    // step.
    ASSERT_TRUE(IsNA(M().P2NC->GetValue()));
    const int steps = Doc().HistoryCount();
    const QString p2 = M().p2->GetText();
    EXPECT_TRUE(InModal<TFormUsePnc>([&] { Window->ValueDialog(QStringLiteral("DUsePnc1"))->Execute(nullptr); },
                                      [&](TFormUsePnc& form) {
                                          EXPECT_EQ(form.windowTitle(),
                                                    QStringLiteral("Nachdruckanhebung (unterkritisch)"));
                                          // The item's name is spelled "P2nc", unlike the member
                                          // P2NC, and this comparison is sensitive to case.
                                          EXPECT_EQ(form.Container()->CalcItemName(), QStringLiteral("P2nc"));
                                          QTest::mouseClick(form.ButtonOk(), Qt::LeftButton);
                                      }));
    EXPECT_EQ(M().p2->GetText(), p2);
    EXPECT_EQ(Doc().HistoryCount(), steps);
}

} // namespace

namespace {

// The names a grid shows in its name column, in order.
QStringList GridNames(TGridTableView& grid, const QString& field)
{
    QStringList out;
    // Reads the data set behind the grid instead of what is painted, so rows scrolled out of sight
    // are included. Rows removed by the search are not, since the record count follows the filter.
    // A test can thus compare the names before and after a search.
    TClientDataSet* t = grid.DataSet();
    const int column = t->FieldByName(field)->Index();
    for (int row = 0; row < t->RecordCount(); ++row) out << t->DisplayTextAt(row, column);
    return out;
}


} // namespace

TEST_F(ValueDialogs, SubstanceChosenByNameIsWrittenWithOneStepAndRemembered)
{
    // The settings outlive a single test, so favourites stored by an earlier one are deleted. With
    // none left the dialog has to open on the database page, which is checked first inside.
    RegDeleteValue(QStringLiteral("Dialogs"), QStringLiteral("Property History Names"));
    TCalcNumContainer* field = FieldIn(QStringLiteral("AAGBMedium"), QStringLiteral("Fluidname"));
    ASSERT_NE(field, nullptr);
    Doc().CalcItemByName(QStringLiteral("FluidName"))->SetText(QStringLiteral("Ethan"));
    Doc().Calculate();
    Doc().InitHistory();
    const QString current = Doc().CalcItemByName(QStringLiteral("FluidName"))->GetText();
    const int steps = Doc().HistoryCount();
    // A failed ASSERT inside the function leaves only that function, not the test. The flag is set
    // as its last act and so proves that all the checks before it were reached.
    bool done = false;
    EXPECT_TRUE(InModal<TFormSubstances>([&] { PressF2(field); }, [&](TFormSubstances& form) {
        EXPECT_EQ(form.windowTitle(), QStringLiteral("Stoffauswahl"));
        // No favourites: the database page on the current fluid.
        EXPECT_EQ(form.ShowTab(), TFormFavouriteDialog::stDatabase);
        EXPECT_EQ(form.GetDatabaseSelName(), current);
        // Only the built-in special fluids in the outside-library list: no "Thermodynamik" page.
        auto* ext = dynamic_cast<TCustomCalcMultiSwitch*>(Doc().CalcItemByName(QStringLiteral("ExtFluids")));
        ASSERT_NE(ext, nullptr);
        EXPECT_LT(ext->GetValueCount(), 6);
        for (int i = 0; i < form.Pages()->count(); ++i)
            EXPECT_NE(form.Pages()->tabText(i), QStringLiteral("Thermodynamik"));
        SaveScreenshot(form, QStringLiteral("substances-database"));
        // A click on the formula header puts the focused row's formula into "Formel:".
        QHeaderView* header = form.DatabaseGrid()->horizontalHeader();
        const int formula = form.DatabaseGrid()->ItemOfField(QStringLiteral("Formula"));
        // The click lands 5 pixels inside the formula column's header at half its height. The
        // column comes from the field name and the position from the header, so moved or resized
        // columns do not matter.
        QTest::mouseClick(header->viewport(), Qt::LeftButton, {},
                          QPoint(header->sectionViewportPosition(formula) + 5, header->height() / 2));
        Pump();
        EXPECT_EQ(form.Box(1)->text(), QStringLiteral("C2H6"));
        EXPECT_EQ(form.GetDatabaseSelName(), current);
        // Typing a name moves the list to that fluid and empties the formula box, which no longer
        // matches the row. The two boxes are alternative ways to position the same list.
        TypeInto(form.Box(0), QStringLiteral("Methan"));
        EXPECT_TRUE(form.Box(1)->text().isEmpty());
        EXPECT_EQ(form.GetDatabaseSelName(), QStringLiteral("Methan"));
        QTest::mouseClick(form.ButtonOk(), Qt::LeftButton);
        done = true;
    }));
    EXPECT_TRUE(done);
    EXPECT_EQ(Doc().CalcItemByName(QStringLiteral("FluidName"))->GetText(), QStringLiteral("Methan"));
    EXPECT_EQ(Doc().HistoryCount(), steps + 1);
    // Only the beginning is compared: the fluid just taken comes first, and other favourites may
    // follow it.
    EXPECT_TRUE(RegReadStr(QStringLiteral("Dialogs"), QStringLiteral("Property History Names"), {})
                    .startsWith(QStringLiteral("Methan")));

    // A favourite no longer in the database stays, in silver, and cannot be chosen.
    const QString dates = RegReadStr(QStringLiteral("Dialogs"), QStringLiteral("Property History Date"), {});
    // The three settings are parallel lists with ^^ between the entries, so they have to stay
    // equally long. The second entry is "Kein Stoff" in the names, "~" in the formulas and the
    // appended number in the dates. They are written while the dialog is closed, and the next
    // opening reads them.
    RegWriteStr(QStringLiteral("Dialogs"), QStringLiteral("Property History Names"), QStringLiteral("Methan^^Kein Stoff"));
    RegWriteStr(QStringLiteral("Dialogs"), QStringLiteral("Property History Formulas"), QStringLiteral("CH4^^~"));
    RegWriteStr(QStringLiteral("Dialogs"), QStringLiteral("Property History Date"), dates + QStringLiteral("^^40000"));

    // Opened again on a favourite: the favourites page; the search lists names with both words after the pause.
    EXPECT_TRUE(InModal<TFormSubstances>([&] { PressF2(field); }, [&](TFormSubstances& form) {
        EXPECT_EQ(form.ShowTab(), TFormFavouriteDialog::stHistory);
        EXPECT_EQ(form.GetHistorySelName(), QStringLiteral("Methan"));
        EXPECT_TRUE(form.ButtonOk()->isEnabled());
        QTest::keyClick(form.HistoryGrid(), Qt::Key_Down);
        Pump();
        EXPECT_EQ(form.GetHistorySelName(), QStringLiteral("Kein Stoff"));
        EXPECT_FALSE(form.ButtonOk()->isEnabled());
        EXPECT_EQ(form.RowStyle(form.HistoryGrid(), 1, false).Font, QColor(0xC0, 0xC0, 0xC0));
        SaveScreenshot(form, QStringLiteral("substances-favourites-invalid"));
        // Back to the valid favourite before going on, so the later steps do not start from a row
        // that cannot be chosen.
        QTest::keyClick(form.HistoryGrid(), Qt::Key_Up);
        Pump();
        form.ActionOptions()->trigger();
        Pump();
        SaveScreenshot(form, QStringLiteral("substances-favourites-options"));
        QTabBar* tabs = form.Pages()->tabBar();
        QTest::mouseClick(tabs, Qt::LeftButton, {}, tabs->tabRect(1).center());
        Pump();
        form.ActionSearch()->trigger();
        // Counted with the search switched on but nothing typed yet, as the number to compare
        // with. Right after typing it must be unchanged, since the filter waits for a pause;
        // pumping for 1000 ms outlasts that pause.
        const int all = form.DatabaseGrid()->DataSet()->RecordCount();
        TypeInto(form.SearchBox(), QStringLiteral("meth OL"));
        EXPECT_EQ(form.DatabaseGrid()->DataSet()->RecordCount(), all); // not before the pause
        Pump(1000);
        const QStringList names = GridNames(*form.DatabaseGrid(), QStringLiteral("SubstanceName"));
        EXPECT_FALSE(names.isEmpty());
        EXPECT_LT(names.size(), all);
        // Each word has to occur somewhere in the name, whatever its case. "Methanol" contains
        // "meth" and "ol" and stays, while "Methan" lacks "ol" and drops out.
        for (const QString& n : names)
            EXPECT_TRUE(n.contains(QStringLiteral("meth"), Qt::CaseInsensitive) &&
                        n.contains(QStringLiteral("ol"), Qt::CaseInsensitive))
                << n.toStdString();
        // Filtering must not turn the page. The page and the tab bar are asked separately, since
        // both have to agree on the database page.
        EXPECT_EQ(form.Pages()->currentIndex(), 1);
        EXPECT_EQ(form.Pages()->tabBar()->currentIndex(), 1);
        SaveScreenshot(form, QStringLiteral("substances-search"));
        // A quote in a word is searched for, never breaks the filter.
        TypeInto(form.SearchBox(), QStringLiteral("o'"));
        Pump(1000);
        EXPECT_TRUE(form.isVisible());
        form.reject();
    }));
}

TEST_F(ValueDialogs, EnteringAPositioningBoxStartsItFromTheFocusedRow)
{
    TCalcNumContainer* field = FieldIn(QStringLiteral("AAGBMedium"), QStringLiteral("Fluidname"));
    ASSERT_NE(field, nullptr);
    EXPECT_TRUE(InModal<TFormSubstances>([&] { PressF2(field); }, [&](TFormSubstances& form) {
        form.Pages()->setCurrentIndex(1);
        Pump();
        // The word search (kept from an earlier use) greys "Formel:".
        if (form.ActionSearch()->isChecked()) form.ActionSearch()->trigger();
        // The formula box can be entered only while the word search is off, so this is checked
        // before the rest of the test builds on it.
        ASSERT_TRUE(form.Box(1)->isEnabled());
        TypeInto(form.Box(0), QStringLiteral("Methan"));
        ASSERT_EQ(form.GetDatabaseSelName(), QStringLiteral("Methan"));
        // Clicking into "Formel:" brings the focused row's formula, selected: the next key replaces it.
        QTest::mouseClick(form.Box(1), Qt::LeftButton);
        Pump();
        EXPECT_EQ(form.Box(1)->text(), QStringLiteral("CH4"));
        EXPECT_EQ(form.Box(1)->selectedText(), QStringLiteral("CH4"));
        EXPECT_EQ(form.GetDatabaseSelName(), QStringLiteral("Methan"));
        // Back into "Name:" by the keyboard: the same row's name, and the row stays.
        QTest::keyClick(form.Box(1), Qt::Key_Backtab);
        Pump();
        EXPECT_EQ(form.Box(0)->text(), QStringLiteral("Methan"));
        EXPECT_EQ(form.Box(0)->selectedText(), QStringLiteral("Methan"));
        EXPECT_EQ(form.GetDatabaseSelName(), QStringLiteral("Methan"));
        // The name is fully selected after the box was entered, so the first key replaces it. Had
        // the selection been lost, the box would end up with both names run together.
        QTest::keyClicks(form.Box(0), QStringLiteral("Ethan"));
        Pump();
        EXPECT_EQ(form.Box(0)->text(), QStringLiteral("Ethan"));
        EXPECT_EQ(form.GetDatabaseSelName(), QStringLiteral("Ethan"));
        SaveScreenshot(form, QStringLiteral("substances-box-entered"));
        form.reject();
    }));
}

// The keyboard alone, each key its own event as a user types: typed on the list, the whole word goes into "Name:"
// and moves the list; the list's moves show in "Name:"; Return takes the fluid. The names show whole.
TEST_F(ValueDialogs, TheSubstanceIsPickedByKeyboardAloneWithTheListAndTheNameBoxInStep)
{
    TCalcNumContainer* field = FieldIn(QStringLiteral("AAGBMedium"), QStringLiteral("Fluidname"));
    ASSERT_NE(field, nullptr);
    bool picked = false;
    EXPECT_TRUE(InModal<TFormSubstances>([&] { PressF2(field); }, [&](TFormSubstances& form) {
        // The focus widget is asked for anew with each character, because the first one moves the
        // focus. With "Luft" the L goes to the list, which passes it to the name box, and the u, f
        // and t are then sent to the box itself. Sending all keys to the list would not test what
        // a user's keys do.
        const auto type = [](const QString& text) {
            for (const QChar c : text) {
                QTest::keyClick(QApplication::focusWidget(), c.toLatin1());
                Pump();
            }
        };
        const auto key = [](Qt::Key k) {
            QTest::keyClick(QApplication::focusWidget(), k);
            Pump();
        };
        // The page and the search option are set explicitly, as both may differ after earlier uses
        // of the dialog. With the search on, typing would filter the list instead of positioning
        // it.
        form.SetShowTab(TFormFavouriteDialog::stDatabase);
        form.SetShowSearch(false);
        TGridTableView* grid = form.DatabaseGrid();
        grid->setFocus();
        Pump();
        // The list's moves: the name box shows the row reached.
        key(Qt::Key_Home);
        const QString first = form.GetDatabaseSelName();
        key(Qt::Key_Down);
        EXPECT_NE(form.GetDatabaseSelName(), first);
        EXPECT_EQ(form.Box(0)->text(), form.GetDatabaseSelName());

        type(QStringLiteral("Luft"));
        EXPECT_EQ(QApplication::focusWidget(), form.Box(0));
        EXPECT_EQ(form.Box(0)->text(), QStringLiteral("Luft"));
        EXPECT_EQ(form.GetDatabaseSelName(), QStringLiteral("Luft"));
        // From the box, a move of the list shows in the box, selected: the next word replaces it.
        key(Qt::Key_Down);
        EXPECT_NE(form.GetDatabaseSelName(), QStringLiteral("Luft"));
        EXPECT_EQ(form.Box(0)->text(), form.GetDatabaseSelName());
        EXPECT_EQ(form.Box(0)->selectedText(), form.Box(0)->text());
        // The beginning of the name is enough and case does not matter: "wasser/" finds
        // "Wasser/Wasserdampf". The box keeps what was typed and is not completed, so further
        // typing still goes on from there.
        type(QStringLiteral("wasser/"));
        EXPECT_EQ(form.Box(0)->text(), QStringLiteral("wasser/"));
        EXPECT_EQ(form.GetDatabaseSelName(), QStringLiteral("Wasser/Wasserdampf"));
        // The list shows the row found, chosen.
        const int nameColumn = grid->ItemOfField(QStringLiteral("SubstanceName"));
        const QModelIndex current = grid->currentIndex();
        ASSERT_TRUE(current.isValid());
        // Looks at the cell the grid itself shows in its current row, independent of the name the
        // form reports. The checks after it add that this row is selected and lies within the
        // visible part.
        EXPECT_EQ(grid->model()->data(grid->model()->index(current.row(), nameColumn)).toString(),
                  QStringLiteral("Wasser/Wasserdampf"));
        EXPECT_TRUE(grid->selectionModel()->isRowSelected(current.row(), QModelIndex()));
        EXPECT_TRUE(grid->viewport()->rect().contains(
            grid->visualRect(grid->model()->index(current.row(), nameColumn)).center()));

        // Every name whole in its column, drawn bold as favourites are.
        const int column = nameColumn;
        ASSERT_GE(column, 0);
        // Measured in bold because that is the wider way a name can be drawn here.
        QFont bold = grid->font();
        bold.setBold(true);
        const QFontMetrics metrics(bold);
        QStringList cut;
        for (int r = 0; r < grid->model()->rowCount(); ++r) {
            const QString name = grid->model()->data(grid->model()->index(r, column)).toString();
            // The 8 pixels stand for the space around the text: a name 100 pixels wide needs a
            // column of at least 108. Names that do not fit are collected first, so one failure
            // lists them all.
            if (metrics.horizontalAdvance(name) + 8 > grid->columnWidth(column)) cut << name;
        }
        EXPECT_TRUE(cut.isEmpty()) << cut.join(u'\n').toStdString();
        SaveScreenshot(form, QStringLiteral("substances-typed-by-keyboard"));
        key(Qt::Key_Return);
        // If Return did not close the form, it is closed by hand so that the modal loop ends and
        // the failed check outside can report it.
        picked = !form.isVisible();
        if (!picked) form.reject();
    }));
    ASSERT_TRUE(picked);
    EXPECT_EQ(Text("FluidName"), QStringLiteral("Wasser/Wasserdampf"));
}

TEST_F(ValueDialogs, SubstanceCancelLeavesTheDocumentAndWritesTheSettings)
{
    TCalcNumContainer* field = FieldIn(QStringLiteral("AAGBMedium"), QStringLiteral("Fluidname"));
    ASSERT_NE(field, nullptr);
    // The stored count is removed first, so the 12 found at the end can only come from this use of
    // the dialog.
    RegDeleteValue(QStringLiteral("Dialogs"), QStringLiteral("Property History Count"));
    const QStringList before = State();
    EXPECT_TRUE(InModal<TFormSubstances>([&] { PressF2(field); }, [&](TFormSubstances& form) {
        form.Pages()->setCurrentIndex(1);
        Pump();
        TypeInto(form.Box(0), QStringLiteral("Ethan"));
        form.CountEdit()->setValue(12);
        // Cancel treats the two kinds of input differently: the name typed above must not reach
        // the document, while the count of favourites is a setting of the dialog and is stored all
        // the same.
        QTest::keyClick(&form, Qt::Key_Escape);
    }));
    EXPECT_EQ(State(), before);
    EXPECT_EQ(RegReadStr(QStringLiteral("Dialogs"), QStringLiteral("Property History Count"), {}),
              QStringLiteral("12"));
}

TEST_F(ValueDialogs, MaterialDialogListsTheShippedMaterialsAndSearchesEveryWord)
{
    TCalcNumContainer* field = FieldIn(QStringLiteral("AAGBReducers"), QStringLiteral("Material"));
    ASSERT_NE(field, nullptr);
    // The cast gives access to the item names and the material explorer's calls, which the general
    // dialog type is not used for here. It returns null if the window made a dialog of another
    // class, and the check below catches that.
    auto* dialog = qobject_cast<TDMaterial*>(Window->ValueDialog(QStringLiteral("DMaterial1")));
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(dialog->ItemNames()->MatName(), QStringLiteral("EN13480Name"));
    QString chosen;
    EXPECT_TRUE(InModal<TFormMaterial>([&] { dialog->Execute(EditOf(field)); }, [&](TFormMaterial& form) {
        EXPECT_EQ(form.windowTitle(), QStringLiteral("Werkstoffauswahl"));
        form.Pages()->setCurrentIndex(1);
        Pump();
        const QStringList all = GridNames(*form.DatabaseGrid(), QStringLiteral("MatName"));
        EXPECT_TRUE(all.contains(QStringLiteral("P265GH")));
        EXPECT_TRUE(all.contains(QStringLiteral("P235GH")));
        form.ActionSearch()->trigger();
        // Both words have to match. "P235GH" also begins with "P2" but must drop out because of
        // the number, so that only entries beginning with "P265GH" remain.
        TypeInto(form.SearchBox(), QStringLiteral("P2 1.04"));
        Pump(1000);
        const QStringList hits = GridNames(*form.DatabaseGrid(), QStringLiteral("MatName"));
        EXPECT_FALSE(hits.isEmpty());
        // The shipped names carry their number: "P265GH (1.0425)".
        for (const QString& n : hits) EXPECT_TRUE(n.startsWith(QStringLiteral("P265GH"))) << n.toStdString();
        SaveScreenshot(form, QStringLiteral("material-search"));
        // Each word occurs in the materials, but not both in the same one. A search that took any
        // matching word would list some entries here; this one has to come back empty.
        TypeInto(form.SearchBox(), QStringLiteral("P235 1.0425"));
        Pump(1000);
        EXPECT_TRUE(GridNames(*form.DatabaseGrid(), QStringLiteral("MatName")).isEmpty());
        // Switches the search off again, so that the name box can position the list and is not
        // faced with the empty result.
        form.ActionSearch()->trigger();
        TypeInto(form.Box(0), QStringLiteral("P265"));
        // The full name is read from the form, as the typed beginning does not tell whether the
        // number follows it. The document must then hold exactly this text.
        chosen = form.GetDatabaseSelName();
        EXPECT_TRUE(chosen.startsWith(QStringLiteral("P265GH"))) << chosen.toStdString();
        QTest::mouseClick(form.ButtonOk(), Qt::LeftButton);
    }));
    EXPECT_EQ(Doc().CalcItemByName(QStringLiteral("EN13480Name"))->GetText(), chosen);

    // Called from the material explorer with a number: the DIN item holds it at opening; Cancel empties MatNo.
    dialog->SetCalledFromMatExplorer(true);
    // The number is given before Execute, and the form function reads the item right after
    // opening, when nothing but the dialog itself can have written it there.
    dialog->SetMatNo(QStringLiteral("1.0425"));
    QString atOpening;
    EXPECT_TRUE(InModal<TFormMaterial>([&] { dialog->Execute(EditOf(field)); }, [&](TFormMaterial& form) {
        atOpening = Doc().CalcItemByName(QStringLiteral("EN13480No"))->GetText();
        EXPECT_EQ(form.ShowTab(), TFormFavouriteDialog::stHistory);
        SaveScreenshot(form, QStringLiteral("material-favourites"));
        form.reject();
    }));
    EXPECT_EQ(atOpening, QStringLiteral("1.0425"));
    EXPECT_TRUE(dialog->MatNo().isEmpty());
    dialog->SetCalledFromMatExplorer(false);
}

// F3 in the medium field opens the substance selection as F2 does (a text field has no unit). In the list,
// typing searches: what is typed goes into the name box, which positions the list. Home and End go to the first
// and last row, the page keys leaf through, and from the name box the arrow and page keys move the list.
TEST_F(ValueDialogs, F3OpensTheSubstanceSelectionWhoseListIsSearchedByTyping)
{
    TCalcNumContainer* field = FieldIn(QStringLiteral("AAGBMedium"), QStringLiteral("Fluidname"));
    ASSERT_NE(field, nullptr);
    QLineEdit* edit = EditOf(field);
    ASSERT_NE(edit, nullptr);
    bool done = false;
    // Each character again goes to whatever has the focus, but the pump comes only after the last
    // one. The list must therefore hand over the focus while it handles the first key, not by a
    // queued event.
    const auto type = [](const QString& text) {
        for (const QChar c : text) QTest::keyClicks(QApplication::focusWidget(), QString(c));
        Pump();
    };
    EXPECT_TRUE(InModal<TFormSubstances>(
        [&] {
            edit->setFocus(Qt::TabFocusReason);
            Pump();
            QTest::keyClick(edit, Qt::Key_F3);
        },
        [&](TFormSubstances& form) {
            form.SetShowTab(TFormFavouriteDialog::stDatabase);
            // The name box positions the list; the search box (a stored option) would filter it instead.
            form.SetShowSearch(false);
            SaveScreenshot(form, QStringLiteral("german-substance-selection"));
            TGridTableView* grid = form.DatabaseGrid();
            // The paging checks below need a list of some length: with only a few rows Page Down
            // would hardly move. If this fails, the function ends early and done stays false.
            ASSERT_GT(grid->model()->rowCount(), 20);
            grid->setFocus();
            Pump();
            QTest::keyClick(grid, Qt::Key_Home);
            const QString first = form.GetDatabaseSelName();
            QTest::keyClick(grid, Qt::Key_End);
            const QString last = form.GetDatabaseSelName();
            EXPECT_NE(first, last);
            EXPECT_EQ(grid->currentIndex().row(), grid->model()->rowCount() - 1);
            QTest::keyClick(grid, Qt::Key_Home);
            EXPECT_EQ(form.GetDatabaseSelName(), first);
            EXPECT_EQ(grid->currentIndex().row(), 0);
            QTest::keyClick(grid, Qt::Key_PageDown);
            EXPECT_GT(grid->currentIndex().row(), 1);
            EXPECT_NE(form.GetDatabaseSelName(), first);
            // Page Down started from the first row, so one Page Up has to end there again.
            QTest::keyClick(grid, Qt::Key_PageUp);
            EXPECT_EQ(form.GetDatabaseSelName(), first);

            type(QStringLiteral("Ammon"));
            EXPECT_EQ(QApplication::focusWidget(), form.Box(0));
            EXPECT_EQ(form.Box(0)->text(), QStringLiteral("Ammon"));
            EXPECT_EQ(form.GetDatabaseSelName(), QStringLiteral("Ammoniak"));
            // The row is noted so that the next key can be checked as exactly one row down,
            // although it is sent to the name box and not to the list.
            const int row = grid->currentIndex().row();
            QTest::keyClick(form.Box(0), Qt::Key_Down);
            Pump();
            EXPECT_EQ(grid->currentIndex().row(), row + 1);
            EXPECT_NE(form.GetDatabaseSelName(), QStringLiteral("Ammoniak"));
            // Home alone moves the cursor within a line edit, so from the name box the list's
            // first row is reached with Ctrl held down.
            QTest::keyClick(form.Box(0), Qt::Key_Home, Qt::ControlModifier);
            Pump();
            EXPECT_EQ(form.GetDatabaseSelName(), first);
            done = true;
            form.reject();
        }));
    EXPECT_TRUE(done);
}
