// Keyboard navigation through the input mask and scrolling the focused control into view.
#include "calcui/forms/FDevavu.h"

#include "calc/items/CalcItem.h"
#include "calcui/ItemControls.h"
#include "calcui/ui/CalcNumContainer.h"
#include "calcui/ui/AutoAlignGroupBox.h"
#include "calcui/ui/CalcNumEdit.h"
#include "calcui/ui/ControlTree.h"
#include "calcui/ui/KelPageControl.h"
#include "calcui/ui/MainFormPages.h"
#include "calcui/ui/MakeControlVisible.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QComboBox>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QStackedWidget>
#include <QTableView>

namespace {

// The widgets inside container in tab order, nested ones included. Widgets that hand their focus to another
// are left out: the other one stands for them.
QList<QWidget*> TabOrderList(QWidget* container)
{
    QList<QWidget*> list;
    QWidget* window = container->window();
    QWidget* w = window->nextInFocusChain();
    // A scroll box is a container of the mask, as the group boxes are, not a place to stop.
    for (int guard = 0; w && w != window && guard < 100000; ++guard, w = w->nextInFocusChain())
        if (w != container && !w->focusProxy() && !qobject_cast<QScrollArea*>(w) && container->isAncestorOf(w))
            list << w;
    return list;
}

bool IsTabSheet(const QWidget* w)
{
    return qobject_cast<const QStackedWidget*>(w->parentWidget()) != nullptr;
}

// Every widget from c up to its window is shown (a tab sheet may be hidden) and enabled.
bool CanFocusTS(const QWidget* c)
{
    const QWidget* window = c->window();
    for (const QWidget* w = c; w && w != window; w = w->parentWidget()) {
        if (w->isHidden() && !IsTabSheet(w)) return false;
        if (!w->isEnabled()) return false;
    }
    return window->isEnabled();
}

bool IsReadOnly(const QWidget* c, const TCalcItem* item)
{
    if (item) return !item->GetCanModify();
    return HasProperty(c, "ReadOnly") && ReadOnlyOfControl(c);
}

bool MatchesCriteria(const QWidget* c, unsigned flags)
{
    constexpr unsigned criteria = nfInput | nfReadOnly | nfMissing | nfEmpty | nfOverwritable;
    if ((flags & criteria) == 0) return true;
    const TCalcItem* item = ItemOfControl(c);
    const bool readOnly = IsReadOnly(c, item);
    const bool input = flags & nfInput;
    bool match = false;
    if ((flags & nfReadOnly) && readOnly) match = true;
    if (input && !readOnly) match = true;
    if (item) {
        if ((input || (flags & nfMissing)) && item->GetTroubleMaker() && item->GetTroubleType() == cmMissingParameter)
            match = true;
        if ((input || (flags & nfEmpty)) && item->GetText().isEmpty() && item->GetInputState() == isUser)
            match = true;
        if ((input || (flags & nfOverwritable)) && item->GetCanBeOverruled() && !readOnly) match = true;
    }
    if (match && (flags & nfTroubleMaker)) match = item && item->GetTroubleMaker();
    return match;
}

bool HeadLineShows(QWidget* w)
{
    auto* box = qobject_cast<TCustomAutoAlignGroupBox*>(w);
    return box && box->WantHeadline();
}

// The nearest self-laying-out box with a visible head line, from control upwards (itself included).
QWidget* HeadedGroup(QWidget* control)
{
    const QWidget* window = control->window();
    for (QWidget* w = control; w && w != window; w = w->parentWidget())
        if (HeadLineShows(w)) return w;
    return nullptr;
}

// The page control that navigation pages through: the nearest one around control whose "Tag" is 1.
QTabWidget* NavigationPageControl(QWidget* control)
{
    auto* pages = qobject_cast<QTabWidget*>(CheckParent(control, TKelcxPageControl::staticMetaObject));
    return pages && pages->property("Tag").toInt() == 1 ? pages : nullptr;
}

QAbstractScrollArea* ScrollingContainer(const QWidget* control)
{
    for (QWidget* p = control->parentWidget(); p && p != control->window(); p = p->parentWidget())
        if (auto* area = qobject_cast<QAbstractScrollArea*>(p); area && area->viewport()->isAncestorOf(control))
            return area;
    return nullptr;
}

// An empty switch text edit would open its list here; a closed combo box opens.
bool DropDownStart(QWidget* start)
{
    if (auto* combo = qobject_cast<QComboBox*>(start)) {
        if (combo->view() && combo->view()->isVisible()) return false;
        QMetaObject::invokeMethod(combo, &QComboBox::showPopup, Qt::QueuedConnection);
        return true;
    }
    if (start->property("CanDropDown").toBool() && !start->property("DroppedDown").toBool() &&
        start->property("text").toString().isEmpty()) {
        QMetaObject::invokeMethod(start, "DropDown", Qt::DirectConnection);
        return true;
    }
    return false;
}

} // namespace

// ---- keys

bool TFormDevavuBasic::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::KeyPress) {
        auto* w = qobject_cast<QWidget*>(watched);
        if (w && w->window() == this && isEnabled()) {
            if (HandleNavigationKey(static_cast<QKeyEvent*>(event))) return true;
        }
    } else if (event->type() == QEvent::FocusIn) {
        FLastFocusReason = static_cast<QFocusEvent*>(event)->reason();
    }
    return TFormMinMax::eventFilter(watched, event);
}

bool TFormDevavuBasic::HandleNavigationKey(QKeyEvent* key)
{
    const Qt::KeyboardModifiers mods =
        key->modifiers() & (Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier);
    const bool shift = mods == Qt::ShiftModifier;
    const bool ctrl = mods == Qt::ControlModifier;
    const bool ctrlShift = mods == (Qt::ControlModifier | Qt::ShiftModifier);
    const bool none = mods == Qt::NoModifier;
    const int k = key->key();

    if (k == Qt::Key_W && (ctrl || ctrlShift)) {
        DoEditComment(ctrl);
        return true;
    }
    if (k == Qt::Key_F2 && (ctrl || ctrlShift)) {
        DoEditHelp(ctrl);
        return true;
    }
    if (k == Qt::Key_Q && ctrl) {
        DoEditHelp(false);
        return true;
    }
    if (!FKeyNavigate) return false;

    if (k == Qt::Key_Tab || k == Qt::Key_Backtab) {
        const bool back = k == Qt::Key_Backtab || (mods & Qt::ShiftModifier);
        if (mods & Qt::ControlModifier)
            DoNavigate(nkPage, !back, true);
        else
            DoNavigate(nkControl, !back, true);
        return true;
    }
    if (k == Qt::Key_Return || k == Qt::Key_Enter) {
        QWidget* focus = QApplication::focusWidget();
        // A grid takes Enter as its own Tab.
        if (none && focus && (qobject_cast<QTableView*>(focus) || qobject_cast<QTableView*>(focus->parentWidget()))) {
            QKeyEvent tab(QEvent::KeyPress, Qt::Key_Tab, Qt::NoModifier);
            QCoreApplication::sendEvent(focus, &tab);
            return true;
        }
        if (none) {
            DoNavigate(nkInput, true, true);
            return true;
        }
        if (shift) {
            DoNavigate(nkMissing, true, true);
            return true;
        }
        return false;
    }
    if (k == Qt::Key_PageUp || k == Qt::Key_PageDown) {
        DoNavigate(nkGroup, k == Qt::Key_PageDown, true);
        return true;
    }
    // The plus and minus keys of the main keyboard; "=" is where plus lies on layouts that shift it.
    const bool keypad = key->modifiers() & Qt::KeypadModifier;
    const bool plus = k == Qt::Key_Plus || k == Qt::Key_Equal;
    if ((plus || k == Qt::Key_Minus) && !keypad && (ctrl || ctrlShift)) {
        ExpandAAGB(ctrl, plus ? 1 : 2);
        return true;
    }
    return false;
}

bool TFormDevavuBasic::focusNextPrevChild(bool next)
{
    // A page that gives way to another hides the field holding the focus, and the platform moves the focus on:
    // no step of the user's, and the form's own step would show the hidden page again for its next field.
    const QWidget* focus = QApplication::focusWidget();
    if (!FKeyNavigate || (focus && !focus->isVisible())) return TFormMinMax::focusNextPrevChild(next);
    DoNavigate(nkControl, next, true);
    return true;
}

// ---- search

TFormDevavuBasic::TSearchResult TFormDevavuBasic::SearchList(const QList<QWidget*>& list, QWidget* start,
                                                             unsigned flags, QWidget* group, bool firstPass)
{
    const bool backward = flags & nfBackward;
    const int n = static_cast<int>(list.size());
    const int at = list.indexOf(start);
    int i;
    if (firstPass && at >= 0)
        i = backward ? at - 1 : at + 1;
    else
        i = backward ? n - 1 : 0;
    for (; i >= 0 && i < n; i += backward ? -1 : 1) {
        QWidget* c = list[i];
        if (c == start) return {nullptr, true};
        if (qobject_cast<QPushButton*>(c) && !(flags & nfButtons)) continue;
        if (!MatchesCriteria(c, flags)) continue;
        if ((flags & nfSkipGroup) && group && (c == group || group->isAncestorOf(c))) continue;
        if (!CanFocusTS(c)) continue;
        if (!(c->focusPolicy() & Qt::TabFocus)) continue;
        return {c, false};
    }
    return {nullptr, false};
}

QWidget* TFormDevavuBasic::MxFindNextControl(QWidget* start, unsigned flags)
{
    if (!start) start = focusWidget();
    if (!start) return nullptr;
    QTabWidget* pageControl = NavigationPageControl(start);
    if ((flags & nfDropDown) && DropDownStart(start)) return start;
    QWidget* group = HeadedGroup(start);
    if (!pageControl) {
        // The window as one page: after the start, then once more from the first entry, which ends at the
        // start at the latest; a start outside the list ends after the second pass.
        const QList<QWidget*> list = TabOrderList(start->window());
        for (int pass = 0; pass < 2; ++pass) {
            const TSearchResult r = SearchList(list, start, flags, group, pass == 0);
            if (r.Control || r.HitStart) return r.Control;
        }
        return nullptr;
    }

    FPageList.Refresh(pageControl, qobject_cast<TKeldxNavBar*>(FNavBar.data()), true);
    const int count = FPageList.GetCount();
    int step = (flags & nfBackward) ? -1 : 1;
    const bool cycle = flags & nfCycle;
    const auto nextPage = [&](int index) {
        const int from = index;
        for (int tries = 0; tries <= count; ++tries) {
            index += step;
            if (cycle && count > 0) index = ((index % count) + count) % count;
            if (index < 0 || index >= count) return -1;
            const TMxMainFormPage* page = FPageList.GetPage(index);
            if (page->MainAAGB() && page->GetPageVisible()) return index;
            if (index == from) return index;
        }
        return -1;
    };
    int current = FPageList.IndexOf(start);
    if (flags & nfPageStep) {
        current = nextPage(current);
        flags &= ~unsigned(nfBackward);
        step = 1;
    }
    // Each page once, and the first one once more after a wrap: then the search has seen everything.
    for (int visit = 0; current >= 0 && visit <= count; ++visit) {
        TMxMainFormPage* page = FPageList.GetPage(current);
        if (QScrollArea* box = page->ScrollBox()) {
            const TSearchResult r = SearchList(TabOrderList(box), start, flags, group, visit == 0);
            if (r.Control) return r.Control;
            if (r.HitStart) return nullptr;
        }
        if (flags & nfPageStep) return page->TabSheet();
        current = nextPage(current);
    }
    return nullptr;
}

void TFormDevavuBasic::Navigate(QWidget* control)
{
    if (control && focusWidget() != control) control->setFocus(Qt::OtherFocusReason);
    DoNavigate(nkInput, true, true);
}

QWidget* TFormDevavuBasic::DoNavigate(int kind, bool forward, bool cycle)
{
    static constexpr unsigned cKindFlags[] = {nfButtons,
                                              nfInput | nfMissing | nfEmpty | nfOverwritable | nfDropDown,
                                              nfInput | nfMissing | nfEmpty | nfOverwritable | nfButtons,
                                              nfMissing,
                                              nfSkipGroup,
                                              nfPageStep};
    if (kind < 0 || kind > nkPage) return nullptr;
    unsigned extra = 0;
    if (!forward) extra |= nfBackward;
    if (cycle) extra |= nfCycle;
    QWidget* result = nullptr;
    {
        TScrollScope scope(*this);
        QWidget* start = focusWidget();
        QWidget* target = MxFindNextControl(start, cKindFlags[kind] | extra);
        if (!target && kind == nkMissing) target = MxFindNextControl(start, nfEmpty | nfOverwritable | extra);
        if (!target || target == start) return nullptr;
        if (QTabWidget* pages = NavigationPageControl(start ? start : target)) {
            FPageList.Refresh(pages, qobject_cast<TKeldxNavBar*>(FNavBar.data()), true);
            // A value changed on this page is committed first; the next keystroke changes the page.
            if (FPageList.PageOfControl(target) != FPageList.PageOfControl(start) && !ChangesPosted()) {
                PostChanges();
                return nullptr;
            }
        }
        if (!MakeControlVisible(target, false, true)) return nullptr;
        if (!ChangesPosted()) {
            PostChanges();
            // A write-back that leaves the value changed would send this round for ever.
            if (!ChangesPosted()) return nullptr;
            return DoNavigate(kind, forward, cycle);
        }
        target->setFocus(Qt::TabFocusReason);
        result = target;
    }
    if (QWidget* active = focusWidget()) {
        TScrollScope scope(*this);
        QWidget* section = nullptr;
        for (QWidget* w = active->parentWidget(); w && w != this && !section; w = w->parentWidget())
            if (HeadLineShows(w)) section = w;
        if (section) ScrollToVisible(section);
        ScrollToVisible(active);
    }
    return result;
}

void TFormDevavuBasic::ExpandAAGB(bool currentPageOnly, int mode)
{
    auto* pages = qobject_cast<QTabWidget*>(FMainNavigationPageControl.data());
    if (!pages || !FPageList.Refresh(pages, nullptr, true)) return;
    for (int i = 0; i < FPageList.GetCount(); ++i) {
        TMxMainFormPage* page = FPageList.GetPage(i);
        if (currentPageOnly && page->TabSheet() != pages->currentWidget()) continue;
        TCustomAutoAlignGroupBox* box = page->MainAAGB();
        if (!box) continue;
        if (mode == 1)
            box->MoreDetails();
        else if (mode == 2)
            box->LessDetails();
    }
}

// ---- pending changes

bool TFormDevavuBasic::ChangesPosted() const
{
    QWidget* active = focusWidget();
    if (!active) return true;
    auto* container = qobject_cast<TCalcNumContainer*>(CheckParent(active, TCalcNumContainer::staticMetaObject));
    if (!container) return true;
    return !(container->CalcNumEdit() && container->CalcNumEdit()->ValueChanged());
}

void TFormDevavuBasic::PostChanges()
{
    QWidget* active = focusWidget();
    if (!qobject_cast<QLineEdit*>(active)) return;
    QFocusEvent out(QEvent::FocusOut, Qt::OtherFocusReason);
    QCoreApplication::sendEvent(active, &out);
    if (QWidget* still = focusWidget(); qobject_cast<QLineEdit*>(still)) {
        QFocusEvent in(QEvent::FocusIn, Qt::OtherFocusReason);
        QCoreApplication::sendEvent(still, &in);
    }
}

// ---- scrolling

void TFormDevavuBasic::FocusChanged(QWidget* now)
{
    if (FDestroying) return;
    // A control the user presses is where the pointer is: scrolling now would move it away before the release
    // and the click would be lost.
    if (FLastFocusReason != Qt::MouseFocusReason) ScrollToVisible(now);
    RefreshEditColors();
}

void TFormDevavuBasic::ScrollToVisible(QWidget* control)
{
    if (!control) return;
    QAbstractScrollArea* area = ScrollingContainer(control);
    if (!area) return;
    if (FScrollingControl != area) {
        FScrollPoint = QPoint(0, 0);
        FScrollingControl = area;
    }
    QWidget* viewport = area->viewport();
    const TScrollFrame& f = FScrollFrame;
    QRect r = control->rect().adjusted(-f.Left(), -f.Top(), f.Right(), f.Bottom());
    r.moveTopLeft(control->mapTo(viewport, r.topLeft()));
    r.translate(-FScrollPoint);
    const int cw = viewport->width();
    const int ch = viewport->height();
    // Edges as the original platform counts them: right and bottom lie one past the rectangle.
    int left = r.left(), right = r.left() + r.width(), top = r.top(), bottom = r.top() + r.height();
    if (left < 0)
        FScrollPoint.rx() += left;
    else if (right > cw) {
        if (right - left > cw) right = left + cw;
        FScrollPoint.rx() += right - cw;
    }
    if (top < 0)
        FScrollPoint.ry() += top;
    else if (bottom > ch) {
        if (bottom - top > ch) bottom = top + ch;
        FScrollPoint.ry() += bottom - ch;
    }
    if (FScrollingCount < 1) ApplyScroll();
}

void TFormDevavuBasic::ApplyScroll()
{
    if (QAbstractScrollArea* area = qobject_cast<QAbstractScrollArea*>(FScrollingControl.data())) {
        if (FScrollPoint.x() != 0)
            area->horizontalScrollBar()->setValue(area->horizontalScrollBar()->value() + FScrollPoint.x());
        if (FScrollPoint.y() != 0)
            area->verticalScrollBar()->setValue(area->verticalScrollBar()->value() + FScrollPoint.y());
    }
    FScrollingControl = nullptr;
    FScrollPoint = QPoint(0, 0);
    FScrollingCount = 0;
}

void TFormDevavuBasic::BeginScroll()
{
    ++FScrollingCount;
}

void TFormDevavuBasic::EndScroll()
{
    --FScrollingCount;
    if (FScrollingCount < 1) ApplyScroll();
}
