#include "controls/ui/ControlsUi.h"

#include "controls/ui/DataModuleImages.h"
#include "controls/ui/MxHintWindow.h"
#include "controls/ui/MxStyle.h"

#include <memory>

namespace {

std::unique_ptr<TMxHintWindow> gHintWindow;

} // namespace

void InitControlsUi()
{
    // The style object follows the application's style and palette from now on.
    MxStyle();
    CreateDataModuleImages();
    if (gHintWindow) return;
    gHintWindow = std::make_unique<TMxHintWindow>();
    gHintWindow->Install();
}

void DoneControlsUi()
{
    gHintWindow.reset();
    FreeDataModuleImages();
}

TMxHintWindow* ProgramHintWindow()
{
    return gHintWindow.get();
}
