/*
 * Finds the folder of a database, first by searching from the configured path and then, if needed,
 * by asking the user. ChooseDBFolder joins the two steps, and the dialog data carries the result
 * of the search into the question.
 */
#include "databases/loading/DBFolderSearch.h"

#include "foundation/text/StrFuncFiles.h"
#include "foundation/ui/KelDictionary.h"
#include "foundation/ui/UiService.h"

#include <QFileInfo>
#include <algorithm>

namespace {

// The folder part of a chosen name, with a trailing separator; empty when the name has none.
QString FolderOf(const QString& fileName)
{
    // Either separator counts. A bare name has to be caught here, because absolutePath would turn
    // it into the current directory.
    const int slash = std::max(fileName.lastIndexOf(u'/'), fileName.lastIndexOf(u'\\'));
    if (slash < 0) return QString();
    return MakeFilePath(QFileInfo(fileName).absolutePath());
}

} // namespace

TDBFolderChoice SearchDBFolder(TDBOpenDialog& dialog, const QString& setting, bool useFoundFolder)
{
    TDBFileDialog search{dialog.FileName, dialog.InitialDir};
    TDBFolderChoice choice;
    choice.Found = GetDBPath(search, setting, useFoundFolder);
    // Written back even when nothing was found, so a following dialog starts where the search
    // ended.
    dialog.FileName = search.FileName;
    dialog.InitialDir = search.InitialDir;
    if (choice.Found) {
        choice.FileName = search.FileName;
        choice.Folder = FolderOf(search.FileName);
        choice.Chosen = !choice.Folder.isEmpty();
    }
    return choice;
}

TDBFolderChoice AskDBFolder(const TDBOpenDialog& dialog)
{
    TFileRequest request;
    request.kind = TFileRequest::fkOpen;
    request.Title = Translate(dialog.Title);
    request.Filter = QStringLiteral("ClientDataSet|*.CDS");
    request.DefaultExt = QStringLiteral("CDS");
    request.InitialDir = dialog.InitialDir;
    request.FileName = dialog.FileName;
    TDBFolderChoice choice;
    // Asked without Chosen tells the caller that the user cancelled or gave a name without a
    // folder.
    choice.Asked = true;
    if (!UiService().ChooseFile(request)) return choice;
    choice.Folder = FolderOf(request.FileName);
    if (choice.Folder.isEmpty()) return choice;
    choice.FileName = request.FileName;
    choice.Chosen = true;
    return choice;
}

// With useFoundFolder false the user is asked even after a successful search, and the hit only
// presets the dialog. The dialog is taken by value, so the caller's copy stays unchanged.
TDBFolderChoice ChooseDBFolder(TDBOpenDialog dialog, const QString& setting, bool useFoundFolder)
{
    const TDBFolderChoice found = SearchDBFolder(dialog, setting, useFoundFolder);
    if (found.Found && useFoundFolder) return found;
    TDBFolderChoice asked = AskDBFolder(dialog);
    asked.Found = found.Found;
    return asked;
}

void ShowTableNotOpened(const QString& incompleteText, const QString& fileName)
{
    // The name goes in after translation, since the dictionary looks up the text with its
    // placeholder.
    const QString line =
        Translate("[%s] kann nicht geoeffnet werden.").replace(QStringLiteral("%s"), fileName);
    KelMessageDlg(Translate(incompleteText) + QStringLiteral(":\r") + line, mtError, MsgButtons({mbOK}), 0);
}
