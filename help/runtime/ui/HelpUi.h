#pragma once

#include "app/help/ProgramHelp.h"
#include "help/runtime/HelpViewerBackend.h"

#include <QObject>

class THTMLhelpRouter;

// Until the help viewer is built: says once per run that help is not available yet, and counts every request
// as shown so that no error follows.
class TStandInHelpViewer : public IHelpViewerBackend
{
public:
    bool Installed(QString&) const override { return true; }
    bool ShowContext(const QString&, int) override;
    bool ShowContents(const QString&) override;
    bool ShowKeyword(const QString&, const QString&) override;
    bool ShowTopic(const QString&, const QString&) override;
    void CloseAll() override {}
    bool IsStandIn() const override { return true; }
};

// The program's help through the router. It stays a stand-in while the router's viewer is one.
class TRouterProgramHelp : public IProgramHelp
{
public:
    explicit TRouterProgramHelp(THTMLhelpRouter& router) : FRouter(router) {}
    QString HelpFile() const override;
    void SetHelpFile(const QString& file) override;
    void ClearContextIdHandler() override;
    void HelpContext(int context) override;
    void HelpContent() override;
    std::unique_ptr<IHelpProject> CreateHelpProject(TFormDevavuMain& window, const QString& helpFileName) override;
    bool IsStandIn() const override;
    ICompiledHelpView* CreateCompiledHelpView(QWidget* parent) override;
    // The control's entries in the active list of its calculation: those for the current states of the
    // switches they depend on, then a switch's own current state, then the control as a whole.
    int ControlHelpContext(const QWidget* control) const override;

private:
    THTMLhelpRouter& FRouter;
};

// F1 that no window takes itself: the "HelpContext" property of the focused widget or its nearest ancestor
// that has one, else of the active window, asked of the router.
class THelpKeyFilter : public QObject
{
    Q_OBJECT

public:
    using QObject::QObject;
    // The context F1 asks for where the focus is (the receiver of the key without a focus); 0 for none.
    static int ContextOfFocus(QWidget* receiver);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
};

// The help system's start: the router (viewer type, stand-in viewer), the help information, the program's
// help and the F1 filter. The end undoes it.
void InitHelpUi();
void DoneHelpUi();
// The program's help viewer, on the run's collection (tests put it back behind the router).
std::unique_ptr<IHelpViewerBackend> MakeProgramHelpViewer();
