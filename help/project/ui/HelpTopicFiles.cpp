/*
 * Makes new help topic pages from a template and opens pages in an HTML editor. The functions that
 * return a file name settle that name first and give it back at once if the file exists, so the
 * template is read only for a page still to be made. Then Template loads the text, Filled puts the
 * title in and Written makes the folder and saves. EditHTML stands apart from this path: it turns
 * the help options into a program with arguments and starts it detached.
 */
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
#include "foundation/ui/UiService.h"
#include "help/project/UHelpOptions.h"
#include "help/runtime/HelpEditing.h"
#include "help/runtime/HlpFiles.h"
#include "help/runtime/ui/HlpInfos.h"

#include <QDir>
#include <QFileInfo>
#include <QProcess>
#include <QStandardPaths>

namespace {

// Raises EMxException rather than returning an empty text, so no page is ever made from a template
// that could not be read.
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
    // The title is converted once, before the replacement, so both markers get the same HTML.
    const QString value = TopicTitleHtml(title);
    QString text = templ;
    for (const char* token : {"Title", "Banner"})
        text.replace(QStringLiteral("<!-- QUILL.HelpSystem(%1) -->").arg(QLatin1String(token)), value,
                     Qt::CaseInsensitive);
    return text;
}

QString Written(const QString& fileName, const QString& templ, const QString& title)
{
    // With help editing off the name still comes back, so a returned name does not prove that the
    // page exists.
    if (QFileInfo::exists(fileName) || !CanEditHelp()) return fileName;
    QString error;
    // The first page of a project's own folder makes the folder.
    if (!QDir().mkpath(QFileInfo(fileName).path())) error = QStringLiteral("the folder cannot be made");
    // A folder that could not be made leaves its text in error and skips the write; both failures
    // end in the same exception.
    if (!error.isEmpty() || !WriteFileAtomically(fileName, MxEncode1252(Filled(templ, title)), error))
        throw EMxException(MxFormat(Translate("Die Hilfedatei %s kann nicht gespeichert werden: %s"), {fileName, error}));
    return fileName;
}

// A program named by its path or found on the search path; empty when there is none.
QString ExistingProgram(const QString& program)
{
    if (program.isEmpty()) return QString();
    if (QFileInfo(program).isAbsolute()) return QFileInfo(program).isFile() ? program : QString();
    return QStandardPaths::findExecutable(program);
}

// The default editor: the user's visual editor, else the desktop's handler for HTML, else the user's editor.
QStringList DefaultEditor()
{
    const auto user = [](const char* variable) {
        // The variable may carry arguments: "code -w" becomes {"code", "-w"}. Only the first word
        // has to exist as a program, but all words are returned.
        const QStringList words = QProcess::splitCommand(qEnvironmentVariable(variable));
        return !words.isEmpty() && !ExistingProgram(words.first()).isEmpty() ? words : QStringList();
    };
    if (const QStringList visual = user("VISUAL"); !visual.isEmpty()) return visual;
    if (!ExistingProgram(QStringLiteral("xdg-open")).isEmpty()) return {QStringLiteral("xdg-open")};
    return user("EDITOR");
}

// The editor's program and its first arguments; empty when the setting names none that exists.
QStringList EditorCommand(QString& shownName)
{
    const QString setting = HelpOptions().HTMLEditor();
    // Set before any return, so the caller can name the setting in its message even when no
    // program is found.
    shownName = setting;
    if (setting.isEmpty() || setting == QLatin1String("Standard")) return DefaultEditor();
    const QString named = setting == QLatin1String("Frontpage") ? QStringLiteral("FrontpageProgram")
                          : setting == QLatin1String("Homesite") ? QStringLiteral("HomesiteProgram")
                                                                 : QString();
    QString program = setting;
    if (!named.isEmpty()) {
        const QString key = RegConcatPath(RegBaseKey(), QStringLiteral("HelpOptions"));
        const QString own = GetRegStr(rrCurrentUser, key, named);
        // The user's own value wins; the machine-wide one counts only when that is empty.
        program = own.isEmpty() ? GetRegStr(rrLocalMachine, key, named) : own;
    }
    const QString found = ExistingProgram(program);
    if (found.isEmpty()) return {};
    // The setting is one program and is not split into words, so a path with spaces stays whole.
    return {found};
}

} // namespace

QString TopicTitleHtml(const QString& title)
{
    QString text = title;
    // Must come first: run later, it would also escape the ampersands of entities put in by the
    // call below, turning "&lt;" into "&amp;lt;".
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
    // A given file name is taken as it is; folder and switch dependence then play no part, while
    // switchState still picks the title.
    const QString file = fileName.isEmpty()
                             ? infos.GetTopicFNDir(control, folder, switchState,
                                                   THlpDependence{depSwitch, depSwitchIndex}, language)
                             : fileName;
    if (QFileInfo::exists(file)) return file;
    return Written(file, Template(language), infos.GetCtrlTitle(control, switchState));
}

QString CreateTopicFile(const QString& title, const QString& folder)
{
    // Titles that reduce to the same valid file name share one page: the second call gets the
    // first one's file, with the first title in it.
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
    QString shownName;
    QStringList command = EditorCommand(shownName);
    // Given the file as one argument: no command line is put together.
    if (!command.isEmpty()) {
        const QString program = command.takeFirst();
        // Arguments from the command come before the file: "code -w" starts "code" with {"-w",
        // fileName}. A failed start falls through to the message.
        if (QProcess::startDetached(program, command << fileName)) return true;
    }
    KelMessageDlg(MxFormat(Translate("Der HTML-Editor %s ist nicht vorhanden. Waehlen Sie einen anderen in den "
                                     "Optionen der Hilfe-Bearbeitung."),
                           {shownName.isEmpty() ? QStringLiteral("Standard") : shownName}),
                  mtError, MsgButtons({mbOK}), 0);
    return false;
}
