// Whole operating points of the control-valve document: cleared, copied, exchanged, sorted; the free point
// borrowed.

#include "controlvalve/SCM3ControlValves.h"

void TCustomSCM3ControlValves::StornoOp2() {}
void TCustomSCM3ControlValves::StornoOp3() {}
void TCustomSCM3ControlValves::CopyOp2() {}
void TCustomSCM3ControlValves::CopyOp3() {}
void TCustomSCM3ControlValves::MoveOps(int) {}
void TCustomSCM3ControlValves::SortOps() {}
void TCustomSCM3ControlValves::SetApxParametersUsed(bool) {}
