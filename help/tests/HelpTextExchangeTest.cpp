// The text lists of the help authoring: export lines, the contents' indentation, the caption pairs of the
// import and their candidates.

#include "help/project/HelpTextExchange.h"

#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

TEST(HelpTextExport, NodeLinesJoinTheirFieldsByTabs)
{
    // With a file the fields are caption, path, state and references; without one, path and state
    // are left out, so state 3 of the second row does not show. References are trimmed, quoted and
    // joined by a comma and a blank. The tab before the references stays even when there are none.
    const struct
    {
        const char* caption;
        const char* subDir;
        const char* file;
        int state;
        QStringList refs;
        const char* line;
    } cases[] = {
        {"Druck", "", "", 0, {}, "Druck\t"},
        {"Druck", "", "", 3, {QStringLiteral("Proj\\pic\\a.gif")}, "Druck\t\"Proj\\pic\\a.gif\""},
        {"Druck", "Proj", "p1.htm", 4, {QStringLiteral(" Proj\\pic\\a.gif "), QStringLiteral("Common\\s.css")},
         "Druck\tProj\\p1.htm\t4\t\"Proj\\pic\\a.gif\", \"Common\\s.css\""},
        // An empty folder leaves the backslash in front of the file name.
        {"Druck", "", "p1.htm", 0, {}, "Druck\t\\p1.htm\t0\t"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(NodeExportLine(QLatin1String(c.caption), QLatin1String(c.subDir), QLatin1String(c.file), c.state, c.refs),
                  QLatin1String(c.line));
}

TEST(HelpTextExport, ContentsLinesIndentFourBlanksPerLevelAndLoseTheirTabs)
{
    // Level 2 gives eight blanks, and the tab inside the caption becomes four more between C and
    // D.
    const QStringList lines = TOCExportLines({{0, QStringLiteral("A")}, {1, QStringLiteral("B")}, {2, QStringLiteral("C\tD")}});
    EXPECT_EQ(lines, (QStringList{QStringLiteral("A"), QStringLiteral("    B"), QStringLiteral("        C    D")}));
    EXPECT_EQ(ExportText(lines), QStringLiteral("A\r\n    B\r\n        C    D\r\n"));
}

TEST(HelpTextExport, TheFileIsWindows1252AndAFailedWriteIsTold)
{
    QTemporaryDir dir;
    QString error;
    const QString path = dir.filePath(QLatin1String(cTOCExportName));
    ASSERT_TRUE(WriteExportText(path, QStringLiteral("Übersicht €\r\n"), error)) << error.toStdString();
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    // The literal is split because the b and e after \xDC would be read as further hex digits. The
    // euro sign is byte 0x80 in Windows-1252.
    EXPECT_EQ(f.readAll(), QByteArray("\xDC" "bersicht \x80\r\n"));
    // The path goes through an existing plain file, so it cannot be created whatever rights the
    // user has.
    EXPECT_FALSE(WriteExportText(path + QStringLiteral("/below/a/file.txt"), QStringLiteral("x"), error));
    EXPECT_FALSE(error.isEmpty());
}

TEST(HelpTextImport, LinesSplitAtTheFirstTabAndAreTrimmed)
{
    // The text mixes CR LF, LF and CR line ends, and trimming also takes the control character
    // \x01. The blank line gives an empty pair, but the line end that closes the text adds no
    // sixth one.
    const std::vector<TCaptionPair> pairs =
        ReadCaptionPairs(QStringLiteral("A\tOverview\r\n    B \t Pressure\x01\nnur Text\r  C\tT1\tT2\r\n\r\n"));
    ASSERT_EQ(pairs.size(), 5u);
    // Text without a tab goes to the English side with an empty German one; a second tab stays
    // part of the English text.
    const TCaptionPair expected[] = {{QStringLiteral("A"), QStringLiteral("Overview")},
                                     {QStringLiteral("B"), QStringLiteral("Pressure")},
                                     {QString(), QStringLiteral("nur Text")},
                                     {QStringLiteral("C"), QStringLiteral("T1\tT2")},
                                     {QString(), QString()}};
    // The size must have been asserted before, as the loop indexes the five expected pairs by the
    // count of those read.
    for (std::size_t i = 0; i < pairs.size(); ++i) {
        EXPECT_EQ(pairs[i].German, expected[i].German) << i;
        EXPECT_EQ(pairs[i].English, expected[i].English) << i;
    }
    EXPECT_TRUE(ReadCaptionPairs(QString()).empty());
}

TEST(HelpTextImport, CandidatesMatchWithoutCaseAndAreKeptOnce)
{
    // Three lines match Druck, but "pressure" differs from "Pressure" just in case and is dropped,
    // so two candidates remain in the order and spelling of their first appearance.
    const std::vector<TCaptionPair> pairs = ReadCaptionPairs(
        QStringLiteral("Druck\tPressure\r\nDRUCK\tpressure\r\ndruck\tPressure drop\r\nTemperatur\t\r\nohne Tab\r\n"));
    EXPECT_EQ(TranslationCandidates(pairs, QStringLiteral("Druck")),
              (QStringList{QStringLiteral("Pressure"), QStringLiteral("Pressure drop")}));
    EXPECT_EQ(TranslationCandidates(pairs, QStringLiteral("dRuCk")).size(), 2);
    EXPECT_TRUE(TranslationCandidates(pairs, QStringLiteral("Dichte")).isEmpty());
    // An empty English column and a line without TAB translate nothing.
    EXPECT_TRUE(TranslationCandidates(pairs, QStringLiteral("Temperatur")).isEmpty());
    // The line without a tab has an empty German side, yet an empty caption must not match it.
    EXPECT_TRUE(TranslationCandidates(pairs, QString()).isEmpty());
}

} // namespace
