/*
 * Holds pictures to a cap on pixels and decoded bytes. Read sets Qt's allocation limit, checks the
 * size the header claims, and only then decodes; a refusal or a failed decode raises Exception.
 */
#include "ycPictureBudget.h"

#include "ycException.h"

#include <QCoreApplication>
#include <QImage>
#include <QImageReader>

namespace {

QString Tr(const char *text)
{
    return QCoreApplication::translate("TPictureBudget", text);
}

} // namespace

bool TPictureBudget::Allows(const QSize &size, int bytesPerPixel)
{
    if (size.width() < 0 || size.height() < 0)
        return false;
    // Widened before multiplying, since 50000 × 50000 overflows an int. At eight bytes a pixel the
    // byte cap decides: 60,000,000 pixels pass the first test but need 480,000,000 bytes.
    const qint64 pixels = qint64(size.width()) * size.height();
    return pixels <= MaxPixels && pixels * bytesPerPixel <= MaxBytes;
}

QString TPictureBudget::ExcessText(const QSize &size)
{
    return Tr("It claims %1 × %2 pixels, more than the %3 megapixels a picture may have.")
        .arg(size.width())
        .arg(size.height())
        .arg(MaxPixels / 1'000'000);
}

void TPictureBudget::ApplyToImageReaders()
{
    QImageReader::setAllocationLimit(int(MaxBytes / (1024 * 1024)));
}

QImage TPictureBudget::Read(QImageReader &reader, const QString &pictureName)
{
    ApplyToImageReaders();
    // Not every format tells its size before decoding; those are held to the
    // budget by the allocation limit instead.
    const QSize claimed = reader.size();
    // One arg call fills both places, so a "%2" in the picture's name stays as it is.
    if (claimed.isValid() && !Allows(claimed))
        throw Exception(Tr("\"%1\" is not a picture that can be shown. %2").arg(pictureName, ExcessText(claimed)));
    const QImage image = reader.read();
    if (image.isNull())
        throw Exception(Tr("\"%1\" is not a picture that can be shown. %2").arg(pictureName, reader.errorString()));
    return image;
}
