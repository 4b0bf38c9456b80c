#include "foundation/settings/FileHistory.h"

#include "foundation/settings/uRegisterOptions.h"

#include <memory>

namespace {

const QString cSection = QStringLiteral("History");

std::unique_ptr<TFileHistory>& Instance()
{
    static std::unique_ptr<TFileHistory> instance;
    return instance;
}

} // namespace

TFileHistory::TFileHistory()
{
    LoadFromReg();
}

TFileHistory::~TFileHistory()
{
    SaveToReg();
}

QString TFileHistory::KindExtension(int kind)
{
    QString ext = QString::fromLatin1(CalcDocumentKind(kind).Extension);
    if (ext.startsWith(u'.')) ext.remove(0, 1);
    return ext;
}

void TFileHistory::LoadFromReg()
{
    for (int kind = 0; kind < cCalcKindCount; ++kind) {
        QStringList& list = FHistory[static_cast<std::size_t>(kind)];
        list.clear();
        const QString ext = KindExtension(kind);
        if (ext.isEmpty()) continue;
        for (int n = 0;; ++n) {
            const QString name = RegReadStr(cSection, ext + QString::number(n), QString());
            if (name.isEmpty()) break;
            list << name;
        }
    }
}

void TFileHistory::SaveToReg() const
{
    try {
        TRegBatch batch;
        for (int kind = 0; kind < cCalcKindCount; ++kind) {
            const QString ext = KindExtension(kind);
            if (ext.isEmpty()) continue;
            const QStringList& list = FHistory[static_cast<std::size_t>(kind)];
            for (int n = 0; n < list.size(); ++n) RegWriteStr(cSection, ext + QString::number(n), list[n]);
        }
        batch.Commit();
    } catch (const ERegistryError&) {
        // The lists stay in memory; the next change writes them again.
    }
}

void TFileHistory::AddFile(int kind, const QString& fileName)
{
    if (kind < 0 || kind >= cCalcKindCount || fileName.isEmpty()) return;
    QStringList& list = FHistory[static_cast<std::size_t>(kind)];
    for (int i = 0; i < list.size(); ++i)
        if (list[i].compare(fileName, Qt::CaseInsensitive) == 0) {
            list.removeAt(i);
            break;
        }
    list.prepend(fileName);
    while (list.size() > cMaxFiles) list.removeLast();
    SaveToReg();
}

QStringList TFileHistory::GetHistory(int kind) const
{
    return History(kind);
}

const QStringList& TFileHistory::History(int kind) const
{
    static const QStringList none;
    if (kind < 0 || kind >= cCalcKindCount) return none;
    return FHistory[static_cast<std::size_t>(kind)];
}

TFileHistory& MainFileHistory()
{
    auto& instance = Instance();
    if (!instance) instance = std::make_unique<TFileHistory>();
    return *instance;
}

void FreeMainFileHistory()
{
    Instance().reset();
}
