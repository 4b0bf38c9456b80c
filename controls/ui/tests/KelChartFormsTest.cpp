/*
 * Checks how a chart and its status bars move into the full view window and back, how the curve
 * chooser lists, applies or drops a choice of curves, and how the full view's toolbars keep their
 * layout and captions. The full view and the chooser run their own event loops, so the tests act
 * inside them through hooks on the chart and zero-delay timers, then look at the result once the
 * call has returned. The toolbar tests build the window directly; they share stored settings and
 * one global dictionary, which they reset themselves.
 */
#include "controls/ui/KelChart.h"
#include "controls/ui/ControlsUi.h"
#include "controls/ui/KelBars.h"
#include "controls/ui/KelChartForms.h"
#include "foundation/settings/uRegisterOptions.h"
#include "foundation/ui/KelDictionary.h"
#include "testsupport/Screenshot.h"

#include <QApplication>
#include <QBoxLayout>
#include <QCategoryAxis>
#include <QChart>
#include <QLineSeries>
#include <QListWidget>
#include <QPushButton>
#include <QStatusBar>
#include <QTest>
#include <QTimer>
#include <QToolBar>
#include <gtest/gtest.h>

#include <stdexcept>

namespace {

QString S(const char* s)
{
    return QString::fromUtf8(s);
}

// A window with the chart above two status bars, the first with a size grip.
class FullView : public testing::Test
{
protected:
    // The layout starts as chart 0, grip bar 1, plain bar 2. With the grip bar above the plain
    // one, the order after a full view tells bars that were put back from bars that never moved.
    void SetUp() override
    {
        FForm.setWindowTitle(S("Kennlinie"));
        FForm.resize(500, 400);
        auto* layout = new QVBoxLayout(&FForm);
        FChart = new TKelChart(&FForm);
        FChart->AddLine(S("Kv"), {{0, 0}, {1, 10}});
        FGrip = new QStatusBar(&FForm);
        FGrip->setSizeGripEnabled(true);
        FPlain = new QStatusBar(&FForm);
        FPlain->setSizeGripEnabled(false);
        FPlain->showMessage(S("plain"));
        layout->addWidget(FChart, 1);
        layout->addWidget(FGrip);
        layout->addWidget(FPlain);
        FForm.show();
    }
    // After the return the plain bar is at 1 and the grip bar at 2, the reverse of SetUp: the bar
    // with the size grip ends up lowest. indexOf gives -1 for a widget the layout doesn't hold, so
    // these lines also catch a widget that has its parent back but no place in the layout.
    void ExpectBack()
    {
        EXPECT_EQ(FChart->parentWidget(), &FForm);
        EXPECT_EQ(FGrip->parentWidget(), &FForm);
        EXPECT_EQ(FPlain->parentWidget(), &FForm);
        EXPECT_EQ(FForm.layout()->indexOf(FChart), 0);
        EXPECT_EQ(FForm.layout()->indexOf(FPlain), 1);
        EXPECT_EQ(FForm.layout()->indexOf(FGrip), 2);
        EXPECT_TRUE(FForm.isVisible());
    }

    // Owns the three widgets below through Qt's parent link, so the raw pointers need no delete
    // once the widgets are back in this form.
    QWidget FForm;
    TKelChart* FChart;
    QStatusBar* FGrip;
    QStatusBar* FPlain;
};

TEST_F(FullView, ChartAndStatusBarsMoveAndComeBack)
{
    bool inside = false, after = false;
    // Runs when chart and bars already sit in the zoom window and the form is hidden. A failed
    // ASSERT returns from this lambda alone, not from the test.
    FChart->OnBeforeFullScreenZoom = [&](TKelChart* c) {
        auto* zoom = qobject_cast<TFormZoomChart*>(c->window());
        ASSERT_NE(zoom, nullptr);
        inside = c->parentWidget() == zoom->Panel1() && FGrip->window() == zoom && FPlain->window() == zoom &&
                 !FForm.isVisible();
        EXPECT_EQ(zoom->windowTitle(), S("Vollbildansicht - Kennlinie"));
        // The zero delay lets this hook return first; the timer then fires inside the full view's
        // event loop, where a second FullScreenZoom can end it.
        QTimer::singleShot(0, c, [c, zoom] {
            zoom->resize(900, 600);
            SaveScreenshot(*zoom, S("chart_full_view"));
            // The same entry ends the full view.
            c->FullScreenZoom();
        });
    };
    FChart->OnAfterFullScreenZoom = [&](TKelChart*) { after = true; };
    // Returns after the view has ended, so the locals the hooks hold by reference are still alive
    // whenever a hook runs.
    FChart->FullScreenZoom();
    EXPECT_TRUE(inside);
    EXPECT_TRUE(after);
    ExpectBack();
    // The layout gives the returned bars their new positions while events are processed; before
    // that, y() may still be an old value.
    QApplication::processEvents();
    EXPECT_GE(FGrip->y(), FPlain->y() + FPlain->height() - 1);
}

TEST_F(FullView, AnErrorStillBringsEverythingBack)
{
    // The hook throws after the widgets have moved, so the call has to undo the move and still
    // pass the exception on to its caller.
    FChart->OnBeforeFullScreenZoom = [](TKelChart*) { throw std::runtime_error("boom"); };
    EXPECT_THROW(FChart->FullScreenZoom(), std::runtime_error);
    ExpectBack();
}

TEST(FullViewPrint, GeometryOnTheLandscapePage)
{
    // The margins are 7 percent of each side: 280 of 4000 and 210 of 3000. The chart starts below
    // the caption, at 210 + 40 + 60 = 310, where 40 is the second argument. It ends at 4000 - 280
    // = 3720 and 3000 - 210 = 2790.
    const TFormZoomChart::TPrintGeometry g = TFormZoomChart::PrintGeometry(QSize(4000, 3000), 40);
    EXPECT_EQ(g.Caption, QPoint(280, 210));
    EXPECT_EQ(g.Chart.topLeft(), QPoint(280, 210 + 40 + 60));
    EXPECT_EQ(g.Chart.bottomRight(), QPoint(3720, 2790));
}

TEST(CurveChooser, HeightFollowsTheRowsUpToFifteen)
{
    struct Case
    {
        // Each row adds 18 to a fixed 92, and rows stop at 15: 2 curves give 128, 20 curves give
        // 92 + 270 = 362, not 92 + 360. The list still holds all 20 entries.
        int series, rows, height;
    } cases[] = {{2, 2, 92 + 36}, {20, 15, 92 + 15 * 18}, {1, 1, 92 + 18}};
    for (const Case& c : cases) {
        TKelChart chart;
        for (int i = 0; i < c.series; ++i)
            chart.AddLine(S("K%1").arg(i), {{0, 0}, {1, double(i)}});
        TFormSelectCurves dialog(&chart);
        EXPECT_EQ(dialog.CheckListBox()->count(), c.series);
        EXPECT_EQ(dialog.ClientHeight(), c.height) << c.series;
        EXPECT_EQ(dialog.height(), c.height) << c.series;
        // Ties the literal 18 in the table to kItemHeight, so changing the constant fails here as
        // well.
        EXPECT_EQ(c.rows * TFormSelectCurves::kItemHeight + 92, c.height);
    }
}

TEST(CurveChooser, ChecksEnableTheButtonsAndApply)
{
    TKelChart chart;
    // Just the first line of a chart title becomes the dialog's caption.
    chart.Chart()->setTitle(S("Kennlinien\nzweite Zeile"));
    chart.AddLine(S("A"), {{0, 0}, {1, 1}});
    QLineSeries* b = chart.AddLine(S("B"), {{0, 0}, {1, 2}});
    // A series without points isn't offered, so the list has two entries for three series.
    // Applying the choice must leave this one hidden, as it was.
    QLineSeries* empty = chart.AddLine(S("leer"), {});
    empty->setVisible(false);
    chart.SetAutoTitles(true);
    TFormSelectCurves dialog(&chart);
    EXPECT_EQ(dialog.windowTitle(), S("Kennlinien"));
    ASSERT_EQ(dialog.CheckListBox()->count(), 2);
    dialog.CheckListBox()->item(0)->setCheckState(Qt::Unchecked);
    EXPECT_TRUE(dialog.ButtonOk()->isEnabled());
    // Now no curve is checked, and both buttons go off: a chart with no curve left can't be asked
    // for. Unchecking alone doesn't touch the chart, so B is still visible below.
    dialog.CheckListBox()->item(1)->setCheckState(Qt::Unchecked);
    EXPECT_FALSE(dialog.ButtonOk()->isEnabled());
    EXPECT_FALSE(dialog.ButtonActualize()->isEnabled());
    EXPECT_TRUE(b->isVisible());
    dialog.CheckListBox()->item(0)->setCheckState(Qt::Checked);
    EXPECT_TRUE(dialog.ButtonActualize()->isEnabled());
    // Applies the list as it stands, A checked and B not. The automatic axis title is then rebuilt
    // from the one curve left, giving A.
    QTest::mouseClick(dialog.ButtonActualize(), Qt::LeftButton);
    EXPECT_FALSE(b->isVisible());
    EXPECT_FALSE(empty->isVisible());
    EXPECT_EQ(chart.LeftAxis()->titleText(), S("A"));
    dialog.show();
    SaveScreenshot(dialog, S("chart_curve_chooser"));
}

TEST(CurveChooser, SelectAllCurvesListsEmptySeries)
{
    TKelChart chart;
    chart.AddLine(S("A"), {{0, 0}, {1, 1}});
    chart.AddLine(S("leer"), {});
    // Set before the dialog is built, as its list is read straight after construction. With this
    // switch the series without points is listed too, so the count is 2 instead of 1.
    chart.SetSelectAllCurves(true);
    TFormSelectCurves dialog(&chart);
    EXPECT_EQ(dialog.CheckListBox()->count(), 2);
}

TEST(CurveChooser, CancelKeepsTheSeries)
{
    TKelChart chart;
    QLineSeries* a = chart.AddLine(S("A"), {{0, 0}, {1, 1}});
    chart.AddLine(S("B"), {{0, 0}, {1, 2}});
    // SelectSeries hands over the dialog it shows. The timer fires in that dialog's own event
    // loop, and with d as its context it is dropped if the dialog goes first.
    chart.OnSelectCurvesShown = [](QDialog* d) {
        QTimer::singleShot(0, d, [d] {
            auto* dialog = static_cast<TFormSelectCurves*>(d);
            dialog->CheckListBox()->item(0)->setCheckState(Qt::Unchecked);
            // Escape rejects a QDialog, so the unchecked first row must not reach the chart.
            QTest::keyClick(dialog, Qt::Key_Escape);
        });
    };
    chart.SelectSeries();
    EXPECT_TRUE(a->isVisible());
}

} // namespace

namespace {
// Finds a translation for every text and marks it with angle brackets. Translating a text twice
// would show as doubled brackets.
class TAngleDictionary : public IKelDictionary
{
public:
    QString Translate(const QString& text) const override { return QStringLiteral("<") + text + QStringLiteral(">"); }
    bool FindTranslation(const QString& text, QString& translation) const override
    {
        translation = Translate(text);
        return true;
    }
    int LanguageIndex() const override { return 1; }
};

// Searches all descendants by object name and gives null when there is none.
QAction* ActionNamed(QWidget& w, const char* name)
{
    return w.findChild<QAction*>(QString::fromLatin1(name));
}

// Whether the window's bars show the command's button.
bool OnABar(QWidget& w, const char* name)
{
    // An unknown action counts as not shown. A test that expects false should therefore check
    // first that the action exists.
    QAction* a = ActionNamed(w, name);
    for (QToolBar* bar : w.findChildren<QToolBar*>())
        if (a && TKeldxBarManager::ButtonShown(*bar, *a)) return true;
    return false;
}
} // namespace

TEST(FullViewToolbar, LayoutIsKeptUnderTheClassNameBetweenShowings)
{
    const QString section = TKeldxBarManager::SectionOf(QStringLiteral("TFormZoomChart"));
    // Removes stored toolbar layouts, so that one saved earlier can't decide what the first window
    // shows.
    RegDeleteKey(RegConcatPath(RegBaseKey(), QStringLiteral("Toolbars")));
    TKelChart chart;
    {
        TFormZoomChart zoom(&chart);
        // Building the window stores nothing; the section appears with ActionExit below.
        EXPECT_FALSE(SectionExists(section));
        QAction* exportAction = ActionNamed(zoom, "ActionExportAsImage");
        ASSERT_NE(exportAction, nullptr);
        EXPECT_TRUE(OnABar(zoom, "ActionExportAsImage"));
        // Hides the button on each bar that holds the action, because OnABar is true as soon as
        // one bar shows it.
        for (QToolBar* bar : zoom.findChildren<QToolBar*>())
            if (bar->actions().contains(exportAction)) TKeldxBarManager::ShowButton(*bar, *exportAction, false);
        EXPECT_FALSE(OnABar(zoom, "ActionExportAsImage"));
        zoom.ActionExit();
        EXPECT_TRUE(SectionExists(section));
    }
    // A second window for the same chart takes up the stored layout when it is built: the hidden
    // button stays hidden, the others are shown.
    TFormZoomChart again(&chart);
    EXPECT_FALSE(OnABar(again, "ActionExportAsImage"));
    EXPECT_TRUE(OnABar(again, "ActionPrint"));
    EXPECT_TRUE(OnABar(again, "ActionExit"));
    RegDeleteKey(RegConcatPath(RegBaseKey(), QStringLiteral("Toolbars")));
}

TEST(FullViewToolbar, CaptionsAreTranslatedFromTheStoredOriginals)
{
    TKelChart chart;
    TAngleDictionary dict;
    SetKelDictionary(&dict);
    TFormZoomChart zoom(&chart);
    // The captions must carry one pair of brackets. A translation that started from an already
    // translated caption would give <<Drucken>>.
    zoom.BarManager()->TranslateCaptions();
    // The global pointer refers to a local object, so it is cleared before dict goes out of scope.
    SetKelDictionary(nullptr);
    auto* bar = zoom.findChild<QToolBar*>(QStringLiteral("Toolbar"));
    ASSERT_NE(bar, nullptr);
    EXPECT_EQ(bar->windowTitle(), QStringLiteral("<Toolbar>"));
    EXPECT_EQ(ActionNamed(zoom, "ActionPrint")->text(), QStringLiteral("<Drucken>"));
    EXPECT_TRUE(zoom.BarManager()->OriginalCaptionsStored());
}

TEST(FullViewToolbar, ButtonsShowTheProgramsPictures)
{
    InitControlsUi();
    TKelChart chart;
    chart.AddLine(QStringLiteral("Kv"), {{0, 0}, {1, 10}});
    TFormZoomChart zoom(&chart);
    for (const char* name : {"ActionPrint", "ActionExportAsImage", "ActionExit"})
        EXPECT_FALSE(ActionNamed(zoom, name)->icon().isNull()) << name;
    // Adding the chart to the panel's layout makes it a child of the zoom window.
    zoom.Panel1()->layout()->addWidget(&chart);
    // Shown, it covers the screen.
    zoom.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&zoom));
    QApplication::processEvents();
    SaveScreenshot(zoom, QStringLiteral("chart_full_view_pictures"));
    zoom.hide();
    // The chart lives on the stack, and zoom is destroyed before it. Left as a child, it would be
    // deleted by zoom and then destroyed a second time.
    chart.setParent(nullptr);
}
