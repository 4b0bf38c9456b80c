#pragma once

#include <QAbstractTableModel>
#include <QString>
#include <QTableView>
#include <vector>

class TClientDataSet;

// One column of a grid: the dataset field it shows and how its header reads.
struct TGridColumn
{
    QString FieldName;
    QString Caption;
    Qt::Alignment HeaderAlignment = Qt::AlignLeft | Qt::AlignVCenter;
};

// The records of a TClientDataSet as a table: a row per record in the cursor's order, a column per grid
// column (by default a column per field, captioned with its display label). Cells are the fields' display
// texts, formatted by the table layer, never by Qt. The model follows the dataset through its listeners;
// the dataset outlives the model or is detached first (SetDataSet(nullptr)).
class TDataSetTableModel : public QAbstractTableModel
{
    Q_OBJECT
public:
    explicit TDataSetTableModel(QObject* parent = nullptr);
    ~TDataSetTableModel() override;

    TClientDataSet* DataSet() const { return fDataSet; }
    void SetDataSet(TClientDataSet* dataSet);

    const std::vector<TGridColumn>& Columns() const { return fColumns; }
    void SetColumns(std::vector<TGridColumn> columns);
    // A column per field of the dataset (none when it is closed).
    void SetColumnsFromFields();
    void SetColumnCaption(int column, const QString& caption);
    void SetColumnHeaderAlignment(int column, Qt::Alignment alignment);
    // The dataset field of a column; -1 when it has none.
    int FieldIndexOfColumn(int column) const;

    // The row of the dataset's current record; -1 for none.
    int CurrentRow() const;
    // Moves the dataset's cursor to the record of the row.
    void SetCurrentRow(int row);

    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    int columnCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;

signals:
    // The dataset's cursor moved to the record of the row.
    void CurrentRowChanged(int row);

private:
    void DataEvent(int event);
    void Detach();
    void ResolveFields();

    TClientDataSet* fDataSet = nullptr;
    int fListener = 0;
    std::vector<TGridColumn> fColumns;
    // Field index per column, resolved when the columns or the dataset's structure change.
    std::vector<int> fFieldIndexes;
    int fRowCount = 0;
};

// A grid of records on QTableView: columns with caption, width and visibility each, no filtering. The
// current record follows the selected row and the selected row follows the current record.
class TGridTableView : public QTableView
{
    Q_OBJECT
public:
    explicit TGridTableView(QWidget* parent = nullptr);

    TDataSetTableModel* DataModel() const { return fModel; }
    TClientDataSet* DataSet() const;
    void SetDataSet(TClientDataSet* dataSet);

    // Changes to the columns between these two reach the screen once, at the last EndUpdate.
    void BeginUpdate();
    void EndUpdate();

    void ClearItems();
    // A column per field of the dataset, visible, at the default width.
    void CreateAllItems();
    int ItemCount() const;
    // The column showing the field, -1 for none (names without regard to case).
    int ItemOfField(const QString& fieldName) const;
    QString ItemFieldName(int item) const;
    QString ItemCaption(int item) const;
    void SetItemCaption(int item, const QString& caption);
    int ItemWidth(int item) const;
    void SetItemWidth(int item, int width);
    bool ItemVisible(int item) const;
    void SetItemVisible(int item, bool visible);
    Qt::Alignment ItemHeaderAlignment(int item) const;
    void SetItemHeaderAlignment(int item, Qt::Alignment alignment);

    // The fields that identify a record (";"-separated).
    const QString& KeyFieldNames() const { return fKeyFieldNames; }
    void SetKeyFieldNames(const QString& names) { fKeyFieldNames = names; }
    // Scrolls the row into view through a shown column: the view does not scroll to a cell of a hidden one.
    void ScrollToRow(int row);

private:
    void SelectRow(int row);
    void SelectionMoved(const QModelIndex& current);
    void ApplyLayout();

    struct TItemLayout
    {
        int Width = 0;
        bool Visible = true;
    };
    TDataSetTableModel* fModel;
    std::vector<TItemLayout> fLayout;
    QString fKeyFieldNames;
    int fUpdateCount = 0;
    bool fSyncing = false;
};
