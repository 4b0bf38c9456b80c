#pragma once

#include "calcui/ItemControls.h"
#include "calcui/ui/CalcBinding.h"
#include "controls/ui/KelButtonControl.h"
#include "controls/ui/MxHintWindow.h"
#include "foundation/decl/MxClasses.h"
#include "foundation/process/BasicClasses.h"

#include <QPointer>
#include <functional>

class TCustomCalcMultiSwitch;

// The multi-switch group box as its radio buttons and numeric containers see it; the box implements it.
class IMultiSwitchGroupBox
{
public:
    virtual ~IMultiSwitchGroupBox() = default;
    // Connects each radio button of the box to the first visible control of its value.
    virtual void ConnectRadioButtons() = 0;
    // The box's switch names a radio item of that name.
    virtual bool IsParameter(const QString& itemName) const = 0;
    virtual TCalcSource* GroupCalcSource() const = 0;
};

// The multi-switch box a control sits in directly, if any.
IMultiSwitchGroupBox* MultiSwitchGroupBoxOf(const QWidget* control);

// One radio button for one value of a multi switch. Its value is an index into the switch's translated values
// (-2 not yet resolved, -1 none) and that value's text; a form may store either, the other follows once the
// switch is there.
class TCalcRadioButton : public TKelRadioButton, public TObject, public ICalcDataLink, public IMxHintSource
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
    Q_PROPERTY(bool Enabled READ Enabled WRITE SetEnabled)
    Q_PROPERTY(QString CalcMultiSwitchState READ CalcMultiSwitchState WRITE SetCalcMultiSwitchState)
    Q_PROPERTY(int CalcMultiSwitchStateI READ CalcMultiSwitchStateI WRITE SetCalcMultiSwitchStateI)
    Q_PROPERTY(bool AutoConnect READ AutoConnect WRITE SetAutoConnect)
public:
    explicit TCalcRadioButton(QWidget* parent = nullptr);
    ~TCalcRadioButton() override;

    TCalcSource* CalcSource() const { return FBinding.CalcSource(); }
    void SetCalcSource(TCalcSource* source);
    QString CalcMultiSwitchName() const { return FBinding.ItemName(); }
    void SetCalcMultiSwitchName(const QString& name) { FBinding.SetItemName(name); }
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
    bool UseShortCaption() const { return FUseShortCaption; }
    void SetUseShortCaption(bool value);
    // The platform's state; a request is granted only with a source that has a module.
    bool Enabled() const { return isEnabled(); }
    void SetEnabled(bool value);

    QString CalcMultiSwitchState() const { return FStateText; }
    void SetCalcMultiSwitchState(const QString& text);
    int CalcMultiSwitchStateI() const { return FStateIndex; }
    // Values below -1 are ignored.
    void SetCalcMultiSwitchStateI(int index);
    // The control whose caption the button shows (a container or label of one of the switch's parameters).
    QWidget* Control() const { return FControl; }
    void SetControl(QWidget* control);
    // Read by the multi-switch box's layout: a button with a control is placed beside it.
    bool AutoConnect() const { return FAutoConnect; }
    void SetAutoConnect(bool value) { FAutoConnect = value; }

    TFieldCalcLink* CalcLink() const { return FBinding.Link(); }
    TCalcItem* CalcItem() const { return FBinding.Item(); }
    TCustomCalcMultiSwitch* CalcMultiSwitch() const;
    bool CanModify() const;
    // The button's value is the switch's current one.
    bool GetSwitchState() const;
    TFieldCalcLink* GetDataLink() const override { return CalcLink(); }
    void PrepareHint() override { SetHintOfControl(this); }
    virtual void RefreshVisible() { FBinding.RefreshVisible(); }

    // The platform button's caption and check mark, without any write to the switch.
    QString InheritedCaption() const { return Caption(); }
    void SetInheritedCaption(const QString& caption) { SetCaption(caption); }
    bool InheritedChecked() const { return Checked(); }
    void SetInheritedChecked(bool value);
    // Checks or unchecks, then asks the link to write the switch.
    void SetChecked(bool value) override;

    // Resolves index and text against the switch and shows its check mark.
    virtual void CalcMultiSwitchStateChange();
    virtual void ControlChange();

    // Fired with the button when it is destroyed, before its link goes.
    TEventList& OnFree() { return FOnFree; }
    std::function<void(TCalcRadioButton*)> OnSwitchChanged;

protected:
    void SpaceReleased() override { Click(); }
    void MouseReleasedInside() override { Click(); }
    void keyPressEvent(QKeyEvent* e) override;
    void mousePressEvent(QMouseEvent* e) override;
    void mouseReleaseEvent(QMouseEvent* e) override;
    bool event(QEvent* e) override;

private:
    void DataChange();
    void EditingChange();
    void UpdateData();
    void Click();
    void NewCaption();
    void RefreshEnabled();
    int IndexOfStateText() const;

    TCalcControlBinding FBinding{this};
    TEventList FOnFree;
    QString FStateText;
    int FStateIndex = -2;
    QPointer<QWidget> FControl;
    bool FAutoConnect = true;
    TEAutoHint FAutoHint = ahAuto;
    bool FReadOnly = false;
    bool FUseShortCaption = false;
    bool FUserEnabled = true;
    bool FInfoPress = false;
    // Showing the switch's value: no write back.
    bool FShowingOnly = false;
};
