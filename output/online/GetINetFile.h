#pragma once

// One HTTP resource fetched into memory, blocking the caller (a local event loop without user input and the
// busy cursor), through the proxy the environment names (http_proxy, https_proxy, no_proxy; a host name without
// a dot goes direct). A proxy that asks for credentials (407) gets them through the password prompt, again until
// the user cancels. Credentials go to the proxy only, never onto a request to the server, and live in memory
// for the object's life. Redirects are not followed.

#include <QByteArray>
#include <QNetworkProxy>
#include <QString>
#include <QStringList>
#include <QUrl>

#include <functional>

// The largest body refused: the body must be shorter than this.
constexpr qint64 cINetBufferSize = 262144;

class tCustomINetDownload
{
public:
    tCustomINetDownload();
    virtual ~tCustomINetDownload() = default;
    tCustomINetDownload(const tCustomINetDownload&) = delete;
    tCustomINetDownload& operator=(const tCustomINetDownload&) = delete;

    virtual QString GetFileURL() const { return FFileURL; }
    virtual QString GetFileName() const { return FFileName; }

    QString UserName() const { return FUserName; }
    void SetUserName(const QString& value) { FUserName = value; }
    QString Password() const { return FPassword; }
    void SetPassword(const QString& value) { FPassword = value; }
    QString ErrorMessage() const { return FErrorMessage; }
    quint32 Status() const { return FStatus; }
    QString Host() const { return FHost; }
    QString Path() const { return FPath; }
    int Port() const { return FPort; }
    // 0: none, 3: HTTP, 4: HTTPS (the numbers the original platform gave them).
    int Scheme() const { return FScheme; }

    // When set, a received body it refuses is not accepted.
    std::function<bool(const QByteArray& block)> OnCheckBlock;
    // Without an answer or further data for this long a transfer ends (the setting "Online"/"TransferTimeout",
    // seconds, 30 by default).
    int TransferTimeoutMs;

    // The whole body, when it is 1 to 262,143 bytes long and accepted; else false with Status and ErrorMessage.
    bool DownloadToBuffer(QByteArray& block);
    // Asks for the proxy's credentials, pre-filled; false when the user cancels.
    virtual bool AskPassword();
    bool CheckBlock(const QByteArray& block) const;

    // The password prompt: the GUI installs the authentication dialog; without one AskPassword cancels.
    using TPasswordPrompt = std::function<bool(QString& userName, QString& password)>;
    static void SetPasswordPrompt(TPasswordPrompt prompt);
    // How many connections the object opened (tests: an empty address opens none).
    int ConnectionsOpened() const { return FConnections; }

protected:
    void InitFileURL(const QString& url);
    QString FFileURL;
    QString FFileName;

private:
    bool Connect(const QString& url, QByteArray& body);

    QString FUserName;
    QString FPassword;
    QString FErrorMessage;
    quint32 FStatus = 0;
    QString FHost;
    QString FPath;
    int FPort = 80;
    int FScheme = 0;
    int FConnections = 0;
};

class tINetDownload : public tCustomINetDownload
{
public:
    void SetFileURL(const QString& url);
    // The body as text (UTF-8), split into lines; cleared and false on failure.
    bool GetText(QStringList& lines);
};

// The proxy the environment names for a URL: http_proxy for "http", https_proxy (or HTTPS_PROXY) for "https";
// none for a host listed in no_proxy ("*" for all, a domain for itself and its sub-domains) or a host name
// without a dot. (The upper-case HTTP_PROXY is not read: a CGI environment sets it from a request header.)
QNetworkProxy EnvironmentProxyFor(const QUrl& url);
// A bare host ("example.com/x") as "https://example.com/x"; anything with a scheme as it is; empty stays empty.
QString WithDefaultScheme(const QString& address);
