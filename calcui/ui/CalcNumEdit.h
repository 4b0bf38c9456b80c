#pragma once

#include "calc/items/CalcParameter.h"
#include "calcui/ItemControls.h"
#include "calcui/ui/CalcBinding.h"
#include "calcui/ui/FormTrouble.h"
#include "calcui/ui/FormUnitList.h"
#include "calcui/ui/InfoIcon.h"
#include "calcui/ui/StdCalcControls.h"
#include "controls/ui/NumEdit.h"

#include <QPointer>
#include <QStringList>
#include <array>
#include <memory>

class QMenu;
class TCalcUnitButton;
class TKelPopupMenu;
class TValueDialog;

// The field through which an engineering number enters a calculation: a numeric edit bound to one calc
// parameter, with its unit on a button at the right end and the state icons of the item beside the number.
// The value is kept in the basic unit of the quantity; only the text is in the display unit. Inside a numeric
// container it borrows the container's link and unit object.
class TCalcNumEdit : public TCustomNumEdit, public ICalcDataLink, public IMxHintSource
{
    Q_OBJECT
    Q_PROPERTY(TCalcSource* CalcSource READ CalcSource WRITE SetCalcSource)
    Q_PROPERTY(QString CalcParameterName READ CalcParameterName WRITE SetCalcParameterName)
    Q_PROPERTY(int DetailLevel READ DetailLevel WRITE SetDetailLevel)
    Q_PROPERTY(bool Invisible READ Invisible WRITE SetInvisible)
    Q_PROPERTY(int InvisibleReason READ InvisibleReasonBits)
    Q_PROPERTY(bool CanActivate READ CanActivate)
    Q_PROPERTY(bool Activate READ CanActivate WRITE Activate)
    Q_PROPERTY(int AutoHint READ AutoHint WRITE SetAutoHint)
    Q_PROPERTY(QString Hint READ toolTip WRITE setToolTip)
    Q_PROPERTY(bool ReadOnly READ ReadOnly WRITE SetReadOnly)
    Q_PROPERTY(bool Enabled READ Enabled WRITE SetEnabled)
    Q_PROPERTY(bool GraphicEnabled READ GraphicEnabled WRITE SetGraphicEnabled)
public:
    explicit TCalcNumEdit(QWidget* parent = nullptr);
    ~TCalcNumEdit() override;

    // ---- binding ----
    TCalcSource* CalcSource() const { return FBinding.CalcSource(); }
    void SetCalcSource(TCalcSource* source) { FBinding.SetCalcSource(source); }
    QString CalcParameterName() const { return FBinding.ItemName(); }
    void SetCalcParameterName(const QString& name) { FBinding.SetItemName(name); }
    TFieldCalcLink* CalcLink() const { return FBinding.Link(); }
    void PrepareHint() override { SetHintOfControl(this); }
    TFieldCalcLink* GetDataLink() const override { return CalcLink(); }
    TCalcItem* CalcItem() const { return FBinding.Item(); }
    TCalcParameter* CalcParameter() const { return dynamic_cast<TCalcParameter*>(CalcItem()); }

    // ---- visibility ----
    int DetailLevel() const { return FBinding.DetailLevel(); }
    void SetDetailLevel(int level) { FBinding.SetDetailLevel(static_cast<TEDetailLevel>(level)); }
    bool Invisible() const { return FBinding.Invisible(); }
    void SetInvisible(bool value);
    TInvisibleReason InvisibleReason() const { return FBinding.InvisibleReason(); }
    int InvisibleReasonBits() const { return InvisibleReason().Bits(); }
    bool CanActivate() const { return FBinding.CanActivate(); }
    void Activate(bool value) { FBinding.Activate(value); }
    virtual void RefreshVisible();
    int AutoHint() const { return FAutoHint; }
    void SetAutoHint(int value) { FAutoHint = static_cast<TEAutoHint>(value); }

    // ---- states ----
    tDisplayState DisplayState() const;
    tValueState ValueState() const;
    TTroubleIcon TroubleIcon() const;
    bool CalcEnabled() const { return FCalcEnabled; }
    bool CalcReadOnly() const { return FCalcReadOnly; }
    void SetCalcEnabled(bool value);
    void SetCalcReadOnly(bool value);
    bool Enabled() const { return FUserEnabled; }
    virtual void SetEnabled(bool value);
    bool ReadOnly() const { return FUserReadOnly; }
    void SetReadOnly(bool value);
    bool GraphicEnabled() const { return FGraphicEnabled; }
    void SetGraphicEnabled(bool value) { FGraphicEnabled = value; }
    bool WantNote() const { return FWantNote; }
    void SetWantNote(bool value) { FWantNote = value; }
    bool EditKeyPressed() const { return FEditKeyPressed; }
    const QStringList* Note() const { return FNote.get(); }
    void SetNote(const QStringList& lines);

    // ---- units ----
    TCalcUnits* CalcUnits() const;
    TQuantity Quantity() const;
    int CalcUnit() const;
    void SetCalcUnit(int unit);
    // The user chose the unit (the unit list, the standard unit): it stands first in the recent list, and
    // the recent lists are written.
    void UnitPicked(int unit);
    void SetQuantity(TQuantity quantity);
    int StdUnit() const { return FStdUnit; }
    void SetStdUnit(int unit);
    TCalcUnitButton* CalcUnitButton() const { return FCalcUnitButton; }
    bool UnitButtonVisible() const { return FUnitButtonVisible; }
    void SetUnitButtonVisible(bool value);
    int UnitButtonWidth() const { return FUnitButtonWidth; }
    void SetUnitButtonWidth(int value);
    bool UnitButtonReadOnly() const { return FUnitButtonReadOnly; }
    void SetUnitButtonReadOnly(bool value);
    // The unit button's look: flat, and a simple border.
    bool FlatButtons() const;
    void SetFlatButtons(bool value);
    bool SimpleBorder() const;
    void SetSimpleBorder(bool value);
    // Kept for the forms that set it; the edit's own border is always the flat one.
    bool Flat() const { return FFlat; }
    void SetFlat(bool value) { FFlat = value; }
    TSortMode UnitSort() const { return FUnitSort; }
    void SetUnitSort(TSortMode mode) { FUnitSort = mode; }
    int NumberOfTopUnits() const { return FNumberOfTopUnits; }
    void SetNumberOfTopUnits(int n) { FNumberOfTopUnits = n; }
    void ChooseUnit();
    // A null sender is the unit button; any other (the menu entry) opens the list in any case.
    void UnitButtonClick(TObject* sender);
    void UnitButtonMouseDown(QMouseEvent* event);
    TFormUnitList* FormUnitList() const { return FFormUnitList; }
    qint64 FormUnitListCloseTime() const { return FFormUnitListCloseTime; }
    bool UnitButtonClickOK() const { return FUnitButtonClickOK; }
    // The screen area a unit list opened from here stays on; the edit's screen when invalid.
    void SetUnitListScreenRect(const QRect& rect) { FUnitListScreenRect = rect; }

    // ---- icons ----
    TCalcInfoIcons CalcInfoIcons() const { return FCalcInfoIcons; }
    void SetCalcInfoIcons(TCalcInfoIcons icons);
    TCalcInfoIcons ShowInfoIcons() const { return FShowInfoIcons; }
    void SetShowInfoIcons(TCalcInfoIcons icons);
    TCalcInfoIcons VisibleInfoIcons() const { return FVisibleInfoIcons; }
    TCalcInfoIcons ShownInfoIcons() const;
    TInfoIcon* InfoIcon(TCalcInfoIcon icon) const { return FInfoIcons[icon]; }
    void RefreshInfoIcons();
    void SetVisibleInfoIcons(TCalcInfoIcons shown);
    static bool ShowNoteIcon(TCalcInfoIcon icon, TCalcInfoIcons allowed, TCalcInfoIcons shown);
    struct TMargins
    {
        int Left = 0, Right = 0, MaxLeft = 0, MaxRight = 0;
        bool operator==(const TMargins&) const = default;
    };
    static TMargins CalcMargins(bool unitButtonVisible, int unitButtonWidth, TCalcInfoIcons shown,
                                TCalcInfoIcons allowed);
    void SetNewMargins();
    void RefreshIconAlign();
    void ReposAll();
    bool FlatInfoIcons() const { return FFlatInfoIcons; }
    void SetFlatInfoIcons(bool value);
    TUserButtons& UserButtons() { return FUserButtons; }
    // The caption of the value dialog, or none: the value icon needs a dialog.
    void SetDialogCaption(const QString& caption) { FDialogCaption = caption; RefreshInfoIcons(); }
    void ClearDialog() { FDialogCaption.reset(); RefreshInfoIcons(); }
    // The selection dialog of F2; freeing it clears the property.
    TValueDialog* Dialog() const { return FDialog; }
    void SetDialog(TValueDialog* dialog);

    // ---- commands ----
    // The generated menu, built anew by UpdatePopup.
    TKelPopupMenu* InhPopupMenu() const { return FInhPopupMenu; }
    // The designer's own menu, whose entries are copied into the generated one.
    QMenu* PopupMenu() const { return FPopupMenu; }
    void SetPopupMenu(QMenu* menu) { FPopupMenu = menu; }
    void UpdatePopup();
    void DoPopup();
    void CalculatorClick();
    void CalculatedClick();
    void LookedUpClick() { CalculatedClick(); }
    void ValueButtonClick();
    void NoteClick();
    void ClearNote();
    void LookOverwrittenClick();
    void CalcOverwrittenClick();
    // A menu entry as sender restores without asking.
    void NotDefaultUnitClick(bool fromMenu = false);
    void ShowTroubleMaker();
    void TroubleMakerClick() { ShowTroubleMaker(); }
    void NextTroubleMaker();
    void CutToClipboardCall();
    void CopyToClipboardCall();
    void PasteFromClipboardCall();
    void ClearSelectionCall();
    void SelectAllCall();
    // The monitor the note editor opened from here stays on; the edit's screen when invalid.
    void SetNoteScreenRect(const QRect& rect) { FNoteScreenRect = rect; }
    // The monitor the messages window opened from here stays on; the edit's screen when invalid.
    void SetTroubleScreenRect(const QRect& rect) { FTroubleScreenRect = rect; }
    TFormTrouble* FormTrouble() const { return FFormTrouble; }

    // ---- colours ----
    TCalcEditColors& NormColors() { return FNormColors; }
    TCalcEditColors& FocusColors() { return FFocusColors; }
    void SetNormColors(const TCalcEditColors& colors);
    void SetFocusColors(const TCalcEditColors& colors);
    TGetColorsEvent OnGetColors;
    // Applies the colours of the display state; raises EMxInternal "#EC001" for an unknown state.
    virtual void ColorChanged();
    QColor ColorOfElement(TEditElementColor element) const override;

    // ---- text and write-back ----
    void SetSignificantDigits(int n);
    int SignificantDigits() const { return DisplayFormat().SignificantDigits(); }
    Extended CalcShowValue(Extended value) const override;
    Extended CalcValue(Extended value) const override;
    QString FormatString(Extended value, const TCustomNumFormat& format) const override;
    Extended UnFormatString(const QString& text) const override;
    void RestoreValue(QObject* sender) override;
    bool ValueChanged() const;
    void UpdateData();
    void DataChange();
    void NotesChange();
    void EditingChange();
    virtual void MainOptionsChange();
    bool AllowDataChange = true;

    std::function<void()> OnUnitChange;
    std::function<void()> OnReadOnlyChange;
    std::function<void()> OnWidthChange;

signals:
    // A state icon was clicked; the commands behind the icons handle it.
    void InfoIconClicked(int icon);

protected:
    bool event(QEvent* event) override;
    void DoEnter() override;
    void DoExit() override;
    void KeyAccepted() override;
    void keyPressEvent(QKeyEvent* event) override;
    void keyReleaseEvent(QKeyEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    void UnitChange(int oldUnit, int newUnit);
    void UpdateTop5(int unit);
    void FormUnitListClose(TFormUnitList* list);
    void SurvivingKey();
    void CreateInfoIcon(TCalcInfoIcon icon);
    std::pair<QColor, QColor> StateColors() const;
    int ClientHeight() const { return height() - 2; }
    QString TextWithoutBlanks() const;
    bool CommandKey(QKeyEvent* event);
    void TakeNote(const QStringList& lines);
    void RestoredValue();
    void DialogFreed();

    TCalcControlBinding FBinding{this};
    TCalcUnitButton* FCalcUnitButton = nullptr;
    QPointer<TFormUnitList> FFormUnitList;
    TEAutoHint FAutoHint = ahAuto;
    bool FCalcEnabled = false;
    TCalcInfoIcons FCalcInfoIcons{iiNote, iiLookOverwritten, iiLookedUp, iiCalcOverwritten, iiCalculated,
                                  iiTroubleMaker};
    bool FCalcReadOnly = true;
    std::optional<QString> FDialogCaption;
    bool FEditKeyPressed = false;
    bool FFlatInfoIcons = true;
    TCalcEditColors FFocusColors;
    bool FGraphicEnabled = true;
    std::array<TInfoIcon*, cCalcInfoIconCount> FInfoIcons{};
    TCalcEditColors FNormColors;
    std::unique_ptr<QStringList> FNote;
    int FNumberOfTopUnits = 6;
    TEDetailLevel FOldDetailLevel = dlLow;
    int FOldUnit = 0;
    bool FSettingCalcUnit = false;
    TCalcInfoIcons FShowInfoIcons = TCalcInfoIcons::FromBits(0xFF);
    int FStdUnit = 0;
    QString FTempValueString;
    std::unique_ptr<TCalcUnits> FUnit;
    bool FUnitButtonClickOK = false;
    bool FUnitButtonVisible = true;
    int FUnitButtonWidth = 80;
    bool FUnitButtonReadOnly = false;
    bool FFlat = false;
    TSortMode FUnitSort = smIndex;
    bool FUserEnabled = true;
    bool FUserReadOnly = false;
    TCalcInfoIcons FVisibleInfoIcons;
    bool FWasEmpty = false;
    bool FWantNote = true;
    TUserButtons FUserButtons{this};
    qint64 FFormUnitListCloseTime = 0;
    QRect FUnitListScreenRect;
    int FOptionsListener = 0;
    bool FDestroying = false;
    TValueDialog* FDialog = nullptr;
    TEventHandle FDialogHandle = TEventHandle::None;
    TKelPopupMenu* FInhPopupMenu = nullptr;
    QPointer<QMenu> FPopupMenu;
    QRect FNoteScreenRect;
    bool FSkipWriteOnExit = false;
    QRect FTroubleScreenRect;
    QPointer<TFormTrouble> FFormTrouble;
};
