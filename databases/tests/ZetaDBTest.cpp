/*
 * Tests the resistance database, the fitting list of a description and the parameter that holds
 * such a list. Descriptions translate their names through the program's module when there is one
 * and otherwise keep them, so tests that need translation install it first. Other tests use a
 * local module or none at all. TearDown removes the program's module, which keeps one test's
 * language and tables out of the next.
 */
#include "calc/items/ParameterKinds.h"
#include "databases/DatabasesInit.h"
#include "databases/tests/DBTestEnv.h"
#include "databases/zeta/DataModuleZeta.h"
#include "databases/zeta/ZetaDescriptionRecord.h"
#include "foundation/language/dmLanguage.h"
#include "foundation/numbers/MathUtil.h"
#include "foundation/stream/LumBinaryTag.h"
#include "foundation/stream/UMxFile.h"
#include "foundation/tables/FoundationTables.h"
#include "foundation/tables/TableTypes.h"

namespace {

const QString cZetaIncomplete = QStringLiteral("Die Widerstand-Datenbank ist unvollstaendig");

class ZetaDB : public DBTest
{
protected:
    void SetUp() override { InitFoundationTables(); }
    void TearDown() override { SetDataModuleZeta(nullptr); }
    QString ZetaFolder(const QString& name)
    {
        const QString folder = NewFolder(name);
        CopyFixture("zeta", folder);
        return folder;
    }
    // The program's module on the fixture, in German.
    TDataModuleZeta& ProgramModule()
    {
        // Installed as the program's module, because the translation functions are static and find
        // their tables there.
        SetDataModuleZeta(std::make_unique<TDataModuleZeta>());
        QString path = ZetaFolder("zeta");
        // Not an ASSERT, which can be used only in functions that return void.
        EXPECT_TRUE(DataModuleZeta()->LoadResistanceDatabase(path, true));
        DataModuleZeta()->SetLanguageNo(2, 2);
        return *DataModuleZeta();
    }
    // The description through a document's bytes and back.
    TLumBinaryTag* Saved(IZetaDescription& d)
    {
        TMxFile out;
        d.SaveToTag(out, out.ItemsTag()->AddTag(QStringLiteral("Zeta")));
        // FRead owns the tag that is returned. The next call replaces the file, so a tag from an
        // earlier call must no longer be used.
        FRead = std::make_unique<TMxFile>();
        FRead->LoadFromBytes(out.SaveToBytes());
        return FRead->ItemsTag()->FindFirstTag(QStringLiteral("Zeta"));
    }
    std::unique_ptr<TMxFile> FRead;
};

TEST_F(ZetaDB, TheFixtureLoadsAndAMissingTableFails)
{
    TDataModuleZeta m;
    EXPECT_TRUE(m.UseMasterSources());
    EXPECT_EQ(m.FileHandle(), -1);
    QString path = ZetaFolder("good");
    ASSERT_TRUE(m.LoadResistanceDatabase(path, true));
    EXPECT_TRUE(Messages().empty());
    // With the master links off the counts cover whole tables; with them on, a table shows just
    // the rows that belong to the current master row.
    m.SetUseMasterSources(false);
    EXPECT_EQ(m.ZetaValue().RecordCount(), 3);
    EXPECT_EQ(m.ZvName().RecordCount(), 6);
    // The working list does not count as a table of the database, while the language list does.
    EXPECT_FALSE(m.IsDBCDS(&m.ZetaItems()));
    EXPECT_TRUE(m.IsDBCDS(&m.DevavuLanguages()));

    const QString bad = ZetaFolder("bad");
    // Removed from a second copy, so the first load remains good and its rows can be checked
    // afterwards.
    QFile::remove(bad + "ZvName.CDS");
    path = bad;
    EXPECT_FALSE(m.LoadResistanceDatabase(path, true));
    EXPECT_EQ(Messages().back(), NotOpened(cZetaIncomplete, bad + "ZvName.CDS"));
    EXPECT_EQ(m.ZvName().RecordCount(), 6); // the earlier rows stay
}

TEST_F(ZetaDB, MasterSourcesAndLanguageFilterTheNames)
{
    TDataModuleZeta& m = ProgramModule();
    EXPECT_EQ(m.LanguageNo(), 2);
    // Group 1 in German: its two types, and the coefficient of the first.
    ASSERT_TRUE(m.ZgName().Locate("ZetaGroupName", TFieldValue("Kruemmer")));
    // Moving to a group is enough: the type table follows it and shows 2 of its 6 rows, those of
    // this group in German.
    EXPECT_EQ(m.ZvName().RecordCount(), 2);
    ASSERT_TRUE(m.ZvName().Locate("ZetaValueName", TFieldValue("Bogen 45 Grad")));
    // The coefficient table follows the type table in the same way. The comparison is exact, so
    // the field must deliver the double 0.3 unchanged.
    EXPECT_EQ(m.ZetaValue().FieldByName("ZetaValue")->AsFloat(), 0.3);

    // A language the list lacks falls back to its first row.
    m.SetLanguageNo(7, 9);
    EXPECT_EQ(m.LanguageNo(), 2);
    EXPECT_TRUE(m.ZgName().Filtered());
    // Without any language row every language shows, and nothing is said.
    TDataModuleZeta empty;
    // A filter is set by hand first; without it the check that filtering ends up off would show
    // nothing.
    empty.ZgName().SetFilter("LanguageID = 3");
    empty.ZgName().SetFiltered(true);
    empty.SetLanguageNo(3, 2);
    EXPECT_FALSE(empty.ZgName().Filtered());
    EXPECT_FALSE(empty.ZvName().Filtered());
    EXPECT_EQ(empty.LanguageNo(), 0);
    EXPECT_TRUE(Messages().empty());
}

TEST_F(ZetaDB, AnEmptyListHasNoSumNoTextAndAnEmptyTag)
{
    tZetaDescription d;
    EXPECT_FALSE(d.GetHasZetaList());
    // No fittings means no value, which is different from a sum of 0.
    EXPECT_TRUE(IsNA(d.GetZetaSum()));
    EXPECT_EQ(d.GetAsString(), "");
    TLumBinaryTag* tag = Saved(d);
    ASSERT_TRUE(tag);
    // The default is 0, so a missing attribute would fail here: the empty sum has to be written to
    // the tag.
    EXPECT_TRUE(IsNA(tag->AttributeAsFloat("ZetaSum", 0)));
    TLumBinaryTag* list = tag->FindFirstTag("ZetaList");
    ASSERT_TRUE(list);
    // The default of -1 tells a stored count of 0 from a missing one.
    EXPECT_EQ(list->AttributeAsInteger("Count", -1), 0);
    EXPECT_EQ(list->Count(), 0);
}

TEST_F(ZetaDB, SumAndTextOfTwoFittings)
{
    tZetaDescription d; // no database: names as they are
    d.AddZetaListItem("Kruemmer", "Bogen 90 Grad", 2, 0.5L);
    d.AddZetaListItem("Armaturen", "Schieber", 1, 3);
    EXPECT_TRUE(d.GetHasZetaList());
    // Count times coefficient, added up: 2 * 0.5 + 1 * 3 = 4.
    EXPECT_EQ(d.GetZetaSum(), 4);
    // The number in brackets is the share of the line, not the single coefficient: 2 * 0.5 = 1.
    EXPECT_EQ(d.GetAsString(), "2 Kruemmer, Bogen 90 Grad (1)\n1 Armaturen, Schieber (3)");

    tZetaDescription back;
    back.AddZetaListItem("stale", "stale", 9, 9);
    back.LoadFromTag(*FRead, nullptr);
    EXPECT_FALSE(back.GetHasZetaList());
    TLumBinaryTag* tag = Saved(d);
    EXPECT_EQ(tag->AttributeAsFloat("ZetaSum", 0), 4);
    back.LoadFromTag(*FRead, tag);
    ASSERT_EQ(back.ZetaList().size(), 2u);
    // Order is kept through saving and loading: the second fitting added is at index 1.
    EXPECT_EQ(back.ZetaList()[1]->ZGroup, "Armaturen");
    EXPECT_EQ(back.ZetaList()[1]->ZType, "Schieber");
    EXPECT_EQ(back.ZetaList()[0]->ZCount, 2);
    EXPECT_EQ(back.ZetaList()[0]->ZValue, 0.5L);
}

TEST_F(ZetaDB, NamesAreTranslatedToTheDatabaseLanguage)
{
    ProgramModule();
    struct Case
    {
        const char* group;
        const char* type;
        const char* groupDe;
        const char* typeDe;
    };
    const Case cases[] = {
        {"Bends", "Bend 45 deg", "Kruemmer", "Bogen 45 Grad"},     // English under German
        {"kruemmer", "bogen 90 grad", "kruemmer", "bogen 90 grad"}, // German already, any letter case
        {"Valves", "Gate valve", "Armaturen", "Schieber"},
        {"Rohre", "Gerade", "Rohre", "Gerade"}, // in no language
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.group);
        // A name found in another language gives its German form. A name that is German already,
        // or is not found, comes back as it was passed, letter case included.
        EXPECT_EQ(tZetaDescription::TranslateZGroup(c.group), c.groupDe);
        EXPECT_EQ(tZetaDescription::TranslateZType(c.type), c.typeDe);
    }
    // The look-ups leave the filters and the master link as they were.
    EXPECT_TRUE(DataModuleZeta()->ZvName().Filtered());
    // The German filter hides "Bends", so the look-up has to get past it and then restore what it
    // changed, or the name lists would show wrong rows afterwards.
    EXPECT_EQ(DataModuleZeta()->ZvName().MasterSource(), &DataModuleZeta()->ZgName());

    tZetaDescription d;
    d.AddZetaListItem("Bends", "Bend 90 deg", 2, 0.5L);
    EXPECT_EQ(d.GetAsString(), "2 Kruemmer, Bogen 90 Grad (1)");
    EXPECT_EQ(d.ZetaList()[0]->ZGroup, "Bends"); // the text does not change the item
    // Unlike GetAsString, this writes the translated names into the items.
    d.DoTranslate();
    EXPECT_EQ(d.ZetaList()[0]->ZGroup, "Kruemmer");
    EXPECT_EQ(d.ZetaList()[0]->ZType, "Bogen 90 Grad");
}

TEST_F(ZetaDB, TheWorkingListRefusesInvalidRowsAndSums)
{
    TDataModuleZeta m;
    TClientDataSet& items = m.ZetaItems();
    struct Case
    {
        const char* group;
        const char* name;
        int count;
        double value;
    };
    // Each row breaks one rule: a count of 0, no name, no group.
    const Case bad[] = {{"Kruemmer", "Bogen", 0, 0.5}, {"Kruemmer", "", 2, 0.5}, {"", "Bogen", 2, 0.5}};
    for (const Case& c : bad) {
        SCOPED_TRACE(c.count);
        items.Append();
        items.FieldByName("Group")->SetAsString(c.group);
        items.FieldByName("Name")->SetAsString(c.name);
        items.FieldByName("Count")->SetValue(TFieldValue(c.count));
        items.FieldByName("Value")->SetAsFloat(c.value);
        // Post refuses the row with a message and EAbort, and the row stays open for correction.
        EXPECT_THROW(items.Post(), EAbort);
        EXPECT_EQ(Messages().back(), "Die Daten des Widerstands sind fehlerhaft!");
        EXPECT_EQ(items.State(), TDataSetState::dsInsert); // still editing
        // Drops the refused row, so the next Append starts from a clean state.
        items.Cancel();
    }
    // Taken as a base line: the refused rows have left messages, and the valid ones must add none.
    const std::size_t warnings = Messages().size();
    // Values are assigned by field position: a number, then group, name, count and coefficient.
    items.AppendRecord({TFieldValue(1), TFieldValue("Kruemmer"), TFieldValue("Bogen"), TFieldValue(2),
                        TFieldValue(0.5)});
    items.AppendRecord({TFieldValue(2), TFieldValue("Armaturen"), TFieldValue("Schieber"), TFieldValue(1),
                        TFieldValue(3.0)});
    EXPECT_EQ(Messages().size(), warnings);
    EXPECT_EQ(m.ZetaSum(), 4);
    ASSERT_TRUE(items.Locate("Name", TFieldValue("Schieber")));
    // Deletes the row that Locate has just made current. The sum falls from 4 to 1, as the fitting
    // with 1 * 3 is gone.
    items.Delete();
    EXPECT_EQ(m.ZetaSum(), 1);
}

TEST_F(ZetaDB, ResistanceParametersHoldTheFittingListAfterTheStart)
{
    InitDatabases();
    ASSERT_NE(DataModuleZeta(), nullptr);
    EXPECT_EQ(DataBaseLanguage(dlZeta), DataModuleZeta());
    // Built after InitDatabases and therefore given a fitting list; the one built after
    // DoneDatabases has none.
    tZetaModifyParameter p(nullptr, qNoUnit);
    auto* d = dynamic_cast<tZetaDescription*>(p.ZetaDescription());
    ASSERT_NE(d, nullptr);
    d->AddZetaListItem("Kruemmer", "Bogen 90 Grad", 2, 0.5L);
    // Refreshes the comment from the fitting list, so the text appears without the list being
    // edited through the parameter.
    p.DoAfterTranslate();
    EXPECT_EQ(p.CommentsList().join('\n'), "2 Kruemmer, Bogen 90 Grad (1)");
    DoneDatabases();
    EXPECT_EQ(DataModuleZeta(), nullptr);
    tZetaModifyParameter after(nullptr, qNoUnit);
    EXPECT_EQ(after.ZetaDescription(), nullptr);
}

} // namespace
