#pragma once

// What the program does with a command line: the files to open, each with the switch that goes with it, both
// for its own start and for the command line a second start hands over. And the automation mode in which tests
// and the benchmark drive the real program.

#include <QString>
#include <QStringList>
#include <vector>

struct TParamCall
{
    QString FileName;
    QString Switch;
    bool operator==(const TParamCall&) const = default;
};

// The arguments after the program's path. The first argument, unless it is "/p", is opened with no switch;
// every further one is opened with the first as its switch, so "/p a b" prints a and b.
std::vector<TParamCall> CommandLineCalls(const QStringList& arguments);

// The arguments a second start handed over, its program path first. They are treated as the first start's,
// whatever path the second start was called by; no file only brings the window to the front.
std::vector<TParamCall> HandOverCalls(const QStringList& instanceArguments);

// The automation mode, from the environment variable PELMORA_AUTOMATION: "1" closes the main window once the
// command line is done, "wait" once one hand-over of a second start has been handled. Every message box is
// answered as cancelled; the first showing of the main window, every file read and every message box are
// reported on stderr.
enum class TAutomationMode
{
    amOff,
    amCloseAfterCommandLine,
    amCloseAfterHandOver
};
TAutomationMode AutomationMode();
inline bool AutomationOn() { return AutomationMode() != TAutomationMode::amOff; }
// One line "pelmora: <text>" on stderr, in automation mode only.
void AutomationReport(const QString& text);
// Milliseconds since the process started, as the system counts it.
qint64 MillisecondsSinceProcessStart();
