/*
 * Runs table rows and small scenarios against CheckInputs and tRUBDLLInterface. CheckInputs is
 * called directly to see which pair of inputs it picks. The notification, library and error tests
 * work on fluids tied to a test library, whose results a test can preset before the fluid reads
 * them. The phase tests replace the getters of the fluid instead, so the decisions built on them
 * run without a library.
 */
#include "fluids/tests/RubTestLibrary.h"
#include "fluids/uCustomRUB2.h"
#include "fluids/uRUB2.h"
#include "foundation/decl/BasicDecl.h"
#include "foundation/decl/MxExceptions.h"
#include "foundation/numbers/MathUtil.h"

#include <gtest/gtest.h>
#include <stdexcept>

namespace {

// Flags in the order T, H, S, P, D, V, X, Sat.
tInputFlags Flags(const char* Set)
{
    tInputFlags f;
    const QString s = QString::fromLatin1(Set);
    f.fInputT = s.contains(u'T');
    f.fInputH = s.contains(u'H');
    f.fInputS = s.contains(u'S');
    f.fInputP = s.contains(u'P');
    f.fInputD = s.contains(u'D');
    f.fInputV = s.contains(u'V');
    f.fInputX = s.contains(u'X');
    // Saturation is written as '*' because 'S' already stands for fInputS. Only presence counts,
    // so "SD" and "DS" give equal flags.
    f.fInputSat = s.contains(u'*');
    return f;
}

struct TPairCase
{
    // Plain int, so that rows can hold values such as 200 and 255 that name no input; the cast
    // happens at the call.
    int Input1;
    int Input2;
    bool UseMols;
    const char* Flags;
    const char* Name1;
    const char* Name2;
};

TEST(CheckInputsTest, PicksThePartnerAtThePositionOrThePartnerAtPositionZero)
{
    // Input2 is a position in the partner list of Input1, not an input of its own: position 3
    // means s after inD but rho after inS.
    const TPairCase cases[] = {
        {inX, 3, false, "XP", "x", "p"}, // no partner at 3 for x
        {inX, 2, false, "XP", "x", "p"},
        {inX, 1, false, "XT", "x", "t"},
        {inD, 2, false, "DH", "rho", "h"},
        {inD, 3, false, "DS", "rho", "s"},
        {inT, 7, false, "TP", "t", "p"}, // outside 0..6 counts as 0
        {inT, 1, false, "TV", "t", "v"}, // the ordinal of inP is position 1: volume
        {inT, 5, false, "TX", "t", "x"},
        {inT, 6, false, "TP", "t", "p"}, // 6 is in range but has no partner
        {inT, 255, false, "TP", "t", "p"},
        {inP, 4, false, "PS", "p", "s"},
        {inS, 3, false, "SD", "s", "rho"},
        {inS, 2, true, "SV", "ms", "mv"},
        {inH, 4, true, "HS", "mh", "ms"},
        {inH, 3, true, "HD", "mh", "mrho"},
        {inV, 2, false, "VH", "v", "h"},
        {inSat, 1, false, "*T", "*", "t"},
        {200, 2, false, "TD", "t", "rho"}, // a first input outside 0..7 counts as t
    };
    for (const TPairCase& c : cases) {
        SCOPED_TRACE(testing::Message() << c.Input1 << "/" << c.Input2 << (c.UseMols ? " mol" : ""));
        tInputFlags f;
        f.fInputH = true; // replaced, not merged
        QString n1, n2;
        CheckInputs(static_cast<teInput>(c.Input1), static_cast<teInput>(c.Input2), c.UseMols, f, n1, n2);
        EXPECT_EQ(f, Flags(c.Flags));
        EXPECT_EQ(n1, QString::fromLatin1(c.Name1));
        EXPECT_EQ(n2, QString::fromLatin1(c.Name2));
    }
}

TEST(CustomRUBTest, AFreshFluidHasNoPairNoLibraryAndNoValues)
{
    tRUBDLLInterface f;
    EXPECT_EQ(f.GetInput1(), 255);
    EXPECT_EQ(f.GetInput2(), 255);
    EXPECT_EQ(f.InputFlags(), tInputFlags{});
    EXPECT_FALSE(f.Active());
    EXPECT_EQ(f.DLLHandle(), nullptr);
    EXPECT_EQ(f.GetMh(), NA);
    EXPECT_EQ(f.GetMrhoc(), NA);
    EXPECT_TRUE(f.GetErrorCodes().none());

    // The second input is still 255 here, which counts as position 0, so T is paired with P just
    // as in the inT/255 row above.
    f.SetInput1(inT);
    EXPECT_EQ(f.InputFlags(), Flags("TP"));
    f.SetUseMols(true);
    EXPECT_EQ(f.InputFlags(), Flags("TP"));
    EXPECT_EQ(f.GetInput1(), inT);
    EXPECT_EQ(f.GetInput2(), 255);
}

class CustomRUBNotifyTest : public RubFluidFixture
{
};

TEST_F(CustomRUBNotifyTest, ASetterNotifiesOnlyARealChangeAndNotItsOwnHandler)
{
    auto f = NewFluid(inT, posP);
    int calls = 0;
    // SetT(20) raises the count to 1, and the nested SetP(99) takes effect without raising it to
    // 2.
    f->SetOnResultsChange([&](TObject* Sender) {
        ++calls;
        EXPECT_EQ(Sender, f.get());
        f->SetP(99); // a change inside the handler is not reported again
    });
    f->SetT(20);
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(f->GetP(), 99);
    // The new value differs by about 2e-13, so an exact comparison would report a change here.
    f->SetT(20 * (1 + 1e-14L)); // equal to cDigits digits
    EXPECT_EQ(calls, 1);
    f->SetT(21);
    EXPECT_EQ(calls, 2);
    EXPECT_TRUE(f->Active());

    f->SetOnResultsChange([](TObject*) { throw EMxException(QStringLiteral("handler")); });
    // The exception from the handler reaches the caller of SetT, and the fluid stays active
    // afterwards.
    EXPECT_THROW(f->SetT(22), EMxException);
    EXPECT_TRUE(f->Active());
}

TEST_F(CustomRUBNotifyTest, LibraryNameSetsActivityAndDropsTheHandle)
{
    auto f = NewFluid(inT, posP);
    f->SetT(20);
    f->SetP(10);
    ASSERT_TRUE(IsAvail(f->GetRho()));
    void* handle = f->DLLHandle();
    ASSERT_NE(handle, nullptr);
    f->SetDLLName(cTestFluidLib);
    EXPECT_EQ(f->DLLHandle(), handle);
    f->SetDLLName(QString());
    EXPECT_FALSE(f->Active());
    EXPECT_EQ(f->DLLHandle(), nullptr);
    // The test has not touched T or P since the density was available, so NA follows from the
    // library name being taken away.
    EXPECT_EQ(f->GetRho(), NA);
}

TEST_F(CustomRUBNotifyTest, SetFluidNamesTheFluidAndAnswersTheSecondFlag)
{
    tRUBDLLInterface f;
    // The result is false although the fluid is active afterwards, so it must not be read as a
    // sign of activity.
    EXPECT_FALSE(f.SetFluid(QStringLiteral("Luft"), QStringLiteral("N2+O2"), cTestFluidLib, 7));
    EXPECT_EQ(f.Name(), QStringLiteral("Luft"));
    EXPECT_EQ(f.GetFormula(), QStringLiteral("N2+O2"));
    EXPECT_EQ(f.FunctionNo(), 7);
    EXPECT_TRUE(f.Active());
}

TEST_F(CustomRUBNotifyTest, CheckErrorRecordsOnlyNumbersFromMinus10000ToMinus10255OutsideTwoToFive)
{
    // The recorded position is -10000 minus the code: -10017 gives 17 and -10255 gives 255, while
    // -10256 would give 256 and is dropped. -9999.5 is not rounded into the range.
    struct
    {
        double Code;
        int Recorded; // -1: nothing
    } const cases[] = {{-10017, 17},  {-10003, -1}, {-10000, 0},  {-10255, 255}, {-10256, -1},
                       {-9999.5, -1}, {-9998, -1},  {-10002, -1}, {-10005, -1},  {-10006, 6}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Code);
        // A new fluid for each row keeps codes recorded by earlier rows out of the comparison.
        auto f = NewFluid(inT, posP);
        ASSERT_TRUE(f->CheckDLLHandle());
        Lib().SetResult("ECODERUB", c.Code);
        f->CheckError();
        tRUBErrorCodes expected;
        // Without this check, -1 would become a huge unsigned position instead of leaving the set
        // empty.
        if (c.Recorded >= 0) expected.set(static_cast<std::size_t>(c.Recorded));
        EXPECT_EQ(f->GetErrorCodes(), expected);
        f->ClearErrorCodes();
        EXPECT_TRUE(f->GetErrorCodes().none());
    }
}

// A fluid whose phase, temperatures and critical temperature the test sets.
class TPhaseProbe : public tRUBDLLInterface
{
public:
    // Starts as saturated because that is the phase for which the liquid flag decides.
    teCalculatedPhase Phase = cpSaturated;
    Extended Tc = NA, T = NA, Tv = NA;
    teCalculatedPhase GetPhase() override { return Phase; }
    Extended GetTc() const override { return Tc; }
    Extended GetT() const override { return T; }
    Extended GetTv() override { return Tv; }
};

TEST(CustomRUBPhaseTest, ASaturatedStateTakesTheSideOfTheLiquidFlag)
{
    // T stays NA in these rows, so with the flag off Tc alone separates the results: 300 gives
    // vapour, while 200, 31 and NA give gas.
    struct
    {
        bool Liquid;
        Extended Tc;
        teCalculatedPhase Expected;
    } const cases[] = {{false, 300, cpVapour},
                       {false, 200, cpGas},
                       {false, 31, cpGas},
                       {false, NA, cpGas},
                       {true, 300, cpLiquid}};
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.Liquid << " " << static_cast<double>(c.Tc));
        TPhaseProbe f;
        f.SetLiquid(c.Liquid);
        f.Tc = c.Tc;
        EXPECT_EQ(f.GetCalculatedPhase(), c.Expected);
    }
    TPhaseProbe f;
    // A phase that is already definite passes through unchanged.
    f.Phase = cpLiquid;
    f.Tc = 300;
    EXPECT_EQ(f.GetCalculatedPhase(), cpLiquid);
}

TEST(CustomRUBPhaseTest, IsVapourFromTAndTvIsKeptUntilItsSourcesChange)
{
    TPhaseProbe f;
    f.T = 100;
    f.Tv = 100;
    // Equality is enough: T and Tv are both 100.
    EXPECT_TRUE(f.GetIsVapour());
    f.T = 50;
    EXPECT_TRUE(f.GetIsVapour()); // still the kept answer
    // GetTv is overridden, so the probe still answers 100, not 7. The call only discards the kept
    // answer, and 50 against 100 then gives false; against 7 it would not.
    f.SetTv(7);                   // invalidates number 30
    EXPECT_FALSE(f.GetIsVapour());

    // A second probe is needed because f already holds an answer. Here Tv stays NA, which gives
    // false whatever T is.
    TPhaseProbe g;
    g.T = 100;
    EXPECT_FALSE(g.GetIsVapour());
}

} // namespace
