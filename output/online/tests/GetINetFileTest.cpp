/*
 * Runs the downloader against small local servers, one playing the web server and one the proxy,
 * and compares the block, status, message and recorded requests with what is expected. The
 * environment's proxy variables and the password prompt belong to the whole process, so the
 * fixture clears both before each test and puts the variables back afterwards. The proxy rules are
 * also checked directly, without a connection.
 */
#include "output/online/GetINetFile.h"
#include "output/online/tests/TestHttpServer.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFileInfo>

#include <gtest/gtest.h>

namespace {

// The proxy variables of the test's environment are set by each test and restored afterwards.
class Download : public ::testing::Test
{
protected:
    void SetUp() override
    {
        for (const char* name : cNames) {
            // The value is saved before the variable is removed; a proxy set on the build machine
            // would otherwise take part in the tests.
            FSaved.emplace_back(name, qgetenv(name));
            qunsetenv(name);
        }
        tCustomINetDownload::SetPasswordPrompt(nullptr);
    }
    void TearDown() override
    {
        for (const auto& [name, value] : FSaved)
            if (value.isEmpty()) qunsetenv(name); else qputenv(name, value);
        // A test's prompt holds references to its local variables and must not outlive it.
        tCustomINetDownload::SetPasswordPrompt(nullptr);
    }
    // The variables that the proxy choice reads; one added there must be added here too.
    static constexpr const char* cNames[] = {"http_proxy", "https_proxy", "HTTPS_PROXY", "no_proxy", "NO_PROXY"};
    std::vector<std::pair<const char*, QByteArray>> FSaved;
};

// Every 97th byte differs from the filler: index 0 gets 'a', index 97 gets 't' (97 % 26 = 19). A
// lost or shifted piece therefore shows in the comparison, not only in the length.
QByteArray Bytes(qsizetype n)
{
    QByteArray b(n, 'x');
    for (qsizetype i = 0; i < n; i += 97) b[i] = char('a' + i % 26);
    return b;
}

} // namespace

TEST_F(Download, AnEmptyAddressOpensNothing)
{
    tINetDownload d;
    d.SetFileURL(QString());
    // Old content, to show that a failed call clears the list too.
    QStringList lines{QStringLiteral("kept")};
    EXPECT_FALSE(d.GetText(lines));
    EXPECT_TRUE(lines.isEmpty());
    EXPECT_EQ(d.Status(), 0u);
    EXPECT_TRUE(d.ErrorMessage().isEmpty());
    EXPECT_EQ(d.ConnectionsOpened(), 0);
    EXPECT_EQ(d.Port(), 80);
    EXPECT_TRUE(d.Host().isEmpty());
    // Only splits the address; nothing is requested from this host.
    d.SetFileURL(QStringLiteral("http://example.com:8081/MxVersion/DEVAVUInfo.txt?x=1"));
    EXPECT_EQ(d.Host(), QStringLiteral("example.com"));
    EXPECT_EQ(d.Port(), 8081);
    EXPECT_EQ(d.Path(), QStringLiteral("/MxVersion/DEVAVUInfo.txt?x=1"));
    EXPECT_EQ(d.Scheme(), 3);
}

TEST_F(Download, AnswersAreAcceptedOrRefusedByStatusAndSize)
{
    // Mixes both kinds of line break, a two-byte UTF-8 character and a last line without a break.
    const QByteArray text = "Kopf\tZeile\r\nDEVAVU \xC3\xA4\t7.0.1.2\nletzte";
    TTestHttpServer server([&](const THttpRequest& r) {
        const QByteArray path = r.Target;
        if (path == "/404") return THttpResponse{404, "Not Found", {}, {"gone"}};
        // The target exists, so a followed redirect would show up as status 200 with a body.
        if (path == "/302") return THttpResponse{302, "Found", {{"Location", "/text"}}, {}};
        // The empty reason phrase brings out the substitute message "Error 500".
        if (path == "/500") return THttpResponse{500, "", {}, {}};
        // Exactly 262,144 bytes is the smallest refused body; the next case, one byte shorter, is
        // the largest accepted one.
        if (path == "/cap") return THttpResponse::Body(Bytes(cINetBufferSize));
        if (path == "/below") return THttpResponse::Body(Bytes(cINetBufferSize - 1));
        if (path == "/empty") return THttpResponse::Body({});
        // Three pieces with pauses between them must be joined in order, across several reads.
        if (path == "/parts") {
            THttpResponse p = THttpResponse::Body("first\n");
            p.BodyParts << "second\r\n" << "third";
            p.PauseMs = 50;
            return p;
        }
        return THttpResponse::Body(text);
    });
    ASSERT_TRUE(server.isListening());
    struct TCase
    {
        const char* Path;
        bool Ok;
        quint32 Status;
        const char* Message;
        QByteArray Body;
    };
    const TCase cases[] = {
        {"/text", true, 200, "", text},
        {"/404", false, 404, "Not Found", {}},
        {"/302", false, 302, "Found", {}},
        {"/500", false, 500, "Error 500", {}},
        {"/cap", false, 200, "", {}},
        {"/below", true, 200, "", Bytes(cINetBufferSize - 1)},
        {"/empty", false, 200, "", {}},
        {"/parts", true, 200, "", "first\nsecond\r\nthird"},
    };
    // One object serves all the cases, so a status or message left over from an earlier one would
    // be noticed: "/cap" must have an empty message right after "/500" set one.
    tINetDownload d;
    // Credentials set on the object never reach the server.
    d.SetUserName(QStringLiteral("anna"));
    d.SetPassword(QStringLiteral("geheim"));
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Path);
        d.SetFileURL(server.Url(QString::fromLatin1(c.Path)));
        // Must be gone after the call, whether the download succeeds or fails.
        QByteArray block("old");
        EXPECT_EQ(d.DownloadToBuffer(block), c.Ok);
        EXPECT_EQ(d.Status(), c.Status);
        EXPECT_EQ(d.ErrorMessage(), QString::fromLatin1(c.Message));
        EXPECT_EQ(block, c.Body);
    }
    d.SetFileURL(server.Url(QStringLiteral("/text")));
    QStringList lines;
    ASSERT_TRUE(d.GetText(lines));
    EXPECT_EQ(lines, (QStringList{QStringLiteral("Kopf\tZeile"), QStringLiteral("DEVAVU ä\t7.0.1.2"),
                                  QStringLiteral("letzte")}));
    // The redirect was not followed: one request per download.
    ASSERT_EQ(server.Requests().size(), std::size(cases) + 1);
    for (const THttpRequest& r : server.Requests()) {
        EXPECT_EQ(r.Header("accept"), QByteArray("text/html, */*"));
        EXPECT_EQ(r.Header("user-agent"), QFileInfo(QCoreApplication::applicationFilePath()).fileName().toUtf8());
        EXPECT_FALSE(r.Has("authorization"));
        EXPECT_FALSE(r.Has("proxy-authorization"));
    }
}

TEST_F(Download, ASilentServerEndsAtTheTimeoutAndARefusedBlockFails)
{
    TTestHttpServer server([](const THttpRequest& r) {
        if (r.Target == "/silent") {
            THttpResponse s;
            s.Silent = true;
            return s;
        }
        return THttpResponse::Body("refuse me");
    });
    tINetDownload d;
    // Replaces the configured limit, so the test waits 300 ms and not the usual seconds.
    d.TransferTimeoutMs = 300;
    d.SetFileURL(server.Url(QStringLiteral("/silent")));
    QElapsedTimer clock;
    clock.start();
    QByteArray block;
    EXPECT_FALSE(d.DownloadToBuffer(block));
    // A generous bound: it proves that the wait ends without depending on the machine's speed.
    EXPECT_LT(clock.elapsed(), 5000);
    // No response line came, so there is no status; the message alone tells of the timeout.
    EXPECT_EQ(d.Status(), 0u);
    EXPECT_TRUE(d.ErrorMessage().contains(QStringLiteral("did not answer"))) << d.ErrorMessage().toStdString();

    QByteArray seen;
    // Keeps what the check was given and then refuses it, which separates "never asked" from
    // "asked and refused".
    d.OnCheckBlock = [&seen](const QByteArray& b) {
        seen = b;
        return false;
    };
    d.SetFileURL(server.Url(QStringLiteral("/refused")));
    EXPECT_FALSE(d.DownloadToBuffer(block));
    EXPECT_EQ(seen, QByteArray("refuse me"));
    // The transfer itself succeeded, so the status stays 200 although the block is refused.
    EXPECT_EQ(d.Status(), 200u);
    EXPECT_TRUE(block.isEmpty());
}

TEST_F(Download, AProxyAsksForCredentialsWhichGoToItAlone)
{
    // The origin, reached through the proxy: it must never see credentials.
    std::vector<THttpRequest> atOrigin;
    // No second server: the proxy's handler calls this directly with the request it would pass on.
    const auto origin = [&atOrigin](const THttpRequest& r) {
        atOrigin.push_back(r);
        return THttpResponse::Body("through the proxy");
    };
    // The header value that basic authentication yields for the right user name and password.
    const QByteArray wanted = "Basic " + QByteArray("anna:geheim").toBase64();
    TTestHttpServer proxy([&](const THttpRequest& r) {
        if (r.Header("proxy-authorization") != wanted)
            return THttpResponse{407, "Proxy Authentication Required", {{"Proxy-Authenticate", "Basic realm=\"test\""}}, {}};
        THttpRequest forwarded = r;
        // A proxy consumes its own header. Whatever credentials remained in the request would be
        // seen by the origin.
        forwarded.Headers.erase("proxy-authorization");
        return origin(forwarded);
    });
    qputenv("http_proxy", QStringLiteral("http://127.0.0.1:%1").arg(proxy.serverPort()).toUtf8());

    std::vector<std::pair<QString, QString>> prefilled;
    // The first answer is wrong and the second right, so the download takes three attempts: one
    // with the name alone, one refused entry and one accepted.
    std::vector<std::pair<QString, QString>> answers = {{QStringLiteral("anna"), QStringLiteral("falsch")},
                                                        {QStringLiteral("anna"), QStringLiteral("geheim")}};
    tCustomINetDownload::SetPasswordPrompt([&](QString& user, QString& password) {
        prefilled.emplace_back(user, password);
        // More questions than prepared answers count as Cancel.
        if (prefilled.size() > answers.size()) return false;
        std::tie(user, password) = answers[prefilled.size() - 1];
        return true;
    });
    tINetDownload d;
    // Only the name is set, so the first question comes with "anna" and an empty password.
    d.SetUserName(QStringLiteral("anna"));
    d.SetFileURL(QStringLiteral("http://origin.example.org/MxVersion/DEVAVUInfo.txt"));
    QByteArray block;
    ASSERT_TRUE(d.DownloadToBuffer(block)) << d.Status() << " " << d.ErrorMessage().toStdString();
    EXPECT_EQ(block, QByteArray("through the proxy"));
    // The second question is pre-filled with the refused entry, not with the values from the
    // start.
    EXPECT_EQ(prefilled, (std::vector<std::pair<QString, QString>>{{QStringLiteral("anna"), QString()},
                                                                  {QStringLiteral("anna"), QStringLiteral("falsch")}}));
    // The refused attempts ended at the proxy; only the accepted one reached the origin.
    ASSERT_EQ(atOrigin.size(), 1u);
    EXPECT_EQ(atOrigin[0].Target, QByteArray("http://origin.example.org/MxVersion/DEVAVUInfo.txt"));
    EXPECT_FALSE(atOrigin[0].Has("authorization"));
    EXPECT_FALSE(atOrigin[0].Has("proxy-authorization"));
    // Not every request carries the right credentials, as the refused ones are recorded too; one
    // that does is enough.
    EXPECT_TRUE(std::any_of(proxy.Requests().begin(), proxy.Requests().end(),
                            [&](const THttpRequest& r) { return r.Header("proxy-authorization") == wanted; }));

    // The next download keeps the credentials; a wrong entry and Cancel end with 407.
    answers = {{QStringLiteral("bert"), QStringLiteral("x")}};
    prefilled.clear();
    // A new object starts without credentials: its first question is empty on both sides, although
    // the earlier object had the right ones.
    tINetDownload other;
    other.SetFileURL(QStringLiteral("http://origin.example.org/a"));
    EXPECT_FALSE(other.DownloadToBuffer(block));
    EXPECT_EQ(other.Status(), 407u);
    EXPECT_EQ(other.ErrorMessage(), QStringLiteral("Proxy Authentication Required"));
    EXPECT_EQ(prefilled, (std::vector<std::pair<QString, QString>>{{QString(), QString()},
                                                                  {QStringLiteral("bert"), QStringLiteral("x")}}));
    // Still the single request of the first download.
    EXPECT_EQ(atOrigin.size(), 1u);
}

TEST_F(Download, TheEnvironmentNamesTheProxy)
{
    // Given without a scheme, which the code has to add before it can read host and port.
    qputenv("http_proxy", "proxy.local:3128");
    qputenv("https_proxy", "http://secure.local:8443");
    // The blank after the comma and the leading dot must both be dropped before comparing.
    qputenv("no_proxy", "example.com, .intern.net");
    struct TCase
    {
        const char* Url;
        const char* Proxy; // host:port, "" for none
    };
    // "server" has no dot and goes direct; "notexample.com" merely ends like a listed domain and
    // must still use the proxy.
    for (const TCase& c : {TCase{"http://server/x", ""}, TCase{"http://www.example.com/x", ""},
                           TCase{"http://example.com/x", ""}, TCase{"http://a.intern.net/", ""},
                           TCase{"http://notexample.com/", "proxy.local:3128"},
                           TCase{"http://devavu.example.org/", "proxy.local:3128"},
                           TCase{"https://devavu.example.org/", "secure.local:8443"}}) {
        const QNetworkProxy p = EnvironmentProxyFor(QUrl(QString::fromLatin1(c.Url)));
        const QString got = p.type() == QNetworkProxy::NoProxy ? QString() : p.hostName() + u':' + QString::number(p.port());
        EXPECT_EQ(got, QString::fromLatin1(c.Proxy)) << c.Url;
    }
    // The asterisk sends every host direct, even one that used the proxy a moment ago.
    qputenv("no_proxy", "*");
    EXPECT_EQ(EnvironmentProxyFor(QUrl(QStringLiteral("http://devavu.example.org/"))).type(), QNetworkProxy::NoProxy);
    EXPECT_EQ(WithDefaultScheme(QStringLiteral("www.example.org/MxVersion")), QStringLiteral("https://www.example.org/MxVersion"));
    EXPECT_EQ(WithDefaultScheme(QStringLiteral("http://h/x")), QStringLiteral("http://h/x"));
    EXPECT_EQ(WithDefaultScheme(QString()), QString());
}
