#pragma once

#include "calc/items/CalcInfoIcons.h"
#include "calc/items/CalcItem.h"

#include <QMetaType>
#include <QString>

class QObject;
class TCalcSource;
class TFieldCalcLink;

// Controls take part in the generic treatment below by their Qt properties, whatever their class:
// "CalcSource" (TCalcSource*), one item-name property, "DetailLevel", "InvisibleReason" (the set's bits),
// "AutoHint", "Hint", "Invisible", "Activate".
Q_DECLARE_OPAQUE_POINTER(TCalcSource*)
Q_DECLARE_METATYPE(TCalcSource*)

// What a bound control answers when asked for its link.
class ICalcDataLink
{
public:
    virtual ~ICalcDataLink() = default;
    virtual TFieldCalcLink* GetDataLink() const = 0;
};

// The link of a control that answers for one; null otherwise.
TFieldCalcLink* DataLinkOfControl(const QObject* control);

// A declared or dynamic property of that name.
bool HasProperty(const QObject* control, const char* name);

TCalcSource* CalcSourceOfControl(const QObject* control);
void SetCalcSourceOfControl(QObject* control, TCalcSource* source);
// The first of "CalcItemName", "CalcSwitchName", "CalcMultiSwitchName", "CalcParameterName" the control has.
QString ItemNameOfControl(const QObject* control);
void SourceAndItemOfControl(TCalcSource*& source, QString& itemName, const QObject* control);
void SetItemOfControl(QObject* control, const QString& name);
TCalcItem* ItemOfControl(const QObject* control);
void SetDetailLevelOfControl(QObject* control, TEDetailLevel level);
// Raises EMxException when the control has no "InvisibleReason". An item hidden for good (dlInvisible) is
// not hidden for the detail level.
TInvisibleReason InvisibleReasonOfControl(const QObject* control);
// Writes the composed hint into "Hint" of a bound control whose AutoHint is not ahNo.
void SetHintOfControl(QObject* control);
// "Caption - Short", or one of them; a control without item gives "[name]".
QString TitleOfControl(const QObject* control);
QString TitleOfItem(const TCalcItem& item);
// The hint text SetHintOfControl writes.
QString HintOfItem(const TCalcItem& item);
