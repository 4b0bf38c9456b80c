#pragma once

#include "calcui/ui/KelPageControl.h"

#include <QPointer>
#include <QScrollArea>

#include <functional>
#include <memory>
#include <vector>

// One page of a calculation window: its tab sheet, the scroll area in it, the main box in that and every
// box nested in the main box (depth first, in layout order). The page refers to the window's controls
// and is valid until the list's next refresh.
class TMxMainFormPage
{
public:
    TMxMainFormPage(QWidget* tabSheet, QScrollArea* scrollBox, TCustomAutoAlignGroupBox* mainBox);

    QWidget* TabSheet() const { return FTabSheet; }
    QScrollArea* ScrollBox() const { return FScrollBox; }
    TCustomAutoAlignGroupBox* MainAAGB() const { return FMainAAGB; }
    TCustomAutoAlignGroupBox* GetAAGB(int index) const { return FAAGBList.at(index); }
    int GetCount() const { return static_cast<int>(FAAGBList.size()); }
    // A page without main box answers invisible and ignores SetPageVisible.
    bool GetPageVisible() const;
    void SetPageVisible(bool visible);

private:
    QPointer<QWidget> FTabSheet;
    QPointer<QScrollArea> FScrollBox;
    QPointer<TCustomAutoAlignGroupBox> FMainAAGB;
    std::vector<TCustomAutoAlignGroupBox*> FAAGBList;
};

// The pages of one calculation window in their order, with the user's page order kept as "PageOrder"
// among the window's settings.
class TMxMainFormPageList
{
public:
    TMxMainFormPageList() = default;

    // Control: the page control or a control inside it. With a nav bar its groups give the pages, in
    // bar order (only the visible ones when onlyVisible). False when no page control is found.
    bool Refresh(QWidget* control, TKeldxNavBar* navBar, bool onlyVisible);
    int GetCount() const { return static_cast<int>(FPageList.size()); }
    TMxMainFormPage* GetPage(int index) const { return FPageList.at(index).get(); }
    TMxMainFormPage* GetVisiblePage(int n) const;
    TMxMainFormPage* GetCurrentPage() const;
    int IndexOf(const QWidget* control) const;
    int IndexOfGroup(const QString& name) const;
    TMxMainFormPage* PageOfControl(const QWidget* control) const;
    bool GetPageVisible(const QWidget* control) const;
    void SetVisible(const QWidget* control, bool visible);
    void ShowPage(const QWidget* control) { SetVisible(control, true); }
    void HidePage(const QWidget* control) { SetVisible(control, false); }
    void MovePage(int from, int to);
    QList<QWidget*> GetAsList();
    void DefaultAlignAAGBs();
    void SavePageOrderToReg() const;
    void LoadPageOrderFromReg();
    void ReorderTabs();
    QTabWidget* PageControl() const { return FPageControl; }
    // The settings key of the window that holds the page control.
    QString WindowKey() const;

    bool WantReorderTabs = true;
    std::function<void(QObject* sender)> AfterRefresh;

private:
    void MakePage(QWidget* sheet);

    std::vector<std::unique_ptr<TMxMainFormPage>> FPageList;
    QPointer<QTabWidget> FPageControl;
    QList<QWidget*> FAsList;
};
