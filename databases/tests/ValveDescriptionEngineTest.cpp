// The sizing engine reads a located valve through the record as it reads the engines' own test valve.

#include "databases/tests/ValveDescriptionTestEnv.h"
#include "physics/tests/ControlValveTestSupport.h"

#include <algorithm>

namespace {

using ValveDescriptionEngine = ValveDescriptionTest;

Extended SolvedKv(const IValveDescription& vd, bool useCurves)
{
    tControlValve cv;
    const tLiquidCase c = ChokedBallValveCase();
    SetUpLiquid(cv, vd, c);
    cv.SetKvS(300);
    cv.SetFl2func(useCurves);
    cv.SetFdfunc(useCurves);
    cv.SetZyfunc(useCurves);
    cv.SetKcfunc(useCurves);
    cv.SetCanCalc(ccKv);
    return cv.GetKv();
}

TEST_F(ValveDescriptionEngine, LocatedValveSizesAsTheFakeWithTheSameCurves)
{
    tValveDescription record;
    Locate(record, 1, 1, 1);
    ASSERT_TRUE(record.ValveFound());

    // Curves 10, 11, 12 and 15 of the fixture, on their range 0 .. 1.
    const auto onRange = [](Extended x) { return std::clamp<Extended>(x, 0, 1); };
    TFakeValveDescription fake;
    fake.Found = true;
    fake.Curves[vmFl2] = [](Extended) { return 0.8L; };
    fake.Curves[vmZy] = [](Extended) { return 0.5L; };
    fake.Curves[vmKc] = [](Extended) { return 0.6L; };
    fake.Curves[vmFd] = [onRange](Extended x) { return 0.4L + 0.5L * onRange(x); };

    const Extended viaRecord = SolvedKv(record, true);
    const Extended viaFake = SolvedKv(fake, true);
    ASSERT_NE(viaRecord, NA);
    EXPECT_NEAR(D(viaRecord), D(viaFake), 1e-9 * D(viaFake));
    // The curves decide: without them the case chokes at FL 0.6 (Kv 237.95).
    EXPECT_GT(std::fabs(D(viaRecord - SolvedKv(record, false))), 1);
}

} // namespace
