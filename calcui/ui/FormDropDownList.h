#pragma once

#include "calcui/ItemControls.h"
#include "calcui/ui/CalcBinding.h"
#include "calcui/ui/CalcTextEdit.h"
#include "controls/ui/KelExtCtrls.h"

#include <QPointer>
#include <QWidget>
#include <functional>

// The edit part of a calc edit list: tells its list of colour, font and size changes, and leaves the window's
// key preview off while it has the focus unless FormKeyPreview.
class TCalcIconEditForEditList : public TCalcIconEdit
{
    Q_OBJECT
    Q_PROPERTY(bool FormKeyPreview READ FormKeyPreview WRITE SetFormKeyPreview)
public:
    explicit TCalcIconEditForEditList(QWidget* parent = nullptr);
    bool FormKeyPreview() const { return FFormKeyPreview; }
    void SetFormKeyPreview(bool value) { FFormKeyPreview = value; }
    bool WantPopup() const { return FWantPopup; }
    void SetWantPopup(bool value) { FWantPopup = value; }
    void ValueButtonClick() override;

    std::function<void()> OnValueClick;
    std::function<void()> OnColorChanged;
    std::function<void()> OnFontChanged;
    std::function<void()> OnSize;

protected:
    void contextMenuEvent(QContextMenuEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    bool FFormKeyPreview = false;
    bool FWantPopup = true;
    QVariant FSavedKeyPreview;
};

// Asked before the list writes a text: answer false to keep it from writing.
using TWantUpdateData = std::function<void(const QString& text, bool& update)>;

// An edit with the list of a multi switch's values below it.
class TCalcEditList : public TKelEditList, public ICalcDataLink
{
    Q_OBJECT
    Q_PROPERTY(TCalcSource* CalcSource READ CalcSource WRITE SetCalcSource)
    Q_PROPERTY(QString CalcMultiSwitchName READ CalcMultiSwitchName WRITE SetCalcMultiSwitchName)
    Q_PROPERTY(int DetailLevel READ DetailLevel WRITE SetDetailLevel)
    Q_PROPERTY(bool Invisible READ Invisible WRITE SetInvisible)
    Q_PROPERTY(int InvisibleReason READ InvisibleReasonBits)
    Q_PROPERTY(bool CanActivate READ CanActivate)
    Q_PROPERTY(bool Activate READ CanActivate WRITE Activate)
public:
    explicit TCalcEditList(QWidget* parent = nullptr);
    ~TCalcEditList() override;

    TCalcSource* CalcSource() const { return FBinding.CalcSource(); }
    void SetCalcSource(TCalcSource* source);
    QString CalcMultiSwitchName() const { return FBinding.ItemName(); }
    void SetCalcMultiSwitchName(const QString& name);
    TCustomCalcMultiSwitch* GetCalcMultiSwitch() const;
    TFieldCalcLink* CalcLink() const { return FBinding.Link(); }
    TFieldCalcLink* GetDataLink() const override { return CalcLink(); }
    int DetailLevel() const { return FBinding.DetailLevel(); }
    void SetDetailLevel(int level) { FBinding.SetDetailLevel(static_cast<TEDetailLevel>(level)); }
    bool Invisible() const { return FBinding.Invisible(); }
    void SetInvisible(bool value) { FBinding.SetInvisible(value); }
    TInvisibleReason InvisibleReason() const { return FBinding.InvisibleReason(); }
    int InvisibleReasonBits() const { return InvisibleReason().Bits(); }
    bool CanActivate() const { return FBinding.CanActivate(); }
    void Activate(bool value) { FBinding.Activate(value); }
    bool CanModify() const;
    tDisplayState DisplayState() const;
    TCalcIconEditForEditList* IconEdit() const;
    TCalcInfoIcons CalcInfoIcons() const;
    void SetCalcInfoIcons(TCalcInfoIcons icons);

    virtual void RefreshItemList();
    virtual void DataChange();
    virtual void EditingChange();
    virtual void ColorChange();
    virtual void UpdateData();
    // Asks OnWantUpdateData, then lets the link write.
    virtual void PushUpdateData();
    void SelectItem() override;

    std::function<void()> OnUpdate;
    TWantUpdateData OnWantUpdateData;

protected:
    QLineEdit* CreateEdit() override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    TCalcControlBinding FBinding{this};
    bool FFocused = false;
    bool FOriginalReadOnly = false;
};

// The drop-down of the switch text edit: a frameless window over the edit with its own edit on top and the
// switch's values below. It closes on a choice, on Esc, or when the user clicks elsewhere; the close runs
// once.
class TFormDropDownList : public QWidget
{
    Q_OBJECT
public:
    explicit TFormDropDownList(QWidget* owner = nullptr);
    ~TFormDropDownList() override;

    TCalcEditList* CalcEditList() const { return FList; }
    void SetCalcSource(TCalcSource* source) { FList->SetCalcSource(source); }
    void SetCalcMultiSwitchName(const QString& name) { FList->SetCalcMultiSwitchName(name); }
    int DropDownCount() const { return FDropDownCount; }
    void SetDropDownCount(int count) { FDropDownCount = std::max(1, count); }
    bool Escape() const { return FEscape; }
    bool ClosedByMouse() const { return FClosedByMouse; }
    QString NewValue() const { return FNewValue; }
    // Shows the window over the owner, as high as the rows it shows, cut at the bottom of the owner's screen.
    void ShowOver(QWidget* owner);
    // The height the window wants for its entries.
    int WantedHeight() const;
    // Hides the window and releases it.
    void RequestClose();

    // Runs once when the window closes, before it is released.
    std::function<void(TFormDropDownList*)> OnClose;

protected:
    void hideEvent(QHideEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void DoClose();

    TCalcEditList* FList = nullptr;
    int FDropDownCount = 20;
    bool FEscape = true;
    bool FClosedByMouse = false;
    bool FClosing = false;
    QString FNewValue;
};
