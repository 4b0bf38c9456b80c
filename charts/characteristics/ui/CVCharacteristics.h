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
    bool PrepareCopy(TSuperCalcModule& document) override;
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
    // The calculation's page gets the four charts in quarters, as their hard copy shows them.
    void Print(QPainter& canvas, const QRect& rect) override;
    bool Ruler() const override;
    void SetRuler(bool value) override;
    bool VDMA89Curves() const override { return FVDMA89; }
    void SetVDMA89Curves(bool value) override { FVDMA89 = value; }
    bool Table() const override;
    void SetTable(bool value) override;
    void SetValid(bool value) override;
    void RenameCharacteristic(const QString& from, const QString& to) override;
    // The characteristics window's value table filled from that copy for the calculation's printed pages.
    const IDescriptionTableSource* FillValueTable(TSuperCalcModule& copy) override;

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
    std::unique_ptr<ICVCharacteristics> NewSpareCharacteristics() override { return NewCharacteristics(); }
    void ExecutePlantSystem(TSuperCalcModule& document) override;
    bool ShowParameterStudy(TFormDevavuMainCVCustom& window, const TCVParameterStudy& study) override
    {
        return FNext.ShowParameterStudy(window, study);
    }
    bool PrintAsksFor(bool chart) override { return FNext.PrintAsksFor(chart); }
private:
    ICVSideWindows& FNext;
};

