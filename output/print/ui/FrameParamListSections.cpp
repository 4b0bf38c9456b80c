// The section tree's selection list, apart from the window's controls (see FrameParamList.cpp).
#include "output/print/ui/FrameParamList.h"

#include "controls/ui/KelCheckTreeList.h"
#include "foundation/process/UsefulClasses.h"

#include <QTreeWidgetItemIterator>

namespace {

int Level(const QTreeWidgetItem* item)
{
    int level = 0;
    for (const QTreeWidgetItem* p = item->parent(); p; p = p->parent()) ++level;
    return level;
}

QString NameOf(const QTreeWidgetItem* item)
{
    return item->data(0, TFrameParamList::NameRole).toString();
}

// The nodes in display order.
std::vector<QTreeWidgetItem*> Nodes(QTreeWidget& tree)
{
    std::vector<QTreeWidgetItem*> nodes;
    for (QTreeWidgetItemIterator it(&tree); *it; ++it) nodes.push_back(*it);
    return nodes;
}

} // namespace

void TFrameParamList::TCheckListDeleter::operator()(TCheckList* list) const
{
    delete list;
}

void TFrameParamList::MakeSelectionList()
{
    FCalcSections.reset(new TCheckList);
}

TCheckList& TFrameParamList::GetCalcSections()
{
    FCalcSections->Clear();
    for (QTreeWidgetItem* node : Nodes(*TreeList))
        if (Level(node) == GroupLevel())
            FCalcSections->AddObject(NameOf(node), nullptr, TreeList->GetCheckState(node) == cbChecked);
    return *FCalcSections;
}

std::vector<std::pair<QString, bool>> TFrameParamList::SectionMarks()
{
    std::vector<std::pair<QString, bool>> marks;
    const TCheckList& list = GetCalcSections();
    for (int i = 0; i < list.Count(); ++i) marks.emplace_back(list.Items(i), list.Checked(i));
    return marks;
}

void TFrameParamList::SetSectionMarks(const std::vector<std::pair<QString, bool>>& marks)
{
    TCheckList list;
    for (const auto& mark : marks) list.AddObject(mark.first, nullptr, mark.second);
    SetCalcSections(list);
}

void TFrameParamList::SetCalcSections(const TCheckList& list)
{
    FCalcSections->Assign(list);
    const int groupLevel = GroupLevel();
    auto named = [&](const QTreeWidgetItem* node) {
        return Level(node) == groupLevel && list.IndexOf(NameOf(node)) >= 0;
    };
    std::vector<QTreeWidgetItem*> nodes = Nodes(*TreeList);
    QTreeWidgetItem* cursor = nodes.empty() ? nullptr : nodes.front();
    for (int i = 0; i < list.Count() && cursor; ++i) {
        nodes = Nodes(*TreeList);
        auto at = std::find(nodes.begin(), nodes.end(), cursor);
        auto found = std::find_if(at, nodes.end(), named);
        if (found == nodes.end()) break;
        cursor = *found;
        QTreeWidgetItem* target = nullptr;
        if (NameOf(cursor) == list.Items(i)) {
            target = cursor;
        } else {
            auto t = std::find_if(found, nodes.end(), [&](const QTreeWidgetItem* n) { return NameOf(n) == list.Items(i); });
            if (t == nodes.end()) continue;
            target = *t;
            if (target->parent() == cursor->parent() && Level(target) == groupLevel) {
                QTreeWidgetItem* parent = target->parent();
                const bool expanded = target->isExpanded();
                if (parent) {
                    parent->removeChild(target);
                    parent->insertChild(parent->indexOfChild(cursor), target);
                } else {
                    TreeList->takeTopLevelItem(TreeList->indexOfTopLevelItem(target));
                    TreeList->insertTopLevelItem(TreeList->indexOfTopLevelItem(cursor), target);
                }
                target->setExpanded(expanded);
            }
        }
        if (list.Checked(i))
            TreeList->CheckNode(target);
        else
            TreeList->UncheckNode(target);
        nodes = Nodes(*TreeList);
        auto next = std::find(nodes.begin(), nodes.end(), target);
        // The node after the target, past its own children.
        cursor = nullptr;
        for (++next; next != nodes.end(); ++next) {
            bool inside = false;
            for (QTreeWidgetItem* p = (*next)->parent(); p; p = p->parent())
                if (p == target) inside = true;
            if (!inside) {
                cursor = *next;
                break;
            }
        }
    }
}
