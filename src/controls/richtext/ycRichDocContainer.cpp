#include "ycRichDocContainer.h"

#include "util/ycFileUtils.h"

#include <QCryptographicHash>
#include <QSet>
#include <QtEndian>
#include <optional>
#include <utility>

namespace {

// The NUL byte means no text file, in any encoding that could be a note,
// starts with these bytes.
const QByteArray kMagic("QVRT\0\r\n\x1a", 8);

// Chunk tags; an unknown chunk of a readable version is skipped, so a later
// minor addition does not make older containers unreadable.
constexpr quint32 kTagHtml = 0x4C4D5448;    // "HTML"
constexpr quint32 kTagPicture = 0x54434950; // "PICT"
constexpr quint32 kTagCells = 0x4C4C4543;   // "CELL"

void PutU16(QByteArray &out, quint16 value)
{
    char bytes[2];
    qToLittleEndian(value, bytes);
    out.append(bytes, 2);
}

void PutU32(QByteArray &out, quint32 value)
{
    char bytes[4];
    qToLittleEndian(value, bytes);
    out.append(bytes, 4);
}

void PutBytes(QByteArray &out, const QByteArray &bytes)
{
    PutU32(out, quint32(bytes.size()));
    out.append(bytes);
}

void PutChunk(QByteArray &out, quint32 tag, const QByteArray &body)
{
    PutU32(out, tag);
    PutBytes(out, body);
}

// Reads little-endian values and length-prefixed byte runs, refusing any
// length beyond the bytes that are left.
class TReader
{
public:
    explicit TReader(QByteArrayView data)
        : m_data(data)
    {
    }

    bool AtEnd() const { return m_pos == m_data.size(); }

    std::optional<quint16> U16()
    {
        if (m_data.size() - m_pos < 2)
            return std::nullopt;
        const quint16 value = qFromLittleEndian<quint16>(m_data.data() + m_pos);
        m_pos += 2;
        return value;
    }

    std::optional<quint32> U32()
    {
        if (m_data.size() - m_pos < 4)
            return std::nullopt;
        const quint32 value = qFromLittleEndian<quint32>(m_data.data() + m_pos);
        m_pos += 4;
        return value;
    }

    std::optional<QByteArrayView> Bytes()
    {
        const std::optional<quint32> length = U32();
        if (!length || qint64(*length) > m_data.size() - m_pos)
            return std::nullopt;
        const QByteArrayView bytes = m_data.sliced(m_pos, *length);
        m_pos += *length;
        return bytes;
    }

private:
    QByteArrayView m_data;
    qsizetype m_pos = 0;
};

qsizetype PictureChunkSize(const TycRichPicture &picture, const QByteArray &name)
{
    return 12 + name.size() + picture.Format.size() + picture.Data.size();
}

// Written straight into the container: a copy of each picture's bytes
// per chunk costs as much as the rest of a save with many photos.
void PutPictureChunk(QByteArray &out, const TycRichPicture &picture, const QByteArray &name)
{
    PutU32(out, kTagPicture);
    PutU32(out, quint32(PictureChunkSize(picture, name)));
    PutBytes(out, name);
    PutBytes(out, picture.Format);
    PutBytes(out, picture.Data);
}

// Encoded a slice at a time straight into the container: the whole note
// in UTF-8 beside it would take room for three bytes a character. Slices
// end between the halves of no surrogate pair, so the bytes are toUtf8()'s,
// a lone surrogate written as "?".
void PutHtmlChunk(QByteArray &out, QStringView html)
{
    constexpr qsizetype kSlice = 16 * 1024;
    PutU32(out, kTagHtml);
    const qsizetype lengthAt = out.size();
    PutU32(out, 0);
    const qsizetype start = out.size();
    for (qsizetype at = 0; at < html.size();) {
        qsizetype length = qMin(kSlice, html.size() - at);
        if (at + length < html.size() && html.at(at + length - 1).isHighSurrogate())
            --length;
        out.append(html.sliced(at, length).toUtf8());
        at += length;
    }
    qToLittleEndian(quint32(out.size() - start), out.data() + lengthAt);
}

bool ReadPicture(QByteArrayView body, TycRichPicture &picture)
{
    TReader reader(body);
    const auto name = reader.Bytes();
    const auto format = reader.Bytes();
    const auto data = reader.Bytes();
    if (!name || !format || !data || !reader.AtEnd() || name->isEmpty())
        return false;
    picture.Name = QString::fromUtf8(*name);
    picture.Format = format->toByteArray();
    picture.Data = data->toByteArray();
    return true;
}

bool ReadChunks(TReader &reader, TycRichDocContent &content)
{
    bool haveHtml = false;
    QSet<QString> names;
    while (!reader.AtEnd()) {
        const auto tag = reader.U32();
        const auto body = reader.Bytes();
        if (!tag || !body)
            return false;
        if (*tag == kTagHtml) {
            content.Html = QString::fromUtf8(*body);
            haveHtml = true;
        } else if (*tag == kTagPicture) {
            TycRichPicture picture;
            if (!ReadPicture(*body, picture) || names.contains(picture.Name))
                return false;
            names.insert(picture.Name);
            content.Pictures.append(picture);
        } else if (*tag == kTagCells) {
            content.CellBorders = body->toByteArray();
        }
    }
    return haveHtml;
}

} // namespace

bool TycRichDocContainer::HasMagic(const QByteArray &blob)
{
    return blob.startsWith(kMagic);
}

QString TycRichDocContainer::PictureName(const QByteArray &bytes)
{
    const QByteArray hash = QCryptographicHash::hash(bytes, QCryptographicHash::Sha1).toHex().left(24);
    return QStringLiteral("qvpic:") + QString::fromLatin1(hash);
}

QByteArray TycRichDocContainer::Write(const QString &html, const QList<TycRichPicture> &pictures,
                                      const QByteArray &cellBorders, quint16 flags)
{
    QList<std::pair<const TycRichPicture *, QByteArray>> unique; // with the name in UTF-8
    QSet<QString> written;
    qsizetype size = kMagic.size() + 4 + 8 + html.size() + (cellBorders.isEmpty() ? 0 : 8 + cellBorders.size());
    for (const TycRichPicture &picture : pictures) {
        if (written.contains(picture.Name))
            continue;
        written.insert(picture.Name);
        unique.append({&picture, picture.Name.toUtf8()});
        size += 8 + PictureChunkSize(picture, unique.last().second);
    }
    // A note of megabytes grows the container once, not by doubling; the
    // room for the HTML is a byte a character, exact for ASCII, which
    // Qt's HTML mostly is.
    QByteArray out;
    out.reserve(size);
    out.append(kMagic);
    PutU16(out, CurrentVersion);
    PutU16(out, flags);
    PutHtmlChunk(out, html);
    for (const auto &[picture, name] : unique)
        PutPictureChunk(out, *picture, name);
    if (!cellBorders.isEmpty())
        PutChunk(out, kTagCells, cellBorders);
    return out;
}

TycRichDocContent TycRichDocContainer::Read(const QByteArray &blob)
{
    TycRichDocContent content;
    if (blob.isEmpty())
        return content;
    if (!HasMagic(blob)) {
        content.Status = TycRichDocStatus::PlainText;
        content.PlainText = TFileUtils::DecodeText(blob);
        return content;
    }
    TReader reader(QByteArrayView(blob).sliced(kMagic.size()));
    const auto version = reader.U16();
    const auto flags = reader.U16();
    if (!version || !flags || *version == 0) {
        content.Status = TycRichDocStatus::Damaged;
        return content;
    }
    content.Version = *version;
    content.Flags = *flags;
    if (*version > CurrentVersion) {
        content.Status = TycRichDocStatus::Newer;
        return content;
    }
    if (!ReadChunks(reader, content)) {
        content.Html.clear();
        content.Pictures.clear();
        content.CellBorders.clear();
        content.Status = TycRichDocStatus::Damaged;
        return content;
    }
    content.Status = TycRichDocStatus::Document;
    return content;
}
