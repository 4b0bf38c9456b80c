#include "calc/document/CMAuthors.h"
#include "calc/document/SuperCalcModuleInternal.h"
#include "calc/modules/CalcModuleSnapshot.h"
#include "calc/modules/CompoundCalcModule.h"
#include "calc/modules/MainCalcModule.h"
#include "calc/sources/CalcConnector.h"
#include "calc/sources/CalcSource.h"
#include "foundation/decl/MxListCopy.h"
#include "foundation/process/AtomicSave.h"
#include "foundation/process/TypUtils.h"
#include "foundation/stream/FlatRecords.h"
#include "foundation/stream/MxFileSnapshot.h"
#include "foundation/stream/UMxFile.h"
#include "foundation/ui/KelDictionary.h"
#include "foundation/ui/UiService.h"

#include <QDataStream>
#include <QDir>
#include <QFile>
#include <QIODevice>
#include <algorithm>
#include <cstring>
#include <unordered_set>

namespace {

constexpr std::uint32_t cSnapshotMagic = 0x464E5350; // "PSNF"
constexpr std::uint32_t cSnapshotVersion = 3;
// Magic, version and the hash of everything behind them.
constexpr qsizetype cPreamble = 16;

struct TAutoSaveSettings
{
    bool On = false;
    QString Folder;
};

TAutoSaveSettings& AutoSaveSettings()
{
    static TAutoSaveSettings settings;
    return settings;
}

// The modules below the document, each with the path of owner indexes that finds it again in a document of
// the same kind.
// The published properties of the document that a snapshot carries: writable ordinals.
bool CarriedInSnapshot(const TPropInfo& p)
{
    return p.Set && (p.Kind == pkInteger || p.Kind == pkChar || p.Kind == pkEnumeration);
}

void CollectModules(const TCalcComponent& owner, const QString& prefix,
                    std::vector<std::pair<QString, TAncestorCalcModule*>>& list)
{
    for (int i = 0; i < owner.ComponentCount(); ++i) {
        TCalcComponent* c = owner.Component(i);
        const QString path = prefix + QString::number(i);
        if (auto* m = dynamic_cast<TAncestorCalcModule*>(c)) list.emplace_back(path, m);
        if (!dynamic_cast<TSuperCalcModule*>(c)) CollectModules(*c, path + QLatin1Char('/'), list);
    }
}

[[noreturn]] void Damaged()
{
    throw EMxFileReadError(QStringLiteral("damaged snapshot"));
}

void SealSnapshot(QByteArray& bytes)
{
    const std::uint64_t hash = FlatHash(bytes.constData() + cPreamble, bytes.size() - cPreamble);
    std::memcpy(bytes.data() + 8, &hash, sizeof hash);
}

bool SealIntact(const QByteArray& bytes)
{
    std::uint32_t magic = 0, version = 0;
    std::uint64_t hash = 0;
    if (bytes.size() < cPreamble) return false;
    std::memcpy(&magic, bytes.constData(), 4);
    std::memcpy(&version, bytes.constData() + 4, 4);
    std::memcpy(&hash, bytes.constData() + 8, 8);
    return magic == cSnapshotMagic && version == cSnapshotVersion &&
           hash == FlatHash(bytes.constData() + cPreamble, bytes.size() - cPreamble);
}

bool SameRecord(const QByteArray& a, const TFlatRecord& ra, const QByteArray& b, const TFlatRecord& rb)
{
    return ra.Size == rb.Size &&
           std::memcmp(a.constData() + ra.Offset, b.constData() + rb.Offset, size_t(ra.Size)) == 0;
}

// Every item off its module while items are written with no module hearing of it: an item's write passes
// on to its source and targets.
class TItemsOffTheirModules
{
public:
    explicit TItemsOffTheirModules(const std::vector<std::pair<QString, TAncestorCalcModule*>>& modules)
    {
        for (const auto& [path, module] : modules)
            for (TCalcItem* item : module->CalcItemsInDeclarationOrder())
                fDetached.emplace_back(item, item->DetachFromModuleEvents());
    }
    ~TItemsOffTheirModules()
    {
        for (auto [item, module] : fDetached) item->ReattachToModuleEvents(module);
    }
    TItemsOffTheirModules(const TItemsOffTheirModules&) = delete;
    TItemsOffTheirModules& operator=(const TItemsOffTheirModules&) = delete;

private:
    std::vector<std::pair<TCalcItem*, ICalcModule*>> fDetached;
};

const QString cHistoryError = QStringLiteral("Write History");

} // namespace

// ---- whole-document snapshot

std::unique_ptr<TSuperCalcModule::TDocumentState> TSuperCalcModule::CaptureState(bool withHistory) const
{
    TFlatWriter out;
    out.Reserve(fLastSnapshotSize + fLastSnapshotSize / 16);
    const std::uint32_t preamble[4] = {cSnapshotMagic, cSnapshotVersion, 0, 0};
    out.Raw(preamble, sizeof preamble);
    std::vector<std::pair<QString, TAncestorCalcModule*>> modules;
    CollectModules(*this, QString(), modules);

    out.BeginRecord();
    out.Str(ClassName());
    out.Bytes(fGUID.toRfc4122());
    out.Str(Name());
    out.I32(fVersionNo);
    out.I32(fLanguageNo);
    out.Str(fDEVAVUVersion);
    out.Str(fDEVAVUBuild);
    out.Str(fDEVAVURelease);
    out.Bool(fIgnoreDifferentNames);
    out.Bool(fReadOnly);
    out.Str(fReadOldFileInfo);
    QByteArray additional;
    if (fAdditionalDatas) {
        TMxFile file;
        file.SetCompressionMethod(TECompressionMethod::cmNone);
        fAdditionalDatas->SaveToTag(file, file.CalculationTag());
        additional = SaveToBytesUndated(file);
    }
    out.Bytes(additional);
    out.I32(std::int32_t(modules.size()));
    out.EndRecord();

    for (const auto& [path, module] : modules) {
        TCalcModuleSnapshot snapshot;
        module->SaveSnapshot(snapshot);
        TFlatWriter& items = snapshot.ItemRecords();
        items.EndRecord();
        out.BeginRecord();
        out.Str(path);
        out.Str(module->ClassName());
        out.I32(std::int32_t(items.Records().size()));
        out.Bytes(snapshot.FieldBytes());
        out.EndRecord();
        out.AppendRecords(items.Buffer(), items.Records(), 0, items.Records().size());
    }

    out.BeginRecord();
    out.Bytes(withHistory ? WriteCompactHistory() : QByteArray());
    std::vector<const TPropInfo*> published;
    for (const TPropInfo* p : GetPropList(this))
        if (CarriedInSnapshot(*p)) published.push_back(p);
    out.I32(std::int32_t(published.size()));
    for (const TPropInfo* p : published) {
        out.Str(p->Name);
        out.I64(GetOrdProperty(this, p->Name));
    }
    out.EndRecord();

    fLastSnapshotSize = out.Size();
    auto state = std::make_unique<TDocumentState>();
    state->Bytes = std::move(out.Buffer());
    SealSnapshot(state->Bytes);
    state->Records = out.Records();
    return state;
}

QByteArray TSuperCalcModule::SaveSnapshot(bool withHistory) const
{
    return CaptureState(withHistory)->Bytes;
}

std::unique_ptr<TSuperCalcModule::TDocumentState> TSuperCalcModule::ParseState(QByteArray bytes) const
{
    // Whole, of this version and of this kind of document, module by module, before anything is read into it.
    if (!SealIntact(bytes)) Damaged();
    auto state = std::make_unique<TDocumentState>();
    state->Records = SplitFlatRecords(bytes, cPreamble);
    const std::vector<TFlatRecord>& records = state->Records;
    if (records.size() < 2) Damaged();
    std::vector<std::pair<QString, TAncestorCalcModule*>> modules;
    CollectModules(*this, QString(), modules);

    TFlatReader head(bytes, records[0]);
    if (head.Str() != ClassName()) Damaged();
    const QByteArray guid = head.Bytes();
    state->Guid = QUuid::fromRfc4122(guid);
    state->Name = head.Str();
    state->VersionNo = head.I32();
    state->LanguageNo = head.I32();
    state->DEVAVUVersion = head.Str();
    state->DEVAVUBuild = head.Str();
    state->DEVAVURelease = head.Str();
    state->IgnoreDifferentNames = head.Bool();
    state->ReadOnly = head.Bool();
    state->ReadOldFileInfo = head.Str();
    state->Additional = head.Bytes();
    if (head.I32() != std::int32_t(modules.size())) Damaged();
    head.ExpectEnd();

    std::size_t next = 1;
    for (const auto& [path, module] : modules) {
        if (next >= records.size()) Damaged();
        const TFlatRecord& record = records[next];
        TFlatReader in(bytes, record);
        if (in.Str() != path || in.Str() != module->ClassName()) Damaged();
        const std::int32_t items = in.I32();
        if (items < 0 || std::size_t(items) != module->CalcItemsInDeclarationOrder().size()) Damaged();
        const std::int32_t fields = in.I32();
        if (fields < 0 || fields != record.Size - in.Position()) Damaged();
        state->ModuleFields.push_back({record.Offset + in.Position(), fields});
        state->FirstItem.push_back(next + 1);
        state->ItemCount.push_back(std::size_t(items));
        next += 1 + std::size_t(items);
    }
    if (next + 1 != records.size()) Damaged();
    TFlatReader tail(bytes, records[next]);
    ReadCompactHistory(tail.Bytes(), *state);
    const std::int32_t published = tail.I32();
    if (published < 0) Damaged();
    for (std::int32_t i = 0; i < published; ++i) {
        state->PublishedNames << tail.Str();
        state->PublishedValues << tail.I64();
    }
    tail.ExpectEnd();
    // The additional data are read now, so that a damaged copy of them changes nothing either.
    if (!state->Additional.isEmpty()) TMxFile().LoadFromBytes(state->Additional);
    state->Bytes = std::move(bytes);
    return state;
}

void TSuperCalcModule::ApplyState(TDocumentState& state)
{
    std::vector<std::pair<QString, TAncestorCalcModule*>> modules;
    CollectModules(*this, QString(), modules);
    if (state.ModuleFields.size() != modules.size()) Damaged();

    fGUID = state.Guid;
    SetName(state.Name);
    fVersionNo = state.VersionNo;
    fLanguageNo = state.LanguageNo;
    fDEVAVUVersion = state.DEVAVUVersion;
    fDEVAVUBuild = state.DEVAVUBuild;
    fDEVAVURelease = state.DEVAVURelease;
    fIgnoreDifferentNames = state.IgnoreDifferentNames;
    fReadOldFileInfo = state.ReadOldFileInfo;
    {
        SetComponentLoading(true);
        struct TEndLoading
        {
            TSuperCalcModule& Doc;
            ~TEndLoading() { Doc.SetComponentLoading(false); }
        } endLoading{*this};
        fReadOnly = state.ReadOnly;
        for (std::size_t i = 0; i < modules.size(); ++i) {
            TCalcModuleSnapshot snapshot(state.Bytes, state.ModuleFields[i],
                                         state.Records.data() + state.FirstItem[i], state.ItemCount[i]);
            snapshot.SetSkipsItemsAsRecorded(fLoadsInPlace);
            modules[i].second->LoadSnapshot(snapshot);
        }

        if (fAdditionalDatas) {
            TMxFile file;
            if (!state.Additional.isEmpty()) {
                file.LoadFromBytes(state.Additional);
                fAdditionalDatas->LoadFromTag(file, file.CalculationTag());
            } else {
                fAdditionalDatas->LoadFromTag(file, nullptr);
            }
        }
        if (state.HasHistory && !fUndoing) {
            ClearHistory();
            fHistorySteps = std::move(state.HistorySteps);
            fHistoryTop = std::move(state.HistoryTop);
        }
        for (qsizetype i = 0; i < state.PublishedNames.size(); ++i) {
            const TPropInfo* p = GetPropInfo(this, state.PublishedNames[i]);
            if (p && CarriedInSnapshot(*p)) SetOrdProperty(this, p->Name, state.PublishedValues[i]);
        }
    }
    Loaded();
    // The items' states as the snapshot has them: reading one module passes data into modules read before,
    // and the calculation after the read reaches modules that the snapshot's own calculations had left alone.
    TUndoingGuard undoing(*this);
    {
        TCalcUpdateGuard bracket(this, true);
        for (std::size_t i = 0; i < modules.size(); ++i) {
            TCalcModuleSnapshot snapshot(state.Bytes, state.ModuleFields[i],
                                         state.Records.data() + state.FirstItem[i], state.ItemCount[i]);
            snapshot.LoadStates(modules[i].second->CalcItemsInDeclarationOrder());
        }
    }
    RestoreItemsQuietly(state, modules);
}

void TSuperCalcModule::RestoreItemsQuietly(
    const TDocumentState& state, const std::vector<std::pair<QString, TAncestorCalcModule*>>& modules)
{
    // The calculation after the read also reaches items that the document's own calculations had left as they
    // were, and reading an item sets off calculations of its module. An item that differs from its record is
    // written once more with no module hearing of it, so that an undo gives back exactly the state before;
    // the windows are told afterwards.
    std::vector<std::pair<TCalcItem*, TAncestorCalcModule*>> differing;
    TFlatWriter now;
    now.Reserve(state.Bytes.size());
    for (std::size_t i = 0; i < modules.size(); ++i) {
        const TCalcItemList& items = modules[i].second->CalcItemsInDeclarationOrder();
        for (std::size_t k = 0; k < items.size(); ++k) {
            TCalcModuleSnapshot::SaveItem(now, *items[k]);
            const TFlatRecord& mine = now.Records().back();
            const TFlatRecord& kept = state.Records[state.FirstItem[i] + k];
            if (mine.Size != kept.Size ||
                std::memcmp(now.Data() + mine.Offset, state.Bytes.constData() + kept.Offset,
                            size_t(kept.Size)) != 0)
                differing.emplace_back(items[k], modules[i].second);
        }
    }
    if (differing.empty()) return;
    {
        const TItemsOffTheirModules off(modules);
        std::size_t next = 0;
        for (std::size_t i = 0; i < modules.size() && next < differing.size(); ++i) {
            const TCalcItemList& items = modules[i].second->CalcItemsInDeclarationOrder();
            for (std::size_t k = 0; k < items.size() && next < differing.size(); ++k) {
                if (differing[next].first != items[k]) continue;
                TFlatReader in(state.Bytes, state.Records[state.FirstItem[i] + k]);
                TCalcModuleSnapshot::LoadItem(in, *items[k]);
                ++next;
            }
        }
    }
    for (auto [item, module] : differing)
        if (auto* m = dynamic_cast<TCalcModule*>(module))
            ForEachOfCopy(m->CalcSourceList(), [item = item](TCalcSource* source) {
                source->CalcEvent(ceUpdateState, item);
                source->CalcEvent(ceFieldChange, item);
            });
}

void TSuperCalcModule::LoadSnapshot(const QByteArray& bytes)
{
    // Everything is checked against this document first: a damaged or foreign snapshot changes nothing.
    const std::unique_ptr<TDocumentState> state = ParseState(bytes);
    ApplyState(*state);
}

void TSuperCalcModule::LoadSnapshotInPlace(const QByteArray& bytes)
{
    const std::unique_ptr<TDocumentState> state = ParseState(bytes);
    fLoadsInPlace = true;
    struct TEnd
    {
        bool& Flag;
        ~TEnd() { Flag = false; }
    } end{fLoadsInPlace};
    ApplyState(*state);
}

// ---- history

int TSuperCalcModule::HistoryCount() const
{
    return fHistoryTop ? int(fHistorySteps.size()) + 1 : 0;
}

qsizetype TSuperCalcModule::HistoryMemory() const
{
    qsizetype bytes = fHistoryTop ? fHistoryTop->Bytes.size() : 0;
    for (const THistoryStep& step : fHistorySteps) bytes += step.MemoryBytes();
    return bytes;
}

void TSuperCalcModule::ClearHistory()
{
    fChangedSinceHistory = true;
    fHistoryTop.reset();
    fHistorySteps.clear();
}

void TSuperCalcModule::SetMaxHistoryCount(int count)
{
    count = std::max(count, 0);
    if (count == fMaxHistoryCount) return;
    fMaxHistoryCount = count;
    while (HistoryCount() > count) RemoveHistoryEntry(0);
    fHistorySteps.reserve(fHistorySteps.size() + 1);
}

void TSuperCalcModule::RemoveHistoryEntry(int index)
{
    if (index < 0 || index >= HistoryCount()) return;
    if (index == 0 && !fHistorySteps.empty()) {
        fHistorySteps.erase(fHistorySteps.begin());
        return;
    }
    std::vector<QByteArray> snapshots = HistorySnapshots();
    snapshots.erase(snapshots.begin() + index);
    SetHistorySnapshots(snapshots);
}

namespace {

// The step back from `later` to `earlier`: only the records that differ.
TSuperCalcModule::THistoryStep StepBack(const QByteArray& earlierBytes,
                                        const std::vector<TFlatRecord>& earlier, const QByteArray& laterBytes,
                                        const std::vector<TFlatRecord>& later)
{
    TSuperCalcModule::THistoryStep step;
    if (earlier.size() != later.size()) {
        step.Full = earlierBytes;
        return step;
    }
    for (std::size_t i = 0; i < earlier.size(); ++i) {
        if (SameRecord(earlierBytes, earlier[i], laterBytes, later[i])) continue;
        step.Indexes.push_back(std::uint32_t(i));
        step.Parts.push_back({step.Data.size(), earlier[i].Size});
        step.Data.append(earlierBytes.constData() + earlier[i].Offset, earlier[i].Size);
    }
    return step;
}

// The earlier state from the later one and the step back.
QByteArray StepBackFrom(const QByteArray& laterBytes, const std::vector<TFlatRecord>& later,
                        const TSuperCalcModule::THistoryStep& step)
{
    if (!step.Full.isEmpty()) return step.Full;
    TFlatWriter out;
    out.Raw(laterBytes.constData(), cPreamble);
    std::size_t k = 0;
    for (std::size_t i = 0; i < later.size(); ++i) {
        out.BeginRecord();
        if (k < step.Indexes.size() && step.Indexes[k] == i) {
            out.Raw(step.Data.constData() + step.Parts[k].Offset, step.Parts[k].Size);
            ++k;
        } else {
            out.Raw(laterBytes.constData() + later[i].Offset, later[i].Size);
        }
        out.EndRecord();
    }
    SealSnapshot(out.Buffer());
    return out.Buffer();
}

} // namespace

QByteArray TSuperCalcModule::WriteCompactHistory() const
{
    // The history as it is kept: the newest snapshot and the steps back, never every state whole.
    TFlatWriter out;
    if (!fHistoryTop) return QByteArray();
    out.Bytes(fHistoryTop->Bytes);
    out.I32(std::int32_t(fHistorySteps.size()));
    for (const THistoryStep& step : fHistorySteps) {
        out.Bytes(step.Full);
        out.I32(std::int32_t(step.Indexes.size()));
        for (std::size_t i = 0; i < step.Indexes.size(); ++i) {
            out.U32(step.Indexes[i]);
            out.I64(step.Parts[i].Offset);
            out.I64(step.Parts[i].Size);
        }
        out.Bytes(step.Data);
    }
    return out.Buffer();
}

void TSuperCalcModule::ReadCompactHistory(const QByteArray& bytes, TDocumentState& state) const
{
    if (bytes.isEmpty()) return;
    TFlatReader in(bytes.constData(), bytes.size());
    state.HistoryTop = ParseState(in.Bytes());
    const std::int32_t steps = in.I32();
    if (steps < 0) Damaged();
    for (std::int32_t k = 0; k < steps; ++k) {
        THistoryStep step;
        step.Full = in.Bytes();
        if (!step.Full.isEmpty() && !SealIntact(step.Full)) Damaged();
        const std::int32_t n = in.I32();
        if (n < 0) Damaged();
        for (std::int32_t i = 0; i < n; ++i) {
            const std::uint32_t index = in.U32();
            if (!step.Indexes.empty() && index <= step.Indexes.back()) Damaged();
            step.Indexes.push_back(index);
            step.Parts.push_back({in.I64(), in.I64()});
        }
        step.Data = in.Bytes();
        for (const TFlatRecord& part : step.Parts)
            if (part.Offset < 0 || part.Size < 0 || part.Offset > step.Data.size() - part.Size) Damaged();
        state.HistorySteps.push_back(std::move(step));
    }
    in.ExpectEnd();
    state.HasHistory = true;
}

std::vector<QByteArray> TSuperCalcModule::HistorySnapshots() const
{
    std::vector<QByteArray> snapshots;
    if (!fHistoryTop) return snapshots;
    snapshots.push_back(fHistoryTop->Bytes);
    QByteArray later = fHistoryTop->Bytes;
    std::vector<TFlatRecord> records = fHistoryTop->Records;
    for (auto step = fHistorySteps.rbegin(); step != fHistorySteps.rend(); ++step) {
        later = StepBackFrom(later, records, *step);
        records = SplitFlatRecords(later, cPreamble);
        snapshots.push_back(later);
    }
    std::reverse(snapshots.begin(), snapshots.end());
    return snapshots;
}

void TSuperCalcModule::SetHistorySnapshots(const std::vector<QByteArray>& snapshots)
{
    ClearHistory();
    if (snapshots.empty()) return;
    std::vector<std::vector<TFlatRecord>> records;
    for (const QByteArray& s : snapshots) records.push_back(SplitFlatRecords(s, cPreamble));
    for (std::size_t i = 0; i + 1 < snapshots.size(); ++i)
        fHistorySteps.push_back(StepBack(snapshots[i], records[i], snapshots[i + 1], records[i + 1]));
    fHistoryTop = std::make_unique<TDocumentState>();
    fHistoryTop->Bytes = snapshots.back();
    fHistoryTop->Records = std::move(records.back());
}

void TSuperCalcModule::AddToHistory()
{
    if (!fUseHistory || fUndoing || !GetActive()) return;
    {
        TUndoingGuard undoing(*this);
        std::unique_ptr<TDocumentState> state = CaptureState(false);
        state->Calculated = CaptureCalculatedState();
        fChangedSinceHistory = false;
        // A bracket that changed nothing (a refresh, a value entered again) is no step to undo.
        if (!fHistoryTop || state->Bytes != fHistoryTop->Bytes) {
            if (fHistoryTop) {
                fHistorySteps.push_back(
                    StepBack(fHistoryTop->Bytes, fHistoryTop->Records, state->Bytes, state->Records));
                fHistorySteps.back().Calculated = std::move(fHistoryTop->Calculated);
            }
            fHistoryTop = std::move(state);
            while (HistoryCount() > fMaxHistoryCount + 1) fHistorySteps.erase(fHistorySteps.begin());
            fHistorySteps.reserve(fHistorySteps.size() + 1);
        } else {
            fHistoryTop->Calculated = std::move(state->Calculated);
        }
    }
    if (fMainCalcModule) fMainCalcModule->DoAfterCalculate();
}

void TSuperCalcModule::InitHistory()
{
    ClearHistory();
    AddToHistory();
}

bool TSuperCalcModule::UnDo()
{
    if (!GetCanUndo()) return false;
    const QByteArray present = fHistoryTop->Bytes;
    const QByteArray earlier = StepBackFrom(present, fHistoryTop->Records, fHistorySteps.back());
    bool result = false;
    try {
        TUndoingGuard undoing(*this);
        std::unique_ptr<TDocumentState> state = ParseState(earlier);
        if (UndoWithoutCalculation(fHistorySteps.back(), *state)) {
            state->Calculated = fHistorySteps.back().Calculated;
        } else {
            BeginSetValues();
            Storno();
            BeginSetValues();
            ApplyState(*state);
            state->Calculated = CaptureCalculatedState();
        }
        fHistorySteps.pop_back();
        fHistoryTop = std::move(state);
        result = true;
    } catch (const std::exception& e) {
        // Back to the state before the undo, calculated again, and the user learns of it.
        try {
            TUndoingGuard undoing(*this);
            BeginSetValues();
            Storno();
            LoadSnapshot(present);
        } catch (...) {
            ReAnimate();
            Refresh(true);
        }
        KelMessageDlg(FatalErrorText() + QString::fromUtf8(e.what()), mtError, MsgButtons({mbOK}), 0);
    }
    return result;
}

namespace {

void CollectConnectors(const TCalcComponent& owner, std::vector<const TCalcConnector*>& list)
{
    for (int i = 0; i < owner.ComponentCount(); ++i) {
        const TCalcComponent* c = owner.Component(i);
        if (auto* connector = dynamic_cast<const TCalcConnector*>(c)) list.push_back(connector);
        if (!dynamic_cast<const TSuperCalcModule*>(c)) CollectConnectors(*c, list);
    }
}

} // namespace

std::vector<std::uint8_t> TSuperCalcModule::CaptureTies() const
{
    std::vector<const TCalcConnector*> connectors;
    CollectConnectors(*this, connectors);
    std::vector<std::uint8_t> ties;
    ties.reserve(connectors.size());
    for (const TCalcConnector* c : connectors)
        ties.push_back(std::uint8_t((c->GetEnabled() ? 1 : 0) | (c->GetActive() ? 2 : 0)));
    return ties;
}

std::shared_ptr<const TSuperCalcModule::TCalculatedState> TSuperCalcModule::CaptureCalculatedState() const
{
    auto state = std::make_shared<TCalculatedState>();
    state->Ties = CaptureTies();
    if (const TCalcMessageContainer* container = GetCalcMessages()) {
        state->HasMessages = true;
        state->Messages = container->CopyMessages();
    }
    return state;
}

bool TSuperCalcModule::UndoWithoutCalculation(const THistoryStep& step, const TDocumentState& earlier)
{
    // The items' records, the ties and the messages of the earlier state are what its calculation left; when
    // the ties are the same and only items differ, writing those items back and the messages gives that
    // state without calculating. Anything else goes the long way.
    if (!step.Calculated || !GetActive() || fUpdateCounter != 0 || fSetValuesCounter != 0) return false;
    const TCalculatedState& wanted = *step.Calculated;
    // Only the ties and whether there is a container are compared: the messages need no copy for that.
    if ((GetCalcMessages() != nullptr) != wanted.HasMessages || CaptureTies() != wanted.Ties) return false;
    std::vector<std::pair<QString, TAncestorCalcModule*>> modules;
    CollectModules(*this, QString(), modules);
    if (modules.size() != earlier.ModuleFields.size()) return false;
    TCalcMessageContainer* container = GetCalcMessages();
    if (container) {
        // The container's list is replaced whole: it must hold messages of this document only.
        std::vector<const ICalcModule*> mine{dynamic_cast<const ICalcModule*>(this)};
        for (const auto& [path, module] : modules) mine.push_back(dynamic_cast<const ICalcModule*>(module));
        for (const ICalcModule* m : container->CalcModules())
            if (std::find(mine.begin(), mine.end(), m) == mine.end()) return false;
    }
    std::vector<std::pair<TCalcItem*, std::size_t>> differing;
    if (!fChangedSinceHistory) {
        // The document stands as the newest snapshot: the step names the records that differ.
        if (!step.Full.isEmpty()) return false;
        std::size_t module = 0;
        for (const std::uint32_t r : step.Indexes) {
            while (module < modules.size() && r >= earlier.FirstItem[module] + earlier.ItemCount[module])
                ++module;
            if (module == modules.size() || r < earlier.FirstItem[module]) return false;
            const TCalcItemList& items = modules[module].second->CalcItemsInDeclarationOrder();
            const std::size_t k = r - earlier.FirstItem[module];
            if (items.size() != earlier.ItemCount[module]) return false;
            differing.emplace_back(items[k], r);
        }
    } else {
        const std::unique_ptr<TDocumentState> present = CaptureState(false);
        if (present->Records.size() != earlier.Records.size()) return false;
        std::size_t record = 0;
        const auto differs = [&](std::size_t r) {
            return !SameRecord(present->Bytes, present->Records[r], earlier.Bytes, earlier.Records[r]);
        };
        if (differs(record++)) return false;
        for (std::size_t i = 0; i < modules.size(); ++i) {
            if (earlier.FirstItem[i] != record + 1 || differs(record++)) return false;
            const TCalcItemList& items = modules[i].second->CalcItemsInDeclarationOrder();
            if (items.size() != earlier.ItemCount[i]) return false;
            for (std::size_t k = 0; k < items.size(); ++k, ++record)
                if (differs(record)) differing.emplace_back(items[k], record);
        }
        if (record + 1 != earlier.Records.size() || differs(record)) return false;
    }

    std::vector<TCalcItem*> touched;
    for (const auto& [item, r] : differing) touched.push_back(item);
    if (container) {
        for (int i = 0; i < container->MessageCount(); ++i)
            if (TCalcItem* item = container->MessageItem(i)->CalcItem()) touched.push_back(item);
        for (const TCalcMessagePtr& m : wanted.Messages)
            if (TCalcItem* item = m->CalcItem()) touched.push_back(item);
    }
    {
        const TItemsOffTheirModules off(modules);
        for (const auto& [item, r] : differing) {
            TFlatReader in(earlier.Bytes, earlier.Records[r]);
            TCalcModuleSnapshot::LoadItem(in, *item);
        }
        if (container) container->ReplaceMessages(wanted.Messages);
    }
    // The written items must read as their records; one that does not is left to the long way.
    TFlatWriter check;
    for (const auto& [item, r] : differing) {
        TCalcModuleSnapshot::SaveItem(check, *item);
        const TFlatRecord& mine = check.Records().back();
        const TFlatRecord& kept = earlier.Records[r];
        if (mine.Size != kept.Size ||
            std::memcmp(check.Data() + mine.Offset, earlier.Bytes.constData() + kept.Offset,
                        size_t(kept.Size)) != 0)
            return false;
    }

    // The windows learn of every item written and of every item whose messages changed.
    std::unordered_set<const TCalcItem*> told;
    for (TCalcItem* item : touched)
        if (!told.insert(item).second)
            continue;
        else if (auto* m = dynamic_cast<TCalcModule*>(item->GetCalcModule()))
            ForEachOfCopy(m->CalcSourceList(), [item](TCalcSource* source) {
                source->CalcEvent(ceUpdateState, item);
                source->CalcEvent(ceFieldChange, item);
            });
    if (container) container->Refresh();
    fChangedSinceHistory = false;
    return true;
}

QByteArray TSuperCalcModule::WriteHistory() const
{
    QByteArray data;
    QDataStream out(&data, QIODevice::WriteOnly);
    out.setByteOrder(QDataStream::LittleEndian);
    const std::vector<QByteArray> snapshots = HistorySnapshots();
    out << qint32(snapshots.size());
    for (const QByteArray& snapshot : snapshots) {
        out << qint32(snapshot.size());
        if (out.writeRawData(snapshot.constData(), int(snapshot.size())) != snapshot.size())
            throw ECompCalcLink(FatalErrorText() + cHistoryError);
    }
    return data;
}

void TSuperCalcModule::ReadHistory(const QByteArray& data)
{
    QDataStream in(data);
    in.setByteOrder(QDataStream::LittleEndian);
    qint32 n = 0;
    in >> n;
    if (in.status() != QDataStream::Ok || n < 0) throw ECompCalcLink(FatalErrorText() + cHistoryError);
    std::vector<QByteArray> read;
    for (qint32 i = 0; i < n; ++i) {
        qint32 size = 0;
        in >> size;
        if (in.status() != QDataStream::Ok || size < 0 || size > data.size())
            throw ECompCalcLink(FatalErrorText() + cHistoryError);
        QByteArray snapshot(size, Qt::Uninitialized);
        if (in.readRawData(snapshot.data(), size) != size)
            throw ECompCalcLink(FatalErrorText() + cHistoryError);
        if (!SealIntact(snapshot)) throw ECompCalcLink(FatalErrorText() + cHistoryError);
        read.push_back(std::move(snapshot));
    }
    if (!fUndoing) SetHistorySnapshots(read);
}

// ---- auto-save

bool TSuperCalcModule::GetAutoSave()
{
    return AutoSaveSettings().On;
}

void TSuperCalcModule::SetAutoSave(bool on)
{
    AutoSaveSettings().On = on;
}

QString TSuperCalcModule::GetAutoSaveFolder()
{
    return AutoSaveSettings().Folder;
}

void TSuperCalcModule::SetAutoSaveFolder(const QString& folder)
{
    AutoSaveSettings().Folder = folder;
}

QString TSuperCalcModule::AutoSaveFileName() const
{
    return QDir(GetAutoSaveFolder()).filePath(GetGUIDAsStr() + QLatin1Char('.') + FileExtension());
}

void TSuperCalcModule::CheckAutoSave()
{
    if (!GetAutoSave() || !GetActive()) return;
    const TDateTime now = DocumentNow();
    if (now <= fLastAutoSaved + 1.0 / 1440.0) return;
    fLastAutoSaved = now;
    // A copy that cannot be written must not undo the user's change; it is reported and tried again later.
    try {
        AutoSave();
    } catch (const EMxException& e) {
        KelMessageDlg(Translate("Automatisches Speichern fehlgeschlagen: ") + e.Message(), mtWarning,
                      MsgButtons({mbOK}), 0);
    }
}

void TSuperCalcModule::AutoSave()
{
    if (!GetAutoSave() || !GetActive() || GetAutoSaveFolder().isEmpty()) return;
    {
        TUndoingGuard undoing(*this);
        SetWhenModified2(QString());
    }
    // The copy carries the history; it replaces the last one only when it is whole.
    const QByteArray bytes = SaveSnapshot(true);
    QString error;
    if (!WriteFileAtomically(AutoSaveFileName(), bytes, error)) throw EMxFileWriteError(error);
}

void TSuperCalcModule::DeleteAutoSaveFile()
{
    RemoveAutoSaveFile(GetGUIDAsStr(), FileExtension());
}

void TSuperCalcModule::RemoveAutoSaveFile(const QString& guidText, const QString& extension)
{
    if (!GetAutoSave() || GetAutoSaveFolder().isEmpty()) return;
    const QString name = QDir(GetAutoSaveFolder()).filePath(guidText + QLatin1Char('.') + extension);
    if (QFile::exists(name)) QFile::remove(name);
}
