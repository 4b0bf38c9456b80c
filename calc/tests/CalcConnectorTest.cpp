/*
 * Pins down how a connector ties items of one module to items of another, using named pairs such
 * as "InputOf|InputOf". A typical case wires a connector between two modules, switches it on,
 * changes an item's text and checks which item follows and which events reach OnDataChange. Ties
 * need two things at once: the connector must be enabled, and both ends must be linked to a
 * module. Further cases cover changing pairs while switched on, refused circles, missing items,
 * pairs running backwards, data pumps, and what remains after a connector, a source or an item is
 * destroyed.
 */
#include "calc/tests/WiringModule.h"

#include <gtest/gtest.h>

namespace {

struct TConnectorFixture : ::testing::Test
{
    TWiringModule m1{QStringLiteral("M1")};
    TWiringModule m2{QStringLiteral("M2")};
    TWiringModule m3{QStringLiteral("M3")};
    void SetUp() override
    {
        // Each text starts out naming its own module and item, such as "M1.InputOf", so a text
        // that turns up in another item shows where it came from.
        for (TWiringModule* m : {&m1, &m2, &m3}) {
            m->InputOf->SetText(m->GetName() + QStringLiteral(".InputOf"));
            m->Other->SetText(m->GetName() + QStringLiteral(".Other"));
        }
    }
};

} // namespace

TEST(ConnectionItem, NamesAroundTheFirstBar)
{
    // Only the first bar splits: "A|B|C" gives "A" and "B|C". Blanks are kept as part of the
    // names. Without a bar both names are empty, so "AB" does not count as a source name, whereas
    // "|B" still yields the target "B".
    const struct
    {
        const char* pair;
        const char* source;
        const char* target;
    } cases[] = {{"A|B", "A", "B"}, {"A|B|C", "A", "B|C"}, {" A | B", " A ", " B"}, {"AB", "", ""}, {"|B", "", "B"}};
    for (const auto& c : cases) {
        const TConnectionItem item(QString::fromLatin1(c.pair));
        EXPECT_EQ(item.SourceName(), QString::fromLatin1(c.source)) << c.pair;
        EXPECT_EQ(item.TargetName(), QString::fromLatin1(c.target)) << c.pair;
    }
}

TEST(Connections, AssignOnlyFromAPairList)
{
    TCalcConnector c;
    TConnections other(&c);
    other.SetConnectionList({QStringLiteral("A|B")});
    c.InConnections().Assign(other);
    EXPECT_EQ(c.InConnections().ConnectionList(), QStringList({"A|B"}));
    try {
        // Passes the connector itself instead of a pair list; Assign must refuse it with exactly
        // this message.
        c.InConnections().Assign(c);
        FAIL();
    } catch (const ECompCalcLink& e) {
        EXPECT_EQ(e.Message(), QStringLiteral("Schwerwiegender Fehler: Falscher Typ: TConnection.Assign"));
    }
}

TEST_F(TConnectorFixture, TiesWhileEnabledAndActiveAndUntiesAfterwards)
{
    auto c = std::make_unique<TCalcConnector>();
    c->SetName(QStringLiteral("C"));
    // A new connector is neither active nor enabled. Active comes by itself once both ends are
    // set, while enabled changes only through SetEnabled here, and one without the other ties
    // nothing.
    EXPECT_FALSE(c->GetActive());
    EXPECT_FALSE(c->GetEnabled());
    c->InConnections().AddConnection(QStringLiteral("InputOf|InputOf"));
    c->SetCalcSource(m1.Source.get());
    EXPECT_FALSE(c->GetActive());
    c->SetCalcTarget(m2.Source.get());
    EXPECT_TRUE(c->GetActive());
    EXPECT_EQ(m2.InputOf->GetSourceCalcItem(), nullptr) << "wired but not enabled: no ties";

    c->SetEnabled(true);
    EXPECT_EQ(m2.InputOf->GetSourceCalcItem(), m1.InputOf);
    EXPECT_EQ(m2.InputOf->GetText(), QStringLiteral("M1.InputOf"));
    // The list holds the source item before the target item of a pair, and the comparison depends
    // on that order.
    EXPECT_EQ(c->CalcItemList(), TCalcItemList({m1.InputOf, m2.InputOf}));

    // Events of tied items reach the handler; others do not.
    std::vector<TCalcItem*> changed;
    c->OnDataChange = [&](TObject*, TCalcItem* item) { changed.push_back(item); };
    m1.InputOf->SetText(QStringLiteral("new"));
    m1.Other->SetText(QStringLiteral("other"));
    EXPECT_EQ(m2.InputOf->GetText(), QStringLiteral("new"));
    // all_of is true for an empty range, so without this check the next one would pass even if no
    // event had arrived.
    ASSERT_FALSE(changed.empty());
    EXPECT_TRUE(std::all_of(changed.begin(), changed.end(),
                            [&](TCalcItem* i) { return i == m1.InputOf || i == m2.InputOf; }));

    // A target end that loses its module unties; getting it back ties again.
    m2.Source->SetLinkedCalcModule(nullptr);
    EXPECT_FALSE(c->GetActive());
    // Enabled survives the loss of the module, which is why linking it again restores the tie
    // without another SetEnabled call.
    EXPECT_TRUE(c->GetEnabled());
    EXPECT_EQ(m2.InputOf->GetSourceCalcItem(), nullptr);
    m2.Source->SetLinkedCalcModule(&m2);
    EXPECT_TRUE(c->GetActive());
    EXPECT_EQ(m2.InputOf->GetSourceCalcItem(), m1.InputOf);

    // Cleared before switching off, so the emptiness check below also covers events raised by the
    // untying itself.
    changed.clear();
    c->SetEnabled(false);
    EXPECT_EQ(m2.InputOf->GetSourceCalcItem(), nullptr);
    // An item that loses its source keeps what it showed through it, and hears no more of it.
    EXPECT_EQ(m2.InputOf->GetText(), QStringLiteral("new"));
    m1.InputOf->SetText(QStringLiteral("later"));
    EXPECT_TRUE(changed.empty());
    EXPECT_EQ(m2.InputOf->GetText(), QStringLiteral("new"));
}

TEST_F(TConnectorFixture, AddingToAnEnabledConnectorTiesAtOnceAndOnlyOnce)
{
    auto c = Wire(QStringLiteral("C"), m1, m2, {QStringLiteral("InputOf|InputOf")});
    c->SetEnabled(true);
    // The result is the index of the new pair, here 1 for the second one. A duplicate gives -1 and
    // leaves the count at 2; names are compared without regard to case, so "other|OTHER" is the
    // same pair as "Other|Other".
    EXPECT_EQ(c->InConnections().AddConnection(QStringLiteral("Other|Other")), 1);
    EXPECT_EQ(m2.Other->GetSourceCalcItem(), m1.Other);
    EXPECT_EQ(m2.InputOf->GetSourceCalcItem(), m1.InputOf);
    EXPECT_EQ(c->InConnections().AddConnection(QStringLiteral("other|OTHER")), -1);
    EXPECT_EQ(c->InConnections().Count(), 2);

    // Deleting ignores case as well and unties just this pair. The second attempt returns false
    // because the pair is already gone.
    EXPECT_TRUE(c->InConnections().DeleteConnection(QStringLiteral("OTHER|other")));
    EXPECT_EQ(m2.Other->GetSourceCalcItem(), nullptr);
    EXPECT_EQ(m2.InputOf->GetSourceCalcItem(), m1.InputOf);
    EXPECT_FALSE(c->InConnections().DeleteConnection(QStringLiteral("Other|Other")));
    c->InConnections().ClearAllConnections();
    EXPECT_EQ(m2.InputOf->GetSourceCalcItem(), nullptr);
    // An empty pair list does not switch the connector off; a pair added later would be tied at
    // once.
    EXPECT_TRUE(c->GetEnabled());
}

TEST_F(TConnectorFixture, EventsFollowTheItemsOfTheCurrentPairs)
{
    auto c = Wire(QStringLiteral("C"), m1, m2, {QStringLiteral("InputOf|InputOf")});
    c->SetEnabled(true);
    std::vector<TCalcItem*> changed;
    c->OnDataChange = [&](TObject*, TCalcItem* item) { changed.push_back(item); };
    // Accepts either end of a pair, since a change may be reported for the source item or for the
    // target item that follows it.
    const auto heard = [&](const tCalcString* a, const tCalcString* b) {
        return std::any_of(changed.begin(), changed.end(), [&](TCalcItem* i) { return i == a || i == b; });
    };
    m1.InputOf->SetText(QStringLiteral("a"));
    m1.Other->SetText(QStringLiteral("b"));
    EXPECT_TRUE(heard(m1.InputOf, m2.InputOf));
    EXPECT_FALSE(heard(m1.Other, m2.Other));

    // New pairs: the old items fall silent, the new ones are heard.
    c->InConnections().ClearAllConnections();
    c->InConnections().AddConnection(QStringLiteral("Other|Other"));
    // Drops whatever the rewiring reported, so that only the two text changes below are judged.
    changed.clear();
    m1.InputOf->SetText(QStringLiteral("c"));
    m1.Other->SetText(QStringLiteral("d"));
    EXPECT_FALSE(heard(m1.InputOf, m2.InputOf));
    EXPECT_TRUE(heard(m1.Other, m2.Other));
    EXPECT_EQ(m2.Other->GetText(), QStringLiteral("d"));
}

// Switched off and on around a change of its pairs, a connector hears the items it ties again and none it gave
// up, also when the change was refused for a circle.
TEST_F(TConnectorFixture, SwitchedOnAgainItHearsWhatItTiesAndNothingItGaveUp)
{
    auto c = Wire(QStringLiteral("C"), m1, m2, {QStringLiteral("InputOf|InputOf"), QStringLiteral("Other|Other")});
    c->SetEnabled(true);
    std::vector<TCalcItem*> heard;
    c->OnDataChange = [&](TObject*, TCalcItem* item) { heard.push_back(item); };
    const auto count = [](const std::vector<TCalcItem*>& list, const TCalcItem* item) {
        return std::count(list.begin(), list.end(), item);
    };
    // An item given up changes while the connector is being switched on again: the connector is on by then,
    // and still it hears nothing of it.
    c->OnUpdateState = [&](TObject*) {
        if (c->GetEnabled()) m1.Other->SetText(QStringLiteral("meanwhile"));
    };
    heard.clear();
    c->InConnections().DeleteConnection(QStringLiteral("Other|Other"));
    // Proves that the handler did run with the connector on; otherwise the zero count on the next
    // line would say nothing.
    EXPECT_EQ(m1.Other->GetText(), QStringLiteral("meanwhile"));
    EXPECT_EQ(count(heard, m1.Other), 0);
    c->OnUpdateState = nullptr;
    heard.clear();
    m1.InputOf->SetText(QStringLiteral("a"));
    m1.Other->SetText(QStringLiteral("b"));
    // At least one event is asked for, not exactly one, so the test does not depend on how often a
    // single change is reported.
    EXPECT_GE(count(heard, m1.InputOf), 1);
    EXPECT_EQ(count(heard, m1.Other), 0);
    EXPECT_EQ(m2.Other->GetSourceCalcItem(), nullptr);
    EXPECT_EQ(c->CalcItemList(), TCalcItemList({m1.InputOf, m2.InputOf}));
    // HeedingCount tells how many connectors the source has on record for an item: one for the
    // pair still tied, none for the items given up.
    EXPECT_EQ(m1.Source->HeedingCount(m1.InputOf), 1u);
    EXPECT_EQ(m1.Source->HeedingCount(m1.Other), 0u);
    EXPECT_EQ(m2.Source->HeedingCount(m2.Other), 0u);

    // M2's Other feeds M1's; a pair back from M2's InputOf would close a circle with C.
    auto back = Wire(QStringLiteral("Back"), m2, m1, {QStringLiteral("Other|Other")});
    back->SetEnabled(true);
    EXPECT_THROW(back->InConnections().AddConnection(QStringLiteral("InputOf|InputOf")), ECompCalcLink);
    // A refused change leaves the connector off with nothing tied, so even the "Other|Other" pair
    // that worked before is released and its counts return to zero.
    EXPECT_FALSE(back->GetEnabled());
    EXPECT_TRUE(back->CalcItemList().empty());
    EXPECT_EQ(m2.Source->HeedingCount(m2.Other), 0u);
    EXPECT_EQ(m1.Source->HeedingCount(m1.Other), 0u);
    // Emptying the list first leaves "Sw|Sw" as its only pair, which closes no circle, so the
    // connector can be switched on again.
    back->InConnections().ClearAllConnections();
    back->InConnections().AddConnection(QStringLiteral("Sw|Sw"));
    back->SetEnabled(true);
    std::vector<TCalcItem*> backHeard;
    back->OnDataChange = [&](TObject*, TCalcItem* item) { backHeard.push_back(item); };
    m2.Other->SetText(QStringLiteral("c"));
    m2.Sw->SetChecked(true);
    EXPECT_EQ(count(backHeard, m2.Other), 0);
    EXPECT_GE(count(backHeard, m2.Sw), 1);
    back.reset();
    c.reset();
    // Destroying a connector that is still on must also remove its entries from the sources at
    // both ends.
    EXPECT_EQ(m1.Source->HeedingCount(m1.InputOf), 0u);
    EXPECT_EQ(m2.Source->HeedingCount(m2.Sw), 0u);
}

// The source's index names the connectors of an item before any of them runs; a handler that unties the
// item from a later connector silences that one for this event already.
TEST_F(TConnectorFixture, AHandlerThatUntiesALaterConnectorSilencesIt)
{
    // Both connectors share the source item M1.InputOf but feed different modules. The test needs
    // First to be called before Second, because its handler is what silences the other.
    auto first = Wire(QStringLiteral("First"), m1, m2, {QStringLiteral("InputOf|InputOf")});
    auto second = Wire(QStringLiteral("Second"), m1, m3, {QStringLiteral("InputOf|InputOf")});
    first->SetEnabled(true);
    second->SetEnabled(true);
    int firstHeard = 0;
    int secondHeard = 0;
    first->OnDataChange = [&](TObject*, TCalcItem* item) {
        // First also hears its target item, so only the event of the shared source item is counted
        // and triggers the untying.
        if (item != m1.InputOf) return;
        ++firstHeard;
        second->InConnections().ClearAllConnections();
    };
    second->OnDataChange = [&](TObject*, TCalcItem* item) { secondHeard += item == m1.InputOf; };
    m1.InputOf->SetText(QStringLiteral("a"));
    EXPECT_GE(firstHeard, 1);
    EXPECT_EQ(secondHeard, 0);
    // Tied again, the second hears the item as before.
    first->OnDataChange = nullptr;
    second->InConnections().AddConnection(QStringLiteral("InputOf|InputOf"));
    m1.InputOf->SetText(QStringLiteral("b"));
    EXPECT_GE(secondHeard, 1);
}

TEST_F(TConnectorFixture, RefusesToCloseACircle)
{
    auto there = Wire(QStringLiteral("There"), m1, m2, {QStringLiteral("InputOf|InputOf")});
    there->SetEnabled(true);
    auto back = Wire(QStringLiteral("Back"), m2, m1, {QStringLiteral("InputOf|InputOf")});
    try {
        // M1.InputOf already feeds M2.InputOf, so this pair would lead straight back to where it
        // began. The message names the refusing connector and the item concerned.
        back->SetEnabled(true);
        FAIL() << "no circle reported";
    } catch (const ECompCalcLink& e) {
        EXPECT_EQ(e.Message(),
                  QStringLiteral("Schwerwiegender Fehler: CalcConnector Back hat zirkulaere Verweise: (InputOf)"));
    }
    EXPECT_FALSE(back->GetEnabled());
    EXPECT_TRUE(back->CalcItemList().empty());
    EXPECT_EQ(m1.InputOf->GetSourceCalcItem(), nullptr);
    // The refusal touches only the new connector; the tie made by the first one stays.
    EXPECT_EQ(m2.InputOf->GetSourceCalcItem(), m1.InputOf);

    // Without the check the connector switches on; the items themselves still refuse the two-item circle.
    back->SetNoCircleCheck(true);
    EXPECT_NO_THROW(back->SetEnabled(true));
    EXPECT_TRUE(back->GetEnabled());
    EXPECT_EQ(m1.InputOf->GetSourceCalcItem(), nullptr);
}

TEST_F(TConnectorFixture, CircleAcrossPairsOfOneConnector)
{
    // Other of M2 feeds M1's InputOf while M1's InputOf is to feed M2's Other: one connector, two lists.
    auto c = Wire(QStringLiteral("C"), m1, m2, {QStringLiteral("InputOf|Other")});
    // In an Out pair the first name is looked up at the target end, so this reads M2.Other to
    // M1.InputOf. Together with the In pair the path is M1.InputOf, M2.Other, M1.InputOf; neither
    // list holds a circle on its own, so both must be checked together.
    c->OutConnections().AddConnection(QStringLiteral("Other|InputOf"));
    EXPECT_THROW(c->SetEnabled(true), ECompCalcLink);
    EXPECT_FALSE(c->GetEnabled());
}

TEST_F(TConnectorFixture, MissingItemsSkipOnlyTheirPair)
{
    // The first pair lacks its source, the second its target, and "NoBar" splits into two empty
    // names. None of them raises an error or keeps "Other|Other" from being tied.
    auto c = Wire(QStringLiteral("C"), m1, m2,
                  {QStringLiteral("Nope|InputOf"), QStringLiteral("InputOf|Nope"), QStringLiteral("NoBar"),
                   QStringLiteral("Other|Other")});
    EXPECT_NO_THROW(c->SetEnabled(true));
    EXPECT_EQ(m2.InputOf->GetSourceCalcItem(), nullptr);
    EXPECT_EQ(m2.Other->GetSourceCalcItem(), m1.Other);
    // Items that were found but whose partner is missing, such as M2.InputOf, do not appear in the
    // list either.
    EXPECT_EQ(c->CalcItemList(), TCalcItemList({m1.Other, m2.Other}));
}

TEST_F(TConnectorFixture, UntyingOutAndInPairs)
{
    auto out = Wire(QStringLiteral("Out"), m1, m2);
    out->OutConnections().AddConnection(QStringLiteral("InputOf|InputOf"));
    out->SetEnabled(true);
    EXPECT_EQ(m1.InputOf->GetSourceCalcItem(), m2.InputOf) << "Out pairs carry data back to the source end";
    auto in = Wire(QStringLiteral("In"), m1, m2, {QStringLiteral("Other|Other")});
    in->SetEnabled(true);

    // Both targets are meanwhile tied to a third module.
    m1.InputOf->SetSourceCalcItem(m3.InputOf);
    m2.Other->SetSourceCalcItem(m3.Other);
    out->SetEnabled(false);
    in->SetEnabled(false);
    EXPECT_EQ(m1.InputOf->GetSourceCalcItem(), m3.InputOf) << "an Out pair leaves another source alone";
    EXPECT_EQ(m2.Other->GetSourceCalcItem(), nullptr) << "an In pair clears whatever source";
    // The Out pair left this tie in place, so the test removes it by hand before the modules are
    // destroyed.
    m1.InputOf->SetSourceCalcItem(nullptr);
}

TEST_F(TConnectorFixture, DataPumpIntoTheRootOfAConnection)
{
    // M2.InputOf already follows M3.InputOf, which makes the latter the root. The pump names
    // M2.InputOf but sets the data source on that root, so the text travels from M1.Other to
    // M3.InputOf and from there to M2.InputOf.
    m2.InputOf->SetSourceCalcItem(m3.InputOf);
    auto c = Wire(QStringLiteral("Pump"), m1, m2);
    c->InDataPump().AddConnection(QStringLiteral("Other|InputOf"));
    c->SetEnabled(true);
    EXPECT_EQ(m3.InputOf->GetDataSourceCalcItem(), m1.Other);
    EXPECT_EQ(m2.InputOf->GetDataSourceCalcItem(), nullptr);
    m1.Other->SetText(QStringLiteral("pumped"));
    EXPECT_EQ(m3.InputOf->GetText(), QStringLiteral("pumped"));
    EXPECT_EQ(m2.InputOf->GetText(), QStringLiteral("pumped"));
    c->SetEnabled(false);
    // Switching off has to find the same root again, or the data source would stay behind on
    // M3.InputOf.
    EXPECT_EQ(m3.InputOf->GetDataSourceCalcItem(), nullptr);
    m2.InputOf->SetSourceCalcItem(nullptr);
}

TEST_F(TConnectorFixture, DestroyedConnectorLeavesTheSwitchesAndTheSources)
{
    auto c = Wire(QStringLiteral("Gone"), m1, m2, {QStringLiteral("InputOf|InputOf")});
    c->SetEnabled(true);
    m1.Sw->AddConnector(c.get());
    m2.Sw->AddConnector(c.get());
    // The second entry for the same connector is deliberate: its destruction removes one entry per
    // switch, so M1.Sw goes from one to none and M2.Sw from two to one.
    m2.Sw->AddConnector(c.get());
    c.reset();
    EXPECT_TRUE(m1.Sw->ConnectorNameList().isEmpty());
    EXPECT_EQ(m2.Sw->ConnectorNameList(), QStringList({"Gone"})) << "one notification, one entry";
    EXPECT_EQ(m2.InputOf->GetSourceCalcItem(), nullptr);
    EXPECT_TRUE(m1.Source->Connectors().empty());
    EXPECT_TRUE(m2.Source->Connectors().empty());
}

TEST_F(TConnectorFixture, SourceDestroyedBeforeTheConnector)
{
    auto c = Wire(QStringLiteral("C"), m1, m2, {QStringLiteral("InputOf|InputOf")});
    c->SetEnabled(true);
    // Only the source object goes; the module M1 lives on. The connector must drop its pointer and
    // untie the target on its own, without being switched off first.
    m1.Source.reset();
    EXPECT_EQ(c->GetCalcSource(), nullptr);
    EXPECT_FALSE(c->GetActive());
    EXPECT_EQ(m2.InputOf->GetSourceCalcItem(), nullptr);
}

TEST_F(TConnectorFixture, APairFollowsItemsThatComeAndGoBetweenRewirings)
{
    auto c = Wire(QStringLiteral("C"), m1, m2, {QStringLiteral("Late|Late"), QStringLiteral("Other|Other")});
    c->SetEnabled(true);
    // "Late" names no item yet, so its pair is skipped for now but stays in the list.
    EXPECT_EQ(c->CalcItemList(), TCalcItemList({m1.Other, m2.Other}));

    // Items named by the pair join both modules after the pair's names were first looked up.
    auto from = std::make_unique<tCalcString>(&m1);
    auto to = std::make_unique<tCalcString>(&m2);
    from->SetName(QStringLiteral("Late"));
    to->SetName(QStringLiteral("Late"));
    m1.AddCalcItem(from.get());
    m2.AddCalcItem(to.get());
    // Switching off and on rewires the pairs and looks the names up afresh. A lookup that
    // remembered the earlier miss would fail here. The late items come first in the list because
    // their pair does.
    c->SetEnabled(false);
    c->SetEnabled(true);
    EXPECT_EQ(to->GetSourceCalcItem(), from.get());
    EXPECT_EQ(c->CalcItemList(), TCalcItemList({from.get(), to.get(), m1.Other, m2.Other}));

    // The source item goes while tied: the next rewiring no longer finds it.
    c->SetEnabled(false);
    // The connector is off at this point, so the item is destroyed untied. Switching on must not
    // reuse a pointer kept from the previous wiring.
    from.reset();
    c->SetEnabled(true);
    EXPECT_EQ(to->GetSourceCalcItem(), nullptr);
    EXPECT_EQ(m2.Other->GetSourceCalcItem(), m1.Other);
    EXPECT_EQ(c->CalcItemList(), TCalcItemList({m1.Other, m2.Other}));
    // Locals are destroyed in reverse order, so the connector would otherwise outlive the late
    // target item declared after it.
    c.reset();
}
