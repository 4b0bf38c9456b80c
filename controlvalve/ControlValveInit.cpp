#include "controlvalve/ControlValveInit.h"

#include "controlvalve/CCMAllFlow.h"
#include "controlvalve/MCM3ControlValves.h"
#include "controlvalve/SCM3ControlValves.h"
#include "controlvalve/SCMCVMixPhase.h"
#include "foundation/decl/MxClasses.h"

namespace {

// In the order they are registered; taken back in reverse.
const TClassInfo* const* Classes()
{
    static const TClassInfo* const list[] = {
        &TCCMAllFlow::StaticClassInfo(),   &TMCM3ControlValves::StaticClassInfo(), &TSCM3ControlValves::StaticClassInfo(),
        &TMCMCvMixPhase::StaticClassInfo(), &TSCMCVMixPhase::StaticClassInfo(),    nullptr};
    return list;
}

} // namespace

void InitControlValve()
{
    for (const TClassInfo* const* c = Classes(); *c; ++c) RegisterClass(**c);
}

void DoneControlValve()
{
    const TClassInfo* const* first = Classes();
    const TClassInfo* const* c = first;
    while (*c) ++c;
    while (c != first) UnRegisterClass(**--c);
}
