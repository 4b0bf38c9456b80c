// Text widths, numbers in columns, text over several lines, printable graphics, the legend and the page
// breaks that every printing part shares.

#include "PrintTestSupport.h"

#include "calc/adddata/UPrintables.h"
#include "calc/items/CalcMessage.h"
#include "controls/NumFormat.h"
#include "output/print/ValueLists.h"
#include "output/print/ui/PrintControlClasses.h"
#include "foundation/settings/UMainOptions.h"
#include "foundation/tests/LocaleGuard.h"
#include "foundation/ui/ScriptedUiService.h"
#include "output/print/ui/PrintHelpers.h"
#include "testsupport/Screenshot.h"

#include <QTemporaryDir>
#include <functional>
#include <gtest/gtest.h>

namespace {

// The default page without bands: the body runs from 16350 (below the fixed line) to 282302, 180224 wide.
constexpr int cBodyTop = 16350;
constexpr int cLine = 4234;     // rnd(1.2 * 3528)
constexpr int cHeadStep = 5926; // rnd(1.4 * 4233)

// A job whose only element runs a test's body in both passes.
class TProbePrint : public TCalcPrint
{
public:
    TProbePrint()
    {
        Options().SetHeadFoot(false);
        AddCalcElement(&FElement);
    }
    void DoBeforeComponent(QObject* component, QObject* next) override
    {
        if (component == &FElement) {
            if (Body) Body(*this);
        } else {
            TCalcPrint::DoBeforeComponent(component, next);
        }
    }
    void DoAfterComponent(QObject* component) override
    {
        if (component != &FElement) TCalcPrint::DoAfterComponent(component);
    }
    // The labels of the recorded pages without the fixed line, with their rectangles.
    std::vector<const TLabelElement*> Labels() const
    {
        std::vector<const TLabelElement*> labels;
        for (int p = 0; p < PageCount(); ++p)
            for (int e = 0; e < PageList(p)->ElementCount(); ++e)
                if (auto* l = dynamic_cast<const TLabelElement*>(PageList(p)->Elements(e)))
                    if (!l->FText.startsWith(QLatin1String("DEVAVU"))) labels.push_back(l);
        return labels;
    }
    std::vector<const TPrintElement*> Elements(const QString& kind) const
    {
        std::vector<const TPrintElement*> found;
        for (int p = 0; p < PageCount(); ++p)
            for (int e = 0; e < PageList(p)->ElementCount(); ++e)
                if (PageList(p)->Elements(e)->KindName() == kind) found.push_back(PageList(p)->Elements(e));
        return found;
    }
    std::function<void(TProbePrint&)> Body;
    using TCalcPrint::NextPage;
    bool WindowHasGraphics() const override { return Charts; }
    bool WindowGraphicsFitToPageWidth() const override { return FitToWidth; }
    bool Charts = false;
    bool FitToWidth = true;

private:
    QObject FElement;
};

class TextOutputTest : public testing::Test
{
protected:
    TextOutputTest()
    {
        MainOptions().ResetPageFormatList();
        MainOptions().SetTemplatesPath(FTemplates.path());
        QImage picture(4, 4, QImage::Format_RGB32);
        picture.fill(Qt::red);
        for (const char* name : {"CALCULATOR", "WARNING", "FATALWARNING"})
            AddPrintBitmapResource(QString::fromLatin1(name), picture);
    }
    ~TextOutputTest() override
    {
        MainOptions().SetTemplatesPath(QString());
        for (const char* name : {"CALCULATOR", "WARNING", "FATALWARNING"})
            RemovePrintBitmapResource(QString::fromLatin1(name));
    }
    QTemporaryDir FTemplates;
    TLocaleGuard FLocale = GermanLocale();
};

TEST_F(TextOutputTest, WidthsFollowTheMetricsOfTheFontAtTenAndAHalfPoints)
{
    // Arial's digits are 1139/2048 em wide; measured at 105 pt and divided by ten, 10 pt prints as 10.5 pt:
    // 1139 / 2048 * 10.5 * 25400 / 72 = 2060 um.
    TCalcPrint job;
    const TMxFont font = job.Options().FontLongCaption();
    EXPECT_NEAR(job.CalcTextWidth(QStringLiteral("8"), font), 2060, 21);
    EXPECT_NEAR(job.CalcTextWidth(QStringLiteral("88888888"), font), 8 * 2060, 8 * 21);
    EXPECT_EQ(job.CalcTextWidth(QString(), font), 0);
    // "+E+88888888" and ",88888888": 1196 + 1366 + 1196 + 8 * 1139 + 569 + 8 * 1139 = 22551 units of 2048,
    // at 10.5 pt 40787 um.
    TDisplayNumFormat format;
    format.SetMaxDigits(10);
    format.SetSignificantDigits(8);
    format.SetMaxPosFloatDigits(6);
    job.SetFont(font);
    const int min = job.NumberMinWidth(format);
    EXPECT_EQ(min, job.CalcTextWidth(QStringLiteral("+E+88888888")) + job.CalcTextWidth(QStringLiteral(",88888888")));
    EXPECT_NEAR(min, 40787, 400);
}

TEST_F(TextOutputTest, NumbersOfAColumnShareTheirSeparatorAndExponentsStayWhole)
{
    struct TCase
    {
        const char* Name;
        TNumberFormat Kind;
        TENumberAlignment Align;
        const char* Text;
        // The texts recorded, in order.
        std::vector<const char*> Pieces;
    };
    const TCase cases[] = {
        {"float", nfFloat, naDecimalSeperator, "1,5", {"1,5"}},
        {"float, two decimals", nfFloat, naDecimalSeperator, "12,25", {"12,25"}},
        {"float with an exponent prints whole", nfFloat, naDecimalSeperator, "1,5E+20", {"1,5 E+20"}},
        {"integer with an exponent prints whole", nfInteger, naDecimalSeperator, "2E+20", {"2 E+20"}},
        {"scientific: exponent, mantissa, E", nfScientific, naDecimalSeperator, "1,5E+20", {"+20", "1,5", "E"}},
        {"scientific negative", nfScientific, naDecimalSeperator, "-1,5", {"-1,5"}},
        {"scientific positive", nfScientific, naDecimalSeperator, "1,5", {"1,5"}},
        {"right", nfScientific, naRight, "1,5E+20", {"1,5 E +20"}},
    };
    const TRect cell{100000, 50000, 140000, 55000};
    std::map<std::string, int> lefts; // of the last piece
    for (const TCase& c : cases) {
        TProbePrint job;
        job.Options().SetNumberAlignment(c.Align);
        TDisplayNumFormat format;
        format.SetNumberFormat(c.Kind);
        format.SetMaxDigits(2);
        format.SetMinDigits(0);
        format.SetSignificantDigits(0);
        int w8 = 0, wMinus = 0, wPrefix = 0;
        job.Body = [&](TProbePrint& j) {
            j.SetFont(j.Options().FontValue());
            j.PrintNumber(QString::fromUtf8(c.Text), cell, format, false);
            w8 = j.CalcTextWidth(QStringLiteral("8"));
            wMinus = j.CalcTextWidth(QStringLiteral("-"));
            wPrefix = j.CalcTextWidth(QStringLiteral("   -888.8"));
        };
        job.MakePageList();
        const auto labels = job.Labels();
        ASSERT_EQ(labels.size(), c.Pieces.size()) << c.Name;
        for (std::size_t i = 0; i < labels.size(); ++i) {
            EXPECT_EQ(labels[i]->FText, QString::fromUtf8(c.Pieces[i])) << c.Name;
            EXPECT_EQ(labels[i]->FPaintRect.Top, 50001) << c.Name;
            EXPECT_GT(labels[i]->FPaintRect.Left, 1) << c.Name; // never the lost "E" at -2 or 1
        }
        if (c.Align == naRight) {
            // Right-aligned, ending the width of an "8" left of the cell's edge.
            EXPECT_EQ(labels[0]->FAlignment, paRight);
            EXPECT_EQ(labels[0]->FPaintRect.Left, 100000);
            EXPECT_EQ(labels[0]->FPaintRect.Right, 140000 - w8);
        }
        if (std::string(c.Name) == "scientific negative") {
            // The thousands separator of the German locale is "."; d = 3 takes nine characters.
            EXPECT_EQ(labels[0]->FPaintRect.Left, 100000 + wPrefix + w8 - wMinus);
        }
        lefts[c.Name] = labels.back()->FPaintRect.Left;
    }
    // The separators line up: after "1" of 1,5 and after "12" of 12,25, and after "-1" and "1" in the
    // scientific column (each width rounded on its own: within 3 um).
    TCalcPrint measure;
    measure.SetFont(measure.Options().FontValue());
    const auto separatorX = [&](const char* name, const char* before) {
        return lefts[name] + measure.CalcTextWidth(QString::fromUtf8(before));
    };
    EXPECT_NEAR(separatorX("float", "1"), separatorX("float, two decimals", "12"), 3);
    EXPECT_NEAR(separatorX("scientific positive", "1"), separatorX("scientific negative", "-1"), 3);
}

TEST_F(TextOutputTest, LongTextsBreakAtBlanksAndOverWideWordsBetweenCharacters)
{
    // A body 30 mm wide: 20000 left, 10000 right margin on a page 60000 wide. Where the breaks fall follows
    // from the widths: every line fits with the blank it breaks at behind its prefix, and its next word would
    // not; a word split keeps as many characters as fit.
    struct TCase
    {
        const char* Text;
        bool Words; // breaks at blanks, else inside the word
        int MinLines;
    };
    const TCase cases[] = {
        {"Ein Text der an den Leerzeichen in mehrere Zeilen bricht", true, 3},
        {"Donaudampfschifffahrtsgesellschaftskapitaenskajuete", false, 3},
    };
    const QString prefix = QStringLiteral("- ");
    TCalcPrint measure;
    measure.SetFont(measure.Options().FontLongCaption());
    const auto fits = [&](const QString& s, bool words) {
        return measure.CalcTextWidth(s + (words ? QStringLiteral(" ") : QString()) + prefix) < 30000;
    };
    for (const TCase& c : cases) {
        TProbePrint job;
        job.Options().SetPageFormatName(QStringLiteral("Schmal"));
        job.Options().SetPageWidth(60000);
        job.Body = [&](TProbePrint& j) {
            j.SetFont(j.Options().FontLongCaption());
            j.FX = j.FRect.Left;
            j.PrintMultiLineText(QString::fromUtf8(c.Text), prefix);
        };
        job.MakePageList();
        const auto labels = job.Labels();
        ASSERT_GE(static_cast<int>(labels.size()), c.MinLines) << c.Text;
        QStringList lines;
        for (std::size_t i = 0; i < labels.size(); ++i) {
            ASSERT_TRUE(labels[i]->FText.startsWith(prefix));
            lines << labels[i]->FText.mid(prefix.size()).trimmed();
            EXPECT_EQ(labels[i]->FPaintRect.Left, 20000);
            EXPECT_EQ(labels[i]->FPaintRect.Top, cBodyTop + static_cast<int>(i) * cLine);
        }
        EXPECT_EQ(lines.join(c.Words ? QStringLiteral(" ") : QString()), QString::fromUtf8(c.Text));
        for (int i = 0; i < lines.size(); ++i) {
            EXPECT_TRUE(fits(lines[i], c.Words)) << lines[i].toStdString();
            if (i + 1 == lines.size()) break;
            const QString more = c.Words ? lines[i] + u' ' + lines[i + 1].section(u' ', 0, 0)
                                         : lines[i] + lines[i + 1].left(1);
            EXPECT_FALSE(fits(more, c.Words)) << more.toStdString();
        }
    }
    // A carriage return is no break: a text that fits stays on its line.
    TProbePrint job;
    job.Body = [&](TProbePrint& j) {
        j.SetFont(j.Options().FontLongCaption());
        j.PrintMultiLineText(QStringLiteral("kurz\rzwei"), QString());
    };
    job.MakePageList();
    ASSERT_EQ(job.Labels().size(), 1u);
    EXPECT_EQ(job.Labels()[0]->FText, QStringLiteral("kurz\rzwei "));
}

// A printable chart of the calculation.
class TProbeChart : public QObject, public IMxPrintable
{
public:
    explicit TProbeChart(QString ident) : FIdent(std::move(ident)) {}
    bool Get_CanPrint() const override { return true; }
    bool Get_WantPrintDefault() const override { return false; }
    TEMxPrinableKind Get_PrintableKind() const override { return pkGraphic; }
    QString Get_PrintIdent() const override { return FIdent; }
    QString Get_ListTitle() const override { return QStringLiteral("Kurve ") + FIdent; }
    std::int32_t Get_ColorInList() const override { return 0; }
    QUuid Get_CalculationID() const override { return {}; }
    void PrintRect(QPainter&, const QRect&) override {}

private:
    QString FIdent;
};

TEST_F(TextOutputTest, ThreePrintablesFillARowOfTwoAndStartTheNextOnTheLeft)
{
    // Wg = rnd(180224 / 2.2) = 81920, Hg = rnd(81920 / 1.41) = 58099, Hc = 5926, captions Wg div 12 = 6826 in;
    // each row starts two lines (8468) lower.
    TProbeChart a(QStringLiteral("A")), b(QStringLiteral("B")), c(QStringLiteral("C")), unchecked(QStringLiteral("D"));
    TProbePrint job;
    for (TProbeChart* chart : {&a, &b, &unchecked, &c}) job.Options().Printables().Add(chart);
    for (int i : {0, 1, 3}) job.Options().Printables().SetChecked(i, true);
    int endY = 0;
    job.Body = [&](TProbePrint& j) {
        j.PrintGraphic();
        endY = j.FY;
    };
    job.MakePageList();
    const auto graphics = job.Elements(QStringLiteral("OtherGraphic"));
    ASSERT_EQ(graphics.size(), 3u);
    EXPECT_EQ(graphics[0]->FPaintRect, (TRect{20000, 30744, 101920, 88843}));
    EXPECT_EQ(graphics[1]->FPaintRect, (TRect{118304, 30744, 200224, 88843}));
    EXPECT_EQ(graphics[2]->FPaintRect, (TRect{20000, 103237, 101920, 161336}));
    EXPECT_EQ(static_cast<const TOtherGraphicElement*>(graphics[2])->FIndex, 3);
    const auto labels = job.Labels();
    ASSERT_EQ(labels.size(), 3u);
    EXPECT_EQ(labels[0]->FText, QStringLiteral("Kurve A"));
    EXPECT_EQ(labels[0]->FPaintRect, (TRect{26826, 24818, 108746, 282302}));
    EXPECT_TRUE(labels[0]->FWordWrap);
    EXPECT_EQ(labels[1]->FPaintRect.Left, 125130);
    EXPECT_EQ(labels[2]->FPaintRect.Top, 97311);
    // An odd count ends below the lone graphic.
    EXPECT_EQ(endY, 161336);
    // No window: no chart of its own.
    EXPECT_TRUE(job.Elements(QStringLiteral("Graphic")).empty());
}

TEST_F(TextOutputTest, TheWindowsChartIsOnePointEightTimesAsWideAsHigh)
{
    struct TCase
    {
        const char* Name;
        bool Fit;
        int StartY;
        TRect Expected;
        int Pages;
    };
    // Two lines (8468) down. Fitted: 180224 wide, rnd(180224 / 1.8) = 100124 high. Not fitted: as high as the
    // page has room for, at most as the fitted one; narrower than half the page, it moves to the next page.
    const TCase cases[] = {
        {"fitted", true, 100000, {20000, 108468, 200224, 208592}, 1},
        // 208468 + 100124 passes the body bottom 282302: the top of the next page.
        {"fitted, no room", true, 200000, {20000, 16350, 200224, 116474}, 2},
        // H = 282302 - 208468 = 73834, W = rnd(1.8 * H) = 132901.
        {"by the room left", false, 200000, {20000, 208468, 152901, 282302}, 1},
        // H = 38834 gives W = 69901, less than half of 180224: on the next page rnd(1.8 * 100124) = 180223.
        {"too narrow for the room left", false, 235000, {20000, 16350, 200223, 116474}, 2},
    };
    for (const TCase& c : cases) {
        TProbePrint job;
        job.Charts = true;
        job.FitToWidth = c.Fit;
        job.Body = [&](TProbePrint& j) {
            j.FY = c.StartY;
            j.PrintGraphic();
        };
        job.MakePageList();
        const auto graphics = job.Elements(QStringLiteral("Graphic"));
        ASSERT_EQ(graphics.size(), 1u) << c.Name;
        EXPECT_EQ(graphics[0]->FPaintRect, c.Expected) << c.Name;
        EXPECT_EQ(job.FPageCount, c.Pages) << c.Name;
        // Without the Graphics option there is none.
        job.Options().SetGraphics(false);
        job.MakePageList();
        EXPECT_TRUE(job.Elements(QStringLiteral("Graphic")).empty());
    }
}

TEST_F(TextOutputTest, TheLegendListsThePrintedIconsInItsOwnOrder)
{
    struct TCase
    {
        std::vector<const char*> Printed;
        std::vector<const char*> Texts;
    };
    const TCase cases[] = {
        {{"WARNING", "UNKNOWN", "CALCULATOR"}, {"Legende", "Berechneter Wert", "Warnung"}},
        {{"FATALWARNING"}, {"Legende", ""}},
        {{"UNKNOWN"}, {}},
        {{}, {}},
    };
    for (const TCase& c : cases) {
        TProbePrint job;
        job.Body = [&](TProbePrint& j) {
            for (const char* icon : c.Printed)
                j.PrintImageRessource(QString::fromLatin1(icon), TRect{0, 0, 10, 10}, alClient);
            j.FY = 100000;
        };
        job.MakePageList();
        QStringList texts;
        for (const TLabelElement* l : job.Labels()) texts << l->FText;
        QStringList expected;
        for (const char* t : c.Texts) expected << QString::fromUtf8(t);
        EXPECT_EQ(texts, expected);
        if (c.Texts.size() != 3) continue;
        // Two lines down, "Legende", a heading step; icons rnd(1.2 * 3528) = 4234 square at rnd(1.4 * 3528) =
        // 4939 in, their texts another 4939 on, one line apart.
        const auto labels = job.Labels();
        EXPECT_EQ(labels[0]->FPaintRect.Top, 100000 + 2 * cLine);
        EXPECT_EQ(labels[0]->FFont, job.Options().HeadFont3());
        const int y = 100000 + 2 * cLine + cHeadStep;
        EXPECT_EQ(labels[1]->FPaintRect, (TRect{29878, y, 200224, 282302}));
        EXPECT_EQ(labels[2]->FPaintRect.Top, y + cLine);
        const auto bitmaps = job.Elements(QStringLiteral("Bitmap"));
        ASSERT_GE(bitmaps.size(), 2u);
        const TPrintElement* icon = bitmaps[bitmaps.size() - 2];
        EXPECT_EQ(icon->FPaintRect, (TRect{24939, y, 29173, y + 4234}));
        EXPECT_EQ(static_cast<const TBmpImageElement*>(icon)->FAlign, alClient);
    }
}

TEST_F(TextOutputTest, KeepTogetherBreaksWithTwoMillimetresToSpareAndReportsUnknownKinds)
{
    TScriptedUiService ui;
    TUiServiceScope scope(ui);
    struct TCase
    {
        const char* Name;
        int Room; // above the body bottom
        std::vector<TPrintLines> Lines;
        bool Breaks;
    };
    // Three heading steps of H3 at once: rnd(1.4 * 4233 * 3) = 17779, plus 2000.
    const TCase cases[] = {
        {"heads fit", 19779, {{QStringLiteral("Head3"), 3}}, false},
        {"heads into the reserve", 19778, {{QStringLiteral("Head3"), 3}}, true},
        {"a text line and a caption", 2000 + 2 * cLine, {{QStringLiteral("Text")}, {QStringLiteral("LongCaption")}}, false},
        {"unknown adds nothing", 2001, {{QStringLiteral("Head5"), 9}}, false},
    };
    for (const TCase& c : cases) {
        TProbePrint job;
        job.Body = [&](TProbePrint& j) {
            j.SetFont(j.Options().FontLongCaption());
            j.FY = j.FRect.Bottom - c.Room;
            if (c.Lines.size() == 1)
                j.NextPage({c.Lines[0]});
            else
                j.NextPage({c.Lines[0], c.Lines[1]});
        };
        job.MakePageList();
        EXPECT_EQ(job.FPageCount, c.Breaks ? 2 : 1) << c.Name;
    }
    const auto messages = ui.MessageCalls();
    ASSERT_EQ(messages.size(), 2u); // once in each pass
    EXPECT_EQ(messages[0].Message.Msg, QStringLiteral("Internal Error: Unknown LineKind \"Head5\""));
}


TEST_F(TextOutputTest, ACompactListInBlocksOfFiveWithItsSeparatorsLinedUp)
{
    // Eleven points: blocks of five, five and one; rows "1,5", "12,25" and "100" in every column.
    TExportParamList list;
    list.FCaption = QStringLiteral("Liste");
    list.FValueCount = 11;
    for (int i = 0; i < 11; ++i) list.FColHeaders << QStringLiteral("P%1").arg(i + 1);
    list.Add<TELHeadline>()->FCaption = QStringLiteral("Drucke");
    for (const char* value : {"1,5", "12,25", "100"}) {
        auto* row = list.Add<TELParameter>();
        row->FCaption = QString::fromLatin1(value);
        for (int i = 0; i < 11; ++i) row->FValues.push_back(QVariant(QString::fromLatin1(value)));
        row->FCalcUnitNames << QStringLiteral("bar");
    }
    list.Add<TELHeadline>()->FCaption = QStringLiteral("Leer"); // nothing ticked after it: left out
    TProbePrint job;
    job.Options().SetLegend(false);
    job.AddCalcElement(&list);
    job.AddCalcElement(&list); // kept once among the job's lists
    job.MakePageList();
    QStringList captions;
    std::map<QString, std::vector<int>> lefts;
    for (const TLabelElement* l : job.Labels()) {
        if (l->FText.startsWith(QLatin1String("Liste"))) captions << l->FText;
        lefts[l->FText].push_back(l->FPaintRect.Left);
    }
    EXPECT_EQ(captions, (QStringList{QStringLiteral("Liste"), QStringLiteral("Liste Forts."), QStringLiteral("Liste Forts."),
                                     QStringLiteral("Liste"), QStringLiteral("Liste Forts."), QStringLiteral("Liste Forts.")}))
        << "the list is visited twice";
    EXPECT_EQ(lefts.count(QStringLiteral("Leer")), 0u);
    EXPECT_EQ(lefts[QStringLiteral("P6")].size(), 2u);
    EXPECT_EQ(lefts[QStringLiteral("P11")].size(), 2u);
    // Column headers 132 thousandths wide from 340: rnd(0.34 * 180224) = 61276 right of the margin.
    EXPECT_EQ(lefts[QStringLiteral("P1")][0], 20000 + 61276);
    EXPECT_EQ(lefts[QStringLiteral("P2")][0], 20000 + 61276 + 23790);
    // The grey line only between blocks, never above the first.
    const auto lines = job.Elements(QStringLiteral("Line"));
    EXPECT_EQ(lines.size(), 4u);
    // In the first column (the value box 21987 wide from 81276, no icons without states): the separators of
    // 1,5 and 12,25 one above the other, 12,25 ending at the box's right edge, 100 at the column's start.
    TCalcPrint m;
    m.SetFont(m.Options().FontValue());
    const int first15 = lefts[QStringLiteral("1,5")][1]; // [0] is the row caption
    const int first1225 = lefts[QStringLiteral("12,25")][1];
    EXPECT_NEAR(first15 + m.CalcTextWidth(QStringLiteral("1")), first1225 + m.CalcTextWidth(QStringLiteral("12")), 2);
    // Each width is rounded on its own at ten times the size: within one pixel there, 37042 / 140 / 10 = 26.
    EXPECT_NEAR(first1225 + m.CalcTextWidth(QStringLiteral("12,25")), 81276 + 21987, 27);
    EXPECT_EQ(lefts[QStringLiteral("100")][1], 81276);
    // The second column 1802 after the first box.
    EXPECT_EQ(lefts[QStringLiteral("100")][2], 81276 + 21987 + 1802);

    TImageDevice device(1240, 1754);
    job.PrintPageList(QStringLiteral("Liste"), device);
    device.Pages[0]->copy(0, 0, 1240, 700).save(ScreenshotFolder() + QStringLiteral("/print_compact_list.png"));
}

TEST_F(TextOutputTest, TheMessagesOfACompactListsPointsAtTheEnd)
{
    TExportParamList list;
    list.FValueCount = 2;
    list.FColHeaders = {QStringLiteral("Punkt 1"), QStringLiteral("Punkt 2")};
    auto ml = std::make_unique<TExportMessageList>();
    ml->FClasses.push_back({QStringLiteral("Fehler"), &tCalcError::StaticClassInfo(), {QStringLiteral("Zu hoch")}});
    ml->FClasses.push_back({QStringLiteral("Hinweis"), &tCalcHint::StaticClassInfo(), {QStringLiteral("Beachten")}});
    list.FMessages.push_back(std::move(ml));
    for (const bool symbols : {true, false}) {
        TProbePrint job;
        job.Options().SetLegend(false);
        job.Options().SetPrintSymbols(symbols);
        job.Options().SetMessageClasses({GetMessageClasses()[3]}); // hints only
        job.AddCalcElement(&list);
        job.MakePageList();
        const auto labels = job.Labels();
        ASSERT_GE(labels.size(), 2u);
        EXPECT_EQ(labels[labels.size() - 2]->FText, QStringLiteral("Punkt 1"));
        EXPECT_EQ(labels.back()->FText, QStringLiteral("Beachten "));
        // rnd(3528 * 2.8) = 9878 in, and the icon's rnd(3528 * 1.4) = 4939 with symbols.
        EXPECT_EQ(labels.back()->FPaintRect.Left, 20000 + 9878 + (symbols ? 4939 : 0));
    }
}


TEST_F(TextOutputTest, TheMessageListGroupsByKindInItsOwnOrder)
{
    // Messages added in mixed order; the groups come as error, alarm, warning, hint, correction, then
    // missing inputs.
    struct TMsg
    {
        const TClassInfo* Class;
        tFocusType Focus;
        const char* Text;
    };
    const std::vector<TMsg> messages = {
        {&tceMissingParameter::StaticClassInfo(), ftDirectFocus, "Eingabe fehlt"},
        {&tCalcHint::StaticClassInfo(), ftDirectFocus, "Hinweis direkt"},
        {&tCalcHint::StaticClassInfo(), ftNoFocus, "Hinweis ohne Fokus"},
        {&tCalcHint::StaticClassInfo(), ftActivateFocus, "Hinweis aktivierend"},
        {&tCalcWarning::StaticClassInfo(), ftNoLink, "Warnung"},
        {&tCalcWarning::StaticClassInfo(), ftNoLink, "Warnung"},
        {&tCalcFatalWarning::StaticClassInfo(), ftNoLink, "Alarm"},
        {&tCalcError::StaticClassInfo(), ftNoFocus, "Fehler ohne Fokus"},
    };
    TCalcMessageContainer container;
    std::vector<TCalcMessagePtr> kept;
    for (std::size_t i = 0; i < messages.size(); ++i) {
        const TClassInfo* k = messages[i].Class;
        TCalcMessagePtr m;
        if (k == &tceMissingParameter::StaticClassInfo()) m = std::make_shared<tceMissingParameter>();
        if (k == &tCalcHint::StaticClassInfo()) m = std::make_shared<tCalcHint>();
        if (k == &tCalcWarning::StaticClassInfo()) m = std::make_shared<tCalcWarning>();
        if (k == &tCalcFatalWarning::StaticClassInfo()) m = std::make_shared<tCalcFatalWarning>();
        if (k == &tCalcError::StaticClassInfo()) m = std::make_shared<tCalcError>();
        ASSERT_NE(m, nullptr);
        m->SetNo(static_cast<int>(i) + 1);
        m->SetFocusType(messages[i].Focus);
        m->SetCalcMessage(QString::fromUtf8(messages[i].Text));
        kept.push_back(m);
        container.AddCalcMessage(m);
    }
    ASSERT_EQ(container.GetMessageCount(), static_cast<int>(messages.size()));
    struct TCase
    {
        const char* Name;
        std::vector<int> Kinds; // indexes into the five kinds the options offer
        QStringList Groups;     // "name: texts" of the groups with messages
    };
    const TCase cases[] = {
        {"everything", {0, 1, 2, 3, 4},
         {QStringLiteral("Fehler: Fehler ohne Fokus"), QStringLiteral("Alarm: Alarm"), QStringLiteral("Warnung: Warnung"),
          QStringLiteral("Hinweis: Hinweis direkt"), QStringLiteral("Fehlende Eingabe: Eingabe fehlt")}},
        // Warnings take alarms and missing inputs along, each under its own heading; no errors.
        {"warnings only", {2},
         {QStringLiteral("Alarm: Alarm"), QStringLiteral("Warnung: Warnung"), QStringLiteral("Fehlende Eingabe: Eingabe fehlt")}},
        {"hints only", {3}, {QStringLiteral("Hinweis: Hinweis direkt")}},
    };
    for (const TCase& c : cases) {
        TCalcPrint job;
        TMessageClasses chosen;
        for (int k : c.Kinds) chosen.push_back(GetMessageClasses()[static_cast<std::size_t>(k)]);
        job.Options().SetMessageClasses(chosen);
        QStringList groups;
        const auto built = job.BuildMessageList(container);
        ASSERT_GE(built.size(), 5u) << c.Name;
        for (const TCalcPrint::TMessageGroup& g : built) {
            if (g.Messages.empty()) continue;
            QStringList texts;
            for (int i : g.Messages) texts << container.GetMessageItem(i)->CalcMessage();
            groups << g.Name + QStringLiteral(": ") + texts.join(u',');
        }
        EXPECT_EQ(groups, c.Groups) << c.Name;
    }
    // The alarm group is the second and so draws "FATALWARNING"; the sixth draws "MISSING".
    EXPECT_EQ(PrintMessageIcon(1), QStringLiteral("FATALWARNING"));
    EXPECT_EQ(PrintMessageIcon(5), QStringLiteral("MISSING"));
    EXPECT_EQ(PrintMessageIcon(6), QString());
}

} // namespace
