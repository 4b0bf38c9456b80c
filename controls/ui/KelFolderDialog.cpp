/*
 * Runs a modal folder chooser and hands file choices to the UI service. Execute of
 * TKelFolderDialog builds a TKelFolderBrowser for each round, and the browser reports back to it
 * when first shown, when the current folder changes and when the new-folder button is clicked.
 * SelectedFolder carries the choice between rounds, with an empty string standing for no folder. A
 * new folder ends the round with FRestart set, and the next browser opens on it. FDialog points to
 * the browser only while it runs, so code touching its buttons tests it first.
 */
#include "controls/ui/KelFolderDialog.h"

#include "controls/KelFolderPath.h"
#include "foundation/ui/KelDictionary.h"
#include "foundation/ui/UiService.h"

#include <QApplication>
#include <QDir>
#include <QFileInfo>
#include <QFileSystemModel>
#include <QFontMetrics>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QScreen>
#include <QStandardPaths>
#include <QStyle>
#include <QTreeView>
#include <QVBoxLayout>

namespace {

constexpr int cDisplayPathLength = 50;

QString Location(QStandardPaths::StandardLocation location)
{
    const QString path = QStandardPaths::writableLocation(location);
    // writableLocation returns an empty string when it can't determine a place, and an empty root
    // would give the tree nothing definite to start from.
    return path.isEmpty() ? QDir::homePath() : path;
}

} // namespace

// The switch has no default, so a compiler that checks enum switches can point out a new root
// without a case. The path is not tested for existence.
QString RootFolderPath(TSHFolders root)
{
    switch (root) {
    case foDesktop:
    case foDesktopFolder:
        return Location(QStandardPaths::DesktopLocation);
    case foPrograms:
    case foStartMenu:
        return Location(QStandardPaths::ApplicationsLocation);
    case foPersonal:
        return Location(QStandardPaths::DocumentsLocation);
    case foFonts:
        return Location(QStandardPaths::FontsLocation);
    case foRecycleBin:
        return Location(QStandardPaths::GenericDataLocation) + QStringLiteral("/Trash");
    case foTemplates:
        return QDir::homePath() + QStringLiteral("/Templates");
    case foFavorites:
    case foStartup:
    case foRecent:
    case foSendto:
        return QDir::homePath();
    case foDesktopExpanded:
    case foControlPanel:
    case foPrinters:
    case foMyComputer:
    case foNetwork:
    case foNetworkNeighborhood:
        break;
    }
    return QStringLiteral("/");
}

// ---- TKelFolderDialog

TKelFolderDialog::TKelFolderDialog(QObject* owner) : QObject(owner) {}

void TKelFolderDialog::SetNewFolderVisible(bool value)
{
    if (FNewFolderVisible == value) return;
    FNewFolderVisible = value;
    RefreshNewFolderButton();
}

void TKelFolderDialog::SetNewFolderEnabled(bool value)
{
    // Stored even while no browser is open; BrowserInitialized applies it to the next one.
    FNewFolderEnabled = value;
    RefreshNewFolderButton();
}

void TKelFolderDialog::SetNewFolderCaption(const QString& value)
{
    // The caption is kept untranslated, and Translate is applied wherever it is shown.
    FNewFolderCaption = value;
    if (FDialog) FDialog->NewFolderButton()->setText(Translate(value));
}

void TKelFolderDialog::RefreshNewFolderButton()
{
    if (!FDialog) return;
    // Enabling needs both the caller's permission and a selected folder to create the new one in.
    FDialog->NewFolderButton()->setEnabled(FValidPath && FNewFolderEnabled);
    FDialog->NewFolderButton()->setVisible(FNewFolderVisible);
}

// ParentHandle comes before the owning widget, and the active window is the last resort. As a
// QPointer, ParentHandle reads as null once its widget is destroyed.
QWidget* TKelFolderDialog::OwnerWindow() const
{
    if (ParentHandle) return ParentHandle->window();
    if (auto* w = qobject_cast<QWidget*>(parent())) return w->window();
    return QApplication::activeWindow();
}

bool TKelFolderDialog::Execute()
{
    // Each round starts from SelectedFolder, so the caller's Folder is copied there first.
    // NewFolderClick later changes SelectedFolder to steer the next round.
    SelectedFolder = Folder;
    int result = QDialog::Rejected;
    do {
        FStartItem.clear();
        FInitialized = false;
        FRestart = false;
        Folder = SelectedFolder;
        TKelFolderBrowser browser(*this, OwnerWindow());
        // Must be set before exec, because showing the browser calls BrowserInitialized, which
        // needs it. It is cleared again before the browser goes out of scope.
        FDialog = &browser;
        result = browser.exec();
        FDialog = nullptr;
    } while (FRestart);
    // OK may be enabled with nothing selected, so an accepted dialog without a folder also counts
    // as no choice.
    if (result != QDialog::Accepted || SelectedFolder.isEmpty()) return false;
    Folder = SelectedFolder;
    ImageIndex = 0;
    return true;
}

void TKelFolderDialog::BrowserInitialized(TKelFolderBrowser* browser)
{
    // The caller's folder is selected only if it still exists as a folder. If there is nothing to
    // select, the current state is reported all the same, so that the status line and buttons are
    // set.
    RefreshNewFolderButton();
    if (!Folder.isEmpty() && QFileInfo(Folder).isDir())
        browser->SelectFolder(Folder);
    else if (!FStartItem.isEmpty())
        browser->SelectFolder(FStartItem);
    else
        BrowserSelectionChanged(browser->CurrentFolder());
    // Set after the first selection, so that BrowserSelectionChanged doesn't record that one in
    // FStartItem. OnInitialized follows last and finds the selection already made.
    FInitialized = true;
    if (OnInitialized) OnInitialized(this, browser);
}

// Every change of folder passes through here, including an empty one, which makes FValidPath
// false.
void TKelFolderDialog::BrowserSelectionChanged(const QString& folder)
{
    SelectedFolder = folder;
    if (FInitialized) FStartItem = folder;
    if (!FDialog) return;
    if (FFlags & ShowPath)
        FDialog->Status()->setText(FolderDisplayPath(QDir::cleanPath(folder), cDisplayPathLength));
    FValidPath = !SelectedFolder.isEmpty();
    // Only OnlyFileSystem ties OK to a selected folder. The default flags lack it, so OK then
    // stays enabled and Execute handles the empty result.
    FDialog->ButtonOk()->setEnabled((FFlags & OnlyFileSystem) ? FValidPath : true);
    FDialog->NewFolderButton()->setEnabled(FValidPath && FNewFolderEnabled);
    if (OnSelectionChanged) OnSelectionChanged(this, FDialog, folder, SelectedFolder);
}

void TKelFolderDialog::NewFolderClick()
{
    TInputRequest request;
    request.Caption = Translate(FNewFolderCaption);
    // Cancelling or entering no name leaves the browser open as it was.
    if (!UiService().InputQuery(request) || request.Value.isEmpty()) return;
    // Set before the outcome is known, so a failure also brings the browser back after the
    // warning, on the folder selected before.
    FRestart = true;
    const QString path = NewFolderPath(SelectedFolder, request.Value);
    // mkpath also succeeds for a folder that exists already, so entering the name of an existing
    // one simply selects it.
    if (QDir().mkpath(path) && QFileInfo(path).isDir()) {
        SelectedFolder = QDir::cleanPath(path);
    } else {
        FInitialized = false;
        TMessageRequest box;
        box.Msg =
            Translate("Der Ordner kann nicht angelegt werden.") + u'\n' + QDir::toNativeSeparators(path);
        box.DlgType = mtWarning;
        box.Buttons = MsgButtons({mbOK});
        box.Caption = Translate(FNewFolderCaption);
        UiService().MessageDlg(box);
    }
    // The browser opens again at once with the new folder selected.
    if (FDialog) FDialog->reject();
}

// ---- TKelFolderBrowser

TKelFolderBrowser::TKelFolderBrowser(TKelFolderDialog& owner, QWidget* parent)
    : QDialog(parent), FOwner(owner)
{
    setWindowTitle(Translate(owner.LabelCaption));
    auto* layout = new QVBoxLayout(this);
    FLabel = new QLabel(Translate(owner.LabelCaption), this);
    layout->addWidget(FLabel);

    FModel = new QFileSystemModel(this);
    // Lists folders only, hidden ones included, without the "." and ".." entries.
    FModel->setFilter(QDir::AllDirs | QDir::NoDotAndDotDot | QDir::Hidden);
    // The tree can't rename or move folders through the model; new ones are made by NewFolderClick
    // with QDir.
    FModel->setReadOnly(true);
    const QString root = RootFolderPath(owner.RootFolder);
    // setRootPath makes the model load and watch the folder; the view is confined to it separately
    // by setRootIndex.
    FModel->setRootPath(root);
    FTree = new QTreeView(this);
    FTree->setModel(FModel);
    FTree->setRootIndex(FModel->index(root));
    // Only the name column remains; the model's other columns are details of the file.
    for (int c = 1; c < FModel->columnCount(); ++c) FTree->hideColumn(c);
    FTree->header()->hide();
    FTree->setSortingEnabled(true);
    FTree->sortByColumn(0, Qt::AscendingOrder);
    FTree->setSelectionMode(QAbstractItemView::SingleSelection);
    layout->addWidget(FTree, 1);

    FStatus = new QLabel(this);
    FStatus->setVisible(owner.Flags() & ShowPath);
    layout->addWidget(FStatus);

    auto* row = new QHBoxLayout;
    FNewFolder = new QPushButton(Translate(owner.NewFolderCaption()), this);
    // An auto-default button becomes the default when it gets the focus. Switching that off here
    // and for Cancel keeps them from taking over Enter from OK.
    FNewFolder->setAutoDefault(false);
    row->addStretch(1);
    FOk = new QPushButton(Translate("OK"), this);
    FOk->setDefault(true);
    FCancel = new QPushButton(Translate("Abbrechen"), this);
    FCancel->setAutoDefault(false);
    row->addWidget(FOk);
    row->addWidget(FCancel);
    layout->addLayout(row);
    // The new-folder button keeps its own place at the lower left.
    layout->setContentsMargins(12, 12, 12, 13);

    connect(FOk, &QPushButton::clicked, this, &QDialog::accept);
    connect(FCancel, &QPushButton::clicked, this, &QDialog::reject);
    connect(FNewFolder, &QPushButton::clicked, this, [this] { FOwner.NewFolderClick(); });
    // setModel creates the selection model, so this connection has to come after it. It follows
    // the current index rather than the selection, because CurrentFolder reads the current index.
    connect(
        FTree->selectionModel(), &QItemSelectionModel::currentChanged, this,
        [this](const QModelIndex&, const QModelIndex&) { FOwner.BrowserSelectionChanged(CurrentFolder()); });
    resize(380, 420);
}

QString TKelFolderBrowser::CurrentFolder() const
{
    const QModelIndex current = FTree->currentIndex();
    return current.isValid() ? FModel->filePath(current) : QString();
}

void TKelFolderBrowser::SelectFolder(const QString& folder)
{
    const QModelIndex index = folder.isEmpty() ? QModelIndex() : FModel->index(QDir::cleanPath(folder));
    if (!index.isValid()) {
        // Clearing emits currentChanged only if there was a current folder. The direct call below
        // makes sure that the owner hears of the empty choice in either case.
        FTree->selectionModel()->clearCurrentIndex();
        FTree->selectionModel()->clearSelection();
        FOwner.BrowserSelectionChanged(QString());
        return;
    }
    // A real change already reaches the owner through currentChanged. Comparing the path before
    // and after avoids reporting it twice.
    const QString before = CurrentFolder();
    FTree->setCurrentIndex(index);
    FTree->scrollTo(index);
    // Selecting the folder that is current already is no change for the view.
    if (CurrentFolder() == before) FOwner.BrowserSelectionChanged(before);
}

void TKelFolderBrowser::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    // A window can be shown more than once, but the start position and the initial selection
    // belong to the first time only. They can't move to the constructor, since Execute sets
    // FDialog after it.
    if (FStarted) return;
    FStarted = true;
    if (const QScreen* screen = this->screen()) {
        const QRect area = screen->geometry();
        move(area.width() / 2 - frameGeometry().width() / 2,
             area.height() / 2 - frameGeometry().height() / 2);
    }
    PlaceNewFolderButton();
    FOwner.BrowserInitialized(this);
}

void TKelFolderBrowser::resizeEvent(QResizeEvent* event)
{
    QDialog::resizeEvent(event);
    PlaceNewFolderButton();
}

// The button is in no layout, so it has to be placed again whenever the window is shown first or
// resized. The width is then replaced by one based on the measured text, which lets translated
// captions of different length fit their button.
void TKelFolderBrowser::PlaceNewFolderButton()
{
    // 96 dots per inch is assumed when no screen is known.
    const int ppi = screen() ? static_cast<int>(screen()->logicalDotsPerInch()) : 96;
    const int caption = style()->pixelMetric(QStyle::PM_TitleBarHeight);
    QRect r = NewFolderButtonRect(ppi, height(), caption);
    r.setWidth(
        NewFolderButtonWidth(ppi, QFontMetrics(FNewFolder->font()).horizontalAdvance(FNewFolder->text())));
    FNewFolder->setGeometry(r);
}

// ---- TKelOpenDialog

bool TKelOpenDialog::Execute()
{
    TFileRequest request;
    request.kind = TFileRequest::fkOpen;
    request.Title = Title;
    request.Filter = Filter;
    request.InitialDir = InitialDir;
    request.FileName = FileName;
    request.DefaultExt = DefaultExt;
    // On cancel the method returns before FileName is touched, so the earlier name survives.
    if (!UiService().ChooseFile(request)) return false;
    FileName = request.FileName;
    return true;
}

bool TKelOpenDialog::GetDBPath(const QString& path, bool acceptProgramFolder)
{
    // The free GetDBPath works on its own small record, so both fields are copied in and, found or
    // not, copied back. The leading :: keeps the call from meaning this method.
    TDBFileDialog dialog{FileName, InitialDir};
    const bool found = ::GetDBPath(dialog, path, acceptProgramFolder);
    FileName = dialog.FileName;
    InitialDir = dialog.InitialDir;
    return found;
}
