/*
 * Shows all curves of a valve in a modal window and holds the replaceable pointer through which
 * callers reach such a viewer. The pointer starts as null, and ValveCurvesWindow supplies the
 * built-in viewer to install.
 */
#include "dbdialogs/valvedata/ui/ValveCurvesViewer.h"

#include "databases/valvedesc/ValveDescriptionRecord.h"
#include "dbdialogs/valvedata/ui/fShowAllControlValveFunctions.h"

#include <QApplication>

namespace {

class TAllCurvesWindow : public IValveCurvesViewer
{
public:
    void ShowValveCurves(const tValveDescription& Valve, const QString& Caption, int Characteristic) override
    {
        TFormShowAllControlValveFunctions form(QApplication::activeWindow());
        if (!Caption.isEmpty()) form.setWindowTitle(Caption);
        // Both ends are included, so this relies on the order of the teVMs values from vmXt to
        // vmSigma_mr.
        for (int id = vmXt; id <= vmSigma_mr; ++id) form.Init(Valve.GetValveFunction(static_cast<teVMs>(id)));
        if (Characteristic >= 0) form.DrawStandardCharacteristic(Characteristic);
        form.Finish();
        form.exec();
    }
};

TAllCurvesWindow gWindow;
// Not owned: an installed viewer must outlive its use here.
IValveCurvesViewer* gViewer = nullptr;

} // namespace

IValveCurvesViewer* ValveCurvesViewer()
{
    return gViewer;
}
void SetValveCurvesViewer(IValveCurvesViewer* Viewer)
{
    gViewer = Viewer;
}
IValveCurvesViewer& ValveCurvesWindow()
{
    return gWindow;
}
