// The substance calc module on the shipped substance database, started the program's way.

#include "calc/items/CalcMessage.h"
#include "databases/DatabasesInit.h"
#include "databases/substance/CDSSubstances.h"
#include "databases/substance/SubstanceInterface.h"
#include "databases/tests/DBTestEnv.h"
#include "fluids/cm/CMSubstances.h"
#include "foundation/decl/Paths.h"
#include "foundation/numbers/MathUtil.h"

#include <QFileInfo>

namespace {

using SubstanceModuleOnTheDatabase = DBTest;

// Google Test's EXPECT_NEAR compares doubles, so the calculated Extended values are narrowed here.
double D(Extended v) { return static_cast<double>(v); }

// Takes one module through two ways of getting its data: water from the built-in steam tables
// object, then nitrogen from the rows of the shipped database. The databases have to be up before
// the module is created, since its name lists are filled from them.
TEST_F(SubstanceModuleOnTheDatabase, WaterAndNitrogen)
{
    TExePathScope built(QFileInfo(GetExeFileName()).absolutePath());
    InitDatabases();
    TDataModuleCDSSubstance* db = DataModuleCDSSubstance();
    ASSERT_NE(db, nullptr);
    {
        // The block ends the module and the message container before DoneDatabases takes the
        // database away from under them.
        TCalcMessageContainer container;
        container.SetActive(true);
        TCMSubstances m;
        m.SetCalcMessages(&container);
        for (TCalcItem* item : m.CalcItemsInDeclarationOrder())
            item->SetIsUsed(true);
        ASSERT_NE(dynamic_cast<tPropertyDescription*>(&m.FluidName->GetPropertyDescription()), nullptr);
        // The list shows names in the language the program started with, so the test takes the
        // spelling that is there.
        const QString nitrogen = m.FluidName->GetValueList().contains(QStringLiteral("Stickstoff"))
                                     ? QStringLiteral("Stickstoff")
                                     : QStringLiteral("Nitrogen");
        ASSERT_TRUE(m.FluidName->GetValueList().contains(nitrogen));
        ASSERT_GT(db->Count(), 0);
        // Substance 0 is water, and its name follows the language as well.
        const QString water = db->Name(0);
        EXPECT_TRUE(m.ExtFluids->GetValueList().contains(water));

        // IAPWS-IF97 verification, region 1, 300 K and 3 MPa: v = 0.100215168e-2 m3/kg.
        m.FluidName->SetText(water);
        m.Phase->SetSwitchStatus(phLiquid);
        // 26.85 C is 300 K, and the 30 bar set next are 3 MPa, the state of the verification
        // point. Density times the published specific volume must then be 1.
        m.T1->SetValue(26.85L);
        m.p1->SetValue(30);
        m.SetActive(true);
        m.Calculate();
        EXPECT_EQ(m.SubstanceType->GetSwitchStatus(), stWater);
        EXPECT_NEAR(D(m.rho1->GetCalcValue()) * 0.100215168e-2, 1.0, 1e-6);

        // Nitrogen as a database gas: the record's molar mass (28.0134 g/mol published) gives the
        // standard density 101325 M / (8314.51 * 273.15 * Zn).
        m.SetActive(false);
        // The inputs are changed while the module is inactive and calculated once they are
        // complete, so no result comes from a mix of water and nitrogen data.
        m.FluidName->SetText(nitrogen);
        m.ChangePhase->SetChecked(false);
        m.Phase->SetSwitchStatus(phGas);
        m.GasMedium->SetSwitchStatus(0);
        m.T1->SetValue(20);
        m.p1->SetValue(5);
        m.SetActive(true);
        m.Calculate();
        EXPECT_EQ(m.SubstanceType->GetSwitchStatus(), stOthers);
        // The critical temperature was filled in from the database and not typed in.
        EXPECT_EQ(m.Tc->GetInputState(), isDataBase);
        const Extended M = m.M->GetCalcValue();
        const Extended zn = m.Zn->GetCalcValue();
        EXPECT_NEAR(D(M), 28.0134, 0.01);
        // Zn is a divisor in the next check, so it has to be available first.
        ASSERT_TRUE(IsAvail(zn));
        // With Zn = 1 this would be about 1.2498 kg/m3.
        EXPECT_NEAR(D(m.RhoN->GetCalcValue()), 101325.0 * D(M) / (8314.51 * 273.15 * D(zn)), 1e-4);
        // In degrees Celsius; it corresponds to about 126.2 K.
        EXPECT_NEAR(D(m.Tc->GetCalcValue()), -146.95, 0.5);
        // An ideal-ish gas at 5 bar and 20 C: rho = p M / (Z R T) with Z near 1.
        EXPECT_NEAR(D(m.rho1->GetCalcValue()), 5e5 * D(M) / (8314.51 * 293.15), 0.05 * 5e5 * D(M) / (8314.51 * 293.15));
        // The module lets go of the container while both still exist.
        m.SetCalcMessages(nullptr);
    }
    DoneDatabases();
}

} // namespace
