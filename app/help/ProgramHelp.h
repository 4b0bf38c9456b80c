#pragma once

#include <QString>
#include <functional>
#include <memory>

class QWidget;
class TCalcItem;
class TFormDevavuMain;

// A window's help project: which topic file belongs to a help context, and where the compiled help and the
// help source pages lie.
class IHelpProject
{
public:
    virtual ~IHelpProject() = default;
    // The topic file of a help context; empty when the project has none for it.
    virtual QString FNOfId(int context) const = 0;
    virtual QString DefaultTopic() const = 0;
    virtual QString HelpFolder() const = 0;
    virtual QString SourceFolder() const = 0;
    // The language changed: the project's file for the new language.
    virtual void SetHelpFile(const QString& file) = 0;
    // The help context of a validation message, by its name; 0 for none.
    virtual int MessageHelpContext(const QString&) const { return 0; }
};

// The viewer of a compiled help file on a calculation window's help pane. The window tells it which file to
// show and which topic to open (a topic file name or a context id as text); the viewer reports the address of
// every link the user follows.
class ICompiledHelpView
{
public:
    virtual ~ICompiledHelpView() = default;
    // The widget, owned by the parent it was made with; the view lives as long as it.
    virtual QWidget* Widget() = 0;
    virtual QString File() const = 0;
    // Loads another file; the topic is cleared.
    virtual void LoadFile(const QString& file) = 0;
    virtual QString Topic() const = 0;
    virtual void ShowTopic(const QString& topic) = 0;
    std::function<void(const QString& address)> OnLinkClicked;
};

// What the program's windows and dialogs ask of the help system: the help file routed to while a window is
// active, a topic by its context id, the contents, and a calculation window's help project. The help system
// installs its own at start; until it is built the stand-in keeps the file, has no help project and tells the
// user once per run that the help is not available yet.
class IProgramHelp
{
public:
    virtual ~IProgramHelp() = default;
    virtual QString HelpFile() const = 0;
    virtual void SetHelpFile(const QString& file) = 0;
    // No calculation module's context lists: context help goes to the help file itself.
    virtual void ClearContextIdHandler() = 0;
    virtual void HelpContext(int context) = 0;
    virtual void HelpContent() = 0;
    // Null when the window's help file has no project.
    virtual std::unique_ptr<IHelpProject> CreateHelpProject(TFormDevavuMain& window, const QString& helpFileName) = 0;
    // The viewer of the compiled help; the stand-in's page says that the help is not available yet.
    virtual ICompiledHelpView* CreateCompiledHelpView(QWidget* parent);
    // The help context of a calc item, for a switch of the value it has; 0 for none.
    virtual int CalcItemHelpContext(const TCalcItem&) const { return 0; }
    // The help context of a control from its calculation's context-id list; 0 for none.
    virtual int ControlHelpContext(const QWidget*) const { return 0; }
    // Help editing from a calculation window: the focused control's source page (withTopic) in the HTML
    // editor, else the window's authoring tool at that control, where the user's settings allow help editing.
    // The stand-in has nothing to edit.
    virtual void EditHelp(TFormDevavuMain& /*window*/, QWidget* /*control*/, bool /*withTopic*/) {}
    // Installed, but still answering with the notice that help is not available yet.
    virtual bool IsStandIn() const { return false; }
};

class TStandInProgramHelp : public IProgramHelp
{
public:
    bool IsStandIn() const override { return true; }
    QString HelpFile() const override { return FHelpFile; }
    // Also passed on to the window router of foundation/gui when one is installed.
    void SetHelpFile(const QString& file) override;
    void ClearContextIdHandler() override;
    void HelpContext(int context) override;
    void HelpContent() override;
    std::unique_ptr<IHelpProject> CreateHelpProject(TFormDevavuMain& window, const QString& helpFileName) override;

private:
    QString FHelpFile;
};

// The installed help; the run's stand-in when none is installed. Not owned.
IProgramHelp& ProgramHelp();
void SetProgramHelp(IProgramHelp* help);
TStandInProgramHelp& StandInProgramHelp();
bool ProgramHelpIsStandIn();

// "Die Hilfe ist in dieser Version noch nicht verfuegbar.", once per run.
void ReportHelpNotAvailable();
// For tests: the next request reports again.
void ResetHelpNotAvailableReport();

// The program start installs the stand-in (the help system replaces it later).
void InitProgramHelp();
void DoneProgramHelp();
