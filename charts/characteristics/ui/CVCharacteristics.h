#pragma once

// The operating characteristics as the control-valve window holds them, and the charts' side windows that
// hand them out. Everything the charts do not build yet goes on to the side windows installed before.

#include "app/controlvalve/CVWindowServices.h"
#include "calcui/ui/ValueDialog.h"
#include "charts/characteristics/PQCharacteristics.h"

#include <memory>

class TCVCharacteristics : public ICVCharacteristics
{
public:
    TCVCharacteristics();
    ~TCVCharacteristics() override;
    QString Name() const override { return FName; }
    bool Init(TSuperCalcModule& document) override;
    void CalculateCurves(const QString& title, bool quiet) override;
    bool Calculated() const override { return FCharacteristics->GetValid(); }
    // The clone the ruler writes into, which the value table shows.
    TSuperCalcModule* Document() const override;
    Charts::tPQCharacteristics& Characteristics() const { return *FCharacteristics; }

private:
    std::unique_ptr<Charts::tPQCharacteristics> FCharacteristics;
    QString FName;
};

class TChartsSideWindows : public ICVSideWindows
{
public:
    explicit TChartsSideWindows(ICVSideWindows& next) : FNext(next) {}
    std::unique_ptr<ICVCurveWindow> CreateCurveWindow(TFormDevavuMainCVCustom& window) override
    {
        return FNext.CreateCurveWindow(window);
    }
    std::unique_ptr<ICVCharacteristics> NewCharacteristics() override;
    void ExecutePlantSystem(TSuperCalcModule& document) override { FNext.ExecutePlantSystem(document); }
    bool ShowParameterStudy(TFormDevavuMainCVCustom& window, const TCVParameterStudy& study) override
    {
        return FNext.ShowParameterStudy(window, study);
    }
    void ShowValveCurves(TSuperCalcModule& document, const QString& caption, int characteristic) override
    {
        FNext.ShowValveCurves(document, caption, characteristic);
    }
    TCVEditedValve EditValve(TSuperCalcModule& document) override { return FNext.EditValve(document); }
    bool PrintAsksFor(bool chart) override { return FNext.PrintAsksFor(chart); }
    std::unique_ptr<TValueDialog> CreateValueDialog(const QString& className, QObject* owner) override
    {
        return FNext.CreateValueDialog(className, owner);
    }
    ICVSideWindows& Next() const { return FNext; }

private:
    ICVSideWindows& FNext;
};

// Puts the charts' side windows in front of those installed; the undo gives the earlier ones back.
void InstallCharacteristicsSideWindows();
void RemoveCharacteristicsSideWindows();
