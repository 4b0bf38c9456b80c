/*
 * Connects the control-valve window to the charts: its interfaces for characteristics, curve
 * window and side windows are met here by forwarding to the PQ characteristics and to the
 * pressure-curves form. The form sits in a QPointer, so a call made after the form is gone does
 * nothing or answers false or null. Characteristics travel as the interface type and are cast back
 * before the form gets them. What the charts do not handle themselves goes on to the side windows
 * given at construction.
 */
#include "charts/characteristics/ui/CVCharacteristics.h"

#include "calc/document/SuperCalcModule.h"
#include "app/controlvalve/fMainCVCustom.h"
#include "charts/characteristics/ui/fCharAsTable.h"
#include "charts/characteristics/ui/fKurzSchluss.h"
#include "charts/characteristics/ui/fPressureCurves.h"

#include <QApplication>
#include "controlvalve/SCM3ControlValves.h"

TCVCharacteristics::TCVCharacteristics() : FCharacteristics(std::make_unique<Charts::tPQCharacteristics>()) {}

TCVCharacteristics::~TCVCharacteristics() = default;

bool TCVCharacteristics::Init(TSuperCalcModule& document)
{
    // The name is taken before the result of Init is known, so Name() answers even after a failed
    // Init.
    FName = document.GetIdentifier();
    return FCharacteristics->Init(document);
}

void TCVCharacteristics::CalculateCurves(const QString& title, bool quiet)
{
    FCharacteristics->CalculateCurves(title, quiet);
}

TSuperCalcModule* TCVCharacteristics::Document() const { return FCharacteristics->SCMClone(); }

bool TCVCharacteristics::PrepareCopy(TSuperCalcModule& document)
{
    // A document that is no control-valve calculation gives false here instead of reaching the
    // characteristics.
    auto* doc = dynamic_cast<TCustomSCM3ControlValves*>(&document);
    return doc && FCharacteristics->PrepareCopy(*doc);
}

TCVCurveWindow::TCVCurveWindow(TFormDevavuMainCVCustom& window) : FForm(new TFormPressureCurves(&window)) {}

// If the form was destroyed elsewhere, the QPointer is null and the delete does nothing, so it is
// not destroyed twice.
TCVCurveWindow::~TCVCurveWindow() { delete FForm.data(); }

void TCVCurveWindow::Print(QPainter& canvas, const QRect& rect)
{
    if (FForm) FForm->PrintQuarters(canvas, rect);
}

bool TCVCurveWindow::IsVisible() const { return FForm && FForm->isVisible(); }
void TCVCurveWindow::SetVisible(bool visible)
{
    if (FForm) FForm->setVisible(visible);
}
bool TCVCurveWindow::IsMinimized() const { return FForm && FForm->isMinimized(); }
void TCVCurveWindow::Restore()
{
    if (FForm) FForm->showNormal();
}
void TCVCurveWindow::ShowAtStoredPosition()
{
    if (!FForm) return;
    FForm->show();
    FForm->raise();
}
void TCVCurveWindow::SavePlacement()
{
    if (FForm) FForm->SavePosAndSize();
}
void TCVCurveWindow::LoadPlacement()
{
    if (FForm) FForm->LoadPosAndSize();
}
void TCVCurveWindow::SetSavePlacement(bool value)
{
    if (!FForm) return;
    FForm->SetSavePos(value ? spClose : spNever);
    FForm->SetSaveSize(value ? ssClose : ssNever);
}
void TCVCurveWindow::MoveOffScreen()
{
    // The form moves its own width and 10 pixels more to the left of x = 0: one 800 wide goes to x
    // = -810. Its height on the screen stays.
    if (FForm) FForm->move(-(FForm->width() + 10), FForm->y());
}

namespace {
Charts::tPQCharacteristics* PQ(ICVCharacteristics& characteristics)
{
    // Null for characteristics of another implementation, which Select then ignores.
    auto* c = dynamic_cast<TCVCharacteristics*>(&characteristics);
    return c ? &c->Characteristics() : nullptr;
}
} // namespace

void TCVCurveWindow::Select(ICVCharacteristics& characteristics, bool asNew, bool changed)
{
    Charts::tPQCharacteristics* c = PQ(characteristics);
    if (!FForm || !c) return;
    if (asNew)
        FForm->AddCharacteristic(c);
    else
        FForm->SelectCharacteristic(c, changed);
}
void TCVCurveWindow::Delete(ICVCharacteristics& characteristics)
{
    if (FForm) FForm->DeleteCharacteristic(PQ(characteristics));
}
bool TCVCurveWindow::Ruler() const { return FForm && FForm->ShowRuler(); }
void TCVCurveWindow::SetRuler(bool value)
{
    if (FForm) FForm->SetShowRuler(value);
}
bool TCVCurveWindow::Table() const { return FForm && FForm->ShowTable(); }
void TCVCurveWindow::SetTable(bool value)
{
    if (FForm) FForm->SetShowTable(value);
}
void TCVCurveWindow::SetValid(bool value)
{
    if (FForm) FForm->SetValid(value);
}
void TCVCurveWindow::RenameCharacteristic(const QString&, const QString& to)
{
    if (FForm) FForm->RenameCharacteristic(to, to);
}

const IDescriptionTableSource* TCVCurveWindow::FillValueTable(TSuperCalcModule& copy)
{
    // The table can be filled only with a characteristic at hand. The pointer returned still
    // belongs to the form, so the caller must not delete it.
    if (!FForm || !FForm->ValueTable() || !FForm->PQCharacteristics()) return nullptr;
    FForm->ValueTable()->FillTable(&copy);
    return FForm->ValueTable();
}

std::unique_ptr<ICVCurveWindow> TChartsSideWindows::CreateCurveWindow(TFormDevavuMainCVCustom& window)
{
    return std::make_unique<TCVCurveWindow>(window);
}

std::unique_ptr<ICVCharacteristics> TChartsSideWindows::NewCharacteristics()
{
    return std::make_unique<TCVCharacteristics>();
}

void TChartsSideWindows::ExecutePlantSystem(TSuperCalcModule& document)
{
    // The plant system window needs the control-valve type; other documents go on to the next side
    // windows.
    if (auto* cv = dynamic_cast<TCustomSCM3ControlValves*>(&document))
        ExecutePlantSystemWindow(*cv, QApplication::activeWindow());
    else
        FNext.ExecutePlantSystem(document);
}
