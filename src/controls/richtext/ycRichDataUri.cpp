/*
 * Extracts a data: URI's payload by checking the scheme, splitting at the first comma and decoding
 * the rest. Percent-decoding runs before base64, so %2B or %3D is already a plain character when
 * FromBase64 sees it.
 */
#include "ycRichDataUri.h"

namespace {

bool IsAsciiSpace(char c)
{
    return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\f';
}

QByteArrayView Trimmed(QByteArrayView text)
{
    while (!text.isEmpty() && IsAsciiSpace(text.front()))
        text = text.sliced(1);
    while (!text.isEmpty() && IsAsciiSpace(text.back()))
        text.chop(1);
    return text;
}

std::optional<QByteArray> FromBase64(QByteArray text)
{
    text.removeIf(IsAsciiSpace);
    // Four characters carry three bytes, so one left over holds just 6 bits, less than a byte. Two
    // or three are padded: QQ becomes QQ==, the byte A.
    if (text.size() % 4 == 1)
        return std::nullopt;
    while (text.size() % 4 != 0)
        text += '=';
    auto decoded = QByteArray::fromBase64Encoding(text, QByteArray::AbortOnBase64DecodingErrors);
    if (!decoded)
        return std::nullopt;
    return std::move(*decoded);
}

} // namespace

std::optional<QByteArray> TycDataUri::Bytes(QByteArrayView uri)
{
    uri = Trimmed(uri);
    if (uri.size() < 5 || uri.first(5).toByteArray().toLower() != "data:")
        return std::nullopt;
    const qsizetype comma = uri.indexOf(',');
    if (comma < 0)
        return std::nullopt;
    const QByteArray media = Trimmed(uri.sliced(5, comma - 5)).toByteArray().toLower();
    const QByteArray data = QByteArray::fromPercentEncoding(uri.sliced(comma + 1).toByteArray());
    if (!media.endsWith(";base64"))
        return data;
    return FromBase64(data);
}
