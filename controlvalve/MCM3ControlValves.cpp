/*
 * Builds the items of a control-valve sizing from the header's two item tables and holds the steps
 * that work on them. The constructor runs the tables through different macros, so one row yields
 * the point 1 item and, at once or in a later pass, its variants for points 2, 3 and X; Make and
 * MakeVariant put the row's settings on them. Storno and DoAfterOpen let the base class act first
 * and then refresh the units of the noise bands. FindRecChar turns the control task and the valve
 * authority into a recommended characteristic.
 */
#include "controlvalve/MCM3ControlValves.h"

#include "foundation/decl/BasicDecl.h"
#include "foundation/numbers/MxMath.h"
#include "foundation/numbers/uWSConst.h"
#include "foundation/ui/KelDictionary.h"
#include "physics/ControlValve.h"

#include <cmath>
#include <optional>
#include <type_traits>

MX_DEFINE_CLASS(TCustomMCM3ControlValves, "TCustomMCM3ControlValves", TCustomMCM3SubstancesMaterialPipe3Flow)
MX_DEFINE_CLASS(TMCM3ControlValves, "TMCM3ControlValves", TCustomMCM3ControlValves)

// The values of a list switch: one of the declarations' string tables.
struct TCVValues
{
    // Points into the text table itself, nothing is copied, so the table must live at least until
    // Apply has added the values.
    const char* const* Texts = nullptr;
    std::size_t Count = 0;
};

// What the constructor sets on an item beside its texts; what is left out keeps the item kind's default.
struct TCVItemSettings
{
    // An empty optional is skipped, so false is a real setting: .Enabled = false disables an item,
    // while no entry leaves it as its kind made it. The rows name these fields in designated
    // initializers, which must follow the order of declaration here; moving a field can break
    // rows.
    std::optional<TEDetailLevel> Detail;
    std::optional<tInputState> Input;
    std::optional<bool> Overrule;
    std::optional<bool> Modify;
    std::optional<bool> Used;
    std::optional<bool> Enabled;
    std::optional<bool> Utilized;
    std::optional<bool> ReadOnly;
    std::optional<bool> On;
    std::optional<Extended> Lower; // in the basic unit
    std::optional<Extended> Upper;
    TCVValues Values;
    // The lowest bit is the first value: 0b11 in the LowNoiseDesign row offers the first two texts
    // of its list.
    unsigned Visible = 0; // the offered values of a list, one bit each; none: all
};

namespace {

constexpr TQuantity cNoQuantity = qNoUnit;

// Takes the count from the array's type, so a text table that grows needs no second number kept in
// step.
template <std::size_t N>
TCVValues L(const std::array<const char*, N>& texts)
{
    return {texts.data(), N};
}

template <class T>
void ApplyBounds(T& item, const TCVItemSettings& s)
{
    // For a switch the body is discarded at compile time, so bounds written in a switch's row have
    // no effect and raise no error.
    if constexpr (std::is_base_of_v<TCalcParameter, T>) {
        if (s.Lower) item.SetLowerBound(*s.Lower);
        if (s.Upper) item.SetUpperBound(*s.Upper);
    }
}

template <class T>
void Apply(T& item, const TCVItemSettings& s)
{
    if (s.Detail) item.SetDetailLevel(*s.Detail);
    if (s.Input) item.SetInputState(*s.Input);
    if (s.Overrule) item.SetCanBeOverruled(*s.Overrule);
    if (s.Modify) item.SetCanBeModified(*s.Modify);
    if (s.Used) item.SetIsUsed(*s.Used);
    if (s.Enabled) item.SetEnabled(*s.Enabled);
    if (s.Utilized) item.SetUtilized(*s.Utilized);
    if (s.ReadOnly) item.SetReadOnly(*s.ReadOnly);
    ApplyBounds(item, s);
    if constexpr (std::is_base_of_v<TCustomCalcMultiSwitch, T>) {
        // The values go in before the visible indexes below, which pick among them by position.
        for (std::size_t i = 0; i < s.Values.Count; ++i) item.AddValue(QString::fromUtf8(s.Values.Texts[i]));
    }
    if constexpr (std::is_base_of_v<TCalcListSwitch, T>) {
        if (s.Visible) item.SetVisibleIndexes(TVisibleIndexes(s.Visible));
    }
    if constexpr (std::is_base_of_v<TCalcSwitch, T>) {
        if (s.On) item.SetChecked(*s.On);
    }
}

// X is point 4; any number other than 2 and 3 ends in its suffix.
const char* SuffixOf(int point)
{
    return point == 2 ? ",Bp2" : point == 3 ? ",Bp3" : ",x";
}

} // namespace

// Computes xRef * (pRef / p)^4 * (t + T0) / (tRef + T0), with T0 turning degrees Celsius into
// absolute temperature. At equal temperatures, xRef 0.1 and pRef 1 give 0.00625 at p 2. The result
// is not limited to 1: the same xRef with pRef 2 and p 1 gives 1.6.
Extended ApproxXfg(Extended p, Extended t, Extended xRef, Extended pRef, Extended tRef)
{
    if (!AreAvail(p, t, xRef, pRef, tRef) || !(pRef > 0)) return NA;
    Extended r = std::pow(pRef, 4.0L);
    r = r / (tRef + T0);
    r = r * xRef;
    r = r * (t + T0);
    r = r / std::pow(p, 4.0L);
    // A zero pressure or temperature of absolute zero ends in an infinity or no number.
    return NAIfInvalid(r);
}

// Parameters take a quantity, switches have none, so the kind decides at compile time which form
// of Item is called. The settings go on afterwards and can therefore replace what the item kind
// set by itself.
template <class T>
T* TCustomMCM3ControlValves::Make(const char* name, TQuantity quantity, const char* symbol, const char* caption,
                                  const TCVItemSettings& settings)
{
    T* item;
    if constexpr (std::is_base_of_v<TCalcParameter, T>)
        item = Item<T>(name, caption, symbol, quantity);
    else
        item = Item<T>(name, caption, symbol);
    Apply(*item, settings);
    return item;
}

// The rule decides two things: whether caption and symbol come from the base item, and how much of
// the row's settings the variant takes over.
template <class T, class B>
T* TCustomMCM3ControlValves::MakeVariant(const char* name, B* base, int point, TCVVariantRule rule,
                                         TQuantity quantity, const TCVItemSettings& settings)
{
    const auto make = [&](const char* caption, const QString& symbol) {
        if constexpr (std::is_base_of_v<TCalcParameter, T>)
            return Item<T>(name, caption, symbol, quantity);
        else
            return Item<T>(name, caption, symbol);
    };
    const auto variant = [&](const QString& suffix) {
        if constexpr (std::is_base_of_v<TCalcParameter, T>)
            return Variant<T>(name, base, suffix, quantity);
        else
            return Variant<T>(name, base, suffix);
    };
    const QString suffix = Translate(QString::fromLatin1(SuffixOf(point)));
    T* item = nullptr;
    switch (rule) {
    case vrBare:
        // Nothing of the row but name and quantity is used: the variants of t2v do not receive its
        // .Input and .Used.
        item = make(nullptr, QString());
        break;
    case vrWithBaseNoSymbol:
        // The UTF-8 bytes are a temporary that lives until this statement ends, which is enough
        // for the call but not for keeping the pointer.
        item = make(base->GetCaption().toUtf8().constData(), QString());
        Apply(*item, settings);
        break;
    case vrWithBaseBaseSymbol:
        item = variant(QString());
        Apply(*item, settings);
        break;
    case vrSame:
    case vrWithBase:
        item = variant(suffix);
        Apply(*item, settings);
        break;
    case vrBounds:
        item = variant(suffix);
        ApplyBounds(*item, settings);
        break;
    case vrInputOnly:
        item = variant(suffix);
        if (settings.Input) item->SetInputState(*settings.Input);
        break;
    case vrT2:
        item = variant(suffix);
        // The row's settings are not applied under this rule, so the isCalculated of t2 does not
        // reach its variants.
        if (point != 4) item->SetCanBeOverruled(true);
        break;
    case vrPlain:
        item = variant(suffix);
        break;
    }
    return item;
}

// Order matters: the items inherited from the base class get their captions first, then the tables
// make the module's own. Statements that touch an item of the tables, such as the one on frApX,
// have to stand after the pass that makes it.
TCustomMCM3ControlValves::TCustomMCM3ControlValves(TObject* owner)
    : TCustomMCM3SubstancesMaterialPipe3Flow(owner)
{
    // Made without an owner, so the smart pointer alone frees it. The active state is copied once
    // here.
    fCMp2Resistor = std::make_unique<TCMp2Resistor>(nullptr);
    fCMp2Resistor->P2ApX->SetIsUsed(true);
    fCMp2Resistor->SetActive(GetActive());
    fClone = nullptr;

    Rho1->SetShortCaption(QStringLiteral("<rho>1"));
    DN->SetShortCaption(QStringLiteral("DN2"));
    PN->SetShortCaption(QStringLiteral("PN2"));
    DaP->SetShortCaption(QStringLiteral("Da2"));
    tp->SetShortCaption(QStringLiteral("s2_Rohr"));
    DiP->SetShortCaption(QStringLiteral("Di2"));
    for (TCalcItem* i : {static_cast<TCalcItem*>(DaP), static_cast<TCalcItem*>(tp), static_cast<TCalcItem*>(DiP)})
        i->SetIsUsed(true);
    H1->SetShortCaption(QStringLiteral("h1'"));
    P1->SetCaption(QStringLiteral("Absoluter Druck vor dem Ventil"));
    DN->SetCaption(QStringLiteral("Nennweite nach dem Ventil"));
    PN->SetCaption(QStringLiteral("Nenndruckstufe nach dem Ventil"));
    DaP->SetCaption(QStringLiteral("Rohraussendurchmesser nach dem Ventil"));
    tp->SetCaption(QStringLiteral("Rohrwandstaerke nach dem Ventil"));
    DiP->SetCaption(QStringLiteral("Rohrinnendurchmesser nach dem Ventil"));
    PipeClass->SetCaption(QStringLiteral("Baulaenge und Druckstufe nach"));
    DNV->SetShortCaption(QStringLiteral("DN2"));
    DNV->SetCaption(QStringLiteral("Ventilnennweitenwert im Ausgang"));

    // Point 1, with the few variants that are made beside their base item.
#define CV_MAKE_I(Name, Kind, Q, Sym, Cap, ...) Name = Make<Kind>(#Name, Q, Sym, Cap, TCVItemSettings{__VA_ARGS__});
// Variants are made right behind their base item only for the rules from vrWithBase on: the fPulp
// row makes four items here, the kv row one.
#define CV_MAKE_F(Name, Kind, VKind, V2, V3, VX, Rule, Q, Sym, Cap, ...)                                     \
    Name = Make<Kind>(#Name, Q, Sym, Cap, TCVItemSettings{__VA_ARGS__});                                     \
    if (Rule >= vrWithBase) {                                                                                \
        V2 = MakeVariant<VKind>(#V2, Name, 2, Rule, Q, TCVItemSettings{__VA_ARGS__});                        \
        V3 = MakeVariant<VKind>(#V3, Name, 3, Rule, Q, TCVItemSettings{__VA_ARGS__});                        \
        VX = MakeVariant<VKind>(#VX, Name, 4, Rule, Q, TCVItemSettings{__VA_ARGS__});                        \
    }
#define CV_SKIP_I(...)
// Makes what CV_MAKE_F left out. With one macro per point, the table's three further passes create
// the variants of point 2, then those of point 3, then those of X.
#define CV_MAKE_AP2(Name, Kind, VKind, V2, V3, VX, Rule, Q, Sym, Cap, ...)                                   \
    if (Rule < vrWithBase) V2 = MakeVariant<VKind>(#V2, Name, 2, Rule, Q, TCVItemSettings{__VA_ARGS__});
#define CV_MAKE_AP3(Name, Kind, VKind, V2, V3, VX, Rule, Q, Sym, Cap, ...)                                   \
    if (Rule < vrWithBase) V3 = MakeVariant<VKind>(#V3, Name, 3, Rule, Q, TCVItemSettings{__VA_ARGS__});
#define CV_MAKE_APX(Name, Kind, VKind, V2, V3, VX, Rule, Q, Sym, Cap, ...)                                   \
    if (Rule < vrWithBase) VX = MakeVariant<VKind>(#VX, Name, 4, Rule, Q, TCVItemSettings{__VA_ARGS__});
// For the late table, where base item and variants are made together whatever the rule.
#define CV_MAKE_FAMILY(Name, Kind, VKind, V2, V3, VX, Rule, Q, Sym, Cap, ...)                                \
    Name = Make<Kind>(#Name, Q, Sym, Cap, TCVItemSettings{__VA_ARGS__});                                     \
    V2 = MakeVariant<VKind>(#V2, Name, 2, Rule, Q, TCVItemSettings{__VA_ARGS__});                            \
    V3 = MakeVariant<VKind>(#V3, Name, 3, Rule, Q, TCVItemSettings{__VA_ARGS__});                            \
    VX = MakeVariant<VKind>(#VX, Name, 4, Rule, Q, TCVItemSettings{__VA_ARGS__});

    CV_MAIN_POINT1_ITEMS(CV_MAKE_I, CV_MAKE_F)
    Compressible->SetShortCaption(QString());
    // Then the variants, point by point.
    CV_MAIN_POINT1_ITEMS(CV_SKIP_I, CV_MAKE_AP2)
    CV_MAIN_POINT1_ITEMS(CV_SKIP_I, CV_MAKE_AP3)
    CV_MAIN_POINT1_ITEMS(CV_SKIP_I, CV_MAKE_APX)
    frApX->SetIsUsed(true);
    CV_MAIN_LATE_ITEMS(CV_MAKE_I, CV_MAKE_FAMILY)

#undef CV_MAKE_I
#undef CV_MAKE_F
#undef CV_SKIP_I
#undef CV_MAKE_AP2
#undef CV_MAKE_AP3
#undef CV_MAKE_APX
#undef CV_MAKE_FAMILY

    fDNV1Item = DNV;
    fListDN1Item = ListDN;
}

TCustomMCM3ControlValves::~TCustomMCM3ControlValves()
{
    // Both go before the base class is torn down, the working copy first.
    fWorkingCopy.reset();
    fCMp2Resistor.reset();
}

void TCustomMCM3ControlValves::Storno()
{
    // The base class resets first; the units then follow the reset switches, and the input states
    // are set last so that nothing here overwrites them.
    TCustomMCM3SubstancesMaterialPipe3Flow::Storno();
    UpdateBandQuantities();
    SetStornoInputStates();
}

void TCustomMCM3ControlValves::DoAfterOpen(const QString& fileName)
{
    TCustomMCM3SubstancesMaterialPipe3Flow::DoAfterOpen(fileName);
    UpdateBandQuantities();
}

void TCustomMCM3ControlValves::UpdateBandQuantities()
{
    // The item pointers are null until the constructor has made them. LpAa8000 is the last band in
    // the table, so once it exists the other nine do too.
    if (!LpAa8000 || !Phase || !NoiseNormLiquid) return;
    const bool unweighted = Phase->GetSwitchStatus() == phLiquid && NoiseNormLiquid->GetSwitchStatus() == 2;
    const TQuantity q = unweighted ? qUnweightSoundPress : qWeightSoundPress;
    for (TCalcParameter* p : {LwAa0500, LwAa1000, LwAa2000, LwAa4000, LwAa8000, LpAa0500, LpAa1000, LpAa2000,
                              LpAa4000, LpAa8000})
        p->ChangeCalcQuantity(q);
}

// force wins over onlyIfEmpty. With force the value is written even over an existing one; with
// onlyIfEmpty an available value goes into an item that holds NA and nothing happens otherwise;
// with neither, the value is ignored and the overrule withdrawn.
void TCustomMCM3ControlValves::SetApxValue(TCalcParameter* item, bool force, Extended value, bool onlyIfEmpty)
{
    if (!item) return;
    if (force) {
        item->OverruleValue(value, false);
    } else if (onlyIfEmpty) {
        if (item->GetCalcValue() == NA && value != NA) item->OverruleValue(value, false);
    } else {
        item->SetOverruled(false);
    }
}

// The enumerators are positions in the switches' text lists, so a reordered list needs the same
// change here. The five gain items are set on every path, so none keeps its state from an earlier
// control task.
void TCustomMCM3ControlValves::FindRecChar()
{
    enum { coFlow, coLevel, coPressure, coTemperature };
    enum { rcLinear, rcEqualPercentage, rcModLinear, rcModEQP, rcEQP_h08, rcEQP_IEC, rcUnknown };
    if (!RecommendChar->GetChecked()) {
        RecommendedCharacteristic->SetText(QString());
        MakeUtilized({dqdh});
        MakeNotUtilized({dq2dh, dp1dh, dp2dh, ddpdh});
        return;
    }
    const int control = Control->GetSwitchStatus();
    const int measurement = Measurement->GetSwitchStatus();
    constexpr int mmPropQ = 0, mmPropDp = 1;
    // Decided without the valve authority: a flow signal of this kind gives the linear
    // characteristic, and the gain of the squared flow takes the place of dqdh.
    if (control == coFlow && measurement == mmPropDp) {
        MakeNotUtilized({dqdh, ddpdh, dp2dh, dp1dh});
        MakeUtilized({dq2dh});
        RecommendedCharacteristic->SetSwitchStatus(rcLinear);
        return;
    }
    const int pressure = PressureControl->GetSwitchStatus();
    constexpr int pcUpstream = 0, pcDownStream = 1, pcDifferential = 2;
    if (control == coPressure && pressure == pcUpstream) {
        MakeUtilized({dqdh, dp1dh});
        MakeNotUtilized({dq2dh, dp2dh, ddpdh});
    } else if (control == coPressure && pressure == pcDownStream) {
        MakeUtilized({dqdh, dp2dh});
        MakeNotUtilized({dq2dh, dp1dh, ddpdh});
    } else if (control == coPressure && pressure == pcDifferential) {
        MakeUtilized({dqdh, ddpdh});
        MakeNotUtilized({dq2dh, dp2dh, dp1dh});
    } else {
        MakeNotUtilized({dq2dh, ddpdh, dp2dh, dp1dh});
        MakeUtilized({dqdh});
    }
    constexpr int spVariable = 1, apSuperHeater = 0, hdProduct = 0, ldDischarge = 1;
    // In just these three cases the authority picks the characteristic; any other control task
    // gets equal percentage.
    const bool authorityDecides =
        (control == coFlow && SetPoint->GetSwitchStatus() == spVariable && measurement == mmPropQ) ||
        (control == coTemperature && ApplicationOf->GetSwitchStatus() == apSuperHeater &&
         HeaterDisturbance->GetSwitchStatus() == hdProduct) ||
        (control == coLevel && LevelDisturbance->GetSwitchStatus() == ldDischarge);
    if (!authorityDecides) {
        RecommendedCharacteristic->SetSwitchStatus(rcEqualPercentage);
        return;
    }
    // The limits belong to the lower class: 0.1 gives rcEQP_IEC, 0.25 gives rcModEQP, 0.5 still
    // rcModLinear and 0.51 rcLinear. Without a value the answer is rcUnknown.
    const Extended v = vDyn->GetCalcValue();
    int rc;
    if (IsNA(v))
        rc = rcUnknown;
    else if (v <= 0.1L)
        rc = rcEQP_IEC;
    else if (v <= 0.15L)
        rc = rcEQP_h08;
    else if (v <= 0.3L)
        rc = rcModEQP;
    else if (v <= 0.5L)
        rc = rcModLinear;
    else
        rc = rcLinear;
    RecommendedCharacteristic->SetSwitchStatus(rc);
}

// ---- the concrete module

TMCM3ControlValves::TMCM3ControlValves(TObject* owner) : TCustomMCM3ControlValves(owner)
{
    // Runs after the base constructor, when the items of both tables exist.
    BuildParameterList();
}
