/*
 * Holds a help project in memory and moves it between its project file, the listeners and the
 * other help language's file. Loading first brings the other language's file in step, then splits
 * the lines into sections and feeds them through the setters, which mark the project changed and
 * fire the listeners; the mark is cleared once the data are in. Saving fixes some options, writes
 * the file, then the shared file list and the bookmarks, and syncs the languages last. Switching
 * to another file or folder and destroying the object both save pending edits first, so FChanged
 * decides whether anything is written there.
 */
#include "help/project/ui/HelpProject.h"

#include "foundation/decl/MxExceptions.h"
#include "foundation/process/AtomicSave.h"
#include "foundation/text/MxFormat.h"
#include "foundation/text/StrFuncFiles.h"
#include "foundation/ui/KelDictionary.h"
#include "help/project/ui/HelpFunc.h"
#include "help/runtime/HelpEditing.h"
#include "help/runtime/ui/HlpInfos.h"

#include <QDir>
#include <QFileInfo>
#include <QWidget>

namespace {

// Turns the reader's false result into an EMxException that carries the path and the reader's
// error text, so callers get either the lines or no return at all.
QStringList ReadLinesOrRaise(const QString& path)
{
    QStringList lines;
    QString error;
    if (!ReadHhpLines(path, lines, error))
        throw EMxException(MxFormat(Translate("[%s] kann nicht geoeffnet werden."), {path}) + u' ' + error);
    return lines;
}

// Used for the other language's file. Unlike the project's own file, whose failed write SaveToFile
// reports and returns as false, a failure here raises.
void WriteLinesOrRaise(const QString& path, const QStringList& lines)
{
    // The backup has to come before the write, which replaces the old content.
    HlpInfos().BackupFile(path);
    QString error;
    if (!WriteFileAtomically(path, HhpBytes(lines), error))
        throw EMxException(MxFormat(Translate("Die Hilfedatei %s kann nicht gespeichert werden: %s"), {path, error}));
}

QString FolderOf(const QString& path)
{
    // The result ends in exactly one "/" even at the root: "/help/a.hhp" gives "/help/", and
    // "/a.hhp" gives "/", where the path already ends in it.
    const QString folder = QFileInfo(path).path();
    return folder.endsWith(u'/') ? folder : folder + u'/';
}

} // namespace

MX_DEFINE_CLASS(THelpProject, "THelpProject", TObject)

THelpProject::THelpProject(QObject* owner)
    : QObject(owner), FBookmarkList(std::make_unique<THelpBookmarkList>(this))
{
    // The three lists are members, so the captured pointer stays valid as long as they can call
    // it. Edits made directly on a list reach DoChanged this way, without a setter of the project.
    for (THelpSortedList* list : {&FFiles, &FAlias, &FMap}) list->OnChange = [this] { ListChange(this); };
}

THelpProject::~THelpProject()
{
    // The body runs while the members still exist, so the save can still use the lists, the
    // bookmarks and the listeners. Listeners may therefore be called during destruction, because
    // SaveToFile goes through the setters.
    if (!FChanged) return;
    // A destructor must not throw: the other language's file may be out of reach, the save of this one is
    // reported already.
    try {
        SaveToFile();
    } catch (const EMxException&) {
    }
}

const TPropTable& THelpProject::PublishedProperties() const
{
    using O = THelpProject;
    // Built once and shared by all instances, so the accessors take the object as an argument.
    // ProjectName has no setter because it is derived from FFileName, and RootControl travels as
    // an integer holding the pointer. Files and Alias are set through their lists, whose OnChange
    // then marks the project.
    static const TPropTable table({
        BoolProp<O>(QStringLiteral("MarkChanges"), &O::MarkChanges, &O::SetMarkChanges),
        StrProp<O>(QStringLiteral("ProjectName"), &O::ProjectName, nullptr),
        OrdProp<O>(
            QStringLiteral("RootControl"), pkClass, [](const O& o) { return reinterpret_cast<qint64>(o.RootControl()); },
            [](O& o, qint64 v) { o.SetRootControl(reinterpret_cast<QWidget*>(v)); }),
        StrProp<O>(QStringLiteral("FileName"), &O::FileName, &O::SetFileName),
        StrProp<O>(QStringLiteral("PathName"), &O::PathName, &O::SetPathName),
        StrProp<O>(QStringLiteral("Title"), &O::Title, &O::SetTitle),
        StrProp<O>(QStringLiteral("DefaultTopic"), &O::DefaultTopic, &O::SetDefaultTopic),
        StrProp<O>(QStringLiteral("DefaultWindow"), &O::DefaultWindow, &O::SetDefaultWindow),
        StrProp<O>(QStringLiteral("Language"), &O::Language, &O::SetLanguage),
        StrProp<O>(QStringLiteral("DefaultFont"), &O::DefaultFontText, &O::SetDefaultFontText),
        StrProp<O>(QStringLiteral("CompiledFile"), &O::CompiledFile, &O::SetCompiledFile),
        StrProp<O>(QStringLiteral("ErrorLogFile"), &O::ErrorLogFile, &O::SetErrorLogFile),
        StrProp<O>(QStringLiteral("ContentsFile"), &O::ContentsFile, &O::SetContentsFile),
        OrdProp<O>(QStringLiteral("AutoTOC"), pkInteger, &O::AutoTOC, &O::SetAutoTOC),
        StrProp<O>(QStringLiteral("IndexFile"), &O::IndexFile, &O::SetIndexFile),
        BoolProp<O>(QStringLiteral("AutoIndex"), &O::AutoIndex, &O::SetAutoIndex),
        StrProp<O>(QStringLiteral("FullTextSearchStopListFile"), &O::FullTextSearchStopListFile,
                   &O::SetFullTextSearchStopListFile),
        BoolProp<O>(QStringLiteral("DisplayCompileNotes"), &O::DisplayCompileNotes, &O::SetDisplayCompileNotes),
        BoolProp<O>(QStringLiteral("DisplayCompileProgress"), &O::DisplayCompileProgress,
                    &O::SetDisplayCompileProgress),
        StrProp<O>(QStringLiteral("Compatibility"), &O::Compatibility, &O::SetCompatibility),
        BoolProp<O>(QStringLiteral("Flat"), &O::Flat, &O::SetFlat),
        BoolProp<O>(QStringLiteral("EnhancedDecompilation"), &O::EnhancedDecompilation,
                    &O::SetEnhancedDecompilation),
        BoolProp<O>(QStringLiteral("FullTextSearch"), &O::FullTextSearch, &O::SetFullTextSearch),
        BoolProp<O>(QStringLiteral("BinaryIndex"), &O::BinaryIndex, &O::SetBinaryIndex),
        BoolProp<O>(QStringLiteral("BinaryTOC"), &O::BinaryTOC, &O::SetBinaryTOC),
        ListProp<O>(QStringLiteral("Windows"), &O::Windows, &O::SetWindows),
        ListProp<O>(
            QStringLiteral("Files"), [](const O& o) { return o.FFiles.Texts(); },
            [](O& o, const QStringList& v) { o.FFiles.SetTexts(v); }),
        ListProp<O>(QStringLiteral("MergeFiles"), &O::MergeFiles, &O::SetMergeFiles),
        ListProp<O>(
            QStringLiteral("Alias"), [](const O& o) { return o.FAlias.Texts(); },
            [](O& o, const QStringList& v) { o.FAlias.SetTexts(v); }),
        ListProp<O>(QStringLiteral("Map"), &O::MapLines, &O::SetMapLines),
    });
    return table;
}

void THelpProject::DoChanged()
{
    // The flag is set before the listeners run, so one that asks Changed() gets true. Code that
    // wants the project to count as unchanged must clear the flag after its last call of this
    // method.
    FChanged = true;
    FEventList.Fire(this);
}

void THelpProject::ListChange(TObject*)
{
    DoChanged();
}

void THelpProject::TopicChanged(TObject*)
{
    DoChanged();
}

void THelpProject::Assign(const QObject& source)
{
    const auto* other = qobject_cast<const THelpProject*>(&source);
    if (!other) throw EMxInternal(objectName(), QStringLiteral("Invalid call \"Assign\""));
    // The file names are taken as they are: setting them would save this project and load another.
    FMarkChanges = other->FMarkChanges;
    // The plain fields are copied without notice, and the single DoChanged at the end covers them.
    // The bookmarks, the listeners and the other project's changed mark are not taken over.
    FRootControl = other->FRootControl;
    FBaseContextID = other->FBaseContextID;
    FFileName = other->FFileName;
    FPathName = other->FPathName;
    FOptions = other->FOptions;
    FDefaultFont = other->FDefaultFont;
    FWindows = other->FWindows;
    FMergeFiles = other->FMergeFiles;
    FFiles.SetItems(other->FFiles.Items());
    FAlias.SetItems(other->FAlias.Items());
    FMap.SetItems(other->FMap.Items());
    DoChanged();
}

void THelpProject::SetMarkChanges(bool value)
{
    SetOption(FMarkChanges, value);
}

QString THelpProject::ProjectName() const
{
    // Only the last extension is dropped: "Flow.v2.hhp" gives "Flow.v2". This name also selects
    // the bookmark file and both languages' project files.
    return QFileInfo(FFileName).completeBaseName();
}

void THelpProject::SetRootControl(QWidget* control)
{
    FRootControl = control;
    // The base id must be fetched before NormalizeMap, so that an override already works with the
    // id of the new control.
    FBaseContextID = HlpInfos().GetCtrlBaseContext(control);
    NormalizeMap();
}

void THelpProject::SetFileName(const QString& path)
{
    if (!QFileInfo(path).isFile()) return;
    // Must run before FFileName changes, since SaveToFile writes to the path stored there.
    if (FChanged) SaveToFile();
    FFileName = path;
    FPathName = FolderOf(path);
    LoadFromFile();
    // A last notice once everything is loaded, as the listeners called during loading saw a
    // half-filled project. It sets the mark again, hence the reset on the next line.
    DoChanged();
    FChanged = false;
}

void THelpProject::SetPathName(const QString& folder)
{
    if (folder == FPathName) return;
    if (FChanged) SaveToFile();
    FPathName = folder;
    // Without a project file in the new folder only the path is changed: nothing is loaded and the
    // listeners are not told of it.
    if (FFileName.isEmpty() || !QFileInfo(ConcatPath(folder, FFileName)).isFile()) return;
    LoadFromFile();
    DoChanged();
    FChanged = false;
}

void THelpProject::SetDefaultFont(const TMxFont& font)
{
    FDefaultFont = font;
    DoChanged();
}

void THelpProject::SetDefaultFontText(const QString& text)
{
    TMxFont font;
    try {
        StrToFont(&font, text);
    } catch (const EMxException&) {
        // Text that cannot be read as a font gives the default font, not an error. The assignment
        // also discards whatever was filled in before the exception.
        font = TMxFont{};
    }
    SetDefaultFont(font);
}

void THelpProject::SetWindows(const QStringList& lines)
{
    // No comparison with the old lines, unlike SetOption: setting equal lines still marks the
    // project changed and fires.
    FWindows = lines;
    DoChanged();
}

void THelpProject::SetMergeFiles(const QStringList& lines)
{
    FMergeFiles = lines;
    DoChanged();
}

QString THelpProject::AliasFile(int index) const
{
    const QString& line = FAlias.Text(index);
    const qsizetype eq = line.indexOf(u'=');
    // Only the first "=" separates, so later ones stay in the file name. For
    // "Common_Flow=Common\Flow.htm" the sign is at index 11 and the result starts at 12:
    // "Common\Flow.htm". A line without "=" gives an empty name.
    return eq < 0 ? QString() : line.mid(eq + 1);
}

THelpFileList& THelpProject::HelpFileList() const
{
    // The list belongs to the language, not to this project, so all projects of the current
    // language share it.
    return MainHelpFileList(-1);
}

QString THelpProject::ModuleName() const
{
    return HlpInfos().HHPTitle(parent());
}

QStringList THelpProject::MapLines() const
{
    QStringList lines;
    // One line per entry, its text and id parted by a tab, for example "#define Common_Flow", tab,
    // "1200". SetMapLines reads the lines back.
    for (const THelpSortedList::TItem& item : FMap.Items()) lines.append(item.Text + u'\t' + QString::number(item.Id));
    return lines;
}

void THelpProject::SetMapLines(const QStringList& lines)
{
    std::vector<THelpSortedList::TItem> items;
    for (const QString& line : lines) {
        const THhpMapEntry e = ReadHhpMapLine(line);
        items.push_back({e.Text, e.Id});
    }
    // The entries are collected first and handed over together, replacing the old map as a whole.
    FMap.SetItems(std::move(items));
}

void THelpProject::SetOptionsInFileOrder(const THhpOptions& o)
{
    // Each setter fires only when its value differs, so a listener can be called while later
    // options still hold their old values.
    SetTitle(o.Title);
    SetDefaultTopic(o.DefaultTopic);
    SetDefaultWindow(o.DefaultWindow);
    SetLanguage(o.Language);
    SetCompiledFile(o.CompiledFile);
    SetErrorLogFile(o.ErrorLogFile);
    SetContentsFile(o.ContentsFile);
    SetAutoTOC(o.AutoTOC);
    SetIndexFile(o.IndexFile);
    SetAutoIndex(o.AutoIndex);
    SetFullTextSearchStopListFile(o.FullTextSearchStopListFile);
    SetDisplayCompileNotes(o.DisplayCompileNotes);
    SetDisplayCompileProgress(o.DisplayCompileProgress);
    SetCompatibility(o.Compatibility);
    SetFlat(o.Flat);
    SetEnhancedDecompilation(o.EnhancedDecompilation);
    SetFullTextSearch(o.FullTextSearch);
    SetBinaryIndex(o.BinaryIndex);
    SetBinaryTOC(o.BinaryTOC);
}

THhpContent THelpProject::Content() const
{
    THhpContent c;
    // What is gathered here is what gets written to the project file. The default font and the
    // bookmarks are kept outside it.
    c.Options = FOptions;
    c.Windows = FWindows;
    c.Files = FFiles.Texts();
    c.MergeFiles = FMergeFiles;
    c.Alias = FAlias.Texts();
    for (const THelpSortedList::TItem& item : FMap.Items()) c.Map.push_back({item.Text, item.Id});
    return c;
}

void THelpProject::LoadFromFile()
{
    // Syncing and reading come before the first setter: if either raises, the lists and options in
    // memory are still the old ones.
    SyncLanguages();
    const QStringList lines = ReadLinesOrRaise(FFileName);
    SetMergeFiles(HhpSection(lines, QStringLiteral("MERGE FILES")));
    SetWindows(HhpSection(lines, QStringLiteral("WINDOWS")));
    FFiles.SetTexts(HhpSection(lines, QStringLiteral("FILES")));
    FAlias.SetTexts(HhpSection(lines, QStringLiteral("ALIAS")));
    // Sorting is off while the map lines are taken over and on again before NormalizeMap, which
    // thus meets the complete map.
    FMap.SetSorted(false);
    SetMapLines(HhpSection(lines, QStringLiteral("MAP")));
    FMap.SetSorted(true);
    NormalizeMap();
    SetOptionsInFileOrder(ReadHhpOptions(HhpSection(lines, QStringLiteral("OPTIONS"))));
    // The setters above have marked the project changed, though it now equals its file.
    FChanged = false;
    const QString bookmarks = HlpInfos().BKMFNPath(ProjectName());
    if (QFileInfo(bookmarks).isFile()) FBookmarkList->LoadFromFile(bookmarks);
}

bool THelpProject::SaveToFile()
{
    // A project that never had a file has nowhere to go.
    if (!CanEditHelp() || FFileName.isEmpty()) return false;
    // These options are forced on every save, whatever was loaded or set. They must be set before
    // Content() is taken, and listeners hear of those that really change.
    SetDefaultWindow(QStringLiteral("default"));
    SetFlat(false);
    SetFullTextSearch(true);
    SetBinaryIndex(true);
    SetBinaryTOC(true);
    // Worked on as a copy, so that a refreshed window definition enters through SetWindows and the
    // listeners are told.
    QStringList windows = FWindows;
    if (RefreshDefaultWindow(windows, FOptions.DefaultTopic)) SetWindows(windows);
    HlpInfos().BackupFile(FFileName);
    QString error;
    const bool saved = WriteFileAtomically(FFileName, HhpBytes(HhpLines(Content())), error);
    // Unsaved edits stay marked, so that the next save or the end tries again.
    if (saved) FChanged = false;
    else ReportHelpSaveFailure(FSaveFailureReported, FFileName, error);
    // The file list and the bookmarks are saved even when the project file could not be written;
    // the return value speaks for the project file alone.
    MainHelpFileList(-1).SaveToFile(HlpInfos().HUDFNPath(QString(), THlpInfos::ActLangId()));
    const QString bookmarks = HlpInfos().BKMFNPath(ProjectName());
    // The bookmark folder may not exist yet, and the write needs it.
    QDir().mkpath(QFileInfo(bookmarks).absolutePath());
    FBookmarkList->SaveToFile(bookmarks);
    // Has to follow the write, because it compares the files on disk and not the lists in memory.
    // It can raise after this project's own file is already saved.
    SyncLanguages();
    return saved;
}

void THelpProject::SyncLanguages()
{
    if (!CanEditHelp()) return;
    const QString german = HlpInfos().HHPFNPath(ProjectName(), 0);
    const QString other = HlpInfos().HHPFNPath(ProjectName(), 1);
    const bool isGerman = FFileName == german;
    const QString thisFile = isGerman ? german : other;
    const QString otherFile = isGerman ? other : german;
    // Both languages' files must exist; a missing one is never created here.
    if (!QFileInfo(thisFile).isFile() || !QFileInfo(otherFile).isFile()) return;
    const QStringList otherLines = ReadLinesOrRaise(otherFile);
    const QStringList thisLines = ReadLinesOrRaise(thisFile);
    // The other language's project is written only when its files, aliases or map differ from this one's (in
    // any order: the order of their lines means nothing): a save that changed none of them leaves it as it is.
    const auto same = [&](const QString& section) {
        const auto entries = [&](const QStringList& lines) {
            // Entries are compared trimmed, in lower case, without blank lines and sorted, so
            // "B.htm", "a.htm" equals "A.htm", " b.htm". Duplicates still count: a file listed
            // twice differs from one listed once.
            QStringList list = HhpSection(lines, section);
            for (QString& line : list) line = line.trimmed().toLower();
            list.removeAll(QString());
            list.sort();
            return list;
        };
        return entries(thisLines) == entries(otherLines);
    };
    if (same(QStringLiteral("FILES")) && same(QStringLiteral("ALIAS")) && same(QStringLiteral("MAP"))) return;
    const QStringList result = SyncHhpLines(thisLines, otherLines);
    // A second guard: when the merge yields the very lines already there, neither a backup nor a
    // write takes place.
    if (result != otherLines) WriteLinesOrRaise(otherFile, result);
}
