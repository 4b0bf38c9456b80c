/*
 * Checks what the material module does with its tables: the language filter on the name tables,
 * translation of names, curve values, the search for the next free key and loading the language
 * file alone. Tests that need data call LoadFixture first, while others work on the two language
 * rows a new module brings along. The current language is state of the module, shared by filters
 * and translations, so SetOldLanguageNo is called before either is checked.
 */
#include "databases/material/DataModuleMaterial.h"
#include "databases/tests/DBTestEnv.h"
#include "foundation/numbers/MathUtil.h"

namespace {

class MaterialTables : public DBTest
{
protected:
    void LoadFixture()
    {
        const QString folder = NewFolder("material");
        CopyFixture("material", folder);
        QString path = folder;
        // ASSERT_TRUE needs a function returning void, and a failure leaves this helper only; the
        // calling test goes on.
        ASSERT_TRUE(FModule.LoadOldMaterialDatabase(path, true));
    }
    // The tables that carry the language filter. The pointers refer to tables of FModule and must
    // not outlive it.
    std::vector<TClientDataSet*> NameTables() const
    {
        return {&FModule.MATCondName(), &FModule.MATClassName(), &FModule.MATNrName(), &FModule.MATExpName()};
    }
    TDataModuleMaterial FModule;
};

TEST_F(MaterialTables, LanguageFallsBackToTheDefaultThenTheFirstRow)
{
    // The built-in languages 2 and 3.
    FModule.SetOldLanguageNo(7, 3);
    // 7 has no row, so the second argument decides: 3 exists and becomes the language.
    EXPECT_EQ(FModule.OldLanguageNo(), 3);
    for (TClientDataSet* t : NameTables()) {
        SCOPED_TRACE(t->Name().toStdString());
        EXPECT_TRUE(t->Filtered());
        EXPECT_EQ(t->Filter(), "LanguageID = 3");
    }
    FModule.SetOldLanguageNo(7, 9);
    // Neither 7 nor 9 has a row, so the first row gives the language, 2. This is no error and
    // brings no message.
    EXPECT_EQ(FModule.OldLanguageNo(), 2);
    EXPECT_EQ(FModule.MATNrName().Filter(), "LanguageID = 2");
    EXPECT_TRUE(Messages().empty());
}

TEST_F(MaterialTables, LanguageFilterShowsTheRowsOfThatLanguage)
{
    LoadFixture();
    FModule.SetOldLanguageNo(3, 2);
    EXPECT_EQ(FModule.MATNrName().RecordCount(), 3);
    FModule.MATNrName().First();
    EXPECT_EQ(FModule.MATNrName().FieldByName("MaterialName")->AsString(), "Structural steel");
    EXPECT_EQ(FModule.MATCondName().RecordCount(), 2);
}

TEST_F(MaterialTables, TheSameLanguageTwiceChangesNothing)
{
    FModule.SetOldLanguageNo(3, 3);
    // Switching the filters off by hand leaves a mark: if the second call did its work again, they
    // would be back on.
    for (TClientDataSet* t : NameTables()) t->SetFiltered(false);
    FModule.SetOldLanguageNo(3, 3);
    for (TClientDataSet* t : NameTables()) EXPECT_FALSE(t->Filtered());
}

TEST_F(MaterialTables, NoLanguageRowIsAnErrorWithTheFiltersOff)
{
    FModule.SetOldLanguageNo(3, 3);
    // With no rows left, even the last resort, the first row, is gone.
    FModule.DEVAVULanguages().EmptyDataSet();
    FModule.SetOldLanguageNo(5, 6);
    // The old number stays although the filters are off. The message below names 6, the default
    // tried last, and not the requested 5.
    EXPECT_EQ(FModule.OldLanguageNo(), 3);
    for (TClientDataSet* t : NameTables()) EXPECT_FALSE(t->Filtered());
    ASSERT_EQ(FScript.MessageCalls().size(), 1u);
    EXPECT_EQ(FScript.MessageCalls()[0].Message.Msg, "Der Nummer [6] ist keine Sprache zugeordnet");
    EXPECT_EQ(FScript.MessageCalls()[0].Message.DlgType, mtError);
}

TEST_F(MaterialTables, NamesAreTranslatedIntoTheCurrentLanguage)
{
    LoadFixture();
    FModule.SetOldLanguageNo(2, 2);
    using Translate = QString (TDataModuleMaterial::*)(const QString&);
    struct Case
    {
        // A pointer to a member function lets one list of cases drive all four translate methods.
        Translate op;
        const char* given;
        const char* expected;
    };
    const Case cases[] = {
        {&TDataModuleMaterial::TranslateMaterialName, "Stainless steel", "Edelstahl"},
        {&TDataModuleMaterial::TranslateMaterialName, "Edelstahl", "Edelstahl"}, // current language already
        {&TDataModuleMaterial::TranslateMaterialName, "Kupfer", "Kupfer"},       // no such entry
        {&TDataModuleMaterial::TranslateMaterialName, "", ""},
        {&TDataModuleMaterial::TranslateMaterialClassName, "Steel", "Stahl"},
        {&TDataModuleMaterial::TranslateExpansionClassName, "Austenitic", "Austenitisch"},
        {&TDataModuleMaterial::TranslateConditionName, "slightly rusted", "angerostet"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.given);
        EXPECT_EQ((FModule.*c.op)(c.given), c.expected);
    }
    // The name table stays filtered on the current language.
    EXPECT_TRUE(FModule.MATNrName().Filtered());
    // "Stainless steel" is not among the rows the German filter shows, so translating has to look
    // past the filter; 3 rows show that it is in force again.
    EXPECT_EQ(FModule.MATNrName().RecordCount(), 3);
}

TEST_F(MaterialTables, CurveValueIsTheNinthDegreePolynomial)
{
    LoadFixture();
    struct Case
    {
        int curve;
        Extended x;
        Extended expected; // by hand from the fixture's coefficients
    };
    // Curve 2 at x = 2: 1.5 - 4 + 1 + 0.5 x 2^9 = 254.5, so the ninth power is really used. In
    // curve 1 the empty coefficients count as zero, which gives 11.5 + 2.5 = 14.
    const Case cases[] = {
        {1, 200, 11.5L + 0.0125L * 200},               // K2..K9 empty: 14
        {1, 1000, 11.5L + 0.0125L * 1000},             // above TMAX, not clamped: 24
        {2, 2, 1.5L - 2 * 2 + 0.25L * 4 + 0.5L * 512}, // YLOG and the function type do not count: 254.5
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.curve);
        EXPECT_NEAR(double(FModule.CurveValue(c.curve, c.x)), double(c.expected), 1e-12);
    }
    // An unknown curve number gives NA, not 0, which could be a real curve value.
    EXPECT_TRUE(IsNA(FModule.CurveValue(99, 1)));
}

TEST(MoveToLastRecord, GivesTheNextFreeKeyWhateverTheFilter)
{
    TClientDataSet t("Keys");
    t.FieldDefs().Add("Id", ftInteger);
    t.FieldDefs().Add("Other", ftInteger);
    t.CreateDataSet();
    // An empty table has no highest key, and numbering starts at 1.
    EXPECT_EQ(MoveToLastRecord(t, "Id"), 1);

    t.AppendRecord({TFieldValue(-1), TFieldValue(5)});
    EXPECT_EQ(MoveToLastRecord(t, "Id"), 1); // 0 becomes 1

    t.AppendRecord({TFieldValue(41), TFieldValue(1)});
    t.AppendRecord({TFieldValue(7), TFieldValue(9)});
    t.SetIndexFieldNames("Other");
    t.SetFilter("Id < 40");
    t.SetFiltered(true);
    // The filter hides key 41, and by Other the last visible row is key 7, which would give 8. The
    // right answer, 42, needs the highest key of the unfiltered table.
    EXPECT_EQ(MoveToLastRecord(t, "Id"), 42);
    EXPECT_TRUE(t.Filtered());
    EXPECT_EQ(t.IndexFieldNames(), "Other");
    // Keys -1 and 7 pass the filter again, so filter and order are as the caller set them.
    EXPECT_EQ(t.RecordCount(), 2);
}

TEST_F(MaterialTables, NoLanguageFileAnywhereAsksAndCancelKeepsTheBuiltInRows)
{
    QString path;
    EXPECT_FALSE(FModule.LoadLanguageCDS(path, true));
    ASSERT_EQ(FileCalls().size(), 1u);
    EXPECT_EQ(FileCalls()[0].File.Title, "Werkstoff- und Rohrklassendatenbank oeffnen");
    EXPECT_EQ(FileCalls()[0].File.FileName, "DEVAVULanguages.CDS");
    EXPECT_TRUE(Messages().empty());
    TClientDataSet& languages = FModule.DEVAVULanguages();
    // The cancelled dialog leaves the rows a new module starts with: there is no phase with an
    // empty language table.
    ASSERT_EQ(languages.RecordCount(), 2);
    languages.First();
    EXPECT_EQ(languages.FieldByName("LANGUAGEID")->AsInteger(), 2);
    EXPECT_EQ(languages.FieldByName("LANGUAGETEXT")->AsString(), "Deutsch");
    languages.Next();
    EXPECT_EQ(languages.FieldByName("LANGUAGEID")->AsInteger(), 3);
    EXPECT_EQ(languages.FieldByName("LANGUAGETEXT")->AsString(), "English");
}

TEST_F(MaterialTables, LanguageFileOfOtherLetterCaseIsRead)
{
    // The other databases name the same file "DevavuLanguages.CDS".
    const QString folder = NewFolder("lang");
    ASSERT_TRUE(
        QFile::copy(FixtureFolder("material") + "DEVAVULanguages.CDS", folder + "DevavuLanguages.CDS"));
    MainOptions().SetMaterialsDBPath(folder);
    QString path;
    ASSERT_TRUE(FModule.LoadLanguageCDS(path, true));
    EXPECT_EQ(path, folder);
    // The file has 3 rows and a new module has 2, so the count shows that the file was read.
    EXPECT_EQ(FModule.DEVAVULanguages().RecordCount(), 3);
    FModule.DEVAVULanguages().First();
    EXPECT_EQ(FModule.DEVAVULanguages().FieldByName("LANGUAGEID")->AsInteger(), -1); // default order
    EXPECT_TRUE(FileCalls().empty());
}

} // namespace
