/*
 * Maps column kinds to positions for each tree tag and offers a tree of node records to Qt's item
 * views. A view's index carries the pointer of its node, so a request goes from index to node to
 * record, and the column's kind picks the value. Nodes belong to their parent's child list or to
 * the top list; inserting or removing siblings does not move them, but deleting a node ends its
 * whole subtree. Changes of structure must run between Qt's begin and end calls, and a change to a
 * record's fields reaches the views only through NodeChanged.
 */
#include "help/authoring/HelpProjectNodes.h"

#include "foundation/ui/KelDictionary.h"
#include "help/project/ui/HelpFunc.h"
#include "help/project/ui/HelpProject.h"
#include "help/project/ui/HelpTopic.h"
#include "help/runtime/ui/HlpInfos.h"

#include <QBrush>

namespace {

// Column index per tree tag (1, 2, 3) and column kind.
constexpr int ColTable[3][ColKindCount] = {
    {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12},
    {0, 1, 2, 3, 4, 5, -1, 6, -1, 7, 8, -1, -1},
    {0, 1, 2, 3, 4, 5, -1, 6, -1, 7, 8, -1, -1},
};

// Decides which of a node's two colours a cell gets in data: these kinds take the file colour, the
// others the control colour.
bool IsFileColumn(TEColKind kind)
{
    switch (kind) {
    case ckHtmlTitle: case ckHtmlFileName: case ckGeneral: case ckTOC: case ckExt: case ckFileStatus: return true;
    default: return false;
    }
}

} // namespace

int ColIndexOfKind(int treeTag, TEColKind kind)
{
    if (treeTag < 1 || treeTag > 3) return -1;
    // Tags count from 1, table rows from 0. For tag 2, ckContextId gives column 6 because
    // ckCtrlKind before it has no column there and gives -1.
    return ColTable[treeTag - 1][kind];
}

// The table is searched backwards from column to kind: for tag 2, column 7 gives ckFileStatus. The
// column must not be negative, as -1 marks a missing column in the table.
TEColKind ColKindOfIndex(int treeTag, int column)
{
    for (int k = 0; k < ColKindCount; ++k)
        if (ColIndexOfKind(treeTag, static_cast<TEColKind>(k)) == column) return static_cast<TEColKind>(k);
    return ckTitel;
}

int ColumnCountOfTree(int treeTag)
{
    int count = 0;
    // The highest column plus one is the count: 13 for tag 1 and 9 for tags 2 and 3. An unknown
    // tag gives -1 for each kind and so 0 columns.
    for (int k = 0; k < ColKindCount; ++k) count = qMax(count, ColIndexOfKind(treeTag, static_cast<TEColKind>(k)) + 1);
    return count;
}

QString ColumnHeader(int treeTag, TEColKind kind)
{
    // The texts stand in the order of TEColKind and are indexed by it, so a new kind needs an
    // entry at the same place here and in each row of ColTable.
    static const char* const Headers[ColKindCount] = {
        "Dialogelement", "Titel des Hilfethemas", "Dateiname des Hilfethemas", "Verzeichnis", "TOC", "Ext.",
        "Art des Steuerelements", "Context ID", "Name des Dialogelements", "Status", "Status (Ctrl)", "Schalter",
        "Names des Parameters"};
    if (kind == ckTitel && treeTag == 2) return Translate("Meldungen");
    if (kind == ckTitel && treeTag == 3) return Translate("Titel");
    return Translate(Headers[kind]);
}

QString ColumnHint(TEColKind kind)
{
    switch (kind) {
    case ckGeneral: return Translate("F\u00fcr alle Hilfen verf\u00fcgbar?");
    case ckTOC: return Translate("Hilfethema in der Baumansicht?");
    case ckExt: return Translate("Datei wird nicht in die Hilfe eingebunden?");
    default: return {};
    }
}

QString CtrlNodeKey(const QString& controlName, int switchIndex, const QString& depSwitch, int depSwitchIndex)
{
    return TControlForList::ControlString(controlName, switchIndex, depSwitch, depSwitchIndex);
}

QString MsgNodeKey(int messageNumber) { return QStringLiteral("_message_") + QString::number(messageNumber); }

// Constructor and destructor are defined here because the header only declares THelpTopic, and
// deleting it through unique_ptr needs the complete type.
TCtrlData::TCtrlData() = default;
TCtrlData::~TCtrlData() = default;

// The record cannot be copied as a whole because of its unique_ptr, so a new field has to be added
// here by hand. Source and target must be different records, since the target's topic is dropped
// before the source's is read.
void CopyCtrlData(const TCtrlData& source, TCtrlData& target)
{
    target.DataKind = source.DataKind;
    target.Ident = source.Ident;
    target.Caption = source.Caption;
    target.WinControl = source.WinControl;
    target.SwitchIndex = source.SwitchIndex;
    target.DepSwitch = source.DepSwitch;
    target.DepSwitchIndex = source.DepSwitchIndex;
    target.FileTitle = source.FileTitle;
    target.FileName = source.FileName;
    target.FileExists = source.FileExists;
    target.SubDir = source.SubDir;
    target.IsTopic = source.IsTopic;
    target.BgColorControl = source.BgColorControl;
    target.BgColorFile = source.BgColorFile;
    target.ImageIndex = source.ImageIndex;
    target.Changed = source.Changed;
    target.FileChanged = source.FileChanged;
    target.HelpContext = source.HelpContext;
    // Without a topic in the source, the target ends with none instead of keeping its old one.
    target.HelpTopic.reset();
    if (source.HelpTopic) {
        target.HelpTopic = std::make_unique<THelpTopic>(nullptr);
        target.HelpTopic->SetHlpProj(source.HelpTopic->HelpProject());
        target.HelpTopic->Assign(*source.HelpTopic);
    }
}

THelpNodeModel::THelpNodeModel(int treeTag, QObject* parent) : QAbstractItemModel(parent), FTag(treeTag) {}

THelpNodeModel::~THelpNodeModel() = default;

void THelpNodeModel::Clear()
{
    // The reset makes attached views drop their indexes. Node pointers kept elsewhere are dangling
    // afterwards.
    beginResetModel();
    FTop.clear();
    endResetModel();
}

THelpNodeModel::TNode* THelpNodeModel::AddNode(TNode* parent) { return InsertNode(parent, ChildCount(parent)); }

THelpNodeModel::TNode* THelpNodeModel::InsertNode(TNode* parent, int position)
{
    // ChildrenOf returns a const list for the reading methods; the cast lets this non-const method
    // change the same list.
    auto& list = const_cast<std::vector<std::unique_ptr<TNode>>&>(ChildrenOf(parent));
    // Positions outside the list are clamped: with three children, -1 becomes 0 and 9 becomes 3.
    position = qBound(0, position, static_cast<int>(list.size()));
    // Qt must hear of the new row before the list changes, and the parent's index is taken while
    // the old state still holds.
    beginInsertRows(parent ? IndexOf(parent) : QModelIndex(), position, position);
    auto node = std::make_unique<TNode>();
    node->Parent = parent;
    TNode* raw = node.get();
    list.insert(list.begin() + position, std::move(node));
    // Views may read the new node from here on, while its record still has default values. A
    // caller that fills it afterwards has to call NodeChanged.
    endInsertRows();
    return raw;
}

void THelpNodeModel::DeleteNode(TNode* node)
{
    if (!node) return;
    auto& list = const_cast<std::vector<std::unique_ptr<TNode>>&>(ChildrenOf(node->Parent));
    const int row = RowOf(node);
    beginRemoveRows(node->Parent ? IndexOf(node->Parent) : QModelIndex(), row, row);
    // Erasing the entry frees the node with all its descendants, so no pointer to any of them may
    // be used afterwards.
    list.erase(list.begin() + row);
    endRemoveRows();
}

const std::vector<std::unique_ptr<THelpNodeModel::TNode>>& THelpNodeModel::ChildrenOf(const TNode* node) const
{
    // Null stands for the invisible root, which lets top nodes go through the same code as
    // children.
    return node ? node->Children : FTop;
}

// The row is not stored but searched among the siblings, so it stays right after insertions and
// deletions, at a cost that grows with their number.
int THelpNodeModel::RowOf(const TNode* node) const
{
    const auto& list = ChildrenOf(node->Parent);
    for (std::size_t i = 0; i < list.size(); ++i)
        if (list[i].get() == node) return static_cast<int>(i);
    return -1;
}

THelpNodeModel::TNode* THelpNodeModel::First() const { return FTop.empty() ? nullptr : FTop.front().get(); }

THelpNodeModel::TNode* THelpNodeModel::Next(const TNode* node) const
{
    if (!node) return nullptr;
    if (!node->Children.empty()) return node->Children.front().get();
    // Without children the walk takes the next sibling, or climbs until an ancestor has one. For A
    // with children B and C, followed by D, the order is A, B, C, D: after C it climbs to A and
    // finds D in the next row.
    while (node) {
        const auto& siblings = ChildrenOf(node->Parent);
        const int row = RowOf(node);
        if (row + 1 < static_cast<int>(siblings.size())) return siblings[row + 1].get();
        node = node->Parent;
    }
    return nullptr;
}

int THelpNodeModel::ChildCount(const TNode* node) const { return static_cast<int>(ChildrenOf(node).size()); }

THelpNodeModel::TNode* THelpNodeModel::Child(const TNode* node, int index) const
{
    const auto& list = ChildrenOf(node);
    return index >= 0 && index < static_cast<int>(list.size()) ? list[index].get() : nullptr;
}

int THelpNodeModel::NodeCount() const
{
    int n = 0;
    for (TNode* node = First(); node; node = Next(node)) ++n;
    return n;
}

QModelIndex THelpNodeModel::IndexOf(const TNode* node, int column) const
{
    if (!node) return {};
    // The node pointer is stored in the index, and NodeOf reads it back without a check, so NodeOf
    // may only be given indexes of this model class.
    return createIndex(RowOf(node), column, const_cast<TNode*>(node));
}

THelpNodeModel::TNode* THelpNodeModel::NodeOf(const QModelIndex& index)
{
    return index.isValid() ? static_cast<TNode*>(index.internalPointer()) : nullptr;
}

void THelpNodeModel::NodeChanged(const TNode* node)
{
    if (node) emit dataChanged(IndexOf(node, 0), IndexOf(node, columnCount() - 1));
}

THelpNodeModel::TNode* THelpNodeModel::FindControl(const QWidget* control, const TNode* start) const
{
    if (!control) return nullptr;
    // The start node is tested too, so a search for further hits must begin at Next of the last
    // one.
    for (TNode* node = start ? const_cast<TNode*>(start) : First(); node; node = Next(node))
        if (node->Data.WinControl == control && node->Data.DepSwitch.isEmpty()) return node;
    return nullptr;
}

THelpNodeModel::TNode* THelpNodeModel::FindControlByName(const QString& name, const TNode* start) const
{
    for (TNode* node = start ? const_cast<TNode*>(start) : First(); node; node = Next(node))
        if (node->Data.WinControl && node->Data.WinControl->objectName() == name && node->Data.DepSwitch.isEmpty())
            return node;
    return nullptr;
}

QModelIndex THelpNodeModel::index(int row, int column, const QModelIndex& parent) const
{
    // An invalid parent index gives a null node and so the top list; a row outside the list gives
    // no node and an invalid index.
    TNode* node = Child(NodeOf(parent), row);
    return node && column >= 0 && column < columnCount() ? createIndex(row, column, node) : QModelIndex();
}

QModelIndex THelpNodeModel::parent(const QModelIndex& child) const
{
    TNode* node = NodeOf(child);
    return node && node->Parent ? IndexOf(node->Parent) : QModelIndex();
}

int THelpNodeModel::rowCount(const QModelIndex& parent) const
{
    // Only column 0 has children, in line with parent, which returns indexes in column 0.
    if (parent.isValid() && parent.column() != 0) return 0;
    return ChildCount(NodeOf(parent));
}

int THelpNodeModel::columnCount(const QModelIndex&) const { return ColumnCountOfTree(FTag); }

QVariant THelpNodeModel::data(const QModelIndex& index, int role) const
{
    const TNode* node = NodeOf(index);
    if (!node) return {};
    const TCtrlData& d = node->Data;
    const TEColKind kind = ColKindOfIndex(FTag, index.column());
    if (role == Qt::BackgroundRole) return QBrush(IsFileColumn(kind) ? d.BgColorFile : d.BgColorControl);
    if (role == Qt::CheckStateRole) {
        switch (kind) {
        case ckGeneral: return d.SubDir.compare(QLatin1String("Common"), Qt::CaseInsensitive) == 0 ? Qt::Checked : Qt::Unchecked;
        case ckTOC: return d.IsTopic ? Qt::Checked : Qt::Unchecked;
        case ckExt: return d.HelpTopic && d.HelpTopic->IsExternal() ? Qt::Checked : Qt::Unchecked;
        // An empty value means no check box at all, whereas Qt::Unchecked would draw an empty one.
        default: return {};
        }
    }
    if (role != Qt::DisplayRole) return {};
    switch (kind) {
    case ckTitel: return d.Caption;
    case ckHtmlTitle: return d.FileTitle;
    case ckHtmlFileName: return d.FileName;
    case ckCtrlKind: return d.WinControl ? HlpInfos().GetCtrlClassName(d.WinControl) : QString();
    // A context of 0 or below is shown as an empty cell.
    case ckContextId: return d.HelpContext > 0 ? QString::number(d.HelpContext) : QString();
    case ckCtrlName: return d.WinControl ? d.WinControl->objectName() : QString();
    case ckDefSwitches: return d.DepSwitch;
    default: return {};
    }
}

QVariant THelpNodeModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation != Qt::Horizontal) return {};
    const TEColKind kind = ColKindOfIndex(FTag, section);
    if (role == Qt::DisplayRole) return ColumnHeader(FTag, kind);
    if (role == Qt::ToolTipRole) return ColumnHint(kind);
    return {};
}
