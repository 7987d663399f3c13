/*
 * Compares the first bytes of a file with a short list of known signatures and answers the text of
 * the first that matches, or an empty string.
 */
#include "HeFileSignature.h"

#include <QFile>

namespace {

struct TSignature
{
    QByteArray bytes;
    const char *what;
};

const TSignature Signatures[] = {
    {QByteArray("\x89PNG\r\n\x1a\n", 8), "a PNG picture"},
    {QByteArray("\xFF\xD8\xFF", 3), "a JPEG picture"},
    {QByteArray("GIF87a"), "a GIF picture"},
    {QByteArray("GIF89a"), "a GIF picture"},
    {QByteArray("%PDF-"), "a PDF document"},
    {QByteArray("PK\x03\x04", 4), "a ZIP archive"},
    {QByteArray("PK\x05\x06", 4), "a ZIP archive"},
};

// The length of the longest entry, the PNG one. A longer signature added to the list needs this
// raised, or DescribeFile() would read too few bytes to match it.
constexpr int LongestSignature = 8;

} // namespace

QString THeFileSignature::Describe(const QByteArray &head)
{
    for (const TSignature &signature : Signatures)
        if (head.startsWith(signature.bytes))
            return QLatin1String(signature.what);
    return {};
}

QString THeFileSignature::DescribeFile(const QString &fileName)
{
    QFile file(fileName);
    return file.open(QIODevice::ReadOnly) ? Describe(file.read(LongestSignature)) : QString();
}
