/*
 * Shows a caption in a frame and turns mouse events into press, release and click signals. The
 * setters and mouse handlers change the flags, UpdateLook derives the bevel from them and the
 * cursor position, and SetBevel applies it when it differs. paintEvent then draws from that state.
 */
#include "app/calculator/ui/ButtonPanel.h"

#include <QCursor>
#include <QMouseEvent>
#include <QPainter>

TButtonPanel::TButtonPanel(QWidget* Owner) : QFrame(Owner)
{
    setFrameStyle(QFrame::Panel | QFrame::Raised);
    setLineWidth(1);
    setAutoFillBackground(true);
    // A click on the key leaves the keyboard focus where it was.
    setFocusPolicy(Qt::NoFocus);
    // Without tracking, Qt would report moves only while a button is held.
    setMouseTracking(true);
}

void TButtonPanel::SetCaption(const QString& Caption)
{
    if (Caption == FCaption) return;
    FCaption = Caption;
    update();
}

void TButtonPanel::SetFlat(bool Value)
{
    FFlat = Value;
    UpdateLook();
}

void TButtonPanel::SetDown(bool Value)
{
    FDown = Value;
    UpdateLook();
    update();
}

void TButtonPanel::SetKeepDown(bool Value)
{
    FKeepDown = Value;
    UpdateLook();
}

bool TButtonPanel::MouseInControl() const
{
    // Asks for the cursor itself, so that UpdateLook also works from a setter, where there is no
    // mouse event.
    const QPoint p = QCursor::pos();
    const QPoint topLeft = mapToGlobal(QPoint(0, 0));
    const QPoint bottomRight = mapToGlobal(QPoint(width() - 1, height() - 1));
    return p.x() >= topLeft.x() && p.x() <= bottomRight.x() && p.y() >= topLeft.y() &&
           p.y() <= bottomRight.y();
}

QSize TButtonPanel::sizeHint() const
{
    const QSize text = fontMetrics().size(Qt::TextSingleLine, FCaption);
    return {text.width() + 10, text.height() + 10};
}

void TButtonPanel::mousePressEvent(QMouseEvent* Event)
{
    if (Event->button() == Qt::LeftButton) {
        // Toggles on the press, so dragging off the key does not undo it.
        if (FKeepDown) FDown = !FDown;
        FMouseIsPressed = true;
        UpdateLook();
        update();
    }
    // After the toggle, so that a handler sees the new state.
    emit MouseDown(Event->button());
}

void TButtonPanel::mouseReleaseEvent(QMouseEvent* Event)
{
    // Kept before the flag is cleared, since a click needs a press that began on this key.
    const bool wasPressed = FMouseIsPressed;
    if (Event->button() == Qt::LeftButton) {
        FMouseIsPressed = false;
        UpdateLook();
    }
    emit MouseUp(Event->button());
    // Qt sends the release here even if the cursor has left the key; the rectangle test then
    // suppresses the click. MouseUp always precedes Click.
    if (Event->button() == Qt::LeftButton && wasPressed && rect().contains(Event->position().toPoint()))
        emit Click();
}

void TButtonPanel::mouseMoveEvent(QMouseEvent* Event)
{
    QFrame::mouseMoveEvent(Event);
    UpdateLook();
}

void TButtonPanel::enterEvent(QEnterEvent* Event)
{
    QFrame::enterEvent(Event);
    UpdateLook();
}

void TButtonPanel::leaveEvent(QEvent* Event)
{
    QFrame::leaveEvent(Event);
    UpdateLook();
}

void TButtonPanel::UpdateLook()
{
    // The toggle state comes first: a keep-down key ignores hovering.
    if (FKeepDown) {
        SetBevel(FDown ? bvLowered : bvRaised);
    } else if (MouseInControl()) {
        SetBevel(FMouseIsPressed ? bvLowered : bvRaised);
    } else if (FFlat) {
        SetBevel(FMouseIsPressed ? bvRaised : bvNone);
    } else {
        SetBevel(bvRaised);
    }
}

void TButtonPanel::SetBevel(TBevel Bevel)
{
    // Spares a repaint on every mouse move.
    if (Bevel == FBevel) return;
    FBevel = Bevel;
    switch (Bevel) {
    case bvNone:
        setFrameStyle(QFrame::NoFrame);
        break;
    case bvLowered:
        setFrameStyle(QFrame::Panel | QFrame::Sunken);
        break;
    case bvRaised:
        setFrameStyle(QFrame::Panel | QFrame::Raised);
        break;
    }
    update();
}

void TButtonPanel::paintEvent(QPaintEvent* Event)
{
    QPainter p(this);
    // A key that is held down by its toggle is shaded as well, so the mode reads at a glance.
    if (FKeepDown && FDown) p.fillRect(contentsRect(), palette().color(QPalette::Mid));
    // Ended before the base class paints, as a widget allows one active painter at a time.
    p.end();
    QFrame::paintEvent(Event);
    QPainter text(this);
    text.setPen(isEnabled() ? palette().color(QPalette::ButtonText)
                            : palette().color(QPalette::Disabled, QPalette::ButtonText));
    // The caption moves one pixel with the lowered bevel.
    const QRect r = FBevel == bvLowered ? contentsRect().translated(1, 1) : contentsRect();
    text.drawText(r, Qt::AlignCenter, FCaption);
}
