/*
 * Tests the database of gas mixtures, which works on one of two list files, one in a public and
 * one in a private folder. The fixture gives each test two temporary folders, adjustable access
 * rights and a scripted user interface, and the database asks for paths and rights through
 * callbacks into the fixture. A typical test loads a list, inserts mixtures in mole percent,
 * scripts the user's answers before the call that will ask, and then checks the list, the recorded
 * messages and the bytes on disk. Loading can itself write: a missing list is created with the
 * standard mixture, while a damaged one must stay as it is. The last test runs without the fixture
 * and drives the global instance through its start and end.
 */
#include "fluids/CDSAGA.h"

#include "fluids/uExtSubstances.h"
#include "foundation/numbers/MathUtil.h"
#include "foundation/stream/LumBinaryAttribute.h"
#include "foundation/tables/TableFiles.h"
#include "foundation/ui/ScriptedUiService.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSettings>
#include <QTemporaryDir>
#include <cstdlib>
#include <gtest/gtest.h>
#include <initializer_list>
#include <utility>

namespace {

using TPercent = std::pair<int, Extended>;

// A composition from mole % of the named components, every other one 0.
void Compose(tAGAConcentration& c, std::initializer_list<TPercent> percent, int type = 0)
{
    // Clearing first lets a test reuse one object without leftovers from the case before. The
    // percent values are divided by 100 because the composition holds fractions; a sum other than
    // 100 is kept as given, which the sum tests rely on.
    for (int i = 0; i < tAGAConcentration::cCount; ++i) c.SetC(i, 0);
    for (const TPercent& p : percent) c.SetC(p.first, p.second / 100);
    c.SetCType(type);
}

QByteArray ReadBytes(const QString& file)
{
    QFile f(file);
    // A file that cannot be opened gives an empty array, the same as an empty file.
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

void WriteBytes(const QString& file, const QByteArray& bytes)
{
    QFile f(file);
    // An ASSERT in a helper leaves just the helper: the test is marked as failed, but the caller
    // goes on.
    ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    ASSERT_EQ(f.write(bytes), bytes.size());
}

// The fixed beginning of the message. Text that depends on the failure follows it, so the tests
// compare with startsWith.
const QString cUnreadable =
    QStringLiteral("Die Liste der Gasgemische fuer die Erdgasberechnung nach AGA kann nicht gelesen werden.");

// The order of the data members matters: the paths are built from the temporary folders, and
// fScope installs fUi, so each must come after what it uses. In reverse, fScope is destroyed
// before the service it refers to.
class CDSAGATest : public testing::Test
{
protected:
    CDSAGATest() { fRights.CanRead = fRights.CanReadDir = fRights.CanWrite = fRights.CanCreate = true; }

    // The callbacks read the fixture's members when they are called, so a test can change a path
    // or a right after the database has been made and the next operation sees it. They capture
    // this, so a database must not outlive the fixture.
    TAGAFolders Folders()
    {
        TAGAFolders f;
        f.PublicPath = [this] { return fPublicPath; };
        f.PrivatePath = [this] { return fPrivatePath; };
        f.PublicRights = [this] { return fRights; };
        return f;
    }
    std::unique_ptr<TCDSAGA> Make() { return std::make_unique<TCDSAGA>(Folders()); }
    // A database on the private folder with the standard list in it.
    std::unique_ptr<TCDSAGA> MakeLoaded()
    {
        // The private folder is empty at first, so loading creates the list there. A later call in
        // the same test reads whatever the file holds by then. EXPECT is used because ASSERT
        // cannot stand in a function that returns a value.
        auto db = Make();
        EXPECT_TRUE(db->LoadFromFile(fPrivatePath));
        return db;
    }
    QString PublicFile() const { return QDir(fPublicPath).filePath(QStringLiteral("AGA.CDS")); }
    QString PrivateFile() const { return QDir(fPrivatePath).filePath(QStringLiteral("AGA.CDS")); }
    std::vector<TScriptedUiService::Call> Messages() const { return fUi.MessageCalls(); }
    std::vector<TScriptedUiService::Call> Inputs() const
    {
        std::vector<TScriptedUiService::Call> out;
        // Keeps the text-input requests and drops the message boxes, in the order they were made.
        for (const auto& c : fUi.Calls())
            if (c.kind == TScriptedUiService::Call::ckInput) out.push_back(c);
        return out;
    }
    // Queues the answer to a message box. Answers are used up in order, so they must be scripted
    // before the call and in the sequence in which it asks. The index is the chosen radio entry;
    // -1 is for boxes without a choice.
    void Answer(int result, int index = -1)
    {
        TScriptedUiService::Answer a;
        a.Result = result;
        a.Index = index;
        fUi.Script(a);
    }
    void AnswerInput(const QString& text)
    {
        TScriptedUiService::Answer a;
        // Stands for a user who confirms the input box with this text.
        a.Accepted = true;
        a.Text = text;
        fUi.Script(a);
    }
    // Inserts without any question: the composition sums to 100.
    static void Insert(TCDSAGA& db, const QString& name, std::initializer_list<TPercent> percent)
    {
        tAGAConcentration c;
        Compose(c, percent);
        // A successful insert also leaves the new mixture as the current one, on which GetX and
        // MoveConcentration then work.
        ASSERT_TRUE(db.InsertConcentration(name, c)) << name.toStdString();
    }

    QTemporaryDir fPublic, fPrivate;
    // The trailing slash is part of the path the database is given.
    QString fPublicPath = fPublic.path() + u'/';
    QString fPrivatePath = fPrivate.path() + u'/';
    TFilePermissions fRights;
    TScriptedUiService fUi;
    TUiServiceScope fScope{fUi};
};

// ---- files
// -------------------------------------------------------------------------------------------------

TEST_F(CDSAGATest, MissingListIsWrittenAsTheStandardList)
{
    auto db = MakeLoaded();
    EXPECT_EQ(db->ConcentrationList(), QStringList{QStringLiteral("Standard")});
    EXPECT_TRUE(Messages().empty());
    // The list was written during the load, so there is nothing left to save.
    EXPECT_FALSE(db->DataChanged());

    // The file holds the built-in mixture as the lists define it.
    TClientDataSet file;
    // Read with a plain data set and not through the database, so this checks the file and not the
    // object's memory.
    file.LoadFromFile(PrivateFile());
    ASSERT_EQ(file.RecordCount(), 1);
    EXPECT_EQ(file.FieldByName(QStringLiteral("ConcNo"))->AsInteger(), 1);
    EXPECT_EQ(file.FieldByName(QStringLiteral("ConcName"))->AsString(), QStringLiteral("Standard"));
    // The field width that the tests on long names build on.
    EXPECT_EQ(file.FieldByName(QStringLiteral("ConcName"))->Size(), 30);
    EXPECT_EQ(file.FieldByName(QStringLiteral("ConcType"))->AsInteger(), 0);
    // Mole percent of components 0 to 9; they add up to 100. The other eleven fields must be null,
    // which is not the same as a stored 0.
    const double standard[] = {96.5, 0.3, 0.6, 1.8, 0.45, 0.1, 0.1, 0.03, 0.05, 0.07};
    for (int i = 0; i < 21; ++i) {
        const TField* x = file.FieldByName(QStringLiteral("X%1").arg(i));
        if (i < 10)
            EXPECT_EQ(x->AsFloat(), standard[i]) << i;
        else
            EXPECT_TRUE(x->IsNull()) << i;
    }
    // Numbers only in the composition fields (the test runs in the C locale).
    EXPECT_EQ(db->ClientDataSetAGA().FieldByName(QStringLiteral("X7"))->ValidChars(),
              QStringLiteral("+-0123456789Ee."));
    // The component names label the standard list.
    EXPECT_EQ(db->ClientDataSetStandard().FieldByName(QStringLiteral("X4"))->DisplayLabel(),
              QStringLiteral("Propan*"));
}

TEST_F(CDSAGATest, LoadingLeavesAnExistingListUntouched)
{
    {
        auto db = MakeLoaded();
        Insert(*db, QStringLiteral("Nordsee"), {{AGAMethan, 90}, {AGAEthan, 10}});
        ASSERT_TRUE(db->SaveToFile());
    }
    QFile f(PublicFile());
    // QFile::copy does not replace an existing file, so this also shows that the public folder has
    // no list yet.
    ASSERT_TRUE(QFile::copy(PrivateFile(), PublicFile()));
    // A modification time three days back reveals a rewrite even if the new bytes were the same.
    // The file is opened for reading and writing, since setFileTime needs an open file and this
    // mode does not truncate it.
    const QDateTime old = QDateTime::currentDateTime().addDays(-3);
    ASSERT_TRUE(f.open(QIODevice::ReadWrite));
    ASSERT_TRUE(f.setFileTime(old, QFileDevice::FileModificationTime));
    f.close();
    const QByteArray before = ReadBytes(PublicFile());

    auto db = Make();
    db->Start();
    EXPECT_FALSE(db->PrivateStored());
    // Start has already loaded this list; loading it a second time must not write it either.
    ASSERT_TRUE(db->LoadFromFile(fPublicPath));
    EXPECT_EQ(db->ConcentrationList(), (QStringList{QStringLiteral("Standard"), QStringLiteral("Nordsee")}));
    EXPECT_TRUE(db->CanSavePublic());
    EXPECT_EQ(QFileInfo(PublicFile()).lastModified(), old);
    EXPECT_EQ(ReadBytes(PublicFile()), before);
}

TEST_F(CDSAGATest, DamagedListIsReportedAndNeverOverwritten)
{
    // Another table's layout is as unusable as broken bytes.
    TClientDataSet other;
    // A readable table that has just two of the list's columns, so reading succeeds and the check
    // of the layout has to reject it.
    other.FieldDefs().Add(QStringLiteral("ConcNo"), ftInteger);
    other.FieldDefs().Add(QStringLiteral("ConcName"), ftString, 30);
    other.CreateDataSet();
    QByteArray valid;
    {
        auto db = MakeLoaded();
        // A good file, used for the cut-short case and for the repair at the end of the loop.
        valid = ReadBytes(PrivateFile());
    }
    const struct
    {
        const char* what;
        QByteArray bytes;
    } damaged[] = {{"foreign bytes", QByteArray("no table at all\x01\x02", 17)},
                   {"cut short", valid.left(valid.size() / 2)},
                   {"other layout", other.DataPacket()}};
    for (const auto& d : damaged) {
        SCOPED_TRACE(d.what);
        WriteBytes(PrivateFile(), d.bytes);
        // Assigning a new service drops the recorded calls but keeps the object at its address, so
        // fScope still refers to it.
        fUi = TScriptedUiService();
        auto db = Make();
        // The load reports failure, yet the object stays usable with the standard list in memory.
        EXPECT_FALSE(db->LoadFromFile(fPrivatePath));
        ASSERT_EQ(Messages().size(), 1u);
        EXPECT_TRUE(Messages()[0].Message.Msg.startsWith(cUnreadable + u'\n'));
        EXPECT_EQ(Messages()[0].Message.DlgType, mtError);
        // The standard list to work with.
        EXPECT_EQ(db->ConcentrationList(), QStringList{QStringLiteral("Standard")});

        Insert(*db, QStringLiteral("Neu"), {{AGAMethan, 100}});
        // Saving to the file that could not be read is refused and the change stays marked as
        // unsaved. Naming the folder explicitly must not get round this.
        EXPECT_FALSE(db->SaveToFile());
        EXPECT_TRUE(db->DataChanged());
        EXPECT_FALSE(db->SaveToFile(fPrivatePath));
        EXPECT_EQ(ReadBytes(PrivateFile()), d.bytes);
        // One message from the load and one from each refused save.
        EXPECT_EQ(Messages().size(), 3u);

        // Once the file reads again, it may be written.
        WriteBytes(PrivateFile(), valid);
        EXPECT_TRUE(db->LoadFromFile(fPrivatePath));
        // The name is free again, because the successful load replaced the list in memory along
        // with the first "Neu". A name still taken would make this insert fail.
        Insert(*db, QStringLiteral("Neu"), {{AGAMethan, 100}});
        EXPECT_TRUE(db->SaveToFile());
        EXPECT_NE(ReadBytes(PrivateFile()), valid);
    }
}

TEST_F(CDSAGATest, DamagedSecondListIsKept)
{
    const QString file = QDir(fPrivatePath).filePath(QStringLiteral("GERGErrors.CDS"));
    {
        auto db = Make();
        // Switching to the private list loads that folder and creates the files missing there,
        // this second table among them.
        db->SetPrivateStored(true);
        // Written where it is missing, empty.
        ASSERT_TRUE(QFileInfo::exists(file));
        EXPECT_EQ(db->cdsGERGIssues().RecordCount(), 0);
    }
    WriteBytes(file, "damaged");
    auto db = Make();
    db->SetPrivateStored(true);
    EXPECT_EQ(ReadBytes(file), QByteArray("damaged"));
    // One message, for the second table alone: the mixture list next to it was read without
    // complaint.
    ASSERT_EQ(Messages().size(), 1u);
    EXPECT_TRUE(Messages()[0].Message.Msg.startsWith(cUnreadable));
    EXPECT_EQ(db->cdsGERGIssues().RecordCount(), 0);
    // The mixture list itself is not touched.
    EXPECT_EQ(db->ConcentrationList(), QStringList{QStringLiteral("Standard")});
}

TEST_F(CDSAGATest, StartChoosesTheList)
{
    // A list of its own in the private folder tells the folders apart.
    {
        auto db = MakeLoaded();
        Insert(*db, QStringLiteral("Privat"), {{AGAMethan, 100}});
        ASSERT_TRUE(db->SaveToFile());
    }
    const QStringList privateList{QStringLiteral("Standard"), QStringLiteral("Privat")};
    const QStringList standardList{QStringLiteral("Standard")};

    auto db = Make();
    // With reading allowed, the public list is chosen although a private one exists. The public
    // folder is still empty, so the standard list is what appears.
    db->Start();
    EXPECT_FALSE(db->PrivateStored());
    EXPECT_EQ(db->ConcentrationList(), standardList);
    // Compared as QDir, so a trailing slash makes no difference.
    EXPECT_EQ(QDir(db->DBPath()), QDir(fPublicPath));

    fRights.CanRead = false;
    // A new object for each situation, since Start is what makes the choice.
    db = Make();
    db->Start();
    EXPECT_TRUE(db->PrivateStored());
    EXPECT_EQ(db->ConcentrationList(), privateList);

    fRights.CanRead = true;
    // Readable by its rights but not by its content: the choice falls back to the private list,
    // and the damaged file keeps its bytes.
    WriteBytes(PublicFile(), "damaged");
    db = Make();
    db->Start();
    EXPECT_TRUE(db->PrivateStored());
    EXPECT_EQ(db->ConcentrationList(), privateList);
    EXPECT_EQ(ReadBytes(PublicFile()), QByteArray("damaged"));

    // The options' probe decides whether the public list may be saved.
    QFile::remove(PublicFile());
    fRights.CanWrite = false;
    db = Make();
    db->Start();
    // Without the write right the public list is still the one in use; it just may not be saved.
    EXPECT_FALSE(db->PrivateStored());
    EXPECT_FALSE(db->CanSavePublic());
}

TEST_F(CDSAGATest, UnwritableFileIsReportedAndChangesStay)
{
    QTemporaryDir gone;
    const QString folder = gone.path() + u'/';
    auto db = Make();
    ASSERT_TRUE(db->LoadFromFile(folder));
    // The folder disappears after the load, so the path is known to the database but can no longer
    // be written.
    ASSERT_TRUE(gone.remove());
    Insert(*db, QStringLiteral("Gas"), {{AGAMethan, 100}});
    ASSERT_TRUE(db->DataChanged());
    EXPECT_FALSE(db->SaveToFile());
    // The change stays marked as unsaved, so the failed save loses nothing.
    EXPECT_TRUE(db->DataChanged());
    ASSERT_EQ(Messages().size(), 1u);
    EXPECT_TRUE(Messages()[0].Message.Msg.startsWith(
        QStringLiteral("Die Liste der Gasgemische kann nicht gespeichert")));
}

TEST_F(CDSAGATest, NoFolderWritesNothing)
{
    QTemporaryDir work;
    const QString oldCurrent = QDir::currentPath();
    // An empty folder path joined with a file name would point into the current directory. An
    // empty temporary directory takes that place, so a stray file would show up in the listing
    // below.
    ASSERT_TRUE(QDir::setCurrent(work.path()));
    fPrivatePath.clear();
    // Without the read right Start turns to the private list, whose path is now empty.
    fRights.CanRead = false;
    auto db = Make();
    db->Start();
    EXPECT_EQ(db->ConcentrationList(), QStringList{QStringLiteral("Standard")});
    Insert(*db, QStringLiteral("Gas"), {{AGAMethan, 100}});
    EXPECT_FALSE(db->SaveToFile());
    EXPECT_TRUE(db->DataChanged());
    EXPECT_TRUE(QDir(work.path()).entryList(QDir::Files).isEmpty());
    // The current directory belongs to the whole process, so it is put back for the tests that
    // follow, and before the temporary one is removed.
    QDir::setCurrent(oldCurrent);
}

// ---- values and checks
// ---------------------------------------------------------------------------------------

TEST_F(CDSAGATest, EmptyFieldReadsZeroAndZeroEmpties)
{
    auto db = MakeLoaded();
    TClientDataSet& list = db->ClientDataSetAGA();
    // The database works in percent where the composition object holds fractions, so 0.45 here is
    // 0.0045 there.
    EXPECT_EQ(db->GetX(AGAPropan), Extended(0.45));
    EXPECT_EQ(db->GetX(AGANHeptan), 0);
    // An unknown component index reads as 0, like an empty field.
    EXPECT_EQ(db->GetX(99), 0);
    // 0 and NA both leave the field null, so a component that is absent has one stored form and
    // not several.
    db->SetX(AGAPropan, 0);
    EXPECT_TRUE(list.FieldByName(QStringLiteral("X4"))->IsNull());
    db->SetX(AGANButan, NA);
    EXPECT_TRUE(list.FieldByName(QStringLiteral("X5"))->IsNull());
    db->SetX(AGAArgon, 0.5);
    EXPECT_EQ(list.FieldByName(QStringLiteral("X20"))->AsFloat(), 0.5);
    // Drops the edits; the standard mixture is not meant to be posted in this state.
    list.Cancel();
}

TEST_F(CDSAGATest, SumBelowOneHundredAsksOrRefuses)
{
    auto db = MakeLoaded();
    // The sum decides between three outcomes: 100 is posted without a question, 99.5 leads to an
    // offer to normalise, and 90 is refused outright.
    tAGAConcentration c;

    // 99.5 %: the question; OK scales each component by 100/99.5.
    Compose(c, {{AGAMethan, 59.7}, {AGAStickstoff, 39.8}});
    Answer(mrOk);
    ASSERT_TRUE(db->InsertConcentration(QStringLiteral("Fast"), c));
    ASSERT_EQ(Messages().size(), 1u);
    EXPECT_EQ(Messages()[0].Message.Msg,
              QStringLiteral("Die Summe der Konzentrationen muss 100% sein, ist aber 99.50%.\n"
                             "Moechten Sie die Konzentrationen normalisieren?"));
    EXPECT_EQ(Messages()[0].Message.Buttons, MsgButtons({mbOK, mbCancel}));
    // 59.7 * 100 / 99.5 = 60 and 39.8 * 100 / 99.5 = 40. GetX reads the mixture just inserted,
    // because it is the current one.
    EXPECT_NEAR(double(db->GetX(AGAMethan)), 60.0, 1e-12);
    EXPECT_NEAR(double(db->GetX(AGAStickstoff)), 40.0, 1e-12);

    // Cancel keeps it out.
    Answer(mrCancel);
    EXPECT_FALSE(db->InsertConcentration(QStringLiteral("Abgelehnt"), c));
    EXPECT_EQ(Messages().size(), 2u);

    // 90 %: the error box, no question, not posted.
    Compose(c, {{AGAMethan, 80}, {AGAEthan, 10}});
    // No answer is scripted here, as this box reports an error and offers no choice.
    EXPECT_FALSE(db->InsertConcentration(QStringLiteral("Falsch"), c));
    ASSERT_EQ(Messages().size(), 3u);
    EXPECT_EQ(Messages()[2].Message.Msg,
              QStringLiteral("Die Summe der Konzentrationen muss 100% sein, ist aber 90.00%."));
    EXPECT_EQ(Messages()[2].Message.DlgType, mtError);
    // Neither the cancelled nor the refused mixture has left an entry.
    EXPECT_EQ(db->ConcentrationList(), (QStringList{QStringLiteral("Standard"), QStringLiteral("Fast")}));
    EXPECT_TRUE(db->DataChanged());
}

TEST_F(CDSAGATest, RangeFlagsOfAMixture)
{
    const struct
    {
        const char* what;
        std::initializer_list<TPercent> x;
        bool aga8, gerg;
    } cases[] = {
        {"propane above 12 %", {{AGAMethan, 87.5}, {AGAPropan, 12.5}}, false, true},
        {"propane at 12 %", {{AGAMethan, 88}, {AGAPropan, 12}}, true, true},
        {"argon above 1 %", {{AGAMethan, 98.5}, {AGAArgon, 1.5}}, false, true},
        {"hydrogen sulphide", {{AGAMethan, 99}, {AGASchwefelWasserstoff, 1}}, true, false},
        {"n-decane", {{AGAMethan, 99}, {AGANDecan, 1}}, true, false},
    };
    auto db = MakeLoaded();
    TClientDataSet& list = db->ClientDataSetAGA();
    // The cases sit on either side of a limit, 12.5 against 12 % propane, or use a component that
    // one of the two ranges lacks. Each sums to 100, so the flags depend on the components alone.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        list.Edit();
        for (int i = 0; i < 21; ++i) db->SetX(i, 0);
        for (const TPercent& p : c.x) db->SetX(p.first, p.second);
        // The flags and the sum are read while the record is still being edited, so they have to
        // follow the fields before anything is posted.
        EXPECT_EQ(list.FieldByName(QStringLiteral("IsAGA8"))->AsBoolean(), c.aga8);
        EXPECT_EQ(list.FieldByName(QStringLiteral("IsGERG2004"))->AsBoolean(), c.gerg);
        EXPECT_NEAR(list.FieldByName(QStringLiteral("XSum"))->AsFloat(), 100.0, 1e-12);
        // Cancel brings the standard mixture back for the next case and for the checks after the
        // loop.
        list.Cancel();
    }
    // "Standard" lies in both ranges.
    EXPECT_TRUE(list.FieldByName(QStringLiteral("IsAGA8"))->AsBoolean());
    EXPECT_TRUE(list.FieldByName(QStringLiteral("IsGERG2004"))->AsBoolean());
    TClientDataSet& standard = db->ClientDataSetStandard();
    EXPECT_TRUE(standard.FieldByName(QStringLiteral("IsAGA8"))->AsBoolean());
    EXPECT_TRUE(standard.FieldByName(QStringLiteral("IsGERG2004"))->AsBoolean());
    EXPECT_NEAR(standard.FieldByName(QStringLiteral("XSum"))->AsFloat(), 100.0, 1e-12);
}

TEST_F(CDSAGATest, ModesFilterAndNormalise)
{
    auto db = MakeLoaded();
    // A new database starts in GERG-2004 mode, which the next steps rely on.
    ASSERT_FALSE(db->AGA8());
    // Posted in GERG-2004 mode, then hidden by it.
    Insert(*db, QStringLiteral("Schwer"), {{AGAMethan, 97}, {AGANNonan, 3}});
    // The insert succeeded, but the mode's filter hides the mixture because of its nonane. A
    // mixture missing from the list is therefore not necessarily missing from the table.
    EXPECT_EQ(db->ConcentrationList(), QStringList{QStringLiteral("Standard")});
    // 13 % propane is within GERG-2004 but above the 12 % of AGA8, so this mixture is the
    // counterpart to "Schwer": switching the mode swaps which of the two is visible.
    Insert(*db, QStringLiteral("Propanreich"), {{AGAMethan, 87}, {AGAPropan, 13}});
    db->SetAGA8(true);
    EXPECT_EQ(db->ConcentrationList(), (QStringList{QStringLiteral("Standard"), QStringLiteral("Schwer")}));
    // The AGA8 limits are the fields' maxima now.
    EXPECT_EQ(db->ClientDataSetAGA().FieldByName(QStringLiteral("X4"))->MaxValue(), 12.0);
    db->SetAGA8(false);
    // Outside AGA8 mode the field's maximum returns to the full 100 %.
    EXPECT_EQ(db->ClientDataSetAGA().FieldByName(QStringLiteral("X4"))->MaxValue(), 100.0);
    EXPECT_EQ(db->ConcentrationList(),
              (QStringList{QStringLiteral("Standard"), QStringLiteral("Propanreich")}));

    // Normalising for GERG-2004 drops the three components it cannot take first:
    // 72 + 8 of 100 become 90 + 10.
    TClientDataSet& list = db->ClientDataSetAGA();
    list.Edit();
    // SetX works on the current record, so its old components are emptied before the new ones are
    // set.
    for (int i = 0; i < 21; ++i) db->SetX(i, 0);
    db->SetX(AGAMethan, 72);
    db->SetX(AGAEthan, 8);
    db->SetX(AGANNonan, 10);
    db->SetX(AGANDecan, 5);
    db->SetX(AGASchwefelWasserstoff, 5);
    // The dropped components hold 20 %. The remaining 80 are scaled by 100 / 80, which makes 72
    // into 90 and 8 into 10.
    db->Normalize();
    EXPECT_NEAR(double(db->GetX(AGAMethan)), 90.0, 1e-12);
    EXPECT_NEAR(double(db->GetX(AGAEthan)), 10.0, 1e-12);
    for (int i : {int(AGANNonan), int(AGANDecan), int(AGASchwefelWasserstoff)})
        EXPECT_EQ(db->GetX(i), 0) << i;
    list.Cancel();

    // In AGA8 mode they stay.
    db->SetAGA8(true);
    list.Edit();
    for (int i = 0; i < 21; ++i) db->SetX(i, 0);
    db->SetX(AGAMethan, 45);
    db->SetX(AGANNonan, 5);
    db->Normalize();
    // 45 + 5 = 50, so both are doubled and nonane keeps its share.
    EXPECT_NEAR(double(db->GetX(AGAMethan)), 90.0, 1e-12);
    EXPECT_NEAR(double(db->GetX(AGANNonan)), 10.0, 1e-12);
    list.Cancel();
}

TEST_F(CDSAGATest, CheckConcentrationToEightDigits)
{
    auto db = MakeLoaded();
    tAGAConcentration c;
    // Two results are told apart: found says whether the name exists, the return value whether
    // composition and kind also match. 96.5000001 differs from 96.5 in the ninth digit and counts
    // as equal; 96.50001 differs in the seventh and does not.
    const struct
    {
        const char* what;
        Extended methane;
        int type;
        bool equal, found;
        const char* name;
    } cases[] = {
        {"same", 96.5L, 0, true, true, "Standard"},
        {"any case", 96.5L, 0, true, true, "sTaNdArD"},
        {"off in the 9th digit", 96.5000001L, 0, true, true, "Standard"},
        {"off in the 7th digit", 96.50001L, 0, false, true, "Standard"},
        {"other kind", 96.5L, 2, false, true, "Standard"},
        {"unknown", 96.5L, 0, false, false, "Nordsee"},
    };
    for (const auto& k : cases) {
        SCOPED_TRACE(k.what);
        Compose(c,
                {{AGAMethan, k.methane},
                 {AGAStickstoff, 0.3},
                 {AGAKohlendioxid, 0.6},
                 {AGAEthan, 1.8},
                 {AGAPropan, 0.45},
                 {AGANButan, 0.1},
                 {AGAIsoButan, 0.1},
                 {AGANPentan, 0.03},
                 {AGAIsoPentan, 0.05},
                 {AGANHexan, 0.07}},
                k.type);
        // Starts as the opposite of the expected value, so the call has to set it for the check to
        // pass.
        bool found = !k.found;
        EXPECT_EQ(db->CheckConcentration(QString::fromLatin1(k.name), c, found), k.equal);
        EXPECT_EQ(found, k.found);
    }
}

// ---- names
// -------------------------------------------------------------------------------------------------

TEST_F(CDSAGATest, TakenNamesAreRefused)
{
    auto db = MakeLoaded();
    // Also where the mode hides the mixture.
    Insert(*db, QStringLiteral("Schwer"), {{AGAMethan, 97}, {AGANNonan, 3}});
    tAGAConcentration c;
    Compose(c, {{AGAMethan, 100}});
    // Names are compared without regard to case, and "schwer" is refused although the filter hides
    // the stored mixture.
    for (const char* name : {"Standard", "standard", "STANDARD", "schwer"}) {
        SCOPED_TRACE(name);
        fUi = TScriptedUiService();
        EXPECT_FALSE(db->InsertConcentration(QString::fromLatin1(name), c));
        ASSERT_EQ(Messages().size(), 1u);
        // The message repeats the name as the caller spelled it, not as it is stored.
        EXPECT_EQ(Messages()[0].Message.Msg,
                  QStringLiteral("Ein Gemisch mit dem Namen '%1' existiert bereits in der Datenbank.")
                      .arg(QString::fromLatin1(name)));
    }
    EXPECT_EQ(db->ConcentrationList(), QStringList{QStringLiteral("Standard")});
    // A name is cut to the field's 30 characters.
    const QString longName(40, u'L');
    // 40 characters go in, and the mixture is then listed under the first 30. The insert still
    // succeeds.
    ASSERT_TRUE(db->InsertConcentration(longName, c));
    EXPECT_TRUE(db->ConcentrationList().contains(QString(30, u'L')));
}

TEST_F(CDSAGATest, ProposedNames)
{
    auto db = MakeLoaded();
    Insert(*db, QStringLiteral("Gas"), {{AGAMethan, 100}});
    Insert(*db, QStringLiteral("Gas(1)"), {{AGAMethan, 100}});
    Insert(*db, QStringLiteral("gas(2)"), {{AGAMethan, 100}});
    // (1) is taken, and (2) as well because "gas(2)" differs in case alone, so 3 is the first free
    // number.
    EXPECT_EQ(db->ProposeName(QStringLiteral("Gas")), QStringLiteral("Gas(3)"));

    const QString thirty = QStringLiteral("ABCDEFGHIJKLMNOPQRSTUVWXYZabcd");
    ASSERT_EQ(thirty.size(), 30);
    // The suffix "(1)" needs three of the 30 characters, so the base is cut to 27: A to Z and one
    // a.
    EXPECT_EQ(db->ProposeName(thirty), QStringLiteral("ABCDEFGHIJKLMNOPQRSTUVWXYZa(1)"));
    // From 10 on the base gives up one more character.
    for (int n = 1; n <= 9; ++n)
        Insert(*db, QStringLiteral("ABCDEFGHIJKLMNOPQRSTUVWXYZa(%1)").arg(n), {{AGAMethan, 100}});
    // "(10)" needs four, which leaves 26 for the base.
    EXPECT_EQ(db->ProposeName(thirty), QStringLiteral("ABCDEFGHIJKLMNOPQRSTUVWXYZ(10)"));
}

TEST_F(CDSAGATest, NewEntryThroughTheNameDialog)
{
    auto db = MakeLoaded();
    Insert(*db, QStringLiteral("Gas"), {{AGAMethan, 100}});
    Insert(*db, QStringLiteral("Gas(1)"), {{AGAMethan, 100}});
    Insert(*db, QStringLiteral("Gas(2)"), {{AGAMethan, 100}});
    tAGAConcentration c;
    Compose(c, {{AGAMethan, 90}, {AGAEthan, 10}});
    QString name = QStringLiteral("Gas");
    // Starts as true, so the call has to clear it.
    bool cancelled = true;
    // Two answers for one call: entry 0 of the box chooses a new mixture, and the input that
    // follows supplies its name.
    Answer(mrOk, 0);
    AnswerInput(QStringLiteral("Gas(3)"));
    EXPECT_TRUE(db->MergeConcentrations(name, c, cancelled));
    EXPECT_FALSE(cancelled);
    // The name is passed both ways: the caller learns under which name the mixture was stored.
    EXPECT_EQ(name, QStringLiteral("Gas(3)"));

    // The list is copied into a local because box refers to an element inside it.
    const auto messages = Messages();
    ASSERT_EQ(messages.size(), 1u);
    const TMessageRequest& box = messages[0].Message;
    EXPECT_EQ(box.form, TMessageRequest::mfRadio);
    EXPECT_EQ(box.DlgType, mtConfirmation);
    EXPECT_EQ(box.Buttons, MsgButtons({mbOK, mbCancel}));
    // The box opens with the first choice selected.
    EXPECT_EQ(box.Index, 0);
    EXPECT_EQ(box.Msg,
              QStringLiteral("Die Gaszusammensetzung Ihrer Berechnung stimmt nicht mit dem Gasgemisch "
                             "Gas aus der Datenbank ueberein.\n\nSie koennen entweder"));
    EXPECT_EQ(
        box.Choices,
        (QStringList{QStringLiteral("ein neues Gasgemisch in die Datenbank eintragen"),
                     QStringLiteral("das Gasgemisch in der Datembank ueberschreiben"),
                     QStringLiteral("das Gasgemisch aus der Datenbank in die Berechnung uebernehmen")}));
    const auto inputs = Inputs();
    ASSERT_EQ(inputs.size(), 1u);
    const TInputRequest& ask = inputs[0].Input;
    EXPECT_EQ(ask.Caption, QStringLiteral("Neues Gasgemisch"));
    // The input starts with the first free name, since "Gas" and its numbers 1 and 2 are taken.
    EXPECT_EQ(ask.Value, QStringLiteral("Gas(3)"));
    EXPECT_EQ(ask.Allowed, TCDSAGA::NameCharacters());
    for (const char* c : {"a", "Z", "7", " ", "'", "\"", "\\", "%", "{", "}"})
        EXPECT_TRUE(ask.Allowed.contains(QString::fromLatin1(c))) << c;
    for (const QString& c : {QStringLiteral("\u00df"), QStringLiteral("\u00a7"), QStringLiteral("\u00d6")})
        EXPECT_TRUE(ask.Allowed.contains(c));
    for (const char* c : {"<", ">", "|", "@", "~", "\t"})
        EXPECT_FALSE(ask.Allowed.contains(QString::fromLatin1(c))) << c;

    // The composition passed in must be the one stored under the new name.
    bool found = false;
    EXPECT_TRUE(db->CheckConcentration(QStringLiteral("Gas(3)"), c, found));

    // A returned name outside the allowed characters is refused.
    name = QStringLiteral("Gas");
    Answer(mrOk, 0);
    AnswerInput(QStringLiteral("Gas<4>"));
    // The allowed characters are checked again on the returned text, so the input box is not
    // relied on to enforce them. A refused name ends like a cancelled dialog, with an error
    // message in addition.
    EXPECT_FALSE(db->MergeConcentrations(name, c, cancelled));
    EXPECT_TRUE(cancelled);
    EXPECT_EQ(Messages().back().Message.DlgType, mtError);
    EXPECT_FALSE(db->NameExists(QStringLiteral("Gas<4>")));

    // Cancel of the box.
    Answer(mrCancel);
    EXPECT_FALSE(db->MergeConcentrations(name, c, cancelled));
    EXPECT_TRUE(cancelled);
}

TEST_F(CDSAGATest, OverwriteReplacesOnlyOncePosted)
{
    auto db = MakeLoaded();
    Insert(*db, QStringLiteral("Gas"), {{AGAMethan, 100}});
    tAGAConcentration c, stored;
    // Spelled in lower case, it must still find the stored "Gas".
    QString name = QStringLiteral("gas");
    bool cancelled = false;

    // A composition the list refuses (90 %) leaves the stored one.
    Compose(c, {{AGAMethan, 80}, {AGAEthan, 10}});
    Answer(mrOk, 1);
    // Overwriting is chosen, but the new composition fails the check of the sum. The old entry may
    // go only after the new one has been posted, so it must still be there, with its methane at 1.
    EXPECT_FALSE(db->MergeConcentrations(name, c, cancelled));
    EXPECT_TRUE(cancelled);
    ASSERT_TRUE(db->GetConcentration(QStringLiteral("Gas"), stored));
    EXPECT_EQ(stored.GetC(AGAMethan), 1);

    Compose(c, {{AGAMethan, 80}, {AGAEthan, 20}});
    Answer(mrOk, 1);
    EXPECT_TRUE(db->MergeConcentrations(name, c, cancelled));
    EXPECT_FALSE(cancelled);
    // There is one entry, not two, and it now has the spelling the caller used.
    EXPECT_EQ(db->ConcentrationList(), (QStringList{QStringLiteral("Standard"), QStringLiteral("gas")}));
    ASSERT_TRUE(db->GetConcentration(QStringLiteral("Gas"), stored));
    EXPECT_NEAR(double(stored.GetC(AGAMethan)), 0.8, 1e-15);
    EXPECT_NEAR(double(stored.GetC(AGAEthan)), 0.2, 1e-15);

    // Taking the stored one over.
    Compose(c, {{AGAMethan, 50}, {AGAEthan, 50}});
    // Choice 2 works in the other direction: c is overwritten with the stored composition and the
    // database stays as it is.
    Answer(mrOk, 2);
    EXPECT_TRUE(db->MergeConcentrations(name, c, cancelled));
    EXPECT_NEAR(double(c.GetC(AGAMethan)), 0.8, 1e-15);
    // Equal now: no question.
    const std::size_t boxes = Messages().size();
    EXPECT_TRUE(db->MergeConcentrations(name, c, cancelled));
    EXPECT_EQ(Messages().size(), boxes);
}

TEST_F(CDSAGATest, NamesWithQuotesBackslashAndPercent)
{
    auto db = MakeLoaded();
    // Characters with a meaning of their own in quoted expressions, escapes or format strings;
    // they must pass through lookup, messages and storage as plain text.
    const QString odd = QStringLiteral("Gas 'A' \"B\" \\C 5%s%n");
    Insert(*db, odd, {{AGAMethan, 100}});
    EXPECT_TRUE(db->ConcentrationList().contains(odd));
    tAGAConcentration c;
    // The lookup in upper case shows that ignoring case also works for such a name.
    ASSERT_TRUE(db->GetConcentration(odd.toUpper(), c));
    EXPECT_EQ(c.GetC(AGAMethan), 1);

    Compose(c, {{AGAMethan, 90}, {AGAEthan, 10}});
    QString name = odd;
    bool cancelled = false;
    Answer(mrOk, 0);
    AnswerInput(odd + QStringLiteral("(1)"));
    EXPECT_TRUE(db->MergeConcentrations(name, c, cancelled));
    // The name has to stand in the message unchanged, percent signs included.
    EXPECT_TRUE(
        Messages()[0].Message.Msg.contains(QStringLiteral("Gasgemisch ") + odd + QStringLiteral(" aus")));
    EXPECT_EQ(Inputs()[0].Input.Value, odd + QStringLiteral("(1)"));
    EXPECT_TRUE(db->NameExists(odd + QStringLiteral("(1)")));

    // And they survive the file.
    ASSERT_TRUE(db->SaveToFile());
    // A second object reads the file, so the names checked here come from disk and not from the
    // first object's memory.
    auto again = MakeLoaded();
    EXPECT_TRUE(again->ConcentrationList().contains(odd));
    EXPECT_TRUE(again->ConcentrationList().contains(odd + QStringLiteral("(1)")));
}

TEST_F(CDSAGATest, CopyOfTheCurrentMixture)
{
    auto db = MakeLoaded();
    // Copies the current mixture, which after loading is "Standard", and names the result after
    // it.
    ASSERT_TRUE(db->CopyConcentration());
    tAGAConcentration standard, copy;
    ASSERT_TRUE(db->GetConcentration(QStringLiteral("Standard"), standard));
    ASSERT_TRUE(db->GetConcentration(QStringLiteral("Kopie von Standard"), copy));
    for (int i = 0; i < 21; ++i) EXPECT_EQ(copy.GetC(i), standard.GetC(i)) << i;
    TClientDataSet& list = db->ClientDataSetAGA();
    // The copy is now the current record and has a number of its own, one above the standard
    // mixture's 1.
    EXPECT_EQ(list.FieldByName(QStringLiteral("ConcNo"))->AsInteger(), 2);
    // Posting stamps the time.
    const QDateTime stamped =
        LumDateTimeToQDateTime(list.FieldByName(QStringLiteral("LastUsed"))->AsDateTime());
    // A minute of tolerance, because the stamp and the clock are read at different moments.
    EXPECT_LE(std::abs(stamped.secsTo(QDateTime::currentDateTime())), 60);
}

// ---- between the lists
// ---------------------------------------------------------------------------------------

TEST_F(CDSAGATest, MoveToTheOtherList)
{
    auto db = Make();
    db->SetPrivateStored(true);
    Insert(*db, QStringLiteral("Wandert"), {{AGAMethan, 100}});
    // Moves the current mixture, the one just inserted. No public list exists yet, so the move has
    // to create it as well.
    EXPECT_TRUE(db->MoveConcentration());
    // The database stays on the list it was on; the target is visible after switching.
    EXPECT_TRUE(db->PrivateStored());
    EXPECT_EQ(db->ConcentrationList(), QStringList{QStringLiteral("Standard")});

    db->SetPrivateStored(false);
    // Besides the moved mixture, the newly created public list has its standard entry.
    EXPECT_EQ(db->ConcentrationList(), (QStringList{QStringLiteral("Standard"), QStringLiteral("Wandert")}));
}

TEST_F(CDSAGATest, FailedMoveKeepsTheMixture)
{
    auto db = Make();
    db->SetPrivateStored(true);
    Insert(*db, QStringLiteral("Bleibt"), {{AGAMethan, 100}});
    ASSERT_TRUE(db->SaveToFile());
    const QStringList both{QStringLiteral("Standard"), QStringLiteral("Bleibt")};

    // The other list holds a different "Bleibt" and the user cancels.
    {
        auto pub = Make();
        ASSERT_TRUE(pub->LoadFromFile(fPublicPath));
        // The same name in another case with a different composition, so the move runs into a
        // conflict and has to ask.
        Insert(*pub, QStringLiteral("bleibt"), {{AGAMethan, 50}, {AGAEthan, 50}});
        ASSERT_TRUE(pub->SaveToFile());
    }
    ASSERT_TRUE(db->LoadFromFile(fPrivatePath));
    ASSERT_EQ(db->ConcentrationList(), both);
    tAGAConcentration scratch;
    // Called for its side effect: finding the mixture makes it the current one, which is what the
    // move works on. The composition itself is not used.
    ASSERT_TRUE(db->GetConcentration(QStringLiteral("Bleibt"), scratch));
    Answer(mrCancel);
    EXPECT_FALSE(db->MoveConcentration());
    // The source entry may be removed only once the target has been saved, so each way of failing
    // must leave both names in place.
    EXPECT_EQ(db->ConcentrationList(), both);

    // The other list cannot be written.
    fPublicPath = fPublic.path() + QStringLiteral("/missing/");
    fUi = TScriptedUiService();
    ASSERT_TRUE(db->GetConcentration(QStringLiteral("Bleibt"), scratch));
    EXPECT_FALSE(db->MoveConcentration());
    EXPECT_EQ(db->ConcentrationList(), both);
    ASSERT_FALSE(Messages().empty());

    // The other list is damaged.
    fPublicPath = fPublic.path() + u'/';
    WriteBytes(PublicFile(), "damaged");
    fUi = TScriptedUiService();
    ASSERT_TRUE(db->GetConcentration(QStringLiteral("Bleibt"), scratch));
    EXPECT_FALSE(db->MoveConcentration());
    EXPECT_EQ(db->ConcentrationList(), both);
    // A damaged target is not replaced, not even by a move.
    EXPECT_EQ(ReadBytes(PublicFile()), QByteArray("damaged"));
}

TEST_F(CDSAGATest, CompareSearchesThePublicListFirst)
{
    {
        // Each list gets a mixture that the other lacks, so the list in use afterwards shows where
        // the name was found.
        auto pub = Make();
        ASSERT_TRUE(pub->LoadFromFile(fPublicPath));
        Insert(*pub, QStringLiteral("Oeffentlich"), {{AGAMethan, 100}});
        ASSERT_TRUE(pub->SaveToFile());
        auto priv = Make();
        ASSERT_TRUE(priv->LoadFromFile(fPrivatePath));
        Insert(*priv, QStringLiteral("Privat"), {{AGAMethan, 100}});
        ASSERT_TRUE(priv->SaveToFile());
    }
    auto db = Make();
    // Starts on the private list, so finding "Oeffentlich" requires a switch to the public one.
    db->SetPrivateStored(true);
    tAGAConcentration c;
    Compose(c, {{AGAMethan, 100}});
    bool cancelled = true;
    const struct
    {
        const char* name;
        bool privateList;
    } cases[] = {{"Oeffentlich", false}, {"Privat", true}};
    for (const auto& k : cases) {
        SCOPED_TRACE(k.name);
        QString name = QString::fromLatin1(k.name);
        EXPECT_TRUE(db->CompareConcentrations(name, c, cancelled));
        EXPECT_FALSE(cancelled);
        // The database remains on the list where the mixture was found.
        EXPECT_EQ(db->PrivateStored(), k.privateList);
    }
    // The compositions matched, so nothing had to be asked.
    EXPECT_TRUE(Messages().empty());

    // Unknown: a new entry in the public list when that may be written.
    QString name = QStringLiteral("Neu");
    EXPECT_TRUE(db->CompareConcentrations(name, c, cancelled));
    EXPECT_FALSE(db->PrivateStored());
    EXPECT_TRUE(db->NameExists(QStringLiteral("Neu")));
    // Saved here, because the next comparison moves on to the private list.
    ASSERT_TRUE(db->SaveToFile());

    // The right is looked up again during the call, so the same object now puts the unknown
    // mixture into the private list.
    fRights.CanWrite = false;
    name = QStringLiteral("Neu2");
    EXPECT_TRUE(db->CompareConcentrations(name, c, cancelled));
    EXPECT_TRUE(db->PrivateStored());
    EXPECT_TRUE(db->NameExists(QStringLiteral("Neu2")));

    // An empty name is no mixture.
    name.clear();
    EXPECT_FALSE(db->CompareConcentrations(name, c, cancelled));
}

// ---- the program's start
// ---------------------------------------------------------------------------------------

TEST(CDSAGAStart, ProgramStartsTheDatabase)
{
    QTemporaryDir root;
    // Settings and application data are redirected into the temporary folder, so the test does not
    // use those of the person running it.
    QSettings::setPath(QSettings::IniFormat, QSettings::UserScope, root.path() + QStringLiteral("/user"));
    QSettings::setPath(QSettings::IniFormat, QSettings::SystemScope, root.path() + QStringLiteral("/system"));
    const QByteArray oldData = qgetenv("XDG_DATA_HOME");
    qputenv("XDG_DATA_HOME", (root.path() + QStringLiteral("/data")).toLocal8Bit());
    const QString publicPath = root.path() + QStringLiteral("/public/");
    const QString privatePath = root.path() + QStringLiteral("/private/");
    QDir().mkpath(publicPath);
    QDir().mkpath(privatePath);
    // The options are global to the process, so the old paths are kept and put back at the end.
    const QString oldPublic = MainOptions().PublicTemplatePath();
    const QString oldPrivate = MainOptions().PrivateTemplatePath();
    MainOptions().SetPublicTemplatePath(publicPath);
    MainOptions().SetPrivateTemplatePath(privatePath);
    TScriptedUiService ui;
    TUiServiceScope scope(ui);

    // The global instance exists only between InitCDSAGA and DoneCDSAGA; outside that span the
    // accessor returns null.
    ASSERT_EQ(CDSAGA(), nullptr);
    InitCDSAGA();
    ASSERT_NE(CDSAGA(), nullptr);
    EXPECT_FALSE(CDSAGA()->PrivateStored());
    EXPECT_FALSE(CDSAGA()->AGA8());
    EXPECT_EQ(CDSAGA()->ConcentrationList(), QStringList{QStringLiteral("Standard")});
    // Starting with an empty public folder must create both tables there, the mixture list and the
    // second one.
    EXPECT_FALSE(FindTableFile(publicPath, QStringLiteral("AGA")).isEmpty());
    EXPECT_FALSE(FindTableFile(publicPath, QStringLiteral("GERGErrors")).isEmpty());
    EXPECT_TRUE(ui.MessageCalls().empty());
    // Ends the database while the folders, the options and the scripted service it was started
    // with are still in place.
    DoneCDSAGA();
    EXPECT_EQ(CDSAGA(), nullptr);

    MainOptions().SetPublicTemplatePath(oldPublic);
    MainOptions().SetPrivateTemplatePath(oldPrivate);
    // qgetenv gives an empty array for a variable that was not set, so that case is restored by
    // removing it and not by setting it to an empty value.
    if (oldData.isEmpty())
        qunsetenv("XDG_DATA_HOME");
    else
        qputenv("XDG_DATA_HOME", oldData);
}

} // namespace
