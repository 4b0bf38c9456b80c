// bench-links: physics noise dbvalves flowbasics dbcurves
// One solve = a changed input and the solved quantity read back, as the resistor does for each stage.

#include "databases/curves/CurveList.h"
#include "physics/OrificePlate.h"
#include "physics/ResistorStructure.h"

#include <benchmark/benchmark.h>

namespace {

TCurveList& Curves()
{
    static TCurveList list = [] {
        TCurveList l;
        TDBCurve c;
        c.CurveId = 29;
        c.Name = QStringLiteral("Resistance Fl2 (orifice)");
        c.FunctionTypeId = 2;
        c.tmin = 0;
        c.tmax = 5.7L;
        c.K = {0.898728345L, -0.021526219L, -0.349644389L, 0.68893037L,   -0.649096067L,
               0.327708037L, -0.093978205L, 0.015378043L,  -0.001339521L, 4.8237e-05L};
        l.Add(c);
        return l;
    }();
    return list;
}

void SetUpWater(tOrificePlate& op, tOPCanCalcRest Mode)
{
    for (auto set : {&tOrificePlate::SetdpMax, &tOrificePlate::Setpvl, &tOrificePlate::SetRhoN,
                     &tOrificePlate::SetAlphaLin, &tOrificePlate::SetAlphaLinRes, &tOrificePlate::SetDa,
                     &tOrificePlate::SetRp02Res, &tOrificePlate::SetRp10Res, &tOrificePlate::SetFdV})
        (op.*set)(NA);
    op.SetCanCalc(Mode);
    op.SetT(20);
    op.SetP(10);
    op.SetPv(0.0234L);
    op.SetRho(998.2L);
    op.SetEta(1.002e-3L);
    op.SetDi(100);
    if (Mode != tOPCanCalcRest::ccD) op.SetD(50);
    op.SetDp(2);
    op.SetQm(40000);
}

void BM_OrificeBore(benchmark::State& state)
{
    TSystemCurvesScope scope(Curves());
    tOrificePlate op;
    SetUpWater(op, tOPCanCalcRest::ccD);
    Extended qm = 40000;
    for (auto _ : state) {
        qm = qm > 60000 ? 40000 : qm + 10;
        op.SetQm(qm);
        benchmark::DoNotOptimize(op.GetD());
    }
}
BENCHMARK(BM_OrificeBore);

void BM_OrificePressureLoss(benchmark::State& state)
{
    TSystemCurvesScope scope(Curves());
    tOrificePlate op;
    SetUpWater(op, tOPCanCalcRest::ccDp);
    Extended qm = 40000;
    for (auto _ : state) {
        qm = qm > 60000 ? 40000 : qm + 10;
        op.SetQm(qm);
        benchmark::DoNotOptimize(op.GetDp());
    }
}
BENCHMARK(BM_OrificePressureLoss);

void BM_OrificeNoise(benchmark::State& state)
{
    TSystemCurvesScope scope(Curves());
    tOrificePlate op;
    SetUpWater(op, tOPCanCalcRest::ccQm);
    Extended dp = 2;
    for (auto _ : state) {
        dp = dp > 4 ? 2 : dp + 0.001L;
        op.SetDp(dp);
        benchmark::DoNotOptimize(op.GetLa());
    }
}
BENCHMARK(BM_OrificeNoise);

void BM_StagePressures(benchmark::State& state)
{
    tResistorStructure rs;
    rs.SetPhase(phGas);
    rs.SetP1(10);
    rs.SetNRes(5);
    rs.SetT1(200);
    rs.SetRho1(5);
    Extended p2 = 1;
    for (auto _ : state) {
        p2 = p2 > 5 ? 1 : p2 + 0.001L;
        rs.SetP2(p2);
        for (std::uint16_t k = 1; k <= 5; ++k) {
            rs.SetNoRes(k);
            benchmark::DoNotOptimize(rs.GetP2Res());
            benchmark::DoNotOptimize(rs.Getrho2Res());
        }
    }
}
BENCHMARK(BM_StagePressures);

} // namespace
