// The roles the wiring gives the main module's items: which point's switch governs them, which switch values
// enable them, the radio choices, the detailed view, charts, use marks and shared display units.

#include "controlvalve/SCM3ControlValves.h"

#include "fluids/cm/CMSubstances.h"

namespace {

// These are point 1's names. ApplyItemRoles appends Ap2, Ap3 or ApX, so "kv" stands here for
// kvAp2, kvAp3 and kvApX, and the unsuffixed item gets no point switch from this list. A name that
// has no item under some suffix is passed over silently, so a misspelling raises no error.
const char* const cPointItems[] = {
    "kv",       "p2",      "t2",     "dp",     "dpc",     "dpXc",    "dpLimit", "x",       "xc",    "FlowState",
    "FlowType", "fl2",     "Kc",     "zy",     "xt",      "fk",      "KcStar",  "FlStar",  "fd",    "h",
    "kvkvs",    "fp",      "fr",     "Re",     "flp2",    "pwi",     "twi",     "pvwi",    "tvwi",  "qmwi",
    "rho2",     "rho2Star", "cf2Star", "kappa2Star", "rho2r", "t2v",  "rho2v",   "h2",      "dhv2",  "xFG",
    "Z2",       "PhiRel2", "LpAa",   "tvc",    "LaTot",   "u",       "u2",      "uDiP1",   "uDiP2", "MaDN",
    "MaxUMD1",  "MaxUMD2", "MechDamage", "p2Res", "p2Star", "t2Star", "LARes",  "Sigma",   "SigmaP", "SigmaCH",
    "SigmaID",  "SigmaMR", "SigmaI", "SigmaV"};

// The operating-point forms shown only in the detailed view beside point 1.
const char* const cDetailedPointForms[] = {
    "x",   "Z1",  "dp",     "dpLimit", "dpc",    "dpXc",    "rho2Star", "cf2",     "cf2Star", "kappa2Star", "rho2r",
    "rho2v", "Z2", "Eta1",  "Ny1",     "PhiRel2", "fl2",    "Kc",       "xt",      "fk",      "KcStar",     "FlStar",
    "zy",  "fd",  "fr",     "fp",      "SigmaV", "SigmaMR", "SigmaI",   "SigmaID", "SigmaCH", "Sigma",      "SigmaP"};

// Looked up exactly as written, so a form for another point has to be spelled out, as with tvcAp2.
// Names in cDetailedPointForms get their suffix from the loop instead.
const char* const cDetailed[] = {
    "Z1", "dp", "dpc", "dpXc", "dpLimit", "x", "rho2Star", "cf2", "cf2Star", "kappa2Star", "rho2r", "rho2v", "Z2",
    "PhiRel2", "ViscosityType", "ViscosityNorm", "Eta1", "Ny1", "LineValveSize", "fl2", "Kc", "xt", "fk", "KcStar",
    "FlStar", "zy", "fd", "fr", "fp", "SigmaV", "SigmaMR", "SigmaI", "SigmaID", "SigmaCH", "Sigma", "SigmaP", "f1",
    "f2", "g1", "g2", "dLGas0500", "dLGas1000", "dLGas2000", "dLGas4000", "dLLiq0500", "dLLiq1000", "dLLiq2000",
    "dLLiq4000", "ValveCanBeModified", "FilterValveDatabase", "AllValves", "PNV", "ListPN", "DN1", "DN", "PN1", "PN",
    "DaP1", "DaP", "tp", "tP1", "DiP1", "DiP", "EnterDi", "EnterDi1", "tvc", "tvcAp2", "tvcAp3", "pv2", "pv2Ap2",
    "pv2Ap3"};

// Also looked up as written, and added to the same detailed list behind the forms for points 2 and
// 3.
const char* const cDetailedLast[] = {
    "KvRed", "Phi0", "Re", "flp2", "fl2func", "Kcfunc", "xtfunc", "zyfunc", "fdfunc", "MechDamage", "MechDamageAp2",
    "MechDamageAp3", "Seat", "Strut", "SndDN", "Stroke", "cvr", "pr", "dr", "aPSE", "bSSE", "ValvetMax", "ValvedpMax",
    "fl2Res", "xtRes", "zyRes", "xRes", "RhoM", "CM", "NoOfEnteredOps", "Cf", "CfAp2", "CfAp3", "KvKvs", "kvkvsAp2",
    "kvkvsAp3", "uDiP1", "uDiP2", "uDiP1Ap2", "uDiP2Ap2", "uDiP1Ap3", "uDiP2Ap3", "LoopGainRatio", "H1", "h2", "dhv2",
    "h1Ap2", "h2Ap2", "dhv2Ap2", "h1Ap3", "h2Ap3", "dhv2Ap3", "pvwi", "tvwi"};

// Names are complete here too: a point's form that is not listed, suffix included, is not hidden
// from the charts by this list.
const char* const cNotInCharts[] = {
    "ResistorType", "PrintTable", "ViscosityType", "PipeClass", "WhatToCalculate", "EnterDi1", "EnterDi", "QmOrQv",
    "QmOrQvMoist", "Compressible", "RecommendChar", "Control", "SetPoint", "Measurement", "LevelDisturbance",
    "PressureControl", "ApplicationOf", "HeaterDisturbance", "EN13480Name", "EN13480No", "ValveTypeRes",
    "InwardFlowRes", "LineSize", "LineValveSize", "Optimization", "dLLiq0500", "dLLiq1000", "dLLiq2000",
    "dLLiq4000", "dLGas0500", "dLGas1000", "dLGas2000", "dLGas4000", "Phi0", "VManufacturer", "VSeries",
    "AllValves", "LoopGainRatio", "Material", "ExpansionClass", "MaterialClass", "Alin", "Blin", "Phase",
    "GasMedium", "RhoNRiM", "T2orDtv", "WIApplication", "WIType", "MaxUMD1", "MaxUMD2", "MaxUMD1Ap2",
    "MaxUMD2Ap2", "MaxUMD1Ap3", "MaxUMD2Ap3", "MaxUMD1ApX", "MaxUMD2ApX"};

// ApplyItemRoles sets the use mark on these whether or not anything displays them; a point's form
// needs an entry of its own.
const char* const cUsed[] = {
    "SteamConverter", "InjectionValve", "Flashing", "P2NC", "fk", "fkAp2", "fkAp3", "KcStar", "FlStar",
    "KcStarAp2", "FlStarAp2", "KcStarAp3", "FlStarAp3", "vDyn", "ax", "a1", "QMax", "QMin", "AllValves", "kvApX",
    "hApX", "kvkvsApX", "Kappa1ApX", "Eta1ApX", "Tv1ApX", "xFGApX", "rho2ApX", "rho2StarApX", "cf2StarApX",
    "kappa2StarApX", "cvr", "pr", "dr", "aPSE", "bSSE", "Sigma", "SigmaAp2", "SigmaAp3", "SigmaApX", "SigmaP",
    "SigmaPAp2", "SigmaPAp3", "SigmaPApX"};

// The empty first entry is point 1. ApX is left out on purpose of the unit groups, so adding it
// here would tie point X's units to the others.
const QString cForms[] = {QString(), QStringLiteral("Ap2"), QStringLiteral("Ap3")};

} // namespace

// Returns null for a name the main module does not have, because HasCalcItem is asked before the
// lookup. Callers must test the result.
TCalcItem* TCustomSCM3ControlValves::MainItem(const QString& name) const
{
    return fMCMControlValves1->HasCalcItem(name) ? fMCMControlValves1->CalcItemByName(name) : nullptr;
}

// Works in two ways: long lists go by name through MainItem, which tolerates absent items, while
// single items are reached through members of the main module and are used without a null test, so
// the main module must be fully built before this runs.
void TCustomSCM3ControlValves::ApplyItemRoles()
{
    TCustomMCM3ControlValves& m = *fMCMControlValves1;
    const auto item = [this](const QString& name) { return MainItem(name); };
    // Turns a name list into items, in list order, with the suffix added to each name. Absent
    // items are left out, so the result can be shorter than the list or even empty, and the loops
    // over it need no null test.
    const auto items = [&](auto&& names, const QString& suffix = QString()) {
        TCalcItemList list;
        for (const char* n : names)
            if (TCalcItem* i = item(QString::fromLatin1(n) + suffix)) list.push_back(i);
        return list;
    };

    // Each point's items follow its switch.
    const std::pair<TCalcSwitch*, QString> points[] = {
        {m.Use3rdOp, QStringLiteral("Ap3")}, {m.Use2ndOp, QStringLiteral("Ap2")}, {m.UseXthOp, QStringLiteral("ApX")}};
    // For "p2" this puts p2Ap3 under Use3rdOp, p2Ap2 under Use2ndOp and p2ApX under UseXthOp.
    for (const auto& [sw, suffix] : points)
        for (TCalcItem* i : items(cPointItems, suffix)) sw->AddParameter(i);
    for (TCalcItem* i : TCalcItemList{m.KvRedAp2, m.xFG1Ap2}) m.Use2ndOp->AddParameter(i);
    m.Use3rdOp->AddParameter(m.xFG1Ap3);
    m.UseXthOp->AddParameter(m.KvRedApX);

    // The noise standard that applies to the phase.
    for (int phase : {0, 4, 5}) m.Phase->AddParameter(m.NoiseNormLiquid, phase);
    // Phases 4 and 5 are in both lists, so both noise standards are enabled there. Phase 0 has the
    // liquid standard alone, phases 1 to 3 the gas standard alone.
    for (int phase : {1, 2, 3, 4, 5}) m.Phase->AddParameter(m.NoiseNormGas, phase);

    // Value 0 is Kv sizing: WireValveConnectors attaches the CalcKv connectors to it and starts
    // them enabled. Changing this default means changing the connectors that start enabled as
    // well.
    m.WhatToCalculate->SetSwitchStatus(0);
    m.SteamConverter->SetChecked(false);
    m.T2orDtv->AddRadioItem(m.t2, 0);
    m.T2orDtv->AddRadioItem(m.dt, 1);
    m.NoiseNormLiquid->SetSwitchStatus(0);
    m.NoiseNormGas->SetSwitchStatus(0);
    m.LowNoiseDesign->SetSwitchStatus(0);
    // The outlet pipe's entry mode no longer governs the pipe class.
    const QString entry = TCustomCalcMultiSwitch::ParameterEntry(m.PipeClass->GetName(), 0);
    // The same entry key is registered in two roles, as a parameter and as a radio item, and has
    // to be removed from both.
    m.EnterDi->RemoveParameter(entry);
    m.EnterDi->RemoveRadioItem(entry);
    // DaP1 and tP1 are parameters at values 1 and 0, but radio choices at value 1 only. Value 2
    // gets no parameter here, just the radio item DiP1.
    for (TCalcItem* i : TCalcItemList{m.DaP1, m.tP1}) m.EnterDi1->AddParameter(i, 1);
    for (TCalcItem* i : TCalcItemList{m.DaP1, m.DN1, m.PN1, m.tP1}) m.EnterDi1->AddParameter(i, 0);
    m.EnterDi1->AddRadioItem(m.DiP1, 2);
    m.EnterDi1->AddRadioItem(m.DaP1, 1);
    m.EnterDi1->AddRadioItem(m.tP1, 1);
    m.EnterDi1->AddRadioItem(m.DN1, 0);
    m.EnterDi1->AddRadioItem(m.PN1, 0);
    m.EnterDi1->SetSwitchStatus(0);
    // The three enthalpy items share value 0, so they are chosen together against xFG at value 1.
    for (TCalcItem* i : TCalcItemList{m.H1, m.h2, m.dhv2}) m.EnterXorH->AddRadioItem(i, 0);
    m.EnterXorH->AddRadioItem(m.xFG, 1);
    m.EnterXorH->SetSwitchStatus(0);

    // One list is gathered from three sources before the single HideIfMinus call. With suffix Ap2,
    // "dp" from the point forms adds dpAp2; point X is not covered by this loop.
    TCalcItemList detailed = items(cDetailed);
    for (const QString& suffix : {QStringLiteral("Ap2"), QStringLiteral("Ap3")})
        for (TCalcItem* i : items(cDetailedPointForms, suffix)) detailed.push_back(i);
    for (TCalcItem* i : items(cDetailedLast)) detailed.push_back(i);
    TCalcModule::HideIfMinus(detailed);
    TCalcModule::HideInGraphics(items(cNotInCharts));
    TCalcModule::MakeNotUtilized({m.xFG2L, m.xFG2LAp2, m.xFG2LAp3, m.xFG2LApX});
    for (TCalcItem* i : items(cUsed)) i->SetIsUsed(true);
    // The bores are worked out from the outer diameters and walls, and a new inlet size compares the two outer
    // diameters: looked up whether a control shows them or not.
    for (TCalcItem* i : TCalcItemList{m.DaP, m.tp, m.DaP1, m.tP1}) i->SetIsUsed(true);

    // Shared display units; the free point belongs to no group.
    const auto group = [&](std::initializer_list<const char*> withForms, std::initializer_list<const char*> alone) {
        // A name that is absent, or whose item is not a TCalcParameter, gives a null cast and
        // stays out of the group.
        std::vector<TCalcParameter*> members;
        for (const char* n : withForms)
            for (const QString& f : cForms)
                if (auto* p = dynamic_cast<TCalcParameter*>(item(QString::fromLatin1(n) + f))) members.push_back(p);
        for (const char* n : alone)
            if (auto* p = dynamic_cast<TCalcParameter*>(item(QString::fromLatin1(n)))) members.push_back(p);
        // Links both directions of each pair and skips an item with itself. Three members a, b and
        // c give six calls; a group of one gives none.
        for (TCalcParameter* a : members)
            for (TCalcParameter* b : members)
                if (a != b) a->SynchronizeUnits(b);
    };
    group({"Rho1", "rho2", "rho2Star", "rho2r", "rho2v"}, {});
    group({"T1", "t2", "t2v", "tvc", "t2Star"}, {});
    // Eight names in three forms plus two lone names give at most 26 members sharing one pressure
    // unit.
    group({"P1", "p2", "dp", "dpc", "dpXc", "dpLimit", "p2Res", "p2Star"}, {"PNV", "P2NC"});
    group({"Pv1", "pv2", "pl1"}, {});
    group({"u", "u2", "uDiP1", "uDiP2", "MaxUMD1", "MaxUMD2"}, {"Maxu1", "MaxU2"});
    group({}, {"DNV", "DNV1", "DaP1", "DiP1", "tP1", "DaP", "DiP", "tp", "DNSug10", "DNSug07", "DNSug03", "DNSug100",
               "DNRes", "DNResMa", "MinDN"});
    group({"kv"}, {"kvs", "kvsSuggMax", "kvsSuggMin"});
    group({"Qm"}, {"QMax", "QMin"});
    group({"H1", "h2"}, {"Dhv"});
    group({"xFG", "xFG1"}, {});
    group({"Cf", "cf2", "cf2Star"}, {});
    group({"Kappa1", "kappa2Star"}, {});
    // Each name forms a group of its own, so Eta1, Eta1Ap2 and Eta1Ap3 share a unit but Eta1 and
    // Z1 do not affect each other.
    for (const char* n : {"Eta1", "Z1", "Tv1", "Ny1", "PvW1", "PhiRel", "Qv", "Qn", "QnTr", "QnF", "x", "xc", "fl2",
                          "Kc", "zy", "xt", "fk", "KcStar", "FlStar", "fd", "h", "KvKvs", "fp", "fr", "Re", "flp2",
                          "KvRed", "LpAa", "LARes", "dhv2", "PVer", "pwi", "twi", "pvwi", "tvwi", "qmwi"})
        group({n}, {});
}

// Uses member pointers throughout, so unlike the name lists nothing is skipped: the items must
// exist when this is called.
void TCustomSCM3ControlValves::FinalItemSettings()
{
    TCustomMCM3ControlValves& m = *fMCMControlValves1;
    for (TCalcItem* i : TCalcItemList{m.FluidName, m.kvs, m.DNV, m.ListDN, m.LpAa}) i->SetImportant(true);
    // DNV was marked important just above and is nevertheless set invisible; the two settings are
    // separate, and this one comes last.
    m.DNV->SetDetailLevel(dlInvisible);
    // The flow-state messages name the choked limit dpc beside dp and dpLimit: computed also where no field
    // shows it, so that the message carries its value.
    for (TCalcItem* i : TCalcItemList{m.dp, m.dpAp2, m.dpAp3, m.dpApX, m.dpLimit, m.dpLimitAp2, m.dpLimitAp3,
                                      m.dpLimitApX, m.dpc, m.dpcAp2, m.dpcAp3, m.dpcApX})
        i->SetIsUsed(true);
    // The limit sits on the main module's item, from which cResistorIn hands dRes to the resistor
    // modules.
    m.dRes->SetLowerBound(3);
}

// Gives the outlet fluids of points 1, 2, 3 and X (index 4) the same start: phase change allowed
// and humidity type 0. The array must already hold all four modules.
void TCustomSCM3ControlValves::PrepareOutletFluids()
{
    for (teNoPs k = 1; k <= 4; ++k) {
        FCMSubstances2[k]->ChangePhase->SetChecked(true);
        FCMSubstances2[k]->HumidityType->SetSwitchStatus(0);
    }
}
