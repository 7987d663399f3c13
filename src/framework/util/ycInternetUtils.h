#pragma once
// Fetching a small text file from a web address (the update check). The
// fetch runs through an installable service so tests need no network; the
// default one uses QNetworkAccessManager in a local event loop with a time
// limit.

#include "ycException.h"

#include <QByteArray>
#include <QString>

class EGetURLException : public Exception
{
public:
    using Exception::Exception;
};

class IURLFetcher
{
public:
    virtual ~IURLFetcher() = default;
    // The whole body; raises EGetURLException, also for a body of more than
    // maxBytes (a negative maxBytes: no limit).
    virtual QByteArray Fetch(const QString &url, int timeoutMs, qint64 maxBytes) = 0;
};

class TInternetUtils
{
public:
    TInternetUtils() = delete;

    static constexpr int DefaultTimeoutMs = 30000;
    static constexpr qint64 NoSizeLimit = -1;

    // The body as text (byte-order mark, else UTF-8 when valid, else the
    // legacy code page), always fetched afresh. Raises EGetURLException, also
    // when the body is longer than maxBytes: a file from the network is not
    // trusted to be as small as it should be.
    static QString GetURLContent(const QString &url, qint64 maxBytes = NoSizeLimit);
    // The message of the failure for a body over the limit.
    static QString TooLargeMessage(const QString &url, qint64 maxBytes);

    // Installs the fetcher (not owned; null restores the network one) and
    // returns the one before it.
    static IURLFetcher *SetFetcher(IURLFetcher *fetcher);
    static void SetTimeout(int timeoutMs);
    static int Timeout();
};

// The network fetcher: refuses anything but http, https and ftp addresses;
// an HTTP error status is a failure, not a body.
class TNetworkURLFetcher : public IURLFetcher
{
public:
    QByteArray Fetch(const QString &url, int timeoutMs, qint64 maxBytes) override;
};
