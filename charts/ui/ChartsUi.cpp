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

// The chart subsystem's side windows of the control-valve window: the characteristics' windows and the study;
// what later windows bring stays with the side windows installed before.
class TChartSideWindows : public TChartsSideWindows
{
public:
    using TChartsSideWindows::TChartsSideWindows;
    bool ShowParameterStudy(TFormDevavuMainCVCustom& window, const TCVParameterStudy& study) override;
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
}

void DoneChartsUi()
{
    if (CalcEditChartFactory() == &gChartFactory) SetCalcEditChartFactory(nullptr);
    if (gSideWindows && &CVSideWindows() == gSideWindows.get()) SetCVSideWindows(gBefore);
    gSideWindows.reset();
    gBefore = nullptr;
}
