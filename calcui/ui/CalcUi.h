#pragma once

// What the calculation controls install at program start: the pictures of the state icons, made from the
// shared info-icon images (after InitControlsUi). DoneCalcUi frees them before the application object goes.
void InitCalcUi();
void DoneCalcUi();
