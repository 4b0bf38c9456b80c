#pragma once

#include "foundation/units/uCalcUnitTable.h"

#include <QDialog>

class QLabel;
class QListWidget;
class QPushButton;
class tVarQuantityParameter;

// The modal choice of the physical quantity of a field whose unit family the user decides.
class TFormSelectQuantity : public QDialog
{
    Q_OBJECT
public:
    explicit TFormSelectQuantity(QWidget* owner = nullptr);

    // Fills the list for the parameter; the same parameter a second time keeps the list as it is.
    void SetVarQuantityParameter(tVarQuantityParameter* parameter);
    tVarQuantityParameter* VarQuantityParameter() const { return fVarQuantityParameter; }

    QListWidget* KelListBoxQuantity() const { return FList; }
    QPushButton* ButtonOk() const { return FButtonOk; }
    QPushButton* ButtonCancel() const { return FButtonCancel; }
    QPushButton* ButtonActualize() const { return FButtonActualize; }

    // The quantity of the selected entry, or qNoUnit without a selection.
    TQuantity SelectedQuantity() const;

    void ButtonOkClick();
    void ButtonActualizeClick();
    void ButtonCancelClick();

    static constexpr int cItemHeight = 13;
    static constexpr int cTextPanelHeight = 41;
    static constexpr int cButtonPanelHeight = 30;
    static constexpr int cBorderWidth = 6;

private:
    void Apply();

    tVarQuantityParameter* fVarQuantityParameter = nullptr;
    QLabel* FLabel = nullptr;
    QListWidget* FList = nullptr;
    QPushButton* FButtonOk = nullptr;
    QPushButton* FButtonCancel = nullptr;
    QPushButton* FButtonActualize = nullptr;
};

// The plain modal chooser of an item name, with OK and Cancel.
class TFormChooseMSItems : public QDialog
{
    Q_OBJECT
public:
    explicit TFormChooseMSItems(QWidget* owner = nullptr);

    void SetHeader(const QString& text);
    QString Header() const;
    QListWidget* ListBoxNewItems() const { return FList; }
    QPushButton* ButtonOk() const { return FButtonOk; }
    QPushButton* ButtonCancel() const { return FButtonCancel; }

    // Without a selected entry the dialog stays open.
    void ButtonOkClick();
    void ListBoxNewItemsDblClick();

private:
    QLabel* FHeader = nullptr;
    QListWidget* FList = nullptr;
    QPushButton* FButtonOk = nullptr;
    QPushButton* FButtonCancel = nullptr;
};

// The handlers the program installs: the quantity choice of a variable-quantity parameter, and the item
// chooser of the multi switches.
void InstallCalcChoosers();
void RemoveCalcChoosers();
