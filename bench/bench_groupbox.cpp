// bench-links: calcui_ui
// A calculation page of 200 numeric containers in 20 nested auto-align group boxes: one full alignment of the
// page, and one switch of its detail level (every other item is of high detail only).
#include "calc/items/ParameterKinds.h"
#include "calc/modules/CalcModule.h"
#include "calc/sources/CalcSource.h"
#include "calcui/ui/AutoAlignGroupBox.h"
#include "calcui/ui/CalcNumContainer.h"
#include "calcui/ui/CalcUi.h"
#include "controls/ui/ControlsUi.h"

#include <QApplication>
#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

namespace {

// The two counts fix the names as well: the module declares P0 to P199 and the containers ask for
// the same 200 names, so both sides must go on using these constants.
constexpr int cBoxes = 20;
constexpr int cPerBox = 10;

// Supplies the parameters the page shows. The detail levels can only be set in the second loop,
// which runs over the finished list after BuildParameterList().
class TPageModule : public TCalcModule
{
public:
    TPageModule()
    {
        SetName(QStringLiteral("Page"));
        for (int i = 0; i < cBoxes * cPerBox; ++i) {
            auto* p = NewItem<TInputParameter>(qPressureBar);
            DeclareItem(QStringLiteral("P%1").arg(i), p);
            Items.push_back(p);
        }
        BuildParameterList();
        SetDetailLevel(dlHigh);
        for (int i = 0; i < static_cast<int>(Items.size()); ++i) {
            // Even items are low, odd ones high: P0 low, P1 high. With ten to a box, each box gets
            // five of either kind, so a switch of level changes the content of all boxes.
            Items[i]->SetDetailLevel(i % 2 ? dlHigh : dlLow);
            Items[i]->SetCaption(QStringLiteral("Parameter %1").arg(i));
        }
    }
    std::vector<TInputParameter*> Items;
};

// The member order matters: members are destroyed in reverse, so Window goes first, with the
// widgets parented to it, while Source and Module still exist for the containers.
struct TPage
{
    TPageModule Module;
    TCalcSource Source;
    std::unique_ptr<QWidget> Window = std::make_unique<QWidget>();
    TAutoAlignGroupBox* Box = nullptr;

    TPage()
    {
        Source.SetCalcModule(&Module);
        Source.SetActive(true);
        Box = new TAutoAlignGroupBox(Window.get());
        Box->setObjectName(QStringLiteral("AutoAlignGroupBoxPage"));
        Box->AlignProps().SetFixedWidth(fwDesigned);
        Box->resize(600, 100);
        Box->SetCaption(QStringLiteral("Seite"));
        int top = 25;
        for (int b = 0; b < cBoxes; ++b) {
            auto* nested = new TAutoAlignGroupBox(Box);
            nested->setObjectName(QStringLiteral("AutoAlignGroupBox%1").arg(b));
            nested->SetShowFrame(TShowFrame{sfTop});
            // A box is 25 + 10 * 25 = 275 high. The first sits at 25, the next at 25 + 275 + 5 =
            // 305.
            nested->setGeometry(0, top, 600, 25 + cPerBox * 25);
            for (int i = 0; i < cPerBox; ++i) {
                auto* c = new TCalcNumContainer(nested);
                c->move(5, 25 + i * 25);
                // Box 3, container 4 asks for P34.
                c->SetCalcItemName(QStringLiteral("P%1").arg(b * cPerBox + i));
                c->SetCalcSource(&Source);
            }
            top += nested->height() + 5;
        }
        // Called only when the nested boxes and their containers are in place and bound.
        Box->Loaded();
        Window->resize(620, 800);
        Window->show();
        QApplication::processEvents();
    }
};

void BM_AlignPage(benchmark::State& state)
{
    // The page is built outside the loop, so only the alignment is timed.
    TPage page;
    for (auto _ : state) {
        page.Box->AlignAll(true, true, true, false, false);
        benchmark::DoNotOptimize(page.Box->height());
    }
}
BENCHMARK(BM_AlignPage)->Unit(benchmark::kMillisecond);

void BM_SwitchDetailLevel(benchmark::State& state)
{
    TPage page;
    bool high = false;
    int heights[2] = {0, 0};
    for (auto _ : state) {
        high = !high;
        if (high)
            page.Box->MoreDetails();
        else
            page.Box->LessDetails();
        // The bool is the index: false fills heights[0], true heights[1]. The first pass goes to
        // high, so a run of one pass leaves the low height at 0.
        heights[high] = page.Box->height();
    }
    // Half the containers show only at high detail: the page is about twice as high then.
    state.counters["low_height"] = heights[0];
    state.counters["high_height"] = heights[1];
}
BENCHMARK(BM_SwitchDetailLevel)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv)
{
    // Must be set before QApplication is constructed, which picks the platform plugin.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    InitControlsUi();
    InitCalcUi();
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
