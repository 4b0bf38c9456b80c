/*
 * Extends a one-point fluid calculation to further operating points: a second, a third and an
 * internal one marked X, each computed by its own TCCMSubstances part. The main module holds a
 * suffixed copy of the fluid items for each point, and the document owns the parts and wires them
 * to those copies by item name. Value changes in the main module reach the document through
 * CalcEvent, which switches parts on or off to match the entered count and the X switch. Init must
 * have wired the parts before their results can land in the suffixed items. The document's point
 * count and X flag are the state that the activation, idle and summary methods share.
 */
#include "controlvalve/SCM3SubstancesMaterialPipe.h"

#include "calc/modules/ModuleCalculation.h"
#include "databases/calcmodules/CompoundParts.h"
#include "foundation/numbers/MathUtil.h"
#include "foundation/ui/KelDictionary.h"

#include <cmath>

MX_DEFINE_CLASS(TCustomMCM3SubstancesMaterialPipe, "TCustomMCM3SubstancesMaterialPipe",
                TCustomMCMSubstancesMaterialPipe)
MX_DEFINE_CLASS(TCustomSCM3SubstancesMaterialPipe, "TCustomSCM3SubstancesMaterialPipe",
                TCustomSCMSubstancesMaterialPipe)

namespace {

// Switch statuses that Calculate compares against. A phase status that is neither of these two
// takes the "not liquid" and "not gas" branches together, so it is handled as a case of its own
// without having a name here.
constexpr int cPhaseLiquid = 0;
constexpr int cPhaseGas = 2;
constexpr int cSubstanceStandard = 2;
constexpr int cSubstanceExtended = 3;

} // namespace

// Builds one block of items per extra point, each item derived from the base item of the first
// point. The identifiers are part of the wiring: WirePoint forms names such as "T1Ap2" from a base
// name plus the point's suffix, so renaming an item here without changing the connection strings
// there breaks the link.
TCustomMCM3SubstancesMaterialPipe::TCustomMCM3SubstancesMaterialPipe(TObject* owner)
    : TCustomMCMSubstancesMaterialPipe(owner)
{
    CalculatedPhaseAp2 = PhaseResultSwitch("CalculatedPhaseAp2", "");
    CalculatedPhaseAp2->SetIsUsed(true);
    CalculatedPhaseAp3 = PhaseResultSwitch("CalculatedPhaseAp3", "");
    CalculatedPhaseAp3->SetIsUsed(true);
    CalculatedPhaseApX = PhaseResultSwitch("CalculatedPhaseApX", "");
    CalculatedPhaseApX->SetIsUsed(true);
    {
        // This translated text goes to the items as their suffix argument and is separate from the
        // identifier ending. The identifiers stay "Ap2" in any language, which the name-based
        // connections depend on.
        const QString suffix = Translate(QStringLiteral(",Bp2"));
        T1Ap2 = Variant<TInputParameter>("T1Ap2", T1, suffix, qTemperature);
        P1Ap2 = Variant<TInputParameter>("P1Ap2", P1, suffix, qPressureBar);
        Kappa1Ap2 = Variant<TOverruleParameter>("Kappa1Ap2", Kappa1, suffix, qNoUnitPositive);
        Rho1Ap2 = Variant<TOverruleParameter>("Rho1Ap2", Rho1, suffix, qDensity);
        h1Ap2 = Variant<TOverruleParameter>("h1Ap2", H1, suffix, qEnthalpy);
        V1Ap2 = Variant<TOverruleParameter>("V1Ap2", V1, suffix, qSpecificVolume);
        V1Ap2->SetDetailLevel(dlHigh);
        Z1Ap2 = Variant<TOverruleParameter>("Z1Ap2", Z1, suffix, qNoUnitPositive);
        Z1Ap2->SetDetailLevel(dlHigh);
        Pv1Ap2 = Variant<TOverruleParameter>("Pv1Ap2", Pv1, suffix, qPressureBar);
        Pv1Ap2->SetDetailLevel(dlHigh);
        pl1Ap2 = Variant<TOverruleParameter>("pl1Ap2", Pl1, suffix, qPressureBar);
        pl1Ap2->SetDetailLevel(dlHigh);
        Tv1Ap2 = Variant<TOverruleParameter>("Tv1Ap2", Tv1, suffix, qTemperature);
        Tv1Ap2->SetDetailLevel(dlHigh);
        Eta1Ap2 = Variant<TOverruleParameter>("Eta1Ap2", Eta1, suffix, qDynamicViscosity);
        Ny1Ap2 = Variant<TOverruleParameter>("Ny1Ap2", Ny1, suffix, qKinematicViscosity);
        CfAp2 = Variant<TModifyParameter>("CfAp2", Cf, suffix, qVelocity);
        CfAp2->SetDetailLevel(dlHigh);
        PvW1Ap2 = Variant<TOutputParameter>("PvW1Ap2", PvW1, suffix, qPressureBar);
        PvW1Ap2->SetDetailLevel(dlHigh);
        xMv1Ap2 = Variant<TOutputParameter>("xMv1Ap2", xMv1, suffix, qPortion);
        xMv1Ap2->SetDetailLevel(dlHigh);
        PhiRelAp2 = Variant<TInOutParameter>("PhiRelAp2", PhiRel, suffix, qPortion, 100000.0L, 0.0L);
    }
    {
        const QString suffix = Translate(QStringLiteral(",Bp3"));
        T1Ap3 = Variant<TInputParameter>("T1Ap3", T1, suffix, qTemperature);
        P1Ap3 = Variant<TInputParameter>("P1Ap3", P1, suffix, qPressureBar);
        Kappa1Ap3 = Variant<TOverruleParameter>("Kappa1Ap3", Kappa1, suffix, qNoUnitPositive);
        Rho1Ap3 = Variant<TOverruleParameter>("Rho1Ap3", Rho1, suffix, qDensity);
        h1Ap3 = Variant<TOverruleParameter>("h1Ap3", H1, suffix, qEnthalpy);
        V1Ap3 = Variant<TOverruleParameter>("V1Ap3", V1, suffix, qSpecificVolume);
        V1Ap3->SetDetailLevel(dlHigh);
        Z1Ap3 = Variant<TOverruleParameter>("Z1Ap3", Z1, suffix, qNoUnitPositive);
        Z1Ap3->SetDetailLevel(dlHigh);
        Pv1Ap3 = Variant<TOverruleParameter>("Pv1Ap3", Pv1, suffix, qPressureBar);
        Pv1Ap3->SetDetailLevel(dlHigh);
        pl1Ap3 = Variant<TOverruleParameter>("pl1Ap3", Pl1, suffix, qPressureBar);
        pl1Ap3->SetDetailLevel(dlHigh);
        Tv1Ap3 = Variant<TOverruleParameter>("Tv1Ap3", Tv1, suffix, qTemperature);
        Tv1Ap3->SetDetailLevel(dlHigh);
        Eta1Ap3 = Variant<TOverruleParameter>("Eta1Ap3", Eta1, suffix, qDynamicViscosity);
        Ny1Ap3 = Variant<TOverruleParameter>("Ny1Ap3", Ny1, suffix, qKinematicViscosity);
        CfAp3 = Variant<TModifyParameter>("CfAp3", Cf, suffix, qVelocity);
        CfAp3->SetDetailLevel(dlHigh);
        PvW1Ap3 = Variant<TOutputParameter>("PvW1Ap3", PvW1, suffix, qPressureBar);
        PvW1Ap3->SetDetailLevel(dlHigh);
        xMv1Ap3 = Variant<TOutputParameter>("xMv1Ap3", xMv1, suffix, qPortion);
        xMv1Ap3->SetDetailLevel(dlHigh);
        PhiRelAp3 = Variant<TInOutParameter>("PhiRelAp3", PhiRel, suffix, qPortion, 100000.0L, 0.0L);
    }
    {
        // The X point gets the same set of items as points 2 and 3. A quantity added to one block
        // usually needs adding to all three, to the output list in WirePoint and to the switch
        // lists in Init.
        const QString suffix = Translate(QStringLiteral(",x"));
        T1ApX = Variant<TInputParameter>("T1ApX", T1, suffix, qTemperature);
        P1ApX = Variant<TInputParameter>("P1ApX", P1, suffix, qPressureBar);
        Kappa1ApX = Variant<TOverruleParameter>("Kappa1ApX", Kappa1, suffix, qNoUnitPositive);
        Rho1ApX = Variant<TOverruleParameter>("Rho1ApX", Rho1, suffix, qDensity);
        h1ApX = Variant<TOverruleParameter>("h1ApX", H1, suffix, qEnthalpy);
        V1ApX = Variant<TOverruleParameter>("V1ApX", V1, suffix, qSpecificVolume);
        V1ApX->SetDetailLevel(dlHigh);
        Z1ApX = Variant<TOverruleParameter>("Z1ApX", Z1, suffix, qNoUnitPositive);
        Z1ApX->SetDetailLevel(dlHigh);
        Pv1ApX = Variant<TOverruleParameter>("Pv1ApX", Pv1, suffix, qPressureBar);
        Pv1ApX->SetDetailLevel(dlHigh);
        pl1ApX = Variant<TOverruleParameter>("pl1ApX", Pl1, suffix, qPressureBar);
        pl1ApX->SetDetailLevel(dlHigh);
        Tv1ApX = Variant<TOverruleParameter>("Tv1ApX", Tv1, suffix, qTemperature);
        Tv1ApX->SetDetailLevel(dlHigh);
        Eta1ApX = Variant<TOverruleParameter>("Eta1ApX", Eta1, suffix, qDynamicViscosity);
        Ny1ApX = Variant<TOverruleParameter>("Ny1ApX", Ny1, suffix, qKinematicViscosity);
        CfApX = Variant<TModifyParameter>("CfApX", Cf, suffix, qVelocity);
        CfApX->SetDetailLevel(dlHigh);
        PvW1ApX = Variant<TOutputParameter>("PvW1ApX", PvW1, suffix, qPressureBar);
        PvW1ApX->SetDetailLevel(dlHigh);
        xMv1ApX = Variant<TOutputParameter>("xMv1ApX", xMv1, suffix, qPortion);
        xMv1ApX->SetDetailLevel(dlHigh);
        PhiRelApX = Variant<TInOutParameter>("PhiRelApX", PhiRel, suffix, qPortion, 100000.0L, 0.0L);
    }
    // CalcEvent turns this value into the number of active points. The switches below are tied to
    // the per-point items in Init.
    NoOfEnteredOps = Item<TOutputParameter>("NoOfEnteredOps", "Eingegebene Betriebspunkte", "", qInteger);
    NoOfValidOps = Item<TOutputParameter>("NoOfValidOps", "Berechnete Betriebspunkte", "", qInteger);
    Use3rdOp = Item<TCalcSwitch>("Use3rdOp", "Dritter Betriebspunkt bekannt", "");
    Use2ndOp = Item<TCalcSwitch>("Use2ndOp", "Zweiter Betriebspunkt bekannt", "");
    UseXthOp = Item<TCalcSwitch>("UseXthOp", "Interner Betriebspunkt aktiv", "");
    // Runs last, when all items created in this constructor exist.
    BuildParameterList();
}

// Maps any number to a count from 1 to 3 by cutting off the fraction and then clamping: 2.9 gives
// 2, 0.4 gives 1, -5 gives 1 and 7 gives 3. The result is never 0, a value the document's idle
// logic treats specially.
Byte TCustomMCM3SubstancesMaterialPipe::OperatingPointCount(Extended value)
{
    // A damaged file can carry any number here; more than three points do not exist.
    const Extended whole = std::trunc(value);
    // Written as a negated comparison so that NaN, which compares false with everything, also ends
    // up as 1.
    if (!(whole >= 1.0L)) return 1;
    // The upper limit is tested before the cast, because converting a floating-point value that
    // does not fit into a Byte is undefined behaviour.
    if (whole >= 3.0L) return 3;
    return static_cast<Byte>(whole);
}

// Sets the visibility of the vapour pressure, isentropic, compressibility and density items of
// points 2 and 3 from substance type and phase, then lets the base class calculate. The X items
// are not touched here.
void TCustomMCM3SubstancesMaterialPipe::Calculate()
{
    CalculateBetweenHooks(*this, [this] {
        const int S = SubstanceType->GetSwitchStatus();
        const int P = Phase->GetSwitchStatus();
        // The extended substance type counts as standard as long as its external fluid switch is
        // off; with the switch on, or with another substance type, the else branch below applies.
        const bool caseA = S == cSubstanceStandard || (S == cSubstanceExtended && !UseExtFluid->GetChecked());
        if (caseA) {
            if (P == cPhaseLiquid)
                ShowIfMinus({Pv1Ap2, Pv1Ap3});
            else {
                HideIfMinus({Pv1Ap2, Pv1Ap3});
                ShowIfMinus({Kappa1Ap2, Kappa1Ap3});
            }
            // Gas shows Z1 and hides Rho1, other phases do the reverse. With phase status 1, for
            // example, Pv1 is hidden, Kappa1 shown, Z1 hidden and Rho1 shown.
            if (P == cPhaseGas) {
                ShowIfMinus({Z1Ap2, Z1Ap3});
                HideIfMinus({Rho1Ap2, Rho1Ap3});
            } else {
                HideIfMinus({Z1Ap2, Z1Ap3});
                ShowIfMinus({Rho1Ap2, Rho1Ap3});
            }
        } else {
            // Here density is shown whatever the phase, and the Z1 items keep the visibility they
            // had.
            ShowIfMinus({Rho1Ap2, Rho1Ap3});
            if (P == cPhaseLiquid)
                ShowIfMinus({Pv1Ap2, Pv1Ap3});
            else {
                ShowIfMinus({Kappa1Ap2, Kappa1Ap3});
                HideIfMinus({Pv1Ap2, Pv1Ap3});
            }
        }
        // The visibility is settled before the base calculation runs, and both happen inside the
        // same hook bracket.
        TCustomMCMSubstancesMaterialPipe::Calculate();
    });
}

// Passes changes of three items on to the document: the entered count, the X switch and the phase.
// The base class sees the event first, so its own reaction is complete before any part is
// switched.
void TCustomMCM3SubstancesMaterialPipe::CalcEvent(tCalcEvent event, TCalcItem* item)
{
    TCustomMCMSubstancesMaterialPipe::CalcEvent(event, item);
    if (event != ceValueFieldChange || !item) return;
    // The cast yields null when the module sits in no document or in one of another type; the
    // event then ends with the base handling.
    auto* document = dynamic_cast<TCustomSCM3SubstancesMaterialPipe*>(GetSuperCalcModule());
    if (!document) return;
    if (item == NoOfEnteredOps) {
        const Extended value = NoOfEnteredOps->GetValue();
        // An unavailable value leaves the current number of points as it is instead of falling
        // back to 1.
        if (IsAvail(value)) document->SetNoOfOps(document->PointsInUse(OperatingPointCount(value)));
    } else if (item == UseXthOp)
        document->SetOpXEnabled(UseXthOp->GetChecked());
    else if (item == Phase)
        document->CalculateIdlePoints();
}

// After the base reset, marks the calculated phase of the three extra points as coming from the
// database again rather than from user input.
void TCustomMCM3SubstancesMaterialPipe::Storno()
{
    TCustomMCMSubstancesMaterialPipe::Storno();
    for (TCalcListSwitch* s : {CalculatedPhaseAp2, CalculatedPhaseAp3, CalculatedPhaseApX})
        s->SetInputState(isDataBase);
}

// ---- the document

TCustomSCM3SubstancesMaterialPipe::TCustomSCM3SubstancesMaterialPipe(TObject* owner)
    : TCustomSCMSubstancesMaterialPipe(owner)
{
    // AddPart receives the unique_ptr, so the member is a plain pointer that must not be deleted
    // here. All three parts are created at once and later switched on and off, never created on
    // demand.
    FCCMSubstances2 = AddPart(std::make_unique<TCCMSubstances>(this));
    NickName(QStringLiteral("FCCMSubstances2"), *FCCMSubstances2, *this);
    FCCMSubstances3 = AddPart(std::make_unique<TCCMSubstances>(this));
    NickName(QStringLiteral("FCCMSubstances3"), *FCCMSubstances3, *this);
    FCCMSubstancesX = AddPart(std::make_unique<TCCMSubstances>(this));
    NickName(QStringLiteral("FCCMSubstancesX"), *FCCMSubstancesX, *this);
}

TCustomMCM3SubstancesMaterialPipe*
TCustomSCM3SubstancesMaterialPipe::GetMainCalcModuleSubstancesMaterialPipe() const
{
    // Null when the main module is missing or of another type, so callers check the result before
    // using it.
    return dynamic_cast<TCustomMCM3SubstancesMaterialPipe*>(GetMainCalcModule());
}

void TCustomSCM3SubstancesMaterialPipe::Declare3SubstancesItems()
{
    TCustomMCM3SubstancesMaterialPipe* m = GetMainCalcModuleSubstancesMaterialPipe();
    if (!m) return;
// The property list is expanded once with this macro: the first argument becomes the declared name
// as text, the second picks the main module's member, and the type is ignored. The macro is
// undefined right after, so the same list can be expanded differently elsewhere.
#define CV_DECLARE_3SUBSTANCES(DocName, Member, Type) DeclareItem(QStringLiteral(#DocName), m->Member);
    CV_3SUBSTANCES_PROPERTIES(CV_DECLARE_3SUBSTANCES)
#undef CV_DECLARE_3SUBSTANCES
}

// Switches parts 2 and 3 to match the count: 1 turns both off, 2 turns on only part 2, 3 turns on
// both. The X part has its own switch in SetOpXEnabled.
void TCustomSCM3SubstancesMaterialPipe::SetNoOfOps(Byte n)
{
    // An unchanged count returns before the update bracket opens, so repeated events cause no
    // switching.
    if (n == FNoOfOps) return;
    TCalcUpdateGuard bracket(this);
    // Stored before the parts are switched, so that code asking KeepsIdle or IdleParts during
    // SetActive sees the new count.
    FNoOfOps = n;
    FCCMSubstances2->SetActive(n >= 2);
    FCCMSubstances3->SetActive(n >= 3);
}

// Climbs through owners of this same type and leaves the answer to the outermost one.
Byte TCustomSCM3SubstancesMaterialPipe::PointsInUse(Byte counted) const
{
    // A part calculates the points of the document that holds it.
    if (const auto* owner = dynamic_cast<const TCustomSCM3SubstancesMaterialPipe*>(GetOwner()))
        return owner->PointsInUse(counted);
    return counted;
}

// Acts only on a document that is itself held by a super module, is active, is not loading and
// already has a count. The main module calls it when the phase changes.
void TCustomSCM3SubstancesMaterialPipe::CalculateIdlePoints()
{
    // Every close of a part calculates its points not in use before the count switches them off again (see
    // KeepsIdle); between closes a phase the owner gives, or one a fluid arriving late switches to, would leave
    // them with the fluid and phase of the last close.
    if (!dynamic_cast<const TSuperCalcModule*>(GetOwner()) || !GetActive() || GetIsLoading() || FNoOfOps == 0)
        return;
    TCalcUpdateGuard bracket(this);
    // Picks the points beyond the count: with 1 both parts are listed, with 2 only part 3, with 3
    // neither. Null entries stand for points in use and are skipped, as are parts that are
    // currently active.
    for (TCCMSubstances* idle : {FNoOfOps < 2 ? FCCMSubstances2 : nullptr, FNoOfOps < 3 ? FCCMSubstances3 : nullptr})
        if (idle && !idle->GetActive()) {
            // Turning the part on and off again leaves it inactive, as it was found, while the
            // update guard encloses both changes.
            idle->SetActive(true);
            idle->SetActive(false);
        }
}

// Tells whether a part is to stay switched off. The X part is decided first, by its flag alone, so
// the owner exception below does not apply to it.
bool TCustomSCM3SubstancesMaterialPipe::KeepsIdle(const TCalcComponent& c) const
{
    if (&c == FCCMSubstancesX) return !FOpXEnabled;
    // The liquid and the vapour part of a two-phase calculation share items with their owner and decide in
    // turn whether these are used: their points stay on, as a change leaves them.
    if (dynamic_cast<const TSuperCalcModule*>(GetOwner())) return false;
    // A count of 0 keeps neither part idle. With 1 both are idle, with 2 only part 3.
    return FNoOfOps != 0 && ((&c == FCCMSubstances2 && FNoOfOps < 2) || (&c == FCCMSubstances3 && FNoOfOps < 3));
}

int TCustomSCM3SubstancesMaterialPipe::IdleParts() const
{
    // Packs count and X flag into one number that differs for every combination: the flag fills
    // the lowest bit and the count sits above it. Count 2 with X gives 5, count 3 without X gives
    // 6.
    return FNoOfOps * 2 + int(FOpXEnabled);
}

void TCustomSCM3SubstancesMaterialPipe::SetOpXEnabled(bool b)
{
    // A request to enable X on an inactive document counts as off. The request is not remembered,
    // so it must be made again once the document is active.
    const bool state = b && GetActive();
    // With no X part present the flag stays unchanged too, which keeps flag and part in step.
    if (state == FOpXEnabled || !FCCMSubstancesX) return;
    TCalcUpdateGuard bracket(this);
    FOpXEnabled = state;
    FCCMSubstancesX->SetActive(state);
}

// Rewires one part from the default connections to the items of its own point. Connection strings
// read "source|target": for inputs the main module's item stands left and the part's right, for
// outputs it is the other way round. The suffix p must match the ending of the item identifiers
// made in the main module's constructor.
void TCustomSCM3SubstancesMaterialPipe::WirePoint(TCCMSubstances& c, const QString& p, bool secondPoint)
{
    // Cuts the links among the three entry variants M, RhoN and Ri: each loses its outgoing
    // connections to the other two.
    c.EnterMConnector().OutConnections().DeleteConnection(QStringLiteral("RhoN|RhoN"));
    c.EnterMConnector().OutConnections().DeleteConnection(QStringLiteral("Ri|Ri"));
    c.EnterRhoNConnector().OutConnections().DeleteConnection(QStringLiteral("M|M"));
    c.EnterRhoNConnector().OutConnections().DeleteConnection(QStringLiteral("Ri|Ri"));
    c.EnterRiConnector().OutConnections().DeleteConnection(QStringLiteral("RhoN|RhoN"));
    c.EnterRiConnector().OutConnections().DeleteConnection(QStringLiteral("M|M"));
    TCalcConnector& main = c.MainConnector();
    // Removes the default inputs that would tie the point to the first point's pressure and
    // temperature. Phase, RhoNRiM and the standard conditions are dropped here as well, but come
    // back below through the data pump.
    for (const char* kept : {"P1|P1", "T1|T1", "ChangePhase|ChangePhase", "Phase|Phase", "RhoNRiM|RhoNRiM",
                             "StandardConditions|StandardConditions", "PN0|PN0", "TN0|TN0"})
        main.InConnections().DeleteConnection(QString::fromLatin1(kept));
    if (secondPoint) {
        main.InConnections().DeleteConnection(QStringLiteral("GasMedium|GasMedium"));
        main.InConnections().DeleteConnection(QStringLiteral("PhiRel|PhiRel"));
    }
    // The point does not change its phase switch itself, whereas Init turns the same switch on in
    // the main module.
    c.GetChangePhase()->SetChecked(false);
    main.InDataPump().AddConnection(QStringLiteral("Phase|Phase"));
    if (secondPoint) main.InDataPump().AddConnection(QStringLiteral("GasMedium|GasMedium"));
    for (const char* copied :
         {"RhoNRiM|RhoNRiM", "StandardConditions|StandardConditions", "TN0|TN0", "PN0|PN0"})
        main.InDataPump().AddConnection(QString::fromLatin1(copied));
    // Pressure, temperature and relative humidity come from the point's own items: with p "Ap2"
    // the first string becomes "P1Ap2|P1".
    main.InConnections().AddConnection(QStringLiteral("P1%1|P1").arg(p));
    main.InConnections().AddConnection(QStringLiteral("T1%1|T1").arg(p));
    main.InConnections().AddConnection(QStringLiteral("PhiRel%1|PhiRel").arg(p));
    // Clearing first matters: a default output left in place would still send this point's result
    // to an unsuffixed item, which belongs to the first point.
    main.OutConnections().ClearAllConnections();
    // The suffix is appended to the end of the string and so lands on the target: "PvW|PvW1"
    // becomes "PvW|PvW1Ap2". The part's PvW and xMv have different names from their targets, so
    // these two pairs must not be evened out.
    for (const char* out :
         {"CalculatedPhase|CalculatedPhase", "Eta1|Eta1", "Ny1|Ny1", "Pv1|Pv1", "pl1|pl1", "PvW|PvW1",
          "xMv|xMv1", "Rho1|Rho1", "h1|h1", "Tv1|Tv1", "V1|V1", "Z1|Z1", "Cf|Cf", "Kappa1|Kappa1"})
        main.OutConnections().AddConnection(QString::fromLatin1(out) + p);
    c.SetCalcSource(CalcSourceCustomMCM1());
}

// Wires the parts and sets the starting state of the switches. The base class runs first, since
// the code below alters connections and items that must already exist; without a matching main
// module nothing more is done.
void TCustomSCM3SubstancesMaterialPipe::Init()
{
    TCustomSCMSubstancesMaterialPipe::Init();
    TCustomMCM3SubstancesMaterialPipe* m = GetMainCalcModuleSubstancesMaterialPipe();
    if (!m) return;
    WirePoint(*FCCMSubstances2, QStringLiteral("Ap2"), true);
    WirePoint(*FCCMSubstances3, QStringLiteral("Ap3"), false);
    WirePoint(*FCCMSubstancesX, QStringLiteral("ApX"), false);
    m->ChangePhase->SetChecked(true);
    m->MessageIfChangePhase->SetChecked(false);
    m->GasMedium->SetSwitchStatus(0);
    m->HumidityType->SetSwitchStatus(0);
    m->PulpeType->SetSwitchStatus(0);
    // Attaches the point's items to the switch that governs them. The three lists hold the same 17
    // quantities, each for its own point, and an item left out would not follow its switch.
    for (TCalcItem* i : TCalcItemList{m->CalculatedPhaseAp3, m->T1Ap3, m->P1Ap3, m->Kappa1Ap3, m->Rho1Ap3,
                                      m->h1Ap3, m->V1Ap3, m->Z1Ap3, m->Pv1Ap3, m->pl1Ap3, m->Tv1Ap3,
                                      m->Eta1Ap3, m->Ny1Ap3, m->CfAp3, m->PvW1Ap3, m->xMv1Ap3, m->PhiRelAp3})
        m->Use3rdOp->AddParameter(i);
    for (TCalcItem* i : TCalcItemList{m->CalculatedPhaseAp2, m->T1Ap2, m->P1Ap2, m->Kappa1Ap2, m->Rho1Ap2,
                                      m->h1Ap2, m->V1Ap2, m->Z1Ap2, m->Pv1Ap2, m->pl1Ap2, m->Tv1Ap2,
                                      m->Eta1Ap2, m->Ny1Ap2, m->CfAp2, m->PvW1Ap2, m->xMv1Ap2, m->PhiRelAp2})
        m->Use2ndOp->AddParameter(i);
    for (TCalcItem* i : TCalcItemList{m->CalculatedPhaseApX, m->T1ApX, m->P1ApX, m->Kappa1ApX, m->Rho1ApX,
                                      m->h1ApX, m->V1ApX, m->Z1ApX, m->Pv1ApX, m->pl1ApX, m->Tv1ApX,
                                      m->Eta1ApX, m->Ny1ApX, m->CfApX, m->PvW1ApX, m->xMv1ApX, m->PhiRelApX})
        m->UseXthOp->AddParameter(i);
    // Status 0 stands for Eta1 and status 1 for Ny1. The entries are registered before the status
    // is set, so that the initial 0 already refers to Eta1.
    m->ViscosityType->AddRadioItem(m->Eta1, 0);
    m->ViscosityType->AddRadioItem(m->Ny1, 1);
    m->ViscosityType->SetSwitchStatus(0);
    // Hides secondary items from the start. None of them is among those the Calculate override
    // shows or hides itself, so that override does not bring them back.
    TCalcModule::HideIfMinus({m->RhoNRiM,
                              m->StandardConditions,
                              m->TN0,
                              m->PN0,
                              m->Description,
                              m->Manufacturer,
                              m->Formula,
                              m->ChangePhase,
                              m->MessageIfChangePhase,
                              m->Tt,
                              m->Ts,
                              m->Tc,
                              m->Pc,
                              m->Zc,
                              m->Omega,
                              m->My,
                              m->RhoC,
                              m->Zn,
                              m->Ri,
                              m->M,
                              m->RhoN,
                              m->V1,
                              m->Z1,
                              m->Tv1,
                              m->Cf,
                              m->CfAp2,
                              m->CfAp3,
                              m->PvW1,
                              m->xMv1});
}

// Adds nothing to the base reset; the phase switches of the extra points are reset by the main
// module's own Storno.
void TCustomSCM3SubstancesMaterialPipe::Storno()
{
    TCustomSCMSubstancesMaterialPipe::Storno();
}
