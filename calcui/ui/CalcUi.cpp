#include "calcui/ui/CalcUi.h"

#include "calcui/ui/FormSelectQuantity.h"
#include "calcui/ui/InfoIcon.h"

void InitCalcUi()
{
    MakeInfoIconBitmaps();
    InstallCalcChoosers();
}

void DoneCalcUi()
{
    RemoveCalcChoosers();
    FreeInfoIconBitmaps();
}
