#include "foundation/text/BasicProc.h"
#include "foundation/numbers/MathUtil.h"
#include "foundation/ui/ScriptedUiService.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QLocale>
#include <QObject>
#include <QTemporaryDir>
#include <cerrno>
#include <gtest/gtest.h>

namespace {

QString S(const char* utf8)
{
    return QString::fromUtf8(utf8);
}

struct FormatCase
{
    int Digits;
    bool Fix;
    int Step;
    Extended Value;
    const char* Expected;
};

TEST(MxFormatFloat, TableOfValues)
{
    const FormatCase cases[] = {
        {4, false, 3, 0, "0.0"},
        {4, false, 3, 1234.567L, "1,235"},
        {4, false, 3, -1234.5L, "-1,235"},
        {4, false, 3, 0.0123456L, "0.01235"},
        {4, false, 3, 0.005L, "5.0 E-3"},
        {4, false, 3, 0.0001234L, "123.4 E-6"},
        {4, false, 3, 12345678, "12.35 E6"},
        {4, false, 3, 1000000, "1.0 E6"},
        {4, false, 3, NA, ""},
        {4, false, 3, 1E-110L, "0.0"},
        {4, false, 1, 12345678, "1.235 E7"},
        // Rounding across a power of ten decides the notation after rounding.
        {4, false, 3, 999999.6L, "1.0 E6"},
        {4, false, 3, 0.0099996L, "0.01"},
        {4, false, 3, 0.01L, "0.01"},
        {4, false, 3, 0.00999L, "9.99 E-3"},
        {6, false, 3, 999999, "999,999"},
        {4, false, 3, 999999, "1.0 E6"},
        {4, false, 3, -0.0005L, "-500.0 E-6"},
        // Exponent limits: 1E100 and more is not shown, below 1E-99 is zero.
        {4, false, 3, 1E99L, "1.0 E99"},
        {4, false, 3, 1E102L, ""},
        {4, false, 3, -1E102L, ""},
        {4, false, 3, 1E-99L, "1.0 E-99"},
        {4, false, 3, 1E-100L, "0.0"},
        {4, false, 1, 1E100L, ""},
        {4, false, 1, 1E99L, "1.0 E99"},
        {3, false, 3, 1.5E-5L, "15.0 E-6"},
        // Only the value's digits: a decimal only where the significant digits reach it.
        {5, false, 3, 3867.34L, "3,867.3"},
        {4, false, 3, 3867.34L, "3,867"},
        {5, false, 3, 41695.39L, "41,695"},
        {5, false, 3, 103769, "103,770"},
        {5, false, 3, 1484.84L, "1,484.8"},
        {5, false, 3, 50000, "50,000"},
        {5, false, 3, 1.39994L, "1.3999"},
        {5, false, 3, 25.0172L, "25.017"},
        {2, false, 3, 15, "15"},
        {2, false, 3, 1.5L, "1.5"},
        // No rounding to significant digits: up to five decimals.
        {0, false, 3, 1234.5678L, "1,234.5678"},
        {0, false, 3, 1.0L / 3, "0.33333"},
        {0, false, 3, 2.5E7L, "25.0 E6"},
        // Fixed decimals: as many as the significant digits call for.
        {4, true, 3, 1234.567L, "1,235"},
        {4, true, 3, 12.3456L, "12.35"},
        {4, true, 3, 0.5L, "0.500"},
        {4, true, 3, 0, "0.000"},
        {4, true, 3, 1000000, "1.000 E6"},
        {4, true, 3, 0.0123456L, "0.01235"},
        {0, false, 3, -0.000001L, "-1.0 E-6"},
        {0, false, 3, 1.23456789E-7L, "123.45679 E-9"},
    };
    const TMxNumberFormat english;
    for (const FormatCase& c : cases)
        EXPECT_EQ(MxFormatFloat(c.Digits, c.Fix, c.Step, c.Value, english).toStdString(), c.Expected)
            << c.Digits << " " << c.Fix << " " << c.Step << " " << static_cast<double>(c.Value);
}

TEST(MxFormatFloat, NotANumberAndInfinityAreEmpty)
{
    const TMxNumberFormat english;
    EXPECT_EQ(MxFormatFloat(4, false, 3, std::numeric_limits<Extended>::quiet_NaN(), english), QString());
    EXPECT_EQ(MxFormatFloat(4, false, 3, std::numeric_limits<Extended>::infinity(), english), QString());
    EXPECT_EQ(MxFormatFloat(4, false, 3, -std::numeric_limits<Extended>::infinity(), english), QString());
    // A step of 0 is no step at all rather than a division by zero.
    EXPECT_EQ(MxFormatFloat(4, false, 0, 12345678, english), S("1.235 E7"));
}

TEST(MxFormatFloat, LocaleSeparators)
{
    TMxNumberFormat german;
    german.DecimalSeparator = S(",");
    german.ThousandSeparator = S(".");
    EXPECT_EQ(MxFormatFloat(4, false, 3, 1234.567L, german), S("1.235"));
    EXPECT_EQ(MxFormatFloat(7, false, 3, 123456.7L, german), S("123.456,7"));
    EXPECT_EQ(MxFormatFloat(4, false, 3, 12345678, german), S("12,35 E6"));

    const QLocale saved;
    QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
    const QString viaLocale = MxFormatFloat(4, false, 3, -1234.5L);
    QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
    const QString viaEnglish = MxFormatFloat(4, false, 3, -1234.5L);
    QLocale::setDefault(saved);
    EXPECT_EQ(viaLocale, S("-1.235"));
    EXPECT_EQ(viaEnglish, S("-1,235"));
}

TEST(CompareVersions, BuildNumbers)
{
    struct Case
    {
        const char* A;
        const char* B;
        TVersionCompare Expected;
    };
    const Case cases[] = {
        {"7.0.3.45", "7.0.3", vcNewer},   {"7.0.3", "7.0.3.45", vcOlder},    {"7.0.3", "7.0.3.0", vcEqual},
        {"7.0.3", "7.1", vcInvalid},      {"7.0.3.45", "7.0.3.45", vcEqual}, {"7.1.0.0", "7.0.9.99", vcNewer},
        {"6.99.9.9", "7.0.0.0", vcOlder}, {"7.0.10.0", "7.0.9.0", vcNewer},  {"x.0.1", "7.0.1", vcInvalid},
        {"", "7.0.1", vcInvalid},         {"2147484.0.0.0", "7.0.0.0", vcInvalid}, {"7.0.0.0", "2147484.0.0", vcInvalid},
    };
    for (const Case& c : cases) EXPECT_EQ(CompareVersions(S(c.A), S(c.B)), c.Expected) << c.A << " / " << c.B;
}

TEST(ComponentNames, UniqueInTheOwnerChain)
{
    QObject form;
    form.setObjectName(S("Form1"));
    QObject panel(&form);
    panel.setObjectName(S("Panel"));
    QObject panel1(&form);
    panel1.setObjectName(S("panel1"));
    QObject group(&form);
    group.setObjectName(S("Group"));
    QObject fresh(&group);

    EXPECT_EQ(FindUniqueName(&fresh, S("Panel")), S("Panel2"));
    EXPECT_FALSE(ValidName(&group, &fresh, QString(), S("PANEL")));
    EXPECT_TRUE(ValidName(&group, &fresh, S("Panel"), S("panel"))); // a change of case only
    EXPECT_TRUE(ValidName(&group, &fresh, QString(), S("Edit")));
    EXPECT_TRUE(ValidName(nullptr, &fresh, QString(), S("Panel")));

    NickName(S("Panel"), &fresh);
    EXPECT_EQ(fresh.objectName(), S("Panel2"));
    NickName(S("Edit"), &fresh); // a named object keeps its name
    EXPECT_EQ(fresh.objectName(), S("Panel2"));
    EXPECT_NO_THROW(NickName(S("Edit"), nullptr));
    EXPECT_EQ(FindUniqueName(nullptr, S("Edit")), S("Edit"));
}

TEST(ExecuteFile, WaitTimeOutAndDetached)
{
    TScriptedUiService ui;
    TUiServiceScope scope(ui);
    QTemporaryDir dir;

    // Waiting: the program ran to its end in the given folder, events ran meanwhile.
    ASSERT_TRUE(ExecuteFile(S("/bin/sh"), {S("-c"), S("sleep 0.3; pwd > out.txt")}, dir.path(), 0, true, 0));
    QFile out(dir.filePath(S("out.txt")));
    ASSERT_TRUE(out.open(QIODevice::ReadOnly));
    EXPECT_EQ(QDir(QString::fromLocal8Bit(out.readAll().trimmed())).canonicalPath(),
              QDir(dir.path()).canonicalPath());
    bool pumped = false;
    for (const auto& c : ui.Calls()) pumped = pumped || c.kind == TScriptedUiService::Call::ckProcessEvents;
    EXPECT_TRUE(pumped);

    // Time-out: false when the program ended within it, true when it still runs.
    EXPECT_FALSE(ExecuteFile(S("/bin/true"), {}, QString(), 0, false, 5000));
    QElapsedTimer t;
    t.start();
    EXPECT_TRUE(ExecuteFile(S("/bin/sleep"), {S("1")}, QString(), 0, false, 100));
    EXPECT_LT(t.elapsed(), 900);

    EXPECT_TRUE(ExecuteFile(S("/bin/true"), {}, QString(), 0, false, 0));
    for (bool wait : {true, false})
        EXPECT_FALSE(ExecuteFile(dir.filePath(S("fehlt")), {}, QString(), 0, wait, 0)) << wait;

    // A command line is split, not given to a shell: the ";" is an argument.
    EXPECT_TRUE(WinExecAndWait(S("/bin/sh -c \"exit 0\" ; touch ") + dir.filePath(S("no")), true, 0));
    EXPECT_FALSE(QFile::exists(dir.filePath(S("no"))));
    EXPECT_FALSE(WinExecAndWait(QString(), true, 0));
}

TEST(ExWinFunction, ShowsTheSystemErrorOnFailure)
{
    TScriptedUiService ui;
    TUiServiceScope scope(ui);
    EXPECT_TRUE(ExWinFunction(true));
    EXPECT_TRUE(ui.Calls().empty());
    errno = ENOENT;
    EXPECT_FALSE(ExWinFunction(false));
    ASSERT_EQ(ui.MessageCalls().size(), 1u);
    const auto& m = ui.MessageCalls()[0].Message;
    EXPECT_TRUE(m.Msg.startsWith(S("Windowsfehler: "))) << m.Msg.toStdString();
    EXPECT_GT(m.Msg.size(), 15);
    EXPECT_EQ(m.DlgType, mtError);
    EXPECT_EQ(m.Buttons, MsgButtons({mbOK}));
}

TEST(MultiColor, ScalesEachPart)
{
    EXPECT_EQ(MultiColor(0x804020, 0.5L), 0x402010);
    EXPECT_EQ(MultiColor(clWhite, 1), clWhite);
    EXPECT_EQ(MultiColor(0x102030, 0), 0);
    // A part is kept below 256 rather than spilling into its neighbour.
    EXPECT_EQ(MultiColor(0x00C080, 2), 0x00FFFF);
}

TEST(FileOperation, CopyMoveRenameDelete)
{
    TScriptedUiService ui;
    TUiServiceScope scope(ui);
    QTemporaryDir dir;
    const QString a = dir.filePath(S("a.txt"));
    {
        QFile f(a);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("a");
    }
    ASSERT_TRUE(QDir(dir.path()).mkdir(S("sub")));
    const QString sub = dir.filePath(S("sub"));

    FileOperation(a, sub, FO_COPY, FOF_NOCONFIRMATION);
    EXPECT_TRUE(QFile::exists(sub + S("/a.txt")));
    FileOperation(a, dir.filePath(S("b.txt")), FO_RENAME, 0);
    EXPECT_FALSE(QFile::exists(a));
    EXPECT_TRUE(QFile::exists(dir.filePath(S("b.txt"))));

    // Overwriting asks; "No" leaves both files.
    ui.ScriptResult(mrNo);
    FileOperation(dir.filePath(S("b.txt")), sub + S("/a.txt"), FO_MOVE, 0);
    EXPECT_TRUE(QFile::exists(dir.filePath(S("b.txt"))));
    EXPECT_EQ(ui.MessageCalls().size(), 1u);

    ui.ScriptResult(mrNo);
    FileOperation(dir.filePath(S("b.txt")), QString(), FO_DELETE, 0);
    EXPECT_TRUE(QFile::exists(dir.filePath(S("b.txt"))));
    FileOperation(dir.filePath(S("b.txt")), QString(), FO_DELETE, FOF_NOCONFIRMATION);
    EXPECT_FALSE(QFile::exists(dir.filePath(S("b.txt"))));
}

} // namespace
