// The substances layer on the real substance module and the shipped substance database.

#include "controlvalve/tests/CVTestDocument.h"

namespace {

TEST_F(CVTest, ANewDocumentHasTheLayersDefaults)
{
    // What the reset leaves, before the first calculation decides the phase.
    TTestCVDocument doc;
    doc.Storno();
    TTestMCMFlow& m = *doc.Main;
    EXPECT_EQ(m.SubstanceType->GetSwitchStatus(), 2);
    EXPECT_EQ(m.SubstanceType->GetSelectedValue(), QStringLiteral("Standard"));
    EXPECT_EQ(m.Zn->GetValue(), 1.0L);
    EXPECT_TRUE(m.ChangePhase->GetChecked());
    EXPECT_TRUE(m.UseExtFluid->GetChecked());
    EXPECT_EQ(m.SaturatedPhase->GetSelectedValue(), QStringLiteral("Gas-/Dampffoermig"));
}

} // namespace
