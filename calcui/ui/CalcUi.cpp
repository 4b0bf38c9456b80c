/*
 * Sets up and tears down what the calculation controls share program-wide: icon and folder
 * pictures, choosers, control classes and the add-data controls.
 */
#include "calcui/ui/CalcUi.h"

#include "calcui/ui/AGTreeView.h"
#include "calcui/ui/AddDataControls.h"
#include "calcui/ui/FormSelectQuantity.h"
#include "calcui/ui/InfoIcon.h"
#include "calcui/ui/MakeControlVisible.h"
#include "calcui/ui/ItemControlClasses.h"
#include "calcui/ui/MultiSwitchGroupBox.h"

void InitCalcUi()
{
    MakeInfoIconBitmaps();
    InstallCalcChoosers();
    InstallMakeControlVisible();
    CreateFolderImages();
    RegisterCalcControlClasses();
    RegisterGroupBoxClasses();
    InstallAddDataControls();
}

void DoneCalcUi()
{
    // Undoes the setup in reverse, so the info-icon bitmaps, made first, go last.
    RemoveAddDataControls();
    UnRegisterCalcControlClasses();
    FreeFolderImages();
    RemoveMakeControlVisible();
    RemoveCalcChoosers();
    FreeInfoIconBitmaps();
}
