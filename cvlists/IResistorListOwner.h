#pragma once

#include "physics/CMResistor.h"

#include <QString>
#include <memory>
#include <vector>

// What the resistor lists read of a control-valve document: the stages of the resistor module of operating
// point 1 and the display unit of a parameter of its main module, point 1, by the document's property name.
class IResistorListOwner
{
public:
    virtual ~IResistorListOwner() = default;
    virtual const std::vector<std::unique_ptr<tAResistor>>& GetResistorList() const = 0;
    // The current display unit (CalcUnitNo) of the parameter named "t2", "p2", "kv", ...
    virtual int ParameterCalcUnitNo(const QString& name) const = 0;
};
