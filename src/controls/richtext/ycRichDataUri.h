#pragma once
// The bytes a data: URI holds, as a browser reads them: what follows the
// first comma, percent-decoded, and base64-decoded where the part before
// it ends in ";base64" (white space in it skipped, the padding optional).
// Pictures copied from web pages and mails often come so.

#include <QByteArray>
#include <optional>

class TycDataUri
{
public:
    TycDataUri() = delete;

    // Nothing when `uri` is no data: URI or its base64 does not read.
    static std::optional<QByteArray> Bytes(QByteArrayView uri);
};
