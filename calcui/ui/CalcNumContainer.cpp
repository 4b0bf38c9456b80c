/*
 * Shows one line of a calculation form: captions, an optional switch check box, an edit for the
 * item's value and an optional unit button. The container owns a field link, and the edits borrow
 * it. When the link reports a change, ChooseEdit() picks a numeric edit or a text edit to suit the
 * bound item, RefreshEditProperties() copies the stored settings into it, and ReposAll() lays the
 * line out. The fields here are the master copy of the settings, because an edit can be deleted
 * and recreated whenever the item changes. A shared parameter set may govern many of these
 * settings, and their setters then refuse other values. The guards FSourceChanging, FReposing,
 * FReposLock and FDestroying stop these steps from running inside one another or too early.
 */
#include "calcui/ui/CalcNumContainer.h"

#include "calc/items/CalcItem.h"
#include "calc/items/CalcParameter.h"
#include "calc/items/CalcMultiSwitch.h"
#include "calc/items/CalcSwitch.h"
#include "calc/items/DataSwitch.h"
#include "calc/modules/CalcModule.h"
#include "calcui/ItemControls.h"
#include "calcui/ui/CalcNumEdit.h"
#include "calcui/ui/CalcRadioButton.h"
#include "calcui/ui/CalcTextEdit.h"
#include "calcui/ui/CalcUnitButton.h"
#include "calcui/ui/FormUnitList.h"
#include "calcui/ui/ValueDialog.h"
#include "controls/GreekText.h"
#include "controls/MxColors.h"
#include "controls/ui/GreekDraw.h"
#include "controls/ui/KelButtonControl.h"
#include "controls/ui/KelStdCtrls.h"
#include "controls/ui/MxStyle.h"
#include "calcui/ui/ControlTree.h"
#include "foundation/settings/UMainOptions.h"

#include <QDropEvent>
#include <QEvent>
#include <QPainter>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QShowEvent>

// ---------------------------------------------------------------------------------------------------------------
TCNCCalcCheckBox::TCNCCalcCheckBox(QWidget* parent) : TCalcCheckBox(parent)
{}

void TCNCCalcCheckBox::SetCalcNumContainer(TCalcNumContainer* container)
{
    // Assigning the same container again does nothing. A new one refreshes the caption at once,
    // without waiting for the switch to change.
    if (container == FContainer) return;
    FContainer = container;
    CalcSwitchStateChange();
}

void TCNCCalcCheckBox::CalcSwitchStateChange()
{
    // With a container the box shows the long caption of the container's item, not that of its own
    // switch. The inherited handling is skipped on this path, so the event has to be raised here
    // for the container to update the box's visibility.
    if (FContainer) {
        setText(FContainer->LongCaption());
        if (OnSwitchChanged) OnSwitchChanged(this);
        return;
    }
    TCalcCheckBox::CalcSwitchStateChange();
}

// ---------------------------------------------------------------------------------------------------------------
TCalcNumContainer::TCalcNumContainer(QWidget* parent) : QWidget(parent), FLink(std::make_unique<TFieldCalcLink>())
{
    FNumberOfTopUnits = MainOptions().RecentUnitCount();
    FLink->SetWinControl(this);
    // While SetCalcSource() is switching sources, a data change is only noted in FDataPending. The
    // edit that fits the new item does not exist yet at that moment, and SetCalcSource() replays
    // the change at its end.
    FLink->OnDataChange = [this](TObject*) {
        if (FSourceChanging)
            FDataPending = true;
        else
            DataChange();
    };
    FLink->OnEditingChange = [this](TObject*) {
        // Dropped during a source change without being noted, because SetCalcSource() calls
        // EditingChange() itself in any case.
        if (!FSourceChanging) EditingChange();
    };
    FLink->OnNotesChange = [this](TObject*) {
        if (FTextEdit && UseCalcTextEdit()) FTextEdit->NotesChange();
        update();
    };
    // The edits borrow this link, so its write-back step is theirs.
    FLink->OnUpdateData = [this](TObject*) {
        if (UseCalcTextEdit()) {
            if (FTextEdit) FTextEdit->UpdateData();
        } else if (FEdit) {
            FEdit->UpdateData();
        }
    };
    // The container is not a tab stop itself; its edit is. Focus given to it by an explicit
    // setFocus() is passed on in focusInEvent().
    setFocusPolicy(Qt::NoFocus);
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    resize(310, 21);
    RefreshVisible();
}

TCalcNumContainer::~TCalcNumContainer()
{
    // Set before anything else, so that a late notification can neither create a new edit nor push
    // properties into one that is being deleted.
    FDestroying = true;
    // The set, the source and the dialog are not owned and may outlive this widget. Their handlers
    // capture this object, so they are removed before it goes away.
    if (FParam) {
        FParam->OnFree().Delete(FParamHandle);
        FParam->RemoveCalcNumContainer(this);
    }
    if (FSource) FSource->OnFree().Delete(FSourceHandle);
    if (FDialog) FDialog->OnFree().Delete(FDialogHandle);
    // The parts borrow our link: they go before it.
    delete FEdit;
    FEdit = nullptr;
    delete FTextEdit;
    FTextEdit = nullptr;
    delete FCheckBox;
    FCheckBox = nullptr;
    // Comes last, when the part pointers are already null. If the link announces the loss of its
    // source, ChooseEdit() stops at FDestroying and there is no edit left to touch.
    FLink->SetCalcSource(nullptr);
}

QString TCalcNumContainer::LongCaption() const
{
    const TCalcItem* item = CalcItem();
    return item ? item->GetCaption() : QString();
}

QString TCalcNumContainer::ShortCaption() const
{
    const TCalcItem* item = CalcItem();
    return item ? item->GetShortCaption() : QString();
}

// ---- binding ----
void TCalcNumContainer::SetCalcSource(TCalcSource* source)
{
    if (source == FSource) return;
    // The handle belongs to the old source, so the handler is removed while FSource still points
    // to that source.
    if (FSource) FSource->OnFree().Delete(FSourceHandle);
    FSourceHandle = TEventHandle::None;
    FSource = source;
    // The refresh at the end covers the link's, which would lay the container out once more; the value the link
    // announces is shown after it, when the edit for the new item is chosen.
    FSourceChanging = true;
    FDataPending = false;
    FLink->SetCalcSource(source);
    FSourceChanging = false;
    // The link has its new source by now, so the edit can be matched to the new item before the
    // properties and the value are passed on.
    ChooseEdit();
    if (FCheckBox) FCheckBox->SetCalcSource(source);
    // A source that is freed unbinds the container in the same way as assigning null.
    if (source) FSourceHandle = source->OnFree().Add(this, [this](TObject*) { SetCalcSource(nullptr); });
    RefreshEditProperties();
    EditingChange();
    // The value is shown last. Had DataChange() run inside the link's notification, it would have
    // filled the edit chosen for the previous item.
    if (FDataPending) {
        FDataPending = false;
        DataChange();
    }
}

void TCalcNumContainer::SetCalcItemName(const QString& name)
{
    if (name == FItemName) return;
    FItemName = name;
    // The existing edit gets the name before the link does. If the link then reports an editing
    // change, EditingChange() swaps the edit when the new name stands for another kind of item.
    if (FEdit) FEdit->SetCalcParameterName(name);
    if (FTextEdit) FTextEdit->SetCalcItemName(name);
    FLink->SetCalcItemName(name);
}

// An empty name removes the check box. The first other name creates it, and later names reuse the
// same box.
void TCalcNumContainer::SetCalcSwitchName(const QString& name)
{
    FSwitchName = name;
    if (name.isEmpty()) {
        delete FCheckBox;
        FCheckBox = nullptr;
        ReposAll();
        return;
    }
    if (!FCheckBox) {
        FCheckBox = new TCNCCalcCheckBox(this);
        FCheckBox->setObjectName(objectName() + QStringLiteral("_CheckBox"));
        // The box starts hidden and without size. CheckBoxSwitchChanged() shows it once the name
        // is known to belong to a TCalcSwitch.
        FCheckBox->setGeometry(0, 0, 0, 0);
        FCheckBox->hide();
        // Connected before SetCalcNumContainer() below, which already raises this event while the
        // box is being set up. CheckBoxSwitchChanged() can run at that point because FCheckBox and
        // FSwitchName are both set.
        FCheckBox->OnSwitchChanged = [this](TCalcCheckBox*) { CheckBoxSwitchChanged(); };
        FCheckBox->SetUseShortCaption(FCheckBoxUseShortCaption);
        FCheckBox->SetCalcSource(FSource);
        FCheckBox->SetCalcNumContainer(this);
    }
    FCheckBox->SetCalcSwitchName(name);
    CheckBoxSwitchChanged();
}

// Without a module, or when the name belongs to an item that is not a TCalcSwitch, the box is
// hidden with height 0. A TCalcSwitch gives it the full line height and shows it. When the module
// does not have the name at all, the box keeps its present state.
void TCalcNumContainer::CheckBoxSwitchChanged()
{
    if (!FCheckBox) return;
    const bool wasVisible = !FCheckBox->isHidden();
    TCalcModule* module = FSource ? FSource->GetCalcModule() : nullptr;
    if (!module) {
        FCheckBox->hide();
        FCheckBox->resize(FCheckBox->width(), 0);
    } else {
        if (module->HasCalcItem(FSwitchName)) {
            TCalcItem* item = module->CalcItemByName(FSwitchName);
            if (dynamic_cast<TCalcSwitch*>(item)) {
                FCheckBox->resize(FCheckBox->width(), height());
                FCheckBox->show();
            } else {
                FCheckBox->hide();
                FCheckBox->resize(FCheckBox->width(), 0);
            }
        }
    }
    // The box's caption may have resized it: its column is laid out again in any case.
    Q_UNUSED(wasVisible);
    ReposAll();
}

void TCalcNumContainer::SetCalcNumContParam(TCalcNumContParam* param)
{
    // The container leaves the old set completely before it joins the new one. Passing null
    // therefore just ends the governing, and the values last taken from the set stay in the
    // fields.
    if (FParam) {
        FParam->OnFree().Delete(FParamHandle);
        FParam->RemoveCalcNumContainer(this);
    }
    FParam = nullptr;
    FParamHandle = TEventHandle::None;
    if (param) {
        // When the set itself is freed, it is only forgotten. There is no call to
        // RemoveCalcNumContainer() here, since the set is already on its way out.
        FParamHandle = param->OnFree().Add(this, [this](TObject*) {
            FParam = nullptr;
            FParamHandle = TEventHandle::None;
        });
        // Assigned before the container registers, so that a setter called during the registration
        // already compares its value with the new set.
        FParam = param;
        param->InsertCalcNumContainer(this);
    }
    ReposAll();
}

// False without an item, so an unbound container counts as one with a numeric edit. This agrees
// with ChooseEdit(), which also falls back to the numeric edit.
bool TCalcNumContainer::UseCalcTextEdit() const
{
    const TCalcItem* item = CalcItem();
    return item && !dynamic_cast<const TCalcParameter*>(item);
}

// Leaves at most one of FEdit and FTextEdit in existence, deleting the unsuitable one before the
// other is made. No edit is created without a source, but an edit of the right kind stays and is
// handed the null source.
void TCalcNumContainer::ChooseEdit()
{
    // The item decides: a parameter gets the numeric edit, any other item the text edit. A name not found
    // (yet) is taken for a parameter.
    bool text = false;
    if (FSource && FSource->GetCalcModule() && !FItemName.isEmpty()) {
        const TCalcModule* module = FSource->GetCalcModule();
        // The item is looked up by name in the module's list, and the index is checked at both
        // ends because a name that is not found gives no usable position.
        const int i = module->CalcItemIndexByName(FItemName);
        if (i >= 0 && i < static_cast<int>(module->CalcItems().size()))
            text = !dynamic_cast<const TCalcParameter*>(module->CalcItems()[static_cast<std::size_t>(i)]);
    }
    if (FDestroying) return;
    if (text) {
        delete FEdit;
        FEdit = nullptr;
        if (!FTextEdit && FSource) CreateTextEdit();
        if (FTextEdit) {
            FTextEdit->SetCalcSource(FSource);
            FTextEdit->SetCalcItemName(FItemName);
        }
    } else {
        delete FTextEdit;
        FTextEdit = nullptr;
        if (!FEdit && FSource) CreateEdit();
        if (FEdit) {
            FEdit->SetCalcSource(FSource);
            FEdit->SetCalcParameterName(FItemName);
        }
    }
}

void TCalcNumContainer::CreateTextEdit()
{
    FTextEdit = new TCalcTextEdit(this);
    // The width of 200 is provisional. ReposAll() later gives the edit its real place and width.
    FTextEdit->setGeometry(0, 0, 200, height());
    FTextEdit->SetWantDropDown(FWantDropDown);
    FTextEdit->OnWidthChange = [this] { ReposAll(); };
    FTextEdit->show();
    RefreshEditProperties();
}

// An item that is a list switch cannot take free text, so a request for esDropDown is stored as
// esDropDownList. Other styles, and other items, keep the style as passed.
void TCalcNumContainer::SetComboStyle(TEEditListStyle style)
{
    if (style == esDropDown && (dynamic_cast<const TCalcListSwitch*>(CalcItem()) ||
                                dynamic_cast<const TDataListSwitch*>(CalcItem())))
        style = esDropDownList;
    FComboStyle = style;
    RefreshEditProperties();
}

void TCalcNumContainer::SetFreeInput(bool value)
{
    FFreeInput = value;
    RefreshEditProperties();
}

void TCalcNumContainer::SetWantDropDown(bool value)
{
    FWantDropDown = value;
    RefreshEditProperties();
}

void TCalcNumContainer::CreateEdit()
{
    // Setting up the edit can change its width, and each change calls ReposAll() through
    // OnWidthChange. The lock holds the layout back until all properties are in place.
    FReposLock = true;
    FEdit = new TCalcNumEdit(this);
    FEdit->move(0, 0);
    FEdit->resize(FEdit->width(), height());
    // A starting value only; RefreshEditProperties() below replaces it with FSignificantDigits.
    FEdit->SetSignificantDigits(5);
    FEdit->SetNumberOfTopUnits(MainOptions().RecentUnitCount());
    FEdit->OnWidthChange = [this] { ReposAll(); };
    // The form's handlers are read when they run, so handlers set after the edit was made reach it too.
    FEdit->OnUnitChange = [this] {
        if (Events.OnUnitChange) Events.OnUnitChange();
    };
    FEdit->OnValidate = [this](TCustomNumEdit* sender, Extended value, bool& valid) {
        if (Events.OnValidate) Events.OnValidate(sender, value, valid);
    };
    connect(FEdit, &QLineEdit::textChanged, this, [this] {
        if (Events.OnChange) Events.OnChange();
    });
    // Key, mouse, focus and drag events of the edit reach the form's handlers through
    // eventFilter().
    FEdit->installEventFilter(this);
    RefreshEditProperties();
    // While the container is not on screen the lock stays on, and the ReposAll() below does
    // nothing. The layout is made up for in showEvent() or RefreshVisible(), which release the
    // lock.
    FReposLock = !isVisible();
    ReposAll();
}

// ---- links ----
void TCalcNumContainer::DataChange()
{
    auto* parameter = dynamic_cast<TCalcParameter*>(CalcItem());
    // The units are rebuilt before the edit is told of the change, because the edit reads its
    // units through this container and would otherwise format the new value in the old unit.
    if (parameter) {
        FCalcUnits = std::make_unique<TCalcUnits>(parameter->GetCalcQuantity());
        FCalcUnits->SetCalcUnit(parameter->GetCalcUnitNo());
    }
    if (FEdit) FEdit->DataChange();
    if (FTextEdit && UseCalcTextEdit()) FTextEdit->DataChange();
    if (FUnitButton && parameter) {
        FUnitButton->SetQuantity(parameter->GetCalcQuantity());
        FUnitButton->SetCalcUnit(parameter->GetCalcUnitNo());
        FUnitButton->SetStdUnit(FBasicUnit);
    }
    update();
    // Visibility depends on the item's detail level, so it is worked out again only when that
    // level differs from the one seen last.
    if (const TCalcItem* item = CalcItem(); item && item->GetDetailLevel() != FOldDetailLevel) {
        FOldDetailLevel = item->GetDetailLevel();
        RefreshVisible();
    }
    if (OnLabelChange) OnLabelChange();
}

void TCalcNumContainer::EditingChange()
{
    // The item may have become another kind, so the edit is chosen first. The steps after it then
    // act on the edit that stays, and a newly made one receives its properties and its place in
    // the layout.
    ChooseEdit();
    if (FEdit) FEdit->EditingChange();
    if (FTextEdit) FTextEdit->EditingChange();
    RefreshEditProperties();
    RefreshVisible();
    if (FRadioButton) FRadioButton->ControlChange();
    RefreshEnabled();
    ReposAll();
    update();
}

TCalcRadioButton* TCalcNumContainer::RadioButton() const
{
    return FRadioButton;
}

void TCalcNumContainer::SetRadioButton(TCalcRadioButton* radioButton)
{
    if (radioButton == FRadioButton) return;
    // The button is only referred to, not deleted here. The repaint is needed because an enabled
    // radio button keeps the long caption from being greyed, and because paintEvent() colours the
    // button's text.
    FRadioButton = radioButton;
    update();
}

// ---- parameter set ----
void TCalcNumContainer::ApplyNumContParam(TNumContParamOp op, const TCalcNumContParam& p)
{
    // Passes one changed property of the set to the matching setter. A setter that checks
    // Governed() compares the value with FParam, so a value taken from that same set gets through.
    switch (op) {
    case npoCalcEditVisible: return SetCalcEditVisible(p.CalcEditVisible());
    case npoEditTabStop: return SetEditTabStop(p.EditTabStop());
    case npoGraphicEnabled: return SetGraphicEnabled(p.GraphicEnabled());
    case npoLabelStyle: return SetLabelStyle(p.LabelStyle());
    case npoLongLabelAlignment: return SetLongLabelAlignment(p.LongLabelAlignment());
    // Not the plain width of the set: the setter accepts only the result of CalcLongLabelWidth(),
    // which may include room for radio glyphs.
    case npoLongLabelWidth: return SetLongLabelWidth(CalcLongLabelWidth());
    case npoNumberOfTopUnits: return SetNumberOfTopUnits(p.NumberOfTopUnits());
    case npoShortLabelAlignment: return SetShortLabelAlignment(p.ShortLabelAlignment());
    case npoShortLabelWidth: return SetShortLabelWidth(p.GetShortLabelWidth(UseIndent(parentWidget())));
    case npoShowHint: return;
    case npoUnitButtonWidth: return SetUnitButtonWidth(p.UnitButtonWidth());
    case npoUnitButtonStyle: return SetUnitButtonStyle(p.UnitButtonStyle());
    // The value depends on the kind of parent, so it is worked out by SetsForceMinWidth(), which
    // the setter uses for its comparison as well.
    case npoForceMinWidth: return SetForceMinWidth(SetsForceMinWidth());
    case npoAutoSelect: return SetAutoSelect(p.AutoSelect());
    case npoBorderStyle: return SetBorderStyle(p.BorderStyle());
    case npoCalcInfoIcons: return SetCalcInfoIcons(p.CalcInfoIcons());
    case npoCheckBoxUseShortCaption: return SetCheckBoxUseShortCaption(p.CheckBoxUseShortCaption());
    case npoEditAlign: return SetEditAlign(p.EditAlign());
    case npoFlat: return SetFlat(p.Flat());
    case npoFlatButtons: return SetFlatButtons(p.FlatButtons());
    case npoFlatInfoIcons: return SetFlatInfoIcons(p.FlatInfoIcons());
    case npoHideSelection: return SetHideSelection(p.HideSelection());
    case npoSimpleBorder: return SetSimpleBorder(p.SimpleBorder());
    case npoSpaceWidths: return SetSpaceWidths(p.SpaceWidth1(), p.SpaceWidth2(), p.SpaceWidth3());
    case npoTransparent: return SetTransparent(p.Transparent());
    case npoUnitButtonColor: return SetUnitButtonColor(p.UnitButtonColor());
    case npoUnitButtonParentFont: return SetUnitButtonParentFont(p.UnitButtonParentFont());
    case npoUseMinWidth: return SetUseMinWidth(p.UseMinWidth());
    default: return;
    }
}

// Gives the long caption's width as this line needs it. Without a set it is the container's own
// value. With a set width of 120 and a radio glyph width of 16, a line in a multi-switch box that
// is not one of the switch's parameters gets 136, and the switch's own parameters get 120.
int TCalcNumContainer::CalcLongLabelWidth() const
{
    if (!FParam) return FLongLabelWidth;
    int w = FParam->GetLongLabelWidth(UseIndent(parentWidget()));
    // Inside a multi-switch box a line that is not one of the switch's own parameters leaves room for the
    // box's radio glyphs.
    if (const IMultiSwitchGroupBox* box = MultiSwitchGroupBoxOf(this);
        box && !(box->GroupCalcSource() == FSource && box->IsParameter(FItemName)))
        w += GetRadioWidth(font());
    return w;
}

void TCalcNumContainer::SetBasicUnit(int unit)
{
    if (unit == FBasicUnit) return;
    FBasicUnit = unit;
    RefreshEditProperties();
}

void TCalcNumContainer::SetSignificantDigits(int digits)
{
    if (digits == FSignificantDigits) return;
    FSignificantDigits = digits;
    RefreshEditProperties();
    // The number of digits affects the layout only through the edit's minimum width, so other
    // lines are not laid out again.
    if (FUseMinWidth || FForceMinWidth) ReposAll();
}

// A governed property takes only the set's value.
void TCalcNumContainer::SetLabelStyle(TLabelStyle style)
{
    if (Governed() && style != FParam->LabelStyle()) return;
    if (style == FLabelStyle) return;
    FLabelStyle = style;
    ReposAll();
    update();
}

void TCalcNumContainer::SetLongLabelWidth(int width)
{
    // Compared with CalcLongLabelWidth() and not with the set's raw width. Otherwise a line that
    // needs extra room for the glyphs would have its correct width refused.
    if (Governed() && width != CalcLongLabelWidth()) return;
    if (width == FLongLabelWidth) return;
    FLongLabelWidth = width;
    ReposAll();
    update();
}

void TCalcNumContainer::SetShortLabelWidth(int width)
{
    if (Governed() && width != FParam->GetShortLabelWidth(UseIndent(parentWidget()))) return;
    if (width == FShortLabelWidth) return;
    FShortLabelWidth = width;
    ReposAll();
    update();
}

void TCalcNumContainer::SetLongLabelAlignment(Qt::Alignment a)
{
    if (Governed() && a != FParam->LongLabelAlignment()) return;
    FLongLabelAlignment = a;
    update();
}

void TCalcNumContainer::SetShortLabelAlignment(Qt::Alignment a)
{
    if (Governed() && a != FParam->ShortLabelAlignment()) return;
    FShortLabelAlignment = a;
    update();
}

void TCalcNumContainer::SetSpaceWidths(int s1, int s2, int s3)
{
    // The first gap follows the long caption, the second follows the short caption, and the third
    // stands between the edit and the container's own unit button. These values are stored without
    // a check against the set.
    FSpace1 = s1;
    FSpace2 = s2;
    FSpace3 = s3;
    ReposAll();
    update();
}

void TCalcNumContainer::SetCalcEditVisible(bool value)
{
    if (Governed() && value != FParam->CalcEditVisible()) return;
    FCalcEditVisible = value;
    // Hiding the edit also clears its tab stop, so that the Tab key cannot land on a hidden edit.
    // Showing it again does not bring the tab stop back: true becomes false on hiding and stays
    // false until SetEditTabStop() is called.
    FEditTabStop = value && FEditTabStop;
    RefreshEditProperties();
    ReposAll();
}

void TCalcNumContainer::SetEditTabStop(bool value)
{
    if (Governed() && value != FParam->EditTabStop()) return;
    FEditTabStop = value;
    RefreshEditProperties();
}

// Needs a set, since FParam is used without a test; the callers here run only under one. Inside a
// group box the set's UseMinWidth decides, elsewhere its ForceMinWidth.
bool TCalcNumContainer::SetsForceMinWidth() const
{
    const QWidget* p = parentWidget();
    const bool groupBox = p && (p->inherits("TCalcGroupBox") || dynamic_cast<const IMultiSwitchGroupBox*>(p));
    return groupBox ? FParam->UseMinWidth() : FParam->ForceMinWidth();
}

void TCalcNumContainer::SetReadOnly(bool value)
{
    FReadOnly = value;
    RefreshEditProperties();
}

void TCalcNumContainer::SetWantNote(bool value)
{
    FWantNote = value;
    RefreshEditProperties();
}

void TCalcNumContainer::SetShowInfoIcons(TCalcInfoIcons icons)
{
    FShowInfoIcons = icons;
    RefreshEditProperties();
    ReposAll();
}

void TCalcNumContainer::SetDialog(TValueDialog* dialog)
{
    if (dialog == FDialog) return;
    if (FDialog) FDialog->OnFree().Delete(FDialogHandle);
    FDialog = dialog;
    FDialogHandle = TEventHandle::None;
    // A freed dialog is forgotten here; the edits forget it themselves.
    if (dialog)
        FDialogHandle = dialog->OnFree().Add(nullptr, [this](TObject*) {
            FDialog = nullptr;
            FDialogHandle = TEventHandle::None;
        });
    RefreshEditProperties();
}

void TCalcNumContainer::SetPopupMenu(QMenu* menu)
{
    FPopupMenu = menu;
    RefreshEditProperties();
}

void TCalcNumContainer::SetNormColors(const TCalcEditColors& colors)
{
    FNormColors.Assign(colors);
    RefreshEditProperties();
}

void TCalcNumContainer::SetFocusColors(const TCalcEditColors& colors)
{
    FFocusColors.Assign(colors);
    RefreshEditProperties();
}

void TCalcNumContainer::SetAutoSelect(bool value)
{
    if (Governed() && value != FParam->AutoSelect()) return;
    FAutoSelect = value;
    RefreshEditProperties();
}

void TCalcNumContainer::SetBorderStyle(TEditBorderStyle value)
{
    if (Governed() && value != FParam->BorderStyle()) return;
    FBorderStyle = value;
    RefreshEditProperties();
    ReposAll();
}

void TCalcNumContainer::SetEditAlign(bool value)
{
    if (Governed() && value != FParam->EditAlign()) return;
    FEditAlign = value;
    RefreshEditProperties();
}

void TCalcNumContainer::SetFlat(bool value)
{
    if (Governed() && value != FParam->Flat()) return;
    FFlat = value;
    RefreshEditProperties();
}

void TCalcNumContainer::SetFlatButtons(bool value)
{
    if (Governed() && value != FParam->FlatButtons()) return;
    FFlatButtons = value;
    RefreshEditProperties();
}

void TCalcNumContainer::SetHideSelection(bool value)
{
    if (Governed() && value != FParam->HideSelection()) return;
    FHideSelection = value;
    RefreshEditProperties();
}

void TCalcNumContainer::SetSimpleBorder(bool value)
{
    if (Governed() && value != FParam->SimpleBorder()) return;
    FSimpleBorder = value;
    RefreshEditProperties();
}

void TCalcNumContainer::SetCalcInfoIcons(TCalcInfoIcons icons)
{
    if (Governed() && icons != FParam->CalcInfoIcons()) return;
    FCalcInfoIcons = icons;
    RefreshEditProperties();
    ReposAll();
}

void TCalcNumContainer::SetCheckBoxUseShortCaption(bool value)
{
    FCheckBoxUseShortCaption = value;
    if (FCheckBox) FCheckBox->SetUseShortCaption(value);
}

void TCalcNumContainer::SetFlatInfoIcons(bool value)
{
    FFlatInfoIcons = value;
    RefreshEditProperties();
}

void TCalcNumContainer::SetTransparent(bool value)
{
    FTransparent = value;
    // This attribute promises Qt that the widget paints all of its pixels, so Qt does not clear
    // the background first. paintEvent() keeps the promise by filling the rectangle whenever the
    // container is not transparent.
    setAttribute(Qt::WA_OpaquePaintEvent, !value);
    update();
}

void TCalcNumContainer::SetUnitButtonColor(const QColor& color)
{
    // Stored even when there is no button, because CreateUnitButton() reads it later.
    FUnitButtonColor = color;
    if (FUnitButton) FUnitButton->SetColor(color);
}

void TCalcNumContainer::SetUnitButtonParentFont(bool value)
{
    FUnitButtonParentFont = value;
    if (FUnitButton) FUnitButton->SetUseParentFontNameAndCharset(value);
}

void TCalcNumContainer::SetForceMinWidth(bool value)
{
    if (Governed() && value != SetsForceMinWidth()) return;
    FForceMinWidth = value;
    RefreshEditProperties();
    ReposAll();
}

void TCalcNumContainer::SetUseMinWidth(bool value)
{
    if (Governed() && value != FParam->UseMinWidth()) {
        // A refused value still ends with the stored properties being pushed into the edit, unlike
        // in the other governed setters.
        RefreshEditProperties();
        return;
    }
    FUseMinWidth = value;
    RefreshEditProperties();
    ReposAll();
}

void TCalcNumContainer::SetUnitButtonWidth(int width)
{
    if (Governed() && width != FParam->UnitButtonWidth()) return;
    FUnitButtonWidth = width;
    RefreshEditProperties();
    ReposAll();
}

void TCalcNumContainer::SetGraphicEnabled(bool value)
{
    if (Governed() && value != FParam->GraphicEnabled()) return;
    FGraphicEnabled = value;
    RefreshEditProperties();
}

void TCalcNumContainer::SetNumberOfTopUnits(int n)
{
    if (Governed() && n != FParam->NumberOfTopUnits()) return;
    FNumberOfTopUnits = n;
    RefreshEditProperties();
}

// Copies the stored settings into whichever edit exists. It is called after almost any change, so
// many values are compared first and set only when they differ, which saves needless repaints and
// notifications.
void TCalcNumContainer::RefreshEditProperties()
{
    if (!FDestroying && FTextEdit) {
        if (FTextEdit->font() != font()) FTextEdit->setFont(font());
        FTextEdit->SetStyle(FComboStyle);
        FTextEdit->SetFreeInput(FFreeInput);
        FTextEdit->SetWantDropDown(FWantDropDown);
        // Without a tab stop the edit can still be entered with the mouse, just not with the Tab
        // key.
        FTextEdit->setFocusPolicy(FEditTabStop ? Qt::StrongFocus : Qt::ClickFocus);
        FTextEdit->SetCalcInfoIcons(FCalcInfoIcons);
        FTextEdit->SetFlatInfoIcons(FFlatInfoIcons);
        FTextEdit->setFrame(FBorderStyle != ebsNone);
        if (FTextEdit->AutoSelect() != FAutoSelect) FTextEdit->SetAutoSelect(FAutoSelect);
        if (HidesSelection(FTextEdit) != FHideSelection) ::SetHideSelection(FTextEdit, FHideSelection);
        // While it has the focus the edit's read-only state follows its item; it is set again on leaving.
        if (!FTextEdit->hasFocus() && FTextEdit->isReadOnly() != FReadOnly) FTextEdit->setReadOnly(FReadOnly);
        if (FTextEdit->WantNote() != FWantNote) FTextEdit->SetWantNote(FWantNote);
        if (FTextEdit->ShowInfoIcons() != FShowInfoIcons) FTextEdit->SetShowInfoIcons(FShowInfoIcons);
        if (FTextEdit->Dialog() != FDialog) FTextEdit->SetDialog(FDialog);
        if (FTextEdit->PopupMenu() != FPopupMenu) FTextEdit->SetPopupMenu(FPopupMenu);
        if (!FTextEdit->NormColors().EqualsTo(FNormColors)) FTextEdit->SetNormColors(FNormColors);
        if (!FTextEdit->FocusColors().EqualsTo(FFocusColors)) FTextEdit->SetFocusColors(FFocusColors);
    }
    if (FDestroying || !FEdit) return;
    // The edit takes over the quantity of FCalcUnits when the two differ. Its unit goes back to 0
    // first, so that a unit number of the old quantity is not applied to the units of the new one.
    if (FCalcUnits && FEdit->Quantity() != FCalcUnits->Quantity()) {
        FEdit->SetCalcUnit(0);
        FEdit->SetQuantity(FCalcUnits->Quantity());
    }
    if (FEdit->font() != font()) FEdit->setFont(font());
    FEdit->AutoSelect = FAutoSelect;
    if (FEdit->SingleBorder() != (FBorderStyle != ebsNone)) FEdit->SetSingleBorder(FBorderStyle != ebsNone);
    if (FEdit->EditAlign() != FEditAlign) FEdit->SetEditAlign(FEditAlign);
    FEdit->SetFlat(FFlat);
    if (FEdit->FlatButtons() != FFlatButtons) FEdit->SetFlatButtons(FFlatButtons);
    if (FEdit->SimpleBorder() != FSimpleBorder) FEdit->SetSimpleBorder(FSimpleBorder);
    if (HidesSelection(FEdit) != FHideSelection) ::SetHideSelection(FEdit, FHideSelection);
    FEdit->SetForceMinWidth(UseIndent(parentWidget()) ? FEdit->UseMinWidth() : FForceMinWidth);
    FEdit->SetGraphicEnabled(FGraphicEnabled);
    FEdit->SetNumberOfTopUnits(FNumberOfTopUnits);
    FEdit->SetSignificantDigits(FSignificantDigits);
    FEdit->setFocusPolicy(FEditTabStop ? Qt::StrongFocus : Qt::ClickFocus);
    FEdit->SetStdUnit(FBasicUnit);
    // The edit shows its inner unit button only in the style ubsEdit. With ubsSingle the
    // container's own FUnitButton does that job, so the two do not appear together.
    FEdit->SetUnitButtonVisible(FUnitButtonStyle == ubsEdit);
    FEdit->SetUnitButtonWidth(FUnitButtonWidth);
    FEdit->SetUseMinWidth(FUseMinWidth);
    if (FEdit->CalcInfoIcons() != FCalcInfoIcons) FEdit->SetCalcInfoIcons(FCalcInfoIcons);
    if (FEdit->FlatInfoIcons() != FFlatInfoIcons) FEdit->SetFlatInfoIcons(FFlatInfoIcons);
    FEdit->SetUnitButtonReadOnly(FUnitButtonReadOnly);
    if (FEdit->ReadOnly() != FReadOnly) FEdit->SetReadOnly(FReadOnly);
    if (FEdit->WantNote() != FWantNote) FEdit->SetWantNote(FWantNote);
    if (FEdit->ShowInfoIcons() != FShowInfoIcons) FEdit->SetShowInfoIcons(FShowInfoIcons);
    if (FEdit->Dialog() != FDialog) FEdit->SetDialog(FDialog);
    if (FEdit->PopupMenu() != FPopupMenu) FEdit->SetPopupMenu(FPopupMenu);
    if (!FEdit->NormColors().EqualsTo(FNormColors)) FEdit->SetNormColors(FNormColors);
    if (!FEdit->FocusColors().EqualsTo(FFocusColors)) FEdit->SetFocusColors(FFocusColors);
}

// ---- layout ----
void TCalcNumContainer::ReposAll()
{
    // The resizing below comes back here through resizeEvent() and OnWidthChange. FReposing turns
    // those calls away, and FReposLock holds the layout back until the container is about to be
    // shown.
    if (FReposing || FReposLock) return;
    FReposing = true;
    const QRect before = geometry();
    const int h = height();
    int w = width();
    if (FCheckBox && !FCheckBox->isHidden()) {
        FCheckBox->resize(FCheckBox->width(), h);
        // The setter would call ReposAll() on a change, but FReposing is set, so it only stores
        // the width that the rest of this pass uses.
        SetLongLabelWidth(CalcLongLabelWidth());
    }
    if (FCheckBox) {
        // The box covers the column of the caption it stands for: the long one if shown, else the
        // short one. Without captions a fixed width of 18 is left for it.
        const int cw = (FLabelStyle == lsLong || FLabelStyle == lsBoth) ? FLongLabelWidth
                       : FLabelStyle == lsShort                         ? FShortLabelWidth
                                                                        : 18;
        FCheckBox->setGeometry(0, 0, cw, FCheckBox->height());
    }
    if (FEdit) {
        FEdit->resize(FEdit->width(), h);
        if (FCalcEditVisible) {
            FEdit->move(FEdit->x(), 0);
            FEdit->show();
        } else {
            // A hidden edit is also moved far above the line, so that it does not lie over the
            // captions.
            FEdit->move(FEdit->x(), -1000);
            FEdit->hide();
        }
    }
    if (FTextEdit) {
        FTextEdit->resize(FTextEdit->width(), h);
        FTextEdit->move(FTextEdit->x(), FCalcEditVisible ? 0 : -1000);
        FTextEdit->setVisible(FCalcEditVisible);
    }
    if (FUnitButton) FUnitButton->resize(FUnitButtonWidth, h);
    // From here x runs from left to right over the columns. With both captions shown, widths 150
    // and 40 and gaps 4 and 6, the short caption starts at 154 and the edit at 200.
    int x = 0;
    // The check box draws the long caption in its own column.
    FLongLabelLeft = 0;
    if (FLabelStyle == lsLong || FLabelStyle == lsBoth) x += FLongLabelWidth + FSpace1;
    FShortLabelLeft = x;
    if (FLabelStyle == lsShort || FLabelStyle == lsBoth) x += FShortLabelWidth + FSpace2;
    // The edit's own unit button counts in the edit's width; the container's own one stands after it.
    const bool buttonShown = FUnitButton && FUnitButtonStyle == ubsSingle;
    const int u = buttonShown ? FUnitButton->width() + FSpace3 : 0;
    if (FEdit && FCalcEditVisible) {
        // With a forced minimum the edit is first shrunk to 1, so that the next step ends at
        // MinWidth() and not at an older, larger width. Otherwise it fills what the line leaves
        // over, but never less than 1.
        FEdit->resize(FForceMinWidth ? 1 : std::max(1, w - x - u), h);
        if (FForceMinWidth) FEdit->resize(std::max(FEdit->width(), FEdit->MinWidth()), h);
        // The container's width is worked back from the edit's, so a line with a forced minimum
        // shrinks or grows to fit. In the example above 48 + 200 + 62 gives 310 again and nothing
        // changes.
        w = FEdit->width() + x + u;
        FEdit->move(x, 0);
    } else if (FTextEdit && FCalcEditVisible) {
        // As wide as a numeric edit of this line would be, so that the columns line up.
        TCustomNumFormat format;
        format.SetSignificantDigits(FSignificantDigits);
        const int unitRoom = FUnitButtonStyle == ubsEdit ? FUnitButtonWidth : 0;
        const int tw = FForceMinWidth ? TCustomNumEdit::CalcMinWidth(font(), 0, unitRoom, format, true)
                                      : std::max(1, w - x - u);
        FTextEdit->setGeometry(x, 0, tw, h);
        w = u + x + tw;
    } else if (FUseMinWidth) {
        // With no edit to show, the line becomes only as wide as its captions and the container's
        // own button.
        w = x + (buttonShown ? FUnitButton->width() : 0);
    }
    // The button stands flush with the right edge: at 310 - 60 = 250 in the example, just behind
    // the edit and its gap. A button that is not in use is parked below the bottom edge.
    if (FUnitButton) FUnitButton->move(w - FUnitButton->width(), buttonShown ? 0 : h + 10);
    if (w != width()) {
        resize(w, h);
        // Tells a surrounding layout that the size has changed, since this resize did not come
        // from it.
        updateGeometry();
    }
    if (geometry() != before) update();
    FReposing = false;
}

void TCalcNumContainer::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    ReposAll();
}

void TCalcNumContainer::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    // Makes up for the layout that CreateEdit() put off while the container was not visible.
    if (FReposLock) {
        FReposLock = false;
        ReposAll();
    }
}

void TCalcNumContainer::changeEvent(QEvent* event)
{
    QWidget::changeEvent(event);
    // The minimum width of the edit is measured in the container's font, so the edit gets the new
    // font before the line is laid out again.
    if (event->type() == QEvent::FontChange) {
        RefreshEditProperties();
        ReposAll();
    }
}

void TCalcNumContainer::focusInEvent(QFocusEvent* event)
{
    QWidget::focusInEvent(event);
    // The focus goes to the part that can use it, in the order numeric edit, text edit, check box.
    // If none of them is visible, it stays with the container.
    if (FEdit && FEdit->isVisible() && FEdit->isEnabled()) FEdit->setFocus();
    else if (FTextEdit && FTextEdit->isVisible() && FTextEdit->isEnabled()) FTextEdit->setFocus();
    else if (FCheckBox && FCheckBox->isVisible()) FCheckBox->setFocus();
}

// ---- units ----
void TCalcNumContainer::SetQuantity(TQuantity quantity)
{
    // Only the container and its button learn of the quantity here. The edit picks it up in the
    // next RefreshEditProperties(), which compares its own quantity with this one.
    FCalcUnits = std::make_unique<TCalcUnits>(quantity);
    if (FUnitButton) FUnitButton->SetQuantity(quantity);
}

void TCalcNumContainer::SetCalcUnit(int unit)
{
    // Nothing happens without units. The test for an equal unit also ends the circle in which the
    // edit passes the unit to its parameter and the change is reported back to this container.
    if (!FCalcUnits || FCalcUnits->CalcUnit() == unit) return;
    FCalcUnits->SetCalcUnit(unit);
    if (FUnitButton) FUnitButton->SetCalcUnit(unit);
    // The edit reads its units through this container and cannot see them change: it is told directly, shows
    // the value in the new unit and gives the unit to its parameter.
    if (FEdit && !FDestroying) FEdit->SetCalcUnit(unit);
    RefreshEditProperties();
}

void TCalcNumContainer::SetUnitButtonStyle(TUnitButtonStyle style)
{
    // A governing set does not refuse the style, as it does with other properties, but puts its
    // own in place of the one passed.
    if (Governed()) style = FParam->UnitButtonStyle();
    if (style == FUnitButtonStyle) return;
    FUnitButtonStyle = style;
    // The button is created the first time it is needed and afterwards only shown or hidden, so it
    // keeps its settings when the style changes back and forth.
    if (style == ubsSingle && !FUnitButton) CreateUnitButton();
    if (FUnitButton) {
        FUnitButton->setVisible(style == ubsSingle);
        if (style != ubsSingle) FUnitButton->move(FUnitButton->x(), FUnitButton->height() + 10);
    }
    RefreshEditProperties();
    ReposAll();
}

void TCalcNumContainer::CreateUnitButton()
{
    FUnitButton = new TCalcUnitButton(this);
    FUnitButton->setObjectName(QStringLiteral("CalcUnitButton"));
    FUnitButton->setGeometry(width() - FUnitButtonWidth, 0, FUnitButtonWidth, std::max(1, height() - 2));
    FUnitButton->SetReadOnly(FUnitButtonReadOnly);
    FUnitButton->SetColor(FUnitButtonColor);
    FUnitButton->SetUseParentFontNameAndCharset(FUnitButtonParentFont);
    // The press decides whether the click may open the list, and the click then acts on that
    // decision.
    FUnitButton->OnMouseDown = [this](QMouseEvent* e) { UnitButtonMouseDown(e); };
    FUnitButton->OnClick = [this](TObject*) { UnitButtonClick(); };
    // A unit already chosen in the container takes precedence over the parameter's. If the item is
    // not a parameter, the button is set up by a later DataChange().
    if (const auto* p = dynamic_cast<const TCalcParameter*>(CalcItem())) {
        FUnitButton->SetQuantity(p->GetCalcQuantity());
        FUnitButton->SetCalcUnit(FCalcUnits ? FCalcUnits->CalcUnit() : p->GetCalcUnitNo());
        FUnitButton->SetStdUnit(FBasicUnit);
    }
}

void TCalcNumContainer::SetUnitButtonReadOnly(bool value)
{
    FUnitButtonReadOnly = value;
    if (FUnitButton) FUnitButton->SetReadOnly(value);
    if (FEdit) FEdit->SetUnitButtonReadOnly(value);
}

void TCalcNumContainer::UnitButtonMouseDown(QMouseEvent* event)
{
    if (event->button() != Qt::LeftButton || FUnitButtonReadOnly) return;
    // The press that closed the list by taking its focus must not open it again.
    FUnitButtonClickOK = !(FFormUnitListCloseTime != 0 && std::abs(UnitListTickCount() - FFormUnitListCloseTime) < 101);
}

void TCalcNumContainer::UnitButtonClick()
{
    if (FUnitButtonReadOnly) return;
    ChooseUnit(FUnitButtonClickOK);
}

void TCalcNumContainer::ChooseUnit(bool open)
{
    // Nothing opens for a read-only button or without units, nor after a press that has just
    // closed the list.
    if (FUnitButtonReadOnly || !open || !FCalcUnits) return;
    if (FUnitButtonStyle != ubsSingle && FEdit) FEdit->setFocus(Qt::OtherFocusReason);
    auto* list = new TFormUnitList(this);
    FFormUnitList = list;
    // The chosen unit does not come back as a result of this method. It arrives in
    // FormUnitListClose() when the list closes.
    list->OnClose = [this](TFormUnitList* l) { FormUnitListClose(l); };
    list->SetQuantity(FCalcUnits->Quantity());
    list->SetCalcUnit(FCalcUnits->CalcUnit());
    list->SetStdUnit(FBasicUnit);
    list->SetNumberOfTopUnits(FNumberOfTopUnits);
    list->setFont(font());
    // The list is a window of its own and would be hidden behind a form that stays on top. The
    // flag has to be set before ShowAt(), since changing window flags hides a widget that is
    // already shown.
    if (window() && (window()->windowFlags() & Qt::WindowStaysOnTopHint))
        list->setWindowFlag(Qt::WindowStaysOnTopHint, true);
    // Without a numeric edit the list spans the whole container. With one it starts at the edit's
    // left side and takes the edit's width.
    int left = 0;
    int listWidth = width();
    if (FEdit) {
        left = FEdit->x();
        listWidth = FEdit->width();
        // With the container's own button the list reaches to the button's right edge.
        if (FUnitButton && FUnitButton->isVisible()) listWidth += FUnitButton->width() + FSpace3;
    }
    list->ShowAt(mapToGlobal(QPoint(left, height())), listWidth);
}

void TCalcNumContainer::FormUnitListClose(TFormUnitList* list)
{
    // Recorded for UnitButtonMouseDown(), which compares the next press with it.
    FFormUnitListCloseTime = UnitListTickCount();
    const int unit = list->CalcUnit();
    // A visible edit takes the unit itself. Otherwise the unit is written straight to the
    // parameter, if the item is one.
    if (FEdit && FEdit->isVisible()) {
        FEdit->UnitPicked(unit);
    } else if (auto* p = dynamic_cast<TCalcParameter*>(CalcItem())) {
        p->SetCalcUnitNo(unit);
    }
    // When the parameter has already reported its new unit, DataChange() has rebuilt FCalcUnits
    // and there is nothing left to do. This covers the case in which no such report came.
    if (FCalcUnits && FCalcUnits->CalcUnit() != unit) SetCalcUnit(unit);
    FFormUnitList = nullptr;
}

void TCalcNumContainer::keyPressEvent(QKeyEvent* event)
{
    // F3 opens the unit list from the keyboard. The keypad flag is ignored, but with Shift, Ctrl
    // or Alt the key is handled like any other. With fewer than two units there is no choice to
    // offer, so a message appears instead, and the key is used up in both cases.
    if (event->key() == Qt::Key_F3 && (event->modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier) {
        if (FCalcUnits && FCalcUnits->GetCount() >= 2) {
            FUnitButtonClickOK = true;
            ChooseUnit(true);
        } else if (const auto* p = dynamic_cast<const TCalcParameter*>(CalcItem())) {
            ShowNoMoreUnitsMessage(p->GetCalcQuantity(), p->GetQuantityName());
        }
        event->accept();
        return;
    }
    QWidget::keyPressEvent(event);
}

bool TCalcNumContainer::event(QEvent* event)
{
    // The hint is composed from the item when it is about to show.
    if (event->type() == QEvent::ToolTip) SetHintOfControl(this);
    return QWidget::event(event);
}

bool TCalcNumContainer::eventFilter(QObject* watched, QEvent* event)
{
    // Only the numeric edit is observed. The handlers see each event before the edit does, and the
    // filter returns false at the end so that the edit still processes it.
    if (watched != FEdit || FDestroying) return QWidget::eventFilter(watched, event);
    const TNumContainerEvents& e = Events;
    switch (event->type()) {
    case QEvent::KeyPress: {
        auto* key = static_cast<QKeyEvent*>(event);
        if (e.OnKeyDown) e.OnKeyDown(key);
        // Follows OnKeyDown for the same event, but only for keys that produce text. A letter
        // therefore calls both handlers, an arrow key just the first.
        if (e.OnKeyPress && !key->text().isEmpty()) e.OnKeyPress(key);
        break;
    }
    case QEvent::KeyRelease:
        if (e.OnKeyUp) e.OnKeyUp(static_cast<QKeyEvent*>(event));
        break;
    case QEvent::MouseButtonPress:
        if (e.OnMouseDown) e.OnMouseDown(static_cast<QMouseEvent*>(event));
        break;
    case QEvent::MouseMove:
        if (e.OnMouseMove) e.OnMouseMove(static_cast<QMouseEvent*>(event));
        break;
    case QEvent::MouseButtonRelease: {
        auto* mouse = static_cast<QMouseEvent*>(event);
        if (e.OnMouseUp) e.OnMouseUp(mouse);
        // A click is a left button released over the edit. Dragging out of the edit before letting
        // go gives OnMouseUp alone.
        if (e.OnClick && mouse->button() == Qt::LeftButton && FEdit->rect().contains(mouse->position().toPoint()))
            e.OnClick();
        break;
    }
    case QEvent::MouseButtonDblClick:
        if (e.OnDblClick) e.OnDblClick();
        break;
    case QEvent::FocusIn:
        if (e.OnEnter) e.OnEnter();
        break;
    case QEvent::FocusOut:
        if (e.OnExit) e.OnExit();
        break;
    // Both events go to one handler. The cast holds for both because QDragEnterEvent is derived
    // from QDragMoveEvent.
    case QEvent::DragEnter:
    case QEvent::DragMove:
        if (e.OnDragOver) e.OnDragOver(static_cast<QDragMoveEvent*>(event));
        break;
    case QEvent::Drop:
        if (e.OnDragDrop) e.OnDragDrop(static_cast<QDropEvent*>(event));
        break;
    default: break;
    }
    return false;
}

void TCalcNumContainer::mousePressEvent(QMouseEvent* event)
{
    if (event->button() == Qt::LeftButton && (event->modifiers() & (Qt::ShiftModifier | Qt::ControlModifier)))
        ShowControlInfosOnPress(this, Qt::LeftButton, Qt::LeftButton, Qt::ShiftModifier | Qt::ControlModifier);
    QWidget::mousePressEvent(event);
}

bool TCalcNumContainer::IsNotDefaultUnit() const
{
    return FCalcUnits && FCalcUnits->CalcUnit() != FBasicUnit;
}

// ---- visibility and enabling ----
TInvisibleReason TCalcNumContainer::InvisibleReason() const
{
    // Collects all reasons that apply, not just the first one, because CanActivate() has to know
    // whether the detail level is the only one. Without an item only FInvisible counts.
    TInvisibleReason r;
    if (FInvisible) r.Include(irInvisible);
    if (const TCalcItem* item = CalcItem()) {
        // An item in the invisible state is still shown when FShowAtAnyModuleLevel is set and the
        // item is utilized.
        if (item->GetDisplayState() == dsInvisible && !(FShowAtAnyModuleLevel && item->GetUtilized()))
            r.Include(irDisplayState);
        // The line is hidden while its item ranks below the container's level: an item of level 1
        // is hidden at level 2, an item of level 2 is shown.
        if (item->GetDetailLevel() < FDetailLevel) r.Include(irDetailLevel);
    }
    return r;
}

void TCalcNumContainer::SetShowAtAnyModuleLevel(bool value)
{
    FShowAtAnyModuleLevel = value;
    RefreshVisible();
}

bool TCalcNumContainer::ShouldBeVisible() const
{
    return InvisibleReason().IsEmpty();
}

void TCalcNumContainer::RefreshVisible()
{
    const bool visible = ShouldBeVisible();
    // isHidden() looks at this widget's own flag only. isVisible() would also be false inside a
    // hidden parent, and the container would then be shown anew on each call.
    if (visible != !isHidden()) {
        if (visible) {
            // The line is laid out before it appears, so that it does not flash up in its old
            // arrangement.
            FReposLock = false;
            ReposAll();
        }
        setVisible(visible);
    }
    if (IAutoAlignGroupBox* box = EnclosingAutoAlignGroupBox(this)) {
        const TInvisibleReason reason = InvisibleReason();
        // The group box has to work out its detail state again only when the reasons have changed,
        // even if the line stays hidden. The refresh below is requested each time.
        if (!(reason == FOldInvisibleReason)) {
            box->SetDetailValid(false);
            FOldInvisibleReason = reason;
        }
        box->RefreshDetailLevel();
    }
}

void TCalcNumContainer::SetInvisible(bool value)
{
    if (value == FInvisible) return;
    FInvisible = value;
    RefreshVisible();
}

void TCalcNumContainer::SetDetailLevel(TEDetailLevel level)
{
    if (level == FDetailLevel) return;
    // Inside an auto-aligning group box the box's level is taken and the passed value only serves
    // as the trigger.
    if (IAutoAlignGroupBox* box = EnclosingAutoAlignGroupBox(this))
        FDetailLevel = static_cast<TEDetailLevel>(box->GetDetailLevel());
    else
        FDetailLevel = level;
    RefreshVisible();
}

// True also for a line that is hidden by its detail level alone, because SetActivate() can remove
// that reason by lowering the level of the box.
bool TCalcNumContainer::CanActivate() const
{
    TInvisibleReason onlyDetail;
    onlyDetail.Include(irDetailLevel);
    return ShouldBeVisible() || InvisibleReason() == onlyDetail;
}

void TCalcNumContainer::SetActivate(bool value)
{
    if (!value || !CanActivate()) return;
    IAutoAlignGroupBox* box = ParentAutoAlignGroupBox(this);
    const TCalcItem* item = CalcItem();
    if (!box || !item) return;
    // The level is only ever lowered, and just far enough for this item to appear: a box at 3 with
    // an item of level 1 goes to 1, while a box already at 1 is left alone.
    if (item->GetDetailLevel() < box->GetDetailLevel()) box->SetDetailLevel(item->GetDetailLevel());
    RefreshVisible();
}

void TCalcNumContainer::SetEnabled(bool value)
{
    // The caller's wish is kept apart from the widget's actual state, which RefreshEnabled()
    // derives from this wish and the state of the edit.
    FUserEnabled = value;
    if (FEdit) FEdit->SetEnabled(value);
    if (FTextEdit) FTextEdit->setEnabled(value);
    RefreshEnabled();
}

void TCalcNumContainer::RefreshEnabled()
{
    // For the text edit the explicit flag is tested and not isEnabled(). A child of a disabled
    // widget reports itself as disabled, so after being disabled once the container could never
    // become enabled again.
    setEnabled(FUserEnabled && (!FEdit || FEdit->Enabled()) && (!FTextEdit || !FTextEdit->testAttribute(Qt::WA_ForceDisabled)));
    update();
}

// Wider than the test in RefreshEnabled(): a numeric edit that is disabled by the calculation
// greys the captions, although the container itself stays enabled.
bool TCalcNumContainer::EditDisabled() const
{
    return (FEdit && (!FEdit->Enabled() || !FEdit->CalcEnabled())) || (FTextEdit && FTextEdit->testAttribute(Qt::WA_ForceDisabled));
}

// ---- painting ----
QString TCalcNumContainer::FitCaption(const QString& caption, const QFontMetrics& metrics, int width)
{
    // A text that fits is returned unchanged. Otherwise letters are dropped until the rest fits
    // together with the dots: with letters 8 wide, dots 4 wide and a width of 50, the word
    // Pressure becomes Pres... at 32 + 12 = 44, since one more letter would need 52.
    if (metrics.horizontalAdvance(caption) <= width) return caption;
    QString body = caption;
    const QString dots = QStringLiteral("...");
    // Ends at "..." alone at the latest, even when that is still too wide.
    while (!body.isEmpty() && metrics.horizontalAdvance(body + dots) > width) body.chop(1);
    return body + dots;
}

void TCalcNumContainer::paintEvent(QPaintEvent*)
{
    QPainter canvas(this);
    canvas.setFont(font());
    const int w = width(), h = height();
    // A container without an item draws a frame with its object name, so that an unbound line can
    // be recognised on the form.
    if (!CalcItem()) {
        canvas.setPen(Qt::black);
        canvas.setBrush(palette().color(QPalette::Window));
        canvas.drawRect(0, 0, w - 1, h - 1);
        canvas.drawText(QRect(1, 1, w - 2, h - 2), Qt::AlignLeft | Qt::AlignTop,
                        QStringLiteral("Not connected (%1)").arg(objectName()));
        return;
    }
    if (!FTransparent) canvas.fillRect(rect(), palette().color(QPalette::Window));
    const QFont f = font();
    const QString longCap = LongCaption(), shortCap = ShortCaption();
    const QSize longExt = GetFormatTextExtent(longCap, f), shortExt = GetFormatTextExtent(shortCap, f);
    // Both captions share one top line, centred by the taller of them and raised by one pixel. A
    // height of 21 and a text height of 15 give 6 / 2 - 1 = 2.
    const int y0 = (h - std::max(longExt.height(), shortExt.height())) / 2 - 1;
    auto column = [](int left, int colWidth, Qt::Alignment a, int tw) {
        // A right-aligned text that is wider than its column starts at the column's left edge and
        // does not run over to the left of it.
        if (a & Qt::AlignRight) return left + std::max(colWidth - tw, 0);
        if (a & Qt::AlignHCenter) return left + (colWidth - tw) / 2;
        return left;
    };
    const int longX = column(FLongLabelLeft, FLongLabelWidth, FLongLabelAlignment, longExt.width());
    const int shortX = column(FShortLabelLeft, FShortLabelWidth, FShortLabelAlignment, shortExt.width());
    QString shortShown, longShown;
    // The short caption is fitted first, because the long one may also use what the short one
    // leaves free. With columns of 150 and 60, a short text 20 wide and a first gap of 4, the long
    // caption gets 186.
    if (FLabelStyle == lsShort || FLabelStyle == lsBoth) shortShown = FitFormatCaption(shortCap, f, FShortLabelWidth);
    if (FLabelStyle == lsLong || FLabelStyle == lsBoth)
        longShown = FitFormatCaption(longCap, f,
                                     FLongLabelWidth + FShortLabelWidth - GetFormatTextExtent(shortShown, f).width() -
                                         FSpace1);
    const bool disabled = !FUserEnabled || EditDisabled();
    // The long caption also labels the check box or the radio button. While one of these can still
    // be operated it is not greyed, even if the edit is disabled.
    const bool longDisabled = disabled && !(FCheckBox && FCheckBox->isEnabled() && !FCheckBox->isHidden()) &&
                              !(FRadioButton && FRadioButton->isEnabled());
    const QColor textColor = CaptionColor();
    auto draw = [&](int x, const QString& text, bool grey) {
        if (text.isEmpty()) return;
        const int tw = GetFormatTextExtent(text, f).width();
        // Disabled text gets an engraved look: a light copy one pixel to the right and down, then
        // the dark text over it.
        if (grey) {
            canvas.setPen(palette().color(QPalette::Light));
            DrawFormatText(text, canvas, QRect(x + 1, y0 + 1, tw, h - y0), false, gaLeft, false);
            canvas.setPen(palette().color(QPalette::Dark));
        } else {
            canvas.setPen(textColor);
        }
        DrawFormatText(text, canvas, QRect(x, y0, tw, h - y0), false, gaLeft, false);
    };
    // With a check box the long caption is the box's own text, and drawing it here as well would
    // show it twice.
    if (!FCheckBox) draw(longX, longShown, longDisabled);
    draw(shortX, shortShown, disabled);
    if (FRadioButton) {
        QPalette p = FRadioButton->palette();
        // Setting a palette makes the button repaint, so it is done only when the colour differs
        // and not on each paint.
        if (p.color(QPalette::WindowText) != textColor) {
            p.setColor(QPalette::WindowText, textColor);
            p.setColor(QPalette::ButtonText, textColor);
            FRadioButton->setPalette(p);
        }
    }
}

QColor TCalcNumContainer::CaptionColor() const
{
    const TCalcItem* item = CalcItem();
    // The special colour needs both an item marked as important and the user option for it. The
    // option stores the colour in BGR order, so it is converted before Qt can use it.
    if (item && item->GetImportant() && MainOptions().WantImportant())
        return ToQColor(ColorFromBGR(static_cast<std::uint32_t>(MainOptions().EditTxColorImportant())));
    return Qt::black;
}

QString TCalcNumContainer::FitFormatCaption(const QString& caption, const QFont& font, int width)
{
    // Works like FitCaption() but measures the text as it is drawn, so that markup is not counted
    // as letters.
    if (GetFormatTextExtent(caption, font).width() <= width) return caption;
    const QString dots = QStringLiteral("...");
    QString body = caption;
    while (!body.isEmpty()) {
        // A markup token goes as a whole: half a token would show as its letters.
        int cut = static_cast<int>(body.size()) - 1;
        if (body.endsWith(QLatin1Char('>'))) cut = GreekBefore(body, cut);
        body.truncate(cut);
        // Measured after each cut, so at least one letter or token is gone before the dots are
        // added. If nothing fits, the loop ends with an empty body and the dots alone are
        // returned, even when they are too wide.
        if (GetFormatTextExtent(body + dots, font).width() <= width) break;
    }
    return body + dots;
}
