#pragma once

// The calc module of liquid valve noise after prIEC 60534-8-4:2003: hands its items to a tICE2003 before each
// calculation and writes the results and octave bands back. The VDMA 24422:01.89 items it declares are only
// carried for the document's wiring.

#include "calc/items/CalcMultiSwitch.h"
#include "calc/items/ParameterKinds.h"
#include "noise/CMCustomNoisePrediction.h"
#include "noise/ICE2003.h"

#include <array>
#include <memory>

class tCMIEC2003 : public TCMCustomNoisePrediction
{
    MX_DECLARE_CLASS()
public:
    explicit tCMIEC2003(TObject* owner = nullptr);
    ~tCMIEC2003() override;

    void Calculate() override;

    tICE2003& Engine() { return *fCMICE2003; }

    // Replaces the base's switch of the same name; the calculation does not read it.
    TCalcListSwitch* NoiseNormLiquid = nullptr;
    TModifyParameter* cf1 = nullptr;
    TInputParameter* fd = nullptr;
    TInputParameter* cPipe = nullptr;
    TInputParameter* tP = nullptr;
    TInputParameter* rhoP = nullptr;
    TInputParameter* d0 = nullptr;
    TInputParameter* Re = nullptr;
    TInputParameter* rw = nullptr;
    TOutputParameter* etaL = nullptr;
    TOutputParameter* Lpi = nullptr;
    TOutputParameter* Wm = nullptr;
    TOutputParameter* fr = nullptr;
    TOutputParameter* fp = nullptr;
    TOutputParameter* Rr = nullptr;
    TOutputParameter* LwAa = nullptr;
    std::array<TOutputParameter*, 5> LpiBands{};
    std::array<TOutputParameter*, 5> RrBands{};
    std::array<TOutputParameter*, 5> LpAaBands{};
    std::array<TOutputParameter*, 5> LwAaBands{};
    TInputParameter* xCr = nullptr;
    TInputParameter* pc = nullptr;
    // Carried only.
    TInputParameter* f1 = nullptr;
    TInputParameter* f2 = nullptr;
    TInputParameter* g1 = nullptr;
    TInputParameter* g2 = nullptr;
    std::array<TInputParameter*, 4> dLGas{};
    std::array<TInputParameter*, 4> dLLiq{};
    TOutputParameter* MaVC = nullptr;
    TOutputParameter* Lwi = nullptr;
    TOutputParameter* dLaCF = nullptr;

private:
    void Run();

    std::unique_ptr<tICE2003> fCMICE2003;
};
