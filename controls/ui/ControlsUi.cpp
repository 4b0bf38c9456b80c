#include "controls/ui/ControlsUi.h"

#include "controls/ui/MxHintWindow.h"

#include <memory>

namespace {

std::unique_ptr<TMxHintWindow> gHintWindow;

} // namespace

void InitControlsUi()
{
    if (gHintWindow) return;
    gHintWindow = std::make_unique<TMxHintWindow>();
    gHintWindow->Install();
}

void DoneControlsUi()
{
    gHintWindow.reset();
}

TMxHintWindow* ProgramHintWindow()
{
    return gHintWindow.get();
}
