#pragma once

#include "calc/adddata/DescriptionListView.h"

#include <vector>

// A list view or a grid view as a window would show one.
struct TFakeTableSource : IDescriptionTableSource
{
    struct TColumn
    {
        QString Caption;
        int Width = 0;
        bool Visible = true;
        QString FieldName;
    };
    struct TItem
    {
        QString Caption;
        QStringList SubItems;
    };
    std::vector<TColumn> Columns;
    std::vector<TItem> Items;

    int ColumnCount() const override { return static_cast<int>(Columns.size()); }
    QString ColumnCaption(int c) const override { return Columns.at(c).Caption; }
    int ColumnWidth(int c) const override { return Columns.at(c).Width; }
    bool ColumnVisible(int c) const override { return Columns.at(c).Visible; }
    QString ColumnFieldName(int c) const override { return Columns.at(c).FieldName; }
    int ItemCount() const override { return static_cast<int>(Items.size()); }
    QString ItemCaption(int i) const override { return Items.at(i).Caption; }
    QStringList ItemSubItems(int i) const override { return Items.at(i).SubItems; }
};
