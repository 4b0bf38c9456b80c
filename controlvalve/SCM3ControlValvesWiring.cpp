// The valve and resistor connectors of the control-valve document: the pairs of operating point 1 as data,
// each with its treatment at points 2, 3 and X, and the registration with the switches that choose them.

#include "controlvalve/SCM3ControlValves.h"

#include "calc/sources/CalcConnector.h"
#include "calc/sources/CalcSource.h"
#include "databases/calcmodules/CCMNormPipeThickness.h"
#include "fluids/cm/CCMSubstances.h"

namespace {

// What a pair of point 1 becomes at points 2, 3 and X.
enum TTreat
{
    // The main module's unsuffixed item then serves points 2, 3 and X as well, so a change to it
    // reaches all of them.
    trSame,      // unchanged: one item for the whole document
    // "Eta1" at point 2 becomes "Eta1Ap2|Eta1" on the way in; "dp" becomes "dp|dpAp2" on the way
    // out.
    trSuffix,    // the main module's side takes the point's suffix
    // At point 1 such a pair is still an ordinary link. At the other points it goes to the data
    // pump without a suffix, so the copy is taken from the same main item.
    trPump,      // a copy instead of a link
    // Used for WhatToCalculate, which point X must not receive because it sizes Kv whatever mode
    // is chosen.
    trPumpNotX,  // a copy at points 2 and 3, absent at X
    // Linked at point 1, dropped at points 2, 3 and X.
    trOp1,       // absent
};

// One row of a wiring table. The direction is not stored: whether the left or the right name
// belongs to the main module depends on the mainIsLeft argument that Fill gets with the table.
struct TPair
{
    const char* Text; // "a|b", or one name for two equal names
    // Read for points 2, 3 and X; Fill links every pair at point 1 without looking at it.
    TTreat Treat;
};

// Brings a table entry to the "left|right" form that connections expect: "kv" becomes "kv|kv",
// while "RE|Re" is returned as it is. Suffixed relies on this having been done, since it searches
// for the bar.
QString PairText(const char* text)
{
    const QLatin1StringView t(text);
    if (t.contains(u'|')) return QString(t);
    QString pair;
    pair.reserve(2 * t.size() + 1);
    pair.append(t).append(u'|').append(t);
    return pair;
}

// The main module's side of a pair takes the suffix: the left name for pairs from the main module, the
// right name for pairs into it.
QString Suffixed(const QString& pair, const QString& suffix, bool mainIsLeft)
{
    // The text must contain a bar. For "Rho2v|rho2" the bar is at 5, so with Ap2 and the main
    // module on the left the result is "Rho2vAp2|rho2"; with the main module on the right the
    // suffix simply goes at the end.
    const int bar = pair.indexOf(u'|');
    return mainIsLeft ? pair.left(bar) + suffix + pair.mid(bar) : pair + suffix;
}

// Indexed by the point number, which starts at 1: entry 0 is only a filler, 1 is the empty suffix
// of point 1, and 4 is point X.
const QString cSuffixes[] = {QString(), QString(), QStringLiteral("Ap2"), QStringLiteral("Ap3"),
                             QStringLiteral("ApX")};

// Fills one direction of a connector for point k.
void Fill(TConnections& connections, TConnections& pump, std::initializer_list<TPair> pairs, teNoPs k,
          bool mainIsLeft)
{
    for (const TPair& p : pairs) {
        const QString text = PairText(p.Text);
        // Point 1 takes every pair as a live link without a suffix, even those marked trPump or
        // trOp1. A pair that must be a copy at point 1 too cannot go through the connections list;
        // see the calls that pass the pump as both lists.
        if (k == 1) {
            connections.AddConnection(text);
            continue;
        }
        switch (p.Treat) {
        case trSame:
            connections.AddConnection(text);
            break;
        case trSuffix:
            connections.AddConnection(Suffixed(text, cSuffixes[k], mainIsLeft));
            break;
        case trPump:
            // The pumped text keeps its unsuffixed names, so points 2, 3 and X copy the item that
            // point 1 is linked to.
            pump.AddConnection(text);
            break;
        case trPumpNotX:
            // Index 4 is point X, which gets neither link nor copy.
            if (k != 4) pump.AddConnection(text);
            break;
        case trOp1:
            break;
        }
    }
}

// Main module on the left, valve module on the right. Geometry and valve choice are shared by the
// points, the fluid state is taken per point, and the characteristic functions are copied to
// points 2, 3 and X. So "DiP|DN2" reads the one DiP everywhere, while "Rho2v|rho2" reads Rho2vAp3
// at point 3.
const std::initializer_list<TPair> cMainIn{
    {"LineSize", trSame},      {"CharacteristicType", trSame}, {"LowNoiseDesign", trSame},
    {"DiP|DN2", trSame},       {"DiP1|DN1", trSame},           {"DNV", trSame},
    {"DNV1", trSame},          {"Seat", trSame},               {"Eta1", trSuffix},
    {"fd_75", trPump},         {"fd_75c", trPump},             {"fdfunc", trPump},
    {"fl2func", trPump},       {"Kcfunc", trPump},             {"f1", trOp1},
    {"f2", trOp1},             {"g1", trOp1},                  {"g2", trOp1},
    {"InwardFlow", trSame},    {"Kappa1", trSuffix},           {"kvs", trSame},
    {"Pc", trPump},            {"tc", trPump},                 {"phi0", trSame},
    {"cvr", trSame},           {"pr", trSame},                 {"dr", trSame},
    {"aPSE", trSame},          {"bSSE", trSame},               {"Phase", trSame},
    {"CalculatedPhase", trSuffix}, {"PulpeType", trSame},      {"SubstanceType", trSame},
    {"xPulp", trSame},         {"Pv1", trSuffix},              {"pv2", trSuffix},
    {"xFG1", trSuffix},        {"pl1", trSuffix},              {"tv1", trSuffix},
    {"t1", trSuffix},          {"Rho1", trSuffix},             {"Rho2v|rho2", trSuffix},
    {"ListDN", trSame},        {"ListDN1", trSame},            {"PipeClass", trSame},
    {"ValveType", trSame},     {"GlobeType", trSame},          {"RotaryType", trSame},
    {"ButterflyType", trSame}, {"BallValveType", trSame},      {"ViscosityNorm", trSame},
    {"WhatToCalculate", trPumpNotX}, {"fl2_75", trPump},       {"Kc_75", trPump},
    {"xt_75", trPump},         {"zy_75", trPump},              {"xtfunc", trPump},
    {"zyfunc", trPump}};

// Valve module on the left, main module on the right, so the suffix falls on the receiving item:
// "dp" at point X writes dpApX. The trOp1 rows have a value from point 1 only.
const std::initializer_list<TPair> cMainOut{
    {"dp", trSuffix},        {"dpc", trSuffix},        {"dpLimit", trSuffix},    {"dpXc", trSuffix},
    {"fd", trSuffix},        {"fl2", trSuffix},        {"Kc", trSuffix},         {"FlowState", trSuffix},
    {"FlowType", trSuffix},  {"flp2", trSuffix},       {"fp", trSuffix},         {"fr", trSuffix},
    {"fPulp", trSuffix},     {"SigmaP", trSuffix},     {"SigmaV", trSuffix},     {"SigmaCh", trSuffix},
    {"SigmaId", trSuffix},   {"SigmaMR", trSuffix},    {"SigmaI", trSuffix},     {"Sigma", trSuffix},
    {"HasSigmaData", trOp1}, {"h", trSuffix},          {"KvRed", trSuffix},      {"P1NC", trOp1},
    {"P2NC", trOp1},         {"QmNC", trOp1},          {"RE|Re", trOp1},         {"kvsSuggMax", trOp1},
    {"kvsSuggMin", trOp1},   {"KvKvs", trSuffix},      {"x", trSuffix},          {"xc", trSuffix},
    {"xt", trSuffix},        {"fk", trSuffix},         {"KcStar", trSuffix},     {"FlStar", trSuffix},
    {"zy", trSuffix}};

// The resistor sits behind the valve, so its inlet is the valve's outlet: p2 feeds p1, and p2Res
// feeds p2. The flow goes in twice: at point 2, qm receives qmAp2 while q1 still receives the
// unsuffixed qm of point 1.
const std::initializer_list<TPair> cResistorIn{
    {"Phase", trSame},          {"ValveTypeRes|ValveType", trSame}, {"InwardFlowRes|InwardFlow", trSame},
    {"PipeClass", trSame},      {"UseResistors", trSame},           {"ResistorType", trSame},
    {"FixedResistor", trSame},  {"SteamConverter", trSame},         {"NKnown", trOp1},
    {"DiP|DN2", trSame},        {"t2v|t1", trSuffix},               {"h1", trSuffix},
    {"kv", trSuffix},           {"qm", trSuffix},                   {"dpl", trSame},
    {"qm|q1", trSame},          {"p2|p1", trSuffix},                {"p2Res|p2", trSuffix},
    {"pv2|pv1", trSuffix},      {"rho2v|rho1", trSuffix},           {"kappa1", trSuffix},
    {"pc", trSame},             {"MaSug", trSame},                  {"NRes", trSame},
    {"dRes", trPump},           {"rho2r|rho2Res", trSuffix},        {"Fl2Res|fl2", trPump},
    {"XtRes|Xt", trPump},       {"zyRes|zy", trPump},               {"ARes", trPump}};

// Of the results, LaRes alone comes back for points 2, 3 and X; the bores and sizes are point 1's.
const std::initializer_list<TPair> cResistorOut{{"Flowstate|FlowStateRes", trOp1}, {"xRes", trOp1},
                                                {"LaRes", trSuffix},               {"nbores|NBores", trOp1},
                                                {"DNRes", trOp1},                  {"DNResMa", trOp1}};

// The lists every noise family shares.
const std::initializer_list<TPair> cSoundIn{
    {"Phase", trSame},        {"CalculatedPhase", trSuffix}, {"NoiseNormGas", trSame},
    {"NoiseNormLiquid", trSame}, {"PipeClass", trSame},      {"ValveType", trSame},
    {"SubstanceType", trSame}, {"GasMedium", trSame},        {"LowNoiseDesign", trSame},
    {"LowNoise", trSame},     {"UseMaCorrection", trSame},   {"UseResistors", trSame},
    {"ResistorType", trSame}, {"x", trSuffix},               {"qm", trSuffix},
    {"kv", trSuffix},         {"kvs", trSame},               {"p1", trSuffix},
    {"p2", trSuffix},         {"t1", trSuffix},              {"xPulp", trSame},
    {"cF2", trSuffix},        {"DiP", trSame},               {"DiP1", trSame},
    {"rho2r", trSuffix},      {"rho2v", trSuffix},           {"rho1", trSuffix},
    {"pv1", trSuffix},        {"pv2", trSuffix},             {"pl1", trSuffix},
    {"kappa1", trSuffix},     {"rhoN", trSame},              {"dLaCo", trSame},
    {"LaRes", trSuffix},      {"zy", trSuffix},              {"fl2", trSuffix},
    {"DNV|ValveDN", trSame},  {"DNV1|ValveDN1", trSame},     {"FlowState", trSuffix},
    {"uMaxCav", trSame},      {"uMaxFlashing", trSame},      {"uMaxNoCav", trSame},
    {"uMaxPartCav", trSame}};

// The suffix goes on the main module's name, also where the names differ: at point 3
// "u2max|MaxUMD2" writes MaxUMD2Ap3. Size suggestions and level corrections come from point 1
// alone.
const std::initializer_list<TPair> cSoundOut{
    {"u", trSuffix},       {"u2", trSuffix},      {"uDiP1", trSuffix},     {"uDiP2", trSuffix},
    {"MaDN", trSuffix},    {"PVer", trSuffix},    {"La1", trOp1},          {"la2|La2", trOp1},
    {"LpAa", trSuffix},    {"MechDamage", trSuffix}, {"LaTot", trSuffix},  {"DLaMa", trOp1},
    {"DLaLN", trOp1},      {"dLaRed", trOp1},     {"dLaPulp", trOp1},      {"dLaRes", trOp1},
    {"DNSug10", trOp1},    {"DNSug07", trOp1},    {"DNSug03", trOp1},      {"DNSug100", trOp1},
    {"u2max|MaxUMD2", trSuffix}, {"u1max|MaxUMD1", trSuffix}};

// Band results exist in the main module for point 1 only. The VDMA89 family uses this list;
// cIEC2003Out carries its own band rows because some names differ there.
const std::initializer_list<TPair> cBandsOut{
    {"Lwi0500", trOp1}, {"Lwi1000", trOp1}, {"Lwi2000", trOp1}, {"Lwi4000", trOp1}, {"Lwi8000", trOp1},
    {"Rr0500", trOp1},  {"Rr1000", trOp1},  {"Rr2000", trOp1},  {"Rr4000", trOp1},  {"Rr8000", trOp1},
    {"LwAa0500", trOp1}, {"LwAa1000", trOp1}, {"LwAa2000", trOp1}, {"LwAa4000", trOp1}, {"LwAa8000", trOp1},
    {"LpAa0500", trOp1}, {"LpAa1000", trOp1}, {"LpAa2000", trOp1}, {"LpAa4000", trOp1}, {"LpAa8000", trOp1}};

// Shared by the VDMA89 and IEC2003 families. One set of items serves all points.
const std::initializer_list<TPair> cSteps{
    {"dLGas0500", trSame}, {"dLGas1000", trSame}, {"dLGas2000", trSame}, {"dLGas4000", trSame},
    {"dLLiq0500", trSame}, {"dLLiq1000", trSame}, {"dLLiq2000", trSame}, {"dLLiq4000", trSame}};

// Links at point 1 and copies at points 2, 3 and X, in the two families that also take cSteps.
const std::initializer_list<TPair> cExponents{{"f1", trPump}, {"f2", trPump}, {"g1", trPump}, {"g2", trPump}};

// Added to cSoundIn, so it holds only what this family needs beyond the shared inputs.
const std::initializer_list<TPair> cVDMA89In{{"ValveFromDatabase", trOp1}, {"xC|xCr", trSuffix},
                                             {"cF|cF1", trSuffix},        {"cM|cPipe", trSame},
                                             {"rhoM|rhoP", trSame},       {"tP", trSame}};
// With every row here and in cBandsOut limited to point 1, points 2, 3 and X of this family return
// just the pairs of cSoundOut.
const std::initializer_list<TPair> cVDMA89Out{
    {"fr|frIsa", trOp1}, {"etaL", trOp1}, {"Wm", trOp1},    {"MaVC", trOp1}, {"Lwi", trOp1},
    {"LwAa", trOp1},     {"dLaCF|dLACF", trOp1}, {"fp|fpIsa", trOp1}, {"Lpi", trOp1}, {"Rr", trOp1}};

const std::initializer_list<TPair> cISA89In{{"cM|cPipe", trSame}, {"tP", trSame}, {"rw", trSame},
                                            {"fd", trSuffix}};
// tvc is the one extra result returned for all points, into tvc, tvcAp2, tvcAp3 and tvcApX; the
// others belong to point 1.
const std::initializer_list<TPair> cISA89Out{
    {"tvc", trSuffix}, {"etaL", trOp1}, {"fr|frIsa", trOp1}, {"fp|fpIsa", trOp1}, {"MaVC", trOp1},
    {"Lpi", trOp1},    {"Lwi", trOp1},  {"Wm", trOp1},       {"Rr", trOp1},       {"LpAe0m", trOp1},
    {"Regime", trOp1}};

// cSteps and cExponents are added for this family as well, in WireNoiseConnectors. Re comes from
// point 1 and is not passed on at the other points.
const std::initializer_list<TPair> cIEC2003In{{"cM|cPipe", trSame}, {"tP", trSame},     {"rhoM|rhoP", trSame},
                                              {"pc", trSame},       {"Seat|d0", trSame}, {"rw", trSame},
                                              {"cf|cf1", trSuffix}, {"fd", trSuffix},    {"xC|xCr", trSuffix},
                                              {"Re", trOp1}};
// The module's Lpi bands are written to the main module's Lwi band items, so Lwi0500 there
// receives Lpi0500 under this family and Lwi0500 under VDMA89.
const std::initializer_list<TPair> cIEC2003Out{
    {"etaL", trOp1}, {"fr|frIsa", trOp1}, {"fp|fpIsa", trOp1}, {"Lpi", trOp1}, {"Wm", trOp1},
    {"Rr", trOp1},   {"Lwaa", trOp1},     {"Lpi0500|Lwi0500", trOp1}, {"Lpi1000|Lwi1000", trOp1},
    {"Lpi2000|Lwi2000", trOp1}, {"Lpi4000|Lwi4000", trOp1}, {"Lpi8000|Lwi8000", trOp1},
    {"Rr0500", trOp1}, {"Rr1000", trOp1}, {"Rr2000", trOp1}, {"Rr4000", trOp1}, {"Rr8000", trOp1},
    {"LpAa0500", trOp1}, {"LpAa1000", trOp1}, {"LpAa2000", trOp1}, {"LpAa4000", trOp1}, {"LpAa8000", trOp1},
    {"LwAa0500", trOp1}, {"LwAa1000", trOp1}, {"LwAa2000", trOp1}, {"LwAa4000", trOp1}, {"LwAa8000", trOp1},
    {"MaVC|MaVc", trOp1}, {"Lwi", trOp1}, {"dLaCF", trOp1}};

// The outlet state enters the fluid module under its inlet names: at point 2, "P2|P1" becomes
// "P2Ap2|P1". The substance data are the same for all points.
const std::initializer_list<TPair> cSubstances2In{
    {"FluidName", trSame}, {"Concentration", trSame}, {"UseExtFluid", trSame}, {"My", trSame},
    {"Omega", trSame},     {"PulpeType", trSame},     {"RhoC", trSame},        {"Ts", trSame},
    {"Tt", trSame},        {"ViscosityType", trSame}, {"Zc", trSame},          {"Zn", trSame},
    {"P2|P1", trSuffix},   {"T2v|T1", trSuffix},      {"PhiRel2|PhiRel", trSuffix}, {"Flashing", trOp1}};
// Filled with the data pump in place of the connections list, so these pairs are copies at point 1
// too, and Pl1 is copied from the item of its own point.
const std::initializer_list<TPair> cSubstances2Pump{{"M", trSame},  {"Phase", trSame}, {"GasMedium", trSame},
                                                    {"Pc", trSame}, {"Tc", trSame},    {"Pl1", trSuffix}};
// Here the fluid module's inlet names return as outlet items: its Rho1 fills rho2Star, which the
// mixed-density module then reads as rhoG.
const std::initializer_list<TPair> cSubstances2Out{{"Pv1|pv2", trSuffix},          {"Rho1|Rho2Star", trSuffix},
                                                   {"cf|cf2Star", trSuffix},       {"kappa1|kappa2Star", trSuffix},
                                                   {"Z1|Z2", trSuffix}};

// Kept apart from cInjectionFixOut so that these results can be switched with SteamConverter while
// the rest stays connected.
const std::initializer_list<TPair> cInjectionOut{
    {"qmwi", trSuffix}, {"pvwi", trSuffix}, {"tvwi", trSuffix}, {"WIType", trOp1}};
// Two outlet pressures go in: p2Res as p2, and the valve's own p2 as p2v.
const std::initializer_list<TPair> cInjectionFixIn{
    {"Phase", trSame},     {"UseResistors", trSame}, {"ResistorType", trSame}, {"SubstanceType", trSame},
    {"SteamConverter", trSame}, {"FlowState", trSuffix}, {"p1", trSuffix},    {"h1", trSuffix},
    {"p2Res|p2", trSuffix}, {"p2|p2v", trSuffix},     {"t1", trSuffix},        {"qm", trSuffix},
    {"pwi", trSuffix},     {"twi", trSuffix},        {"rho2v|rho2", trSuffix}, {"dt", trPump},
    {"WIApplication", trOp1}, {"dpowi", trOp1},      {"phi0", trOp1}};
// t2v and xFG are read on by other modules: t2v by the outlet fluid and the resistor, xFG by the
// mixed density.
const std::initializer_list<TPair> cInjectionFixOut{
    {"t2", trSuffix}, {"rho2r", trSuffix}, {"t2v", trSuffix}, {"xFG", trSuffix}};

// Takes the liquid side from the inlet fluid (rho1 as rhoF) and the gas side from the outlet fluid
// (rho2Star as rhoG), each for its own point.
const std::initializer_list<TPair> cMixedIn{
    {"Phase", trSame},   {"SubstanceType", trSame}, {"FlowState", trSuffix},     {"rho1|rhoF", trSuffix},
    {"pv1", trSuffix},   {"pv2", trSuffix},         {"p2", trSuffix},            {"rho2Star|rhoG", trSuffix},
    {"cf2Star|cfG", trSuffix}, {"cf|cfF", trSuffix}, {"kappa2Star|kappaG", trSuffix}, {"xFG", trSuffix}};
// The mixed density goes to rho2v, not to rho2; the fCCRho2v link carries it on from there.
const std::initializer_list<TPair> cMixedOut{{"rho|rho2v", trSuffix}, {"cf|cf2", trSuffix}};

// There is one such module, filled as point 1, so the treatment column has no effect in this list
// or in cSuggestOut.
const std::initializer_list<TPair> cSuggestIn{
    {"Phase", trSame}, {"CalculatedPhase", trSame}, {"PipeClass", trSame}, {"kvs", trSame},
    {"DNV", trSame},   {"FlowState", trSame},       {"qm", trSame},        {"p2", trSame},
    {"rho1", trSame},  {"rho2", trSame},            {"cf2", trSame},       {"uMaxCav", trSame},
    {"uMaxFlashing", trSame}, {"uMaxNoCav", trSame}, {"uMaxPartCav", trSame}};
const std::initializer_list<TPair> cSuggestOut{{"MaxU1", trSame}, {"MaxU2", trSame}, {"MinDN", trSame}};

// Also filled once, as point 1. The largest suggested kvs enters as SuggestedKvs, and MinDN
// arrives from the size suggestion by way of the main module.
const std::initializer_list<TPair> cValveDataIn{
    {"ValveType", trSame},  {"GlobeType", trSame},         {"RotaryType", trSame},       {"ButterflyType", trSame},
    {"BallValveType", trSame}, {"ValveFromDatabase", trSame}, {"ValveCanBeModified", trSame},
    {"FilterValveDatabase", trSame}, {"ValveFromVa4Database", trSame}, {"VManufacturer", trSame},
    {"VSeries", trSame},    {"OnlyFittingValves", trSame}, {"AllValves", trSame},       {"CharacteristicType", trSame},
    {"InwardFlow", trSame}, {"PipeClass", trSame},         {"Phase", trSame},           {"kv", trSame},
    {"p1", trSame},         {"MinDN", trSame},             {"kvsSuggMax|SuggestedKvs", trSame}, {"n0", trSame}};
// The results land in the main module, from where cMainIn and the noise lists pass them to each
// point. fl2_75 and zy_75 are missing here because FCalcConnectorValveDataBaseLN carries them.
const std::initializer_list<TPair> cValveDataOut{
    {"ListDN", trSame},     {"ListDN1", trSame},  {"ListPN", trSame},      {"DNV", trSame},      {"DNV1", trSame},
    {"LineValveSize", trSame}, {"PNV", trSame},   {"Seat", trSame},        {"phi0", trSame},     {"cvr", trSame},
    {"pr", trSame},         {"dr", trSame},       {"rw", trSame},          {"aPSE", trSame},     {"bSSE", trSame},
    {"Strut", trSame},      {"SndDN", trSame},    {"Stroke", trSame},      {"kvs", trSame},      {"fl2func", trSame},
    {"Kcfunc", trSame},     {"zyfunc", trSame},   {"xtfunc", trSame},      {"fdfunc", trSame},   {"Kc_75", trSame},
    {"xt_75", trSame},      {"fd_75", trSame},    {"fd_75c", trSame},      {"uMaxCav", trSame},
    {"uMaxFlashing", trSame}, {"uMaxNoCav", trSame}, {"uMaxPartCav", trSame}, {"NoiseNormGas", trSame},
    {"NoiseNormLiquid", trSame}, {"LowNoiseDesign", trSame}, {"dLaCo", trSame}, {"f1", trSame},
    {"f2", trSame},         {"g1", trSame},       {"g2", trSame},          {"dLGas0500", trSame},
    {"dLGas1000", trSame},  {"dLGas2000", trSame}, {"dLGas4000", trSame},  {"dLLiq0500", trSame},
    {"dLLiq1000", trSame},  {"dLLiq2000", trSame}, {"dLLiq4000", trSame}};

// The common frame for wiring a connector: the fill callback runs when both ends are set and while
// the connector is off.
void Configure(TCalcConnector& c, TCalcSource* source, TCalcSource* target, bool enabled,
               const std::function<void()>& fill)
{
    // Switched off first, so that no half-filled connector is active while its ends and pairs
    // change.
    c.SetEnabled(false);
    c.SetCalcSource(source);
    c.SetCalcTarget(target);
    fill();
    // With enabled false the connector stays off until a switch it is attached to turns it on.
    if (enabled) c.SetEnabled(true);
}

} // namespace

// Adds the shared noise pairs for point 1 only, so all of them become plain links and the pump
// gets nothing. It leaves the ends and the enabled state alone: those are the caller's task, done
// by Configure in WireNoiseConnectors.
void TCustomSCM3ControlValves::InitSoundConnector(TCalcConnector& connector)
{
    Fill(connector.InConnections(), connector.InDataPump(), cSoundIn, 1, true);
    Fill(connector.OutConnections(), connector.OutDataPump(), cSoundOut, 1, false);
}

// Wires four noise families at four points each, all against the main module. Every connector gets
// the shared lists and then its family's own.
void TCustomSCM3ControlValves::WireNoiseConnectors()
{
    TCalcSource* main = CalcSourceCustomMCM1();
    // The connector and source arrays must be filled for indices 1 to 4, because they are
    // dereferenced unchecked.
    const auto family = [&](TPerPoint<TCalcConnector>& connectors, TPerPoint<TCalcSource>& sources, bool enabled,
                            std::initializer_list<std::initializer_list<TPair>> in,
                            std::initializer_list<std::initializer_list<TPair>> out) {
        for (teNoPs k = 1; k <= 4; ++k) {
            TCalcConnector& c = *connectors[k];
            Configure(c, main, sources[k], enabled, [&] {
                if (k == 1) {
                    InitSoundConnector(c);
                } else {
                    Fill(c.InConnections(), c.InDataPump(), cSoundIn, k, true);
                    Fill(c.OutConnections(), c.OutDataPump(), cSoundOut, k, false);
                }
                // Family lists come on top of the shared pairs, in the order given, and follow the
                // same point rules.
                for (const auto& list : in) Fill(c.InConnections(), c.InDataPump(), list, k, true);
                for (const auto& list : out) Fill(c.OutConnections(), c.OutDataPump(), list, k, false);
            });
        }
    };
    // The family that starts enabled; the shared lists are all it needs. The other three start
    // off.
    family(FCalcConnectorVDMA79, fCalcSourceCMVDMA79, true, {}, {});
    family(FCalcConnectorVDMA89, fCalcSourceCMVDMA89, false, {cVDMA89In, cSteps, cExponents}, {cVDMA89Out, cBandsOut});
    family(FCalcConnectorISA89, fCalcSourceCMISA89, false, {cISA89In}, {cISA89Out});
    family(FCalcConnectorIEC2003, fCalcSourceCMIEC2003, false, {cIEC2003In, cSteps, cExponents}, {cIEC2003Out});
}

// Carries the outlet state step by step: the outlet fluid gives rho2Star, the mixed density turns
// it into rho2v, and a link of the main module to itself brings that to rho2. Injection,
// characteristic, size suggestion, valve database and pipes follow the same pattern around the
// main module.
void TCustomSCM3ControlValves::WireFluidAndSingleConnectors()
{
    TCalcSource* main = CalcSourceCustomMCM1();
    TCustomMCM3ControlValves& m = *fMCMControlValves1;
    // The critical data reach the inlet fluid of points 2, 3 and X as copies.
    for (TCCMSubstances* s : {FCCMSubstances2, FCCMSubstances3, FCCMSubstancesX}) {
        TCalcConnector& c = s->MainConnector();
        for (const char* pair : {"pc|pc", "tc|tc"}) {
            // The link goes before the copy is added; otherwise the same target would be fed both
            // ways.
            c.InConnections().DeleteConnection(QString::fromLatin1(pair));
            c.InDataPump().AddConnection(QString::fromLatin1(pair));
        }
    }
    for (teNoPs k = 1; k <= 4; ++k) {
        TCalcConnector& c = *fCalcConnectorWaterInjection[k];
        Configure(c, main, fCalcSourceWaterInjection[k], false,
                  [&] { Fill(c.OutConnections(), c.OutDataPump(), cInjectionOut, k, false); });
        // Outputs only: the inputs of the same injection module come through the second,
        // permanently wired connector below.
        m.SteamConverter->AddConnector(&c);
    }
    for (teNoPs k = 1; k <= 4; ++k) {
        TCalcConnector& c = *fCalcConnectorWaterInjectionFix[k];
        Configure(c, main, fCalcSourceWaterInjection[k], true, [&] {
            Fill(c.InConnections(), c.InDataPump(), cInjectionFixIn, k, true);
            // Written to the pump directly, since Fill would make it a link at point 1. It carries
            // no suffix: one choice between outlet temperature and difference holds for all
            // points.
            c.InDataPump().AddConnection(QStringLiteral("T2orDtv|T2orDtv"));
            Fill(c.OutConnections(), c.OutDataPump(), cInjectionFixOut, k, false);
        });
    }
    // Its inputs depend on the results of other modules held in the main module, such as rho2Star
    // from the outlet fluid and xFG from the injection.
    for (teNoPs k = 1; k <= 4; ++k) {
        TCalcConnector& c = *fCalcConnectorMixedDensity[k];
        Configure(c, main, fCalcSourceMixedDensity[k], true, [&] {
            Fill(c.InConnections(), c.InDataPump(), cMixedIn, k, true);
            Fill(c.OutConnections(), c.OutDataPump(), cMixedOut, k, false);
        });
    }
    // Source and target are both the main module, so these copy one of its items to another. rho2v
    // and rho2r both lead to rho2, and of the two only rho2v starts enabled.
    const struct
    {
        TCalcConnector* Connector;
        const char* Left;
        const char* Right;
        bool Enabled;
    } links[] = {{fCCRho2v, "rho2v", "rho2", true}, {fCCRho2r, "rho2r", "rho2", false}, {fCCxMv, "xMv1", "XFG1", true}};
    for (const auto& l : links)
        Configure(*l.Connector, main, main, l.Enabled, [&] {
            // Both names belong to the main module and both take the suffix: at point 3 the first
            // link is "rho2vAp3|rho2Ap3".
            for (const QString& p : {QString(), QStringLiteral("Ap2"), QStringLiteral("Ap3"), QStringLiteral("ApX")})
                l.Connector->OutConnections().AddConnection(QString::fromLatin1(l.Left) + p + u'|' +
                                                            QString::fromLatin1(l.Right) + p);
        });
    for (teNoPs k = 1; k <= 4; ++k) {
        TCalcConnector& c = *FCalcConnectorSubstances2[k];
        Configure(c, main, FCalcSourceCMSubstances2[k], true, [&] {
            Fill(c.InConnections(), c.InDataPump(), cSubstances2In, k, true);
            // The pump list holds copies at every point.
            Fill(c.InDataPump(), c.InDataPump(), cSubstances2Pump, k, true);
            Fill(c.OutConnections(), c.OutDataPump(), cSubstances2Out, k, false);
        });
    }

    // The characteristic over points 1 to 3.
    Configure(*fCalcConnectorCharIn, main, fCalcSourceChar, true, [&] {
        TConnections& in = fCalcConnectorCharIn->InConnections();
        in.AddConnection(QStringLiteral("NoOfValidOps|NoOfValidOps"));
        in.AddConnection(QStringLiteral("UseResistors|UseResistors"));
        const std::pair<const char*, const char*> rows[] = {
            {"p1", "p1"},   {"p2", "p2"},         {"pv1", "pv1"}, {"pv2", "pv2"},   {"phiRel", "phiRel"}, {"xFG", "xFG"},
            {"xFG1", "xFG1"}, {"p2Res", "pr"},    {"t1", "t1"},   {"t2", "t2"},     {"qm", "qm"}};
        // The main module marks the point by suffix, the characteristic module by a trailing
        // digit. "p2Res" with "pr" gives "p2Res|pr1", "p2ResAp2|pr2" and "p2ResAp3|pr3"; eleven
        // rows make 33 connections.
        for (const auto& [item, module] : rows)
            for (int point = 1; point <= 3; ++point)
                in.AddConnection(QString::fromLatin1(item) + (point == 1 ? QString() : QStringLiteral("Ap%1").arg(point)) +
                                 u'|' + QString::fromLatin1(module) + QString::number(point));
        in.AddConnection(QStringLiteral("qmax|qmax"));
    });
    // A connector separate from the inputs, so that ax and a1 are returned under the control of
    // the Optimization switch while the module keeps receiving its data.
    Configure(*fCalcConnectorCharOut, main, fCalcSourceChar, false, [&] {
        fCalcConnectorCharOut->OutConnections().AddConnection(QStringLiteral("ax|ax"));
        fCalcConnectorCharOut->OutConnections().AddConnection(QStringLiteral("a1|a1"));
    });
    m.Optimization->AddConnector(fCalcConnectorCharOut);

    Configure(*FCalcConnectorSuggestDN, main, FCalcSourceSuggestDN, true, [&] {
        Fill(FCalcConnectorSuggestDN->InConnections(), FCalcConnectorSuggestDN->InDataPump(), cSuggestIn, 1, true);
        Fill(FCalcConnectorSuggestDN->OutConnections(), FCalcConnectorSuggestDN->OutDataPump(), cSuggestOut, 1, false);
    });
    Configure(*FCalcConnectorValveDataBase, main, FCalcSourceValveDataBase, true, [&] {
        TCalcConnector& c = *FCalcConnectorValveDataBase;
        Fill(c.InConnections(), c.InDataPump(), cValveDataIn, 1, true);
        Fill(c.OutConnections(), c.OutDataPump(), cValveDataOut, 1, false);
    });
    // Shares its target with the connector above but holds just the two values that depend on
    // LowNoiseDesign.
    Configure(*FCalcConnectorValveDataBaseLN, main, FCalcSourceValveDataBase, false, [&] {
        FCalcConnectorValveDataBaseLN->OutConnections().AddConnection(QStringLiteral("fl2_75|fl2_75"));
        FCalcConnectorValveDataBaseLN->OutConnections().AddConnection(QStringLiteral("zy_75|zy_75"));
    });
    // Attached separately for values 0, 1, 2 and 3; a further value of the switch would need its
    // own entry.
    for (int value = 0; value < 4; ++value) m.LowNoiseDesign->AddConnector(FCalcConnectorValveDataBaseLN, value);

    // The flow module's fixed choice of a mass flow shows in the main module while the flow is sized.
    for (const char* name : {"QmOrQvMoist", "QmOrQv"})
        if (auto* s = dynamic_cast<TCustomCalcMultiSwitch*>(FCMFlowOnly1->CalcItemByName(QString::fromLatin1(name))))
            s->SetSwitchStatus(0);
    // The ends are reversed here: the flow module is the source and the main module the target, so
    // the in-pairs run from the flow module to the main module.
    Configure(*FCalcConnectorFlowOnly1, FCalcSourceFlowOnly1, main, false, [&] {
        FCalcConnectorFlowOnly1->InConnections().AddConnection(QStringLiteral("QmOrQv|QmOrQv"));
        FCalcConnectorFlowOnly1->InConnections().AddConnection(QStringLiteral("QmOrQvMoist|QmOrQvMoist"));
    });
    // Value 1 is the same mode that WireValveConnectors gives to the CalcQm connectors.
    m.WhatToCalculate->AddConnector(FCalcConnectorFlowOnly1, 1);

    // The outlet pipe's pressure follows the largest outlet pressure; the pipe class comes as a copy.
    TCalcConnector& outlet = CCMNormPipeThickness1()->ConnectorInputs();
    // The existing pairs must go before the new ones come: p1 would otherwise be fed by both p1
    // and p2max, and PipeClass would be linked as well as copied.
    outlet.InConnections().DeleteConnection(QStringLiteral("PipeClass|PipeClass"));
    outlet.InConnections().DeleteConnection(QStringLiteral("p1|p1"));
    outlet.InConnections().AddConnection(QStringLiteral("p2max|p1"));
    outlet.InDataPump().AddConnection(QStringLiteral("PipeClass|PipeClass"));
    // The inlet pipe feeds the main module's inlet-pipe items.
    TCCMNormPipeThickness& inlet = *FCCMNormPipeThicknessIn;
    TCalcConnector& inputs = inlet.ConnectorInputs();
    // The inlet pipe uses the same class as the outlet pipe, so its present links are dropped and
    // replaced by pairs that name the inlet items, such as "DN1|DN".
    inputs.InConnections().ClearAllConnections();
    inputs.InDataPump().AddConnection(QStringLiteral("PipeClass|PipeClass"));
    for (const char* pair : {"EnterDi1|EnterDi", "CheckP1|CheckP1", "p1Max|p1", "DN1|DN", "PN1|PN"})
        inputs.InConnections().AddConnection(QString::fromLatin1(pair));
    inputs.SetEnabled(true);
    // Returns diameter, bore and wall to the items ending in 1, so the inlet pipe does not write
    // the outlet pipe's DaP, DiP and tP.
    TCalcConnector& pndn = inlet.ConnectorPNDN();
    pndn.OutConnections().ClearAllConnections();
    for (const char* pair : {"DaP|DaP1", "DiP|DiP1", "tP|tP1"}) pndn.OutConnections().AddConnection(QString::fromLatin1(pair));
    pndn.SetEnabled(true);
    // The other way to the bore: outer diameter and wall go in and DiP1 comes out. It also writes
    // DiP1, as the connector above does, and is left off here.
    TCalcConnector& datp = inlet.ConnectorDaTp();
    datp.SetEnabled(false);
    datp.InConnections().ClearAllConnections();
    datp.OutConnections().ClearAllConnections();
    datp.InConnections().AddConnection(QStringLiteral("DaP1|DaP"));
    datp.InConnections().AddConnection(QStringLiteral("tP1|tP"));
    datp.OutConnections().AddConnection(QStringLiteral("DiP|DiP1"));
    // Set last, when the three connectors already hold the inlet pairs.
    inlet.SetCalcSource(main);
}

// Several connectors share one valve module per point. FCalcConnectorMain carries what every mode
// needs, and the four mode connectors carry the quantities that change sides between given and
// calculated.
void TCustomSCM3ControlValves::WireValveConnectors()
{
    TCalcSource* main = CalcSourceCustomMCM1();
    for (teNoPs k = 1; k <= 4; ++k) {
        TCalcConnector& c = *FCalcConnectorMain[k];
        Configure(c, main, FCalcSourceCMControlValves[k], true, [&] {
            Fill(c.InConnections(), c.InDataPump(), cMainIn, k, true);
            Fill(c.OutConnections(), c.OutDataPump(), cMainOut, k, false);
        });
    }
    for (teNoPs k = 1; k <= 4; ++k) {
        TCalcConnector& c = *FCalcConnectorResistor[k];
        // Starts off; UseResistors turns it on through the registration at the end.
        Configure(c, main, FCalcSourceCMResistor[k], false, [&] {
            Fill(c.InConnections(), c.InDataPump(), cResistorIn, k, true);
            Fill(c.OutConnections(), c.OutDataPump(), cResistorOut, k, false);
        });
    }
    // The calculation modes: every pair takes the point's suffix, the uncorrected results only at point 1.
    const auto mode = [&](TPerPoint<TCalcConnector>& connectors, bool enabled, std::initializer_list<TPair> in,
                          std::initializer_list<TPair> out, std::initializer_list<TPair> inPump) {
        // All four points are wired in every mode, although the switch later governs only points 1
        // to 3.
        for (teNoPs k = 1; k <= 4; ++k) {
            TCalcConnector& c = *connectors[k];
            Configure(c, main, FCalcSourceCMControlValves[k], enabled, [&] {
                Fill(c.InConnections(), c.InDataPump(), in, k, true);
                Fill(c.OutConnections(), c.OutDataPump(), out, k, false);
                // A pumped inlet pressure, suffixed at the other points.
                Fill(c.InDataPump(), c.InDataPump(), inPump, k, true);
            });
        }
    };
    mode(FCalcConnectorCalcQm, false, {{"kv", trSuffix}, {"P1", trSuffix}, {"p2", trSuffix}},
         {{"Qm", trSuffix}, {"QmNC", trOp1}}, {});
    // Starts enabled to agree with WhatToCalculate at 0. For point X nothing turns it off
    // afterwards, which is what keeps X sizing Kv.
    mode(FCalcConnectorCalcKv, true, {{"qm", trSuffix}, {"P1", trSuffix}, {"p2", trSuffix}},
         {{"kv", trSuffix}, {"kvNC", trOp1}}, {});
    mode(FCalcConnectorCalcP2, false, {{"qm", trSuffix}, {"P1", trSuffix}, {"kv", trSuffix}},
         {{"p2", trSuffix}}, {});
    // The inlet pressure is handed over as a copy at every point, "p1|p1" at point 1 and
    // "p1Ap2|p1" at point 2, and this connector has no out-pairs.
    mode(FCalcConnectorCalcP1, false, {{"qm", trSuffix}, {"P2", trSuffix}, {"kv", trSuffix}}, {},
         {{"p1", trSuffix}});

    // Each of these modules works out the resistor pressure of one point in its own point X items,
    // so three modules serve Ap2, Ap3 and ApX with the same inner names.
    const struct
    {
        TCalcConnector* Connector;
        TCalcSource* Source;
        const char* Point;
    } resistors[] = {{fCalcConnectorP2ResAp2, fCalcSourceCMp2ResistorAp2, "Ap2"},
                     {fCalcConnectorP2ResAp3, fCalcSourceCMp2ResistorAp3, "Ap3"},
                     {fCalcConnectorP2ResApX, fCalcSourceCMp2ResistorApX, "ApX"}};
    for (const auto& r : resistors) {
        TCalcConnector& c = *r.Connector;
        // Stays off after this block; UseResistors enables it.
        c.SetEnabled(false);
        c.SetCalcTarget(main);
        c.SetCalcSource(r.Source);
        const QString p = QString::fromLatin1(r.Point);
        // The resistor module is the source here, so its result runs from left to right into the
        // main module: for Ap2 the pair is "P2ApX|P2Ap2".
        c.InConnections().AddConnection(QStringLiteral("P2ApX|P2") + p);
        // Point 1 goes in under its own names, beside the treated point's values in the ApX items.
        for (const char* name : {"WhatToCalculate", "P1", "P2", "P2Res", "qm"})
            c.OutConnections().AddConnection(PairText(name));
        // The out-pairs run from the main module to the resistor module: with Ap3 this reads
        // "P1Ap3|P1ApX".
        c.OutConnections().AddConnection(QStringLiteral("P1%1|P1ApX").arg(p));
        c.OutConnections().AddConnection(QStringLiteral("P2Res%1|P2ResApX").arg(p));
        c.OutConnections().AddConnection(QStringLiteral("qm%1|qmApX").arg(p));
    }

    // The switches that choose the connectors; point X always sizes Kv and follows none of them.
    TCustomMCM3ControlValves& m = *fMCMControlValves1;
    // Values 0 to 3 stand for sizing Kv, Qm, P1 and P2. The order must match the start state set
    // through mode and the default in ApplyItemRoles.
    for (teNoPs k = 1; k <= 3; ++k) {
        m.WhatToCalculate->AddConnector(FCalcConnectorCalcKv[k], 0);
        m.WhatToCalculate->AddConnector(FCalcConnectorCalcQm[k], 1);
        m.WhatToCalculate->AddConnector(FCalcConnectorCalcP1[k], 2);
        m.WhatToCalculate->AddConnector(FCalcConnectorCalcP2[k], 3);
    }
    // Unlike the modes, the resistors are switched at point X too.
    for (teNoPs k = 1; k <= 4; ++k) m.UseResistors->AddConnector(FCalcConnectorResistor[k]);
    for (const auto& r : resistors) m.UseResistors->AddConnector(r.Connector);
}
