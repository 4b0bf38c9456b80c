#pragma once

// Valve-factor formulas the engines share with the valve selection module (which forwards its class
// functions of these names here); they need no module instance.

#include "foundation/decl/BasicDecl.h"
#include "databases/valves/CDSValves.h"
#include "databases/valves/ValveDescription.h"

#include <array>

// The polynomial c0 + c1*r + ... + c9*r^9 of a modifier law. False when the valve has none: a coefficient is
// missing or all are zero; a factor then keeps its value at 75 %, never 0.
bool EvaluateModifierPoly(const std::array<Extended, 10>& Coefficients, Extended R, Extended& P);

// xFz limited to FL2 * (1 - 0.03 * (1 - FL2)) when both are available.
Extended CheckZyFL2(Extended Zy, Extended FL2);
// Kc limited above by the same bound, then raised to the floor of Zy (ZyBased) or of (FL2 + Zy) / 2.
Extended CheckKcFl2(Extended Kc, Extended FL2, Extended Zy, bool ZyBased);

class TValveFactorFormulas
{
public:
    // Cavitation-onset pressure ratio after IEC 60534-8-4 at the flow coefficient C (m3/h); p1 in bar.
    // Raises EMathError for a zero divisor or a negative root.
    static Extended CalculateXfZ(Extended C, Extended Fd, Extended FL2, Extended p1);
    // The same for a multi-hole plug with hole diameter dH in m.
    static Extended CalculateXfZPerforatedPlug(Extended dH, Extended Fd, Extended FL2, Extended p1);
    // Valve style modifier at the opening Kv / Kvs; never raises, NA for what cannot be computed.
    static void Calculatefd(Extended& Fd, Extended Fd75, Extended Kv, Extended Kvs, int ValveTypeId,
                            int TrimType, teCvInwardFlow InwardFlow, bool UseCurves,
                            const IValveDescription* ValveDescription);
    static void CorrectedModifier7Fd(Extended& Fd, Extended Fd75, Extended Kv, Extended Kvs, int ValveTypeId,
                                     int TrimType, teCvInwardFlow InwardFlow, const trValveDataStore* Store);
};
