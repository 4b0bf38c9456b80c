#pragma once

#include "foundation/tables/TableField.h"
#include "foundation/tables/TableFilter.h"

#include <QByteArray>
#include <QHash>
#include <QString>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

enum TLocateOption : std::uint8_t
{
    loCaseInsensitive = 1,
    loPartialKey = 2
};
using TLocateOptions = std::uint8_t;

enum TIndexOption : std::uint8_t
{
    ixPrimary = 1,
    ixUnique = 2,
    ixDescending = 4,
    ixCaseInsensitive = 8
};
using TIndexOptions = std::uint8_t;

// A named order. Fields, DescFields and CaseInsFields are ";"-separated field names; ixDescending
// reverses every field, DescFields only those named.
struct TIndexDef
{
    QString Name;
    QString Fields;
    TIndexOptions Options = 0;
    QString DescFields;
    QString CaseInsFields;
};

// A record's identity for bookmarks; 0 is none.
using TBookmark = quint64;

enum class TDataEvent : std::uint8_t
{
    deDataSetChange, // content, order or filter changed
    deRecordChange,  // the current record's values changed
    deScroll         // another record became current
};

namespace TablesDetail {
struct TRecord;
struct TTableData;
struct TSortKey;
struct TChange;
} // namespace TablesDetail

// The program's in-memory table: stored fields (from its definitions or a loaded packet) plus calculated
// and lookup fields of its own, a cursor over the records in the order of the active index, restricted by
// the filter and by a master's current record, an edit buffer, events, a change log with save points, and
// cursors cloned onto the same records. Field names are matched without regard to case everywhere.
class TClientDataSet
{
public:
    using TNotify = std::function<void(TClientDataSet&)>;
    using TListener = std::function<void(TClientDataSet&, TDataEvent)>;

    explicit TClientDataSet(const QString& name = QString());
    ~TClientDataSet();
    TClientDataSet(const TClientDataSet&) = delete;
    TClientDataSet& operator=(const TClientDataSet&) = delete;

    const QString& Name() const { return FName; }
    void SetName(const QString& name) { FName = name; }

    // Structure
    TFieldDefs& FieldDefs() { return FFieldDefs; }
    // A calculated (fkCalculated, fkInternalCalc) or lookup field of the table itself; it stays over loads
    // and re-creations, after the stored fields.
    TField* AddField(const QString& name, TFieldType type, int size = 0,
                     TFieldKind kind = TFieldKind::fkCalculated);
    TField* AddLookupField(const QString& name, TFieldType type, int size, const QString& keyFields,
                           TClientDataSet* lookupDataSet, const QString& lookupKeyFields,
                           const QString& lookupResultField);
    std::vector<TIndexDef>& IndexDefs() { return FIndexDefs; }
    void AddIndex(const QString& name, const QString& fields, TIndexOptions options = 0,
                  const QString& descFields = QString(), const QString& caseInsFields = QString());

    // A new empty table of the field definitions (closing an open one first).
    void CreateDataSet();
    void Open();
    void Close();
    bool Active() const { return FState != TDataSetState::dsInactive; }
    // Equal versions hold the same records: a cache of what the records say stays valid while it is equal.
    struct TDataVersion
    {
        const void* Data = nullptr;
        quint64 Generation = 0;
        bool operator==(const TDataVersion&) const = default;
    };
    TDataVersion DataVersion() const;
    // Changes whenever the records a search of the current view may find can have changed (data, filter, range,
    // master); with the data version it keys a remembered search. Brings the view up to date.
    quint64 ViewVersion();
    void SetActive(bool active);
    bool ReadOnly() const { return FReadOnly; }
    void SetReadOnly(bool v) { FReadOnly = v; }
    // dsCalcFields while the table computes its calculated fields.
    TDataSetState State() const { return FCalcTarget ? TDataSetState::dsCalcFields : FState; }

    int FieldCount() const { return int(FFields.size()); }
    // Fields of the packet (the stored ones); the table's own fields follow them.
    int StoredFieldCount() const;
    // Stored fields live while the table is open on one layout: look them up again after a load. The
    // table's own fields live as long as the table.
    TField* Fields(int index) const { return FFields.at(index); }
    TField* FindField(const QString& name) const;
    // Raises EDatabaseError when there is no such field.
    TField* FieldByName(const QString& name) const;

    // Cursor
    void First();
    void Last();
    void Next();
    void Prior();
    int MoveBy(int distance);
    bool Eof() const { return FEof; }
    bool Bof() const { return FBof; }
    bool IsEmpty();
    // Computes the calculated fields anew, as when what they read outside the table changed, and tells the
    // bound views.
    void RefreshCalculated();
    int RecordCount();
    // Position of the current record from 1; 0 without one.
    int RecNo();
    void SetRecNo(int recNo);
    // A cell of the row-th record in the cursor's order (from 0) without moving the cursor, as the field
    // shows it; the current record while it is edited shows its edit buffer. Empty outside the records.
    QString DisplayTextAt(int row, int fieldIndex);
    TBookmark GetBookmark();
    bool BookmarkValid(TBookmark bookmark);
    // Raises EDatabaseError when the record is no longer visible.
    void GotoBookmark(TBookmark bookmark);

    // Editing
    void Insert();
    void Append();
    void Edit();
    void Post();
    void Cancel();
    void Delete();
    void AppendRecord(const std::vector<TFieldValue>& values);
    // Removes every record (also those hidden by filter or range); the change log is cleared.
    void EmptyDataSet();
    bool Modified() const { return FModified; }

    // Events. BeforePost (and the other Before events) may call Abort() to refuse the operation.
    TNotify BeforePost, AfterPost, BeforeDelete, AfterDelete, BeforeScroll, AfterScroll, BeforeInsert,
        AfterInsert, BeforeEdit, AfterEdit, BeforeCancel, AfterCancel, OnNewRecord, OnCalcFields, AfterOpen,
        BeforeClose, AfterClose;
    std::function<bool(TClientDataSet&)> OnFilterRecord;

    // Filter
    const QString& Filter() const { return FFilter; }
    // Parsed at once when the filter is on; a text that does not parse raises EFilterError and changes
    // nothing.
    void SetFilter(const QString& filter);
    bool Filtered() const { return FFiltered; }
    void SetFiltered(bool on);
    TFilterOptions FilterOptions() const { return FFilterOptions; }
    void SetFilterOptions(TFilterOptions options);
    // Makes the first record (current order, own filter and range applying) that satisfies the filter text
    // current; false and no move when there is none. Text comparisons ignore case unless caseSensitive.
    bool LocateViaFilter(const QString& filter, bool caseSensitive = false);

    // Order
    const QString& IndexFieldNames() const { return FIndexFieldNames; }
    void SetIndexFieldNames(const QString& fields);
    const QString& IndexName() const { return FIndexName; }
    // Raises EDatabaseError for a name not among the index definitions.
    void SetIndexName(const QString& name);

    // Finds the first record (current order) whose key fields (";"-separated) hold the values.
    bool Locate(const QString& keyFields, const std::vector<TFieldValue>& values, TLocateOptions options = 0);
    bool Locate(const QString& keyField, const TFieldValue& value, TLocateOptions options = 0)
    {
        return Locate(keyField, std::vector<TFieldValue>{value}, options);
    }
    // The result field of the first matching record without moving the cursor; null when none.
    TFieldValue Lookup(const QString& keyFields, const std::vector<TFieldValue>& values,
                       const QString& resultField);

    // Master-detail: the records shown are those whose fields (the active index's first fields, or else the
    // master's field names) equal MasterFields of the master's current record. Not owned; cleared when the
    // master goes.
    void SetMasterSource(TClientDataSet* master);
    TClientDataSet* MasterSource() const { return FMaster; }
    const QString& MasterFields() const { return FMasterFields; }
    void SetMasterFields(const QString& fields);

    // A second cursor on source's records; with reset its own order, filter and range start empty,
    // otherwise they are copied when keepSettings.
    void CloneCursor(TClientDataSet& source, bool reset, bool keepSettings = false);

    // Copying: the source's field and index definitions as a new empty table; then its visible records.
    void CopyFields(TClientDataSet& source, bool logChanges);
    void CopyFrom(TClientDataSet& source, bool logChanges);
    // Structure and whole content of an open source through its packet; a closed source closes this one.
    void Assign(TClientDataSet& source);

    // Change log
    bool LogChanges() const;
    void SetLogChanges(bool on);
    int ChangeCount() const;
    void MergeChangeLog();
    void CancelUpdates();
    int SavePoint() const { return ChangeCount(); }
    // Undoes every change made after the save point.
    void SetSavePoint(int savePoint);
    bool UndoLastChange();

    // Bound views
    void DisableControls() { ++FDisableCount; }
    void EnableControls();
    bool ControlsDisabled() const { return FDisableCount > 0; }
    int AddListener(TListener listener);
    void RemoveListener(int id);

    // The binary packet: structure, indexes and records. SetDataPacket raises EDatabaseError for a damaged
    // or foreign packet and then leaves the table as it was.
    QByteArray DataPacket();
    void SetDataPacket(const QByteArray& packet);
    // The table file; loading finds the name without regard to case, saving is atomic.
    void LoadFromFile(const QString& fileName);
    void SaveToFile(const QString& fileName);

    // Internal: field access of TField.
    const TFieldValue& FieldValue(const TField& field);
    void SetFieldValue(TField& field, const TFieldValue& value);

private:
    friend struct TCdsAccess;
    using TRecord = TablesDetail::TRecord;

    void CheckActive() const;
    void CheckBrowseMode();
    void BuildFields();
    void ClearStoredFields();
    void OpenOn(std::shared_ptr<TablesDetail::TTableData> data);
    void AttachData(std::shared_ptr<TablesDetail::TTableData> data);
    void DetachData();
    void EnsureView();
    void RebuildView();
    bool InRange(const TRecord& r);
    bool PassesFilter(const TRecord& r);
    void CompileFilter();
    std::vector<TablesDetail::TSortKey> SortKeys() const;
    void ApplyOrder();
    bool LessInOrder(const TRecord* a, const TRecord* b);
    TRecord* Current();
    void SetPos(int pos, bool fireScroll);
    void DoBeforeScroll();
    void DoAfterScroll();
    void RefreshCalcFields();
    void ComputeCalc(const TRecord* rec, std::vector<TFieldValue>& out);
    const std::vector<TFieldValue>& CalcValuesFor(const TRecord* rec);
    const TFieldValue& CellOf(const TRecord* rec, int fieldIndex);
    void BeginInsert(bool append);
    void CheckRequired();
    void CheckUnique(const std::vector<TFieldValue>& values, const TRecord* self);
    void PlaceInView(TRecord* rec, int naturalHint, bool isNew);
    std::vector<int> ResolveFields(const QString& names) const;
    bool Matches(const TRecord* rec, const std::vector<int>& fields, const std::vector<TFieldValue>& values,
                 TLocateOptions options);
    void MasterChanged();
    void NotifyDetails();
    void PrepareRange();
    void UndoChange(TablesDetail::TChange& change);
    void Notify(TDataEvent event);
    void DataChanged();
    void FillDetailKeys();
    int NaturalIndex(const TRecord* rec) const;

    QString FName;
    TFieldDefs FFieldDefs;
    std::vector<std::unique_ptr<TFieldDef>> FOwnDefs;
    std::vector<std::unique_ptr<TField>> FOwnFields;
    std::vector<std::unique_ptr<TField>> FStoredFields;
    std::vector<TField*> FFields;
    QHash<QString, int> FFieldIndex;
    std::vector<TIndexDef> FIndexDefs;

    std::shared_ptr<TablesDetail::TTableData> FData;
    TDataSetState FState = TDataSetState::dsInactive;
    bool FReadOnly = false;
    bool FModified = false;
    bool FPendingLogChanges = true;

    std::vector<TRecord*> FView;
    bool FViewValid = false;
    quint64 FViewGeneration = 0;
    quint64 FViewStamp = 0; // unique over all tables, new with each rebuilt view
    int FPos = -1;
    TBookmark FCurrentId = 0;
    bool FBof = true;
    bool FEof = true;

    std::vector<TFieldValue> FEditValues;
    TRecord* FEditRecord = nullptr;
    int FInsertNatural = -1;
    int FInsertViewPos = -1;
    std::vector<TFieldValue> FCalcValues;
    TBookmark FCalcValuesId = 0;
    quint64 FCalcValuesGeneration = 0;
    const TRecord* FReadRecord = nullptr; // record read instead of the current one (filters, calculation)
    std::vector<TFieldValue>* FCalcTarget = nullptr;
    QHash<const void*, std::vector<TFieldValue>> FCalcCache;
    quint64 FCalcCacheGeneration = 0;

    QString FFilter;
    bool FFiltered = false;
    TFilterOptions FFilterOptions = 0;
    std::shared_ptr<const TFilterExpression> FFilterExpr;
    // The last filter text compiled and the fields its names resolved to: a filter switched off and on again,
    // or set to the same text again, is read again only when a name resolves otherwise.
    struct TCompiledFilter
    {
        QString Text;
        std::vector<std::pair<QString, TFilterField>> Names;
        std::shared_ptr<const TFilterExpression> Expression;
    };
    TCompiledFilter FLastCompiled;

    QString FIndexFieldNames;
    QString FIndexName;
    std::vector<TablesDetail::TSortKey> FSort;

    TClientDataSet* FMaster = nullptr;
    QString FMasterFields;
    std::vector<TClientDataSet*> FDetails;
    std::vector<TClientDataSet*> FLookupUsers; // tables whose lookup fields read this one
    bool FDetailPending = false;
    bool FRangeOn = false;
    bool FRangeEmpty = false;
    std::vector<int> FRangeFields;
    std::vector<TFieldValue> FRangeValues;

    int FDisableCount = 0;
    bool FChangePending = false;
    std::vector<std::pair<int, TListener>> FListeners;
    int FNextListener = 1;
};

// The engineering databases name their tables by the component library's class; it is this table.
using TKelClientDataSet = TClientDataSet;
