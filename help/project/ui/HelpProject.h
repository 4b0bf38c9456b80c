#pragma once

#include "foundation/decl/MxClasses.h"
#include "foundation/process/BasicClasses.h"
#include "foundation/process/TypUtils.h"
#include "foundation/text/MxFont.h"
#include "help/project/HelpProjectFile.h"
#include "help/project/HelpSortedList.h"

#include <QObject>
#include <QPointer>
#include <QString>
#include <QStringList>
#include <memory>

#include <QWidget>
class QTreeWidget;
class QTreeWidgetItem;
class THelpBookmarkList;
class THelpTopic;
class THelpFileList;

// Compiler options of the project file that are plain texts, and those that are flags ("Auto TOC" is the
// one integer).
#define PEL_HHP_TEXT_OPTIONS(X)                                                                              \
    X(Title) X(DefaultTopic) X(DefaultWindow) X(Language) X(CompiledFile) X(ErrorLogFile) X(ContentsFile)    \
        X(IndexFile) X(FullTextSearchStopListFile) X(Compatibility)
#define PEL_HHP_FLAG_OPTIONS(X)                                                                              \
    X(AutoIndex) X(DisplayCompileNotes) X(DisplayCompileProgress) X(Flat) X(EnhancedDecompilation)           \
        X(FullTextSearch) X(BinaryIndex) X(BinaryTOC)

// The help project of one calculation window, the in-memory form of its project file (".hhp"): compiler
// options, window definitions, topic files, merge files, the alias table (alias name = topic file) and the
// map (context id -> alias). Every change goes through DoChanged, which marks the project changed and tells
// the listeners; loading tells them many times. The project is written only where help editing is allowed,
// atomically after a backup; a failed write is told the user once and the project stays changed. The other
// help language's project file always takes over this one's files, aliases and map.
class THelpProject : public QObject, public TObject, public IMxPublished
{
    Q_OBJECT
    MX_DECLARE_CLASS()
public:
    explicit THelpProject(QObject* owner);
    ~THelpProject() override;

    const TPropTable& PublishedProperties() const override;

    TEventHandle AddEvent(TNotifyEvent handler) { return FEventList.Add(nullptr, std::move(handler)); }
    void DelEvent(TEventHandle handle) { FEventList.Delete(handle); }
    virtual void DoChanged();
    void ListChange(TObject* sender);
    void TopicChanged(TObject* topic);
    bool Changed() const { return FChanged; }

    // Another project's published properties; any other object raises EMxInternal.
    void Assign(const QObject& source);

    bool MarkChanges() const { return FMarkChanges; }
    void SetMarkChanges(bool value);
    QString ProjectName() const;
    QWidget* RootControl() const { return FRootControl; }
    void SetRootControl(QWidget* control);
    QString FileName() const { return FFileName; }
    // A path that is no file changes nothing; otherwise the changed project is saved and the file loaded.
    void SetFileName(const QString& path);
    QString PathName() const { return FPathName; }
    void SetPathName(const QString& folder);

#define PEL_HHP_TEXT_ACCESS(Name)                                                                            \
    QString Name() const { return FOptions.Name; }                                                           \
    void Set##Name(const QString& value) { SetOption(FOptions.Name, value); }
#define PEL_HHP_FLAG_ACCESS(Name)                                                                            \
    bool Name() const { return FOptions.Name; }                                                              \
    void Set##Name(bool value) { SetOption(FOptions.Name, value); }
    PEL_HHP_TEXT_OPTIONS(PEL_HHP_TEXT_ACCESS)
    PEL_HHP_FLAG_OPTIONS(PEL_HHP_FLAG_ACCESS)
#undef PEL_HHP_TEXT_ACCESS
#undef PEL_HHP_FLAG_ACCESS
    int AutoTOC() const { return FOptions.AutoTOC; }
    void SetAutoTOC(int value) { SetOption(FOptions.AutoTOC, value); }
    const THhpOptions& Options() const { return FOptions; }

    const TMxFont& DefaultFont() const { return FDefaultFont; }
    void SetDefaultFont(const TMxFont& font);

    const QStringList& Windows() const { return FWindows; }
    void SetWindows(const QStringList& lines);
    const QStringList& MergeFiles() const { return FMergeFiles; }
    void SetMergeFiles(const QStringList& lines);
    // The sorted lists; every change of them marks the project changed.
    THelpSortedList& Files() { return FFiles; }
    const THelpSortedList& Files() const { return FFiles; }
    THelpSortedList& Alias() { return FAlias; }
    const THelpSortedList& Alias() const { return FAlias; }
    THelpSortedList& Map() { return FMap; }
    const THelpSortedList& Map() const { return FMap; }
    // The alias of a map entry (its text after "#define ") and its context id.
    QString MapIdent(int index) const { return FMap.Text(index).mid(8); }
    int MapId(int index) const { return FMap.Id(index); }
    // The file of an alias line (after its first "=").
    QString AliasFile(int index) const;

    THelpFileList& HelpFileList() const;
    THelpBookmarkList& BookmarkList() const { return *FBookmarkList; }
    int BaseContextID() const { return FBaseContextID; }
    void SetBaseContextID(int value) { FBaseContextID = value; }
    QString ModuleName() const;

    virtual void NormalizeMap() {}

    // The map, alias table and file list in step (HelpProjectMap.cpp). File names are relative to the current
    // language's source folder, with "\"; a file is found on disk whatever the letter case of its parts.
    int MapIndexOf(int contextId) const;
    // An alias name, or a file that an alias line names.
    int MapIndexOf(const QString& name) const;
    void SetMapId(int index, int contextId);
    // A name ending in ".htm" or "html" is a file: it gets its alias line unless its alias exists already.
    void AddToMap(const QString& name, int contextId);
    int FindFirstFreeId() const;
    int NewEntry(QWidget* control, const QString& file, int switchState, const QString& depSwitch, int depSwitchIndex);
    int NewEntry(const QString& identifier, const QString& file);
    void DelControl(QWidget* control);
    void DelIdent(const QString& identifier);
    void AddFile(const QString& file, bool withDependedFiles);
    void DelFile(const QString& file);
    int IndexOfFile(const QString& file) const;
    int AliasIndexOfFile(const QString& file) const;
    void RefreshFiles();
    void GetMissingFiles(QStringList& list) const;
    void GetNotExiststingFiles(QStringList& list) const;
    bool FileIsUsed(const QString& file) const;
    QString FNOfId(int contextId) const;
    int IdOfFN(const QString& file) const;
    QString PathFNOfCtrl(QWidget* control, int switchState, const QString& depSwitch, int depSwitchIndex) const;
    QString FNOfCtrl(QWidget* control, int switchState, const QString& depSwitch, int depSwitchIndex) const;
    QString RelPathFNOfCtrl(QWidget* control, int switchState, const QString& depSwitch, int depSwitchIndex) const;
    QString RelPathOfCtrl(QWidget* control, int switchState, const QString& depSwitch, int depSwitchIndex) const;
    QString PathFNOfIdent(const QString& identifier) const;
    QString FNOfIdent(const QString& identifier) const;
    QString RelPathFNOfIdent(const QString& identifier) const;
    QString RelPathOfIdent(const QString& identifier) const;
    // The controls of the root control's window documented by the id: "<title path> [<name>]", with
    // ", abhaengig von: <switch> [<state>]" for a dependent entry; descriptions already listed are skipped.
    using TCtrlList = std::vector<std::pair<QString, QWidget*>>;
    void CtrlsOfId(TCtrlList& list, int contextId) const;
    void CtrlsOfFN(TCtrlList& list, const QString& file) const;
    // The control the user picks on the root control; unchanged on cancel.
    void AddCtrlToFN(const QString& file, QWidget*& control) const;
    // The contents file (HelpProjectContents.cpp), written only where help editing is allowed; a failed
    // write raises EMxException and leaves the old file. The tree's items carry their topics, owned by the
    // project.
    QString HHCFileName(bool withFolder) const;
    QString HHKFileName(bool withFolder) const;
    void BuildHHC(QTreeWidget* tree);
    // From the root control's documented controls, states and dependent controls.
    void BuildHHC();
    // Replaces the tree by the contents file's entries; images 0 (no children), 1 (expanded), 2 (collapsed).
    void WriteToTree(QTreeWidget* tree);
    // The node of the control's title path, made where missing, with the file; null for an empty tree.
    QTreeWidgetItem* AddToTree(QTreeWidget* tree, QWidget* control, int switchState, const QString& file,
                               bool& existing);
    // A node with children keeps its place and loses its file; one without is removed (null then).
    QTreeWidgetItem* DelFromTree(QTreeWidget* tree, const QString& file);
    // Whether an entry of the contents file names the file (relative name, letter case ignored).
    bool FileIsInTOC(const QString& file) const;
    static THelpTopic* TopicOfItem(const QTreeWidgetItem* item);
    static void SetTopicOfItem(QTreeWidgetItem* item, THelpTopic* topic);

    // The help-project checker's repairs (help/checker/HelpProjectRepairs.cpp): the caption goes unused, the
    // data are as the checker fills them; true when something was repaired. They change the lists in memory
    // only, except those that delete, copy or rewrite a topic file.
    bool LEDeleteFileEntry(const QString& caption, const QStringList& data);
    bool LEDeleteFile(const QString& caption, const QStringList& data);
    bool LECopyFileLang(const QString& caption, const QStringList& data);
    bool LEReduceAliasToOneEntry(const QString& caption, const QStringList& data);
    bool LEReduceFNAliasToOneEntry(const QString& caption, const QStringList& data);
    bool LEDeleteAliasEntry(const QString& caption, const QStringList& data);
    bool LEAddFileEntry(const QString& caption, const QStringList& data);
    bool LEDeleteDoubMapEntry(const QString& caption, const QStringList& data);
    bool LEDeleteMapEntry(const QString& caption, const QStringList& data);
    // Raises EMxException when the id is no integer.
    bool LEDeleteMapDoubIds(const QString& caption, const QStringList& data);
    bool LEDeleteMapDoubAliases(const QString& caption, const QStringList& data);
    bool LEApplyTitle(const QString& caption, const QStringList& data);

    // The alias name of a file: its name without extension made an identifier (Common\Flow.htm: Common_Flow).
    static QString AliasOfFile(const QString& file);
    // Raises EMxException when the file cannot be read or its "Auto TOC" is no integer.
    void LoadFromFile();
    // False when the project file was not written (help editing off, or the write failed).
    bool SaveToFile();
    // Raises EMxException when the other language's file cannot be read or written.
    void SyncLanguages();

private:
    template <class T> void SetOption(T& field, const T& value)
    {
        if (field == value) return;
        field = value;
        DoChanged();
    }
    void SetOptionsInFileOrder(const THhpOptions& options);
    THhpContent Content() const;
    QStringList MapLines() const;
    void SetMapLines(const QStringList& lines);
    QString PathOfMapEntry(int contextId) const;
    QString DefaultFontText() const { return FontToStr(FDefaultFont); }
    void SetDefaultFontText(const QString& text);

    QPointer<QWidget> FRootControl;
    TEventList FEventList;
    bool FChanged = false;
    bool FMarkChanges = false;
    THhpOptions FOptions;
    TMxFont FDefaultFont;
    QStringList FWindows;
    THelpSortedList FFiles;
    QStringList FMergeFiles;
    THelpSortedList FAlias;
    THelpSortedList FMap;
    QString FFileName;
    QString FPathName;
    std::unique_ptr<THelpBookmarkList> FBookmarkList;
    int FBaseContextID = 0;
    bool FSaveFailureReported = false;
};
