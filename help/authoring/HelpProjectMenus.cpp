// The main menu of the authoring window ("Bearbeiten", "Fenster", "Extras"), the copies of the selected
// nodes' files it starts, and the progress shown in the status bar.

#include "help/authoring/FHelpProject.h"

#include "controls/ui/KelFolderDialog.h"
#include "foundation/gui/WindowProcs.h"
#include "foundation/ui/KelDictionary.h"
#include "foundation/ui/UiService.h"
#include "help/authoring/FHelpFileInfos.h"
#include "help/project/ui/HelpProject.h"
#include "help/authoring/FSelectLangForHlpCopy.h"
#include "help/checker/FLinkErrors.h"
#include "help/runtime/ui/HlpInfos.h"

#include <QAction>
#include <QMenu>
#include <QMenuBar>
#include <QProgressBar>
#include <QVBoxLayout>

// The window is both parent and connection context, so the action dies with it and no handler runs
// on a destroyed form. An empty run gives an action without a handler. Adding the action to the
// window lets a shortcut set on it work outside the menus.
QAction* TFormHelpProject::NewAction(const char* caption, std::function<void()> run)
{
    auto* a = new QAction(Translate(caption), this);
    if (run) connect(a, &QAction::triggered, this, std::move(run));
    addAction(a);
    return a;
}

// ActionMarkSameState, ActionCtrlRecreateTOC, MIHelpOptions, Export1, ActionImport and
// ActionFileCompare are not created here, so they must exist before this is called.
void TFormHelpProject::MakeMenus(QVBoxLayout* layout)
{
    const auto action = [this](const char* caption, std::function<void()> run) { return NewAction(caption, std::move(run)); };
    Dateienkopieren1 = action("Dateien kopieren", [this] { CopyFilesOfState(); });
    ActionCopyDE = action("D -> E", [this] { CopySelectedCrossLang(true); });
    ActionCopyED = action("E -> D", [this] { CopySelectedCrossLang(false); });
    ActionCheckForErrors = action("Fehler suchen ...", [this] { CheckForErrors(); });
    ActionCheckIDs = action("Context-IDs pr\u00fcfen...", [this] { CheckIDs(); });
    Dateilistebereinigen1 = action("Dateiliste bereinigen...", [this] { CleanFileList(); });

    MenuBarMain = new QMenuBar(this);
    MenuEdit = MenuBarMain->addMenu(Translate("Bearbeiten"));
    MenuEdit->addAction(ActionMarkSameState);
    MenuEdit->addAction(Dateienkopieren1);
    MenuEdit->addAction(ActionCopyDE);
    MenuEdit->addAction(ActionCopyED);
    MenuWindow = MenuBarMain->addMenu(Translate("Fenster"));
    // The window list is built anew each time the menu opens, since windows come and go.
    connect(MenuWindow, &QMenu::aboutToShow, this,
            [this] { dxBuildWindowList(MenuWindow, [this](QWidget* target) { JumpToForm(target, this); }); });
    MenuExtras = MenuBarMain->addMenu(Translate("Extras"));
    for (QAction* a : {ActionCheckForErrors, ActionCtrlRecreateTOC, MIHelpOptions, Export1, ActionImport, ActionFileCompare})
        MenuExtras->addAction(a);
    layout->setMenuBar(MenuBarMain);
}

// Asks for the language, preset to the active one, and then for the target folder; cancelling
// either dialog copies nothing.
void TFormHelpProject::CopyFilesOfState()
{
    TFormSelectLanguage language(this);
    language.SetLang(THlpInfos::ActLangId());
    if (RunDialog(language) != mrOk) return;
    TKelFolderDialog folder(this);
    folder.ParentHandle = this;
    folder.LabelCaption = Translate("Dateien des aktuellen Status exportieren nach:");
    folder.SetNewFolderCaption(Translate("Neuer Ordner"));
    // ExecFolderDialog, when set, takes the place of the dialog's own Execute, and its result
    // counts the same way.
    if (!(ExecFolderDialog ? ExecFolderDialog(folder) : folder.Execute())) return;
    CopySelectedToFolder(language.Lang(), folder.Folder);
}

void TFormHelpProject::ShowProgress(int position, bool running)
{
    // The range comes before the value because QProgressBar ignores a value outside its current
    // range, which ends at 100 by default.
    ProgressBar->setRange(0, THelpProgress::Resolution);
    ProgressBar->setValue(position);
    ProgressBar->setVisible(running);
}

void TFormHelpProject::hideEvent(QHideEvent* event)
{
    if (FFormHelpFileInfos) FFormHelpFileInfos->hide();
    TFormMinMax::hideEvent(event);
}

void TFormHelpProject::CheckForErrors()
{
    if (!FHlpProj) return;
    // The checker's repairs change files and lists behind the trees: rebuild both however it ends.
    const auto rebuild = [this] {
        // Painting is held off while both trees are refilled. The local guard switches it on again
        // even if a refill throws, which would otherwise leave the form frozen.
        setUpdatesEnabled(false);
        struct TRestore
        {
            QWidget& Form;
            ~TRestore() { Form.setUpdatesEnabled(true); }
        } restore{*this};
        TBusyCursorGuard busy;
        FillControlTree();
        FillMessageTree();
    };
    try {
        CheckHelpProject(FHlpProj->ModuleName(), *FHlpProj);
    } catch (...) {
        // The trees are refilled on this path too, then the same exception goes on to the caller.
        rebuild();
        throw;
    }
    rebuild();
}
