#include "noise/CMVDMA79.h"

#include "foundation/decl/BasicDecl.h"
#include "foundation/numbers/MathUtil.h"

MX_DEFINE_CREATABLE_CLASS(TCMVDMA79, "TCMVDMA79", TCMCustomNoisePrediction)

namespace
{
// The valve series' sound rows of this method carry this standard code.
constexpr int cNoiseStandardVDMA79 = 1;
constexpr int cCalculatedTwoPhase = 7;
} // namespace

TCMVDMA79::TCMVDMA79(TObject* owner) : TCMCustomNoisePrediction(owner), fEngine(std::make_unique<tVDMA79>())
{
    BuildParameterList();
}

TCMVDMA79::~TCMVDMA79()
{
    SetActive(false);
}

void TCMVDMA79::Calculate()
{
    if (!GetActive())
        return;
    CalculateBetweenHooks([this] { Run(); });
}

void TCMVDMA79::Run()
{
    tVDMA79& e = *fEngine;
    // A mixture boils off at its dew point when that lies below the vapour pressure.
    Extended pv = pv1->GetCalcValue();
    const Extended dew = pl1->GetCalcValue();
    if (CalculatedPhase->GetSwitchStatus() == cCalculatedTwoPhase && AreAvail(pv, dew) && dew < pv)
        pv = dew;
    WriteEngineInputs(e, cNoiseStandardVDMA79, pv, eiSugMa | eiKappa1);

    const TEPhase phase = e.GetPhase();
    const bool liquidOrTwoPhase = phase == phLiquid || phase == phMixPhaseV || phase == phMixPhaseG;
    if (liquidOrTwoPhase) {
        MakeNotUtilized({UseMaCorrection, DLaMa, DNSug10, DNSug07, DNSug03, DNSug100, rhoN, kappa1});
        MaDN->SetEnabled(phase != phLiquid || FlowState->GetSwitchStatus() == fsFlashing);
    } else {
        MakeUtilized({UseMaCorrection, MaDN, DLaMa, DNSug100, rhoN, kappa1});
        MaDN->SetEnabled(true);
    }

    AssignEngineResults(e);
    MaDN->AssignValue(MaDN->GetEnabled() ? e.GetMaDN() : NA);
    if (!liquidOrTwoPhase) {
        DNSug10->AssignValue(e.GetDNSug10());
        DNSug07->AssignValue(e.GetDNSug07());
        DNSug03->AssignValue(e.GetDNSug03());
        DNSugX->AssignValue(e.GetDNSugX());
        DNSug100->AssignValue(e.GetDNSug100());
        DLaMa->AssignValue(e.GetdLaMa());
        UtilizeSizeSuggestions();
    }

    // Only a noise result that somebody uses is worth a message.
    if (LpAa->GetIsSource()) {
        CheckParameters({LpAa, u, u2, PVer});
        if (GetErrorCount() > 0) {
            CheckParameters({x, qm, kv, p1, p2, t1, DiP, ValveDN, rho1});
            if (liquidOrTwoPhase)
                CheckParameters({pv1, zy, fl2});
            else
                CheckParameters({kappa1});
        }
    }
    TCMCustomNoisePrediction::Calculate();
}
