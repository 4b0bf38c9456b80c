#pragma once

// A small HTTP/1.1 server on 127.0.0.1 for the download tests: each request (request line and headers) is
// recorded and answered by the handler; a response may arrive in parts with pauses between. It answers at most
// a bounded number of requests and closes itself after a while, so a faulty test cannot leave it running.

#include <QByteArray>
#include <QList>
#include <QPointer>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTimer>

#include <functional>
#include <map>
#include <vector>

struct THttpRequest
{
    QByteArray Method, Target;
    std::map<QByteArray, QByteArray> Headers; // names in lower case
    bool Has(const char* name) const { return Headers.count(QByteArray(name)) > 0; }
    QByteArray Header(const char* name) const
    {
        const auto it = Headers.find(QByteArray(name));
        return it == Headers.end() ? QByteArray() : it->second;
    }
};

struct THttpResponse
{
    int Status = 200;
    QByteArray Reason = "OK";
    std::vector<std::pair<QByteArray, QByteArray>> Headers;
    QList<QByteArray> BodyParts; // sent one after another, PauseMs apart
    int PauseMs = 0;
    bool Silent = false; // never answers
    static THttpResponse Body(const QByteArray& body)
    {
        THttpResponse r;
        r.BodyParts = {body};
        return r;
    }
};

class TTestHttpServer : public QTcpServer
{
public:
    using THandler = std::function<THttpResponse(const THttpRequest&)>;

    explicit TTestHttpServer(THandler handler, int maxRequests = 20, int lifeMs = 20000)
        : FHandler(std::move(handler)), FMaxRequests(maxRequests)
    {
        listen(QHostAddress::LocalHost, 0);
        connect(this, &QTcpServer::newConnection, this, [this] {
            while (QTcpSocket* s = nextPendingConnection()) Serve(s);
        });
        QTimer::singleShot(lifeMs, this, [this] { close(); });
    }

    QString Url(const QString& path) const
    {
        return QStringLiteral("http://127.0.0.1:%1%2").arg(serverPort()).arg(path);
    }
    const std::vector<THttpRequest>& Requests() const { return FRequests; }

private:
    void Serve(QTcpSocket* socket)
    {
        socket->setParent(this);
        auto buffer = std::make_shared<QByteArray>();
        connect(socket, &QTcpSocket::readyRead, socket, [this, socket, buffer] {
            *buffer += socket->readAll();
            for (;;) {
                const qsizetype end = buffer->indexOf("\r\n\r\n");
                if (end < 0 || buffer->size() > 65536) return;
                const QByteArray head = buffer->left(end);
                buffer->remove(0, end + 4);
                if (int(FRequests.size()) >= FMaxRequests) {
                    socket->abort();
                    return;
                }
                THttpRequest request;
                const QList<QByteArray> lines = head.split('\n');
                const QList<QByteArray> first = lines.value(0).trimmed().split(' ');
                request.Method = first.value(0);
                request.Target = first.value(1);
                for (qsizetype i = 1; i < lines.size(); ++i) {
                    const qsizetype colon = lines[i].indexOf(':');
                    if (colon > 0)
                        request.Headers[lines[i].left(colon).trimmed().toLower()] = lines[i].mid(colon + 1).trimmed();
                }
                FRequests.push_back(request);
                Answer(socket, FHandler(request));
            }
        });
    }

    void Answer(QTcpSocket* socket, const THttpResponse& r)
    {
        if (r.Silent) return;
        qint64 length = 0;
        for (const QByteArray& part : r.BodyParts) length += part.size();
        QByteArray head = "HTTP/1.1 " + QByteArray::number(r.Status) + ' ' + r.Reason + "\r\n";
        for (const auto& [name, value] : r.Headers) head += name + ": " + value + "\r\n";
        head += "Content-Length: " + QByteArray::number(length) + "\r\n\r\n";
        socket->write(head);
        QPointer<QTcpSocket> guarded(socket);
        for (qsizetype i = 0; i < r.BodyParts.size(); ++i) {
            const QByteArray part = r.BodyParts[i];
            if (r.PauseMs == 0 || i == 0)
                socket->write(part);
            else
                QTimer::singleShot(int(i) * r.PauseMs, socket, [guarded, part] {
                    if (guarded) guarded->write(part);
                });
        }
    }

    THandler FHandler;
    int FMaxRequests;
    std::vector<THttpRequest> FRequests;
};
