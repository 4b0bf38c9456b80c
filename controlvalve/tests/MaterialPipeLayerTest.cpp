// The material and pipe layer on the real pipe-dimension and material modules and the shipped databases.

#include "controlvalve/tests/CVTestDocument.h"

#include "foundation/numbers/MathUtil.h"

namespace {

// The container can hold other messages too, so the temperature test filters on this number before
// it compares.
constexpr int cMsgOutsideServiceTemperature = 1702;

TEST_F(CVTest, ANewDocumentHasDINPipesAndTheThirdNormInput)
{
    TTestCVDocument doc;
    doc.Storno();
    TTestMCMFlow& m = *doc.Main;
    EXPECT_EQ(m.PipeClass->GetText(), QStringLiteral("DIN"));
    EXPECT_TRUE(m.CheckP1->GetChecked());
    // The status counts from 0, so 2 is the third choice.
    EXPECT_EQ(m.NormInput->GetSwitchStatus(), 2);
    EXPECT_EQ(m.Condition->GetSwitchStatus(), 0);
    EXPECT_EQ(m.EnterDi->GetSwitchStatus(), 0);
    EXPECT_FALSE(m.ExpansionClass->GetText().isEmpty());
    EXPECT_TRUE(m.Material->GetReadOnly());
    EXPECT_EQ(m.Material->GetDetailLevel(), dlInvisible);
    EXPECT_FALSE(m.tMatMin->GetUseInGraphics());
}

TEST_F(CVTest, AnANSIPipeClassShowsThePipeSizesInInches)
{
    auto doc = NewDocument();
    TTestMCMFlow& m = *doc->Main;
    Enter(m.DNV, 100.0L);
    m.DaP->SetValue(114.3L);
    const TCalcItemList sizes{m.DaP, m.DiP, m.DNV, m.tp};
    // The static_cast is unchecked: an item put into sizes has to be a TCalcParameter, or reading
    // its unit number is undefined behaviour.
    const auto units = [&] {
        std::vector<int> u;
        for (TCalcItem* i : sizes) u.push_back(static_cast<TCalcParameter*>(i)->GetCalcUnitNo());
        return u;
    };
    // DIN stands between the spellings so that the last one has to switch the units again;
    // directly after another ANSI spelling it would pass on units left from before.
    for (const char* text : {"ANSI", "ansi", "DIN", "Ansi"}) {
        SCOPED_TRACE(text);
        // The choice reaches the main module as an input change.
        m.PipeClass->SetText(QString::fromLatin1(text));
        // The comparison turns into the unit number expected: 1 for ANSI in any case, 0 for DIN.
        const int expected =
            QString::fromLatin1(text).compare(QStringLiteral("ANSI"), Qt::CaseInsensitive) == 0;
        EXPECT_EQ(units(), std::vector<int>(4, expected));
        // The stored values are millimetres whatever the display unit.
        EXPECT_EQ(m.DNV->GetValue(), 100.0L);
    }
}

TEST_F(CVTest, ATemperatureOutsideTheMaterialsRangeIsReportedTwice)
{
    TTestCVDocument doc;
    doc.Storno();
    TTestMCMFlow& m = *doc.Main;
    TCalcMessageContainer& messages = *doc.CalcMessageContainer1();
    struct Case
    {
        Extended t1, tMin, tMax;
        std::vector<TCalcItem*> leaders;
    };
    // Both limits belong to the range: 20.0 in 20 to 400 reports nothing, 19.9 reports a pair. An
    // NA temperature, or NA for the limit that would be crossed, reports nothing. The leaders
    // stand in order of creation: T1 comes after tMatMin but before tMatMax.
    const Case cases[] = {
        {20.0L, 20.0L, 400.0L, {}},  {19.9L, 20.0L, 400.0L, {m.tMatMin, m.T1}},  {19.9L, NA, 400.0L, {}},
        {400.0L, 20.0L, 400.0L, {}}, {400.1L, 20.0L, 400.0L, {m.T1, m.tMatMax}}, {400.1L, 20.0L, NA, {}},
        {NA, 20.0L, 400.0L, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message()
                     << double(c.t1) << " in " << double(c.tMin) << ".." << double(c.tMax));
        m.T1->SetValue(c.t1);
        m.tMatMin->SetValue(c.tMin);
        m.tMatMax->SetValue(c.tMax);
        // All cases share one document, so a case without leaders also proves that the pair of the
        // case before it is gone.
        m.Calculate();
        // The container lists the newest of a kind first: read it backwards for the order of creation.
        std::vector<TCalcItem*> leaders;
        for (int i = messages.MessageCount() - 1; i >= 0; --i)
            if (messages.MessageItem(i)->No() == cMsgOutsideServiceTemperature)
                leaders.push_back(messages.MessageItem(i)->CalcItem());
        std::vector<TCalcItem*> expected;
        // The lists compare pointers, and a message is expected to carry the root item, so the
        // module's items are mapped to their roots first.
        for (TCalcItem* i : c.leaders) expected.push_back(i->GetRootCalcItem());
        EXPECT_EQ(leaders, expected);
    }
}

TEST_F(CVTest, EnteringTheInsideDiameterShowsOnlyIt)
{
    TTestCVDocument doc;
    doc.Storno();
    TTestMCMFlow& m = *doc.Main;
    m.EnterDi->SetSwitchStatus(2);
    // DiP is expected to end at this same level, while the items that would otherwise determine
    // the bore go to dlHigh.
    m.EnterDi->SetDetailLevel(dlLow);
    m.Calculate();
    for (TCalcItem* i : TCalcItemList{m.PipeClass, m.DN, m.PN, m.DaP, m.tp})
        EXPECT_EQ(i->GetDetailLevel(), dlHigh) << i->GetName().toStdString();
    EXPECT_EQ(m.DiP->GetDetailLevel(), dlLow);
}

} // namespace
