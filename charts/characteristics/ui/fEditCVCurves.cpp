/*
 * Fills the common input panel with six sets of fields for a control-valve document: operating
 * points, valve, control, noise, fluid and resistors. Each constructor sets captions and actions,
 * and BuildContent adds fields and dialogs once a document is there; an Initialize override calls
 * the base first, because the sections exist only after that. Item names tie panel and document
 * together, and a name the document lacks leaves no field. Buttons and actions work on the
 * document itself, and its calculations come back through AfterCalculation, which the points and
 * the resistor panel extend to adapt their layout and actions.
 */
#include "charts/characteristics/ui/fEditCVCurves.h"

#include "app/controlvalve/CVWindowServices.h"
#include "app/controlvalve/fResistorDetails.h"
#include "calc/items/CalcMultiSwitch.h"
#include "calc/items/CalcParameter.h"
#include "calc/items/CalcSwitch.h"
#include "calc/items/DataSwitch.h"
#include "calc/sources/CalcSource.h"
#include "calcui/ui/AutoAlignGroupBox.h"
#include "calcui/ui/CalcNumContParam.h"
#include "calcui/ui/CalcNumContainer.h"
#include "calcui/ItemControls.h"
#include "calcui/ui/ItemControlClasses.h"
#include "calcui/ui/ValueDialog.h"
#include "charts/ui/fShowGraphics.h"
#include "controlvalve/MCM3ControlValves.h"
#include "controlvalve/SCM3ControlValves.h"
#include "cvlists/CVDescriptionListViews.h"
#include "databases/valvedesc/ValveDescriptionRecord.h"
#include "databases/valvesel/CMValveDataBase.h"
#include "dbdialogs/valvedata/ui/ValveCurvesViewer.h"
#include "foundation/numbers/MathUtil.h"
#include "foundation/ui/KelDictionary.h"

#include <QAction>
#include <QEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QToolButton>
#include <QTreeWidget>

namespace {

// Widths of the grid columns: first point with its label, second point, third point, unit. Both
// the columns and the cells in them take their width from here, so the values stay below their
// titles. With the three gaps of 2 the grid is at least 170 + 120 + 120 + 80 + 6 = 496 wide.
constexpr int cColumnWidths[4] = {170, 120, 120, 80};

// Tests the pointer first, so an item that is not there counts the same as one whose value is NA.
bool Avail(const TCalcParameter* p) { return p && !IsNA(p->GetValue()); }

// A section's head line hidden; its fields stay.
void HideHeadLine(TCustomAutoAlignGroupBox* box)
{
    box->HeadProps().HeadLine().SetVisible(false);
    box->SetShowFrame(TShowFrame{});
}

} // namespace

// ==== operating points

TFormEditCVCurves1::TFormEditCVCurves1(QWidget* owner) : TFormCustomEditCVCurves(owner)
{
    setObjectName(QStringLiteral("FormEditCVCurves1"));
    // Three parameter sets let separate controls read as one table row: the first point shows
    // label and value, the other two the value alone, and the last column the unit button alone.
    const auto param = [this](const char* name, TLabelStyle label, TUnitButtonStyle unit) {
        auto* p = new TCalcNumContParam(this);
        p->setObjectName(QString::fromLatin1(name));
        p->SetLabelStyle(label);
        p->SetUnitButtonStyle(unit);
        return p;
    };
    FShortAP = param("CalcNumContParamShortAP", lsShort, ubsNone);
    FSingleAP = param("CalcNumContParamSingleAP", lsNone, ubsNone);
    FUnitAP = param("CalcNumContParamUnitAP", lsNone, ubsSingle);
    // The unit column is a second control on the first point's item, so its edit field is switched
    // off; the value would otherwise appear twice in the row.
    FUnitAP->SetCalcEditVisible(false);
    FUnitAP->SetCalcInfoIcons(TCalcInfoIcons::FromBits(0));
    FShortAP->SetShortLabelWidth(48);
    ActionSortAps = NewAction("ActionSortAps", "Betriebspunkte sortieren", "Betriebspunkte sortieren");
    // The action exists before a document is set, hence the check at the time it is triggered.
    connect(ActionSortAps, &QAction::triggered, this, [this] {
        if (SCM3ControlValves()) SCM3ControlValves()->SortOps();
    });
    HideHeadLine(AutoAlignGroupBox());
}

// The order is the layout, and the position is the row number that Cell expects. BuildContent
// attaches dialogs by these numbers: 0 is T1, 1 is t2, 3 is p1 and 4 is p2. A name inserted among
// the first five moves the dialogs to other fields unless the numbers there are changed too; names
// added at the end do no such thing.
const std::vector<const char*>& TFormEditCVCurves1::RowItems()
{
    static const std::vector<const char*> rows = {
        "T1",   "t2",    "tvc",    "p1",    "p2",   "p2Res",  "kv",      "qm",        "qn",       "qv",   "qntr",
        "qnf",  "PhiRel", "dpc",   "dp",    "Cf",   "eta1",   "Ny1",     "Kappa1",    "pv1",      "tv1",  "z1",
        "rho1", "rho2",  "Lpaa",   "LARes", "LAtot", "u",     "u2",      "PVer",      "MaDN",     "h",    "kvkvs",
        "x",    "fl2",   "Kc",     "zy",    "xt",   "fd",     "fp",      "fpulp",     "fr",       "FlowType",
        "FlowState", "twi", "pwi", "qmwi",  "rho2Star", "H1", "h2",      "dhv2",      "xFG"};
    return rows;
}

QString TFormEditCVCurves1::PointItem(const char* first, int point)
{
    // "p1" becomes "p1Ap2" for point 2 and "p1Ap3" for point 3. Any number other than 2 gives the
    // third point, so the first point must not be asked for here; its item has the plain name.
    return QString::fromLatin1(first) + (point == 2 ? QStringLiteral("Ap2") : QStringLiteral("Ap3"));
}

// Rows count from 0 in the order of RowItems, not in rows of the grid layout, which has two rows
// above the first item. Null means either a place outside the table or a cell for which the
// document has no item.
QWidget* TFormEditCVCurves1::Cell(int row, int column) const
{
    if (row < 0 || row >= int(FCells.size()) || column < 0 || column > 3) return nullptr;
    return FCells[row][column];
}

void TFormEditCVCurves1::BuildContent()
{
    TAutoAlignGroupBox* more = AddSection(nullptr, QStringLiteral("AAGBMorePoints"), "Weitere Betriebspunkte", 1022);
    TAutoAlignGroupBox* details =
        AddSection(more, QStringLiteral("AAGBMorePointsDetails"), "Weitere Betriebspunkte Details", 0);
    AddItem(details, "Use2ndOp");
    AddItem(details, "Use3rdOp");

    // The whole grid goes into the section as a single row: its cells are placed by their own
    // layout, and the section only sees the height of this widget.
    FGrid = new QWidget(details);
    FGrid->setObjectName(QStringLiteral("PanelPoints"));
    auto* grid = new QGridLayout(FGrid);
    grid->setContentsMargins(0, 0, 0, 0);
    // The grid is as high as its shown rows: rows of items the document does not use close up.
    grid->setSizeConstraint(QLayout::SetFixedSize);
    grid->setHorizontalSpacing(2);
    grid->setVerticalSpacing(1);
    for (int c = 0; c < 4; ++c) grid->setColumnMinimumWidth(c, cColumnWidths[c]);
    const char* const titles[3] = {"Groesster Durchfluss", "Mittlerer Durchfluss", "Kleinster Durchfluss"};
    for (int c = 0; c < 3; ++c) {
        auto* title = new QLabel(Translate(QString::fromLatin1(titles[c])), FGrid);
        title->setObjectName(QStringLiteral("LabelPoint%1").arg(c + 1));
        grid->addWidget(title, 0, c);
    }
    // Takes a pointer to a method of the document and looks the document up at the click, not
    // while building. The button therefore follows a document set later and does nothing when
    // there is none.
    const auto button = [this](const char* name, const char* caption, const char* hint, auto work) {
        auto* b = new QToolButton(FGrid);
        b->setObjectName(QString::fromLatin1(name));
        b->setText(Translate(QString::fromLatin1(caption)));
        b->setToolTip(Translate(QString::fromLatin1(hint)));
        connect(b, &QToolButton::clicked, this, [this, work] {
            if (TCustomSCM3ControlValves* doc = SCM3ControlValves()) (doc->*work)();
        });
        return b;
    };
    const char* const copyHint = "Werte des ersten Betriebspunktes uebernehmen";
    for (int point = 2; point <= 3; ++point) {
        auto* row = new QWidget(FGrid);
        auto* buttons = new QHBoxLayout(row);
        buttons->setContentsMargins(0, 0, 0, 0);
        buttons->setSpacing(2);
        if (point == 2) {
            buttons->addWidget(button("ToolButtonOp1ToOp2", "Uebernehmen", copyHint, &TCustomSCM3ControlValves::CopyOp2));
            buttons->addWidget(button("ToolButtonClearOp2", "Loeschen", "Werte des zweiten Betriebspunktes loeschen",
                                      &TCustomSCM3ControlValves::StornoOp2));
        } else {
            buttons->addWidget(button("ToolButtonOp1ToOp3", "Uebernehmen", copyHint, &TCustomSCM3ControlValves::CopyOp3));
            buttons->addWidget(button("ToolButtonClearOp3", "Loeschen", "Werte des dritten Betriebspunktes loeschen",
                                      &TCustomSCM3ControlValves::StornoOp3));
        }
        buttons->addStretch(1);
        // The buttons of point 2 stand in column 1 and those of point 3 in column 2, below their
        // titles. Column 0 stays empty in this row, as the first point is the one copied from.
        grid->addWidget(row, 1, point - 1);
    }
    auto* sort = new QToolButton(FGrid);
    sort->setObjectName(QStringLiteral("ToolButtonSortAps"));
    sort->setDefaultAction(ActionSortAps);
    grid->addWidget(sort, 1, 3);

    // Not null here: the base class calls BuildContent only after it has stored a document.
    TCustomSCM3ControlValves* doc = SCM3ControlValves();
    // Leaves the cell null when the document lacks the item. It does the work of AddItem without
    // AddRow, because the grid layout and not the section places these controls.
    const auto make = [&](const QString& name, TCalcNumContParam* param, int width) -> QWidget* {
        if (!doc->HasCalcItem(name)) return nullptr;
        TCalcItem* item = doc->CalcItemByName(name);
        QWidget* made = NewDefaultControlOfItem(item, &CalcSource1(), GetControlPostfix(0, QString(), item->GetName()),
                                                FGrid, this, param);
        if (made) {
            made->setFixedWidth(width);
            if (HasProperty(made, "DetailLevel")) made->setProperty("DetailLevel", int(dlLow));
        }
        return made;
    };
    // Grid rows 0 and 1 hold titles and buttons, so T1 stands in grid row 2 but is entry 0 of
    // FCells.
    int r = 2;
    for (const char* name : RowItems()) {
        std::array<QWidget*, 4> cells{};
        const QString first = QString::fromLatin1(name);
        cells[0] = make(first, FShortAP, cColumnWidths[0]);
        cells[1] = make(PointItem(name, 2), FSingleAP, cColumnWidths[1]);
        cells[2] = make(PointItem(name, 3), FSingleAP, cColumnWidths[2]);
        // The unit of the row, through the first point's item; a switch has none.
        if (doc->HasCalcItem(first) && dynamic_cast<TCalcParameter*>(doc->CalcItemByName(first)))
            cells[3] = make(first, FUnitAP, cColumnWidths[3]);
        for (int c = 0; c < 4; ++c)
            if (cells[c]) grid->addWidget(cells[c], r, c);
        // Stored even if all four cells are null; skipping such a row would shift the later ones
        // against RowItems, and Cell would return the wrong field.
        FCells.push_back(cells);
        ++r;
    }
    // Sized before AddRow, which reads the height to enlarge the section. The event filter is
    // installed last, so that these first size changes do not yet realign the sections.
    FGrid->adjustSize();
    AddRow(details, FGrid);
    FGrid->installEventFilter(this);
    AddItem(more, "Optimization");

    // The first point's temperatures, its inlet pressure and its outlet pressure open their dialogs.
    TValueDialog* tv = AddDialog("DUseTv1", "TDUseTv");
    TValueDialog* pv = AddDialog("DUsePv1", "TDUsePv");
    TValueDialog* pnc = AddDialog("DUsePnc1", "TDUsePnc");
    // The cast gives null for a missing cell and for a control of another class, so such a cell is
    // passed over without a check at the calls below.
    const auto attach = [](QWidget* cell, TValueDialog* dialog) {
        if (auto* container = qobject_cast<TCalcNumContainer*>(cell)) container->SetDialog(dialog);
    };
    // One temperature dialog serves three places: the value of T1 and the unit fields of T1 and
    // t2. The value of p1 and the value of p2 each have their own dialog.
    attach(Cell(0, 0), tv);
    attach(Cell(0, 3), tv);
    attach(Cell(1, 3), tv);
    attach(Cell(3, 0), pv);
    attach(Cell(4, 0), pnc);
}

void TFormEditCVCurves1::Initialize(TCustomSCM3ControlValves* document, const QString& caption)
{
    TFormCustomEditCVCurves::Initialize(document, caption);
    // Has to follow the base call, which ends by calling MoreDetails on this same box.
    AutoAlignGroupBox()->LessDetails();
}

// Starts a chain: a new grid size reaches eventFilter as a resize event, that realigns the
// sections, and the alignment ends in FitToContent. The base step comes first, so OK button and
// paint lock are settled before the layout changes.
void TFormEditCVCurves1::AfterCalculation()
{
    TFormCustomEditCVCurves::AfterCalculation();
    // Rows of items the document no longer uses close up.
    if (FGrid) FGrid->adjustSize();
}

bool TFormEditCVCurves1::eventFilter(QObject* watched, QEvent* event)
{
    // The sections take the grid's new height.
    if (watched == FGrid && event->type() == QEvent::Resize) AutoAlignGroupBox()->DefaultAlign();
    // The filter only watches: the event goes on, so the grid itself still handles its resize.
    return TFormCustomEditCVCurves::eventFilter(watched, event);
}

// ==== valve

TFormEditCVCurvesValveData::TFormEditCVCurvesValveData(QWidget* owner) : TFormCustomEditCVCurves(owner)
{
    setObjectName(QStringLiteral("FormEditCVCurvesValveData"));
    ActionEditValve = NewAction("ActionEditValve", "Erweiterte Ventildaten", "Erweiterte Ventildaten anzeigen");
    ActionSelectValve = NewAction("ActionSelectValve", "Ventil auswaehlen", "Ventil aus Katalog auswaehlen");
    ActionShowValveCurves = NewAction("ActionShowValveCurves", "Ventilkurven", "Ventilkurven anzeigen");
    connect(ActionEditValve, &QAction::triggered, this, [this] { ActionEditValveExecute(); });
    // The focus is read when the action is triggered. By default a click does not move the focus
    // to a tool button, so this is still the field the user was working in, and it is handed to
    // the dialog as the sender.
    connect(ActionSelectValve, &QAction::triggered, this, [this] { ActionSelectValveExecute(focusWidget()); });
    connect(ActionShowValveCurves, &QAction::triggered, this, [this] { ActionShowValveCurvesExecute(); });
    AutoAlignGroupBox()->SetCaption(Translate("Ventildaten"));
    AutoAlignGroupBox()->setProperty("HelpContext", 1007);
    HideHeadLine(AutoAlignGroupBox());
}

void TFormEditCVCurvesValveData::BuildContent()
{
    TAutoAlignGroupBox* selection = AddSection(nullptr, QStringLiteral("AAGBValveSelection"), "Ventilauswahl", 1024);
    AddItems(selection, {"VManufacturer", "VSeries", "OnlyFittingValves"});
    // Marked invisible but still part of the panel, so ControlsOfItem finds it below and gives it
    // the valve dialog as well.
    if (QWidget* all = AddItem(selection, "AllValves")) all->setProperty("Invisible", true);
    AddButton(selection, ActionEditValve)->setText(Translate("Erweiterte Ventildaten"));
    // setDefaultAction copies the action's text to the button, so a differing text has to be set
    // afterwards. Qt copies it again when the action changes; a later setEnabled or setText on the
    // action would bring back "Ventil auswaehlen".
    AddButton(selection, ActionSelectValve)->setText(Translate("Ventil waehlen"));
    AddButton(selection, ActionShowValveCurves);
    AddItems(selection, {"ValveCanBeModified", "ValveFromDatabase", "FilterValveDatabase"});
    TAutoAlignGroupBox* data = AddSection(nullptr, QStringLiteral("AAGBValveData"), "Ventildaten", 1007);
    AddItems(data, {"PipeClass", "ValveType",  "RotaryType", "GlobeType",  "ButterflyType", "BallValveType",
                    "CharacteristicType", "InwardFlow", "kv", "kvsSuggMin", "KvsSuggMax", "kvs", "MaxU1",
                    "MaxU2", "MinDN", "ListDN", "DNV", "u", "u2", "Seat", "fl2_75", "Kc_75", "zy_75", "xt_75",
                    "fd_75", "Phi0", "LineSize"});
    // kv is for display only in this panel. Its controls are fetched by item name because AddItems
    // hands none back.
    for (QWidget* kv : ControlsOfItem(QStringLiteral("kv")))
        if (auto* container = qobject_cast<TCalcNumContainer*>(kv)) container->SetReadOnly(true);
    AddItem(AddSection(nullptr, QStringLiteral("AAGBPipeIn"), "Rohrleitung vor dem Ventil", 1009), "EnterDi1");
    AddItem(AddSection(nullptr, QStringLiteral("AAGBPipeOut"), "Rohrleitung nach dem Ventil", 1010), "EnterDi");
    TValueDialog* valves = AddDialog("DControlValves1", "TDControlValves");
    // The three items share one dialog, the same that ActionSelectValve opens.
    for (const char* item : {"VSeries", "OnlyFittingValves", "AllValves"})
        for (QWidget* control : ControlsOfItem(QString::fromLatin1(item)))
            if (auto* container = qobject_cast<TCalcNumContainer*>(control)) container->SetDialog(valves);
    // Only made here, not attached: whether the pipe fields get them depends on LineSize in the
    // document, which Initialize reads.
    AddDialog("DPipeClass1", "TDPipeClass");
    AddDialog("DPipeClass2", "TDPipeClass");
}

void TFormEditCVCurvesValveData::Initialize(TCustomSCM3ControlValves* document, const QString& caption)
{
    TFormCustomEditCVCurves::Initialize(document, caption);
    // The base has called MoreDetails on the outer box; the four sections inside it are set to
    // less detail one by one. A section that is not found is passed over.
    for (const char* name : {"AAGBValveSelection", "AAGBValveData", "AAGBPipeIn", "AAGBPipeOut"})
        if (TCustomAutoAlignGroupBox* box = Section(QString::fromLatin1(name))) box->LessDetails();
    TCustomMCM3ControlValves* m = Main();
    if (m && !m->LineSize->GetChecked()) {
        // The pipe-class dialogs on the first and the third field of each input-choice box.
        const std::pair<const char*, const char*> boxes[] = {{"EnterDi1", "DPipeClass1"}, {"EnterDi", "DPipeClass2"}};
        // The fields are taken by their sorted position: a box with three fields gets the dialog
        // on positions 0 and 2, one with two fields on position 0 only. A field that is no number
        // container is left as it is.
        for (const auto& [item, dialog] : boxes)
            for (QWidget* control : ControlsOfItem(QString::fromLatin1(item)))
                if (auto* box = qobject_cast<TCustomAutoAlignGroupBox*>(control))
                    for (int i : {0, 2})
                        if (i < box->GetSortedControlCount())
                            if (auto* c = qobject_cast<TCalcNumContainer*>(box->GetSortControl(i)))
                                c->SetDialog(ValueDialog(QString::fromLatin1(dialog)));
    }
    // Called by hand, because linking need not end in a calculation. It sets the OK button again
    // and clears fCharIsCalculated, so in this panel OK ends with 1 even if the user changes
    // nothing.
    AfterCalculation();
}

void TFormEditCVCurvesValveData::ActionShowValveCurvesExecute()
{
    TCustomSCM3ControlValves* doc = SCM3ControlValves();
    TCustomMCM3ControlValves* m = Main();
    if (!doc || !m) return;
    const QString caption = CVValveCurvesCaption(*m);
    const int type = m->CharacteristicType->GetSwitchStatus();
    IValveCurvesViewer* viewer = ValveCurvesViewer();
    // The cast gives null when the valve type holds another kind of description; then, as without
    // a viewer, nothing opens.
    const auto* valve = dynamic_cast<const tValveDescription*>(&m->ValveType->GetValveDescription());
    // Characteristic types 0 to 3 go on unchanged and higher ones as -1: 2 stays 2, 5 becomes -1.
    if (viewer && valve) viewer->ShowValveCurves(*valve, caption, type < 4 ? type : -1);
}

void TFormEditCVCurvesValveData::ActionEditValveExecute()
{
    TCustomSCM3ControlValves* doc = SCM3ControlValves();
    TCustomMCM3ControlValves* m = Main();
    if (!doc || !m) return;
    // An editor left without accepting must not touch the switches below, which would otherwise
    // alter the document.
    if (!CVValveEditor().EditValve(*doc).Accepted) return;
    m->ValveFromVa4Database->SetChecked(true);
    // Off during the database calculation and on again after it. The order has to stay: Calculate
    // must find ValveFromDatabase on and ValveCanBeModified off, and only then may the valve be
    // modified again. Without a database the calculation is left out, but the switches end in the
    // same state.
    m->ValveCanBeModified->SetChecked(false);
    m->ValveFromDatabase->SetChecked(true);
    if (TCMValveDatabase* valves = doc->GetCMValveDataBase()) valves->Calculate();
    m->ValveCanBeModified->SetChecked(true);
}

void TFormEditCVCurvesValveData::ActionSelectValveExecute(QWidget* sender)
{
    // Does nothing if the dialog could not be made when the panel was built.
    if (TValueDialog* dialog = ValueDialog(QStringLiteral("DControlValves1"))) dialog->Execute(sender);
}

// ==== control, noise

TFormEditCVCurvesControl::TFormEditCVCurvesControl(QWidget* owner) : TFormCustomEditCVCurves(owner)
{
    setObjectName(QStringLiteral("FormEditCVCurvesControl"));
    AutoAlignGroupBox()->SetCaption(Translate("Regelungstechnische Optimierung"));
    AutoAlignGroupBox()->setProperty("HelpContext", 1023);
}

// The fields lie directly in the outer section. There is no Initialize override, so this box stays
// as MoreDetails in the base class left it.
void TFormEditCVCurvesControl::BuildContent()
{
    // "Optimization" also stands below the grid of operating points; both controls are bound to
    // the same item of the document, so a change in one panel shows in the other.
    AddItems(AutoAlignGroupBox(),
             {"Optimization", "RecommendChar", "Control", "SetPoint", "Measurement", "LevelDisturbance",
              "PressureControl", "ApplicationOf", "HeaterDisturbance", "vDyn", "ax", "RecommendedCharacteristic",
              "LoopGainRatio"});
}

TFormEditCVCurvesNoise::TFormEditCVCurvesNoise(QWidget* owner) : TFormCustomEditCVCurves(owner)
{
    setObjectName(QStringLiteral("FormEditCVCurvesNoise"));
    AutoAlignGroupBox()->SetCaption(Translate("Geraeuschberechnung"));
    AutoAlignGroupBox()->setProperty("HelpContext", 1011);
}

void TFormEditCVCurvesNoise::BuildContent()
{
    // Flat like the control panel: no inner sections and no dialogs, and the order of the names is
    // the order of the fields.
    AddItems(AutoAlignGroupBox(), {"NoiseNormLiquid", "NoiseNormGas", "LowNoiseDesign", "dLaCo"});
}

// ==== fluid

TFormEditCVCurvesMedium::TFormEditCVCurvesMedium(QWidget* owner) : TFormCustomEditCVCurves(owner)
{
    setObjectName(QStringLiteral("FormEditCVCurvesMedium"));
    AutoAlignGroupBox()->setProperty("HelpContext", 1023);
    HideHeadLine(AutoAlignGroupBox());
}

void TFormEditCVCurvesMedium::BuildContent()
{
    // The sections are placed in the order of these calls, so the state of the fluid stands above
    // its constants.
    TAutoAlignGroupBox* medium =
        AddSection(nullptr, QStringLiteral("AAGBMedium"), "Auswahl und Zustand des Mediums", 1003);
    AddItems(medium, {"Fluidname", "DisplayPhase", "phase", "PulpeType", "xPulp", "GasMedium", "HumidityType",
                      "XSpec", "FnTr", "FnF", "FF", "PhiRel", "SaturatedPhase", "ChangePhase",
                      "MessageIfChangePhase"});
    TAutoAlignGroupBox* constants = AddSection(nullptr, QStringLiteral("AAGBConstants"), "Stoffkonstanten", 1006);
    AddItems(constants, {"Formula", "Manufacturer", "Description", "Zn", "RhoNRiM", "Pc"});
    TValueDialog* substances = AddDialog("DSubstances1", "TDSubstances");
    // Goes over every control of the item, though one is usual, and skips a control that cannot
    // carry a dialog.
    for (QWidget* control : ControlsOfItem(QStringLiteral("Fluidname")))
        if (auto* container = qobject_cast<TCalcNumContainer*>(control)) container->SetDialog(substances);
}

void TFormEditCVCurvesMedium::Initialize(TCustomSCM3ControlValves* document, const QString& caption)
{
    TFormCustomEditCVCurves::Initialize(document, caption);
    // Only the two inner sections go to less detail; the outer box keeps the MoreDetails of the
    // base call.
    for (const char* name : {"AAGBMedium", "AAGBConstants"})
        if (TCustomAutoAlignGroupBox* box = Section(QString::fromLatin1(name))) box->LessDetails();
    // As in the valve panel, this settles the OK button without waiting for a calculation, and
    // lets OK end with 1 from the start.
    AfterCalculation();
}

// ==== resistors

TFormEditCVCurvesResistor::TFormEditCVCurvesResistor(QWidget* owner)
    : TFormCustomEditCVCurves(owner), FListViewGas(std::make_unique<tDescriptionListViewGas>()),
      FListViewLiquid(std::make_unique<tDescriptionListViewLiquid>())
{
    setObjectName(QStringLiteral("FormEditCVCurvesResistor"));
    AutoAlignGroupBox()->SetCaption(Translate("Einfluss von Widerstandsstrukturen"));
    AutoAlignGroupBox()->setProperty("HelpContext", 1021);
    ActionSuggestNoOfResistors =
        NewAction("ActionSuggestNoOfResistors", "Widerstandszahl", "Optimale Anzahl der Widerstaende vorschlagen");
    ActionShowResistorDetails =
        NewAction("ActionShowResistorDetails", "Widerstandstabelle", "Anzeige der einzelnen Widerstaende");
    ActionOptimization = NewAction("ActionOptimization", "Grafische Optimierung", "Grafische Optimierung");
    connect(ActionSuggestNoOfResistors, &QAction::triggered, this, [this] {
        if (SCM3ControlValves()) SCM3ControlValves()->DoNResCalculation();
    });
    connect(ActionShowResistorDetails, &QAction::triggered, this, [this] { ActionShowResistorDetailsExecute(); });
    connect(ActionOptimization, &QAction::triggered, this, [this] { ActionOptimizationExecute(); });
    // Both lists are tied to the calc source from the start but switched off. ApplyResistorRules
    // later turns on at most one of them, depending on the phase. The casts give the two different
    // classes a common type for the loop.
    for (tDescriptionListView* view : {static_cast<tDescriptionListView*>(FListViewGas.get()),
                                       static_cast<tDescriptionListView*>(FListViewLiquid.get())}) {
        view->SetCalcSource(&CalcSource1());
        view->SetActive(false);
    }
}

TFormEditCVCurvesResistor::~TFormEditCVCurvesResistor()
{
    // The study was set up with the calc source of this panel, so it goes first. Deleting null is
    // allowed, so no check is needed when no study is open.
    delete FStudy.data();
    // The calc source belongs to the base class and still exists here; the lists let go of it
    // before they are destroyed themselves.
    FListViewGas->SetCalcSource(nullptr);
    FListViewLiquid->SetCalcSource(nullptr);
}

TFormShowGraphics* TFormEditCVCurvesResistor::Study() const { return FStudy.data(); }

void TFormEditCVCurvesResistor::BuildContent()
{
    // Stands in the outer box and not among the details: ApplyResistorRules hides the details
    // section when the switch is off, and the switch must stay within reach to turn it on again.
    AddItem(AutoAlignGroupBox(), "UseResistors");
    TAutoAlignGroupBox* details =
        AddSection(nullptr, QStringLiteral("AAGBResistorDetails"), "Widerstaende Details", 0);
    AddItems(details, {"p2", "p2Res", "ResistorType", "ValveTypeRes", "InwardFlowRes", "dRes", "NRes", "MaSug",
                       "FlowStateRes", "xRes", "LARes", "LpAa", "LaTot", "fl2Res", "zyRes", "xtRes"});
    AddButton(details, ActionSuggestNoOfResistors);
    AddButton(details, ActionShowResistorDetails);
    AddButton(details, ActionOptimization);
    // Loops over the addresses of the two members, so that it can both create the tree and tell by
    // the address which name it gets.
    for (QTreeWidget** tree : {&FTreeGas, &FTreeLiquid}) {
        *tree = new QTreeWidget(details);
        (*tree)->setObjectName(tree == &FTreeGas ? QStringLiteral("ListViewGas") : QStringLiteral("ListViewLiquid"));
        (*tree)->setRootIsDecorated(false);
        (*tree)->resize(400, 90);
        AddRow(details, *tree);
    }
    TValueDialog* pnc = AddDialog("DUsePnc1", "TDUsePnc");
    for (QWidget* control : ControlsOfItem(QStringLiteral("p2")))
        if (auto* container = qobject_cast<TCalcNumContainer*>(control)) container->SetDialog(pnc);
}

void TFormEditCVCurvesResistor::Initialize(TCustomSCM3ControlValves* document, const QString& caption)
{
    TFormCustomEditCVCurves::Initialize(document, caption);
    AutoAlignGroupBox()->LessDetails();
    if (TCustomAutoAlignGroupBox* details = Section(QStringLiteral("AAGBResistorDetails"))) details->LessDetails();
    // Opening the panel is itself an edit if the resistors were off. It happens after the snapshot
    // was taken, so Restore takes it back. If they were on already, no calculation follows and the
    // rules have to be applied directly.
    TCustomMCM3ControlValves* m = Main();
    // Switching on recalculates the document, which runs the after-calculation step.
    if (m && !m->UseResistors->GetChecked()) m->UseResistors->SetChecked(true);
    else ApplyResistorRules();
}

void TFormEditCVCurvesResistor::AfterCalculation()
{
    // The rules come after the base step, so they read the values of the finished calculation.
    TFormCustomEditCVCurves::AfterCalculation();
    ApplyResistorRules();
}

void TFormEditCVCurvesResistor::ApplyResistorRules()
{
    TCustomSCM3ControlValves* doc = SCM3ControlValves();
    TCustomMCM3ControlValves* m = Main();
    if (!doc || !m) return;
    const bool use = m->UseResistors->GetChecked();
    // A suggestion needs resistors in use, a resistor type other than 0, and values for both p2
    // and p2res; if one is NA the action stays grey.
    ActionSuggestNoOfResistors->setEnabled(use && m->ResistorType->GetSwitchStatus() != 0 && Avail(m->p2) &&
                                           Avail(m->p2res));
    if (TCustomAutoAlignGroupBox* details = Section(QStringLiteral("AAGBResistorDetails")))
        details->SetInvisible(m->UseResistors->GetSwitchStatus() != 1);
    const bool any = !doc->GetResistorList().empty();
    ActionShowResistorDetails->setEnabled(any);
    // Builds on the state set just above, so the suggestion action must be settled first. In
    // addition LaTot, the quantity the study plots, needs a value.
    ActionOptimization->setEnabled(ActionSuggestNoOfResistors->isEnabled() && Avail(m->LaTot));
    // Phase 0 activates the liquid list and 1 to 3 the gas list; any other value, say 4, turns
    // both off. So does an empty resistor list, whatever the phase.
    const int phase = m->Phase->GetSwitchStatus();
    FListViewGas->SetActive(any && phase >= 1 && phase <= 3);
    FListViewLiquid->SetActive(any && phase == 0);
    // Comes last, because the trees take their enabled state from the lists switched just above.
    FillTrees();
}

void TFormEditCVCurvesResistor::FillTrees()
{
    // Both trees are filled, also the one whose list is off, which is then disabled. They exist by
    // now: without a document the rules return early, and the base builds the content before it
    // links the calc source.
    CVFillTreeWidget(FTreeGas, *FListViewGas);
    CVFillTreeWidget(FTreeLiquid, *FListViewLiquid);
    FTreeGas->setEnabled(FListViewGas->Active());
    FTreeLiquid->setEnabled(FListViewLiquid->Active());
}

void TFormEditCVCurvesResistor::ActionShowResistorDetailsExecute()
{
    TCustomSCM3ControlValves* doc = SCM3ControlValves();
    TCustomMCM3ControlValves* m = Main();
    if (!doc || !m) return;
    // Phase 0 takes the liquid list and any other phase the gas list. The casts give both branches
    // the common base type that the reference needs.
    tDescriptionListViewResistor& view = m->Phase->GetSwitchStatus() != 0
                                             ? static_cast<tDescriptionListViewResistor&>(*FListViewGas)
                                             : static_cast<tDescriptionListViewResistor&>(*FListViewLiquid);
    // Set before the view is handed to the details form, so that the form starts with the type now
    // chosen in the document.
    view.SetResistorType(static_cast<teResistorType>(m->ResistorType->GetSwitchStatus()));
    // Lives on the stack: exec returns only when the form is closed, so view and resistor list
    // outlast it.
    TFormResistorDetails details(this);
    details.InitResistors(doc->GetIdentifier(), view, doc->GetResistorList(), m->kv->GetCaption());
    details.exec();
}

void TFormEditCVCurvesResistor::ActionOptimizationExecute()
{
    TCustomSCM3ControlValves* doc = SCM3ControlValves();
    TCustomMCM3ControlValves* m = Main();
    if (!doc || !m || !doc->HasCalcItem(QStringLiteral("LaTot"))) return;
    // Closes an earlier study, so at most one belongs to the panel.
    delete FStudy.data();
    // Held by the unique_ptr until it is fully set up; the early return below then removes the
    // unfinished window by itself.
    auto study = std::make_unique<TFormShowGraphics>(this);
    study->setWindowFlag(Qt::Window);
    // Automatic calculation stays off while axes and ranges are set, so the study does not run
    // with half of its settings.
    study->SetAutomatic(false);
    study->SetUseZAxis(true);
    auto* y = dynamic_cast<TCalcParameter*>(doc->CalcItemByName(QStringLiteral("LaTot")));
    if (!y || !study->InitParameters(&CalcSource1(), y, true)) return;
    // The copy was made just now: it is only marked out of date, and switching automatic on brings it up to date
    // once before the run.
    study->SetCalculationChanged(true);
    // Plots LaTot over p2, from 0 up to the present inlet value P1, with the number of resistors
    // as curve parameter. The range 1 to 10 and at most 10 curves leave room for one curve per
    // whole number of resistors.
    study->SetXParameterName(m->p2->GetName());
    study->SetZParameterName(m->NRes->GetName());
    study->SetMaxNoOfCurves(10);
    study->SetMaxNoOfPoints(50);
    study->SetXmin(0);
    study->SetXmax(m->P1->GetValue());
    study->SetZmin(1);
    study->SetZmax(10);
    study->SetAutomatic(true);
    // The unique_ptr gives the window up here. From now on FStudy leads to it, and the next run or
    // the destructor deletes it.
    FStudy = study.release();
    FStudy->show();
}
