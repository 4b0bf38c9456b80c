#pragma once

#include <QString>
#include <QStringList>

class TFormDevavuMain;

// What a calculation window asks of subsystems that are built later, one narrow interface each (the help
// system's is app/help/ProgramHelp.h). Each is installed at start by its subsystem; until then a stand-in
// answers that says once per run, through KelMessageDlg, that the function is not available yet, and changes
// nothing.

// The additional-data panels of a window: rebuilt when another calculation becomes current.
class ICalcWindowAddData
{
public:
    virtual ~ICalcWindowAddData() = default;
    virtual void RefreshAddDataPanels(TFormDevavuMain& window) = 0;
};

// The installed ones; the stand-ins while none is installed. Not owned.
ICalcWindowAddData& CalcWindowAddData();
void SetCalcWindowAddData(ICalcWindowAddData* addData);

// Tells the user, once per run and function, that a function is not built yet.
void ReportNotAvailable(const QString& function);
// For tests: every function, the help included, reports again.
void ResetNotAvailableReports();

// Installs the stand-ins at start (the subsystems replace them later); names those still answering.
void InitCalcWindow();
void DoneCalcWindow();
QStringList CalcWindowStandInsLeft();
