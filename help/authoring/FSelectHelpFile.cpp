/*
 * Lets the user pick a help file from the folders below the help source directory, with preview,
 * new, delete, copy, cut, paste and drag to a folder. The chosen folder row gives a path through
 * FDirNameList; FillListView lists its files, reselects FFileName and ends in RefreshActions,
 * which sets the buttons. A selection change restarts a timer that leads to ShowPreview. Paste and
 * drop both go through CopyTo and remove the source only after a successful copy. Code that
 * changes the folder with signals blocked has to call FillListView itself.
 */
#include "help/authoring/FSelectHelpFile.h"

#include "controls/ui/KelFormatTextLists.h"
#include "foundation/decl/MxExceptions.h"
#include "foundation/settings/uRegisterOptions.h"
#include "foundation/text/StrFuncFiles.h"
#include "foundation/ui/KelDictionary.h"
#include "foundation/ui/UiService.h"
#include "help/authoring/FNewHelpFile.h"
#include "help/authoring/HelpScreen.h"
#include "help/project/ui/HelpTopicFiles.h"
#include "help/runtime/HlpFiles.h"
#include "help/runtime/ui/HlpInfos.h"

#include <QAction>
#include <QDir>
#include <QDrag>
#include <QDragEnterEvent>
#include <QFile>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QMimeData>
#include <QPainter>
#include <QPushButton>
#include <QSplitter>
#include <QTextBrowser>
#include <QTimer>
#include <QToolBar>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

const QString cSettings = QStringLiteral("Windows\\TFormSelectHelpFile");
// Each folder item carries its index into the path list, because rows are moved after filling and
// a row number would then point to the wrong path.
constexpr int cPathIndexRole = Qt::UserRole;
// Holds the bare file name, whichever text column 0 shows: the title or the name.
constexpr int cFileRole = Qt::UserRole + 1;

// The drag cursors of the authoring tool: a page under the arrow, with a plus for a copy.
QPixmap DragCursor(bool copy)
{
    QPixmap pix(32, 32);
    // A new pixmap has undefined contents, so it is cleared before anything is drawn.
    pix.fill(Qt::transparent);
    QPainter p(&pix);
    p.setRenderHint(QPainter::Antialiasing);
    const QPolygon arrow({{0, 0}, {0, 16}, {4, 12}, {7, 19}, {9, 18}, {6, 11}, {11, 11}});
    p.setPen(Qt::black);
    p.setBrush(Qt::white);
    p.drawPolygon(arrow);
    p.drawRect(12, 14, 12, 15);
    p.drawLine(15, 19, 21, 19);
    p.drawLine(15, 22, 21, 22);
    p.drawLine(15, 25, 19, 25);
    // Drawn last, so that the box with the plus covers the corner of the page; its two lines cross
    // at (26, 26).
    if (copy) {
        p.setBrush(Qt::white);
        p.drawRect(22, 22, 9, 9);
        p.drawLine(24, 26, 29, 26);
        p.drawLine(26, 24, 26, 29);
    }
    return pix;
}

bool IsHtmlFile(const QString& name)
{
    // suffix() is the part after the last dot: "page.HTM" counts as a page, "page.html.bak" does
    // not.
    const QString ext = QFileInfo(name).suffix();
    return ext.compare(QLatin1String("htm"), Qt::CaseInsensitive) == 0 ||
           ext.compare(QLatin1String("html"), Qt::CaseInsensitive) == 0;
}

bool IsBoldFolder(const QString& name, const QString& project)
{
    return name.compare(QLatin1String("Common"), Qt::CaseInsensitive) == 0 ||
           (!project.isEmpty() && name.compare(project, Qt::CaseInsensitive) == 0);
}

// Moves the item called name to row place, letter case aside. An unknown or empty name changes
// nothing. The item keeps its data, so its path index stays valid.
void MoveFolderTo(TKelFormatTextListBox& list, const QString& name, int place)
{
    if (name.isEmpty()) return;
    for (int i = 0; i < list.count(); ++i)
        if (list.item(i)->text().compare(name, Qt::CaseInsensitive) == 0) {
            // takeItem runs first and shortens the list, so place is the final row: A, B, Common
            // with place 0 becomes Common, A, B. A place past the end leaves the item where it is.
            if (i != place && place < list.count()) list.insertItem(place, list.takeItem(i));
            return;
        }
}

// Sorted as the user reads names, letter case aside.
class TFileItem : public QTreeWidgetItem
{
public:
    bool operator<(const QTreeWidgetItem& other) const override
    {
        // An item that is not in a tree yet has no sort column and is compared by column 0.
        const int column = treeWidget() ? treeWidget()->sortColumn() : 0;
        return text(column).compare(other.text(column), Qt::CaseInsensitive) < 0;
    }
};

} // namespace

// Fills the list and the path list together; both have to be kept by the caller as a pair, since
// items refer to paths by index.
void FillHelpFolderList(TKelFormatTextListBox& list, QStringList& paths, const QString& project)
{
    list.clear();
    paths.clear();
    const QString source = HlpInfos().HlpSourceDir(-1);
    // Entry 0 is the source directory itself and gets no row here, so the first folder is stored
    // with index 1.
    paths.append(source);
    QStringList names = QDir(source).entryList(QDir::Dirs | QDir::NoDotAndDotDot);
    std::sort(names.begin(), names.end(), [](const QString& a, const QString& b) { return a.compare(b, Qt::CaseInsensitive) < 0; });
    for (const QString& name : names) {
        auto* item = new QListWidgetItem(name);
        // Taken before the path is appended below, so the size is the index that path is about to
        // get.
        item->setData(cPathIndexRole, static_cast<int>(paths.size()));
        list.addItem(item);
        paths.append(source + name + u'/');
    }
    // Common goes first, then the project to row 1. In the other order, pulling Common to the top
    // could push the project down to row 2.
    MoveFolderTo(list, QStringLiteral("Common"), 0);
    MoveProjectFolder(list, project);
    // The project name is read from the list's property at each drawing, so MoveProjectFolder can
    // change it without setting this callback again.
    list.OnBeforeDraw = [&list](TKelFormatTextListBox*, int index, QPainter& canvas, const QStyleOptionViewItem&) {
        QFont font = canvas.font();
        font.setBold(IsBoldFolder(list.item(index)->text(), list.property("ProjectName").toString()));
        canvas.setFont(font);
    };
}

void MoveProjectFolder(TKelFormatTextListBox& list, const QString& project)
{
    list.setProperty("ProjectName", project);
    MoveFolderTo(list, project, 1);
    // When the item is already in place no row moves, yet the bold folder may have changed, so a
    // repaint is asked for.
    list.viewport()->update();
}

THelpFileListView::THelpFileListView(QWidget* parent) : QTreeWidget(parent)
{
    setDragEnabled(true);
    setDragDropMode(QAbstractItemView::DragOnly);
    setAcceptDrops(false);
}

void THelpFileListView::startDrag(Qt::DropActions)
{
    // The owner supplies the path through DraggedFile; without a callback or with an empty answer
    // no drag starts.
    const QString file = DraggedFile ? DraggedFile() : QString();
    if (file.isEmpty()) return;
    auto* data = new QMimeData;
    // The private format lets a drop target recognise a file of this list; the path travels as
    // UTF-8.
    data->setData(QLatin1String(MimeType()), file.toUtf8());
    auto* drag = new QDrag(this);
    drag->setMimeData(data);
    drag->setDragCursor(DragCursor(false), Qt::MoveAction);
    drag->setDragCursor(DragCursor(true), Qt::CopyAction);
    // Copy is the default action. The result is not used: for a move, DropOnFolder removes the
    // source file.
    drag->exec(Qt::CopyAction | Qt::MoveAction, Qt::CopyAction);
}

TFormSelectHelpFile::TFormSelectHelpFile(QWidget* owner) : TFormMinMax(owner)
{
    setObjectName(QStringLiteral("FormSelectHelpFile"));
    setWindowTitle(Translate("Datei ausw\u00e4hlen..."));
    SetRegKey(rkClassName);
    SetSavePos(spClose);
    SetSaveSize(ssClose);
    auto* layout = new QVBoxLayout(this);

    auto* bar = new QToolBar(this);
    const auto action = [this, bar](const char* caption, const QKeySequence& key, void (TFormSelectHelpFile::*slot)()) {
        auto* a = new QAction(Translate(caption), this);
        a->setShortcut(key);
        // The shortcut works while the dialog or one of its children has the focus. This counts
        // for widgets that hold the action, hence addAction on the dialog as well as on the bar.
        a->setShortcutContext(Qt::WidgetWithChildrenShortcut);
        connect(a, &QAction::triggered, this, slot);
        bar->addAction(a);
        addAction(a);
        return a;
    };
    ActionNew = action("Neu...", QKeySequence(Qt::CTRL | Qt::Key_N), &TFormSelectHelpFile::NewExecute);
    ActionDelete = action("L\u00f6schen", QKeySequence(Qt::Key_Delete), &TFormSelectHelpFile::DeleteExecute);
    bar->addSeparator();
    // The helper takes a slot without arguments, but ClipExecute needs a flag, so RefreshActions
    // stands in until the connections are replaced below.
    ActionCopy = action("Kopieren", QKeySequence(Qt::CTRL | Qt::Key_C), &TFormSelectHelpFile::RefreshActions);
    ActionCut = action("Ausschneiden", QKeySequence(Qt::CTRL | Qt::Key_X), &TFormSelectHelpFile::RefreshActions);
    ActionPaste = action("Einf\u00fcgen", QKeySequence(Qt::CTRL | Qt::Key_V), &TFormSelectHelpFile::PasteExecute);
    // Has to come before the new connections: it cuts everything from triggered to this dialog and
    // would cut those lambdas too.
    disconnect(ActionCopy, &QAction::triggered, this, nullptr);
    disconnect(ActionCut, &QAction::triggered, this, nullptr);
    connect(ActionCopy, &QAction::triggered, this, [this] { ClipExecute(true); });
    connect(ActionCut, &QAction::triggered, this, [this] { ClipExecute(false); });
    bar->addSeparator();
    const auto toggle = [this, bar](const char* caption) {
        auto* b = new QToolButton(this);
        b->setText(Translate(caption));
        b->setCheckable(true);
        bar->addWidget(b);
        return b;
    };
    ButtonAllFiles = toggle("Alle Dateien");
    ButtonTitles = toggle("Titel anzeigen");
    layout->addWidget(bar);

    auto* splitter = new QSplitter(this);
    ListBoxDir = new TKelFormatTextListBox(splitter);
    ListBoxDir->setObjectName(QStringLiteral("ListBoxDir"));
    ListBoxDir->setAcceptDrops(true);
    // Drag and drop events of an item view arrive at its viewport, so the filter is installed
    // there.
    ListBoxDir->viewport()->installEventFilter(this);
    ListViewFiles = new THelpFileListView(splitter);
    ListViewFiles->setObjectName(QStringLiteral("ListViewFiles"));
    ListViewFiles->setRootIsDecorated(false);
    ListViewFiles->setSelectionMode(QAbstractItemView::ExtendedSelection);
    ListViewFiles->setSortingEnabled(true);
    // With no file or several selected the answer is empty, which makes startDrag give up.
    ListViewFiles->DraggedFile = [this] { return SelectedFileCount() == 1 ? FileName() : QString(); };
    Preview = new QTextBrowser(splitter);
    Preview->setObjectName(QStringLiteral("Preview"));
    // A click on a link does not navigate, so the preview stays on the selected file.
    Preview->setOpenLinks(false);
    splitter->setStretchFactor(0, 1);
    splitter->setStretchFactor(1, 3);
    splitter->setStretchFactor(2, 3);
    layout->addWidget(splitter, 1);

    auto* row = new QHBoxLayout;
    ButtonEdit = new QPushButton(Translate("Bearbeiten..."), this);
    ButtonNoFile = new QPushButton(Translate("Keine Datei"), this);
    ButtonOK = new QPushButton(Translate("OK"), this);
    ButtonOK->setDefault(true);
    ButtonCancel = new QPushButton(Translate("Abbrechen"), this);
    row->addWidget(ButtonEdit);
    row->addStretch();
    row->addWidget(ButtonNoFile);
    row->addWidget(ButtonOK);
    row->addWidget(ButtonCancel);
    layout->addLayout(row);

    TimerPreview = new QTimer(this);
    // Every selection change starts the second anew, so running quickly through the list loads
    // just the file it stops at.
    TimerPreview->setSingleShot(true);
    TimerPreview->setInterval(1000);
    connect(TimerPreview, &QTimer::timeout, this, &TFormSelectHelpFile::ShowPreview);
    connect(ButtonOK, &QPushButton::clicked, this, [this] { done(mrOk); });
    connect(ButtonCancel, &QPushButton::clicked, this, [this] { done(mrCancel); });
    // mrNo lets the caller tell a deliberate choice of no file from a cancel.
    connect(ButtonNoFile, &QPushButton::clicked, this, [this] { done(mrNo); });
    connect(ButtonEdit, &QPushButton::clicked, this, [this] {
        if (!FileName().isEmpty()) EditHTML(HlpInfos().HlpSourceDir(-1) + FileNameSlash(HlpInfos().RelToSourceDir(FileName(), true), false));
    });
    // A click on the current row changes no row, so this connection is what makes it reread the
    // folder.
    connect(ListBoxDir, &QListWidget::itemClicked, this, [this] { FillListView(); });
    connect(ListBoxDir, &QListWidget::currentRowChanged, this, [this] { FillListView(); });
    connect(ListViewFiles, &QTreeWidget::itemSelectionChanged, this, [this] {
        TimerPreview->start();
        RefreshActions();
    });
    connect(ListViewFiles, &QTreeWidget::itemDoubleClicked, this, [this] {
        if (SelectedFileCount() == 1) done(mrOk);
    });

    // Restored before toggled is connected; otherwise a restored state could fill the file list
    // before the folders are there.
    ButtonAllFiles->setChecked(RegReadBool(cSettings, QStringLiteral("AllFiles"), false));
    ButtonTitles->setChecked(RegReadBool(cSettings, QStringLiteral("HTMLTitles"), true));
    connect(ButtonAllFiles, &QToolButton::toggled, this, [this] { FillListView(); });
    connect(ButtonTitles, &QToolButton::toggled, this, [this] { FillListView(); });

    FillHelpFolderList(*ListBoxDir, FDirNameList, FProjectName);
    if (ListBoxDir->count() > 0) SelectFolder(0);
    // SelectFolder blocks the list's signals, so the files are filled in by hand. The call also
    // gives the buttons their first state.
    FillListView();
    resize(860, 480);
}

TFormSelectHelpFile::~TFormSelectHelpFile()
{
    // An exception leaving a destructor would end the program, so a failed write is caught here.
    try {
        RegWriteBool(cSettings, QStringLiteral("AllFiles"), AllFiles());
        RegWriteBool(cSettings, QStringLiteral("HTMLTitles"), HTMLTitles());
    } catch (const std::exception&) {
        // A settings store that refuses the view options loses nothing else.
    }
}

bool TFormSelectHelpFile::AllFiles() const { return ButtonAllFiles->isChecked(); }
bool TFormSelectHelpFile::HTMLTitles() const { return ButtonTitles->isChecked(); }

void TFormSelectHelpFile::SetProjectName(const QString& name)
{
    FProjectName = name;
    // Moving rows can change the current one. The folder is remembered by its text and made
    // current again, with signals blocked, as the files shown remain those of the same folder.
    const QString folder = FolderText();
    const QSignalBlocker block(ListBoxDir);
    MoveProjectFolder(*ListBoxDir, name);
    for (int i = 0; i < ListBoxDir->count(); ++i)
        if (ListBoxDir->item(i)->text() == folder) ListBoxDir->setCurrentRow(i);
}

void TFormSelectHelpFile::SetItemName(const QString& name)
{
    FItemName = name;
    setWindowTitle(Translate("Datei auswaehlen") + QStringLiteral(" [") + name + u']');
}

QString TFormSelectHelpFile::ActDir() const
{
    QListWidgetItem* item = ListBoxDir->currentItem();
    // An empty path means that no folder is chosen; callers test for that.
    return item ? FDirNameList.value(item->data(cPathIndexRole).toInt()) : QString();
}

QString TFormSelectHelpFile::FolderText() const
{
    QListWidgetItem* item = ListBoxDir->currentItem();
    return item ? item->text() : QString();
}

QString TFormSelectHelpFile::SelectedFileName() const
{
    const QList<QTreeWidgetItem*> items = ListViewFiles->selectedItems();
    // With several files selected the first one in the selection is returned; code that needs
    // exactly one checks SelectedFileCount.
    return items.isEmpty() ? QString() : items.first()->data(0, cFileRole).toString();
}

int TFormSelectHelpFile::SelectedFileCount() const { return static_cast<int>(ListViewFiles->selectedItems().size()); }

QString TFormSelectHelpFile::FileName() const
{
    const QString dir = ActDir();
    const QString file = SelectedFileName();
    // The folder paths are stored with a closing slash, so the name can be appended directly.
    return dir.isEmpty() || file.isEmpty() ? QString() : dir + file;
}

// Splits the path, relative to the source directory, at its first backslash: "Common\page.htm"
// gives the folder "Common" and the file "page.htm".
void TFormSelectHelpFile::SetFileName(const QString& path)
{
    const QString rel = RelPath(FileNameSlash(path, false), HlpInfos().HlpSourceDir(-1), true);
    const qsizetype slash = rel.indexOf(u'\\');
    int row = 0;
    if (slash >= 0) {
        const QString folder = rel.left(slash);
        // An unknown folder leaves -1, which clears the current row; ActDir is then empty and so
        // is the file list.
        row = -1;
        for (int i = 0; i < ListBoxDir->count(); ++i)
            if (ListBoxDir->item(i)->text().compare(folder, Qt::CaseInsensitive) == 0) row = i;
        FFileName = rel.mid(slash + 1);
    } else {
        FFileName = rel;
    }
    SelectFolder(row);
    FillListView();
}

// Sets the row without triggering the refill connected to row changes, so callers follow it with
// FillListView.
void TFormSelectHelpFile::SelectFolder(int row)
{
    const QSignalBlocker block(ListBoxDir);
    ListBoxDir->setCurrentRow(row);
    if (QListWidgetItem* item = ListBoxDir->item(row)) item->setSelected(true);
}

void TFormSelectHelpFile::FillListView()
{
    // Clearing and reselecting would otherwise run the selection handler midway. What that handler
    // does is made up for by SelectFile, which starts the timer, and by RefreshActions at the end.
    const QSignalBlocker block(ListViewFiles);
    ListViewFiles->clear();
    const bool titles = HTMLTitles();
    ListViewFiles->setColumnCount(titles ? 2 : 1);
    if (titles) {
        ListViewFiles->setHeaderLabels({Translate("Titel"), Translate("Dateiname")});
        ListViewFiles->setColumnWidth(0, 300);
        ListViewFiles->setColumnWidth(1, 150);
    } else {
        ListViewFiles->setHeaderLabels({Translate("Dateiname")});
        ListViewFiles->setColumnWidth(0, 300);
    }
    const QString dir = ActDir();
    if (!dir.isEmpty()) {
        const QFileInfoList files = QDir(dir).entryInfoList(QDir::Files | QDir::Hidden | QDir::System);
        QList<QTreeWidgetItem*> items;
        for (const QFileInfo& info : files) {
            const bool html = IsHtmlFile(info.fileName());
            if (!html && !AllFiles()) continue;
            auto* item = new TFileItem;
            // Set in both views, so that SelectedFileName and SelectFile need not know which
            // column shows the name.
            item->setData(0, cFileRole, info.fileName());
            if (titles) {
                item->setText(0, html ? THlpInfos::HTMLBanner(info.filePath(), true) : QString());
                item->setText(1, info.fileName());
            } else {
                item->setText(0, info.fileName());
            }
            items.append(item);
        }
        ListViewFiles->addTopLevelItems(items);
    }
    // Each fill goes back to ascending order by the first column. It comes before SelectFile, so
    // that the scrolling uses the final position.
    ListViewFiles->sortByColumn(0, Qt::AscendingOrder);
    // The name outlives a change of folder: a file of the same name in the newly chosen folder is
    // selected again.
    SelectFile(FFileName);
    RefreshActions();
}

// Looks for the name without regard to letter case; if no file has it, nothing is selected and no
// preview is started.
void TFormSelectHelpFile::SelectFile(const QString& name)
{
    if (name.isEmpty()) return;
    for (int i = 0; i < ListViewFiles->topLevelItemCount(); ++i) {
        QTreeWidgetItem* item = ListViewFiles->topLevelItem(i);
        if (item->data(0, cFileRole).toString().compare(name, Qt::CaseInsensitive) == 0) {
            ListViewFiles->setCurrentItem(item);
            item->setSelected(true);
            ListViewFiles->scrollToItem(item);
            TimerPreview->start();
            return;
        }
    }
}

void TFormSelectHelpFile::ShowPreview()
{
    TimerPreview->stop();
    const QString file = FileName();
    QString text;
    // The checks run from cheap to costly, and the file is read only if it is an HTML page.
    if (file.isEmpty() || !IsHtmlFile(file) || !ReadHelpText(file, text)) {
        Preview->clear();
        return;
    }
    // setHtml receives bare text without a location, so relative images need the page's own folder
    // as search path, set beforehand.
    Preview->setSearchPaths({QFileInfo(file).path()});
    Preview->setHtml(text);
}

// Derives the state of all actions and buttons from the current folder, the selection and the
// remembered clip file. It has to run after a change to any of them.
void TFormSelectHelpFile::RefreshActions()
{
    const bool folder = !ActDir().isEmpty();
    const bool file = !FileName().isEmpty();
    ActionNew->setEnabled(folder);
    ActionDelete->setEnabled(file);
    ActionCopy->setEnabled(file);
    ActionCut->setEnabled(file);
    // Pasting into the source folder is ruled out, as the file would land on itself: after a cut
    // in "Common", Paste stays off until another folder is chosen.
    ActionPaste->setEnabled(folder && !FCBFileName.isEmpty() && FolderText() != FCBSubDir);
    const bool one = SelectedFileCount() == 1;
    ButtonOK->setEnabled(one);
    ButtonEdit->setEnabled(one);
}

void TFormSelectHelpFile::NewExecute()
{
    if (!ActionNew->isEnabled()) return;
    TFormNewHelpFile dialog(this);
    dialog.SetDir(ActDir());
    dialog.SetTitle(QString());
    if (dialog.exec() != mrOk) return;
    try {
        const QString file = CreateTopicFile(dialog.Title(), ActDir());
        // Lets FillListView select the new file. If the creation throws, the former name stays.
        FFileName = QFileInfo(file).fileName();
    } catch (const EMxException& e) {
        KelMessageDlg(e.Message(), mtError, MsgButtons({mbOK}), 0);
    }
    FillListView();
}

void TFormSelectHelpFile::DeleteExecute()
{
    const QString file = FileName();
    if (file.isEmpty()) return;
    const QString question = Translate("Moechten Sie die Datei \"%s\" loeschen?").replace(QLatin1String("%s"), file);
    // Any answer other than Yes keeps the file, closing the question included.
    if (KelMessageDlg(question, mtConfirmation, MsgButtons({mbYes, mbNo}), 0) != mrYes) return;
    if (!QFile::remove(file))
        KelMessageDlg(Translate("Die Datei \"%s\" konnte nicht gel\u00f6scht werden.").replace(QLatin1String("%s"), file),
                      mtError, MsgButtons({mbOK}), 0);
    // Also runs after a failed removal, so the list shows what is really on disk.
    FillListView();
}

// Only notes the path, the folder and the mode; the file itself stays untouched until
// PasteExecute, even for a cut.
void TFormSelectHelpFile::ClipExecute(bool copy)
{
    if (FileName().isEmpty()) return;
    FCBFileName = FileName();
    FCBSubDir = FolderText();
    FCBCopy = copy;
    RefreshActions();
}

// Returns true only when the copy is made. On false, declined tells a refused overwrite from a
// failed copy, which has already been reported to the user. The folder has to end with a slash.
bool TFormSelectHelpFile::CopyTo(const QString& source, const QString& folder, bool& declined)
{
    declined = false;
    const QString target = folder + QFileInfo(source).fileName();
    if (QFileInfo::exists(target) &&
        KelMessageDlg(Translate("Die Datei existiert bereits. Moechten Sie sie ueberschreiben?"), mtConfirmation,
                      MsgButtons({mbYes, mbNo}), 0) != mrYes) {
        declined = true;
        return false;
    }
    QString error;
    if (CopyFileOver(source, target, error)) return true;
    KelMessageDlg(Translate("Die Datei \"%s\" konnte nicht kopiert werden:").replace(QLatin1String("%s"), source) +
                      u' ' + error,
                  mtError, MsgButtons({mbOK}), 0);
    return false;
}

void TFormSelectHelpFile::PasteExecute()
{
    // Brings the state up to date, so that the test below covers the present folder and clip file.
    RefreshActions();
    if (!ActionPaste->isEnabled()) return;
    bool declined = false;
    // A cut file goes only once its copy is there.
    if (CopyTo(FCBFileName, ActDir(), declined) && !FCBCopy) {
        QFile::remove(FCBFileName);
        // The source is gone, so clearing its name turns Paste off. A copied file keeps its name
        // and can be pasted into further folders; a cut whose copy failed can be tried again.
        FCBFileName.clear();
    }
    FFileName = QFileInfo(FCBFileName).fileName();
    FillListView();
}

bool TFormSelectHelpFile::DropOnFolder(int row, bool move)
{
    // The source is the selection in this dialog and not the dropped data; eventFilter lets
    // through only drags from ListViewFiles.
    const QString source = FileName();
    QListWidgetItem* item = ListBoxDir->item(row);
    if (source.isEmpty() || !item) return false;
    const QString folder = FDirNameList.value(item->data(cPathIndexRole).toInt());
    // Onto its own folder a file would be copied over itself and then, as a move, lost.
    if (QFileInfo(folder).canonicalFilePath() == QFileInfo(QFileInfo(source).path()).canonicalFilePath()) return false;
    bool declined = false;
    // After a refused overwrite or a failed copy the source is kept, also when a move was asked
    // for.
    if (!CopyTo(source, folder, declined)) return false;
    if (move) QFile::remove(source);
    FillListView();
    return true;
}

bool TFormSelectHelpFile::eventFilter(QObject* watched, QEvent* event)
{
    if (watched != ListBoxDir->viewport()) return TFormMinMax::eventFilter(watched, event);
    // A drop is taken only from this dialog's file list, in its own format, with a file selected
    // and a folder item under the pointer; the blank area below the folders refuses it.
    const auto accepts = [this](QDropEvent* e) {
        return e->source() == ListViewFiles && e->mimeData()->hasFormat(QLatin1String(THelpFileListView::MimeType())) &&
               !FileName().isEmpty() && ListBoxDir->itemAt(e->position().toPoint()) != nullptr;
    };
    switch (event->type()) {
    case QEvent::DragEnter:
    case QEvent::DragMove: {
        // A drag enter event derives from the move event, so one cast serves both cases.
        auto* e = static_cast<QDragMoveEvent*>(event);
        if (accepts(e)) {
            // Shift means move, anything else copy; the action set here also decides which drag
            // cursor appears.
            e->setDropAction(e->modifiers() & Qt::ShiftModifier ? Qt::MoveAction : Qt::CopyAction);
            e->accept();
        } else {
            e->ignore();
        }
        // Returning true keeps the list's own drag handling from seeing the event.
        return true;
    }
    case QEvent::Drop: {
        auto* e = static_cast<QDropEvent*>(event);
        if (!accepts(e)) {
            e->ignore();
            return true;
        }
        const int row = ListBoxDir->row(ListBoxDir->itemAt(e->position().toPoint()));
        // The key is read again at the drop, so the state of Shift on release decides, whatever it
        // was during the drag.
        const bool move = e->modifiers() & Qt::ShiftModifier;
        if (DropOnFolder(row, move)) {
            e->setDropAction(move ? Qt::MoveAction : Qt::CopyAction);
            e->accept();
        } else {
            e->ignore();
        }
        return true;
    }
    default: return TFormMinMax::eventFilter(watched, event);
    }
}
