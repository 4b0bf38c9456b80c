#pragma once

#include "foundation/gui/FMinMax.h"

#include <QList>
#include <memory>
#include <vector>

class QHBoxLayout;
class QPushButton;
class QTabWidget;
class QTreeWidget;
class QTreeWidgetItem;
class QWidget;
class TOptionsDlgPageList;

// Whether a page is offered: one record per sheet of the options dialog's page control. The flag is mirrored
// in the sheet's property "Tag" (1 offered, 0 hidden), which is what a sheet brings along when the list is built.
class TOptionsDlgPage
{
public:
    TOptionsDlgPage(TOptionsDlgPageList* list, QWidget* page);
    TOptionsDlgPageList* List() const { return FList; }
    QWidget* Page() const { return FPage; }
    bool Visible() const { return FVisible; }
    void SetVisible(bool visible);

private:
    TOptionsDlgPageList* FList;
    QWidget* FPage;
    bool FVisible;
};

// None of these redraw the dialog: the caller calls RefreshTree afterwards.
class TOptionsDlgPageList
{
public:
    explicit TOptionsDlgPageList(QTabWidget* pageControl);
    QTabWidget* PageControl() const { return FPageControl; }

    void RefreshList();
    void Add(QWidget* sheet);
    TOptionsDlgPage& Items(int index) const { return *FList.at(static_cast<std::size_t>(index)); }
    int Count() const { return static_cast<int>(FList.size()); }
    void Delete(int index);
    void Clear();
    int IndexOf(const QWidget* sheet) const;

    void MakeVisible(int index, bool visible);
    void MakeVisible(const QWidget* sheet, bool visible);
    // exclusive: every other page gets the opposite; otherwise only the listed ones change.
    void MakeVisible(const QList<QWidget*>& sheets, bool visible, bool exclusive);
    // Every page not listed gets the value; the listed ones keep theirs.
    void MakeVisibleBut(const QList<QWidget*>& sheets, bool visible);

private:
    std::vector<std::unique_ptr<TOptionsDlgPage>> FList; // in page order: a record's index is its page's
    QTabWidget* FPageControl;
};

// The frame of every options dialog: the pages of one page control, shown as tabs or as the nodes of a tree
// beside it, with "OK", "Abbrechen" and a hidden "Hilfe" below. A descendant adds its sheets to PageControlMain
// in its constructor and then calls PagesAdded.
class TFormOptionsDlg : public TFormMinMax
{
    Q_OBJECT
public:
    explicit TFormOptionsDlg(QWidget* owner = nullptr);
    ~TFormOptionsDlg() override;

    bool WantTree() const { return FWantTree; }
    void SetWantTree(bool wantTree);
    void RefreshTree();
    TOptionsDlgPageList& PageList() const { return *FPageList; }

    int HelpContextId() const { return FHelpContext; }
    // Also what F1 asks for in the dialog.
    void SetHelpContextId(int context)
    {
        FHelpContext = context;
        setProperty("HelpContext", context);
    }

    QWidget* PanelTree() const { return FPanelTree; }
    void SetTreeWidth(int width);
    QTreeWidget* TreeViewMain() const { return FTreeViewMain; }
    QTabWidget* PageControlMain() const { return FPageControlMain; }
    QPushButton* ButtonOK() const { return FButtonOK; }
    QPushButton* ButtonCancel() const { return FButtonCancel; }
    QPushButton* ButtonHelp() const { return FButtonHelp; }

    static QString MainHelpFile() { return QStringLiteral("DEVAVU.CHM"); }

protected:
    // Rebuilds the records from the page control, offers every page and shows the first one.
    void PagesAdded();
    // The bottom bar, for a descendant's own buttons left of "OK".
    QHBoxLayout* ButtonBar() const { return FButtonBar; }
    void changeEvent(QEvent* event) override;

private:
    void TreeViewMainChange(QTreeWidgetItem* current);
    void ButtonHelpClick();

    bool FWantTree = false;
    std::unique_ptr<TOptionsDlgPageList> FPageList;
    bool FWidthCorrected = false;
    // The tree's width as asked; the tree grows beyond it to show its longest page name whole.
    int FTreeWidth = 0;
    int FHelpContext = 1;

    QWidget* FPanelTree = nullptr;
    QTreeWidget* FTreeViewMain = nullptr;
    QTabWidget* FPageControlMain = nullptr;
    QHBoxLayout* FButtonBar = nullptr;
    QPushButton* FButtonOK = nullptr;
    QPushButton* FButtonCancel = nullptr;
    QPushButton* FButtonHelp = nullptr;
};
