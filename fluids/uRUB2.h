#pragma once

#include "fluids/uCustomRUB2.h"

#include <array>
#include <cstdint>

// Calling forms of an outside property library's exports (C linkage, every
// number by address, the fluid number last). Temperatures reach the library
// in K, pressures in MPa, vapour fractions as fractions of 1.
extern "C" {
using tRUBTwoInputFunc = double (*)(const double*, const double*, const double*);
using tRUBOneInputFunc = double (*)(const double*, const double*);
using tRUBFluidFunc = double (*)(const double*);
using tRUBQueryFunc = std::int32_t (*)();
// Resolved for completeness; nothing calls them.
using tRUBDiagramProc = void (*)(const double*, const std::int32_t*, const std::int32_t*, const std::int32_t*,
                                 const double*, const double*, const double*, void*, void*,
                                 const std::int32_t*, const std::int32_t*);
}

enum class tRUBProcKind : Byte
{
    pkTwoInput,
    pkOneInput,
    pkFluid,
    pkQuery,
    pkDiagram
};

// The exports, in the order of the export table.
// clang-format off
enum teRUBExport : int
{
    rePOTD, reDPDTOTD, reDPDDOTD, reDDDTOTD, reFUGOTD, reCVOTD, reCPOTD, reZOTD, reXOTD, reXOTH,
    reWOTD, reFOTD, reHOTD, reSOTD, reUOTD, reGOTD, reRJTOTD, reTCONOTD, rePRNOTD, reCAPOTD,
    reTHCOTD, reVISOTD, reVKIOTD, reTODP, reTODPZ, reTODS, reTODH, reTOPS, reTOPH, reTOHS,
    reDOPS, reDOPH, reDOHS, reDOTS, reDOTH, reDOTHZ, reDOTSZ, reDOTP, reDOTX, reDOPX,
    rePSATOT, reDLOT, reWLOT, reCOT, reBOT, reDLOP, reDVOP, reDVOT, reSLOT, reSVOT,
    reHLOT, reDJTIOT, reHVOT, reDLOS, reDVOS, reDLOH, reDLOHZ, reDVOH, reDVOHZ, rePSATLOH,
    rePSATVOH, rePSATVOHZ, rePSATOS, reTSATOS, reTSATLOH, reTSATVOH, reTSATVOHZ, reTSATOP, reTSATOD, rePSATOD,
    reIVISCALC, reITCONCALC, reTCRIT, reTTRIPEL, rePCRIT, reMOL, reDCRIT, reHHMAXOUT, reECODE, rePROBAR,
    reCPDP, reCPDT, reCPPT, reCPTP, reCVDP, reCVDT, reCVPT, reCVTP, reHPT, reHSP,
    reHTP, reHDP, reHDT, reHST, rePTD, rePDH, rePDS, rePDT, rePHS, rePHT,
    reTCONPT, reTCONTP, reTDP, reTSH, reTSP, reVISPT, reVISTP, reZPT, reZTP, reVKIPT,
    reVKITP, reWDP, reWDT, reWPT, reWTP,
    reRUBExportCount
};
// clang-format on

struct tRUBExportInfo
{
    const char* Name; // exact, as the library exports it
    tRUBProcKind Kind;
};

const tRUBExportInfo& RUBExportInfo(int Export);

// True for the library's failure results, compared exactly.
bool IsRUBNa(double Value);

// Call wrappers: NA when an input is missing or the export is absent (no
// call then), for a failure result, and for an exception out of the library.
Extended CallTPFunction(tRUBTwoInputFunc Func, double T, double p, double n);
Extended CallTRhoFunction(tRUBTwoInputFunc Func, double T, double rho, double n);
Extended CallTHFunction(tRUBTwoInputFunc Func, double T, double h, double n);
Extended CallTSFunction(tRUBTwoInputFunc Func, double T, double s, double n);
Extended CallTXFunction(tRUBTwoInputFunc Func, double T, double x, double n);
Extended CallPHFunction(tRUBTwoInputFunc Func, double p, double h, double n);
Extended CallPSFunction(tRUBTwoInputFunc Func, double p, double s, double n);
Extended CallPXFunction(tRUBTwoInputFunc Func, double p, double x, double n);
Extended CallHSFunction(tRUBTwoInputFunc Func, double h, double s, double n);
Extended CallRhoPFunction(tRUBTwoInputFunc Func, double rho, double p, double n);
Extended CallRhoHFunction(tRUBTwoInputFunc Func, double rho, double h, double n);
Extended CallRhoSFunction(tRUBTwoInputFunc Func, double rho, double s, double n);
Extended CallTFunction(tRUBOneInputFunc Func, double T, double n);
Extended CallPFunction(tRUBOneInputFunc Func, double p, double n);
Extended CallXFunction(tRUBOneInputFunc Func, double v, double n);
// These two let an exception pass: their callers guard.
Extended CallNFunction(tRUBFluidFunc Func, double n);
std::int32_t CalliFunction(tRUBQueryFunc Func, double n);

// A fluid whose properties come from an outside property library. Every
// value is computed on its first read from the two chosen inputs and kept
// until a source changes; what cannot be computed is NA, never an error.
class tRUBDLLInterface : public tCustomRUBDLLInterface
{
    MX_DECLARE_CLASS()

public:
    explicit tRUBDLLInterface(TObject* AOwner = nullptr);
    ~tRUBDLLInterface() override;

    void Assign(const TObject* Source) override;

    Extended GetP() const override;
    Extended GetT() const override;
    Extended GetM() const override;
    Extended GetPc() const override;
    Extended GetTc() const override;
    Extended GetTT() const override;
    Extended Getcf() override;
    Extended Getcp() override;
    Extended Getcv() override;
    Extended Getdhv() override;
    Extended GetxFG() override;
    Extended Geteta() override;
    Extended Geth() override;
    Extended Getkappa() override;
    Extended Getlambda() override;
    Extended GetPv() override;
    Extended GetRho() override;
    Extended GetZ() override;
    Extended GetRhoN() override;
    Extended Gets() override;
    Extended GetTv() override;
    Extended GetV() override;
    teCalculatedPhase GetPhase() override;
    void CalculateT2(Extended& T2, Extended& X2, Extended p2, Extended h, TECVFlowState FlowState,
                     bool T2Known) override;

    Extended GetDl() override;
    Extended GetDv() override;
    Extended GetF() override;
    Extended Getfug() override;
    Extended GetG() override;
    Extended GetJtc() override;
    Extended GetPr() override;
    Extended GetNy() override;
    Extended GetTsRho() override;
    Extended GetU() override;
    Extended Getdddt() override;
    Extended Getdpdd() override;
    Extended Getdpdt() override;
    Extended GetDelta() override;
    Extended GetBVir() override;
    Extended GetCVir() override;
    std::int32_t GetErrorCode() override;
    Extended Getrhoc() override;
    Extended Gethmax() override;

    void AssignDLLFunctions() override;
    void SetShowProgress(bool Value) override;
    void SetFunctionNo(std::int32_t Value) override;

    Extended GetHOTD(Extended T, Extended Rho) override;
    Extended GetCpOTD(Extended T, Extended Rho) override;
    Extended GetCvOTD(Extended T, Extended Rho) override;
    Extended GetEtaOTD(Extended T, Extended Rho) override;
    Extended GetLambdaOTD(Extended T, Extended Rho) override;
    Extended GetNyOTD(Extended T, Extended Rho) override;
    Extended GetPOTD(Extended T, Extended Rho) override;
    Extended GetWOTD(Extended T, Extended Rho) override;
    Extended GetSVOP(Extended P) override;
    Extended GetSLOP(Extended P) override;
    Extended GetSVOT(Extended T) override;
    Extended GetSLOT(Extended T) override;
    Extended GetTSOD(Extended Rho) override;
    Extended GetHVOT(Extended T) override;
    Extended GetHLOT(Extended T) override;
    Extended GetDJTIOT(Extended T) override;
    Extended GetPSATOT(Extended T) override;
    Extended GetDVOT(Extended T) override;
    Extended GetDLOT(Extended T) override;
    Extended GetWLOT(Extended T) override;
    Extended GetDLOP(Extended P) override;
    Extended GetDVOP(Extended P) override;
    Extended GetDVOS(Extended s) override;
    Extended GetDLOS(Extended s) override;
    Extended GetDVOH(Extended h) override;
    Extended GetDVOHZ(Extended h) override;
    Extended GetDLOH(Extended h) override;
    Extended GetDLOHZ(Extended h) override;
    Extended GetSVOH(Extended h) override;
    Extended GetSLOH(Extended h) override;
    Extended GetHLOS(Extended s) override;
    Extended GetHVOS(Extended s) override;

    bool GetCanCalcEta() override;
    bool GetCanCalcLambda() override;

    // Thermal conductivity (degC, kg/m3) from the library's export; a
    // further fluid may compute it otherwise. Keeps no state.
    virtual Extended CalculateLambda(tRUBTwoInputFunc Func, Extended T, Extended Rho, double FluidNo) const;

    // The resolved address of an export; null when the library lacks it.
    void* RUBProc(int Export) const;

protected:
    // Empties the export table.
    void ClearRUBProcs();

private:
    // The interface's constant getters compute and cache on this object;
    // a fluid is never made const, so the cast is sound.
    tRUBDLLInterface& Self() const { return const_cast<tRUBDLLInterface&>(*this); }
    // The exports of a fresh fluid are resolved by its first state value;
    // the functions of given arguments bind it themselves.
    void Bind()
    {
        if (fActive) CheckDLLHandle();
    }
    Extended ReadT();
    Extended ReadP();
    Extended ReadM();
    Extended FluidConstant(Extended& Field, int Export);
    Extended ReadTc();
    Extended ReadPc();
    Extended ReadTt();

    double FluidNo() const { return static_cast<double>(fFunctionNo); }
    tRUBTwoInputFunc Two(int Export) const { return reinterpret_cast<tRUBTwoInputFunc>(RUBProc(Export)); }
    tRUBOneInputFunc One(int Export) const { return reinterpret_cast<tRUBOneInputFunc>(RUBProc(Export)); }
    tRUBFluidFunc Fluid(int Export) const { return reinterpret_cast<tRUBFluidFunc>(RUBProc(Export)); }
    tRUBQueryFunc Query(int Export) const { return reinterpret_cast<tRUBQueryFunc>(RUBProc(Export)); }

    // Lazy start: false when the stored field stands (computed, inactive).
    bool BeginLazy(Extended& Field, int Number);
    Extended TRhoValue(Extended& Field, int Number, int Export, Extended Factor = 1);
    Extended TValue(Extended& Field, int Number, int Export);
    Extended CalculateRhoNow();
    Extended CalculateTNow();
    // Saturation temperature at P by the rule of Tv, with the fluid's Pc and Tc.
    Extended SatTemperature(Extended P, Extended Pc, Extended Tc);
    Extended SatPressure(Extended T, Extended Tc, Extended Pc);
    Extended MolarResult(Extended Value, bool Multiply);
    Extended MolarInput(Extended Value, bool Density);
    Extended SatEntropyAt(Extended Ts, bool Liquid);
    Extended SatEnthalpyOfEntropy(Extended s, bool Liquid);

    std::array<void*, reRUBExportCount> fRUBProcs{};
};
