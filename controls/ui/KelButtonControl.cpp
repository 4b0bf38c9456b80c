/*
 * Draws check boxes and radio buttons by hand on top of QAbstractButton and handles their mouse,
 * keyboard and focus events. The state has three parts: the look of the box (normal, hover,
 * pressed, disabled), the mark (unchecked, checked, grayed) and a checked flag, which the setters
 * and RefreshStates keep in step with the mark. Events change these parts, RepaintBox asks for a
 * new box column when they differ from what was last painted, and paintEvent draws background,
 * caption, box and focus frame. The box itself comes from DrawCheckIcon, which the two derived
 * controls fill with a classic or an XP drawing.
 */
#include "controls/ui/KelButtonControl.h"

#include "controls/ui/GreekDraw.h"

#include <QApplication>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>

#include <algorithm>

namespace {

// Filled by position in ClassicColors, so the order of the fields must match the initialiser
// there.
struct TClassicColors
{
    QColor Shadow, Highlight, Dark, Light, Face, Window, Mark, Hot;
};

TClassicColors ClassicColors()
{
    const QPalette pal = QApplication::palette();
    // The names cross over: the palette's Dark goes into Shadow and its Shadow into Dark. Window
    // and Mark are fixed white and black, whatever the palette holds.
    return {pal.color(QPalette::Dark),      pal.color(QPalette::Light), pal.color(QPalette::Shadow),
            pal.color(QPalette::Midlight),  pal.color(QPalette::Button), QColor(Qt::white),
            QColor(Qt::black),              pal.color(QPalette::Highlight)};
}

// An odd remainder goes to the right and the bottom: in a square of side 20 the offset is 7 / 2 =
// 3, which leaves 3 pixels before the box and 4 after it.
QRect Centred13(const QRect& rect)
{
    return QRect(rect.left() + (rect.width() - 13) / 2, rect.top() + (rect.height() - 13) / 2, 13, 13);
}

} // namespace

int GetRadioWidth(const QFont& font)
{
    return QFontMetrics(font).horizontalAdvance(u' ') + (IsXPThemeActive() ? 13 : 15);
}

// Takes just the top left corner from square; the size is fixed at 13 pixels, with frame lines at
// 0, 1, 11 and 12 and a 9 by 9 field from 2 to 10 between them. A grayed mark gets the
// face-coloured field of a pressed box.
void DrawClassicCheckBox(QPainter& canvas, const QRect& square, TDrawCheckBoxState state, TCheckBoxState checkState)
{
    const TClassicColors c = ClassicColors();
    const int l = square.left(), t = square.top();
    const int r = l + 12, b = t + 12;
    const bool pushed = state == dcsPressed || checkState == cbGrayed;
    const bool inactive = state == dcsDisabled;
    canvas.save();
    canvas.setRenderHint(QPainter::Antialiasing, false);
    canvas.fillRect(QRect(l + 2, t + 2, 9, 9), pushed || inactive ? c.Face : c.Window);
    const auto line = [&canvas](const QColor& col, int x0, int y0, int x1, int y1) {
        canvas.setPen(QPen(col, 1));
        canvas.drawLine(x0, y0, x1, y1);
    };
    // Sunken two-line frame; the hot look draws its inner line in the highlight colour.
    line(c.Shadow, l, t, r - 1, t);
    // The shadow lines stop one pixel short, so the top right and bottom left corners belong to
    // the highlight lines drawn next.
    line(c.Shadow, l, t, l, b - 1);
    line(c.Highlight, l, b, r, b);
    line(c.Highlight, r, t, r, b);
    const QColor inner = state == dcsHover ? c.Hot : c.Dark;
    line(inner, l + 1, t + 1, r - 2, t + 1);
    line(inner, l + 1, t + 1, l + 1, b - 2);
    line(state == dcsHover ? c.Hot : c.Light, l + 1, b - 1, r - 1, b - 1);
    line(state == dcsHover ? c.Hot : c.Light, r - 1, t + 1, r - 1, b - 1);
    if (checkState != cbUnchecked) {
        const QColor mark = inactive || checkState == cbGrayed ? c.Shadow : c.Mark;
        // The tick is one thin stroke drawn three times, each a pixel lower. Over the three passes
        // it covers 3 to 9 in both directions, inside the 9 by 9 field.
        for (int k = 0; k < 3; ++k) {
            line(mark, l + 3, t + 5 + k, l + 5, t + 7 + k);
            line(mark, l + 5, t + 7 + k, l + 9, t + 3 + k);
        }
    }
    canvas.restore();
}

void DrawClassicRadioButton(QPainter& canvas, const QRect& square, TDrawCheckBoxState state,
                            TCheckBoxState checkState)
{
    const TClassicColors c = ClassicColors();
    const bool pushed = state == dcsPressed;
    const bool inactive = state == dcsDisabled;
    // The half pixel puts the one-pixel pen on pixel centres, so a 13-pixel square gives a circle
    // from 0.5 to 12.5 and antialiasing does not smear it over two pixels.
    const QRectF outer = QRectF(square).adjusted(0.5, 0.5, -0.5, -0.5);
    canvas.save();
    canvas.setRenderHint(QPainter::Antialiasing, true);
    canvas.setBrush(pushed || inactive ? c.Face : c.Window);
    canvas.setPen(QPen(c.Shadow, 1));
    canvas.drawEllipse(outer);
    canvas.setBrush(Qt::NoBrush);
    canvas.setPen(QPen(state == dcsHover ? c.Hot : c.Dark, 1));
    canvas.drawEllipse(outer.adjusted(1, 1, -1, -1));
    if (checkState == cbChecked) {
        canvas.setPen(Qt::NoPen);
        canvas.setBrush(inactive ? c.Shadow : c.Mark);
        // A dot of 5 with 4 pixels on either side fills the 13 of the square. A grayed state draws
        // no dot.
        canvas.drawEllipse(QRectF(square.left() + 4, square.top() + 4, 5, 5));
    }
    canvas.restore();
}

TKelButtonControl::TKelButtonControl(QWidget* parent) : QAbstractButton(parent)
{
    // Qt no longer clears the background before painting, so paintEvent has to fill the whole
    // rectangle itself.
    setAttribute(Qt::WA_OpaquePaintEvent);
    setMouseTracking(true);
    setFocusPolicy(Qt::StrongFocus);
    FColor = palette().color(QPalette::Base);
    resize(width(), 17);
    MxStyle()->AddControl(this, [this](TMxStyle* sender) { MxStyleChange(sender); });
    // The parent passed to the base constructor is set before event() of this class can be
    // reached, so the first watch has to start here.
    WatchParent();
}

TKelButtonControl::~TKelButtonControl() = default;

void TKelButtonControl::SetAlignment(TLeftRight value)
{
    FAlignment = value;
    update();
}

void TKelButtonControl::SetAlignmentText(TTextAlignment value)
{
    FAlignmentText = value;
    update();
}

void TKelButtonControl::SetCheckBoxState(TDrawCheckBoxState value)
{
    if (FCheckBoxState == value) return;
    FCheckBoxState = value;
    RepaintBox(false);
}

void TKelButtonControl::SetChecked(bool value)
{
    if (FChecked == value) return;
    FChecked = value;
    RefreshStates();
}

// SetChecked and SetCheckState call each other through RefreshStates; the early return on an equal
// value ends the cycle. The mark is stored before SetChecked, so going from checked to grayed
// clears the flag while RefreshStates finds the mark no longer cbChecked and leaves it grayed.
void TKelButtonControl::SetCheckState(TCheckBoxState value)
{
    if (FCheckState == value) return;
    FCheckState = value;
    SetChecked(value == cbChecked);
    RepaintBox(false);
}

void TKelButtonControl::SetOffset(int value)
{
    FOffset = value;
    RepaintBox(false);
}

void TKelButtonControl::SetStyle(TEPaintStyle value)
{
    FStyle = value;
    // The style is not part of StatesKey, so without force the change would go unnoticed.
    RepaintBox(true);
}

void TKelButtonControl::SetUseParentFontNameAndCharset(bool value)
{
    FUseParentFontNameAndCharset = value;
    ApplyParentFont();
}

void TKelButtonControl::SetVertAlignment(TVertAlignment value)
{
    FVertAlignment = value;
    update();
}

void TKelButtonControl::SetWordWrap(bool value)
{
    FWordWrap = value;
    update();
}

void TKelButtonControl::SetYOffset(int value)
{
    FYOffset = value;
    update();
}

void TKelButtonControl::SetColor(const QColor& value)
{
    FColor = value;
    update();
}

void TKelButtonControl::SetCaption(const QString& value)
{
    setText(value);
    update();
}

bool TKelButtonControl::WantOldStyle() const
{
    switch (FStyle) {
    case psOldStyle: return true;
    case psXPStyle: return false;
    case psNative: break;
    }
    return !IsXPThemeActive() || MxStyle()->WantDevavu6Style();
}

// The full height is taken because the box's vertical place depends on the alignment. The
// alignment names the side of the box, not of the text.
QRect TKelButtonControl::BoxColumn() const
{
    if (FAlignment == taLeftJustify) return QRect(0, 0, FOffset, height());
    return QRect(width() - FOffset, 0, FOffset, height());
}

QSize TKelButtonControl::sizeHint() const
{
    const QSize text = GetFormatTextExtent(this->text(), font());
    return QSize(FOffset + 3 + text.width() + 4, std::max(17, text.height() + 2));
}

void TKelButtonControl::MxStyleChange(TMxStyle*)
{
    RepaintBox(true);
}

void TKelButtonControl::Toggle()
{
    SetChecked(!FChecked);
}

void TKelButtonControl::DrawCheckIcon(QPainter&, const QRect&) {}

void TKelButtonControl::SpaceReleased()
{
    click();
}

// The pressed look does not survive this call: an enabled control ends as hover or normal. A
// grayed mark stays as long as the flag is false; a checked mark without the flag falls back to
// unchecked.
void TKelButtonControl::RefreshStates()
{
    if (isEnabled())
        SetCheckBoxState(FIsMouseInControl ? dcsHover : dcsNormal);
    else
        SetCheckBoxState(dcsDisabled);
    if (FChecked)
        SetCheckState(cbChecked);
    else if (FCheckState == cbChecked)
        SetCheckState(cbUnchecked);
}

// Packs the three parts into one number that stays unique while each ordinal is below 100: look 1,
// mark 2 and the flag set give 1 + 200 + 10000 = 10201.
int TKelButtonControl::StatesKey() const
{
    return FCheckBoxState + 100 * FCheckState + 10000 * (FChecked ? 1 : 0);
}

void TKelButtonControl::RepaintBox(bool force)
{
    if (force || StatesKey() != FLastPaintedCheckStates) update(BoxColumn());
}

// Takes over just the family; size, weight and the rest stay the control's own. paintEvent calls
// this too, so the comparison is needed: setting the font on every paint would ask for another
// paint without end.
void TKelButtonControl::ApplyParentFont()
{
    const QWidget* parent = parentWidget();
    if (!FUseParentFontNameAndCharset || !parent) return;
    if (font().family() == parent->font().family()) return;
    QFont own = font();
    own.setFamily(parent->font().family());
    setFont(own);
}

void TKelButtonControl::WatchParent()
{
    if (FWatchedParent == parentWidget()) return;
    if (FWatchedParent) FWatchedParent->removeEventFilter(this);
    FWatchedParent = parentWidget();
    if (FWatchedParent) FWatchedParent->installEventFilter(this);
}

bool TKelButtonControl::event(QEvent* e)
{
    if (e->type() == QEvent::ParentChange) {
        WatchParent();
        ApplyParentFont();
    }
    return QAbstractButton::event(e);
}

bool TKelButtonControl::eventFilter(QObject* watched, QEvent* e)
{
    if (watched == FWatchedParent && e->type() == QEvent::FontChange) ApplyParentFont();
    return QAbstractButton::eventFilter(watched, e);
}

void TKelButtonControl::changeEvent(QEvent* e)
{
    if (e->type() == QEvent::EnabledChange) {
        RefreshStates();
        // RefreshStates repaints at most the box column, but the caption changes its colours as
        // well.
        update();
    }
    QAbstractButton::changeEvent(e);
}

void TKelButtonControl::paintEvent(QPaintEvent*)
{
    ApplyParentFont();
    QPainter canvas(this);
    canvas.fillRect(rect(), FColor);
    canvas.setFont(font());
    const QFontMetrics fm(font());
    // The text height of any sample, "ÄAqgl" included, is the font's line height.
    const int th = fm.height();
    const QSize size = GetFormatTextExtent(text(), font());
    // Text and box share a line as high as the taller of them, and the smaller one is moved down
    // within it. With a text height of 10 and a box of 13, dT is (3 + 1) / 2 = 2 and dB is 0.
    const int h = std::max(th, FOffset);
    const int dT = (h - th + 1) / 2;
    const int dB = (h - FOffset) / 2;
    int top = 0;
    switch (FVertAlignment) {
    case taTopJustify: top = FYOffset + dT; break;
    case taVCenter: top = (height() - th) / 2; break;
    case taBottomJustify: top = height() - h - FYOffset + dT; break;
    }
    const QRect r = FAlignment == taLeftJustify ? QRect(FOffset + 3, top, width() - FOffset - 3, height() - top)
                                                : QRect(0, top, width() - FOffset - 3, height() - top);
    if (isEnabled()) {
        canvas.setPen(palette().color(QPalette::WindowText));
        DrawFormatText(text(), canvas, r, FWordWrap, FAlignmentText, false);
    } else {
        // A white copy one pixel down and right, drawn first so that the grey text lies over it,
        // gives the engraved look of a disabled caption.
        canvas.setPen(QColor(255, 255, 255));
        DrawFormatText(text(), canvas, r.translated(1, 1), FWordWrap, FAlignmentText, false);
        canvas.setPen(QColor(0xC0, 0xC0, 0xC0));
        DrawFormatText(text(), canvas, r, FWordWrap, FAlignmentText, false);
    }
    int boxTop = 0;
    switch (FVertAlignment) {
    case taTopJustify: boxTop = FYOffset + dB; break;
    case taVCenter: boxTop = (height() - th) / 2; break;
    case taBottomJustify: boxTop = height() - FOffset - FYOffset + dB; break;
    }
    const QRect box = FAlignment == taLeftJustify ? QRect(0, boxTop, FOffset, FOffset)
                                                  : QRect(width() - FOffset, boxTop, FOffset, FOffset);
    DrawCheckIcon(canvas, box);
    FLastPaintedCheckStates = StatesKey();
    if (hasFocus()) {
        // The frame follows the text but is cut at the caption's rectangle. With a left box of 13
        // and a text 50 wide it runs from 13, right beside the box, to 67; the last adjustment is
        // there because drawRect outlines one pixel beyond the given width.
        const int right = std::min(r.left() + size.width() + 1, r.left() + r.width());
        const int bottom = std::min(r.top() + size.height() + 1, r.top() + r.height());
        const QRect focus = QRect(QPoint(r.left() - 2, r.top() + 1), QPoint(right - 1, bottom - 1)).adjusted(-1, -1, 1, 1);
        canvas.setPen(QPen(palette().color(QPalette::WindowText), 1, Qt::DotLine));
        canvas.setBrush(Qt::NoBrush);
        canvas.drawRect(focus.adjusted(0, 0, -1, -1));
    }
}

void TKelButtonControl::enterEvent(QEnterEvent* e)
{
    FIsMouseInControl = true;
    RefreshStates();
    QAbstractButton::enterEvent(e);
}

void TKelButtonControl::leaveEvent(QEvent* e)
{
    FIsMouseInControl = false;
    RefreshStates();
    QAbstractButton::leaveEvent(e);
}

void TKelButtonControl::mousePressEvent(QMouseEvent* e)
{
    SetCheckBoxState(dcsPressed);
    setFocus(Qt::MouseFocusReason);
    QAbstractButton::mousePressEvent(e);
}

void TKelButtonControl::mouseMoveEvent(QMouseEvent* e)
{
    // Offscreen and synthetic moves come without an enter event.
    FIsMouseInControl = rect().contains(e->position().toPoint());
    SetCheckBoxState(FIsMouseInControl ? dcsHover : dcsNormal);
    QAbstractButton::mouseMoveEvent(e);
}

void TKelButtonControl::mouseReleaseEvent(QMouseEvent* e)
{
    if (e->button() == Qt::LeftButton) {
        FIsMouseInControl = rect().contains(e->position().toPoint());
        // Runs before the base handles the release and emits clicked, so slots see its effect.
        if (FIsMouseInControl) MouseReleasedInside();
    }
    RefreshStates();
    QAbstractButton::mouseReleaseEvent(e);
}

void TKelButtonControl::keyPressEvent(QKeyEvent* e)
{
    if (e->key() == Qt::Key_Space && e->modifiers() == Qt::NoModifier) {
        // The space key is not passed on, since Qt's button has its own handling that would click
        // in addition to SpaceReleased. Repeats are skipped here and on release, so holding the
        // key gives one click.
        if (!e->isAutoRepeat()) SetCheckBoxState(dcsPressed);
        return;
    }
    QAbstractButton::keyPressEvent(e);
}

void TKelButtonControl::keyReleaseEvent(QKeyEvent* e)
{
    if (e->key() == Qt::Key_Space && e->modifiers() == Qt::NoModifier) {
        if (e->isAutoRepeat()) return;
        SpaceReleased();
        RefreshStates();
        return;
    }
    QAbstractButton::keyReleaseEvent(e);
}

void TKelButtonControl::focusInEvent(QFocusEvent* e)
{
    QAbstractButton::focusInEvent(e);
    update();
}

void TKelButtonControl::focusOutEvent(QFocusEvent* e)
{
    QAbstractButton::focusOutEvent(e);
    update();
}

bool TKelButtonControl::hitButton(const QPoint& pos) const
{
    return rect().contains(pos);
}

TKelCheckBox::TKelCheckBox(QWidget* parent) : TKelButtonControl(parent)
{
    // Equal to the side of the classic box, so Centred13 leaves that box where it is.
    FOffset = 13;
    resize(97, 17);
}

void TKelCheckBox::SetAllowGrayed(bool value)
{
    FAllowGrayed = value;
    RepaintBox(false);
}

void TKelCheckBox::DrawCheckIcon(QPainter& canvas, const QRect& rect)
{
    if (WantOldStyle())
        DrawClassicCheckBox(canvas, Centred13(rect), CheckBoxState(), CheckState());
    else
        DrawXPCheckBox(canvas, CheckBoxState(), CheckState(), rect);
}

TKelRadioButton::TKelRadioButton(QWidget* parent) : TKelButtonControl(parent)
{
    FOffset = 13;
    resize(113, 17);
}

// A group is made of the radio buttons directly under one parent; those nested in another
// container are left alone. Checking one unchecks the others, and a call with false returns before
// the loop, so the calls do not spread further.
void TKelRadioButton::SetChecked(bool value)
{
    if (Checked() == value) return;
    TKelButtonControl::SetChecked(value);
    if (!value || !parentWidget()) return;
    for (QObject* sibling : parentWidget()->children())
        if (auto* radio = qobject_cast<TKelRadioButton*>(sibling); radio && radio != this) radio->SetChecked(false);
}

void TKelRadioButton::DrawCheckIcon(QPainter& canvas, const QRect& rect)
{
    if (WantOldStyle())
        DrawClassicRadioButton(canvas, Centred13(rect), CheckBoxState(), CheckState());
    else
        DrawXPRadioButton(canvas, CheckBoxState(), CheckState(), rect);
}
