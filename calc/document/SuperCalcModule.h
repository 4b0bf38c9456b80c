#pragma once

#include "calc/adddata/MxAdditionalDatas.h"
#include "calc/modules/CalcModule.h"
#include "calc/modules/ISuperCalcModule.h"
#include "foundation/decl/misctype.h"
#include "foundation/stream/LumBinaryAttribute.h"

#include <QByteArray>
#include <QString>
#include <QUuid>
#include <exception>
#include <memory>
#include <vector>

class TCMAuthors;
class TFluidDataMultiSwitch;
class TCalcConnector;
class TCalcSource;
class TLumBinaryTag;
class TMainCalcModule;
class TMxFile;
class tCustomVa4Interface;

// The calculation document: owns its main module, its modules, compound modules, calc sources, connectors,
// the authors module and the additional data. Every module's bracket climbs to the document, whose outermost
// bracket frames all work caused by one change: busy cursor, BeforeFirstCalculate/AfterLastCalculate, the
// undo snapshot and the auto-save happen once there.
//
// A concrete document creates its main module (SetMainCalcModule) and its other parts, then calls Init and
// finally AfterCreate.
class TSuperCalcModule : public TAncestorCalcModule, public ISuperCalcModule, public IMxAddDataOwner
{
    MX_DECLARE_CLASS()
public:
    explicit TSuperCalcModule(TObject* owner = nullptr);
    ~TSuperCalcModule() override;
    // The document is about to go: each of its modules, those of the documents it holds included, passes no
    // more events on, so that the ties and items undone on the way tell nobody. The first step of a
    // document's destructor.
    void BeginTeardown();

    static constexpr std::int32_t cActVersionNo = 12;
    static std::int32_t GetActVersionNo() { return cActVersionNo; }

    // ---- structure
    void AfterCreate();
    void Init();
    void SetMainCalcModule(TMainCalcModule* module);
    TCalcModule* GetMainCalcModule() const override;
    TMainCalcModule* MainCalcModule() const { return fMainCalcModule; }
    TCMAuthors* CMAuthors() const { return fCMAuthors; }
    TCalcSource* CalcSourceCustomMCM1() const { return fCalcSourceCustomMCM1; }
    TCalcSource* CalcSourceAuthors() const { return fCalcSourceAuthors; }
    TCalcConnector* CalcConnectorAuthors() const { return fCalcConnectorAuthors; }
    TMxAdditionalDatas* AdditionalDatas() const { return fAdditionalDatas.get(); }
    void SetAdditionalDatas(const TMxAdditionalDatas& data);
    // A calc source owned by the document.
    TCalcSource* AddSource(std::unique_ptr<TCalcSource> source);
    // Makes a part owned by the document.
    template <class T> T* AddPart(std::unique_ptr<T> part) { return InsertComponent(std::move(part)); }

    // ---- ICalcModule / ISuperCalcModule
    bool GetActive() const override;
    void SetActive(bool value) override;
    void SetReadOnly(bool value) override;
    void SetEnabled(bool) override {}
    TEDetailLevel GetDetailLevel() const override;
    virtual void SetDetailLevel(TEDetailLevel level);
    ISuperCalcModule* GetOwnerSuperCalcModule() const override;
    void CalcEvent(tCalcEvent event, TCalcItem* item) override;
    void UpdateState(TCalcItem* item) override { CalcEvent(ceUpdateState, item); }
    void Calculate() override;
    void BeginUpdate() override;
    void EndUpdate(bool refresh) override;
    int GetUpdateCounter() const override { return fUpdateCounter; }
    // Closes every open bracket at once, without AfterLastCalculate.
    void Refresh() override { Refresh(false); }
    virtual void Refresh(bool historyOff);
    bool GetIsLoading() const override;
    bool GetTranslating() const override { return fTranslating > 0; }
    ICalcConnector* ConnectorByName(const QString& name) const override;
    void AddCalcSource(TCalcSource* source) override;
    void RemoveCalcSource(TCalcSource* source) override;
    void AttachCalcSource(TCalcSource* source) override;
    void DetachCalcSource(TCalcSource* source) override;
    TAncestorCalcModule* AsCalcModule() override { return this; }
    void CloneDocument(TCalcComponent* owner, TAncestorCalcModule*& destination,
                       TCalcMessageContainer* container) override;
    const TNotifyEvent& GetBeforeCalculate() const override { return BeforeCalculate; }
    const TNotifyEvent& GetAfterCalculate() const override { return AfterCalculate; }
    // IMxAddDataOwner
    ICalcModule* GetAddDataMainModule() const override { return fMainCalcModule ? GetMainCalcModule() : nullptr; }
    int GetCalcKindIndex() const override { return -1; }
    QString GetDocumentClassName() const override { return ClassName(); }
    TCalcMessageContainer* GetCalcMessages() const override;
    void SetCalcMessages(TCalcMessageContainer* container) override;
    void AssignCalcMessageContainer(TCalcMessageContainer*) override {}
    void CreateMessage(int number, const TCalcItemList& items, const TFormatArgs& args) override;
    void RemoveMessagesOf(const TCalcItemList& items, bool onlyEmpty, int number) override;
    int GetMessageCount() const override;
    void GetTroubleMakers(TCalcItemList& list) const override;
    void DoBeforeCalculate() override {}
    void DoAfterCalculate() override {}

    // ---- set values
    void BeginSetValues() override;
    void EndSetValues() override;
    // A bracket of set values whose close calculates only the modules that an event reached inside it (and,
    // through their results, the modules downstream of them); the others keep their results and messages. As
    // BeginSetValues inside another bracket or on an inactive document.
    void BeginNarrowSetValues();
    // A kind whose narrow close would leave other results than a full one opens a full bracket instead.
    virtual bool ClosesNarrow() const { return true; }
    // Whether a narrow close calculates each module the bracket reached once after the modules before it,
    // instead of again at once for every upstream result; a kind whose results then differ keeps it off.
    virtual bool DefersInNarrowClose() const { return false; }
    // The same for a full close, repeated until one calculates nothing deferred: one close leaves what closing
    // again would.
    virtual bool DefersInFullClose() const { return false; }
    // A part the document keeps off (an operating point not in use) stays off when the document is switched on:
    // on for a moment, it would calculate and leave its results in the items it shares.
    virtual bool KeepsIdle(const TCalcComponent&) const { return false; }
    // Which parts KeepsIdle keeps off, as a number that changes with them.
    virtual int IdleParts() const { return 0; }
    bool DeferCalculation(TCalcModule* module) override;
    // A copy probed for one item: a narrow close calculates, of the modules its bracket reached, the main module
    // and those whose results reach the item through the ties; the others stay marked, and calculate when the
    // probe ends (null) or changes. A document kind whose main module derives an engine's inputs from results of
    // other modules ties them, so the probe sees them.
    void SetNarrowProbe(const TCalcItem* item);
    const TCalcItem* NarrowProbe() const { return fNarrowProbe; }
    // Off (the default): every bracket closes as a full one, each module calculated again. Copies made only
    // to be probed turn it on.
    bool GetNarrowSetValuesAllowed() const { return fNarrowSetValuesAllowed; }
    void SetNarrowSetValuesAllowed(bool value) { fNarrowSetValuesAllowed = value; }
    // Wakes the document after a bracket of set values; a kind may refresh what its own modules hold first.
    virtual void ReAnimate();
    int GetSetValuesCounter() const { return fSetValuesCounter; }
    void Loaded() override;
    TSuperCalcModule* AsDocument() override { return this; }

    // ---- events
    virtual void DoBeforeFirstCalculate();
    virtual void DoAfterLastCalculate();
    virtual void DoBeforeRead() {}
    virtual void DoAfterOpen(const QString& fileName);
    void CheckForNotes();
    void CheckForComments();
    void DoBeforeTranslate() override { ++fTranslating; }
    void DoAfterTranslate() override;
    TNotifyEvent OnBeforeFirstCalculate;
    TNotifyEvent OnAfterLastCalculate;
    TEventList& OnSaveToTag() { return fOnSaveToTag; }
    TEventList& OnLoadFromTag() { return fOnLoadFromTag; }

    // ---- identity of the kind; a concrete document overrides all four
    virtual QString FileExtension() const;
    // Whether a file written by a document of the class named holds this document's kind: the document's own
    // class or one it derives from. A file of another kind would read into an empty document bound to that
    // file, which a save then writes over.
    virtual bool ReadsDocumentOf(const QString& className) const;
    virtual QString GetModuleId() const;
    virtual QString ModuleDescription() const;
    virtual QString Va4FileName() const;
    virtual QString HelpFileName() const { return GetModuleId() + QStringLiteral(".CHM"); }
    QString ModuleName() const;

    // ---- descriptive data of one document
    QString GetIdentifier() const;
    void SetIdentifier(const QString& value);
    QString GetAuthor() const;
    QString GetRevisor() const;
    TDateTime GetWhenCreated() const;
    void SetWhenCreated(TDateTime value);
    TDateTime GetWhenModified() const;
    void SetWhenModified(TDateTime value);
    QString GetWhenModified2() const;
    void SetWhenModified2(const QString& value);
    QString GetOriginalAuthor() const;
    void SetOriginalAuthor(const QString& value);
    QString GetOriginalRevisor() const;
    void SetOriginalRevisor(const QString& value);
    std::int32_t VersionNo() const { return fVersionNo; }
    void SetVersionNo(std::int32_t value) { fVersionNo = value; }
    std::int32_t LanguageNo() const { return fLanguageNo; }
    void SetLanguageNo(std::int32_t value) { fLanguageNo = value; }
    QString GetDEVAVUVersion() const;
    void SetDEVAVUVersion(const QString& value) { fDEVAVUVersion = value; }
    const QString& DEVAVUBuild() const { return fDEVAVUBuild; }
    void SetDEVAVUBuild(const QString& value) { fDEVAVUBuild = value; }
    const QString& DEVAVURelease() const { return fDEVAVURelease; }
    void SetVersionInfo();
    const QUuid& GUID() const { return fGUID; }
    void SetGUID(const QUuid& guid) { fGUID = guid; }
    void CreateNewGUID();
    QString GetGUIDAsStr() const;
    void SetGUIDAsStr(const QString& text);
    bool GetSeriesValid() const { return false; }
    bool IgnoreDifferentNames() const { return fIgnoreDifferentNames; }
    void SetIgnoreDifferentNames(bool value) { fIgnoreDifferentNames = value; }
    bool ChangeScreenCursor() const { return fChangeScreenCursor; }
    void SetChangeScreenCursor(bool value) { fChangeScreenCursor = value; }
    bool RecursiveSCM() const { return fRecursiveSCM; }
    void SetRecursiveSCM(bool value) { fRecursiveSCM = value; }
    bool MxFileLoading() const { return fMxFileLoading; }
    const QString& ReadOldFileInfo() const { return fReadOldFileInfo; }
    void SetReadOldFileInfo(const QString& text) { fReadOldFileInfo = text; }
    tCustomVa4Interface* Va4Interface() const { return fVa4Interface; }
    void SetVa4Interface(tCustomVa4Interface* link);
    // Only the import link calls this.
    void AssignVa4Interface(tCustomVa4Interface* link) { fVa4Interface = link; }

    void Storno() override;
    bool GetResetting() const override { return fResetting; }
    // Copies another document's state; the old-version link and this document's calculation handlers stay.
    void AssignDocument(const TSuperCalcModule& source);

    // ---- persistence
    bool SaveToFile(const QString& fileName, bool silent = false);
    // Writes the document as a save would into another file and changes nothing else (a mail's attachment).
    bool SaveCopyToFile(const QString& fileName);
    bool GetFromFile(const QString& fileName, bool silent = false) { return ReadFromFile(fileName, silent); }
    bool ReadFromFile(const QString& fileName, bool silent = false);
    // The snapshot form only (never a document file).
    bool ReadFromStream(const QByteArray& stream, bool keepBackup);
    // A kind that keeps more than its items adds its own tags after the framework's.
    virtual void SaveToTag(TMxFile& file, TLumBinaryTag* calculationTag);
    virtual void LoadFromTag(TMxFile& file, TLumBinaryTag* calculationTag);
    virtual void DoIfVersionDiffers(std::int32_t stored, std::int32_t current, const QString& fileName);
    virtual bool CheckSubstanceCalc(const QString& fileName);
    int CheckOldRelease() const;
    // 1: the switch's calculation is the extended one but its data are not, 2: the reverse, 0: they agree.
    static int CheckSubstanceCalcOf(const TFluidDataMultiSwitch& fluidSwitch);
    // The snapshot form serves undo, copies and the backup of a read, in memory only: files are always document
    // files, so a file is never read as a snapshot. The flag still asks for the notes on other versions.
    bool OldFileFormat() const { return fOldFileFormat; }
    void SetOldFileFormat(bool value) { fOldFileFormat = value; }

    // ---- whole-document snapshot
    // Raises on a damaged snapshot before anything of the document changes.
    QByteArray SaveSnapshot(bool withHistory) const;
    void LoadSnapshot(const QByteArray& snapshot);
    // The same for a copy that held a state of the same document before: the items already as the snapshot
    // has them are not read again.
    void LoadSnapshotInPlace(const QByteArray& snapshot);

    // ---- undo history and auto-save
    // One step back in the history; defined with the document's internals.
    struct THistoryStep;
    bool UseHistory() const { return fUseHistory; }
    void SetUseHistory(bool value) { fUseHistory = value; }
    int MaxHistoryCount() const { return fMaxHistoryCount; }
    void SetMaxHistoryCount(int count);
    bool Undoing() const { return fUndoing; }
    int HistoryCount() const;
    bool GetCanUndo() const { return HistoryCount() >= 2; }
    // The memory the history holds: the newest snapshot whole, each earlier step as its difference.
    qsizetype HistoryMemory() const;
    void AddToHistory();
    void InitHistory();
    void ClearHistory();
    void RemoveHistoryEntry(int index);
    bool UnDo();
    QByteArray WriteHistory() const;
    void ReadHistory(const QByteArray& data);
    void AutoSave();
    void CheckAutoSave();
    QString AutoSaveFileName() const;
    void DeleteAutoSaveFile();
    static void RemoveAutoSaveFile(const QString& guidText, const QString& extension);
    // Process-wide; off and empty unless a setting turns them on.
    static bool GetAutoSave();
    static void SetAutoSave(bool on);
    static QString GetAutoSaveFolder();
    static void SetAutoSaveFolder(const QString& folder);

    TNotifyEvent BeforeCalculate;
    TNotifyEvent AfterCalculate;

protected:
    // The concrete document's own item properties; declare them before Init.
    using TAncestorCalcModule::DeclareItem;

private:
    struct TUndoingGuard;
    struct THeaderState;
    THeaderState SaveHeaderState() const;
    void RestoreHeaderState(const THeaderState& state);
    template <class F> void ForEachModule(F&& f) const;
    // Every module below the document, compound modules unfolded.
    template <class F> static void ForEachWorkingModule(TCalcComponent& owner, F&& f);
    bool CheckExtension(const QString& fileName) const;
    void WriteDocumentFile(const QString& fileName);
    bool AskSaveNewer(const QString& fileName, bool silent);
    void UncheckExtendedFluid();
    void ReadDocumentFile(const QString& fileName, int& step);
    struct TSavedRow
    {
        TCalcItem* Item;
        TEDetailLevel Level;
        bool ShowAlways;
    };
    std::vector<TSavedRow> SavedRows(TMxFile& file, TLumBinaryTag* calculationTag) const;
    static void ShowSavedRows(const std::vector<TSavedRow>& rows);
    // The snapshot's content as objects: a read's backup stays in this form, as it never leaves the process.
    struct TDocumentState;
    std::unique_ptr<TDocumentState> CaptureState(bool withHistory) const;
    // Checks a snapshot against this document; raises before anything changes.
    std::unique_ptr<TDocumentState> ParseState(QByteArray bytes) const;
    std::vector<QByteArray> HistorySnapshots() const;
    QByteArray WriteCompactHistory() const;
    void ReadCompactHistory(const QByteArray& bytes, TDocumentState& state) const;
    void SetHistorySnapshots(const std::vector<QByteArray>& snapshots);
    void ApplyState(TDocumentState& state);
    void RestoreItemsQuietly(const TDocumentState& state,
                             const std::vector<std::pair<QString, TAncestorCalcModule*>>& modules);
    // What a calculation leaves beside the items: the connectors' ties and the messages.
    struct TCalculatedState;
    std::shared_ptr<const TCalculatedState> CaptureCalculatedState() const;
    // Per connector of the document, in component order: enabled, active.
    std::vector<std::uint8_t> CaptureTies() const;
    bool UndoWithoutCalculation(const THistoryStep& step, const TDocumentState& earlier);
    void RestoreBackup(TDocumentState& backup);

    TDateTime fLastAutoSaved = 0;
    bool fResetting = false;
    std::int32_t fLanguageNo = 0;
    std::int32_t fVersionNo = cActVersionNo;
    QString fDEVAVUVersion;
    QString fDEVAVUBuild;
    QString fDEVAVURelease;
    tCustomVa4Interface* fVa4Interface = nullptr;
    TMainCalcModule* fMainCalcModule = nullptr;
    int fSetValuesCounter = 0;
    bool fActiveStore = false;
    bool fNarrowSetValues = false;
    bool fNarrowSetValuesAllowed = false;
    std::uint64_t fNarrowTies = 0;
    // While a narrow bracket closes: the modules in the order of the components and which are due.
    struct TDueModules;
    TDueModules* fDue = nullptr;
    void ResumeModules();
    // The probed item, and the modules it needs (sorted) for the ties they were found on.
    const TCalcItem* fNarrowProbe = nullptr;
    std::vector<const TCalcModule*> fProbeNeeds;
    std::uint64_t fProbeTies = 0;
    bool fProbeNeedsAll = false;
    bool ProbeNeeds(const TCalcModule& module);
    // Whether a module calculated deferred.
    template <class F> bool CalculateDeferred(F&& start);
    static constexpr int cMaxFullCloses = 4;
    bool fChangeScreenCursor = true;
    bool fBusyShown = false;
    TCMAuthors* fCMAuthors = nullptr;
    TCalcSource* fCalcSourceCustomMCM1 = nullptr;
    TCalcSource* fCalcSourceAuthors = nullptr;
    std::vector<std::unique_ptr<TCalcSource>> fOwnedSources;
    std::vector<TCalcSource*> fDocumentSources;
    TCalcConnector* fCalcConnectorAuthors = nullptr;
    std::unique_ptr<TMxAdditionalDatas> fAdditionalDatas;
    // The newest snapshot and, oldest first, the steps back from each state to the one before.
    std::unique_ptr<TDocumentState> fHistoryTop;
    bool fLoadsInPlace = false;
    std::vector<THistoryStep> fHistorySteps;
    bool fUseHistory = false;
    int fMaxHistoryCount = 20;
    // The last snapshot's size: the next one of this document is alike, and room for it saves growing.
    mutable qsizetype fLastSnapshotSize = 0;
    bool fUndoing = false;
    // Set by every bracket: false only while the document stands as the history's newest snapshot.
    bool fChangedSinceHistory = true;
    bool fIgnoreDifferentNames = false;
    bool fMxFileLoading = false;
    QUuid fGUID;
    bool fOldFileFormat = false;
    TEventList fOnSaveToTag;
    TEventList fOnLoadFromTag;
    bool fRecursiveSCM = true;
    QString fReadOldFileInfo;
    bool fDestroying = false;
};

// Answers of the boxes with "Diesen Dialog nicht mehr anzeigen", kept for the program run; for tests.
void ResetDocumentDialogAnswers();
// The remembered answer of such a box of a calculation kind, by a key of its own; for the program run, and
// emptied with the framework's own answers.
struct TRememberedAnswer
{
    bool DontShow = false; // the box's check box was ticked
    int Answer = 0;        // the last answer (a modal result)
    int AnswerCopy = 0;
};
TRememberedAnswer& RememberedAnswer(const QString& key);

// A name without a "/" lies in the program folder; the extension is appended unless the name already ends
// in it.
QString BuildFileName(const QString& name, const QString& extension);

// Holds a document's set-values bracket for a scope; closed also when an exception leaves it, and then
// without letting a second exception out.
class TSetValuesGuard
{
public:
    explicit TSetValuesGuard(TSuperCalcModule& document) : FDocument(document) { FDocument.BeginSetValues(); }
    ~TSetValuesGuard() noexcept(false)
    {
        if (std::uncaught_exceptions() > FUnwinding) {
            try {
                FDocument.EndSetValues();
            } catch (...) {
            }
            return;
        }
        FDocument.EndSetValues();
    }
    TSetValuesGuard(const TSetValuesGuard&) = delete;
    TSetValuesGuard& operator=(const TSetValuesGuard&) = delete;

private:
    TSuperCalcModule& FDocument;
    int FUnwinding = std::uncaught_exceptions();
};
