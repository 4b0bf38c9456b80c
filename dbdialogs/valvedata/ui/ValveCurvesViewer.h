#pragma once

#include <QString>

class tValveDescription;

// How a calculation window shows every curve of its valve. InitDbDialogs installs the all-curves window;
// tests put a recorder of their own in its place.
class IValveCurvesViewer
{
public:
    virtual ~IValveCurvesViewer() = default;
    // Modal. An empty caption keeps the window's own; Characteristic is the standard law (0 .. 3) drawn with
    // the curves, -1 for none.
    virtual void ShowValveCurves(const tValveDescription& Valve, const QString& Caption,
                                 int Characteristic) = 0;
};

// The installed viewer; null while none is (nothing is shown then).
IValveCurvesViewer* ValveCurvesViewer();
void SetValveCurvesViewer(IValveCurvesViewer* Viewer);
// The all-curves window as a viewer.
IValveCurvesViewer& ValveCurvesWindow();
