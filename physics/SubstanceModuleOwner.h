#pragma once

// What a module of an operating point asks of the calculation document that owns it and carries the fluid:
// the document's compound substance module of operating point 1. The document implements it; the resistor
// module clones that compound module's inner substance module for the states along its stages.

class TCCMSubstances;

class ISubstanceModuleOwner
{
public:
    virtual ~ISubstanceModuleOwner() = default;
    // The compound substance module of operating point 1; null while the document has none.
    virtual TCCMSubstances* GetCCMSubstances1() const = 0;
};
