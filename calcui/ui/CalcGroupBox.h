/*
 * Shows a multi switch as a framed group of radio buttons with numeric containers beneath them,
 * and joins it to the calculation through one binding. The accessors for source, item name, detail
 * level, visibility and activation pass straight to that binding, while the layout settings and
 * the lists of buttons and containers are kept in the box itself. RadioButtonClick and
 * RadioButtonKey take what the buttons pass on. The Qt properties let other widgets reach the box
 * by property name without knowing its class.
 */
#pragma once

#include "calcui/ItemControls.h"
#include "calcui/ui/CalcBinding.h"
#include "controls/ui/KelButtonControl.h"
#include "foundation/process/BasicClasses.h"

#include <QPointer>
#include <QStringList>
#include <QWidget>
#include <vector>

// Named ahead because TGBRadioButton::Box returns a pointer to the box before the box class is
// defined.
class TCalcGroupBox;
class TCalcNumContainer;
class TCalcNumContParam;
class TCustomCalcMultiSwitch;

// The radio button a switch group box makes for each switch value; it leaves its keys and clicks to the box.
class TGBRadioButton : public TKelRadioButton
{
    Q_OBJECT
public:
    explicit TGBRadioButton(QWidget* parent = nullptr) : TKelRadioButton(parent) {}

protected:
    void keyPressEvent(QKeyEvent* e) override;
    void SpaceReleased() override;
    void MouseReleasedInside() override;

private:
    TCalcGroupBox* Box() const;
};

// A framed box bound to one multi switch: a radio button per value, and under each the numeric containers of
// the parameters the switch attaches to that value.
class TCalcGroupBox : public QWidget, public ICalcDataLink
{
    Q_OBJECT
    Q_PROPERTY(TCalcSource* CalcSource READ CalcSource WRITE SetCalcSource)
    Q_PROPERTY(QString CalcMultiSwitchName READ CalcMultiSwitchName WRITE SetCalcMultiSwitchName)
    Q_PROPERTY(int DetailLevel READ DetailLevel WRITE SetDetailLevel)
    Q_PROPERTY(bool Invisible READ Invisible WRITE SetInvisible)
    Q_PROPERTY(int InvisibleReason READ InvisibleReasonBits)
    Q_PROPERTY(bool CanActivate READ CanActivate)
    Q_PROPERTY(bool Activate READ CanActivate WRITE Activate)
    Q_PROPERTY(bool UseIndent READ UseIndentValue)
    Q_PROPERTY(int ItemHeight READ ItemHeight WRITE SetItemHeight)
    Q_PROPERTY(bool ReadOnly READ ReadOnly WRITE SetReadOnly)
public:
    explicit TCalcGroupBox(QWidget* parent = nullptr);
    ~TCalcGroupBox() override;

    TCalcSource* CalcSource() const { return FBinding.CalcSource(); }
    void SetCalcSource(TCalcSource* source) { FBinding.SetCalcSource(source); }
    QString CalcMultiSwitchName() const { return FBinding.ItemName(); }
    void SetCalcMultiSwitchName(const QString& name) { FBinding.SetItemName(name); }
    TCalcNumContParam* CalcNumContParam() const { return FCalcNumContParam; }
    void SetCalcNumContParam(TCalcNumContParam* param);
    int DetailLevel() const { return FBinding.DetailLevel(); }
    // The property carries a plain int; the cast checks no range, so the value must be one of
    // TEDetailLevel.
    void SetDetailLevel(int level) { FBinding.SetDetailLevel(static_cast<TEDetailLevel>(level)); }
    bool Invisible() const { return FBinding.Invisible(); }
    void SetInvisible(bool value) { FBinding.SetInvisible(value); }
    TInvisibleReason InvisibleReason() const { return FBinding.InvisibleReason(); }
    int InvisibleReasonBits() const { return InvisibleReason().Bits(); }
    bool CanActivate() const { return FBinding.CanActivate(); }
    // As a Qt property, Activate is written here but read through CanActivate, so reading it tells
    // whether the box can be activated, not whether it was. TCalcMessager::ListBoxLinkDblClick
    // looks up both property names and writes 1, which Qt converts to true.
    void Activate(bool value) { FBinding.Activate(value); }
    bool UseIndentValue() const { return true; }

    int ItemHeight() const { return FItemHeight; }
    void SetItemHeight(int value);
    int SectionSpace() const { return FSectionSpace; }
    void SetSectionSpace(int value);
    bool HeadLines() const { return FHeadLines; }
    void SetHeadLines(bool value);
    bool HeadLine() const { return FHeadLine; }
    void SetHeadLine(bool value);
    bool AutoSize() const { return FAutoSize; }
    void SetAutoSize(bool value);
    bool Border() const { return FBorder; }
    void SetBorder(bool value);
    int BorderWidthLeft() const { return FBorderWidthLeft; }
    int BorderWidthTop() const { return FBorderWidthTop; }
    int BorderWidthRight() const { return FBorderWidthRight; }
    int BorderWidthBottom() const { return FBorderWidthBottom; }
    void SetBorderWidths(int left, int top, int right, int bottom);
    bool UseShortCaption() const { return FUseShortCaption; }
    void SetUseShortCaption(bool value);
    bool ReadOnly() const { return FReadOnly; }
    // Just stores the flag, without a repaint or a change to the buttons.
    void SetReadOnly(bool value) { FReadOnly = value; }
    QString Caption() const { return FCaption; }

    TFieldCalcLink* CalcLink() const { return FBinding.Link(); }
    TFieldCalcLink* GetDataLink() const override { return CalcLink(); }
    TCalcItem* GetCalcItem() const { return FBinding.Item(); }
    TCustomCalcMultiSwitch* CalcMultiSwitch() const;
    int CalcNumContainerCount() const { return static_cast<int>(FCalcNumContainer.size()); }
    TCalcNumContainer* GetCalcNumContainer(int index) const;
    int RadioButtonCount() const { return static_cast<int>(FItemList.size()); }
    // The index runs from 0 to RadioButtonCount() - 1; at() throws std::out_of_range for one
    // outside it.
    TGBRadioButton* RadioButton(int index) const { return FItemList.at(index); }
    bool CanModify() const;
    // Enables or disables the box, its radio buttons and its containers alike.
    void SetEnabled(bool value);

    virtual void RefreshVisible();
    void ReAlignControls();
    void BuildControls();

    // A radio button was clicked or asked to move on with Enter.
    void RadioButtonClick(TGBRadioButton* button);
    void RadioButtonKey(QKeyEvent* e);

protected:
    void paintEvent(QPaintEvent* e) override;
    bool eventFilter(QObject* watched, QEvent* e) override;
    void resizeEvent(QResizeEvent* e) override;

private:
    void DataChange();
    void EditingChange();
    void UpdateData();
    void RefreshCaption();
    void RefreshChecks();
    void RemoveChildren();
    bool ChildrenDiffer() const;
    void ContainerChanged();

    // First of the data members, so it is constructed before and destroyed after the other ones.
    // It gets the bare address of a box whose later members do not exist yet.
    TCalcControlBinding FBinding{this};
    bool FAutoSize = true;
    bool FBorder = true;
    // Declared in a different order from the arguments of SetBorderWidths, which are left, top,
    // right, bottom.
    int FBorderWidthBottom = 10, FBorderWidthLeft = 10, FBorderWidthRight = 10, FBorderWidthTop = 20;
    std::vector<TCalcNumContainer*> FCalcNumContainer;
    TCalcNumContParam* FCalcNumContParam = nullptr;
    // A QPointer turns null by itself when the button is deleted, so test it before use; the plain
    // pointers in FItemList do not.
    QPointer<TGBRadioButton> FClickedRadioButton;
    int FFixedHeight = 50, FFixedWidth = 150;
    bool FHeadLine = true, FHeadLines = false;
    int FItemHeight = 22;
    std::vector<TGBRadioButton*> FItemList;
    QStringList FRadioItemNameList;
    int FSectionSpace = 0;
    bool FUseShortCaption = false;
    bool FReadOnly = false;
    QStringList FValueList;
    QString FCaption;
    bool FLayingOut = false;
    bool FDestroying = false;
};
