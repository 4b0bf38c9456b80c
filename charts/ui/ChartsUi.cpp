#include "charts/ui/ChartsUi.h"

#include "app/controlvalve/CVWindowServices.h"
#include "app/controlvalve/fMainCVCustom.h"
#include "calc/document/SuperCalcModule.h"
#include "calc/items/CalcParameter.h"
#include "calc/sources/CalcSource.h"
#include "calcui/ui/CalcEditWindows.h"
#include "calcui/ui/ValueDialog.h"
#include "charts/characteristics/ui/CVCharacteristics.h"
#include "charts/ui/fAxisOptions.h"
#include "charts/ui/fEditMeasuredValues.h"
#include "charts/ui/fIsoLines.h"
#include "charts/ui/fShowGraphics.h"
#include "charts/ui/fValueTable.h"
#include "dbwindows/regression/RegressionTables.h"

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
    // The copy was made just now: it is only marked out of date, and switching automatic on brings it up to date
    // once before the run.
    form->SetCalculationChanged(true);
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

// The regression window's measured-value editor and value table.
class TChartRegressionTables : public IRegressionTables
{
public:
    bool EditMeasuredValues(QWidget* owner, const QString& caption, TPointSeries& series,
                            tVarQuantityParameter& x, tVarQuantityParameter& y) override
    {
        TFormEditMeasuredValues form(owner);
        form.setWindowTitle(caption);
        form.Initialize(&series, &x, &y);
        return form.exec() == QDialog::Accepted && form.ValuesChanged();
    }
    void ShowValueTable(QWidget* owner, const TRegressionValueTable& table) override
    {
        TFormValueTable form(owner);
        TClientDataSet& ds = form.ClientDataSet1();
        // Rows of a curve may repeat an x: this table has no unique order.
        ds.Close();
        ds.FieldDefs().Clear();
        ds.IndexDefs().clear();
        ds.FieldDefs().Add(QStringLiteral("x"), ftFloat);
        ds.FieldDefs().Add(QStringLiteral("y"), ftFloat);
        ds.CreateDataSet();
        for (const auto& [x, y] : table.Rows) ds.AppendRecord({TFieldValue(x), TFieldValue(y)});
        form.InitValueTable(table.Title);
        form.SetBandCaption(table.Title);
        for (int c = 0; c < std::min<int>(2, int(table.Columns.size())); ++c)
            form.SetColumnCaption(c, table.Columns[c]);
        form.exec();
    }
};

bool EditIsoLines(QWidget* owner, TIsoLineRequest& request)
{
    TFormIsoLines form(owner);
    form.SetNoOfIsoLines(request.NoOfIsoLines);
    form.SetCalcQuantity(request.Quantity);
    form.SetCalcUnitNo(request.UnitNo);
    form.SetIsoLines(request.IsoLines);
    form.SetTitle(request.Title);
    if (form.exec() != QDialog::Accepted) return false;
    request.NoOfIsoLines = form.NoOfIsoLines();
    request.IsoLines = form.IsoLines();
    return true;
}

TChartFactory gChartFactory;
TChartRegressionTables gRegressionTables;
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
    SetRegressionTables(&gRegressionTables);
    SetIsoLineEditor(&EditIsoLines);
}

void DoneChartsUi()
{
    if (CalcEditChartFactory() == &gChartFactory) SetCalcEditChartFactory(nullptr);
    if (gSideWindows && &CVSideWindows() == gSideWindows.get()) SetCVSideWindows(gBefore);
    gSideWindows.reset();
    gBefore = nullptr;
    if (!RegressionTablesIsStandIn() && &RegressionTables() == &gRegressionTables)
        SetRegressionTables(nullptr);
    SetIsoLineEditor({});
}
