/*
 * Checks how a table of units and significant digits is saved to and loaded from scheme files: one
 * line of numbers, one per quantity, each followed by a blank, with extension .unt for units and
 * .sgn for digits. The fixture points the global main options at a public and a private temporary
 * folder and replaces the UI by a script, so messages can be counted and questions answered. Tests
 * go either from a table to the bytes on disk or from prepared bytes to the table.
 */
#include "calcui/UnitSchemes.h"

#include "foundation/settings/UMainOptions.h"
#include "foundation/ui/ScriptedUiService.h"
#include "foundation/units/CalcUnit.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QSettings>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

class UnitSchemes : public testing::Test
{
protected:
    // The settings paths are set first because QSettings::setPath does not affect QSettings
    // objects that already exist; only then are the old options freed and new ones filled.
    UnitSchemes() : FUi(FScript)
    {
        QSettings::setPath(QSettings::IniFormat, QSettings::UserScope, FDir.filePath(QStringLiteral("user")));
        QSettings::setPath(QSettings::IniFormat, QSettings::SystemScope,
                           FDir.filePath(QStringLiteral("system")));
        FreeMainOptions();
        QDir().mkpath(Public());
        QDir().mkpath(Private());
        MainOptions().SetPublicTemplatePath(Public());
        MainOptions().SetPrivateTemplatePath(Private());
    }
    ~UnitSchemes() override { FreeMainOptions(); }

    QString Public() const { return FDir.filePath(QStringLiteral("public")) + u'/'; }
    QString Private() const { return FDir.filePath(QStringLiteral("private")) + u'/'; }

    static void Write(const QString& file, const QByteArray& bytes)
    {
        QFile f(file);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write(bytes);
    }
    static QByteArray Read(const QString& file)
    {
        QFile f(file);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<missing>");
    }

    // Order matters: FUi is built from FScript and must be destroyed before it, and the
    // constructor body needs FDir.
    QTemporaryDir FDir;
    TScriptedUiService FScript;
    TUiServiceScope FUi;
};

} // namespace

TEST_F(UnitSchemes, SeventyFiveFivesAreOneHundredFiftyCharacters)
{
    TUnitProp table;
    // With the second argument true the path comes back even though no such file exists yet; with
    // false a missing file gives an empty string.
    const QString file = SigniSchemeFile(QStringLiteral("Standard"), true, false);
    EXPECT_EQ(file, Public() + QStringLiteral("Standard.sgn"));
    ASSERT_TRUE(SaveSigniScheme(file, table, ssmOverwrite));
    const QByteArray bytes = Read(file);
    // A digit and a blank for each of 75 quantities: 2 * 75 = 150, the last blank included and no
    // line end.
    EXPECT_EQ(bytes.size(), 150);
    EXPECT_EQ(bytes, QByteArray("5 ").repeated(75));
}

TEST_F(UnitSchemes, UnitsAreWrittenInQuantityOrder)
{
    TUnitProp table;
    table.SetBasicUnit(qTemperature, 1);
    table.SetBasicUnit(qPressureBar, 2);
    table.SetBasicUnit(qPressureDropMBar, 3);
    const QString file = UnitSchemeFile(QStringLiteral("Mine"), true, true);
    EXPECT_EQ(file, Private() + QStringLiteral("Mine.unt"));
    ASSERT_TRUE(SaveUnitScheme(file, table, ssmOverwrite));
    // Positions 0 to 2 hold 1, 0 and 2, then 71 zeros fill 3 to 73, and qPressureDropMBar is last
    // at 74: 3 + 71 + 1 = 75.
    EXPECT_EQ(Read(file), "1 0 2 " + QByteArray("0 ").repeated(71) + "3 ");
}

TEST_F(UnitSchemes, AShortFileLoadsItsTokensAndZeroForTheRest)
{
    // Unit 3 must exist for temperature, otherwise the token would load as the default 0.
    ASSERT_GT(TQuantityArray().GetCount(qTemperature), 3);
    Write(Public() + QStringLiteral("Short.unt"), "3 1");
    TUnitProp table;
    // Ones beforehand make a written zero visible. Loading a file resets the whole rest, whereas
    // ReadBasicUnits with a short list resets only the position where the list ends.
    for (int q = 0; q < cQuantityCount; ++q) table.SetBasicUnit(static_cast<TQuantity>(q), 1);
    ASSERT_TRUE(LoadUnitScheme(QStringLiteral("Short"), false, table));
    EXPECT_EQ(table.GetBasicUnit(qTemperature), 3);
    EXPECT_EQ(table.GetBasicUnit(qTemperatureDifference), 1);
    for (int q = 2; q < cQuantityCount; ++q) EXPECT_EQ(table.GetBasicUnit(static_cast<TQuantity>(q)), 0) << q;
}

TEST_F(UnitSchemes, TokensAreSplitAtRunsOfBlanksAndALineEnd)
{
    // Leading and repeated blanks yield no empty tokens: 4, 6 and 7 land on the first three
    // quantities, and the carriage return does not stick to the 7. The eights are not read, so
    // qPressureMBar gets the default 5.
    Write(Public() + QStringLiteral("Blanks.sgn"), "   4    6 7\r\n8 8 8\n");
    TUnitProp table;
    ASSERT_TRUE(LoadSigniScheme(QStringLiteral("Blanks"), false, table));
    EXPECT_EQ(table.GetSignificantDigits(qTemperature), 4);
    EXPECT_EQ(table.GetSignificantDigits(qTemperatureDifference), 6);
    EXPECT_EQ(table.GetSignificantDigits(qPressureBar), 7);
    // Only the first line counts.
    EXPECT_EQ(table.GetSignificantDigits(qPressureMBar), 5);
}

TEST_F(UnitSchemes, ANonNumericTokenLoadsTheDefault)
{
    QByteArray line;
    // Index 9 is the tenth token. x7 is not read as 7: that one quantity falls to 5, while the
    // tokens around it keep their places and load as 3.
    for (int i = 0; i < 75; ++i) line += i == 9 ? "x7 " : "3 ";
    Write(Private() + QStringLiteral("Bad.sgn"), line);
    TUnitProp table;
    ASSERT_TRUE(LoadSigniScheme(QStringLiteral("Bad"), true, table));
    EXPECT_EQ(table.GetSignificantDigits(qMassFlowrate), 5); // position 10
    EXPECT_EQ(table.GetSignificantDigits(qDynamicViscosity), 3);
    EXPECT_EQ(table.GetSignificantDigits(qVolumeFlowrate), 3);
}

// A scheme with a bad token is still a scheme; a file without a single number in its line is none and is
// reported, once however often it is loaded, with the defaults loaded.
TEST_F(UnitSchemes, ALineWithoutANumberIsReportedOnceAndLoadsTheDefaults)
{
    QByteArray bad;
    for (int i = 0; i < 75; ++i) bad += i == 9 ? "x7 " : "3 ";
    const struct
    {
        const char* Name;
        QByteArray Line;
        std::size_t Reports;
    } cases[] = {
        {"OneBadToken", bad, 0},
        {"Words", "<html><body>no scheme</body></html>", 1},
        {"Binary", QByteArray("\x01\xff\xfe 7x \x80", 10), 1},
        {"Empty", "", 1},
    };
    // Each case writes a file of its own and loads it twice; the second load must add no message.
    for (const auto& c : cases) {
        const QString file = Private() + QString::fromLatin1(c.Name) + QStringLiteral(".sgn");
        Write(file, c.Line);
        const std::size_t before = FScript.MessageCalls().size();
        for (int load = 0; load < 2; ++load) {
            TUnitProp table;
            // The result is true even for a reported file; only the message and the defaults tell
            // it from a proper scheme.
            ASSERT_TRUE(LoadSigniScheme(QString::fromLatin1(c.Name), true, table));
            if (c.Reports > 0) EXPECT_EQ(table.GetSignificantDigits(qDynamicViscosity), 5) << c.Name;
        }
        const auto calls = FScript.MessageCalls();
        ASSERT_EQ(calls.size(), before + c.Reports) << c.Name;
        if (c.Reports > 0) EXPECT_TRUE(calls.back().Message.Msg.contains(QFileInfo(file).fileName())) << c.Name;
    }
}

TEST_F(UnitSchemes, ValuesAQuantityCannotShowLoadTheDefault)
{
    // Temperature has five units: degrees Celsius, Kelvin, Fahrenheit, Reaumur and Rankine.
    ASSERT_EQ(TQuantityArray().GetCount(qTemperature), 5);
    struct Case
    {
        QByteArray token;
        int unit; // loaded for qTemperature
        int digits;
    };
    // A unit must lie in 0 to 4 here and a digit count in 1 to 8; anything else gives 0 or 5. So 5
    // fails as a unit but is a valid digit count, 8 is the largest count, 9 fails as both,
    // 2147483648 is one more than a 32-bit int holds, and a plus sign is accepted.
    const Case cases[] = {
        {"0", 0, 5}, {"1", 1, 1},  {"4", 4, 4},  {"5", 0, 5},          {"8", 0, 8},
        {"9", 0, 5}, {"-1", 0, 5}, {"99", 0, 5}, {"2147483648", 0, 5}, {"+3", 3, 3},
    };
    for (const Case& c : cases) {
        Write(Public() + QStringLiteral("Range.unt"), c.token + ' ');
        Write(Public() + QStringLiteral("Range.sgn"), c.token + ' ');
        TUnitProp table;
        table.SetBasicUnit(qTemperature, 2);
        table.SetSignificantDigits(qTemperature, 2);
        ASSERT_TRUE(LoadUnitScheme(QStringLiteral("Range"), false, table));
        ASSERT_TRUE(LoadSigniScheme(QStringLiteral("Range"), false, table));
        EXPECT_EQ(table.GetBasicUnit(qTemperature), c.unit) << c.token.constData();
        EXPECT_EQ(table.GetSignificantDigits(qTemperature), c.digits) << c.token.constData();
    }
}

// A file that is not there is no error for the user: both forms of LoadUnitScheme return false
// without a message and write nothing to the table.
TEST_F(UnitSchemes, AMissingFileLeavesTheTable)
{
    TUnitProp table;
    table.SetBasicUnit(qPressureBar, 2);
    EXPECT_FALSE(LoadUnitScheme(QStringLiteral("Nowhere"), false, table));
    EXPECT_FALSE(LoadUnitScheme(Public() + QStringLiteral("Nowhere.unt"), table));
    EXPECT_EQ(table.GetBasicUnit(qPressureBar), 2);
    EXPECT_TRUE(FScript.MessageCalls().empty());
    EXPECT_TRUE(UnitSchemeFile(QStringLiteral("Nowhere"), false, false).isEmpty());
    EXPECT_FALSE(UnitSchemeExists(QStringLiteral("Nowhere"), false));
}

// Something exists under the name but cannot be read as a file, which unlike a missing file is
// shown as an error; the result is false as well and the table stays.
TEST_F(UnitSchemes, AFolderInPlaceOfTheFileIsReportedAndChangesNothing)
{
    QDir().mkpath(Public() + QStringLiteral("Folder.unt"));
    TUnitProp table;
    table.SetBasicUnit(qPressureBar, 2);
    EXPECT_FALSE(LoadUnitScheme(QStringLiteral("Folder"), false, table));
    EXPECT_EQ(table.GetBasicUnit(qPressureBar), 2);
    ASSERT_EQ(FScript.MessageCalls().size(), 1u);
    EXPECT_EQ(FScript.MessageCalls()[0].Message.DlgType, mtError);
}

TEST_F(UnitSchemes, FileNames)
{
    struct Case
    {
        QString name;
        bool isPrivate;
        QString expected; // below the test folder
    };
    // An extension is recognised without regard to case and kept as typed, so SI.UNT stays. Only a
    // complete match counts: SI.untx gets .unt added.
    const Case cases[] = {
        {QStringLiteral("SI"), false, QStringLiteral("public/SI.unt")},
        {QStringLiteral("SI.unt"), false, QStringLiteral("public/SI.unt")},
        {QStringLiteral("SI.UNT"), true, QStringLiteral("private/SI.UNT")},
        {QStringLiteral("SI.untx"), true, QStringLiteral("private/SI.untx.unt")},
        {QStringLiteral("Mein Schema"), true, QStringLiteral("private/Mein Schema.unt")},
    };
    for (const Case& c : cases)
        EXPECT_EQ(UnitSchemeFile(c.name, true, c.isPrivate), FDir.filePath(c.expected))
            << c.name.toStdString();
    // A name with a folder is a path of its own and only gets the extension.
    EXPECT_EQ(UnitSchemeFile(QStringLiteral("/tmp/x"), true, false), QStringLiteral("/tmp/x.unt"));
    EXPECT_EQ(SigniSchemeFile(QStringLiteral("/tmp/x.Sgn"), true, true), QStringLiteral("/tmp/x.Sgn"));
    Write(Private() + QStringLiteral("Here.sgn"), "5 ");
    EXPECT_TRUE(SigniSchemeExists(QStringLiteral("Here"), true));
    EXPECT_FALSE(SigniSchemeExists(QStringLiteral("Here"), false));
    EXPECT_FALSE(UnitSchemeExists(QStringLiteral("Here"), true));
}

// ssmNever refuses an existing file silently, ssmAsk leaves it to the user, and ssmOverwrite
// writes without a question. The result tells whether the file was written.
TEST_F(UnitSchemes, SaveModesOntoAnExistingFile)
{
    const QString file = Public() + QStringLiteral("Old.sgn");
    TUnitProp table;
    table.SetSignificantDigits(qTemperature, 3);
    const QByteArray expected = "3 " + QByteArray("5 ").repeated(74);

    Write(file, "old");
    EXPECT_FALSE(SaveSigniScheme(file, table, ssmNever));
    EXPECT_EQ(Read(file), "old");
    EXPECT_TRUE(FScript.MessageCalls().empty());

    FScript.ScriptResult(mrNo);
    EXPECT_FALSE(SaveSigniScheme(file, table, ssmAsk));
    EXPECT_EQ(Read(file), "old");
    ASSERT_EQ(FScript.MessageCalls().size(), 1u);
    const TMessageRequest& ask = FScript.MessageCalls()[0].Message;
    EXPECT_EQ(
        ask.Msg,
        QStringLiteral("Das Schema existiert bereits.\nMoechten Sie das bestehende Schema ueberschreiben?"));
    EXPECT_EQ(ask.DlgType, mtConfirmation);
    EXPECT_EQ(ask.Buttons, MsgButtons({mbYes, mbNo}));

    FScript.ScriptResult(mrYes);
    EXPECT_TRUE(SaveSigniScheme(file, table, ssmAsk));
    EXPECT_EQ(Read(file), expected);

    Write(file, "old");
    EXPECT_TRUE(SaveSigniScheme(file, table, ssmOverwrite));
    EXPECT_EQ(Read(file), expected);
    EXPECT_EQ(FScript.MessageCalls().size(), 2u);

    // Mode 1 and 2 write a file that is not there without asking.
    const QString fresh = Public() + QStringLiteral("Fresh.sgn");
    EXPECT_TRUE(SaveSigniScheme(fresh, table, ssmNever));
    EXPECT_TRUE(SaveSigniScheme(Public() + QStringLiteral("Fresh2.sgn"), table, ssmAsk));
    EXPECT_EQ(FScript.MessageCalls().size(), 2u);
}

TEST_F(UnitSchemes, AFailedWriteIsShownAndKeepsWhatWasThere)
{
    // plain is a file, so no path can lead through it as a folder and the write fails whatever
    // rights the user has.
    const QString plain = Public() + QStringLiteral("plain");
    Write(plain, "keep");
    TUnitProp table;
    EXPECT_FALSE(SaveUnitScheme(plain + QStringLiteral("/x.unt"), table, ssmOverwrite));
    EXPECT_FALSE(SaveSigniScheme(plain + QStringLiteral("/x.sgn"), table, ssmOverwrite));
    EXPECT_EQ(Read(plain), "keep");
    const auto calls = FScript.MessageCalls();
    ASSERT_EQ(calls.size(), 2u);
    EXPECT_EQ(calls[0].Message.DlgType, mtError);
    EXPECT_EQ(calls[0].Message.Buttons, MsgButtons({mbOK}));
    const QStringList unitLines = calls[0].Message.Msg.split(u'\n');
    ASSERT_EQ(unitLines.size(), 2);
    EXPECT_EQ(unitLines[0], QStringLiteral("Fehler beim Speichern der Einheitendefinitionen."));
    EXPECT_FALSE(unitLines[1].isEmpty());
    EXPECT_TRUE(calls[1].Message.Msg.startsWith(
        QStringLiteral("Fehler beim Speichern der Einstellung fuer signifikante Stellen.\n")));
}

TEST_F(UnitSchemes, ARoundTripKeepsEveryValue)
{
    TUnitProp table;
    for (int q = 0; q < cQuantityCount; ++q) {
        const auto quantity = static_cast<TQuantity>(q);
        // Takes the highest valid unit of each quantity and lets the digits run through 1 to 8 and
        // start again (q = 7 gives 8, q = 8 gives 1), so the values are in range and no default
        // replaces them on loading.
        table.SetBasicUnit(quantity, TQuantityArray().GetCount(quantity) - 1);
        table.SetSignificantDigits(quantity, 1 + q % 8);
    }
    ASSERT_TRUE(SaveUnitScheme(UnitSchemeFile(QStringLiteral("All"), true, true), table, ssmOverwrite));
    ASSERT_TRUE(SaveSigniScheme(SigniSchemeFile(QStringLiteral("All"), true, true), table, ssmOverwrite));
    TUnitProp back;
    ASSERT_TRUE(LoadUnitScheme(QStringLiteral("All"), true, back));
    ASSERT_TRUE(LoadSigniScheme(QStringLiteral("All"), true, back));
    EXPECT_EQ(back.BasicUnits(), table.BasicUnits());
    EXPECT_EQ(back.SignificantDigitList(), table.SignificantDigitList());
}

TEST_F(UnitSchemes, ListsByStyleAndFolder)
{
    Write(Public() + QStringLiteral("B.unt"), "");
    Write(Public() + QStringLiteral("A.unt"), "");
    Write(Private() + QStringLiteral("C.unt"), "");
    Write(Private() + QStringLiteral("D.sgn"), "");
    QStringList list;
    // The pair 0, 0 lists both folders, public first, as name:folder; 2, 1 gives the private names
    // bare, and 1, 2 the public ones with a suffix. The list is replaced on each call, A comes
    // before B although it was written later, and empty files are listed too.
    GetUnitSchemeList(list, 0, 0);
    EXPECT_EQ(list, QStringList({"A:public", "B:public", "C:private"}));
    GetUnitSchemeList(list, 2, 1);
    EXPECT_EQ(list, QStringList({"C"}));
    GetUnitSchemeList(list, 1, 2);
    EXPECT_EQ(list, QStringList({"A (Oeffentlich)", "B (Oeffentlich)"}));
    GetSigniSchemeList(list, 0, 0);
    EXPECT_EQ(list, QStringList({"D:private"}));
}

TEST(SchemeDigits, TheDigitEditStores)
{
    struct Case
    {
        const char* text;
        int digits;
    };
    // Too large an entry is cut to 8, whereas a 9 in a file loads as 5. Zero, empty and
    // non-numeric text give the default 5.
    const Case cases[] = {{"9", 8}, {"", 5}, {"x", 5}, {"0", 5}, {"1", 1}, {"8", 8}, {"3", 3}};
    for (const Case& c : cases) EXPECT_EQ(SigniOfText(QString::fromLatin1(c.text)), c.digits) << c.text;
}

TEST_F(UnitSchemes, TheShippedSchemesAreTheOptionsDefaults)
{
    // The test program lies in the program folder, beside the shipped public templates.
    const QString shipped = QCoreApplication::applicationDirPath() + QStringLiteral("/Templates/");
    MainOptions().SetPublicTemplatePath(shipped);
    // The option has the form name:folder, as in the first list above; SI:public splits into the
    // name to load and its folder.
    const QStringList unitScheme = MainOptions().UnitScheme().split(u':');
    const QStringList signiScheme = MainOptions().SigniScheme().split(u':');
    ASSERT_EQ(unitScheme, QStringList({"SI", "public"}));
    ASSERT_EQ(signiScheme, QStringList({"Standard", "public"}));
    TUnitProp table;
    for (int q = 0; q < cQuantityCount; ++q) table.SetSignificantDigits(static_cast<TQuantity>(q), 2);
    table.SetBasicUnit(qPressureBar, 3);
    ASSERT_TRUE(LoadUnitScheme(unitScheme[0], false, table));
    ASSERT_TRUE(LoadSigniScheme(signiScheme[0], false, table));
    const TQuantityArray units;
    EXPECT_EQ(units.GetUnitName(qPressureBar, table.GetBasicUnit(qPressureBar)), QStringLiteral("bar(a)"));
    EXPECT_EQ(units.GetUnitName(qTemperature, table.GetBasicUnit(qTemperature)), QStringLiteral("<deg>C"));
    EXPECT_EQ(units.GetUnitName(qMassFlowrate, table.GetBasicUnit(qMassFlowrate)), QStringLiteral("kg/h"));
    EXPECT_EQ(units.GetUnitName(qLengthMM, table.GetBasicUnit(qLengthMM)), QStringLiteral("mm"));
    EXPECT_EQ(units.GetUnitName(qHeatPower, table.GetBasicUnit(qHeatPower)), QStringLiteral("kW"));
    for (int q = 0; q < cQuantityCount; ++q)
        EXPECT_EQ(table.GetSignificantDigits(static_cast<TQuantity>(q)), 5);
    // Catches a shipped file without any number, which would also load with true and give the
    // defaults.
    EXPECT_TRUE(FScript.MessageCalls().empty());
}
