#pragma once

// The operating characteristics as the control-valve window holds them, and the charts' side windows that
// hand them out. Everything the charts do not build yet goes on to the side windows installed before.

#include "app/controlvalve/CVWindowServices.h"
#include "calcui/ui/ValueDialog.h"
#include "charts/characteristics/PQCharacteristics.h"
#include "charts/characteristics/ui/fPressureCurves.h"

#include <QPointer>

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

class TFormPressureCurves;

// The operating-characteristics window as the control-valve window holds it.
class TCVCurveWindow : public ICVCurveWindow
{
public:
    explicit TCVCurveWindow(TFormDevavuMainCVCustom& window);
    ~TCVCurveWindow() override;
    TFormPressureCurves* Form() const { return FForm.data(); }
    bool IsVisible() const override;
    void SetVisible(bool visible) override;
    bool IsMinimized() const override;
    void Restore() override;
    void ShowAtStoredPosition() override;
    void SavePlacement() override;
    void LoadPlacement() override;
    void SetSavePlacement(bool value) override;
    void MoveOffScreen() override;
    void Select(ICVCharacteristics& characteristics, bool asNew, bool changed) override;
    void Delete(ICVCharacteristics& characteristics) override;
    // Printing into the calculation's pages comes with the value table and the hard copy of the four charts.
    void Print(QPainter&, const QRect&) override {}
    bool Ruler() const override;
    void SetRuler(bool value) override;
    bool VDMA89Curves() const override { return FVDMA89; }
    void SetVDMA89Curves(bool value) override { FVDMA89 = value; }
    bool Table() const override;
    void SetTable(bool value) override;
    void SetValid(bool value) override;
    void RenameCharacteristic(const QString& from, const QString& to) override;
    const IDescriptionTableSource* FillValueTable(TSuperCalcModule&) override { return nullptr; }

private:
    QPointer<TFormPressureCurves> FForm;
    bool FVDMA89 = false;
};

// The characteristics' curve window and computation; everything else goes on to the side windows installed before.
class TChartsSideWindows : public ICVSideWindows
{
public:
    explicit TChartsSideWindows(ICVSideWindows& next) : FNext(next) {}
    std::unique_ptr<ICVCurveWindow> CreateCurveWindow(TFormDevavuMainCVCustom& window) override;
    std::unique_ptr<ICVCharacteristics> NewCharacteristics() override;
    void ExecutePlantSystem(TSuperCalcModule& document) override;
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
private:
    ICVSideWindows& FNext;
};

