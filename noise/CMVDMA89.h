#pragma once

// The calc module of valve noise after VDMA 24422:01.89 (and the liquid method of DIN/IEC 534 part 8-4): hands
// its items to a tVDMA89 before each calculation and writes the results, spectra included, back.

#include "calc/items/CalcMultiSwitch.h"
#include "calc/items/CalcSwitch.h"
#include "calc/items/ParameterKinds.h"
#include "noise/CMCustomNoisePrediction.h"
#include "noise/VDMA89.h"

#include <array>
#include <memory>

class TCMVDMA89 : public TCMCustomNoisePrediction
{
    MX_DECLARE_CLASS()
public:
    explicit TCMVDMA89(TObject* owner = nullptr);
    ~TCMVDMA89() override;

    void Calculate() override;

    tVDMA89& Engine() { return *fVDMA89; }

    // Replaces the base's switch of the same name; the calculation does not read it.
    TCalcListSwitch* NoiseNormLiquid = nullptr;
    TCalcSwitch* ValveFromDatabase = nullptr;
    TInputParameter* xCr = nullptr;
    TInputParameter* cPipe = nullptr;
    TInputParameter* rhoP = nullptr;
    TInputParameter* tP = nullptr;
    TModifyParameter* cf1 = nullptr;
    TModifyParameter* f1 = nullptr;
    TModifyParameter* f2 = nullptr;
    TModifyParameter* g1 = nullptr;
    TModifyParameter* g2 = nullptr;
    std::array<TInputParameter*, 4> dLGas{};  // octave steps 500 Hz to 4 kHz, gases and steam
    std::array<TInputParameter*, 4> dLLiq{};  // the same for liquids
    TOutputParameter* fr = nullptr;
    TOutputParameter* etaL = nullptr;
    TOutputParameter* Wm = nullptr;
    TOutputParameter* MaVC = nullptr;
    TOutputParameter* Lwi = nullptr;
    TOutputParameter* LwAa = nullptr;
    TOutputParameter* dLaCF = nullptr;
    std::array<TOutputParameter*, 5> LwiBands{};
    std::array<TOutputParameter*, 5> RrBands{};
    std::array<TOutputParameter*, 5> LwAaBands{};
    std::array<TOutputParameter*, 5> LpAaBands{};
    // Kept for the document's wiring; this method has none of them.
    TOutputParameter* Lpi = nullptr;
    TOutputParameter* fp = nullptr;
    TOutputParameter* RR = nullptr;

private:
    void Run();

    std::unique_ptr<tVDMA89> fVDMA89;
};
