/*
 * Gives a parameter's calculated value as its control shows it, in the field's own units if it has
 * them, else in the parameter's unit.
 */
#include "app/calculator/ui/CalculatorSectionValues.h"

#include "calc/items/CalcParameter.h"
#include "calcui/ui/CalcNumContainer.h"
#include "calcui/ui/CalcNumEdit.h"
#include "foundation/numbers/MathUtil.h"

Extended ShownValueOfControl(const QWidget* Control, const TCalcParameter& Parameter)
{
    const Extended v = Parameter.GetCalcValue();
    // Not-available must not enter a unit conversion.
    if (IsNA(v)) return NA;
    const TCalcNumEdit* edit = dynamic_cast<const TCalcNumEdit*>(Control);
    if (const auto* container = dynamic_cast<const TCalcNumContainer*>(Control))
        edit = container->CalcNumEdit();
    if (edit && edit->CalcUnits()) return edit->CalcShowValue(v);
    return Parameter.ConvertToUnit(v);
}
