/*
 * Shows the pages of a tab widget and the group boxes on them as a clickable list of groups and
 * items. TKelcxPageControl and TKeldxNavBar point at each other, and setting either side sets the
 * other. The bar builds one group per sheet and one item per headed box by walking the widgets,
 * and rebuilds them when boxes are shown or hidden. Painting, hit testing and size all come from
 * the same Layout. Either object may be destroyed first: free notifications and the destructors
 * cut the links between them.
 */
#include "calcui/ui/KelPageControl.h"

#include "controls/ui/GreekDraw.h"
#include "controls/ui/MxStyle.h"

#include <QApplication>
#include <QMouseEvent>
#include <QPainter>
#include <QScrollArea>
#include <QStackedWidget>

#include <algorithm>

namespace {

// Pixel sizes used by Layout and by the painting; the two must agree, so change them here only.
constexpr int cGroupHeight = 24;
constexpr int cItemHeight = 20;
constexpr int cGroupGap = 6;
constexpr int cMargin = 6;

// A null widget gives null, which callers with an empty Tag rely on.
TCustomAutoAlignGroupBox* AsBox(QWidget* w)
{
    return dynamic_cast<TCustomAutoAlignGroupBox*>(w);
}

// Walks up to the window and does not stop at parents that are no boxes, so a box nested through
// plain panels still finds the outermost one. A box without a box above it is its own result.
TCustomAutoAlignGroupBox* OutermostBox(TCustomAutoAlignGroupBox* box)
{
    TCustomAutoAlignGroupBox* top = box;
    for (QWidget* p = box->parentWidget(); p; p = p->parentWidget())
        if (auto* b = AsBox(p)) top = b;
    return top;
}

// The sheet's main box as the bar finds it: the last result of searching the children in order.
TCustomAutoAlignGroupBox* BoxOfSheet(const QWidget* control)
{
    TCustomAutoAlignGroupBox* result = nullptr;
    for (QWidget* child : ChildControls(control)) {
        if (auto* box = AsBox(child)) {
            result = box;
            break;
        }
        result = BoxOfSheet(child);
    }
    return result;
}

// Empty when the widget is not a page of a tab widget.
QString SheetCaption(const QWidget* sheet)
{
    const QTabWidget* tabs = PageControlOfSheet(sheet);
    return tabs ? tabs->tabText(tabs->indexOf(const_cast<QWidget*>(sheet))) : QString();
}

QColor Q(TMxRGB c)
{
    return ToQColor(c);
}

} // namespace

// QTabWidget keeps its pages in an inner QStackedWidget, so the tab widget is the sheet's
// grandparent. The indexOf test rejects other widgets that happen to sit in such a stack.
QTabWidget* PageControlOfSheet(const QWidget* sheet)
{
    if (!sheet) return nullptr;
    auto* stack = qobject_cast<QStackedWidget*>(sheet->parentWidget());
    auto* tabs = stack ? qobject_cast<QTabWidget*>(stack->parentWidget()) : nullptr;
    return tabs && tabs->indexOf(const_cast<QWidget*>(sheet)) >= 0 ? tabs : nullptr;
}

// Begins with the control itself, so a sheet returns itself. With nested tab widgets the innermost
// sheet is found.
QWidget* TabSheetOf(QWidget* control)
{
    for (QWidget* w = control; w; w = w->parentWidget())
        if (PageControlOfSheet(w)) return w;
    return nullptr;
}

// Gives the logical children and hides Qt's helper widgets: a scroll area yields its content
// widget without viewport and scroll bars, a tab widget its pages in tab order without tab bar and
// stack. The structure walks and CheckStructure count on this.
QList<QWidget*> ChildControls(const QWidget* control)
{
    QList<QWidget*> result;
    if (!control) return result;
    if (auto* area = qobject_cast<const QScrollArea*>(control)) {
        if (area->widget()) result.append(area->widget());
        return result;
    }
    if (auto* tabs = qobject_cast<const QTabWidget*>(control)) {
        for (int i = 0; i < tabs->count(); ++i) result.append(tabs->widget(i));
        return result;
    }
    // Menus and dialogs parented to the control are windows of their own and are not part of its
    // layout.
    for (QObject* o : control->children())
        if (auto* w = qobject_cast<QWidget*>(o); w && !w->isWindow()) result.append(w);
    return result;
}

// ---- page control

TKelcxPageControl::TKelcxPageControl(QWidget* parent) : QTabWidget(parent)
{
    connect(this, &QTabWidget::currentChanged, this, [this] { PageChanged(); });
}

TKelcxPageControl::~TKelcxPageControl()
{
    // The base destructor can still change the current page while it takes the pages down. The
    // handler would then run on an object whose own members are already gone.
    disconnect(this, &QTabWidget::currentChanged, this, nullptr);
    // Lets the bar drop its pointer to this control and everything built from its pages.
    FOnFree.Fire(this);
}

void TKelcxPageControl::SetNavBar(TKeldxNavBar* bar)
{
    if (bar == FNavBar) return;
    // FNavBar is cleared before the old bar is called, so when the two call each other the bar
    // sees that this side is already detached and does not call back.
    if (FNavBar) {
        TKeldxNavBar* old = FNavBar;
        FNavBar = nullptr;
        old->SetPageControl(nullptr);
    }
    FNavBar = bar;
    // Here the bar takes over: it finds its page control already pointing at it, fetches the boxes
    // through ExportStructure and builds its groups.
    if (FNavBar) FNavBar->SetPageControl(this);
}

void TKelcxPageControl::ExportStructure(QObject* bar)
{
    auto* navBar = qobject_cast<TKeldxNavBar*>(bar);
    if (!navBar) return;
    // For a new bar this already runs an export through SetPageControl. The loop below then offers
    // the same boxes again, and AddGroupBox refuses the duplicates.
    SetNavBar(navBar);
    for (int i = 0; i < count(); ++i)
        for (QWidget* child : ChildControls(widget(i)))
            if (qobject_cast<QScrollArea*>(child))
                for (QWidget* inner : ChildControls(child))
                    if (auto* box = qobject_cast<TAutoAlignGroupBox*>(inner)) navBar->AddGroupBox(box);
}

void TKelcxPageControl::Loaded()
{
    if (FNavBar) ExportStructure(FNavBar);
}

// Each sheet should hold exactly one scroll area with exactly one group box in it. The first
// deviation of a sheet is reported and ends the check of that sheet; the others are still checked.
// An empty report means that no deviation was found.
QString TKelcxPageControl::CheckStructure() const
{
    QString report;
    const QString breaks = QStringLiteral("\r\r");
    const std::function<void(const TCustomAutoAlignGroupBox*, bool)> headlines =
        [&](const TCustomAutoAlignGroupBox* box, bool above) {
            // The flag above says that some outer box has a headline, however far up. If A has
            // one, B inside A has none and C inside B has one, C is reported by its object name.
            const bool wants = box->WantHeadline();
            if (above && wants)
                report +=
                    QStringLiteral("Uebergeordnete Group mit Ueberschrift gefunden! Das fuehrt zu Fehlern im "
                                   "Ausdruck etc.!\r[") +
                    box->objectName() + u']' + breaks;
            for (QWidget* child : ChildControls(box))
                if (auto* inner = dynamic_cast<const TCustomAutoAlignGroupBox*>(child))
                    headlines(inner, above || wants);
        };
    for (int i = 0; i < count(); ++i) {
        const QWidget* sheet = widget(i);
        const QList<QWidget*> controls = ChildControls(sheet);
        const QString ident = tabText(i) + QStringLiteral(", ") + sheet->objectName();
        if (controls.size() != 1) {
            report += QStringLiteral("Seite mit mehreren oder gar keinen Controls gefunden: [") + ident +
                      u']' + breaks;
            continue;
        }
        auto* area = qobject_cast<const QScrollArea*>(controls.front());
        if (!area) {
            report += QStringLiteral("Seite ohne Scrollbox gefunden: [") + ident + u']' + breaks;
            continue;
        }
        const QList<QWidget*> inner = ChildControls(area);
        if (inner.size() != 1) {
            report += QStringLiteral("Scrollbox mit mehreren oder gar keinen Controls gefunden: [") +
                      area->objectName() + u']' + breaks;
            continue;
        }
        auto* box = dynamic_cast<const TCustomAutoAlignGroupBox*>(inner.front());
        if (!box) {
            report +=
                QStringLiteral("Scrollbox ohne Groupbox gefunden: [") + area->objectName() + u']' + breaks;
            continue;
        }
        headlines(box, false);
    }
    return report;
}

void TKelcxPageControl::PageChanged()
{
    // Null means the group of the page that is current now.
    if (FNavBar) FNavBar->RefreshActiveGroup(nullptr);
}

// ---- navigation bar

TKeldxNavBar::TKeldxNavBar(QWidget* parent) : QWidget(parent)
{
    // Without tracking, move events would come only with a button held, and there would be no
    // hover marking.
    setMouseTracking(true);
    setAttribute(Qt::WA_Hover);
    CreatePainter();
}

TKeldxNavBar::~TKeldxNavBar()
{
    // Set first, so that refreshes asked for by the calls below return at once.
    FDestroying = true;
    FOnFree.Fire(this);
    // Works on a copy of the list, so the loop does not depend on what the calls do to
    // FGroupBoxes. Both links are undone: the box must not notify this bar when it is freed, nor
    // keep it among its bars.
    for (TCustomAutoAlignGroupBox* box : std::vector<TCustomAutoAlignGroupBox*>(FGroupBoxes)) {
        box->OnFree().Delete(this, &TKeldxNavBar::MxFreeNotify);
        box->DelNavBar(this);
    }
    FGroupBoxes.clear();
    if (FPageControl) {
        FPageControl->OnFree().Delete(this, &TKeldxNavBar::MxFreeNotify);
        // SetNavBar calls back into SetPageControl(nullptr), which clears FPageControl. There is
        // no further round, as the page control has dropped its bar by then.
        if (FPageControl->NavBar() == this) FPageControl->SetNavBar(nullptr);
    }
}

// Derives the colours from the base colour and the current palette. The palette is read only at
// the time of the call.
void TKeldxNavBar::CreatePainter()
{
    const TMxRGB base = cMxBaseColor;
    const TMxRGB group = ColLighten(base, 0.9);
    const TMxRGB caption1 = cMxWhite;
    const TMxRGB caption2 = ColLighten(base, 0.5);
    const TMxRGB text = FromQColor(palette().color(QPalette::Active, QPalette::WindowText));
    const TMxRGB font = ColGetMinContrast(group, text, 0.5);
    // The header is painted as a gradient from caption1 to caption2, so the text colour is fitted
    // to the first end and the result to the second.
    const TMxRGB groupFont = ColGetMinContrast(caption2, ColGetMinContrast(caption1, text, 0.5), 0.5);
    FColors.Background1 = Q(base);
    FColors.Background2 = Q(base);
    FColors.GroupBackground = Q(group);
    FColors.GroupCaption1 = Q(caption1);
    FColors.GroupCaption2 = Q(caption2);
    FColors.Font = Q(font);
    FColors.HotFont = Q(ColLighten(font, 0.5));
    FColors.GroupFont = Q(groupFont);
    FColors.HotGroupFont = Q(ColLighten(groupFont, 0.6));
    update();
}

// The hot and pressed pointers are raw pointers into FGroups and FItems and are cleared before
// those lists free their entries.
void TKeldxNavBar::RemovePageControl()
{
    ClearGroupBoxes();
    FHotItem = nullptr;
    FHotGroup = nullptr;
    FPressedGroup = nullptr;
    FItems.clear();
    FGroups.clear();
    update();
}

// Detaches fully from the old control before the new one is taken. FPageControl is null before
// SetNavBar is called on the old control, so the call that comes back from there finds nothing to
// do.
void TKeldxNavBar::SetPageControl(TKelcxPageControl* pageControl)
{
    if (pageControl == FPageControl) return;
    if (FPageControl) {
        TKelcxPageControl* old = FPageControl;
        RemovePageControl();
        old->OnFree().Delete(this, &TKeldxNavBar::MxFreeNotify);
        FPageControl = nullptr;
        if (old->NavBar() == this) old->SetNavBar(nullptr);
    }
    FPageControl = pageControl;
    if (FPageControl) {
        FPageControl->OnFree().Add(this, &TKeldxNavBar::MxFreeNotify);
        if (FPageControl->NavBar() != this) FPageControl->SetNavBar(this);
        // The boxes are fetched first, because RefreshStructure puts its event filters on the
        // boxes in FGroupBoxes.
        FPageControl->ExportStructure(this);
        RefreshStructure(nullptr, false);
    }
}

void TKeldxNavBar::SetInvisibleStyle(TInvisibleStyle value)
{
    if (value == FInvisibleStyle) return;
    FInvisibleStyle = value;
    if (FPageControl) FPageControl->ExportStructure(this);
}

void TKeldxNavBar::MxFreeNotify(TObject* sender)
{
    // The sender is going away, so only this side is cleared and nothing is called on it. The cast
    // brings both pointers to the same base before they are compared.
    if (FPageControl && sender == static_cast<TObject*>(FPageControl)) {
        RemovePageControl();
        FPageControl = nullptr;
        return;
    }
    for (TCustomAutoAlignGroupBox* box : FGroupBoxes)
        if (sender == static_cast<TObject*>(box)) {
            // DelGroupBox erases from the vector being walked, so the loop must end right after
            // it.
            DelGroupBox(box);
            return;
        }
}

// Registers the outermost box and not the one passed in, so several boxes of one tree lead to a
// single entry. Items are not made here; that happens in AddBox when the structure is refreshed.
void TKeldxNavBar::AddGroupBox(TCustomAutoAlignGroupBox* box)
{
    if (!qobject_cast<TAutoAlignGroupBox*>(box)) return;
    TCustomAutoAlignGroupBox* top = OutermostBox(box);
    // Uses isHidden and not isVisible: a box on a page that is not in front is invisible, but
    // nobody has hidden it.
    const bool shown = !top->isHidden() && top->ShowFrame().Contains(sfHeadLine);
    if (!shown && !top->ShowInTreeView()) return;
    // Keeps the notification and the bar's entry in the box to one each, however often the boxes
    // are exported.
    if (std::find(FGroupBoxes.begin(), FGroupBoxes.end(), top) != FGroupBoxes.end()) return;
    FGroupBoxes.push_back(top);
    top->AddNavBar(this);
    top->OnFree().Add(this, &TKeldxNavBar::MxFreeNotify);
    Watch(top);
}

void TKeldxNavBar::Watch(TCustomAutoAlignGroupBox* box)
{
    for (auto* b : box->findChildren<TCustomAutoAlignGroupBox*>()) {
        // Removing first leaves one filter per box, although each refresh calls this again and may
        // find boxes added since.
        b->removeEventFilter(this);
        b->installEventFilter(this);
    }
}

// Gathers many changes into one rebuild: hiding ten boxes in a row queues one call, which runs
// back in the event loop. Since the call is bound to this object, Qt drops it if the bar is
// destroyed first.
void TKeldxNavBar::ScheduleRefresh()
{
    if (FRefreshPending || FDestroying) return;
    FRefreshPending = true;
    QMetaObject::invokeMethod(
        this,
        [this] {
            // Cleared before the rebuild, so that a change made during it can queue the next one.
            FRefreshPending = false;
            if (FPageControl) RefreshStructure(nullptr, false);
        },
        Qt::QueuedConnection);
}

bool TKeldxNavBar::eventFilter(QObject* watched, QEvent* event)
{
    switch (event->type()) {
    // These events report that a widget was itself shown or hidden. Turning a page does not send
    // them to the boxes on it, so it causes no rebuild.
    case QEvent::ShowToParent:
    case QEvent::HideToParent:
        if (qobject_cast<TCustomAutoAlignGroupBox*>(watched)) ScheduleRefresh();
        break;
    default:
        break;
    }
    return QWidget::eventFilter(watched, event);
}

// Does nothing for a box that is not in the list.
void TKeldxNavBar::DelGroupBox(TCustomAutoAlignGroupBox* box)
{
    auto it = std::find(FGroupBoxes.begin(), FGroupBoxes.end(), box);
    if (it == FGroupBoxes.end()) return;
    FGroupBoxes.erase(it);
    box->OnFree().Delete(this, &TKeldxNavBar::MxFreeNotify);
    box->DelNavBar(this);
    // A box that goes takes its item with it.
    for (auto i = FItems.begin(); i != FItems.end();)
        if (!(*i)->Tag || (*i)->Tag == box || box->isAncestorOf((*i)->Tag)) {
            TNavBarItem* gone = i->get();
            // The groups hold raw pointers to the items, so the links and the hot item are cleared
            // before the erase frees the item. Items of boxes nested in the removed one go the
            // same way.
            for (auto& g : FGroups) std::erase(g->Links, gone);
            if (FHotItem == gone) FHotItem = nullptr;
            i = FItems.erase(i);
        } else {
            ++i;
        }
    update();
}

void TKeldxNavBar::ClearGroupBoxes()
{
    while (!FGroupBoxes.empty()) DelGroupBox(FGroupBoxes.front());
}

void TKeldxNavBar::RefreshGroupBox(TCustomAutoAlignGroupBox*)
{
    RefreshStructure(nullptr, false);
}

TNavBarGroup* TKeldxNavBar::GroupOfPage(const QWidget* sheet) const
{
    for (const auto& g : FGroups)
        if (g->Tag == sheet) return g.get();
    return nullptr;
}

TNavBarItem* TKeldxNavBar::ItemOfBox(const QWidget* box) const
{
    for (const auto& i : FItems)
        if (i->Tag == box) return i.get();
    return nullptr;
}

// Brings groups and items in line with the sheets: the given ones, or all pages when pages is
// null. Existing groups keep their place, so an order made by dragging survives, and new ones are
// added at the end. With clearGroups the order starts anew; the items stay and are found again by
// their box.
void TKeldxNavBar::RefreshStructure(const QList<QWidget*>* pages, bool clearGroups)
{
    if (FDestroying) return;
    if (clearGroups) {
        FGroups.clear();
        FHotGroup = nullptr;
        FPressedGroup = nullptr;
    }
    int counter = 0;
    // Groups of sheets that are gone go too.
    std::erase_if(FGroups, [this](const auto& g) {
        if (g->Tag) return false;
        if (FHotGroup == g.get()) FHotGroup = nullptr;
        if (FPressedGroup == g.get()) FPressedGroup = nullptr;
        return true;
    });
    QList<QWidget*> sheets;
    if (pages)
        sheets = *pages;
    else if (FPageControl)
        for (int i = 0; i < FPageControl->count(); ++i) sheets.append(FPageControl->widget(i));
    for (QWidget* sheet : sheets)
        if (sheet) AddPage(sheet, counter);
    for (TCustomAutoAlignGroupBox* box : FGroupBoxes) Watch(box);
    RefreshActiveGroup(nullptr);
    updateGeometry();
    update();
}

// Finds or makes the sheet's group, then fills its links from scratch. The links have to be
// emptied for a known group, or each refresh would add its items again.
void TKeldxNavBar::AddPage(QWidget* sheet, int& counter)
{
    TNavBarGroup* group = GroupOfPage(sheet);
    if (!group) {
        auto made = std::make_unique<TNavBarGroup>();
        made->Caption = SheetCaption(sheet);
        made->Expandable = false;
        made->Expanded = FPageControl && FPageControl->currentWidget() == sheet;
        made->Tag = sheet;
        group = made.get();
        FGroups.push_back(std::move(made));
    } else {
        group->Caption = SheetCaption(sheet);
        group->Links.clear();
    }
    TCustomAutoAlignGroupBox* main = BoxOfSheet(sheet);
    // A sheet without a box, or with its main box hidden, keeps its group but is left out by
    // Layout.
    group->Visible = main && !main->isHidden();
    ProcessChildren(sheet, group, counter);
}

// Goes down through panels and scroll areas to the first box on each branch. From there AddBox
// continues, so a box is not visited twice.
void TKeldxNavBar::ProcessChildren(QWidget* control, TNavBarGroup* group, int& counter)
{
    for (QWidget* child : ChildControls(control)) {
        if (auto* box = qobject_cast<TAutoAlignGroupBox*>(child))
            AddBox(box, group, counter);
        else
            ProcessChildren(child, group, counter);
    }
}

void TKeldxNavBar::AddBox(TCustomAutoAlignGroupBox* box, TNavBarGroup* group, int& counter)
{
    // A box without a visible headline or with an empty caption gets no item, but the boxes inside
    // it are still visited.
    if (box->HeadProps().HeadLine().Visible() && !box->Caption().isEmpty()) {
        TNavBarItem* item = ItemOfBox(box);
        if (!item) {
            auto made = std::make_unique<TNavBarItem>();
            made->Tag = box;
            made->OnClick = [this](TNavBarItem* i) { ItemClick(i); };
            made->SmallImageIndex = counter++;
            item = made.get();
            FItems.push_back(std::move(made));
        }
        item->Caption = box->Caption();
        // A hidden box keeps its item and loses only the link, so the same item returns when the
        // box is shown again.
        if (!box->isHidden()) group->Links.push_back(item);
    }
    // Nested boxes follow their parent in the box's own sort order, not in the order of creation.
    // All of them land in the same flat list of links.
    const int n = box->GetSortedControlCount();
    for (int i = 0; i < n; ++i)
        if (auto* inner = qobject_cast<TAutoAlignGroupBox*>(box->GetSortControl(i)))
            AddBox(inner, group, counter);
}

// Leaves at most one group expanded: the given one, or with null the group of the current page.
void TKeldxNavBar::RefreshActiveGroup(TNavBarGroup* group)
{
    const QWidget* active = FPageControl ? FPageControl->currentWidget() : nullptr;
    for (const auto& g : FGroups) g->Expanded = group ? g.get() == group : (active && g->Tag == active);
    updateGeometry();
    update();
}

// Puts the groups back into tab order, one page after the other. With tabs A, B, C and groups C,
// A, B, the first step gives A, C, B and the second A, B, C.
void TKeldxNavBar::ResetOrder()
{
    if (!FPageControl) return;
    for (int i = 0; i < FPageControl->count(); ++i) {
        const QWidget* sheet = FPageControl->widget(i);
        auto it =
            std::find_if(FGroups.begin(), FGroups.end(), [sheet](const auto& g) { return g->Tag == sheet; });
        if (it == FGroups.end()) continue;
        const int from = static_cast<int>(it - FGroups.begin());
        MoveGroup(from, std::min(i, GroupCount() - 1));
    }
}

// The target is the index in the finished list: moving 0 to 2 in A, B, C gives B, C, A. An index
// outside the list is ignored, so a failed search may pass -1. Pointers to the groups stay valid,
// since only their unique_ptr moves.
void TKeldxNavBar::MoveGroup(int from, int to)
{
    if (from < 0 || from >= GroupCount() || to < 0 || to >= GroupCount() || from == to) return;
    auto group = std::move(FGroups[from]);
    FGroups.erase(FGroups.begin() + from);
    FGroups.insert(FGroups.begin() + to, std::move(group));
    update();
}

void TKeldxNavBar::ItemClick(TNavBarItem* item)
{
    if (!item || !item->Tag) return;
    auto* box = AsBox(item->Tag);
    // The page is turned first, so that the box is on the front page when it is scrolled to the
    // top and gets the focus.
    if (QWidget* sheet = TabSheetOf(item->Tag))
        if (QTabWidget* tabs = PageControlOfSheet(sheet)) tabs->setCurrentWidget(sheet);
    if (!box) return;
    box->AlignTop(true);
    box->SelectFirstFocusable();
}

void TKeldxNavBar::DoGroupMouseDown(TNavBarGroup* group)
{
    // Needed when the page is already current, because no page change is signalled then. Otherwise
    // the signal leads to PageChanged, which expands the same group once more.
    RefreshActiveGroup(group);
    // The groups stand for the sheets: a click on one shows its page.
    if (group && group->Tag)
        if (QTabWidget* tabs = PageControlOfSheet(group->Tag)) tabs->setCurrentWidget(group->Tag);
}

// Single source of all positions; a group's entry comes before those of its items and has a null
// Item. Example: the first header takes y 6 to 29. If expanded with two items, these start at 32
// and 52, and the next header at 80. When collapsed, the next header starts at 36.
std::vector<TKeldxNavBar::TLayoutEntry> TKeldxNavBar::Layout() const
{
    std::vector<TLayoutEntry> entries;
    int y = cMargin;
    const int w = width() - 2 * cMargin;
    for (const auto& g : FGroups) {
        if (!g->Visible) continue;
        entries.push_back({QRect(cMargin, y, w, cGroupHeight), g.get(), nullptr});
        y += cGroupHeight;
        if (g->Expanded) {
            y += 2;
            for (TNavBarItem* item : g->Links) {
                entries.push_back({QRect(cMargin, y, w, cItemHeight), g.get(), item});
                y += cItemHeight;
            }
            y += 2;
        }
        y += cGroupGap;
    }
    return entries;
}

// The result points into a buffer kept for the thread and is valid only until the next call on
// that thread. A position in a margin or gap gives null.
const TKeldxNavBar::TLayoutEntry* TKeldxNavBar::EntryAt(QPoint pos) const
{
    static thread_local std::vector<TLayoutEntry> entries;
    entries = Layout();
    for (const TLayoutEntry& e : entries)
        if (e.Rect.contains(pos)) return &e;
    return nullptr;
}

QRect TKeldxNavBar::GroupHeaderRect(const TNavBarGroup* group) const
{
    for (const TLayoutEntry& e : Layout())
        if (e.Group == group && !e.Item) return e.Rect;
    return {};
}

// Empty when the item is not laid out, because its group is collapsed or hidden.
QRect TKeldxNavBar::ItemRect(const TNavBarItem* item) const
{
    for (const TLayoutEntry& e : Layout())
        if (e.Item == item) return e.Rect;
    return {};
}

QSize TKeldxNavBar::sizeHint() const
{
    int h = cMargin;
    // QRect::bottom is the last row inside the rectangle, so 1 is added. One collapsed group ends
    // at row 29, which gives 30 and with the lower margin a height of 36.
    for (const TLayoutEntry& e : Layout()) h = std::max(h, e.Rect.bottom() + 1);
    return QSize(180, h + cMargin);
}

void TKeldxNavBar::paintEvent(QPaintEvent*)
{
    // Captions are taken from the boxes and sheets whenever the bar is drawn.
    for (const auto& item : FItems)
        if (auto* box = AsBox(item->Tag)) item->Caption = box->Caption();
    for (const auto& g : FGroups)
        if (g->Tag) g->Caption = SheetCaption(g->Tag);
    QPainter p(this);
    p.fillRect(rect(), FColors.Background1);
    if (OnCustomDrawBackground) OnCustomDrawBackground(p, rect());
    const std::vector<TLayoutEntry> entries = Layout();
    // the group bodies
    for (const auto& g : FGroups) {
        if (!g->Visible || !g->Expanded) continue;
        QRect body;
        for (const TLayoutEntry& e : entries)
            if (e.Group == g.get()) body = body.united(e.Rect);
        // Extends the body below the last item; with the example in Layout it ends at row 75,
        // which leaves four rows before the next header at 80.
        body.adjust(0, 0, 0, 4);
        p.fillRect(body, FColors.GroupBackground);
    }
    for (const TLayoutEntry& e : entries) {
        if (!e.Item) {
            QLinearGradient gradient(e.Rect.topLeft(), e.Rect.topRight());
            gradient.setColorAt(0, FColors.GroupCaption1);
            gradient.setColorAt(1, FColors.GroupCaption2);
            p.fillRect(e.Rect, gradient);
            QFont f = font();
            f.setBold(true);
            p.setFont(f);
            p.setPen(e.Group == FHotGroup ? FColors.HotGroupFont : FColors.GroupFont);
            // The top offset centres the line of text: a font height of 16 in a header of 24 gives
            // 4.
            DrawFormatText(e.Group->Caption, p,
                           e.Rect.adjusted(6, (cGroupHeight - QFontMetrics(f).height()) / 2, -4, 0), false,
                           gaLeft, true);
            // an arrow tells expanded from collapsed
            const QPoint c(e.Rect.right() - 10, e.Rect.center().y());
            const QPolygon arrow = e.Group->Expanded
                                       ? QPolygon({c + QPoint(-4, 2), c + QPoint(4, 2), c + QPoint(0, -2)})
                                       : QPolygon({c + QPoint(-4, -2), c + QPoint(4, -2), c + QPoint(0, 2)});
            p.setBrush(FColors.GroupFont);
            p.setPen(Qt::NoPen);
            // The arrow points up for an expanded group and down for a collapsed one. Brush and
            // pen set for it do not carry over to the text, as each row sets its own pen.
            p.drawPolygon(arrow);
            continue;
        }
        QFont f = font();
        const bool hot = e.Item == FHotItem;
        f.setUnderline(hot);
        p.setFont(f);
        p.setPen(hot ? FColors.HotFont : FColors.Font);
        DrawFormatText(e.Item->Caption, p,
                       e.Rect.adjusted(14, (cItemHeight - QFontMetrics(f).height()) / 2, -4, 0), false,
                       gaLeft, true);
    }
}

void TKeldxNavBar::mousePressEvent(QMouseEvent* event)
{
    if (event->button() != Qt::LeftButton) return;
    const TLayoutEntry* e = EntryAt(event->position().toPoint());
    if (!e) return;
    // A header only notes the press, since it may become a drag; whether it was a click is decided
    // on release. An item acts at once.
    if (!e->Item) {
        FPressedGroup = e->Group;
        FPressPos = event->position().toPoint();
        FDragging = false;
        return;
    }
    if (e->Item->OnClick) e->Item->OnClick(e->Item);
}

void TKeldxNavBar::mouseMoveEvent(QMouseEvent* event)
{
    const QPoint pos = event->position().toPoint();
    // Once set, the flag stays until the release, so moving back to the start does not turn a drag
    // into a click.
    if (FPressedGroup && (pos - FPressPos).manhattanLength() >= QApplication::startDragDistance())
        FDragging = true;
    const TLayoutEntry* e = EntryAt(pos);
    // At most one of the two is set: over a header only the group is hot, over an item only the
    // item. Repainting happens only when one of them changes.
    TNavBarItem* hot = e ? e->Item : nullptr;
    TNavBarGroup* hotGroup = e && !e->Item ? e->Group : nullptr;
    if (hotGroup != FHotGroup) {
        FHotGroup = hotGroup;
        update();
    }
    if (hot != FHotItem) {
        FHotItem = hot;
        setCursor(hot ? Qt::PointingHandCursor : Qt::ArrowCursor);
        update();
    }
}

void TKeldxNavBar::mouseReleaseEvent(QMouseEvent* event)
{
    if (event->button() != Qt::LeftButton || !FPressedGroup) return;
    TNavBarGroup* pressed = FPressedGroup;
    FPressedGroup = nullptr;
    const TLayoutEntry* e = EntryAt(event->position().toPoint());
    if (!FDragging) {
        // A click counts only if the button is released over the same header.
        if (e && e->Group == pressed && !e->Item) DoGroupMouseDown(pressed);
        return;
    }
    FDragging = false;
    // Any row of another group is a valid target, its items too. Dropping A on C in A, B, C moves
    // it from 0 to 2 and gives B, C, A. A drop on the group itself or beside the rows changes
    // nothing.
    if (!e || e->Group == pressed) return;
    const auto indexOf = [this](const TNavBarGroup* g) {
        for (int i = 0; i < GroupCount(); ++i)
            if (Group(i) == g) return i;
        return -1;
    };
    MoveGroup(indexOf(pressed), indexOf(e->Group));
}

void TKeldxNavBar::leaveEvent(QEvent* event)
{
    QWidget::leaveEvent(event);
    // Only the hover marking ends here; a pressed group is kept, so a drag may leave the bar and
    // come back.
    if (FHotItem || FHotGroup) {
        FHotItem = nullptr;
        FHotGroup = nullptr;
        update();
    }
}
