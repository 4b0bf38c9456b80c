#include "GuiTestEnv.h"

#include "foundation/gui/MxInstanceManager.h"

#include <QDataStream>
#include <QDir>
#include <QFile>
#include <QLocalServer>
#include <QLocalSocket>
#include <QLockFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QtEndian>
#include <atomic>
#include <cstdlib>
#include <future>
#include <gtest/gtest.h>
#include <thread>
#include <cstring>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

const QString cName = QStringLiteral("pelmora*7.0");

// A second start on another thread, as its own process would do it: the
// first copy answers only while its event loop runs.
TInstanceManager::TStartResult StartElsewhere(const QString& dir, const QStringList& args)
{
    auto future = std::async(std::launch::async, [dir, args] {
        TInstanceManager second(cName, dir);
        return second.Start(args);
    });
    PumpUntil([&] { return future.wait_for(std::chrono::seconds(0)) == std::future_status::ready; }, 20000);
    return future.get();
}

TEST(InstanceManager, InstanceNameAndCommandLineText)
{
    EXPECT_EQ(InstanceNameOf(QStringLiteral("/opt/pelmora/bin/tez.exe")), QStringLiteral("tez.exe*7.0"));
    EXPECT_NE(InstanceNameOf(QStringLiteral("/a/pelmora")), InstanceNameOf(QStringLiteral("/a/pelmora2")));
    EXPECT_EQ(JoinCommandLine({QStringLiteral("/usr/bin/pelmora"), QStringLiteral("a.dvv"),
                               QStringLiteral("my file.dvv"), QString()}),
              QStringLiteral("\"/usr/bin/pelmora\" a.dvv \"my file.dvv\" \"\""));
    EXPECT_EQ(JoinCommandLine({QStringLiteral("/usr/bin/pelmora")}), QStringLiteral("\"/usr/bin/pelmora\""));
}

TEST(InstanceManager, PeerCheckRefusesOtherUsersAndUnknownPeers)
{
    const uid_t own = getuid();
    EXPECT_TRUE(PeerAccepted(own, own));
    EXPECT_FALSE(PeerAccepted(own + 1, own));
    EXPECT_FALSE(PeerAccepted(0u == own ? 1000u : 0u, own));
    EXPECT_FALSE(PeerAccepted(std::nullopt, own));
    EXPECT_FALSE(PeerUid(-1).has_value());
}

TEST(InstanceManager, PeerUidOfARealConnectionIsOurs)
{
    QTemporaryDir dir;
    QLocalServer server;
    ASSERT_TRUE(server.listen(dir.filePath(QStringLiteral("s"))));
    QLocalSocket client;
    client.connectToServer(server.fullServerName());
    ASSERT_TRUE(client.waitForConnected(2000));
    ASSERT_TRUE(server.waitForNewConnection(2000));
    QLocalSocket* peer = server.nextPendingConnection();
    ASSERT_NE(peer, nullptr);
    EXPECT_EQ(PeerUid(peer->socketDescriptor()), std::optional<uid_t>(getuid()));
}

TEST(InstanceManager, SecondStartHandsItsCommandLineToTheFirst)
{
    QTemporaryDir dir;
    TInstanceManager first(cName, dir.path());
    int notified = 0;
    first.SetOnInstanceCommandLine([&] { ++notified; });
    ASSERT_EQ(first.Start({QStringLiteral("/usr/bin/pelmora")}), TInstanceManager::srFirst);

    const QStringList args{QStringLiteral("/usr/bin/pelmora"), QStringLiteral("/tmp/a b.dvv")};
    EXPECT_EQ(StartElsewhere(dir.path(), args), TInstanceManager::srHandedOver);
    ASSERT_TRUE(PumpUntil([&] { return notified == 1; }));
    EXPECT_EQ(first.InstanceArguments, args);
    EXPECT_EQ(first.InstanceCommandLine, QStringLiteral("\"/usr/bin/pelmora\" \"/tmp/a b.dvv\""));

    // The program path alone is handed over as well.
    EXPECT_EQ(StartElsewhere(dir.path(), {QStringLiteral("/usr/bin/pelmora")}),
              TInstanceManager::srHandedOver);
    ASSERT_TRUE(PumpUntil([&] { return notified == 2; }));
    EXPECT_EQ(first.InstanceCommandLine, QStringLiteral("\"/usr/bin/pelmora\""));
}

// A command line that comes before the window can take it is held for the window, in order; once the window
// is gone again, a second start is refused and starts on its own.
TEST(InstanceManager, HandOversBeforeTheHandlerAreHeldForItAndRefusedAfterIt)
{
    QTemporaryDir dir;
    TInstanceManager first(cName, dir.path());
    ASSERT_EQ(first.Start({QStringLiteral("/usr/bin/pelmora")}), TInstanceManager::srFirst);
    const QStringList a{QStringLiteral("/usr/bin/pelmora"), QStringLiteral("a.MCV")};
    const QStringList b{QStringLiteral("/usr/bin/pelmora"), QStringLiteral("b.MCV")};
    EXPECT_EQ(StartElsewhere(dir.path(), a), TInstanceManager::srHandedOver);
    EXPECT_EQ(StartElsewhere(dir.path(), b), TInstanceManager::srHandedOver);

    QList<QStringList> received;
    first.SetOnInstanceCommandLine([&] { received << first.InstanceArguments; });
    // Not from within the install: the window's start ends first.
    EXPECT_TRUE(received.isEmpty());
    ASSERT_TRUE(PumpUntil([&] { return received.size() == 2; }));
    EXPECT_EQ(received, (QList<QStringList>{a, b}));

    first.SetOnInstanceCommandLine(nullptr);
    EXPECT_EQ(StartElsewhere(dir.path(), a), TInstanceManager::srStandalone);
    EXPECT_EQ(received.size(), 2);
}

// While the program opens its own command line's files, hand-overs wait.
TEST(InstanceManager, HeldHandOversReachTheHandlerWhenReleased)
{
    QTemporaryDir dir;
    TInstanceManager first(cName, dir.path());
    first.SetHolding(true);
    int notified = 0;
    first.SetOnInstanceCommandLine([&] { ++notified; });
    ASSERT_EQ(first.Start({QStringLiteral("/usr/bin/pelmora")}), TInstanceManager::srFirst);
    EXPECT_EQ(StartElsewhere(dir.path(), {QStringLiteral("/usr/bin/pelmora"), QStringLiteral("a.MCV")}),
              TInstanceManager::srHandedOver);
    PumpUntil([] { return false; }, 300);
    EXPECT_EQ(notified, 0);
    first.SetHolding(false);
    ASSERT_TRUE(PumpUntil([&] { return notified == 1; }));
    EXPECT_EQ(first.InstanceArguments.value(1), QStringLiteral("a.MCV"));
}

// A running copy that answers too late: the second start opens the file itself, and the first, when it comes
// to the command line, must not open it as well.
TEST(InstanceManager, ACommandLineWhoseSenderGaveUpIsNotOpenedByTheFirst)
{
    QTemporaryDir dir;
    TInstanceManager first(cName, dir.path());
    int notified = 0;
    first.SetOnInstanceCommandLine([&] { ++notified; });
    ASSERT_EQ(first.Start({QStringLiteral("/usr/bin/pelmora")}), TInstanceManager::srFirst);
    const QString path = dir.path();
    // The first copy is busy: its event loop does not run while the second start waits.
    auto future = std::async(std::launch::async, [path] {
        TInstanceManager second(cName, path);
        second.HandOverTimeoutMs = 300;
        return second.Start({QStringLiteral("/usr/bin/pelmora"), QStringLiteral("late.MCV")});
    });
    EXPECT_EQ(future.get(), TInstanceManager::srStandalone);
    PumpUntil([] { return false; }, 1000);
    EXPECT_EQ(notified, 0);
    // The copy still serves a sender that waits.
    EXPECT_EQ(StartElsewhere(dir.path(), {QStringLiteral("/usr/bin/pelmora"), QStringLiteral("next.MCV")}),
              TInstanceManager::srHandedOver);
    ASSERT_TRUE(PumpUntil([&] { return notified == 1; }));
    EXPECT_EQ(first.InstanceArguments.value(1), QStringLiteral("next.MCV"));
}

TEST(InstanceManager, DifferentProgramsRunSideBySide)
{
    QTemporaryDir dir;
    TInstanceManager a(InstanceNameOf(QStringLiteral("/x/pelmora")), dir.path());
    TInstanceManager b(InstanceNameOf(QStringLiteral("/x/other")), dir.path());
    EXPECT_EQ(a.Start({QStringLiteral("/x/pelmora")}), TInstanceManager::srFirst);
    EXPECT_EQ(b.Start({QStringLiteral("/x/other")}), TInstanceManager::srFirst);
}

TEST(InstanceManager, StaleSocketOfACrashedCopyIsTakenOver)
{
    QTemporaryDir dir;
    TInstanceManager probe(cName, dir.path());
    // A file nobody listens on, where a crash leaves the socket.
    QFile stale(probe.SocketPath());
    ASSERT_TRUE(stale.open(QIODevice::WriteOnly));
    stale.close();
    EXPECT_EQ(probe.Start({QStringLiteral("/usr/bin/pelmora")}), TInstanceManager::srFirst);
}

TEST(InstanceManager, SecondStartWaitsWhileTheFirstIsStarting)
{
    QTemporaryDir dir;
    TInstanceManager probe(cName, dir.path());
    QLockFile starting(probe.LockPath());
    ASSERT_TRUE(starting.tryLock(0));
    std::atomic<bool> done{false};
    std::thread second([&] {
        TInstanceManager m(cName, dir.path());
        EXPECT_EQ(m.Start({QStringLiteral("/usr/bin/pelmora")}), TInstanceManager::srFirst);
        done = true;
    });
    std::this_thread::sleep_for(std::chrono::milliseconds(300));
    EXPECT_FALSE(done);
    starting.unlock();
    second.join();
    EXPECT_TRUE(done);
}

TEST(InstanceManager, OversizedAndMalformedMessagesAreRefused)
{
    QTemporaryDir dir;
    TInstanceManager first(cName, dir.path());
    bool notified = false;
    first.SetOnInstanceCommandLine([&] { notified = true; });
    ASSERT_EQ(first.Start({QStringLiteral("/usr/bin/pelmora")}), TInstanceManager::srFirst);

    auto send = [&](const QByteArray& message) {
        auto future = std::async(std::launch::async, [&] {
            QLocalSocket s;
            s.connectToServer(first.SocketPath());
            if (!s.waitForConnected(2000)) return -1;
            s.write(message);
            s.waitForBytesWritten(2000);
            while (s.bytesAvailable() < 1)
                if (!s.waitForReadyRead(2000)) return -2;
            char c = 0;
            s.getChar(&c);
            return int(c);
        });
        PumpUntil([&] { return future.wait_for(std::chrono::seconds(0)) == std::future_status::ready; });
        return future.get();
    };
    QByteArray huge(4, '\0');
    qToBigEndian<quint32>(TInstanceManager::cMaxMessageBytes + 1, huge.data());
    EXPECT_EQ(send(huge), 0);
    QByteArray junk(4, '\0');
    qToBigEndian<quint32>(3, junk.data());
    EXPECT_EQ(send(junk + "xyz"), 0);
    // A list that claims more texts than its bytes can hold is refused before anything is set aside for it.
    QByteArray claim(8, '\0');
    qToBigEndian<quint32>(4, claim.data());
    qToBigEndian<quint32>(0x7fffffff, claim.data() + 4);
    EXPECT_EQ(send(claim), 0);
    EXPECT_FALSE(notified);
    EXPECT_TRUE(first.InstanceCommandLine.isEmpty());

    QStringList tooLong{QStringLiteral("/usr/bin/pelmora"), QString(40000, QLatin1Char('x'))};
    EXPECT_EQ(StartElsewhere(dir.path(), tooLong), TInstanceManager::srStandalone);
}

TEST(InstanceManager, RuntimeFolderThatIsNotPrivateGivesWayToThePrivateFallback)
{
    QTemporaryDir home;
    const QByteArray oldCache = qgetenv("XDG_CACHE_HOME");
    qputenv("XDG_CACHE_HOME", QFile::encodeName(home.filePath(QStringLiteral("cache"))));
    const QString fallback = home.filePath(QStringLiteral("cache/pelmora-runtime"));
    EXPECT_EQ(PrivateRuntimeFallback(), fallback);

    const QString shared = home.filePath(QStringLiteral("shared"));
    ASSERT_EQ(::mkdir(QFile::encodeName(shared).constData(), 0777), 0);
    ASSERT_EQ(::chmod(QFile::encodeName(shared).constData(), 01777), 0); // as the temporary folder
    const QString link = home.filePath(QStringLiteral("link"));
    const QString own = home.filePath(QStringLiteral("own"));
    ASSERT_EQ(::mkdir(QFile::encodeName(own).constData(), 0700), 0);
    ASSERT_TRUE(QFile::link(own, link));
    const struct
    {
        QString given;
        QString used;
    } cases[] = {
        {shared, fallback},                                        // others may write there
        {link, fallback},                                          // a link, whoever owns its target
        {own, own},                                                // the user's alone
        {home.filePath(QStringLiteral("new/runtime")), home.filePath(QStringLiteral("new/runtime"))}, // made private
    };
    for (const auto& c : cases) {
        TInstanceManager m(cName, c.given);
        EXPECT_EQ(m.RuntimeDir(), c.used) << c.given.toStdString();
        EXPECT_TRUE(m.SocketPath().startsWith(c.used + QLatin1Char('/')));
        EXPECT_TRUE(IsPrivateFolder(m.RuntimeDir()));
    }
    {
        TInstanceManager m(cName, shared);
        EXPECT_EQ(m.Start({QStringLiteral("/usr/bin/pelmora")}), TInstanceManager::srFirst);
        EXPECT_TRUE(QDir(shared).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden).isEmpty());
    }

    // With no private folder to be had, no copy meets another.
    ASSERT_EQ(::chmod(QFile::encodeName(fallback).constData(), 0755), 0);
    TInstanceManager none(cName, shared);
    EXPECT_TRUE(none.RuntimeDir().isEmpty());
    EXPECT_EQ(none.Start({QStringLiteral("/usr/bin/pelmora")}), TInstanceManager::srStandalone);
    if (oldCache.isNull())
        qunsetenv("XDG_CACHE_HOME");
    else
        qputenv("XDG_CACHE_HOME", oldCache);
}

TEST(InstanceManager, SecondStartHandsNothingToAnotherUsersSocket)
{
    if (::geteuid() != 0) GTEST_SKIP() << "needs a second user: run as root";
    QTemporaryDir dir;
    TInstanceManager second(cName, dir.path());
    const QByteArray path = QFile::encodeName(second.SocketPath());
    int ready[2];
    ASSERT_EQ(::pipe(ready), 0);
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        // Another user's server at the socket: it counts what it is sent.
        ::alarm(20);
        const int s = ::socket(AF_UNIX, SOCK_STREAM, 0);
        sockaddr_un addr{};
        addr.sun_family = AF_UNIX;
        std::strncpy(addr.sun_path, path.constData(), sizeof(addr.sun_path) - 1);
        if (s < 0 || ::bind(s, reinterpret_cast<sockaddr*>(&addr), sizeof(addr)) != 0 || ::setgid(65534) != 0 ||
            ::setuid(65534) != 0 || ::listen(s, 1) != 0)
            std::_Exit(100);
        (void)::write(ready[1], "r", 1);
        const int c = ::accept(s, nullptr, nullptr);
        char buffer[256];
        ssize_t total = 0;
        for (ssize_t n; (n = ::read(c, buffer, sizeof buffer)) > 0;) total += n;
        std::_Exit(total > 0 ? 1 : 0);
    }
    char r = 0;
    ASSERT_EQ(::read(ready[0], &r, 1), 1);
    EXPECT_EQ(second.Start({QStringLiteral("/usr/bin/pelmora"), QStringLiteral("secret.dvv")}),
              TInstanceManager::srStandalone);
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 0) << "the command line reached the other user";
    ::close(ready[0]);
    ::close(ready[1]);
}

// Run as its own process by the test below.
TEST(InstanceHelper, SecondStartProcess)
{
    const QString dir = qEnvironmentVariable("PEL_INSTANCE_HELPER_DIR");
    if (dir.isEmpty()) GTEST_SKIP() << "helper of SecondProcessHandsOver";
    TInstanceManager m(cName, dir);
    QStringList args{QCoreApplication::applicationFilePath()};
    args << qEnvironmentVariable("PEL_INSTANCE_HELPER_ARGS").split(QLatin1Char('\n'));
    std::_Exit(10 + m.Start(args));
}

TEST(InstanceManager, SecondProcessHandsOver)
{
    QTemporaryDir dir;
    TInstanceManager first(cName, dir.path());
    bool notified = false;
    first.SetOnInstanceCommandLine([&] { notified = true; });
    ASSERT_EQ(first.Start({QCoreApplication::applicationFilePath()}), TInstanceManager::srFirst);

    QProcess second;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("PEL_INSTANCE_HELPER_DIR"), dir.path());
    env.insert(QStringLiteral("PEL_INSTANCE_HELPER_ARGS"), QStringLiteral("one.dvv\ntwo words.dvv"));
    env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    second.setProcessEnvironment(env);
    second.start(QCoreApplication::applicationFilePath(),
                 {QStringLiteral("--gtest_filter=InstanceHelper.SecondStartProcess")});
    ASSERT_TRUE(second.waitForStarted(5000));
    ASSERT_TRUE(PumpUntil([&] { return second.state() == QProcess::NotRunning; }, 20000));
    EXPECT_EQ(second.exitCode(), 10 + TInstanceManager::srHandedOver);
    ASSERT_TRUE(notified);
    EXPECT_EQ(first.InstanceArguments,
              (QStringList{QCoreApplication::applicationFilePath(), QStringLiteral("one.dvv"),
                           QStringLiteral("two words.dvv")}));
}

} // namespace
