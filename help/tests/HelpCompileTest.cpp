// The compile of the fixture help project: its Qt help project against a file written by hand, the compiled
// help the build made of it, a broken project and a folder with awkward characters.

#include "help/project/HelpCompile.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <gtest/gtest.h>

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
