#pragma once
// The most one picture may ask for. A picture comes from a damaged data file,
// a file the user picks or a pasted document, and its header may claim any
// size: a few hundred bytes can ask for billions of pixels, which would take
// minutes and gigabytes to decode. Every reader of pictures (contact photos,
// pictures in notes) checks the size the header gives against this budget
// before decoding and refuses the picture with a clear error.

#include <QSize>
#include <QString>
#include <QtGlobal>

class QImage;
class QImageReader;

class TPictureBudget
{
public:
    // Generous for real photos (a 100-megapixel camera), far below what a
    // forged header can ask for.
    static constexpr qint64 MaxPixels = 100'000'000;
    // Decoded bytes: the largest picture at four bytes a pixel. Qt's own
    // readers take the same cap in whole megabytes.
    static constexpr qint64 MaxBytes = 400LL * 1024 * 1024;

    // Whether a picture of that size, decoded at that many bytes a pixel,
    // stays within the budget.
    static bool Allows(const QSize &size, int bytesPerPixel = 4);
    // Why a picture of that size is refused, for the error message.
    static QString ExcessText(const QSize &size);

    // Makes Qt's image readers (and so everything that loads pictures through
    // them, such as rich text) refuse to allocate beyond the budget.
    static void ApplyToImageReaders();
    // Reads through Qt: the size from the header is checked first; raises
    // Exception with the reader's message when the picture cannot be read.
    static QImage Read(QImageReader &reader, const QString &pictureName);
};
