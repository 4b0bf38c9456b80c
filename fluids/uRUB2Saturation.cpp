// The saturation-line and state functions of given arguments: they call the
// library directly and leave the fluid's state alone.
#include "fluids/uRUB2.h"

#include "foundation/numbers/MathUtil.h"
#include "foundation/numbers/MxMath.h"
#include "foundation/numbers/uWSConst.h"

namespace {
Extended PlusIfAvail(Extended v, Extended d)
{
    return IsAvail(v) ? v + d : NA;
}
Extended TimesIfAvail(Extended v, Extended f)
{
    return IsAvail(v) ? v * f : NA;
}
} // namespace

Extended tRUBDLLInterface::MolarResult(Extended Value, bool Multiply)
{
    if (!fUseMols) return Value;
    const Extended M = GetM();
    if (!AreAvail(Value, M)) return NA;
    return Multiply ? NAIfInvalid(Value * M) : XDiv(Value, M);
}

Extended tRUBDLLInterface::MolarInput(Extended Value, bool Density)
{
    if (!fUseMols) return Value;
    const Extended M = GetM();
    if (!AreAvail(Value, M)) return NA;
    return Density ? NAIfInvalid(Value * M) : XDiv(Value, M);
}

Extended tRUBDLLInterface::GetHOTD(Extended T, Extended Rho)
{
    Bind();
    return MolarResult(CallTRhoFunction(Two(reHOTD), T, Rho, FluidNo()), true);
}

Extended tRUBDLLInterface::GetCpOTD(Extended T, Extended Rho)
{
    Bind();
    return CallTRhoFunction(Two(reCPOTD), T, Rho, FluidNo());
}

Extended tRUBDLLInterface::GetCvOTD(Extended T, Extended Rho)
{
    Bind();
    return CallTRhoFunction(Two(reCVOTD), T, Rho, FluidNo());
}

Extended tRUBDLLInterface::GetEtaOTD(Extended T, Extended Rho)
{
    Bind();
    return CallTRhoFunction(Two(reVISOTD), T, Rho, FluidNo());
}

Extended tRUBDLLInterface::GetLambdaOTD(Extended T, Extended Rho)
{
    Bind();
    return CalculateLambda(Two(reTCONOTD), T, Rho, FluidNo());
}

Extended tRUBDLLInterface::GetNyOTD(Extended T, Extended Rho)
{
    Bind();
    return CallTRhoFunction(Two(reVKIOTD), T, Rho, FluidNo());
}

Extended tRUBDLLInterface::GetPOTD(Extended T, Extended Rho)
{
    Bind();
    return TimesIfAvail(CallTRhoFunction(Two(rePOTD), T, Rho, FluidNo()), 10);
}

Extended tRUBDLLInterface::GetWOTD(Extended T, Extended Rho)
{
    Bind();
    return CallTRhoFunction(Two(reWOTD), T, Rho, FluidNo());
}

Extended tRUBDLLInterface::SatEntropyAt(Extended Ts, bool Liquid)
{
    const double n = FluidNo();
    const Extended rho = CallTFunction(One(Liquid ? reDLOT : reDVOT), Ts, n);
    return MolarResult(CallTRhoFunction(Two(reSOTD), Ts, rho, n), true);
}

Extended tRUBDLLInterface::GetSLOT(Extended T)
{
    Bind();
    return SatEntropyAt(T, true);
}

Extended tRUBDLLInterface::GetSVOT(Extended T)
{
    Bind();
    return SatEntropyAt(T, false);
}

Extended tRUBDLLInterface::GetHLOT(Extended T)
{
    Bind();
    return MolarResult(CallTFunction(One(reHLOT), T, FluidNo()), true);
}

Extended tRUBDLLInterface::GetHVOT(Extended T)
{
    Bind();
    return MolarResult(CallTFunction(One(reHVOT), T, FluidNo()), true);
}

Extended tRUBDLLInterface::GetDJTIOT(Extended T)
{
    Bind();
    return MolarResult(CallTFunction(One(reDJTIOT), T, FluidNo()), false);
}

Extended tRUBDLLInterface::GetPSATOT(Extended T)
{
    Bind();
    return TimesIfAvail(CallTFunction(One(rePSATOT), T, FluidNo()), 10);
}

Extended tRUBDLLInterface::GetDLOT(Extended T)
{
    Bind();
    return MolarResult(CallTFunction(One(reDLOT), T, FluidNo()), false);
}

Extended tRUBDLLInterface::GetDVOT(Extended T)
{
    Bind();
    return MolarResult(CallTFunction(One(reDVOT), T, FluidNo()), false);
}

Extended tRUBDLLInterface::GetWLOT(Extended T)
{
    Bind();
    return CallTFunction(One(reWLOT), T, FluidNo());
}

Extended tRUBDLLInterface::GetSLOP(Extended P)
{
    Bind();
    const Extended Pc = GetPc(), Tc = GetTc();
    return SatEntropyAt(SatTemperature(P, Pc, Tc), true);
}

Extended tRUBDLLInterface::GetSVOP(Extended P)
{
    Bind();
    const Extended Pc = GetPc(), Tc = GetTc();
    return SatEntropyAt(SatTemperature(P, Pc, Tc), false);
}

Extended tRUBDLLInterface::GetDLOP(Extended P)
{
    Bind();
    return MolarResult(CallPFunction(One(reDLOP), P, FluidNo()), false);
}

Extended tRUBDLLInterface::GetDVOP(Extended P)
{
    Bind();
    return MolarResult(CallPFunction(One(reDVOP), P, FluidNo()), false);
}

Extended tRUBDLLInterface::GetTSOD(Extended Rho)
{
    Bind();
    return PlusIfAvail(CallXFunction(One(reTSATOD), MolarInput(Rho, true), FluidNo()), -T0);
}

#define RUB_OF_X(Getter, Export)                                                                             \
    Extended tRUBDLLInterface::Getter(Extended x)                                                            \
    {                                                                                                        \
        Bind();                                                                                              \
        return MolarResult(CallXFunction(One(Export), MolarInput(x, false), FluidNo()), false);              \
    }

RUB_OF_X(GetDLOS, reDLOS)
RUB_OF_X(GetDVOS, reDVOS)
RUB_OF_X(GetDLOH, reDLOH)
RUB_OF_X(GetDLOHZ, reDLOHZ)
RUB_OF_X(GetDVOH, reDVOH)
RUB_OF_X(GetDVOHZ, reDVOHZ)
#undef RUB_OF_X

Extended tRUBDLLInterface::GetSLOH(Extended h)
{
    Bind();
    const Extended Ts = PlusIfAvail(CallXFunction(One(reTSATLOH), MolarInput(h, false), FluidNo()), -T0);
    const Extended Tc = GetTc();
    return (AreAvail(Ts, Tc) && Ts < Tc) ? SatEntropyAt(Ts, true) : NA;
}

Extended tRUBDLLInterface::GetSVOH(Extended h)
{
    Bind();
    const Extended hin = MolarInput(h, false);
    Extended Ts = CallXFunction(One(reTSATVOH), hin, FluidNo());
    if (Ts == NA) Ts = CallXFunction(One(reTSATVOHZ), hin, FluidNo());
    Ts = PlusIfAvail(Ts, -T0);
    const Extended Tc = GetTc();
    return (AreAvail(Ts, Tc) && Ts < Tc) ? SatEntropyAt(Ts, false) : NA;
}

Extended tRUBDLLInterface::SatEnthalpyOfEntropy(Extended s, bool Liquid)
{
    const double n = FluidNo();
    Extended Ts = CallXFunction(One(reTSATOS), MolarInput(s, false), n);
    GetErrorCode();
    Ts = IsAvail(Ts) ? Ts - T0 : GetTT();
    const Extended Tc = GetTc();
    if (!(AreAvail(Ts, Tc) && Ts < Tc)) return NA;
    const Extended rho = CallTFunction(One(Liquid ? reDLOT : reDVOT), Ts, n);
    return MolarResult(CallTRhoFunction(Two(reHOTD), Ts, rho, n), true);
}

Extended tRUBDLLInterface::GetHLOS(Extended s)
{
    Bind();
    return SatEnthalpyOfEntropy(s, true);
}

Extended tRUBDLLInterface::GetHVOS(Extended s)
{
    Bind();
    return SatEnthalpyOfEntropy(s, false);
}
