// Moving through the node trees by editing state, parameter, occurrence, parent and bookmark, marking the
// files of one state, and the comparison of the German and English files of the states under translation.

#include "help/authoring/FHelpProject.h"

#include "foundation/ui/KelDictionary.h"
#include "foundation/ui/UiService.h"
#include "calcui/ItemControls.h"
#include "help/authoring/FFileCompare.h"
#include "help/project/ui/HelpFunc.h"
#include "help/project/ui/HelpProject.h"

#include <QAction>
#include <QItemSelectionModel>
#include <QMenu>
#include <QTreeView>

using TNode = THelpNodeModel::TNode;

namespace {

// The snapshot is taken by following Next from First, so callers can step by index in both
// directions. The pointers own nothing and hold only until a node is deleted or the model is
// cleared.
std::vector<TNode*> TreeOrder(const THelpNodeModel& model)
{
    std::vector<TNode*> nodes;
    for (TNode* n = model.First(); n; n = model.Next(n)) nodes.push_back(n);
    return nodes;
}

} // namespace

// The record is looked up by the relative path built from the node's data. The result is null
// without a project, a node or a file name, and callers test for it before reading a state.
THelpFile* TFormHelpProject::FileRecordOf(const TNode* node) const
{
    if (!FHlpProj || !node || node->Data.FileName.isEmpty()) return nullptr;
    return FHlpProj->HelpFileList().HelpFileByName(FNRelPathOfData(node->Data));
}

void TFormHelpProject::MakeNavigationActions()
{
    // With Qt::WindowShortcut the key works wherever the focus is in this window, not just in a
    // tree. An empty QKeySequence, as for the file comparison, leaves the action without a key.
    const auto action = [this](const char* caption, const QKeySequence& key, std::function<void()> run) {
        QAction* a = NewAction(caption, std::move(run));
        a->setShortcut(key);
        a->setShortcutContext(Qt::WindowShortcut);
        return a;
    };
    ActionNextState = action("N\u00e4chste Datei mit demselben Status", QKeySequence(Qt::ALT | Qt::Key_Down),
                             [this] { NextStateControl(true); });
    ActionPrevState = action("Vorherige Datei mit demselben Status", QKeySequence(Qt::ALT | Qt::Key_Up),
                             [this] { NextStateControl(false); });
    ActionNextParam = action("N\u00e4chstes Dialogelement desselben Parameters", QKeySequence(Qt::CTRL | Qt::Key_Down),
                             [this] { NextParamControl(true); });
    ActionPrevParam = action("Vorheriges Dialogelement desselben Parameters", QKeySequence(Qt::CTRL | Qt::Key_Up),
                             [this] { NextParamControl(false); });
    ActionMarkSameState = action("Dateien mit demselben Status markieren", QKeySequence(Qt::CTRL | Qt::Key_A),
                                 [this] { MarkSameState(); });
    ActionFileCompare = action("Deutsche und englische Datei vergleichen", QKeySequence(), [this] { CompareFiles(); });
}

void TFormHelpProject::FocusNode(QTreeView* tree, const TNode* node)
{
    THelpNodeModel* model = ModelOfTree(tree);
    if (!model || !node) return;
    const QModelIndex index = model->IndexOf(node);
    // ClearAndSelect drops the earlier selection, so a move also undoes a multiple selection made
    // by MarkSameState. Rows extends the selection over all columns.
    tree->selectionModel()->setCurrentIndex(index, QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
    // scrollTo also expands collapsed parents, so a target deep in the tree becomes visible.
    tree->scrollTo(index);
}

// The search starts beside the focused node and stops at the end of the tree without wrapping.
// With five nodes and the focus on index 2, forward tests 3 and 4, backward tests 1 and 0. The
// predicate gets the focused node first and the candidate second.
void TFormHelpProject::NextMatchingNode(bool forward, const std::function<bool(const TNode*, const TNode*)>& same)
{
    QTreeView* tree = GetActTree();
    THelpNodeModel* model = ModelOfTree(tree);
    if (!model) return;
    TNode* focused = THelpNodeModel::NodeOf(tree->currentIndex());
    const std::vector<TNode*> nodes = TreeOrder(*model);
    const auto at = std::find(nodes.begin(), nodes.end(), focused);
    // Without a focused node the pointer is null, which is not in the list, so the search ends
    // here.
    if (at == nodes.end()) return;
    // The position is signed because a backward search has to reach -1 to end; from the first node
    // it starts at -1 and the loop body never runs.
    const qsizetype from = at - nodes.begin();
    for (qsizetype i = from + (forward ? 1 : -1); i >= 0 && i < static_cast<qsizetype>(nodes.size()); i += forward ? 1 : -1) {
        if (!same(focused, nodes[static_cast<std::size_t>(i)])) continue;
        FocusNode(tree, nodes[static_cast<std::size_t>(i)]);
        // The file information window is refreshed only after a move, and only if it exists.
        if (FFormHelpFileInfos) RefreshFileInfos();
        return;
    }
}

void TFormHelpProject::NextStateControl(bool forward)
{
    NextMatchingNode(forward, [this](const TNode* focused, const TNode* other) {
        const THelpFile* record = FileRecordOf(focused);
        const THelpFile* candidate = FileRecordOf(other);
        // Both records must exist, so nodes without a file are passed over, and a focused node
        // without a record matches nothing.
        return record && candidate && candidate->State() == record->State();
    });
}

void TFormHelpProject::NextParamControl(bool forward)
{
    NextMatchingNode(forward, [](const TNode* focused, const TNode* other) {
        // Names are compared, not control pointers, so different controls match as soon as they
        // yield the same item name.
        return ItemNameOfControl(CtrlOfNode(other)) == ItemNameOfControl(CtrlOfNode(focused));
    });
}

void TFormHelpProject::SelectParent()
{
    QTreeView* tree = GetActTree();
    const TNode* focused = tree ? THelpNodeModel::NodeOf(tree->currentIndex()) : nullptr;
    // A top node has no parent, so the focus stays where it is.
    if (focused && focused->Parent) FocusNode(tree, focused->Parent);
}

void TFormHelpProject::RefreshCtrlPopup()
{
    // The menus are emptied before the focus is checked, so without a focused node they stay empty
    // instead of offering old entries. QMenu::clear also deletes the actions the menu created, and
    // their connections go with them.
    for (QMenu* menu : {MIFindControl, MIFindParameter, MIFindFileName}) menu->clear();
    THelpNodeModel& model = NodeModel(1);
    const TNode* focused = THelpNodeModel::NodeOf(VSTreeCtrls->currentIndex());
    if (!focused) return;
    // The folder is part of the comparison, so files of the same name in different folders do not
    // count as the same file.
    const auto fileOf = [](const TNode* n) { return n->Data.SubDir + u'\\' + n->Data.FileName; };
    const QString item = ItemNameOfControl(CtrlOfNode(focused));
    for (TNode* node : TreeOrder(model)) {
        // The text is built from the node upwards, each caption being put in front: a node "B"
        // below "A" gives "A | B". Empty captions are left out.
        QStringList path;
        for (const TNode* n = node; n; n = n->Parent)
            if (!n->Data.Caption.isEmpty()) path.prepend(n->Data.Caption);
        // An action is made per menu, so a node that meets several of the tests below appears in
        // several menus. The focused node is the checked one.
        const auto add = [&](QMenu* menu) {
            QAction* a = menu->addAction(path.join(QStringLiteral(" | ")));
            a->setCheckable(true);
            a->setChecked(node == focused);
            a->setData(QVariant::fromValue(static_cast<void*>(node)));
            connect(a, &QAction::triggered, this, [this, a] { NavigationClick(a); });
        };
        if (ItemNameOfControl(CtrlOfNode(node)) == item) add(MIFindParameter);
        if (CtrlOfNode(node) == CtrlOfNode(focused)) add(MIFindControl);
        if (!node->Data.FileName.isEmpty() && fileOf(node) == fileOf(focused)) add(MIFindFileName);
    }
}

void TFormHelpProject::NavigationClick(QAction* item)
{
    if (!item) return;
    // This pointer is only compared with nodes of the present tree. FocusNode gets the node found
    // in the walk, so the stored pointer itself is not followed.
    const auto* wanted = static_cast<const TNode*>(item->data().value<void*>());
    // The node may have gone with a rebuild since the menu was made.
    for (TNode* node : TreeOrder(NodeModel(1)))
        if (node == wanted) FocusNode(VSTreeCtrls, node);
}

QString TFormHelpProject::BookmarkTextOfNode() const
{
    QTreeView* tree = GetActTree();
    const TNode* focused = tree ? THelpNodeModel::NodeOf(tree->currentIndex()) : nullptr;
    return focused ? BookmarkTextOfData(focused->Data) : QString();
}

TNode* TFormHelpProject::BookmarkNode(const QString& treeName, int slot) const
{
    QTreeView* tree = findChild<QTreeView*>(treeName);
    THelpNodeModel* model = ModelOfTree(tree);
    if (!model || !FHlpProj || slot < 0 || slot > 9) return nullptr;
    // value gives an empty string when the list is shorter than the slot, so reading needs no size
    // check.
    const QString text = FHlpProj->BookmarkList().Bookmarks(treeName).value(slot);
    // Slots are linked by their texts, so a rebuilt tree finds its bookmarks again.
    for (TNode* node : TreeOrder(*model))
        if (node->Data.Ident == text) return node;
    return nullptr;
}

// This is the reverse of BookmarkNode. If several slots hold the node's Ident, the lowest slot is
// returned; -1 means that none does.
int TFormHelpProject::BookmarkOfNode(const QString& treeName, const TNode* node) const
{
    if (!FHlpProj || !node) return -1;
    const QStringList& marks = FHlpProj->BookmarkList().Bookmarks(treeName);
    for (int i = 0; i < marks.size(); ++i)
        if (marks[i] == node->Data.Ident) return i;
    return -1;
}

void TFormHelpProject::ToggleBookmark(const QString& treeName, int slot)
{
    QTreeView* tree = findChild<QTreeView*>(treeName);
    const TNode* focused = tree ? THelpNodeModel::NodeOf(tree->currentIndex()) : nullptr;
    if (!focused || !FHlpProj || slot < 0 || slot > 9) return;
    // The reference leads into the project's own list, so the assignment below changes the project
    // directly. Indexing does not lengthen a list, so the slot must already exist in it.
    QStringList& marks = FHlpProj->BookmarkList().Bookmarks(treeName);
    // A slot that already leads to the focused node is released, otherwise it is overwritten.
    // Other slots are not touched, so one node can hold several.
    if (BookmarkNode(treeName, slot) == focused)
        marks[slot] = QStringLiteral("Not assigned");
    else
        marks[slot] = BookmarkTextOfData(focused->Data);
    // Changing a bookmark sends no model signal, so the view has to be told to repaint.
    tree->viewport()->update();
}

void TFormHelpProject::ClearBookmark(const QString& treeName, int slot)
{
    if (!FHlpProj || slot < 0 || slot > 9) return;
    FHlpProj->BookmarkList().Bookmarks(treeName)[slot] = QStringLiteral("Not assigned");
    // The slot is released even if no tree of that name is found; the tree is needed only for the
    // repaint.
    if (QTreeView* tree = findChild<QTreeView*>(treeName)) tree->viewport()->update();
}

void TFormHelpProject::JumpToBookmark(const QString& treeName, int slot)
{
    if (TNode* node = BookmarkNode(treeName, slot)) FocusNode(findChild<QTreeView*>(treeName), node);
}

void TFormHelpProject::MarkSameState()
{
    QTreeView* tree = GetActTree();
    THelpNodeModel* model = ModelOfTree(tree);
    if (!model) return;
    const THelpFile* record = FileRecordOf(THelpNodeModel::NodeOf(tree->currentIndex()));
    if (!record) return;
    const int state = record->State();
    for (TNode* node : TreeOrder(*model)) {
        const THelpFile* other = FileRecordOf(node);
        // Select without Clear adds to the existing selection, and the current node stays current.
        // The focused node's own row is selected too, since its state equals itself.
        if (other && other->State() == state)
            tree->selectionModel()->select(model->IndexOf(node), QItemSelectionModel::Select | QItemSelectionModel::Rows);
    }
}

void TFormHelpProject::CompareFiles()
{
    QTreeView* tree = GetActTree();
    THelpNodeModel* model = ModelOfTree(tree);
    if (!model || !FHlpProj) return;
    const int answer = KelMessageDlg(
        QStringLiteral("Moechten Sie alle Status beibehalten?\n(Wenn nicht, werden alle Status von 5 auf 3 (nicht "
                       "uebersetzt) zurueckgesetzt?\nDieser Vorgang kann nicht automatisiert rueckgaengig gemacht werden!)"),
        mtConfirmation, MsgButtons({mbYes, mbNo, mbCancel}), 0);
    // Any answer but Yes or No leaves before a state is changed.
    if (answer != mrYes && answer != mrNo) return;
    const std::vector<TNode*> nodes = TreeOrder(*model);
    // The reset must come before the files are collected. After No, a file in state 5 goes to 3
    // and so enters the comparison; after Yes it stays at 5 and is left out.
    if (answer == mrNo)
        for (TNode* node : nodes)
            if (THelpFile* record = FileRecordOf(node); record && record->State() == 5) record->SetState(3);
    TFormFileCompare compare(this);
    compare.SetHelpProject(FHlpProj);
    for (TNode* node : nodes)
        if (const THelpFile* record = FileRecordOf(node); record && (record->State() == 3 || record->State() == 4))
            compare.AddFile(GetTopicFNOfData(node->Data, fnkFNFullPath), record->State());
    RunDialog(compare);
    // The dialog object outlives its display, so the choices are read from it here, however it was
    // closed. The path must be built as in AddFile, because it is the key to the choice.
    for (TNode* node : nodes) {
        THelpFile* record = FileRecordOf(node);
        // The state is tested again for each node. If two nodes lead to one record and the first
        // sets it to 5, the second is passed over.
        if (!record || (record->State() != 3 && record->State() != 4)) continue;
        const int chosen = compare.StateOfFile(GetTopicFNOfData(node->Data, fnkFNFullPath));
        // A negative value is no state and leaves the record as it is.
        if (chosen >= 0) record->SetState(chosen);
    }
}
