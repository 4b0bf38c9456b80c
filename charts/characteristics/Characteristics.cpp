/*
 * Takes a document's identity and a title; Init clears validity, and CalculateCurves here leaves
 * it as it is.
 */
#include "charts/characteristics/Characteristics.h"

#include "calc/document/SuperCalcModule.h"

namespace Charts {

bool tCharacteristics::Init(TSuperCalcModule& document)
{
    fValid = false;
    fGUID = document.GUID();
    return true;
}

void tCharacteristics::CalculateCurves(const QString& title, bool)
{
    fTitle = title;
}

} // namespace Charts
