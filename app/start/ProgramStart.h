#pragma once

// The headless start of the program: settings, dictionary, tables, message catalogue, the databases with every
// seam they provide, the outside property libraries and the calc module classes, before any window exists.
// main() calls it after installing the UI service; tests call it the same way.

#include <QStringList>
#include <functional>
#include <vector>

// loadDatabases false leaves the databases to a later LoadDataBases(), as the program's own start does to show
// the loading in its start window.
void InitProgram(bool loadDatabases = true);
// In the reverse order of InitProgram; the settings are saved last.
void DoneProgram();

// The window in which the start shows what it is doing. Without one (tests, a start without a desktop) the
// texts go nowhere.
class IInitWindow
{
public:
    virtual ~IInitWindow() = default;
    virtual QString GetText() const = 0;
    virtual void SetText(const QString& text) = 0;
    virtual bool IsShown() const = 0;
    virtual void Show() = 0;
    virtual void Close() = 0;
};
void SetInitWindow(IInitWindow* window);
IInitWindow* InitWindow();

// The material, valve and substance databases from the folders of the options, in this order. "Lade
// Datenbanken..." shows in the start window meanwhile; its text and visibility come back afterwards. A load that
// fails leaves its folder in the options as it was, and the next load still runs; the databases report their
// own problems.
void LoadDataBases();

// One database load: its name for the user and the load, true when it loaded.
struct TDataBaseLoad
{
    QString Name;
    std::function<bool()> Load;
};
// Runs every load in order. A load that raises does not stop the others; one warning afterwards names each
// that raised. Gives the names of those that raised.
QStringList RunDataBaseLoads(const std::vector<TDataBaseLoad>& loads);
// The seven loads of a calculation window: materials, control valves, safety valves, flow meters,
// resistances, substances and pump motors, each found folder stored in the options.
std::vector<TDataBaseLoad> CalculationWindowDataBaseLoads();

// The seams whose stand-in still answers, and the database language slots no database fills, by name; empty
// once the program has started completely.
QStringList StandInsLeft();
