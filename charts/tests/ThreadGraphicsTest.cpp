// The study worker on a small calculation y = x + sx + 1000·(z + sz): every hand-over checks it runs on the
// main thread; the expected points follow from the sweep's arithmetic by hand.

#include "charts/study/CalcModuleRange.h"
#include "charts/study/ThreadGraphics.h"

#include "calc/items/CalcMultiSwitch.h"
#include "calc/items/ParameterKinds.h"
#include "calc/modules/CalcModule.h"

#include <QCoreApplication>
#include <QEventLoop>
#include <QThread>
#include <QTimer>
#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <thread>
#include <vector>

namespace {

// A calculation with two numeric inputs and two switches, so either kind of item can serve as X or
// Z. The factor 1000 keeps the two axes apart in the result: with the switches at 0, x = 3 on the
// curve z = 2 gives 2003.
class TStudyFake : public TCalcModule
{
public:
    // The Z quantity decides whether the sweep may use fractions or whole numbers only, and the
    // two counts set how many positions the switches have. NewItem takes the upper limit before
    // the lower one.
    explicit TStudyFake(TQuantity zQuantity = qNoUnit, int xValues = 4, int zValues = 3) : TCalcModule(nullptr)
    {
        SetName(QStringLiteral("Fake"));
        X = NewItem<TInputParameter>(qNoUnit, 1E9L, -1E9L);
        Z = NewItem<TInputParameter>(zQuantity, 1E9L, -1E9L);
        Y = NewItem<TOutputParameter>(qNoUnit);
        Y->SetIsUsed(true);
        SX = NewItem<TXCalcMultiSwitch>();
        SZ = NewItem<TXCalcMultiSwitch>();
        for (int i = 0; i < xValues; ++i) SX->AddValue(QStringLiteral("x%1").arg(i));
        for (int i = 0; i < zValues; ++i) SZ->AddValue(QStringLiteral("z%1").arg(i));
        DeclareItem(QStringLiteral("X"), X);
        DeclareItem(QStringLiteral("Z"), Z);
        DeclareItem(QStringLiteral("Y"), Y);
        DeclareItem(QStringLiteral("SX"), SX);
        DeclareItem(QStringLiteral("SZ"), SZ);
        BuildParameterList();
        // Everything starts at 0, so an item that a test does not sweep adds nothing to y.
        X->SetValue(0);
        Z->SetValue(0);
        SX->SetSwitchStatus(0);
        SZ->SetSwitchStatus(0);
        SetActive(true);
    }
    void Calculate() override
    {
        // A calculation on the wrong thread is only counted here; RunStudy checks the count once
        // the run is over.
        if (QThread::currentThread() != QCoreApplication::instance()->thread()) ++OffMainThread;
        DoBeforeCalculate();
        // The calculation runs on the main thread, so this sleep uses up that thread's slice and
        // makes a point slow.
        if (Delay.count() > 0) std::this_thread::sleep_for(Delay);
        const Extended x = X->GetCalcValue();
        const Extended z = Z->GetCalcValue();
        // RejectZ is NA unless a test sets it, and then nothing is rejected. A rejected z gives NA
        // for y, the same result as a missing input.
        const bool rejected = IsAvail(RejectZ) && z == RejectZ;
        Y->AssignValue(AreAvail(x, z) && !rejected
                           ? x + SX->GetSwitchStatus() + 1000 * (z + SZ->GetSwitchStatus())
                           : NA);
        DoAfterCalculate();
    }
    TInputParameter* X;
    TInputParameter* Z;
    TOutputParameter* Y;
    TXCalcMultiSwitch* SX;
    TXCalcMultiSwitch* SZ;
    Extended RejectZ = NA;
    // How long each calculation takes.
    std::chrono::milliseconds Delay{0};
    int OffMainThread = 0;
};

// The input of one run; what a test leaves alone keeps the default of 50 points and 11 curves. A
// null Z means a sweep without a Z axis, because RunStudy derives that flag from the pointer.
struct TRun
{
    TCalcItem* X = nullptr;
    Extended LowerX = 0, UpperX = 0;
    int Points = 50;
    TCalcItem* Z = nullptr;
    Extended LowerZ = 0, UpperZ = 0;
    int Curves = 11;
    bool UseIsoLines = false;
    TIsoLines IsoLines{};
    // Called with the worker and the progress position on each step, on the main thread.
    std::function<void(TThreadGraphics&, int)> OnStep;
};

// A sweep of X from 0 to 1.
TRun SweepX(TCalcItem* x, int points)
{
    TRun r;
    r.X = x;
    r.UpperX = 1;
    r.Points = points;
    return r;
}

// What the worker reported, copied while it can still be asked. The value -1 for Maximum and
// LastPosition means that the progress was never called.
struct TResult
{
    bool Finished = false, Successful = false;
    int Count = 0, MaxPoints = 0, MaxCurves = 0, Maximum = -1, LastPosition = -1;
    unsigned HandOvers = 0;
};

// Runs one study to its end. The calculations are handed to the main thread, so that thread must
// process events meanwhile: the local loop does this until the end callback has copied the results
// and quits it.
TResult RunStudy(TStudyFake& m, TCurveTable& table, const TRun& r)
{
    TResult result;
    QEventLoop loop;
    // The progress callbacks capture this pointer by reference before the worker exists. It is
    // null until the constructor has returned and again after the end, and OnStep is skipped in
    // both cases.
    TThreadGraphics* worker = nullptr;
    TStudyProgress progress;
    progress.SetMaximum = [&](int v) { result.Maximum = v; };
    progress.SetPosition = [&](int v) {
        result.LastPosition = v;
        if (r.OnStep && worker) r.OnStep(*worker, v);
    };
    QObject context;
    worker = new TThreadGraphics(m.Y, r.X, r.LowerX, r.UpperX, r.Points, r.Z, r.LowerZ, r.UpperZ, r.Curves, &table,
                                 progress, r.Z != nullptr, r.UseIsoLines, r.IsoLines, &context,
                                 [&](TThreadGraphics* t) {
                                     result.Finished = t->GetFinished();
                                     result.Successful = t->GetSuccessful();
                                     result.Count = t->GetCount();
                                     result.HandOvers = t->HandOverCount();
                                     result.MaxPoints = t->MaxNoOfPoints();
                                     result.MaxCurves = t->MaxNoOfCurves();
                                     worker = nullptr;
                                     loop.quit();
                                 });
    // A worker that never reports its end would block the test for good. After 60 seconds the loop
    // quits anyway, Finished is still false and the next check fails.
    QTimer::singleShot(60000, &loop, &QEventLoop::quit);
    loop.exec();
    EXPECT_TRUE(result.Finished) << "the worker did not end in time";
    EXPECT_EQ(m.OffMainThread, 0);
    return result;
}

// Only the first nop entries belong to the curve, so the rest of the array is left out.
std::vector<Extended> Xs(const TCurveTable& t, int curve)
{
    std::vector<Extended> xs;
    for (int i = 0; i < t[curve].nop; ++i) xs.push_back(t[curve].vc[i].x);
    return xs;
}

TEST(ThreadGraphics, FiftyPointsFromTenToTwentyWithoutZ)
{
    TStudyFake m;
    TCurveTable table;
    TRun r;
    r.X = m.X;
    r.LowerX = 10;
    r.UpperX = 20;
    const TResult res = RunStudy(m, table, r);
    EXPECT_TRUE(res.Successful);
    ASSERT_EQ(res.Count, 1);
    ASSERT_EQ(table[0].nop, 50);
    // Both ends are points of the sweep, so 50 points make 49 steps of 10/49: k = 0 gives 10 and k
    // = 49 gives 20. With z and both switches at 0, y equals x.
    for (int k = 0; k < 50; ++k) {
        // The parameter keeps the 15 significant digits of its text.
        EXPECT_NEAR(double(table[0].vc[k].x), 10 + 10.0 * k / 49, 1E-12) << k;
        EXPECT_NEAR(double(table[0].vc[k].y), 10 + 10.0 * k / 49, 1E-12) << k;
        EXPECT_FALSE(table[0].vc[k].Null);
    }
    EXPECT_EQ(table[0].zValue, 0);
    EXPECT_NEAR(double(table[0].yMin), 10, 1E-12);
    EXPECT_NEAR(double(table[0].yMax), 20, 1E-12);
    EXPECT_EQ(res.Maximum, 50);
    EXPECT_EQ(res.LastPosition, 50);
}

// A hand-over takes the points of its curve that fit in the main thread's slice: quick points share hand-overs
// (a curve still begins one of its own), a point slower than the slice has one to itself; the points are those
// of one hand-over per point.
TEST(ThreadGraphics, QuickPointsShareAHandOverAndASlowPointHasOneOfItsOwn)
{
    // Zero curves stands for a run without Z. The two limits frame the number of hand-overs: a
    // thousand quick points may need 200 at most, while ten points of 20 ms need exactly ten.
    struct TCase
    {
        const char* Name;
        int DelayMs, Points, Curves;
        unsigned LeastHandOvers, MostHandOvers;
    } const cases[] = {
        {"a thousand quick points", 0, 1000, 0, 1, 200},
        {"five quick curves", 0, 100, 5, 5, 200},
        {"points slower than the slice", 20, 10, 0, 10, 10},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Name);
        TStudyFake m;
        m.Delay = std::chrono::milliseconds(c.DelayMs);
        TCurveTable table;
        // From 1 on: a first write that changes nothing would not calculate.
        TRun r = SweepX(m.X, c.Points);
        r.LowerX = 1;
        // As many points as the upper bound, starting from 1, give a step of exactly 1: 1000
        // points from 1 to 1000 have 999 steps. This is why x and y can be compared for equality
        // below.
        r.UpperX = c.Points;
        if (c.Curves > 0) {
            r.Z = m.Z;
            // Five curves from 0 to 4 also have a step of 1, so the index of a curve is its z
            // value.
            r.UpperZ = c.Curves - 1;
            r.Curves = c.Curves;
        }
        const TResult res = RunStudy(m, table, r);
        EXPECT_TRUE(res.Successful);
        EXPECT_GE(res.HandOvers, c.LeastHandOvers);
        EXPECT_LE(res.HandOvers, c.MostHandOvers);
        ASSERT_EQ(res.Count, std::max(c.Curves, 1));
        for (int curve = 0; curve < res.Count; ++curve) {
            ASSERT_EQ(table[curve].nop, c.Points);
            // y = x + 1000·z, at x = 1, 2, 3, … and z = 0, 1, 2, …
            for (int k = 0; k < c.Points; ++k) {
                EXPECT_EQ(double(table[curve].vc[k].x), k + 1);
                EXPECT_EQ(double(table[curve].vc[k].y), k + 1 + 1000.0 * curve);
            }
        }
        // The position runs on over all curves: 5 curves of 100 points end at 500.
        EXPECT_EQ(res.LastPosition, c.Points * std::max(c.Curves, 1));
    }
}

// The fake's X switch has four positions, so the 50 points asked for and the bounds left at 0 do
// not matter. The sweep takes 0 to 3, and the progress maximum is 4 rather than 50.
TEST(ThreadGraphics, ASwitchXTakesEachOfItsValuesWhateverThePointCount)
{
    TStudyFake m;
    TCurveTable table;
    TRun r;
    r.X = m.SX;
    r.Points = 50;
    const TResult res = RunStudy(m, table, r);
    EXPECT_TRUE(res.Successful);
    EXPECT_EQ(Xs(table, 0), (std::vector<Extended>{0, 1, 2, 3}));
    EXPECT_EQ(res.Maximum, 4);
}

// One choice of Z and the z values its curves must get. ZValues is the number of positions of the
// Z switch and matters only when ZSwitch is set; the bounds and the quantity matter only when it
// is not.
struct TZCase
{
    const char* Name;
    bool ZSwitch;
    TQuantity Quantity;
    int ZValues;
    Extended LowerZ, UpperZ;
    int Curves;
    std::vector<Extended> ExpectedZ;
};

class ThreadGraphicsZ : public testing::TestWithParam<TZCase>
{
};

TEST_P(ThreadGraphicsZ, TheCurvesTakeTheseZValues)
{
    const TZCase& c = GetParam();
    TStudyFake m(c.Quantity, 4, c.ZValues);
    TCurveTable table;
    TRun r;
    r.X = m.X;
    r.LowerX = 0;
    r.UpperX = 1;
    r.Points = 3;
    // The two branches have different pointer types, so one of them must be cast to the common
    // base for the conditional to compile.
    r.Z = c.ZSwitch ? static_cast<TCalcItem*>(m.SZ) : m.Z;
    r.LowerZ = c.LowerZ;
    r.UpperZ = c.UpperZ;
    r.Curves = c.Curves;
    const TResult res = RunStudy(m, table, r);
    EXPECT_TRUE(res.Successful);
    ASSERT_EQ(res.Count, int(c.ExpectedZ.size()));
    for (int i = 0; i < res.Count; ++i) {
        EXPECT_NEAR(double(table[i].zValue), double(c.ExpectedZ[i]), 1E-9) << i;
        ASSERT_EQ(table[i].nop, 3);
        // Just one of the two carries the expected value while the other item stays at 0. The
        // third point lies at x = 1, so y there is 1 + 1000 times that value: 7501 for a z of 7.5.
        const Extended sz = c.ZSwitch ? c.ExpectedZ[i] : 0;
        const Extended z = c.ZSwitch ? 0 : c.ExpectedZ[i];
        EXPECT_NEAR(double(table[i].vc[2].y), double(1 + 1000 * (z + sz)), 1E-6) << i;
    }
    // The maximum follows the number of curves really swept, not the number asked for: the integer
    // range 1 to 5 has 5 curves of 3 points, so it is 15.
    EXPECT_EQ(res.Maximum, res.MaxCurves * 3);
    EXPECT_EQ(res.LastPosition, res.Maximum);
}

// Gives n values and includes the start: Steps(0, 10, 11) runs from 0 to 100.
std::vector<Extended> Steps(Extended from, Extended step, int n)
{
    std::vector<Extended> v;
    for (int i = 0; i < n; ++i) v.push_back(from + step * i);
    return v;
}

// For an integer Z the number of curves depends on the range. Eleven curves over 1 to 5 would
// repeat whole numbers, so each of the five values gets one curve; over 0 to 100 the eleven curves
// stay and lie 10 apart. In the case of thirty positions, k = 1 gives 2.9 and so index 2, and k =
// 3 gives 8.7 and so index 8.
INSTANTIATE_TEST_SUITE_P(
    Cases, ThreadGraphicsZ,
    testing::Values(TZCase{"IntegerOneToFiveWithElevenCurves", false, qInteger, 3, 1, 5, 11, Steps(1, 1, 5)},
                    TZCase{"IntegerZeroToHundred", false, qInteger, 3, 0, 100, 11, Steps(0, 10, 11)},
                    TZCase{"EqualBoundsGiveTwoCurves", false, qNoUnit, 3, 7.5L, 7.5L, 11, {7.5L, 7.5L}},
                    TZCase{"SwitchOfThreeValues", true, qNoUnit, 3, 0, 0, 11, {0, 1, 2}},
                    // 29/10·k truncated to the switch's index.
                    TZCase{"SwitchOfThirtyValues", true, qNoUnit, 30, 0, 0, 11,
                           {0, 2, 5, 8, 11, 14, 17, 20, 23, 26, 29}},
                    TZCase{"TwoCurvesFromOneToTwo", false, qNoUnit, 3, 1, 2, 2, {1, 2}}),
    [](const testing::TestParamInfo<TZCase>& info) { return std::string(info.param.Name); });

// Whole numbers from 1 to 5 give five curves, of which the one for z = 3 gets no point. The curve
// for z = 4 then takes the third entry, so the table has no gap and its count is 4. The progress
// still reaches 5 · 2 = 10.
TEST(ThreadGraphics, ACurveWithoutAcceptedPointsLeavesItsEntryToTheNext)
{
    TStudyFake m(qInteger);
    m.RejectZ = 3;
    TCurveTable table;
    TRun r = SweepX(m.X, 2);
    r.Z = m.Z;
    r.LowerZ = 1;
    r.UpperZ = 5;
    const TResult res = RunStudy(m, table, r);
    EXPECT_TRUE(res.Successful);
    ASSERT_EQ(res.Count, 4);
    const Extended expected[] = {1, 2, 4, 5};
    for (int i = 0; i < 4; ++i) EXPECT_EQ(table[i].zValue, expected[i]);
    EXPECT_EQ(res.LastPosition, 10) << "rejected steps still count";
}

// The counts asked for, and those the worker must settle on after fitting them to the table.
struct TCountCase
{
    const char* Name;
    int Points, Curves;
    TQuantity Quantity;
    Extended LowerZ, UpperZ;
    int ExpectedPoints, ExpectedCurves;
};

class ThreadGraphicsCounts : public testing::TestWithParam<TCountCase>
{
};

// The counts end up between 2 and 1000 points and between 2 and 100 curves. The last x and the
// last z must still be the upper bounds: a reduced count has to widen the steps, not cut the sweep
// short.
TEST_P(ThreadGraphicsCounts, CountsFromOutsideStayWithinTheTable)
{
    const TCountCase& c = GetParam();
    TStudyFake m(c.Quantity);
    TCurveTable table;
    TRun r;
    r.X = m.X;
    r.UpperX = 1;
    r.Points = c.Points;
    r.Z = m.Z;
    r.LowerZ = c.LowerZ;
    r.UpperZ = c.UpperZ;
    r.Curves = c.Curves;
    const TResult res = RunStudy(m, table, r);
    EXPECT_TRUE(res.Successful);
    EXPECT_EQ(res.MaxPoints, c.ExpectedPoints);
    EXPECT_EQ(res.MaxCurves, c.ExpectedCurves);
    ASSERT_EQ(res.Count, c.ExpectedCurves);
    for (int i = 0; i < res.Count; ++i) {
        EXPECT_EQ(table[i].nop, c.ExpectedPoints);
        EXPECT_NEAR(double(table[i].vc[table[i].nop - 1].x), 1, 1E-12);
    }
    EXPECT_NEAR(double(table[res.Count - 1].zValue), double(c.UpperZ), 1E-9);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, ThreadGraphicsCounts,
    testing::Values(TCountCase{"NoPoints", 0, 0, qNoUnit, 0, 1, 2, 2},
                    TCountCase{"OnePointOneCurve", 1, 1, qNoUnit, 0, 1, 2, 2},
                    TCountCase{"FiveThousandPoints", 5000, 2, qNoUnit, 0, 1, 1000, 2},
                    TCountCase{"FiveThousandCurves", 3, 5000, qNoUnit, 0, 1, 3, 100},
                    // 2·100 ≥ 150, so the rule asks for 151 curves: the table holds 100.
                    TCountCase{"IntegerZUpTo150", 10, 100, qInteger, 0, 150, 10, 100}),
    [](const testing::TestParamInfo<TCountCase>& info) { return std::string(info.param.Name); });

TEST(ThreadGraphics, IsoLinesGiveTheCurvesTheirZValues)
{
    TStudyFake m;
    TCurveTable table;
    // LowerZ and UpperZ stay at 0, so the expected z values can come only from the iso lines.
    TRun r = SweepX(m.X, 2);
    r.Z = m.Z;
    r.UseIsoLines = true;
    // Entries without a line hold infinity; the four that are used come first and match the curve
    // count set below.
    r.IsoLines.fill(std::numeric_limits<double>::infinity());
    r.IsoLines[0] = 1;
    r.IsoLines[1] = 2;
    r.IsoLines[2] = 5;
    r.IsoLines[3] = 10;
    r.Curves = 4;
    const TResult res = RunStudy(m, table, r);
    ASSERT_EQ(res.Count, 4);
    for (int i = 0; i < 4; ++i) EXPECT_EQ(table[i].zValue, r.IsoLines[std::size_t(i)]);
}

TEST(ThreadGraphics, AStopInMidCurveKeepsItsPoints)
{
    TStudyFake m;
    TCurveTable table;
    TRun r = SweepX(m.X, 100);
    // The stop is requested from within the progress step of the tenth point, on the main thread.
    // It must take effect before the eleventh point, even if that one would still fit in the same
    // hand-over.
    r.OnStep = [](TThreadGraphics& t, int position) {
        if (position == 10) t.Stop();
    };
    const TResult res = RunStudy(m, table, r);
    // A stopped run does not count as successful, yet its unfinished curve stays in the table and
    // is counted.
    EXPECT_FALSE(res.Successful);
    ASSERT_EQ(res.Count, 1);
    EXPECT_EQ(table[0].nop, 10);
}

TEST(ThreadGraphics, APausedResetStartsTheSweepAgainWithNewBounds)
{
    TStudyFake m;
    TCurveTable table;
    TRun r = SweepX(m.X, 20);
    // The sweep passes position 5 a second time after the reset. Without this flag it would be
    // paused and reset there again, without end.
    bool reset = false;
    r.OnStep = [&](TThreadGraphics& t, int position) {
        if (reset || position != 5) return;
        reset = true;
        t.Suspend();
        t.Suspend();
        // The window's own work, later, while the worker waits at its gate.
        QTimer::singleShot(10, [&t] {
            // Seven points from 100 to 106 give a step of 1. The new bounds are set while the
            // worker is paused and before Reset, so the new sweep begins with them; the two Resume
            // calls match the two Suspend calls.
            t.SetBounds(7, 11, 100, 106, 0, 0);
            t.Reset();
            t.Resume();
            t.Resume();
        });
    };
    const TResult res = RunStudy(m, table, r);
    EXPECT_TRUE(res.Successful);
    ASSERT_EQ(res.Count, 1);
    // Exactly the seven new points are expected: none of the five from before the pause may be
    // left, and the position has started again from zero.
    EXPECT_EQ(Xs(table, 0), (std::vector<Extended>{100, 101, 102, 103, 104, 105, 106}));
    EXPECT_EQ(res.LastPosition, 7);
}

TEST(ThreadGraphics, AStopWhilePausedEndsTheWorker)
{
    TStudyFake m;
    TCurveTable table;
    TRun r = SweepX(m.X, 50);
    r.OnStep = [](TThreadGraphics& t, int position) {
        if (position != 5) return;
        // There is no Resume in this test, so Stop alone has to release the waiting worker,
        // however often it was suspended. If it did not, the run would last until the time limit
        // in RunStudy.
        t.Suspend();
        t.Suspend();
        t.Suspend();
        QTimer::singleShot(10, [&t] { t.Stop(); });
    };
    const TResult res = RunStudy(m, table, r);
    EXPECT_FALSE(res.Successful);
    EXPECT_EQ(table[0].nop, 5);
}

TEST(CalcModuleRange, DefaultRanges)
{
    struct TCase
    {
        TQuantity Quantity;
        Extended Value, Lower, Upper, ExpectedLower, ExpectedUpper;
    };
    const TCase cases[] = {
        {qNoUnit, 0, -1E9L, 1E9L, -100, 100},
        {qNoUnit, 0, 0, 15, 0, 15},
        {qTemperature, 20, -273.15L, 1E9L, 293.15L / 2 - 273.15L, 586.3L - 273.15L},
        {qNoUnit, 10, 0, 15, 5, 15},
        {qNoUnit, -10, -1E9L, 1E9L, -5, -20},
    };
    for (const TCase& c : cases) {
        TStudyFake owner;
        TInputParameter p(&owner, c.Quantity, c.Upper, c.Lower);
        p.SetValue(c.Value);
        Extended lo = NA, hi = NA;
        CalcBounds(lo, hi, p);
        EXPECT_NEAR(double(lo), double(c.ExpectedLower), 1E-9) << double(c.Value);
        EXPECT_NEAR(double(hi), double(c.ExpectedUpper), 1E-9) << double(c.Value);
    }
}

// The captions of the bounds are built from the item's short caption, so it has to be set before
// the range is created.
TEST(CalcModuleRange, BoundsTakeTheItemsQuantityUnitAndCaptions)
{
    TStudyFake m;
    m.Z->SetShortCaption(QStringLiteral("p2"));
    TCalcModuleRange range(nullptr, *m.Z);
    EXPECT_EQ(range.LowerBound->GetShortCaption(), QStringLiteral("p2.min"));
    EXPECT_EQ(range.UpperBound->GetShortCaption(), QStringLiteral("p2.max"));
    EXPECT_TRUE(range.LowerBound->HasSynchronizedUnits());
    // A switch has no physical quantity to pass on, so its bounds are plain numbers.
    TCalcModuleRange forSwitch(nullptr, *m.SX);
    EXPECT_EQ(forSwitch.LowerBound->GetCalcQuantity(), qNoUnit);
}

} // namespace
