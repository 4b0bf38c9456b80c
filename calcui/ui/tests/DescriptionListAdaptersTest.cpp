// Description lists reading and filling the window's tables through the Qt adapters.

#include "calcui/ui/DescriptionListAdapters.h"

#include "controls/ui/DataSetGrid.h"
#include "cvlists/CVDescriptionListViews.h"
#include "foundation/tables/ClientDataSet.h"
#include "testsupport/Screenshot.h"

#include <QHeaderView>
#include <QLocale>
#include <QTreeWidget>
#include <gtest/gtest.h>

namespace {

// Rows of three stages, numbered from 1.
class TStageList : public tDescriptionListView
{
public:
    using tDescriptionListView::tDescriptionListView;
    int GetRowCount() override { return 3; }
    // Row 2, column 1 gives "2/1": the row comes first, although the column is the first argument.
    QString GetEntry(int column, int row) override { return QStringLiteral("%1/%2").arg(row).arg(column); }
    Extended GetValueEntry(int, int row) override { return row + 1; }
};

// A value table as the characteristics window shows it: stroke, Kv and Cv.
void FillTree(QTreeWidget& tree)
{
    tree.setColumnCount(3);
    tree.setHeaderLabels({QStringLiteral("Hub [%]"), QStringLiteral("Kv"), QStringLiteral("Cv")});
    // A stretched last section would widen Cv to fill the tree, and the width of 70 expected by
    // the tests would no longer hold.
    tree.header()->setStretchLastSection(false);
    tree.setColumnWidth(0, 80);
    tree.setColumnWidth(1, 60);
    tree.setColumnWidth(2, 70);
    const char* rows[][3] = {{"10", "1.6", "1.85"}, {"50", "8.0", "9.25"}, {"100", "16.0", "18.5"}};
    for (const auto& r : rows)
        tree.addTopLevelItem(new QTreeWidgetItem(
            QStringList{QString::fromUtf8(r[0]), QString::fromUtf8(r[1]), QString::fromUtf8(r[2])}));
}

// Number texts with "." for the duration of a test.
struct TCLocale
{
    TCLocale() { QLocale::setDefault(QLocale::c()); }
    ~TCLocale() { QLocale::setDefault(saved); }
    // Built before the constructor's body runs, so it takes the default locale still in force at
    // that moment. The destructor sets that one again.
    QLocale saved;
};

} // namespace

TEST(DescriptionListAdapters, ReadListViewTakesTheTreesColumnsAndTheValueTableItsCells)
{
    QTreeWidget tree;
    FillTree(tree);
    TTreeWidgetTableSource source(&tree);
    TStageList list;
    // This column must be gone after the read: the count expected below is 3, not 4.
    list.AddItem(QStringLiteral("old"), 10, ftInteger, 4, false);
    list.ReadListView(&source);
    ASSERT_EQ(list.GetCount(), 3);
    const struct
    {
        const char* caption;
        int width;
    } expected[] = {{"Hub [%]", 80}, {"Kv", 60}, {"Cv", 70}};
    for (int c = 0; c < 3; ++c) {
        EXPECT_EQ(list.GetColumnCaption(c), QString::fromUtf8(expected[c].caption));
        EXPECT_EQ(list.GetColumnWidth(c), expected[c].width);
        // A tree has no field sizes, so the column width serves as field length as well, and each
        // column reads as a string.
        EXPECT_EQ(list.GetFieldLength(c), expected[c].width);
        EXPECT_EQ(list.GetColumnType(c), ftString);
        EXPECT_TRUE(list.GetColumnVisible(c));
    }

    TDescriptionListViewValveTable table;
    // A column sized to its contents reads as automatic, and the value table gives it its fixed width.
    tree.header()->setSectionResizeMode(0, QHeaderView::ResizeToContents);
    // The source was built before the resize mode changed, yet the change shows, so it looks at
    // the tree when it is read.
    table.ReadListView(&source);
    EXPECT_TRUE(table.Active());
    // The tree's own 80 does not come through for the automatic column, while Cv keeps its 70.
    EXPECT_EQ(table.GetColumnWidth(0), 121);
    EXPECT_EQ(table.GetColumnWidth(2), 70);
    ASSERT_EQ(table.RowCount(), 3);
    EXPECT_EQ(table.Entry(0, 0), "10");
    EXPECT_EQ(table.Entry(1, 1), "8.0");
    EXPECT_EQ(table.Entry(2, 2), "18.5");

    // The adapter of a tree that went reads as empty.
    auto* gone = new QTreeWidget;
    FillTree(*gone);
    // The adapter is made while the tree lives and read after its deletion, so it has to notice
    // that the tree is gone.
    TTreeWidgetTableSource late(gone);
    delete gone;
    // The table still holds three columns and rows from the read before. Both counts at 0 show
    // that an empty source clears them.
    table.ReadListView(&late);
    EXPECT_EQ(table.GetCount(), 0);
    EXPECT_EQ(table.RowCount(), 0);
}

TEST(DescriptionListAdapters, ReadCDSTakesTheGridsColumnsAndFieldSizes)
{
    TCLocale locale;
    TClientDataSet ds;
    ds.FieldDefs().Add(QStringLiteral("Stufe"), ftString, 30);
    ds.FieldDefs().Add(QStringLiteral("p"), ftFloat);
    ds.FieldDefs().Add(QStringLiteral("Bem"), ftString, 12);
    // The field definitions have to be complete here, since the records appended next are laid out
    // by them.
    ds.CreateDataSet();
    ds.AppendRecord({"Eintritt", 10.0, "a"});
    ds.AppendRecord({"Austritt", 1.0, "b"});
    TGridTableView view;
    view.SetDataSet(&ds);
    // Makes the items from the fields of the data set, so the set has to be assigned first. The
    // indexes used below follow the order of the fields.
    view.CreateAllItems();
    view.SetItemCaption(1, QStringLiteral("p [bar]"));
    view.SetItemWidth(0, 120);
    view.SetItemWidth(1, 64);
    view.SetItemWidth(2, 90);
    view.SetItemVisible(2, false);

    TGridViewTableSource source(&view);
    TStageList list;
    list.ReadCDS(&ds, &source);
    ASSERT_EQ(list.GetCount(), 3);
    // No caption was set for item 0, so the field's name stands in; item 1 shows its own "p [bar]"
    // instead of "p".
    EXPECT_EQ(list.GetColumnCaption(0), "Stufe");
    EXPECT_EQ(list.GetColumnCaption(1), "p [bar]");
    EXPECT_EQ(list.GetColumnWidth(0), 120);
    EXPECT_EQ(list.GetColumnWidth(1), 64);
    // Here width and length have different origins: 120 comes from the grid's item, 30 from the
    // data set's field.
    EXPECT_EQ(list.GetFieldLength(0), 30);
    EXPECT_EQ(list.GetFieldLength(2), 12);
    EXPECT_TRUE(list.GetColumnVisible(1));
    // A hidden column is still read and keeps its place; the value table below finds "b" in it.
    EXPECT_FALSE(list.GetColumnVisible(2));

    TDescriptionListViewValveTable table;
    table.ReadCDS(&ds, &source);
    ASSERT_EQ(table.RowCount(), 2);
    // Entry takes the column first, then the row: column 0 of the second record.
    EXPECT_EQ(table.Entry(0, 1), "Austritt");
    // The float 10.0 arrives as the text "10", without decimals.
    EXPECT_EQ(table.Entry(1, 0), "10");
    EXPECT_EQ(table.Entry(2, 1), "b");
}

TEST(DescriptionListAdapters, FillCDSLaysTheColumnsIntoTheGrid)
{
    TCLocale locale;
    TStageList list;
    // Width 0 leaves the choice to the fill, which gives this column 50. The last argument is the
    // visibility, false for "Bezeichnung" only.
    list.AddItem(QStringLiteral("Nr."), 0, ftUnknown, 0, true);
    list.AddItem(QStringLiteral("Bezeichnung"), 140, ftString, 30, false);
    list.AddItem(QStringLiteral("Anzahl"), 70, ftInteger, 0, true);
    list.AddItem(QStringLiteral("p2 [bar]"), 80, ftUnknown, 0, true);
    TClientDataSet ds;
    TGridTableView view;
    // The data set comes in without fields and closed; the fill defines the four fields and opens
    // it.
    FillCDS(list, &ds, &view);

    ASSERT_TRUE(ds.Active());
    ASSERT_EQ(ds.FieldCount(), 4);
    EXPECT_EQ(ds.Fields(1)->DataType(), ftString);
    EXPECT_EQ(ds.Fields(1)->Size(), 30);
    EXPECT_EQ(ds.Fields(2)->DataType(), ftInteger);
    ASSERT_EQ(view.ItemCount(), 4);
    // Fields are named "F" and the column's index, so the captions do not matter to them, and the
    // first column is the key.
    EXPECT_EQ(view.KeyFieldNames(), "F0");
    EXPECT_EQ(view.ItemWidth(0), 50);
    // Checked on the item and on the Qt view, because the stored setting must also reach the
    // header shown.
    EXPECT_EQ(view.columnWidth(0), 50);
    EXPECT_FALSE(view.ItemVisible(1));
    EXPECT_TRUE(view.isColumnHidden(1));
    EXPECT_EQ(view.ItemCaption(2), "Anzahl");
    EXPECT_EQ(view.ItemCaption(3), "p2 [bar]");
    EXPECT_EQ(view.ItemHeaderAlignment(3), Qt::AlignCenter);
    // The hidden column keeps its field's name and header.
    EXPECT_EQ(view.ItemCaption(1), "F1");

    // The window fills the rows; the grid shows them in the list's formats.
    ds.AppendRecord({1.0, "Eintritt", 1, 4.641589});
    ds.AppendRecord({2.0, "Bohrung", 12, 2.154435});
    ds.AppendRecord({3.0, "Austritt", 1, 1.0});
    ASSERT_EQ(view.model()->rowCount(), 3);
    EXPECT_EQ(view.model()->data(view.model()->index(1, 3)).toString(), "2.154435");
    // Column 3 keeps a decimal for a whole number, while column 0 below shows 3.0 as "3", though
    // both were added as ftUnknown.
    EXPECT_EQ(view.model()->data(view.model()->index(2, 3)).toString(), "1.0");
    EXPECT_EQ(view.model()->data(view.model()->index(2, 0)).toString(), "3");
    view.resize(330, 140);
    view.show();
    EXPECT_FALSE(SaveScreenshot(view, QStringLiteral("grid_fillcds")).isEmpty());

    // A second fill replaces columns and rows.
    list.SetColumnVisible(1, true);
    // The same open data set and view are used again. The three rows are dropped, and the column
    // now shown takes its caption in place of "F1".
    FillCDS(list, &ds, &view);
    EXPECT_EQ(view.model()->rowCount(), 0);
    EXPECT_FALSE(view.isColumnHidden(1));
    EXPECT_EQ(view.ItemCaption(1), "Bezeichnung");

    // The data set is required and a null one throws, whereas the view may be null.
    EXPECT_THROW(FillCDS(list, nullptr, &view), EStringListError);
    // Without a view it is the table alone.
    TClientDataSet alone;
    FillCDS(list, &alone, nullptr);
    EXPECT_EQ(alone.FieldCount(), 4);
}
