#include "ycInternetUtils.h"

#include "ycFileUtils.h"
#include "ycFormat.h"

#include <QEventLoop>
#include <QNetworkAccessManager>
#include <QHostAddress>
#include <QNetworkProxyFactory>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QTimer>
#include <QUrl>

#include <memory>
#include <utility>

namespace {

IURLFetcher *g_fetcher = nullptr;
int g_timeoutMs = TInternetUtils::DefaultTimeoutMs;

EGetURLException CannotOpen(const QString &url)
{
    return EGetURLException(FormatArgs(QStringLiteral("Cannot open url '%s'"), url));
}

QNetworkRequest MakeRequest(const QUrl &url, int timeoutMs)
{
    QNetworkRequest request(url);
    request.setHeader(QNetworkRequest::UserAgentHeader, QStringLiteral("Application"));
    request.setAttribute(QNetworkRequest::CacheLoadControlAttribute, QNetworkRequest::AlwaysNetwork);
    request.setAttribute(QNetworkRequest::CacheSaveControlAttribute, false);
    request.setTransferTimeout(timeoutMs);
    return request;
}

// The user's configured proxy (environment or desktop), never for loopback
// addresses.
class TSystemProxyFactory : public QNetworkProxyFactory
{
public:
    QList<QNetworkProxy> queryProxy(const QNetworkProxyQuery &query) override
    {
        const QString host = query.peerHostName();
        if (host.compare(QLatin1String("localhost"), Qt::CaseInsensitive) == 0 || QHostAddress(host).isLoopback())
            return {QNetworkProxy(QNetworkProxy::NoProxy)};
        return systemProxyForQuery(query);
    }
};

// Runs the reply to its end or to the time limit, whichever comes first.
bool WaitFinished(QNetworkReply &reply, int timeoutMs)
{
    if (reply.isFinished())
        return true;
    QEventLoop loop;
    QTimer timer;
    timer.setSingleShot(true);
    QObject::connect(&reply, &QNetworkReply::finished, &loop, &QEventLoop::quit);
    QObject::connect(&timer, &QTimer::timeout, &loop, &QEventLoop::quit);
    timer.start(timeoutMs);
    loop.exec(QEventLoop::ExcludeUserInputEvents);
    return reply.isFinished();
}

bool OverLimit(qint64 bytes, qint64 maxBytes)
{
    return maxBytes >= 0 && bytes > maxBytes;
}

// Stops the download as soon as the announced or the received size passes
// the limit, so an endless body is never held in memory.
void WatchSize(QNetworkReply &reply, qint64 maxBytes, bool &tooLarge)
{
    if (maxBytes < 0)
        return;
    QObject::connect(&reply, &QNetworkReply::downloadProgress, &reply,
                     [&reply, maxBytes, &tooLarge](qint64 received, qint64 total) {
                         if (OverLimit(received, maxBytes) || OverLimit(total, maxBytes)) {
                             tooLarge = true;
                             reply.abort();
                         }
                     });
}

} // namespace

QByteArray TNetworkURLFetcher::Fetch(const QString &url, int timeoutMs, qint64 maxBytes)
{
    const QUrl address(url, QUrl::StrictMode);
    const QString scheme = address.scheme().toLower();
    if (!address.isValid() || (scheme != QLatin1String("http") && scheme != QLatin1String("https")
                               && scheme != QLatin1String("ftp")))
        throw CannotOpen(url);
    QNetworkAccessManager manager;
    manager.setProxyFactory(new TSystemProxyFactory); // the manager owns it
    std::unique_ptr<QNetworkReply> reply(manager.get(MakeRequest(address, timeoutMs)));
    bool tooLarge = false;
    WatchSize(*reply, maxBytes, tooLarge);
    const bool finished = WaitFinished(*reply, timeoutMs);
    if (tooLarge)
        throw EGetURLException(TInternetUtils::TooLargeMessage(url, maxBytes));
    if (!finished) {
        reply->abort();
        throw EGetURLException(FormatArgs(QStringLiteral("Timed out reading url '%s'"), url));
    }
    const int status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
    if (reply->error() == QNetworkReply::OperationCanceledError || reply->error() == QNetworkReply::TimeoutError)
        throw EGetURLException(FormatArgs(QStringLiteral("Timed out reading url '%s'"), url));
    if (reply->error() != QNetworkReply::NoError || status >= 400) {
        // Once the headers were in, the failure happened while reading.
        if (status > 0 && status < 400)
            throw EGetURLException(QStringLiteral("Cannot read file"));
        throw CannotOpen(url);
    }
    return reply->readAll();
}

QString TInternetUtils::GetURLContent(const QString &url, qint64 maxBytes)
{
    static TNetworkURLFetcher network;
    IURLFetcher *fetcher = g_fetcher ? g_fetcher : &network;
    const QByteArray body = fetcher->Fetch(url, g_timeoutMs, maxBytes);
    if (OverLimit(body.size(), maxBytes))
        throw EGetURLException(TooLargeMessage(url, maxBytes));
    return TFileUtils::DecodeText(body);
}

QString TInternetUtils::TooLargeMessage(const QString &url, qint64 maxBytes)
{
    return FormatArgs(QStringLiteral("The file at url '%s' is larger than %s bytes"), url, QString::number(maxBytes));
}

IURLFetcher *TInternetUtils::SetFetcher(IURLFetcher *fetcher)
{
    return std::exchange(g_fetcher, fetcher);
}

void TInternetUtils::SetTimeout(int timeoutMs)
{
    g_timeoutMs = timeoutMs;
}

int TInternetUtils::Timeout()
{
    return g_timeoutMs;
}
