// The three point forms of a parameter share one visibility, and the forms of points 2 and 3 are enabled
// with the points in use; the free point is left alone.

#include "controlvalve/MCM3ControlValves.h"
#include "controlvalve/tests/CVTestDocument.h"

#include <functional>

namespace {

TEST_F(CVTest, ThePointFormsOfAParameterShareOneDetailLevel)
{
    TMCM3ControlValves m;
    constexpr TEDetailLevel L = dlLow, H = dlHigh, N = dlInvisible;
    struct Case
    {
        TEDetailLevel a, b, c;
        bool use2, use3;
        TEDetailLevel ea, eb, ec;
    };
    const Case cases[] = {
        {H, L, L, false, false, H, H, H}, // points not in use take point 1's level
        {N, L, H, true, false, L, L, L},  // point 2 in use pulls the others, point 3 too
        {H, H, L, false, true, L, L, L},  {H, N, L, true, false, H, H, H}, // point 3 at low but not in use
        {N, H, H, true, true, N, N, N},   {L, N, N, false, false, L, L, L},
    };
    for (const Case& c : cases) {
        m.Use2ndOp->SetChecked(c.use2);
        m.Use3rdOp->SetChecked(c.use3);
        m.u->SetDetailLevel(c.a);
        m.uAp2->SetDetailLevel(c.b);
        m.uAp3->SetDetailLevel(c.c);
        m.uApX->SetDetailLevel(H);
        m.PerformOpParameters();
        EXPECT_EQ(m.u->GetDetailLevel(), c.ea) << c.a << c.b << c.c << c.use2 << c.use3;
        EXPECT_EQ(m.uAp2->GetDetailLevel(), c.eb) << c.a << c.b << c.c << c.use2 << c.use3;
        EXPECT_EQ(m.uAp3->GetDetailLevel(), c.ec) << c.a << c.b << c.c << c.use2 << c.use3;
        EXPECT_EQ(m.uApX->GetDetailLevel(), H);
    }

    // The first and the last triple of the list, and the one whose point-1 form is named differently.
    m.Use2ndOp->SetChecked(true);
    m.Use3rdOp->SetChecked(false);
    for (auto [a, b, c] :
         {std::tuple{m.tvc, m.tvcAp2, m.tvcAp3}, std::tuple{m.Sigma, m.SigmaAp2, m.SigmaAp3}}) {
        a->SetDetailLevel(H);
        b->SetDetailLevel(L);
        c->SetDetailLevel(N);
        m.PerformOpParameters();
        EXPECT_EQ(a->GetDetailLevel(), L) << a->GetName().toStdString();
        EXPECT_EQ(c->GetDetailLevel(), L) << a->GetName().toStdString();
    }
    m.H1->SetDetailLevel(L);
    m.h1Ap3->SetDetailLevel(N);
    m.PerformOpParameters();
    EXPECT_EQ(m.h1Ap3->GetDetailLevel(), L);
}

TEST_F(CVTest, AFormShownAlwaysShowsTheOthersAndTheFlagStays)
{
    TMCM3ControlValves m;
    m.Use2ndOp->SetChecked(false);
    m.Use3rdOp->SetChecked(false);
    for (TCalcItem* i : {m.Rho1, m.Rho1Ap2, m.Rho1Ap3, m.Rho1ApX}) i->SetShowAlways(false);

    // A point not in use is set to point 1's flag.
    m.Rho1Ap2->SetShowAlways(true);
    m.PerformOpParameters();
    EXPECT_FALSE(m.Rho1Ap2->GetShowAlways());

    // Notes on point 1 make it shown always; the flags are written and outlast the notes.
    m.Rho1->AssignNotes({QStringLiteral("checked with the supplier")});
    ASSERT_TRUE(m.Rho1->GetShowAlways());
    m.PerformOpParameters();
    m.Rho1->ClearNotes();
    for (TCalcItem* i : {m.Rho1, m.Rho1Ap2, m.Rho1Ap3})
        EXPECT_TRUE(i->GetShowAlways()) << i->GetName().toStdString();
    EXPECT_FALSE(m.Rho1ApX->GetShowAlways());

    // Point 3 in use brings its flag to the others.
    for (TCalcItem* i : {m.Eta1, m.Eta1Ap2, m.Eta1Ap3}) i->SetShowAlways(false);
    m.Eta1Ap3->SetShowAlways(true);
    m.Use3rdOp->SetChecked(true);
    m.PerformOpParameters();
    EXPECT_TRUE(m.Eta1->GetShowAlways());
    EXPECT_TRUE(m.Eta1Ap2->GetShowAlways());
}

// A pass that changed nothing is not run again until something the levels are read from changes: each kind
// of change on a point's form must still reach the other forms at the next pass.
TEST_F(CVTest, AChangeAfterAPassInStepReachesTheOtherForms)
{
    TMCM3ControlValves m;
    m.Use2ndOp->SetChecked(true);
    m.Use3rdOp->SetChecked(true);
    TCalcParameter source(nullptr, qNoUnit);
    source.SetShowAlways(true);
    struct TChange
    {
        const char* what;
        std::function<void(TCalcItem*)> make, undo, before = [](TCalcItem*) {};
    } const changes[] = {
        {"notes", [](TCalcItem* i) { i->AssignNotes({QStringLiteral("see sheet 4")}); },
         [](TCalcItem* i) { i->ClearNotes(); }},
        {"modified", [](TCalcItem* i) { i->SetModified(true); }, [](TCalcItem* i) { i->SetModified(false); }},
        {"overruled",
         [](TCalcItem* i) {
             i->SetCanBeOverruled(true);
             i->SetOverruled(true);
         },
         [](TCalcItem* i) { i->SetOverruled(false); }},
        {"source", [&source](TCalcItem* i) { i->SetSourceCalcItem(&source); },
         [](TCalcItem* i) { i->SetSourceCalcItem(nullptr); }},
        // Overruled already, the overrule comes to count.
        {"may be overruled", [](TCalcItem* i) { i->SetCanBeOverruled(true); },
         [](TCalcItem* i) { i->SetOverruled(false); },
         [](TCalcItem* i) {
             i->SetCanBeOverruled(false);
             i->SetOverruled(true);
         }},
    };
    for (const TChange& c : changes) {
        for (TCalcItem* i : TCalcItemList{m.pv2, m.pv2Ap2, m.pv2Ap3}) {
            i->SetShowAlways(false);
            i->SetDetailLevel(dlHigh);
        }
        c.before(m.pv2Ap3);
        m.PerformOpParameters();
        m.PerformOpParameters();
        ASSERT_FALSE(m.pv2->GetShowAlways()) << c.what;
        c.make(m.pv2Ap3);
        m.PerformOpParameters();
        c.undo(m.pv2Ap3);
        // The flags were written and outlast the change.
        EXPECT_TRUE(m.pv2->GetShowAlways()) << c.what;
        EXPECT_TRUE(m.pv2Ap2->GetShowAlways()) << c.what;
        EXPECT_EQ(m.pv2->GetDetailLevel(), dlLow) << c.what;
    }
}

TEST_F(CVTest, TheFormsOfPointsTwoAndThreeAreEnabledWithTheirPoints)
{
    TMCM3ControlValves m;
    const TCalcItemList outletState2 = {m.rho2StarAp2, m.cf2StarAp2, m.kappa2StarAp2, m.h1Ap2,
                                        m.h2Ap2,       m.dhv2Ap2,    m.xFGAp2};
    struct Case
    {
        bool use2, use3, resistors, eta1;
    };
    const Case cases[] = {{true, false, true, true},
                          {false, true, true, false},
                          {true, true, false, false},
                          {false, false, true, true}};
    for (const Case& c : cases) {
        m.Use2ndOp->SetChecked(c.use2);
        m.Use3rdOp->SetChecked(c.use3);
        m.UseResistors->SetChecked(c.resistors);
        m.Eta1->SetEnabled(c.eta1);
        // The outlet state of a point in use keeps what the phase checks gave it.
        for (TCalcItem* i : outletState2) i->SetEnabled(true);
        m.xFGAp2->SetEnabled(false);
        m.uApX->SetEnabled(false);
        m.PerformOpParameters();
        const std::string what =
            std::to_string(c.use2) + std::to_string(c.use3) + std::to_string(c.resistors);
        EXPECT_EQ(m.uAp2->GetEnabled(), c.use2) << what;
        EXPECT_EQ(m.p2Ap3->GetEnabled(), c.use3) << what;
        EXPECT_EQ(m.LpAaAp3->GetEnabled(), c.use3) << what;
        EXPECT_EQ(m.LAResAp2->GetEnabled(), c.use2 && c.resistors) << what;
        EXPECT_EQ(m.LaTotAp3->GetEnabled(), c.use3 && c.resistors) << what;
        EXPECT_EQ(m.Eta1Ap2->GetEnabled(), c.use2 && c.eta1) << what;
        EXPECT_EQ(m.Eta1Ap3->GetEnabled(), c.use3 && c.eta1) << what;
        EXPECT_EQ(m.rho2StarAp2->GetEnabled(), c.use2) << what;
        EXPECT_FALSE(m.xFGAp2->GetEnabled()) << what;
        EXPECT_FALSE(m.uApX->GetEnabled()) << what;
    }
}

} // namespace
