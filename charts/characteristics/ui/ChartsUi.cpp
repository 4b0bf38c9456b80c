/*
 * Installs the characteristics' side windows at start and removes them at the end.
 */
#include "charts/characteristics/ui/ChartsUi.h"

#include "charts/characteristics/ui/CVCharacteristics.h"

void InitChartsUi() { InstallCharacteristicsSideWindows(); }

void DoneChartsUi() { RemoveCharacteristicsSideWindows(); }
