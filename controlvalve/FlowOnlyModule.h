#pragma once

// The document's own flow-conversion module, made where the flow module's declarations do not meet the fluid
// headers (both declare a gas-medium enumeration).

class TCalcComponent;
class TCalcModule;

// A TCMAllFlow owned by the component.
TCalcModule* NewFlowOnlyModule(TCalcComponent& owner);
