// The pipe-dimension and material-data modules as the program has them: registered by its start, made by
// name, on the tables shipped in the build's "Daten/". Expected values are those of the standards (EN 10220,
// ASME B36.10M, EN 10028-2, EN 1993-1-2), not of the files.

#include "calc/items/CalcMessage.h"
#include "databases/DatabasesInit.h"
#include "databases/calcmodules/CCMMaterialData.h"
#include "databases/calcmodules/CCMNormPipeThickness.h"
#include "databases/en13480/DataModuleMatDB.h"
#include "databases/tests/CalcModuleEnv.h"
#include "databases/tests/DBTestEnv.h"
#include "foundation/decl/MxClasses.h"
#include "foundation/numbers/MathUtil.h"

#include <QFileInfo>

namespace {

using CalcModulesStart = DBTest;

TEST_F(CalcModulesStart, TheStartRegistersTheModulesByName)
{
    CopyFixture("material", ProgramFolder() + "Daten");
    InitDatabases();
    for (const char* name : {"TCMNormPipeThickness", "tccmnormpipethickness", "TCMMaterialData", "TCCMMaterialData"}) {
        SCOPED_TRACE(name);
        const TClassInfo* cls = GetClass(QString::fromLatin1(name));
        ASSERT_NE(cls, nullptr);
        auto made = cls->Create();
        ASSERT_TRUE(made);
        EXPECT_EQ(made->ClassName().toLower(), QString::fromLatin1(name).toLower());
    }
    EXPECT_TRUE(Messages().empty()) << "the databases exist, though empty";
    DoneDatabases();
}

// The build's program folder, started the program's way, with the material databases loaded as the shell's
// start loads them.
class ShippedCalcModules : public DBTest
{
protected:
    ShippedCalcModules() : FBuilt(QFileInfo(GetExeFileName()).absolutePath())
    {
        InitDatabases();
        QString path;
        loaded = DataModuleMatDB()->LoadDatabase(path, true);
        container.SetActive(true);
    }
    ~ShippedCalcModules() override { DoneDatabases(); }

    template <class T> std::unique_ptr<T> MakeByName(const char* name)
    {
        std::unique_ptr<TObject> made = FindClass(QString::fromLatin1(name)).Create();
        T* typed = dynamic_cast<T*>(made.get());
        if (!typed) return nullptr;
        made.release();
        return std::unique_ptr<T>(typed);
    }

    TExePathScope FBuilt;
    bool loaded = false;
    TCalcMessageContainer container;
};

TEST_F(ShippedCalcModules, ADN100PipeGivesTheStandardsInnerDiameter)
{
    ASSERT_TRUE(loaded);
    TPipeDocument doc;
    doc.SetCalcMessages(&container);
    auto pipe = MakeByName<TCCMNormPipeThickness>("TCCMNormPipeThickness");
    ASSERT_TRUE(pipe);
    pipe->SetCalcMessageContainer(&container);
    pipe->SetCalcSource(doc.Source.get());
    pipe->SetActive(true);
    doc.EnterDi->SetText(QString::fromLatin1(cEnterDiTexts[0]));

    struct Case
    {
        const char* pipeClass;
        const char* size;
        const char* pressure;
        double da, s, di; // mm
        int unit;
    } cases[] = {
        // EN 10220: 114.3 x 3.6 mm, the usual seamless DN 100 pipe.
        {"EN 10216-2 nahtlos", "DN 100", "PN 16", 114.3, 3.6, 107.1, 0},
        // ASME B36.10M NPS 4: OD 4.500 in, Sch 40 wall 0.237 in, XS 0.337 in.
        {"ASME B36.10M Sch 40", "4\"", "Class 150", 114.3, 6.02, 102.26, 1},
        {"ASME B36.10M XS", "4\"", "Class 300", 114.3, 8.56, 97.18, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.pipeClass);
        doc.PipeClass->SetText(QString::fromLatin1(c.pipeClass));
        doc.DN->SetText(QString::fromLatin1(c.size));
        doc.PN->SetText(QString::fromLatin1(c.pressure));
        EXPECT_DOUBLE_EQ(double(doc.DaP->GetValue()), c.da);
        EXPECT_DOUBLE_EQ(double(doc.tP->GetValue()), c.s);
        EXPECT_NEAR(double(doc.DiP->GetValue()), c.di, 1e-9);
        EXPECT_EQ(doc.DiP->GetRootUnitNo(), c.unit);
    }
    EXPECT_TRUE(Messages().empty());
}

TEST_F(ShippedCalcModules, P235GHFromTheMaterialDatabase)
{
    ASSERT_TRUE(loaded);
    TMaterialDocument doc;
    doc.SetCalcMessages(&container);
    auto material = MakeByName<TCCMMaterialData>("TCCMMaterialData");
    ASSERT_TRUE(material);
    material->SetCalcMessageContainer(&container);
    material->SetCalcSource(doc.Source.get());
    material->SetActive(true);

    doc.T1->SetValue(200);
    doc.Material->SetText("P235GH (1.0345)");
    EXPECT_FALSE(doc.ExpansionClass->GetText().isEmpty()) << "the material's expansion class";
    EXPECT_FALSE(doc.MaterialClass->GetText().isEmpty());
    // EN 1993-1-1 / EN 10027: 7850 kg/m3; EN 10028-2, t <= 16 mm: Rp0.2 = 182 N/mm2 at 200 C.
    EXPECT_EQ(doc["RhoM"]->GetValue(), 7850);
    EXPECT_NEAR(double(doc["Rp02"]->GetValue()), 182, 1.0);
    // EN 1993-1-2 (3.1a): dl/l = 1.2e-5 T + 0.4e-8 T^2 - 2.416e-4, zero at 20 C; from 20 to 200 C
    // (2.4e-3 + 1.6e-4 - 2.416e-4) / 180 = 1.288e-5 1/K.
    EXPECT_NEAR(double(doc["Alpha"]->GetValue()), 1.288e-5, 1e-9);
    doc.Condition->SetText(doc.Condition->GetValueOfIndex(0));
    EXPECT_TRUE(IsAvail(doc.K->GetValue())) << "a roughness of the class's first condition";
    EXPECT_TRUE(Messages().empty());
}

} // namespace
