#pragma once

#include "controls/ui/DataModuleImages.h"
#include "controls/ui/KelStdCtrls.h"
#include "foundation/decl/MxClasses.h"
#include "foundation/process/BasicClasses.h"

#include <QFrame>
#include <QImage>
#include <QToolBar>
#include <QToolButton>
#include <QTreeWidget>

#include <functional>

class QAction;

// Which entries of a tree's copy/cut/paste menu may be enabled. Every setter that changes a value tells
// OnChange.
class TCopyOptions
{
public:
    bool CanCopy() const { return FCanCopy; }
    void SetCanCopy(bool value) { Change(FCanCopy, value); }
    bool CanCut() const { return FCanCut; }
    void SetCanCut(bool value) { Change(FCanCut, value); }
    bool CanPaste() const { return FCanPaste; }
    void SetCanPaste(bool value) { Change(FCanPaste, value); }
    std::function<void()> OnChange;

private:
    void Change(bool& field, bool value)
    {
        if (field == value) return;
        field = value;
        if (OnChange) OnChange();
    }
    bool FCanCopy = false;
    bool FCanCut = false;
    bool FCanPaste = false;
};

class TKelCustomTreeView;
// May set newChild false: the pasted node then goes before the selected node instead of into it.
using TPasteItemEvent = std::function<void(TKelCustomTreeView* sender, bool& newChild)>;

// A tree of nodes with a copy/cut/paste menu of its own, selection by right click, scrolling and
// expanding while something is dragged over it, and node icons from arbitrary pictures kept once per
// look in an image list. A node's icon is an index into Images (or -1); its data is a QObject that it
// stands for, or none.
class TKelCustomTreeView : public QTreeWidget, public TObject
{
    Q_OBJECT
public:
    enum : int
    {
        NodeDataRole = Qt::UserRole + 40,
        NodeCutRole,
        NodeImageRole,
        NodeSelectedImageRole
    };

    explicit TKelCustomTreeView(QWidget* parent = nullptr);
    ~TKelCustomTreeView() override;

    TEventList& OnFree() { return FOnFree; }

    bool AutoExpand() const { return FAutoExpand; }
    void SetAutoExpand(bool value) { FAutoExpand = value; }
    bool KelAutoScroll() const { return FAutoScroll; }
    void SetKelAutoScroll(bool value) { FAutoScroll = value; }
    TCopyOptions& CopyOptions() { return FCopyOptions; }
    bool CutAndPaste() const { return FCutAndPaste; }
    // True installs the copy/cut/paste menu as the tree's popup menu; false leaves the menu where it is.
    void SetCutAndPaste(bool value);
    bool RightChangeSelected() const { return FRightChangeSelected; }
    void SetRightChangeSelected(bool value) { FRightChangeSelected = value; }
    TPasteItemEvent OnPasteItem;

    // The menu shown on a right click: null for none.
    QMenu* PopupMenu() const { return FPopupMenu; }
    void SetPopupMenu(QMenu* menu) { FPopupMenu = menu; }
    TKelPopupMenu* CutPastePopup() const { return FCutPastePopup; }
    QAction* MenuItemPMCopy() const { return FCopyItem; }
    QAction* MenuItemPMCut() const { return FCutItem; }
    QAction* MenuItemPMPaste() const { return FPasteItem; }

    // The node last copied or cut; null when none, or when it was deleted since.
    QTreeWidgetItem* ClipNode() const { return FClipNode; }
    bool ClipIsCut() const { return FClipIsCut; }

    // Not owned. Images is the list the node icons index; the big and small pair, when given, receive
    // the 32 x 32 and 16 x 16 forms of new pictures.
    TMxImageList* Images() const { return FImages; }
    void SetImages(TMxImageList* images);
    TMxImageList* ImageListBig = nullptr;
    TMxImageList* ImageListSmall = nullptr;

    virtual bool NewChild();
    virtual void ChangeCopyOptions();
    virtual void DoCopyItem();
    virtual void DoCutItem();
    virtual void DoPasteItem();
    virtual void DoPopup();

    void SetNodeCaption(QTreeWidgetItem* node, const QString& text);
    void SetNodeIcon(QTreeWidgetItem* node, const QImage& picture);
    // The first image of Images equal pixel for pixel to picture over the list's image size; -1 for none.
    int IndexOfBitmap(const QImage& picture) const;

    static QObject* NodeData(const QTreeWidgetItem* node);
    static void SetNodeData(QTreeWidgetItem* node, QObject* data);
    static bool NodeCut(const QTreeWidgetItem* node);
    void SetNodeCut(QTreeWidgetItem* node, bool cut);
    static int NodeImageIndex(const QTreeWidgetItem* node);
    static int NodeSelectedIndex(const QTreeWidgetItem* node);
    // Sets both indexes and shows the image of Images.
    void SetNodeImageIndex(QTreeWidgetItem* node, int index);
    // What a drag over pos (viewport coordinates) does besides Qt's own handling.
    void DragOverAt(QPoint pos);
    // Every node, depth first.
    QList<QTreeWidgetItem*> AllNodes() const;

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void dragMoveEvent(QDragMoveEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;

private:
    void UpdateMenuItems();
    void RowsGoing(const QModelIndex& parent, int first, int last);
    void MoveNode(QTreeWidgetItem* node, QTreeWidgetItem* target, bool asChild);
    int AddPicture(TMxImageList& list, const QImage& picture);

    TEventList FOnFree;
    TCopyOptions FCopyOptions;
    bool FAutoExpand = false;
    bool FAutoScroll = false;
    bool FCutAndPaste = false;
    bool FRightChangeSelected = false;
    QMenu* FPopupMenu = nullptr;
    TKelPopupMenu* FCutPastePopup = nullptr;
    QAction* FCopyItem = nullptr;
    QAction* FCutItem = nullptr;
    QAction* FPasteItem = nullptr;
    QTreeWidgetItem* FClipNode = nullptr;
    bool FClipIsCut = false;
    bool FMoving = false;
    TMxImageList* FImages = nullptr;
};

class TKelTreeView : public TKelCustomTreeView
{
    Q_OBJECT
public:
    explicit TKelTreeView(QWidget* parent = nullptr) : TKelCustomTreeView(parent) {}
};

// A tool button with a drop-down arrow beside it that reports a press on the arrow.
class TKelToolButton : public QToolButton
{
    Q_OBJECT
public:
    explicit TKelToolButton(QWidget* parent = nullptr);
    std::function<void(TKelToolButton* sender)> OnArrowClick;
    void DoOnArrowClick();
    // Where the arrow is drawn, in the button's coordinates.
    QRect ArrowRect() const;

protected:
    void mousePressEvent(QMouseEvent* event) override;
};

// A tool bar whose buttons show their captions or only their images; auto-sized, it shrinks to its
// buttons.
class TKelToolBar : public QToolBar
{
    Q_OBJECT
public:
    explicit TKelToolBar(QWidget* parent = nullptr);
    bool ShowCaptions() const { return FShowCaptions; }
    void SetShowCaptions(bool value);
    bool AutoSize() const { return FAutoSize; }
    void SetAutoSize(bool value) { FAutoSize = value; }
    void ResizeButtons();

private:
    bool FShowCaptions = false;
    bool FAutoSize = false;
};

// A container of tool bars; nothing of its own.
class TKelCoolBar : public QFrame
{
    Q_OBJECT
public:
    explicit TKelCoolBar(QWidget* parent = nullptr) : QFrame(parent) {}
};
