/*
 * Keeps a list of gas mixtures in the dataset fAGA, in mole % per component, and compares,
 * inserts, overwrites, copies and moves mixtures between a public and a private folder. Callers
 * pass compositions as fractions. Only one folder's list is in memory at a time: switching folders
 * loads the other file over it, so changes have to be saved first. A post to fAGA runs through
 * BeforePost, which numbers the record, checks its sum and may cancel. The position of fAGA is
 * shared state: searches move it, and the reading methods take whatever record is current. The
 * program's instance exists between InitCDSAGA and DoneCDSAGA.
 */
#include "fluids/CDSAGA.h"

#include "fluids/uExtSubstances.h"
#include "foundation/decl/BasicDecl.h"
#include "foundation/numbers/MathUtil.h"
#include "foundation/settings/uLocaleSettings.h"
#include "foundation/stream/LumBinaryAttribute.h"
#include "foundation/tables/TableFiles.h"
#include "foundation/tables/TableProcs.h"
#include "foundation/ui/KelDictionary.h"
#include "foundation/ui/UiService.h"

#include <QDateTime>
#include <QDir>
#include <QFileInfo>
#include <algorithm>
#include <cmath>
#include <memory>

namespace {

const char* const cUnreadable =
    "Die Liste der Gasgemische fuer die Erdgasberechnung nach AGA kann nicht gelesen werden.";
const char* const cNotSaved = "Die Liste der Gasgemische kann nicht gespeichert werden.";
const char* const cNotOverwritten = "Die Datei %s wurde nicht gelesen und wird deshalb nicht ueberschrieben.";
const char* const cSumWrong = "Die Summe der Konzentrationen muss 100%% sein, ist aber %n%%.";
const char* const cAskNormalize = "Moechten Sie die Konzentrationen normalisieren?";
const char* const cNameTaken = "Ein Gemisch mit dem Namen '%s' existiert bereits in der Datenbank.";
const char* const cStoreError = "Beim Speichern der Aenderungen in der Datenbank ist ein Fehler aufgetreten.";
const char* const cBadName = "'%s' ist kein gueltiger Name fuer ein Gasgemisch.";
const char* const cDiffers =
    "Die Gaszusammensetzung Ihrer Berechnung stimmt nicht mit dem Gasgemisch %s aus der Datenbank ueberein.";
const char* const cYouCan = "Sie koennen entweder";
// The order is fixed: the index the user picks is the case label in MergeConcentrations, 0 for a
// new entry, 1 for overwriting, 2 for taking over the stored mixture.
const char* const cChoices[] = {"ein neues Gasgemisch in die Datenbank eintragen",
                                "das Gasgemisch in der Datembank ueberschreiben",
                                "das Gasgemisch aus der Datenbank in die Berechnung uebernehmen"};
const char* const cNewMixture = "Neues Gasgemisch";
const char* const cCopyOf = "Kopie von %s";

const QString cAGATable = QStringLiteral("AGA");
const QString cGERGTable = QStringLiteral("GERGErrors");
const QString cConcNo = QStringLiteral("ConcNo");
const QString cConcName = QStringLiteral("ConcName");
const QString cConcType = QStringLiteral("ConcType");
const QString cLastUsed = QStringLiteral("LastUsed");
const QString cXSum = QStringLiteral("XSum");
const QString cIsAGA8 = QStringLiteral("IsAGA8");
const QString cIsGERG2004 = QStringLiteral("IsGERG2004");

// The composition of the built-in "Standard" mixture, mole % by component.
constexpr double cStandardX[] = {96.5, 0.3, 0.6, 1.8, 0.45, 0.1, 0.1, 0.03, 0.05, 0.07};

QString XName(int Index)
{
    return QStringLiteral("X%1").arg(Index);
}

// An empty path stays empty instead of becoming "/", because the load methods take an empty path
// to mean that there is no folder.
QString WithSlash(const QString& Path)
{
    if (Path.isEmpty() || Path.endsWith(u'/')) return Path;
    return Path + u'/';
}

// Reduces different spellings of one path to the same absolute, cleaned text. The set of
// unreadable files and the folder comparisons rely on this, so a trailing slash or a ".." makes no
// difference.
QString FileKey(const QString& File)
{
    return QDir::cleanPath(QFileInfo(File).absoluteFilePath());
}

// "%n": two decimals with the locale's separators.
QString NumberN(Extended Value)
{
    const TFormatSettings& fs = FormatSettings();
    const QString plain = QString::number(double(std::fabs(Value)), 'f', 2);
    const qsizetype dot = plain.indexOf(u'.');
    QString whole = plain.left(dot);
    // Works from the right, so an inserted separator does not shift the positions still to come:
    // 1234567 is split at index 4 and then at index 1, giving 1, 234 and 567.
    for (qsizetype i = whole.size() - 3; i > 0; i -= 3)
        if (!fs.ThousandSeparator.isNull()) whole.insert(i, fs.ThousandSeparator);
    return (Value < 0 ? QStringLiteral("-") : QString()) + whole + fs.DecimalSeparator + plain.mid(dot + 1);
}

// The message formats used here: %s (the text), %n (the number) and %%. A
// single pass, so that a name holding "%" stays as it is.
QString FormatText(const QString& Pattern, const QString& Text, Extended Number = 0)
{
    QString out;
    for (qsizetype i = 0; i < Pattern.size(); ++i) {
        const QChar c = Pattern[i];
        // A "%" as the last character has no letter after it and is copied as it is.
        if (c != u'%' || i + 1 >= Pattern.size()) {
            out += c;
            continue;
        }
        const QChar k = Pattern[++i];
        if (k == u's')
            out += Text;
        else if (k == u'n')
            out += NumberN(Number);
        else if (k == u'%')
            out += u'%';
        else
            out += QString(c) + k;
    }
    return out;
}

void ErrorBox(const QString& Text)
{
    KelMessageDlg(Text, mtError, MsgButtons({mbOK}), 0);
}

// The order matters: the constructor fills the built-in record by position, with number, name,
// type and last use at 0 to 3 and the components from 4 on.
std::vector<TFieldDef> ListFields()
{
    std::vector<TFieldDef> defs;
    auto add = [&](const QString& name, TFieldType type, int size = 0) {
        TFieldDef d;
        d.Name = name;
        d.DataType = type;
        d.Size = size;
        defs.push_back(d);
    };
    add(cConcNo, ftInteger);
    add(cConcName, ftString, TCDSAGA::cNameSize);
    add(cConcType, ftInteger);
    add(cLastUsed, ftDateTime);
    for (int i = 0; i < TCDSAGA::cComponentCount; ++i) add(XName(i), ftFloat);
    return defs;
}

// A list file must hold the fields this module reads, of a usable kind.
void CheckLayout(const TClientDataSet& List)
{
    // The kind is tested by a predicate and not by one exact type, so a file whose numbers have
    // another width or numeric type is still accepted. A calculated field of the right name does
    // not count, since it would hold no stored value.
    auto need = [&](const QString& name, bool (*kind)(TFieldType)) {
        const TField* f = List.FindField(name);
        if (!f || f->IsCalculated() || !kind(f->DataType()))
            throw EDatabaseError(QStringLiteral("Feld '%1' fehlt oder hat einen falschen Typ.").arg(name));
    };
    need(cConcNo, IsIntegerType);
    need(cConcName, IsTextType);
    need(cConcType, IsIntegerType);
    need(cLastUsed, IsNumericType);
    for (int i = 0; i < TCDSAGA::cComponentCount; ++i) need(XName(i), IsNumericType);
}

// Mole % of one component in the list's current record. NA becomes 0, so callers can add and
// compare without testing for it.
Extended FieldX(const TClientDataSet& List, int Index)
{
    const Extended x = GetDBExtValue(List.FindField(XName(Index)), true);
    return IsNA(x) ? 0 : x;
}

// Mole % of a fraction as it is stored; a fraction not given is none.
Extended PercentOf(Extended Fraction)
{
    // NA and non-finite values become 0 here, so that they reach neither the dataset nor the
    // comparison in CheckConcentration. A fraction of 0.965 gives 96.5.
    if (IsNA(Fraction) || !std::isfinite(double(Fraction))) return 0;
    return 100 * Fraction;
}

// What the name dialog admits: something, and only the allowed characters.
bool IsValidName(const QString& Name)
{
    if (Name.trimmed().isEmpty()) return false;
    const QString& allowed = TCDSAGA::NameCharacters();
    return std::all_of(Name.begin(), Name.end(), [&](QChar c) { return allowed.contains(c); });
}

// The owner is created on first use and stays empty until InitCDSAGA fills it.
std::unique_ptr<TCDSAGA>& TheCDSAGA()
{
    static std::unique_ptr<TCDSAGA> instance;
    return instance;
}

} // namespace

// The folders and rights are passed as functions, not values, so each call asks the options anew
// and a change made while the program runs takes effect.
TAGAFolders OptionsAGAFolders()
{
    TAGAFolders f;
    f.PublicPath = [] { return MainOptions().PublicTemplatePath(); };
    f.PrivatePath = [] { return MainOptions().PrivateTemplatePath(); };
    f.PublicRights = [] { return MainOptions().PermissionsPublic(); };
    return f;
}

// Leaves the object usable without any file: fAGA holds the built-in mixture and the mode is not
// AGA8. Reading the folders is left to Start. The handlers capture this, so the object must stay
// at its address.
TCDSAGA::TCDSAGA(TAGAFolders Folders) : fFolders(std::move(Folders))
{
    PrepareList(fAGA);
    PrepareList(fStandard);
    PrepareList(fGERGIssues);
    std::vector<TFieldValue> row(4 + cComponentCount);
    row[0] = TFieldValue(1);
    row[1] = TFieldValue(QStringLiteral("Standard"));
    row[2] = TFieldValue(0);
    // The ten values go to X0 to X9, at row positions 4 to 13, and add up to 100, so the record
    // meets the sum rule of BeforePost. Further components keep the default value.
    for (std::size_t i = 0; i < std::size(cStandardX); ++i) row[4 + i] = TFieldValue(cStandardX[i]);
    CreateBuiltInTable(fStandard, ListFields(), {row});
    SetFluidnameCaptions();

    fAGA.SetIndexFieldNames(cConcNo);
    fAGA.SetDataPacket(fStandard.DataPacket());
    fAGA.BeforePost = [this](TClientDataSet& ds) { BeforePost(ds); };
    fAGA.AfterPost = [this](TClientDataSet& ds) { AfterPost(ds); };
    fAGA.AfterDelete = [this](TClientDataSet&) { FDataChanged = true; };
    // Both tables draw on one number sequence, so a post to this one also pushes fNextNo past the
    // number used.
    fGERGIssues.AfterPost = [this](TClientDataSet& ds) {
        fNextNo = std::max<qint64>(fNextNo, ds.FieldByName(cConcNo)->AsLargeInt() + 1);
    };
    // Set to the opposite first, because SetAGA8 returns at once when the value does not change;
    // without this the limits, the filter and the name list would not be set up.
    fAGA8 = true;
    fCanSavePublic = true;
    SetAGA8(false);
    ComputeNextNo();
}

TCDSAGA::~TCDSAGA() = default;

// Prefers the public list and falls back to the private one when the public folder may not be read
// or its list fails to load.
void TCDSAGA::Start()
{
    if (fFolders.PublicRights().CanRead && LoadFromFile(fFolders.PublicPath())) {
        // LoadFromFile has already set fDBPath to this folder, so SetDBPath returns early here and
        // does not load again. That is why the second table has to be loaded explicitly below,
        // while the private branch gets both from SetDBPath.
        SetPrivateStored(false);
        LoadGERGIssuesFromFile();
    } else {
        SetPrivateStored(true);
    }
}

// ---- the lists -------------------------------------------------------------------------------------------

void TCDSAGA::PrepareList(TClientDataSet& List)
{
    // The three fields are calculated but held in the record, so that ApplyMode can filter on the
    // two flags and BeforePost can read the sum.
    List.AddField(cXSum, ftFloat, 0, TFieldKind::fkInternalCalc);
    List.AddField(cIsAGA8, ftBoolean, 0, TFieldKind::fkInternalCalc);
    List.AddField(cIsGERG2004, ftBoolean, 0, TFieldKind::fkInternalCalc);
    List.OnCalcFields = [this](TClientDataSet& ds) { CalcFields(ds); };
}

// Each list computes from its own record.
void TCDSAGA::CalcFields(TClientDataSet& List)
{
    try {
        Extended sum = 0;
        bool aga8 = true, gerg = true;
        for (int i = 0; i < cComponentCount; ++i) {
            const Extended x = FieldX(List, i);
            sum += x;
            // One component above its limit rules a mixture out for AGA8; for the other mode, any
            // amount of a gas marked as not in GERG does. A mixture may pass both tests or
            // neither.
            if (x > cGasLimits[std::size_t(i)]) aga8 = false;
            if (cGasNotInGERG[std::size_t(i)] && x > 0) gerg = false;
        }
        List.FieldByName(cIsAGA8)->SetAsBoolean(aga8);
        List.FieldByName(cIsGERG2004)->SetAsBoolean(gerg);
        // An empty mixture gets a null sum rather than 0, which BeforePost takes as the sign to
        // skip the sum check.
        if (sum > 0)
            List.FieldByName(cXSum)->SetAsFloat(double(sum));
        else
            List.FieldByName(cXSum)->Clear();
    } catch (const EMxException&) {
        if (TField* f = List.FindField(cXSum)) f->Clear();
    }
}

const QStringList& TCDSAGA::ConcentrationList()
{
    // Filled on first demand. An empty result is not remembered as filled, so the next call tries
    // again.
    if (fConcentrationList.isEmpty()) FillConcentrationList();
    return fConcentrationList;
}

Extended TCDSAGA::GetX(int Index) const
{
    return FieldX(fAGA, Index);
}

// Takes mole % and puts the dataset into edit state if needed. NA and 0 are both stored as null,
// so an absent gas has one form in the table.
void TCDSAGA::SetX(int Index, Extended Value)
{
    CheckDataSetState();
    TField* f = fAGA.FieldByName(XName(Index));
    if (IsNA(Value) || Value == 0)
        f->Clear();
    else
        f->SetAsFloat(double(Value));
}

void TCDSAGA::CheckDataSetState()
{
    const TDataSetState s = fAGA.State();
    if (s != TDataSetState::dsEdit && s != TDataSetState::dsInsert) fAGA.Edit();
}

void TCDSAGA::Touch()
{
    CheckDataSetState();
    fAGA.FieldByName(cLastUsed)->SetAsDateTime(LumQDateTimeToDateTime(QDateTime::currentDateTime()));
}

void TCDSAGA::FillConcentrationList()
{
    // A cursor of its own, so that the current record and a pending edit stay.
    TClientDataSet view;
    PrepareList(view);
    view.CloneCursor(fAGA, false, true);
    fConcentrationList.clear();
    for (view.First(); !view.Eof(); view.Next())
        fConcentrationList << view.FieldByName(cConcName)->AsString();
}

// Searches through a cursor of its own, so the current record of fAGA does not move. Upper and
// lower case count as equal: "erdgas" is taken if "Erdgas" exists.
bool TCDSAGA::NameExists(const QString& Name)
{
    TClientDataSet all;
    all.CloneCursor(fAGA, true);
    return all.Locate(cConcName, TFieldValue(Name), loCaseInsensitive);
}

// One above the highest number in the list: 2 when only the built-in mixture is there, 1 for an
// empty list.
void TCDSAGA::ComputeNextNo()
{
    TClientDataSet all;
    all.CloneCursor(fAGA, true);
    qint64 last = 0;
    for (all.First(); !all.Eof(); all.Next()) last = std::max(last, all.FieldByName(cConcNo)->AsLargeInt());
    fNextNo = int(last + 1);
}

// Limits typing in the float fields to digits, signs, the exponent letter and the locale's decimal
// separator. LoadFromFile repeats this after each change of data.
void TCDSAGA::InitFloatFields()
{
    const QString chars = QStringLiteral("+-0123456789Ee") + FormatSettings().DecimalSeparator;
    for (int i = 0; i < fAGA.FieldCount(); ++i)
        if (IsFloatType(fAGA.Fields(i)->DataType())) fAGA.Fields(i)->SetValidChars(chars);
}

// Relies on the component index and the tAGAItems value being the same number.
void TCDSAGA::SetFluidnameCaptions()
{
    for (int i = 0; i < cComponentCount; ++i)
        if (TField* f = fStandard.FindField(XName(i)))
            f->SetDisplayLabel(AGAItemName(static_cast<tAGAItems>(i)));
}

// ---- mode
// --------------------------------------------------------------------------------------------------

void TCDSAGA::SetAGA8(bool Value)
{
    // The name list is rebuilt only on a real change of mode, after ApplyMode has set the new
    // filter.
    if (Value == fAGA8) return;
    fAGA8 = Value;
    ApplyMode();
    FillConcentrationList();
}

// Sets the input range of each component and the filter for the current mode. In AGA8 mode the
// upper bound is the gas's own limit, otherwise 100. A load calls this again after replacing the
// data.
void TCDSAGA::ApplyMode()
{
    for (int i = 0; i < cComponentCount; ++i)
        if (TField* f = fAGA.FindField(XName(i))) {
            f->SetMinValue(0);
            f->SetMaxValue(fAGA8 ? double(cGasLimits[std::size_t(i)]) : 100.0);
        }
    fAGA.SetFilter(FilterCondition(fAGA8 ? cIsAGA8 : cIsGERG2004, TFilterOp::Equal, TFieldValue(true)));
    fAGA.SetFiltered(true);
}

// ---- folders and files -----------------------------------------------------------------------------------

bool TCDSAGA::IsPublicPath(const QString& Path) const
{
    return FileKey(Path) == FileKey(fFolders.PublicPath());
}

// Changing the flag also loads that folder's files, unless its path is already the current one.
void TCDSAGA::SetPrivateStored(bool Value)
{
    FPrivateStored = Value;
    SetDBPath(Value ? fFolders.PrivatePath() : fFolders.PublicPath());
}

void TCDSAGA::SetDBPath(const QString& Value)
{
    // The folder in use is not loaded again, which keeps unsaved changes in memory. An empty
    // current path does not count as loaded, so the first call gets through.
    if (FileKey(WithSlash(Value)) == FileKey(fDBPath) && !fDBPath.isEmpty()) return;
    fDBPath = WithSlash(Value);
    // The order matters: LoadFromFile computes fNextNo afresh from the mixtures, and the second
    // load then only raises it.
    LoadFromFile(fDBPath);
    LoadGERGIssuesFromFile();
}

// Reads into a separate dataset and hands the data over only after the layout check, so Target
// keeps its old content when the file is damaged or lacks a field. The error text names the file.
bool TCDSAGA::LoadList(const QString& File, TClientDataSet& Target, QString& Error)
{
    try {
        TClientDataSet probe;
        probe.LoadFromFile(File);
        CheckLayout(probe);
        Target.SetDataPacket(probe.DataPacket());
        return true;
    } catch (const EMxException& e) {
        Error = QDir::toNativeSeparators(File) + QStringLiteral(": ") + e.Message();
        return false;
    }
}

void TCDSAGA::ReportUnreadable(const QString& Error)
{
    ErrorBox(Translate(cUnreadable) + u'\n' + Error);
}

bool TCDSAGA::LoadFromFile(const QString& Path)
{
    // Set before reading, and it stays set when reading fails; a later SaveToFile without a path
    // aims at this folder.
    fDBPath = WithSlash(Path);
    bool result = true;
    try {
        // Without a folder nothing is read or written (never the working folder).
        const QString existing = fDBPath.isEmpty() ? QString() : FindTableFile(fDBPath, cAGATable);
        QString error;
        if (fDBPath.isEmpty()) {
            fAGA.SetDataPacket(fStandard.DataPacket());
            result = false;
        } else if (existing.isEmpty()) {
            // A missing file is no error: the standard list is used and a first file is written
            // for the folder. The result stays true even if that write fails.
            fAGA.SetDataPacket(fStandard.DataPacket());
            try {
                fStandard.SaveToFile(TableFileName(fDBPath, cAGATable));
            } catch (const EMxException&) {
                // A folder that cannot be written still gets the standard list to work with.
            }
        } else if (LoadList(existing, fAGA, error)) {
            fUnreadFiles.remove(FileKey(existing));
        } else {
            // Never replace what could not be read: it may be the user's only copy.
            fUnreadFiles.insert(FileKey(existing));
            fAGA.SetDataPacket(fStandard.DataPacket());
            ReportUnreadable(error);
            result = false;
        }
        fAGA.MergeChangeLog();
        ApplyMode();
        InitFloatFields();
        // The rights are read again only for the public folder; loading the private one leaves
        // fCanSavePublic as it was.
        if (IsPublicPath(fDBPath)) {
            const TFilePermissions rights = fFolders.PublicRights();
            fCanSavePublic = rights.CanCreate && rights.CanWrite;
        }
        ComputeNextNo();
        FillConcentrationList();
        // Freshly loaded data counts as unchanged, so SaveToFile without a path writes nothing
        // until a post or a delete sets the flag.
        FDataChanged = false;
    } catch (const EMxException& e) {
        ReportUnreadable(e.Message());
        result = false;
    }
    return result;
}

// Loads the second table of the current folder. Has to run after LoadFromFile, whose ComputeNextNo
// would otherwise undo the raise of fNextNo at the end.
void TCDSAGA::LoadGERGIssuesFromFile()
{
    const QString existing = fDBPath.isEmpty() ? QString() : FindTableFile(fDBPath, cGERGTable);
    QString error;
    bool loaded = false;
    if (!existing.isEmpty()) {
        loaded = LoadList(existing, fGERGIssues, error);
        if (loaded)
            fUnreadFiles.remove(FileKey(existing));
        else
            fUnreadFiles.insert(FileKey(existing));
    }
    if (!loaded) {
        // Takes the field structure from the standard list and then drops its record, which leaves
        // an empty table with the right layout.
        fGERGIssues.SetDataPacket(fStandard.DataPacket());
        fGERGIssues.EmptyDataSet();
        if (existing.isEmpty() && !fDBPath.isEmpty()) {
            try {
                fGERGIssues.SaveToFile(TableFileName(fDBPath, cGERGTable));
            } catch (const EMxException&) {
            }
        } else if (!existing.isEmpty()) {
            ReportUnreadable(error);
        }
    }
    fGERGIssues.MergeChangeLog();
    fGERGIssues.SetLogChanges(false);
    TClientDataSet all;
    all.CloneCursor(fGERGIssues, true);
    // With 7 as the highest number among the mixtures fNextNo arrives as 8; a 12 in this table
    // raises it to 13, so a new mixture does not reuse a number from here.
    for (all.First(); !all.Eof(); all.Next())
        fNextNo = std::max<qint64>(fNextNo, all.FieldByName(cConcNo)->AsLargeInt() + 1);
}

bool TCDSAGA::SaveToFile(const QString& Path)
{
    const QString target = TableFileName(WithSlash(Path), cAGATable);
    try {
        // Thrown inside the try block so that a missing folder and a protected file reach the user
        // through the same message as a failed write. The data and the change flag then stay as
        // they are.
        if (Path.isEmpty())
            throw EDatabaseError(Translate("Kein Ordner fuer die Liste der Gasgemische."));
        if (fUnreadFiles.contains(FileKey(target)))
            throw EDatabaseError(FormatText(Translate(cNotOverwritten), QDir::toNativeSeparators(target)));
        fAGA.SaveToFile(target);
    } catch (const EMxException& e) {
        ErrorBox(Translate(cNotSaved) + u'\n' + e.Message());
        return false;
    }
    fAGA.MergeChangeLog();
    FDataChanged = false;
    return true;
}

// Posts a pending edit first, because only the post runs the sum check and sets FDataChanged.
// Returns true without writing when nothing has changed, and false when the post is refused or the
// file cannot be written.
bool TCDSAGA::SaveToFile()
{
    try {
        const TDataSetState s = fAGA.State();
        if (s == TDataSetState::dsEdit || s == TDataSetState::dsInsert) fAGA.Post();
    } catch (const EAbort&) {
        // Silent, since BeforePost has already shown the reason or the user has chosen to cancel.
        return false;
    } catch (const EMxException& e) {
        ErrorBox(Translate(cStoreError) + u'\n' + e.Message());
        return false;
    }
    return FDataChanged ? SaveToFile(fDBPath) : true;
}

// ---- posting
// -----------------------------------------------------------------------------------------------

void TCDSAGA::BeforePost(TClientDataSet& List)
{
    Touch();
    TField* no = List.FieldByName(cConcNo);
    // A new record has no number yet and reads as 0; an edited one keeps its own.
    if (no->AsLargeInt() == 0) no->SetAsInteger(fNextNo);
    for (int i = 0; i < cComponentCount; ++i) {
        TField* f = List.FieldByName(XName(i));
        // Values typed as 0 become null as in SetX, so both ways of entry store an absent gas
        // alike.
        if (!f->IsNull() && f->AsExtended() == 0) f->Clear();
    }
    const TField* sumField = List.FieldByName(cXSum);
    if (sumField->IsNull()) return;
    const Extended sum = sumField->AsExtended();
    // There are three outcomes: a sum that passes this narrow test is posted as it is, one that
    // fails the wider test below is refused, and one in between is posted only if the user agrees
    // to normalize.
    if (Equal(sum, 100, 8)) return;
    const QString wrong = FormatText(Translate(cSumWrong), QString(), sum);
    if (!Equal(sum, 100, 1.5L)) {
        ErrorBox(wrong);
        // Abort leaves by an exception, so the record is not posted and stays in edit or insert
        // state; DoInsert then cancels it.
        Abort();
    }
    if (KelMessageDlg(wrong + u'\n' + Translate(cAskNormalize), mtWarning, MsgButtons({mbOK, mbCancel}), 0) !=
        mrOk)
        Abort();
    Normalize();
}

void TCDSAGA::AfterPost(TClientDataSet& List)
{
    fNextNo = int(std::max<qint64>(fNextNo, List.FieldByName(cConcNo)->AsLargeInt() + 1));
    FDataChanged = true;
}

// Scales the current record to a sum of 100 without posting it. A record whose sum is 0 is left
// alone, which also avoids dividing by zero.
void TCDSAGA::Normalize()
{
    CheckDataSetState();
    // Outside AGA8 mode the gases not in GERG are removed before the sum is taken, so the
    // remaining ones fill the full 100.
    if (!fAGA8)
        for (int i = 0; i < cComponentCount; ++i)
            if (cGasNotInGERG[std::size_t(i)]) SetX(i, 0);
    Extended sum = 0;
    for (int i = 0; i < cComponentCount; ++i) sum += GetX(i);
    // Every component scales by the one factor of the sum before scaling.
    if (sum <= 0) return;
    // With a sum of 99, a component of 49.5 becomes 49.5 * 100 / 99 = 50. The sum is not taken
    // again inside the loop, or later components would get another factor.
    for (int i = 0; i < cComponentCount; ++i) SetX(i, GetX(i) * 100 / sum);
}

// ---- mixtures by name
// --------------------------------------------------------------------------------------

bool TCDSAGA::LocateName(const QString& Name)
{
    // A hit makes the mixture the current record of fAGA, which ReadCurrent, CheckConcentration
    // and the overwrite branch of MergeConcentrations build on.
    return fAGA.Locate(cConcName, TFieldValue(Name), loCaseInsensitive);
}

bool TCDSAGA::LocateNo(qint64 No)
{
    return fAGA.Locate(cConcNo, TFieldValue(No));
}

// The way back from PercentOf: a stored 96.5 becomes the fraction 0.965.
void TCDSAGA::ReadCurrent(tAGAConcentration& Conc) const
{
    Conc.SetCType(fAGA.FieldByName(cConcType)->AsInteger());
    for (int i = 0; i < cComponentCount; ++i) Conc.SetC(i, GetX(i) / 100);
}

bool TCDSAGA::GetConcentration(const QString& Name, tAGAConcentration& Conc)
{
    // Conc is left untouched when the name is not there.
    if (!LocateName(Name)) return false;
    ReadCurrent(Conc);
    return true;
}

// True only if the named mixture has the same type and composition. Found tells the two failures
// apart: false for an unknown name, true for a mixture that differs, which is then the current
// record.
bool TCDSAGA::CheckConcentration(const QString& Name, const tAGAConcentration& Conc, bool& Found)
{
    Found = LocateName(Name);
    if (!Found || fAGA.FieldByName(cConcType)->AsInteger() != Conc.CType()) return false;
    for (int i = 0; i < cComponentCount; ++i)
        if (!Equal(GetX(i), PercentOf(Conc.GetC(i)), 8)) return false;
    return true;
}

bool TCDSAGA::DoInsert(const QString& Name, const tAGAConcentration& Conc, bool CheckName)
{
    // Cut before the check, so that the name tested is the one stored; two long names that differ
    // only beyond cNameSize would otherwise both get in.
    const QString name = Name.left(cNameSize);
    if (CheckName && NameExists(name)) {
        ErrorBox(FormatText(Translate(cNameTaken), name));
        return false;
    }
    try {
        fAGA.Insert();
        fAGA.FieldByName(cConcName)->SetAsString(name);
        fAGA.FieldByName(cConcType)->SetAsInteger(Conc.CType());
        for (int i = 0; i < cComponentCount; ++i) SetX(i, PercentOf(Conc.GetC(i)));
        // Runs BeforePost, so a composition with a wrong sum can be refused or normalized here.
        // After success the new mixture is the current record.
        fAGA.Post();
    } catch (const EAbort&) {
        // The user has been told why, or cancelled.
        fAGA.Cancel();
        return false;
    } catch (const EMxException& e) {
        fAGA.Cancel();
        ErrorBox(Translate(cStoreError) + u'\n' + e.Message());
        return false;
    }
    FillConcentrationList();
    return true;
}

bool TCDSAGA::InsertConcentration(const QString& Name, const tAGAConcentration& Conc)
{
    return DoInsert(Name, Conc, true);
}

// Built once. It contains digits and parentheses, so the suffix added by ProposeName passes
// IsValidName.
const QString& TCDSAGA::NameCharacters()
{
    static const QString chars = [] {
        QString s;
        for (char c = 'a'; c <= 'z'; ++c) s += QChar(c), s += QChar(c - 'a' + 'A');
        s += QStringLiteral(" 0123456789");
        s += QString::fromUtf8("\u00f6\u00e4\u00fc\u00d6\u00c4\u00dc\u00df");
        s += QString::fromUtf8(",.-;:_#'+*!\u00a7$%&/()=?{[]}\"\\");
        return s;
    }();
    return chars;
}

// Appends the first free number: "Erdgas" gives "Erdgas(1)", or "Erdgas(2)" if that is taken.
QString TCDSAGA::ProposeName(const QString& Name)
{
    // Leaves three characters for "(1)" to "(9)"; from 10 on the suffix takes four, and the base
    // gives up one more, so a proposal stays within cNameSize.
    QString base = Name.left(cNameSize - 3);
    for (int n = 1;; ++n) {
        // One character less for every further digit of the number.
        for (int p = 10; p <= n; p *= 10)
            if (n == p) base.chop(1);
        const QString proposal = base + u'(' + QString::number(n) + u')';
        if (!NameExists(proposal)) return proposal;
        // Ends the search at 100000 even if that name is taken; InsertConcentration checks the
        // name again anyway.
        if (n > 99999) return proposal;
    }
}

// Brings a calculation's mixture and the loaded list into agreement. True means that the list now
// holds Conc under Name, and either of them may have been changed on the way. False with Cancelled
// unset means that the name is unknown here, so the caller may try elsewhere; Cancelled tells it
// to stop.
bool TCDSAGA::MergeConcentrations(QString& Name, tAGAConcentration& Conc, bool& Cancelled)
{
    Cancelled = false;
    bool found = false;
    if (CheckConcentration(Name, Conc, found)) return true;
    if (!found) return false;
    QStringList choices;
    for (const char* c : cChoices) choices << Translate(c);
    int choice = 0;
    const QString text = FormatText(Translate(cDiffers), Name) + QStringLiteral("\n\n") + Translate(cYouCan);
    if (KelMessageDlg(text, mtConfirmation, MsgButtons({mbOK, mbCancel}), 0, choice, QString(),
                      choices.join(u'\n')) != mrOk) {
        Cancelled = true;
        return false;
    }
    bool result = false;
    switch (choice) {
    case 0: {
        TInputRequest ask;
        ask.Caption = Translate(cNewMixture);
        ask.Prompt = Translate("Name");
        ask.Value = ProposeName(Name);
        ask.Allowed = NameCharacters();
        if (!UiService().InputQuery(ask)) {
            Cancelled = true;
            return false;
        }
        if (!IsValidName(ask.Value)) {
            ErrorBox(FormatText(Translate(cBadName), ask.Value));
            Cancelled = true;
            return false;
        }
        Name = ask.Value.left(cNameSize);
        result = InsertConcentration(Name, Conc);
        // A failed insert counts as cancelled, so that callers do not go on to try the other list
        // or insert a second time.
        Cancelled = !result;
        break;
    }
    case 1: {
        // The stored mixture goes only once its replacement has posted.
        const qint64 old = fAGA.FieldByName(cConcNo)->AsLargeInt();
        // Inserted without the name check, because the mixture to be replaced still carries the
        // same name. If the post is refused, the old one is still there.
        result = DoInsert(Name, Conc, false);
        if (result) {
            // For a moment two records share the name, so only the numbers can tell them apart.
            // The old one is deleted by its number and the cursor is put back on the new one.
            const qint64 fresh = fAGA.FieldByName(cConcNo)->AsLargeInt();
            if (LocateNo(old)) fAGA.Delete();
            LocateNo(fresh);
            // DoInsert filled the list while both records existed; this removes the double entry.
            FillConcentrationList();
        }
        Cancelled = !result;
        break;
    }
    case 2:
        result = GetConcentration(Name, Conc);
        break;
    default:
        Cancelled = true;
        break;
    }
    return result;
}

// Looks in the public list first, then in the private one, and inserts the mixture if neither
// knows its name. Afterwards FPrivateStored tells which list is loaded. An insert is only in
// memory until SaveToFile is called.
bool TCDSAGA::CompareConcentrations(QString& Name, tAGAConcentration& Conc, bool& Cancelled)
{
    Cancelled = false;
    if (Name.isEmpty()) return false;
    const TFilePermissions rights = fFolders.PublicRights();
    bool found = false;
    if (rights.CanRead) {
        SetPrivateStored(false);
        found = MergeConcentrations(Name, Conc, Cancelled);
    }
    if (!found && !Cancelled) {
        SetPrivateStored(true);
        found = MergeConcentrations(Name, Conc, Cancelled);
    }
    // A new mixture goes to the public list if the rights allow writing and creating there;
    // otherwise the private list loaded above stays in place and receives it.
    if (!found && !Cancelled && rights.CanWrite && rights.CanCreate) SetPrivateStored(false);
    if (!found && !Cancelled) found = InsertConcentration(Name, Conc);
    return found;
}

bool TCDSAGA::CopyConcentration()
{
    tAGAConcentration conc;
    ReadCurrent(conc);
    // DoInsert cuts the name to cNameSize and refuses it if a copy of that name already exists.
    return InsertConcentration(FormatText(Translate(cCopyOf), fAGA.FieldByName(cConcName)->AsString()), conc);
}

// Transfers the current mixture to the other folder's list and then removes it here. True means it
// was newly inserted there and saved; a mixture the other list already held, or that was merged
// into it, is also removed here but gives false.
bool TCDSAGA::MoveConcentration()
{
    // Composition, name and number are taken now, since loading the other list replaces the
    // records and the cursor position.
    tAGAConcentration conc;
    ReadCurrent(conc);
    QString name = fAGA.FieldByName(cConcName)->AsString();
    const qint64 no = fAGA.FieldByName(cConcNo)->AsLargeInt();
    const bool fromPrivate = FPrivateStored;
    // Unsaved changes of this list would be lost by loading the other one.
    if (!SaveToFile()) return false;
    SetPrivateStored(!fromPrivate);
    bool cancelled = false, inserted = false, held = false;
    // An unreadable other list is only the standard list in memory.
    const QString otherFile = TableFileName(fDBPath, cAGATable);
    if (!fUnreadFiles.contains(FileKey(otherFile))) {
        held = MergeConcentrations(name, conc, cancelled);
        if (!held && !cancelled) held = inserted = InsertConcentration(name, conc);
        // The original may go only once the other list is safely in its file; a failed save keeps
        // it.
        held = held && SaveToFile();
    }
    // Loads the first list from its file again, so the mixture has to be found anew by its number.
    // The delete below is in memory and marks the list as changed for the next SaveToFile.
    SetPrivateStored(fromPrivate);
    if (held && !cancelled && LocateNo(no)) {
        try {
            fAGA.Delete();
            FillConcentrationList();
        } catch (const EMxException&) {
        }
    }
    return inserted && held;
}

// ---- the program's instance
// --------------------------------------------------------------------------------

TCDSAGA* CDSAGA()
{
    // Null before InitCDSAGA and after DoneCDSAGA. The caller does not own the object and must not
    // keep the pointer beyond DoneCDSAGA.
    return TheCDSAGA().get();
}

void InitCDSAGA()
{
    // A second call does nothing, so a loaded list with unsaved changes is not replaced.
    if (TheCDSAGA()) return;
    TheCDSAGA() = std::make_unique<TCDSAGA>(OptionsAGAFolders());
    TheCDSAGA()->Start();
}

void DoneCDSAGA()
{
    // Frees the lists without saving; unsaved changes are lost unless SaveToFile has run. A later
    // InitCDSAGA starts afresh.
    TheCDSAGA().reset();
}
