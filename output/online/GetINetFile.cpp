/*
 * Fetches one HTTP or HTTPS resource into memory while the caller waits. GetText calls
 * DownloadToBuffer, which runs Connect and repeats it with newly entered credentials as long as
 * the outcome is 407. Connect leaves its result in FStatus and FErrorMessage, which each attempt
 * resets. The address is split by InitFileURL for the accessors only; Connect parses the full
 * address again. The password prompt is shared by all objects of the process, while credentials
 * belong to the single object.
 */
#include "output/online/GetINetFile.h"

#include "foundation/settings/uRegisterOptions.h"
#include "foundation/ui/UiService.h"

#include <QCoreApplication>
#include <QEventLoop>
#include <QFileInfo>
#include <QNetworkAccessManager>
#include <QNetworkProxyFactory>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QAuthenticator>
#include <QRegularExpression>
#include <QTimer>

#include <memory>

namespace {

// A function-local static, so the prompt exists from its first use, whichever of setter and
// download comes first.
tCustomINetDownload::TPasswordPrompt& Prompt()
{
    static tCustomINetDownload::TPasswordPrompt prompt;
    return prompt;
}

class TEnvironmentProxyFactory : public QNetworkProxyFactory
{
public:
    // The environment is read at each query, so a changed variable counts without a new object.
    QList<QNetworkProxy> queryProxy(const QNetworkProxyQuery& query) override
    {
        return {EnvironmentProxyFor(query.url())};
    }
};

// Expects host in lower case; only the entries are lowered here. With the entry ".intern.net" the
// dot is removed, then "intern.net" matches itself and "a.intern.net".
bool HostListed(const QString& host, const QByteArray& list)
{
    for (const QByteArray& raw : list.split(',')) {
        QString entry = QString::fromLocal8Bit(raw.trimmed()).toLower();
        if (entry == QLatin1String("*")) return true;
        const qsizetype colon = entry.lastIndexOf(u':');
        // Cuts a port: "example.com:8080" becomes "example.com". An entry with brackets or several
        // colons is an IPv6 address and stays whole.
        if (colon > 0 && !entry.contains(u']') && entry.count(u':') == 1) entry.truncate(colon);
        while (entry.startsWith(u'.')) entry.remove(0, 1);
        if (entry.isEmpty()) continue;
        // The dot put before the entry keeps "notexample.com" from matching "example.com".
        if (host == entry || host.endsWith(u'.' + entry)) return true;
    }
    return false;
}

} // namespace

QNetworkProxy EnvironmentProxyFor(const QUrl& url)
{
    const QString host = url.host().toLower();
    // "<local>": a name without a dot is a machine of the local network. (An IPv6 address has no dots either.)
    if (host.isEmpty() || (!host.contains(u'.') && !host.contains(u':'))) return QNetworkProxy::NoProxy;
    QByteArray noProxy = qgetenv("no_proxy");
    // The upper-case name counts only when the lower-case one is unset or empty.
    if (noProxy.isEmpty()) noProxy = qgetenv("NO_PROXY");
    if (HostListed(host, noProxy)) return QNetworkProxy::NoProxy;
    QByteArray setting;
    if (url.scheme() == QLatin1String("https")) {
        setting = qgetenv("https_proxy");
        if (setting.isEmpty()) setting = qgetenv("HTTPS_PROXY");
    } else {
        setting = qgetenv("http_proxy");
    }
    setting = setting.trimmed();
    if (setting.isEmpty()) return QNetworkProxy::NoProxy;
    QUrl proxy(QString::fromLocal8Bit(setting.contains("://") ? setting : "http://" + setting));
    if (!proxy.isValid() || proxy.host().isEmpty()) return QNetworkProxy::NoProxy;
    // A setting that names no port gets 1080.
    return QNetworkProxy(QNetworkProxy::HttpProxy, proxy.host(), quint16(proxy.port(1080)), proxy.userName(),
                         proxy.password());
}

QString WithDefaultScheme(const QString& address)
{
    const QString a = address.trimmed();
    if (a.isEmpty() || a.contains(QLatin1String("://"))) return a;
    return QStringLiteral("https://") + a;
}

// The setting is in seconds and the member in milliseconds: 30 becomes 30000.
tCustomINetDownload::tCustomINetDownload()
    : TransferTimeoutMs(RegReadInt(QStringLiteral("Online"), QStringLiteral("TransferTimeout"), 30) * 1000)
{
}

void tCustomINetDownload::SetPasswordPrompt(TPasswordPrompt prompt)
{
    Prompt() = std::move(prompt);
}

void tCustomINetDownload::InitFileURL(const QString& url)
{
    FPort = 80;
    FHost.clear();
    FPath.clear();
    FScheme = 0;
    if (url.isEmpty()) return;
    const QUrl u(url);
    FHost = u.host();
    FScheme = u.scheme() == QLatin1String("https") ? 4 : u.scheme() == QLatin1String("http") ? 3 : 0;
    // An address without a port gets its scheme's default: 443 for HTTPS, otherwise 80.
    FPort = u.port(FScheme == 4 ? 443 : 80);
    FPath = u.path(QUrl::FullyEncoded) + (u.hasQuery() ? u'?' + u.query(QUrl::FullyEncoded) : QString());
}

bool tCustomINetDownload::CheckBlock(const QByteArray& block) const
{
    return OnCheckBlock ? OnCheckBlock(block) : true;
}

// The prompt works on copies, so a cancelled dialog leaves the stored credentials as they were.
bool tCustomINetDownload::AskPassword()
{
    if (!Prompt()) return false;
    QString user = FUserName, password = FPassword;
    if (!Prompt()(user, password)) return false;
    FUserName = user;
    FPassword = password;
    return true;
}

// One attempt. A false result with FStatus 407 tells DownloadToBuffer that new credentials may
// help; any other failure is final.
bool tCustomINetDownload::Connect(const QString& url, QByteArray& body)
{
    FStatus = 0;
    FErrorMessage.clear();
    body.clear();
    if (url.isEmpty()) return false;
    const QUrl address(url);
    if (!address.isValid() || (address.scheme() != QLatin1String("http") && address.scheme() != QLatin1String("https")))
        return false;
    // Counted after the address checks, so an empty or unsupported address opens no connection.
    ++FConnections;
    // A manager of its own per connection: credentials a proxy refused are not kept for the next attempt.
    QNetworkAccessManager manager;
    // The manager takes ownership of the factory.
    manager.setProxyFactory(new TEnvironmentProxyFactory);
    manager.setRedirectPolicy(QNetworkRequest::ManualRedirectPolicy);
    // The unique_ptr below owns the reply; automatic deletion would free it a second time.
    manager.setAutoDeleteReplies(false);
    QNetworkRequest request(address);
    const QString agent = QFileInfo(QCoreApplication::applicationFilePath()).fileName();
    request.setRawHeader("Accept", "text/html, */*");
    request.setHeader(QNetworkRequest::UserAgentHeader, agent);
    request.setAttribute(QNetworkRequest::CacheLoadControlAttribute, QNetworkRequest::AlwaysNetwork);
    request.setAttribute(QNetworkRequest::Http2AllowedAttribute, false);

    bool offered = false;
    QObject::connect(&manager, &QNetworkAccessManager::proxyAuthenticationRequired,
                     [this, &offered](const QNetworkProxy&, QAuthenticator* auth) {
                         // Offered once; refused credentials end the attempt with 407, and the user is asked.
                         if (offered || (FUserName.isEmpty() && FPassword.isEmpty())) return;
                         offered = true;
                         auth->setUser(FUserName);
                         auth->setPassword(FPassword);
                     });
    // A server asking for credentials gets none: they are the proxy's.
    QObject::connect(&manager, &QNetworkAccessManager::authenticationRequired, [](QNetworkReply*, QAuthenticator*) {});

    // Declared after the manager, so the reply is destroyed before it.
    std::unique_ptr<QNetworkReply> reply(manager.get(request));
    QEventLoop loop;
    QTimer timer;
    timer.setSingleShot(true);
    bool timedOut = false, tooLong = false;
    QObject::connect(&timer, &QTimer::timeout, [&] {
        timedOut = true;
        reply->abort();
    });
    QObject::connect(reply.get(), &QNetworkReply::readyRead, [&] {
        // Restarted with each piece of data: the limit is on silence, not on the length of the
        // whole transfer.
        timer.start(TransferTimeoutMs);
        // The body is read as it arrives, and reading stops at the size that is refused anyway.
        body += reply->read(cINetBufferSize - body.size());
        if (body.size() >= cINetBufferSize) {
            tooLong = true;
            reply->abort();
        }
    });
    QObject::connect(reply.get(), &QNetworkReply::finished, &loop, &QEventLoop::quit);
    timer.start(TransferTimeoutMs);
    // A reply that is already finished emits no further signal, and nothing would end the loop.
    if (!reply->isFinished()) loop.exec(QEventLoop::ExcludeUserInputEvents);
    timer.stop();
    // Fetches what arrived after the last readyRead.
    if (!tooLong && reply->bytesAvailable() > 0) body += reply->read(cINetBufferSize - body.size());

    FStatus = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toUInt();
    // A proxy can refuse without a status reaching the reply, as when tunnelling HTTPS; the error
    // then stands for 407 so that the user is still asked.
    if (FStatus == 0 && reply->error() == QNetworkReply::ProxyAuthenticationRequiredError) FStatus = 407;
    if (timedOut) {
        FErrorMessage = QStringLiteral("The server did not answer within %1 s.").arg(TransferTimeoutMs / 1000.0);
        return false;
    }
    if (FStatus == 0) return false;
    // Redirects fail here too, since they are not followed: a 302 gives its reason phrase "Found"
    // as the message.
    if (FStatus >= 300) {
        const QString reason = reply->attribute(QNetworkRequest::HttpReasonPhraseAttribute).toString().left(4096);
        FErrorMessage = reason.isEmpty() ? QStringLiteral("Error %1").arg(FStatus) : reason;
        body.clear();
        return false;
    }
    if (tooLong) body.append('\0'); // marks the body as refused by its size
    // The abort itself leaves an error on the reply, so an overlong body passes here and
    // DownloadToBuffer refuses it by its size, with the status kept.
    return reply->error() == QNetworkReply::NoError || tooLong;
}

// The block is filled only after all checks have passed; on every failure it is empty.
bool tCustomINetDownload::DownloadToBuffer(QByteArray& block)
{
    block.clear();
    FStatus = 0;
    FErrorMessage.clear();
    TBusyCursorGuard busy;
    try {
        QByteArray body;
        bool connected = Connect(GetFileURL(), body);
        // The first attempt uses the credentials already stored. The loop ends when the user
        // cancels or the status is no longer 407.
        while (!connected && FStatus == 407) {
            if (!AskPassword()) break;
            connected = Connect(GetFileURL(), body);
        }
        if (!connected) return false;
        if (body.isEmpty() || body.size() >= cINetBufferSize || !CheckBlock(body)) return false;
        block = body;
        FErrorMessage.clear();
        return true;
    } catch (const std::exception& e) {
        FErrorMessage = QString::fromLocal8Bit(e.what());
        return false;
    }
}

void tINetDownload::SetFileURL(const QString& url)
{
    FFileURL = url;
    InitFileURL(url);
}

bool tINetDownload::GetText(QStringList& lines)
{
    QByteArray block;
    lines.clear();
    if (!DownloadToBuffer(block)) return false;
    // The pair "\r\n" is tried first; otherwise a Windows line break would count as two and add an
    // empty line.
    lines = QString::fromUtf8(block).split(QRegularExpression(QStringLiteral("\r\n|\n|\r")));
    // A last line break ends the last line; it starts no empty one.
    if (!lines.isEmpty() && lines.back().isEmpty()) lines.removeLast();
    return true;
}
