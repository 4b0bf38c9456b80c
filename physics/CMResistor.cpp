/*
 * Sizes a chain of flow resistors and adds up their noise. A staging object holds the overall
 * state and answers for whichever stage number was set last, while a single resistor object is
 * reloaded with each stage in turn. The last stage is evaluated first to obtain its size, then the
 * stages are walked from 1 upwards, recorded and summed. Typical valve values come from a filtered
 * database table, are kept in a plain store and are copied into items at the start of a run.
 * Substance data lives in a private clone of the document's module, so the staging can set states
 * without disturbing the document.
 */
#include "physics/CMResistor.h"

#include "foundation/numbers/MathUtil.h"
#include "calc/modules/ModuleCalculation.h"
#include "databases/valvedb/DataModuleVDB.h"
#include "databases/valves/CDSValves.h"
#include "fluids/cm/CCMSubstances.h"
#include "foundation/language/dmLanguage.h"
#include "foundation/tables/TableFilter.h"
#include "foundation/tables/TableProcs.h"
#include "foundation/text/StrFunc.h"
#include "physics/StageSubstances.h"
#include "flowbasics/UBasicCalculation.h"

#include <cmath>

MX_DEFINE_CREATABLE_CLASS(TCMResistor, "TCMResistor", TCalcModule)

namespace
{
// Kind casts the switch status to teResistorType, so the position of each caption has to equal the
// value of its enumerator.
constexpr std::array<const char*, 7> cResistorKindCaptions = {
    "Unbestimmt",           "Ventil", "Einlochblende", "Silencer(direkt)", "Silencer(ueber Dach)",
    "Zusaetzliche Stufen im Ventil", "Einspritzduese"};

// More stages than any built structure has; the stage counter of the staging is 16 bits wide.
constexpr Extended cMaxStages = 100;
// Start values of the sizing of the last stage, mm.
constexpr Extended cStartSize = 200;
constexpr Extended cMaxDrilledBore = 20; // mm

// Kvs limits of the typical values: 0 and an empty cell both mean "no limit".
QString KvsLimit(const QString& Field, TFilterOp Op, double Kvs)
{
    // The three conditions are joined by OR (false), whereas FilterValveDat7 joins its parts by
    // AND (true). For MinKvs with LessEqual and a Kvs of 24.5, a row passes if the field is 0,
    // empty or at most 24.5.
    QString c = FilterCondition(Field, TFilterOp::Equal, TFieldValue(0.0));
    AddToFilter(c, FilterIsNull(Field), false);
    AddToFilter(c, FilterCondition(Field, Op, TFieldValue(Kvs)), false);
    return c;
}

template <std::size_t N> void FillSwitch(TCalcListSwitch* Switch, const std::array<const char*, N>& Texts)
{
    for (const char* text : Texts)
        Switch->AddValue(text);
}
} // namespace

// Stores rho1 for both densities and NA in the five fields that only a gas fills. Since every
// field is written, a record reused after a gas run keeps none of its old values.
void tAResistor::SetValuesLiquid(Extended t1_, Extended p1_, Extended p2_, Extended kv_, Extended rho1_,
                                 Extended la_, Extended nBores_, Extended dRes_, Extended nARes_, Extended nDNres_)
{
    SetValuesGas(t1_, p1_, p2_, kv_, rho1_, rho1_, NA, NA, NA, NA, NA, la_, nBores_, dRes_, nARes_, nDNres_);
}

// All parameters share one type, so the compiler accepts swapped arguments; the order has to match
// the calls in SetValuesLiquid and AddResistor.
void tAResistor::SetValuesGas(Extended t1_, Extended p1_, Extended p2_, Extended kv_, Extended rho1_,
                              Extended rho2_, Extended ma_, Extended dnx_, Extended dn03_, Extended dn07_,
                              Extended dn10_, Extended la_, Extended nBores_, Extended dRes_, Extended nARes_,
                              Extended nDNres_)
{
    t1 = t1_;
    p1 = p1_;
    p2 = p2_;
    kv = kv_;
    rho1 = rho1_;
    rho2 = rho2_;
    ma = ma_;
    dnx = dnx_;
    dn03 = dn03_;
    dn07 = dn07_;
    dn10 = dn10_;
    la = la_;
    nBores = nBores_;
    dRes = dRes_;
    nARes = nARes_;
    nDNres = nDNres_;
}

TCMResistor::TCMResistor(TObject* owner)
    : TCalcModule(owner), fResistorStructure(std::make_unique<tResistorStructure>())
{
    // Stores a pointer in fResistorStructure, which therefore has to be made in the initialiser
    // list above.
    CloneDocumentSubstances();
    SteamConverter = NewItem<TCalcSwitch>();
    FixedResistor = NewItem<TCalcSwitch>();
    Phase = NewItem<TCalcListSwitch>();
    FillSwitch(Phase, cPhaseOfAFluidSevenCaptions);
    ValveType = NewItem<TDNVDataListSwitch>();
    fResistor = std::make_unique<tResistor>();
    FlowState = NewItem<TCalcListSwitch>();
    FillSwitch(FlowState, cCavitationStateCaptions);
    // The state is a result written by Run, so it is marked as not coming from the user and cannot
    // be modified.
    FlowState->SetInputState(isDataBase);
    FlowState->SetCanBeModified(false);
    InwardFlow = NewItem<TCalcListSwitch>();
    FillSwitch(InwardFlow, cFlowDirectionCaptions);
    PipeClass = NewItem<TDataMultiSwitch>();
    UseResistors = NewItem<TCalcSwitch>();
    ResistorType = NewItem<TCalcListSwitch>();
    FillSwitch(ResistorType, cResistorKindCaptions);
    NKnown = NewItem<TCalcSwitch>();
    fl2func = NewItem<TCalcSwitch>();
    zyfunc = NewItem<TCalcSwitch>();
    xtfunc = NewItem<TCalcSwitch>();
    fdfunc = NewItem<TCalcSwitch>();
    for (TCalcItem* item : std::initializer_list<TCalcItem*>{fl2func, zyfunc, xtfunc, fdfunc})
        item->SetIsUsed(true);
    t1 = NewItem<TInputParameter>(qTemperature);
    h1 = NewItem<TInputParameter>(qEnthalpy);
    DN2 = NewItem<TInputParameter>(qNominalDiameter);
    kv = NewItem<TOutputParameter>(qKvCv);
    qm = NewItem<TInputParameter>(qMassFlowrate);
    p1 = NewItem<TInputParameter>(qPressureBar);
    dpl = NewItem<TInputParameter>(qPressureDropBar);
    q1 = NewItem<TInputParameter>(qMassFlowrate);
    p2 = NewItem<TInputParameter>(qPressureBar);
    pv1 = NewItem<TInputParameter>(qPressureBar);
    rho1 = NewItem<TInputParameter>(qDensity);
    rho2 = NewItem<TInputParameter>(qDensity);
    kappa1 = NewItem<TInputParameter>(qNoUnitPositive);
    pc = NewItem<TInputParameter>(qPressureBar);
    fl2_75 = NewItem<TModifyParameter>(qFixedPortion);
    zy_75 = NewItem<TModifyParameter>(qFixedPortion);
    xt_75 = NewItem<TModifyParameter>(qFixedPortion);
    fd_75 = NewItem<TModifyParameter>(qFixedPortion);
    for (TCalcItem* item : std::initializer_list<TCalcItem*>{fl2_75, zy_75, xt_75, fd_75})
        item->SetIsUsed(true);
    fl2 = NewItem<TOverruleParameter>(qFixedPortion);
    zy = NewItem<TOverruleParameter>(qFixedPortion);
    xt = NewItem<TOverruleParameter>(qFixedPortion);
    fd = NewItem<TOverruleParameter>(qFixedPortion);
    MaSug = NewItem<TInputParameter>(qNoUnitPositive);
    NRes = NewItem<TModifyParameter>(qInteger);
    // A count the staging's 16-bit counter cannot hold is refused instead of wrapping.
    NRes->SetUpperBound(cMaxStages);
    dRes = NewItem<TInOutParameter>(qNominalDiameter);
    xRes = NewItem<TOutputParameter>(qNoUnitPositive);
    LARes = NewItem<TOutputParameter>(qWeightSoundPress);
    NBores = NewItem<TOutputParameter>(qInteger);
    ARes = NewItem<TOverruleParameter>(qNominalDiameter);
    ARes->SetLowerBound(4);
    ARes->SetUpperBound(20);
    DNRes = NewItem<TOutputParameter>(qNominalDiameter);
    DNResMa = NewItem<TOutputParameter>(qNominalDiameter);
    rho2Res = NewItem<TOutputParameter>(qDensity);

// The stringised member name becomes the declared name of the item, so the two change together.
#define PEL_DECLARE(name) DeclareItem(QStringLiteral(#name), name)
    PEL_DECLARE(SteamConverter);
    PEL_DECLARE(FixedResistor);
    PEL_DECLARE(Phase);
    PEL_DECLARE(ValveType);
    PEL_DECLARE(FlowState);
    PEL_DECLARE(InwardFlow);
    PEL_DECLARE(PipeClass);
    PEL_DECLARE(UseResistors);
    PEL_DECLARE(ResistorType);
    PEL_DECLARE(NKnown);
    PEL_DECLARE(fl2func);
    PEL_DECLARE(zyfunc);
    PEL_DECLARE(xtfunc);
    PEL_DECLARE(fdfunc);
    PEL_DECLARE(t1);
    PEL_DECLARE(h1);
    PEL_DECLARE(DN2);
    PEL_DECLARE(kv);
    PEL_DECLARE(qm);
    PEL_DECLARE(p1);
    PEL_DECLARE(dpl);
    PEL_DECLARE(q1);
    PEL_DECLARE(p2);
    PEL_DECLARE(pv1);
    PEL_DECLARE(rho1);
    PEL_DECLARE(rho2);
    PEL_DECLARE(kappa1);
    PEL_DECLARE(pc);
    PEL_DECLARE(fl2_75);
    PEL_DECLARE(zy_75);
    PEL_DECLARE(xt_75);
    PEL_DECLARE(fd_75);
    PEL_DECLARE(fl2);
    PEL_DECLARE(zy);
    PEL_DECLARE(xt);
    PEL_DECLARE(fd);
    PEL_DECLARE(MaSug);
    PEL_DECLARE(NRes);
    PEL_DECLARE(dRes);
    PEL_DECLARE(xRes);
    PEL_DECLARE(LARes);
    PEL_DECLARE(NBores);
    PEL_DECLARE(ARes);
    PEL_DECLARE(DNRes);
    PEL_DECLARE(DNResMa);
    PEL_DECLARE(rho2Res);
#undef PEL_DECLARE
    BuildParameterList();
    for (TCalcItem* item : std::initializer_list<TCalcItem*>{fl2, xt, zy, fd, xRes})
        item->SetDetailLevel(dlHigh);
    // CalcEvent handles its own cases only once this is true, because its handlers use items that
    // do not exist while the constructor is still creating them.
    fItemsMade = true;
    InitSwitches();
}

// Gives the staging its own substance module. Without a document module, or when the clone has
// another type, it returns early: no adapter is made, and Run skips the refresh.
void TCMResistor::CloneDocumentSubstances()
{
    TCMSubstances* source = DocumentSubstances();
    if (!source) return;
    TAncestorCalcModule* made = nullptr;
    // The clone becomes a component of this module, so fCMSubstances does not own it; the
    // destructor takes it out through RemoveComponent.
    source->Clone(this, made, nullptr);
    fCMSubstances = dynamic_cast<TCMSubstances*>(made);
    if (!fCMSubstances) return;
    fCMSubstances->SetActive(true);
    fStageSubstances = std::make_unique<TStageSubstances>(*fCMSubstances);
    // A raw pointer into fStageSubstances, which the destructor clears before the adapter is
    // destroyed.
    fResistorStructure->CMSubstances = fStageSubstances.get();
}

// Gives null when the owner offers no substance modules or has no compound module at the moment,
// so callers have to test the result.
TCMSubstances* TCMResistor::DocumentSubstances() const
{
    // Asked at each use: the document may replace its compound module.
    const auto* owner = dynamic_cast<const ISubstanceModuleOwner*>(GetOwner());
    TCCMSubstances* compound = owner ? owner->GetCCMSubstances1() : nullptr;
    return compound ? &compound->CMSubstances() : nullptr;
}

// Refills the valve types in database order, with sorting off. Without a database the list stays
// empty, and Run calls this again as long as it is empty.
void TCMResistor::InitSwitches()
{
    ValveType->ClearValues();
    ValveType->SetSorted(false);
    TDataModuleVDB* db = DataModuleVDB();
    if (!db) return;
    try {
        TClientDataSet& names = db->COVVTypeName();
        for (names.First(); !names.Eof(); names.Next())
            ValveType->AddValue(names.FieldByName(QStringLiteral("VTypeName"))->AsString());
    } catch (...) {
        // A failure halfway would leave a partial list that Run takes for complete; emptying it
        // makes the next run try again.
        ValveType->ClearValues();
    }
}

// The same key again returns at once, so the table is filtered only when the type really changes.
void TCMResistor::SetValveTypeKey(int Key)
{
    if (Key == fValveTypeKey)
        return;
    fValveTypeKey = Key;
    FilterValveDat7();
}

void TCMResistor::FilterValveDat7()
{
    // The module's own valve type, not the valve-type table's current row: every look-up of every module
    // moves that cursor.
    const int type = TDataModuleCDSValves::EquivalentValveTypeID(fValveTypeKey);
    // The Kvs as two decimals would show it; typed values, so that no locale-formatted number reaches the
    // filter.
    const double kvs = static_cast<double>(RoundDigits(GetCalculatedKvs(), 2));
    // With type 3, a Kvs of 30 and switch status 0 the filter asks for ValveType = 3, MinKvs at
    // most 30 or unlimited, MaxKvs at least 30 or unlimited, and FlowDirection = 1.
    QString filter = FilterCondition(QStringLiteral("ValveType"), TFilterOp::Equal, TFieldValue(type));
    AddToFilter(filter, KvsLimit(QStringLiteral("MinKvs"), TFilterOp::LessEqual, kvs), true);
    AddToFilter(filter, KvsLimit(QStringLiteral("MaxKvs"), TFilterOp::GreaterEqual, kvs), true);
    // The table counts flow directions from 1 and the switch from 0, hence the added 1.
    AddToFilter(filter,
                FilterCondition(QStringLiteral("FlowDirection"), TFilterOp::Equal,
                                TFieldValue(InwardFlow->GetSwitchStatus() + 1)),
                true);
    TClientDataSet& t = DataModuleCDSValves().cdsValveDat7();
    // The table is reached through a global accessor and may carry a filter set elsewhere, so its
    // text and its on/off state are each compared before being set.
    if (t.Filter() != filter)
        t.SetFilter(filter);
    if (!t.Filtered())
        t.SetFiltered(true);
    // Puts the cursor on the first match, the row StoreValveModifiers reads next; further matches
    // are not used.
    t.First();
    StoreValveModifiers();
}

// Copies the current row into fValveDataStore, so that later runs take the typical values from
// there and do not depend on where the table's cursor stands.
void TCMResistor::StoreValveModifiers()
{
    TClientDataSet& t = DataModuleCDSValves().cdsValveDat7();
    trValveDataStore& s = fValveDataStore;
    const bool any = !t.IsEmpty();
    // Without a matching row every typical value is missing, never the values of some other row.
    auto value = [&](const char* field) {
        return any ? GetDBExtValue(t.FieldByName(QString::fromLatin1(field))) : NA;
    };
    s.f1 = value("F1");
    s.f2 = value("F2");
    s.g1 = value("G1");
    s.g2 = value("G2");
    s.fl2 = value("FLQ");
    s.zy = value("XFZ");
    s.xt = value("XT");
    s.fd = value("FD");
    // Ten coefficients per polynomial: i = 3 reads the columns K3FD and K3FL. The temporary byte
    // array behind constData lives until the end of the full expression, long enough for the
    // look-up inside value.
    for (int i = 0; i < 10; ++i) {
        s.fdPoly[std::size_t(i)] = value(QStringLiteral("K%1FD").arg(i).toLatin1().constData());
        s.flPoly[std::size_t(i)] = value(QStringLiteral("K%1FL").arg(i).toLatin1().constData());
    }
}

// Has to run before InitResistor, which reads these four items and passes them to the resistor.
void TCMResistor::GetValveModifiers()
{
    fl2_75->AssignValue(fValveDataStore.fl2);
    xt_75->AssignValue(fValveDataStore.xt);
    fd_75->AssignValue(fValveDataStore.fd);
    zy_75->AssignValue(fValveDataStore.zy);
}

// Goes from the displayed text to the type's ID and from there to its row in the type table. The
// order of the two Locate calls is fixed: the first places the cursor from which the second takes
// the ID.
void TCMResistor::LookUpValveType()
{
    TDataModuleVDB* db = DataModuleVDB();
    if (db) {
        TClientDataSet& names = db->COVVTypeName();
        TClientDataSet& types = db->COVValveType();
        if (names.Locate(QStringLiteral("VTypeName"), TFieldValue(ValveType->GetText()), loCaseInsensitive) &&
            types.Locate(QStringLiteral("ValveTypeID"),
                         TFieldValue(names.FieldByName(QStringLiteral("ValveTypeId"))->AsInteger()))) {
            ValveType->IsLookedUpAgain();
            SetValveTypeKey(types.FieldByName(QStringLiteral("ValveTypeId"))->AsInteger());
            return;
        }
    }
    // Reached without a database or when either look-up fails; the item gives up its looked-up
    // state, while the key and the stored typical values stay as they were.
    ValveType->IsNotLongerCalculated();
}

void TCMResistor::DoAfterTranslate()
{
    // Saved first, because InitSwitches empties the list. After the refill the saved text is
    // translated and set again, so the selection survives the change of language; without a
    // database it is set back unchanged.
    const QString text = ValveType->GetText();
    TCalcModule::DoAfterTranslate();
    TDataModuleVDB* db = DataModuleVDB();
    // The database language has to change before InitSwitches, which reads the valve type names
    // from this database.
    if (db)
        if (const TDataModuleLanguages* languages = DataModuleLanguages())
            db->SetLanguageNo(languages->ActiveLanguageNo() + 2, languages->DataBaseLanguageNo());
    InitSwitches();
    ValveType->SetText(db ? db->TranslatedValveType(text) : text);
}

void TCMResistor::CalcEvent(tCalcEvent event, TCalcItem* item)
{
    if (fItemsMade && event == ceValueFieldChange && item == ValveType)
        LookUpValveType();
    // Filters directly instead of through SetValveTypeKey, which would return at once because the
    // type has not changed, only the direction.
    if (fItemsMade && event == ceValueFieldChange && item == InwardFlow)
        FilterValveDat7();
    if (fItemsMade && event == ceValueFieldChange && item == ResistorType) {
        const teResistorType kind = Kind();
        if (kind == rtSingleHole) {
            // The bore of a single hole is sized.
            dRes->SetUpperBound(10000);
            dRes->SetValue(NA);
            dRes->SetInputState(isCalculated);
        } else if (tResistor::IsDrilled(kind)) {
            // The bore of a drilled field is chosen by the user from the bore table.
            dRes->IsNotLongerCalculated();
            dRes->SetUpperBound(cMaxDrilledBore);
            const Extended v = dRes->GetValue();
            // A bore left over from a single hole may lie above the new bound: 120 becomes 5,
            // while 12 stays. The availability test keeps a missing bore missing instead of
            // turning it into 5.
            if (IsAvail(v) && v > cMaxDrilledBore)
                dRes->SetValue(5);
        }
    }
    TCalcModule::CalcEvent(event, item);
}

TCMResistor::~TCMResistor()
{
    // No calculation while the items go.
    SetActive(false);
    ClearResistorList();
    // The order follows the references: the structure lets go of the adapter, the adapter is
    // destroyed, and only then does the clone it was built on go.
    fResistorStructure->CMSubstances = nullptr;
    fStageSubstances.reset();
    // The clone goes while this module is still whole.
    if (fCMSubstances)
        RemoveComponent(fCMSubstances).reset();
}

// Estimates the Kvs as 1.5 times the calculated kv, so 20 gives 30. A missing kv gives 0, and the
// filter then drops every row with a positive MinKvs.
Extended TCMResistor::GetCalculatedKvs() const
{
    const Extended v = kv->GetCalcValue();
    return IsAvail(v) ? 1.5L * v : 0;
}

void TCMResistor::ClearResistorList()
{
    fResistorList.clear();
    // Tells AddResistor to make new records instead of looking for old ones to overwrite.
    fResistorListCleared = true;
}

// A status outside the caption array, such as -1 or 7, becomes rtUnknown, which switches the
// sizing off; the cast therefore sees only positions that have a caption.
teResistorType TCMResistor::Kind() const
{
    const int s = ResistorType->GetSwitchStatus();
    return s >= 0 && s < int(cResistorKindCaptions.size()) ? static_cast<teResistorType>(s) : rtUnknown;
}

void TCMResistor::Utilize(std::initializer_list<TCalcItem*> Items, bool Value)
{
    for (TCalcItem* item : Items)
        item->SetUtilized(Value);
}

// An inactive module returns before the hooks, so after SetActive(false) in the destructor neither
// the hooks nor Run touch the items.
void TCMResistor::Calculate()
{
    if (!GetActive())
        return;
    CalculateBetweenHooks(*this, [this] { Run(); });
}

// Decides which items take part for kind K, in three passes: first the group shared by all kinds,
// then the items of the kind itself, and last those that depend on the phase. Inputs the kind
// cannot do without are checked on the way.
void TCMResistor::UpdateUtilization(teResistorType K)
{
    // With resistors off or the kind unknown, the whole group is taken out of use and no input is
    // checked, so nothing is asked of the user.
    if (!UseResistors->GetChecked() || K == rtUnknown) {
        Utilize({FlowState, InwardFlow, ValveType, NKnown, fl2_75, zy_75, xt_75, fd_75, fl2, zy, xt, fd, MaSug, NRes,
                 dRes, xRes, LARes, NBores, ARes, DNRes, DNResMa, dpl},
                false);
        return;
    }
    Utilize({FlowState, NKnown, fd_75, fd, NRes, xRes, LARes}, true);
    dpl->SetUtilized(K == rtSilencerIndirect);
    if (K == rtValve) {
        Utilize({ValveType, InwardFlow}, true);
        Utilize({dRes, NBores, ARes, DNRes, DNResMa}, false);
        CheckParameters({ValveType, InwardFlow});
    } else if (K == rtSingleHole) {
        dRes->SetUtilized(true);
        Utilize({ValveType, InwardFlow, NBores, ARes, DNRes, DNResMa}, false);
        CheckParameters({dRes});
    } else if (tResistor::IsDrilled(K)) {
        Utilize({dRes, NBores, ARes, DNRes}, true);
        DNResMa->SetUtilized(!Liquid());
        Utilize({ValveType, InwardFlow}, false);
        CheckParameters({dRes});
    } else if (K == rtInjectionNozzle) {
        Utilize({dRes, ValveType, InwardFlow, NBores, ARes, DNRes, DNResMa}, false);
    }
    // Applies to each known kind, whatever the branches above chose: a liquid uses zy and fl2,
    // other phases use xt, kappa1 and MaSug.
    const bool liquid = Liquid();
    Utilize({zy_75, zy, fl2, fl2_75}, liquid);
    Utilize({xt_75, xt, kappa1, MaSug}, !liquid);
}

// One full pass: typical values and inlet state go in, the stages are sized and summed, or the
// results are blanked when an input is missing. Messages comes last because it reads the level
// assigned here.
void TCMResistor::Run()
{
    if (ValveType->GetValueCount() == 0)
        InitSwitches();
    GetValveModifiers();
    const teResistorType kind = Kind();
    tResistorStructure& s = *fResistorStructure;
    const int phase = Phase->GetSwitchStatus();
    if (phase >= 0 && phase < int(cPhaseOfAFluidSevenCaptions.size()))
        s.SetPhase(static_cast<TEPhase>(phase));

    // The inlet pressure that the staging and Messages work with; it stays equal to p1 unless the
    // correction below succeeds.
    fP1eff = p1->GetCalcValue();
    if (kind == rtSilencerIndirect) {
        const Extended vdpl = dpl->GetCalcValue(), vp1 = p1->GetCalcValue(), vqm = qm->GetCalcValue(),
                       vq1 = q1->GetCalcValue();
        if (AreAvail(vdpl, vp1, vqm, vq1) && vq1 != 0) {
            // Scales the pressure drop dpl, taken at flow q1, with the square of the flow ratio.
            // With p1 = 10, dpl = 2, qm = 50 and q1 = 100, r is 0.5 and the result is 10 - 2 *
            // 0.25 = 9.5.
            const Extended r = vqm / vq1;
            const Extended v = vp1 - vdpl * r * r;
            // An overflow counts as a failed correction.
            if (std::abs(v) < NA)
                fP1eff = v;
        }
    }
    // Takes over the document's current substances on each run, leaving out the two listed items.
    if (fCMSubstances && GetActive())
        if (TCMSubstances* source = DocumentSubstances())
            // The staging sets the state along the stages itself.
            fCMSubstances->Assign(*source, {source->T1, source->p1});

    s.SetT1(t1->GetCalcValue());
    s.Seth1(h1->GetCalcValue());
    s.SetP1(fP1eff);
    s.SetP2(p2->GetCalcValue());
    s.SetPv(pv1->GetCalcValue());
    s.SetRho1(rho1->GetCalcValue());
    const Extended n = NRes->GetCalcValue();
    // The range is tested before the cast because converting a floating value that does not fit
    // the integer type is undefined in C++. 3.7 gives 3 stages; a missing or negative count, or
    // one above 100, gives 0, which skips the sizing below.
    s.SetNRes(NRes->GetValueState() == vsNormal && IsAvail(n) && n >= 0 && n <= cMaxStages
                  ? static_cast<std::uint16_t>(std::trunc(n))
                  : std::uint16_t(0));

    UpdateUtilization(kind);
    xRes->AssignValue(s.GetXRes());

    tResistor& r = *fResistor;
    if (IsAvail(s.GetP1()) && IsAvail(s.GetP2()) && s.GetNRes() > 0 && UseResistors->GetChecked() &&
        kind != rtUnknown) {
        r.SetValveDescription(dynamic_cast<const IValveDescription*>(&ValveType->GetValveDescription()));
        // Only a starting point: both sizes are replaced as soon as the last stage has been
        // evaluated.
        r.SetDNLast(cStartSize);
        r.SetdResLast(cStartSize);
        r.SetFl2(fl2->GetCalcValue(), fl2->GetDoNotCalculate());
        r.SetXT(xt->GetCalcValue(), xt->GetDoNotCalculate());
        r.SetZy(zy->GetCalcValue(), zy->GetDoNotCalculate());
        r.SetFd(fd->GetCalcValue(), fd->GetDoNotCalculate());
        r.SetARes(ARes->GetCalcValue(), ARes->GetInputState() == isUser);
        InitResistor();
        const int count = s.GetNRes();
        // The last stage is loaded ahead of all others, and its diameter and bore replace the
        // start value 200. The loop further down relies on these sizes being in place.
        UpdateResistor(count);
        r.SetDNLast(r.GetDNRes());
        r.SetdResLast(r.GetDRes());
        // With a fixed resistor the geometry is input, so nothing is written back over it.
        // Otherwise an ARes typed by the user is still left alone.
        if (!FixedResistor->GetChecked()) {
            DNResMa->AssignValue(r.GetDNSugX());
            if (!SteamConverter->GetChecked())
                rho2Res->AssignValue(r.Getrho2());
            DNRes->AssignValue(r.GetDNLast());
            NBores->AssignValue(r.GetNBores());
            if (ARes->GetInputState() != isUser)
                ARes->AssignValue(r.GetARes());
            if (kind == rtSingleHole)
                dRes->AssignValue(r.GetdResLast());
        }
        // Checked after the assignments so that the new sizes are judged, not those of the
        // previous run.
        if (tResistor::IsDrilled(kind))
            CheckParameters({dRes, NBores, ARes, NRes, DNRes});
        // The resistor object still holds stage count here, so the flow state and coefficients
        // shown belong to the last stage.
        FlowState->SetSwitchStatus(static_cast<int>(r.GetFlowState()));
        zy->AssignValue(r.GetZy());
        fl2->AssignValue(r.GetFl2());
        xt->AssignValue(r.GetXT());
        // Fixed resistors keep the records of an earlier run if their number fits, for example
        // three records for three stages, and UpdateResistor restores each stage's geometry from
        // them. In any other case the list is rebuilt from nothing.
        if (FixedResistor->GetChecked() && int(fResistorList.size()) == count)
            fResistorListCleared = false;
        else
            ClearResistorList();
        // Levels are added as energies: each stage contributes 10^(la/10), and the sum is turned
        // back into a level. Two stages of 80 give 2 * 10^8, about 83.
        Extended sum = 0;
        for (int k = 1; k <= count; ++k) {
            UpdateResistor(k);
            AddResistor(k);
            const Extended la = r.GetLARes();
            // One missing level makes the total missing, and the availability test in the other
            // branch keeps later stages from adding to NA.
            if (IsNA(la))
                sum = NA;
            else if (IsAvail(sum))
                sum += std::pow(10.0L, la / 10);
        }
        if (IsAvail(sum))
            sum = Dezibel(sum);
        LARes->AssignValue(sum);
        CheckParameters({xRes, NRes});
    } else {
        // A missing count, or one beyond the bounds, sizes nothing; the check tells the user why.
        if (UseResistors->GetChecked() && kind != rtUnknown)
            CheckParameters({NRes});
        // Blanks what an earlier, successful run may have left, so no old level or coefficient
        // stands next to inputs it does not belong to.
        ClearResistorList();
        LARes->AssignValue(NA);
        zy->AssignValue(NA);
        fl2->AssignValue(NA);
        xt->AssignValue(NA);
        FlowState->SetSwitchStatus(0);
    }
    TCalcModule::Calculate();
    Messages();
}

// Reports one situation at most, the most basic first: no pressure drop, then a liquid inlet at or
// below vapour pressure, then a missing level close to vapour pressure.
void TCMResistor::Messages()
{
    const Extended vp2 = p2->GetValue(), vpv = pv1->GetValue();
    // Compares the corrected inlet pressure, not the displayed one: p1 = 10 reduced to 9.5 is
    // reported against p2 = 9.6 although 10 is larger.
    if (AreAvail(fP1eff, vp2) && fP1eff <= vp2) {
        CreateMessage(903, {p1, p1, p2});
        CreateMessage(903, {p2, p1, p2});
    } else if (Liquid() && AreAvail(fP1eff, vpv) && fP1eff <= vpv) {
        CreateMessage(922, {LARes, p1, pv1});
    } else if (IsNA(LARes->GetCalcValue()) && AreAvail(fP1eff, vpv) &&
               fP1eff <= vpv + tResistorStructure::cVapourMargin) {
        CreateMessage(921, {LARes, p1, pv1});
    }
}

// Loads what stays the same for all stages; the pressures, densities and temperature of a single
// stage follow in UpdateResistor, which has to be called afterwards.
void TCMResistor::InitResistor()
{
    qm->IsNotLongerCalculated();
    p1->IsNotLongerCalculated();
    p2->IsNotLongerCalculated();
    tResistor& r = *fResistor;
    const teResistorType kind = Kind();
    r.Sett1(t1->GetCalcValue());
    r.SetDN1(NA);
    r.SetDN2(NA);
    // Only a single hole takes its nominal size from DN2; other kinds pass NA.
    r.SetDNV(kind == rtSingleHole ? DN2->GetCalcValue() : NA);
    r.SetDNUnit(DN2->GetRootUnitNo());
    r.SetLineSize(true);
    r.SetKvS(NA);
    r.SetFl2func(fl2func->GetChecked());
    r.SetZyfunc(zyfunc->GetChecked());
    r.SetXtfunc(xtfunc->GetChecked());
    r.SetFdfunc(fdfunc->GetChecked());
    r.SetFl2_75(fl2_75->GetCalcValue());
    r.SetZy_75(zy_75->GetCalcValue());
    r.SetXt_75(xt_75->GetCalcValue());
    r.SetFd_75(fd_75->GetCalcValue());
    r.SetPhi0(2.0L);
    r.SetPv1(pv1->GetCalcValue());
    r.Setpv2(pv1->GetCalcValue());
    r.SetEta1(NA);
    r.SetKappa1(kappa1->GetCalcValue());
    r.SetPc(pc->GetCalcValue());
    r.SetViscosityNorm(vnIEC89);
    const int phase = Phase->GetSwitchStatus();
    if (phase >= 0 && phase < int(cPhaseOfAFluidSevenCaptions.size()))
        r.SetPhase(static_cast<TEPhase>(phase));
    // Phase index 0 counts as liquid and 6 as undefined; any other index, an unset -1 included,
    // counts as gas.
    r.SetCalculatedPhase(phase == 0 ? cpLiquid : phase == 6 ? cpUndef : cpGas);
    r.SetCanCalc(ccKv);
    r.SetResistorType(kind);
    r.SetMaSug(MaSug->GetCalcValue());
    // An injection nozzle has exactly one stage, so the user's count is overwritten.
    if (kind == rtInjectionNozzle)
        NRes->SetValue(1);
    r.SetNRes(NRes->GetCalcValue());
    r.SetARes(ARes->GetCalcValue(), ARes->GetInputState() == isUser);
    r.SetFixed(FixedResistor->GetChecked());
    // Fixed geometry is handed in from the items here; UpdateResistor may replace it stage by
    // stage with recorded values.
    if (FixedResistor->GetChecked()) {
        r.SetDNRes(DNRes->GetCalcValue());
        r.SetNBores(NBores->GetCalcValue());
    }
    // The bore of a single hole is normally the result, so it is passed in only when the resistor
    // is fixed; other kinds have it as input.
    if (kind != rtSingleHole || FixedResistor->GetChecked())
        r.SetdRes(dRes->GetCalcValue());
    // UpdateUtilization has switched NRes on for each known kind earlier in the run, so this has
    // to come after it.
    if (kind == rtInjectionNozzle)
        NRes->SetUtilized(false);
    r.SetQm(qm->GetCalcValue());
}

void TCMResistor::UpdateResistor(int K)
{
    tResistorStructure& s = *fResistorStructure;
    tResistor& r = *fResistor;
    // Selects the stage the getters below answer for, so it has to precede them; K counts from 1.
    s.SetNoRes(static_cast<std::uint16_t>(K));
    r.Sett1(s.Gett1Res());
    r.SetP1(s.GetP1Res());
    r.SetP2(s.GetP2Res());
    r.SetRho1(s.Getrho1Res());
    r.Setrho2(s.Getrho2Res());
    // Stages count from 1 and records from 0, so stage 2 reads record 1. Without a record for the
    // stage, the resistor keeps the geometry it already holds.
    if (FixedResistor->GetChecked() && int(fResistorList.size()) >= K) {
        const tAResistor& rec = *fResistorList[K - 1];
        r.SetDNRes(rec.nDNres);
        r.SetNBores(rec.nBores);
        r.SetdRes(rec.dRes);
        r.SetARes(rec.nARes, ARes->GetInputState() == isUser);
    }
}

// Writes the resistor's current results into the record of stage K, so UpdateResistor(K) has to
// come directly before. Run calls it with rising K from 1, which puts an appended record at index
// K - 1.
void TCMResistor::AddResistor(int K)
{
    tResistor& r = *fResistor;
    tAResistor* rec = nullptr;
    std::unique_ptr<tAResistor> made;
    if (fResistorListCleared || int(fResistorList.size()) < K) {
        made = std::make_unique<tAResistor>();
        rec = made.get();
    } else {
        rec = fResistorList[K - 1].get();
    }
    // A liquid record leaves the gas fields at NA; every other phase stores its own outlet density
    // and the suggested diameters.
    if (r.GetPhase() == phLiquid)
        rec->SetValuesLiquid(r.Gett1(), r.GetP1(), r.GetP2(), r.GetKv(), r.Getrho1(), r.GetLARes(), r.GetNBores(),
                             r.GetDRes(), r.GetARes(), r.GetDNRes());
    else
        rec->SetValuesGas(r.Gett1(), r.GetP1(), r.GetP2(), r.GetKv(), r.Getrho1(), r.Getrho2(), r.GetMaRes(),
                          r.GetDNSugX(), r.GetDNSug03(), r.GetDNSug07(), r.GetDNSug10(), r.GetLARes(), r.GetNBores(),
                          r.GetDRes(), r.GetARes(), r.GetDNRes());
    // Only a new record is handed to the list; a reused one has already been updated in place.
    if (made)
        fResistorList.push_back(std::move(made));
}
