#pragma once

#include "foundation/gui/FMinMax.h"

#include <functional>

class QCheckBox;
class QListWidget;
class QPushButton;
class QToolButton;
class QTreeWidgetItem;
class TKelTreeView;

// The chooser of the memory groups the calculator lists: the section's boxes as a tree, the chosen groups as
// a list of texts with their group ids, and "Standard" for the user's own memories (group 0).
class TFormGroupSelect : public TFormMinMax
{
    Q_OBJECT

public:
    explicit TFormGroupSelect(QWidget* Owner = nullptr);

    TKelTreeView* TreeView() const { return KelTreeViewAAGB; }
    QListWidget* Selection() const { return ListBoxSelection; }
    QCheckBox* Standard() const { return CheckBoxStandard; }

    // Only "Standard" chosen.
    void Reset();
    // Adds the selected node unless an entry already has its text.
    void AddNode();
    // Removes the selected entry; the selection stays at its place.
    void DelItem();
    int GetGroupId(int I) const;
    int GetGroupIdCount() const;
    int GroupId(int I) const { return GetGroupId(I); }
    int GroupIdCount() const { return GetGroupIdCount(); }

    // The group a node stands for; below 0 for none. Unset, a node's depth-first position from 1.
    std::function<int(const QTreeWidgetItem* Node)> GroupIdOfNode;

protected:
    bool eventFilter(QObject* Watched, QEvent* Event) override;

private:
    void AddEntry(const QString& Text, int Id);
    int EntryOfText(const QString& Text) const;
    void StandardToggled(bool Checked);
    int DepthFirstPosition(const QTreeWidgetItem* Node) const;

    TKelTreeView* KelTreeViewAAGB = nullptr;
    QListWidget* ListBoxSelection = nullptr;
    QCheckBox* CheckBoxStandard = nullptr;
    QToolButton* SpeedButtonAdd = nullptr;
    QToolButton* SpeedButtonDel = nullptr;
    QPushButton* ButtonOK = nullptr;
};
