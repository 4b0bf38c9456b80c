// Pulp suspensions flow less than water at a given pressure drop: the flow is divided by a factor
// interpolated between the measured curves of the pulp kind over the consistency.

#include "databases/valves/CDSCurves.h"
#include "physics/ControlValve.h"

namespace {

// Reads the factor at the pressure drop and holds it between 0 and 1, so that pulp never counts as
// flowing better than water. A curve without a value gives NA.
Extended CalculateKValue(Extended Dp, Byte Index, TEPulpeType Kind)
{
    const Extended k = ReadCurve(tControlValve::PulpeName(Index, Kind, false), Dp);
    if (IsNA(k)) return NA;
    return std::clamp(k, Extended(0), Extended(1));
}

void CheckForPlugs(TECVFlowType& FlowType, Extended Dp, Extended XPulp, TEPulpeType Kind)
{
    // The minimum curve is read over the consistency in percent, not the fraction. Without a value
    // the flow type stays as it was.
    const Extended dpMin = ReadCurve(tControlValve::PulpeName(0, Kind, true), XPulp);
    if (IsAvail(dpMin) && Dp < dpMin) FlowType = ftPlugs;
}

} // namespace

QString tControlValve::PulpeName(Byte Index, TEPulpeType Kind, bool MinimumCurve)
{
    static const char* const kinds[] = {"Kraft", "Mechanical", "Recycled"};
    const QString head = QStringLiteral("Pulpe (") + QLatin1String(kinds[Kind <= ptRecycled ? Kind : 0]) +
                         QStringLiteral(") ");
    if (MinimumCurve) return head + QStringLiteral("min.") + QChar(0x00D9) + QLatin1Char('p');
    // The name is the key for ReadCurve, so its spacing matters: the number is padded to two
    // places, index 2 giving " 4%" and index 5 "10%".
    return head + QStringLiteral("%1").arg(2 * Index, 2, 10, QLatin1Char(' ')) + QLatin1Char('%');
}

void tControlValve::FindPulpeIndex(Byte& Upper, Byte& Lower, Extended Consistency)
{
    static constexpr Extended limits[] = {0.02L, 0.04L, 0.06L, 0.08L, 0.10L, 0.12L, 0.14L, 0.161L};
    for (Byte i = 0; i < 8; ++i)
        if (Consistency <= limits[i]) {
            // Index i stands for the curve at 2i percent: 0.05 gives 2 and 3, the curves for 4 and
            // 6 %.
            Lower = i;
            Upper = static_cast<Byte>(i + 1);
            return;
        }
    Lower = Upper = 8;
}

void tControlValve::CalculatefPulpQm(Extended& FPulp, TECVFlowType& FlowType, TEPhase Phase,
                                     teCalculatedPhase CalcPhase, TEPulpeType Kind, teSubstanceType Substance,
                                     Extended XPulp, Extended Dp)
{
    // Anything but liquid pulp keeps 1, no effect.
    FPulp = 1;
    if (CalcPhase == cpSolid) {
        FlowType = ftUndefined;
        return;
    }
    if (CalcPhase != cpUndef) {
        const bool liquidLike = LiquidLikePhase(Phase, CalcPhase);
        if (liquidLike != (Phase == phLiquid)) {
            FlowType = ftUndefined;
            return;
        }
    }
    if (Phase != phLiquid || Substance != stPulpe) return;
    FPulp = NA;
    if (!AreAvail(XPulp, Dp)) return;
    try {
        CheckForPlugs(FlowType, Dp, XPulp, Kind);
        Byte upper = 0, lower = 0;
        FindPulpeIndex(upper, lower, XPulp / 100);
        // There is no curve for 0 %; that end is plain water with factor 1.
        const Extended kLow = lower == 0 ? 1 : CalculateKValue(Dp, lower, Kind);
        // Equal indices mean more than 16.1 %, beyond the curves, and the factor stays NA.
        if (lower == upper) return;
        const Extended kUp = CalculateKValue(Dp, upper, Kind);
        if (!AreAvail(kLow, kUp)) return;
        // Linear between the two curves: 5 % with 0.9 at 4 % and 0.8 at 6 % gives 0.85.
        FPulp = kLow + (XPulp - 2 * lower) * (kUp - kLow) / (2 * (upper - lower));
    } catch (const ECDSCurves&) {
        throw;
    } catch (const std::exception&) {
        FPulp = NA;
    }
}

Extended tControlValve::GetfPulpQm()
{
    if (!IsFresh(vFPulpQm)) {
        Computing(vFPulpQm, [&] {
            // FFlowType is passed by reference, so reading the factor can also change the flow
            // type.
            CalculatefPulpQm(FfPulpQm, FFlowType, FPhase, FCalculatedPhase, FPulpeType, FSubstanceType,
                             FxPulp, GetDp());
        });
    }
    return FfPulpQm;
}
