#include "calcui/ui/CalcUi.h"

#include "calcui/ui/FormSelectQuantity.h"
#include "calcui/ui/InfoIcon.h"
#include "calcui/ui/ItemControlClasses.h"
#include "calcui/ui/MultiSwitchGroupBox.h"

void InitCalcUi()
{
    MakeInfoIconBitmaps();
    InstallCalcChoosers();
    RegisterCalcControlClasses();
    RegisterGroupBoxClasses();
}

void DoneCalcUi()
{
    UnRegisterCalcControlClasses();
    RemoveCalcChoosers();
    FreeInfoIconBitmaps();
}
