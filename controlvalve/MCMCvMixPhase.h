#pragma once

// The main calc module of a two-phase control-valve calculation: the control-valve module's whole parameter
// set, of which the substance items describe the liquid, a twin set of substance items for the second phase
// (vapour or gas, names ending in V) and the per-phase results of each operating point. The physics runs in
// the document's liquid and vapour sub-calculations and its two-phase correction modules; this module decides
// what is used and editable for the two-phase kind, merges the flow states and checks the result.

#include "controlvalve/MCM3ControlValves.h"

// The second phase's items, in the order they are made. S(name, kind, inherited twin or nullptr, settings) is
// a switch or string, N(name, kind, quantity, twin, settings) a number, V(name, kind, kind of the variants,
// names of the variants for points 2, 3 and X, quantity, twin, settings) a number with its variants. An item
// with a twin copies the twin's caption and symbol right after it is made; a variant takes its base's caption
// and symbol followed by the point's suffix.
#define MIX_SECOND_PHASE_ITEMS(S, N, V)                                                                      \
    S(PhaseV, TCalcListSwitch, Phase, .Values = L(cMixPhaseCaptions))                                        \
    S(DisplayPhaseV, TCalcListSwitch, DisplayPhase, .Input = isDataBase, .Modify = false,                    \
      .Values = L(cMixCalculatedPhaseCaptions))                                                              \
    S(SaturatedPhaseV, TCalcListSwitch, SaturatedPhase, .Values = L(cMixSaturatedPhaseCaptions))             \
    S(SubstanceTypeV, TCalcListSwitch, nullptr, .Input = isDataBase, .Modify = false,                        \
      .Values = L(cMixSubstanceTypeCaptions))                                                                \
    S(CalculatedPhaseV, TCalcListSwitch, nullptr, .Input = isDataBase, .Modify = false, .Used = true,        \
      .Values = L(cMixCalculatedPhaseCaptions))                                                              \
    S(CalculatedPhaseVAp2, TCalcListSwitch, nullptr, .Input = isDataBase, .Modify = false, .Used = true,     \
      .Values = L(cMixCalculatedPhaseCaptions))                                                              \
    S(CalculatedPhaseVAp3, TCalcListSwitch, nullptr, .Input = isDataBase, .Modify = false, .Used = true,     \
      .Values = L(cMixCalculatedPhaseCaptions))                                                              \
    S(CalculatedPhaseVApX, TCalcListSwitch, nullptr, .Input = isDataBase, .Modify = false, .Used = true,     \
      .Values = L(cMixCalculatedPhaseCaptions))                                                              \
    S(GasMediumV, TCalcListSwitch, GasMedium, .Values = L(cMixGasMediumCaptions))                            \
    S(PulpeTypeV, TCalcListSwitch, PulpeType, .Values = L(cMixPulpCaptions))                                 \
    S(HumidityTypeV, TCalcListSwitch, HumidityType, .Values = L(cMixHumidityCaptions))                       \
    S(RhoNRiMV, TCalcListSwitch, RhoNRiM, .Detail = dlHigh, .Values = L(cMixRhoNRiMCaptions))                \
    S(StandardConditionsV, TCalcListSwitch, StandardConditions, .Detail = dlHigh,                            \
      .Values = L(cMixStandardConditionCaptions))                                                            \
    S(ViscosityTypeV, TCalcListSwitch, ViscosityType, .Values = L(cMixViscosityCaptions))                    \
    S(FluidNameV, TFluidDataMultiSwitch, FluidName)                                                          \
    S(ExtFluidsV, TDataListSwitch, ExtFluids)                                                                \
    S(ConcentrationV, TDataListSwitch, Concentration)                                                        \
    S(DescriptionV, tCalcString, Description, .Detail = dlHigh, .Modify = false)                             \
    S(ManufacturerV, tCalcString, Manufacturer, .Detail = dlHigh, .Modify = false)                           \
    S(FormulaV, tCalcString, Formula, .Detail = dlHigh, .Modify = false)                                     \
    S(ChangePhaseV, TCalcSwitch, ChangePhase, .Detail = dlHigh)                                              \
    S(UseExtFluidV, TCalcSwitch, UseExtFluid, .Detail = dlHigh)                                              \
    S(MessageIfChangePhaseV, TCalcSwitch, MessageIfChangePhase, .Detail = dlHigh, .NoSymbol = true)          \
    N(TtV, TModifyParameter, qTemperature, Tt, .Detail = dlHigh)                                             \
    N(TsV, TModifyParameter, qTemperature, Ts, .Detail = dlHigh)                                             \
    N(TcV, TModifyParameter, qTemperature, Tc, .Detail = dlHigh)                                             \
    N(PcV, TModifyParameter, qPressureBar, Pc, .Detail = dlHigh)                                             \
    N(ZcV, TModifyParameter, qNoUnitPositive, Zc, .Detail = dlHigh)                                          \
    N(OmegaV, TModifyParameter, qNoUnit, Omega, .Detail = dlHigh)                                            \
    N(MyV, TModifyParameter, qDipoleMoment, My, .Detail = dlHigh)                                            \
    N(RhoCV, TModifyParameter, qDensity, RhoC, .Detail = dlHigh)                                             \
    N(ZnV, TModifyParameter, qNoUnitPositive, Zn, .Detail = dlHigh)                                          \
    N(PhiRelV, TInOutParameter, qPortion, PhiRel, .Lower = 0.0L, .Upper = 100000.0L)                         \
    N(XSpecV, TInputParameter, qSpecHumidity, XSpec)                                                         \
    N(XPulpV, TInputParameter, qPortion, XPulp, .Lower = 0.0L, .Upper = 16.0L)                               \
    N(FnTrV, TInputParameter, qAbsHumidity, FnTr)                                                            \
    N(FnFV, TInputParameter, qAbsHumidity, FnF)                                                              \
    N(FFV, TInputParameter, qAbsHumidity, FF)                                                                \
    N(XVolV, TOverruleParameter, qPortion, XVol)                                                             \
    V(Kappa1V, TOverruleParameter, TInOutParameter, kappa1VAp2, kappa1VAp3, kappa1VApX, qNoUnitPositive,     \
      Kappa1)                                                                                                \
    N(RiV, TModifyParameter, qSpecificGasConstant, Ri, .Detail = dlHigh)                                     \
    N(MV, TModifyParameter, qMolarMass, M, .Detail = dlHigh)                                                 \
    N(RhoNV, TModifyParameter, qDensity, RhoN, .Detail = dlHigh)                                             \
    V(Rho1V, TOverruleParameter, TInOutParameter, rho1VAp2, rho1VAp3, rho1VApX, qDensity, Rho1)              \
    N(V1V, TOverruleParameter, qSpecificVolume, V1, .Detail = dlHigh)                                        \
    N(Z1V, TOverruleParameter, qNoUnitPositive, Z1, .Detail = dlHigh)                                        \
    N(Z1VAp2, TOverruleParameter, qNoUnitPositive, Z1, .Detail = dlHigh)                                     \
    N(Z1VAp3, TOverruleParameter, qNoUnitPositive, Z1, .Detail = dlHigh)                                     \
    N(Z1VApX, TOverruleParameter, qNoUnitPositive, Z1, .Detail = dlHigh)                                     \
    N(Pv1V, TOverruleParameter, qPressureBar, Pv1, .Detail = dlHigh)                                         \
    N(Tv1V, TOverruleParameter, qTemperature, Tv1, .Detail = dlHigh)                                         \
    V(Eta1V, TOverruleParameter, TInOutParameter, eta1VAp2, eta1VAp3, eta1VApX, qDynamicViscosity, Eta1)     \
    V(Ny1V, TOverruleParameter, TInOutParameter, ny1VAp2, ny1VAp3, ny1VApX, qKinematicViscosity, Ny1)        \
    N(Cf1V, TModifyParameter, qVelocity, Cf, .Detail = dlHigh)                                               \
    N(LambdaV, TOverruleParameter, qHeatConductivity, Lambda1, .Detail = dlHigh)                             \
    N(H1V, TOverruleParameter, qEnthalpy, H1, .Detail = dlHigh)                                              \
    N(Dhv1V, TOverruleParameter, qEnthalpy, Dhv, .Detail = dlHigh)                                           \
    N(SV, TOverruleParameter, qEntropy, S1, .Detail = dlHigh)                                                \
    N(CpV, TOverruleParameter, qHeatCapacity, Cp1, .Detail = dlHigh)                                         \
    N(CvV, TOverruleParameter, qHeatCapacity, Cv1, .Detail = dlHigh)                                         \
    N(PvW1V, TOutputParameter, qPressureBar, PvW1, .Detail = dlHigh)

// The per-phase results, each with its variants Ap2, Ap3 and ApX of the same kind: R(name, kind, quantity,
// caption, symbol). A null caption is the inherited item's whose symbol it marks (PVer, t2).
#define MIX_PHASE_RESULT_ITEMS(R)                                                                            \
    R(QmL, TOutputParameter, qMassFlowrate, "Massendurchfluss", "qm'")                                       \
    R(QmV, TOutputParameter, qMassFlowrate, "Massendurchfluss", "qm\"")                                      \
    R(QvL, TOutputParameter, qVolumeFlowrate, "Volumendurchfluss", "qv'")                                    \
    R(QvV, TOutputParameter, qVolumeFlowrate, "Volumendurchfluss", "qv\"")                                   \
    R(rho1L, TInOutParameter, qDensity, "Fluessigdichte (t1,p1)", "<rho>1'")                                 \
    R(rho2L, TInOutParameter, qDensity, "Fluessigdichte (t2,p2)", "<rho>2'")                                 \
    R(rho2Lv, TInOutParameter, qDensity, "Dampfdichte (t2,p2)", "<rho>2F\"")                                 \
    R(cf2L, TInOutParameter, qVelocity, "Schallgeschwindigkeit (t2,p2)", "cf2'")                             \
    R(eta1L, TInOutParameter, qDynamicViscosity, "Dynamische Viskositaet (t1,p1)", "<eta>1'")                \
    R(T2LP, TInOutParameter, qTemperature, nullptr, "'")                                                   \
    R(T2VP, TInOutParameter, qTemperature, nullptr, "\"")                                                  \
    R(xv1, TOutputParameter, qPortion, "Volumendampfgehalt (Ventileintritt)", "xv")                          \
    R(fmss, TOutputParameter, qNoUnitPositive, "Korrekturfaktor bei zweiphasen Stroemung", "fm")             \
    R(KvL, TOutputParameter, qKvCv, "Durchflusskoeffizient", "Kv'")                                          \
    R(KvV, TOutputParameter, qKvCv, "Durchflusskoeffizient", "Kv\"")                                         \
    R(LpAaL, TOutputParameter, qWeightSoundPress, "Schalldruckpegel des Ventils (A-bewertet)", "LpAa'")      \
    R(LpAaV, TOutputParameter, qWeightSoundPress, "Schalldruckpegel des Ventils (A-bewertet)", "LpAa\"")     \
    R(PVerL, TOutputParameter, qPower, nullptr, "'")                                                         \
    R(PVerV, TOutputParameter, qPower, nullptr, "\"")

// The merged flow state of a two-phase point: flashing of the liquid wins, then choking of the vapour, else
// the liquid's state.
void PerformFlowstate(TCalcListSwitch& target, const TCalcListSwitch& liquid, const TCalcListSwitch& vapour);

class TMCMCvMixPhase : public TCustomMCM3ControlValves
{
    MX_DECLARE_CLASS()
public:
    explicit TMCMCvMixPhase(TObject* owner = nullptr);

    void Calculate() override;
    void DoAfterCalculate() override;
    void CalcEvent(tCalcEvent event, TCalcItem* item) override;
    void EndUpdate(bool refresh) override;
    void SetxFGforStrokePos(bool second) override;
    void SetTwoPhaseDataForStrokePos(bool second) override;
    void SetDataForStrokePos(bool second) override;
    void CheckXFGs(bool flag1, bool flag2) override;
    void PerformOpParameters() override;

#define MIX_DECLARE_S(Name, Kind, ...) Kind* Name = nullptr;
#define MIX_DECLARE_N(Name, Kind, ...) Kind* Name = nullptr;
#define MIX_DECLARE_V(Name, Kind, VKind, V2, V3, VX, ...)                                                    \
    Kind* Name = nullptr;                                                                                    \
    VKind* V2 = nullptr;                                                                                     \
    VKind* V3 = nullptr;                                                                                     \
    VKind* VX = nullptr;
#define MIX_DECLARE_R(Name, Kind, ...)                                                                       \
    Kind* Name = nullptr;                                                                                    \
    Kind* Name##Ap2 = nullptr;                                                                               \
    Kind* Name##Ap3 = nullptr;                                                                               \
    Kind* Name##ApX = nullptr;
    MIX_SECOND_PHASE_ITEMS(MIX_DECLARE_S, MIX_DECLARE_N, MIX_DECLARE_V)
    MIX_PHASE_RESULT_ITEMS(MIX_DECLARE_R)
#undef MIX_DECLARE_S
#undef MIX_DECLARE_N
#undef MIX_DECLARE_V
#undef MIX_DECLARE_R

private:
    // The two-phase path of the calculation (kinds 4 and 5).
    void CalculateTwoPhase();
    // The utilisation, rights and captions of the two-phase kind, after the document's wiring followed it.
    void ApplyTwoPhaseKind(int kind);
    // A fluid typed in the liquid/vapour kind is taken as one set of values of the document, opened when the
    // fluid is about to change and closed when it has. The module's update level at the opening: an update
    // bracket of the module around the change that closes below it ends the change, also when an exception
    // ended it before its value event; a change outside any is closed by the next change of the fluid.
    void CloseFluidBracket();
    bool fFluidBracket = false;
    int fFluidBracketLevel = 0;
};
