#pragma once

// Registers the classes of the control-valve calculation that are made by name; the program's start calls it.
void InitControlValve();
