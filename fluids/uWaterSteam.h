#pragma once

#include "fluids/uExtSubstances.h"
#include "foundation/numbers/CalcSet.h"

#include <functional>
#include <limits>
#include <memory>

// Water and steam after IAPWS-IF97 with the IAPS 1985 transport
// properties. Every property is computed when read and kept until one of
// its sources changes; a value written through its setter stays in force
// until then.
namespace IF97 {
struct TStateEnergy;
enum class TEnergyNeed;
} // namespace IF97

class tWaterSteam : public tExtSubstances
{
    MX_DECLARE_CLASS()

public:
    using TNotifyEvent = std::function<void(TObject* Sender)>;

    explicit tWaterSteam(TObject* AOwner = nullptr);
    ~tWaterSteam() override;

    Extended Getcf() override;
    Extended Getcp() override;
    Extended Getcv() override;
    Extended Getdhv() override;
    tRange GetDisplayRange() override;
    Extended Geteta() override;
    Extended Geth() override;
    Extended Getkappa() override;
    Extended Getlambda() override;
    Extended GetPv() override;
    Extended GetRho() override;
    Extended GetRhoN() override;
    Extended Gets() override;
    Extended GetTv() override;
    Extended GetV() override;
    teCalculatedPhase GetPhase() override;

    void Setcf(Extended Value) override;
    void Setcp(Extended Value) override;
    void Setcv(Extended Value) override;
    void Setdhv(Extended Value) override;
    void Seteta(Extended Value) override;
    void Seth(Extended Value) override;
    void Setkappa(Extended Value) override;
    void Setlambda(Extended Value) override;
    void SetLiquid(bool Value) override;
    void SetP(const Extended& Value) override;
    void SetPv(Extended Value) override;
    void SetRho(Extended Value) override;
    void SetRhoN(Extended Value) override;
    void Sets(Extended Value) override;
    void SetT(const Extended& Value) override;
    void SetTv(Extended Value) override;
    void SetV(Extended Value) override;
    void SetPN0(Extended Value) override;
    void SetTN0(Extended Value) override;

    // Isenthalpic throttling to p2 (bar) at h (kJ/kg): outlet temperature
    // and, for a flashing flow, the outlet vapour fraction in percent.
    void CalculateT2(Extended& T2, Extended& X2, Extended p2, Extended h, TECVFlowState FlowState,
                     bool T2Known) override;

    tRange GetRange();
    void SetRange(tRange Value);
    Extended Getp23();
    void Setp23(Extended Value);
    bool GetIsSteam();

    const TNotifyEvent& OnResultsChange() const { return fOnResultsChange; }
    void SetOnResultsChange(TNotifyEvent Handler) { fOnResultsChange = std::move(Handler); }
    void DoOnResultsChange(TObject* Sender);

    // Value numbers of the validity set.
    enum : int
    {
        vnT = 0,
        vnP = 1,
        vnRange = 2,
        vnPv = 4,
        vnTv = 5,
        vnRho = 6,
        vnV = 7,
        vnLiquid = 8,
        vncp = 9,
        vncv = 10,
        vnkappa = 11,
        vncf = 12,
        vns = 13,
        vnh = 14,
        vndhv = 15,
        vnIsSteam = 16,
        vneta = 17,
        vnlambda = 18,
        vnp23 = 19,
        vnRhoN = 20,
        vnTN0 = 21,
        vnPN0 = 22
    };

private:
    // Marks value Number valid; false when it already was (the stored field
    // stands). Marking first lets a nested read of the same value return
    // the stored field instead of recursing.
    bool NeedsCalc(int Number)
    {
        if (fCalcSet->GetValid(Number)) return false;
        fCalcSet->MakeValid(Number);
        return true;
    }
    // Equal to the working precision.
    static bool Same(const Extended& Field, const Extended& Value);
    // Stores a value that differs, invalidates its dependants and notifies.
    void Changed(Extended& Field, const Extended& Value, int Number);
    void Store(Extended& Field, const Extended& Value, int Number);
    // Stores t or P with the forms the equations take (IF97::KelvinOf,
    // IF97::RoundedOf), so that a state is selected and evaluated in double
    // without loading the 80-bit input again.
    void StoreT(const Extended& Value, double Rounded);
    void StoreP(const Extended& Value, double Rounded);
    // This class's own getters are in force: a derived class may override
    // them, and then every value is read through them.
    bool Plain()
    {
        if (fPlain == 0) fPlain = IsPlainClass() ? 1 : -1;
        return fPlain > 0;
    }
    bool IsPlainClass() const;
    // GetPv rounded, as the region selection takes it.
    double PvRounded();
    void CalculateRangeNow();
    // The evaluation of the free energy shared by the properties of one
    // state, started afresh for another.
    IF97::TStateEnergy& Energy(tRange Range, const Extended& P, const Extended& t, const Extended& Rho);
    // The same for regions 1, 2 and 5 from the stored rounded t and P.
    IF97::TStateEnergy& RoundedEnergy(tRange Range);
    // The current state's, or null when its properties are NA, with what
    // the property reading it needs evaluated.
    IF97::TStateEnergy* StateEnergy(IF97::TEnergyNeed Need);
    // Specific enthalpy of a working object's state at t.
    static Extended EnthalpyAt(tWaterSteam& Work, Extended t);
    Extended IterateH(tWaterSteam& Work, Extended h, Extended h1, Extended h2, Extended T1, Extended T2);

    std::unique_ptr<TCalcSet> fCalcSet;
    Extended fP23 = 0;
    tRange fRange = 0;
    bool fIsSteam = false;
    TNotifyEvent fOnResultsChange;
    std::unique_ptr<IF97::TStateEnergy> fEnergy;
    double fTRounded, fKelvin, fPRounded;
    Extended fTTOfLimit = NA; // the TT whose rounded Below-limit fTTLimit is
    double fTTLimit = std::numeric_limits<double>::quiet_NaN();
    signed char fPlain = 0; // 0 not known yet, 1 yes, -1 no
};
