#include "app/help/ProgramHelp.h"

#include "foundation/gui/HelpRouterLink.h"
#include "foundation/ui/KelDictionary.h"
#include "foundation/ui/UiService.h"

namespace {
IProgramHelp* gHelp = nullptr;
bool gReported = false;
} // namespace

void TStandInProgramHelp::SetHelpFile(const QString& file)
{
    FHelpFile = file;
    if (IHelpRouter* router = HelpRouter()) router->SetHelpFile(file);
}

void TStandInProgramHelp::ClearContextIdHandler()
{
    if (IHelpRouter* router = HelpRouter()) router->SetContextIdHandler({});
}

void TStandInProgramHelp::HelpContext(int)
{
    ReportHelpNotAvailable();
}

void TStandInProgramHelp::HelpContent()
{
    ReportHelpNotAvailable();
}

// Every window asks for its project when it is made; only a user's request for help is answered.
std::unique_ptr<IHelpProject> TStandInProgramHelp::CreateHelpProject(TFormDevavuMain&, const QString&)
{
    return nullptr;
}

TStandInProgramHelp& StandInProgramHelp()
{
    static TStandInProgramHelp standIn;
    return standIn;
}

IProgramHelp& ProgramHelp()
{
    return gHelp ? *gHelp : StandInProgramHelp();
}

void SetProgramHelp(IProgramHelp* help)
{
    gHelp = help;
}

bool ProgramHelpIsStandIn()
{
    return &ProgramHelp() == &StandInProgramHelp();
}

void ReportHelpNotAvailable()
{
    if (gReported) return;
    gReported = true;
    KelMessageDlg(Translate(QStringLiteral("Die Hilfe ist in dieser Version noch nicht verfuegbar.")), mtInformation,
                  MsgButtons({mbOK}), 0);
}

void ResetHelpNotAvailableReport()
{
    gReported = false;
}

void InitProgramHelp()
{
    SetProgramHelp(&StandInProgramHelp());
}

void DoneProgramHelp()
{
    SetProgramHelp(nullptr);
}
