#pragma once

#include <QString>
#include <QStringList>
#include <memory>

class tCustomVa4Interface;

// What a calculation window asks of subsystems that are built later, one narrow interface each (the help
// system's is app/help/ProgramHelp.h). Each is installed at start by its subsystem; until then a stand-in
// answers that says once per run, through KelMessageDlg, that the function is not available yet, and changes
// nothing.

// The old-version importers the windows attach to their documents, made by the import library above.
class ICalcWindowVa4Import
{
public:
    virtual ~ICalcWindowVa4Import() = default;
    // The importer of that component name ("MxI3ControlValves1", "MxIRegression1"); null when there is none,
    // and the window's import command says it is not possible.
    virtual std::unique_ptr<tCustomVa4Interface> CreateVa4Interface(const QString& name) = 0;
};
ICalcWindowVa4Import& CalcWindowVa4Import();
void SetCalcWindowVa4Import(ICalcWindowVa4Import* import);

// Tells the user, once per run and function, that a function is not built yet.
void ReportNotAvailable(const QString& function);
// For tests: every function, the help included, reports again.
void ResetNotAvailableReports();

// Installs the stand-ins at start (the subsystems replace them later); names those still answering.
void InitCalcWindow();
void DoneCalcWindow();
QStringList CalcWindowStandInsLeft();
