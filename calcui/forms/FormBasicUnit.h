#pragma once

#include "calcui/UnitProp.h"
#include "calcui/forms/FormTempDlg.h"
#include "calcui/ui/CalcNumContParam.h"

#include <QPointer>

class QTreeWidget;
class QTreeWidgetItem;
class TKelFilteredEdit;

// The unit scheme: the unit in which each quantity is shown.
class TFormBasicUnit : public TFormTempDlg
{
    Q_OBJECT
public:
    explicit TFormBasicUnit(QWidget* owner = nullptr);

    TUnitProp& UnitProp() { return FUnitProp; }
    // Remembers the window's global parameters and opens their unit scheme.
    void SetGlobalQuantityParams(TGlobalQuantityParams* global);
    TGlobalQuantityParams* GlobalQuantityParams() const { return FGlobalQuantityParams; }

    QTreeWidget* QuantityList() const { return FQuantityList; }
    QTreeWidget* UnitList() const { return FUnitList; }
    TQuantity UnitListQuantity() const { return FUnitListQuantity; }
    // The row of the quantity, or null for a hidden one.
    QTreeWidgetItem* QuantityRow(TQuantity q) const;

    void QuantityChange();
    void UnitChange();

protected:
    void ApplyValues() override;
    void InitData() override;
    void RefreshData() override;
    bool SaveToFile(const QString& fileName, int mode) override;
    bool LoadFromFile(const QString& fileName) override;
    void changeEvent(QEvent* event) override;

private:
    void FillQuantityList();
    TQuantity SelectedQuantity() const;
    void SetHeaders();

    TUnitProp FUnitProp;
    QPointer<TGlobalQuantityParams> FGlobalQuantityParams;
    TQuantity FUnitListQuantity = qNoUnit;
    QTreeWidget* FQuantityList = nullptr;
    QTreeWidget* FUnitList = nullptr;
    bool FFilling = false;
};

// The significant-digit scheme: the number of digits each quantity is shown with.
class TFormSigni : public TFormTempDlg
{
    Q_OBJECT
public:
    explicit TFormSigni(QWidget* owner = nullptr);

    TUnitProp& UnitProp() { return FUnitProp; }
    void SetGlobalQuantityParams(TGlobalQuantityParams* global);
    TGlobalQuantityParams* GlobalQuantityParams() const { return FGlobalQuantityParams; }

    QTreeWidget* QuantityList() const { return FQuantityList; }
    TKelFilteredEdit* DigitEdit() const { return FEdit; }
    QPushButton* ButtonForAll() const { return FButtonForAll; }
    QTreeWidgetItem* QuantityRow(TQuantity q) const;

    void SelectionChange();
    void DigitEdited();
    void ForAllClick();

protected:
    void ApplyValues() override;
    void InitData() override;
    void RefreshData() override;
    bool SaveToFile(const QString& fileName, int mode) override;
    bool LoadFromFile(const QString& fileName) override;
    void changeEvent(QEvent* event) override;

private:
    void FillQuantityList();
    TQuantity SelectedQuantity() const;
    void SetHeaders();

    TUnitProp FUnitProp;
    QPointer<TGlobalQuantityParams> FGlobalQuantityParams;
    QTreeWidget* FQuantityList = nullptr;
    TKelFilteredEdit* FEdit = nullptr;
    QPushButton* FButtonForAll = nullptr;
};

// Opens the unit (kind 0) or digit (kind 1) dialog for the window's global parameters at (x, y) when that
// point lies on the dialog's screen; on OK the global table takes the dialog's.
void ShowSchemeDialog(TGlobalQuantityParams* global, int kind, int x, int y);
// Installs ShowSchemeDialog as the global parameters' dialog hook.
void InitSchemeDialogs();
void DoneSchemeDialogs();
