/*
 * Looks up the exports of an outside property library by name, calls them through unit-converting
 * wrappers and serves the results as lazily computed fluid properties. A getter first asks whether
 * its stored field still stands; if not, it reads T and rho, which may in turn be computed from
 * the two chosen inputs, calls an export and stores the result. The rules set in the constructor
 * tell the shared calculation set which values depend on which, so that a changed source makes its
 * dependants due again. The export table must be filled before a call can give a value: an empty
 * slot ends as NA, or as -1 for a query.
 */
#include "fluids/uRUB2.h"

#include "foundation/numbers/MathUtil.h"
#include "foundation/numbers/MxMath.h"
#include "foundation/numbers/uWSConst.h"
#include "foundation/ui/UiService.h"

#include <cmath>
#include <exception>

#include <dlfcn.h>

MX_DEFINE_CREATABLE_CLASS(tRUBDLLInterface, "tRUBDLLInterface", tCustomRUBDLLInterface)

namespace {

using K = tRUBProcKind;

// clang-format off
constexpr std::array<tRUBExportInfo, reRUBExportCount> cExports{{
    {"POTD", K::pkTwoInput}, {"DPDTOTD", K::pkTwoInput}, {"DPDDOTD", K::pkTwoInput},
    {"DDDTOTD", K::pkTwoInput}, {"FUGOTD", K::pkTwoInput}, {"CVOTD", K::pkTwoInput},
    {"CPOTD", K::pkTwoInput}, {"ZOTD", K::pkTwoInput}, {"XOTD", K::pkTwoInput},
    {"XOTH", K::pkTwoInput}, {"WOTD", K::pkTwoInput}, {"FOTD", K::pkTwoInput},
    {"HOTD", K::pkTwoInput}, {"SOTD", K::pkTwoInput}, {"UOTD", K::pkTwoInput},
    {"GOTD", K::pkTwoInput}, {"RJTOTD", K::pkTwoInput}, {"TCONOTD", K::pkTwoInput},
    {"PRNOTD", K::pkTwoInput}, {"CAPOTD", K::pkTwoInput}, {"THCOTD", K::pkTwoInput},
    {"VISOTD", K::pkTwoInput}, {"VKIOTD", K::pkTwoInput}, {"TODP", K::pkTwoInput},
    {"TODPZ", K::pkTwoInput}, {"TODS", K::pkTwoInput}, {"TODH", K::pkTwoInput},
    {"TOPS", K::pkTwoInput}, {"TOPH", K::pkTwoInput}, {"TOHS", K::pkTwoInput},
    {"DOPS", K::pkTwoInput}, {"DOPH", K::pkTwoInput}, {"DOHS", K::pkTwoInput},
    {"DOTS", K::pkTwoInput}, {"DOTH", K::pkTwoInput}, {"DOTHZ", K::pkTwoInput},
    {"DOTSZ", K::pkTwoInput}, {"DOTP", K::pkTwoInput}, {"DOTX", K::pkTwoInput},
    {"DOPX", K::pkTwoInput},
    {"PSATOT", K::pkOneInput}, {"DLOT", K::pkOneInput}, {"WLOT", K::pkOneInput},
    {"COT", K::pkOneInput}, {"BOT", K::pkOneInput}, {"DLOP", K::pkOneInput},
    {"DVOP", K::pkOneInput}, {"DVOT", K::pkOneInput}, {"SLOT", K::pkOneInput},
    {"SVOT", K::pkOneInput}, {"HLOT", K::pkOneInput}, {"DJTIOT", K::pkOneInput},
    {"HVOT", K::pkOneInput}, {"DLOS", K::pkOneInput}, {"DVOS", K::pkOneInput},
    {"DLOH", K::pkOneInput}, {"DLOHZ", K::pkOneInput}, {"DVOH", K::pkOneInput},
    {"DVOHZ", K::pkOneInput}, {"PSATLOH", K::pkOneInput}, {"PSATVOH", K::pkOneInput},
    {"PSATVOHZ", K::pkOneInput}, {"PSATOS", K::pkOneInput}, {"TSATOS", K::pkOneInput},
    {"TSATLOH", K::pkOneInput}, {"TSATVOH", K::pkOneInput}, {"TSATVOHZ", K::pkOneInput},
    {"TSATOP", K::pkOneInput}, {"TSATOD", K::pkOneInput}, {"PSATOD", K::pkOneInput},
    {"IVISCALC", K::pkQuery}, {"ITCONCALC", K::pkQuery}, {"TCRIT", K::pkFluid},
    {"TTRIPEL", K::pkFluid}, {"PCRIT", K::pkFluid}, {"SUBSTMOLM", K::pkFluid},
    {"DCRIT", K::pkFluid}, {"HHMAXOUT", K::pkFluid}, {"ECODERUB", K::pkQuery},
    {"PROBAR", K::pkFluid},
    {"DIAGRAMCPDP", K::pkDiagram}, {"DIAGRAMCPDT", K::pkDiagram}, {"DIAGRAMCPPT", K::pkDiagram},
    {"DIAGRAMCPTP", K::pkDiagram}, {"DIAGRAMCVDP", K::pkDiagram}, {"DIAGRAMCVDT", K::pkDiagram},
    {"DIAGRAMCVPT", K::pkDiagram}, {"DIAGRAMCVTP", K::pkDiagram}, {"DIAGRAMHPT", K::pkDiagram},
    {"DIAGRAMHSP", K::pkDiagram}, {"DIAGRAMHTP", K::pkDiagram}, {"DIAGRAMHDP", K::pkDiagram},
    {"DIAGRAMHDT", K::pkDiagram}, {"DIAGRAMHST", K::pkDiagram}, {"DIAGRAMPTD", K::pkDiagram},
    {"DIAGRAMPDH", K::pkDiagram}, {"DIAGRAMPDS", K::pkDiagram}, {"DIAGRAMPDT", K::pkDiagram},
    {"DIAGRAMPHS", K::pkDiagram}, {"DIAGRAMPHT", K::pkDiagram}, {"DIAGRAMTCONPT", K::pkDiagram},
    {"DIAGRAMTCONTP", K::pkDiagram}, {"DIAGRAMTDP", K::pkDiagram}, {"DIAGRAMTSH", K::pkDiagram},
    {"DIAGRAMTSP", K::pkDiagram}, {"DIAGRAMVISPT", K::pkDiagram}, {"DIAGRAMVISTP", K::pkDiagram},
    {"DIAGRAMZPT", K::pkDiagram}, {"DIAGRAMZTP", K::pkDiagram}, {"DIAGRAMVKIPT", K::pkDiagram},
    {"DIAGRAMVKITP", K::pkDiagram}, {"DIAGRAMWDP", K::pkDiagram}, {"DIAGRAMWDT", K::pkDiagram},
    {"DIAGRAMWPT", K::pkDiagram}, {"DIAGRAMWTP", K::pkDiagram},
}};
// clang-format on

constexpr double cT0 = static_cast<double>(T0);

// Failure codes are turned into NA here, before a caller applies a factor or offset. After
// scaling, a code such as -9999 would no longer match the exact comparison.
Extended Result(double r)
{
    return IsRUBNa(r) ? NA : static_cast<Extended>(r);
}

// The library reads the converted inputs by address.
Extended CallTwo(tRUBTwoInputFunc Func, double A, double B, double n)
{
    // The addresses passed are those of this function's own parameters, already converted, so they
    // stay valid for the whole call. An exception coming out of the library ends here as NA.
    try {
        return Result(Func(&A, &B, &n));
    } catch (...) {
        return NA;
    }
}

Extended CallOne(tRUBOneInputFunc Func, double A, double n)
{
    try {
        return Result(Func(&A, &n));
    } catch (...) {
        return NA;
    }
}

// Tests the values as the caller gave them, before any offset or division is applied. The pointer
// is tested too, so a missing export and a missing input take the same way out.
bool Ready2(tRUBTwoInputFunc Func, double A, double B)
{
    return Func && AreAvail(A, B);
}

bool Ready1(tRUBOneInputFunc Func, double A)
{
    return Func && IsAvail(A);
}

// Used mostly to go from K to degrees Celsius with d = -T0. An NA passes through unchanged instead
// of being shifted into a number that looks real.
Extended PlusIfAvail(Extended v, Extended d)
{
    return IsAvail(v) ? v + d : NA;
}
Extended TimesIfAvail(Extended v, Extended f)
{
    return IsAvail(v) ? v * f : NA;
}

} // namespace

// An index outside the table throws std::out_of_range; a negative one becomes a huge size_t and is
// caught by the same check. RUBProc, in contrast, answers null for such an index.
const tRUBExportInfo& RUBExportInfo(int Export)
{
    return cExports.at(static_cast<std::size_t>(Export));
}

bool IsRUBNa(double Value)
{
    return Value == -9999.0 || Value == -99999.0 || Value == -999999.0 || Value == -5555.0;
}

// ---- call wrappers ------------------------------------------------------------

Extended CallTPFunction(tRUBTwoInputFunc Func, double T, double p, double n)
{
    // The caller's pressure is ten times the library's MPa figure, so p = 50 is passed as 5. T is
    // shifted by cT0 to reach K.
    return Ready2(Func, T, p) ? CallTwo(Func, T + cT0, p / 10, n) : NA;
}

Extended CallTRhoFunction(tRUBTwoInputFunc Func, double T, double rho, double n)
{
    return Ready2(Func, T, rho) ? CallTwo(Func, T + cT0, rho, n) : NA;
}

Extended CallTHFunction(tRUBTwoInputFunc Func, double T, double h, double n)
{
    return Ready2(Func, T, h) ? CallTwo(Func, T + cT0, h, n) : NA;
}

Extended CallTSFunction(tRUBTwoInputFunc Func, double T, double s, double n)
{
    return Ready2(Func, T, s) ? CallTwo(Func, T + cT0, s, n) : NA;
}

// The vapour fraction is held in percent on this side: x = 25 reaches the library as 0.25.
Extended CallTXFunction(tRUBTwoInputFunc Func, double T, double x, double n)
{
    return Ready2(Func, T, x) ? CallTwo(Func, T + cT0, x / 100, n) : NA;
}

Extended CallPHFunction(tRUBTwoInputFunc Func, double p, double h, double n)
{
    return Ready2(Func, p, h) ? CallTwo(Func, p / 10, h, n) : NA;
}

Extended CallPSFunction(tRUBTwoInputFunc Func, double p, double s, double n)
{
    return Ready2(Func, p, s) ? CallTwo(Func, p / 10, s, n) : NA;
}

Extended CallPXFunction(tRUBTwoInputFunc Func, double p, double x, double n)
{
    return Ready2(Func, p, x) ? CallTwo(Func, p / 10, x / 100, n) : NA;
}

// Enthalpy and entropy pass unconverted here and in the other wrappers, so this pair needs no
// arithmetic at all.
Extended CallHSFunction(tRUBTwoInputFunc Func, double h, double s, double n)
{
    return Ready2(Func, h, s) ? CallTwo(Func, h, s, n) : NA;
}

Extended CallRhoPFunction(tRUBTwoInputFunc Func, double rho, double p, double n)
{
    return Ready2(Func, rho, p) ? CallTwo(Func, rho, p / 10, n) : NA;
}

Extended CallRhoHFunction(tRUBTwoInputFunc Func, double rho, double h, double n)
{
    return Ready2(Func, rho, h) ? CallTwo(Func, rho, h, n) : NA;
}

Extended CallRhoSFunction(tRUBTwoInputFunc Func, double rho, double s, double n)
{
    return Ready2(Func, rho, s) ? CallTwo(Func, rho, s, n) : NA;
}

Extended CallTFunction(tRUBOneInputFunc Func, double T, double n)
{
    return Ready1(Func, T) ? CallOne(Func, T + cT0, n) : NA;
}

Extended CallPFunction(tRUBOneInputFunc Func, double p, double n)
{
    return Ready1(Func, p) ? CallOne(Func, p / 10, n) : NA;
}

// Passes its input on unconverted, which suits a density. A temperature or pressure must go
// through CallTFunction or CallPFunction instead.
Extended CallXFunction(tRUBOneInputFunc Func, double v, double n)
{
    return Ready1(Func, v) ? CallOne(Func, v, n) : NA;
}

// n is usually the fluid number, but SetShowProgress sends its on/off flag through the same
// argument.
Extended CallNFunction(tRUBFluidFunc Func, double n)
{
    if (!Func) return NA;
    return Result(Func(&n));
}

// The second argument is unused, since the query exports take none. A missing export and a failure
// code both give -1; widening a 32-bit integer to double is exact, so the comparison with the
// codes holds.
std::int32_t CalliFunction(tRUBQueryFunc Func, double)
{
    if (!Func) return -1;
    const std::int32_t r = Func();
    return IsRUBNa(static_cast<double>(r)) ? -1 : r;
}

// ---- the fluid ------------------------------------------------------------------

tRUBDLLInterface::tRUBDLLInterface(TObject* AOwner) : tCustomRUBDLLInterface(AOwner)
{
    ClearRUBProcs();
    // In each rule the first number is the value and the list holds what it is computed from. The
    // rules are circular, for example T lists rho and rho lists T, because either may be the given
    // value or the computed one. A getter that starts to read a further value needs that value in
    // its rule, or its field will outlive a change.
    TCalcSet& c = *fCalcSet;
    c.AddRule(vnV, {vnFluid, vnRho, vnUseMols});
    c.AddRule(vnRho,
              {vnFluid, vnT, vnP, vnh, vns, vnPhase, vnLiquid, vnDoCalcRhoZ, vnV, vnxFG, vnUseMols, vnMrho});
    for (int target : {vncp, vncv, vneta, vnkappa, vndddt, vndelta, vndpdd, vndpdt, vnf, vnfug, vng, vnjtc,
                       vnPr, vnlambda, vnny, vnu, vncf})
        c.AddRule(target, {vnFluid, vnT, vnRho});
    // P and M are listed besides T and rho because GetZ falls back on them when the library gives
    // no value.
    c.AddRule(vnZ, {vnFluid, vnT, vnP, vnRho, vnM});
    c.AddRule(vnxFG, {vnFluid, vnT, vnRho, vnDv, vnDl});
    c.AddRule(vns, {vnFluid, vnT, vnRho, vnInput1, vnInput2, vnUseMols, vnMs});
    c.AddRule(vnh, {vnFluid, vnT, vnRho, vnInput1, vnInput2, vnUseMols, vnMh});
    c.AddRule(vnIsVapour, {vnFluid, vnT, vnTv});
    for (int target : {vnBVir, vnCVir, vnDv, vnDl}) c.AddRule(target, {vnFluid, vnT});
    c.AddRule(vnP, {vnFluid, vnT, vnRho, vnPv, vnInput1, vnInput2});
    c.AddRule(vnPv, {vnFluid, vnT, vnTc, vnPc, vnRho});
    c.AddRule(vnT, {vnFluid, vnRho, vnP, vnh, vns, vnTv, vnInput1, vnInput2, vnDoCalcTZ});
    c.AddRule(vnTv, {vnFluid, vnP, vnTc, vnPc});
    c.AddRule(vnTsRho, {vnFluid, vnRho});
    c.AddRule(vnPhase, {vnFluid, vnT, vnTv, vnTc, vnP, vnPv, vnTs});
    // Depends on the standard state and the fluid's constants, not on the current T and P, so a
    // change of state alone leaves it standing.
    c.AddRule(vnRhoN, {vnFluid, vnTc, vnPc, vnTt, vnTN0, vnPN0});
    c.AddRule(vndhv, {vnFluid, vnTv, vnh, vnPhase, vnLiquid});
    fActive = false;
}

tRUBDLLInterface::~tRUBDLLInterface() = default;

void tRUBDLLInterface::ClearRUBProcs()
{
    fRUBProcs.fill(nullptr);
}

// Two, One, Fluid and Query all fetch their address here. An unknown index or an unresolved export
// gives null, which the call wrappers test before they call.
void* tRUBDLLInterface::RUBProc(int Export) const
{
    return (Export >= 0 && Export < reRUBExportCount) ? fRUBProcs[static_cast<std::size_t>(Export)] : nullptr;
}

void tRUBDLLInterface::AssignDLLFunctions()
{
    try {
        // Active means no more than that a handle exists. Single exports may still be missing, and
        // their slots then hold the null that dlsym returns.
        fActive = fDLLHandle != nullptr;
        if (fActive) {
            // The position in cExports is the link to teRUBExport: slot 12 is filled from "HOTD"
            // and read as reHOTD. An entry added or moved in one list needs the same change in the
            // other, or a call reaches the wrong function.
            for (std::size_t i = 0; i < cExports.size(); ++i)
                fRUBProcs[i] = ::dlsym(fDLLHandle, cExports[i].Name);
            // Comes after the loop, so the whole table is filled when the fluid is enabled.
            EnableFluid();
        }
    } catch (...) {
        QString message;
        try {
            // Rethrows the exception being handled in order to sort it by type, so one message box
            // serves all cases. For anything not derived from std::exception the message stays
            // empty and just the file name is shown.
            throw;
        } catch (const std::exception& e) {
            message = QString::fromUtf8(e.what());
        } catch (...) {
        }
        // The platform's own box, in English and untranslated.
        TMessageRequest r;
        r.Msg =
            QStringLiteral("Error loading file \"") + fDLLName + QStringLiteral("\"") + QChar(13) + message;
        r.DlgType = mtError;
        r.Buttons = MsgButtons({mbOK});
        r.HelpCtx = 0;
        r.Caption = QStringLiteral("Error");
        UiService().MessageDlg(r);
        fActive = false;
    }
}

void tRUBDLLInterface::Assign(const TObject* Source)
{
    // The base part is copied for any source. The fields below follow only when the source is also
    // a library fluid and not this same object.
    tExtSubstances::Assign(Source);
    const auto* src = dynamic_cast<const tRUBDLLInterface*>(Source);
    if (!src || src == this) return;
    fDLLName = src->fDLLName;
    fSlotNo = src->fSlotNo;
    SetFunctionNo(src->fFunctionNo);
    SetInput1(src->fInput1);
    SetInput2(src->fInput2);
    fActive = src->fActive;
    // The source's handle is not taken over. It is cleared, and CheckDLLHandle runs last, when
    // file name, slot, fluid number and fActive are already in place.
    fDLLHandle = nullptr;
    CheckDLLHandle();
}

void tRUBDLLInterface::SetFunctionNo(std::int32_t Value)
{
    // Setting the same number again returns early, so computed values are not thrown away for
    // nothing.
    if (Value == fFunctionNo) return;
    fFunctionNo = Value;
    EnableFluid();
    // vnFluid stands in every rule of the constructor, so this one report covers all the values
    // listed there. It follows EnableFluid, so that later reads meet the new fluid.
    fCalcSet->HasChanged(vnFluid);
}

void tRUBDLLInterface::SetShowProgress(bool Value)
{
    FShowProgress = Value;
    // Resolves the exports first, since this may run before a state value has been read. The flag
    // goes out as 1.0 or 0.0; it stays stored even when the library lacks the export or throws.
    Bind();
    try {
        CallNFunction(Fluid(rePROBAR), Value ? 1.0 : 0.0);
    } catch (...) {
    }
}

std::int32_t tRUBDLLInterface::GetErrorCode()
{
    // A missing export, a failure code and an exception all end as -1. The code is also kept in
    // fRUBError, so a read of this value changes the object.
    std::int32_t code;
    try {
        code = CalliFunction(Query(reECODE), FluidNo());
    } catch (...) {
        code = -1;
    }
    fRUBError = code;
    return code;
}

bool tRUBDLLInterface::GetCanCalcEta()
{
    if (!Usable()) return false;
    try {
        // Only an answer of exactly 1 counts as yes; the -1 of a missing export therefore means
        // no.
        return CalliFunction(Query(reIVISCALC), FluidNo()) == 1;
    } catch (...) {
        // A library that cannot answer is not taken at its word.
        return false;
    }
}

bool tRUBDLLInterface::GetCanCalcLambda()
{
    if (!Usable()) return false;
    try {
        return CalliFunction(Query(reITCONCALC), FluidNo()) == 1;
    } catch (...) {
        return false;
    }
}

Extended tRUBDLLInterface::CalculateLambda(tRUBTwoInputFunc Func, Extended T, Extended Rho,
                                           double FluidNo) const
{
    return CallTRhoFunction(Func, static_cast<double>(T), static_cast<double>(Rho), FluidNo);
}

// ---- lazy values ------------------------------------------------------------------

bool tRUBDLLInterface::BeginLazy(Extended& Field, int Number)
{
    // Without a usable library the field is overwritten with NA, so an older result is not handed
    // out. Getters of possible inputs make their own check before they come here, because an input
    // must not be wiped.
    if (!Usable()) {
        Field = NA;
        return false;
    }
    return NeedsCalc(Number);
}

// The common path of the values that follow from T and rho: check the field, read both state
// values, call the export, scale, store. Factor is applied to available results only.
Extended tRUBDLLInterface::TRhoValue(Extended& Field, int Number, int Export, Extended Factor)
{
    if (!BeginLazy(Field, Number)) return Field;
    const Extended T = GetT();
    const Extended rho = GetRho();
    // Conductivity goes through the virtual CalculateLambda, so a derived fluid can replace the
    // calculation and still use this caching.
    const Extended r = Export == reTCONOTD ? CalculateLambda(Two(Export), T, rho, FluidNo())
                                           : CallTRhoFunction(Two(Export), T, rho, FluidNo());
    Field = TimesIfAvail(r, Factor);
    CheckError();
    return Field;
}

Extended tRUBDLLInterface::TValue(Extended& Field, int Number, int Export)
{
    if (!BeginLazy(Field, Number)) return Field;
    Field = CallTFunction(One(Export), GetT(), FluidNo());
    CheckError();
    return Field;
}

// clang-format off
Extended tRUBDLLInterface::Getcp() { return TRhoValue(fcp, vncp, reCPOTD); }
Extended tRUBDLLInterface::Getcv() { return TRhoValue(fcv, vncv, reCVOTD); }
Extended tRUBDLLInterface::Geteta() { return TRhoValue(feta, vneta, reVISOTD); }
Extended tRUBDLLInterface::Getkappa() { return TRhoValue(fkappa, vnkappa, reCAPOTD); }
Extended tRUBDLLInterface::Getdddt() { return TRhoValue(fdddt, vndddt, reDDDTOTD); }
Extended tRUBDLLInterface::GetDelta() { return TRhoValue(fdelta, vndelta, reTHCOTD); }
Extended tRUBDLLInterface::Getdpdd() { return TRhoValue(fdpdd, vndpdd, reDPDDOTD); }
Extended tRUBDLLInterface::Getdpdt() { return TRhoValue(fdpdt, vndpdt, reDPDTOTD); }
Extended tRUBDLLInterface::GetF() { return TRhoValue(ff, vnf, reFOTD); }
// The factor 10 brings fugacity to the pressure unit used on this side: 2.5 from the library
// becomes 25.
Extended tRUBDLLInterface::Getfug() { return TRhoValue(ffug, vnfug, reFUGOTD, 10); }
Extended tRUBDLLInterface::GetG() { return TRhoValue(fg, vng, reGOTD); }
Extended tRUBDLLInterface::GetJtc() { return TRhoValue(fjtc, vnjtc, reRJTOTD); }
Extended tRUBDLLInterface::GetPr() { return TRhoValue(fPr, vnPr, rePRNOTD); }
Extended tRUBDLLInterface::Getlambda() { return TRhoValue(flambda, vnlambda, reTCONOTD); }
Extended tRUBDLLInterface::GetNy() { return TRhoValue(fny, vnny, reVKIOTD); }
Extended tRUBDLLInterface::GetU() { return TRhoValue(fu, vnu, reUOTD); }
Extended tRUBDLLInterface::Getcf() { return TRhoValue(fcf, vncf, reWOTD); }

Extended tRUBDLLInterface::GetDl() { return TValue(fdl, vnDl, reDLOT); }
Extended tRUBDLLInterface::GetDv() { return TValue(fdv, vnDv, reDVOT); }
Extended tRUBDLLInterface::GetBVir() { return TValue(fBVir, vnBVir, reBOT); }
Extended tRUBDLLInterface::GetCVir() { return TValue(fCVir, vnCVir, reCOT); }
// clang-format on

Extended tRUBDLLInterface::GetTsRho()
{
    if (!BeginLazy(fTsRho, vnTsRho)) return fTsRho;
    // The density goes in as it is and the temperature comes back in K, hence the shift by -T0 on
    // the result alone.
    fTsRho = PlusIfAvail(CallXFunction(One(reTSATOD), GetRho(), FluidNo()), -T0);
    CheckError();
    return fTsRho;
}

// ---- fluid constants, asked of the library at every read ----------------------------

Extended tRUBDLLInterface::FluidConstant(Extended& Field, int Export)
{
    // There is no validity check here, so each read asks the library again. The field is
    // overwritten every time, with NA on failure.
    if (!Usable()) return Field = NA;
    try {
        Field = CallNFunction(Fluid(Export), FluidNo());
    } catch (...) {
        Field = NA;
    }
    return Field;
}

Extended tRUBDLLInterface::ReadTc()
{
    // FluidConstant first leaves the value in K in fTc; this assignment replaces it with the one
    // in degrees Celsius. Both steps belong together, as the field alone would be in the wrong
    // unit between them.
    return fTc = PlusIfAvail(FluidConstant(fTc, reTCRIT), -T0);
}
Extended tRUBDLLInterface::ReadPc()
{
    // Pressure comes back in MPa and is kept ten times larger: 22 becomes 220.
    return fPc = TimesIfAvail(FluidConstant(fPc, rePCRIT), 10);
}
Extended tRUBDLLInterface::ReadTt()
{
    return fTT = PlusIfAvail(FluidConstant(fTT, reTTRIPEL), -T0);
}
Extended tRUBDLLInterface::GetTc() const
{
    return Self().ReadTc();
}
Extended tRUBDLLInterface::GetPc() const
{
    return Self().ReadPc();
}
Extended tRUBDLLInterface::GetTT() const
{
    return Self().ReadTt();
}
Extended tRUBDLLInterface::Getrhoc()
{
    return FluidConstant(frhoc, reDCRIT);
}

Extended tRUBDLLInterface::Gethmax()
{
    // The field first holds the value per mass. With molar units it is replaced by h * M, so h = 2
    // and M = 18 give 36; without M the result is NA, not the value per mass.
    const Extended h = FluidConstant(fhmax, reHHMAXOUT);
    if (!fUseMols) return h;
    const Extended M = GetM();
    return fhmax = AreAvail(h, M) ? h * M : NA;
}

Extended tRUBDLLInterface::ReadM()
{
    if (!Usable()) return fM;
    Extended m;
    try {
        m = CallNFunction(Fluid(reMOL), FluidNo());
    } catch (...) {
        m = NA;
    }
    // Unlike the other constants, the molar mass survives a failed query: fM is replaced by an
    // available value only and otherwise keeps what it had.
    if (IsAvail(m)) fM = m;
    return fM;
}

Extended tRUBDLLInterface::GetM() const
{
    return Self().ReadM();
}

// ---- the state ------------------------------------------------------------------------

Extended tRUBDLLInterface::GetRho()
{
    if (!Usable()) {
        // A stored input survives a spell without library.
        if (!GetInputD()) fRho = NA;
        return NA;
    }
    if (GetInputD()) {
        // For a molar input the mass density is derived anew at each read as mrho * M, so it
        // follows a change of either. Density is multiplied by M, whereas volume, entropy and
        // enthalpy are divided by it.
        if (GetUseMols()) {
            const Extended mrho = GetMrho(), M = GetM();
            SetRho(AreAvail(mrho, M) ? NAIfInvalid(mrho * M) : NA);
        }
        return fRho;
    }
    if (!NeedsCalc(vnRho)) return fRho;
    const Extended rho = CalculateRhoNow();
    SetRho(rho);
    fCalcSet->MakeValid(vnRho);
    CheckError();
    return fRho;
}

Extended tRUBDLLInterface::CalculateRhoNow()
{
    // All state values are read before the choice below, including those that are not inputs.
    // Their getters may compute, and may themselves ask for T or rho again.
    const Extended T = GetT(), P = GetP(), h = Geth(), s = Gets(), V = GetV(), x = GetxFG();
    const teCalculatedPhase phase = GetPhase();
    const bool liquid = fLiquid, rhoZ = fDoCalcRhoZ;
    const double n = FluidNo();
    const bool iT = GetInputT(), iP = GetInputP(), iH = GetInputH(), iS = GetInputS(), iX = GetInputX();
    try {
        // A given volume settles the density by itself: V = 0.5 gives 2. It is therefore tested
        // before any pair.
        if (GetInputV()) return IsAvail(V) ? XDiv(1, V) : NA;
        // On the saturation line T and P are not independent and cannot fix a density. T alone is
        // used instead, and fLiquid picks the liquid or the vapour side.
        if (GetInputSat() || (iT && iP && phase == cpSaturated))
            return IsAvail(T) ? CallTFunction(One(liquid ? reDLOT : reDVOT), T, n) : NA;
        // Only the chosen inputs must be available. An NA among the other values does no harm,
        // since the pairs below do not use it.
        if ((iH && IsNA(h)) || (iS && IsNA(s)) || (iP && IsNA(P)) || (iT && IsNA(T)) || (iX && IsNA(x)))
            return NA;
        if (iT && iP) return CallTPFunction(Two(reDOTP), T, P, n);
        // The Z variant is used when it is asked for and the library has it; otherwise the plain
        // export steps in, so a library without it still gives a value.
        if (iT && iS) return CallTSFunction(Two(rhoZ && RUBProc(reDOTSZ) ? reDOTSZ : reDOTS), T, s, n);
        if (iT && iH) return CallTHFunction(Two(rhoZ && RUBProc(reDOTHZ) ? reDOTHZ : reDOTH), T, h, n);
        if (iP && iS) return CallPSFunction(Two(reDOPS), P, s, n);
        if (iP && iH) return CallPHFunction(Two(reDOPH), P, h, n);
        if (iH && iS) return CallHSFunction(Two(reDOHS), h, s, n);
        if (iT && iX) return CallTXFunction(Two(reDOTX), T, x, n);
        if (iP && iX) return CallPXFunction(Two(reDOPX), P, x, n);
    } catch (...) {
    }
    // Reached when no pair of inputs matches or when something above threw.
    return NA;
}

Extended tRUBDLLInterface::ReadT()
{
    if (!Usable()) {
        // Unlike the computed values, an input temperature is kept for when the library is back.
        if (!GetInputT()) fT = NA;
        return NA;
    }
    if (GetInputT() || fCalcSet->GetValid(vnT)) return fT;
    // Marked valid before the calculation. CalculateTNow reads rho, P, h and s, whose getters may
    // ask for T again; such an inner read then returns fT as it stands instead of starting the
    // calculation over.
    fCalcSet->MakeValid(vnT);
    // A given T has already been returned, so at saturation T follows from the pressure through
    // GetTv.
    if (GetInputSat()) {
        SetT(GetTv());
        return fT;
    }
    const Extended t = CalculateTNow();
    CheckError();
    SetT(t);
    return fT;
}

Extended tRUBDLLInterface::CalculateTNow()
{
    const Extended rho = GetRho(), P = GetP(), h = Geth(), s = Gets();
    const bool tz = fDoCalcTZ;
    const double n = FluidNo();
    // Density counts as known for a given volume or vapour fraction too, since GetRho derives it
    // from them. With P and x given, GetRho gets rho from DOPX, and T then follows from rho and P
    // through TODP.
    const bool dKnown = GetInputD() || GetInputV() || GetInputX();
    const bool iP = GetInputP(), iH = GetInputH(), iS = GetInputS();
    // A missing rho matters only when the choice below would use it; for a pair such as P and s it
    // is ignored.
    if ((iH && IsNA(h)) || (iS && IsNA(s)) || (iP && IsNA(P)) || (dKnown && IsNA(rho))) return NA;
    Extended r = NA;
    try {
        if (dKnown && iP)
            r = CallRhoPFunction(Two(tz && RUBProc(reTODPZ) ? reTODPZ : reTODP), rho, P, n);
        else if (dKnown && iS)
            r = CallRhoSFunction(Two(reTODS), rho, s, n);
        else if (dKnown && iH)
            r = CallRhoHFunction(Two(reTODH), rho, h, n);
        else if (iP && iS)
            r = CallPSFunction(Two(reTOPS), P, s, n);
        else if (iP && iH)
            r = CallPHFunction(Two(reTOPH), P, h, n);
        else if (iH && iS)
            r = CallHSFunction(Two(reTOHS), h, s, n);
    } catch (...) {
        r = NA;
    }
    // All branches deliver K, so the shift to degrees Celsius is made once, here.
    return PlusIfAvail(r, -T0);
}

Extended tRUBDLLInterface::GetT() const
{
    return Self().ReadT();
}

Extended tRUBDLLInterface::ReadP()
{
    if (!Usable()) {
        if (!GetInputP()) fP = NA;
        return NA;
    }
    if (GetInputP() || fCalcSet->GetValid(vnP)) return fP;
    // Marked early for the same reason as in ReadT: GetT and GetRho below may read P again while
    // it is being computed.
    fCalcSet->MakeValid(vnP);
    if (GetInputSat()) {
        SetP(GetPv());
        return fP;
    }
    // Whatever the inputs are, P is computed from T and rho. With T and s given, GetRho first
    // finds rho through DOTS, and POTD then gives P in MPa, stored times 10.
    const Extended T = GetT();
    const Extended rho = GetRho();
    fP = TimesIfAvail(CallTRhoFunction(Two(rePOTD), T, rho, FluidNo()), 10);
    CheckError();
    return fP;
}

Extended tRUBDLLInterface::GetP() const
{
    return Self().ReadP();
}

Extended tRUBDLLInterface::GetV()
{
    if (!Usable()) {
        if (!GetInputV()) fV = NA;
        return NA;
    }
    if (GetInputV()) {
        // Volume per mass is the molar volume over M: 36 and 18 give 2. If either is missing the
        // field becomes NA, not the molar figure.
        if (GetUseMols()) {
            fCalcSet->MakeValid(vnV);
            const Extended mv = GetMv(), M = GetM();
            fV = AreAvail(mv, M) ? XDiv(mv, M) : NA;
        }
        return fV;
    }
    if (!NeedsCalc(vnV)) return fV;
    const Extended rho = GetRho();
    fV = IsAvail(rho) ? XDiv(1, rho) : NA;
    return fV;
}

Extended tRUBDLLInterface::Gets()
{
    if (!Usable()) {
        if (!GetInputS()) fs = NA;
        return NA;
    }
    if (GetInputS()) {
        if (GetUseMols()) {
            fCalcSet->MakeValid(vns);
            const Extended ms = GetMs(), M = GetM();
            fs = AreAvail(ms, M) ? XDiv(ms, M) : NA;
        }
        return fs;
    }
    // When entropy is not an input, it is computed from T and rho like the plain properties, with
    // the caching of TRhoValue.
    return TRhoValue(fs, vns, reSOTD);
}

Extended tRUBDLLInterface::Geth()
{
    if (!Usable()) {
        if (!GetInputH()) fh = NA;
        return NA;
    }
    // A given enthalpy is returned without a library call; in molar units it is first divided by
    // M.
    if (GetInputH()) {
        if (GetUseMols()) {
            fCalcSet->MakeValid(vnh);
            const Extended mh = GetMh(), M = GetM();
            fh = AreAvail(mh, M) ? XDiv(mh, M) : NA;
        }
        return fh;
    }
    return TRhoValue(fh, vnh, reHOTD);
}

Extended tRUBDLLInterface::GetxFG()
{
    if (!Usable()) {
        if (!GetInputX()) fxFG = NA;
        return NA;
    }
    if (GetInputX()) return fxFG;
    // The library answers with a fraction of 1 and this side keeps percent: 0.25 becomes 25.
    return TRhoValue(fxFG, vnxFG, reXOTD, 100);
}

Extended tRUBDLLInterface::GetZ()
{
    if (!BeginLazy(fZ, vnZ)) return fZ;
    const Extended T = GetT(), P = GetP(), rho = GetRho(), M = GetM();
    Extended z = NA;
    if (AreAvail(T, rho)) {
        z = CallTRhoFunction(Two(reZOTD), T, rho, FluidNo());
        // The library's own value comes first. Only if that is NA is Z worked out from its
        // definition, P / (rho * (Rm / M) * T), which also needs M and P.
        if (IsNA(z) && AreAvail(M, P)) {
            try {
                // P is multiplied by 100000 to get Pa and T is shifted to K. Results that are not
                // valid numbers become NA, and so does anything thrown on the way.
                z = NAIfInvalid(Quot(P * 100000, (T + T0) * rho * Quot(Rm, M)));
            } catch (...) {
                z = NA;
            }
        }
    }
    fZ = z;
    CheckError();
    return fZ;
}

Extended tRUBDLLInterface::SatPressure(Extended T, Extended Tc, Extended Pc)
{
    // From the critical temperature upwards there is no vapour pressure, so the critical pressure
    // stands in for it. If Tc is unknown, the library is asked whatever T is.
    if (AreAvail(T, Tc) && T >= Tc) return Pc;
    if (!IsAvail(T)) return NA;
    return TimesIfAvail(CallTFunction(One(rePSATOT), T, FluidNo()), 10);
}

Extended tRUBDLLInterface::SatTemperature(Extended P, Extended Pc, Extended Tc)
{
    // Mirrors SatPressure, except that the limit itself is excluded: at P equal to Pc the library
    // is still asked, and only above it is Tc returned.
    if (AreAvail(P, Pc) && P > Pc) return Tc;
    if (!IsAvail(P)) return NA;
    return PlusIfAvail(CallPFunction(One(reTSATOP), P, FluidNo()), -T0);
}

Extended tRUBDLLInterface::GetPv()
{
    if (!BeginLazy(fPv, vnPv)) return fPv;
    const Extended T = GetT(), Tc = GetTc(), Pc = GetPc();
    fPv = SatPressure(T, Tc, Pc);
    CheckError();
    return fPv;
}

Extended tRUBDLLInterface::GetTv()
{
    if (!BeginLazy(fTv, vnTv)) return fTv;
    const Extended P = GetP(), Pc = GetPc(), Tc = GetTc();
    fTv = SatTemperature(P, Pc, Tc);
    CheckError();
    return fTv;
}

Extended tRUBDLLInterface::Getdhv()
{
    if (!BeginLazy(fdhv, vndhv)) return fdhv;
    // Measures how far h lies from the saturated state of the other phase at Tv.
    const Extended Tv = GetTv(), h = Geth();
    const bool liquid = fLiquid;
    const teCalculatedPhase phase = GetPhase();
    fdhv = NA;
    if (AreAvail(Tv, h)) {
        // A liquid, or a saturated state on the liquid side, is compared with saturated vapour;
        // everything else, an undefined phase included, with saturated liquid.
        const bool otherIsVapour = phase == cpLiquid || (phase == cpSaturated && liquid);
        // Two steps: the saturated density at Tv, then the enthalpy at Tv and that density. A
        // failure in the first gives an NA rho, which the second wrapper turns into NA without a
        // call.
        const Extended rho = CallTFunction(One(otherIsVapour ? reDVOT : reDLOT), Tv, FluidNo());
        const Extended hs = CallTRhoFunction(Two(reHOTD), Tv, rho, FluidNo());
        // The absolute value makes the result positive from both sides: h = 400 against 2700 gives
        // 2300, as does the reverse.
        if (IsAvail(hs)) fdhv = std::fabs(h - hs);
    }
    return fdhv;
}

Extended tRUBDLLInterface::GetRhoN()
{
    if (!BeginLazy(fRhoN, vnRhoN)) return fRhoN;
    const Extended Tc = GetTc(), Pc = GetPc();
    fRhoN = NA;
    if (AreAvail(fTN0, fPN0)) {
        // The standard temperature is held in K, while SatPressure and CallTPFunction expect
        // degrees Celsius and add the offset themselves.
        const Extended t0 = fTN0 - T0;
        // If this pressure is below fPN0, the fluid is liquid at the standard state and the
        // density stays NA: 0.006 against 1, for example.
        const Extended pv = SatPressure(t0, Tc, Pc);
        // Not liquid at the standard state, an unknown vapour pressure included.
        if (!(pv < fPN0)) fRhoN = CallTPFunction(Two(reDOTP), t0, fPN0, FluidNo());
    }
    return fRhoN;
}

teCalculatedPhase tRUBDLLInterface::GetPhase()
{
    // There is no library check of its own here. Without a library the getters below give NA, and
    // the tests then fall through to cpUndef.
    if (!NeedsCalc(vnPhase)) return fPhase;
    const Extended T = GetT(), Tc = GetTc();
    teCalculatedPhase phase = cpUndef;
    // A temperature equal to Tc within the tolerance is treated like one above it, so small
    // rounding differences do not flip the phase at the critical point.
    if (AreAvail(T, Tc) && (T >= Tc || EqualTemp(T, Tc, 3))) {
        const Extended P = GetP(), Pv = GetPv();
        // In this region only the critical point itself, with both P and T matching, counts as
        // saturated.
        phase = (AreAvail(P, Pv) && Equal(P, Pv, 3) && EqualTemp(T, Tc, 3)) ? cpSaturated : cpGas;
    } else {
        const Extended P = GetP(), Pv = GetPv();
        if (AreAvail(T, P, Pv)) {
            // Equality within the tolerance is tested before the comparison. Otherwise a P just
            // above or below Pv would be called liquid or gas instead of saturated.
            phase = Equal(P, Pv, 3) ? cpSaturated : (P >= Pv ? cpLiquid : cpGas);
        } else {
            // Solid is considered only when T, P or Pv is missing, and then only for a T clearly
            // below the triple point.
            const Extended Tt = GetTT();
            phase = (AreAvail(T, Tt) && T < Tt && !EqualTemp(T, Tt, 3)) ? cpSolid : cpUndef;
        }
    }
    const Extended Ts = GetTs();
    // Only a gas is relabelled as vapour; the other phases pass unchanged.
    if (IsAvail(Ts) && Ts > 0 && phase == cpGas) phase = cpVapour;
    fPhase = phase;
    return fPhase;
}

void tRUBDLLInterface::CalculateT2(Extended& T2, Extended& X2, Extended p2, Extended h,
                                   TECVFlowState FlowState, bool T2Known)
{
    // An old value in T2 would otherwise come back as if computed.
    if (!T2Known) T2 = NA;
    // X2 is cleared before the first return, so it holds a value only when the flashing step at
    // the end succeeds.
    X2 = NA;
    const bool flashing = FlowState == fsFlashing;
    // p2 is always needed. A missing h is allowed for flashing flow, where the temperature can
    // come from the saturation line instead.
    if (!IsAvail(p2) || (!IsAvail(h) && !flashing)) return;
    // Works on given arguments and reads no state getter that would have resolved the exports
    // first.
    Bind();
    const double n = FluidNo();
    if (!T2Known) {
        T2 = IsAvail(h) ? CallPHFunction(Two(reTOPH), p2, h, n) : NA;
        // Second choice for flashing flow, when h is missing or TOPH failed. Both calls deliver K,
        // so the shift below fits either one.
        if (IsNA(T2) && flashing) T2 = CallPFunction(One(reTSATOP), p2, n);
        T2 = PlusIfAvail(T2, -T0);
    }
    // A known T2 is used as passed in, in degrees Celsius. The fraction becomes percent, and a
    // missing h makes the wrapper return NA, so T2 can be set while X2 is not.
    if (IsAvail(T2) && flashing) X2 = TimesIfAvail(CallTHFunction(Two(reXOTH), T2, h, n), 100);
}
