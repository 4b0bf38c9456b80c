#include "calcui/ui/CalcUi.h"

#include "calcui/ui/InfoIcon.h"

void InitCalcUi()
{
    MakeInfoIconBitmaps();
}

void DoneCalcUi()
{
    FreeInfoIconBitmaps();
}
