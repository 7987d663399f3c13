/*
 * Checks reading and writing of JPEG pictures, the limit on picture size, and the list of photos
 * that belongs to a contact. The picture tests decode small fixture files and compare sizes
 * exactly but colours only roughly. Forged headers, built by patching real fixtures, show that a
 * picture claiming too many pixels is refused before it is decoded. The list tests cover the
 * modified flag, copying, file types and loading, where JPEG and other formats go through the same
 * photo object.
 */
#include "TestData.h"
#include "OptionsTestSupport.h"
#include "ycContactPhotos.h"
#include "util/ycException.h"
#include "ycJpegImage.h"

#include "util/ycPictureBudget.h"

#include <QColor>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>
#include <QtEndian>
#include <gtest/gtest.h>

namespace {

QString Fixture(const char *name)
{
    return TestDataPath(QStringLiteral("contacts/") + QString::fromLatin1(name));
}

QByteArray ReadFixture(const char *name)
{
    return ReadTestData(QStringLiteral("contacts/") + QString::fromLatin1(name));
}

// JPEG is lossy: a colour is right when every channel is near.
::testing::AssertionResult Near(QRgb actual, QRgb expected)
{
    // Applied to each channel by itself: a red of 231 still passes for 255, a red of 230 does not.
    const int tolerance = 24;
    if (qAbs(qRed(actual) - qRed(expected)) <= tolerance && qAbs(qGreen(actual) - qGreen(expected)) <= tolerance
        && qAbs(qBlue(actual) - qBlue(expected)) <= tolerance)
        return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << QColor(actual).name().toStdString() << " is not near "
                                         << QColor(expected).name().toStdString();
}

TEST(JpegImage, DecodesColourGrayAndCmykPictures)
{
    const QImage rgb = TJpegImage::LoadFromFile(Fixture("rgb.jpg"));
    ASSERT_EQ(rgb.size(), QSize(64, 16));
    EXPECT_TRUE(Near(rgb.pixel(4, 8), qRgb(255, 0, 0)));
    EXPECT_TRUE(Near(rgb.pixel(60, 8), qRgb(0, 0, 255)));

    const QImage gray = TJpegImage::LoadFromFile(Fixture("gray.jpg"));
    // A gray picture must stay in one channel instead of being widened to RGB.
    EXPECT_EQ(gray.format(), QImage::Format_Grayscale8);
    EXPECT_TRUE(Near(gray.pixel(8, 8), qRgb(128, 128, 128)));

    // Written by a program that stores Adobe's inverted CMYK.
    const QImage cmyk = TJpegImage::LoadFromFile(Fixture("cmyk.jpg"));
    EXPECT_TRUE(Near(cmyk.pixel(8, 8), qRgb(255, 0, 0)));
}

TEST(JpegImage, ReadsReducedForABoundingSize)
{
    const QByteArray data = ReadFixture("rgb.jpg");
    // The picture is 64 x 16 and shrinks in steps to the smallest size that still covers the box:
    // 16 x 4 fits exactly at a quarter, a width of 20 needs the half size, and 1 x 1 stops at an
    // eighth, 8 x 2.
    EXPECT_EQ(TJpegImage::Decode(data, QSize(16, 4)).size(), QSize(16, 4));
    EXPECT_EQ(TJpegImage::Decode(data, QSize(20, 4)).size(), QSize(32, 8));
    EXPECT_EQ(TJpegImage::Decode(data, QSize(1, 1)).size(), QSize(8, 2));
}

TEST(JpegImage, UnreadableDataIsAnErrorWithLibjpegsMessage)
{
    try {
        TJpegImage::Decode(ReadFixture("green.png"));
        // Reached only when Decode does not throw; an exception jumps past it to the handler.
        FAIL() << "a PNG decoded as JPEG";
    } catch (const Exception &e) {
        EXPECT_TRUE(e.Message().startsWith(QStringLiteral("The JPEG picture cannot be read: "))) << e.what();
        EXPECT_TRUE(e.Message().contains(QStringLiteral("JPEG"))) << e.what();
    }
    EXPECT_THROW(TJpegImage::Decode(ReadFixture("truncated.jpg")), Exception);
    EXPECT_THROW(TJpegImage::Decode(QByteArray()), Exception);
    EXPECT_THROW(TJpegImage::LoadFromFile(Fixture("missing.jpg")), Exception);
}

// A real picture whose header is changed to claim another size, as a forged
// or damaged file would: the JPEG frame header, or the PNG header with its
// checksum made right again so that only the size is wrong.
quint32 Crc32(const QByteArray &bytes)
{
    quint32 crc = 0xFFFFFFFFu;
    for (const char byte : bytes) {
        // Plain char may be signed; without the cast a byte above 127 would be sign-extended and
        // disturb the upper 24 bits.
        crc ^= quint8(byte);
        // The lowest bit selects the polynomial without a branch: 0 - 1 wraps to all ones and
        // keeps it, 0 - 0 masks it out.
        for (int bit = 0; bit < 8; ++bit)
            crc = (crc >> 1) ^ (0xEDB88320u & (0u - (crc & 1u)));
    }
    return ~crc;
}

QByteArray ClaimingSize(const char *fixture, int width, int height)
{
    QByteArray data = ReadFixture(fixture);
    if (TJpegImage::IsJpeg(data)) {
        // FF C0 starts a baseline frame header and FF C2 a progressive one, so the second is tried
        // when the first is absent.
        qsizetype frame = data.indexOf("\xFF\xC0");
        if (frame < 0)
            frame = data.indexOf("\xFF\xC2");
        EXPECT_GT(frame, 0) << fixture;
        // The marker takes 2 bytes, the segment length 2 and the sample precision 1, so the height
        // starts at offset 5 and the width right after it at 7, both big-endian.
        qToBigEndian(quint16(height), data.data() + frame + 5);
        qToBigEndian(quint16(width), data.data() + frame + 7);
    } else {
        // The 8 signature bytes, the chunk length and the chunk type come first, 16 bytes in all;
        // then follow width and height with 4 bytes each.
        qToBigEndian(quint32(width), data.data() + 16);
        qToBigEndian(quint32(height), data.data() + 20);
        // Must come after both sizes are written. The checksum covers the 4 type bytes and 13 data
        // bytes from offset 12, so it is stored at 12 + 17 = 29.
        qToBigEndian(Crc32(data.mid(12, 17)), data.data() + 29);
    }
    return data;
}

struct TClaimedSize
{
    const char *fixture;
    int width;
    int height;
};

class OversizedPictures : public ::testing::TestWithParam<TClaimedSize> {};

TEST_P(OversizedPictures, AreRefusedFromTheHeaderAtOnce)
{
    const TClaimedSize &c = GetParam();
    QTemporaryDir dir;
    // The forged file keeps the extension of its fixture, "gray.jpg" becoming "forged.jpg".
    QFile file(dir.filePath(QStringLiteral("forged.") + QString::fromLatin1(c.fixture).section(u'.', -1)));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(ClaimingSize(c.fixture, c.width, c.height));
    // Closing writes out the buffered bytes; the photo opens the file by its path and would
    // otherwise see it incomplete.
    file.close();

    TContactPhotos photos;
    TContactPhoto *forged = photos.Add(file.fileName());
    TContactPhoto *real = photos.Add(Fixture("rgb.jpg"));
    QElapsedTimer timer;
    timer.start();
    // An empty size asks for the full picture, the other for a reduced one; asking for a small
    // result must not get round the limit.
    for (const QSize &bounding : {QSize(), QSize(96, 96)}) {
        try {
            forged->LoadPicture(bounding);
            ADD_FAILURE() << "decoded";
        } catch (const Exception &error) {
            EXPECT_TRUE(error.Message().contains(QString::number(c.width))) << error.what();
        }
    }
    // Decoding would take seconds and gigabytes; the refusal takes no time.
    EXPECT_LT(timer.elapsed(), 500);
    // The next photo of the same contact still loads.
    EXPECT_EQ(real->LoadPicture().size(), QSize(64, 16));
}

// 10001 x 10000 is only just over the limit of 100,000,000 pixels, while 65500 x 65500 claims
// about 4.29 billion.
INSTANTIATE_TEST_SUITE_P(Table, OversizedPictures,
                         ::testing::Values(TClaimedSize{"gray.jpg", 65500, 65500},
                                           TClaimedSize{"progressive.jpg", 54492, 59347},
                                           TClaimedSize{"rgb.jpg", 10001, 10000},
                                           TClaimedSize{"green.png", 65500, 65500},
                                           TClaimedSize{"green.png", 20000, 20000}));

TEST(JpegImage, PicturesWithinTheBudgetDecode)
{
    // The limit itself is still allowed: 100,000,000 pixels pass, and one more row of 10,000 is
    // too much.
    EXPECT_TRUE(TPictureBudget::Allows(QSize(10000, 10000)));
    EXPECT_FALSE(TPictureBudget::Allows(QSize(10000, 10001)));
    const QImage progressive = TJpegImage::Decode(ReadFixture("progressive.jpg"));
    ASSERT_EQ(progressive.size(), QSize(64, 16));
    EXPECT_TRUE(Near(progressive.pixel(4, 8), qRgb(255, 0, 0)));
}

TEST(JpegImage, EncodesWhatItDecodes)
{
    QImage picture(24, 10, QImage::Format_ARGB32);
    picture.fill(qRgb(0, 160, 0));
    // The right half is black with zero alpha. Merely dropping the alpha would give black there,
    // so the white checked below proves that it was blended.
    for (int y = 0; y < 10; ++y)
        for (int x = 12; x < 24; ++x)
            picture.setPixel(x, y, qRgba(0, 0, 0, 0)); // transparent: white in a JPEG
    QTemporaryDir dir;
    const QString fileName = dir.filePath(QStringLiteral("out.jpg"));
    TJpegImage::SaveToFile(picture, fileName, 95);
    const QImage back = TJpegImage::LoadFromFile(fileName);
    ASSERT_EQ(back.size(), picture.size());
    // Both samples lie well away from the edge at x = 12, where lossy compression mixes the two
    // colours.
    EXPECT_TRUE(Near(back.pixel(3, 5), qRgb(0, 160, 0)));
    EXPECT_TRUE(Near(back.pixel(20, 5), qRgb(255, 255, 255)));

    const QImage gray = TJpegImage::Decode(TJpegImage::Encode(back.convertToFormat(QImage::Format_Grayscale8)));
    EXPECT_EQ(gray.format(), QImage::Format_Grayscale8);
    EXPECT_THROW(TJpegImage::Encode(QImage()), Exception);
}

TEST(ContactPhotos, ChangesMarkTheListModified)
{
    TContactPhotos photos;
    TContactPhoto *photo = photos.Add(QStringLiteral("/photos/ann.jpeg"));
    EXPECT_TRUE(photos.IsModified());
    EXPECT_EQ(photo->GetOwner(), &photos);
    // The flag is cleared between the steps so that each check shows the effect of one change
    // alone.
    photos.SetModified(false);

    // The comment is already empty, so setting it to the same text is no change.
    photo->SetComment(QString());
    EXPECT_FALSE(photos.IsModified());
    photo->SetComment(QStringLiteral("Summer"));
    EXPECT_TRUE(photos.IsModified());
    photos.SetModified(false);
    // Differs from the stored comment only in case, and that counts as a change.
    photo->SetComment(QStringLiteral("summer"));
    EXPECT_TRUE(photos.IsModified());
    photos.SetModified(false);

    photos.Delete(0);
    EXPECT_TRUE(photos.IsModified());
}

TEST(ContactPhotos, CopiesKeepPathsCommentsAndOrder)
{
    TContactPhotos source;
    source.Add(QStringLiteral("/a.jpg"), QStringLiteral("first"));
    source.Add(QStringLiteral("/b.png"));
    TContactPhotos copy;
    // Assign replaces the old content, so this photo must be gone and the count be 2, not 3.
    copy.Add(QStringLiteral("/old.jpg"));
    copy.Assign(source);
    ASSERT_EQ(copy.GetCount(), 2);
    EXPECT_EQ(copy.GetItem(0)->GetFilePath(), QStringLiteral("/a.jpg"));
    EXPECT_EQ(copy.GetItem(0)->GetComment(), QStringLiteral("first"));
    EXPECT_EQ(copy.GetItem(1)->GetFilePath(), QStringLiteral("/b.png"));
    // The copied photos are new objects owned by the copy, not shared with the source.
    EXPECT_EQ(copy.GetItem(1)->GetOwner(), &copy);
    EXPECT_NE(copy.GetItem(0), source.GetItem(0));
}

TEST(ContactPhotos, PhotoTypeIsTheExtension)
{
    EXPECT_EQ(TContactPhoto::PhotoTypeOf(QStringLiteral("/home/ann/me.jpeg")), QStringLiteral("jpeg"));
    EXPECT_EQ(TContactPhoto::PhotoTypeOf(QStringLiteral("/home/ann/me")), QString());
    // The dot belongs to a folder, so it starts no extension. The next check needs the backslash
    // to count as a separator too, and the case of the extension is kept.
    EXPECT_EQ(TContactPhoto::PhotoTypeOf(QStringLiteral("/home/a.b/me")), QString());
    EXPECT_EQ(TContactPhoto::PhotoTypeOf(QStringLiteral("C:\\a.b\\me.PNG")), QStringLiteral("PNG"));
}

TEST(ContactPhotos, LoadsJpegAndOtherPictures)
{
    TContactPhotos photos;
    EXPECT_EQ(photos.Add(Fixture("rgb.jpg"))->LoadPicture(QSize(16, 4)).size(), QSize(16, 4));
    EXPECT_EQ(photos.Add(Fixture("green.png"))->LoadPicture().size(), QSize(8, 8));
    EXPECT_THROW(photos.Add(Fixture("missing.jpg"))->LoadPicture(), Exception);
    // Named .jpg but not a picture at all.
    QTemporaryDir dir;
    // The extension alone does not make a JPEG; content that cannot be decoded has to end in an
    // exception, not in an empty picture.
    QFile bogus(dir.filePath(QStringLiteral("bogus.jpg")));
    ASSERT_TRUE(bogus.open(QIODevice::WriteOnly));
    bogus.write("not a picture");
    bogus.close();
    EXPECT_THROW(photos.Add(bogus.fileName())->LoadPicture(), Exception);
}

} // namespace
