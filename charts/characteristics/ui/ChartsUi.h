#pragma once

// The charts' start and end above the calculation window.
void InitChartsUi();
void DoneChartsUi();
