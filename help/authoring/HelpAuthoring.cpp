/*
 * Opens a control's help for editing, as a page in the HTML editor or in the window's authoring
 * window. EditWindowHelp needs a project whose contents file can be found, tries the page when a
 * topic is wanted, and otherwise falls through to the authoring window. AuthoringWindowOf finds
 * that window among the direct children, so no pointer to it is kept.
 */
#include "help/authoring/HelpAuthoring.h"

#include "app/calcwindow/ui/FMxModule.h"
#include "foundation/ui/KelDictionary.h"
#include "help/authoring/FHelpProject.h"
#include "help/checker/FLinkErrors.h"
#include "help/project/ui/HelpTopicFiles.h"
#include "help/project/ui/WindowHelpProject.h"
#include "help/runtime/HlpFiles.h"
#include "help/runtime/ui/HlpInfos.h"

TFormHelpProject* AuthoringWindowOf(TFormDevavuMain& window)
{
    return window.findChild<TFormHelpProject*>(QString(), Qt::FindDirectChildrenOnly);
}

void EditWindowHelp(TFormDevavuMain& window, QWidget* control, bool withTopic)
{
    auto* help = dynamic_cast<TWindowHelpProject*>(window.HelpProject());
    THelpProject* project = help ? help->Project() : nullptr;
    // Editing needs the project's contents besides its project file.
    if (!project || ResolveHelpFile(project->HHCFileName(true)).isEmpty()) return;
    QWidget* relevant = control ? HlpInfos().GetRlvCtrl(control) : nullptr;
    if (withTopic && relevant) {
        const QString page = ResolveHelpFile(project->PathFNOfCtrl(relevant, -1, QString(), -1));
        // A missing page or a failed EditHTML leads on to the authoring window.
        if (!page.isEmpty() && EditHTML(page)) return;
    }
    // Without a topic the project is checked first; editing goes on only with no error left.
    if (!withTopic && !CheckHelpProjectBeforeEditing(project->ModuleName(), *project)) return;
    TFormHelpProject* form = AuthoringWindowOf(window);
    // Project, file name, root control and kind are set only at creation; later calls change just
    // the active control.
    if (!form) {
        form = new TFormHelpProject(&window);
        form->SetHelpProject(project);
        form->SetHelpFileName(Translate(window.GetHelpFileName()));
        form->SetRootControl(window.DialogPageControl());
        const int kind = window.GetCalcKindForHelpMessages();
        // A negative kind is replaced by 0 before the cast.
        form->SetCalcKind(static_cast<TECalcKind>(kind < 0 ? 0 : kind));
    }
    form->SetActControl(relevant);
    form->show();
    form->raise();
    form->activateWindow();
}
