/*
 * Checks calculation modules from the declaration of their items to their destruction: lookup by
 * name, recalculation on changes, update brackets, copying, nesting and the messages raised by
 * checks. A typed value travels from the item to its module, which calculates if it is active, and
 * on to connected items in other modules. Counters in the sample module and the test document make
 * visible how often each step ran. Many tests therefore read or reset a counter after activation,
 * since activating calculates by itself. The last group uses a fixture that ties a module to an
 * active message container.
 */
#include "calc/items/CalcMessage.h"
#include "calc/modules/CompoundCalcModule.h"
#include "calc/modules/MainCalcModule.h"
#include "calc/modules/MessageCatalogue.h"
#include "calc/sources/CalcSource.h"
#include "calc/tests/SampleCalcModule.h"
#include "foundation/decl/BasicDecl.h"
#include "foundation/ui/ScriptedUiService.h"

#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

// An item class outside the accepted ones, and a module declaring a mix.
class TMixedModule : public TCalcModule
{
public:
    // Declares five names in an order that is not alphabetical, so that declaration order and
    // sorted order can be told apart. Two of them never become items: a null pointer and an item
    // of the plain base class. BuildParameterList comes last, when the declarations are complete.
    TMixedModule()
    {
        SetName(QStringLiteral("Mixed"));
        Zeta = NewItem<TInputParameter>(qNoUnit);
        Alpha = NewItem<tCalcString>();
        Fixed = NewItem<tCalcString>();
        Fixed->SetCaption(QStringLiteral("Fest"));
        Plain = NewItem<TCalcItem>();
        DeclareItem(QStringLiteral("Zeta"), Zeta);
        DeclareItem(QStringLiteral("Alpha"), Alpha);
        DeclareItem(QStringLiteral("Missing"), nullptr);
        // The third argument false declares the member without write access, which makes the item
        // read-only. Its caption was set beforehand and must survive, while Alpha without a
        // caption takes its name.
        DeclareItem(QStringLiteral("Fixed"), Fixed, false);
        DeclareItem(QStringLiteral("Plain"), Plain);
        BuildParameterList();
    }
    TInputParameter* Zeta;
    tCalcString* Alpha;
    tCalcString* Fixed;
    TCalcItem* Plain;
};

// Turns an item list into names, so that a failed comparison prints readable text instead of
// pointers.
QStringList Names(const TCalcItemList& items)
{
    QStringList r;
    for (const TCalcItem* i : items) r << i->GetName();
    return r;
}

} // namespace

TEST(CalcModule, RegistersDeclaredItemsByName)
{
    TScriptedUiService ui;
    // The answer must be scripted and the service installed before the module is built, because
    // its constructor already reports the null member in a message box.
    ui.ScriptResult(mrOk);
    TUiServiceScope scope(ui);
    TMixedModule m;

    // The empty member is reported and skipped; a plain item class never becomes an item.
    ASSERT_EQ(ui.MessageCalls().size(), 1u);
    EXPECT_EQ(ui.MessageCalls()[0].Message.Msg,
              QStringLiteral("Schwerwiegender Fehler: Das CalcItem [Missing] wurde nicht kreiert."));
    EXPECT_EQ(ui.MessageCalls()[0].Message.DlgType, mtError);
    EXPECT_EQ(Names(m.CalcItemsInDeclarationOrder()), QStringList({"Zeta", "Alpha", "Fixed"}));
    EXPECT_EQ(Names(m.CalcItems()), QStringList({"Alpha", "Fixed", "Zeta"}));
    EXPECT_EQ(m.GetParameterCount(), 3);

    EXPECT_EQ(m.CalcItemByName(QStringLiteral("zETA")), m.Zeta);
    // The index refers to the sorted list: Alpha 0, Fixed 1, Zeta 2. In declaration order Fixed
    // would be 2.
    EXPECT_EQ(m.CalcItemIndexByName(QStringLiteral("FIXED")), 1);
    EXPECT_FALSE(m.HasCalcItem(QStringLiteral("Plain")));
    EXPECT_EQ(m.Alpha->GetCaption(), QStringLiteral("Alpha")); // caption defaults to the name
    EXPECT_EQ(m.Fixed->GetCaption(), QStringLiteral("Fest"));
    EXPECT_TRUE(m.Fixed->GetReadOnly()); // a member without write access
    EXPECT_FALSE(m.Alpha->GetReadOnly());

    try {
        m.CalcItemByName(QStringLiteral("Nope"));
        FAIL() << "no exception";
    } catch (const ECalcItemNotFound& e) {
        EXPECT_EQ(e.Message(),
                  QStringLiteral("Schwerwiegender Fehler: Das CalcModule Mixed hat keinen Parameter mit dem Namen Nope"));
    }
    EXPECT_THROW(m.ConnectorByName(QStringLiteral("C")), EParameterNotFound);

    QStringList strings;
    m.GetParameterNames(strings, tCalcString::StaticClassInfo(), true);
    EXPECT_EQ(strings, QStringList({"Alpha", "Fixed"}));
    // The predicate turns down every candidate, as no item here has the length quantity. The list
    // still held Alpha and Fixed from the call before, so an empty result also shows that the call
    // replaces the content instead of appending.
    m.GetParameterNames(strings, TCalcParameter::StaticClassInfo(), true,
                        [](const TCalcItem& i) { return static_cast<const TCalcParameter&>(i).GetCalcQuantity() == qLengthMM; });
    EXPECT_TRUE(strings.isEmpty());
}

// Names whose case-insensitive order differs from the plain one, folding to lower case ("_" before "a", but
// after "A"), prefixes, and letters beyond ASCII.
class TNamedModule : public TCalcModule
{
public:
    // Gives each name a string item in the order passed in, leaving the sorting entirely to the
    // module.
    explicit TNamedModule(const QStringList& names)
    {
        for (const QString& name : names) DeclareItem(name, NewItem<tCalcString>());
        BuildParameterList();
    }
};

TEST(CalcModule, ItemsStandInQtsCaseInsensitiveOrderAndAreFoundInAnyCase)
{
    const QStringList names = {QStringLiteral("beta"),   QStringLiteral("Alpha"),  QStringLiteral("alpha2"),
                               QStringLiteral("ALPH"),   QStringLiteral("Zeta"),   QStringLiteral("_x"),
                               QStringLiteral("Äußere"), QStringLiteral("ärger"),  QStringLiteral("a"),
                               QStringLiteral("B1"),     QStringLiteral("b_"),     QStringLiteral("aÄ"),
                               QStringLiteral("Ab"),     QStringLiteral("[q]"),    QStringLiteral("Kelvin")};
    TNamedModule m(names);
    QStringList expected = names;
    // No two names are equal when case is ignored, so this order has no ties and the sort gives
    // one definite result to compare with.
    std::sort(expected.begin(), expected.end(),
              [](const QString& a, const QString& b) { return a.compare(b, Qt::CaseInsensitive) < 0; });
    EXPECT_EQ(Names(m.CalcItems()), expected);
    for (const char* other : {"BETA", "alpha", "ALPHA2", "alph", "_X", "äUßERE", "ÄRGER", "A", "b1", "B_", "AÄ",
                              "aä", "aB", "[Q]", "kELVIN"}) {
        const QString name = QString::fromUtf8(other);
        ASSERT_TRUE(m.HasCalcItem(name)) << other;
        EXPECT_EQ(m.CalcItemByName(name)->GetName().compare(name, Qt::CaseInsensitive), 0) << other;
    }
    // Near misses: a prefix of a name, a name with one letter too many, or one letter changed or
    // left out must not match a neighbour in the sorted list.
    for (const char* missing : {"alphA3", "Äusere", "b", "Zet", "Zetaa", ""})
        EXPECT_FALSE(m.HasCalcItem(QString::fromUtf8(missing))) << missing;
}

TEST(CalcModule, CalculatesOncePerRealChangeOfAWritableInput)
{
    TSampleCalcModule m;
    m.SetActive(true);
    EXPECT_EQ(m.Calculations, 1); // activating calculates at once
    m.SetActive(true);
    EXPECT_EQ(m.Calculations, 1);

    // Each typed value starts a calculation of its own: one from activation plus two gives 3, and
    // the result is 2 * 3 = 6.
    TypeValue(m.Flow, 2);
    TypeValue(m.Factor, 3);
    EXPECT_EQ(m.Calculations, 3);
    EXPECT_EQ(m.Result->GetValue(), 6);

    TypeValue(m.Factor, 3); // the same value: nothing
    EXPECT_EQ(m.Calculations, 3);

    // A result's change and a read-only input's change start no calculation.
    m.CalcEvent(ceValueFieldChange, m.Result);
    m.Factor->SetReadOnly(true);
    m.CalcEvent(ceValueFieldChange, m.Factor);
    EXPECT_EQ(m.Calculations, 3);
    m.Factor->SetReadOnly(false);

    m.SetActive(false);
    // An inactive module accepts the value but leaves the result at 6. Activation catches up with
    // a single calculation, 5 * 3 = 15.
    TypeValue(m.Flow, 5);
    EXPECT_EQ(m.Calculations, 3);
    EXPECT_EQ(m.Result->GetValue(), 6);
    m.SetActive(true);
    EXPECT_EQ(m.Calculations, 4);
    EXPECT_EQ(m.Result->GetValue(), 15);
}

TEST(CalcModule, InactiveModuleForwardsAndNotifiesButDoesNotCalculate)
{
    TSampleCalcModule a(nullptr, QStringLiteral("A"));
    TSampleCalcModule b(nullptr, QStringLiteral("B"));
    b.Flow->SetSourceCalcItem(a.Flow);
    TCalcSource source;
    int changes = 0;
    // Counts changes of b's item alone; the comparison adds 1 or 0.
    source.OnAfterDataChange = [&](TObject*, TCalcItem* item) { changes += item == b.Flow; };
    source.SetCalcModule(&b);

    a.SetActive(false);
    b.SetActive(true);
    // Taken after activation, which calculates by itself, so the difference below comes from the
    // typed value. The inactive module a passes 7 on without calculating.
    const int before = b.Calculations;
    TypeValue(a.Flow, 7);
    EXPECT_EQ(a.Calculations, 0);
    EXPECT_EQ(b.Calculations, before + 1);
    EXPECT_EQ(b.Flow->GetValue(), 7);
    EXPECT_GE(changes, 1);
}

TEST(CalcModule, ChainOfConnectionsCalculatesEveryHop)
{
    TSampleCalcModule a(nullptr, QStringLiteral("A")), b(nullptr, QStringLiteral("B")), c(nullptr, QStringLiteral("C"));
    b.Flow->SetSourceCalcItem(a.Result);
    c.Flow->SetSourceCalcItem(b.Result);
    for (TSampleCalcModule* m : {&a, &b, &c}) {
        TypeValue(m->Factor, 2);
        m->SetActive(true);
        // Activating and typing factors already calculate along the chain. With the counters back
        // at 0, the check below sees one change alone: 3 * 2 = 6, then 12, then 24, with one
        // calculation per module.
        m->Calculations = 0;
    }
    TypeValue(a.Flow, 3);
    EXPECT_EQ(a.Result->GetValue(), 6);
    EXPECT_EQ(b.Result->GetValue(), 12);
    EXPECT_EQ(c.Result->GetValue(), 24);
    EXPECT_EQ(a.Calculations, 1);
    EXPECT_EQ(b.Calculations, 1);
    EXPECT_EQ(c.Calculations, 1);
}

TEST(CalcModule, ModifiedDisplayTextAndValueShowAValueInAnotherUnit)
{
    TSampleCalcModule m;
    m.Flow->SetValue(2500); // mm
    m.Flow->SetCalcUnitNo(1); // m
    // The value stays stored in millimetres and unit 1 shows metres, so 2500 reads as 2.5. Both
    // functions must agree with what an item set to that unit displays, and a value that is not
    // available stays so.
    EXPECT_EQ(ModifiedDisplayValue(2500, 1, qLengthMM), 2.5L);
    EXPECT_EQ(ModifiedDisplayText(2500, 1, qLengthMM), m.Flow->GetDisplayText());
    m.Flow->SetCalcUnitNo(0);
    EXPECT_EQ(ModifiedDisplayText(2500, 0, qLengthMM), m.Flow->GetDisplayText());
    EXPECT_NE(ModifiedDisplayText(2500, 0, qLengthMM), ModifiedDisplayText(2500, 1, qLengthMM));
    EXPECT_FALSE(IsAvail(ModifiedDisplayValue(NA, 1, qLengthMM)));
}

TEST(CalcModule, BracketsNeverGoBelowZeroAndClimbToTheDocument)
{
    TTestDocument doc;
    auto* m = doc.InsertComponent(std::make_unique<TSampleCalcModule>());
    EXPECT_EQ(m->GetOwnerSuperCalcModule(), &doc);
    // An end without a begin leaves the counter at 0 and does not reach the document either; the
    // single closing bracket counted below comes from the guards.
    m->EndUpdate(true);
    EXPECT_EQ(m->GetUpdateCounter(), 0);
    {
        // Each guard also raises the document's counter, so both stand at 2. The document reports
        // just the outermost pair, which is why FirstBrackets and LastBrackets are 1 after two
        // guards.
        TCalcUpdateGuard outer(m);
        TCalcUpdateGuard inner(m);
        EXPECT_EQ(m->GetUpdateCounter(), 2);
        EXPECT_EQ(doc.GetUpdateCounter(), 2);
    }
    EXPECT_EQ(doc.FirstBrackets, 1);
    EXPECT_EQ(doc.LastBrackets, 1);

    // A change inside the module is framed by one document bracket.
    m->SetActive(true);
    // Reset after activation, so that the counts below come from the typed value alone.
    doc.FirstBrackets = doc.LastBrackets = 0;
    TypeValue(m->Flow, 4);
    EXPECT_EQ(doc.FirstBrackets, 1);
    EXPECT_EQ(doc.LastBrackets, 1);

    // An exception leaves no bracket open.
    try {
        // The guard's destructor closes the bracket while the exception unwinds, on the module and
        // on the document above it.
        TCalcUpdateGuard g(m);
        throw EMxException(QStringLiteral("x"));
    } catch (const EMxException&) {
    }
    EXPECT_EQ(m->GetUpdateCounter(), 0);
    EXPECT_EQ(doc.GetUpdateCounter(), 0);
}

namespace {

// An item that, as it goes, looks up other items of its module by name.
class TLookingItem : public tCalcString
{
public:
    using tCalcString::tCalcString;
    // Runs while the module is freeing its items, when the derived part of the module has already
    // ended. The cast therefore goes to the ancestor class, and the lookup has to work on a list
    // that is just being taken apart.
    ~TLookingItem() override
    {
        if (auto* m = dynamic_cast<TAncestorCalcModule*>(GetCalcModule()))
            for (const char* name : {"Before", "After", "Looking"})
                Found.push_back(m->CalcItemIndexByName(QString::fromLatin1(name)) >= 0);
    }
    // Static because the results are read after the item and its module are gone; the test has to
    // clear it before it starts.
    static inline std::vector<bool> Found;
};

// Places the looking item between two others, so that its destructor sees one neighbour that is
// already freed and one that is still there.
class TFreeingModule : public TCalcModule
{
public:
    TFreeingModule()
    {
        DeclareItem(QStringLiteral("Before"), NewItem<tCalcString>());
        DeclareItem(QStringLiteral("Looking"), NewItem<TLookingItem>());
        DeclareItem(QStringLiteral("After"), NewItem<tCalcString>());
        BuildParameterList();
    }
};

} // namespace

TEST(CalcModule, ItemsLookedUpByNameWhileTheModuleFreesThemAreThoseStillThere)
{
    TLookingItem::Found.clear();
    {
        TFreeingModule m;
        EXPECT_EQ(m.GetParameterCount(), 3);
    }
    // Freed in reverse declaration order: the item declared after the looking one is gone; the one before and
    // the looking one itself (its own destructor runs before the base one) are still there.
    EXPECT_EQ(TLookingItem::Found, (std::vector<bool>{true, false, true}));
}

TEST(CalcModule, DestroyedModuleIgnoresEvents)
{
    auto a = std::make_unique<TSampleCalcModule>(nullptr, QStringLiteral("A"));
    TSampleCalcModule b(nullptr, QStringLiteral("B"));
    b.Flow->SetSourceCalcItem(a->Flow);
    b.SetActive(true);
    b.Calculations = 0;
    // Kept as a raw pointer because the unique_ptr is already empty by the time the destructor
    // runs; calling get() inside the callback would give null.
    TSampleCalcModule* raw = a.get();
    TCalcItem* flow = a->Flow;
    bool told = false;
    raw->OnFree().Add(nullptr, [&](TObject* sender) {
        told = sender == raw;
        // Already being destroyed: nothing reaches the connected module.
        raw->CalcEvent(ceValueFieldChange, flow);
    });
    a.reset();
    EXPECT_TRUE(told);
    EXPECT_EQ(b.Calculations, 0);
    // The destroyed source has cut the connection, so b does not keep a dangling pointer.
    EXPECT_EQ(b.Flow->GetSourceCalcItem(), nullptr);
}

TEST(CalcModule, AssignSkipsEqualCalculatedAndExcludedItems)
{
    TSampleCalcModule from, to;
    from.SetActive(true);
    to.SetActive(true);
    TypeValue(from.Flow, 2);
    TypeValue(from.Factor, 5);
    TypeValue(to.Flow, 9);
    TypeValue(to.Factor, 1);
    // Stands at 9 * 1 = 9 before the copy. Afterwards Flow is 2 and the excluded Factor still 1,
    // so the result becomes 2, while copying the source's result would have given 10.
    const Extended toResult = to.Result->GetValue();
    to.Assign(from, {from.Factor});
    EXPECT_EQ(to.Flow->GetValue(), 2);
    EXPECT_EQ(to.Factor->GetValue(), 1);         // excluded
    EXPECT_TRUE(to.GetActive());                 // activation as before
    EXPECT_EQ(to.Result->GetValue(), 2 * 1);     // recalculated on activation, not copied
    EXPECT_NE(toResult, to.Result->GetValue());

    const int calcs = to.Calculations;
    // Copying a module onto itself finds equal values, so no item changes and nothing is
    // calculated.
    to.CopyCalcItemsFrom(to, {QStringLiteral("Flow")});
    EXPECT_EQ(to.Calculations, calcs);
    // Names match in any case, and a name that neither module has is passed over. Two lines down,
    // Flow exists in the target but not in the source, and that raises.
    to.CopyCalcItemsFrom(from, {QStringLiteral("factor"), QStringLiteral("NotHere")});
    EXPECT_EQ(to.Factor->GetValue(), 5);
    EXPECT_THROW(to.CopyCalcItemsFrom(TMixedModule(), {QStringLiteral("Flow")}), ECalcItemNotFound);
}

TEST(CalcModule, CloneCopiesStateAndUseCountersOnlyIntoANewModule)
{
    TCalcMessageContainer container;
    TSampleCalcModule m;
    TypeValue(m.Flow, 2.5);
    // Sets the value 0 together with the flag true. The copy must then show an empty text, not a
    // 0.
    m.Factor->SetValuesParallel(0, isUser, 0, true);
    m.Flow->SetCalcUnitNo(1);
    m.Flow->AssignNotes({QStringLiteral("eine Notiz")});
    m.Factor->SetEnabled(false);
    m.SetDetailLevel(dlHigh);
    m.Flow->SetXTimesInUse(3);

    TAncestorCalcModule* made = nullptr;
    std::unique_ptr<TAncestorCalcModule> holder;
    // As made is null, Clone creates the module itself. There is no owner to hold it, so the
    // holder receives ownership and frees it at the end of the test.
    m.Clone(nullptr, made, &container, &holder);
    auto* clone = dynamic_cast<TSampleCalcModule*>(made);
    ASSERT_NE(clone, nullptr);
    EXPECT_EQ(clone->Flow->GetValue(), 2.5);
    EXPECT_EQ(clone->Flow->GetCalcUnitNo(), 1);
    EXPECT_EQ(clone->Flow->NotesList(), QStringList({"eine Notiz"}));
    EXPECT_TRUE(clone->Factor->GetText().isEmpty());
    EXPECT_FALSE(clone->Factor->GetEnabled());
    EXPECT_EQ(clone->GetDetailLevel(), dlHigh);
    EXPECT_EQ(clone->Flow->GetXTimesInUse(), 3);
    EXPECT_EQ(clone->GetCalcMessages(), &container);
    EXPECT_FALSE(clone->GetIsCloning());

    TSampleCalcModule existing;
    TAncestorCalcModule* dest = &existing;
    // A destination that already exists is filled in place. Values are copied, but the use count
    // stays 0: it tells how often this module's own item is in use, and the source's 3 says
    // nothing about that.
    m.Clone(nullptr, dest, nullptr);
    EXPECT_EQ(existing.Flow->GetValue(), 2.5);
    EXPECT_EQ(existing.Flow->GetXTimesInUse(), 0);

    // Into an owner: the owner holds the new module.
    TCalcComponent owner;
    TAncestorCalcModule* owned = nullptr;
    m.Clone(&owner, owned, nullptr);
    EXPECT_EQ(owner.ComponentCount(), 1);
    EXPECT_EQ(owned->GetOwner(), &owner);
}

TEST(CalcModule, DetailLevelsFromFile)
{
    QTemporaryDir dir;
    // Each call replaces the file, whose name is the class name of the module. The QFile closes
    // when the lambda returns, so the text is on disk before the module reads it.
    const auto write = [&](const QByteArray& text) {
        QFile f(dir.filePath(QStringLiteral("TSampleCalcModule.MxDetails")));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(text);
    };
    TSampleCalcModule m;
    EXPECT_FALSE(m.LoadDetailsFromFile(dir.path()));

    write("flow\n");
    EXPECT_TRUE(m.LoadDetailsFromFile(dir.path()));
    EXPECT_EQ(m.Factor->GetDetailLevel(), dlLow); // one line changes nothing

    // From two lines on, the file acts as a selection: items named in any case get the low level,
    // the others the high one. With the single line above, Factor stayed low.
    write("Flow\nRESULT\n");
    EXPECT_TRUE(m.LoadDetailsFromFile(dir.path()));
    EXPECT_EQ(m.Flow->GetDetailLevel(), dlLow);
    EXPECT_EQ(m.Result->GetDetailLevel(), dlLow);
    EXPECT_EQ(m.Factor->GetDetailLevel(), dlHigh);

    // A name the module lacks raises and leaves the levels as they were.
    write("Factor\nUnknown\n");
    EXPECT_THROW(m.LoadDetailsFromFile(dir.path()), ECalcItemNotFound);
    EXPECT_EQ(m.Factor->GetDetailLevel(), dlHigh);
    // The failed load has closed its update bracket again; an open one would hold back later
    // notifications.
    EXPECT_EQ(m.GetUpdateCounter(), 0);
}

TEST(CalcModule, CompoundModulesPassStateDown)
{
    class TCompound : public TCompoundCalcModule
    {
    public:
        TCalcSource* GetCalcSource() const override { return nullptr; }
        void SetCalcSource(TCalcSource*) override {}
        TCalcMessageContainer* GetCalcMessageContainer() const override { return nullptr; }
        void SetCalcMessageContainer(TCalcMessageContainer*) override {}
    };
    TCompound outer;
    // The tree is outer with inner and a, and inner with b. Whatever reaches b has passed through
    // two levels.
    auto* inner = outer.InsertComponent(std::make_unique<TCompound>());
    auto* a = outer.InsertComponent(std::make_unique<TSampleCalcModule>());
    auto* b = inner->InsertComponent(std::make_unique<TSampleCalcModule>());

    outer.Calculate(); // inactive: nothing
    EXPECT_EQ(a->Calculations + b->Calculations, 0);

    outer.SetReadOnly(true);
    EXPECT_TRUE(inner->GetReadOnly());
    EXPECT_TRUE(b->GetReadOnly());
    // Activation goes down the tree and calculates each sample module once; the explicit Calculate
    // then adds one more for both.
    outer.SetActive(true);
    EXPECT_TRUE(b->GetActive());
    EXPECT_EQ(b->Calculations, 1);
    outer.Calculate();
    EXPECT_EQ(a->Calculations, 2);
    EXPECT_EQ(b->Calculations, 2);

    // The count set on inner is not what b reports, because the question climbs past inner to
    // outer. Setting it on the top module is what takes effect.
    inner->SetTranslatingCount(1);
    EXPECT_FALSE(b->GetTranslating()); // answered at the top of the chain
    outer.SetTranslatingCount(1);
    EXPECT_TRUE(b->GetTranslating());
}

TEST(CalcModule, MainModuleRaisesTheDocumentsEventsAndFollowsItsBracket)
{
    TMainCalcModule alone;
    alone.Calculate(); // no document: no event, no failure
    EXPECT_EQ(alone.GetUpdateCounter(), 0);
    // The second modification item takes its caption from the first, so both read the same.
    EXPECT_EQ(alone.WhenModified2()->GetCaption(), alone.WhenModified()->GetCaption());
    EXPECT_TRUE(alone.WhenCreated()->GetReadOnly());
    EXPECT_EQ(alone.Author()->GetDetailLevel(), dlHigh);
    EXPECT_EQ(alone.Identifier()->GetDetailLevel(), dlLow);
    EXPECT_EQ(alone.CalcItemByName(QStringLiteral("identifier")), alone.Identifier());

    TTestDocument doc;
    auto* main = doc.InsertComponent(std::make_unique<TMainCalcModule>());
    main->SetSuperCalcModule(&doc);
    // The document has to know its main module, because a source linked to the document listens to
    // that module.
    doc.Main = main;
    QStringList fired;
    doc.Before = [&](TObject* s) { fired << (s == main ? "before" : "?"); };
    doc.After = [&](TObject* s) { fired << (s == main ? "after" : "?"); };
    main->Calculate();
    EXPECT_EQ(fired, QStringList({"before", "after"}));

    doc.BeginUpdate();
    doc.BeginUpdate();
    main->BeginUpdate();
    // The main module has no depth of its own here: two brackets on the document plus its own make
    // 3, and closing its own one brings it back to 2.
    EXPECT_EQ(main->GetUpdateCounter(), 3); // the document's depth
    main->EndUpdate(true);
    EXPECT_EQ(main->GetUpdateCounter(), 2);
    doc.EndUpdate(true);
    doc.EndUpdate(true);

    // A source linked to the document listens to the main module and is known to the document.
    TCalcSource source;
    source.SetLinkedCalcModule(&doc);
    EXPECT_EQ(source.GetCalcModule(), main);
    EXPECT_EQ(doc.Sources, std::vector<TCalcSource*>({&source}));
    source.SetLinkedCalcModule(nullptr);
    EXPECT_TRUE(doc.Sources.empty());
    EXPECT_EQ(source.GetCalcModule(), nullptr);

    // A main module that goes takes its document-linked sources out of the document's list.
    {
        auto* second = doc.InsertComponent(std::make_unique<TMainCalcModule>());
        second->SetSuperCalcModule(&doc);
        doc.Main = second;
        TCalcSource linked;
        linked.SetLinkedCalcModule(&doc);
        EXPECT_EQ(doc.Sources.size(), 1u);
        // RemoveComponent hands over ownership, and reset destroys the module at once, while the
        // linked source still exists. The source must then lose its module and its place in the
        // document's list.
        doc.RemoveComponent(second).reset();
        // Points the document back to the living main module, as the second one has just been
        // destroyed.
        doc.Main = main;
        EXPECT_TRUE(doc.Sources.empty());
        EXPECT_EQ(linked.GetCalcModule(), nullptr);
    }

    TAncestorCalcModule* dest = nullptr;
    main->Clone(nullptr, dest, nullptr);
    // Cloning the main module also reports to its document, once.
    EXPECT_EQ(doc.Clones, 1);

    TCalcModuleDummy dummy;
    EXPECT_EQ(dummy.CalcItemByName(QStringLiteral("parameter")), dummy.Parameter());
    EXPECT_EQ(dummy.Parameter()->GetCalcQuantity(), qNoUnit);
}

// ---- messages and checks

namespace {

struct TCheckFixture : ::testing::Test
{
    TCalcMessageContainer container;
    TSampleCalcModule m;
    void SetUp() override
    {
        container.SetActive(true);
        m.Flow->SetIsUsed(true);
        m.Factor->SetIsUsed(true);
        // Attaching the container makes the module calculate, which can leave messages about the
        // empty inputs. They are removed right after, so each test starts with an empty container.
        m.SetCalcMessages(&container); // calculates once
        m.RemoveMessages();
    }
    // Sorts the numbers, so the tests do not depend on the container's order by type and age.
    std::vector<int> Numbers() const
    {
        std::vector<int> r;
        for (int i = 0; i < container.MessageCount(); ++i) r.push_back(container.MessageItem(i)->No());
        std::sort(r.begin(), r.end());
        return r;
    }
    // Gives the text of the first message with this number, or an empty string if there is none.
    QString TextOf(int no) const
    {
        for (int i = 0; i < container.MessageCount(); ++i)
            if (container.MessageItem(i)->No() == no) return container.MessageItem(i)->CalcMessage();
        return QString();
    }
};

} // namespace

TEST_F(TCheckFixture, EmptyInputsGiveMissingValueAndNoResult)
{
    m.SetActive(true);
    // Both inputs empty (101 each); the result of an empty calculation is not a checked input.
    EXPECT_EQ(Numbers(), std::vector<int>({101, 101}));
    EXPECT_EQ(m.GetWarningCount(), 2); // missing parameters are warnings
    EXPECT_EQ(m.GetFatalWarningCount(), 0);
    EXPECT_EQ(m.GetErrorCount(), 0);

    // Naming the result explicitly does check it: the empty result adds 103, which counts as an
    // error, next to the two warnings with 101.
    m.CheckParameters({m.Result});
    EXPECT_EQ(Numbers(), std::vector<int>({101, 101, 103}));
    EXPECT_EQ(m.GetErrorCount(), 1);

    // Not utilized: no message, even for an error.
    m.Result->SetUtilized(false);
    m.RemoveMessages();
    m.CalculationFails({m.Result}, false);
    EXPECT_EQ(m.GetMessageCount(), 0);

    // The module is still active, so each typed value calculates and checks again. Once both
    // inputs are filled, nothing is left to report.
    TypeValue(m.Flow, 1);
    TypeValue(m.Factor, 1);
    EXPECT_EQ(m.GetMessageCount(), 0);
}

TEST_F(TCheckFixture, ValueBeyondTheBoundsGivesNotAcceptedWithBoundsInTheShownUnit)
{
    m.Flow->SetLowerBound(10);
    m.Flow->SetUpperBound(2000);
    m.Flow->SetCalcUnitNo(1);
    // Factor is filled so that it does not add a missing-value message; 120 is then the only
    // number expected.
    TypeValue(m.Factor, 1);
    TypeValue(m.Flow, 5000);
    m.SetActive(true);
    EXPECT_EQ(Numbers(), std::vector<int>({120}));
    EXPECT_EQ(m.GetErrorCount(), 1);
    const QString text = TextOf(120);
    // The text must quote the bounds in the unit the item shows, not as the stored numbers 10 and
    // 2000.
    EXPECT_TRUE(text.contains(m.Flow->ConvertToUnitString(10))) << text.toStdString();
    EXPECT_TRUE(text.contains(m.Flow->ConvertToUnitString(2000))) << text.toStdString();
}

TEST_F(TCheckFixture, WarningBoundsAreStrict)
{
    TypeValue(m.Flow, 100);
    // A value equal to the lower bound passes: 100 against 100 gives nothing, while raising the
    // bound to 100.5 gives warning 119.
    m.CheckWarningBounds({m.Flow}, 100, 200);
    EXPECT_EQ(m.GetMessageCount(), 0);
    m.CheckWarningBounds({m.Flow}, 100.5L, 200);
    EXPECT_EQ(Numbers(), std::vector<int>({119}));
    EXPECT_TRUE(TextOf(119).contains(m.Flow->ConvertToUnitString(100.5L)));
}

TEST_F(TCheckFixture, ApproximatedLookedUpValueGivesAHint)
{
    // The state says the value 3 was looked up and not typed. Marked as approximated, it brings
    // hint 102 when it is checked.
    m.Factor->SetValuesParallel(3, isDataBase, 0, false);
    m.Factor->SetIsApproximated(true);
    m.CheckParameters({m.Factor});
    EXPECT_EQ(Numbers(), std::vector<int>({102}));
    EXPECT_EQ(m.GetHintCount(), 1);
}

TEST_F(TCheckFixture, UnknownNumberAndClosedCatalogue)
{
    // A number missing from the catalogue is not swallowed: the message is stored with the base
    // class, a text naming the number, and help context -1.
    m.CreateMessage(4711, {m.Flow});
    ASSERT_EQ(container.MessageCount(), 1);
    const TCalcMessagePtr msg = container.MessageItem(0);
    EXPECT_EQ(msg->ClassInfo().ClassName(), QStringLiteral("TCalcMessage"));
    EXPECT_EQ(msg->CalcMessage(), QStringLiteral("<<< Die Meldung Nr. 4711 ist unbekannt >>>"));
    EXPECT_EQ(msg->HelpContextId(), -1);

    TMemoryMessageCatalogue closed;
    closed.SetOpen(false);
    SetMessageCatalogue(&closed);
    m.CreateMessage(101, {m.Factor});
    // The closed catalogue is a local object and is unhooked before it goes. The text is read
    // afterwards and still says unknown, so it is not looked up again at that point.
    SetMessageCatalogue(nullptr);
    EXPECT_EQ(TextOf(101), QStringLiteral("<<< Die Meldung Nr. 101 ist unbekannt >>>"));

    TCalcModule lonely;
    // A module without a container drops its messages and counts 0.
    lonely.CreateMessage(101, {m.Flow});
    EXPECT_EQ(lonely.GetMessageCount(), 0);
}

TEST_F(TCheckFixture, RemoveOnlyEmptyKeepsItemsThatShowAText)
{
    m.CreateMessage(101, {m.Flow});
    m.CreateMessage(101, {m.Factor});
    // The module is inactive, so typing does not check again and both messages are still there.
    // With the flag true, removal spares Flow, which now shows a 3, and takes the message of the
    // empty Factor.
    TypeValue(m.Flow, 3);
    m.RemoveMessagesOf({m.Flow, m.Factor}, true, -1);
    EXPECT_EQ(Numbers(), std::vector<int>({101}));
    TCalcItemList makers;
    m.GetTroubleMakers(makers);
    EXPECT_EQ(makers, TCalcItemList({m.Flow}));
}

TEST_F(TCheckFixture, EnableAndDisableSendOneStateEventOnlyOnChange)
{
    TCalcSource source;
    int states = 0;
    source.SetCalcModule(&m);
    TFieldCalcLink link;
    link.OnEditingChange = [&](TObject*) { ++states; };
    link.SetCalcSource(&source);
    // Connecting the link may already have reported a state, so the count restarts here. Enabling
    // two items that are enabled already must then send nothing.
    states = 0;
    m.EnableParameters({m.Flow, m.Factor});
    EXPECT_EQ(states, 0);
    m.DisableParameters({m.Flow});
    EXPECT_GT(states, 0);
    EXPECT_FALSE(m.Flow->GetEnabled());
}

TEST_F(TCheckFixture, CatalogueRowsSelectTheirMessageClasses)
{
    const struct
    {
        int No;
        const char* Class;
    } cases[] = {{101, "tceMissingParameter"}, {102, "tCalcHint"},   {103, "tceCalculationError"},
                 {104, "tCalcHint"},           {118, "tCalcWarning"}, {119, "tCalcWarning"},
                 {120, "tceOutOfBounds"}};
    for (const auto& c : cases) {
        m.RemoveMessages();
        // Two arguments are passed for every number, so rows whose text quotes bounds get them
        // filled in. Removing the previous message first keeps the count at 1 for each row.
        m.CreateMessage(c.No, {m.Flow}, {QStringLiteral("1"), QStringLiteral("2")});
        ASSERT_EQ(container.MessageCount(), 1) << c.No;
        EXPECT_EQ(container.MessageItem(0)->ClassName(), QString::fromLatin1(c.Class)) << c.No;
        EXPECT_FALSE(container.MessageItem(0)->CalcMessage().contains(QStringLiteral("unbekannt"))) << c.No;
    }
}

TEST_F(TCheckFixture, UntypicalValueGivesAHintAndShowsTheItem)
{
    TypeValue(m.Flow, 100);
    m.Flow->SetDetailLevel(dlHigh);
    // The value 100 is compared with a typical 200. Besides giving hint 104, the check lowers the
    // item's detail level from high to low, so that a user who sees few details still finds the
    // item the hint is about.
    m.Flow->CheckTypicalValues(200, true, false);
    EXPECT_EQ(Numbers(), std::vector<int>({104}));
    EXPECT_EQ(m.Flow->GetDetailLevel(), dlLow);
}
