#pragma once

#include "foundation/decl/MxClasses.h"
#include "foundation/process/BasicClasses.h"

#include <QString>
#include <QStringList>
#include <memory>
#include <vector>

class THelpFileList;
class THelpProject;
struct THudRecord;

// The editing state and note of one topic file. Silent while Initializing: the list clears that once it has
// taken the record over, and from then on every change is told to the list's listeners.
class THelpFile : public TObject
{
    MX_DECLARE_CLASS()
public:
    explicit THelpFile(THelpFileList* owner);

    QString FileName() const { return FFileName; }
    // Fills an empty RelPath first: the project's sub-folder or "Common", wherever the file is.
    void SetFileName(const QString& value);
    QString RelPath() const { return FRelPath; }
    void SetRelPath(const QString& value);
    int State() const { return FState; }
    void SetState(int value);
    const QStringList& Note() const { return FNote; }
    void SetNote(const QStringList& value);

    // RelPath and FileName joined by "\", the list's key.
    QString FNRelPath() const;
    // The file in the current language's source folder.
    QString FNPath() const;
    bool Initializing() const { return FInitializing; }
    void SetInitializing(bool value) { FInitializing = value; }
    THelpProject* HelpProject() const { return FHelpProject; }

    // From another THelpFile; any other object raises EMxInternal.
    void Assign(const TObject& source);

    THudRecord Record() const;
    void ReadRecord(const THudRecord& record);

private:
    void Changed();

    THelpFileList* FOwner;
    QString FFileName;
    QString FRelPath;
    int FState = 0;
    QStringList FNote;
    THelpProject* FHelpProject;
    bool FInitializing = true;
};

// The editing state and note of one documented control, keyed by its Control text
// ("<control>.<switch state>.<dependent switch>.<its index>").
class TControlForList : public TObject
{
    MX_DECLARE_CLASS()
public:
    explicit TControlForList(THelpFileList* owner);

    QString ControlName() const { return FControlName; }
    void SetControlName(const QString& value) { FControlName = value; }
    int SwitchState() const { return FSwitchState; }
    void SetSwitchState(int value) { FSwitchState = value; }
    QString DepSwitch() const { return FDepSwitch; }
    void SetDepSwitch(const QString& value) { FDepSwitch = value; }
    int DepSwitchIndex() const { return FDepSwitchIndex; }
    void SetDepSwitchIndex(int value) { FDepSwitchIndex = value; }
    int State() const { return FState; }
    void SetState(int value) { FState = value; }
    const QStringList& Note() const { return FNote; }
    void SetNote(const QStringList& value) { FNote = value; }
    THelpProject* HelpProject() const { return FHelpProject; }

    QString Control() const;
    // Parts split at "." or ","; a switch state or index that is empty or no number is -1.
    void SetControl(const QString& value);
    static QString ControlString(const QString& controlName, int switchState, const QString& depSwitch,
                                 int depSwitchIndex);

    THudRecord Record() const;
    void ReadRecord(const THudRecord& record);

private:
    QString FControlName;
    int FSwitchState = -1;
    QString FDepSwitch;
    int FDepSwitchIndex = -1;
    int FState = 0;
    QStringList FNote;
    THelpProject* FHelpProject;
};

// The records of the authoring tool's file-list file (".hud"), kept by key, letter case ignored; a record
// whose key is present already is not taken. Saved only where help editing is allowed, atomically after a
// backup. A failed save and a damaged file are each told the user once; a damaged file keeps the records
// read before the damage.
class THelpFileList : public TObject
{
    MX_DECLARE_CLASS()
public:
    explicit THelpFileList(THelpProject* project = nullptr);
    ~THelpFileList() override;

    THelpProject* HelpProject() const { return FHelpProject; }
    QString FileName() const { return FFileName; }
    int HelpFileCount() const { return static_cast<int>(FHelpFiles.size()); }
    int ControlCount() const { return static_cast<int>(FControls.size()); }
    // Null outside the list.
    THelpFile* HelpFile(int index) const;
    TControlForList* Control(int index) const;
    THelpFile& DefaultHelpFile() const { return *FDefaultHelpFile; }
    TEventList& OnChange() { return FOnChange; }

    // Always a record: the one of the name's key, else a new one added.
    THelpFile* HelpFileByName(const QString& name);
    TControlForList* ControlByName(const QString& key);
    // The name below the project's sub-folder or "Common" where the file is there (only for a name without
    // folder in a list of a project).
    QString CheckFN(const QString& name) const;
    int IndexOfHelpFile(const QString& name) const;
    int IndexOfControl(const QString& key) const;
    // Takes the record in when its name's key is new; otherwise it is freed. The record in the list, or null.
    THelpFile* AddHelpFile(std::unique_ptr<THelpFile> record);
    // A record for the name: the new one, or the one already listed under its key.
    THelpFile* NewHelpFile(const QString& name);
    TControlForList* AddControl(std::unique_ptr<TControlForList> record);
    TControlForList* NewControl(const QString& key);
    void DelHelpFile(int index);
    void DelControl(int index);
    void Clear();

    QByteArray SaveToStream() const;
    // False for damaged bytes; what was read before the damage stays.
    bool LoadFromStream(const QByteArray& bytes);
    // A missing file leaves the records as they are.
    virtual void LoadFromFile(const QString& fileName);
    // An empty name saves to the file last loaded. False when nothing was written.
    virtual bool SaveToFile(const QString& fileName = QString());

    void HelpFileChanged(THelpFile* record);

private:
    int FindFile(const QString& key) const;
    int FindControl(const QString& key) const;

    QString FFileName;
    std::vector<std::unique_ptr<THelpFile>> FHelpFiles;
    std::unique_ptr<THelpFile> FDefaultHelpFile;
    THelpProject* FHelpProject;
    std::vector<std::unique_ptr<TControlForList>> FControls;
    TEventList FOnChange;
    bool FSaveFailureReported = false;
    bool FDamageReported = false;
};

// Named sets of the authoring window's ten bookmark slots (".bkm"); an empty slot says "Not assigned".
class THelpBookmarkList : public TObject
{
    MX_DECLARE_CLASS()
public:
    explicit THelpBookmarkList(THelpProject* project = nullptr) : FHelpProject(project) {}

    // The slots of a name, ten "Not assigned" on first use.
    QStringList& Bookmarks(const QString& name);
    void ClearBookmarkList(const QString& name);
    void Clear();
    int Count() const { return static_cast<int>(FBookmarks.size()); }
    QString Name(int index) const { return FBookmarks.at(static_cast<std::size_t>(index)).first; }
    QString FileName() const { return FFileName; }

    QByteArray SaveToStream() const;
    // A set read with other than ten slots is reset; sets not in the bytes stay.
    bool LoadFromStream(const QByteArray& bytes);
    virtual void LoadFromFile(const QString& fileName);
    virtual bool SaveToFile(const QString& fileName = QString());

private:
    int IndexOf(const QString& name) const;

    THelpProject* FHelpProject;
    std::vector<std::pair<QString, QStringList>> FBookmarks;
    QString FFileName;
    bool FSaveFailureReported = false;
    bool FDamageReported = false;
};

// The shared file list of a help language (-1 the current one): made and loaded from that language's
// devavu.hud on first use.
THelpFileList& MainHelpFileList(int language);
// Program end: each list made is saved where help editing is allowed, then freed.
void DoneMainHelpFileLists();

// Tells the user once per object that a help file could not be saved or is damaged.
void ReportHelpSaveFailure(bool& reported, const QString& fileName, const QString& error);
void ReportHelpFileDamaged(bool& reported, const QString& fileName);
// Writes the bytes atomically where help editing is allowed, after a backup when asked; a failure is
// reported once. False when nothing was written.
bool SaveHelpFile(const QString& fileName, const QByteArray& bytes, bool backup, bool& failureReported);
