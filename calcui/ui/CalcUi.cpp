#include "calcui/ui/CalcUi.h"

#include "calcui/ui/FormSelectQuantity.h"
#include "calcui/ui/InfoIcon.h"
#include "calcui/ui/ItemControlClasses.h"

void InitCalcUi()
{
    MakeInfoIconBitmaps();
    InstallCalcChoosers();
    RegisterCalcControlClasses();
}

void DoneCalcUi()
{
    UnRegisterCalcControlClasses();
    RemoveCalcChoosers();
    FreeInfoIconBitmaps();
}
