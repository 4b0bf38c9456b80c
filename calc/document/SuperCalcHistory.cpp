#include "calc/document/CMAuthors.h"
#include "calc/document/SuperCalcModuleInternal.h"
#include "calc/modules/CalcModuleSnapshot.h"
#include "calc/modules/CompoundCalcModule.h"
#include "calc/modules/MainCalcModule.h"
#include "foundation/process/AtomicSave.h"
#include "foundation/stream/UMxFile.h"
#include "foundation/ui/KelDictionary.h"
#include "foundation/ui/UiService.h"

#include <QDataStream>
#include <QDir>
#include <QFile>
#include <QIODevice>

namespace {

constexpr quint32 cSnapshotMagic = 0x50534E50; // "PSNP"
constexpr qint32 cSnapshotVersion = 1;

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

QByteArray TSuperCalcModule::SaveSnapshot(bool withHistory) const
{
    QByteArray bytes;
    QDataStream out(&bytes, QIODevice::WriteOnly);
    out.setVersion(QDataStream::Qt_6_4);
    out << cSnapshotMagic << cSnapshotVersion;
    out << fGUID << Name() << fVersionNo << fLanguageNo << fDEVAVUVersion << fDEVAVUBuild << fDEVAVURelease
        << fIgnoreDifferentNames << fReadOnly << fReadOldFileInfo;
    QByteArray additional;
    if (fAdditionalDatas) {
        TMxFile file;
        fAdditionalDatas->SaveToTag(file, file.CalculationTag());
        additional = file.SaveToBytes();
    }
    out << additional;
    std::vector<std::pair<QString, TAncestorCalcModule*>> modules;
    CollectModules(*this, QString(), modules);
    out << qint32(modules.size());
    for (const auto& [path, module] : modules) {
        TCalcModuleSnapshot snapshot;
        module->SaveSnapshot(snapshot);
        out << path << module->ClassName() << snapshot.File().SaveToBytes();
    }
    out << (withHistory ? WriteHistory() : QByteArray());
    return bytes;
}

void TSuperCalcModule::LoadSnapshot(const QByteArray& bytes)
{
    // Everything is parsed and checked against this document first: a damaged or foreign snapshot changes
    // nothing.
    QDataStream in(bytes);
    in.setVersion(QDataStream::Qt_6_4);
    quint32 magic = 0;
    qint32 version = 0;
    in >> magic >> version;
    if (magic != cSnapshotMagic || version != cSnapshotVersion) Damaged();
    QUuid guid;
    QString name, devavuVersion, build, release, oldInfo;
    qint32 versionNo = 0, languageNo = 0, count = 0;
    bool ignoreNames = false, readOnly = false;
    QByteArray additional;
    in >> guid >> name >> versionNo >> languageNo >> devavuVersion >> build >> release >> ignoreNames >> readOnly >>
        oldInfo >> additional >> count;
    if (in.status() != QDataStream::Ok || count < 0) Damaged();
    std::vector<std::pair<QString, TAncestorCalcModule*>> modules;
    CollectModules(*this, QString(), modules);
    if (count != qint32(modules.size())) Damaged();
    std::vector<std::unique_ptr<TCalcModuleSnapshot>> snapshots;
    for (qint32 i = 0; i < count; ++i) {
        QString path, className;
        QByteArray data;
        in >> path >> className >> data;
        if (in.status() != QDataStream::Ok || path != modules[i].first ||
            className != modules[i].second->ClassName())
            Damaged();
        auto snapshot = std::make_unique<TCalcModuleSnapshot>();
        snapshot->File().LoadFromBytes(data);
        snapshots.push_back(std::move(snapshot));
    }
    QByteArray history;
    in >> history;
    if (in.status() != QDataStream::Ok) Damaged();
    TMxFile additionalFile;
    if (!additional.isEmpty()) additionalFile.LoadFromBytes(additional);

    fGUID = guid;
    SetName(name);
    fVersionNo = versionNo;
    fLanguageNo = languageNo;
    fDEVAVUVersion = devavuVersion;
    fDEVAVUBuild = build;
    fDEVAVURelease = release;
    fIgnoreDifferentNames = ignoreNames;
    fReadOldFileInfo = oldInfo;
    {
        SetComponentLoading(true);
        struct TEndLoading
        {
            TSuperCalcModule& Doc;
            ~TEndLoading() { Doc.SetComponentLoading(false); }
        } endLoading{*this};
        fReadOnly = readOnly;
        for (std::size_t i = 0; i < modules.size(); ++i) modules[i].second->LoadSnapshot(*snapshots[i]);
        if (fAdditionalDatas)
            fAdditionalDatas->LoadFromTag(additionalFile, additional.isEmpty() ? nullptr
                                                                                : additionalFile.CalculationTag());
        if (!history.isEmpty()) ReadHistory(history);
    }
    Loaded();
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
