#pragma once

#include "calc/items/CalcInfoIcons.h"
#include "calc/items/CalcItem.h"
#include "calc/sources/CalcSource.h"
#include "foundation/units/CalcUnit.h"

#include <QPointer>
#include <QString>
#include <QtGlobal>
#include <memory>

class QWidget;

// The numeric container as its parts see it: the link and unit object they borrow, and what they ask of it.
class ICalcNumContainer
{
public:
    virtual ~ICalcNumContainer() = default;
    virtual TFieldCalcLink* GetCalcLink() const = 0;
    virtual TCalcUnits* GetCalcUnits() const = 0;
    virtual void SetQuantity(TQuantity quantity) = 0;
    virtual void SetCalcUnit(int unit) = 0;
    // Monotonic milliseconds at which the container's unit list last closed; 0 never.
    virtual qint64 GetFormUnitListCloseTime() const = 0;
    // Opens the container's own unit list.
    virtual void ChooseUnit(bool open) = 0;
    // The unit differs from the one the window's quantity settings give.
    virtual bool IsNotDefaultUnit() const = 0;
    // The edit changed its size.
    virtual void LayoutParts() = 0;
};

// The container a control sits in directly, if any.
ICalcNumContainer* NumContainerOf(const QWidget* control);

// What every bound control holds: its link (its own, or its container's), detail level, the request to hide,
// and the invisible reason seen last. The control keeps the binding; the binding never outlives it.
class TCalcControlBinding
{
public:
    explicit TCalcControlBinding(QWidget* control);
    ~TCalcControlBinding();
    TCalcControlBinding(const TCalcControlBinding&) = delete;
    TCalcControlBinding& operator=(const TCalcControlBinding&) = delete;

    // Borrows the container's link, or makes one of its own; the control is the link's control either way.
    void UseLink(ICalcNumContainer* container);
    TFieldCalcLink* Link() const { return FLink; }
    bool OwnsLink() const { return FOwnLink != nullptr; }

    TCalcSource* CalcSource() const { return FLink ? FLink->GetCalcSource() : nullptr; }
    // Leaves the old source's free list and joins the new one's.
    void SetCalcSource(TCalcSource* source);
    QString ItemName() const { return FLink ? FLink->GetCalcItemName() : QString(); }
    void SetItemName(const QString& name)
    {
        if (FLink) FLink->SetCalcItemName(name);
    }
    TCalcItem* Item() const { return FLink ? FLink->GetCalcItem() : nullptr; }
    tDisplayState LinkDisplayState() const { return FLink ? FLink->GetDisplayState() : dsDisabled; }

    TEDetailLevel DetailLevel() const { return FDetailLevel; }
    // Inside a self-laying-out box the box's level holds.
    void SetDetailLevel(TEDetailLevel level);
    bool Invisible() const { return FInvisible; }
    void SetInvisible(bool value);
    TInvisibleReason InvisibleReason() const;
    bool ShouldBeVisible() const;
    // Shows or hides the control; tells the enclosing box when the reason changed (or, with levelCheck, when
    // its level differs from the control's).
    void RefreshVisible(bool levelCheck = false);
    bool CanActivate() const;
    // Makes a control hidden only for its detail level show, by lowering its box's level.
    void Activate(bool value);

    // Called when the source goes.
    std::function<void()> OnSourceFreed;

private:
    QWidget* FControl;
    std::unique_ptr<TFieldCalcLink> FOwnLink;
    TFieldCalcLink* FLink = nullptr;
    TEventHandle FSourceHandle = TEventHandle::None;
    TCalcSource* FWatchedSource = nullptr;
    TEDetailLevel FDetailLevel = dlHigh;
    bool FInvisible = false;
    TInvisibleReason FOldInvisibleReason;
};
