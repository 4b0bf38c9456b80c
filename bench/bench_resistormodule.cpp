// One calculation of a five-stage drilled silencer through the resistor calc module, with the program's
// noise module per stage.
// bench-links: physics

#include "databases/valves/tests/FakeValveDescription.h"
#include "physics/CMResistor.h"
#include "physics/PhysicsInit.h"

#include <benchmark/benchmark.h>

namespace {

// The valve record that the valve database would hand the switch.
class TBenchValveRecord : public IValveDescriptionRecord, public TFakeValveDescription
{
public:
    void Assign(const IDescriptionRecord&) override {}
    void SaveToTag(TMxFile&, TLumBinaryTag*) override {}
    void LoadFromTag(TMxFile&, TLumBinaryTag*) override {}
    bool GetFound() const override { return Found; }
    void SetFound(bool value) override { Found = value; }
    void Clear() override {}
};

void BM_FiveStageSilencer(benchmark::State& state)
{
    InitPhysics();
    TCMResistor m;
    m.ValveType->SetValveDescription(std::make_unique<TBenchValveRecord>());
    for (TCalcItem* item : m.CalcItemsInDeclarationOrder())
        item->SetIsUsed(true);
    m.Phase->SetSwitchStatus(phGas);
    m.ResistorType->SetSwitchStatus(rtSilencerDirect);
    m.UseResistors->SetChecked(true);
    m.t1->SetValue(200);
    m.p1->SetValue(20);
    m.p2->SetValue(1.5L);
    m.qm->SetValue(5000);
    m.rho1->SetValue(9.2L);
    m.kappa1->SetValue(1.3L);
    m.MaSug->SetValue(0.3L);
    m.dRes->SetValue(5);
    m.NRes->SetValue(5);
    m.SetActive(true);
    Extended p = 20;
    for (auto _ : state) {
        // A new inlet pressure each time, so nothing is served from the engines' caches.
        p = p == 20 ? 20.5L : 20;
        m.p1->SetValue(p);
        m.Calculate();
        benchmark::DoNotOptimize(m.LARes->GetValue());
    }
}
BENCHMARK(BM_FiveStageSilencer);

} // namespace
