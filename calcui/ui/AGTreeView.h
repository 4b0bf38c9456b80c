#pragma once

#include "calcui/ui/AutoAlignGroupBox.h"
#include "calcui/ui/KelPageControl.h"
#include "controls/ui/KelTreeView.h"

#include <QPointer>

class TAGTreeView;

// The structure of a box as a tree: one node per section box (its caption, its symbol as icon) and, with
// showControls, one per other control (its object name, the page-of-notes picture). A hidden control is
// left out with its contents (ivsInvisible) or dimmed (ivsGrayed); a nested box without head line is left
// out with its contents; a TAGTreeView leaves out the boxes not meant for it. A TAGTreeView whose export
// is locked keeps its nodes.
void ExportStructure(TCustomAutoAlignGroupBox* box, TKelCustomTreeView* tree, bool showControls,
                     TInvisibleStyle invisibleStyle);
// Hands the box to the bar (it keeps the outermost box of each sheet).
void ExportStructure(TCustomAutoAlignGroupBox* box, TKeldxNavBar* bar);

// The tree views that mirror a box: refilled by UpdateTrees, and told of changes of captions, symbols,
// boxes coming and going, and of the focus. A tree leaves the lists when it goes.
void AddTreeView(TCustomAutoAlignGroupBox* box, TAGTreeView* tree);
void DelTreeView(TCustomAutoAlignGroupBox* box, TAGTreeView* tree);
QList<TAGTreeView*> TreeViewsOf(const TCustomAutoAlignGroupBox* box);
// Refills the box's mirrors; recursive: then those of the enclosing boxes.
void UpdateTrees(TCustomAutoAlignGroupBox* box, bool recursive);
// Sets the box's flag and refills its mirrors when it changes.
void SetShowInTreeView(TCustomAutoAlignGroupBox* box, bool value);

// The shared pictures of the structure trees: closed folder (0), open folder (1), page of notes (2), in
// 32 x 32 and 16 x 16; made by InitCalcUi from the bitmaps "FOLDER32" and "FOLDER16" ($800080 is
// transparent). Null before.
TMxImageList* FolderImages32();
TMxImageList* FolderImages16();
void CreateFolderImages();
void FreeFolderImages();

// The tree that mirrors a box: bound to it, it shows the box's structure and follows it.
class TAGTreeView : public TKelTreeView
{
    Q_OBJECT
public:
    explicit TAGTreeView(QWidget* parent = nullptr);
    ~TAGTreeView() override;

    TCustomAutoAlignGroupBox* AutoAlignGroupBox() const { return FAutoAlignGroupBox; }
    // Binds the tree to a box as its mirror and fills it.
    void SetAutoAlignGroupBox(TCustomAutoAlignGroupBox* box);
    bool BigIcons() const { return FBigIcons; }
    void SetBigIcons(bool value);
    bool ExportLock() const { return FExportLock; }
    void SetExportLock(bool value) { FExportLock = value; }
    TInvisibleStyle InvisibleStyle() const { return FInvisibleStyle; }
    void SetInvisibleStyle(TInvisibleStyle value);
    bool TopAlignSection() const { return FTopAlignSection; }
    void SetTopAlignSection(bool value) { FTopAlignSection = value; }
    // The box of the selected node; null for none.
    TCustomAutoAlignGroupBox* ActGroup() const;

    // The reactions to the box's changes; senders that are not boxes change nothing.
    void CaptionChange(QObject* box);
    void IconChange(QObject* box);
    void ExistChange(QObject* box, bool exists);
    void FocusChanged();
    QTreeWidgetItem* FindNode(const QObject* control, QTreeWidgetItem* start) const;
    QTreeWidgetItem* FindNode(const QObject* control) const;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    void SyncNodes();
    void BoxGone(QObject* box);

    QPointer<TCustomAutoAlignGroupBox> FAutoAlignGroupBox;
    bool FBigIcons = false;
    bool FExportLock = false;
    TInvisibleStyle FInvisibleStyle = ivsVisible;
    bool FTopAlignSection = false;
    TMxImageList FImages{QSize(16, 16), 0};
    QMetaObject::Connection FFocusConnection;
    bool FSyncing = false;
};
