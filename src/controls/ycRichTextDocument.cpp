/*
 * Keeps a note's text together with the encoded bytes of its pictures, and reads and writes both
 * as one blob. AddPicture and LoadBlob fill m_pictures under the names that the HTML uses as image
 * sources. When such a name is asked for, loadResource goes to ImageFor, which decodes the bytes
 * on first use and caches the result in m_decoded. SaveBlob writes only the pictures that its HTML
 * still mentions. A picture's size is checked before its pixels are decoded, and one that cannot
 * be decoded shows as a placeholder.
 */
#include "ycRichTextDocument.h"

#include "ycException.h"
#include "ycJpegImage.h"
#include "ycRichEmoticons.h"
#include "ycRichTableBorders.h"

#include <QBuffer>
#include <QImageReader>
#include <QPainter>
#include <QSet>
#include <QUrl>
#include <optional>

namespace {

const QString kPictureScheme = QStringLiteral("qvpic");
const QString kEmoticonScheme = QStringLiteral("qvface");

// Width and height from a JPEG's frame header, read before libjpeg is asked
// to allocate anything for it.
std::optional<QSize> JpegSize(const QByteArray &data)
{
    const auto *p = reinterpret_cast<const uchar *>(data.constData());
    // Skips the two-byte start marker; DecodePicture calls this only after IsJpeg has accepted the
    // data.
    qsizetype pos = 2;
    while (pos + 4 <= data.size()) {
        if (p[pos] != 0xFF)
            return std::nullopt;
        const uchar marker = p[pos + 1];
        // Extra FF bytes may pad the space before a marker, so move on by one and look again.
        if (marker == 0xFF) {
            ++pos;
            continue;
        }
        const int length = (p[pos + 2] << 8) | p[pos + 3];
        // C4, C8 and CC lie within the range of the frame markers but do not start a frame.
        const bool frame = marker >= 0xC0 && marker <= 0xCF && marker != 0xC4 && marker != 0xC8 && marker != 0xCC;
        // Height is stored before width, both high byte first: width bytes 02 80 give 640.
        if (frame && pos + 9 <= data.size())
            return QSize((p[pos + 7] << 8) | p[pos + 8], (p[pos + 5] << 8) | p[pos + 6]);
        // The length counts its own two bytes, so less than 2 is malformed. A length of 16 moves
        // pos on by 18, to the next marker.
        if (length < 2)
            return std::nullopt;
        pos += 2 + length;
    }
    return std::nullopt;
}

bool WithinBudget(const QSize &size)
{
    // QImageReader returns an invalid size when a format does not tell it in advance; such a
    // picture is refused.
    return size.isValid() && TPictureBudget::Allows(size);
}

QImage DecodeOther(const QByteArray &bytes)
{
    QBuffer buffer;
    buffer.setData(bytes);
    buffer.open(QIODevice::ReadOnly);
    QImageReader reader(&buffer);
    if (!WithinBudget(reader.size()))
        return QImage();
    return reader.read();
}

} // namespace

TycRichTextDocument::TycRichTextDocument(QObject *parent)
    : QTextDocument(parent)
{
}

QString TycRichTextDocument::EmoticonName(int index)
{
    return kEmoticonScheme + QLatin1Char(':') + QString::number(index);
}

QImage TycRichTextDocument::Placeholder()
{
    // Drawn once, on the first call; later calls return the same image, whose pixels Qt shares
    // until someone changes them.
    static const QImage image = [] {
        QImage img(32, 32, QImage::Format_ARGB32);
        img.fill(QColor(0xF0, 0xF0, 0xF0));
        QPainter painter(&img);
        painter.setPen(QColor(0x80, 0x80, 0x80));
        painter.drawRect(0, 0, 31, 31);
        painter.setPen(QPen(QColor(0xC0, 0x30, 0x30), 2));
        painter.drawLine(9, 9, 22, 22);
        painter.drawLine(22, 9, 9, 22);
        return img;
    }();
    return image;
}

QByteArray TycRichTextDocument::PictureFormat(const QByteArray &bytes)
{
    if (TJpegImage::IsJpeg(bytes))
        return QByteArrayLiteral("jpeg");
    QBuffer buffer;
    buffer.setData(bytes);
    buffer.open(QIODevice::ReadOnly);
    return QImageReader::imageFormat(&buffer);
}

QImage TycRichTextDocument::DecodePicture(const QByteArray &bytes)
{
    if (bytes.isEmpty() || bytes.size() > MaxPictureBytes)
        return QImage();
    if (!TJpegImage::IsJpeg(bytes))
        return DecodeOther(bytes);
    const std::optional<QSize> size = JpegSize(bytes);
    if (!size || !WithinBudget(*size))
        return QImage();
    try {
        return TJpegImage::Decode(bytes);
    } catch (const Exception &) {
        return QImage(); // shown as the placeholder; the rest of the note still loads
    }
}

QString TycRichTextDocument::AddPicture(const QByteArray &bytes)
{
    // Decoding comes before storing, so bytes that fail leave both maps as they were.
    const QImage image = DecodePicture(bytes);
    if (image.isNull())
        throw Exception(QStringLiteral("Invalid image format."));
    const QString name = TycRichDocContainer::PictureName(bytes);
    // A name already held keeps its stored bytes and image, and the caller gets that name to refer
    // to again.
    if (!m_pictures.contains(name)) {
        m_pictures.insert(name, TycRichPicture{name, PictureFormat(bytes), bytes});
        m_decoded.insert(name, image);
    }
    return name;
}

TycRichDocStatus TycRichTextDocument::LoadBlob(const QByteArray &blob)
{
    // Read runs before the maps are cleared, so if it throws, the old text still has its pictures.
    const TycRichDocContent content = TycRichDocContainer::Read(blob);
    m_pictures.clear();
    m_decoded.clear();
    // The pictures must be in place before setHtml: a lookup that came too early would make
    // ImageFor cache the placeholder under a good picture's name.
    for (const TycRichPicture &picture : content.Pictures)
        m_pictures.insert(picture.Name, picture);
    if (content.Status == TycRichDocStatus::Document) {
        setHtml(content.Html);
        TycRichTableBorders::Apply(*this, content.CellBorders);
    } else {
        setPlainText(content.PlainText);
    }
    // Loading is not an edit: undo must not lead back to the previous note, and the document
    // starts unmodified.
    clearUndoRedoStacks();
    setModified(false);
    return content.Status;
}

// The pictures the text still shows, read off the HTML just written: a
// walk over every fragment of a long note costs as much as a fifth of
// writing its HTML, and Qt writes each image as <img src="name".
QStringList TycRichTextDocument::ReferencedImages(const QString &html)
{
    static const QString marker = QStringLiteral("<img src=\"") + kPictureScheme + QLatin1Char(':');
    QStringList names;
    for (qsizetype at = html.indexOf(marker); at >= 0; at = html.indexOf(marker, at)) {
        // The marker has 16 characters, and its last 6, the scheme and the colon, belong to the
        // name. So the name starts at + 10 and ends before the closing quote.
        const qsizetype start = at + marker.size() - kPictureScheme.size() - 1;
        const qsizetype end = html.indexOf(QLatin1Char('"'), start);
        if (end < 0)
            break;
        names.append(html.mid(start, end - start));
        at = end;
    }
    return names;
}

QByteArray TycRichTextDocument::SaveBlob() const
{
    const QString html = toHtml();
    QList<TycRichPicture> pictures;
    QSet<QString> seen;
    for (const QString &name : ReferencedImages(html)) {
        const auto picture = m_pictures.constFind(name);
        // A picture shown twice is written once, at its first place; a name without stored bytes
        // is passed over.
        if (picture != m_pictures.constEnd() && !seen.contains(name)) {
            seen.insert(name);
            pictures.append(*picture);
        }
    }
    return TycRichDocContainer::Write(html, pictures, TycRichTableBorders::Save(*this));
}

QImage TycRichTextDocument::ImageFor(const QString &name)
{
    const auto cached = m_decoded.constFind(name);
    if (cached != m_decoded.constEnd())
        return *cached;
    QImage image;
    const auto picture = m_pictures.constFind(name);
    if (picture != m_pictures.constEnd())
        image = DecodePicture(picture->Data);
    if (image.isNull())
        image = Placeholder();
    // The placeholder is cached as well, so a broken picture is not decoded again each time it is
    // asked for.
    m_decoded.insert(name, image);
    return image;
}

QVariant TycRichTextDocument::loadResource(int type, const QUrl &name)
{
    if (type != QTextDocument::ImageResource)
        return QVariant(); // style sheets and frames are never fetched
    const QString text = name.toString();
    if (name.scheme() == kEmoticonScheme) {
        bool ok = false;
        // EmoticonName(12) gives "qvface:12", whose path is "12". A path that is no number
        // converts to 0, so ok is tested before the face is used.
        const QImage face = TycRichEmoticons::Image(name.path().toInt(&ok));
        return ok && !face.isNull() ? face : Placeholder();
    }
    if (name.scheme() == kPictureScheme)
        return ImageFor(text);
    // Any other image source, such as a web address or a file path, gets the placeholder and is
    // not fetched.
    return Placeholder();
}
