// Expected values are worked out by hand from the test library's analytic
// fluid (see its source): an ideal gas of M = 20 kg/kmol, R = 415.7255 J/(kg K),
// cp = 1 kJ/(kg K), psat = 5 MPa exp(5 (1 - 400 K / T)), liquid density
// 900 - T, critical point 400 K and 5 MPa, triple point 150 K.
#include "fluids/tests/RubTestLibrary.h"
#include "fluids/uRUB2.h"
#include "foundation/numbers/MathUtil.h"

#include <gtest/gtest.h>

namespace {

constexpr double cTol = 1e-9; // relative; the library computes in double

void ExpectNear(Extended Actual, double Expected)
{
    ASSERT_TRUE(IsAvail(Actual));
    EXPECT_NEAR(static_cast<double>(Actual), Expected, cTol * std::max(1.0, std::fabs(Expected)));
}

class RUBFluidTest : public RubFluidFixture
{
};

TEST_F(RUBFluidTest, TemperatureAndPressureGiveTheDensityFromDOTPAndhsAtIt)
{
    auto f = NewFluid(inT, posP);
    f->SetT(20);
    f->SetP(10);
    ExpectNear(f->GetRho(), 8.205469530779434); // 1 MPa / (R 293.15 K)
    EXPECT_EQ(Lib().LastArgs("DOTP"), (std::vector<double>{293.15, 1.0, 3.0}));
    ExpectNear(f->Geth(), 20.0);
    ExpectNear(f->Gets(), -0.8811078213538674);
    const auto hArgs = Lib().LastArgs("HOTD");
    ASSERT_EQ(hArgs.size(), 3u);
    EXPECT_DOUBLE_EQ(hArgs[1], 8.205469530779434);
    ExpectNear(f->GetV(), 1 / 8.205469530779434);
    // Kept until a source changes.
    const int dotp = Lib().Calls("DOTP");
    f->GetRho();
    f->Geth();
    EXPECT_EQ(Lib().Calls("DOTP"), dotp);
    f->SetP(20);
    ExpectNear(f->GetRho(), 2 * 8.205469530779434);
    EXPECT_EQ(Lib().Calls("DOTP"), dotp + 1);
}

TEST_F(RUBFluidTest, PressureAndEnthalpyGiveDensityFromDOPHAndTemperatureFromTOPH)
{
    auto f = NewFluid(inP, posH);
    f->SetP(10);
    f->Seth(50);
    ExpectNear(f->GetT(), 50.0);
    EXPECT_EQ(Lib().LastArgs("TOPH"), (std::vector<double>{1.0, 50.0, 3.0}));
    ExpectNear(f->GetRho(), 7.443705378146343);
    EXPECT_EQ(Lib().LastArgs("DOPH"), (std::vector<double>{1.0, 50.0, 3.0}));
    EXPECT_EQ(Lib().Calls("DOTP"), 0);
}

TEST_F(RUBFluidTest, ASaturatedTemperatureAndPressureStateTakesTheSideOfTheLiquidFlag)
{
    for (bool liquid : {true, false}) {
        SCOPED_TRACE(liquid);
        auto f = NewFluid(inT, posP);
        f->SetT(300 - 273.15);
        f->SetP(9.443780141878095); // psat(300 K)
        f->SetLiquid(liquid);
        EXPECT_EQ(f->GetPhase(), cpSaturated);
        ExpectNear(f->GetRho(), liquid ? 600.0 : 7.572128036310895);
        EXPECT_EQ(Lib().Calls(liquid ? "DLOT" : "DVOT"), 1);
        EXPECT_EQ(Lib().Calls("DOTP"), 0);
    }
}

TEST_F(RUBFluidTest, SpecificVolumeAsInput)
{
    auto f = NewFluid(inP, posV);
    f->SetP(10);
    f->SetV(0.5);
    ExpectNear(f->GetRho(), 2.0);
    ExpectNear(f->GetT(), 1e6 / (415.7255 * 2.0) - 273.15); // "TODP"
    f->SetV(0);
    EXPECT_EQ(f->GetRho(), NA);
}

TEST_F(RUBFluidTest, VapourPressureAndSaturationTemperatureAtTheCriticalPoint)
{
    auto f = NewFluid(inT, posP);
    for (Extended T : {f->GetTc(), 150.0L}) { // at and above Tc = 400 K
        f->SetT(T);
        ExpectNear(f->GetPv(), 50.0);
    }
    EXPECT_EQ(Lib().Calls("PSATOT"), 0);
    f->SetT(26.85);
    ExpectNear(f->GetPv(), 9.443780141878095);

    f->SetP(60);
    ExpectNear(f->GetTv(), 126.85);
    EXPECT_EQ(Lib().Calls("TSATOP"), 0);
    f->SetP(50);
    ExpectNear(f->GetTv(), 126.85);
    EXPECT_EQ(Lib().Calls("TSATOP"), 1); // at Pc the library is asked
    f->SetP(10);
    ExpectNear(f->GetTv(), 29.447592487777456);
    f->SetP(NA);
    EXPECT_EQ(f->GetTv(), NA);
}

TEST_F(RUBFluidTest, RealGasFactorFromTheLibraryOrTheIdealGasLaw)
{
    auto full = NewFluid(inT, posP);
    full->SetT(20);
    full->SetP(10);
    Lib().SetResult("ZOTD", 0.93);
    ExpectNear(full->GetZ(), 0.93);

    auto lean = NewFluid(inT, posP, cLeanFluidLib);
    lean->SetT(20);
    lean->SetP(10);
    ExpectNear(lean->GetZ(), 1.0); // the library's gas is ideal

    auto noMass = NewFluid(inT, posP, cLeanFluidLib);
    Lean().SetResult("SUBSTMOLM", 0);
    noMass->SetT(20);
    noMass->SetP(10);
    EXPECT_EQ(noMass->GetZ(), NA);
}

TEST_F(RUBFluidTest, OutletStateOfAThrottling)
{
    auto f = NewFluid(inT, posP);
    ASSERT_TRUE(f->CheckDLLHandle());
    Extended T2 = 55, X2 = 55;
    f->CalculateT2(T2, X2, 10, NA, fsFlashing, false);
    ExpectNear(T2, 29.447592487777456); // tsat(1 MPa)
    EXPECT_EQ(X2, NA);

    f->CalculateT2(T2, X2, 10, 80, fsFlashing, false);
    ExpectNear(T2, 80.0);
    ExpectNear(X2, 100.0); // 200 kJ/kg above the liquid line at 80 degC

    T2 = 55;
    f->CalculateT2(T2, X2, 10, 80, fsNormal, true);
    EXPECT_EQ(T2, 55);
    EXPECT_EQ(X2, NA);
}

TEST_F(RUBFluidTest, AnUnknownOutletTemperatureIsNeverTheCallersOldValue)
{
    auto f = NewFluid(inT, posP);
    Extended T2 = 55, X2 = 55;
    f->CalculateT2(T2, X2, NA, 80, fsNormal, false);
    EXPECT_EQ(T2, NA);
    T2 = 55;
    f->CalculateT2(T2, X2, 10, NA, fsNormal, false);
    EXPECT_EQ(T2, NA);
    EXPECT_EQ(X2, NA);
}

TEST_F(RUBFluidTest, AnInactiveFluidAnswersNAButKeepsItsInputs)
{
    auto f = NewFluid(inT, posP);
    f->SetT(20);
    f->SetP(10);
    ExpectNear(f->GetRho(), 8.205469530779434);
    f->SetActive(false);
    EXPECT_EQ(f->GetT(), NA);
    EXPECT_EQ(f->GetP(), NA);
    EXPECT_EQ(f->GetRho(), NA);
    f->SetActive(true);
    ExpectNear(f->GetT(), 20.0);
    ExpectNear(f->GetP(), 10.0);

    tRUBDLLInterface none;
    none.SetM(28);
    EXPECT_EQ(none.GetM(), 28);
}

TEST_F(RUBFluidTest, FluidConstantsComeFromTheLibraryInSystemUnits)
{
    auto f = NewFluid(inT, posP);
    ExpectNear(f->GetTc(), 126.85);
    ExpectNear(f->GetPc(), 50.0);
    ExpectNear(f->GetTT(), -123.15);
    ExpectNear(f->GetM(), 20.0);
    ExpectNear(f->Getrhoc(), 300.0);
    ExpectNear(f->GetMrhoc(), 15.0);
    f->SetUseMols(true);
    ExpectNear(f->Gethmax(), 20000.0);
    EXPECT_EQ(Lib().LastArgs("TCRIT"), std::vector<double>{3.0});
    // A missing molar mass keeps the stored one.
    f->SetM(28);
    Lib().SetResult("SUBSTMOLM", -9999);
    EXPECT_EQ(f->GetM(), 28);
}

TEST_F(RUBFluidTest, MolarValues)
{
    auto f = NewFluid(inT, posP);
    f->SetT(20);
    f->SetP(10);
    ExpectNear(f->GetMc(), 1e-6 * 20 * 20);                      // "COT" x M^2
    ExpectNear(f->GetMdddt(), -8.205469530779434 / 293.15 / 20); // "DDDTOTD" / M
    ExpectNear(f->GetMcp(), 20.0);
    ExpectNear(f->GetMrho(), 8.205469530779434 / 20);
    ExpectNear(f->GetMh(), 400.0);

    auto m = NewFluid(inT, posD);
    m->SetUseMols(true);
    m->SetT(20);
    m->SetMrho(0.5);
    EXPECT_EQ(m->GetMrho(), 0.5L);
    ExpectNear(m->GetRho(), 10.0);
    ExpectNear(m->GetP(), 10 * 10.0 * 415.7255 * 293.15 / 1e6);
}

TEST_F(RUBFluidTest, StandardDensityOnlyForAFluidThatIsNoLiquidAtTheStandardState)
{
    auto f = NewFluid(inT, posP);
    f->SetTN0(273.15);
    f->SetPN0(1.01325);
    ExpectNear(f->GetRhoN(), 0.8922955831611026); // psat(0 degC) = 4.9 bar
    auto g = NewFluid(inT, posP);
    g->SetTN0(273.15);
    g->SetPN0(1.01325);
    Lib().SetResult("PSATOT", 0.05);
    EXPECT_EQ(g->GetRhoN(), NA);
}

TEST_F(RUBFluidTest, PhaseOfTheState)
{
    auto gas = NewFluid(inT, posP);
    gas->SetT(100);
    gas->SetP(1); // below psat(100 degC) = 34.9 bar
    EXPECT_EQ(gas->GetPhase(), cpGas);
    gas->SetTs(50);
    EXPECT_EQ(gas->GetPhase(), cpVapour);
    gas->SetP(40);
    EXPECT_EQ(gas->GetPhase(), cpLiquid);

    auto solid = NewFluid(inT, posP);
    Lib().SetResult("PSATOT", -9999);
    solid->SetT(-150);
    solid->SetP(1);
    EXPECT_EQ(solid->GetPhase(), cpSolid);
}

TEST_F(RUBFluidTest, ANewFluidNumberRecomputesWithTheNewNumber)
{
    auto f = NewFluid(inT, posP);
    f->SetT(20);
    f->SetP(10);
    f->GetRho();
    f->SetFunctionNo(4);
    f->GetRho();
    EXPECT_EQ(Lib().Calls("DOTP"), 2);
    EXPECT_EQ(Lib().LastArgs("DOTP"), (std::vector<double>{293.15, 1.0, 4.0}));
}

TEST_F(RUBFluidTest, LibraryErrorsOfAComputationAreRecorded)
{
    auto f = NewFluid(inT, posP);
    f->SetT(20);
    f->SetP(10);
    Lib().SetResult("ECODERUB", -10017);
    f->GetRho();
    EXPECT_TRUE(f->GetErrorCodes().test(17));
}

TEST_F(RUBFluidTest, AssignCopiesTheIdentityAndBindsTheSameLibrary)
{
    auto proto = NewFluid(inP, posH);
    proto->SetSlotNo(9);
    ASSERT_TRUE(proto->CheckDLLHandle());
    std::unique_ptr<tExtSubstances> copy;
    proto->Copy(copy);
    auto* c = dynamic_cast<tRUBDLLInterface*>(copy.get());
    ASSERT_NE(c, nullptr);
    EXPECT_EQ(c->GetDLLName(), cTestFluidLib);
    EXPECT_EQ(c->FunctionNo(), 3);
    EXPECT_EQ(c->SlotNo(), 9);
    EXPECT_EQ(c->InputFlags(), proto->InputFlags());
    EXPECT_TRUE(c->Active());
    EXPECT_EQ(c->DLLHandle(), proto->DLLHandle());
    EXPECT_EQ(c->DLLHandle(), RUBDLLList()->GetHandle(cTestFluidLib));
    c->SetP(10);
    c->Seth(50);
    ExpectNear(c->GetT(), 50.0);
}

// A fluid that computes its thermal conductivity itself.
class TOwnLambda : public tRUBDLLInterface
{
public:
    Extended CalculateLambda(tRUBTwoInputFunc, Extended T, Extended Rho, double) const override
    {
        return T + Rho;
    }
};

TEST_F(RUBFluidTest, ThermalConductivityGoesThroughTheReplaceableOperation)
{
    auto f = NewFluid(inT, posP);
    f->SetT(20);
    f->SetP(10);
    ExpectNear(f->Getlambda(), 0.025);
    TOwnLambda own;
    own.SetDLLName(cTestFluidLib);
    EXPECT_EQ(own.GetLambdaOTD(20, 998), 1018);
    EXPECT_EQ(Lib().Calls("TCONOTD"), 1);
}

// ---- functions of given arguments --------------------------------------------

TEST_F(RUBFluidTest, StateFunctionsOfGivenTemperatureAndDensity)
{
    auto f = NewFluid(inT, posP);
    Lib().SetResult("POTD", 0.1);
    ExpectNear(f->GetPOTD(20, 998), 1.0);
    EXPECT_EQ(Lib().LastArgs("POTD"), (std::vector<double>{293.15, 998.0, 3.0}));
    f->SetUseMols(true);
    ExpectNear(f->GetCpOTD(20, 998), 1.0); // never molar
    ExpectNear(f->GetHOTD(20, 998), 400.0);
    EXPECT_EQ(f->GetWLOT(NA), NA);
    EXPECT_EQ(Lib().Calls("WLOT"), 0);
}

TEST_F(RUBFluidTest, SaturatedEntropyOfAnEnthalpy)
{
    auto f = NewFluid(inT, posP);
    ExpectNear(f->GetSVOH(10), -0.7270943470201029); // tsat 283.15 K
    EXPECT_EQ(Lib().Calls("TSATVOHZ"), 0);
    Lib().SetResult("TSATVOH", -9999);
    ExpectNear(f->GetSVOH(10), -0.7270943470201029);
    EXPECT_EQ(Lib().Calls("TSATVOHZ"), 1);
    Lib().SetResult("TSATVOH", std::numeric_limits<double>::infinity()); // unavailable, but not NA
    EXPECT_EQ(f->GetSVOH(10), NA);
    EXPECT_EQ(Lib().Calls("TSATVOHZ"), 1);

    ExpectNear(f->GetSLOH(-100), -2.4704219968554675); // tsat 373.15 K, liquid 526.85 kg/m3
    EXPECT_EQ(f->GetSLOH(0), NA);                      // tsat 200 degC, above Tc
}

TEST_F(RUBFluidTest, SaturatedEnthalpyOfAnEntropyWithoutSaturationTemperatureIsTakenAtTheTriplePoint)
{
    auto f = NewFluid(inT, posP);
    Lib().SetResult("TSATOS", -9999);
    ExpectNear(f->GetHLOS(1), -123.15);
    const auto args = Lib().LastArgs("DLOT");
    ASSERT_EQ(args.size(), 2u);
    EXPECT_NEAR(args[0], 150.0, 1e-12);
    Lib().SetResult("TSATOS", 350);
    ExpectNear(f->GetHVOS(1), 350 - 273.15);
}

} // namespace
