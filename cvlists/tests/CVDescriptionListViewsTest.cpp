// The resistor-stage lists of operating point 1 and the copied value table of the characteristics.

#include "cvlists/CVDescriptionListViews.h"

#include "calc/document/SuperCalcModule.h"
#include "calc/items/CalcMessage.h"
#include "calc/items/CalcParameter.h"
#include "calc/sources/CalcSource.h"
#include "calc/tests/FakeTableSource.h"
#include "cvlists/IResistorListOwner.h"
#include "databases/valves/tests/FakeValveDescription.h"
#include "foundation/tables/ClientDataSet.h"
#include "foundation/ui/ScriptedUiService.h"

#include <gtest/gtest.h>

#include <cmath>
#include <map>

namespace {

// Joins the record interface to the fake description, so one object can be handed over where a
// record is owned. Found is the only state the overrides touch; Assign, Clear and the tag methods
// do nothing, so a Clear leaves the fake's values as they were.
class TFakeValveRecord : public IValveDescriptionRecord, public TFakeValveDescription
{
public:
    void Assign(const IDescriptionRecord&) override {}
    void SaveToTag(TMxFile&, TLumBinaryTag*) override {}
    void LoadFromTag(TMxFile&, TLumBinaryTag*) override {}
    bool GetFound() const override { return Found; }
    void SetFound(bool value) override { Found = value; }
    void Clear() override {}
};

// A control-valve document as far as the lists read it: a real resistor module of point 1 and the display
// units of the main module's parameters. Names it was not told of answer Others.
class TFakeCVDocument : public TSuperCalcModule, public IResistorListOwner
{
public:
    TFakeCVDocument()
    {
        // The steps after AfterCreate give the module what a full document would: a valve record,
        // an active message container, and items that all count as used.
        AfterCreate();
        Resistor.ValveType->SetValveDescription(std::make_unique<TFakeValveRecord>());
        container.SetActive(true);
        Resistor.SetCalcMessages(&container);
        for (TCalcItem* item : Resistor.CalcItemsInDeclarationOrder()) item->SetIsUsed(true);
    }
    const std::vector<std::unique_ptr<tAResistor>>& GetResistorList() const override
    {
        // Hands out the module's own list, so a field that a test writes into a stage is what the
        // views read next.
        return Resistor.ResistorList();
    }
    int ParameterCalcUnitNo(const QString& name) const override
    {
        // With Units {"p2": 3} and Others 1, "p2" answers 3 and "ARes" answers 1. The lookup is
        // case-sensitive.
        const auto it = Units.find(name);
        return it == Units.end() ? Others : it->second;
    }

    // Air-like gas, 10 bar to 1 bar through three drilled silencer stages.
    void ThreeSilencerStages()
    {
        // NRes = 3 together with the checked UseResistors yields the three stages that the row
        // tests count on.
        Resistor.Phase->SetSwitchStatus(phGas);
        Resistor.ResistorType->SetSwitchStatus(rtSilencerDirect);
        Resistor.UseResistors->SetChecked(true);
        Resistor.t1->SetValue(20);
        Resistor.p1->SetValue(10);
        Resistor.p2->SetValue(1);
        Resistor.pv1->SetValue(NA);
        Resistor.qm->SetValue(3000);
        Resistor.rho1->SetValue(11.9L);
        Resistor.kappa1->SetValue(1.4L);
        Resistor.MaSug->SetValue(0.3L);
        Resistor.dRes->SetValue(5);
        Resistor.NRes->SetValue(3);
        Resistor.SetActive(true);
        // Runs after the last input is set, so the stages come from the complete set of values.
        Resistor.Calculate();
    }

    // Declared before Resistor, which is given its address, and therefore destroyed after it.
    TCalcMessageContainer container;
    TCMResistor Resistor;
    std::map<QString, int> Units;
    int Others = 0;
};

// Members are destroyed in reverse order: the views go before the source they point to, and the
// source before the document. The scope comes right after the scripted service it installs, so
// message boxes are recorded for the tests to inspect.
struct ResistorLists : testing::Test
{
    TScriptedUiService ui;
    TUiServiceScope scope{ui};
    TFakeCVDocument doc;
    TCalcSource source;
    tDescriptionListViewGas gas;
    tDescriptionListViewLiquid liquid;

    void SetUp() override
    {
        // Both views share one source, so a unit changed in the document shows in the gas and the
        // liquid list alike.
        source.SetLinkedCalcModule(&doc);
        gas.SetCalcSource(&source);
        liquid.SetCalcSource(&source);
    }
    // Runs before the members are destroyed, so the source lets go of the document while both
    // still live.
    void TearDown() override { source.SetLinkedCalcModule(nullptr); }
    static double Number(const QString& text) { return text.toDouble(); }
};

TEST_F(ResistorLists, ColumnsAsTheListsShowThem)
{
    struct TColumn
    {
        const char* Caption;
        int Width;
        TFieldType Type;
    };
    const std::vector<TColumn> gasColumns = {
        {"Nr.", 30, ftInteger},   {"t1", 80, ftFloat},   {"p1", 80, ftFloat},    {"p2", 80, ftFloat},
        {"Kv", 80, ftFloat},      {"d", 80, ftFloat},    {"rho1", 80, ftFloat},  {"rho2", 80, ftFloat},
        {"La [dB]", 80, ftFloat}, {"Ma", 80, ftFloat},   {"DN Ma", 80, ftFloat}, {"a", 60, ftFloat},
        {"n", 80, ftInteger},     {"DN,co", 80, ftFloat}};
    // The liquid list has 11 columns against 14, lacking "rho2", "Ma" and "DN Ma". From column 7
    // on the indices therefore differ: "a" is 11 for gas but 8 here.
    const std::vector<TColumn> liquidColumns = {
        {"Nr.", 30, ftInteger}, {"t1", 80, ftFloat},  {"p1", 80, ftFloat},   {"p2", 80, ftFloat},
        {"Kv", 80, ftFloat},    {"d", 80, ftFloat},   {"rho", 80, ftFloat},  {"La [dB]", 80, ftFloat},
        {"a", 60, ftFloat},     {"n", 80, ftInteger}, {"DN,co", 80, ftFloat}};
    for (auto [view, columns] :
         {std::pair<tDescriptionListView*, const std::vector<TColumn>*>{&gas, &gasColumns},
          {&liquid, &liquidColumns}}) {
        SCOPED_TRACE(view->ClassName().toStdString());
        EXPECT_EQ(view->Caption(), QStringLiteral("Widerstandsstruktur im Detail"));
        EXPECT_FALSE(view->Active());
        // Must stop the test on a mismatch, because the loop below indexes the expected columns up
        // to the view's own count.
        ASSERT_EQ(view->ColumnCount(), static_cast<int>(columns->size()));
        for (int i = 0; i < view->ColumnCount(); ++i) {
            EXPECT_EQ(view->GetColumnCaption(i), QString::fromLatin1((*columns)[i].Caption)) << i;
            EXPECT_EQ(view->GetColumnWidth(i), (*columns)[i].Width) << i;
            EXPECT_EQ(view->GetColumnType(i), (*columns)[i].Type) << i;
            EXPECT_EQ(view->GetFieldLength(i), 0) << i;
            EXPECT_TRUE(view->GetColumnVisible(i)) << i;
        }
    }
    // A new view already holds rtUnknown, yet shows all its columns; hiding starts only with a
    // change of type.
    EXPECT_EQ(gas.ResistorType(), rtUnknown);
    EXPECT_EQ(gas.Get_PrintIdent(), QStringLiteral("tDescriptionListViewGas"));
}

TEST_F(ResistorLists, ADocumentWithoutResistorsHasNoRows)
{
    EXPECT_EQ(gas.GetRowCount(), 0);
    EXPECT_EQ(liquid.GetRowCount(), 0);
    EXPECT_EQ(gas.GetEntry(0, 0), QStringLiteral("Zeile 0, Spalte 0 fehlt."));
    EXPECT_EQ(gas.GetValueEntry(0, 0), NA);
    // A linked document with no stages is a normal empty list: 0 rows and no box, unlike the -1
    // and the error box of an unlinked view.
    EXPECT_TRUE(ui.MessageCalls().empty());
}

// Which of "d" and the drilled-silencer columns "a", "n", "DN,co" a resistor type shows.
TEST_F(ResistorLists, TheResistorTypeDecidesTheGeometryColumns)
{
    struct TCase
    {
        teResistorType Type;
        bool D, Drilled;
    };
    // rtUnknown stands last on purpose. Following another type it is a real change and hides "d"
    // and the drilled columns; as the first type set it would change nothing.
    const TCase cases[] = {{rtSingleHole, true, false},     {rtSilencerIndirect, false, true},
                           {rtValve, false, false},         {rtInjectionNozzle, false, false},
                           {rtSilencerDirect, false, true}, {rtPerforatedPlug, false, true},
                           {rtUnknown, false, false}};
    for (const TCase& c : cases) {
        SCOPED_TRACE(int(c.Type));
        gas.SetResistorType(c.Type);
        liquid.SetResistorType(c.Type);
        EXPECT_EQ(gas.ResistorType(), c.Type);
        EXPECT_EQ(gas.GetColumnVisible(5), c.D);
        // The same three columns as 8, 9 and 10 of the liquid list, moved by the three extra gas
        // columns.
        for (int column : {11, 12, 13}) EXPECT_EQ(gas.GetColumnVisible(column), c.Drilled) << column;
        EXPECT_EQ(liquid.GetColumnVisible(5), c.D);
        for (int column : {8, 9, 10}) EXPECT_EQ(liquid.GetColumnVisible(column), c.Drilled) << column;
        // The other columns stay shown.
        for (int column : {0, 1, 2, 3, 4, 6, 7, 8, 9, 10})
            EXPECT_TRUE(gas.GetColumnVisible(column)) << column;
    }
}

TEST_F(ResistorLists, AFirstTypeOfZeroLeavesEveryColumnAndTheSameTypeChangesNothing)
{
    // Equal to the type the view starts with, so the setter has no change to act on and hides
    // nothing.
    gas.SetResistorType(rtUnknown);
    for (int i = 0; i < gas.ColumnCount(); ++i) EXPECT_TRUE(gas.GetColumnVisible(i)) << i;
    gas.SetResistorType(rtSingleHole);
    // rtSingleHole has just hidden column 11. Showing it by hand makes a repeated run visible: if
    // the same type were applied again, the column would vanish.
    gas.SetColumnVisible(11, true);
    gas.SetResistorType(rtSingleHole);
    EXPECT_TRUE(gas.GetColumnVisible(11));
}

TEST_F(ResistorLists, ThreeSilencerStagesGiveThreeRowsInTheParametersUnits)
{
    // The values are read twice, first with all unit numbers at 0 and then with other units,
    // without touching the views in between.
    doc.ThreeSilencerStages();
    const auto& stages = doc.GetResistorList();
    // Guards the stages[k] accesses below, which run to index 2.
    ASSERT_EQ(stages.size(), 3u);
    ASSERT_EQ(gas.GetRowCount(), 3);
    EXPECT_EQ(liquid.GetRowCount(), 3);

    // Row numbers from 1.
    EXPECT_EQ(gas.GetEntry(0, 0), QStringLiteral("1"));
    EXPECT_EQ(gas.GetValueEntry(0, 0), 1);
    EXPECT_EQ(gas.GetEntry(0, 2), QStringLiteral("3"));

    // In the first units: the stage pressures of one ratio 10^(-1/3), from 10 to 1 bar.
    const double p[] = {10, 4.641589, 2.154435, 1};
    for (int k = 0; k < 3; ++k) {
        // Entry k is the inlet and k + 1 the outlet of a stage, so the second row runs from
        // 4.641589 to 2.154435 bar and each outlet is the next inlet.
        EXPECT_NEAR(double(gas.GetValueEntry(2, k)), p[k], 1e-5) << k;
        EXPECT_NEAR(double(gas.GetValueEntry(3, k)), p[k + 1], 1e-5) << k;
        // The formatted text is allowed a relative error of 1e-3, which is 0.01 at 10 bar, where
        // the number itself must agree within 1e-5.
        EXPECT_NEAR(Number(gas.GetEntry(2, k)), p[k], 1e-3 * p[k]) << k;
        // Compared exactly, since the first unit must leave the stored temperature unchanged.
        EXPECT_EQ(gas.GetValueEntry(1, k), stages[k]->t1) << k;
        EXPECT_NEAR(double(gas.GetValueEntry(4, k)), double(stages[k]->kv), 1e-12 * double(stages[k]->kv))
            << k;
        EXPECT_EQ(gas.GetValueEntry(12, k), stages[k]->nBores) << k;
    }

    // Without the noise module the stage levels, Mach numbers and sizes are not available; give them as it
    // would.
    for (int k = 0; k < 3; ++k) {
        // The list is const but its pointers lead to writable stages. Each row gets its own
        // numbers (la 80, 81, 82; dnx 50, 75, 100), so a mix-up of rows cannot pass.
        stages[k]->la = 80 + k;
        stages[k]->ma = 0.25L + k / 10.0L;
        stages[k]->dnx = 50 + 25 * k;
    }

    // "p1" and "p2" follow the unit of p2 (kPa: 100 per bar), "t1" that of t2 (K), the geometry that of DNV
    // and ARes (inch: 25.4 mm) and the density that of Rho1 (lb/ft^3: 16.018463 kg/m^3); "La [dB]" and "Ma"
    // keep their first unit whatever the document's units are.
    const std::vector<Extended> la = {gas.GetValueEntry(8, 0), gas.GetValueEntry(8, 1),
                                      gas.GetValueEntry(8, 2)};
    // Like la, taken while the unit numbers are still 0, to be compared with the same cells after
    // the change.
    const std::vector<Extended> ma = {gas.GetValueEntry(9, 0), gas.GetValueEntry(9, 1),
                                      gas.GetValueEntry(9, 2)};
    // Only the document's answers change here and no view is told, so the reads below pass only if
    // the unit is asked for anew each time.
    doc.Units = {{QStringLiteral("p2"), 3},
                 {QStringLiteral("t2"), 1},
                 {QStringLiteral("DNV"), 1},
                 {QStringLiteral("Rho1"), 1}};
    // Gives names outside the map, such as "ARes", unit 1 as well. A level or Mach column that
    // asked for a unit under some other name would then show it in the comparison below.
    doc.Others = 1;
    for (int k = 0; k < 3; ++k) {
        SCOPED_TRACE(k);
        // The third stage's inlet of 2.154435 bar must now read 215.4435.
        EXPECT_NEAR(double(gas.GetValueEntry(2, k)), 100 * p[k], 1e-3);
        EXPECT_NEAR(double(gas.GetValueEntry(3, k)), 100 * p[k + 1], 1e-3);
        EXPECT_NEAR(Number(gas.GetEntry(3, k)), 100 * p[k + 1], 1e-3 * 100 * p[k + 1]);
        EXPECT_NEAR(double(liquid.GetValueEntry(2, k)), 100 * p[k], 1e-3);
        // A stage at 20 °C reads 293.15.
        EXPECT_NEAR(double(gas.GetValueEntry(1, k)), double(stages[k]->t1) + 273.15, 1e-9);
        // The first stage's dnx of 50 mm reads about 1.9685 inch.
        EXPECT_NEAR(double(gas.GetValueEntry(10, k)), double(stages[k]->dnx) / 25.4, 1e-9);
        EXPECT_NEAR(double(gas.GetValueEntry(13, k)), double(stages[k]->nDNres) / 25.4, 1e-9);
        EXPECT_EQ(gas.GetValueEntry(8, k), la[k]);
        EXPECT_EQ(gas.GetValueEntry(9, k), ma[k]);
        // Ties the earlier reading to the stage itself, so that two equally wrong readings cannot
        // pass.
        EXPECT_EQ(la[k], stages[k]->la);
        EXPECT_EQ(ma[k], stages[k]->ma);
    }
    EXPECT_TRUE(ui.MessageCalls().empty());
}

TEST_F(ResistorLists, CellsOutsideTheStagesAreMissing)
{
    doc.ThreeSilencerStages();
    // The arguments are column, then row, while the text names the row first: (0, 3) becomes
    // "Zeile 3, Spalte 0". Row 3 is one past the last of three stages.
    EXPECT_EQ(gas.GetEntry(0, 3), QStringLiteral("Zeile 3, Spalte 0 fehlt."));
    // One past the last gas column, 13; the next check does the same for the liquid list, whose
    // last is 10.
    EXPECT_EQ(gas.GetEntry(14, 0), QStringLiteral("Zeile 0, Spalte 14 fehlt."));
    EXPECT_EQ(liquid.GetEntry(11, 1), QStringLiteral("Zeile 1, Spalte 11 fehlt."));
    EXPECT_EQ(gas.GetEntry(-1, 0), QStringLiteral("Zeile 0, Spalte -1 fehlt."));
    EXPECT_EQ(gas.GetEntry(1, -1), QStringLiteral("Zeile -1, Spalte 1 fehlt."));
    // The numeric reading has no text to carry the message, so a missing cell answers NA for a bad
    // column or row, above or below the range.
    EXPECT_EQ(gas.GetValueEntry(14, 0), NA);
    EXPECT_EQ(gas.GetValueEntry(0, 3), NA);
    EXPECT_EQ(gas.GetValueEntry(0, -1), NA);
}

TEST_F(ResistorLists, TheFlowCoefficientColumnTakesTheSymbolOfKv)
{
    // The main module's kv, shown in US gallons per minute.
    TCalcParameter kv(nullptr, qKvCv);
    kv.SetShortCaption(QStringLiteral("Kv"));
    // Unit number 1 is what turns the short caption "Kv" into "Cv".
    kv.SetCalcUnitNo(1);
    const QString symbol = kv.GetShortCaption();
    // Needed because the gas check below compares with symbol itself and would pass with any text.
    ASSERT_EQ(symbol, QStringLiteral("Cv"));
    gas.SetKvCaption(symbol);
    liquid.SetKvCaption(QStringLiteral("Cv"));
    EXPECT_EQ(gas.GetColumnCaption(4), symbol);
    EXPECT_EQ(liquid.GetColumnCaption(4), QStringLiteral("Cv"));
}

// Stands outside the fixture, whose SetUp would link the views.
TEST(ResistorListsUnlinked, AViewWithoutItsDocumentSaysSoAtEveryRowCount)
{
    TScriptedUiService ui;
    TUiServiceScope scope(ui);
    tDescriptionListViewGas gas;
    // The name reappears at the start of the expected message.
    gas.SetName(QStringLiteral("DLVGas"));
    EXPECT_EQ(gas.GetRowCount(), -1);
    EXPECT_EQ(gas.GetRowCount(), -1);
    EXPECT_EQ(gas.GetEntry(3, 2), QStringLiteral("Zeile 2, Spalte 3 fehlt."));
    EXPECT_EQ(gas.GetValueEntry(3, 2), NA);
    const auto boxes = ui.MessageCalls();
    // Two row counts, one text and one value: each of the four calls raises its own box, and none
    // is suppressed as a repeat.
    ASSERT_EQ(boxes.size(), 4u);
    for (const auto& box : boxes) {
        EXPECT_EQ(box.Message.Msg, QStringLiteral("DLVGas ist nicht mit einem Calcmodul verbunden."));
        EXPECT_EQ(box.Message.DlgType, mtError);
        EXPECT_EQ(box.Message.Buttons, MsgButtons({mbOK}));
        EXPECT_EQ(box.Message.HelpCtx, 0);
    }

    // A source of a document of another kind is no link either.
    class TOtherDocument : public TSuperCalcModule
    {
    public:
        // A genuine calc module, but one that does not implement IResistorListOwner, so the view
        // finds no stages to read through it.
        TOtherDocument() { AfterCreate(); }
    } other;
    TCalcSource source;
    source.SetLinkedCalcModule(&other);
    tDescriptionListViewLiquid liquid;
    liquid.SetCalcSource(&source);
    EXPECT_EQ(liquid.GetRowCount(), -1);
    // The four boxes from before plus one for this row count.
    EXPECT_EQ(ui.MessageCalls().size(), 5u);
    source.SetLinkedCalcModule(nullptr);
}

// ---- value table

TFakeTableSource CharacteristicsList()
{
    TFakeTableSource list;
    // The second value is the width: -1 leaves it to the table, 45 is fixed.
    list.Columns = {{QStringLiteral("Hub"), -1, true, {}},
                    {QStringLiteral("Kv"), -1, true, {}},
                    {QStringLiteral("Q"), -1, true, {}},
                    {QStringLiteral("dp"), 45, true, {}}};
    // An item's own text fills column 0 and its sub-items the columns after it, so three sub-items
    // complete a row of four. The second and third items are short on purpose.
    list.Items = {
        {QStringLiteral("10 %"), {QStringLiteral("1,2"), QStringLiteral("3,5"), QStringLiteral("0,8")}},
        {QStringLiteral("50 %"), {QStringLiteral("7,9")}},
        {QStringLiteral("100 %"), {}}};
    return list;
}

TEST(ValveTable, ReadsTheTextsOfAListView)
{
    TDescriptionListViewValveTable table;
    EXPECT_EQ(table.Caption(), QStringLiteral("Wertetabelle der Kennlinien"));
    EXPECT_FALSE(table.Active());
    EXPECT_EQ(table.ColumnCount(), 0);
    EXPECT_EQ(table.GetRowCount(), 0);

    const TFakeTableSource list = CharacteristicsList();
    table.ReadListView(&list);
    EXPECT_TRUE(table.Active());
    ASSERT_EQ(table.GetRowCount(), 3);
    ASSERT_EQ(table.ColumnCount(), 4);
    EXPECT_EQ(table.GetEntry(0, 0), QStringLiteral("10 %"));
    // Column 3 is the third sub-item, because column 0 takes the item's text.
    EXPECT_EQ(table.GetEntry(3, 0), QStringLiteral("0,8"));
    EXPECT_EQ(table.GetEntry(1, 1), QStringLiteral("7,9"));
    // Fewer sub-items than columns leave the cells empty.
    EXPECT_EQ(table.GetEntry(2, 1), QString());
    EXPECT_EQ(table.GetEntry(3, 1), QString());
    EXPECT_EQ(table.GetEntry(0, 2), QStringLiteral("100 %"));
    // A null and an empty QString compare equal, so these checks accept either.
    EXPECT_EQ(table.GetEntry(1, 2), QString());
    // At the grid's column or row count: the empty text.
    EXPECT_EQ(table.GetEntry(4, 0), QString());
    EXPECT_EQ(table.GetEntry(0, 3), QString());
    // A negative index gives the empty text too, where the resistor lists answer with a "fehlt"
    // message.
    EXPECT_EQ(table.GetEntry(-1, 0), QString());
    // The cell holds "10 %", yet its value is NA: this table offers texts only.
    EXPECT_EQ(table.GetValueEntry(0, 0), NA);

    // Automatic widths: 121 and 61 for the first two columns, the third keeps its own.
    EXPECT_EQ(table.GetColumnWidth(0), 121);
    EXPECT_EQ(table.GetColumnWidth(1), 61);
    EXPECT_EQ(table.GetColumnWidth(2), -1);
    EXPECT_EQ(table.GetColumnWidth(3), 45);
    // Asking for a width past the last column raises, while asking for an entry there returns the
    // empty text.
    EXPECT_THROW(table.GetColumnWidth(4), EStringListError);
}

TEST(ValveTable, ReadsTheRecordsBehindAGridView)
{
    TClientDataSet ds;
    // The fields stand as Kv, Hub and the grid's columns as Hub, Kv, so the right cells appear
    // only if columns find their field by name and not by position.
    ds.FieldDefs().Add(QStringLiteral("Kv"), ftString, 20);
    ds.FieldDefs().Add(QStringLiteral("Hub"), ftString, 10);
    ds.CreateDataSet();
    ds.AppendRecord({TFieldValue(QStringLiteral("1,2")), TFieldValue(QStringLiteral("10"))});
    ds.AppendRecord({TFieldValue(QStringLiteral("7,9")), TFieldValue(QStringLiteral("50"))});
    // Leaves the cursor on the last record; both rows must still be read, beginning with the
    // first.
    ds.Last();
    TFakeTableSource grid;
    grid.Columns = {{QStringLiteral("Hub [%]"), 70, true, QStringLiteral("Hub")},
                    {QStringLiteral("Kv"), 60, false, QStringLiteral("Kv")}};

    TDescriptionListViewValveTable table;
    table.ReadCDS(&ds, &grid);
    EXPECT_TRUE(table.Active());
    ASSERT_EQ(table.GetRowCount(), 2);
    EXPECT_EQ(table.GetEntry(0, 0), QStringLiteral("10"));
    EXPECT_EQ(table.GetEntry(1, 0), QStringLiteral("1,2"));
    EXPECT_EQ(table.GetEntry(0, 1), QStringLiteral("50"));
    EXPECT_EQ(table.GetEntry(1, 1), QStringLiteral("7,9"));
    ASSERT_EQ(table.ColumnCount(), 2);
    EXPECT_EQ(table.GetColumnCaption(0), QStringLiteral("Hub [%]"));
    // The length comes from the dataset's field, 20 for Kv, as the grid's columns give only a
    // caption, a width, a visibility and a field name.
    EXPECT_EQ(table.GetFieldLength(1), 20);
    // A hidden column keeps its cells: the "1,2" and "7,9" above were read from it.
    EXPECT_FALSE(table.GetColumnVisible(1));

    // A closed dataset gives the columns without rows.
    ds.Close();
    table.ReadCDS(&ds, &grid);
    EXPECT_EQ(table.GetRowCount(), 0);
    EXPECT_EQ(table.ColumnCount(), 2);
}

TEST(ValveTable, AMissingViewEmptiesTheTableBeforeTheError)
{
    const TFakeTableSource list = CharacteristicsList();
    TDescriptionListViewValveTable table;
    // Filled first, so that the empty table after the error proves that the old rows were dropped.
    table.ReadListView(&list);
    try {
        table.ReadListView(nullptr);
        // Reached only when no exception came; it records the failure and lets the test go on.
        ADD_FAILURE() << "nothing raised";
    } catch (const EStringListError& e) {
        EXPECT_EQ(e.Message(), QStringLiteral("tDescriptionList: Kein ListView zugewiesen"));
    }
    EXPECT_FALSE(table.Active());
    EXPECT_EQ(table.GetRowCount(), 0);
    EXPECT_EQ(table.GetEntry(0, 0), QString());

    // Filled again, so the second error also has rows to clear.
    table.ReadListView(&list);
    // Has neither fields nor records; the missing grid must be what gets reported.
    TClientDataSet ds;
    try {
        table.ReadCDS(&ds, nullptr);
        ADD_FAILURE() << "nothing raised";
    } catch (const EStringListError& e) {
        EXPECT_EQ(e.Message(), QStringLiteral("tDescriptionList: Kein cxGrid zugewiesen"));
    }
    EXPECT_FALSE(table.Active());
    EXPECT_EQ(table.GetRowCount(), 0);
}

} // namespace
