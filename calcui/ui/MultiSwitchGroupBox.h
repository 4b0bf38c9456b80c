#pragma once

#include "calcui/ui/AutoAlignGroupBox.h"
#include "calcui/ui/CalcRadioButton.h"

#include <memory>

class TCalcSource;
class TCustomCalcMultiSwitch;
class TFieldCalcLink;

enum TERadioOptions : int
{
    roAllVisible = 0,
    roVisibleWithControls = 1,
    roControlsOnly = 2
};

// An auto-align group box bound to a multi switch: it fills itself with a radio button per switch value and,
// beside each, the controls of the parameters the switch attaches to that value.
class TMultiSwitchGroupBox : public TCustomAutoAlignGroupBox, public IMultiSwitchGroupBox
{
    Q_OBJECT
    Q_PROPERTY(TCalcSource* CalcSource READ CalcSource WRITE SetCalcSource)
    Q_PROPERTY(QString CalcMultiSwitchName READ CalcMultiSwitchName WRITE SetCalcMultiSwitchName)
    Q_PROPERTY(int InvisibleReason READ InvisibleReasonBits)
    Q_PROPERTY(bool Lock READ Lock WRITE SetLock)
    Q_PROPERTY(TCalcNumContParam* CalcNumContParam READ CalcNumContParam WRITE SetCalcNumContParam)
public:
    explicit TMultiSwitchGroupBox(QWidget* parent = nullptr);
    ~TMultiSwitchGroupBox() override;

    TCalcSource* CalcSource() const;
    // Raises "#AG010" for the source the box already has; imports otherwise.
    void SetCalcSource(TCalcSource* source);
    QString CalcMultiSwitchName() const;
    void SetCalcMultiSwitchName(const QString& name);
    TCustomCalcMultiSwitch* CalcMultiSwitch() const;
    TFieldCalcLink* CalcLink() const { return FCalcLink.get(); }
    TInvisibleReason InvisibleReason() const;
    int InvisibleReasonBits() const { return InvisibleReason().Bits(); }
    bool Lock() const { return FLock; }
    void SetLock(bool value) { FLock = value; }
    TERadioOptions RadioOptions() const { return FRadioOptions; }
    void SetRadioOptions(TERadioOptions value) { FRadioOptions = value; }
    // While set, the radio buttons (the choice) are hidden and the controls of the values stay, as a printout
    // shows the box.
    bool ChoiceHidden() const { return FChoiceHidden; }
    void SetChoiceHidden(bool value);
    bool UserEnabled() const { return FUserEnabled; }
    void SetEnabled(bool value);
    bool Importing() const { return FImporting; }
    bool UseIndentValue() const override { return FUseIndent; }

    void SetInvisible(bool value) override;
    using TCustomAutoAlignGroupBox::SetDetailLevel;
    void SetDetailLevel(TEDetailLevel level) override;
    int LabelWidth(QLabel* label) override;
    int SpecialIndent(QWidget* control) override;
    virtual void DeleteSwitchControls(TCalcSource* oldSource, TCustomCalcMultiSwitch* oldSwitch);
    virtual void RefreshEnable();
    void RefreshCNCWidth();
    void ImportCalcMultiSwitch();

    // ---- IMultiSwitchGroupBox ----
    void ConnectRadioButtons() override;
    bool IsParameter(const QString& itemName) const override;
    TCalcSource* GroupCalcSource() const override { return CalcSource(); }

protected:
    void TriggerBeforeAlignEvent(bool& canAlign) override;

private:
    void DataChange();
    void EditingChange();
    void Import();

    std::unique_ptr<TFieldCalcLink> FCalcLink;
    bool FLock = false;
    TERadioOptions FRadioOptions = roControlsOnly;
    bool FChoiceHidden = false;
    bool FUserEnabled = true;
    // The switch whose import the user refused; compared only, never followed.
    const TCustomCalcMultiSwitch* FRefusedSwitch = nullptr;
};

// Registers the group boxes with the control-class tables (from InitCalcUi).
void RegisterGroupBoxClasses();
