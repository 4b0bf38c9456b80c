#include "charts/characteristics/ui/CVCharacteristics.h"

#include "calc/document/SuperCalcModule.h"
#include "controlvalve/SCM3ControlValves.h"

TCVCharacteristics::TCVCharacteristics() : FCharacteristics(std::make_unique<Charts::tPQCharacteristics>()) {}

TCVCharacteristics::~TCVCharacteristics() = default;

bool TCVCharacteristics::Init(TSuperCalcModule& document)
{
    FName = document.GetIdentifier();
    return FCharacteristics->Init(document);
}

void TCVCharacteristics::CalculateCurves(const QString& title, bool quiet)
{
    FCharacteristics->CalculateCurves(title, quiet);
}

TSuperCalcModule* TCVCharacteristics::Document() const { return FCharacteristics->SCMClone(); }

std::unique_ptr<ICVCharacteristics> TChartsSideWindows::NewCharacteristics()
{
    return std::make_unique<TCVCharacteristics>();
}

namespace {
std::unique_ptr<TChartsSideWindows> gSideWindows;
}

void InstallCharacteristicsSideWindows()
{
    if (gSideWindows) return;
    gSideWindows = std::make_unique<TChartsSideWindows>(CVSideWindows());
    SetCVSideWindows(gSideWindows.get());
}

void RemoveCharacteristicsSideWindows()
{
    if (!gSideWindows) return;
    ICVSideWindows* next = &gSideWindows->Next();
    if (&CVSideWindows() == gSideWindows.get()) SetCVSideWindows(next);
    gSideWindows.reset();
}
