// The characteristics window's companion windows, view commands, renaming and the four-chart hard copy, on
// the three-point document as the calculation window shows it.

#include "app/controlvalve/fVDMA89.h"
#include "charts/characteristics/PQCharacteristics.h"
#include "charts/characteristics/ui/fRulerPos.h"
#include "charts/characteristics/ui/tests/CVCharacteristicsFixture.h"
#include "controls/ui/KelBars.h"
#include "controls/ui/KelChart.h"
#include "controls/ui/KelChartForms.h"
#include "testsupport/ProgramWindows.h"
#include "testsupport/Screenshot.h"

#include <QImage>
#include <QListWidget>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QToolBar>
#include <QToolButton>
#include <QPainter>
#include <QPdfWriter>
#include <QProcess>
#include <QTemporaryDir>

#include <map>

namespace {

// Drives the pressure-curves window through its own commands and checks what follows in its
// companion windows, status bars, printout, full view and curve choosers. Each test starts with
// Curves(), which fills the document, opens the graphics from the calculation window and hands
// back the window found beneath it. Checks read the live widgets after Pump() has let pending
// events run. Modal dialogs go through InModal: its first callable opens the dialog, its second
// works inside it and ends it.
class CurvesCompanions : public CVCharacteristicsWindow
{
protected:
    // Gives null when no curves window was created, so a caller asserts on the result before using
    // it. The document and the noise norm are set before ShowGraphics, so that the window opens on
    // finished input.
    TFormPressureCurves* Curves()
    {
        Open();
        ThreePoints();
        // The spectrum needs the 1989 norm for liquids.
        M().NoiseNormLiquid->SetSwitchStatus(1);
        Window->ShowGraphics();
        // The search is by type through the calculation window's object tree, which the curves
        // window belongs to.
        auto* curves = Window->findChild<TFormPressureCurves*>();
        if (curves) Pump(30);
        return curves;
    }
};

TEST_F(CurvesCompanions, NoiseAndRulerWindowsFollowTheirCommandsAndTheWindowsHiding)
{
    TFormPressureCurves* curves = Curves();
    ASSERT_NE(curves, nullptr);
    // Holds because Curves() has set the liquid noise norm to 1; the noise command below builds on
    // it.
    ASSERT_TRUE(curves->CheckForVDMA89());
    curves->ActionShowNoise->trigger();
    curves->ActionShowRulerValues->trigger();
    Pump(30);
    ASSERT_TRUE(curves->NoiseWindow()->isVisible());
    ASSERT_TRUE(curves->RulerPos()->isVisible());
    // Both rulers have to be linked to the very object SCMClone() returns: the comparison is of
    // pointers, so an equal copy would fail.
    EXPECT_EQ(curves->RulerPos()->CalcSourceRuler().GetLinkedCalcModule(), curves->PQCharacteristics()->SCMClone());
    EXPECT_EQ(curves->NoiseWindow()->CalcSourceRuler().GetLinkedCalcModule(),
              curves->PQCharacteristics()->SCMClone());
    SaveScreenshot(*curves->NoiseWindow(), QStringLiteral("charts_companion_noise"));
    SaveScreenshot(*curves->RulerPos(), QStringLiteral("charts_companion_rulervalues"));

    // Hidden and shown again, the window brings its companions back.
    curves->hide();
    EXPECT_FALSE(curves->NoiseWindow()->isVisible());
    EXPECT_FALSE(curves->RulerPos()->isVisible());
    curves->show();
    Pump(20);
    EXPECT_TRUE(curves->NoiseWindow()->isVisible());
    EXPECT_TRUE(curves->RulerPos()->isVisible());
    // Hiding the main window leaves the flag set, and this is what brings the companion back.
    // Closing the companion itself, as below, clears it.
    EXPECT_TRUE(curves->ShowNoise());

    // The noise window's close icon clears the flag and the check mark, and unlinks it.
    curves->NoiseWindow()->close();
    EXPECT_FALSE(curves->ShowNoise());
    EXPECT_FALSE(curves->ActionShowNoise->isChecked());
    EXPECT_EQ(curves->NoiseWindow()->CalcSourceRuler().GetLinkedCalcModule(), nullptr);
    curves->RulerPos()->close();
    EXPECT_FALSE(curves->ShowRuler());
    EXPECT_FALSE(curves->ActionShowRulerValues->isChecked());
}

TEST_F(CurvesCompanions, RenamingStatusBarsAndTheHardCopy)
{
    TFormPressureCurves* curves = Curves();
    ASSERT_NE(curves, nullptr);
    // Kept to show that SCMOriginal() is an object apart from the window's document: the first
    // takes the new name, the second keeps its own.
    const QString before = Doc().GetIdentifier();
    curves->RenameCharacteristic(QStringLiteral("Neu"), QStringLiteral("Neu"));
    EXPECT_EQ(curves->PQCharacteristics()->SCMOriginal()->GetIdentifier(), QStringLiteral("Neu"));
    EXPECT_EQ(Doc().GetIdentifier(), before);

    // Status bars off and on: the inherited bar directly below the characteristic's.
    ASSERT_TRUE(curves->StatusBarChar()->isVisible());
    // One toggle governs both bars. They start visible, so the first trigger hides them and the
    // second shows them again.
    curves->ActionShowStatusBar->trigger();
    Pump();
    EXPECT_FALSE(curves->StatusBarChar()->isVisible());
    EXPECT_FALSE(curves->StatusBar1()->isVisible());
    curves->ActionShowStatusBar->trigger();
    Pump(20);
    EXPECT_TRUE(curves->StatusBar1()->isVisible());
    EXPECT_TRUE(curves->StatusBarChar()->isVisible());
    // If the upper bar sat at y 700 with a height of 20, the lower one would have to start at
    // exactly 720.
    EXPECT_EQ(curves->StatusBar1()->y(), curves->StatusBarChar()->y() + curves->StatusBarChar()->height());

    // The hard copy on one page: the titles and the axis labels as text, the flow chart's once, the
    // travel's three times.
    QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("charts.pdf"));
    {
        // The block ends the writer's life, so that the PDF is complete and closed before the
        // external tools open it. The orientation is set before DoPrint because it has to be in
        // place when the first page begins.
        QPdfWriter pdf(file);
        pdf.setPageOrientation(QPageLayout::Landscape);
        curves->DoPrint(pdf);
    }
    QProcess info;
    info.start(QStringLiteral("pdfinfo"), {file});
    // Also false when the tool could not be started, so a machine without pdfinfo fails here and
    // not with a puzzling page count.
    ASSERT_TRUE(info.waitForFinished(20000));
    EXPECT_TRUE(QString::fromUtf8(info.readAllStandardOutput()).contains(QRegularExpression(QStringLiteral("Pages:\\s+1\\n"))));
    QProcess text;
    // The "-" sends the extracted text to standard output instead of a file.
    text.start(QStringLiteral("pdftotext"), {file, QStringLiteral("-")});
    ASSERT_TRUE(text.waitForFinished(20000));
    const QString words = QString::fromUtf8(text.readAllStandardOutput());
    // Four charts give 1 + 3 = 4 labels. A chart left out or drawn twice shifts one of the counts,
    // and labels drawn as pixels would count 0.
    EXPECT_EQ(words.count(QStringLiteral("q/q100")), 1) << words.toStdString();
    EXPECT_EQ(words.count(QStringLiteral("h/h100")), 3) << words.toStdString();
    EXPECT_TRUE(words.contains(curves->TitleBar(Charts::pcStaticPressure)->text()));

    QImage page(1600, 1100, QImage::Format_RGB32);
    // A new QImage has undefined pixels, so the page is made white before anything is drawn.
    page.fill(Qt::white);
    {
        // The painter has to be finished before the image is saved, hence the block.
        QPainter painter(&page);
        curves->DoPrint(painter, page.rect());
    }
    EXPECT_TRUE(page.save(ScreenshotFolder() + QStringLiteral("/charts_hardcopy.png")));
}

// F12 on a chart the user clicked shows that chart alone in the full view, with the status bars below it;
// the view's exit button puts chart and bars back, the ruler's status directly below the computation's.
TEST_F(CurvesCompanions, TheSelectedChartAloneInTheFullViewAndBack)
{
    TFormPressureCurves* curves = Curves();
    ASSERT_NE(curves, nullptr);
    curves->resize(1200, 800);
    Pump(20);
    TKelChart* chart = curves->Chart(Charts::pcCharacteristics);
    // Remembered because the full view takes the chart out of this parent and has to return it to
    // the same one.
    QWidget* place = chart->parentWidget();
    // The click goes to the viewport, where a scrolling view receives its mouse events. It makes
    // this chart the selected one, which F12 then acts on.
    QTest::mouseClick(chart->viewport(), Qt::LeftButton, {}, chart->viewport()->rect().center());
    Pump(20);
    ASSERT_EQ(curves->SelectedChart(), chart);
    const bool seen = InModal<TFormZoomChart>(
        [&] { QTest::keyClick(chart->viewport(), Qt::Key_F12); },
        [&](TFormZoomChart& zoom) {
            Pump(30);
            // The chart itself moves into the zoom window; it is the same object and no copy,
            // while the curves window is hidden.
            EXPECT_EQ(chart->window(), &zoom);
            EXPECT_FALSE(curves->isVisible());
            EXPECT_TRUE(zoom.isAncestorOf(curves->StatusBar1()));
            EXPECT_TRUE(zoom.windowTitle().startsWith(QStringLiteral("Vollbildansicht - ")));
            for (TKelChart* other : curves->Charts())
                if (other != chart) {
                    EXPECT_FALSE(zoom.isAncestorOf(other));
                }
            zoom.resize(1200, 800);
            Pump(20);
            EXPECT_EQ(curves->StatusBar1()->y(), curves->StatusBarChar()->y() + curves->StatusBarChar()->height());
            SaveScreenshot(zoom, QStringLiteral("charts_fullview_characteristics"));
            // Found by the action's object name, then turned into its button, so that the view is
            // left by a real click as a user would do it.
            QToolButton* exit = nullptr;
            for (QToolBar* bar : zoom.findChildren<QToolBar*>())
                for (QAction* a : bar->actions())
                    if (a->objectName() == QLatin1String("ActionExit"))
                        exit = qobject_cast<QToolButton*>(bar->widgetForAction(a));
            ASSERT_NE(exit, nullptr);
            QTest::mouseClick(exit, Qt::LeftButton);
        });
    // A failed ASSERT inside the lambda leaves only the lambda. This one stops the test itself
    // when no full view appeared.
    ASSERT_TRUE(seen);
    Pump(30);
    EXPECT_TRUE(curves->isVisible());
    EXPECT_EQ(chart->parentWidget(), place);
    EXPECT_EQ(chart->window(), curves);
    EXPECT_EQ(curves->StatusBar1()->window(), curves);
    ASSERT_TRUE(curves->StatusBarChar()->isVisible());
    EXPECT_EQ(curves->StatusBar1()->y(), curves->StatusBarChar()->y() + curves->StatusBarChar()->height());
    SaveScreenshot(*curves, QStringLiteral("charts_after_fullview"));
}

// Each button of the view menu's "Kurven..." names its chart and opens that chart's curve chooser; a curve
// ticked off there is gone from that chart only.
TEST_F(CurvesCompanions, EachCurveButtonChoosesTheCurvesOfItsChart)
{
    TFormPressureCurves* curves = Curves();
    ASSERT_NE(curves, nullptr);
    QMenu* menu = curves->findChild<QMenu*>(QStringLiteral("MenuKurven"));
    ASSERT_NE(menu, nullptr);
    // Listed in menu order, which index k relies on: the third menu entry, for instance, has to be
    // dxBarButtonQ3 and act on pcModifiers.
    const std::pair<const char*, Charts::tPQChart> buttons[] = {{"dxBarButtonQ1", Charts::pcDynamicPressure},
                                                               {"dxBarButtonQ2", Charts::pcCharacteristics},
                                                               {"dxBarButtonQ3", Charts::pcModifiers},
                                                               {"dxBarButtonQ4", Charts::pcStaticPressure}};
    ASSERT_EQ(menu->actions().size(), 4);
    for (int k = 0; k < 4; ++k) {
        const auto [name, which] = buttons[k];
        SCOPED_TRACE(name);
        QAction* button = menu->actions()[k];
        EXPECT_EQ(button->objectName(), QLatin1String(name));
        // The ampersand marks the first letter as the menu's access key: a title "Abc" gives
        // "&Abc".
        EXPECT_EQ(button->text(), u'&' + curves->TitleBar(which)->text());
        TKelChart* chart = curves->Chart(which);
        QString off;
        // The visibility of every series in all charts before the dialog, keyed by pointer. It is
        // taken anew in each pass because earlier passes have already switched curves off.
        std::map<QAbstractSeries*, bool> shown;
        for (TKelChart* c : curves->Charts())
            for (QAbstractSeries* s : c->Series()) shown[s] = s->isVisible();
        const bool seen = InModal<TFormSelectCurves>([&] { button->trigger(); }, [&](TFormSelectCurves& dialog) {
            QListWidget* list = dialog.CheckListBox();
            // The chooser leaves out series without points, so the expected names are filtered the
            // same way and kept in the chart's order.
            QStringList names;
            for (QAbstractSeries* s : chart->Series())
                if (!TKelChart::SeriesPoints(s).isEmpty()) names << s->name();
            QStringList listed;
            for (int i = 0; i < list->count(); ++i) listed << list->item(i)->text();
            EXPECT_EQ(listed, names);
            if (k == 0) SaveScreenshot(dialog, QStringLiteral("charts_curve_chooser"));
            // The first ticked curve ticked off by a click into its check box.
            for (int i = 0; i < list->count() && off.isEmpty(); ++i)
                if (list->item(i)->checkState() == Qt::Checked) {
                    off = list->item(i)->text();
                    const QRect r = list->visualItemRect(list->item(i));
                    // Ten pixels from the row's left edge lies inside the check box; a click on
                    // the text would not be a click into the box.
                    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, QPoint(r.left() + 10, r.center().y()));
                    EXPECT_EQ(list->item(i)->checkState(), Qt::Unchecked);
                }
            QTest::mouseClick(dialog.ButtonOk(), Qt::LeftButton);
        });
        ASSERT_TRUE(seen);
        // With no ticked curve to switch off, the comparison below would prove nothing.
        ASSERT_FALSE(off.isEmpty());
        for (TKelChart* c : curves->Charts())
            for (QAbstractSeries* s : c->Series())
                EXPECT_EQ(s->isVisible(), c == chart && s->name() == off ? false : shown[s])
                    << c->objectName().toStdString() << " " << s->name().toStdString();
    }
    // The view menu holds the chooser in place of the single command.
    bool inView = false;
    for (QAction* top : curves->MainMenu()->actions())
        if (top->menu() && top->menu()->actions().contains(menu->menuAction())) inView = true;
    EXPECT_TRUE(inView);
}

} // namespace
