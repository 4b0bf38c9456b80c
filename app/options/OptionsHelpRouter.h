#pragma once

#include <QString>

// What the option dialogs ask of the program's help router: the main help file while a dialog is active,
// no calculation module's context lists, and a topic by its context id. The help system installs its router
// later; until then the stand-in keeps the file and tells the user that the help cannot be shown yet.
class IOptionsHelpRouter
{
public:
    virtual ~IOptionsHelpRouter() = default;
    virtual void SetHelpFile(const QString& file) = 0;
    virtual void ClearContextIdHandler() = 0;
    virtual void HelpContext(int context) = 0;
};

class TStandInOptionsHelpRouter : public IOptionsHelpRouter
{
public:
    // Also passed on to the window router of foundation/gui when one is installed.
    void SetHelpFile(const QString& file) override;
    void ClearContextIdHandler() override;
    // "Die Hilfe ist in dieser Version noch nicht verfuegbar." as an information box.
    void HelpContext(int context) override;
    QString HelpFile() const { return FHelpFile; }

private:
    QString FHelpFile;
};

// The installed router; the stand-in of the run when none is installed. Not owned.
IOptionsHelpRouter& OptionsHelpRouter();
void SetOptionsHelpRouter(IOptionsHelpRouter* router);
TStandInOptionsHelpRouter& StandInOptionsHelpRouter();
