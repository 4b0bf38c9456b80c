#include "fluids/tests/RubTestLibrary.h"
#include "fluids/uRUB2.h"
#include "foundation/decl/MxExceptions.h"
#include "foundation/numbers/MathUtil.h"

#include <QSet>
#include <cmath>
#include <functional>
#include <gtest/gtest.h>
#include <limits>
#include <map>

namespace {

TEST(RUBFailureValueTest, OnlyTheFourFailureValuesExactly)
{
    for (double v : {-9999.0, -99999.0, -999999.0, -5555.0}) EXPECT_TRUE(IsRUBNa(v)) << v;
    for (double v : {-5555.1, -5554.9, -9999.0001, 0.0, 9999.0, -1e4, -1e6}) EXPECT_FALSE(IsRUBNa(v)) << v;
}

TEST(RUBExportTableTest, NamesAndKindsOfTheExports)
{
    std::map<tRUBProcKind, int> perKind;
    QSet<QString> names;
    for (int i = 0; i < reRUBExportCount; ++i) {
        ++perKind[RUBExportInfo(i).Kind];
        names.insert(QString::fromLatin1(RUBExportInfo(i).Name));
    }
    EXPECT_EQ(reRUBExportCount, 115);
    EXPECT_EQ(names.size(), 115);
    EXPECT_EQ(perKind[tRUBProcKind::pkTwoInput], 40);
    EXPECT_EQ(perKind[tRUBProcKind::pkOneInput], 30);
    EXPECT_EQ(perKind[tRUBProcKind::pkFluid], 7);
    EXPECT_EQ(perKind[tRUBProcKind::pkQuery], 3);
    EXPECT_EQ(perKind[tRUBProcKind::pkDiagram], 35);
    EXPECT_STREQ(RUBExportInfo(reMOL).Name, "SUBSTMOLM");
    EXPECT_STREQ(RUBExportInfo(reECODE).Name, "ECODERUB");
    EXPECT_STREQ(RUBExportInfo(reCPDP).Name, "DIAGRAMCPDP");
    EXPECT_STREQ(RUBExportInfo(reWTP).Name, "DIAGRAMWTP");
    EXPECT_EQ(RUBExportInfo(rePROBAR).Kind, tRUBProcKind::pkFluid);
}

// What the library side of a wrapper saw.
double gSeen[3];
int gCalls;
double Record2(const double* a, const double* b, const double* n)
{
    ++gCalls;
    gSeen[0] = *a;
    gSeen[1] = *b;
    gSeen[2] = *n;
    return 42;
}
double Record1(const double* a, const double* n)
{
    ++gCalls;
    gSeen[0] = *a;
    gSeen[1] = *n;
    gSeen[2] = 0;
    return 42;
}

TEST(RUBWrapperTest, InputsReachTheLibraryInKelvinMegapascalAndFractions)
{
    using W2 = Extended (*)(tRUBTwoInputFunc, double, double, double);
    struct
    {
        const char* Name;
        W2 Wrapper;
        double A, B;
        double SeenA, SeenB;
    } const two[] = {
        {"TP", CallTPFunction, 20, 10, 293.15, 1.0},    {"TRho", CallTRhoFunction, 20, 998, 293.15, 998},
        {"TH", CallTHFunction, -20, 300, 253.15, 300},  {"TS", CallTSFunction, 0, 1.5, 273.15, 1.5},
        {"TX", CallTXFunction, 20, 50, 293.15, 0.5},    {"PH", CallPHFunction, 10, 300, 1.0, 300},
        {"PS", CallPSFunction, 2.5, 1.5, 0.25, 1.5},    {"PX", CallPXFunction, 10, 50, 1.0, 0.5},
        {"HS", CallHSFunction, 300, 1.5, 300, 1.5},     {"RhoP", CallRhoPFunction, 998, 10, 998, 1.0},
        {"RhoH", CallRhoHFunction, 998, 300, 998, 300}, {"RhoS", CallRhoSFunction, 998, 1.5, 998, 1.5},
    };
    for (const auto& c : two) {
        SCOPED_TRACE(c.Name);
        gCalls = 0;
        EXPECT_EQ(c.Wrapper(Record2, c.A, c.B, 3), 42);
        EXPECT_EQ(gCalls, 1);
        EXPECT_DOUBLE_EQ(gSeen[0], c.SeenA);
        EXPECT_DOUBLE_EQ(gSeen[1], c.SeenB);
        EXPECT_EQ(gSeen[2], 3.0);
        // A missing input or export: NA without a call.
        const double na = static_cast<double>(NA);
        EXPECT_EQ(c.Wrapper(Record2, na, c.B, 3), NA);
        EXPECT_EQ(c.Wrapper(Record2, c.A, na, 3), NA);
        EXPECT_EQ(c.Wrapper(nullptr, c.A, c.B, 3), NA);
        EXPECT_EQ(gCalls, 1);
    }
    using W1 = Extended (*)(tRUBOneInputFunc, double, double);
    struct
    {
        const char* Name;
        W1 Wrapper;
        double A, SeenA;
    } const one[] = {
        {"T", CallTFunction, 20, 293.15}, {"P", CallPFunction, 10, 1.0}, {"X", CallXFunction, 5, 5}};
    for (const auto& c : one) {
        SCOPED_TRACE(c.Name);
        gCalls = 0;
        EXPECT_EQ(c.Wrapper(Record1, c.A, 4), 42);
        EXPECT_DOUBLE_EQ(gSeen[0], c.SeenA);
        EXPECT_EQ(gSeen[1], 4.0);
        EXPECT_EQ(c.Wrapper(Record1, static_cast<double>(NA), 4), NA);
        EXPECT_EQ(c.Wrapper(nullptr, c.A, 4), NA);
        EXPECT_EQ(gCalls, 1);
    }
}

double Throws2(const double*, const double*, const double*)
{
    throw std::runtime_error("inside the library");
}
double Throws1(const double*)
{
    throw std::runtime_error("inside the library");
}
std::int32_t Answers5555()
{
    return -5555;
}

TEST(RUBWrapperTest, ExceptionsStopAtTheStateWrappersButNotAtTheFluidAndQueryWrappers)
{
    EXPECT_EQ(CallTPFunction(Throws2, 20, 10, 1), NA);
    EXPECT_THROW(CallNFunction(Throws1, 1), std::runtime_error);
    EXPECT_EQ(CallNFunction(nullptr, 1), NA);
    EXPECT_EQ(CalliFunction(nullptr, 1), -1);
    EXPECT_EQ(CalliFunction(Answers5555, 1), -1);
}

class RUBCallsTest : public RubFluidFixture
{
};

TEST_F(RUBCallsTest, FailureValuesBecomeNAAndNeighboursPass)
{
    auto f = NewFluid(inT, posP);
    f->SetT(20);
    f->SetP(10);
    Lib().SetResult("CPOTD", -5555);
    EXPECT_EQ(f->Getcp(), NA);
    f->SetT(21);
    Lib().SetResult("CPOTD", -5555.1);
    EXPECT_EQ(f->Getcp(), static_cast<Extended>(-5555.1));
}

TEST_F(RUBCallsTest, UnitsAtTheLibraryForStatesOfTheFluid)
{
    auto tp = NewFluid(inT, posP);
    tp->SetT(20);
    tp->SetP(10);
    tp->GetRho();
    EXPECT_EQ(Lib().LastArgs("DOTP"), (std::vector<double>{293.15, 1.0, 3.0}));

    auto tx = NewFluid(inT, posX);
    tx->SetT(20);
    tx->SetxFG(50);
    EXPECT_TRUE(IsAvail(tx->GetRho()));
    EXPECT_EQ(Lib().LastArgs("DOTX"), (std::vector<double>{293.15, 0.5, 3.0}));
}

TEST_F(RUBCallsTest, AnUnavailableTemperatureCallsNothing)
{
    auto f = NewFluid(inT, posP);
    f->SetT(NA);
    f->SetP(10);
    EXPECT_EQ(f->GetRho(), NA);
    EXPECT_EQ(f->Getcp(), NA);
    EXPECT_EQ(f->GetPv(), NA);
    EXPECT_EQ(Lib().Calls("DOTP"), 0);
    EXPECT_EQ(Lib().Calls("CPOTD"), 0);
    EXPECT_EQ(Lib().Calls("PSATOT"), 0);
}

TEST_F(RUBCallsTest, AnExceptionInsideTheLibraryLeavesTheValueNAWithoutABox)
{
    auto f = NewFluid(inT, posP);
    f->SetT(20);
    f->SetP(10);
    Lib().SetThrow("DOTP");
    EXPECT_EQ(f->GetRho(), NA);
    EXPECT_EQ(Lib().Calls("DOTP"), 1);
    Lib().SetThrow("TCRIT");
    EXPECT_EQ(f->GetTc(), NA);
    EXPECT_TRUE(fUi.MessageCalls().empty());
}

TEST_F(RUBCallsTest, ErrorCodeAndCapabilities)
{
    auto full = NewFluid(inT, posP);
    ASSERT_TRUE(full->CheckDLLHandle());
    Lib().SetResult("ECODERUB", -10017);
    EXPECT_EQ(full->GetErrorCode(), -10017);
    EXPECT_TRUE(full->GetCanCalcEta());
    EXPECT_FALSE(full->GetCanCalcLambda());

    auto lean = NewFluid(inT, posP, cLeanFluidLib);
    ASSERT_TRUE(lean->CheckDLLHandle());
    EXPECT_EQ(lean->GetErrorCode(), -1);
    EXPECT_FALSE(lean->GetCanCalcEta());
    EXPECT_FALSE(lean->GetCanCalcLambda());
    EXPECT_EQ(lean->RUBProc(reZOTD), nullptr);
    EXPECT_NE(lean->RUBProc(rePOTD), nullptr);

    tRUBDLLInterface inactive;
    EXPECT_FALSE(inactive.GetCanCalcEta());
}

TEST_F(RUBCallsTest, ACapabilityQueryThatRaisesAnswersFalse)
{
    auto f = NewFluid(inT, posP);
    Lib().SetThrow("IVISCALC");
    EXPECT_FALSE(f->GetCanCalcEta());
    Lib().SetThrow("ECODERUB");
    EXPECT_EQ(f->GetErrorCode(), -1);
}

TEST_F(RUBCallsTest, ProgressDisplaySwitchReachesTheLibraryInPlaceOfTheFluidNumber)
{
    auto f = NewFluid(inT, posP);
    f->SetShowProgress(true);
    EXPECT_TRUE(f->ShowProgress());
    EXPECT_EQ(Lib().LastArgs("PROBAR"), std::vector<double>{1.0});
    f->SetShowProgress(false);
    EXPECT_EQ(Lib().LastArgs("PROBAR"), std::vector<double>{0.0});
    Lib().SetThrow("PROBAR");
    EXPECT_NO_THROW(f->SetShowProgress(true));
    EXPECT_EQ(Lib().Calls("PROBAR"), 3);
}

TEST_F(RUBCallsTest, EveryExportOfTheLibraryIsResolvedByItsExactName)
{
    auto f = NewFluid(inT, posP);
    ASSERT_TRUE(f->CheckDLLHandle());
    for (int i = 0; i < reRUBExportCount; ++i) EXPECT_NE(f->RUBProc(i), nullptr) << RUBExportInfo(i).Name;
}

// Resolving fails inside.
class TFailingFluid : public tRUBDLLInterface
{
public:
    bool EnableFluid() override { throw EMxException(QStringLiteral("Zugriffsverletzung")); }
};

TEST_F(RUBCallsTest, AFailureWhileResolvingShowsOneUntranslatedBoxAndLeavesTheFluidInactive)
{
    TFailingFluid f;
    f.SetDLLName(cTestFluidLib);
    EXPECT_FALSE(f.CheckDLLHandle() && f.Active());
    EXPECT_FALSE(f.Active());
    const auto boxes = fUi.MessageCalls();
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0].Message.Msg,
              QStringLiteral("Error loading file \"pel_testfluid.rub\"\rZugriffsverletzung"));
    EXPECT_EQ(boxes[0].Message.DlgType, mtError);
    EXPECT_EQ(boxes[0].Message.Buttons, MsgButtons({mbOK}));
    EXPECT_EQ(f.GetRho(), NA);
}

TEST_F(RUBCallsTest, AMissingLibraryIsReportedOnceAndMakesTheFluidInactive)
{
    auto f = NewFluid(inT, posP, QStringLiteral("thermodyn2.cds"));
    f->SetT(20);
    f->SetP(10);
    EXPECT_EQ(f->GetRho(), NA);
    EXPECT_FALSE(f->Active());
    EXPECT_EQ(f->GetRho(), NA);
    EXPECT_EQ(fUi.MessageCalls().size(), 1u);
}

} // namespace
