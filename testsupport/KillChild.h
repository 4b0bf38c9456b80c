#pragma once
// Kill tests: the test program runs itself again as a child that runs one test (the writer under test) in a
// process group of its own; the child dies by SIGKILL at a chosen point (its own raise, or a helper program
// that kills the group), and the parent looks at what is left on disk.

#include <QCoreApplication>
#include <QProcess>
#include <QProcessEnvironment>
#include <QString>

#include <csignal>
#include <unistd.h>

constexpr const char* cKillChildVariable = "PEL_KILL_CHILD";

// The child part of a kill test is a disabled test ("Suite.DISABLED_Child"): it runs only in the child.
inline bool IsKillChild()
{
    return qEnvironmentVariableIsSet(cKillChildVariable);
}

// What the child was told (the value given to RunKillChild).
inline QString KillChildArgument()
{
    return qEnvironmentVariable(cKillChildVariable);
}

// Dies at once, as a power cut or a kill -9 would end it.
[[noreturn]] inline void DieNow()
{
    ::raise(SIGKILL);
    ::_exit(137);
}

struct TKillChildRun
{
    bool Killed = false; // died by SIGKILL (the chosen point was reached)
    int ExitCode = -1;
    QString Output;
};

// Runs the test "Suite.Name" of this program in a child with argument in its environment.
inline TKillChildRun RunKillChild(const QString& test, const QString& argument,
                                  const QProcessEnvironment& extra = QProcessEnvironment(), int timeoutMs = 120000)
{
    QProcess child;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QString::fromLatin1(cKillChildVariable), argument);
    for (const QString& key : extra.keys()) env.insert(key, extra.value(key));
    child.setProcessEnvironment(env);
    child.setProcessChannelMode(QProcess::MergedChannels);
    // A group of its own: a helper that kills "the program" kills the child and what it started, not the tests.
    child.setChildProcessModifier([] { ::setpgid(0, 0); });
    child.start(QCoreApplication::applicationFilePath(),
                {QStringLiteral("--gtest_filter=") + test, QStringLiteral("--gtest_also_run_disabled_tests")});
    TKillChildRun run;
    if (!child.waitForStarted(30000)) return run;
    if (!child.waitForFinished(timeoutMs)) {
        ::kill(-static_cast<pid_t>(child.processId()), SIGKILL);
        child.waitForFinished();
    }
    run.Output = QString::fromLocal8Bit(child.readAll());
    run.Killed = child.exitStatus() == QProcess::CrashExit && child.exitCode() == SIGKILL;
    run.ExitCode = child.exitStatus() == QProcess::NormalExit ? child.exitCode() : -1;
    return run;
}
