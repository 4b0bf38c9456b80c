#pragma once

#include <QWidget>

// The widgets of the additional-data fields: a numeric edit for whole and float numbers, a date edit, a
// check box, a line edit, a memo, a separator line, a heading and, for the parameter kind, a numeric
// container. InstallAddDataControls (called by InitCalcUi) registers each kind's adapter with calc.
void InstallAddDataControls();
void RemoveAddDataControls();

// The separator between fields: a sunken line along its top edge.
class TAddDataBevel : public QWidget
{
    Q_OBJECT
public:
    explicit TAddDataBevel(QWidget* parent = nullptr);

protected:
    void paintEvent(QPaintEvent* event) override;
};

// The heading's font: DejaVu Sans, 10 points, bold; drawn in navy.
QFont AddDataHeaderFont();
