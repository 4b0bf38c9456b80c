/*
 * Shows one pressure characteristic in four linked charts, one over relative flow and three over
 * relative valve travel, with a common ruler and status panels. SetCharacteristic takes the data
 * in: it makes a new ruler, has FillPQSeries compute the points and copies them into the series
 * that CreateSeries built from the series table. After that, mouse and keys move FRuler,
 * DrawCrosses carries its position to the charts, and ActualizeRulerValues turns the values at
 * that position into panel texts and icons. FShown, FRuler and FSeries are the state these paths
 * share. The charts must exist before the series, and the series before titles are set.
 */
#include "charts/characteristics/ui/fPressureCurves.h"

#include "app/controlvalve/fVDMA89.h"
#include "charts/characteristics/ui/fCharAsTable.h"

#include "calc/items/CalcMultiSwitch.h"
#include "calc/items/CalcParameter.h"
#include "calc/items/CalcSwitch.h"
#include "calc/modules/WatchDog.h"
#include "charts/characteristics/PQCharacteristics.h"
#include "charts/characteristics/PQRuler.h"
#include "controls/NumFormat.h"
#include "controls/ui/DataModuleImages.h"
#include "controls/ui/KelBars.h"
#include "controls/ui/KelChart.h"
#include "controls/ui/KelChartForms.h"
#include "controlvalve/SCM3ControlValves.h"
#include "controlvalve/SCMCVMixPhase.h"
#include "foundation/decl/BasicDecl.h"
#include "foundation/numbers/MathUtil.h"
#include "foundation/text/StrFuncMarkup.h"
#include "foundation/ui/KelDictionary.h"
#include "foundation/ui/UiService.h"

#include <QAction>
#include <QAreaSeries>
#include <QCategoryAxis>
#include <QEvent>
#include <QFrame>
#include <QGridLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineSeries>
#include <QMenu>
#include <QPainter>
#include <QScatterSeries>
#include <QTimer>
#include <QVBoxLayout>

#include <cmath>

using namespace Charts;

namespace {

// Indexed by tPQChart, as are cChartNames and cAxisLabels, so a change of order has to be made in
// all three. The German texts are the keys handed to Translate, not the final captions.
const char* const cChartTitles[pcChartCount] = {"Anlagenkennlinien...", "Druckbetriebskennlinien...",
                                                 "Ventilfaktoren, Schallbetriebskennlinien...",
                                                 "Durchflussbetriebskennlinien..."};
const char* const cChartNames[pcChartCount] = {"KelChartStaticPressure", "KelChartDynamicPressure",
                                                "KelChartModifiers", "KelChartCharacteristics"};
// The first chart runs over flow and the others over travel. This is why DrawCrosses positions the
// first chart's ruler by Qm / MaxQ and the rest by h / 100.
const char* const cAxisLabels[pcChartCount] = {"q/q100", "h/h100", "h/h100", "h/h100"};
const QColor cChartBack(0xF3, 0xF8, 0xFC);
const QColor cControlRange(0x00, 0xBF, 0x00);
const QColor cIconTransparent(0x80, 0x80, 0x00);
// The first three widths go to panels StatusBar1 already has, the last two to the panels the
// constructor adds for flow state and velocity.
constexpr int cStatusWidths[] = {125, 125, 125, 180, 180};

// Splits a 0xRRGGBB number: 0xFF8040 becomes red 255, green 128, blue 64. Higher bits are ignored
// and the colour is opaque.
QColor Rgb(std::uint32_t c) { return QColor((c >> 16) & 0xFF, (c >> 8) & 0xFF, c & 0xFF); }

// A null document gives a null item, so the helpers built on this one can be called without
// testing the document first.
TCalcItem* Item(const TSuperCalcModule* doc, const char* name)
{
    return doc ? doc->CalcItemByName(QLatin1String(name)) : nullptr;
}
// Null also when an item of that name exists but is no parameter.
TCalcParameter* Param(const TSuperCalcModule* doc, const char* name)
{
    return dynamic_cast<TCalcParameter*>(Item(doc, name));
}
// The position of a multi switch, or 0 and 1 for a plain one. A missing document, a missing item
// or an item of another type gives -1, which callers can tell from a real position 0.
int SwitchValue(const TSuperCalcModule* doc, const char* name)
{
    TCalcItem* item = Item(doc, name);
    if (auto* s = dynamic_cast<TCustomCalcMultiSwitch*>(item)) return s->GetSwitchStatus();
    if (auto* s = dynamic_cast<TCalcSwitch*>(item)) return s->GetChecked() ? 1 : 0;
    return -1;
}
// Only the value 1 counts: a multi switch at 2 and a missing item at -1 both give false.
bool Checked(const TSuperCalcModule* doc, const char* name) { return SwitchValue(doc, name) == 1; }
// The value in the basic unit; NA for none.
Extended Basic(const TSuperCalcModule* doc, const char* name)
{
    const TCalcParameter* p = Param(doc, name);
    return p ? p->GetCalcValue() : Extended(NA);
}
// Same lookup and same NA fallback as Basic, but with the display value, so results of the two are
// not interchangeable.
Extended Displayed(const TSuperCalcModule* doc, const char* name)
{
    const TCalcParameter* p = Param(doc, name);
    return p ? p->GetDisplayValue() : Extended(NA);
}

// piNone and a missing image module both give a null pixmap, which SetPanelIcon shows as no
// picture.
QPixmap StateIcon(tPQIcon icon)
{
    // The message-kind pictures: fatal warning, warning, hint, correction.
    int kind = -1;
    switch (icon) {
    case piCorrection: kind = tiCorrect; break;
    case piHint: kind = tiHint; break;
    case piWarning: kind = tiWarning; break;
    case piFatal: kind = tiFatalWarning; break;
    default: return {};
    }
    TDataModuleImages* images = DataModuleImages();
    if (!images) return {};
    QPixmap pic = images->ImageListInfoIcon.Image(kind + 6);
    // The pictures mark their background with one fixed colour; the mask makes exactly those
    // pixels transparent. A null pixmap has nothing to mask.
    if (!pic.isNull()) pic.setMask(pic.createMaskFromColor(cIconTransparent));
    return pic;
}

} // namespace

TFormPressureCurves::TFormPressureCurves(TFormDevavuMain* owner) : TFormCustomCurves(owner)
{
    setObjectName(QStringLiteral("FormPressureCurves"));
    SetRefreshTime(350);
    auto* grid = new QGridLayout(PanelMain());
    grid->setContentsMargins(0, 0, 0, 0);
    grid->setSpacing(2);
    for (int i = 0; i < pcChartCount; ++i) {
        auto* quarter = new QWidget(PanelMain());
        auto* column = new QVBoxLayout(quarter);
        column->setContentsMargins(0, 0, 0, 0);
        column->setSpacing(0);
        auto* title = new QLabel(quarter);
        title->setObjectName(QStringLiteral("Title%1").arg(i + 1));
        title->setContentsMargins(4, 1, 4, 1);
        column->addWidget(title);
        auto* chart = new TKelChart(quarter);
        chart->setObjectName(QLatin1String(cChartNames[i]));
        column->addWidget(chart, 1);
        chart->setContextMenuPolicy(Qt::CustomContextMenu);
        // While zooming, the right button belongs to the chart view's rubber band, which zooms out
        // with it, so the menu stays shut.
        connect(chart, &QWidget::customContextMenuRequested, this, [this, chart](const QPoint& at) {
            if (!ZoomMode()) PopupMenu1()->popup(chart->mapToGlobal(at));
        });
        QChart* c = chart->Chart();
        c->setBackgroundBrush(cChartBack);
        chart->SetAutoColor(false);
        // All the charts show ratios, hence the fixed range 0 to 1 on both axes. The settings are
        // dynamic properties, found by their text name only, so a misspelt one goes unnoticed by
        // the compiler. FitAxisSteps later switches Increment between 0.1 and 0.2.
        for (QCategoryAxis* axis : {chart->BottomAxis(), chart->LeftAxis()}) {
            axis->setProperty("Fixed", true);
            axis->setProperty("Minimum", 0.0);
            axis->setProperty("Maximum", 1.0);
            axis->setProperty("Increment", 0.1);
            axis->setProperty("ValueFormat", QStringLiteral("#,##0.0##"));
        }
        // Qt elides labels that lack room between their ticks: the step widens to 0.2 on small charts.
        connect(c, &QChart::plotAreaChanged, this, [this, chart](const QRectF& plot) { FitAxisSteps(chart, plot); });
        chart->SetLegendInverted(true);
        chart->SetRulerYValueInterpolation(true);
        chart->SetActiveLegend(true);
        chart->SetActiveCurveNo(-1);
        // Mouse events arrive at the viewport, key and focus events at the chart view itself. The
        // filter therefore sits on both, and eventFilter maps either one back to its chart.
        chart->viewport()->installEventFilter(this);
        chart->installEventFilter(this);
        chart->OnMouseMove = [this](TKelChart* k, Qt::KeyboardModifiers, int x, int y) { ChartMouseMove(k, x, y); };
        chart->OnAfterDraw = [this](TKelChart* k) { PlaceAxisLabel(k); };
        chart->OnActiveCurveChanged = [this](TKelChart* k) { ActiveCurveChanged(k); };
        // An empty answer from SeriesHint leaves the hint the chart has prepared as it is.
        chart->OnBeforeShowSeriesHint = [this](TKelChart* k, QString& hint, QAbstractSeries* s) {
            const QString mine = SeriesHint(k, s);
            if (!mine.isEmpty()) hint = mine;
        };
        // Entering the choked area marks its hint as stale, so that SeriesHint recomputes the flow
        // state once for this visit. With a fixed ruler or in zoom mode SeriesHint gives no text
        // for these areas, so nothing needs marking. FSeries is read when the mouse enters, which
        // is why the lambda may be set before CreateSeries has run.
        chart->OnSeriesMouseEnter = [this](QAbstractSeries* s) {
            if ((s == FSeries[psChoked] || s == FSeries[psChoked2]) && !FixedRuler() && !ZoomMode())
                FChokedHintIsActualized = false;
        };
        auto* label = new QLabel(QString::fromLatin1(cAxisLabels[i]), chart);
        label->setObjectName(QStringLiteral("LabelQ%1").arg(i + 1));
        label->adjustSize();
        FAxisLabels[i] = label;
        // Index 0 lands top left, 1 top right, 2 bottom left and 3 bottom right. HardCopy repeats
        // this arrangement on paper.
        grid->addWidget(quarter, i / 2, i % 2);
        FCharts[i] = chart;
        FQuarters[i] = quarter;
        FTitles[i] = title;
    }
    grid->setRowStretch(0, 1);
    grid->setRowStretch(1, 1);
    grid->setColumnStretch(0, 1);
    grid->setColumnStretch(1, 1);
    const QString rangeHint = Translate("Regelbereich fuer Durchfluss und Ventiloeffnung mit akzeptabler Verstaerkung");
    // The loop runs over the addresses of the two members, so that each pass fills the member
    // itself. The flow bar lies on the static pressure chart, the travel bar on the
    // characteristics chart. Both start left of the visible area and stay there until
    // DrawControlRange has a range to show.
    for (QFrame** bar : {&FBarQ, &FBarH}) {
        *bar = new QFrame(FCharts[bar == &FBarQ ? pcStaticPressure : pcCharacteristics]);
        (*bar)->setObjectName(bar == &FBarQ ? QStringLiteral("BevelControlRangeQ") : QStringLiteral("BevelControlRangeH"));
        (*bar)->setAutoFillBackground(true);
        QPalette pal = (*bar)->palette();
        pal.setColor(QPalette::Window, cControlRange);
        (*bar)->setPalette(pal);
        (*bar)->setToolTip(rangeHint);
        (*bar)->setGeometry(-20, 0, 10, 6);
    }
    // Needs all entries of FCharts, since each series is added to its chart at once. It must come
    // before SetChartTitles, which renames the series through FSeries.
    CreateSeries();

    // The computation document's status above the ruler's.
    FStatusBarChar = new TKeldxStatusBar(this);
    FStatusBarChar->setObjectName(QStringLiteral("StatusBarChar"));
    FStatusBarChar->AddPanel(180, QStringLiteral("yDyn="));
    FStatusBarChar->AddPanel(180, QStringLiteral("ax="));
    FStatusBarChar->AddPanel(300, Translate("Kennlinienempfehlung ="));
    // Inserting at the index of StatusBar1 pushes that bar down by one place.
    if (auto* column = qobject_cast<QVBoxLayout*>(layout()))
        column->insertWidget(column->indexOf(StatusBar1()), FStatusBarChar);
    // Hidden until FillStatusBarChar finds the document's optimization switched on.
    FStatusBarChar->hide();
    for (int i = 0; i < 3; ++i) StatusBar1()->SetPanelWidth(i, cStatusWidths[i]);
    FitStatusPanel();
    // Adds panels 3 and 4, each with a picture label lying on top of its text. Their icons are
    // stored under panel number minus 3, the same mapping SetPanelIcon uses.
    for (int i = 3; i < 5; ++i) {
        QLabel* panel = StatusBar1()->AddPanel(cStatusWidths[i]);
        auto* icon = new QLabel(panel);
        icon->move(2, 2);
        icon->hide();
        FIconLabels[i - 3] = icon;
    }

    ActionUndoSelectedZoom = new QAction(Translate("Zoom des Diagramms zuruecknehmen"), this);
    ActionUndoSelectedZoom->setObjectName(QStringLiteral("ActionUndoSelectedZoom"));
    connect(ActionUndoSelectedZoom, &QAction::triggered, this, [this] { UndoSelectedZoom(); });
    PopupMenu1()->addAction(ActionUndoSelectedZoom);
    connect(ActionNoZoom, &QAction::triggered, this, [this] { UndoAllZooms(); });

    // The table and the noise window's commands are this window's; the table's stay-on-top is not.
    for (QAction* a : {ActionShowTable, ActionShowNoise, ActionNoiseOnTop}) a->setVisible(true);
    ActionTableOnTop->setVisible(false);
    CreateEditCommands();
    CreateCompanions();
    SetChartTitles();
    for (TKelChart* chart : FCharts) {
        chart->SetRulerVisible(true);
        chart->SetActiveSeriesStyle(true);
    }
    FSelectedChart = FCharts[pcCharacteristics];
    SetChartCursor();
    setWindowTitle(Translate(GetTitle()));
}

// Defined here, where PQRuler.h is included, because the smart pointer FRuler needs the complete
// ruler type to delete its object.
TFormPressureCurves::~TFormPressureCurves() = default;

// The untranslated key; the constructor passes it through Translate for the window title.
QString TFormPressureCurves::GetTitle() const { return QStringLiteral("Betriebskennlinien"); }

// Makes one series per table row and stores it under the row's index. Code such as
// FSeries[psChoked] therefore relies on the table having the order of tPQSeries. Areas and points
// are added as top series, while only lines can go to the right axis.
void TFormPressureCurves::CreateSeries()
{
    const auto& table = PQSeriesTable();
    for (int i = 0; i < psSeriesCount; ++i) {
        const tPQSeriesDef& d = table[i];
        TKelChart* chart = FCharts[d.Chart];
        const QString title = Translate(d.Title);
        QAbstractSeries* s = nullptr;
        if (d.Kind == skArea) {
            auto* upper = new QLineSeries;
            auto* area = new QAreaSeries(upper);
            // The area series does not own its line: it goes with the area, or stays behind with every
            // connection the chart made to it.
            upper->setParent(area);
            QColor c = Rgb(d.Colour);
            // The table gives transparency in percent, Qt wants opacity from 0 to 255: 60 percent
            // becomes 255 * 40 / 100 = 102.
            c.setAlpha(255 * (100 - d.Transparency) / 100);
            area->setColor(c);
            area->setPen(Qt::NoPen);
            area->setProperty("Transparency", d.Transparency);
            s = area;
            s->setName(title);
            chart->AddTopSeries(s);
        } else if (d.Kind == skPoints) {
            auto* points = new QScatterSeries;
            points->setMarkerShape(QScatterSeries::MarkerShapeCircle);
            points->setMarkerSize(8);
            // Pure red points get an orange fill inside their red border; other colours are used
            // for fill and border alike.
            points->setColor(Rgb(d.Colour == 0xFF0000 ? 0xFF8040 : d.Colour));
            points->setBorderColor(Rgb(d.Colour));
            s = points;
            s->setName(title);
            chart->AddTopSeries(s);
        } else {
            auto* line = new QLineSeries;
            s = line;
            s->setName(title);
            chart->AddSeries(s, d.Axis == paRight);
            TKelChart::SetLinePen(s, Rgb(d.Colour), d.Width, d.Dotted);
        }
        s->setObjectName(QLatin1String(d.Name));
        // Only series active at design time start in the legend and on the chart.
        // SetCharacteristic sets both states anew from the computed content.
        s->setProperty("InLegend", d.InLegend && d.ActiveAtDesign);
        s->setVisible(d.ActiveAtDesign);
        FSeries[i] = s;
    }
    // Runs after the loop over the table, when each chart has its full set of series.
    for (TKelChart* chart : FCharts) {
        chart->SetAxisValues(chart->BottomAxis(), false);
        chart->SetAxisValues(chart->LeftAxis(), false);
        chart->Loaded();
    }
}

// Chooses the tick step from the room per tenth of the axis, at least 30 pixels across and 20
// upwards. A plot of 280 by 220 pixels has 28 and 22, so the bottom axis gets 0.2 and the left
// axis keeps 0.1.
void TFormPressureCurves::FitAxisSteps(TKelChart* chart, const QRectF& plot)
{
    // New labels can change the plot area, which raises the signal that leads here again. The flag
    // ends that inner call at once.
    if (FFitting) return;
    FFitting = true;
    const std::pair<QCategoryAxis*, bool> axes[] = {{chart->BottomAxis(), plot.width() / 10 >= 30},
                                                    {chart->LeftAxis(), plot.height() / 10 >= 20}};
    for (const auto& [axis, room] : axes) {
        const double step = room ? 0.1 : 0.2;
        // An axis that has its step already is left alone, except while it has no labels, so that
        // the first pass creates them even if the step does not change. Comparing doubles with ==
        // works because the property holds the same literals, 0.1 or 0.2.
        if (axis->property("Increment").toDouble() == step && !axis->categoriesLabels().isEmpty()) continue;
        axis->setProperty("Increment", step);
        chart->SetAxisValues(axis, false);
    }
    FFitting = false;
}

// Serves both a change of language and a change of selection, so it can be called repeatedly: it
// rebuilds texts and colours from the tables, the palette and FSelectedChart.
void TFormPressureCurves::SetChartTitles()
{
    for (int i = 0; i < pcChartCount; ++i) {
        FTitles[i]->setText(Translate(cChartTitles[i]));
        FCharts[i]->SetCaption(FTitles[i]->text());
        // A button may be absent, hence the test. The ampersand makes the first letter of the
        // title the button's shortcut.
        if (FCurveButtons[i]) FCurveButtons[i]->setText(u'&' + FTitles[i]->text());
    }
    // The curves and points keep their table's names in the window's language; the areas' names follow the
    // medium and are set with it.
    const auto& table = PQSeriesTable();
    for (int s = 0; s < psSeriesCount; ++s)
        if (table[s].Kind != skArea) FSeries[s]->setName(Translate(table[s].Title));
    // The chart titles' colours follow the selection.
    for (int i = 0; i < pcChartCount; ++i) {
        const bool active = FCharts[i] == FSelectedChart;
        const QPalette pal = palette();
        const QColor text = active ? pal.color(QPalette::HighlightedText) : pal.color(QPalette::WindowText);
        const QColor end = active ? pal.color(QPalette::Highlight) : pal.color(QPalette::Mid);
        // The gradient runs from a lighter shade of the same colour on the left to the full colour
        // on the right.
        const QColor start = active ? end.lighter(160) : end.lighter(130);
        FTitles[i]->setStyleSheet(QStringLiteral("QLabel { color: %1; font-weight: bold; background: "
                                                 "qlineargradient(x1:0, y1:0, x2:1, y2:0, stop:0 %2, stop:1 %3); }")
                                      .arg(text.name(), start.name(), end.name()));
        FTitles[i]->setProperty("Active", active);
    }
}

// Reads FFlashing besides its arguments, so SetCharacteristic has to store the new value first.
// Both areas of a pair, such as psChoked and psChoked2, get the same name.
void TFormPressureCurves::SetAreaTitles(bool twoPhase, bool liquid)
{
    FSeries[psVDynWarning]->setName(Translate("Regelverhalten"));
    FSeries[psMechDamage]->setName(Translate("Beschaedigung, hohe Geschwindigkeit!"));
    FSeries[psHighMach]->setName(Translate("Erhoehte Geschwindigkeit"));
    FSeries[psPartCavi]->setName(Translate("Partielle Kavitation"));
    FSeries[psPartCavi2]->setName(Translate("Partielle Kavitation"));
    FSeries[psCavDamage]->setName(Translate("Beschaedigung, Kavitation!"));
    FSeries[psCavDamage2]->setName(Translate("Beschaedigung, Kavitation!"));
    const QString choked = FFlashing ? Translate("Kavitation / Flashing") : Translate(PQChokedTitle(twoPhase, liquid));
    FSeries[psChoked]->setName(choked);
    FSeries[psChoked2]->setName(choked);
}

// A chart that is not in FCharts counts as pcCharacteristics, so the result can be used as an
// index without a check.
tPQChart TFormPressureCurves::ChartIndex(TKelChart* chart) const
{
    for (int i = 0; i < pcChartCount; ++i)
        if (FCharts[i] == chart) return tPQChart(i);
    return pcCharacteristics;
}

// The null test lets this run while FCharts is not filled yet.
void TFormPressureCurves::SetChartCursor()
{
    for (TKelChart* chart : FCharts)
        if (chart) chart->SetOriginalCursor(NewCursor().shape());
}

// Empties points and labels but keeps the series objects, the ruler and FShown. An area series is
// no QXYSeries: its points sit in its upper line, which is cleared in its place.
void TFormPressureCurves::Clear()
{
    for (QAbstractSeries* s : FSeries) {
        if (auto* xy = qobject_cast<QXYSeries*>(s)) xy->clear();
        else if (auto* area = qobject_cast<QAreaSeries*>(s)) area->upperSeries()->clear();
        TKelChart::SetPointLabels(s, {});
    }
}

// Null drops the shown characteristic and the selection in the list but leaves the drawn points,
// which Clear removes. An invalid characteristic, or one of another type, leaves this window's
// curves and ruler as they were. In the normal case the order matters: ruler first, then the
// content, the area names that depend on it, the series, and last the ruler marks on the finished
// axes.
void TFormPressureCurves::SetCharacteristic(tCharacteristics* characteristic)
{
    TFormCustomCurves::SetCharacteristic(characteristic);
    if (!characteristic) {
        fCharacteristic = nullptr;
        FShown = nullptr;
        ComboBoxChars()->setCurrentIndex(-1);
        return;
    }
    if (!characteristic->GetValid()) return;
    auto* c = dynamic_cast<tPQCharacteristics*>(characteristic);
    if (!c) return;
    fCharacteristic = c;
    FShown = c;
    // The ruler belongs to one characteristic and is made anew, but its travel is carried over so
    // that curves can be compared at the same opening. The first ruler starts at 50 percent.
    const Extended h = FRuler ? FRuler->GetH() : 50;
    FRuler = std::make_unique<tPQRuler>(c);
    FRuler->SetH(h);
    setEnabled(true);

    TCustomSCM3ControlValves* o = c->SCMOriginal();
    TCustomSCM3ControlValves* k = c->SCMClone();
    // Collects what FillPQSeries needs to know about the documents. The resistor settings come
    // from the copy, the rest from the original; a missing item ends up as false, -1 or NA through
    // the helpers.
    tPQShowSettings s;
    s.Phase = SwitchValue(o, "Phase");
    s.UseResistors = Checked(k, "UseResistors");
    s.ResistorTypeNot0 = SwitchValue(k, "ResistorType") > 0;
    s.ValveFromDatabase = Checked(o, "ValveFromDatabase");
    s.SigmaPAvailable = HasValue(Basic(o, "SigmaP"));
    s.ControlDP = o && o->GetControlDP();
    s.ShowDP1DH = o && o->GetShowDP1DH();
    s.ShowDP2DH = o && o->GetShowDP2DH();
    s.ShowDdPDH = o && o->GetShowDdPDH();
    // If reading the value throws, it is taken as NA and the charts are filled all the same.
    try {
        if (s.TwoPhase()) {
            auto* mix = dynamic_cast<TSCMCVMixPhase*>(o);
            s.Kappa = mix ? Displayed(mix, "Kappa1V") : Extended(NA);
        } else {
            s.Kappa = Displayed(o, "Kappa1");
        }
    } catch (const std::exception&) {
        s.Kappa = NA;
    }
    s.MaxUMD1 = Basic(o, "MaxUMD1");
    s.PermittedU2 = Basic(o, "MaxU2");
    s.KvAp = {Basic(o, "kv"), Basic(o, "kvAp2"), Basic(o, "kvAp3")};
    FLiquid = s.Liquid();
    FTwoPhase = s.TwoPhase();

    tPQSeriesContent content;
    FillPQSeries(*c, s, content);
    // Has to be stored before SetAreaTitles, which picks the choked areas' name by it.
    FFlashing = content.Flashing;
    SetAreaTitles(FTwoPhase, FLiquid);
    // A set OnCurveWarning receives the messages instead of a modal box, so the call then does not
    // stop for the user.
    for (const QString& error : content.Errors) {
        if (OnCurveWarning) OnCurveWarning(error);
        else KelMessageDlg(error, mtWarning, MsgButtons({mbOK}), 0);
    }
    const auto& table = PQSeriesTable();
    for (int i = 0; i < psSeriesCount; ++i) {
        // A linked row draws the points and labels of another row: with LinkedTo = 3 it takes
        // Points[3] and Labels[3]. Whether it is shown still follows its own entry Active[i].
        const int from = table[i].LinkedTo >= 0 ? table[i].LinkedTo : i;
        QAbstractSeries* series = FSeries[i];
        const QList<QPointF>& pts = content.Points[from];
        if (auto* xy = qobject_cast<QXYSeries*>(series)) xy->replace(pts);
        else if (auto* area = qobject_cast<QAreaSeries*>(series)) area->upperSeries()->replace(pts);
        QStringList labels;
        for (const QString& l : content.Labels[from]) labels << Translate(l);
        TKelChart::SetPointLabels(series, labels);
        const bool active = content.Active[i];
        series->setVisible(active);
        series->setProperty("InLegend", table[i].InLegend && active);
    }
    // The right axis has no fixed range and must follow the new values. The bottom title is
    // emptied after BuildAxisTitles because the small label inside the chart stands in for it.
    for (TKelChart* chart : FCharts) {
        chart->SetAxisValues(chart->RightAxis(), true);
        chart->BuildAxisTitles();
        chart->BottomAxis()->setTitleText(QString());
    }
    // Switched off and on again so that the ruler is set up anew on the replaced curves.
    if (ShowRuler()) {
        SetShowRuler(false);
        SetShowRuler(true);
    }
    // CheckForVDMA89 must stay the first operand: it also enables or disables the noise command,
    // which has to happen even when no noise window is open.
    if (!CheckForVDMA89() && ShowNoise()) SetShowNoise(false);
    // The open table is only marked as out of date here, not refilled.
    if (FValueTable) FValueTable->SetUpToDate(false);
    if (k) k->Calculate();
    FillStatusBarChar();
    // The parameter shown in the panel is looked up by name in the new copy, so that the panel
    // follows the new characteristic. If there is none, or the lookup throws, the pointer becomes
    // null and PanelText falls back to "kv".
    if (FPanelCalcParameter && k) {
        try {
            FPanelCalcParameter = dynamic_cast<TCalcParameter*>(k->CalcItemByName(FPanelCalcParameter->GetName()));
        } catch (const std::exception&) {
            FPanelCalcParameter = nullptr;
        }
    } else {
        FPanelCalcParameter = nullptr;
    }
    DrawCrosses();
}

void TFormPressureCurves::FillStatusBarChar()
{
    TCustomSCM3ControlValves* o = FShown ? FShown->SCMOriginal() : nullptr;
    if (!o) return;
    FStatusBarChar->Panel(0)->setText(PanelText(Param(o, "vDyn")));
    FStatusBarChar->Panel(1)->setText(PanelText(Param(o, "ax")));
    QString recommended;
    // Without a recommendation the text stays empty, which wipes the one left by an earlier
    // characteristic.
    if (Checked(o, "RecommendChar"))
        if (TCalcItem* r = Item(o, "RecommendedCharacteristic"))
            recommended = r->GetCaption() + QStringLiteral(" = ") + r->GetText();
    FStatusBarChar->Panel(2)->setText(recommended);
    FStatusBarChar->setVisible(Checked(o, "Optimization"));
}

// Tells whether the copy's phase and noise norm allow the noise window, and sets the command's
// enabled state as a side effect. Phases 4 and 5 never do. Phase 0 looks at the liquid norm, where
// 1 and 2 count; other phases look at the gas norm, where only 1 counts. So phase 0 with liquid
// norm 2 gives true, phase 1 with gas norm 2 gives false.
bool TFormPressureCurves::CheckForVDMA89()
{
    const TSuperCalcModule* k = FShown ? FShown->SCMClone() : nullptr;
    bool result = false;
    if (k) {
        const int phase = SwitchValue(k, "Phase");
        if (phase != 4 && phase != 5) {
            if (phase == 0) {
                const int norm = SwitchValue(k, "NoiseNormLiquid");
                result = norm == 1 || norm == 2;
            } else {
                result = SwitchValue(k, "NoiseNormGas") == 1;
            }
        }
    }
    ActionShowNoise->setEnabled(result);
    return result;
}

// A null parameter stands for "kv" of the copy, which is what the panel shows while no curve is
// active. The text is empty only if that is missing too.
QString TFormPressureCurves::PanelText(TCalcParameter* param) const
{
    if (!param && FShown) param = Param(FShown->SCMClone(), "kv");
    if (!param) return {};
    // A status panel is plain text: the unit's markup ("m^3/h") goes as the characters it stands for.
    return param->GetHint(ahShort) + QStringLiteral(" = ") + param->GetDisplayText() + QStringLiteral(" ") +
           MarkupAsUnicode(param->GetUnitName());
}

// Null when the curve has no parameter name, nothing is shown, or the named item is no parameter.
// The result is an item of the shown copy, so it has to be looked up again when another
// characteristic comes.
TCalcParameter* TFormPressureCurves::GetParameterOfSeries(TKelChart* chart, int index) const
{
    const QString name = PQParameterNameOfSeries(ChartIndex(chart), index);
    if (name.isEmpty() || !FShown || !FShown->SCMClone()) return nullptr;
    return dynamic_cast<TCalcParameter*>(FShown->SCMClone()->CalcItemByName(name));
}

// ---- ruler

void TFormPressureCurves::SetRulerH(double h)
{
    if (FRuler) FRuler->SetH(std::min(h, 100.0));
    StatusBar1()->Panel(1)->setText(Translate("h") + QStringLiteral(" = ") + FormatFloatPicture(h, QStringLiteral("##0.0#")) +
                                    QStringLiteral("%"));
    TFormCustomCurves::SetRulerH(h);
}

// Takes a flow position on the static pressure chart and lets the ruler find the travel for it, so
// the panel text reads the travel back from FRuler. The base class is called directly, because
// this class's SetRulerH would set the ruler's travel a second time.
void TFormPressureCurves::SetRulerQ(double q)
{
    if (!FRuler) return;
    FRuler->SetHViaQ(q);
    StatusBar1()->Panel(1)->setText(Translate("h") + QStringLiteral(" = ") +
                                    FormatFloatPicture(FRuler->GetH(), QStringLiteral("##0.0")) + QStringLiteral("%"));
    TFormCustomCurves::SetRulerH(double(FRuler->GetH()));
}

void TFormPressureCurves::ChartMouseMove(TKelChart* chart, int x, int y)
{
    // A visible window in the background ignores the mouse, so passing over it does not move its
    // ruler.
    if (isVisible() && !isActiveWindow()) return;
    chart->SetRulerFixed(FixedRuler() || ZoomMode());
    if (!chart->RulerFixed() && FShown && chart->PlotRect().contains(QPoint(x, y))) {
        const tPQChart which = ChartIndex(chart);
        // One series per chart, in the order of tPQChart, serves to convert the pixel into an axis
        // value.
        static constexpr tPQSeries cReference[] = {psP1overQ, psP1OverH, psXoverH, psKvOverH};
        QAbstractSeries* ref = FSeries[cReference[which]];
        const Extended v = chart->XScreenToValue(x, ref);
        // The static pressure chart needs its own test, because the curve may cover only part of
        // the flow axis. If it runs from 0.1 to 1, a pointer at 0.05 has no travel belonging to it
        // and the ruler stays put.
        if (which == pcStaticPressure) {
            const QList<QPointF> pts = TKelChart::SeriesPoints(ref);
            if (!pts.isEmpty()) {
                double lo = pts.first().x(), hi = lo;
                // Takes the range from all points instead of the two ends, so it does not depend
                // on the points being sorted.
                for (const QPointF& p : pts) lo = std::min(lo, p.x()), hi = std::max(hi, p.x());
                if (v >= lo && v <= hi) {
                    SetRulerQ(double(v));
                    DrawCrosses();
                }
            }
        } else if (v >= 0 && v <= 1) {
            // The axis shows a ratio, the ruler counts in percent: 0.35 becomes 35.
            SetRulerH(double(v * 100));
            DrawCrosses();
        }
    }
    SetSelectedChart(chart);
}

// Returns whether the key was used, so callers know if they may pass it on. The visible width of
// the selected chart goes into the computation: 1 in the full view, 0.2 when zoomed to 0.4 through
// 0.6. NA from PQRulerAfterKey means the key does not move the ruler.
bool TFormPressureCurves::FormKeyDown(int key, Qt::KeyboardModifiers modifiers)
{
    if (!FRuler) return false;
    const Extended width = FSelectedChart ? Extended(FSelectedChart->Chart()->mapToValue(FSelectedChart->Chart()->plotArea().topRight()).x() -
                                                     FSelectedChart->Chart()->mapToValue(FSelectedChart->Chart()->plotArea().topLeft()).x())
                                          : Extended(1);
    const Extended h = PQRulerAfterKey(key, FRuler->GetH(), modifiers & Qt::ShiftModifier,
                                       modifiers & Qt::ControlModifier, width);
    if (h == NA) return false;
    // Once moved by key, the ruler is fixed; otherwise the next mouse movement over a chart would
    // pull it away again.
    if (!FixedRuler()) SetFixedRuler(true);
    SetRulerH(double(h));
    if (key == 0) ActualizeRulerValues();
    DrawCrosses();
    return true;
}

void TFormPressureCurves::keyPressEvent(QKeyEvent* event)
{
    if (!FormKeyDown(event->key(), event->modifiers())) TFormCustomCurves::keyPressEvent(event);
}

bool TFormPressureCurves::eventFilter(QObject* watched, QEvent* event)
{
    // The noise window closed by its own icon: flag and check mark follow.
    if (watched == FNoiseWindow && event->type() == QEvent::Close && !FClosingCompanion && ShowNoise()) {
        // SetShowNoise(false) may close the same window again. The flag keeps that second close
        // event from entering this branch, and returning false lets the first one go its way.
        FClosingCompanion = true;
        SetShowNoise(false);
        FClosingCompanion = false;
        return false;
    }
    const auto chartOf = [this](QObject* o) -> TKelChart* {
        for (TKelChart* c : FCharts)
            if (c && (o == c || o == c->viewport())) return c;
        return nullptr;
    };
    TKelChart* chart = chartOf(watched);
    if (chart) {
        switch (event->type()) {
        case QEvent::KeyPress: {
            auto* key = static_cast<QKeyEvent*>(event);
            ChartKeyDown(key);
            // A key that moved the ruler ends here, so the chart view does not react to it as
            // well.
            if (FormKeyDown(key->key(), key->modifiers())) return true;
            break;
        }
        case QEvent::KeyRelease: ChartKeyUp(static_cast<QKeyEvent*>(event)); break;
        case QEvent::FocusIn: SetSelectedChart(chart); break;
        // Toggles between a ruler that follows the mouse and a fixed one; the event goes no
        // further.
        case QEvent::MouseButtonDblClick: SetFixedRuler(!FixedRuler()); return true;
        // The filter sees the release before the chart view does, and the view zooms only while
        // handling it. Leaving zoom mode is put off to the event loop, since doing it here would
        // take the rubber band away before the zoom.
        case QEvent::MouseButtonRelease:
            // One zoom mode serves one zoom.
            if (ZoomMode() && chart->rubberBand() != QChartView::NoRubberBand)
                QTimer::singleShot(0, this, [this] { SetZoomMode(false); });
            break;
        default: break;
        }
    }
    return TFormCustomCurves::eventFilter(watched, event);
}

// Puts the ruler at one operating state in all charts. With Qm = 30, MaxQ = 120 and h = 40, the
// static pressure chart gets 0.25 and the others 0.4. Without a usable flow or maximum, the first
// chart's ruler stays where it was.
void TFormPressureCurves::DrawCrosses()
{
    if (!FRuler) return;
    const Extended h = FRuler->GetH();
    if (FShown && HasValue(FShown->MaxQ) && FShown->MaxQ != 0 && HasValue(FRuler->GetQm()))
        FCharts[pcStaticPressure]->PositionRuler(FRuler->GetQm() / FShown->MaxQ);
    FCharts[pcDynamicPressure]->PositionRuler(h / 100);
    FCharts[pcCharacteristics]->PositionRuler(h / 100);
    FCharts[pcModifiers]->PositionRuler(h / 100);
    const tPQControlRange r = GetControlRangeH();
    // Falls back to 1 so that the divisions below never meet a zero or a missing maximum.
    const Extended maxQ = FShown && HasValue(FShown->MaxQ) && FShown->MaxQ != 0 ? FShown->MaxQ : Extended(1);
    // A ruler without a range in its gain band shows no bar.
    const auto part = [](Extended v, Extended of) { return HasValue(v) ? v / of : Extended(NA); };
    // An NA limit is passed on undivided, because NA / 120 would no longer be recognised by
    // HasValue.
    DrawControlRange(FCharts[pcStaticPressure], FBarQ, part(r.QLow, maxQ), part(r.QHigh, maxQ), FSeries[psP1overQ]);
    DrawControlRange(FCharts[pcCharacteristics], FBarH, part(r.HLow, 100), part(r.HHigh, 100), FSeries[psKvOverH]);
}

// Without a ruler, a characteristic or a valid curve index the range is empty. The permitted gain
// ratio comes from the document; a missing, zero or negative one is replaced by 4.
tPQControlRange TFormPressureCurves::GetControlRangeH() const
{
    if (!FRuler || !FShown || FRuler->GetIndex() < 0) return {};
    const Extended r = Displayed(FShown->SCMOriginal(), "LoopGainRatio");
    return PQControlRange(*FShown, FRuler->GetIndex(), FRuler->GetDqDh(), HasValue(r) && r > 0 ? r : Extended(4));
}

// Draws the range as a strip 6 pixels high right below the plot. Without both limits or a valid
// ruler position, the bar is moved out of sight to the left.
void TFormPressureCurves::DrawControlRange(TKelChart* chart, QFrame* bar, Extended low, Extended high,
                                           QAbstractSeries* through)
{
    if (!FShown || !chart->ValidRulerPosition() || !HasValue(low) || !HasValue(high)) {
        bar->move(-10 - bar->width(), bar->y());
        return;
    }
    const QRect plot = chart->PlotRect();
    // The limits are cut to the visible plot, which matters in a zoomed chart. If the range starts
    // at pixel 310 and the plot ends at 300, right - left is -10 and the width becomes 0.
    const int left = std::max(chart->XValueToScreen(low, through), plot.left());
    const int right = std::min(chart->XValueToScreen(high, through), plot.right());
    bar->setGeometry(left, plot.bottom() + 1, std::max(right - left, 0), 6);
    bar->raise();
}

// Called after each drawing, so the label keeps to the lower right corner with a margin of 3
// percent. In a chart 600 pixels wide, a label of 40 starts at 600 - 40 - 18 = 542.
void TFormPressureCurves::PlaceAxisLabel(TKelChart* chart)
{
    QLabel* label = FAxisLabels[ChartIndex(chart)];
    label->move(chart->width() - label->width() - chart->width() * 3 / 100,
                chart->height() - label->height() - chart->height() * 3 / 100);
}

// Null keeps the present selection. Setting the focus raises a FocusIn event that leads here
// again, and the first line ends that call because the chart is selected by then. While the window
// is not visible, titles and focus are left alone.
void TFormPressureCurves::SetSelectedChart(TKelChart* chart)
{
    if (chart == FSelectedChart) return;
    if (chart) FSelectedChart = chart;
    if (isVisible()) {
        SetChartTitles();
        if (FSelectedChart && FSelectedChart->focusPolicy() != Qt::NoFocus && !FSelectedChart->hasFocus())
            FSelectedChart->setFocus();
    }
}

// Only one chart keeps an active curve. The parameter of that curve becomes the one in panel 2;
// with no active curve it is null, for which PanelText shows "kv".
void TFormPressureCurves::ActiveCurveChanged(TKelChart* sender)
{
    for (TKelChart* chart : FCharts)
        if (chart != sender && chart->ActiveCurveNo() != -1) chart->SetActiveCurveNo(-1);
    SetSelectedChart(sender);
    FPanelCalcParameter = GetParameterOfSeries(sender, FSelectedChart ? FSelectedChart->ActiveCurveNo() : -1);
    ActualizeRulerValues();
}

// Valid for panels 3 and 4 only, as the arrays hold two entries.
void TFormPressureCurves::SetPanelIcon(int panel, tPQIcon icon)
{
    const int i = panel - 3;
    FIconKinds[i] = icon;
    FPanelIcons[i] = StateIcon(icon);
    QLabel* text = StatusBar1()->Panel(panel);
    QLabel* pic = FIconLabels[i];
    if (icon == piNone) {
        pic->hide();
        // -1 gives the label back its default indent, so text without a picture starts at the
        // usual place.
        text->setIndent(-1);
        return;
    }
    pic->setPixmap(FPanelIcons[i]);
    pic->adjustSize();
    pic->setVisible(!FPanelIcons[i].isNull());
    // The picture sits 2 pixels from the edge: one 16 pixels wide ends at 18 and the text starts
    // at 20.
    text->setIndent(FPanelIcons[i].width() + 4);
}

void TFormPressureCurves::ClearRulerPanels()
{
    for (int i = 2; i <= 4; ++i) StatusBar1()->Panel(i)->clear();
    SetPanelIcon(3, piNone);
    SetPanelIcon(4, piNone);
}

// Brings the ruler's values up to date and rewrites panels 2 to 4 from the copy. The hint flag is
// set at the end, so SeriesHint does not repeat the work until the mouse enters a choked area
// again.
void TFormPressureCurves::ActualizeRulerValues()
{
    {
        TWatchDogGuard guard(3);
        TFormCustomCurves::ActualizeRulerValues();
        TSuperCalcModule* k = FShown ? FShown->SCMClone() : nullptr;
        if (k) {
            // These two curves carry the copy's own captions. SetChartTitles overwrites them with
            // the table's names, so they are set again with each refresh.
            if (TCalcItem* kv = Item(k, "kv")) FSeries[psKvOverH]->setName(kv->GetShortCaption());
            if (TCalcItem* x = Item(k, "x")) FSeries[psXoverH]->setName(x->GetShortCaption());
        }
        if (!FShown || !FRuler || !k) {
            ClearRulerPanels();
        } else {
            // Must come before the reads from the copy below, which are to give the state at the
            // ruler's position.
            FRuler->DoActualizeValues();
            StatusBar1()->Panel(2)->setText(PanelText(FPanelCalcParameter));
            tPQRulerState r;
            r.Phase = SwitchValue(k, "Phase");
            r.FlowState = SwitchValue(k, "FlowState");
            r.MechDamage = Checked(k, "MechDamage");
            r.uMaxNoCav = Displayed(k, "uMaxNoCav");
            r.uMaxPartCav = Displayed(k, "uMaxPartCav");
            r.uMaxCav = Displayed(k, "uMaxCav");
            r.uMaxFlashing = Displayed(k, "uMaxFlashing");
            r.cf2 = Basic(k, "cf2");
            r.u2 = Basic(k, "u2");
            TCalcItem* flowType = Item(k, "FlowType");
            r.FlowTypeInUse = flowType && flowType->GetIsUsed();
            r.FlowType = SwitchValue(k, "FlowType");
            r.PermittedU2 = Basic(FShown->SCMOriginal(), "MaxU2");
            // Gives a listener the collected state before PQStatusOf judges it.
            if (OnRulerState) OnRulerState(r);
            const tPQStatus st = PQStatusOf(r);
            const int state = r.FlowState;
            // A missing switch gives -1 and so an empty panel instead of an access outside the
            // captions.
            StatusBar1()->Panel(3)->setText(state >= 0 && state < int(cCavitationStateCaptions.size())
                                                ? Translate(cCavitationStateCaptions[state])
                                                : QString());
            SetPanelIcon(3, st.Icon3);
            // The limit is rounded to whole m/s: 4.6 appears as 5. Without a limit the addition is
            // empty, and the texts below stand alone.
            const QString limit = HasValue(st.Limit)
                                      ? Translate(" (Grenze: %d m/s)").replace(QStringLiteral("%d"),
                                                                               QString::number(std::lround(double(st.Limit))))
                                      : QString();
            QString text4;
            switch (st.Kind4) {
            case p4Damage: text4 = Translate("Beschaedigung, hohe Geschwindigkeit!") + limit; break;
            case p4FlowType: text4 = flowType ? flowType->GetText() : QString(); break;
            case p4HighVelocity: text4 = Translate("Erhoehte Geschwindigkeit") + limit; break;
            default: break;
            }
            StatusBar1()->Panel(4)->setText(text4);
            SetPanelIcon(4, st.Icon4);
        }
    }
    FChokedHintIsActualized = true;
}

// An empty result means that this class has nothing to say and the chart's own hint remains.
QString TFormPressureCurves::SeriesHint(TKelChart* chart, QAbstractSeries* series)
{
    if (!series) return {};
    TSuperCalcModule* k = FShown ? FShown->SCMClone() : nullptr;
    if (series == FSeries[psChoked] || series == FSeries[psChoked2]) {
        if (FixedRuler() || ZoomMode() || !k) return {};
        // Recomputes only if the flag was reset on entering the area, so moving about inside it
        // does not calculate again.
        if (!FChokedHintIsActualized) ActualizeRulerValues();
        const int state = SwitchValue(k, "FlowState");
        return state >= 0 && state < int(cCavitationStateCaptions.size()) ? Translate(cCavitationStateCaptions[state])
                                                                           : QString();
    }
    if (series == FSeries[psVDynWarning])
        return series->name() + QStringLiteral(":\r") +
               Translate("Die Durchflussreserve zur Regelung von Q,max ist zu klein. Die Qualitaet der Regelung ist "
                         "eingeschraenkt.");
    TKelChart* selected = FSelectedChart ? FSelectedChart : chart;
    TCalcParameter* p = GetParameterOfSeries(chart, selected->GetIndexOfSeries(series->name()));
    if (!p) return {};
    // This parameter gets a fixed text naming the plotted reciprocal instead of its own hint.
    if (p->GetName() == QLatin1String("SigmaP"))
        return Translate("Kavitationsindex (Herstellerempfehlung)") + QStringLiteral(" - ") + Translate("1/<sigma>p");
    return p->GetHint(ahAuto);
}

// ---- zoom

void TFormPressureCurves::SetZoomMode(bool value)
{
    // An unchanged value ends here, which makes the delayed switch-off after a zoom harmless if
    // the mode has ended in the meantime.
    if (value == ZoomMode()) return;
    TFormCustomCurves::SetZoomMode(value);
    for (TKelChart* chart : FCharts) chart->setRubberBand(value ? QChartView::RectangleRubberBand : QChartView::NoRubberBand);
}

void TFormPressureCurves::UndoAllZooms()
{
    TFormCustomCurves::UndoAllZooms();
    for (TKelChart* chart : FCharts) {
        chart->Chart()->zoomReset();
        // The right axis is worked out again after the reset, as its range is not fixed like that
        // of the others.
        chart->SetAxisValues(chart->RightAxis(), true);
    }
    // The ruler and range bars are placed by pixel, so they must be redrawn once the axes have
    // changed.
    DrawCrosses();
}

void TFormPressureCurves::UndoSelectedZoom()
{
    if (!FSelectedChart) return;
    FSelectedChart->Chart()->zoomReset();
    DrawCrosses();
}

void TFormPressureCurves::FullScreenView()
{
    if (!FSelectedChart) return;
    // In the full view as here: the ruler's status below the computation's.
    const auto order = [this](QBoxLayout* box) {
        // Does nothing unless both bars are in this layout. The target index is read after the
        // removal, since removing shifts it: with StatusBar1 at 1 and the other bar at 2, that one
        // moves to 1 and StatusBar1 goes to 2.
        if (!box || box->indexOf(FStatusBarChar) < 0 || box->indexOf(StatusBar1()) < 0) return;
        box->removeWidget(StatusBar1());
        box->insertWidget(box->indexOf(FStatusBarChar) + 1, StatusBar1());
    };
    // Set for this one call only and cleared afterwards. It reorders the bars once they have moved
    // to the full view's bottom area.
    FSelectedChart->OnBeforeFullScreenZoom = [order](TKelChart* chart) {
        if (auto* zoom = qobject_cast<TFormZoomChart*>(chart->window()))
            order(qobject_cast<QBoxLayout*>(zoom->BottomArea()->layout()));
    };
    FSelectedChart->FullScreenZoom();
    FSelectedChart->OnBeforeFullScreenZoom = nullptr;
    // The full view gives the bars back in its own order.
    order(qobject_cast<QBoxLayout*>(layout()));
}

// Null when nothing is selected or the selection is of another type.
TSuperCalcModule* TFormPressureCurves::SCMOfSelectedCharacteristic() const
{
    auto* pq = dynamic_cast<tPQCharacteristics*>(SelectedCharacteristic());
    return pq ? pq->SCMOriginal() : nullptr;
}

void TFormPressureCurves::changeEvent(QEvent* event)
{
    TFormCustomCurves::changeEvent(event);
    // Such an event can arrive before CreateSeries has run; the first series tells whether the
    // titles can be set.
    if (event->type() != QEvent::LanguageChange || !FSeries[0]) return;
    SetChartTitles();
    if (!FShown) return;
    // The characteristic's documents belong to no window, so no translator reaches their captions.
    const auto retranslate = [](TSuperCalcModule* doc) {
        if (!doc) return;
        doc->BeginUpdate();
        doc->DoAfterTranslate();
        doc->Refresh(true);
    };
    retranslate(FShown->SCMClone());
    TCustomSCM3ControlValves* o = FShown->SCMOriginal();
    // Of the original only the recommended characteristic's caption is shown, so it is translated
    // again only when there is a recommendation.
    if (o && Checked(o, "RecommendChar")) retranslate(o);
    FillStatusBarChar();
    SetAreaTitles(FTwoPhase, FLiquid);
    // The ruler's panels and the flow coefficient's series read the copy's captions, new only now.
    ActualizeRulerValues();
}

// Ruler and range bars are placed by pixel and would be left at their old positions.
void TFormPressureCurves::resizeEvent(QResizeEvent* event)
{
    TFormCustomCurves::resizeEvent(event);
    DrawCrosses();
}

void TFormPressureCurves::HardCopy(QPainter& painter, const QRect& rect)
{
    // Four quarters with a small gap between them.
    const int w = rect.width(), h = rect.height();
    // Each quarter takes 1 / 2.05 of the page. For a rectangle 1025 wide starting at 0, the left
    // one ends at 500 and the right one starts at 1024 - 500 = 524.
    const int xLeftEnd = int(std::lround(rect.left() + w / 2.05));
    const int xRightStart = int(std::lround(rect.right() - w / 2.05));
    const int yTopEnd = int(std::lround(rect.top() + h / 2.05));
    const int yBottomStart = int(std::lround(rect.bottom() - h / 2.05));
    const std::pair<tPQChart, QRect> quarters[] = {
        {pcStaticPressure, QRect(QPoint(rect.left(), rect.top()), QPoint(xLeftEnd, yTopEnd))},
        {pcDynamicPressure, QRect(QPoint(xRightStart, rect.top()), QPoint(rect.right(), yTopEnd))},
        {pcCharacteristics, QRect(QPoint(xRightStart, yBottomStart), QPoint(rect.right(), rect.bottom()))},
        {pcModifiers, QRect(QPoint(rect.left(), yBottomStart), QPoint(xLeftEnd, rect.bottom()))}};
    painter.save();
    QFont font(QStringLiteral("Arial"));
    font.setBold(true);
    // Scales with the page so that titles keep their proportion: a height of 2400 gives 40 pixels,
    // and 8 is the least.
    font.setPixelSize(std::max(8, h / 60));
    painter.setFont(font);
    // Measured for the painter's device, because a printer's resolution differs from the screen's.
    const int titleHeight = QFontMetrics(font, painter.device()).height() + 4;
    for (const auto& [which, area] : quarters) {
        TKelChart* chart = FCharts[which];
        // The title black on a white bar, as text on the page; the chart below it.
        const QRect title(area.left(), area.top(), area.width(), titleHeight);
        painter.fillRect(title, Qt::white);
        painter.setPen(Qt::black);
        painter.drawText(title.adjusted(4, 0, 0, 0), Qt::AlignLeft | Qt::AlignVCenter, FTitles[which]->text());
        // The plot loses the title's height at the top, so the chart is not drawn over its title.
        const QRect plot(area.left(), area.top() + titleHeight, area.width(), area.height() - titleHeight);
        chart->PrintScaled(painter, plot, plot.width());
        // The bottom axis' label is a control of its own on the screen: on paper it stands where it stands there.
        const QString label = Translate(QString::fromLatin1(cAxisLabels[which]));
        // The same margin of 3 percent as in PlaceAxisLabel, measured from the plot's right and
        // lower edge.
        const QRect labelRect(plot.left(), plot.bottom() - titleHeight - plot.height() * 3 / 100,
                              plot.width() - plot.width() * 3 / 100, titleHeight);
        painter.drawText(labelRect, Qt::AlignRight | Qt::AlignVCenter, label);
    }
    painter.restore();
}
