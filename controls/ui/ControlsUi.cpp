#include "controls/ui/ControlsUi.h"

#include "controls/ui/DataModuleImages.h"
#include "controls/ui/KelBars.h"
#include "controls/ui/MxHintWindow.h"
#include "controls/ui/MxStyle.h"
#include "foundation/settings/UMainOptions.h"

#include <memory>

namespace {

std::unique_ptr<TMxHintWindow> gHintWindow;

} // namespace

void InitControlsUi()
{
    // The style object follows the application's style and palette from now on.
    MxStyle();
    CreateDataModuleImages();
    // Switching the option on forgets every stored toolbar layout at once.
    TMainOptions::SetRestoreToolBarsHandler(RestoreDefaultToolBars);
    if (gHintWindow) return;
    gHintWindow = std::make_unique<TMxHintWindow>();
    gHintWindow->Install();
}

void DoneControlsUi()
{
    // Once more at the end, so the next start shows the design layouts.
    if (MainOptions().DefaultToolBars()) RestoreDefaultToolBars();
    gHintWindow.reset();
    FreeDataModuleImages();
}

TMxHintWindow* ProgramHintWindow()
{
    return gHintWindow.get();
}
