// The messages and standard checks of TCalcModule.
#include "calc/items/CalcMessage.h"
#include "calc/items/CalcParameter.h"
#include "calc/modules/CalcModule.h"
#include "calc/modules/MessageCatalogue.h"
#include "foundation/numbers/MathUtil.h"
#include "foundation/ui/KelDictionary.h"

namespace {

bool IsTargetOrUsed(const TCalcItem& item)
{
    return item.GetIsTarget() || (item.GetIsUsed() && item.GetUtilized());
}

TFormatArgs BoundsArgs(const TCalcParameter& p, Extended lower, Extended upper)
{
    return {p.ConvertToUnitString(lower), p.ConvertToUnitString(upper)};
}

} // namespace

void TCalcModule::CreateMessage(int number, const TCalcItemList& items, const TFormatArgs& args)
{
    if (!fCalcMessageContainer || items.empty() || !items.front() || !items.front()->GetUtilized()) return;
    const IMessageCatalogue& catalogue = MessageCatalogue();
    TCatalogueMessage row;
    if (catalogue.IsOpen() && catalogue.Find(number, row)) {
        fCalcMessageContainer->CreateMessage(MessageClassOfTypeNo(row.TypeNo & 127), number, row.HelpNo,
                                             row.ModulNo, Translate(row.Text), this, items, args);
        return;
    }
    const QString unknown =
        FormatMessageArgs(Translate("<<< Die Meldung Nr. %d ist unbekannt >>>"), TFormatArgs{number});
    // The text is complete: the caller's arguments have nothing left to fill.
    fCalcMessageContainer->CreateMessage(TCalcMessage::StaticClassInfo(), number, -1, -1, unknown, this, items, {});
}

void TCalcModule::CreateMessage(const TClassInfo& cls, int number, const QString& text, const TCalcItemList& items)
{
    if (!fCalcMessageContainer) return;
    fCalcMessageContainer->CreateMessage(cls, number, -1, -1, Translate(text), this, items, {});
}

void TCalcModule::RemoveMessages()
{
    if (!fCalcMessageContainer) return;
    fCalcMessageContainer->RemoveMessagesOf(this, nullptr, -1);
    fCalcMessageContainer->DoAfterCalculate();
}

void TCalcModule::RemoveMessagesOf(const TCalcItemList& items, bool onlyEmpty, int number)
{
    if (!fCalcMessageContainer) return;
    for (TCalcItem* item : items)
        if (item && (!onlyEmpty || item->GetText().isEmpty())) fCalcMessageContainer->RemoveMessagesOf(this, item, number);
    if (fUpdateCounter == 0) fCalcMessageContainer->DoAfterCalculate();
}

void TCalcModule::RemoveMessagesOfAssignedParameters(const TCalcItemList& items)
{
    if (!fCalcMessageContainer) return;
    for (TCalcItem* item : items)
        if (const auto* p = dynamic_cast<const TCalcParameter*>(item); p && IsAvail(p->GetValue()))
            fCalcMessageContainer->RemoveMessagesOf(this, item, -1);
    if (fUpdateCounter == 0) fCalcMessageContainer->DoAfterCalculate();
}

int TCalcModule::TypedCount(const TClassInfo& cls) const
{
    return fCalcMessageContainer ? fCalcMessageContainer->GetTypedMessageCountOf(this, cls) : 0;
}

int TCalcModule::GetMessageCount() const
{
    return TypedCount(TCalcMessage::StaticClassInfo());
}

int TCalcModule::GetErrorCount() const
{
    return TypedCount(tCalcError::StaticClassInfo());
}

int TCalcModule::GetFatalWarningCount() const
{
    return TypedCount(tCalcFatalWarning::StaticClassInfo());
}

int TCalcModule::GetWarningCount() const
{
    return TypedCount(tCalcWarning::StaticClassInfo());
}

int TCalcModule::GetHintCount() const
{
    return TypedCount(tCalcHint::StaticClassInfo());
}

int TCalcModule::GetCorrectCount() const
{
    return TypedCount(tCalcCorrect::StaticClassInfo());
}

void TCalcModule::GetTroubleMakers(TCalcItemList& list) const
{
    if (!fCalcMessageContainer) return;
    for (int i = 0; i < fCalcMessageContainer->MessageCount(); ++i)
        if (const TCalcMessagePtr m = fCalcMessageContainer->MessageItem(i); m && m->CalcModule() == this)
            list.push_back(m->CalcItem());
}

void TCalcModule::CheckParameters(const TCalcItemList& items)
{
    for (TCalcItem* item : items) {
        if (!item) continue;
        if (TCalcParameter* p = item->AsCalcParameter()) {
            const bool empty = p->GetText().isEmpty();
            // A value beyond the parameter's bounds counts as missing: the engine does not see it.
            if (IsAvail(p->GetCalcValue())) {
                if (p->GetInputState() != isUser && p->GetIsApproximated()) CreateMessage(cMsgApproximated, {p});
            } else if (p->GetInputState() == isCalculated) {
                if (empty)
                    CalculationFails({p}, false);
                else
                    CreateMessage(cMsgNotAccepted, {p}, BoundsArgs(*p, p->GetLowerBound(), p->GetUpperBound()));
            } else if (IsTargetOrUsed(*p)) {
                if (empty)
                    CreateMessage(cMsgMissingValue, {p});
                else
                    CreateMessage(cMsgNotAccepted, {p}, BoundsArgs(*p, p->GetLowerBound(), p->GetUpperBound()));
            }
            continue;
        }
        if (!item->GetText().isEmpty()) {
            if (InheritsFromName(*item, QStringLiteral("TDataListSwitch")) && item->GetInputState() == isUser &&
                !item->GetModified())
                CreateMessage(cMsgUnknownDataEntry, {item});
        } else if (item->GetInputState() != isCalculated) {
            if (IsTargetOrUsed(*item))
                CreateMessage(cMsgMissingValue, {item});
            else
                CalculationFails({item}, false);
        }
    }
}

void TCalcModule::CalculationFails(const TCalcItemList& items, bool skipUserInputs)
{
    for (TCalcItem* item : items) {
        if (!item || !item->GetIsUsed() || !item->GetUtilized()) continue;
        if (skipUserInputs && item->GetInputState() == isUser) continue;
        CreateMessage(cMsgNoResult, {item});
    }
}

void TCalcModule::CheckWarningBounds(const TCalcItemList& items, Extended lower, Extended upper)
{
    for (TCalcItem* item : items) {
        const auto* p = dynamic_cast<const TCalcParameter*>(item);
        if (!p) continue;
        const Extended v = p->GetValue();
        if (!IsAvail(v)) continue;
        if (v < lower || v > upper) CreateMessage(cMsgOutsideWarningRange, {item}, BoundsArgs(*p, lower, upper));
    }
}

void TCalcModule::EnableParameters(const TCalcItemList& items)
{
    bool changed = false;
    for (TCalcItem* item : items)
        if (item && !item->GetEnabled()) {
            item->SetEnabled(true);
            changed = true;
        }
    if (changed) CalcEvent(ceUpdateState, nullptr);
}

void TCalcModule::DisableParameters(const TCalcItemList& items)
{
    bool changed = false;
    for (TCalcItem* item : items)
        if (item && item->GetEnabled()) {
            item->SetEnabled(false);
            changed = true;
        }
    if (changed) CalcEvent(ceUpdateState, nullptr);
}

void TCalcModule::MakeUtilized(const TCalcItemList& items)
{
    for (TCalcItem* item : items)
        if (item) item->SetUtilized(true);
}

void TCalcModule::MakeNotUtilized(const TCalcItemList& items)
{
    for (TCalcItem* item : items)
        if (item) item->SetUtilized(false);
}

void TCalcModule::ShowIfMinus(const TCalcItemList& items)
{
    for (TCalcItem* item : items)
        if (item) item->SetDetailLevel(dlLow);
}

void TCalcModule::HideIfMinus(const TCalcItemList& items)
{
    for (TCalcItem* item : items)
        if (item) item->SetDetailLevel(dlHigh);
}

void TCalcModule::HideInGraphics(const TCalcItemList& items)
{
    for (TCalcItem* item : items)
        if (item) item->SetUseInGraphics(false);
}
