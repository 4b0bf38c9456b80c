#pragma once

#include "calc/items/CalcInfoIcons.h"
#include "calcui/ui/InfoIcon.h"
#include "calcui/ui/StdCalcControls.h"
#include "controls/ui/KelExtCtrls.h"

#include <QPointer>
#include <QStringList>
#include <array>
#include <functional>
#include <memory>

class QMenu;
class TCustomCalcMultiSwitch;
class TFormDropDownList;
class TFormTrouble;
class TKelPopupMenu;
class TValueDialog;

// What the calculation windows' base form does for its controls; the base form implements it.
class IBaseFormNavigation
{
public:
    virtual ~IBaseFormNavigation() = default;
    // Moves the focus on from the control, as the form's keyboard navigation does.
    virtual void Navigate(QWidget* control) = 0;
};

// The base form a control lies on, if its window is one.
IBaseFormNavigation* BaseFormOf(const QWidget* control);

// A text edit bound to one calc item, with the item's state icons inside its frame, the item's context menu
// and notes. For a multi switch, typing completes and selects the switch's values in one of three styles.
class TCalcIconEdit : public TCalcEdit
{
    Q_OBJECT
    Q_PROPERTY(bool GraphicEnabled READ GraphicEnabled WRITE SetGraphicEnabled)
    Q_PROPERTY(bool WantNote READ WantNote WRITE SetWantNote)
    Q_PROPERTY(bool FlatInfoIcons READ FlatInfoIcons WRITE SetFlatInfoIcons)
    Q_PROPERTY(int Style READ StyleInt WRITE SetStyleInt)
public:
    explicit TCalcIconEdit(QWidget* parent = nullptr);
    ~TCalcIconEdit() override;

    // ---- icons ----
    TCalcInfoIcons CalcInfoIcons() const { return FCalcInfoIcons; }
    void SetCalcInfoIcons(TCalcInfoIcons icons);
    TCalcInfoIcons ShowInfoIcons() const { return FShowInfoIcons; }
    void SetShowInfoIcons(TCalcInfoIcons icons);
    TCalcInfoIcons VisibleInfoIcons() const { return FVisibleInfoIcons; }
    // The icons that are visible and may be shown at all.
    TCalcInfoIcons ShownInfoIcons() const;
    TInfoIcon* GetInfoIcon(TCalcInfoIcon kind) const { return FInfoIcons[kind]; }
    TTroubleIcon GetTroubleIcon() const;
    bool FlatInfoIcons() const { return FFlatInfoIcons; }
    void SetFlatInfoIcons(bool value);
    bool GraphicEnabled() const { return FGraphicEnabled; }
    void SetGraphicEnabled(bool value) { FGraphicEnabled = value; }
    bool WantNote() const { return FWantNote; }
    void SetWantNote(bool value);
    bool FreeInput() const { return FFreeInput; }
    void SetFreeInput(bool value) { FFreeInput = value; }
    // Entering the edit selects its whole text.
    bool AutoSelect() const { return FAutoSelect; }
    void SetAutoSelect(bool value) { FAutoSelect = value; }
    void RefreshInfoIcons();

    // ---- switch typing ----
    TEEditListStyle Style() const { return FStyle; }
    // A list switch takes no free text: esDropDown becomes esDropDownList for it.
    void SetStyle(TEEditListStyle style);
    int StyleInt() const { return FStyle; }
    void SetStyleInt(int style) { SetStyle(static_cast<TEEditListStyle>(style)); }
    int SwitchStatus() const { return FSwitchStatus; }
    QString EditText() const { return FEditText; }
    TCustomCalcMultiSwitch* CalcMultiSwitch() const;
    // The text is drawn with caption markup (the pick-only style on a switch that is no database switch).
    bool DrawsMarkup() const;
    // Looks a typed prefix up in the switch's values; with repeat, a repeated first letter steps on.
    void SetNewText(const QString& text, bool repeat);
    virtual void AddCaretChar();
    virtual void DeleteCaretChar();

    // ---- commands ----
    TValueDialog* Dialog() const { return FDialog; }
    void SetDialog(TValueDialog* dialog);
    QMenu* PopupMenu() const { return FPopupMenu; }
    void SetPopupMenu(QMenu* menu) { FPopupMenu = menu; }
    TKelPopupMenu* InhPopupMenu() const { return FInhPopupMenu; }
    void UpdatePopup();
    virtual void DoPopup();
    virtual bool GetValueButtonInPopup() const { return false; }
    virtual void ValueButtonClick();
    void NoteClick();
    void ClearNote();
    void LookOverwrittenClick();
    void CalcOverwrittenClick();
    void CalculatedClick();
    void ShowTroubleMaker();
    void NextTroubleMaker();
    // Gives the edit back the item's text and selects it.
    void RestoreValue();
    const QStringList* Note() const { return FNote.get(); }
    void SetNote(const QStringList& lines) { TakeNote(lines); }
    virtual bool ValueChanged() const;

    void DataChange() override;
    void EditingChange() override;
    virtual void NotesChange();
    virtual void StyleChanged();

    std::function<void()> OnEditingChanged;
    std::function<void()> OnStyleChanged;
    std::function<void()> OnWidthChange;

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void changeEvent(QEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    // Stores the shown switch index, when the edit may change the item.
    void SetSwitchStatus(int index);
    // Whether the edit may change the item's value (a looked-up value that may not be overwritten, a read-only
    // item or edit may not).
    bool CanChooseValue() const;
    void SetEditTextOf(const QString& text) { FEditText = text; }
    // The keys of the commands; true when consumed.
    virtual bool CommandKey(QKeyEvent* event);
    bool FIconDestroying = false;

private:
    void TypeIntoSwitch(QKeyEvent* event);
    void SetVisibleInfoIcons(TCalcInfoIcons shown);
    void CreateInfoIcon(TCalcInfoIcon kind);
    void SetNewMargins();
    void RefreshIconAlign();
    void TakeNote(const QStringList& lines);
    void RestoredValue();
    void IconClicked(TCalcInfoIcon kind);
    void CopyValueList();
    void PasteIntoList();

    TCalcInfoIcons FCalcInfoIcons{iiNote,       iiLookOverwritten, iiLookedUp, iiCalcOverwritten,
                                  iiCalculated, iiTroubleMaker};
    TCalcInfoIcons FShowInfoIcons = TCalcInfoIcons::FromBits(0xFF);
    TCalcInfoIcons FVisibleInfoIcons;
    std::array<TInfoIcon*, cCalcInfoIconCount> FInfoIcons{};
    std::unique_ptr<QStringList> FNote;
    TValueDialog* FDialog = nullptr;
    TEventHandle FDialogHandle = TEventHandle::None;
    QPointer<QMenu> FPopupMenu;
    TKelPopupMenu* FInhPopupMenu = nullptr;
    QPointer<TFormTrouble> FFormTrouble;
    QString FEditText;
    TEEditListStyle FStyle = esDropDown;
    int FSwitchStatus = -1;
    bool FFlatInfoIcons = true;
    bool FFreeInput = true;
    bool FAutoSelect = true;
    bool FGraphicEnabled = true;
    bool FWantNote = true;
    bool FAllowDataChange = true;
    bool FRefreshingIcons = false;
};

// The switch editor: steps through the values with the arrow and page keys and opens them in a drop-down.
// Inside a numeric container it uses the container's link.
class TCalcTextEdit : public TCalcIconEdit
{
    Q_OBJECT
    Q_PROPERTY(int DropDownCount READ DropDownCount WRITE SetDropDownCount)
    Q_PROPERTY(bool WantDropDown READ WantDropDown WRITE SetWantDropDown)
    Q_PROPERTY(bool FreeInput READ FreeInput WRITE SetFreeInput)
    // Read by the base form's Enter rule, which opens an empty switch's list.
    Q_PROPERTY(bool CanDropDown READ CanDropDown)
    Q_PROPERTY(bool DroppedDown READ DroppedDown)
public:
    explicit TCalcTextEdit(QWidget* parent = nullptr);
    ~TCalcTextEdit() override;

    int DropDownCount() const { return FDropDownCount; }
    // Never below 1.
    void SetDropDownCount(int count) { FDropDownCount = std::max(1, count); }
    bool WantDropDown() const { return FWantDropDown; }
    void SetWantDropDown(bool value) { FWantDropDown = value; }
    bool DroppedDown() const { return FDroppedDown; }
    TFormDropDownList* FormDropDownList() const;
    bool CanDropDown() const;
    Q_INVOKABLE void DropDown() { DoDropDown(); }
    virtual void DoDropDown();
    virtual void NextSwitchState(int step);
    virtual void FormDropDownListClose(TFormDropDownList* form);

    bool GetValueButtonInPopup() const override;
    void ValueButtonClick() override;
    bool ValueChanged() const override;

protected:
    bool CommandKey(QKeyEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;

private:
    QString FOldText;
    bool FFormNavigating = false;
    bool FDroppedDown = false;
    int FDropDownCount = 20;
    bool FWantDropDown = true;
    QPointer<QWidget> FDropDown;
};
