#include "calcui/ui/CalcUi.h"

#include "calcui/ui/FormSelectQuantity.h"
#include "calcui/ui/InfoIcon.h"
#include "calcui/ui/MakeControlVisible.h"

void InitCalcUi()
{
    MakeInfoIconBitmaps();
    InstallCalcChoosers();
    InstallMakeControlVisible();
}

void DoneCalcUi()
{
    RemoveMakeControlVisible();
    RemoveCalcChoosers();
    FreeInfoIconBitmaps();
}
