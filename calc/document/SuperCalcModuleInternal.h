#pragma once

#include "calc/document/SuperCalcModule.h"
#include "calc/items/CalcMessage.h"
#include "calc/modules/CalcModuleSnapshot.h"
#include "foundation/stream/FlatRecords.h"

// Shared by the units of the document.

// The present date and time in the form the document's date items hold.
TDateTime DocumentNow();
// The dictionary's language, or the fallback without a dictionary.
int CurrentLanguageNo(int fallback);

// Writes done by a snapshot, a restore, a save or a clone never enter the history.
struct TSuperCalcModule::TUndoingGuard
{
    explicit TUndoingGuard(TSuperCalcModule& document) : Document(document), Old(document.fUndoing)
    {
        document.fUndoing = true;
    }
    ~TUndoingGuard() { Document.fUndoing = Old; }
    TUndoingGuard(const TUndoingGuard&) = delete;
    TUndoingGuard& operator=(const TUndoingGuard&) = delete;
    TSuperCalcModule& Document;
    bool Old;
};

// What a save changes in the header and gives back when the write fails.
struct TSuperCalcModule::THeaderState
{
    std::int32_t VersionNo;
    std::int32_t LanguageNo;
    QString Version;
    QString Build;
    QString Release;
    TDateTime WhenModified;
    QString WhenModified2;
    QString OriginalRevisor;
};

// One undo step: the records of the earlier state that differ from the later one, or the whole earlier state
// when their records do not pair up.
// In memory only, never in a stored history: with it an undo gives back the earlier state without
// calculating.
struct TSuperCalcModule::TCalculatedState
{
    // Per connector of the document, in component order: enabled, active.
    std::vector<std::uint8_t> Ties;
    bool HasMessages = false;
    std::vector<TCalcMessagePtr> Messages;
    qsizetype MemoryBytes() const
    {
        qsizetype bytes = qsizetype(Ties.size());
        for (const TCalcMessagePtr& m : Messages)
            bytes += qsizetype(sizeof(TCalcMessage)) + m->CalcMessage().size() * 2 +
                     qsizetype((m->CalcItems().size() + m->Troublemakers().size()) * sizeof(void*));
        return bytes;
    }
};

struct TSuperCalcModule::THistoryStep
{
    QByteArray Full;
    std::vector<std::uint32_t> Indexes;
    QByteArray Data;
    std::vector<TFlatRecord> Parts;
    // The earlier state's; none for a step read from a stored history.
    std::shared_ptr<const TCalculatedState> Calculated;
    qsizetype MemoryBytes() const
    {
        return Full.size() + Data.size() + qsizetype(Indexes.size() * sizeof(std::uint32_t)) +
               qsizetype(Parts.size() * sizeof(TFlatRecord)) + (Calculated ? Calculated->MemoryBytes() : 0);
    }
};

// A whole-document snapshot in its flat form, with the places of its records: checked against the document
// before it is applied.
struct TSuperCalcModule::TDocumentState
{
    QByteArray Bytes;
    std::shared_ptr<const TCalculatedState> Calculated;
    std::vector<TFlatRecord> Records;
    // Per module: the place of its own values and the index of its first item record.
    std::vector<TFlatRecord> ModuleFields;
    std::vector<std::size_t> FirstItem;
    std::vector<std::size_t> ItemCount;
    QUuid Guid;
    QString Name;
    std::int32_t VersionNo = 0;
    std::int32_t LanguageNo = 0;
    QString DEVAVUVersion;
    QString DEVAVUBuild;
    QString DEVAVURelease;
    bool IgnoreDifferentNames = false;
    bool ReadOnly = false;
    QString ReadOldFileInfo;
    QByteArray Additional;
    // The history a stored copy carries (none in an undo snapshot), checked with the rest.
    bool HasHistory = false;
    std::unique_ptr<TDocumentState> HistoryTop;
    std::vector<THistoryStep> HistorySteps;
    // The document's own published ordinal properties (flags that are no calc items), by name.
    QStringList PublishedNames;
    QList<qint64> PublishedValues;
};
