#pragma once

#include "help/authoring/HelpProjectNodes.h"

#include <QObject>
#include <QPoint>
#include <QPointer>
#include <functional>
#include <vector>

class QAction;
class QMenu;
class QKeyEvent;
class QTreeView;
class QTreeWidgetItem;
class TFormFindDialog;
class TFormHelpProject;

// Clicks, double clicks and keys of the authoring window's three node trees and the node actions of its
// bars and context menu; what they do to files, states and bookmarks is the window's.
class THelpTreeInput : public QObject
{
    Q_OBJECT
public:
    using TNode = THelpNodeModel::TNode;
    explicit THelpTreeInput(TFormHelpProject& form);
    ~THelpTreeInput() override;

    // The next digit searches a state instead of setting it: one flag for every authoring window.
    static bool StateSearch();
    static void SetStateSearch(bool value);

    // The selected nodes of a tree in tree order; the focused node.
    std::vector<TNode*> SelectedNodes(const QTreeView* tree) const;
    TNode* FocusedNode(const QTreeView* tree) const;
    void FocusNode(QTreeView* tree, const TNode* node) const;

    // Node actions on the active tree.
    void DeleteAssignments();
    void BrowseFile();
    void NewFiles();
    void EditFiles(int language);
    void Split();
    void DeleteControls();
    void CopyFileName();
    void PasteFileName();
    void ExpandAll();
    void CollapseAll();
    void RefreshTree();
    void RecreateTOC();
    void ToggleGrid();
    void ToggleShowTitles();
    void NewEntry();
    void EditEntry();
    void DeleteEntry();
    void FillCtrlInTOC(QMenu* menu);
    // The search of the find dialog over the control tree, from the focused node, without wrapping.
    void FindDialogControlFind();
    TFormFindDialog* FindDialog();
    QString CopiedFileName() const { return FCopiedFileName; }

    QAction* ActionCtrlDelFile = nullptr;
    QAction* ActionCtrlBrowse = nullptr;
    QAction* ActionCtrlNew = nullptr;
    QAction* ActionCtrlEdit = nullptr;
    QAction* ActionCtrlEditDE = nullptr;
    QAction* ActionCtrlEditEN = nullptr;
    QAction* ActionCtrlSplit = nullptr;
    QAction* ActionCtrlDel = nullptr;
    QAction* ActionCtrlCopyFileName = nullptr;
    QAction* ActionCtrlPasteFileName = nullptr;
    QAction* ActionCtrlAddInfos = nullptr;
    QAction* ActionCtrlShowTitles = nullptr;
    QAction* ActionCtrlGrid = nullptr;
    QAction* ActionCtrlExpandAll = nullptr;
    QAction* ActionCtrlCollapsAll = nullptr;
    QAction* ActionCtrlRefreshTree = nullptr;
    QAction* ActionCtrlSearch = nullptr;
    QAction* ActionFindNext = nullptr;
    QAction* ActionCtrlNextOfParam = nullptr;
    QAction* ActionCtrlPriorOfParam = nullptr;
    QAction* ActionCtrlNewEntry = nullptr;
    QAction* ActionCtrlEditEntry = nullptr;
    QAction* ActionCtrlDelEntry = nullptr;
    QAction* ActionCtrlInTOC = nullptr;
    QMenu* MenuCtrlInTOC = nullptr;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void MakeActions();
    void Attach(QTreeView* tree);
    QTreeView* TreeOfViewport(QObject* watched) const;
    bool KeyDown(QTreeView* tree, QKeyEvent* event);
    static bool HandlesKey(const QKeyEvent* event);
    void Click(QTreeView* tree);
    void DoubleClick(QTreeView* tree, const QPoint& point);
    void ChooseFolder(QTreeView* tree, TNode* node);
    void ToggleTOCEntry(TNode* node);
    void SearchState(QTreeView* tree, int state);
    void AfterEdit(QTreeView* tree, TNode* node, int language);
    // The node's file after the window's file choice: "<Cancel>" after Cancel.
    QString SelectFile(TNode* node) const;

    TFormHelpProject& FForm;
    QPoint FLastClickPoint;
    QString FCopiedFileName;
    QPointer<TFormFindDialog> FFindDialog;
};
