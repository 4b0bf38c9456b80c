// The pipes before and after the valve: which item carries each valve size, the warning for a valve wider
// than its pipe, the pipe items shown, and the pipe proposed from the valve's size.

#include "calc/items/CalcMultiSwitch.h"
#include "controlvalve/MCM3ControlValves.h"
#include "controlvalve/SCM3ControlValves.h"
#include "controlvalve/tests/CVTestDocument.h"
#include "databases/calcmodules/CCMNormPipeThickness.h"
#include "databases/calcmodules/CMNormPipeThickness.h"

#include <vector>

namespace {

TEDetailLevel Level(const TCalcItem* item)
{
    return item->TCalcItem::GetDetailLevel();
}

// The items of the container's messages of that number, one list per message.
std::vector<TCalcItemList> ItemsOf(const TCalcMessageContainer& c, int number)
{
    std::vector<TCalcItemList> out;
    for (int i = 0; i < c.MessageCount(); ++i)
        if (c.MessageItem(i)->No() == number) out.push_back(c.MessageItem(i)->CalcItems());
    return out;
}

// A document whose pipes are given apart from the valve, by their bores.
struct TPipeDocument
{
    TPipeDocument()
    {
        d.SetActive(true);
        m.LineSize->SetChecked(false);
        m.LineValveSize->SetChecked(false);
        m.EnterDi1->SetSwitchStatus(2);
        m.EnterDi->SetSwitchStatus(2);
    }
    TSCM3ControlValves d;
    TCustomMCM3ControlValves& m = *d.GetMCMControlValves();
    const TCalcMessageContainer& c = *d.CalcMessageContainer1();
};

class CVPipeTest : public CVTest
{
};

TEST_F(CVPipeTest, AValveMoreThanSevenPercentWiderThanTheInletPipeIsWarnedOf)
{
    const struct
    {
        const char* Name;
        Extended Valve, Bore;
        bool Warned;
    } cases[] = {{"exactly 7 % wider", 107, 100, false},
                 {"just more", 107.01L, 100, true},
                 {"narrower", 80, 100, false},
                 {"no bore", 120, NA, false}};
    for (const auto& k : cases) {
        SCOPED_TRACE(k.Name);
        TPipeDocument p;
        auto& m = p.m;
        Enter(m.DiP, 200);
        Enter(m.DiP1, k.Bore);
        Enter(m.DNV1, k.Valve);
        ASSERT_EQ(m.DNV1Item(), m.DNV1);
        EXPECT_EQ(CountOf(p.c, 934), k.Warned ? 1 : 0);
        EXPECT_EQ(CountOf(p.c, 935), k.Warned ? 1 : 0);
        if (k.Warned) {
            EXPECT_EQ(ItemsOf(p.c, 934).front(), (TCalcItemList{m.DNV1, m.DNV1, m.DiP1, m.DaP1, m.DN1}));
            // The bore was entered: it is named twice.
            EXPECT_EQ(ItemsOf(p.c, 935).front(), (TCalcItemList{m.DiP1, m.DiP1, m.DNV1}));
            for (TCalcItem* i : TCalcItemList{m.EnterDi1, m.DN1, m.PN1, m.DaP1, m.tP1, m.DiP1})
                EXPECT_EQ(Level(i), dlLow) << i->GetName().toStdString();
        } else {
            // Only the bore the pipe is given by is shown.
            EXPECT_EQ(Level(m.DiP1), dlLow);
            for (TCalcItem* i : TCalcItemList{m.EnterDi1, m.DN1, m.PN1, m.DaP1, m.tP1})
                EXPECT_EQ(Level(i), dlHigh) << i->GetName().toStdString();
        }
    }
}

TEST_F(CVPipeTest, TheWarningNamesTheItemThePipeIsGivenBy)
{
    // The outlet pipe, given by outer diameter and wall (mode 1) or by bore (mode 2): bore 100, valve 150.
    const struct
    {
        int Mode;
        bool ValueEntered;
    } cases[] = {{1, true}, {2, true}, {2, false}};
    for (const auto& k : cases) {
        SCOPED_TRACE(testing::Message() << k.Mode << k.ValueEntered);
        TPipeDocument p;
        auto& m = p.m;
        Enter(m.DiP1, 200);
        m.EnterDi->SetSwitchStatus(k.Mode);
        if (k.Mode == 1) {
            Enter(m.DaP, 110);
            Enter(m.tp, 5);
        } else {
            Enter(m.DiP, 100);
        }
        ASSERT_EQ(m.DiP->GetValue(), 100);
        Enter(m.DNV, 150);
        if (!k.ValueEntered) m.DNV->SetInputState(isDataBase);
        m.Calculate();
        // The size the valve is chosen by: the entered value or else the list.
        TCalcItem* valve = k.ValueEntered ? static_cast<TCalcItem*>(m.DNV) : m.ListDN;
        ASSERT_EQ(CountOf(p.c, 934), 1);
        EXPECT_EQ(ItemsOf(p.c, 934).front(), (TCalcItemList{valve, valve, m.DiP, m.DN, m.DaP}));
        TCalcItem* first = k.Mode == 1 ? static_cast<TCalcItem*>(m.DaP) : m.DiP;
        EXPECT_EQ(ItemsOf(p.c, 935).front(), (TCalcItemList{first, m.DiP, valve}));
    }
}

TEST_F(CVPipeTest, PipesOfTheValvesSizeOnlyShowTheirEntryItems)
{
    const struct
    {
        int Mode;
        TCalcItemList (*Shown)(TCustomMCM3ControlValves&);
        TCalcItemList (*Hidden)(TCustomMCM3ControlValves&);
    } modes[] = {
        {0,
         [](TCustomMCM3ControlValves& m) {
             return TCalcItemList{m.DN1, m.PN1};
         },
         [](TCustomMCM3ControlValves& m) {
             return TCalcItemList{m.EnterDi1, m.DaP1, m.tP1, m.DiP1};
         }},
        {1,
         [](TCustomMCM3ControlValves& m) {
             return TCalcItemList{m.DaP1, m.tP1};
         },
         [](TCustomMCM3ControlValves& m) {
             return TCalcItemList{m.EnterDi1, m.DN1, m.PN1, m.DiP1};
         }},
        {2, [](TCustomMCM3ControlValves& m) { return TCalcItemList{m.DiP1}; },
         [](TCustomMCM3ControlValves& m) {
             return TCalcItemList{m.EnterDi1, m.DN1, m.PN1, m.DaP1, m.tP1};
         }},
    };
    for (const auto& k : modes) {
        SCOPED_TRACE(k.Mode);
        TPipeDocument p;
        auto& m = p.m;
        Enter(m.DiP1, 50);
        Enter(m.DNV1, 150);
        // Far too narrow a pipe, but the pipes follow the valve. Checking it proposes a pipe by class, DN and
        // PN; the entry mode is chosen after that.
        m.LineSize->SetChecked(true);
        m.EnterDi1->SetSwitchStatus(k.Mode);
        EXPECT_TRUE(m.DN1EqualDNV());
        EXPECT_EQ(CountOf(p.c, 934), 0);
        for (TCalcItem* i : k.Shown(m)) EXPECT_EQ(Level(i), dlLow) << i->GetName().toStdString();
        for (TCalcItem* i : k.Hidden(m)) EXPECT_EQ(Level(i), dlHigh) << i->GetName().toStdString();
    }
}

TEST_F(CVPipeTest, EqualInletAndOutletSizesCopyTheOutletsAndHideTheInlets)
{
    TPipeDocument p;
    auto& m = p.m;
    Enter(m.DiP1, 200);
    Enter(m.DiP, 200);
    Enter(m.DNV, 80);
    m.LineValveSize->SetChecked(true);
    m.Calculate();
    EXPECT_EQ(m.DNV1->GetValue(), 80);
    EXPECT_EQ(Level(m.DNV1), dlInvisible);
    EXPECT_EQ(Level(m.ListDN1), dlInvisible);
    EXPECT_EQ(Level(m.LineValveSize), dlHigh);
    EXPECT_TRUE(m.DNV1->GetReadOnly());
    EXPECT_FALSE(m.ListDN1->GetReadOnly());

    // Chosen from the list: the list's entry is copied instead.
    m.DNV->SetInputState(isDataBase);
    m.ListDN->SetText(QStringLiteral("DN 80"));
    m.Calculate();
    EXPECT_EQ(m.ListDN1->GetText(), m.ListDN->GetText());
    EXPECT_EQ(m.ListDN1->GetInputState(), m.ListDN->GetInputState());
    EXPECT_TRUE(m.ListDN1->GetReadOnly());
    EXPECT_FALSE(m.DNV1->GetReadOnly());

    // Apart again: both writable, the inlet list shown where it differs from the outlet's.
    m.LineValveSize->SetChecked(false);
    m.ListDN1->SetText(QStringLiteral("DN 65"));
    m.Calculate();
    EXPECT_EQ(Level(m.LineValveSize), dlLow);
    EXPECT_FALSE(m.DNV1->GetReadOnly());
    EXPECT_FALSE(m.ListDN1->GetReadOnly());
    EXPECT_EQ(Level(m.ListDN1), dlLow);
    EXPECT_EQ(Level(m.DNV1), dlInvisible);
}

TEST_F(CVPipeTest, ABlankInletListEntryLeavesTheInletValueShown)
{
    // For the value a blank entry names no size; for the list itself only an empty text is none.
    const struct
    {
        const char* Text;
        Extended Value;
        TEDetailLevel Value1, List1;
    } cases[] = {{"", 80, dlLow, dlHigh}, {" ", 80, dlLow, dlLow}, {" ", NA, dlHigh, dlLow}};
    for (const auto& k : cases) {
        SCOPED_TRACE(std::string("'") + k.Text + "'");
        TPipeDocument p;
        auto& m = p.m;
        m.ListDN1->SetText(QString::fromLatin1(k.Text));
        m.DNV1->SetValuesParallel(k.Value, isUser, m.DNV1->GetCalcUnitNo(), false);
        m.Calculate();
        ASSERT_EQ(m.ListDN1->GetText(), QString::fromLatin1(k.Text));
        EXPECT_EQ(Level(m.DNV1), k.Value1);
        EXPECT_EQ(Level(m.ListDN1), k.List1);
    }
}

TEST_F(CVPipeTest, WithoutAFittingSizeThePipeIsProposedByOuterDiameterAndWall)
{
    // By hand: s = max(2.5, 0.012 DN), Da = DN + 2 s.
    const struct
    {
        Extended Valve, Wall, Outer;
    } cases[] = {{100, 2.5L, 105}, {300, 3.6L, 307.2L}};
    for (const auto& k : cases) {
        SCOPED_TRACE(double(k.Valve));
        TSCM3ControlValves d;
        d.SetActive(true);
        TCustomMCM3ControlValves& m = *d.GetMCMControlValves();
        // A pipe class the pipe data do not know has no size at all.
        m.PipeClass->SetText(QStringLiteral("Keine solche Klasse"));
        m.LineSize->SetChecked(true);
        m.CheckP1->SetChecked(true);
        Enter(m.DNV, k.Valve);
        m.SuggestPipe2();
        EXPECT_EQ(m.EnterDi->GetSwitchStatus(), 1);
        EXPECT_NEAR(double(m.tp->GetValue()), double(k.Wall), 1e-9);
        EXPECT_NEAR(double(m.DaP->GetValue()), double(k.Outer), 1e-9);
        EXPECT_TRUE(m.tp->GetReadOnly());
        EXPECT_TRUE(m.DaP->GetReadOnly());
        EXPECT_TRUE(m.DN->GetReadOnly());
        EXPECT_TRUE(m.PN->GetReadOnly());
    }
}

TEST_F(CVPipeTest, APipeIsProposedOnlyWhileThePipesFollowTheValveAndNotWhileLoading)
{
    const struct
    {
        const char* Name;
        bool LineSize, CheckP1, Loading;
    } cases[] = {{"pipes apart from the valve", false, true, false},
                 {"pressure not checked", true, false, false},
                 {"loading", true, true, true}};
    for (const auto& k : cases) {
        SCOPED_TRACE(k.Name);
        TSCM3ControlValves d;
        d.SetActive(true);
        TCustomMCM3ControlValves& m = *d.GetMCMControlValves();
        // A document being read sets its switches while loading, so their events propose nothing either.
        m.SetComponentLoading(k.Loading);
        m.PipeClass->SetText(QStringLiteral("Keine solche Klasse"));
        m.LineSize->SetChecked(k.LineSize);
        m.CheckP1->SetChecked(k.CheckP1);
        m.EnterDi->SetSwitchStatus(2);
        Enter(m.DNV, 100);
        const Extended outer = m.DaP->GetValue(), wall = m.tp->GetValue();
        m.DN->SetReadOnly(!k.LineSize);
        m.PN->SetReadOnly(!k.LineSize);
        m.SuggestPipe2();
        m.SetComponentLoading(false);
        EXPECT_EQ(m.EnterDi->GetSwitchStatus(), 2);
        EXPECT_EQ(m.DaP->GetValue(), outer);
        EXPECT_EQ(m.tp->GetValue(), wall);
        // Only the switches follow the choice.
        EXPECT_EQ(m.DN->GetReadOnly(), k.LineSize);
        EXPECT_EQ(m.PN->GetReadOnly(), k.LineSize);
    }
}

TEST_F(CVPipeTest, TheProposedPipeTakesTheValvesRatingUnlessTheRatingWasEntered)
{
    TSCM3ControlValves d;
    d.SetActive(true);
    TCustomMCM3ControlValves& m = *d.GetMCMControlValves();
    m.LineSize->SetChecked(true);
    m.CheckP1->SetChecked(true);
    m.EnterDi->SetSwitchStatus(2);
    // A pipe class of the shipped pipe data: they list its sizes.
    m.PipeClass->SetText(QStringLiteral("EN 10216-2 nahtlos"));
    Enter(m.DNV, 100);
    m.SuggestPipe2();
    // The pipe class has sizes for the valve: the pipe is given by class, size and rating.
    EXPECT_EQ(m.EnterDi->GetSwitchStatus(), 0);
    TCMNormPipeThickness& pipe = d.CCMNormPipeThickness1()->CalcModule();
    EXPECT_EQ(pipe.DN->GetSwitchStatus(), d.FirstDNIndex3(100));
    ASSERT_GE(pipe.PN->GetValueCount(), 2);
    // A rating the pipe offers that is not its first one.
    const int last = pipe.PN->GetValueCount() - 1;
    ASSERT_NE(last, d.GetFirstPNIndex());
    const QString rating = pipe.PN->GetValueOfIndex(last);
    m.ListPN->SetText(rating);
    ASSERT_EQ(m.ListPN->GetText(), rating);
    m.PNV->SetInputState(isDataBase);
    // No calculation after it: that gives pipes of the valve's size the class's first rating itself.
    m.SetActive(false);
    m.SuggestPipe2();
    EXPECT_EQ(pipe.PN->GetSwitchStatus(), last);
    EXPECT_EQ(pipe.PN->GetText(), rating);

    Enter(m.PNV, 16);
    m.SuggestPipe2();
    EXPECT_EQ(pipe.PN->GetSwitchStatus(), d.GetFirstPNIndex());
}

} // namespace
