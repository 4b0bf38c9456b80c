/*
 * Starts and ends the program's help and connects its parts. InitHelpUi fills one set of objects
 * kept in a function-local static: the router with its viewer, the program help that forwards to
 * that router, and an application-wide event filter that turns F1 into a context request. The
 * program help holds a reference to the router, and the viewer is made on the shared collection,
 * so DoneHelpUi releases the users before what they use.
 */
#include "help/runtime/ui/HelpUi.h"

#include "help/authoring/HelpAuthoring.h"
#include "help/project/UHelpOptions.h"
#include "help/project/ui/HelpFunc.h"
#include "help/project/ui/WindowHelpProject.h"
#include "help/runtime/HelpEditing.h"
#include "help/viewer/ui/CompiledHelpView.h"
#include "help/viewer/ui/HelpCollection.h"
#include "help/viewer/ui/QtHelpViewer.h"
#include "help/runtime/ui/HTMLhelpRouter.h"
#include "help/runtime/ui/HelpContextIDs.h"
#include "help/runtime/ui/HlpInfos.h"
#include "help/runtime/ui/MxHelp.h"

#include <QApplication>
#include <QKeyEvent>
#include <QWidget>

namespace {

// Members are destroyed in reverse order of declaration, so even without DoneHelpUi the filter and
// the program help go before the router, and the router before the collection.
struct THelpUi
{
    std::unique_ptr<THelpCollection> Collection;
    std::unique_ptr<THTMLhelpRouter> Router;
    std::unique_ptr<TRouterProgramHelp> Help;
    std::unique_ptr<THelpKeyFilter> KeyFilter;
};

THelpUi& HelpUi()
{
    static THelpUi ui;
    return ui;
}

// Climbs the parents and stops after the first window, so a dialog does not inherit the context of
// its owner. A missing property reads as 0, and ids of 0 or less are passed over: a field without
// one in a window with 120 gives 120.
int OwnHelpContext(const QWidget* widget)
{
    for (const QWidget* w = widget; w; w = w->isWindow() ? nullptr : w->parentWidget()) {
        const int id = w->property("HelpContext").toInt();
        if (id > 0) return id;
    }
    return 0;
}

} // namespace

bool TStandInHelpViewer::ShowContext(const QString&, int)
{
    ReportHelpNotAvailable();
    return true;
}

bool TStandInHelpViewer::ShowContents(const QString&)
{
    ReportHelpNotAvailable();
    return true;
}

bool TStandInHelpViewer::ShowKeyword(const QString&, const QString&)
{
    ReportHelpNotAvailable();
    return true;
}

bool TStandInHelpViewer::ShowTopic(const QString&, const QString&)
{
    ReportHelpNotAvailable();
    return true;
}

QString TRouterProgramHelp::HelpFile() const
{
    return FRouter.HelpFile();
}

void TRouterProgramHelp::SetHelpFile(const QString& file)
{
    FRouter.SetHelpFile(file);
}

void TRouterProgramHelp::ClearContextIdHandler()
{
    FRouter.SetContextIdHandler({});
}

void TRouterProgramHelp::HelpContext(int context)
{
    FRouter.HelpContext(context);
}

void TRouterProgramHelp::HelpContent()
{
    FRouter.HelpContent();
}

std::unique_ptr<IHelpProject> TRouterProgramHelp::CreateHelpProject(TFormDevavuMain& window, const QString&)
{
    return CreateWindowHelpProject(window);
}

ICompiledHelpView* TRouterProgramHelp::CreateCompiledHelpView(QWidget* parent)
{
    THelpUi& ui = HelpUi();
    // The collection exists only once MakeProgramHelpViewer has run; until then the base class
    // answers.
    if (!ui.Collection) return IProgramHelp::CreateCompiledHelpView(parent);
    return new TCompiledHelpView(parent, *ui.Collection);
}

std::unique_ptr<IHelpViewerBackend> MakeProgramHelpViewer()
{
    THelpUi& ui = HelpUi();
    // Later calls reuse the collection, so viewers and compiled help views work on the same one.
    if (!ui.Collection) ui.Collection = std::make_unique<THelpCollection>();
    return std::make_unique<TQtHelpViewer>(*ui.Collection);
}

bool TRouterProgramHelp::IsStandIn() const
{
    return !FRouter.Backend() || FRouter.Backend()->IsStandIn();
}

void TRouterProgramHelp::EditHelp(TFormDevavuMain& window, QWidget* control, bool withTopic)
{
    if (!CanEditHelp()) return;
    EditWindowHelp(window, control, withTopic);
}

int TRouterProgramHelp::ControlHelpContext(const QWidget* control) const
{
    THlpInfos& infos = HlpInfos();
    QWidget* relevant = infos.GetRlvCtrl(const_cast<QWidget*>(control));
    const QString project = relevant ? infos.GetCtrlProjName(relevant) : QString();
    if (project.isEmpty()) return 0;
    const THelpContextIDs& list = ActHelpContextIDs(project);
    for (const QString& dep : list.DepSwitchesOfCtrl(relevant)) {
        const int state = TMxHlpInfos::CurrentSwitchState(TMxHlpInfos::SwitchOnWindow(relevant, dep));
        // A switch that is not on the window, or has no state, yields -1 and is skipped; the first
        // positive id ends the search.
        if (state < 0) continue;
        if (const int id = list.HlpIndexOf(relevant, -1, dep, state); id > 0) return id;
    }
    if (infos.CtrlIsSwitch(relevant)) {
        const int state = TMxHlpInfos::CurrentSwitchState(relevant);
        if (const int id = list.HlpIndexOf(relevant, state, QString(), -1); state >= 0 && id > 0) return id;
    }
    return std::max(0, list.HlpIndexOf(relevant, -1, QString(), -1));
}

int THelpKeyFilter::ContextOfFocus(QWidget* receiver)
{
    QWidget* focus = QApplication::focusWidget() ? QApplication::focusWidget() : receiver;
    if (const int id = OwnHelpContext(focus)) return id;
    return OwnHelpContext(QApplication::activeWindow());
}

bool THelpKeyFilter::eventFilter(QObject* watched, QEvent* event)
{
    // The event type is tested before the cast, since only a key event may be read as a QKeyEvent.
    if (event->type() != QEvent::KeyPress || static_cast<QKeyEvent*>(event)->key() != Qt::Key_F1 ||
        !watched->isWidgetType())
        return false;
    const int id = ContextOfFocus(static_cast<QWidget*>(watched));
    // Without a context the key is left to its receiver; with one it is consumed, even when no
    // router is there.
    if (id <= 0) return false;
    if (IHelpRouter* router = HelpRouter()) router->HelpContext(id);
    return true;
}

void InitHelpUi()
{
    THelpUi& ui = HelpUi();
    ui.Router = std::make_unique<THTMLhelpRouter>();
    ui.Router->SetBackend(MakeProgramHelpViewer());
    ui.Router->SetHelpType(htHTMLhelp);
    RegisterHlpInfo(std::make_unique<TMxHlpInfos>());
    ui.Help = std::make_unique<TRouterProgramHelp>(*ui.Router);
    SetProgramHelp(ui.Help.get());
    ui.KeyFilter = std::make_unique<THelpKeyFilter>();
    qApp->installEventFilter(ui.KeyFilter.get());
}

void DoneHelpUi()
{
    THelpUi& ui = HelpUi();
    ui.KeyFilter.reset();
    // Must come before the reset, or ProgramHelp would still refer to the deleted object. A help
    // that someone else has set in the meantime stays.
    if (ui.Help && &ProgramHelp() == ui.Help.get()) SetProgramHelp(&StandInProgramHelp());
    ui.Help.reset();
    // The lists save themselves while the help information still answers for their controls.
    FreeHelpContextLists();
    DoneMainHelpFileLists();
    DoneHelpOptions();
    RegisterHlpInfo(nullptr);
    // The router goes before the collection because the viewer handed to it was made on that
    // collection.
    ui.Router.reset();
    ui.Collection.reset();
}
