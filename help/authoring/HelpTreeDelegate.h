#pragma once

#include "help/authoring/HelpProjectNodes.h"

#include <QStyledItemDelegate>
#include <functional>

class TFormHelpProject;
class QTreeView;

// The owner-drawn cells of the authoring window's node trees, by column kind: colours with every second
// displayed row 3 % darker, the file-name column with its four buttons, grey derived names, the drawn
// contents check box, the state numbers, the images and the hints over the state columns.
class THelpTreeDelegate : public QStyledItemDelegate
{
    Q_OBJECT
public:
    THelpTreeDelegate(TFormHelpProject& form, QTreeView& tree);

    // Page titles are read (once per node) only while this is set ("Titel einblenden").
    bool ShowTitles() const { return FShowTitles; }
    void SetShowTitles(bool value) { FShowTitles = value; }
    // Grid lines between the cells ("Gitter anzeigen").
    bool ShowGrid() const { return FShowGrid; }
    void SetShowGrid(bool value) { FShowGrid = value; }
    // The bookmark slot (0 to 9) a node occupies, -1 when none; until the bookmarks are attached, none.
    std::function<int(const THelpNodeModel::TNode*)> BookmarkSlotOf;

    // The cell button (1 the rightmost, to 4) under x in a file-name cell, 0 for none.
    static int CellButtonAt(const QRect& cell, int x);
    static int ButtonWidth(const QRect& cell) { return cell.height() + 1; }
    // The state number as the status columns show it ("-" for 0).
    static QString StateText(int state) { return state == 0 ? QStringLiteral("-") : QString::number(state); }

    // The editing states of the node's file and of its control record, 0 without record.
    int FileState(const THelpNodeModel::TNode* node) const;
    int ControlState(const THelpNodeModel::TNode* node) const;
    // The cell's colour before banding.
    QColor CellColor(const THelpNodeModel::TNode* node, TEColKind kind) const;
    // The cell's text as drawn (derived names in brackets), and whether it is grey.
    QString CellText(const THelpNodeModel::TNode* node, TEColKind kind, bool* grey = nullptr) const;

    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override;
    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override;
    bool helpEvent(QHelpEvent* event, QAbstractItemView* view, const QStyleOptionViewItem& option,
                   const QModelIndex& index) override;

private:
    TEColKind KindOf(const QModelIndex& index) const;
    void PaintButtons(QPainter& painter, const QRect& cell) const;
    void PaintCheckBox(QPainter& painter, const QRect& cell, bool checked, bool enabled) const;
    void PaintTitleColumn(QPainter& painter, const QRect& cell, const THelpNodeModel::TNode* node, bool selected) const;
    bool RecentlyChanged(const TCtrlData& d) const;

    TFormHelpProject& FForm;
    QTreeView& FTree;
    bool FShowTitles = true;
    bool FShowGrid = true;
};

// The node tree's columns as designed (widths, the status column first, at least 10 pixels) and its delegate.
THelpTreeDelegate* InstallHelpTreeDelegate(TFormHelpProject& form, QTreeView& tree);
// The delegate of a node tree, null for another view.
THelpTreeDelegate* HelpTreeDelegateOf(const QTreeView* tree);
