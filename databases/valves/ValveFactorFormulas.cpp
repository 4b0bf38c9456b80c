#include "databases/valves/ValveFactorFormulas.h"

#include "foundation/numbers/MathUtil.h"

#include <cmath>

namespace {

Extended Bound(Extended FL2)
{
    return FL2 * (1 - 0.03L * (1 - FL2));
}

// (6 / p1)^0.125 by three roots; 1 without a usable p1.
Extended PressureFactor(Extended p1)
{
    if (IsNA(p1) || p1 <= 0) return 1;
    return std::sqrt(std::sqrt(std::sqrt(6 / p1)));
}

} // namespace

bool EvaluateModifierPoly(const std::array<Extended, 10>& Coefficients, Extended R, Extended& P)
{
    bool anyNonZero = false;
    for (Extended c : Coefficients) {
        if (IsNA(c)) return false;
        anyNonZero = anyNonZero || c != 0;
    }
    if (!anyNonZero) return false;
    // Coefficients are data of double precision.
    Extended p = 0;
    for (int i = 9; i >= 0; --i)
        p = p * R + static_cast<Extended>(static_cast<double>(Coefficients[static_cast<std::size_t>(i)]));
    P = p;
    return true;
}

Extended CheckZyFL2(Extended Zy, Extended FL2)
{
    if (AreAvail(Zy, FL2)) return std::min(Zy, Bound(FL2));
    return Zy;
}

Extended CheckKcFl2(Extended Kc, Extended FL2, Extended Zy, bool ZyBased)
{
    Extended r = Kc;
    if (AreAvail(Kc, FL2)) r = std::min(r, Bound(FL2));
    if (AreAvail(Kc, FL2, Zy)) {
        const Extended floor = ZyBased ? Zy * (1 + 0.03L * (1 - Zy)) : (FL2 + Zy) / 2;
        r = std::max(r, floor);
    }
    return r;
}

Extended TValveFactorFormulas::CalculateXfZ(Extended C, Extended Fd, Extended FL2, Extended p1)
{
    if (!AreAvail(C, Fd, FL2)) return NA;
    if (FL2 > 0 && C >= 0) {
        const Extended d = 1 + 3 * Fd * std::sqrt(C / std::sqrt(FL2));
        if (d > 0) return 0.9L / std::sqrt(d) * PressureFactor(p1);
    }
    // The faults, reported as such.
    const Extended x = Quot(0.9L, Radi(1 + 3 * Fd * Radi(Quot(C, Radi(FL2)))));
    return x * PressureFactor(p1);
}

Extended TValveFactorFormulas::CalculateXfZPerforatedPlug(Extended dH, Extended Fd, Extended FL2, Extended p1)
{
    if (!AreAvail(dH, Fd, FL2)) return NA;
    const Extended x = Quot(1, Radi(4.5L + Quot(1650 * dH * dH, Fd * Fd * Radi(FL2))));
    return x * PressureFactor(p1);
}

void TValveFactorFormulas::Calculatefd(Extended& Fd, Extended Fd75, Extended Kv, Extended Kvs, int ValveTypeId,
                                   int TrimType, teCvInwardFlow InwardFlow, bool UseCurves,
                                   const IValveDescription* ValveDescription)
{
    Fd = NA;
    try {
        if (ValveDescription && UseCurves && ValveDescription->GetCurveValid(vmFd)) {
            Extended phi = (AreAvail(Kv, Kvs) && Kvs != 0) ? Kv / Kvs : 0.75L;
            phi = std::min(phi, Extended(1));
            bool outside = false;
            const Extended v = ValveDescription->GetCurveValue(vmFd, phi, outside);
            Fd = IsAvail(v) ? std::min(v, Extended(1)) : NA;
        } else if (AreAvail(Fd75, Kv, Kvs)) {
            CorrectedModifier7Fd(Fd, Fd75, Kv, Kvs, ValveTypeId, TrimType, InwardFlow,
                                 ValveDescription ? &ValveDescription->ValveDataStore() : nullptr);
        } else {
            Fd = Fd75;
        }
    } catch (const std::exception&) {
        Fd = NA;
    }
}

void TValveFactorFormulas::CorrectedModifier7Fd(Extended& Fd, Extended Fd75, Extended Kv, Extended Kvs, int, int,
                                            teCvInwardFlow, const trValveDataStore* Store)
{
    if (IsNA(Fd75)) {
        Fd = NA;
        return;
    }
    Extended phi = (AreAvail(Kv, Kvs) && Kv * Kvs != 0) ? Kv / Kvs : 1;
    phi = std::min(phi, Extended(1));
    Extended p = 1;
    if (!Store || !EvaluateModifierPoly(Store->fdPoly, phi, p)) {
        Fd = Fd75;
        return;
    }
    Fd = std::clamp(Fd75 * p, Extended(0), Extended(1));
}
