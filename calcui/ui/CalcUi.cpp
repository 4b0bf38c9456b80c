#include "calcui/ui/CalcUi.h"

#include "calcui/ui/AGTreeView.h"
#include "calcui/ui/AddDataControls.h"
#include "calcui/ui/FormSelectQuantity.h"
#include "calcui/ui/InfoIcon.h"
#include "calcui/ui/MakeControlVisible.h"

void InitCalcUi()
{
    MakeInfoIconBitmaps();
    InstallCalcChoosers();
    InstallMakeControlVisible();
    CreateFolderImages();
    InstallAddDataControls();
}

void DoneCalcUi()
{
    RemoveAddDataControls();
    FreeFolderImages();
    RemoveMakeControlVisible();
    RemoveCalcChoosers();
    FreeInfoIconBitmaps();
}
