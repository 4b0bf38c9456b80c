#pragma once

#include "controls/NumFormat.h"
#include "foundation/decl/misctype.h"

#include <QColor>
#include <QLineEdit>
#include <functional>
#include <memory>

class QPainter;
class TNumEditValidator;

enum TEditAlignment : int
{
    eaLeftJustify = 0,
    eaRightJustify = 1,
    eaCenterJustify = 2,
    eaDecimalJustify = 3
};

enum TEditElementColor : int
{
    elFont = 0,
    elBg = 1
};

enum TNumEditWarning : int
{
    nwNull = 0,
    nwValidate = 1
};

class TCustomNumEdit;
using TNumValidateEvent = std::function<void(TCustomNumEdit* sender, Extended activeValue, bool& valid)>;
using TNumWarningEvent = std::function<void(TCustomNumEdit* sender, TNumEditWarning warning)>;

// Colours while unfocused and while focused.
class TEditColors
{
public:
    QColor FontColor() const { return FFontColor; }
    QColor BgColor() const { return FBgColor; }
    QColor ActiveFontColor() const { return FActiveFontColor; }
    QColor ActiveBgColor() const { return FActiveBgColor; }
    void SetFontColor(const QColor& c);
    void SetBgColor(const QColor& c);
    void SetActiveFontColor(const QColor& c);
    void SetActiveBgColor(const QColor& c);
    std::function<void(TEditElementColor)> OnChange;

private:
    friend class TCustomNumEdit;
    QColor FFontColor, FBgColor, FActiveFontColor, FActiveBgColor;
};

// The two warning texts; "@" in an assigned text becomes a line break.
class TEditWarnings
{
public:
    QString NullWarning() const { return FNullWarning; }
    QString ValidateWarning() const { return FValidateWarning; }
    void SetNullWarning(const QString& text);
    void SetValidateWarning(const QString& text);

private:
    QString FNullWarning, FValidateWarning;
};

// The single-line edit of one Extended value: the display format while
// unfocused, the edit format while typing, a keystroke filter that takes
// only text that can still become a number, range clamps, warnings on
// leaving, Escape restores, decimal-aligned columns.
//
// Text that arrives other than by typing (paste by key or menu, a middle
// click, a drop) is taken only when the resulting text passes the edit
// kind's validity test; otherwise it is refused without a message.
class TCustomNumEdit : public QLineEdit
{
public:
    explicit TCustomNumEdit(QWidget* parent = nullptr);
    ~TCustomNumEdit() override;

    // ---- the operations a descendant may replace ----
    virtual QColor ColorOfElement(TEditElementColor element) const;
    virtual Extended CalcShowValue(Extended value) const { return value; }
    virtual Extended CalcValue(Extended value) const { return value; }
    virtual QString FormatString(Extended value, const TCustomNumFormat& format) const;
    // Raises EMxException for a text that is no number.
    virtual Extended UnFormatString(const QString& text) const;
    virtual void DoRestoreOnESC() { RestoreValue(this); }
    // Back to the value from before the editing; selects the text.
    virtual void RestoreValue(QObject* sender);
    // Draws the display text while the edit is not active.
    virtual void Paint(QPainter& canvas);

    // ---- value ----
    Extended Value() const { return FValue; }
    void SetValue(Extended value);
    Extended OldValue() const { return FOldValue; }
    void RefreshText();
    bool Validate();
    Extended TestRange(Extended value) const;
    QString DisplayText() const;
    bool Active() const { return FActive; }
    bool Empty() const { return FEmpty; }

    // ---- formats ----
    TDisplayNumFormat& DisplayFormat() { return FDisplayFormat; }
    TEditNumFormat& EditFormat() { return FEditFormat; }
    const TDisplayNumFormat& DisplayFormat() const { return FDisplayFormat; }
    const TEditNumFormat& EditFormat() const { return FEditFormat; }
    TEditColors& Colors() { return FColors; }
    TEditWarnings& Warnings() { return FWarnings; }

    // ---- settings ----
    Extended MinValue() const { return FMinValue; }
    Extended MaxValue() const { return FMaxValue; }
    void SetMinValue(Extended value) { FMinValue = TestRange(value); }
    void SetMaxValue(Extended value) { FMaxValue = TestRange(value); }
    TEditAlignment Alignment() const { return FAlignment; }
    void SetAlignment(TEditAlignment value);
    bool EditAlign() const { return FEditAlign; }
    void SetEditAlign(bool value);
    bool Null = true;
    bool Warn = true;
    bool RestoreOnESC = true;
    bool TabOnReturn = true;
    bool AutoSelect = true;
    // The single black border; without it the edit has none and needs less width.
    bool SingleBorder() const { return FSingleBorder; }
    void SetSingleBorder(bool value);
    bool UseMinWidth() const { return FUseMinWidth; }
    void SetUseMinWidth(bool value);
    bool ForceMinWidth() const { return FForceMinWidth; }
    void SetForceMinWidth(bool value);

    // ---- layout ----
    int LeftMargin() const { return FLeftMargin; }
    int MaxLeftMargin() const { return FMaxLeftMargin; }
    int RightMargin() const { return FRightMargin; }
    int MaxRightMargin() const { return FMaxRightMargin; }
    void SetLeftMargin(int value);
    void SetMaxLeftMargin(int value);
    void SetRightMargin(int value);
    void SetMaxRightMargin(int value);
    void SetEditRect();
    int MinWidth() const;
    static int CalcMinWidth(const QFont& font, int leftMargin, int rightMargin, const TCustomNumFormat& format,
                            bool singleBorder);

    // ---- notifications ----
    TNumValidateEvent OnValidate;
    std::function<void()> OnValueChange;
    TNumWarningEvent OnWarning;

protected:
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void keyReleaseEvent(QKeyEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void dropEvent(QDropEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void changeEvent(QEvent* event) override;

    void ColorChange(TEditElementColor element);
    void FormatChange();
    virtual void DoEnter();
    virtual void DoExit();
    // A typed character (or backspace) passed the keystroke filter and is about to be inserted.
    virtual void KeyAccepted() {}
    void SetEmpty(bool value) { FEmpty = value; }

private:
    friend class TNumEditValidator;
    // Step after an editing key: an exponent letter deleted takes its tail
    // along; anything else that spoils a valid text is undone.
    void EditingKey(QKeyEvent* event);
    bool CharKey(QKeyEvent* event);
    void UpdateLiveValue();
    // Leaves the editing once the window's focus is found elsewhere after another window or a popup had it.
    void AwaitFocusBack();
    void ApplyColors();
    void ApplyMinWidth();
    bool TakesText(const QString& result) const;
    void PaintDecimalJustified(QPainter& canvas, const QRect& r, const QString& text);

    TEditColors FColors;
    TEditWarnings FWarnings;
    TDisplayNumFormat FDisplayFormat;
    TEditNumFormat FEditFormat;
    std::unique_ptr<TNumEditValidator> FValidator;
    Extended FValue = 0;
    Extended FOldValue = 0;
    Extended FMinValue = -9E+99L;
    Extended FMaxValue = 9E+99L;
    TEditAlignment FAlignment = eaLeftJustify;
    bool FEditAlign = false;
    bool FSingleBorder = true;
    bool FUseMinWidth = true;
    bool FForceMinWidth = false;
    int FLeftMargin = 0, FMaxLeftMargin = 0, FRightMargin = 0, FMaxRightMargin = 0;
    bool FCreated = false;
    bool FIsLoaded = false;
    bool FActive = false;
    bool FEmpty = false;
    bool FRefreshing = false;
    bool FHasExponent = false;
    bool FRefocus = false;    // the focus comes back after a failed exit
    bool FUncheckedEdit = false; // an editing key runs; its result is checked afterwards
    QMetaObject::Connection FFocusBack;
};

class TNumEdit : public TCustomNumEdit
{
public:
    explicit TNumEdit(QWidget* parent = nullptr) : TCustomNumEdit(parent) {}
};

// The edit of scientific values, decimal-aligned.
class TScienceNumEdit : public TCustomNumEdit
{
public:
    explicit TScienceNumEdit(QWidget* parent = nullptr);
    int SignificantDigits() const { return DisplayFormat().SignificantDigits(); }
    void SetSignificantDigits(int value);
};
