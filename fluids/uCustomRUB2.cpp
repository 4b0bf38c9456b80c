/*
 * Holds the state of a substance whose properties come from an external library, and derives molar
 * values from those per mass. Setters pass through Change() or ChangeExact(), or follow the same
 * steps: store the value, tell fCalcSet what changed, call the results handler. The constructor
 * leaves fActive false, and while it is false the handler is not called and getters that test
 * Usable() give NA; SetDLLName() with a non-empty name sets it. The library itself is fetched on
 * first need. CheckInputs() turns the two chosen inputs into flags and names.
 */
#include "fluids/uCustomRUB2.h"

#include "fluids/DMRUB2.h"
#include "foundation/decl/BasicDecl.h"
#include "foundation/numbers/MathUtil.h"
#include "foundation/numbers/MxMath.h"

#include <array>
#include <cstdlib>
#include <optional>

MX_DEFINE_CLASS(tCustomRUBDLLInterface, "tCustomRUBDLLInterface", tExtSubstances)

namespace {

// Number of quantities. The table and both name lists are sized by it, so a further quantity needs
// an entry in each of them and a case in SetFlag().
constexpr int cInputCount = 8;
constexpr int cNoPartner = -1;

// For each first input and each quantity, the quantity's position among the
// partners of the first input, or none.
// clang-format off
constexpr std::array<std::array<int, cInputCount>, cInputCount> cPartnerPositions{{
    //  T   P   D   S   H   X   V  Sat
    {-1, 0, 2, 4, 3, 5, 1, -1},   // inT
    {0, -1, 2, 4, 3, 5, 1, -1},   // inP
    {1, 0, -1, 3, 2, -1, -1, -1}, // inD
    {1, 0, 3, -1, 4, -1, 2, -1},  // inS
    {1, 0, 3, 4, -1, -1, 2, -1},  // inH
    {1, 0, -1, -1, -1, -1, -1, -1}, // inX
    {1, 0, -1, 3, 2, -1, -1, -1}, // inV
    {1, 0, -1, -1, -1, -1, -1, -1}, // inSat
}};
// clang-format on

// The partner lists, position -> quantity, built once from the table above.
struct TPartnerLists
{
    // Partner[first][position] gives a quantity; unused places hold cNoPartner. For first input D
    // the row reads P, T, H, S, since the table gives them the positions 0 to 3.
    std::array<std::array<int, cInputCount>, cInputCount> Partner{};
    // Number of partners per first input, used as the bound for valid positions. This works only
    // while each table row numbers its partners from 0 without gaps or repeats, as row S does with
    // 0 to 4.
    std::array<int, cInputCount> Count{};
};

const TPartnerLists& CreateRUBNamesArray()
{
    // Built on the first call by the initialiser of a local static, which runs once even with
    // several threads; the reference handed out stays valid for the rest of the program.
    static const TPartnerLists lists = [] {
        TPartnerLists l;
        // Zero would be a valid quantity, the first column T, so empty places need a mark of their
        // own.
        for (auto& row : l.Partner) row.fill(cNoPartner);
        for (int first = 0; first < cInputCount; ++first)
            for (int q = 0; q < cInputCount; ++q) {
                const int pos = cPartnerPositions[first][q];
                if (pos == cNoPartner) continue;
                // Inverts the table: row T has 2 in column D, so Partner[T][2] becomes D.
                l.Partner[first][pos] = q;
                ++l.Count[first];
            }
        return l;
    }();
    return lists;
}

// Indexed by quantity, in the column order of cPartnerPositions. The entries t, p, x and * do not
// depend on mass or moles and are equal in both lists.
const char* const cMassNames[cInputCount] = {"t", "p", "rho", "s", "h", "x", "v", "*"};
const char* const cMolNames[cInputCount] = {"t", "p", "mrho", "ms", "mh", "x", "mv", "*"};

// Only sets a flag; the caller clears Flags beforehand. A number outside the known quantities
// changes nothing.
void SetFlag(tInputFlags& Flags, int Quantity)
{
    switch (Quantity) {
        // clang-format off
    case inT: Flags.fInputT = true; break;
    case inP: Flags.fInputP = true; break;
    case inD: Flags.fInputD = true; break;
    case inS: Flags.fInputS = true; break;
    case inH: Flags.fInputH = true; break;
    case inX: Flags.fInputX = true; break;
    case inV: Flags.fInputV = true; break;
    case inSat: Flags.fInputSat = true; break;
    default: break;
        // clang-format on
    }
}

} // namespace

// Input1 names a quantity, but Input2 is a position in that quantity's partner list, although both
// have the same type. First input D with position 2 gives H, so the names are rho and h, or mrho
// and mh with UseMols.
void CheckInputs(teInput Input1, teInput Input2, bool UseMols, tInputFlags& Flags, QString& Name1,
                 QString& Name2)
{
    const TPartnerLists& lists = CreateRUBNamesArray();
    const int first = Input1 < cInputCount ? Input1 : inT;
    // Values above 6 and positions past the end of the list fall back to 0. D has four partners,
    // so position 5 becomes 0, which is P. Each row has a partner at 0, so second is never
    // cNoPartner.
    int position = Input2 <= 6 ? Input2 : 0;
    if (position >= lists.Count[first]) position = 0;
    const int second = lists.Partner[first][position];
    const char* const* names = UseMols ? cMolNames : cMassNames;
    Name1 = QString::fromLatin1(names[first]);
    Name2 = QString::fromLatin1(names[second]);
    // Clears the former pair first; otherwise its flags would stay set beside the new ones.
    Flags = tInputFlags{};
    SetFlag(Flags, first);
    SetFlag(Flags, second);
}

tCustomRUBDLLInterface::tCustomRUBDLLInterface(TObject* AOwner)
    : tExtSubstances(AOwner), fCalcSet(std::make_unique<TCalcSet>())
{
    fActive = false;
}

tCustomRUBDLLInterface::~tCustomRUBDLLInterface() = default;

// Common path of the numeric setters. Number must be the vn constant that belongs to Field,
// because fCalcSet learns of the change only through that number.
void tCustomRUBDLLInterface::Change(Extended& Field, Extended Value, int Number)
{
    // A value equal to the stored one within cDigits() is dropped: the field keeps its old value
    // and the handler is not called.
    if (Equal(Value, Field, cDigits())) return;
    Field = Value;
    // Field and fCalcSet are updated before the handler runs, so a handler that reads the object
    // meets the new state.
    fCalcSet->HasChanged(Number);
    DoOnResultsChange(this);
}

void tCustomRUBDLLInterface::ChangeExact(bool& Field, bool Value, int Number)
{
    if (Field == Value) return;
    Field = Value;
    fCalcSet->HasChanged(Number);
    DoOnResultsChange(this);
}

// Asks and marks in one step: a true result obliges the caller to fill the field at once, because
// the next call answers false until fCalcSet drops the mark.
bool tCustomRUBDLLInterface::NeedsCalc(int Number)
{
    if (fCalcSet->GetValid(Number)) return false;
    fCalcSet->MakeValid(Number);
    return true;
}

bool tCustomRUBDLLInterface::Usable()
{
    // Not a plain query: while fActive is true, the call may fetch the library handle. With
    // fActive false the handle is not touched.
    return fActive && CheckDLLHandle();
}

void tCustomRUBDLLInterface::DoOnResultsChange(TObject* Sender)
{
    // Returning when fActive is false also guarantees that it was true further down, which is why
    // TRestore can simply write true.
    if (!fOnResultsChange || !fActive) return;
    // Changes the handler makes itself are not reported back to it.
    fActive = false;
    // The reset sits in a destructor so that fActive comes back even when the handler throws.
    struct TRestore
    {
        bool& Flag;
        ~TRestore() { Flag = true; }
    } restore{fActive};
    // During this call Usable() is false too, so a molar getter that tests it gives NA when the
    // handler reads it.
    fOnResultsChange(Sender);
}

// ---- setters ----------------------------------------------------------------

// clang-format off
void tCustomRUBDLLInterface::SetM(Extended Value) { Change(fM, Value, vnM); }
void tCustomRUBDLLInterface::SetPc(Extended Value) { Change(fPc, Value, vnPc); }
void tCustomRUBDLLInterface::SetTc(Extended Value) { Change(fTc, Value, vnTc); }
void tCustomRUBDLLInterface::SetTs(Extended Value) { Change(fTs, Value, vnTs); }
void tCustomRUBDLLInterface::SetTT(Extended Value) { Change(fTT, Value, vnTt); }
void tCustomRUBDLLInterface::Setcf(Extended Value) { Change(fcf, Value, vncf); }
void tCustomRUBDLLInterface::Setcp(Extended Value) { Change(fcp, Value, vncp); }
void tCustomRUBDLLInterface::Setcv(Extended Value) { Change(fcv, Value, vncv); }
void tCustomRUBDLLInterface::Setdhv(Extended Value) { Change(fdhv, Value, vndhv); }
void tCustomRUBDLLInterface::SetxFG(Extended Value) { Change(fxFG, Value, vnxFG); }
void tCustomRUBDLLInterface::Seteta(Extended Value) { Change(feta, Value, vneta); }
void tCustomRUBDLLInterface::Seth(Extended Value) { Change(fh, Value, vnh); }
void tCustomRUBDLLInterface::Setkappa(Extended Value) { Change(fkappa, Value, vnkappa); }
void tCustomRUBDLLInterface::Setlambda(Extended Value) { Change(flambda, Value, vnlambda); }
void tCustomRUBDLLInterface::SetLiquid(bool Value) { ChangeExact(fLiquid, Value, vnLiquid); }
void tCustomRUBDLLInterface::SetP(const Extended& Value) { Change(fP, Value, vnP); }
void tCustomRUBDLLInterface::SetPv(Extended Value) { Change(fPv, Value, vnPv); }
void tCustomRUBDLLInterface::SetRho(Extended Value) { Change(fRho, Value, vnRho); }
void tCustomRUBDLLInterface::SetZ(Extended Value) { Change(fZ, Value, vnZ); }
void tCustomRUBDLLInterface::SetRhoN(Extended Value) { Change(fRhoN, Value, vnRhoN); }
void tCustomRUBDLLInterface::Sets(Extended Value) { Change(fs, Value, vns); }
void tCustomRUBDLLInterface::SetT(const Extended& Value) { Change(fT, Value, vnT); }
void tCustomRUBDLLInterface::SetTv(Extended Value) { Change(fTv, Value, vnTv); }
void tCustomRUBDLLInterface::SetV(Extended Value) { Change(fV, Value, vnV); }
void tCustomRUBDLLInterface::SetPN0(Extended Value) { Change(fPN0, Value, vnPN0); }
void tCustomRUBDLLInterface::SetTN0(Extended Value) { Change(fTN0, Value, vnTN0); }

void tCustomRUBDLLInterface::Setdddt(Extended Value) { Change(fdddt, Value, vndddt); }
void tCustomRUBDLLInterface::SetDelta(Extended Value) { Change(fdelta, Value, vndelta); }
void tCustomRUBDLLInterface::SetDl(Extended Value) { Change(fdl, Value, vnDl); }
void tCustomRUBDLLInterface::SetDv(Extended Value) { Change(fdv, Value, vnDv); }
void tCustomRUBDLLInterface::Setdpdd(Extended Value) { Change(fdpdd, Value, vndpdd); }
void tCustomRUBDLLInterface::Setdpdt(Extended Value) { Change(fdpdt, Value, vndpdt); }
void tCustomRUBDLLInterface::SetF(Extended Value) { Change(ff, Value, vnf); }
void tCustomRUBDLLInterface::Setfug(Extended Value) { Change(ffug, Value, vnfug); }
void tCustomRUBDLLInterface::SetG(Extended Value) { Change(fg, Value, vng); }
void tCustomRUBDLLInterface::SetJtc(Extended Value) { Change(fjtc, Value, vnjtc); }
void tCustomRUBDLLInterface::SetPr(Extended Value) { Change(fPr, Value, vnPr); }
void tCustomRUBDLLInterface::SetDoCalcRhoZ(bool Value) { ChangeExact(fDoCalcRhoZ, Value, vnDoCalcRhoZ); }
void tCustomRUBDLLInterface::SetDoCalcTZ(bool Value) { ChangeExact(fDoCalcTZ, Value, vnDoCalcTZ); }
void tCustomRUBDLLInterface::SetUseMols(bool Value) { ChangeExact(fUseMols, Value, vnUseMols); }
void tCustomRUBDLLInterface::SetNy(Extended Value) { Change(fny, Value, vnny); }
void tCustomRUBDLLInterface::SetBVir(Extended Value) { Change(fBVir, Value, vnBVir); }
void tCustomRUBDLLInterface::SetCVir(Extended Value) { Change(fCVir, Value, vnCVir); }
void tCustomRUBDLLInterface::Setrhoc(Extended Value) { Change(frhoc, Value, vnrhoc); }
void tCustomRUBDLLInterface::Sethmax(Extended Value) { Change(fhmax, Value, vnhmax); }
void tCustomRUBDLLInterface::SetMrhoc(Extended Value) { Change(fMrhoc, Value, vnMrhoc); }
void tCustomRUBDLLInterface::SetMrhoL(Extended Value) { Change(fMrhoL, Value, vnMrhoL); }
void tCustomRUBDLLInterface::SetMrhoV(Extended Value) { Change(fMrhoV, Value, vnMrhoV); }
void tCustomRUBDLLInterface::SetMU(Extended Value) { Change(fMU, Value, vnMU); }
void tCustomRUBDLLInterface::SetMF(Extended Value) { Change(fMF, Value, vnMF); }
void tCustomRUBDLLInterface::SetMG(Extended Value) { Change(fMG, Value, vnMG); }
void tCustomRUBDLLInterface::SetTsRho(Extended Value) { Change(fTsRho, Value, vnTsRho); }
void tCustomRUBDLLInterface::SetU(Extended Value) { Change(fu, Value, vnu); }
void tCustomRUBDLLInterface::SetMb(Extended Value) { Change(fMb, Value, vnMb); }
void tCustomRUBDLLInterface::SetMc(Extended Value) { Change(fMc, Value, vnMc); }
void tCustomRUBDLLInterface::SetMcp(Extended Value) { Change(fMcp, Value, vnMcp); }
void tCustomRUBDLLInterface::SetMcv(Extended Value) { Change(fMcv, Value, vnMcv); }
void tCustomRUBDLLInterface::SetMdddt(Extended Value) { Change(fMdddt, Value, vnMdddt); }
void tCustomRUBDLLInterface::SetMdelta(Extended Value) { Change(fMdelta, Value, vnMdelta); }
void tCustomRUBDLLInterface::SetMdpdd(Extended Value) { Change(fMdpdd, Value, vnMdpdd); }
void tCustomRUBDLLInterface::SetMh(Extended Value) { Change(fMh, Value, vnMh); }
void tCustomRUBDLLInterface::SetMrho(Extended Value) { Change(fMrho, Value, vnMrho); }
void tCustomRUBDLLInterface::SetMs(Extended Value) { Change(fMs, Value, vnMs); }
void tCustomRUBDLLInterface::SetMv(Extended Value) { Change(fMv, Value, vnMv); }
// clang-format on

void tCustomRUBDLLInterface::SetPhase(teCalculatedPhase Value)
{
    // The chosen phase goes to fSetPhase, apart from fCalculatedPhase, which GetCalculatedPhase()
    // overwrites on each call.
    if (fSetPhase == Value) return;
    fSetPhase = Value;
    fCalcSet->HasChanged(vnPhase);
    DoOnResultsChange(this);
}

// A new first input can change the meaning of an unchanged fInput2, since that is a position: 2
// stands for D after T, but for H after D. The flags are therefore worked out again.
void tCustomRUBDLLInterface::SetInput1(teInput Value)
{
    if (fInput1 == Value) return;
    fInput1 = Value;
    fCalcSet->HasChanged(vnInput1);
    QString name1, name2;
    // Runs after fInput1 is stored and before the handler is called, so the handler finds flags
    // that fit the new pair. The names are not needed here.
    CheckInputs(GetInput1(), GetInput2(), GetUseMols(), fInputFlags, name1, name2);
    DoOnResultsChange(this);
}

void tCustomRUBDLLInterface::SetInput2(teInput Value)
{
    if (fInput2 == Value) return;
    fInput2 = Value;
    fCalcSet->HasChanged(vnInput2);
    QString name1, name2;
    // Takes both inputs, because the position in fInput2 has a meaning only together with the
    // first input.
    CheckInputs(GetInput1(), GetInput2(), GetUseMols(), fInputFlags, name1, name2);
    DoOnResultsChange(this);
}

// ---- values only the library gives ---------------------------------------

namespace {
// Puts NA into the field as well as the result, so code that reads the field directly sees the
// same. A value written by a setter thus lasts until the matching getter here is next called.
Extended Stub(Extended& Field)
{
    Field = NA;
    return NA;
}
} // namespace

// clang-format off
Extended tCustomRUBDLLInterface::GetxFG() { return Stub(fxFG); }
Extended tCustomRUBDLLInterface::Getlambda() { return Stub(flambda); }
Extended tCustomRUBDLLInterface::GetPl() { return Stub(fPl); }
Extended tCustomRUBDLLInterface::GetZ() { return Stub(fZ); }
Extended tCustomRUBDLLInterface::GetTl() { return Stub(fTl); }
Extended tCustomRUBDLLInterface::Getrhoc() { return Stub(frhoc); }
Extended tCustomRUBDLLInterface::Getdddt() { return Stub(fdddt); }
Extended tCustomRUBDLLInterface::GetDelta() { return Stub(fdelta); }
Extended tCustomRUBDLLInterface::GetDl() { return Stub(fdl); }
Extended tCustomRUBDLLInterface::GetDv() { return Stub(fdv); }
Extended tCustomRUBDLLInterface::Getdpdd() { return Stub(fdpdd); }
Extended tCustomRUBDLLInterface::Getdpdt() { return Stub(fdpdt); }
Extended tCustomRUBDLLInterface::GetF() { return Stub(ff); }
Extended tCustomRUBDLLInterface::Getfug() { return Stub(ffug); }
Extended tCustomRUBDLLInterface::GetG() { return Stub(fg); }
Extended tCustomRUBDLLInterface::GetJtc() { return Stub(fjtc); }
Extended tCustomRUBDLLInterface::GetPr() { return Stub(fPr); }
Extended tCustomRUBDLLInterface::GetNy() { return Stub(fny); }
Extended tCustomRUBDLLInterface::GetBVir() { return Stub(fBVir); }
Extended tCustomRUBDLLInterface::GetCVir() { return Stub(fCVir); }
Extended tCustomRUBDLLInterface::GetTsRho() { return Stub(fTsRho); }
Extended tCustomRUBDLLInterface::GetU() { return Stub(fu); }
// clang-format on

std::int32_t tCustomRUBDLLInterface::GetErrorCode()
{
    // -1 lies above the -10000 limit in CheckError(), which records no code for it.
    fRUBError = -1;
    return -1;
}

// ---- molar values -------------------------------------------------------------

Extended tCustomRUBDLLInterface::GetMrhoc()
{
    // Divides, because M is mass per amount: 900 kg/m3 at 18 kg/kmol gives 50 kmol/m3. Unlike the
    // molar getters further down, this one and the next two do not test Usable().
    const Extended rhoc = Getrhoc(), M = GetM();
    fMrhoc = AreAvail(rhoc, M) ? XDiv(rhoc, M) : NA;
    return fMrhoc;
}

Extended tCustomRUBDLLInterface::GetMrhoL()
{
    const Extended dl = GetDl(), M = GetM();
    fMrhoL = AreAvail(dl, M) ? XDiv(dl, M) : NA;
    return fMrhoL;
}

Extended tCustomRUBDLLInterface::GetMrhoV()
{
    const Extended dv = GetDv(), M = GetM();
    fMrhoV = AreAvail(dv, M) ? XDiv(dv, M) : NA;
    return fMrhoV;
}

// Field = Value x M, computed afresh.
Extended tCustomRUBDLLInterface::MolarProduct(Extended& Field, int Number, Extended Value, Extended M)
{
    // The mark is set but not consulted here, so the product follows Value and M on each call.
    fCalcSet->MakeValid(Number);
    Field = AreAvail(Value, M) ? NAIfInvalid(Value * M) : NA;
    return Field;
}

// The guard runs before Source() and GetM(), so the library handle has been fetched by the time
// they are called; without it the field is set to NA together with the result.
#define RUB_MOLAR(Getter, Field, Number, Source)                                                             \
    Extended tCustomRUBDLLInterface::Getter()                                                                \
    {                                                                                                        \
        if (!Usable()) return Field = NA;                                                                    \
        return MolarProduct(Field, Number, Source(), GetM());                                                \
    }

// These getters multiply by M once. Those that divide by M, use it twice or may return a given
// input are written out below.
RUB_MOLAR(GetMG, fMG, vnMG, GetG)
RUB_MOLAR(GetMU, fMU, vnMU, GetU)
RUB_MOLAR(GetMF, fMF, vnMF, GetF)
RUB_MOLAR(GetMb, fMb, vnMb, GetBVir)
RUB_MOLAR(GetMcp, fMcp, vnMcp, Getcp)
RUB_MOLAR(GetMcv, fMcv, vnMcv, Getcv)
RUB_MOLAR(GetMdelta, fMdelta, vnMdelta, GetDelta)
RUB_MOLAR(GetMdpdd, fMdpdd, vnMdpdd, Getdpdd)
#undef RUB_MOLAR

Extended tCustomRUBDLLInterface::GetMc()
{
    if (!Usable()) return fMc = NA;
    fCalcSet->MakeValid(vnMc);
    const Extended c = GetCVir(), M = GetM();
    // M enters twice: with M = 18 the factor is 324.
    fMc = AreAvail(c, M) ? NAIfInvalid(c * M * M) : NA;
    return fMc;
}

Extended tCustomRUBDLLInterface::GetMdddt()
{
    if (!Usable()) return fMdddt = NA;
    fCalcSet->MakeValid(vnMdddt);
    const Extended d = Getdddt(), M = GetM();
    // Divides like the molar densities, where the getters made by the macro multiply.
    fMdddt = AreAvail(d, M) ? XDiv(d, M) : NA;
    return fMdddt;
}

Extended tCustomRUBDLLInterface::GetMrho()
{
    if (!Usable()) return fMrho = NA;
    // With density as an input in molar units, fMrho is the given value itself. Computing it from
    // GetRho() would overwrite that input, so it is handed back first.
    if (GetInputD() && GetUseMols()) return fMrho;
    fCalcSet->MakeValid(vnMrho);
    const Extended rho = GetRho(), M = GetM();
    fMrho = AreAvail(rho, M) ? XDiv(rho, M) : NA;
    return fMrho;
}

Extended tCustomRUBDLLInterface::GetMv()
{
    if (!Usable()) return fMv = NA;
    // Same rule as in GetMrho(): a molar volume that was given is returned unchanged.
    if (GetInputV() && GetUseMols()) return fMv;
    return MolarProduct(fMv, vnMv, GetV(), GetM());
}

Extended tCustomRUBDLLInterface::GetMs()
{
    if (!Usable()) return fMs = NA;
    if (GetInputS() && GetUseMols()) return fMs;
    return MolarProduct(fMs, vnMs, Gets(), GetM());
}

Extended tCustomRUBDLLInterface::GetMh()
{
    if (!Usable()) return fMh = NA;
    // Both conditions are needed: with h given per mass, fMh is no input and is derived from
    // Geth().
    if (GetInputH() && GetUseMols()) return fMh;
    return MolarProduct(fMh, vnMh, Geth(), GetM());
}

// ---- phase ----------------------------------------------------------------------

bool tCustomRUBDLLInterface::GetIsVapour()
{
    if (NeedsCalc(vnIsVapour)) {
        const Extended T = GetT(), Tv = GetTv();
        // T equal to Tv counts as vapour. A missing T or Tv gives false, so false alone does not
        // prove a liquid.
        fIsVapour = AreAvail(T, Tv) && T >= Tv;
    }
    return fIsVapour;
}

teCalculatedPhase tCustomRUBDLLInterface::GetCalculatedPhase()
{
    const teCalculatedPhase phase = GetPhase();
    if (phase == cpSaturated) {
        // At saturation both phases exist at the same temperature and pressure, so the liquid flag
        // has to decide.
        fCalculatedPhase = fLiquid ? cpLiquid : cpGas;
        const Extended Tc = GetTc();
        // Tc chooses between the two names: 374 gives cpVapour, while 31 or a missing Tc leaves
        // cpGas.
        if (IsAvail(Tc) && Tc > 200 && fCalculatedPhase == cpGas) fCalculatedPhase = cpVapour;
    } else {
        fCalculatedPhase = phase;
    }
    return fCalculatedPhase;
}

// ---- library ----------------------------------------------------------------------

void tCustomRUBDLLInterface::SetDLLName(const QString& Value)
{
    if (Value == fDLLName) return;
    fDLLName = Value;
    // Drops the handle of the former library; CheckDLLHandle() fetches one under the new name when
    // it is next needed.
    fDLLHandle = nullptr;
    // Set before the notification, so clearing the name calls no handler: DoOnResultsChange()
    // returns at once.
    fActive = !Value.isEmpty();
    fCalcSet->HasChanged(vnFluid);
    DoOnResultsChange(this);
}

void tCustomRUBDLLInterface::SetFunctionNo(std::int32_t Value)
{
    if (Value == fFunctionNo) return;
    fFunctionNo = Value;
    // Reached only for a changed number. This setter itself neither informs fCalcSet nor calls the
    // handler.
    EnableFluid();
}

bool tCustomRUBDLLInterface::SetFluid(const QString& Name, const QString& Formula, const QString& DLLName,
                                      std::int32_t FunctionNo)
{
    fName = Name;
    fFormula = Formula;
    // The number goes before the library name, so when SetDLLName() calls the handler, name,
    // formula and number already belong to the new fluid.
    SetFunctionNo(FunctionNo);
    SetDLLName(DLLName);
    return fFluidActive;
}

bool tCustomRUBDLLInterface::CheckDLLHandle()
{
    // A failed lookup leaves the handle null, so the next call while active tries again; a handle
    // once found is kept until SetDLLName() resets it.
    if (fActive && !fDLLHandle) {
        tDLLList* list = RUBDLLList();
        fDLLHandle = list ? list->CreateHandle(fDLLName) : nullptr;
        AssignDLLFunctions();
    }
    return fDLLHandle != nullptr;
}

void tCustomRUBDLLInterface::CheckError()
{
    const std::int32_t E = GetErrorCode();
    if (E <= -10000) {
        // Codes from -10000 down map to bit numbers: -10017 sets bit 17, and -10255 is the last
        // one recorded. Codes below that are passed over.
        const long long k = std::llabs(static_cast<long long>(E) + 10000);
        if (k <= 255) fErrorCodes.set(static_cast<std::size_t>(k));
    }
    // Done on each call and after the new code is set, so -10003 leaves no trace. The other bits
    // are not reset here and add up over the calls.
    for (std::size_t k = 2; k <= 5; ++k) fErrorCodes.reset(k);
}
