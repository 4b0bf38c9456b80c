// A user's two-phase calculation in the control-valve window: the liquid/vapour kind, then another fluid.

#include "app/controlvalve/tests/CVWindowFixture.h"
#include "app/tests/TypingIntoTheWindow.h"
#include "controlvalve/MCMCvMixPhase.h"
#include "controlvalve/SCMCVMixPhase.h"
#include "testsupport/Screenshot.h"

namespace {

using typing::Choose;
using typing::Shown;
using typing::ShownNumber;
using typing::Type;

class CVWindowTwoPhase : public CVWindow
{
protected:
    void SetUp() override
    {
        // The window of the two-phase kind starts, as the program's window does, with a new calculation.
        Window = std::make_unique<TTestCVWindow>(std::make_unique<TSCMCVMixPhase>());
        Window->resize(1280, 900);
        Show();
    }
    TMCMCvMixPhase& Mix() { return *static_cast<TSCMCVMixPhase&>(Doc()).GetMCMCvMixPhase(); }
};

// The two-phase example (6 to 4 bar, 100 000 kg/h through a DN 150 globe valve of Kvs 400) typed into the
// window, the liquid/vapour kind chosen, then "Ethanol" typed as the fluid: the window comes back with Kv and
// the liquid saturated at the inlet. At 6 bar water boils at 158.83 degC (IAPWS-IF97), ethanol at 130.7 degC
// by the Antoine equation of Lange's Handbook (A 8.20417, B 1642.89, C 230.3, mmHg, 78 to 203 degC); other
// published fits lie up to 3.4 K higher, hence 3.5 K.
TEST_F(CVWindowTwoPhase, EthanolTypedIntoTheLiquidVapourExampleShowsItsResult)
{
    ASSERT_NE(dynamic_cast<TSCMCVMixPhase*>(&Doc()), nullptr);
    // The field takes the list's fluid the typed name begins.
    Type(*Window, "FluidName", "Wasser");
    ASSERT_EQ(Mix().FluidName->GetText(), QStringLiteral("Wasser/Wasserdampf"));
    Type(*Window, "T1", "20");
    Type(*Window, "P1", "6");
    Type(*Window, "p2", "4");
    Choose(*Window, "ValveType", Mix().ValveType->GetTranslatedValueList().value(0));
    Type(*Window, "fl2_75", "0.81");
    Type(*Window, "fd_75", "0.46");
    Choose(*Window, "ListDN", "DN 150");
    Type(*Window, "kvs", "400");
    // The vapour's exponent and the inlet's vapour fraction have no field in this window.
    Mix().Kappa1V->OverruleValue(1.4L, false);
    Enter(Mix().xFG1, 1);
    Type(*Window, "Qm", "100000");
    Choose(*Window, "Phase", Mix().Phase->GetTranslatedValueList().value(phMixPhaseV));
    ASSERT_EQ(Mix().Phase->GetSwitchStatus(), phMixPhaseV);
    ASSERT_GT(ShownNumber(*Window, "kv"), 0);
    ASSERT_NEAR(ShownNumber(*Window, "T1"), 158.83, 0.01);
    const QString waterKv = Shown(*Window, "kv");

    Type(*Window, "FluidName", "Ethanol");

    EXPECT_EQ(Mix().FluidName->GetText(), QStringLiteral("Ethanol"));
    EXPECT_EQ(Mix().Phase->GetSwitchStatus(), phMixPhaseV);
    EXPECT_EQ(Doc().GetSetValuesCounter(), 0);
    EXPECT_EQ(Shown(*Window, "FluidName"), QStringLiteral("Ethanol"));
    EXPECT_GT(ShownNumber(*Window, "kv"), 0);
    EXPECT_NE(Shown(*Window, "kv"), waterKv);
    EXPECT_NEAR(ShownNumber(*Window, "T1"), 130.7, 3.5);
    // Saturated: the liquid's vapour pressure is the inlet's.
    EXPECT_NEAR(ShownNumber(*Window, "Pv1"), 6, 0.005);
    EXPECT_FALSE(SaveScreenshot(*Window, QStringLiteral("cv-two-phase-ethanol")).isEmpty());
}

} // namespace
