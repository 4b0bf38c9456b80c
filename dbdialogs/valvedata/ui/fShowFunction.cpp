/*
 * Shows one valve function as a curve in a window with a single chart. Init loads the function
 * into the window's regression document and copies the captions and units of the two parameters
 * onto it. From then on the document drives the display: the calc source linked to it reports
 * changed items and finished calculations, and the handlers renew the axis titles, the quick
 * buttons, the bar's visibility or the curve. The quick bar only reflects the state of the fit and
 * never alters it.
 */
#include "dbdialogs/valvedata/ui/fShowFunction.h"

#include "calc/items/CalcParameter.h"
#include "calc/items/CalcSwitch.h"
#include "calc/sources/CalcSource.h"
#include "controls/ui/KelChart.h"
#include "databases/curves/FunctionDescription.h"
#include "dbdialogs/regression/PointSeries.h"
#include "dbdialogs/regression/SCMRegression.h"
#include "dbdialogs/valvedata/ui/RegressionQuickBar.h"
#include "dbdialogs/valvedata/ui/ValveCurveLoad.h"
#include "foundation/ui/KelDictionary.h"

#include <QCategoryAxis>
#include <QHBoxLayout>
#include <QLineSeries>
#include <QPushButton>
#include <QScatterSeries>
#include <QScopeGuard>
#include <QToolBar>
#include <QToolButton>
#include <QVBoxLayout>

#include <cmath>

namespace {

// Gives for example "Durchflusskoeffizient - Kv [m^3/h]", or "Hub [-]" for a parameter without a
// unit whose caption and symbol are the same.
QString TitleOf(const TCalcParameter& p)
{
    return p.GetHint(ahAuto) + QStringLiteral(" [") + p.GetUnitName() + QStringLiteral("]");
}

// The caption, symbol, quantity and unit of From on To.
void CopyParameter(const TCalcParameter& From, tVarQuantityParameter& To)
{
    To.SetCaption(From.GetCaption());
    To.SetShortCaption(From.GetShortCaption());
    To.SetCalcQuantity(From.GetCalcQuantity());
    To.SetCalcUnitNo(From.GetCalcUnitNo());
}

} // namespace

// The chart must exist before the calc source is switched on, because the handlers write to the
// chart and the quick buttons.
TFormShowFunction::TFormShowFunction(QWidget* owner)
    : TFormDevavu(owner), FRegression(NewCurveDocument()), FCalcSource(std::make_unique<TCalcSource>())
{
    setObjectName(QStringLiteral("FormShowFunction"));
    setWindowFlags(Qt::Window | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    SetRegKey(rkClassName);
    PlaceCurveWindow(*this, 640, 480);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    BuildChart();
    layout->addWidget(FChart, 1);
    auto* panel = new QWidget(this);
    panel->setObjectName(QStringLiteral("PanelBottom"));
    auto* buttons = new QHBoxLayout(panel);
    buttons->addStretch(1);
    FOk = new QPushButton(Translate("Ok"), panel);
    FOk->setObjectName(QStringLiteral("ButtonOk"));
    FOk->setDefault(true);
    buttons->addWidget(FOk);
    layout->addWidget(panel);
    connect(FOk, &QPushButton::clicked, this, &QDialog::accept);

    FCalcSource->SetName(QStringLiteral("CalcSourceRegression"));
    FCalcSource->SetLinkedCalcModule(FRegression.get());
    // Both handlers are in place before SetActive, so no report of the source arrives without one.
    FCalcSource->OnAfterDataChange = [this](TObject*, TCalcItem* item) { AfterDataChange(item); };
    FCalcSource->OnAfterCalculate = [this](TObject*) { RefreshSeries(); };
    FCalcSource->SetActive(true);
    // Copies the measured points the new document holds, narrowed from Extended to the double that
    // the chart uses.
    FSeriesValues->replace([this] {
        QList<QPointF> points;
        const TPointSeries& values = FRegression->GetMeasuredValues();
        for (int i = 0; i < values.Count(); ++i)
            points.append(
                QPointF(static_cast<double>(values.XValue(i)), static_cast<double>(values.YValue(i))));
        return points;
    }());
    // The source reports changes only, so the starting state is brought to the bar and its buttons
    // by hand.
    RefreshInputMode();
    RefreshQuickButtons();
}

TFormShowFunction::~TFormShowFunction()
{
    // Switched off and unlinked while the chart and all members still exist, so that taking the
    // document down calls no handler of this window.
    FCalcSource->SetActive(false);
    FCalcSource->SetLinkedCalcModule(nullptr);
}

void TFormShowFunction::BuildChart()
{
    FChart = new TKelChart(this);
    FChart->setObjectName(QStringLiteral("KelChart1"));
    FChart->SetLegendVisible(false);
    QCategoryAxis* bottom = FChart->BottomAxis();
    bottom->setTitleText(Translate("Parameter x"));
    bottom->setProperty("ValueFormat", QStringLiteral("#,##0.0##"));
    bottom->setProperty("Increment", 0.1);
    // Turned upright, the labels of neighbouring steps need less width.
    bottom->setLabelsAngle(-90);
    QCategoryAxis* left = FChart->LeftAxis();
    left->setTitleText(Translate("Parameter y"));
    // The y axis is marked as fixed at 0 to 1; the x axis carries no such mark and no limits of
    // its own.
    left->setProperty("Fixed", true);
    left->setProperty("Minimum", 0.0);
    left->setProperty("Maximum", 1.0);
    left->setProperty("Increment", 0.1);
    left->setProperty("ValueFormat", QStringLiteral("#,##0.0########"));

    FSeriesFunction = new QLineSeries(FChart);
    FSeriesFunction->setName(Translate("Funktion"));
    FChart->AddSeries(FSeriesFunction);
    TKelChart::SetLinePen(FSeriesFunction, QColor(0, 128, 0), 2, false);
    const auto crosses = [this](const QString& title, const QColor& colour) {
        auto* s = new QScatterSeries(FChart);
        s->setName(title);
        s->setMarkerSize(10);
        s->setColor(colour);
        // The cross is drawn as an image of the same size as the marker, and the pen is switched
        // off so that no outline surrounds it.
        s->setLightMarker(CrossImage(colour, 10));
        s->setPen(Qt::NoPen);
        FChart->AddSeries(s);
        return s;
    };
    FSeriesValues = crosses(Translate("Messwerte"), Qt::red);
    FSeriesSelected = crosses(Translate("Selektiert"), QColor(0xC0, 0xC0, 0xC0));
    FSeriesSelected->setProperty("InLegend", false);
    // Follows the properties set above, which have to be complete before the axes are applied.
    for (QCategoryAxis* axis : {bottom, left}) FChart->SetAxisValues(axis, false);
    FChart->Loaded();
    // The bar is a child of the chart, so the chart has to exist first.
    BuildQuickBar();
}

void TFormShowFunction::BuildQuickBar()
{
    FToolBarQuick = new QToolBar(Translate("Auswahl"), FChart);
    FToolBarQuick->setObjectName(QStringLiteral("ToolBarQuick"));
    FQuick = AddQuickButtons(*FToolBarQuick);
    // The buttons only show the fit: a press is taken back.
    for (auto& [caption, b] : FQuick)
        connect(b, &QToolButton::clicked, this, [this] { RefreshQuickButtons(); });
    // The bar lies on top of the chart outside any layout, so it has to be sized and placed by
    // hand. SetTopMargin makes room for it.
    FToolBarQuick->adjustSize();
    FToolBarQuick->move(0, 0);
}

QToolButton* TFormShowFunction::QuickButton(const QString& Caption) const
{
    // The caption has to match exactly, blanks included: " 3 " finds a button, "3" gives null.
    const auto it = FQuick.find(Caption);
    return it == FQuick.end() ? nullptr : it->second;
}

void TFormShowFunction::Init(const QString& Caption, const tCustomFunctionDescription& FunctionDescription,
                             const TCalcParameter& YParameter, const TCalcParameter& XParameter)
{
    setWindowTitle(Caption);
    TMCMRegression& m = *FRegression->MCM();
    // The function passed along sets up both parameters as part of the load. It captures by
    // reference, so it is valid only during this call.
    LoadValveCurve(*FRegression, FunctionDescription, *FSeriesFunction, [&] {
        CopyParameter(YParameter, *m.y);
        CopyParameter(XParameter, *m.x);
    });
    // Captions are no values: they announce no change of their own.
    RefreshAxisTitle(true);
    RefreshAxisTitle(false);
    RefreshSeries();
}

// Items are told apart by their address in the document; one not listed here changes nothing in
// the window.
void TFormShowFunction::AfterDataChange(TCalcItem* Item)
{
    TMCMRegression& m = *FRegression->MCM();
    if (Item == m.x)
        RefreshAxisTitle(true);
    else if (Item == m.y)
        RefreshAxisTitle(false);
    else if (Item == m.Automatic)
        for (auto& [caption, button] : FQuick) button->setEnabled(!m.Automatic->GetChecked());
    else if (Item == m.yAxisLog || Item == m.RegressionType || Item == m.Level)
        RefreshQuickButtons();
    else if (Item == m.InputOf)
        RefreshInputMode();
}

void TFormShowFunction::RefreshSeries()
{
    // Filling the curve opens and closes the document's bracket, which calls back here.
    if (FRefreshing) return;
    FRefreshing = true;
    // The flag is cleared on every way out, also by an exception; left set, it would stop all
    // later refreshes of the curve.
    const auto done = qScopeGuard([this] { FRefreshing = false; });
    FillCurveSeries(*FRegression, *FSeriesFunction);
    // The axes are applied again once the new points are in the series.
    FChart->SetAxisValues(FChart->BottomAxis(), false);
    FChart->SetAxisValues(FChart->LeftAxis(), false);
}

void TFormShowFunction::RefreshAxisTitle(bool X)
{
    TMCMRegression& m = *FRegression->MCM();
    (X ? FChart->BottomAxis() : FChart->LeftAxis())->setTitleText(TitleOf(X ? *m.x : *m.y));
}

void TFormShowFunction::RefreshQuickButtons()
{
    const TMCMRegression& m = *FRegression->MCM();
    const Extended level = m.Level->GetCalcValue();
    // The bar has buttons for degrees 1 to 9 only. From 10 on none fits, and the buttons are left
    // as they are.
    if (static_cast<tRegressionType>(m.RegressionType->GetSwitchStatus()) == tRegressionType::rtPolynomial &&
        IsAvail(level) && level >= 10)
        return;
    const QString down = QuickButtonDown(m);
    // "y-log" follows its own switch and can be down together with a fit. Of the others at most
    // one is down, as the captions are unique.
    for (auto& [caption, button] : FQuick)
        button->setChecked(caption == QLatin1String("y-log") ? m.yAxisLog->GetChecked() : caption == down);
}

void TFormShowFunction::RefreshInputMode()
{
    // The bar shows only while the switch stands at 1; with given coefficients it is 0. The margin
    // depends on the bar, so it is renewed straight after.
    FToolBarQuick->setVisible(FRegression->MCM()->InputOf->GetSwitchStatus() == 1);
    SetTopMargin();
}

void TFormShowFunction::SetTopMargin()
{
    int top = 1;
    // isHidden tells whether the bar itself was hidden; isVisible would also be false as long as
    // the window is not yet shown.
    if (!FToolBarQuick->isHidden()) {
        // The lower bound of 1 avoids a division by zero before the chart has a size.
        const int height = std::max(1, FChart->viewport()->height());
        // The bar's height as a rounded percentage, plus one: 30 pixels of 400 are 7.5, rounded to
        // 8, so 9. At a chart height of 400 the margin becomes 36 pixels.
        top = static_cast<int>(std::lround(100.0 * FToolBarQuick->sizeHint().height() / height)) + 1;
    }
    QMargins margins = FChart->Chart()->margins();
    margins.setTop(top * FChart->height() / 100);
    FChart->Chart()->setMargins(margins);
}
