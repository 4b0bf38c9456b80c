/*
 * Runs the life of one scheme in a dialog: new, open, save, apply and close. Open and save both go
 * through SchemeFileOp, which settles name and folder, calls the descendant's LoadFromFile or
 * SaveToFile, and takes over the new name and folder only on success. CheckFileChanged stands in
 * front of the steps that would drop edits, and a false result stops them. Caption, Apply button
 * and Save action follow the changed and read-only flags, so go through the setters when changing
 * these flags. FormCreate must have run before the dialog is used, since it fills the data through
 * the descendant's overrides.
 */
#include "calcui/forms/FormTempDlg.h"

#include "calcui/forms/FormSelectCalcTemp.h"
#include "controls/ui/DataModuleImages.h"
#include "controls/ui/KelBars.h"
#include "foundation/gui/HelpRouterLink.h"
#include "foundation/settings/UMainOptions.h"
#include "foundation/ui/KelDictionary.h"
#include "foundation/ui/UiService.h"

#include <QAction>
#include <QEvent>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QPushButton>
#include <QScreen>
#include <QToolBar>
#include <QVBoxLayout>
#include <unistd.h>

namespace {

// Gives an empty icon when there is no image module, so the actions can still be built and show
// their text only.
QIcon MainIcon(int index)
{
    if (const TDataModuleImages* images = DataModuleImages())
        return QIcon(images->ImageListMain.Image(index));
    return {};
}

QPushButton* MakeButton(const char* caption, QWidget* parent)
{
    auto* b = new QPushButton(Translate(caption), parent);
    // QDialog makes its push buttons auto-default, so Enter would press whichever had the focus.
    // With this off, Enter goes to the one button set as default, OK.
    b->setAutoDefault(false);
    b->setMinimumWidth(75);
    return b;
}

} // namespace

TFormTempDlg::TFormTempDlg(QWidget* owner) : TFormDevavu(owner)
{
    setWindowTitle(Translate("Schemata verwalten"));
    setWindowFlags((windowFlags() | Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint) &
                   ~(Qt::WindowContextHelpButtonHint | Qt::WindowMinMaxButtonsHint));
    setMinimumSize(400, 300);
    SetKeyNavigate(false);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 6);
    FToolBar = new QToolBar(Translate("Schema"), this);
    FToolBar->setObjectName(QStringLiteral("Schema"));
    const auto action = [this](const char* caption, const char* hint, const QKeySequence& key, int image) {
        auto* a = new QAction(MainIcon(image), Translate(caption), this);
        a->setToolTip(Translate(hint));
        a->setStatusTip(Translate(hint));
        a->setShortcut(key);
        a->setShortcutContext(Qt::WindowShortcut);
        a->setProperty("Category", QStringLiteral("File"));
        FToolBar->addAction(a);
        // The action is added to the dialog as well as to the tool bar, because Qt fires a
        // shortcut only through a visible widget that holds the action. Ctrl+S therefore still
        // works with the tool bar hidden.
        addAction(a);
        return a;
    };
    FActionNew = action("Neu", "Neues Schema erstellen", QKeySequence(Qt::CTRL | Qt::Key_N), 6);
    FActionOpen = action("Oeffnen", "Schema oeffnen", QKeySequence(Qt::CTRL | Qt::Key_O), 7);
    FActionSave = action("Speichern", "Schema speichern", QKeySequence(Qt::CTRL | Qt::Key_S), 8);
    FActionSaveAs = action("Speichern unter...", "Schema speichern unter",
                           QKeySequence(Qt::SHIFT | Qt::CTRL | Qt::Key_S), 50);
    FActionHelp = new QAction(MainIcon(83), Translate("Hilfe"), this);
    layout->addWidget(FToolBar);

    FContent = new QWidget(this);
    layout->addWidget(FContent, 1);

    auto* bottom = new QHBoxLayout;
    bottom->setContentsMargins(6, 0, 6, 0);
    FButtonHelp = MakeButton("&Hilfe", this);
    FButtonOk = MakeButton("&OK", this);
    FButtonOk->setDefault(true);
    FButtonCancel = MakeButton("&Abbrechen", this);
    // Apply sits in a panel of its own, and SetWantApplyButton shows or hides that panel. The
    // button's enabled state stays a separate matter, driven by SetFileChanged.
    FApplyPanel = new QWidget(this);
    auto* applyLayout = new QHBoxLayout(FApplyPanel);
    applyLayout->setContentsMargins(0, 0, 0, 0);
    FButtonApply = MakeButton("Ue&bernehmen", FApplyPanel);
    FButtonApply->setEnabled(false);
    applyLayout->addWidget(FButtonApply);
    bottom->addWidget(FButtonHelp);
    bottom->addStretch(1);
    bottom->addWidget(FButtonOk);
    bottom->addWidget(FButtonCancel);
    bottom->addWidget(FApplyPanel);
    layout->addLayout(bottom);

    connect(FActionNew, &QAction::triggered, this, &TFormTempDlg::NewScheme);
    // The lambdas read the name and folder at the moment of the click, so they follow later
    // changes of the scheme.
    connect(FActionOpen, &QAction::triggered, this, [this] { OpenScheme(FSchemeName, FIsPrivate, true); });
    connect(FActionSave, &QAction::triggered, this, [this] { SaveScheme(FSchemeName, FIsPrivate, false); });
    connect(FActionSaveAs, &QAction::triggered, this, [this] { SaveScheme(FSchemeName, FIsPrivate, true); });
    connect(FActionHelp, &QAction::triggered, this, &TFormTempDlg::HelpClick);
    connect(FButtonHelp, &QPushButton::clicked, this, &TFormTempDlg::HelpClick);
    connect(FButtonOk, &QPushButton::clicked, this, &TFormTempDlg::OkClick);
    connect(FButtonCancel, &QPushButton::clicked, this, &QDialog::reject);
    connect(FButtonApply, &QPushButton::clicked, this, &TFormTempDlg::ApplyClick);

    FBarManager = new TKeldxBarManager(this);
    // The same text as the "Category" property set on the tool bar actions; change both together.
    FBarManager->Categories = QStringList{QStringLiteral("File")};
    FBarManager->StoreOriginalCaptions();
    resize(540, 440);
}

TFormTempDlg::~TFormTempDlg() = default;

// Calls virtual operations, which in the base constructor would reach only the base versions and
// their error message. That is why the descendant calls it once its own part is built.
void TFormTempDlg::FormCreate()
{
    FFileChanged = false;
    FFileReadOnly = false;
    FAddMode = false;
    FTitle = Translate("Schemata verwalten");
    InitData();
    RefreshData();
    // Cleared a second time because filling the controls in InitData and RefreshData can set the
    // changed flag through their change handlers.
    FFileChanged = false;
    FFileReadOnly = false;
    FButtonApply->setEnabled(false);
    RefreshCaption();
    FBarManager->LoadFromDEVAVURegistry(RegKeyName(), MainOptions().MenuStyle());
}

// ---- properties

void TFormTempDlg::SetSchemeName(const QString& name)
{
    // Must come first: the load and the read-only check below ask for the file of the present
    // scheme.
    FSchemeName = name;
    LoadFromFile(FileName());
    CheckReadOnly();
    RefreshCaption();
    RefreshData();
}

void TFormTempDlg::SetFileChanged(bool value)
{
    FFileChanged = value;
    RefreshCaption();
    FButtonApply->setEnabled(value);
}

void TFormTempDlg::SetTitle(const QString& title)
{
    FTitle = title;
    RefreshCaption();
}

void TFormTempDlg::SetAddMode(bool value)
{
    FAddMode = value;
    if (!value) return;
    // Without a name the caption shows the title alone. The check that follows ends in
    // SetFileReadOnly, which keeps the flag false in add mode.
    FSchemeName.clear();
    CheckReadOnly();
    RefreshCaption();
}

void TFormTempDlg::SetFileReadOnly(bool value)
{
    if (FAddMode) {
        FFileReadOnly = false;
        return;
    }
    FFileReadOnly = value;
    FActionSave->setEnabled(!value);
    RefreshCaption();
}

bool TFormTempDlg::WantApplyButton() const
{
    // isHidden rather than isVisible, because before the dialog is shown isVisible is false for
    // every child, even one that is wanted.
    return !FApplyPanel->isHidden();
}
void TFormTempDlg::SetWantApplyButton(bool value)
{
    FApplyPanel->setVisible(value);
}

QString TFormTempDlg::SchemeFileName() const
{
    return MainOptions().BuildTemplateFN(FSchemeName, FFileExt, FIsPrivate);
}

bool TFormTempDlg::IsFileReadOnly(const QString& fileName)
{
    const QFileInfo info(fileName);
    if (!info.isFile()) return true;
    // Both tests are needed: root passes access() even on a file without write bits, while the
    // owner bit says nothing about another user's rights or a read-only mount.
    return !(info.permissions() & QFileDevice::WriteOwner) ||
           ::access(QFile::encodeName(fileName).constData(), W_OK) != 0;
}

void TFormTempDlg::CheckReadOnly()
{
    SetFileReadOnly(IsFileReadOnly(FileName()));
}

void TFormTempDlg::RefreshCaption()
{
    // Title "Schemata verwalten", name "A" and unsaved changes give "Schemata verwalten - A *"; a
    // read-only file adds its mark at the end.
    QString caption = FTitle;
    if (!FSchemeName.isEmpty()) caption += QStringLiteral(" - ") + FSchemeName;
    if (FFileChanged) caption += QStringLiteral(" *");
    if (FFileReadOnly) caption += Translate(" [nur lesen]");
    setWindowTitle(caption);
}

// ---- the scheme operations

bool TFormTempDlg::CheckFileChanged()
{
    if (!FFileChanged) return true;
    switch (KelMessageDlg(Translate("Moechten Sie die Aenderungen speichern?"), mtConfirmation,
                          MsgButtons({mbYes, mbNo, mbCancel}), 0)) {
    case mrYes:
        // A read-only scheme forces the chooser, so the edits go to another file. Cancelling there
        // returns false, and the caller stops with the edits still in place.
        return SaveScheme(FSchemeName, FIsPrivate, FFileReadOnly);
    case mrNo:
        // The changes go: the scheme is shown as its file holds it.
        if (ReloadScheme()) {
            RefreshData();
            SetFileChanged(false);
        }
        return true;
    // Cancel, or closing the question, keeps the edits and stops the caller.
    default:
        return false;
    }
}

void TFormTempDlg::NewScheme()
{
    if (!CheckFileChanged()) return;
    // In add mode the name stays empty.
    if (!FAddMode) FSchemeName = Translate("Neues Schema");
    InitData();
    CreateNewTemplate();
    RefreshData();
    SetFileChanged(false);
    // Set directly instead of through CheckReadOnly, which counts a file that does not exist yet
    // as read-only.
    SetFileReadOnly(false);
}

// Returns false on cancel, on an empty name and on a failed load or save, in each case before the
// scheme's name and folder are touched.
bool TFormTempDlg::SchemeFileOp(const QString& name, bool isPrivate, bool showChooser, bool save)
{
    QString chosenName = name;
    bool chosenPrivate = isPrivate;
    // An empty name brings up the chooser even when the caller did not ask for it.
    if (showChooser || chosenName.isEmpty()) {
        try {
            std::unique_ptr<TFormSelectCalcTemp> chooser =
                FSelectCalcTempClass ? FSelectCalcTempClass() : std::make_unique<TFormSelectCalcTemp>();
            if (!chooser) return false;
            chooser->SetImageIndex(FImageIndex);
            chooser->SetWantSave(save);
            chooser->SetFileExt(FFileExt);
            chooser->SetIsPrivate(chosenPrivate);
            chooser->SetTempName(chosenName);
            chooser->SetWantSelectNone(false);
            if (chooser->exec() != QDialog::Accepted) return false;
            chosenPrivate = chooser->IsPrivate();
            chosenName = chooser->TempName();
        } catch (const std::exception&) {
            return false;
        }
        if (chosenName.isEmpty()) return false;
    }
    const QString file = MainOptions().BuildTemplateFN(chosenName, FFileExt, chosenPrivate);
    // Mode 0 means the target is the present scheme, 2 any other. With "A" open from the public
    // folder, saving to public "A" passes 0, while private "A" or public "B" passes 2.
    const bool ok = save ? SaveToFile(file, chosenName == FSchemeName && chosenPrivate == FIsPrivate ? 0 : 2)
                         : LoadFromFile(file);
    if (!ok) return false;
    // In add mode only the folder is taken over, so SchemeName() does not change.
    if (!FAddMode) FSchemeName = chosenName;
    FIsPrivate = chosenPrivate;
    CheckReadOnly();
    RefreshData();
    RefreshCaption();
    return true;
}

bool TFormTempDlg::OpenScheme(const QString& name, bool isPrivate, bool showChooser)
{
    if (!CheckFileChanged()) return false;
    if (!SchemeFileOp(name, isPrivate, showChooser, false)) return false;
    // Comes after SchemeFileOp, whose RefreshData may have marked the scheme as changed while
    // filling the controls. DoAfterOpen then sees the settled state.
    SetFileChanged(false);
    DoAfterOpen();
    return true;
}

bool TFormTempDlg::SaveScheme(const QString& name, bool isPrivate, bool showChooser)
{
    // A read-only or unnamed scheme is offered under a fresh name instead of its own.
    const QString proposed = FFileReadOnly || name.isEmpty() ? Translate("Neues Schema") : name;
    if (!SchemeFileOp(proposed, isPrivate, showChooser, true)) return false;
    SetFileChanged(false);
    SetFileReadOnly(false);
    DoAfterSave();
    return true;
}

bool TFormTempDlg::ReloadScheme()
{
    return LoadFromFile(FileName());
}

// ---- buttons

void TFormTempDlg::OkClick()
{
    // The query runs before the values are applied. After "No" they come from the reloaded file,
    // and after "Cancel" the dialog stays open with nothing applied.
    if (!CheckFileChanged()) return;
    ApplyValues();
    accept();
}

void TFormTempDlg::ApplyClick()
{
    if (!CheckFileChanged()) return;
    ApplyValues();
    FButtonApply->setEnabled(false);
}

void TFormTempDlg::HelpClick()
{
    if (IHelpRouter* router = HelpRouter()) router->HelpContext(GetHelpContext());
}

// ---- what descendants supply

void TFormTempDlg::PleaseOverride(const char* operation)
{
    KelMessageDlg(QStringLiteral("Please do override procedure ") + QString::fromLatin1(operation) +
                      QStringLiteral(" in Class ") + QString::fromLatin1(metaObject()->className()),
                  mtError, MsgButtons({mbOK}), 0);
}

void TFormTempDlg::ApplyValues()
{
    PleaseOverride("ApplyValues");
}
void TFormTempDlg::InitData()
{
    PleaseOverride("InitData");
}
void TFormTempDlg::RefreshData()
{
    PleaseOverride("RefreshData");
}

bool TFormTempDlg::SaveToFile(const QString&, int)
{
    PleaseOverride("SaveToFile");
    // False makes SchemeFileOp stop, so a descendant without this override never appears to have
    // saved.
    return false;
}

bool TFormTempDlg::LoadFromFile(const QString&)
{
    PleaseOverride("LoadFromFile");
    return false;
}

// ---- the window

void TFormTempDlg::showEvent(QShowEvent* event)
{
    TFormDevavu::showEvent(event);
    // Show events come again after each hide, so the position is set only once and a window the
    // user has moved stays put.
    if (FPlaced) return;
    FPlaced = true;
    if (FShowPosition) {
        move(*FShowPosition);
    } else if (const QScreen* s = screen()) {
        const QRect area = s->availableGeometry();
        // Half the frame is taken off the centre: on a free area of 1920 by 1080 at the origin the
        // centre is (959, 539), and a frame of 540 by 440 lands at (689, 319).
        move(area.center() - QPoint(frameGeometry().width() / 2, frameGeometry().height() / 2));
    }
}

// QDialog leads accept, reject and closing the window through here, so the bar layout is stored on
// cancel too. FormCreate reads it back.
void TFormTempDlg::done(int result)
{
    FBarManager->SaveToDEVAVURegistry();
    TFormDevavu::done(result);
}

void TFormTempDlg::changeEvent(QEvent* event)
{
    TFormDevavu::changeEvent(event);
    if (event->type() == QEvent::LanguageChange) FBarManager->TranslateCaptions();
}
