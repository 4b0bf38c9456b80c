// The companion windows of the operating-characteristics window (ruler values, noise spectrum), its view
// commands for the status bars and the legends, and the renaming of a characteristic.

#include "app/controlvalve/fVDMA89.h"
#include "calc/document/SuperCalcModule.h"
#include "charts/characteristics/PQCharacteristics.h"
#include "charts/characteristics/ui/fPressureCurves.h"
#include "charts/characteristics/ui/fRulerPos.h"
#include "controls/ui/KelBars.h"
#include "controls/ui/KelChart.h"
#include "controlvalve/SCM3ControlValves.h"

#include <QAction>
#include <QLabel>
#include <QLegend>
#include <QVBoxLayout>

void TFormPressureCurves::CreateCompanions()
{
    FRulerPos = new TFormRulerPos(this);
    // The window has already accepted its close when this runs, so the call is there to clear the
    // flag and drop the linked document. It is skipped when the flag is already down.
    FRulerPos->OnClosedByUser = [this] {
        if (ShowRuler()) SetShowRuler(false);
    };
    FNoiseWindow = new TFormVDMA89(this);
    // A widget with a parent is drawn inside it unless it carries this flag; the parent still
    // deletes it.
    FNoiseWindow->setWindowFlag(Qt::Window);
    FNoiseWindow->installEventFilter(this);
    // Hangs on triggered, not toggled: a checked state set by code does not emit triggered, so it
    // cannot flip the setting back.
    connect(ActionShowNoise, &QAction::triggered, this, [this] { SetShowNoise(!ShowNoise()); });
    connect(ActionShowLegend, &QAction::toggled, this, [this](bool on) {
        for (TKelChart* chart : FCharts) chart->Chart()->legend()->setVisible(on);
        for (QLabel* label : FAxisLabels) label->setVisible(on);
    });
    // The base moves its bar; the characteristic's bar goes with it and stays above it.
    connect(ActionShowStatusBar, &QAction::toggled, this, [this](bool on) { PlaceStatusBars(on); });
}

void TFormPressureCurves::PlaceStatusBars(bool shown)
{
    auto* column = qobject_cast<QVBoxLayout*>(layout());
    if (!column) return;
    if (!shown) {
        column->removeWidget(FStatusBarChar);
        // The bar is parked under a named child panel instead of being deleted, so the same object
        // can return to the column later.
        FStatusBarChar->setParent(findChild<QWidget*>(QStringLiteral("PanelHide")));
        return;
    }
    FStatusBarChar->setParent(this);
    // Inserting at the base bar's own index pushes that bar down one row: with the base bar at 3,
    // this one takes 3 and the base bar moves to 4.
    column->insertWidget(column->indexOf(StatusBar1()), FStatusBarChar);
    FillStatusBarChar();
}

void TFormPressureCurves::SetShowRuler(bool value)
{
    TFormCustomCurves::SetShowRuler(value);
    if (!FRulerPos) return;
    if (!value) {
        // Closed before it is unlinked, because unlinking realigns the section and resizes the
        // window. CloseByOwner keeps OnClosedByUser from calling back into this setter.
        FRulerPos->CloseByOwner();
        FRulerPos->LinkDocument(nullptr);
    } else if (FShown) {
        FRulerPos->LinkDocument(FShown->SCMClone());
        FRulerPos->ShowAndScreenPos();
    }
}

void TFormPressureCurves::SetShowRulerOnTop(bool value)
{
    TFormCustomCurves::SetShowRulerOnTop(value);
    if (!FRulerPos) return;
    // Changing a window flag hides a visible window in Qt, so the visibility is read first and the
    // window shown again afterwards. A hidden window stays hidden.
    const bool shown = FRulerPos->isVisible();
    FRulerPos->setWindowFlag(Qt::WindowStaysOnTopHint, value);
    if (shown) FRulerPos->show();
}

void TFormPressureCurves::SetShowNoise(bool value)
{
    TFormCustomCurves::SetShowNoise(value);
    if (!FNoiseWindow) return;
    if (!value) {
        // While FClosingCompanion is set, a nested call with false does not close the window a
        // second time; it still drops the document.
        if (FNoiseWindow->isVisible() && !FClosingCompanion) {
            FClosingCompanion = true;
            FNoiseWindow->close();
            FClosingCompanion = false;
        }
        FNoiseWindow->LinkDocument(nullptr);
    } else if (FShown) {
        FNoiseWindow->LinkDocument(FShown->SCMClone());
        FNoiseWindow->Refresh();
        FNoiseWindow->ShowAndScreenPos();
    }
}

void TFormPressureCurves::SetShowNoiseOnTop(bool value)
{
    TFormCustomCurves::SetShowNoiseOnTop(value);
    if (!FNoiseWindow) return;
    const bool shown = FNoiseWindow->isVisible();
    FNoiseWindow->setWindowFlag(Qt::WindowStaysOnTopHint, value);
    if (shown) FNoiseWindow->show();
}

void TFormPressureCurves::RenameCharacteristic(const QString& title, const QString& identifier)
{
    TFormCustomCurves::RenameCharacteristic(title, identifier);
    // The computation's own copy takes the identifier; the user's document is the calculation window's.
    if (SelectedCharacteristic())
        if (TSuperCalcModule* doc = SCMOfSelectedCharacteristic()) doc->SetIdentifier(identifier);
}
