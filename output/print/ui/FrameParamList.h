#pragma once

#include "calc/adddata/UPrintables.h"

#include <QFrame>
#include <QPointer>
#include <QUuid>
#include <memory>
#include <utility>
#include <vector>

class QAction;
class QToolBar;
class QTreeWidgetItem;
class TCheckList;
class TcxCheckTreeList;
class TFormDevavuMain;

enum TEParamListShowLevel
{
    plslNavBar,
    plslGroupBox,
    plslParams,
    plslGroupsOnly
};

// Moves the focused node of a tree before its previous sibling ("up") or after its next one ("down");
// nothing at either end.
void MoveTreeNode(TcxCheckTreeList& tree, bool up);

// The pages, sections and (optionally) parameters of a calculation window as a tree of check marks: the
// checked sections, in the tree's order, are those printed or exported, in that order.
class TFrameParamList : public QFrame
{
    Q_OBJECT
public:
    // The control a node stands for and its component name.
    enum : int
    {
        ControlRole = Qt::UserRole + 70,
        NameRole
    };

    explicit TFrameParamList(QWidget* parent = nullptr);
    ~TFrameParamList() override;

    TFormDevavuMain* MxForm() const { return FMxFormAlive ? FMxForm : nullptr; }
    void SetMxForm(TFormDevavuMain* form);
    TEParamListShowLevel ShowLevel() const { return FShowLevel; }
    void SetShowLevel(TEParamListShowLevel level);
    int GroupLevel() const { return FShowLevel == plslGroupsOnly ? 0 : 1; }
    // The frame's own list, refilled from the tree: per section its group box's name, checked when fully
    // checked.
    TCheckList& GetCalcSections();
    // Restores the stored order and marks of the sections the list names; others stay as they are.
    void SetCalcSections(const TCheckList& list);
    // The same as section names with their marks, for callers that keep them apart from check lists.
    std::vector<std::pair<QString, bool>> SectionMarks();
    void SetSectionMarks(const std::vector<std::pair<QString, bool>>& marks);
    void ResetOrder() { RebuildTree(); }
    void RebuildTree();

    TcxCheckTreeList* TreeList = nullptr;
    QToolBar* ToolBar = nullptr;
    QAction* ActionUp = nullptr;
    QAction* ActionDown = nullptr;
    QAction* ActionShowParams = nullptr;
    QAction* ActionExpand = nullptr;
    QAction* ActionCollaps = nullptr;

private:
    void MakeSelectionList();
    void AddGroupBoxes(QTreeWidgetItem* parent, int pageIndex);
    // Deleted where the check list is complete (FrameParamListSections.cpp).
    struct TCheckListDeleter
    {
        void operator()(TCheckList* list) const;
    };
    TFormDevavuMain* FMxForm = nullptr; // not owned; valid while FMxFormAlive
    QPointer<QObject> FMxFormAlive;
    TEParamListShowLevel FShowLevel = plslGroupsOnly;
    std::unique_ptr<TCheckList, TCheckListDeleter> FCalcSections;
};

// The optional printable charts and tables of a document, each with a check mark.
class TFrameSelectGraphics : public QFrame
{
    Q_OBJECT
public:
    enum : int
    {
        EntryRole = Qt::UserRole + 72
    };
    explicit TFrameSelectGraphics(QWidget* parent = nullptr);

    // Copies the entries and flags, and rebuilds the list for the stored document.
    void SetPrintableList(const TPrintableList& list);
    // The frame's own list with each listed entry's flag from its node.
    TPrintableList& GetPrintableList();
    // The entries as they stand, without the nodes' marks.
    const TPrintableList& Entries() const { return FPrintableList; }
    bool AssignedOnly() const { return FAssignedOnly; }
    void SetAssignedOnly(bool value);
    void RefreshList(const QUuid& guid);

    TcxCheckTreeList* TreeList = nullptr;
    QToolBar* ToolBar = nullptr;
    QAction* ActionUp = nullptr;
    QAction* ActionDown = nullptr;
    QAction* ActionReset = nullptr;
    QAction* ActionShowAll = nullptr;

private:
    QUuid FGUID;
    TPrintableList FPrintableList;
    bool FAssignedOnly = true;
};
