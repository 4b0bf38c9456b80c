/*
 * Declares three Qt controls that offer a choice of texts: a group of radio buttons, a combo box
 * and a list box. Each owns a TCalcControlBinding built with the control itself, and its accessors
 * for source, item name, detail level and visibility pass straight through to that binding. The
 * Q_PROPERTY lines publish the same accessors to Qt's property system. The combo box and the list
 * box also hand out their link through ICalcDataLink and hold one colour set for the normal and
 * one for the focused state, while the radio group keeps its captions and values in lists of its
 * own.
 */
#pragma once

#include "calcui/ItemControls.h"
#include "calcui/ui/CalcBinding.h"
#include "calcui/ui/StdCalcControls.h"
#include "controls/ui/MxHintWindow.h"

#include <QComboBox>
#include <QGroupBox>
#include <QListWidget>
#include <QStringList>
#include <functional>

// Declared by name only, because the radio group holds these three by pointer. Code that calls
// through the pointers has to include the Qt headers itself.
class QButtonGroup;
class QGridLayout;
class QRadioButton;
class TCustomCalcMultiSwitch;

// The values of a multi switch, or none for any other item.
QStringList SwitchValuesOf(const TCalcItem* item);

// A group of radio buttons showing a multi switch: one button per value. Values can map the buttons' captions
// to other switch texts (an empty entry keeps the caption).
class TCalcRadioGroup : public QGroupBox, public IMxHintSource
{
    Q_OBJECT
    Q_PROPERTY(TCalcSource* CalcSource READ CalcSource WRITE SetCalcSource)
    Q_PROPERTY(QString CalcMultiSwitchName READ CalcMultiSwitchName WRITE SetCalcMultiSwitchName)
    Q_PROPERTY(int DetailLevel READ DetailLevel WRITE SetDetailLevel)
    Q_PROPERTY(bool Invisible READ Invisible WRITE SetInvisible)
    Q_PROPERTY(int InvisibleReason READ InvisibleReasonBits)
    Q_PROPERTY(bool CanActivate READ CanActivate)
    Q_PROPERTY(bool Activate READ CanActivate WRITE Activate)
    Q_PROPERTY(int AutoHint READ AutoHint WRITE SetAutoHint)
    Q_PROPERTY(QString Hint READ toolTip WRITE setToolTip)
    Q_PROPERTY(bool ReadOnly READ ReadOnly WRITE SetReadOnly)
    Q_PROPERTY(bool UseShortCaption READ UseShortCaption WRITE SetUseShortCaption)
public:
    explicit TCalcRadioGroup(QWidget* parent = nullptr);
    ~TCalcRadioGroup() override;

    // The accessors from here to Activate, InvisibleReasonBits apart, are answered by FBinding.
    // The group has no fields of its own for them, so there is no second copy to keep in step.
    TCalcSource* CalcSource() const { return FBinding.CalcSource(); }
    void SetCalcSource(TCalcSource* source) { FBinding.SetCalcSource(source); }
    QString CalcMultiSwitchName() const { return FBinding.ItemName(); }
    void SetCalcMultiSwitchName(const QString& name) { FBinding.SetItemName(name); }
    int DetailLevel() const { return FBinding.DetailLevel(); }
    // The int comes from the property system and is cast without a range check, so a number
    // outside TEDetailLevel reaches the binding as it is.
    void SetDetailLevel(int level) { FBinding.SetDetailLevel(static_cast<TEDetailLevel>(level)); }
    bool Invisible() const { return FBinding.Invisible(); }
    void SetInvisible(bool value) { FBinding.SetInvisible(value); }
    TInvisibleReason InvisibleReason() const { return FBinding.InvisibleReason(); }
    // The reasons packed into one int, since the InvisibleReason property is declared as int and
    // not as TInvisibleReason.
    int InvisibleReasonBits() const { return InvisibleReason().Bits(); }
    bool CanActivate() const { return FBinding.CanActivate(); }
    // The Activate property writes here but reads CanActivate, so reading it back tells whether
    // activation is possible and not which value was last written.
    void Activate(bool value) { FBinding.Activate(value); }
    int AutoHint() const { return FAutoHint; }
    void SetAutoHint(int value) { FAutoHint = static_cast<TEAutoHint>(value); }
    bool ReadOnly() const { return FReadOnly; }
    // Sets the flag and nothing else: no repaint and no call to the link, so the flag counts only
    // where code asks for it.
    void SetReadOnly(bool value) { FReadOnly = value; }
    bool UseShortCaption() const { return FUseShortCaption; }
    void SetUseShortCaption(bool value);
    TFieldCalcLink* CalcLink() const { return FBinding.Link(); }
    TCalcItem* CalcItem() const { return FBinding.Item(); }
    // The Hint property is Qt's own tool tip, so the hint text has no separate field in this
    // class.
    void PrepareHint() override { SetHintOfControl(this); }
    virtual void RefreshVisible() { FBinding.RefreshVisible(); }

    // Returns a reference to the group's own list, which changes along with the group. Copy it if
    // it has to outlast a later SetItems or the group itself.
    const QStringList& Items() const { return FItems; }
    // Refused with a message while the group shows a multi switch: its buttons are the switch's values.
    void SetItems(const QStringList& items);
    // May be shorter than Items. With Items A, B, C and Values x and an empty entry,
    // GetButtonValue gives x for 0, B for 1, C for 2 and an empty text for 3.
    const QStringList& Values() const { return FValues; }
    void SetValues(const QStringList& values);
    int Columns() const { return FColumns; }
    void SetColumns(int columns);
    // Callers can read the position but not set it: SetItemIndex is private, so a choice from
    // outside is made by text through SetValue.
    int ItemIndex() const;
    QString Value() const { return FValue; }
    void SetValue(const QString& value);
    // Values[i] when it is there and not empty, else the caption Items[i], else empty.
    QString GetButtonValue(int index) const;
    QRadioButton* Button(int index) const;
    virtual bool CanModify() const;

    // Empty until somebody assigns it. Calling an empty std::function throws
    // std::bad_function_call, so it has to be tested before each call.
    std::function<void()> OnChange;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    bool event(QEvent* event) override;

private:
    void DataChange();
    void EditingChange();
    void UpdateData();
    void BuildButtons();
    void SetItemIndex(int index);
    int IndexOfValue(const QString& value) const;
    void Clicked();
    void Changed();

    // Members are built in the order of their declaration, so the binding receives this while the
    // fields below are not yet initialised. They are also destroyed before the binding, so nothing
    // the binding calls while it is being built or destroyed may rely on them.
    TCalcControlBinding FBinding{this};
    TEAutoHint FAutoHint = ahAuto;
    bool FReadOnly = false;
    bool FUseShortCaption = false;
    // FItems holds the captions and FValues the switch texts that replace them. The two lists
    // belong together by index.
    QStringList FItems;
    QStringList FValues;
    int FColumns = 1;
    QString FValue;
    bool FInSetValue = false;
    QButtonGroup* FGroup = nullptr;
    QGridLayout* FLayout = nullptr;
    std::vector<QRadioButton*> FButtons;
};

// The numbers are written out and the underlying type is fixed as int, so a style can be converted
// to int and back without loss. Keep the numbers when adding a style.
enum TComboBoxStyle : int
{
    csDropDown = 0,
    csSimple = 1,
    csDropDownList = 2,
    csOwnerDrawFixed = 3,
    csOwnerDrawVariable = 4
};

// A combo box showing the text of any item and offering a multi switch's values; items are drawn with caption
// markup. A box that may not change its item cannot be changed by the mouse either: a choice snaps back.
class TCalcComboBox : public QComboBox, public ICalcDataLink, public IMxHintSource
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
    Q_PROPERTY(bool ReadOnly READ ReadOnly WRITE SetReadOnly)
    Q_PROPERTY(bool Enabled READ Enabled WRITE SetEnabled)
public:
    explicit TCalcComboBox(QWidget* parent = nullptr);
    ~TCalcComboBox() override;

    TCalcSource* CalcSource() const { return FBinding.CalcSource(); }
    void SetCalcSource(TCalcSource* source);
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
    bool ReadOnly() const { return FReadOnly; }
    void SetReadOnly(bool value) { FReadOnly = value; }
    // Reports Qt's effective state, which also depends on the parents: a box inside a disabled
    // parent reads false even after SetEnabled(true).
    bool Enabled() const { return isEnabled(); }
    // Differs from QWidget::setEnabled only by the capital letter, yet it is a separate function.
    // The Enabled property goes through this one, while Qt's own enabled property goes through the
    // other.
    void SetEnabled(bool value);
    TFieldCalcLink* CalcLink() const { return FBinding.Link(); }
    // Lets code that knows just the ICalcDataLink interface reach the link without knowing which
    // control it deals with. The radio group does not implement that interface.
    TFieldCalcLink* GetDataLink() const override { return CalcLink(); }
    TCalcItem* CalcItem() const { return FBinding.Item(); }
    void PrepareHint() override { SetHintOfControl(this); }
    virtual void RefreshVisible() { FBinding.RefreshVisible(); }

    // The style is kept in FStyle, which starts as csDropDown, because Qt's combo box has no
    // single setting that matches these five values.
    TComboBoxStyle Style() const { return FStyle; }
    // A list switch takes no free text: csDropDown becomes csDropDownList for it.
    virtual void SetStyle(TComboBoxStyle style);
    int DropDownCount() const { return maxVisibleItems(); }
    // At least one row stays visible: a count of 0 or -3 becomes 1, while 12 is passed on
    // unchanged.
    void SetDropDownCount(int count) { setMaxVisibleItems(std::max(1, count)); }
    QString GetComboText() const;
    void SetComboText(const QString& text);
    tDisplayState DisplayState() const;
    bool CanModify() const;
    // Gives write access to the set itself. A change made through the reference runs no code in
    // this class, so it triggers neither ColorChange nor a repaint.
    TCalcEditColors& NormColors() { return FNormColors; }
    TCalcEditColors& FocusColors() { return FFocusColors; }
    virtual void ColorChange();

    void showPopup() override;
    void hidePopup() override;

protected:
    void paintEvent(QPaintEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;
    bool event(QEvent* event) override;

private:
    void DataChange();
    void EditingChange();
    void UpdateData();
    void Activated();
    void SetFocused(bool value);

    // The same order rule holds here as in the radio group: the flags and colours below are
    // initialised after the binding and destroyed before it.
    TCalcControlBinding FBinding{this};
    TEAutoHint FAutoHint = ahAuto;
    bool FReadOnly = false;
    bool FUserEnabled = true;
    bool FFocused = false;
    bool FSettingText = false;
    TComboBoxStyle FStyle = csDropDown;
    TCalcEditColors FNormColors;
    TCalcEditColors FFocusColors;
};

// A list box showing the text of any item as its selected row and offering a multi switch's values.
class TCalcListBox : public QListWidget, public ICalcDataLink, public IMxHintSource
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
    Q_PROPERTY(bool ReadOnly READ ReadOnly WRITE SetReadOnly)
    Q_PROPERTY(bool Enabled READ Enabled WRITE SetEnabled)
public:
    explicit TCalcListBox(QWidget* parent = nullptr);
    ~TCalcListBox() override;

    TCalcSource* CalcSource() const { return FBinding.CalcSource(); }
    void SetCalcSource(TCalcSource* source);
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
    bool ReadOnly() const { return FReadOnly; }
    void SetReadOnly(bool value) { FReadOnly = value; }
    bool Enabled() const { return isEnabled(); }
    void SetEnabled(bool value);
    TFieldCalcLink* CalcLink() const { return FBinding.Link(); }
    TFieldCalcLink* GetDataLink() const override { return CalcLink(); }
    TCalcItem* CalcItem() const { return FBinding.Item(); }
    void PrepareHint() override { SetHintOfControl(this); }
    virtual void RefreshVisible() { FBinding.RefreshVisible(); }

    // Returned by value, unlike the radio group's Items: the rows live in QListWidget and this
    // class keeps no string list that a reference could point to.
    QStringList Items() const;
    tDisplayState DisplayState() const;
    bool CanModify() const;
    // As in the combo box, callers edit the set in place and nothing is notified.
    TCalcEditColors& NormColors() { return FNormColors; }
    TCalcEditColors& FocusColors() { return FFocusColors; }
    void ColorChange();

protected:
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;
    bool event(QEvent* event) override;

private:
    void DataChange();
    void EditingChange();
    void UpdateData();
    void Clicked();
    void SetFocused(bool value);

    TCalcControlBinding FBinding{this};
    TEAutoHint FAutoHint = ahAuto;
    bool FReadOnly = false;
    bool FUserEnabled = true;
    bool FFocused = false;
    TCalcEditColors FNormColors;
    TCalcEditColors FFocusColors;
};
