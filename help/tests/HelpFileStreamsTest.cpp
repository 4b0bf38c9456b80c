// The byte forms of the authoring tool's file lists and bookmark files, and the checksum of topic files.

#include "help/project/HelpFileStreams.h"

#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

QByteArray Int(int v)
{
    QByteArray b(4, '\0');
    for (int i = 0; i < 4; ++i) b[i] = static_cast<char>((static_cast<unsigned>(v) >> (8 * i)) & 0xFF);
    return b;
}

QByteArray Str(const QByteArray& s)
{
    return Int(static_cast<int>(s.size())) + s;
}

THudRecord FileRecord(const QString& name, int state)
{
    THudRecord r;
    r.ClassName = QStringLiteral("THelpFile");
    r.AddString(QStringLiteral("FileName"), name);
    r.AddString(QStringLiteral("RelPath"), QString());
    r.AddInteger(QStringLiteral("State"), state);
    r.AddLines(QStringLiteral("Note"), {QStringLiteral("Größe prüfen"), QString()});
    return r;
}

} // namespace

TEST(HelpFileStreams, AnEmptyListIsTheVersionTheTwoSectionNamesAndTwoZeroCounts)
{
    const QByteArray expected = Str("Vers7.0") + Str("HelpFileInfos") + Int(0) + Str("ControlInfos") + Int(0);
    const QByteArray bytes = HudBytes(THudContent());
    EXPECT_EQ(bytes.size(), 52);
    EXPECT_EQ(bytes, expected);
}

TEST(HelpFileStreams, RecordsKeepTheirPropertiesInOrderAndLeaveEmptyOnesOut)
{
    THudContent content;
    content.Files.push_back(FileRecord(QStringLiteral("Flow.htm"), 3));
    THudRecord control;
    control.ClassName = QStringLiteral("TControlForList");
    control.AddString(QStringLiteral("ControlName"), QStringLiteral("EditFlow"));
    control.AddInteger(QStringLiteral("SwitchState"), -1);
    content.Controls.push_back(control);

    const QByteArray bytes = HudBytes(content);
    // The record by hand: class, empty component name, then name, kind and value; an empty name ends it.
    const QByteArray record = Str("THelpFile") + Str("") + Str("FileName") + Int(1) + Str("Flow.htm") +
                              Str("State") + Int(0) + Int(3) + Str("Note") + Int(2) + Int(2) +
                              Str("Gr\xF6\xDF" "e pr\xFC" "fen") + Str("") + Str("");
    EXPECT_TRUE(bytes.contains(record));

    THudContent back;
    ASSERT_TRUE(ReadHud(bytes, back));
    ASSERT_EQ(back.Files.size(), 1u);
    ASSERT_EQ(back.Controls.size(), 1u);
    const THudRecord& f = back.Files[0];
    ASSERT_EQ(f.Properties.size(), 3u);
    EXPECT_EQ(f.Properties[0].Text, QStringLiteral("Flow.htm"));
    EXPECT_EQ(f.Find(QStringLiteral("RelPath")), nullptr);
    EXPECT_EQ(f.Find(QStringLiteral("State"))->Integer, 3);
    EXPECT_EQ(f.Find(QStringLiteral("Note"))->Lines, (QStringList{QStringLiteral("Größe prüfen"), QString()}));
    EXPECT_EQ(back.Controls[0].Find(QStringLiteral("SwitchState"))->Integer, -1);
}

TEST(HelpFileStreams, OlderLayoutsUnknownSectionsAndDamageAreReadAsFarAsTheyGo)
{
    const QByteArray one = HudBytes(THudContent{{FileRecord(QStringLiteral("A.htm"), 1)}, {}});
    const QByteArray recordA = one.mid(11 + 17 + 4, one.size() - (11 + 17 + 4) - 16 - 4);

    // Without the version text: a count, the file records, a string, a count, the control records.
    THudContent older;
    EXPECT_TRUE(ReadHud(Int(1) + recordA + Str("ControlInfos") + Int(0), older));
    EXPECT_EQ(older.Files.size(), 1u);

    // An unknown section ends reading without error.
    THudContent unknown;
    EXPECT_TRUE(ReadHud(Str("Vers7.0") + Str("Other") + Int(5) + Str("HelpFileInfos") + Int(1) + recordA, unknown));
    EXPECT_TRUE(unknown.Files.empty());

    // Two records, the second cut short: the first stays, the damage is told.
    const QByteArray two = Str("Vers7.0") + Str("HelpFileInfos") + Int(2) + recordA + recordA.left(recordA.size() - 7);
    THudContent damaged;
    EXPECT_FALSE(ReadHud(two, damaged));
    EXPECT_EQ(damaged.Files.size(), 1u);

    // A length beyond the end or below zero, and a huge count, are damage and allocate nothing.
    THudContent broken;
    EXPECT_FALSE(ReadHud(Str("Vers7.0") + Str("HelpFileInfos") + Int(0x7FFFFFFF), broken));
    EXPECT_FALSE(ReadHud(Str("Vers7.0") + Int(-5), broken));
    EXPECT_FALSE(ReadHud(Str("Vers7.0") + Int(1000), broken));
}

TEST(HelpFileStreams, BookmarkSetsRoundTripAndADamagedFileKeepsTheSetsBeforeIt)
{
    const TBookmarkSets sets = {{QStringLiteral("Ventil"), QStringLiteral("a\r\nb\r\n")},
                                {QStringLiteral("Leer"), QString()}};
    const QByteArray bytes = BkmBytes(sets);
    EXPECT_EQ(bytes, Str("Vers7.0") + Int(2) + Str("Ventil") + Str("a\r\nb\r\n") + Str("Leer") + Str(""));
    TBookmarkSets back;
    EXPECT_TRUE(ReadBkm(bytes, back));
    EXPECT_EQ(back, sets);
    EXPECT_FALSE(ReadBkm(bytes.left(bytes.size() - 6), back));
    EXPECT_EQ(back.size(), 1u);
}

TEST(HelpFileStreams, TheChecksumWeightsEveryCharacterButTheLastByItsPosition)
{
    EXPECT_EQ(CheckSumOfText(QByteArray()), 0);
    // "abc" CR LF: 97 + 2*98 + 3*99 + 4*13.
    EXPECT_EQ(CheckSumOfText("abc"), 642);
    EXPECT_EQ(CheckSumOfText("abc\r\n"), 642);
    // Three lines in three line-end styles, joined as "a" CR LF "bc" CR LF "d" CR LF (L = 10, the final LF
    // not counted): 97 + 2*13 + 3*10 + 4*98 + 5*99 + 6*13 + 7*10 + 8*100 + 9*13 = 2105.
    EXPECT_EQ(CheckSumOfText("a\nbc\rd\r\n"), 2105);
    // The text ends at its first NUL.
    EXPECT_EQ(CheckSumOfText(QByteArray("abc\0xyz", 7)), 642);
}

TEST(HelpFileStreams, ALongLineNoLongerOverflowsAndShortTextsKeepTheirSums)
{
    // N bytes 0xFF and CR LF: 255*N(N+1)/2 + 13*(N+1) mod 10^9, for N = 5,000,000 = 702,500,013.
    // The sum runs past 2^31 on the way, where 32-bit arithmetic failed.
    EXPECT_EQ(CheckSumOfText(QByteArray(5000000, '\xFF')), 702500013);

    QTemporaryDir dir;
    QFile f(dir.filePath(QStringLiteral("t.htm")));
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("abc");
    f.close();
    EXPECT_EQ(CheckSumOfFile(f.fileName()), 642);
    EXPECT_ANY_THROW(CheckSumOfFile(dir.filePath(QStringLiteral("missing.htm"))));
}
