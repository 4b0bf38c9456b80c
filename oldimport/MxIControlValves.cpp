/*
 * Fills a control-valve document from one binary calculation record of DEVAVU 4.0. ImportData
 * drives the work: it writes the document's items by name through TItems, converts the old curves,
 * and ends in ImportValveData, which reads the valve's own record from the old valve data.
 * Constant tables pair record fields and codes with item names, and Va4ControlValveTargets builds
 * its list from those tables plus a hand-kept one. The order of steps matters, because later steps
 * read back what earlier ones wrote, above all the Phase state that chooses between liquid and gas
 * items. By the time the header step is done, fSCM must hold a control-valve document, or
 * ImportData throws EInvalidCast.
 */
#include "oldimport/MxIControlValves.h"

#include "calc/items/CalcMultiSwitch.h"
#include "calc/items/CalcSwitch.h"
#include "calc/items/DataSwitch.h"
#include "calc/items/ParameterKinds.h"
#include "controlvalve/SCM3ControlValves.h"
#include "databases/calcmodules/CompoundParts.h"
#include "databases/substance/CDSSubstances.h"
#include "databases/valvedb/DataModuleVDB.h"
#include "databases/valvedesc/ValveDescriptionRecord.h"
#include "foundation/numbers/MathUtil.h"
#include "foundation/text/MxFormat.h"
#include "foundation/ui/KelDictionary.h"
#include "foundation/ui/UiService.h"
#include "oldimport/Va4ControlValveRecords.h"
#include "oldimport/Va4Utils.h"

#include <QScopeGuard>

#include <array>

namespace {

// The valve the calculation names is not in the old valve database.
class ENoVa4Valve : public EMxException
{
public:
    using EMxException::EMxException;
};

// The document's items by name, with the writes of the import.
struct TItems
{
    // Borrowed, not owned: a TItems is a cheap local helper and must not outlive the document it
    // was made for.
    TSuperCalcModule& Doc;

    TCalcItem& Item(const QString& Name) const { return *Doc.CalcItemByName(Name); }
    template <class T> T& As(const QString& Name) const
    {
        // An item that exists under the name but is of another kind stops the import here, and the
        // exception carries the item's name.
        auto* item = dynamic_cast<T*>(&Item(Name));
        if (!item) throw EMxInternal(Name, QStringLiteral("#MI001"));
        return *item;
    }
    TCalcParameter& P(const QString& Name) const { return As<TCalcParameter>(Name); }
    TCalcSwitch& S(const QString& Name) const { return As<TCalcSwitch>(Name); }
    TCustomCalcMultiSwitch& MS(const QString& Name) const { return As<TCustomCalcMultiSwitch>(Name); }

    // Only the number is passed on. The flag of the phreal is not looked at, so a caller for whom
    // "not set" matters has to test GetFlag or SetAndPositive first.
    void Set(const QString& Name, const phreal& V) const { P(Name).SetValue(V.Wert); }
    void Set(const QString& Name, Extended V) const { P(Name).SetValue(V); }
    void Overrule(const QString& Name, const phreal& V) const { P(Name).OverruleValue(V.Wert, false); }
    void Modify(const QString& Name, Extended V) const
    {
        // Callers need not know which parameters are modifiable: a plain parameter simply gets the
        // value by SetValue.
        if (auto* m = dynamic_cast<TModifyParameter*>(&P(Name)))
            m->ModifyValue(V);
        else
            P(Name).SetValue(V);
    }
    void Release(const QString& Name) const
    {
        // Does nothing for a parameter that is not a TModifyParameter, so it may be called for
        // either kind.
        if (auto* m = dynamic_cast<TModifyParameter*>(&P(Name))) m->IsNotLongerLookedUp();
    }
    void Check(const QString& Name, bool Value) const { S(Name).SetChecked(Value); }
    bool Checked(const QString& Name) const { return S(Name).GetChecked(); }
    void State(const QString& Name, int Value) const { MS(Name).SetSwitchStatus(Value); }
    int StateOf(const QString& Name) const { return MS(Name).GetSwitchStatus(); }
};

// Builds the item name for an operating point. Point 1 carries no suffix: N("T1") and N("T1", 1)
// give "T1", while N("T1", 2) gives "T1Ap2".
QString N(const char* Name, int Point = 1)
{
    QString name = QString::fromLatin1(Name);
    if (Point > 1) name += QStringLiteral("Ap") + QString::number(Point);
    return name;
}

// A value counts only if it is flagged as set, is available and is above zero. A stored 0 is
// therefore treated like a field that was left empty.
bool SetAndPositive(const phreal& V)
{
    return GetFlag(V) && IsAvail(V.Wert) && V.Wert > 0;
}

// For targets that must not keep an older value: a kvs of 0 or an unset kvs becomes NA, a kvs of
// 25 stays 25.
Extended PositiveOrNA(const phreal& V)
{
    return SetAndPositive(V) ? V.Wert : NA;
}

// Point 1 is part of every calculation; points 2 and 3 count only when their janein is 2, the code
// this import reads as yes throughout.
bool Active(const MRV_typ& R, int Point)
{
    return Point == 1 || R.ap(Point).bi().janein() == 2;
}

// ---- tables

// Old results in the order they are written.
struct TStoredResult
{
    // The table below states its size, so a new row needs the count raised as well. Too many rows
    // do not compile, but a count above the number of rows compiles and leaves null pointers at
    // the end, which the loops over the table would then use.
    const char* Target;
    // A plain function pointer is enough because the lambdas in the table capture nothing.
    phreal (*Field)(const MRV_typ&);
};
// clang-format off
const std::array<TStoredResult, 48> cStoredResults{{
    {"dpc", [](const MRV_typ& r) { return r.ap(1).bd().dpc(); }},
    {"dpXc", [](const MRV_typ& r) { return r.ap(1).bd().dpXcr(); }},
    {"x", [](const MRV_typ& r) { return r.ap(1).bd().x(); }},
    {"xc", [](const MRV_typ& r) { return r.ap(1).bd().xcr(); }},
    {"fl2", [](const MRV_typ& r) { return r.ap(1).vf(4); }},
    {"zy", [](const MRV_typ& r) { return r.ap(1).vf(5); }},
    {"xt", [](const MRV_typ& r) { return r.ap(1).vf(3); }},
    {"fd", [](const MRV_typ& r) { return r.ap(1).vf(6); }},
    {"h", [](const MRV_typ& r) { return r.ap(1).bi().qh(); }},
    {"fp", [](const MRV_typ& r) { return r.ap(1).bi().fp(); }},
    {"fr", [](const MRV_typ& r) { return r.ap(1).df().fr(); }},
    {"Re", [](const MRV_typ& r) { return r.viskositaet().re(); }},
    {"flp2", [](const MRV_typ& r) { return r.ap(1).bi().flp(); }},
    {"KvRed", [](const MRV_typ& r) { return r.reduzierStk().kv2(); }},
    {"u", [](const MRV_typ& r) { return r.Schalldaten().w(); }},
    {"PVer", [](const MRV_typ& r) { return r.Schalldaten().PVer(); }},
    {"La1", [](const MRV_typ& r) { return r.Schalldaten().La1(); }},
    {"la2", [](const MRV_typ& r) { return r.Schalldaten().La2(); }},
    {"MaDN", [](const MRV_typ& r) { return r.Schalldaten().MaDN(); }},
    {"LpAa", [](const MRV_typ& r) { return r.Schalldaten().LpAa(); }},
    {"DLaMa", [](const MRV_typ& r) { return r.Schalldaten().dLaMa(); }},
    {"DLaLN", [](const MRV_typ& r) { return r.Schalldaten().dLaSa(); }},
    {"dLaRes", [](const MRV_typ& r) { return r.Schalldaten().dLaRed(); }},
    {"cf2", [](const MRV_typ& r) { return r.Schalldaten().cF(); }},
    {"frISA", [](const MRV_typ& r) { return r.Schalldaten().fr(); }},
    {"fpISA", [](const MRV_typ& r) { return r.Schalldaten().fp(); }},
    {"etaL", [](const MRV_typ& r) { return r.Schalldaten().etaf(); }},
    {"MaVC", [](const MRV_typ& r) { return r.Schalldaten().MaVC(); }},
    {"Lwi", [](const MRV_typ& r) { return r.Schalldaten().Lwi(); }},
    {"Lpi", [](const MRV_typ& r) { return r.Schalldaten().Lpi(); }},
    {"tvc", [](const MRV_typ& r) { return r.Schalldaten().tVC(); }},
    {"Wm", [](const MRV_typ& r) { return r.Schalldaten().Wm(); }},
    {"Rr", [](const MRV_typ& r) { return r.Schalldaten().Rrf(); }},
    {"LpAe0m", [](const MRV_typ& r) { return r.Schalldaten().lpae(); }},
    {"cfc", [](const MRV_typ& r) { return r.Schalldaten().cfkorr(); }},
    {"LwAa", [](const MRV_typ& r) { return r.Schalldaten().LwAa(); }},
    {"dLaCF", [](const MRV_typ& r) { return r.Schalldaten().dLaCF(); }},
    {"zyRes", [](const MRV_typ& r) { return r.silencer().zy(); }},
    {"xRes", [](const MRV_typ& r) { return r.silencer().xplAus(); }},
    {"LARes", [](const MRV_typ& r) { return r.silencer().LaMax(); }},
    {"NBores", [](const MRV_typ& r) { return r.silencer().na(); }},
    {"ARes", [](const MRV_typ& r) { return r.silencer().a(); }},
    {"dpcAp2", [](const MRV_typ& r) { return r.ap(2).bd().dpc(); }},
    {"hAp2", [](const MRV_typ& r) { return r.ap(2).bi().qh(); }},
    {"LpAaAp2", [](const MRV_typ& r) { return r.ap(2).bi().la(); }},
    {"dpcAp3", [](const MRV_typ& r) { return r.ap(3).bd().dpc(); }},
    {"hAp3", [](const MRV_typ& r) { return r.ap(3).bi().qh(); }},
    {"LpAaAp3", [](const MRV_typ& r) { return r.ap(3).bi().la(); }},
}};
// clang-format on

// The pipe branch: the first row whose condition holds.
struct TPipeRow
{
    // Rows are tried from the top and ImportData stops at the first match. The last row's
    // condition is true for any record, so one row is always applied; a new row has to go before
    // it.
    bool (*When)(const MRV_typ&);
    int EnterDi;
    // NA: not written.
    Extended (*DiP)(const MRV_typ&);
    // True makes ImportData write tp, DaP, RhoM and CM instead of DiP, so DiP is not called for
    // such a row.
    bool WallAndMaterial;
    Extended (*DiP1)(const MRV_typ&);
};
const auto cNoValue = [](const MRV_typ&) -> Extended { return NA; };
// The inlet side takes dns(1) when reduzierStk is in use and the hardware's dn otherwise.
const auto cInletDiameter = [](const MRV_typ& r) -> Extended {
    return r.reduzierStk().janein() == 2 ? r.reduzierStk().dns(1).Wert : r.hardware().dn().Wert;
};
// The first two conditions can hold together. A record with noise on, art 2 and reduzierStk in use
// takes the first row, so EnterDi becomes 1 and the wall values are written; DiP1 still comes from
// dns(1).
const std::array<TPipeRow, 3> cPipeRows{{
    {[](const MRV_typ& r) { return r.Schalldaten().janein() == 2 && r.Schalldaten().art() > 1; }, 1, cNoValue, true,
     cInletDiameter},
    {[](const MRV_typ& r) { return r.reduzierStk().janein() == 2; }, 2,
     [](const MRV_typ& r) -> Extended { return r.reduzierStk().dns(2).Wert; }, false, cInletDiameter},
    {[](const MRV_typ&) { return true; }, 2, [](const MRV_typ& r) -> Extended { return r.hardware().dn().Wert; },
     false, [](const MRV_typ& r) -> Extended { return r.hardware().dn().Wert; }},
}};

// The control task of the control-loop design: empf[2] gives Control and the switch of empf[3]; empf[3] gives
// its state and, in some rows, the switch of empf[4] (codes 1 and 2 give states 0 and 1).
struct TControlTask
{
    Byte Code;
    int Control;
};
// A code outside 1 to 4 matches no row, and then neither Control nor any of the detail switches is
// touched.
const std::array<TControlTask, 4> cControlTasks{{{1, 0}, {2, 1}, {3, 2}, {4, 3}}};
struct TControlDetail
{
    // Task and Code together are the key, since the same empf[3] code means a different switch
    // under each task.
    Byte Task, Code;
    const char* Switch;
    int State;
    const char* Next; // null: nothing further
};
// With empf[2] = 1, empf[3] = 2 and empf[4] = 2, Control gets 0, the row {1, 2} sets SetPoint to
// 1, and its Next sets Measurement to 2 - 1 = 1. With empf[3] = 1 the row has no Next and empf[4]
// is ignored.
const std::array<TControlDetail, 9> cControlDetails{{
    {1, 1, "SetPoint", 0, nullptr},
    {1, 2, "SetPoint", 1, "Measurement"},
    {2, 1, "LevelDisturbance", 0, nullptr},
    {2, 2, "LevelDisturbance", 1, nullptr},
    {3, 1, "PressureControl", 0, nullptr},
    {3, 2, "PressureControl", 1, nullptr},
    {3, 3, "PressureControl", 2, nullptr},
    {4, 1, "ApplicationOf", 0, "HeaterDisturbance"},
    {4, 2, "ApplicationOf", 1, nullptr},
}};

// The low-noise design of an old selection code; false: no state for it.
bool LowNoiseOfDEVAVU4(Byte Code, teLowNoiseDesign& Design)
{
    // For an unknown code Design keeps what the caller put in it, so the result may be used only
    // when the function returns true.
    switch (Code) {
    case 1: Design = lnNone; return true;
    case 2: Design = lnPerforatedPlug; return true;
    case 3: Design = lnVaduvaVazo; return true;
    case 4: Design = lnUserDefined; return true;
    default: return false;
    }
}

// Curve kinds with their switches, in the order they are checked.
struct TValveFunction
{
    teVMs Kind;
    const char* Switch;
};
const std::array<TValveFunction, 4> cValveFunctions{
    {{vmXt, "xtfunc"}, {vmFl2, "fl2func"}, {vmZy, "zyfunc"}, {vmFd, "fdfunc"}}};

struct TCurveImport
{
    tVa4FileType File;
    teVMs Kind;
};
// The SAP curve is not in this table because its kind depends on the phase; ImportData converts it
// separately.
const std::array<TCurveImport, 5> cFactorCurves{
    {{VEN, vmCharacteristic}, {ZYP, vmZy}, {FL2, vmFl2}, {XTP, vmXt}, {FDP, vmFd}}};

// These names appear as literals in the import code, and nothing derives them. A new literal
// target there needs an entry here too, or Va4ControlValveTargets will not report it.
const char* const cOtherTargets[] = {
    "LineSize", "ChangePhase", "MessageIfChangePhase", "Phase", "GasMedium", "PulpeType", "RhoNRiM",
    "UseResistors", "T1", "P1", "p2", "Eta1", "Pv1", "Rho1", "rho2", "Z1", "Kappa1", "Cf", "M", "RhoN", "Ri",
    "Zn", "Pc", "Use2ndOp", "Use3rdOp", "T1Ap2", "P1Ap2", "p2Ap2", "Kappa1Ap2", "CfAp2", "Eta1Ap2", "Pv1Ap2",
    "Rho1Ap2", "rho2Ap2", "Z1Ap2", "T1Ap3", "P1Ap3", "p2Ap3", "Kappa1Ap3", "CfAp3", "Eta1Ap3", "Pv1Ap3",
    "Rho1Ap3", "rho2Ap3", "Z1Ap3", "SubstanceType", "FluidName", "XPulp", "fPulp", "EnterDi", "EnterDi1", "DiP",
    "DiP1", "DaP", "tp", "RhoM", "CM", "WhatToCalculate", "QmOrQv", "kv", "Qm", "Qv", "Qn", "kvAp2", "QmAp2",
    "QvAp2", "QnAp2", "kvAp3", "QmAp3", "QvAp3", "QnAp3", "CharacteristicType", "NoiseNormLiquid",
    "NoiseNormGas", "ViscosityNorm", "UseMaCorrection", "LowNoiseDesign", "LowNoise", "fl2_75", "xt_75",
    "zy_75", "fd_75", "kvs", "DNV", "dLaCo", "f1", "f2", "g1", "g2", "dLLiq0500", "dLLiq1000", "dLLiq2000",
    "dLLiq4000", "dLGas0500", "dLGas1000", "dLGas2000", "dLGas4000", "p2res", "p2ResAp2", "p2ResAp3",
    "ResistorType", "dpl", "NKnown", "MaSug", "NRes", "dRes", "LaTot", "VManufacturer", "VSeries", "AllValves",
    "OnlyFittingValves", "ValveType", "ValveFromDatabase", "ValveFromVa4Database", "PipeClass", "LoopGainRatio",
    "RecommendChar", "Phi0", "Control"};

// The description belongs to the ValveType item, and the reference is good only as long as the
// item keeps it. A description of another class throws instead of being half filled.
tValveDescription& ValveDescriptionOf(const TItems& D)
{
    auto* valve = dynamic_cast<tValveDescription*>(&D.As<TDNVDataListSwitch>(QStringLiteral("ValveType")).GetValveDescription());
    if (!valve) throw EInvalidCast();
    return *valve;
}

} // namespace

int WhatToCalculateOfDEVAVU4(Byte Code)
{
    // Old codes count from 1 and states from 0: code 3 gives state 2. Codes outside 1 to 4, such
    // as 0 or 9, fall back to state 0.
    return Code >= 1 && Code <= 4 ? Code - 1 : 0;
}

int NoiseNormLiquidOfDEVAVU4(Byte Code)
{
    // Here an unknown code falls to state 1, not 0: only code 1 gives 0.
    return Code == 1 ? 0 : 1;
}

int NoiseNormGasOfDEVAVU4(Byte Code)
{
    // Codes 1 to 3 give 0 to 2; code 4, which WhatToCalculateOfDEVAVU4 would accept, falls back to
    // 0 here.
    return Code >= 1 && Code <= 3 ? Code - 1 : 0;
}

QStringList Va4ControlValveTargets()
{
    QStringList names;
    for (const TStoredResult& r : cStoredResults) names.append(QString::fromLatin1(r.Target));
    for (const char* n : cOtherTargets) names.append(QString::fromLatin1(n));
    for (const TControlDetail& d : cControlDetails) {
        names.append(QString::fromLatin1(d.Switch));
        if (d.Next) names.append(QString::fromLatin1(d.Next));
    }
    for (const TValveFunction& f : cValveFunctions) names.append(QString::fromLatin1(f.Switch));
    // Needed because the control table names a switch once per state: PressureControl alone comes
    // in three times. The first occurrence stays, so the order of the list is stable.
    names.removeDuplicates();
    return names;
}

// ---- TMxI3ControlValves

TMxI3ControlValves::TMxI3ControlValves(TObject* owner) : tVa4InterfacePoly(owner)
{
    Filter = QStringLiteral("Projektdatei DEVAVU 4.0|PROJEKTE.BTR|Stellventile DEVAVU 4.0|DEVAVURV.BTR|Alle "
                            "Berechnungen DEVAVU 4.0|*.BTR");
    FilterIndex = 1;
    Va4FileType = MRV;
    Title = QStringLiteral("Stellventile");
}

TMxI3ControlValves::~TMxI3ControlValves()
{
    // The document goes with its owner, this component; the reference goes first so that nothing reaches it.
    fSCM = nullptr;
}

void TMxI3ControlValves::CreateSCM()
{
    // A document that is already attached is kept, so a repeated call is harmless and does not
    // replace it.
    if (fSCM) return;
    // The component takes over ownership; fSCM and the local pointer only refer to the document.
    auto* document = InsertComponent(std::make_unique<TSCM3ControlValves>(this));
    NickName(QStringLiteral("SuperCalcModule"), *document, *this);
    fSCM = document;
}

void TMxI3ControlValves::AddSuperCalcModule(TSuperCalcModule* document)
{
    // Null is ignored without a message; only a real document of another kind reaches
    // RefuseForeignDocument.
    if (!document) return;
    if (dynamic_cast<TCustomSCM3ControlValves*>(document)) {
        tVa4InterfacePoly::AddSuperCalcModule(document);
        return;
    }
    RefuseForeignDocument(*document);
}

// Brings the four curve switches in line with the curves the valve description holds: a valid
// curve is checked and enabled, a missing one is unchecked and disabled. It only reads the
// description, so it has to run again after each step that changes the curves or the valve.
void TMxI3ControlValves::CheckValveFunctions(TCustomSCM3ControlValves& Doc)
{
    const TItems d{Doc};
    const tValveDescription& valve = ValveDescriptionOf(d);
    bool any = false;
    for (const TValveFunction& f : cValveFunctions) {
        const bool valid = valve.GetCurveValid(f.Kind);
        d.Check(QString::fromLatin1(f.Switch), valid);
        d.S(QString::fromLatin1(f.Switch)).SetEnabled(valid);
        any = any || valid;
    }
    // Only ever switches on. Without a valid curve the switch keeps its state, which is why
    // ImportValveData sets it itself.
    if (any) d.Check(QStringLiteral("ValveFromVa4Database"), true);
}

void TMxI3ControlValves::ImportData(QByteArrayView Record)
{
    // 1. header
    tVa4NormInterface::ImportData(Record);
    // 2.
    auto* doc = dynamic_cast<TCustomSCM3ControlValves*>(fSCM);
    if (!doc) throw EInvalidCast();
    // 3. a copy of its own, so that reads of the old files during the import cannot move it
    const QByteArray bytes = Record.toByteArray();
    // The record is built from a view of bytes, which is declared first and so outlives it.
    const MRV_typ rec{QByteArrayView(bytes)};
    const TItems d{*doc};
    const tStoffdaten stoff = rec.stoffdaten();
    const tAP ap1 = rec.ap(1);
    const tSchalldaten schall = rec.Schalldaten();
    const tSilencer silencer = rec.silencer();
    const tPolys polys = rec.polynom();
    const bool viscosity = rec.viskositaet().janein() == 2;

    // 4., 5. fluid
    const QString substanceName = myOemToAnsi(stoff.stoff(1));
    // A record without a substance name starts with "-" as its fluid name.
    QString fluidName = substanceName.isEmpty() ? QStringLiteral("-") : substanceName;
    TEGasMedium gasMedium = TEGasMedium(0);
    teSubstanceType substanceType = stOthers;
    const TEPhase phase =
        PhaseOfDEVAVU4(stoff.medium(), stoff.gasart(), substanceName, fluidName, gasMedium, substanceType);
    // 6., 7.
    d.Check(QStringLiteral("LineSize"), false);
    d.Check(QStringLiteral("ChangePhase"), false);
    d.Check(QStringLiteral("MessageIfChangePhase"), false);
    d.State(QStringLiteral("Phase"), int(phase));
    d.State(QStringLiteral("GasMedium"), int(gasMedium));
    d.State(QStringLiteral("PulpeType"), int(PulpeTypeOfDEVAVU4(stoff.pulpeart())));
    d.State(QStringLiteral("RhoNRiM"), int(RhoNRiMOfDEVAVU4(stoff.eingabegaskonst())));
    // 8.
    d.Check(QStringLiteral("UseResistors"), silencer.janein() == 2);
    // 9.
    d.Set(N("T1"), ap1.bs().t1());
    d.Set(N("P1"), ap1.bd().p1());
    d.Set(N("p2"), ap1.bd().p2());
    // 10. to 12.: the record's fluid values overrule the database's where the database does not know the fluid
    // or the old user changed them
    TDataModuleCDSSubstance* substances = DataModuleCDSSubstance();
    // Without a substance database the left part is true, so the record's values win; the null
    // test comes first so that FluidDoesExist is not called on a missing module.
    const bool overrule = !(substances && substances->FluidDoesExist(fluidName)) || stoff.modified1(25) ||
                          stoff.modified1(26);
    // Eta is taken from point 1 and used for all active points.
    const phreal eta = ap1.bs().eta();
    for (int k = 1; k <= 3; ++k) {
        // Points that are not active are skipped whole, so their input items stay as the document
        // had them.
        if (!Active(rec, k)) continue;
        const tAP ap = rec.ap(k);
        const tBetrstoff bs = ap.bs();
        if (k > 1) {
            d.Check(k == 2 ? QStringLiteral("Use2ndOp") : QStringLiteral("Use3rdOp"), true);
            d.Set(N("T1", k), bs.t1());
            d.Set(N("P1", k), ap.bd().p1());
            d.Set(N("p2", k), ap.bd().p2());
            // Kappa1 and Cf are copied from the items of point 1, not from the record. This works
            // only because the loop handles point 1 first and has written both by then.
            d.P(N("Kappa1", k)).Assign(d.P(N("Kappa1")));
            d.P(N("Cf", k)).Assign(d.P(N("Cf")));
        }
        // State 0 is the liquid. It is read back from the document, so the branches below follow
        // what the switch really holds and not the local phase.
        const bool liquid = d.StateOf(QStringLiteral("Phase")) == 0;
        // Point 1 writes rho2 only for a compressible fluid, the other points always.
        const bool outletDensity = k > 1 || !liquid;
        // This block comes before the plain writes below, which run whether or not the values were
        // overruled. Apart from Eta1 at point 1, a value is overruled only if the record flags it
        // as set.
        if (overrule) {
            if (viscosity && (k == 1 || GetFlag(eta))) d.Overrule(N("Eta1", k), eta);
            if (liquid && GetFlag(ap.bd().pv())) d.Overrule(N("Pv1", k), ap.bd().pv());
            if (GetFlag(bs.rho1())) d.Overrule(N("Rho1", k), bs.rho1());
            if (outletDensity && GetFlag(bs.rho2())) d.Overrule(N("rho2", k), bs.rho2());
            if (GetFlag(bs.z1())) d.Overrule(N("Z1", k), bs.z1());
            // These four items exist once for the fluid and not per point, so they are released in
            // the first pass only; their values follow further down in the same pass.
            if (k == 1)
                for (const char* n : {"M", "RhoN", "Ri", "Zn"}) d.Release(N(n));
        }
        if (viscosity) d.Set(N("Eta1", k), eta);
        // When the fluid is not a liquid, Pv1 is made undefined explicitly, so that no earlier
        // number stays behind in the item.
        if (liquid)
            d.Set(N("Pv1", k), ap.bd().pv());
        else
            d.P(N("Pv1", k)).SetValueState(vsUndefined);
        d.Set(N("Rho1", k), bs.rho1());
        if (outletDensity) d.Set(N("rho2", k), bs.rho2());
        d.Set(N("Z1", k), bs.z1());
        if (k == 1) {
            d.Overrule(N("Kappa1"), stoff.kappa());
            d.Modify(N("Cf"), schall.cF().Wert);
            d.Set(N("Cf"), schall.cF());
            d.Set(N("M"), stoff.m());
            d.Set(N("RhoN"), stoff.rhoN());
            d.Set(N("Ri"), stoff.ri());
            d.Set(N("Zn"), stoff.zn());
            // If the field is unset or the fluid is not a liquid, Pc is left alone.
            if (GetFlag(stoff.pc()) && liquid) d.Set(N("Pc"), stoff.pc());
        }
    }
    // 13.
    d.State(QStringLiteral("SubstanceType"), int(substanceType));
    d.Item(QStringLiteral("FluidName")).SetText(fluidName);
    // Phase is stated again after SubstanceType and FluidName, so that the record's phase is the
    // last one written before the steps below read it back.
    d.State(QStringLiteral("Phase"), int(phase));
    // 14.
    if (stoff.medium() == 7) {
        d.Set(N("XPulp"), stoff.pro());
        d.Set(N("fPulp"), ap1.bi().kPulpe());
    }
    // 15. pipe
    for (const TPipeRow& row : cPipeRows) {
        if (!row.When(rec)) continue;
        d.State(QStringLiteral("EnterDi"), row.EnterDi);
        if (row.WallAndMaterial) {
            const phreal s = schall.s();
            d.Set(N("tp"), s);
            // Outside diameter from the inside one plus the wall on both sides: a wall of 5 and
            // dns(2) of 100 give 110.
            d.Set(N("DaP"), 2 * s.Wert + rec.reduzierStk().dns(2).Wert);
            d.Modify(N("RhoM"), schall.rhoR().Wert);
            d.Modify(N("CM"), schall.cR().Wert);
        } else {
            d.Set(N("DiP"), row.DiP(rec));
        }
        // Set to 2 for every row; the rows differ only in the value they give to DiP1.
        d.State(QStringLiteral("EnterDi1"), 2);
        d.Set(N("DiP1"), row.DiP1(rec));
        break;
    }
    // 16., 17.
    d.State(QStringLiteral("WhatToCalculate"), WhatToCalculateOfDEVAVU4(rec.berechnungArt()));
    d.State(QStringLiteral("QmOrQv"), int(QmOrQvOfDEVAVU4(rec.eingabefluss())));
    for (int k = 1; k <= 3; ++k) {
        if (!Active(rec, k)) continue;
        const tDurchfluss df = rec.ap(k).df();
        d.Set(N("kv", k), df.kv());
        d.Set(N("Qm", k), df.qm());
        d.Set(N("Qv", k), df.qv());
        d.Set(N("Qn", k), df.qn());
    }
    // 18., 19.
    d.State(QStringLiteral("CharacteristicType"), int(CharacteristicTypeOfDevavu4(polys.Bez(1).p_wahl)));
    // Fixed for the rest of the import: it picks the noise norm, the f or g items and the kind of
    // the low-noise curve.
    const bool liquid = d.StateOf(QStringLiteral("Phase")) == 0;
    if (liquid) {
        d.State(QStringLiteral("NoiseNormLiquid"), NoiseNormLiquidOfDEVAVU4(schall.art()));
        const Byte norm = rec.viskositaet().Norm();
        // Codes 1 and 2 give states 0 and 1; another code leaves the switch unchanged.
        if (norm == 1 || norm == 2) d.State(QStringLiteral("ViscosityNorm"), norm - 1);
    } else {
        d.State(QStringLiteral("NoiseNormGas"), NoiseNormGasOfDEVAVU4(schall.art()));
        // Without a liquid the record's Norm is not consulted.
        d.State(QStringLiteral("ViscosityNorm"), 1);
    }
    // 20.
    const bool noise = schall.janein() == 2;
    if (noise) {
        d.Check(QStringLiteral("UseMaCorrection"), schall.maeinfluss() == 2);
        // The item is marked as modified even if the code below has no matching state.
        d.Item(QStringLiteral("LowNoiseDesign")).SetModified(true);
        teLowNoiseDesign design = lnNone;
        if (LowNoiseOfDEVAVU4(polys.Bez(2).p_wahl, design)) d.State(QStringLiteral("LowNoiseDesign"), int(design));
        // Code 4 is the user-defined design, the one case in which the record's free text is
        // carried over.
        if (polys.Bez(2).p_wahl == 4) d.Item(QStringLiteral("LowNoise")).SetText(myOemToAnsi(polys.Bez(2).p_text));
    }
    // 21.
    const tHardware hw = rec.hardware();
    // An unset or zero field leaves the item as it is, unlike Set, which would write the 0 into
    // it.
    const auto modifyIfSet = [&](const char* name, const phreal& v) {
        if (SetAndPositive(v)) d.Modify(N(name), v.Wert);
    };
    modifyIfSet("fl2_75", hw.vf(4));
    modifyIfSet("xt_75", hw.vf(3));
    modifyIfSet("zy_75", hw.vf(5));
    // The value of operating point 1 goes before the hardware's: 0.46 there beats 0.42 in the
    // hardware, while a 0 or unset value there lets the 0.42 through.
    modifyIfSet("fd_75", SetAndPositive(ap1.vf(6)) ? ap1.vf(6) : hw.vf(6));
    modifyIfSet("kvs", hw.kvs());
    modifyIfSet("DNV", hw.dn());
    // 22.
    if (noise) {
        d.Set(N("dLaCo"), schall.dLaKo());
        if (schall.art() == 2) {
            // Both phases read the same two record fields, g(1) and g(2); only the target items
            // differ.
            d.Modify(N(liquid ? "f1" : "g1"), schall.g(1).Wert);
            d.Modify(N(liquid ? "f2" : "g2"), schall.g(2).Wert);
            // The place in this list is the index into dLif, so the order must stay: for a gas, i
            // = 2 writes dLif(2) to dLGas2000.
            static const char* const octaves[] = {"0500", "1000", "2000", "4000"};
            for (int i = 0; i < 4; ++i)
                d.Set((liquid ? QStringLiteral("dLLiq") : QStringLiteral("dLGas")) + QLatin1String(octaves[i]),
                      schall.dLif(i));
        }
    }
    // 23.
    if (silencer.janein() == 2) {
        // Point 1 has its own spelling, p2res, while the loop builds p2ResAp2 and p2ResAp3 from
        // "p2Res", so it cannot simply be drawn into the loop.
        d.Set(QStringLiteral("p2res"), ap1.bd().p2v());
        for (int k = 2; k <= 3; ++k)
            if (Active(rec, k)) d.Set(N("p2Res", k), rec.ap(k).bd().p2v());
        if (silencer.detail() == 2) {
            // Unlike most codes here, art is not lowered by one: states 1 to 4 match the codes,
            // and 0 is the state for a silencer without details.
            if (silencer.art() >= 1 && silencer.art() <= 4) d.State(QStringLiteral("ResistorType"), silencer.art());
            if (silencer.art() == 4) d.Set(N("dpl"), silencer.dpl());
            d.Check(QStringLiteral("NKnown"), true);
            d.Set(N("MaSug"), silencer.Ma());
            d.Set(N("NRes"), Extended(silencer.n()));
            d.Set(N("dRes"), silencer.d());
            d.Set(N("LaTot"), silencer.LaMax());
        } else {
            d.State(QStringLiteral("ResistorType"), 0);
        }
    }
    // 24.
    for (const TStoredResult& r : cStoredResults) d.Set(QString::fromLatin1(r.Target), r.Field(rec));
    // 25. valve identity
    auto& valveSwitch = d.As<TDNVDataListSwitch>(QStringLiteral("ValveType"));
    tValveDescription& valve = ValveDescriptionOf(d);
    // A p_wahl of 2 in the eighth entry says that the valve came from the old database. Otherwise
    // the identity is left alone, though curves stored with the calculation are still converted.
    const bool fromDatabase = polys.Bez(8).p_wahl == 2;
    const QString valveName = myOemToAnsi(polys.Bez(8).p_text);
    const QString project = myOemToAnsi(polys.Prj());
    if (fromDatabase) {
        valve.SetManufacturer(Translate(QStringLiteral("Import aus DEVAVU 4.0")));
        // The project name stands as the series, below one common manufacturer text for imported
        // valves.
        valve.SetSeries(project);
        valve.SetValveName(valveName);
        d.Item(QStringLiteral("VManufacturer")).SetText(valve.Manufacturer());
        d.Item(QStringLiteral("VSeries")).SetText(project);
        d.Item(QStringLiteral("AllValves")).SetText(valveName);
        d.Item(QStringLiteral("OnlyFittingValves")).SetText(valveName);
        valve.SetValveFound(true);
    }
    // 26. curves
    for (const TCurveImport& c : cFactorCurves)
        if (ConvertPolynom(polys, valveSwitch, c.File, c.Kind)) valve.SetValveFound(true);
    // Has to follow the loop over the factor curves, since it reads their validity. The SAP curve
    // may come later because none of the four switches depends on it.
    CheckValveFunctions(*doc);
    if (ConvertPolynom(polys, valveSwitch, SAP, liquid ? vmLowNoiseLiq : vmLowNoiseGas)) valve.SetValveFound(true);
    // 27. control loop
    const tAuslegung loop = rec.auslegung();
    if (loop.ja_nein() == 2) {
        d.Set(N("LoopGainRatio"), Extended(loop.Regelbereich()));
        d.Check(QStringLiteral("RecommendChar"), loop.empf(1) == 2);
        // Converts a fraction to percent: 0.7 is written as 70.
        d.Set(N("Phi0"), 100 * loop.phi0().Wert);
        if (d.Checked(QStringLiteral("RecommendChar"))) {
            for (const TControlTask& task : cControlTasks) {
                if (task.Code != loop.empf(2)) continue;
                d.State(QStringLiteral("Control"), task.Control);
                for (const TControlDetail& detail : cControlDetails) {
                    if (detail.Task != task.Code || detail.Code != loop.empf(3)) continue;
                    d.State(QString::fromLatin1(detail.Switch), detail.State);
                    // Used only if the matching row names a Next switch, and then only for codes 1
                    // and 2.
                    const Byte next = loop.empf(4);
                    if (detail.Next && (next == 1 || next == 2)) d.State(QString::fromLatin1(detail.Next), next - 1);
                }
            }
        }
    }
    // 28.
    ImportValveData(*doc, rec);
}

// Looks the valve up by project and name, and replaces the values in the description with those of
// the valve's own record. It runs last, so it builds on the items ImportData has written; if it
// fails, those stay in the document.
void TMxI3ControlValves::ImportValveData(TCustomSCM3ControlValves& Doc, const MRV_typ& Rec)
{
    const TItems d{Doc};
    const tPolys polys = Rec.polynom();
    const QString valveName = myOemToAnsi(polys.Bez(8).p_text);
    auto& fromDatabase = d.S(QStringLiteral("ValveFromDatabase"));
    try {
        // A valve entered by hand has no record to read, so the database switch is turned off and
        // locked.
        if (polys.Bez(8).p_wahl != 2) {
            fromDatabase.SetChecked(false);
            fromDatabase.SetEnabled(false);
            return;
        }
        tValveDescription& valve = ValveDescriptionOf(d);
        // The valve's record is read through the data side: the calculation being imported is given back
        // afterwards, so that what names it (the dialog's log, its messages) reads the calculation's record.
        const TDataSelection calculation = DataSelection();
        // Restores on every way out of the block. After an exception this happens before the
        // handler below starts, so its message and question already meet the calculation's
        // selection again.
        const auto back = qScopeGuard([this, calculation] { RestoreDataSelection(calculation); });
        SetSelectedManufacturer(myOemToAnsi(polys.Prj()));
        SetSelectedDataFileType(VDB);
        // The list is searched with the first 25 characters and without regard to case: a name of
        // 30 characters matches an entry that holds its first 25.
        if (!GetDataList(VDB).contains(valveName.left(25), Qt::CaseInsensitive))
            throw ENoVa4Valve(MxFormat(Translate("Die Ventil [%s] existiert nicht in der DEVAVU 4 Datenbank."),
                                       {valveName}));
        SetSelectedData(valveName);
        const QByteArray bytes = GetData().toByteArray();
        const VDB_Typ vdb{QByteArrayView(bytes)};
        const tHardware hw = vdb.Hardware();
        const tPolys vpolys = vdb.Polynom();

        valve.SetCharacteristicType(CharacteristicTypeOfDevavu4(vpolys.Bez(1).p_wahl));
        // Values that are missing become NA here, whereas ImportData skips them: the description
        // has to mirror the valve's record and must not keep a number from before. The vf indexes
        // are the same in both places.
        valve.SetFlSquare75(PositiveOrNA(hw.vf(4)));
        valve.SetXt75(PositiveOrNA(hw.vf(3)));
        valve.SetZy75(PositiveOrNA(hw.vf(5)));
        valve.SetFd100(PositiveOrNA(hw.vf(6)));
        valve.Setkvs(PositiveOrNA(hw.kvs()));
        if (SetAndPositive(hw.dn())) {
            valve.SetDN(hw.dn().Wert);
            // The class is written as text and then read back, so the size text and the
            // description both follow what the switch holds.
            auto& pipeClass = d.MS(QStringLiteral("PipeClass"));
            pipeClass.SetText(hw.dn().Info > 1 ? QStringLiteral("ANSI") : QStringLiteral("DIN"));
            // The size table's standards: 0 DIN, 1 ANSI; the switch's states follow the material database.
            const bool ansi = pipeClass.GetText().compare(QStringLiteral("ANSI"), Qt::CaseInsensitive) == 0;
            TDataModuleVDB* vdbModule = DataModuleVDB();
            // Without the valve database module the size text is left empty; the numeric DN is
            // already set.
            valve.SetDNText(vdbModule ? vdbModule->SuggestDNText(hw.dn().Wert, ansi ? 1 : 0) : QString());
            valve.SetPipeClass(pipeClass.GetText());
        } else {
            valve.SetDN(NA);
        }
        if (vdb.mitSchalldaten() == 2) {
            valve.SetSeat(NA);
            valve.SetInterceptGas(vdb.g(1).Wert);
            valve.SetInclinationGas(vdb.g(2).Wert);
            d.Item(QStringLiteral("g1")).SetModified(false);
            d.Item(QStringLiteral("g2")).SetModified(false);
            valve.SetDlaGas(PositiveOrNA(vdb.dLaGas()));
            valve.SetInterceptLiq(vdb.f_(1).Wert);
            valve.SetInclinationLiq(vdb.f_(2).Wert);
            d.Item(QStringLiteral("f1")).SetModified(false);
            d.Item(QStringLiteral("f2")).SetModified(false);
            valve.SetDlaLiq(PositiveOrNA(vdb.dLaFl()));
            // One variable serves both calls, which is sound because each setter runs only when
            // its own code was recognised. An unknown code leaves that phase's design in the
            // description as it was.
            teLowNoiseDesign design = lnNone;
            if (LowNoiseOfDEVAVU4(vpolys.Bez(2).p_wahl, design)) valve.SetLowNoiseDesignLiq(design);
            if (LowNoiseOfDEVAVU4(vpolys.Bez(9).p_wahl, design)) valve.SetLowNoiseDesignGas(design);
        } else {
            // Without noise data each of these fields is cleared to NA, so none survives from an
            // earlier valve. The list deduces a single pointer type, so a setter added to it must
            // have the same signature as the others.
            for (auto set : {&tValveDescription::SetSeat, &tValveDescription::SetInterceptGas,
                             &tValveDescription::SetInclinationGas, &tValveDescription::SetDlaGas,
                             &tValveDescription::SetInterceptLiq, &tValveDescription::SetInclinationLiq,
                             &tValveDescription::SetDlaLiq})
                (valve.*set)(NA);
        }
        // Set directly because CheckValveFunctions would do it only if at least one curve is
        // valid.
        d.Check(QStringLiteral("ValveFromVa4Database"), true);
        fromDatabase.SetChecked(true);
        fromDatabase.SetEnabled(true);
        CheckValveFunctions(Doc);
        // ImportData may have entered these as modified values. Once the valve's record has been
        // read they no longer count as changes by the user.
        for (const char* n : {"kvs", "DNV", "xt_75", "zy_75", "fl2_75", "fd_75"}) d.Item(N(n)).SetModified(false);
        d.Item(QStringLiteral("CharacteristicType")).SetInputState(isDataBase);
    } catch (const EMxException& e) {
        // Done before the question, so the switch is off and locked whether the user goes on,
        // declines or is not asked.
        fromDatabase.SetChecked(false);
        fromDatabase.SetEnabled(false);
        if (!AskOnException) throw;
        const QString cr = QStringLiteral("\r");
        // A damaged file names its own fault; only a valve that is not there is called missing (ENoVa4Valve).
        const QString cause = e.Message();
        const QString msg =
            MxFormat(Translate("Die Berechnung [%s] kann nicht fehlerfrei konvertiert werden."), {Doc.GetIdentifier()}) +
            cr + Translate("Folgender Fehler ist aufgetreten:") + cr + cause + cr + cr +
            Translate("Moechten Sie die Berechnung dennoch oeffnen?");
        // Yes ends the method normally, and the calculation opens with what ImportData wrote. Any
        // other answer passes the original exception on to the caller, just as when AskOnException
        // is off.
        if (KelMessageDlg(msg, mtConfirmation, MsgButtons({mbYes, mbNo}), 0) == mrYes) return;
        throw;
    }
}
