#include "calcui/ui/CalcUi.h"

#include "calcui/ui/AGTreeView.h"
#include "calcui/ui/FormSelectQuantity.h"
#include "calcui/ui/InfoIcon.h"
#include "calcui/ui/MakeControlVisible.h"

void InitCalcUi()
{
    MakeInfoIconBitmaps();
    InstallCalcChoosers();
    InstallMakeControlVisible();
    CreateFolderImages();
}

void DoneCalcUi()
{
    FreeFolderImages();
    RemoveMakeControlVisible();
    RemoveCalcChoosers();
    FreeInfoIconBitmaps();
}
