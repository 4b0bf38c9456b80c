/*
 * Connects the old-version import to the calculation windows: InitOldImport registers a factory
 * for the selection dialog and a pointer to one importer object of static lifetime, and
 * DoneOldImport clears both in reverse order.
 */
#include "oldimport/ui/OldImportUi.h"

#include "app/calcwindow/ui/CalcWindowServices.h"
#include "oldimport/MxIControlValves.h"
#include "oldimport/MxIRegression.h"
#include "oldimport/ui/FSelectVa4Calc.h"

namespace {

class TVa4Importers : public ICalcWindowVa4Import
{
public:
    std::unique_ptr<tCustomVa4Interface> CreateVa4Interface(const QString& name) override
    {
        std::unique_ptr<tCustomVa4Interface> link;
        // A name other than these two leaves link null, and the null pointer is returned.
        if (name == QLatin1String("MxI3ControlValves1")) link = std::make_unique<TMxI3ControlValves>();
        else if (name == QLatin1String("MxIRegression1")) link = std::make_unique<TMxIRegression>();
        if (link) link->SetName(name);
        return link;
    }
};

TVa4Importers gImporters;

} // namespace

void InitOldImport()
{
    SetSelectVa4DialogFactory([](tVa4Interface&) { return std::make_unique<TFormSelectVa4File>(); });
    SetCalcWindowVa4Import(&gImporters);
}

void DoneOldImport()
{
    SetCalcWindowVa4Import(nullptr);
    SetSelectVa4DialogFactory({});
}
