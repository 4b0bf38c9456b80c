/*
 * Drives the comparison window from two parallel structures per page: a list of entries with file
 * name and state, and a list box whose row i shows entry i. AddFile fills both, ClearAllLists
 * empties both, and the other methods go from the selected row to its entry by index. A selection
 * or page change leads to RefreshFileInfos, which loads both language pages and the linked
 * controls. A state key changes the entry, repaints its row and moves on to the next file still
 * due on that page.
 */
#include "help/authoring/FFileCompare.h"

#include "controls/ui/KelBars.h"
#include "controls/ui/KelFormatTextLists.h"
#include "foundation/ui/KelDictionary.h"
#include "help/authoring/HelpScreen.h"
#include "help/project/ui/HelpProject.h"
#include "help/project/ui/HelpTopicFiles.h"
#include "help/runtime/HlpFiles.h"
#include "help/runtime/ui/HlpInfos.h"

#include <QAction>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QSplitter>
#include <QTabWidget>
#include <QTextBrowser>
#include <QToolBar>
#include <QVBoxLayout>



TFormFileCompare::TFormFileCompare(QWidget* owner) : TFormMinMax(owner)
{
    setObjectName(QStringLiteral("FormFileCompare"));
    setWindowTitle(Translate("Dateivergleich"));
    SetRegKey(rkClassName);
    SetSavePos(spClose);
    SetSaveSize(ssClose);
    auto* layout = new QVBoxLayout(this);
    BarView = new QToolBar(QStringLiteral("Ansicht"), this);
    BarView->setObjectName(QStringLiteral("BarView"));
    layout->addWidget(BarView);
    // Adds the action to the window as well as to the bar, so its shortcut keeps working while the
    // bar is hidden.
    const auto action = [this](const char* caption, const QKeySequence& key, std::function<void()> run) {
        auto* a = new QAction(Translate(caption), this);
        a->setShortcut(key);
        a->setShortcutContext(Qt::WindowShortcut);
        connect(a, &QAction::triggered, this, std::move(run));
        BarView->addAction(a);
        addAction(a);
        return a;
    };
    ActionNextFile = action("N\u00e4chste Datei", QKeySequence(Qt::CTRL | Qt::Key_Down), [this] { MoveSelection(1); });
    ActionPrevFile = action("Vorhergehende Datei", QKeySequence(Qt::CTRL | Qt::Key_Up), [this] { MoveSelection(-1); });
    BarView->addSeparator();
    ActionState3 = action("3", QKeySequence(Qt::Key_3), [this] { SetSelectedState(3); });
    ActionState3->setToolTip(Translate("Muss noch \u00fcbersetzt werden"));
    ActionState4 = action("4", QKeySequence(Qt::Key_4), [this] { SetSelectedState(4); });
    ActionState5 = action("5", QKeySequence(Qt::Key_5), [this] { SetSelectedState(5); });
    BarView->addSeparator();
    ActionRefresh = action("Neu einlesen", QKeySequence(Qt::Key_F5), [this] { DoRefreshLists(); });
    ActionEditD = action("Deutsche Datei bearbeiten", QKeySequence(Qt::Key_D), [this] {
        // Without a selection the index is -1, which Items can't take.
        if (SelectedIndex() >= 0) EditHTML(FileNameDE(ActCompFileList().Items(SelectedIndex()).FileName()));
    });
    ActionEdtE = action("Englische Datei bearbeiten", QKeySequence(Qt::Key_E), [this] {
        if (SelectedIndex() >= 0) EditHTML(FileNameEN(ActCompFileList().Items(SelectedIndex()).FileName()));
    });

    auto* splitter = new QSplitter(Qt::Vertical, this);
    auto* top = new QSplitter(splitter);
    PageControlFiles = new QTabWidget(top);
    PageControlFiles->setDocumentMode(true);
    // The sheet and list pointers are passed by reference, so each call fills the members. The
    // calls must keep their order, because the tab colours below address state 3 as tab 0 and
    // state 4 as tab 1.
    const auto page = [this](QWidget*& sheet, TKelFormatTextListBox*& list, const char* caption, int state) {
        sheet = new QWidget(PageControlFiles);
        auto* l = new QVBoxLayout(sheet);
        l->setContentsMargins(0, 0, 0, 0);
        list = new TKelFormatTextListBox(sheet);
        list->setObjectName(QStringLiteral("ListBoxFiles%1").arg(state));
        // Rows in their state's colour need the plain drawing, which keeps an item's own background.
        list->SetIsFormatedListBox(false);
        l->addWidget(list);
        PageControlFiles->addTab(sheet, Translate(caption));
        connect(list, &QListWidget::itemSelectionChanged, this, [this] { RefreshFileInfos(); });
    };
    page(TabSheet3, ListBoxFiles3, "Status 3", 3);
    page(TabSheet4, ListBoxFiles4, "Status 4", 4);
    PageControlFiles->tabBar()->setTabTextColor(0, HelpStateColor(3).darker(160));
    PageControlFiles->tabBar()->setTabTextColor(1, HelpStateColor(4).darker(160));
    connect(PageControlFiles, &QTabWidget::currentChanged, this, [this] { RefreshFileInfos(); });
    auto* controls = new QWidget(top);
    auto* cl = new QVBoxLayout(controls);
    cl->setContentsMargins(0, 0, 0, 0);
    cl->addWidget(new QLabel(Translate("Verkn\u00fcpfte Controls:"), controls));
    ListBoxControls = new QListWidget(controls);
    cl->addWidget(ListBoxControls);
    FPreviews = new QWidget(splitter);
    auto* pl = new QHBoxLayout(FPreviews);
    pl->setContentsMargins(0, 0, 0, 0);
    WebBrowserPreviewDiffD = new QTextBrowser(FPreviews);
    WebBrowserPreviewDiffD->setObjectName(QStringLiteral("WebBrowserPreviewDiffD"));
    // A click on a link must not lead the preview away from the selected file.
    WebBrowserPreviewDiffD->setOpenLinks(false);
    WebBrowserPreviewDiffE = new QTextBrowser(FPreviews);
    WebBrowserPreviewDiffE->setObjectName(QStringLiteral("WebBrowserPreviewDiffE"));
    WebBrowserPreviewDiffE->setOpenLinks(false);
    // Equal stretches and equal size policies: the German page keeps half the width.
    for (QTextBrowser* b : {WebBrowserPreviewDiffD, WebBrowserPreviewDiffE}) {
        b->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Expanding);
        pl->addWidget(b, 1);
    }
    // Index 1 is the preview area, which takes the additional height when the window grows.
    splitter->setStretchFactor(1, 2);
    layout->addWidget(splitter, 1);

    FBarManager = new TKeldxBarManager(this);
    FBarManager->StoreOriginalCaptions();
    FBarManager->TranslateCaptions();
    resize(900, 620);
}

TFormFileCompare::~TFormFileCompare() = default;

// Whatever is not the first page counts as state 4. This is the state the page stands for, not
// that of the selected entry, which may have been changed since.
int TFormFileCompare::ActStatus() const { return PageControlFiles->currentWidget() == TabSheet3 ? 3 : 4; }

TKelFormatTextListBox* TFormFileCompare::ActListBox() const { return ActStatus() == 3 ? ListBoxFiles3 : ListBoxFiles4; }

TCompHlpFileList& TFormFileCompare::ActCompFileList() { return CompFileList(ActStatus()); }

QString TFormFileCompare::FileNameDE(const QString& fileName) { return HelpFileInLanguage(fileName, 0); }

QString TFormFileCompare::FileNameEN(const QString& fileName) { return HelpFileInLanguage(fileName, 1); }

// Entries and rows are cleared together to keep their indices matching.
void TFormFileCompare::ClearAllLists()
{
    FCompFileList3.Clear();
    FCompFileList4.Clear();
    ListBoxFiles3->clear();
    ListBoxFiles4->clear();
    ListBoxControls->clear();
    ShowHelpPage(WebBrowserPreviewDiffD, {});
    ShowHelpPage(WebBrowserPreviewDiffE, {});
}

// Takes states 3 and 4 and ignores others, as well as a file already on either page, so a name
// occurs once across both lists. The entry is added before its row, because PaintRow looks it up
// under the row's index. The entry keeps the name as given, while the row shows it relative to the
// source folder.
void TFormFileCompare::AddFile(const QString& fileName, int state)
{
    if (state != 3 && state != 4) return;
    if (FCompFileList3.IndexOf(fileName) >= 0 || FCompFileList4.IndexOf(fileName) >= 0) return;
    CompFileList(state).Add(fileName, state);
    TKelFormatTextListBox* list = state == 3 ? ListBoxFiles3 : ListBoxFiles4;
    list->addItem(HlpInfos().RelToSourceDir(fileName, true));
    PaintRow(list, list->count() - 1);
}

// Returns the entry's current state, not its page: a file set to 5 on page 3 gives 5. A file on
// neither page gives -1.
int TFormFileCompare::StateOfFile(const QString& fileName) const
{
    if (const int i = FCompFileList3.IndexOf(fileName); i >= 0) return FCompFileList3.Items(i).State();
    if (const int i = FCompFileList4.IndexOf(fileName); i >= 0) return FCompFileList4.Items(i).State();
    return -1;
}

void TFormFileCompare::PaintRow(TKelFormatTextListBox* list, int index)
{
    QListWidgetItem* item = list->item(index);
    TCompHlpFileList& entries = list == ListBoxFiles3 ? FCompFileList3 : FCompFileList4;
    // A row without an item or without an entry is left unpainted.
    if (item && index < entries.Count()) item->setBackground(HelpStateColor(entries.Items(index).State()));
}

int TFormFileCompare::SelectedIndex() const
{
    TKelFormatTextListBox* list = ActListBox();
    QListWidgetItem* item = list->currentItem();
    // The current item alone is not enough, since a list can keep one after its selection is
    // dropped; -1 then stops the callers from using its index.
    return item && item->isSelected() ? list->row(item) : -1;
}

void TFormFileCompare::SelectIndex(int index)
{
    TKelFormatTextListBox* list = ActListBox();
    list->setCurrentRow(index);
    // Selects explicitly, because SelectedIndex requires the row to be selected as well as
    // current.
    if (QListWidgetItem* item = list->item(index)) item->setSelected(true);
}

void TFormFileCompare::RefreshFileInfos()
{
    const int index = SelectedIndex();
    // With nothing selected, the previews and controls keep what they show.
    if (index < 0) return;
    const QString file = ActCompFileList().Items(index).FileName();
    ShowHelpPage(WebBrowserPreviewDiffD, FileNameDE(file));
    ShowHelpPage(WebBrowserPreviewDiffE, FileNameEN(file));
    ListBoxControls->clear();
    // The pages need no project, the linked controls do; without one their list stays empty.
    if (!FHelpProject) return;
    THelpProject::TCtrlList controls;
    FHelpProject->CtrlsOfFN(controls, HlpInfos().RelToSourceDir(file, true));
    for (const auto& entry : controls) ListBoxControls->addItem(entry.first);
}

// Looks in the direction of step for the next entry that still has the page's state. With states
// 3, 5, 3 on page 3, going down from row 0 skips row 1 and selects row 2. If none is found before
// the end, the selection stays where it is.
void TFormFileCompare::MoveSelection(int step)
{
    const int from = SelectedIndex();
    TCompHlpFileList& entries = ActCompFileList();
    if (from < 0) return;
    for (int i = from + step; i >= 0 && i < entries.Count(); i += step)
        if (entries.Items(i).State() == ActStatus()) {
            SelectIndex(i);
            break;
        }
    RefreshFileInfos();
}

// The entry stays in its list even if the new state belongs to the other page: key 4 on page 3
// recolours the row, and MoveSelection passes over it from then on. The state is set before
// painting, since PaintRow reads it from the entry.
void TFormFileCompare::SetSelectedState(int state)
{
    const int index = SelectedIndex();
    if (index < 0) return;
    ActCompFileList().Items(index).SetState(state);
    PaintRow(ActListBox(), index);
    MoveSelection(1);
}

void TFormFileCompare::DoRefreshLists()
{
    // The window can't read the files in again itself; without a handler, refreshing does nothing.
    if (OnRequestRefresh) OnRequestRefresh(this);
}
