/*
 * Builds a two-input module holding the lower and upper bound of a study axis, and proposes
 * default values for such a pair. The constructor takes quantity, captions and unit from the
 * bounded item, then declares both inputs before the parameter list is built. CalcBounds is
 * independent of the module: it returns its results through references and leaves storing them to
 * the caller.
 */
#include "charts/study/CalcModuleRange.h"

#include <algorithm>

MX_DEFINE_CLASS(TCalcModuleRange, "TCalcModuleRange", TCalcModule)

namespace {

TQuantity QuantityOf(const TCalcItem& item)
{
    if (auto* p = dynamic_cast<const TCalcParameter*>(&item)) return p->GetCalcQuantity();
    return qNoUnit;
}

} // namespace

TCalcModuleRange::TCalcModuleRange(TObject* owner, const TCalcItem& item) : TCalcModule(owner)
{
    SetName(QStringLiteral("CalcModuleRange"));
    const TQuantity q = QuantityOf(item);
    LowerBound = NewItem<TInputParameter>(q);
    UpperBound = NewItem<TInputParameter>(q);
    LowerBound->SetShortCaption(item.GetShortCaption() + QStringLiteral(".min"));
    UpperBound->SetShortCaption(item.GetShortCaption() + QStringLiteral(".max"));
    LowerBound->SetCaption(item.GetCaption());
    UpperBound->SetCaption(item.GetCaption());
    if (auto* p = dynamic_cast<const TCalcParameter*>(&item)) {
        LowerBound->SetCalcUnitNo(p->GetCalcUnitNo());
        UpperBound->SetCalcUnitNo(p->GetCalcUnitNo());
    }
    LowerBound->SynchronizeUnits(UpperBound);
    DeclareItem(QStringLiteral("LowerBound"), LowerBound);
    DeclareItem(QStringLiteral("UpperBound"), UpperBound);
    BuildParameterList();
    SetActive(true);
}

void TCalcModuleRange::Calculate()
{
    DoBeforeCalculate();
    CheckParameters({LowerBound, UpperBound});
    DoAfterCalculate();
}

void CalcBounds(Extended& lower, Extended& upper, const TCalcParameter& parameter)
{
    const Extended v = parameter.GetValue();
    const Extended lo = parameter.GetLowerBound();
    const Extended hi = parameter.GetUpperBound();
    // Halving and doubling zero would give a range of no width, so zero shares the fixed range
    // with values not in the normal state. This test comes first, so a temperature of 0 also gets
    // -100 to 100.
    if (parameter.GetValueState() != vsNormal || v == 0) {
        lower = std::max(lo, -100.0L);
        upper = std::min(hi, 100.0L);
    } else if (parameter.GetCalcQuantity() == qTemperature) {
        // The factor applies to the absolute temperature: 20 becomes 293.15 K, so the range runs
        // from 146.575 K to 586.3 K, that is -126.575 to 313.15.
        lower = std::max(lo, (v + 273.15L) / 2 - 273.15L);
        upper = std::min(hi, (v + 273.15L) * 2 - 273.15L);
    } else {
        lower = std::max(lo, v / 2);
        upper = std::min(hi, 2 * v);
    }
}
