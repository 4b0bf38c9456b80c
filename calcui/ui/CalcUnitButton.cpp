/*
 * Draws the unit button of a number field and turns mouse input into its callbacks. The unit
 * object holds the quantity and the chosen unit; the setters change state and schedule a repaint.
 * Painting derives its look from the read-only, flat, pressed and hover flags through
 * DrawButtonState, and its font from PaintFont. A click only reports through OnClick: the button
 * doesn't choose another unit itself, so the handler has to call SetCalcUnit.
 */
#include "calcui/ui/CalcUnitButton.h"

#include "controls/ui/GreekDraw.h"
#include "foundation/settings/UMainOptions.h"
#include "foundation/ui/KelDictionary.h"
#include "foundation/ui/UiService.h"

#include <QApplication>
#include <QMouseEvent>
#include <QPainter>
#include <cmath>

TCalcUnitButton::TCalcUnitButton(QWidget* parent)
    : QWidget(parent), FCalcUnit(std::make_unique<TCalcUnits>(qNoUnit)), FChangedFont(font()),
      FDefaultFont(font())
{
    resize(21, 21);
    FColor = QApplication::palette().color(QPalette::Button);
    setCursor(Qt::ArrowCursor);
    setMouseTracking(true);
}

TCalcUnitButton::~TCalcUnitButton() = default;

void TCalcUnitButton::SetCalcUnit(int unit)
{
    // A unit that is unchanged, out of range or without a name is ignored silently; a caller that
    // must know reads CalcUnit() afterwards.
    if (!FCalcUnit || unit == FCalcUnit->CalcUnit()) return;
    if (unit < 0 || unit >= FCalcUnit->GetCount()) return;
    if (TQuantityArray().GetUnitName(FCalcUnit->Quantity(), unit).isEmpty()) return;
    FCalcUnit->SetCalcUnit(unit);
    update();
}

void TCalcUnitButton::SetQuantity(TQuantity quantity)
{
    if (quantity == Quantity() && FCalcUnit) return;
    // A new unit object replaces the old one, so the unit chosen before is not carried over to the
    // new quantity.
    FCalcUnit = std::make_unique<TCalcUnits>(quantity);
    update();
}

void TCalcUnitButton::SetStdUnit(int unit)
{
    if (unit == FStdUnit) return;
    FStdUnit = unit;
    update();
}

void TCalcUnitButton::SetReadOnly(bool value)
{
    if (value == FReadOnly) return;
    FReadOnly = value;
    update();
}

void TCalcUnitButton::SetFlat(bool value)
{
    if (value == FFlat) return;
    FFlat = value;
    update();
}

void TCalcUnitButton::SetSimpleBorder(bool value)
{
    if (value == FSimpleBorder) return;
    FSimpleBorder = value;
    update();
}

void TCalcUnitButton::SetColor(const QColor& color)
{
    if (color == FColor) return;
    FColor = color;
    update();
}

void TCalcUnitButton::SetDefaultFont(const QFont& f)
{
    FDefaultFont = f;
    update();
}

void TCalcUnitButton::SetChangedFont(const QFont& f)
{
    FChangedFont = f;
    update();
}

void TCalcUnitButton::SetUseParentFontNameAndCharset(bool value)
{
    if (value == FUseParentFontNameAndCharset) return;
    FUseParentFontNameAndCharset = value;
    update();
}

// The order of the tests decides. Read-only wins over everything, then the pressed look. A button
// held with the pointer dragged off it is drawn up, as is one that isn't flat. A flat one rises
// under the mouse only if there is a choice: with UnitCount() 1 it stays flat.
TDrawButtonState TCalcUnitButton::DrawButtonState() const
{
    if (FReadOnly) return dbsFlat;
    if (FButtonDown && isEnabled()) return dbsDown;
    if (FMouseButtonDown || !FFlat) return dbsUp;
    return FMouseInControl && isEnabled() && UnitCount() > 1 ? dbsUp : dbsFlat;
}

QFont TCalcUnitButton::PaintFont() const
{
    // The font tells whether the shown unit is the standard one. The bold option and the parent's
    // family are laid over a copy, so the stored fonts stay as set.
    QFont f = CalcUnit() == FStdUnit ? FDefaultFont : FChangedFont;
    if (MainOptions().BoldUnits()) f.setBold(true);
    if (FUseParentFontNameAndCharset && parentWidget()) f.setFamily(parentWidget()->font().family());
    return f;
}

void TCalcUnitButton::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    QRect area = rect();
    const TDrawButtonState state = DrawButtonState();
    p.fillRect(rect(), FColor);
    if (MxStyle()->WantDevavu6Style())
        area = DrawButtonFrame(p, rect().adjusted(0, 0, -1, -1), state, FSimpleBorder, true);
    else
        DrawXPButton(p, state, rect());
    p.setFont(PaintFont());
    QColor ink = palette().color(QPalette::WindowText);
    // A text colour of the button's own is kept; one equal to the application's gives way to the
    // button text colour. Being disabled overrides both.
    if (ink == QApplication::palette().color(QPalette::WindowText))
        ink = QApplication::palette().color(QPalette::ButtonText);
    if (!isEnabled()) ink = QApplication::palette().color(QPalette::Disabled, QPalette::ButtonText);
    p.setPen(ink);
    const QString name = FCalcUnit ? FCalcUnit->GetUnitName() : QString();
    const int h = GetFormatTextExtent(name, p.font()).height();
    // Centred vertically, one pixel lower: in an area 21 high from 0, a text 13 high starts at (21
    // - 13) / 2 + 1 = 5.
    const QRect textArea(area.left(), area.top() + (area.height() - h) / 2 + 1, area.width(), h);
    DrawFormatText(name, p, textArea, false, gaCenter, true);
}

void TCalcUnitButton::SetButtonDown(bool value)
{
    if (value == FButtonDown) return;
    FButtonDown = value;
    update();
}

void TCalcUnitButton::mousePressEvent(QMouseEvent* event)
{
    // With fewer than two units there is nothing to choose, so the left button neither presses nor
    // clicks. The right press and OnMouseDown don't depend on the count.
    if (event->button() == Qt::LeftButton && UnitCount() > 1) {
        FMouseButtonDown = true;
        SetButtonDown(true);
    } else if (event->button() == Qt::RightButton && OnRightPress) {
        OnRightPress();
    }
    if (OnMouseDown) OnMouseDown(event);
    QWidget::mousePressEvent(event);
}

void TCalcUnitButton::mouseMoveEvent(QMouseEvent* event)
{
    // While the left button is held, leaving the area lifts the button and coming back presses it
    // again, so letting go outside cancels the click.
    if (FMouseButtonDown) SetButtonDown(rect().contains(event->position().toPoint()));
    QWidget::mouseMoveEvent(event);
}

void TCalcUnitButton::mouseReleaseEvent(QMouseEvent* event)
{
    if (event->button() == Qt::LeftButton && UnitCount() > 1) {
        FMouseButtonDown = false;
        if (FButtonDown) {
            // Lifted before the callback, so the handler already finds ButtonDown() false.
            SetButtonDown(false);
            if (OnClick) OnClick(nullptr);
        }
        // Needed after a release outside too: clearing FMouseButtonDown can turn the look from up
        // to flat without SetButtonDown having run.
        update();
    }
    QWidget::mouseReleaseEvent(event);
}

void TCalcUnitButton::enterEvent(QEnterEvent* event)
{
    if (FFlat && isEnabled() && !FMouseInControl) {
        FMouseInControl = true;
        update();
    }
    QWidget::enterEvent(event);
}

void TCalcUnitButton::leaveEvent(QEvent* event)
{
    // Tests only the hover flag, so it is cleared even if the button was disabled or made non-flat
    // since the mouse entered.
    if (FMouseInControl) {
        FMouseInControl = false;
        update();
    }
    QWidget::leaveEvent(event);
}

void TCalcUnitButton::DoPopup()
{
    // Drops the hover state, so a flat button isn't left raised; the next enter event sets it
    // again.
    FMouseInControl = false;
    update();
}

void TCalcUnitButton::changeEvent(QEvent* event)
{
    QWidget::changeEvent(event);
    if (event->type() == QEvent::EnabledChange) update();
    if (event->type() == QEvent::FontChange) {
        // The changed font keeps its distance in size from the default font.
        const QFont& f = font();
        if (FChangedFont.family() == FDefaultFont.family()) FChangedFont.setFamily(f.family());
        // Must run before FDefaultFont takes the new values, as family and size are both compared
        // with the old default. With default 8, changed 10 and a new size of 12, the changed font
        // becomes 10 + 12 - 8 = 14. A result of zero or less leaves its size alone.
        const qreal size = std::abs(FChangedFont.pointSizeF()) + std::abs(f.pointSizeF()) -
                           std::abs(FDefaultFont.pointSizeF());
        if (size > 0) FChangedFont.setPointSizeF(size);
        FDefaultFont.setFamily(f.family());
        FDefaultFont.setPointSizeF(f.pointSizeF());
        update();
    }
}

void ShowNoMoreUnitsMessage(TQuantity quantity, const QString& quantityName)
{
    QString text;
    switch (quantity) {
    case qNoUnit:
    case qNoUnitPositive:
    case qInteger:
    case qDateTime:
    case qFixedPortion:
        text = Translate(QStringLiteral("Es sind keine weiteren Einheiten verfuegbar."));
        break;
    default:
        // The placeholder is filled in after translating, so a translation has to keep "%s" for
        // the name to appear.
        text = Translate(QStringLiteral("Fuer die Groesse %s sind keine weiteren Einheiten verfuegbar."))
                   .replace(QStringLiteral("%s"), quantityName);
        break;
    }
    KelMessageDlg(text, mtInformation, MsgButtons({mbOK}), 0);
}
