// What is derived from the filed grid: travel over flow, the gains per unit of travel with flow and pressures
// as fractions of their largest values, and the control range in which the flow gain stays in its band.

#include "charts/characteristics/PQCharacteristics.h"

#include "controlvalve/MCM3ControlValves.h"
#include "controlvalve/SCM3ControlValves.h"

#include <cmath>

namespace Charts {

namespace {

// A difference that is not available when either side is not.
Extended Sub(Extended a, Extended b) { return HasValue(a) && HasValue(b) ? a - b : NA; }

Extended Scale(Extended v, Extended f) { return HasValue(v) ? v * f : NA; }

Extended Abs(Extended v) { return HasValue(v) ? std::abs(v) : NA; }

void Raise(Extended& max, Extended v)
{
    if (HasValue(v) && v > max) max = v;
}

void ClearGains(tAStrokePos& p)
{
    for (tStrokePosFieldsIndex f : {sfDqdh, sfDq2dh, sfDp1dh, sfDp2dh, sfDdpdh}) p[f] = NA;
}

} // namespace

void tPQCharacteristics::CalculateHOverQ()
{
    const Extended step = HasValue(MaxQ) ? MaxQ / 100 : NA;
    fHOverQ[0] = 0;
    int j = 0;
    for (int i = 1; i <= 100; ++i) {
        try {
            const Extended q = i * step;
            while (j < 100 && (!HasValue(fCurveValuesField[j][sfQm]) || fCurveValuesField[j][sfQm] < q)) ++j;
            const Extended qPrev = j == 0 ? 0 : fCurveValuesField[j - 1][sfQm];
            const Extended hPrev = j == 0 ? 0 : fCurveValuesField[j - 1][sfH];
            const tAStrokePos& p = fCurveValuesField[j];
            const Extended ratio = Quot(Sub(q, qPrev), Sub(p[sfQm], qPrev));
            const Extended h = HasValue(ratio) && HasValue(hPrev) ? hPrev + ratio * Sub(p[sfH], hPrev) : NA;
            fHOverQ[i] = HasValue(h) ? h : 0;
        } catch (const std::exception&) {
            fHOverQ[i] = 0;
        }
    }
}

void tPQCharacteristics::CalculateDQDH()
{
    TCustomMCM3ControlValves& o = *fSCMOriginal->GetMCMControlValves();
    for (int i : {0, 1, 100}) ClearGains(fCurveValuesField[i]);
    fCurveValuesField[1].vDynX = 1;
    fCurveValuesField[100].vDynX = o.vDyn->GetCalcValue();
    fCurveValuesField[100][sfQq100] = 100;
    const Extended P = GetMaxP();
    for (int i = 0; i < 100; ++i) {
        tAStrokePos& p = fCurveValuesField[i];
        if (!p.Valid) {
            ClearGains(p);
            continue;
        }
        try {
            p[sfQq100] = Scale(Quot(p[sfQm], MaxQ), 100);
        } catch (const std::exception&) {
            p[sfQq100] = NA;
        }
        try {
            fSCMOriginal->SetQmx(p[sfQm]);
            p.vDynX = fSCMOriginal->GetVdynXValue();
        } catch (const std::exception&) {
            p.vDynX = NA;
        }
        if (i <= 1 || !fCurveValuesField[i - 1].Valid) continue;
        const tAStrokePos& b = fCurveValuesField[i - 1];
        try {
            const Extended dh = Scale(Sub(p[sfH], b[sfH]), 0.01L);
            if (dh == 0) throw EMathError(QStringLiteral("Division by Zero: deltaH"));
            const Extended dq = Quot(Sub(p[sfQm], b[sfQm]), MaxQ);
            const Extended q = Quot(p[sfQm], MaxQ);
            const Extended dq2 = HasValue(q) && HasValue(dq) ? q * 2 * dq : NA;
            const Extended dp1 = Quot(Sub(p[sfP1], b[sfP1]), P);
            const Extended dp2 = Quot(Sub(p[sfP2], b[sfP2]), P);
            const Extended ddp = Quot(Sub(p[sfDp], b[sfDp]), P);
            p[sfDqdh] = Quot(dq, dh);
            p[sfDp1dh] = Abs(Quot(dp1, dh));
            p[sfDp2dh] = Abs(Quot(dp2, dh));
            p[sfDdpdh] = Abs(Quot(ddp, dh));
            p[sfDq2dh] = Abs(Quot(dq2, dh));
            Raise(MaxDQDH, p[sfDqdh]);
            Raise(MaxDQ2DH, p[sfDq2dh]);
            Raise(Maxdp1dh, p[sfDp1dh]);
            Raise(Maxdp2dh, p[sfDp2dh]);
            Raise(Maxddpdh, p[sfDdpdh]);
        } catch (const std::exception&) {
            ClearGains(p);
        }
    }
}

// A control range is made of the grid points whose flow gain lies in the band about the gain at index. A gain
// is the backward difference from the point below, so the range's flows run from the point below its lowest
// member to its highest member. Points not filed are passed over; a filed point without a gain, or with one
// outside the band, ends the range. A point without a positive gain centres no band and has no range: taking
// the whole characteristic for it would pass every operating point as controllable.
void tPQCharacteristics::GetControl(int index, Extended& hLow, Extended& hHigh, Extended ratio, Extended& qLow,
                                    Extended& qHigh)
{
    hLow = hHigh = qLow = qHigh = NA;
    if (index < 1 || index > 99) return;
    const Extended g = MaxDQDH;
    const Extended s = HasValue(ratio) && ratio >= 1 ? Radi(ratio) : Extended(NA);
    const Extended gi = fCurveValuesField[index][sfDqdh];
    if (!HasValue(g) || !HasValue(gi) || !HasValue(s) || gi <= 0) return;
    Extended gH = gi * s, gL = gi / s;
    if (gH > g) {
        gH = g;
        gL = g / ratio;
    }
    RangeInGainBand(index, gL, gH, hLow, hHigh, qLow, qHigh);
}

void tPQCharacteristics::RangeInGainBand(int index, Extended gL, Extended gH, Extended& hLow, Extended& hHigh,
                                         Extended& qLow, Extended& qHigh) const
{
    hLow = hHigh = qLow = qHigh = NA;
    if (index < 1 || index > 100 || !HasValue(gL) || !HasValue(gH)) return;
    const auto inBand = [this, gL, gH](int j) {
        const Extended v = fCurveValuesField[j][sfDqdh];
        return HasValue(v) && v >= gL && v <= gH;
    };
    if (!inBand(index)) return;
    int lo = index;
    for (int j = index - 1; j >= 1; --j) {
        if (!fCurveValuesField[j].Valid) continue;
        if (!inBand(j)) break;
        lo = j;
    }
    int hi = index;
    for (int j = index + 1; j <= 100; ++j) {
        if (!fCurveValuesField[j].Valid) continue;
        if (!inBand(j)) break;
        hi = j;
    }
    const tAStrokePos& below = fCurveValuesField[lo - 1];
    const tAStrokePos& low = below.Valid && HasValue(below[sfQm]) ? below : fCurveValuesField[lo];
    hLow = low[sfH];
    qLow = low[sfQm];
    hHigh = fCurveValuesField[hi][sfH];
    qHigh = fCurveValuesField[hi][sfQm];
}

bool tPQCharacteristics::CheckOpsControl()
{
    OptControlH = NA;
    TCustomMCM3ControlValves& o = *fSCMOriginal->GetMCMControlValves();
    const Extended r = o.LoopGainRatio->GetCalcValue();
    const Extended ratio = HasValue(r) ? r : 4;
    const Extended validOps = o.NoOfValidOps->GetCalcValue();
    std::vector<Extended> flows{o.Qm->GetCalcValue()};
    if (HasValue(validOps) && validOps > 1) flows.push_back(o.QmAp2->GetCalcValue());
    if (HasValue(validOps) && validOps > 2) flows.push_back(o.QmAp3->GetCalcValue());
    for (int i = 99; i >= 1; --i) {
        Extended hLow = NA, hHigh = NA, qLow = NA, qHigh = NA;
        GetControl(i, hLow, hHigh, ratio, qLow, qHigh);
        bool inside = true;
        for (Extended q : flows)
            inside = inside && HasValue(q) && HasValue(qLow) && HasValue(qHigh) && qLow <= q && q <= qHigh;
        if (inside) {
            OptControlH = i;
            return true;
        }
    }
    return false;
}

} // namespace Charts
