#pragma once

#include <QHash>
#include <QString>
#include <QStringList>
#include <utility>

// Where the user's associations live and how the desktop learns of them.
// The program uses TXdgFileAssocEnvironment; tests point its variables into
// a temporary folder or replace it.
class IFileAssocEnvironment
{
public:
    enum TToolResult
    {
        trOk,
        trMissing, // not found on the search path
        trFailed   // started, but did not end well
    };

    virtual ~IFileAssocEnvironment() = default;
    // $XDG_DATA_HOME and $XDG_CONFIG_HOME as the base-directory rules give them.
    virtual QString DataHome() const = 0;
    virtual QString ConfigHome() const = 0;
    // Full path of the program the desktop entry starts.
    virtual QString ProgramPath() const = 0;
    // Folder of the shipped icons.
    virtual QString IconFolder() const = 0;
    // Runs a tool with an argument list (never a shell); output holds what it said on failure.
    virtual TToolResult RunTool(const QString& tool, const QStringList& arguments, QString& output) = 0;

    // True the first time a tool is named here: a missing tool is reported once per run.
    bool FirstReportOf(const QString& tool) { return !std::exchange(FReported[tool], true); }

private:
    QHash<QString, bool> FReported;
};

// The running user's folders, the running program and the tools on PATH.
class TXdgFileAssocEnvironment : public IFileAssocEnvironment
{
public:
    QString DataHome() const override;
    QString ConfigHome() const override;
    QString ProgramPath() const override;
    QString IconFolder() const override;
    TToolResult RunTool(const QString& tool, const QStringList& arguments, QString& output) override;
};

// The folder a base-directory variable names when it holds an absolute path
// (relative ones are invalid and ignored), else $HOME + fallback.
QString XdgBaseFolder(const char* variable, const QString& fallback);
