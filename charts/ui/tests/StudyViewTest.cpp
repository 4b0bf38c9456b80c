// The study's axes, zoom, ruler modes, menus and printing on the real control-valve document, the program
// started its way.

#include "charts/ui/fShowGraphics.h"
#include "charts/ui/tests/StudyFixture.h"

#include "app/controlvalve/fMainCVCustom.h"
#include "app/help/ProgramHelp.h"
#include "app/print/PrintExport.h"
#include "bench/ThreePoints.h"
#include "calc/items/CalcParameter.h"
#include "charts/study/StudyTag.h"
#include "controls/ui/KelBars.h"
#include "controls/ui/KelChart.h"
#include "controlvalve/MCM3ControlValves.h"
#include "controlvalve/SCM3ControlValves.h"
#include "calcui/ui/CalcNumContainer.h"
#include "foundation/language/dmLanguage.h"
#include "testsupport/Screenshot.h"

#include <QAction>
#include <QCategoryAxis>
#include <QLabel>
#include <QLineSeries>
#include <QLogValueAxis>
#include <QMenu>
#include <QMenuBar>
#include <QPainter>
#include <QPointer>
#include <QToolBar>
#include <QPrinter>
#include <QRegularExpression>
#include <QScopeGuard>
#include <QProcess>
#include <QTemporaryDir>

namespace {

// Each test works on a fresh window, and most open their study through Open(), which hands over a
// form that is calculated, shown and active. Keys, mouse events and menu actions then drive it as
// a user would, and the result is read from the form's flags, its chart and the status bar. What a
// test replaces in static or program-wide places has to be put back, since the program is shared
// by the suite.
class StudyView : public TStudyProgramTest
{
protected:
    void SetUp() override
    {
        Window = std::make_unique<TFormDevavuMainCVCustom>(std::make_unique<TSCM3ControlValves>());
        EnterThreePoints(M());
    }
    void TearDown() override
    {
        // The print dialog is static, and the printing test replaces it with a lambda that refers
        // to its own locals. Put back here, it is restored even when an ASSERT has ended that test
        // early.
        TFormShowGraphics::PrintDialog = Dialog;
        Window.reset();
    }
    TCustomMCM3ControlValves& M() { return *Window->GetMySCM()->GetMCMControlValves(); }
    // kv over Qm, 21 points, shown and active.
    TFormShowGraphics* Open(const QString& x = QStringLiteral("Qm"))
    {
        // The caller owns the returned form; the tests put it into a unique_ptr or a QPointer at
        // once.
        auto* form = new TFormShowGraphics(Window.get());
        // EXPECT instead of ASSERT, because ASSERT returns without a value and cannot be used in a
        // function that returns one.
        EXPECT_TRUE(form->InitParameters(Window->WindowCalcSource(), M().kv, true));
        form->SetMaxNoOfPoints(21);
        form->SetXParameterName(x);
        EXPECT_TRUE(WaitForStudy(*form));
        form->resize(900, 600);
        form->show();
        form->activateWindow();
        // The key presses in the tests go to the form's shortcuts, which need an active window.
        EXPECT_TRUE(QTest::qWaitForWindowActive(form));
        Settle();
        return form;
    }
    static void Settle()
    {
        // Handling one event can post another, such as a layout followed by a repaint, so a single
        // pass may not be enough.
        for (int i = 0; i < 5; ++i) QApplication::processEvents();
    }
    // The action as the user finds it in the menu bar.
    static QAction* MenuAction(TFormShowGraphics& form, const QString& menu, const QString& caption)
    {
        // Captions are compared as whole texts, so the tests depend on the language that is set.
        for (QAction* top : form.MainMenu()->actions()) {
            if (top->text() != menu || !top->menu()) continue;
            QList<QMenu*> menus{top->menu()};
            // Breadth first: submenus join the end of the queue, so an entry near the top is found
            // before one of the same name further down.
            while (!menus.isEmpty()) {
                QMenu* m = menus.takeFirst();
                for (QAction* a : m->actions()) {
                    if (a->menu()) menus << a->menu();
                    if (a->text() == caption) return a;
                }
            }
        }
        // Tests that trigger the result directly rely on the entry being there.
        return nullptr;
    }
    static QString Panel(TFormShowGraphics& form, int i) { return form.StatusBar()->Panel(i)->text(); }
    static QString Run(const QString& program, const QStringList& args)
    {
        // Gives back standard output alone. If the tool cannot be started the text is empty, and
        // the callers' searches in it fail.
        QProcess p;
        p.start(program, args);
        p.waitForFinished(30000);
        return QString::fromUtf8(p.readAllStandardOutput());
    }

    std::unique_ptr<TFormDevavuMainCVCustom> Window;
    // Copied when the fixture is constructed, before a test body can replace the dialog.
    const std::function<bool(QPrinter&, QWidget*)> Dialog = TFormShowGraphics::PrintDialog;
};

TEST_F(StudyView, TheMenusCarryTheCommandsAndTheContextMenuOpensOnTheSettings)
{
    std::unique_ptr<TFormShowGraphics> form(Open());
    QStringList menus;
    for (QAction* a : form->MainMenu()->actions()) menus << a->text();
    // The whole list is compared, so the order of the menus counts too.
    EXPECT_EQ(menus, (QStringList{"Grafik", "Ansicht", "Tools", "Fenster", "?"}));
    for (const auto& [menu, caption] : {std::pair{"Grafik", "Export als PDF"}, std::pair{"Ansicht", "Logarithmische X-Achse"},
                                        std::pair{"Ansicht", "Invertierte Y-Achse"}, std::pair{"Tools", "Zoom rueckgaengig"},
                                        std::pair{"?", "Standardgrafik"}, std::pair{"?", "Info..."}})
        EXPECT_NE(MenuAction(*form, QLatin1String(menu), QLatin1String(caption)), nullptr) << caption;
    EXPECT_FALSE(form->Action(QStringLiteral("ActionYZeroStart"))->isVisible());
    EXPECT_EQ(form->ToolBars().size(), 3);

    QMenu& popup = *form->PopupMenu();
    EXPECT_EQ(popup.defaultAction(), form->ActionOptions());
    QStringList items;
    // Object names are compared, which unlike the captions do not depend on the language.
    for (QAction* a : popup.actions())
        if (!a->isSeparator()) items << a->objectName();
    EXPECT_EQ(items, (QStringList{"ActionOptions", "ActionFlipParameters", "ActionFreezeGraphics", "ActionRemoveStored",
                                  "ActionFixedRuler", "ActionApplyValues", "ActionZoomMode", "ActionNoZooms",
                                  "ActionValueTable", "ActionLegend", "ActionFullScreenView"}));
    EXPECT_EQ(form->Chart()->contextMenuPolicy(), Qt::CustomContextMenu);
    // popup() returns at once, so the test can take the picture and close the menu itself.
    popup.popup(form->Chart()->mapToGlobal(QPoint(300, 200)));
    Settle();
    SaveScreenshot(popup, QStringLiteral("study_context_menu"));
    // Closed before the next key press, which an open menu would take for itself.
    popup.close();
    // No context menu in zoom mode: the right button pans.
    QTest::keyClick(form.get(), Qt::Key_F8);
    EXPECT_EQ(form->Chart()->contextMenuPolicy(), Qt::NoContextMenu);
}

TEST_F(StudyView, TheBarsLayoutComesBackInTheNextStudy)
{
    // A QPointer, because the form deletes itself after closing; the pointer turns null when that
    // has happened.
    QPointer<TFormShowGraphics> form(Open());
    ASSERT_EQ(form->ToolBars().size(), 3);
    form->ToolBars()[2]->hide();
    form->close();
    // Closing just posts the deletion. It is sent here explicitly, as deferred deletions otherwise
    // wait for control to return to the event loop.
    QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    ASSERT_TRUE(form.isNull());
    std::unique_ptr<TFormShowGraphics> again(Open());
    // The second form was never told to hide this bar, so the state must have been kept when the
    // first one closed.
    EXPECT_TRUE(again->ToolBars()[2]->isHidden());
    EXPECT_FALSE(again->ToolBars()[0]->isHidden());
    // Shown again and closed, so that the hidden bar is not what later studies in the shared
    // program start with.
    again->ToolBars()[2]->show();
    again->close();
    QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    // The form has already been deleted by the posted event; without the release, the unique_ptr
    // would delete it again.
    again.release();
}

TEST_F(StudyView, ZoomModeZoomsOnceAndUndoGivesTheWholeRangeBack)
{
    std::unique_ptr<TFormShowGraphics> form(Open());
    TKelChart& chart = *form->Chart();
    // The whole range, taken before the zoom, as the measure for both the zoomed limits and the
    // way back.
    const double lo = chart.BottomAxis()->min(), hi = chart.BottomAxis()->max();
    QTest::keyClick(form.get(), Qt::Key_F8);
    ASSERT_TRUE(form->ZoomMode());
    EXPECT_TRUE(form->Action(QStringLiteral("ActionZoomMode"))->isChecked());
    EXPECT_EQ(Panel(*form, 0), QStringLiteral("Zoom eingeschaltet"));
    EXPECT_EQ(chart.viewport()->cursor().shape(), Qt::CrossCursor);
    const QRectF plot = chart.Chart()->plotArea();
    // The drag runs from a quarter to half of the plot's width and over nearly its full height.
    const QPoint from(int(plot.left() + plot.width() * 0.25), int(plot.top() + 10));
    const QPoint to(int(plot.left() + plot.width() * 0.5), int(plot.bottom() - 10));
    QTest::mousePress(chart.viewport(), Qt::LeftButton, {}, from);
    EXPECT_EQ(chart.viewport()->cursor().shape(), Qt::SizeAllCursor) << "held in zoom mode";
    QTest::mouseMove(chart.viewport(), to);
    QTest::mouseRelease(chart.viewport(), Qt::LeftButton, {}, to);
    Settle();
    ASSERT_TRUE(chart.Zoomed());
    // On an axis from 30000 to 120000 the zoom would run from 52500 to 75000. The tolerance of 1 %
    // of the range covers the rounding to whole pixels.
    EXPECT_NEAR(chart.BottomAxis()->min(), lo + (hi - lo) * 0.25, (hi - lo) * 0.01);
    EXPECT_NEAR(chart.BottomAxis()->max(), lo + (hi - lo) * 0.5, (hi - lo) * 0.01);
    // A zoom ends the zoom mode it was made in.
    EXPECT_FALSE(form->ZoomMode());
    // The cursor of the moving ruler is back, as zoom mode has ended.
    EXPECT_EQ(chart.viewport()->cursor().shape(), Qt::SplitHCursor);
    EXPECT_NE(Panel(*form, 0), QStringLiteral("Zoom eingeschaltet"));
    SaveScreenshot(*form, QStringLiteral("study_zoomed"));
    QTest::keyClick(form.get(), Qt::Key_F9);
    EXPECT_FALSE(chart.Zoomed());
    // Compared almost bit for bit: undo has to bring back the former limits, not a range that is
    // merely close.
    EXPECT_DOUBLE_EQ(chart.BottomAxis()->min(), lo);
    EXPECT_DOUBLE_EQ(chart.BottomAxis()->max(), hi);
}

TEST_F(StudyView, ShiftHeldZoomsAndItsReleaseLeavesZoomMode)
{
    std::unique_ptr<TFormShowGraphics> form(Open());
    TKelChart& chart = *form->Chart();
    // The Shift key is sent to the chart, not to the form as in the F8 test.
    chart.setFocus();
    // Pressed without a release, so the key counts as held until keyRelease below.
    QTest::keyPress(&chart, Qt::Key_Shift);
    ASSERT_TRUE(form->ZoomMode());
    // Tells zoom mode entered by Shift from the one switched on with F8; the two end differently.
    EXPECT_TRUE(form->ShiftZoom());
    const QRectF plot = chart.Chart()->plotArea();
    const QPoint from = plot.topLeft().toPoint() + QPoint(40, 20), to = plot.center().toPoint();
    // A simulated mouse event carries just the modifiers it is given, so Shift is passed again
    // although its key press was sent.
    QTest::mousePress(chart.viewport(), Qt::LeftButton, Qt::ShiftModifier, from);
    QTest::mouseMove(chart.viewport(), to);
    QTest::mouseRelease(chart.viewport(), Qt::LeftButton, Qt::ShiftModifier, to);
    EXPECT_TRUE(chart.Zoomed());
    // Unlike the F8 mode, which ends with its first zoom, this one lasts until the key is let go.
    EXPECT_TRUE(form->ZoomMode()) << "Shift still held";
    QTest::keyRelease(&chart, Qt::Key_Shift);
    EXPECT_FALSE(form->ZoomMode());
    EXPECT_FALSE(form->ShiftZoom());
    EXPECT_TRUE(chart.Zoomed()) << "the zoom stays";
}

TEST_F(StudyView, TheFixedRulerStaysWhereItWasClickedAndADoubleClickFreesIt)
{
    std::unique_ptr<TFormShowGraphics> form(Open());
    TKelChart& chart = *form->Chart();
    QTest::keyClick(form.get(), Qt::Key_F7);
    ASSERT_TRUE(form->FixedRuler());
    EXPECT_EQ(Panel(*form, 4), QStringLiteral("Lineal fixiert"));
    EXPECT_EQ(chart.viewport()->cursor().shape(), Qt::ArrowCursor);
    const QRectF plot = chart.Chart()->plotArea();
    const QPoint click(int(plot.center().x()), int(plot.center().y()));
    // With the ruler fixed, a click is what places it; the value is read right afterwards.
    QTest::mouseClick(chart.viewport(), Qt::LeftButton, {}, click);
    const double x = double(chart.RulerXValue());
    // Without this, two missing values could be compared below in place of two positions.
    ASSERT_TRUE(IsAvail(x));
    QTest::mouseMove(chart.viewport(), click + QPoint(120, 0));
    // Exact equality, since a fixed ruler must not be worked out anew from the mouse.
    EXPECT_EQ(double(chart.RulerXValue()), x) << "fixed";
    // The double click also releases the fixed mode, so the mode flag and the status text both
    // change.
    QTest::mouseDClick(chart.viewport(), Qt::LeftButton, {}, click);
    EXPECT_FALSE(form->FixedRuler());
    EXPECT_EQ(Panel(*form, 4), QStringLiteral("Lineal folgt Maus"));
}

TEST_F(StudyView, LogarithmicAxesFromTheMenuAndARefusedOneStaysLinear)
{
    std::unique_ptr<TFormShowGraphics> form(Open());
    MenuAction(*form, QStringLiteral("Ansicht"), QStringLiteral("Logarithmische X-Achse"))->trigger();
    MenuAction(*form, QStringLiteral("Ansicht"), QStringLiteral("Logarithmische Y-Achse"))->trigger();
    MenuAction(*form, QStringLiteral("Ansicht"), QStringLiteral("Invertierte Y-Achse"))->trigger();
    EXPECT_TRUE(form->XLog());
    EXPECT_TRUE(form->YLog());
    EXPECT_TRUE(form->YInv());
    // The cast is null for a linear axis, so this checks the axis that is shown and not just the
    // form's flag.
    EXPECT_NE(qobject_cast<QLogValueAxis*>(form->Chart()->ShownBottomAxis()), nullptr);
    Settle();
    SaveScreenshot(*form, QStringLiteral("study_log_axes"));
    // A new run keeps them.
    M().P1->SetValuesParallel(12, isUser, M().P1->GetCalcUnitNo(), false);
    ASSERT_TRUE(WaitForStudy(*form));
    // Read from the chart after the new run, which must not put it back to linear axes.
    EXPECT_TRUE(form->Chart()->BottomLogarithmic());
    EXPECT_TRUE(form->Chart()->LeftInverted());
    TStudySettings s = form->CurrentSettings();
    // X was never inverted, so its flag has to stay off beside the inverted Y.
    EXPECT_TRUE(s.XLog && s.YLog && s.Yinv && !s.Xinv);

    // A switch X starts at index 0: refused, with a message; flag and check mark stay linear.
    form->SetXlog(false);
    // The first switch position has index 0, which has no logarithm.
    form->SetXParameterName(QStringLiteral("ValveType"));
    ASSERT_TRUE(WaitForStudy(*form));
    // Counted beforehand, so that exactly one new message can be shown below.
    const std::size_t messages = Ui().MessageCalls().size();
    // The answer has to be ready before the action runs, because the message appears while it is
    // being triggered.
    Ui().ScriptResult(mrOk);
    form->Action(QStringLiteral("ActionXLog"))->trigger();
    EXPECT_FALSE(form->XLog());
    EXPECT_FALSE(form->Action(QStringLiteral("ActionXLog"))->isChecked());
    EXPECT_FALSE(form->Chart()->BottomLogarithmic());
    EXPECT_EQ(Ui().MessageCalls().size(), messages + 1);
    // The action turns the refusal into a message, whereas a direct call of the setter lets the
    // exception through. In both cases the flag stays off.
    EXPECT_THROW(form->SetXlog(true), EKelExtCtrls) << "the setter passes the failure on";
    EXPECT_FALSE(form->XLog());
}

TEST_F(StudyView, StoredViewFlagsComeBackThroughTheirSetters)
{
    std::unique_ptr<TFormShowGraphics> form(Open());
    // Starts from the form's present settings, so nothing but the six flags below differs when
    // they are applied.
    TStudySettings s = form->CurrentSettings();
    s.RulerFixed = true;
    s.ZoomMode = true;
    s.Xinv = true;
    s.XLog = true;
    s.ShowLegend = false;
    s.XVisible = false;
    form->ApplySettings(s);
    EXPECT_TRUE(form->FixedRuler());
    // The two modes are independent: a fixed ruler and zoom mode can be on together.
    EXPECT_TRUE(form->ZoomMode());
    // The check mark is looked at as well, because a flag set past its setter would leave the menu
    // showing the old state.
    EXPECT_TRUE(form->Action(QStringLiteral("ActionZoomMode"))->isChecked());
    EXPECT_TRUE(form->Chart()->BottomInverted());
    EXPECT_TRUE(form->Chart()->BottomLogarithmic());
    EXPECT_FALSE(form->Action(QStringLiteral("ActionLegend"))->isChecked());
    // Read back from the form, which closes the circle: what was applied is what would be stored
    // again.
    const TStudySettings back = form->CurrentSettings();
    EXPECT_TRUE(back.RulerFixed && back.ZoomMode && back.Xinv && back.XLog && !back.ShowLegend && !back.XVisible);
}

TEST_F(StudyView, PrintingGivesOneLandscapePageWithCaptionAndVersionAndLeavesThePrinterAsItWas)
{
    QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("study.pdf"));
    // One printer is shared by the studies, so settings left on it would reach the next print.
    QPrinter& printer = TFormShowGraphics::Printer();
    // Set to the opposite of what the print uses, so that both the change to landscape and the way
    // back can be seen.
    printer.setPageOrientation(QPageLayout::Portrait);
    int dialogs = 0;
    // Stands in for the user: it sends the output to a PDF file and returns true, as if the dialog
    // had been accepted.
    TFormShowGraphics::PrintDialog = [&](QPrinter& p, QWidget*) {
        ++dialogs;
        // The page is already turned when the dialog opens, so the user sees the orientation that
        // will be printed.
        EXPECT_EQ(p.pageLayout().orientation(), QPageLayout::Landscape);
        p.setOutputFormat(QPrinter::PdfFormat);
        p.setOutputFileName(file);
        return true;
    };
    // No successful run yet: nothing is printed.
    {
        auto* empty = new TFormShowGraphics(Window.get());
        ASSERT_TRUE(empty->InitParameters(Window->WindowCalcSource(), M().kv, true));
        // No X was chosen and no run awaited for this form. Printing ends before the dialog, so
        // neither the counter nor the file changes.
        empty->ActionPrintExecute(empty);
        EXPECT_EQ(dialogs, 0);
        EXPECT_FALSE(QFileInfo::exists(file));
        delete empty;
    }
    // Set before the study is opened and printed, to be found again on the sheet below.
    Window->GetMySCM()->SetIdentifier(QStringLiteral("FV 4711"));
    std::unique_ptr<TFormShowGraphics> form(Open());
    QTest::keyClick(form.get(), Qt::Key_D, Qt::ControlModifier);
    EXPECT_EQ(dialogs, 1);
    // The printer's own orientation is restored after the page is done.
    EXPECT_EQ(printer.pageLayout().orientation(), QPageLayout::Portrait) << "back as before";
    ASSERT_TRUE(QFileInfo::exists(file));
    // Needs the command-line tools pdfinfo and pdftotext on the machine that runs the tests.
    const QString info = Run(QStringLiteral("pdfinfo"), {file});
    EXPECT_TRUE(info.contains(QRegularExpression(QStringLiteral("Pages:\\s+1\\n")))) << info.toStdString();
    const QRegularExpressionMatch size =
        QRegularExpression(QStringLiteral("Page size:\\s+([0-9.]+) x ([0-9.]+)")).match(info);
    ASSERT_TRUE(size.hasMatch()) << info.toStdString();
    // Width and height are taken from the page size line; the wider side first means landscape.
    EXPECT_GT(size.captured(1).toDouble(), size.captured(2).toDouble()) << "landscape";
    // The dash makes the tool write the text to standard output, where Run picks it up.
    const QString text = Run(QStringLiteral("pdftotext"), {file, QStringLiteral("-")});
    EXPECT_TRUE(text.contains(form->windowTitle())) << text.toStdString();
    EXPECT_TRUE(text.contains(QStringLiteral("DEVAVU"))) << "the version line";
    // The order in the extracted text stands for the order on the page. Both texts were looked for
    // just above, so a missing one, with index -1, has already been reported.
    EXPECT_LT(text.indexOf(QStringLiteral("DEVAVU")), text.indexOf(form->windowTitle())) << "above the caption";
    // The sheet names the calculation and the day it was printed.
    EXPECT_TRUE(text.contains(QStringLiteral("FV 4711"))) << text.toStdString();
    EXPECT_TRUE(text.contains(QLocale().toString(QDate::currentDate(), QLocale::ShortFormat))) << text.toStdString();
    // Takes the shared printer off the file in the temporary folder, which is removed when the
    // test ends.
    printer.setOutputFileName(QString());

    // The window's PDF: the same page through its own PDF output.
    const QString pdf = dir.filePath(QStringLiteral("export.pdf"));
    QString written;
    // The last argument receives the path that was really written.
    form->SaveAsPDF(pdf, QString(), false, written);
    ASSERT_EQ(written, pdf);
    const QString exported = Run(QStringLiteral("pdftotext"), {pdf, QStringLiteral("-")});
    EXPECT_TRUE(exported.contains(form->windowTitle()));
    EXPECT_TRUE(Run(QStringLiteral("pdfinfo"), {pdf}).contains(QRegularExpression(QStringLiteral("Pages:\\s+1\\n"))));
}

TEST_F(StudyView, TheImageExportWritesTheChart)
{
    std::unique_ptr<TFormShowGraphics> form(Open());
    QTemporaryDir dir;
    // The save dialog is static as well, and the fixture does not restore it, so the test keeps
    // the old one itself.
    const auto old = TKelChart::SaveDialog;
    QString proposed;
    // Returns the path a user would have picked; the proposed name is kept to check that there was
    // one.
    TKelChart::SaveDialog = [&](QWidget*, const QString& name, const QString&) {
        proposed = name;
        return dir.filePath(QStringLiteral("study.bmp"));
    };
    MenuAction(*form, QStringLiteral("Grafik"), QStringLiteral("Export als Grafikdatei"))->trigger();
    // Put back right after the action, before any check, as the lambda refers to locals of this
    // test.
    TKelChart::SaveDialog = old;
    EXPECT_FALSE(proposed.isEmpty());
    const QImage image(dir.filePath(QStringLiteral("study.bmp")));
    // An image that could not be read has width 0, so this also proves that the file was written
    // and can be loaded.
    EXPECT_EQ(image.width(), 640) << "fixed width";
}

TEST_F(StudyView, ThePrintableInterfaceAnswersForTheStudy)
{
    std::unique_ptr<TFormShowGraphics> form(Open());
    // Called through the interface, the way a caller that knows nothing of the study's form would
    // use it.
    IMxPrintable& p = *form;
    EXPECT_TRUE(p.Get_CanPrint());
    EXPECT_FALSE(p.Get_WantPrintDefault());
    EXPECT_EQ(p.Get_PrintableKind(), pkGraphic);
    EXPECT_EQ(p.Get_PrintIdent(), M().kv->GetHint(ahShort) + QStringLiteral(" = f(") + M().Qm->GetHint(ahShort) + u')');
    EXPECT_EQ(p.Get_ColorInList(), 0xFFFFFF);
    EXPECT_EQ(p.Get_CalculationID(), Window->GetMySCM()->GUID());
    // Larger than the target rectangle by at least 50 pixels on each side, to leave room where
    // stray drawing would show.
    QImage page(1200, 850, QImage::Format_RGB32);
    page.fill(Qt::white);
    // The chart's size on screen, which printing into another rectangle must not leave changed.
    const QSize before = form->Chart()->size();
    {
        // The inner block ends the painter before the image's pixels are read.
        QPainter painter(&page);
        p.PrintRect(painter, QRect(100, 100, 1000, 700));
    }
    EXPECT_EQ(form->Chart()->size(), before) << "back in its place";
    int drawn = 0, outside = 0;
    // Looks at every fourth pixel in both directions: 300 x 213 samples, of which 250 x 175 lie in
    // the rectangle.
    for (int y = 0; y < page.height(); y += 4)
        for (int x = 0; x < page.width(); x += 4) {
            // True counts as 1 in the sum below, so both counters hold the number of samples that
            // are not white.
            const bool ink = page.pixel(x, y) != QColor(Qt::white).rgb();
            (QRect(100, 100, 1000, 700).contains(x, y) ? drawn : outside) += ink;
        }
    EXPECT_GT(drawn, 100) << "the chart is in the rectangle";
    // Not one sample outside the rectangle may be touched, while the inside needs more than 100.
    EXPECT_EQ(outside, 0);
}

// The help and the about box as the study asks for them.
class TRecordingHelp : public TStandInProgramHelp
{
public:
    // Notes the file and passes it on, so that HelpFile() still answers with the file last set.
    void SetHelpFile(const QString& file) override
    {
        Files << file;
        TStandInProgramHelp::SetHelpFile(file);
    }
    void HelpContext(int context) override { Contexts << context; }
    // Records the help file in force at the moment of the call. A file set for the call and reset
    // afterwards is caught this way.
    void HelpContent() override { Contents << HelpFile(); }
    QStringList Files, Contents;
    QList<int> Contexts;
};

// Records who asks for the about box. The other answers are neutral ones: no printing, no options
// or job (null), no export.
class TRecordingAbout : public IPrintAndExport
{
public:
    bool PrintingAvailable() override { return false; }
    bool PrinterBusy() override { return false; }
    std::unique_ptr<IPrintOptions> CreatePrintOptions(TFormDevavuMain&) override { return nullptr; }
    std::unique_ptr<ICalcPrintJob> CreatePrintJob(TFormDevavuMain&) override { return nullptr; }
    bool ExportWizard(TFormDevavuMain&) override { return false; }
    void ShowAbout(QWidget* owner) override { Owners << owner; }
    void ShowHomepage() override {}
    QString GetBuildNo() override { return QStringLiteral("7.0.0.0"); }
    // The widgets are just noted for comparison; they are not owned.
    QList<QWidget*> Owners;
};

TEST_F(StudyView, TheHelpMenuShowsItsTopicsTheModulesContentsAndTheAboutBox)
{
    std::unique_ptr<TFormShowGraphics> form(Open());
    IProgramHelp* installed = &ProgramHelp();
    const bool standIn = PrintAndExportIsStandIn();
    IPrintAndExport* printing = standIn ? nullptr : &PrintAndExport();
    TRecordingHelp help;
    TRecordingAbout about;
    // From here to the end of the test the program refers to two local objects, so both must be
    // taken out again before they go out of scope.
    SetProgramHelp(&help);
    SetPrintAndExport(&about);
    EXPECT_EQ(form->GetHelpContext(), 115000);
    MenuAction(*form, QStringLiteral("?"), QStringLiteral("Standardgrafik"))->trigger();
    MenuAction(*form, QStringLiteral("?"), QStringLiteral("DEVAVU-Bedienung"))->trigger();
    // Both calls in the order in which they were triggered; the first is the study's own help
    // context.
    EXPECT_EQ(help.Contexts, (QList<int>{115000, 101000}));
    // The module item is named by the calling window and shows its help file's contents.
    QMenu* menu = form->MainMenu()->findChild<QMenu*>(QStringLiteral("MenuHelp"));
    ASSERT_TRUE(menu);
    // The menu is never opened here, so the signal is sent by hand to have the module's item take
    // its caption.
    emit menu->aboutToShow();
    QAction* module = form->Action(QStringLiteral("ActionHelpModule"));
    EXPECT_EQ(module->text(), Window->GetModuleName());
    module->trigger();
    // The contents were shown while the module's file was set; the next line shows that this held
    // just for the call.
    EXPECT_EQ(help.Contents, QStringList{Window->GetHelpFileName()});
    EXPECT_EQ(help.HelpFile(), QStringLiteral("DEVAVU.CHM")) << "the default file again";
    MenuAction(*form, QStringLiteral("?"), QStringLiteral("Info..."))->trigger();
    // The study's own window is handed on as the owner, not the main window behind it.
    EXPECT_EQ(about.Owners, QList<QWidget*>{form.get()});
    // Restored while help and about still exist; the form, declared before them, is destroyed
    // after both.
    SetPrintAndExport(printing);
    SetProgramHelp(installed);
}

TEST_F(StudyView, TheHintOverACurveOfAFamilyNamesItsZ)
{
    auto* form = new TFormShowGraphics(Window.get());
    ASSERT_TRUE(form->InitParameters(Window->WindowCalcSource(), M().kv, true));
    form->SetAutomatic(false);
    form->SetUseZAxis(true);
    form->SetXParameterName(QStringLiteral("Qm"));
    form->SetZParameterName(QStringLiteral("p2"));
    form->SetZmin(5);
    form->SetZmax(8);
    form->SetMaxNoOfPoints(11);
    form->SetMaxNoOfCurves(4);
    // Switching this on again starts the run with all settings in place; no calculation is asked
    // for separately.
    form->SetAutomatic(true);
    ASSERT_TRUE(WaitForStudy(*form));
    TKelChart& chart = *form->Chart();
    ASSERT_EQ(chart.SeriesCount(), 4);
    QAbstractSeries* second = chart.Series()[1];
    // The hover handler is called directly, so the test does not have to hit a thin line with the
    // mouse.
    chart.DoOnSeriesMouseEnter(second);
    // Built as Z name, " = ", the curve's own name, which is its Z value, and the unit in
    // brackets.
    EXPECT_EQ(chart.toolTip(), M().p2->GetHint(ahShort) + QStringLiteral(" = ") + second->name() + QStringLiteral(" [") +
                                   M().p2->GetUnitName() + u']');
    // The highlighted curve: the first at the start, another by the legend.
    EXPECT_EQ(form->ActiveCurveIndex(), 0);
    form->SetActiveCurveIndex(2);
    // The form's choice has to reach the chart, which keeps its own number for the highlighted
    // curve.
    EXPECT_EQ(chart.ActiveCurveNo(), 2);
    EXPECT_EQ(qobject_cast<QLineSeries*>(chart.Series()[2])->pen().color(), chart.ClSelectedSeries);
    // The first curve, highlighted at the start, has to lose its colour when another one is
    // chosen.
    EXPECT_EQ(qobject_cast<QLineSeries*>(chart.Series()[0])->pen().color(), chart.ClAnySeries);
    delete form;
}

} // namespace

// The range bar under the axis list, in German and in English: each field's unit button stays inside its line,
// clear of the label after it, and the labels show whole.
TEST_F(StudyView, TheRangeFieldsLeaveTheirLabelsWholeInBothLanguages)
{
    std::unique_ptr<TFormShowGraphics> form(Open());
    // The language holds for the whole program. The guard sets it back to German even if an ASSERT
    // ends the test, and it runs before the form is destroyed.
    const auto german = qScopeGuard([] { DataModuleLanguages()->SetLanguageNo(0); });
    for (const int language : {0, 1}) {
        DataModuleLanguages()->SetLanguageNo(language);
        // The new captions have to be in place before the window is sized, as they change the
        // widths the layout works with.
        Settle();
        form->resize(900, 600);
        Settle();
        // Adds the language number to failure messages, which otherwise would look the same in
        // both rounds.
        SCOPED_TRACE(language);
        QWidget* range = form->XFrom()->parentWidget();
        ASSERT_TRUE(range->isVisible());
        // Widgets of different depth are brought into the coordinates of the range bar, so that
        // their rectangles can be compared.
        const auto box = [range](QWidget* w) { return QRect(w->mapTo(range, QPoint(0, 0)), w->size()); };
        // Direct children only, so that labels inside the number fields are not counted with the
        // two captions.
        QList<QLabel*> labels = range->findChildren<QLabel*>(Qt::FindDirectChildrenOnly);
        ASSERT_EQ(labels.size(), 2);
        // A label narrower than its size hint would cut off its text.
        for (QLabel* l : labels) EXPECT_GE(l->width(), l->sizeHint().width()) << l->text().toStdString();
        for (TCalcNumContainer* field : {form->XFrom(), form->XTo()}) {
            for (QWidget* child : field->findChildren<QWidget*>()) {
                // A hidden child covers nothing, and its geometry may be out of date.
                if (!child->isVisible()) continue;
                const QRect r = box(child);
                // Checked in width alone: left and right edges have to lie within the field,
                // height does not matter here.
                EXPECT_TRUE(r.left() >= box(field).left() && r.right() <= box(field).right())
                    << child->metaObject()->className() << " leaves its line";
                for (QLabel* l : labels)
                    EXPECT_FALSE(r.intersects(box(l)))
                        << child->metaObject()->className() << " over " << l->text().toStdString();
            }
        }
        SaveScreenshot(*form, language ? QStringLiteral("study_range_english") : QStringLiteral("study_range_german"));
    }
}
