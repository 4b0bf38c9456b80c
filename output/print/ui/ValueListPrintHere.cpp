#include "output/print/ui/ValueListPrintHere.h"

#include "calc/modules/CalcModule.h"
#include "calc/sources/CalcSource.h"
#include "output/print/ValueLists.h"

TValList* TValueListPrintHere::ValueList() const
{
    if (!FSource) return nullptr;
    // The module the source is linked to, else the one it serves.
    TAncestorCalcModule* module = FSource->GetLinkedCalcModule();
    if (!module) module = FSource->GetCalcModule();
    auto* owner = dynamic_cast<IValueListOwner*>(module);
    return owner ? owner->ValueListByName(FValueListName) : nullptr;
}
