#include "help/project/ui/HelpTopicFiles.h"

#include "foundation/decl/MxExceptions.h"
#include "foundation/process/AtomicSave.h"
#include "foundation/settings/uRegisterOptions.h"
#include "foundation/text/MxCodec.h"
#include "foundation/text/MxFormat.h"
#include "foundation/text/StrFunc.h"
#include "foundation/text/StrFuncFiles.h"
#include "foundation/text/StrFuncMarkup.h"
#include "foundation/ui/KelDictionary.h"
#include "help/project/UHelpOptions.h"
#include "help/runtime/HelpEditing.h"
#include "help/runtime/HlpFiles.h"
#include "help/runtime/ui/HlpInfos.h"

#include <QDir>
#include <QFileInfo>
#include <QProcess>

namespace {

QString Template(int language)
{
    const QString path = HlpInfos().HlpSourceDir(language) + QStringLiteral("TopicTemplate.htm");
    QString text;
    if (!ReadHelpText(ResolveHelpFile(path), text))
        throw EMxException(MxFormat(Translate("[%s] kann nicht geoeffnet werden."), {path}));
    return text;
}

QString Filled(const QString& templ, const QString& title)
{
    const QString value = TopicTitleHtml(title);
    QString text = templ;
    for (const char* token : {"Title", "Banner"})
        text.replace(QStringLiteral("<!-- QUILL.HelpSystem(%1) -->").arg(QLatin1String(token)), value,
                     Qt::CaseInsensitive);
    return text;
}

QString Written(const QString& fileName, const QString& templ, const QString& title)
{
    if (QFileInfo::exists(fileName) || !CanEditHelp()) return fileName;
    QString error;
    // The first page of a project's own folder makes the folder.
    if (!QDir().mkpath(QFileInfo(fileName).path())) error = QStringLiteral("the folder cannot be made");
    if (!error.isEmpty() || !WriteFileAtomically(fileName, MxEncode1252(Filled(templ, title)), error))
        throw EMxException(MxFormat(Translate("Die Hilfedatei %s kann nicht gespeichert werden: %s"), {fileName, error}));
    return fileName;
}

QString EditorProgram()
{
    const QString setting = HelpOptions().HTMLEditor();
    const QString named = setting == QLatin1String("Frontpage") ? QStringLiteral("FrontpageProgram")
                          : setting == QLatin1String("Homesite") ? QStringLiteral("HomesiteProgram")
                                                                 : QString();
    if (named.isEmpty()) return setting;
    const QString key = RegConcatPath(RegBaseKey(), QStringLiteral("HelpOptions"));
    const QString own = GetRegStr(rrCurrentUser, key, named);
    return own.isEmpty() ? GetRegStr(rrLocalMachine, key, named) : own;
}

} // namespace

QString TopicTitleHtml(const QString& title)
{
    QString text = title;
    text.replace(u'&', QStringLiteral("&amp;"));
    return HTMLReplaceSpecChars(text, false, true, true, cCodePageWestern);
}

QString CreateTopicFile(QWidget* control, int switchState)
{
    return Filled(Template(-1), HlpInfos().GetCtrlTitle(control, switchState));
}

QString CreateTopicFile(QWidget* control, const QString& relPath, int switchState, const QString& depSwitch,
                        int depSwitchIndex, const QString& fileName, int language)
{
    THlpInfos& infos = HlpInfos();
    const QString folder = DelIdenticalPart(infos.HlpSourceDir(language), relPath);
    const QString file = fileName.isEmpty()
                             ? infos.GetTopicFNDir(control, folder, switchState,
                                                   THlpDependence{depSwitch, depSwitchIndex}, language)
                             : fileName;
    if (QFileInfo::exists(file)) return file;
    return Written(file, Template(language), infos.GetCtrlTitle(control, switchState));
}

QString CreateTopicFile(const QString& title, const QString& folder)
{
    const QString file = ConcatPath(folder, ValidFileName(title) + QStringLiteral(".htm"));
    if (QFileInfo::exists(file)) return file;
    return Written(file, Template(-1), title);
}

QString CreateTopicPage(const QString& title, const QString& fileName, int language)
{
    if (QFileInfo::exists(fileName)) return fileName;
    return Written(fileName, Template(language), title);
}

bool EditHTML(const QString& fileName)
{
    const QString program = EditorProgram();
    if (program.isEmpty() || !QFileInfo(program).isFile()) return false;
    // Shown, and given the file as one argument: no command line is put together.
    return QProcess::startDetached(program, {fileName});
}
