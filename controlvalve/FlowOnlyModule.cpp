/*
 * Builds a TCMAllFlow and hands it to the given component.
 */
#include "controlvalve/FlowOnlyModule.h"

#include "physics/CMFlow.h"

TCalcModule* NewFlowOnlyModule(TCalcComponent& owner)
{
    return owner.InsertComponent(std::make_unique<TCMAllFlow>(&owner));
}
