#pragma once

// What the base forms install at program start: the control information of the calc controls
// (Shift+Ctrl with a left click) opens the parameter information window of the control's form.
void InitCalcUiForms();
void DoneCalcUiForms();
