#pragma once

#include "controls/ui/MxStyle.h"
#include "foundation/process/BasicClasses.h"
#include "foundation/units/CalcUnit.h"

#include <QColor>
#include <QFont>
#include <QWidget>
#include <functional>
#include <memory>

// The button at the right end of a number field that shows the field's display unit.
class TCalcUnitButton : public QWidget
{
    Q_OBJECT
public:
    explicit TCalcUnitButton(QWidget* parent = nullptr);
    ~TCalcUnitButton() override;

    // -1 without unit object.
    int CalcUnit() const { return FCalcUnit ? FCalcUnit->CalcUnit() : -1; }
    // Taken when 0 <= unit < the quantity's unit count and the unit has a name.
    void SetCalcUnit(int unit);
    TQuantity Quantity() const { return FCalcUnit ? FCalcUnit->Quantity() : qNoUnit; }
    void SetQuantity(TQuantity quantity);
    const TCalcUnits* CalcUnits() const { return FCalcUnit.get(); }
    int UnitCount() const { return FCalcUnit ? FCalcUnit->GetCount() : 0; }

    int StdUnit() const { return FStdUnit; }
    void SetStdUnit(int unit);
    bool ReadOnly() const { return FReadOnly; }
    void SetReadOnly(bool value);
    bool Flat() const { return FFlat; }
    void SetFlat(bool value);
    bool SimpleBorder() const { return FSimpleBorder; }
    void SetSimpleBorder(bool value);
    QColor Color() const { return FColor; }
    void SetColor(const QColor& color);
    const QFont& DefaultFont() const { return FDefaultFont; }
    const QFont& ChangedFont() const { return FChangedFont; }
    void SetDefaultFont(const QFont& font);
    void SetChangedFont(const QFont& font);
    bool UseParentFontNameAndCharset() const { return FUseParentFontNameAndCharset; }
    void SetUseParentFontNameAndCharset(bool value);
    bool ButtonDown() const { return FButtonDown; }
    bool MouseInControl() const { return FMouseInControl; }
    TDrawButtonState DrawButtonState() const;
    // The font the unit name is drawn in now.
    QFont PaintFont() const;
    void DoPopup();

    TNotifyEvent OnClick;
    std::function<void(QMouseEvent*)> OnMouseDown;
    // A right press on the button of a number field: the field rebuilds its menu.
    std::function<void()> OnRightPress;

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void enterEvent(QEnterEvent* event) override;
    void leaveEvent(QEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    void SetButtonDown(bool value);

    bool FButtonDown = false;
    std::unique_ptr<TCalcUnits> FCalcUnit;
    QFont FChangedFont;
    QColor FColor;
    QFont FDefaultFont;
    bool FFlat = false;
    bool FReadOnly = false;
    bool FMouseButtonDown = false;
    bool FMouseInControl = false;
    bool FUseParentFontNameAndCharset = true;
    bool FSimpleBorder = false;
    int FStdUnit = 0;
};

// Tells the user that the quantity has no other unit to choose.
void ShowNoMoreUnitsMessage(TQuantity quantity, const QString& quantityName);
