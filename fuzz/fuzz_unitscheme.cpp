// The unit and significant-digit schemes: one line of blank-separated integers.
// fuzz-links: calcui
#include "calcui/UnitSchemes.h"
#include "foundation/units/CalcUnit.h"
#include "fuzz/FuzzSupport.h"

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    FuzzStartCore();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const QString path = FuzzScratchFile(QStringLiteral("scheme.unt"), FuzzBytes(data, size));
    TUnitProp table;
    if (!LoadUnitScheme(path, table)) FuzzFault("an existing unit scheme was not read");
    if (!LoadSigniScheme(path, table)) FuzzFault("an existing digit scheme was not read");
    const TQuantityArray quantities;
    for (int i = 0; i < cQuantityCount; ++i) {
        const auto q = static_cast<TQuantity>(i);
        const int unit = table.GetBasicUnit(q);
        if (unit < 0 || unit >= quantities.GetCount(q))
            FuzzFault("a unit the quantity does not have was loaded");
        const int digits = table.GetSignificantDigits(q);
        if (digits < 1 || digits > cMaxSignificantDigits) FuzzFault("a digit count out of range was loaded");
    }
    // What was loaded writes and reads back unchanged.
    const QString back = FuzzScratchFolder() + QStringLiteral("/back.unt");
    if (!SaveUnitScheme(back, table, ssmOverwrite) ||
        !SaveSigniScheme(back + QStringLiteral(".sgn"), table, 0))
        FuzzFault("a scheme could not be written");
    TUnitProp again;
    if (!LoadUnitScheme(back, again) || !LoadSigniScheme(back + QStringLiteral(".sgn"), again) ||
        again.BasicUnits() != table.BasicUnits() ||
        again.SignificantDigitList() != table.SignificantDigitList())
        FuzzFault("a scheme did not read back as written");
    return 0;
}
