// The main module's own reactions to changes of its items: groups of parameters utilised or withdrawn,
// offered switch values, overrule rights, captions and symbols, paired values copied, before the framework
// calculates.

#include "controlvalve/MCM3ControlValves.h"
#include "controlvalve/SCM3ControlValves.h"
#include "databases/valvedb/DataModuleVDB.h"
#include "foundation/decl/BasicDecl.h"
#include "foundation/numbers/MxMath.h"
#include "physics/ControlValve.h"

namespace {

using TItems = std::initializer_list<TCalcItem*>;

// The globe trim "Multihole plug".
constexpr int cMultiholePlug = 4;

bool IsGlobeValve(int valveType)
{
    return valveType == 0 || valveType == 7 || valveType == 8 || valveType == 9;
}

bool IsTwoPhase(int phase)
{
    return phase == phMixPhaseV || phase == phMixPhaseG;
}

void Offer(TCalcListSwitch& list, std::initializer_list<int> values, bool on)
{
    TVisibleIndexes v = list.GetVisibleIndexes();
    for (int i : values) v.set(std::size_t(i), on);
    list.SetVisibleIndexes(v);
}

void Utilize(TItems items, bool on)
{
    for (TCalcItem* i : items)
        if (i) i->SetUtilized(on);
}

void Utilized(TItems items)
{
    TCalcModule::MakeUtilized(TCalcItemList(items));
}

void NotUtilized(TItems items)
{
    TCalcModule::MakeNotUtilized(TCalcItemList(items));
}

// X := Y by calculation value, or by value where the rule copies the entered one as it stands.
void CopyValue(TCalcParameter* to, const TCalcParameter* from, bool byValue = false)
{
    to->SetValue(byValue ? from->GetValue() : from->GetCalcValue());
}

} // namespace

void TCustomMCM3ControlValves::CalcEvent(tCalcEvent event, TCalcItem* item)
{
    if (item && (item == NoiseNormLiquid || item == Phase)) UpdateBandQuantities();
    if (GetSuperCalcModule() && item) {
        if (event == ceBeforeFieldChange)
            BeforeParameterChange(item);
        else if (event == ceFieldChange && item == kvs)
            ChangePhi0ShortCaption();
        // The noise modules warn on these after this module has calculated: a full calculation runs them after it,
        // typed inputs before it, so the rows follow their warnings as they come and go.
        else if (event == ceFieldChange && (item == tvc || item == tvcAp2 || item == tvcAp3))
            ShowVenaContractaTemperatures();
        else if (event == ceValueFieldChange)
            ParameterChanged(item);
    }
    TCustomMCM3SubstancesMaterialPipe3Flow::CalcEvent(event, item);
    // The flow range after the calculation the switch starts: run before it, its message 945 would go with
    // the messages that calculation clears.
    if (GetSuperCalcModule() && item == Optimization && event == ceValueFieldChange && Optimization->GetChecked() &&
        !GetSuperCalcModule()->GetIsLoading())
        CalculateQMax(false);
}

void TCustomMCM3ControlValves::BeforeParameterChange(TCalcItem* item)
{
    // The switch still holds the state it is about to leave. A read brings back the pressures as the switch-over
    // left them when the switch was saved.
    if (item != UseResistors || UseResistors->GetSwitchStatus() == cbGrayed || GetIsLoading()) return;
    TCalcUpdateGuard bracket(this);
    if (!UseResistors->GetChecked()) {
        CopyValue(p2ResAp2, p2Ap2);
        CopyValue(p2ResAp3, p2Ap3);
        CopyValue(p2ResApX, p2ApX);
    } else {
        // An out-of-bounds or faulty value becomes NA.
        for (TCalcParameter* p : {p2ResAp2, p2ResAp3, p2ResApX}) CopyValue(p, p);
    }
}

void TCustomMCM3ControlValves::ChangePhi0ShortCaption()
{
    const bool kvUnit = kvs->GetCalcUnitNo() == 0;
    Phi0->SetShortCaption(kvUnit ? QStringLiteral("Kv0/Kv100") : QStringLiteral("Cv0/Cv100"));
    KvKvs->SetShortCaption(kvUnit ? QStringLiteral("Kv/Kv100") : QStringLiteral("Cv/Cv100"));
}

bool TCustomMCM3ControlValves::ValveCurvesContradict() const
{
    if (!ValveFromDatabase->GetChecked()) return false;
    TDataModuleVDB* vdb = DataModuleVDB();
    return vdb && !vdb->CheckFL2Xfz(-1);
}

void TCustomMCM3ControlValves::SetDNShortCaption()
{
    const bool same = LineValveSize->GetChecked();
    DNV->SetShortCaption(same ? QStringLiteral("DN") : QStringLiteral("DN2"));
    ListDN->SetShortCaption(same ? QStringLiteral("DN") : QStringLiteral("DN2"));
    ListDN->SetCaption(same ? QStringLiteral("Ventilnennweite") : QStringLiteral("Ventilnennweite im Ausgang"));
}

void TCustomMCM3ControlValves::SetMaCaption()
{
    const bool stages = UseResistors->GetChecked() && ResistorType->GetSwitchStatus() == rtPerforatedPlug;
    MaDN->SetCaption(stages ? QStringLiteral("Machzahl (nach der 1. Stufe)")
                            : QStringLiteral("Machzahl (Ventilaustritt)"));
}

void TCustomMCM3ControlValves::SetCanBeOverruled()
{
    const auto perform = [](TCalcItem* item, bool allowed) {
        if (!allowed) item->SetOverruled(false);
        item->SetCanBeOverruled(allowed);
    };
    const bool a = !Optimization->GetChecked();
    const int gasMedium = GasMedium->GetSwitchStatus();
    const bool b = !(Phase->GetSwitchStatus() == phGas && (gasMedium == 0 || gasMedium == 1) &&
                     SubstanceType->GetSwitchStatus() == 2);
    for (TCalcItem* i : TItems{Rho1Ap2, Rho1Ap3, rho2Ap2, rho2Ap3, rho2StarAp2, rho2StarAp3}) perform(i, a && b);
    for (TCalcItem* i : TItems{cf2Ap2, cf2Ap3, Eta1Ap2, Eta1Ap3, Ny1Ap2, Ny1Ap3, Kappa1Ap2, Kappa1Ap3, Z1Ap2, Z1Ap3,
                         Z2Ap2, Z2Ap3, CfAp2, CfAp3, xt, xtAp2, xtAp3, fl2, fl2Ap2, fl2Ap3, Kc, KcAp2, KcAp3, zy,
                         zyAp2, zyAp3, fd, fdAp2, fdAp3})
        perform(i, a);
}

void TCustomMCM3ControlValves::ParameterChanged(TCalcItem* item)
{
    ISuperCalcModule* doc = GetSuperCalcModule();
    // 1
    if (item == OnlyFittingValves) fError960 = ValveCurvesContradict();
    // 2
    for (TCalcItem* list : {static_cast<TCalcItem*>(ListDN), static_cast<TCalcItem*>(ListDN1),
                            static_cast<TCalcItem*>(ListPN)})
        if (item == list && list->GetModified() && !ValveFromDatabase->GetChecked()) list->SetModified(false);
    // 3
    if (item == Optimization) {
        SetCanBeOverruled();
    }
    // 4
    if (item == ValveType) {
        const int type = ValveType->GetSwitchStatus();
        const bool globe = IsGlobeValve(type);
        Utilize({GlobeType}, globe);
        Utilize({RotaryType}, type == 1);
        Utilize({ButterflyType}, type == 2);
        Utilize({BallValveType}, type == 3);
        if (globe) {
            Offer(*LowNoiseDesign, {lnNone, lnVaduvaVazo}, true);
        } else {
            const int design = LowNoiseDesign->GetSwitchStatus();
            if (design == lnVaduvaVazo || design == lnPerforatedPlug) LowNoiseDesign->SetSwitchStatus(lnNone);
            Offer(*LowNoiseDesign, {lnVaduvaVazo}, false);
        }
    }
    // 5
    if (item == GlobeType) {
        if (GlobeType->GetSwitchStatus() == cMultiholePlug && LowNoiseDesign->GetSwitchStatus() != lnUserDefined) {
            Offer(*LowNoiseDesign, {lnNone, lnPerforatedPlug}, true);
            LowNoiseDesign->SetSwitchStatus(lnPerforatedPlug);
            LowNoiseDesign->SetReadOnly(true);
        } else {
            if (LowNoiseDesign->GetSwitchStatus() == lnPerforatedPlug) LowNoiseDesign->SetSwitchStatus(lnNone);
            Offer(*LowNoiseDesign, {lnPerforatedPlug}, false);
            LowNoiseDesign->SetReadOnly(false);
        }
    }
    // 6: an enthalpy that has a value or is overruled stays.
    const std::pair<TCalcListSwitch*, TCalcParameter*> flashing[] = {
        {FlowState, H1}, {FlowStateAp2, h1Ap2}, {FlowStateAp3, h1Ap3}, {FlowStateApX, h1ApX}};
    for (const auto& [state, enthalpy] : flashing)
        if (item == state && state->GetSwitchStatus() == fsFlashing) enthalpy->ForceRecalculation();
    // 7
    if (item == SteamConverter && !SteamConverter->GetChecked()) T2orDtv->SetSwitchStatus(1);
    // 8
    if (item == WhatToCalculate) {
        const bool p1Mode = WhatToCalculate->GetSwitchStatus() == ccP1;
        TCalcParameter* const inlet[] = {P1, P1Ap2, P1Ap3, P1ApX};
        if (p1Mode) {
            const int unit = P1->GetCalcUnitNo();
            for (TCalcParameter* p : inlet) p->SetValuesParallel(NA, isCalculated, unit, false);
        }
        for (TCalcParameter* p : inlet) p->SetImportant(p1Mode);
    }
    // 9
    if (item == ValveFromDatabase) {
        if (ValveFromDatabase->GetChecked() && !GetTranslating())
            for (TItems point : {TItems{fl2, Kc, xt, zy, fd}, TItems{fl2Ap2, KcAp2, xtAp2, zyAp2, fdAp2},
                                 TItems{fl2Ap3, KcAp3, xtAp3, zyAp3, fdAp3}, TItems{fl2ApX, KcApX, xtApX, zyApX, fdApX}})
                for (TCalcItem* i : point) i->SetOverruled(false);
        fError960 = ValveCurvesContradict();
    }
    // 10
    if (item == LineValveSize) SetDNShortCaption();
    // 11, 12
    const bool lineSize = LineSize->GetChecked();
    if (item == LineSize || item == CheckP1 ||
        (lineSize && (item == p1Max || item == PipeClass || item == DNV || item == ListPN || item == PNV))) {
        SuggestPipe1();
        SuggestPipe2();
    }
    if (item == DNV1 && lineSize) SuggestPipe1();
    // 13
    if (item == DN1 && EnterDi->GetSwitchStatus() == 0 && !DN1->GetText().isEmpty()) {
        const bool wider = AreAvail(DaP->GetCalcValue(), DaP1->GetCalcValue()) && DaP1->GetValue() > DaP->GetValue();
        if (DN->GetSwitchStatus() == -1 || wider) DN->SetText(DN1->GetText());
    }
    // 14
    if (item == GasMedium) SetCanBeOverruled();
    // 15
    if (item == Phase) {
        const bool liquid = Phase->GetSwitchStatus() == phLiquid;
        ViscosityNorm->SetReadOnly(false);
        x->SetShortCaption(liquid ? QStringLiteral("xF") : QStringLiteral("x"));
        if (liquid) {
            SteamConverter->SetChecked(false);
            Utilize({SteamConverter}, false);
        } else {
            Utilize({SteamConverter}, SubstanceType->GetSwitchStatus() == stWater);
        }
        SetCanBeOverruled();
    }
    // 16
    if (item == SubstanceType) {
        if (SubstanceType->GetSwitchStatus() == stWater) {
            Utilize({SteamConverter}, Phase->GetSwitchStatus() != phLiquid);
        } else {
            SteamConverter->SetChecked(false);
            Utilize({SteamConverter}, false);
        }
    }
    // 17, 18: the engine first. An item linked to an engine shows that engine's state, so the items are
    // utilised once their links are the new engine's.
    if ((item == NoiseNormLiquid || item == Phase) && Phase->GetSwitchStatus() == phLiquid) {
        CheckLiquidNoiseConnectors();
        LiquidNoiseItems();
    }
    if ((item == NoiseNormGas || item == Phase) && Phase->GetSwitchStatus() != phLiquid) {
        CheckGasNoiseConnectors();
        GasNoiseItems();
    }
    // 19 to 23: the outlet temperature mirrored into the one after the water injection. NA counts as above 0.
    // Without the converter the injection temperature keeps a value of the user's for the converter's next use;
    // a copy of a calculated outlet temperature is calculated too: it only starts the injection temperature and
    // follows that temperature, emptied as well, as a read starts it afresh from the outlet temperature the file
    // holds. The state comes first, so that a calculation the copy starts finds it.
    const bool fromInjection = OutletFromInjection();
    const std::pair<TCalcParameter*, TCalcParameter*> outlets[] = {{t2Ap2, t2wiAp2}, {t2Ap3, t2wiAp3}};
    for (const auto& [t2, t2wi] : outlets)
        if (item == t2 && t2->GetValue() > 0 &&
            (fromInjection || t2wi->GetValue() == NA || t2wi->GetInputState() == isCalculated)) {
            t2wi->SetInputState(InjectionCopyState(*t2));
            CopyValue(t2wi, t2, true);
        }
    for (const auto& [t2, t2wi] : outlets)
        if (item == t2wi && fromInjection) CopyValue(t2, t2wi, true);
    if ((item == SteamConverter || item == T2orDtv) && fromInjection)
        for (const auto& [t2, t2wi] : outlets) CopyValue(t2, t2wi, true);
    // 24
    if (item == ResistorType) SetMaCaption();
    // 25
    if (item == UseResistors && UseResistors->GetSwitchStatus() != cbGrayed && !GetIsLoading()) SwitchResistors();
}

bool TCustomMCM3ControlValves::OutletFromInjection() const
{
    return SteamConverter->GetChecked() && T2orDtv->GetSwitchStatus() == 0;
}

tInputState TCustomMCM3ControlValves::InjectionCopyState(const TCalcParameter& t2) const
{
    return !OutletFromInjection() && t2.GetInputState() == isCalculated && t2.GetValue() != NA ? isCalculated
                                                                                                : isUser;
}

void TCustomMCM3ControlValves::SwitchResistors()
{
    TCalcUpdateGuard bracket(this);
    SetMaCaption();
    const Extended saved = p2res->GetCalcValue();
    if (UseResistors->GetChecked()) {
        CopyValue(p2res, p2);
        p2->SetValue(IsNA(saved) ? P2NC->GetCalcValue() : saved);
        // Re-enters with the stage caption of the Mach number.
        if (SteamConverter->GetChecked() && ResistorType->GetSwitchStatus() == rtUnknown)
            ResistorType->SetSwitchStatus(rtPerforatedPlug);
    } else {
        CopyValue(p2res, p2);
        p2->SetValue(saved);
        CopyValue(p2Ap2, p2ResAp2);
        CopyValue(p2Ap3, p2ResAp3);
        CopyValue(p2ApX, p2ResApX);
    }
}

void TCustomMCM3ControlValves::LiquidNoiseItems()
{
    NotUtilized({g1, g2, dLGas0500, dLGas1000, dLGas2000, dLGas4000, DNSug10, DNSug07, DNSug03, DNSug100,
                 UseMaCorrection, MaDN, MaDNAp2, MaDNAp3, MaVC, DLaMa});
    const auto bandSymbols = [this](const TCalcItem* from) {
        const QString symbol = from->GetShortCaption();
        for (TCalcItem* band : {Lwi0500, Lwi1000, Lwi2000, Lwi4000, Lwi8000}) band->SetShortCaption(symbol);
    };
    switch (NoiseNormLiquid->GetSwitchStatus()) {
    case 0:
        Utilized({fpISA, Lpi, MaVC, Lwi, dLaCF, dLaCo});
        NotUtilized({f1, f2, dLLiq0500, dLLiq1000, dLLiq2000, dLLiq4000});
        break;
    case 1:
        bandSymbols(Lwi);
        Utilized({f1, f2, dLLiq0500, dLLiq1000, dLLiq2000, dLLiq4000, MaVC, Lwi, dLaCF, dLaCo});
        NotUtilized({fpISA, Lpi});
        break;
    case 2:
        bandSymbols(Lpi);
        Utilized({fpISA, Lpi, dLaCo});
        NotUtilized({f1, f2, dLLiq0500, dLLiq1000, dLLiq2000, dLLiq4000, MaVC, Lwi, dLaCF});
        break;
    default: break;
    }
}

void TCustomMCM3ControlValves::GasNoiseItems()
{
    if (IsTwoPhase(Phase->GetSwitchStatus())) {
        // The gas standards' own items keep their state.
        Utilized({dLaCo});
        NotUtilized({fpISA, Lpi, MaVC, Lwi, dLaCF, f1, f2, dLLiq0500, dLLiq1000, dLLiq2000, dLLiq4000});
        return;
    }
    Utilized({fpISA, Lpi, MaVC, Lwi, dLaCF, dLaCo, UseMaCorrection, MaDN, MaDNAp2, MaDNAp3, DLaMa, DNSug10, DNSug07,
              DNSug03, DNSug100});
    NotUtilized({f1, f2, dLLiq0500, dLLiq1000, dLLiq2000, dLLiq4000});
    const TItems gasItems{g1, g2, dLGas0500, dLGas1000, dLGas2000, dLGas4000};
    switch (NoiseNormGas->GetSwitchStatus()) {
    case 0: Utilized(gasItems); break;
    case 1:
        Utilized(gasItems);
        NotUtilized({fpISA, Lpi});
        for (TCalcItem* band : {Lwi0500, Lwi1000, Lwi2000, Lwi4000, Lwi8000}) band->SetShortCaption(Lwi->GetShortCaption());
        break;
    case 2:
    case 3: NotUtilized(gasItems); break;
    default: break;
    }
}
