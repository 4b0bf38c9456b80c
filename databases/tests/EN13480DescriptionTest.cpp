/*
 * Checks the material description of EN 13480 against a small database built in memory, with
 * expected values worked out by hand. The fixture installs the database as the global one, and
 * LocateMaterial copies a material, its group and its value tables from there into the
 * description. After that the getters compute from this copy for the temperature, thickness and
 * time set, and keep results until an input they depend on changes. Several tests empty or replace
 * the database in between to show which of the two, copy or database, a value comes from. The last
 * tests cover saving, loading, assignment and the start and end of the program's databases.
 */
#include "databases/en13480/EN13480Description.h"
#include "databases/DatabasesInit.h"
#include "databases/en13480/DataModuleMatDB.h"
#include "databases/tests/DBTestEnv.h"
#include "foundation/numbers/MathUtil.h"
#include "foundation/stream/UMxFile.h"

namespace {

// A database written by the test: two materials of groups 1.1 and 8.1.
//   10 "1.0345": rho20 7850, sMax 60; beta20 12e-6 flat; lambda (100, 50) (200, 48) (400, 44); Rm and Rp0.2
//      per thickness; group 1.1 from -10 to 600 degC, no cf, lambda 52 - 0.01 t, E 212 - 0.05 t (x1000).
//   11 "1.4571": rho20 8000, no Al, At table (0, 25); Rp1.0 (20, 245) (100, 218); group 8.1, cf 5000.
class Description : public DBTest
{
protected:
    // Rows are given by position, so their values must follow the field order of each table.
    // FillLists comes last because it builds its lists from the rows present at that time.
    Description()
    {
        SetDataModuleMatDB(std::make_unique<TDataModuleMatDB>());
        TDataModuleMatDB& db = *DataModuleMatDB();
        const TFieldValue none;
        // The third value, 11, is the number of the row in MatGroup that holds group 1.1; it is
        // not the material number 11 of the next row.
        db.Material().AppendRecord({TFieldValue(10), TFieldValue("1.0345"), TFieldValue(11),
                                    TFieldValue(60.0), TFieldValue(7850.0), none, none, none,
                                    TFieldValue(43845.0)});
        db.Material().AppendRecord({TFieldValue(11), TFieldValue("1.4571"), TFieldValue(81),
                                    TFieldValue(50.0), TFieldValue(8000.0), none, none, TFieldValue("U"),
                                    none});
        db.MatName().AppendRecord(
            {TFieldValue(10), TFieldValue(1), TFieldValue(1), TFieldValue(-1), TFieldValue("P235GH")});
        db.MatName().AppendRecord({TFieldValue(11), TFieldValue(1), TFieldValue(2), TFieldValue(-1),
                                   TFieldValue("X6CrNiMoTi17-12-2")});
        // The values 1 and 3 after the main group are links to the polynomials below, 1 for the
        // conductivity and 3 for E. The null between them leaves the expansion without a
        // polynomial.
        db.MatGroup().AppendRecord({TFieldValue(11), TFieldValue("1.1"), TFieldValue(1), TFieldValue(1), none,
                                    none, TFieldValue(3), none, none, TFieldValue(7850.0), TFieldValue(-10.0),
                                    TFieldValue(600.0), TFieldValue(-10.0), none, TFieldValue("Stahl"),
                                    TFieldValue("Steel")});
        db.MatGroup().AppendRecord({TFieldValue(81), TFieldValue("8.1"), TFieldValue(8), none, none, none,
                                    none, none, none, TFieldValue(7930.0), TFieldValue(-196.0),
                                    TFieldValue(550.0), TFieldValue(-196.0), TFieldValue(5000.0)});
        // Coefficients stand in rising powers of t: 52.0 and -0.01 give 52 - 0.01 * 600 = 46 at
        // 600 degC.
        db.MatGroupPoly().AppendRecord(
            {TFieldValue(1), TFieldValue(18), TFieldValue(52.0), TFieldValue(-0.01)});
        db.MatGroupPoly().AppendRecord(
            {TFieldValue(3), TFieldValue(19), TFieldValue(212.0), TFieldValue(-0.05)});
        // Points are pairs of temperature and value. The expansion is stored in units of 1e-6, so
        // 12 here is read back as 12e-6.
        Row(10, ptBeta20, 1, 0, {20, 12, 400, 12});
        Row(10, ptLambda, 1, 0, {100, 50, 200, 48, 400, 44});
        Row(10, ptRm, 1, 0, {20, 360, 100, 340});
        Row(10, ptRp02, 1, 0, {20, 235, 100, 198});
        // The second Rp0.2 row starts at a thickness of 16. A thickness of 20 therefore reads 225
        // and 191 instead of 235 and 198.
        Row(10, ptRp02, 2, 16, {20, 225, 100, 191});
        Row(11, ptAt, 1, 0, {0, 25});
        Row(11, ptRp10, 1, 0, {20, 245, 100, 218});
        db.FillLists();
    }
    // The database is global, so it has to be removed here or the next test would start with this
    // one's materials.
    ~Description() override { SetDataModuleMatDB(nullptr); }

    // Appends one value row: four key fields, then the points as they come. Nothing checks that
    // the points are complete pairs.
    void Row(int matNo, int type, int order, double s, std::vector<double> points)
    {
        std::vector<TFieldValue> row{TFieldValue(matNo), TFieldValue(type), TFieldValue(order),
                                     TFieldValue(s)};
        for (double p : points) row.emplace_back(p);
        DataModuleMatDB()->MatValueTab().AppendRecord(row);
    }
    // Returns void because ASSERT_TRUE needs it. A failure here ends only this helper, and the
    // calling test goes on with a description that has no material.
    static void Locate(tEN13480Description& d, const char* din)
    {
        QString dinNo = din, name, old;
        ASSERT_TRUE(d.LocateMaterial(dinNo, name, old, true, false)) << din;
    }
    // Every table of the database emptied: what a description computes then comes from its own copy.
    static void EmptyDatabase()
    {
        TDataModuleMatDB& db = *DataModuleMatDB();
        for (std::size_t i = 0; i < db.TableCount(); ++i) db.Table(i).EmptyDataSet();
        // The lists are rebuilt as well, otherwise they would still describe the rows just
        // deleted.
        db.FillLists();
    }
};

TEST_F(Description, LocatingCopiesTheMaterialAndItsGroup)
{
    tEN13480Description d;
    Locate(d, "1.0345");
    EXPECT_EQ(d.MatNo(), 10);
    EXPECT_TRUE(d.GetMaterialFound());
    EXPECT_EQ(d.MatName, "P235GH");
    EXPECT_EQ(d.MatGroupName, "1.1");
    EXPECT_EQ(d.MatGroupInfoE, "Steel");
    EXPECT_EQ(d.Matrho20, 7850);
    EXPECT_EQ(d.MatSmax, 60);
    EXPECT_EQ(d.MatMaxT, 600);
    EXPECT_EQ(d.MatMinWarnT, -10);
    EXPECT_TRUE(IsNA(d.MatCf));
    // The flag field of this material is null, which reads as a blank and not as a zero character.
    EXPECT_EQ(d.MatFlag, u' ');
    EXPECT_EQ(d.MatModified, 43845.0);
    EXPECT_TRUE(d.LambdaPoly.ok());
    EXPECT_FALSE(d.beta20Poly.ok());
    EXPECT_TRUE(d.emPoly.ok());
    // These limits are the first and last temperature of the conductivity row, 100 and 400.
    // Outside them the group polynomial comes into play.
    EXPECT_EQ(d.hLambdaTMinValueTabT, 100);
    EXPECT_EQ(d.hLambdaTMaxValueTabT, 400);

    Locate(d, "1.4571");
    EXPECT_EQ(d.MatFlag, u'U');
    EXPECT_EQ(d.MatCf, 5000);
    EXPECT_FALSE(d.LambdaPoly.ok()) << "the other group's polynomials are cleared";

    // Not found: with the clear flag the data go, the material number stays.
    QString din = "0.0000", name, old;
    EXPECT_FALSE(d.LocateMaterial(din, name, old, true, false));
    EXPECT_TRUE(d.MatName.isEmpty());
    EXPECT_TRUE(IsNA(d.Matrho20));
    // The 11 is left from 1.4571, the last material found. A number alone is thus no sign that the
    // description holds data.
    EXPECT_EQ(d.MatNo(), 11);
}

TEST_F(Description, DensityFollowsTheExpansion)
{
    tEN13480Description d;
    Locate(d, "1.0345");
    d.SetT(220);
    // 7850 / (1 + 12e-6 * 200)^3 = 7850 / 1.0072173... = 7793.750 (hand calculation)
    EXPECT_NEAR(double(d.GetRhot()), 7793.7502, 1e-3);
    EXPECT_FALSE(d.GetRhotApprox());
    EXPECT_NEAR(double(d.GetBeta20t()), 12e-6, 1e-15);

    // Without expansion data the density at 20 degC stands, approximated above 50 degC.
    Locate(d, "1.4571");
    // The temperature is still 220 from above, since locating a material does not reset it. That
    // is why the value counts as approximated here and no longer does at 40.
    EXPECT_EQ(d.GetRhot(), 8000);
    EXPECT_TRUE(d.GetRhotApprox());
    d.SetT(40);
    EXPECT_EQ(d.GetRhot(), 8000);
    EXPECT_FALSE(d.GetRhotApprox());
    EXPECT_TRUE(IsNA(d.GetBeta20t()));
}

TEST_F(Description, CfFallsBackTo5180)
{
    tEN13480Description d;
    Locate(d, "1.0345");
    EXPECT_EQ(d.GetCf(), 5180);
    EXPECT_TRUE(d.GetCfApprox());
    Locate(d, "1.4571");
    EXPECT_EQ(d.GetCf(), 5000);
    EXPECT_FALSE(d.GetCfApprox());
}

TEST_F(Description, ConductivityJoinsTableAndGroupPolynomial)
{
    tEN13480Description d;
    Locate(d, "1.0345");
    // Polynomial 52 - 0.01 t: 52.1 at -10, 46 at 600. Table from 100 (50) to 400 (44).
    const struct
    {
        Extended t, expected;
        bool flag;
    } cases[] = {
        {-5, 52.1L + (50 - 52.1L) / 110 * 5, false}, // line from the polynomial at -10 to the table at 100
        {50, 50, false},                             // the table's first value, not approximated
        {150, 49, false},
        {500, 45, false}, // line from the table at 400 to the polynomial at 600
        {700, 44, true},  // the polynomial would have to be clamped
    };
    for (const auto& c : cases) {
        d.SetT(c.t);
        EXPECT_NEAR(double(d.GetLambdat()), double(c.expected), 1e-9) << double(c.t);
        EXPECT_EQ(d.GetLambdatApprox(), c.flag) << double(c.t);
    }
    // E only from the polynomial, in 1000 units: (212 - 0.05 * 100) * 1000.
    d.SetT(100);
    EXPECT_NEAR(double(d.GetEt()), 207000, 1e-6);
    EXPECT_FALSE(d.GetEtApprox());
    d.SetT(650);
    // 650 lies above the group's limit of 600, so the polynomial is taken there: (212 - 0.05 *
    // 600) * 1000 = 182000.
    EXPECT_NEAR(double(d.GetEt()), 182000, 1e-6);
    EXPECT_TRUE(d.GetEtApprox()) << "clamped to 600 degC";
}

TEST_F(Description, StrengthsByThicknessAndTemperature)
{
    tEN13480Description d;
    Locate(d, "1.0345");
    // A thickness that is not available is kept as 0, while a temperature that is not available
    // makes the calculation use 20 degC.
    d.SetE(NA);
    EXPECT_EQ(d.GetE(), 0);
    EXPECT_EQ(d.Getft(), 0);
    d.SetT(NA);
    EXPECT_EQ(d.Getft(), 20);
    EXPECT_EQ(d.GetRp02(), 235) << "no thickness: the first row";
    d.SetE(20);
    d.SetT(60);
    EXPECT_NEAR(double(d.GetRp02()), 208, 1e-9); // 225 + (191 - 225) / 80 * 40
    EXPECT_EQ(d.GetRp02_20(), 225);
    // Halfway between 20 and 100 degC: 360 - 20 / 80 * 40 = 350. Rm has a single row starting at
    // thickness 0, so the thickness of 20 does not matter here.
    EXPECT_NEAR(double(d.GetRm()), 350, 1e-9);
    EXPECT_EQ(d.GetRm_20(), 360);
    // No value row of this type exists. The result is NA, and a missing value is not flagged as
    // approximated.
    EXPECT_TRUE(IsNA(d.GetSRt()));
    EXPECT_FALSE(d.GetSRtApprox());
}

TEST_F(Description, AlFromTheAtTable)
{
    tEN13480Description d;
    Locate(d, "1.4571");
    d.SetE(10);
    EXPECT_EQ(d.GetAt(), 25);
    EXPECT_FALSE(d.GetAtApprox());
    // The material has no table for Al itself, so the value of At takes its place and is flagged,
    // though At is exact.
    EXPECT_EQ(d.GetAl(), 25);
    EXPECT_TRUE(d.GetAlApprox());
    Locate(d, "1.0345");
    EXPECT_TRUE(IsNA(d.GetAl()));
    EXPECT_FALSE(d.GetAlApprox());
}

TEST_F(Description, SteelTypeByMainGroup)
{
    // The number before the dot decides: 6.4 and 5.1 give the same type. Text without a dot, such
    // as "8", or without a leading number falls to stNoQualityControl, as the empty name does.
    const struct
    {
        const char* group;
        teSteelType type;
    } cases[] = {
        {"8.1", stAustenitic},        {"10.2", stDuplex},        {"5.1", stChromeNickel},
        {"1.1", stNonAustenitic},     {"11.1", stNonAustenitic}, {"6.4", stChromeNickel},
        {"12.1", stNoQualityControl}, {"", stNoQualityControl},  {"x.1", stNoQualityControl},
        {"8", stNoQualityControl},
    };
    for (const auto& c : cases) {
        tEN13480Description d;
        d.MatGroupName = c.group;
        EXPECT_EQ(d.GetSteelType(), c.type) << c.group;
    }
    EXPECT_EQ(SteelTypeCaption(stNoQualityControl), "Ohne Qualitaetsueberwachung");
    EXPECT_EQ(SteelTypeCaption(stCastSteel), "Eisenguss");
}

TEST_F(Description, Rp10At20StaysValidUntilTheMaterialChanges)
{
    tEN13480Description d;
    Locate(d, "1.4571");
    // Reading the value computes and keeps it. Time, thickness and temperature may then change
    // without dropping it, but another material number must drop it.
    EXPECT_EQ(d.GetRp10_20(), 245);
    d.SetH(100000);
    d.SetE(5);
    d.SetT(300);
    EXPECT_TRUE(d.GetValid(tEN13480Description::vnRp10_20));
    EXPECT_FALSE(d.GetValid(tEN13480Description::vnRp10)) << "that one depends on t";
    d.SetMatNo(10);
    EXPECT_FALSE(d.GetValid(tEN13480Description::vnRp10_20));
}

TEST_F(Description, SavingComputesEveryValueFirst)
{
    tEN13480Description d;
    Locate(d, "1.0345");
    d.SetT(700);
    d.SetH(NA);
    TMxFile file;
    TLumBinaryTag* tag = file.AddTag(file.ItemsTag(), "EN13480Description", nullptr, false, false);
    // No getter is called before this, so values such as Rm_20 or Cf can be in the tag only if
    // saving computes them itself.
    d.SaveToTag(file, tag);
    EXPECT_EQ(file.AttributeAsFloat(tag, "Cf", 0), 5180);
    EXPECT_TRUE(file.AttributeAsBoolean(tag, "CfApprox", false));
    // 700 is above both the table and the polynomial, so the last table value 44 is saved together
    // with its flag.
    EXPECT_EQ(file.AttributeAsFloat(tag, "Lambdat", 0), 44);
    EXPECT_TRUE(file.AttributeAsBoolean(tag, "LambdatApprox", false));
    EXPECT_EQ(file.AttributeAsFloat(tag, "Rm_20", 0), 360);
    EXPECT_EQ(file.AttributeAsFloat(tag, "t", 0), 700);
    EXPECT_EQ(file.AttributeAsFloat(tag, "h", 0), 200000) << "the default of a time not available";
    EXPECT_EQ(file.AttributeAsInteger(tag, "SteelType", -1), stNonAustenitic);
    EXPECT_TRUE(file.AttributeAsBoolean(tag, "MaterialFound", false));
    EXPECT_NE(file.FindFirstTag(tag, "LambdaPoly", nullptr, false, true), nullptr);
    EXPECT_NE(file.FindFirstTag(file.FindFirstTag(tag, "MatValues", nullptr, false, true), "Item_18", nullptr,
                                false, true),
              nullptr);
}

TEST_F(Description, ADocumentRecalculatesWithItsOwnTables)
{
    tEN13480Description d;
    Locate(d, "1.0345");
    TMxFile file;
    TLumBinaryTag* tag = file.AddTag(file.ItemsTag(), "EN13480Description", nullptr, false, false);
    d.SaveToTag(file, tag);
    // Done before the load, so the strengths and densities below can come only from the tables
    // saved in the tag.
    EmptyDatabase();

    tEN13480Description loaded;
    loaded.LoadFromTag(file, tag);
    EXPECT_EQ(loaded.MatNo(), 10);
    EXPECT_EQ(loaded.MatName, "P235GH");
    EXPECT_EQ(loaded.MatGroupName, "1.1");
    EXPECT_EQ(loaded.MatModified, 43845.0);
    loaded.SetE(20);
    loaded.SetT(60);
    EXPECT_NEAR(double(loaded.GetRp02()), 208, 1e-9);
    loaded.SetT(500);
    EXPECT_NEAR(double(loaded.GetLambdat()), 45, 1e-9) << "the table's ends come with the document";
    loaded.SetT(220);
    EXPECT_NEAR(double(loaded.GetRhot()), 7793.7502, 1e-3);

    // A document without the value tables names no material.
    TLumBinaryTag* bare = file.AddTag(file.ItemsTag(), "Bare", nullptr, false, false);
    file.AddAnsiStrAttr(bare, "MatName", "Kept");
    // Loads over a filled description. The tag holds just a name, so the material counts as not
    // found while the group name of the earlier load remains.
    loaded.LoadFromTag(file, bare);
    EXPECT_FALSE(loaded.GetMaterialFound());
    EXPECT_EQ(loaded.MatName, "Kept");
    EXPECT_EQ(loaded.MatGroupName, "1.1") << "what the tag lacks stays";
}

TEST_F(Description, AFreshDescriptionIsNotFound)
{
    tEN13480Description d;
    EXPECT_FALSE(d.GetMaterialFound());
    EXPECT_FALSE(d.GetFound());
    EXPECT_TRUE(IsNA(d.GetRm()));
}

TEST_F(Description, AnAssignedCopyComputesFromTheSourcesTables)
{
    tEN13480Description source;
    Locate(source, "1.0345");
    tEN13480Description copy;
    copy.SetT(60);
    copy.SetE(20);
    // This read puts NA into the cache. Assign has to drop it, or the check further down would get
    // NA instead of 208.
    EXPECT_TRUE(IsNA(copy.GetRp02())) << "cached before the assignment";
    copy.Assign(source);
    EmptyDatabase();
    EXPECT_TRUE(copy.GetMaterialFound());
    EXPECT_EQ(copy.MatNo(), 10);
    EXPECT_EQ(copy.MatName, "P235GH");
    // 208 belongs to 60 degC and thickness 20, which were set on the copy alone. Assign brings the
    // material and its tables and leaves the copy's own conditions in force.
    EXPECT_NEAR(double(copy.GetRp02()), 208, 1e-9);
    copy.SetT(500);
    EXPECT_NEAR(double(copy.GetLambdat()), 45, 1e-9);
}

TEST_F(Description, TheProgramsMaterialSwitchCarriesTheDescription)
{
    // The fixture's database is taken out first, so the one found below is that of InitDatabases.
    SetDataModuleMatDB(nullptr);
    InitDatabases();
    {
        // The inner block ends the life of the switch before DoneDatabases removes the database.
        TMatDataMultiSwitch sw;
        auto* record = dynamic_cast<tEN13480Description*>(&sw.GetEN13480Description());
        ASSERT_NE(record, nullptr);
        EXPECT_FALSE(sw.GetFromDataBase());
        EXPECT_EQ(DataBaseLanguage(dlMaterials), DataModuleMatDB());
    }
    DoneDatabases();
    EXPECT_EQ(DataBaseLanguage(dlMaterials), nullptr);
    // The kind of description is chosen when the switch is built: after DoneDatabases a new one no
    // longer carries a tEN13480Description.
    TMatDataMultiSwitch plain;
    EXPECT_EQ(dynamic_cast<tEN13480Description*>(&plain.GetEN13480Description()), nullptr);
}

} // namespace

namespace {

TEST_F(Description, ReadsTheDatabaseThatIsInstalledNow)
{
    tEN13480Description d;
    // The call hands back the database installed before, and the unique_ptr keeps it alive. Both
    // exist from here on, but only the new, empty one is installed.
    Locate(d, "1.0345");
    // Another database takes the place of the first one, which stays alive here to show which is read.
    const std::unique_ptr<TDataModuleMatDB> first = SetDataModuleMatDB(std::make_unique<TDataModuleMatDB>());
    ASSERT_EQ(first->Material().RecordCount(), 2);
    // Material 11 has an Rp1.0 row in the first database, with 245 at 20 degC. NA therefore shows
    // that the description looks up the installed database anew and holds on to no earlier one.
    d.SetMatNo(11);
    EXPECT_TRUE(IsNA(d.GetRp10_20())) << "the new database holds no tables";
}

} // namespace
