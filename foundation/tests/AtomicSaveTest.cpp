#include "foundation/process/AtomicSave.h"
#include "foundation/stream/UMxFile.h"
#include "foundation/text/StrFuncFiles.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <functional>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

QByteArray Read(const QString& path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

void Write(const QString& path, const QByteArray& bytes, int ageSeconds)
{
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(bytes);
    f.flush(); // the time must be set after the last write
    f.setFileTime(QDateTime::currentDateTime().addSecs(-ageSeconds), QFileDevice::FileModificationTime);
}

mode_t Mode(const QString& path)
{
    struct stat st
    {
    };
    return ::stat(QFile::encodeName(path).constData(), &st) == 0 ? (st.st_mode & 07777) : 0;
}

TEST(AtomicSave, ReplacesTheFileAndKeepsItsPermissions)
{
    QTemporaryDir dir;
    const QString path = dir.filePath("doc.mx7");
    QString error;
    ASSERT_TRUE(WriteFileAtomically(path, "first", error)) << error.toStdString();
    EXPECT_EQ(Read(path), "first");
    const mode_t umaskNow = ::umask(0);
    ::umask(umaskNow);
    EXPECT_EQ(Mode(path), 0666 & ~umaskNow);
    ASSERT_EQ(::chmod(QFile::encodeName(path).constData(), 0640), 0);
    ASSERT_TRUE(WriteFileAtomically(path, "second", error));
    EXPECT_EQ(Read(path), "second");
    EXPECT_EQ(Mode(path), 0640u);
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden), QStringList{"doc.mx7"});

    // Through a link, the link's target is replaced and the link stays.
    const QString link = dir.filePath("link.mx7");
    ASSERT_TRUE(QFile::link(path, link));
    ASSERT_TRUE(WriteFileAtomically(link, "third", error));
    EXPECT_TRUE(QFileInfo(link).isSymLink());
    EXPECT_EQ(Read(path), "third");
}

TEST(AtomicSave, FailedSavesLeaveTheOldFile)
{
    QTemporaryDir dir;
    QString error;
    EXPECT_FALSE(WriteFileAtomically(dir.filePath("missing/doc.mx7"), "x", error));
    EXPECT_FALSE(error.isEmpty());
    ASSERT_TRUE(QDir(dir.path()).mkdir("folder"));
    EXPECT_FALSE(WriteFileAtomically(dir.filePath("folder"), "x", error));
    EXPECT_TRUE(QFileInfo(dir.filePath("folder")).isDir());
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden), QStringList{});
}

TEST(AtomicSave, EverySaveRemovesCopiesEarlierCrashesLeft)
{
    // Five crashes before the rename left five complete copies; next to them
    // files that only look alike, which stay.
    const std::function<void(const QString&)> saves[] = {
        [](const QString& path) {
            TMxFile f;
            f.Save(path);
        },
        [](const QString& path) { StringToFile(QStringLiteral("Zeile"), path); },
        [](const QString& path) {
            QString error;
            ASSERT_TRUE(WriteFileAtomically(path, "x", error));
        },
    };
    for (const auto& save : saves) {
        QTemporaryDir dir;
        const QString path = dir.filePath("doc.mx7");
        for (const char* letters : {"aBcDeF", "zzzzzz", "QWERTY", "kLmNoP", "uvwxyz"})
            Write(dir.filePath(QStringLiteral(".doc.mx7.pelsave-") + letters), "copy", 3600);
        const QStringList kept = {".doc.mx7.pelsave-recent",   // a save running now (below)
                                  "doc.mx7.backup",            // the user's own
                                  ".doc.mx7.pelsave-abcde",    // five letters
                                  ".doc.mx7.pelsave-abcde1",   // a digit
                                  ".doc.mx7.pelsave-abcdefg",  // seven letters
                                  ".other.mx7.pelsave-abcdef", // another target's
                                  ".doc.mx7.pelsave-abcdef.x"};
        for (const QString& name : kept) Write(dir.filePath(name), "keep", 3600);
        Write(dir.filePath(".doc.mx7.pelsave-recent"), "keep", 0);
        QFile::rename(dir.filePath(".doc.mx7.pelsave-recent"), dir.filePath(".doc.mx7.pelsave-Recent"));
        QStringList expected = kept;
        expected[0] = ".doc.mx7.pelsave-Recent";
        // Not plain files, or not ours.
        ASSERT_TRUE(QDir(dir.path()).mkdir(".doc.mx7.pelsave-folder"));
        Write(dir.filePath("elsewhere"), "keep", 3600);
        ASSERT_TRUE(QFile::link(dir.filePath("elsewhere"), dir.filePath(".doc.mx7.pelsave-linked")));
        expected << "elsewhere"
                 << ".doc.mx7.pelsave-linked";
        if (::geteuid() == 0) {
            Write(dir.filePath(".doc.mx7.pelsave-nobody"), "keep", 3600);
            ASSERT_EQ(
                ::chown(QFile::encodeName(dir.filePath(".doc.mx7.pelsave-nobody")).constData(), 65534, 65534),
                0);
            expected << ".doc.mx7.pelsave-nobody";
        }
        save(path);
        expected << "doc.mx7";
        QStringList got = QDir(dir.path()).entryList(QDir::Files | QDir::Hidden | QDir::System);
        got.sort();
        expected.sort();
        EXPECT_EQ(got, expected);
        EXPECT_TRUE(QFileInfo(dir.filePath(".doc.mx7.pelsave-folder")).isDir());
    }
}

} // namespace
