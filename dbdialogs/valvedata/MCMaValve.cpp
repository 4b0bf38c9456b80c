/*
 * Holds the data of one valve as calculation items and keeps them consistent with each other, with
 * the valve's description record and with the database tables. Changes arrive in CalcEvent, which
 * adjusts dependent items and, for a new valve type, trim or kvs, fetches typical values; that
 * fetch ends in Calculate. Calculate checks the entered figures, then takes over values from
 * measured curves and compares the coefficients with fTypicalValues. The curve switches are shared
 * state: SetCurveState sets them from the record, and the locked fields and the two curve lists
 * follow them.
 */
#include "dbdialogs/valvedata/MCMaValve.h"

#include "calc/modules/ModuleCalculation.h"
#include "databases/valvedb/DataModuleVDB.h"
#include "databases/valvedesc/ValveDescriptionRecord.h"

#include <type_traits>

MX_DEFINE_CREATABLE_CLASS(TMCMaValve, "TMCMaValve", TMainCalcModule)

namespace {

// The velocity limits of the calculation, m/s.
constexpr Extended cMaxCav = 3.0L;
// The three cavitation limits rise in the same order that CheckVelocities demands of the entered
// values: 3 with cavitation, 5 with partial, 8 without.
constexpr Extended cMaxNoCav = 8.0L;
constexpr Extended cMaxPartCav = 5.0L;
constexpr Extended cMaxFlashing = 60.0L;

constexpr int cMsgAboveLimit = 968;
constexpr int cMsgOrder = 903;
constexpr int cMsgMeasuredWithoutCurve = 915;

// The low-noise design that comes from a measured curve.
constexpr int cLowNoiseMeasured = 3;

QStringList Texts(std::initializer_list<const char*> texts)
{
    QStringList list;
    for (const char* t : texts)
        list << QString::fromUtf8(t);
    return list;
}

// Marks indexes 0 to Count - 1, so a Count of 3 gives 0, 1 and 2. Unlike OneIndex it does not test
// the range, so Count must not exceed the size of the set.
TVisibleIndexes FirstIndexes(int Count)
{
    TVisibleIndexes v;
    for (int i = 0; i < Count; ++i)
        v.set(static_cast<std::size_t>(i));
    return v;
}

// An index outside the set, such as -1, gives an empty set.
TVisibleIndexes OneIndex(int Index)
{
    TVisibleIndexes v;
    if (Index >= 0 && Index < static_cast<int>(v.size()))
        v.set(static_cast<std::size_t>(Index));
    return v;
}

// Types 7, 8 and 9 share the trim list of cVtGlobe, both in TrimIndex and in the choice of the
// list in use.
bool IsGlobeLike(int ValveType)
{
    return ValveType == cVtGlobe || ValveType == 7 || ValveType == 8 || ValveType == 9;
}

} // namespace

// CreateItems has to come first: FillLists and the loop below dereference the item pointers it
// sets.
TMCMaValve::TMCMaValve(TObject* owner) : TMainCalcModule(owner)
{
    CreateItems();
    FillLists();
    BuildParameterList();
    for (TCalcItem* item :
         TCalcItemList{DNInlet,   Seat,      Stroke,    Strut,     DeadAngle, f1,          f2,
                       g1,        g2,        f1func,    f2func,    g1func,    g2func,      dLaCoLiq,
                       dLLiq0500, dLLiq1000, dLLiq2000, dLLiq4000, dLaCoGas,  dLGas0500,   dLGas1000,
                       dLGas2000, dLGas4000, BallValveType, ButterflyType, GlobeType, RotaryType, uMaxNoCav,
                       uMaxCav,   uMaxFlashing, uMaxPartCav, phi0})
        item->SetDetailLevel(dlHigh);
}

TMCMaValve::~TMCMaValve()
{
    // Done here, while the members of this class still exist; in the base destructor virtual calls
    // no longer reach its overrides.
    SetActive(false);
}

void TMCMaValve::CreateItems()
{
    // A null caption or symbol leaves the item's own text untouched.
    const auto label = [this](TCalcItem* item, const char* name, const char* symbol, const char* caption) {
        if (caption)
            item->SetCaption(QString::fromUtf8(caption));
        if (symbol)
            item->SetShortCaption(QString::fromUtf8(symbol));
        FItems.emplace_back(QString::fromLatin1(name), item);
        DeclareItem(QString::fromLatin1(name), item);
    };
    // The quantity is used only for types derived from TCalcParameter. The other branch is
    // discarded at compile time, so switches need no constructor that takes a quantity.
    const auto make = [this]<class T>(T*& member, TQuantity quantity) {
        if constexpr (std::is_base_of_v<TCalcParameter, T>)
            member = NewItem<T>(quantity);
        else
            member = NewItem<T>();
    };
// The member's identifier is also the name the item is declared under, so renaming a member
// renames its item as well.
#define VALVE_DATA_MAKE(Name, Kind, Q, Symbol, Caption)                                                      \
    make(Name, Q);                                                                                           \
    label(Name, #Name, Symbol, Caption);
    VALVE_DATA_ITEMS(VALVE_DATA_MAKE)
#undef VALVE_DATA_MAKE
}

// The position of a text is its code elsewhere, so new texts must not shift the old ones.
// "Messwerte" stands at position 3 of the low-noise list, which is the value of cLowNoiseMeasured.
void TMCMaValve::FillLists()
{
    GlobeType->AssignValues(Texts({" ", "Parabolic plug", "V-port plug", "Cage trim", "Multihole plug",
                                   "Sitzgefuehrter Konturkegel"}));
    RotaryType->AssignValues(Texts({" ", "Eccentric ball valve", "Eccentric plug valve"}));
    ButterflyType->AssignValues(Texts({" ", "Swing through 70 deg. centered shaft", "Fluted vane 70 deg.",
                                       "Excentric shaft", "Swing through 60 deg. centered shaft"}));
    BallValveType->AssignValues(Texts({" ", "Full bore", "Segmented ball"}));
    CharacteristicType->AssignValues(Texts({"Gleichprozentig", "Linear", "Modifiziert", "Auf/Zu", "Messwerte",
                                            "Messwerte (gl)", "Messwerte (lin)", "Messwerte (a/z)",
                                            "Messwerte (mod.gl)"}));
    InwardFlow->AssignValues(Texts({"Gegen Schliessrichtung", "In Schliessrichtung", "Beliebig"}));
    const QStringList lowNoise = Texts({"Keine", "VaduvaVazo", "Lochzylinder", "Messwerte"});
    LowNoiseDesignLiq->AssignValues(lowNoise);
    LowNoiseDesignGas->AssignValues(lowNoise);
}

// Without an open table the list stays empty; Calculate sees the count of 0 and tries again on its
// next run.
void TMCMaValve::InitSwitchesValveType()
{
    ValveType->RemoveAllValues();
    // Unsorted, the entries keep the row order of the table.
    ValveType->SetSorted(false);
    TDataModuleVDB* db = DataModuleVDB();
    if (!db || !db->COVVTypeName().Active())
        return;
    TClientDataSet& names = db->COVVTypeName();
    for (names.First(); !names.Eof(); names.Next())
        ValveType->AddValue(names.FieldByName(QStringLiteral("VTypeName"))->AsString());
}

// Gives the chosen trim counted from 1, or 0 for a type without a trim list. The blank first entry
// counts too: "V-port plug" at position 2 gives 3.
int TMCMaValve::TrimIndex() const
{
    const int type = ValveTypeIndex();
    const TCalcListSwitch* trim = nullptr;
    if (IsGlobeLike(type))
        trim = GlobeType;
    else if (type == cVtRotary)
        trim = RotaryType;
    else if (type == cVtButterfly)
        trim = ButterflyType;
    else if (type == cVtBall)
        trim = BallValveType;
    return trim ? trim->GetSwitchStatus() + 1 : 0;
}

void TMCMaValve::GetTypicalValues()
{
    const int type = ValveTypeIndex();
    const int flow = InwardFlow->GetSwitchStatus() + 1;
    // A negative type must not reach the Byte cast, where -1 would become 255; it gets trim code 0
    // instead.
    const int trimCode = type < 0 ? 0 : tValveDescription::GetValveTypedetails(Byte(type), TrimIndex());
    // Type and flow direction are passed counted from 1, so the first flow entry is 1 and a type
    // of -1 becomes 0.
    DataModuleCDSValves().GetTypicalValues7(type + 1, trimCode, flow, GetKvsValue(), fTypicalValues);
    // CheckTypical, run from here, compares f1, f2, g1 and g2 with the values just fetched.
    Calculate();
}

// GetVMByName and SetCurveState walk the ids from vmXt to vmSigma_mr and use the result without a
// null test, so each id in that range needs a case here.
TCalcSwitch* TMCMaValve::FunctionSwitch(int FunctionId) const
{
    switch (FunctionId) {
    case vmXt: return xtfunc;
    case vmFl2: return fl2func;
    case vmZy: return zyfunc;
    case vmFd: return fdfunc;
    case vmLowNoiseGas: return dlaGasFunc;
    case vmLowNoiseLiq: return dlaLiqFunc;
    case vmCharacteristic: return CharFunc;
    case vmF1: return f1func;
    case vmF2: return f2func;
    case vmG1: return g1func;
    case vmG2: return g2func;
    case vmKc: return kcfunc;
    case vmSigma_mr: return Sigma_mrFunc;
    default: return nullptr;
    }
}

// Finds the id of a curve from its switch's name, ignoring case; 0 means that no switch has this
// name.
int TMCMaValve::GetVMByName(const QString& Name) const
{
    for (int id = vmXt; id <= vmSigma_mr; ++id)
        if (Name.compare(FunctionSwitch(id)->GetName(), Qt::CaseInsensitive) == 0)
            return id;
    return 0;
}

Extended TMCMaValve::GetKvsValue() const
{
    const Extended kv = kvs->GetCalcValue();
    if (IsAvail(kv))
        return kv;
    // Cvs holds the capacity in m3/h as Kvs does (its field shows US gallons).
    return Cvs->GetCalcValue();
}

// Turns the name of a nominal size into its number, trying the DN names first and the ANSI names
// second. The result is 0 for an empty or unknown name or a closed table, which CheckSeat takes as
// nothing to compare.
Extended TMCMaValve::GetDNValue(const QString& Name) const
{
    TDataModuleVDB* db = DataModuleVDB();
    if (Name.isEmpty() || !db || !db->COVDNTable().Active())
        return 0;
    TClientDataSet& sizes = db->COVDNTable();
    // The name is looked for as a value, so that no text of it is ever read as a filter.
    const struct TFilteredState
    {
        TClientDataSet& T;
        bool Filtered;
        // Runs on each way out, after the return value has been read, so restoring the filter
        // cannot change the result. The exception is swallowed because one leaving a destructor
        // would end the program.
        ~TFilteredState()
        {
            try {
                T.SetFiltered(Filtered);
            } catch (const EMxException&) {
            }
        }
    } restore{sizes, sizes.Filtered()};
    // With a filter on, Locate could miss a size whose row is hidden.
    sizes.SetFiltered(false);
    if (sizes.Locate(QStringLiteral("DNName"), TFieldValue(Name)))
        return sizes.FieldByName(QStringLiteral("DNValue"))->AsExtended();
    if (sizes.Locate(QStringLiteral("ANSIDNName"), TFieldValue(Name)))
        return sizes.FieldByName(QStringLiteral("ANSIDNValue"))->AsExtended();
    return 0;
}

// Null when the record is of another type; SetCurveState then treats the valve as one without
// curves.
tValveDescription* TMCMaValve::Description() const
{
    return dynamic_cast<tValveDescription*>(&ValveType->GetValveDescription());
}

void TMCMaValve::CalcEvent(tCalcEvent event, TCalcItem* item)
{
    TMainCalcModule::CalcEvent(event, item);
    if (event != ceValueFieldChange || !item)
        return;
    if (item == kvs || item == Cvs)
        KeepOneCapacity(item);
    // At most one trim list is in use at a time, and for a type outside these groups none is. This
    // is set before the typical values are fetched and the recalculation runs.
    if (item == ValveType) {
        const int type = ValveTypeIndex();
        GlobeType->SetUtilized(IsGlobeLike(type));
        RotaryType->SetUtilized(type == cVtRotary);
        ButterflyType->SetUtilized(type == cVtButterfly);
        BallValveType->SetUtilized(type == cVtBall);
    }
    if (item == ValveType || item == GlobeType || item == RotaryType || item == ButterflyType ||
        item == BallValveType || item == kvs)
        GetTypicalValues();
    // With one size for valve and line, the inlet follows DNV both when the switch is set and on
    // later changes of DNV. Clearing the switch leaves the last copied size in DNInlet.
    if ((item == LineValveSize && LineValveSize->GetChecked()) || (item == DNV && LineValveSize->GetChecked()))
        DNInlet->SetText(DNV->GetText());
}

void TMCMaValve::KeepOneCapacity(TCalcItem* Typed)
{
    // A valve read in brings both figures as its record holds them; only a figure typed gives the other. A
    // figure emptied leaves the other as the valve's capacity.
    if (!GetActive() || GetIsLoading() || Typed->GetInputState() != isUser)
        return;
    const Extended value = static_cast<TInputParameter*>(Typed)->GetValue();
    // The number is copied without conversion, since both items hold the capacity in the same
    // unit.
    TInputParameter* to = Typed == kvs ? Cvs : kvs;
    // Also stops an endless exchange: should writing the other figure bring its own change event
    // here, this one already holds the same value as user input. An equal value that is not yet
    // user input is still written, to change its state.
    if (IsNA(value) || (to->GetValue() == value && to->GetInputState() == isUser))
        return;
    to->SetValuesParallel(value, isUser, to->GetCalcUnitNo(), false);
}

// SetCurveState must run before FillCurveLists, which reads the switches it sets.
void TMCMaValve::Calculate()
{
    CalculateBetweenHooks(*this, [this] {
        TMainCalcModule::Calculate();
        CheckVelocities();
        CheckOrder(fl2_75, kc_75, false);
        CheckOrder(fl2_75, zy_75, false);
        CheckOrder(kc_75, zy_75, false);
        // CheckSeat relies on this test and reads the seat without checking that it is available.
        if (IsAvail(Seat->GetCalcValue())) {
            CheckSeat(DNV);
            CheckSeat(DNInlet);
        }
        if (ValveType->GetValueCount() == 0)
            InitSwitchesValveType();
        SetCurveState(Description());
        FillCurveLists();
        CheckParameters({kvs, Cvs, fl2_75, zy_75, xt_75, fd_75, kc_75, InwardFlow, ValveType, VManufacturer, VSeries});
        // These four are passed on only once they have a value, unlike the parameters above, which
        // are passed in any case.
        for (TInputParameter* p : {DeadAngle, Seat, Stroke, Strut})
            if (IsAvail(p->GetCalcValue()))
                CheckParameters({p});
        CheckTypical();
        SetLineValveSizeState();
    });
}

void TMCMaValve::CheckVelocities()
{
    const std::pair<TInputParameter*, Extended> limits[] = {
        {uMaxCav, cMaxCav}, {uMaxNoCav, cMaxNoCav}, {uMaxPartCav, cMaxPartCav}, {uMaxFlashing, cMaxFlashing}};
    for (const auto& [p, limit] : limits) {
        const Extended v = p->GetCalcValue();
        // A value equal to the limit passes: uMaxCav may be 3 m/s, while 3.5 brings the message
        // with the limit in the field's own unit.
        if (IsAvail(v) && v > limit)
            CreateMessage(cMsgAboveLimit, {p}, {p->ConvertToUnitString(limit)});
    }
    CheckOrder(uMaxPartCav, uMaxCav, true);
    CheckOrder(uMaxNoCav, uMaxCav, true);
    // Not covered by the two checks before it: if uMaxPartCav is empty, both of those leave early
    // or miss this pair.
    CheckOrder(uMaxNoCav, uMaxPartCav, true);
    for (const auto& [p, limit] : limits)
        if (IsAvail(p->GetCalcValue()))
            CheckParameters({p});
}

// Greater must not be below Smaller; a violation is shown at both, each message naming Greater first. The
// velocities show it at the smaller one first, the factors at the greater one.
void TMCMaValve::CheckOrder(TCalcParameter* Greater, TCalcParameter* Smaller, bool SmallerFirst)
{
    const Extended g = Greater->GetCalcValue();
    const Extended s = Smaller->GetCalcValue();
    // Equal values are in order, and a missing one ends the check. With 0.6 as Greater and 0.7 as
    // Smaller both messages follow.
    if (!AreAvail(g, s) || !(s > g))
        return;
    TCalcParameter* first = SmallerFirst ? Smaller : Greater;
    TCalcParameter* second = SmallerFirst ? Greater : Smaller;
    CreateMessage(cMsgOrder, {first, Greater, Smaller});
    CreateMessage(cMsgOrder, {second, Greater, Smaller});
}

void TMCMaValve::CheckSeat(TDataListSwitch* Size)
{
    const Extended d = GetDNValue(Size->GetText());
    // A size of 50 with a seat of 65 is reported at both fields; an unknown size gives 0 and is
    // skipped.
    if (d > 0 && d < Seat->GetCalcValue()) {
        CreateMessage(cMsgOrder, {Size, Size, Seat});
        CreateMessage(cMsgOrder, {Seat, Size, Seat});
    }
}

void TMCMaValve::FillFromCurve(TCalcSwitch* Func, TInputParameter* Parameter, Extended Value)
{
    // Unlocked first, so that a field whose curve has gone can be edited again; it keeps the last
    // value taken from the curve.
    Parameter->SetReadOnly(false);
    if (!Func->GetChecked())
        return;
    Parameter->SetValue(Value);
    Parameter->SetReadOnly(true);
}

// A list whose value follows a curve shows only that value and is fixed; otherwise it offers its first
// OpenCount values.
void TMCMaValve::SetFixedList(TCalcListSwitch* List, TCalcSwitch* Func, int FixedIndex, int OpenCount)
{
    // For the low-noise lists, a curve leaves only entry 3 visible and chosen; without one,
    // entries 0 to 2 are offered. Opening the list does not change the chosen entry.
    List->SetReadOnly(false);
    if (Func->GetChecked()) {
        List->SetSwitchStatus(FixedIndex);
        List->SetVisibleIndexes(OneIndex(FixedIndex));
        List->SetReadOnly(true);
    } else {
        List->SetVisibleIndexes(FirstIndexes(OpenCount));
    }
}

void TMCMaValve::SetCurveState(tValveDescription* D)
{
    // Without a description all switches are cleared, so the 0 passed below as the fixed index is
    // never used.
    for (int id = vmXt; id <= vmSigma_mr; ++id)
        FunctionSwitch(id)->SetChecked(D && D->GetCurveValid(static_cast<teVMs>(id)));
    SetFixedList(CharacteristicType, CharFunc, D ? int(D->CharacteristicType()) : 0, int(ctMeasuredValues));
    // The measured entries are hidden now, but one chosen earlier may still be set, since
    // SetFixedList leaves the status alone when there is no curve.
    if (!CharFunc->GetChecked() && CharacteristicType->GetSwitchStatus() >= int(ctMeasuredValues))
        CreateMessage(cMsgMeasuredWithoutCurve, {CharacteristicType});
    if (D) {
        FillFromCurve(fl2func, fl2_75, D->FlSquare75());
        FillFromCurve(zyfunc, zy_75, D->Zy75());
        FillFromCurve(xtfunc, xt_75, D->Xt75());
        FillFromCurve(kcfunc, kc_75, D->Kc75());
        FillFromCurve(fdfunc, fd_75, D->Fd100());
        FillFromCurve(f1func, f1, D->InterceptLiq());
        FillFromCurve(f2func, f2, D->InclinationLiq());
        FillFromCurve(g1func, g1, D->InterceptGas());
        FillFromCurve(g2func, g2, D->InclinationGas());
    } else {
        for (TInputParameter* p : {fl2_75, zy_75, xt_75, kc_75, fd_75, f1, f2, g1, g2})
            p->SetReadOnly(false);
    }
    SetFixedList(LowNoiseDesignLiq, dlaLiqFunc, cLowNoiseMeasured, cLowNoiseMeasured);
    SetFixedList(LowNoiseDesignGas, dlaGasFunc, cLowNoiseMeasured, cLowNoiseMeasured);
}

void TMCMaValve::FillCurveLists()
{
    for (TCalcSwitch* s : {CharFunc, fl2func, zyfunc, xtfunc, fdfunc, kcfunc, dlaLiqFunc, f1func, f2func,
                           dlaGasFunc, g1func, g2func, Sigma_mrFunc}) {
        // Each name is put into one list and taken out of the other. The tests for presence allow
        // repeated runs, as each Calculate comes through here, without duplicate names.
        TCalcListSwitch* into = s->GetChecked() ? EnteredCurves : FreeCurves;
        TCalcListSwitch* outOf = s->GetChecked() ? FreeCurves : EnteredCurves;
        const QString name = s->GetName();
        if (into->IndexOfText(name) < 0)
            into->AddValue(name);
        if (outOf->IndexOfText(name) >= 0)
            outOf->RemoveValue(name);
    }
}

void TMCMaValve::CheckTypical()
{
    dLaCoGas->CheckTypicalValues(NA, true, false);
    dLaCoLiq->CheckTypicalValues(NA, true, false);
    f1->CheckTypicalValues(fTypicalValues.f1, true, false);
    f2->CheckTypicalValues(fTypicalValues.f2, true, false);
    g1->CheckTypicalValues(fTypicalValues.g1, true, false);
    g2->CheckTypicalValues(fTypicalValues.g2, true, false);
    const auto octaves = [](std::initializer_list<TInputParameter*> items, Extended typical) {
        bool any = false;
        for (TInputParameter* p : items) {
            p->CheckTypicalValues(typical, false, false);
            any = any || p->GetShowAlways();
        }
        // A second pass is needed because the last item may be the one that sets the flag: if one
        // of the four octave values has to be shown, all four are.
        for (TInputParameter* p : items)
            p->SetShowAlways(any);
    };
    octaves({dLLiq0500, dLLiq1000, dLLiq2000, dLLiq4000}, -3.0L);
    octaves({dLGas0500, dLGas1000, dLGas2000, dLGas4000}, 3.0L);
}

// When checked, DNV stands for both ends and the inlet field is hidden; otherwise DNV is labelled
// as the outlet size and the inlet has its own field.
void TMCMaValve::SetLineValveSizeState()
{
    if (LineValveSize->GetChecked()) {
        LineValveSize->SetDetailLevel(dlHigh);
        DNInlet->SetDetailLevel(dlInvisible);
        DNV->SetCaption(QStringLiteral("Ventilnennweite"));
        DNV->SetShortCaption(QStringLiteral("DN"));
    } else {
        LineValveSize->SetDetailLevel(dlLow);
        DNInlet->SetDetailLevel(dlLow);
        DNV->SetCaption(QStringLiteral("Ventilnennweite im Ausgang"));
        DNV->SetShortCaption(QStringLiteral("DN2"));
    }
}
