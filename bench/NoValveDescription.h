#pragma once

// A valve description without a valve: the engine sizes from the factors set on it alone.

#include "physics/ControlValve.h"

namespace bench_sizing {

class TNoValveDescription : public IValveDescription
{
public:
    bool GetCurveValid(teVMs) const override { return false; }
    Extended GetCurveValue(teVMs, Extended, bool& outside) const override
    {
        outside = false;
        return NA;
    }
    Extended GetInvCurveValue(teVMs, Extended, bool& outside) const override
    {
        outside = false;
        return NA;
    }
    bool ValveFound() const override { return false; }
    const trValveDataStore& ValveDataStore() const override { return FStore; }
    bool GetHasdLaFunctions() const override { return false; }
    ISeriesSoundTable& SeriesSoundLevels() override { throw ENoNoiseValveDescription(); }

private:
    trValveDataStore FStore = EmptyValveDataStore();
};

} // namespace bench_sizing
