/*
 * Implements an in-memory table whose rows sit in a TTableData that several datasets can share,
 * while each dataset keeps its own cursor, order, filter and master link. FView holds pointers to
 * the rows that pass the range and the filter, and FPos and FCurrentId mark the cursor in it.
 * Edits collect in FEditValues and reach the rows in Post, which raises FData->Generation;
 * EnsureView rebuilds a view whose generation has fallen behind. Calculated and lookup fields are
 * numbered after the stored ones and are cached per record. Finished changes go to listeners, to
 * detail tables and then to the other cursors on the same rows.
 */
#include "foundation/tables/ClientDataSet.h"

#include "foundation/tables/TableData.h"
#include "foundation/text/MxCodec.h"
#include "foundation/text/StrFunc.h"

#include <algorithm>
#include <atomic>
#include <cstring>

using namespace TablesDetail;

namespace {

// FieldValue returns a reference, so a closed or empty table needs a null cell that outlives the
// call.
const TFieldValue cNull;

// Builds the key under which FFieldIndex stores a name: trimmed and case-folded, so " Name" and
// "NAME" both give "name". Storing and searching must both go through it, or a field is not found.
QString Key(const QString& name)
{
    // Field names are ASCII: folded here as the Unicode tables fold them, at a fraction of the cost.
    const char16_t* p = reinterpret_cast<const char16_t*>(name.utf16());
    const qsizetype n = name.size();
    const auto space = [](char16_t c) { return c == u' ' || (c >= u'\t' && c <= u'\r'); };
    // A blank at either end needs trimming, which the fast path below does not do. Blanks inside a
    // name stay in both paths.
    if (n == 0 || space(p[0]) || space(p[n - 1])) return name.trimmed().toCaseFolded();
    bool upper = false;
    for (qsizetype i = 0; i < n; ++i) {
        // Adding 32 folds only A to Z, so a single character outside ASCII, such as an umlaut,
        // sends the whole name to the Unicode folding.
        if (p[i] >= 0x80) return name.trimmed().toCaseFolded();
        upper = upper || (p[i] >= u'A' && p[i] <= u'Z');
    }
    // The name is already its own key; returning it shares its text instead of building a new
    // string.
    if (!upper) return name;
    QString folded(n, Qt::Uninitialized);
    char16_t* q = reinterpret_cast<char16_t*>(folded.data());
    for (qsizetype i = 0; i < n; ++i) q[i] = p[i] >= u'A' && p[i] <= u'Z' ? char16_t(p[i] + 32) : p[i];
    return folded;
}

// Splits a list such as "Nr; Name;;" into "Nr" and "Name". Order and repeated names are kept,
// since callers pair the entries with values by position.
QStringList SplitNames(const QString& names)
{
    QStringList out;
    for (const QString& part : names.split(u';', Qt::SkipEmptyParts)) {
        const QString t = part.trimmed();
        if (!t.isEmpty()) out << t;
    }
    return out;
}

// Compares whole names, so "Nr" is not found in a list that holds just "KundenNr".
bool NameListed(const QString& names, const QString& name)
{
    for (const QString& n : SplitNames(names))
        if (n.compare(name, Qt::CaseInsensitive) == 0) return true;
    return false;
}

// True when every character has a Windows-1252 byte.
bool IsAnsiText(const QString& s)
{
    unsigned char byte = 0;
    for (QChar c : s)
        if (c.unicode() >= 0x80 && !MxEncodeChar(c, TMxCodePage::cp1252, byte)) return false;
    return true;
}

// In these two states FEditValues holds the record being worked on, and field reads and writes go
// there instead of to the stored row.
bool IsEditing(TDataSetState s)
{
    return s == TDataSetState::dsEdit || s == TDataSetState::dsInsert;
}

// Bracket that keeps a dataset's bound views quiet, also when an exception passes.
class TControlsGuard
{
public:
    explicit TControlsGuard(TClientDataSet& ds) : FDs(ds) { FDs.DisableControls(); }
    ~TControlsGuard() { FDs.EnableControls(); }
    TControlsGuard(const TControlsGuard&) = delete;
    TControlsGuard& operator=(const TControlsGuard&) = delete;

private:
    TClientDataSet& FDs;
};

} // namespace

namespace TablesDetail {

quint64 NewRecordId()
{
    // Counting starts at 1 because 0 stands for "no record" in FCurrentId, FCalcValuesId and
    // bookmarks. One counter serves every table, so an id never names two records in the same run.
    static std::atomic<quint64> next{1};
    return next++;
}

int CompareCells(const TFieldValue& a, const TFieldValue& b, bool caseInsensitive)
{
    // Null sorts before any value and two nulls are equal: null against 5 gives 0 - 1 = -1.
    if (a.IsNull() || b.IsNull()) return int(!a.IsNull()) - int(!b.IsNull());
    if (a.IsNumber() && b.IsNumber()) {
        // Two integers are compared directly, without the detour through Extended; a mix of
        // integer and floating value is converted below.
        if (auto x = std::get_if<qint64>(&a.V))
            if (auto y = std::get_if<qint64>(&b.V)) return *x < *y ? -1 : (*x > *y ? 1 : 0);
        const Extended x = a.ToExtended(), y = b.ToExtended();
        return x < y ? -1 : (x > y ? 1 : 0);
    }
    if (a.IsText() && b.IsText())
        return QString::compare(std::get<QString>(a.V), std::get<QString>(b.V),
                                caseInsensitive ? Qt::CaseInsensitive : Qt::CaseSensitive);
    if (a.IsBool() && b.IsBool()) return int(std::get<bool>(a.V)) - int(std::get<bool>(b.V));
    if (auto x = std::get_if<QByteArray>(&a.V))
        if (auto y = std::get_if<QByteArray>(&b.V)) return x->compare(*y);
    // Cells of different kinds have no natural order. The variant index at least gives a fixed
    // one, which sorting needs.
    return int(a.V.index()) - int(b.V.index());
}

} // namespace TablesDetail

// Reads one record's cells for the filter evaluator.
struct TCdsAccess : IFilterRecord
{
    // Both pointers are borrowed for the length of one Matches call. Reading through CellOf lets a
    // filter name calculated and lookup fields as well as stored ones.
    TClientDataSet* Ds;
    const TRecord* Rec;
    TCdsAccess(TClientDataSet* ds, const TRecord* rec) : Ds(ds), Rec(rec) {}
    const TFieldValue& FieldValue(int index) const override { return Ds->CellOf(Rec, index); }
};

TClientDataSet::TClientDataSet(const QString& name) : FName(name) {}

// Datasets hold plain pointers to each other as master, detail, lookup source and lookup user.
// Each of these links must be cut here, or the partner would later follow a pointer to a destroyed
// table.
TClientDataSet::~TClientDataSet()
{
    // Details lose their range with the master. The invalid view makes them rebuild at the next
    // access and then show all rows that pass their own filter.
    for (TClientDataSet* d : FDetails) {
        d->FMaster = nullptr;
        d->FViewValid = false;
    }
    FDetails.clear();
    // Lookup fields that read this table fall back to null instead of reading a freed table.
    for (TClientDataSet* u : FLookupUsers)
        for (auto& d : u->FOwnDefs)
            if (d->LookupDataSet == this) d->LookupDataSet = nullptr;
    for (const auto& d : FOwnDefs)
        if (d->LookupDataSet) {
            auto& users = d->LookupDataSet->FLookupUsers;
            // A table with several lookup fields on the same source is listed there once per
            // field. This removes all its entries at once, and later rounds find nothing left.
            users.erase(std::remove(users.begin(), users.end(), this), users.end());
        }
    // Leave the master quietly: no events run while this table goes.
    if (FMaster) {
        auto& d = FMaster->FDetails;
        d.erase(std::remove(d.begin(), d.end(), this), d.end());
        FMaster = nullptr;
    }
    // Gives up this dataset's share of the rows; a clone that still uses them keeps them alive.
    if (FData) DetachData();
}

// ---- structure -------------------------------------------------------------------------------------------

TField* TClientDataSet::AddField(const QString& name, TFieldType type, int size, TFieldKind kind)
{
    // A stored field is at first only a definition. Its TField is made when the table is opened,
    // so there is nothing to return yet.
    if (kind == TFieldKind::fkData) {
        FFieldDefs.Add(name, type, size);
        return nullptr;
    }
    auto def = std::make_unique<TFieldDef>();
    def->Name = name;
    def->DataType = type;
    def->Size = size;
    def->Kind = kind;
    // The field keeps a pointer to its definition, so the definition is allocated on its own and
    // stays put while FOwnDefs grows. The index 0 is a placeholder until BuildFields numbers the
    // fields.
    auto field = std::make_unique<TField>(this, def.get(), 0);
    TField* result = field.get();
    // FOwnDefs and FOwnFields must stay parallel: ComputeCalc takes definition j to fill the value
    // of field j.
    FOwnDefs.push_back(std::move(def));
    FOwnFields.push_back(std::move(field));
    BuildFields();
    return result;
}

TField* TClientDataSet::AddLookupField(const QString& name, TFieldType type, int size,
                                       const QString& keyFields, TClientDataSet* lookupDataSet,
                                       const QString& lookupKeyFields, const QString& lookupResultField)
{
    TField* f = AddField(name, type, size, TFieldKind::fkLookup);
    f->FDef->KeyFields = keyFields;
    f->FDef->LookupDataSet = lookupDataSet;
    f->FDef->LookupKeyFields = lookupKeyFields;
    f->FDef->LookupResultField = lookupResultField;
    // Tells the source table who reads it, so that its destructor can clear LookupDataSet. A table
    // that looks up in itself needs no entry, as both ends go together.
    if (lookupDataSet && lookupDataSet != this) lookupDataSet->FLookupUsers.push_back(this);
    return f;
}

// Only records the definition. It orders the view once chosen by SetIndexName, but a unique or
// primary index is checked at each Post whether chosen or not. Field names are not checked here.
void TClientDataSet::AddIndex(const QString& name, const QString& fields, TIndexOptions options,
                              const QString& descFields, const QString& caseInsFields)
{
    FIndexDefs.push_back(TIndexDef{name, fields, options, descFields, caseInsFields});
}

int TClientDataSet::StoredFieldCount() const
{
    return int(FStoredFields.size());
}

// Numbers the stored fields first and the calculated ones after them. Other methods rely on this:
// with 3 stored fields, index 3 is the first calculated field and uses slot 3 - 3 = 0 of the
// calculated values.
void TClientDataSet::BuildFields()
{
    FFields.clear();
    FFieldIndex.clear();
    for (auto& f : FStoredFields) {
        f->FIndex = int(FFields.size());
        FFieldIndex.insert(Key(f->FieldName()), f->FIndex);
        FFields.push_back(f.get());
    }
    for (auto& f : FOwnFields) {
        f->FIndex = int(FFields.size());
        // When a calculated field has the name of a stored one, the name keeps leading to the
        // stored field; the other can still be reached by its index.
        if (!FFieldIndex.contains(Key(f->FieldName()))) FFieldIndex.insert(Key(f->FieldName()), f->FIndex);
        FFields.push_back(f.get());
    }
    FCalcValues.assign(FOwnFields.size(), TFieldValue());
    // The slots may have moved, so kept values are worthless. Id 0 matches no record and forces a
    // new calculation at the next read.
    FCalcValuesId = 0;
    FCalcCache.clear();
}

TField* TClientDataSet::FindField(const QString& name) const
{
    const auto it = FFieldIndex.constFind(Key(name));
    return it == FFieldIndex.constEnd() ? nullptr : FFields[*it];
}

TField* TClientDataSet::FieldByName(const QString& name) const
{
    TField* f = FindField(name);
    if (!f) throw EDatabaseError(QStringLiteral("%1: Feld '%2' nicht gefunden.").arg(FName, name));
    return f;
}

// Keeps the order of the names, because Locate and Lookup pair field k with value k. An unknown
// name raises through FieldByName.
std::vector<int> TClientDataSet::ResolveFields(const QString& names) const
{
    std::vector<int> out;
    for (const QString& n : SplitNames(names)) out.push_back(FieldByName(n)->Index());
    return out;
}

// ---- open and close --------------------------------------------------------------------------------------

void TClientDataSet::CheckActive() const
{
    if (!Active())
        throw EDatabaseError(
            QStringLiteral("%1: Operation für geschlossene Datenmenge nicht möglich.").arg(FName));
}

// Ends a running edit before the cursor or the view changes: a changed record is posted, an
// untouched one cancelled. If Post raises, the caller stops here and the dataset stays in its edit
// state.
void TClientDataSet::CheckBrowseMode()
{
    CheckActive();
    if (IsEditing(FState)) {
        if (FModified)
            Post();
        else
            Cancel();
    }
}

// Checks all definitions before closing, so a bad definition raises while the table now open is
// still intact.
void TClientDataSet::CreateDataSet()
{
    QHash<QString, int> seen;
    for (const TFieldDef& d : FFieldDefs.Items()) {
        if (d.Name.trimmed().isEmpty())
            throw EDatabaseError(QStringLiteral("%1: Ein Feld hat keinen Namen.").arg(FName));
        if (!IsKnownFieldType(d.DataType))
            throw EDatabaseError(QStringLiteral("%1: Feld '%2' hat keinen gültigen Typ.").arg(FName, d.Name));
        // Names are compared by their keys, so "Name" and "NAME" count as duplicates.
        if (seen.contains(Key(d.Name)))
            throw EDatabaseError(QStringLiteral("%1: Feld '%2' ist doppelt definiert.").arg(FName, d.Name));
        seen.insert(Key(d.Name), 1);
    }
    if (Active()) Close();
    auto data = std::make_shared<TTableData>();
    data->Defs = FFieldDefs.Items();
    // Works on the copy, so FFieldDefs keeps what the caller entered. A string field without a
    // size gets 20, because SetFieldValue cuts texts only when the size is positive.
    for (TFieldDef& d : data->Defs) {
        d.Kind = TFieldKind::fkData;
        if (d.DataType == ftString && d.Size <= 0) d.Size = 20;
    }
    data->LogChanges = FPendingLogChanges;
    OpenOn(std::move(data));
}

// There is no stored source to load from, so this succeeds only on a table that is already open.
// Rows come from CreateDataSet, CloneCursor or a data packet.
void TClientDataSet::Open()
{
    if (Active()) return;
    throw EDatabaseError(QStringLiteral("%1: Keine Daten zum Öffnen vorhanden.").arg(FName));
}

void TClientDataSet::SetActive(bool active)
{
    if (active)
        Open();
    else
        Close();
}

// FData shares ownership of the rows, while Cursors is a plain list through which DataChanged
// reaches the other datasets. DetachData must undo both.
void TClientDataSet::AttachData(std::shared_ptr<TTableData> data)
{
    FData = std::move(data);
    FData->Cursors.push_back(this);
}

void TClientDataSet::DetachData()
{
    auto& cursors = FData->Cursors;
    // Must come before the reset, which may free the table data together with this very list.
    cursors.erase(std::remove(cursors.begin(), cursors.end(), this), cursors.end());
    FData.reset();
}

void TClientDataSet::OpenOn(std::shared_ptr<TTableData> data)
{
    AttachData(std::move(data));
    // The new fields point into FData->Defs, so that vector must not be resized while a dataset is
    // open on it.
    FStoredFields.clear();
    for (std::size_t i = 0; i < FData->Defs.size(); ++i)
        FStoredFields.push_back(std::make_unique<TField>(this, &FData->Defs[i], int(i)));
    BuildFields();
    FState = TDataSetState::dsBrowse;
    FView.clear();
    FViewValid = false;
    FPos = -1;
    FCurrentId = 0;
    FCalcCache.clear();
    try {
        // Order and filter resolve names through the field index, so they can be set up only after
        // BuildFields.
        ApplyOrder();
        CompileFilter();
    } catch (...) {
        // A stale order or filter of an earlier layout must not keep the table closed.
        FSort.clear();
        FIndexFieldNames.clear();
        FIndexName.clear();
        FFilterExpr.reset();
        FFiltered = false;
    }
    RebuildView();
    FPos = FView.empty() ? -1 : 0;
    FCurrentId = FPos >= 0 ? FView[FPos]->Id : 0;
    // A freshly opened table stands on its first record with Bof set; Eof is set as well only when
    // no record is visible.
    FBof = true;
    FEof = FView.empty();
    if (AfterOpen) AfterOpen(*this);
    Notify(TDataEvent::deDataSetChange);
    NotifyDetails();
}

void TClientDataSet::ClearStoredFields()
{
    FStoredFields.clear();
    BuildFields();
}

void TClientDataSet::Close()
{
    if (!Active()) return;
    if (BeforeClose) BeforeClose(*this);
    // Drops a running edit without Post and without the cancel events; a caller that wants the
    // changes must post before closing.
    FState = TDataSetState::dsBrowse;
    FEditValues.clear();
    FEditRecord = nullptr;
    FModified = false;
    // The setting lives in the shared data while the table is open. It is carried over here so
    // that the next CreateDataSet starts with it.
    FPendingLogChanges = FData->LogChanges;
    DetachData();
    // Follows the detach directly: the stored fields point to definitions that may just have been
    // freed, so no handler may run in between.
    ClearStoredFields();
    FState = TDataSetState::dsInactive;
    FView.clear();
    FViewValid = false;
    FPos = -1;
    FCurrentId = 0;
    FBof = FEof = true;
    // Only the resolved sort keys and the compiled filter go. The names and texts behind them stay
    // and are applied again when the table is opened.
    FSort.clear();
    FFilterExpr.reset();
    FCalcCache.clear();
    if (AfterClose) AfterClose(*this);
    Notify(TDataEvent::deDataSetChange);
    NotifyDetails();
}

// ---- view: order, filter, range --------------------------------------------------------------------------

std::vector<TSortKey> TClientDataSet::SortKeys() const
{
    std::vector<TSortKey> keys;
    // A chosen index takes precedence over FIndexFieldNames; the two setters clear each other's
    // value.
    if (!FIndexName.isEmpty()) {
        const auto it = std::find_if(FIndexDefs.begin(), FIndexDefs.end(), [&](const TIndexDef& d) {
            return d.Name.compare(FIndexName, Qt::CaseInsensitive) == 0;
        });
        if (it == FIndexDefs.end())
            throw EDatabaseError(QStringLiteral("%1: Index '%2' nicht gefunden.").arg(FName, FIndexName));
        for (const QString& n : SplitNames(it->Fields)) {
            TSortKey k;
            k.Field = FieldByName(n)->Index();
            // Direction is set per field: with the fields "Ort;Name" and the descending fields
            // "Name", places run upward and the names within a place downward. ixDescending turns
            // all fields.
            k.Desc = (it->Options & ixDescending) || NameListed(it->DescFields, n);
            k.CaseIns = (it->Options & ixCaseInsensitive) || NameListed(it->CaseInsFields, n);
            keys.push_back(k);
        }
        return keys;
    }
    for (const QString& n : SplitNames(FIndexFieldNames)) {
        TSortKey k;
        k.Field = FieldByName(n)->Index();
        keys.push_back(k);
    }
    return keys;
}

// Only resolves the names to sort keys; the rows are sorted at the next RebuildView. If a name is
// unknown, SortKeys raises before FSort is touched.
void TClientDataSet::ApplyOrder()
{
    if (!Active()) return;
    FSort = SortKeys();
    FViewValid = false;
}

void TClientDataSet::CompileFilter()
{
    FFilterExpr.reset();
    if (!Active() || !FFiltered || FFilter.trimmed().isEmpty()) return;
    const auto resolve = [this](const QString& name, TFilterField& f) {
        const TField* field = FindField(name);
        if (!field) return false;
        f.Index = field->Index();
        f.Type = field->DataType();
        return true;
    };
    // The expression follows from the text and what its names resolve to alone.
    if (FLastCompiled.Expression && FLastCompiled.Text == FFilter &&
        std::all_of(FLastCompiled.Names.begin(), FLastCompiled.Names.end(), [&resolve](const auto& n) {
            TFilterField f;
            return resolve(n.first, f) && f.Index == n.second.Index && f.Type == n.second.Type;
        })) {
        // Reuse needs the same text and, for every name in it, the same field index and type. If a
        // field has moved from index 2 to 3 since then, the text is parsed anew.
        FFilterExpr = FLastCompiled.Expression;
        return;
    }
    // Cleared before parsing, so that a text that fails to parse leaves no half-valid entry
    // behind.
    FLastCompiled = {};
    std::vector<std::pair<QString, TFilterField>> names;
    const TFieldResolver resolver = [&resolve, &names](const QString& name, TFilterField& f) {
        if (!resolve(name, f)) return false;
        // Notes what each name resolved to; the next call compares against this list before it
        // reuses the expression.
        names.emplace_back(name, f);
        return true;
    };
    FFilterExpr = TFilterExpression::Parse(FFilter, resolver);
    FLastCompiled = {FFilter, std::move(names), FFilterExpr};
}

bool TClientDataSet::LessInOrder(const TRecord* a, const TRecord* b)
{
    for (const TSortKey& k : FSort) {
        const TFieldValue& x = CellOf(a, k.Field);
        const TFieldValue& y = CellOf(b, k.Field);
        // Texts in the order of the language (umlauts among the letters), numbers by value.
        int c = x.IsText() && y.IsText()
                    ? AnsiCompare(std::get<QString>(x.V), std::get<QString>(y.V), !k.CaseIns)
                    : CompareCells(x, y, k.CaseIns);
        // Turns the place of nulls too: they come first in ascending order and last in descending
        // order.
        if (k.Desc) c = -c;
        if (c != 0) return c < 0;
    }
    // The id settles equal keys, so no two records are ever equal in order. PlaceInView's binary
    // search thus finds the same place that a full sort would give.
    return a->Id < b->Id;
}

void TClientDataSet::PrepareRange()
{
    FRangeOn = false;
    FRangeEmpty = false;
    FRangeFields.clear();
    FRangeValues.clear();
    // Without a master or without linking fields there is no range, and InRange lets every row
    // pass.
    if (!FMaster || SplitNames(FMasterFields).isEmpty()) return;
    FRangeOn = true;
    // A linked table with a closed or empty master shows nothing, rather than everything.
    if (!FMaster->Active()) {
        FRangeEmpty = true;
        return;
    }
    const QStringList names = SplitNames(FMasterFields);
    // Takes the master's stored row, not its edit buffer: a changed key moves the details only
    // after the master is posted.
    TRecord* m = FMaster->Current();
    if (!m) {
        FRangeEmpty = true;
        return;
    }
    for (int i = 0; i < names.size(); ++i) {
        const int mi = FMaster->FieldByName(names[i])->Index();
        // Master field i belongs to sort key i, so the names may differ: master field "Nr" with
        // the detail ordered by "KundenNr" compares these two. Without a sort key at that
        // position, the detail field of the same name is used.
        const int di = i < int(FSort.size()) ? FSort[i].Field : FieldByName(names[i])->Index();
        TFieldValue v;
        // A master value that does not fit the detail field's type can match no row. The pair is
        // still added, which keeps the two lists equally long.
        if (!ConvertToFieldType(FMaster->CellOf(m, mi), FFields[di]->DataType(), v)) FRangeEmpty = true;
        FRangeFields.push_back(di);
        FRangeValues.push_back(v);
    }
}

bool TClientDataSet::InRange(const TRecord& r)
{
    if (!FRangeOn) return true;
    if (FRangeEmpty) return false;
    for (std::size_t i = 0; i < FRangeFields.size(); ++i) {
        const TFieldValue& c = CellOf(&r, FRangeFields[i]);
        // A null on either side never matches, although CompareCells calls two nulls equal. A
        // master record without a key therefore has no details.
        if (FRangeValues[i].IsNull() || c.IsNull() || CompareCells(c, FRangeValues[i], false) != 0)
            return false;
    }
    return true;
}

bool TClientDataSet::PassesFilter(const TRecord& r)
{
    if (!FFiltered) return true;
    if (FFilterExpr && !FFilterExpr->Matches(TCdsAccess(this, &r), FFilterOptions)) return false;
    if (OnFilterRecord) {
        const TRecord* saved = FReadRecord;
        // Makes FieldValue read this record, so the handler can use the fields as if the cursor
        // stood on it. The earlier value is put back, also after an exception, because such reads
        // can nest.
        FReadRecord = &r;
        bool ok = false;
        try {
            ok = OnFilterRecord(*this);
        } catch (...) {
            FReadRecord = saved;
            throw;
        }
        FReadRecord = saved;
        if (!ok) return false;
    }
    return true;
}

// Builds the view from all rows: range and filter first, then the sort, then the cursor is put
// back on its record.
void TClientDataSet::RebuildView()
{
    static std::atomic<quint64> stamps{0};
    FViewStamp = ++stamps;
    FView.clear();
    // Set before the filter runs. A filter handler that calls RecordCount, for example, would
    // otherwise find the view outdated and start another rebuild inside this one.
    FViewValid = true;
    FViewGeneration = FData->Generation;
    PrepareRange();
    FView.reserve(FData->Rows.size());
    for (const auto& r : FData->Rows)
        if (InRange(*r) && PassesFilter(*r)) FView.push_back(r.get());
    if (!FSort.empty())
        std::stable_sort(FView.begin(), FView.end(),
                         [this](const TRecord* a, const TRecord* b) { return LessInOrder(a, b); });
    int pos = -1;
    // Looks for the record by its id, so the cursor follows it to its new row after a change of
    // order.
    if (FCurrentId != 0)
        for (std::size_t i = 0; i < FView.size(); ++i)
            if (FView[i]->Id == FCurrentId) {
                pos = int(i);
                break;
            }
    // The record is no longer visible, so the cursor keeps its row number as far as possible: row
    // 7 in a view that shrank to 5 rows becomes row 4.
    if (pos < 0) pos = FView.empty() ? -1 : std::clamp(FPos, 0, int(FView.size()) - 1);
    FPos = pos;
    FCurrentId = FPos >= 0 ? FView[FPos]->Id : 0;
    if (FView.empty()) FBof = FEof = true;
}

// Tells whether the rows changed or were replaced by others. A change of order or filter does not
// show here but in ViewVersion.
TClientDataSet::TDataVersion TClientDataSet::DataVersion() const
{
    return FData ? TDataVersion{FData.get(), FData->Generation} : TDataVersion{};
}

// The stamp changes with each full rebuild. Post and Delete can adjust the view in place and keep
// the stamp; such changes show in the generation of DataVersion.
quint64 TClientDataSet::ViewVersion()
{
    EnsureView();
    return FData && FViewValid ? FViewStamp : 0;
}

// A view is outdated for two reasons: its own settings changed, which clears FViewValid, or a
// change to the shared rows raised the generation, perhaps through another cursor.
void TClientDataSet::EnsureView()
{
    if (!FData) return;
    if (!FViewValid || FViewGeneration != FData->Generation) RebuildView();
}

// Returns the stored row at the cursor, or null when the table is closed or the view is empty.
// During an insert this is still the row the cursor stood on, not the new record.
TRecord* TClientDataSet::Current()
{
    if (!FData) return nullptr;
    EnsureView();
    return FPos >= 0 && FPos < int(FView.size()) ? FView[FPos] : nullptr;
}

int TClientDataSet::NaturalIndex(const TRecord* rec) const
{
    const auto& rows = FData->Rows;
    for (std::size_t i = 0; i < rows.size(); ++i)
        if (rows[i].get() == rec) return int(i);
    return -1;
}

// ---- cell access -----------------------------------------------------------------------------------------

const TFieldValue& TClientDataSet::CellOf(const TRecord* rec, int fieldIndex)
{
    const int stored = StoredFieldCount();
    if (fieldIndex < stored) return rec->Values[fieldIndex];
    // Subtracting the stored count gives the slot among the calculated values. Neither branch sees
    // the edit buffer.
    return CalcValuesFor(rec)[fieldIndex - stored];
}

const std::vector<TFieldValue>& TClientDataSet::CalcValuesFor(const TRecord* rec)
{
    // The cache is keyed by record address, so it must not outlive a change of the rows: a new
    // record could get the address of a freed one.
    if (FCalcCacheGeneration != FData->Generation) {
        FCalcCache.clear();
        FCalcCacheGeneration = FData->Generation;
    }
    auto it = FCalcCache.find(rec);
    if (it == FCalcCache.end()) {
        std::vector<TFieldValue> values;
        ComputeCalc(rec, values);
        it = FCalcCache.insert(rec, std::move(values));
    }
    return *it;
}

void TClientDataSet::ComputeCalc(const TRecord* rec, std::vector<TFieldValue>& out)
{
    // Sized before any handler runs, because writes to calculated fields go straight into these
    // slots.
    out.assign(FOwnFields.size(), TFieldValue());
    if (FOwnFields.empty()) return;
    const TRecord* savedRead = FReadRecord;
    std::vector<TFieldValue>* savedTarget = FCalcTarget;
    // A null record stands for the edit buffer: FieldValue then falls through to FEditValues, so
    // the calculation follows what is being typed.
    FReadRecord = rec;
    FCalcTarget = &out;
    try {
        // Fields are filled in the order they were added, so a lookup can use the result of an
        // earlier one as its key. OnCalcFields runs last and can read all lookup results.
        for (std::size_t j = 0; j < FOwnFields.size(); ++j) {
            const TFieldDef& d = *FOwnDefs[j];
            if (d.Kind != TFieldKind::fkLookup || !d.LookupDataSet || !d.LookupDataSet->Active()) continue;
            std::vector<TFieldValue> keys;
            bool complete = true;
            for (int k : ResolveFields(d.KeyFields)) {
                keys.push_back(FieldValue(*FFields[k]));
                complete = complete && !keys.back().IsNull();
            }
            // A key with a null part is not searched, and the field stays null. Otherwise Matches,
            // which pairs null with null, could find a record without a key.
            if (complete) {
                TFieldValue v = d.LookupDataSet->Lookup(d.LookupKeyFields, keys, d.LookupResultField);
                ConvertToFieldType(v, d.DataType, out[j]);
            }
        }
        if (OnCalcFields) OnCalcFields(*this);
    } catch (...) {
        FReadRecord = savedRead;
        FCalcTarget = savedTarget;
        throw;
    }
    FReadRecord = savedRead;
    FCalcTarget = savedTarget;
}

// Needed when something outside these rows changes, such as a lookup table: that does not raise
// this table's generation, so the cached values would stay in use.
void TClientDataSet::RefreshCalculated()
{
    if (FOwnFields.empty() || !FData) return;
    FCalcCache.clear();
    FCalcValuesId = 0;
    if (!IsEditing(FState)) RefreshCalcFields();
    Notify(TDataEvent::deDataSetChange);
}

void TClientDataSet::RefreshCalcFields()
{
    if (FOwnFields.empty() || !FData) return;
    if (IsEditing(FState)) {
        std::vector<TFieldValue> values;
        ComputeCalc(nullptr, values);
        // Filled in a separate vector and moved over when complete, so an exception in a handler
        // leaves the former values in place.
        FCalcValues = std::move(values);
        FCalcValuesId = 0;
        return;
    }
    TRecord* rec = Current();
    std::vector<TFieldValue> values;
    if (rec)
        ComputeCalc(rec, values);
    else
        values.assign(FOwnFields.size(), TFieldValue());
    FCalcValues = std::move(values);
    FCalcValuesId = rec ? rec->Id : 0;
    FCalcValuesGeneration = FData->Generation;
    // Shares the result with CalcValuesFor, so filtering, sorting and drawing this record do not
    // calculate it again.
    if (rec) FCalcCache.insert(rec, FCalcValues);
}

// Picks the source in a fixed order: a record being read on someone's behalf, then the edit
// buffer, then the row at the cursor. Callers get the right value without knowing the state.
const TFieldValue& TClientDataSet::FieldValue(const TField& field)
{
    if (!FData) return cNull;
    const int stored = StoredFieldCount();
    const int i = field.Index();
    if (i < stored) {
        if (FReadRecord) return FReadRecord->Values[i];
        if (IsEditing(FState)) return FEditValues[i];
        const TRecord* rec = Current();
        return rec ? rec->Values[i] : cNull;
    }
    const int j = i - stored;
    // While a calculation runs, calculated fields read the values made so far, so OnCalcFields can
    // build one field on another.
    if (FCalcTarget) return (*FCalcTarget)[j];
    if (FReadRecord) return CalcValuesFor(FReadRecord)[j];
    if (!IsEditing(FState)) {
        const TRecord* rec = Current();
        if (!rec) return cNull;
        if (rec->Id != FCalcValuesId || FCalcValuesGeneration != FData->Generation) RefreshCalcFields();
    }
    return FCalcValues[j];
}

// Converts and checks the value first, then decides where it goes. A value that fails raises
// before anything has changed.
void TClientDataSet::SetFieldValue(TField& field, const TFieldValue& value)
{
    CheckActive();
    const int stored = StoredFieldCount();
    const int i = field.Index();
    const TFieldDef& d = field.Def();
    TFieldValue v;
    if (!ConvertToFieldType(value, d.DataType, v))
        throw EDatabaseError(QStringLiteral("Ungültiger Wert für Feld '%1'.").arg(d.Name));
    if (auto s = std::get_if<QString>(&v.V)) {
        // Texts that are too long are cut without an error: with size 5, "Hamburg" becomes
        // "Hambu".
        if (d.DataType == ftString && d.Size > 0 && s->size() > d.Size) s->truncate(d.Size);
        // Texts are 8-bit as the table file keeps them: what is shown is what will be stored.
        if (!IsAnsiText(*s)) *s = MxDecode1252(MxEncode1252(*s));
    }
    // Limits count only when at least one of them is not 0. With 0 and 100 a value of 120 raises;
    // null always passes.
    if (IsNumericType(d.DataType) && !v.IsNull() && (d.MinValue != 0 || d.MaxValue != 0)) {
        const Extended x = v.ToExtended();
        if (x < d.MinValue || x > d.MaxValue)
            throw EDatabaseError(
                QStringLiteral("%1 ist kein gültiger Wert für Feld '%2'. Der erlaubte Bereich ist %3 bis %4.")
                    .arg(NumberText(x), d.Name, NumberText(d.MinValue), NumberText(d.MaxValue)));
    }
    if (i >= stored) {
        const int j = i - stored;
        // Within a calculation the value belongs to the record being calculated and goes into its
        // result. Outside one, only fkInternalCalc fields accept a value, and only during an edit.
        if (FCalcTarget) {
            (*FCalcTarget)[j] = std::move(v);
            return;
        }
        if (IsEditing(FState) && d.Kind == TFieldKind::fkInternalCalc) {
            FCalcValues[j] = std::move(v);
            return;
        }
        throw EDatabaseError(QStringLiteral("Feld '%1' kann nicht geändert werden.").arg(d.Name));
    }
    // The test of FCalcTarget keeps OnCalcFields from changing stored fields, which it may only
    // read.
    if (FCalcTarget || FReadOnly || d.ReadOnly)
        throw EDatabaseError(QStringLiteral("Feld '%1' kann nicht geändert werden.").arg(d.Name));
    if (!IsEditing(FState))
        throw EDatabaseError(
            QStringLiteral("%1: Datenmenge ist nicht im Editier- oder Einfügemodus.").arg(FName));
    FEditValues[i] = std::move(v);
    FModified = true;
    // Calculated fields follow each single change, before the bound views are told to redraw.
    RefreshCalcFields();
    Notify(TDataEvent::deRecordChange);
}

// ---- cursor ----------------------------------------------------------------------------------------------

void TClientDataSet::DoBeforeScroll()
{
    if (BeforeScroll) BeforeScroll(*this);
}

void TClientDataSet::DoAfterScroll()
{
    // Comes first, so that the AfterScroll handler and the bound views already see the calculated
    // values of the new record.
    RefreshCalcFields();
    if (AfterScroll) AfterScroll(*this);
    Notify(TDataEvent::deScroll);
    NotifyDetails();
}

void TClientDataSet::SetPos(int pos, bool fireScroll)
{
    if (fireScroll) DoBeforeScroll();
    // Comes after BeforeScroll, since that handler may have changed rows; the position is limited
    // to the view as it is now.
    EnsureView();
    FPos = FView.empty() ? -1 : std::clamp(pos, 0, int(FView.size()) - 1);
    FCurrentId = FPos >= 0 ? FView[FPos]->Id : 0;
    // Bof and Eof as the moves leave them, before AfterScroll reads them.
    FBof = FPos <= 0;
    FEof = FView.empty();
    if (fireScroll) DoAfterScroll();
}

void TClientDataSet::First()
{
    CheckBrowseMode();
    SetPos(0, true);
}

void TClientDataSet::Last()
{
    CheckBrowseMode();
    DoBeforeScroll();
    EnsureView();
    FPos = int(FView.size()) - 1;
    FCurrentId = FPos >= 0 ? FView[FPos]->Id : 0;
    // Last leaves Eof set although the cursor stands on a valid record; Next sets it only when it
    // finds no further row.
    FEof = true;
    FBof = FView.empty();
    DoAfterScroll();
}

void TClientDataSet::Next()
{
    CheckBrowseMode();
    EnsureView();
    if (FPos + 1 < int(FView.size())) {
        DoBeforeScroll();
        ++FPos;
        FCurrentId = FView[FPos]->Id;
        FBof = FEof = false;
        DoAfterScroll();
    } else {
        // Eof appears only on the attempt to go past the last row, so a loop that runs until Eof
        // still handles that row. No scroll events fire, as nothing moved.
        FEof = true;
    }
}

void TClientDataSet::Prior()
{
    CheckBrowseMode();
    EnsureView();
    if (FPos > 0) {
        DoBeforeScroll();
        --FPos;
        FCurrentId = FView[FPos]->Id;
        FBof = FEof = false;
        DoAfterScroll();
    } else {
        FBof = true;
    }
}

// Returns the steps really made, negative when going back. On the third of 5 rows, MoveBy(4) moves
// two rows, sets Eof with the next try and returns 2. Each step fires its own scroll events.
int TClientDataSet::MoveBy(int distance)
{
    int moved = 0;
    while (distance > 0 && !Eof()) {
        const int before = FPos;
        Next();
        if (FPos != before) ++moved;
        --distance;
    }
    while (distance < 0 && !Bof()) {
        const int before = FPos;
        Prior();
        if (FPos != before) --moved;
        ++distance;
    }
    return moved;
}

bool TClientDataSet::IsEmpty()
{
    return RecordCount() == 0;
}

int TClientDataSet::RecordCount()
{
    if (!Active()) return 0;
    EnsureView();
    return int(FView.size());
}

// Counts from 1. An empty view has FPos -1 and so gives 0, as do a closed table and a record still
// being inserted.
int TClientDataSet::RecNo()
{
    if (!Active() || FState == TDataSetState::dsInsert) return 0;
    EnsureView();
    return FPos + 1;
}

QString TClientDataSet::DisplayTextAt(int row, int fieldIndex)
{
    if (!Active() || fieldIndex < 0 || fieldIndex >= FieldCount()) return QString();
    EnsureView();
    if (row < 0 || row >= int(FView.size())) return QString();
    const TField& field = *FFields[fieldIndex];
    // The row being edited shows the edit buffer. The other rows are read through FReadRecord, so
    // drawing a grid moves no cursor and fires no scroll events.
    if (FState == TDataSetState::dsEdit && row == FPos) return field.DisplayText();
    const TRecord* saved = FReadRecord;
    FReadRecord = FView[row];
    try {
        QString text = field.DisplayText();
        FReadRecord = saved;
        return text;
    } catch (...) {
        FReadRecord = saved;
        throw;
    }
}

void TClientDataSet::SetRecNo(int recNo)
{
    CheckBrowseMode();
    SetPos(recNo - 1, true);
}

// A bookmark is the record's id, so it survives sorting and filtering; 0 means that there was no
// record.
TBookmark TClientDataSet::GetBookmark()
{
    const TRecord* r = Active() ? Current() : nullptr;
    return r ? r->Id : 0;
}

bool TClientDataSet::BookmarkValid(TBookmark bookmark)
{
    if (!Active() || bookmark == 0) return false;
    EnsureView();
    // Valid means visible: a record hidden by the filter or the master range does not count, and
    // GotoBookmark would raise for it.
    return std::any_of(FView.begin(), FView.end(), [&](const TRecord* r) { return r->Id == bookmark; });
}

void TClientDataSet::GotoBookmark(TBookmark bookmark)
{
    CheckBrowseMode();
    EnsureView();
    for (std::size_t i = 0; i < FView.size(); ++i)
        if (FView[i]->Id == bookmark) {
            SetPos(int(i), true);
            // SetPos sets Bof when it lands on row 0. A jump to a known record counts as neither
            // end, as in Locate.
            FBof = FEof = false;
            return;
        }
    throw EDatabaseError(QStringLiteral("%1: Datensatz nicht gefunden.").arg(FName));
}

// ---- editing ---------------------------------------------------------------------------------------------

void TClientDataSet::FillDetailKeys()
{
    if (!FRangeOn || FRangeEmpty) return;
    // A new detail record receives the master's key, so it lies in the range once posted instead
    // of vanishing from the view.
    for (std::size_t i = 0; i < FRangeFields.size(); ++i)
        if (FRangeFields[i] < StoredFieldCount()) FEditValues[FRangeFields[i]] = FRangeValues[i];
}

void TClientDataSet::BeginInsert(bool append)
{
    CheckBrowseMode();
    if (FReadOnly)
        throw EDatabaseError(QStringLiteral("%1: Die Datenmenge kann nicht verändert werden.").arg(FName));
    if (BeforeInsert) BeforeInsert(*this);
    EnsureView();
    const TRecord* cur = Current();
    FEditValues.assign(StoredFieldCount(), TFieldValue());
    FEditRecord = nullptr;
    if (append || !cur) {
        // An appended record goes behind all rows. An inserted one takes the place of the current
        // row, which has two numbers: if the filter shows rows 2, 5 and 8 and the cursor is on 5,
        // the natural place is 5 and the view place 1.
        FInsertNatural = int(FData->Rows.size());
        FInsertViewPos = int(FView.size());
    } else {
        FInsertNatural = NaturalIndex(cur);
        FInsertViewPos = FPos;
    }
    FState = TDataSetState::dsInsert;
    // Reset before the master's keys are filled in, so an insert holding nothing else is cancelled
    // when the cursor moves on. A value set in OnNewRecord counts as a change.
    FModified = false;
    PrepareRange();
    FillDetailKeys();
    if (OnNewRecord) OnNewRecord(*this);
    RefreshCalcFields();
    if (AfterInsert) AfterInsert(*this);
    Notify(TDataEvent::deRecordChange);
}

void TClientDataSet::Insert()
{
    BeginInsert(false);
}

void TClientDataSet::Append()
{
    BeginInsert(true);
}

void TClientDataSet::Edit()
{
    CheckActive();
    if (IsEditing(FState)) return;
    if (FReadOnly)
        throw EDatabaseError(QStringLiteral("%1: Die Datenmenge kann nicht verändert werden.").arg(FName));
    TRecord* cur = Current();
    if (!cur) {
        Insert();
        return;
    }
    if (BeforeEdit) BeforeEdit(*this);
    FEditRecord = cur;
    // Works on a copy; the stored row and what other cursors show stay as they are until Post.
    FEditValues = cur->Values;
    FState = TDataSetState::dsEdit;
    FModified = false;
    RefreshCalcFields();
    if (AfterEdit) AfterEdit(*this);
    Notify(TDataEvent::deRecordChange);
}

void TClientDataSet::CheckRequired()
{
    for (int i = 0; i < StoredFieldCount(); ++i)
        if (FData->Defs[i].Required && FEditValues[i].IsNull())
            throw EDatabaseError(QStringLiteral("Feld '%1' muss einen Wert haben.").arg(FData->Defs[i].Name));
}

// Compares the new values with all stored rows, including those the filter hides. For an edit,
// self is the record itself and is passed over; for an insert it is null.
void TClientDataSet::CheckUnique(const std::vector<TFieldValue>& values, const TRecord* self)
{
    for (const TIndexDef& def : FIndexDefs) {
        if (!(def.Options & (ixUnique | ixPrimary))) continue;
        std::vector<int> fields;
        std::vector<bool> caseIns;
        bool hasNull = false;
        for (const QString& n : SplitNames(def.Fields)) {
            const TField* f = FindField(n);
            if (!f || f->Index() >= StoredFieldCount()) {
                // An index that names an unknown or calculated field cannot be checked against
                // stored values and is skipped as a whole.
                fields.clear();
                break;
            }
            fields.push_back(f->Index());
            caseIns.push_back((def.Options & ixCaseInsensitive) || NameListed(def.CaseInsFields, n));
            hasNull = hasNull || values[f->Index()].IsNull();
        }
        // Records without a complete key take part in no unique index.
        if (fields.empty() || hasNull) continue;
        for (const auto& r : FData->Rows) {
            if (r.get() == self) continue;
            bool same = true;
            for (std::size_t k = 0; k < fields.size() && same; ++k)
                same = CompareCells(r->Values[fields[k]], values[fields[k]], caseIns[k]) == 0;
            if (same)
                throw EDatabaseError(
                    QStringLiteral("%1: Schlüsselverletzung im Index '%2'.").arg(FName, def.Name));
        }
    }
}

// Moves one record to its proper row without rebuilding the whole view. The caller must have
// raised the generation exactly once before.
void TClientDataSet::PlaceInView(TRecord* rec, int naturalHint, bool isNew)
{
    // The view was current if it stood one generation back: 7 + 1 == 8. Any other distance means
    // changes it has not seen, so it is built anew.
    const bool wasValid = FViewValid && FViewGeneration + 1 == FData->Generation;
    if (!wasValid) {
        FCurrentId = rec->Id;
        RebuildView();
        return;
    }
    FViewGeneration = FData->Generation;
    const auto old = isNew ? FView.end() : std::find(FView.begin(), FView.end(), rec);
    int oldPos = -1;
    if (old != FView.end()) {
        oldPos = int(old - FView.begin());
        // Taken out before the binary search, which needs the rest in order; at its old place the
        // changed record might break it.
        FView.erase(old);
    }
    if (!InRange(*rec) || !PassesFilter(*rec)) {
        // The record left the view: the cursor stays on its neighbour.
        const int p = oldPos >= 0 ? oldPos : naturalHint;
        FPos = FView.empty() ? -1 : std::clamp(p, 0, int(FView.size()) - 1);
        FCurrentId = FPos >= 0 ? FView[FPos]->Id : 0;
        return;
    }
    int pos;
    if (!FSort.empty()) {
        pos = int(std::upper_bound(FView.begin(), FView.end(), rec,
                                   [this](const TRecord* a, const TRecord* b) { return LessInOrder(a, b); }) -
                  FView.begin());
    } else {
        // Without sort keys an edited record keeps its row and a new one goes where the insert
        // began.
        pos = oldPos >= 0 ? oldPos : std::clamp(naturalHint, 0, int(FView.size()));
    }
    FView.insert(FView.begin() + pos, rec);
    FPos = pos;
    FCurrentId = rec->Id;
}

void TClientDataSet::Post()
{
    CheckActive();
    if (!IsEditing(FState))
        throw EDatabaseError(
            QStringLiteral("%1: Datenmenge ist nicht im Editier- oder Einfügemodus.").arg(FName));
    if (BeforePost) BeforePost(*this);
    // Both checks come after BeforePost, which may still fill in fields, and before anything is
    // stored. A failure leaves the dataset in its edit state with the entered values.
    CheckRequired();
    CheckUnique(FEditValues, FEditRecord);
    // Brings the view up to date before the generation rises, so that PlaceInView can adjust it in
    // place.
    EnsureView();
    TRecord* rec = nullptr;
    if (FState == TDataSetState::dsInsert) {
        auto r = std::make_unique<TRecord>();
        r->Id = NewRecordId();
        r->Values = std::move(FEditValues);
        rec = r.get();
        // Rows may have gone since the insert began, for example through another cursor: place 8
        // of now 5 rows becomes 5, the end.
        const std::size_t at = std::min<std::size_t>(std::max(FInsertNatural, 0), FData->Rows.size());
        FData->Rows.insert(FData->Rows.begin() + at, std::move(r));
        if (FData->LogChanges) {
            TChange c;
            c.What = TChange::ckInsert;
            c.Rec = rec;
            FData->Log.push_back(std::move(c));
        }
    } else {
        rec = FEditRecord;
        if (FData->LogChanges) {
            TChange c;
            c.What = TChange::ckModify;
            c.Rec = rec;
            // The former values must be copied before the row is overwritten; UndoChange puts them
            // back.
            c.Old = rec->Values;
            FData->Log.push_back(std::move(c));
        }
        rec->Values = std::move(FEditValues);
    }
    const bool isNew = FState == TDataSetState::dsInsert;
    const int hint = isNew ? FInsertViewPos : FPos;
    // The state is browse again before the calculated fields are refreshed, so they are computed
    // from the stored row and not from the emptied buffer.
    FState = TDataSetState::dsBrowse;
    FEditValues.clear();
    FEditRecord = nullptr;
    FModified = false;
    ++FData->Generation;
    PlaceInView(rec, hint, isNew);
    RefreshCalcFields();
    if (AfterPost) AfterPost(*this);
    DataChanged();
}

// Does nothing outside an edit, so it can be called in any state. The rows were never touched;
// only the buffer goes, and the calculated values return to the current record.
void TClientDataSet::Cancel()
{
    if (!Active() || !IsEditing(FState)) return;
    if (BeforeCancel) BeforeCancel(*this);
    FState = TDataSetState::dsBrowse;
    FEditValues.clear();
    FEditRecord = nullptr;
    FModified = false;
    RefreshCalcFields();
    if (AfterCancel) AfterCancel(*this);
    Notify(TDataEvent::deRecordChange);
}

void TClientDataSet::Delete()
{
    CheckActive();
    // A record still being inserted was never stored, so deleting it just cancels the insert.
    if (FState == TDataSetState::dsInsert) {
        Cancel();
        return;
    }
    if (FReadOnly)
        throw EDatabaseError(QStringLiteral("%1: Die Datenmenge kann nicht verändert werden.").arg(FName));
    if (FState == TDataSetState::dsEdit) Cancel();
    TRecord* cur = Current();
    if (!cur) throw EDatabaseError(QStringLiteral("%1: Die Datenmenge ist leer.").arg(FName));
    if (BeforeDelete) BeforeDelete(*this);
    // The BeforeDelete handler may have moved the cursor or changed the rows, so the record is
    // fetched again.
    cur = Current();
    if (!cur) return;
    const int natural = NaturalIndex(cur);
    // Ownership leaves the table first. With logging on it passes to the change log, so that undo
    // can bring back the same record; otherwise the record is freed at the end of this method.
    std::unique_ptr<TRecord> owned = std::move(FData->Rows[natural]);
    FData->Rows.erase(FData->Rows.begin() + natural);
    FView.erase(FView.begin() + FPos);
    if (FData->LogChanges) {
        TChange c;
        c.What = TChange::ckDelete;
        c.Rec = owned.get();
        c.Position = std::size_t(natural);
        c.Deleted = std::move(owned);
        FData->Log.push_back(std::move(c));
    }
    ++FData->Generation;
    // The view was adjusted by hand above and is marked current, which saves a rebuild.
    FViewGeneration = FData->Generation;
    // The cursor lands on the record that followed, or on the new last one: after deleting row 4
    // of rows 0 to 4 it stands on 3.
    FPos = FView.empty() ? -1 : std::min(FPos, int(FView.size()) - 1);
    FCurrentId = FPos >= 0 ? FView[FPos]->Id : 0;
    if (FView.empty()) FBof = FEof = true;
    FCalcCache.clear();
    RefreshCalcFields();
    if (AfterDelete) AfterDelete(*this);
    DataChanged();
}

void TClientDataSet::AppendRecord(const std::vector<TFieldValue>& values)
{
    Append();
    try {
        // Surplus values are ignored and fields without a value keep what the insert gave them. A
        // value that falls on a calculated field is skipped, but still uses up its position.
        for (std::size_t i = 0; i < values.size() && int(i) < FieldCount(); ++i)
            if (!FFields[i]->IsCalculated()) FFields[i]->SetValue(values[i]);
        Post();
    } catch (...) {
        Cancel();
        throw;
    }
}

void TClientDataSet::EmptyDataSet()
{
    CheckActive();
    if (IsEditing(FState)) Cancel();
    FData->Rows.clear();
    // Must go with the rows, as its entries point to records that no longer exist. Emptying the
    // table can therefore not be undone.
    FData->Log.clear();
    ++FData->Generation;
    FCurrentId = 0;
    FPos = -1;
    RebuildView();
    RefreshCalcFields();
    DataChanged();
}

// ---- filter, order, locate -------------------------------------------------------------------------------

void TClientDataSet::SetFilter(const QString& filter)
{
    if (filter == FFilter) return;
    if (Active()) CheckBrowseMode();
    const QString old = FFilter;
    FFilter = filter;
    if (Active() && FFiltered) {
        try {
            CompileFilter();
        } catch (...) {
            // The old text goes back and is compiled again, so a faulty filter raises while the
            // former one stays in force.
            FFilter = old;
            CompileFilter();
            throw;
        }
        FViewValid = false;
        First();
        // Bound views show other records now.
        Notify(TDataEvent::deDataSetChange);
    }
}

void TClientDataSet::SetFiltered(bool on)
{
    if (on == FFiltered) return;
    if (Active()) CheckBrowseMode();
    FFiltered = on;
    if (Active()) {
        try {
            CompileFilter();
        } catch (...) {
            // With a text that cannot be parsed, filtering stays off; the text itself is kept for
            // correction.
            FFiltered = false;
            FFilterExpr.reset();
            throw;
        }
        FViewValid = false;
        First();
        // Bound views show other records now.
        Notify(TDataEvent::deDataSetChange);
    }
}

void TClientDataSet::SetFilterOptions(TFilterOptions options)
{
    // Options affect matching, not parsing, so the compiled expression stays and only the view is
    // renewed.
    if (options == FFilterOptions) return;
    FFilterOptions = options;
    if (Active() && FFiltered) {
        CheckBrowseMode();
        FViewValid = false;
        First();
        // Bound views show other records now.
        Notify(TDataEvent::deDataSetChange);
    }
}

bool TClientDataSet::LocateViaFilter(const QString& filter, bool caseSensitive)
{
    CheckBrowseMode();
    DoBeforeScroll();
    const TFieldResolver resolver = [this](const QString& name, TFilterField& f) {
        const TField* field = FindField(name);
        if (!field) return false;
        f.Index = field->Index();
        f.Type = field->DataType();
        return true;
    };
    const auto expr = TFilterExpression::Parse(filter, resolver);
    // Only the handling of nulls is taken from the table's filter options; case follows the
    // caller's wish.
    TFilterOptions options = FFilterOptions & foNullAsZero;
    if (!caseSensitive) options |= foCaseInsensitive;
    EnsureView();
    // Searches from the first visible row, not from the cursor. Without a hit the cursor stays
    // where it was.
    for (std::size_t i = 0; i < FView.size(); ++i) {
        if (expr->Matches(TCdsAccess(this, FView[i]), options)) {
            FPos = int(i);
            FCurrentId = FView[i]->Id;
            FBof = FEof = false;
            DoAfterScroll();
            return true;
        }
    }
    return false;
}

void TClientDataSet::SetIndexFieldNames(const QString& fields)
{
    if (Active()) CheckBrowseMode();
    const QString oldFields = FIndexFieldNames, oldName = FIndexName;
    FIndexFieldNames = fields;
    FIndexName.clear();
    try {
        ApplyOrder();
    } catch (...) {
        // An unknown field name raises in ApplyOrder; the former order is restored first, so the
        // table remains usable.
        FIndexFieldNames = oldFields;
        FIndexName = oldName;
        ApplyOrder();
        throw;
    }
    if (Active()) {
        // The rebuild keeps the cursor on the same record by its id, though usually on another
        // row.
        EnsureView();
        Notify(TDataEvent::deDataSetChange);
        NotifyDetails();
    }
}

void TClientDataSet::SetIndexName(const QString& name)
{
    if (Active()) CheckBrowseMode();
    if (!name.isEmpty() && std::none_of(FIndexDefs.begin(), FIndexDefs.end(), [&](const TIndexDef& d) {
            return d.Name.compare(name, Qt::CaseInsensitive) == 0;
        }))
        throw EDatabaseError(QStringLiteral("%1: Index '%2' nicht gefunden.").arg(FName, name));
    FIndexName = name;
    FIndexFieldNames.clear();
    ApplyOrder();
    if (Active()) {
        EnsureView();
        Notify(TDataEvent::deDataSetChange);
        NotifyDetails();
    }
}

bool TClientDataSet::Matches(const TRecord* rec, const std::vector<int>& fields,
                             const std::vector<TFieldValue>& values, TLocateOptions options)
{
    const Qt::CaseSensitivity cs = (options & loCaseInsensitive) ? Qt::CaseInsensitive : Qt::CaseSensitive;
    for (std::size_t k = 0; k < fields.size(); ++k) {
        const TFieldValue& cell = CellOf(rec, fields[k]);
        const TFieldValue& want = values[k];
        if (want.IsNull() || cell.IsNull()) {
            // Here null does match null, unlike in InRange, so records with an empty field can be
            // searched for.
            if (want.IsNull() != cell.IsNull()) return false;
            continue;
        }
        if (cell.IsText()) {
            const QString& a = std::get<QString>(cell.V);
            // Relies on the caller having converted the value to the field's type, as Locate and
            // Lookup do; std::get throws if it holds another kind.
            const QString& b = std::get<QString>(want.V);
            // With loPartialKey the value only has to begin the text: "Mül" finds "Müller".
            const bool ok = (options & loPartialKey) ? a.startsWith(b, cs) : a.compare(b, cs) == 0;
            if (!ok) return false;
        } else if (CompareCells(cell, want, false) != 0) {
            return false;
        }
    }
    return true;
}

bool TClientDataSet::Locate(const QString& keyFields, const std::vector<TFieldValue>& values,
                            TLocateOptions options)
{
    CheckBrowseMode();
    const std::vector<int> fields = ResolveFields(keyFields);
    if (fields.size() != values.size())
        throw EDatabaseError(
            QStringLiteral("%1: Anzahl der Suchwerte passt nicht zu '%2'.").arg(FName, keyFields));
    std::vector<TFieldValue> wanted(values.size());
    // A value that cannot become the field's type cannot be stored in it either, so the search
    // ends without a hit instead of raising.
    for (std::size_t k = 0; k < values.size(); ++k)
        if (!ConvertToFieldType(values[k], FFields[fields[k]]->DataType(), wanted[k])) return false;
    EnsureView();
    for (std::size_t i = 0; i < FView.size(); ++i) {
        if (Matches(FView[i], fields, wanted, options)) {
            DoBeforeScroll();
            FPos = int(i);
            FCurrentId = FView[i]->Id;
            FBof = FEof = false;
            DoAfterScroll();
            return true;
        }
    }
    return false;
}

// Returns the first match without moving the cursor or firing events, so calculations can use it
// at any time. It searches the view, so the filter and the range of this table apply.
TFieldValue TClientDataSet::Lookup(const QString& keyFields, const std::vector<TFieldValue>& values,
                                   const QString& resultField)
{
    if (!Active()) return TFieldValue();
    const std::vector<int> fields = ResolveFields(keyFields);
    const int result = FieldByName(resultField)->Index();
    if (fields.size() != values.size()) return TFieldValue();
    std::vector<TFieldValue> wanted(values.size());
    for (std::size_t k = 0; k < values.size(); ++k)
        if (!ConvertToFieldType(values[k], FFields[fields[k]]->DataType(), wanted[k])) return TFieldValue();
    EnsureView();
    for (const TRecord* r : FView)
        if (Matches(r, fields, wanted, 0)) return CellOf(r, result);
    return TFieldValue();
}

// ---- master-detail ---------------------------------------------------------------------------------------

void TClientDataSet::SetMasterSource(TClientDataSet* master)
{
    if (master == FMaster) return;
    // Walks up the chain of masters. If this table appears in it, or is itself the new master, a
    // change would pass round in a circle without end.
    for (TClientDataSet* m = master; m; m = m->FMaster)
        if (m == this) throw EDatabaseError(QStringLiteral("%1: Zirkuläre Datenverbindung.").arg(FName));
    if (FMaster) {
        auto& d = FMaster->FDetails;
        d.erase(std::remove(d.begin(), d.end(), this), d.end());
    }
    FMaster = master;
    if (FMaster) FMaster->FDetails.push_back(this);
    MasterChanged();
}

void TClientDataSet::SetMasterFields(const QString& fields)
{
    FMasterFields = fields;
    MasterChanged();
}

void TClientDataSet::MasterChanged()
{
    if (!Active()) return;
    // Finishes an edit in the detail table before its rows are exchanged for those of the new
    // master record.
    CheckBrowseMode();
    FViewValid = false;
    // Reaches NotifyDetails through the scroll, so a change passes on to the details of this table
    // too.
    First();
    Notify(TDataEvent::deDataSetChange);
}

void TClientDataSet::NotifyDetails()
{
    if (FDetails.empty()) return;
    if (FDisableCount > 0) {
        // Remembered and made up for once by EnableControls, however many moves happen in between.
        FDetailPending = true;
        return;
    }
    // Iterates over a copy, because handlers that run here may link or unlink details and change
    // FDetails.
    const std::vector<TClientDataSet*> details = FDetails;
    for (TClientDataSet* d : details) d->MasterChanged();
}

// ---- clones and copies -----------------------------------------------------------------------------------

void TClientDataSet::CloneCursor(TClientDataSet& source, bool reset, bool keepSettings)
{
    source.CheckActive();
    if (&source == this) return;
    Close();
    FIndexDefs = source.FIndexDefs;
    FFieldDefs.Items() = source.FData->Defs;
    // With reset the clone starts plain, with keepSettings it takes over the source's settings,
    // and with neither it keeps its own filter, order and master.
    if (reset) {
        FFilter.clear();
        FFiltered = false;
        FFilterOptions = 0;
        FIndexFieldNames.clear();
        FIndexName.clear();
        SetMasterSource(nullptr);
        FMasterFields.clear();
    } else if (keepSettings) {
        FFilter = source.FFilter;
        FFiltered = source.FFiltered;
        FFilterOptions = source.FFilterOptions;
        FIndexFieldNames = source.FIndexFieldNames;
        FIndexName = source.FIndexName;
        FReadOnly = source.FReadOnly;
    }
    // The rows are shared, not copied: a change posted in one dataset shows in the other, while
    // each keeps its own cursor.
    OpenOn(source.FData);
}

// Takes over fields and indexes and creates an empty table; no rows are copied. A closed source
// leaves this table closed.
void TClientDataSet::CopyFields(TClientDataSet& source, bool logChanges)
{
    if (&source == this) return;
    Close();
    if (!source.Active()) return;
    FFieldDefs.Items() = source.FData->Defs;
    FIndexDefs = source.FIndexDefs;
    FPendingLogChanges = logChanges;
    CreateDataSet();
}

void TClientDataSet::CopyFrom(TClientDataSet& source, bool logChanges)
{
    if (&source == this) return;
    TControlsGuard mine(*this);
    CopyFields(source, logChanges);
    TControlsGuard theirs(source);
    source.CheckActive();
    source.CheckBrowseMode();
    const TBookmark mark = source.GetBookmark();
    const int n = std::min(StoredFieldCount(), source.StoredFieldCount());
    for (source.First(); !source.Eof(); source.Next()) {
        Append();
        // Writes to the buffer directly, without conversion or the read-only test of
        // SetFieldValue. This works because CopyFields has just given both tables the same stored
        // fields in the same order.
        for (int i = 0; i < n; ++i) FEditValues[i] = source.FieldValue(*source.FFields[i]);
        FModified = true;
        Post();
    }
    if (source.BookmarkValid(mark)) source.GotoBookmark(mark);
}

void TClientDataSet::Assign(TClientDataSet& source)
{
    if (&source == this) return;
    if (!source.Active()) {
        Close();
        return;
    }
    const QByteArray packet = source.DataPacket();
    CopyFields(source, source.LogChanges());
    FPendingLogChanges = source.LogChanges();
    SetDataPacket(packet);
}

// ---- change log ------------------------------------------------------------------------------------------

bool TClientDataSet::LogChanges() const
{
    return FData ? FData->LogChanges : FPendingLogChanges;
}

void TClientDataSet::SetLogChanges(bool on)
{
    FPendingLogChanges = on;
    if (FData) FData->LogChanges = on;
}

// The count also serves as a save point: keep it and hand it to SetSavePoint later to return to
// that state.
int TClientDataSet::ChangeCount() const
{
    return FData ? int(FData->Log.size()) : 0;
}

void TClientDataSet::MergeChangeLog()
{
    // The rows already hold the new values, so merging means just forgetting how to undo them.
    // Deleted records kept in the log are freed here.
    if (FData) FData->Log.clear();
}

void TClientDataSet::CancelUpdates()
{
    if (Active()) SetSavePoint(0);
}

// Takes back one change. Entries must be undone from newest to oldest, since each one assumes the
// rows as they were right after it.
void TClientDataSet::UndoChange(TChange& c)
{
    auto& rows = FData->Rows;
    switch (c.What) {
    case TChange::ckInsert: {
        const int i = NaturalIndex(c.Rec);
        if (i >= 0) rows.erase(rows.begin() + i);
        break;
    }
    case TChange::ckModify:
        c.Rec->Values = std::move(c.Old);
        break;
    case TChange::ckDelete:
        // Returns the same record object, so older log entries that point to it stay valid.
        rows.insert(rows.begin() + std::min(c.Position, rows.size()), std::move(c.Deleted));
        break;
    }
}

void TClientDataSet::SetSavePoint(int savePoint)
{
    CheckActive();
    if (savePoint < 0 || savePoint > ChangeCount())
        throw EDatabaseError(QStringLiteral("%1: Ungültiger Sicherungspunkt %2.").arg(FName).arg(savePoint));
    if (IsEditing(FState)) Cancel();
    if (savePoint == ChangeCount()) return;
    // With 5 changes, SetSavePoint(3) takes back the fifth and then the fourth.
    while (int(FData->Log.size()) > savePoint) {
        UndoChange(FData->Log.back());
        FData->Log.pop_back();
    }
    // One step of the generation covers all changes undone, so other cursors rebuild only once.
    ++FData->Generation;
    RebuildView();
    RefreshCalcFields();
    DataChanged();
}

bool TClientDataSet::UndoLastChange()
{
    if (ChangeCount() == 0) return false;
    SetSavePoint(ChangeCount() - 1);
    return true;
}

// ---- notifications ---------------------------------------------------------------------------------------

void TClientDataSet::EnableControls()
{
    // A surplus call is ignored, so the count never falls below zero. Brackets may nest; only the
    // outermost one sends what was held back.
    if (FDisableCount == 0) return;
    if (--FDisableCount > 0) return;
    if (FChangePending) {
        // Cleared before notifying, so that anything held back anew by a handler is not lost.
        FChangePending = false;
        Notify(TDataEvent::deDataSetChange);
    }
    if (FDetailPending) {
        FDetailPending = false;
        NotifyDetails();
    }
}

int TClientDataSet::AddListener(TListener listener)
{
    FListeners.emplace_back(FNextListener, std::move(listener));
    return FNextListener++;
}

void TClientDataSet::RemoveListener(int id)
{
    FListeners.erase(
        std::remove_if(FListeners.begin(), FListeners.end(), [&](const auto& l) { return l.first == id; }),
        FListeners.end());
}

void TClientDataSet::Notify(TDataEvent event)
{
    if (FDisableCount > 0) {
        // All events held back merge into a single deDataSetChange, which tells the views to read
        // everything again.
        FChangePending = true;
        return;
    }
    // Calls a copy of the list, so a listener may add or remove listeners; one removed meanwhile
    // can still be called in this round.
    const auto listeners = FListeners;
    for (const auto& l : listeners) l.second(*this, event);
}

void TClientDataSet::DataChanged()
{
    Notify(TDataEvent::deDataSetChange);
    NotifyDetails();
    // A listener may have closed this table in the meantime, and then there are no shared cursors
    // left to tell.
    if (!FData) return;
    const std::vector<TClientDataSet*> others = FData->Cursors;
    for (TClientDataSet* c : others) {
        if (c == this) continue;
        // The other cursors are only informed; their views are rebuilt at their next access, when
        // EnsureView sees the raised generation.
        c->Notify(TDataEvent::deDataSetChange);
        c->NotifyDetails();
    }
}
