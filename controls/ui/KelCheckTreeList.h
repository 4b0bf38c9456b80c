#pragma once

#include "controls/ui/DataModuleImages.h"
#include "controls/ui/MxStyle.h"

#include <QTreeWidget>

#include <functional>

// A tree whose nodes carry three-state check boxes in the program's look. Checking spreads to every
// descendant, and a parent shows the state its children share, grey when they differ. A node's state
// picture index is 3 x drawing state + check state into the 12 pictures of StateImages.
class TcxCheckTreeList : public QTreeWidget
{
    Q_OBJECT
public:
    enum : int
    {
        StateIndexRole = Qt::UserRole + 60
    };
    explicit TcxCheckTreeList(QWidget* parent = nullptr);

    TCheckBoxState GetCheckState(const QTreeWidgetItem* node) const;
    // Calls OnCheckChange also when the state stays.
    void SetCheckState(QTreeWidgetItem* node, TCheckBoxState state);
    TDrawCheckBoxState GetCheckBoxState(const QTreeWidgetItem* node) const;
    void SetCheckBoxState(QTreeWidgetItem* node, TDrawCheckBoxState state);
    static int StateIndex(const QTreeWidgetItem* node);

    void CheckNode(QTreeWidgetItem* node);
    void UncheckNode(QTreeWidgetItem* node);
    void ToggleCheckNode(QTreeWidgetItem* node);
    void SelectAll();

    void RefreshStateImages();
    const TMxImageList& StateImages() const { return FStateImages; }

    // Where a node's check box is drawn, in viewport coordinates; empty for none.
    QRect CheckBoxRect(const QTreeWidgetItem* node) const;
    QTreeWidgetItem* CheckHover() const { return FCheckHover; }
    QTreeWidgetItem* CheckPressed() const { return FCheckPressed; }

    std::function<void(TcxCheckTreeList* sender, QTreeWidgetItem* node)> OnCheckChange;

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void leaveEvent(QEvent* event) override;

private:
    void SetChecked(QTreeWidgetItem* node, TCheckBoxState state);
    QTreeWidgetItem* CheckBoxAt(QPoint pos) const;
    void Release(QTreeWidgetItem* node);

    TMxImageList FStateImages{QSize(16, 16), 0};
    QTreeWidgetItem* FCheckHover = nullptr;
    QTreeWidgetItem* FCheckPressed = nullptr;
};
