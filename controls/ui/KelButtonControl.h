/*
 * Declares a family of buttons on QAbstractButton that paint themselves: a base holding box state,
 * pointer state, alignment and offsets, with a check box and a radio button built on it. Releases
 * of the space bar and the mouse reach the subclasses through the hooks SpaceReleased and
 * MouseReleasedInside; the check box answers both with Toggle, the radio button with
 * SetChecked(true). The look of the box goes through DrawCheckIcon, which both subclasses
 * override. The base keeps FChecked and FCheckState beside Qt's own checked flag, so state has to
 * be read and set through the accessors declared here.
 */
#pragma once

#include "controls/ui/MxStyle.h"

#include <QAbstractButton>
#include <QColor>
#include <QPointer>

class QFont;

enum TLeftRight : int
{
    taLeftJustify = 0,
    taRightJustify = 1
};

enum TTextAlignment : int
{
    talLeft = 0,
    talRight = 1,
    talCenter = 2
};

// The values do not run in screen order: bottom is 1 and centre is 2. Compare for equality, not
// with less-than.
enum TVertAlignment : int
{
    taTopJustify = 0,
    taBottomJustify = 1,
    taVCenter = 2
};

enum TEPaintStyle : int
{
    psNative = 0,
    psOldStyle = 1,
    psXPStyle = 2
};

// The room a radio button or check box needs in front of its caption.
int GetRadioWidth(const QFont& font);

// The classic 13-pixel glyphs, drawn by the program itself.
void DrawClassicCheckBox(QPainter& canvas, const QRect& square, TDrawCheckBoxState state, TCheckBoxState checkState);
void DrawClassicRadioButton(QPainter& canvas, const QRect& square, TDrawCheckBoxState state,
                            TCheckBoxState checkState);

// A button that paints its own box and a caption with markup, and repaints
// only the box column when the painted state changes.
class TKelButtonControl : public QAbstractButton
{
    Q_OBJECT
public:
    explicit TKelButtonControl(QWidget* parent = nullptr);
    ~TKelButtonControl() override;

    TLeftRight Alignment() const { return FAlignment; }
    void SetAlignment(TLeftRight value);
    TTextAlignment AlignmentText() const { return FAlignmentText; }
    void SetAlignmentText(TTextAlignment value);
    TDrawCheckBoxState CheckBoxState() const { return FCheckBoxState; }
    virtual void SetCheckBoxState(TDrawCheckBoxState value);
    // Reads FChecked, not QAbstractButton::isChecked(), which is a separate flag.
    bool Checked() const { return FChecked; }
    virtual void SetChecked(bool value);
    TCheckBoxState CheckState() const { return FCheckState; }
    virtual void SetCheckState(TCheckBoxState value);
    bool IsMouseInControl() const { return FIsMouseInControl; }
    int Offset() const { return FOffset; }
    void SetOffset(int value);
    TEPaintStyle Style() const { return FStyle; }
    void SetStyle(TEPaintStyle value);
    bool UseParentFontNameAndCharset() const { return FUseParentFontNameAndCharset; }
    void SetUseParentFontNameAndCharset(bool value);
    TVertAlignment VertAlignment() const { return FVertAlignment; }
    void SetVertAlignment(TVertAlignment value);
    bool WordWrap() const { return FWordWrap; }
    void SetWordWrap(bool value);
    int YOffset() const { return FYOffset; }
    void SetYOffset(int value);
    QColor Color() const { return FColor; }
    void SetColor(const QColor& value);
    // The text lives in QAbstractButton, so there is no second copy here to keep in step.
    QString Caption() const { return text(); }
    void SetCaption(const QString& value);
    bool WantOldStyle() const;
    // The key of the states last painted.
    int LastPaintedCheckStates() const { return FLastPaintedCheckStates; }
    // The column the box lies in, over the full height.
    QRect BoxColumn() const;
    QSize sizeHint() const override;

    virtual void MxStyleChange(TMxStyle* sender);
    virtual void Toggle();

protected:
    virtual void DrawCheckIcon(QPainter& canvas, const QRect& rect);
    // The release of the space bar; the base clicks.
    virtual void SpaceReleased();
    // A left release while the pointer is over the control, before the click.
    virtual void MouseReleasedInside() {}

    void RefreshStates();
    void RepaintBox(bool force);
    void ApplyParentFont();
    int StatesKey() const;

    bool event(QEvent* e) override;
    bool eventFilter(QObject* watched, QEvent* e) override;
    void changeEvent(QEvent* e) override;
    void paintEvent(QPaintEvent* e) override;
    void enterEvent(QEnterEvent* e) override;
    void leaveEvent(QEvent* e) override;
    void mousePressEvent(QMouseEvent* e) override;
    void mouseMoveEvent(QMouseEvent* e) override;
    void mouseReleaseEvent(QMouseEvent* e) override;
    void keyPressEvent(QKeyEvent* e) override;
    void keyReleaseEvent(QKeyEvent* e) override;
    void focusInEvent(QFocusEvent* e) override;
    void focusOutEvent(QFocusEvent* e) override;
    // QAbstractButton asks this whether a mouse position counts as on the button.
    bool hitButton(const QPoint& pos) const override;

    // Protected while the other fields are private, so a subclass can write it without SetOffset;
    // anything that setter does beyond storing is then up to the subclass.
    int FOffset = 13;

private:
    void WatchParent();

    TLeftRight FAlignment = taLeftJustify;
    TTextAlignment FAlignmentText = talLeft;
    TDrawCheckBoxState FCheckBoxState = dcsNormal;
    bool FChecked = false;
    TCheckBoxState FCheckState = cbUnchecked;
    bool FIsMouseInControl = false;
    // Starts at -1 because no states have been painted yet.
    int FLastPaintedCheckStates = -1;
    TEPaintStyle FStyle = psNative;
    bool FUseParentFontNameAndCharset = true;
    TVertAlignment FVertAlignment = taVCenter;
    bool FWordWrap = false;
    int FYOffset = 2;
    QColor FColor;
    // A QPointer turns null by itself when the watched widget is destroyed, so test it before use.
    QPointer<QWidget> FWatchedParent;
};

class TKelCheckBox : public TKelButtonControl
{
    Q_OBJECT
public:
    explicit TKelCheckBox(QWidget* parent = nullptr);
    bool AllowGrayed() const { return FAllowGrayed; }
    void SetAllowGrayed(bool value);
    // Another name for CheckState(), over the same FCheckState; there is no separate field to
    // update.
    TCheckBoxState State() const { return CheckState(); }
    void SetState(TCheckBoxState value) { SetCheckState(value); }

protected:
    void DrawCheckIcon(QPainter& canvas, const QRect& rect) override;
    void SpaceReleased() override { Toggle(); }
    // Runs before the click, so a handler of the clicked signal already finds the result of the
    // toggle.
    void MouseReleasedInside() override { Toggle(); }

private:
    bool FAllowGrayed = false;
};

// Checking one unchecks the other radio buttons of the same parent.
class TKelRadioButton : public TKelButtonControl
{
    Q_OBJECT
public:
    explicit TKelRadioButton(QWidget* parent = nullptr);
    // Overridden so that the space bar, the mouse and calling code all pass through the one place
    // that deals with the sibling buttons.
    void SetChecked(bool value) override;

protected:
    void DrawCheckIcon(QPainter& canvas, const QRect& rect) override;
    void SpaceReleased() override { SetChecked(true); }
    // Passes true instead of toggling: releasing the mouse on a button that is already checked
    // asks for the state it has and cannot clear it.
    void MouseReleasedInside() override { SetChecked(true); }
};
