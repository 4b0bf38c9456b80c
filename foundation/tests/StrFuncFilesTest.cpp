#include "foundation/text/StrFuncFiles.h"
#include "foundation/decl/MxExceptions.h"
#include "foundation/decl/Paths.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

QByteArray ReadBytes(const QString& fileName)
{
    QFile f(fileName);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

void WriteBytes(const QString& fileName, const QByteArray& bytes)
{
    QFile f(fileName);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(bytes);
}

TEST(StrFuncFiles, ValidFileNames)
{
    EXPECT_EQ(ValidFileName("a:b?c"), "a_b_c");
    EXPECT_EQ(ValidFileName("\"*/:<>?\\|"), "_________");
    EXPECT_EQ(ValidFileName(QString("Größe\t")), QString("Größe\t"));
    EXPECT_EQ(ConvertToFN("Ventil: Größe"), "Ventil_ Groesse");
}

TEST(StrFuncFiles, Extensions)
{
    struct Case
    {
        const char* name;
        const char* ext;
        const char* del;
        const char* add;
    };
    const Case cases[] = {
        {"a.txt", "doc", "a.txt", "a.txt.doc"},
        {"a.txt", "TXT", "a", "a.txt"},
        {"a.TXT", "txt", "a", "a.TXT"},
        {"a.txt", ".txt", "a", "a.txt"},
        {"dir.v2/file", "", "dir.v2/file", nullptr},
        {"dir/file.tar.gz", "", "dir/file.tar", nullptr},
        {"dir/.hidden", "", "dir/.hidden", nullptr},
        {"dir\\name.adt", "adt", "dir/name", "dir/name.adt"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(DelFileExt(c.name, c.ext), c.del) << c.name << " " << c.ext;
        if (c.add) {
            EXPECT_EQ(AddFileExt(c.name, c.ext), c.add) << c.name << " " << c.ext;
        }
    }
    EXPECT_EQ(ExtractFileNameNoExt("/x/y/Valve.MxDetails", "mxdetails"), "Valve");
    EXPECT_EQ(ExtractFileNameNoExt("Templates\\Std.adt", ""), "Std");
    EXPECT_EQ(ExtractFileNoExt("/x/./y/../z.cds", "cds"), "/x/z");
    EXPECT_EQ(ExtractFileNoExt("z.cds", ""), QDir::current().absoluteFilePath("z"));
}

TEST(StrFuncFiles, BuildingPathsConvertsStoredBackslashes)
{
    EXPECT_EQ(MakeFilePath("/a/b"), "/a/b/");
    EXPECT_EQ(MakeFilePath("/a/b/"), "/a/b/");
    EXPECT_EQ(MakeFilePath("Templates\\"), "Templates/");
    EXPECT_EQ(MakeFilePath(""), "/");
    EXPECT_EQ(FullFileName("/a", "x/y.txt", true), "/a/y.txt");
    EXPECT_EQ(FullFileName("/a/", "x\\y.txt", false), "/a/x/y.txt");
    EXPECT_EQ(FullFileName("", "y.txt", false), "y.txt");
    EXPECT_EQ(ConcatPath("/a", "Templates\\Std.adt"), "/a/Templates/Std.adt");
    EXPECT_EQ(FileNameSlash("a/b\\c", true), "a\\b\\c");
    EXPECT_EQ(FileNameSlash("a/b\\c", false), "a/b/c");
}

TEST(StrFuncFiles, RelativePaths)
{
    struct Case
    {
        const char* file;
        const char* base;
        const char* rel;
    };
    const Case cases[] = {
        {"/a/b/c.htm", "/a/x/", "../b/c.htm"},
        {"/a/b/c.htm", "/a/", "b/c.htm"},
        {"/a/b/c.htm", "/a/b/", "c.htm"},
        {"/a/b/c.htm", "/a/x/y/", "../../b/c.htm"},
        {"/a/b/c.htm", "/a/b", "c.htm"},
        // Folders that only share their first letters are siblings, not parent and child.
        {"/a/bc/x.htm", "/a/bd/", "../bc/x.htm"},
        {"/a/b/c.htm", "/a/bb/", "../b/c.htm"},
        {"\\a\\b\\c.htm", "\\a\\x\\", "../b/c.htm"},
        {"/a/b/c.htm", "rel/", "/a/b/c.htm"},
        {"b/c.htm", "b/", "c.htm"},
    };
    for (const Case& c : cases) EXPECT_EQ(RelPath(c.file, c.base), c.rel) << c.file << " against " << c.base;
    EXPECT_EQ(RelPath("/a/b/c.htm", "/a/x/", true), "..\\b\\c.htm");
}

TEST(StrFuncFiles, TempFileIsCreatedExclusivelyWithUniqueNames)
{
    const QString a = MxGetTempFileName("mx");
    const QString b = MxGetTempFileName("mx");
    ASSERT_FALSE(a.isEmpty());
    ASSERT_FALSE(b.isEmpty());
    EXPECT_NE(a, b);
    EXPECT_TRUE(QFileInfo(a).isFile());
    EXPECT_EQ(QFileInfo(a).size(), 0);
    EXPECT_EQ(QFileInfo(a).absolutePath(), QFileInfo(QDir::tempPath()).absoluteFilePath());
    EXPECT_TRUE(QFileInfo(a).fileName().startsWith("mx"));
    // A prefix cannot lead the file out of the temporary folder.
    const QString c = MxGetTempFileName("../x");
    EXPECT_EQ(QFileInfo(c).absolutePath(), QFileInfo(QDir::tempPath()).absoluteFilePath());
    for (const QString& f : {a, b, c}) QFile::remove(f);
}

TEST(StrFuncFiles, TextFilesRoundTripInWindows1252)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString name = dir.filePath("t.txt");
    StringToFile(QString("Größe €\nzwei"), name);
    EXPECT_EQ(ReadBytes(name), QByteArray("Gr\xF6\xDF\x65 \x80\r\nzwei\r\n"));
    EXPECT_EQ(FileToString(name), QString("Größe €\r\nzwei\r\n"));
    WriteBytes(name, "a\rb\nc");
    EXPECT_EQ(FileToString(name), "a\r\nb\r\nc\r\n");
    EXPECT_THROW(FileToString(dir.filePath("missing.txt")), EMxException);
    EXPECT_THROW(StringToFile("x", dir.filePath("no/such/folder/t.txt")), EMxException);
}

TEST(StrFuncFiles, FailedWriteIsReportedAndLosesNothing)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    // A folder where the file should go: the write cannot replace it, whoever runs the test.
    const QString name = dir.filePath("taken");
    ASSERT_TRUE(QDir(dir.path()).mkdir("taken"));
    WriteBytes(name + "/inside.txt", "old");
    EXPECT_THROW(StringToFile("new", name), EMxException);
    EXPECT_EQ(ReadBytes(name + "/inside.txt"), "old");
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files | QDir::NoDotAndDotDot), QStringList());
}

TEST(StrFuncFiles, GetDBPathSearchOrder)
{
    QTemporaryDir initial;
    QTemporaryDir given;
    ASSERT_TRUE(initial.isValid() && given.isValid());
    WriteBytes(given.filePath("Valves.CDS"), "x");

    TDBFileDialog dialog{"Valves.CDS", initial.path()};
    ASSERT_TRUE(GetDBPath(dialog, given.path(), false));
    EXPECT_EQ(dialog.InitialDir, given.path());
    EXPECT_EQ(dialog.FileName, given.filePath("Valves.CDS"));

    // Found before: the full name in the dialog is found again in its folder.
    ASSERT_TRUE(GetDBPath(dialog, QString(), false));
    EXPECT_EQ(dialog.FileName, given.filePath("Valves.CDS"));

    TDBFileDialog missing{"Missing.CDS", initial.path()};
    EXPECT_FALSE(GetDBPath(missing, given.path(), true));
    EXPECT_EQ(missing.InitialDir, GetExePath());
    EXPECT_EQ(missing.FileName, "Missing.CDS");

    TDBFileDialog empty{"", initial.path()};
    EXPECT_FALSE(GetDBPath(empty, given.path(), true));
    EXPECT_EQ(empty.InitialDir, initial.path());
}

TEST(StrFuncFiles, GetDBPathIgnoresLetterCaseAndSearchesTheProgramFolderLast)
{
    QTemporaryDir program;
    QTemporaryDir given;
    ASSERT_TRUE(program.isValid() && given.isValid());
    const TExePathScope scope(program.path());
    EXPECT_EQ(GetExePath(), program.path() + "/");

    // Copied from Windows in lower case: found, and named as it is spelt on disk.
    WriteBytes(given.filePath("matclasses.cds"), "x");
    TDBFileDialog dialog{"MATClasses.CDS", QString()};
    ASSERT_TRUE(GetDBPath(dialog, given.path(), false));
    EXPECT_EQ(dialog.FileName, given.filePath("matclasses.cds"));

    ASSERT_TRUE(QDir(program.path()).mkdir("Daten"));
    WriteBytes(program.filePath("Daten/PumpMotor.CDS"), "x");
    TDBFileDialog daten{"PumpMotor.cds", QString()};
    ASSERT_TRUE(GetDBPath(daten, QString(), false));
    EXPECT_EQ(daten.FileName, program.filePath("Daten/PumpMotor.CDS"));

    WriteBytes(program.filePath("Only.CDS"), "x");
    TDBFileDialog inProgram{"Only.CDS", QString()};
    EXPECT_FALSE(GetDBPath(inProgram, QString(), false));
    ASSERT_TRUE(GetDBPath(inProgram, QString(), true));
    EXPECT_EQ(inProgram.FileName, program.path() + "/Only.CDS");
}

} // namespace
