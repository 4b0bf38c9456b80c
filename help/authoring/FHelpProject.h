#pragma once

#include "foundation/decl/CalcTypes.h"
#include "foundation/process/BasicClasses.h"
#include "foundation/gui/FMinMax.h"
#include "help/authoring/HelpEditLog.h"
#include "help/authoring/HelpProjectNodes.h"

#include <QPointer>
#include <functional>
#include <QStringList>
#include <vector>

class QAction;
class TFormFileCompare;
class TFormHelpFileInfos;
class QDialog;
class QMenu;
class QMenuBar;
class TKelFolderDialog;
class THelpTreeInput;
class THelpFile;
class QCheckBox;
class QComboBox;
class QLineEdit;
class QListWidget;
class QPlainTextEdit;
class QTextBrowser;
class QToolButton;
class QProgressBar;
class QToolBar;
class TKeldxBarManager;
class QTabWidget;
class TKeldxStatusBar;
class QTreeView;
class QTreeWidget;
class QTreeWidgetItem;
class QStatusBar;
class QKeyEvent;
class QVBoxLayout;
class QWidget;
class THelpProject;

// The main window of the help authoring ("Hilfe-Projekt"): it documents one calculation window's controls,
// the messages of its calculation kind and free help entries in the window's help project, each in a node
// tree, and shows the project's contents on a fourth page.
class TFormHelpProject : public TFormMinMax
{
    Q_OBJECT
public:
    explicit TFormHelpProject(QWidget* owner = nullptr);
    ~TFormHelpProject() override;

    THelpProject* HelpProject() const { return FHlpProj; }
    // Attaches the project without building anything; the trees are built by their own operations.
    void AttachHelpProject(THelpProject* project);
    // The calculation window's entry points: the project (its contents and, with a root, the control tree),
    // the documented window, its calculation kind (the message tree) and the control to show.
    void SetHelpProject(THelpProject* project);
    QWidget* RootControl() const { return FRootControl; }
    void SetRootControl(QWidget* control);
    TECalcKind CalcKind() const { return FCalcKind; }
    void SetCalcKind(TECalcKind kind);
    void SetActControl(QWidget* control);

    void FillControlTree();
    void FillMessageTree();
    // "Fehler suchen ...": the project checked in the checker window, the trees rebuilt afterwards.
    void CheckForErrors();
    void FillFreeHelpTree();
    // The copies of the control's node under each state node of the switch; false when refused (with the
    // reason in an error box when asked to show messages).
    bool DoSplit(THelpNodeModel::TNode* switchNode, THelpNodeModel::TNode* controlNode, bool showMessages);
    // A copy under a state node goes from every state of its switch, with its design entries.
    void DeleteCtrlNode(THelpNodeModel::TNode* node);
    // The contents' paths from the contents tree.
    void RefreshTOCStr();
    QWidget* ActControl() const { return FLastFocusedControl; }
    QString HelpFileName() const { return FHelpFileName; }
    void SetHelpFileName(const QString& name) { FHelpFileName = name; }
    bool HTMLChanged() const { return FHTMLChanged; }
    bool TopicLoading() const { return FTopicLoading; }
    QStringList& TopicListFN() { return FTopicListFN; }
    QStringList& TopicListRelFN() { return FTopicListRelFN; }

    // The string tree of the active page (none on the contents page).
    QTreeView* GetActTree() const;
    QTreeView* ActTree() const { return GetActTree(); }
    THelpNodeModel* ModelOfTree(const QTreeView* tree) const;
    // The trees by tag: 1 controls, 2 messages, 3 free help.
    THelpNodeModel& NodeModel(int treeTag) const;
    QTreeView* NodeTree(int treeTag) const;

    // Recomputes every node's IsTopic from the contents paths.
    void RefreshTrees();
    // The full paths of the contents' entries.
    void SetTOCPaths(const QStringList& paths);
    QString TOCStr() const { return FTOCStr; }
    // Whether a contents path ends in the relative name, as a whole folder-and-file name (letter case and
    // the kind of separator aside).
    bool FileIsInTOC(const QString& relFileName) const;
    void RefreshColor(TCtrlData& data) const;

    // The topic-file names of a node.
    static QString SubDirOfData(const TCtrlData& data) { return data.SubDir; }
    static QString FNRelPathOfData(const TCtrlData& data);
    static QString FNPathFromData(const TCtrlData& data, int language);
    void FNPathToData(const QString& path, TCtrlData& data) const;
    QString GetTopicFNOfData(const TCtrlData& data, TEFileNameKind kind) const;
    static QString GetFileNameDE(const TCtrlData& data);
    static QString GetFileNameEN(const TCtrlData& data);

    THelpEditLog& EditLog() { return FLog; }
    THelpProgress& Progress() { return FProgress; }
    int ProgressStepIndex() const { return FProgress.ProgressStepIndex(); }
    // The section "TFormHelpProject.<name>", closed when the guard goes.
    TLogSectionGuard LogSection(const QString& name) { return TLogSectionGuard(FLog, QStringLiteral("TFormHelpProject.") + name); }

    QTabWidget* cxPageControlCat = nullptr;
    QWidget* cxTabSheetControls = nullptr;
    QWidget* cxTabSheetMessages = nullptr;
    QWidget* cxTabSheetOther = nullptr;
    QWidget* cxTabSheetTOC = nullptr;
    QTreeView* VSTreeCtrls = nullptr;
    QTreeView* VSTreeMsg = nullptr;
    QTreeView* VSTreeOther = nullptr;
    QTreeWidget* TreeViewTOC = nullptr;
    TKeldxStatusBar* StatusBar = nullptr;
    TKeldxBarManager* BarManager = nullptr;
    QToolBar* BarMain = nullptr;
    QToolBar* BarCtrl = nullptr;
    QToolBar* BarCtrl2 = nullptr;
    QToolBar* BarCtrl3 = nullptr;
    QToolBar* BarTOC = nullptr;
    QAction* ActionFileSave = nullptr;
    QAction* ActionCompile = nullptr;
    QAction* ActionResetProject = nullptr;
    QAction* ActionShowModuleForm = nullptr;
    QAction* ActionCtrlRecreateTOC = nullptr;
    QAction* MIHelpOptions = nullptr;
    QAction* Export1 = nullptr;
    QAction* ActionImport = nullptr;
    QAction* ActionExport = nullptr;
    // The node trees' clicks, keys and node actions.
    THelpTreeInput* TreeInput() const { return FTreeInput; }
    // Saves contents, project and context-id lists; false (and told) when one of them was not written.
    bool SaveAll();
    void SetHTMLChanged(bool value);
    // The source page shows a topic file (Windows-1252); saving writes it back in one piece, characters
    // beyond the code page as numeric references.
    void LoadSource(const QString& file);
    bool SaveSource();
    void RefreshHelpProjectControls();
    // The next contents entry, in tree order after the selected one, whose file is missing.
    void FindMissingFile();
    // The file record of a node's topic file (made when there is none); null without file.
    THelpFile* FileRecordOf(const THelpNodeModel::TNode* node) const;
    void NextStateControl(bool forward);
    void MarkSameState();
    // The files of the states under translation side by side; the states chosen there are taken over.
    void CompareFiles();

    // The compile of the project into the compiled help, from the current language's help source folder; the
    // build runs with events pumped, and the compiled help opens in the viewer when this run wrote it.
    void ActionCompileExecute();
    // The checksum of every topic page becomes the baseline that says which pages count as changed.
    void Checksummenerstellen1Click();
    // The contents tree read again from the contents file, after a confirmation.
    void ActionResetProjectExecute();
    QAction* Checksummenerstellen1 = nullptr;
    QAction* ActionNextState = nullptr;
    QAction* ActionPrevState = nullptr;
    QAction* ActionMarkSameState = nullptr;
    QAction* ActionFileCompare = nullptr;

    QTabWidget* PageControlMain = nullptr;
    QWidget* TabSheetTopicProperties = nullptr;
    QWidget* TabSheetSource = nullptr;
    QWidget* TabSheetCVProperties = nullptr;
    QWidget* TabSheetPPProperties = nullptr;
    QLineEdit* EditTPCaption = nullptr;
    QLineEdit* EditTPFileName = nullptr;
    QToolButton* SpeedButtonBrowseHTMLFile = nullptr;
    QTextBrowser* WebBrowser1 = nullptr;
    QPlainTextEdit* MemoSource = nullptr;
    QAction* ActionSCSave = nullptr;
    QLineEdit* EditCVPStart = nullptr;
    QComboBox* ComboBoxCVPLanguage = nullptr;
    QCheckBox* CheckBoxMarkChanged = nullptr;
    QPlainTextEdit* MemoMessages = nullptr;
    QLineEdit* EditPPTitle = nullptr;
    QLineEdit* EditPPDefaultFile = nullptr;
    QLineEdit* EditPPDefaultWindow = nullptr;
    QComboBox* ComboBoxPPLanguage = nullptr;
    QLineEdit* EditPPCompiledFile = nullptr;
    QLineEdit* EditPPErrorLogFile = nullptr;
    QLineEdit* EditPPContentsFile = nullptr;
    QLineEdit* EditPPHeadLevel = nullptr;
    QCheckBox* CheckBoxPPDisplayCompileNotes = nullptr;
    QCheckBox* CheckBoxPPDisplayCompileProgress = nullptr;
    QComboBox* ComboBoxPPCompatibility = nullptr;
    QCheckBox* CheckBoxPPNotFlat = nullptr;
    QCheckBox* CheckBoxPPFullTextSearch = nullptr;
    QCheckBox* CheckBoxPPBinaryIndex = nullptr;
    QCheckBox* CheckBoxPPBinaryTOC = nullptr;
    QListWidget* ListBoxPPFiles = nullptr;
    QListWidget* ListBoxPPMergedFiles = nullptr;
    QListWidget* ListBoxPPWindows = nullptr;
    QListWidget* ListBoxPPFtsl = nullptr;
    QProgressBar* ProgressBar = nullptr;

    // A node's topic file chosen, made, dropped or edited, and what follows in the design list, the map and
    // on disk (HelpProjectAssign.cpp). The file after the selection dialog: "<Cancel>" after Cancel, empty
    // after "Keine Datei". Virtual, as the state keys and bookmarks below: tests of the node trees stand in.
    void SelectFile(const TCtrlData& data, QString& fileName);
    virtual bool NewFile(TCtrlData& data, int language);
    virtual void DelFile(TCtrlData& data);
    virtual bool EditFile(TCtrlData& data, int language);
    virtual void DoAfterEdit(QTreeView* tree, THelpNodeModel::TNode* node, int language);
    // Before a node's file is changed here: DoAfterEdit compares with it.
    void NoteOldFile(const TCtrlData& data);
    TFormHelpFileInfos* GetFormHelpFileInfos();
    // "Weitere Daten": the file-information window over the selection, shown or hidden with the action's tick.
    void ToggleAddInfos();
    virtual void ShowAddInfos(bool show);
    // The state written to the files of the selected nodes.
    virtual void ApplyFileState(int state);
    void RefreshFileInfos();
    // Only while the file-information window is there.
    void RefreshOpenFileInfos();
    void ApplyFileInfos();
    bool HasFileNote(const TCtrlData& data) const;
    bool HasControlNote(const TCtrlData& data) const;
    void NextParamControl(bool forward);
    void SelectParent();
    // The occurrence sub-menus of the control tree's popup, for its focused node.
    void RefreshCtrlPopup();
    void NavigationClick(QAction* item);
    // Slots 0 to 9 per tree (by object name), linked to nodes by their key texts.
    virtual void ToggleBookmark(const QString& treeName, int slot);
    void ClearBookmark(const QString& treeName, int slot);
    virtual void JumpToBookmark(const QString& treeName, int slot);
    THelpNodeModel::TNode* BookmarkNode(const QString& treeName, int slot) const;
    int BookmarkOfNode(const QString& treeName, const THelpNodeModel::TNode* node) const;
    QString BookmarkTextOfNode() const;
    static QString BookmarkTextOfData(const TCtrlData& data) { return data.Ident; }
    // Failed copies are named in one message.
    void CopySelectedToFolder(int language, const QString& folder);
    void CopySelectedCrossLang(bool germanToEnglish);
    void ResetStates(int from, int to);
    void CompareRefresh(TFormFileCompare& compare);
    void CleanFileList();
    void CheckIDs();
    // The action's data holds the window.
    void WindowClick(QAction* item);
    // Enables the node actions (of the tree input) for the tree's selection.
    void RefreshTreeActions(QTreeView* tree);
    std::vector<THelpNodeModel::TNode*> SelectedNodes(const QTreeView* tree) const;
    // Every dialog of the window and of its tree input, shown modally; tests answer them through ExecDialog.
    int RunDialog(QDialog& dialog);
    std::function<int(QDialog&)> ExecDialog;
    QMenu* MIFindControl = nullptr;
    QMenu* MIFindParameter = nullptr;
    QMenu* MIFindFileName = nullptr;

    // The main menu (HelpProjectMenus.cpp). "Dateien kopieren": the source language, then the folder.
    void CopyFilesOfState();
    // Chooses the folder of a copy; tests answer it.
    std::function<bool(TKelFolderDialog&)> ExecFolderDialog;
    QMenuBar* MenuBarMain = nullptr;
    QMenu* MenuEdit = nullptr;
    QMenu* MenuWindow = nullptr;
    QMenu* MenuExtras = nullptr;
    QAction* Dateienkopieren1 = nullptr;
    QAction* ActionCopyDE = nullptr;
    QAction* ActionCopyED = nullptr;
    QAction* ActionCheckForErrors = nullptr;
    QAction* ActionCheckIDs = nullptr;
    QAction* Dateilistebereinigen1 = nullptr;
    QAction* ActionNextParam = nullptr;
    QAction* ActionPrevParam = nullptr;

    // The contents page (HelpProjectTOC.cpp).
    THelpTopic* GetActTopic() const;
    void BuildTopicList();
    void ClearTopicList();
    void AddTOCNode(QTreeWidgetItem* item);
    void DelTOCNode(QTreeWidgetItem* item);
    void ChangeTOCNode(QTreeWidgetItem* item);
    void DoBeforeChange();
    void DoAfterChange();
    void RefreshEditColors();
    void RefreshListBoxCWControls();
    void FocusEditTPCaption();
    void IncludeFileChange();
    void RefreshTOCActions();
    bool WantRight() const;
    void ActionTOCUpExecute();
    void ActionTOCDownExecute();
    void ActionTOCLeftExecute();
    void ActionTOCRightExecute();
    void ActionTOCNewExecute();
    void ActionTOCNewSubExecute();
    void ActionTOCDelExecute();
    void ActionTOCExpandAllExecute();
    void ActionTOCCollapsAllExecute();
    // A drop at a point of the tree's viewport.
    void TreeViewTOCDragDrop(QTreeWidgetItem* dragged, const QPoint& position);
    void CtrlInTOCClick(QTreeWidgetItem* item);
    // The title and file fields written into the selected entry as they change.
    void TPChange();
    // The buttons beside the file field: no file, a new page from the title, the page in the HTML editor.
    void DelTOCFile();
    void NewTOCFile();
    void EditTOCFile();
    // The control tree's node of the connected control chosen in the list.
    void ListBoxCWControlsDblClick();
    QToolButton* SpeedButtonDelHTMLFile = nullptr;
    QToolButton* SpeedButtonNewHTMLFile = nullptr;
    QToolButton* SpeedButtonEditHTMLFile = nullptr;
    // Raises EMxException when the file cannot be read; what it finds is not kept.
    void ReadIndexFromFile(const QString& fileName);
    // The contents tree from the project's contents file, with the topic lists and the search text.
    void WriteTOC();
    // Undoes what a compile that died left in the sources; true when the contents file was put back.
    bool RepairDeadCompile();
    QAction* ActionTOCUp = nullptr;
    QAction* ActionTOCDown = nullptr;
    QAction* ActionTOCLeft = nullptr;
    QAction* ActionTOCRight = nullptr;
    QAction* ActionTOCNew = nullptr;
    QAction* ActionTOCNewSub = nullptr;
    QAction* ActionTOCDel = nullptr;
    QAction* ActionTOCExpandAll = nullptr;
    QAction* ActionTOCCollapsAll = nullptr;
    QAction* ActionTOCFindMissing = nullptr;
    QMenu* PopupMenuTree = nullptr;
    QCheckBox* CheckBoxInclude = nullptr;
    QListWidget* ListBoxCWControls = nullptr;
    QStatusBar* StatusBarBrowser = nullptr;

protected:
    void closeEvent(QCloseEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QTreeView* MakeNodeTree(QWidget* page, int treeTag);
    // Column places and widths per tree in the settings ("ColPos<i>", "ColWidth<i>").
    void LoadColumns(QTreeView* tree);
    void MakeBars(QVBoxLayout* layout);
    void MakeTopicPages(QWidget* parent);
    void MakeNavigationActions();
    void SelectStartPage();
    // The topic file of the selected contents entry, chosen in the file chooser.
    void SelectTOCFile();
    void CategoryChanged(int index);
    void SaveColumns(const QTreeView* tree) const;
    THelpNodeModel::TNode* AddControlNode(THelpNodeModel::TNode* parent, QWidget* control, int switchIndex);
    void SetExternalFlag(TCtrlData& d, const QString& fullPath);
    void SplitDependentControls();
    void CopyNode(const THelpNodeModel::TNode* source, THelpNodeModel::TNode* target, QWidget* switchControl, int state);
    void RemoveNode(THelpNodeModel::TNode* node);
    THelpNodeModel::TNode* AddGroupNode(const QString& caption);
    void AddMessageNode(THelpNodeModel::TNode* group, const QString& text, int number, int type);
    void Detach();
    void MakeAssignActions();
    void MakeTOCActions();
    void MakeMenus(QVBoxLayout* layout);
    // A window action with the translated caption, running run when triggered (nothing without).
    QAction* NewAction(const char* caption, std::function<void()> run);
    void ShowProgress(int position, bool running);
    std::vector<THelpNodeModel::TNode*> ExaminedNodes(bool& lacksFile) const;
    void FocusNode(QTreeView* tree, const THelpNodeModel::TNode* node);
    void NextMatchingNode(bool forward,
                          const std::function<bool(const THelpNodeModel::TNode*, const THelpNodeModel::TNode*)>& same);
    // Into the parent at the position (-1: last), or before the entry when one is given.
    void MoveTOCItem(QTreeWidgetItem* item, QTreeWidgetItem* parent, int position, QTreeWidgetItem* before = nullptr);
    void AfterTOCMove();
    // With run false only whether the key is one of the contents tree's own.
    bool TOCKeyPress(QKeyEvent* key, bool run = true);
    bool TOCDragEvent(QEvent* event);
    TFormHelpFileInfos* FFormHelpFileInfos = nullptr; // a child of the window
    QTreeWidgetItem* FShownItem = nullptr;
    bool FMovingTOC = false;
    QWidget* FLastTopicPage = nullptr;
    QList<QTreeWidgetItem*> FTopicItems;

    QPointer<QWidget> FLastFocusedControl;
    bool FLoading = false;
    QPointer<THelpProject> FHlpProj;
    TECalcKind FCalcKind = ckTez;
    QPointer<QWidget> FRootControl;
    bool FHTMLChanged = false;
    bool FTopicLoading = false;
    QString FOldFileName;
    QString FTOCStr;
    QStringList FTOCPaths;
    QStringList FTopicListFN;
    QStringList FTopicListRelFN;
    QString FHelpFileName;
    THelpEditLog FLog;
    THelpProgress FProgress;
    TEventHandle FProjectEvent = TEventHandle::None;
    // The log keeps the name of the last project, which may go before the window.
    QString FLogProject;
    QString FSourceFile;
    THelpTreeInput* FTreeInput = nullptr;
};

// The control itself when it is a node tree, else the first node tree among its children, depth first.
QTreeView* FindTree(QWidget* control);
// The node's control and dependent switch; none for a node without record.
QWidget* CtrlOfNode(const THelpNodeModel::TNode* node);
QString DepSwitchOfNode(const THelpNodeModel::TNode* node);
