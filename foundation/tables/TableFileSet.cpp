#include "foundation/tables/TableFileSet.h"

#include "foundation/process/AtomicSave.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>

#include <cerrno>
#include <cstdio>
#include <cstring>

namespace {

const QString cList = QStringLiteral(".pelset-renames");
const QString cMark = QStringLiteral(".pelset");

QString TemporaryName(const QString& name)
{
    return u'.' + name + cMark;
}

std::function<void(int)>& Observer()
{
    static std::function<void(int)> observer;
    return observer;
}

void Step(int& step)
{
    if (Observer()) Observer()(step);
    ++step;
}

bool RenameOver(const QString& from, const QString& to)
{
    return ::rename(QFile::encodeName(from).constData(), QFile::encodeName(to).constData()) == 0;
}

} // namespace

void SetFileSetStepObserver(std::function<void(int)> observer)
{
    Observer() = std::move(observer);
}

namespace {

bool Finish(const QString& folder, int* step);

} // namespace

bool SaveFileSet(const QString& folder, const std::vector<std::pair<QString, QByteArray>>& files, QString& error)
{
    const QDir dir(folder);
    int step = 0;
    if (!FinishFileSet(folder)) {
        error = dir.filePath(cList);
        return false;
    }
    QByteArray list;
    for (const auto& [name, bytes] : files) {
        if (!WriteFileAtomically(dir.filePath(TemporaryName(name)), bytes, error)) {
            for (const auto& [written, ignored] : files) QFile::remove(dir.filePath(TemporaryName(written)));
            return false;
        }
        Step(step);
        list += name.toUtf8() + '\n';
    }
    // From here on the set counts as saved: a reader completes what follows.
    if (!WriteFileAtomically(dir.filePath(cList), list, error)) {
        for (const auto& [name, ignored] : files) QFile::remove(dir.filePath(TemporaryName(name)));
        return false;
    }
    Step(step);
    if (!Finish(folder, &step)) {
        error = QString::fromLocal8Bit(std::strerror(errno));
        return false;
    }
    return true;
}

bool FinishFileSet(const QString& folder)
{
    return Finish(folder, nullptr);
}

namespace {

bool Finish(const QString& folder, int* step)
{
    const QDir dir(folder);
    QFile list(dir.filePath(cList));
    if (list.exists()) {
        if (!list.open(QIODevice::ReadOnly)) return false;
        const QList<QByteArray> names = list.readAll().split('\n');
        list.close();
        for (const QByteArray& n : names) {
            const QString name = QString::fromUtf8(n);
            if (name.isEmpty() || name.contains(u'/')) continue;
            const QString from = dir.filePath(TemporaryName(name));
            // A rename done before the interruption has nothing left to do.
            if (QFileInfo::exists(from) && !RenameOver(from, dir.filePath(name))) return false;
            if (step) Step(*step);
        }
        if (!list.remove()) return false;
    }
    const QStringList left =
        dir.entryList({QStringLiteral(".*") + cMark}, QDir::Files | QDir::Hidden | QDir::System | QDir::NoSymLinks);
    for (const QString& name : left) QFile::remove(dir.filePath(name));
    return true;
}

} // namespace
