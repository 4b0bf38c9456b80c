#include "app/options/OptionsHelpRouter.h"

#include "foundation/gui/HelpRouterLink.h"
#include "foundation/ui/KelDictionary.h"
#include "foundation/ui/UiService.h"

namespace {
IOptionsHelpRouter* gRouter = nullptr;
} // namespace

void TStandInOptionsHelpRouter::SetHelpFile(const QString& file)
{
    FHelpFile = file;
    if (IHelpRouter* router = HelpRouter()) router->SetHelpFile(file);
}

void TStandInOptionsHelpRouter::ClearContextIdHandler()
{
    if (IHelpRouter* router = HelpRouter()) router->SetContextIdHandler({});
}

void TStandInOptionsHelpRouter::HelpContext(int)
{
    KelMessageDlg(Translate(QStringLiteral("Die Hilfe ist in dieser Version noch nicht verfuegbar.")),
                  mtInformation, MsgButtons({mbOK}), 0);
}

TStandInOptionsHelpRouter& StandInOptionsHelpRouter()
{
    // Built on the first call and kept until the program ends, so references to it stay valid.
    static TStandInOptionsHelpRouter standIn;
    return standIn;
}

IOptionsHelpRouter& OptionsHelpRouter()
{
    return gRouter ? *gRouter : StandInOptionsHelpRouter();
}

void SetOptionsHelpRouter(IOptionsHelpRouter* router)
{
    gRouter = router;
}
