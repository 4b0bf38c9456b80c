// bench-links: helpcore
// Around a help build on a copy of the shipped German help sources: marking every page as changed and
// unmarking it again, and the checksum baseline of all pages. Targets: 0.5 s each.
#include "foundation/decl/Paths.h"
#include "foundation/settings/uRegisterOptions.h"
#include "help/project/HelpCompilePrep.h"

#include "foundation/process/AtomicSave.h"
#include <QCoreApplication>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QSettings>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

namespace {

// Copies all files below one folder to another, keeping their relative paths. Returns true if at
// least one file was copied, so an empty or absent source folder gives false.
bool CopyTree(const QString& from, const QString& to)
{
    QDirIterator it(from, QDir::Files, QDirIterator::Subdirectories);
    bool any = false;
    while (it.hasNext()) {
        const QString file = it.next();
        const QString target = to + u'/' + QDir(from).relativeFilePath(file);
        // QFile::copy does not create the target's folder.
        QDir().mkpath(QFileInfo(target).absolutePath());
        // The copy stands left of the ||, as otherwise the first success would short-circuit all
        // later copies.
        any = QFile::copy(file, target) || any;
    }
    return any;
}

// Works on a temporary copy because the benchmarks rewrite pages in place. Ok tells whether there
// was anything to copy.
struct TSources
{
    TSources()
    {
        QSettings::setPath(QSettings::IniFormat, QSettings::UserScope, Settings.path());
        Ok = CopyTree(QFileInfo(GetExeFileName()).absolutePath() + QStringLiteral("/Hilfe/Source"), Folder.path());
    }
    QTemporaryDir Folder;
    QTemporaryDir Settings;
    bool Ok = false;
    QString Dir() const { return Folder.path() + u'/'; }
};

// A file that cannot be opened reads as empty, the same as an empty file.
QByteArray ReadAll(const QString& path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// Each pass takes its marks out again, so the next one starts from unmarked pages. Listing the
// pages is timed too.
void BM_HelpMarkAndUnmarkAllPages(benchmark::State& state)
{
    TSources sources;
    if (!sources.Ok) state.SkipWithError("the shipped help sources are not beside the program");
    QString error;
    int pages = 0;
    for (auto _ : state) {
        const QStringList all = TopicPagesBelow(sources.Dir());
        pages = static_cast<int>(all.size());
        for (const QString& page : all) {
            // The answer is not used: every page is marked whatever it says, and only the cost of
            // asking counts.
            benchmark::DoNotOptimize(PageChangedSinceBaseline(sources.Dir(), page));
            const QByteArray a = ChangeMarkAttribute(sources.Dir(), page);
            WriteFileAtomically(page, MarkPage(ReadAll(page), a), error);
        }
        // A second loop over the same list, so all pages are marked before the first is unmarked.
        // The attribute is computed anew for each page.
        for (const QString& page : all)
            WriteFileAtomically(page, UnmarkPage(ReadAll(page), ChangeMarkAttribute(sources.Dir(), page)), error);
    }
    state.counters["pages"] = pages;
}
BENCHMARK(BM_HelpMarkAndUnmarkAllPages)->Unit(benchmark::kMillisecond);

void BM_HelpChecksumBaseline(benchmark::State& state)
{
    TSources sources;
    if (!sources.Ok) state.SkipWithError("the shipped help sources are not beside the program");
    // The passes share one copy of the sources, so copying is not timed.
    for (auto _ : state) benchmark::DoNotOptimize(StoreChecksumBaseline(sources.Dir()));
}
BENCHMARK(BM_HelpChecksumBaseline)->Unit(benchmark::kMillisecond);

} // namespace
