/*
 * Shows a client data set in a table view and keeps the view's selected row and the data set's
 * current record in step. The model listens to the data set and turns its events into model
 * resets, cell updates or CurrentRowChanged. The view answers that signal by selecting the row,
 * and passes a selection made by the user back to the data set; fSyncing stops the two directions
 * from triggering each other. Widths and visibility are kept in fLayout, because a model reset
 * wipes them from the header.
 */
#include "controls/ui/DataSetGrid.h"

#include "foundation/tables/ClientDataSet.h"

#include <QHeaderView>
#include <QItemSelectionModel>

// ---- model -----------------------------------------------------------------------------------------------

TDataSetTableModel::TDataSetTableModel(QObject* parent) : QAbstractTableModel(parent) {}

TDataSetTableModel::~TDataSetTableModel()
{
    // The listener's lambda holds this, so it has to be gone before the model is.
    Detach();
}

void TDataSetTableModel::Detach()
{
    if (fDataSet && fListener) fDataSet->RemoveListener(fListener);
    // 0 stands for "no listener", which lets Detach run again without removing anything twice.
    fListener = 0;
}

void TDataSetTableModel::SetDataSet(TClientDataSet* dataSet)
{
    if (dataSet == fDataSet) return;
    // The exchange lies inside the reset, and the fields are resolved before it ends:
    // endResetModel makes attached views ask for rows and columns at once, and they must not see
    // the new data set with the old row count.
    beginResetModel();
    Detach();
    fDataSet = dataSet;
    if (fDataSet)
        fListener = fDataSet->AddListener([this](TClientDataSet&, TDataEvent e) { DataEvent(int(e)); });
    ResolveFields();
    endResetModel();
}

void TDataSetTableModel::SetColumns(std::vector<TGridColumn> columns)
{
    beginResetModel();
    fColumns = std::move(columns);
    ResolveFields();
    endResetModel();
}

void TDataSetTableModel::SetColumnsFromFields()
{
    // A closed or missing data set leaves the list empty, so the call then removes all columns.
    std::vector<TGridColumn> columns;
    if (fDataSet && fDataSet->Active())
        for (int i = 0; i < fDataSet->FieldCount(); ++i) {
            const TField* f = fDataSet->Fields(i);
            columns.push_back({f->FieldName(), f->DisplayLabel()});
        }
    SetColumns(std::move(columns));
}

void TDataSetTableModel::SetColumnCaption(int column, const QString& caption)
{
    if (column < 0 || column >= int(fColumns.size())) return;
    fColumns[column].Caption = caption;
    emit headerDataChanged(Qt::Horizontal, column, column);
}

void TDataSetTableModel::SetColumnHeaderAlignment(int column, Qt::Alignment alignment)
{
    if (column < 0 || column >= int(fColumns.size())) return;
    fColumns[column].HeaderAlignment = alignment;
    emit headerDataChanged(Qt::Horizontal, column, column);
}

int TDataSetTableModel::FieldIndexOfColumn(int column) const
{
    // -1 covers two cases, a column that does not exist and one whose field the data set lacks.
    // data() shows both as empty.
    return column >= 0 && column < int(fFieldIndexes.size()) ? fFieldIndexes[column] : -1;
}

void TDataSetTableModel::ResolveFields()
{
    // One entry per column, -1 until its field is found. With columns A and B and a data set that
    // has just A as its first field, the result is 0 and -1, so B stays visible but empty.
    fFieldIndexes.assign(fColumns.size(), -1);
    const bool open = fDataSet && fDataSet->Active();
    for (std::size_t c = 0; open && c < fColumns.size(); ++c)
        if (const TField* f = fDataSet->FindField(fColumns[c].FieldName)) fFieldIndexes[c] = f->Index();
    // The count is cached so that rowCount stays the same between resets, as Qt demands of a
    // model. ResolveFields therefore has to be called between beginResetModel and endResetModel.
    fRowCount = open ? fDataSet->RecordCount() : 0;
}

void TDataSetTableModel::DataEvent(int event)
{
    switch (TDataEvent(event)) {
    case TDataEvent::deDataSetChange:
        beginResetModel();
        ResolveFields();
        endResetModel();
        // Sent after the reset has ended, because the view checks the row against the new row
        // count.
        emit CurrentRowChanged(CurrentRow());
        break;
    case TDataEvent::deRecordChange: {
        const int row = CurrentRow();
        // The current record may lie outside the cached count, and no cells exist without columns;
        // dataChanged needs two valid indexes.
        if (row >= 0 && row < fRowCount && !fColumns.empty())
            emit dataChanged(index(row, 0), index(row, int(fColumns.size()) - 1), {Qt::DisplayRole});
        break;
    }
    case TDataEvent::deScroll:
        emit CurrentRowChanged(CurrentRow());
        break;
    }
}

int TDataSetTableModel::CurrentRow() const
{
    if (!fDataSet || !fDataSet->Active()) return -1;
    // RecNo counts from 1 and rows from 0, so record 1 is row 0, and a RecNo of 0 comes out as -1,
    // no row.
    return fDataSet->RecNo() - 1;
}

void TDataSetTableModel::SetCurrentRow(int row)
{
    // Asking for the row that is already current returns early, which spares the data set a
    // needless move.
    if (!fDataSet || !fDataSet->Active() || row < 0 || row >= fRowCount || row == CurrentRow()) return;
    fDataSet->SetRecNo(row + 1);
}

int TDataSetTableModel::rowCount(const QModelIndex& parent) const
{
    // In a flat table a cell has no children, so a valid parent has to answer 0.
    return parent.isValid() ? 0 : fRowCount;
}

int TDataSetTableModel::columnCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : int(fColumns.size());
}

QVariant TDataSetTableModel::data(const QModelIndex& index, int role) const
{
    if (!index.isValid() || !fDataSet) return QVariant();
    const int field = FieldIndexOfColumn(index.column());
    if (field < 0) return QVariant();
    if (role == Qt::DisplayRole) return fDataSet->DisplayTextAt(index.row(), field);
    if (role == Qt::TextAlignmentRole) {
        const TFieldType type = fDataSet->Fields(field)->DataType();
        // Dates and times are excluded by name, so they keep the default alignment whatever
        // IsNumericType says of them.
        if (IsNumericType(type) && type != ftDate && type != ftTime && type != ftDateTime)
            return QVariant::fromValue(Qt::Alignment(Qt::AlignRight | Qt::AlignVCenter));
    }
    return QVariant();
}

QVariant TDataSetTableModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation != Qt::Horizontal || section < 0 || section >= int(fColumns.size()))
        return QAbstractTableModel::headerData(section, orientation, role);
    if (role == Qt::DisplayRole) return fColumns[section].Caption;
    if (role == Qt::TextAlignmentRole) return QVariant::fromValue(fColumns[section].HeaderAlignment);
    return QVariant();
}

// ---- view ------------------------------------------------------------------------------------------------

TGridTableView::TGridTableView(QWidget* parent) : QTableView(parent), fModel(new TDataSetTableModel(this))
{
    // Has to come before the connections: setModel creates the selection model that is connected
    // below. It also hooks up the header first, so at a reset the header has dropped its sections
    // by the time ApplyLayout runs.
    setModel(fModel);
    setSelectionBehavior(QAbstractItemView::SelectRows);
    setSelectionMode(QAbstractItemView::SingleSelection);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    verticalHeader()->setVisible(false);
    verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    verticalHeader()->setDefaultSectionSize(fontMetrics().height() + 6);
    horizontalHeader()->setHighlightSections(false);
    connect(selectionModel(), &QItemSelectionModel::currentRowChanged, this,
            [this](const QModelIndex& current) { SelectionMoved(current); });
    connect(fModel, &TDataSetTableModel::CurrentRowChanged, this, [this](int row) { SelectRow(row); });
    connect(fModel, &QAbstractItemModel::modelReset, this, [this] { ApplyLayout(); });
}

TClientDataSet* TGridTableView::DataSet() const
{
    return fModel->DataSet();
}

void TGridTableView::SetDataSet(TClientDataSet* dataSet)
{
    fModel->SetDataSet(dataSet);
    // The reset normally selects the row through ApplyLayout, but that returns early between
    // BeginUpdate and EndUpdate, and an unchanged data set causes no reset at all.
    SelectRow(fModel->CurrentRow());
}

void TGridTableView::BeginUpdate()
{
    // Calls may be nested; the outermost pair alone switches painting off and on.
    if (fUpdateCount++ == 0) setUpdatesEnabled(false);
}

void TGridTableView::EndUpdate()
{
    // A surplus EndUpdate is ignored, so the count cannot fall below zero.
    if (fUpdateCount == 0) return;
    if (--fUpdateCount > 0) return;
    // The layout is applied while painting is still off, so the columns appear in their final
    // state at once.
    ApplyLayout();
    setUpdatesEnabled(true);
}

void TGridTableView::ClearItems()
{
    // Cleared before the columns, since SetColumns resets the model and ApplyLayout then fits
    // fLayout to the new column count.
    fLayout.clear();
    fModel->SetColumns({});
}

void TGridTableView::CreateAllItems()
{
    fModel->SetColumnsFromFields();
    // The reset inside SetColumnsFromFields has already applied the old layout by position.
    // Assigning afresh keeps a former column's width or hidden state from passing to another
    // field, and the second ApplyLayout makes that visible.
    fLayout.assign(fModel->Columns().size(), TItemLayout{horizontalHeader()->defaultSectionSize(), true});
    ApplyLayout();
}

int TGridTableView::ItemCount() const
{
    return int(fModel->Columns().size());
}

int TGridTableView::ItemOfField(const QString& fieldName) const
{
    const auto& columns = fModel->Columns();
    for (std::size_t i = 0; i < columns.size(); ++i)
        if (columns[i].FieldName.compare(fieldName, Qt::CaseInsensitive) == 0) return int(i);
    return -1;
}

QString TGridTableView::ItemFieldName(int item) const
{
    return item >= 0 && item < ItemCount() ? fModel->Columns()[item].FieldName : QString();
}

QString TGridTableView::ItemCaption(int item) const
{
    return item >= 0 && item < ItemCount() ? fModel->Columns()[item].Caption : QString();
}

void TGridTableView::SetItemCaption(int item, const QString& caption)
{
    fModel->SetColumnCaption(item, caption);
}

int TGridTableView::ItemWidth(int item) const
{
    // Checked against fLayout and not against the columns: during an update the two can differ in
    // length until ApplyLayout fits them.
    return item >= 0 && item < int(fLayout.size()) ? fLayout[item].Width : 0;
}

void TGridTableView::SetItemWidth(int item, int width)
{
    if (item < 0 || item >= int(fLayout.size())) return;
    fLayout[item].Width = width;
    // During an update the width is just stored; EndUpdate applies it with the rest.
    if (fUpdateCount == 0) setColumnWidth(item, width);
}

bool TGridTableView::ItemVisible(int item) const
{
    return item >= 0 && item < int(fLayout.size()) && fLayout[item].Visible;
}

void TGridTableView::SetItemVisible(int item, bool visible)
{
    if (item < 0 || item >= int(fLayout.size())) return;
    fLayout[item].Visible = visible;
    if (fUpdateCount == 0) setColumnHidden(item, !visible);
}

Qt::Alignment TGridTableView::ItemHeaderAlignment(int item) const
{
    return item >= 0 && item < ItemCount() ? fModel->Columns()[item].HeaderAlignment : Qt::Alignment();
}

void TGridTableView::SetItemHeaderAlignment(int item, Qt::Alignment alignment)
{
    fModel->SetColumnHeaderAlignment(item, alignment);
}

void TGridTableView::ApplyLayout()
{
    if (fUpdateCount > 0) return;
    // A reset of the model resets the header's sections; the layout is the view's own.
    fLayout.resize(fModel->Columns().size(), TItemLayout{horizontalHeader()->defaultSectionSize(), true});
    for (std::size_t i = 0; i < fLayout.size(); ++i) {
        // A width set on a hidden column is not lost: the header remembers it for the time the
        // column is shown again.
        setColumnHidden(int(i), !fLayout[i].Visible);
        setColumnWidth(int(i), fLayout[i].Width);
    }
    // The reset also cleared the view's current index, so the data set's row is selected once
    // more.
    SelectRow(fModel->CurrentRow());
}

void TGridTableView::SelectRow(int row)
{
    if (fSyncing) return;
    // setCurrentIndex below emits currentRowChanged, which leads to SelectionMoved. The flag makes
    // that return instead of moving the data set again.
    fSyncing = true;
    if (row < 0 || row >= fModel->rowCount() || fModel->columnCount() == 0) {
        selectionModel()->clearCurrentIndex();
        selectionModel()->clearSelection();
    } else if (currentIndex().row() != row) {
        // The cursor stays in its column while the row changes; without a current cell the column
        // is -1 and becomes 0.
        const int column = std::max(currentIndex().column(), 0);
        selectionModel()->setCurrentIndex(fModel->index(row, column),
                                          QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
        ScrollToRow(row);
    }
    fSyncing = false;
}

void TGridTableView::ScrollToRow(int row)
{
    if (row < 0 || row >= fModel->rowCount()) return;
    int column = currentIndex().column();
    // A hidden column cannot be scrolled to, so the first visible one stands in: with columns 0
    // and 1 hidden it is 2. If none is visible there is nothing to scroll to.
    if (column < 0 || isColumnHidden(column)) {
        column = 0;
        while (column < fModel->columnCount() && isColumnHidden(column)) ++column;
        if (column >= fModel->columnCount()) return;
    }
    scrollTo(fModel->index(row, column));
}

void TGridTableView::SelectionMoved(const QModelIndex& current)
{
    // An invalid index comes from a cleared selection, which must not move the data set.
    if (fSyncing || !current.isValid()) return;
    // Moving the record sends a scroll event that returns through CurrentRowChanged to SelectRow;
    // the flag ends the round there.
    fSyncing = true;
    fModel->SetCurrentRow(current.row());
    fSyncing = false;
}
