#pragma once

#include "calc/adddata/DescriptionListView.h"
#include "foundation/decl/BasicDecl.h"
#include "foundation/numbers/MathUtil.h"
#include "foundation/units/uCalcUnitTable.h"

#include <vector>

class IResistorListOwner;
class tAResistor;

// One row per resistor stage of operating point 1, each value in the display unit of the matching parameter.
// The rows are read from the linked document at every call, so they always show its last calculation.
class tDescriptionListViewResistor : public tDescriptionListView
{
    Q_OBJECT
    MX_DECLARE_CLASS()
public:
    teResistorType ResistorType() const { return fResistorType; }
    // Shows the columns that belong to the type.
    virtual void SetResistorType(teResistorType type) = 0;
    // The flow-coefficient column is captioned as the document's kv shows it (Kv or Cv).
    virtual void SetKvCaption(const QString& caption) = 0;

    // The stage count; -1, after an error box, for a view not linked to a control-valve document.
    int GetRowCount() override;
    QString GetEntry(int column, int row) override;
    Extended GetValueEntry(int column, int row) override;

    // A column: where its number comes from and whose unit it shows. No field: the row number.
    struct TColumnSource
    {
        Extended tAResistor::*Field;
        const char* UnitOf; // null: the first unit of the quantity
        TQuantity Quantity;
    };

protected:
    tDescriptionListViewResistor(QObject* owner, std::vector<TColumnSource> sources);
    void ApplyResistorType(teResistorType type, int dColumn, std::initializer_list<int> drilledColumns);
    const IResistorListOwner* Document() const;

private:
    // Null when the cell does not exist; row and column are checked against the current list.
    const tAResistor* Stage(int column, int row);
    int UnitOf(const TColumnSource& source) const;

    std::vector<TColumnSource> fSources;
    teResistorType fResistorType = rtUnknown;
};

class tDescriptionListViewGas : public tDescriptionListViewResistor
{
    Q_OBJECT
    MX_DECLARE_CLASS()
public:
    explicit tDescriptionListViewGas(QObject* owner = nullptr);
    void SetResistorType(teResistorType type) override;
    void SetKvCaption(const QString& caption) override { SetColumnCaption(4, caption); }
};

class tDescriptionListViewLiquid : public tDescriptionListViewResistor
{
    Q_OBJECT
    MX_DECLARE_CLASS()
public:
    explicit tDescriptionListViewLiquid(QObject* owner = nullptr);
    void SetResistorType(teResistorType type) override;
    void SetKvCaption(const QString& caption) override { SetColumnCaption(4, caption); }
};

// A copy of the value table of the characteristics that another window shows, kept as texts so that it can
// be printed with the calculation.
class TDescriptionListViewValveTable : public tDescriptionListView
{
    Q_OBJECT
    MX_DECLARE_CLASS()
public:
    explicit TDescriptionListViewValveTable(QObject* owner = nullptr);

    int GetRowCount() override { return fRowCount; }
    // Empty outside the copied cells.
    QString GetEntry(int column, int row) override;
    // Its cells are texts only.
    Extended GetValueEntry(int, int) override { return NA; }
    // A column sized automatically in its source reports a fixed width for the first two columns.
    int GetColumnWidth(int index) const override;
    void ReadListView(const IDescriptionTableSource* listView) override;
    void ReadCDS(TClientDataSet* dataSet, const IDescriptionTableSource* gridView) override;

    // The cell-copying halves of the reads; without a view the table is emptied and the view inactive.
    void SetListView(const IDescriptionTableSource* listView);
    void SetCxGridView(TClientDataSet* dataSet, const IDescriptionTableSource* gridView);

    int GridColumnCount() const { return fColCount; }

private:
    void SizeGrid(int columns, int rows);

    int fColCount = 0;
    int fRowCount = 0;
    // Row by row.
    std::vector<std::vector<QString>> fCells;
};
