#include "ycTextEncoding.h"

#include "ycFileUtils.h"
#include "ycFormat.h"

#include <QStringConverter>
#include <unicode/ucnv.h>
#include <unicode/ucsdet.h>

#include <QByteArrayView>
#include <algorithm>
#include <memory>

namespace {

// The detector looks at no more than this; a file's first rows tell it.
constexpr qsizetype DetectSample = 64 * 1024;
// Below this the detector is guessing (short files score 10 for almost
// every multi-byte code page alike).
constexpr int SureConfidence = 15;

const QString Utf8 = QStringLiteral("UTF-8");
const QString Utf16LE = QStringLiteral("UTF-16LE");
const QString Utf16BE = QStringLiteral("UTF-16BE");

QString BomEncoding(const QByteArray &bytes)
{
    const std::optional<QStringConverter::Encoding> bom = QStringConverter::encodingForData(bytes);
    if (!bom)
        return {};
    switch (*bom) {
    case QStringConverter::Utf16LE: return Utf16LE;
    case QStringConverter::Utf16BE: return Utf16BE;
    case QStringConverter::Utf32LE: return QStringLiteral("UTF-32LE");
    case QStringConverter::Utf32BE: return QStringLiteral("UTF-32BE");
    default: return Utf8;
    }
}

// No NUL and no surrogate without its partner; the end of a sample may cut
// a pair in two.
bool IsUtf16Text(const QString &text, bool cut)
{
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text.at(i);
        if (c.isNull() || c.isLowSurrogate())
            return false;
        if (!c.isHighSurrogate())
            continue;
        if (i + 1 == text.size())
            return cut;
        if (!text.at(++i).isLowSurrogate())
            return false;
    }
    return true;
}

// UTF-8 and the legacy code pages never put a zero byte in text; UTF-16
// puts one beside every Latin letter, digit, comma and line break, on the
// high side of the pair. Chinese text has zeros only at its separators, but
// on that same side; the few characters whose low byte is zero (一 is
// U+4E00) put theirs on the other side, and are far fewer. What the
// sample then reads in that byte order must be text: no NUL (a zero
// pair), no lone surrogate; and a file of whole pairs. An 8-bit text with
// a stray NUL is told by its line breaks: CR and LF side by side are two
// units of UTF-16, never one pair.
QString Utf16ByZeroBytes(const QByteArray &bytes)
{
    if (bytes.size() % 2 != 0)
        return {};
    const qsizetype size = std::min(bytes.size(), DetectSample) & ~qsizetype(1);
    if (QByteArrayView(bytes).first(size).contains("\r\n"))
        return {};
    qsizetype zeros[2] = {0, 0};
    for (qsizetype i = 0; i < size; ++i)
        if (bytes.at(i) == 0)
            ++zeros[i & 1];
    const bool littleEndian = zeros[1] > zeros[0];
    const qsizetype high = zeros[littleEndian ? 1 : 0];
    const qsizetype low = zeros[littleEndian ? 0 : 1];
    if (high == 0 || high < 2 * low)
        return {};
    QStringDecoder decoder(littleEndian ? QStringDecoder::Utf16LE : QStringDecoder::Utf16BE);
    const QString text = decoder.decode(QByteArrayView(bytes).first(size));
    return IsUtf16Text(text, size < bytes.size()) ? (littleEndian ? Utf16LE : Utf16BE) : QString();
}

// The detector names the ISO code pages; files from Windows desktops are
// in their Windows supersets, which read the same letters and more.
QString KnownNameOf(const QString &detected)
{
    static const QList<QPair<QString, QString>> aliases = {
        {QStringLiteral("ISO-8859-1"), QStringLiteral("windows-1252")}, {QStringLiteral("ISO-8859-2"), QStringLiteral("windows-1250")},
        {QStringLiteral("ISO-8859-5"), QStringLiteral("windows-1251")}, {QStringLiteral("ISO-8859-6"), QStringLiteral("windows-1256")},
        {QStringLiteral("ISO-8859-7"), QStringLiteral("windows-1253")}, {QStringLiteral("ISO-8859-8"), QStringLiteral("windows-1255")},
        {QStringLiteral("ISO-8859-9"), QStringLiteral("windows-1254")}, {QStringLiteral("GBK"), QStringLiteral("GB18030")},
        {QStringLiteral("GB2312"), QStringLiteral("GB18030")},
    };
    for (const auto &[from, to] : aliases)
        if (detected.compare(from, Qt::CaseInsensitive) == 0)
            return to;
    for (const TTextEncodingInfo &known : TTextEncoding::Known())
        if (detected.compare(known.Name, Qt::CaseInsensitive) == 0)
            return known.Name;
    return {};
}

struct TDetectorCloser
{
    void operator()(UCharsetDetector *detector) const { ucsdet_close(detector); }
};

// The detector's surest known code page; none when it is not sure. A
// legacy code page as sure as the best wins: it is what this desktop writes.
QString Detect(const QByteArray &bytes, const QString &legacy)
{
    UErrorCode status = U_ZERO_ERROR;
    std::unique_ptr<UCharsetDetector, TDetectorCloser> detector(ucsdet_open(&status));
    const QByteArray sample = bytes.left(DetectSample);
    ucsdet_setText(detector.get(), sample.constData(), int32_t(sample.size()), &status);
    int32_t count = 0;
    const UCharsetMatch **matches = ucsdet_detectAll(detector.get(), &count, &status);
    if (U_FAILURE(status))
        return {};
    QString best;
    int bestConfidence = 0;
    for (int32_t i = 0; i < count; ++i) {
        const QString name = KnownNameOf(QString::fromLatin1(ucsdet_getName(matches[i], &status)));
        const int confidence = ucsdet_getConfidence(matches[i], &status);
        if (name.isEmpty() || name.startsWith(QLatin1String("UTF-")) || confidence < bestConfidence)
            continue;
        if (best.isEmpty() || (confidence == bestConfidence && name == legacy)) {
            best = name;
            bestConfidence = confidence;
        }
    }
    return bestConfidence >= SureConfidence ? best : QString();
}

QString LegacyEncoding()
{
    const QString legacy = QString::fromLatin1(TFileUtils::LegacyCodecName());
    const QString known = KnownNameOf(legacy);
    return known.isEmpty() ? legacy : known;
}

struct TConverterCloser
{
    void operator()(UConverter *converter) const { ucnv_close(converter); }
};

int32_t ToUChars(UConverter *converter, QString &text, const QByteArray &bytes, UErrorCode &status)
{
    return ucnv_toUChars(converter, reinterpret_cast<UChar *>(text.data()), int32_t(text.size()), bytes.constData(),
                         int32_t(bytes.size()), &status);
}

} // namespace

const QList<TTextEncodingInfo> &TTextEncoding::Known()
{
    static const QList<TTextEncodingInfo> known = {
        {Utf8, QStringLiteral("Unicode (UTF-8)")},
        {QStringLiteral("UTF-16LE"), QStringLiteral("Unicode (UTF-16 little-endian)")},
        {QStringLiteral("UTF-16BE"), QStringLiteral("Unicode (UTF-16 big-endian)")},
        {QStringLiteral("GB18030"), QStringLiteral("Chinese Simplified (GBK, GB18030)")},
        {QStringLiteral("Big5"), QStringLiteral("Chinese Traditional (Big5)")},
        {QStringLiteral("Shift_JIS"), QStringLiteral("Japanese (Shift-JIS)")},
        {QStringLiteral("EUC-JP"), QStringLiteral("Japanese (EUC-JP)")},
        {QStringLiteral("EUC-KR"), QStringLiteral("Korean (EUC-KR)")},
        {QStringLiteral("windows-1252"), QStringLiteral("Western European (Windows-1252)")},
        {QStringLiteral("windows-1250"), QStringLiteral("Central European (Windows-1250)")},
        {QStringLiteral("windows-1251"), QStringLiteral("Cyrillic (Windows-1251)")},
        {QStringLiteral("KOI8-R"), QStringLiteral("Cyrillic (KOI8-R)")},
        {QStringLiteral("windows-1253"), QStringLiteral("Greek (Windows-1253)")},
        {QStringLiteral("windows-1254"), QStringLiteral("Turkish (Windows-1254)")},
        {QStringLiteral("windows-1255"), QStringLiteral("Hebrew (Windows-1255)")},
        {QStringLiteral("windows-1256"), QStringLiteral("Arabic (Windows-1256)")},
    };
    return known;
}

bool TTextEncoding::IsValidUtf8(const QByteArray &bytes)
{
    QStringDecoder decoder(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    const QString text = decoder.decode(bytes);
    return !decoder.hasError();
}

QString TTextEncoding::Guess(const QByteArray &bytes)
{
    const QString bom = BomEncoding(bytes);
    if (!bom.isEmpty())
        return bom;
    const QString utf16 = Utf16ByZeroBytes(bytes);
    if (!utf16.isEmpty())
        return utf16;
    if (IsValidUtf8(bytes))
        return Utf8;
    const QString legacy = LegacyEncoding();
    const QString detected = Detect(bytes, legacy);
    return detected.isEmpty() ? legacy : detected;
}

QString TTextEncoding::Decode(const QByteArray &bytes, const QString &encoding)
{
    return DecodeWith(bytes, encoding, false);
}

QString TTextEncoding::DecodeWhole(const QByteArray &bytes, const QString &encoding)
{
    return DecodeWith(bytes, encoding, true);
}

QString TTextEncoding::DecodeWith(const QByteArray &bytes, const QString &encoding, bool whole)
{
    UErrorCode status = U_ZERO_ERROR;
    std::unique_ptr<UConverter, TConverterCloser> converter(ucnv_open(encoding.toLatin1().constData(), &status));
    if (U_FAILURE(status))
        throw ETextDecodeError(FormatArgs(QStringLiteral("The encoding %s is not known."), encoding), encoding);
    if (whole)
        ucnv_setToUCallBack(converter.get(), UCNV_TO_U_CALLBACK_STOP, nullptr, nullptr, nullptr, &status);
    // A byte gives at most one UTF-16 unit in the encodings people use; the
    // converter says how much it needs when a rare one gives more.
    QString text(bytes.size() + 1, Qt::Uninitialized);
    int32_t length = ToUChars(converter.get(), text, bytes, status);
    if (status == U_BUFFER_OVERFLOW_ERROR) {
        status = U_ZERO_ERROR;
        text = QString(length + 1, Qt::Uninitialized);
        length = ToUChars(converter.get(), text, bytes, status);
    }
    if (U_FAILURE(status))
        throw ETextDecodeError(FormatArgs(QStringLiteral("The text cannot be read as %s."), CaptionOf(encoding)), encoding);
    text.truncate(length);
    if (text.startsWith(QChar(0xFEFF)))
        text.remove(0, 1);
    return text;
}

QString TTextEncoding::DecodeGuessed(const QByteArray &bytes)
{
    return Decode(bytes, Guess(bytes));
}

QString TTextEncoding::CaptionOf(const QString &encoding)
{
    for (const TTextEncodingInfo &known : Known())
        if (known.Name.compare(encoding, Qt::CaseInsensitive) == 0)
            return known.Caption;
    return encoding;
}
