#pragma once

#include "calc/document/SuperCalcModule.h"
#include "calc/modules/CalcModuleSnapshot.h"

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

// A whole-document snapshot before or after its byte form.
struct TSuperCalcModule::TDocumentState
{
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
    // None when the document had no additional data.
    std::unique_ptr<TMxFile> Additional;
    // Per module below the document: its path of owner indexes, its class and its state.
    std::vector<QString> Paths;
    std::vector<QString> ClassNames;
    std::vector<std::unique_ptr<TCalcModuleSnapshot>> Modules;
    QByteArray History;
    // The document's own published ordinal properties (flags that are no calc items), by name.
    QStringList PublishedNames;
    QList<qint64> PublishedValues;
};
