/*
 * Exercises calculation items and the links between them: forwarding chains, copying data pumps,
 * overrule and modify rights, events, and the document file. Tests build TTestCalcModule objects,
 * create items through NewItem, act on them, then read the items' getters and the module's
 * recorded Events and Calculations. Setup can record events too, so Clear() comes directly before
 * a step whose events are counted. An item tied with SetSourceCalcItem shows and writes its root's
 * value, while one tied with SetDataSourceCalcItem holds a copy that the source refreshes. Items
 * belong to their module and end with it.
 */
#include "calc/items/CalcItem.h"
#include "calc/tests/TestCalcModule.h"
#include "foundation/stream/UMxFile.h"

#include <gtest/gtest.h>

namespace {

// Shows the fields an item keeps of its own, behind the forwarding getters.
class TProbeItem : public tCalcString
{
public:
    using tCalcString::tCalcString;
    // On a tied item GetText() answers with the root's text, so only this accessor can tell a
    // forwarded value from one stored in the item itself.
    const QString& OwnText() const { return fText; }
    bool OwnOverruled() const { return fOverruled; }
    bool OwnEnabled() const { return fEnabled; }
};

TEST(CalcDecl, EventCodesAndExceptionTexts)
{
    // Checked at compile time: an enumeration that grows beyond one byte stops the build instead
    // of failing a test.
    static_assert(sizeof(tCalcEvent) == 1 && sizeof(TEDetailLevel) == 1 && sizeof(tCalcMessageType) == 1);
    // Listed in numeric order, so the index is the expected code: ceFieldChange must be 1 and
    // ceAfterCalculate 10. An enumerator inserted in the middle shifts those behind it and fails
    // here.
    const tCalcEvent order[] = {ceBeforeFieldChange, ceFieldChange,      ceNotesChange,      ceCommentsChange,
                                ceValueFieldChange,  ceParametersChange, ceUpdateParameters, ceUpdateState,
                                ceFieldListChange,   ceBeforeCalculate,  ceAfterCalculate};
    // The bound is the length of the array above and has to grow with it, or an added code goes
    // unchecked.
    for (int i = 0; i < 11; ++i) EXPECT_EQ(order[i], i);
    // "No error" is not zero, so a zeroed message type does not mean that all is well.
    EXPECT_EQ(cmNoError, 8);
    EXPECT_EQ(dlLow, 2);

    TTestCalcModule m(QStringLiteral("Valve1"));
    m.NewItem(QStringLiteral("Pressure"));
    // The lookup ignores case, yet the item keeps the spelling it was created with.
    EXPECT_EQ(m.CalcItemByName(QStringLiteral("PRESSURE"))->GetName(), QStringLiteral("Pressure"));
    try {
        m.CalcItemByName(QStringLiteral("Flow"));
        // Reached only if the lookup returns instead of throwing. FAIL() records the failure and
        // leaves the test, so the handler below cannot hide it.
        FAIL();
    } catch (const ECalcItemNotFound& e) {
        EXPECT_EQ(e.Message(),
                  QStringLiteral("Schwerwiegender Fehler: Das CalcModule Valve1 hat keinen Parameter "
                                 "mit dem Namen Flow"));
    }
    try {
        m.ConnectorByName(QStringLiteral("In"));
        FAIL();
    } catch (const EParameterNotFound& e) {
        EXPECT_TRUE(e.Message().startsWith(QStringLiteral("Schwerwiegender Fehler: ")));
    }
}

TEST(CalcItem, InitialState)
{
    TTestCalcModule m(QStringLiteral("M"));
    // Built directly instead of through NewItem, so the checks see the constructor's defaults and
    // nothing that NewItem might add.
    tCalcString item(&m);
    EXPECT_EQ(item.GetInputState(), isUser);
    EXPECT_TRUE(item.GetUtilized() && item.GetEnabled() && item.GetCanBeModified() &&
                item.GetUseInGraphics());
    EXPECT_FALSE(item.GetOverruled() || item.GetCanBeOverruled() || item.GetModified() || item.GetReadOnly());
    EXPECT_EQ(item.GetDetailLevel(), dlLow);
    EXPECT_EQ(item.GetDisplayState(), dsNormal);
    EXPECT_TRUE(item.GetText().isEmpty());
    EXPECT_EQ(item.GetTroubleType(), cmNoError);
}

TEST(CalcItem, SetTextSendsEventsOnlyOnChange)
{
    TTestCalcModule m(QStringLiteral("M"));
    auto* a = m.NewItem(QStringLiteral("A"));
    // Drops whatever creating the item recorded, because the next check compares the complete
    // event list.
    m.Clear();
    a->SetText(QStringLiteral("x"));
    // Comparing the whole list fixes the order, the item passed along and the absence of further
    // events: the "before" event must come ahead of the change.
    EXPECT_EQ(m.Events, (std::vector<TTestCalcModule::TEvent>{{ceBeforeFieldChange, a}, {ceFieldChange, a}}));
    // The write must leave the module's update counter balanced, so it reads zero again
    // afterwards.
    EXPECT_EQ(m.GetUpdateCounter(), 0);
    m.Clear();
    a->SetText(QStringLiteral("x"));
    EXPECT_TRUE(m.Events.empty());

    // A relevant text makes the module calculate when it changes, and only then.
    auto* r = m.NewItem<TCalcRelevantString>(QStringLiteral("R"));
    m.Clear();
    r->SetText(QStringLiteral("y"));
    EXPECT_EQ(m.Count(ceValueFieldChange), 1);
    EXPECT_EQ(m.Calculations, 1);
    m.Clear();
    r->SetText(QStringLiteral("y"));
    EXPECT_EQ(m.Count(ceValueFieldChange), 0);
    // Unlike the plain string above, which stays silent on an equal text, the relevant one still
    // reports a field change. It sends no value change and starts no calculation.
    EXPECT_EQ(m.Count(ceFieldChange), 1);
    EXPECT_EQ(m.Calculations, 0);
}

TEST(CalcItem, ChainForwardsToTheRoot)
{
    TTestCalcModule ma(QStringLiteral("MA")), mb(QStringLiteral("MB")), mc(QStringLiteral("MC"));
    auto* a = ma.NewItem<TProbeItem>(QStringLiteral("A"));
    auto* b = mb.NewItem<TProbeItem>(QStringLiteral("B"));
    auto* c = mc.NewItem<TProbeItem>(QStringLiteral("C"));
    a->SetText(QStringLiteral("root"));
    // Has to be written before the tie. Afterwards the same call would go through to the root and
    // b would have no text of its own to check.
    b->SetText(QStringLiteral("own b"));
    a->SetCanBeOverruled(true);
    // The chain becomes c to b to a, with a as the root that holds the value.
    b->SetSourceCalcItem(a);
    c->SetSourceCalcItem(b);
    EXPECT_EQ(c->GetRootCalcItem(), a);
    // A source lists its direct targets only: c hangs on b and does not appear here, although a is
    // its root as well.
    EXPECT_EQ(a->TargetCalcItems(), TCalcItemList{b});
    EXPECT_TRUE(b->GetIsTarget() && b->GetIsSource() && a->GetIsSource() && !a->GetIsTarget());
    EXPECT_EQ(c->GetText(), QStringLiteral("root"));
    EXPECT_TRUE(c->GetCanBeOverruled());

    ma.Clear();
    mb.Clear();
    mc.Clear();
    // Written at the far end of the chain. Text, overruled flag and enabled flag must all land in
    // a, two hops away.
    c->SetText(QStringLiteral("typed at c"));
    c->SetOverruled(true);
    c->SetEnabled(false);
    EXPECT_EQ(a->OwnText(), QStringLiteral("typed at c"));
    EXPECT_TRUE(a->OwnOverruled());
    EXPECT_FALSE(a->OwnEnabled());
    // For both tied items the forwarding getters follow the root, while the fields underneath keep
    // their initial values.
    for (const TProbeItem* t : {b, c}) {
        EXPECT_EQ(t->GetText(), QStringLiteral("typed at c"));
        EXPECT_TRUE(t->GetOverruled());
        EXPECT_FALSE(t->GetEnabled());
        EXPECT_FALSE(t->OwnOverruled());
        EXPECT_TRUE(t->OwnEnabled());
    }
    // The tie hides b's earlier text without erasing it, and the text typed at c was never stored
    // in c.
    EXPECT_EQ(b->OwnText(), QStringLiteral("own b"));
    EXPECT_TRUE(c->OwnText().isEmpty());
    // The root's module hears the change and passes it to the modules of each hop with their own items.
    EXPECT_GT(ma.Count(ceFieldChange), 0);
    // Searched for instead of compared as a whole, since the three writes above record other
    // events too. The event must name the receiving module's own item, here b and not a.
    EXPECT_NE(std::find(mb.Events.begin(), mb.Events.end(), TTestCalcModule::TEvent{ceFieldChange, b}),
              mb.Events.end());
    EXPECT_NE(std::find(mc.Events.begin(), mc.Events.end(), TTestCalcModule::TEvent{ceFieldChange, c}),
              mc.Events.end());

    // Per item: captions, notes, counters and the module's read-only flag.
    c->SetCaption(QStringLiteral("Caption C"));
    c->AssignNotes({QStringLiteral("note")});
    c->SetXTimesInUse(2);
    EXPECT_EQ(a->GetCaption(), QStringLiteral("A"));
    EXPECT_FALSE(a->GetHasNotes());
    EXPECT_TRUE(c->GetHasNotes());
    EXPECT_EQ(a->GetXTimesInUse(), 0);
    // Set on the module of c alone. Since b lives in another module, it must stay writable.
    mc.ReadOnly = true;
    EXPECT_TRUE(c->GetReadOnly());
    EXPECT_FALSE(b->GetReadOnly());
    // Comments belong to the root.
    c->AssignComments(QStringLiteral("line 1\r\nline 2"));
    EXPECT_EQ(a->CommentsList(), (QStringList{QStringLiteral("line 1"), QStringLiteral("line 2")}));
    EXPECT_TRUE(b->GetHasComments());
}

TEST(CalcItem, TargetCutLooseKeepsWhatItShowed)
{
    // Held by pointer so that the module, and item a with it, can be destroyed midway while mb and
    // its items live on.
    auto ma = std::make_unique<TTestCalcModule>(QStringLiteral("MA"));
    TTestCalcModule mb(QStringLiteral("MB"));
    auto* a = ma->NewItem<TProbeItem>(QStringLiteral("A"));
    auto* b = mb.NewItem<TProbeItem>(QStringLiteral("B"));
    // This text would reappear after the cut if the item merely dropped the link without first
    // taking over the root's value.
    b->SetText(QStringLiteral("b before"));
    a->SetText(QStringLiteral("from a"));
    b->SetSourceCalcItem(a);
    a->SetText(QStringLiteral("changed in a"));
    a->SetEnabled(false);
    // Passing null unties the item. It then owns a copy of what it last showed: "changed in a" and
    // the disabled state, not "b before".
    b->SetSourceCalcItem(nullptr);
    EXPECT_FALSE(b->GetIsTarget());
    EXPECT_TRUE(a->TargetCalcItems().empty());
    EXPECT_EQ(b->GetText(), QStringLiteral("changed in a"));
    EXPECT_FALSE(b->GetEnabled());
    EXPECT_EQ(a->GetText(), QStringLiteral("changed in a"));

    // Destroying a target leaves its source; destroying a source cuts its targets loose the same way.
    b->SetSourceCalcItem(a);
    // Owned by the test instead of the module, so that a single target can be destroyed on its
    // own.
    auto c = std::make_unique<tCalcString>(&mb);
    c->SetSourceCalcItem(a);
    c.reset();
    // The dying target must have taken itself off the list, otherwise the next SetText on a would
    // notify a deleted item.
    EXPECT_EQ(a->TargetCalcItems(), TCalcItemList{b});
    a->SetText(QStringLiteral("last"));
    auto* d = mb.NewItem(QStringLiteral("D"));
    d->SetDataSourceCalcItem(a);
    // Destroys a while b forwards to it and d copies from it. The pointer a dangles from here on,
    // so only b and d may be used below.
    ma.reset();
    EXPECT_FALSE(b->GetIsTarget());
    EXPECT_FALSE(d->GetIsDataTarget());
    EXPECT_EQ(b->GetText(), QStringLiteral("last"));
    EXPECT_EQ(d->GetText(), QStringLiteral("last"));
}

TEST(CalcItem, CircleRaisesAndChangesNothing)
{
    TTestCalcModule ma(QStringLiteral("Pipe1")), mb(QStringLiteral("Valve1"));
    auto* a = ma.NewItem(QStringLiteral("Flow"));
    auto* b = mb.NewItem(QStringLiteral("Q"));
    a->SetText(QStringLiteral("a"));
    b->SetText(QStringLiteral("b"));
    b->SetSourceCalcItem(a);
    try {
        // b already takes its value from a, so this tie would close a circle of two. The message
        // names the item being tied first and the intended source second, each with its module in
        // brackets.
        a->SetSourceCalcItem(b);
        FAIL();
    } catch (const ECompCalcLink& e) {
        EXPECT_EQ(e.Message(),
                  QStringLiteral("Schwerwiegender Fehler: CalcItems Flow (Pipe1) und Q (Valve1) haben "
                                 "zirkulaere Verweise"));
    }
    // The refusal must come before anything is altered: a gains no source, and the existing tie
    // from b to a stays listed on both sides.
    EXPECT_FALSE(a->GetIsTarget());
    EXPECT_EQ(b->GetSourceCalcItem(), a);
    EXPECT_EQ(a->TargetCalcItems(), TCalcItemList{b});
    EXPECT_EQ(a->GetText(), QStringLiteral("a"));
    // An item as its own source is the shortest circle and is refused as well.
    EXPECT_THROW(a->SetSourceCalcItem(a), ECompCalcLink);
    // Circles are looked for within one kind of link. b still forwards to a, yet a may take b as
    // its data source, and only the opposite data link throws.
    a->SetDataSourceCalcItem(b);
    EXPECT_THROW(b->SetDataSourceCalcItem(a), ECompCalcLink);
    EXPECT_FALSE(b->GetIsDataTarget());
}

TEST(CalcItem, DataPumpThroughAnIntermediateTarget)
{
    TTestCalcModule ma(QStringLiteral("MA")), mb(QStringLiteral("MB")), md(QStringLiteral("MD"));
    auto* a = ma.NewItem(QStringLiteral("A"));
    auto* b = mb.NewItem(QStringLiteral("B"));
    auto* d = md.NewItem<TProbeItem>(QStringLiteral("D"));
    a->SetText(QStringLiteral("first"));
    b->SetSourceCalcItem(a);
    // The data source is b, which itself only forwards to a. Changes made at a must therefore
    // travel through b to reach d.
    d->SetDataSourceCalcItem(b);
    EXPECT_EQ(d->OwnText(), QStringLiteral("first")); // copied when the pump is tied
    EXPECT_TRUE(d->GetIsDataTarget() && b->GetIsDataSource());
    EXPECT_TRUE(d->GetDoNotCalculate());

    // All of these are made at a after the pump was tied, so whatever d shows below has been
    // pushed to it and not picked up at the tie.
    a->SetXTimesInUse(1);
    a->SetCanBeOverruled(true);
    a->SetInputState(isCalculated);
    a->SetOverruled(true);
    a->SetText(QStringLiteral("second"));
    EXPECT_EQ(d->OwnText(), QStringLiteral("second"));
    // The pump carries the overruled flag and the use counter along with the text.
    EXPECT_TRUE(d->GetOverruled());
    EXPECT_EQ(d->GetXTimesInUse(), 1);
    // The data target keeps its own value: a write there does not reach the source.
    d->SetText(QStringLiteral("own"));
    EXPECT_EQ(a->GetText(), QStringLiteral("second"));

    // Cut loose, a data target drops the copied flags.
    d->SetDataSourceCalcItem(nullptr);
    EXPECT_FALSE(d->GetOverruled());
    EXPECT_FALSE(d->GetModified());
    EXPECT_FALSE(b->GetIsDataSource());
}

TEST(CalcItem, DataPumpCircleEnds)
{
    TTestCalcModule m(QStringLiteral("M"));
    auto* a = m.NewItem(QStringLiteral("A"));
    auto* b = m.NewItem(QStringLiteral("B"));
    auto* c = m.NewItem(QStringLiteral("C"));
    b->SetDataSourceCalcItem(a);
    c->SetDataSourceCalcItem(b);
    a->SetDataSourceCalcItem(c); // the pair check sees no circle of three
    // In a ring each item feeds the next, so a write would travel round without end unless the
    // pump stops on returning to its start. Reaching the checks at all is part of the test.
    a->SetOverruled(true);
    b->SetText(QStringLiteral("round"));
    for (const TCalcItem* i : {a, b, c})
        EXPECT_EQ(i->GetText(), QStringLiteral("round"));
}

// A module that answers a value its item receives by writing another item, as an engine writes a result.
class TAnsweringModule : public TTestCalcModule
{
public:
    using TTestCalcModule::TTestCalcModule;
    // Both stay null until a test sets them, and the module then behaves like its base class.
    TCalcItem* Watched = nullptr;
    TCalcItem* Answer = nullptr;
    QString When, Then;
    void CalcEvent(tCalcEvent event, TCalcItem* item) override
    {
        TTestCalcModule::CalcEvent(event, item);
        // The null test matters because an event without an item would equal an unset Watched and
        // then be dereferenced. The text comparison ends the recursion: the answer brings a
        // different text to the watched item, so it does not trigger another answer.
        if (item && item == Watched && item->GetText() == When) Answer->SetText(Then);
    }
};

// The first target's module writes the source anew while the copy is on its way: every target ends with the
// source's last text, the one reached first as well as those reached after it.
TEST(CalcItem, DataPumpEndsWithTheSourcesLastText)
{
    TTestCalcModule ma(QStringLiteral("MA")), mc(QStringLiteral("MC"));
    TAnsweringModule mb(QStringLiteral("MB"));
    auto* a = ma.NewItem(QStringLiteral("A"));
    auto* b = mb.NewItem(QStringLiteral("B"));
    auto* c = mc.NewItem(QStringLiteral("C"));
    // b is tied before c, so that the pump reaches the answering module first.
    b->SetDataSourceCalcItem(a);
    c->SetDataSourceCalcItem(a);
    mb.Watched = b;
    mb.Answer = a;
    mb.When = QStringLiteral("first");
    mb.Then = QString();
    // The write copies "first" to b, whose module at once rewrites a from inside the event. When
    // the outer pass goes on to c it must deliver the present text of a and not the outdated
    // "first".
    a->SetText(QStringLiteral("first"));
    EXPECT_EQ(a->GetText(), QString());
    EXPECT_EQ(b->GetText(), QString());
    EXPECT_EQ(c->GetText(), QString());
}

TEST(CalcItem, BackToUserOrDatabase)
{
    TTestCalcModule work(QStringLiteral("W")), main(QStringLiteral("Main"), true);
    auto* item = main.NewItem(QStringLiteral("I"));
    item->SetInputState(isDataBase);
    item->SetModified(true);
    // A fresh look-up replaces the user's change, so the modified flag goes while the state
    // remains that of a database value.
    item->IsLookedUpAgain();
    EXPECT_FALSE(item->GetModified());
    EXPECT_EQ(item->GetInputState(), isDataBase);
    item->IsNotLongerCalculated();
    EXPECT_EQ(item->GetInputState(), isUser);

    // A value that a working module supplies through a connection stays calculated.
    auto* result = work.NewItem(QStringLiteral("R"));
    result->SetInputState(isCalculated);
    auto* shown = main.NewItem(QStringLiteral("S"));
    shown->SetSourceCalcItem(result);
    // The state shown here is forwarded from the result. Resetting it through the link would mark
    // a value as user input that the working module still supplies.
    shown->IsNotLongerCalculated();
    EXPECT_EQ(result->GetInputState(), isCalculated);
}

// The write of a control under the overrule and modify rights.
TEST(CalcItem, SetValuesParallelStateTable)
{
    // The fields start, canOverrule and canModify set up an item holding "old"; text and state are
    // the arguments of the call; the want fields describe the item afterwards, with wantEvent
    // telling whether a field change is reported.
    struct Case
    {
        const char* name;
        tInputState start;
        bool canOverrule, canModify;
        const char* text;
        tInputState state;
        tInputState wantState;
        bool wantOverruled, wantModified;
        const char* wantText;
        bool wantEvent;
    };
    // A user's write to a calculated value needs the overrule right and to a looked-up value the
    // modify right. A refused user write still reports a field change, while a look-up refused in
    // favour of a user's entry reports nothing.
    const Case cases[] = {
        {"user types into a result that may be overruled", isCalculated, true, true, "9", isUser, isUser,
         true, false, "9", true},
        {"user types into a result that may not", isCalculated, false, true, "9", isUser, isCalculated, false,
         false, "old", true},
        {"user types into a looked-up value", isDataBase, false, true, "9", isUser, isUser, false, true, "9",
         true},
        {"user types into a locked looked-up value", isDataBase, false, false, "9", isUser, isDataBase, false,
         false, "old", true},
        {"a look-up arrives at a user's entry", isUser, false, true, "db", isDataBase, isUser, false, false,
         "old", false},
        {"a result arrives at a user's entry", isUser, false, true, "r", isCalculated, isCalculated, false,
         false, "r", true},
        {"same state, new text", isUser, false, true, "new", isUser, isUser, false, false, "new", true},
        {"nothing changes", isUser, false, true, "old", isUser, isUser, false, false, "old", false},
        {"the state alone changes", isUser, false, true, "old", isCalculated, isCalculated, false, false,
         "old", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TTestCalcModule m(QStringLiteral("M"));
        auto* item = m.NewItem(QStringLiteral("I"));
        item->SetText(QStringLiteral("old"));
        item->SetCanBeOverruled(c.canOverrule);
        item->SetCanBeModified(c.canModify);
        item->SetInputState(c.start);
        // The setup calls above report changes of their own, which would otherwise satisfy
        // wantEvent in each row.
        m.Clear();
        item->SetValuesParallel(QString::fromUtf8(c.text), c.state);
        EXPECT_EQ(item->GetInputState(), c.wantState);
        EXPECT_EQ(item->GetOverruled(), c.wantOverruled);
        EXPECT_EQ(item->GetModified(), c.wantModified);
        EXPECT_EQ(item->GetText(), QString::fromUtf8(c.wantText));
        // Only whether an event came is fixed, not how many, as text, state and flags may each
        // report one.
        EXPECT_EQ(m.Count(ceFieldChange) > 0, c.wantEvent);
        EXPECT_EQ(m.GetUpdateCounter(), 0);
    }
}

TEST(CalcItem, SetValuesParallelRespectsOverruleAndReadOnly)
{
    TTestCalcModule m(QStringLiteral("M"));
    auto* item = m.NewItem(QStringLiteral("I"));
    item->SetCanBeOverruled(true);
    item->SetInputState(isCalculated);
    // Typing over the result overrules it, as in the first row of the table above, and this is
    // what shuts out the result that follows.
    item->SetValuesParallel(QStringLiteral("user"), isUser);
    item->SetValuesParallel(QStringLiteral("result"), isCalculated); // an overruled value stays
    EXPECT_EQ(item->GetText(), QStringLiteral("user"));
    item->SetReadOnly(true);
    m.Clear();
    item->SetValuesParallel(QStringLiteral("x"), isUser);
    EXPECT_EQ(item->GetText(), QStringLiteral("user"));
    // A read-only item ignores the write in silence, unlike one that refuses for lack of a right
    // and still reports a field change.
    EXPECT_TRUE(m.Events.empty());

    // A target passes the write to its root.
    auto* t = m.NewItem(QStringLiteral("T"));
    auto* root = m.NewItem(QStringLiteral("Root"));
    t->SetSourceCalcItem(root);
    t->SetValuesParallel(QStringLiteral("via t"), isUser);
    EXPECT_EQ(root->GetText(), QStringLiteral("via t"));
}

TEST(CalcItem, OverruleAndModifyRecalculate)
{
    for (const bool main : {false, true}) {
        SCOPED_TRACE(main ? "main module" : "working module");
        TTestCalcModule m(QStringLiteral("M"), main);
        auto* item = m.NewItem(QStringLiteral("I"));
        item->SetCanBeOverruled(true);
        item->SetInputState(isCalculated);
        m.Clear();
        // Overruling turns the calculated value into a user entry and needs no calculation, since
        // the value at hand stays in use.
        item->SetOverruled(true);
        EXPECT_EQ(item->GetInputState(), isUser);
        EXPECT_EQ(m.Calculations, 0);
        EXPECT_TRUE(item->GetShowAlways()); // overruled while it may be
        EXPECT_TRUE(item->GetCanModify());
        m.Clear();
        // Taking the overrule back makes the value a calculated one again, so the module must
        // compute it once. Only a main module also receives the value change event.
        item->SetOverruled(false);
        EXPECT_EQ(item->GetInputState(), isCalculated);
        EXPECT_EQ(m.Calculations, 1);
        EXPECT_EQ(m.Count(ceValueFieldChange), main ? 1 : 0);
        EXPECT_FALSE(item->GetShowAlways());
        // An inactive module is not asked for the value.
        m.Active = false;
        // Set before Clear(), so that only withdrawing the modification is measured. The value
        // falls back to the database state here, where a withdrawn overrule falls back to
        // calculated.
        item->SetModified(true);
        m.Clear();
        item->SetModified(false);
        EXPECT_EQ(item->GetInputState(), isDataBase);
        EXPECT_EQ(m.Calculations, 0);
        // Setting the present value still tells the controls, for an overrule.
        m.Clear();
        item->SetOverruled(false);
        EXPECT_EQ(m.Count(ceFieldChange), 1);
    }
}

TEST(CalcItem, CanModifyAndDisplayState)
{
    TTestCalcModule m(QStringLiteral("M"));
    auto* item = m.NewItem(QStringLiteral("I"));
    item->SetInputState(isCalculated);
    // A calculated value without the overrule right cannot be edited and is displayed as
    // read-only.
    EXPECT_FALSE(item->GetCanModify());
    EXPECT_EQ(item->GetDisplayState(), dsReadOnly);
    item->SetCanBeOverruled(true);
    EXPECT_TRUE(item->GetCanModify());
    item->SetInputState(isDataBase);
    // For a looked-up value the modify right decides. The overrule right granted above does not
    // help.
    item->SetCanBeModified(false);
    EXPECT_FALSE(item->GetCanModify());
    item->SetCanBeModified(true);
    item->SetText(QStringLiteral("shown"));
    item->SetEnabled(false);
    EXPECT_EQ(item->GetDisplayState(), dsDisabled);
    // Disabling blanks only the displayed text. The stored one survives and shows again once the
    // item is enabled.
    EXPECT_TRUE(item->GetDisplayText().isEmpty());
    item->SetEnabled(true);
    EXPECT_EQ(item->GetDisplayText(), QStringLiteral("shown"));
    item->SetDetailLevel(dlHigh);
    EXPECT_EQ(item->GetDisplayState(), dsInvisible); // the short view hides items of the detailed one
    m.DetailLevel = dlHigh;
    EXPECT_EQ(item->GetDisplayState(), dsNormal);
    // An item not utilized is hidden even though the detail level now fits, and it can no longer
    // be modified.
    item->SetUtilized(false);
    EXPECT_EQ(item->GetDisplayState(), dsInvisible);
    EXPECT_FALSE(item->GetCanModify());
}

TEST(CalcItem, CountersAndShowAlways)
{
    TTestCalcModule m(QStringLiteral("M"));
    auto* item = m.NewItem(QStringLiteral("I"));
    m.Clear();
    // A negative count reads back as zero, but setting it still tells the controls once.
    item->SetXTroublemaker(-1);
    EXPECT_EQ(m.Count(ceFieldChange), 1);
    EXPECT_EQ(item->GetXTroubleMaker(), 0);
    EXPECT_FALSE(item->GetTroubleMaker());

    EXPECT_FALSE(item->GetShowAlways());
    item->AssignNotes({QStringLiteral("remember")});
    EXPECT_TRUE(item->GetShowAlways());
    // Cancelling the item removes its notes, and with them the reason to show it at all times.
    item->Storno();
    EXPECT_FALSE(item->GetShowAlways());
    EXPECT_FALSE(item->GetHasNotes());

    // Used when a control shows it, or a working module's target of it; a main module's target only when
    // shown itself.
    TTestCalcModule main(QStringLiteral("Main"), true), work(QStringLiteral("W"));
    auto* mt = main.NewItem(QStringLiteral("MT"));
    mt->SetSourceCalcItem(item);
    EXPECT_FALSE(item->GetIsUsed());
    mt->SetIsUsed(true);
    EXPECT_TRUE(item->GetIsUsed());
    // Taken back so that the working module's target alone can account for the last check.
    mt->SetIsUsed(false);
    auto* wt = work.NewItem(QStringLiteral("WT"));
    wt->SetSourceCalcItem(item);
    EXPECT_TRUE(item->GetIsUsed());
}

TEST(CalcItem, HintsByMode)
{
    struct Case
    {
        const char* caption;
        const char* shortCaption;
        TEAutoHint mode;
        const char* want;
    };
    // The short mode falls back to the caption when there is no short one. The automatic mode
    // joins both as "Pressure - p", but gives the caption alone when the short one is empty or the
    // same.
    const Case cases[] = {
        {"Pressure", "p", ahNo, ""},
        {"Pressure", "p", ahShort, "p"},
        {"Pressure", "", ahShort, "Pressure"},
        {"Pressure", "p", ahLong, "Pressure"},
        {"Pressure", "p", ahLongShort, "Pressure - p"},
        {"Pressure", "p", ahAuto, "Pressure - p"},
        {"Pressure", "Pressure", ahAuto, "Pressure"},
        {"Pressure", "", ahAuto, "Pressure"},
    };
    for (const Case& c : cases) {
        // Created without a module: captions and hints must work on an item that stands alone.
        tCalcString item;
        item.SetCaption(QString::fromUtf8(c.caption));
        item.SetShortCaption(QString::fromUtf8(c.shortCaption));
        EXPECT_EQ(item.GetHint(c.mode), QString::fromUtf8(c.want))
            << c.caption << " " << c.shortCaption << " " << int(c.mode);
    }
}

TEST(CalcItem, TagRoundTripThroughTheDocumentFile)
{
    TTestCalcModule m(QStringLiteral("M"));
    auto* s = m.NewItem(QStringLiteral("Tag"), QStringLiteral("Tag number"), QStringLiteral("TN"));
    auto* r = m.NewItem<TCalcRelevantString>(QStringLiteral("Medium"));
    // The umlauts make the round trip cover the character encoding as well.
    s->SetText(QStringLiteral("FV-101 ÄÖÜ"));
    s->AssignNotes({QStringLiteral("first"), QStringLiteral("second")});
    s->AssignComments(QStringList{QStringLiteral("checked")});
    r->SetInputState(isDataBase);
    r->SetText(QStringLiteral("Water"));
    r->SetModified(true);

    TMxFile out;
    // The casts give both elements the same pointer type, without which the braced list has no
    // common type to loop over.
    for (TCalcItem* item : {static_cast<TCalcItem*>(s), static_cast<TCalcItem*>(r)})
        item->SaveToTag(out, out.ItemsTag()->AddTag(item->GetName()));
    const QByteArray bytes = out.SaveToBytes();

    TMxFile in;
    in.LoadFromBytes(bytes);
    // The tag was saved as "Tag": finding it in lower case shows that the file's lookup ignores
    // case too.
    TLumBinaryTag* st = in.ParameterTag(QStringLiteral("tag"));
    // Ends the test here on a failed lookup, as the lines below use the tag.
    ASSERT_NE(st, nullptr);
    EXPECT_EQ(in.AttributeAsString(st, QStringLiteral("ClassName"), QString()),
              QStringLiteral("tCalcString"));
    EXPECT_EQ(in.AttributeAsString(st, QStringLiteral("Caption"), QString()), QStringLiteral("Tag number"));
    EXPECT_EQ(in.AttributeAsString(st, QStringLiteral("NotesList"), QString()),
              QStringLiteral("first\r\nsecond\r\n"));
    EXPECT_TRUE(in.AttributeAsBoolean(st, QStringLiteral("_ItemIsValid"), false));

    TTestCalcModule m2(QStringLiteral("M"));
    auto* s2 = m2.NewItem(QStringLiteral("Tag"));
    auto* r2 = m2.NewItem<TCalcRelevantString>(QStringLiteral("Medium"));
    // Cleared so that the counts below come from loading alone.
    m2.Clear();
    s2->LoadFromTag(in, st);
    // Reading notes and comments from the file is not an edit and must not be reported as one.
    EXPECT_EQ(m2.Count(ceNotesChange) + m2.Count(ceCommentsChange), 0);
    r2->LoadFromTag(in, in.ParameterTag(QStringLiteral("Medium")));
    EXPECT_EQ(s2->GetText(), QStringLiteral("FV-101 ÄÖÜ"));
    EXPECT_EQ(s2->NotesList(), s->NotesList());
    EXPECT_EQ(s2->CommentsList(), s->CommentsList());
    EXPECT_EQ(r2->GetText(), QStringLiteral("Water"));
    EXPECT_TRUE(r2->GetModified());
    EXPECT_EQ(m2.Calculations, 1); // a relevant text read from the file calculates

    // A tag without "Text" leaves the text (the notes are always read); no tag changes nothing.
    TLumBinaryTag* bare = in.ItemsTag()->AddTag(QStringLiteral("Bare"));
    in.AddBooleanAttr(bare, QStringLiteral("OverRuled"), false);
    s2->LoadFromTag(in, bare);
    EXPECT_EQ(s2->GetText(), QStringLiteral("FV-101 ÄÖÜ"));
    EXPECT_TRUE(s2->NotesList().isEmpty());
    r2->LoadFromTag(in, nullptr);
    EXPECT_EQ(r2->GetText(), QStringLiteral("Water"));
    EXPECT_TRUE(r2->GetModified());
}

TEST(CalcItem, AssignCopiesStatesAndText)
{
    TTestCalcModule m(QStringLiteral("M"));
    auto* src = m.NewItem(QStringLiteral("S"), QStringLiteral("Source"));
    auto* dst = m.NewItem(QStringLiteral("D"));
    src->SetCanBeOverruled(true);
    src->SetInputState(isCalculated);
    src->SetOverruled(true);
    src->SetText(QStringLiteral("v"));
    src->AssignNotes({QStringLiteral("n")});
    dst->Assign(*src);
    EXPECT_EQ(dst->GetCaption(), QStringLiteral("Source"));
    EXPECT_TRUE(dst->GetOverruled());
    // The source was calculated and then overruled, which made it a user entry, and the copy takes
    // over that resulting state.
    EXPECT_EQ(dst->GetInputState(), isUser);
    EXPECT_EQ(dst->GetText(), QStringLiteral("v"));
    EXPECT_EQ(dst->NotesList(), QStringList{QStringLiteral("n")});
    dst->Storno();
    EXPECT_TRUE(dst->GetText().isEmpty());
    EXPECT_FALSE(dst->GetOverruled());
}

TEST(CalcItem, StringsTextRoundTrip)
{
    // Each entry is closed by a line break, the last one too, so an empty entry in the middle
    // becomes a bare break and is not lost.
    EXPECT_EQ(StringsText({QStringLiteral("a"), QString(), QStringLiteral("b")}),
              QStringLiteral("a\r\n\r\nb\r\n"));
    // The closing break ends the last entry and does not open a fourth, empty one. This makes the
    // two functions inverses here.
    EXPECT_EQ(TextToStrings(QStringLiteral("a\r\n\r\nb\r\n")),
              (QStringList{QStringLiteral("a"), QString(), QStringLiteral("b")}));
    // A single line feed or carriage return also separates entries, and a last line without a
    // break still counts.
    EXPECT_EQ(TextToStrings(QStringLiteral("a\nb\rc")),
              (QStringList{QStringLiteral("a"), QStringLiteral("b"), QStringLiteral("c")}));
    EXPECT_TRUE(TextToStrings(QString()).isEmpty());
}

} // namespace
