#pragma once

// What the calculator keeps between its uses, below a settings section: whether the memory and formula panel
// is shown, the memory register, the user's own memories (group 0) and the formulas. Numbers are stored with
// "." whatever the locale; imported groups, the angle mode, the number format and the precision are not kept.

#include <QString>

class TCalculatorEngine;

// Adds the stored memories and formulas to the engine and sets its memory register; returns the panel flag.
// Missing values give their defaults.
bool LoadCalculatorEnvironment(TCalculatorEngine& Engine, const QString& Section);
// Writes the state and removes the numbered values beyond the last one written, so no stale entry remains.
// A refused write raises ERegistryError.
void SaveCalculatorEnvironment(const TCalculatorEngine& Engine, const QString& Section, bool PanelShown);
