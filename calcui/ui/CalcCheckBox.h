#pragma once

#include "calcui/ItemControls.h"
#include "calcui/ui/CalcBinding.h"
#include "controls/ui/KelButtonControl.h"
#include "controls/ui/MxHintWindow.h"

#include <functional>

class TCalcSwitch;

// Opens the control information of a calc control (Shift+Ctrl with a left click); filled by the base forms.
using TShowControlInfosHandler = std::function<void(QWidget* control)>;
void SetShowControlInfosHandler(TShowControlInfosHandler handler);
// True when the press was the control-information gesture and a handler took it.
bool ShowControlInfosOnPress(QWidget* control, Qt::MouseButton button, Qt::MouseButtons buttons,
                             Qt::KeyboardModifiers modifiers);

// A check box that shows and sets a two-state switch; grey while it has no switch.
class TCalcCheckBox : public TKelCheckBox, public ICalcDataLink, public IMxHintSource
{
    Q_OBJECT
    Q_PROPERTY(TCalcSource* CalcSource READ CalcSource WRITE SetCalcSource)
    Q_PROPERTY(QString CalcSwitchName READ CalcSwitchName WRITE SetCalcSwitchName)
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
public:
    explicit TCalcCheckBox(QWidget* parent = nullptr);
    ~TCalcCheckBox() override;

    TCalcSource* CalcSource() const { return FBinding.CalcSource(); }
    void SetCalcSource(TCalcSource* source);
    QString CalcSwitchName() const { return FBinding.ItemName(); }
    void SetCalcSwitchName(const QString& name) { FBinding.SetItemName(name); }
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

    TFieldCalcLink* CalcLink() const { return FBinding.Link(); }
    TCalcItem* CalcItem() const { return FBinding.Item(); }
    TCalcSwitch* CalcSwitch() const;
    TFieldCalcLink* GetDataLink() const override { return CalcLink(); }
    void PrepareHint() override { SetHintOfControl(this); }
    virtual void RefreshVisible() { FBinding.RefreshVisible(); }

    void Toggle() override;
    // After a new switch state was shown: the caption, then OnSwitchChanged.
    virtual void CalcSwitchStateChange();

    std::function<void(TCalcCheckBox*)> OnSwitchChanged;

protected:
    // The caption shown: the item's caption, or its short caption.
    virtual QString CaptionText() const;
    void keyPressEvent(QKeyEvent* e) override;
    void mousePressEvent(QMouseEvent* e) override;
    void mouseReleaseEvent(QMouseEvent* e) override;
    bool event(QEvent* e) override;

private:
    void DataChange();
    void EditingChange();
    void UpdateData();

    TCalcControlBinding FBinding{this};
    TEAutoHint FAutoHint = ahAuto;
    bool FReadOnly = false;
    bool FUseShortCaption = false;
    bool FUserEnabled = true;
    // The press was the control-information gesture: its release must not toggle either.
    bool FInfoPress = false;
};
