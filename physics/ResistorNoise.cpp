#include "flowbasics/UBasicCalculation.h"
#include "physics/Resistor.h"


#include <cmath>
#include <exception>

namespace {

// Attenuation factors of drilled stages in tenths: rows 1 to 7 stages, columns bores of 3 to 10 mm.
using tAttenuation = std::array<std::array<int, 8>, 7>;
constexpr tAttenuation cLiquidAttenuation = {{
    {0, 0, 0, 0, 0, 0, 0, 0},
    {10, 9, 9, 8, 8, 7, 7, 7},
    {15, 14, 13, 12, 11, 10, 10, 10},
    {21, 20, 19, 18, 17, 16, 14, 13},
    {25, 24, 23, 22, 21, 20, 17, 15},
    {28, 27, 26, 25, 24, 23, 21, 18},
    {30, 29, 28, 27, 26, 25, 23, 20},
}};
constexpr tAttenuation cGasAttenuation = {{
    {40, 35, 30, 26, 22, 21, 20, 15},
    {60, 55, 50, 46, 42, 41, 40, 40},
    {75, 73, 70, 65, 60, 55, 50, 40},
    {78, 76, 73, 68, 63, 58, 53, 50},
    {81, 79, 76, 71, 68, 63, 58, 53},
    {84, 82, 79, 74, 71, 66, 61, 58},
    {89, 88, 82, 77, 74, 71, 66, 61},
}};

// Keeps the module's usage counts balanced on every way out.
struct tEditGuard
{
    IResistorNoiseModule& module;
    explicit tEditGuard(IResistorNoiseModule& m) : module(m) { module.StartEdit(); }
    ~tEditGuard() { module.EndEdit(); }
};

} // namespace

Extended tResistor::Factor(Extended DRes, Extended NRes, bool IsGas)
{
    if (!AreAvail(DRes, NRes) || DRes < 3 || DRes > 10 || !(NRes > 0)) return 1.0L;
    std::size_t row = 0;
    while (row + 1 < cGasAttenuation.size() && static_cast<Extended>(row + 1) < NRes) ++row;
    // Halves go to the even neighbour.
    const auto column = static_cast<std::size_t>(std::nearbyint(DRes)) - 3;
    const tAttenuation& table = IsGas ? cGasAttenuation : cLiquidAttenuation;
    return table[row][column] / 10.0L;
}

Extended tResistor::dLASilencer()
{
    if (!IsDrilled(GetResistorType())) return 0;
    const Extended dRes = GetDRes();
    const Extended nBores = GetNBores();
    if (!AreAvail(dRes, FNRes, nBores) || !(nBores > 0)) return NA;
    const Extended lg = std::log10(nBores / std::log10(2.0L));
    return Factor(dRes, FNRes, GetPhase() != phLiquid) * lg;
}

void tResistor::CalculateLA()
{
    FLARes = FDNSug10 = FDNSug07 = FDNSug03 = FDNSugX = FMaRes = NA;
    const Extended qm = GetQm(), kv = GetKv(), p1 = GetP1(), p2 = GetP2();
    if (!AreAvail(qm, kv, p1, p2) || !FCMVDMA79) return;
    IResistorNoiseModule& m = *FCMVDMA79;
    const TEPhase phase = GetPhase();
    m.SetActive(false);
    m.SetPhase(phase);
    m.SetValveDNUnit(FDNUnit);
    m.SetLowNoiseDesign(0);
    m.SetLowNoise(QString());
    m.SetUseMaCorrection(false);
    m.SetValue(tNoiseItem::x, GetX());
    m.SetValue(tNoiseItem::qm, qm);
    m.SetValue(tNoiseItem::kv, kv);
    m.SetValue(tNoiseItem::p1, p1);
    m.SetValue(tNoiseItem::p2, p2);
    m.SetValue(tNoiseItem::t1, Ft1);
    m.SetValue(tNoiseItem::rho1, Getrho1());
    m.SetValue(tNoiseItem::rho2v, NA);
    m.SetValue(tNoiseItem::pv1, Getpv1());
    m.SetValue(tNoiseItem::rhoN, NA);
    m.SetValue(tNoiseItem::kappa1, Getkappa1());
    m.SetValue(tNoiseItem::dLaCo, NA);
    m.SetValue(tNoiseItem::zy, GetZy());
    m.SetValue(tNoiseItem::Cf2, SoundVelocityOfGas(Getkappa1(), p1, Getrho1()));
    tEditGuard edit(m);
    m.SetValue(tNoiseItem::ValveDN, NA);
    m.SetValue(tNoiseItem::DiP, NA);
    m.SetActive(true);
    // A choked single hole is louder than the valve formula says.
    const Extended dpc = GetDpc();
    const bool choked = GetResistorType() == rtSingleHole && IsAvail(dpc) && p1 - p2 > dpc;
    m.SetValue(tNoiseItem::dLaCo, choked ? 10 : 0);
    if (phase != phLiquid) {
        m.SetValue(tNoiseItem::SugMa, FMaSug);
        FDNSug10 = m.CalcValue(tNoiseItem::DNSug10);
        FDNSug07 = m.CalcValue(tNoiseItem::DNSug07);
        FDNSug03 = m.CalcValue(tNoiseItem::DNSug03);
        FDNSugX = m.CalcValue(tNoiseItem::DNSugX);
        m.SetValue(tNoiseItem::ValveDN, FDNSugX);
        m.SetValue(tNoiseItem::DiP, FDNSugX);
        FMaRes = m.CalcValue(tNoiseItem::MaDN);
    }
    const Extended dLA = dLASilencer();
    const Extended lpa = m.CalcValue(tNoiseItem::LpAa);
    FLARes = AreAvail(dLA, lpa) ? lpa - dLA : NA;
}

// One run serves all six results.
const Extended& tResistor::NoiseResult(const Extended& Field)
{
    if (!IsValid(vNoise)) {
        CalcSet().MakeValid(vNoise);
        try {
            CalculateLA();
        } catch (const std::exception&) {
            FLARes = FDNSug10 = FDNSug07 = FDNSug03 = FDNSugX = FMaRes = NA;
        }
    }
    return Field;
}

Extended tResistor::GetLARes()
{
    return NoiseResult(FLARes);
}
Extended tResistor::GetMaRes()
{
    return NoiseResult(FMaRes);
}
Extended tResistor::GetDNSug10()
{
    return NoiseResult(FDNSug10);
}
Extended tResistor::GetDNSug07()
{
    return NoiseResult(FDNSug07);
}
Extended tResistor::GetDNSug03()
{
    return NoiseResult(FDNSug03);
}
Extended tResistor::GetDNSugX()
{
    return NoiseResult(FDNSugX);
}
