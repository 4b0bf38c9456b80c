/*
 * Edits one valve of a control-valve document: sizes, limits, factors and fitted curves. InitSCM
 * copies the valve into a module owned by the form, and the controls work on that copy through one
 * calculation source, so the document is read and not written. A curve goes from the copy's point
 * series into a modal regression window, whose close handler brings coefficients and derived
 * single values back into the description. Two hidden combo boxes keep the entered and the free
 * functions and drive the toolbars. OK rebuilds the description from the items.
 */
#include "dbwindows/valveeditor/fEditValve.h"

#include "app/help/ProgramHelp.h"
#include "calc/items/CalcMessage.h"
#include "calc/items/CalcMultiSwitch.h"
#include "calc/items/CalcSwitch.h"
#include "calc/items/DataSwitch.h"
#include "calc/items/ParameterKinds.h"
#include "calc/modules/MainCalcModule.h"
#include "calc/sources/CalcSource.h"
#include "calcui/ui/AutoAlignGroupBox.h"
#include "calcui/ui/CalcNumContParam.h"
#include "calcui/ui/ItemControlClasses.h"
#include "controls/ui/KelChart.h"
#include "controls/ui/MxStyle.h"
#include "databases/valvedb/DataModuleVDB.h"
#include "databases/valvedesc/ValveDescriptionRecord.h"
#include "databases/valvedesc/ValveFunctionDescription.h"
#include "databases/valves/CDSValves.h"
#include "databases/valvesel/CMValveDataBase.h"
#include "dbdialogs/regression/PointSeries.h"
#include "dbdialogs/regression/SCMRegression.h"
#include "dbwindows/regression/fMainRegression.h"
#include "dbdialogs/valvedata/SCMaValve.h"
#include "dbdialogs/valvedata/ui/ValveCurveLoad.h"
#include "dbdialogs/valvedata/ui/fShowAllControlValveFunctions.h"
#include "dbdialogs/valvedata/ui/fShowFunction.h"
#include "foundation/decl/MxExceptions.h"
#include "foundation/numbers/MathUtil.h"
#include "foundation/tables/ClientDataSet.h"
#include "foundation/tables/TableField.h"
#include "foundation/units/CalcUnit.h"
#include "foundation/ui/KelDictionary.h"
#include "foundation/ui/UiService.h"

#include <QAction>
#include <QCategoryAxis>
#include <QCloseEvent>
#include <QComboBox>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QPushButton>
#include <QScopeGuard>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QStyle>
#include <QToolBar>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

constexpr int cMinHeight = 320;
// The position in this list is the operation: 0 enters, 1 deletes, 2 shows, 3 edits. The click
// handler and SetToolbuttonsEnabled both go by it, and the captions serve to find the buttons
// again, so the order must stay in step with them and with the hints.
const char* const cButtons[] = {"Neu", "Loeschen", "Anzeigen", "Bearbeiten"};
const char* const cButtonHints[] = {"Funktion neu erfassen", "Funktion loeschen", "Funktion anzeigen",
                                    "Funktion bearbeiten"};

// One framed group of the form. Items holds calculation item names from top to bottom; a name the
// module does not know is passed over by BuildGroups.
struct TGroupDef
{
    const char* Name;
    const char* Caption;
    QStringList Items;
};

// Built on the first call and kept from then on, so the string lists are not created during
// program start.
const std::vector<TGroupDef>& Groups()
{
    static const std::vector<TGroupDef> groups = {
        {"AAGBValveData",
         "Ventildaten",
         {"WhenModified",  "LineValveSize", "DNInlet",   "DNV",        "PN",
          "PNClass",       "kvs",           "kv100m",    "Cvs",        "Cv100m",
          "BallValveType", "ButterflyType", "GlobeType", "RotaryType", "CharacteristicType",
          "CharFunc",      "Seat",          "Stroke",    "Strut",      "DeadAngle",
          "SndDN",         "phi0"}},
        {"AAGBValveFactors",
         "Ventilfaktoren",
         {"zy_75", "fl2_75", "xt_75", "fd_75", "kc_75", "zyfunc", "fl2func", "xtfunc", "fdfunc", "kcfunc",
          "Sigma_mrfunc"}},
        {"AAGBLimits", "Einsatzgrenzen", {"uMaxFlashing", "uMaxCav", "uMaxPartCav", "uMaxNoCav"}},
        {"AAGBLiquid",
         "Fluessigkeit",
         {"LowNoiseDesignLiq", "dLaCoLiq", "f1", "f2", "dlaLiqFunc", "f1func", "f2func"}},
        {"AAGBGas",
         "Gas / Dampf",
         {"LowNoiseDesignGas", "dLaCoGas", "g1", "g2", "dlaGasFunc", "g1func", "g2func"}},
        {"AAGBCurves", "Kurven", {"EnteredCurves", "FreeCurves"}},
    };
    return groups;
}

// The trim switch of a valve-type number: globe-like types, rotary, butterfly, ball; else none.
TCalcListSwitch* TrimSwitchOf(const TMCMaValve& m, int TypeNumber)
{
    // The mask drops bit 7, so 129 is treated like 1 and gives the rotary switch. A status of -1
    // becomes 127 and ends in the default, no trim.
    switch (TypeNumber & 0x7F) {
    case 0:
    case 7:
    case 8:
    case 9:
        return m.GlobeType;
    case 1:
        return m.RotaryType;
    case 2:
        return m.ButterflyType;
    case 3:
        return m.BallValveType;
    default:
        return nullptr;
    }
}

// The same cases as TrimSwitchOf, but as an item name, so that the trim can be read from a
// document that is not a TMCMaValve. Both switches have to be changed together. A missing valve
// type, -1, becomes 127 under the mask and has no name.
const char* TrimNameOf(int TypeNumber)
{
    switch (TypeNumber & 0x7F) {
    case 0:
    case 7:
    case 8:
    case 9:
        return "GlobeType";
    case 1:
        return "RotaryType";
    case 2:
        return "ButterflyType";
    case 3:
        return "BallValveType";
    default:
        return nullptr;
    }
}

// The function type a regression type is stored as, and back: a stored spline opens as a polynomial fit.
int FunctionTypeOf(tRegressionType Type)
{
    // The number is kept in the valve's description and turned back by
    // RegressionTypeOfFunctionType, so the two must agree; 0 stands for a kind without a number.
    switch (Type) {
    case tRegressionType::rtPolynomial:
        return 1;
    case tRegressionType::rtSpline:
        return 2;
    case tRegressionType::rtExponential:
        return 3;
    case tRegressionType::rtLogarithmic:
        return 4;
    case tRegressionType::rtPower:
        return 5;
    default:
        return 0;
    }
}

tRegressionType OpeningTypeOf(int FunctionType)
{
    return FunctionType == 2 ? tRegressionType::rtPolynomial : RegressionTypeOfFunctionType(FunctionType);
}

// The program's own exceptions carry their text as a QString; for others the bytes of what() are
// read as UTF-8.
QString ErrorText(const std::exception& e)
{
    if (const auto* mx = dynamic_cast<const EMxException*>(&e)) return mx->Message();
    return QString::fromUtf8(e.what());
}

// Returns null for a name the module lacks. The readers below turn that, and an item of another
// class, into a neutral answer (NA, no text, -1 or false), which lets RefreshValveDescription read
// documents with different sets of items.
TCalcItem* ItemOf(TSuperCalcModule& S, const char* Name)
{
    const QString name = QString::fromLatin1(Name);
    return S.HasCalcItem(name) ? S.CalcItemByName(name) : nullptr;
}

// A valve record holds its Cv figures in US gallons per minute (the valve name and the Kvs of a Cv valve read them
// so); the items hold every flow coefficient in their basic unit, m3/h.
constexpr int cCvUnit = 1;
// Used on the way from the description to the items, with BasicToCv for the way back; one without
// the other would scale the figure at each round. A Cv of 100 corresponds to a Kv of about 86.5.
Extended CvToBasic(Extended Cv) { return GetSIValue(cCvUnit, qKvCv, Cv); }
Extended BasicToCv(Extended Kv) { return GetUnitValue(cCvUnit, qKvCv, Kv); }

Extended ValueOf(TSuperCalcModule& S, const char* Name)
{
    auto* p = dynamic_cast<TCalcParameter*>(ItemOf(S, Name));
    return p ? p->GetCalcValue() : NA;
}

QString TextOf(TSuperCalcModule& S, const char* Name)
{
    TCalcItem* item = ItemOf(S, Name);
    return item ? item->GetText() : QString();
}

// -1 means that there is no such switch. Callers that need a valid enumeration value raise it to 0
// themselves.
int StatusOf(TSuperCalcModule& S, const char* Name)
{
    auto* s = dynamic_cast<TCustomCalcMultiSwitch*>(ItemOf(S, Name));
    return s ? s->GetSwitchStatus() : -1;
}

bool CheckedOf(TSuperCalcModule& S, const char* Name)
{
    auto* s = dynamic_cast<TCalcSwitch*>(ItemOf(S, Name));
    return s && s->GetChecked();
}

} // namespace

TFormEditValve::TFormEditValve(QWidget* owner)
    : TFormDevavu(owner), FSCMaValve1(std::make_unique<TSCMaValve>()),
      FCalcSource1(std::make_unique<TCalcSource>())
{
    setObjectName(QStringLiteral("FormEditValve"));
    setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint);
    setWindowTitle(Translate("Ventildaten"));
    setProperty("HelpContext", 10001);
    SetHelpFile(QStringLiteral("Stellventildatenbank.chm"));
    resize(640, 700);
    if (const QScreen* screen = QGuiApplication::primaryScreen()) {
        QRect r = rect();
        r.moveCenter(screen->availableGeometry().center());
        move(r.topLeft());
    }
    // The height alone gets its lower bound here; the width is settled in showEvent, when the
    // groups have their final size.
    SetMinTrackSize(TPointObject(-1, cMinHeight));
    SetUseTrackSize(true);

    TSCMaValve& doc = *FSCMaValve1;
    for (TCalcItem* item : doc.GetMainCalcModuleaValve()->CalcItemsInDeclarationOrder())
        item->SetIsUsed(true);
    doc.Storno();
    doc.SetActive(true);
    doc.CalcMessageContainer1()->SetActive(true);
    FCalcSource1->SetName(QStringLiteral("CalcSource1"));
    FCalcSource1->SetLinkedCalcModule(&doc);
    // Runs after each calculation. The group is tested because the source is already active before
    // BuildGroups creates it. Since a calculation marks the form as changed, filling the form from
    // code has to end with SetDataChanged(false).
    FCalcSource1->OnAfterCalculate = [this](TObject*) {
        if (FMainGroup) FMainGroup->DefaultAlign();
        SetDataChanged(true);
    };
    FCalcSource1->SetActive(true);
    FCalcNumContParam1 = new TCalcNumContParam(this);
    FCalcNumContParam1->setObjectName(QStringLiteral("CalcNumContParam1"));

    ActionShowAllCurves = new QAction(Translate("Alle Kurven anzeigen"), this);
    ActionShowAllCurves->setObjectName(QStringLiteral("ActionShowAllCurves"));
    connect(ActionShowAllCurves, &QAction::triggered, this, [this] { ShowAllCurves(); });
    ActionHelp = new QAction(Translate("Hilfe"), this);
    ActionHelp->setObjectName(QStringLiteral("ActionHilfe"));
    ActionHelp->setVisible(false);
    connect(ActionHelp, &QAction::triggered, this, [] { ProgramHelp().HelpContext(10001); });

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    FScrollBox = new QScrollArea(this);
    FScrollBox->setObjectName(QStringLiteral("ScrollBox1"));
    FScrollBox->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    QPalette palette = FScrollBox->palette();
    palette.setColor(QPalette::Window, GetMxColor(8));
    FScrollBox->setPalette(palette);
    FScrollBox->setAutoFillBackground(true);
    layout->addWidget(FScrollBox, 1);
    BuildGroups();

    auto* panel = new QWidget(this);
    panel->setObjectName(QStringLiteral("PanelButtons"));
    auto* row = new QHBoxLayout(panel);
    row->addStretch(1);
    FOk = new QPushButton(Translate("Ok"), panel);
    FOk->setObjectName(QStringLiteral("ButtonOK"));
    FOk->setDefault(true);
    FCancel = new QPushButton(Translate("Abbrechen"), panel);
    FCancel->setObjectName(QStringLiteral("ButtonCancel"));
    FHelp = new QPushButton(Translate("Hilfe"), panel);
    FHelp->setObjectName(QStringLiteral("ButtonHelp"));
    for (QPushButton* b : {FOk, FCancel, FHelp}) row->addWidget(b);
    layout->addWidget(panel);
    // QDialog::done is called by its qualified name and so passes by this form's own override.
    // When OkProcedure fails the form stays open with the entries in it.
    connect(FOk, &QPushButton::clicked, this, [this] {
        if (OkProcedure()) QDialog::done(Accepted);
    });
    connect(FCancel, &QPushButton::clicked, this, &QDialog::reject);
    connect(FHelp, &QPushButton::clicked, ActionHelp, &QAction::trigger);

    // The two lists of curves are never shown: the toolbars stand for them.
    FEntered = new QComboBox(this);
    FEntered->setObjectName(QStringLiteral("ComboBoxEnteredCurves"));
    FEntered->hide();
    FFree = new QComboBox(this);
    FFree->setObjectName(QStringLiteral("ComboBoxNewCurve"));
    FFree->hide();
}

TFormEditValve::~TFormEditValve()
{
    // The controls let go of the source while this form still stands: their last resizes come here.
    for (auto& [control, place] : FToolBarOf) control->removeEventFilter(this);
    FToolBarOf.clear();
    // The source points to the module, so it is switched off, unlinked and destroyed here in the
    // body, while the module still exists.
    FCalcSource1->SetActive(false);
    FCalcSource1->SetLinkedCalcModule(nullptr);
    FCalcSource1.reset();
}

// The description belongs to the valve-type switch of the form's own module. Callers use the
// reference without a check, so a missing description ends in an exception, not in a null access.
tValveDescription& TFormEditValve::V() const
{
    tValveDescription* d = FSCMaValve1->GetMainCalcModuleaValve()->Description();
    if (!d) throw EMxInternal(QStringLiteral("#EV001"));
    return *d;
}

// ---- building

void TFormEditValve::BuildGroups()
{
    // Creates the groups and one control for each known item. The module must be complete and the
    // source linked by now, because the controls are bound to both as they are made.
    TSCMaValve& doc = *FSCMaValve1;
    FMainGroup = new TAutoAlignGroupBox;
    FMainGroup->setObjectName(QStringLiteral("AAGBMain"));
    FMainGroup->HeadProps().HeadLine().SetVisible(false);
    FMainGroup->SetShowFrame(TShowFrame{});
    FMainGroup->SetCalcNumContParam(FCalcNumContParam1);
    FMainGroup->setGeometry(0, 0, 600, 400);
    FScrollBox->setWidget(FMainGroup);
    int top = 4;
    for (const TGroupDef& def : Groups()) {
        auto* box = new TAutoAlignGroupBox(FMainGroup);
        box->setObjectName(QString::fromLatin1(def.Name));
        box->SetCaption(Translate(def.Caption));
        box->SetCalcNumContParam(FCalcNumContParam1);
        box->setGeometry(4, top, 580, 120);
        FGroups[box->objectName()] = box;
        int row = 20;
        for (const QString& name : def.Items) {
            // Skipping unknown names lets the list of groups name items that a module does not
            // have.
            if (!doc.HasCalcItem(name)) continue;
            TCalcItem* item = doc.CalcItemByName(name);
            QWidget* control =
                NewDefaultControlOfItem(item, FCalcSource1.get(), QString(), box, this, FCalcNumContParam1);
            if (!control) continue;
            control->move(8, row);
            // Stored in lower case, so ControlOfItem finds a control however the letters of the
            // name are cased.
            FItemControls[name.toLower()] = control;
            // A positive number means that the item stands for a curve and gets a toolbar. The bar
            // is entered in the map before the event filter is installed, since the filter and
            // PlaceToolBar look it up there.
            const int function = doc.GetVMByName(name);
            if (function > 0) {
                FToolBarOf[control].Bar = BuildFunctionToolBar(function, box);
                control->installEventFilter(this);
                PlaceToolBar(control);
            }
            // The next row starts below the taller of the control and 21 pixels, plus a gap of 5.
            // A first control 18 pixels high at 20 thus puts the second at 46.
            row += std::max(control->height(), 21) + 5;
            // The date of the last change is shown but not entered.
            if (name == QLatin1String("WhenModified")) control->setEnabled(false);
        }
        box->resize(box->width(), row);
        top += row + 10;
    }
    FMainGroup->Loaded();
    // Every group shows its details, except the liquid and the gas data.
    for (auto& [name, box] : FGroups) {
        // From low to high, so that the controls take the level too.
        box->SetDetailLevel(dlLow);
        box->SetDetailLevel(dlHigh);
    }
    for (const char* name : {"AAGBLiquid", "AAGBGas"}) {
        TAutoAlignGroupBox* box = FGroups[QString::fromLatin1(name)];
        box->SetDetailLevel(dlLow);
        // Connected after the level has been lowered, so building the form does not call it. From
        // then on, opening or closing the group shows or hides the toolbars of its curves.
        box->OnDetailLevelChange = [this](TCustomAutoAlignGroupBox*, TEDetailLevel, TEDetailLevel) {
            SetToolbarsVisible();
        };
    }
    FMainGroup->DefaultAlign();
}

// Makes the bar for one function: four text buttons for its own curve and one for the shared
// action that shows the entered curves together. The bar is a child of the group, as the control
// is, so both use the same coordinates.
QToolBar* TFormEditValve::BuildFunctionToolBar(int FunctionId, QWidget* Parent)
{
    auto* bar = new QToolBar(Parent);
    bar->setObjectName(QStringLiteral("ToolBarFunction%1").arg(FunctionId));
    bar->setToolButtonStyle(Qt::ToolButtonTextOnly);
    bar->setIconSize(QSize(12, 12));
    for (int i = 0; i < 4; ++i) {
        auto* b = new QToolButton(bar);
        b->setText(Translate(cButtons[i]));
        b->setObjectName(
            QStringLiteral("ToolButton%1_%2").arg(QString::fromLatin1(cButtons[i])).arg(FunctionId));
        b->setToolTip(Translate(cButtonHints[i]));
        b->setAutoRaise(true);
        bar->addWidget(b);
        connect(b, &QToolButton::clicked, this, [this, FunctionId, i] {
            // Asked for at the click, because the name is the key under which the two lists keep
            // the function. Function number and operation are captured by value, as the loop is
            // long over by then.
            const QString name = FunctionName(FunctionId);
            try {
                switch (i) {
                case 0:
                    InsertCurveByName(name);
                    break;
                case 1:
                    // The characteristic has a way of its own, because after the curve its type
                    // has to fall back to a standard one.
                    if (FunctionId == vmCharacteristic)
                        DeleteCharacteristic();
                    else
                        DeleteCurveByName(name, true);
                    break;
                case 2:
                    ShowCurveByName(name);
                    break;
                default:
                    EditCurveByName(name);
                    break;
                }
            } catch (const std::exception& e) {
                // Exceptions must end here: Qt does not support them passing out of a slot into
                // its event loop.
                KelMessageDlg(ErrorText(e), mtError, MsgButtons({mbOK}), 0);
            }
        });
    }
    auto* all = new QToolButton(bar);
    all->setDefaultAction(ActionShowAllCurves);
    all->setObjectName(QStringLiteral("ToolButtonAll_%1").arg(FunctionId));
    all->setAutoRaise(true);
    bar->addWidget(all);
    bar->adjustSize();
    FToolBars[FunctionId] = bar;
    return bar;
}

QToolBar* TFormEditValve::FunctionToolBar(int FunctionId) const
{
    const auto it = FToolBars.find(FunctionId);
    return it == FToolBars.end() ? nullptr : it->second;
}

// Takes the untranslated caption from cButtons and translates it for the comparison. Null when the
// function has no bar or no button has that text, so callers test the result.
QToolButton* TFormEditValve::FunctionButton(int FunctionId, const QString& Caption) const
{
    QToolBar* bar = FunctionToolBar(FunctionId);
    if (!bar) return nullptr;
    for (QToolButton* b : bar->findChildren<QToolButton*>())
        if (b->text() == Translate(Caption)) return b;
    return nullptr;
}

TAutoAlignGroupBox* TFormEditValve::Group(const QString& Name) const
{
    const auto it = FGroups.find(Name);
    return it == FGroups.end() ? nullptr : it->second;
}

QWidget* TFormEditValve::ControlOfItem(const QString& ItemName) const
{
    const auto it = FItemControls.find(ItemName.toLower());
    return it == FItemControls.end() ? nullptr : it->second.data();
}

// The hint of the function's switch is its name on the form. FillCurveList enters the same hint in
// the lists, and that is why a lookup by this text works.
QString TFormEditValve::FunctionName(int FunctionId) const
{
    TCalcSwitch* s = FSCMaValve1->GetMainCalcModuleaValve()->FunctionSwitch(FunctionId);
    return s ? s->GetHint(ahAuto) : QString();
}

// ---- opening

void TFormEditValve::InitSCM(TSuperCalcModule& Document, int KvCvMode)
{
    TSCMaValve& doc = *FSCMaValve1;
    TMCMaValve& m = *doc.GetMainCalcModuleaValve();
    // The second flag makes the next edit read the measured points from the database again, since
    // those in the module may belong to the valve shown before.
    fFlagInsertDBNecessary = false;
    fUpdateMeasuredValues = true;
    {
        TSetValuesGuard values(doc);
        // The Kv items in the Kv unit, the Cv items in the Cv unit; the units are not chosen here.
        for (TInputParameter* p : {m.kvs, m.kv100m}) p->SetCalcUnitNo(0);
        for (TInputParameter* p : {m.Cvs, m.Cv100m}) p->SetCalcUnitNo(1);
        for (const char* name : {"kvs", "kv100m", "Cvs", "Cv100m"}) {
            const bool kv = name[0] == 'k';
            if (QWidget* c = ControlOfItem(QString::fromLatin1(name))) {
                // Mode 0 shows the Kv items and hides the Cv items, mode 1 the reverse, and
                // another mode such as 3 shows both. The first letter tells them apart: "kvs"
                // starts with k, "Cvs" does not.
                c->setVisible(!(KvCvMode == 0 && !kv) && !(KvCvMode == 1 && kv));
                if (QWidget* unit = c->findChild<QWidget*>(QStringLiteral("UnitButton")))
                    unit->setEnabled(false);
            }
        }
        // -1 marks a function without a stored curve. The numbers are taken from the document's
        // description and kept apart, so that FillMeasuredValues can find the points later on.
        fCurveIds.fill(-1);
        if (auto* from = dynamic_cast<TDNVDataListSwitch*>(ItemOf(Document, "ValveType"))) {
            // From here on the form edits its own copy of the valve; the document keeps its valve
            // until the caller takes the result over.
            m.ValveType->Assign(*from);
            if (auto* source = dynamic_cast<const tValveDescription*>(&from->GetValveDescription()))
                for (int id = vmXt; id <= vmSigma_mr; ++id)
                    fCurveIds[std::size_t(id)] =
                        source->GetValveFunction(static_cast<teVMs>(id)).GetCurveID();
        }
        m.VManufacturer->SetText(TextOf(Document, "VManufacturer"));
        m.VSeries->SetText(TextOf(Document, "VSeries"));
    }
    // Has to come last: it reads the description that the assignment above has put into the
    // module.
    SetSCMaValveByValveDescription();
}

void TFormEditValve::SetSCMaValveByValveDescription()
{
    TSCMaValve& doc = *FSCMaValve1;
    TMCMaValve& m = *doc.GetMainCalcModuleaValve();
    tValveDescription& v = V();
    {
        TSetValuesGuard values(doc);
        m.Identifier()->SetText(v.BuildValveName(true, true));
        m.CharacteristicType->SetSwitchStatus(v.CharacteristicType());
        // The type comes before the trim, because the status of ValveType decides which trim
        // switch applies. Without the database the type stays as the assignment left it.
        if (TDataModuleVDB* vdb = DataModuleVDB())
            m.ValveType->SetText(vdb->TranslatedValveType(v.ValveType()));
        TCalcListSwitch* trim = TrimSwitchOf(m, m.ValveType->GetSwitchStatus());
        SetTrimSwitchIndex(trim, m.ValveType);
        if (trim) trim->SetInputState(isUser);
        // Standard 2 shows the ANSI sizes, any other the DN sizes; valve and inlet use the same
        // one, so their texts can be compared below for LineValveSize.
        const bool ansi = v.StandardId() == 2;
        m.DNV->SetText(ansi ? v.ANSIText() : v.DNText());
        m.DNInlet->SetText(ansi ? v.ANSIInletText() : v.DNInletText());
        m.LineValveSize->SetChecked(m.DNV->GetText() == m.DNInlet->GetText());
        m.WhenModified()->SetValue(v.Modified());
        m.PN->SetText(v.PNText());
        m.PNclass->SetText(v.PNClassText());
        // Pairs each item with its figure in the description. The Cv figures are converted to the
        // basic unit while the Kv figures go in as they are. The item fd_75 takes the value for
        // full load, Fd100, and RefreshValveDescription puts it back there.
        const std::pair<TInputParameter*, Extended> items[] = {{m.Seat, v.Seat()},
                                                               {m.kvs, v.kvs()},
                                                               {m.kv100m, v.kv100m()},
                                                               {m.Cvs, CvToBasic(v.Cvs())},
                                                               {m.Cv100m, CvToBasic(v.Cv100m())},
                                                               {m.Stroke, v.Stroke()},
                                                               {m.Strut, v.Strut()},
                                                               {m.DeadAngle, v.DeadAngle()},
                                                               {m.uMaxNoCav, v.uMaxNoCav()},
                                                               {m.uMaxCav, v.uMaxCav()},
                                                               {m.uMaxPartCav, v.uMaxPartCav()},
                                                               {m.uMaxFlashing, v.uMaxFlashing()},
                                                               {m.phi0, v.phi0()},
                                                               {m.f1, v.InterceptLiq()},
                                                               {m.f2, v.InclinationLiq()},
                                                               {m.g1, v.InterceptGas()},
                                                               {m.g2, v.InclinationGas()},
                                                               {m.dLaCoLiq, v.DlaLiq()},
                                                               {m.dLaCoGas, v.DlaGas()},
                                                               {m.fl2_75, v.FlSquare75()},
                                                               {m.zy_75, v.Zy75()},
                                                               {m.xt_75, v.Xt75()},
                                                               {m.fd_75, v.Fd100()},
                                                               {m.kc_75, v.Kc75()}};
        for (const auto& [item, value] : items) item->SetValue(value);
        m.SndDn->SetText(v.SndDN());
        m.LowNoiseDesignLiq->SetSwitchStatus(v.LowNoiseDesignLiq());
        m.LowNoiseDesignGas->SetSwitchStatus(v.LowNoiseDesignGas());
    }
    // The description starts as unchanged; from here on ReturnFromRegression marks the functions
    // that are really edited.
    for (int i = vmUndef; i <= vmSigma_mr; ++i)
        v.GetValveFunction(static_cast<teVMs>(i)).SetHasChanged(false);
    // The order counts: the lists follow the switches set above, the buttons follow the lists, and
    // the bars are then shown or hidden.
    FillCurveList(*FEntered, m.EnteredCurves->GetValueList());
    FillCurveList(*FFree, m.FreeCurves->GetValueList());
    SetToolbuttonsEnabled();
    SetToolbarsVisible();
    FillSizeLists(v);
    FillPressureLists();
    // Comes last, because setting the items can run the calculation, which marks the form as
    // changed.
    SetDataChanged(false);
}

// The visible text is the function's name and the item data its number. Other methods search by
// the text and work with the number, so an entry needs both.
void TFormEditValve::FillCurveList(QComboBox& List, const QStringList& ItemNames)
{
    List.clear();
    TSCMaValve& doc = *FSCMaValve1;
    for (const QString& name : ItemNames)
        if (doc.HasCalcItem(name))
            List.addItem(doc.CalcItemByName(name)->GetHint(ahAuto), doc.GetVMByName(name));
}

// Fills the choices for valve and inlet size from the same rows. Without the database both lists
// stay empty.
void TFormEditValve::FillSizeLists(const tValveDescription& V)
{
    TMCMaValve& m = *FSCMaValve1->GetMainCalcModuleaValve();
    m.DNV->ClearValues();
    m.DNInlet->ClearValues();
    TDataModuleVDB* vdb = DataModuleVDB();
    if (!vdb) return;
    TClientDataSet& t = vdb->COVDNTable();
    const QString index = t.IndexFieldNames();
    // The table belongs to the database module and is used elsewhere, so its index is put back on
    // leaving, also by an exception. The index on DNValue lists the sizes by their value and not
    // by their text.
    const auto restore = qScopeGuard([&t, index] { t.SetIndexFieldNames(index); });
    t.SetIndexFieldNames(QStringLiteral("DNValue"));
    const auto walk = [&](const char* field) {
        for (t.First(); !t.Eof(); t.Next()) {
            const QString name = t.FieldByName(field)->AsString();
            m.DNV->AddValue(name);
            m.DNInlet->AddValue(name);
        }
    };
    const int standard = V.StandardId();
    // Standard 3 stands for both: the DN names come first, then the ANSI names in the same order
    // of size.
    if (standard == 1 || standard == 3) walk("DNName");
    if (standard == 2 || standard == 3) walk("ANSIDNName");
}

void TFormEditValve::FillPressureLists()
{
    TMCMaValve& m = *FSCMaValve1->GetMainCalcModuleaValve();
    m.PN->ClearValues();
    m.PNclass->ClearValues();
    TDataModuleVDB* vdb = DataModuleVDB();
    if (!vdb) return;
    TClientDataSet& t = vdb->COVPNTable();
    const bool filtered = t.Filtered();
    // Restores the filter of the shared table on each way out. It is switched off so that the rows
    // of both standards are seen.
    const auto restore = qScopeGuard([&t, filtered] { t.SetFiltered(filtered); });
    t.SetFiltered(false);
    for (t.First(); !t.Eof(); t.Next()) {
        // Standard 1 goes to the PN list and 2 to the pressure classes; rows of another standard
        // are left out.
        const int standard = t.FieldByName("StandardId")->AsInteger();
        if (standard == 1)
            m.PN->AddValue(t.FieldByName("PNName")->AsString());
        else if (standard == 2)
            m.PNclass->AddValue(t.FieldByName("PNName")->AsString());
    }
}

// OK is locked in one case: Value is false and FValveByQuill is true. The module is read-only
// exactly when OK is locked, and closeEvent then does not offer to keep changes.
void TFormEditValve::SetParQuill(bool Value)
{
    FParQuill = Value;
    FSCMaValve1->SetParQuill(Value);
    FOk->setEnabled(FParQuill || !FValveByQuill);
    FSCMaValve1->SetReadOnly(!FOk->isEnabled());
}

// ---- the lists and the toolbars

QStringList TFormEditValve::EnteredCurves() const
{
    QStringList out;
    for (int i = 0; i < FEntered->count(); ++i) out << FEntered->itemText(i);
    return out;
}

QStringList TFormEditValve::FreeCurves() const
{
    QStringList out;
    for (int i = 0; i < FFree->count(); ++i) out << FFree->itemText(i);
    return out;
}

void TFormEditValve::SetToolbuttonsEnabled()
{
    // A function is in one of the two lists. An entered one can be deleted, shown and edited but
    // not entered again; a free one offers the first button alone.
    for (int id = vmXt; id <= vmSigma_mr; ++id) {
        const bool entered = FEntered->findText(FunctionName(id)) >= 0;
        for (int i = 0; i < 4; ++i)
            if (QToolButton* b = FunctionButton(id, QString::fromLatin1(cButtons[i])))
                b->setEnabled(i == 0 ? !entered : entered);
    }
}

void TFormEditValve::SetToolbarsVisible()
{
    const auto high = [this](const char* group) {
        TAutoAlignGroupBox* box = Group(QString::fromLatin1(group));
        return box && box->GetDetailLevel() == dlHigh;
    };
    const bool liquid = high("AAGBLiquid"), gas = high("AAGBGas");
    // These four curves lie in the liquid and gas groups, and their bars appear at the high detail
    // level. Allowed is set before PlaceToolBar, which combines it with the state of the control.
    for (const auto& [id, shown] :
         {std::pair{int(vmF1), liquid}, {int(vmF2), liquid}, {int(vmG1), gas}, {int(vmG2), gas}})
        for (auto& [control, place] : FToolBarOf)
            if (place.Bar == FunctionToolBar(id)) {
                place.Allowed = shown;
                PlaceToolBar(static_cast<QWidget*>(control));
            }
}

// Puts the bar 4 pixels to the right of its control and centres it: a control at y 50 with height
// 21 and a bar of 25 gives 50 + (21 - 25) / 2 = 48. A control without a bar is ignored.
void TFormEditValve::PlaceToolBar(QWidget* Control)
{
    const auto it = FToolBarOf.find(Control);
    if (it == FToolBarOf.end()) return;
    QToolBar* bar = it->second.Bar;
    bar->move(Control->x() + Control->width() + 4, Control->y() + (Control->height() - bar->height()) / 2);
    // isHidden() tells whether the control itself was hidden. isVisible() would still be false
    // before the form is shown, and the bars would then be hidden while the form is built.
    bar->setVisible(it->second.Allowed && !Control->isHidden());
}

// Keeps a bar beside its control when the groups realign or hide it. The event is passed on to the
// base class in each case and not consumed here.
bool TFormEditValve::eventFilter(QObject* watched, QEvent* event)
{
    switch (event->type()) {
    case QEvent::Move:
    case QEvent::Resize:
    case QEvent::Show:
    case QEvent::Hide:
        if (FToolBarOf.count(watched)) PlaceToolBar(static_cast<QWidget*>(watched));
        break;
    default:
        break;
    }
    return TFormDevavu::eventFilter(watched, event);
}

// Makes the named entry the current one, on which MoveEntry, SelectedFunction and the edit then
// work. An unknown name clears the selection and gives false, so no operation hits the entry
// selected before.
bool TFormEditValve::SelectIn(QComboBox& List, const QString& Name)
{
    const int i = List.findText(Name);
    List.setCurrentIndex(i);
    return i >= 0;
}

// Moves the current entry with its number. Text and number are read before the removal, because
// the index then belongs to another entry. The target gets it at the end, so a caller who wants it
// selected takes the last index.
void TFormEditValve::MoveEntry(QComboBox& From, QComboBox& To)
{
    const int i = From.currentIndex();
    if (i < 0) return;
    const QString text = From.itemText(i);
    const QVariant id = From.itemData(i);
    From.removeItem(i);
    To.addItem(text, id);
}

// 0 stands for no selection. Curves have numbers above 0, so EditCurveExecute can leave on 0 or
// less.
int TFormEditValve::SelectedFunction() const
{
    return FEntered->currentIndex() < 0 ? 0 : FEntered->currentData().toInt();
}

// ---- the function operations

void TFormEditValve::InsertCurveByName(const QString& Name)
{
    TMCMaValve& m = *FSCMaValve1->GetMainCalcModuleaValve();
    const bool found = SelectIn(*FFree, Name);
    // The changed flag and the three switch texts are remembered, because entering a curve alters
    // them before it is known whether the user will finish it.
    const bool changed = FDataChanged;
    const QString characteristic = m.CharacteristicType->GetText();
    const QString liquid = m.LowNoiseDesignLiq->GetText();
    const QString gas = m.LowNoiseDesignGas->GetText();
    fCurveIsEmpty = false;
    if (found) {
        const int id = FFree->currentData().toInt();
        MoveEntry(*FFree, *FEntered);
        // The moved entry is the last one; it must be current since EditCurveExecute works on the
        // selection.
        FEntered->setCurrentIndex(FEntered->count() - 1);
        tValveFunctionDescription& c = V().GetValveFunction(static_cast<teVMs>(id));
        // An invalid function makes PrepareRegression open an empty window for measured values,
        // not one showing old coefficients. It also keeps FillMeasuredValues from loading stored
        // points for it.
        c.SetValid(false);
        SetDataChanged(true);
        if (id == vmLowNoiseGas) m.LowNoiseDesignGas->SetSwitchStatus(lnUserDefined);
        if (id == vmLowNoiseLiq) m.LowNoiseDesignLiq->SetSwitchStatus(lnUserDefined);
        EditCurveExecute();
        c.SetValid(true);
        m.Calculate();
        // BeforeCloseEvent has set this if the window was left without a usable curve. The entry
        // then goes back without a question, and the switches and the changed flag get their
        // former state, so an abandoned entry leaves no trace.
        if (fCurveIsEmpty) {
            DeleteCurveByName(Name, false);
            FDataChanged = changed;
            m.CharacteristicType->SetText(characteristic);
            m.LowNoiseDesignLiq->SetText(liquid);
            m.LowNoiseDesignGas->SetText(gas);
        }
    }
    SetToolbuttonsEnabled();
}

void TFormEditValve::DeleteCurveByName(const QString& Name, bool Ask)
{
    // An entry that is not in the list ends the method before the question. InsertCurveByName
    // passes false for Ask, because undoing an abandoned entry is not the user's decision to
    // confirm.
    if (!SelectIn(*FEntered, Name)) return;
    if (Ask && KelMessageDlg(Translate("Soll die ausgewaehlte Funktion geloescht werden?"), mtConfirmation,
                             MsgButtons({mbYes, mbNo}), 0) != mrYes)
        return;
    TMCMaValve& m = *FSCMaValve1->GetMainCalcModuleaValve();
    const int id = FEntered->currentData().toInt();
    if (id == vmLowNoiseGas) m.LowNoiseDesignGas->SetSwitchStatus(lnNone);
    if (id == vmLowNoiseLiq) m.LowNoiseDesignLiq->SetSwitchStatus(lnNone);
    // Deleting clears the valid mark; the coefficients are left alone. The calculation after it
    // lets the items follow.
    V().GetValveFunction(static_cast<teVMs>(id)).SetValid(false);
    m.Calculate();
    MoveEntry(*FEntered, *FFree);
    // When the list has run empty, the count of 0 gives index -1, which means no selection.
    FEntered->setCurrentIndex(FEntered->count() - 1);
    SetToolbuttonsEnabled();
    SetDataChanged(true);
}

void TFormEditValve::DeleteCharacteristic()
{
    TMCMaValve& m = *FSCMaValve1->GetMainCalcModuleaValve();
    int type = ctMVEQ;
    try {
        // Read before the deletion, because the recalculation there can change the type. If the
        // status cannot be read, the equal-percentage kind is assumed.
        type = m.CharacteristicType->GetSwitchStatus();
    } catch (...) {
        type = ctMVEQ;
    }
    DeleteCurveByName(FunctionName(vmCharacteristic), true);
    // Still checked means that the user has answered no, so the type stays.
    if (m.CharFunc->GetChecked()) return;
    // A curve of measured values falls back to the standard form it was based on: ctMVLin to
    // linear, ctMVOO to on/off, ctMVMODEQ to modified. Plain ctMVEQ and the rest become equal
    // percentage.
    switch (type) {
    case ctMVLin:
        m.CharacteristicType->SetSwitchStatus(ctLinear);
        break;
    case ctMVOO:
        m.CharacteristicType->SetSwitchStatus(ctOnOff);
        break;
    case ctMVMODEQ:
        m.CharacteristicType->SetSwitchStatus(ctModified_eq);
        break;
    default:
        m.CharacteristicType->SetSwitchStatus(ctEqualPercentage);
        break;
    }
}

void TFormEditValve::ShowCurveByName(const QString& Name)
{
    if (!SelectIn(*FEntered, Name)) return;
    const int id = SelectedFunction();
    // The two parameters are handed on by reference. Being declared before the form, they are
    // destroyed after it.
    auto [x, y] = CreateXParameter(id, FEntered->currentText());
    TFormShowFunction form(this);
    form.Init(FSCMaValve1->GetMainCalcModuleaValve()->Identifier()->GetText(),
              V().GetValveFunction(static_cast<teVMs>(id)), *y, *x);
    // The curve's own scale, with as fine a step as the labels allow.
    TKelChart& chart = *form.Chart();
    chart.LeftAxis()->setProperty("Fixed", false);
    for (QCategoryAxis* axis : {chart.BottomAxis(), chart.LeftAxis()}) {
        axis->setProperty("Increment", 1e-9);
        chart.SetAxisValues(axis, false);
    }
    form.exec();
}

void TFormEditValve::ShowAllCurves()
{
    TMCMaValve& m = *FSCMaValve1->GetMainCalcModuleaValve();
    TFormShowAllControlValveFunctions form(this);
    form.setWindowTitle(m.Identifier()->GetText());
    for (int i = 0; i < FEntered->count(); ++i)
        form.Init(V().GetValveFunction(static_cast<teVMs>(FEntered->itemData(i).toInt())));
    // A standard characteristic has no fitted curve among the entries, so it is drawn from its
    // type. From ctMeasuredValues on, the curve is a function of its own.
    if (m.CharacteristicType->GetSwitchStatus() < ctMeasuredValues)
        form.DrawStandardCharacteristic(m.CharacteristicType->GetSwitchStatus());
    form.Finish();
    form.exec();
}

void TFormEditValve::EditCurveByName(const QString& Name)
{
    if (SelectIn(*FEntered, Name)) EditCurveExecute();
}

// Describes both axes of a function, y as well as x, by quantity, caption and symbol. The
// parameters belong to no module and pass to the caller. vmXt for example gives "Ventilauslastung"
// against "Ventilfaktor (Betriebspunkt)" with the symbol xT. Without a symbol the short caption
// keeps its default.
std::pair<std::unique_ptr<tVarQuantityParameter>, std::unique_ptr<tVarQuantityParameter>>
TFormEditValve::CreateXParameter(int FunctionId, const QString& SelectedText)
{
    auto x = std::make_unique<tVarQuantityParameter>(nullptr);
    auto y = std::make_unique<tVarQuantityParameter>(nullptr);
    const auto set = [](tVarQuantityParameter& p, TQuantity q, const char* caption, const char* symbol) {
        p.SetCalcQuantity(q);
        p.SetCaption(Translate(caption));
        if (symbol) p.SetShortCaption(Translate(symbol));
    };
    switch (FunctionId) {
    case vmXt:
    case vmFl2:
    case vmZy:
    case vmFd:
    case vmKc:
    case vmSigma_mr: {
        set(*x, qFixedPortion, "Ventilauslastung", nullptr);
        const char* caption = FunctionId == vmZy         ? "Ventilfaktor Kavitation (Betriebspunkt)"
                              : FunctionId == vmFd       ? "Ventilformfaktor (Betriebspunkt)"
                              : FunctionId == vmSigma_mr ? "Kavitationsindex (Herstellerempfehlung)"
                                                         : "Ventilfaktor (Betriebspunkt)";
        const char* symbol = FunctionId == vmXt    ? "xT"
                             : FunctionId == vmFl2 ? "FL^2"
                             : FunctionId == vmZy  ? "xFz"
                             : FunctionId == vmFd  ? "Fd"
                             : FunctionId == vmKc  ? "Kc"
                                                   : "1/<sigma>mr";
        set(*y, qFixedPortion, caption, symbol);
        break;
    }
    case vmLowNoiseGas:
    case vmLowNoiseLiq:
        set(*x, qFixedPortion, "Druckverhaeltnis", FunctionId == vmLowNoiseGas ? "x" : "xF");
        set(*y, qWeightSoundPress, "Pegelanteil (Schallarme Ausfuehrung)", "<Delta>L,LN");
        break;
    case vmCharacteristic:
        set(*x, qFixedPortion, "Hub-/Drehwinkelverhaeltnis", "h/h100");
        set(*y, qFixedPortion, "Grundkennlinie (IEC534,2-4)", "kv/kv100");
        break;
    case vmF1:
    case vmF2:
    case vmG1:
    case vmG2: {
        set(*x, qFixedPortion, "Ventilauslastung", nullptr);
        // The first exponent of each pair, F1 and G1, is the level and the second, F2 and G2, the
        // slope.
        const bool level = FunctionId == vmF1 || FunctionId == vmG1;
        const char* symbol = FunctionId == vmF1   ? "F1"
                             : FunctionId == vmF2 ? "F2"
                             : FunctionId == vmG1 ? "G1"
                                                  : "G2";
        set(*y, qNoUnit, level ? "Niveauexponent" : "Neigungsexponent", symbol);
        break;
    }
    default:
        set(*x, qFixedPortion, "Hub-/Drehwinkelverhaeltnis", nullptr);
        y->SetCalcQuantity(qNoUnit);
        // The text comes from the list and is shown as it is, whereas the fixed captions above
        // pass through Translate.
        y->SetCaption(SelectedText);
        y->SetShortCaption(QString());
        break;
    }
    return {std::move(x), std::move(y)};
}

// ---- curve fitting

void TFormEditValve::EditCurveExecute()
{
    // The stored points are read once for each opened valve. After that the module's series holds
    // what the user has edited, and another reading would overwrite it.
    if (fUpdateMeasuredValues) FillMeasuredValues();
    const int id = SelectedFunction();
    if (id <= 0) return;
    auto [x, y] = CreateXParameter(id, FEntered->currentText());
    auto window = std::make_unique<TFormMainRegression>(this);
    window->SetHideProgramOptions(true);
    window->SetHideSave(true);
    PrepareRegression(*window, id, *x, *y);
    window->FCOMOnBeforeClose = [this, id](TFormDevavuMain* sender, bool& canClose) {
        BeforeCloseEvent(sender, canClose, id);
    };
    // Preparing the window changes its values. The flag is cleared so that BeforeCloseEvent can
    // tell a window the user has not touched.
    window->SetDataChanged(false);
    // PrepareRegression has already shown the window. It is hidden first because Qt applies a new
    // modality when a window is shown, not while it is visible.
    window->hide();
    window->exec();
}

void TFormEditValve::PrepareRegression(TFormMainRegression& Window, int FunctionId,
                                       const tVarQuantityParameter& X, const tVarQuantityParameter& Y)
{
    const tValveFunctionDescription& c = V().GetValveFunction(static_cast<teVMs>(FunctionId));
    const TBusyCursorGuard busy;
    TSCMRegression& r = *Window.GetCurrentSCM();
    const TCalcUpdateGuard update(&r);
    Window.show();
    r.Storno();
    TMCMRegression& m = *r.MCM();
    m.Identifier()->SetText(FEntered->currentText());
    const auto copy = [](const tVarQuantityParameter& from, tVarQuantityParameter& to) {
        // The quantity is set before the unit, since the unit number has its meaning within the
        // quantity.
        to.SetCaption(from.GetCaption());
        to.SetShortCaption(from.GetShortCaption());
        to.SetCalcQuantity(from.GetCalcQuantity());
        to.SetCalcUnitNo(from.GetCalcUnitNo());
    };
    copy(Y, *m.y);
    copy(X, *m.x);
    // A stored curve opens in coefficient mode. Its points are assigned while the type is spline,
    // and the stored type, range and coefficients follow, so that they stand over whatever the
    // assignment has worked out. A new curve starts with measured values and the automatic choice
    // of function.
    if (c.Valid()) {
        m.InputOf->SetSwitchStatus(0);
        m.yAxisLog->SetChecked(c.Ylog());
        m.RegressionType->SetSwitchStatus(int(tRegressionType::rtSpline));
        r.AssignMeasuredValues(FSCMaValve1->GetPointSeries(FunctionId), false);
        m.RegressionType->SetSwitchStatus(int(OpeningTypeOf(c.FunctionType())));
        m.maxX->OverruleValue(c.Tmax(), false);
        m.minX->OverruleValue(c.Tmin(), false);
        // Degree 9 has the ten coefficients K0 to K9, the same ten that the loop below fills.
        m.Level->SetValue(9);
    } else {
        m.InputOf->SetSwitchStatus(1);
        m.Automatic->SetChecked(true);
    }
    for (int i = 0; i < 10; ++i) m.K[std::size_t(i)]->SetValue(c.K(i));
    // Released first and locked again after the tick is set: a characteristic is kept off the
    // logarithmic y axis, and the user cannot change that.
    m.PreventYAxisLog->SetReadOnly(false);
    if (FunctionId == vmCharacteristic) {
        m.PreventYAxisLog->SetChecked(true);
        m.PreventYAxisLog->SetReadOnly(true);
    }
}

void TFormEditValve::BeforeCloseEvent(TFormDevavuMain* Sender, bool& CanClose, int FunctionId)
{
    auto* w = dynamic_cast<TFormMainRegression*>(Sender);
    if (!w) return;
    TSCMRegression* r = w->GetCurrentSCM();
    // Closes without taking anything over. The flag tells InsertCurveByName to withdraw the new
    // entry; when an existing curve is edited nobody reads it and the old curve stays.
    const auto discard = [&] {
        w->SetDataChanged(false);
        CanClose = true;
        fCurveIsEmpty = true;
    };
    // Takes the curve over before the window closes, because its document is still needed. The
    // window counts as unchanged afterwards, and the form as changed.
    const auto apply = [&] {
        ReturnFromRegression(*r, FunctionId);
        w->SetDataChanged(false);
        SetDataChanged(true);
        CanClose = true;
        fCurveIsEmpty = false;
    };
    // The order of the tests decides: no document, nothing changed without a request to save, or
    // no coefficients all discard without a question. A request to save applies at once. Only a
    // changed window closed in another way asks, and cancel there keeps it open.
    if (!r) return discard();
    if (!w->GetDataChanged() && !w->SaveCurve()) return discard();
    if (r->GetEmptyCoeff()) return discard();
    if (w->SaveCurve()) return apply();
    const int answer = KelMessageDlg(
        Translate("Aktuelle Berechnung schliessen.") + QStringLiteral(" ") +
            Translate("'%s' uebernehmen?").replace(QStringLiteral("%s"), r->MCM()->Identifier()->GetText()),
        mtConfirmation, MsgButtons({mbYes, mbNo, mbCancel}), 0);
    if (answer == mrYes)
        apply();
    else if (answer == mrNo)
        discard();
    else
        CanClose = false;
}

void TFormEditValve::ReturnFromRegression(TSCMRegression& R, int FunctionId)
{
    tValveDescription& v = V();
    tValveFunctionDescription& c = v.GetValveFunction(static_cast<teVMs>(FunctionId));
    TMCMRegression& m = *R.MCM();
    c.SetHasChanged(true);
    c.SetFunctionType(FunctionTypeOf(static_cast<tRegressionType>(m.RegressionType->GetSwitchStatus())));
    for (int i = 0; i < 10; ++i) {
        TInOutParameter* k = m.K[std::size_t(i)];
        // A coefficient that is out of use or has no value is stored as 0, so nothing of an
        // earlier curve of higher degree stays behind.
        c.SetK(i, k->GetUtilized() && IsAvail(k->GetCalcValue()) ? k->GetCalcValue() : 0);
    }
    c.SetTmax(m.maxX->GetCalcValue());
    c.SetTmin(m.minX->GetCalcValue());
    c.SetYlog(m.yAxisLog->GetChecked());
    c.SetValid(true);
    if (FunctionId == vmCharacteristic) {
        // Indexed by the characteristic type, so the names must keep the order of the enumeration
        // up to ctMVMODEQ. A type beyond that keeps the former name, while the type itself is
        // stored in any case.
        static const char* const names[] = {"Gleichprozentig", "Linear",          "Modifiziert",
                                            "Auf/Zu",          "Messwerte",       "Messwerte (gl)",
                                            "Messwerte (lin)", "Messwerte (a/z)", "Messwerte (mod.gl)"};
        const teCharacteristicType type = R.GetCharType();
        if (type <= ctMVMODEQ) v.SetCharName(Translate(names[type]));
        v.SetCharacteristicType(type);
    }
    // Some functions also have a single figure in the description, read from the new curve at a
    // load of 0.75, but at 1.0 for Fd. The characteristic, the low-noise curves and Sigma_mr have
    // none and end in the default.
    switch (FunctionId) {
    case vmXt:
        v.SetXt75(c.CurveValue75(0.75L, true));
        break;
    case vmFl2:
        v.SetFlSquare75(c.CurveValue75(0.75L, true));
        break;
    case vmZy:
        v.SetZy75(c.CurveValue75(0.75L, true));
        break;
    case vmFd:
        v.SetFd100(c.CurveValue75(1.0L, true));
        break;
    case vmF1:
        v.SetInterceptLiq(c.CurveValue75(0.75L, false));
        break;
    case vmF2:
        v.SetInclinationLiq(c.CurveValue75(0.75L, false));
        break;
    case vmG1:
        v.SetInterceptGas(c.CurveValue75(0.75L, false));
        break;
    case vmG2:
        v.SetInclinationGas(c.CurveValue75(0.75L, false));
        break;
    case vmKc:
        v.SetKc75(c.CurveValue75(0.75L, true));
        break;
    default:
        break;
    }
    FSCMaValve1->GetMainCalcModuleaValve()->Calculate();
    // The points are kept for the next edit of this function, because the database is not read
    // again while the form is open.
    FSCMaValve1->GetPointSeries(FunctionId).Assign(R.GetMeasuredValues());
}

void TFormEditValve::FillMeasuredValues()
{
    // The flag is cleared on leaving by whatever way, so a failed reading is not repeated at the
    // next edit.
    const auto done = qScopeGuard([this] { fUpdateMeasuredValues = false; });
    TDataModuleVDB* vdb = DataModuleVDB();
    for (int id = vmXt; id <= vmSigma_mr; ++id) {
        TPointSeries& series = FSCMaValve1->GetPointSeries(id);
        series.Clear();
        // The stored number counts while the function is valid. A curve that was deleted and is
        // entered anew therefore starts without the old points, and so does one with a number of 0
        // or less.
        const int curve =
            V().GetValveFunction(static_cast<teVMs>(id)).Valid() ? fCurveIds[std::size_t(id)] : -1;
        if (!vdb || curve <= 0) continue;
        // Every point of the curve in table order, wherever the table's order puts them.
        TClientDataSet& points = vdb->COVCPoints();
        for (points.First(); !points.Eof(); points.Next())
            if (points.FieldByName("CurveId")->AsInteger() == curve)
                series.AddXY(points.FieldByName("x")->AsFloat(), points.FieldByName("y")->AsFloat());
    }
}

// ---- closing

bool TFormEditValve::OkProcedure()
{
    // InitSCM clears this flag, so a valve opened from a document takes the second way: its
    // description is rebuilt in memory and nothing is inserted in the database.
    if (fFlagInsertDBNecessary) {
        TDataModuleVDB* vdb = DataModuleVDB();
        const int valveId = vdb ? vdb->COVBase().FieldByName("VALVEID")->AsInteger() : 0;
        bool inserted = false;
        try {
            inserted = FSCMaValve1->InsertInDB(valveId, fCopyMode, fSeriesTrimType);
        } catch (const std::exception& e) {
            KelMessageDlg(ErrorText(e), mtError, MsgButtons({mbOK}), 0);
        }
        // False keeps the form open with its entries, so the user can correct them and try again.
        if (!inserted) return false;
    } else {
        RefreshValveDescription(V(), *FSCMaValve1);
    }
    SetDataChanged(false);
    return true;
}

// Each way out other than acceptance gives up the changes here, so the closing that follows does
// not ask about them.
void TFormEditValve::done(int result)
{
    if (result != Accepted) SetDataChanged(false);
    QDialog::done(result);
}

void TFormEditValve::closeEvent(QCloseEvent* event)
{
    // Asks when there are changes, the form was not accepted and OK is permitted. A locked form
    // closes without a question, as its changes could not be kept.
    if (FDataChanged && result() != Accepted && FOk->isEnabled()) {
        const int answer = KelMessageDlg(Translate("Wollen Sie die Aenderungen uebernehmen?"), mtConfirmation,
                                         MsgButtons({mbYes, mbNo, mbCancel}), 0);
        if (answer == mrYes) {
            if (!OkProcedure()) {
                event->ignore();
                return;
            }
            // The close event is refused and the dialog ended as accepted instead, because the
            // ordinary closing of a QDialog counts as a rejection and the caller would drop the
            // changes.
            event->ignore();
            QDialog::done(Accepted);
            return;
        }
        if (answer != mrNo) {
            event->ignore();
            return;
        }
    }
    TFormDevavu::closeEvent(event);
}

void TFormEditValve::showEvent(QShowEvent* event)
{
    TFormDevavu::showEvent(event);
    // Done at the first showing and not again, since the width of the frame is not known before
    // the form is on the screen.
    if (FWidthFixed || !FMainGroup) return;
    FWidthFixed = true;
    FMainGroup->DefaultAlign();
    const int scroll = style()->pixelMetric(QStyle::PM_ScrollBarExtent);
    // Room for the group, the vertical scroll bar and 4 pixels: a group 600 wide at x 0 and a bar
    // of 16 give 620. The tracking sizes count the window frame as well, so with a frame of 16 in
    // total they are 636.
    const int client = FMainGroup->x() + FMainGroup->width() + scroll + 4;
    const int width = client + (frameGeometry().width() - geometry().width());
    resize(client, height());
    SetMinTrackSize(TPointObject(width, cMinHeight));
    SetMaxTrackSize(TPointObject(width, -1));
    setFixedWidth(client);
    setMinimumHeight(cMinHeight);
}

void TFormEditValve::changeEvent(QEvent* event)
{
    TFormDevavu::changeEvent(event);
    if (event->type() == QEvent::ActivationChange && isActiveWindow()) {
        // The help file is one setting for the whole program, and another window may have changed
        // it. It is set again when this form becomes active, and a handler left by another window
        // is removed.
        ProgramHelp().SetHelpFile(QStringLiteral("Stellventildatenbank.chm"));
        ProgramHelp().ClearContextIdHandler();
    }
}

// ---- the description from a document

void TFormEditValve::RefreshValveDescription(tValveDescription& V, TSuperCalcModule& S)
{
    // Reads items by name, so it serves the form's own module as well as other documents. A
    // missing switch gives -1, which is raised to 0 before it becomes an enumeration value.
    V.SetCharacteristicType(
        static_cast<teCharacteristicType>(std::max(0, StatusOf(S, "CharacteristicType"))));
    const int type = StatusOf(S, "ValveType");
    // The trim counts within the type, so both are needed for the trim number; a type without a
    // trim switch stores 0.
    const char* trim = TrimNameOf(type);
    V.SetValveTrim(trim ? tValveDescription::GetValveTypedetails(Byte(type < 0 ? 0 : type), StatusOf(S, trim))
                        : 0);
    TDataModuleVDB* vdb = DataModuleVDB();
    if (auto* valve = dynamic_cast<TSCMaValve*>(&S)) {
        const bool line = CheckedOf(S, "LineValveSize");
        // Stores a size in the valve's own standard together with its equivalent in the other one.
        // The second argument of the lookup names the target: 1 for an ANSI valve, 2 for a DN
        // valve. Without the database the equivalent has no text and the numeric size is NA.
        const auto convert = [&](const QString& text, bool inlet) {
            Extended value = NA;
            const bool ansi = V.StandardId() == 2;
            const QString other = vdb ? vdb->GetANSIorDNEquivalent(text, ansi ? 1 : 2, value) : QString();
            if (ansi) {
                (inlet ? V.SetANSIInletText(text) : V.SetANSIText(text));
                (inlet ? V.SetDNInletText(other) : V.SetDNText(other));
            } else {
                (inlet ? V.SetDNInletText(text) : V.SetDNText(text));
                (inlet ? V.SetANSIInletText(other) : V.SetANSIText(other));
            }
            (inlet ? V.SetDNInlet(value) : V.SetDN(value));
        };
        convert(TextOf(S, "DNV"), false);
        // An inlet of the same size takes over the converted valve size, so its own list is not
        // read.
        if (line) {
            V.SetDNInletText(V.DNText());
            V.SetANSIInletText(V.ANSIText());
            V.SetDNInlet(V.DN());
        } else {
            convert(TextOf(S, "DNInlet"), true);
        }
        QChar mark = QLatin1Char('U');
        try {
            if (valve->ParQuill()) mark = QLatin1Char('Q');
        } catch (...) {
        }
        V.SetQuillFlag(mark);
        V.SetModified(static_cast<TDateTime>(ValueOf(S, "WhenModified")));
        V.SetSndDN(TextOf(S, "SndDN"));
        V.SetDlaLiq(ValueOf(S, "dLaCoLiq"));
        V.SetLowNoiseDesignLiq(static_cast<teLowNoiseDesign>(std::max(0, StatusOf(S, "LowNoiseDesignLiq"))));
        V.SetDlaGas(ValueOf(S, "dLaCoGas"));
        V.SetLowNoiseDesignGas(static_cast<teLowNoiseDesign>(std::max(0, StatusOf(S, "LowNoiseDesignGas"))));
        V.SetPNClassText(TextOf(S, "PNClass"));
        V.SetPNText(TextOf(S, "PN"));
        V.Setkv100m(ValueOf(S, "kv100m"));
        // The items hold the basic unit, so the Cv figures are converted back, while the Kv
        // figures are stored as read.
        V.SetCv100m(BasicToCv(ValueOf(S, "Cv100m")));
        V.SetCvs(BasicToCv(ValueOf(S, "Cvs")));
        V.Setkvs(ValueOf(S, "kvs"));
        V.SetDeadAngle(ValueOf(S, "DeadAngle"));
    } else {
        // Such a document has one set of size lists, and PipeClass says what they mean. The texts
        // of the other standard are emptied, so the description does not keep sizes of both.
        const bool ansi = StatusOf(S, "PipeClass") == 0;
        V.SetStandardId(ansi ? 2 : 1);
        const QString dn = TextOf(S, "ListDN"), inlet = TextOf(S, "ListDN1"), pn = TextOf(S, "ListPN");
        V.SetANSIText(ansi ? dn : QString());
        V.SetANSIInletText(ansi ? inlet : QString());
        V.SetPNClassText(ansi ? pn : QString());
        V.SetDNText(ansi ? QString() : dn);
        V.SetDNInletText(ansi ? QString() : inlet);
        V.SetPNText(ansi ? QString() : pn);
        auto* kvs = dynamic_cast<TCalcParameter*>(ItemOf(S, "kvs"));
        const Extended value = kvs ? kvs->GetCalcValue() : NA;
        // One item holds the flow coefficient of either kind, and its unit tells which. Unit 0
        // fills the Kv figures and leaves Cv at NA; another unit does the reverse with the value
        // converted. A missing item leaves the four figures at NA.
        const bool kv = !kvs || kvs->GetCalcUnitNo() == 0;
        V.Setkv100m(kv ? value : NA);
        V.Setkvs(kv ? value : NA);
        V.SetCv100m(kv ? NA : BasicToCv(value));
        V.SetCvs(kv ? NA : BasicToCv(value));
        V.SetValveType(TextOf(S, "ValveType"));
        V.SetDeadAngle(NA);
        const int phase = StatusOf(S, "Phase");
        // The document has a single dLaCo. With phase 0, 4 or 5 it goes to the liquid figure,
        // otherwise to the gas figure, and the other becomes NA.
        const bool liquid = phase == 0 || phase == 4 || phase == 5;
        V.SetDlaLiq(liquid ? ValueOf(S, "dLaCo") : NA);
        V.SetDlaGas(liquid ? NA : ValueOf(S, "dLaCo"));
    }
    V.SetStroke(ValueOf(S, "Stroke"));
    V.SetStrut(ValueOf(S, "Strut"));
    V.SetSeat(ValueOf(S, "Seat"));
    V.SetuMaxNoCav(ValueOf(S, "uMaxNoCav"));
    V.SetuMaxCav(ValueOf(S, "uMaxCav"));
    V.SetuMaxPartCav(ValueOf(S, "uMaxPartCav"));
    V.SetuMaxFlashing(ValueOf(S, "uMaxFlashing"));
    V.Setphi0(ValueOf(S, "phi0"));
    tTypicalSoundValues typical;
    // Has to follow the lines that set trim and Kvs, because the typical values are looked up by
    // them. Type and flow direction are passed one higher than they are numbered here.
    DataModuleCDSValves().GetTypicalValues7(type + 1, V.ValveTrim(), V.InwardFlow() + 1, V.kvs(), typical);
    // An item holds its value in its own units: the typical value comes back from it a few bits off, so
    // values equal to the 10 digits the valve table keeps count as typical.
    const auto deviation = [&S](const char* name, Extended typicalValue) {
        // NA stands for a value that does not depart from the typical one. With 0.8 as typical,
        // 0.8000000000001 rounds to the same 10 digits and becomes NA, while 0.81 is stored.
        const Extended value = ValueOf(S, name);
        const bool typical = AreAvail(value, typicalValue) &&
                             RoundSignificant(value, 10) == RoundSignificant(typicalValue, 10);
        return typical ? NA : value;
    };
    V.SetInterceptLiq(deviation("f1", typical.f1));
    V.SetInclinationLiq(deviation("f2", typical.f2));
    V.SetInterceptGas(deviation("g1", typical.g1));
    V.SetInclinationGas(deviation("g2", typical.g2));
    // The factors are stored as they are, without the comparison with typical values; fd_75 again
    // goes to the figure for full load.
    V.SetFlSquare75(ValueOf(S, "fl2_75"));
    V.SetZy75(ValueOf(S, "zy_75"));
    V.SetXt75(ValueOf(S, "xt_75"));
    V.SetFd100(ValueOf(S, "fd_75"));
    V.SetKc75(ValueOf(S, "kc_75"));
}
