#include "fluids/DMRUB2.h"

#include "foundation/decl/Paths.h"
#include "foundation/ui/KelDictionary.h"
#include "foundation/ui/UiService.h"

#include <QDir>
#include <QFileInfo>

#include <dlfcn.h>

namespace {

std::unique_ptr<tDLLList>& Global()
{
    static std::unique_ptr<tDLLList> list;
    return list;
}

void* LoadFile(const QString& Path)
{
    const QByteArray native = QFile::encodeName(Path);
    return ::dlopen(native.constData(), RTLD_NOW | RTLD_LOCAL);
}

} // namespace

tDLLList::tDLLList(const QString& ProgramFolder) : fProgramFolder(ProgramFolder) {}

tDLLList::~tDLLList()
{
    // dlclose(nullptr) is not harmless here: it crashes.
    for (const auto& entry : fEntries)
        if (entry->DLLHandle()) ::dlclose(entry->DLLHandle());
}

void* tDLLList::GetHandle(const QString& Name) const
{
    for (std::size_t i = 0; i < fNames.size(); ++i)
        if (fNames[i] == Name && fEntries[i]->DLLHandle()) return fEntries[i]->DLLHandle();
    return nullptr;
}

void* tDLLList::CreateHandle(const QString& Name)
{
    try {
        if (void* known = GetHandle(Name)) return known;
        auto entry = std::make_unique<tDLLEntry>();
        const QString folder = fProgramFolder.isEmpty() ? GetExePath() : fProgramFolder;
        // Windows-style separators are taken as separators too: the names come from tables.
        QString fileName = Name;
        fileName.replace(u'\\', u'/');
        fileName = fileName.section(u'/', -1);
        const QFileInfo file(QDir(folder).filePath(fileName));
        if (!fileName.isEmpty() && file.isFile())
            entry->SetDLLHandle(LoadFile(file.absoluteFilePath()));
        else
            KelMessageDlg(
                Translate("Die Datei %s konnte nicht geoeffnet werden.").replace(QStringLiteral("%s"), Name),
                mtWarning, MsgButtons({mbOK}), 0);
        void* handle = entry->DLLHandle();
        fNames.push_back(Name);
        fEntries.push_back(std::move(entry));
        return handle;
    } catch (...) {
        return nullptr;
    }
}

tDLLList* RUBDLLList()
{
    return Global().get();
}

void InitRUBDLLList()
{
    if (!Global()) Global() = std::make_unique<tDLLList>();
}

void DoneRUBDLLList()
{
    Global().reset();
}
