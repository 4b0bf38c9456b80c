// Pictures of every page after a liquid and a gas calculation, in the complete view and the overview, for a
// person to look at.

#include "app/controlvalve/tests/CVWindowFixture.h"
#include "testsupport/Screenshot.h"

#include <QTabWidget>

namespace {

void EveryPage(TTestCVWindow& window, const QString& prefix)
{
    QTabWidget* pages = window.DialogPageControl();
    // Refreshed once: a refresh puts back the page it found current, and each picture would show the page before.
    window.PageList().Refresh(pages, nullptr, false);
    for (int i = 0; i < pages->count(); ++i) {
        if (!window.PageList().GetPageVisible(pages->widget(i))) continue;
        pages->setCurrentIndex(i);
        Pump(30);
        ASSERT_EQ(pages->currentWidget(), pages->widget(i));
        SaveScreenshot(window, prefix + QStringLiteral("-") + pages->widget(i)->objectName().mid(10).toLower());
    }
}

TEST_F(CVWindow, ScreenshotsOfEveryPageAfterALiquidAndAGasCalculation)
{
    Open();
    Window->resize(1400, 1000);
    Window->SetShowHelp(false);
    Show();
    EnterLiquidExample(M());
    Pump(50);
    EveryPage(*Window, QStringLiteral("cvwindow-liquid"));
    Window->SetCompleteView(false);
    Pump(30);
    SaveScreenshot(*Window, QStringLiteral("cvwindow-liquid-overview"));
    EveryPage(*Window, QStringLiteral("cvwindow-liquid-overview"));
    Window->SetCompleteView(true);
    EnterGasExample(M());
    Pump(50);
    EveryPage(*Window, QStringLiteral("cvwindow-gas"));
    Window->SetCompleteView(false);
    EveryPage(*Window, QStringLiteral("cvwindow-gas-overview"));
    SUCCEED();
}

} // namespace
