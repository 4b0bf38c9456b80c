#pragma once

// The chart windows' start: the parameter study behind the number field (F6) and behind the control-valve
// window's resistance optimisation.
void InitChartsUi();
void DoneChartsUi();
