#include "foundation/decl/MxClasses.h"
#include "physics/CMMixedDensity.h"
#include "physics/CMp2Resistor.h"
#include "physics/PhysicsInit.h"

#include <gtest/gtest.h>

namespace {

TEST(PhysicsInit, CalcModulesAreMadeByName)
{
    InitPhysics();
    for (const char* name : {"TCMp2Resistor", "TCMResistor", "tcmmixeddensity", "TCMControlValves", "TCMWaterInjection", "TCMSuggestDN",
                             "TCMAllFlow", "TCMCharacteristics", "TCMMixedPhaseCorr", "TCMVDMA79", "TCMIsa89",
                             "TCMVDMA89", "tCMIEC2003", "TCMSubstances", "TCCMSubstances"}) {
        const TClassInfo* cls = GetClass(QString::fromLatin1(name));
        ASSERT_NE(cls, nullptr) << name;
        auto made = cls->Create();
        ASSERT_TRUE(made) << name;
        EXPECT_EQ(made->ClassInfo().ClassName().toLower(), QString::fromLatin1(name).toLower());
    }
}

} // namespace
