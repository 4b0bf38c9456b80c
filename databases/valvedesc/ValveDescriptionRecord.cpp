/*
 * Fills a valve record from the valve database and answers questions about its curves, sound rows
 * and noise standards. LocateValve drives the load: LocateSteps walks from manufacturer to series
 * to valve and LoadValve then reads the valve's row, each relying on the table rows selected
 * before it. A missing row and an exception both leave the record not found, with its sound rows
 * closed and its curves invalidated. CheckValidStandards and the adapter for the noise engines
 * work on the same sound table, so its open or closed state matters to both.
 */
#include "databases/valvedesc/ValveDescriptionRecord.h"

#include "databases/valvedb/DataModuleVDB.h"
#include "databases/valves/ValveName.h"
#include "foundation/numbers/MathUtil.h"
#include "foundation/tables/TableFilter.h"
#include "foundation/tables/TableProcs.h"
#include "foundation/text/StrFunc.h"

#include <QDateTime>

MX_DEFINE_CLASS(tValveDescription, "tValveDescription", TObject)

namespace {

// Flow coefficient Cv per unit of Kv; GetKvsValue divides by it, so a Cvs of 115.609922 gives a
// kvs of about 100.
constexpr Extended cCvPerKv = 1.15609922074612L;

TDateTime Now()
{
    return LumQDateTimeToDateTime(QDateTime::currentDateTime());
}

TFilterOp OpOf(TFieldCompare c)
{
    switch (c) {
    case TFieldCompare::Equal:
        return TFilterOp::Equal;
    case TFieldCompare::NotEqual:
        return TFilterOp::NotEqual;
    case TFieldCompare::Less:
        return TFilterOp::Less;
    case TFieldCompare::LessEqual:
        return TFilterOp::LessEqual;
    case TFieldCompare::Greater:
        return TFilterOp::Greater;
    case TFieldCompare::GreaterEqual:
        return TFilterOp::GreaterEqual;
    }
    // Reached only by a value outside the six cases above, which then counts as Equal.
    return TFilterOp::Equal;
}

// A typed condition as a filter text of literals; no number passes through the user's locale.
QString FilterOf(const TFieldCondition& Condition)
{
    // A condition without predicates leaves this text empty.
    QString filter;
    for (const TFieldPredicate& p : Condition.Predicates) {
        // An int stays an int; anything else is read as a double, and std::get throws if the
        // variant holds neither.
        const TFieldValue v = std::holds_alternative<int>(p.Value) ? TFieldValue(std::get<int>(p.Value))
                                                                   : TFieldValue(std::get<double>(p.Value));
        AddToFilter(filter, QStringLiteral("(") + FilterCondition(p.Field, OpOf(p.Compare), v) + u')', true);
    }
    return filter;
}

QString IdFilter(const char* Field, int Id)
{
    return FilterCondition(QString::fromLatin1(Field), TFilterOp::Equal, TFieldValue(Id));
}

void FilterOn(TClientDataSet& Table, const QString& Filter)
{
    // The text changes only while filtering is off, and the table ends up filtered whatever its
    // state was before. Nothing here undoes the filter, so the module's table stays narrowed after
    // the load.
    Table.SetFiltered(false);
    Table.SetFilter(Filter);
    Table.SetFiltered(true);
}

TField* Field(const TClientDataSet& Table, const char* Name)
{
    return Table.FieldByName(QString::fromLatin1(Name));
}

Extended Value(const TClientDataSet& Table, const char* Name)
{
    // A null or empty field gives NA. A column that cannot be read raises instead, which is why
    // optional columns go through ValueOr.
    Extended v = NA;
    tValveDescription::GetFromDataBase(v, Field(Table, Name));
    return v;
}

// A value whose field may be missing or unreadable in a database of another layout.
Extended ValueOr(const TClientDataSet& Table, const char* Name, Extended Fallback)
{
    try {
        return Value(Table, Name);
    } catch (const EMxException&) {
        return Fallback;
    }
}

int IntOf(const TClientDataSet& Table, const char* Name)
{
    return Field(Table, Name)->AsInteger();
}

bool Locate(TClientDataSet& Table, const char* Field, const TFieldValue& Value)
{
    return Table.Locate(QString::fromLatin1(Field), Value);
}

bool Has(tSetOfValidNoiseStandards Set, int Element)
{
    // The shift binds tighter than the mask: for the set 6 (bits 1 and 2), element 2 gives 6 >> 2
    // = 1, so it is present.
    return (Set >> Element & 1u) != 0;
}

void Include(tSetOfValidNoiseStandards& Set, int Element)
{
    Set = static_cast<tSetOfValidNoiseStandards>(Set | (1u << Element));
}

QStringList StandardNames()
{
    // One name for each of the sixteen bits of the standard set, with the name's position equal to
    // the bit number.
    QStringList names;
    for (int i = 0; i <= 15; ++i) names << QString::number(i);
    return names;
}

// Lays the valve database's naming switches over the call and puts them back however it ends, so that the
// caption column is read as this document names its valves.
class TNamingScope
{
public:
    TNamingScope(TDataModuleVDB& DB, bool UseDIN, bool UseKv) : FDB(DB), FDIN(DB.UseDIN()), FKv(DB.UseKv())
    {
        FDB.SetUseDIN(UseDIN);
        FDB.SetUseKv(UseKv);
    }
    ~TNamingScope()
    {
        // An exception leaving a destructor would end the program, so a failure to restore is
        // swallowed.
        try {
            FDB.SetUseDIN(FDIN);
            FDB.SetUseKv(FKv);
        } catch (const EMxException&) {
            // the flags were the module's own a moment ago
        }
    }
    TNamingScope(const TNamingScope&) = delete;
    TNamingScope& operator=(const TNamingScope&) = delete;

private:
    TDataModuleVDB& FDB;
    bool FDIN, FKv;
};

} // namespace

// ---- the series sound-level rows as the noise engines read them

class tValveDescription::TSoundTable : public ISeriesSoundTable
{
public:
    // Keeps a reference to the record's own table and not a copy: filters and moves made through
    // the adapter act on the rows that CheckValidStandards searches too.
    explicit TSoundTable(TClientDataSet& Rows) : FRows(Rows) {}
    void SetFilter(const TFieldCondition& Condition) override { FRows.SetFilter(FilterOf(Condition)); }
    bool Filtered() const override { return FRows.Filtered(); }
    void SetFiltered(bool Value) override { FRows.SetFiltered(Value); }
    int RecordCount() const override { return FRows.RecordCount(); }
    bool LocateViaFilter(const TFieldCondition& Condition) override
    {
        return FRows.LocateViaFilter(FilterOf(Condition));
    }
    void Last() override { FRows.Last(); }
    bool Prior() override
    {
        // Tells the caller whether the cursor moved, so that a backward loop can end: on record 1
        // it reports false and stays where it is.
        if (FRows.RecNo() <= 1) return false;
        FRows.Prior();
        return true;
    }
    Extended FieldAsFloat(const QString& Name) const override
    {
        return GetDBExtValue(FRows.FieldByName(Name), true);
    }

private:
    TClientDataSet& FRows;
};

// ---- lifecycle

tValveDescription::tValveDescription() : fdLAFunctions(std::make_unique<TKelClientDataSet>())
{
    // The adapter refers to the table object itself, so that object must stay the same for the
    // record's life. Assign therefore copies into it and does not replace the pointer, and the
    // member order destroys the adapter first.
    fSoundTable = std::make_unique<TSoundTable>(*fdLAFunctions);
    for (int k = 0; k < 14; ++k)
        fValveFunctions[static_cast<std::size_t>(k)] = std::make_unique<tValveFunctionDescription>(k);
    // Clear leaves these five store members alone, so they get their NA here, once per record.
    fValveDataStore = trValveDataStore{};
    fValveDataStore.fl2 = fValveDataStore.zy = fValveDataStore.xt = fValveDataStore.fd = fValveDataStore.rw =
        NA;
    Clear();
}

// Defined here because TSoundTable is only declared in the header, and unique_ptr needs the
// complete class to delete it.
tValveDescription::~tValveDescription() = default;

// Of the three database keys only the valve's is reset to -1; those of the series and the
// manufacturer keep their last values.
void tValveDescription::Clear()
{
    for (QString* s : {&fManufacturer, &fSeries, &fValveName, &fValveType, &fPipeClass, &fDNText, &fANSIText,
                       &fPNText, &fPNClassText, &fDNInletText, &fANSIInletText, &fCharName, &fSndDN})
        s->clear();
    fValveFound = false;
    fForceVDMA89 = false;
    fValidGasStandards = fValidLiqStandards = 0;
    fStandardId = fKvOrCvId = fValveTypeIndex = fValveTrim = fInwardFlow = fReferenceUnit = 0;
    fCharacteristicType = ctEqualPercentage;
    fLowNoiseDesignGas = fLowNoiseDesignLiq = lnNone;
    fQuillFlag = QChar(u'U');
    fModified = Now();
    // A new Extended value needs an entry in this list, or it keeps the previous valve's number
    // after Clear.
    for (Extended* v : {&fPN,
                        &fPNClass,
                        &fStroke,
                        &fStrut,
                        &fDeadAngle,
                        &fSeat,
                        &fDN,
                        &fDNInlet,
                        &fXt75,
                        &fZy75,
                        &fFlSquare75,
                        &fFd100,
                        &fKc75,
                        &fInterceptGas,
                        &fInclinationGas,
                        &fDlaGas,
                        &fInterceptLiq,
                        &fInclinationLiq,
                        &fDlaLiq,
                        &fkvs,
                        &fkv100m,
                        &fCvs,
                        &fCv100m,
                        &fDummy,
                        &fphi0,
                        &frw,
                        &fcvr,
                        &fdr,
                        &fpr})
        *v = NA;
    fTypicalValues = tTypicalSoundValues{};
    // These two start at 0, while a load from a series without them gives NA, so readers meet
    // both.
    faPSE = fbSSE = 0;
    // The cavitation and flashing limits are held twice, here and in the store below, and start
    // out equal. LoadValve replaces only the record's own four.
    fuMaxCav = 3;
    fuMaxNoCav = 8;
    fuMaxFlashing = 60;
    fuMaxPartCav = 5;
    fValveDataStore.f1 = fValveDataStore.f2 = fValveDataStore.g1 = fValveDataStore.g2 = NA;
    fValveDataStore.uMaxCav = 3;
    fValveDataStore.uMaxNoCav = 8;
    fValveDataStore.uMaxFlashing = 60;
    fValveDataStore.uMaxPartCav = 5;
    fValveID = -1;
}

void tValveDescription::Assign(const IDescriptionRecord& Source)
{
    // The pointer form of the cast gives null for another class, so the exception is raised before
    // anything in this record has changed.
    const auto* s = dynamic_cast<const tValveDescription*>(&Source);
    if (!s) throw EInvalidCast();
    Assign(s);
}

void tValveDescription::Assign(const tValveDescription* Source)
{
    // Copying from itself is skipped, as is a null source.
    if (!Source || Source == this) return;
    for (std::size_t k = 0; k < fValveFunctions.size(); ++k) {
        fValveFunctions[k]->Assign(Source->fValveFunctions[k].get());
    }
    // Everything but the keys, the typical values and the octave holder.
    // clang-format off
#define VD_COPY(Name) f##Name = Source->f##Name
    // The macro pastes the name behind an f on both sides: VD_COPY(DN) becomes fDN = Source->fDN.
    // A field added to the class is copied only if it is listed here.
    VD_COPY(Manufacturer); VD_COPY(Series); VD_COPY(ValveName); VD_COPY(CharacteristicType); VD_COPY(StandardId);
    VD_COPY(KvOrCvId); VD_COPY(InwardFlow); VD_COPY(LowNoiseDesignGas); VD_COPY(LowNoiseDesignLiq);
    VD_COPY(Stroke); VD_COPY(Strut); VD_COPY(DeadAngle); VD_COPY(PN); VD_COPY(PNClass); VD_COPY(DN);
    VD_COPY(DNInlet); VD_COPY(kvs); VD_COPY(kv100m); VD_COPY(Cvs); VD_COPY(Cv100m); VD_COPY(Seat); VD_COPY(Xt75);
    VD_COPY(Zy75); VD_COPY(FlSquare75); VD_COPY(Fd100); VD_COPY(Kc75); VD_COPY(InterceptGas);
    VD_COPY(InclinationGas); VD_COPY(DlaGas); VD_COPY(InterceptLiq); VD_COPY(InclinationLiq); VD_COPY(DlaLiq);
    VD_COPY(ValveType); VD_COPY(ValveTypeIndex); VD_COPY(PipeClass); VD_COPY(DNText); VD_COPY(ANSIText);
    VD_COPY(PNText); VD_COPY(PNClassText); VD_COPY(DNInletText); VD_COPY(ANSIInletText); VD_COPY(CharName);
    VD_COPY(SndDN); VD_COPY(Modified); VD_COPY(QuillFlag); VD_COPY(ReferenceUnit); VD_COPY(phi0); VD_COPY(rw);
    VD_COPY(cvr); VD_COPY(dr); VD_COPY(pr); VD_COPY(aPSE); VD_COPY(bSSE); VD_COPY(ValveTrim); VD_COPY(uMaxCav);
    VD_COPY(uMaxNoCav); VD_COPY(uMaxFlashing); VD_COPY(uMaxPartCav); VD_COPY(ValveFound); VD_COPY(ForceVDMA89);
    VD_COPY(ValidGasStandards); VD_COPY(ValidLiqStandards); VD_COPY(ValveDataStore);
#undef VD_COPY
    // clang-format on
    fdLAFunctions->Assign(*Source->fdLAFunctions);
    // Rebuilds both standard sets from the copied rows, replacing the sets copied above; it has to
    // follow the copy of the table.
    CheckValidStandards();
}

// ---- the database entry

void tValveDescription::GetFromDataBase(Extended& Value, const TField* Field)
{
    // The pointer is tested before the field is asked anything. An empty text counts as missing,
    // just like a null.
    Value = (!Field || Field->IsNull() || Field->AsString().isEmpty())
                ? NA
                : static_cast<Extended>(Field->AsFloat());
}

void tValveDescription::LocateValve(int ManufacturerId, int SeriesId, int ValveId,
                                    const QString& Manufacturer, const QString& Series,
                                    const QString& ValveName, bool NamesGiven, bool UseDIN, bool UseKv)
{
    TDataModuleVDB* db = DataModuleVDB();
    if (!db) {
        // Without a valve database nothing can be found.
        fValveName = ValveName;
        // The names asked for are kept, so a record that was not found still tells which valve was
        // wanted.
        fManufacturer = Manufacturer;
        fSeries = Series;
        fValveFound = false;
        fManufacturerID = fSeriesID = -1;
        NotFound();
        return;
    }
    LocateValve(*db, ManufacturerId, SeriesId, ValveId, Manufacturer, Series, ValveName, NamesGiven, UseDIN,
                UseKv);
}

void tValveDescription::LocateValve(TDataModuleVDB& DB, int ManufacturerId, int SeriesId, int ValveId,
                                    const QString& Manufacturer, const QString& Series,
                                    const QString& ValveName, bool, bool UseDIN, bool UseKv)
{
    // These names hold until LoadValve replaces the manufacturer and series with the database's
    // own spelling and the valve name with the one it builds.
    fValveName = ValveName;
    fManufacturer = Manufacturer;
    fSeries = Series;
    try {
        LocateSteps(DB, ManufacturerId, SeriesId, ValveId, UseDIN, UseKv);
    } catch (...) {
        // The table is closed before the standards are checked, because CheckValidStandards
        // empties both sets only when it sees a closed table. The exception then goes on to the
        // caller. Keys already stored by the steps may remain, so ValveFound is what tells whether
        // the record is usable.
        fdLAFunctions->Close();
        CheckValidStandards();
        fValveFound = false;
        InvalidateCurves();
        throw;
    }
    if (!fValveFound) NotFound();
}

void tValveDescription::LocateSteps(TDataModuleVDB& DB, int ManufacturerId, int SeriesId, int ValveId,
                                    bool UseDIN, bool UseKv)
{
    // Each level that fails sets its own key and those below it to -1. With a known manufacturer
    // and an unknown series, fManufacturerID holds the id while fSeriesID and fValveID are -1. The
    // caller then runs NotFound.
    fValveFound = Locate(DB.COVManufacturer(), "ManufacturerId", ManufacturerId);
    if (!fValveFound) {
        fManufacturerID = fValveID = fSeriesID = -1;
        return;
    }
    fManufacturerID = ManufacturerId;
    TClientDataSet& series = DB.COVSeries();
    // Narrowing the series to this manufacturer first means that a series id belonging to another
    // manufacturer is not found.
    FilterOn(series, IdFilter("ManufacturerID", ManufacturerId));
    fValveFound = Locate(series, "SeriesId", SeriesId);
    if (!fValveFound) {
        fValveID = fSeriesID = -1;
        return;
    }

    fSeriesID = SeriesId;
    // The lookup moves the standards table to the matching row, from which the name is then read;
    // an unknown standard gives an empty pipe class.
    fPipeClass = Locate(DB.DevavuStandard(), "StandardID", IntOf(series, "STandardID"))
                     ? Field(DB.DevavuStandard(), "StandardName")->AsString()
                     : QString();
    fValveTypeIndex = IntOf(series, "ValveTypeID");
    fValveType = DB.GetValvetypeName(fValveTypeIndex);
    fStandardId = IntOf(series, "StandardId");
    fKvOrCvId = IntOf(series, "KvOrCv");
    // A database whose layout lacks this column counts as reference unit 2.
    try {
        fReferenceUnit = IntOf(series, "ReferenceUnit");
    } catch (const EMxException&) {
        fReferenceUnit = 2;
    }
    frw = ValueOr(series, "rw", NA);
    fcvr = ValueOr(series, "cvr", NA);
    faPSE = ValueOr(series, "a", NA);
    fbSSE = ValueOr(series, "b", NA);
    fpr = ValueOr(series, "pr", NA);
    fdr = ValueOr(series, "dr", NA);
    fValveTrim = IntOf(series, "ValveTypeDetails");
    fValveTypeIndex = IntOf(series, "ValveTypeId");
    // The stored direction is one-based: 1 becomes 0, 2 becomes 1, 3 becomes 2, and a missing one
    // also becomes 2.
    const Extended direction = ValueOr(series, "FlowDirection", NA);
    fInwardFlow = IsAvail(direction) ? static_cast<int>(direction) - 1 : 2;
    // Valve types 1, 8 and 9 know only 0 and 1 here: a stored 3 first becomes 2 and then, for type
    // 8, 0. The type index must be read before this test.
    if ((fValveTypeIndex == 1 || fValveTypeIndex == 8 || fValveTypeIndex == 9) && fInwardFlow != 1)
        fInwardFlow = 0;
    // The series' rows go into the record's own table, so the record can search and filter them
    // without moving the module's table.
    TClientDataSet& sound = DB.COVSoundLevelSeries();
    FilterOn(sound, IdFilter("SeriesID", SeriesId));
    fdLAFunctions->CopyFrom(sound, false);
    // An open table means "the series has sound rows" to the engines and to the 1989 rule below.
    if (fdLAFunctions->RecordCount() == 0) fdLAFunctions->Close();
    // Has to run after an empty table was closed and before LoadValve, which adds to the standard
    // sets; running it later would wipe those additions.
    CheckValidStandards();

    TClientDataSet& base = DB.COVBase();
    FilterOn(base, IdFilter("SeriesID", SeriesId));
    fValveFound = Locate(base, "ValveId", ValveId);
    if (!fValveFound) {
        fValveID = -1;
        return;
    }
    // At this point the manufacturer, series and base tables all stand on the chosen rows, which
    // LoadValve and GetTypicalValues read without searching again.
    LoadValve(DB, ValveId, UseDIN, UseKv);
}

void tValveDescription::LoadValve(TDataModuleVDB& DB, int ValveId, bool UseDIN, bool UseKv)
{
    TClientDataSet& base = DB.COVBase();
    TClientDataSet& sizes = DB.COVDNTable();
    fValveID = ValveId;
    fManufacturer = Field(DB.COVManufacturer(), "ManufacturerName")->AsString();
    fSeries = Field(DB.COVSeries(), "SeriesName")->AsString();
    // A trim stored with the valve overrides the series' trim, which LocateSteps has already set;
    // zero or less keeps the series' one.
    if (const int trim = IntOf(base, "ValveTrimType"); trim > 0) fValveTrim = trim;
    // Stored ids are one-based and the enumeration is zero-based: id 3 becomes ordinal 2. Zero or
    // less means equal percentage. The raw id is needed again below to decide on the
    // characteristic curve.
    const int charTypeId = IntOf(base, "CharTypeID");
    fCharacteristicType =
        charTypeId > 0 ? static_cast<teCharacteristicType>(charTypeId - 1) : ctEqualPercentage;

    if (Locate(sizes, "NominalDiameterID", Field(base, "NominalDiameterID")->Value())) {
        fDN = Value(sizes, "DNValue");
        fDNText = Field(sizes, "DNName")->AsString();
        fANSIText = Field(sizes, "ANSIDNName")->AsString();
    } else {
        fDN = NA;
        fDNText.clear();
        fANSIText.clear();
    }
    // Moves the same size table to the inlet's row, so the outlet values must have been read
    // before this.
    if (Locate(sizes, "NominalDiameterID", Field(base, "DNInlet")->Value())) {
        fDNInlet = Value(sizes, "DNValue");
        fDNInletText = Field(sizes, "DNName")->AsString();
        fANSIInletText = Field(sizes, "ANSIDNName")->AsString();
    } else {
        // Without a matching inlet size the inlet takes the valve's own size, both number and
        // texts.
        fDNInlet = fDN;
        fDNInletText = fDNText;
        fANSIInletText = fANSIText;
    }

    {
        // The rating tables are read under a filter of their own; the table's filter text comes back.
        TClientDataSet& ratings = DB.COVPNTable();
        // Takes the filter text when restore is created, before the first rating changes it, and
        // puts it back on leaving the block, also when a read throws.
        struct TRestore
        {
            TClientDataSet& T;
            QString Filter = T.Filter();
            ~TRestore()
            {
                try {
                    T.SetFilter(Filter);
                } catch (const EMxException&) {
                    // the filter was the table's own a moment ago
                }
            }
        } restore{ratings};
        const auto rating = [&](int standard, const char* key, Extended& value, QString& text) {
            ratings.SetFilter(
                FilterCondition(QStringLiteral("StandardId"), TFilterOp::Equal, TFieldValue(standard)));
            if (Locate(ratings, "PressureClassID", Field(base, key)->Value())) {
                value = Value(ratings, "PNValue");
                // The record's rating is the table's number plus 1: a stored 40 becomes 41, while
                // NA stays NA. The text keeps the table's name, so number and text differ by
                // design of this step.
                if (IsAvail(value)) value += 1;
                text = Field(ratings, "PNName")->AsString();
            } else {
                value = NA;
                text.clear();
            }
        };
        // Both ratings come from the same table: standard 1 with the valve's PressureClassID fills
        // the PN pair, standard 2 with its ANSIClassID fills the class pair.
        rating(1, "PressureClassID", fPN, fPNText);
        rating(2, "ANSIClassID", fPNClass, fPNClassText);
    }

    // KvOrCv is 1 for Kv only, 2 for Cv only and 3 for both. The side that does not apply is set
    // to NA, and the 100m value is read only when its main coefficient exists.
    if (fKvOrCvId == 1 || fKvOrCvId == 3) {
        fkvs = Value(base, "kvs");
        fkv100m = IsAvail(fkvs) ? Value(base, "kv100m") : NA;
    } else {
        fkvs = fkv100m = NA;
    }
    if (fKvOrCvId == 2 || fKvOrCvId == 3) {
        fCvs = Value(base, "Cvs");
        fCv100m = IsAvail(fCvs) ? Value(base, "Cv100m") : NA;
    } else {
        fCvs = fCv100m = NA;
    }
    // Columns read with Value are required: if one cannot be read, the whole load fails. Those
    // read with ValueOr or inside a try block may be absent in databases of another layout.
    fSeat = Value(base, "Seat");
    fXt75 = Value(base, "xt75");
    fZy75 = Value(base, "z75");
    fFlSquare75 = Value(base, "flsquare75");
    fFd100 = Value(base, "vfd100");
    fKc75 = Value(base, "kc75");
    fStroke = ValueOr(base, "Stroke", NA);
    fStrut = ValueOr(base, "Strut", NA);
    fDeadAngle = ValueOr(base, "DeadAngle", NA);
    try {
        fSndDN = Field(base, "SND_DN")->AsString();
    } catch (const EMxException&) {
        fSndDN.clear();
    }
    try {
        const TField* modified = Field(base, "Modified");
        // A valve without a readable date gets the moment of loading.
        fModified = modified->IsNull() ? Now() : modified->AsDateTime();
    } catch (const EMxException&) {
        fModified = Now();
    }
    try {
        const QString flag = Field(base, "Flag")->AsString();
        // Only the first character counts. An empty or unreadable flag gives a blank, unlike the U
        // that Clear sets.
        fQuillFlag = flag.isEmpty() ? QChar(u' ') : flag.at(0);
    } catch (const EMxException&) {
        fQuillFlag = QChar(u' ');
    }
    fuMaxCav = ValueOr(base, "uMaxCav", NA);
    fuMaxNoCav = ValueOr(base, "uMaxNoCav", NA);
    fuMaxPartCav = ValueOr(base, "uMaxPartCav", NA);
    fuMaxFlashing = ValueOr(base, "uMaxFlashing", NA);
    fphi0 = ValueOr(base, "Cv_Ratio", NA);

    // Needs fkvs and fCvs from above, since it passes GetKvsValue on, and must precede the sound
    // step, which compares the valve with these typical values.
    GetTypicalValues(DB);
    // Reset once here; from now on the flag is only raised, first by the sound values and then by
    // the sound curves.
    fForceVDMA89 = false;
    TClientDataSet& curves = DB.COVCurve();
    const bool hasRows = fdLAFunctions->Active();
    // Sound values of the valve away from the type's typical ones need the 1989 method, or the rows.
    const auto sound = [&](const char* intercept, const char* inclination, const char* dla, const char* curve,
                           Extended typical1, Extended typical2, Extended& fIntercept, Extended& fInclination,
                           Extended& fDla, tSetOfValidNoiseStandards& standards, teLowNoiseDesign& design,
                           teVMs kind) {
        fIntercept = Value(base, intercept);
        fInclination = Value(base, inclination);
        // A deviation of exactly 1 still counts as typical. With a typical intercept of 20, a
        // value of 21 passes and 21.5 does not; one of the two values outside its band is enough.
        // If either is NA the test is skipped.
        if (IsAvail(fIntercept) && IsAvail(fInclination) &&
            (fIntercept < typical1 - 1 || fIntercept > typical1 + 1 || fInclination < typical2 - 1 ||
             fInclination > typical2 + 1)) {
            if (!hasRows) fForceVDMA89 = true;
            // Element 1 is added whether or not the series has rows; only the forcing flag depends
            // on their absence.
            Include(standards, 1);
        }
        fDla = Value(base, dla);
        const TField* low = Field(base, curve);
        // The column holds either a code or a curve id: null means no low-noise design, -3 and -2
        // name the two built-in designs, and any other number is the id of a curve to load from
        // the curve table.
        if (low->IsNull()) {
            design = lnNone;
        } else if (const int id = low->AsInteger(); id == -3) {
            design = lnVaduvaVazo;
        } else if (id == -2) {
            design = lnPerforatedPlug;
        } else {
            design = lnUserDefined;
            GetValveFunction(kind).LoadFrom(curves, id);
        }
    };
    sound("g1Value", "g2Value", "dLaGasValue", "GasSoundCurve", fTypicalValues.g1, fTypicalValues.g2,
          fInterceptGas, fInclinationGas, fDlaGas, fValidGasStandards, fLowNoiseDesignGas, vmLowNoiseGas);
    sound("f1Value", "f2Value", "dLaLiqValue", "LiqSoundCurve", fTypicalValues.f1, fTypicalValues.f2,
          fInterceptLiq, fInclinationLiq, fDlaLiq, fValidLiqStandards, fLowNoiseDesignLiq, vmLowNoiseLiq);

    // The column of the valve's row holds a curve id, which the function object uses to load
    // itself from the curve table.
    const auto load = [&](teVMs kind, const char* column) {
        GetValveFunction(kind).LoadFrom(curves, IntOf(base, column));
    };
    load(vmF1, "f1Curve");
    load(vmF2, "f2Curve");
    load(vmG1, "G1Curve");
    load(vmG2, "G2Curve");
    // Must follow the four loads above, as it asks whether those curves are valid. One valid curve
    // is enough, and a flag already raised stays raised.
    if (!hasRows)
        for (teVMs k : {vmF1, vmF2, vmG1, vmG2}) fForceVDMA89 = fForceVDMA89 || GetValveFunction(k).Valid();
    load(vmXt, "XTCurve");
    load(vmFl2, "FL2Curve");
    load(vmZy, "ZyCurve");
    load(vmFd, "FdCurve");
    load(vmKc, "KcCurve");
    load(vmSigma_mr, "Sigma_mrCurve");
    // Characteristic types 1 to 4 need no curve of their own; an id such as 0 or 5 loads one.
    if (charTypeId < 1 || charTypeId > 4) load(vmCharacteristic, "Characteristic");

    // Built from the sizes, coefficients, seat and characteristic read above, so it must come
    // after them.
    fValveName = BuildValveName(UseDIN, UseKv);
    QString caption;
    {
        // The caption depends on the module's naming switches, so it is read under the same two
        // flags the name was built with; otherwise a correct valve could fail the comparison
        // below.
        TNamingScope naming(DB, UseDIN, UseKv);
        caption = Field(base, "Caption")->AsString();
    }
    if (fValveName != caption)
        throw ESubstanceInterface(QStringLiteral("Invalid valve name :[") + fValveName +
                                  QStringLiteral("] - [") + caption + u']');
}

void tValveDescription::NotFound()
{
    fValveID = -1;
    // Closing comes first, so that CheckValidStandards finds no open table and empties both sets.
    fdLAFunctions->Close();
    CheckValidStandards();
    InvalidateCurves();
}

void tValveDescription::InvalidateCurves()
{
    for (auto& f : fValveFunctions) f->Storno();
}

QString tValveDescription::BuildValveName(bool UseDIN, bool UseKv) const
{
    return DoBuildValveName(fDNText, fANSIText, fSndDN, fkvs, fCvs, fSeat, fCharacteristicType, fStandardId,
                            fKvOrCvId, UseDIN, UseKv);
}

void tValveDescription::GetTypicalValues(TDataModuleVDB& DB)
{
    const TClientDataSet& series = DB.COVSeries();
    const int trimType = IntOf(DB.COVBase(), "ValveTrimType");
    // Prefers the valve's trim over the series' one, the same choice LoadValve makes for
    // fValveTrim. The direction passed below is the stored number, not the shifted fInwardFlow.
    const int trim = trimType > 0 ? trimType : IntOf(series, "ValveTypeDetails");
    DataModuleCDSValves().GetTypicalValues7(IntOf(series, "ValveTypeId"), trim,
                                            IntOf(series, "FlowDirection"), GetKvsValue(), fTypicalValues);
}

Extended tValveDescription::GetKvsValue() const
{
    // A stored kvs wins over one converted from Cvs; with neither the result is NA.
    if (IsAvail(fkvs)) return fkvs;
    if (IsAvail(fCvs)) return fCvs / cCvPerKv;
    return NA;
}

int tValveDescription::GetValveTypedetails(Byte TypeIndex, int Detail)
{
    // Joins type and detail into one id: type 3 with detail 2 gives 42, type 9 with detail 1 gives
    // 101. Other types, and details of zero or less, give 0.
    switch (TypeIndex) {
    case 0:
    case 1:
    case 2:
    case 3:
    case 7:
    case 8:
    case 9:
        return Detail > 0 ? (TypeIndex + 1) * 10 + Detail : 0;
    default:
        return 0;
    }
}

int tValveDescription::SetValveTypeDetails(Byte TypeIndex, int Id)
{
    switch (TypeIndex) {
    case 0:
    case 1:
    case 2:
    case 3:
    case 7:
    case 8:
    case 9:
        // Takes the detail back out of such an id: 42 gives 2 and 101 gives 1. The round trip
        // holds for details 1 to 9; a detail of 10 would come back as 0.
        return Id % 10;
    default:
        return 0;
    }
}

void tValveDescription::CheckValidStandards()
{
    // Starts from empty sets, so bits added by other means are lost on each call, and a closed
    // table leaves both sets empty.
    fValidGasStandards = fValidLiqStandards = 0;
    if (!fdLAFunctions->Active()) return;
    const auto holds = [this](int state, int standard) {
        return fdLAFunctions->LocateViaFilter(
            QStringLiteral("(") +
            FilterCondition(QStringLiteral("StateID"), TFilterOp::Equal, TFieldValue(state)) +
            QStringLiteral(") and (") +
            FilterCondition(QStringLiteral("SLCStandardId"), TFilterOp::Equal, TFieldValue(standard)) + u')');
    };
    // StateID 1 marks liquid rows and 2 gas rows. Standard ids are one-based and bits zero-based:
    // a liquid row with standard 3 sets bit 2.
    for (int i = 0; i <= 2; ++i)
        if (holds(1, i + 1)) Include(fValidLiqStandards, i);
    for (int i = 0; i <= 3; ++i)
        if (holds(2, i + 1)) Include(fValidGasStandards, i);
    // Gas elements 2 and 3 count as a pair: a row for either one makes both valid, so a single row
    // with standard 3 gives the set 12.
    if (Has(fValidGasStandards, 2) || Has(fValidGasStandards, 3)) {
        Include(fValidGasStandards, 2);
        Include(fValidGasStandards, 3);
    }
}

// ---- curves

bool tValveDescription::GetCurveValid(teVMs Kind) const
{
    const tValveFunctionDescription& f = GetValveFunction(Kind);
    if (!f.Valid()) return false;
    // Stricter than Valid alone: a curve whose coefficients are all zero is reported as not valid.
    for (Extended k : f.Coefficients())
        if (k != 0) return true;
    return false;
}

Extended tValveDescription::GetCurveValue(teVMs Kind, bool& OutOfRange, Extended X) const
{
    // When NA is returned here, OutOfRange is left as the caller set it.
    if (!fValveFound || !GetValveFunction(Kind).Valid()) return NA;
    return GetValveFunction(Kind).CurveValue(X, OutOfRange);
}

Extended tValveDescription::GetInvCurveValue(teVMs Kind, bool& OutOfRange, Extended Y) const
{
    if (!fValveFound || !GetValveFunction(Kind).Valid()) return NA;
    return GetValveFunction(Kind).InvCurveValue(Y, OutOfRange);
}

void tValveDescription::LoadByHand(teVMs Kind, bool Ylog, const tPolynom& K, Extended Tmax, Extended Tmin,
                                   int FunctionType)
{
    // Without this mark GetCurveValue and GetInvCurveValue would answer NA for a curve entered by
    // hand, as both test it first.
    fValveFound = true;
    GetValveFunction(Kind).LoadByHand(Ylog, FunctionType, K, Tmax, Tmin);
}

ISeriesSoundTable& tValveDescription::SeriesSoundLevels()
{
    return *fSoundTable;
}

const TPropTable& tValveDescription::PublishedProperties() const
{
    using D = tValveDescription;
    // Built on the first call and shared by all records; it holds member pointers and no values,
    // so it suits every instance.
    static const TPropTable table{SetProp<D>(QStringLiteral("ValidGasStandards"), &D::ValidGasStandards,
                                             &D::SetValidGasStandards, StandardNames()),
                                  SetProp<D>(QStringLiteral("ValidLiqStandards"), &D::ValidLiqStandards,
                                             &D::SetValidLiqStandards, StandardNames())};
    return table;
}

void InstallValveDescriptionFactory()
{
    // Each call of the stored function makes a new, empty record that the caller owns.
    DescriptionFactories().ValveDescription = [] { return std::make_unique<tValveDescription>(); };
}
