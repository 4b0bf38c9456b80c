#pragma once

// Registers the value-dialog components by class name, so that the calculation windows make the real ones in
// place of their stand-ins, and installs the valve curve charts as the viewer of a valve's curves; Done withdraws
// them.
void InitDbDialogs();
void DoneDbDialogs();
