/*
 * Turns keys, mouse clicks, toolbar buttons and menu entries on the form's three node trees into
 * changes of the nodes' help-file assignments. Events enter through eventFilter, which sends keys
 * to KeyDown and mouse events to Click or DoubleClick; these and the actions from MakeActions end
 * in the same command methods. Commands usually take the active tree, collect its selected nodes,
 * let the form change each node's data and finish with AfterEdit. The form owns the trees, models
 * and project, while this class keeps only input state such as the last click point, the copied
 * file name and the find dialog.
 */
#include "help/authoring/HelpTreeInput.h"

#include "calcui/ItemControls.h"
#include "controls/ui/KelBars.h"
#include "foundation/decl/MxExceptions.h"
#include "foundation/text/MxFormat.h"
#include "foundation/text/StrFunc.h"
#include "foundation/ui/KelDictionary.h"
#include "foundation/ui/UiService.h"
#include "help/authoring/FFindDialog.h"
#include "help/authoring/FHelpProject.h"
#include "help/authoring/FNewHelpTreeEntry.h"
#include "help/authoring/FSelectHelpSubDir.h"
#include "help/authoring/FSelectSwitch.h"
#include "help/authoring/HelpTreeDelegate.h"
#include "help/authoring/HelpTreeImages.h"
#include "help/project/ui/HelpProject.h"
#include "help/project/ui/HelpTopic.h"
#include "help/runtime/ContextIdList.h"
#include "help/project/ui/HelpFunc.h"
#include "help/runtime/ui/HelpContextIDs.h"
#include "help/runtime/ui/HlpInfos.h"

#include <QAction>
#include <QFileInfo>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QToolBar>
#include <QMenu>
#include <QMouseEvent>
#include <QTabWidget>
#include <QTreeView>
#include <QTreeWidget>

using TNode = THelpNodeModel::TNode;

namespace {

// Set by Ctrl+Shift+F and used up by the next key press that is not a bare modifier: a plain digit
// then searches for that state instead of assigning it. There is one flag for all trees, so the
// digit may be typed in another tree than the one where the search was started.
bool GStateSearch = false;

// The digit of a key from the main row or the numeric pad; with Shift held the main row gives its symbols,
// so the row's key codes count too. -1 for none.
int DigitOf(const QKeyEvent* event)
{
    // Pad digits carry the same key codes as the main row, so this test covers both.
    if (event->key() >= Qt::Key_0 && event->key() <= Qt::Key_9) return event->key() - Qt::Key_0;
    const quint32 code = event->nativeScanCode();
    // Scan codes 10 to 19 are the row 1, 2 ... 9, 0. Code 10 gives (10 - 9) % 10 = 1, and code 19
    // gives 10 % 10 = 0. The codes are looked at only with Shift held, because otherwise the key
    // code already names the digit.
    if ((event->modifiers() & Qt::ShiftModifier) && code >= 10 && code <= 19) return static_cast<int>((code - 9) % 10);
    return -1;
}

bool IsModifierKey(int key)
{
    return key == Qt::Key_Shift || key == Qt::Key_Control || key == Qt::Key_Alt || key == Qt::Key_Meta ||
           key == Qt::Key_AltGr;
}

// Only Yes counts as consent; with another result the callers leave everything as it was.
bool Confirmed(const QString& question)
{
    return KelMessageDlg(question, mtConfirmation, MsgButtons({mbYes, mbNo}), 0) == mrYes;
}

// Climbs from the item to its top-level ancestor and puts each parent's text in front, so a page B
// under a chapter A reads "A -> B".
QString TOCPath(const QTreeWidgetItem* item)
{
    QString path = item->text(0);
    for (const QTreeWidgetItem* p = item->parent(); p; p = p->parent()) path = p->text(0) + QStringLiteral(" -> ") + path;
    return path;
}

// The entry's Ident of a free-help context id.
QString FreeIdent(int id) { return OtherStr(id); }

} // namespace

bool THelpTreeInput::StateSearch() { return GStateSearch; }
void THelpTreeInput::SetStateSearch(bool value) { GStateSearch = value; }

// The actions have to exist before Attach, which puts them into each tree's context menu. The form
// is the QObject parent and deletes this object with itself.
THelpTreeInput::THelpTreeInput(TFormHelpProject& form) : QObject(&form), FForm(form)
{
    MakeActions();
    for (QTreeView* tree : {form.VSTreeCtrls, form.VSTreeMsg, form.VSTreeOther}) Attach(tree);
}

THelpTreeInput::~THelpTreeInput() = default;

// Builds each command once as a QAction, so that toolbars, context menus and shortcuts share one
// handler and one checked state. Several shortcuts, such as Ctrl+N, Ctrl+Q and Ctrl+F, are also
// handled in KeyDown while a tree has the focus; F3 and the two Ctrl+Alt combinations are not, and
// work through the action alone.
void THelpTreeInput::MakeActions()
{
    const auto action = [this](const char* caption, const QKeySequence& key, std::function<void()> run) {
        auto* a = new QAction(Translate(caption), &FForm);
        if (!key.isEmpty()) {
            a->setShortcut(key);
            a->setShortcutContext(Qt::WindowShortcut);
        }
        connect(a, &QAction::triggered, this, std::move(run));
        // A shortcut works only for an action that belongs to a widget, so the action is added to
        // the form even if no toolbar shows it.
        FForm.addAction(a);
        return a;
    };
    ActionCtrlDelFile = action("Dateizuordnung löschen", {}, [this] { DeleteAssignments(); });
    ActionCtrlBrowse = action("Auswählen", QKeySequence(Qt::CTRL | Qt::Key_Q), [this] { BrowseFile(); });
    ActionCtrlNew = action("Neu", QKeySequence(Qt::CTRL | Qt::Key_N), [this] { NewFiles(); });
    ActionCtrlEdit = action("Bearbeiten...", {}, [this] { EditFiles(-1); });
    // The number goes through EditFiles to the form as the language: 0 and 1 here for the DE and
    // EN actions, -1 when no particular one is asked for.
    ActionCtrlEditDE = action("Bearbeiten...", QKeySequence(Qt::CTRL | Qt::ALT | Qt::Key_D), [this] { EditFiles(0); });
    ActionCtrlEditEN = action("Bearbeiten...", QKeySequence(Qt::CTRL | Qt::ALT | Qt::Key_E), [this] { EditFiles(1); });
    ActionCtrlSplit = action("Aufteilen", {}, [this] { Split(); });
    ActionCtrlDel = action("Dialogelement löschen", {}, [this] { DeleteControls(); });
    ActionCtrlCopyFileName = action("Dateizuordnung kopieren", {}, [this] { CopyFileName(); });
    ActionCtrlPasteFileName = action("Dateizuordnung einfuegen", {}, [this] { PasteFileName(); });
    ActionCtrlAddInfos = action("Weitere Daten", {}, [this] {
        // The trigger has already ticked or unticked it.
        FForm.ShowAddInfos(ActionCtrlAddInfos->isChecked());
    });
    ActionCtrlAddInfos->setCheckable(true);
    ActionCtrlShowTitles = action("Titel einblenden", {}, [this] { ToggleShowTitles(); });
    ActionCtrlShowTitles->setCheckable(true);
    // setChecked does not emit triggered, so no toggle handler runs here. The tick has to agree
    // with the delegate's own starting value, which is true for the titles and for the grid.
    ActionCtrlShowTitles->setChecked(true);
    ActionCtrlGrid = action("Gitter anzeigen", {}, [this] { ToggleGrid(); });
    ActionCtrlGrid->setCheckable(true);
    ActionCtrlGrid->setChecked(true);
    ActionCtrlExpandAll = action("Alles ausklappen", {}, [this] { ExpandAll(); });
    ActionCtrlCollapsAll = action("Alles einklappen", {}, [this] { CollapseAll(); });
    ActionCtrlRefreshTree = action("Neu einlesen", {}, [this] { RefreshTree(); });
    ActionCtrlSearch = action("Suchen", QKeySequence(Qt::CTRL | Qt::Key_F), [this] { FindDialog()->show(); });
    ActionFindNext = action("Weitersuchen", QKeySequence(Qt::Key_F3), [this] { FindDialogControlFind(); });
    ActionCtrlNextOfParam = action("Weiter", {}, [this] { FForm.NextParamControl(true); });
    ActionCtrlPriorOfParam = action("Zurueck", {}, [this] { FForm.NextParamControl(false); });
    ActionCtrlNewEntry = action("Neuer Eintrag", {}, [this] { NewEntry(); });
    ActionCtrlEditEntry = action("Eintrag bearbeiten", {}, [this] { EditEntry(); });
    ActionCtrlDelEntry = action("Eintrag loeschen", {}, [this] { DeleteEntry(); });
    ActionCtrlInTOC = action("Im TOC suchen", {}, [this] { MenuCtrlInTOC->popup(QCursor::pos()); });
    MenuCtrlInTOC = new QMenu(&FForm);
    // The entries depend on the selection and on the current contents tree, so the menu is filled
    // anew each time it is about to open.
    connect(MenuCtrlInTOC, &QMenu::aboutToShow, this, [this] { FillCtrlInTOC(MenuCtrlInTOC); });
    ActionCtrlInTOC->setMenu(MenuCtrlInTOC);

    // The new actions go in front of whatever the bar already holds. On an empty bar value(0) is
    // null, and insertActions then appends.
    FForm.BarCtrl->insertActions(FForm.BarCtrl->actions().value(0),
                                 {ActionCtrlDelFile, ActionCtrlBrowse, ActionCtrlNew, ActionCtrlEdit, ActionCtrlSplit, ActionCtrlDel});
    FForm.BarCtrl2->insertActions(FForm.BarCtrl2->actions().value(0),
                                  {ActionCtrlShowTitles, ActionCtrlGrid, ActionCtrlAddInfos, ActionCtrlExpandAll,
                                   ActionCtrlCollapsAll, ActionCtrlRefreshTree, ActionCtrlSearch});
    FForm.BarCtrl3->insertActions(FForm.BarCtrl3->actions().value(0),
                                  {ActionCtrlPriorOfParam, ActionCtrlNextOfParam, ActionCtrlInTOC, ActionCtrlNewEntry,
                                   ActionCtrlEditEntry, ActionCtrlDelEntry});
}

// Connects one tree to this object. Its model and delegate must already be in place: setModel
// gives a view a new selection model, which would lose the connection made below, and without the
// delegate no bookmark lookup is set.
void THelpTreeInput::Attach(QTreeView* tree)
{
    tree->installEventFilter(this);
    // In a scroll area the mouse events go to the viewport and the key events to the tree itself,
    // so both need the filter.
    tree->viewport()->installEventFilter(this);
    // With this policy Qt builds the context menu from the tree's own action list, which is why
    // the commands are added to the tree below.
    tree->setContextMenuPolicy(Qt::ActionsContextMenu);
    tree->addActions({ActionCtrlEdit, ActionCtrlNew, ActionCtrlBrowse, ActionCtrlDelFile, ActionCtrlCopyFileName,
                      ActionCtrlPasteFileName, ActionCtrlSplit, ActionCtrlDel, ActionCtrlInTOC});
    // Only the control tree offers the search for other occurrences, and only if the form has
    // already made these menus.
    if (tree == FForm.VSTreeCtrls && FForm.MIFindControl) {
        auto* separator = new QAction(tree);
        separator->setSeparator(true);
        tree->addActions({separator, FForm.MIFindControl->menuAction(), FForm.MIFindParameter->menuAction(),
                          FForm.MIFindFileName->menuAction()});
    }
    if (THelpTreeDelegate* delegate = HelpTreeDelegateOf(tree))
        delegate->BookmarkSlotOf = [this, tree](const TNode* node) { return FForm.BookmarkOfNode(tree->objectName(), node); };
    connect(tree->selectionModel(), &QItemSelectionModel::selectionChanged, this, [this, tree] {
        FForm.RefreshTreeActions(tree);
        FForm.RefreshOpenFileInfos();
    });
}

// Walks the whole model instead of asking the selection, so the nodes come in tree order however
// they were clicked, and front() is the first of them in that order. The list is a snapshot: it
// does not follow later changes of the selection, and its pointers die with deleted nodes. A tree
// without a model yields an empty list.
std::vector<TNode*> THelpTreeInput::SelectedNodes(const QTreeView* tree) const
{
    std::vector<TNode*> nodes;
    const THelpNodeModel* model = FForm.ModelOfTree(tree);
    if (!model) return nodes;
    const QItemSelectionModel* selection = tree->selectionModel();
    for (TNode* node = model->First(); node; node = model->Next(node))
        if (selection->isSelected(model->IndexOf(node))) nodes.push_back(node);
    return nodes;
}

// The current row's node, which can differ from the selection when several rows are selected. The
// index is moved to column 0 first, so the result does not depend on which cell has the focus.
// Null without a tree.
TNode* THelpTreeInput::FocusedNode(const QTreeView* tree) const
{
    return tree ? THelpNodeModel::NodeOf(tree->currentIndex().siblingAtColumn(0)) : nullptr;
}

void THelpTreeInput::FocusNode(QTreeView* tree, const TNode* node) const
{
    const QModelIndex index = FForm.ModelOfTree(tree)->IndexOf(node);
    // The node's row replaces the whole selection, so a command run after a search acts on the
    // found node alone. A changed selection also refreshes the actions through the connection made
    // in Attach.
    tree->selectionModel()->setCurrentIndex(index, QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
    tree->scrollTo(index);
}

// Offers the node's present path as the starting point and changes nothing in the node. Callers
// must compare the result with "<Cancel>" before they treat it as a path.
QString THelpTreeInput::SelectFile(TNode* node) const
{
    QString file = TFormHelpProject::FNPathFromData(node->Data, -1);
    FForm.SelectFile(node->Data, file);
    return file;
}

// The common end of a change to a node's file assignment. The model is told last, when the form
// has finished its own follow-up work on the node.
void THelpTreeInput::AfterEdit(QTreeView* tree, TNode* node, int language)
{
    FForm.DoAfterEdit(tree, node, language);
    FForm.ModelOfTree(tree)->NodeChanged(node);
}

// The question is put once for the whole selection. A node's bookmark goes together with its file,
// so no slot keeps pointing to a node that has lost its assignment.
void THelpTreeInput::DeleteAssignments()
{
    QTreeView* tree = FForm.GetActTree();
    if (!tree || !Confirmed(Translate("Moechten Sie die Dateizuordnung(en) loeschen?"))) return;
    for (TNode* node : SelectedNodes(tree)) {
        const int slot = FForm.BookmarkOfNode(tree->objectName(), node);
        if (slot >= 0) FForm.ClearBookmark(tree->objectName(), slot);
        FForm.DelFile(node->Data);
        AfterEdit(tree, node, -1);
    }
}

// The file is chosen once, starting from the first selected node, and then assigned to all
// selected nodes. Cancelling leaves every node untouched.
void THelpTreeInput::BrowseFile()
{
    QTreeView* tree = FForm.GetActTree();
    const std::vector<TNode*> nodes = SelectedNodes(tree);
    if (nodes.empty()) return;
    const QString path = SelectFile(nodes.front());
    if (path == QLatin1String("<Cancel>")) return;
    for (TNode* node : nodes) {
        // The old file must be noted while the data still names it; the next line overwrites that
        // name.
        FForm.NoteOldFile(node->Data);
        FForm.FNPathToData(path, node->Data);
        node->Data.Changed = true;
        AfterEdit(tree, node, -1);
    }
}

void THelpTreeInput::NewFiles()
{
    QTreeView* tree = FForm.GetActTree();
    for (TNode* node : SelectedNodes(tree)) {
        FForm.NewFile(node->Data, -1);
        AfterEdit(tree, node, -1);
    }
}

// Up to three files open without a question, from four on the user has to confirm. Only nodes for
// which EditFile reports success go through AfterEdit.
void THelpTreeInput::EditFiles(int language)
{
    QTreeView* tree = FForm.GetActTree();
    const std::vector<TNode*> nodes = SelectedNodes(tree);
    if (nodes.size() >= 4 &&
        !Confirmed(MxFormat(Translate("Sie haben %d Dateien ausgewaehlt. Moechten Sie alle bearbeiten?"),
                            {static_cast<int>(nodes.size())})))
        return;
    for (TNode* node : nodes)
        if (FForm.EditFile(node->Data, language)) AfterEdit(tree, node, language);
}

// Asks once for a switch and then divides the selected nodes of the control tree by it, whichever
// tree is active. A node that is already split gets an error message, and the loop goes on with
// the next one.
void THelpTreeInput::Split()
{
    if (!FForm.GetActTree()) return;
    TFormSelectSwitch dialog(&FForm);
    dialog.SetRootControl(FForm.RootControl());
    const int result = FForm.RunDialog(dialog);
    if (result != QDialog::Accepted) return;
    THelpNodeModel& model = FForm.NodeModel(1);
    TNode* switchNode = model.FindControl(dialog.SwitchControl());
    const QString project = FForm.HelpProject() ? FForm.HelpProject()->ProjectName() : QString();
    for (TNode* node : SelectedNodes(FForm.VSTreeCtrls)) {
        // A node counts as split if it carries a switch itself, or if the context ids list
        // dependent switches for its control. The second test needs a control and is left out for
        // nodes without one.
        const QWidget* control = node->Data.WinControl;
        const bool split = !node->Data.DepSwitch.isEmpty() ||
                           (control && !DsgHelpContextIDs(project).DepSwitchesOfCtrl(node->Data.WinControl).isEmpty());
        if (split)
            KelMessageDlg(Translate("Das Dialogelement ist bereits aufgeteilt."), mtError, MsgButtons({mbOK}), 0);
        else
            FForm.DoSplit(switchNode, node, true);
    }
}

void THelpTreeInput::DeleteControls()
{
    if (!FForm.GetActTree()) return;
    const QString question = Translate("Achtung: wenn Sie das Dialogelement aus diesem Schalterzustand loeschen,") + u'\n' +
                             Translate("- wird es auch aus allen anderen Schalterzustaenden geloescht,") + u'\n' +
                             Translate("- werden auch alle untergeordneten Dialogelemente entfernt und") + u'\n' +
                             Translate("- es gehen alle Verknuepfungen mit Hilfedateien unwiderruflich verloren!") +
                             QStringLiteral("\n\n") + Translate("Moechten Sie das Dialogelement wirklich loeschen?");
    if (!Confirmed(question)) return;
    // A node that cannot go stays selected first, which ends the loop.
    TNode* before = nullptr;
    // The selection is read anew on each pass, because deleting an element also removes the ones
    // below it and a list taken once could hold pointers to deleted nodes. With a parent and its
    // child selected, the parent goes first and the child is no longer found on the next pass. The
    // remembered pointer is only compared after the deletion, not followed.
    for (;;) {
        const std::vector<TNode*> selected = SelectedNodes(FForm.VSTreeCtrls);
        if (selected.empty() || selected.front() == before) break;
        before = selected.front();
        FForm.DeleteCtrlNode(before);
    }
}

// Takes the focused node, not the selection, since only one name can be held. The relative path is
// kept in this object and not on the system clipboard. The actions are refreshed afterwards
// because the held name may have changed.
void THelpTreeInput::CopyFileName()
{
    QTreeView* tree = FForm.GetActTree();
    if (const TNode* node = FocusedNode(tree)) FCopiedFileName = TFormHelpProject::FNRelPathOfData(node->Data);
    if (tree) FForm.RefreshTreeActions(tree);
}

void THelpTreeInput::PasteFileName()
{
    QTreeView* tree = FForm.GetActTree();
    if (!tree || FCopiedFileName.isEmpty()) return;
    // The relative path may contain backslashes: "sub\a.htm" is appended to the source directory
    // as "sub/a.htm". No separator is inserted, so the directory has to end with one. The
    // replacement works on a copy, which leaves the held name unchanged for further pastes.
    const QString path = HlpInfos().HlpSourceDir(-1) + QString(FCopiedFileName).replace(u'\\', u'/');
    for (TNode* node : SelectedNodes(tree)) {
        FForm.NoteOldFile(node->Data);
        FForm.FNPathToData(path, node->Data);
        node->Data.Changed = true;
        AfterEdit(tree, node, -1);
    }
}

void THelpTreeInput::ExpandAll()
{
    if (QTreeView* tree = FForm.GetActTree()) tree->expandAll();
}

// The first node is opened again after the collapse, so the level directly below it stays in view.
// An empty tree has no first node and is simply left collapsed.
void THelpTreeInput::CollapseAll()
{
    QTreeView* tree = FForm.GetActTree();
    if (!tree) return;
    tree->collapseAll();
    if (TNode* first = FForm.ModelOfTree(tree)->First()) tree->expand(FForm.ModelOfTree(tree)->IndexOf(first));
}

// Rebuilds the tree of the current page, 0 for the controls and 1 for the messages; on another
// page nothing is read in.
void THelpTreeInput::RefreshTree()
{
    const int page = FForm.cxPageControlCat->currentIndex();
    // The page's painting waits for the rebuilt tree instead of the window vanishing meanwhile.
    FForm.setUpdatesEnabled(false);
    // The destructor switches painting back on even when filling the tree throws. As locals are
    // destroyed in reverse order, the busy cursor ends first and the window repaints after that.
    struct TRestore
    {
        QWidget& Form;
        ~TRestore() { Form.setUpdatesEnabled(true); }
    } restore{FForm};
    TBusyCursorGuard busy;
    if (page == 0)
        FForm.FillControlTree();
    else if (page == 1)
        FForm.FillMessageTree();
}

// Each stage uses the result of the one before: the project builds and saves the contents, then
// fills the tree widget, and only then are the texts, node trees and topic list renewed from it.
// An EMxException skips the remaining stages and shows its message; what was already built or
// saved is not rolled back here.
void THelpTreeInput::RecreateTOC()
{
    THelpProject* project = FForm.HelpProject();
    if (!project || !Confirmed(Translate("Moechten Sie den TOC neu erstellen?") + u'\n' +
                               Translate("Alle manuellen Aenderungen gehen dabei verloren!")))
        return;
    // The 6 is the number of ProgressStep calls below and has to change with them.
    TProgressBracket progress(FForm.Progress(), Translate("Der TOC wird neu erstellt..."), 6);
    try {
        project->BuildHHC();
        FForm.Progress().ProgressStep();
        project->SaveToFile();
        FForm.Progress().ProgressStep();
        project->WriteToTree(FForm.TreeViewTOC);
        FForm.PageControlMain->setEnabled(false);
        FForm.Progress().ProgressStep();
        FForm.RefreshTOCStr();
        FForm.Progress().ProgressStep();
        FForm.RefreshTrees();
        FForm.Progress().ProgressStep();
        FForm.BuildTopicList();
        FForm.Progress().ProgressStep();
    } catch (const EMxException& e) {
        KelMessageDlg(e.Message(), mtError, MsgButtons({mbOK}), 0);
    }
}

// The grid is purely a matter of painting, so a repaint of the viewports is enough. All three
// trees follow the one action, whichever is active.
void THelpTreeInput::ToggleGrid()
{
    for (QTreeView* tree : {FForm.VSTreeCtrls, FForm.VSTreeMsg, FForm.VSTreeOther}) {
        if (THelpTreeDelegate* delegate = HelpTreeDelegateOf(tree)) delegate->SetShowGrid(ActionCtrlGrid->isChecked());
        tree->viewport()->update();
    }
}

// The flag also decides whether page titles are read at all, so switching it on can make the
// following repaint read titles that were not needed before.
void THelpTreeInput::ToggleShowTitles()
{
    for (QTreeView* tree : {FForm.VSTreeCtrls, FForm.VSTreeMsg, FForm.VSTreeOther}) {
        if (THelpTreeDelegate* delegate = HelpTreeDelegateOf(tree)) delegate->SetShowTitles(ActionCtrlShowTitles->isChecked());
        tree->viewport()->update();
    }
}

// Adds a free entry, one not tied to a control, and works only while the third tree is active. The
// dialog comes first, so cancelling leaves no half-filled node behind.
void THelpTreeInput::NewEntry()
{
    if (FForm.GetActTree() != FForm.VSTreeOther) return;
    TFormNewHelpTreeEntry dialog(&FForm);
    QList<QIcon> images;
    // The position in this list is what the dialog returns as image index and what the node
    // stores, so the list must run from 0 in the order of HelpControlImage.
    for (int i = 0; i < 24; ++i) images << QIcon(HelpControlImage(i));
    dialog.SetImageList(&images);
    dialog.SetImageIndex(6);
    const int result = FForm.RunDialog(dialog);
    if (result != QDialog::Accepted) return;
    THelpNodeModel& model = FForm.NodeModel(3);
    // An empty tree gets its first entry at the top.
    TNode* node = model.AddNode(model.First());
    TCtrlData& d = node->Data;
    d.DataKind = htdkFree;
    d.Ident = FreeIdent(dialog.HelpContext());
    d.ImageIndex = dialog.ImageIndex();
    d.HelpContext = dialog.HelpContext();
    // The node owns its topic through the unique_ptr, so the topic goes when the node's data goes.
    // The project is only passed on as a pointer.
    d.HelpTopic = std::make_unique<THelpTopic>(nullptr);
    d.HelpTopic->SetHlpProj(FForm.HelpProject());
    d.HelpTopic->SetIsExternal(false);
    d.Caption = dialog.Title();
    FForm.RefreshColor(d);
    FForm.VSTreeOther->expandAll();
}

// Edits the first selected entry only, even if more are selected. The dialog is filled from the
// node, and the node is written back only after acceptance.
void THelpTreeInput::EditEntry()
{
    if (FForm.GetActTree() != FForm.VSTreeOther) return;
    const std::vector<TNode*> nodes = SelectedNodes(FForm.VSTreeOther);
    if (nodes.empty()) return;
    TCtrlData& d = nodes.front()->Data;
    TFormNewHelpTreeEntry dialog(&FForm);
    QList<QIcon> images;
    for (int i = 0; i < 24; ++i) images << QIcon(HelpControlImage(i));
    dialog.SetImageList(&images);
    dialog.SetHelpContext(d.HelpContext);
    dialog.SetTitle(d.Caption);
    dialog.SetImageIndex(d.ImageIndex);
    const int result = FForm.RunDialog(dialog);
    if (result != QDialog::Accepted) return;
    d.Caption = dialog.Title();
    // The context id is stored first because the next line derives the identifier from it; in the
    // other order the entry would keep the identifier of its old id.
    d.HelpContext = dialog.HelpContext();
    d.Ident = FreeIdent(d.HelpContext);
    d.ImageIndex = dialog.ImageIndex();
    FForm.NodeModel(3).NodeChanged(nodes.front());
}

void THelpTreeInput::DeleteEntry()
{
    if (FForm.GetActTree() != FForm.VSTreeOther) return;
    const std::vector<TNode*> nodes = SelectedNodes(FForm.VSTreeOther);
    if (nodes.empty() || !Confirmed(Translate("Moechten Sie den Eintrag loeschen?"))) return;
    TNode* node = nodes.front();
    // The identifier has to leave the context id list before the node is deleted, because the
    // node's data holds the only copy used here. An entry without one needs no cleaning up.
    if (FForm.HelpProject() && !node->Data.Ident.isEmpty())
        DsgHelpContextIDs(FForm.HelpProject()->ProjectName()).DelIdent(node->Data.Ident);
    FForm.NodeModel(3).DeleteNode(node);
}

// Lists the contents entries that point to the selected nodes' files. An item matches by bare file
// name, so a page of the same name in another folder is found too and is shown in brackets. If the
// node's file is x\a.htm, an item for x\a.htm appears plainly and one for y\a.htm as "(A -> B)".
void THelpTreeInput::FillCtrlInTOC(QMenu* menu)
{
    menu->clear();
    QTreeView* tree = FForm.GetActTree();
    if (!tree) return;
    for (const TNode* node : SelectedNodes(tree)) {
        const TCtrlData& d = node->Data;
        if (d.FileName.isEmpty()) continue;
        const QString rel = TFormHelpProject::FNRelPathOfData(d);
        bool first = true;
        for (QTreeWidgetItemIterator it(FForm.TreeViewTOC); *it; ++it) {
            const THelpTopic* topic = THelpProject::TopicOfItem(*it);
            if (!topic || QFileInfo(QString(topic->RelFN()).replace(u'\\', u'/')).fileName() != d.FileName) continue;
            // The separator stands between the groups of two nodes: it is added at a node's first
            // hit, and only if an earlier node has already put something into the menu.
            if (first && !menu->isEmpty()) menu->addSeparator();
            first = false;
            QString caption = TOCPath(*it);
            if (topic->RelFN() != rel) caption = u'(' + caption + u')';
            QTreeWidgetItem* item = *it;
            // The action holds a bare pointer to the tree item. It stays valid only while the
            // contents tree keeps that item; the clear at the next opening throws the old actions
            // away.
            menu->addAction(caption, this, [this, item] { FForm.CtrlInTOCClick(item); });
        }
    }
}

// The dialog is made at first use and then kept, so its search text and options are still there
// when F3 continues the search. It is shown without blocking, and its own search button runs the
// same method as F3.
TFormFindDialog* THelpTreeInput::FindDialog()
{
    if (!FFindDialog) {
        FFindDialog = new TFormFindDialog(&FForm);
        FFindDialog->OnSearch = [this](TFormFindDialog*) { FindDialogControlFind(); };
    }
    return FFindDialog;
}

// Searches the control tree, whichever tree is active, starting beside the focused node and not
// wrapping at the ends. An empty search text skips the loop and ends in the "not found" message.
void THelpTreeInput::FindDialogControlFind()
{
    TFormFindDialog* dialog = FindDialog();
    const QString search = dialog->SearchString();
    QTreeView* tree = FForm.VSTreeCtrls;
    const THelpNodeModel& model = FForm.NodeModel(1);
    std::vector<TNode*> nodes;
    for (TNode* node = model.First(); node; node = model.Next(node)) nodes.push_back(node);
    const auto at = std::find(nodes.begin(), nodes.end(), FocusedNode(tree));
    const bool forward = dialog->GoForeward();
    // With five nodes and the focus on index 2, the search starts at 3 going forward and at 1
    // going back. Without a focused node it starts at 0 or 4. A start outside the list, such as 5
    // after the last node, means that nothing is left to search.
    qsizetype i = at == nodes.end() ? (forward ? 0 : qsizetype(nodes.size()) - 1) : (at - nodes.begin()) + (forward ? 1 : -1);
    for (; !search.isEmpty() && i >= 0 && i < qsizetype(nodes.size()); i += forward ? 1 : -1) {
        const TCtrlData& d = nodes[std::size_t(i)]->Data;
        QStringList texts;
        if (dialog->FindTitle()) texts << d.Caption;
        if (dialog->FindCalcItemName()) texts << (d.WinControl ? ItemNameOfControl(d.WinControl) : QString());
        if (dialog->FindFileName()) texts << d.FileName;
        if (dialog->FindControlName()) texts << (d.WinControl ? d.WinControl->objectName() : QString());
        QString found;
        // PosText counts from 1, so 0 means no match. If several texts match, the last one is
        // reported in the status bar. A match is never empty, because the search text is not, so
        // an empty result reliably means no hit.
        for (const QString& text : texts)
            if (PosText(search, text, dialog->WantCase()) > 0) found = text;
        if (found.isEmpty()) continue;
        FForm.StatusBar->Panel(0)->setText(Translate("Gefunden") + QStringLiteral(": \"") + found + u'"');
        FocusNode(tree, nodes[std::size_t(i)]);
        return;
    }
    KelMessageDlg(Translate("Text nicht gefunden!"), mtInformation, MsgButtons({mbOK}), 0);
}

// Looks forward from the node after the focused one and stops at the end without wrapping, so
// repeating the search steps through the nodes of that state.
void THelpTreeInput::SearchState(QTreeView* tree, int state)
{
    const THelpNodeModel& model = *FForm.ModelOfTree(tree);
    const TNode* focused = FocusedNode(tree);
    for (TNode* node = focused ? model.Next(focused) : model.First(); node; node = model.Next(node)) {
        const THelpFile* record = FForm.FileRecordOf(node);
        // A node without a file record is passed over even when looking for state 0, although the
        // delegate shows a missing record and a state of 0 alike as "-".
        if (record && record->State() == state) {
            FocusNode(tree, node);
            return;
        }
    }
    KelMessageDlg(Translate("Status nicht gefunden!"), mtInformation, MsgButtons({mbOK}), 0);
}

// Tells which keys KeyDown will act on, and is asked twice: at ShortcutOverride, to claim the key,
// and again in KeyDown. A new key must be added in both methods, or it is either ignored or
// claimed without effect. The keypad flag is masked out so that pad keys count like their main-row
// twins.
bool THelpTreeInput::HandlesKey(const QKeyEvent* event)
{
    const Qt::KeyboardModifiers mods = event->modifiers() & ~Qt::KeypadModifier;
    const int key = event->key();
    if (DigitOf(event) >= 0 && (mods == Qt::NoModifier || mods == Qt::ControlModifier ||
                                mods == (Qt::ControlModifier | Qt::ShiftModifier)))
        return true;
    if (mods == Qt::ControlModifier)
        return key == Qt::Key_F || key == Qt::Key_C || key == Qt::Key_V || key == Qt::Key_N || key == Qt::Key_Q ||
               key == Qt::Key_Return || key == Qt::Key_Enter || key == Qt::Key_Plus || key == Qt::Key_Minus;
    if (mods == (Qt::ControlModifier | Qt::ShiftModifier)) return key == Qt::Key_F || key == Qt::Key_Plus;
    // Backspace counts with whatever modifiers are held, unlike Delete and Enter below.
    if (key == Qt::Key_Backspace) return true;
    return mods == Qt::NoModifier && (key == Qt::Key_Delete || key == Qt::Key_Return || key == Qt::Key_Enter);
}

// Returns true when the key was used up here; false leaves it to the tree, for example the arrow
// keys.
bool THelpTreeInput::KeyDown(QTreeView* tree, QKeyEvent* event)
{
    // Holding Ctrl or Shift sends a key press of its own. Leaving before the flag is touched keeps
    // a pending state search alive through it.
    if (IsModifierKey(event->key())) return false;
    const Qt::KeyboardModifiers mods = event->modifiers() & ~Qt::KeypadModifier;
    const int key = event->key();
    const int digit = DigitOf(event);
    // The flag is taken over and cleared at once, so a pending search ends with this key even if
    // it turns out to be no digit.
    const bool search = GStateSearch;
    GStateSearch = false;
    if (!HandlesKey(event)) return false;
    // A plain digit sets the file state, or searches for it after Ctrl+Shift+F; Ctrl jumps to the
    // bookmark of that number and Ctrl+Shift toggles it. Other combinations were already refused
    // by HandlesKey, so the last branch needs no test.
    if (digit >= 0) {
        if (mods == Qt::NoModifier && search)
            SearchState(tree, digit);
        else if (mods == Qt::NoModifier)
            FForm.ApplyFileState(digit);
        else if (mods == Qt::ControlModifier)
            FForm.JumpToBookmark(tree->objectName(), digit);
        else
            FForm.ToggleBookmark(tree->objectName(), digit);
        return true;
    }
    // HandlesKey has already checked the modifiers, so most branches look at the key alone. Only F
    // and Enter mean different things with different modifiers and are told apart here.
    if (mods == (Qt::ControlModifier | Qt::ShiftModifier) && key == Qt::Key_F)
        GStateSearch = true;
    else if (key == Qt::Key_F)
        FindDialog()->show();
    else if (key == Qt::Key_C)
        CopyFileName();
    else if (key == Qt::Key_V)
        PasteFileName();
    else if (key == Qt::Key_N)
        NewFiles();
    else if (key == Qt::Key_Q)
        BrowseFile();
    else if (key == Qt::Key_Delete)
        DeleteAssignments();
    else if (key == Qt::Key_Backspace) {
        FForm.SelectParent();
    } else if ((key == Qt::Key_Return || key == Qt::Key_Enter) && mods == Qt::NoModifier)
        EditFiles(-1);
    else if (key == Qt::Key_Return || key == Qt::Key_Enter) {
        // Ticking the action in code does not emit triggered, so the form has to be told
        // separately.
        ActionCtrlAddInfos->setChecked(true);
        FForm.ShowAddInfos(true);
    } else if (key == Qt::Key_Plus)
        ExpandAll();
    else if (key == Qt::Key_Minus)
        CollapseAll();
    return true;
}

// Acts on the cell under the last press point, once eventFilter has found that the button was
// released over the same cell. Only the file-name, folder and contents columns react, and not for
// nodes marked as having no help.
void THelpTreeInput::Click(QTreeView* tree)
{
    const QModelIndex index = tree->indexAt(FLastClickPoint);
    TNode* node = THelpNodeModel::NodeOf(index);
    const THelpNodeModel* model = FForm.ModelOfTree(tree);
    const TEColKind kind = ColKindOfIndex(model->Tag(), index.column());
    if (node && (kind == ckHtmlFileName || kind == ckGeneral || kind == ckTOC) && node->Data.DataKind != htdkNoHelp) {
        TCtrlData& d = node->Data;
        // Noted before a button or column handler can replace the file, as in the other commands.
        FForm.NoteOldFile(node->Data);
        if (kind == ckHtmlFileName) {
            // The buttons as painted: from the clicked cell's own rectangle.
            switch (THelpTreeDelegate::CellButtonAt(tree->visualRect(index), FLastClickPoint.x())) {
            case 1:
                FForm.EditFile(d, -1);
                break;
            case 2:
                FForm.NewFile(node->Data, -1);
                break;
            case 3: {
                const QString path = SelectFile(node);
                if (path != QLatin1String("<Cancel>")) {
                    FForm.FNPathToData(path, d);
                    d.Changed = true;
                }
                break;
            }
            // Unlike the other three buttons this one works on the tree's whole selection, not
            // just on the clicked node, and asks for confirmation itself.
            case 4: DeleteAssignments(); break;
            default: break;
            }
        }
        // Folder and contents entry both belong to a file, so a node without a file name ignores
        // clicks in these columns.
        if (!d.FileName.isEmpty() && (kind == ckGeneral || kind == ckTOC)) {
            if (kind == ckGeneral)
                ChooseFolder(tree, node);
            else
                ToggleTOCEntry(node);
            d.Changed = true;
        }
        AfterEdit(tree, node, -1);
    }
    FForm.RefreshOpenFileInfos();
}

// Moves the node's assignment to another subfolder of the project; cancelling leaves folder and
// path as they were.
void THelpTreeInput::ChooseFolder(QTreeView*, TNode* node)
{
    TCtrlData& d = node->Data;
    TFormSelectHelpSubDir dialog(&FForm);
    if (FForm.HelpProject()) dialog.SetProjectName(FForm.HelpProject()->ProjectName());
    dialog.SetSubDir(d.SubDir);
    const int result = FForm.RunDialog(dialog);
    if (result != QDialog::Accepted) return;
    d.SubDir = dialog.SubDir();
    // Built after the new folder is stored, so the path already points there. Project, topic and
    // node data then all receive this same path, which keeps the three in step.
    const QString full = TFormHelpProject::FNPathFromData(d, -1);
    if (FForm.HelpProject()) FForm.HelpProject()->AddFile(full, true);
    if (d.HelpTopic) d.HelpTopic->SetFNPath(full);
    FForm.FNPathToData(full, d);
}

// Flips the node's contents flag and makes the contents tree follow. Without a project nothing
// changes. On removal the file-name field is emptied if the item returned is the current one.
void THelpTreeInput::ToggleTOCEntry(TNode* node)
{
    TCtrlData& d = node->Data;
    THelpProject* project = FForm.HelpProject();
    if (!project) return;
    d.IsTopic = !d.IsTopic;
    const QString full = TFormHelpProject::FNPathFromData(d, -1);
    if (d.IsTopic) {
        // Has to be read before AddToTree, which may insert the first item. In a tree that was
        // empty the user is asked to check the entry even if the insertion worked.
        const bool emptyTree = FForm.TreeViewTOC->topLevelItemCount() == 0;
        bool existing = false;
        QTreeWidgetItem* item = project->AddToTree(FForm.TreeViewTOC, d.WinControl, d.SwitchIndex, full, existing);
        if (item) {
            FForm.TreeViewTOC->setCurrentItem(item);
            if (const THelpTopic* topic = THelpProject::TopicOfItem(item)) FForm.EditTPFileName->setText(topic->RelFN());
        } else
            d.IsTopic = false;
        if (!item || emptyTree)
            KelMessageDlg(Translate("Vermutlich konnte der Eintrag nicht korrekt automatisch eingefuegt werden!") + u'\n' +
                              Translate("Bitte ueberpruefen Sie den Eintrag oder erzeugen Sie den gesamten Baum automatisch neu!"),
                          mtError, MsgButtons({mbOK}), 0);
    } else if (QTreeWidgetItem* item = project->DelFromTree(FForm.TreeViewTOC, full);
               item && item == FForm.TreeViewTOC->currentItem())
        FForm.EditTPFileName->clear();
    // Both are derived from the contents tree, so they are renewed only after the item has been
    // added or removed.
    FForm.RefreshTOCStr();
    FForm.BuildTopicList();
}

// The two status columns open the additional data; a double click elsewhere, even below the last
// row, edits the files of the selected nodes.
void THelpTreeInput::DoubleClick(QTreeView* tree, const QPoint& point)
{
    const QModelIndex index = tree->indexAt(point);
    const TEColKind kind = ColKindOfIndex(FForm.ModelOfTree(tree)->Tag(), index.column());
    if (index.isValid() && (kind == ckFileStatus || kind == ckCtrlStatus)) {
        ActionCtrlAddInfos->setChecked(true);
        FForm.ShowAddInfos(true);
    } else
        EditFiles(-1);
}

QTreeView* THelpTreeInput::TreeOfViewport(QObject* watched) const
{
    for (QTreeView* tree : {FForm.VSTreeCtrls, FForm.VSTreeMsg, FForm.VSTreeOther})
        if (watched == tree->viewport()) return tree;
    return nullptr;
}

// Returning true ends an event here, false passes it on. Mouse events are only observed and go on
// to the view, so selecting and scrolling work as usual.
bool THelpTreeInput::eventFilter(QObject* watched, QEvent* event)
{
    if (auto* tree = qobject_cast<QTreeView*>(watched)) {
        // A tree that is not the active one keeps its default key handling, since the commands
        // would act on the active tree instead.
        if (tree != FForm.GetActTree()) return false;
        // The occurrence sub-menus follow the focused node before the popup opens.
        if (event->type() == QEvent::ContextMenu && tree == FForm.VSTreeCtrls) FForm.RefreshCtrlPopup();
        auto* key = static_cast<QKeyEvent*>(event);
        // The tree's keys win over the window's shortcuts of the same actions.
        if (event->type() == QEvent::ShortcutOverride && HandlesKey(key)) {
            // Accepting a ShortcutOverride makes Qt deliver the key as an ordinary KeyPress
            // instead of triggering the shortcut, and KeyDown then handles it.
            event->accept();
            return true;
        }
        if (event->type() == QEvent::KeyPress) return KeyDown(tree, key);
        return false;
    }
    QTreeView* tree = TreeOfViewport(watched);
    if (!tree) return false;
    switch (event->type()) {
    case QEvent::MouseButtonPress:
        // Remembered for the release, where it decides whether this was a click and on which cell
        // and button.
        FLastClickPoint = static_cast<QMouseEvent*>(event)->position().toPoint();
        break;
    case QEvent::MouseButtonRelease: {
        const auto* mouse = static_cast<QMouseEvent*>(event);
        // Pressing on one cell and releasing on another is a drag, not a click. Two points in the
        // empty area both give an invalid index, and these compare equal, hence the extra validity
        // test.
        if (mouse->button() == Qt::LeftButton && tree->indexAt(mouse->position().toPoint()) == tree->indexAt(FLastClickPoint) &&
            tree->indexAt(FLastClickPoint).isValid())
            Click(tree);
        FForm.RefreshTreeActions(tree);
        break;
    }
    case QEvent::ContextMenu:
        // Same refresh as for the tree itself above, since the event can reach either the tree or
        // its viewport.
        if (tree == FForm.VSTreeCtrls) FForm.RefreshCtrlPopup();
        break;
    case QEvent::MouseButtonDblClick:
        DoubleClick(tree, static_cast<QMouseEvent*>(event)->position().toPoint());
        break;
    default: break;
    }
    return false;
}
