/*
 * Keeps one fixed list of the control-valve classes and walks it forwards to register and
 * backwards to take back, so both functions cover the same classes. A class missing from the list
 * is neither registered nor withdrawn here.
 */
#include "controlvalve/ControlValveInit.h"

#include "controlvalve/CCMAllFlow.h"
#include "controlvalve/MCM3ControlValves.h"
#include "controlvalve/SCM3ControlValves.h"
#include "controlvalve/SCMCVMixPhase.h"
#include "foundation/decl/MxClasses.h"

#include <array>

namespace {

// In the order they are registered; taken back in reverse.
const std::array<const TClassInfo*, 5>& Classes()
{
    // Built on the first call and kept, so both walks see the same order.
    static const std::array<const TClassInfo*, 5> list = {
        &TCCMAllFlow::StaticClassInfo(), &TMCM3ControlValves::StaticClassInfo(), &TSCM3ControlValves::StaticClassInfo(),
        &TMCMCvMixPhase::StaticClassInfo(), &TSCMCVMixPhase::StaticClassInfo()};
    return list;
}

} // namespace

void InitControlValve()
{
    for (const TClassInfo* c : Classes()) RegisterClass(*c);
}

void DoneControlValve()
{
    for (auto c = Classes().rbegin(); c != Classes().rend(); ++c) UnRegisterClass(**c);
}
