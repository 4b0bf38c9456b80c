/*
 * Loads small two- and four-table databases from folders on disk and checks the lock, the messages
 * and what the module holds afterwards. Each test copies the "twotables" files into a fresh
 * folder, spoils them where it needs to, and calls DoLoadDatabase with the path and the read-only
 * flag as variables the load can write to. The tables read are put in place as a set, which
 * TablesSwapped counts, so a failed load must leave the earlier folder, rows and count as they
 * were. Dialog answers and messages go through the scripted environment of DBTest.
 */
#include "databases/loading/DataBaseModule.h"
#include "databases/tests/DBTestEnv.h"
#include "foundation/process/KelProcs.h"

#include <QFile>

namespace {

const QString cIncomplete = QStringLiteral("Die Testdatenbank ist unvollstaendig");

// A database of two tables, as the loaders of the bigger ones use the common load.
class TTwoTableModule : public TDataBaseModule
{
public:
    // The order of the AddTable calls fixes the indexes the tests use: Table(0) is TTBase, the
    // main table, and Table(1) is TTItems. A derived module adds its tables after these two,
    // because this constructor runs first.
    TTwoTableModule()
        : TDataBaseModule(TDataBaseKind{QStringLiteral("Testdatenbank oeffnen"),
                                        cIncomplete,
                                        QStringLiteral("TT.Loc"),
                                        QStringLiteral("TTBase"),
                                        {}})
    {
        AddTable(TTableLayout{QStringLiteral("TTBase"),
                              {LayoutField("BaseId", ftInteger), LayoutField("BaseName", ftString, 20)},
                              {}});
        AddTable(TTableLayout{QStringLiteral("TTItems"),
                              {LayoutField("ItemId", ftInteger), LayoutField("BaseId", ftInteger),
                               LayoutField("Wert", ftFloat)},
                              {}});
    }
    // Goes up by one for each set of tables put in place; it stays at 1 when a second load fails.
    int Swaps = 0;

protected:
    void TablesSwapped() override { ++Swaps; }
};

// The same two tables plus measured points (left out for a calculation) and a table whose file may be
// missing.
class TFourTableModule : public TTwoTableModule
{
public:
    // Both additions use a source other than the default of the first two tables: TTPoints is read
    // only when the load is not for a calculation, and TTOptional is emptied when its file is
    // absent.
    TFourTableModule()
    {
        AddTable(TTableLayout{QStringLiteral("TTPoints"), {LayoutField("x", ftFloat)}, {}},
                 TTableSource::tsPoints);
        AddTable(TTableLayout{QStringLiteral("TTOptional"), {LayoutField("y", ftFloat)}, {}},
                 TTableSource::tsFileOrEmpty);
    }
};

class TwoTables : public DBTest
{
protected:
    TTwoTableModule FModule;
};

TEST_F(TwoTables, LockHeldByAnotherHandleLoadsReadOnlyAndNamesTheHolder)
{
    const QString folder = NewFolder("locked");
    CopyFixture("twotables", folder);
    bool otherReadOnly = true;
    int other = 0;
    // The lock is taken through a handle of its own, outside the module, so the module meets it as
    // a foreign one. The flag starts as true to show that the call itself clears it.
    GetAndSetLockDB(folder + "TT.Loc", false, otherReadOnly, other);
    ASSERT_FALSE(otherReadOnly);
    QFile lock(folder + "TT.Loc");
    ASSERT_TRUE(lock.open(QIODevice::ReadOnly));
    const QStringList holder = QString::fromUtf8(lock.readAll()).split('\n');
    // The first two lines of the lock file fill %2 and %3 of the expected message, so both must
    // exist before they are indexed.
    ASSERT_GE(holder.size(), 2);

    QString path = folder;
    bool readOnly = false;
    EXPECT_TRUE(FModule.DoLoadDatabase(path, true, true, readOnly, true));
    EXPECT_TRUE(readOnly);
    // A read-only load holds no lock of its own, and -1 is the handle value for that.
    EXPECT_EQ(FModule.FileHandle(), -1);
    EXPECT_EQ(FModule.Table(0).RecordCount(), 2);
    ASSERT_EQ(FScript.MessageCalls().size(), 1u);
    const TMessageRequest& m = FScript.MessageCalls()[0].Message;
    EXPECT_EQ(m.DlgType, mtInformation);
    const QString expected =
        QStringLiteral("Die Datenbank im Verzeichnis %1 ist von %2 gesperrt (%3).")
            .arg(folder, holder[0], holder[1]) +
        "\r\rDie Datenbank wird im Modus [nur lesen] geoeffnet, kann aber in einem anderen Verzeichnis "
        "gespeichert werden.";
    EXPECT_EQ(m.Msg, expected);
    // The handle belongs to the test, not to the module, so the test has to give it back.
    ReleaseLockDB(other);
}

TEST_F(TwoTables, FreeLockIsTakenAndHeld)
{
    const QString folder = NewFolder("free");
    CopyFixture("twotables", folder);
    EXPECT_EQ(FModule.FileHandle(), -1);
    QString path = folder;
    // Starts with the opposite of the expected result, so the check below proves that the load
    // wrote the flag.
    bool readOnly = true;
    EXPECT_TRUE(FModule.DoLoadDatabase(path, true, true, readOnly, true));
    EXPECT_FALSE(readOnly);
    EXPECT_GT(FModule.FileHandle(), 0);
    EXPECT_EQ(FModule.Swaps, 1);
    EXPECT_TRUE(Messages().empty());
    EXPECT_EQ(FScript.BusyDepth(), 0);
}

TEST_F(TwoTables, MainTableOfAnotherLayoutIsRefused)
{
    const QString good = NewFolder("good");
    CopyFixture("twotables", good);
    QString path = good;
    bool readOnly = false;
    ASSERT_TRUE(FModule.DoLoadDatabase(path, true, true, readOnly, false));

    const QString other = NewFolder("other");
    CopyFixture("twotables", other);
    // Three fields stand against the two of the TTBase layout. The first two match exactly, so the
    // extra one alone causes the refusal.
    TClientDataSet wide("TTBase");
    wide.FieldDefs().Add("BaseId", ftInteger);
    wide.FieldDefs().Add("BaseName", ftString, 20);
    wide.FieldDefs().Add("Extra", ftInteger);
    wide.CreateDataSet();
    wide.SaveToFile(other + "TTBase.CDS");

    path = other;
    EXPECT_FALSE(FModule.DoLoadDatabase(path, true, true, readOnly, false));
    EXPECT_EQ(path, other);
    EXPECT_EQ(Messages(), std::vector<QString>{NotOpened(cIncomplete, other + "TTBase.CDS")});
    EXPECT_EQ(FModule.Folder(), good);
    EXPECT_EQ(FModule.Table(0).RecordCount(), 2);
    // Still 1 from the good load: the refused folder never reached the swap.
    EXPECT_EQ(FModule.Swaps, 1);
}

TEST_F(TwoTables, AMissingTableStopsTheReadsAfterIt)
{
    const QString folder = NewFolder("partial");
    CopyFixture("twotables", folder);
    ASSERT_TRUE(QFile::remove(folder + "TTBase.CDS"));
    QString path = folder;
    bool readOnly = false;
    // The main table is looked for by the search: it is chosen in the dialog, then missing.
    AcceptFile(folder + "TTBase.CDS");
    EXPECT_FALSE(FModule.DoLoadDatabase(path, true, true, readOnly, false));
    EXPECT_EQ(Messages(), std::vector<QString>{NotOpened(cIncomplete, folder + "TTBase.CDS")});
    // Reading ends at the first table that fails, so TTItems stays empty although only TTBase.CDS
    // was removed.
    EXPECT_EQ(FModule.Table(1).RecordCount(), 0);
    EXPECT_TRUE(FModule.Folder().isEmpty());
}

TEST_F(TwoTables, PointsAreLeftOutForACalculationAndAnOptionalTableEmpties)
{
    const QString folder = NewFolder("four");
    CopyFixture("twotables", folder);
    TFourTableModule module;
    // The reference is taken before the load and read after it, so the load has to work on this
    // same table object and not replace it.
    TClientDataSet& optional = *module.FindTable("TTOptional");
    optional.AppendRecord({TFieldValue(1.0)});

    QString path = folder;
    bool readOnly = false;
    EXPECT_TRUE(module.DoLoadDatabase(path, true, true, readOnly, false));
    EXPECT_EQ(optional.RecordCount(), 0);
    EXPECT_NE(optional.FindField("y"), nullptr);
    EXPECT_TRUE(Messages().empty());

    // The third argument is now false, which makes the points required. The folder has no
    // TTPoints.CDS, so the same folder that loaded a moment ago fails and the message names that
    // file.
    EXPECT_FALSE(module.DoLoadDatabase(path, true, false, readOnly, false));
    EXPECT_EQ(Messages(), std::vector<QString>{NotOpened(cIncomplete, folder + "TTPoints.CDS")});
}

} // namespace
