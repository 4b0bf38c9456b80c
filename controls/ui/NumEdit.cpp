/*
 * A line edit that keeps a number beside its text, shown in the display format at rest and in the
 * edit format while it is being edited. Gaining focus runs DoEnter, which remembers the value for
 * Escape. Input is checked against the number kind of the edit format, and UpdateLiveValue then
 * carries readable text into FValue. Losing focus runs DoExit, which validates and either returns
 * to the display text or takes the focus back. FActive tells the two states apart and selects
 * format, colours, margins and painter, so it has to be set before the methods that refresh these.
 * The last class is a preset for scientific numbers.
 */
#include "controls/ui/NumEdit.h"

#include "foundation/decl/MxExceptions.h"
#include "foundation/ui/KelDictionary.h"
#include "foundation/ui/UiService.h"

#include <QApplication>
#include <QClipboard>
#include <QDropEvent>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QLocale>
#include <QMimeData>
#include <QPainter>
#include <QTimer>
#include <QValidator>
#include <algorithm>
#include <cmath>
#include <vector>

// Guards every way text enters the edit besides typing: a change that
// leaves a text the edit's kind cannot read is refused.
class TNumEditValidator : public QValidator
{
public:
    explicit TNumEditValidator(TCustomNumEdit& edit) : FEdit(edit) {}
    State validate(QString& input, int&) const override
    {
        // The answer is never Intermediate, so a half-typed number must itself count as valid
        // number text. FUncheckedEdit opens the gate while EditingKey lets Qt apply a key that it
        // checks afterwards.
        return FEdit.FUncheckedEdit || FEdit.TakesText(input) ? Acceptable : Invalid;
    }

private:
    TCustomNumEdit& FEdit;
};

namespace {

constexpr int cMaxTextLength = 26;

// Warning texts mark a line break with '@', which becomes a carriage return here.
QString ReplaceAt(const QString& text)
{
    QString t = text;
    t.replace(u'@', u'\r');
    return t;
}

int Width(const QFontMetrics& fm, const QString& s)
{
    return fm.horizontalAdvance(s);
}

// The focused edit's own alignment; decimal-aligned numbers edit right-aligned.
Qt::Alignment QtAlignmentOf(TEditAlignment a)
{
    switch (a) {
    case eaLeftJustify:
        return Qt::AlignLeft;
    case eaCenterJustify:
        return Qt::AlignHCenter;
    case eaRightJustify:
    case eaDecimalJustify:
        break;
    }
    return Qt::AlignRight;
}

// Sample digits for measuring widths. Callers pass computed counts, so zero or less gives an empty
// string.
QString Eights(int n)
{
    return n > 0 ? QString(n, u'8') : QString();
}

} // namespace

// ---- TEditColors, TEditWarnings ----

void TEditColors::SetFontColor(const QColor& c)
{
    // Setting the same colour again raises no event. The event names only font or background, not
    // whether the resting or the active colour changed.
    if (c == FFontColor) return;
    FFontColor = c;
    if (OnChange) OnChange(elFont);
}

void TEditColors::SetBgColor(const QColor& c)
{
    if (c == FBgColor) return;
    FBgColor = c;
    if (OnChange) OnChange(elBg);
}

void TEditColors::SetActiveFontColor(const QColor& c)
{
    if (c == FActiveFontColor) return;
    FActiveFontColor = c;
    if (OnChange) OnChange(elFont);
}

void TEditColors::SetActiveBgColor(const QColor& c)
{
    if (c == FActiveBgColor) return;
    FActiveBgColor = c;
    if (OnChange) OnChange(elBg);
}

void TEditWarnings::SetNullWarning(const QString& text)
{
    FNullWarning = ReplaceAt(text);
}

void TEditWarnings::SetValidateWarning(const QString& text)
{
    FValidateWarning = ReplaceAt(text);
}

// ---- TCustomNumEdit ----

TCustomNumEdit::TCustomNumEdit(QWidget* parent) : QLineEdit(parent)
{
    // The flat single border is drawn by the edit itself; the text area lies
    // one pixel inside it.
    setFrame(false);
    setContentsMargins(1, 1, 1, 1);
    setMaxLength(cMaxTextLength);

    // Written straight to the fields while OnChange is still unset, so these starting values do
    // not run ColorChange.
    FColors.FFontColor = FColors.FActiveFontColor = palette().color(QPalette::Text);
    FColors.FBgColor = FColors.FActiveBgColor = palette().color(QPalette::Base);
    FColors.OnChange = [this](TEditElementColor e) { ColorChange(e); };

    FDisplayFormat.SetNumberFormat(nfScientific);
    FDisplayFormat.SetMaxDigits(10);
    FDisplayFormat.SetSignificantDigits(5);
    FDisplayFormat.SetMinDigits(2);
    FDisplayFormat.SetMaxPosFloatDigits(6);
    FDisplayFormat.SetMaxNegFloatDigits(3);
    FDisplayFormat.SetExpStep(3);
    FDisplayFormat.SetThousandSeparator(true);

    FEditFormat.SetNumberFormat(nfScientific);
    FEditFormat.SetMaxDigits(20);
    FEditFormat.SetSignificantDigits(14);
    FEditFormat.SetMinDigits(0);
    FEditFormat.SetMaxPosFloatDigits(6);
    FEditFormat.SetMaxNegFloatDigits(3);
    FEditFormat.SetExpStep(3);

    // Attached only now, so that the setters above cannot run FormatChange on half-filled formats.
    FDisplayFormat.OnChange = [this] { FormatChange(); };
    FEditFormat.OnChange = [this] { FormatChange(); };

    FWarnings.SetNullWarning(QStringLiteral("Sie duerfen keine \"0\" eingeben!"));
    FWarnings.SetValidateWarning(QStringLiteral("Ungueltiger Wert!"));

    FValidator = std::make_unique<TNumEditValidator>(*this);
    setValidator(FValidator.get());
    setText(FormatString(CalcShowValue(FValue), FDisplayFormat));

    // Until both flags are set, SetEditRect, ApplyMinWidth and resizeEvent do no layout work. The
    // two calls below make up for what was skipped.
    FCreated = true;
    FIsLoaded = true;
    ApplyMinWidth();
    SetEditRect();
}

TCustomNumEdit::~TCustomNumEdit()
{
    // The validator is a member and dies before the QLineEdit base, so the base must let go of it
    // first.
    setValidator(nullptr);
}

QColor TCustomNumEdit::ColorOfElement(TEditElementColor element) const
{
    // An edit switched off, itself or through the box it sits in, must look so: it draws its own face and would
    // otherwise keep the colours of one that takes input.
    if (!isEnabled()) {
        // Taken from the application, since the edit's own palette is overwritten by ApplyColors
        // with the result of this method.
        const QPalette app = QApplication::palette();
        return element == elFont ? app.color(QPalette::Disabled, QPalette::Text) : app.color(QPalette::Button);
    }
    if (element == elFont) return FActive ? FColors.FActiveFontColor : FColors.FFontColor;
    return FActive ? FColors.FActiveBgColor : FColors.FBgColor;
}

QString TCustomNumEdit::FormatString(Extended value, const TCustomNumFormat& format) const
{
    return FormatNumber(value, format, FEditFormat.NumberFormat());
}

Extended TCustomNumEdit::UnFormatString(const QString& text) const
{
    return ::UnFormatString(text, FEditFormat.SignificantDigits());
}

void TCustomNumEdit::RestoreValue(QObject*)
{
    SetValue(FOldValue);
    // SetValue leaves the text alone when the value is unchanged, yet the typed text may differ or
    // be unreadable, so it is rebuilt in any case.
    RefreshText();
    update();
    selectAll();
}

// Stores the value as given, without range test or validation. The text is refreshed before
// OnValueChange, so a handler finds both in step.
void TCustomNumEdit::SetValue(Extended value)
{
    // Exact comparison; NaN, which equals nothing, counts as unchanged when both are NaN.
    if (value == FValue || (std::isnan(value) && std::isnan(FValue))) return;
    FValue = value;
    RefreshText();
    if (OnValueChange) OnValueChange();
}

void TCustomNumEdit::RefreshText()
{
    // setText emits textChanged, and a handler of it may lead back here; the flag stops that loop.
    if (FRefreshing) return;
    FRefreshing = true;
    const QString t = FormatString(CalcShowValue(FValue), FActive ? static_cast<const TCustomNumFormat&>(FEditFormat)
                                                                  : FDisplayFormat);
    // setText moves the cursor and drops selection and undo history, so equal text is left alone.
    if (t != text()) setText(t);
    update();
    FRefreshing = false;
}

QString TCustomNumEdit::DisplayText() const
{
    return FormatString(CalcShowValue(FValue), FDisplayFormat);
}

Extended TCustomNumEdit::TestRange(Extended value) const
{
    return ::TestRange(value, FEditFormat.NumberFormat());
}

// Checks in order: read-only passes, zero needs Null, then OnValidate may refuse, and last comes
// the inclusive range. With limits 1 and 10 the value 10 passes and 10.5 fails. OnWarning is
// raised even when Warn is off; Warn controls only the message box.
bool TCustomNumEdit::Validate()
{
    if (isReadOnly()) return true;
    if (FValue == 0 && !Null) {
        if (OnWarning) OnWarning(this, nwNull);
        if (Warn) KelMessageDlg(FWarnings.NullWarning(), mtError, MsgButtons({mbOK}), 0);
        return false;
    }
    bool valid = true;
    if (OnValidate) OnValidate(this, FValue, valid);
    // NaN fails here, as each comparison with it is false. A handler can refuse a value but cannot
    // let one through that lies outside the limits.
    if (valid) valid = FMinValue <= FValue && FValue <= FMaxValue;
    if (!valid) {
        if (Warn) KelMessageDlg(FWarnings.ValidateWarning(), mtError, MsgButtons({mbOK}), 0);
        if (OnWarning) OnWarning(this, nwValidate);
    }
    return valid;
}

void TCustomNumEdit::SetAlignment(TEditAlignment value)
{
    if (value == FAlignment) return;
    FAlignment = value;
    // Concerns the focused edit only; at rest Paint follows FAlignment in any case.
    if (FEditAlign) setAlignment(QtAlignmentOf(value));
    update();
}

void TCustomNumEdit::SetEditAlign(bool value)
{
    if (value == FEditAlign) return;
    FEditAlign = value;
    setAlignment(value ? QtAlignmentOf(FAlignment) : Qt::AlignLeft);
}

void TCustomNumEdit::SetSingleBorder(bool value)
{
    if (value == FSingleBorder) return;
    FSingleBorder = value;
    ApplyMinWidth();
    update();
}

// Only ever widens, while SetForceMinWidth also narrows: with a minimum of 90 and a width of 120
// this one changes nothing and the other resizes to 90. Repeating the same value applies the width
// again.
void TCustomNumEdit::SetUseMinWidth(bool value)
{
    FUseMinWidth = value;
    if (value && MinWidth() > width()) {
        resize(MinWidth(), height());
        SetEditRect();
    }
}

void TCustomNumEdit::SetForceMinWidth(bool value)
{
    FForceMinWidth = value;
    if (value && MinWidth() != width()) {
        resize(MinWidth(), height());
        SetEditRect();
    }
}

void TCustomNumEdit::SetLeftMargin(int value)
{
    FLeftMargin = value;
    // The maximum is never below the margin. Raising the margin pulls it up; lowering the margin
    // leaves it.
    if (FMaxLeftMargin < value) FMaxLeftMargin = value;
    SetEditRect();
}

void TCustomNumEdit::SetMaxLeftMargin(int value)
{
    // With a margin of 6, asking for 4 gives 6.
    const int v = std::max(value, FLeftMargin);
    if (v == FMaxLeftMargin) return;
    FMaxLeftMargin = v;
    update();
}

void TCustomNumEdit::SetRightMargin(int value)
{
    FRightMargin = value;
    if (FMaxRightMargin < value) FMaxRightMargin = value;
    SetEditRect();
}

void TCustomNumEdit::SetMaxRightMargin(int value)
{
    const int v = std::max(value, FRightMargin);
    if (v == FMaxRightMargin) return;
    FMaxRightMargin = v;
    update();
}

void TCustomNumEdit::SetEditRect()
{
    // Reached from setters and font events too, which can come before construction is finished.
    if (!FCreated || !FIsLoaded) return;
    // Qt keeps 2 pixels between the text margins and the text: the active
    // text starts at LeftMargin + 2, as the formatting rectangle asks.
    if (FActive)
        setTextMargins(FLeftMargin, 0, FRightMargin, 0);
    else
        setTextMargins(std::max(0, FMaxLeftMargin - 2), 0, FMaxRightMargin, 0);
    update();
}

// Width needed for the longest expected number, measured with sample digits. Margins and border
// are added after the lookup and so are not part of the key. The list is shared and has no lock,
// so calls belong in the GUI thread.
int TCustomNumEdit::CalcMinWidth(const QFont& font, int leftMargin, int rightMargin,
                                 const TCustomNumFormat& format, bool singleBorder)
{
    // Every field asks on each refresh, and shaping the digits costs more than the rest of a refresh: the
    // widths are kept per font and format (a window has a few of each).
    struct TKnown
    {
        QFont Font;
        int Format;
        int Digits;
        QString Point;
        int Width;
    };
    static std::vector<TKnown> known;
    // Digit count and decimal point influence only the scientific width; neutral values let the
    // other kinds share one entry per font.
    const bool scientific = format.NumberFormat() == nfScientific;
    const int digits = scientific ? format.MaxPosFloatDigits() : 0;
    const QString point = scientific ? QLocale().decimalPoint() : QString();
    auto it = std::find_if(known.begin(), known.end(), [&](const TKnown& k) {
        return k.Format == int(format.NumberFormat()) && k.Digits == digits && k.Point == point && k.Font == font;
    });
    if (it == known.end()) {
        // Bounds the memory: at 64 entries the list starts again from empty.
        if (known.size() >= 64) known.clear();
        const QFontMetrics fm(font);
        int w = 0;
        switch (format.NumberFormat()) {
        case nfFloat:
            w = Width(fm, u'+' + Eights(16));
            break;
        case nfInteger:
            w = Width(fm, u'+' + Eights(11));
            break;
        case nfScientific:
            // With 6 digits this adds the width of "+E+88888888" and that of the decimal point
            // with five eights.
            w = Width(fm, QStringLiteral("+E+88") + Eights(digits)) + Width(fm, point + Eights(5));
            break;
        }
        // Insertion may move the storage, so the iterator is taken from insert.
        it = known.insert(known.end(), TKnown{font, int(format.NumberFormat()), digits, point, w});
    }
    return it->Width + leftMargin + rightMargin + 2 + (singleBorder ? 4 : 0);
}

int TCustomNumEdit::MinWidth() const
{
    // Uses the display format and the maximum margins in both states, so entering the edit does
    // not change the width it asks for.
    return CalcMinWidth(font(), FMaxLeftMargin, FMaxRightMargin, FDisplayFormat, FSingleBorder);
}

void TCustomNumEdit::ApplyMinWidth()
{
    // The resize below comes back through resizeEvent, which then finds the width right and posts
    // nothing further.
    if (!FCreated || !FIsLoaded) return;
    const int m = MinWidth();
    if ((FUseMinWidth && m > width()) || (FForceMinWidth && m != width())) resize(m, height());
    SetEditRect();
}

// Serves Qt's own painting of the focused edit; at rest Paint asks ColorOfElement directly.
void TCustomNumEdit::ApplyColors()
{
    QPalette p = palette();
    p.setColor(QPalette::Text, ColorOfElement(elFont));
    p.setColor(QPalette::Base, ColorOfElement(elBg));
    setPalette(p);
}

void TCustomNumEdit::ColorChange(TEditElementColor element)
{
    QPalette p = palette();
    if (element == elFont) {
        p.setColor(QPalette::Text, FColors.FFontColor);
        // Assigned to the field and not through SetBgColor, so no second change event is raised.
        FColors.FBgColor = p.color(QPalette::Base);
    } else {
        FColors.FFontColor = p.color(QPalette::Text);
        p.setColor(QPalette::Base, FColors.FBgColor);
    }
    setPalette(p);
    update();
}

void TCustomNumEdit::FormatChange()
{
    // The edit format is never wider than the display format.
    if (FDisplayFormat.NumberFormat() == nfFloat && FEditFormat.NumberFormat() == nfScientific)
        FEditFormat.SetNumberFormat(nfFloat);
    // Should this call lead back here through the edit format's OnChange, the nested run finds
    // both kind tests false and ends.
    if (FDisplayFormat.NumberFormat() == nfInteger && FEditFormat.NumberFormat() != nfInteger)
        FEditFormat.SetNumberFormat(nfInteger);
    // A clamp of a narrower kind opens up again when the kind widens.
    if (FMinValue == -cMaxFloat || FMinValue == -cMaxInteger) FMinValue = -cMaxScientific;
    // TestRange brings the reopened limit down to what the current kind allows. A limit such as -5
    // does not match the constants above and is not reopened.
    FMinValue = TestRange(FMinValue);
    if (FMaxValue == cMaxFloat || FMaxValue == cMaxInteger) FMaxValue = cMaxScientific;
    FMaxValue = TestRange(FMaxValue);
    RefreshText();
    ApplyMinWidth();
    update();
}

// The common test for the validator, drops and middle-click pastes: the whole resulting text must
// fit the length and read as the edit format's kind.
bool TCustomNumEdit::TakesText(const QString& result) const
{
    return result.size() <= maxLength() && IsValidNumberText(result, FEditFormat.NumberFormat());
}

void TCustomNumEdit::UpdateLiveValue()
{
    if (!FActive) return;
    try {
        // Bypasses SetValue, which would reformat the text under the cursor. OnValueChange is not
        // raised here but follows in DoExit.
        FValue = TestRange(CalcValue(UnFormatString(text())));
    } catch (const EMxException&) {
        // Text that cannot be read leaves the value as it was.
    }
}

void TCustomNumEdit::DoEnter()
{
    // Comes first: colours, text format and margins below all depend on it.
    FActive = true;
    ApplyColors();
    RefreshText();
    if (AutoSelect)
        selectAll();
    else
        deselect();
    // After a failed exit the value from before the editing stays the one Escape restores.
    if (!FRefocus) FOldValue = FValue;
    FRefocus = false;
    SetEditRect();
}

void TCustomNumEdit::DoExit()
{
    // Noted before RefreshText replaces what the user left in the field.
    FEmpty = text().trimmed().remove(u' ').isEmpty();
    try {
        FValue = TestRange(CalcValue(UnFormatString(text())));
    } catch (const EMxException&) {
    }
    // Raised on each exit, changed or not, because live typing has altered the value silently.
    if (OnValueChange) OnValueChange();
    if (!Validate()) {
        // After a failed check FActive stays true and the typed text remains. The focus change is
        // still under way, so taking the focus back waits for the event loop.
        FRefocus = true;
        QTimer::singleShot(0, this, [this] {
            // DoEnter clears the flag, so if editing has resumed before the timer fires there is
            // nothing left to do.
            if (!FRefocus) return;
            setFocus(Qt::OtherFocusReason);
            // Normally setFocus has run DoEnter through focusInEvent and cleared the flag. This
            // call covers an edit that already had the focus and got no event.
            if (hasFocus() && FRefocus) DoEnter();
        });
    } else {
        FActive = false;
        RefreshText();
    }
    ApplyColors();
    SetEditRect();
}

void TCustomNumEdit::focusInEvent(QFocusEvent* event)
{
    QLineEdit::focusInEvent(event);
    // Coming back to the window does not start a new editing.
    if (event->reason() == Qt::ActiveWindowFocusReason && FActive && !FRefocus) return;
    DoEnter();
}

void TCustomNumEdit::focusOutEvent(QFocusEvent* event)
{
    QLineEdit::focusOutEvent(event);
    // Another window or a popup taking over is no exit from the field.
    if (event->reason() == Qt::ActiveWindowFocusReason || event->reason() == Qt::PopupFocusReason) {
        // The edit stays active, so only a later focus change can tell whether the editing goes
        // on.
        if (FActive) AwaitFocusBack();
        return;
    }
    if (FActive) DoExit();
}

void TCustomNumEdit::AwaitFocusBack()
{
    // One watch at a time, however often the window loses the focus.
    if (FFocusBack) return;
    // A click into the window while another one is active moves its focus without telling this edit: when the
    // focus comes back to the window elsewhere, the editing here has ended.
    FFocusBack = connect(qApp, &QApplication::focusChanged, this, [this](QWidget*, QWidget* now) {
        // No focus at all, or focus in some other window, decides nothing yet, so the watch goes
        // on.
        if (!now || (now != this && now->window() != window())) return;
        // Ended before DoExit, which may open a message box and move the focus again.
        disconnect(FFocusBack);
        FFocusBack = {};
        if (now != this && FActive && !hasFocus()) DoExit();
    });
}

// Works out the text the key would produce and returns true if Qt may apply it. Except for
// Backspace the event must carry text, which keyPressEvent checks beforehand.
bool TCustomNumEdit::CharKey(QKeyEvent* event)
{
    if (isReadOnly()) return false;
    const bool backspace = event->key() == Qt::Key_Backspace;
    const QString current = text();
    // Without a selection the key acts at the cursor with length 0.
    const int selStart = hasSelectedText() ? selectionStart() : cursorPosition();
    const int selLength = hasSelectedText() ? static_cast<int>(selectedText().size()) : 0;
    const QString predicted =
        PredictKeyText(current, selStart, selLength, backspace ? QChar() : event->text().at(0), backspace);
    if (IsValidNumberText(predicted, FEditFormat.NumberFormat())) {
        FHasExponent = predicted.contains(u'E', Qt::CaseInsensitive);
        return true;
    }
    if (backspace && FHasExponent) {
        // Backspace over the exponent letter takes the exponent with it.
        const qsizetype e = current.indexOf(u'E', 0, Qt::CaseInsensitive);
        const QString tail = e >= 0 ? current.mid(e) : QString();
        const qsizetype at = tail.isEmpty() ? -1 : predicted.indexOf(tail);
        // If the exponent is still whole in the predicted text, the part before it is kept.
        // Otherwise the old text is cut at the E: Backspace behind the E of "1.5E+3" would give
        // "1.5+3" and leaves "1.5" instead.
        setText(at >= 0 ? predicted.left(at) : current.left(std::max<qsizetype>(e, 0)));
        setCursorPosition(static_cast<int>(text().size()));
        FHasExponent = false;
    }
    return false;
}

// For keys whose effect is not predicted, such as Delete or Cut: Qt applies the key first, then a
// result that broke a valid number is repaired.
void TCustomNumEdit::EditingKey(QKeyEvent* event)
{
    const QString before = text();
    const int cursor = cursorPosition();
    const int selStart = selectionStart();
    const int selLength = static_cast<int>(selectedText().size());
    FHasExponent = before.contains(u'E', Qt::CaseInsensitive);
    // Without this the validator would refuse the change, and the case of a deleted exponent
    // letter could not be seen below. It covers the base call only.
    FUncheckedEdit = true;
    QLineEdit::keyPressEvent(event);
    FUncheckedEdit = false;
    const QString after = text();
    if (!IsValidEFloat(after) && IsValidEFloat(before)) {
        // The letter E was removed: Delete in front of it turns "1.5E+3" into "1.5+3", and "1.5"
        // is kept.
        if (!after.contains(u'E', Qt::CaseInsensitive) && FHasExponent) {
            setText(before.left(before.indexOf(u'E', 0, Qt::CaseInsensitive)));
            setCursorPosition(static_cast<int>(text().size()));
        } else {
            setText(before);
            // selectionStart() is -1 when nothing was selected; then only the cursor is put back.
            if (selStart >= 0)
                setSelection(selStart, selLength);
            else
                setCursorPosition(cursor);
        }
    }
}

void TCustomNumEdit::keyPressEvent(QKeyEvent* event)
{
    const int key = event->key();
    if (key == Qt::Key_Return || key == Qt::Key_Enter) {
        // Return is consumed here and does not reach QLineEdit, which therefore emits no
        // returnPressed for it.
        event->accept();
        if (TabOnReturn) focusNextChild();
        return;
    }
    // CharKey relies on this when it refuses a Backspace, so it must describe the text before the
    // key.
    FHasExponent = text().contains(u'E', Qt::CaseInsensitive);
    if (key == Qt::Key_Escape && !isReadOnly() && RestoreOnESC) {
        event->accept();
        DoRestoreOnESC();
        return;
    }
    if (event->matches(QKeySequence::Copy) || event->matches(QKeySequence::Paste)) {
        // A paste goes through the validator: refused unless the result is a number text.
        QLineEdit::keyPressEvent(event);
    } else if (event->matches(QKeySequence::Cut)) {
        // A cut can take the exponent letter out, so it needs the repair.
        EditingKey(event);
    } else if (key == Qt::Key_Backspace && event->modifiers() == Qt::NoModifier) {
        if (CharKey(event)) {
            KeyAccepted();
            QLineEdit::keyPressEvent(event);
        }
        // Accepted even when refused, so that the key does not travel on to the parent widget.
        event->accept();
    } else if (!event->text().isEmpty() && event->text().at(0).isPrint() &&
               !(event->modifiers() & (Qt::ControlModifier | Qt::AltModifier))) {
        if (CharKey(event)) {
            KeyAccepted();
            QLineEdit::keyPressEvent(event);
        }
        event->accept();
    } else {
        EditingKey(event);
    }
    UpdateLiveValue();
}

void TCustomNumEdit::keyReleaseEvent(QKeyEvent* event)
{
    QLineEdit::keyReleaseEvent(event);
    UpdateLiveValue();
}

void TCustomNumEdit::mouseReleaseEvent(QMouseEvent* event)
{
    const QClipboard* clipboard = QGuiApplication::clipboard();
    // A middle click pastes the selection on platforms that have one. The result is worked out
    // beforehand, and a click that would spoil the number is swallowed.
    if (event->button() == Qt::MiddleButton && clipboard->supportsSelection()) {
        const QString insert = clipboard->text(QClipboard::Selection);
        const int at = cursorPositionAt(event->position().toPoint());
        if (!TakesText(text().left(at) + insert + text().mid(at))) {
            event->accept();
            return;
        }
    }
    QLineEdit::mouseReleaseEvent(event);
    UpdateLiveValue();
}

void TCustomNumEdit::dropEvent(QDropEvent* event)
{
    const QString insert = event->mimeData() ? event->mimeData()->text() : QString();
    const int at = cursorPositionAt(event->position().toPoint());
    // Judged as an insertion at the drop point; a refused drop is left unaccepted for its source.
    if (isReadOnly() || !TakesText(text().left(at) + insert + text().mid(at))) {
        event->ignore();
        return;
    }
    QLineEdit::dropEvent(event);
    UpdateLiveValue();
}

void TCustomNumEdit::resizeEvent(QResizeEvent* event)
{
    QLineEdit::resizeEvent(event);
    if (!FCreated || !FIsLoaded) return;
    const int m = MinWidth();
    // Resizing is put off until this event is done, and ApplyMinWidth tests the width again by
    // then.
    if ((FUseMinWidth && m > width()) || (FForceMinWidth && m != width()))
        QTimer::singleShot(0, this, [this] { ApplyMinWidth(); });
}

void TCustomNumEdit::changeEvent(QEvent* event)
{
    QLineEdit::changeEvent(event);
    if (event->type() == QEvent::FontChange) SetEditRect();
    // Qt also sends this when a parent is switched on or off, so the edit follows the box it sits
    // in.
    if (event->type() == QEvent::EnabledChange) {
        ApplyColors();
        update();
    }
}

void TCustomNumEdit::paintEvent(QPaintEvent* event)
{
    // The focused edit needs Qt's cursor and selection, so Qt paints it and only the border is
    // added on top. At rest the text is drawn by Paint, which can align on the decimal point.
    if (FActive) {
        QLineEdit::paintEvent(event);
        if (!FSingleBorder) return;
        QPainter frame(this);
        frame.setPen(Qt::black);
        frame.drawRect(rect().adjusted(0, 0, -1, -1));
        return;
    }
    QPainter canvas(this);
    Paint(canvas);
}

void TCustomNumEdit::Paint(QPainter& canvas)
{
    canvas.setFont(font());
    // The flat single border, then the area inside it.
    canvas.fillRect(rect(), ColorOfElement(elBg));
    if (FSingleBorder) {
        canvas.setPen(Qt::black);
        canvas.drawRect(rect().adjusted(0, 0, -1, -1));
    }
    // R: the formatting rectangle (in client coordinates, one pixel inside
    // the frame) grown by one pixel; right and bottom exclusive.
    const int clientWidth = width() - 2;
    // The second corner of a QRect is inclusive. With width 100 and maximum margins 4 and 2 this
    // runs from 4 to 97, is 94 wide, and gives 98 for right below.
    const QRect r(QPoint(1 + FMaxLeftMargin - 1, 0), QPoint(1 + clientWidth - FMaxRightMargin, height() - 1));
    canvas.setClipRect(rect().adjusted(1, 1, -1, -1));
    canvas.setPen(ColorOfElement(elFont));
    const QString t = text();
    const QFontMetrics fm(font());
    const int right = r.left() + r.width();
    // Centred vertically like the focused edit, so that the text does not jump on entry.
    const int baseline = (height() - fm.height()) / 2 + fm.ascent();
    switch (FAlignment) {
    case eaLeftJustify:
        canvas.drawText(QPoint(r.left() + 1, baseline), t);
        break;
    case eaRightJustify:
        canvas.drawText(QPoint(right - 2 - fm.horizontalAdvance(t), baseline), t);
        break;
    case eaCenterJustify: {
        const int from = FMaxLeftMargin;
        const int to = width() - FMaxRightMargin;
        canvas.drawText(QPoint(from + (to - from - fm.horizontalAdvance(t)) / 2, baseline), t);
        break;
    }
    case eaDecimalJustify:
        // The rectangle has no height; its top carries the baseline.
        PaintDecimalJustified(canvas, QRect(r.left(), baseline, r.width(), 0), t);
        break;
    }
}

// Draws mantissa, E and exponent separately, so that edits of equal width, font and format line up
// in a column at the decimal point and at the E.
void TCustomNumEdit::PaintDecimalJustified(QPainter& canvas, const QRect& r, const QString& text)
{
    const QFontMetrics fm(font());
    const int baseline = r.top();
    const int right = r.left() + r.width();
    const TCustomNumFormat& f = FDisplayFormat;
    const QString sep = QLocale().decimalPoint();
    const QString thousands = QLocale().groupSeparator();

    const qsizetype e = text.indexOf(u'E');
    const QString mantissa = e >= 0 ? text.left(e) : text;
    const QString tail = e >= 0 ? text.mid(e + 1) : QString();
    // For "12.5" this is 3, so left(p) gives the integer part with its separator.
    const qsizetype p = text.indexOf(sep) + 1; // 1-based; 0 = none

    const int s = f.SignificantDigits();
    int dExp = f.MaxDigits();
    int dPlain = f.MaxDigits();
    if (s > 0) {
        // Fraction digits to reserve, with and without exponent. With 5 significant, 1 to 8 digits
        // and 3 negative places, dExp is 5 and dPlain is 7.
        dExp = std::max(f.MinDigits(), std::min(f.MaxDigits(), s - 1)) + 1;
        dPlain = std::max(f.MinDigits(), std::min(f.MaxDigits(), std::max(s + f.MaxNegFloatDigits() - 1, s - 1)));
    }
    // Right end of the exponent. It moves left of right - 2 only when the extra plain digits are
    // wider than "E+88".
    const int anchor = std::min(right - 2 + Width(fm, QStringLiteral("E+88")) - Width(fm, Eights(dPlain - dExp)),
                                right - 2);
    const bool scientific = f.NumberFormat() == nfScientific;
    const int xE = scientific ? anchor - Width(fm, QStringLiteral("E+88")) : -2;
    // Eight places when the group separator is one character. For "12.5" the first 9 - 3 = 6 are
    // skipped, which leaves the last two for "12".
    const QString field = QStringLiteral("-888") + thousands + QStringLiteral("888");

    int x = 0;
    if (p > 0) {
        const QString upToSep = text.left(p);
        if (scientific && e >= 0)
            x = xE - Width(fm, upToSep + Eights(std::max(dExp, 5)));
        else if (scientific)
            x = r.left() + Width(fm, field.left(std::max<qsizetype>(0, 9 - p)));
        else
            x = right - 2 - Width(fm, upToSep + Eights(f.MaxDigits()));
    } else if (scientific) {
        // The comma stands in for the missing separator, so whole numbers line up with those that
        // have a fraction.
        x = xE - Width(fm, mantissa + u',' + Eights(dExp));
    } else if (f.NumberFormat() == nfFloat) {
        x = right - 2 - Width(fm, mantissa + u',' + Eights(f.MaxDigits()));
    } else {
        x = r.left() + Width(fm, field.left(std::max<qsizetype>(0, 8 - text.size())));
    }
    // A text too long for its place starts at pixel 1, so its leading digits stay visible.
    canvas.drawText(QPoint(std::max(x, 1), baseline), mantissa);
    if (e >= 0) {
        canvas.drawText(QPoint(xE, baseline), QStringLiteral("E"));
        // Set flush right at the anchor, so exponents of different length end in the same column.
        if (scientific) canvas.drawText(QPoint(anchor - Width(fm, tail), baseline), tail);
    }
}

// ---- TScienceNumEdit ----

TScienceNumEdit::TScienceNumEdit(QWidget* parent) : TCustomNumEdit(parent)
{
    setMaxLength(26);
    // With this off, the decimal alignment below applies only to the text painted at rest.
    SetEditAlign(false);
    SetAlignment(eaDecimalJustify);
    Null = true;
    Warn = true;
    RestoreOnESC = true;
    TDisplayNumFormat& d = DisplayFormat();
    d.SetSignificantDigits(5);
    d.SetMaxPosFloatDigits(6);
    d.SetMaxNegFloatDigits(3);
    d.SetMinDigits(1);
    // Computed from the two values set above, so it has to follow them: 5 + 3 = 8.
    d.SetMaxDigits(d.SignificantDigits() + d.MaxNegFloatDigits());
    d.SetThousandSeparator(true);
    d.SetNumberFormat(nfScientific);
    d.SetExpStep(3);
    TEditNumFormat& ed = EditFormat();
    ed.SetMinDigits(0);
    ed.SetSignificantDigits(14);
    ed.SetMaxPosFloatDigits(6);
    ed.SetMaxNegFloatDigits(3);
    ed.SetMaxDigits(14 + 3 + 2);
    ed.SetNumberFormat(nfScientific);
    ed.SetExpStep(3);
}

// Keeps the display's maximum digits at the sum of significant digits and negative places: 7 with
// 3 places gives 10. The edit format is untouched.
void TScienceNumEdit::SetSignificantDigits(int value)
{
    DisplayFormat().SetSignificantDigits(value);
    DisplayFormat().SetMaxDigits(value + DisplayFormat().MaxNegFloatDigits());
}
