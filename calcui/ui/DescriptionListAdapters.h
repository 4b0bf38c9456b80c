#pragma once

#include "calc/adddata/DescriptionListView.h"

#include <QPointer>

class QTreeWidget;
class TGridTableView;

// A list view as a description list reads it: the header's columns and the top-level items, the first
// column the item's caption and the others its sub-items.
class TTreeWidgetTableSource : public IDescriptionTableSource
{
public:
    explicit TTreeWidgetTableSource(QTreeWidget* tree) : fTree(tree) {}
    int ColumnCount() const override;
    QString ColumnCaption(int column) const override;
    // -1 for a column that sizes itself to its contents.
    int ColumnWidth(int column) const override;
    bool ColumnVisible(int column) const override;
    QString ColumnFieldName(int) const override { return QString(); }
    int ItemCount() const override;
    QString ItemCaption(int item) const override;
    QStringList ItemSubItems(int item) const override;

private:
    QPointer<QTreeWidget> fTree;
};

// A grid view as a description list reads it: its columns and the dataset fields they show; its rows are
// the dataset's records.
class TGridViewTableSource : public IDescriptionTableSource
{
public:
    explicit TGridViewTableSource(TGridTableView* view) : fView(view) {}
    int ColumnCount() const override;
    QString ColumnCaption(int column) const override;
    int ColumnWidth(int column) const override;
    bool ColumnVisible(int column) const override;
    QString ColumnFieldName(int column) const override;
    int ItemCount() const override { return 0; }
    QString ItemCaption(int) const override { return QString(); }
    QStringList ItemSubItems(int) const override { return {}; }

private:
    QPointer<TGridTableView> fView;
};

// The description list's layout into a dataset and a grid view over it: the fields "F0", "F1", ... as
// FillCDS makes them, a grid column per field, shown after the list's column visibility with its caption and
// a centred header, the first column 50 wide. Raises EStringListError without a dataset.
void FillCDS(const tDescriptionListView& list, TClientDataSet* dataSet, TGridTableView* view);
