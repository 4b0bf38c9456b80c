#include "flowbasics/uOrificePlates.h"

#include "databases/curves/CurveLookup.h"
#include "foundation/numbers/MathUtil.h"
#include "foundation/numbers/MxMath.h"

#include <algorithm>
#include <cmath>

namespace {

// Reynolds numbers beyond which every edition counts the flow as turbulent,
// and below which the newer editions count it as laminar.
constexpr Extended cTurbulentRe = 100000;
constexpr Extended cLaminarRe = 10;
// Lower end of the 1989 edition's transitional curve.
constexpr Extended cOldTransitionRe = 22.91L;
// Kv/D^2 from which a trim counts as full size, and its cap.
constexpr Extended cFullTrimRatio = 0.0137L;
constexpr Extended cMaxTrimRatio = 0.4L;
constexpr Extended cN32Baumann = 138;
constexpr Extended cN32EN60534 = 140;
constexpr Extended cN2 = 0.0016L;
constexpr Extended cN4 = 0.0707L;

// The curves are fitted over the natural logarithm of the bore in mm.
Extended CurveOfBore(const QString& Name, Extended D)
{
    if (IsNA(D))
        return NA;
    const Extended lnD = XLn(D);
    if (lnD == NA)
        return NA;
    bool clipped = false;
    return SystemCurveValue(SystemCurves(), Name, lnD, clipped);
}

const QString& ViscosityCurveName()
{
    static const QString name = QStringLiteral("Viscosity F(Re)");
    return name;
}

// Fr and the flow type as one result: the type is only ever reported
// together with a factor.
struct TFr
{
    Extended Fr = NA;
    TECVFlowType Type = ftUndefined;
};

TFr Turbulent()
{
    return {1, ftTurbulent};
}

// The 1989 edition: a power law below the curve's range, the system curve
// over log10 Re in the transition.
TFr frOld(Extended Re)
{
    if (Re < cOldTransitionRe) {
        const Extended p = XPow(Re, 0.66L);
        return p == NA ? TFr{} : TFr{0.02L * p, ftLaminar};
    }
    const Extended lg = XLog10(Re);
    if (lg >= 5)
        return Turbulent();
    bool clipped = false;
    const Extended curve = SystemCurveValue(SystemCurves(), ViscosityCurveName(), lg, clipped);
    if (curve == NA)
        return {};
    const Extended fr = std::min<Extended>(1, curve);
    return {fr, fr < 1 ? ftTransient : ftTurbulent};
}

// Exponent n of the newer editions from the trim's Kv/D^2.
Extended TrimExponent(Extended Kv, Extended D, Extended N32)
{
    const Extended ratio = XDiv(Kv, D * D);
    if (ratio == NA)
        return NA;
    const Extended c = std::min(ratio, cMaxTrimRatio);
    if (c < cFullTrimRatio) {
        const Extended p = XPow(c, 2.0L / 3);
        return p == NA ? NA : 1 + N32 * p;
    }
    return XDiv(cN2, c * c);
}

TECVFlowType FlowTypeBaumann(Extended FrLam, Extended FrTrans)
{
    if (FrTrans >= FrLam)
        return ftLaminar;
    return FrTrans < 1 ? ftTransient : ftTurbulent;
}

// The lesser factor below 1 governs.
TECVFlowType GetFlowType(Extended FrLam, Extended FrTrans)
{
    const bool lam = FrLam > 0 && FrLam < 1;
    const bool trans = FrTrans > 0 && FrTrans < 1;
    if (lam && trans)
        return FrTrans >= FrLam ? ftLaminar : ftTransient;
    if (lam)
        return ftLaminar;
    if (trans)
        return ftTransient;
    return ftTurbulent;
}

TFr frBaumann(Extended Re, Extended Kv, Extended D)
{
    if (Re > cTurbulentRe)
        return Turbulent();
    const Extended n = TrimExponent(Kv, D, cN32Baumann);
    if (n == NA)
        return {};
    const Extended root = XSqrt(Re * n);
    if (root == NA)
        return {};
    const Extended frLam = 0.026L * root;
    Extended frTrans = 1;
    TECVFlowType type = ftLaminar;
    if (Re > cLaminarRe) {
        frTrans = XPow(Re * 1e-4L, XDiv(1, XLog10(Re) + n + 1));
        if (frTrans == NA)
            return {};
        type = FlowTypeBaumann(frLam, frTrans);
    }
    return {std::min({Extended(1), frLam, frTrans}), type};
}

TFr frEN60534(Extended Re, Extended Kv, Extended D, Extended Fl2)
{
    if (Re > cTurbulentRe)
        return Turbulent();
    const Extended n = TrimExponent(Kv, D, cN32EN60534);
    if (n == NA)
        return {};
    const Extended root = XSqrt(XDiv(Re * n, Fl2));
    if (root == NA)
        return {};
    const Extended frLam = 0.026L * root;
    Extended frTrans = 1;
    TECVFlowType type = ftLaminar;
    if (Re > cLaminarRe) {
        const Extended q = XDiv(Fl2, n);
        if (q == NA || q < 0)
            return {};
        const Extended p = std::sqrt(std::sqrt(q));
        frTrans = 1 + 0.33L * p * XLog10(Re / 10000);
        type = GetFlowType(frLam, frTrans);
    }
    Extended fr = 1;
    if (type == ftLaminar)
        fr = std::min<Extended>(1, frLam);
    else if (type == ftTransient)
        fr = std::min<Extended>(1, frTrans);
    if (Equal(fr, 1, 8))
        type = ftTurbulent;
    return {fr, type};
}

} // namespace

void tOrificePlateFormulas::CalculateRe(Extended& Re, teCvViscosityNorm Edition, Extended D, Extended Eta,
                                        Extended Qm, Extended Fd, Extended Fl2, Extended Rho, Extended Dp, Extended Kv)
{
    Re = NA;
    if (!AreAvail(D, Eta, Qm, Fd, Fl2))
        return;
    Extended re = NA;
    switch (Edition) {
    case vnIEC89: {
        if (!AreAvail(Rho, Dp) || Rho == 0 || Fl2 == 0 || Eta == 0)
            return;
        const Extended inner = XSqrt(XDiv(Dp, Rho * Fl2));
        const Extended outer = inner == NA ? NA : XSqrt(Qm / Rho * inner);
        if (outer == NA)
            return;
        re = 0.396L * Fd * Rho / Eta * outer;
        break;
    }
    case vnIEC94:
    case vnEN60534_2000: {
        if (!IsAvail(Kv) || !(Fl2 > 0) || !(Eta > 0) || !(Kv > 0))
            return;
        re = cN4 * Fd * Qm / (Eta * std::sqrt(std::sqrt(Fl2) * Kv));
        if (Edition == vnEN60534_2000) {
            // The fourth root as two square roots: exact to the last bit of an Extended, and far cheaper than
            // a power.
            const Extended base = XDiv(Fl2 * Kv * Kv, cN2 * IntPow(D, 4));
            if (base == NA || !(base + 1 >= 0))
                return;
            const Extended factor = std::sqrt(std::sqrt(base + 1));
            re *= factor;
        }
        break;
    }
    default:
        return;
    }
    re = NAIfInvalid(re);
    if (re != NA && re > 0)
        Re = re;
}

void tOrificePlateFormulas::CalculatefrQm(Extended& Fr, TECVFlowType& FlowType, Extended Re, Extended Kv,
                                          Extended /*Kvs*/, Extended D, Extended Fl2, teCvViscosityNorm Edition, bool NoCorrection)
{
    FlowType = ftUndefined;
    if (NoCorrection || !IsAvail(Re)) {
        Fr = 1;
        return;
    }
    TFr result;
    switch (Edition) {
    case vnIEC89:
        result = frOld(Re);
        break;
    case vnIEC94:
        if (AreAvail(Kv, D) && D > 0)
            result = frBaumann(Re, Kv, D);
        break;
    case vnEN60534_2000:
        if (AreAvail(Kv, D, Fl2) && D > 0)
            result = frEN60534(Re, Kv, D, Fl2);
        break;
    default:
        break;
    }
    result.Fr = NAIfInvalid(result.Fr);
    Fr = result.Fr;
    if (result.Fr != NA)
        FlowType = result.Type;
}

void tOrificePlateFormulas::Fl2OfOrifice(Extended& Fl2, bool Orifice, Extended D)
{
    static const QString orifice = QStringLiteral("Resistance Fl2 (orifice)");
    static const QString silencer = QStringLiteral("Resistance Fl2 (silencer)");
    Fl2 = CurveOfBore(Orifice ? orifice : silencer, D);
}

void tOrificePlateFormulas::ZYOfOrifice(Extended& Zy, Extended D)
{
    // Two blanks before the parenthesis: the stored name.
    static const QString name = QStringLiteral("Resistance zy  (orifice)");
    Zy = CurveOfBore(name, D);
}
