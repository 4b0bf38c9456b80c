// Solving back: Kv, qm, p1 and p2 each solved from the other three, and the forward sizing at the solved
// value giving the given Kv again; choked and flashing states included. And inputs that have no answer.

#include "databases/curves/CurveLookup.h"
#include "physics/tests/ControlValveTestSupport.h"
#include "physics/tests/ResistorCurves.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

namespace {

struct tTripCase
{
    const char* name;
    bool gas;
    tLiquidCase c; // for a gas: qm, rho1, p1, p2, eta1, the sizes; fl2_75 and fd_75 as given
    Extended kappa = NA, xt_75 = NA;
    TECVFlowState state; // the state of the forward sizing, to show the table covers it
    teCvViscosityNorm norm = vnEN60534_2000;
};

void SetUpCase(tControlValve& cv, const IValveDescription& vd, const tTripCase& t)
{
    SetUpLiquid(cv, vd, t.c);
    cv.SetViscosityNorm(t.norm);
    if (t.gas) {
        cv.SetPhase(phGas);
        cv.SetCalculatedPhase(cpGas);
        cv.SetPv1(NA);
        cv.SetPc(NA);
        cv.SetKappa1(t.kappa);
        cv.SetXt_75(t.xt_75);
    }
}

std::vector<tTripCase> TripCases()
{
    std::vector<tTripCase> cases;
    tLiquidCase l; // water at 90 C, globe valve DN 150
    l.p2 = 5.5L;
    cases.push_back({"liquid, incipient cavitation", false, l, NA, NA, fsPartialCavitation});
    l.p2 = 4.5L;
    l.dnv = 80;
    l.qm = 0.5L * l.qm;
    cases.push_back({"liquid, reducers", false, l, NA, NA, fsPartialCavitation});
    tLiquidCase b = ChokedBallValveCase(); // FL 0.60: choked at p2 2.2
    cases.push_back({"liquid, choked", false, b, NA, NA, fsMaximumCavitation});
    b.dnv = 80;
    b.qm = 0.4L * b.qm;
    cases.push_back({"liquid, choked, reducers", false, b, NA, NA, fsMaximumCavitation});
    tLiquidCase f = ChokedBallValveCase(); // outlet below the vapour pressure
    f.pv1 = 3;
    f.p2 = 2.5L;
    f.qm = 0.5L * f.qm;
    cases.push_back({"liquid, flashing", false, f, NA, NA, fsFlashing});
    f.dnv = 80;
    f.qm = 0.5L * f.qm;
    cases.push_back({"liquid, flashing, reducers", false, f, NA, NA, fsFlashing});
    tLiquidCase fn; // flashing, and yet dp = 1 below dpc = 0.81 (6.8 - 0.914 6): not choked
    fn.pv1 = 6;
    fn.p2 = 5.8L;
    cases.push_back({"liquid, flashing, not choked", false, fn, NA, NA, fsFlashing});
    tLiquidCase v; // viscous oil through a DN 10 valve
    v.qm = 360;
    v.eta1 = 3.1472e-2L;
    v.p2 = 5.8L;
    v.dnv = v.dn1 = v.dn2 = 10;
    cases.push_back({"liquid, viscous", false, v, NA, NA, fsNormal});
    // The 1989 edition's Reynolds number depends on the pressure drop, so solving p2 must iterate with it
    // (transitional flow, Re about 2000, from the system curve "Viscosity F(Re)").
    v.eta1 = 0.01L;
    cases.push_back({"liquid, viscous, 1989 edition", false, v, NA, NA, fsNormal, vnIEC89});
    tLiquidCase g; // gas after the standard's compressible example, DN 50 valve
    g.qm = 7460;
    g.rho1 = 8.414L;
    g.p1 = 6.8L;
    g.p2 = 4.5L;
    g.eta1 = 1.4665e-4L;
    g.fl2_75 = 0.7225L;
    g.fd_75 = 0.42L;
    g.dnv = g.dn1 = g.dn2 = 50;
    g.valveType = 1;
    cases.push_back({"gas, normal", true, g, 1.3L, 0.6L, fsNormal});
    tLiquidCase gr = g;
    gr.p2 = 3.1L;
    gr.dn1 = 80;
    gr.dn2 = 100;
    cases.push_back({"gas, reducers", true, gr, 1.3L, 0.6L, fsNormal});
    tLiquidCase gc = g;
    gc.p2 = 2;
    cases.push_back({"gas, choked", true, gc, 1.3L, 0.6L, fsChokedFlow});
    gc.dn1 = 80;
    gc.dn2 = 100;
    cases.push_back({"gas, choked, reducers", true, gc, 1.3L, 0.6L, fsChokedFlow});
    return cases;
}

// Kv of the forward sizing from qm, p1 and p2.
Extended ForwardKv(const IValveDescription& vd, const tTripCase& t, Extended Qm, Extended P1, Extended P2,
                   TECVFlowState* State = nullptr, bool* Limited = nullptr)
{
    tControlValve cv;
    SetUpCase(cv, vd, t);
    cv.SetQm(Qm);
    cv.SetP1(P1);
    cv.SetP2(P2);
    cv.SetCanCalc(ccKv);
    const Extended kv = cv.GetKv();
    if (State) *State = cv.GetFlowState();
    if (Limited) *Limited = t.gas ? cv.GetFlowState() == fsChokedFlow : cv.GetDpX() < cv.GetDp();
    return kv;
}

struct tSolved
{
    Extended value, kv; // the solved value, and Kv as the engine holds it afterwards
};

tSolved Solve(const IValveDescription& vd, const tTripCase& t, teCVCanCalcRest Target, Extended Kv)
{
    tControlValve cv;
    SetUpCase(cv, vd, t);
    cv.SetKv(Kv);
    cv.SetCanCalc(Target);
    cv.ResetCalcTarget();
    const Extended v = Target == ccQm ? cv.GetQm() : Target == ccP1 ? cv.GetP1() : cv.GetP2();
    return {v, cv.GetKv()};
}

testing::AssertionResult Near(Extended Got, Extended Want, double Rel)
{
    if (IsAvail(Got) && IsAvail(Want) && std::fabs(double(Got - Want)) <= Rel * std::fabs(double(Want)))
        return testing::AssertionSuccess();
    return testing::AssertionFailure() << double(Got) << " against " << double(Want);
}

TEST(ControlValveRoundTrip, EverySolvedValueSizesToTheGivenKv)
{
    // Tolerance 1e-9 relative: the solves stop at 11 significant digits.
    TCurveList curves = ResistorSystemCurves();
    TSystemCurvesScope scope{curves};
    TFakeValveDescription vd;
    for (const tTripCase& t : TripCases()) {
        SCOPED_TRACE(t.name);
        TECVFlowState state;
        bool limited;
        const Extended kv = ForwardKv(vd, t, t.c.qm, t.c.p1, t.c.p2, &state, &limited);
        ASSERT_TRUE(IsAvail(kv));
        EXPECT_EQ(state, t.state);

        const tSolved qm = Solve(vd, t, ccQm, kv);
        EXPECT_TRUE(Near(qm.value, t.c.qm, 1e-9)) << "qm";

        const tSolved p2 = Solve(vd, t, ccP2, kv);
        EXPECT_TRUE(Near(p2.kv, kv, 1e-9)) << "Kv after solving p2";
        EXPECT_TRUE(Near(ForwardKv(vd, t, t.c.qm, t.c.p1, p2.value), kv, 1e-9)) << "Kv at the solved p2";
        // Below the choke point every p2 passes the same flow: the solve gives the choke point itself.
        if (limited)
            EXPECT_GT(p2.value, t.c.p2);
        else
            EXPECT_TRUE(Near(p2.value, t.c.p2, 1e-8)) << "p2";

        const tSolved p1 = Solve(vd, t, ccP1, kv);
        if (t.gas) {
            // The gas p1 is the start value that the document's inlet-pressure command iterates from.
            EXPECT_TRUE(Near(p1.value, t.c.p2 + 1, 1e-15)) << "p1";
        } else {
            EXPECT_TRUE(Near(p1.value, t.c.p1, 1e-9)) << "p1";
            EXPECT_TRUE(Near(ForwardKv(vd, t, t.c.qm, p1.value, t.c.p2), kv, 1e-9)) << "Kv at the solved p1";
        }
    }
}

// A hand-calculated case each for the two solves that ignored the choke limit and the gas expansion.
TEST(ControlValveRoundTrip, HandCalculatedSolves)
{
    TFakeValveDescription vd;
    {
        // Water, rho 1000, FL^2 0.81, pv 0.5, pc 221.2, p1 10, p2 2: choked at dpc = 0.81 (10 - FF 0.5),
        // FF = 0.96 - 0.28 sqrt(0.5 / 221.2). With Kv 10, qm = 10 sqrt(1000 1000 dpc); p1 back must be 10
        // (the unlimited p2 + (qm / Kv)^2 / 1e6 would be 9.7166).
        const double dpc = 0.81 * (10 - (0.96 - 0.28 * std::sqrt(0.5 / 221.2)) * 0.5);
        tLiquidCase c = SimpleLiquidCase();
        c.qm = 10 * 1000 * std::sqrt(dpc);
        c.pv1 = 0.5L;
        c.pc = 221.2L;
        c.p2 = 2;
        tControlValve cv;
        SetUpLiquid(cv, vd, c);
        cv.SetFl2(0.81L, true);
        cv.SetKv(10);
        cv.SetP1(NA);
        cv.SetCanCalc(ccP1);
        cv.ResetCalcTarget();
        EXPECT_NEAR(double(cv.GetP1()), 10, 1e-9);
        EXPECT_EQ(cv.GetFlowState(), fsMaximumCavitation);
    }
    {
        // Gas, kappa 1.4 (Fgamma 1), xT 0.7, rho 10, p1 10, no fittings, no viscosity: at p2 6, x = 0.4,
        // Y = 1 - 0.4 / 2.1 = 17/21 and qm = Kv sqrt(1000 10 10 x Y^2) = Kv 200 17/21. With Kv 10, p2 back
        // must be 6 (the liquid relation would give 10 - 2.62132 = 7.37868).
        tLiquidCase c = SimpleLiquidCase();
        c.qm = 10 * 200 * 17 / 21.0L;
        c.rho1 = 10;
        c.p1 = 10;
        c.pv1 = NA;
        tControlValve cv;
        SetUpLiquid(cv, vd, c);
        cv.SetPhase(phGas);
        cv.SetCalculatedPhase(cpGas);
        cv.SetKappa1(1.4L);
        cv.SetXT(0.7L, true);
        cv.SetKv(10);
        cv.SetCanCalc(ccP2);
        cv.ResetCalcTarget();
        EXPECT_NEAR(double(cv.GetP2()), 6, 1e-9);
        EXPECT_NEAR(double(cv.GetKv()), 10, 1e-12);
        EXPECT_EQ(cv.GetFlowState(), fsNormal);
    }
}

TEST(ControlValveBadInputs, GiveNAOrTheLimit)
{
    TFakeValveDescription vd;
    tLiquidCase choked = ChokedBallValveCase();
    tTripCase gas;
    for (const tTripCase& t : TripCases())
        if (std::string(t.name) == "gas, choked") gas = t;
    const auto kvAt = [&](tControlValve& cv) {
        cv.SetCanCalc(ccKv);
        return cv.GetKv();
    };
    struct tBad
    {
        const char* name;
        std::function<void(tControlValve&)> setUp;
        std::function<Extended(tControlValve&)> result;
        std::function<Extended()> expected; // NA, or the limit the result must equal to 1e-9
    };
    const auto liquid = [&](tControlValve& cv) { SetUpLiquid(cv, vd, choked); };
    const auto liquidKv = [&](Extended P2, teCalculatedPhase Phase) {
        tControlValve cv;
        SetUpLiquid(cv, vd, choked);
        cv.SetP2(P2);
        cv.SetCalculatedPhase(Phase);
        return kvAt(cv);
    };
    const auto gasKv = [&](Extended P2) {
        tControlValve cv;
        SetUpCase(cv, vd, gas);
        cv.SetP2(P2);
        return kvAt(cv);
    };
    const auto na = [] { return NA; };
    const std::vector<tBad> table = {
        // Without pc and with pv above p1 / 3 there is no choke limit, and the search for the limit outlet
        // pressure ends without a limit: 1.01 (p1 - NA) used to read as -1.01E4000.
        {"p2nc without a limit",
         [&](tControlValve& cv) {
             liquid(cv);
             cv.SetPc(NA);
             cv.SetPv1(3);
             cv.SetP2(2.5L);
         },
         [&](tControlValve& cv) {
             kvAt(cv);
             return cv.GetP2nc();
         },
         na},
        {"liquid p2 = 0 chokes as p2 -> 0", [&](tControlValve& cv) { liquid(cv), cv.SetP2(0); }, kvAt,
         [&] { return liquidKv(1e-9L, cpLiquid); }},
        {"gas p2 = 0 chokes as p2 -> 0", [&](tControlValve& cv) { SetUpCase(cv, vd, gas), cv.SetP2(0); },
         kvAt, [&] { return gasKv(1e-9L); }},
        {"liquid with its phase never found still chokes",
         [&](tControlValve& cv) { liquid(cv), cv.SetCalculatedPhase(cpUndef); }, kvAt,
         [&] { return liquidKv(choked.p2, cpLiquid); }},
        {"negative flow: no Kv", [&](tControlValve& cv) { liquid(cv), cv.SetQm(-choked.qm); }, kvAt, na},
        {"negative Kv: no flow",
         [&](tControlValve& cv) { liquid(cv), cv.SetKv(-10), cv.SetCanCalc(ccQm), cv.ResetCalcTarget(); },
         [](tControlValve& cv) { return cv.GetQm(); }, na},
        {"negative Kv: no p2, and not lifted",
         [&](tControlValve& cv) { liquid(cv), cv.SetKv(-10), cv.SetCanCalc(ccP2), cv.ResetCalcTarget(); },
         [](tControlValve& cv) {
             const Extended p2 = cv.GetP2();
             EXPECT_EQ(cv.GetKv(), -10);
             return p2;
         },
         na},
        {"negative flow: no p1",
         [&](tControlValve& cv) {
             liquid(cv), cv.SetKv(10), cv.SetQm(-choked.qm), cv.SetCanCalc(ccP1), cv.ResetCalcTarget();
         },
         [](tControlValve& cv) { return cv.GetP1(); }, na},
        {"negative flow: no p2",
         [&](tControlValve& cv) {
             liquid(cv), cv.SetKv(10), cv.SetQm(-choked.qm), cv.SetCanCalc(ccP2), cv.ResetCalcTarget();
         },
         [](tControlValve& cv) { return cv.GetP2(); }, na},
    };
    for (const tBad& b : table) {
        SCOPED_TRACE(b.name);
        tControlValve cv;
        b.setUp(cv);
        const Extended got = b.result(cv);
        const Extended want = b.expected();
        if (IsNA(want))
            EXPECT_EQ(got, NA) << double(got);
        else
            EXPECT_TRUE(Near(got, want, 1e-9));
    }
}

} // namespace
