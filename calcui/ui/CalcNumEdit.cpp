/*
 * Shows the value of a calc parameter in a chosen unit, lets the user edit it and writes the
 * result back. The link brings item changes in through DataChange, which takes over value and
 * unit, and EditingChange, which sets what the field permits. Entering the field records its text,
 * unit and notes; keys mark it as edited; leaving compares with that record and writes through the
 * link to UpdateData if something differs. Inside a container the field uses the container's link,
 * units and unit list, otherwise its own. Icons and the unit button lie inside the edit's frame,
 * so a change to them ends in a new layout and new text margins.
 */
#include "calcui/ui/CalcNumEdit.h"

#include "calcui/ui/CalcUnitButton.h"
#include "calcui/ui/ValueDialog.h"
#include "foundation/decl/MxExceptions.h"
#include "foundation/numbers/MathUtil.h"
#include "foundation/process/KelProcs.h"
#include "foundation/settings/UMainOptions.h"
#include "foundation/ui/KelDictionary.h"
#include "foundation/units/URecentUnits.h"

#include <QApplication>
#include <QClipboard>
#include <QEvent>
#include <QKeyEvent>
#include <QPainter>

namespace {

// Removes each ordinary space, also inside the number: "1 234.5" becomes "1234.5". Comparing texts
// in this form keeps mere digit grouping from counting as a change. Other blank characters, such
// as a no-break space, stay.
QString WithoutBlanks(const QString& s)
{
    QString t = s;
    t.remove(u' ');
    return t;
}

// The text without repeated lines and without its final line break.
QString DistinctLines(const QString& text)
{
    // Keeps the first occurrence and the order: the lines A, B, A give A, B. Lines are compared
    // exactly, including case and blanks.
    QStringList out;
    for (const QString& line : TextToStrings(text))
        if (!out.contains(line)) out.push_back(line);
    return out.join(QStringLiteral("\r\n"));
}

// ReposAll makes icons one pixel and the unit button two pixels taller when this is true.
bool Themed()
{
    return !MxStyle()->WantDevavu6Style();
}

} // namespace

TCalcNumEdit::TCalcNumEdit(QWidget* parent)
    : TCustomNumEdit(parent), FUnit(std::make_unique<TCalcUnits>(qNoUnit))
{
    setMaxLength(26);
    SetEditAlign(false);
    SetAlignment(eaDecimalJustify);
    Null = true;
    Warn = true;
    RestoreOnESC = true;
    const int expStep = MainOptions().ExpStep();
    TDisplayNumFormat& d = DisplayFormat();
    d.SetMaxPosFloatDigits(6);
    d.SetMaxNegFloatDigits(3);
    d.SetMinDigits(1);
    d.SetThousandSeparator(true);
    d.SetNumberFormat(nfScientific);
    d.SetExpStep(expStep);
    d.SetSignificantDigits(5);
    // The limit is the significant digits plus the three negative float digits set above, here 8.
    // SetSignificantDigits keeps the same sum, so change both together.
    d.SetMaxDigits(5 + 3);
    TEditNumFormat& e = EditFormat();
    e.SetMinDigits(0);
    // Editing shows up to 14 significant digits where display shows 5, so the user edits nearly
    // the full value and not its rounded form.
    e.SetSignificantDigits(14);
    e.SetMaxPosFloatDigits(6);
    e.SetMaxNegFloatDigits(3);
    e.SetMaxDigits(14);
    e.SetNumberFormat(nfScientific);
    e.SetExpStep(expStep);
    FNumberOfTopUnits = MainOptions().RecentUnitCount();
    FFocusColors.SetNormBgColor(QColor(255, 255, 225));

    FCalcUnitButton = new TCalcUnitButton(this);
    FCalcUnitButton->SetFlat(true);
    // Passes no sender on purpose. UnitButtonClick then respects the flag set by the mouse press,
    // while a call with a sender overrides it.
    FCalcUnitButton->OnClick = [this](TObject*) { UnitButtonClick(nullptr); };
    FCalcUnitButton->OnMouseDown = [this](QMouseEvent* ev) { UnitButtonMouseDown(ev); };
    FCalcUnitButton->OnRightPress = [this] { UpdatePopup(); };
    // Each icon emits this signal with its kind, and the field is itself a listener. Code outside
    // can connect to the same signal without replacing the handling here.
    connect(this, &TCalcNumEdit::InfoIconClicked, this, [this](int icon) {
        switch (icon) {
        case iiNote: return NoteClick();
        case iiLookOverwritten: return LookOverwrittenClick();
        case iiLookedUp: return LookedUpClick();
        case iiCalcOverwritten: return CalcOverwrittenClick();
        case iiCalculated: return CalculatedClick();
        case iiNotDefaultUnit: return NotDefaultUnitClick(false);
        case iiTroubleMaker: return TroubleMakerClick();
        case iiValue: return ValueButtonClick();
        default: return;
        }
    });
    FCalcUnitButton->resize(FUnitButtonWidth, ClientHeight());

    FBinding.UseLink(NumContainerOf(this));
    // The handlers are installed just on a link the field owns. Assigning them on a container's
    // link would replace the ones that are set there.
    if (FBinding.OwnsLink()) {
        TFieldCalcLink* link = FBinding.Link();
        link->OnDataChange = [this](TObject*) { DataChange(); };
        link->OnNotesChange = [this](TObject*) { NotesChange(); };
        link->OnEditingChange = [this](TObject*) { EditingChange(); };
        link->OnUpdateData = [this](TObject*) { UpdateData(); };
    }
    // With the source gone there is no item to edit, so the field switches itself off.
    FBinding.OnSourceFreed = [this] { SetCalcEnabled(false); };
    // The handle is kept because the lambda holds this; the destructor needs it to take the
    // listener out again.
    FOptionsListener = MainOptions().OnChange().Add([this](TObject*) { MainOptionsChange(); });
    // The heights of icons and button depend on the look.
    MxStyle()->AddControl(this, [this](TMxStyle*) {
        ReposAll();
        update();
    });

    // The field starts out taking no input. EditingChange opens it once the link reports a state
    // that permits it.
    setEnabled(false);
    setReadOnly(true);
    ReposAll();
    SetNewMargins();
    // Without a parent, colours and visibility are left until the field gets one; event() catches
    // up on them at the parent change.
    if (parent) {
        ColorChanged();
        RefreshVisible();
    }
}

TCalcNumEdit::~TCalcNumEdit()
{
    // Set before anything is torn down: DataChange, EditingChange, RefreshInfoIcons and ReposAll
    // return at once when they see it, so late notifications do not work on a half-destroyed
    // field.
    FDestroying = true;
    MainOptions().OnChange().Remove(FOptionsListener);
    if (FDialog) FDialog->OnFree().Delete(FDialogHandle);
    if (FFormUnitList) {
        // Cleared before the deletion, so that the closing list cannot call FormUnitListClose and
        // set a unit on a field that is going away.
        FFormUnitList->OnClose = nullptr;
        delete FFormUnitList.data();
    }
}

// ---- visibility

void TCalcNumEdit::SetInvisible(bool value)
{
    FBinding.SetInvisible(value);
}

void TCalcNumEdit::RefreshVisible()
{
    FBinding.RefreshVisible(true);
}

// ---- states

tDisplayState TCalcNumEdit::DisplayState() const
{
    // The order decides. Without an item the state is disabled whatever else is set, and the
    // read-only wish of the form is answered before the link is asked.
    if (!CalcItem()) return dsDisabled;
    if (FUserReadOnly) return dsReadOnly;
    return CalcLink()->GetDisplayState();
}

tValueState TCalcNumEdit::ValueState() const
{
    const TCalcParameter* p = CalcParameter();
    return p ? p->GetValueState() : vsUndefined;
}

TTroubleIcon TCalcNumEdit::TroubleIcon() const
{
    const TCalcItem* item = CalcItem();
    return TroubleIconOf(item ? item->GetTroubleType() : cmCalculationError);
}

void TCalcNumEdit::SetCalcEnabled(bool value)
{
    // Two independent switches are combined, and both must be on. If the form has called
    // SetEnabled(false) and the item then becomes editable, the field stays disabled until the
    // form agrees too.
    FCalcEnabled = value;
    setEnabled(FCalcEnabled && FUserEnabled);
    if (parentWidget()) RefreshInfoIcons();
}

void TCalcNumEdit::SetEnabled(bool value)
{
    FUserEnabled = value;
    setEnabled(FCalcEnabled && FUserEnabled);
    if (parentWidget()) RefreshInfoIcons();
}

void TCalcNumEdit::SetCalcReadOnly(bool value)
{
    // Here either switch is enough: the field is read-only if the item or the form demands it.
    FCalcReadOnly = value;
    setReadOnly(FCalcReadOnly || FUserReadOnly);
}

void TCalcNumEdit::SetReadOnly(bool value)
{
    FUserReadOnly = value;
    setReadOnly(FCalcReadOnly || FUserReadOnly);
    if (OnReadOnlyChange) OnReadOnlyChange();
}

void TCalcNumEdit::SetNote(const QStringList& lines)
{
    // The lines replace the whole note but stay in the field for now. DoExit hands them to the
    // item.
    if (!FNote) FNote = std::make_unique<QStringList>();
    *FNote = lines;
    RefreshInfoIcons();
}

// ---- units

TCalcUnits* TCalcNumEdit::CalcUnits() const
{
    // A container's answer is taken even if it is null. Quantity() then reports qNoUnit and the
    // conversions return their argument unchanged.
    if (const ICalcNumContainer* c = NumContainerOf(this)) return c->GetCalcUnits();
    return FUnit.get();
}

TQuantity TCalcNumEdit::Quantity() const
{
    const TCalcUnits* u = CalcUnits();
    return u ? u->Quantity() : qNoUnit;
}

int TCalcNumEdit::CalcUnit() const
{
    // Reads the field's own units even inside a container. SetCalcUnit and SetQuantity update both
    // sides, which is what keeps this number equal to the container's.
    return FUnit ? FUnit->CalcUnit() : -1;
}

Extended TCalcNumEdit::CalcValue(Extended value) const
{
    // Turns a number typed in the current unit into the form in which the field stores it;
    // SetCalcUnit and ValueChanged apply it to typed text. CalcShowValue uses the opposite
    // conversion. NA is passed through because it marks a missing value and is not an amount.
    const TCalcUnits* u = CalcUnits();
    if (!u || value == NA) return value;
    return u->ConvertToUnit(value);
}

Extended TCalcNumEdit::CalcShowValue(Extended value) const
{
    const TCalcUnits* u = CalcUnits();
    if (!u || value == NA) return value;
    return u->ConvertToBasic(value);
}

void TCalcNumEdit::SetQuantity(TQuantity quantity)
{
    // EditingChange comes here on each state change. Building a new TCalcUnits for an unchanged
    // quantity would throw away the unit chosen so far.
    if (FUnit && FUnit->Quantity() == quantity) return;
    FCalcUnitButton->SetQuantity(quantity);
    if (ICalcNumContainer* c = NumContainerOf(this)) c->SetQuantity(quantity);
    FUnit = std::make_unique<TCalcUnits>(quantity);
}

void TCalcNumEdit::SetStdUnit(int unit)
{
    FStdUnit = unit;
    FCalcUnitButton->SetStdUnit(unit);
}

void TCalcNumEdit::SetCalcUnit(int unit)
{
    // Telling the container or running OnUnitChange can lead back here. The nested call returns at
    // once, so one change is carried out once.
    if (FSettingCalcUnit) return;
    FSettingCalcUnit = true;
    // Clears the flag on the way out, also when a call below throws. Otherwise one exception would
    // block later unit changes for good.
    struct TReset
    {
        bool& Flag;
        ~TReset() { Flag = false; }
    } reset{FSettingCalcUnit};

    // The quantity goes first, because a unit number has a meaning just within its quantity.
    if (const TCalcParameter* p = CalcParameter()) FCalcUnitButton->SetQuantity(p->GetCalcQuantity());
    FCalcUnitButton->SetCalcUnit(unit);
    // What was typed is read in the unit still in force, so that the quantity stays and shows in the new unit.
    if (Active() && FEditKeyPressed) SetValue(TestRange(CalcValue(UnFormatString(text()))));
    if (ICalcNumContainer* c = NumContainerOf(this); c && c->GetCalcUnits() && c->GetCalcUnits()->CalcUnit() != unit)
        c->SetCalcUnit(unit);
    // From here on the new unit is in force. While the user is editing, the item is not told yet;
    // DoExit later writes value and unit together.
    if (FUnit && unit != FUnit->CalcUnit()) {
        const int old = FUnit->CalcUnit();
        FUnit->SetCalcUnit(unit);
        UnitChange(old, unit);
        if (!Active()) {
            if (TCalcParameter* p = CalcParameter()) {
                // The empty flag is matched to the text before the item is touched, because
                // UpdateData passes this flag on.
                SetEmpty(TextWithoutBlanks().isEmpty());
                p->SetCalcUnitNo(unit);
            }
        }
    }
    selectAll();
}

void TCalcNumEdit::UnitChange(int oldUnit, int newUnit)
{
    RefreshText();
    // Taken after the text was rebuilt in the new unit. If 1500 now reads 1.5, the remembered text
    // is 1.5 as well, so the unit change does not look like typing. DoExit notices the unit itself
    // by comparing with FOldUnit.
    FTempValueString = TextWithoutBlanks();
    UpdateTop5(oldUnit);
    UpdateTop5(newUnit);
    if (OnUnitChange) OnUnitChange();
    RefreshInfoIcons();
}

void TCalcNumEdit::UpdateTop5(int unit)
{
    // A field follows its item's unit on every fill; only the user's pick writes the lists (UnitPicked).
    const TRecentUnitsHold hold;
    if (const TCalcUnits* u = CalcUnits()) u->AddToTop5(unit);
}

void TCalcNumEdit::UnitPicked(int unit)
{
    // Picking the unit already in force skips the change, but pending unit options are saved in
    // both cases. Saving comes last so that it covers what the change has noted.
    if (unit != CalcUnit()) SetCalcUnit(unit);
    MxUnitOptions().SavePending();
}

void TCalcNumEdit::SetUnitButtonVisible(bool value)
{
    // An unchanged state returns early and spares the layout, the margins and a repaint.
    if (value == FUnitButtonVisible) return;
    FUnitButtonVisible = value;
    ReposAll();
    SetNewMargins();
    update();
}

void TCalcNumEdit::SetUnitButtonWidth(int value)
{
    FUnitButtonWidth = value;
    if (FUnitButtonVisible) FCalcUnitButton->resize(value, FCalcUnitButton->height());
    ReposAll();
    SetNewMargins();
    update();
}

void TCalcNumEdit::SetUnitButtonReadOnly(bool value)
{
    FUnitButtonReadOnly = value;
    FCalcUnitButton->SetReadOnly(value);
}

bool TCalcNumEdit::FlatButtons() const
{
    return FCalcUnitButton->Flat();
}

void TCalcNumEdit::SetFlatButtons(bool value)
{
    FCalcUnitButton->SetFlat(value);
}

bool TCalcNumEdit::SimpleBorder() const
{
    return FCalcUnitButton->SimpleBorder();
}

void TCalcNumEdit::SetSimpleBorder(bool value)
{
    FCalcUnitButton->SetSimpleBorder(value);
}

void TCalcNumEdit::UnitButtonMouseDown(QMouseEvent* event)
{
    if (event->button() != Qt::LeftButton || FUnitButtonReadOnly) return;
    const ICalcNumContainer* c = NumContainerOf(this);
    // Inside a container the list belongs to the container, so its closing time counts. If the
    // list closed at tick 1000, a press at 1050 is refused because 50 is below 101, while one at
    // 1101 is accepted. The absolute difference also covers a press stamped before the closing.
    const qint64 closed = c ? c->GetFormUnitListCloseTime() : FFormUnitListCloseTime;
    // The press that closed the list by taking its focus must not open it again.
    FUnitButtonClickOK = !(closed != 0 && std::abs(UnitListTickCount() - closed) < 101);
}

void TCalcNumEdit::UnitButtonClick(TObject* sender)
{
    if (FUnitButtonReadOnly) return;
    // A call that names a sender did not come from the field's own button, so an earlier refused
    // press must not block it.
    if (sender) FUnitButtonClickOK = true;
    // The guard holds inside a container too: the press that closed its list does not open it again.
    if (!FUnitButtonClickOK && NumContainerOf(this)) return;
    ChooseUnit();
}

void TCalcNumEdit::ChooseUnit()
{
    if (FUnitButtonReadOnly) return;
    // The container opens the list in the field's place; the rest of this method serves a field
    // that stands alone.
    if (ICalcNumContainer* c = NumContainerOf(this)) return c->ChooseUnit(true);
    if (!FUnitButtonClickOK) return;
    setFocus(Qt::OtherFocusReason);
    auto* list = new TFormUnitList(this);
    FFormUnitList = list;
    list->SetUnitSort(FUnitSort);
    list->OnClose = [this](TFormUnitList* l) { FormUnitListClose(l); };
    // Quantity before unit, as with the button: the unit number is looked up within the quantity.
    list->SetQuantity(Quantity());
    list->SetCalcUnit(CalcUnit());
    list->SetStdUnit(FStdUnit);
    list->SetNumberOfTopUnits(FNumberOfTopUnits);
    if (FUnitListScreenRect.isValid()) list->SetScreenRect(FUnitListScreenRect);
    // Above a window that stays on top an ordinary popup could end up hidden behind it, so the
    // list takes over the flag.
    if (window() && (window()->windowFlags() & Qt::WindowStaysOnTopHint))
        list->setWindowFlag(Qt::WindowStaysOnTopHint, true);
    const QPoint bottomLeft = mapToGlobal(QPoint(0, height()));
    list->ShowAt(QPoint(bottomLeft.x() - 2, bottomLeft.y() - 2), width());
}

void TCalcNumEdit::FormUnitListClose(TFormUnitList* list)
{
    // The tick is what UnitButtonMouseDown compares the next press with. The list is still inside
    // its own OnClose call, so it is not deleted here. Clearing the pointer afterwards leaves the
    // destructor nothing to close.
    FFormUnitListCloseTime = UnitListTickCount();
    UnitPicked(list->CalcUnit());
    FFormUnitList = nullptr;
}

// ---- icons

TCalcInfoIcons TCalcNumEdit::ShownInfoIcons() const
{
    // Asks the icons themselves and not FVisibleInfoIcons, which holds the wanted set. A wanted
    // icon that FCalcInfoIcons does not permit is missing here, and the margins must not count it.
    TCalcInfoIcons s;
    for (int k = 0; k < cCalcInfoIconCount; ++k)
        if (const TInfoIcon* icon = FInfoIcons[static_cast<std::size_t>(k)]; icon && icon->Visible())
            s.Include(static_cast<TCalcInfoIcon>(k));
    return s;
}

void TCalcNumEdit::SetCalcInfoIcons(TCalcInfoIcons icons)
{
    FCalcInfoIcons = icons;
    RefreshInfoIcons();
    SetNewMargins();
}

void TCalcNumEdit::SetShowInfoIcons(TCalcInfoIcons icons)
{
    FShowInfoIcons = icons;
    RefreshInfoIcons();
}

void TCalcNumEdit::SetFlatInfoIcons(bool value)
{
    FFlatInfoIcons = value;
    for (TInfoIcon* icon : FInfoIcons)
        if (icon) icon->SetFlat(value);
}

void TCalcNumEdit::RefreshInfoIcons()
{
    if (FDestroying) return;
    // Collects the icons the item's state calls for, as far as FShowInfoIcons lets them through.
    // SetVisibleInfoIcons then filters once more by FCalcInfoIcons. A disabled field or one
    // without an item ends with an empty set, which hides them all.
    TCalcInfoIcons s;
    const TCalcItem* item = CalcItem();
    if (FCalcEnabled && FUserEnabled && item) {
        auto add = [&](TCalcInfoIcon icon, bool when) {
            if (when && FShowInfoIcons.Contains(icon)) s.Include(icon);
        };
        add(iiLookOverwritten, item->GetModified() && item->GetCanModify());
        add(iiLookedUp, item->GetInputState() == isDataBase);
        add(iiCalcOverwritten, item->GetOverruled() && item->GetCanModify());
        add(iiCalculated, item->GetInputState() == isCalculated);
        // A missing parameter is left unmarked in one case: the item cannot be modified and the
        // field is read-only, so the user could not supply it here. Other kinds of trouble are
        // shown regardless.
        add(iiTroubleMaker, item->GetTroubleMaker() && (item->GetTroubleType() != cmMissingParameter ||
                                                        item->GetCanModify() || !isReadOnly()));
        // A container judges for itself what counts as the default unit; a field standing alone
        // takes unit 0 as the default.
        if (const ICalcNumContainer* c = NumContainerOf(this))
            add(iiNotDefaultUnit, c->IsNotDefaultUnit());
        else
            add(iiNotDefaultUnit, CalcUnit() != 0);
        // While the field has the focus its own copy of the note counts, because the item gets
        // that copy only in DoExit. Without focus the item is asked.
        add(iiNote, FWantNote && ((!hasFocus() && item->GetHasNotes()) || (hasFocus() && FNote && !FNote->isEmpty())));
        add(iiValue, FDialogCaption.has_value() && item->GetCanModify() && !isReadOnly());
    }
    SetVisibleInfoIcons(s);
}

bool TCalcNumEdit::ShowNoteIcon(TCalcInfoIcon icon, TCalcInfoIcons allowed, TCalcInfoIcons shown)
{
    // With only the trouble icon permitted, a note is shown as long as there is no trouble, and
    // gives way as soon as both are wanted.
    if (allowed.Contains(icon)) return true;
    // A field without room for a note shows it where the absent trouble icon would be.
    return icon == iiNote && allowed.Contains(iiTroubleMaker) && !shown.Contains(iiTroubleMaker);
}

void TCalcNumEdit::CreateInfoIcon(TCalcInfoIcon kind)
{
    auto* icon = new TInfoIcon(this);
    // Holds back redrawing while the properties are set one by one; DoRefresh below ends that.
    icon->DoNoRefresh();
    icon->SetNumGlyphs(1);
    icon->SetInfoIconType(kind);
    icon->resize(icon->width(), ClientHeight());
    icon->SetSimpleBorder(true);
    icon->SetFlat(FFlatInfoIcons);
    // Parks the icon ten pixels below its own height, out of view. ReposAll uses the same place
    // for hidden icons and moves visible ones back to the top.
    icon->move(icon->x(), icon->height() + 10);
    // The choice is made once, at creation: an icon for a calculated value made while graphics are
    // off gets no click handler.
    if (kind != iiCalculated || FGraphicEnabled)
        icon->OnClick = [this, kind](TObject*) { emit InfoIconClicked(kind); };
    // Showing or hiding one icon shifts its neighbours, so the whole row is placed again.
    icon->OnVisibleChange = [this] { RefreshIconAlign(); };
    icon->OnRightPress = [this] { UpdatePopup(); };
    icon->show();
    icon->DoRefresh();
    FInfoIcons[kind] = icon;
}

void TCalcNumEdit::SetVisibleInfoIcons(TCalcInfoIcons shown)
{
    FVisibleInfoIcons = shown;
    const TCalcItem* item = CalcItem();
    for (int k = 0; k < cCalcInfoIconCount; ++k) {
        const auto kind = static_cast<TCalcInfoIcon>(k);
        TInfoIcon*& icon = FInfoIcons[kind];
        // A refused icon is hidden but kept, and used again the next time. An icon that was not
        // needed so far is not created.
        if (!shown.Contains(kind) || !ShowNoteIcon(kind, FCalcInfoIcons, shown)) {
            if (icon) icon->SetVisible(false);
            continue;
        }
        if (!icon) CreateInfoIcon(kind);
        icon->SetVisible(true);
        if (kind == iiTroubleMaker && item) {
            icon->SetState(TroubleIconOf(item->GetTroubleType()));
            // The same message can reach the item more than once; the hint shows each line a
            // single time.
            icon->setToolTip(DistinctLines(item->GetCalcMessage()));
        } else if (kind == iiValue) {
            icon->setToolTip(Translate(FDialogCaption.value_or(QStringLiteral("Werteauswahl"))) +
                             QStringLiteral(" - (F2)"));
        } else if (kind == iiNote) {
            // The note is fetched from the item just when no copy exists yet, so a note being
            // edited in the field is not overwritten by this refresh.
            if (!FNote) FNote = std::make_unique<QStringList>(item ? item->NotesList() : QStringList());
            const QString note = FNote->join(QStringLiteral("\r\n"));
            icon->setToolTip(note.isEmpty() ? Translate(IconText(kind).Hint) : note);
        } else {
            icon->setToolTip(Translate(IconText(kind).Hint));
        }
    }
    // Runs once after the loop, when each icon's visibility is settled; positions and margins both
    // depend on the full set.
    ReposAll();
    SetNewMargins();
}

TCalcNumEdit::TMargins TCalcNumEdit::CalcMargins(bool unitButtonVisible, int unitButtonWidth, TCalcInfoIcons shown,
                                                 TCalcInfoIcons allowed)
{
    TMargins m;
    // Left and Right are the room used now, MaxLeft and MaxRight the room kept free for icons that
    // may appear. With an 80 pixel button and a permitted right-hand icon with a 9 pixel glyph
    // that reserves space, MaxRight is 80 + 9 + 4 = 93. Right is 93 while the icon shows and 80
    // otherwise.
    if (unitButtonVisible) m.Right = m.MaxRight = unitButtonWidth;
    for (int k = 0; k < cCalcInfoIconCount; ++k) {
        const auto kind = static_cast<TCalcInfoIcon>(k);
        if (!ShowNoteIcon(kind, allowed, shown)) continue;
        const TIconText& t = IconText(kind);
        const auto& glyphs = InfoIconBitmaps(kind);
        const int w = (glyphs.empty() ? 9 : glyphs.front().width()) + 4;
        // Icons at the right edge and icons left of the unit button both count towards the right
        // margin.
        const bool left = t.InfoIconAlign == iiaLeft;
        if (shown.Contains(kind)) (left ? m.Left : m.Right) += w;
        if (allowed.Contains(kind) && t.AllocateSpace) (left ? m.MaxLeft : m.MaxRight) += w;
    }
    return m;
}

void TCalcNumEdit::SetNewMargins()
{
    const TMargins m = CalcMargins(FUnitButtonVisible, FUnitButtonWidth, ShownInfoIcons(), FCalcInfoIcons);
    // The shown margin can exceed the reserved one, for instance when a note stands in for the
    // trouble icon and has no room reserved; hence the larger of the two is compared. Returning on
    // equal margins matters because resizing, colour changes and icon refreshes all come through
    // here.
    if (m.Left == LeftMargin() && m.Right == RightMargin() && std::max(m.MaxLeft, m.Left) == MaxLeftMargin() &&
        std::max(m.MaxRight, m.Right) == MaxRightMargin())
        return;
    // The reserved room first: a smaller shown margin must not lower it.
    SetLeftMargin(0);
    SetRightMargin(0);
    SetMaxLeftMargin(0);
    SetMaxRightMargin(0);
    SetLeftMargin(m.Left);
    SetRightMargin(m.Right);
    SetMaxLeftMargin(m.MaxLeft);
    SetMaxRightMargin(m.MaxRight);
    SetEditRect();
    RefreshIconAlign();
}

void TCalcNumEdit::RefreshIconAlign()
{
    // Inside the flat one-pixel border.
    int left = 1;
    // For a field 200 wide this is 199. With an 80 pixel button and one 13 pixel icon left of it,
    // the edge moves to 186 and the icon to 106, ending at 119 where ReposAll puts the button.
    // Both right-hand kinds use this one running edge, so positions depend on the order of
    // FInfoIcons.
    int right = width() - 1;
    const int buttonWidth = FUnitButtonVisible ? FCalcUnitButton->width() : 0;
    for (TInfoIcon* icon : FInfoIcons) {
        if (!icon || !icon->Visible()) continue;
        switch (icon->InfoIconAlign()) {
        case iiaLeft:
            icon->move(left, icon->y());
            left += icon->width();
            break;
        case iiaRight:
            right -= icon->width();
            icon->move(right, icon->y());
            break;
        case iiaLeftOfUnitButton:
            right -= icon->width();
            icon->move(right - buttonWidth, icon->y());
            break;
        }
    }
}

void TCalcNumEdit::ReposAll()
{
    if (FDestroying) return;
    const int ch = ClientHeight();
    for (TInfoIcon* icon : FInfoIcons)
        if (icon) {
            const bool shown = icon->Visible();
            icon->resize(icon->width(), ch + (Themed() ? 1 : 0));
            // Hidden icons are moved below the field in addition to being hidden; visible ones sit
            // just inside the top border.
            icon->move(icon->x(), shown ? 1 : icon->height() + 10);
        }
    int rightIcons = 0;
    for (const TInfoIcon* icon : FInfoIcons)
        if (icon && icon->Visible() && icon->InfoIconAlign() == iiaRight) rightIcons += icon->width();
    const int bw = FUnitButtonWidth;
    // Places the button inside the right border, to the left of the icons at the right edge. With
    // width 200, a button of 80 and no such icons, x is 1 + 198 - 80 = 119.
    const int x = 1 + (width() - 2) - bw - rightIcons;
    // An unwanted button is moved below the field and keeps its width, so showing it again needs
    // nothing but a new layout.
    FCalcUnitButton->setGeometry(x, FUnitButtonVisible ? 1 : height() + 10, bw, ch + (Themed() ? 2 : 0));
    RefreshIconAlign();
}

// ---- colours

void TCalcNumEdit::SetNormColors(const TCalcEditColors& colors)
{
    FNormColors.Assign(colors);
    ColorChanged();
}

void TCalcNumEdit::SetFocusColors(const TCalcEditColors& colors)
{
    FFocusColors.Assign(colors);
    ColorChanged();
}

std::pair<QColor, QColor> TCalcNumEdit::StateColors() const
{
    // A local copy, so that OnGetColors can adjust the colours for this one query without changing
    // the stored sets.
    TCalcEditColors colors = (hasFocus() || Active()) ? FFocusColors : FNormColors;
    if (OnGetColors) OnGetColors(colors);
    // A field of a usable item switched off by its window is drawn as one whose item is disabled: a user must see
    // it takes nothing.
    const tDisplayState state = DisplayState();
    const bool switchedOff = !isEnabled() && (state == dsNormal || state == dsReadOnly);
    return colors.PairOf(switchedOff ? dsDisabled : state, QStringLiteral("#EC001"));
}

void TCalcNumEdit::ColorChanged()
{
    const auto [bg, font] = StateColors();
    QPalette p = palette();
    // The paint handler calls this method each time. Without the early return, setPalette and
    // update would request another paint from within a paint, without end.
    if (p.color(QPalette::Base).rgb() == bg.rgb() && p.color(QPalette::Text).rgb() == font.rgb()) return;
    p.setColor(QPalette::Base, bg);
    p.setColor(QPalette::Text, font);
    setPalette(p);
    update();
    SetNewMargins();
}

QColor TCalcNumEdit::ColorOfElement(TEditElementColor element) const
{
    // A state for which no colours can be found raises EMxInternal; the base class then supplies
    // the colour, so drawing can go on.
    try {
        const auto [bg, font] = StateColors();
        return element == elFont ? font : bg;
    } catch (const EMxInternal&) {
        return TCustomNumEdit::ColorOfElement(element);
    }
}

// ---- text

void TCalcNumEdit::SetSignificantDigits(int n)
{
    // Five digits and three negative float digits give a limit of 8, as in the constructor. The
    // limit follows the digits, so call this again after changing the negative float digits.
    DisplayFormat().SetMaxDigits(n + DisplayFormat().MaxNegFloatDigits());
    DisplayFormat().SetSignificantDigits(n);
}

void TCalcNumEdit::MainOptionsChange()
{
    DisplayFormat().SetExpStep(MainOptions().ExpStep());
}

QString TCalcNumEdit::FormatString(Extended value, const TCustomNumFormat& format) const
{
    const TCalcItem* item = CalcItem();
    if (!CalcLink() || !item) return QString();
    const tDisplayState ds = DisplayState();
    // A field that is neither normal nor read-only shows a fixed text for its state in place of a
    // number. States numbered above 4 share the last text used here, so a state of 6 shows entry
    // 4.
    if (ds != dsNormal && ds != dsReadOnly) return cDisplayStateTexts[std::min<int>(ds, 4)];
    // A value that is not normal shows as empty, except once the user has typed: then the typed
    // number has to appear although the item does not have it yet.
    if (ValueState() != vsNormal && !(Active() && FEditKeyPressed)) return QString();
    // Dates take the item's own text, since number formatting would not produce a readable date.
    if (const TCalcParameter* p = CalcParameter(); p && p->GetCalcQuantity() == qDateTime)
        return item->GetDisplayText();
    // During editing the text keeps its blanks, and at rest they are removed. Comparisons go
    // through TextWithoutBlanks and so do not notice the difference.
    if (Active()) return TCustomNumEdit::FormatString(value, format);
    return WithoutBlanks(TCustomNumEdit::FormatString(value, format));
}

Extended TCalcNumEdit::UnFormatString(const QString& text) const
{
    // Text that is no valid number yields the present value, so an unfinished entry does not
    // disturb what is stored.
    if (IsValidEFloat(text)) return TCustomNumEdit::UnFormatString(text);
    return Value();
}

QString TCalcNumEdit::TextWithoutBlanks() const
{
    return WithoutBlanks(text());
}

void TCalcNumEdit::RestoreValue(QObject* sender)
{
    // The base class restores the value first, then the unit of the moment of entry returns. A
    // field that was empty gets NA, because a plain number would make it appear filled.
    TCustomNumEdit::RestoreValue(sender);
    SetCalcUnit(FOldUnit);
    if (FTempValueString.isEmpty()) SetValue(NA);
}

// ---- entering, typing, leaving

void TCalcNumEdit::DoEnter()
{
    const TCalcItem* item = CalcItem();
    // A private copy of the notes is taken on entry and worked on until DoExit hands it back.
    if (!FNote) FNote = std::make_unique<QStringList>();
    if (item) *FNote = item->NotesList();
    // Recorded before the base class runs, while text and unit are still as the user found them.
    // DoExit, ValueChanged and RestoreValue compare with these values.
    FWasEmpty = TextWithoutBlanks().isEmpty();
    FEditKeyPressed = false;
    FOldUnit = CalcUnit();
    TCustomNumEdit::DoEnter();
    // Selected as a whole, so that the first key replaces a text that is not a usable value.
    if (ValueState() != vsNormal) selectAll();
    // Taken after the base class has entered, since the text may then be in the edit format with
    // more digits. An earlier copy would make an untouched field look changed.
    FTempValueString = TextWithoutBlanks();
}

void TCalcNumEdit::SurvivingKey()
{
    // Must come before the flag is set, because the selection is meant for the first key; later
    // keys have to add to the text.
    if (!FEditKeyPressed && ValueState() != vsNormal) selectAll();
    FEditKeyPressed = true;
    if (CalcLink() && CalcItem()) {
        try {
            // Tells the link that editing has begun, so the source is open before a value is
            // written.
            CalcLink()->Edit();
        } catch (const EMxException&) {
            // A source without module has nothing to open.
        }
    }
}

void TCalcNumEdit::KeyAccepted()
{
    SurvivingKey();
}

void TCalcNumEdit::keyPressEvent(QKeyEvent* event)
{
    if (!FEditKeyPressed && ValueState() != vsNormal) selectAll();
    // Command keys are handled before anything else and do not mark the field as edited.
    if (CommandKey(event)) {
        event->accept();
        return;
    }
    const int key = event->key();
    // Delete and Shift+Insert change the text without being typed characters, so they are marked
    // as editing here.
    if (!isReadOnly() &&
        (key == Qt::Key_Delete || (key == Qt::Key_Insert && (event->modifiers() & Qt::ShiftModifier))))
        SurvivingKey();
    if (event->matches(QKeySequence::Copy)) {
        // Copies the number without its grouping blanks, so "1 234.5" reaches the clipboard as
        // "1234.5" and other programs can read it as a number.
        QGuiApplication::clipboard()->setText(WithoutBlanks(selectedText()));
        event->accept();
        return;
    }
    // Kept for the test below: a paste or cut that leaves the text as it was does not open the
    // source.
    const QString before = text();
    TCustomNumEdit::keyPressEvent(event);
    if ((event->matches(QKeySequence::Paste) || event->matches(QKeySequence::Cut)) && text() != before &&
        CalcLink() && CalcItem()) {
        try {
            CalcLink()->Edit();
        } catch (const EMxException&) {
        }
    }
}

void TCalcNumEdit::keyReleaseEvent(QKeyEvent* event)
{
    // The restore of Escape stands: the text it left is not read back into the value.
    if (event->key() == Qt::Key_Escape) return QLineEdit::keyReleaseEvent(event);
    TCustomNumEdit::keyReleaseEvent(event);
}

void TCalcNumEdit::DoExit()
{
    // Saved before the base class leaves the field, because leaving can read the value back from
    // the text. One third, shown with 14 digits, would come back slightly different although
    // nobody touched it.
    const Extended saved = Value();
    const bool unchanged = TextWithoutBlanks() == FTempValueString && CalcUnit() == FOldUnit;
    const bool nowEmpty = TextWithoutBlanks().isEmpty();
    TCustomNumEdit::DoExit();
    // An unchanged field keeps the stored value exactly, not the rounding of its text.
    if (unchanged) SetValue(saved);
    SetEmpty(nowEmpty);
    if (const TCalcParameter* p = CalcParameter()) {
        // Writes just if the text or unit changed and the result differs from the item. Emptiness
        // is tested apart, since values alone cannot show it: typing 0 into an empty field whose
        // item holds 0 gives equal values, yet the item must learn that it is filled now.
        if (!unchanged && !FSkipWriteOnExit && (Value() != p->GetValue() || p->GetCalcUnitNo() != CalcUnit() ||
                           ((Empty() || FWasEmpty) && DisplayState() == dsNormal)))
            CalcLink()->UpdateData();
    }
    RefreshText();
    // Notes are handed back whether or not the value changed; they are independent of the number.
    if (TCalcItem* item = CalcItem(); item && FNote) item->AssignNotes(*FNote);
    RefreshInfoIcons();
}

bool TCalcNumEdit::ValueChanged() const
{
    const TCalcParameter* p = CalcParameter();
    if (!p) return false;
    // Answers while the field is still being edited what DoExit would find on leaving. The
    // conditions mirror those there, apart from FSkipWriteOnExit, so change both together.
    const bool unchanged = TextWithoutBlanks() == FTempValueString && CalcUnit() == FOldUnit;
    if (unchanged) return false;
    const bool empty = TextWithoutBlanks().isEmpty();
    Extended v = Value();
    // The value may lag behind the text during typing, so a valid text is converted and
    // range-checked here without being stored.
    if (IsValidEFloat(text())) v = TestRange(CalcValue(UnFormatString(text())));
    return v != p->GetValue() || p->GetCalcUnitNo() != CalcUnit() ||
           ((empty || FWasEmpty) && DisplayState() == dsNormal);
}

void TCalcNumEdit::UpdateData()
{
    TCalcParameter* p = CalcParameter();
    if (!p) return;
    // A value that is not normal and was merely visited is left alone; typing or an empty field
    // permits the write. Value, origin, unit and emptiness go over in one call, so the item does
    // not see a new value with an old unit.
    if (ValueState() == vsNormal || FEditKeyPressed || Empty())
        p->SetValuesParallel(Value(), isUser, CalcUnit(), Empty());
    RefreshInfoIcons();
}

// ---- data from the item

void TCalcNumEdit::DataChange()
{
    if (FDestroying) return;
    // With AllowDataChange off the field keeps its value and unit, but the text is still rebuilt
    // below.
    if (AllowDataChange) {
        if (const TCalcParameter* p = CalcParameter()) {
            // The value goes first, so that the text rebuilt by a unit change already shows the
            // new value in the new unit.
            SetValue(p->GetValue());
            SetCalcUnit(p->GetCalcUnitNo());
            RefreshInfoIcons();
        }
    }
    RefreshText();
    // Visibility is checked again just when the item's detail level differs from the one seen
    // last.
    if (const TCalcParameter* p = CalcParameter(); p && p->GetDetailLevel() != FOldDetailLevel) {
        RefreshVisible();
        FOldDetailLevel = p->GetDetailLevel();
    }
}

void TCalcNumEdit::EditingChange()
{
    if (FDestroying) return;
    const tDisplayState ds = DisplayState();
    // A read-only item leaves the field enabled, so its text can still be selected and copied; all
    // states but normal make it read-only. The two calls thus give three outcomes: editable,
    // readable and switched off.
    SetCalcEnabled(ds == dsNormal || ds == dsReadOnly);
    SetCalcReadOnly(ds != dsNormal);
    RefreshVisible();
    // The item behind the link may have another quantity than before, and the text below is
    // formatted with the units chosen here.
    if (const TCalcParameter* p = CalcParameter()) SetQuantity(p->GetCalcQuantity());
    RefreshText();
    RefreshInfoIcons();
    ColorChanged();
}

void TCalcNumEdit::NotesChange()
{
    const TCalcItem* item = CalcItem();
    if (!item) return;
    // A copy is created just when there are notes to hold, but an existing one is refreshed even
    // to empty, so that deleted notes disappear from the icon's hint.
    if (!FNote && item->GetHasNotes()) FNote = std::make_unique<QStringList>();
    if (FNote) *FNote = item->NotesList();
    RefreshInfoIcons();
}

// ---- events

bool TCalcNumEdit::event(QEvent* e)
{
    // The hint is prepared before the base class handles the event and shows it.
    if (e->type() == QEvent::ToolTip) SetHintOfControl(this);
    // A new parent can be a container or take the field out of one, so the link is chosen again.
    // Colours and visibility follow once a parent exists; the constructor left them open for a
    // field made without one.
    if (e->type() == QEvent::ParentChange) {
        FBinding.UseLink(NumContainerOf(this));
        if (parentWidget()) {
            ColorChanged();
            FAutoHint = ahAuto;
            RefreshVisible();
        }
    }
    return TCustomNumEdit::event(e);
}

void TCalcNumEdit::paintEvent(QPaintEvent* event)
{
    // An exception must not escape from an event handler into Qt's event loop, so an unknown state
    // is caught here.
    try {
        ColorChanged();
    } catch (const EMxInternal&) {
        // An unknown state keeps the colours it has; EditingChange reports it.
    }
    TCustomNumEdit::paintEvent(event);
}

void TCalcNumEdit::resizeEvent(QResizeEvent* event)
{
    TCustomNumEdit::resizeEvent(event);
    // Icons and button are placed first, then the margins follow. SetEditRect is called separately
    // because SetNewMargins returns early on unchanged margins, while the new size still needs a
    // new text area.
    ReposAll();
    SetNewMargins();
    SetEditRect();
    // Tells the container last, when the field's own parts are in place.
    if (ICalcNumContainer* c = NumContainerOf(this)) c->LayoutParts();
    if (OnWidthChange) OnWidthChange();
}

void TCalcNumEdit::changeEvent(QEvent* event)
{
    TCustomNumEdit::changeEvent(event);
    // The button has its own font setting and is brought into line by hand; the test covers a font
    // event that finds no button.
    if (event->type() == QEvent::FontChange && FCalcUnitButton) FCalcUnitButton->setFont(font());
    // StateColors depends on isEnabled(), so switching the field on or off, also through its
    // window, needs new colours.
    if (event->type() == QEvent::EnabledChange && !FDestroying) ColorChanged();
}
