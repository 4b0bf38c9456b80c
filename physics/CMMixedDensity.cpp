#include "physics/CMMixedDensity.h"

#include "foundation/decl/BasicDecl.h"
#include "foundation/numbers/MathUtil.h"
#include "calc/modules/ModuleCalculation.h"

MX_DEFINE_CREATABLE_CLASS(TCMMixedDensity, "TCMMixedDensity", TCalcModule)

namespace
{
// Taken where the input is empty.
constexpr Extended cDefaultLiquidSoundSpeed = 1400; // m/s
constexpr Extended cDefaultKappa = 1.4L;

template <std::size_t N> void FillSwitch(TCalcListSwitch* Switch, const std::array<const char*, N>& Texts)
{
    for (const char* text : Texts)
        Switch->AddValue(text);
}

Extended ValueOr(Extended Value, Extended Fallback)
{
    return IsAvail(Value) ? Value : Fallback;
}
} // namespace

TCMMixedDensity::TCMMixedDensity(TObject* owner)
    : TCalcModule(owner), fMixedDensity(std::make_unique<TMixedDensity>())
{
    Phase = NewItem<TCalcListSwitch>();
    FillSwitch(Phase, cPhaseOfAFluidSevenCaptions);
    FlowState = NewItem<TCalcListSwitch>();
    FillSwitch(FlowState, cCavitationStateCaptions);
    FlowState->SetInputState(isDataBase);
    FlowState->SetCanBeModified(false);
    SubstanceType = NewItem<TCalcListSwitch>();
    FillSwitch(SubstanceType, cPropertyCalculationMethodCaptions);
    RhoF = NewItem<TInputParameter>(qDensity);
    RhoG = NewItem<TInputParameter>(qDensity);
    kappaG = NewItem<TInputParameter>(qNoUnitPositive);
    cfF = NewItem<TInputParameter>(qVelocity);
    cfG = NewItem<TInputParameter>(qVelocity);
    pv1 = NewItem<TInputParameter>(qPressureBar);
    pv2 = NewItem<TInputParameter>(qPressureBar);
    p2 = NewItem<TInputParameter>(qPressureBar);
    xFG = NewItem<TInputParameter>(qPortion);
    Rho = NewItem<TOverruleParameter>(qDensity);
    cf = NewItem<TOverruleParameter>(qVelocity);
    DeclareItem(QStringLiteral("Phase"), Phase);
    DeclareItem(QStringLiteral("FlowState"), FlowState);
    DeclareItem(QStringLiteral("SubstanceType"), SubstanceType);
    DeclareItem(QStringLiteral("RhoF"), RhoF);
    DeclareItem(QStringLiteral("RhoG"), RhoG);
    DeclareItem(QStringLiteral("kappaG"), kappaG);
    DeclareItem(QStringLiteral("cfF"), cfF);
    DeclareItem(QStringLiteral("cfG"), cfG);
    DeclareItem(QStringLiteral("pv1"), pv1);
    DeclareItem(QStringLiteral("pv2"), pv2);
    DeclareItem(QStringLiteral("p2"), p2);
    DeclareItem(QStringLiteral("xFG"), xFG);
    DeclareItem(QStringLiteral("Rho"), Rho);
    DeclareItem(QStringLiteral("cf"), cf);
    BuildParameterList();
}

TCMMixedDensity::~TCMMixedDensity()
{
    // No calculation while the items go.
    SetActive(false);
}

void TCMMixedDensity::Storno()
{
    TCalcModule::Storno();
    FlowState->SetInputState(isDataBase);
}

void TCMMixedDensity::Calculate()
{
    if (!GetActive())
        return;
    CalculateBetweenHooks(*this, [this] { Run(); });
}

void TCMMixedDensity::Run()
{
    TMixedDensity& e = *fMixedDensity;
    const Extended pv = ValueOr(pv2->GetCalcValue(), pv1->GetCalcValue());
    const Extended cF = ValueOr(cfF->GetCalcValue(), cDefaultLiquidSoundSpeed);
    const bool flashing = FlowState->GetSwitchStatus() == fsFlashing;
    const bool mixture = SubstanceType->GetSwitchStatus() == stGERG;
    e.SetFlashing(flashing);
    e.SetMixture(mixture);
    e.SetRhoF(RhoF->GetCalcValue());
    e.SetcfF(cF);
    e.SetxFG(xFG->GetCalcValue());
    e.SetkappaG(ValueOr(kappaG->GetCalcValue(), cDefaultKappa));
    e.Setpv(pv);
    if (flashing) {
        EnableParameters({RhoG, xFG});
        e.SetcfG(cfG->GetCalcValue());
        e.SetRhoG(RhoG->GetCalcValue());
    } else {
        e.SetcfG(cfF->GetInputState() == isUser ? cF : cfG->GetCalcValue());
        const int phase = Phase->GetSwitchStatus();
        const Extended rhoF = RhoF->GetCalcValue();
        const Extended rhoG = RhoG->GetCalcValue();
        const Extended outlet = p2->GetCalcValue();
        // A liquid at its boiling point whose gas density is far below the liquid's: the liquid's density
        // counts, as nothing flashes.
        const bool boilingLiquid = !mixture && phase != phVapour && phase != phGas && AreAvail(rhoF, outlet, pv) &&
                                   rhoF > 2 * rhoG && Equal(pv, outlet, 3) && pv <= p2->GetValue();
        e.SetRhoG(boilingLiquid ? rhoF : rhoG);
        if (mixture)
            EnableParameters({xFG});
        else
            DisableParameters({xFG});
        DisableParameters({RhoG});
    }
    Rho->AssignValue(e.GetRho());
    cf->AssignValue(e.Getcf());
    if (flashing) CheckParameters({xFG, Rho, RhoF, RhoG});
    ShowGasDensityLevel();
    TCalcModule::Calculate();
}

void TCMMixedDensity::ShowGasDensityLevel()
{
    if (FlowState->GetSwitchStatus() == fsFlashing)
        RhoG->SetDetailLevel(IsAvail(RhoG->GetCalcValue()) ? dlHigh : dlLow);
}
