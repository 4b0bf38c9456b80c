/*
 * Turns argument lists into open calls, reads the automation switch from the environment and
 * measures the age of the process. A second start's list loses its program path and then takes the
 * same way as the first start's. Reports ask for the automation mode on each call, so nothing is
 * cached between them.
 */
#include "app/start/CommandLine.h"

#include <QFile>
#include <QtGlobal>

#include <cstdio>
#include <ctime>
#include <unistd.h>

std::vector<TParamCall> CommandLineCalls(const QStringList& arguments)
{
    std::vector<TParamCall> calls;
    if (arguments.isEmpty()) return calls;
    const QString first = arguments.first();
    // For "a b" this gives a with no switch, then b with the switch a; empty arguments are
    // skipped.
    if (first != QLatin1String("/p") && !first.isEmpty()) calls.push_back({first, QString()});
    for (qsizetype i = 1; i < arguments.size(); ++i)
        if (!arguments.at(i).isEmpty()) calls.push_back({arguments.at(i), first});
    return calls;
}

std::vector<TParamCall> HandOverCalls(const QStringList& instanceArguments)
{
    return CommandLineCalls(instanceArguments.mid(1));
}

TAutomationMode AutomationMode()
{
    // An unset variable reads as an empty value and ends as amOff; " WAIT " still counts as
    // "wait".
    const QByteArray value = qgetenv("PELMORA_AUTOMATION").trimmed().toLower();
    if (value == "1") return TAutomationMode::amCloseAfterCommandLine;
    if (value == "wait") return TAutomationMode::amCloseAfterHandOver;
    return TAutomationMode::amOff;
}

void AutomationReport(const QString& text)
{
    if (!AutomationOn()) return;
    const QByteArray line = "pelmora: " + text.toUtf8() + '\n';
    std::fwrite(line.constData(), 1, static_cast<size_t>(line.size()), stderr);
    std::fflush(stderr);
}

qint64 MillisecondsSinceProcessStart()
{
    // Field 22 of /proc/self/stat is the start in clock ticks after boot; the name in field 2 may hold blanks,
    // so counting starts behind its closing parenthesis.
    QFile stat(QStringLiteral("/proc/self/stat"));
    if (!stat.open(QIODevice::ReadOnly)) return -1;
    const QByteArray text = stat.readAll();
    // The last parenthesis is taken because the name itself may contain one.
    const qsizetype close = text.lastIndexOf(')');
    if (close < 0) return -1;
    const QList<QByteArray> fields = text.mid(close + 2).split(' ');
    // fields[0] is field 3 (the state), so field 22 is fields[19].
    if (fields.size() < 20) return -1;
    bool ok = false;
    const qint64 startTicks = fields.at(19).toLongLong(&ok);
    const long ticksPerSecond = sysconf(_SC_CLK_TCK);
    if (!ok || ticksPerSecond <= 0) return -1;
    timespec now{};
    if (clock_gettime(CLOCK_BOOTTIME, &now) != 0) return -1;
    // CLOCK_BOOTTIME counts from boot, as the start ticks do, so the two can be subtracted.
    const qint64 nowMs = qint64(now.tv_sec) * 1000 + now.tv_nsec / 1000000;
    // Multiplying first keeps the fraction of a second: 12345 ticks at 100 per second are 123450
    // ms, not 123000.
    return nowMs - startTicks * 1000 / ticksPerSecond;
}
