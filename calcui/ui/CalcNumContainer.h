/*
 * Declares one line of a calculation window as a widget that owns the link to its calc item and
 * the unit its value is shown in, and hands both to its parts through ICalcNumContainer. The parts
 * are a check box, captions, a unit button and an edit, where the item decides between a numeric
 * and a text edit. The container keeps its own copy of the settings meant for the edits, so they
 * are still there after an edit has been freed and another made. A parameter set can govern many
 * such lines at once and reaches them through ICalcNumContParamClient. Size changes of the numeric
 * edit come back through LayoutParts, which runs the container's layout again.
 */
#pragma once

#include "calc/items/CalcInfoIcons.h"
#include "calc/sources/CalcSource.h"
#include "calcui/ui/CalcBinding.h"
#include "calcui/ui/CalcRadioButton.h"
#include "calcui/ui/CalcCheckBox.h"
#include "calcui/ui/CalcNumContParam.h"
#include "calcui/ui/FormUnitList.h"
#include "calcui/ui/StdCalcControls.h"
#include "controls/ui/KelExtCtrls.h"
#include "controls/ui/NumEdit.h"
#include "foundation/units/CalcUnit.h"

#include <QPointer>
#include <QWidget>
#include <functional>
#include <memory>

// Declaring the names is enough here because the class handles these types through pointers.
// Inline code that followed one of the pointers would need the full header.
class TCalcNumEdit;
class TCalcTextEdit;
class TCalcUnitButton;
class QMouseEvent;
class QKeyEvent;
class QDropEvent;
class QDragMoveEvent;
class QMenu;
class TValueDialog;
class TCalcNumContainer;

// The container's check box: it shows the container's long caption.
class TCNCCalcCheckBox : public TCalcCheckBox
{
    Q_OBJECT
public:
    explicit TCNCCalcCheckBox(QWidget* parent = nullptr);
    TCalcNumContainer* CalcNumContainer() const { return FContainer; }
    void SetCalcNumContainer(TCalcNumContainer* container);
    void CalcSwitchStateChange() override;

private:
    // Null as long as no container has been set, so whoever calls CalcNumContainer() tests the
    // result first.
    TCalcNumContainer* FContainer = nullptr;
};

// The handlers a form gives a line for its value: they run for the numeric edit, before its own handling.
struct TNumContainerEvents
{
    // Any of these may be empty, and calling an empty std::function throws std::bad_function_call.
    // Code that fires one tests it first, as the numeric edit does with its own OnUnitChange.
    std::function<void()> OnChange, OnClick, OnDblClick, OnEnter, OnExit, OnUnitChange;
    std::function<void(QKeyEvent*)> OnKeyDown, OnKeyPress, OnKeyUp;
    std::function<void(QMouseEvent*)> OnMouseDown, OnMouseMove, OnMouseUp;
    std::function<void(QDragMoveEvent*)> OnDragOver;
    std::function<void(QDropEvent*)> OnDragDrop;
    TNumValidateEvent OnValidate;
};

// One line of a calculation window: check box, long caption, short caption, value edit and unit.
class TCalcNumContainer : public QWidget, public ICalcNumContainer, public ICalcNumContParamClient
{
    Q_OBJECT
    Q_PROPERTY(TCalcSource* CalcSource READ CalcSource WRITE SetCalcSource)
    Q_PROPERTY(QString CalcItemName READ CalcItemName WRITE SetCalcItemName)
    Q_PROPERTY(int DetailLevel READ DetailLevelInt WRITE SetDetailLevelInt)
    Q_PROPERTY(bool Invisible READ Invisible WRITE SetInvisible)
    Q_PROPERTY(TCalcNumContParam* CalcNumContParam READ CalcNumContParam WRITE SetCalcNumContParam)
    Q_PROPERTY(int InvisibleReason READ InvisibleReasonBits)
    Q_PROPERTY(bool CanActivate READ CanActivate)
    Q_PROPERTY(bool Activate READ CanActivate WRITE SetActivate)
    Q_PROPERTY(int AutoHint READ AutoHint WRITE SetAutoHint)
    Q_PROPERTY(QString Hint READ toolTip WRITE setToolTip)
public:
    explicit TCalcNumContainer(QWidget* parent = nullptr);
    ~TCalcNumContainer() override;

    // ---- binding ----
    TCalcSource* CalcSource() const { return FSource; }
    void SetCalcSource(TCalcSource* source);
    QString CalcItemName() const { return FItemName; }
    void SetCalcItemName(const QString& name);
    QString CalcSwitchName() const { return FSwitchName; }
    void SetCalcSwitchName(const QString& name);
    // Follows FLink without a test, so the link has to exist for as long as the item can be asked
    // for. The item itself can be absent; the numeric edit handles that case by showing a disabled
    // state.
    TCalcItem* CalcItem() const { return FLink->GetCalcItem(); }
    // A non-null set is what makes Governed() true, so this pointer alone decides whether the line
    // follows a set.
    TCalcNumContParam* CalcNumContParam() const { return FParam; }
    void SetCalcNumContParam(TCalcNumContParam* param);

    // ---- parts ----
    TCalcNumEdit* CalcNumEdit() const { return FEdit; }
    TCalcTextEdit* CalcTextEdit() const { return FTextEdit; }
    // The item is no calc parameter: the text edit shows it.
    virtual bool UseCalcTextEdit() const;
    TEEditListStyle ComboStyle() const { return FComboStyle; }
    // A list switch takes no free text: esDropDown becomes esDropDownList for it.
    void SetComboStyle(TEEditListStyle style);
    bool FreeInput() const { return FFreeInput; }
    void SetFreeInput(bool value);
    bool WantDropDown() const { return FWantDropDown; }
    void SetWantDropDown(bool value);
    TCNCCalcCheckBox* CheckBox() const { return FCheckBox; }
    QString LongCaption() const;
    QString ShortCaption() const;
    int BasicUnit() const { return FBasicUnit; }
    // The radio button of the multi-switch value this line belongs to; not owned.
    TCalcRadioButton* RadioButton() const;
    void SetRadioButton(TCalcRadioButton* radioButton);

    // ---- layout ----
    TLabelStyle LabelStyle() const { return FLabelStyle; }
    void SetLabelStyle(TLabelStyle style);
    int LongLabelWidth() const { return FLongLabelWidth; }
    void SetLongLabelWidth(int width);
    int ShortLabelWidth() const { return FShortLabelWidth; }
    void SetShortLabelWidth(int width);
    Qt::Alignment LongLabelAlignment() const { return FLongLabelAlignment; }
    void SetLongLabelAlignment(Qt::Alignment a);
    Qt::Alignment ShortLabelAlignment() const { return FShortLabelAlignment; }
    void SetShortLabelAlignment(Qt::Alignment a);
    int SpaceWidth1() const { return FSpace1; }
    int SpaceWidth2() const { return FSpace2; }
    int SpaceWidth3() const { return FSpace3; }
    void SetSpaceWidths(int s1, int s2, int s3);
    bool CalcEditVisible() const { return FCalcEditVisible; }
    void SetCalcEditVisible(bool value);
    bool EditTabStop() const { return FEditTabStop; }
    void SetEditTabStop(bool value);
    bool ForceMinWidth() const { return FForceMinWidth; }
    void SetForceMinWidth(bool value);
    bool UseMinWidth() const { return FUseMinWidth; }
    void SetUseMinWidth(bool value);
    int UnitButtonWidth() const { return FUnitButtonWidth; }
    void SetUnitButtonWidth(int width);
    TUnitButtonStyle UnitButtonStyle() const { return FUnitButtonStyle; }
    // With a parameter set the set's style holds, whatever is asked.
    void SetUnitButtonStyle(TUnitButtonStyle style);
    // The container's own unit button (ubsSingle), or none.
    TCalcUnitButton* CalcUnitButton() const { return FUnitButton; }
    bool UnitButtonReadOnly() const { return FUnitButtonReadOnly; }
    void SetUnitButtonReadOnly(bool value);
    TFormUnitList* FormUnitList() const { return FFormUnitList; }
    void UnitButtonMouseDown(QMouseEvent* event);
    void UnitButtonClick();
    bool GraphicEnabled() const { return FGraphicEnabled; }
    void SetGraphicEnabled(bool value);
    int NumberOfTopUnits() const { return FNumberOfTopUnits; }
    void SetNumberOfTopUnits(int n);
    // The caption column's left edges, as the last layout placed them.
    int LongLabelLeft() const { return FLongLabelLeft; }
    int ShortLabelLeft() const { return FShortLabelLeft; }
    int CalcLongLabelWidth() const;
    void ReposAll();
    void RefreshEditProperties();

    // ---- settings passed on to the parts ----
    bool AutoSelect() const { return FAutoSelect; }
    void SetAutoSelect(bool value);
    TEditBorderStyle BorderStyle() const { return FBorderStyle; }
    void SetBorderStyle(TEditBorderStyle value);
    TCalcInfoIcons CalcInfoIcons() const { return FCalcInfoIcons; }
    void SetCalcInfoIcons(TCalcInfoIcons icons);
    bool CheckBoxUseShortCaption() const { return FCheckBoxUseShortCaption; }
    void SetCheckBoxUseShortCaption(bool value);
    bool EditAlign() const { return FEditAlign; }
    void SetEditAlign(bool value);
    bool Flat() const { return FFlat; }
    void SetFlat(bool value);
    bool FlatButtons() const { return FFlatButtons; }
    void SetFlatButtons(bool value);
    bool FlatInfoIcons() const { return FFlatInfoIcons; }
    void SetFlatInfoIcons(bool value);
    bool HideSelection() const { return FHideSelection; }
    void SetHideSelection(bool value);
    bool SimpleBorder() const { return FSimpleBorder; }
    void SetSimpleBorder(bool value);
    bool Transparent() const { return FTransparent; }
    void SetTransparent(bool value);
    QColor UnitButtonColor() const { return FUnitButtonColor; }
    void SetUnitButtonColor(const QColor& color);
    bool UnitButtonParentFont() const { return FUnitButtonParentFont; }
    void SetUnitButtonParentFont(bool value);

    bool ReadOnly() const { return FReadOnly; }
    void SetReadOnly(bool value);
    bool WantNote() const { return FWantNote; }
    void SetWantNote(bool value);
    TCalcInfoIcons ShowInfoIcons() const { return FShowInfoIcons; }
    void SetShowInfoIcons(TCalcInfoIcons icons);
    // The value dialog and the designer's menu of both edits; not owned.
    TValueDialog* Dialog() const { return FDialog; }
    void SetDialog(TValueDialog* dialog);
    QMenu* PopupMenu() const { return FPopupMenu; }
    void SetPopupMenu(QMenu* menu);
    // The colours of both edits, unfocused and focused.
    const TCalcEditColors& NormColors() const { return FNormColors; }
    void SetNormColors(const TCalcEditColors& colors);
    const TCalcEditColors& FocusColors() const { return FFocusColors; }
    void SetFocusColors(const TCalcEditColors& colors);

    // ---- visibility and enabling ----
    int DetailLevelInt() const { return FDetailLevel; }
    // Serves the int property. The cast checks no range, so the caller must pass the value of an
    // existing detail level.
    void SetDetailLevelInt(int level) { SetDetailLevel(static_cast<TEDetailLevel>(level)); }
    void SetDetailLevel(TEDetailLevel level);
    bool Invisible() const { return FInvisible; }
    void SetInvisible(bool value);
    // Shows a used item whatever the module's detail level (a dialog that exists to show that value).
    bool ShowAtAnyModuleLevel() const { return FShowAtAnyModuleLevel; }
    void SetShowAtAnyModuleLevel(bool value);
    TInvisibleReason InvisibleReason() const;
    bool ShouldBeVisible() const;
    void RefreshVisible();
    bool CanActivate() const;
    void SetActivate(bool value);
    // Packs the set of reasons into an int, because the property system can carry an int without
    // knowing the set type. InvisibleReason() is asked anew on each read.
    int InvisibleReasonBits() const { return InvisibleReason().Bits(); }
    int AutoHint() const { return FAutoHint; }
    // Stores the mode and does nothing else: no hint is rebuilt and nothing is redrawn at this
    // point.
    void SetAutoHint(int value) { FAutoHint = static_cast<TEAutoHint>(value); }
    // Tells what the form asked for, which can differ from QWidget::isEnabled(). SetEnabled with a
    // capital S is a separate method from QWidget::setEnabled; calling the Qt one directly leaves
    // FUserEnabled as it was.
    bool UserEnabled() const { return FUserEnabled; }
    void SetEnabled(bool value);
    void RefreshEnabled();

    // Fired after every data change.
    std::function<void()> OnLabelChange;
    // The form's handlers for the value edit; they reach every numeric edit the line makes.
    TNumContainerEvents Events;

    // Fits a caption into a width by replacing its end with "...".
    static QString FitCaption(const QString& caption, const QFontMetrics& metrics, int width);
    // The same for a caption with markup, measured as it is drawn.
    static QString FitFormatCaption(const QString& caption, const QFont& font, int width);

    // ---- ICalcNumContainer ----
    TFieldCalcLink* GetCalcLink() const override { return FLink.get(); }
    // The numeric edit converts with these units in preference to its own, so a container without
    // units makes it pass numbers through unconverted.
    TCalcUnits* GetCalcUnits() const override { return FCalcUnits.get(); }
    void SetQuantity(TQuantity quantity) override;
    void SetCalcUnit(int unit) override;
    // The numeric edit compares this tick count with the moment of a mouse press, to tell whether
    // that press is the one that has just closed the list.
    qint64 GetFormUnitListCloseTime() const override { return FFormUnitListCloseTime; }
    void ChooseUnit(bool open) override;
    bool IsNotDefaultUnit() const override;
    // The numeric edit calls this at the end of its resize handling. A layout that resizes the
    // edit is therefore entered a second time while the first is still running, and has to cope
    // with that.
    void LayoutParts() override { ReposAll(); }
    // Returns -1 without units, which no real choice can be mistaken for: 0 is a valid number and
    // stands for the default unit in the numeric edit.
    int CalcUnit() const { return FCalcUnits ? FCalcUnits->CalcUnit() : -1; }
    TQuantity Quantity() const { return FCalcUnits ? FCalcUnits->Quantity() : qNoUnit; }

    // ---- ICalcNumContParamClient ----
    QWidget* ClientWidget() override { return this; }
    void ApplyNumContParam(TNumContParamOp op, const TCalcNumContParam& param) override;
    // The set asks each line for its quantity through this. A line without units answers qNoUnit
    // rather than failing.
    TQuantity ClientQuantity() const override { return Quantity(); }
    void SetBasicUnit(int unit) override;
    void SetSignificantDigits(int digits) override;
    int SignificantDigits() const { return FSignificantDigits; }
    bool ClientDestroying() const override { return FDestroying; }

public:
    // Its size is its own: layouts take it as it is.
    QSize sizeHint() const override { return size(); }

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void changeEvent(QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    bool event(QEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void CreateEdit();
    void CreateTextEdit();
    // Frees the edit not in use and makes the one in use.
    void ChooseEdit();
    void DataChange();
    void EditingChange();
    void CheckBoxSwitchChanged();
    void CreateUnitButton();
    void FormUnitListClose(TFormUnitList* list);
    // The caption colour: the options' colour of important items, or black.
    QColor CaptionColor() const;
    // True while a parameter set is attached; the unit button style, for one, is then the set's.
    bool Governed() const { return FParam != nullptr; }
    // The set's forced minimum width for this line: inside a group box the set's UseMinWidth stands for it.
    bool SetsForceMinWidth() const;
    bool EditDisabled() const;

    // The link and the units are destroyed after the destructor's body but before QWidget deletes
    // its children. A child still alive at that point must not reach for them from its own
    // destructor.
    std::unique_ptr<TFieldCalcLink> FLink;
    std::unique_ptr<TCalcUnits> FCalcUnits;
    TCalcNumEdit* FEdit = nullptr;
    TCalcTextEdit* FTextEdit = nullptr;
    TEEditListStyle FComboStyle = esDropDown;
    bool FAutoSelect = true;
    bool FSourceChanging = false;
    bool FDataPending = false;
    bool FReadOnly = false;
    bool FWantNote = true;
    // The low eight bits are set, so the icons numbered 0 to 7 are permitted until
    // SetShowInfoIcons narrows the set.
    TCalcInfoIcons FShowInfoIcons = TCalcInfoIcons::FromBits(0xFF);
    // A raw pointer does not clear itself when the dialog is deleted, unlike the QPointer used for
    // the menu. That is why an event handle is kept next to it.
    TValueDialog* FDialog = nullptr;
    TEventHandle FDialogHandle = TEventHandle::None;
    // Turns null by itself when the menu's owner deletes it, which suits an object the line merely
    // borrows.
    QPointer<QMenu> FPopupMenu;
    TCalcEditColors FNormColors;
    // The lambda is needed because the colour is set through a setter, while a member initialiser
    // must be one expression. The background is the one the numeric edit gives itself in its
    // constructor, so a focused field looks alike inside and outside a container.
    TCalcEditColors FFocusColors = [] {
        TCalcEditColors c;
        c.SetNormBgColor(QColor(255, 255, 225));
        return c;
    }();
    TEAutoHint FAutoHint = ahAuto;
    TEditBorderStyle FBorderStyle = ebsSingle;
    TCalcInfoIcons FCalcInfoIcons = AllButNotDefaultUnit();
    bool FCheckBoxUseShortCaption = false;
    bool FEditAlign = false;
    bool FFlat = false;
    bool FFlatButtons = true;
    bool FFlatInfoIcons = true;
    bool FHideSelection = true;
    bool FSimpleBorder = true;
    bool FTransparent = false;
    QColor FUnitButtonColor = QColor(240, 240, 240);
    bool FUnitButtonParentFont = true;
    TCalcUnitButton* FUnitButton = nullptr;
    // Clears itself when the list is deleted, so FormUnitList() cannot return a dangling pointer.
    QPointer<TFormUnitList> FFormUnitList;
    // Zero means that no list has closed yet. The numeric edit tests for it before it compares
    // times, so the very first press is accepted.
    qint64 FFormUnitListCloseTime = 0;
    bool FUnitButtonClickOK = true;
    bool FUnitButtonReadOnly = false;
    bool FFreeInput = true;
    bool FWantDropDown = true;
    TCNCCalcCheckBox* FCheckBox = nullptr;
    TCalcSource* FSource = nullptr;
    // None stands for no subscription. Keep the handle in step with FSource, since it belongs to
    // that one source and means nothing to another.
    TEventHandle FSourceHandle = TEventHandle::None;
    TCalcNumContParam* FParam = nullptr;
    // Not owned, and null once the button has been deleted elsewhere.
    QPointer<TCalcRadioButton> FRadioButton;
    // Belongs to the set in FParam, as FSourceHandle belongs to the source.
    TEventHandle FParamHandle = TEventHandle::None;
    QString FItemName;
    QString FSwitchName;
    TLabelStyle FLabelStyle = lsBoth;
    int FLongLabelWidth = 200;
    int FShortLabelWidth = 50;
    Qt::Alignment FLongLabelAlignment = Qt::AlignLeft;
    Qt::Alignment FShortLabelAlignment = Qt::AlignRight;
    int FSpace1 = 0, FSpace2 = 3, FSpace3 = 0;
    bool FCalcEditVisible = true;
    bool FEditTabStop = true;
    bool FForceMinWidth = true;
    bool FUseMinWidth = true;
    bool FGraphicEnabled = true;
    int FUnitButtonWidth = 80;
    // This default leaves the unit button to the edit; the container has one of its own under
    // ubsSingle.
    TUnitButtonStyle FUnitButtonStyle = ubsEdit;
    // Starts at 0, whereas the numeric edit starts from the recent unit count in the options.
    int FNumberOfTopUnits = 0;
    // The same 5 digits that the numeric edit sets in its constructor, so a new edit and its
    // container agree from the start.
    int FSignificantDigits = 5;
    int FBasicUnit = 0;
    int FLongLabelLeft = 0, FShortLabelLeft = 0;
    TEDetailLevel FDetailLevel = dlHigh;
    TEDetailLevel FOldDetailLevel = dlLow;
    TInvisibleReason FOldInvisibleReason;
    bool FInvisible = false;
    bool FShowAtAnyModuleLevel = false;
    bool FUserEnabled = true;
    bool FReposing = false;
    // Starts set, unlike FReposing, so the body of the constructor already runs with it on.
    bool FReposLock = true;
    bool FDestroying = false;
};
