/*
 * Converts text to pinyin one code point at a time: TGbkEncoder gives the character's GBK code,
 * and the code's size and lead byte choose the function that makes its piece. Rows 0xA2, 0xA3 and
 * 0xA6 (numbers, full-width ASCII, Greek) have their own rules, and other double-byte codes go
 * through the reading table. The flags travel unchanged to each piece function, which returns an
 * empty text for what is to be dropped. ConvertToPinyin joins the pieces, caps the length and
 * trims last.
 */
#include "ycPinyin.h"

#include "ycCodePoints.h"
#include "util/ycException.h"
#include "ycPinyinTables.h"

#include <QList>

namespace {

using namespace yc::pinyin;

// Long enough for a syllable such as ZHUANG to stay whole.
constexpr int SyllableMaxLength = 6;

bool IsAsciiAlphanumeric(char32_t c)
{
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9');
}

QString UnknownPiece(int flags)
{
    return (flags & pfMarkUnknown) ? QStringLiteral("?") : QString();
}

QString SingleBytePiece(char32_t character, int flags)
{
    if (!(flags & pfKeepSingleBytes) && !IsAsciiAlphanumeric(character))
        return {};
    return QString::fromUcs4(&character, 1).toUpper();
}

QString NumberedSymbolPiece(int trail, int flags)
{
    // A smaller trail would index before the table. Trail 0xB1 gives index 16, the full-stop
    // number "1"; an empty entry adds nothing, even with pfMarkUnknown.
    if (trail < 0xA1)
        return UnknownPiece(flags);
    return QString::fromLatin1(RowA2[trail - 0xA1]);
}

// Full-width ASCII sits at trail 0xA1..0xFE; the rest of the row is
// user-defined and has no ASCII counterpart.
QString FullWidthPiece(int trail, int flags)
{
    if (trail < 0xA1)
        return UnknownPiece(flags);
    // The row mirrors ASCII 0x80 higher: trail 0xC1 gives 0x41, the letter A.
    const char32_t ascii = char32_t(trail - 0x80);
    if (!(flags & pfKeepSingleBytes) && !IsAsciiAlphanumeric(ascii))
        return {};
    return QString(QChar(ascii));
}

QString GreekPiece(int trail, int flags)
{
    // Capitals start at 0xA1 and small letters at 0xC1, both in table order, so 0xA8 and 0xC8 both
    // give index 7, "TH". The name is added whole even when only initials are asked for.
    if (trail >= 0xA1 && trail < 0xA1 + GreekCount)
        return QString::fromLatin1(Greek[trail - 0xA1]).toUpper();
    if (trail >= 0xC1 && trail < 0xC1 + GreekCount)
        return QString::fromLatin1(Greek[trail - 0xC1]).toUpper();
    return UnknownPiece(flags);
}

QString ReadingPiece(int lead, int trail, int flags)
{
    // The range test has to come before the lookup, because the table holds one row of
    // GbkTrailCount entries per lead byte and nothing outside these bounds.
    if (lead < GbkLeadFirst || lead > GbkLeadLast || trail < GbkTrailFirst || trail > GbkTrailLast)
        return UnknownPiece(flags);
    const int number = GbkIndex[(lead - GbkLeadFirst) * GbkTrailCount + (trail - GbkTrailFirst)];
    // Zero marks a code without a reading, so syllable numbers start at 1 and are lowered by one
    // for the array.
    if (number == 0)
        return UnknownPiece(flags);
    YC_ASSERT(number <= SyllableCount);
    const QString syllable = QString::fromLatin1(Syllables[number - 1]).toUpper();
    return (flags & pfWholeSyllables) ? syllable.left(SyllableMaxLength) : syllable.left(1);
}

QString DoubleBytePiece(int lead, int trail, int flags)
{
    switch (lead) {
    case 0xA2:
        return NumberedSymbolPiece(trail, flags);
    case 0xA3:
        return FullWidthPiece(trail, flags);
    case 0xA6:
        return GreekPiece(trail, flags);
    default:
        return ReadingPiece(lead, trail, flags);
    }
}

// Blanks as the trimming of the rest of the program sees them: every
// character up to the space, control characters included.
QString TrimBlanks(const QString &text)
{
    qsizetype first = 0, last = text.size();
    while (first < last && text.at(first).unicode() <= ' ')
        ++first;
    while (last > first && text.at(last - 1).unicode() <= ' ')
        --last;
    return text.mid(first, last - first);
}

} // namespace

TGbkEncoder::TGbkEncoder()
    : m_encoder("GBK")
{
    if (!m_encoder.isValid())
        throw Exception(QStringLiteral(
            "The GBK text encoding is not available, so pinyin initials of Chinese text cannot be made."));
}

void TGbkEncoder::CheckAvailable()
{
    // Constructing it is the whole test: the constructor throws when GBK is missing.
    TGbkEncoder probe;
}

int TGbkEncoder::CodeOf(char32_t character)
{
    // Each character on its own, so an unencodable one cannot shift the others.
    const QByteArray bytes = m_encoder.encode(QString::fromUcs4(&character, 1));
    if (m_encoder.hasError()) {
        // The error stays set through resetState(); only a new encoder clears it.
        m_encoder = QStringEncoder("GBK");
        return -1;
    }
    if (bytes.isEmpty() || bytes.size() > 2)
        return -1;
    if (bytes.size() == 1)
        return uchar(bytes.at(0));
    // Without the uchar casts a signed char would spread its sign over the upper bits; bytes 0xB0
    // and 0xA1 have to give 0xB0A1.
    return uchar(bytes.at(0)) << 8 | uchar(bytes.at(1));
}

QString ConvertToPinyin(const QString &text, int flags)
{
    if (flags < 0)
        return {};
    TGbkEncoder gbk;
    QString result;
    qsizetype byteLength = 0;
    for (const char32_t character : text.toUcs4()) {
        const int code = gbk.CodeOf(character);
        if (code < 0) {
            byteLength += 2; // as a double-byte character without a reading
            result += UnknownPiece(flags);
        } else if (code <= 0x80) {
            byteLength += 1;
            result += SingleBytePiece(character, flags);
        } else {
            byteLength += 2;
            result += DoubleBytePiece(code >> 8, code & 0xFF, flags);
        }
    }
    // Three code points are allowed per GBK byte, so one double-byte character has room for a
    // six-letter syllable. Trimming follows the cut, so a blank left at the new end goes too.
    return TrimBlanks(yc::codepoints::Left(result, 3 * byteLength));
}
