// The column layout of a description list, its table structure and its printable answers.

#include "calc/adddata/DescriptionListView.h"

#include "calc/document/SuperCalcModule.h"
#include "calc/sources/CalcSource.h"
#include "calc/tests/FakeTableSource.h"
#include "calc/tests/SampleCalcModule.h"
#include "foundation/tables/ClientDataSet.h"

#include <gtest/gtest.h>

namespace {

// Rows are "r,c" texts and the number 10 * row + column.
class TGridList : public tDescriptionListView
{
public:
    using tDescriptionListView::tDescriptionListView;
    int GetRowCount() override { return 2; }
    QString GetEntry(int column, int row) override { return QStringLiteral("%1,%2").arg(row).arg(column); }
    Extended GetValueEntry(int column, int row) override { return 10 * row + column; }
};

class TBareDocument : public TSuperCalcModule
{
public:
    TBareDocument() { AfterCreate(); }
};

QString RaisedText(const std::function<void()>& call)
{
    try {
        call();
    } catch (const EStringListError& e) {
        return e.Message();
    }
    return QStringLiteral("<nothing raised>");
}

TEST(DescriptionListView, ColumnsKeepTheirLayoutAndAWidthNeverGivenIsFifty)
{
    TGridList view;
    EXPECT_EQ(view.GetCount(), 0);
    EXPECT_EQ(view.AddItem(QStringLiteral("Nr."), 0, ftInteger, 0, true), 0);
    EXPECT_EQ(view.AddItem(QStringLiteral("Text"), 120, ftString, 30, false), 1);
    EXPECT_EQ(view.ColumnCount(), 2);
    EXPECT_EQ(view.GetColumnWidth(0), 50);
    EXPECT_EQ(view.GetColumnWidth(1), 120);
    EXPECT_EQ(view.GetColumnType(0), ftInteger);
    EXPECT_EQ(view.GetFieldLength(1), 30);
    EXPECT_TRUE(view.GetColumnVisible(0));
    EXPECT_FALSE(view.GetColumnVisible(1));
    view.SetColumnVisible(1, true);
    view.SetColumnCaption(0, QStringLiteral("No."));
    EXPECT_TRUE(view.GetColumnVisible(1));
    EXPECT_EQ(view.GetColumnCaption(0), QStringLiteral("No."));
    EXPECT_EQ(view.Entry(1, 0), QStringLiteral("0,1"));
    EXPECT_EQ(view.Value(1, 1), 11);
    EXPECT_EQ(view.RowCount(), 2);
}

TEST(DescriptionListView, AnIndexOutsideTheColumnsRaisesTheIndexMessage)
{
    TGridList view;
    view.AddItem(QStringLiteral("a"), 10, ftFloat, 0, true);
    view.AddItem(QStringLiteral("b"), 10, ftFloat, 0, true);
    EXPECT_TRUE(view.CheckIndex(1));
    EXPECT_EQ(RaisedText([&] { view.GetColumnCaption(-1); }),
              QStringLiteral("tDescriptionList: Ungueltiger Index -1"));
    EXPECT_EQ(RaisedText([&] { view.GetColumnCaption(2); }),
              QStringLiteral("tDescriptionList: Ungueltiger Index 2"));
    EXPECT_EQ(RaisedText([&] { view.GetColumnWidth(2); }),
              QStringLiteral("tDescriptionList: Ungueltiger Index 2"));
    EXPECT_EQ(RaisedText([&] { view.SetColumnVisible(-1, false); }),
              QStringLiteral("tDescriptionList: Ungueltiger Index -1"));
    EXPECT_EQ(RaisedText([&] { view.SetColumnCaption(5, QString()); }),
              QStringLiteral("tDescriptionList: Ungueltiger Index 5"));
    EXPECT_EQ(view.GetColumnCaption(1), QStringLiteral("b"));
}

TEST(DescriptionListView, FillCDSLaysTheColumnsIntoFields)
{
    TGridList view;
    view.AddItem(QStringLiteral("Nr."), 30, ftUnknown, 0, true);
    view.AddItem(QStringLiteral("Name"), 80, ftString, 30, true);
    view.AddItem(QStringLiteral("n"), 80, ftInteger, 0, true);
    view.AddItem(QStringLiteral("x"), 80, ftUnknown, 0, true);

    // A dataset of another layout with a record in it is replaced.
    TClientDataSet ds;
    ds.FieldDefs().Add(QStringLiteral("Old"), ftString, 5);
    ds.CreateDataSet();
    ds.AppendRecord({TFieldValue(QStringLiteral("abc"))});
    ds.SetReadOnly(true);

    view.FillCDS(&ds);
    EXPECT_FALSE(ds.ReadOnly());
    ASSERT_TRUE(ds.Active());
    ASSERT_EQ(ds.FieldCount(), 4);
    EXPECT_EQ(ds.Fields(0)->FieldName(), QStringLiteral("F0"));
    EXPECT_EQ(ds.Fields(0)->DataType(), ftFloat);
    EXPECT_EQ(ds.Fields(0)->DisplayFormat(), QString());
    EXPECT_EQ(ds.Fields(1)->FieldName(), QStringLiteral("F1"));
    EXPECT_EQ(ds.Fields(1)->DataType(), ftString);
    EXPECT_EQ(ds.Fields(1)->Size(), 30);
    EXPECT_EQ(ds.Fields(2)->FieldName(), QStringLiteral("F2"));
    EXPECT_EQ(ds.Fields(2)->DataType(), ftInteger);
    EXPECT_EQ(ds.Fields(3)->DataType(), ftFloat);
    EXPECT_EQ(ds.Fields(3)->DisplayFormat(), QStringLiteral("0.0#####"));
    EXPECT_EQ(ds.RecordCount(), 0);
    EXPECT_EQ(ds.FindField(QStringLiteral("Old")), nullptr);

    EXPECT_EQ(RaisedText([&] { view.FillCDS(nullptr); }),
              QStringLiteral("tDescriptionList: Kein ClientDataSet zugewiesen"));
}

TEST(DescriptionListView, ReadingALayoutFromAListViewOrAGridView)
{
    TGridList view;
    view.AddItem(QStringLiteral("gone"), 10, ftFloat, 0, true);
    TFakeTableSource list;
    list.Columns = {{QStringLiteral("Kennlinie"), 100, true, {}}, {QStringLiteral("Hub"), -1, false, {}}};
    view.ReadListView(&list);
    ASSERT_EQ(view.ColumnCount(), 2);
    EXPECT_EQ(view.GetColumnCaption(0), QStringLiteral("Kennlinie"));
    EXPECT_EQ(view.GetColumnWidth(0), 100);
    EXPECT_EQ(view.GetFieldLength(0), 100);
    EXPECT_EQ(view.GetColumnType(1), ftString);
    EXPECT_EQ(view.GetColumnWidth(1), -1);
    // A list view's columns are all shown.
    EXPECT_TRUE(view.GetColumnVisible(1));

    TClientDataSet ds;
    ds.FieldDefs().Add(QStringLiteral("Travel"), ftString, 12);
    ds.FieldDefs().Add(QStringLiteral("Kv"), ftString, 20);
    ds.CreateDataSet();
    TFakeTableSource grid;
    grid.Columns = {{QStringLiteral("Kv"), 70, false, QStringLiteral("Kv")},
                    {QStringLiteral("h"), 40, true, QStringLiteral("Travel")},
                    {QStringLiteral("unbound"), 40, true, QStringLiteral("Missing")}};
    view.ReadCDS(&ds, &grid);
    ASSERT_EQ(view.ColumnCount(), 3);
    EXPECT_EQ(view.GetColumnCaption(0), QStringLiteral("Kv"));
    EXPECT_EQ(view.GetFieldLength(0), 20);
    EXPECT_FALSE(view.GetColumnVisible(0));
    EXPECT_EQ(view.GetFieldLength(1), 12);
    EXPECT_EQ(view.GetColumnWidth(1), 40);
    EXPECT_EQ(view.GetFieldLength(2), 0);

    EXPECT_EQ(RaisedText([&] { view.ReadListView(nullptr); }),
              QStringLiteral("tDescriptionList: Kein ListView zugewiesen"));
    EXPECT_EQ(RaisedText([&] { view.ReadCDS(&ds, nullptr); }),
              QStringLiteral("tDescriptionList: Kein cxGrid zugewiesen"));
    // A failed read keeps the columns it had.
    EXPECT_EQ(view.ColumnCount(), 3);
}

TEST(DescriptionListView, PrintsAsATableOfItsCalculation)
{
    TGridList view;
    view.SetCaption(QStringLiteral("Widerstandsstruktur im Detail"));
    EXPECT_FALSE(view.Get_CanPrint());
    view.SetActive(true);
    EXPECT_TRUE(view.Get_CanPrint());
    EXPECT_TRUE(view.Get_WantPrintDefault());
    EXPECT_EQ(view.Get_PrintableKind(), pkTable);
    EXPECT_EQ(view.Get_ListTitle(), QStringLiteral("Widerstandsstruktur im Detail"));
    EXPECT_EQ(view.Get_ColorInList(), 0xFFFFFF);
    EXPECT_EQ(view.Get_PrintIdent(), QStringLiteral("tDescriptionListView"));

    // Without a source, and with a source of a module that is no document: the empty identifier.
    EXPECT_TRUE(view.Get_CalculationID().isNull());
    TSampleCalcModule module(nullptr, QStringLiteral("A"));
    TCalcSource plain;
    plain.SetLinkedCalcModule(&module);
    view.SetCalcSource(&plain);
    EXPECT_TRUE(view.Get_CalculationID().isNull());

    TBareDocument doc;
    const QUuid guid = QUuid::fromString(QStringLiteral("{0a4c9e71-5b2d-4e8a-9f3c-1d2e3f405162}"));
    doc.SetGUID(guid);
    TCalcSource linked;
    linked.SetLinkedCalcModule(&doc);
    view.SetCalcSource(&linked);
    EXPECT_EQ(view.Get_CalculationID(), guid);

    // The print selection takes it up under its class name.
    TPrintableList list;
    list.Add(&view);
    ASSERT_EQ(list.Count(), 1);
    EXPECT_EQ(list.ClassNames(0), QStringLiteral("tDescriptionListView"));
    EXPECT_EQ(list.Item(0).Kind, pkTable);
    EXPECT_EQ(list.Captions(0), QStringLiteral("Widerstandsstruktur im Detail"));
    linked.SetLinkedCalcModule(nullptr);
}

TEST(DescriptionListView, ASourceThatGoesIsForgotten)
{
    TGridList view;
    bool fired = false;
    view.OnBeforePrint = [&](TObject*) { fired = true; };
    {
        TCalcSource source;
        view.SetCalcSource(&source);
        EXPECT_EQ(view.CalcSource(), &source);
    }
    EXPECT_EQ(view.CalcSource(), nullptr);
    EXPECT_TRUE(view.Get_CalculationID().isNull());
    view.OnBeforePrint(&view);
    EXPECT_TRUE(fired);

    // A view that goes first leaves the source's list.
    TCalcSource source;
    {
        TGridList other;
        other.SetCalcSource(&source);
        EXPECT_EQ(source.OnFree().Count(), 1);
    }
    EXPECT_EQ(source.OnFree().Count(), 0);
}

} // namespace
