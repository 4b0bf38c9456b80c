// The checks of the project file's sections against each other, the context-id list and the disk.

#include "help/checker/CheckerText.h"
#include "help/checker/LinkErrors.h"

#include "foundation/text/StrFunc.h"
#include "foundation/text/StrFuncFiles.h"
#include "foundation/text/StrFuncIni.h"
#include "help/project/HelpProjectFile.h"
#include "help/project/ui/HelpProject.h"
#include "help/runtime/HlpFiles.h"
#include "help/runtime/ui/HelpContextIDs.h"

#include <QFileInfo>
#include <QHash>
#include <QSet>

using namespace CheckerText;

namespace {

// The alias of a map entry: its text without "#define", trimmed.
QString MapAlias(const THelpProject& project, int index)
{
    QString text = project.Map().Text(index);
    // The repairs reduce a map text in the same way before comparing. If one side changes, the
    // other must follow, or a repair no longer finds the entry its message names.
    text.remove(QStringLiteral("#define"));
    return text.trimmed();
}

// Names are compared with letter case ignored.
QString NameKey(const QString& name)
{
    // The folded form serves only as a lookup key; messages and repair data keep the spelling from
    // the project file.
    return name.toCaseFolded();
}

// Gathered once so that the checks can test many ids without walking the map each time. Repeated
// ids collapse into one.
QSet<int> MapIds(const THelpProject& project)
{
    QSet<int> ids;
    for (int i = 0; i < project.Map().Count(); ++i) ids.insert(project.MapId(i));
    return ids;
}

} // namespace

// Lists the dialog controls that use an id, so the reader can judge what a repair would affect.
// The aliasForm flag changes only the wording; the lookup goes by id in both cases.
QString TLinkErrors::CtrlsText(int contextId, bool aliasForm) const
{
    THelpProject::TCtrlList controls;
    FHelpProject->CtrlsOfId(controls, contextId);
    if (controls.empty())
        return aliasForm ? Translate("<br><br>Der Alias wird von ") + Span(Translate("keinem"), "important") + Translate(" Dialogelement verwendet.")
                         : Translate("<br>Die Context-ID wird von ") + Span(Translate("keinem"), "important") + Translate(" Dialogelement verwendet.");
    QString text = aliasForm ? Translate("<br><br>Folgende Dialogelemente verwenden den Alias:<ul>")
                             : Translate("<br>Folgende Dialogelemente verwenden diese Context-ID:<ul>");
    for (const auto& control : controls) text += QStringLiteral("<li>") + Esc(control.first) + QStringLiteral("</li>");
    return text + QStringLiteral("</ul>");
}

// Says in which languages the file exists and sets kind along with it: a hint while at least one
// language has it, a warning when none does. The sentence is complete, so callers can append their
// own.
QString TLinkErrors::DiskSentence(const QString& file, bool german, bool english, TELinkErrorKind& kind) const
{
    const QString start = Translate("Die Datei ") + Q + Span(Esc(file), "filename") + Q;
    const QString onDisk = Translate(" auf dem Datentraeger ") + Span(Translate("vorhanden"), "important") + u'.';
    kind = lekHint;
    if (german && english) return start + Translate(" ist in ") + Span(Translate("beiden Sprachen"), "important") + onDisk;
    if (english) return start + Translate(" ist nur auf ") + Span(Translate("englisch"), "important") + onDisk;
    if (german) return start + Translate(" ist nur auf ") + Span(Translate("deutsch"), "important") + onDisk;
    kind = lekWarning;
    return start + Translate(" ist in ") + Span(Translate("keiner Sprache"), "warning") + onDisk;
}

void TLinkErrors::CheckFilesExisting()
{
    const QStringList project{FHelpProject->FileName()};
    // The names are taken out as a list of their own, and the loop walks that list instead of the
    // project's.
    const QStringList files = FHelpProject->Files().Texts();
    for (const QString& file : files) {
        const bool german = !CheckerTopicPath(0, file).isEmpty();
        const bool english = !CheckerTopicPath(1, file).isEmpty();
        // A file counts as present only when both languages have it; one missing copy is enough
        // for a message.
        if (german && english) continue;
        TELinkErrorKind kind;
        const QString description = DiskSentence(file, german, english, kind) +
                                    Translate(" Sie ist aber in der FILES-Section eingetragen!<br>Das erzeugt eine Warnung ") +
                                    Translate("beim Kompilieren und kann zu einer Fehlerseite in der kompilierten ") +
                                    Translate("Hilfe fuehren.");
        const QString caption = Translate("Fehlende Datei ") + Q + file + Q;
        // The order is fixed by the repairs: LEDeleteFile and LECopyFileLang read the file name at
        // position 0 and the German flag at position 1.
        const QStringList data{file, BoolToStr(german), BoolToStr(english)};
        // With exactly one copy on disk it can be deleted or copied to the other language, so
        // three repairs are offered. With none, only removing the entry makes sense. Captions and
        // repairs are parallel lists and must stay in the same order.
        if (german || english)
            AddError(2, kind, caption, description,
                     {Translate("Eintrag loeschen"), Translate("Datei loeschen"), Translate("Datei kopieren")},
                     {ProjectFix(FHelpProject, &THelpProject::LEDeleteFileEntry), ProjectFix(FHelpProject, &THelpProject::LEDeleteFile),
                      ProjectFix(FHelpProject, &THelpProject::LECopyFileLang)},
                     data, project);
        else
            AddError(1, kind, caption, description, {Translate("Eintrag loeschen")},
                     {ProjectFix(FHelpProject, &THelpProject::LEDeleteFileEntry)}, data, project);
    }
}

// Sorts repeated map entries into three groups in one pass: the same line again, one alias with
// several ids, and one id with several aliases. For A=1, A=1, A=2, B=1 the second line goes to
// entries, the third to aliases with "1|2", and the fourth to ids with "A|B". Returns true when
// all three groups are empty.
bool TLinkErrors::CheckDoubMapFiles()
{
    TErrorCountList entries, aliases, ids;
    // Of the entries above: each line, the id of the first with a name, the alias of the first with an id.
    QSet<QString> lines;
    QHash<QString, QString> idOfName, aliasOfId;
    const THelpProject& project = *FHelpProject;
    for (int i = 0; i < project.Map().Count(); ++i) {
        const QString alias = MapAlias(project, i);
        const QString id = Num(project.MapId(i));
        const QString e = alias + u'=' + id;
        // An exact repeat is reported only as such. Without this branch it would also show up as a
        // repeated alias and a repeated id.
        if (lines.contains(NameKey(e))) {
            AddToErrorList(entries, e, QString());
        } else {
            // Both tests run, so one line can land in both groups: after B=1 and A=2, the line A=1
            // repeats alias A and id 1.
            if (const auto j = idOfName.constFind(NameKey(alias)); j != idOfName.cend())
                AddToErrorList(aliases, alias, *j + u'|' + id);
            if (const auto j = aliasOfId.constFind(id); j != aliasOfId.cend()) AddToErrorList(ids, id, *j + u'|' + alias);
        }
        lines.insert(NameKey(e));
        // Inserting into a QHash replaces an existing value, so the test before it is what keeps
        // the first id; the next line does the same for the first alias.
        if (const QString name = NameKey(GetIniStrName(e)); !idOfName.contains(name)) idOfName.insert(name, id);
        if (!aliasOfId.contains(id)) aliasOfId.insert(id, alias);
    }
    const QStringList file{project.FileName()};
    // The key has the form "alias=id", which is exactly what DeleteMapEntries builds to find the
    // entries to remove.
    for (const TErrorCount& e : entries)
        AddError(6, lekError, Translate("Mehrfacher Eintrag ") + Q + e.Key + Q + Translate(" in der MAP"),
                 Translate("Der Eintrag ") + Q + Span(Esc(e.Key), "filename") + Q + Translate(" kommt in der MAP-Section ") +
                     Span(Num(e.Count) + Translate(" mal"), "warning") + Translate(" vor."),
                 {Translate("Ueberfluessige loeschen")}, {ProjectFix(FHelpProject, &THelpProject::LEDeleteDoubMapEntry)}, {e.Key}, file);
    // The aliases arrive joined by "|" and are shown with commas. The replacement works on a copy
    // because the collected record is const.
    for (const TErrorCount& d : ids)
        AddError(7, lekError, Translate("Mehrfache Context-ID ") + d.Key + Translate(" in der MAP"),
                 Translate("Die Context-ID ") + Span(Esc(d.Key), "filename") + Translate(" kommt in der MAP-Section ") +
                     Span(Num(d.Count) + Translate(" mal"), "warning") + Translate(" vor.<br><br>Folgende Aliase werden zugewiesen: ") +
                     Span(Esc(QString(d.Values).replace(u'|', QStringLiteral(", "))), "filename"),
                 {Translate("Ueberfluessige loeschen")}, {ProjectFix(FHelpProject, &THelpProject::LEDeleteMapDoubIds)}, {d.Key}, file);
    for (const TErrorCount& a : aliases) {
        const QStringList idList = a.Values.split(u'|', Qt::SkipEmptyParts);
        QString idText = Translate("<br><br>Keine Context-IDs gefunden!");
        if (!idList.isEmpty()) {
            idText = Translate("<br><br>Folgende Context-IDs werden zugewiesen: <ul>");
            // Each id is followed by the controls that use it, which helps in choosing the id to
            // keep.
            for (const QString& id : idList)
                idText += QStringLiteral("<li>") + Span(Esc(id), "important") + CtrlsText(id.toInt(), false) + QStringLiteral("</li>");
            idText += QStringLiteral("</ul>");
        }
        AddError(8, lekError, Translate("Mehrfacher Alias ") + Q + a.Key + Q + Translate(" in der MAP"),
                 Translate("Der Alias ") + Q + Span(Esc(a.Key), "filename") + Q + Translate(" kommt in der MAP-Section ") +
                     Span(Num(a.Count) + Translate(" mal"), "warning") + Translate(" vor.") + idText,
                 {Translate("Ueberfluessige loeschen")}, {ProjectFix(FHelpProject, &THelpProject::LEDeleteMapDoubAliases)}, {a.Key}, file);
    }
    return entries.empty() && aliases.empty() && ids.empty();
}

// Finds aliases that occur more than once and files reached through more than one alias. For A=x,
// A=y, B=x the second line reports alias A and the third reports file x. Returns true when neither
// kind was found.
bool TLinkErrors::CheckAliasBidirectional()
{
    TErrorCountList aliases, files;
    const QStringList lines = FHelpProject->Alias().Texts();
    // How often each name and each file stands in the lines read so far (at the end: in all of them).
    QHash<QString, int> names, values;
    for (const QString& line : lines) {
        const QString name = GetIniStrName(line);
        const QString value = GetIniStrStrValue(line);
        // A line whose alias is already known is reported for the alias only; its file is then not
        // tested. Aliases are compared without regard to letter case, file names exactly.
        if (names.contains(NameKey(name)))
            AddToErrorList(aliases, name, QString());
        else if (values.contains(value))
            AddToErrorList(files, value, QString());
        // Counting comes after the tests, otherwise each line would find itself and be reported as
        // a repeat.
        ++names[NameKey(name)];
        ++values[value];
    }
    const QStringList file{FHelpProject->FileName()};
    // Runs only after the loop, when the two tables cover the whole section, so the messages can
    // give the full number of occurrences. It must fold names the way the loop did.
    const auto count = [&](const QString& text, bool byName) {
        return byName ? names.value(NameKey(text)) : values.value(text);
    };
    for (const TErrorCount& a : aliases)
        AddError(3, lekError, Translate("Mehrfacher Alias ") + Q + a.Key + Q,
                 Translate("Der Eintrag ") + Q + Span(Esc(a.Key), "filename") + Q + Translate(" kommt in der Alias-Section ") +
                     Span(Num(count(a.Key, true)) + Translate(" mal"), "warning") + Translate(" vor."),
                 {Translate("Ueberzaehlige loeschen")}, {ProjectFix(FHelpProject, &THelpProject::LEReduceAliasToOneEntry)}, {a.Key}, file);
    for (const TErrorCount& f : files)
        AddError(4, lekError, Translate("Mehrfacher Dateiname ") + Q + f.Key + Q,
                 Translate("Der Dateiname ") + Q + Span(Esc(f.Key), "filename") + Q + Translate(" ist in der Alias-Section ") +
                     Span(Num(count(f.Key, false)) + Translate(" mal unterschiedlichen"), "warning") + Translate(" Aliasen zugewiesen."),
                 {Translate("Ueberzaehlige loeschen")}, {ProjectFix(FHelpProject, &THelpProject::LEReduceFNAliasToOneEntry)}, {f.Key}, file);
    return aliases.empty() && files.empty();
}

// Reports aliases that point to a file not listed in FILES, and adds whether the file is on disk
// and whether the map uses the alias, so the user can choose between deleting the alias and adding
// the file.
void TLinkErrors::CheckAliasInFiles()
{
    const QStringList lines = FHelpProject->Alias().Texts();
    for (const QString& line : lines) {
        const QString alias = GetIniStrName(line);
        const QString file = GetIniStrStrValue(line);
        if (FHelpProject->Files().IndexOf(file) >= 0) continue;
        // DiskSentence fills this in, but the message below is an error whatever the disk says,
        // since the missing FILES entry is what counts.
        TELinkErrorKind kind;
        QString note = DiskSentence(file, !CheckerTopicPath(0, file).isEmpty(), !CheckerTopicPath(1, file).isEmpty(), kind);
        // An alias in the map may have controls depending on it, so they are listed here. If it
        // occurs there more than once, only the id at the index found is followed.
        if (const int m = FHelpProject->MapIndexOf(alias); m >= 0)
            note += Translate("<br><br>Der Alias wird in der MAP-Section verwendet!") + CtrlsText(FHelpProject->MapId(m), true);
        else
            note += Translate("<br><br>Der Alias taucht in der MAP-Section nicht auf.");
        // Both repairs share these data: LEDeleteAliasEntry joins alias and file into the line to
        // delete, while LEAddFileEntry takes the file from position 1.
        AddError(5, lekError, Translate("Alias ") + Q + alias + Q + Translate(" ohne FILES-Eintrag"),
                 Translate("Der Alias ") + Q + Span(Esc(alias), "filename") + Q + Translate(" verweist auf die Datei ") + Q +
                     Span(Esc(file), "filename") + Q + Translate(", die in der FILES-Section ") +
                     Translate("fehlt. Sie wird daher beim kompilieren nicht in das Projekt gelinkt. ") +
                     Translate("In der ALIAS-Section wird jedoch auf sie verwiesen!<br><br>") + note,
                 {Translate("Eintrag loeschen"), Translate("Datei hinzufuegen")},
                 {ProjectFix(FHelpProject, &THelpProject::LEDeleteAliasEntry), ProjectFix(FHelpProject, &THelpProject::LEAddFileEntry)},
                 {alias, file}, {FHelpProject->FileName()});
    }
}

void TLinkErrors::CheckMapInAlias()
{
    QSet<QString> names;
    // The alias names are gathered once, folded, so that each map entry below needs a single
    // lookup.
    for (const QString& line : FHelpProject->Alias().Texts()) names.insert(NameKey(GetIniStrName(line)));
    for (int i = 0; i < FHelpProject->Map().Count(); ++i) {
        const QString alias = MapAlias(*FHelpProject, i);
        if (names.contains(NameKey(alias))) continue;
        const int id = FHelpProject->MapId(i);
        // One message per map entry, so an unknown alias with two ids is reported twice. The data
        // name alias and id together, and the repair removes only entries matching both.
        AddError(9, lekError, Translate("Map-Eintrag ") + Q + alias + Q + Translate(" ohne ALIAS-Eintrag"),
                 Translate("Der Alias ") + Q + Span(Esc(alias), "filename") + Q +
                     Translate(" wird in der MAP-Section verwendet, taucht aber in der ALIAS-Section nicht auf.") +
                     Translate(" Er ist der Context-ID ") + Span(Num(id), "filename") + Translate(" zugewiesen.") + CtrlsText(id, true),
                 {Translate("Eintrag loeschen")}, {ProjectFix(FHelpProject, &THelpProject::LEDeleteMapEntry)}, {alias + u'=' + Num(id)},
                 {FHelpProject->FileName()});
    }
}

// Finds controls listed more than once among the context ids, whether their ids agree or differ.
// Returns true when there are none.
bool TLinkErrors::CheckDoubCtrl()
{
    TErrorCountList controls;
    // The id of the first item of each control.
    QHash<QString, QString> firstIds;
    for (int i = 0; i < FHelpContextIDs->Count(); ++i) {
        const THelpID& item = FHelpContextIDs->Items(i);
        const QString key = item.LineStringWithoutId();
        // The first occurrence is only remembered. From the second on, its id is passed along with
        // the current one, so the message can show the id that was met before the repeat was
        // noticed.
        if (const auto j = firstIds.constFind(NameKey(key)); j != firstIds.cend())
            AddToErrorList(controls, key, *j + u'|' + Num(item.ID));
        else
            firstIds.insert(NameKey(key), Num(item.ID));
    }
    // The repair holds the list pointer and not this object, so the list has to live as long as
    // the repair can still be called.
    THelpContextIDs* list = FHelpContextIDs;
    const TLinkErrorFixProc fix = [list](const QString& caption, const QStringList& data) {
        return list->LEDeleteDoubCtrls(caption, data);
    };
    // The set of map ids is built only when there is something to report.
    const QSet<int> mapIds = controls.empty() ? QSet<int>() : MapIds(*FHelpProject);
    for (const TErrorCount& c : controls) {
        QStringList distinct;
        QList<int> occurrences;
        // Counts each distinct id in order of first appearance; the two lists run in parallel.
        // "5|7|5" gives the ids 5 and 7 with the counts 2 and 1.
        for (const QString& id : c.Values.split(u'|')) {
            const qsizetype at = distinct.indexOf(id);
            if (at < 0) {
                distinct << id;
                occurrences << 1;
            } else
                ++occurrences[at];
        }
        QString idText = QStringLiteral("<ul>");
        for (qsizetype k = 0; k < distinct.size(); ++k) {
            const int id = distinct[k].toInt();
            // Id 0 is not called unused even though the map may lack it; CheckIdInMap leaves it
            // out as well.
            const bool unused = id != 0 && !mapIds.contains(id);
            idText += Translate("<li>Die Context-ID ") + Span(Esc(distinct[k]), "important") + Translate(" kommt ") +
                      Span(Num(occurrences[k]), "important") + Translate(" mal vor. ") + Translate("Sie wird in der MAP-Section ") +
                      Span(unused ? Translate("nicht verwendet") : Translate("verwendet"), "important") + QStringLiteral(".</li>");
        }
        idText += QStringLiteral("</ul>");
        AddError(10, lekError, Translate("Mehrfaches Dialogelement ") + c.Key,
                 Translate("Das Dialogelement ") + Q + Span(Esc(c.Key), "filename") + Q +
                     Translate(" wird mehrfach mit folgenden Context-IDs verwendet:<ul>") + idText,
                 {Translate("Ueberfluessige loeschen")}, {fix}, {c.Key}, {FHelpContextIDs->ccxFileName()});
    }
    return controls.empty();
}

// Looks for ids that the context-id list uses but the map does not know, and gathers the controls
// by id, so an id shared by several controls gives one message.
void TLinkErrors::CheckIdInMap()
{
    TErrorCountList ids;
    const QSet<int> mapIds = MapIds(*FHelpProject);
    for (int i = 0; i < FHelpContextIDs->Count(); ++i) {
        const THelpID& item = FHelpContextIDs->Items(i);
        if (item.ID == 0 || mapIds.contains(item.ID)) continue;
        // The name is turned into markup here, either escaped or as the italic placeholder. The
        // list below therefore inserts it unchanged; escaping it again would show the tags as
        // text.
        const QString name = item.CtrlName.isEmpty() ? Translate("<i>Kein Dialogelement</i>") : Esc(item.CtrlName);
        AddToErrorList(ids, Num(item.ID), name);
    }
    THelpContextIDs* list = FHelpContextIDs;
    const TLinkErrorFixProc fix = [list](const QString& caption, const QStringList& data) { return list->LEDeleteID(caption, data); };
    for (const TErrorCount& id : ids) {
        const QStringList names = id.Values.split(u'|', Qt::SkipEmptyParts);
        QString controls = QStringLiteral("<ul>");
        for (const QString& name : names) controls += QStringLiteral("<li>") + name + QStringLiteral("</li>");
        controls += QStringLiteral("</ul>");
        // Two files are named because the mismatch lies between them, the id list and the project
        // file; the repair acts on the id list.
        AddError(11, lekError, Translate("ID ") + id.Key + Translate(" nicht in MAP-Section"),
                 Translate("Die Context-ID ") + Span(id.Key, "filename") +
                     Translate(" wird in der ccx verwendet, es gibt aber keine Zuordnung in der hhp.<br>") +
                     (names.isEmpty() ? Translate("Die ID wird nicht verwendet.")
                                      : Translate("Folgende Dialogelemente verwenden die ID:") + controls),
                 {Translate("Eintrag loeschen")}, {fix}, {id.Key}, {FHelpContextIDs->ccxFileName(), FHelpProject->FileName()});
    }
}

// Compares the OPTIONS section with what the project expects. Its messages share one number and
// carry no repairs, so the user has to correct the settings by hand. Without a project nothing is
// checked.
void TLinkErrors::CheckHHPOptions()
{
    if (!FHelpProject) return;
    QStringList lines;
    QString error;
    // What is on disk counts here, not the project's unsaved changes.
    if (!ReadHhpLines(FHelpProject->FileName(), lines, error)) lines.clear();
    const THhpOptions options = ReadHhpOptions(HhpSection(lines, QStringLiteral("OPTIONS")));
    const QStringList file{FHelpProject->FileName()};
    const auto report = [&](TELinkErrorKind kind, const QString& caption, const QString& description) {
        AddError(24, kind, caption, description, {}, {}, {}, file);
    };
    const QString module = FHelpProject->ModuleName();
    // The comparison is exact, so a title differing only in letter case is reported too.
    if (options.Title != module)
        report(lekHint, Translate("Titel der chm-Datei falsch?"),
               Translate("Titel der chm (") + Span(Esc(options.Title), "important") + Translate(") unterscheidet sich von der Modulbezeichnung (") +
                   Span(Esc(module), "important") + QStringLiteral(")."));
    QString topic = options.DefaultTopic;
    topic.replace(u'\\', u'/');
    // The topic is taken relative to the project folder. An empty setting is tested first, because
    // the joined path would then carry no file name to look for.
    if (topic.isEmpty() || ResolveHelpFile(ConcatPath(FHelpProject->PathName(), topic)).isEmpty())
        report(lekHint, Translate("Default Topic nicht gefunden"), Translate("Konnte die Datei des Default Topic nicht finden."));
    bool window = false;
    // Window names are compared without regard to letter case. The flag stays set once a line
    // matches, so later lines cannot clear it.
    for (const QString& line : FHelpProject->Windows())
        window = window || GetIniStrName(line).compare(options.DefaultWindow, Qt::CaseInsensitive) == 0;
    if (!window)
        report(lekHint, Translate("Default Window nicht gefunden"), Translate("Konnte den Eintrag des Default window nicht finden."));
    // Tests the setting first and the disk second, so each of the two files gives at most one
    // message: a wrong name hides the question whether the expected file exists.
    const auto checkFile = [&](const QString& value, const QString& expected, const QString& path, const char* kind) {
        const QString k = QLatin1String(kind);
        if (value != expected)
            report(lekError, k + Translate("-Eintrag falsch"),
                   Translate("Der Eintrag für die ") + k + Translate("-Datei (") + Span(Esc(value), "important") +
                       Translate(") ist in den Options falsch hinterlegt (") + Span(Esc(expected), "important") + QStringLiteral(")."));
        else if (ResolveHelpFile(path).isEmpty())
            report(lekError, k + Translate("-Datei nicht gefunden!"),
                   Translate("Die ") + k + Translate("-Datei konnte nicht gefunden werden (") + Span(Esc(path), "important") + QStringLiteral(")."));
    };
    // The two forms of the name serve different purposes: the one made with false is compared with
    // the setting, the one made with true is looked up on disk.
    checkFile(options.ContentsFile, FHelpProject->HHCFileName(false), FHelpProject->HHCFileName(true), "HHC");
    checkFile(options.IndexFile, FHelpProject->HHKFileName(false), FHelpProject->HHKFileName(true), "HHK");
}
