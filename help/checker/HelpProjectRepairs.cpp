// The repairs the help-project checker offers on a project's tables and topic files.

#include "help/project/ui/HelpProject.h"

#include "help/checker/HelpPageCheck.h"
#include "help/checker/LinkErrors.h"

#include "foundation/decl/MxExceptions.h"
#include "foundation/process/AtomicSave.h"
#include "foundation/text/MxCodec.h"
#include "foundation/text/StrFunc.h"
#include "foundation/text/StrFuncIni.h"
#include "foundation/ui/KelDictionary.h"
#include "foundation/ui/UiService.h"
#include "help/runtime/HlpFiles.h"
#include "help/runtime/ui/FormSelectOne.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>

namespace {

// The choice the user keeps among the texts; empty when cancelled or nothing chosen.
QString ChooseOne(const QStringList& choices)
{
    // The dialog is modal, so the callers' lists are changed only after the user has answered.
    TFormSelectOne form;
    form.setWindowTitle(Translate("Welcher Eintrag soll bleiben?"));
    for (const QString& choice : choices) form.AddOption(choice);
    if (form.exec() != QDialog::Accepted) return QString();
    return form.Selected();
}

// Keeps one line, the chosen one, among the lines that match; true when the user chose.
bool KeepOneLine(THelpSortedList& list, const std::function<bool(const QString&)>& matches)
{
    QStringList choices;
    for (int i = 0; i < list.Count(); ++i)
        if (matches(list.Text(i))) choices << list.Text(i);
    const QString kept = ChooseOne(choices);
    if (kept.isEmpty()) return false;
    bool keptOne = false;
    // Runs from the end so that a deletion does not shift the indexes still to be visited. Of
    // several lines equal to the chosen text the last one stays: with a=x, a=x, a=y and a=x
    // chosen, index 2 goes, index 1 stays and index 0 goes.
    for (int i = list.Count() - 1; i >= 0; --i) {
        if (!matches(list.Text(i))) continue;
        if (!keptOne && list.Text(i) == kept) {
            keptOne = true;
            continue;
        }
        list.Delete(i);
    }
    return true;
}

// Turns "#define A" into "A", so entries with and without the keyword compare equal. The result
// has to match the alias the structure checks put into their messages, because the repairs look
// entries up by it.
QString MapEntryAlias(const QString& text)
{
    QString alias = text;
    alias.remove(QStringLiteral("#define"));
    return alias.trimmed();
}

// The map entries that match, all but the first when keepFirst.
void DeleteMapEntries(THelpSortedList& map, const QString& entry, bool keepFirst)
{
    bool first = true;
    // The index moves on only when an entry stays, since after a deletion the next entry has slid
    // into the same position. With keepFirst, three entries A=5 shrink to one; without it all
    // three go.
    for (int i = 0; i < map.Count();) {
        if (MapEntryAlias(map.Text(i)) + u'=' + QString::number(map.Id(i)) == entry) {
            if (first && keepFirst) {
                first = false;
                ++i;
                continue;
            }
            map.Delete(i);
            continue;
        }
        ++i;
    }
}

// Offers the matching entries as "text -> id" and removes those whose choice text differs from the
// chosen one. Entries with the same text and id as the chosen one stay together;
// LEDeleteDoubMapEntry reduces such repeats.
bool KeepOneMapEntry(THelpSortedList& map, const std::function<bool(int)>& matches)
{
    const auto choiceText = [&map](int i) { return map.Text(i) + QStringLiteral(" -> ") + QString::number(map.Id(i)); };
    QStringList choices;
    for (int i = 0; i < map.Count(); ++i)
        if (matches(i)) choices << choiceText(i);
    const QString kept = ChooseOne(choices);
    if (kept.isEmpty()) return false;
    for (int i = map.Count() - 1; i >= 0; --i)
        if (matches(i) && choiceText(i) != kept) map.Delete(i);
    return true;
}

// Only builds the path in the German (0) or English (1) source folder and does not look whether a
// file is there, so it can name the target of a copy that does not exist yet.
QString LanguagePath(bool german, const QString& file)
{
    QString name = file;
    name.replace(u'\\', u'/');
    return HlpSourceFolder(german ? 0 : 1) + name;
}

} // namespace

bool THelpProject::LEDeleteFileEntry(const QString&, const QStringList& data)
{
    // An entry that is already gone also ends in true, as the wanted state is reached.
    if (const int i = FFiles.IndexOf(data.value(0)); i >= 0) FFiles.Delete(i);
    return true;
}

bool THelpProject::LEDeleteFile(const QString& caption, const QStringList& data)
{
    if (KelMessageDlg(Translate("Moechten Sie die Datei wirklich vom Datentraeger loeschen?"), mtConfirmation,
                      MsgButtons({mbYes, mbNo}), 0) != mrYes)
        return false;
    // The second data item tells whether a German copy exists. If it does, that one is deleted,
    // otherwise the English one; the message offers this repair only when exactly one of the two
    // is there.
    const QString path = CheckerTopicPath(StrToBool(data.value(1)) ? 0 : 1, data.value(0));
    // The deleted page stays recoverable among the run's backups.
    if (!path.isEmpty()) BackupHelpFile(path);
    if (path.isEmpty() || !QFile::remove(path)) {
        KelMessageDlg(Translate("Die Datei konnte nicht geloescht werden!"), mtError, MsgButtons({mbOK}), 0);
        return false;
    }
    // The FILES entry goes only after the file has been removed, so a refused or failed deletion
    // leaves the project's list as it was.
    return LEDeleteFileEntry(caption, data);
}

bool THelpProject::LECopyFileLang(const QString&, const QStringList& data)
{
    const bool fromGerman = StrToBool(data.value(1));
    const QString source = CheckerTopicPath(fromGerman ? 0 : 1, data.value(0));
    // Needs a source and no file yet in the other language, so an existing translation is not
    // overwritten.
    if (source.isEmpty() || !CheckerTopicPath(fromGerman ? 1 : 0, data.value(0)).isEmpty()) return false;
    const QString target = LanguagePath(!fromGerman, data.value(0));
    QFile in(source);
    if (!in.open(QIODevice::ReadOnly)) return false;
    const QByteArray bytes = in.readAll();
    // The page may lie in a subfolder that the other language does not have yet.
    QDir().mkpath(QFileInfo(target).path());
    QString error;
    return WriteFileAtomically(target, bytes, error);
}

bool THelpProject::LEReduceAliasToOneEntry(const QString&, const QStringList& data)
{
    const QString alias = data.value(0);
    // Lines are matched by alias, so the user picks which file the alias keeps. Cancelling gives
    // false and leaves the list untouched.
    return KeepOneLine(FAlias, [&alias](const QString& line) { return GetIniStrName(line) == alias; });
}

bool THelpProject::LEReduceFNAliasToOneEntry(const QString&, const QStringList& data)
{
    const QString file = data.value(0);
    // The reverse of the repair above: lines are matched by file, and the user picks the alias
    // that stays.
    return KeepOneLine(FAlias, [&file](const QString& line) { return GetIniStrStrValue(line) == file; });
}

bool THelpProject::LEDeleteAliasEntry(const QString&, const QStringList& data)
{
    // The data hold alias and file separately; joined by "=" they must equal the stored line.
    const int i = FAlias.IndexOf(data.value(0) + u'=' + data.value(1));
    if (i < 0) return false;
    FAlias.Delete(i);
    return true;
}

bool THelpProject::LEAddFileEntry(const QString&, const QStringList& data)
{
    const QString file = data.value(1);
    if (FFiles.IndexOf(file) < 0) FFiles.Add(file);
    return true;
}

bool THelpProject::LEDeleteDoubMapEntry(const QString&, const QStringList& data)
{
    DeleteMapEntries(FMap, data.value(0), true);
    return true;
}

bool THelpProject::LEDeleteMapEntry(const QString&, const QStringList& data)
{
    DeleteMapEntries(FMap, data.value(0), false);
    return true;
}

bool THelpProject::LEDeleteMapDoubIds(const QString&, const QStringList& data)
{
    bool ok = false;
    // The number is checked before the list is touched, so a bad value throws with the map
    // unchanged.
    const int id = data.value(0).trimmed().toInt(&ok);
    if (!ok) throw EMxException(QStringLiteral("'%1' ist kein gültiger Integerwert.").arg(data.value(0)));
    return KeepOneMapEntry(FMap, [this, id](int i) { return FMap.Id(i) == id; });
}

bool THelpProject::LEDeleteMapDoubAliases(const QString&, const QStringList& data)
{
    const QString alias = data.value(0);
    return KeepOneMapEntry(FMap, [this, &alias](int i) { return MapEntryAlias(FMap.Text(i)) == alias; });
}

bool THelpProject::LEApplyTitle(const QString&, const QStringList& data)
{
    try {
        const QString path = data.value(0);
        QString text;
        if (!QFileInfo(path).isFile() || !ReadHelpText(path, text)) return false;
        // The closing tag is part of the search text, so the same words in the heading or body are
        // left alone: with title "Old" and heading "New", only "Old</title>" becomes
        // "New</title>".
        const QString oldTitle = HTMLTitleOfText(text).trimmed() + QStringLiteral("</title>");
        const QString newTitle = HelpPageHeading(text) + QStringLiteral("</title>");
        QStringList lines = text.split(QRegularExpression(QStringLiteral("\r\n|\r|\n")));
        // A text ending in a line end splits into an empty last item; without dropping it the join
        // below would add a blank line at the end of the file.
        if (!lines.isEmpty() && lines.last().isEmpty()) lines.removeLast();
        QString joined = lines.join(QStringLiteral("\r\n")) + QStringLiteral("\r\n");
        // The search goes on behind the inserted text. Starting again at the same place would
        // never end when the new title ends with the old one, as with "A" and "My A".
        for (qsizetype at = joined.indexOf(oldTitle); at >= 0; at = joined.indexOf(oldTitle, at + newTitle.size()))
            joined.replace(at, oldTitle.size(), newTitle);
        QString error;
        return WriteFileAtomically(path, MxEncode1252(joined), error);
    } catch (const std::exception&) {
        return false;
    }
}
