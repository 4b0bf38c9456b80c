/*
 * Declares the label and the edit for calculation items, together with the colour set of the edit.
 * Each control holds a binding that keeps source, item name, detail level and visibility, and most
 * accessors simply pass through to it, which also makes them usable as Qt properties. The data
 * link calls the private or virtual change handlers, and these refresh text, state and colours.
 * The edit keeps two colour sets, one for the focused and one for the unfocused state.
 */
#pragma once

#include "calcui/ItemControls.h"
#include "calcui/ui/CalcBinding.h"
#include "calcui/ui/CalcRadioButton.h"
#include "controls/ui/KelStdCtrls.h"
#include "controls/ui/MxHintWindow.h"

#include <QColor>
#include <QPointer>
#include <functional>


// The six colours of a bound field for its display states.
class TCalcEditColors
{
public:
    // The defaults of the system colours.
    TCalcEditColors();
    QColor CalcBgColor() const { return FCalcBgColor; }
    QColor CalcFontColor() const { return FCalcFontColor; }
    QColor DisBgColor() const { return FDisBgColor; }
    QColor DisFontColor() const { return FDisFontColor; }
    QColor NormBgColor() const { return FNormBgColor; }
    QColor NormFontColor() const { return FNormFontColor; }
    void SetCalcBgColor(const QColor& c) { FCalcBgColor = c; }
    void SetCalcFontColor(const QColor& c) { FCalcFontColor = c; }
    void SetDisBgColor(const QColor& c) { FDisBgColor = c; }
    void SetDisFontColor(const QColor& c) { FDisFontColor = c; }
    void SetNormBgColor(const QColor& c) { FNormBgColor = c; }
    void SetNormFontColor(const QColor& c) { FNormFontColor = c; }
    // Compares all six colours; equal means the two sets paint every display state the same.
    bool EqualsTo(const TCalcEditColors& other) const;
    void Assign(const TCalcEditColors& other) { *this = other; }
    // Background and font for a display state; raises EMxInternal with id for any other value.
    std::pair<QColor, QColor> PairOf(tDisplayState state, const QString& id) const;

private:
    // Three pairs of background and font: calculated (used for read-only), disabled and normal.
    QColor FCalcBgColor, FCalcFontColor, FDisBgColor, FDisFontColor, FNormBgColor, FNormFontColor;
};

using TGetColorsEvent = std::function<void(TCalcEditColors& colors)>;

// A label that shows the caption of its item.
class TCalcLabel : public TKelGreekLabel, public ICalcDataLink, public IMxHintSource
{
    Q_OBJECT
    Q_PROPERTY(TCalcSource* CalcSource READ CalcSource WRITE SetCalcSource)
    Q_PROPERTY(QString CalcItemName READ CalcItemName WRITE SetCalcItemName)
    Q_PROPERTY(int DetailLevel READ DetailLevel WRITE SetDetailLevel)
    Q_PROPERTY(bool Invisible READ Invisible WRITE SetInvisible)
    Q_PROPERTY(int InvisibleReason READ InvisibleReasonBits)
    Q_PROPERTY(bool CanActivate READ CanActivate)
    Q_PROPERTY(bool Activate READ CanActivate WRITE Activate)
    Q_PROPERTY(int AutoHint READ AutoHint WRITE SetAutoHint)
    Q_PROPERTY(QString Hint READ toolTip WRITE setToolTip)
    Q_PROPERTY(bool UseShortCaption READ UseShortCaption WRITE SetUseShortCaption)
public:
    // Looks for a surrounding numeric container once, during construction; this class does not
    // repeat the search when the parent changes later.
    explicit TCalcLabel(QWidget* parent = nullptr);

    TCalcSource* CalcSource() const { return FBinding.CalcSource(); }
    void SetCalcSource(TCalcSource* source) { FBinding.SetCalcSource(source); }
    QString CalcItemName() const { return FBinding.ItemName(); }
    void SetCalcItemName(const QString& name) { FBinding.SetItemName(name); }
    int DetailLevel() const { return FBinding.DetailLevel(); }
    // Takes an int for the property system and casts it without a range check, so callers must
    // pass a value of TEDetailLevel.
    void SetDetailLevel(int level) { FBinding.SetDetailLevel(static_cast<TEDetailLevel>(level)); }
    bool Invisible() const { return FBinding.Invisible(); }
    void SetInvisible(bool value) { FBinding.SetInvisible(value); }
    TInvisibleReason InvisibleReason() const { return FBinding.InvisibleReason(); }
    int InvisibleReasonBits() const { return InvisibleReason().Bits(); }
    bool CanActivate() const { return FBinding.CanActivate(); }
    void Activate(bool value) { FBinding.Activate(value); }
    int AutoHint() const { return FAutoHint; }
    // Cast without a check as well; only values of TEAutoHint make sense.
    void SetAutoHint(int value) { FAutoHint = static_cast<TEAutoHint>(value); }
    bool UseShortCaption() const { return FUseShortCaption; }
    // Rewrites the text at once when the value changes, and with it notifies the paired radio
    // button.
    void SetUseShortCaption(bool value);

    TFieldCalcLink* CalcLink() const { return FBinding.Link(); }
    TCalcItem* CalcItem() const { return FBinding.Item(); }
    void PrepareHint() override { SetHintOfControl(this); }
    TFieldCalcLink* GetDataLink() const override { return CalcLink(); }
    virtual void RefreshVisible() { FBinding.RefreshVisible(); }
    // The radio button paired with the label; its caption follows the label's. Not owned.
    TCalcRadioButton* RadioButton() const;
    // Only stores the pairing; the button hears of the caption at the label's next data change.
    void SetRadioButton(TCalcRadioButton* radioButton) { FRadioButton = radioButton; }

protected:
    bool event(QEvent* event) override;

private:
    void DataChange();
    void EditingChange();

    // Gets the label itself, so the binding can act on the control it belongs to. It is built
    // before the constructor body, which already uses it.
    TCalcControlBinding FBinding{this};
    TEAutoHint FAutoHint = ahNo;
    bool FUseShortCaption = false;
    // Turns null by itself when the button is deleted, so the label may outlive it; DataChange
    // tests it before use.
    QPointer<TCalcRadioButton> FRadioButton;
};

// A text edit that shows the text of its item and writes it back on leaving.
class TCalcEdit : public TKelCustomEdit, public ICalcDataLink, public IMxHintSource
{
    Q_OBJECT
    Q_PROPERTY(TCalcSource* CalcSource READ CalcSource WRITE SetCalcSource)
    Q_PROPERTY(QString CalcItemName READ CalcItemName WRITE SetCalcItemName)
    Q_PROPERTY(int DetailLevel READ DetailLevel WRITE SetDetailLevel)
    Q_PROPERTY(bool Invisible READ Invisible WRITE SetInvisible)
    Q_PROPERTY(int InvisibleReason READ InvisibleReasonBits)
    Q_PROPERTY(bool CanActivate READ CanActivate)
    Q_PROPERTY(bool Activate READ CanActivate WRITE Activate)
    Q_PROPERTY(int AutoHint READ AutoHint WRITE SetAutoHint)
    Q_PROPERTY(QString Hint READ toolTip WRITE setToolTip)
    Q_PROPERTY(bool ReadOnly READ isReadOnly WRITE setReadOnly)
    Q_PROPERTY(bool CanModify READ CanModify)
public:
    explicit TCalcEdit(QWidget* parent = nullptr);
    // Marks the edit as being destroyed before its members go.
    ~TCalcEdit() override;

    TCalcSource* CalcSource() const { return FBinding.CalcSource(); }
    void SetCalcSource(TCalcSource* source) { FBinding.SetCalcSource(source); }
    QString CalcItemName() const { return FBinding.ItemName(); }
    void SetCalcItemName(const QString& name) { FBinding.SetItemName(name); }
    int DetailLevel() const { return FBinding.DetailLevel(); }
    void SetDetailLevel(int level) { FBinding.SetDetailLevel(static_cast<TEDetailLevel>(level)); }
    bool Invisible() const { return FBinding.Invisible(); }
    void SetInvisible(bool value) { FBinding.SetInvisible(value); }
    TInvisibleReason InvisibleReason() const { return FBinding.InvisibleReason(); }
    int InvisibleReasonBits() const { return InvisibleReason().Bits(); }
    bool CanActivate() const { return FBinding.CanActivate(); }
    void Activate(bool value) { FBinding.Activate(value); }
    int AutoHint() const { return FAutoHint; }
    void SetAutoHint(int value) { FAutoHint = static_cast<TEAutoHint>(value); }
    // True only if the edit is not read-only, has a link and the link allows changes. Entering the
    // field turns the result into the read-only flag, so while focused the two agree.
    bool CanModify() const;
    tDisplayState DisplayState() const;

    // Changes made through this reference or the next one show only at the next ColorChange; the
    // setters below recolour at once.
    TCalcEditColors& NormColors() { return FNormColors; }
    TCalcEditColors& FocusColors() { return FFocusColors; }
    void SetNormColors(const TCalcEditColors& colors);
    void SetFocusColors(const TCalcEditColors& colors);
    // Optional last say on the colours, called on each recolouring with a copy of the set in use.
    TGetColorsEvent OnGetColors;

    TCalcItem* CalcItem() const { return FBinding.Item(); }
    // The edit reaches its link through this method outside the constructor, so a derived class
    // can supply another one. CalcItem still asks the binding.
    virtual TFieldCalcLink* GetCalcLink() const { return FBinding.Link(); }
    TFieldCalcLink* CalcLink() const { return GetCalcLink(); }
    TFieldCalcLink* GetDataLink() const override { return GetCalcLink(); }
    void PrepareHint() override { SetHintOfControl(this); }

    // Shows the item's text; without an item the edit is emptied. Does nothing during destruction.
    virtual void DataChange();
    // Refreshes text, visibility, enabling and colours, with the colours last because they depend
    // on the state.
    virtual void EditingChange();
    virtual void ColorChange();
    // Called by the link to store the typed text. An exception from it reaches focusOutEvent,
    // which keeps the user in the field.
    virtual void UpdateData();
    virtual void RefreshVisible() { FBinding.RefreshVisible(); }

protected:
    bool event(QEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    // Acts only on a real change: it resets the link and recolours the edit.
    void SetFocused(bool value);

private:
    TCalcControlBinding FBinding{this};
    TEAutoHint FAutoHint = ahAuto;
    // Used without the focus, with the system's defaults; the focused set differs at first only in
    // its normal background.
    TCalcEditColors FNormColors;
    TCalcEditColors FFocusColors;
    // Set by the focus handlers and kept apart from hasFocus(): after a failed write it stays
    // true, since the field is not really left.
    bool FFocused = false;
    // Meaningful only between entering and leaving the field.
    bool FSavedReadOnly = false;
    bool FDestroying = false;
};
