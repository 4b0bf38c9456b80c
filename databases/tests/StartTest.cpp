#include "databases/DatabasesInit.h"
#include "databases/material/DataModuleMaterial.h"
#include "databases/pumpmotor/CDSPumpMotor.h"
#include "databases/tests/DBTestEnv.h"
#include "fluids/CDSAGA.h"

#include <QFileInfo>

namespace {

using DatabasesStart = DBTest;

TEST_F(DatabasesStart, ReadsTheLanguageListFromTheProgramsDaten)
{
    CopyFixture("material", ProgramFolder() + "Daten");
    InitDatabases();
    ASSERT_NE(DataModuleMaterial(), nullptr);
    ASSERT_NE(PumpMotorTable(), nullptr);
    ASSERT_NE(CDSAGA(), nullptr);
    EXPECT_EQ(DataModuleMaterial()->DEVAVULanguages().RecordCount(), 3);
    EXPECT_EQ(DataModuleMaterial()->MaterialFolder(), ProgramFolder() + "Daten/");
    // Only the language list is read at start.
    EXPECT_EQ(DataModuleMaterial()->MATNumber().RecordCount(), 0);
    EXPECT_TRUE(FileCalls().empty());
    DoneDatabases();
    EXPECT_EQ(DataModuleMaterial(), nullptr);
    EXPECT_EQ(PumpMotorTable(), nullptr);
    EXPECT_EQ(CDSAGA(), nullptr);
}

TEST_F(DatabasesStart, ADamagedLanguageFileIsReportedAndTheBuiltInRowsStay)
{
    const QString daten = ProgramFolder() + "Daten/";
    QDir().mkpath(daten);
    QFile file(daten + "DEVAVULanguages.CDS");
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("PVTB\x1a\r\n"); // the start of a table packet, cut off
    file.close();

    InitDatabases();
    EXPECT_EQ(Messages(), std::vector<QString>{NotOpened("Die Materialdatenbank ist unvollstaendig",
                                                         daten + "DEVAVULanguages.CDS")});
    EXPECT_EQ(DataModuleMaterial()->DEVAVULanguages().RecordCount(), 2);
    EXPECT_TRUE(DataModuleMaterial()->MaterialFolder().isEmpty());
    DoneDatabases();
}

TEST_F(DatabasesStart, TheBuiltProgramFolderHoldsTheLanguageList)
{
    // The test program lies in the program folder of the build, beside the shipped Daten/.
    TExePathScope built(QFileInfo(GetExeFileName()).absolutePath());
    InitDatabases();
    EXPECT_EQ(DataModuleMaterial()->MaterialFolder(), GetExePath() + "Daten/");
    EXPECT_EQ(DataModuleMaterial()->DEVAVULanguages().RecordCount(), 2);
    // Nothing asked or shown; the substance load only shows the busy cursor.
    for (const auto& c : FScript.Calls())
        EXPECT_TRUE(c.kind == TScriptedUiService::Call::ckBusyBegin || c.kind == TScriptedUiService::Call::ckBusyEnd)
            << int(c.kind);
    DoneDatabases();
}

} // namespace
