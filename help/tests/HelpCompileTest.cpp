// The compile of the fixture help project: its Qt help project against a file written by hand, the compiled
// help the build made of it, a broken project and a folder with awkward characters.

#include "help/project/HelpCompile.h"
#include "testsupport/KillChild.h"

#include <QDateTime>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <map>

namespace {

const QString cFixture = QStringLiteral(PEL_TEST_DATA_DIR "/helpfixture");

QByteArray ReadAll(const QString& path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("(missing)");
}

void CopyTree(const QString& from, const QString& to)
{
    QDirIterator it(from, QDir::Files, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString file = it.next();
        const QString target = to + u'/' + QDir(from).relativeFilePath(file);
        QDir().mkpath(QFileInfo(target).path());
        ASSERT_TRUE(QFile::copy(file, target)) << target.toStdString();
    }
}

} // namespace

TEST(HelpCompile, TheQtHelpProjectHasTheContentsKeywordsContextIdsAndEveryFileOfThePages)
{
    QString qhp, error;
    ASSERT_TRUE(BuildQhp(cFixture + QStringLiteral("/Hilfe/Source/Ventil.hhp"), 0, qhp, error));
    EXPECT_EQ(qhp.toStdString(), ReadAll(cFixture + QStringLiteral("/Ventil.qhp")).toStdString());
    EXPECT_EQ(HelpLanguageOfProject(QStringLiteral("/p/Help/Source/Ventil.hhp")), 1);
    EXPECT_EQ(HelpLanguageOfProject(QStringLiteral("/p/Hilfe/Source/Ventil.hhp")), 0);
    EXPECT_FALSE(BuildQhp(cFixture + QStringLiteral("/Hilfe/Source/None.hhp"), 0, qhp, error));
}

TEST(HelpCompile, TheBuildCompiledTheFixture)
{
    const QFileInfo qch(QStringLiteral(PEL_HELP_FIXTURE_QCH));
    ASSERT_TRUE(qch.isFile());
    EXPECT_GT(qch.size(), 0);
    EXPECT_TRUE(ReadAll(qch.absolutePath() + QStringLiteral("/compile.log")).contains("successfully"));
}

TEST(HelpCompile, ABrokenProjectFailsWithTheGeneratorsMessageAndNothingBuilt)
{
    QTemporaryDir dir;
    QFile qhp(dir.filePath(QStringLiteral("broken.qhp")));
    ASSERT_TRUE(qhp.open(QIODevice::WriteOnly));
    qhp.write("<?xml version=\"1.0\"?>\n<QtHelpProject version=\"1.0\"><namespace>x</namespace><filterSection>");
    qhp.close();
    const THelpCompileResult result =
        THelpCompiler::CompileQhp(qhp.fileName(), dir.filePath(QStringLiteral("out/broken.qch")));
    EXPECT_NE(result.ExitStatus, 0);
    EXPECT_FALSE(result.Built);
    EXPECT_TRUE(result.Log.contains(QStringLiteral("rror"))) << result.Log.toStdString();
    EXPECT_FALSE(QFileInfo::exists(dir.filePath(QStringLiteral("out/broken.qch"))));
}

TEST(HelpCompile, AProjectFolderWithQuotesAmpersandPercentAndBlanksCompiles)
{
    QTemporaryDir dir;
    const QString root = dir.filePath(QStringLiteral("Pro \"jekt\" & 100% x"));
    CopyTree(cFixture + QStringLiteral("/Hilfe"), root + QStringLiteral("/Hilfe"));
    const QString qch = root + QStringLiteral("/Hilfe/Ventil.qch");
    const THelpCompileResult result = CompileHelpProject(root + QStringLiteral("/Hilfe/Source/Ventil.hhp"), qch);
    EXPECT_EQ(result.ExitStatus, 0) << result.Log.toStdString();
    EXPECT_TRUE(result.Built);
    EXPECT_TRUE(QFileInfo(qch).size() > 0);
    EXPECT_EQ(ReadAll(root + QStringLiteral("/Hilfe/compile.log")), result.Log.toUtf8());
    // The generator's input does not stay behind.
    EXPECT_TRUE(QDir(root + QStringLiteral("/Hilfe/Source")).entryList({QStringLiteral("*.qhp")}, QDir::Hidden | QDir::Files).isEmpty());
}

// ---- a compile that dies

namespace {

// Every file below root, by its path relative to root, with its bytes.
std::map<QString, QByteArray> Tree(const QString& root)
{
    std::map<QString, QByteArray> files;
    QDirIterator it(root, QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString file = it.next();
        files[QDir(root).relativeFilePath(file)] = ReadAll(file);
    }
    return files;
}

QStringList Leftovers(const QString& root)
{
    QStringList names;
    for (const auto& [name, bytes] : Tree(root))
        if (name.contains(QStringLiteral(".pelhelp-"))) names << name;
    return names;
}

// A generator that runs the real one and then kills the program's whole process group: at the start, with
// the help half written, or with it complete but not yet in place.
QString KillingGenerator(const QString& folder)
{
    const QString path = folder + QStringLiteral("/generator.sh");
    QFile f(path);
    if (!f.open(QIODevice::WriteOnly)) return {};
    f.write("#!/bin/sh\n"
            "out=\"$3\"\n"
            "case \"$PEL_KILL_POINT\" in\n"
            "  start) kill -9 0 ;;\n"
            "  half) \"$PEL_REAL_GENERATOR\" \"$@\" >/dev/null 2>&1\n"
            "        truncate -s $(( $(stat -c %s \"$out\") / 2 )) \"$out\"; kill -9 0 ;;\n"
            "  whole) \"$PEL_REAL_GENERATOR\" \"$@\" >/dev/null 2>&1; kill -9 0 ;;\n"
            "esac\n"
            "exec \"$PEL_REAL_GENERATOR\" \"$@\"\n");
    f.close();
    f.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    return path;
}

void Age(const QString& root, const QStringList& names)
{
    for (const QString& name : names) {
        QFile f(root + u'/' + name);
        ASSERT_TRUE(f.open(QIODevice::ReadWrite));
        ASSERT_TRUE(f.setFileTime(QDateTime::currentDateTime().addSecs(-120), QFileDevice::FileModificationTime));
    }
}

} // namespace

TEST(HelpCompileKill, DISABLED_Child)
{
    const QString root = KillChildArgument();
    CompileHelpProject(root + QStringLiteral("/Hilfe/Source/Ventil.hhp"), root + QStringLiteral("/Hilfe/Ventil.qch"));
}

TEST(HelpCompileKill, TheOldHelpStaysWholeAndTheNextCompileLeavesNoStrayFiles)
{
    QTemporaryDir dir;
    const QString root = dir.filePath(QStringLiteral("project"));
    CopyTree(cFixture + QStringLiteral("/Hilfe"), root + QStringLiteral("/Hilfe"));
    const QString qch = root + QStringLiteral("/Hilfe/Ventil.qch");
    const QString hhp = root + QStringLiteral("/Hilfe/Source/Ventil.hhp");
    ASSERT_TRUE(CompileHelpProject(hhp, qch).Built);
    const QByteArray old = ReadAll(qch);
    const auto sources = Tree(root + QStringLiteral("/Hilfe/Source"));

    QProcessEnvironment env;
    env.insert(QStringLiteral("PEL_QHELPGENERATOR"), KillingGenerator(dir.path()));
    env.insert(QStringLiteral("PEL_REAL_GENERATOR"), THelpCompiler::GeneratorProgram());
    for (const char* point : {"start", "half", "whole"}) {
        SCOPED_TRACE(point);
        env.insert(QStringLiteral("PEL_KILL_POINT"), QString::fromLatin1(point));
        const TKillChildRun run = RunKillChild(QStringLiteral("HelpCompileKill.DISABLED_Child"), root, env);
        ASSERT_TRUE(run.Killed) << run.Output.toStdString();
        EXPECT_EQ(ReadAll(qch), old);
        // The sources are as they were but for the compile's own project file.
        auto now = Tree(root + QStringLiteral("/Hilfe/Source"));
        std::erase_if(now, [](const auto& f) { return f.first.startsWith(QStringLiteral(".pelhelp-")); });
        EXPECT_EQ(now, sources);
    }
    const QStringList left = Leftovers(root);
    EXPECT_FALSE(left.isEmpty()) << "the killed compiles left their files";
    // A compile running in another program keeps its files; those of compiles long dead go.
    Age(root, left);
    const THelpCompileResult result = CompileHelpProject(hhp, qch);
    EXPECT_TRUE(result.Built) << result.Log.toStdString();
    EXPECT_EQ(Leftovers(root), QStringList());
    EXPECT_EQ(Tree(root + QStringLiteral("/Hilfe/Source")), sources);
}
