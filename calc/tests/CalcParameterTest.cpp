#include "calc/items/CalcParameter.h"
#include "calc/items/ParameterKinds.h"
#include "calc/modules/MessageCatalogue.h"
#include "calc/tests/TestCalcModule.h"
#include "foundation/numbers/MathUtil.h"
#include "foundation/stream/UMxFile.h"
#include "foundation/tests/LocaleGuard.h"
#include "foundation/ui/ScriptedUiService.h"

#include <QDateTime>
#include <gtest/gtest.h>
#include <memory>

namespace {

// Parameters of one module; freed before the module.
struct Params
{
    TTestCalcModule& module;
    std::vector<std::unique_ptr<TCalcParameter>> owned;

    template <class T = TCalcParameter, class... A>
    T* Make(const QString& name, A&&... args)
    {
        auto p = std::make_unique<T>(&module, std::forward<A>(args)...);
        T* raw = p.get();
        raw->SetName(name);
        owned.push_back(std::move(p));
        module.AddCalcItem(raw);
        return raw;
    }
};

struct ParameterTest : ::testing::Test
{
    TTestCalcModule module{QStringLiteral("Valve")};
    Params params{module, {}};
    template <class T = TCalcParameter, class... A>
    T* Make(const QString& name, A&&... args)
    {
        return params.Make<T>(name, std::forward<A>(args)...);
    }
};

void ExpectSame(Extended got, Extended want)
{
    EXPECT_TRUE(got == want) << static_cast<double>(got) << " != " << static_cast<double>(want);
}

// Unit conversions multiply and divide: equal to 15 significant digits.
void ExpectClose(Extended got, Extended want)
{
    EXPECT_TRUE(Equal(got, want, 15)) << static_cast<double>(got) << " != " << static_cast<double>(want);
}

TEST_F(ParameterTest, TextReadsUnderEitherSeparator)
{
    struct Case
    {
        const char* text;
        tValueState state;
        Extended value;
    };
    const Case cases[] = {
        {"1,5", vsNormal, 1.5L},        {"1.5", vsNormal, 1.5L},   {" -2.25E3 ", vsNormal, -2250.0L},
        {"1.234,5", vsFaulty, NA},      {"1,2,3", vsFaulty, NA},   {"abc", vsFaulty, NA},
        {"inf", vsFaulty, NA},          {"1E5000", vsFaulty, NA},  {"", vsUndefined, NA},
    };
    TCalcParameter* p = Make(QStringLiteral("P"), qNoUnit);
    for (const bool german : {true, false}) {
        TLocaleGuard locale = german ? GermanLocale() : EnglishLocale();
        for (const Case& c : cases) {
            SCOPED_TRACE(c.text);
            p->SetText(QString::fromUtf8(c.text));
            EXPECT_EQ(p->GetValueState(), c.state);
            ExpectSame(p->GetValue(), c.value);
            EXPECT_EQ(p->GetText(), QString::fromUtf8(c.text)); // a faulty text stays as written
        }
    }
    p->SetText(QStringLiteral("x"));
    EXPECT_EQ(p->GetDisplayText(), QStringLiteral("keine Zahl"));
    p->SetText(QString());
    EXPECT_EQ(p->GetDisplayText(), QString());
}

// A group separator that is a space (French) is trimmed at the ends like any space and read as a point inside;
// a change of locale is seen at the next text.
TEST_F(ParameterTest, ASpaceGroupSeparatorIsTrimmedAtTheEnds)
{
    TCalcParameter* p = Make(QStringLiteral("P"), qNoUnit);
    {
        TLocaleGuard french(QLocale::French, QLocale::France, "fr_FR.UTF-8");
        ASSERT_EQ(QLocale().groupSeparator(), QString(QChar(0x202F)));
        p->SetText(QString(QChar(0x202F)) + QStringLiteral("2934") + QChar(0x202F));
        ExpectSame(p->GetValue(), 2934);
        p->SetText(QStringLiteral("1") + QChar(0x202F) + QStringLiteral("5"));
        ExpectSame(p->GetValue(), 1.5L);
        p->SetValue(2.5L);
        EXPECT_EQ(p->GetText(), QStringLiteral("2,5"));
    }
    TLocaleGuard english = EnglishLocale();
    p->SetValue(3.5L);
    EXPECT_EQ(p->GetText(), QStringLiteral("3.5"));
}

TEST_F(ParameterTest, OwnTextsReadBackInEveryLocale)
{
    // Decimal points ".", ",", and the Arabic decimal separator U+066B.
    const struct
    {
        QLocale::Language language;
        QLocale::Territory territory;
        const char* std;
    } locales[] = {{QLocale::German, QLocale::Germany, "de_DE.UTF-8"},
                   {QLocale::English, QLocale::UnitedStates, "en_US.UTF-8"},
                   {QLocale::German, QLocale::Switzerland, "de_CH.UTF-8"},
                   {QLocale::Arabic, QLocale::Egypt, "ar_EG.UTF-8"},
                   {QLocale::Persian, QLocale::Iran, "fa_IR.UTF-8"}};
    // The display groups thousands, which no input takes; below that it reads back.
    const struct
    {
        Extended value;
        Extended shown; // to the display's five significant digits, NA: grouped
    } values[] = {{1.5L, 1.5L}, {-2.25L, -2.25L}, {0.0123456L, 0.012346L}, {123456.75L, NA}};
    TCalcParameter* p = Make(QStringLiteral("P"), qNoUnit);
    TCalcParameter* q = Make(QStringLiteral("Q"), qNoUnit);
    for (const auto& l : locales) {
        TLocaleGuard guard(l.language, l.territory, l.std);
        for (const auto& v : values) {
            SCOPED_TRACE(QLocale().name().toStdString() + " " + std::to_string(double(v.value)));
            p->SetValue(v.value);
            q->SetText(p->GetText());
            EXPECT_EQ(q->GetValueState(), vsNormal);
            ExpectSame(q->GetValue(), v.value);
            if (v.shown == NA) continue;
            q->SetText(p->GetDisplayText());
            EXPECT_EQ(q->GetValueState(), vsNormal) << p->GetDisplayText().toStdString();
            ExpectClose(q->GetValue(), v.shown);
        }
    }
}

TEST_F(ParameterTest, SetValueKeepsFifteenDigitsOfItsText)
{
    TLocaleGuard locale = GermanLocale();
    TCalcParameter* p = Make(QStringLiteral("P"), qNoUnit);
    p->SetValue(1.2345678901234567L);
    EXPECT_EQ(p->GetText(), QStringLiteral("1,23456789012346"));
    ExpectSame(p->GetValue(), 1.23456789012346L);
    EXPECT_EQ(p->GetValueState(), vsNormal);
    EXPECT_EQ(p->GetDisplayText(), QStringLiteral("1,2346"));

    module.Clear();
    p->SetValue(1.234567890123L); // equal to 11 digits: nothing happens
    EXPECT_TRUE(module.Events.empty());
    p->SetValue(NA);
    EXPECT_EQ(p->GetValueState(), vsUndefined);
    EXPECT_EQ(p->GetText(), QString());
    EXPECT_EQ(module.Calculations, 1);
}

TEST_F(ParameterTest, ValueStatesSetDirectly)
{
    TCalcParameter* p = Make(QStringLiteral("P"), qNoUnit);
    p->SetValue(3);
    module.Clear();
    p->SetValueState(vsInfinity);
    EXPECT_EQ(p->GetText(), QStringLiteral("unendlich"));
    ExpectSame(p->GetValue(), NA);
    EXPECT_EQ(p->GetDisplayText(), QString());
    EXPECT_EQ(module.Count(ceBeforeFieldChange), 1);
    EXPECT_EQ(module.Count(ceValueFieldChange), 1);
    module.Clear();
    p->SetValueState(vsInfinity);
    EXPECT_TRUE(module.Events.empty());
    p->SetValueState(vsMinusInfinity);
    EXPECT_EQ(p->GetText(), QStringLiteral("-unendlich"));
}

TEST_F(ParameterTest, BoundsHideTheValueFromEngines)
{
    TCalcParameter* p = Make(QStringLiteral("P"), qNoUnit, 10.0L, 1.0L);
    const struct
    {
        Extended value;
        bool inBounds;
    } cases[] = {{0.5L, false}, {1, true}, {5, true}, {10, true}, {10.5L, false}};
    for (const auto& c : cases) {
        p->SetValue(c.value);
        ExpectSame(p->GetValue(), c.value);
        EXPECT_EQ(p->GetInBounds(), c.inBounds);
        ExpectSame(p->GetCalcValue(), c.inBounds ? c.value : NA);
    }
    p->SetText(QStringLiteral("?"));
    ExpectSame(p->GetCalcValue(), NA);
    // Bounds of a new parameter are the quantity's.
    TCalcParameter* q = Make(QStringLiteral("Q"), qPortion);
    ExpectSame(q->GetLowerBound(), 0);
    ExpectSame(q->GetUpperBound(), 100);
}

TEST_F(ParameterTest, IntegerQuantityRoundsHalfToEven)
{
    TCalcParameter* p = Make(QStringLiteral("N"), qInteger);
    const struct
    {
        Extended in, out;
    } cases[] = {{2.5L, 2}, {3.5L, 4}, {-2.5L, -2}, {2.4999L, 2}, {7, 7}, {1e30L, NA}};
    for (const auto& c : cases) {
        p->SetValue(c.in);
        ExpectSame(p->GetValue(), c.out);
    }
}

TEST_F(ParameterTest, SetValuesParallelSendsOnlyOnChange)
{
    TCalcParameter* p = Make(QStringLiteral("P"), qNoUnit);
    p->SetValuesParallel(2.0L, isUser, 0, false);
    EXPECT_EQ(module.Calculations, 1);
    module.Clear();
    p->SetValuesParallel(2.000000000001L, isUser, 0, false);
    EXPECT_TRUE(module.Events.empty());
    EXPECT_EQ(module.Brackets, 0);

    p->SetValuesParallel(0, isUser, 0, false);
    module.Clear();
    p->SetValuesParallel(1e-30L, isUser, 0, false); // zero only equals zero
    ExpectSame(p->GetValue(), 1e-30L);
    EXPECT_EQ(module.Calculations, 1);

    module.Clear();
    p->SetValuesParallel(NA, isUser, 0, true);
    EXPECT_EQ(p->GetValueState(), vsUndefined);
    EXPECT_EQ(module.Calculations, 1);
    module.Clear();
    p->SetValuesParallel(NA, isUser, 0, true); // already empty
    EXPECT_TRUE(module.Events.empty());

    p->SetReadOnly(true);
    p->SetValuesParallel(5, isUser, 0, false);
    EXPECT_EQ(p->GetValueState(), vsUndefined);
}

TEST_F(ParameterTest, SetValuesParallelStateTable)
{
    struct Case
    {
        const char* name;
        tInputState current, written;
        bool canModify, canOverrule, modified, overruled;
        bool writes;
        tInputState after;
        bool modifiedAfter, overruledAfter;
    };
    const Case cases[] = {
        {"user over lookup", isDataBase, isUser, true, false, false, false, true, isUser, true, false},
        {"user over lookup, not modifiable", isDataBase, isUser, false, false, false, false, false, isDataBase,
         false, false},
        {"user over result", isCalculated, isUser, true, true, false, false, true, isUser, false, true},
        {"user over result, not overrulable", isCalculated, isUser, true, false, false, false, false,
         isCalculated, false, false},
        {"lookup over result", isCalculated, isDataBase, true, true, false, false, true, isDataBase, false,
         true},
        {"lookup over user", isUser, isDataBase, true, false, false, false, true, isDataBase, false, false},
        {"lookup over modified", isUser, isDataBase, true, false, true, false, false, isUser, true, false},
        {"result over user", isUser, isCalculated, true, false, false, false, true, isCalculated, false,
         false},
        {"result over overruled", isUser, isCalculated, true, true, false, true, false, isUser, false, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TTestCalcModule m(QStringLiteral("M"));
        TCalcParameter p(&m, qNoUnit);
        p.SetValue(1);
        p.SetCanBeModified(c.canModify);
        p.SetCanBeOverruled(c.canOverrule);
        if (c.modified) p.SetModified(true);
        if (c.overruled) p.SetOverruled(true);
        p.SetInputState(c.current);
        p.SetValuesParallel(2, c.written, 0, false);
        ExpectSame(p.GetValue(), c.writes ? 2 : 1);
        EXPECT_EQ(p.GetInputState(), c.after);
        EXPECT_EQ(p.GetModified(), c.modifiedAfter);
        EXPECT_EQ(p.GetOverruled(), c.overruledAfter);
    }
}

TEST_F(ParameterTest, UnitsConvertAndFollowAlongAConnection)
{
    TLocaleGuard locale = EnglishLocale();
    TCalcParameter* source = Make(QStringLiteral("Source"), qPressureBar);
    TCalcParameter* target = Make(QStringLiteral("Target"), qPressureBar);
    target->SetSourceCalcItem(source);
    source->SetValue(2); // bar

    // The control writes the basic value with its own unit (mbar); the source keeps its number.
    target->SetValuesParallel(0.3L, isUser, 1, false);
    ExpectSame(source->GetValue(), 0.3L);
    EXPECT_EQ(target->GetCalcUnitNo(), 1);
    EXPECT_EQ(source->GetCalcUnitNo(), 1); // passed on to the root
    ExpectClose(target->GetDisplayValue(), 300);
    EXPECT_EQ(target->GetDisplayText(), QStringLiteral("300.0"));
    EXPECT_EQ(target->GetUnitName(), QStringLiteral("mbar(a)"));
    ExpectClose(target->ConvertToBasic(1500), 1.5L);
    EXPECT_EQ(target->ConvertToUnitString(1.23456L), QStringLiteral("1235 mbar(a)"));
    target->SetDisplayValue(500);
    ExpectClose(source->GetValue(), 0.5L);

    // Cut: the former target keeps the value and the unit it showed.
    source->SetCalcUnitNo(2);
    target->SetSourceCalcItem(nullptr);
    EXPECT_EQ(target->GetCalcUnitNo(), 2);
    ExpectClose(target->GetValue(), 0.5L);
}

TEST_F(ParameterTest, SynchronizedUnitsFollowEachOther)
{
    TCalcParameter* a = Make(QStringLiteral("A"), qPressureBar);
    TCalcParameter* b = Make(QStringLiteral("B"), qPressureBar);
    TCalcParameter* c = Make(QStringLiteral("C"), qPressureBar);
    a->SynchronizeUnits(b);
    b->SynchronizeUnits(c);
    EXPECT_TRUE(b->HasSynchronizedUnits());
    a->SetCalcUnitNo(3);
    EXPECT_EQ(b->GetCalcUnitNo(), 3);
    EXPECT_EQ(c->GetCalcUnitNo(), 3);
    b->CutUnitSynchronization(a);
    EXPECT_FALSE(a->HasSynchronizedUnits());
    a->SetCalcUnitNo(1);
    EXPECT_EQ(b->GetCalcUnitNo(), 3);
    // A freed partner leaves no reference behind.
    params.owned.erase(params.owned.begin() + 2);
    EXPECT_TRUE(b->GetListSynchronizedUnits().empty());
}

TEST_F(ParameterTest, KvCvShortCaptionsFollowTheUnit)
{
    TCalcParameter* p = Make(QStringLiteral("Kv"), qKvCv);
    TCalcParameter* s = Make(QStringLiteral("Kvs"), qKvCv);
    p->SetShortCaption(QStringLiteral("Kv max"));
    s->SetShortCaption(QStringLiteral("Kvs/Kv"));
    p->SetCalcUnitNo(1);
    s->SetCalcUnitNo(1);
    EXPECT_EQ(p->GetShortCaption(), QStringLiteral("Cv max"));
    EXPECT_EQ(s->GetShortCaption(), QStringLiteral("Cv100/Cv"));
    p->SetCalcUnitNo(0);
    s->SetCalcUnitNo(0);
    EXPECT_EQ(p->GetShortCaption(), QStringLiteral("Kv max"));
    EXPECT_EQ(s->GetShortCaption(), QStringLiteral("Kvs/Kv"));
    // Other quantities keep their captions.
    TCalcParameter* q = Make(QStringLiteral("Q"), qPressureBar);
    q->SetShortCaption(QStringLiteral("Kv"));
    q->SetCalcUnitNo(1);
    EXPECT_EQ(q->GetShortCaption(), QStringLiteral("Kv"));
}

TEST_F(ParameterTest, AssignValueTable)
{
    struct Case
    {
        const char* name;
        bool used, overruled, modified, dataTarget;
        bool written;
    };
    const Case cases[] = {
        {"calculated and used", true, false, false, false, true},
        {"not used", false, false, false, false, false},
        {"overruled", true, true, false, false, false},
        {"modified", true, false, true, false, false},
        {"data target", true, false, false, true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TTestCalcModule m(QStringLiteral("M"));
        TOverruleParameter p(&m, qNoUnit);
        TCalcParameter pump(&m, qNoUnit);
        pump.SetValue(1);
        p.SetValue(1);
        p.SetIsUsed(c.used);
        if (c.overruled) p.SetOverruled(true);
        if (c.modified) p.SetModified(true);
        if (c.dataTarget) p.SetDataSourceCalcItem(&pump);
        p.AssignValue(7);
        ExpectSame(p.GetValue(), c.written ? 7 : 1);
        if (c.written) {
            EXPECT_EQ(p.GetInputState(), isCalculated);
        }
        p.SetDataSourceCalcItem(nullptr);
    }

    TInputParameter* in = Make<TInputParameter>(QStringLiteral("Pressure"), qNoUnit);
    in->SetIsUsed(true);
    in->SetValue(1);
    try {
        in->AssignValue(2);
        FAIL() << "no exception";
    } catch (const ECompCalcLink& e) {
        EXPECT_EQ(e.Message(), QStringLiteral("Fehlerhafte Zuweisung von Pressure [Valve]"));
    }
    ExpectSame(in->GetValue(), 1);
}

TEST_F(ParameterTest, ProgramAssignments)
{
    auto* p = Make<TOverruleParameter>(QStringLiteral("P"), qNoUnit);
    p->OverruleValue(4, true);
    EXPECT_TRUE(p->GetOverruled());
    EXPECT_TRUE(p->GetSetByProgram());
    ExpectSame(p->GetValue(), 4);

    auto* empty = Make<TOverruleParameter>(QStringLiteral("E"), qNoUnit);
    auto* user = Make<TInputParameter>(QStringLiteral("U"), qNoUnit);
    user->SetValue(9);
    empty->AssignIfEmpty(*user);
    EXPECT_TRUE(empty->GetOverruled());
    ExpectSame(empty->GetValue(), 9);
    user->SetValue(10);
    empty->AssignIfEmpty(*user); // not empty any more
    ExpectSame(empty->GetValue(), 9);

    // A typical value: filled in when asked, else a deviation is shown in the short view.
    auto* t = Make<TOutputParameter>(QStringLiteral("T"), qNoUnit);
    t->CheckTypicalValues(5, true, true);
    ExpectSame(t->GetValue(), 5);
    t->CheckTypicalValues(5.0001L, true, false);
    EXPECT_EQ(t->GetDetailLevel(), dlHigh);
    t->CheckTypicalValues(6, true, false);
    EXPECT_EQ(t->GetDetailLevel(), dlLow);
    t->SetDetailLevel(dlHigh);
    t->SetShowAlways(true); // shown in the short view after all
    EXPECT_EQ(t->GetDetailLevel(), dlLow);

    // A missing result is asked for again: the module calculates, the item stays calculated.
    auto* r = Make<TOverruleParameter>(QStringLiteral("R"), qNoUnit);
    r->SetUtilized(false);
    module.Clear();
    r->ForceRecalculation();
    EXPECT_EQ(module.Calculations, 1);
    EXPECT_EQ(r->GetInputState(), isCalculated);
    EXPECT_FALSE(r->GetOverruled());
    EXPECT_FALSE(r->GetUtilized());
}

TEST_F(ParameterTest, EnginesRaiseMessagesOnApproximatedAndUntypicalValues)
{
    TCalcMessageContainer container;
    module.SetCalcMessages(&container);
    auto* p = Make<TOutputParameter>(QStringLiteral("P"), qNoUnit);
    p->AssignApproximatedValue(3, true); // not used: neither written nor reported
    EXPECT_EQ(container.MessageCount(), 0);
    p->SetIsUsed(true);
    p->AssignApproximatedValue(NA, true);
    EXPECT_EQ(container.MessageCount(), 0);
    p->AssignApproximatedValue(3, false);
    EXPECT_EQ(container.MessageCount(), 0);
    p->AssignApproximatedValue(3, true);
    ASSERT_EQ(container.MessageCount(), 1);
    EXPECT_EQ(container.MessageItem(0)->No(), 102);
    container.RemoveAllMessages();
    p->CheckTypicalValues(3.1L, false, false);
    ASSERT_EQ(container.MessageCount(), 1);
    EXPECT_EQ(container.MessageItem(0)->No(), 104);
}

// A check that ran while the flag was set leaves its message with every module that shows the value; once the
// flag is cleared none of them may still call the value approximated. Other messages stay.
TEST_F(ParameterTest, ClearingTheApproximatedFlagTakesItsMessagesAlong)
{
    TCalcMessageContainer container;
    module.SetCalcMessages(&container);
    TTestCalcModule other(QStringLiteral("Other"));
    other.SetCalcMessages(&container);
    Params otherParams{other, {}};
    TCalcParameter* source = Make(QStringLiteral("Lambda"), qNoUnit);
    TCalcParameter* shown = otherParams.Make(QStringLiteral("LambdaShown"), qNoUnit);
    shown->SetSourceCalcItem(source);
    for (TCalcParameter* p : {source, shown}) p->SetIsUsed(true);
    source->SetValue(0.6L);
    source->SetIsApproximated(true);
    const auto numbered = [&container](int no) {
        int n = 0;
        for (int i = 0; i < container.MessageCount(); ++i) n += container.MessageItem(i)->No() == no;
        return n;
    };
    module.CreateMessage(cMsgApproximated, {source}, {});
    other.CreateMessage(cMsgApproximated, {shown}, {});
    other.CreateMessage(cMsgOutsideWarningRange, {shown}, {});
    ASSERT_GT(numbered(cMsgApproximated), 0);

    shown->SetIsApproximated(false);
    EXPECT_EQ(numbered(cMsgApproximated), 0);
    EXPECT_GT(numbered(cMsgOutsideWarningRange), 0);
    EXPECT_FALSE(source->GetIsApproximated());
    otherParams.owned.clear();
}

TEST_F(ParameterTest, SaveAndLoad)
{
    TCalcParameter* p = Make(QStringLiteral("Flow"), qMassFlowrate);
    TCalcParameter* f = Make(QStringLiteral("Bad"), qNoUnit);
    p->SetValue(12.5L);
    p->SetCalcUnitNo(2);
    p->SetIsApproximated(true);
    f->SetText(QStringLiteral("12x"));

    TMxFile out;
    for (TCalcParameter* x : {p, f}) x->SaveToTag(out, out.ItemsTag()->AddTag(x->GetName()));
    TMxFile in;
    in.LoadFromBytes(out.SaveToBytes());
    TLumBinaryTag* pt = in.ParameterTag(QStringLiteral("Flow"));
    EXPECT_EQ(in.AttributeAsInteger(pt, QStringLiteral("CalcQuantity"), -1), qMassFlowrate);

    TCalcParameter* p2 = Make(QStringLiteral("Flow2"), qMassFlowrate);
    TCalcParameter* f2 = Make(QStringLiteral("Bad2"), qNoUnit);
    p2->LoadFromTag(in, pt);
    f2->LoadFromTag(in, in.ParameterTag(QStringLiteral("Bad")));
    ExpectSame(p2->GetValue(), 12.5L);
    EXPECT_EQ(p2->GetCalcUnitNo(), 2);
    EXPECT_TRUE(p2->GetIsApproximated());
    EXPECT_EQ(f2->GetValueState(), vsFaulty);
    EXPECT_EQ(f2->GetText(), QStringLiteral("12x")); // the user's text survives

    // A copy takes value, unit, bounds and flag; a faulty text as it stands.
    TCalcParameter* c = Make(QStringLiteral("Copy"), qMassFlowrate);
    c->Assign(*p);
    ExpectSame(c->GetValue(), 12.5L);
    EXPECT_EQ(c->GetCalcUnitNo(), 2);
    EXPECT_TRUE(c->GetIsApproximated());
    c->Assign(*f);
    EXPECT_EQ(c->GetValueState(), vsFaulty);
    EXPECT_EQ(c->GetText(), QStringLiteral("12x"));
}

TEST_F(ParameterTest, ConnectingDifferentQuantitiesWarnsAndConnects)
{
    TScriptedUiService ui;
    TUiServiceScope scope(ui);
    TCalcParameter* a = Make(QStringLiteral("A"), qPressureBar);
    TCalcParameter* b = Make(QStringLiteral("B"), qTemperature);
    b->SetSourceCalcItem(a);
    ASSERT_EQ(ui.MessageCalls().size(), 1u);
    EXPECT_EQ(ui.MessageCalls()[0].Message.Msg,
              QStringLiteral("B [Valve] und A [Valve] haben unterschiedliche Groessen"));
    EXPECT_EQ(b->GetSourceCalcItem(), a);
}

TEST_F(ParameterTest, DisconnectingAnInputCalculatesAnOutputRefreshes)
{
    TTestCalcModule other(QStringLiteral("Other"));
    Params otherParams{other, {}};
    TCalcParameter* source = otherParams.Make(QStringLiteral("S"), qNoUnit);
    source->SetValue(1);
    auto* in = Make<TInputParameter>(QStringLiteral("In"), qNoUnit);
    auto* out = Make<TOutputParameter>(QStringLiteral("Out"), qNoUnit);
    in->SetValue(2);
    module.Clear();
    in->SetSourceCalcItem(source); // sees 1 instead of 2
    EXPECT_EQ(module.Count(ceValueFieldChange), 1);
    module.Clear();
    out->SetSourceCalcItem(source); // sees 1 instead of nothing: only its controls refresh
    EXPECT_EQ(module.Count(ceValueFieldChange), 0);
    EXPECT_GE(module.Count(ceFieldChange), 1);
    module.Clear();
    in->SetSourceCalcItem(source); // no change, no event
    EXPECT_TRUE(module.Events.empty());
    source->SetValue(5);
    in->SetSourceCalcItem(nullptr); // keeps what it showed
    ExpectSame(in->GetValue(), 5);
    out->SetSourceCalcItem(nullptr);
    ExpectSame(out->GetValue(), 5);
    otherParams.owned.clear();
}

// A reset empties the value and releases what was set on it; the module hears of an untouched item once, of
// an emptied value as of any value change, and a released overruled value calculates once more.
TEST_F(ParameterTest, AResetEmptiesTheValueAndReleasesWhatWasSet)
{
    struct TCase
    {
        const char* Name;
        bool Value, Overruled, Note;
        std::vector<int> Heard; // the events of the item, in order
        int Calculations;
    };
    const TCase cases[] = {
        {"untouched", false, false, false, {ceFieldChange}, 0},
        {"holding a value", true, false, false, {ceBeforeFieldChange, ceValueFieldChange}, 1},
        {"overruled", true, true, false, {}, 2},
        {"with a note", false, false, true, {}, 0},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Name);
        TCalcParameter* p = Make(QString::fromLatin1(c.Name), qNoUnit);
        if (c.Value) p->SetValue(3);
        if (c.Overruled) p->SetOverruled(true);
        if (c.Note) p->AssignNotes({QStringLiteral("Zeile")});
        module.Clear();
        p->Storno();
        EXPECT_TRUE(p->GetText().isEmpty());
        EXPECT_FALSE(p->GetOverruled());
        EXPECT_TRUE(p->NotesList().isEmpty());
        if (c.Overruled) {
            EXPECT_EQ(p->GetInputState(), isCalculated);
        }
        EXPECT_EQ(module.Calculations, c.Calculations);
        if (c.Heard.empty()) continue;
        std::vector<int> heard;
        for (const auto& e : module.Events)
            if (e.Item == p) heard.push_back(int(e.Event));
        EXPECT_EQ(heard, c.Heard);
    }
}

TEST_F(ParameterTest, MessagePlaceholderAddsTheUnit)
{
    TLocaleGuard locale = EnglishLocale();
    TCalcParameter* p = Make(QStringLiteral("P"), qPressureBar);
    TCalcParameter* n = Make(QStringLiteral("N"), qNoUnit);
    p->SetValue(1.5L);
    n->SetValue(2);
    EXPECT_EQ(FormatMessageText(QStringLiteral("p = $0"), p, {p}), QStringLiteral("p = 1.5 bar(a)"));
    EXPECT_EQ(FormatMessageText(QStringLiteral("n = $0"), n, {n}), QStringLiteral("n = 2.0"));
    p->SetText(QString());
    EXPECT_EQ(FormatMessageText(QStringLiteral("p = $0."), p, {p}), QStringLiteral("p = ."));
}

TEST(OutputText, Functions)
{
    TLocaleGuard locale = EnglishLocale();
    EXPECT_EQ(ModifiedDisplayText(0.2L, 1, qPressureBar), QStringLiteral("200.0"));
    ExpectClose(ModifiedDisplayValue(2, 1, qPressureBar), 2000);
    EXPECT_EQ(ModifiedDisplayText(NA, 1, qPressureBar), QString());
    EXPECT_EQ(ModifiedDisplayText(1234567, 0, qNoUnit), QStringLiteral("1.2346 E6"));
    // Days since 30 Dec 1899, shown as the locale's date and time.
    const QString when = QLocale().toString(QDateTime(QDate(2023, 3, 15), QTime(18, 0)), QLocale::ShortFormat);
    EXPECT_EQ(ModifiedDisplayText(45000.75L, 0, qDateTime), when);
    tCalcString s;
    s.SetText(QStringLiteral("abc"));
    EXPECT_EQ(OutputText(&s, 4), QStringLiteral("abc"));
}

} // namespace
