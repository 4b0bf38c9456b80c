#pragma once

// The value table "Wertetabelle" of the operating characteristics: one row per item of the ruler-values window,
// one column per travel (5 % and then every 10, 15, 20 or 25 % up to 100 %), each cell the item's display text
// after the characteristics window's ruler stood at that travel. The ruler goes back where it stood.

#include "calc/adddata/DescriptionListView.h"
#include "calcui/forms/FDevavu.h"

#include <QStringList>

#include <memory>
#include <vector>

class QAction;
class QComboBox;
class QTableWidget;
class TCalcSource;
class TCustomSCM3ControlValves;
class TFormPressureCurves;
class TKeldxBarManager;
class TSuperCalcModule;
struct TGridTable;

class TFormCharAsTable : public TFormDevavu, public IDescriptionTableSource
{
    Q_OBJECT
public:
    // The table as the calculation's printed value table reads it: the caption column, the unit and the
    // travels, one item a row.
    int ColumnCount() const override;
    QString ColumnCaption(int column) const override;
    int ColumnWidth(int) const override { return -1; }
    bool ColumnVisible(int) const override { return true; }
    QString ColumnFieldName(int) const override { return {}; }
    int ItemCount() const override;
    QString ItemCaption(int item) const override;
    QStringList ItemSubItems(int item) const override;

    explicit TFormCharAsTable(TFormPressureCurves* owner);
    ~TFormCharAsTable() override;

    // The travels of a step index (0 … 3: 10, 15, 20, 25 %).
    static std::vector<int> Travels(int stepIndex);
    static int Step(int stepIndex) { return 10 + 5 * stepIndex; }

    TCalcSource& CalcSourceRuler() const { return *FCalcSourceRuler; }
    TCustomSCM3ControlValves* SCM() const;
    void FillTable(TSuperCalcModule* document);
    void FillCheckListBox();
    void Calculate();
    bool UpToDate() const { return fUpToDate; }
    void SetUpToDate(bool value) { fUpToDate = value; }
    // The item names tabulated, in row order.
    const QStringList& ShowCalcItems() const { return fStringListShowCalcItems; }
    void SetShowCalcItems(const QStringList& names) { fStringListShowCalcItems = names; }
    // The rows and the shown travel columns: the row's item name and each cell.
    QTableWidget* Grid() const { return FGrid; }
    QComboBox* ComboSteps() const { return FSteps; }
    QStringList RowNames() const { return FRowNames; }
    QString Cell(const QString& item, int travel) const;
    // All rows as tab text, headed by the column captions.
    QString TableText() const;
    // Writes the table by the extension of the name (the save command's file after its dialog).
    bool SaveTable(const QString& fileName);
    QAction* ActionSave = nullptr;
    QAction* ActionClipboard = nullptr;
    QAction* ActionActualize = nullptr;
    QAction* ActionHighDetails = nullptr;
    QAction* ActionLowDetails = nullptr;
    QAction* ActionAutoSize = nullptr;
    // On: the columns fill the grid's width, the caption and unit columns at their best width; off (at
    // first): every column at its best width.
    bool AutoSize() const { return fAutoSize; }
    void SetAutoSize(bool value);
    TKeldxBarManager* BarManager() const { return FBarManager; }
    void done(int result) override;

protected:
    void showEvent(QShowEvent* event) override;

private:
    // The grid as shown: the title, the column captions and every row's texts.
    TGridTable GridTable() const;
    void SetToolButtonsEnabled();
    void SetDetails(int status);
    void ApplyBestFit();

    TFormPressureCurves* FOwner;
    std::unique_ptr<TCalcSource> FCalcSourceRuler;
    QStringList fStringListShowCalcItems;
    bool fUpToDate = false;
    bool fAutoSize = false;
    TKeldxBarManager* FBarManager = nullptr;
    QTableWidget* FGrid = nullptr;
    QComboBox* FSteps = nullptr;
    QStringList FRowNames;
    std::vector<int> FShownTravels;
};
