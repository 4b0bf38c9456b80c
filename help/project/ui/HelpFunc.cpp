/*
 * Keeps records of help files and controls under unique sorted keys, and bookmarks in named sets,
 * and moves them between memory and disk. Records turn themselves into a THudRecord and back;
 * THelpFileList owns them and finds them by binary search over their keys. LoadFromFile fills a
 * list from what can be read and reports damage; SaveToFile goes through SaveHelpFile, which first
 * checks that help may be edited. MainHelpFileList shares one list per language, and
 * DoneMainHelpFileLists saves and frees them all.
 */
#include "help/project/ui/HelpFunc.h"

#include "foundation/decl/MxExceptions.h"
#include "foundation/process/AtomicSave.h"
#include "foundation/text/MxFormat.h"
#include "foundation/text/StrFuncFiles.h"
#include "foundation/ui/KelDictionary.h"
#include "foundation/ui/UiService.h"
#include "help/project/HelpFileStreams.h"
#include "help/project/ui/HelpProject.h"
#include "help/runtime/HelpEditing.h"
#include "help/runtime/ContextIdList.h"
#include "help/runtime/ui/HlpInfos.h"

#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <algorithm>
#include <map>

namespace {

const QString cNotAssigned = QStringLiteral("Not assigned");
constexpr int cBookmarkSlots = 10;


// Whether the help name (with "\") is a file below the current language's source folder, whatever the
// letter case on disk.
bool SourceFileExists(const QString& helpName)
{
    return !ResolveHelpFile(HlpInfos().HlpSourceDir(-1) + FileNameSlash(helpName, false)).isEmpty();
}

int IntOr(const QString& text, int fallback)
{
    // toInt gives 0 for text that is no number, so only ok tells that from a real "0".
    bool ok = false;
    const int value = text.toInt(&ok);
    return ok ? value : fallback;
}

// Needs items in ascending key order. The same comparison orders and matches, so names that differ
// only in letter case are one key.
template <class T, class K>
int FindSorted(const std::vector<std::unique_ptr<T>>& items, const QString& key, K keyOf)
{
    const auto at = std::lower_bound(items.begin(), items.end(), key, [&](const std::unique_ptr<T>& item, const QString& k) {
        return CompareHelpText(keyOf(*item), k) < 0;
    });
    return at != items.end() && CompareHelpText(keyOf(**at), key) == 0 ? static_cast<int>(at - items.begin()) : -1;
}

// Null when the key is taken; the record was moved in, so it is freed then.
template <class T, class K>
T* InsertSorted(std::vector<std::unique_ptr<T>>& items, std::unique_ptr<T> record, K keyOf)
{
    const QString key = keyOf(*record);
    if (FindSorted(items, key, keyOf) >= 0) return nullptr;
    const auto at = std::lower_bound(items.begin(), items.end(), key, [&](const std::unique_ptr<T>& item, const QString& k) {
        return CompareHelpText(keyOf(*item), k) < 0;
    });
    return items.insert(at, std::move(record))->get();
}

QByteArray ReadAllOf(const QString& fileName, bool& exists)
{
    QFile file(fileName);
    // A missing file and one that cannot be opened both give no bytes; exists tells them apart,
    // and the callers stop only for the missing one.
    exists = file.exists();
    if (!exists || !file.open(QIODevice::ReadOnly)) return QByteArray();
    return file.readAll();
}

std::map<int, std::unique_ptr<THelpFileList>>& MainLists()
{
    static std::map<int, std::unique_ptr<THelpFileList>> lists;
    return lists;
}

} // namespace

void ReportHelpSaveFailure(bool& reported, const QString& fileName, const QString& error)
{
    if (reported) return;
    // Set before the dialog opens, so a save that fails while it is open brings no second message.
    // The flag is the caller's and is not reset here, so a list reports once.
    reported = true;
    KelMessageDlg(MxFormat(Translate("Die Hilfedatei %s kann nicht gespeichert werden: %s"), {fileName, error}),
                  mtError, MsgButtons({mbOK}), 0);
}

void ReportHelpFileDamaged(bool& reported, const QString& fileName)
{
    if (reported) return;
    reported = true;
    KelMessageDlg(MxFormat(Translate("Die Hilfedatei %s ist beschaedigt; gelesen wurde nur, was davor steht."),
                           {fileName}),
                  mtWarning, MsgButtons({mbOK}), 0);
}

bool SaveHelpFile(const QString& fileName, const QByteArray& bytes, bool backup, bool& failureReported)
{
    // These two refusals are silent; only a failed write brings a message.
    if (!CanEditHelp() || fileName.isEmpty()) return false;
    // Before the write, which replaces the content that is to be kept.
    if (backup) HlpInfos().BackupFile(fileName);
    QString error;
    if (WriteFileAtomically(fileName, bytes, error)) return true;
    ReportHelpSaveFailure(failureReported, fileName, error);
    return false;
}

// THelpFile

MX_DEFINE_CLASS(THelpFile, "THelpFile", TObject)

THelpFile::THelpFile(THelpFileList* owner) : FOwner(owner), FHelpProject(owner ? owner->HelpProject() : nullptr) {}

void THelpFile::SetFileName(const QString& value)
{
    // Only a record without a folder is given one: the project's folder if the file is there, else
    // "Common", else none. FRelPath is set directly, so the owner hears of one change, not two.
    if (FHelpProject && FRelPath.isEmpty()) {
        const QString project = FHelpProject->ProjectName();
        if (SourceFileExists(JoinHelpPath(project, value))) FRelPath = project;
        else if (SourceFileExists(JoinHelpPath(QStringLiteral("Common"), value))) FRelPath = QStringLiteral("Common");
    }
    FFileName = value;
    Changed();
}

void THelpFile::SetRelPath(const QString& value)
{
    FRelPath = value;
    Changed();
}

void THelpFile::SetState(int value)
{
    FState = value;
    Changed();
}

void THelpFile::SetNote(const QStringList& value)
{
    FNote = value;
    Changed();
}

QString THelpFile::FNRelPath() const
{
    // Also the key the list sorts by: "Common" and "a.htm" give "Common\a.htm".
    return FRelPath.isEmpty() ? FFileName : FRelPath + u'\\' + FFileName;
}

QString THelpFile::FNPath() const
{
    return HlpInfos().HlpSourceDir(-1) + FileNameSlash(FNRelPath(), false);
}

void THelpFile::Assign(const TObject& source)
{
    const auto* other = dynamic_cast<const THelpFile*>(&source);
    // The cast of a pointer gives null for another type, so the call throws before anything is
    // changed.
    if (!other) throw EMxInternal(QStringLiteral("Invalid call \"Assign\""));
    // The name goes first, since SetFileName may look up a folder of its own; SetRelPath then puts
    // the source's in its place.
    SetFileName(other->FileName());
    SetRelPath(other->RelPath());
    SetState(other->State());
    FNote = other->Note();
}

THudRecord THelpFile::Record() const
{
    // ReadRecord looks for these names and kinds, so the two have to change together. RelPath
    // comes after FileName, so the saved folder replaces one that SetFileName found.
    THudRecord r;
    r.ClassName = ClassName();
    r.AddString(QStringLiteral("FileName"), FFileName);
    r.AddString(QStringLiteral("RelPath"), FRelPath);
    r.AddInteger(QStringLiteral("State"), FState);
    r.AddLines(QStringLiteral("Note"), FNote);
    return r;
}

void THelpFile::ReadRecord(const THudRecord& record)
{
    for (const THudProperty& p : record.Properties) {
        // A property of unknown name or of another kind is passed over and leaves its field as it
        // was.
        if (p.Name == QLatin1String("FileName") && p.Kind == THudProperty::hkString) SetFileName(p.Text);
        else if (p.Name == QLatin1String("RelPath") && p.Kind == THudProperty::hkString) SetRelPath(p.Text);
        else if (p.Name == QLatin1String("State") && p.Kind == THudProperty::hkInteger) SetState(p.Integer);
        else if (p.Name == QLatin1String("Note") && p.Kind == THudProperty::hkLines) SetNote(p.Lines);
    }
}

void THelpFile::Changed()
{
    // Silent while FInitializing is set; NewHelpFile and LoadFromStream clear it once the record
    // is listed.
    if (!FInitializing && FOwner) FOwner->HelpFileChanged(this);
}

// TControlForList

MX_DEFINE_CLASS(TControlForList, "TControlForList", TObject)

TControlForList::TControlForList(THelpFileList* owner) : FHelpProject(owner ? owner->HelpProject() : nullptr) {}

QString TControlForList::Control() const
{
    return ControlString(FControlName, FSwitchState, FDepSwitch, FDepSwitchIndex);
}

void TControlForList::SetControl(const QString& value)
{
    const QStringList parts = value.split(QRegularExpression(QStringLiteral("[.,]")));
    const auto part = [&](int i) { return i < parts.size() ? parts[i] : QString(); };
    // "Page.2.Mode" sets state 2, switch "Mode" and index -1; "Page" alone comes back from Control
    // as "Page.-1..-1". Parts after the fourth are dropped.
    FControlName = part(0);
    FSwitchState = IntOr(part(1), -1);
    FDepSwitch = part(2);
    FDepSwitchIndex = IntOr(part(3), -1);
}

QString TControlForList::ControlString(const QString& controlName, int switchState, const QString& depSwitch,
                                       int depSwitchIndex)
{
    return controlName + u'.' + QString::number(switchState) + u'.' + depSwitch + u'.' +
           QString::number(depSwitchIndex);
}

THudRecord TControlForList::Record() const
{
    THudRecord r;
    r.ClassName = ClassName();
    r.AddString(QStringLiteral("ControlName"), FControlName);
    r.AddInteger(QStringLiteral("SwitchState"), FSwitchState);
    r.AddString(QStringLiteral("DepSwitch"), FDepSwitch);
    r.AddInteger(QStringLiteral("DepSwitchIndex"), FDepSwitchIndex);
    r.AddInteger(QStringLiteral("State"), FState);
    r.AddLines(QStringLiteral("Note"), FNote);
    return r;
}

void TControlForList::ReadRecord(const THudRecord& record)
{
    for (const THudProperty& p : record.Properties) {
        const bool isText = p.Kind == THudProperty::hkString;
        const bool isInt = p.Kind == THudProperty::hkInteger;
        // Set directly, with no message to a list. The first four fields make up the key, so they
        // have to be read before the record is added.
        if (p.Name == QLatin1String("ControlName") && isText) FControlName = p.Text;
        else if (p.Name == QLatin1String("SwitchState") && isInt) FSwitchState = p.Integer;
        else if (p.Name == QLatin1String("DepSwitch") && isText) FDepSwitch = p.Text;
        else if (p.Name == QLatin1String("DepSwitchIndex") && isInt) FDepSwitchIndex = p.Integer;
        else if (p.Name == QLatin1String("State") && isInt) FState = p.Integer;
        else if (p.Name == QLatin1String("Note") && p.Kind == THudProperty::hkLines) FNote = p.Lines;
    }
}

// THelpFileList

MX_DEFINE_CLASS(THelpFileList, "THelpFileList", TObject)

THelpFileList::THelpFileList(THelpProject* project)
    : FDefaultHelpFile(std::make_unique<THelpFile>(this)), FHelpProject(project)
{
}

THelpFileList::~THelpFileList() = default;

THelpFile* THelpFileList::HelpFile(int index) const
{
    // Null for an index outside the list, so the -1 of a failed search can be passed straight in.
    // The list keeps ownership.
    return index >= 0 && index < HelpFileCount() ? FHelpFiles[static_cast<std::size_t>(index)].get() : nullptr;
}

TControlForList* THelpFileList::Control(int index) const
{
    return index >= 0 && index < ControlCount() ? FControls[static_cast<std::size_t>(index)].get() : nullptr;
}

int THelpFileList::FindFile(const QString& key) const
{
    // Takes the finished key and does not touch the disk, unlike IndexOfHelpFile, which first
    // completes the name through CheckFN.
    return FindSorted(FHelpFiles, key, [](const THelpFile& f) { return f.FNRelPath(); });
}

int THelpFileList::FindControl(const QString& key) const
{
    return FindSorted(FControls, key, [](const TControlForList& c) { return c.Control(); });
}

QString THelpFileList::CheckFN(const QString& name) const
{
    // A name that has a folder, or a list without project, needs no search. Otherwise the
    // project's folder goes before "Common", as in SetFileName, and a name found in neither comes
    // back as it is.
    if (!FHelpProject || name.contains(u'\\')) return name;
    const QString inProject = JoinHelpPath(FHelpProject->ProjectName(), name);
    if (SourceFileExists(inProject)) return inProject;
    const QString inCommon = JoinHelpPath(QStringLiteral("Common"), name);
    if (SourceFileExists(inCommon)) return inCommon;
    return name;
}

int THelpFileList::IndexOfHelpFile(const QString& name) const
{
    return FindFile(HlpInfos().RelToSourceDir(CheckFN(name), true));
}

THelpFile* THelpFileList::HelpFileByName(const QString& name)
{
    const QString key = HlpInfos().RelToSourceDir(CheckFN(name), true);
    const int i = FindFile(key);
    // Asking for an unknown name adds a record for it; IndexOfHelpFile only looks.
    return i >= 0 ? HelpFile(i) : NewHelpFile(key);
}

int THelpFileList::IndexOfControl(const QString& key) const
{
    return FindControl(key);
}

TControlForList* THelpFileList::ControlByName(const QString& key)
{
    const int i = FindControl(key);
    return i >= 0 ? Control(i) : NewControl(key);
}

THelpFile* THelpFileList::AddHelpFile(std::unique_ptr<THelpFile> record)
{
    // The key the record is filed under: no look-up on disk per record read.
    if (FindFile(record->FNRelPath()) != -1) return nullptr;
    return InsertSorted(FHelpFiles, std::move(record), [](const THelpFile& f) { return f.FNRelPath(); });
}

THelpFile* THelpFileList::NewHelpFile(const QString& name)
{
    auto record = std::make_unique<THelpFile>(this);
    record->SetFileName(name);
    // Taken now, because AddHelpFile moves the record away and frees it when it is refused.
    const QString key = record->FNRelPath();
    THelpFile* added = AddHelpFile(std::move(record));
    if (!added) {
        // Listed already under its key: that record answers for the name.
        const int i = FindFile(key);
        return i >= 0 ? HelpFile(i) : HelpFile(IndexOfHelpFile(name));
    }
    added->SetInitializing(false);
    return added;
}

TControlForList* THelpFileList::AddControl(std::unique_ptr<TControlForList> record)
{
    return InsertSorted(FControls, std::move(record), [](const TControlForList& c) { return c.Control(); });
}

TControlForList* THelpFileList::NewControl(const QString& key)
{
    auto record = std::make_unique<TControlForList>(this);
    record->SetControl(key);
    const QString own = record->Control();
    // ControlByName("Page") never finds "Page.-1..-1" by the short key, so a second call gets here
    // again: the new record is refused and the listed one, searched by its full key, is returned.
    if (TControlForList* added = AddControl(std::move(record))) return added;
    return Control(FindControl(own));
}

void THelpFileList::DelHelpFile(int index)
{
    if (index >= 0 && index < HelpFileCount()) FHelpFiles.erase(FHelpFiles.begin() + index);
}

void THelpFileList::DelControl(int index)
{
    if (index >= 0 && index < ControlCount()) FControls.erase(FControls.begin() + index);
}

void THelpFileList::Clear()
{
    FHelpFiles.clear();
    FControls.clear();
}

void THelpFileList::HelpFileChanged(THelpFile* record)
{
    FOnChange.Fire(record);
}

QByteArray THelpFileList::SaveToStream() const
{
    THudContent content;
    for (const auto& f : FHelpFiles) content.Files.push_back(f->Record());
    for (const auto& c : FControls) content.Controls.push_back(c->Record());
    return HudBytes(content);
}

bool THelpFileList::LoadFromStream(const QByteArray& bytes)
{
    Clear();
    THudContent content;
    // Damage does not stop the loading: the records read up to it are listed, and only the result
    // tells.
    const bool intact = ReadHud(bytes, content);
    for (const THudRecord& r : content.Files) {
        auto record = std::make_unique<THelpFile>(this);
        record->ReadRecord(r);
        // Of records with the same key the first one stays. A record is filled before it is added,
        // as the key comes from its fields.
        if (THelpFile* added = AddHelpFile(std::move(record))) added->SetInitializing(false);
    }
    for (const THudRecord& r : content.Controls) {
        auto record = std::make_unique<TControlForList>(this);
        record->ReadRecord(r);
        AddControl(std::move(record));
    }
    return intact;
}

void THelpFileList::LoadFromFile(const QString& fileName)
{
    // Kept even when there is no such file, so a later SaveToFile can create it.
    FFileName = fileName;
    bool exists = false;
    const QByteArray bytes = ReadAllOf(fileName, exists);
    if (!exists) return;
    if (!LoadFromStream(bytes)) ReportHelpFileDamaged(FDamageReported, fileName);
}

bool THelpFileList::SaveToFile(const QString& fileName)
{
    // An empty name means the file last loaded from. Unlike bookmarks, help files are backed up
    // before each write.
    return SaveHelpFile(fileName.isEmpty() ? FFileName : fileName, SaveToStream(), true, FSaveFailureReported);
}

// THelpBookmarkList

MX_DEFINE_CLASS(THelpBookmarkList, "THelpBookmarkList", TObject)

int THelpBookmarkList::IndexOf(const QString& name) const
{
    for (int i = 0; i < Count(); ++i)
        if (FBookmarks[static_cast<std::size_t>(i)].first.compare(name, Qt::CaseInsensitive) == 0) return i;
    return -1;
}

QStringList& THelpBookmarkList::Bookmarks(const QString& name)
{
    if (IndexOf(name) < 0) {
        // Entered first, because ClearBookmarkList fills only a set it finds by name.
        FBookmarks.emplace_back(name, QStringList());
        ClearBookmarkList(name);
    }
    return FBookmarks[static_cast<std::size_t>(IndexOf(name))].second;
}

void THelpBookmarkList::ClearBookmarkList(const QString& name)
{
    const int i = IndexOf(name);
    if (i < 0) return;
    QStringList& cells = FBookmarks[static_cast<std::size_t>(i)].second;
    cells.clear();
    for (int k = 0; k < cBookmarkSlots; ++k) cells.append(cNotAssigned);
}

void THelpBookmarkList::Clear()
{
    FBookmarks.clear();
}

QByteArray THelpBookmarkList::SaveToStream() const
{
    TBookmarkSets sets;
    for (const auto& [name, cells] : FBookmarks) {
        QString text;
        for (const QString& cell : cells) text += cell + QStringLiteral("\r\n");
        sets.emplace_back(name, text);
    }
    return BkmBytes(sets);
}

bool THelpBookmarkList::LoadFromStream(const QByteArray& bytes)
{
    TBookmarkSets sets;
    const bool intact = ReadBkm(bytes, sets);
    // No Clear here: sets that the bytes do not name stay as they are.
    for (const auto& [name, text] : sets) {
        QStringList lines = text.split(QRegularExpression(QStringLiteral("\r\n|\r|\n")));
        // Each cell was saved with a line end, so ten cells split into eleven pieces and the last,
        // empty one goes.
        if (!lines.isEmpty() && lines.last().isEmpty()) lines.removeLast();
        QStringList& cells = Bookmarks(name);
        cells = lines;
        // A set with nine or eleven lines is not padded or cut: all ten slots become free.
        if (cells.size() != cBookmarkSlots) ClearBookmarkList(name);
    }
    return intact;
}

void THelpBookmarkList::LoadFromFile(const QString& fileName)
{
    FFileName = fileName;
    bool exists = false;
    const QByteArray bytes = ReadAllOf(fileName, exists);
    if (!exists) return;
    if (!LoadFromStream(bytes)) ReportHelpFileDamaged(FDamageReported, fileName);
}

bool THelpBookmarkList::SaveToFile(const QString& fileName)
{
    return SaveHelpFile(fileName.isEmpty() ? FFileName : fileName, SaveToStream(), false, FSaveFailureReported);
}

// The shared lists

THelpFileList& MainHelpFileList(int language)
{
    // Resolved before the look-up, so -1 and the id of the current language share one list.
    if (language == -1) language = THlpInfos::ActLangId();
    std::unique_ptr<THelpFileList>& list = MainLists()[language];
    if (!list) {
        list = std::make_unique<THelpFileList>();
        list->LoadFromFile(HlpInfos().HUDFNPath(QString(), language));
    }
    return *list;
}

void DoneMainHelpFileLists()
{
    // A slot may hold null, as MainHelpFileList makes it before the list. Saving comes before the
    // clearing, after which references to the lists are dead and the next use loads from disk
    // again.
    for (auto& [language, list] : MainLists())
        if (list) list->SaveToFile();
    MainLists().clear();
}
