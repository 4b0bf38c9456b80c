#pragma once

#include <QDialog>

#include <memory>

class QLabel;
class QPushButton;
class TCalcMessageContainer;
class TCalcMessager;
class TCalcModuleSelectionDummy;
class TCalcNumContainer;
class TCalcSource;
class TSCMRegression;
struct TRegressionValueTable;

// Asks for the range of a fitted curve's value table (start, upper limit, step of x), stores it in the document
// and shows the table.
class TFormSelection : public QDialog
{
    Q_OBJECT
public:
    explicit TFormSelection(QWidget* owner = nullptr);
    ~TFormSelection() override;

    void Init(TSCMRegression* Document);
    bool CheckInputs() const;
    // OK: the table of the range, shown in the value-table window.
    void Confirm();
    // The table of the range as it is shown (a cancel keeps the rows so far); false when the range is incomplete.
    bool BuildTable(TRegressionValueTable& Table);

    TCalcModuleSelectionDummy* Module() const { return FModule.get(); }
    TCalcNumContainer* EditLowerBound() const { return FLower; }
    TCalcNumContainer* EditUpperBound() const { return FUpper; }
    TCalcNumContainer* EditStep() const { return FStep; }
    TCalcMessager* Messages() const { return FMessager; }
    QPushButton* ButtonOk() const { return FOk; }
    QPushButton* ButtonCancel() const { return FCancel; }

private:
    void ModuleChanged();

    TSCMRegression* FDocument = nullptr;
    std::unique_ptr<TCalcMessageContainer> FMessages;
    std::unique_ptr<TCalcModuleSelectionDummy> FModule;
    std::unique_ptr<TCalcSource> FCalcSource;
    bool FCalculating = false;

    QLabel* FLabelX = nullptr;
    TCalcNumContainer* FLower = nullptr;
    TCalcNumContainer* FUpper = nullptr;
    TCalcNumContainer* FStep = nullptr;
    TCalcMessager* FMessager = nullptr;
    QPushButton* FOk = nullptr;
    QPushButton* FCancel = nullptr;
};
