/*
 * Checks how material values are looked up between tabulated points, how they are read from the
 * database tables or a document's tag, and how the polynomials are evaluated. Rows enter a
 * tMatValues through SetRow, ReadFromDB or LoadFromTag and are read back through GetValue or a
 * getter for one property. Each lookup returns the value and reports through a bool reference
 * whether the argument lay too far outside the table. A missing value is NA and does not raise
 * that flag, so callers have to test for both.
 */
#include "databases/en13480/MatValues.h"
#include "databases/en13480/MatDBTables.h"
#include "foundation/numbers/MathUtil.h"
#include "foundation/stream/UMxFile.h"
#include "foundation/tables/ClientDataSet.h"

#include <gtest/gtest.h>

namespace {

// Expected values below are worked by hand from the points given: a straight line between neighbouring
// points, a step for Al and At, and the row rules for thickness and temperature.

struct TValueCase
{
    // A temperature for most types, a thickness for Al and At.
    Extended arg;
    Extended expected;
    // True where the end value was used for an argument too far outside the points.
    bool flag;
};

void ExpectCases(tMatValues& v, int type, const std::vector<TValueCase>& cases)
{
    for (const TValueCase& c : cases) {
        // The flag starts as the opposite of what is expected, so a case passes only if GetValue
        // writes it, both when setting and when clearing.
        bool a = !c.flag;
        const Extended y = v.GetValue(type, a, c.arg);
        // gtest's EXPECT_NEAR works on double, so the Extended values are converted; the tolerance
        // absorbs the rounding.
        EXPECT_NEAR(double(y), double(c.expected), 1e-9) << "type " << type << " at " << double(c.arg);
        EXPECT_EQ(a, c.flag) << "type " << type << " at " << double(c.arg);
    }
}

TEST(MatValues, OneRowByTemperature)
{
    tMatValues v(nullptr, nullptr);
    v.SetRow(ptLambda, 0, 0, {{20, 50}, {100, 48}});
    // 60 lies half-way from 20 to 100, giving 50 - 2 x 40 / 80 = 49. Outside the points the end
    // value holds: 10 is near enough to 20 to pass unflagged, -10 is not.
    ExpectCases(v, ptLambda,
                {{60, 49, false}, {10, 50, false}, {-10, 50, true}, {150, 48, true}, {100, 48, false}});

    // Setting row 0 again replaces all its points. Had the point at 100 remained, 40 would give
    // 49.5 instead of 50.
    v.SetRow(ptLambda, 0, 0, {{20, 50}});
    ExpectCases(v, ptLambda, {{40, 50, false}, {60, 50, true}, {20, 50, false}});

    bool a = false;
    EXPECT_TRUE(IsNA(v.GetValue(ptLambda, a, NA)));
    EXPECT_TRUE(IsNA(v.GetValue(ptEM, a, 20))) << "a type without rows";
    EXPECT_FALSE(a);
}

TEST(MatValues, AlAndAtAreSteps)
{
    tMatValues v(nullptr, nullptr);
    v.SetSMax(40);
    // At 20 the step gives 21, where a straight line between 16 and 40 would give about 20.83.
    v.SetRow(ptAl, 0, 0, {{0, 22}, {16, 21}, {40, 20}});
    // A point holds up to and including the next point's thickness.
    ExpectCases(v, ptAl,
                {{10, 22, false}, {16, 22, false}, {20, 21, false}, {40, 21, false}, {50, 20, true}});
    // sMax changes the flag, not the value: 50 gives 20 both times, but is flagged only while sMax
    // is 40.
    v.SetSMax(60);
    ExpectCases(v, ptAl, {{50, 20, false}});
}

TEST(MatValues, StrengthRowsAreThicknessSteps)
{
    tMatValues v(nullptr, nullptr);
    v.SetSMax(40);
    // The third argument is the thickness above which a row applies. GetRm first picks the row by
    // thickness, then interpolates in it by temperature: 16.1 at 60 takes row 1 and gives (350 +
    // 330) / 2 = 340. A thickness of zero or below takes the first row without a flag.
    v.SetRow(ptRm, 0, 0, {{20, 360}, {100, 340}});
    v.SetRow(ptRm, 1, 16, {{20, 350}, {100, 330}});
    v.SetRow(ptRm, 2, 40, {{20, 340}, {100, 320}});
    const struct
    {
        Extended s, t, expected;
        bool flag;
    } cases[] = {
        {16, 20, 360, false},                             // up to 16 mm: the first row
        {16.1L, 20, 350, false}, {16.1L, 60, 340, false}, // half-way between 350 and 330
        {60, 20, 340, true},                              // beyond the last row and beyond sMax
        {0, 100, 340, false},    {-5, 20, 360, false},
    };
    for (const auto& c : cases) {
        bool a = !c.flag;
        EXPECT_NEAR(double(v.GetRm(a, c.s, c.t)), double(c.expected), 1e-9)
            << double(c.s) << " " << double(c.t);
        EXPECT_EQ(a, c.flag) << double(c.s) << " " << double(c.t);
    }
    v.SetSMax(80);
    bool a = true;
    EXPECT_EQ(v.GetRm(a, 60, 20), 340);
    EXPECT_FALSE(a) << "within sMax the last row holds";
}

TEST(MatValues, CreepRuptureBetweenTemperatureRows)
{
    tMatValues v(nullptr, nullptr);
    // Here the third argument is a temperature and the points run over time. Unlike thickness
    // rows, neighbouring temperature rows are interpolated: each is evaluated at the time, then a
    // line is drawn between the two results.
    v.SetRow(ptSRt, 0, 500, {{10000, 200}, {100000, 150}});
    v.SetRow(ptSRt, 1, 550, {{10000, 120}, {100000, 80}});
    // One flag is carried through all calls, so a false after a true shows that the getter clears
    // it.
    bool a = true;
    // Half-way between 150 at 500 degC and 80 at 550 degC: 115.
    EXPECT_NEAR(double(v.GetSRt(a, 525, 100000)), 115, 1e-9);
    EXPECT_FALSE(a);
    EXPECT_NEAR(double(v.GetSRt(a, 600, 100000)), 80, 1e-9);
    EXPECT_TRUE(a) << "above the last temperature row";
    EXPECT_NEAR(double(v.GetSRt(a, 500, 300000)), 150, 1e-9);
    EXPECT_TRUE(a) << "beyond the last time";
    // 55000 h lies half-way: 175 at 500 degC, 100 at 550 degC, 137.5 at 525 degC.
    EXPECT_NEAR(double(v.GetSRt(a, 525, 55000)), 137.5, 1e-9);
    EXPECT_FALSE(a);
}

class MatValueTable : public testing::Test
{
protected:
    MatValueTable()
    {
        for (const TTableLayout& l : MatDBTableLayouts())
            if (l.Name == "MatValueTab")
                CreateTableFromLayout(FTab, l);
            else if (l.Name == "Material")
                CreateTableFromLayout(FMat, l);
        // The index names columns, so it is set only after the layout has created them.
        FTab.SetIndexFieldNames("MatNo;PropType;MatValueTab");
        FMat.SetIndexFieldNames("MatNo");
        // Values go in by column position; the last one, 60, is the thickness that the tests read
        // back as sMax.
        FMat.AppendRecord({TFieldValue(7), TFieldValue("1.0345"), TFieldValue(11), TFieldValue(60.0)});
    }
    void AddRow(int matNo, int type, int order, double s, std::vector<double> points)
    {
        // The order must match the table's columns. The points are a flat list of argument and
        // value in turn, and a list shorter than twelve points leaves the remaining fields empty.
        std::vector<TFieldValue> row{TFieldValue(matNo), TFieldValue(type), TFieldValue(order),
                                     TFieldValue(s)};
        for (double p : points) row.emplace_back(p);
        FTab.AppendRecord(row);
    }
    TClientDataSet FTab{"MatValueTab"};
    TClientDataSet FMat{"Material"};
};

TEST_F(MatValueTable, EveryRowOfAHundredIsTaken)
{
    // 120 rows of one type, stored in reverse order: the table's index puts them in order.
    for (int r = 120; r >= 1; --r) AddRow(7, ptSRt, r, 100 + r, {1000, double(r)});
    // Two rows that must not be mixed in: another property of the same material and the same
    // property of another material.
    AddRow(7, ptRm, 1, 0, {20, 410});
    AddRow(8, ptSRt, 1, 0, {1000, 1});
    tMatValues v(&FTab, &FMat);
    v.ReadFromDB(7);
    EXPECT_EQ(v.sMax(), 60);
    EXPECT_TRUE(v.ValueOk(ptSRt));
    // Rows count from 0 here but from 1 in the table, so index 99 is the row written with r = 100:
    // s = 100 + 100 and y = 100.
    EXPECT_TRUE(v.Row(ptSRt, 99).b);
    EXPECT_EQ(v.Row(ptSRt, 99).s, 200);
    EXPECT_EQ(v.Row(ptSRt, 99).e[0].y, 100);
    EXPECT_EQ(v.Row(ptSRt, 0).s, 101);
    EXPECT_TRUE(v.ValueOk(ptRm));
    EXPECT_FALSE(v.Row(ptRm, 1).b);
    EXPECT_FALSE(v.ValueOk(ptLambda));
    // ValueRead tells that a type has been looked up, ValueOk that it has rows. A type can thus be
    // known to be empty.
    EXPECT_TRUE(v.ValueRead(ptLambda));
    EXPECT_TRUE(IsNA(v.Row(ptRm, 0).e[1].t)) << "an empty field is not available";
}

TEST_F(MatValueTable, ADocumentsCopyWinsOverTheDatabase)
{
    // If the database were used, 200 would give about 12.95 and not NA.
    AddRow(7, ptBeta20, 1, 0, {20, 12, 400, 14});
    // A document whose expansion table was read with no rows.
    TMxFile file;
    TLumBinaryTag* tag = file.AddTag(file.ItemsTag(), "MatValues", nullptr, false, false);
    file.AddLongIntAttr(tag, "MatNo", 7);
    TLumBinaryTag* item = file.AddTag(tag, "Item_17", nullptr, false, false);
    // The number in "Item_17" is the property type. Marked as read but without rows, the type
    // counts as settled, which keeps the database from filling it in.
    file.AddBooleanAttr(item, "ValueOk", true);
    file.AddBooleanAttr(item, "MatValueRead", true);

    tMatValues v(&FTab, &FMat);
    v.LoadFromTag(file, tag);
    bool a = true;
    EXPECT_TRUE(IsNA(v.GetBeta20(a, 200)));
    EXPECT_FALSE(a);
    // A type the document did not carry is read from the database when first needed.
    FTab.First();
    // Added only after the document was loaded, so finding it proves that the lookup happens at
    // the first request.
    AddRow(7, ptLambda, 1, 0, {20, 50});
    EXPECT_EQ(v.GetLambda(a, 20), 50);
}

TEST(MatValues, TagRoundTrip)
{
    tMatValues v(nullptr, nullptr);
    v.SetRow(ptRm, 0, 0, {{20, 360}, {100, 340}});
    v.SetRow(ptRm, 1, 16, {{20, 350}});
    v.SetRow(ptSRt, 0, 500, {{10000, 200}, {100000, 150}});
    v.SetSMax(40);
    v.SetMatNo(v.MatNo()); // unchanged number keeps the rows

    TMxFile file;
    TLumBinaryTag* tag = file.AddTag(file.ItemsTag(), "MatValues", nullptr, false, false);
    v.SaveToTag(file, tag);
    EXPECT_TRUE(
        file.AttributeExists(file.FindFirstTag(tag, "Item_11", nullptr, false, true), "MatValueTab_1_1_t"));
    EXPECT_EQ(
        file.AttributeAsFloat(file.FindFirstTag(tag, "Item_11", nullptr, false, true), "MatValueTab_1", 0),
        16);

    tMatValues w(nullptr, nullptr);
    w.LoadFromTag(file, tag);
    EXPECT_EQ(w.MatNo(), v.MatNo());
    EXPECT_EQ(w.sMax(), 40);
    // All types are compared, including those without rows, and one row more than was set, so rows
    // invented by saving or loading would show up.
    for (int p = cFirstMatPropType; p <= cLastMatPropType; ++p) {
        EXPECT_EQ(w.ValueOk(p), v.ValueOk(p)) << p;
        for (int r = 0; r < 3; ++r) {
            EXPECT_EQ(w.Row(p, r).b, v.Row(p, r).b) << p << " " << r;
            if (!v.Row(p, r).b) continue;
            EXPECT_EQ(w.Row(p, r).s, v.Row(p, r).s);
            for (int i = 0; i < cMatValuePoints; ++i) {
                EXPECT_EQ(IsNA(w.Row(p, r).e[i].t), IsNA(v.Row(p, r).e[i].t));
                // Where t is NA the point is unused and its y is not compared.
                if (IsAvail(v.Row(p, r).e[i].t)) {
                    EXPECT_EQ(w.Row(p, r).e[i].y, v.Row(p, r).e[i].y);
                }
            }
        }
    }
    bool a = false;
    EXPECT_EQ(w.GetRm(a, 20, 20), 350);

    // No tag: cleared, no material.
    w.LoadFromTag(file, nullptr);
    EXPECT_EQ(w.MatNo(), -1);
    EXPECT_FALSE(w.ValueOk(ptRm));
}

TEST(MatValues, HelpVariablesAreTheEndsOfTheLambdaAndETables)
{
    tMatValues v(nullptr, nullptr);
    v.SetRow(ptLambda, 0, 0, {{100, 50}, {400, 44}});
    v.SetRow(ptEM, 0, 0, {{20, 212}, {40, 210}});
    Extended lt, ly, et, ey, lft, lfy, eft, efy;
    // Each pair is a temperature and its value. The first two pairs are the last points of the
    // lambda and E tables, the other two their first points. Raising 40 to 50 changes only the
    // temperature: ey stays 210, the value tabulated at 40.
    v.GetHelpVariables(lt, ly, et, ey, lft, lfy, eft, efy);
    EXPECT_EQ(lt, 400);
    EXPECT_EQ(ly, 44);
    EXPECT_EQ(et, 50) << "a last temperature below 50 is raised to 50";
    EXPECT_EQ(ey, 210);
    EXPECT_EQ(lft, 100);
    EXPECT_EQ(lfy, 50);
    EXPECT_EQ(eft, 20);
    EXPECT_EQ(efy, 212);
}

TEST(MatPoly, ClampsToTheRangeAndSaysSo)
{
    tMatPoly p;
    // The line is 52 - 0.01 t. At -50 the clamp to -10 gives 52.1 instead of 52.5, and at 700 the
    // clamp to 600 gives 46 instead of 45. A limit of NA switches off that bound, and with it the
    // flag.
    p.SetCoefficients(52, -0.01L, 0, 0, 0);
    p.SetOk(true);
    const struct
    {
        Extended t, tMin, tMax, expected;
        bool flag;
    } cases[] = {
        {100, -10, 600, 51, false},   {-50, -10, 600, 52.1L, true}, // evaluated at tMin
        {700, -10, 600, 46, true},    {700, -10, NA, 45, false},    // no upper bound
        {-50, NA, 600, 52.5L, false},
    };
    for (const auto& c : cases) {
        bool a = false;
        EXPECT_NEAR(double(p.GetPolyValue(a, c.t, c.tMin, c.tMax)), double(c.expected), 1e-12) << double(c.t);
        EXPECT_EQ(a, c.flag) << double(c.t);
    }
    // Unlike the table lookups, the polynomial only ever raises the flag. A caller must set it to
    // false first, and can pass one flag through several evaluations to learn whether one of them
    // was clamped.
    bool a = true;
    p.GetPolyValue(a, 100, -10, 600);
    EXPECT_TRUE(a) << "never cleared";
    p.SetCoefficients(1, 2, 3, 4, 5);
    // 1 + 2 x 2 + 3 x 4 + 4 x 8 + 5 x 16 = 129; at 2 each power has a different weight, so swapped
    // coefficients would show.
    EXPECT_EQ(p.GetPolyValue(a, 2, NA, NA), 1 + 4 + 12 + 32 + 80);
    EXPECT_TRUE(IsNA(p.GetPolyValue(a, NA, 0, 10)));
}

TEST(MatPoly, ReadTagAndAssign)
{
    TClientDataSet polys("MatGroupPoly");
    for (const TTableLayout& l : MatDBTableLayouts())
        if (l.Name == "MatGroupPoly") CreateTableFromLayout(polys, l);
    polys.AppendRecord(
        {TFieldValue(4), TFieldValue(18), TFieldValue(52.0), TFieldValue(-0.01), TFieldValue()});
    tMatPoly p;
    p.ReadFromDB(&polys, 4);
    EXPECT_TRUE(p.ok());
    EXPECT_EQ(p.c0(), 52);
    EXPECT_EQ(p.c2(), 0) << "an empty coefficient counts as 0";
    // No row has key 5. Only ok() tells this, as the old coefficients remain, so it must be
    // checked before the polynomial is used.
    p.ReadFromDB(&polys, 5);
    EXPECT_FALSE(p.ok());
    EXPECT_EQ(p.c0(), 52) << "coefficients unchanged";
    // Read again to bring ok() back to true before saving; the loaded copy is expected to be ok.
    p.ReadFromDB(&polys, 4);

    TMxFile file;
    TLumBinaryTag* tag = file.AddTag(file.ItemsTag(), "LambdaPoly", nullptr, false, false);
    p.SaveToTag(file, tag);
    tMatPoly q;
    q.LoadFromTag(file, tag);
    EXPECT_TRUE(q.ok());
    EXPECT_EQ(q.c1(), p.c1());
    tMatPoly r;
    r.Assign(q);
    EXPECT_EQ(r.c0(), 52);
    EXPECT_TRUE(r.ok());
}

} // namespace
