/*
 * Shows a help project as three node trees, numbered 1 to 3, and a contents tree, each on a tab of
 * its own. The nodes carry data from which the helpers below derive help file names and colours;
 * an assigned file goes before a name derived from the control or the identifier. The project is
 * attached from outside and may be null. SaveAll writes the contents, the project and both context
 * id lists in turn. Column and bar layouts are read from the settings at the start and on tab
 * changes, and are written back by the destructor at the latest.
 */
#include "help/authoring/FHelpProject.h"

#include "foundation/decl/MxExceptions.h"
#include "foundation/settings/uRegisterOptions.h"
#include "foundation/ui/UiService.h"
#include "help/authoring/FHelpOptions.h"
#include "help/project/UHelpOptions.h"
#include "foundation/text/StrFuncFiles.h"
#include "foundation/ui/KelDictionary.h"
#include "help/authoring/HelpScreen.h"
#include "help/authoring/HelpTextTransfer.h"
#include "help/authoring/HelpTreeDelegate.h"
#include "help/authoring/HelpTreeInput.h"
#include "foundation/decl/Paths.h"
#include "help/project/ui/HelpProject.h"
#include "help/project/ui/HelpTopic.h"
#include "help/runtime/HelpEditing.h"
#include "help/runtime/HlpFiles.h"
#include "help/runtime/ui/HelpContextIDs.h"
#include "help/runtime/ui/HlpInfos.h"

#include <QFileInfo>
#include "controls/ui/KelBars.h"

#include <QAction>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QProgressBar>
#include <QPainter>
#include <QSplitter>
#include <QStyledItemDelegate>
#include <QTabWidget>
#include <QTextBrowser>
#include <QToolBar>
#include <QTreeView>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace {

// A forward slash stays at the end, a backslash goes: "a/b/c.htm" gives "a/b/", while "a\b\c.htm"
// gives "a\b". Without a separator the folder is empty.
QString FolderOf(const QString& path, QChar separator)
{
    const qsizetype at = path.lastIndexOf(separator);
    return at < 0 ? QString() : path.left(at + (separator == u'/' ? 1 : 0));
}

// An empty path counts as missing and is not looked up.
bool HelpFileExists(const QString& path) { return !path.isEmpty() && !ResolveHelpFile(path).isEmpty(); }

QString NormalSeparators(QString path) { return path.replace(u'/', u'\\'); }

} // namespace

TFormHelpProject::TFormHelpProject(QWidget* owner) : TFormMinMax(owner)
{
    setObjectName(QStringLiteral("FormHelpProject"));
    setWindowTitle(Translate("Hilfe-Projekt"));
    SetSavePos(spClose);
    SetSaveSize(ssClose);
    SetRegKey(rkClassName);
    auto* layout = new QVBoxLayout(this);
    MakeBars(layout);
    MakeNavigationActions();
    MakeMenus(layout);
    cxPageControlCat = new QTabWidget(this);
    layout->addWidget(cxPageControlCat);

    // Sets the member through the reference and gives the sheet its layout, which MakeNodeTree
    // needs for adding the tree.
    const auto page = [this](QWidget*& sheet, const char* caption) {
        sheet = new QWidget(cxPageControlCat);
        cxPageControlCat->addTab(sheet, Translate(caption));
        auto* l = new QVBoxLayout(sheet);
        l->setContentsMargins(2, 2, 2, 2);
        return sheet;
    };
    VSTreeCtrls = MakeNodeTree(page(cxTabSheetControls, "Dialogelemente"), 1);
    VSTreeMsg = MakeNodeTree(page(cxTabSheetMessages, "Meldungen"), 2);
    VSTreeOther = MakeNodeTree(page(cxTabSheetOther, "Sonstige"), 3);
    // Only the tab is hidden. The page and its tree exist, so loops over the tags 1 to 3 need no
    // exception.
    cxPageControlCat->setTabVisible(cxPageControlCat->indexOf(cxTabSheetOther), false);
    page(cxTabSheetTOC, "Topics");
    auto* splitter = new QSplitter(cxTabSheetTOC);
    auto* tocSide = new QWidget(splitter);
    auto* tocLayout = new QVBoxLayout(tocSide);
    tocLayout->setContentsMargins(0, 0, 0, 0);
    BarTOC = new QToolBar(QStringLiteral("TOC"), tocSide);
    BarTOC->setObjectName(QStringLiteral("TOC"));
    BarTOC->addAction(ActionCtrlRecreateTOC);
    tocLayout->addWidget(BarTOC);
    TreeViewTOC = new QTreeWidget(tocSide);
    tocLayout->addWidget(TreeViewTOC);
    TreeViewTOC->setObjectName(QStringLiteral("TreeViewTOC"));
    TreeViewTOC->setHeaderHidden(true);
    MakeTopicPages(splitter);
    MakeTOCActions();
    splitter->setStretchFactor(1, 2);
    cxTabSheetTOC->layout()->addWidget(splitter);
    StatusBar = new TKeldxStatusBar(this);
    StatusBar->AddPanel(250);
    QLabel* progressPanel = StatusBar->AddPanel(200);
    StatusBar->AddPanel(50);
    ProgressBar = new QProgressBar(progressPanel);
    ProgressBar->setTextVisible(false);
    ProgressBar->hide();
    (new QHBoxLayout(progressPanel))->addWidget(ProgressBar);
    progressPanel->layout()->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(StatusBar);
    FProgress.OnChange = [this](int position, bool running) { ShowProgress(position, running); };
    resize(900, 600);
    // The headers take their columns from the models, which MakeNodeTree has set by now; without
    // them there would be no column to restore.
    for (QTreeView* tree : {VSTreeCtrls, VSTreeMsg, VSTreeOther}) LoadColumns(tree);
    MakeAssignActions();
    // Must follow the order in which the pages were added. CategoryChanged uses these names as
    // settings keys, so they have to be set before its first call.
    static const char* const pageNames[] = {"cxTabSheetControls", "cxTabSheetMessages", "cxTabSheetOther", "cxTabSheetTOC"};
    for (int i = 0; i < 4; ++i) cxPageControlCat->widget(i)->setObjectName(QLatin1String(pageNames[i]));
    // The action for recreating the contents reads this pointer when triggered, so it may be
    // created after the action.
    FTreeInput = new THelpTreeInput(*this);
    BarManager = new TKeldxBarManager(this);
    BarManager->StoreOriginalCaptions();
    BarManager->TranslateCaptions();
    // Connected only once the bar manager exists. The direct call afterwards loads the layout of
    // the first page, for which no change signal would come.
    connect(cxPageControlCat, &QTabWidget::currentChanged, this, &TFormHelpProject::CategoryChanged);
    CategoryChanged(cxPageControlCat->currentIndex());
}

void TFormHelpProject::MakeBars(QVBoxLayout* layout)
{
    const auto action = [this](const char* caption, std::function<void()> run) { return NewAction(caption, std::move(run)); };
    ActionFileSave = action("Speichern", [this] { SaveAll(); });
    ActionCompile = action("Projekt kompilieren", [this] { ActionCompileExecute(); });
    ActionResetProject = action("Aenderungen rueckgaengig", [this] { ActionResetProjectExecute(); });
    Checksummenerstellen1 = action("Checksummen erstellen...", [this] { Checksummenerstellen1Click(); });
    ActionShowModuleForm = action("Berechnungsmaske", [this] {
        // Without a parent window there is nothing to bring forward.
        if (QWidget* owner = parentWidget()) {
            owner->raise();
            owner->activateWindow();
        }
    });
    ActionCtrlRecreateTOC = action("TOC neu erstellen", [this] { FTreeInput->RecreateTOC(); });
    MIHelpOptions = action("Optionen...", [this] {
        TFormHelpOptions dialog(this);
        dialog.SetOptions(HelpOptions());
        if (dialog.exec() != QDialog::Accepted) return;
        // The shared options change only after OK; a cancel ends with the dialog's own copy.
        HelpOptions().Assign(dialog.Options());
        HelpOptions().SaveToReg();
    });
    Export1 = action("Export...", [this] { ExportHelpTexts(*this, GetExePath()); });
    Export1->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_E));
    ActionExport = action("Export in Controls.txt", [this] { ExportHelpTexts(*this, GetExePath()); });
    ActionImport = action("Import", [this] { ImportHelpTexts(*this); });
    ActionImport->setToolTip(Translate("Import einer Text-Datei"));
    auto* row = new QHBoxLayout;
    row->setSpacing(0);
    const auto bar = [this, row](const char* name, std::initializer_list<QAction*> actions) {
        auto* b = new QToolBar(QLatin1String(name), this);
        b->setObjectName(QLatin1String(name));
        for (QAction* a : actions) b->addAction(a);
        row->addWidget(b);
        return b;
    };
    BarMain = bar("Main", {ActionFileSave, ActionCompile, ActionResetProject, ActionShowModuleForm});
    BarCtrl = bar("Ctrl", {ActionCtrlRecreateTOC});
    BarCtrl2 = bar("Ctrl2", {MIHelpOptions});
    BarCtrl3 = bar("Ctrl3", {Export1, ActionImport});
    row->addStretch();
    layout->addLayout(row);
}

void TFormHelpProject::CategoryChanged(int index)
{
    QWidget* page = cxPageControlCat->widget(index);
    // The index is -1 when there are no tabs, which gives no page.
    if (!page || !BarManager) return;
    // Each category page keeps its own bar layout; the node trees' bars are no use beside the contents.
    BarManager->SaveToDEVAVURegistry();
    // The bars of the page just left are saved by now. This has to come before the load below,
    // which puts the new page's layout in their place.
    const bool topics = page == cxTabSheetTOC;
    for (QToolBar* b : {BarCtrl, BarCtrl2, BarCtrl3}) b->setHidden(topics);
    // The page's object name ends the key, as in TFormHelpProject\cxTabSheetTOC, which keeps the
    // layouts apart.
    BarManager->LoadFromDEVAVURegistry(QStringLiteral("TFormHelpProject\\") + page->objectName());
    // On the contents page there is no node tree, so null is passed.
    RefreshTreeActions(GetActTree());
}

bool TFormHelpProject::SaveAll()
{
    if (!FHlpProj) return false;
    // The project and the context-id lists tell a failed write themselves; the contents' failure is told here.
    bool saved = true;
    try {
        FHlpProj->BuildHHC(TreeViewTOC);
    } catch (const EMxException& e) {
        KelMessageDlg(e.Message(), mtError, MsgButtons({mbOK}), 0);
        // A failure here does not stop the saving; it only turns the result to false.
        saved = false;
    }
    // SaveToFile stands on the left on purpose: with the operands swapped, a failed contents build
    // would skip saving the project.
    saved = FHlpProj->SaveToFile() && saved;
    const QString project = FHlpProj->ProjectName();
    // The results of the two lists do not enter the return value, which speaks for the contents
    // and the project.
    DsgHelpContextIDs(project).SaveToFile();
    ActHelpContextIDs(project).SaveToFile();
    return saved;
}

namespace {

// One section for each tree, named after its object name, which must therefore be set before
// columns are loaded or saved.
QString ColumnSection(const QTreeView* tree)
{
    return QStringLiteral("Windows\\TFormHelpProject\\") + tree->objectName();
}

} // namespace

void TFormHelpProject::LoadColumns(QTreeView* tree)
{
    QHeaderView* header = tree->header();
    const QString section = ColumnSection(tree);
    for (int i = 0; i < header->count(); ++i) {
        // The default of -1 means nothing stored. Zero and less are passed over, so no column can
        // vanish by its saved width.
        const int width = RegReadInt(section, QStringLiteral("ColWidth%1").arg(i), -1);
        if (width > 0) header->resizeSection(i, width);
    }
    // Visual places in order of the saved positions, so that each move lands where it was.
    std::vector<std::pair<int, int>> places;
    for (int i = 0; i < header->count(); ++i) {
        const int pos = RegReadInt(section, QStringLiteral("ColPos%1").arg(i), -1);
        // Positions beyond the present number of columns are dropped, as are those never saved.
        if (pos >= 0 && pos < header->count()) places.emplace_back(pos, i);
    }
    std::sort(places.begin(), places.end());
    // With columns 0, 1, 2 saved at places 2, 0, 1, column 1 moves to the front, giving 1, 0, 2;
    // then column 2 moves to place 1, giving 1, 2, 0, and column 0 is already right. Each move
    // shifts others, so the visual index is asked anew.
    for (const auto& [pos, logical] : places) header->moveSection(header->visualIndex(logical), pos);
}

void TFormHelpProject::SaveColumns(const QTreeView* tree) const
{
    const QHeaderView* header = tree->header();
    const QString section = ColumnSection(tree);
    // The destructor calls this, and an exception leaving a destructor would end the program.
    try {
        for (int i = 0; i < header->count(); ++i) {
            RegWriteInt(section, QStringLiteral("ColPos%1").arg(i), header->visualIndex(i));
            RegWriteInt(section, QStringLiteral("ColWidth%1").arg(i), header->sectionSize(i));
        }
    } catch (const std::exception&) {
        // A settings store that refuses them keeps the columns as designed next time.
    }
}

// Bars and columns are saved first, while their widgets still exist; Qt deletes the children only
// after this body. The log comes after Detach and is filed under FLogProject, so it needs no
// attached project.
TFormHelpProject::~TFormHelpProject()
{
    if (BarManager) BarManager->SaveToDEVAVURegistry();
    for (QTreeView* tree : {VSTreeCtrls, VSTreeMsg, VSTreeOther}) SaveColumns(tree);
    Detach();
    // Like every help file, the log is written only where help editing is allowed.
    QString error;
    if (CanEditHelp()) FLog.SaveToBackupDir(FLogProject, error);
}

// The tag must be 1, 2 or 3, since it picks the name from the table. The page must already have a
// layout.
QTreeView* TFormHelpProject::MakeNodeTree(QWidget* page, int treeTag)
{
    auto* tree = new QTreeView(page);
    static const char* const Names[] = {"VSTreeCtrls", "VSTreeMsg", "VSTreeOther"};
    tree->setObjectName(QLatin1String(Names[treeTag - 1]));
    tree->setModel(new THelpNodeModel(treeTag, tree));
    tree->setSelectionMode(QAbstractItemView::ExtendedSelection);
    tree->setRootIsDecorated(true);
    // Lets the view take one row's height for all instead of measuring each, which matters in long
    // trees.
    tree->setUniformRowHeights(true);
    tree->header()->setSectionsMovable(true);
    // A stretched last column would be saved with a width that depends on the window.
    tree->header()->setStretchLastSection(false);
    InstallHelpTreeDelegate(*this, *tree);
    page->layout()->addWidget(tree);
    tree->installEventFilter(this);
    return tree;
}

void TFormHelpProject::AttachHelpProject(THelpProject* project)
{
    FHlpProj = project;
    // Passing null keeps the last name, because the destructor still needs it for the log.
    if (project) FLogProject = project->ProjectName();
}

// Gives null for the contents page, so callers have to expect that.
QTreeView* TFormHelpProject::GetActTree() const
{
    QWidget* page = cxPageControlCat->currentWidget();
    return page == cxTabSheetTOC ? nullptr : FindTree(page);
}

THelpNodeModel* TFormHelpProject::ModelOfTree(const QTreeView* tree) const
{
    return tree ? qobject_cast<THelpNodeModel*>(tree->model()) : nullptr;
}

// Dereferences without a check and relies on MakeNodeTree having given each of the three trees a
// THelpNodeModel.
THelpNodeModel& TFormHelpProject::NodeModel(int treeTag) const { return *ModelOfTree(NodeTree(treeTag)); }

// Other tags than 2 and 3 lead to the tree of the controls.
QTreeView* TFormHelpProject::NodeTree(int treeTag) const
{
    return treeTag == 2 ? VSTreeMsg : treeTag == 3 ? VSTreeOther : VSTreeCtrls;
}

void TFormHelpProject::SetTOCPaths(const QStringList& paths)
{
    FTOCPaths = paths;
    FTOCStr.clear();
    // Each path gets a leading blank, so the joined text starts with one too.
    for (const QString& p : paths) FTOCStr += u' ' + p;
}

// Compares from the end, without regard to case or kind of slash, so entries may carry more
// leading folders than the name.
bool TFormHelpProject::FileIsInTOC(const QString& relFileName) const
{
    if (relFileName.isEmpty()) return false;
    const QString name = NormalSeparators(relFileName);
    for (const QString& entry : FTOCPaths) {
        const QString path = NormalSeparators(entry);
        if (!path.endsWith(name, Qt::CaseInsensitive)) continue;
        const qsizetype before = path.size() - name.size() - 1;
        // The match must begin at a folder boundary: "a.htm" is found in "sub\a.htm" but not in
        // "sub\ba.htm", where index 4 holds a "b". A value of -1 means both are equal.
        if (before < 0 || path[before] == u'\\') return true;
    }
    return false;
}

// Marks the nodes whose file appears in the contents. It compares with the paths from SetTOCPaths,
// which must be set first. Nodes without a topic or a file keep their mark.
void TFormHelpProject::RefreshTrees()
{
    for (int tag = 1; tag <= 3; ++tag) {
        THelpNodeModel& model = NodeModel(tag);
        for (THelpNodeModel::TNode* node = model.First(); node; node = model.Next(node)) {
            TCtrlData& d = node->Data;
            if (!d.HelpTopic || d.FileName.isEmpty()) continue;
            d.IsTopic = FileIsInTOC(d.HelpTopic->RelFN());
            model.NodeChanged(node);
        }
    }
}

// Sets two colours. For the file, yellow means assigned and present, red assigned but missing,
// green not assigned though a file exists under the control's derived name, white none of these.
void TFormHelpProject::RefreshColor(TCtrlData& d) const
{
    if (!d.FileName.isEmpty()) {
        const QString path = GetTopicFNOfData(d, fnkFNFullPath);
        d.FileExists = HelpFileExists(path);
        d.FileChanged = HelpFileDays(path);
        d.BgColorFile = d.FileExists ? clNodeLightYellow : clNodeLightRed;
    } else if (d.WinControl && FHlpProj && HelpFileExists(FHlpProj->PathFNOfCtrl(d.WinControl, d.SwitchIndex, {}, -1))) {
        d.BgColorFile = clNodeLightGreen;
    } else {
        d.BgColorFile = clNodeWhite;
        d.FileExists = HelpFileExists(GetTopicFNOfData(d, fnkFNFullPath));
    }
    // For the control, green marks a node that depends on a switch itself, yellow a control for
    // which the design list knows such switches.
    if (!d.DepSwitch.isEmpty())
        d.BgColorControl = clNodeLightGreen;
    else if (d.WinControl && FHlpProj &&
             !DsgHelpContextIDs(FHlpProj->ProjectName()).DepSwitchesOfCtrl(d.WinControl).isEmpty())
        d.BgColorControl = clNodeLightYellow;
    else
        d.BgColorControl = clNodeWhite;
}

QString TFormHelpProject::FNRelPathOfData(const TCtrlData& data) { return data.SubDir + u'\\' + data.FileName; }

QString TFormHelpProject::FNPathFromData(const TCtrlData& data, int language)
{
    // No path is built without a subfolder, so a node without a file cannot point at the source
    // folder itself.
    if (data.SubDir.isEmpty()) return {};
    return HlpInfos().HlpSourceDir(language) + data.SubDir + u'/' + data.FileName;
}

// The way back from FNPathFromData: splits a path into the node's fields and keeps the topic in
// step. An empty path removes the assignment, including title and change mark.
void TFormHelpProject::FNPathToData(const QString& path, TCtrlData& data) const
{
    if (path.isEmpty()) {
        data.FileName.clear();
        data.SubDir.clear();
        data.FileTitle.clear();
        data.FileChanged = 0;
        if (data.HelpTopic) data.HelpTopic->SetFNPath(QString());
        return;
    }
    const QString normal = FileNameSlash(path, false);
    data.FileName = QFileInfo(normal).fileName();
    const QString rest = RelPath(normal, HlpInfos().HlpSourceDir(-1), false);
    // The part before the first slash is the subfolder, so "basics/a.htm" gives "basics". A file
    // lying directly in the source folder has none.
    const qsizetype slash = rest.indexOf(u'/');
    data.SubDir = slash < 0 ? QString() : rest.left(slash);
    data.FileTitle = THlpInfos::HTMLBanner(normal, true);
    if (data.HelpTopic) data.HelpTopic->SetFNPath(normal);
    data.FileChanged = HelpFileDays(normal);
}

// Finds the name in three steps: the assigned file, then the name derived from the control with
// its switch and dependence, then the one derived from the identifier. Nodes marked as having no
// help give an empty name at once.
QString TFormHelpProject::GetTopicFNOfData(const TCtrlData& d, TEFileNameKind kind) const
{
    if (d.DataKind == htdkNoHelp) return {};
    THlpInfos& infos = HlpInfos();
    if (!d.FileName.isEmpty()) {
        const QString rel = FNRelPathOfData(d);
        const QString full = infos.HlpSourceDir(-1) + FileNameSlash(rel, false);
        // Full paths use forward slashes and relative ones backslashes, so FolderOf gets the
        // matching separator. For "basics\a.htm" the relative folder is "basics", while the full
        // folder keeps its closing slash.
        switch (kind) {
        case fnkFileName: return d.FileName;
        case fnkFullPath: return FolderOf(full, u'/');
        case fnkRelPath: return FolderOf(rel, u'\\');
        case fnkFNFullPath: return full;
        case fnkFNRelPath: return rel;
        }
    }
    // Without a project the names are derived with an empty project name.
    const QString project = FHlpProj ? FHlpProj->ProjectName() : QString();
    if (d.WinControl) {
        const THlpDependence dep{d.DepSwitch, d.DepSwitchIndex};
        switch (kind) {
        case fnkFileName: return infos.GetTopicFN(d.WinControl, d.SwitchIndex, dep);
        case fnkFullPath: return FolderOf(infos.GetTopicFNPath(d.WinControl, d.SwitchIndex, project, dep, -1), u'/');
        case fnkRelPath: return infos.GetTopicRelPath(d.WinControl, d.SwitchIndex, project, dep);
        case fnkFNFullPath: return infos.GetTopicFNPath(d.WinControl, d.SwitchIndex, project, dep, -1);
        case fnkFNRelPath: return infos.GetTopicFNRelPath(d.WinControl, d.SwitchIndex, project, dep);
        }
    }
    switch (kind) {
    case fnkFileName: return infos.GetTopicFN(d.Ident);
    case fnkFullPath: return FolderOf(infos.GetTopicFNPath(d.Ident, project, -1), u'/');
    case fnkRelPath: return infos.GetTopicRelPath(d.Ident, project);
    case fnkFNFullPath: return infos.GetTopicFNPath(d.Ident, project, -1);
    case fnkFNRelPath: return infos.GetTopicFNRelPath(d.Ident, project);
    }
    // Reached only with a kind that none of the cases names.
    return {};
}


// The path is built with -1 first, and HelpFileInLanguage then turns it to language 0, here and
// with 1 in the next method.
QString TFormHelpProject::GetFileNameDE(const TCtrlData& data) { return HelpFileInLanguage(FNPathFromData(data, -1), 0); }

QString TFormHelpProject::GetFileNameEN(const TCtrlData& data) { return HelpFileInLanguage(FNPathFromData(data, -1), 1); }

// Searches the control itself and then its child widgets, depth first. Tree views with another
// kind of model, such as the contents tree, are passed over.
QTreeView* FindTree(QWidget* control)
{
    if (!control) return nullptr;
    if (auto* tree = qobject_cast<QTreeView*>(control); tree && qobject_cast<THelpNodeModel*>(tree->model())) return tree;
    for (QObject* child : control->children())
        if (auto* w = qobject_cast<QWidget*>(child))
            if (QTreeView* found = FindTree(w)) return found;
    return nullptr;
}

QWidget* CtrlOfNode(const THelpNodeModel::TNode* node) { return node ? node->Data.WinControl.data() : nullptr; }

// An empty result means either no node or a node without a dependence.
QString DepSwitchOfNode(const THelpNodeModel::TNode* node) { return node ? node->Data.DepSwitch : QString(); }
