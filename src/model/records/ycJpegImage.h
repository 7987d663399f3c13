#pragma once
// JPEG pictures through libjpeg: contact photos are mostly camera JPEGs, and
// decoding them here (rather than through an image plugin that may be
// missing) lets a large photo be read at a reduced size for a thumbnail.

#include <QByteArray>
#include <QImage>
#include <QSize>
#include <QString>

class TJpegImage
{
public:
    // Whether the data starts like a JPEG stream (FF D8 FF).
    static bool IsJpeg(const QByteArray &data);

    // Decodes a JPEG stream. With a bounding size the picture is read at the
    // smallest of 1/1, 1/2, 1/4 or 1/8 of its size that still covers it.
    // Raises Exception with libjpeg's message for data it cannot read.
    // Grayscale pictures come back as Grayscale8, all others as RGB32.
    static QImage Decode(const QByteArray &data, const QSize &bounding = QSize());
    // Raises Exception when the file cannot be read.
    static QImage LoadFromFile(const QString &fileName, const QSize &bounding = QSize());

    // quality 1..100 (clamped).
    static QByteArray Encode(const QImage &image, int quality = 90);
    // Writes aside and renames, so a failure leaves an existing file whole.
    static void SaveToFile(const QImage &image, const QString &fileName, int quality = 90);
};
