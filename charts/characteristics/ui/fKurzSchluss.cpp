/*
 * Runs a modal window in which the user changes a plant's operating points, as numbers or by
 * dragging points in a pressure-over-flow chart, while the control-valve document recalculates.
 * Edits, chart and document share fPlant, which holds display units. An edit or a drag changes
 * fPlant, ApplyChanges passes it through ReCalculate to the document, UpdateValues reads the
 * results back and ShowCurves redraws. SetSCM has to come before the window is shown: it takes the
 * snapshot that Restore goes back to and switches off the document's undo history, which is handed
 * back at closing.
 */
#include "charts/characteristics/ui/fKurzSchluss.h"

#include "app/print/PrintExport.h"
#include "calc/document/SuperCalcModule.h"
#include "calc/items/CalcMultiSwitch.h"
#include "calc/items/CalcParameter.h"
#include "calc/items/CalcSwitch.h"
#include "charts/characteristics/PQCharacteristics.h"
#include "charts/characteristics/ui/fEditCVCurves.h"
#include "controls/NumFormat.h"
#include "controls/ui/KelChart.h"
#include "controls/ui/NumEdit.h"
#include "controlvalve/MCM3ControlValves.h"
#include "controlvalve/SCM3ControlValves.h"
#include "foundation/text/MxFormat.h"
#include "foundation/ui/KelDictionary.h"
#include "foundation/ui/UiService.h"

#include <QAction>
#include <QAreaSeries>
#include <QCategoryAxis>
#include <QCheckBox>
#include <QCloseEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineSeries>
#include <QMenu>
#include <QMouseEvent>
#include <QPainter>
#include <QPrinter>
#include <QPushButton>
#include <QScatterSeries>
#include <QVBoxLayout>

#include <cmath>
#include <tuple>

namespace {

// NA stands for a missing number. The ratios and products of q100 and a are guarded with this
// test, so a missing operand gives NA and not a false flow.
bool Avail(Extended v) { return !IsNA(v); }

// Null when there is no document, no item of that name, or an item of another type, so callers
// test one pointer for all three cases.
TCalcParameter* Param(TSuperCalcModule* doc, const char* name)
{
    const QString n = QLatin1String(name);
    return doc && doc->HasCalcItem(n) ? dynamic_cast<TCalcParameter*>(doc->CalcItemByName(n)) : nullptr;
}
TCustomCalcMultiSwitch* Switch(TSuperCalcModule* doc, const char* name)
{
    const QString n = QLatin1String(name);
    return doc && doc->HasCalcItem(n) ? dynamic_cast<TCustomCalcMultiSwitch*>(doc->CalcItemByName(n)) : nullptr;
}
// The value in the item's basic unit, which Display converts to the unit shown. The two must not
// be mixed: fPlant takes display values, while the Kv comparison in ReCalculate works on basic
// ones.
Extended Value(TSuperCalcModule* doc, const char* name)
{
    const TCalcParameter* p = Param(doc, name);
    return p ? p->GetValue() : Extended(NA);
}
Extended Display(TSuperCalcModule* doc, const char* name)
{
    const TCalcParameter* p = Param(doc, name);
    // NA is sorted out before the conversion, so a missing value stays recognisable as NA instead
    // of going through the unit conversion.
    return p && Avail(p->GetValue()) ? p->GetDisplayValue() : Extended(NA);
}
void SetDisplay(TSuperCalcModule* doc, const char* name, Extended value)
{
    // A name the document lacks is passed over silently. The value is expected in the item's
    // display unit.
    if (TCalcParameter* p = Param(doc, name)) p->SetDisplayValue(value);
}

// The edits: name, label, hint, group (0 … 4).
struct TEditDef
{
    // Key in FEdits and the end of the object name. ReadEdits and WriteEdits look the edits up by
    // it; after a change on one side only, the value would read as NA and no longer be shown.
    const char* Name;
    const char* Label;
    const char* Hint;
    // Index into both cGroups and FGroups; 0 to 2 are the three operating points, 3 the fully open
    // valve, 4 the calculated values.
    int Group;
};
// In the pressure names the first digit is the side and the second the point: p12 is p1 of the
// second point, p21 is p2 of the first. Within a group the rows follow the order given here.
const TEditDef cEdits[] = {
    {"q1", "qm:", nullptr, 0},   {"p11", "p1:", nullptr, 0}, {"p21", "p2:", nullptr, 0},
    {"q2", "qm:", nullptr, 1},   {"p12", "p1:", nullptr, 1}, {"p22", "p2:", nullptr, 1},
    {"q3", "qm:", nullptr, 2},   {"p13", "p1:", nullptr, 2}, {"p23", "p2:", nullptr, 2},
    {"q100", "q100:", "Durchfluss bei 100% Hub", 3}, {"a", "a:", "a = q100 / q(Ap1)", 3},
    {"Pv1", "pv:", nullptr, 3},
    {"qmax", "q(ax):", "Maximal moeglicher Durchfluss", 4}, {"ax", "ax:", "ax = q(ax) / q(Ap1)", 4}};
const char* const cGroups[] = {"1. Arbeitspunkt", "2. Arbeitspunkt", "3. Arbeitspunkt", "100% Offenstellung",
                               "Kurzschlusswerte"};

// The series: name, title, kind (0 area, 1 line, 2 point), colour.
struct TSeriesDef
{
    // Key in FSeries and the object name; ShowCurves and the mouse handling address the series by
    // it.
    const char* Name;
    const char* Title;
    int Kind;
    // Written as 0xRRGGBB without alpha. BuildChart converts with fromRgb, which gives an opaque
    // colour, and makes the area translucent separately.
    QRgb Colour;
};
const TSeriesDef cSeries[] = {
    {"SeriesWarning", "Warning", 0, 0xFF8080}, {"SeriesP1", "p1", 1, 0x0000FF},  {"SeriesP2", "p2", 1, 0xFF0000},
    {"SeriesPv", "pv", 1, 0x808080},           {"SeriesAp1", "Ap1", 2, 0x00C000}, {"SeriesAp2", "Ap2", 2, 0x00C000},
    {"SeriesAp3", "Ap3", 2, 0x00C000},         {"SeriesQPlus", "q+", 2, 0xFFFFFF}, {"SeriesQax", "q(ax)", 2, 0xFF0000},
    {"SeriesQ100", "q100", 2, 0xFFFF00}};

// The document's three calculation switches off for a scope, and back however it ends.
class TSwitchesOff
{
public:
    explicit TSwitchesOff(TSuperCalcModule* doc)
    {
        // A document without one of these switches is accepted; the switches it has are kept with
        // their status before being set to 0.
        for (const char* name : {"WhatToCalculate", "QmOrQv", "QmOrQvMoist"})
            if (TCustomCalcMultiSwitch* s = Switch(doc, name)) {
                FKept.emplace_back(s, s->GetSwitchStatus());
                s->SetSwitchStatus(0);
            }
    }
    // Puts the switches back in the reverse order of switching off. Each has its own try block, so
    // a failure at one does not keep the others from returning, and no exception leaves the
    // destructor, which would end the program.
    ~TSwitchesOff()
    {
        for (auto it = FKept.rbegin(); it != FKept.rend(); ++it) {
            try {
                it->first->SetSwitchStatus(it->second);
            } catch (...) {
            }
        }
    }
    TSwitchesOff(const TSwitchesOff&) = delete;
    TSwitchesOff& operator=(const TSwitchesOff&) = delete;

private:
    // Borrowed pointers into the document, which therefore has to outlive this object.
    std::vector<std::pair<TCustomCalcMultiSwitch*, int>> FKept;
};

// The printer's orientation comes back however the printing ends.
class TLandscape
{
public:
    // Remembers the orientation in the initialiser list, before the body changes it.
    explicit TLandscape(QPrinter& printer) : FPrinter(printer), FWas(printer.pageLayout().orientation())
    {
        printer.setPageOrientation(QPageLayout::Landscape);
    }
    ~TLandscape() { FPrinter.setPageOrientation(FWas); }
    TLandscape(const TLandscape&) = delete;
    TLandscape& operator=(const TLandscape&) = delete;

private:
    QPrinter& FPrinter;
    QPageLayout::Orientation FWas;
};

} // namespace

// Builds the edits on the left, the chart beside them taking the spare width, and below them the
// instruction and a row with the error line and buttons. The print and valve actions serve the
// chart's context menu as well. No document is attached yet; SetSCM does that.
TFormKurzSchluss::TFormKurzSchluss(QWidget* owner) : TFormDevavu(owner)
{
    setObjectName(QStringLiteral("FormKurzSchluss"));
    setWindowTitle(Translate("DEVAVU Anlagensystem"));
    setModal(true);
    SetRegKey(rkClassName);
    resize(900, 600);
    auto* column = new QVBoxLayout(this);
    auto* top = new QHBoxLayout;
    column->addLayout(top, 1);
    auto* edits = new QWidget(this);
    edits->setObjectName(QStringLiteral("PanelEdits"));
    BuildEdits(edits);
    top->addWidget(edits);
    BuildChart();
    top->addWidget(FChart, 1);
    auto* help = new QLabel(Translate("Zum Aendern der Werte einfach die gruenen oder gelben Punkte mit der linken "
                                      "Maustaste anklicken und an die gewuenschte Stelle verschieben."),
                            this);
    help->setObjectName(QStringLiteral("LabelInstruction"));
    help->setWordWrap(true);
    column->addWidget(help);

    auto* buttons = new QHBoxLayout;
    FLabelError = new QLabel(this);
    FLabelError->setObjectName(QStringLiteral("LabelError"));
    FLabelError->setStyleSheet(QStringLiteral("QLabel { color: red; font-weight: bold; }"));
    buttons->addWidget(FLabelError, 1);
    ActionPrint = new QAction(Translate("Drucken"), this);
    ActionPrint->setObjectName(QStringLiteral("ActionPrint"));
    ActionPrint->setToolTip(Translate("Ausdruck des Anlagensystems"));
    ActionEditValve = new QAction(Translate("Ventilauswahl"), this);
    ActionEditValve->setObjectName(QStringLiteral("ActionEditValve"));
    ActionEditValve->setToolTip(Translate("Ventilauswahl"));
    auto* valve = new QPushButton(ActionEditValve->text(), this);
    valve->setObjectName(QStringLiteral("ButtonEditValve"));
    // The button only forwards to the action, so menu and button run the same command.
    connect(valve, &QPushButton::clicked, ActionEditValve, &QAction::trigger);
    FButtonApply = new QPushButton(Translate("Uebernehmen"), this);
    FButtonApply->setObjectName(QStringLiteral("ButtonApply"));
    FButtonOk = new QPushButton(Translate("Ok"), this);
    FButtonOk->setObjectName(QStringLiteral("ButtonOk"));
    FButtonOk->setDefault(true);
    FButtonCancel = new QPushButton(Translate("Abbrechen"), this);
    FButtonCancel->setObjectName(QStringLiteral("ButtonCancel"));
    for (QPushButton* b : {valve, FButtonApply, FButtonOk, FButtonCancel}) buttons->addWidget(b);
    column->addLayout(buttons);

    connect(FButtonOk, &QPushButton::clicked, this, [this] { ButtonOkClick(); });
    connect(FButtonCancel, &QPushButton::clicked, this, [this] { done(mrCancel); });
    connect(FButtonApply, &QPushButton::clicked, this, [this] { ButtonApplyClick(); });
    // NA means that no particular Kv is asked for: Launch then skips its message and opens the
    // valve panel directly.
    connect(ActionEditValve, &QAction::triggered, this, [this] { OpenValveDataDialog(NA); });
    connect(ActionPrint, &QAction::triggered, this, [this] { ActionPrintExecute(); });
    FChart->setContextMenuPolicy(Qt::CustomContextMenu);
    auto* popup = new QMenu(this);
    popup->addAction(ActionPrint);
    popup->addAction(ActionEditValve);
    connect(FChart, &QWidget::customContextMenuRequested, this,
            [this, popup](const QPoint& at) { popup->popup(FChart->mapToGlobal(at)); });
    // Comes last because it shows the initial plant values in edits that BuildEdits has to have
    // created first.
    WriteEdits();
}

TFormKurzSchluss::~TFormKurzSchluss() = default;

// Creates the five groups first and then fills them from cEdits, so an edit finds its group box
// and grid by the group index.
void TFormKurzSchluss::BuildEdits(QWidget* panel)
{
    auto* column = new QVBoxLayout(panel);
    column->setContentsMargins(0, 0, 0, 0);
    std::array<QGridLayout*, 5> grids{};
    for (int g = 0; g < 5; ++g) {
        FGroups[g] = new QGroupBox(Translate(QLatin1String(cGroups[g])), panel);
        grids[g] = new QGridLayout(FGroups[g]);
        column->addWidget(FGroups[g]);
    }
    column->addStretch(1);
    for (const TEditDef& d : cEdits) {
        auto* edit = new TScienceNumEdit(FGroups[d.Group]);
        const QString name = QLatin1String(d.Name);
        edit->setObjectName(QStringLiteral("ScienceNumEdit") + name);
        edit->SetSignificantDigits(5);
        edit->setFixedWidth(110);
        if (d.Hint) edit->setToolTip(Translate(QLatin1String(d.Hint)));
        QGridLayout* grid = grids[d.Group];
        // Taken before anything is added, so label and edit share one new row at the end of their
        // group's grid.
        const int row = grid->rowCount();
        auto* label = new QLabel(Translate(QLatin1String(d.Label)), FGroups[d.Group]);
        grid->addWidget(label, row, 0);
        grid->addWidget(edit, row, 1);
        // The handler carries the edit's name because EditChanged decides by it which of q100 and
        // a follows the other.
        edit->OnValueChange = [this, name] { EditChanged(name); };
        FEdits[name] = edit;
        // The hidden edit still has a task: ReadEdits refills the whole plant from the edits, and
        // pv1 survives that only because WriteEdits has stored it here.
        if (name == QLatin1String("Pv1")) {
            edit->setReadOnly(true);
            edit->hide();
            label->hide();
        }
        // The short-circuit values are results. ReadEdits leaves them out, so text typed here
        // would not reach the plant.
        if (d.Group == 4) edit->setReadOnly(true);
    }
    FGroups[4]->setEnabled(false);
    for (int k = 0; k < 2; ++k) {
        // The boxes belong to the second and third point, hence k + 1; the first point cannot be
        // hidden.
        FHide[k] = new QCheckBox(Translate("Ausblenden"), FGroups[k + 1]);
        FHide[k]->setObjectName(k == 0 ? QStringLiteral("CheckBoxHideOp2") : QStringLiteral("CheckBoxHideOp3"));
        grids[k + 1]->addWidget(FHide[k], grids[k + 1]->rowCount(), 1);
        // Bound to clicked and not to toggled: setChecked in SetHide2 and SetHide3 does not emit
        // clicked, so loading a document starts no recalculation from here.
        connect(FHide[k], &QCheckBox::clicked, this, [this, k](bool on) {
            (k == 0 ? fPlant.HideOp2 : fPlant.HideOp3) = on;
            ApplyChanges(true, false);
        });
    }
}

// Creates the series empty from cSeries; ShowCurves fills them. The event filter goes on the
// viewport, since that is the widget of a graphics view which receives the mouse events.
void TFormKurzSchluss::BuildChart()
{
    FChart = new TKelChart(this);
    FChart->setObjectName(QStringLiteral("KelChart1"));
    FChart->SetAutoColor(false);
    for (const TSeriesDef& d : cSeries) {
        QAbstractSeries* s = nullptr;
        const QColor colour = QColor::fromRgb(d.Colour);
        if (d.Kind == 0) {
            auto* area = new QAreaSeries(new QLineSeries);
            // The area series does not own its line: it goes with the area.
            area->upperSeries()->setParent(area);
            QColor band = colour;
            band.setAlpha(128); // 50 % transparent
            area->setColor(band);
            area->setPen(Qt::NoPen);
            s = area;
            s->setProperty("InLegend", false);
        } else if (d.Kind == 1) {
            s = new QLineSeries;
        } else {
            auto* points = new QScatterSeries;
            points->setMarkerShape(QScatterSeries::MarkerShapeRotatedRectangle);
            points->setMarkerSize(11);
            points->setColor(colour);
            points->setBorderColor(Qt::black);
            s = points;
        }
        s->setObjectName(QLatin1String(d.Name));
        s->setName(QLatin1String(d.Title));
        FChart->AddSeries(s, d.Kind == 0);
        if (d.Kind == 1) TKelChart::SetLinePen(s, colour, 2, false);
        FSeries[QLatin1String(d.Name)] = s;
    }
    QCategoryAxis* right = FChart->RightAxis();
    // The right axis stays at 0 to 1 and hidden. ShowCurves refreshes it but gives it no new
    // limits, unlike the bottom and left axes.
    right->setProperty("Fixed", true);
    right->setProperty("Minimum", 0.0);
    right->setProperty("Maximum", 1.0);
    right->setVisible(false);
    FChart->Loaded();
    FChart->viewport()->installEventFilter(this);
    // Without tracking, move events would come only with a button held, and the cursor could not
    // change when the mouse passes over a point.
    FChart->viewport()->setMouseTracking(true);
}

// Null for a name not in cEdits; ReadEdits and WriteEdits allow for that.
TScienceNumEdit* TFormKurzSchluss::Edit(const char* name) const
{
    const auto it = FEdits.find(QLatin1String(name));
    return it == FEdits.end() ? nullptr : it->second;
}

// Null for a name not in cSeries. ShowCurves and eventFilter use some results without a test, so
// the names they pass have to stay in that table.
QAbstractSeries* TFormKurzSchluss::Series(const char* name) const
{
    const auto it = FSeries.find(QLatin1String(name));
    return it == FSeries.end() ? nullptr : it->second;
}

// ---- values between the edits and the plant

void TFormKurzSchluss::ReadEdits()
{
    // An empty edit becomes NA and not 0, so a value not entered remains distinct from a flow or
    // pressure of zero.
    const auto v = [this](const char* name) {
        TScienceNumEdit* e = Edit(name);
        return !e || e->Empty() ? Extended(NA) : e->Value();
    };
    // All inputs are read at once, whichever edit changed. The calculated qmax and ax are left as
    // they are in the plant.
    fPlant.q = {v("q1"), v("q2"), v("q3")};
    fPlant.p1 = {v("p11"), v("p12"), v("p13")};
    fPlant.p2 = {v("p21"), v("p22"), v("p23")};
    fPlant.q100 = v("q100");
    fPlant.a = v("a");
    fPlant.pv1 = v("Pv1");
}

void TFormKurzSchluss::WriteEdits()
{
    // While the flag is set, EditChanged returns at once. Otherwise a value written here could
    // read back half-updated edits and start another recalculation.
    fWriting = true;
    struct TEnd
    {
        bool& Flag;
        // Clears the flag also when a SetValue throws; if it stayed set, the window would ignore
        // all later input.
        ~TEnd() { Flag = false; }
    } end{fWriting};
    const std::pair<const char*, Extended> values[] = {
        {"q1", fPlant.q[0]},   {"q2", fPlant.q[1]},   {"q3", fPlant.q[2]},  {"p11", fPlant.p1[0]},
        {"p12", fPlant.p1[1]}, {"p13", fPlant.p1[2]}, {"p21", fPlant.p2[0]}, {"p22", fPlant.p2[1]},
        {"p23", fPlant.p2[2]}, {"q100", fPlant.q100}, {"a", fPlant.a},       {"Pv1", fPlant.pv1},
        {"qmax", fPlant.qmax}, {"ax", fPlant.ax}};
    for (const auto& [name, value] : values)
        if (TScienceNumEdit* e = Edit(name)) e->SetValue(value);
}

// Answers a change in one edit. Of q100 and a, the one typed determines the other through the
// first point's flow: with q1 = 100, a q100 of 150 gives a = 1.5, and an a of 2 gives q100 = 200.
// A missing q1 gives NA, as does q1 = 0 when dividing.
void TFormKurzSchluss::EditChanged(const QString& name)
{
    if (fWriting) return;
    ReadEdits();
    if (name == QLatin1String("qmax") || name == QLatin1String("ax")) {
        ShowCurves();
    } else if (name == QLatin1String("q100")) {
        fPlant.a = Avail(fPlant.q100) && Avail(fPlant.q[0]) && fPlant.q[0] != 0 ? fPlant.q100 / fPlant.q[0]
                                                                               : Extended(NA);
        // A changed full-travel flow may need another valve, so the Kv is checked here, unlike
        // after a changed operating point.
        ApplyChanges(true, true);
    } else if (name == QLatin1String("a")) {
        fPlant.q100 = Avail(fPlant.a) && Avail(fPlant.q[0]) ? fPlant.q[0] * fPlant.a : Extended(NA);
        ApplyChanges(true, true);
    } else {
        ApplyChanges(true, false);
    }
}

// ---- the document

void TFormKurzSchluss::SetSCM(TCustomSCM3ControlValves* document)
{
    fSCM = document;
    if (!fSCM) return;
    // The snapshot comes before UpdateValues, which recalculates the document, so a cancel returns
    // to the state at opening.
    StoreSCM();
    // Read before the history is switched off below; afterwards the document's own setting would
    // be lost and closing could not hand it back.
    fStoreUseHistory = fSCM->UseHistory();
    // The recalculations inside the window make no undo steps of their own.
    fSCM->SetUseHistory(false);
    UpdateValues();
    TCustomMCM3ControlValves* m = fSCM->GetMCMControlValves();
    // The check boxes mean the opposite of the document's switches: a point in use is a point not
    // hidden.
    SetHide3(!m->Use3rdOp->GetChecked());
    SetHide2(!m->Use2ndOp->GetChecked());
}

void TFormKurzSchluss::StoreSCM()
{
    // Replaces the snapshot kept so far; called at opening and again on each apply.
    if (fSCM) fMemoryStream = fSCM->SaveSnapshot(false);
}

// Takes the document back to the last snapshot, from opening or from the last apply. Without a
// document or a snapshot it does nothing.
void TFormKurzSchluss::Restore()
{
    if (!fSCM || fMemoryStream.isEmpty()) return;
    TBusyCursorGuard busy;
    fSCM->BeginSetValues();
    fSCM->Storno();
    fSCM->LoadSnapshot(fMemoryStream);
}

// Counts the complete operating points from the first on and stops at the first gap. A point needs
// p1, p2 and flow, and the second and third also their switch. With the second switched off the
// result is 1, even if the third is complete.
int TFormKurzSchluss::GetNoOfAps() const
{
    if (!fSCM) return 0;
    TCustomMCM3ControlValves* m = fSCM->GetMCMControlValves();
    const auto all = [](std::initializer_list<const TCalcParameter*> ps) {
        for (const TCalcParameter* p : ps)
            if (!Avail(p->GetCalcValue())) return false;
        return true;
    };
    if (!all({m->P1, m->p2, m->Qm})) return 0;
    if (!m->Use2ndOp->GetChecked() || !all({m->P1Ap2, m->p2Ap2, m->QmAp2})) return 1;
    if (!m->Use3rdOp->GetChecked() || !all({m->P1Ap3, m->p2Ap3, m->QmAp3})) return 2;
    return 3;
}

void TFormKurzSchluss::SetHide2(bool value)
{
    // Box and plant flag are set together; the click handler sets the flag alone because the box
    // has then already changed.
    FHide[0]->setChecked(value);
    fPlant.HideOp2 = value;
}

void TFormKurzSchluss::SetHide3(bool value)
{
    FHide[1]->setChecked(value);
    fPlant.HideOp3 = value;
}

void TFormKurzSchluss::UpdateValues() { UpdateValues(false); }

// Reads the document back into the plant and shows it. Pass true only if the document's QMax
// already belongs to its present values; otherwise it is calculated here first. Points beyond the
// count from GetNoOfAps keep the values the plant had.
void TFormKurzSchluss::UpdateValues(bool qmaxKnown)
{
    if (!fSCM) return;
    TCustomMCM3ControlValves* m = fSCM->GetMCMControlValves();
    FChart->LeftAxis()->setTitleText(MxFormat(Translate("Druck [%s]"), {m->P1->GetUnitName()}));
    FChart->BottomAxis()->setTitleText(MxFormat(Translate("Massendurchfluss [%s]"), {m->Qm->GetUnitName()}));
    for (QGroupBox* g : FGroups) g->show();
    fPlant.Liquid = m->Phase->GetSwitchStatus() == phLiquid;
    const int n = GetNoOfAps();
    if (n >= 1) {
        fPlant.q[0] = Display(fSCM, "Qm");
        fPlant.p1[0] = Display(fSCM, "P1");
        fPlant.p2[0] = Display(fSCM, "p2");
        fPlant.pv1 = Display(fSCM, "Pv1");
    }
    if (n >= 2) {
        fPlant.q[1] = Display(fSCM, "QmAp2");
        fPlant.p1[1] = Display(fSCM, "P1Ap2");
        fPlant.p2[1] = Display(fSCM, "p2Ap2");
    }
    if (n >= 3) {
        fPlant.q[2] = Display(fSCM, "QmAp3");
        fPlant.p1[2] = Display(fSCM, "P1Ap3");
        fPlant.p2[2] = Display(fSCM, "p2Ap3");
    }
    // Right after ReCalculate, when no valve panel came between, the document's maximum flow is that of the
    // values just written.
    if (!qmaxKnown) {
        const bool history = fSCM->UseHistory();
        fSCM->SetUseHistory(false);
        struct TBack
        {
            TCustomSCM3ControlValves& Doc;
            bool History;
            // Restores the history setting found on entry, also when the calculation throws.
            ~TBack() { Doc.SetUseHistory(History); }
        } back{*fSCM, history};
        fSCM->CalculateQMax(false);
    }
    const Extended qmax = Display(fSCM, "QMax");
    // The document's maximum flow takes the place of q100 and a follows from it: QMax = 180 with
    // q1 = 120 gives a = 1.5. Without a QMax the a kept in the plant determines q100 instead.
    if (Avail(qmax)) {
        fPlant.q100 = qmax;
        fPlant.a = Avail(fPlant.q[0]) && fPlant.q[0] != 0 ? qmax / fPlant.q[0] : Extended(NA);
    } else {
        fPlant.q100 = Avail(fPlant.q[0]) && Avail(fPlant.a) ? fPlant.q[0] * fPlant.a : Extended(NA);
    }
    CheckInputs();
    ShowCurves();
}

// Shows the plant's verdict in the error line, writes the plant to the edits and enables or
// disables OK and apply. It clears an earlier message, so anything added by ShowInletFlashes has
// to come after it.
void TFormKurzSchluss::CheckInputs()
{
    const QString error = fPlant.CheckInputs();
    FLabelError->setText(error.isEmpty() ? QString() : Translate(error));
    WriteEdits();
    SetSystemOk(error.isEmpty());
}

void TFormKurzSchluss::SetSystemOk(bool value)
{
    fSystemOk = value;
    FButtonOk->setEnabled(value);
    FButtonApply->setEnabled(value);
}

void TFormKurzSchluss::ShowCurves()
{
    // Emptied before the test for a document, so that without one no old curves remain.
    for (const auto& [name, s] : FSeries) {
        if (auto* xy = qobject_cast<QXYSeries*>(s)) xy->clear();
        else if (auto* area = qobject_cast<QAreaSeries*>(s)) area->upperSeries()->clear();
    }
    if (!fSCM) return;
    // The number of complete points decides which series the plant can supply; their coordinates
    // are in display units, flow on x and pressure on y.
    const Charts::tPlantSeries c = fPlant.Series(GetNoOfAps());
    const auto put = [this](const char* name, const QList<QPointF>& pts) {
        QAbstractSeries* s = Series(name);
        // An area series takes its points through its upper line, so the cast tells the two kinds
        // apart.
        if (auto* xy = qobject_cast<QXYSeries*>(s)) xy->replace(pts);
        else if (auto* area = qobject_cast<QAreaSeries*>(s)) area->upperSeries()->replace(pts);
    };
    const char* const aps[] = {"SeriesAp1", "SeriesAp2", "SeriesAp3"};
    for (int k = 0; k < 3; ++k) {
        put(aps[k], c.Ap[k]);
        Series(aps[k])->setVisible(c.ApShown[k]);
    }
    // The q+ point belongs to the first operating point and shares its visibility.
    Series("SeriesQPlus")->setVisible(c.ApShown[0]);
    put("SeriesQPlus", c.QPlus);
    put("SeriesQ100", c.Q100);
    put("SeriesP1", c.P1);
    put("SeriesP2", c.P2);
    put("SeriesPv", c.Pv);
    put("SeriesQax", c.Qax);
    put("SeriesWarning", c.Warning);
    // Axes from zero to a little above the largest value shown.
    double qTop = 0, pTop = 0;
    for (const QList<QPointF>* pts : {&c.Ap[0], &c.Ap[1], &c.Ap[2], &c.QPlus, &c.Q100, &c.P1, &c.P2, &c.Pv, &c.Qax})
        for (const QPointF& p : *pts) qTop = std::max(qTop, p.x()), pTop = std::max(pTop, p.y());
    const std::tuple<QCategoryAxis*, double, const char*> axes[] = {{FChart->BottomAxis(), qTop, "#,##0"},
                                                                     {FChart->LeftAxis(), pTop, "#,##0.0#"}};
    for (const auto& [axis, top, picture] : axes) {
        // With a largest value of 830, 830 * 1.1 = 913 becomes 910, and a fifth of that, 182,
        // becomes a step of 200. Rounding to two digits shifts the limit by less than the ten
        // percent added, so the largest point stays inside. With nothing above zero the axis runs
        // to 1.
        const double max = top > 0 ? double(RoundSignificant(top * 1.1, 2)) : 1.0;
        axis->setProperty("Fixed", true);
        axis->setProperty("Minimum", 0.0);
        axis->setProperty("Maximum", max);
        // About five labels: the flows' long numbers keep their room.
        axis->setProperty("Increment", double(RoundSignificant(max / 5, 1)));
        FChart->SetAxisValues(axis, false);
        axis->setProperty("ValueFormat", QString::fromLatin1(picture));
        FChart->SetAxisValues(axis, false);
    }
    FChart->SetAxisValues(FChart->RightAxis(), false);
}

// The common path for a changed plant: check, write to the document, read back, redraw. The input
// check sets the error line and the buttons but does not hold back the recalculation.
void TFormKurzSchluss::ApplyChanges(bool recalc, bool checkKv)
{
    CheckInputs();
    if (recalc) {
        // Cleared before ReCalculate, which sets it again through OpenValveDataDialog. If the
        // valve panel was involved, UpdateValues has to calculate the maximum flow anew.
        fValveDialogOpened = false;
        // Kept aside because UpdateValues overwrites both with figures derived from the document's
        // QMax.
        const Extended q100 = fPlant.q100, a = fPlant.a;
        ReCalculate(checkKv);
        UpdateValues(!fValveDialogOpened);
        // No valve reaches a q100 at which the liquid flashes before it: the typed value stays, and the error
        // line says why, rather than the document's full-travel flow taking its place unexplained.
        if (fInletFlashes) {
            fPlant.q100 = q100;
            fPlant.a = a;
            CheckInputs();
            ShowInletFlashes();
        }
    }
    ShowCurves();
}

void TFormKurzSchluss::ShowInletFlashes()
{
    // An error of the plant check has priority; CheckInputs has then already disabled the buttons.
    if (!FLabelError->text().isEmpty()) return;
    FLabelError->setText(Translate("Fehler: p1(q100) < pv, die Fluessigkeit verdampft vor dem Ventil"));
    SetSystemOk(false);
}

// Writes the plant to the document and recalculates. With checkKv it also determines the Kv needed
// at q100 and asks for another valve if that differs from the kvs. False means that the inlet
// flashes or that the valve change was declined; ButtonOkClick then keeps the window open, while
// ApplyChanges goes by the two flags.
bool TFormKurzSchluss::ReCalculate(bool checkKv)
{
    if (!fSCM) return true;
    bool result = true;
    TCustomMCM3ControlValves* m = fSCM->GetMCMControlValves();
    TCalcUpdateGuard bracket(fSCM, true);
    // Declared after the update bracket and so destroyed before it: the switches are back in place
    // while the bracket is still open.
    TSwitchesOff switches(fSCM);
    {
        // This scope closes before CalculateQMax, so the maximum flow is calculated after all new
        // values have been set.
        TSetValuesGuard values(*fSCM);
        // Gives a document without a kvs a starting value: a kv of 40 with a = 1.5 gives 60. A kvs
        // already there is left alone.
        if (Avail(m->kv->GetValue()) && !Avail(m->kvs->GetValue()) && Avail(fPlant.a))
            m->kvs->SetUserValue(m->kv->GetValue() * fPlant.a);
        m->Use2ndOp->SetChecked(!GetHide2());
        // A point switched on without a temperature takes that of the point before it. The second
        // comes first, since the third takes its value from it.
        if (m->Use2ndOp->GetChecked() && !Avail(m->T1Ap2->GetValue())) m->T1Ap2->SetUserValue(m->T1->GetValue());
        m->Use3rdOp->SetChecked(!GetHide3());
        if (m->Use3rdOp->GetChecked() && !Avail(m->T1Ap3->GetValue())) m->T1Ap3->SetUserValue(m->T1Ap2->GetValue());
        const std::pair<const char*, Extended> points[] = {
            {"Qm", fPlant.q[0]},    {"QmAp2", fPlant.q[1]}, {"QmAp3", fPlant.q[2]}, {"P1", fPlant.p1[0]},
            {"p2", fPlant.p2[0]},   {"P1Ap2", fPlant.p1[1]}, {"p2Ap2", fPlant.p2[1]}, {"P1Ap3", fPlant.p1[2]},
            {"p2Ap3", fPlant.p2[2]}};
        // The plant holds display units, so the values go in through SetDisplay and not as basic
        // values.
        for (const auto& [name, value] : points) SetDisplay(fSCM, name, value);
    }
    fSCM->CalculateQMax(false);
    // Reset on each run, so without a Kv check no earlier finding is carried over to ApplyChanges
    // or ButtonOkClick.
    fInletFlashes = false;
    if (checkKv && Avail(fPlant.q100)) {
        // CalculateStrokePos gets the flow in the basic unit, whereas the plant holds the
        // displayed one.
        const Extended q100 = m->QMax->ConvertToBasic(fPlant.q100);
        Extended kv = NA, h = NA;
        fSCM->CalculateStrokePos(q100, kv, h);
        // A liquid whose inlet flashes at q100 has no Kv there; the one computed is the vapour's, and the error
        // line says why no valve is asked for.
        fInletFlashes = fPlant.Liquid && Charts::InletFlashesAtX(*fSCM);
        if (fInletFlashes)
            result = false;
        else if (Avail(kv) && !Equal(kv, Value(fSCM, "kvs"), 2))
            result = OpenValveDataDialog(kv);
    }
    return result;
}

// ---- the valve choice

bool TFormKurzSchluss::OpenValveDataDialog(Extended kv)
{
    // Set even if the user declines, because the panel's start or its restoring can change the
    // document; ApplyChanges then has the maximum flow calculated again.
    fValveDialogOpened = true;
    TFormEditCVCurvesValveData panel(this);
    // Lets a listener reach the panel before it is initialised and shown.
    if (OnPanelCreated) OnPanelCreated(panel);
    return Launch(panel, kv);
}

// Has the user choose a valve, for a required Kv in basic units or, with NA, freely. A kvs that is
// not a user entry is replaced by the rounded Kv once the message is confirmed; with an entered
// kvs the panel opens for the choice. True means the document holds an accepted valve; on a
// refusal the panel restores it.
bool TFormKurzSchluss::Launch(TFormCustomEditCVCurves& panel, Extended kv)
{
    if (!fSCM) return false;
    TCustomMCM3ControlValves* m = fSCM->GetMCMControlValves();
    {
        // The scope ends before the message or the panel appears, so the user does not meet them
        // with a busy cursor.
        TBusyCursorGuard busy;
        panel.Initialize(fSCM, fSCM->GetIdentifier());
    }
    // Read before the kvs is changed below, since setting it may alter its input state.
    const bool kvsEntered = m->kvs->GetInputState() == isUser;
    if (Avail(kv)) {
        QString shown;
        {
            TCalcUpdateGuard bracket(fSCM, true);
            if (!kvsEntered) {
                // Set in the basic unit first, then rounded in the display unit, so that the user
                // sees a round figure: 63.7 becomes 64.
                m->kvs->SetValue(kv);
                m->kvs->SetDisplayValue(RoundSignificant(m->kvs->GetDisplayValue(), 2));
                shown = FormatFloatPicture(m->kvs->GetDisplayValue(), QStringLiteral("#,##0.###"));
            } else {
                // An entered kvs is not touched; the required value is only converted and rounded
                // for the text.
                shown = FormatFloatPicture(RoundSignificant(m->kvs->ConvertToUnit(kv), 2), QStringLiteral("#,##0.###"));
            }
        }
        const QString caption = m->kvs->GetShortCaption();
        const QString text =
            MxFormat(Translate("Um die gewaehlte Menge fuer Q100 zu erreichen, muss der %s-Wert geaendert werden."),
                     {caption}) +
            u'\n' + MxFormat(Translate("Waehlen Sie bitte ein entsprechendes Ventil mit einem %s-Wert von %s aus."),
                             {caption, shown});
        if (KelMessageDlg(text, mtConfirmation, MsgButtons({mbOK, mbCancel}), 0) != mrOk) {
            panel.Restore();
            return false;
        }
        // The kvs proposed above is already in the document, so confirming the message is enough
        // and the panel is not opened.
        if (!kvsEntered) {
            UpdateValues();
            return true;
        }
    }
    if (panel.exec() == mrOk) {
        UpdateValues();
        return true;
    }
    panel.Restore();
    return false;
}

// ---- buttons and closing

void TFormKurzSchluss::ButtonOkClick()
{
    // A declined valve change keeps the window open.
    if (!ReCalculate(true)) {
        if (fInletFlashes) ShowInletFlashes();
        return;
    }
    // The history is handed back before the step is added, so all changes made in the window go in
    // as one step under the document's own setting.
    if (fSCM) {
        fSCM->SetUseHistory(fStoreUseHistory);
        fSCM->AddToHistory();
    }
    done(mrOk);
}

void TFormKurzSchluss::ButtonApplyClick()
{
    if (!fSCM) return;
    // The history is on just for this step and goes off again below, because the window stays open
    // and keeps recalculating.
    fSCM->SetUseHistory(fStoreUseHistory);
    fSCM->AddToHistory();
    // The applied state is the one a cancel returns to.
    StoreSCM();
    fSCM->SetUseHistory(false);
}

void TFormKurzSchluss::showEvent(QShowEvent* event)
{
    TFormDevavu::showEvent(event);
    fPlant.q100 = Avail(fPlant.q[0]) && Avail(fPlant.a) ? fPlant.q[0] * fPlant.a : Extended(NA);
    CheckInputs();
    ShowCurves();
}

// OK and cancel both end here, so the history setting returns with either result. The document is
// not restored here; ExecutePlantSystemWindow does that after exec.
void TFormKurzSchluss::done(int result)
{
    TFormDevavu::done(result);
    if (fSCM) fSCM->SetUseHistory(fStoreUseHistory);
}

void TFormKurzSchluss::closeEvent(QCloseEvent* event)
{
    TFormDevavu::closeEvent(event);
    // A refused close leaves the window open, and the history then has to stay off.
    if (event->isAccepted() && fSCM) fSCM->SetUseHistory(fStoreUseHistory);
}

// Prints the chart in landscape on one page. False if the painter cannot start or finish on the
// printer.
bool TFormKurzSchluss::PrintChart(QPrinter& printer)
{
    // Set before the painter begins, as the page layout has to be settled by then. Being declared
    // first, it is destroyed after the painter, so the orientation changes back when painting is
    // over.
    TLandscape landscape(printer);
    QPainter painter;
    if (!painter.begin(&printer)) return false;
    const QRect page = painter.viewport();
    FChart->PrintScaled(painter, page, page.width());
    return painter.end();
}

void TFormKurzSchluss::ActionPrintExecute()
{
    QPrinter printer(QPrinter::HighResolution);
    if (const QString file = AutomationPrintFile(); !file.isEmpty()) {
        // In automation the PDF file stands in for every printer, without a dialog.
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(file);
    } else {
        // The printer dialog of the calculations, print to file included.
        const TPrinterDialog& dialog = PrinterDialog();
        TPrinterChoice choice;
        choice.PrinterName = ChosenPrinterName();
        // Without a registered dialog, or when the user cancels, nothing is printed and no message
        // appears.
        if (!dialog || !dialog(choice, this)) return;
        if (!choice.OutputFile.isEmpty()) {
            printer.setOutputFormat(QPrinter::PdfFormat);
            printer.setOutputFileName(choice.OutputFile);
        } else {
            printer.setPrinterName(choice.PrinterName);
            // Remembered for the next printing; a print to file leaves the earlier choice as it
            // is.
            SetChosenPrinterName(choice.PrinterName);
        }
        printer.setCopyCount(choice.Copies);
    }
    if (!PrintChart(printer))
        KelMessageDlg(Translate("Beim Drucken von %s ist folgender Fehler aufgetreten:")
                              .replace(QStringLiteral("%s"), windowTitle()) +
                          QStringLiteral("\r\r") + Translate("Der Drucker ist nicht bereit."),
                      mtError, MsgButtons({mbOK}), 0);
}

// ---- dragging the points

QPoint TFormKurzSchluss::PointOnScreen(QAbstractSeries* series, int index) const
{
    const QList<QPointF> pts = TKelChart::SeriesPoints(series);
    if (index < 0 || index >= pts.size()) return {};
    return FChart->mapFromScene(FChart->Chart()->mapToPosition(pts[index], series));
}

void TFormKurzSchluss::SetMVMoving(bool value)
{
    fMVMoving = value;
    FChart->viewport()->setCursor(value ? Qt::ClosedHandCursor : Qt::ArrowCursor);
}

// Handles the mouse on the chart's viewport: a press picks a point, a release applies its new
// place, and moves in between change no values. Events of other objects go to the base class.
bool TFormKurzSchluss::eventFilter(QObject* watched, QEvent* event)
{
    if (!FChart || watched != FChart->viewport()) return TFormDevavu::eventFilter(watched, event);
    const auto hit = [this](const QPoint& at, int& index) -> QAbstractSeries* {
        // The order decides where points overlap: q100 is found before the operating points.
        // Hidden series cannot be picked up.
        for (const char* name : {"SeriesQ100", "SeriesAp1", "SeriesAp2", "SeriesAp3"}) {
            QAbstractSeries* s = Series(name);
            if (!s->isVisible()) continue;
            const int n = int(TKelChart::SeriesPoints(s).size());
            for (int i = 0; i < n; ++i)
                if ((PointOnScreen(s, i) - at).manhattanLength() <= 7) {
                    index = i;
                    return s;
                }
        }
        return nullptr;
    };
    switch (event->type()) {
    case QEvent::MouseButtonPress: {
        auto* mouse = static_cast<QMouseEvent*>(event);
        int index = -1;
        QAbstractSeries* s = hit(mouse->position().toPoint(), index);
        if (!s) break;
        // The point is recorded for whichever button was pressed, but only the left one starts a
        // drag. The position serves MouseUp to tell a click from a move.
        fMVSeries = s;
        fMVIndex = index;
        fMVOld = mouse->position().toPoint();
        if (mouse->button() == Qt::LeftButton && !fMVMoving) SetMVMoving(true);
        return true;
    }
    case QEvent::MouseMove: {
        // During a drag the closed hand stays; the hover cursors below would replace it.
        if (fMVMoving) break;
        int index = -1;
        QAbstractSeries* s = hit(static_cast<QMouseEvent*>(event)->position().toPoint(), index);
        if (!s)
            FChart->viewport()->unsetCursor();
        else
            FChart->viewport()->setCursor(s == Series("SeriesQ100") || index == 0 ? Qt::SizeHorCursor
                                                                                   : Qt::SizeVerCursor);
        break;
    }
    case QEvent::MouseButtonRelease:
        if (fMVMoving) {
            MouseUp(static_cast<QMouseEvent*>(event)->position().toPoint());
            return true;
        }
        break;
    default: break;
    }
    return TFormDevavu::eventFilter(watched, event);
}

// Applies the drag. Only one coordinate of the drop position is used, the flow or the pressure,
// depending on the point picked up.
void TFormKurzSchluss::MouseUp(const QPoint& at)
{
    struct TEnd
    {
        TFormKurzSchluss& Form;
        // Ends the drag on each way out, an exception in the recalculation included; otherwise the
        // window would stay in the moving state.
        ~TEnd() { Form.SetMVMoving(false); }
    } end{*this};
    // A click without movement changes nothing and starts no recalculation.
    if (at == fMVOld || !fMVSeries) return;
    // Converted before ApplyChanges, which can rescale the axes; the same pixel would then mean
    // another value.
    const QPointF v = FChart->Chart()->mapToValue(FChart->mapToScene(at), fMVSeries);
    if (fMVSeries == Series("SeriesQ100")) {
        fPlant.q100 = v.x();
        fPlant.a = Avail(fPlant.q[0]) && fPlant.q[0] != 0 ? fPlant.q100 / fPlant.q[0] : Extended(NA);
        // As with a typed q100, the new flow may need another valve, so the Kv is checked.
        ApplyChanges(true, true);
        return;
    }
    const int k = fMVSeries == Series("SeriesAp1") ? 0 : fMVSeries == Series("SeriesAp2") ? 1 : 2;
    // In an operating point's series, index 0 is the flow, 1 the pressure p1 and 2 the pressure
    // p2.
    if (fMVIndex == 0)
        fPlant.q[k] = v.x();
    else if (fMVIndex == 1)
        fPlant.p1[k] = v.y();
    else
        fPlant.p2[k] = v.y();
    ApplyChanges(true, false);
}

// Runs the window on a document and returns the dialog result. The document is only borrowed and
// has to outlive the call.
int ExecutePlantSystemWindow(TCustomSCM3ControlValves& document, QWidget* owner)
{
    TFormKurzSchluss form(owner);
    form.SetSCM(&document);
    const int result = form.exec();
    // With any result but OK the document goes back to the snapshot, which after an apply is the
    // applied state. This follows exec, when closing has already returned the history setting.
    if (result != mrOk) form.Restore();
    return result;
}
