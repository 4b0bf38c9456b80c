#include "controls/ui/DataSetGrid.h"

#include "foundation/tables/ClientDataSet.h"
#include "testsupport/Screenshot.h"

#include <QHeaderView>
#include <QLocale>
#include <QTest>
#include <gtest/gtest.h>

namespace {

// Three stages of a pressure cascade: number, name, pressure.
class DataSetGrid : public ::testing::Test
{
protected:
    void SetUp() override
    {
        QLocale::setDefault(QLocale::c());
        ds.FieldDefs().Add(QStringLiteral("Nr"), ftInteger);
        ds.FieldDefs().Add(QStringLiteral("Name"), ftString, 20);
        ds.FieldDefs().Add(QStringLiteral("p"), ftFloat);
        ds.CreateDataSet();
        ds.FieldByName(QStringLiteral("p"))->SetDisplayFormat(QStringLiteral("0.0#####"));
        ds.FieldByName(QStringLiteral("Name"))->SetDisplayLabel(QStringLiteral("Stufe"));
        ds.AppendRecord({1, "Eintritt", 10.0});
        ds.AppendRecord({2, "Bohrung", 4.641589});
        ds.AppendRecord({3, "Austritt", 1.0});
        ds.First();
    }
    void TearDown() override { QLocale::setDefault(saved); }

    QLocale saved;
    TClientDataSet ds;
};

QString Cell(const QAbstractItemModel& m, int row, int column)
{
    return m.data(m.index(row, column)).toString();
}

} // namespace

TEST_F(DataSetGrid, ModelShowsEveryFieldWithLabelsAndDisplayFormats)
{
    TDataSetTableModel model;
    model.SetDataSet(&ds);
    model.SetColumnsFromFields();
    ASSERT_EQ(model.rowCount(), 3);
    ASSERT_EQ(model.columnCount(), 3);
    EXPECT_EQ(model.headerData(0, Qt::Horizontal).toString(), "Nr");
    EXPECT_EQ(model.headerData(1, Qt::Horizontal).toString(), "Stufe");
    EXPECT_EQ(Cell(model, 1, 1), "Bohrung");
    // "0.0#####": at least one decimal, at most six.
    EXPECT_EQ(Cell(model, 0, 2), "10.0");
    EXPECT_EQ(Cell(model, 1, 2), "4.641589");
    EXPECT_EQ(Cell(model, 2, 0), "3");
    EXPECT_EQ(model.data(model.index(0, 2), Qt::TextAlignmentRole).value<Qt::Alignment>(),
              Qt::AlignRight | Qt::AlignVCenter);
    // Reading cells leaves the cursor where it was.
    EXPECT_EQ(ds.RecNo(), 1);
}

TEST_F(DataSetGrid, ModelFollowsTheDataSet)
{
    TDataSetTableModel model;
    model.SetDataSet(&ds);
    model.SetColumnsFromFields();
    ds.AppendRecord({4, "Rohr", 0.5});
    EXPECT_EQ(model.rowCount(), 4);
    EXPECT_EQ(Cell(model, 3, 1), "Rohr");

    ds.SetRecNo(2);
    ds.Edit();
    ds.FieldByName(QStringLiteral("Name"))->SetAsString(QStringLiteral("Lochblech"));
    // The edited row shows the edit buffer before the post.
    EXPECT_EQ(Cell(model, 1, 1), "Lochblech");
    ds.Post();
    EXPECT_EQ(Cell(model, 1, 1), "Lochblech");

    // A dataset filtered down: the rows are the cursor's.
    ds.SetFilter(QStringLiteral("Nr > 2"));
    ds.SetFiltered(true);
    EXPECT_EQ(model.rowCount(), 2);
    EXPECT_EQ(Cell(model, 0, 1), "Austritt");

    ds.Close();
    EXPECT_EQ(model.rowCount(), 0);
    EXPECT_EQ(Cell(model, 0, 0), "");
    model.SetDataSet(nullptr);
    EXPECT_EQ(model.rowCount(), 0);
}

TEST_F(DataSetGrid, CurrentRecordFollowsTheSelectionBothWays)
{
    TGridTableView view;
    view.SetDataSet(&ds);
    view.CreateAllItems();
    view.resize(400, 200);
    view.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&view));
    EXPECT_EQ(view.currentIndex().row(), 0);

    // The mouse on the third row makes the third record current.
    const QRect cell = view.visualRect(view.model()->index(2, 1));
    QTest::mouseClick(view.viewport(), Qt::LeftButton, {}, cell.center());
    EXPECT_EQ(ds.RecNo(), 3);
    // The keyboard moves the record too.
    QTest::keyClick(&view, Qt::Key_Up);
    EXPECT_EQ(ds.RecNo(), 2);

    // The cursor moved by the program moves the selection.
    ds.First();
    EXPECT_EQ(view.currentIndex().row(), 0);
    ds.Last();
    EXPECT_EQ(view.currentIndex().row(), 2);
    EXPECT_TRUE(view.selectionModel()->isRowSelected(2, QModelIndex()));
}

TEST_F(DataSetGrid, ColumnsKeepCaptionWidthAndVisibilityAcrossRefreshes)
{
    TGridTableView view;
    view.SetDataSet(&ds);
    view.CreateAllItems();
    ASSERT_EQ(view.ItemCount(), 3);
    EXPECT_EQ(view.ItemOfField(QStringLiteral("NAME")), 1);
    EXPECT_EQ(view.ItemOfField(QStringLiteral("none")), -1);
    view.SetItemCaption(2, QStringLiteral("p [bar]"));
    view.SetItemWidth(1, 140);
    view.SetItemVisible(0, false);
    view.SetItemHeaderAlignment(2, Qt::AlignCenter);
    EXPECT_EQ(view.columnWidth(1), 140);
    EXPECT_TRUE(view.isColumnHidden(0));

    ds.AppendRecord({4, "Rohr", 0.5}); // resets the model
    EXPECT_EQ(view.ItemCaption(2), "p [bar]");
    EXPECT_EQ(view.model()->headerData(2, Qt::Horizontal).toString(), "p [bar]");
    EXPECT_EQ(view.model()->headerData(2, Qt::Horizontal, Qt::TextAlignmentRole).value<Qt::Alignment>(),
              Qt::AlignCenter);
    EXPECT_EQ(view.columnWidth(1), 140);
    EXPECT_TRUE(view.isColumnHidden(0));
    EXPECT_FALSE(view.isColumnHidden(1));

    // Inside an update bracket the header changes once, at the end.
    view.BeginUpdate();
    view.SetItemWidth(2, 77);
    EXPECT_NE(view.columnWidth(2), 77);
    view.EndUpdate();
    EXPECT_EQ(view.columnWidth(2), 77);

    view.ClearItems();
    EXPECT_EQ(view.ItemCount(), 0);
    EXPECT_EQ(view.model()->columnCount(), 0);
}

TEST_F(DataSetGrid, EmptyAndClosedDataSetsShowNoRows)
{
    TGridTableView view;
    TClientDataSet closed;
    view.SetDataSet(&closed);
    view.CreateAllItems();
    EXPECT_EQ(view.ItemCount(), 0);
    EXPECT_EQ(view.model()->rowCount(), 0);
    view.SetDataSet(&ds);
    view.CreateAllItems();
    ds.EmptyDataSet();
    EXPECT_EQ(view.model()->rowCount(), 0);
    EXPECT_FALSE(view.currentIndex().isValid());
}
