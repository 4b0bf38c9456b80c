// The calculation of the valve selection: the located valve's values, the typical values of its type and
// the defaults derived from them.

#include "databases/valvedb/DataModuleVDB.h"
#include "databases/valvedesc/ValveDescriptionRecord.h"
#include "databases/valves/CDSValves.h"
#include "databases/valvesel/CMValveDataBase.h"
#include "foundation/numbers/MathUtil.h"
#include "foundation/tables/TableProcs.h"

#include <cmath>

namespace {

constexpr int cMsgValveCanBeModified = 970;
// Hole diameter of a multi-hole plug, m.
constexpr Extended cHoleDiameter = 0.005L;

// An index below 0 or beyond the set is dropped, so indexes read from a valve record can be passed
// without a range test: {0, -1} gives a set with just 0.
TVisibleIndexes Indexes(std::initializer_list<int> list)
{
    TVisibleIndexes v;
    for (int i : list)
        if (i >= 0 && i < int(v.size())) v.set(std::size_t(i));
    return v;
}

// Callers pass clear as true for the record's geometry and reference data, such as Seat, Stroke
// and cvr, and leave it false for sizes, Kvs and the coefficients.
void SetIfValid(TModifyParameter* p, Extended v, bool clear = false)
{
    p->AssignIfValid(v, clear);
}

// Runs DoAfterCalculate on every way out of CalculateOnce, exceptions included. A destructor is
// noexcept by default, so DoAfterCalculate must not let an exception escape.
struct TAfterCalculate
{
    TCalcModule& M;
    ~TAfterCalculate() { M.DoAfterCalculate(); }
};

} // namespace

// The two mixed phases count as liquid here. The xt branch of CalculateOnce therefore tests
// phLiquid directly: a mixed phase uses xt as well as Kc and zy, while a pure liquid has no use
// for xt.
bool TCMValveDatabase::IsLiquidPhase() const
{
    const int p = Phase->GetSwitchStatus();
    return p == phLiquid || p == phMixPhaseV || p == phMixPhaseG;
}

bool TCMValveDatabase::MultiholePlug() const
{
    // The body is tested first because the index of GlobeType means something only for globe-like
    // valves: a ball valve with GlobeType still at 4 has no multi-hole plug.
    return IsGlobeLike(ValveType->GetSwitchStatus()) && GlobeType->GetSwitchStatus() == 4;
}

void TCMValveDatabase::Calculate()
{
    if (!GetActive()) return;
    // What the coefficients set off comes back while the module calculates (the suggested Kvs that a new
    // Zy gives): it is calculated once the run is over, so that the run ends with the values of its inputs.
    if (fCalculating) {
        fCalculateAgain = true;
        return;
    }
    // Resets the flag even when a pass throws. Were it left set, every later call would return
    // early and the module would stop calculating.
    struct TGuard
    {
        bool& F;
        ~TGuard() { F = false; }
    } guard{fCalculating};
    fCalculating = true;
    int pass = 0;
    do {
        // Cleared before the pass, so that what remains set afterwards was requested during this
        // pass.
        fCalculateAgain = false;
        // A run that sets nothing off is done after one pass. Otherwise pass counts up after each
        // round, and after the eighth it reaches 8 and the loop ends, even with a request still
        // pending.
        CalculateOnce();
    } while (fCalculateAgain && ++pass < cMaxCalculationPasses);
}

void TCMValveDatabase::CalculateOnce()
{
    DoBeforeCalculate();
    // Built after DoBeforeCalculate has returned, so the closing call is made only for an opening
    // that succeeded.
    TAfterCalculate after{*this};
    // The lists have to be filled before GetValveModifiers, which reads the pipe class text and
    // sets texts and indexes in the others.
    if (PipeClass->GetValueCount() == 0) InitSwitchesPipeClass();
    if (ValveType->GetValueCount() == 0) InitSwitchesValveType();
    if (VManufacturer->GetValueCount() == 0) InitSwitchesManufacturer();
    // Must precede the utilization steps: it sets the checked state of the curve switches, which
    // ProcessFunctionStuff reads to choose between curve and fixed value.
    GetValveModifiers();

    if (Phase->GetSwitchStatus() == phLiquid)
        MakeNotUtilized({xt_75, xtFunc});
    else
        ProcessFunctionStuff(vmXt, xtFunc, xt_75);
    ProcessFunctionStuff(vmFl2, fl2Func, fl2_75);
    if (IsLiquidPhase())
        ProcessFunctionStuff(vmKc, KcFunc, Kc_75);
    else
        MakeNotUtilized({Kc_75, KcFunc});
    ProcessFunctionStuff(vmFd, fdFunc, fd_75);
    // The number n0 serves to derive a fixed Fd. With an Fd curve in force fd_75 is not utilized
    // and n0 is not needed, so this test has to follow the call for vmFd.
    if (fd_75->GetUtilized() && MultiholePlug())
        MakeUtilized({n0});
    else
        MakeNotUtilized({n0});
    if (IsLiquidPhase())
        ProcessFunctionStuff(vmZy, zyFunc, zy_75);
    else
        MakeNotUtilized({zy_75, zyFunc});
    ProcessNoiseFunctionStuff(vmF1, f1);
    ProcessNoiseFunctionStuff(vmF2, f2);
    ProcessNoiseFunctionStuff(vmG1, g1);
    ProcessNoiseFunctionStuff(vmG2, g2);

    tValveDescription* d = VD();
    // A record may prescribe the noise standard. Index 1 is then set in both lists, except in one
    // the user has modified.
    if (ValveFromDatabase->GetChecked() && d && d->ForceVDMA89()) {
        for (TCalcListSwitch* s : {NoiseNormLiquid, NoiseNormGas})
            if (!s->GetModified()) {
                s->SetSwitchStatus(1);
                s->SetInputState(isDataBase);
            }
    } else {
        // Hands the choice back to the user. The selected index is not touched, so a standard set
        // by a previous valve stays selected until someone changes it.
        NoiseNormLiquid->SetInputState(isUser);
        NoiseNormGas->SetInputState(isUser);
    }
    // Runs after the utilization and input states are settled, so that the base class works with
    // the states of this pass.
    TCalcModule::Calculate();
    // The message is raised when a catalogue valve is in force and its data are open to change,
    // since the results may then differ from the catalogue. Otherwise the mark on the switch is
    // taken back.
    if (ValveFromDatabase->GetChecked() && ValveCanBeModified->GetChecked()) {
        CreateMessage(cMsgValveCanBeModified, {ValveCanBeModified});
        ShowIfMinus({ValveCanBeModified});
    } else {
        HideIfMinus({ValveCanBeModified});
    }
}

// Settles which of a curve switch and its fixed value is in use. With a valid curve the switch is
// utilized and its check decides about the item: xtFunc checked puts xt_75 out of use, unchecked
// keeps both in use.
void TCMValveDatabase::ProcessFunctionStuff(teVMs Kind, TCalcSwitch* Switch, TCalcItem* Item)
{
    tValveDescription* d = VD();
    if (d && d->GetValveFunction(Kind).Valid()) {
        MakeUtilized({Switch});
        if (Switch->GetChecked()) {
            MakeNotUtilized({Item});
            HideIfMinus({Switch});
        } else {
            MakeUtilized({Item});
            ShowIfMinus({Switch});
        }
        return;
    }
    // Without a curve the fixed value is the only source, so the item is in use whatever the check
    // of the switch says.
    MakeUtilized({Item});
    HideIfMinus({Switch});
    MakeNotUtilized({Switch});
}

void TCMValveDatabase::ProcessNoiseFunctionStuff(teVMs Kind, TCalcItem* Item)
{
    tValveDescription* d = VD();
    // The else branch takes back only the calculated mark set here for an earlier valve. An item
    // in the user's hands keeps its state.
    if (d && d->GetValveFunction(Kind).Valid())
        Item->SetInputState(isCalculated);
    else if (Item->GetInputState() == isCalculated)
        Item->SetInputState(isDataBase);
}

void TCMValveDatabase::GetValveModifiers()
{
    tValveDescription* d = VD();
    // A record alone is not enough: with ValveFromDatabase unchecked the items are released even
    // though VD() still returns one.
    if (ValveFromDatabase->GetChecked() && d)
        GetValveModifiersOfValve(*d);
    else
        GetValveModifiersWithoutValve();
}

// Gives the items back to the user and then fills in typical values. Sizes and pressure rating are
// still taken from the list texts, as these may name a table row without any valve.
void TCMValveDatabase::GetValveModifiersWithoutValve()
{
    // A looked-up value the user may not change is an edition's own valve (its data fixed by the maker's
    // code): without a catalogue valve it stays looked up, or its lock would hang on the order in which the
    // modules last calculated.
    const auto release = [](TCalcItem* i) {
        if (i->GetInputState() == isDataBase && !i->GetCanBeModified()) return;
        // The lambda serves parameters and list switches alike. A parameter is released through
        // its own method, while a switch has its input state set.
        if (auto* p = dynamic_cast<TModifyParameter*>(i))
            p->IsNotLongerLookedUp();
        else
            i->SetInputState(isUser);
    };
    GetDNFromTable();
    GetDN1FromTable();
    GetPNFromTable();
    release(kvs);
    PipeClass->IsNotLongerCalculated();
    LowNoiseDesign->SetInputState(isUser);
    // Takes out an index that a catalogue valve may have added: {0, 1, 2, 5} becomes {0, 1, 2}.
    // Intersecting with the current set, instead of assigning, keeps hidden what was hidden
    // before.
    LowNoiseDesign->SetVisibleIndexes(LowNoiseDesign->GetVisibleIndexes() & Indexes({0, 1, 2}));
    LowNoiseDesign->CheckVisibleIndexes(-1);
    release(CharacteristicType);
    CharacteristicType->SetVisibleIndexes(Indexes({0, 1, 2, 3}));
    for (TCalcSwitch* s : {fl2Func, KcFunc, SigmaMrFunc, fdFunc, zyFunc, xtFunc}) {
        // The switches are made unavailable, but this loop does not clear their checks.
        s->SetInputState(isUser);
        s->SetEnabled(false);
    }
    for (TCalcItem* i : std::initializer_list<TCalcItem*>{ValveType, GlobeType, RotaryType, BallValveType,
                                                          ButterflyType, InwardFlow, LineValveSize})
        release(i);
    release(Seat);
    Stroke->IsNotLongerLookedUp();
    Strut->IsNotLongerLookedUp();
    SndDN->SetInputState(isUser);
    release(phi0);
    ReferenceUnit->SetInputState(isUser);
    for (TModifyParameter* p : {cvr, pr, dr, aPSE, bSSE}) p->IsNotLongerLookedUp();
    // With NA throughout, the stored typical values are used, and zy_75 and Kc_75 are derived
    // where their inputs allow.
    DefaultValveValues(NA, NA, NA, NA, NA, NA, NA, NA, NA, NA, NA, NA, NA, NA, true);
}

// Copies the record into the items in a fixed order: deviations first, since they decide about the
// curves, then texts and the sizes read from them, then units before the values converted with
// them, and the coefficients last because their defaults build on the Kvs, type and flow direction
// already set.
void TCMValveDatabase::GetValveModifiersOfValve(tValveDescription& D)
{
    SetTrimSwitch(ValveType);
    // A perforated plug chosen by the user switches off the curves through a, but a is left out of
    // the flag for DefaultValveValues, so the record's fixed coefficients still apply.
    const bool a = LowNoiseDesign->GetModified() && LowNoiseDesign->GetSwitchStatus() == lnPerforatedPlug;
    const bool b = InwardFlow->GetModified() && InwardFlow->GetSwitchStatus() != D.InwardFlow();
    // The record counts types from 1 and the switch from 0: a record value of 4 matches the switch
    // at 3.
    bool c = ValveType->GetModified() && D.ValveTypeIndex() != ValveType->GetSwitchStatus() + 1;
    // Only the last decimal digit of the trim code is compared with the switch index: 24 matches
    // index 4. A code of 0 states no trim and cannot deviate, and a trim that came from the
    // database is not tested.
    if (fTrimSwitch && fTrimSwitch->GetInputState() != isDataBase && D.ValveTrim() != 0 &&
        D.ValveTrim() % 10 != fTrimSwitch->GetSwitchStatus())
        c = true;
    const bool off = a || b || c;
    SetNoFunc(off);
    if (!CharacteristicType->GetModified()) {
        CharacteristicType->SetSwitchStatus(D.CharacteristicType());
        CharacteristicType->SetInputState(isDataBase);
    }
    // The record's own characteristic stays selectable even after the user has picked another, so
    // that the choice can be undone.
    CharacteristicType->SetVisibleIndexes(Indexes({0, 1, 2, 3, int(D.CharacteristicType())}));
    SetXFuncSwitch(xtFunc, vmXt, off);
    SetXFuncSwitch(fl2Func, vmFl2, off);
    SetXFuncSwitch(zyFunc, vmZy, off);
    SetXFuncSwitch(fdFunc, vmFd, off);
    SetXFuncSwitch(KcFunc, vmKc, off);
    SetXFuncSwitch(SigmaMrFunc, vmSigma_mr, off);
    if (!InwardFlow->GetModified()) {
        // The record accepts either direction, so there is nothing to look up and the current
        // choice remains the user's.
        if (D.InwardFlow() == ifAny) {
            InwardFlow->SetInputState(isUser);
        } else {
            InwardFlow->SetSwitchStatus(D.InwardFlow());
            InwardFlow->SetInputState(isDataBase);
        }
    }
    if (!ValveType->GetModified()) {
        // The text needs the database module. Without it the old text stays, though the state
        // below is still set.
        if (TDataModuleVDB* db = DataModuleVDB()) ValveType->SetText(db->TranslatedValveType(D.ValveType()));
        ValveType->SetInputState(isDataBase);
    }
    // A DIN valve under the pipe class ANSI, or the reverse, contradicts the lookup, so the pipe
    // class is released. Any other pairing, such as DIN with DIN, counts as looked up.
    const QString pc = PipeClass->GetText();
    if ((pc == QLatin1String("DIN") && D.PipeClass() == QLatin1String("ANSI")) ||
        (pc == QLatin1String("ANSI") && D.PipeClass() == QLatin1String("DIN")))
        PipeClass->IsNotLongerCalculated();
    else
        PipeClass->IsLookedUpAgain();
    if (!ListDN->GetModified()) {
        ListDN->SetText(GetDN());
        ListDN->SetInputState(isDataBase);
    }
    if (!ListDN1->GetModified() && !LineValveSize->GetChecked()) {
        ListDN1->SetText(GetDN1());
        ListDN1->SetInputState(isDataBase);
    }
    if (!ListPN->GetModified()) {
        const QString pn = GetPN();
        // A record without a pressure rating leaves the list to the user instead of blanking it.
        if (!pn.isEmpty()) {
            ListPN->SetText(pn);
            ListPN->SetInputState(isDataBase);
        } else {
            ListPN->SetInputState(isUser);
        }
    }
    // A list whose text stays (a document read back) sends no change: the sizes it names are taken from it
    // here, so that they are the database's as before the save.
    GetDNFromTable();
    GetDN1FromTable();
    GetPNFromTable();
    // Repeated because ValveType may have been given the record's type since the first call.
    SetTrimSwitch(ValveType);
    SetIfValid(Seat, D.Seat(), true);
    SetIfValid(Stroke, D.Stroke(), true);
    SetIfValid(Strut, D.Strut(), true);
    SndDN->SetText(D.SndDN());
    SndDN->SetInputState(isDataBase);
    SetIfValid(phi0, D.phi0(), true);
    // The series' unit system is 0 or 1; anything else is read as the list's third, unnamed index.
    const int unit = D.ReferenceUnit();
    ReferenceUnit->SetSwitchStatus(unit == 0 || unit == 1 ? unit : 2);
    // Unit system 1 selects calculation unit 0 for cvr, pr and dr. System 0 and the unnamed index
    // 2 share the other set.
    const bool din = ReferenceUnit->GetSwitchStatus() == 1;
    cvr->SetCalcUnitNo(din ? 0 : 1);
    pr->SetCalcUnitNo(din ? 0 : 13);
    dr->SetCalcUnitNo(din ? 0 : 1);
    // Converts with the item's unit, hence after the unit calls above. NA bypasses the conversion
    // so that it stays recognizable as missing.
    const auto basic = [](TModifyParameter* p, Extended v) { return IsAvail(v) ? p->ConvertToBasic(v) : NA; };
    SetIfValid(cvr, basic(cvr, D.cvr()), true);
    SetIfValid(pr, basic(pr, D.pr()), true);
    SetIfValid(dr, basic(dr, D.dr()), true);
    SetIfValid(aPSE, D.aPSE(), true);
    SetIfValid(bSSE, D.bSSE(), true);
    SetIfValid(kvs, GetKvs());
    // Correction and low-noise design exist once for liquid and once for gas. A mixed phase takes
    // the liquid pair.
    const bool liquid = IsLiquidPhase();
    SetIfValid(dLaCo, liquid ? D.DlaLiq() : D.DlaGas());
    const int lnd = liquid ? D.LowNoiseDesignLiq() : D.LowNoiseDesignGas();
    if (!LowNoiseDesign->GetModified()) {
        LowNoiseDesign->SetSwitchStatus(lnd);
        LowNoiseDesign->SetInputState(isDataBase);
    }
    // Adds the record's design to the visible ones, whether or not the user has overridden it;
    // GetValveModifiersWithoutValve narrows the set again.
    LowNoiseDesign->SetVisibleIndexes(LowNoiseDesign->GetVisibleIndexes() | Indexes({0, lnd}));
    DefaultValveValues(D.InterceptLiq(), D.InclinationLiq(), D.InterceptGas(), D.InclinationGas(),
                       D.FlSquare75(), D.Zy75(), D.Xt75(), D.Fd100(), D.Kc75(), D.rw(), D.uMaxCav(),
                       D.uMaxNoCav(), D.uMaxFlashing(), D.uMaxPartCav(), b || c);
}

void TCMValveDatabase::SetXFuncSwitch(TCalcSwitch* Switch, teVMs Kind, bool Off)
{
    tValveDescription* d = VD();
    // A curve is offered only if the record has a valid one and the chosen configuration still
    // matches the record.
    Switch->SetEnabled(d && d->GetCurveValid(Kind) && !Off);
    // When the data may not be modified, a curve on offer is always used and one not on offer is
    // always unchecked. Otherwise the user's check stands.
    if (!ValveCanBeModified->GetChecked()) {
        Switch->SetChecked(Switch->GetEnabled());
        Switch->SetInputState(isDataBase);
    }
}

Extended TCMValveDatabase::GetKvs() const
{
    tValveDescription* d = VD();
    if (!d) return NA;
    // kv100m replaces kvs only when both are available; on its own it is not used. With 98 and 100
    // the result is 98, with kvs alone it is 100. The Cv pair below works alike.
    const Extended a = AreAvail(d->kv100m(), d->kvs()) ? d->kv100m() : d->kvs();
    const Extended b = AreAvail(d->Cv100m(), d->Cvs()) ? d->Cv100m() : d->Cvs();
    // With both figures present, the unit set for kvs decides: unit 0 takes the Kv figure, any
    // other the Cv figure.
    if (AreAvail(a, b)) return kvs->GetCalcUnitNo() != 0 ? b : a;
    if (IsAvail(a)) return a;
    if (IsAvail(b)) return b;
    return NA;
}

// Never gives NA, so lookups and formulas always have a size to work with. The order is kvs, then
// the suggested value, then 1.5 times kv, then 25: a kv of 40 without a suggestion gives 60. A
// suggestion without a kv is passed over and gives 25.
Extended TCMValveDatabase::GetCalculatedKvs() const
{
    const Extended k = kvs->GetCalcValue();
    if (IsAvail(k)) return k;
    const Extended v = kv->GetCalcValue();
    const Extended s = Suggestedkvs->GetCalcValue();
    if (AreAvail(s, v)) return s;
    if (IsAvail(v)) return 1.5L * v;
    return 25;
}

QString TCMValveDatabase::GetPN() const
{
    tValveDescription* d = VD();
    if (!d) return QString();
    // Standard 1 uses the PN text, standard 2 the class text with PN as substitute. For other ids
    // the pipe class decides.
    switch (d->StandardId()) {
    case 1:
        return d->PNText();
    case 2:
        return d->PNClassText().isEmpty() ? d->PNText() : d->PNClassText();
    default:
        return AnsiByPipeClass() ? d->PNClassText() : d->PNText();
    }
}

QString TCMValveDatabase::GetDN() const
{
    tValveDescription* d = VD();
    if (!d) return QString();
    switch (d->StandardId()) {
    case 1:
        return d->DNText();
    case 2:
        return d->ANSIText().isEmpty() ? d->DNText() : d->ANSIText();
    default:
        return AnsiByPipeClass() ? d->ANSIText() : d->DNText();
    }
}

QString TCMValveDatabase::GetDN1() const
{
    tValveDescription* d = VD();
    if (!d) return QString();
    // Standard 2 has no substitute here, unlike in GetDN. An empty text makes GetDN1FromTable skip
    // the table and turn to the record.
    switch (d->StandardId()) {
    case 1:
        return d->DNInletText();
    case 2:
        return d->ANSIInletText();
    default:
        return AnsiByPipeClass() ? d->ANSIInletText() : d->DNInletText();
    }
}

void TCMValveDatabase::GetPNFromTable()
{
    TDataModuleVDB* db = DataModuleVDB();
    TClientDataSet* t = db ? &db->COVPNTable() : nullptr;
    if (t && t->Locate(QStringLiteral("PNName"), TFieldValue(ListPN->GetText()), loCaseInsensitive)) {
        const Extended v = GetDBExtValue(t->FieldByName(QStringLiteral("PNValue")));
        // The table's figure is raised by 1, so a row with 16 sets 17. A row without a figure
        // passes NA on.
        PNV->SetValue(IsAvail(v) ? v + 1.0L : NA);
        return;
    }
    tValveDescription* d = VD();
    if (!ValveFromDatabase->GetChecked() || !d)
        PNV->IsNotLongerLookedUp();
    else
        SetIfValid(PNV, AnsiByPipeClass() ? d->PNClass() : d->PN());
}

namespace {

// Accepts either naming of a size, DN first. A hit moves the table's cursor, and the callers read
// their column from that row, so no other lookup may come in between.
bool LocateDN(TClientDataSet& t, const QString& text)
{
    return t.Locate(QStringLiteral("DNName"), TFieldValue(text), loCaseInsensitive) ||
           t.Locate(QStringLiteral("ANSIDNName"), TFieldValue(text), loCaseInsensitive);
}

} // namespace

void TCMValveDatabase::GetDNFromTable()
{
    TDataModuleVDB* db = DataModuleVDB();
    TClientDataSet* t = db ? &db->COVDNTable() : nullptr;
    if (t && !ListDN->GetText().isEmpty() && LocateDN(*t, ListDN->GetText())) {
        // The column follows the pipe class, not the name that matched: a DN text under an ANSI
        // pipe class yields the ANSI value of the same row.
        DNV->AssignValue(GetDBExtValue(
            t->FieldByName(AnsiByPipeClass() ? QStringLiteral("ANSIDNValue") : QStringLiteral("DNValue"))));
        return;
    }
    tValveDescription* d = VD();
    if (!ValveFromDatabase->GetChecked() || !d)
        DNV->IsNotLongerLookedUp();
    else
        SetIfValid(DNV, d->DN());
}

// The inlet counterpart of GetDNFromTable, with ListDN1 as the text and the record's inlet size as
// fallback.
void TCMValveDatabase::GetDN1FromTable()
{
    TDataModuleVDB* db = DataModuleVDB();
    TClientDataSet* t = db ? &db->COVDNTable() : nullptr;
    if (t && !ListDN1->GetText().isEmpty() && LocateDN(*t, ListDN1->GetText())) {
        DNV1->AssignValue(GetDBExtValue(
            t->FieldByName(AnsiByPipeClass() ? QStringLiteral("ANSIDNValue") : QStringLiteral("DNValue"))));
        return;
    }
    tValveDescription* d = VD();
    if (!ValveFromDatabase->GetChecked() || !d)
        DNV1->IsNotLongerLookedUp();
    else
        SetIfValid(DNV1, d->DNInlet());
}

void TCMValveDatabase::FilterValveDat7()
{
    // The valve-type table is shared by every document: its current row may be another document's type, so
    // the typical values are those of this module's own valve type.
    TDataModuleVDB* db = DataModuleVDB();
    int typeId = 0;
    try {
        // A failure while finding the type is treated like an unknown type, so that the fallbacks
        // below get their turn: first the key, then the table's current row.
        typeId = ValveTypeIdOfOwnType();
    } catch (const std::exception&) {
        typeId = 0;
    }
    if (typeId == 0) typeId = fValveTypeKey;
    if (typeId == 0 && db && db->COVValveType().RecordCount() > 0)
        typeId = db->COVValveType().FieldByName(QStringLiteral("ValveTypeID"))->AsInteger();
    // Several types share the standard data of another, so the equivalent id is used from here on.
    // Only ids 1 to 4 have a trim switch; for the rest trim stays 0.
    const int t = TDataModuleCDSValves::EquivalentValveTypeID(typeId);
    int trim = 0;
    switch (t) {
    case 1:
        trim = GlobeType->GetSwitchStatus();
        break;
    case 2:
        trim = RotaryType->GetSwitchStatus();
        break;
    case 3:
        trim = ButterflyType->GetSwitchStatus();
        break;
    case 4:
        trim = BallValveType->GetSwitchStatus();
        break;
    default:
        break;
    }
    // Ids count from 1 and the detail function from 0, so id 4 goes in as 3. Both limits at 0
    // matter: an unknown id of 0 would otherwise wrap to 255 in the Byte, and a trim switch
    // without a selection may be negative.
    fTrimType = tValveDescription::GetValveTypedetails(Byte(std::max(t - 1, 0)), std::max(trim, 0));
    // A hit leaves the standard valve table on the matching row, which StoreValveModifiers reads
    // next. The flow direction is passed counting from 1.
    const bool found = DataModuleCDSValves().LocateStandardValve(
        t, fTrimType, InwardFlow->GetSwitchStatus() + 1, GetCalculatedKvs());
    StoreValveModifiers(found);
}

// Keeps the typical values in the located record, from where DefaultValveValues takes them;
// without a record nothing is stored. When no row was found the coefficients stay as
// EmptyValveDataStore gives them, so nothing is left from an earlier type.
void TCMValveDatabase::StoreValveModifiers(bool FromTable)
{
    tValveDescription* d = VD();
    if (!d) return;
    trValveDataStore s = EmptyValveDataStore();
    if (FromTable) {
        TClientDataSet& t = DataModuleCDSValves().cdsValveDat7();
        const auto v = [&t](const char* f) { return GetDBExtValue(t.FieldByName(QString::fromLatin1(f))); };
        s.f1 = v("F1");
        s.f2 = v("F2");
        s.g1 = v("G1");
        s.g2 = v("G2");
        s.fl2 = v("FLQ");
        s.zy = v("XFZ");
        s.xt = v("XT");
        s.fd = v("FD");
        s.rw = v("Rw");
        for (int i = 0; i < 10; ++i) {
            // The column for the second-order FL term is spelled K2Fl, unlike its neighbours K1FL
            // and K3FL; the FD columns are regular.
            const QString fl = i == 2 ? QStringLiteral("K2Fl") : QStringLiteral("K%1FL").arg(i);
            s.flPoly[std::size_t(i)] = GetDBExtValue(t.FieldByName(fl));
            s.fdPoly[std::size_t(i)] = GetDBExtValue(t.FieldByName(QStringLiteral("K%1FD").arg(i)));
        }
    }
    // These limits are the same for every type and are set even when no row was found. They apply
    // where the record names none of its own.
    s.uMaxCav = 3;
    s.uMaxNoCav = 8;
    s.uMaxFlashing = 60;
    s.uMaxPartCav = 5;
    d->SetValveDataStore(s);
}

// The order matters, because later defaults read items filled earlier: fl2_75 and fd_75 lead to
// fd_75c, these lead to zy_75, and Kc_75 needs fl2_75 and zy_75.
void TCMValveDatabase::DefaultValveValues(Extended f1v, Extended f2v, Extended g1v, Extended g2v,
                                          Extended fl2, Extended zy, Extended xt, Extended fd, Extended Kc,
                                          Extended rwv, Extended uMaxCavV, Extended uMaxNoCavV,
                                          Extended uMaxFlashingV, Extended uMaxPartCavV,
                                          bool IgnoreValveValues)
{
    tValveDescription* d = VD();
    const trValveDataStore s = d ? d->ValveDataStore() : EmptyValveDataStore();
    const auto present = [d](teVMs k) { return d && d->GetValveFunction(k).Valid(); };
    const auto either = [](Extended given, Extended stored) { return IsAvail(given) ? given : stored; };
    // Unlike either, this drops a given value when the flag is set: coefficients measured for
    // another type, trim or flow direction do not fit the chosen one.
    const auto own = [IgnoreValveValues](Extended given, Extended stored) {
        return IsAvail(given) && !IgnoreValveValues ? given : stored;
    };
    // An item with a function in the record gets its value by calculation, so no default is
    // written over it.
    if (!present(vmF1)) SetIfValid(f1, either(f1v, s.f1));
    if (!present(vmF2)) SetIfValid(f2, either(f2v, s.f2));
    if (!present(vmG1)) SetIfValid(g1, either(g1v, s.g1));
    if (!present(vmG2)) SetIfValid(g2, either(g2v, s.g2));
    SetIfValid(uMaxCav, either(uMaxCavV, s.uMaxCav));
    SetIfValid(uMaxNoCav, either(uMaxNoCavV, s.uMaxNoCav));
    SetIfValid(uMaxFlashing, either(uMaxFlashingV, s.uMaxFlashing));
    SetIfValid(uMaxPartCav, either(uMaxPartCavV, s.uMaxPartCav));
    SetIfValid(fl2_75, own(fl2, s.fl2));
    SetIfValid(xt_75, own(xt, s.xt));

    if (IsAvail(fd) && !IgnoreValveValues) {
        SetIfValid(fd_75, fd);
    } else if (MultiholePlug() && n0->GetUtilized() && IsAvail(n0->GetValue())) {
        Extended v = s.fd;
        try {
            // Derived from the reciprocal of n0. If the arithmetic raises an error, as for an n0
            // of 0, the typical Fd is used.
            v = Radi(Quot(1, n0->GetValue()));
        } catch (const EMathError&) {
            v = s.fd;
        }
        SetIfValid(fd_75, v);
    } else {
        SetIfValid(fd_75, s.fd);
    }

    const Extended kvsCalc = GetCalculatedKvs();
    const int typeIndex = ValveType->GetSwitchStatus();
    Extended fdc = NA;
    // Evaluated at 75 percent of capacity, so a Kvs of 100 gives a Kv of 75. The clamp keeps a
    // missing flow selection of -1 at 0, within the enumeration.
    Calculatefd(fdc, fd_75->GetValue(), 0.75L * kvsCalc, kvsCalc,
                TDataModuleCDSValves::EquivalentValveTypeID(typeIndex + 1), fTrimType,
                teCvInwardFlow(std::clamp(InwardFlow->GetSwitchStatus(), 0, 2)), fdFunc->GetChecked(), d);
    SetIfValid(fd_75c, fdc);

    if (IsAvail(zy) && !IgnoreValveValues) {
        SetIfValid(zy_75, zy);
    } else {
        // A stored FL2 or Fd of 0 has no cavitation onset: the typical value stands in, and the checks
        // of the coefficients name the cause.
        Extended x = NA;
        try {
            // Works from what the items hold now, including values the user has entered, rather
            // than from the arguments. The multi-hole plug uses the fixed hole diameter in place
            // of a Kv.
            x = MultiholePlug() ? CalculateXfZPerforatedPlug(cHoleDiameter, fd_75c->GetValue(),
                                                             fl2_75->GetValue(), p1->GetCalcValue())
                                : CalculateXfZ(0.75L * kvsCalc, fd_75c->GetValue(), fl2_75->GetValue(),
                                               p1->GetCalcValue());
        } catch (const EMathError&) {
            x = NA;
        }
        SetIfValid(zy_75, IsAvail(x) ? CheckZyFL2(x, fl2_75->GetValue()) : s.zy);
    }

    // A given Kc is taken even when IgnoreValveValues is set, unlike fl2, xt, fd and zy.
    if (IsAvail(Kc)) {
        SetIfValid(Kc_75, Kc);
    } else if (IsAvail(fl2_75->GetValue())) {
        const Extended f = fl2_75->GetValue();
        // The first argument is FL cubed, formed from FL squared: 0.81 gives 0.81 * 0.9 = 0.729.
        // For zero or less NA is passed, which keeps a negative number out of the root. Without
        // any fl2_75 this step is skipped and Kc_75 is left as it is.
        SetIfValid(Kc_75, CheckKcFl2(f > 0 ? f * std::sqrt(f) : NA, f, zy_75->GetValue(), false));
    }
    SetIfValid(rw, either(rwv, s.rw));
}
