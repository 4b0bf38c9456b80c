// The flow range of the chosen valve on the installed characteristic.

#include "controlvalve/MCM3ControlValves.h"

#include "foundation/process/TypUtils.h"

void TCustomMCM3ControlValves::CalculateQMax(bool) {}
void TCustomMCM3ControlValves::CheckQMax() {}
void TCustomMCM3ControlValves::CalculateQMin() {}
Extended TCustomMCM3ControlValves::GetMinKv() { return NA; }
Extended TCustomMCM3ControlValves::GetMinQAp() const { return NA; }
void TCustomMCM3ControlValves::LookForH100(Extended& result, Extended qA, Extended) { result = qA; }
void TCustomMCM3ControlValves::LookForH0(Extended& result, Extended qA, Extended) { result = qA; }
