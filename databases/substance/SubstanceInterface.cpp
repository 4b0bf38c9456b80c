/*
 * Fills a fluid's description from the substance database, a document tag or a flat snapshot, and
 * writes it to the latter two. Setting the fluid name drives the rest: the name is looked up,
 * translated if need be, and its constants and curves are read or blanked. The external-substance
 * list then decides the calculation type and may lay its own constants on top. Loading and copying
 * therefore set the name first and put the stored values over the result. NA marks an absent
 * number.
 */
#include "databases/substance/SubstanceInterface.h"

#include "databases/substance/CDSSubstances.h"
#include "databases/valvedesc/ValveDescriptionRecord.h"
#include "foundation/decl/MxExceptions.h"
#include "foundation/stream/FlatRecords.h"
#include "foundation/stream/LumBinaryAttribute.h"
#include "foundation/stream/LumBinaryTag.h"
#include "foundation/stream/UMxFile.h"
#include "foundation/tables/TableProcs.h"

#include <QDateTime>
#include <limits>

namespace {

// Normal state and universal gas constant for converting between molar mass and normal density.
// The pressure is in bar, so the formulas multiply it by 100000 to get Pa.
constexpr Extended cT0 = 273.15;  // K
constexpr Extended cP0 = 1.01325; // bar
constexpr Extended cR = 8314.51;  // J/(kmol K)
const QString cCurvesTag = QStringLiteral("PropertyFunction");

bool Available(Extended v)
{
    return v != NA;
}

Extended FieldValue(const TClientDataSet& ds, const char* name)
{
    return GetDBExtValue(ds.FindField(QString::fromLatin1(name)));
}

// A column the table lacks reads as empty text instead of raising an error.
QString FieldText(const TClientDataSet& ds, const char* name)
{
    const TField* f = ds.FindField(QString::fromLatin1(name));
    return f ? f->AsString() : QString();
}

// An absent column, a null field or a date whose conversion throws EMxException gives the current
// time, so such a row shows a different date on each load.
double FieldDate(const TClientDataSet& ds, const char* name)
{
    const TField* f = ds.FindField(QString::fromLatin1(name));
    try {
        if (f && !f->IsNull()) return f->AsDateTime();
    } catch (const EMxException&) {
    }
    return LumQDateTimeToDateTime(QDateTime::currentDateTime());
}

} // namespace

// Curve i starts with property id i, so the array index doubles as the id the database look-up
// uses.
tPropertyDescription::tPropertyDescription() : fAGAConcentration(std::make_unique<tAGAConcentration>())
{
    fAGAConcentration->SetC(0, 1);
    for (int i = 0; i < 10; ++i)
        fPropertyFunctions[static_cast<std::size_t>(i)] = std::make_unique<tPropertyFunctionDescription>(i);
}

tPropertyDescription::~tPropertyDescription() = default;

// A negative index becomes a huge unsigned one, so at() throws std::out_of_range for it as well as
// for one past the end. The reference is writable although the method is const.
tPropertyFunctionDescription& tPropertyDescription::PropertyFunction(int Index) const
{
    return *fPropertyFunctions.at(static_cast<std::size_t>(Index));
}

// Resets to the empty record, whose numbers are 0 where NotFound writes NA. The curve objects are
// replaced, not reset, so a reference taken from PropertyFunction must not be kept across this
// call.
void tPropertyDescription::Clear()
{
    for (int i = 0; i < 10; ++i)
        fPropertyFunctions[static_cast<std::size_t>(i)] = std::make_unique<tPropertyFunctionDescription>(i);
    fAGAConcentration->Clear();
    fAGAConcentration->SetC(0, 1);
    fFluidName.clear();
    fSubstancesID = -1;
    fFluidFound = false;
    Description.clear();
    Formula.clear();
    CANo.clear();
    Manufacturer.clear();
    RhonRiM = rrmRhoN;
    M = Zn = tt = RHoN = ts = tc = pc = rhoc = zc = omega = my = cfliquid = Rho25 = 0;
    StandardConditions = sc0DegC;
    fCalcSubstanceType = fDataSubstanceType = stWater;
    fSTypeMismatch = false;
    FIsTranslated = false;
    Created = Modified = 0;
    Author.clear();
    Revisor.clear();
    OriginalAuthor.clear();
    OriginalRevisor.clear();
    QUILLFlag = QChar(0);
}

// On true the name table stands on the fluid's row, and SetFluidName reads its fields from there.
// The current row is compared first, which spares a search when the same fluid is asked for
// repeatedly.
bool tPropertyDescription::FindName(TDataModuleCDSSubstance& db, const QString& Name)
{
    TClientDataSet& names = db.PROName();
    if (names.Active() && !names.IsEmpty() && !names.Eof() &&
        names.FieldByName(QStringLiteral("SubstanceName"))->AsString() == Name)
        return true;
    // Only a table at rest: a search first posts a pending edit, which changes the table.
    const bool atRest = names.State() == TDataSetState::dsBrowse;
    TMissedNames& missed = fMissedNames;
    // A remembered miss counts only while the table, its data version and its view version are
    // unchanged. A view version of 0 never matches, so misses are searched again then.
    const bool sameState = atRest && missed.Table == &names && missed.Data == names.DataVersion() &&
                           missed.View != 0 && missed.View == names.ViewVersion();
    if (sameState && missed.Names.contains(Name)) return false;
    // The search ignores case, so the row found may spell the name differently. The list of misses
    // compares exactly, so two spellings of an unknown name take two entries.
    if (names.Locate(QStringLiteral("SubstanceName"), TFieldValue(Name), loCaseInsensitive)) return true;
    if (!atRest) return false;
    if (!sameState) missed = {QStringList(), &names, names.DataVersion(), names.ViewVersion()};
    // Four names at most are kept and the oldest goes first: with A, B, C, D stored, a miss on E
    // leaves B, C, D, E.
    if (missed.Names.size() >= 4) missed.Names.removeFirst();
    missed.Names.append(Name);
    return false;
}

void tPropertyDescription::SetFluidName(const QString& Name)
{
    FIsTranslated = false;
    // The name already held triggers no look-up, so values edited or loaded since then stay.
    if (Name == fFluidName) return;
    TDataModuleCDSSubstance* db = DataModuleCDSSubstance();
    QString name = Name;
    bool found = db && FindName(*db, name);
    if (db && !found) {
        // Set as soon as the given name fails, whether or not the translation then leads to a row.
        FIsTranslated = true;
        name = db->TranslatedSubstanceName(name);
        found = FindName(*db, name);
    }
    fFluidFound = found;
    // The translation may lead back to the fluid already held. With "Wasser" held and "Water"
    // translated to it, only the two flags change and the values stay.
    if (name == fFluidName) return;
    int ext = -1;
    // The database's water row is the water table's fluid: none of its record's values but its description.
    if (found && db->CheckExtSubstances(name, ext) != stOthers && ext >= 0) {
        // Kept aside because NotFound clears Description.
        const QString description = db->PROName().FieldByName(QStringLiteral("Description"))->AsString();
        NotFound(name);
        Description = description;
    } else if (found) {
        fSubstancesID = db->PROName().FieldByName(QStringLiteral("SubstancesId"))->AsInteger();
        // Takes the table's spelling rather than the caller's, as the search ignores case.
        fFluidName = db->PROName().FieldByName(QStringLiteral("SubstanceName"))->AsString();
        Description = db->PROName().FieldByName(QStringLiteral("Description"))->AsString();
        TakeRow(*db);
    } else
        NotFound(name);
    // Runs in all three cases, because a name absent from the tables can still be on the external
    // list and count as found there.
    AssignRUBStuff(name);
}

// Needs fSubstancesID to be set already, as both the base row and the curves are searched by it.
void tPropertyDescription::TakeRow(TDataModuleCDSSubstance& db)
{
    TClientDataSet& base = db.PROBase();
    if (base.Locate(QStringLiteral("SubstancesId"), TFieldValue(fSubstancesID))) {
        Formula = FieldText(base, "FORMULA");
        CANo = FieldText(base, "CANo");
        Manufacturer = FieldText(base, "MANUFACTURER");
        Author = FieldText(base, "Author");
        const QString collector = FieldText(base, "COLLECTOR");
        QUILLFlag = collector.isEmpty() ? QChar(0) : collector.at(0);
        Revisor = FieldText(base, "Editor");
        OriginalAuthor = FieldText(base, "OriginalAuthor");
        OriginalRevisor = FieldText(base, "OriginalEditor");
        RHoN = FieldValue(base, "RHON");
        M = FieldValue(base, "M");
        // Noted before the completion below, which overwrites the missing one of the two values.
        const bool hasM = Available(M);
        const bool hasRhoN = Available(RHoN);
        // Records what the row itself supplied: only M gives rrmM, only RHoN gives rrmRhoN, and
        // both or neither give rrmRi.
        RhonRiM = hasM && hasRhoN ? rrmRi : hasM ? rrmM : hasRhoN ? rrmRhoN : rrmRi;
        Zn = FieldValue(base, "ZN");
        // A missing real-gas factor counts as 1 in the conversion only; Zn itself stays NA. With z
        // = 1, M = 28 kg/kmol gives a normal density of 101325 / (8314.51 / 28 * 273.15), about
        // 1.249 kg/m3.
        const Extended z = Available(Zn) ? Zn : 1;
        // A zero or negative molar mass or real-gas factor gives no completed value rather than a
        // division by zero or a negative density.
        if (hasM && !hasRhoN) RHoN = M > 0 && z > 0 ? cP0 * 100000 / ((cR / M) * cT0 * z) : NA;
        // The same gas law solved for M: a normal density of 2 kg/m3 with z = 1 gives about 44.83
        // kg/kmol.
        if (hasRhoN && !hasM) M = RHoN > 0 && z > 0 ? cR * RHoN * cT0 * z / (cP0 * 100000) : NA;
        tt = FieldValue(base, "TM");
        ts = FieldValue(base, "TS");
        tc = FieldValue(base, "TC");
        pc = FieldValue(base, "PC");
        rhoc = FieldValue(base, "RHOC");
        zc = FieldValue(base, "ZC");
        omega = FieldValue(base, "OMEGA");
        my = FieldValue(base, "MY");
        cfliquid = FieldValue(base, "CF");
        Rho25 = FieldValue(base, "RHO25");
        Modified = FieldDate(base, "Modified");
        Created = FieldDate(base, "Created");
    }
    // The curves depend on the substance id through the cross table, not on the base row, so they
    // are looked up even when that row is missing.
    for (auto& f : fPropertyFunctions) f->LoadFrom(db, fSubstancesID);
}

// Keeps the name and blanks the record's data. It leaves fFluidFound alone, since SetFluidName
// also calls it for a fluid that was found but is on the external list.
void tPropertyDescription::NotFound(const QString& Name)
{
    fFluidName = Name;
    fSubstancesID = -1;
    Formula.clear();
    CANo.clear();
    Manufacturer.clear();
    Revisor.clear();
    Author.clear();
    OriginalAuthor.clear();
    OriginalRevisor.clear();
    Description.clear();
    QUILLFlag = u'U';
    RhonRiM = rrmRi;
    StandardConditions = sc0DegC;
    RHoN = M = Zn = tt = ts = tc = pc = rhoc = zc = omega = my = cfliquid = Rho25 = NA;
    // Infinity cannot be mistaken for a real date, unlike the current time that FieldDate falls
    // back on.
    Modified = Created = std::numeric_limits<double>::infinity();
    // Only the flag changes; the earlier coefficients stay in the objects, and GetCurveValue
    // refuses to use them.
    for (auto& f : fPropertyFunctions) f->SetValid(false);
}

// Sets the calculation type for any name, but goes on only for one on the external list, which a
// negative index rules out. Such a fluid counts as found even without a database row.
bool tPropertyDescription::AssignRUBStuff(const QString& Name)
{
    TDataModuleCDSSubstance* db = DataModuleCDSSubstance();
    int index = -1;
    SetCalcSubstanceType(db ? db->CheckExtSubstances(Name, index) : stOthers);
    if (index < 0) return false;
    fFluidFound = true;
    fFluidName = Name;
    // The list entry supplies a molar mass and no normal density, so M is marked as the given
    // value.
    RhonRiM = rrmM;
    StandardConditions = sc0DegC;
    // Without an object the fluid still counts as found and its constants stay as the look-up left
    // them.
    if (const tExtSubstances* ext = db->GetExtSubstance(index)) {
        Formula = ext->GetFormula();
        tt = ext->GetTT();
        M = ext->GetM();
        ts = ext->GetTs();
        tc = ext->GetTc();
        pc = ext->GetPc();
    }
    return true;
}

// A stored type that differs from the calculation type raises the mismatch flag, except stWater,
// which never does.
void tPropertyDescription::SetDataSubstanceType(teSubstanceType Value)
{
    fDataSubstanceType = Value;
    fSTypeMismatch = Value != stWater && Value != fCalcSubstanceType;
}

// The data type follows the calculation type until a mismatch is flagged; from then on it is held,
// so a later name look-up cannot erase the stored type.
void tPropertyDescription::SetCalcSubstanceType(teSubstanceType Value)
{
    fCalcSubstanceType = Value;
    if (!fSTypeMismatch) fDataSubstanceType = Value;
}

// Settles a mismatch in favour of the calculation type, after which the data type follows it
// again.
void tPropertyDescription::SolvePropCalcMismatch()
{
    fSTypeMismatch = false;
    fDataSubstanceType = fCalcSubstanceType;
}

// The range check turns an id outside 0 to 9 into false, where PropertyFunction would throw.
bool tPropertyDescription::GetCurveValid(int PropertyId) const
{
    if (PropertyId < 0 || PropertyId > 9) return false;
    return PropertyFunction(PropertyId).Valid();
}

// Gives NA for an unknown fluid or an invalid curve. OutOfRange is not written in that case, so
// the caller has to initialise it.
Extended tPropertyDescription::GetCurveValue(int PropertyId, Extended X, bool& OutOfRange) const
{
    if (!fFluidFound || !GetCurveValid(PropertyId)) return NA;
    return PropertyFunction(PropertyId).CurveValue(X, OutOfRange);
}

// Goes from a property value back to the curve's argument, under the same conditions as
// GetCurveValue.
Extended tPropertyDescription::GetInvCurveValue(int PropertyId, Extended Y, bool& OutOfRange) const
{
    if (!fFluidFound || !GetCurveValid(PropertyId)) return NA;
    return PropertyFunction(PropertyId).InvCurveValue(Y, OutOfRange);
}

// A record of another kind throws before anything in this one has changed.
void tPropertyDescription::Assign(const IDescriptionRecord& Source)
{
    const auto* s = dynamic_cast<const tPropertyDescription*>(&Source);
    if (!s) throw EInvalidCast();
    Assign(s);
}

void tPropertyDescription::Assign(const tPropertyDescription* Source)
{
    if (!Source || Source == this) return;
    // The substance id and the substance types are not copied from the source; they come from this
    // look-up, or stay when the name is unchanged.
    SetFluidName(Source->fFluidName);
    // After the look-up, which would otherwise put the database's curves over the copied ones.
    for (std::size_t i = 0; i < fPropertyFunctions.size(); ++i)
        fPropertyFunctions[i]->Assign(Source->fPropertyFunctions[i].get());
    // Overrides the look-up's verdict, so the copy agrees with its source even if the database
    // does not.
    fFluidFound = Source->fFluidFound;
    Description = Source->Description;
    Formula = Source->Formula;
    CANo = Source->CANo;
    Manufacturer = Source->Manufacturer;
    M = Source->M;
    Zn = Source->Zn;
    tt = Source->tt;
    RHoN = Source->RHoN;
    ts = Source->ts;
    tc = Source->tc;
    pc = Source->pc;
    rhoc = Source->rhoc;
    zc = Source->zc;
    omega = Source->omega;
    my = Source->my;
    cfliquid = Source->cfliquid;
    Rho25 = Source->Rho25;
    Modified = Source->Modified;
    Created = Source->Created;
    Author = Source->Author;
    QUILLFlag = Source->QUILLFlag;
    Revisor = Source->Revisor;
    OriginalAuthor = Source->OriginalAuthor;
    OriginalRevisor = Source->OriginalRevisor;
    // An edited copy written back keeps its gas mixture and how its gas data are given.
    fAGAConcentration->Assign(*Source->fAGAConcentration);
    RhonRiM = Source->RhonRiM;
    StandardConditions = Source->StandardConditions;
}

// LoadFromTag asks for the same attribute names, so a name changed here must be changed there too.
// A null tag writes nothing.
void tPropertyDescription::SaveToTag(TMxFile& File, TLumBinaryTag* Tag)
{
    if (!Tag) return;
    File.AddLongIntAttr(Tag, QStringLiteral("DataSubstanceType"), fDataSubstanceType);
    File.AddAnsiStrAttr(Tag, QStringLiteral("FluidNameText"), fFluidName);
    File.AddBooleanAttr(Tag, QStringLiteral("FluidFound"), fFluidFound);
    File.AddAnsiStrAttr(Tag, QStringLiteral("Description"), Description);
    File.AddAnsiStrAttr(Tag, QStringLiteral("Formula"), Formula);
    File.AddAnsiStrAttr(Tag, QStringLiteral("CANo"), CANo);
    File.AddAnsiStrAttr(Tag, QStringLiteral("Manufacturer"), Manufacturer);
    File.AddLongIntAttr(Tag, QStringLiteral("RhonRiM"), RhonRiM);
    // Pairs each attribute name with its member; LoadFromTag uses the same pairs to write through
    // the pointers.
    const std::pair<const char*, Extended*> constants[] = {
        {"M", &M},        {"Zn", &Zn},       {"tt", &tt}, {"RHoN", &RHoN},
        {"ts", &ts},      {"tc", &tc},       {"pc", &pc}, {"rhoc", &rhoc},
        {"zc", &zc},      {"omega", &omega}, {"my", &my}, {"cfliquid", &cfliquid},
        {"rho25", &Rho25}};
    for (const auto& [name, value] : constants) File.AddExtendedAttr(Tag, QString::fromLatin1(name), *value);
    File.AddLongIntAttr(Tag, QStringLiteral("StandardConditions"), StandardConditions);
    File.AddDateTimeAttr(Tag, QStringLiteral("Created"), Created);
    File.AddDateTimeAttr(Tag, QStringLiteral("Modified"), Modified);
    File.AddAnsiStrAttr(Tag, QStringLiteral("Author"), Author);
    File.AddCharAttr(Tag, QStringLiteral("QuillFlag"), QUILLFlag);
    File.AddAnsiStrAttr(Tag, QStringLiteral("Revisor"), Revisor);
    File.AddAnsiStrAttr(Tag, QStringLiteral("OriginalAuthor"), OriginalAuthor);
    File.AddAnsiStrAttr(Tag, QStringLiteral("OriginalRevisor"), OriginalRevisor);
    fAGAConcentration->SaveToTag(File,
                                 File.AddTag(Tag, QStringLiteral("AGAConcentration"), nullptr, false, false));
    // The list tag is created when absent, hence no null check. Clearing it drops the curves of an
    // earlier save into the same tag.
    TLumBinaryTag* list = File.FindFirstTag(Tag, cCurvesTag, nullptr, true, false);
    list->Clear();
    list->SetTagName(cCurvesTag);
    for (int k = 0; k < 10; ++k) {
        const tPropertyFunctionDescription& f = PropertyFunction(k);
        // Items are named by array position, Value_0 to Value_9; the property id is stored apart
        // from that.
        TLumBinaryTag* item = File.AddTag(list, QStringLiteral("Value_%1").arg(k), nullptr, false, false);
        File.AddBooleanAttr(item, QStringLiteral("Valid"), f.Valid());
        File.AddLongIntAttr(item, QStringLiteral("PropertyId"), f.PropertyId());
        for (int i = 0; i < 10; ++i) File.AddExtendedAttr(item, QStringLiteral("K%1").arg(i), f.K(i));
        File.AddBooleanAttr(item, QStringLiteral("YLog"), f.Ylog());
        File.AddExtendedAttr(item, QStringLiteral("tmax"), f.Tmax());
        File.AddExtendedAttr(item, QStringLiteral("tmin"), f.Tmin());
        File.AddLongIntAttr(item, QStringLiteral("FunctionType"), f.FunctionType());
    }
}

// A missing attribute of the record itself falls back to the value held at that moment, which
// after the name look-up may be the database's.
void tPropertyDescription::LoadFromTag(TMxFile& File, TLumBinaryTag* Tag)
{
    if (!Tag) return;
    SetDataSubstanceType(static_cast<teSubstanceType>(
        File.AttributeAsInteger(Tag, QStringLiteral("DataSubstanceType"), fDataSubstanceType)));
    // Has to come before the other values, because the look-up overwrites texts, constants and
    // curves.
    SetFluidName(File.AttributeAsString(Tag, QStringLiteral("FluidNameText"), fFluidName));
    fFluidFound = File.AttributeAsBoolean(Tag, QStringLiteral("FluidFound"), fFluidFound);
    Description = File.AttributeAsString(Tag, QStringLiteral("Description"), Description);
    Formula = File.AttributeAsString(Tag, QStringLiteral("Formula"), Formula);
    CANo = File.AttributeAsString(Tag, QStringLiteral("CANo"), CANo);
    Manufacturer = File.AttributeAsString(Tag, QStringLiteral("Manufacturer"), Manufacturer);
    const std::int64_t rrm = File.AttributeAsInteger(Tag, QStringLiteral("RhonRiM"), RhonRiM);
    // A number outside the enumeration is ignored and the present value stays.
    if (rrm >= rrmRhoN && rrm <= rrmM) RhonRiM = static_cast<TERhonRiM>(rrm);
    const std::pair<const char*, Extended*> constants[] = {
        {"M", &M},        {"Zn", &Zn},       {"tt", &tt}, {"RHoN", &RHoN},
        {"ts", &ts},      {"tc", &tc},       {"pc", &pc}, {"rhoc", &rhoc},
        {"zc", &zc},      {"omega", &omega}, {"my", &my}, {"cfliquid", &cfliquid},
        {"rho25", &Rho25}};
    for (const auto& [name, value] : constants)
        *value = File.AttributeAsFloat(Tag, QString::fromLatin1(name), *value);
    const std::int64_t sc =
        File.AttributeAsInteger(Tag, QStringLiteral("StandardConditions"), StandardConditions);
    if (sc >= sc0DegC && sc <= scUser) StandardConditions = static_cast<teStandardConditions>(sc);
    Created = File.AttributeAsDateTime(Tag, QStringLiteral("Created"), Created);
    Modified = File.AttributeAsDateTime(Tag, QStringLiteral("Modified"), Modified);
    Author = File.AttributeAsString(Tag, QStringLiteral("Author"), Author);
    QUILLFlag = File.AttributeAsChar(Tag, QStringLiteral("QuillFlag"), QUILLFlag);
    Revisor = File.AttributeAsString(Tag, QStringLiteral("Revisor"), Revisor);
    OriginalAuthor = File.AttributeAsString(Tag, QStringLiteral("OriginalAuthor"), OriginalAuthor);
    OriginalRevisor = File.AttributeAsString(Tag, QStringLiteral("OriginalRevisor"), OriginalRevisor);
    if (TLumBinaryTag* c = File.FindFirstTag(Tag, QStringLiteral("AGAConcentration"), nullptr, false, false))
        fAGAConcentration->LoadFromTag(File, c);
    TLumBinaryTag* list = File.FindFirstTag(Tag, cCurvesTag, nullptr, false, false);
    // Without a stored list the curves from the name look-up remain.
    if (!list) return;
    for (int k = 0; k < 10; ++k) {
        TLumBinaryTag* item =
            File.FindFirstTag(list, QStringLiteral("Value_%1").arg(k), nullptr, false, false);
        // A missing item leaves that curve as it is. An item that exists but lacks attributes gets
        // fixed defaults instead: invalid, NA coefficients and bounds, type 0.
        if (!item) continue;
        tPropertyFunctionDescription& f = PropertyFunction(k);
        f.SetValid(File.AttributeAsBoolean(item, QStringLiteral("Valid"), false));
        f.SetPropertyId(static_cast<int>(File.AttributeAsInteger(item, QStringLiteral("PropertyId"), 0)));
        for (int i = 0; i < 10; ++i) f.SetK(i, File.AttributeAsFloat(item, QStringLiteral("K%1").arg(i), NA));
        f.SetYlog(File.AttributeAsBoolean(item, QStringLiteral("YLog"), false));
        f.SetTmax(File.AttributeAsFloat(item, QStringLiteral("tmax"), NA));
        f.SetTmin(File.AttributeAsFloat(item, QStringLiteral("tmin"), NA));
        const std::int64_t type = File.AttributeAsInteger(item, QStringLiteral("FunctionType"), 0);
        // Accepts types 0 to 5; a stored 7, for instance, becomes 0.
        f.SetFunctionType(type >= 0 && type <= 5 ? static_cast<int>(type) : 0);
    }
}

// The flat form carries no names, so the order and width of these writes are the format.
// LoadSnapshot has to read in exactly this sequence.
void tPropertyDescription::SaveSnapshot(TFlatWriter& Out)
{
    Out.I32(fDataSubstanceType);
    Out.Str(fFluidName);
    Out.Bool(fFluidFound);
    for (const QString* text : {&Description, &Formula, &CANo, &Manufacturer}) Out.Str(*text);
    Out.I32(RhonRiM);
    for (const Extended* value : {&M, &Zn, &tt, &RHoN, &ts, &tc, &pc, &rhoc, &zc, &omega, &my, &cfliquid, &Rho25})
        Out.Ext(*value);
    Out.I32(StandardConditions);
    // The dates go out as raw bytes, which keeps the infinity set by NotFound intact.
    Out.Raw(&Created, sizeof Created);
    Out.Raw(&Modified, sizeof Modified);
    Out.Str(Author);
    // One UTF-16 unit written in 32 bits; the reader narrows it back.
    Out.U32(QUILLFlag.unicode());
    for (const QString* text : {&Revisor, &OriginalAuthor, &OriginalRevisor}) Out.Str(*text);
    fAGAConcentration->SaveSnapshot(Out);
    for (int k = 0; k < 10; ++k) SaveFunctionSnapshot(Out, PropertyFunction(k));
}

void tPropertyDescription::LoadSnapshot(TFlatReader& In)
{
    // In the order of the file form's read: the name looks the fluid up before the stored values overwrite it.
    SetDataSubstanceType(static_cast<teSubstanceType>(In.I32()));
    SetFluidName(In.Str());
    fFluidFound = In.Bool();
    for (QString* text : {&Description, &Formula, &CANo, &Manufacturer}) *text = In.Str();
    // The number is consumed even when the check rejects it, which keeps the following reads
    // aligned.
    const std::int32_t rrm = In.I32();
    if (rrm >= rrmRhoN && rrm <= rrmM) RhonRiM = static_cast<TERhonRiM>(rrm);
    // Must list the constants in the order SaveSnapshot writes them, since a swap would go
    // unnoticed and exchange two values.
    for (Extended* value : {&M, &Zn, &tt, &RHoN, &ts, &tc, &pc, &rhoc, &zc, &omega, &my, &cfliquid, &Rho25})
        *value = In.Ext();
    const std::int32_t sc = In.I32();
    if (sc >= sc0DegC && sc <= scUser) StandardConditions = static_cast<teStandardConditions>(sc);
    In.Raw(&Created, sizeof Created);
    In.Raw(&Modified, sizeof Modified);
    Author = In.Str();
    QUILLFlag = QChar(char16_t(In.U32()));
    for (QString* text : {&Revisor, &OriginalAuthor, &OriginalRevisor}) *text = In.Str();
    fAGAConcentration->LoadSnapshot(In);
    // Comes last, so the stored curves replace those the name look-up loaded.
    for (int k = 0; k < 10; ++k) LoadFunctionSnapshot(In, PropertyFunction(k));
}

// Lets code that knows only the factory table create these records; each call returns a new one
// that the caller owns.
void InstallPropertyDescriptionFactory()
{
    DescriptionFactories().PropertyDescription = [] { return std::make_unique<tPropertyDescription>(); };
}
