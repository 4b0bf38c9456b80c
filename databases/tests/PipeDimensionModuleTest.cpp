// The pipe-dimension module, driven from a document's main module through its compound module, on pipe
// classes the tests write into the material database.

#include "databases/calcmodules/CCMNormPipeThickness.h"
#include "databases/tests/DBTestEnv.h"
#include "databases/tests/CalcModuleEnv.h"
#include "calc/modules/MessageCatalogue.h"
#include "foundation/numbers/MathUtil.h"

namespace {

// Three pipe classes of standard 1 (one without sizes) and one of standard 2, whose sizes share the name
// "DN 50" with standard 1. Outer diameters of EN 10220 and ASME B36.10M; DN 90 is a size of this fixture
// only, with an outer diameter between 100 and 108 mm for the size searches.
void WritePipeClasses()
{
    // Columns are class number, standard and name. Class 4 gets no row among the walls below,
    // which makes it the class without sizes.
    Rows("MATPipeClasses", {{1, 1, "EN nahtlos"}, {2, 1, "EN geschweisst"}, {3, 2, "ASME Sch 40"},
                            {4, 1, "EN ohne Groessen"}});
    // Columns are number, standard, name, outer diameter and bore in mm. DN 90 has number 5 but
    // lies between DN 80 and DN 100, so a list ordered by number instead of size would show.
    Rows("MATDNTable", {{1, 1, "DN 50", 60.3, 54.5},
                        {2, 1, "DN 80", 88.9, 82.5},
                        {5, 1, "DN 90", 106.0, 100.0},
                        {3, 1, "DN 100", 114.3, 107.05},
                        {4, 1, "DN 150", 168.3, 159.3},
                        {101, 2, "4\"", 114.3, 102.26},
                        {102, 2, "DN 50", 60.33, 52.5}});
    // Columns are number, name, standard and pressure in bar. The order by pressure matters to the
    // tests that expect an index.
    Rows("MATPNTable", {{1, "PN 6", 1, 6},
                        {2, "PN 10", 1, 10},
                        {3, "PN 16", 1, 16},
                        {4, "PN 25", 1, 25},
                        {5, "PN 40", 1, 40},
                        {6, "PN 63", 1, 63},
                        {101, "Class 150", 2, 20},
                        {102, "Class 300", 2, 50}});
    // Columns are class, size number, pressure class number and wall in mm. A combination without
    // a row does not exist for that pipe class, and the DN and PN lists expected below follow from
    // this.
    std::vector<std::vector<TFieldValue>> walls;
    // DN 50 of class 1 gets five pressure classes, PN 6 to PN 40, and DN 80 gets the four from PN
    // 10. The tests on the middle and on the first sufficient pressure class count on these lists.
    for (int pn = 1; pn <= 5; ++pn) walls.push_back({1, 1, pn, pn == 5 ? 3.6 : 2.9});
    for (int pn = 2; pn <= 5; ++pn) walls.push_back({1, 2, pn, 3.2});
    walls.insert(walls.end(), {{1, 5, 3, 3.0}, {1, 3, 3, 3.6}, {1, 3, 6, 6.3}, {1, 4, 3, 4.5},
                               {2, 1, 3, 2.0}, {2, 3, 3, 2.6},
                               {3, 101, 101, 6.02}, {3, 101, 102, 6.02}, {3, 102, 101, 3.91}});
    Rows("MATPipeThickness", walls);
}

class PipeModule : public DBTest
{
protected:
    PipeModule()
    {
        // Must come before the compound module is made, because creating that without a material
        // database throws.
        SetDataModuleMaterial(std::make_unique<TDataModuleMaterial>());
        WritePipeClasses();
        container.SetActive(true);
        pipe = std::make_unique<TCCMNormPipeThickness>();
        pipe->SetCalcMessageContainer(&container);
        doc.SetCalcMessages(&container);
        pipe->SetCalcSource(doc.Source.get());
        // Switched on last, when message container and document source are already connected.
        pipe->SetActive(true);
    }
    ~PipeModule() override
    {
        // Destroyed by hand while the material database still exists; left to the member
        // destructors, it would go after the database.
        pipe.reset();
        SetDataModuleMaterial(nullptr);
    }
    TCMNormPipeThickness& cm() { return pipe->CalcModule(); }
    void Select(TCustomCalcMultiSwitch* sw, const QString& text) { sw->SetText(text); }
    // A pipe by pipe class, DN and PN.
    void ByClass(const QString& pipeClass, const QString& dn, const QString& pn)
    {
        // The order matters: the class determines the DN list, and class and DN determine the PN
        // list, so a text set too early would be looked up in the wrong list.
        Select(doc.EnterDi, QString::fromLatin1(cEnterDiTexts[0]));
        Select(doc.PipeClass, pipeClass);
        Select(doc.DN, dn);
        Select(doc.PN, pn);
    }
    QStringList Values(const TCustomCalcMultiSwitch* sw) const { return sw->GetValueList(); }

    TCalcMessageContainer container;
    TPipeDocument doc;
    // Declared after container and doc, to which it holds connections, so it is also destroyed
    // before them.
    std::unique_ptr<TCCMNormPipeThickness> pipe;
};

TEST_F(PipeModule, ItemsComponentsAndWiring)
{
    const char* names[] = {"EnterDi", "PipeClass", "DN", "PN", "CheckP1", "DaP", "tP", "DiP", "P1", "DNV"};
    ASSERT_EQ(cm().GetParameterCount(), 10);
    for (int i = 0; i < 10; ++i)
        EXPECT_EQ(cm().CalcItemsInDeclarationOrder()[i]->GetName(), QString::fromLatin1(names[i]));
    // The settings of a module on its own (connected, its items show the document's).
    TCMNormPipeThickness alone;
    // Pipe classes are sorted by name, but sizes and pressure classes keep the table's order:
    // sorted as text, "DN 100" would come before "DN 50".
    EXPECT_TRUE(alone.PipeClass->GetSorted());
    EXPECT_FALSE(alone.DN->GetSorted());
    EXPECT_FALSE(alone.PN->GetSorted());
    EXPECT_TRUE(alone.CheckP1->GetChecked());
    EXPECT_FALSE(alone.DaP->GetCanBeModified());
    EXPECT_FALSE(alone.tP->GetCanBeOverruled());
    EXPECT_FALSE(alone.DiP->GetCanBeOverruled());
    EXPECT_EQ(alone.DaP->GetCalcQuantity(), qNominalDiameter);
    EXPECT_EQ(alone.P1->GetCalcQuantity(), qPressureBar);
    EXPECT_EQ(alone.EnterDi->GetValueList(), (QStringList{"Rohrklasse, DN und PN", "Da und s", "Di"}));
    EXPECT_EQ(alone.PipeClass->GetValueList(),
              (QStringList{"ASME Sch 40", "EN geschweisst", "EN nahtlos", "EN ohne Groessen"}));

    EXPECT_EQ(cm().Name(), "fCMNormPipeThickness1");
    EXPECT_EQ(pipe->OwnCalcSource().Name(), "fCalcSourceNormPipeThickness1");
    EXPECT_EQ(pipe->ConnectorInputs().Name(), "fCalcConnectorNormPipeThickness1");
    EXPECT_EQ(pipe->ConnectorPNDN().Name(), "fCalcConnectorPNDN");
    EXPECT_EQ(pipe->ConnectorDaTp().Name(), "fCalcConnectorDaTp");
    EXPECT_EQ(pipe->ConnectorInputs().InConnections().ConnectionList(),
              (QStringList{"CheckP1|CheckP1", "p1|p1", "DNV|DNV", "EnterDi|EnterDi", "DN|DN", "PipeClass|PipeClass",
                           "PN|PN"}));
    // ConnectorPNDN delivers all three dimensions, whereas ConnectorDaTp takes DaP and tP in and
    // delivers the bore alone. Both write DiP, and the way of entry enables at most one of them.
    EXPECT_EQ(pipe->ConnectorPNDN().OutConnections().ConnectionList(), (QStringList{"DaP|DaP", "DiP|DiP", "tP|tP"}));
    EXPECT_EQ(pipe->ConnectorDaTp().InConnections().ConnectionList(), (QStringList{"DaP|DaP", "tP|tP"}));
    EXPECT_EQ(pipe->ConnectorDaTp().OutConnections().ConnectionList(), QStringList{"DiP|DiP"});
    EXPECT_EQ(pipe->GetCalcSource(), doc.Source.get());
    EXPECT_EQ(pipe->ConnectorDaTp().GetCalcSource(), doc.Source.get());
    EXPECT_EQ(pipe->GetCalcMessageContainer(), &container);

    // The pipe classes reach the document's empty list when the connector ties it.
    EXPECT_EQ(Values(doc.PipeClass), (QStringList{"ASME Sch 40", "EN geschweisst", "EN nahtlos", "EN ohne Groessen"}));
    EXPECT_EQ(cm().PipeClass->GetSourceCalcItem(), doc.PipeClass);
    EXPECT_EQ(cm().P1->GetSourceCalcItem(), doc.P1) << "\"p1\" reaches P1";
}

// Which connector carries data and which registered items are editable, by the way of entry.
TEST_F(PipeModule, WayOfEntrySwitchesConnectorsAndItems)
{
    struct Case
    {
        // Index into cEnterDiTexts: 0 is pipe class, DN and PN, 1 is outer diameter and wall, 2 is
        // the inner diameter.
        int way;
        bool pndn, datp;
        bool byClassItems, daTp;
    } cases[] = {{0, true, false, true, true}, {1, false, true, false, true}, {2, false, false, false, false}};
    for (const Case& c : cases) {
        Select(doc.EnterDi, QString::fromLatin1(cEnterDiTexts[c.way]));
        SCOPED_TRACE(c.way);
        EXPECT_EQ(pipe->ConnectorPNDN().GetEnabled(), c.pndn);
        EXPECT_EQ(pipe->ConnectorDaTp().GetEnabled(), c.datp);
        // Stays on in all three ways, because EnterDi itself comes in through this connector;
        // without it the module would not learn of the next change.
        EXPECT_TRUE(pipe->ConnectorInputs().GetEnabled());
        for (TCalcItem* item : TCalcItemList{cm().PipeClass, cm().DN, cm().PN})
            EXPECT_EQ(item->GetEnabled(), c.byClassItems) << item->GetName().toStdString();
        EXPECT_EQ(cm().DaP->GetEnabled(), c.daTp);
        EXPECT_EQ(cm().tP->GetEnabled(), c.daTp);
    }
}

// In the short view the items of the way of entry are shown, the others only in the detailed one.
TEST_F(PipeModule, DetailLevelsFollowTheWayOfEntry)
{
    struct Case
    {
        int way;
        // dlLow marks an item for the short view, dlHigh for the detailed one. In the first way
        // the dimensions are results, so they move to the detailed view.
        TEDetailLevel byClass, daTp, di;
    } cases[] = {{0, dlLow, dlHigh, dlHigh}, {1, dlHigh, dlLow, dlHigh}, {2, dlHigh, dlHigh, dlLow}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.way);
        Select(doc.EnterDi, QString::fromLatin1(cEnterDiTexts[c.way]));
        for (TCalcItem* item : TCalcItemList{cm().PipeClass, cm().DN, cm().PN})
            EXPECT_EQ(item->GetDetailLevel(), c.byClass) << item->GetName().toStdString();
        EXPECT_EQ(cm().DaP->GetDetailLevel(), c.daTp);
        EXPECT_EQ(cm().tP->GetDetailLevel(), c.daTp);
        EXPECT_EQ(cm().DiP->GetDetailLevel(), c.di);
    }
}

TEST_F(PipeModule, PipeClassDnAndPnGiveTheDimensions)
{
    // Leads to the wall row {1, 3, 3, 3.6}: class 1, size number 3, pressure class number 3.
    ByClass("EN nahtlos", "DN 100", "PN 16");
    // EN 10220: 114.3 x 3.6, bore 114.3 - 2 x 3.6 = 107.1 mm.
    EXPECT_EQ(doc.DaP->GetValue(), 114.3L);
    EXPECT_EQ(doc.tP->GetValue(), 3.6L);
    // Calculated from outer diameter and wall; the bore of 107.05 in the size table is not used
    // for this.
    EXPECT_NEAR(double(doc.DiP->GetValue()), 107.1, 1e-12);
    EXPECT_EQ(cm().PipeClass->GetInputState(), isDataBase);
    EXPECT_EQ(cm().DN->GetInputState(), isDataBase);
    EXPECT_EQ(cm().PN->GetInputState(), isDataBase);
    EXPECT_EQ(Values(doc.DN), (QStringList{"DN 50", "DN 80", "DN 90", "DN 100", "DN 150"}));
    // Only pressure classes that have a wall for this class and size are offered, here numbers 3
    // and 6.
    EXPECT_EQ(Values(doc.PN), (QStringList{"PN 16", "PN 63"}));
    EXPECT_EQ(doc.DaP->GetCalcUnitNo(), 0);

    Select(doc.DN, "DN 150");
    EXPECT_EQ(doc.PN->GetText(), "PN 16") << "kept: DN 150 has PN 16";
    EXPECT_EQ(doc.tP->GetValue(), 4.5L);
    // A class without a wall for the size: no wall, no bore, and the missing wall is reported.
    Select(doc.PipeClass, "EN geschweisst");
    EXPECT_EQ(Values(doc.DN), (QStringList{"DN 50", "DN 100"}));
    EXPECT_EQ(doc.DN->GetSwitchStatus(), -1) << "DN 150 is no size of this class";
    EXPECT_EQ(doc.tP->GetValue(), NA);
    EXPECT_EQ(doc.DiP->GetValue(), NA);
    // Changes from isDataBase to isUser: without a valid size there is no PN list from the
    // database to choose from.
    EXPECT_EQ(cm().PN->GetInputState(), isUser);
    EXPECT_EQ(doc.PN->GetValueCount(), 0);
    EXPECT_EQ(MessagesOn(container, doc.PN), std::vector<int>{cMsgMissingValue});
    EXPECT_EQ(MessagesOn(container, doc.tP), std::vector<int>{cMsgMissingValue});
}

TEST_F(PipeModule, OuterDiameterAndWallGiveTheBore)
{
    Select(doc.EnterDi, QString::fromLatin1(cEnterDiTexts[1]));
    Enter(doc.DaP, 114.3L);
    Enter(doc.tP, 3.6L);
    EXPECT_NEAR(double(doc.DiP->GetValue()), 107.1, 1e-12);
    EXPECT_EQ(cm().DaP->GetSourceCalcItem(), doc.DaP) << "the entered values flow in";
    // A wall well below half the outer diameter must not bring the explanation.
    EXPECT_EQ(CountOf(container, 108), 0);
}

// Message 108 explains the error of a bore that is not there: a wall of half the outer diameter or more.
TEST_F(PipeModule, WallOfHalfTheOuterDiameterExplainsTheMissingBore)
{
    Select(doc.EnterDi, QString::fromLatin1(cEnterDiTexts[1]));
    struct Case
    {
        Extended wall;
        // Outer diameter less twice the wall: 100 - 120 = -20, 100 - 100 = 0 and 100 - 99.8 = 0.2.
        // A bore of exactly 0 still counts as missing.
        Extended bore;
        bool explained;
    } cases[] = {{60, -20, true}, {50, 0, true}, {49.9L, 0.2L, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(double(c.wall));
        Enter(doc.DaP, 100);
        Enter(doc.tP, c.wall);
        // The module's own item keeps the calculated bore even when it is negative; the document's
        // item carries cMsgNotAccepted instead.
        EXPECT_NEAR(double(cm().DiP->GetValue()), double(c.bore), 1e-9);
        // Two because the message appears once at the wall and once at the outer diameter. The
        // third row also shows that both go away when the wall becomes valid.
        EXPECT_EQ(CountOf(container, 108), c.explained ? 2 : 0);
        if (c.explained) {
            // Shown at the document's items that show the module's.
            EXPECT_EQ(MessagesOn(container, doc.tP), std::vector<int>{108});
            EXPECT_EQ(MessagesOn(container, doc.DaP), std::vector<int>{108});
            EXPECT_EQ(MessagesOn(container, doc.DiP), std::vector<int>{cMsgNotAccepted});
            EXPECT_GT(cm().GetErrorCount(), 0);
        } else {
            EXPECT_NEAR(double(doc.DiP->GetCalcValue()), 0.2, 1e-9);
        }
    }
}

TEST_F(PipeModule, InnerDiameterAloneConnectsNothing)
{
    // Starts with a calculated bore of 107.1 mm, so the 100 read below can only come from the
    // entry.
    ByClass("EN nahtlos", "DN 100", "PN 16");
    Select(doc.EnterDi, QString::fromLatin1(cEnterDiTexts[2]));
    EXPECT_FALSE(pipe->ConnectorPNDN().GetEnabled());
    EXPECT_FALSE(pipe->ConnectorDaTp().GetEnabled());
    Enter(doc.DiP, 100);
    EXPECT_EQ(doc.DiP->GetValue(), 100) << "entered on the document's side alone";
    EXPECT_EQ(doc.DiP->GetInputState(), isUser);
}

// Message 121: the class's pressure + 1 bar below the inlet pressure + 0.5 bar.
TEST_F(PipeModule, PressureClassTooLowForTheInletPressure)
{
    ByClass("EN nahtlos", "DN 50", "PN 16");
    struct Case
    {
        // For PN 16 the left side is 16 + 1 = 17. An inlet pressure of 16.6 gives 17.1 and is too
        // high, 16.4 gives 16.9 and is not.
        Extended p1;
        bool tooLow;
    } cases[] = {{16.6L, true}, {16.4L, false}, {30, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(double(c.p1));
        Enter(doc.P1, c.p1);
        EXPECT_EQ(MessagesOn(container, doc.PN), c.tooLow ? std::vector<int>{121} : std::vector<int>{});
    }
    // Off when the check is off.
    doc.CheckP1->SetChecked(false);
    // The last row left 30 bar against PN 16, so the message was present until the check was
    // switched off.
    EXPECT_EQ(CountOf(container, 121), 0);
}

TEST_F(PipeModule, FirstSufficientPressureClass)
{
    // PN list of DN 50: PN 6, 10, 16, 25, 40; the first whose pressure + 1 bar reaches P1.
    ByClass("EN nahtlos", "DN 50", "PN 16");
    struct Case
    {
        // 7 bar is met exactly by PN 6 with 6 + 1. For 11.5 bar PN 10 reaches just 11, so PN 16
        // follows. 17 is still met by PN 16, 17.1 needs PN 25. Nothing reaches 60 bar, and the
        // last index, 4, is returned.
        Extended p1;
        int index;
    } cases[] = {{7, 0}, {11.5L, 2}, {17, 2}, {17.1L, 3}, {60, 4}};
    for (const Case& c : cases) {
        Enter(doc.P1, c.p1);
        EXPECT_EQ(pipe->GetFirstPNIndex(), c.index) << double(c.p1);
    }
}

TEST_F(PipeModule, StandardTwoShowsInchesAndComparesNoPressure)
{
    // Set far above both pressure classes of standard 2, so that a comparison would be noticed.
    Enter(doc.P1, 100);
    ByClass("ASME Sch 40", "4\"", "Class 150");
    // A braced list in a range-based for needs one common element type, hence the casts.
    for (TCalcParameter* p : {static_cast<TCalcParameter*>(doc.DaP), static_cast<TCalcParameter*>(doc.DiP),
                              static_cast<TCalcParameter*>(doc.tP)})
        EXPECT_EQ(p->GetRootUnitNo(), 1) << p->GetName().toStdString();
    // ASME B36.10M NPS 4 Sch 40: 114.3 x 6.02 mm, bore 102.26 mm.
    EXPECT_EQ(doc.DaP->GetValue(), 114.3L);
    // The unit number changes what is shown, not the value, which stays in mm: 114.3 - 2 x 6.02 =
    // 102.26.
    EXPECT_NEAR(double(doc.DiP->GetValue()), 102.26, 1e-12);
    EXPECT_EQ(CountOf(container, 121), 0) << "100 bar is above Class 150, but its value is not compared";
    // With a comparison, 100 bar would lead to the last class, index 1; without one the first
    // class is returned.
    EXPECT_EQ(pipe->GetFirstPNIndex(), 0);
    EXPECT_EQ(Values(doc.PN), (QStringList{"Class 150", "Class 300"}));
}

// A size name that two standards share is the size of the pipe class's own standard.
TEST_F(PipeModule, SizeNameIsLookedUpWithinTheClassStandard)
{
    // The name "DN 50" fits size number 1 with 60.3 mm and number 102 with 60.33 mm. A lookup by
    // name alone could return the first and then find no wall for class 3.
    ByClass("ASME Sch 40", "DN 50", "Class 150");
    EXPECT_EQ(doc.DaP->GetValue(), 60.33L);
    EXPECT_EQ(doc.tP->GetValue(), 3.91L);
    ByClass("EN nahtlos", "DN 50", "PN 16");
    EXPECT_EQ(doc.DaP->GetValue(), 60.3L);
}

TEST_F(PipeModule, ClassWithoutSizes)
{
    struct Case
    {
        bool dnv;
        // Without a DNV the result is 0 although the list is empty, so 0 does not prove that a
        // size exists; with a DNV it is -1.
        int first;
    } cases[] = {{true, -1}, {false, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.dnv);
        // Returns to a class with sizes, so that each row makes a real change to the empty class.
        Select(doc.PipeClass, "EN nahtlos");
        if (c.dnv) Enter(doc.DNV, 50);
        else doc.DNV->SetText(QString());
        Select(doc.PipeClass, "EN ohne Groessen");
        EXPECT_TRUE(cm().DNList().isEmpty());
        EXPECT_EQ(doc.DN->GetValueCount(), 0);
        EXPECT_EQ(cm().GetFirstDNIndex(), c.first);
    }
}

TEST_F(PipeModule, NewSizeSelectsTheMiddlePressureClass)
{
    ByClass("EN nahtlos", "DN 100", "PN 63");
    // DN 50 has no wall for PN 63, so the old choice cannot be kept. The middle is 5 / 2 = 2
    // counted from zero, which is PN 16.
    Select(doc.DN, "DN 50");
    EXPECT_EQ(doc.PN->GetText(), "PN 16") << "the third of five";
    Select(doc.PN, "PN 6");
    // PN 6 is missing for DN 80, so a new choice is due again: 4 / 2 = 2 in the list from PN 10 to
    // PN 40 gives PN 25.
    Select(doc.DN, "DN 80");
    EXPECT_EQ(doc.PN->GetText(), "PN 25") << "the third of four";
    // An inlet pressure change rebuilds the list but selects nothing new.
    Select(doc.PN, QString());
    // The pressure changes while nothing is selected, which separates rebuilding the list from
    // choosing a new entry.
    Enter(doc.P1, 5);
    EXPECT_EQ(doc.PN->GetSwitchStatus(), -1);
    EXPECT_EQ(doc.PN->GetText(), QString());
    EXPECT_EQ(Values(doc.PN), (QStringList{"PN 10", "PN 16", "PN 25", "PN 40"}));
}

// The size searches of the pipe-size suggestion over the sizes of "EN nahtlos": DN 50, 80, 90, 100, 150
// with bores 54.5, 82.5, 100, 107.05, 159.3 mm and outer diameters 60.3, 88.9, 106, 114.3, 168.3 mm.
TEST_F(PipeModule, SizeSearches)
{
    Select(doc.PipeClass, "EN nahtlos");
    struct Case
    {
        const char* what;
        Extended dnv;
        // Kept as a function so that the search runs in the loop, after the row's DNV has been
        // entered, and not while the list is being built.
        std::function<int()> search;
        // Position in the DN list counted from zero: DN 90 is 2, DN 100 is 3 and DN 150 is 4. -1
        // means that no size fits or that the diameter or name is unusable.
        int index;
    } cases[] = {
        {"bore equal to 3 digits: 107.05 for 107.1", 107.1L, [&] { return pipe->FirstDNIndex3(107.1L); }, 3},
        {"bore between two sizes: the larger", 101, [&] { return pipe->FirstDNIndex3(101); }, 3},
        {"bore of the smallest size", 20, [&] { return pipe->FirstDNIndex3(20); }, 0},
        {"bore larger than every size", 200, [&] { return pipe->FirstDNIndex3(200); }, -1},
        {"no diameter", 100, [&] { return pipe->FirstDNIndex3(NA); }, -1},
        {"unknown wall 4 mm: 100 + 8 = 108 needed, DN 90 (106) too small", 100,
         [&] { return pipe->FirstDNIndex1(100, NA); }, 3},
        {"wall 2.5 mm: 105 needed, DN 90 fits", 100, [&] { return pipe->FirstDNIndex1(100, 2.5L); }, 2},
        {"outer diameter, no diameter", 100, [&] { return pipe->FirstDNIndex1(NA, 2); }, -1},
        {"name in another case", 100, [&] { return pipe->FirstDNIndex2("dn 100", 100); }, 3},
        {"name the class lacks", 100, [&] { return pipe->FirstDNIndex2("DN 65", 100); }, -1},
        {"name without a diameter: the last size", 100, [&] { return pipe->FirstDNIndex2("DN 80", NA); }, 4},
    };
    for (const Case& c : cases) {
        Enter(doc.DNV, c.dnv);
        EXPECT_EQ(c.search(), c.index) << c.what;
    }
    // The searches read tables that other parts of the module share, and a filter left on would
    // hide sizes from the next reader.
    EXPECT_FALSE(Table("MATDNTable").Filtered());
    EXPECT_FALSE(Table("MATPipeThickness").Filtered());
}

TEST_F(PipeModule, TablesAreLeftAsTheModuleLeavesThem)
{
    ByClass("ASME Sch 40", "4\"", "Class 150");
    // The standard comes first in the index, so the entries of one standard stand together,
    // ordered by pressure within it.
    EXPECT_EQ(Table("MATPNTable").IndexFieldNames(), "STANDARDID;PNVALUE");
    EXPECT_EQ(Table("MATDNTable").IndexFieldNames(), "STANDARDID;DNVALUE");
    TClientDataSet& pn = Table("MATPNTable");
    EXPECT_TRUE(pn.Filtered()) << "on the last standard";
    // Class 150 and Class 300 remain of eight rows; PN 6 to PN 63 belong to standard 1.
    EXPECT_EQ(pn.RecordCount(), 2);
    EXPECT_FALSE(Table("MATPipeThickness").Filtered());
    EXPECT_FALSE(Table("MATDNTable").Filtered());
}

TEST_F(PipeModule, MissingDatabaseFailsTheCreationWithOneBox)
{
    SetDataModuleMaterial(nullptr);
    // Counted beforehand, so the check for exactly one new message does not depend on what the
    // fixture's set-up produced.
    const auto before = Messages().size();
    EXPECT_ANY_THROW(TCCMNormPipeThickness made);
    const auto messages = Messages();
    ASSERT_EQ(messages.size(), before + 1);
    EXPECT_EQ(messages.back(), "Die Rohrleitungsdatenbank wurde nicht geladen.");
    EXPECT_EQ(FScript.MessageCalls().back().Message.DlgType, mtWarning);
    // Puts a material module back, so that one exists again when the fixture destroys pipe.
    SetDataModuleMaterial(std::make_unique<TDataModuleMaterial>());
}

} // namespace
