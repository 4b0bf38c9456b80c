#pragma once

#include "calcui/ui/AutoAlignGroupBox.h"
#include "foundation/decl/MxClasses.h"
#include "foundation/process/BasicClasses.h"

#include <QPointer>
#include <QTabWidget>
#include <QWidget>

#include <functional>
#include <memory>
#include <vector>

// How hidden controls show in an exported structure.
enum TInvisibleStyle : int
{
    ivsVisible = 0,
    ivsGrayed = 1,
    ivsInvisible = 2
};

class TKeldxNavBar;
class QPainter;

// The tab sheet that holds control (control itself when it is one): a page of a QTabWidget. Null for none.
QWidget* TabSheetOf(QWidget* control);
// The tab widget whose page sheet is; null when sheet is no page.
QTabWidget* PageControlOfSheet(const QWidget* sheet);
// The widgets that count as the children of a control: a scroll area's one content widget, a tab
// widget's pages, any other widget's child widgets.
QList<QWidget*> ChildControls(const QWidget* control);

// The input mask's page control: a tab widget bound to a navigation bar that lists its sheets and the
// headline boxes in them. Each sheet holds one scroll area holding one main box.
class TKelcxPageControl : public QTabWidget, public TObject
{
    Q_OBJECT
public:
    explicit TKelcxPageControl(QWidget* parent = nullptr);
    ~TKelcxPageControl() override;

    TEventList& OnFree() { return FOnFree; }
    TKeldxNavBar* NavBar() const { return FNavBar; }
    void SetNavBar(TKeldxNavBar* bar);
    // Binds the bar and hands it the main boxes of every sheet.
    void ExportStructure(QObject* bar);
    // A window calls this after it has built its sheets: the bar gets the structure.
    void Loaded();
    // The sheets' deviations from the structure that the bar and printing rely on, in German as the
    // developers read them (not translated); empty when sound.
    QString CheckStructure() const;

private:
    void PageChanged();

    TEventList FOnFree;
    TKeldxNavBar* FNavBar = nullptr;
};

class TNavBarItem;

// A group of the bar: one per sheet.
class TNavBarGroup
{
public:
    QString Caption;
    QPointer<QWidget> Tag; // the sheet
    bool Expanded = false;
    bool Expandable = false;
    bool Visible = true;
    std::vector<TNavBarItem*> Links;
};

// An item of the bar: one per headline box.
class TNavBarItem
{
public:
    QString Caption;
    QPointer<QWidget> Tag; // the box
    int SmallImageIndex = -1;
    std::function<void(TNavBarItem*)> OnClick;
};

// Our navigation bar: one collapsible group per sheet, of which only the active sheet's is expanded,
// and one item per visible headline box. Groups can be dragged into another order; ResetOrder puts them
// back in sheet order.
class TKeldxNavBar : public QWidget, public TObject, public IGroupBoxNavBar
{
    Q_OBJECT
public:
    explicit TKeldxNavBar(QWidget* parent = nullptr);
    ~TKeldxNavBar() override;

    TEventList& OnFree() override { return FOnFree; }
    TKelcxPageControl* PageControl() const { return FPageControl; }
    void SetPageControl(TKelcxPageControl* pageControl);
    TInvisibleStyle InvisibleStyle() const { return FInvisibleStyle; }
    void SetInvisibleStyle(TInvisibleStyle value);

    void AddGroupBox(TCustomAutoAlignGroupBox* box);
    void DelGroupBox(TCustomAutoAlignGroupBox* box) override;
    void ClearGroupBoxes();
    void RefreshGroupBox(TCustomAutoAlignGroupBox* box) override;
    const std::vector<TCustomAutoAlignGroupBox*>& GroupBoxes() const { return FGroupBoxes; }
    // pages: the sheets in the wanted order; null for the page control's order.
    void RefreshStructure(const QList<QWidget*>* pages, bool clearGroups);
    void RefreshActiveGroup(TNavBarGroup* group);
    void ResetOrder();
    TNavBarGroup* GroupOfPage(const QWidget* sheet) const;
    void MxFreeNotify(TObject* sender);
    void ItemClick(TNavBarItem* item);
    // Moves a group to another place, as a drag of its header does.
    void MoveGroup(int from, int to);

    int GroupCount() const { return static_cast<int>(FGroups.size()); }
    TNavBarGroup* Group(int i) const { return FGroups.at(i).get(); }
    int ItemCount() const { return static_cast<int>(FItems.size()); }
    TNavBarItem* Item(int i) const { return FItems.at(i).get(); }
    TNavBarItem* ItemOfBox(const QWidget* box) const;

    // The colours the bar draws in, set from the palette.
    struct TColors
    {
        QColor Background1, Background2, GroupBackground, GroupCaption1, GroupCaption2, Font, HotFont,
            GroupFont, HotGroupFont;
    };
    const TColors& Colors() const { return FColors; }
    void CreatePainter();

    // Where a visible group's header and a shown item are drawn; empty when not shown.
    QRect GroupHeaderRect(const TNavBarGroup* group) const;
    QRect ItemRect(const TNavBarItem* item) const;
    TNavBarItem* HotItem() const { return FHotItem; }
    QSize sizeHint() const override;

    // Draws the bar's background behind the groups (a window's picture), after the plain colour.
    std::function<void(QPainter&, const QRect&)> OnCustomDrawBackground;

protected:
    virtual void DoGroupMouseDown(TNavBarGroup* group);
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void leaveEvent(QEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // Nested boxes hiding or showing refresh the bar once the events have settled.
    void Watch(TCustomAutoAlignGroupBox* box);
    void ScheduleRefresh();
    struct TLayoutEntry
    {
        QRect Rect;
        TNavBarGroup* Group = nullptr;
        TNavBarItem* Item = nullptr;
    };
    std::vector<TLayoutEntry> Layout() const;
    const TLayoutEntry* EntryAt(QPoint pos) const;
    void RemovePageControl();
    void AddPage(QWidget* sheet, int& counter);
    void AddBox(TCustomAutoAlignGroupBox* box, TNavBarGroup* group, int& counter);
    void ProcessChildren(QWidget* control, TNavBarGroup* group, int& counter);

    TEventList FOnFree;
    TKelcxPageControl* FPageControl = nullptr;
    TInvisibleStyle FInvisibleStyle = ivsInvisible;
    std::vector<TCustomAutoAlignGroupBox*> FGroupBoxes;
    std::vector<std::unique_ptr<TNavBarGroup>> FGroups;
    std::vector<std::unique_ptr<TNavBarItem>> FItems;
    TColors FColors;
    TNavBarItem* FHotItem = nullptr;
    TNavBarGroup* FHotGroup = nullptr;
    TNavBarGroup* FPressedGroup = nullptr;
    QPoint FPressPos;
    bool FDragging = false;
    bool FDestroying = false;
    bool FRefreshPending = false;
};
