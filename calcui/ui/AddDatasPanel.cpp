/*
 * Builds one label pair and one control per field of a document's additional data and keeps them
 * in step with that document. The source set from outside leads through the field link to the
 * document and its collection, which fAddDatas caches; LinkEditingChange swaps this cache and the
 * panel's registration with the collection together. Messages of the collection, a new parameter
 * set, a new parent and the loss of the source lead to CreateDataControls, which ends by letting
 * Resize fit the panel to its children. Visibility runs beside this in RefreshVisible, which also
 * tells the enclosing box when the reasons for hiding have changed.
 */
#include "calcui/ui/AddDatasPanel.h"

#include "calc/adddata/MxAdditionalDatas.h"
#include "calc/document/SuperCalcModule.h"
#include "calc/items/CalcItem.h"
#include "calc/sources/CalcSource.h"
#include "calcui/ui/AutoAlignGroupBox.h"
#include "calcui/ui/CalcNumContParam.h"
#include "calcui/ui/CalcNumContainer.h"
#include "controls/NumFormat.h"
#include "controls/ui/KelStdCtrls.h"
#include "controls/ui/NumEdit.h"
#include "foundation/settings/UMainOptions.h"

#include <QEvent>
#include <algorithm>

TAddDatasPanel::TAddDatasPanel(QWidget* parent) : QWidget(parent), fLink(std::make_unique<TFieldCalcLink>())
{
    // The options are program-wide and can outlive the panel, so the handle is kept for the
    // destructor to take the listener out again.
    fOptionsListener = MainOptions().OnChange().Add([this](TObject*) { RefreshVisible(); });
    fLink->SetCalcItemName(QStringLiteral("Identifier"));
    fLink->SetWinControl(this);
    fLink->OnEditingChange = [this](TObject*) { LinkEditingChange(); };
    // A parent passed to the constructor cannot reach event() below, because virtual calls made by
    // the base constructor do not arrive in this class; the parent's set is fetched here instead.
    // No OnFree handler belongs to this path: fParamHandle stays None and the QPointer clears
    // itself.
    if (auto* box = ParentAAGB()) fParam = box->CalcNumContParam();
    CreateDataControls();
    RefreshVisible();
}

// Every route by which others could call back into the panel is cut before its members go. The
// handler on the parameter set is removed only while the set still exists, which the QPointer
// tells.
TAddDatasPanel::~TAddDatasPanel()
{
    Unregister();
    MainOptions().OnChange().Remove(fOptionsListener);
    if (fParam && fParamHandle != TEventHandle::None) fParam->OnFree().Delete(fParamHandle);
    if (fSource) fSource->OnFree().Delete(fSourceHandle);
    // Emptied before the link is destroyed, so that the link's own teardown cannot call
    // LinkEditingChange on a half-destroyed panel.
    fLink->OnEditingChange = nullptr;
    fLink.reset();
}

TCalcSource* TAddDatasPanel::CalcSource() const
{
    return fLink->GetCalcSource();
}

// The panel itself is the key of the entry, and Unregister hands the same key back. Visibility is
// settled before the controls are rebuilt.
void TAddDatasPanel::Register()
{
    if (fAddDatas)
        fAddDatas->AddControlMsg(
            this,
            [this](TObject*) {
                RefreshVisible();
                RefreshControls();
            },
            [](TObject*) {});
}

// Has to run while fAddDatas still names the collection the panel registered with, so before that
// pointer is changed.
void TAddDatasPanel::Unregister()
{
    if (fAddDatas) fAddDatas->DelControlMsg(this);
}

// The old registration and the old OnFree handler go first, while fAddDatas and fSource still
// point to their owners. With a null source AdditionalDatas answers none, and the closing rebuild
// clears the panel.
void TAddDatasPanel::SetCalcSource(TCalcSource* source)
{
    Unregister();
    if (fSource) fSource->OnFree().Delete(fSourceHandle);
    fSourceHandle = TEventHandle::None;
    fSource = source;
    if (fSource)
        fSourceHandle = fSource->OnFree().Add(this, [this](TObject*) {
            // The source goes: so does the way to its document and the document's fields.
            fSource = nullptr;
            fSourceHandle = TEventHandle::None;
            Unregister();
            fAddDatas = nullptr;
            // The link must let go of the source before the rebuild: CreateDataControls asks the
            // link for it, finds none and deletes all children.
            fLink->SetCalcSource(nullptr);
            CreateDataControls();
        });
    fLink->SetCalcSource(source);
    // Called directly so that fAddDatas is current before the rebuild; if the link has already
    // reported the change, the call returns at its comparison.
    LinkEditingChange();
    Register();
    RefreshControls();
}

TSuperCalcModule* TAddDatasPanel::SuperCalcModule() const
{
    TCalcSource* source = CalcSource();
    return source ? dynamic_cast<TSuperCalcModule*>(source->GetLinkedCalcModule()) : nullptr;
}

// fAddDatas can still be set when the module is no longer linked; asking here instead of reading
// the field keeps a rebuild from using it.
TMxAdditionalDatas* TAddDatasPanel::AdditionalDatas() const
{
    TCalcSource* source = CalcSource();
    return source && source->GetLinkedCalcModule() ? fAddDatas : nullptr;
}

// When the set dies the handler just forgets it, and the controls keep their places until the next
// rebuild. A rebuild without a set removes the labels, leaves the field controls standing and lays
// out nothing.
void TAddDatasPanel::SetCalcNumContParam(TCalcNumContParam* param)
{
    if (fParam && fParamHandle != TEventHandle::None) fParam->OnFree().Delete(fParamHandle);
    fParamHandle = TEventHandle::None;
    fParam = param;
    if (param)
        fParamHandle = param->OnFree().Add(this, [this](TObject*) {
            fParam = nullptr;
            fParamHandle = TEventHandle::None;
        });
    RefreshControls();
}

void TAddDatasPanel::SetDetailLevel(TEDetailLevel level)
{
    if (auto* box = ParentAAGB()) level = static_cast<TEDetailLevel>(box->GetDetailLevel());
    fDetailLevel = level;
    RefreshVisible();
    Resize();
}

void TAddDatasPanel::SetInvisible(bool value)
{
    fInvisible = value;
    RefreshVisible();
}

TCustomAutoAlignGroupBox* TAddDatasPanel::ParentAAGB() const
{
    for (QWidget* w = parentWidget(); w; w = w->parentWidget())
        if (auto* box = dynamic_cast<TCustomAutoAlignGroupBox*>(w)) return box;
    return nullptr;
}

bool TAddDatasPanel::event(QEvent* e)
{
    const bool done = QWidget::event(e);
    if (e->type() == QEvent::ParentChange) {
        // Only a box that is the direct parent replaces the set; under another parent the present
        // set is kept.
        if (auto* box = dynamic_cast<TCustomAutoAlignGroupBox*>(parentWidget()))
            fParam = box->CalcNumContParam();
        if (parentWidget()) RefreshControls();
    }
    return done;
}

// Without a document, or with the collection already shown, nothing happens, so repeated notices
// cost no rebuild.
void TAddDatasPanel::LinkEditingChange()
{
    TSuperCalcModule* doc = SuperCalcModule();
    if (!doc || doc->AdditionalDatas() == fAddDatas) return;
    Unregister();
    fAddDatas = doc->AdditionalDatas();
    Register();
    RefreshVisible();
    RefreshControls();
}

QWidget* TAddDatasPanel::FocusableBefore()
{
    // The focus chain is a ring, so the walk ends at the panel itself at the latest. Fields inside
    // the panel are skipped, since their own steps are about to be set.
    for (QWidget* w = previousInFocusChain(); w && w != this && w != window(); w = w->previousInFocusChain())
        if (w->focusPolicy() != Qt::NoFocus && !isAncestorOf(w)) return w;
    return nullptr;
}

void TAddDatasPanel::CreateDataControls()
{
    // A call that arrives while the loop below is running returns at once and is not made up for
    // later.
    if (fBuilding) return;
    fBuilding = true;
    TMxAdditionalDatas* fields = AdditionalDatas();
    // Labels belong to no field and are made anew; controls of fields still there stay.
    const QList<QWidget*> children = findChildren<QWidget*>(Qt::FindDirectChildrenOnly);
    for (auto it = children.rbegin(); it != children.rend(); ++it)
        if (!fields || fields->IndexOfControl(*it) < 0) delete *it;
    fSorted.clear();

    if (fParam && fields) {
        TCustomAutoAlignGroupBox* box = ParentAAGB();
        // With a frame of 10, label widths of 120 and 40 and spaces of 0 and 3, the long label
        // starts at 10, the short one at 130 and the control at 173. A field without labels starts
        // at 10.
        const int indent = box ? box->Frame().Left : 0;
        const int shortColumn = fParam->LongLabelWidth() + indent + fParam->SpaceWidth1();
        const int controlColumn = fParam->ShortLabelWidth() + shortColumn + fParam->SpaceWidth2();
        const int proposedWidth = TCustomNumEdit::CalcMinWidth(font(), 1, 1, TDisplayNumFormat(), false) +
                                  fParam->UnitButtonWidth();
        const int parentWidth = parentWidget() ? parentWidget()->width() : width();
        int y = 0;
        for (int i = 0; i < fields->Count(); ++i) {
            TMxAdditionalData* field = fields->Items(i);
            std::vector<QWidget*> labels;
            int left = indent;
            if (field->WantLabel()) {
                auto* longLabel = new TKelGreekLabel(this);
                longLabel->SetCaption(field->Caption());
                longLabel->setGeometry(indent, y + 3, fParam->LongLabelWidth(),
                                       longLabel->sizeHint().height());
                longLabel->setProperty("Tag", -1);
                auto* shortLabel = new TKelGreekLabel(this);
                shortLabel->SetCaption(field->ShortCaption());
                shortLabel->setAlignment(Qt::AlignRight | Qt::AlignTop);
                shortLabel->setGeometry(shortColumn, y + 3, fParam->ShortLabelWidth(),
                                        shortLabel->sizeHint().height());
                shortLabel->setProperty("Tag", -1);
                labels = {longLabel, shortLabel};
                fSorted.emplace_back(longLabel);
                fSorted.emplace_back(shortLabel);
                longLabel->show();
                shortLabel->show();
                left = controlColumn;
            }
            // A control the field already has in this panel is moved rather than replaced, so it
            // keeps its state.
            auto* existing = qobject_cast<QWidget*>(field->Controls().ControlOfParent(this));
            TAddDataDimensions d{proposedWidth, existing ? existing->height() : 0, 0, 1};
            field->GetControlDimensions(parentWidth, d);
            QWidget* control = existing;
            if (existing)
                existing->setGeometry(left, y + d.TopOffset, d.Width, d.Height);
            else
                control = qobject_cast<QWidget*>(
                    field->CreateControl(this, left, y + d.TopOffset, d.Width, d.Height));
            if (!control) continue;
            control->show();
            for (QWidget* l : labels) field->AddLabel(control, l);
            fSorted.emplace_back(control);
            field->RefreshControl();
            if (auto* container = dynamic_cast<TCalcNumContainer*>(control))
                container->SetCalcNumContParam(fParam);
            // Counts the height the control really took, not the one proposed, so rows cannot
            // overlap. A control 21 high with offset 0 and gap 1 puts the next row 22 lower.
            y += control->height() + d.TopOffset + d.BottomGap;
        }
        // The fields are made after the rest of the window: their Tab steps start where the panel stands among
        // its neighbours, so that the step after the last field is the one after the panel.
        QWidget* previous = FocusableBefore();
        // Each step hooks a control in behind the one before: between neighbours A and B, fields
        // F1 and F2 give A, F1, F2, B.
        for (const auto& w : fSorted) {
            if (!w || w->focusPolicy() == Qt::NoFocus) continue;
            if (previous) QWidget::setTabOrder(previous, w);
            previous = w;
        }
    }
    // Cleared before Resize, so that a rebuild asked for by the alignment it may start is carried
    // out.
    fBuilding = false;
    Resize();
}

void TAddDatasPanel::Resize()
{
    if (!parentWidget()) return;
    int w = 0;
    int h = 0;
    for (QWidget* child : findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
        w = std::max(w, child->x() + child->width());
        h = std::max(h, child->y() + child->height());
    }
    // An unchanged size ends here; otherwise box and panel could keep setting each other off.
    if (w == width() && h == height()) return;
    resize(w, h);
    if (auto* box = ParentAAGB()) box->DefaultAlign();
}

// Collects all reasons that hold, not just the first, so that RefreshVisible notices a change of
// reason even when the panel stays as it is.
TInvisibleReason TAddDatasPanel::InvisibleReason() const
{
    TInvisibleReason reasons;
    if (fInvisible) reasons.Include(irInvisible);
    if (const TCalcItem* item = fLink->GetCalcItem()) {
        if (item->GetDisplayState() == dsInvisible) reasons.Include(irDisplayState);
        if (item->GetDetailLevel() < fDetailLevel) reasons.Include(irDetailLevel);
    }
    return reasons;
}

void TAddDatasPanel::RefreshVisible()
{
    // During a document update nothing is changed; a later call has to catch up.
    if (TSuperCalcModule* doc = SuperCalcModule(); doc && doc->GetUpdateCounter() > 0) return;
    const bool visible = fLink->GetCalcItem()
                             ? !fInvisible && !(MainOptions().HideAddDatas() && fDetailLevel == dlLow)
                             : !fInvisible;
    // Equal values mean that the state is wrong. isHidden reports the panel's own state, whereas
    // isVisible would also be false under a hidden parent.
    if (isHidden() == visible) setVisible(visible);
    if (auto* box = ParentAAGB()) {
        const TInvisibleReason reasons = InvisibleReason();
        if (!(reasons == fOldInvisibleReason)) {
            // The box's detail state has to be invalid before RefreshDetailLevel is called below.
            box->SetDetailValid(false);
            fOldInvisibleReason = reasons;
        }
        box->RefreshDetailLevel();
    }
}
