#include "calc/modules/ICalcConnector.h"
#include "calc/sources/CalcSource.h"
#include "calc/tests/SampleCalcModule.h"

#include <gtest/gtest.h>

namespace {

// A connector that records what reaches it.
class TRecordingConnector : public ICalcConnector
{
public:
    QString GetName() const override { return QStringLiteral("Conn"); }
    void CalcEvent(tCalcEvent event, TCalcItem*) override { Events.push_back(event); }
    void SetActive(bool value) override { Active = value; }
    void UpdateState() override { ++Updates; }
    TCalcSource* GetSourceCalcSource() const override { return Source; }
    void SetSourceCalcSource(TCalcSource* s) override { Source = s; }
    TCalcSource* GetTargetCalcSource() const override { return Target; }
    void SetTargetCalcSource(TCalcSource* s) override { Target = s; }
    const TCalcItemList& AttachedItems() const override { return Items; }

    TCalcItemList Items;
    std::vector<tCalcEvent> Events;
    bool Active = true;
    int Updates = 0;
    TCalcSource* Source = nullptr;
    TCalcSource* Target = nullptr;
};

struct TSourceFixture : ::testing::Test
{
    std::vector<QString> order;
    TSampleCalcModule m;
    TCalcSource source;
    TFieldCalcLink flowLink, factorLink;
    void SetUp() override
    {
        source.SetCalcModule(&m);
        for (auto [link, name] : {std::pair{&flowLink, "Flow"}, std::pair{&factorLink, "Factor"}}) {
            link->SetCalcItemName(QString::fromLatin1(name));
            link->SetCalcSource(&source);
            link->OnDataChange = [this, link = link](TObject*) { order.push_back(link->GetCalcItemName()); };
        }
        order.clear();
    }
};

} // namespace

TEST_F(TSourceFixture, OneDeferredNotificationPerItemPerBracket)
{
    {
        TCalcUpdateGuard bracket(&m);
        TypeValue(m.Flow, 1);
        TypeValue(m.Flow, 2);
        TypeValue(m.Flow, 3);
        TypeValue(m.Factor, 4);
        EXPECT_TRUE(order.empty());
    }
    // Drained from the end: the item changed second comes first.
    EXPECT_EQ(order, std::vector<QString>({"Factor", "Flow"}));
    EXPECT_TRUE(source.PendingData().empty());
}

TEST_F(TSourceFixture, BracketClosedWithoutRefreshKeepsTheEntries)
{
    source.BeginUpdate();
    source.CalcEvent(ceBeforeFieldChange, m.Flow);
    source.EndUpdate(false);
    EXPECT_TRUE(order.empty());
    EXPECT_EQ(source.PendingData(), TCalcItemList({m.Flow}));

    // A before-change deferred reaches the links as a change; an unmatched close refreshes as well.
    source.EndUpdate(true);
    EXPECT_EQ(source.GetUpdateCounter(), 0);
    EXPECT_EQ(order, std::vector<QString>({"Flow"}));
}

TEST_F(TSourceFixture, EventWithoutItemReachesEveryLink)
{
    source.CalcEvent(ceParametersChange, nullptr);
    EXPECT_EQ(order.size(), 2u);
}

TEST_F(TSourceFixture, LinksBindByNameAndCountAsUsers)
{
    EXPECT_EQ(flowLink.GetCalcItem(), m.Flow);
    EXPECT_TRUE(flowLink.GetActive());
    EXPECT_EQ(m.Flow->GetXTimesInUse(), 1);
    {
        TFieldCalcLink second;
        second.SetCalcItemName(QStringLiteral("flow"));
        second.SetCalcSource(&source);
        EXPECT_EQ(m.Flow->GetXTimesInUse(), 2);
    }
    EXPECT_EQ(m.Flow->GetXTimesInUse(), 1);

    flowLink.SetCalcSource(nullptr);
    EXPECT_EQ(flowLink.GetCalcItem(), nullptr);
    EXPECT_EQ(flowLink.GetDisplayState(), dsCutOff);
    EXPECT_TRUE(flowLink.GetReadOnly());
    EXPECT_EQ(m.Flow->GetXTimesInUse(), 0);

    // A source without module binds nothing; a wrong name raises.
    TCalcSource idle;
    TFieldCalcLink early;
    early.SetCalcItemName(QStringLiteral("Flow"));
    early.SetCalcSource(&idle);
    EXPECT_EQ(early.GetCalcItem(), nullptr);
    idle.SetCalcModule(&m);
    EXPECT_EQ(early.GetCalcItem(), m.Flow);
    EXPECT_THROW(early.SetCalcItemName(QStringLiteral("Nope")), ECalcItemNotFound);
    EXPECT_EQ(early.GetCalcItem(), nullptr);
}

TEST_F(TSourceFixture, ALinkMovedToAnotherSourceBindsThatSourcesItemWithOneRefresh)
{
    TSampleCalcModule other;
    TCalcSource otherSource;
    otherSource.SetCalcModule(&other);
    TCalcSource idle;
    int refreshes = 0;
    flowLink.OnEditingChange = [&refreshes](TObject*) { ++refreshes; };

    flowLink.SetCalcSource(&otherSource);
    EXPECT_EQ(flowLink.GetCalcItem(), other.Flow);
    EXPECT_EQ(m.Flow->GetXTimesInUse(), 0);
    EXPECT_EQ(other.Flow->GetXTimesInUse(), 1);
    EXPECT_EQ(refreshes, 1);
    EXPECT_EQ(source.CalcLinks().size(), 1u);
    EXPECT_EQ(otherSource.CalcLinks().size(), 1u);

    // A source without a module cuts the link off; the way back binds again.
    refreshes = 0;
    flowLink.SetCalcSource(&idle);
    EXPECT_EQ(flowLink.GetCalcItem(), nullptr);
    EXPECT_EQ(flowLink.GetDisplayState(), dsCutOff);
    EXPECT_FALSE(flowLink.GetActive());
    EXPECT_EQ(other.Flow->GetXTimesInUse(), 0);
    EXPECT_EQ(refreshes, 1);
    flowLink.SetCalcSource(&source);
    EXPECT_EQ(flowLink.GetCalcItem(), m.Flow);
    EXPECT_TRUE(flowLink.GetActive());
    EXPECT_EQ(m.Flow->GetXTimesInUse(), 1);
    EXPECT_EQ(refreshes, 2);
}

TEST_F(TSourceFixture, CalculationNotificationsOnceAtTheEndOfTheBracket)
{
    int before = 0, after = 0;
    source.OnBeforeCalculate = [&](TObject*) { ++before; };
    source.OnAfterCalculate = [&](TObject*) { ++after; };
    m.SetActive(true);
    EXPECT_EQ(before, 1);
    before = after = 0;
    {
        TCalcUpdateGuard bracket(&m);
        TypeValue(m.Flow, 1);
        TypeValue(m.Factor, 2);
        EXPECT_EQ(before + after, 0);
    }
    EXPECT_EQ(before, 1);
    EXPECT_EQ(after, 1);
}

TEST_F(TSourceFixture, HandlerThatThrowsLeavesTheRestForTheNextRefresh)
{
    int calls = 0;
    flowLink.OnDataChange = [&](TObject*) {
        if (++calls == 1) throw EMxException(QStringLiteral("control failed"));
    };
    source.BeginUpdate();
    source.CalcEvent(ceFieldChange, m.Factor);
    source.CalcEvent(ceFieldChange, m.Flow);
    EXPECT_THROW(source.EndUpdate(true), EMxException);
    EXPECT_EQ(source.GetUpdateCounter(), 0);
    EXPECT_EQ(source.PendingData(), TCalcItemList({m.Factor, m.Flow}));
    source.Refresh();
    EXPECT_TRUE(source.PendingData().empty());
    EXPECT_EQ(order, std::vector<QString>({"Factor"}));
}

TEST_F(TSourceFixture, ConnectorsHearEveryEventOfTheirItemsAndAreFoundByName)
{
    TRecordingConnector c;
    c.Items = {m.Flow};
    source.AddSourceConnector(&c);
    EXPECT_EQ(c.Source, &source);
    EXPECT_EQ(m.ConnectorByName(QStringLiteral("conn")), &c);
    source.BeginUpdate();
    source.CalcEvent(ceBeforeFieldChange, m.Flow);
    source.EndUpdate(true);
    // Once at once, once more translated when the bracket closes; an item it does not tie passes it by.
    EXPECT_EQ(c.Events, std::vector<tCalcEvent>({ceBeforeFieldChange, ceFieldChange}));
    source.CalcEvent(ceFieldChange, m.Factor);
    EXPECT_EQ(c.Events.size(), 2u);

    source.AddTargetConnector(&c); // both ends here
    source.RemoveConnector(&c);
    EXPECT_EQ(c.Source, nullptr);
    EXPECT_EQ(c.Target, &source);
    source.RemoveConnector(&c);
    EXPECT_EQ(c.Target, nullptr);
    EXPECT_FALSE(c.Active);
    EXPECT_TRUE(source.Connectors().empty());
}

TEST(CalcSource, EditWithoutModuleRaises)
{
    TCalcSource s;
    s.SetName(QStringLiteral("Src"));
    try {
        s.Edit();
        FAIL();
    } catch (const ECompCalcLink& e) {
        EXPECT_EQ(e.Message(), QStringLiteral(
                                   "Schwerwiegender Fehler: CalcSource Src ist nicht mit einem Calcmodule verbunden (Edit)"));
    }
}

TEST(CalcSource, ModuleAndSourceForgetEachOther)
{
    auto m = std::make_unique<TSampleCalcModule>();
    TCalcSource s;
    s.SetLinkedCalcModule(m.get());
    EXPECT_TRUE(m->HasCalcSource(&s));
    m.reset();
    EXPECT_EQ(s.GetCalcModule(), nullptr);
    EXPECT_EQ(s.GetLinkedCalcModule(), nullptr);

    TSampleCalcModule other;
    {
        TCalcSource temporary;
        temporary.SetCalcModule(&other);
    }
    EXPECT_TRUE(other.CalcSourceList().empty());
}
