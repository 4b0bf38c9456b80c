#pragma once

#include <QObject>
#include <QString>
#include <QStringList>
#include <deque>
#include <functional>
#include <memory>
#include <optional>
#include <sys/types.h>

class QLocalServer;
class QLocalSocket;
class QLockFile;

// One running copy of the program per user and desktop. A per-user lock file
// stands in for a named mutex (a second start that comes while the first is
// still starting waits for it; a lock left by a crashed copy is cleared), a
// per-user local socket in the user's runtime folder for the hidden window:
// a second start hands its command line to the running copy and ends.
//
// Wire format: a 32-bit big-endian byte count, then the arguments (program
// path first) as a QDataStream'd QStringList; the reply is one byte, 1 for
// taken; a taken command line counts only once the sender confirms it with
// one byte 1. A sender that gave up waiting never confirms, opens the files
// itself, and the running copy drops the command line when it comes to it.
class TInstanceManager : public QObject
{
    Q_OBJECT

public:
    enum TStartResult
    {
        srFirst,      // this is the running copy now
        srHandedOver, // the command line went to the running copy: end now
        srStandalone  // no hand-over possible: start as an ordinary copy
    };

    // instanceName: see InstanceNameOf. runtimeDir: where lock and socket
    // live; empty = the user's runtime folder. A folder that is not private
    // gives way to PrivateRuntimeFallback; without one the start is standalone.
    explicit TInstanceManager(const QString& instanceName, const QString& runtimeDir = QString(),
                              QObject* parent = nullptr);
    ~TInstanceManager() override;

    // arguments: the full command line, program path first.
    TStartResult Start(const QStringList& arguments);

    QString InstanceName() const { return FInstanceName; }
    QString RuntimeDir() const { return FRuntimeDir; }
    QString SocketPath() const;
    QString LockPath() const;

    // The last command line received from a second start: the program path in
    // double quotes, then the arguments, each quoted when it holds a blank.
    QString InstanceCommandLine;
    QStringList InstanceArguments;
    // Runs on the main thread when a command line arrived. Command lines that
    // came before the first handler are held and reach it, in order, from the
    // event loop; once the handler is taken away again (the window is gone),
    // further command lines are refused, so that their senders start on
    // their own.
    void SetOnInstanceCommandLine(std::function<void()> handler);
    const std::function<void()>& OnInstanceCommandLine() const { return FOnInstanceCommandLine; }
    // While holding, command lines are kept for later as before a handler; the
    // program holds them until it has opened the files of its own command line.
    void SetHolding(bool holding);

    // The most a hand-over may carry.
    static constexpr quint32 cMaxMessageBytes = 64 * 1024;
    static constexpr int cLockWaitMs = 50000;
    int HandOverTimeoutMs = 5000;

private:
    void OnNewConnection();
    void OnReadyRead(QLocalSocket* socket);
    void Received(const QStringList& arguments);
    void DeliverHeld();
    enum THandOver
    {
        hoNoServer,
        hoDone,
        hoRefused
    };
    THandOver HandOver(const QStringList& arguments) const;
    bool Listen();

    QString FInstanceName;
    QString FRuntimeDir;
    std::unique_ptr<QLocalServer> FServer;
    std::function<void()> FOnInstanceCommandLine;
    bool FHandlerGone = false;
    bool FHolding = false;
    std::deque<QStringList> FHeld;
};

// A directory, not a link, of the current user that nobody else may enter.
bool IsPrivateFolder(const QString& path);
// Where lock and socket live when the runtime folder is missing or not
// private: a folder below the user's cache folder, never a shared one.
QString PrivateRuntimeFallback();

// The hand-over message (byte count and payload) and the payload's reading; false for a payload that is not
// exactly one non-empty argument list.
QByteArray EncodeInstanceMessage(const QStringList& arguments);
bool DecodeInstanceMessage(const QByteArray& payload, QStringList& arguments);

// The program file's name, "*" and "7.0" (tez*7.0 for a program file tez).
QString InstanceNameOf(const QString& programPath);

// The command line as one text: the program path in double quotes, then the
// arguments, each in double quotes when it is empty or holds a blank.
QString JoinCommandLine(const QStringList& arguments);

// Only peers of the same user are served; unknown credentials are refused.
bool PeerAccepted(std::optional<uid_t> peerUid, uid_t ownUid);
// The uid at the other end of a connected local socket; none when the
// system does not tell.
std::optional<uid_t> PeerUid(qintptr socketDescriptor);
