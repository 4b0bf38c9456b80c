#pragma once

#include "calc/adddata/UPrintables.h"
#include "foundation/decl/MxClasses.h"
#include "foundation/decl/MxExceptions.h"
#include "foundation/process/BasicClasses.h"
#include "foundation/tables/TableTypes.h"

#include <QObject>
#include <QPointer>
#include <QString>
#include <QStringList>
#include <memory>
#include <vector>

class TCalcSource;
class TClientDataSet;

// A bad column index or a missing table to read from.
class EStringListError : public EMxException
{
public:
    using EMxException::EMxException;
};

// One column of a description list; the caption is kept by the view.
class tDLVItem
{
public:
    bool FColumnVisible = true;
    std::int32_t FFieldLength = 0;
    TFieldType FColumnType = ftUnknown;
    std::int32_t FColumnWidth = 0;

    // A column registered without a width is shown 50 wide.
    std::int32_t ColumnWidth() const { return FColumnWidth == 0 ? 50 : FColumnWidth; }
};

// What a description list reads of a table that a window shows: a list view (items with a caption and
// sub-items) or a grid view over a dataset (columns bound to dataset fields). The windows adapt their widgets
// to it.
class IDescriptionTableSource
{
public:
    virtual ~IDescriptionTableSource() = default;
    virtual int ColumnCount() const = 0;
    virtual QString ColumnCaption(int column) const = 0;
    // Negative for a column sized automatically.
    virtual int ColumnWidth(int column) const = 0;
    virtual bool ColumnVisible(int column) const = 0;
    // The dataset field the column is bound to; empty for a list view.
    virtual QString ColumnFieldName(int column) const = 0;
    // The items of a list view; a grid view has none (its rows are the dataset's records).
    virtual int ItemCount() const = 0;
    virtual QString ItemCaption(int item) const = 0;
    virtual QStringList ItemSubItems(int item) const = 0;
};

// A table that belongs to a calculation without being made of calc items (the resistor stages, a value
// table): its column layout here, its rows from the descendant. It offers itself to printing as a table.
class tDescriptionListView : public QObject, public TObject, public IMxPrintable
{
    Q_OBJECT
    MX_DECLARE_CLASS()
public:
    explicit tDescriptionListView(QObject* owner = nullptr);
    ~tDescriptionListView() override;
    tDescriptionListView(const tDescriptionListView&) = delete;
    tDescriptionListView& operator=(const tDescriptionListView&) = delete;

    // The component name, as messages name the view.
    QString Name() const { return objectName(); }
    void SetName(const QString& name) { setObjectName(name); }

    const QString& Caption() const { return fCaption; }
    void SetCaption(const QString& caption) { fCaption = caption; }
    bool Active() const { return fActive; }
    void SetActive(bool active) { fActive = active; }
    TCalcSource* CalcSource() const { return fCalcSource; }
    // The view lets go of a source when it is destroyed.
    void SetCalcSource(TCalcSource* source);
    TNotifyEvent OnBeforePrint;

    int AddItem(const QString& caption, int width, TFieldType type, int fieldLength, bool visible);
    int GetCount() const { return static_cast<int>(fItems.size()); }
    int ColumnCount() const { return GetCount(); }
    // True for 0 .. count - 1; raises EStringListError for any other index.
    bool CheckIndex(int index) const;
    QString GetColumnCaption(int index) const;
    void SetColumnCaption(int index, const QString& caption);
    bool GetColumnVisible(int index) const;
    void SetColumnVisible(int index, bool visible);

    virtual int GetFieldLength(int index) const;
    virtual int GetRowCount() = 0;
    // Cells: the column first, then the row, both from 0.
    virtual QString GetEntry(int column, int row) = 0;
    virtual Extended GetValueEntry(int column, int row) = 0;
    virtual int GetColumnWidth(int index) const;
    virtual TFieldType GetColumnType(int index) const;
    // The columns anew from a list view: caption and width, text columns as long as they are wide.
    virtual void ReadListView(const IDescriptionTableSource* listView);
    // The columns anew from a grid view: caption, width and visibility, text columns as long as the bound
    // dataset field.
    virtual void ReadCDS(TClientDataSet* dataSet, const IDescriptionTableSource* gridView);

    int RowCount() { return GetRowCount(); }
    QString Entry(int column, int row) { return GetEntry(column, row); }
    Extended Value(int column, int row) { return GetValueEntry(column, row); }

    // The dataset takes the columns' layout as fields "F0", "F1", ...; it holds no rows afterwards.
    void FillCDS(TClientDataSet* dataSet) const;

    // IMxPrintable
    bool Get_CanPrint() const override { return fActive; }
    bool Get_WantPrintDefault() const override { return true; }
    TEMxPrinableKind Get_PrintableKind() const override { return pkTable; }
    QString Get_PrintIdent() const override { return ClassName(); }
    QString Get_ListTitle() const override { return fCaption; }
    std::int32_t Get_ColorInList() const override { return 0xFFFFFF; }
    QUuid Get_CalculationID() const override;
    void PrintRect(QPainter&, const QRect&) override {}

protected:
    void ClearItems() { fItems.clear(); }

private:
    struct TColumn
    {
        QString Caption;
        std::unique_ptr<tDLVItem> Item;
    };
    const tDLVItem& ItemAt(int index) const;
    tDLVItem& ItemAt(int index);
    void SourceFreed();

    TCalcSource* fCalcSource = nullptr;
    TEventHandle fSourceHandle = TEventHandle::None;
    bool fActive = false;
    QString fCaption;
    std::vector<TColumn> fItems;
};
