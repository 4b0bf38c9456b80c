// The rules of the edition's dialogs: the order code's pattern, mask and texts, the actuator code, and the
// narrowing of the valve selection by the maker's limits.

#include "app/edition/TezDialogRules.h"
#include "app/tests/EditionTestSupport.h"

#include "databases/valvedb/DataModuleVDB.h"
#include "databases/valvedb/PressureClassField.h"
#include "foundation/tables/ClientDataSet.h"

namespace {

// Free positions of a pattern as "_", the fixed ones as themselves.
QString Shape(const TTezOrderPattern& p)
{
    // Free and Chars run in parallel, one entry per position, so a single index serves both.
    QString s;
    for (qsizetype i = 0; i < p.Length(); ++i) s += p.Free[std::size_t(i)] ? QChar(u'_') : p.Chars.at(i);
    return s;
}

TEST(EditionOrderCode, TheSizeCodeIsThatOfTheFirstLimitTheSizeIsBelow)
{
    struct TCase
    {
        Extended Dnv;
        const char* Code;
    };
    for (const TCase& c : {TCase{0, "02"}, TCase{8.99L, "02"}, TCase{9, "03"}, TCase{15, "05"},
                           TCase{25, "10"}, TCase{50, "20"}, TCase{100, "40"}, TCase{239.9L, "80"},
                           TCase{240, "??"}, TCase{400, "??"}, TCase{NA, "??"}})
        EXPECT_EQ(TezSizeCode(c.Dnv), QString::fromLatin1(c.Code)) << double(c.Dnv);
}

// The fixed frame is two characters of size code, six more up to the first hyphen, six free, a
// slash, four free, a hyphen and the size block. The prefix ends at the first hyphen, so a fifth
// character takes a position that is free with four. The block has at least ten positions: "VB6"
// leaves seven free, whereas the eleven characters of "RB801001234" leave none and make the whole
// pattern 32 long instead of 31.
TEST(EditionOrderCode, ThePatternPlacesPrefixFreePositionsSeparatorsAndTheSizeBlock)
{
    struct TCase
    {
        const char* SizeCode;
        const char* Prefix;
        const char* SndDN;
        const char* Shape;
    };
    // The question marks are split over adjacent literals because two of them followed by a hyphen
    // form a trigraph, which a compiler that honours trigraphs would replace by another character.
    for (const TCase& c : {
             // four prefix characters, empty size code text: ten free positions in the block
             TCase{"10", "ABCD", "", "10__ABCD-______/____-__________"},
             // one full stop of four characters goes: three characters and seven free
             TCase{"10", "ABCD", "V.B6", "10__ABCD-______/____-VB6_______"},
             // five characters fill positions 4 to 8
             TCase{"20", "PV100", "SB50", "20_PV100-______/____-SB50______"},
             // a short prefix: "?" where it has no character
             TCase{"03", "AB", "", "03__AB?" "?-______/____-__________"},
             TCase{"??", "", "RB80.100.1234", "??__??" "?" "?-______/____-RB801001234"},
         }) {
        SCOPED_TRACE(c.Shape);
        // TezSizeText takes the full stops out before the pattern is built, so the pattern counts
        // the shortened text: "V.B6" arrives as "VB6".
        const TTezOrderPattern p =
            TezOrderPattern(QString::fromLatin1(c.SizeCode), QString::fromLatin1(c.Prefix),
                            TezSizeText(QString::fromLatin1(c.SndDN)));
        EXPECT_EQ(Shape(p), QString::fromLatin1(c.Shape));
    }
}

// In a Qt input mask characters such as "A", "B", "D" and "0" are placeholders, so an unescaped
// prefix would become editable. The leading ">" turns input into capitals, "n" permits a letter or
// digit without requiring it, and ";." makes the full stop the blank character.
TEST(EditionOrderCode, TheMaskEscapesFixedCharactersAndTakesLettersOrDigitsAtFreePositions)
{
    const TTezOrderPattern p =
        TezOrderPattern(QStringLiteral("10"), QStringLiteral("ABCD"), QStringLiteral("VB6"));
    EXPECT_EQ(TezOrderInputMask(p),
              QStringLiteral(">\\1\\0nn\\A\\B\\C\\D\\-nnnnnn\\/nnnn\\-\\V\\B\\6nnnnnnn;."));
}

TEST(EditionOrderCode, TheInitialTextTakesTheCurrentCodeAtFreePositionsAndKeepsItsTail)
{
    const TTezOrderPattern p =
        TezOrderPattern(QStringLiteral("10"), QStringLiteral("ABCD"), QStringLiteral("VB6"));
    // Initial is the code itself, with blanks at unfilled positions; Edit is the same text as the
    // masked field shows it, with full stops there. Without a longer current code both end after
    // the size text, and the pattern's remaining free positions are not padded.
    struct TCase
    {
        const char* Current;
        const char* Initial;
        const char* Edit;
    };
    // In the second row "99" and "ZZZZ" stand at fixed positions and become "10" and "ABCD", while
    // "XY" stands at free ones and is kept; "QQQ" gives way to "VB6".
    for (const TCase& c : {
             TCase{"", "10  ABCD-      /    -VB6", "10..ABCD-....../....-VB6"},
             // the code's own fixed characters give way to the pattern's
             TCase{"99XYZZZZ-123456/7890-QQQ", "10XYABCD-123456/7890-VB6", "10XYABCD-123456/7890-VB6"},
             TCase{"10X", "10X ABCD-      /    -VB6", "10X.ABCD-....../....-VB6"},
             // a code longer than the pattern's head and the size code text keeps its tail
             TCase{"10XYABCD-123456/7890-VB6K1", "10XYABCD-123456/7890-VB6K1", "10XYABCD-123456/7890-VB6K1"},
             // a blank or sign the free position does not take is shown as the blank character
             TCase{"10 -ABCD-12 456/7890-", "10 -ABCD-12 456/7890-VB6", "10..ABCD-12.456/7890-VB6"},
         }) {
        SCOPED_TRACE(c.Current);
        const QString initial = TezOrderInitialText(p, QStringLiteral("VB6"), QString::fromLatin1(c.Current));
        EXPECT_EQ(initial, QString::fromLatin1(c.Initial));
        EXPECT_EQ(TezOrderEditText(p, initial), QString::fromLatin1(c.Edit));
    }
}

// The full stop has two meanings in the display text, and the pattern decides which applies at
// each position. In the first text the one after "10X" is free and becomes a blank, while the one
// inside "A.CD" is fixed and stays. Blanks at the end are dropped, but the four before the last
// hyphen remain because a fixed character follows them.
TEST(EditionOrderCode, TheCodeReadsBackFromTheDisplayText)
{
    const TTezOrderPattern p = TezOrderPattern(QStringLiteral("10"), QStringLiteral("A.CD"), QString());
    // A fixed full stop of the prefix stays; the blank character at free positions becomes a blank again.
    EXPECT_EQ(TezOrderCodeFromDisplay(p, QStringLiteral("10X.A.CD-12.456/....-..........")),
              QStringLiteral("10X A.CD-12 456/    -"));
    EXPECT_EQ(TezOrderCodeFromDisplay(p, QStringLiteral("10XYA.CD-123456/7890-K1........")),
              QStringLiteral("10XYA.CD-123456/7890-K1"));
}

// The two halves are looked up separately, so an unknown one does not affect the other. Joining
// uses a single blank: "C60  3" with two blanks comes back as "C60 3".
TEST(EditionActuatorCode, TheCodeSplitsOverTheTwoListsAndJoinsAgain)
{
    struct TCase
    {
        const char* Code;
        const char* Type;
        const char* Configuration;
    };
    for (const TCase& c : {TCase{"C45 2B", "C45", "2B"}, TCase{"C75 D/A", "C75", "D/A"},
                           // parts outside the lists leave the first choices
                           TCase{"C99 9Z", "C20", "2A2B"}, TCase{"", "C20", "2A2B"},
                           TCase{"C30", "C30", "2A2B"}, TCase{"C60  3", "C60", "3"}}) {
        SCOPED_TRACE(c.Code);
        // A new choice for each case, since an unknown part leaves the shown entry as it was and
        // an earlier case would otherwise show through.
        TTezActuatorChoice choice;
        choice.SetCode(QString::fromLatin1(c.Code));
        EXPECT_EQ(choice.ShownActuatorType(), QString::fromLatin1(c.Type));
        EXPECT_EQ(choice.ShownConfiguration(), QString::fromLatin1(c.Configuration));
        EXPECT_EQ(choice.Code(), QString::fromLatin1(c.Type) + u' ' + QString::fromLatin1(c.Configuration));
    }
    // A text outside the list keeps what the list shows, and is still remembered as the last one.
    TTezActuatorChoice choice;
    choice.SetCode(QStringLiteral("C45 2B"));
    // "X" is in no list, so the type shown stays "C45", but "2C" is known and replaces "2B" in the
    // same call.
    choice.SetCode(QStringLiteral("X 2C"));
    EXPECT_EQ(choice.ShownActuatorType(), QStringLiteral("C45"));
    EXPECT_EQ(choice.LastActuatorType(), QStringLiteral("X"));
    EXPECT_EQ(choice.ShownConfiguration(), QStringLiteral("2C"));
    EXPECT_EQ(TezJoinActuatorCode(QStringLiteral("C35"), QStringLiteral("2A")), QStringLiteral("C35 2A"));
}

// Fills the first operating point alone. The default of 20 lies well below the temperature limits,
// so cases that leave it out are decided by the pressure drop p1 - p2.
TTezOperatingData Liquid(Extended p1, Extended p2, Extended t1 = 20)
{
    TTezOperatingData d;
    d.T1[0] = t1;
    d.P1[0] = p1;
    d.P2[0] = p2;
    d.Phase = 0;
    d.SubstanceType = 1;
    return d;
}

// For liquids the ball takes a drop of up to 6 bar and the seat up to 35; for gas the ball takes
// up to 10, and for steam no drop at all. Temperature counts on its own: 121 rules out the ball
// and 321 both. A missing pressure does not rule out a construction.
TEST(EditionValveLimits, EachConstructionHasItsTemperatureAndPressureDropLimits)
{
    struct TCase
    {
        const char* What;
        TTezOperatingData Data;
        bool BallOut;
        bool SeatOut;
    };
    // A drop of just 0.01 bar, enough to rule out the ball for steam but not the seat.
    TTezOperatingData steam = Liquid(10, 9.99L);
    steam.Phase = 1;
    steam.SubstanceType = 0;
    TTezOperatingData steamNoDrop = Liquid(10, 10);
    steamNoDrop.Phase = 1;
    steamNoDrop.SubstanceType = 0;
    TTezOperatingData gas = Liquid(20, 10);
    gas.Phase = 1;
    gas.SubstanceType = 3;
    TTezOperatingData gas11 = Liquid(21, 10);
    gas11.Phase = 1;
    gas11.SubstanceType = 3;
    // The first point is harmless, but the second exceeds the ball's limits with 150 degrees and
    // the seat's with a drop of 40 bar. As Use[1] is not set here, it must not count.
    TTezOperatingData second = Liquid(10, 9);
    second.T1[1] = 150;
    second.P1[1] = 50;
    second.P2[1] = 10;
    // Identical data except for the flag, so the different result can come from nothing else.
    TTezOperatingData secondUsed = second;
    secondUsed.Use[1] = true;
    // No usable first point: the third must still be looked at, and its 121 degrees rule out the
    // ball.
    TTezOperatingData noPoint1 = Liquid(NA, 9, NA);
    noPoint1.Use[2] = true;
    noPoint1.T1[2] = 121;
    for (const TCase& c : {
             TCase{"liquid 7 bar", Liquid(10, 3), true, false},
             TCase{"liquid 6 bar is within", Liquid(10, 4), false, false},
             TCase{"liquid 35 bar is within", Liquid(40, 5), true, false},
             TCase{"liquid 36 bar", Liquid(40, 4), true, true},
             TCase{"steam, any drop", steam, true, false},
             TCase{"steam, no drop", steamNoDrop, false, false},
             TCase{"gas 10 bar is within", gas, false, false},
             TCase{"gas 11 bar", gas11, true, false},
             TCase{"120 C is within", Liquid(2, 1, 120), false, false},
             TCase{"121 C", Liquid(2, 1, 121), true, false},
             TCase{"321 C", Liquid(2, 1, 321), true, true},
             TCase{"a missing pressure", Liquid(10, NA), false, false},
             TCase{"point 2 unused", second, false, false},
             TCase{"point 2 used", secondUsed, true, true},
             TCase{"point 3 without point 1", noPoint1, true, false},
         }) {
        SCOPED_TRACE(c.What);
        // Index 0 asks about the segmented ball and index 1 about the seat.
        EXPECT_EQ(TezOutOfRange(c.Data, 0), c.BallOut);
        EXPECT_EQ(TezOutOfRange(c.Data, 1), c.SeatOut);
    }
}

// The valves a built filter leaves, by their size code text.
QStringList Remaining(const QString& filter)
{
    // The filter is run on a small dataset in memory rather than compared as text, so its syntax
    // and its effect are both tested. The result keeps the order of the rows appended, which the
    // expected lists rely on.
    TClientDataSet ds;
    ds.FieldDefs().Add(QStringLiteral("SND_DN"), ftString, 20);
    ds.CreateDataSet();
    // "X100" belongs to none of the three types, and "SB'%" carries a quote and a percent sign as
    // plain data, yet must still be matched by its first two letters.
    for (const char* s : {"VB50", "SB50", "SC50", "RB80", "V100", "X100", "SB'%"}) {
        ds.Append();
        ds.FieldByName(QStringLiteral("SND_DN"))->SetAsString(QString::fromLatin1(s));
        ds.Post();
    }
    ds.SetFilter(filter);
    ds.SetFiltered(!filter.isEmpty());
    QStringList out;
    for (ds.First(); !ds.Eof(); ds.Next()) out << ds.FieldByName(QStringLiteral("SND_DN"))->AsString();
    return out;
}

TEST_F(EditionTest, TheSelectionFiltersAreTypedConditionsJoinedToBothFilters)
{
    tPressureClassField& pn = DataModuleVDB()->PressureClassField();
    struct TCase
    {
        const char* What;
        TTezValveFilter Choice;
        QStringList Left;
    };
    const QStringList all{"VB50", "SB50", "SC50", "RB80", "V100", "X100", "SB'%"};
    // The fields of TTezValveFilter are, in order: ball out of range, type filter on, type index
    // (0 for R, 1 for V, 2 for S), pressure class filter on, and the class text. Conditions
    // combine with "and": S type with the ball out leaves SC50, because the ball removes what
    // starts with "VB" or "SB".
    for (const TCase& c : {
             TCase{"nothing", TTezValveFilter{}, all},
             TCase{"ball out of range",
                   TTezValveFilter{true, false, -1, false, {}},
                   {"SC50", "RB80", "V100", "X100"}},
             TCase{"V type", TTezValveFilter{false, true, 1, false, {}}, {"VB50", "V100"}},
             TCase{"S type and ball out", TTezValveFilter{true, true, 2, false, {}}, {"SC50"}},
             TCase{"R type", TTezValveFilter{false, true, 0, false, {}}, {"RB80"}},
             TCase{"type filter off ignores the index", TTezValveFilter{false, false, 0, false, {}}, all},
         }) {
        SCOPED_TRACE(c.What);
        // f1 stands for a filter that already has a condition and f2 for an empty one. Only f2 can
        // be run by Remaining, whose dataset has no VTypeId field.
        QString f1 = QStringLiteral("VTypeId = 3");
        QString f2;
        TezModifyBaseFilter(f1, f2, c.Choice, pn);
        EXPECT_EQ(Remaining(f2), c.Left);
        // The caller's own condition stays in front of the added ones.
        if (!f2.isEmpty()) {
            EXPECT_TRUE(f1.contains(QStringLiteral("(VTypeId = 3) and ("))) << f1.toStdString(); }
    }
    QString f1, f2;
    TezModifyBaseFilter(f1, f2, TTezValveFilter{true, false, -1, false, {}}, pn);
    EXPECT_EQ(f2, QStringLiteral("not (SND_DN LIKE 'VB%') and not (SND_DN LIKE 'SB%')"));

    // The pressure class adds the field's own expression.
    f1.clear();
    f2.clear();
    TezModifyBaseFilter(f1, f2, TTezValveFilter{false, false, -1, true, QStringLiteral("class 300")}, pn);
    // Checked first, because two empty texts would compare equal below and hide a class that gave
    // no expression.
    ASSERT_FALSE(pn.PNFilter().isEmpty());
    EXPECT_EQ(f2, pn.PNFilter());
    EXPECT_EQ(f1, pn.PNFilter());
    EXPECT_EQ(TezPressureClassTexts(), (QStringList{"class 150", "class 300", "class 600", "class 900"}));

    EXPECT_EQ(TezSeriesFilter(true), QStringLiteral("ValveTypeId = -1"));
    EXPECT_EQ(TezSeriesFilter(false), QString());
}

TEST_F(EditionTest, TheRulesReadTheirValuesFromTheDocument)
{
    tSCMTez d;
    d.Storno();
    d.SetActive(true);
    tMCMTez& m = *d.GetMCMTez();
    // A liquid at 7 bar drop: the segmented ball is out, the seat is not; at 36 bar neither qualifies.
    m.FluidName->SetText(QStringLiteral("Wasser"));
    EnterValue(m.T1, 20);
    EnterValue(m.P1, 10);
    EnterValue(m.p2, 3);
    // This is a copy of the values at this moment; after the pressures change, the data has to be
    // fetched from the document again.
    TTezOperatingData data = TezOperatingData(d);
    EXPECT_EQ(data.Phase, 0);
    EXPECT_TRUE(TezOutOfRange(data, 0));
    EXPECT_FALSE(TezOutOfRange(data, 1));
    EnterValue(m.P1, 40);
    EnterValue(m.p2, 4);
    EXPECT_TRUE(TezOutOfRange(TezOperatingData(d), 1));

    // 25 gives the size code "10", the seven letters are cut to the five the prefix can hold, and
    // "V.B6" loses its full stop. That leaves one free position before the prefix, which takes the
    // "X" of "10X".
    m.DNV->SetValue(25);
    m.VSeries->SetText(QStringLiteral("ABCDEFG"));
    m.SndDN->SetText(QStringLiteral("V.B6"));
    m.TezValveCode->SetText(QStringLiteral("10X"));
    const TTezOrderDialogData o = TezOrderDialogData(d);
    EXPECT_EQ(Shape(o.Pattern), QStringLiteral("10_ABCDE-______/____-VB6_______"));
    EXPECT_EQ(o.InitialText, QStringLiteral("10XABCDE-      /    -VB6"));
    EXPECT_EQ(o.EditText, QStringLiteral("10XABCDE-....../....-VB6"));
    m.DNV->SetValue(NA);
    EXPECT_EQ(TezOrderDialogData(d).InitialText.left(2), QStringLiteral("??"));
}

} // namespace
