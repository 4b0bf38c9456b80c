#pragma once

// Registers the classes of the control-valve calculation that are made by name; the program's start calls it.
void InitControlValve();
// Takes them back, so a later start in the same process lists only what it registers itself.
void DoneControlValve();
