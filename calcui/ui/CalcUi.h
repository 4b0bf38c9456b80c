#pragma once

// What the calculation controls install at program start: the quantity chooser and the item chooser, and the
// pictures of the state icons, made from the shared info-icon images (after InitControlsUi). DoneCalcUi removes
// them before the application object goes.
void InitCalcUi();
void DoneCalcUi();
