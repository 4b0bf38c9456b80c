#include "foundation/process/KelProcs.h"
#include "foundation/ui/ScriptedUiService.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <iostream>
#include <string>
#include <unistd.h>

namespace {

QString S(const char* utf8)
{
    return QString::fromUtf8(utf8);
}

constexpr char cHelperEnv[] = "PEL_LOCK_HELPER_FILE";

QStringList LockFileLines(const QString& name)
{
    QFile f(name);
    if (!f.open(QIODevice::ReadOnly)) return {};
    return QString::fromUtf8(f.readAll()).split(u'\n');
}

QString Folder(const QTemporaryDir& dir)
{
    return QDir::toNativeSeparators(dir.path() + u'/');
}

// The second process of the lock-file test: takes the lock, says so, and
// holds it until it is killed or its input closes.
TEST(LockFileHelper, HoldsTheLockAsSecondProcess)
{
    const QByteArray file = qgetenv(cHelperEnv);
    if (file.isEmpty()) GTEST_SKIP() << "only runs as the second process of the lock-file test";
    bool locked = true;
    int handle = 0;
    GetAndSetLockDB(QString::fromLocal8Bit(file), false, locked, handle);
    std::cout << (locked ? "LOCK-HELPER: REFUSED" : "LOCK-HELPER: HOLDING") << std::endl;
    std::string line;
    std::getline(std::cin, line);
    ReleaseLockDB(handle);
}

TEST(LockFile, FirstUserTakesTheLock)
{
    TScriptedUiService ui;
    TUiServiceScope scope(ui);
    QTemporaryDir dir;
    const QString name = dir.filePath(S("Material.lck"));
    bool locked = true;
    int handle = 0;
    GetAndSetLockDB(name, true, locked, handle);
    EXPECT_FALSE(locked);
    EXPECT_GT(handle, 0);
    EXPECT_TRUE(ui.Calls().empty());
    const QStringList lines = LockFileLines(name);
    ASSERT_EQ(lines.size(), 3); // two lines, each ended by a line break
    EXPECT_EQ(lines[0], GetWindowsNetUserName());
    EXPECT_FALSE(lines[1].isEmpty());
    EXPECT_TRUE(lines[2].isEmpty());

    // Another open of the same file, even in this process, finds it held.
    bool locked2 = false;
    int handle2 = 0;
    GetAndSetLockDB(name, false, locked2, handle2);
    EXPECT_TRUE(locked2);
    EXPECT_EQ(handle2, -1);
    ASSERT_EQ(ui.MessageCalls().size(), 1u);
    EXPECT_EQ(
        ui.MessageCalls()[0].Message.Msg,
        S("Die Datenbank im Verzeichnis %1 ist von %2 gesperrt (%3).").arg(Folder(dir), lines[0], lines[1]));

    // The holder calling again with its own handle takes the lock anew.
    GetAndSetLockDB(name, true, locked, handle);
    EXPECT_FALSE(locked);
    EXPECT_GT(handle, 0);
    EXPECT_EQ(LockFileLines(name).size(), 3);
    EXPECT_EQ(ui.MessageCalls().size(), 1u);
    ReleaseLockDB(handle);
    EXPECT_EQ(handle, 0);

    // Released: the next one takes it over.
    GetAndSetLockDB(name, false, locked2, handle2);
    EXPECT_FALSE(locked2);
    ReleaseLockDB(handle2);
}

TEST(LockFile, HeldByAnotherProcessIsRefusedWithTheHoldersName)
{
    TScriptedUiService ui;
    TUiServiceScope scope(ui);
    QTemporaryDir dir;
    const QString name = dir.filePath(S("Ventile.lck"));

    QProcess helper;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QString::fromLatin1(cHelperEnv), name);
    helper.setProcessEnvironment(env);
    helper.start(QCoreApplication::applicationFilePath(), {S("--gtest_filter=LockFileHelper.*")});
    ASSERT_TRUE(helper.waitForStarted(10000));
    QByteArray out;
    while (!out.contains("LOCK-HELPER:") && helper.waitForReadyRead(10000))
        out += helper.readAllStandardOutput();
    ASSERT_TRUE(out.contains("LOCK-HELPER: HOLDING")) << out.toStdString();
    const QStringList held = LockFileLines(name);
    ASSERT_EQ(held.size(), 3);

    bool locked = false;
    int handle = 0;
    GetAndSetLockDB(name, true, locked, handle);
    EXPECT_TRUE(locked);
    EXPECT_EQ(handle, -1);
    ASSERT_EQ(ui.MessageCalls().size(), 1u);
    const TMessageRequest& m = ui.MessageCalls()[0].Message;
    EXPECT_EQ(m.Msg,
              S("Die Datenbank im Verzeichnis %1 ist von %2 gesperrt (%3).\r\r"
                "Die Datenbank wird im Modus [nur lesen] geoeffnet, kann aber in einem anderen Verzeichnis "
                "gespeichert werden.")
                  .arg(Folder(dir), held[0], held[1]));
    EXPECT_EQ(m.DlgType, mtInformation);
    EXPECT_EQ(m.Buttons, MsgButtons({mbOK}));
    EXPECT_EQ(m.HelpCtx, 0);
    EXPECT_EQ(LockFileLines(name), held); // the refused caller wrote nothing

    // The holder ends without releasing: the system drops its lock.
    helper.kill();
    ASSERT_TRUE(helper.waitForFinished(10000));
    GetAndSetLockDB(name, true, locked, handle);
    EXPECT_FALSE(locked);
    EXPECT_GT(handle, 0);
    EXPECT_EQ(ui.MessageCalls().size(), 1u);
    ReleaseLockDB(handle);
}

TEST(LockFile, UnwritableFolderOrFileIsReported)
{
    TScriptedUiService ui;
    TUiServiceScope scope(ui);
    QTemporaryDir dir;

    // Creating the file fails.
    bool locked = false;
    int handle = 0;
    const QString missing = dir.filePath(S("fehlt/db.lck"));
    GetAndSetLockDB(missing, false, locked, handle);
    EXPECT_TRUE(locked);
    EXPECT_EQ(handle, -1);
    ASSERT_EQ(ui.MessageCalls().size(), 1u);
    EXPECT_EQ(ui.MessageCalls()[0].Message.Msg,
              S("In das Verzeichnis %1 kann nicht geschrieben werden.")
                  .arg(QDir::toNativeSeparators(dir.filePath(S("fehlt/")))));

    // The lock file exists but cannot be opened for writing.
    locked = false;
    ASSERT_TRUE(QDir(dir.path()).mkdir(S("db.lck")));
    GetAndSetLockDB(dir.filePath(S("db.lck")), true, locked, handle);
    EXPECT_TRUE(locked);
    EXPECT_EQ(handle, -1);
    ASSERT_EQ(ui.MessageCalls().size(), 2u);
    EXPECT_TRUE(ui.MessageCalls()[1].Message.Msg.startsWith(
        S("In das Verzeichnis %1 kann nicht geschrieben werden.\r\r").arg(Folder(dir))));
}

TEST(LockFile, FolderWithoutWritePermission)
{
    TScriptedUiService ui;
    TUiServiceScope scope(ui);
    QTemporaryDir dir;
    // A "folder" that is a regular file cannot be written by anyone, the super-user included; permission bits
    // are tried as well where they bind.
    const QString notAFolder = dir.filePath(S("plain"));
    {
        QFile f(notAFolder);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    }
    bool locked = false;
    int handle = 0;
    GetAndSetLockDB(notAFolder + S("/db.lck"), false, locked, handle);
    EXPECT_TRUE(locked);
    EXPECT_EQ(handle, -1);
    ASSERT_EQ(ui.MessageCalls().size(), 1u);
    EXPECT_TRUE(ui.MessageCalls()[0].Message.Msg.startsWith(S("In das Verzeichnis ")));
    EXPECT_TRUE(ui.MessageCalls()[0].Message.Msg.endsWith(S(" kann nicht geschrieben werden.")));

    if (::geteuid() != 0) {
        QTemporaryDir ro;
        ASSERT_TRUE(QFile::setPermissions(ro.path(), QFile::ReadOwner | QFile::ExeOwner));
        locked = false;
        GetAndSetLockDB(ro.filePath(S("db.lck")), false, locked, handle);
        QFile::setPermissions(ro.path(), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        EXPECT_TRUE(locked);
        ASSERT_EQ(ui.MessageCalls().size(), 2u);
        EXPECT_EQ(ui.MessageCalls()[1].Message.Msg,
                  S("In das Verzeichnis %1 kann nicht geschrieben werden.").arg(Folder(ro)));
    }
}

TEST(BuildNumbers, SplitJoinAndShorten)
{
    struct Case
    {
        const char* Text;
        int Version;
        int Build;
        int Release;
    };
    const Case cases[] = {
        {"7.0.3.45", 7000, 45, 3},  {"7.0.3", 7000, 0, 3}, {"7.1", -1, 0, 1},        {"7", -1, 0, 7},
        {"12.34.5.6", 12034, 6, 5}, {"7.x.3.4", -1, 4, 3}, {"7.0.3.b", 7000, -1, 3}, {"", -1, 0, -1},
        // The combined number major * 1000 + minor at and beyond the int range (2147483647).
        {"2147483.647.1.2", 2147483647, 2, 1}, {"2147483.648.1.2", -1, 2, 1}, {"2147484.0.3.4", -1, 4, 3},
        {"-2147484.0.3.4", -1, 4, 3}, {"2147483647.2147483647.1.2", -1, 2, 1},
    };
    for (const Case& c : cases) {
        int version = 0, build = 0, release = 0;
        BuildNoToNumbers(S(c.Text), version, build, release);
        EXPECT_EQ(version, c.Version) << c.Text;
        EXPECT_EQ(build, c.Build) << c.Text;
        EXPECT_EQ(release, c.Release) << c.Text;
    }
    EXPECT_EQ(BuildNoToString(7u << 16 | 0u, 3u << 16 | 45u), S("7.0.3.45"));
    EXPECT_EQ(BuildNoToString(0xFFFFFFFFu, 0), S("65535.65535.0.0"));
    EXPECT_EQ(ShortBuildNo(S("7.0.3.45")), S("7.0.3"));
    EXPECT_EQ(ShortBuildNo(S("7")), S("7"));
}

TEST(VersionInfo, OwnProgramFileCarriesTheProgramVersion)
{
    QString product, file, shortVersion;
    ASSERT_TRUE(GetVersionInfo(QCoreApplication::applicationFilePath(), product, file, shortVersion));
    EXPECT_EQ(product, S("7.0"));
    EXPECT_EQ(file, S("7.0.0.0"));
    EXPECT_EQ(shortVersion, S("7.0.0"));
    int version = 0, build = -5, release = -5;
    EXPECT_TRUE(GetVersionInfo(QCoreApplication::applicationFilePath(), version, build, release));
    EXPECT_EQ(version, 7000);
    EXPECT_EQ(build, 0);
    EXPECT_EQ(release, 0);

    EXPECT_FALSE(GetVersionInfo(S("/bin/sh"), product, file, shortVersion));
    EXPECT_EQ(product, S("-"));
    EXPECT_EQ(file, S("-"));
    EXPECT_EQ(shortVersion, S("-"));
    EXPECT_FALSE(GetVersionInfo(S("/fehlt/nirgends"), version, build, release));
    EXPECT_EQ(version, -1);
}

TEST(UserNames, LoginAndFullName)
{
    const QString login = GetWinUserName();
    ASSERT_FALSE(login.isEmpty());
    TUserInfo3 info;
    ASSERT_EQ(GetUserInfo(QString(), login, info), NERR_Success);
    EXPECT_EQ(info.usri3_name, login);
    EXPECT_EQ(info.usri3_user_id, ::geteuid());
    EXPECT_EQ(GetWindowsNetUserName(), info.usri3_full_name.isEmpty() ? login : info.usri3_full_name);

    TUserInfo3 untouched;
    untouched.usri3_name = S("bleibt");
    EXPECT_NE(GetUserInfo(QString(), QString(), untouched), NERR_Success);
    EXPECT_NE(GetUserInfo(QString(), S("kein-solcher-benutzer-xyz"), untouched), NERR_Success);
    EXPECT_EQ(untouched.usri3_name, S("bleibt"));
}

TEST(SmallProcedures, PointInRectIncludesTheBounds)
{
    const TRect r{10, 20, 30, 40};
    EXPECT_TRUE(PointInRect({10, 20}, r));
    EXPECT_TRUE(PointInRect({30, 40}, r));
    EXPECT_FALSE(PointInRect({31, 40}, r));
    EXPECT_FALSE(PointInRect({10, 19}, r));
    EXPECT_TRUE(RunningInVCL());
}

TEST(SmallProcedures, FileDeleteAsksWhenTold)
{
    TScriptedUiService ui;
    TUiServiceScope scope(ui);
    QTemporaryDir dir;
    const QString name = dir.filePath(S("weg.txt"));
    QFile(name).open(QIODevice::WriteOnly);
    ui.ScriptResult(mrNo);
    EXPECT_FALSE(FileDelete(name, false, true));
    EXPECT_TRUE(QFile::exists(name));
    ui.ScriptResult(mrYes);
    EXPECT_TRUE(FileDelete(name, false, true));
    EXPECT_FALSE(QFile::exists(name));
    EXPECT_FALSE(FileDelete(name, false, false));
    EXPECT_EQ(ui.MessageCalls().size(), 2u);
}

} // namespace
