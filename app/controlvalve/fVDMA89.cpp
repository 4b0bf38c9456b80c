/*
 * Draws three groups of bars, each with a total and five octave bands, from the parameters of a
 * linked control-valve document. The calc source calls Refresh after a calculation; Refresh checks
 * that the chosen noise method has a spectrum, picks the parameters and hands them to SetBars. The
 * left axis is either fixed through the scale menu or derived from the bars, and LayoutLeftAxis
 * serves both cases from FAutomatic and FMaximum. In automatic mode the bars must be filled before
 * the axis is laid out.
 */
#include "app/controlvalve/fVDMA89.h"

#include "calc/items/CalcParameter.h"
#include "calc/sources/CalcSource.h"
#include "controls/NumFormat.h"
#include "controls/ui/KelChart.h"
#include "controlvalve/SCM3ControlValves.h"
#include "foundation/numbers/MathUtil.h"
#include "foundation/ui/KelDictionary.h"

#include <QAction>
#include <QActionGroup>
#include <QBarCategoryAxis>
#include <QBarSeries>
#include <QBarSet>
#include <QCategoryAxis>
#include <QLegend>
#include <QMenu>
#include <QMenuBar>
#include <QVBoxLayout>

#include <cmath>

// The order is fixed: the total first, then the bands rising in frequency, as SetBars places them.
// Refresh passes its parameters in the same order.
const char* const TFormVDMA89::cBarLabels[6] = {"Gesamt", "500Hz", "1kHz", "2kHz", "4kHz", "8kHz"};

namespace {

const QString cAxisFormat = QStringLiteral("#,##0.0##");

// The liquid methods that give a spectrum, and the one that gives the internal sound pressure.
constexpr int cLiquidDIN = 1, cLiquid2003 = 2;
constexpr int cGasVDMA89 = 1;

} // namespace

TFormVDMA89::TFormVDMA89(QWidget* owner)
    : TFormDevavu(owner), FCalcSourceRuler(std::make_unique<TCalcSource>())
{
    setObjectName(QStringLiteral("FormVDMA89"));
    FCalcSourceRuler->SetName(QStringLiteral("CalcSourceRuler"));
    FCalcSourceRuler->OnAfterCalculate = [this](TObject*) { Refresh(); };
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);

    FMainMenu = new QMenuBar(this);
    FMainMenu->setObjectName(QStringLiteral("Main Menu"));
    QMenu* view = FMainMenu->addMenu(Translate("&Ansicht"));
    FLegend = view->addAction(Translate("&Legende"));
    FLegend->setCheckable(true);
    FValues = view->addAction(Translate("&Zahlenwerte"));
    FValues->setCheckable(true);
    FUndoZoom = view->addAction(Translate("Zoom &rueckgaengig"));
    FUndoZoom->setVisible(false);
    QMenu* scale = FMainMenu->addMenu(Translate("&Skalierung"));
    FScales = new QActionGroup(this);
    FScales->setExclusive(true);
    // The group is exclusive, so checking one scale entry clears the others.
    const auto scaleItem = [&](const QString& text) {
        QAction* a = scale->addAction(text);
        a->setCheckable(true);
        FScales->addAction(a);
        return a;
    };
    FScaleAuto = scaleItem(Translate("&Automatisch"));
    FScale100 = scaleItem(QStringLiteral("100 dB(A)"));
    FScale140 = scaleItem(QStringLiteral("140 dB(A)"));
    FScale180 = scaleItem(QStringLiteral("180 dB(A)"));
    layout->setMenuBar(FMainMenu);

    FChart = new TKelChart(this);
    FChart->setObjectName(QStringLiteral("Chart"));
    // The bar sets carry their own legend: the chart's curve legend stays off.
    FChart->SetLegendVisible(false);
    layout->addWidget(FChart, 1);

    FBars = new QBarSeries;
    FSeriesLwi = new QBarSet(QStringLiteral("Lwi"));
    FSeriesLwAa = new QBarSet(QStringLiteral("LwAa"));
    FSeriesLpAa = new QBarSet(QStringLiteral("LpAa"));
    FSeriesLwi->setObjectName(QStringLiteral("SeriesLwi"));
    FSeriesLwAa->setObjectName(QStringLiteral("SeriesLwAa"));
    FSeriesLpAa->setObjectName(QStringLiteral("SeriesLpAa"));
    const QColor colours[] = {QColor(0xD0, 0x30, 0x30), QColor(0x30, 0x60, 0xC0), QColor(0x30, 0xA0, 0x50)};
    int n = 0;
    for (QBarSet* set : {FSeriesLwi, FSeriesLwAa, FSeriesLpAa}) {
        // Six zeros are put in at once because SetBars uses replace, which works only on positions
        // that exist.
        for (int i = 0; i < 6; ++i) set->append(0);
        set->setColor(colours[n++]);
        set->setLabelColor(Qt::black);
        FBars->append(set);
    }
    FBars->setLabelsPosition(QAbstractBarSeries::LabelsOutsideEnd);
    FBars->setLabelsFormat(QStringLiteral("@value"));
    QChart* chart = FChart->Chart();
    // The series has to be in the chart before axes can be attached to it; the same holds for the
    // category axis added below.
    chart->addSeries(FBars);
    FBarAxis = new QBarCategoryAxis;
    QStringList labels;
    // This compares pointers, not text, and so picks out the first entry. The total's label is
    // translated, the frequencies stay as they are.
    for (const char* l : cBarLabels) labels << (l == cBarLabels[0] ? Translate(l) : QString::fromLatin1(l));
    FBarAxis->append(labels);
    FBarAxis->setLabelsFont(FChart->LeftAxis()->labelsFont());
    chart->addAxis(FBarAxis, Qt::AlignBottom);
    // The chart's own bottom axis gives way to the category axis with the band names.
    FChart->BottomAxis()->setVisible(false);
    FBars->attachAxis(FBarAxis);
    FBars->attachAxis(FChart->LeftAxis());
    chart->legend()->setAlignment(Qt::AlignRight);
    chart->setMargins(QMargins(1, 1, 1, 1));

    connect(FLegend, &QAction::toggled, this, [this](bool on) { FChart->Chart()->legend()->setVisible(on); });
    connect(FValues, &QAction::toggled, this, [this](bool on) { FBars->setLabelsVisible(on); });
    connect(FUndoZoom, &QAction::triggered, this, [this] { FChart->Chart()->zoomReset(); });
    // The maximum 0 stands for automatic. The handlers hang on triggered, which setChecked does
    // not emit, so SetScaleItem can check an entry without calling itself again. The bindings are
    // copied into the lambda by name, since they last only for one pass of the loop.
    for (auto [item, maximum] : {std::pair{FScaleAuto, 0}, std::pair{FScale100, 100},
                                 std::pair{FScale140, 140}, std::pair{FScale180, 180}})
        connect(item, &QAction::triggered, this,
                [this, item = item, maximum = maximum] { SetScaleItem(item, maximum); });

    FLegend->setChecked(true);
    chart->legend()->setVisible(true);
    SetScaleItem(FScale140, 140);
    resize(560, 360);
}

TFormVDMA89::~TFormVDMA89()
{
    // The callback is removed first, so that nothing that happens while unlinking can call Refresh
    // on a window being destroyed.
    FCalcSourceRuler->OnAfterCalculate = nullptr;
    FCalcSourceRuler->SetLinkedCalcModule(nullptr);
}

void TFormVDMA89::LinkDocument(TCustomSCM3ControlValves* document)
{
    FCalcSourceRuler->SetLinkedCalcModule(document);
}

// Keeps the check mark and the axis in step; calling Scale directly changes the axis but leaves
// the menu as it was.
void TFormVDMA89::SetScaleItem(QAction* item, Extended maximum)
{
    item->setChecked(true);
    Scale(maximum);
}

void TFormVDMA89::Scale(Extended maximum)
{
    // A zoom is taken back before the new range is set, so that the reset cannot act on the new
    // range.
    FChart->Chart()->zoomReset();
    FAutomatic = maximum == 0;
    // FMaximum keeps the last fixed value while the axis is automatic. A negative argument
    // switches automatic off and returns to that value.
    if (maximum > 0) FMaximum = maximum;
    LayoutLeftAxis();
}

double TFormVDMA89::AxisMaximum() const
{
    return FChart->LeftAxis()->max();
}

QStringList TFormVDMA89::AxisLabels() const
{
    return FChart->LeftAxis()->categoriesLabels();
}

void TFormVDMA89::LayoutLeftAxis()
{
    QCategoryAxis* axis = FChart->LeftAxis();
    Extended top = FMaximum;
    if (FAutomatic) {
        qreal highest = 0;
        for (QBarSet* set : {FSeriesLwi, FSeriesLwAa, FSeriesLpAa})
            for (int i = 0; i < set->count(); ++i) highest = std::max(highest, set->at(i));
        // Five percent of headroom, then up to the next ten: a highest bar of 97 gives 101.85 and
        // so 110. With no bar above zero the axis ends at 10.
        top = highest > 0 ? std::ceil(double(highest) * 1.05 / 10) * 10 : 10;
    }
    Extended step = 5;
    // Takes the smallest step that divides the axis into at most ten parts: 100 gets steps of 10,
    // 140 and 180 get 20. At 110 the step is also 20, so the last label is 100 and the axis runs
    // on to 110 without one.
    for (Extended s : {5.0L, 10.0L, 20.0L, 25.0L, 50.0L, 100.0L, 200.0L, 500.0L})
        if (top / s <= 10) {
            step = s;
            break;
        }
    // The old labels must go first, because QCategoryAxis ignores an append whose label exists
    // already or whose value is not above the last one.
    for (const QString& l : axis->categoriesLabels()) axis->remove(l);
    axis->setLabelsPosition(QCategoryAxis::AxisLabelsPositionOnValue);
    // The small tolerance keeps the label at the top from being lost to rounding.
    for (Extended v = 0; v <= top + step * 1e-6L; v += step)
        axis->append(FormatFloatPicture(v, cAxisFormat), double(v));
    axis->setRange(0, double(top));
    axis->setStartValue(0);
}

void TFormVDMA89::SetBars(QBarSet* set, Extended total, const std::array<TCalcParameter*, 5>& bands)
{
    // Without a total the whole group is emptied, even if single bands have values.
    if (IsNA(total)) {
        for (int i = 0; i < 6; ++i) set->replace(i, 0);
        return;
    }
    set->replace(0, double(total));
    for (int i = 0; i < 5; ++i) {
        // A band that cannot be read is drawn as nothing.
        const Extended v = bands[std::size_t(i)] ? bands[std::size_t(i)]->GetValue() : NA;
        set->replace(i + 1, IsAvail(v) ? double(v) : 0.0);
    }
}

void TFormVDMA89::Refresh()
{
    auto* document = dynamic_cast<TCustomSCM3ControlValves*>(FCalcSourceRuler->GetLinkedCalcModule());
    // Without a linked document of this type, or without its calculation model, the window stays
    // as it is.
    if (!document || !document->GetMCMControlValves()) return;
    TCustomMCM3ControlValves& m = *document->GetMCMControlValves();
    const Extended h = m.h->GetValue();
    setWindowTitle(Translate("Schallspektrum") + u' ' + Translate("h") + QStringLiteral(" = ") +
                   (IsAvail(h) ? FormatFloatPicture(h, QStringLiteral("##0.0#")) : QStringLiteral("-")) +
                   u'%');
    const int phase = m.Phase->GetSwitchStatus();
    const bool liquid = phase == 0 || phase == 4 || phase == 5;
    const int liquidNorm = m.NoiseNormLiquid->GetSwitchStatus();
    // Liquids need one of two methods, gases a single one. For any other choice the title has
    // already been updated, but bars and axis keep their last state.
    if (liquid ? liquidNorm != cLiquidDIN && liquidNorm != cLiquid2003
               : m.NoiseNormGas->GetSwitchStatus() != cGasVDMA89)
        return;
    TCalcParameter* total = m.Lwi;
    if (liquid && liquidNorm == cLiquid2003) {
        total = m.Lpi;
        // The larger scale is set again on each such refresh, so a choice of 100 or 140 lasts
        // until the next calculation; automatic is left alone.
        if (!FScaleAuto->isChecked()) SetScaleItem(FScale180, 180);
    }
    FSeriesLwi->setLabel(Translate(total->GetShortCaption()));
    FSeriesLwAa->setLabel(Translate(m.LwAa->GetShortCaption()));
    FSeriesLpAa->setLabel(Translate(m.LpAa->GetShortCaption()));
    SetBars(FSeriesLwi, total->GetValue(), {m.Lwi0500, m.Lwi1000, m.Lwi2000, m.Lwi4000, m.Lwi8000});
    SetBars(FSeriesLwAa, m.LwAa->GetValue(), {m.LwAa0500, m.LwAa1000, m.LwAa2000, m.LwAa4000, m.LwAa8000});
    SetBars(FSeriesLpAa, m.LpAa->GetValue(), {m.LpAa0500, m.LpAa1000, m.LpAa2000, m.LpAa4000, m.LpAa8000});
    // The automatic maximum is read from the bars, so this has to follow the three SetBars calls.
    // A fixed axis does not depend on the values.
    if (FAutomatic) LayoutLeftAxis();
}
