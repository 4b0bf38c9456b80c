#include "calcui/ItemControls.h"

#include "calc/items/CalcParameter.h"
#include "calc/modules/CalcModule.h"
#include "calc/sources/CalcSource.h"
#include "foundation/decl/MxExceptions.h"

#include <QMetaObject>
#include <QObject>
#include <QVariant>

namespace {

const char* const cItemNameProperties[] = {"CalcItemName", "CalcSwitchName", "CalcMultiSwitchName",
                                           "CalcParameterName"};

const char* ItemNameProperty(const QObject* control)
{
    for (const char* name : cItemNameProperties)
        if (HasProperty(control, name)) return name;
    return nullptr;
}

} // namespace

TFieldCalcLink* DataLinkOfControl(const QObject* control)
{
    const auto* answer = dynamic_cast<const ICalcDataLink*>(control);
    return answer ? answer->GetDataLink() : nullptr;
}

bool HasProperty(const QObject* control, const char* name)
{
    if (!control) return false;
    return control->metaObject()->indexOfProperty(name) >= 0 || control->dynamicPropertyNames().contains(name);
}

TCalcSource* CalcSourceOfControl(const QObject* control)
{
    if (!HasProperty(control, "CalcSource")) return nullptr;
    return control->property("CalcSource").value<TCalcSource*>();
}

void SetCalcSourceOfControl(QObject* control, TCalcSource* source)
{
    if (HasProperty(control, "CalcSource")) control->setProperty("CalcSource", QVariant::fromValue(source));
}

QString ItemNameOfControl(const QObject* control)
{
    const char* name = ItemNameProperty(control);
    return name ? control->property(name).toString() : QString();
}

void SourceAndItemOfControl(TCalcSource*& source, QString& itemName, const QObject* control)
{
    source = CalcSourceOfControl(control);
    itemName = ItemNameOfControl(control);
}

void SetItemOfControl(QObject* control, const QString& name)
{
    if (const char* property = ItemNameProperty(control)) control->setProperty(property, name);
}

TCalcItem* ItemOfControl(const QObject* control)
{
    const TCalcSource* source = CalcSourceOfControl(control);
    const TCalcModule* module = source ? source->GetCalcModule() : nullptr;
    if (!module) return nullptr;
    const int i = module->CalcItemIndexByName(ItemNameOfControl(control));
    if (i < 0 || i >= static_cast<int>(module->CalcItems().size())) return nullptr;
    return module->CalcItems()[static_cast<std::size_t>(i)];
}

void SetDetailLevelOfControl(QObject* control, TEDetailLevel level)
{
    if (HasProperty(control, "DetailLevel")) control->setProperty("DetailLevel", static_cast<int>(level));
}

TInvisibleReason InvisibleReasonOfControl(const QObject* control)
{
    if (!HasProperty(control, "InvisibleReason"))
        throw EMxException(QStringLiteral("Property InvisibleReason not found"));
    TInvisibleReason reason =
        TInvisibleReason::FromBits(static_cast<std::uint16_t>(control->property("InvisibleReason").toUInt()));
    if (const TCalcItem* item = ItemOfControl(control); item && item->GetDetailLevel() == dlInvisible)
        reason.Exclude(irDetailLevel);
    return reason;
}

QString TitleOfItem(const TCalcItem& item)
{
    const QString c = item.GetCaption();
    const QString s = item.GetShortCaption();
    if (s == c || s.isEmpty()) return c;
    if (c.isEmpty()) return s;
    return c + QStringLiteral(" - ") + s;
}

QString TitleOfControl(const QObject* control)
{
    if (const TCalcItem* item = ItemOfControl(control)) return TitleOfItem(*item);
    return u'[' + (control ? control->objectName() : QString()) + u']';
}

QString HintOfItem(const TCalcItem& item)
{
    QString hint = TitleOfItem(item);
    if (const QString shown = item.GetDisplayText(); !shown.isEmpty()) {
        hint += QStringLiteral(":\r") + shown;
        if (const auto* p = dynamic_cast<const TCalcParameter*>(&item)) hint += u' ' + p->GetUnitName();
    }
    if (item.GetHasComments()) {
        const TCalcItem* root = item.GetRootCalcItem();
        hint += u'\r' + (root ? root : &item)->CommentsList().join(u'\r');
    }
    return hint;
}

void SetHintOfControl(QObject* control)
{
    if (!HasProperty(control, "AutoHint") || !HasProperty(control, "Hint")) return;
    if (control->property("AutoHint").toInt() == ahNo) return;
    const TCalcItem* item = ItemOfControl(control);
    if (!item) return;
    control->setProperty("Hint", HintOfItem(*item));
}
