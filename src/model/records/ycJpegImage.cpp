/*
 * Turns JPEG data into a QImage and back with libjpeg, and keeps the library's jump-based error
 * handling apart from C++ exceptions. Decode and Encode check their input and leave the libjpeg
 * work to DecodeInto and EncodeInto, which report failure through their result and a message
 * buffer; the exception is thrown only after they have returned. LoadFromFile and SaveToFile add
 * the file access. A decoded picture may come out smaller than stored, but not below the bounding
 * size on account of the scaling.
 */
#include "ycJpegImage.h"

#include "util/ycException.h"
#include "util/ycPictureBudget.h"

#include <QCoreApplication>
#include <QFile>
#include <QSaveFile>

#include <csetjmp>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include <jpeglib.h>

namespace {

// libjpeg reports a fatal error by calling error_exit, which must not return.
// It jumps back to the function that started the work; the message is kept
// in plain memory, and the exception is raised only once libjpeg's frames are
// gone (an exception must not travel through C code).
struct TJpegError
{
    // Must stay the first member: libjpeg knows only this part, and JpegErrorExit casts its
    // address back to the whole TJpegError.
    jpeg_error_mgr pub;
    std::jmp_buf jump;
    char message[JMSG_LENGTH_MAX];
};

extern "C" void JpegErrorExit(j_common_ptr info)
{
    auto *error = reinterpret_cast<TJpegError *>(info->err);
    error->pub.format_message(info, error->message);
    std::longjmp(error->jump, 1);
}

// Warnings (a stream cut short, extraneous bytes) go nowhere: the picture
// libjpeg could make is still shown, as every viewer does.
extern "C" void JpegOutputMessage(j_common_ptr) {}

void InstallErrorManager(jpeg_common_struct &info, TJpegError &error)
{
    // jpeg_std_error fills in every handler, so our own are set after it. All this has to happen
    // before the jpeg_create call, which can already fail through these handlers.
    info.err = jpeg_std_error(&error.pub);
    error.pub.error_exit = JpegErrorExit;
    error.pub.output_message = JpegOutputMessage;
    error.message[0] = '\0';
}

QString Tr(const char *text)
{
    return QCoreApplication::translate("TJpegImage", text);
}

[[noreturn]] void RaiseJpegError(const char *message)
{
    throw Exception(Tr("The JPEG picture cannot be read: %1").arg(QString::fromLocal8Bit(message)));
}

unsigned ScaleDenominator(unsigned width, unsigned height, const QSize &bounding)
{
    // Without a usable bounding size the picture is decoded in full.
    if (!bounding.isValid() || bounding.isEmpty())
        return 1;
    unsigned denominator = 1;
    // Halves the picture as long as both sides still cover the bounding size. For 4000 x 3000 and
    // a bound of 800 x 600, 2 gives 2000 x 1500 and 4 gives 1000 x 750, while 8 would give 500 x
    // 375, so the result is 4. The last step down to the exact size is left to the caller.
    while (denominator < 8 && width / (denominator * 2) >= unsigned(bounding.width())
           && height / (denominator * 2) >= unsigned(bounding.height()))
        denominator *= 2;
    return denominator;
}

// Adobe writes CMYK inverted (0 = full ink), other writers plainly.
QRgb CmykToRgb(const JSAMPLE *p, bool inverted)
{
    // The formula works on inverted values, where 255 means no ink. A plain pixel 0, 255, 255, 0
    // becomes 255, 0, 0, 255 and gives pure red.
    int c = p[0], m = p[1], y = p[2], k = p[3];
    if (!inverted) {
        c = 255 - c;
        m = 255 - m;
        y = 255 - y;
        k = 255 - k;
    }
    return qRgb(c * k / 255, m * k / 255, y * k / 255);
}

void CopyScanline(const jpeg_decompress_struct &info, const JSAMPLE *line, QImage &image, int row)
{
    // The image format must fit the colour space: one byte per pixel for gray, 32 bits otherwise.
    // Lines are addressed through scanLine because QImage pads them to a multiple of four bytes.
    uchar *out = image.scanLine(row);
    const int width = int(info.output_width);
    if (info.out_color_space == JCS_GRAYSCALE) {
        std::memcpy(out, line, size_t(width));
    } else if (info.out_color_space == JCS_CMYK) {
        auto *pixels = reinterpret_cast<QRgb *>(out);
        for (int x = 0; x < width; ++x)
            pixels[x] = CmykToRgb(line + 4 * x, info.saw_Adobe_marker);
    } else {
        auto *pixels = reinterpret_cast<QRgb *>(out);
        for (int x = 0; x < width; ++x)
            pixels[x] = qRgb(line[3 * x], line[3 * x + 1], line[3 * x + 2]);
    }
}

void ChooseOutput(jpeg_decompress_struct &info, const QSize &bounding)
{
    // libjpeg does not convert CMYK or YCCK to RGB itself, so such pictures are taken as CMYK and
    // converted in CopyScanline.
    if (info.jpeg_color_space == JCS_GRAYSCALE)
        info.out_color_space = JCS_GRAYSCALE;
    else if (info.jpeg_color_space == JCS_CMYK || info.jpeg_color_space == JCS_YCCK)
        info.out_color_space = JCS_CMYK;
    else
        info.out_color_space = JCS_RGB;
    info.scale_num = 1;
    info.scale_denom = ScaleDenominator(info.image_width, info.image_height, bounding);
}

enum class TDecodeResult { Decoded, Failed, OverBudget };

// Runs the whole decode between one setjmp and its jump target; fills in the
// message when libjpeg gave up, and the size the header claims when it is
// over the picture budget (checked before any pixel is decoded).
TDecodeResult DecodeInto(const QByteArray &data, const QSize &bounding, QImage &image, char *message,
                         QSize &claimed)
{
    jpeg_decompress_struct info;
    TJpegError error;
    // With the structure zeroed, destroying it is harmless even if creating it failed early.
    std::memset(&info, 0, sizeof info);
    InstallErrorManager(*reinterpret_cast<jpeg_common_struct *>(&info), error);
    // The jump skips destructors, so nothing that needs one may be local to this function. The
    // picture and the message belong to the caller and are reached through the parameters.
    if (setjmp(error.jump)) {
        std::strcpy(message, error.message);
        jpeg_destroy_decompress(&info);
        return TDecodeResult::Failed;
    }
    jpeg_create_decompress(&info);
    // Progressive pictures keep all coefficients in memory; beyond the budget
    // libjpeg gives up instead of asking for more.
    info.mem->max_memory_to_use = long(TPictureBudget::MaxBytes);
    // libjpeg reads straight from the caller's bytes without copying them, so data must stay alive
    // until the decoder is destroyed.
    jpeg_mem_src(&info, reinterpret_cast<const unsigned char *>(data.constData()), (unsigned long)(data.size()));
    jpeg_read_header(&info, TRUE);
    claimed = QSize(int(info.image_width), int(info.image_height));
    if (!TPictureBudget::Allows(claimed)) {
        jpeg_destroy_decompress(&info);
        return TDecodeResult::OverBudget;
    }
    // The output settings depend on the header and must be made before jpeg_start_decompress,
    // which fixes the output size used for the image below.
    ChooseOutput(info, bounding);
    jpeg_start_decompress(&info);
    image = QImage(int(info.output_width), int(info.output_height),
                   info.out_color_space == JCS_GRAYSCALE ? QImage::Format_Grayscale8 : QImage::Format_RGB32);
    // QImage reports a failed allocation by being null, not by an exception.
    if (image.isNull()) {
        std::strcpy(message, "out of memory");
        jpeg_destroy_decompress(&info);
        return TDecodeResult::Failed;
    }
    // The line buffer comes from libjpeg's image pool and is released with the decoder, also after
    // an error jump.
    JSAMPARRAY buffer = (*info.mem->alloc_sarray)(reinterpret_cast<j_common_ptr>(&info), JPOOL_IMAGE,
                                                  info.output_width * info.output_components, 1);
    while (info.output_scanline < info.output_height) {
        // The row number is taken before reading, because jpeg_read_scanlines advances
        // output_scanline.
        const int row = int(info.output_scanline);
        jpeg_read_scanlines(&info, buffer, 1);
        CopyScanline(info, buffer[0], image, row);
    }
    jpeg_finish_decompress(&info);
    jpeg_destroy_decompress(&info);
    return TDecodeResult::Decoded;
}

// The rows as libjpeg takes them: 8-bit gray or packed RGB.
QImage PrepareForEncoding(const QImage &image)
{
    if (image.format() == QImage::Format_Grayscale8)
        return image;
    if (image.hasAlphaChannel()) {
        // JPEG has no transparency: show it over white, as a viewer would.
        QImage opaque(image.size(), QImage::Format_RGB888);
        opaque.fill(Qt::white);
        const QImage premultiplied = image.convertToFormat(QImage::Format_ARGB32_Premultiplied);
        for (int y = 0; y < image.height(); ++y) {
            const auto *in = reinterpret_cast<const QRgb *>(premultiplied.constScanLine(y));
            uchar *out = opaque.scanLine(y);
            for (int x = 0; x < image.width(); ++x) {
                // Premultiplied colours already carry their alpha, so only the white share is
                // added. Black at alpha 128 becomes 0 + 127 = 127, a mid gray. A channel is never
                // above its alpha, so the sum stays within 255.
                const int back = 255 - qAlpha(in[x]);
                out[3 * x] = uchar(qRed(in[x]) + back);
                out[3 * x + 1] = uchar(qGreen(in[x]) + back);
                out[3 * x + 2] = uchar(qBlue(in[x]) + back);
            }
        }
        return opaque;
    }
    return image.convertToFormat(QImage::Format_RGB888);
}

struct TEncodeResult
{
    // Starting as null makes jpeg_mem_dest allocate the buffer. It then belongs to the caller, and
    // std::free accepts null if libjpeg failed before allocating.
    unsigned char *buffer = nullptr;
    unsigned long size = 0;
};

bool EncodeInto(const QImage &rows, int quality, TEncodeResult &result, char *message)
{
    jpeg_compress_struct info;
    TJpegError error;
    std::memset(&info, 0, sizeof info);
    InstallErrorManager(*reinterpret_cast<jpeg_common_struct *>(&info), error);
    // The same rule as in DecodeInto holds here: no local object may need a destructor when the
    // jump arrives.
    if (setjmp(error.jump)) {
        std::strcpy(message, error.message);
        jpeg_destroy_compress(&info);
        return false;
    }
    jpeg_create_compress(&info);
    jpeg_mem_dest(&info, &result.buffer, &result.size);
    const bool gray = rows.format() == QImage::Format_Grayscale8;
    info.image_width = JDIMENSION(rows.width());
    info.image_height = JDIMENSION(rows.height());
    info.input_components = gray ? 1 : 3;
    info.in_color_space = gray ? JCS_GRAYSCALE : JCS_RGB;
    // The defaults are derived from in_color_space, which must be set before. The quality follows
    // them, since they would overwrite it.
    jpeg_set_defaults(&info);
    jpeg_set_quality(&info, quality, TRUE);
    jpeg_start_compress(&info, TRUE);
    while (info.next_scanline < info.image_height) {
        // libjpeg only reads the row; the cast is needed because its interface has no const.
        JSAMPROW row = const_cast<JSAMPROW>(rows.constScanLine(int(info.next_scanline)));
        jpeg_write_scanlines(&info, &row, 1);
    }
    jpeg_finish_compress(&info);
    jpeg_destroy_compress(&info);
    return true;
}

} // namespace

bool TJpegImage::IsJpeg(const QByteArray &data)
{
    // The length is tested first, so short data is not read past its end. The casts matter because
    // a signed char holding 0xFF would compare as -1. Only the signature is checked; the rest may
    // still fail to decode.
    return data.size() >= 3 && uchar(data[0]) == 0xFF && uchar(data[1]) == 0xD8 && uchar(data[2]) == 0xFF;
}

QImage TJpegImage::Decode(const QByteArray &data, const QSize &bounding)
{
    if (data.isEmpty())
        RaiseJpegError("the data is empty");
    QImage image;
    char message[JMSG_LENGTH_MAX] = {};
    QSize claimed;
    // RaiseJpegError does not return, so the Failed case cannot run on into the next one.
    switch (DecodeInto(data, bounding, image, message, claimed)) {
    case TDecodeResult::Decoded: break;
    case TDecodeResult::Failed: RaiseJpegError(message);
    case TDecodeResult::OverBudget:
        throw Exception(Tr("The JPEG picture cannot be read: %1").arg(TPictureBudget::ExcessText(claimed)));
    }
    return image;
}

QImage TJpegImage::LoadFromFile(const QString &fileName, const QSize &bounding)
{
    QFile file(fileName);
    if (!file.open(QIODevice::ReadOnly))
        throw Exception(Tr("Cannot open file \"%1\". %2").arg(fileName, file.errorString()));
    const QByteArray data = file.readAll();
    // readAll returns what it got even after an error, so the error state has to be asked for
    // separately.
    if (file.error() != QFileDevice::NoError)
        throw Exception(Tr("Cannot read file \"%1\". %2").arg(fileName, file.errorString()));
    return Decode(data, bounding);
}

QByteArray TJpegImage::Encode(const QImage &image, int quality)
{
    if (image.isNull())
        throw Exception(Tr("There is no picture to save."));
    // The converted copy is made out here, where its destructor runs normally whatever happens
    // inside EncodeInto.
    const QImage rows = PrepareForEncoding(image);
    TEncodeResult result;
    char message[JMSG_LENGTH_MAX] = {};
    // A quality outside the range is clamped: 0 becomes 1 and 150 becomes 100.
    const bool ok = EncodeInto(rows, qBound(1, quality, 100), result, message);
    QByteArray data;
    if (ok)
        data = QByteArray(reinterpret_cast<const char *>(result.buffer), qsizetype(result.size));
    std::free(result.buffer); // allocated by libjpeg's memory destination
    if (!ok)
        throw Exception(Tr("The JPEG picture cannot be written: %1").arg(QString::fromLocal8Bit(message)));
    return data;
}

void TJpegImage::SaveToFile(const QImage &image, const QString &fileName, int quality)
{
    // Encoding comes before the file is opened, so a picture that cannot be encoded leaves an
    // existing file untouched. QSaveFile does the same for a failed write, as it replaces the
    // target only on commit.
    const QByteArray data = Encode(image, quality);
    QSaveFile file(fileName);
    if (!file.open(QIODevice::WriteOnly) || file.write(data) != data.size() || !file.commit())
        throw Exception(Tr("Cannot write file \"%1\". %2").arg(fileName, file.errorString()));
}
