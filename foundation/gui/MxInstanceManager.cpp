#include "foundation/gui/MxInstanceManager.h"

#include <QDataStream>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLocalServer>
#include <QLocalSocket>
#include <QLockFile>
#include <QStandardPaths>
#include <QVariant>
#include <QtEndian>

#include <cerrno>
#include <sys/socket.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

QString Quoted(const QString& s)
{
    return QLatin1Char('"') + s + QLatin1Char('"');
}

} // namespace

QByteArray EncodeInstanceMessage(const QStringList& arguments)
{
    QByteArray payload;
    QDataStream out(&payload, QIODevice::WriteOnly);
    out.setVersion(QDataStream::Qt_6_0);
    out << arguments;
    QByteArray message(4, '\0');
    qToBigEndian<quint32>(static_cast<quint32>(payload.size()), message.data());
    return message + payload;
}

bool DecodeInstanceMessage(const QByteArray& payload, QStringList& arguments)
{
    // The list is read item by item: the stream's own list reading reserves whatever count the peer names.
    QDataStream in(payload);
    in.setVersion(QDataStream::Qt_6_0);
    quint32 count = 0;
    in >> count;
    // Each text takes at least its 4-byte length.
    if (in.status() != QDataStream::Ok || count == 0 || count > quint32((payload.size() - 4) / 4)) return false;
    QStringList read;
    read.reserve(static_cast<qsizetype>(count));
    for (quint32 i = 0; i < count; ++i) {
        QString s;
        in >> s;
        if (in.status() != QDataStream::Ok) return false;
        read << s;
    }
    if (!in.atEnd()) return false;
    arguments = read;
    return true;
}

QString InstanceNameOf(const QString& programPath)
{
    return QFileInfo(programPath).fileName() + QStringLiteral("*7.0");
}

QString JoinCommandLine(const QStringList& arguments)
{
    QStringList parts;
    for (qsizetype i = 0; i < arguments.size(); ++i) {
        const QString& a = arguments[i];
        parts << ((i == 0 || a.isEmpty() || a.contains(QLatin1Char(' '))) ? Quoted(a) : a);
    }
    return parts.join(QLatin1Char(' '));
}

bool PeerAccepted(std::optional<uid_t> peerUid, uid_t ownUid)
{
    return peerUid.has_value() && *peerUid == ownUid;
}

std::optional<uid_t> PeerUid(qintptr socketDescriptor)
{
    ucred cred{};
    socklen_t len = sizeof(cred);
    if (socketDescriptor < 0 ||
        getsockopt(static_cast<int>(socketDescriptor), SOL_SOCKET, SO_PEERCRED, &cred, &len) != 0 ||
        len != sizeof(cred))
        return std::nullopt;
    return cred.uid;
}

bool IsPrivateFolder(const QString& path)
{
    struct stat st{};
    return !path.isEmpty() && ::lstat(QFile::encodeName(path).constData(), &st) == 0 && S_ISDIR(st.st_mode) &&
           st.st_uid == ::geteuid() && (st.st_mode & 077) == 0;
}

namespace {

// The folder, made private when this call creates it; empty when it is not
// the user's alone, since whoever else can write there can plant a socket.
QString PrivateFolder(const QString& path)
{
    if (path.isEmpty()) return QString();
    const QByteArray name = QFile::encodeName(path);
    if (::mkdir(name.constData(), 0700) != 0 && errno != EEXIST) {
        const QFileInfo info(path);
        if (!QDir().mkpath(info.absolutePath())) return QString();
        if (::mkdir(name.constData(), 0700) != 0 && errno != EEXIST) return QString();
    }
    return IsPrivateFolder(path) ? path : QString();
}

} // namespace

QString PrivateRuntimeFallback()
{
    const QString cache = QStandardPaths::writableLocation(QStandardPaths::GenericCacheLocation);
    return cache.isEmpty() ? QString() : QDir(cache).filePath(QStringLiteral("pelmora-runtime"));
}

TInstanceManager::TInstanceManager(const QString& instanceName, const QString& runtimeDir, QObject* parent)
    : QObject(parent), FInstanceName(instanceName)
{
    const QString wanted =
        runtimeDir.isEmpty() ? QStandardPaths::writableLocation(QStandardPaths::RuntimeLocation) : runtimeDir;
    FRuntimeDir = PrivateFolder(wanted);
    if (FRuntimeDir.isEmpty()) FRuntimeDir = PrivateFolder(PrivateRuntimeFallback());
}

TInstanceManager::~TInstanceManager()
{
    if (FServer) FServer->close();
}

QString TInstanceManager::SocketPath() const
{
    if (FRuntimeDir.isEmpty()) return QString();
    // The folder is the user's own; the uid in the name is a second fence.
    return QDir(FRuntimeDir).filePath(FInstanceName + QLatin1Char('-') + QString::number(getuid()));
}

QString TInstanceManager::LockPath() const
{
    return SocketPath() + QStringLiteral(".lock");
}

TInstanceManager::TStartResult TInstanceManager::Start(const QStringList& arguments)
{
    // Without a folder of the user's own there is no safe meeting place.
    if (FRuntimeDir.isEmpty()) return srStandalone;
    QLockFile lock(LockPath());
    // A lock left by a crashed copy names a dead process and is taken over.
    if (!lock.tryLock(cLockWaitMs)) return srStandalone;
    switch (HandOver(arguments)) {
    case hoDone:
        return srHandedOver;
    case hoRefused:
        // A running copy that did not take the command line keeps its socket.
        return srStandalone;
    case hoNoServer:
        break;
    }
    return Listen() ? srFirst : srStandalone;
}

TInstanceManager::THandOver TInstanceManager::HandOver(const QStringList& arguments) const
{
    QLocalSocket socket;
    socket.connectToServer(SocketPath());
    if (!socket.waitForConnected(HandOverTimeoutMs))
        return socket.error() == QLocalSocket::SocketTimeoutError ? hoRefused : hoNoServer;
    // The command line goes only to a copy of the same user.
    if (!PeerAccepted(PeerUid(socket.socketDescriptor()), getuid())) return hoRefused;
    const QByteArray message = EncodeInstanceMessage(arguments);
    if (message.size() - 4 > static_cast<qsizetype>(cMaxMessageBytes)) return hoRefused;
    socket.write(message);
    if (!socket.waitForBytesWritten(HandOverTimeoutMs)) return hoRefused;
    while (socket.bytesAvailable() < 1)
        if (!socket.waitForReadyRead(HandOverTimeoutMs)) return hoRefused;
    char reply = 0;
    if (!socket.getChar(&reply) || reply <= 0) return hoRefused;
    // Only the confirmation makes the command line the running copy's: without it, it is dropped there.
    socket.putChar(1);
    socket.flush();
    if (socket.bytesToWrite() > 0 && !socket.waitForBytesWritten(HandOverTimeoutMs)) return hoRefused;
    return hoDone;
}

bool TInstanceManager::Listen()
{
    FServer = std::make_unique<QLocalServer>();
    FServer->setSocketOptions(QLocalServer::UserAccessOption);
    // Nobody answered, so a socket file left behind is stale.
    QLocalServer::removeServer(SocketPath());
    if (!FServer->listen(SocketPath())) {
        FServer.reset();
        return false;
    }
    connect(FServer.get(), &QLocalServer::newConnection, this, &TInstanceManager::OnNewConnection);
    return true;
}

void TInstanceManager::OnNewConnection()
{
    while (QLocalSocket* socket = FServer->nextPendingConnection()) {
        connect(socket, &QLocalSocket::disconnected, socket, &QObject::deleteLater);
        if (!PeerAccepted(PeerUid(socket->socketDescriptor()), getuid())) {
            socket->abort();
            socket->deleteLater();
            continue;
        }
        connect(socket, &QLocalSocket::readyRead, this, [this, socket] { OnReadyRead(socket); });
        if (socket->bytesAvailable() > 0) OnReadyRead(socket);
    }
}

namespace {
// The command line a socket's peer was told is taken, until it confirms.
const char* const cTakenProperty = "pelTakenArguments";
} // namespace

void TInstanceManager::OnReadyRead(QLocalSocket* socket)
{
    const QVariant taken = socket->property(cTakenProperty);
    if (taken.isValid()) {
        char confirmed = 0;
        if (!socket->getChar(&confirmed)) return;
        socket->setProperty(cTakenProperty, QVariant());
        socket->disconnectFromServer();
        if (confirmed == 1) Received(taken.toStringList());
        return;
    }
    if (socket->bytesAvailable() < 4) return;
    char head[4];
    socket->peek(head, 4);
    const quint32 count = qFromBigEndian<quint32>(head);
    if (count > cMaxMessageBytes) {
        socket->putChar(0);
        socket->disconnectFromServer();
        return;
    }
    if (socket->bytesAvailable() < 4 + static_cast<qint64>(count)) return;
    socket->read(4);
    QStringList arguments;
    // Once the window is gone nothing could open the files: the sender opens them itself.
    const bool ok = DecodeInstanceMessage(socket->read(count), arguments) && !FHandlerGone;
    socket->putChar(ok ? 1 : 0);
    socket->flush();
    if (!ok) {
        socket->disconnectFromServer();
        return;
    }
    // A peer that disconnects without confirming gave up waiting and opens the files itself.
    socket->setProperty(cTakenProperty, arguments);
    if (socket->bytesAvailable() > 0) OnReadyRead(socket);
}

void TInstanceManager::Received(const QStringList& arguments)
{
    if (FHandlerGone) return;
    if (!FOnInstanceCommandLine || FHolding) {
        // Came before the window: it gets it once it is there.
        FHeld.push_back(arguments);
        return;
    }
    InstanceArguments = arguments;
    InstanceCommandLine = JoinCommandLine(arguments);
    // A copy: the handler may replace itself.
    const std::function<void()> handler = FOnInstanceCommandLine;
    handler();
}

void TInstanceManager::SetOnInstanceCommandLine(std::function<void()> handler)
{
    if (!handler) {
        if (FOnInstanceCommandLine) FHandlerGone = true;
        FOnInstanceCommandLine = nullptr;
        return;
    }
    FOnInstanceCommandLine = std::move(handler);
    FHandlerGone = false;
    SetHolding(FHolding);
}

void TInstanceManager::SetHolding(bool holding)
{
    FHolding = holding;
    // From the event loop, so that whoever releases them ends its own work first.
    if (!FHolding && FOnInstanceCommandLine && !FHeld.empty())
        QMetaObject::invokeMethod(this, [this] { DeliverHeld(); }, Qt::QueuedConnection);
}

void TInstanceManager::DeliverHeld()
{
    while (!FHeld.empty() && FOnInstanceCommandLine && !FHolding) {
        const QStringList arguments = FHeld.front();
        FHeld.pop_front();
        Received(arguments);
    }
}
