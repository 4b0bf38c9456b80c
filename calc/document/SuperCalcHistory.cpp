#include "calc/document/CMAuthors.h"
#include "calc/document/SuperCalcModuleInternal.h"
#include "calc/modules/CalcModuleSnapshot.h"
#include "calc/modules/CompoundCalcModule.h"
#include "calc/modules/MainCalcModule.h"
#include "foundation/process/AtomicSave.h"
#include "foundation/process/TypUtils.h"
#include "foundation/stream/UMxFile.h"
#include "foundation/ui/KelDictionary.h"
#include "foundation/ui/UiService.h"

#include <QDataStream>
#include <QDir>
#include <QFile>
#include <QIODevice>

namespace {

constexpr quint32 cSnapshotMagic = 0x50534E50; // "PSNP"
constexpr qint32 cSnapshotVersion = 2;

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

const QString cHistoryError = QStringLiteral("Write History");

} // namespace

// ---- whole-document snapshot

std::unique_ptr<TSuperCalcModule::TDocumentState> TSuperCalcModule::CaptureState(bool withHistory) const
{
    auto state = std::make_unique<TDocumentState>();
    state->Guid = fGUID;
    state->Name = Name();
    state->VersionNo = fVersionNo;
    state->LanguageNo = fLanguageNo;
    state->DEVAVUVersion = fDEVAVUVersion;
    state->DEVAVUBuild = fDEVAVUBuild;
    state->DEVAVURelease = fDEVAVURelease;
    state->IgnoreDifferentNames = fIgnoreDifferentNames;
    state->ReadOnly = fReadOnly;
    state->ReadOldFileInfo = fReadOldFileInfo;
    if (fAdditionalDatas) {
        state->Additional = std::make_unique<TMxFile>();
        fAdditionalDatas->SaveToTag(*state->Additional, state->Additional->CalculationTag());
    }
    std::vector<std::pair<QString, TAncestorCalcModule*>> modules;
    CollectModules(*this, QString(), modules);
    for (const auto& [path, module] : modules) {
        auto snapshot = std::make_unique<TCalcModuleSnapshot>();
        module->SaveSnapshot(*snapshot);
        state->Paths.push_back(path);
        state->ClassNames.push_back(module->ClassName());
        state->Modules.push_back(std::move(snapshot));
    }
    if (withHistory) state->History = WriteHistory();
    for (const TPropInfo* p : GetPropList(this)) {
        if (!CarriedInSnapshot(*p)) continue;
        state->PublishedNames << p->Name;
        state->PublishedValues << GetOrdProperty(this, p->Name);
    }
    return state;
}

QByteArray TSuperCalcModule::SaveSnapshot(bool withHistory) const
{
    const std::unique_ptr<TDocumentState> state = CaptureState(withHistory);
    QByteArray bytes;
    QDataStream out(&bytes, QIODevice::WriteOnly);
    out.setVersion(QDataStream::Qt_6_4);
    out << cSnapshotMagic << cSnapshotVersion;
    out << state->Guid << state->Name << qint32(state->VersionNo) << qint32(state->LanguageNo)
        << state->DEVAVUVersion << state->DEVAVUBuild << state->DEVAVURelease << state->IgnoreDifferentNames
        << state->ReadOnly << state->ReadOldFileInfo;
    out << (state->Additional ? state->Additional->SaveToBytes() : QByteArray());
    out << qint32(state->Modules.size());
    for (std::size_t i = 0; i < state->Modules.size(); ++i)
        out << state->Paths[i] << state->ClassNames[i] << state->Modules[i]->File().SaveToBytes();
    out << state->History;
    out << state->PublishedNames << state->PublishedValues;
    return bytes;
}

std::unique_ptr<TSuperCalcModule::TDocumentState> TSuperCalcModule::ParseState(const QByteArray& bytes) const
{
    QDataStream in(bytes);
    in.setVersion(QDataStream::Qt_6_4);
    quint32 magic = 0;
    qint32 version = 0;
    in >> magic >> version;
    if (magic != cSnapshotMagic || version != cSnapshotVersion) Damaged();
    auto state = std::make_unique<TDocumentState>();
    qint32 versionNo = 0, languageNo = 0, count = 0;
    QByteArray additional;
    in >> state->Guid >> state->Name >> versionNo >> languageNo >> state->DEVAVUVersion >> state->DEVAVUBuild >>
        state->DEVAVURelease >> state->IgnoreDifferentNames >> state->ReadOnly >> state->ReadOldFileInfo >>
        additional >> count;
    if (in.status() != QDataStream::Ok || count < 0) Damaged();
    state->VersionNo = versionNo;
    state->LanguageNo = languageNo;
    std::vector<std::pair<QString, TAncestorCalcModule*>> modules;
    CollectModules(*this, QString(), modules);
    if (count != qint32(modules.size())) Damaged();
    for (qint32 i = 0; i < count; ++i) {
        QString path, className;
        QByteArray data;
        in >> path >> className >> data;
        if (in.status() != QDataStream::Ok || path != modules[i].first ||
            className != modules[i].second->ClassName())
            Damaged();
        auto snapshot = std::make_unique<TCalcModuleSnapshot>();
        snapshot->File().LoadFromBytes(data);
        state->Paths.push_back(path);
        state->ClassNames.push_back(className);
        state->Modules.push_back(std::move(snapshot));
    }
    in >> state->History >> state->PublishedNames >> state->PublishedValues;
    if (in.status() != QDataStream::Ok || state->PublishedNames.size() != state->PublishedValues.size())
        Damaged();
    // An empty form stands for a document without additional data.
    state->Additional = std::make_unique<TMxFile>();
    if (!additional.isEmpty()) state->Additional->LoadFromBytes(additional);
    else state->Additional.reset();
    return state;
}

void TSuperCalcModule::ApplyState(TDocumentState& state)
{
    // The state must fit this document before anything of it changes.
    std::vector<std::pair<QString, TAncestorCalcModule*>> modules;
    CollectModules(*this, QString(), modules);
    if (state.Modules.size() != modules.size()) Damaged();
    for (std::size_t i = 0; i < modules.size(); ++i)
        if (state.Paths[i] != modules[i].first || state.ClassNames[i] != modules[i].second->ClassName()) Damaged();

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
        for (std::size_t i = 0; i < modules.size(); ++i) modules[i].second->LoadSnapshot(*state.Modules[i]);
        if (fAdditionalDatas) {
            TMxFile none;
            if (state.Additional) fAdditionalDatas->LoadFromTag(*state.Additional, state.Additional->CalculationTag());
            else fAdditionalDatas->LoadFromTag(none, nullptr);
        }
        if (!state.History.isEmpty()) ReadHistory(state.History);
        for (qsizetype i = 0; i < state.PublishedNames.size(); ++i) {
            const TPropInfo* p = GetPropInfo(this, state.PublishedNames[i]);
            if (p && CarriedInSnapshot(*p)) SetOrdProperty(this, p->Name, state.PublishedValues[i]);
        }
    }
    Loaded();
}

void TSuperCalcModule::LoadSnapshot(const QByteArray& bytes)
{
    // Everything is parsed and checked against this document first: a damaged or foreign snapshot changes
    // nothing.
    const std::unique_ptr<TDocumentState> state = ParseState(bytes);
    ApplyState(*state);
}

// ---- history

void TSuperCalcModule::SetMaxHistoryCount(int count)
{
    count = std::max(count, 0);
    if (count == fMaxHistoryCount) return;
    fMaxHistoryCount = count;
    while (int(fHistory.size()) > count) RemoveHistoryEntry(0);
    fHistory.reserve(fHistory.size() + 1);
}

void TSuperCalcModule::RemoveHistoryEntry(int index)
{
    if (index < 0 || index >= int(fHistory.size())) return;
    fHistory.erase(fHistory.begin() + index);
}

void TSuperCalcModule::AddToHistory()
{
    if (!fUseHistory || fUndoing || !GetActive()) return;
    {
        TUndoingGuard undoing(*this);
        while (int(fHistory.size()) > fMaxHistoryCount) RemoveHistoryEntry(0);
        fHistory.reserve(fHistory.size() + 1);
        fHistory.push_back(SaveSnapshot(false));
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
    const QByteArray present = fHistory.back();
    const QByteArray earlier = fHistory[fHistory.size() - 2];
    bool result = false;
    try {
        TUndoingGuard undoing(*this);
        BeginSetValues();
        Storno();
        BeginSetValues();
        LoadSnapshot(earlier);
        fHistory.pop_back();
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

QByteArray TSuperCalcModule::WriteHistory() const
{
    QByteArray data;
    QDataStream out(&data, QIODevice::WriteOnly);
    out.setByteOrder(QDataStream::LittleEndian);
    out << qint32(fHistory.size());
    for (const QByteArray& snapshot : fHistory) {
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
        if (in.readRawData(snapshot.data(), size) != size) throw ECompCalcLink(FatalErrorText() + cHistoryError);
        read.push_back(std::move(snapshot));
    }
    if (!fUndoing) fHistory = std::move(read);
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
