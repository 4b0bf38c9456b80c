#pragma once

#include "foundation/decl/misctype.h"

// The platform's check-box state: shared by the painted check boxes and the two-state switches they show.
enum TCheckBoxState : Byte
{
    cbUnchecked = 0,
    cbChecked = 1,
    cbGrayed = 2
};
