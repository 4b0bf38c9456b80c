/*
 * Builds the common frame of an options dialog and keeps three things in step: the sheets of a
 * QTabWidget, one record per sheet that says whether it is offered, and the tree or tab bar in
 * which the user picks a page. A descendant adds its sheets, PagesAdded rebuilds the records,
 * callers change the flags through the page list, and RefreshTree turns the flags into tree nodes
 * or visible tabs. A choice in the tree goes back through TreeViewMainChange to the tab widget.
 * Tree nodes hold record indexes, so they are stale after the list changes until RefreshTree has
 * run.
 */
#include "app/options/FOptionsDlg.h"

#include "app/help/ProgramHelp.h"
#include "foundation/ui/KelDictionary.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QPushButton>
#include <QTabWidget>
#include <QTreeWidget>
#include <QVBoxLayout>
#include <algorithm>

namespace {

const char* const cTag = "Tag";
// Both the tree's width while none was asked for and the share of the first window width that
// RefreshTree takes off again in tab mode.
constexpr int cTreeWidth = 170;

} // namespace

// ---- TOptionsDlgPage ----

TOptionsDlgPage::TOptionsDlgPage(TOptionsDlgPageList* list, QWidget* page)
    : FList(list), FPage(page), FVisible(page && page->property(cTag).toInt() != 0)
{
}

void TOptionsDlgPage::SetVisible(bool visible)
{
    FVisible = visible;
    // The property outlives the record: after RefreshList the new record for the same sheet reads
    // it and so keeps the flag.
    if (FPage) FPage->setProperty(cTag, visible ? 1 : 0);
}

// ---- TOptionsDlgPageList ----

TOptionsDlgPageList::TOptionsDlgPageList(QTabWidget* pageControl) : FPageControl(pageControl)
{
    RefreshList();
}

void TOptionsDlgPageList::RefreshList()
{
    // Destroys the old records, so a reference obtained from Items must not be kept across this
    // call.
    FList.clear();
    if (!FPageControl) return;
    for (int i = 0; i < FPageControl->count(); ++i) Add(FPageControl->widget(i));
}

void TOptionsDlgPageList::Add(QWidget* sheet)
{
    FList.push_back(std::make_unique<TOptionsDlgPage>(this, sheet));
}

void TOptionsDlgPageList::Delete(int index)
{
    // Only the record goes; the sheet stays in the tab widget, and the records behind it move down
    // by one.
    if (index < 0 || index >= Count()) return;
    FList.erase(FList.begin() + index);
}

void TOptionsDlgPageList::Clear()
{
    while (Count() > 0) Delete(0);
}

int TOptionsDlgPageList::IndexOf(const QWidget* sheet) const
{
    for (int i = 0; i < Count(); ++i)
        if (FList[static_cast<std::size_t>(i)]->Page() == sheet) return i;
    // MakeVisible ignores an index out of range, so asking for a sheet that has no record changes
    // nothing.
    return -1;
}

void TOptionsDlgPageList::MakeVisible(int index, bool visible)
{
    if (index < 0 || index >= Count()) return;
    Items(index).SetVisible(visible);
}

void TOptionsDlgPageList::MakeVisible(const QWidget* sheet, bool visible)
{
    MakeVisible(IndexOf(sheet), visible);
}

void TOptionsDlgPageList::MakeVisible(const QList<QWidget*>& sheets, bool visible, bool exclusive)
{
    // With pages A, B and C, the list {B} and visible true, B is offered; exclusive also withdraws
    // A and C, otherwise those two keep their flags.
    for (int i = 0; i < Count(); ++i) {
        const bool listed = sheets.contains(Items(i).Page());
        if (listed)
            MakeVisible(i, visible);
        else if (exclusive)
            MakeVisible(i, !visible);
    }
}

void TOptionsDlgPageList::MakeVisibleBut(const QList<QWidget*>& sheets, bool visible)
{
    for (int i = 0; i < Count(); ++i)
        if (!sheets.contains(Items(i).Page())) MakeVisible(i, visible);
}

// ---- TFormOptionsDlg ----

TFormOptionsDlg::TFormOptionsDlg(QWidget* owner) : TFormMinMax(owner)
{
    setObjectName(QStringLiteral("FormOptionsDlg"));
    setProperty("HelpContext", FHelpContext);
    setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint);
    setModal(true);
    SetSavePos(spNever);
    SetSaveSize(ssNever);
    // Help from an options dialog goes to the main help file; the window base lends it while active.
    SetHelpFile(MainHelpFile());

    auto* main = new QVBoxLayout(this);
    auto* body = new QHBoxLayout;
    main->addLayout(body, 1);

    FPanelTree = new QWidget(this);
    FPanelTree->setObjectName(QStringLiteral("PanelTree"));
    FPanelTree->setFixedWidth(cTreeWidth);
    auto* treeLayout = new QVBoxLayout(FPanelTree);
    treeLayout->setContentsMargins(0, 0, 0, 0);
    FTreeViewMain = new QTreeWidget(FPanelTree);
    FTreeViewMain->setObjectName(QStringLiteral("TreeViewMain"));
    FTreeViewMain->setColumnCount(1);
    FTreeViewMain->setHeaderHidden(true);
    FTreeViewMain->setRootIsDecorated(false);
    FTreeViewMain->setEditTriggers(QAbstractItemView::NoEditTriggers);
    treeLayout->addWidget(FTreeViewMain);
    body->addWidget(FPanelTree);

    FPageControlMain = new QTabWidget(this);
    FPageControlMain->setObjectName(QStringLiteral("PageControlMain"));
    body->addWidget(FPageControlMain, 1);

    FButtonBar = new QHBoxLayout;
    FButtonHelp = new QPushButton(Translate("Hilfe"), this);
    FButtonHelp->setObjectName(QStringLiteral("ButtonHelp"));
    // A push button in a QDialog becomes the default while it has the focus unless this is off;
    // with it off here and on "Abbrechen", Enter keeps meaning "OK".
    FButtonHelp->setAutoDefault(false);
    FButtonHelp->hide();
    FButtonBar->addWidget(FButtonHelp);
    FButtonBar->addStretch(1);
    FButtonOK = new QPushButton(Translate("OK"), this);
    FButtonOK->setObjectName(QStringLiteral("ButtonOK"));
    FButtonOK->setDefault(true);
    FButtonCancel = new QPushButton(Translate("Abbrechen"), this);
    FButtonCancel->setObjectName(QStringLiteral("ButtonCancel"));
    FButtonCancel->setAutoDefault(false);
    FButtonBar->addWidget(FButtonOK);
    FButtonBar->addWidget(FButtonCancel);
    main->addLayout(FButtonBar);

    connect(FButtonOK, &QPushButton::clicked, this, &QDialog::accept);
    connect(FButtonCancel, &QPushButton::clicked, this, &QDialog::reject);
    connect(FButtonHelp, &QPushButton::clicked, this, [this] { ButtonHelpClick(); });
    connect(FTreeViewMain, &QTreeWidget::currentItemChanged, this,
            [this](QTreeWidgetItem* current, QTreeWidgetItem*) { TreeViewMainChange(current); });

    resize(560 + cTreeWidth, 480);
    FPageList = std::make_unique<TOptionsDlgPageList>(FPageControlMain);
    FWantTree = false;
    // No sheet exists yet at this point. The call already puts the frame into tab mode and
    // corrects its width, and a descendant calls it again once its sheets are in.
    PagesAdded();
}

TFormOptionsDlg::~TFormOptionsDlg() = default;

// Overrides whatever flags the sheets brought along, so a page is to be withdrawn after this call,
// followed by RefreshTree.
void TFormOptionsDlg::PagesAdded()
{
    FPageList->RefreshList();
    FPageList->MakeVisibleBut({}, true);
    RefreshTree();
    if (FPageControlMain->count() > 0) FPageControlMain->setCurrentIndex(0);
}

void TFormOptionsDlg::SetTreeWidth(int width)
{
    FTreeWidth = width;
    FPanelTree->setFixedWidth(width);
    // The refresh may widen the panel beyond the width just set when a page name needs more room.
    if (FWantTree) RefreshTree();
}

void TFormOptionsDlg::SetWantTree(bool wantTree)
{
    FWantTree = wantTree;
    RefreshTree();
}

void TFormOptionsDlg::RefreshTree()
{
    if (FWantTree) {
        FPanelTree->show();
        // Clearing, filling and selecting below would otherwise emit currentItemChanged and switch
        // the page through TreeViewMainChange.
        const QSignalBlocker block(FTreeViewMain);
        FTreeViewMain->clear();
        FPageControlMain->tabBar()->hide();
        for (int i = 0; i < FPageList->Count(); ++i) {
            const TOptionsDlgPage& record = FPageList->Items(i);
            const int tab = FPageControlMain->indexOf(record.Page());
            // The tab bar is hidden as a whole; a sheet whose tab were hidden could not be shown.
            if (tab >= 0) FPageControlMain->setTabVisible(tab, true);
            if (!record.Visible()) continue;
            auto* node = new QTreeWidgetItem(FTreeViewMain);
            node->setText(0, tab >= 0 ? FPageControlMain->tabText(tab) : QString());
            // The record's index, not the node's row: with three pages and the middle one
            // withdrawn, the second node carries 2.
            node->setData(0, Qt::UserRole, i);
        }
        // A page name in another language may be longer than the width asked for: it is never cut.
        int needed = FTreeWidth > 0 ? FTreeWidth : cTreeWidth;
        for (int n = 0; n < FTreeViewMain->topLevelItemCount(); ++n)
            needed = std::max(needed, FTreeViewMain->sizeHintForIndex(FTreeViewMain->indexFromItem(FTreeViewMain->topLevelItem(n))).width() +
                                          2 * FTreeViewMain->frameWidth() + 4);
        FPanelTree->setFixedWidth(needed);
        // The node of the page shown, so that the tree and the page agree.
        for (int n = 0; n < FTreeViewMain->topLevelItemCount(); ++n) {
            QTreeWidgetItem* node = FTreeViewMain->topLevelItem(n);
            // When the page shown is not offered, no node matches and the tree stays without a
            // selection from here.
            if (node->data(0, Qt::UserRole).toInt() == FPageControlMain->currentIndex())
                FTreeViewMain->setCurrentItem(node);
        }
        return;
    }
    FPanelTree->hide();
    FPageControlMain->tabBar()->show();
    for (int i = 0; i < FPageList->Count(); ++i) {
        const TOptionsDlgPage& record = FPageList->Items(i);
        const int tab = FPageControlMain->indexOf(record.Page());
        if (tab >= 0) FPageControlMain->setTabVisible(tab, record.Visible());
    }
    // The constructor sizes the window for pages and tree together, so the first refresh in tab
    // mode takes the tree's share off: 560 + 170 = 730, less 170, leaves 560. The flag keeps later
    // refreshes from narrowing it again. The minimum width is lowered first because resize cannot
    // go below it.
    if (!FWidthCorrected) {
        FWidthCorrected = true;
        const int narrowed = width() - FPanelTree->width();
        setMinimumWidth(std::min(minimumWidth(), narrowed));
        resize(narrowed, height());
    }
}

void TFormOptionsDlg::TreeViewMainChange(QTreeWidgetItem* current)
{
    // Qt reports a null item when the tree no longer has a current one; the page then stays.
    if (!current) return;
    const int index = current->data(0, Qt::UserRole).toInt();
    if (index >= 0 && index < FPageList->Count()) {
        // Goes by the sheet rather than by the index, so the right page is found even where record
        // and tab positions differ.
        const int tab = FPageControlMain->indexOf(FPageList->Items(index).Page());
        if (tab >= 0) FPageControlMain->setCurrentIndex(tab);
    }
}

void TFormOptionsDlg::ButtonHelpClick()
{
    ProgramHelp().HelpContext(FHelpContext);
}

void TFormOptionsDlg::changeEvent(QEvent* event)
{
    TFormMinMax::changeEvent(event);
    // ActivationChange comes on gaining and on losing activation; only gaining it may claim the
    // help settings. The base class has handled the event before, so the values set here come
    // last.
    if (event->type() == QEvent::ActivationChange && isActiveWindow()) {
        IProgramHelp& router = ProgramHelp();
        router.SetHelpFile(MainHelpFile());
        router.ClearContextIdHandler();
    }
}
