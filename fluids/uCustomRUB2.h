#pragma once

#include "fluids/uExtSubstances.h"
#include "foundation/numbers/CalcSet.h"

#include <QString>
#include <bitset>
#include <cstdint>
#include <functional>
#include <memory>

// The quantities that can fix the state of an outside-library fluid.
enum teInput : Byte
{
    inT,
    inP,
    inD,
    inS,
    inH,
    inX,
    inV,
    inSat
};

// True for the two quantities of the chosen input pair.
struct tInputFlags
{
    bool fInputT = false;
    bool fInputH = false;
    bool fInputS = false;
    bool fInputP = false;
    bool fInputD = false;
    bool fInputV = false;
    bool fInputX = false;
    bool fInputSat = false;
    bool operator==(const tInputFlags&) const = default;
};

// Error numbers 0..255 that a library reported.
using tRUBErrorCodes = std::bitset<256>;

// The pair that Input1 and Input2 select: Input2 is a position among the
// partners of Input1; out-of-range choices fall back to inT and position 0.
// Name1/Name2 are the short names of the two quantities.
void CheckInputs(teInput Input1, teInput Input2, bool UseMols, tInputFlags& Flags, QString& Name1,
                 QString& Name2);

// What every fluid computed by an outside property library holds besides
// the fluid-property interface: library name and fluid number, the input
// pair, molar and further property values with their validity, library
// error numbers. It calls no library function itself; the concrete fluid
// computes the values and resolves the library.
class tCustomRUBDLLInterface : public tExtSubstances
{
    MX_DECLARE_CLASS()

public:
    using TNotifyEvent = std::function<void(TObject* Sender)>;

    // Value numbers of the validity set.
    // clang-format off
    enum : int
    {
        vnInput1 = 1, vnInput2, vnT, vnP, vnRho, vnh, vns, vndpdt, vndpdd, vndddt,
        vnfug, vncv, vncp, vncf, vnf, vnu, vng, vnjtc, vnkappa, vndelta,
        vneta, vnny, vnTv, vnPv, vnTc, vnPc, vnrhoc, vnLiquid, vnPhase, vnIsVapour,
        vnFluid, vnDv, vnDl, vnPr, vnlambda, vnTsRho, vnTt, vnBVir, vnCVir, vnV,
        vndhv, vnM, vnMrho, vnMv, vnMs, vnMh, vnMcp, vnMcv, vnMdelta, vnMb,
        vnMc, vnMdddt, vnMdpdd, vnMrhoc, vnMU, vnMG, vnMF, vnMrhoL, vnMrhoV, vnhmax,
        vnUseMols, vnDoCalcRhoZ, vnDoCalcTZ, vnZ, vnPN0, vnTN0, vnRhoN, vnTs, vnxFG
    };
    // clang-format on

    explicit tCustomRUBDLLInterface(TObject* AOwner = nullptr);
    ~tCustomRUBDLLInterface() override;

    // Setters of the interface: a value equal to the stored one to cDigits
    // digits changes nothing; otherwise it is stored, its dependants become
    // invalid and the change is notified.
    void SetM(Extended Value) override;
    void SetPc(Extended Value) override;
    void SetTc(Extended Value) override;
    void SetTs(Extended Value) override;
    void SetTT(Extended Value) override;
    void Setcf(Extended Value) override;
    void Setcp(Extended Value) override;
    void Setcv(Extended Value) override;
    void Setdhv(Extended Value) override;
    void SetxFG(Extended Value) override;
    void Seteta(Extended Value) override;
    void Seth(Extended Value) override;
    void Setkappa(Extended Value) override;
    void Setlambda(Extended Value) override;
    void SetLiquid(bool Value) override;
    void SetP(const Extended& Value) override;
    void SetPv(Extended Value) override;
    void SetRho(Extended Value) override;
    void SetZ(Extended Value) override;
    void SetRhoN(Extended Value) override;
    void Sets(Extended Value) override;
    void SetT(const Extended& Value) override;
    void SetTv(Extended Value) override;
    void SetV(Extended Value) override;
    void SetPN0(Extended Value) override;
    void SetTN0(Extended Value) override;

    Extended GetxFG() override;
    Extended Getlambda() override;
    Extended GetPl() override;
    Extended GetZ() override;
    Extended GetTl() override;

    virtual bool GetIsVapour();
    virtual teCalculatedPhase GetCalculatedPhase();
    virtual Extended GetDl();
    virtual Extended GetDv();
    virtual Extended GetF();
    virtual Extended Getfug();
    virtual Extended GetG();
    virtual teInput GetInput1() { return fInput1; }
    virtual teInput GetInput2() { return fInput2; }
    virtual Extended GetJtc();
    virtual Extended GetPr();
    virtual bool GetLiquid() { return fLiquid; }
    virtual bool GetDoCalcRhoZ() { return fDoCalcRhoZ; }
    virtual bool GetDoCalcTZ() { return fDoCalcTZ; }
    virtual bool GetUseMols() { return fUseMols; }
    virtual Extended GetNy();
    virtual Extended GetTsRho();
    virtual Extended GetU();
    virtual Extended Getdddt();
    virtual Extended Getdpdd();
    virtual Extended Getdpdt();
    virtual Extended GetDelta();
    virtual Extended GetBVir();
    virtual Extended GetCVir();
    virtual std::int32_t GetErrorCode();
    virtual Extended Getrhoc();
    virtual Extended Gethmax() { return fhmax; }
    // Molar values from the mass-specific ones, afresh at every read.
    virtual Extended GetMrhoc();
    virtual Extended GetMrhoL();
    virtual Extended GetMrhoV();
    virtual Extended GetMG();
    virtual Extended GetMU();
    virtual Extended GetMF();
    virtual Extended GetMb();
    virtual Extended GetMc();
    virtual Extended GetMcp();
    virtual Extended GetMcv();
    virtual Extended GetMdddt();
    virtual Extended GetMdelta();
    virtual Extended GetMdpdd();
    virtual Extended GetMh();
    virtual Extended GetMrho();
    virtual Extended GetMs();
    virtual Extended GetMv();
    virtual QString GetDLLName() { return fDLLName; }
    virtual tRUBErrorCodes GetErrorCodes() { return fErrorCodes; }
    virtual bool GetInputD() { return fInputFlags.fInputD; }
    virtual bool GetInputH() { return fInputFlags.fInputH; }
    virtual bool GetInputP() { return fInputFlags.fInputP; }
    virtual bool GetInputS() { return fInputFlags.fInputS; }
    virtual bool GetInputSat() { return fInputFlags.fInputSat; }
    virtual bool GetInputT() { return fInputFlags.fInputT; }
    virtual bool GetInputV() { return fInputFlags.fInputV; }
    virtual bool GetInputX() { return fInputFlags.fInputX; }

    virtual void Setdddt(Extended Value);
    virtual void SetDelta(Extended Value);
    virtual void SetDl(Extended Value);
    virtual void SetDv(Extended Value);
    virtual void Setdpdd(Extended Value);
    virtual void Setdpdt(Extended Value);
    virtual void SetF(Extended Value);
    virtual void Setfug(Extended Value);
    virtual void SetG(Extended Value);
    virtual void SetInput1(teInput Value);
    virtual void SetInput2(teInput Value);
    virtual void SetJtc(Extended Value);
    virtual void SetPr(Extended Value);
    virtual void SetDoCalcRhoZ(bool Value);
    virtual void SetDoCalcTZ(bool Value);
    virtual void SetUseMols(bool Value);
    virtual void SetNy(Extended Value);
    virtual void SetBVir(Extended Value);
    virtual void SetCVir(Extended Value);
    virtual void SetPhase(teCalculatedPhase Value);
    virtual void Setrhoc(Extended Value);
    virtual void Sethmax(Extended Value);
    virtual void SetMrhoc(Extended Value);
    virtual void SetMrhoL(Extended Value);
    virtual void SetMrhoV(Extended Value);
    virtual void SetMU(Extended Value);
    virtual void SetMF(Extended Value);
    virtual void SetMG(Extended Value);
    virtual void SetTsRho(Extended Value);
    virtual void SetU(Extended Value);
    virtual void SetMb(Extended Value);
    virtual void SetMc(Extended Value);
    virtual void SetMcp(Extended Value);
    virtual void SetMcv(Extended Value);
    virtual void SetMdddt(Extended Value);
    virtual void SetMdelta(Extended Value);
    virtual void SetMdpdd(Extended Value);
    virtual void SetMh(Extended Value);
    virtual void SetMrho(Extended Value);
    virtual void SetMs(Extended Value);
    virtual void SetMv(Extended Value);

    virtual void SetDLLName(const QString& Value);
    // Resolves the library's exports once the handle is known.
    virtual void AssignDLLFunctions() = 0;
    // Records the library's last error number (-10000 - k, k in 0..255).
    virtual void CheckError();
    virtual void DoOnResultsChange(TObject* Sender);
    virtual void SetShowProgress(bool Value) { FShowProgress = Value; }
    virtual void SetFunctionNo(std::int32_t Value);
    virtual bool EnableFluid() { return true; }
    // Obtains the library from the program's list (InitRUBDLLList) on first
    // need; true when a handle is there. Without the list there is none.
    virtual bool CheckDLLHandle();
    virtual bool SetFluid(const QString& Name, const QString& Formula, const QString& DLLName,
                          std::int32_t FunctionNo);

    // State functions of a given temperature (degC) and density (kg/m3).
    virtual Extended GetHOTD(Extended T, Extended Rho) = 0;
    virtual Extended GetCpOTD(Extended T, Extended Rho) = 0;
    virtual Extended GetCvOTD(Extended T, Extended Rho) = 0;
    virtual Extended GetEtaOTD(Extended T, Extended Rho) = 0;
    virtual Extended GetLambdaOTD(Extended T, Extended Rho) = 0;
    virtual Extended GetNyOTD(Extended T, Extended Rho) = 0;
    virtual Extended GetPOTD(Extended T, Extended Rho) = 0;
    virtual Extended GetWOTD(Extended T, Extended Rho) = 0;
    // Saturation-line values of one given quantity.
    virtual Extended GetSVOP(Extended P) = 0;
    virtual Extended GetSLOP(Extended P) = 0;
    virtual Extended GetSVOT(Extended T) = 0;
    virtual Extended GetSLOT(Extended T) = 0;
    virtual Extended GetTSOD(Extended Rho) = 0;
    virtual Extended GetHVOT(Extended T) = 0;
    virtual Extended GetHLOT(Extended T) = 0;
    virtual Extended GetDJTIOT(Extended T) = 0;
    virtual Extended GetPSATOT(Extended T) = 0;
    virtual Extended GetDVOT(Extended T) = 0;
    virtual Extended GetDLOT(Extended T) = 0;
    virtual Extended GetWLOT(Extended T) = 0;
    virtual Extended GetDLOP(Extended P) = 0;
    virtual Extended GetDVOP(Extended P) = 0;
    virtual Extended GetDVOS(Extended s) = 0;
    virtual Extended GetDLOS(Extended s) = 0;
    virtual Extended GetDVOH(Extended h) = 0;
    virtual Extended GetDVOHZ(Extended h) = 0;
    virtual Extended GetDLOH(Extended h) = 0;
    virtual Extended GetDLOHZ(Extended h) = 0;
    virtual Extended GetSVOH(Extended h) = 0;
    virtual Extended GetSLOH(Extended h) = 0;
    virtual Extended GetHLOS(Extended s) = 0;
    virtual Extended GetHVOS(Extended s) = 0;

    virtual bool GetCanCalcEta() { return false; }
    virtual bool GetCanCalcLambda() { return false; }
    virtual void ClearErrorCodes() { fErrorCodes.reset(); }

    void* DLLHandle() const { return fDLLHandle; }
    void SetDLLHandle(void* Value) { fDLLHandle = Value; }
    TCalcSet& CalcSet() { return *fCalcSet; }
    const tInputFlags& InputFlags() const { return fInputFlags; }
    std::int32_t SlotNo() const { return fSlotNo; }
    void SetSlotNo(std::int32_t Value) { fSlotNo = Value; }
    bool ShowProgress() const { return FShowProgress; }
    std::int32_t FunctionNo() const { return fFunctionNo; }
    const TNotifyEvent& OnResultsChange() const { return fOnResultsChange; }
    void SetOnResultsChange(TNotifyEvent Handler) { fOnResultsChange = std::move(Handler); }

protected:
    // The one setter path of every Extended value.
    void Change(Extended& Field, Extended Value, int Number);
    void ChangeExact(bool& Field, bool Value, int Number);
    // Marks Number valid; false when it already was.
    bool NeedsCalc(int Number);
    // Active with a library handle.
    bool Usable();
    Extended MolarProduct(Extended& Field, int Number, Extended Value, Extended M);

    // This class's own enable flag, apart from the interface's Active: only
    // SetFluid answers it and nothing sets it.
    bool fFluidActive = false;
    void* fDLLHandle = nullptr;
    tRUBErrorCodes fErrorCodes;
    bool fDoCalcRhoZ = false;
    bool fDoCalcTZ = false;
    bool fUseMols = false;
    teCalculatedPhase fSetPhase = cpUndef;
    teCalculatedPhase fCalculatedPhase = cpUndef;
    tInputFlags fInputFlags;
    std::int32_t fSlotNo = 0;
    bool FShowProgress = false;
    std::unique_ptr<TCalcSet> fCalcSet;
    teInput fInput1 = static_cast<teInput>(255);
    teInput fInput2 = static_cast<teInput>(255);
    TNotifyEvent fOnResultsChange;
    std::int32_t fFunctionNo = 0;
    bool fIsVapour = false;
    QString fDLLName;
    std::int32_t fRUBError = 0;

    Extended fdpdt = 0, fdpdd = 0, fdddt = 0, ffug = 0, ff = 0, fu = 0, fg = 0, fjtc = 0, fPr = 0, fdelta = 0;
    Extended fny = 0, fBVir = 0, fCVir = 0, fTsRho = 0, fdl = 0, fdv = 0, frhoc = 0, fhmax = 0;
    Extended fMrhoc = 0, fMrhoL = 0, fMrhoV = 0, fMU = 0, fMF = 0, fMG = 0, fMrho = 0, fMv = 0, fMs = 0;
    Extended fMh = 0, fMcp = 0, fMcv = 0, fMdelta = 0, fMb = 0, fMc = 0, fMdddt = 0, fMdpdd = 0;
};
