/*
 * Exercises TInternetUtils::GetURLContent against an HTTP server inside the test process and
 * against a fetcher put in the network's place. The server shares the test's thread, so it answers
 * only while the call under test lets Qt process events. The timeout and the installed fetcher are
 * static state of TInternetUtils, so each test that changes them has to see them restored.
 * Failures are told apart by the exact text of EGetURLException.
 */
#include "util/ycInternetUtils.h"

#include <QHostAddress>
#include <QTcpServer>
#include <QTcpSocket>
#include <gtest/gtest.h>

namespace {

// A loopback HTTP server: answers by path, or keeps silent for "/silent".
class LoopbackServer
{
public:
    LoopbackServer()
    {
        QObject::connect(&m_server, &QTcpServer::newConnection, [this]() {
            // The socket is also the context object, so the connection to Answer ends when the
            // socket is destroyed.
            while (QTcpSocket *socket = m_server.nextPendingConnection())
                QObject::connect(socket, &QTcpSocket::readyRead, socket, [this, socket]() { Answer(socket); });
        });
        // No port is given, so the system picks a free one and Url asks the server for it.
        m_server.listen(QHostAddress::LocalHost);
    }
    QString Url(const char *path) const
    {
        return QStringLiteral("http://127.0.0.1:%1%2").arg(m_server.serverPort()).arg(QLatin1String(path));
    }
    QByteArray body;
    QByteArray lastRequest;

private:
    void Answer(QTcpSocket *socket)
    {
        lastRequest += socket->readAll();
        // A request may arrive in pieces. Nothing is answered until the blank line that ends its
        // headers is there.
        if (!lastRequest.contains("\r\n\r\n"))
            return;
        // The request line reads like "GET /latest.txt HTTP/1.1", so the second word is the path.
        const QByteArray path = lastRequest.split(' ').value(1);
        if (path == "/silent")
            return;
        const QByteArray status = path == "/missing" ? "404 Not Found" : "200 OK";
        socket->write("HTTP/1.1 " + status + "\r\nContent-Type: text/plain\r\nConnection: close\r\n"
                      "Content-Length: " + QByteArray::number(body.size()) + "\r\n\r\n" + body);
        // Closes only after the pending bytes are sent, so a long body is not cut off.
        socket->disconnectFromHost();
    }
    QTcpServer m_server;
};

class InternetUtils : public ::testing::Test
{
protected:
    // Undoes the 300 ms of SilentServerTimesOut, which would otherwise hold for later tests.
    void TearDown() override { TInternetUtils::SetTimeout(TInternetUtils::DefaultTimeoutMs); }
    LoopbackServer server;
};

TEST_F(InternetUtils, FetchesTheWholeBodyAcrossZeroBytes)
{
    // A zero byte early in a long body must lose nothing after it.
    server.body = QByteArray("Version=2.1\r\n") + QByteArray(1, '\0') + QByteArray(5000, 'x') + "\r\nEnd=1";
    const QString text = TInternetUtils::GetURLContent(server.Url("/latest.txt"));
    // The body is 13 + 1 + 5000 + 7 = 5021 bytes, all ASCII, so characters and bytes are equal in
    // number. Text cut at the zero byte would have 13.
    EXPECT_EQ(text.size(), server.body.size());
    EXPECT_TRUE(text.endsWith(QStringLiteral("End=1")));
    EXPECT_EQ(text.toUtf8(), server.body);
    EXPECT_TRUE(server.lastRequest.contains("User-Agent: Application"));
}

TEST_F(InternetUtils, DecodesUtf8Text)
{
    server.body = QStringLiteral("说明=新版本").toUtf8();
    EXPECT_EQ(TInternetUtils::GetURLContent(server.Url("/")), QStringLiteral("说明=新版本"));
}

TEST_F(InternetUtils, SilentServerTimesOut)
{
    TInternetUtils::SetTimeout(300);
    try {
        TInternetUtils::GetURLContent(server.Url("/silent"));
        FAIL() << "no exception";
    } catch (const EGetURLException &e) {
        EXPECT_EQ(e.Message(), QStringLiteral("Timed out reading url '%1'").arg(server.Url("/silent")));
    }
}

struct FailureCase
{
    const char *url; // "%1" is the loopback server
    // Its %1 is filled with the address asked for, after the server's own has been put in.
    const char *message;
};

class InternetFailures : public InternetUtils, public ::testing::WithParamInterface<FailureCase> {};

TEST_P(InternetFailures, RaiseGetURLException)
{
    QString url = QString::fromUtf8(GetParam().url);
    if (url.contains(QLatin1String("%1")))
        url = url.arg(server.Url("/missing"));
    try {
        TInternetUtils::GetURLContent(url);
        FAIL() << "no exception";
    } catch (const EGetURLException &e) {
        EXPECT_EQ(e.Message(), QString::fromUtf8(GetParam().message).arg(url));
    }
}

// The first address gets a 404 answer. The others never reach the server: a local file, text that
// is no address, and port 1, where nothing is expected to listen.
INSTANTIATE_TEST_SUITE_P(Table, InternetFailures,
                         ::testing::Values(FailureCase{"%1", "Cannot open url '%1'"},
                                           FailureCase{"file:///etc/passwd", "Cannot open url '%1'"},
                                           FailureCase{"not a url", "Cannot open url '%1'"},
                                           FailureCase{"http://127.0.0.1:1/", "Cannot open url '%1'"}));

// Ignores both limits it is given and returns its body as it is. The default body begins with a
// UTF-8 byte-order mark, which must not show up in the decoded text.
class FakeFetcher : public IURLFetcher
{
public:
    QByteArray Fetch(const QString &url, int timeoutMs, qint64 maxBytes) override
    {
        asked = url;
        return body;
    }
    QByteArray body = QByteArray("\xef\xbb\xbfok");
    QString asked;
};

TEST_F(InternetUtils, InstalledFetcherReplacesTheNetwork)
{
    FakeFetcher fake;
    IURLFetcher *previous = TInternetUtils::SetFetcher(&fake);
    EXPECT_EQ(TInternetUtils::GetURLContent(QStringLiteral("https://example.org/v.txt")), QStringLiteral("ok"));
    // The fake lives on this test's stack, so it must be taken out before the test ends.
    TInternetUtils::SetFetcher(previous);
    EXPECT_EQ(fake.asked, QStringLiteral("https://example.org/v.txt"));
}

// The limit holds whether the server announces the length or the fetcher
// ignores the limit it was given.
TEST_F(InternetUtils, BodyOverTheLimitFails)
{
    constexpr qint64 limit = 64 * 1024;
    server.body = QByteArray(limit + 1, 'x');
    const QString url = server.Url("/big.txt");
    try {
        TInternetUtils::GetURLContent(url, limit);
        FAIL() << "no exception";
    } catch (const EGetURLException &e) {
        EXPECT_EQ(e.Message(), TInternetUtils::TooLargeMessage(url, limit));
    }
    // Exactly 65536 bytes are left, which is still allowed: the limit is inclusive.
    server.body.chop(1);
    EXPECT_EQ(TInternetUtils::GetURLContent(url, limit).size(), limit);

    FakeFetcher fake;
    fake.body = QByteArray(limit + 1, 'y');
    IURLFetcher *previous = TInternetUtils::SetFetcher(&fake);
    EXPECT_THROW(TInternetUtils::GetURLContent(url, limit), EGetURLException);
    // Without a limit argument the same 65537 bytes pass, so the refusal above came from the limit
    // that was passed.
    EXPECT_EQ(TInternetUtils::GetURLContent(url).size(), limit + 1);
    TInternetUtils::SetFetcher(previous);
}

} // namespace
