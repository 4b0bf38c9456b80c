/*
 * Draws the curves of one valve on four charts and shows them singly or side by side. Each
 * function goes through one shared regression document into the line series its id selects, and
 * the chart of that series is marked as shown. Finish hides the tabs of charts left empty and
 * decides whether the overview is offered, so it has to follow the last curve. Each chart is a
 * single widget: a change of tab moves it between its own tab and the overview, and its Fill flag
 * tells whether it covers its parent or takes a quarter of the overview.
 */
#include "dbdialogs/valvedata/ui/fShowAllControlValveFunctions.h"

#include "calc/items/CalcParameter.h"
#include "controls/GreekText.h"
#include "controls/ui/KelChart.h"
#include "databases/curves/FunctionDescription.h"
#include "databases/valves/ValveDescription.h"
#include "dbdialogs/regression/SCMRegression.h"
#include "dbdialogs/valvedata/ui/ValveCurveLoad.h"
#include "foundation/ui/KelDictionary.h"
#include "physics/ControlValve.h"

#include <QCategoryAxis>
#include <QEvent>
#include <QHBoxLayout>
#include <QLineSeries>
#include <QPushButton>
#include <QScopeGuard>
#include <QTabWidget>
#include <QVBoxLayout>

namespace {

// The charts hold the tab indexes 0 to 3, so the overview has index 4, and loops over all tabs run
// up to and including it.
constexpr int cOverviewTab = TFormShowAllControlValveFunctions::ciCount;

// Keys for Translate in the order of TChartIndex. One entry names both the tab and the chart's
// title on the overview.
const char* const cTitles[] = {"Kennlinie", "Ventilfaktoren", "Schallkorrektur",
                               "F1, F2, G1, G2 [VDMA 1989]"};

// Windows colour numbers are $00BBGGRR.
QColor WindowsColour(unsigned Value)
{
    // The lowest byte is red: 4227327 is 0x4080FF, which gives red 255, green 128 and blue 64.
    return QColor(Value & 0xFF, (Value >> 8) & 0xFF, (Value >> 16) & 0xFF);
}

// Only stores the settings as properties. The constructor calls SetAxisValues once the properties
// of both axes are complete.
void FixAxis(QCategoryAxis* Axis, bool Fixed, const char* Format)
{
    Axis->setProperty("Fixed", Fixed);
    Axis->setProperty("Minimum", 0.0);
    Axis->setProperty("Maximum", 1.0);
    Axis->setProperty("Increment", 0.1);
    Axis->setProperty("ValueFormat", QString::fromLatin1(Format));
}

// Fixed axes keep their labels readable on a small chart: a step of 0.1 needs about 45 pixels a label.
void FitFixedAxes(TKelChart& Chart)
{
    const auto fit = [&Chart](QCategoryAxis* axis, int length) {
        if (!axis->property("Fixed").toBool()) return;
        // A range of 0 to 1 has ten steps of 0.1, hence 450 pixels, or five of 0.2, hence 225. A
        // length of 300 gets 0.2, that is 60 pixels a label.
        const double step = length >= 450 ? 0.1 : length >= 225 ? 0.2 : 0.5;
        // The exact comparison works because the stored steps are these same literals. It spares
        // rebuilding the axis on each resize that stays within one band.
        if (axis->property("Increment").toDouble() == step) return;
        axis->setProperty("Increment", step);
        Chart.SetAxisValues(axis, false);
    };
    // The legend takes its width from the bottom axis, so that part is not available for labels.
    fit(Chart.BottomAxis(), Chart.width() - TKelChart::kLegendWidth);
    fit(Chart.LeftAxis(), Chart.height());
}

// Caption markup shown as its letters.
QString MarkupText(const QString& Text)
{
    QString out;
    // The runs are joined without their formatting, so "1/<sigma>mr" comes out with the Greek
    // letter followed by plain "mr".
    for (const TGreekRun& run : GreekRuns(Text)) out += run.Text;
    return out;
}

} // namespace

// Builds the tabs first, then the charts standing on them, then the series, and applies the axes
// last. Each stage uses the pointers that the stage before has stored.
TFormShowAllControlValveFunctions::TFormShowAllControlValveFunctions(QWidget* owner)
    : TFormDevavu(owner), FRegression(NewCurveDocument())
{
    setObjectName(QStringLiteral("FormShowAllControlValveFunctions"));
    setWindowFlags(Qt::Window | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    SetRegKey(rkClassName);
    setWindowTitle(Translate("Ventilkurven"));
    PlaceCurveWindow(*this, 780, 560);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    FPageControl = new QTabWidget(this);
    FPageControl->setObjectName(QStringLiteral("PageControl1"));
    layout->addWidget(FPageControl, 1);
    for (int i = 0; i <= cOverviewTab; ++i) {
        auto* tab = new QWidget;
        tab->setObjectName(QStringLiteral("TabSheet%1").arg(i + 1));
        // The tabs report their resizes to eventFilter, which keeps the charts fitted; no layout
        // manages the charts inside a tab.
        tab->installEventFilter(this);
        FPageControl->addTab(tab, Translate(i < cOverviewTab ? cTitles[i] : "Uebersicht"));
        if (i < cOverviewTab)
            FCharts[i].Tab = tab;
        else
            FOverview = tab;
    }
    auto* panel = new QWidget(this);
    panel->setObjectName(QStringLiteral("PanelBottom"));
    auto* buttons = new QHBoxLayout(panel);
    buttons->addStretch(1);
    FOk = new QPushButton(Translate("OK"), panel);
    FOk->setObjectName(QStringLiteral("ButtonOk"));
    FOk->setDefault(true);
    buttons->addWidget(FOk);
    layout->addWidget(panel);
    connect(FOk, &QPushButton::clicked, this, &QDialog::accept);

    BuildChart(ciCharacteristic, "KelChartCharacteristic", QStringLiteral("h/h100"));
    BuildChart(ciValveFactors, "KelChartValveFactors", QStringLiteral("Kv/Kv100"));
    BuildChart(ciSound, "KelChartSound", Translate("Druckverhaeltnis") + QStringLiteral(" x"));
    BuildChart(ciF1F2G1G2, "KelChartF1F2G1G2", QStringLiteral("Kv/Kv100"));

    TKelChart* c = Chart(ciCharacteristic);
    c->LeftAxis()->setTitleText(QStringLiteral("Kv/Kv100"));
    FixAxis(c->LeftAxis(), true, "#,##0.0########");
    FixAxis(Chart(ciValveFactors)->LeftAxis(), true, "#,##0.0########");
    Chart(ciSound)->LeftAxis()->setTitleText(QStringLiteral("dLa,LN [dB(A)]"));
    // These two charts hold values that need not lie within 0 to 1. With Fixed false,
    // SetAxisValues gets true as its second argument, here and in Init.
    for (TChartIndex i : {ciSound, ciF1F2G1G2}) Chart(i)->LeftAxis()->setProperty("Fixed", false);

    // Slot 0 of FSeries stays null because the ids start at 1. The order of adding matters within
    // a chart: the combined axis title names the curves in this order, such as "G2, F1".
    FSeries[vmFd] = AddSeries(ciValveFactors, QStringLiteral("Fd"), Qt::red, 1, false);
    FSeries[vmXt] = AddSeries(ciValveFactors, QStringLiteral("xT"), WindowsColour(4227327), 1, false);
    FSeries[vmZy] = AddSeries(ciValveFactors, QStringLiteral("xFz"), QColor(0, 255, 0), 1, false);
    // An invalid colour makes AddSeries leave the pen alone, so this line keeps the chart's own
    // choice.
    FSeries[vmSigma_mr] = AddSeries(ciValveFactors, QStringLiteral("xmr"), QColor(), 1, false);
    FSeries[vmKc] = AddSeries(ciValveFactors, QStringLiteral("Kc"), QColor(255, 0, 255), 1, false);
    FSeries[vmFl2] = AddSeries(ciValveFactors, QStringLiteral("FL\u00B2"), Qt::black, 1, false);
    FSeries[vmCharacteristic] = AddSeries(ciCharacteristic, QStringLiteral("Kv"), Qt::red, 2, false);
    FSeries[vmLowNoiseGas] = AddSeries(ciSound, QStringLiteral("dLa,gas"), Qt::red, 1, true);
    FSeries[vmLowNoiseLiq] = AddSeries(ciSound, QStringLiteral("dLa,liq"), Qt::blue, 1, false);
    FSeries[vmG2] = AddSeries(ciF1F2G1G2, QStringLiteral("G2"), Qt::red, 1, true);
    FSeries[vmG1] = AddSeries(ciF1F2G1G2, QStringLiteral("G1"), Qt::red, 1, false);
    FSeries[vmF2] = AddSeries(ciF1F2G1G2, QStringLiteral("F2"), Qt::blue, 1, true);
    FSeries[vmF1] = AddSeries(ciF1F2G1G2, QStringLiteral("F1"), Qt::blue, 1, false);
    FSeriesXmr = FSeries[vmSigma_mr];
    Chart(ciValveFactors)->OnBeforeShowSeriesHint = [this](TKelChart*, QString& hint, QAbstractSeries* s) {
        // Comparing the pointer leaves the hints of the other series as they came in.
        if (s == FSeriesXmr) hint = MarkupText(QStringLiteral("xmr = 1/<sigma>mr"));
    };
    for (TChartPlace& place : FCharts) {
        for (QCategoryAxis* axis : {place.Chart->BottomAxis(), place.Chart->LeftAxis()})
            place.Chart->SetAxisValues(axis, !axis->property("Fixed").toBool());
        place.Chart->Loaded();
    }
    // Connected last because adding the first tab already makes it current, and TabChanged needs
    // all four charts.
    connect(FPageControl, &QTabWidget::currentChanged, this, [this](int index) { TabChanged(index); });
}

TFormShowAllControlValveFunctions::~TFormShowAllControlValveFunctions()
{
    // The tabs go with the base, after the places they would be laid out by.
    for (int i = 0; i < FPageControl->count(); ++i) FPageControl->widget(i)->removeEventFilter(this);
    // Tabs that go while the base is destroyed can still change the current index, and TabChanged
    // would then use chart places that no longer exist.
    disconnect(FPageControl, nullptr, this, nullptr);
}

// Needs the Tab of the place to be set already. The chart starts hidden and is shown only when a
// curve is drawn into it.
void TFormShowAllControlValveFunctions::BuildChart(TChartIndex Index, const char* Name,
                                                   const QString& BottomTitle)
{
    TChartPlace& place = FCharts[Index];
    // The untranslated key is kept, so that SetFill can translate it anew after a change of
    // language.
    place.Title = cTitles[Index];
    place.Chart = new TKelChart(place.Tab);
    place.Chart->setObjectName(QString::fromLatin1(Name));
    place.Chart->BottomAxis()->setTitleText(BottomTitle);
    FixAxis(place.Chart->BottomAxis(), true, "#,##0.0##");
    place.Chart->hide();
    SetFill(place, true);
}

// A new series is neither visible nor in the legend; whoever fills it has to switch on both.
QLineSeries* TFormShowAllControlValveFunctions::AddSeries(TChartIndex Index, const QString& Title,
                                                          const QColor& Colour, int Width, bool Dotted)
{
    TKelChart* chart = Chart(Index);
    auto* s = new QLineSeries(chart);
    s->setName(Title);
    chart->AddSeries(s);
    if (Colour.isValid()) TKelChart::SetLinePen(s, Colour, Width, Dotted);
    s->setVisible(false);
    s->setProperty("InLegend", false);
    return s;
}

QLineSeries* TFormShowAllControlValveFunctions::SeriesOfFunction(int FunctionId) const
{
    // Relies on vmXt and vmSigma_mr being the lowest and highest ids. The check keeps the index
    // within the array: 0 and 14 give null.
    return FunctionId >= vmXt && FunctionId <= vmSigma_mr ? FSeries[static_cast<std::size_t>(FunctionId)]
                                                          : nullptr;
}

QLineSeries* TFormShowAllControlValveFunctions::SeriesByTitle(TChartIndex Index, const QString& Title) const
{
    // Series names are not translated, so a search by title works in any language. The first match
    // counts.
    for (QAbstractSeries* s : Chart(Index)->Series())
        if (s->name() == Title) return qobject_cast<QLineSeries*>(s);
    return nullptr;
}

TFormShowAllControlValveFunctions::TChartIndex
TFormShowAllControlValveFunctions::ChartOfFunction(int FunctionId) const
{
    switch (FunctionId) {
    case vmCharacteristic:
        return ciCharacteristic;
    case vmLowNoiseGas:
    case vmLowNoiseLiq:
        return ciSound;
    case vmF1:
    case vmF2:
    case vmG1:
    case vmG2:
        return ciF1F2G1G2;
    // Unknown ids land here too, so Init rules them out through SeriesOfFunction before it asks
    // for the chart.
    default:
        return ciValveFactors;
    }
}

bool TFormShowAllControlValveFunctions::ChartShown(TChartIndex Index) const
{
    return FCharts[Index].Shown;
}

void TFormShowAllControlValveFunctions::Init(const tCustomFunctionDescription& FunctionDescription)
{
    FPageControl->setCurrentIndex(0);
    const int id = FunctionDescription.PropertyId();
    QLineSeries* series = SeriesOfFunction(id);
    // Returns before the active chart or any chart place is touched, so a rejected function leaves
    // what was drawn before as it was.
    if (!FunctionDescription.Valid() || !series) return;
    fActiveChart = id;
    TChartPlace& place = FCharts[ChartOfFunction(id)];
    place.Shown = true;
    place.Chart->show();
    // All functions use the same document in turn. The series keep their own points, so a later
    // load does not disturb curves already drawn.
    LoadValveCurve(*FRegression, FunctionDescription, *series);
    series->setVisible(true);
    series->setProperty("InLegend", true);
    // Done after the series is filled and visible, so that a left axis that is not fixed can
    // follow the new curve. The bottom axes are all fixed.
    place.Chart->SetAxisValues(place.Chart->LeftAxis(), !place.Chart->LeftAxis()->property("Fixed").toBool());
}

void TFormShowAllControlValveFunctions::DrawStandardCharacteristic(int CharacteristicType)
{
    // Also guards the cast to the enumeration below.
    if (CharacteristicType < ctEqualPercentage || CharacteristicType > ctOnOff) return;
    fActiveChart = vmCharacteristic;
    TChartPlace& place = FCharts[ciCharacteristic];
    place.Shown = true;
    place.Chart->show();
    QLineSeries* series = FSeries[vmCharacteristic];
    QList<QPointF> points;
    for (int i = 0; i <= 100; ++i) {
        // The law is followed backwards: the flow ratio runs from 0 to 1 in steps of 0.01 and the
        // stroke belonging to it is computed, in percent. Linear at 0.5 gives about 49, drawn as
        // the point (0.49, 0.5).
        const Extended r = i / Extended(100);
        Extended stroke = NA;
        tControlValve::CalculateStroke(stroke, NA, r, static_cast<teCharacteristicType>(CharacteristicType));
        // A ratio without a stroke is left out: equal percentage has none at 0, which leaves 100
        // points instead of 101.
        if (IsAvail(stroke) && stroke < 110)
            points.append(QPointF(static_cast<double>(stroke / 100), static_cast<double>(r)));
    }
    // Replaces the points, so a second call, or a curve loaded earlier for this id, does not add
    // up.
    series->replace(points);
    series->setVisible(true);
    series->setProperty("InLegend", true);
}

// Can run repeatedly, since TabChanged calls it each time the overview is chosen; the count
// therefore starts again from zero.
void TFormShowAllControlValveFunctions::Finish()
{
    fVisibleCharts = 0;
    for (int i = 0; i < ciCount; ++i) {
        FPageControl->setTabVisible(i, FCharts[i].Shown);
        if (FCharts[i].Shown) ++fVisibleCharts;
    }
    // Several quantities share the left axis of these two charts, so the title is put together
    // from the curves drawn.
    for (TChartIndex i : {ciValveFactors, ciF1F2G1G2})
        if (ChartShown(i)) Chart(i)->BuildAxisTitles();
    if (fVisibleCharts == 1) FillAll();
    // A single chart needs no overview. With no chart at all the empty overview stays, so that one
    // tab is left to show.
    FPageControl->setTabVisible(cOverviewTab, fVisibleCharts != 1);
    LayoutOverview();
    // A hidden tab cannot stay the current one.
    if (!FPageControl->isTabVisible(FPageControl->currentIndex()))
        for (int i = 0; i <= cOverviewTab; ++i)
            if (FPageControl->isTabVisible(i)) {
                // This runs TabChanged, which moves the charts to suit the new tab.
                FPageControl->setCurrentIndex(i);
                break;
            }
}

// A filling chart covers its parent and has no title, as the tab already names it. Otherwise only
// the title is set here and LayoutOverview gives the place.
void TFormShowAllControlValveFunctions::SetFill(TChartPlace& Place, bool Fill)
{
    Place.Fill = Fill;
    if (Fill && Place.Chart->parentWidget()) Place.Chart->setGeometry(Place.Chart->parentWidget()->rect());
    Place.Chart->Chart()->setTitle(Fill ? QString() : Translate(Place.Title));
    FitFixedAxes(*Place.Chart);
}

void TFormShowAllControlValveFunctions::FillAll()
{
    for (TChartPlace& place : FCharts) SetFill(place, true);
}

void TFormShowAllControlValveFunctions::LayoutOverview()
{
    if (!FPageControl->isTabVisible(cOverviewTab)) return;
    // Whole-number halves: an overview of 801 by 600 gives 400 and 300, so each chart is 398 by
    // 298 with a narrow gap around it.
    const int w = FOverview->width() / 2;
    const int h = FOverview->height() / 2;
    const auto shown = [this](TChartIndex i) { return ChartShown(i); };
    std::array<TChartIndex, 4> at{};
    int count = 0;
    if (fVisibleCharts == 2) {
        // The conditions keep the order of the tabs for each possible pair: with sound and F1 to
        // G2 drawn, sound goes left and the other right.
        at[0] = shown(ciCharacteristic) ? ciCharacteristic : shown(ciValveFactors) ? ciValveFactors : ciSound;
        at[1] = shown(ciF1F2G1G2) ? ciF1F2G1G2 : shown(ciSound) ? ciSound : ciValveFactors;
        count = 2;
    } else if (fVisibleCharts == 3) {
        // Again in tab order, whichever chart is absent: without the valve factors, sound moves up
        // to the second place.
        at[0] = shown(ciCharacteristic) ? ciCharacteristic : ciValveFactors;
        at[1] = shown(ciValveFactors) && shown(ciCharacteristic) ? ciValveFactors : ciSound;
        at[2] = shown(ciF1F2G1G2) ? ciF1F2G1G2 : ciSound;
        count = 3;
    } else if (fVisibleCharts == 4) {
        at = {ciCharacteristic, ciValveFactors, ciSound, ciF1F2G1G2};
        count = 4;
    }
    // Filled row by row, so two charts share the upper row and three leave the lower right free.
    const QPoint corners[] = {{1, 1}, {w + 1, 1}, {1, h + 1}, {w + 1, h + 1}};
    for (int i = 0; i < count; ++i) {
        TChartPlace& place = FCharts[at[static_cast<std::size_t>(i)]];
        // A chart that fills its own tab keeps it; it is placed once it stands on the overview.
        if (place.Fill) continue;
        place.Chart->setGeometry(QRect(corners[i], QSize(w - 2, h - 2)));
        FitFixedAxes(*place.Chart);
    }
}

void TFormShowAllControlValveFunctions::TabChanged(int Index)
{
    // Finish hides tabs and may change the current one, which would call back here while the
    // charts are being moved.
    if (FChangingTab) return;
    FChangingTab = true;
    const auto done = qScopeGuard([this] { FChangingTab = false; });
    FillAll();
    for (int i = 0; i < ciCount; ++i) {
        TChartPlace& place = FCharts[i];
        // Only the chosen tab keeps its chart. For the overview no index matches, so all four move
        // there.
        QWidget* target = i == Index ? place.Tab : FOverview;
        if (place.Chart->parentWidget() != target) {
            place.Chart->setParent(target);
            // setParent hides a widget, so a chart with curves has to be shown again; one without
            // stays hidden.
            place.Chart->setVisible(place.Shown);
        }
        SetFill(place, true);
    }
    if (Index == cOverviewTab) {
        // Has to come before Finish, because LayoutOverview passes over charts that still fill.
        for (TChartPlace& place : FCharts) SetFill(place, false);
        Finish();
    }
}

void TFormShowAllControlValveFunctions::SetTitles()
{
    for (int i = 0; i < ciCount; ++i) {
        // Passing the unchanged Fill renews the translated title and leaves the arrangement alone.
        SetFill(FCharts[i], FCharts[i].Fill);
        FPageControl->setTabText(i, Translate(cTitles[i]));
    }
    FPageControl->setTabText(cOverviewTab, Translate("Uebersicht"));
}

void TFormShowAllControlValveFunctions::changeEvent(QEvent* event)
{
    TFormDevavu::changeEvent(event);
    if (event->type() == QEvent::LanguageChange) SetTitles();
}

bool TFormShowAllControlValveFunctions::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::Resize) {
        // The tab already has its new size when the event arrives, so SetFill can use its rect.
        // Charts not filling are placed by LayoutOverview below.
        for (TChartPlace& place : FCharts)
            if (place.Fill && place.Chart->parentWidget() == watched) SetFill(place, true);
        if (watched == FOverview) LayoutOverview();
    }
    return TFormDevavu::eventFilter(watched, event);
}
