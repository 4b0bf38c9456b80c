/*
 * Holds the items of a valve selection, fills their lists from the valve and material tables and
 * turns the chosen texts into keys. A manufacturer text becomes a key that filters the series
 * table, the series key filters the table of valves, and the valve key makes the valve description
 * load its data. A key setter returns at once when its key is unchanged, which ends this cascade.
 * A name that the tables lack can still be kept if it matches the valve stored in the description.
 * Filters, sort order and current row belong to tables shared between the methods, so a method
 * that reads a list or a row depends on the one that filtered or located it before.
 */
#include "databases/valvesel/CMValveDataBase.h"

#include "calc/modules/ISuperCalcModule.h"
#include "databases/material/DataModuleMaterial.h"
#include "databases/valvedb/DataModuleVDB.h"
#include "databases/valvedesc/ValveDescriptionRecord.h"
#include "foundation/decl/BasicDecl.h"
#include "foundation/language/dmLanguage.h"
#include "foundation/process/TypUtils.h"
#include "foundation/tables/TableFilter.h"
#include "foundation/text/StrFunc.h"
#include "foundation/ui/KelDictionary.h"

#include <QSet>

#include <map>

MX_DEFINE_CREATABLE_CLASS(TCMValveDatabase, "TCMValveDatabase", TCalcModule)

namespace {

template <std::size_t N> QStringList Texts(const std::array<const char*, N>& texts)
{
    QStringList l;
    for (const char* t : texts) l << QString::fromLatin1(t);
    return l;
}

const QStringList& LowNoiseTexts()
{
    static const QStringList l{QStringLiteral("Keine"), QStringLiteral("VaduvaVazo"),
                               QStringLiteral("Lochzylinder"), QStringLiteral("Messwerte")};
    return l;
}

// A row's description in the language shown: the database's language once a switch set it, before that the
// program's. A description the database carries in one language only shows in that one, as the database's words.
QString DescriptionOf(TDataModuleVDB& db, TClientDataSet& row)
{
    TDataModuleLanguages* languages = DataModuleLanguages();
    // LanguageNo above 0 means that a switch has set it. Otherwise the program's number is shifted
    // by 2, so an ActiveLanguageNo of 0 gives 2, the number that puts the German text first below.
    const int language = db.LanguageNo() > 0 ? db.LanguageNo() : languages ? languages->ActiveLanguageNo() + 2 : 0;
    const QString german = row.FieldByName(QStringLiteral("GermanDescription"))->AsString();
    const QString english = row.FieldByName(QStringLiteral("EnglishDescription"))->AsString();
    // Any number other than 2, also the 0 that results without a language module, prefers the
    // English text. Either way the other language fills in when the preferred text is empty.
    if (language == 2) return german.isEmpty() ? english : german;
    return english.isEmpty() ? german : english;
}

// Restores a flag when the scope ends, also on an exception.
struct TFlagScope
{
    bool& Flag;
    bool Old;
    // Old takes the flag's value in the initialiser list, before the body overwrites it, so nested
    // scopes on one flag unwind to the value of the outer one.
    TFlagScope(bool& flag, bool value) : Flag(flag), Old(flag) { Flag = value; }
    ~TFlagScope() { Flag = Old; }
};

// Tells whether the key was new. QSet::insert returns an iterator and no such answer, so the size
// before and after is compared.
bool Insert(QSet<QString>& set, const QString& key)
{
    const qsizetype before = set.size();
    set.insert(key);
    return set.size() != before;
}

// Gives null when there is no material module; the callers test for that.
TClientDataSet* PipeClassTable()
{
    TDataModuleMaterial* m = DataModuleMaterial();
    return m ? &m->TableNamed(QStringLiteral("MATPipeClasses")) : nullptr;
}

} // namespace

// These types share one trim list, so SetTrimSwitch picks GlobeType for all of them.
bool IsGlobeLike(int ValveTypeIndex)
{
    return ValveTypeIndex == vtGlobe || ValveTypeIndex == vtAngle || ValveTypeIndex == vtContinuous ||
           ValveTypeIndex == vtDiaphragm;
}

// Carries the trim of the located valve into the trim switch and records where it came from. A
// result of 0 or more is entered as database data; a negative one leaves the position as it is and
// marks it as user input. Without a located valve nothing changes.
void SetTrimSwitchIndex(TCalcListSwitch* TrimSwitch, TDNVDataListSwitch* ValveTypeSwitch)
{
    if (!TrimSwitch || !ValveTypeSwitch) return;
    auto* d = dynamic_cast<tValveDescription*>(&ValveTypeSwitch->GetValveDescription());
    if (!d || !d->ValveFound()) return;
    const int index = ValveTypeSwitch->GetSwitchStatus();
    // No selection gives a negative status, which is passed as type 0, because a cast of -1 to an
    // unsigned byte would yield 255.
    const int trim = tValveDescription::SetValveTypeDetails(Byte(index < 0 ? 0 : index), d->ValveTrim());
    if (trim >= 0) {
        TrimSwitch->SetSwitchStatus(trim);
        TrimSwitch->SetInputState(isDataBase);
    } else {
        TrimSwitch->SetInputState(isUser);
    }
}

TCMValveDatabase::TCMValveDatabase(TObject* owner) : TCalcModule(owner)
{
    // The items have to exist before DeclareItems runs, as it copies the member pointers into its
    // table.
    CreateItems();
    DeclareItems();
    BuildParameterList();
}

TCMValveDatabase::~TCMValveDatabase()
{
    SetActive(false);
}

void TCMValveDatabase::CreateItems()
{
    Phase = NewItem<TCalcListSwitch>();
    Phase->AssignValues(Texts(cPhaseOfAFluidSevenCaptions));
    fl2Func = NewItem<TCalcSwitch>();
    KcFunc = NewItem<TCalcSwitch>();
    SigmaMrFunc = NewItem<TCalcSwitch>();
    zyFunc = NewItem<TCalcSwitch>();
    xtFunc = NewItem<TCalcSwitch>();
    fdFunc = NewItem<TCalcSwitch>();
    // The curve switches start disabled. SetNoFunc later enables one only if the description
    // reports a valid curve for it.
    for (TCalcSwitch* s : {fl2Func, KcFunc, SigmaMrFunc, zyFunc, xtFunc, fdFunc}) s->SetEnabled(false);
    LineValveSize = NewItem<TCalcSwitch>();
    kv = NewItem<TInputParameter>(qKvCv);
    p1 = NewItem<TInputParameter>(qPressureBar);
    // Creates a new parameter at each call, so the coefficients share the lower bound of 0.001 but
    // not the object.
    const auto coefficient = [this] {
        auto* p = NewItem<TModifyParameter>(qFixedPortion);
        p->SetLowerBound(0.001L);
        return p;
    };
    fl2_75 = coefficient();
    Kc_75 = coefficient();
    zy_75 = coefficient();
    xt_75 = coefficient();
    fd_75 = coefficient();
    fd_75c = coefficient();
    fd_75c->SetCanBeModified(false);
    fd_75c->SetCanBeOverruled(false);
    n0 = NewItem<TInputParameter>(qInteger);
    uMaxNoCav = NewItem<TModifyParameter>(qVelocity);
    uMaxCav = NewItem<TModifyParameter>(qVelocity);
    uMaxPartCav = NewItem<TModifyParameter>(qVelocity);
    uMaxFlashing = NewItem<TModifyParameter>(qVelocity);
    phi0 = NewItem<TModifyParameter>(qPortion);
    ReferenceUnit = NewItem<TCalcListSwitch>();
    ReferenceUnit->AssignValues({QStringLiteral("DIN"), QStringLiteral("ANSI")});
    cvr = NewItem<TModifyParameter>(qKvCv);
    pr = NewItem<TModifyParameter>(qPressureBar);
    dr = NewItem<TModifyParameter>(qNominalDiameter);
    rw = NewItem<TModifyParameter>(qFixedPortion);
    aPSE = NewItem<TModifyParameter>(qNoUnitPositive);
    bSSE = NewItem<TModifyParameter>(qNoUnitPositive);
    ValveFromDatabase = NewItem<TCalcSwitch>();
    // Not open to input, because GetValveValuesFromTables sets it from the outcome of the valve
    // search.
    ValveFromDatabase->SetEnabled(false);
    FilterValveDatabase = NewItem<TCalcSwitch>();
    ValveCanBeModified = NewItem<TCalcSwitch>();
    ValveFromVa4Database = NewItem<TCalcSwitch>();
    // Also closed to input: the lookups clear it when a name is found in the tables, and
    // AskToUseStoredValveData sets it when the stored valve is kept.
    ValveFromVa4Database->SetEnabled(false);
    CharacteristicType = NewItem<TCalcListSwitch>();
    CharacteristicType->AssignValues(Texts(cCharacteristicCaptions));
    InwardFlow = NewItem<TCalcListSwitch>();
    InwardFlow->AssignValues(Texts(cFlowDirectionCaptions));
    NoiseNormLiquid = NewItem<TCalcListSwitch>();
    NoiseNormLiquid->AssignValues(Texts(cNoiseStandardLiquidsCaptions));
    NoiseNormGas = NewItem<TCalcListSwitch>();
    NoiseNormGas->AssignValues(Texts(cNoiseStandardGasesCaptions));
    ListDN = NewItem<TDataMultiSwitch>();
    ListDN1 = NewItem<TDataMultiSwitch>();
    ListPN = NewItem<TDataMultiSwitch>();
    for (TDataMultiSwitch* s : {ListDN, ListDN1, ListPN}) s->SetInputState(isDataBase);
    PipeClass = NewItem<TDataMultiSwitch>();
    PipeClass->SetSorted(true);
    ValveType = NewItem<TDNVDataListSwitch>();
    GlobeType = NewItem<TCalcListSwitch>();
    GlobeType->AssignValues(Texts(cGlobeValveTrimCaptions));
    RotaryType = NewItem<TCalcListSwitch>();
    RotaryType->AssignValues(Texts(cRotaryPlugKindCaptions));
    ButterflyType = NewItem<TCalcListSwitch>();
    // The butterfly trims have no names of their own.
    ButterflyType->AssignValues({QStringLiteral(" "), QString(), QString(), QString(), QString()});
    BallValveType = NewItem<TCalcListSwitch>();
    BallValveType->AssignValues(Texts(cBallValveKindCaptions));
    VManufacturer = NewItem<TDataMultiSwitch>();
    VSeries = NewItem<TDataMultiSwitch>();
    OnlyFittingValves = NewItem<TDataMultiSwitch>();
    AllValves = NewItem<TDataMultiSwitch>();
    Seat = NewItem<TModifyParameter>(qNominalDiameter);
    Stroke = NewItem<TModifyParameter>(qNominalDiameter);
    Strut = NewItem<TModifyParameter>(qNominalDiameter);
    SndDN = NewItem<TCalcRelevantString>();
    SndDN->SetCanBeModified(false);
    DNV = NewItem<TModifyParameter>(qNominalDiameter);
    DNV1 = NewItem<TModifyParameter>(qNominalDiameter);
    PNV = NewItem<TModifyParameter>(qPressureBar);
    Suggestedkvs = NewItem<TInputParameter>(qKvCv);
    MinDN = NewItem<TInputParameter>(qNominalDiameter);
    kvs = NewItem<TModifyParameter>(qKvCv);
    LowNoiseDesign = NewItem<TCalcListSwitch>();
    LowNoiseDesign->AssignValues(LowNoiseTexts());
    dLaCo = NewItem<TModifyParameter>(qUnweightSoundPress);
    f1 = NewItem<TModifyParameter>(qNoUnit);
    f2 = NewItem<TModifyParameter>(qNoUnit);
    g1 = NewItem<TModifyParameter>(qNoUnit);
    g2 = NewItem<TModifyParameter>(qNoUnit);
    dLGas0500 = NewItem<TModifyParameter>(qUnweightSoundPress);
    dLGas1000 = NewItem<TModifyParameter>(qUnweightSoundPress);
    dLGas2000 = NewItem<TModifyParameter>(qUnweightSoundPress);
    dLGas4000 = NewItem<TModifyParameter>(qUnweightSoundPress);
    dLLiq0500 = NewItem<TModifyParameter>(qUnweightSoundPress);
    dLLiq1000 = NewItem<TModifyParameter>(qUnweightSoundPress);
    dLLiq2000 = NewItem<TModifyParameter>(qUnweightSoundPress);
    dLLiq4000 = NewItem<TModifyParameter>(qUnweightSoundPress);
}

void TCMValveDatabase::DeclareItems()
{
    const std::pair<const char*, TCalcItem*> items[] = {
        {"ValveType", ValveType},
        {"GlobeType", GlobeType},
        {"RotaryType", RotaryType},
        {"ButterflyType", ButterflyType},
        {"BallValveType", BallValveType},
        {"ValveFromDatabase", ValveFromDatabase},
        {"FilterValveDatabase", FilterValveDatabase},
        {"ValveCanBeModified", ValveCanBeModified},
        {"ValveFromVa4Database", ValveFromVa4Database},
        {"VManufacturer", VManufacturer},
        {"VSeries", VSeries},
        {"AllValves", AllValves},
        {"OnlyFittingValves", OnlyFittingValves},
        {"CharacteristicType", CharacteristicType},
        {"InwardFlow", InwardFlow},
        {"PipeClass", PipeClass},
        {"Phase", Phase},
        {"LineValveSize", LineValveSize},
        {"ListDN", ListDN},
        {"ListDN1", ListDN1},
        {"fl2Func", fl2Func},
        {"KcFunc", KcFunc},
        {"SigmaMrFunc", SigmaMrFunc},
        {"zyFunc", zyFunc},
        {"xtFunc", xtFunc},
        {"fdFunc", fdFunc},
        {"DNV", DNV},
        {"DNV1", DNV1},
        {"Seat", Seat},
        {"kvs", kvs},
        {"kv", kv},
        {"p1", p1},
        {"fl2_75", fl2_75},
        {"Kc_75", Kc_75},
        {"zy_75", zy_75},
        {"xt_75", xt_75},
        {"fd_75", fd_75},
        {"fd_75c", fd_75c},
        {"n0", n0},
        {"uMaxNoCav", uMaxNoCav},
        {"uMaxCav", uMaxCav},
        {"uMaxPartCav", uMaxPartCav},
        {"uMaxFlashing", uMaxFlashing},
        {"phi0", phi0},
        {"ReferenceUnit", ReferenceUnit},
        {"cvr", cvr},
        {"pr", pr},
        {"dr", dr},
        {"rw", rw},
        {"aPSE", aPSE},
        {"bSSE", bSSE},
        {"Suggestedkvs", Suggestedkvs},
        {"MinDN", MinDN},
        {"LowNoiseDesign", LowNoiseDesign},
        {"dLaCo", dLaCo},
        {"f1", f1},
        {"f2", f2},
        {"g1", g1},
        {"g2", g2},
        {"dLGas0500", dLGas0500},
        {"dLGas1000", dLGas1000},
        {"dLGas2000", dLGas2000},
        {"dLGas4000", dLGas4000},
        {"dLLiq0500", dLLiq0500},
        {"dLLiq1000", dLLiq1000},
        {"dLLiq2000", dLLiq2000},
        {"dLLiq4000", dLLiq4000},
        {"Stroke", Stroke},
        {"Strut", Strut},
        {"PNV", PNV},
        {"ListPN", ListPN},
        {"NoiseNormLiquid", NoiseNormLiquid},
        {"NoiseNormGas", NoiseNormGas},
        {"SndDN", SndDN},
    };
    for (const auto& [name, item] : items) DeclareItem(QString::fromLatin1(name), item);
}

// Lists the items that describe the valve itself. The lists used to choose it (manufacturer,
// series, valve names) are left out, and so are kv, p1, n0 and fd_75c.
std::vector<TCalcItem*> TCMValveDatabase::ValveDataItems() const
{
    return {kvs,
            DNV,
            DNV1,
            ListDN,
            ListDN1,
            fl2_75,
            Kc_75,
            zy_75,
            xt_75,
            fd_75,
            phi0,
            cvr,
            pr,
            dr,
            rw,
            aPSE,
            bSSE,
            ReferenceUnit,
            uMaxCav,
            uMaxNoCav,
            uMaxFlashing,
            uMaxPartCav,
            f1,
            f2,
            dLLiq0500,
            dLLiq1000,
            dLLiq2000,
            dLLiq4000,
            g1,
            g2,
            dLGas0500,
            dLGas1000,
            dLGas2000,
            dLGas4000,
            dLaCo,
            LowNoiseDesign,
            fl2Func,
            KcFunc,
            zyFunc,
            xtFunc,
            fdFunc,
            SigmaMrFunc,
            CharacteristicType,
            GlobeType,
            ButterflyType,
            BallValveType,
            RotaryType,
            InwardFlow,
            ValveType,
            Seat,
            Stroke,
            Strut,
            SndDN,
            PNV,
            ListPN};
}

// Gives null when the description held by ValveType is of another class, so the result has to be
// tested before use.
tValveDescription* TCMValveDatabase::VD() const
{
    return dynamic_cast<tValveDescription*>(&ValveType->GetValveDescription());
}

// ---- lists

void TCMValveDatabase::InitSwitches()
{
    InitSwitchesValveType();
    InitSwitchesManufacturer();
    InitSwitchesPipeClass();
}

void TCMValveDatabase::InitSwitchesValveType()
{
    ValveType->ClearValues();
    TDataModuleVDB* db = DataModuleVDB();
    if (!db) return;
    // The names of one language only, so that a name's position is its valve type. The database's language
    // is set at the first language change; before that the program's language, then the database's default.
    TDataModuleLanguages* languages = DataModuleLanguages();
    const int wanted = db->LanguageNo() > 0 ? db->LanguageNo() : languages ? languages->ActiveLanguageNo() + 2 : 0;
    const int fallback = languages ? languages->DataBaseLanguageNo() : 0;
    // One pass groups the names by language and keeps the table's order within each group. In a
    // mixed list of two languages with five names each, the first name of the second language
    // would sit at position 5 and no longer match its type.
    std::map<int, QStringList> byLanguage;
    QStringList all;
    TClientDataSet& t = db->COVVTypeName();
    for (t.First(); !t.Eof(); t.Next()) {
        const QString name = t.FieldByName(QStringLiteral("VTypeName"))->AsString();
        byLanguage[t.FieldByName(QStringLiteral("LanguageId"))->AsInteger()] << name;
        all << name;
    }
    // The wanted language comes first, then the database's default. The names of all languages are
    // taken only if neither of the two has an entry.
    if (byLanguage.count(wanted)) ValveType->AssignValues(byLanguage[wanted]);
    else if (byLanguage.count(fallback)) ValveType->AssignValues(byLanguage[fallback]);
    else ValveType->AssignValues(all);
}

void TCMValveDatabase::InitSwitchesManufacturer()
{
    // Cleared before the database is asked for, so without one the list ends up empty and keeps no
    // old names.
    VManufacturer->ClearValues();
    VManufacturer->SetSorted(true);
    TDataModuleVDB* db = DataModuleVDB();
    if (!db) return;
    TClientDataSet& t = db->COVManufacturer();
    for (t.First(); !t.Eof(); t.Next())
        VManufacturer->AddValue(t.FieldByName(QStringLiteral("ManufacturerName"))->AsString());
}

void TCMValveDatabase::InitSwitchesPipeClass()
{
    PipeClass->ClearValues();
    TClientDataSet* t = PipeClassTable();
    if (!t) return;
    for (t->First(); !t->Eof(); t->Next())
        PipeClass->AddValue(t->FieldByName(QStringLiteral("PipeClassName"))->AsString());
}

// Reads the series table through whatever filter is set on it, so FilterSeries sets the
// manufacturer filter before it calls this.
void TCMValveDatabase::FillSeriesList()
{
    VSeries->ClearValues();
    VSeries->SetSorted(true);
    TDataModuleVDB* db = DataModuleVDB();
    bool empty = true;
    if (db) {
        TClientDataSet& t = db->COVSeries();
        try {
            for (t.First(); !t.Eof(); t.Next())
                VSeries->AddValue(t.FieldByName(QStringLiteral("SeriesName"))->AsString());
        } catch (const std::exception&) {
            // A read that breaks off leaves an empty list, not the part read so far.
            VSeries->ClearValues();
        }
        empty = t.RecordCount() == 0;
    }
    // When there are no series, the chosen text goes too. A stored valve keeps its text, since its
    // series need not be in the table.
    if (empty && !ValveFromVa4Database->GetChecked()) VSeries->SetText(QString());
    VSeries->RefreshControls();
}

// Fills the caption list and fAllValveIds in step: entry n of the list is the valve with the id at
// position n. GetValveFromCVBase relies on this, so whatever reorders or shortens one must do the
// same to the other.
void TCMValveDatabase::FillAllValvesList()
{
    AllValves->ClearValues();
    fAllValveIds.clear();
    TDataModuleVDB* db = DataModuleVDB();
    try {
        TClientDataSet* t = db ? &db->COVBase() : nullptr;
        if (t && t->RecordCount() > 0) {
            // The sort decides both the order of the list and which valve a repeated caption
            // stands for, as the first row wins.
            t->SetIndexFieldNames(QStringLiteral("DNValue;Kvs;Cvs;CharTypeId"));
            db->COVDNTable().SetFiltered(false);
            QStringList captions;
            // A caption given twice names the first of its valves, as a list entry is unique.
            QSet<QString> seen;
            TField* captionField = t->FieldByName(QStringLiteral("Caption"));
            for (t->First(); !t->Eof(); t->Next()) {
                const QString caption = captionField->AsString();
                // Case is ignored, as in the later lookup by IndexOfNoCase. The captions A, a and
                // B with ids 7, 8 and 9 give the entries A and B with ids 7 and 9; a skipped row
                // adds to neither list.
                if (!Insert(seen, caption.toCaseFolded())) continue;
                captions << caption;
                fAllValveIds.push_back(t->FieldByName(QStringLiteral("ValveId"))->AsInteger());
            }
            AllValves->AssignValues(captions);
        } else if (!ValveFromVa4Database->GetChecked() && AllValves->GetInputState() == isDataBase &&
                   OnlyFittingValves->GetInputState() == isDataBase) {
            // The texts are emptied only if both lists are in the database state and no stored
            // valve is in use, so a name the user typed survives a series without valves.
            AllValves->SetText(QString());
            OnlyFittingValves->SetText(QString());
        }
    } catch (const std::exception&) {
        // Captions and ids are dropped together, so no id is left behind that a later entry could
        // pick up by its position.
        AllValves->ClearValues();
        fAllValveIds.clear();
        if (!ValveFromVa4Database->GetChecked()) {
            AllValves->SetText(QString());
            OnlyFittingValves->SetText(QString());
        }
    }
    AllValves->RefreshControls();
    OnlyFittingValves->RefreshControls();
}

void TCMValveDatabase::FillListPNList()
{
    // The first entry is a single blank and stands for no choice. This is why SetPipeClassKey
    // trims the text before it tests for empty.
    QStringList names{QStringLiteral(" ")};
    if (TDataModuleVDB* db = DataModuleVDB()) {
        TClientDataSet& t = db->COVPNTable();
        try {
            t.SetIndexFieldNames(QStringLiteral("PNValue"));
            for (t.First(); !t.Eof(); t.Next()) names << t.FieldByName(QStringLiteral("PNName"))->AsString();
        } catch (const std::exception&) {
            names.clear();
        }
    }
    ListPN->AssignValues(names);
}

void TCMValveDatabase::FillListDNList()
{
    QStringList names{QString()};
    if (TDataModuleVDB* db = DataModuleVDB()) {
        TClientDataSet& t = db->COVDNTable();
        t.SetIndexFieldNames(QStringLiteral("DNValue"));
        // Key 2 shows the ANSI names, any other key the DN names. The rows are sorted by DNValue
        // in both cases, so with the same rows a size keeps its position when the naming changes.
        const QString field = fPipeClassKey == 2 ? QStringLiteral("ANSIDNName") : QStringLiteral("DNName");
        for (t.First(); !t.Eof(); t.Next()) names << t.FieldByName(field)->AsString();
    }
    // Both size lists get the same names, so they always offer the same choice after a refill.
    ListDN->AssignValues(names);
    ListDN1->AssignValues(names);
    ListDN->RefreshControls();
    ListDN1->RefreshControls();
}

// ---- keys and filters

void TCMValveDatabase::FilterSeries()
{
    TDataModuleVDB* db = DataModuleVDB();
    if (!db) return;
    TClientDataSet& t = db->COVSeries();
    t.SetFilter(
        FilterCondition(QStringLiteral("ManufacturerID"), TFilterOp::Equal, TFieldValue(fManufacturerKey)));
    t.SetFiltered(true);
    FillSeriesList();
    // An empty series text is left alone during loading. Looking it up would count as not found
    // and could reset the checks and the series key before the text has arrived.
    if (!(VSeries->GetText().isEmpty() && Loading())) GetVSeriesFromCVSeries();
}

void TCMValveDatabase::SetManufacturerKey(int Value)
{
    if (Value == fManufacturerKey) return;
    fManufacturerKey = Value;
    // The series come first, because resolving the series text may change fSeriesKey, by which
    // FilterCVBase filters. The second call is still needed: if the series key stays the same,
    // SetSeriesKey returns early and does not refilter the valves.
    FilterSeries();
    FilterCVBase(true, true);
}

void TCMValveDatabase::SetSeriesKey(int Value)
{
    if (Value == fSeriesKey) return;
    // The old valve is dropped before the new filter applies. With fValvesKey at -1, the next
    // valve found counts as a change in SetValvesKey and its data is read.
    AllValves->SetText(QString());
    fValvesKey = -1;
    fSeriesKey = Value;
    FilterCVBase(true, true);
}

// Limits the table of valves to the current series, then rebuilds the lists and resolves the valve
// text. FillList false keeps the captions of AllValves, and GetValve false leaves the valve key
// alone.
void TCMValveDatabase::FilterCVBase(bool GetValve, bool FillList)
{
    TDataModuleVDB* db = DataModuleVDB();
    if (!db) return;
    TClientDataSet& t = db->COVBase();
    t.SetFilter(FilterCondition(QStringLiteral("SeriesID"), TFilterOp::Equal, TFieldValue(fSeriesKey)));
    t.SetFiltered(true);
    // During cloning the list is not read again, so AllValves and fAllValveIds stay as they are.
    if (FillList && !IsCloning()) FillAllValvesList();
    // The list of fitting valves starts with every entry of AllValves; nothing is narrowed down
    // here.
    OnlyFittingValves->AssignValues(AllValves->GetTranslatedValueList());
    OnlyFittingValves->RefreshControls();
    if (AllValves->GetText().isEmpty() && Loading()) return;
    // The argument false keeps the user's valve values, as a new filter alone is no reason to
    // discard them.
    if (GetValve) GetValveFromCVBase(false);
}

// The key is an id from the table of valves, -1 for no valve or -2 while a stored valve is in use.
// As -1 and -2 differ, leaving a stored valve counts as a change even if no other valve is found,
// and the tables are read again.
void TCMValveDatabase::SetValvesKey(int Value)
{
    if (Value == fValvesKey) return;
    fValvesKey = Value;
    GetValveValuesFromTables();
}

void TCMValveDatabase::GetValveValuesFromTables()
{
    // A stored valve lives in the description itself, so a search in the tables must not replace
    // it.
    if (ValveFromVa4Database->GetChecked()) return;
    tValveDescription* d = VD();
    if (!d) return;
    const bool namesGiven = !VManufacturer->GetText().isEmpty() && !VSeries->GetText().isEmpty() &&
                            !AllValves->GetText().isEmpty();
    TDataModuleVDB* db = DataModuleVDB();
    // The search gets the keys as well as the names, and namesGiven is true only if all three
    // texts are filled. DIN naming is asked for unless the pipe class key is 2, and Kv is assumed
    // without a database.
    d->LocateValve(fManufacturerKey, fSeriesKey, fValvesKey, VManufacturer->GetText(), VSeries->GetText(),
                   AllValves->GetText(), namesGiven, !AnsiByPipeClass(), db ? db->UseKv() : true);
    // Set before the callback runs, so that FResetProc already sees whether the valve was found.
    ValveFromDatabase->SetChecked(d->ValveFound());
    if (FResetProc) FResetProc();
}

// Reads the row on which the pipe class table stands, so the wanted class must have been located
// before. Gives 0 without a table or without rows.
int TCMValveDatabase::StandardOfCurrentPipeClass() const
{
    TClientDataSet* t = PipeClassTable();
    if (!t || t->RecordCount() == 0) return 0;
    return t->FieldByName(QStringLiteral("StandardId"))->AsInteger();
}

// Although const, this moves the current row of the shared pipe class table on success, and
// StandardOfCurrentPipeClass reads that row. An empty name counts as not found and starts no
// search.
bool TCMValveDatabase::LocateCurrentPipeClass() const
{
    TClientDataSet* t = PipeClassTable();
    return t && !PipeClass->GetText().isEmpty() &&
           t->Locate(QStringLiteral("PipeClassName"), TFieldValue(PipeClass->GetText()), loCaseInsensitive);
}

bool TCMValveDatabase::AnsiByPipeClass() const
{
    return fPipeClassKey == 2;
}

void TCMValveDatabase::SetPipeClassKey(int Value)
{
    if (Value == fPipeClassKey) return;
    fPipeClassKey = Value;
    const int standard = StandardOfCurrentPipeClass();
    // Standard 1 selects unit number 0 and standard 2 unit number 1. Any other value, such as the
    // 0 given without a table, leaves the units as they are.
    if (standard == 1 || standard == 2) {
        DNV->SetCalcUnitNo(standard == 1 ? 0 : 1);
        DNV1->SetCalcUnitNo(standard == 1 ? 0 : 1);
    }
    // The filter has to be set before the list is filled, since FillListPNList takes the rows that
    // the filter lets through. The size lists depend on fPipeClassKey, which was set above.
    FilterPNTable();
    FillListPNList();
    FillListDNList();
    TDataModuleVDB* db = DataModuleVDB();
    if (!db) return;
    Extended value = NA;
    // Sizes already chosen are renamed only after the lists were refilled, so that the text
    // follows the naming of the new list. Only the returned name is used; value is not read
    // afterwards.
    for (TDataMultiSwitch* s : {ListDN, ListDN1})
        if (!s->GetText().isEmpty())
            s->SetText(db->GetANSIorDNEquivalent(s->GetText(), fPipeClassKey, value));
    // The trimmed test skips the blank first entry, which has no counterpart in the other
    // standard.
    if (!ListPN->GetText().trimmed().isEmpty())
        ListPN->SetText(db->GetClassOrDNEquivalent(ListPN->GetText(), PNV->GetValue(), fPipeClassKey));
}

void TCMValveDatabase::FilterPNTable()
{
    TDataModuleVDB* db = DataModuleVDB();
    if (!db) return;
    TClientDataSet& t = db->COVPNTable();
    t.SetFilter(FilterCondition(QStringLiteral("StandardId"), TFilterOp::Equal,
                                TFieldValue(StandardOfCurrentPipeClass())));
    t.SetFiltered(true);
}

void TCMValveDatabase::SetValveTypeKey(int Value)
{
    if (Value == fValveTypeKey) return;
    fValveTypeKey = Value;
    FilterValveDat7();
}

// ---- resolving the chosen texts

void TCMValveDatabase::GetVManufacturerFromCVManufacturer()
{
    // There are three outcomes. A name in the table sets the key and starts the cascade; a name
    // that equals the stored valve's manufacturer keeps that valve; anything else clears the
    // checks and sets the key to -1.
    TDataModuleVDB* db = DataModuleVDB();
    tValveDescription* d = VD();
    TClientDataSet* t = db ? &db->COVManufacturer() : nullptr;
    if (t && t->Locate(QStringLiteral("ManufacturerName"), TFieldValue(VManufacturer->GetText()),
                       loCaseInsensitive)) {
        // A hit ends the use of a stored valve, except during loading, when the flag keeps its
        // value.
        if (!Loading()) ValveFromVa4Database->SetChecked(false);
        VManufacturer->IsLookedUpAgain();
        VManufacturer->AssignComments(DescriptionOf(*db, *t));
        SetManufacturerKey(t->FieldByName(QStringLiteral("ManufacturerID"))->AsInteger());
        // SetManufacturerKey has filtered the series by this manufacturer, so a series text that
        // it does not offer is cleared here.
        if (!db->COVSeries().Locate(QStringLiteral("SeriesName"), TFieldValue(VSeries->GetText()),
                                    loCaseInsensitive))
            VSeries->SetText(QString());
        return;
    }
    VManufacturer->IsNotLongerCalculated();
    VManufacturer->ClearComments();
    // With a stored valve in use an unknown name is expected, so neither the checks nor the key
    // are touched.
    if (ValveFromVa4Database->GetChecked()) return;
    // The call to AskToUseStoredValveData has to stay last in the condition: it changes the flag
    // and the owner's property, which must happen only if the names match.
    if (d && ValveFromDatabase->GetChecked() && VManufacturer->GetText() == d->Manufacturer() &&
        AskToUseStoredValveData()) {
        KeepStoredValve(true);
        return;
    }
    ResetChecks(false);
    SetManufacturerKey(-1);
}

// Fetches the descriptions again in the current language for names already resolved, without
// touching keys or checks. It does move the current rows of the manufacturer and series tables.
void TCMValveDatabase::RefreshDescriptionComments()
{
    TDataModuleVDB* db = DataModuleVDB();
    if (!db) return;
    const auto refresh = [db](TCalcItem* item, TClientDataSet& t, const char* field) {
        // The lookups clear the comments of a name they cannot find, so an item without comments
        // stays without them.
        if (item->CommentsList().isEmpty() || item->GetText().isEmpty()) return;
        if (t.Locate(QString::fromLatin1(field), TFieldValue(item->GetText()), loCaseInsensitive))
            item->AssignComments(DescriptionOf(*db, t));
    };
    refresh(VManufacturer, db->COVManufacturer(), "ManufacturerName");
    refresh(VSeries, db->COVSeries(), "SeriesName");
}

void TCMValveDatabase::GetVSeriesFromCVSeries()
{
    TDataModuleVDB* db = DataModuleVDB();
    tValveDescription* d = VD();
    TClientDataSet* t = db ? &db->COVSeries() : nullptr;
    if (t && !VSeries->GetText().isEmpty() &&
        t->Locate(QStringLiteral("SeriesName"), TFieldValue(VSeries->GetText()), loCaseInsensitive)) {
        if (!Loading()) ValveFromVa4Database->SetChecked(false);
        VSeries->IsLookedUpAgain();
        VSeries->AssignComments(DescriptionOf(*db, *t));
        SetSeriesKey(t->FieldByName(QStringLiteral("SeriesId"))->AsInteger());
        return;
    }
    VSeries->IsNotLongerCalculated();
    VSeries->ClearComments();
    if (ValveFromVa4Database->GetChecked()) return;
    // Here the series must match the stored valve as well as the manufacturer, since a stored
    // valve is only of use as a whole.
    if (d && ValveFromDatabase->GetChecked() && VManufacturer->GetText() == d->Manufacturer() &&
        VSeries->GetText() == d->Series() && AskToUseStoredValveData()) {
        // The series text already equals the stored one, so only the valve name has to be
        // restored.
        KeepStoredValve(false);
        return;
    }
    ResetChecks(false);
    SetSeriesKey(-1);
}

// Resolves the valve text to a key. ClearValues discards the user's values of the previous valve,
// but only if the new one is found and no translation is running.
void TCMValveDatabase::GetValveFromCVBase(bool ClearValues)
{
    if (Loading() && AllValves->GetText().isEmpty()) return;
    TDataModuleVDB* db = DataModuleVDB();
    tValveDescription* d = VD();
    // Double blanks are reduced in the entered text before the comparison, so a name typed or
    // stored with extra blanks still finds its entry.
    const int entry = IndexOfNoCase(AllValves->GetValueList(), Delete2Blanks(AllValves->GetText()));
    // The position is checked against fAllValveIds before it is used as an index. The table is
    // then searched by id and not by caption, because several valves can share a caption.
    const bool found =
        db && entry >= 0 && entry < int(fAllValveIds.size()) &&
        db->COVBase().Locate(QStringLiteral("ValveId"), TFieldValue(fAllValveIds[std::size_t(entry)]));
    if (found) {
        // The old values go before SetValvesKey loads the new valve; in the reverse order the
        // clearing could take away what was just loaded.
        if (ClearValues && !GetTranslating()) ClearAllValveSpecificValues();
        ValveFromVa4Database->SetChecked(false);
        OnlyFittingValves->IsLookedUpAgain();
        AllValves->IsLookedUpAgain();
        SetValvesKey(db->COVBase().FieldByName(QStringLiteral("ValveId"))->AsInteger());
        return;
    }
    OnlyFittingValves->IsNotLongerCalculated();
    AllValves->IsNotLongerCalculated();
    if (ValveFromVa4Database->GetChecked()) {
        SetValvesKey(-2);
        return;
    }
    // While loading, a matching manufacturer and series are enough and the valve name may differ.
    // The method then returns without a change of key, so the description is not searched anew.
    if (d && ValveFromDatabase->GetChecked() && VManufacturer->GetText() == d->Manufacturer() &&
        VSeries->GetText() == d->Series() && (AllValves->GetText() == d->ValveName() || Loading()) &&
        AskToUseStoredValveData())
        return;
    ResetChecks(false);
    SetValvesKey(-1);
}

// Passes the choice among the fitting valves on to AllValves, in the spelling used there. An empty
// choice empties AllValves too, while a text without a match leaves it unchanged.
void TCMValveDatabase::SelectValve()
{
    const QString text = OnlyFittingValves->GetText();
    if (text.isEmpty()) {
        AllValves->SetText(QString());
        return;
    }
    for (const QString& v : AllValves->GetValueList())
        if (Delete2Blanks(v) == Delete2Blanks(text)) {
            AllValves->SetText(v);
            return;
        }
}

void TCMValveDatabase::KeepStoredValve(bool SetSeries)
{
    tValveDescription* d = VD();
    if (!d) return;
    const bool old = GetUseStoredData();
    // Puts the owner's property back when the method ends, also if one of the SetText calls
    // throws.
    struct TRestore
    {
        TCMValveDatabase* M;
        bool Old;
        ~TRestore() { M->SetUseStoredData(Old); }
    } restore{this, old};
    // Must be set before the texts change: with the property on and ValveFromVa4Database checked,
    // a lookup that runs meanwhile gets a yes from AskToUseStoredValveData at once.
    SetUseStoredData(true);
    if (SetSeries) VSeries->SetText(d->Series());
    const QString name = Delete2Blanks(d->ValveName());
    OnlyFittingValves->SetText(name);
    AllValves->SetText(name);
}

// Decides without a prompt: the answer is yes if the description holds at least one of
// manufacturer, series and valve name, or if stored data is in use already.
bool TCMValveDatabase::AskToUseStoredValveData()
{
    if (GetUseStoredData() && ValveFromVa4Database->GetChecked()) return true;
    tValveDescription* d = VD();
    const bool any =
        d && (!d->Manufacturer().isEmpty() || !d->Series().isEmpty() || !d->ValveName().isEmpty());
    // Only a yes touches the flag, whereas the owner's property records either answer.
    if (any) ValveFromVa4Database->SetChecked(true);
    SetUseStoredData(any);
    return any;
}

bool TCMValveDatabase::GetUseStoredData() const
{
    // The setting belongs to the owner and is reached by property name, so the module needs no
    // knowledge of the owner's class. A missing owner or property reads as false, and
    // SetUseStoredData then does nothing.
    const TObject* owner = GetOwner();
    if (!owner || !HasProperty(owner, QStringLiteral("UseStoredValveData"))) return false;
    return GetOrdProperty(owner, QStringLiteral("UseStoredValveData")) != 0;
}

void TCMValveDatabase::SetUseStoredData(bool Value)
{
    TObject* owner = GetOwner();
    if (!owner || !HasProperty(owner, QStringLiteral("UseStoredValveData"))) return;
    SetOrdProperty(owner, QStringLiteral("UseStoredValveData"), Value ? 1 : 0);
}

bool TCMValveDatabase::IsCloning() const
{
    ISuperCalcModule* doc = GetOwnerSuperCalcModule();
    TAncestorCalcModule* m = doc ? doc->AsCalcModule() : nullptr;
    return m && m->GetIsCloning();
}

// ---- switches

void TCMValveDatabase::SetTrimSwitch(TDNVDataListSwitch* ValveTypeSwitch)
{
    // Chooses the trim list that belongs to the valve type; a type without one leaves fTrimSwitch
    // null.
    const int index = ValveTypeSwitch ? ValveTypeSwitch->GetSwitchStatus() : -1;
    if (IsGlobeLike(index))
        fTrimSwitch = GlobeType;
    else if (index == vtRotary)
        fTrimSwitch = RotaryType;
    else if (index == vtButterfly)
        fTrimSwitch = ButterflyType;
    else if (index == vtBall)
        fTrimSwitch = BallValveType;
    else
        fTrimSwitch = nullptr;
    // A trim that the user has modified is not overwritten. The check for being modifiable comes
    // second because it looks at the position just set.
    if (fTrimSwitch && !fTrimSwitch->GetModified()) {
        SetTrimSwitchIndex(fTrimSwitch, ValveTypeSwitch);
        CheckTrimTypeCanBeModified();
    }
}

void TCMValveDatabase::CheckTrimTypeCanBeModified()
{
    // For a valve from the database with ValveCanBeModified off, a trim switch at position 0 stays
    // open while one at position 3 is locked. A valve that is not from the database leaves all
    // four open.
    const bool m = !ValveFromDatabase->GetChecked() || ValveCanBeModified->GetChecked();
    for (TCalcListSwitch* s : {GlobeType, ButterflyType, BallValveType, RotaryType})
        s->SetCanBeModified(s->GetSwitchStatus() == 0 || m);
}

// Called with false when a name cannot be resolved: the description no longer counts as found, and
// the six curve switches are unchecked and disabled.
void TCMValveDatabase::ResetChecks(bool Value)
{
    if (tValveDescription* d = VD()) d->SetValveFound(Value);
    for (TCalcSwitch* s : {xtFunc, fl2Func, zyFunc, fdFunc, KcFunc, SigmaMrFunc}) {
        s->SetChecked(Value);
        s->SetEnabled(Value);
    }
}

void TCMValveDatabase::SetNoFunc(bool Value)
{
    if (Value == FNoFunc) return;
    // The new value is kept even if the valve cannot be modified; only the switches are then left
    // as they are.
    FNoFunc = Value;
    if (!ValveCanBeModified->GetChecked()) return;
    tValveDescription* d = VD();
    const std::pair<TCalcSwitch*, teVMs> switches[] = {{xtFunc, vmXt}, {fl2Func, vmFl2},
                                                       {zyFunc, vmZy}, {fdFunc, vmFd},
                                                       {KcFunc, vmKc}, {SigmaMrFunc, vmSigma_mr}};
    for (const auto& [s, kind] : switches) {
        if (Value) {
            s->SetChecked(false);
            s->SetEnabled(false);
            // Resetting the state to database matters for the way back: a switch still marked as
            // user input would not be checked again when Value returns to false.
            s->SetInputState(isDataBase);
        } else {
            // Without a description or a valid curve the switch stays disabled. An enabled one is
            // checked unless the user has set it.
            s->SetEnabled(d && d->GetCurveValid(kind));
            if (s->GetEnabled() && s->GetInputState() != isUser) s->SetChecked(true);
        }
    }
}

void TCMValveDatabase::ClearAllValveSpecificValues()
{
    // The flag is up while the items change and returns to its former value even if a Storno
    // throws.
    TFlagScope scope(fClearAllValveSpecificValues, true);
    // These items lose their modified mark but keep their current setting; the loop below resets
    // the values of the parameters.
    for (TCalcItem* i : std::initializer_list<TCalcItem*>{CharacteristicType, fl2Func, KcFunc, SigmaMrFunc,
                                                          zyFunc, xtFunc, fdFunc, InwardFlow, ValveType})
        i->SetModified(false);
    for (TCalcItem* i : CalcItemsInDeclarationOrder()) {
        if (!dynamic_cast<TOverruleParameter*>(i) && !dynamic_cast<TModifyParameter*>(i)) continue;
        // Taken back are values entered by the user and those of items that are always shown.
        // During loading a modified parameter is spared, so that a value just loaded is not lost.
        if (i->GetInputState() != isUser && !i->GetShowAlways()) continue;
        if (Loading() && i->GetModified()) continue;
        i->Storno();
    }
}

void TCMValveDatabase::Storno()
{
    TCalcModule::Storno();
    // Done after the inherited Storno so that its effect on these lists cannot outlast this state,
    // the same one CreateItems gives them.
    for (TDataMultiSwitch* s : {ListDN, ListDN1, ListPN}) s->SetInputState(isDataBase);
}
