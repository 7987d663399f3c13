// The stored form of rich-text columns and the document that reads it.
#include "PictureBytes.h"
#include "ycJpegImage.h"
#include "richtext/ycRichDocContainer.h"
#include "richtext/ycRichTextDocument.h"

#include <QBuffer>
#include <QImage>
#include <QTemporaryDir>
#include <QTextCursor>
#include <QtEndian>
#include <gtest/gtest.h>

namespace {

// The CRC-32 that PNG chunks carry: it starts with all bits set, takes the lowest bit first and is
// inverted at the end.
quint32 Crc32(const char *data, int length)
{
    quint32 crc = 0xFFFFFFFFu;
    for (int i = 0; i < length; ++i) {
        // Without the cast, a byte from 0x80 up could be negative where char is signed, and would
        // flip the upper 24 bits as well.
        crc ^= uchar(data[i]);
        // Subtracting the lowest bit from 0 gives a mask of all ones or all zeros, so the
        // polynomial is applied only when that bit is set.
        for (int bit = 0; bit < 8; ++bit)
            crc = (crc >> 1) ^ (0xEDB88320u & (0u - (crc & 1u)));
    }
    return ~crc;
}

// Asks the document by name, as its layout does when it draws a picture, so the tests see what the
// reader would see.
QImage ShownImage(TycRichTextDocument &document, const QString &name)
{
    return document.resource(QTextDocument::ImageResource, QUrl(name)).value<QImage>();
}

} // namespace

TEST(RichDocContainer, RoundTripKeepsHtmlPicturesAndWritesDuplicatesOnce)
{
    const TycRichPicture picture{QStringLiteral("qvpic:a"), "png", PngBytes(Qt::red)};
    const QByteArray blob = TycRichDocContainer::Write(QStringLiteral("<p>\u4E2D x</p>"), {picture, picture}, "cells");
    // A zero byte means the blob must be handled by its size; code that treats it as a C string
    // would cut it short.
    EXPECT_TRUE(blob.contains('\0'));
    const TycRichDocContent content = TycRichDocContainer::Read(blob);
    ASSERT_EQ(content.Status, TycRichDocStatus::Document);
    EXPECT_EQ(content.Html, QStringLiteral("<p>\u4E2D x</p>"));
    ASSERT_EQ(content.Pictures.size(), 1);
    EXPECT_EQ(content.Pictures.at(0).Data, picture.Data);
    EXPECT_EQ(content.CellBorders, QByteArray("cells"));
}

// The HTML is stored as toUtf8() writes it, a lone surrogate as "?", however
// long the note and wherever a pair falls in it.
TEST(RichDocContainer, HtmlIsStoredAsItsUtf8)
{
    const QString pair = QStringLiteral("\U0001F600");
    QString longPairs;
    // Each step adds three UTF-16 units, 120000 in all, while its UTF-8 length alternates between
    // 5 and 7 bytes. Pairs thus fall at shifting places, and some lie across a 16K boundary: at
    // step 10922 the pair starts at unit 32767.
    for (int i = 0; i < 40000; ++i)
        longPairs += (i % 3 ? QStringLiteral("a") : QStringLiteral("\u4E2D")) + pair;
    // In the fourth text the 16383 x's put the first half of the pair at index 16383 and the
    // second at 16384, across a 16K boundary. It also ends in a lone high surrogate, which has no
    // following unit to pair with.
    const QString cases[] = {
        QString(),
        QStringLiteral("<p>caf\u00E9 \u4E2D</p>") + pair,
        QStringLiteral("lone high ") + QChar(0xD83D) + QStringLiteral(" lone low ") + QChar(0xDE00) + QChar(0xD83D),
        QString(16 * 1024 - 1, QLatin1Char('x')) + pair + QString(16 * 1024, QLatin1Char('y')) + QChar(0xD83D),
        longPairs,
    };
    const TycRichPicture picture{QStringLiteral("qvpic:a"), "png", PngBytes(Qt::red)};
    for (const QString &html : cases) {
        const TycRichDocContent content = TycRichDocContainer::Read(TycRichDocContainer::Write(html, {picture}, "c"));
        ASSERT_EQ(content.Status, TycRichDocStatus::Document);
        // Compared with the text after a trip through UTF-8, not with html itself, because a lone
        // surrogate does not come back. The empty text still has to give a Document.
        EXPECT_EQ(content.Html, QString::fromUtf8(html.toUtf8())) << html.size();
        ASSERT_EQ(content.Pictures.size(), 1);
        EXPECT_EQ(content.Pictures.at(0).Data, picture.Data);
        EXPECT_EQ(content.CellBorders, QByteArray("c"));
    }
}

TEST(RichDocContainer, PlainTextBlobsFollowTheTextRule)
{
    // The second blob states its length of 6 because it holds zero bytes; measured as a C string
    // it would end after "h". Its FF FE is the UTF-16 little-endian mark. The third ends in E9,
    // which is not valid UTF-8 without further bytes, so it is read as a single-byte é.
    const struct {
        QByteArray blob;
        QString text;
    } cases[] = {
        {QByteArray("plain UTF-8 \xE4\xB8\xAD"), QStringLiteral("plain UTF-8 \u4E2D")},
        {QByteArray("\xFF\xFEh\0i\0", 6), QStringLiteral("hi")},
        {QByteArray("caf\xE9"), QStringLiteral("caf\u00E9")},
    };
    for (const auto &c : cases) {
        const TycRichDocContent content = TycRichDocContainer::Read(c.blob);
        EXPECT_EQ(content.Status, TycRichDocStatus::PlainText);
        EXPECT_EQ(content.PlainText, c.text);
    }
    EXPECT_EQ(TycRichDocContainer::Read(QByteArray()).Status, TycRichDocStatus::Empty);
}

TEST(RichDocContainer, NewerAndDamagedBlobsAreToldApart)
{
    const QByteArray good = TycRichDocContainer::Write(QStringLiteral("<p>x</p>"), {});
    QByteArray newer = good;
    // The version is a 16-bit little-endian number at byte 8. Calling data() detaches the copy, so
    // good keeps its own bytes.
    qToLittleEndian<quint16>(TycRichDocContainer::CurrentVersion + 1, newer.data() + 8);
    QByteArray hugeLength = good;
    // A length close to the 32-bit limit tests the bounds check itself: adding 20 to 0xFFFFFFF0 in
    // 32 bits wraps round to 4, which would look as if it fitted.
    qToLittleEndian<quint32>(0xFFFFFFF0u, hugeLength.data() + 16);
    // Cutting at 9 bytes leaves half of the version number, and cutting 2 from the end leaves a
    // whole header with too little behind it.
    const struct {
        QByteArray blob;
        TycRichDocStatus status;
    } cases[] = {
        {newer, TycRichDocStatus::Newer},
        {good.left(good.size() - 2), TycRichDocStatus::Damaged},
        {good.left(9), TycRichDocStatus::Damaged},
        {hugeLength, TycRichDocStatus::Damaged},
    };
    for (const auto &c : cases)
        EXPECT_EQ(TycRichDocContainer::Read(c.blob).Status, c.status);
}

TEST(RichTextDocument, PicturesKeepTheirBytesAndUnusedOnesAreDropped)
{
    TycRichTextDocument document;
    QImage blue(8, 8, QImage::Format_RGB32);
    blue.fill(Qt::blue);
    const QByteArray jpeg = TJpegImage::Encode(blue, 75);
    const QString kept = document.AddPicture(jpeg);
    document.AddPicture(PngBytes(Qt::green)); // never shown in the text
    QTextCursor cursor(&document);
    QTextImageFormat image;
    image.setName(kept);
    cursor.insertText(QStringLiteral("a"));
    // Shown twice under one name, the picture must still be stored once.
    cursor.insertImage(image);
    cursor.insertImage(image);
    const TycRichDocContent content = TycRichDocContainer::Read(document.SaveBlob());
    ASSERT_EQ(content.Pictures.size(), 1);
    // Equal bytes prove that the JPEG was not encoded again, which would lose quality with each
    // save.
    EXPECT_EQ(content.Pictures.at(0).Data, jpeg);
    EXPECT_EQ(content.Pictures.at(0).Format, QByteArray("jpeg"));

    TycRichTextDocument reread;
    EXPECT_EQ(reread.LoadBlob(document.SaveBlob()), TycRichDocStatus::Document);
    // Loading must not count as an edit, or merely opening a note would mark it as changed and let
    // undo take its text away.
    EXPECT_FALSE(reread.isModified());
    EXPECT_FALSE(reread.isUndoAvailable());
    EXPECT_EQ(ShownImage(reread, kept).size(), QSize(8, 8));
}

TEST(RichTextDocument, ShowsNoLocalFileAndAPlaceholderForWhatDoesNotRead)
{
    QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("secret.png"));
    // A real, readable picture, so a placeholder for its path shows that the file was not loaded
    // rather than that it could not be decoded.
    QImage(64, 64, QImage::Format_RGB32).save(file);
    const QByteArray blob = TycRichDocContainer::Write(
        QStringLiteral("<p><img src=\"%1\"/><img src=\"file://%1\"/><img src=\"qvpic:bad\"/>after</p>").arg(file),
        {TycRichPicture{QStringLiteral("qvpic:bad"), "png", QByteArray("not a picture")}});
    TycRichTextDocument document;
    ASSERT_EQ(document.LoadBlob(blob), TycRichDocStatus::Document);
    EXPECT_TRUE(document.toPlainText().endsWith(QStringLiteral("after")));
    for (const QString &name : {file, QStringLiteral("file://") + file, QStringLiteral("qvpic:bad")})
        EXPECT_EQ(ShownImage(document, name), TycRichTextDocument::Placeholder()) << name.toStdString();
}

TEST(RichTextDocument, RefusesPicturesOverTheBudget)
{
    // A PNG header claiming 100000 x 100000 pixels: refused before any decoding.
    QByteArray huge = PngBytes(Qt::red);
    // Width and height are big-endian numbers at bytes 16 and 20. Together they claim 10 thousand
    // million pixels, about 40 GB at four bytes each.
    qToBigEndian<quint32>(100000, huge.data() + 16);
    qToBigEndian<quint32>(100000, huge.data() + 20);
    // The checksum covers the 4-byte chunk type and 13 bytes of header data, 17 from byte 12, and
    // is stored at byte 29. It is renewed so that the picture is refused for its size and not for
    // a broken header.
    qToBigEndian<quint32>(Crc32(huge.constData() + 12, 17), huge.data() + 29);
    EXPECT_TRUE(TycRichTextDocument::DecodePicture(huge).isNull());
    TycRichTextDocument document;
    // Adding reports a refusal by throwing, while DecodePicture() answers with a null image.
    EXPECT_ANY_THROW(document.AddPicture(huge));
    EXPECT_ANY_THROW(document.AddPicture(QByteArray("\xFF\xD8\xFF garbage", 12)));
}
