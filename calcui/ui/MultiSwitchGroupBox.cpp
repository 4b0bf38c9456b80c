/*
 * Fills a group box with one radio button per value of a bound multi switch and, beside each
 * button, the controls of the items the switch attaches to that value. Changes reach the box
 * through its calc link: data changes set the caption, editing changes refresh visibility,
 * enabling and button pairing and then try an import. An import deletes the controls of the switch
 * imported before, builds the new rows and lets the base class sort and align them. The existing
 * radio buttons serve as the record of what was last imported, so a repeated call with the same
 * switch does nothing. Alignment is held off while rows are being built.
 */
#include "calcui/ui/MultiSwitchGroupBox.h"

#include "calc/items/CalcMultiSwitch.h"
#include "calc/modules/CalcModule.h"
#include "calc/sources/CalcSource.h"
#include "calcui/ItemControls.h"
#include "calcui/ui/CalcGroupBox.h"
#include "calcui/ui/CalcNumContainer.h"
#include "calcui/ui/ItemControlClasses.h"
#include "calcui/ui/StdCalcControls.h"
#include "controls/ui/KelButtonControl.h"
#include "foundation/decl/MxExceptions.h"
#include "foundation/ui/KelDictionary.h"
#include "foundation/ui/UiService.h"

#include <QLabel>
#include <algorithm>

namespace {

// The switches whose boxes are importing right now, outermost first. A box makes the boxes of the switches it
// attaches while it imports, so this is the chain of creation; a switch that comes again would build boxes
// without end.
std::vector<const TCustomCalcMultiSwitch*>& ImportChain()
{
    // One chain shared by all boxes, since nested boxes are different objects and could not
    // otherwise see each other's imports. If switch A attaches B and B attaches A, the chain holds
    // A, B when A comes up again, and the import throws.
    static std::vector<const TCustomCalcMultiSwitch*> chain;
    return chain;
}

// Keeps a switch on the chain for exactly one scope, also when the import throws. Entries must end
// in reverse order of creation because the destructor pops the last one; a copy would pop twice,
// so copying is deleted.
class TImportChainEntry
{
public:
    explicit TImportChainEntry(const TCustomCalcMultiSwitch* sw) { ImportChain().push_back(sw); }
    ~TImportChainEntry() { ImportChain().pop_back(); }
    TImportChainEntry(const TImportChainEntry&) = delete;
    TImportChainEntry& operator=(const TImportChainEntry&) = delete;
};

// Holds a flag true for one scope, exceptions included. It leaves the flag false and does not
// restore an earlier value, so scopes on the same flag should not be nested.
class TFlagScope
{
public:
    explicit TFlagScope(bool& flag) : FFlag(flag) { FFlag = true; }
    ~TFlagScope() { FFlag = false; }
    TFlagScope(const TFlagScope&) = delete;
    TFlagScope& operator=(const TFlagScope&) = delete;

private:
    bool& FFlag;
};

EMxException RecursionError()
{
    return EMxException(QStringLiteral("Recursion of CalcMultiSwitches"));
}

} // namespace

// The link exists before any handler is set and belongs to the box. The handlers capture this,
// which is why the destructor has to take them off again.
TMultiSwitchGroupBox::TMultiSwitchGroupBox(QWidget* parent)
    : TCustomAutoAlignGroupBox(parent), FCalcLink(std::make_unique<TFieldCalcLink>())
{
    FCalcLink->SetWinControl(this);
    FCalcLink->OnDataChange = [this](TObject*) { DataChange(); };
    FCalcLink->OnEditingChange = [this](TObject*) { EditingChange(); };
    SetAutoAlign(aaAlways);
    TFrame frame = Frame();
    frame.Top = 0;
    SetFrame(frame);
    SetShowFrame(TShowFrame{});
    SetShowInTreeView(false);
    SetVisibleMode(vmControlVisible);
    FUseIndent = true;
}

TMultiSwitchGroupBox::~TMultiSwitchGroupBox()
{
    // The handlers go first: detaching the source may notify, and the box is already being torn
    // down by then.
    FCalcLink->OnDataChange = nullptr;
    FCalcLink->OnEditingChange = nullptr;
    FCalcLink->SetCalcSource(nullptr);
}

TCalcSource* TMultiSwitchGroupBox::CalcSource() const
{
    if (!FCalcLink) throw EMxInternal(objectName(), QStringLiteral("#AG011"));
    return FCalcLink->GetCalcSource();
}

void TMultiSwitchGroupBox::SetCalcSource(TCalcSource* source)
{
    if (!FCalcLink) throw EMxInternal(objectName(), QStringLiteral("#AG009"));
    if (source == FCalcLink->GetCalcSource()) throw EMxInternal(objectName(), QStringLiteral("#AG010"));
    // The link must hold the new source before the import, which reads both the switch and the
    // module through it.
    FCalcLink->SetCalcSource(source);
    ImportCalcMultiSwitch();
}

QString TMultiSwitchGroupBox::CalcMultiSwitchName() const
{
    if (!FCalcLink) throw EMxInternal(objectName(), QStringLiteral("#AG012"));
    return FCalcLink->GetCalcItemName();
}

void TMultiSwitchGroupBox::SetCalcMultiSwitchName(const QString& name)
{
    if (!FCalcLink) throw EMxInternal(objectName(), QStringLiteral("#AG009"));
    FCalcLink->SetCalcItemName(name);
}

// Null when nothing is bound and also when the bound item is not a multi switch; callers test for
// it instead of catching an exception.
TCustomCalcMultiSwitch* TMultiSwitchGroupBox::CalcMultiSwitch() const
{
    return FCalcLink ? dynamic_cast<TCustomCalcMultiSwitch*>(FCalcLink->GetCalcItem()) : nullptr;
}

// Without a bound item the only reason that can be reported is irInvisible.
TInvisibleReason TMultiSwitchGroupBox::InvisibleReason() const
{
    TInvisibleReason r;
    if (Invisible()) r.Include(irInvisible);
    if (const TCalcItem* item = FCalcLink ? FCalcLink->GetCalcItem() : nullptr) {
        r.Include(irDetailLevel);
        if (item->GetDisplayState() == dsInvisible) r.Include(irDisplayState);
    }
    return r;
}

void TMultiSwitchGroupBox::SetEnabled(bool value)
{
    // The user's wish is kept apart from the widget's state, so an item that is disabled for a
    // while and enabled again does not lose it.
    FUserEnabled = value;
    RefreshEnable();
}

void TMultiSwitchGroupBox::RefreshEnable()
{
    const TCalcItem* item = FCalcLink ? FCalcLink->GetCalcItem() : nullptr;
    // An unbound box is disabled, whatever the user asked for.
    setEnabled(FUserEnabled && item && item->GetEnabled());
}

void TMultiSwitchGroupBox::SetInvisible(bool value)
{
    // Has to be read before the base call, which overwrites the stored value.
    const bool changed = value != Invisible();
    // The base stores and refreshes only on a change; this box refreshes always.
    TCustomAutoAlignGroupBox::SetInvisible(value);
    if (!changed) RefreshVisible();
}

void TMultiSwitchGroupBox::SetDetailLevel(TEDetailLevel level)
{
    TCustomAutoAlignGroupBox::SetDetailLevel(level);
    // Covers the case that the base call did not take the level over: it is then stored directly
    // and the visibility is refreshed here.
    if (GetDetailLevel() != level) {
        StoreDetailLevel(level);
        RefreshVisible();
    }
}

// Shortens labels of fixed width by the space lost on their left, so that the controls behind them
// stay in one column. With a base width of 120, a left frame of 8 and a radio glyph of 20, a label
// of an attached item gets 92 and another calc label 112; an auto-sized label keeps 120.
int TMultiSwitchGroupBox::LabelWidth(QLabel* label)
{
    int w = TCustomAutoAlignGroupBox::LabelWidth(label);
    if (!IsAutoSize(label)) {
        w -= Frame().Left;
        if (const auto* calcLabel = qobject_cast<const TCalcLabel*>(label);
            calcLabel && IsParameter(calcLabel->CalcItemName()))
            w -= GetRadioWidth(font());
    }
    return w;
}

// Indents the controls of attached items by the radio glyph, the same offset Import gives them.
// Radio buttons, controls of another calc source and items the switch does not attach stay at 0.
int TMultiSwitchGroupBox::SpecialIndent(QWidget* control)
{
    if (!control || IsCalcRadioButton(control)) return 0;
    if (CalcSourceOfControl(control) != CalcSource() || !IsParameter(ItemNameOfControl(control))) return 0;
    return GetRadioWidth(font());
}

bool TMultiSwitchGroupBox::IsParameter(const QString& itemName) const
{
    const TCustomCalcMultiSwitch* sw = CalcMultiSwitch();
    // StateOfRadioItem answers -1 for an item that the switch attaches to none of its values.
    return sw && !itemName.isEmpty() && sw->StateOfRadioItem(itemName) != -1;
}

void TMultiSwitchGroupBox::DeleteSwitchControls(TCalcSource* oldSource, TCustomCalcMultiSwitch* oldSwitch)
{
    if (!oldSource || !oldSwitch) return;
    // Collected first and deleted afterwards, because deleting a child changes the children() list
    // being walked.
    std::vector<QWidget*> doomed;
    for (QObject* o : children()) {
        auto* w = qobject_cast<QWidget*>(o);
        if (!w || IsHeadButton(w)) continue;
        // Radio buttons go regardless of their source. Other controls go only if they show an item
        // of the old source that the old switch attaches, so controls placed in the box by other
        // means survive.
        if (IsCalcRadioButton(w) || (CalcSourceOfControl(w) == oldSource && !ItemNameOfControl(w).isEmpty() &&
                                     oldSwitch->StateOfRadioItem(ItemNameOfControl(w)) != -1))
            doomed.push_back(w);
    }
    for (QWidget* w : doomed) delete w;
}

void TMultiSwitchGroupBox::RefreshCNCWidth()
{
    for (QObject* o : children())
        if (auto* c = qobject_cast<TCalcNumContainer*>(o)) c->ReposAll();
}

// Brings the rows in line with the bound switch. It may be called at any time: it returns at once
// while the box is locked or when the imported switch is still the bound one. With no switch bound
// any more, the old rows are removed and nothing is built.
void TMultiSwitchGroupBox::ImportCalcMultiSwitch()
{
    if (FLock) return;
    // The switch last imported: the first radio button tells it.
    TCalcRadioButton* firstRadio = nullptr;
    for (QObject* o : children())
        if ((firstRadio = qobject_cast<TCalcRadioButton*>(o))) break;
    TCustomCalcMultiSwitch* sw = CalcMultiSwitch();
    TCustomCalcMultiSwitch* lastSwitch = nullptr;
    TCalcSource* lastSource = nullptr;
    if (firstRadio) {
        // A button that no longer knows its switch is taken to belong to the current one, which
        // makes the test below see no change.
        lastSwitch = firstRadio->CalcMultiSwitch() ? firstRadio->CalcMultiSwitch() : sw;
        lastSource = firstRadio->CalcSource();
    }
    if (sw == lastSwitch) return;

    {
        // Ends with this block, before the sorting and aligning below; TriggerBeforeAlignEvent
        // refuses alignment while the flag is set.
        TFlagScope importing(FImporting);
        DeleteSwitchControls(lastSource, lastSwitch);
        TCalcSource* source = CalcSource();
        TCalcModule* module = source ? source->GetCalcModule() : nullptr;
        if (sw && module) {
            if (std::find(ImportChain().begin(), ImportChain().end(), sw) != ImportChain().end())
                throw RecursionError();
            TImportChainEntry entry(sw);
            const int values = sw->GetValueCount();
            bool go = true;
            // A refusal holds for that switch: the editing changes that follow would otherwise ask again and
            // again.
            if (values >= 10 && sw == FRefusedSwitch) {
                go = false;
            } else if (values >= 10) {
                // Asked from 10 values on; a switch with 9 is imported without a question.
                const QString msg =
                    Translate(
                        QStringLiteral("Moechten Sie den Schalter %s wirklich importieren? (%d Zustaende)"))
                        .replace(QStringLiteral("%s"), sw->GetName())
                        .replace(QStringLiteral("%d"), QString::number(values));
                go = KelMessageDlg(msg, mtConfirmation, MsgButtons({mbYes, mbNo}), 0) == mrYes;
                FRefusedSwitch = go ? nullptr : sw;
            }
            if (go) Import();
        }
    }
    // Runs after a refusal or a mere deletion too, because the set of children may have changed in
    // either case.
    BuildSortedControls(true);
    AutoSpace(true, true, true, true, true, true, true);
    AlignAll(false, false, false, false, true);
}

// Builds one row per switch value, top to bottom. The caller must have checked that switch, source
// and module exist, since they are used here without a test.
void TMultiSwitchGroupBox::Import()
{
    TCustomCalcMultiSwitch* sw = CalcMultiSwitch();
    TCalcSource* source = CalcSource();
    TCalcModule* module = source->GetCalcModule();
    if (!HasSortedControls()) BuildSortedControls(true);
    if (!HasSortedControls()) return;
    const int n = GetSortedControlCount();
    int y0 = Frame().Top;
    // New rows start 5 pixels below the last sorted control, or at the top of the frame in an
    // empty box.
    if (n > 0) {
        QWidget* last = GetSortControl(n - 1);
        y0 = last->y() + last->height() + 5;
    }
    TCalcNumContParam* params = CalcNumContParam();
    // The box's own container parameters win; otherwise the first ones found in the window are
    // used.
    if (!params && window()) params = window()->findChild<TCalcNumContParam*>();
    QWidget* owner = window();
    const int glyph = GetRadioWidth(font());
    const TAlignProps& ap = AlignProps();
    const QStringList entries = sw->RadioItemNameList();
    for (int v = 0; v < sw->GetValueCount(); ++v) {
        int y = y0;
        QWidget* first = nullptr;
        for (const QString& entry : entries) {
            // Each entry carries both the value number and the item name; only the entries of the
            // row being built are taken.
            if (TCustomCalcMultiSwitch::GetValueNoFromParameter(entry) != v) continue;
            const QString name = TCustomCalcMultiSwitch::GetParameterName(entry);
            TCalcItem* item = module->CalcItemByName(name);
            // Catches a switch that attaches itself before a control for it is made; longer cycles
            // are caught through the import chain.
            if (item == sw) throw RecursionError();
            QWidget* c = NewDefaultControlOfItem(item, source, name, this, owner, params);
            if (!c) continue;
            c->move(Frame().Left + glyph, y);
            // A child made after its parent was shown stays hidden until told otherwise, and
            // ConnectRadioButtons passes over hidden controls.
            c->show();
            if (ControlNeedsLabel(QString::fromLatin1(c->metaObject()->className()))) {
                auto* label = qobject_cast<QLabel*>(NewControlOfItem(
                    item, source, GetClass(QStringLiteral("TCalcLabel")), name, this, owner, params));
                if (label) {
                    label->move(Frame().Left + glyph, y + 3);
                    label->resize(LabelWidth(label), label->height());
                    label->setBuddy(c);
                    label->show();
                    // The control was placed at the label's position and now moves to the right of
                    // it, by the label's width and the horizontal spacing.
                    c->move(label->x() + label->width() + ap.SpaceHorz(), c->y());
                    if (!first) first = label;
                }
            }
            y += ap.SpaceVert() + c->height();
            if (!first) first = c;
        }
        auto* r = qobject_cast<TCalcRadioButton*>(NewControlOfItem(
            sw, source, GetClass(QStringLiteral("TCalcRadioButton")), sw->GetName(), this, owner, params));
        if (!r) continue;
        r->SetCalcMultiSwitchStateI(v);
        QFont f = r->font();
        f.setFamily(font().family());
        r->setFont(f);
        r->move(Frame().Left, y0 + 2);
        // Only a button with something beside it is paired and resized later by
        // ConnectRadioButtons; one without keeps the long label width given here.
        r->SetAutoConnect(first != nullptr);
        const int width =
            first ? (r->isEnabled() ? RadioButtonWidth(first) : 0) + glyph : ap.LongLabelWidth();
        r->resize(width, r->height());
        r->show();
        y0 += r->height() + ap.SpaceVert();
        // The next row starts below the taller side. With y0 10, spacing 4, a radio button 17 high
        // and two controls 21 high, the button asks for 31 and the controls for 60, so 60 is
        // taken; without controls y is still 10 and 31 holds.
        y0 = std::max(y0, y);
    }
}

void TMultiSwitchGroupBox::SetChoiceHidden(bool value)
{
    if (value == FChoiceHidden) return;
    FChoiceHidden = value;
    ConnectRadioButtons();
}

// Pairs each radio button with the first shown label or control of its value in sort order, then
// sets the button's visibility and width from that. It runs before every alignment, as items may
// have been hidden or shown since.
void TMultiSwitchGroupBox::ConnectRadioButtons()
{
    const TCustomCalcMultiSwitch* sw = CalcMultiSwitch();
    if (!sw || !HasSortedControls()) return;
    const int n = GetSortedControlCount();
    for (QObject* o : children()) {
        auto* r = qobject_cast<TCalcRadioButton*>(o);
        if (!r) continue;
        const TCustomCalcMultiSwitch* rs = r->CalcMultiSwitch() ? r->CalcMultiSwitch() : sw;
        // Tells whether a control shows an item attached to this button's value; a failing lookup
        // is reported as an internal error of the box.
        auto belongs = [&](const QWidget* w) {
            try {
                const TCalcItem* item = ItemOfControl(w);
                return item && rs->StateOfRadioItem(item->GetName()) == r->CalcMultiSwitchStateI();
            } catch (const std::exception&) {
                throw EMxInternal(objectName(), QStringLiteral("#AG015"));
            }
        };
        QWidget* target = nullptr;
        for (int i = 0; i < n && !target; ++i) {
            QWidget* c = GetSortControl(i);
            // The label is preferred to the control it describes. isHidden() looks at the
            // control's own flag, so the pairing also works while the window is not yet on screen.
            if (QLabel* l = c->parentWidget() ? LabelOfControl(c) : nullptr;
                l && belongs(l) && !l->isHidden())
                target = l;
            else if (c != r && belongs(c) && !c->isHidden())
                target = c;
        }
        // Without a shown partner the button stays only under roAllVisible; the other two options
        // are treated alike here.
        r->SetInvisible(FChoiceHidden || (!target && FRadioOptions != roAllVisible));
        if (r->AutoConnect()) {
            r->SetControl(target);
            const int width =
                r->isEnabled() ? (target ? RadioButtonWidth(target) : AlignProps().LongLabelWidth()) : 0;
            r->resize(width + GetRadioWidth(r->font()), r->height());
        }
    }
    FUseIndent = true;
}

void TMultiSwitchGroupBox::TriggerBeforeAlignEvent(bool& canAlign)
{
    // Set before the base call, so the base class still has the last word on the alignment.
    canAlign = !FImporting;
    ConnectRadioButtons();
    TCustomAutoAlignGroupBox::TriggerBeforeAlignEvent(canAlign);
}

void TMultiSwitchGroupBox::DataChange()
{
    if (!FCalcLink) throw EMxInternal(objectName(), QStringLiteral("#AG013"));
    if (const TCalcItem* item = FCalcLink->GetCalcItem()) SetCaption(item->GetCaption());
}

// Runs when the item or its state changes. The import comes last and returns at once unless a
// different switch is bound, so ordinary state changes cost only the refreshes above it.
void TMultiSwitchGroupBox::EditingChange()
{
    if (!FCalcLink) throw EMxInternal(objectName(), QStringLiteral("#AG014"));
    if (const TCalcItem* item = FCalcLink->GetCalcItem()) {
        SetInvisible(item->GetDisplayState() == dsInvisible);
        RefreshEnable();
        SetCaption(item->GetCaption());
    }
    RefreshCNCWidth();
    ConnectRadioButtons();
    ImportCalcMultiSwitch();
}

// Makes both group boxes available by class name; the created widget belongs to the parent passed
// in, by Qt's rules.
void RegisterGroupBoxClasses()
{
    RegisterControlClass(std::make_unique<TControlClassInfo>(
        QStringLiteral("TMultiSwitchGroupBox"),
        [](QWidget* parent) -> QWidget* { return new TMultiSwitchGroupBox(parent); }));
    RegisterControlClass(
        std::make_unique<TControlClassInfo>(QStringLiteral("TCalcGroupBox"), [](QWidget* parent) -> QWidget* {
            return new TCalcGroupBox(parent);
        }));
}
