#pragma once

// What the control-valve window asks of the chart subsystem and of the database dialogs, one narrow interface
// each. Each is installed at start by its subsystem; until then a stand-in answers that says once per run,
// through KelMessageDlg, that the function is not available yet, and changes nothing.

#include "foundation/decl/MxClasses.h"
#include "foundation/numbers/MathUtil.h"

#include <QRect>

class QPainter;
#include <QString>
#include <QStringList>

#include <memory>

class IDescriptionTableSource;
class QObject;
class QWidget;
class TCalcSource;
class TFormDevavuMainCVCustom;
class TSuperCalcModule;
class TValueDialog;

// The operating characteristics of one calculation (a chart object of the curve window).
class ICVCharacteristics : public TObject
{
public:
    // The name the curve window shows, the calculation's identifier when it was computed.
    virtual QString Name() const = 0;
    // Takes a copy of the document; false when the document cannot give characteristics.
    virtual bool Init(TSuperCalcModule& document) = 0;
    virtual void CalculateCurves(const QString& title, bool quiet) = 0;
    virtual bool Calculated() const = 0;
    // The characteristics' copy of the calculation; null before Init.
    virtual TSuperCalcModule* Document() const = 0;
    // Builds one of the copies Init will need, ahead of it, for a document of that kind; true while one is
    // left to build. Those that build none ahead return false.
    virtual bool PrepareCopy(TSuperCalcModule&) { return false; }
};

// The operating-characteristics window, shared by the calculations of a window.
class ICVCurveWindow
{
public:
    virtual ~ICVCurveWindow() = default;
    virtual bool IsVisible() const = 0;
    virtual void SetVisible(bool visible) = 0;
    virtual bool IsMinimized() const = 0;
    virtual void Restore() = 0;
    // Shown at the position stored in the settings.
    virtual void ShowAtStoredPosition() = 0;
    virtual void SavePlacement() = 0;
    virtual void LoadPlacement() = 0;
    // Whether closing the window stores its placement and size.
    virtual void SetSavePlacement(bool value) = 0;
    // Left edge at minus its width minus 10: drawn where nobody sees it.
    virtual void MoveOffScreen() = 0;
    // Selects the characteristics; as new adds them, changed redraws them.
    virtual void Select(ICVCharacteristics& characteristics, bool asNew, bool changed) = 0;
    virtual void Delete(ICVCharacteristics& characteristics) = 0;
    virtual void Print(QPainter& canvas, const QRect& rect) = 0;
    virtual bool Ruler() const = 0;
    virtual void SetRuler(bool value) = 0;
    virtual bool VDMA89Curves() const = 0;
    virtual void SetVDMA89Curves(bool value) = 0;
    virtual bool Table() const = 0;
    virtual void SetTable(bool value) = 0;
    // Marks the shown characteristics valid or outdated.
    virtual void SetValid(bool value) = 0;
    virtual void RenameCharacteristic(const QString& from, const QString& to) = 0;
    // Fills the value table from that copy of a calculation; null when there is none.
    virtual const IDescriptionTableSource* FillValueTable(TSuperCalcModule& copy) = 0;
};

// The set-up of the parameter-study chart of the resistor structure.
struct TCVParameterStudy
{
    TCalcSource* Source = nullptr;
    QString Result, XParameter, ZParameter;
    int XSteps = 0, ZSteps = 0;
    Extended XFrom = NA, XTo = NA, ZFrom = NA, ZTo = NA;
};

// The valve-data editor's answer: OK, its valve type and whether its document sizes the line like the valve.
struct TCVEditedValve
{
    bool Accepted = false;
    bool LineValveSize = false;
};

// The side windows of the chart subsystem and of the database dialogs.
class ICVSideWindows
{
public:
    virtual ~ICVSideWindows() = default;
    // Chart subsystem: the curve window (owned by the window that asks), new characteristics.
    virtual std::unique_ptr<ICVCurveWindow> CreateCurveWindow(TFormDevavuMainCVCustom& window) = 0;
    virtual std::unique_ptr<ICVCharacteristics> NewCharacteristics() = 0;
    // Characteristics whose copies the window builds while it waits for its user; null, silently, where
    // characteristics are not made here.
    virtual std::unique_ptr<ICVCharacteristics> NewSpareCharacteristics() { return nullptr; }
    // The plant system for the document, modal; its Restore runs when it is not closed with OK.
    virtual void ExecutePlantSystem(TSuperCalcModule& document) = 0;
    // The parameter-study chart, shown beside the window (not modal); false when it could not be set up.
    virtual bool ShowParameterStudy(TFormDevavuMainCVCustom& window, const TCVParameterStudy& study) = 0;
    // Printing: whether the print options ask for the characteristics chart (true) or their table (false).
    virtual bool PrintAsksFor(bool chart) = 0;
};

// The valve-data editor of the database dialogs.
class ICVValveEditor
{
public:
    virtual ~ICVValveEditor() = default;
    // Modal, for the document; on OK it has written its valve type, description included, into the document's
    // item.
    virtual TCVEditedValve EditValve(TSuperCalcModule& document) = 0;
};

// The installed editor, not owned, or the stand-in.
ICVValveEditor& CVValveEditor();
void SetCVValveEditor(ICVValveEditor* editor);

// The value dialog of that class as the class registry makes it, a stand-in that says it is not available yet
// for a class not registered; owned by the caller, with owner as its parent.
std::unique_ptr<TValueDialog> CreateCVValueDialog(const QString& className, QObject* owner);

// The installed one; the stand-in while none is installed. Not owned.
ICVSideWindows& CVSideWindows();
void SetCVSideWindows(ICVSideWindows* windows);

// The program-wide flag of the injection valve's information box ("Diesen Dialog nicht mehr anzeigen").
bool& CVInjectionNoticeOff();

// Installs the stand-ins at start; names those still answering, and the value-dialog classes of the window
// that still stand in.
void InitCVWindow();
void DoneCVWindow();
QStringList CVWindowStandInsLeft();

class TCustomSCM3ControlValves;

// The operations of the control-valve document that the window calls and that come with the document's
// operating-point and back-calculation parts; points are 2 or 3.
class ICVDocumentOperations
{
public:
    virtual ~ICVDocumentOperations() = default;
    virtual void CopyOp(TCustomSCM3ControlValves& document, int point) = 0;
    virtual void StornoOp(TCustomSCM3ControlValves& document, int point) = 0;
    virtual void SortOps(TCustomSCM3ControlValves& document) = 0;
    virtual void CalculateQMax(TCustomSCM3ControlValves& document) = 0;
    virtual void CalculateQmin(TCustomSCM3ControlValves& document) = 0;
    virtual void DoP1Calculation(TCustomSCM3ControlValves& document) = 0;
    virtual void DoNResCalculation(TCustomSCM3ControlValves& document) = 0;
    virtual void CheckAGA8insteadOfGERG(TCustomSCM3ControlValves& document) = 0;
};

class TCustomMCM3ControlValves;
class QTreeWidget;
class tDescriptionListView;

// The valve curves' caption: manufacturer, series and fitting valves for a valve of the current valve database,
// empty for any other valve (the curves keep their own caption then).
QString CVValveCurvesCaption(const TCustomMCM3ControlValves& m);
// The rows of a description list view in a tree widget; none while the view is inactive.
void CVFillTreeWidget(QTreeWidget* tree, tDescriptionListView& view);

ICVDocumentOperations& CVDocumentOperations();
void SetCVDocumentOperations(ICVDocumentOperations* operations);
