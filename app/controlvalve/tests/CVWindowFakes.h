/*
 * Replaces the window's collaborators with objects that append call names to string lists, so that
 * a test can compare whole call sequences. TFakeSideWindows owns one list and hands a reference to
 * it to the curve window and the characteristics it creates, which puts the calls of all three
 * into a single order. TFakeOperations keeps a list of its own, so the order between document
 * operations and chart calls is not recorded. Public members preset by the test decide what the
 * fakes answer and whether they throw EMxException. The objects created here write into the
 * factory's list, so the factory has to outlive them.
 */
#pragma once

// Fakes of the chart subsystem, the database dialogs and the document's point operations: they record what
// the window asks of them.

#include "app/controlvalve/CVWindowServices.h"
#include "calc/document/SuperCalcModule.h"
#include "calcui/ui/ValueDialog.h"
#include "controlvalve/SCM3ControlValves.h"
#include "foundation/decl/MxExceptions.h"

#include <QPainter>
#include <QStringList>

#include <memory>

// Computes nothing: Init takes the document and its identifier, CalculateCurves merely raises the
// flag that Calculated reports. Before Init the name is empty and Document returns null.
class TFakeCharacteristics : public ICVCharacteristics
{
public:
    explicit TFakeCharacteristics(QStringList& log, bool initOk) : FLog(log), FInitOk(initOk) {}
    QString Name() const override { return FName; }
    bool Init(TSuperCalcModule& document) override
    {
        // Logged before the result is known, so a refused Init still appears in the log.
        FLog << QStringLiteral("Init");
        FDocument = &document;
        FName = document.GetIdentifier();
        // The document and name are kept even when this returns false; a refusal shows only in the
        // return value.
        return FInitOk;
    }
    void CalculateCurves(const QString&, bool quiet) override
    {
        FLog << (quiet ? QStringLiteral("CalculateCurves quiet") : QStringLiteral("CalculateCurves"));
        // The flag is never lowered again, so Calculated stays true for this object even when its
        // document changes later.
        FCalculated = true;
    }
    bool Calculated() const override { return FCalculated; }
    TSuperCalcModule* Document() const override { return FDocument; }

private:
    // A reference to the list of TFakeSideWindows, not a copy; it must not be used after that
    // object is gone.
    QStringList& FLog;
    bool FInitOk;
    bool FCalculated = false;
    QString FName;
    TSuperCalcModule* FDocument = nullptr;
};

class TFakeCurveWindow : public ICVCurveWindow
{
public:
    explicit TFakeCurveWindow(QStringList& log) : FLog(log) {}
    bool IsVisible() const override { return FVisible; }
    void SetVisible(bool visible) override { FVisible = visible; }
    // With a constant false here the path that restores a minimized window is not exercised, and
    // Restore can stay empty.
    bool IsMinimized() const override { return false; }
    void Restore() override {}
    void ShowAtStoredPosition() override
    {
        // Showing at the stored position is logged, while SetVisible changes the same flag
        // silently. A log without "Show" therefore does not prove that the window stayed hidden.
        FLog << QStringLiteral("Show");
        FVisible = true;
    }
    void SavePlacement() override { FLog << QStringLiteral("SavePlacement"); }
    void LoadPlacement() override { FLog << QStringLiteral("LoadPlacement"); }
    void SetSavePlacement(bool value) override { SavesPlacement = value; }
    void MoveOffScreen() override { FLog << QStringLiteral("MoveOffScreen"); }
    void Select(ICVCharacteristics&, bool asNew, bool changed) override
    {
        // The flags become suffixes: asNew alone gives "Select new", changed alone "Select
        // changed", both "Select new changed", neither plain "Select". Tests compare these texts
        // exactly.
        FLog << QStringLiteral("Select") + (asNew ? QStringLiteral(" new") : QString()) +
                    (changed ? QStringLiteral(" changed") : QString());
        // Thrown after the log entry, so a failed selection is still visible in the log.
        if (ThrowOnSelect) throw EMxException(QStringLiteral("Grafik kaputt"));
    }
    void Delete(ICVCharacteristics&) override { FLog << QStringLiteral("Delete"); }
    void Print(QPainter& canvas, const QRect& rect) override
    {
        FLog << QStringLiteral("Print");
        // Keeps the device behind the painter, because the painter itself may be gone when the
        // test looks. The pointer is for comparison with the test's own image.
        PrintedOn = canvas.device();
        PrintedRect = rect;
    }
    QPaintDevice* PrintedOn = nullptr;
    QRect PrintedRect;
    bool Ruler() const override { return FRuler; }
    void SetRuler(bool value) override { FRuler = value; }
    bool VDMA89Curves() const override { return FVdma; }
    void SetVDMA89Curves(bool value) override { FVdma = value; }
    bool Table() const override { return FTable; }
    void SetTable(bool value) override { FTable = value; }
    void SetValid(bool value) override { Valid = value; }
    void RenameCharacteristic(const QString& from, const QString& to) override
    {
        FLog << QStringLiteral("Rename ") + from + QStringLiteral(" -> ") + to;
    }
    const IDescriptionTableSource* FillValueTable(TSuperCalcModule&) override { return nullptr; }

    bool ThrowOnSelect = false;
    bool SavesPlacement = true;
    bool Valid = false;
    // All three start switched on, so a test can tell whether a switch turned off for a while was
    // turned on again.
    bool FRuler = true, FVdma = true, FTable = true;

private:
    QStringList& FLog;
    bool FVisible = false;
};

// Factory and owner of the common log. Its answers are read at the moment of each call, so a test
// can change them between two calls.
class TFakeSideWindows : public ICVSideWindows
{
public:
    std::unique_ptr<ICVCurveWindow> CreateCurveWindow(TFormDevavuMainCVCustom&) override
    {
        auto window = std::make_unique<TFakeCurveWindow>(Log);
        // Ownership goes to the caller with the returned pointer; this raw pointer is valid only
        // as long as the window keeps its curve window, and a second creation redirects it.
        Curves = window.get();
        return window;
    }
    std::unique_ptr<ICVCharacteristics> NewCharacteristics() override
    {
        Log << QStringLiteral("NewCharacteristics");
        // InitOk is copied into the new object, so setting it later does not affect
        // characteristics that already exist.
        return std::make_unique<TFakeCharacteristics>(Log, InitOk);
    }
    void ExecutePlantSystem(TSuperCalcModule&) override { Log << QStringLiteral("PlantSystem"); }
    bool ShowParameterStudy(TFormDevavuMainCVCustom&, const TCVParameterStudy& study) override
    {
        Study = study;
        Log << QStringLiteral("ParameterStudy");
        return true;
    }
    void ShowValveCurves(TSuperCalcModule&, const QString& caption, int characteristic) override
    {
        Log << QStringLiteral("ValveCurves [%1] %2").arg(caption).arg(characteristic);
    }
    TCVEditedValve EditValve(TSuperCalcModule&) override
    {
        Log << QStringLiteral("EditValve");
        return Edited;
    }
    // Both answers are false unless preset.
    bool PrintAsksFor(bool chart) override { return chart ? PrintChart : PrintTable; }

    QStringList Log;
    TFakeCurveWindow* Curves = nullptr;
    bool InitOk = true;
    bool PrintChart = false, PrintTable = false;
    TCVParameterStudy Study;
    TCVEditedValve Edited;
};

// The document is left untouched by these operations: a test sees which were requested, not their
// numerical effect. After "SortOps", for instance, the points still stand in their old order.
class TFakeOperations : public ICVDocumentOperations
{
public:
    void CopyOp(TCustomSCM3ControlValves& d, int point) override { Record(d, QStringLiteral("CopyOp%1").arg(point)); }
    void StornoOp(TCustomSCM3ControlValves& d, int point) override
    {
        Record(d, QStringLiteral("StornoOp%1").arg(point));
    }
    void SortOps(TCustomSCM3ControlValves& d) override { Record(d, QStringLiteral("SortOps")); }
    void CalculateQMax(TCustomSCM3ControlValves& d) override { Record(d, QStringLiteral("CalculateQMax")); }
    void CalculateQmin(TCustomSCM3ControlValves& d) override { Record(d, QStringLiteral("CalculateQmin")); }
    void DoP1Calculation(TCustomSCM3ControlValves& d) override { Record(d, QStringLiteral("DoP1Calculation")); }
    void DoNResCalculation(TCustomSCM3ControlValves& d) override { Record(d, QStringLiteral("DoNResCalculation")); }
    void CheckAGA8insteadOfGERG(TCustomSCM3ControlValves& d) override { Record(d, QStringLiteral("CheckAGA8")); }

    QStringList Log;
    // Whether the document's message container was on at each call.
    std::vector<bool> ContainerOn;
    // Stays in force for each later call until the test resets it.
    bool Throw = false;

private:
    // Logs first and throws last, so the failing call is present in both lists. One entry goes
    // into each list per call, which makes equal indexes belong together as long as a test clears
    // both or neither.
    void Record(TCustomSCM3ControlValves& d, const QString& what)
    {
        Log << what;
        // A document without a message container counts as off.
        ContainerOn.push_back(d.GetCalcMessages() && d.GetCalcMessages()->Active());
        if (Throw) throw EMxException(QStringLiteral("Fehler beim Kopieren"));
    }
};
