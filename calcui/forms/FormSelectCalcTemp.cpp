/*
 * Shows the template files of a public and a private folder and lets the user pick, name, rename,
 * delete, copy or move them. The current tab decides the folder, and paths are built from that
 * folder plus a caption, so captions must match the file names. After a change of files or tab the
 * list is rebuilt first, then menu and OK button, which depend on the selection. A template may
 * span several files: GetAssociatedFiles names them, and rename, copy and move pair two such lists
 * by index. A small second dialog asks for a name.
 */
#include "calcui/forms/FormSelectCalcTemp.h"

#include "controls/ui/DataModuleImages.h"
#include "controls/ui/KelExtCtrls.h"
#include "controls/ui/KelStdCtrls.h"
#include "foundation/decl/BasicDecl.h"
#include "foundation/gui/GuiProcs.h"
#include "foundation/process/KelProcs.h"
#include "foundation/settings/UMainOptions.h"
#include "foundation/text/StrFuncFiles.h"
#include "foundation/ui/KelDictionary.h"
#include "foundation/ui/UiService.h"

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRandomGenerator>
#include <QStyle>
#include <QStyledItemDelegate>
#include <QTabBar>
#include <QVBoxLayout>

namespace {

void Warn(const char* text)
{
    KelMessageDlg(Translate(text), mtWarning, MsgButtons({mbOK}), 0);
}

// A free name beside target for a file that takes target's place once every file of its template is there.
QString ScratchBeside(const QString& target, const char* kind)
{
    // The name lies in the target's own folder, so the final rename stays within one directory.
    // For target "a.x", kind ".pelcopy-" and random number 35, base 36 gives ".a.x.pelcopy-z";
    // such a name does not end in the template extension and so stays out of the list.
    const QFileInfo info(target);
    for (;;) {
        const QString candidate = info.absolutePath() + QStringLiteral("/.") + info.fileName() +
                                  QString::fromLatin1(kind) +
                                  QString::number(QRandomGenerator::global()->generate(), 36);
        if (!QFileInfo::exists(candidate)) return candidate;
    }
}

// Falls back to the style's file icon when the image module is absent or has no picture for the
// index, so a template always gets an icon request answered.
QIcon TemplateIcon(int index)
{
    if (const TDataModuleImages* images = DataModuleImages()) {
        const QPixmap p = images->ImageListPrint.Image(index);
        if (!p.isNull()) return QIcon(p);
    }
    return QApplication::style()->standardIcon(QStyle::SP_FileIcon);
}

// Without the image module the icon is null, and the menu entry shows its text alone.
QIcon MainIcon(int index)
{
    if (const TDataModuleImages* images = DataModuleImages())
        return QIcon(images->ImageListMain.Image(index));
    return {};
}

} // namespace

// The in-place rename of a caption: the files are renamed before the caption changes.
class TTemplateCaptionDelegate : public QStyledItemDelegate
{
public:
    TTemplateCaptionDelegate(TFormSelectCalcTemp& form) : QStyledItemDelegate(&form), FForm(form) {}

    QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem& option,
                          const QModelIndex& index) const override
    {
        // Tells the form before the editor exists, so its key filter and default button are
        // already switched over when typing starts.
        FForm.EditingStarted();
        return QStyledItemDelegate::createEditor(parent, option, index);
    }

    // Runs only when an edit is committed. The index still holds the old caption, which
    // EditingEnded needs to find the old file; the model is changed only if the files were really
    // renamed, otherwise the list would show a name that is not on disk.
    void setModelData(QWidget* editor, QAbstractItemModel* model, const QModelIndex& index) const override
    {
        const auto* edit = qobject_cast<QLineEdit*>(editor);
        if (!edit) return;
        const QString old = index.data(Qt::DisplayRole).toString();
        if (FForm.EditingEnded(old, edit->text()))
            model->setData(index, FForm.WithExt(edit->text().trimmed()), Qt::DisplayRole);
    }

private:
    TFormSelectCalcTemp& FForm;
};

TFormSelectCalcTemp::TFormSelectCalcTemp(QWidget* owner) : TFormDevavu(owner)
{
    setWindowTitle(Translate("Vorlage waehlen"));
    setWindowFlags((windowFlags() | Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint) &
                   ~Qt::WindowContextHelpButtonHint);
    setMinimumSize(391, 306);
    // Return and Tab keep their dialog meaning here.
    SetKeyNavigate(false);
    resize(412, 306);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(6, 6, 6, 6);
    FTabs = new QTabBar(this);
    FTabs->addTab(Translate("Oeffentliche"));
    FTabs->addTab(Translate("Private"));
    FTabs->setDrawBase(true);
    layout->addWidget(FTabs);

    FListPanel = new QWidget(this);
    auto* grid = new QGridLayout(FListPanel);
    grid->setContentsMargins(0, 0, 0, 0);
    FEmptyLabel = new QLabel(Translate("Es sind keine Vorlagen vorhanden!"), FListPanel);
    FEmptyLabel->setAlignment(Qt::AlignCenter);
    FList = new QListWidget(FListPanel);
    FList->setViewMode(QListView::IconMode);
    FList->setIconSize(QSize(32, 32));
    FList->setMovement(QListView::Static);
    FList->setResizeMode(QListView::Adjust);
    FList->setWordWrap(true);
    FList->setSortingEnabled(true);
    FList->setSelectionMode(QAbstractItemView::SingleSelection);
    FList->setEditTriggers(QAbstractItemView::NoEditTriggers);
    FList->setContextMenuPolicy(Qt::CustomContextMenu);
    FList->setItemDelegate(new TTemplateCaptionDelegate(*this));
    FList->installEventFilter(this);
    // Label and list share one grid cell. InitListView hides the list when it is empty, and the
    // label then shows in its place.
    grid->addWidget(FEmptyLabel, 0, 0);
    grid->addWidget(FList, 0, 0);
    layout->addWidget(FListPanel, 1);

    FFileNameRow = new QWidget(this);
    auto* nameRow = new QHBoxLayout(FFileNameRow);
    nameRow->setContentsMargins(0, 0, 0, 0);
    nameRow->addWidget(new QLabel(Translate("Dateiname:"), FFileNameRow));
    FEditFileName = new QLineEdit(FFileNameRow);
    nameRow->addWidget(FEditFileName, 1);
    FFileNameRow->setVisible(false);
    layout->addWidget(FFileNameRow);

    auto* buttons = new QHBoxLayout;
    FButtonSelectNone = new QPushButton(Translate("Keine Vorlage"), this);
    // A button without autoDefault does not become the default on focus, so Return keeps
    // triggering OK.
    FButtonSelectNone->setAutoDefault(false);
    FButtonSelectNone->setVisible(false);
    FButtonOk = new QPushButton(Translate("OK"), this);
    FButtonOk->setDefault(true);
    FButtonCancel = new QPushButton(Translate("Abbrechen"), this);
    FButtonCancel->setAutoDefault(false);
    buttons->addWidget(FButtonSelectNone);
    buttons->addStretch(1);
    buttons->addWidget(FButtonOk);
    buttons->addWidget(FButtonCancel);
    layout->addLayout(buttons);

    FPopup = new TKelPopupMenu(this);
    const auto action = [this](const char* caption, const char* hint, int image) {
        auto* a = FPopup->addAction(MainIcon(image), Translate(caption));
        a->setToolTip(Translate(hint));
        a->setStatusTip(Translate(hint));
        return a;
    };
    FActionRename = action("Umbenennen", "Vorlage umbenennen", 53);
    FActionDelete = action("Loeschen", "Vorlage loeschen", 5);
    FActionMove = action("Verschieben", "Verschieben", 68);
    FActionCopy = action("Kopieren", "Kopieren", 0);

    connect(FActionRename, &QAction::triggered, this, &TFormSelectCalcTemp::RenameSelected);
    connect(FActionDelete, &QAction::triggered, this, [this] { DeleteSelected(); });
    connect(FActionMove, &QAction::triggered, this, &TFormSelectCalcTemp::MoveSelected);
    connect(FActionCopy, &QAction::triggered, this, &TFormSelectCalcTemp::CopySelected);
    connect(FList, &QWidget::customContextMenuRequested, this, [this](const QPoint& p) {
        InitPopup();
        // A scroll area reports the menu position in viewport coordinates, hence the mapping
        // through the viewport and not through the list.
        FPopup->popup(FList->viewport()->mapToGlobal(p));
    });
    connect(FList, &QListWidget::itemSelectionChanged, this, &TFormSelectCalcTemp::SelectionChanged);
    connect(FList, &QListWidget::itemDoubleClicked, this, [this](QListWidgetItem*) {
        // A double click must not get past the conditions that disable OK, such as a missing write
        // permission when saving.
        if (FButtonOk->isEnabled()) accept();
    });
    // closeEditor comes after a commit and after a cancel alike, so this is where editing ends
    // when Escape leaves setModelData uncalled.
    connect(FList->itemDelegate(), &QAbstractItemDelegate::closeEditor, this, [this] {
        FEditing = false;
        FButtonOk->setDefault(true);
    });
    connect(FTabs, &QTabBar::currentChanged, this, &TFormSelectCalcTemp::TabChanged);
    connect(FEditFileName, &QLineEdit::textEdited, this, &TFormSelectCalcTemp::RefreshButtonOK);
    connect(FButtonOk, &QPushButton::clicked, this, &QDialog::accept);
    connect(FButtonCancel, &QPushButton::clicked, this, &QDialog::reject);
    connect(FButtonSelectNone, &QPushButton::clicked, this, &TFormSelectCalcTemp::SelectNoneClick);

    // Runs after all widgets, actions and connections exist: hiding the current tab can make the
    // bar switch to the other one, and TabChanged then uses the list, the menu and the OK button.
    RefreshTabSheets();
    InitListView();
    InitPopup();
    RefreshButtonOK();
}

TFormSelectCalcTemp::~TFormSelectCalcTemp() = default;

// Options set on the form take precedence; without them the program-wide ones apply.
const TMainOptions& TFormSelectCalcTemp::Options() const
{
    return FMainOptions ? *FMainOptions : MainOptions();
}

const TFilePermissions& TFormSelectCalcTemp::Permissions(bool isPrivate) const
{
    return isPrivate ? Options().PermissionsPrivate() : Options().PermissionsPublic();
}

// Two conditions must hold: the form's own switch and the permission of the folder in question.
// Creating has no form switch and depends on the permission alone.
bool TFormSelectCalcTemp::CanDoRename(bool isPrivate) const
{
    return FCanRename && Permissions(isPrivate).CanRename;
}
bool TFormSelectCalcTemp::CanDoCreate(bool isPrivate) const
{
    return Permissions(isPrivate).CanCreate;
}
bool TFormSelectCalcTemp::CanDoDelete(bool isPrivate) const
{
    return FCanDelete && Permissions(isPrivate).CanDelete;
}

bool TFormSelectCalcTemp::TabVisible(bool isPrivate) const
{
    return FTabs->isTabVisible(isPrivate ? 1 : 0);
}
bool TFormSelectCalcTemp::BothTabsVisible() const
{
    return TabVisible(false) && TabVisible(true);
}

QString TFormSelectCalcTemp::FolderOf(bool isPrivate) const
{
    return Options().TempPath(isPrivate);
}

QString TFormSelectCalcTemp::WithExt(const QString& name) const
{
    return FFileExt.isEmpty() ? name : AddFileExt(name, FFileExt);
}

// ---- settings

void TFormSelectCalcTemp::SetWantSave(bool value)
{
    FWantSave = value;
    RefreshTabSheets();
    FFileNameRow->setVisible(value);
    setWindowTitle(Translate(value ? "Als Vorlage speichern..." : "Vorlage auswaehlen"));
    FButtonOk->setText(Translate(value ? "Speichern" : "Ok"));
    RefreshButtonOK();
}

// The extension is the filter of the listing, so a new one needs the list rebuilt.
void TFormSelectCalcTemp::SetFileExt(const QString& value)
{
    FFileExt = value;
    InitListView();
}

void TFormSelectCalcTemp::SetImageIndex(int value)
{
    FImageIndex = value;
    InitListView();
}

void TFormSelectCalcTemp::SetCanRename(bool value)
{
    FCanRename = value;
    InitListView();
}

void TFormSelectCalcTemp::SetWantSelectNone(bool value)
{
    FWantSelectNone = value;
    FButtonSelectNone->setVisible(value);
    RefreshButtonOK();
}

void TFormSelectCalcTemp::SetIsPrivate(bool value)
{
    const int index = value ? 1 : 0;
    // The tab bar emits nothing when the index stays the same, so in that case the rebuild is
    // called directly. Either way the list is read from disk again.
    if (FTabs->currentIndex() != index)
        FTabs->setCurrentIndex(index); // rebuilds through TabChanged
    else
        TabChanged();
}

bool TFormSelectCalcTemp::IsPrivate() const
{
    return FTabs->currentIndex() == 1;
}

QString TFormSelectCalcTemp::Path() const
{
    return FolderOf(IsPrivate());
}

// When saving, the name comes from the edit field, otherwise from the selected item. An empty name
// gives an empty string and not the bare folder, so callers can test the result for "nothing
// chosen".
QString TFormSelectCalcTemp::FileName() const
{
    QString name;
    if (FWantSave)
        name = FEditFileName->text();
    else if (const QListWidgetItem* item = SelectedItem())
        name = item->text();
    if (name.isEmpty()) return QString();
    return MakeFilePath(Path()) + WithExt(name);
}

void TFormSelectCalcTemp::SetFileName(const QString& fileName)
{
    const QString name = QFileInfo(fileName).fileName();
    FEditFileName->setText(FFileExt.isEmpty() ? name : DelFileExt(name, FFileExt));
    RefreshButtonOK();
}

QString TFormSelectCalcTemp::TempName() const
{
    const QString name = QFileInfo(FileName()).fileName();
    return FFileExt.isEmpty() ? name : DelFileExt(name, FFileExt);
}

// Fills the edit field and also selects the list item with that caption, if there is one, since
// FileName reads the field when saving and the list otherwise. Path() is taken from the current
// tab, so the tab must be chosen first.
void TFormSelectCalcTemp::SetTempName(const QString& name)
{
    SetFileName(MakeFilePath(Path()) + WithExt(name));
    const QString caption = WithExt(name);
    for (int i = 0; i < FList->count(); ++i)
        if (FList->item(i)->text() == caption) {
            FList->setCurrentItem(FList->item(i));
            break;
        }
}

// ---- the views

void TFormSelectCalcTemp::RefreshTabSheets()
{
    for (const bool isPrivate : {false, true}) {
        const TFilePermissions& p = Permissions(isPrivate);
        const int index = isPrivate ? 1 : 0;
        // A folder the user may neither create, write nor read in loses its tab. With read
        // permission alone the tab stays and its caption gains the read-only note.
        FTabs->setTabVisible(index, p.CanCreate || p.CanWrite || p.CanRead);
        QString caption = Translate(isPrivate ? "Private" : "Oeffentliche");
        if (!p.CanWrite) caption += Translate(" [nur lesen]");
        FTabs->setTabText(index, caption);
    }
}

// Reads the current folder anew. FBuilding keeps SelectionChanged quiet meanwhile, so clearing the
// list does not disturb the typed name. The old items are deleted, so no item pointer may be kept
// across this call.
void TFormSelectCalcTemp::InitListView()
{
    FBuilding = true;
    FList->clear();
    const QString folder = Path();
    QString ext = FFileExt;
    while (ext.startsWith(u'.')) ext.remove(0, 1);
    if (!folder.isEmpty()) {
        const QDir dir(folder);
        for (const QString& name : dir.entryList({QStringLiteral("*.") + ext}, QDir::Files, QDir::Name)) {
            const QString file = dir.filePath(name);
            if (!WantListFile(file)) continue;
            auto* item = new QListWidgetItem(TemplateIcon(ImageIndexOfFile(file)), name, FList);
            // List items are not editable by default, and editItem would refuse them. The list's
            // NoEditTriggers still prevents a click from opening an editor.
            item->setFlags(item->flags() | Qt::ItemIsEditable);
        }
    }
    FList->setVisible(FList->count() > 0);
    FList->setToolTip(folder);
    FListPanel->setToolTip(folder);
    FBuilding = false;
}

// Recomputes captions and states for the current tab and selection. Moving needs delete permission
// here, create permission in the other folder and both tabs visible; copying drops the first
// condition. With a private template and no create permission for the public folder, both are
// disabled.
void TFormSelectCalcTemp::InitPopup()
{
    const bool isPrivate = IsPrivate();
    FActionMove->setText(
        Translate(isPrivate ? "In die oeffentlichen verschieben" : "In die privaten verschieben"));
    FActionCopy->setText(Translate(isPrivate ? "In die oeffentlichen kopieren" : "In die privaten kopieren"));
    const bool selected = SelectedItem() != nullptr;
    const bool both = BothTabsVisible();
    FActionRename->setEnabled(selected && CanDoRename(isPrivate));
    FActionDelete->setEnabled(selected && CanDoDelete(isPrivate));
    FActionMove->setEnabled(selected && CanDoDelete(isPrivate) && CanDoCreate(!isPrivate) && both);
    FActionCopy->setEnabled(selected && CanDoCreate(!isPrivate) && both);
}

// The write check comes last and overrides the rest: in save mode without write permission OK
// stays disabled, even with a name typed or with "no template" allowed.
void TFormSelectCalcTemp::RefreshButtonOK()
{
    bool enabled = FWantSelectNone || !TempName().isEmpty();
    if (FWantSave && !Permissions(IsPrivate()).CanWrite) enabled = false;
    FButtonOk->setEnabled(enabled);
}

QListWidgetItem* TFormSelectCalcTemp::SelectedItem() const
{
    const QList<QListWidgetItem*> items = FList->selectedItems();
    return items.isEmpty() ? nullptr : items.first();
}

void TFormSelectCalcTemp::SelectionChanged()
{
    if (FBuilding) return;
    // Picking an existing template proposes its name for saving. Losing the selection leaves the
    // field alone, so a typed name survives.
    if (const QListWidgetItem* item = SelectedItem()) FEditFileName->setText(item->text());
    RefreshButtonOK();
    InitPopup();
}

void TFormSelectCalcTemp::TabChanged()
{
    FList->setEditTriggers(QAbstractItemView::NoEditTriggers);
    // The rebuild drops the selection, so menu and button are refreshed after it, not before.
    InitListView();
    InitPopup();
    RefreshButtonOK();
}

void TFormSelectCalcTemp::accept()
{
    // Only a name that is to be saved is checked, and a rejected one keeps the dialog open. An
    // empty name passes, which SelectNoneClick relies on.
    if (FWantSave && !FEditFileName->text().isEmpty() && !CheckTemplateName(FEditFileName->text())) return;
    TFormDevavu::accept();
}

void TFormSelectCalcTemp::SelectNoneClick()
{
    // Field and selection are both cleared, so FileName is empty in save mode as well as in choose
    // mode when the caller reads it.
    FEditFileName->clear();
    FList->clearSelection();
    FList->setCurrentItem(nullptr);
    accept();
}

bool TFormSelectCalcTemp::eventFilter(QObject* watched, QEvent* event)
{
    // While a caption is being edited, Delete and F2 are left to the editor; otherwise Delete
    // could remove the template instead of a character.
    if (watched == FList && event->type() == QEvent::KeyPress && !FEditing) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        if (key == Qt::Key_Delete) {
            DeleteSelected();
            return true;
        }
        if (key == Qt::Key_F2) {
            RenameSelected();
            return true;
        }
    }
    return TFormDevavu::eventFilter(watched, event);
}

// ---- renaming

void TFormSelectCalcTemp::RenameSelected()
{
    QListWidgetItem* item = SelectedItem();
    // The menu entry may be disabled, but F2 arrives here directly, so permission and state are
    // checked again.
    if (!item || FEditing || !CanDoRename(IsPrivate())) return;
    FList->editItem(item);
}

void TFormSelectCalcTemp::EditingStarted()
{
    FEditing = true;
    // Enter and Escape belong to the caption being edited.
    FButtonOk->setDefault(false);
}

// Accepts a name only if it has no slash, backslash or double dot and ValidFileName returns it
// unchanged. The name is appended to the folder path, so this keeps the result inside that folder:
// "a..b" and "x/y" are both refused.
bool TFormSelectCalcTemp::CheckTemplateName(const QString& name)
{
    if (!name.contains(u'/') && !name.contains(u'\\') && !name.contains(QStringLiteral("..")) &&
        ValidFileName(name) == name)
        return true;
    KelMessageDlg(Translate("Dieser Name ist als Dateiname nicht zulaessig:") + u'\n' + name, mtError,
                  MsgButtons({mbOK}), 0);
    return false;
}

// Returns true only if the files now bear the new name. An empty or unchanged name returns false
// without a message, and the caption stays as it was.
bool TFormSelectCalcTemp::EditingEnded(const QString& oldCaption, const QString& newText)
{
    const QString name = newText.trimmed();
    if (name.isEmpty() || WithExt(name) == oldCaption) return false;
    if (!CheckTemplateName(name)) return false;
    const QString folder = MakeFilePath(Path());
    return RenameTemplate(folder + oldCaption, folder + WithExt(name));
}

// Renames the files pairwise and takes back what was done if one pair fails. If the third of three
// files fails, done is 2 and the loop restores index 1, then 0. Existing targets are refused,
// never overwritten.
bool TFormSelectCalcTemp::RenameTemplate(const QString& oldFile, const QString& newFile)
{
    QStringList olds, news;
    GetAssociatedFiles(oldFile, olds);
    GetAssociatedFiles(newFile, news);
    const qsizetype n = std::min(olds.size(), news.size());
    qsizetype done = 0;
    bool ok = true;
    for (; done < n; ++done) {
        if (QFileInfo::exists(news[done])) {
            KelMessageDlg(Translate("Eine Datei mit diesem Namen existiert bereits!"), mtError,
                          MsgButtons({mbOK}), 0);
            ok = false;
            break;
        }
        if (!QFile::rename(olds[done], news[done])) {
            Warn("Die Datei konnte nicht umbenannt werden!");
            ok = false;
            break;
        }
    }
    if (!ok)
        for (qsizetype i = done - 1; i >= 0; --i)
            if (!QFile::rename(news[i], olds[i])) Warn("Die Datei konnte nicht umbenannt werden!");
    FButtonOk->setDefault(true);
    return ok;
}

// ---- deleting

bool TFormSelectCalcTemp::ShellDelete(const QString& file, bool confirm)
{
    const bool shiftAlone = GetKeyboardShiftState().Keys == Qt::ShiftModifier;
    return FileDelete(file, !shiftAlone, confirm);
}

// Deletes the files of the selected template in list order. WantDeleteFile returning 1 refuses a
// file and 2 asks for it separately; the first file is confirmed in either case. If the first one
// fails or is declined, the rest stay untouched, while a later failure only warns and the loop
// goes on.
bool TFormSelectCalcTemp::DeleteSelected()
{
    const QListWidgetItem* item = SelectedItem();
    if (!item || !CanDoDelete(IsPrivate())) return true;
    GetAssociatedFiles(MakeFilePath(Path()) + item->text(), FAssociatedFiles);
    for (qsizetype i = 0; i < FAssociatedFiles.size(); ++i) {
        const QString& file = FAssociatedFiles[i];
        const int want = WantDeleteFile(file);
        if (want != 1 && ShellDelete(file, i == 0 || want == 2)) continue;
        Warn("Die Datei konnte nicht geloescht werden!");
        if (i == 0) break;
    }
    // Rebuilt even after a failure, since some of the files may be gone already.
    InitListView();
    InitPopup();
    RefreshButtonOK();
    return true;
}

// ---- copying and moving

void TFormSelectCalcTemp::CopySelected()
{
    const QListWidgetItem* item = SelectedItem();
    if (!item) return;
    // Both paths are made from the item's text before InitListView deletes the item. The target is
    // the same caption in the folder of the other tab.
    CopyTemplate(MakeFilePath(Path()) + item->text(), MakeFilePath(FolderOf(!IsPrivate())) + item->text());
    InitListView();
    InitPopup();
    RefreshButtonOK();
}

void TFormSelectCalcTemp::MoveSelected()
{
    const QListWidgetItem* item = SelectedItem();
    if (!item) return;
    MoveTemplate(MakeFilePath(Path()) + item->text(), MakeFilePath(FolderOf(!IsPrivate())) + item->text());
    InitListView();
    InitPopup();
    RefreshButtonOK();
}

namespace {

// The question the shell asks before it deletes, asked before anything of a template changes.
bool ConfirmDelete(const QString& file)
{
    return KelMessageDlg(Translate("Soll %s wirklich geloescht werden?")
                             .replace(QStringLiteral("%s"), QDir::toNativeSeparators(file)),
                         mtConfirmation, MsgButtons({mbYes, mbNo}), 0) == mrYes;
}

void WarnFilesDeleted()
{
    KelMessageDlg(
        Translate("Der Vorgang konnte nicht abgeschlossen werden aber es wurden bereits Dateien geloescht!") +
            u'\n' + Translate("Bitte pruefen Sie manuell, den Zustand der Dateien."),
        mtWarning, MsgButtons({mbOK}), 0);
}

} // namespace

// Copies in three passes: ask, copy to scratch names, replace. Sources and targets are paired by
// index and cut to the shorter list, so GetAssociatedFiles must return the same order for both
// names.
bool TFormSelectCalcTemp::CopyTemplate(const QString& sourceFile, const QString& targetFile)
{
    const bool targetPrivate = !IsPrivate();
    if (!CanDoCreate(targetPrivate) || !BothTabsVisible()) return false;
    QStringList sources, targets;
    GetAssociatedFiles(sourceFile, sources);
    GetAssociatedFiles(targetFile, targets);
    const qsizetype n = std::min(sources.size(), targets.size());
    const auto failed = [] {
        Warn("Die Vorlage konnte nicht kopiert werden.");
        return false;
    };

    // Every question first, then every file copied beside its target: until all of them are there, the
    // target template stays whole.
    bool asked = false;
    for (qsizetype i = 0; i < n; ++i) {
        if (!QFileInfo::exists(targets[i])) continue;
        // Overwriting means deleting the old file, so it needs delete permission in the target
        // folder, not just create permission.
        if (!CanDoDelete(targetPrivate)) return failed();
        if (!asked) {
            asked = true;
            if (KelMessageDlg(Translate("Diese Vorlage existiert bereits. Moechten Sie sie ueberschreiben?"),
                              mtConfirmation, MsgButtons({mbYes, mbNo}), 0) != mrYes)
                return failed();
        }
        const int want = WantDeleteFile(targets[i]);
        // For a one-file template the overwrite question is enough. With two or more files an
        // existing first target is confirmed by name as well, and so is each file for which
        // WantDeleteFile returns 2.
        if (want == 1 || (((i == 0 && n >= 2) || want == 2) && !ConfirmDelete(targets[i]))) return failed();
    }
    QStringList scratch;
    for (qsizetype i = 0; i < n; ++i) {
        const QString s = ScratchBeside(targets[i], ".pelcopy-");
        if (!QFile::copy(sources[i], s)) {
            // The targets are still untouched here, so removing the copies made so far restores
            // the starting state.
            for (const QString& done : scratch) QFile::remove(done);
            return failed();
        }
        scratch.append(s);
    }

    // Only now the targets go, each replaced by its copy.
    bool deleted = false;
    for (qsizetype i = 0; i < n; ++i) {
        bool ok = true;
        if (QFileInfo::exists(targets[i])) {
            // No prompt, because the first loop has already asked.
            ok = ShellDelete(targets[i], false);
            deleted = deleted || ok;
        }
        // QFile::rename does not replace an existing file, so the old target must be gone first.
        if (ok) ok = QFile::rename(scratch[i], targets[i]);
        if (!ok) {
            failed();
            // Copies not yet put in place are removed, and targets already replaced keep their new
            // content. With three files and a failure at index 1, scratch files 1 and 2 go and
            // target 0 stays new.
            for (qsizetype k = i; k < n; ++k) QFile::remove(scratch[k]);
            if (deleted && n > 1) WarnFilesDeleted();
            return false;
        }
    }
    return true;
}

// Works like CopyTemplate, but the sources themselves travel through the scratch names, so a
// failure has to bring them back instead of discarding copies. It also needs delete permission in
// the source folder.
bool TFormSelectCalcTemp::MoveTemplate(const QString& sourceFile, const QString& targetFile)
{
    const bool sourcePrivate = IsPrivate();
    const bool targetPrivate = !sourcePrivate;
    if (!CanDoDelete(sourcePrivate) || !CanDoCreate(targetPrivate) || !BothTabsVisible()) return false;
    QStringList sources, targets;
    GetAssociatedFiles(sourceFile, sources);
    GetAssociatedFiles(targetFile, targets);
    const qsizetype n = std::min(sources.size(), targets.size());
    const auto failed = [] {
        Warn("Die Vorlage konnte nicht verschoben werden.");
        return false;
    };
    // A failed step back only warns, so the remaining files are still returned to their places.
    const auto moveBack = [&](const QString& from, const QString& to) {
        if (!QFile::rename(from, to)) failed();
    };

    // Every question first, then every file moved beside its target: until all of them are there, the target
    // template stays whole.
    for (qsizetype i = 0; i < n; ++i) {
        if (!QFileInfo::exists(targets[i])) continue;
        const int want = WantDeleteFile(targets[i]);
        // The tests run from left to right: without delete permission, or when a file is refused
        // with 1, no question is asked. The first existing target at index 0 and files answered
        // with 2 need a Yes.
        if (!CanDoDelete(targetPrivate) || want == 1 || ((i == 0 || want == 2) && !ConfirmDelete(targets[i])))
            return failed();
    }
    QStringList scratch;
    for (qsizetype i = 0; i < n; ++i) {
        const QString s = ScratchBeside(targets[i], ".pelmove-");
        if (!QFile::rename(sources[i], s)) {
            failed();
            // Goes backwards through what was moved so far; scratch[k] always belongs to
            // sources[k], because both grew in step.
            for (qsizetype k = scratch.size() - 1; k >= 0; --k) moveBack(scratch[k], sources[k]);
            return false;
        }
        scratch.append(s);
    }

    bool deleted = false;
    for (qsizetype i = 0; i < n; ++i) {
        bool ok = true;
        if (QFileInfo::exists(targets[i])) {
            ok = ShellDelete(targets[i], false);
            deleted = deleted || ok;
        }
        if (ok) ok = QFile::rename(scratch[i], targets[i]);
        if (!ok) {
            failed();
            if (deleted && n > 1) WarnFilesDeleted();
            // Files from i on still have their scratch names, while those before i already have
            // their target names, hence two loops. With n = 3 and a failure at i = 1, scratch 2
            // and 1 return first, then target 0. Old targets already deleted do not come back,
            // which is why the warning precedes this.
            for (qsizetype k = n - 1; k >= i; --k) moveBack(scratch[k], sources[k]);
            for (qsizetype k = i - 1; k >= 0; --k) moveBack(targets[k], sources[k]);
            return false;
        }
    }
    return true;
}

// ---- what descendants change

int TFormSelectCalcTemp::ImageIndexOfFile(const QString&)
{
    return FImageIndex;
}

// By default a template is a single file. A longer list must begin with the main file, since index
// 0 is the one that is confirmed first and whose failure stops a deletion.
void TFormSelectCalcTemp::GetAssociatedFiles(const QString& file, QStringList& list)
{
    list = QStringList{file};
}

// The answer steers deleting and overwriting: 0 means go ahead, 1 refuse, 2 ask about this file.
// With FFileExt "abc", "x.abc" gives 0 and "x.bak" gives 2.
int TFormSelectCalcTemp::WantDeleteFile(const QString& file)
{
    return QFileInfo(file).suffix() == FFileExt ? 0 : 2;
}

// Called for each file that matches the extension; returning false would keep it out of the list.
bool TFormSelectCalcTemp::WantListFile(const QString&)
{
    return true;
}

// ---- TFormNameDialog

TFormNameDialog::TFormNameDialog(QWidget* owner) : QDialog(owner)
{
    setWindowTitle(cProgNameVersion);
    setWindowFlags((windowFlags() | Qt::MSWindowsFixedSizeDialogHint) & ~Qt::WindowContextHelpButtonHint);
    auto* layout = new QVBoxLayout(this);
    FLabel = new QLabel(Translate("Bitte waehlen Sie hier einen neuen Namen:"), this);
    FLabel->setWordWrap(true);
    layout->addWidget(FLabel);
    FEditName = new TKelFilteredEdit(this);
    FEditName->SetAllowed(AllowedCharacters());
    FEditName->SetMaxLength(0);
    layout->addWidget(FEditName);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    FButtonOk = new QPushButton(Translate("OK"), this);
    FButtonOk->setDefault(true);
    FButtonCancel = new QPushButton(Translate("Abbrechen"), this);
    FButtonCancel->setAutoDefault(false);
    buttons->addWidget(FButtonOk);
    buttons->addWidget(FButtonCancel);
    layout->addLayout(buttons);
    connect(FButtonOk, &QPushButton::clicked, this, &QDialog::accept);
    connect(FButtonCancel, &QPushButton::clicked, this, &QDialog::reject);
    resize(320, 120);
    // Fixes the size at the larger of layout hint and 320 by 120 in each direction: a hint of 280
    // by 140 gives 320 by 140.
    setFixedSize(sizeHint().expandedTo(QSize(320, 120)));
}

// The characters the name field accepts. Slash, backslash, colon, asterisk, question mark, quotes,
// angle brackets and the pipe are absent, which Windows does not allow in file names.
QString TFormNameDialog::AllowedCharacters()
{
    return QStringLiteral(
        "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz 0123456789ß,.-;_#'+!§$%&()={[]}");
}

QString TFormNameDialog::GetIdent() const
{
    // An edit that was hidden on purpose counts as "no name". isHidden stays false when merely the
    // surrounding dialog has closed, so the text can still be read after exec.
    return FEditName->isHidden() ? QString() : FEditName->text();
}
void TFormNameDialog::SetIdent(const QString& ident)
{
    FEditName->setText(ident);
}
void TFormNameDialog::SetCaption(const QString& caption)
{
    // The caption is passed through Translate here, so Caption() returns the translated text and
    // not the key that was handed in.
    FLabel->setText(Translate(caption));
}
QString TFormNameDialog::Caption() const
{
    return FLabel->text();
}

void TFormNameDialog::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    // Set at each showing, so the user can type at once even when the dialog is used again.
    FEditName->setFocus();
}
