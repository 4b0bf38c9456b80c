#include "foundation/language/UFormHelpContext.h"

#include "foundation/decl/MxClasses.h"
#include "foundation/decl/Paths.h"
#include "foundation/text/StartFiles.h"
#include "foundation/text/StrFuncFiles.h"
#include "foundation/ui/KelDictionary.h"
#include "foundation/ui/UiService.h"

#include <QMetaObject>
#include <QObject>
#include <QStringList>

namespace {

const char* const cContextFileName = "formcontext.de";
const char* const cMalformedText = "In der Datei %1 wurden fehlerhafte Zeilen uebergangen: %2";

// A line per window class: a few hundred lines; anything far beyond is no context file.
constexpr qint64 cMaxContextFileSize = qint64(1) << 20;

THelpContextList ReadFile(const QString& path)
{
    THelpContextList list;
    QByteArray bytes;
    switch (ReadStartFile(path, cMaxContextFileSize, bytes)) {
    case TStartFileRead::sfRead: break;
    case TStartFileRead::sfTooLarge:
        KelMessageDlg(StartFileTooLargeText(path, cMaxContextFileSize), mtWarning, MsgButtons({mbOK}), 0);
        return list;
    default: return list;
    }
    const QStringList lines = QString::fromUtf8(bytes).split(u'\n');
    std::vector<int> bad;
    for (qsizetype i = 0; i < lines.size(); ++i) {
        const QString line = lines[i].trimmed();
        if (line.isEmpty()) continue;
        const qsizetype tab = line.indexOf(u'\t');
        bool ok = tab > 0;
        const int id = ok ? line.mid(tab + 1).trimmed().toInt(&ok) : 0;
        if (ok)
            list.Add(line.left(tab).trimmed(), id);
        else
            bad.push_back(int(i + 1));
    }
    if (!bad.empty())
        KelMessageDlg(Translate(cMalformedText).arg(path, SkippedLineList(bad)), mtWarning, MsgButtons({mbOK}), 0);
    return list;
}

template <class Class, class NameOf, class ParentOf>
int Walk(THelpContexts& contexts, const Class* cls, NameOf nameOf, ParentOf parentOf)
{
    const THelpContextList& list = contexts.HelpContexts();
    for (; cls; cls = parentOf(cls)) {
        int id = 0;
        if (list.Find(nameOf(cls), id)) return id;
    }
    return 0;
}

} // namespace

bool THelpContextList::Find(const QString& className, int& id) const
{
    const auto it = FIds.constFind(className.toLower());
    id = it == FIds.constEnd() ? 0 : *it;
    return it != FIds.constEnd();
}

void THelpContextList::Add(const QString& className, int id)
{
    // The first line of a class holds, as a list search would find it.
    const QString key = className.toLower();
    if (!FIds.contains(key)) FIds.insert(key, id);
}

THelpContexts::THelpContexts(QString folder) : FFolder(std::move(folder)) {}

const THelpContextList& THelpContexts::HelpContexts()
{
    const QString fileName = Translate(cContextFileName);
    auto it = FCache.find(fileName);
    if (it == FCache.end()) {
        const QString folder = FFolder.isEmpty() ? GetExePath() : FFolder;
        it = FCache.emplace(fileName, ReadFile(ConcatPath(folder, fileName))).first;
    }
    return it->second;
}

int THelpContexts::HelpContextOfForm(const QMetaObject& windowClass)
{
    return Walk(
        *this, &windowClass, [](const QMetaObject* m) { return QString::fromLatin1(m->className()); },
        [](const QMetaObject* m) { return m->superClass(); });
}

int THelpContexts::HelpContextOfForm(const QObject& window)
{
    return HelpContextOfForm(*window.metaObject());
}

int THelpContexts::HelpContextOfForm(const TClassInfo& windowClass)
{
    return Walk(
        *this, &windowClass, [](const TClassInfo* c) { return c->ClassName(); },
        [](const TClassInfo* c) { return c->ClassParent(); });
}

THelpContexts& FormHelpContexts()
{
    static THelpContexts contexts;
    return contexts;
}

int HelpContextOfForm(const QMetaObject& windowClass)
{
    return FormHelpContexts().HelpContextOfForm(windowClass);
}

int HelpContextOfForm(const QObject& window)
{
    return FormHelpContexts().HelpContextOfForm(window);
}
