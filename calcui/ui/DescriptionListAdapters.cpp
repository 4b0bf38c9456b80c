/*
 * Presents a tree widget or a grid view as a table source for description lists, and fills a
 * dataset and grid the other way round. The sources hold their widget in a QPointer, so once it is
 * destroyed they report no columns or items and empty texts.
 */
#include "calcui/ui/DescriptionListAdapters.h"

#include "controls/ui/DataSetGrid.h"
#include "foundation/tables/ClientDataSet.h"

#include <QHeaderView>
#include <QTreeWidget>

int TTreeWidgetTableSource::ColumnCount() const
{
    return fTree ? fTree->columnCount() : 0;
}

QString TTreeWidgetTableSource::ColumnCaption(int column) const
{
    return fTree && fTree->headerItem() ? fTree->headerItem()->text(column) : QString();
}

int TTreeWidgetTableSource::ColumnWidth(int column) const
{
    if (!fTree) return 0;
    // Such a width follows the contents, so the momentary pixel width is not reported.
    if (fTree->header()->sectionResizeMode(column) == QHeaderView::ResizeToContents) return -1;
    return fTree->columnWidth(column);
}

bool TTreeWidgetTableSource::ColumnVisible(int column) const
{
    return fTree && !fTree->isColumnHidden(column);
}

int TTreeWidgetTableSource::ItemCount() const
{
    return fTree ? fTree->topLevelItemCount() : 0;
}

QString TTreeWidgetTableSource::ItemCaption(int item) const
{
    const QTreeWidgetItem* it = fTree ? fTree->topLevelItem(item) : nullptr;
    return it ? it->text(0) : QString();
}

QStringList TTreeWidgetTableSource::ItemSubItems(int item) const
{
    QStringList sub;
    const QTreeWidgetItem* it = fTree ? fTree->topLevelItem(item) : nullptr;
    if (!it) return sub;
    // Starts at 1 because column 0 is the caption: three columns give two sub-items, empty cells
    // included, which keeps the positions aligned with the columns.
    for (int c = 1; c < fTree->columnCount(); ++c) sub << it->text(c);
    return sub;
}

int TGridViewTableSource::ColumnCount() const
{
    return fView ? fView->ItemCount() : 0;
}

QString TGridViewTableSource::ColumnCaption(int column) const
{
    return fView ? fView->ItemCaption(column) : QString();
}

int TGridViewTableSource::ColumnWidth(int column) const
{
    return fView ? fView->ItemWidth(column) : 0;
}

bool TGridViewTableSource::ColumnVisible(int column) const
{
    return fView && fView->ItemVisible(column);
}

QString TGridViewTableSource::ColumnFieldName(int column) const
{
    return fView ? fView->ItemFieldName(column) : QString();
}

void FillCDS(const tDescriptionListView& list, TClientDataSet* dataSet, TGridTableView* view)
{
    // Runs before the view is touched: a missing dataset raises here, and the code below relies on
    // having one. Without a view the filled dataset is the whole result.
    list.FillCDS(dataSet);
    if (!view) return;
    view->SetDataSet(dataSet);
    view->BeginUpdate();
    // The old columns go first, then the view makes new ones from the dataset just assigned. No
    // return may be added before EndUpdate, or the view stays in its update state.
    view->ClearItems();
    view->CreateAllItems();
    if (dataSet->FieldCount() > 0) view->SetKeyFieldNames(dataSet->Fields(0)->FieldName());
    for (int i = 0; i < list.GetCount(); ++i) {
        // Grid columns are found by field name, not by position: list column 2 belongs to field
        // "F2", wherever the view put it. A field without a grid column is skipped.
        const int item = view->ItemOfField(QStringLiteral("F%1").arg(i));
        if (item < 0) continue;
        const bool visible = list.GetColumnVisible(i);
        view->SetItemVisible(item, visible);
        if (!visible) continue;
        view->SetItemCaption(item, list.GetColumnCaption(i));
        view->SetItemHeaderAlignment(item, Qt::AlignCenter);
    }
    if (view->ItemCount() > 0) view->SetItemWidth(0, 50);
    view->EndUpdate();
}
