#include "calcui/ui/MainFormPages.h"

#include "foundation/gui/FMinMax.h"
#include "foundation/settings/uRegisterOptions.h"

#include <QTabBar>

TMxMainFormPage::TMxMainFormPage(QWidget* tabSheet, QScrollArea* scrollBox, TCustomAutoAlignGroupBox* mainBox)
    : FTabSheet(tabSheet), FScrollBox(scrollBox), FMainAAGB(mainBox)
{
    if (!mainBox) return;
    const std::function<void(TCustomAutoAlignGroupBox*)> collect = [&](TCustomAutoAlignGroupBox* box) {
        const int n = box->GetSortedControlCount();
        for (int i = 0; i < n; ++i)
            if (auto* inner = qobject_cast<TAutoAlignGroupBox*>(box->GetSortControl(i))) {
                FAAGBList.push_back(inner);
                collect(inner);
            }
    };
    collect(mainBox);
}

bool TMxMainFormPage::GetPageVisible() const
{
    return FMainAAGB && !FMainAAGB->isHidden();
}

void TMxMainFormPage::SetPageVisible(bool visible)
{
    if (FMainAAGB) FMainAAGB->SetInvisible(!visible);
}

bool TMxMainFormPageList::Refresh(QWidget* control, TKeldxNavBar* navBar, bool onlyVisible)
{
    FPageList.clear();
    FPageControl = nullptr;
    for (QWidget* w = control; w; w = w->parentWidget())
        if (auto* tabs = qobject_cast<QTabWidget*>(w)) {
            FPageControl = tabs;
            break;
        }
    if (!FPageControl) return false;
    if (navBar) {
        for (int i = 0; i < navBar->GroupCount(); ++i) {
            TNavBarGroup* group = navBar->Group(i);
            if (!(onlyVisible && !group->Visible) && group->Tag) MakePage(group->Tag);
            if (AfterRefresh) AfterRefresh(navBar);
        }
    } else {
        for (int i = 0; i < FPageControl->count(); ++i) MakePage(FPageControl->widget(i));
        if (AfterRefresh) AfterRefresh(FPageControl);
    }
    ReorderTabs();
    return true;
}

namespace {

QScrollArea* ScrollBoxOfSheet(const QWidget* sheet)
{
    if (!sheet) return nullptr;
    for (QObject* o : sheet->children())
        if (auto* scroll = qobject_cast<QScrollArea*>(o)) return scroll;
    return nullptr;
}

TAutoAlignGroupBox* MainBoxOfSheet(const QWidget* sheet)
{
    QScrollArea* scroll = ScrollBoxOfSheet(sheet);
    return scroll ? qobject_cast<TAutoAlignGroupBox*>(scroll->widget()) : nullptr;
}

} // namespace

void TMxMainFormPageList::MakePage(QWidget* sheet)
{
    QScrollArea* scroll = ScrollBoxOfSheet(sheet);
    FPageList.push_back(std::make_unique<TMxMainFormPage>(sheet, scroll, MainBoxOfSheet(sheet)));
}

TMxMainFormPage* TMxMainFormPageList::GetVisiblePage(int n) const
{
    if (n < 0) return nullptr;
    for (const auto& page : FPageList)
        if (page->GetPageVisible() && n-- == 0) return page.get();
    return nullptr;
}

TMxMainFormPage* TMxMainFormPageList::GetCurrentPage() const
{
    if (!FPageControl) return nullptr;
    for (const auto& page : FPageList)
        if (page->TabSheet() && page->TabSheet() == FPageControl->currentWidget()) return page.get();
    return nullptr;
}

int TMxMainFormPageList::IndexOf(const QWidget* control) const
{
    if (!control) return -1;
    for (int i = 0; i < GetCount(); ++i) {
        const TMxMainFormPage& page = *FPageList[i];
        if (control == page.TabSheet() || control == page.ScrollBox() || control == page.MainAAGB() ||
            (page.MainAAGB() && page.MainAAGB()->isAncestorOf(control)))
            return i;
    }
    return -1;
}

int TMxMainFormPageList::IndexOfGroup(const QString& name) const
{
    for (int i = 0; i < GetCount(); ++i)
        if (FPageList[i]->MainAAGB() && FPageList[i]->MainAAGB()->objectName() == name) return i;
    return -1;
}

TMxMainFormPage* TMxMainFormPageList::PageOfControl(const QWidget* control) const
{
    const int i = IndexOf(control);
    return i < 0 ? nullptr : FPageList[i].get();
}

// A refresh from a navigation bar lists only the pages it holds, and a refresh can run in between (a page that
// hides moves the focus, which refreshes the list): a tab sheet that the list lacks is reached directly.
bool TMxMainFormPageList::GetPageVisible(const QWidget* control) const
{
    if (const TMxMainFormPage* page = PageOfControl(control)) return page->GetPageVisible();
    const TAutoAlignGroupBox* box = MainBoxOfSheet(control);
    return box && !box->isHidden();
}

void TMxMainFormPageList::SetVisible(const QWidget* control, bool visible)
{
    if (TMxMainFormPage* page = PageOfControl(control))
        page->SetPageVisible(visible);
    else if (TAutoAlignGroupBox* box = MainBoxOfSheet(control))
        box->SetInvisible(!visible);
}

void TMxMainFormPageList::MovePage(int from, int to)
{
    if (from < 0 || from >= GetCount() || to < 0 || to >= GetCount() || from == to) return;
    auto page = std::move(FPageList[from]);
    FPageList.erase(FPageList.begin() + from);
    FPageList.insert(FPageList.begin() + to, std::move(page));
}

QList<QWidget*> TMxMainFormPageList::GetAsList()
{
    FAsList.clear();
    for (const auto& page : FPageList) FAsList.append(page->TabSheet());
    return FAsList;
}

void TMxMainFormPageList::DefaultAlignAAGBs()
{
    for (const auto& page : FPageList)
        if (page->MainAAGB()) page->MainAAGB()->DefaultAlign();
}

QString TMxMainFormPageList::WindowKey() const
{
    if (!FPageControl) return {};
    QWidget* window = FPageControl->window();
    if (auto* form = qobject_cast<TFormMinMax*>(window)) return form->RegKeyName();
    return window->objectName().isEmpty() ? QString::fromLatin1(window->metaObject()->className())
                                          : window->objectName();
}

void TMxMainFormPageList::SavePageOrderToReg() const
{
    if (!FPageControl) return;
    QStringList names;
    for (const auto& page : FPageList)
        names.append(page->MainAAGB() ? page->MainAAGB()->objectName() : QString());
    SetWindowStringInRegistry(WindowKey(), ofPageOrder, names.join(u'|'));
}

void TMxMainFormPageList::LoadPageOrderFromReg()
{
    if (!FPageControl) return;
    const QString stored = GetWindowStringFromRegistry(WindowKey(), ofPageOrder, QString());
    const QStringList names = stored.split(u'|', Qt::SkipEmptyParts);
    int target = 0;
    for (const QString& name : names) {
        if (target >= GetCount()) break;
        const TMxMainFormPage& here = *FPageList[target];
        if (here.MainAAGB() && here.MainAAGB()->objectName() == name) {
            ++target;
            continue;
        }
        const int from = IndexOfGroup(name);
        // A name given twice must not move a page that is placed already.
        if (from < target) continue;
        MovePage(from, target);
        ++target;
    }
}

void TMxMainFormPageList::ReorderTabs()
{
    // The tabs follow the page order where the user sees them. Behind a hidden tab bar the pages are reached by
    // the navigation bar and the page list; moving tabs there would only shift indices under a page change
    // that is under way, and a click would then show a neighbouring page.
    if (!WantReorderTabs || !FPageControl || FPageControl->tabBar()->isHidden()) return;
    QTabBar* bar = FPageControl->tabBar();
    for (int i = 0; i < GetCount(); ++i) {
        const int at = FPageControl->indexOf(FPageList[i]->TabSheet());
        if (at >= 0 && at != i && i < FPageControl->count()) bar->moveTab(at, i);
    }
}
