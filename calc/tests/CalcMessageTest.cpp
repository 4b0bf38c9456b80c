/*
 * Checks how calculation messages are ordered, merged, formatted, counted on their items and taken
 * away again. The fixture tests post messages for items of a small module into a container, then
 * read back the container, the items' counters and the texts. Counters and stored messages
 * describe the same state, so removals are often checked on both sides. The remaining tests call
 * the two text functions directly: one puts captions and values of items into a text, the other
 * fills in printf-like arguments. EvaluateMessages applies both to the stored messages.
 */
#include "calc/items/CalcMessage.h"
#include "calc/items/CalcParameter.h"
#include "calc/tests/TestCalcModule.h"
#include "foundation/tests/LocaleGuard.h"

#include <QLocale>
#include <gtest/gtest.h>

namespace {

// A message panel that counts what the container tells it.
class TCountingMessager : public ICalcMessager
{
public:
    // Reads counts AfterCalculate and Repaints counts DoAfterCalculate, so a test can tell a
    // changed message list from a mere redraw.
    int Reads = 0;
    int Repaints = 0;
    tCalcMessageTypes Hidden;
    TCalcMessageContainer* Container = nullptr;
    void AfterCalculate(TCalcMessageContainer*) override { ++Reads; }
    void DoAfterCalculate(TCalcMessageContainer*) override { ++Repaints; }
    void SetHiddenMessages(tCalcMessageTypes types) override { Hidden = types; }
    void AssignCalcMessageContainer(TCalcMessageContainer* c) override { Container = c; }
};

struct Fixture : ::testing::Test
{
    // Must stay declared before the module: members are destroyed in reverse order, so the module,
    // which was given a pointer to this container in SetUp, goes first.
    TCalcMessageContainer container;
    TTestCalcModule module{QStringLiteral("Valve1")};
    void SetUp() override { module.SetCalcMessages(&container); }

    // Posts through the container directly, with help context 7 and module number 3 fixed;
    // OrderedByTypeNewestFirst reads these two numbers back. The default text "m" contains no
    // placeholder.
    void Create(const TClassInfo& cls, int no, const TCalcItemList& items,
                const QString& text = QStringLiteral("m"), const TFormatArgs& args = {})
    {
        container.CreateMessage(cls, no, 7, 3, text, &module, items, args);
    }
    // Lists the types in container order, from index 0 up, so one comparison checks both the
    // sorting and the count.
    std::vector<tCalcMessageType> Types() const
    {
        std::vector<tCalcMessageType> r;
        for (int i = 0; i < container.MessageCount(); ++i)
            r.push_back(container.MessageItem(i)->MessageType());
        return r;
    }
};

using CalcMessages = Fixture;

TEST_F(CalcMessages, OrderedByTypeNewestFirst)
{
    auto* p = module.NewItem(QStringLiteral("P"));
    // The type numbers come in the order 4, 0, 5, 1, 4 and must end up as 0, 1, 4, 4, 5. Within
    // the two warnings the later one, number 5, stands before number 1.
    Create(MessageClassOfTypeNo(4), 1, {p});
    Create(MessageClassOfTypeNo(0), 2, {p});
    Create(MessageClassOfTypeNo(5), 3, {p});
    Create(MessageClassOfTypeNo(1), 4, {p});
    Create(MessageClassOfTypeNo(4), 5, {p});
    EXPECT_EQ(Types(), (std::vector<tCalcMessageType>{cmCalculationError, cmOutOfBounds, cmWarning, cmWarning,
                                                      cmHint}));
    EXPECT_EQ(container.MessageItem(2)->No(), 5);
    EXPECT_EQ(container.MessageItem(3)->No(), 1);
    // An index equal to the count gives null rather than an exception, so callers may probe one
    // past the end.
    EXPECT_EQ(container.MessageItem(5), nullptr);
    // The calculation error and the out-of-bounds message both count as errors, hence 2; the two
    // warnings and the hint do not.
    EXPECT_EQ(container.ErrorCount(), 2);
    EXPECT_EQ(container.GetTypedMessageCount(tCalcWarning::StaticClassInfo()), 2);
    EXPECT_EQ(p->GetXTroubleMaker(), 5);
    EXPECT_EQ(container.MessageItem(0)->HelpContextId(), 7);
    EXPECT_EQ(container.MessageItem(0)->ModuleNo(), 3);
    EXPECT_EQ(container.MessageItem(0)->TypeText(), QStringLiteral("Fehler"));
    EXPECT_EQ(container.MessageItem(4)->TypeText(), QStringLiteral("Hinweis"));
    // A type number without a class of its own falls back to the base message class.
    EXPECT_EQ(MessageClassOfTypeNo(9).ClassName(), QStringLiteral("TCalcMessage"));
}

TEST_F(CalcMessages, DuplicatesMergeTheirTroublemakers)
{
    auto* result = module.NewItem(QStringLiteral("Result"));
    auto* in1 = module.NewItem(QStringLiteral("In1"));
    auto* in2 = module.NewItem(QStringLiteral("In2"));
    TCalcMessagePtr first = std::make_shared<tCalcWarning>();
    first->SetNo(10);
    first->SetCalcModule(&module);
    first->SetCalcItem(result);
    first->AddTroublemakers({in1});
    // AddCalcMessage takes the pointer by reference and tells the outcome through it: it stays set
    // when the message was stored, and becomes null when the message was merged into an equal one.
    // A caller must therefore not use the pointer after the call without testing it.
    container.AddCalcMessage(first);
    ASSERT_NE(first, nullptr);
    TCalcMessagePtr second = std::make_shared<tCalcWarning>();
    second->SetNo(10);
    second->SetCalcModule(&module);
    second->SetCalcItem(result);
    second->AddTroublemakers({in1, in2});
    container.AddCalcMessage(second);
    EXPECT_EQ(second, nullptr);
    ASSERT_EQ(container.MessageCount(), 1);
    // The merge is a union without repeats: {in1} and {in1, in2} give {in1, in2}. The result's
    // counter stays at 1, because it counts stored messages and not attempts to add one.
    EXPECT_EQ(container.MessageItem(0)->Troublemakers(), (TCalcItemList{in1, in2}));
    EXPECT_EQ(result->GetXTroubleMaker(), 1);
    // Another number is another message.
    Create(tCalcWarning::StaticClassInfo(), 11, {result});
    EXPECT_EQ(container.MessageCount(), 2);
}

TEST_F(CalcMessages, TroubleTypeAndMessageOfAnItem)
{
    auto* p = module.NewItem(QStringLiteral("P"), QStringLiteral("Pressure"), QStringLiteral("p1"));
    // The § sign stands for the short caption, here "p1", and & for the full caption, here
    // "Pressure". Index 0 means the item the message belongs to.
    Create(tceCalculationError::StaticClassInfo(), 1, {p}, QStringLiteral("§0 is wrong"));
    EXPECT_EQ(p->GetTroubleType(), cmCalculationError);
    Create(tCalcFatalWarning::StaticClassInfo(), 2, {p}, QStringLiteral("&0 alarm"));
    // The fatal warning takes over the item's trouble type, yet the text of the calculation error
    // still stands first in the combined message. The two texts are joined by a carriage return,
    // without a line feed.
    EXPECT_EQ(p->GetTroubleType(), cmFatalWarning);
    EXPECT_EQ(p->GetCalcMessage(), QStringLiteral("p1 is wrong\rPressure alarm"));
    auto* q = module.NewItem(QStringLiteral("Q"));
    EXPECT_EQ(q->GetTroubleType(), cmNoError);
    EXPECT_EQ(container.GetMessageTypeOf(q), cmNoError);
}

// Index 0 is the item passed as owner; from 1 on the index counts into the list, whose first entry
// is itself number 0. With {p, q}, "§1" is therefore q, and "§0" gives "o" from the owner, not
// "p1" from p.
TEST(FormatMessageText, Placeholders)
{
    TTestCalcModule m(QStringLiteral("M"));
    auto* own = m.NewItem(QStringLiteral("Own"), QStringLiteral("Own caption"), QStringLiteral("o"));
    auto* p = m.NewItem(QStringLiteral("P"), QStringLiteral("Inlet pressure"), QStringLiteral("p1"));
    auto* q = m.NewItem(QStringLiteral("Q"), QStringLiteral("Flow"), QStringLiteral("Q"));
    auto* noShort = m.NewItem(QStringLiteral("N"), QStringLiteral("Density"));
    q->SetText(QStringLiteral("12.5"));
    struct Case
    {
        const char* text;
        TCalcItemList items;
        const char* want;
    };
    // § gives the short caption, or the full one where there is none ("Density"), & the full
    // caption, ~ both joined by a dash, and $ the item's text. An index beyond the list gives
    // nothing, while a sign without digits turns into "?". All digits are read as one number:
    // "§12" is item 12 and thus empty, not item 1 followed by a 2.
    const Case cases[] = {
        {"§1 too high", {p, q}, "Q too high"},
        {"§0 and §1", {p, q}, "o and Q"},
        {"gone: §5.", {p, q}, "gone: ."},
        {"§a", {p, q}, "?a"},
        {"end §", {p, q}, "end ?"},
        {"&1 / &2", {p, q, noShort}, "Flow / Density"},
        {"§2", {p, q, noShort}, "Density"},
        {"~1", {p, q}, "Flow - Q"},
        {"~0", {p, q}, "Own caption - o"},
        {"$1", {p, q}, "12.5"},
        {"§12", {p, q}, ""},
        {"§1§1&1", {p, q}, "QQFlow"},
        {"100 %", {}, "100 %"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(FormatMessageText(QString::fromUtf8(c.text), own, c.items), QString::fromUtf8(c.want))
            << c.text;

    // A caption that holds the placeholder it stands for is inserted once, not without end.
    auto* odd = m.NewItem(QStringLiteral("Odd"), QStringLiteral("x"), QStringLiteral("§1"));
    EXPECT_EQ(FormatMessageText(QStringLiteral("[§1]"), own, {p, odd}), QStringLiteral("[§1]"));
    // Without an owner "§0" is empty, although the list has an entry at index 0; p does not step
    // in.
    EXPECT_EQ(FormatMessageText(QStringLiteral("§0"), nullptr, {p}), QString());
}

TEST(FormatMessageText, CaptionsOfTheMainModuleWin)
{
    // The second module is built with the flag true, and its item has the engine item as source.
    // That makes it the one whose captions users read, so the text says "dp" and not "dpE".
    TTestCalcModule work(QStringLiteral("W")), main(QStringLiteral("Main"), true);
    auto* engine = work.NewItem(QStringLiteral("DP"), QStringLiteral("dp engine"), QStringLiteral("dpE"));
    auto* shown =
        main.NewItem(QStringLiteral("DPMain"), QStringLiteral("Differential pressure"), QStringLiteral("dp"));
    shown->SetSourceCalcItem(engine);
    EXPECT_EQ(GetCalcItemOfMCM(engine, engine), shown);
    EXPECT_EQ(GetCalcItemOfMCM(nullptr, engine), nullptr);
    EXPECT_EQ(FormatMessageText(QStringLiteral("§1"), nullptr, {engine, engine}), QStringLiteral("dp"));
}

TEST_F(CalcMessages, OneMessagePerShownCopy)
{
    TTestCalcModule main(QStringLiteral("Main"), true);
    main.SetCalcMessages(&container);
    auto* root = module.NewItem(QStringLiteral("Root"));
    auto* shownA = main.NewItem(QStringLiteral("A"));
    auto* shownB = main.NewItem(QStringLiteral("B"));
    shownA->SetSourceCalcItem(root);
    shownB->SetSourceCalcItem(root);
    // A use count above 0 marks a copy as shown. The message for the root is then split into one
    // per shown copy, made in the order A, B, which puts B on top.
    shownA->SetXTimesInUse(1);
    shownB->SetXTimesInUse(2);
    Create(tCalcWarning::StaticClassInfo(), 1, {root});
    ASSERT_EQ(container.MessageCount(), 2);
    EXPECT_EQ(container.MessageItem(0)->CalcItem(), shownB); // newest first
    EXPECT_EQ(container.MessageItem(1)->CalcItem(), shownA);
    // The message belongs to the copy, but its item list still names the root that was passed in,
    // so placeholders keep their positions. The root's own counter stays 0, since no message is
    // attached to it.
    EXPECT_EQ(container.MessageItem(0)->CalcItems(), TCalcItemList{root});
    EXPECT_EQ(root->GetXTroubleMaker(), 0);

    // Nobody shows it: one message at the root. Not utilized: none.
    auto* lone = module.NewItem(QStringLiteral("Lone"));
    auto* loneTarget = module.NewItem(QStringLiteral("LoneTarget"));
    loneTarget->SetSourceCalcItem(lone);
    // The target has no use count, so the message climbs to its source and lands at lone, although
    // loneTarget was the item passed in.
    Create(tCalcWarning::StaticClassInfo(), 2, {loneTarget});
    EXPECT_EQ(container.MessageItem(0)->CalcItem(), lone);
    shownA->SetUtilized(false); // forwards: the root is no longer utilized
    const int before = container.MessageCount();
    Create(tCalcHint::StaticClassInfo(), 3, {root});
    EXPECT_EQ(container.MessageCount(), before);
    // This module ends with the test body while the container lives on in the fixture, so it is
    // detached first.
    main.SetCalcMessages(nullptr);
}

TEST_F(CalcMessages, RemoveMessagesOfTheWholeChain)
{
    TTestCalcModule other(QStringLiteral("Other"));
    other.SetCalcMessages(&container);
    auto* root = module.NewItem(QStringLiteral("Root"));
    auto* target = other.NewItem(QStringLiteral("T"));
    auto* unrelated = module.NewItem(QStringLiteral("U"));
    target->SetSourceCalcItem(root);
    target->SetXTimesInUse(1);
    Create(tCalcWarning::StaticClassInfo(), 1, {root}); // lands at the shown target
    Create(tCalcWarning::StaticClassInfo(), 2, {unrelated});
    // The same root is reported by a second module, with another class but the same number.
    // Removing by root must find this message too, although module did not send it.
    container.CreateMessage(tCalcHint::StaticClassInfo(), 1, 0, 0, QStringLiteral("h"), &other, {root}, {});
    ASSERT_EQ(container.MessageCount(), 3);
    container.RemoveMessagesOf(&module, root, 2); // number 2 of this chain: none
    EXPECT_EQ(container.MessageCount(), 3);
    // The number -1 stands for every number. Starting from the root, the call also takes the
    // messages that landed at the connected target, so of three messages only the one of the
    // unrelated item is left.
    container.RemoveMessagesOf(&module, root, -1);
    ASSERT_EQ(container.MessageCount(), 1);
    EXPECT_EQ(container.MessageItem(0)->CalcItem(), unrelated);
    EXPECT_EQ(target->GetXTroubleMaker(), 0);
    Create(tCalcWarning::StaticClassInfo(), 3, {}); // module-wide
    // With no item given, the whole module is cleared and the number is ignored: messages 2 and 3
    // both go, although 99 was asked for.
    container.RemoveMessagesOf(&module, nullptr, 99);
    EXPECT_EQ(container.MessageCount(), 0);
    other.SetCalcMessages(nullptr);
}

TEST_F(CalcMessages, PanelsHearOnlyAnActiveContainer)
{
    TCountingMessager panel;
    container.AddCalcMessager(&panel);
    EXPECT_EQ(panel.Container, &container);
    int changes = 0;
    container.OnChange = [&](TObject*) { ++changes; };
    container.BeginUpdate();
    // An inactive container keeps quiet even when a bracket closes with a change; activating it
    // then brings one read and one OnChange.
    container.EndUpdate(true);
    EXPECT_EQ(panel.Reads, 0);
    container.SetActive(true);
    EXPECT_EQ(panel.Reads, 1);
    EXPECT_EQ(changes, 1);
    container.BeginUpdate();
    container.BeginUpdate();
    // Brackets nest: this end leaves one open, so the panel is not told yet. The next two calls
    // together bring just one more read.
    container.EndUpdate(true);
    EXPECT_EQ(panel.Reads, 1);
    container.EndUpdate(false);
    container.EndUpdate(true); // more ends than begins stay at 0
    EXPECT_EQ(panel.Reads, 2);
    container.Invalidate();
    EXPECT_EQ(panel.Repaints, 1);
    container.SetHiddenMessages({cmHint, cmCorrect});
    EXPECT_TRUE(panel.Hidden.Contains(cmHint) && !panel.Hidden.Contains(cmWarning));
    container.RemoveCalcMessager(&panel);
    EXPECT_EQ(panel.Container, nullptr);
}

TEST_F(CalcMessages, HeldMessagesOutliveRemovalAndTheirItems)
{
    auto* p = module.NewItem(QStringLiteral("P"));
    Create(tCalcWarning::StaticClassInfo(), 1, {p});
    // The shared pointer keeps the message alive after the container drops it. Removal lowers the
    // item's counter but leaves the message's link to its item intact.
    const TCalcMessagePtr held = container.MessageItem(0);
    container.RemoveAllMessages();
    EXPECT_EQ(container.MessageCount(), 0);
    EXPECT_EQ(held->CalcItem(), p);
    EXPECT_EQ(p->GetXTroubleMaker(), 0);

    // An item that goes takes its messages along; what a panel still holds reads it as gone.
    auto item = std::make_unique<tCalcString>(&module);
    Create(tCalcWarning::StaticClassInfo(), 2, {item.get()});
    // Here p comes first and owns the message, while the other item is only named in the list.
    // That decides the outcome below: message 2 goes with its item, message 3 stays.
    Create(tCalcWarning::StaticClassInfo(), 3, {p, item.get()});
    const TCalcMessagePtr second = container.MessageItem(1);
    const TCalcMessagePtr third = container.MessageItem(0);
    item.reset();
    EXPECT_EQ(container.MessageCount(), 1);
    EXPECT_EQ(second->CalcItem(), nullptr);
    // The entry of the destroyed item becomes null instead of being erased. Erasing it would shift
    // later indexes and make placeholders name the wrong item; a null entry simply formats as
    // empty.
    EXPECT_EQ(third->CalcItems(), (TCalcItemList{p, nullptr}));
    EXPECT_EQ(FormatMessageText(QStringLiteral("[§1]"), p, third->CalcItems()), QStringLiteral("[]"));
}

TEST_F(CalcMessages, UnutilizedItemDropsItsMessages)
{
    auto* p = module.NewItem(QStringLiteral("P"));
    Create(tceOutOfBounds::StaticClassInfo(), 1, {p});
    Create(tCalcHint::StaticClassInfo(), 2, {p});
    p->SetUtilized(false);
    EXPECT_EQ(container.MessageCount(), 0);
    EXPECT_FALSE(p->GetTroubleMaker());
}

TEST_F(CalcMessages, ModulesRegisterAndLeave)
{
    EXPECT_EQ(module.GetCalcMessages(), &container);
    auto* p = module.NewItem(QStringLiteral("P"));
    module.CreateMessage(401, {p}, {});
    EXPECT_EQ(module.GetMessageCount(), 1);
    EXPECT_EQ(container.GetTypedMessageCountOf(&module, tCalcWarning::StaticClassInfo()), 1);
    {
        auto leaving = std::make_unique<TCalcMessageContainer>();
        // Moving a module to another container takes its messages out of the old one. When the new
        // container is destroyed at the end of the block, it clears the module's pointer and the
        // counters of its items.
        module.SetCalcMessages(leaving.get());
        EXPECT_EQ(container.MessageCount(), 0);
        module.CreateMessage(101, {p}, {});
    }
    EXPECT_EQ(module.GetCalcMessages(), nullptr);
    EXPECT_EQ(p->GetXTroubleMaker(), 0);
}

TEST_F(CalcMessages, EvaluateResolvesAndDropsEmptyTexts)
{
    auto* p = module.NewItem(QStringLiteral("P"), QStringLiteral("Pressure"), QStringLiteral("p"));
    Create(tCalcWarning::StaticClassInfo(), 1, {p}, QStringLiteral("§0 of %s"), {QStringLiteral("valve")});
    // The index 7 lies beyond the two items, so this text resolves to nothing and the message is
    // dropped. Message 1 survives with both its caption and its argument filled in.
    Create(tCalcWarning::StaticClassInfo(), 2, {p, p}, QStringLiteral("§7"));
    container.EvaluateMessages();
    ASSERT_EQ(container.MessageCount(), 1);
    EXPECT_EQ(container.MessageItem(0)->CalcMessage(), QStringLiteral("p of valve"));
}

TEST_F(CalcMessages, TroublemakersOfAResult)
{
    auto* in = module.NewItem(QStringLiteral("In"));
    auto* result = module.NewItem(QStringLiteral("Result"));
    TTestCalcModule upstream(QStringLiteral("Up"));
    upstream.SetCalcMessages(&container);
    auto* feed = upstream.NewItem(QStringLiteral("Feed"));
    in->SetXTimesInUse(1);
    result->SetInputState(isCalculated);
    // An input that a control shows is to blame; a result of the module is not.
    Create(tCalcWarning::StaticClassInfo(), 1, {in});
    Create(tCalcHint::StaticClassInfo(), 2, {result});
    TCalcItemList blamed;
    result->GetTroubleMakers(blamed);
    EXPECT_EQ(blamed, TCalcItemList{in});
    // A target passes the blame on to its source.
    auto* linked = module.NewItem(QStringLiteral("Linked"));
    linked->SetSourceCalcItem(feed);
    feed->SetXTimesInUse(1);
    blamed.clear();
    linked->GetTroubleMakers(blamed);
    // The target itself comes first, then the source it takes its value from. No message was
    // posted for either of them, so blame here follows connections and use, not stored messages.
    EXPECT_EQ(blamed, (TCalcItemList{linked, feed}));
    upstream.SetCalcMessages(nullptr);
}

TEST(FormatMessageArgs, PlatformFormat)
{
    // Sets the number separators the expected texts rely on. It has to be a named object, as a
    // temporary would give the locale back before the loop runs.
    const TLocaleGuard english = EnglishLocale();
    struct Case
    {
        const char* text;
        TFormatArgs args;
        const char* want;
    };
    // Arguments can be picked by a zero-based index, as in "%1:s". Hexadecimal digits come out in
    // capitals, and a precision on %d pads with zeros: 7 becomes "007". When an argument is
    // lacking or has the wrong kind, the text is returned unchanged instead of raising.
    const Case cases[] = {
        {"<<< Die Meldung Nr. %d ist unbekannt >>>", {4711}, "<<< Die Meldung Nr. 4711 ist unbekannt >>>"},
        {"zwischen %s und %s",
         {QStringLiteral("1 bar"), QStringLiteral("2 bar")},
         "zwischen 1 bar und 2 bar"},
        {"%.2f|%5d|%-4s|%x|%%|%.3d", {3.14159, 42, QStringLiteral("ab"), 255, 7}, "3.14|   42|ab  |FF|%|007"},
        {"%1:s %0:s", {QStringLiteral("a"), QStringLiteral("b")}, "b a"},
        {"%g %g %g %e", {0.5, 1e20, 1.5e-10, 1234.5}, "0.5 1E20 1.5E-10 1.23450000000000E+003"},
        {"%n", {1234567.891}, "1,234,567.89"},
        {"§1 bleibt, %d fehlt", {}, "§1 bleibt, %d fehlt"},
        {"%d passt nicht", {QStringLiteral("abc")}, "%d passt nicht"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(FormatMessageArgs(QString::fromUtf8(c.text), c.args), QString::fromUtf8(c.want)) << c.text;
}

TEST(FormatMessageArgs, LocaleSeparators)
{
    const TLocaleGuard german = GermanLocale();
    EXPECT_EQ(FormatMessageArgs(QStringLiteral("%.2f / %n / %g"), {2.5, 1234.5, 0.25}),
              QStringLiteral("2,50 / 1.234,50 / 0,25"));
}

} // namespace

TEST(FormatMessageText, AValueNotShownInTheWindowKeepsTheWindowsDigits)
{
    TTestCalcModule m(QStringLiteral("M"));
    TCalcParameter shown(&m, qPressureBar), hidden(&m, qPressureBar);
    for (TCalcParameter* p : {&shown, &hidden}) {
        m.AddCalcItem(p);
        p->SetValue(2.94531870904817L);
    }
    // An item that is not utilized counts as invisible. Its value must still be rounded as in the
    // window: 2.94531870904817 reads "2.9453 bar(a)" for both items.
    hidden.SetUtilized(false);
    ASSERT_EQ(hidden.GetDisplayState(), dsInvisible);
    const QString want = QStringLiteral("2.9453 bar(a)");
    EXPECT_EQ(FormatMessageText(QStringLiteral("$1"), nullptr, {nullptr, &shown}), want);
    EXPECT_EQ(FormatMessageText(QStringLiteral("$1"), nullptr, {nullptr, &hidden}), want);
    // Both parameters are local objects that were added to the module by hand, so they are taken
    // out before they go out of scope.
    m.RemoveCalcItem(&shown);
    m.RemoveCalcItem(&hidden);
}
