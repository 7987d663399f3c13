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
    // The whole body; raises EGetURLException.
    virtual QByteArray Fetch(const QString &url, int timeoutMs) = 0;
};

class TInternetUtils
{
public:
    TInternetUtils() = delete;

    static constexpr int DefaultTimeoutMs = 30000;

    // The body as text (byte-order mark, else UTF-8 when valid, else the
    // legacy code page), always fetched afresh. Raises EGetURLException.
    static QString GetURLContent(const QString &url);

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
    QByteArray Fetch(const QString &url, int timeoutMs) override;
};
