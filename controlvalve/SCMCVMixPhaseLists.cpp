/*
 * Expands the short name lists of the two-phase wiring into full "source|target" pairs, and holds
 * those lists. In an input list the first name belongs to the main module and the second to the
 * sub-calculation; in an output list it is the other way round. MixExpandPairs serves the lists in
 * which one entry can stand for all four points, MixPointPairs the templates from which one
 * connector per point is filled. The lists depend on one another: what the liquid and gas outputs
 * write to the main module is what the correction inputs read from it.
 */
#include "controlvalve/SCMCVMixPhaseLists.h"

// Works entry by entry: strip the family mark, split at the bar, write the pair for point 1, then
// the three suffixed pairs if the mark was there. "QmL|Qm+" gives "QmL|Qm", "QmLAp2|QmAp2",
// "QmLAp3|QmAp3" and "QmLApX|QmApX". Duplicates are not filtered, and an empty list gives an empty
// result.
QStringList MixExpandPairs(std::initializer_list<const char*> entries)
{
    QStringList out;
    for (const char* entry : entries) {
        QString text = QString::fromLatin1(entry);
        bool family = false;
        bool lowerX = false;
        // The mark has to be cut off before the split, or it would become part of the second name.
        // "fd+x" loses two characters and ends with "fdApx|fdApx" for point X, where "fd+" would
        // end with "fdApX|fdApX".
        if (text.endsWith(QStringLiteral("+x"))) {
            family = lowerX = true;
            text.chop(2);
        } else if (text.endsWith(u'+')) {
            family = true;
            text.chop(1);
        }
        // Without a bar indexOf returns -1 and the whole text serves as both names.
        const int bar = text.indexOf(u'|');
        const QString first = bar < 0 ? text : text.left(bar);
        const QString second = bar < 0 ? text : text.mid(bar + 1);
        out << first + u'|' + second;
        if (!family) continue;
        // The suffix goes to the end of each name, after any L or V: "Kappa1|Kappa1V+" yields
        // "Kappa1Ap2|Kappa1VAp2". Names that place it elsewhere or change their spelling between
        // points cannot use the family mark.
        for (const char* suffix : {"Ap2", "Ap3", lowerX ? "Apx" : "ApX"}) {
            const QString s = QString::fromLatin1(suffix);
            out << first + s + u'|' + second + s;
        }
    }
    return out;
}

// Takes points 2, 3 and 4. Point 1 must not be passed, because any value other than 2 or 3 gets
// the suffix of point X; point 1 has its own lists for MixExpandPairs.
QStringList MixPointPairs(std::initializer_list<TMixPointPair> entries, int point)
{
    QStringList out;
    for (const TMixPointPair& e : entries) {
        if (point == 4 && e.NotAtX) continue;
        // The two spellings of X matter just for point 4: the entry for LpAa gives "LpAa|LpAaAp3"
        // at point 3 but "LpAa|LpAaApx" at point 4.
        const char* suffix = point == 2 ? "Ap2" : point == 3 ? "Ap3" : e.LowerXAtX ? "Apx" : "ApX";
        QString text = QString::fromLatin1(e.Text);
        // Replaces each "@" in the text, so the mark may stand on either side of the bar or be
        // absent. "qm@|qm" becomes "qmAp2|qm", while "kvs" stays unchanged and is then doubled to
        // "kvs|kvs", the same value for each point.
        text.replace(u'@', QString::fromLatin1(suffix));
        out << (text.contains(u'|') ? text : text + u'|' + text);
    }
    return out;
}

namespace MixLists {

// Main module to liquid document. Most names match; "QmL|Qm+" is the entry that hands over the
// liquid share as the sub-calculation's entire flow. The header's extern declarations give these
// constants external linkage, which a const at namespace scope would otherwise not have.
const std::initializer_list<const char*> cLiquidIn{
    "WhatToCalculate", "ChangePhase", "Alin", "AllValves", "Alpha", "ApplicationOf", "ARes", "Blin",
    "CharacteristicType", "CheckP1", "CM", "Concentration", "Condition", "Control", "dLaCo", "dLGas0500",
    "dLGas1000", "dLGas2000", "dLGas4000", "dLLiq0500", "dLLiq1000", "dLLiq2000", "dLLiq4000", "DN", "DN1",
    "DNRes", "DNV", "DNV1", "dRes", "dt", "EnterDi", "EnterDi1", "EnterXorH", "ExpansionClass", "ExtFluids", "f1",
    "f2", "fd_75", "Fd_75c", "fdfunc", "FilterValveDatabase", "FixedResistor", "n0", "fl2_75", "fl2func", "kc_75",
    "kcfunc", "fl2Res", "HeaterDisturbance", "HumidityType", "InjectionValve", "InwardFlow", "InwardFlowRes",
    "LevelDisturbance", "LineSize", "LineValveSize", "ListDN", "ListPN", "ListDN1", "LoopGainRatio", "LowNoise",
    "LowNoiseDesign", "Manufacturer", "MaSug", "Material", "MaterialClass", "MaxU1", "MaxU2", "Measurement",
    "MessageIfChangePhase", "NBores", "NKnown", "NoiseNormLiquid", "NoOfEnteredOps", "NoOfValidOps", "NRes",
    "OnlyFittingValves", "Optimization", "P1+", "p2+", "p2Res+", "p2Star+", "Phi0", "PhiRel+", "PipeClass", "PN",
    "PN1", "PressureControl", "PulpeType", "QmL|Qm+", "RecommendChar", "ResistorType", "RhoM", "Seat", "SetPoint",
    "StandardConditions", "TN0", "PN0", "SteamConverter", "Stroke", "Strut", "SuggestedDN", "T1+", "Use2ndOp",
    "Use3rdOp", "UseExtFluid", "UseMaCorrection", "UseResistors", "UseXthOp", "ValveCanBeModified",
    "ValveFromVa4Database", "ValveFromDatabase", "ValveType", "GlobeType", "RotaryType", "ButterflyType",
    "BallValveType", "ValveTypeRes", "ViscosityNorm", "ViscosityType", "VManufacturer", "VSeries", "xFG1+",
    "xPulp"};

// Further liquid inputs, which go into the connector's data pump instead of its connections. They
// include the fluid data under the plain names, since those describe the liquid in the main
// module.
const std::initializer_list<const char*> cLiquidInPump{
    "DaP", "DaP1", "DiP", "DiP1", "kvs", "t2+", "tp", "tp1", "xt_75", "xtfunc", "xtRes", "zy_75", "zyfunc",
    "zyRes", "fd+x", "fl2+x", "kc+x", "zy+x", "fk+x", "xt+x", "Fluidname", "RhoNRiM", "My", "Omega", "Pc", "RhoC",
    "M", "RhoN", "Ri", "Tc", "Ts", "Tt", "Z1+"};

// Liquid results to the main module. The cF2 pairs are written out because point 1 and the later
// points differ in spelling, which a family entry cannot express. The density rho2 arrives as
// rho2L, and rho2Star as rho2Lv, leaving the main module's own rho2Star to the gas list.
const std::initializer_list<const char*> cLiquidOut{
    "Cf", "cF2|cF2L", "CfAp2", "Cf2Ap2|Cf2LAp2", "CfAp3", "Cf2Ap3|Cf2LAp3", "CfApX", "Cf2ApX|Cf2LApX", "Dhv",
    "dhv2+", "Formula", "H1", "h1Ap2", "h1Ap3", "h1ApX", "h2+", "Pv1+", "Tv1+", "Kv|KvL+", "LpAa|LpAaL+",
    "PVer|PVerL+", "Qv|QvL+", "FlowType+", "Eta1+", "ny1+", "Rho1|Rho1L+", "rho2|rho2L+", "rho2Star|rho2Lv+",
    "xFG|xFG2L+", "fr+", "Sigma+", "SigmaP+", "SigmaV+", "SigmaI+", "SigmaMR+", "SigmaId+", "SigmaCh+"};

// Main module to vapour document for a separate gas. Entries such as "PhaseV|Phase" and
// "FluidnameV|Fluidname" map the main module's second set of inputs to the plain names of a
// single-phase document, and "QmV|Qm+" hands over the gas share of the flow.
const std::initializer_list<const char*> cGasIn{
    "WhatToCalculate", "ChangePhase", "PhaseV|Phase", "GasMediumV|GasMedium", "Alin", "AllValves", "Alpha",
    "ApplicationOf", "ARes", "Blin", "CheckP1", "CM", "Concentration", "Condition", "Control", "dLaCo", "dLGas0500",
    "dLGas1000", "dLGas2000", "dLGas4000", "dLLiq0500", "dLLiq1000", "dLLiq2000", "dLLiq4000", "DN", "DN1",
    "DNRes", "DNV", "DNV1", "dRes", "dt", "EnterDi", "EnterDi1", "EnterXorH", "ExpansionClass", "ExtFluids",
    "fd_75", "Fd_75c", "fdfunc", "FilterValveDatabase", "FixedResistor", "n0", "fl2_75", "fl2func", "kc_75",
    "kcfunc", "fl2Res", "g1", "g2", "HeaterDisturbance", "HumidityType", "InjectionValve", "InwardFlow",
    "InwardFlowRes", "LevelDisturbance", "LineSize", "LineValveSize", "ListDN", "ListPN", "ListDN1",
    "LoopGainRatio", "LowNoise", "LowNoiseDesign", "Manufacturer", "MaSug", "Material", "MaterialClass",
    "Measurement", "MessageIfChangePhase", "NBores", "NKnown", "NoiseNormGas", "NoOfEnteredOps", "NoOfValidOps",
    "NRes", "OnlyFittingValves", "Optimization", "P1+", "p2+", "p2Res+", "p2Star+", "Phi0", "PhiRel+", "PipeClass",
    "PN", "PN1", "PressureControl", "PulpeType", "QmV|Qm+", "RecommendChar", "ResistorType", "RhoM", "Seat",
    "SetPoint", "StandardConditions", "TN0", "PN0", "SteamConverter", "Stroke", "Strut", "SuggestedDN", "T1+",
    "Use2ndOp", "Use3rdOp", "UseMaCorrection", "UseResistors", "UseXthOp", "ValveCanBeModified",
    "ValveFromVa4Database", "ValveFromDatabase", "ValveType", "GlobeType", "RotaryType", "ButterflyType",
    "BallValveType", "ValveTypeRes", "ViscosityNorm", "ViscosityTypeV|ViscosityType", "VManufacturer", "VSeries",
    "xFG1+", "xPulp", "FluidnameV|Fluidname", "RhoNRiMV|RhoNRiM"};

// Gas results to the main module's V names. The pairs "rho2|rho2Star+" and "cf2|cf2Star+" differ:
// rho2Star and cf2Star are where the corrections pick up the gas values as rho2v and cf2v.
const std::initializer_list<const char*> cGasOut{
    "SubstanceType|SubstanceTypeV", "Kv|KvV+", "LpAa|LpAaV+", "PVer|PVerV+", "Qv|QvV+", "Kappa1|Kappa1V+",
    "M|MV", "My|MyV", "Omega|OmegaV", "Pc|PcV", "Pv1|Pv1V", "RhoC|RhoCV", "RhoN|RhoNV", "Ri|RiV", "Tc|TcV",
    "Ts|TsV", "Tt|TtV", "Tv1|Tv1V", "Z1|Z1V+", "Zc|ZcV", "Zn|ZnV", "Rho1|Rho1V+", "rho2|rho2Star+",
    "cf2|cf2Star+", "Eta1|Eta1V+", "ny1|ny1V+", "CalculatedPhase|CalculatedPhaseV+"};

// CharacteristicType and UseExtFluid are pumped here, although the liquid connector carries them
// as ordinary connections.
const std::initializer_list<const char*> cGasInPump{
    "CharacteristicType", "DaP", "DaP1", "DiP", "DiP1", "kvs", "t2+", "tp", "tp1", "UseExtFluid", "xt_75",
    "xtfunc", "xtRes", "zy_75", "zyfunc", "zyRes", "fd+x", "fl2+x", "kc+x", "zy+x", "fk+x", "xt+x"};

// Must name the same pair as cGasIn; if that entry is respelled, this one has to follow.
const std::initializer_list<const char*> cVapourInDeleted{"FluidnameV|Fluidname"};
// Supplies the liquid's Fluidname in place of the deleted pair, together with its Pc.
const std::initializer_list<const char*> cVapourInPumpAdded{"Fluidname", "Pc"};
// Return values under the plain names, in addition to the V names of the copied gas output list,
// so M goes to both MV and M.
const std::initializer_list<const char*> cVapourOutPumpAdded{
    "RhoNRiM", "M", "My", "Omega", "RhoC", "RhoN", "Ri", "Tc", "Ts", "Tt", "Zc", "Zn", "Pv1+", "Tv1+", "Z1+",
    "rho2|rho2lv+"};

// Reads the total flow qm together with the separate results of both phases for point 1. The pairs
// after the seven leading switches have their counterparts in cCorrectionPointIn, in the same
// order, so a new input belongs in both.
const std::initializer_list<const char*> cCorrectionIn{
    "Phase", "SubstanceType", "SubstancetypeV", "ValveType", "CharacteristicType", "NoiseNormGas",
    "NoiseNormLiquid", "qm", "tv1", "p2", "pv1", "kvs", "phi0", "xFG1", "xFG2l", "T2VP", "T2LP", "kvv", "kvl",
    "LpAav", "LpAal", "PVerv", "PVerl", "rho1v", "rho1l", "rho2Star|rho2v", "rho2l", "cf2Star|cf2v", "cf2l", "t1",
    "p1", "CalculatedPhaseV"};

// The split flows qml and qmv go back to the main module along with the joined results, such as
// kv, LpAa and PVer.
const std::initializer_list<const char*> cCorrectionOut{
    "qml", "qmv", "rho1", "rho2|rho2v", "cf2", "xFG2|xFG", "kvkvs", "h", "xv1", "fmss", "kv", "LpAa", "PVer"};

// The same seven switches that lead cCorrectionIn. They exist once for the document, hence no
// point suffix.
const std::initializer_list<const char*> cCorrectionPointInPump{
    "Phase", "SubstanceType", "SubstancetypeV", "ValveType", "CharacteristicType", "NoiseNormGas",
    "NoiseNormLiquid"};

// The suffix stands on the main module's side alone, as each correction module knows just its own
// point under plain names. The entries T2VP and T2LP are skipped for point X; kvs and phi0 are
// shared by the points.
const std::initializer_list<TMixPointPair> cCorrectionPointIn{
    {"qm@|qm"},         {"tv1@|tv1"},         {"p2@|p2"},         {"pv1@|pv1"},
    {"kvs"},            {"phi0"},             {"xFG1@|xFG1"},     {"xFG2l@|xFG2l"},
    {"T2VP@|T2VP", true}, {"T2LP@|T2LP", true}, {"kvv@|kvv"},     {"kvl@|kvl"},
    {"LpAav@|LpAav"},   {"LpAal@|LpAal"},     {"PVerv@|PVerv"},   {"PVerl@|PVerl"},
    {"rho1v@|rho1v"},   {"rho1l@|rho1l"},     {"rho2Star@|rho2v"}, {"rho2l@|rho2l"},
    {"cf2Star@|cf2v"},  {"cf2l@|cf2l"},       {"t1@|t1"},         {"p1@|p1"},
    {"CalculatedPhaseV@|CalculatedPhaseV"}};

// The suffix is now on the second name, the main module's side: "xFG2|xFG@" becomes "xFG2|xFGAp2"
// for point 2.
const std::initializer_list<TMixPointPair> cCorrectionPointOut{
    {"qml|qml@"},   {"qmv|qmv@"}, {"rho1|rho1@"}, {"rho2|rho2@"},   {"cf2|cf2@"},
    {"xFG2|xFG@"},  {"kvkvs|kvkvs@"}, {"h|h@"},   {"xv1|xv1@"},     {"fmss|fmss@"},
    {"kv|kv@"},     {"LpAa|LpAa@", false, true}, {"PVer|PVer@", false, true}};

} // namespace MixLists
