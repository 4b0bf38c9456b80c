/*
 * Exercises the base form's own behaviour: file drops, placing on the screen, colouring of edits,
 * the binding to a calculation module and the Ctrl+Shift click on a control. Tests that need data
 * bind a control to a source, which the fixture has tied to a probe module, and change the
 * module's state to see the control follow. Events are sent to real widgets, and where a modal
 * window opens, a timer queued beforehand looks at it and closes it. Messages are caught by a
 * scripted service and counted.
 */
#include "calcui/forms/tests/FormsFixture.h"

#include "calcui/ui/CalcCheckBox.h"
#include "calcui/ui/CalcNumContainer.h"
#include "calcui/ui/CalcNumEdit.h"
#include "foundation/settings/UMainOptions.h"

#include <QMimeData>
#include <QTimer>
#include <QScreen>
#include <QUrl>

namespace {

// The order of the fields matters: the module is declared before the source that points to it and
// is destroyed after it, and the scope likewise ends before its service.
class FormsTest : public testing::Test
{
protected:
    FormsTest()
    {
        EnsureCalcUi();
        FSource.SetName(QStringLiteral("CalcSource1"));
        FSource.SetCalcModule(&FModule);
    }
    TLocaleGuard FLocale = GermanLocale();
    TScriptedUiService FUi;
    TUiServiceScope FScope{FUi};
    TProbeModule FModule;
    TCalcSource FSource;
};

// The names count from 0: Names(2) gives /tmp/calc0.dvv and /tmp/calc1.dvv. The files need not
// exist, since the form only hands over names.
QStringList Names(int n, const QString& stem = QStringLiteral("/tmp/calc"))
{
    QStringList names;
    for (int i = 0; i < n; ++i) names << QStringLiteral("%1%2.dvv").arg(stem).arg(i);
    return names;
}

// A real drop of local file URLs onto the form.
bool Drop(TFormDevavu& form, const QStringList& files)
{
    QMimeData mime;
    QList<QUrl> urls;
    for (const QString& f : files) urls << QUrl::fromLocalFile(f);
    mime.setUrls(urls);
    // A drop is preceded by an enter event, and a refused enter ends it, as with a real drag.
    // sendEvent delivers at once, so the mime data on the stack outlives both events.
    QDragEnterEvent enter(QPoint(10, 10), Qt::CopyAction, &mime, Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(&form, &enter);
    if (!enter.isAccepted()) return false;
    QDropEvent drop(QPointF(10, 10), Qt::CopyAction, &mime, Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(&form, &drop);
    return drop.isAccepted();
}

} // namespace

TEST_F(FormsTest, DroppedFilesAreHandedOverUpToTheLimit)
{
    TTestForm form;
    QStringList got;
    form.SetOnFileDrop([&](TFormDevavu* sender, const QString& name) {
        EXPECT_EQ(sender, &form);
        got << name;
    });
    EXPECT_EQ(form.NoOfDroppedFiles(), 50);

    // Of 60 files the first 50 arrive in their order and one warning names both numbers.
    form.DropFiles(Names(60));
    ASSERT_EQ(FUi.MessageCalls().size(), 1u);
    const TMessageRequest& m = FUi.MessageCalls()[0].Message;
    EXPECT_EQ(m.Msg, QStringLiteral("DEVAVU liest nur die ersten 50 der 60 gewaehlten Berechnungen ein."));
    EXPECT_EQ(m.DlgType, mtWarning);
    EXPECT_EQ(got, Names(50));

    got.clear();
    form.SetNoOfDroppedFiles(1);
    form.DropFiles(Names(3));
    EXPECT_EQ(got, Names(1));
    // The count includes the warning from above, so 1 means that no further message came, although
    // two of the three files were left out.
    EXPECT_EQ(FUi.MessageCalls().size(), 1u); // three are no reason to warn

    // A name far beyond 254 characters arrives whole.
    got.clear();
    // The name has 5 + 300 + 4 = 309 characters. The limit is still 1 from the previous step,
    // which a single file just meets.
    const QString longName = QStringLiteral("/tmp/") + QString(300, QLatin1Char('a')) + QStringLiteral(".dvv");
    ASSERT_TRUE(Drop(form, {longName}));
    ASSERT_EQ(got.size(), 1);
    EXPECT_EQ(got[0], longName);
}

// Setting a handler switches the window's drop acceptance on, and an empty handler switches it off
// again. Nobody has to call setAcceptDrops separately.
TEST_F(FormsTest, DropsAreAcceptedExactlyWhileAHandlerIsSet)
{
    TTestForm form;
    EXPECT_FALSE(form.acceptDrops());
    EXPECT_FALSE(Drop(form, {QStringLiteral("/tmp/a.dvv")}));
    QStringList got;
    form.SetOnFileDrop([&](TFormDevavu*, const QString& name) { got << name; });
    EXPECT_TRUE(form.acceptDrops());
    EXPECT_TRUE(Drop(form, {QStringLiteral("/tmp/a.dvv")}));
    EXPECT_EQ(got, QStringList{QStringLiteral("/tmp/a.dvv")});
    form.SetOnFileDrop({});
    EXPECT_FALSE(form.acceptDrops());
}

TEST_F(FormsTest, AWindowOffTheRightEdgeMovesBackAndAMaximisedOneStays)
{
    TTestForm form;
    ShowActive(form);
    const QRect area = form.screen()->availableGeometry();
    // Leaves about 100 pixels on the screen, so the rest of the window hangs over the right edge.
    form.move(area.right() - 100, area.top() + 50);
    // The move has to be processed before PosInScreen reads the position, and the correction
    // before the frame is measured.
    Pump();
    form.PosInScreen();
    Pump();
    EXPECT_LE(form.frameGeometry().right(), area.right());
    // Guards against a correction that overshoots and pushes the window out on the left.
    EXPECT_GE(form.frameGeometry().left(), area.left());

    form.showMaximized();
    Pump();
    form.PosInScreen();
    EXPECT_TRUE(form.isMaximized());
}

TEST_F(FormsTest, MissingInputColoursFollowTheOption)
{
    TTestForm form;
    auto* layout = new QVBoxLayout(&form);
    auto* edit = new TCalcNumEdit(&form);
    layout->addWidget(edit);
    edit->SetCalcSource(&FSource);
    edit->SetCalcParameterName(QStringLiteral("Pressure"));
    FModule.Pressure->Trouble = cmMissingParameter;
    FModule.UpdateState(FModule.Pressure);
    // Makes sure that the module's trouble has reached the control through the source. Without
    // this the colour checks below could fail for a reason that has nothing to do with colours.
    ASSERT_TRUE(edit->ShownInfoIcons().Contains(iiTroubleMaker));

    TMainOptions& o = MainOptions();
    // The options are global and later tests use them, so the value found here is put back at the
    // end.
    const bool saved = o.WantMissing();
    o.SetWantMissing(true); // the options' change list refreshes the form
    form.RefreshEditColors();
    // The option's number has its bytes in the order blue, green, red: $CCFFFF is blue CC, green
    // FF, red FF, a light yellow.
    EXPECT_EQ(edit->NormColors().NormBgColor(), QColor(0xFF, 0xFF, 0xCC)); // $CCFFFF of the options
    // RefreshEditColors is not called after this, so the white background proves that the change
    // of the option alone recolours the form.
    o.SetWantMissing(false);
    EXPECT_EQ(edit->NormColors().NormBgColor(), QColor(Qt::white));
    o.SetWantMissing(saved);
}

TEST_F(FormsTest, ColoursStayWhenTheFormDoesNotColourAndInsideAContainer)
{
    TTestForm form;
    auto* layout = new QVBoxLayout(&form);
    auto* edit = new TCalcNumEdit(&form);
    layout->addWidget(edit);
    auto* container = new TCalcNumContainer(&form);
    layout->addWidget(container);
    container->SetCalcItemName(QStringLiteral("Plain"));
    container->SetCalcSource(&FSource);
    ASSERT_NE(container->CalcNumEdit(), nullptr);
    TCalcEditColors own;
    // A colour that the form would hardly choose itself, so finding it again means that the form
    // left the edit alone.
    own.SetNormBgColor(QColor(1, 2, 3));
    edit->SetNormColors(own);
    container->CalcNumEdit()->SetNormColors(own);

    form.RefreshEditColors();
    EXPECT_EQ(container->CalcNumEdit()->NormColors().NormBgColor(), QColor(1, 2, 3));
    EXPECT_NE(edit->NormColors().NormBgColor(), QColor(1, 2, 3));

    // The refresh above has replaced the colour of the free edit, so it must be set again before
    // the second case.
    edit->SetNormColors(own);
    form.SetColorizeControls(false);
    form.RefreshEditColors();
    EXPECT_EQ(edit->NormColors().NormBgColor(), QColor(1, 2, 3));
}

TEST_F(FormsTest, AFreedModuleClearsTheBinding)
{
    TTestForm form;
    EXPECT_TRUE(form.ColorizeControls());
    EXPECT_TRUE(form.KeyNavigate());
    EXPECT_TRUE(form.KeyPreview());
    EXPECT_EQ(form.ReturnOptions(), unsigned(roTab | roDropDown | roIgnoreReadOnly));
    EXPECT_EQ(form.ScrollFrame().Top(), 5);
    EXPECT_EQ(form.ScrollFrame().Bottom(), 30);
    {
        // The module dies at the end of the inner block while the form lives on. The form must
        // notice this, or CalcModule() would return a dangling pointer.
        TProbeModule module;
        form.SetCalcModule(&module);
        EXPECT_EQ(form.CalcModule(), &module);
    }
    EXPECT_EQ(form.CalcModule(), nullptr);
}

TEST_F(FormsTest, AbstractOperationsNameThemselves)
{
    TFormDevavuMainAbstract form;
    // Pairs a name with a call, so one loop can check that the exception's text contains the name
    // of the operation that was called. A call that returns without throwing is reported as a
    // failure.
    for (const auto& [name, call] : std::vector<std::pair<QString, std::function<void()>>>{
             {QStringLiteral("GetModuleName"), [&] { form.GetModuleName(); }},
             {QStringLiteral("PrintAsPDF"), [&] { form.PrintAsPDF(); }},
             {QStringLiteral("DoEditHelp"), [&] { form.DoEditHelp(true); }},
             {QStringLiteral("AddToCalcWindowsList"), [&] { form.AddToCalcWindowsList(); }}}) {
        try {
            call();
            ADD_FAILURE() << name.toStdString();
        } catch (const EMxException& e) {
            EXPECT_TRUE(e.Message().contains(name)) << e.Message().toStdString();
        }
    }
    form.setWindowTitle(QStringLiteral("Titel"));
    EXPECT_EQ(form.GetTitle(), QStringLiteral("Titel"));
}

TEST_F(FormsTest, ControlInformationGestureReachesTheFormsWindow)
{
    // The program's start installs the handler; Ctrl+Shift with a left click opens the window modally.
    InitCalcUiForms();
    TTestForm form;
    auto* layout = new QVBoxLayout(&form);
    auto* box = new TCalcCheckBox(&form);
    layout->addWidget(box);
    box->SetCalcSource(&FSource);
    box->SetEnabled(true);
    ShowActive(form);
    QString shownTitle;
    // The click does not return until the modal window is closed, so the look at it has to be
    // queued first. If no window opens, the title stays empty and the comparison fails instead of
    // hanging.
    QTimer::singleShot(0, [&] {
        if (QWidget* modal = QApplication::activeModalWidget()) {
            shownTitle = modal->windowTitle();
            modal->close();
        }
    });
    QTest::mouseClick(box, Qt::LeftButton, Qt::ControlModifier | Qt::ShiftModifier, QPoint(6, box->height() / 2));
    EXPECT_EQ(shownTitle, QStringLiteral("Information ueber den Parameter"));
    // Takes the handler out again, so that the gesture does nothing in later tests.
    DoneCalcUiForms();
}
