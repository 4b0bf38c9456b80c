/*
 * Ties a widget to a calc source and item through a field link that it either owns or borrows from
 * the numeric container around it. Display state, detail level and the request to hide are
 * combined into one visibility decision, which is applied to the widget and passed on to the
 * enclosing auto-align box. UseLink has to run first, since SetCalcSource returns without effect
 * while there is no link.
 */
#include "calcui/ui/CalcBinding.h"

#include "calcui/ui/ControlTree.h"

#include <QWidget>

ICalcNumContainer* NumContainerOf(const QWidget* control)
{
    return control ? dynamic_cast<ICalcNumContainer*>(control->parentWidget()) : nullptr;
}

TCalcControlBinding::TCalcControlBinding(QWidget* control) : FControl(control)
{}

TCalcControlBinding::~TCalcControlBinding()
{
    // The handler added in SetCalcSource captures this, so it has to leave the source's list
    // before the binding goes.
    if (FWatchedSource) FWatchedSource->OnFree().Delete(FSourceHandle);
}

void TCalcControlBinding::UseLink(ICalcNumContainer* container)
{
    if (container && container->GetCalcLink()) {
        FOwnLink.reset();
        FLink = container->GetCalcLink();
    } else if (!FOwnLink) {
        FOwnLink = std::make_unique<TFieldCalcLink>();
        FLink = FOwnLink.get();
    }
    if (FLink && !FLink->GetWinControl()) FLink->SetWinControl(FControl);
    if (FOwnLink) FLink->SetWinControl(FControl);
}

void TCalcControlBinding::SetCalcSource(TCalcSource* source)
{
    if (!FLink) return;
    if (FWatchedSource) FWatchedSource->OnFree().Delete(FSourceHandle);
    FWatchedSource = nullptr;
    FSourceHandle = TEventHandle::None;
    FLink->SetCalcSource(source);
    if (!source) return;
    FWatchedSource = source;
    FSourceHandle = source->OnFree().Add(nullptr, [this](TObject*) {
        // The watch fields are cleared first, so neither the destructor nor a later SetCalcSource
        // touches the list of the freed source.
        FWatchedSource = nullptr;
        FSourceHandle = TEventHandle::None;
        if (OnSourceFreed) OnSourceFreed();
        if (FLink) FLink->SetCalcSource(nullptr);
    });
}

void TCalcControlBinding::SetDetailLevel(TEDetailLevel level)
{
    if (level == FDetailLevel) return;
    if (const IAutoAlignGroupBox* box = EnclosingAutoAlignGroupBox(FControl))
        FDetailLevel = static_cast<TEDetailLevel>(box->GetDetailLevel());
    else
        FDetailLevel = level;
    RefreshVisible();
}

void TCalcControlBinding::SetInvisible(bool value)
{
    FInvisible = value;
    RefreshVisible();
}

TInvisibleReason TCalcControlBinding::InvisibleReason() const
{
    TInvisibleReason r;
    if (FInvisible) r.Include(irInvisible);
    if (const TCalcItem* item = Item()) {
        if (item->GetDisplayState() == dsInvisible) r.Include(irDisplayState);
        if (item->GetDetailLevel() < FDetailLevel) r.Include(irDetailLevel);
    }
    return r;
}

bool TCalcControlBinding::ShouldBeVisible() const
{
    if (FInvisible) return false;
    const TCalcItem* item = Item();
    return !item || (item->GetDisplayState() != dsInvisible && item->GetDetailLevel() >= FDetailLevel);
}

void TCalcControlBinding::RefreshVisible(bool levelCheck)
{
    const bool visible = ShouldBeVisible();
    if (FControl->isHidden() == visible) FControl->setHidden(!visible);
    IAutoAlignGroupBox* box = EnclosingAutoAlignGroupBox(FControl);
    const TInvisibleReason reason = InvisibleReason();
    if (box) {
        // The reasons are compared, not the visibility: a control can stay hidden while its reason
        // moves from display state to detail level.
        if (reason != FOldInvisibleReason || (levelCheck && box->GetDetailLevel() != FDetailLevel))
            box->SetDetailValid(false);
        box->RefreshDetailLevel();
    }
    FOldInvisibleReason = reason;
}

bool TCalcControlBinding::CanActivate() const
{
    // The set must hold irDetailLevel and nothing else; a control that is also hidden by request
    // cannot be shown by lowering a level.
    return !FControl->isHidden() || InvisibleReason() == TInvisibleReason{irDetailLevel};
}

void TCalcControlBinding::Activate(bool value)
{
    if (!value || !CanActivate()) return;
    const TCalcItem* item = Item();
    IAutoAlignGroupBox* box = ParentAutoAlignGroupBox(FControl);
    if (!item || !box) return;
    // The minimum never raises the box: level 3 with an item of level 2 becomes 2, level 1 stays
    // 1.
    box->SetDetailLevel(std::min(box->GetDetailLevel(), static_cast<int>(item->GetDetailLevel())));
}
