#pragma once

// Registers the value-dialog components by class name, so that the calculation windows make the real ones in
// place of their stand-ins; Done withdraws them.
void InitDbDialogs();
void DoneDbDialogs();
