#include "charts/ui/ChartsUi.h"

#include "app/controlvalve/CVWindowServices.h"
#include "app/controlvalve/fMainCVCustom.h"
#include "calc/document/SuperCalcModule.h"
#include "calc/items/CalcParameter.h"
#include "calc/sources/CalcSource.h"
#include "calcui/ui/CalcEditWindows.h"
#include "calcui/ui/ValueDialog.h"
#include "charts/characteristics/ui/CVCharacteristics.h"
#include "charts/ui/fShowGraphics.h"

#include <QPointer>

namespace {

// Opens a study for Y of the source's document; the window is freed when it cannot be set up.
TFormShowGraphics* OpenStudy(QWidget* owner, TCalcSource* source, TCalcParameter* y)
{
    auto* form = new TFormShowGraphics(owner);
    form->setWindowFlag(Qt::Window);
    if (!form->InitParameters(source, y, true)) {
        delete form;
        return nullptr;
    }
    return form;
}

class TChartFactory : public ICalcEditChartFactory
{
public:
    bool Show(QWidget* owner, TCalcSource* source, TCalcParameter* parameter) override
    {
        TFormShowGraphics* form = OpenStudy(owner, source, parameter);
        if (!form) return false;
        form->ShowAndScreenPos();
        return true;
    }
};

// The chart subsystem's side windows of the control-valve window; what later windows bring stays with the
// side windows installed before.
class TChartSideWindows : public ICVSideWindows
{
public:
    explicit TChartSideWindows(ICVSideWindows& before) : fBefore(before) {}
    std::unique_ptr<ICVCurveWindow> CreateCurveWindow(TFormDevavuMainCVCustom& window) override
    {
        return fBefore.CreateCurveWindow(window);
    }
    std::unique_ptr<ICVCharacteristics> NewCharacteristics() override { return fBefore.NewCharacteristics(); }
    void ExecutePlantSystem(TSuperCalcModule& document) override { fBefore.ExecutePlantSystem(document); }
    bool ShowParameterStudy(TFormDevavuMainCVCustom& window, const TCVParameterStudy& study) override;
    void ShowValveCurves(TSuperCalcModule& document, const QString& caption, int characteristic) override
    {
        fBefore.ShowValveCurves(document, caption, characteristic);
    }
    TCVEditedValve EditValve(TSuperCalcModule& document) override { return fBefore.EditValve(document); }
    bool PrintAsksFor(bool chart) override { return fBefore.PrintAsksFor(chart); }
    ICVSideWindows& Before() const { return fBefore; }

private:
    ICVSideWindows& fBefore;
};

bool TChartSideWindows::ShowParameterStudy(TFormDevavuMainCVCustom& window, const TCVParameterStudy& study)
{
    if (!study.Source) return false;
    auto* document = dynamic_cast<TSuperCalcModule*>(study.Source->GetLinkedCalcModule());
    auto* y = document && document->HasCalcItem(study.Result)
                  ? dynamic_cast<TCalcParameter*>(document->CalcItemByName(study.Result))
                  : nullptr;
    if (!y) return false;
    auto* form = new TFormShowGraphics(&window);
    form->setWindowFlag(Qt::Window);
    form->SetAutomatic(false);
    form->SetUseZAxis(true);
    if (!form->InitParameters(study.Source, y, true)) {
        delete form;
        return false;
    }
    form->RefreshParameterList();
    form->SetXParameterName(study.XParameter);
    form->SetZParameterName(study.ZParameter);
    form->SetXmin(study.XFrom);
    form->SetXmax(study.XTo);
    form->SetZmin(study.ZFrom);
    form->SetZmax(study.ZTo);
    if (study.XSteps > 0) form->SetMaxNoOfPoints(study.XSteps);
    if (study.ZSteps > 0) form->SetMaxNoOfCurves(study.ZSteps);
    form->SetAutomatic(true);
    form->ShowAndScreenPos();
    return true;
}

TChartFactory gChartFactory;
std::unique_ptr<TChartSideWindows> gSideWindows;
// The side windows installed before; null when the stand-in answered.
ICVSideWindows* gBefore = nullptr;

} // namespace

void InitChartsUi()
{
    SetCalcEditChartFactory(&gChartFactory);
    gBefore = CVWindowStandInsLeft().contains(QStringLiteral("CVSideWindows")) ? nullptr : &CVSideWindows();
    gSideWindows = std::make_unique<TChartSideWindows>(CVSideWindows());
    SetCVSideWindows(gSideWindows.get());
    // The characteristics' side windows go in front of the study's and hand on what they do not build.
    InstallCharacteristicsSideWindows();
}

void DoneChartsUi()
{
    RemoveCharacteristicsSideWindows();
    if (CalcEditChartFactory() == &gChartFactory) SetCalcEditChartFactory(nullptr);
    if (gSideWindows && &CVSideWindows() == gSideWindows.get()) SetCVSideWindows(gBefore);
    gSideWindows.reset();
    gBefore = nullptr;
}
