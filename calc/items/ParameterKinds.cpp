/*
 * Implements the kinds of value a calculation reads or yields, which differ mainly in the input
 * state they start with and in who may change it. Looked-up, calculated and user values go through
 * separate entry points, and the state decides whether a later cancel or fill may touch the value.
 * Resistance parameters also own a description record, made once in their constructor by a
 * replaceable factory, so the factory must be installed before such parameters are created. Saving
 * and loading run the base part first and then the additions of the kind.
 */
#include "calc/items/ParameterKinds.h"

#include "foundation/stream/FlatRecords.h"

#include "calc/items/CalcMessage.h"
#include "foundation/numbers/MathUtil.h"
#include "foundation/stream/UMxFile.h"
#include "foundation/ui/KelDictionary.h"

MX_DEFINE_CLASS(TCustomInParameter, "TCustomInParameter", TCalcParameter)
MX_DEFINE_CLASS(TInputParameter, "TInputParameter", TCustomInParameter)
MX_DEFINE_CLASS(TInOutParameter, "TInOutParameter", TCustomInParameter)
MX_DEFINE_CLASS(TOverruleParameter, "TOverruleParameter", TCustomInParameter)
MX_DEFINE_CLASS(TModifyParameter, "TModifyParameter", TCustomInParameter)
MX_DEFINE_CLASS(tZetaModifyParameter, "tZetaModifyParameter", TModifyParameter)
MX_DEFINE_CLASS(tPitotZetaModifyParameter, "tPitotZetaModifyParameter", TModifyParameter)
MX_DEFINE_CLASS(tVarQuantityParameter, "tVarQuantityParameter", TCustomInParameter)
MX_DEFINE_CLASS(TCustomOutParameter, "TCustomOutParameter", TCalcParameter)
MX_DEFINE_CLASS(TOutputParameter, "TOutputParameter", TCustomOutParameter)

namespace {

// The function-local static is built on first use, so a factory can be installed during static
// initialisation of another source file.
TZetaDescriptionFactory& ZetaFactory()
{
    static TZetaDescriptionFactory factory;
    return factory;
}

TSelectQuantityHandler gSelectQuantity = nullptr;

// Both resistance kinds save and load under this one name.
const QString cZetaTag = QStringLiteral("ZetaDescription");

// Without a record no sub-tag is created, and loading takes a missing sub-tag as an empty list.
void SaveDescription(TMxFile& file, TLumBinaryTag* tag, IZetaDescription* description)
{
    if (!description || !tag) return;
    description->SaveToTag(file, file.AddTag(tag, cZetaTag, description, true, false));
}

void LoadDescription(TMxFile& file, TLumBinaryTag* tag, IZetaDescription* description)
{
    if (!description) return;
    if (TLumBinaryTag* sub = file.FindFirstTag(tag, cZetaTag, description, false, true))
        description->LoadFromTag(file, sub);
    else
        description->ClearAndFree(); // a document without the list must not keep the previous one
}

} // namespace

void SetZetaDescriptionFactory(TZetaDescriptionFactory factory)
{
    ZetaFactory() = std::move(factory);
}

bool ZetaDescriptionFactoryInstalled() { return static_cast<bool>(ZetaFactory()); }

// Yields null while no factory is installed. The parameters keep that null for life, so a factory
// set later does not reach them, and each use of the record has to check for it.
std::unique_ptr<IZetaDescription> CreateZetaDescription(TEZetaDescriptionKind kind)
{
    return ZetaFactory() ? ZetaFactory()(kind) : nullptr;
}

void SetSelectQuantityHandler(TSelectQuantityHandler handler)
{
    gSelectQuantity = handler;
}

// ---- inputs

void TCustomInParameter::CallEventIfNecessary()
{
    // The current value is compared with the stored one, so a reconnection that yields the same
    // number triggers no calculation. A module about to be destroyed is left alone.
    if (GetCalcValue() != fCalcValueStore && fCalcModule && !fCalcModule->GetWillSoonBeDestroyed())
        fCalcModule->CalcEvent(ceValueFieldChange, this);
}

void TInputParameter::AssignValue(Extended /*value*/)
{
    throw ECompCalcLink(FormatMessageArgs(Translate("Fehlerhafte Zuweisung von %s"), {ItemAndModule(*this)}));
}

TInOutParameter::TInOutParameter(ICalcModule* module, TQuantity quantity) : TCustomInParameter(module, quantity)
{}

TInOutParameter::TInOutParameter(ICalcModule* module, TQuantity quantity, Extended upperBound,
                                 Extended lowerBound)
    : TCustomInParameter(module, quantity, upperBound, lowerBound)
{}

// ---- overrule

TOverruleParameter::TOverruleParameter(ICalcModule* module, TQuantity quantity)
    : TCustomInParameter(module, quantity)
{
    // The field is set directly, so a new parameter counts as calculated before any calculation
    // has run.
    fInputState = isCalculated;
    fCanBeOverruled = true;
}

TOverruleParameter::TOverruleParameter(ICalcModule* module, TQuantity quantity, Extended upperBound,
                                       Extended lowerBound)
    : TCustomInParameter(module, quantity, upperBound, lowerBound)
{
    fInputState = isCalculated;
    fCanBeOverruled = true;
}

void TOverruleParameter::StornoDataValue()
{
    // A value the user typed survives; only then are state and text reset.
    if (GetInputState() == isUser) return;
    IsNotLongerCalculated();
    SetText(QString());
}

// ---- modify

TModifyParameter::TModifyParameter(ICalcModule* module, TQuantity quantity) : TCustomInParameter(module, quantity)
{}

TModifyParameter::TModifyParameter(ICalcModule* module, TQuantity quantity, Extended upperBound,
                                   Extended lowerBound)
    : TCustomInParameter(module, quantity, upperBound, lowerBound)
{}

// True only with a connection whose root belongs to a module other than the main one. Unconnected
// parameters, and roots without a module or in the main module, may change their state here.
bool TModifyParameter::StateIsOwnedElsewhere() const
{
    if (!fSourceCalcItem) return false;
    const ICalcModule* rootModule = GetRootCalcItem()->GetCalcModule();
    return rootModule && !rootModule->IsMainCalcModule();
}

void TModifyParameter::AssignValue(Extended value)
{
    // An overrule flag (left by a data pump) must not stop the lookup: the field only, no event.
    TModifyParameter* holder = this;
    // For a connected parameter the flag that counts is the root's. If the root is of another
    // kind, the parameter's own flag is used.
    if (fSourceCalcItem)
        if (auto* root = dynamic_cast<TModifyParameter*>(GetRootCalcItem())) holder = root;
    const bool overruled = holder->fOverruled;
    holder->fOverruled = false;
    if (overruled) ShowStateChanged();
    // The flag is already cleared here, so this test no longer sees it. If the assignment is still
    // refused, the branch below puts the flag back and shows the state again.
    if (ShouldBeAssigned()) {
        SetValuesParallel(value, isDataBase, GetCalcUnitNo(), false);
    } else if (overruled) {
        holder->fOverruled = true;
        ShowStateChanged();
    }
}

// Unlike AssignValue, this leaves an overrule flag in place, so the flag can still stop a
// calculated value.
void TModifyParameter::AssignCalculatedValue(Extended value)
{
    if (ShouldBeAssigned()) SetValuesParallel(value, isCalculated, GetCalcUnitNo(), false);
}

// The lookup ends and the modified mark is set before the value is written, so the new value
// arrives as the user's own.
void TModifyParameter::ModifyValue(Extended value)
{
    IsNotLongerLookedUp();
    SetModified(true);
    SetValue(value);
}

void TModifyParameter::IsNotLongerLookedUp()
{
    // This also turns a calculated state into a user state, not just a looked-up one.
    if (GetInputState() != isUser && !StateIsOwnedElsewhere()) SetInputState(isUser);
}

void TModifyParameter::StornoDataValue()
{
    // Calculated values stay untouched, unlike in TOverruleParameter.
    if (GetInputState() != isDataBase) return;
    IsNotLongerLookedUp();
    SetText(QString());
}

void TModifyParameter::IsNotLongerCalculated(bool lookedUp)
{
    if (GetInputState() == isCalculated && !StateIsOwnedElsewhere())
        SetInputState(lookedUp ? isDataBase : isUser);
}

void TModifyParameter::AssignIfValid(Extended value, bool clear)
{
    if (IsAvail(value)) {
        AssignValue(value);
        return;
    }
    // With clear false the old number remains, but as a user value where the state may be changed.
    IsNotLongerLookedUp();
    if (clear) AssignValue(NA);
}

void TModifyParameter::AssignIfEmpty(const TCalcParameter& source)
{
    if (GetValue() != NA || source.GetValue() == NA) return;
    // Filling an empty looked-up field counts as a modification by the user; other states take the
    // base path.
    if (GetInputState() == isDataBase && GetCanBeModified())
        ModifyValue(source.GetCalcValue());
    else
        TCustomInParameter::AssignIfEmpty(source);
}

// ---- zeta kinds

tZetaModifyParameter::tZetaModifyParameter(ICalcModule* module, TQuantity quantity)
    : TModifyParameter(module, quantity), fZetaDescription(CreateZetaDescription(zdkFittings))
{}

tZetaModifyParameter::~tZetaModifyParameter() = default;

bool tZetaModifyParameter::GetHasZetaList() const
{
    return fZetaDescription && fZetaDescription->GetHasZetaList();
}

// The state is derived, not read from fInputState: a connection passes on its source's state,
// otherwise an unmodified list gives isDataBase and everything else isUser. With a list summing to
// 1.5, SetModified(true) gives isUser; SetModified(false) writes 1.5 again and gives isDataBase.
tInputState tZetaModifyParameter::GetInputState() const
{
    if (fSourceCalcItem) return fSourceCalcItem->GetInputState();
    return GetHasZetaList() && !GetModified() ? isDataBase : isUser;
}

void tZetaModifyParameter::SetModified(bool value)
{
    TModifyParameter::SetModified(value);
    // Without a list there is no looked-up sum, and the user's value must stay.
    if (!value && !GetIsTarget() && GetHasZetaList()) AssignValue(fZetaDescription->GetZetaSum());
}

void tZetaModifyParameter::DoAfterTranslate()
{
    TModifyParameter::DoAfterTranslate();
    if (!fZetaDescription) return;
    // The record must change language before its text is fetched, or the comment would keep the
    // old one.
    fZetaDescription->DoTranslate();
    AssignComments(fZetaDescription->GetAsString());
}

void tZetaModifyParameter::Storno()
{
    TModifyParameter::Storno();
    // The list is emptied but the record object stays, so pointers from ZetaDescription() remain
    // valid.
    if (fZetaDescription) fZetaDescription->ClearAndFree();
}

void tZetaModifyParameter::SaveToTag(TMxFile& file, TLumBinaryTag* tag)
{
    TModifyParameter::SaveToTag(file, tag);
    SaveDescription(file, tag, fZetaDescription.get());
}

void tZetaModifyParameter::LoadFromTag(TMxFile& file, TLumBinaryTag* tag)
{
    if (!tag) return;
    TModifyParameter::LoadFromTag(file, tag);
    LoadDescription(file, tag, fZetaDescription.get());
}

tPitotZetaModifyParameter::tPitotZetaModifyParameter(ICalcModule* module, TQuantity quantity)
    : TModifyParameter(module, quantity), fZetaDescription(CreateZetaDescription(zdkPitot))
{}

tPitotZetaModifyParameter::~tPitotZetaModifyParameter() = default;

void tPitotZetaModifyParameter::Storno()
{
    TModifyParameter::Storno();
    if (fZetaDescription) fZetaDescription->ClearAndFree();
}

void tPitotZetaModifyParameter::SaveToTag(TMxFile& file, TLumBinaryTag* tag)
{
    TModifyParameter::SaveToTag(file, tag);
    SaveDescription(file, tag, fZetaDescription.get());
}

void tPitotZetaModifyParameter::LoadFromTag(TMxFile& file, TLumBinaryTag* tag)
{
    if (!tag) return;
    TModifyParameter::LoadFromTag(file, tag);
    LoadDescription(file, tag, fZetaDescription.get());
}

// ---- variable quantity

tVarQuantityParameter::tVarQuantityParameter(ICalcModule* module) : TCustomInParameter(module, qNoUnit) {}

void tVarQuantityParameter::SetCalcQuantity(TQuantity quantity)
{
    if (quantity == fCalcQuantity) return;
    // The unit of one real quantity means nothing in another; a unit read before the quantity stays.
    const bool resetUnit = fCalcQuantity != qNoUnit && fCalcUnitNo != 0;
    fCalcQuantity = quantity;
    if (resetUnit)
        SetCalcUnitNo(0);
    else
        DoAfterSetParameter();
}

void tVarQuantityParameter::SelectQuantity()
{
    if (gSelectQuantity) gSelectQuantity(*this);
}

void tVarQuantityParameter::Assign(const TObject& source)
{
    if (!dynamic_cast<const TCalcParameter*>(&source)) return;
    TCustomInParameter::Assign(source);
    // A source of another parameter kind leaves the quantity as it was. The field is written
    // directly, so the unit reset of SetCalcQuantity does not run.
    if (const auto* v = dynamic_cast<const tVarQuantityParameter*>(&source)) fCalcQuantity = v->fCalcQuantity;
}

void tVarQuantityParameter::SaveToTag(TMxFile& file, TLumBinaryTag* tag)
{
    TCustomInParameter::SaveToTag(file, tag);
}

void tVarQuantityParameter::LoadFromTag(TMxFile& file, TLumBinaryTag* tag)
{
    if (!tag) return;
    TCustomInParameter::LoadFromTag(file, tag);
    // The current quantity is the default, so a tag without the attribute changes nothing.
    const auto q = file.AttributeAsInteger(tag, QStringLiteral("CalcQuantity"), fCalcQuantity);
    // A number outside the table would leave the parameter without units.
    if (q >= 0 && q < cQuantityCount) SetCalcQuantity(static_cast<TQuantity>(q));
}

void tVarQuantityParameter::SaveSnapshotData(TFlatWriter& out)
{
    TCustomInParameter::SaveSnapshotData(out);
    // The quantity follows the base data, and LoadSnapshotData must read in the same order.
    out.I32(fCalcQuantity);
}

void tVarQuantityParameter::LoadSnapshotData(TFlatReader& in)
{
    TCustomInParameter::LoadSnapshotData(in);
    // The number is read even when it is then rejected, so the reader stays in step with what
    // follows.
    const std::int32_t q = in.I32();
    if (q >= 0 && q < cQuantityCount) SetCalcQuantity(static_cast<TQuantity>(q));
}

// ---- outputs

TOutputParameter::TOutputParameter(ICalcModule* module, TQuantity quantity) : TCustomOutParameter(module, quantity)
{
    fInputState = isCalculated;
}

TOutputParameter::TOutputParameter(ICalcModule* module, TQuantity quantity, Extended upperBound,
                                   Extended lowerBound)
    : TCustomOutParameter(module, quantity, upperBound, lowerBound)
{
    fInputState = isCalculated;
}
