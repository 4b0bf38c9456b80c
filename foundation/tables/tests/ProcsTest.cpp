#include "foundation/numbers/MathUtil.h"
#include "foundation/tables/ClientDataSet.h"
#include "foundation/tables/TableCsv.h"
#include "foundation/tables/TableProcs.h"
#include "foundation/tables/tests/TableTestUtil.h"
#include "foundation/ui/ScriptedUiService.h"

#include <QLocale>
#include <gtest/gtest.h>

TEST(TableProcs, GetDBExtValueNeverRaises)
{
    TClientDataSet t("cdsValveDat7");
    MakeValves(t);
    t.Last(); // DNValue null, Kind null
    EXPECT_TRUE(IsNA(GetDBExtValue(t.FieldByName("DNValue"))));
    EXPECT_EQ(GetDBExtValue(t.FieldByName("DNValue"), true), 0);
    EXPECT_TRUE(IsNA(GetDBExtValue(nullptr)));
    t.First();
    EXPECT_EQ(GetDBExtValue(t.FieldByName("DNValue")), 50);
    EXPECT_EQ(GetDBExtValue(t.FieldByName("StandardId")), 1);
    EXPECT_TRUE(IsNA(GetDBExtValue(t.FieldByName("Name"))));
    t.Close();
    TField* gone = t.FindField("DNValue");
    EXPECT_EQ(gone, nullptr);
}

TEST(TableProcs, ClipboardRowsBecomeRecords)
{
    TScriptedUiService ui;
    TUiServiceScope scope(ui);
    const QLocale saved;
    QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
    TClientDataSet t("Points");
    t.FieldDefs().Add("x", ftFloat);
    t.FieldDefs().Add("n", ftInteger);
    t.FieldDefs().Add("s", ftString, 5);
    t.CreateDataSet();
    ui.SetClipboardText("1,5\t2\tab\textra\r\n\t\t\r\nabc\tx\t\r\n2,25\t\tlonger text\n");
    EXPECT_TRUE(ClipboardToCDS(t));
    QLocale::setDefault(saved);
    // The row of tabs and the row whose conversions all failed appended nothing.
    ASSERT_EQ(t.RecordCount(), 2);
    t.First();
    EXPECT_EQ(t.FieldByName("x")->AsFloat(), 1.5);
    EXPECT_EQ(t.FieldByName("n")->AsInteger(), 2);
    EXPECT_EQ(t.FieldByName("s")->AsString(), "ab");
    t.Next();
    EXPECT_EQ(t.FieldByName("x")->AsFloat(), 2.25);
    EXPECT_TRUE(t.FieldByName("n")->IsNull());
    EXPECT_EQ(t.FieldByName("s")->AsString(), "longe");

    ui.SetClipboardText("7\t1\tz");
    EXPECT_FALSE(ClipboardToCDS(t, [] { return false; }));
    ui.SetClipboardText(QString());
    EXPECT_FALSE(ClipboardToCDS(t));
    EXPECT_EQ(t.RecordCount(), 2);
}

TEST(TableProcs, BuiltInTableAndAttributePayload)
{
    TClientDataSet std("DevavuStandard");
    std::vector<TFieldDef> defs(2);
    defs[0].Name = "StandardId";
    defs[0].DataType = ftInteger;
    defs[1].Name = "StandardName";
    defs[1].DataType = ftString;
    defs[1].Size = 30;
    CreateBuiltInTable(std, defs, {{1, "DIN"}, {2, "ANSI"}, {3, "DIN + ANSI"}});
    EXPECT_EQ(std.RecordCount(), 3);
    EXPECT_EQ(std.ChangeCount(), 0);
    EXPECT_TRUE(std.Locate("STANDARDID", 3));
    EXPECT_EQ(std.FieldByName("StandardName")->AsString(), "DIN + ANSI");

    QByteArray payload;
    std.AppendRecord({4, "ISO"});
    ASSERT_TRUE(TableToAttributePayload(&std, payload));
    EXPECT_EQ(std.ChangeCount(), 0); // merged before storing
    TClientDataSet back;
    ASSERT_TRUE(TableFromAttributePayload(back, payload));
    EXPECT_EQ(back.DataPacket(), std.DataPacket());
    EXPECT_FALSE(TableFromAttributePayload(back, payload.left(payload.size() / 2)));
    EXPECT_EQ(back.RecordCount(), 4);
    std.Close();
    EXPECT_FALSE(TableToAttributePayload(&std, payload));
    EXPECT_FALSE(TableToAttributePayload(nullptr, payload));
    EXPECT_TRUE(payload.isEmpty());
}

TEST(TableCsv, TypedCsvConvertsBothWays)
{
    const QString csv = QString::fromUtf8(
        "# authored from the standard's tables\n"
        "NominalDiameterId:Integer!,DNName:String(20)=DN Name (DIN),DNValue:Float,Valid:Boolean,"
        "Modified:Date,X:Extended,Note:Memo\n"
        "1,DN 15,21.3,true,2024-05-31,0.1,\"Zeile 1\nZeile \"\"2\"\", mit Komma\"\n"
        "2,\"\",,false,,,\n"
        "3,DN 20 ü€,26.9,,,1E-300,\n");
    TClientDataSet t("COVDNTable");
    CsvToTable(csv, t);
    ASSERT_EQ(t.RecordCount(), 3);
    EXPECT_TRUE(t.FieldByName("NominalDiameterId")->Required());
    EXPECT_EQ(t.FieldByName("DNName")->DisplayLabel(), "DN Name (DIN)");
    EXPECT_EQ(t.FieldByName("DNName")->Size(), 20);
    t.First();
    EXPECT_EQ(t.FieldByName("Note")->AsString(), "Zeile 1\nZeile \"2\", mit Komma");
    EXPECT_EQ(t.FieldByName("X")->AsExtended(), 0.1L);
    EXPECT_EQ(t.FieldByName("Modified")->AsFloat(), 45443.0);
    t.Next();
    EXPECT_FALSE(t.FieldByName("DNName")->IsNull());
    EXPECT_TRUE(t.FieldByName("DNValue")->IsNull());
    t.Next();
    EXPECT_EQ(t.FieldByName("DNName")->AsString(), QString::fromUtf8("DN 20 ü€"));

    TClientDataSet u("again");
    CsvToTable(TableToCsv(t), u);
    EXPECT_EQ(u.DataPacket(), t.DataPacket());

    struct Bad
    {
        const char* csv;
        const char* line;
    } bad[] = {{"A:Integer\n1\nx\n", "Zeile 3"},
               {"A:Nope\n", "Zeile 1"},
               {"A:Integer,B:Float\n1,2\n3\n", "Zeile 3"},
               {"A:String(2)\nabc\n", "Zeile 2"},
               {"A:Integer!\n\n,\n", "Zeile"},
               {"A:String\n\"open\n", "Zeile 2"},
               {"A:String\nΩ\n", "Zeile 2"},
               {"", "Zeile 1"}};
    for (const Bad& b : bad) {
        try {
            CsvToTable(QString::fromUtf8(b.csv), u);
            ADD_FAILURE() << b.csv;
        } catch (const EDatabaseError& e) {
            EXPECT_TRUE(e.Message().contains(b.line)) << e.what();
        }
        EXPECT_EQ(u.DataPacket(), t.DataPacket()) << "a failed conversion changes nothing";
    }
}

TEST(TableCsv, CommentColumnsStayOutOfTheTable)
{
    // Notes may sit in any column but the first and hold any character; a row must still carry them.
    const QString csv = QString::fromUtf8("# Why,notes\n"
                                          "No:Integer!,#Why:nothing,Text:String(10),# Source\n"
                                          "1,\"Ω, quoted\",eins,DIN 1\n"
                                          "2,,zwei,\n");
    TClientDataSet t("Notes");
    CsvToTable(csv, t);
    ASSERT_EQ(t.FieldCount(), 2);
    EXPECT_EQ(t.Fields(0)->Def().Name, "No");
    EXPECT_EQ(t.Fields(1)->Def().Name, "Text");
    ASSERT_EQ(t.RecordCount(), 2);
    t.Last();
    EXPECT_EQ(t.FieldByName("No")->AsInteger(), 2);
    EXPECT_EQ(t.FieldByName("Text")->AsString(), "zwei");
    EXPECT_FALSE(TableToCsv(t).contains(u'#'));

    try {
        CsvToTable(QString::fromUtf8("No:Integer,#Note\n1,x\n2\n"), t);
        ADD_FAILURE() << "a row without its note column";
    } catch (const EDatabaseError& e) {
        EXPECT_TRUE(e.Message().contains("Zeile 3")) << e.what();
    }
}

TEST(TableField, DisplayFormats)
{
    struct Case
    {
        const char* format;
        Extended value;
        const char* text;
    } cases[] = {{"0.0#####", 1234.5L, "1234.5"},
                 {"0.0#####", 2, "2.0"},
                 {"0.0#####", 0.1234567891L, "0.123457"},
                 {"0.0#####", 1e-9L, "0.0"},
                 {"#,##0.00", 1234567.891L, "1,234,567.89"},
                 {"0.00", -0.004L, "0.00"},
                 {"0.000E+00", 12345, "1.235E+04"},
                 {"000", 7, "007"}};
    const QLocale saved;
    QLocale::setDefault(QLocale::c());
    for (const Case& c : cases) EXPECT_EQ(FormatFloatPattern(c.format, c.value), c.text) << c.format;
    QLocale::setDefault(saved);
}

TEST(TableField, ExponentFormatsOfEveryExtended)
{
    struct Case
    {
        const char* format;
        Extended value;
        const char* text;
    } cases[] = {{"0.000E+00", 9.9996L, "1.000E+01"},  // the mantissa rounds up to 10
                 {"0.000E+00", -9.9996L, "-1.000E+01"},
                 {"0.000E+00", 9.9994L, "9.999E+00"},
                 {"0.00E+00", 0.00099996L, "1.00E-03"},
                 {"0.000E+00", 1e-5L, "1.000E-05"},
                 {"0.000E+00", 0, "0.000E+00"},
                 {"0.000E+00", NA, "1.000E+4000"}, // beyond double
                 {"0.000E+00", 1e400L, "1.000E+400"},
                 {"0.000E+00", 2.5e-4000L, "2.500E-4000"},
                 {"00.0E+0", 12345, "12.3E+3"},
                 {"0.0E-00", 0.25L, "2.5E-01"},
                 {"0.0E-00", 2500, "2.5E03"}};
    const QLocale saved;
    QLocale::setDefault(QLocale::c());
    for (const Case& c : cases) EXPECT_EQ(FormatFloatPattern(c.format, c.value), c.text) << c.text;
    QLocale::setDefault(saved);
}

TEST(TableCalc, LookupTableGoingAwayLeavesNull)
{
    TClientDataSet base("B");
    base.FieldDefs().Add("K", ftInteger);
    auto lookup = std::make_unique<TClientDataSet>("L");
    lookup->FieldDefs().Add("K", ftInteger);
    lookup->FieldDefs().Add("V", ftString, 5);
    lookup->CreateDataSet();
    lookup->AppendRecord({1, "one"});
    base.AddLookupField("V", ftString, 5, "K", lookup.get(), "K", "V");
    base.CreateDataSet();
    base.AppendRecord({1});
    EXPECT_EQ(base.FieldByName("V")->AsString(), "one");
    lookup.reset();
    base.AppendRecord({1});
    EXPECT_TRUE(base.FieldByName("V")->IsNull());
}

TEST(TableField, TextOfNumbersFollowsTheLocale)
{
    const QLocale saved;
    TClientDataSet t("T");
    MakeValves(t);
    t.Edit();
    for (const auto& [locale, typed, shown] :
         {std::tuple{QLocale(QLocale::German, QLocale::Germany), "12,5", "12,5"},
          std::tuple{QLocale(QLocale::English, QLocale::UnitedStates), "12.5", "12.5"}}) {
        QLocale::setDefault(locale);
        t.FieldByName("DNValue")->SetAsString(typed);
        EXPECT_EQ(t.FieldByName("DNValue")->AsFloat(), 12.5);
        EXPECT_EQ(t.FieldByName("DNValue")->AsString(), shown);
    }
    EXPECT_THROW(t.FieldByName("DNValue")->SetAsString("12,5"), EDatabaseError);
    t.FieldByName("DNValue")->SetAsString("");
    EXPECT_TRUE(t.FieldByName("DNValue")->IsNull());
    QLocale::setDefault(saved);
    t.Cancel();
}
