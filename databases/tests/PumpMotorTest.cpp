/*
 * Exercises LoadPumpMotorDB against a scratch program folder: a silent load from Daten, a file
 * that vanishes after it was chosen, and a file with the wrong column. The loader fills one shared
 * table, reached through PumpMotorTable(), so the fixture has to create it before a test body runs
 * and free it afterwards.
 */
#include "databases/pumpmotor/CDSPumpMotor.h"
#include "databases/tests/DBTestEnv.h"

#include <QFile>

namespace {

class PumpMotor : public DBTest
{
protected:
    PumpMotor() { CreatePumpMotorTable(); }
    ~PumpMotor() override { FreePumpMotorTable(); }
};

TEST_F(PumpMotor, FoundInDatenLoadsWithoutDialogInOrderOfPower)
{
    CopyFixture("motors", ProgramFolder() + "Daten");
    QString path;
    ASSERT_TRUE(LoadPumpMotorDB(path, true));
    EXPECT_EQ(path, ProgramFolder() + "Daten/");
    EXPECT_TRUE(FileCalls().empty());
    TClientDataSet& t = *PumpMotorTable();
    ASSERT_EQ(t.RecordCount(), 4);
    t.First();
    EXPECT_DOUBLE_EQ(t.FieldByName("Pumpenmotorleistung")->AsFloat(), 0.75);
    EXPECT_EQ(t.FieldByName("Baugroesse")->AsString(), "80");
    t.Last();
    EXPECT_DOUBLE_EQ(t.FieldByName("Pumpenmotorleistung")->AsFloat(), 11.0);
}

TEST_F(PumpMotor, MissingFileIsReportedWithItsFullNameAndKeepsTheTable)
{
    CopyFixture("motors", ProgramFolder() + "Daten");
    QString path;
    // This first load puts the four fixture records in the table, so the count at the end can show
    // that the failed second load left them alone.
    ASSERT_TRUE(LoadPumpMotorDB(path, true));

    // Chosen in the dialog, then gone before it is read.
    const QString empty = NewFolder("empty");
    // The answer is set up beforehand; passing false below makes the loader ask for a file, and it
    // gets this name although no such file exists.
    AcceptFile(empty + "PumpMotor.cds");
    path = empty;
    EXPECT_FALSE(LoadPumpMotorDB(path, false));
    EXPECT_EQ(path, empty);
    ASSERT_EQ(FileCalls().size(), 1u);
    EXPECT_EQ(FileCalls()[0].File.Title, "Normmotorentabelle oeffnen");
    EXPECT_EQ(Messages(),
              std::vector<QString>{QStringLiteral("Die Pumpenmotor-Datenbank kann nicht gefunden "
                                                  "werden!:\r[%1PumpMotor.cds] kann nicht geoeffnet "
                                                  "werden.")
                                       .arg(empty)});
    EXPECT_EQ(FScript.MessageCalls()[0].Message.DlgType, mtError);
    EXPECT_EQ(PumpMotorTable()->RecordCount(), 4);
}

TEST_F(PumpMotor, TableWithoutThePowerColumnIsRefused)
{
    const QString folder = NewFolder("nopower");
    TClientDataSet other("PumpMotor");
    // A readable table whose only column is Leistung, where the loader needs Pumpenmotorleistung.
    other.FieldDefs().Add("Leistung", ftFloat);
    other.CreateDataSet();
    other.AppendRecord({TFieldValue(1.5)});
    other.SaveToFile(folder + "PumpMotor.cds");
    QString path = folder;
    EXPECT_FALSE(LoadPumpMotorDB(path, true));
    EXPECT_EQ(Messages().size(), 1u);
    // The refused file's column must not turn up in the shared table.
    EXPECT_EQ(PumpMotorTable()->FindField("Leistung"), nullptr);
}

} // namespace
