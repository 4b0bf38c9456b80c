#pragma once

#include <QDateTime>
#include <QString>
#include <QStringList>
#include <functional>

// The authoring window's edit log: an indented list of section lines, each with a repetition counter, so a
// repeated operation raises counters instead of lengthening the log.
class THelpEditLog
{
public:
    // Adds the line, or counts it when it is one of the last two lines.
    void DoLogAction(const QString& text);
    // A heading, without counter.
    void BeginLogSection(const QString& text) { FLines.append(text); }
    void BeginSection(const QString& name);
    void EndSection(const QString& name);
    int Level() const { return FLevel; }
    const QStringList& Lines() const { return FLines; }
    // The log as a file in the run's backup folder, "_HelpEditLog_<project>.txt", written in one piece;
    // false when nothing was written (an empty log writes nothing).
    bool SaveToBackupDir(const QString& project, QString& error) const;

    // The clock; tests replace it.
    std::function<QDateTime()> Now = [] { return QDateTime::currentDateTime(); };

    static QString DateTimeText(const QDateTime& time);

private:
    QStringList FLines;
    int FLevel = 0;
};

// Opens a section and closes it when the scope ends, also when the operation throws.
class TLogSectionGuard
{
public:
    TLogSectionGuard(THelpEditLog& log, QString name) : FLog(log), FName(std::move(name)) { FLog.BeginSection(FName); }
    ~TLogSectionGuard() { FLog.EndSection(FName); }
    TLogSectionGuard(const TLogSectionGuard&) = delete;
    TLogSectionGuard& operator=(const TLogSectionGuard&) = delete;

private:
    THelpEditLog& FLog;
    QString FName;
};

// Nestable progress brackets on the program's progress window (through the UI service): inner brackets add
// their steps to the outer one's, so the bar runs on over them, and the window closes with the outermost.
class THelpProgress
{
public:
    void ProgressBegin(const QString& message, int stepCount);
    void ProgressStep(const QString& message = QString());
    void ProgressEnd();
    void SetProgressStepIndex(int index);
    int ProgressStepIndex() const { return FStepIndex; }
    int StepCount() const { return FStepCount; }
    int OpenBrackets() const { return FCounter; }

    // The window's position is given in this many parts.
    static constexpr int Resolution = 1000;
    // Told the position after every change, and whether a bracket is open; a window shows it beside the
    // program's progress window.
    std::function<void(int position, bool running)> OnChange;

private:
    int FCounter = 0;
    int FStepCount = 0;
    int FStepIndex = 0;
};

class TProgressBracket
{
public:
    TProgressBracket(THelpProgress& progress, const QString& message, int stepCount) : FProgress(progress)
    {
        FProgress.ProgressBegin(message, stepCount);
    }
    ~TProgressBracket() { FProgress.ProgressEnd(); }
    TProgressBracket(const TProgressBracket&) = delete;
    TProgressBracket& operator=(const TProgressBracket&) = delete;

private:
    THelpProgress& FProgress;
};
