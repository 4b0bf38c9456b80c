#include "controlvalve/ControlValveInit.h"

#include "controlvalve/CCMAllFlow.h"
#include "controlvalve/MCM3ControlValves.h"
#include "controlvalve/SCM3ControlValves.h"
#include "controlvalve/SCMCVMixPhase.h"
#include "foundation/decl/MxClasses.h"

void InitControlValve()
{
    RegisterClass(TCCMAllFlow::StaticClassInfo());
    RegisterClass(TMCM3ControlValves::StaticClassInfo());
    RegisterClass(TSCM3ControlValves::StaticClassInfo());
    RegisterClass(TMCMCvMixPhase::StaticClassInfo());
    RegisterClass(TSCMCVMixPhase::StaticClassInfo());
}
