#pragma once

// The calc module of gas noise after ISA-75.17-1989 and IEC 534-8-3: the shared noise items and the method's own
// pipe data and intermediate results, driving one tISA89.

#include "noise/CMCustomNoisePrediction.h"
#include "noise/ISA89.h"

#include <memory>

class TCMIsa89 : public TCMCustomNoisePrediction
{
    MX_DECLARE_CLASS()
public:
    explicit TCMIsa89(TObject* owner = nullptr);
    ~TCMIsa89() override;

    void Calculate() override;
    // The regime comes from the engine again after a reset.
    void Storno() override;

    tISA89& Engine() { return *fEngine; }

    TInputParameter* cPipe; // speed of sound in the pipe wall
    TInputParameter* tP;    // wall thickness of the outlet pipe
    TInputParameter* fd = nullptr;
    TInputParameter* rw = nullptr;
    TOutputParameter* etaL = nullptr;
    TOutputParameter* fr = nullptr;
    TOutputParameter* fp = nullptr;
    TOutputParameter* MaVC = nullptr;
    TOutputParameter* Lpi = nullptr;
    TOutputParameter* Lwi = nullptr;
    TOutputParameter* tvc = nullptr;
    TOutputParameter* Wm = nullptr;
    TOutputParameter* Rr = nullptr;
    TOutputParameter* LpAe0m = nullptr;
    TOutputParameter* LpeR = nullptr;
    TCalcListSwitch* Regime; // teRegime; looked up, never modified

private:
    void Run();
    void CheckResults();

    std::unique_ptr<tISA89> fEngine;
};
