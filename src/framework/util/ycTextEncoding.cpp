#include "ycTextEncoding.h"

#include "ycCharsetDetectors.h"
#include "ycFileUtils.h"
#include "ycFormat.h"
#include "ycGb18030.h"
#include "ycTextJudge.h"

#include <QByteArrayView>
#include <QHash>
#include <QStringConverter>
#include <unicode/ucnv.h>
#include <unicode/uset.h>

#include <algorithm>
#include <bit>
#include <cstring>
#include <memory>

namespace {

// The guess looks at no more than this; a file's first rows tell it.
constexpr qsizetype DetectSample = 64 * 1024;
// Bytes outside ASCII below which ICU's detector guesses: its answer then
// neither breaks a tie with uchardet's nor overrides the desktop's code page.
constexpr qsizetype DetectorEvidence = 8;
// ICU's detector scores this much of the sample: its statistics settle
// within a few pages, and it is the slowest step of the guess.
constexpr qsizetype IcuSample = 16 * 1024;
// A reading is judged on this much of the sample.
constexpr qsizetype JudgedBytes = 4 * 1024;
// Below this ICU's detector is guessing (short files score 10 for almost
// every multi-byte code page alike).
constexpr int SureConfidence = 15;
// What overrides the desktop's code page where no uchardet answer reads
// the file: ICU this sure, and this much surer than of that code page.
constexpr int FarSureConfidence = 50;
constexpr int FarSurerMargin = 30;

const QString Utf8 = QStringLiteral("UTF-8");
const QString Utf16LE = QStringLiteral("UTF-16LE");
const QString Utf16BE = QStringLiteral("UTF-16BE");
const QString Gb18030 = QStringLiteral("GB18030");

bool IsUtf16(const QString &encoding)
{
    return encoding.startsWith(QLatin1String("UTF-16"), Qt::CaseInsensitive);
}

// UTF-16 holds no half pair: a last odd byte is a file cut short or padded.
QByteArrayView WholeUnits(QByteArrayView bytes, const QString &encoding)
{
    return IsUtf16(encoding) ? bytes.first(bytes.size() & ~qsizetype(1)) : bytes;
}

struct TConverterCloser
{
    void operator()(UConverter *converter) const { ucnv_close(converter); }
};
using TConverter = std::unique_ptr<UConverter, TConverterCloser>;

TConverter OpenConverter(const QString &encoding)
{
    UErrorCode status = U_ZERO_ERROR;
    TConverter converter(ucnv_open(encoding.toLatin1().constData(), &status));
    if (U_FAILURE(status))
        throw ETextDecodeError(FormatArgs(QStringLiteral("The encoding %s is not known."), encoding), encoding);
    return converter;
}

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

// --- the sample and its readings --------------------------------------------------------------

// How the sample reads in one encoding; each part made when first asked.
struct TReading
{
    std::optional<QString> head; // of the sample's first JudgedBytes; none when a byte there is no text
    std::optional<TTextVerdict> verdict; // of the head
    std::optional<bool> whole; // every byte of the sample is text in the encoding
    std::optional<QString> text; // of the whole sample; empty where it is not whole
};

// The first bytes of a file; where they are ASCII alone, the lines from the
// first byte outside it on (an address book whose first rows are English
// names says nothing of its code page there). UTF-16 keeps its start: its
// units must stay whole.
QByteArrayView SampleOf(QByteArrayView bytes)
{
    const QByteArrayView head = bytes.first(std::min(bytes.size(), DetectSample));
    if (head.size() == bytes.size() || head.contains('\0'))
        return head;
    const auto outside = std::find_if(bytes.begin(), bytes.end(), [](char b) { return uchar(b) >= 0x80; });
    if (outside - bytes.begin() < head.size() || outside == bytes.end())
        return head;
    const qsizetype lineStart = bytes.first(outside - bytes.begin()).lastIndexOf('\n') + 1;
    const QByteArrayView rest = bytes.sliced(lineStart);
    return rest.first(std::min(rest.size(), DetectSample));
}

// Files are mostly ASCII: the scans of a file go over it eight bytes at a
// time.
constexpr quint64 HighBits = 0x8080808080808080ull;

quint64 WordAt(QByteArrayView bytes, qsizetype i)
{
    quint64 word;
    std::memcpy(&word, bytes.data() + i, sizeof word);
    return word;
}

// How many bytes of the word have their high bit marked.
qsizetype Marked(quint64 word)
{
    return qsizetype(((word & HighBits) >> 7) * 0x0101010101010101ull >> 56);
}

qsizetype OutsideAscii(QByteArrayView bytes)
{
    qsizetype count = 0, i = 0;
    for (; i + 8 <= bytes.size(); i += 8)
        count += Marked(WordAt(bytes, i));
    for (; i < bytes.size(); ++i)
        count += uchar(bytes[i]) >= 0x80;
    return count;
}

// The first byte outside ASCII from the index on; the size where none is.
qsizetype NextOutsideAscii(QByteArrayView bytes, qsizetype from)
{
    qsizetype i = from;
    while (i < bytes.size() && uchar(bytes[i]) < 0x80) {
        ++i;
        while (i + 8 <= bytes.size() && (WordAt(bytes, i) & HighBits) == 0)
            i += 8;
    }
    return i;
}

// The bytes of the word below 0x20 marked in their high bit, and maybe
// some above them.
quint64 ControlMarks(quint64 word)
{
    return (word - 0x2020202020202020ull) & ~word & HighBits;
}

// Where a reading is judged from: the line of the sample's first byte
// outside ASCII, as lines of ASCII alone (a page's markup, an address
// book's English names) read alike in every code page. UTF-16 keeps its
// start: its units must stay whole.
qsizetype JudgedStart(QByteArrayView sample)
{
    const qsizetype outside = NextOutsideAscii(sample, 0);
    if (outside == sample.size() || sample.first(outside).contains('\0'))
        return 0;
    return sample.first(outside).lastIndexOf('\n') + 1;
}

// A sample of a file, and each reading of it the guess asked for; the
// sample may end inside a character. A reading is judged on a few KB from
// its first letter outside ASCII: a wrong code page shows in every line
// that has such letters, and judging is the
// slow part of a reading. Whether it is whole, and which letters it gives,
// is told by every byte.
class TSample
{
public:
    explicit TSample(const QByteArray &bytes)
        : bytes(SampleOf(bytes)), cut(this->bytes.end() != QByteArrayView(bytes).end()),
          oddLength(bytes.size() % 2 != 0), outsideAscii(OutsideAscii(this->bytes)),
          m_judgedStart(JudgedStart(this->bytes))
    {
    }
    // The reading is whole and text a person wrote.
    bool Plausible(const QString &encoding) { return Verdict(encoding).Plausible() && Whole(encoding); }
    qsizetype StrayMarks(const QString &encoding) { return Verdict(encoding).StrayMarks; }
    // Whether the two encodings give the sample different text.
    bool Differ(const QString &a, const QString &b) { return a != b && Text(a) != Text(b); }
    // Both detectors have named GB18030: its reading is no longer judged by
    // how rare its characters are (traditional Chinese kept in GBK is as
    // rare as Big5 read as GBK, and only the bytes' statistics tell them
    // apart).
    void TrustDetectedChinese()
    {
        m_trustChinese = true;
        if (const auto found = m_readings.find(Gb18030); found != m_readings.end())
            found->verdict.reset();
    }

    QByteArrayView bytes;
    bool cut;
    bool oddLength; // of the whole file
    qsizetype outsideAscii; // bytes of the sample

private:
    const TTextVerdict &Verdict(const QString &encoding);
    bool Whole(const QString &encoding);
    const QString &Text(const QString &encoding);
    QByteArrayView Judged() const
    {
        const QByteArrayView rest = bytes.sliced(m_judgedStart);
        return rest.first(std::min(rest.size(), JudgedBytes));
    }
    qsizetype m_judgedStart;
    QHash<QString, TReading> m_readings;
    bool m_trustChinese = false;
};

// A converter that stops at the first byte that is no text; none when no
// converter knows the encoding (a legacy code page set by name).
TConverter StoppingConverter(const QString &encoding)
{
    UErrorCode status = U_ZERO_ERROR;
    TConverter converter(ucnv_open(encoding.toLatin1().constData(), &status));
    if (U_FAILURE(status))
        return nullptr;
    ucnv_setToUCallBack(converter.get(), UCNV_TO_U_CALLBACK_STOP, nullptr, nullptr, nullptr, &status);
    return converter;
}

// The bytes' text in the encoding; none when a byte is no text in it or no
// converter knows it. The bytes may end inside a character when more
// follow.
std::optional<QString> Decoded(QByteArrayView bytes, const QString &encoding, bool moreFollow)
{
    const QByteArrayView units = WholeUnits(bytes, encoding);
    const TConverter converter = StoppingConverter(encoding);
    if (!converter)
        return std::nullopt;
    // No code page in use gives more than two units for a byte.
    QString text(2 * units.size() + 2, Qt::Uninitialized);
    auto *target = reinterpret_cast<UChar *>(text.data());
    const char *source = units.data();
    UErrorCode status = U_ZERO_ERROR;
    ucnv_toUnicode(converter.get(), &target, target + text.size(), &source, source + units.size(), nullptr,
                   !moreFollow, &status);
    if (U_FAILURE(status))
        return std::nullopt;
    text.truncate(target - reinterpret_cast<UChar *>(text.data()));
    return text;
}

// Whether every byte is text in the encoding, told without keeping the text.
bool DecodesWhole(QByteArrayView bytes, const QString &encoding, bool moreFollow)
{
    const QByteArrayView units = WholeUnits(bytes, encoding);
    const TConverter converter = StoppingConverter(encoding);
    if (!converter)
        return false;
    UChar chunk[4096];
    const char *source = units.data();
    UErrorCode status = U_ZERO_ERROR;
    do {
        status = U_ZERO_ERROR;
        UChar *target = chunk;
        ucnv_toUnicode(converter.get(), &target, std::end(chunk), &source, units.data() + units.size(), nullptr,
                       !moreFollow, &status);
    } while (status == U_BUFFER_OVERFLOW_ERROR);
    return U_SUCCESS(status);
}

const TTextVerdict &TSample::Verdict(const QString &encoding)
{
    TReading &reading = m_readings[encoding];
    if (!reading.head) {
        const QByteArrayView judged = Judged();
        reading.head = Decoded(judged, encoding, cut || judged.size() < bytes.size());
        if (!reading.head)
            reading.whole = false;
    }
    if (!reading.verdict) {
        const QString &head = reading.head ? *reading.head : reading.head.emplace();
        // In UTF-16 a NUL is a pair of zeros, no stray byte.
        reading.verdict = TTextJudge::Judge(head, !IsUtf16(encoding));
        const bool vetoRare = encoding == Gb18030 && !m_trustChinese && reading.verdict->Plausible();
        if (vetoRare && TTextJudge::RareChinese(head) > 0)
            reading.verdict->OddWords = std::max<qsizetype>(reading.verdict->Words, 1);
    }
    return *reading.verdict;
}

bool TSample::Whole(const QString &encoding)
{
    TReading &reading = m_readings[encoding];
    if (!reading.whole)
        reading.whole = encoding == Gb18030 ? TGb18030::IsWhole(bytes, cut) : DecodesWhole(bytes, encoding, cut);
    return *reading.whole;
}

const QString &TSample::Text(const QString &encoding)
{
    TReading &reading = m_readings[encoding];
    if (!reading.text) {
        const std::optional<QString> text = reading.whole == false ? std::nullopt : Decoded(bytes, encoding, cut);
        reading.whole = text.has_value();
        reading.text = text.value_or(QString());
    }
    return *reading.text;
}

// --- UTF-16 -----------------------------------------------------------------------------------

// Controls a text file holds: tab, line and page breaks, and the end mark
// of old DOS files.
bool IsTextControl(uchar b)
{
    return (b >= 0x09 && b <= 0x0D) || b == 0x1A;
}

// Bytes UTF-8 and the legacy code pages put in text only by mistake: NUL,
// and controls other than tab and line breaks. UTF-16 puts a zero beside
// every Latin letter, digit, comma and line break, and scripts below
// U+2000 put a control beside every letter: Malayalam's U+0Dxx a CR in
// every other byte. A Mac's CSV ends its lines with a CR alone; lines of
// one byte each are no such file.
qsizetype StrayBytes(QByteArrayView bytes)
{
    const auto strayAt = [bytes](qsizetype i) {
        const char b = bytes[i];
        if (b == '\r')
            return i >= 2 && bytes[i - 2] == '\r' && bytes[i - 1] != '\n' && bytes[i - 1] != '\r'
                && (i + 1 == bytes.size() || bytes[i + 1] != '\n');
        return uchar(b) < 0x20 && !IsTextControl(uchar(b));
    };
    qsizetype strays = 0, i = 0;
    for (; i + 8 <= bytes.size(); i += 8)
        for (quint64 controls = ControlMarks(WordAt(bytes, i)); controls != 0; controls &= controls - 1)
            strays += strayAt(i + std::countr_zero(controls) / 8);
    for (; i < bytes.size(); ++i)
        strays += strayAt(i);
    return strays;
}

// One stray NUL in a short file is no evidence of UTF-16, nor is one
// beside a last odd byte.
bool StraysSayUtf16(qsizetype strays, const TSample &sample)
{
    return strays * 8 >= sample.bytes.size() && strays >= (sample.oddLength ? 2 : 1);
}

qsizetype ZerosAt(QByteArrayView bytes, int side)
{
    qsizetype zeros = 0;
    for (qsizetype i = side; i < bytes.size(); i += 2)
        zeros += bytes[i] == 0;
    return zeros;
}

// The byte order whose reading is text; where both are, the one that puts
// the zeros beside ASCII on the high side.
QString Utf16Reading(TSample &sample)
{
    const bool little = sample.Plausible(Utf16LE);
    const bool big = sample.Plausible(Utf16BE);
    if (little && big)
        return ZerosAt(sample.bytes, 1) >= ZerosAt(sample.bytes, 0) ? Utf16LE : Utf16BE;
    return little ? Utf16LE : big ? Utf16BE : QString();
}

// --- UTF-8 with stray bytes -------------------------------------------------------------------

// Characters of more than one byte, and bytes no UTF-8 character holds.
struct TUtf8Shape
{
    qsizetype characters = 0;
    qsizetype strays = 0;
};

// The length of the UTF-8 character the bytes start with; 0 when they
// start with no character, -1 when the sample ends inside one.
qsizetype Utf8CharacterAt(QByteArrayView bytes)
{
    const uchar lead = uchar(bytes[0]);
    const qsizetype length = lead >= 0xC2 && lead <= 0xDF ? 2 : lead >= 0xE0 && lead <= 0xEF ? 3 : lead >= 0xF0 && lead <= 0xF4 ? 4 : 0;
    for (qsizetype i = 1; i < length; ++i) {
        if (i >= bytes.size())
            return -1;
        const uchar b = uchar(bytes[i]);
        // The second byte's range also rules out overlong forms, surrogates
        // and code points past U+10FFFF.
        const uchar low = i > 1 ? 0x80 : lead == 0xE0 ? 0xA0 : lead == 0xF0 ? 0x90 : 0x80;
        const uchar high = i > 1 ? 0xBF : lead == 0xED ? 0x9F : lead == 0xF4 ? 0x8F : 0xBF;
        if (b < low || b > high)
            return 0;
    }
    return length;
}

// Whether every byte is UTF-8; a file's last rows decide as much as its
// first.
bool IsUtf8(QByteArrayView bytes)
{
    for (qsizetype i = NextOutsideAscii(bytes, 0); i < bytes.size(); i = NextOutsideAscii(bytes, i)) {
        const qsizetype length = Utf8CharacterAt(bytes.sliced(i));
        if (length <= 0)
            return false;
        i += length;
    }
    return true;
}

// Stops once the strays outnumber every character the rest could hold:
// the file is then no UTF-8 with strays whatever follows.
TUtf8Shape Utf8Shape(QByteArrayView bytes)
{
    TUtf8Shape shape;
    qsizetype unread = OutsideAscii(bytes); // bytes outside ASCII not yet read
    for (qsizetype i = NextOutsideAscii(bytes, 0); i < bytes.size(); i = NextOutsideAscii(bytes, i)) {
        if (shape.strays > shape.characters + unread / 2)
            break;
        // Most bytes of a legacy code page start no character.
        const bool lead = uchar(bytes[i]) >= 0xC2 && uchar(bytes[i]) <= 0xF4;
        const qsizetype length = lead ? Utf8CharacterAt(bytes.sliced(i)) : 0;
        if (length < 0)
            break; // the sample ends inside a character
        shape.characters += length > 0;
        shape.strays += length == 0;
        i += std::max<qsizetype>(length, 1);
        unread -= std::max<qsizetype>(length, 1);
    }
    return shape;
}

// Whether the bytes outside ASCII are so seldom a byte of 0xC0 or more
// followed by one of 0x80 to 0xBF (where every character of UTF-8 starts)
// that the strays outnumber the characters however they pair: a character
// holds at most four bytes, so as many characters as strays take a fifth
// of those bytes (less the three of a character the end cuts). Counted a
// word at a time, without following the characters, the slow part.
bool FewUtf8Characters(QByteArrayView bytes)
{
    const auto leads = [](quint64 word) { return word & (word << 1) & HighBits; };
    const auto continuations = [](quint64 word) { return word & ~(word << 1) & HighBits; };
    qsizetype starts = 0, outside = 0, i = 0;
    for (; i + 9 <= bytes.size(); i += 8) {
        const quint64 word = WordAt(bytes, i);
        starts += Marked(leads(word) & continuations(WordAt(bytes, i + 1)));
        outside += Marked(word);
    }
    for (; i < bytes.size(); ++i) {
        starts += i + 1 < bytes.size() && uchar(bytes[i]) >= 0xC0 && (uchar(bytes[i + 1]) & 0xC0) == 0x80;
        outside += uchar(bytes[i]) >= 0x80;
    }
    return 5 * starts < outside - 3;
}

// UTF-8 that a few stray bytes keep from being valid: a line pasted from
// another file, a byte lost on a disk. As many characters of UTF-8 at
// least as strays in the file, and the sample reads as text; a legacy code
// page's letters make a character of UTF-8 only now and then.
bool IsUtf8WithStrays(const QByteArray &bytes, const TSample &sample)
{
    if (FewUtf8Characters(bytes))
        return false;
    const TUtf8Shape shape = Utf8Shape(bytes);
    if (shape.strays == 0 || shape.characters < shape.strays)
        return false;
    QString text = QString::fromUtf8(sample.bytes);
    text.remove(QChar(QChar::ReplacementCharacter));
    return TTextJudge::Judge(text, true).Plausible();
}

// --- the legacy code pages --------------------------------------------------------------------

QString LegacyEncoding()
{
    const QString legacy = QString::fromLatin1(TFileUtils::LegacyCodecName());
    const QString known = TCharsetDetectors::KnownNameOf(legacy);
    return known.isEmpty() ? legacy : known;
}

// The encoding a detector named, or the sibling code page whose reading is
// text with fewer stray marks; empty when none of them reads as text.
QString Settle(TSample &sample, const QString &encoding)
{
    if (encoding.isEmpty())
        return {};
    if (sample.Plausible(encoding) && sample.StrayMarks(encoding) == 0)
        return encoding; // no sibling reads it better
    QString best = sample.Plausible(encoding) ? encoding : QString();
    for (const QString &sibling : TCharsetDetectors::SiblingsOf(encoding))
        if (sample.Plausible(sibling) && (best.isEmpty() || sample.StrayMarks(sibling) < sample.StrayMarks(best)))
            best = sibling;
    return best;
}

// The readings proposed for a legacy file, each settled among its siblings
// when first asked for: uchardet's, ICU's surest, and the desktop's code
// page.
class TProposals
{
public:
    TProposals(TSample &sample, const QString &legacy)
        : sample(sample), m_uchardetName(TCharsetDetectors::Uchardet(sample.bytes)), m_legacyName(legacy)
    {
        // Trust matters only where GBK's rare characters veto the reading.
        if (m_uchardetName == Gb18030 && !sample.Plausible(Gb18030) && IcuName(0) == Gb18030
            && IcuConfidence() >= FarSureConfidence)
            sample.TrustDetectedChinese();
    }
    // Too few bytes outside ASCII for ICU's detector.
    bool Thin() const { return sample.outsideAscii < DetectorEvidence; }
    const QString &Uchardet() { return Settled(m_uchardet, m_uchardetName); }
    const QString &Icu() { return Settled(m_icuBest, IcuName(0)); }
    const QString &Legacy() { return Settled(m_legacy, m_legacyName); }
    bool LegacyIsGbk() const { return m_legacyName == Gb18030; }
    int IcuConfidence() { return IcuScores().isEmpty() ? 0 : IcuScores().first().Confidence; }
    int IcuConfidenceInLegacy();
    // Whether one of ICU's sure answers reads the sample as the encoding does.
    bool IcuBacks(const QString &encoding);
    // Whether the proposal reads the sample as the encoding does.
    bool Backs(const QString &proposal, const QString &encoding)
    {
        return !proposal.isEmpty() && !encoding.isEmpty() && !sample.Differ(proposal, encoding);
    }
    // uchardet reads the sample as the encoding does, and the desktop's code
    // page reads it so too or reads no text: ICU's answer can then change
    // neither the choice nor the rival.
    bool UchardetUncontested(const QString &encoding)
    {
        return Backs(Uchardet(), encoding) && (Legacy().isEmpty() || Backs(Legacy(), encoding));
    }

    TSample &sample;

private:
    // ICU's detector is the slowest step of the guess: it runs when first
    // asked.
    const QList<TCharsetScore> &IcuScores();
    QString IcuName(qsizetype i) { return i < IcuScores().size() ? IcuScores().at(i).Encoding : QString(); }
    const QString &Settled(std::optional<QString> &settled, const QString &name)
    {
        if (!settled)
            settled = Settle(sample, name);
        return *settled;
    }

    QString m_uchardetName;
    std::optional<QList<TCharsetScore>> m_icu; // at SureConfidence or more, surest first
    QString m_legacyName;
    std::optional<QString> m_uchardet, m_icuBest, m_legacy;
};

const QList<TCharsetScore> &TProposals::IcuScores()
{
    if (!m_icu) {
        m_icu = TCharsetDetectors::Icu(sample.bytes.first(std::min(sample.bytes.size(), IcuSample)));
        m_icu->removeIf([](const TCharsetScore &score) { return score.Confidence < SureConfidence; });
    }
    return *m_icu;
}

// ICU names EUC-KR where a Korean desktop's code page is windows-949, its
// superset: its confidence in any encoding that reads the sample as the
// desktop's code page does.
int TProposals::IcuConfidenceInLegacy()
{
    int confidence = 0;
    for (const TCharsetScore &score : IcuScores())
        if (Backs(score.Encoding, Legacy()) || score.Encoding == m_legacyName)
            confidence = std::max(confidence, score.Confidence);
    return confidence;
}

bool TProposals::IcuBacks(const QString &encoding)
{
    if (Backs(Icu(), encoding))
        return true;
    for (qsizetype i = 1; i < IcuScores().size(); ++i)
        if (Backs(Settle(sample, IcuName(i)), encoding))
            return true;
    return false;
}

// The detector decides where it reads the file into text; the desktop's
// code page breaks a tie between the two detectors, and serves where
// uchardet has no answer (ICU's is a guess on a few letters outside ASCII).
// On a few letters a GBK desktop's reading of them as GB2312's common
// characters outweighs uchardet (which names KOI8-R for two Chinese
// names): a single-byte page reads any bytes as letters, and Big5, Shift-JIS
// and Korean pages read Western letters as characters too, but few pairs
// of stray bytes are common Chinese characters.
QString Choose(TProposals &p)
{
    if (p.Thin() && (p.Uchardet().isEmpty() || (p.LegacyIsGbk() && !p.Legacy().isEmpty())))
        return p.Legacy().isEmpty() ? p.Icu() : p.Legacy();
    if (p.UchardetUncontested(p.Uchardet()))
        return p.Uchardet();
    if (!p.Uchardet().isEmpty()) {
        const bool tie = !p.Thin() && !p.Icu().isEmpty() && p.IcuConfidence() >= FarSureConfidence
            && !p.Backs(p.Icu(), p.Uchardet());
        return tie && p.Backs(p.Legacy(), p.Icu()) ? p.Legacy() : p.Uchardet();
    }
    if (!p.Legacy().isEmpty()) {
        const bool farSurer = !p.Icu().isEmpty() && p.IcuConfidence() >= FarSureConfidence
            && p.IcuConfidence() >= p.IcuConfidenceInLegacy() + FarSurerMargin;
        return farSurer ? p.Icu() : p.Legacy();
    }
    return p.Icu();
}

// Whether every byte outside ASCII pairs into one of GB2312's common
// characters (its first level), as a Chinese name does. Other code pages'
// letters seldom do: on a few of them that is evidence of its own.
bool IsCommonChinese(QByteArrayView bytes)
{
    bool any = false;
    for (qsizetype i = 0; i < bytes.size(); ++i) {
        const uchar lead = uchar(bytes[i]);
        if (lead < 0x80)
            continue;
        const uchar trail = i + 1 < bytes.size() ? uchar(bytes[++i]) : 0;
        if (lead < 0xB0 || lead > 0xD7 || trail < 0xA1 || trail > (lead == 0xD7 ? 0xF9 : 0xFE))
            return false;
        any = true;
    }
    return any;
}

// Whether two of uchardet, ICU (any of its sure answers) and the desktop's
// code page read the sample as the encoding does, or uchardet does where
// the desktop's code page reads no text.
bool TwoBack(TProposals &p, const QString &encoding)
{
    if (p.UchardetUncontested(encoding))
        return true;
    const int detectors = p.Backs(p.Uchardet(), encoding) + p.IcuBacks(encoding);
    return detectors >= 2 || (detectors == 1 && p.Backs(p.Legacy(), encoding));
}

// The legacy code page reading the file; empty where none reads it as text.
// A reading two of the three back is sure; one a single voice chose over
// another that reads other letters is not.
TTextGuess LegacyGuess(TSample &sample, const QString &legacy)
{
    TProposals proposals(sample, legacy);
    TTextGuess guess{Choose(proposals), true, {}};
    // A Chinese name among English rows: too few bytes for either detector,
    // which name any single-byte page, but GBK reads them as common words.
    if (proposals.Thin() && IsCommonChinese(sample.bytes) && sample.Plausible(Gb18030)) {
        if (guess.Encoding.isEmpty())
            return {Gb18030, false, {}};
        if (sample.Differ(guess.Encoding, Gb18030))
            return {guess.Encoding, false, Gb18030};
    }
    if (guess.Encoding.isEmpty() || TwoBack(proposals, guess.Encoding))
        return guess;
    for (const QString &other : {proposals.Uchardet(), proposals.Icu(), proposals.Legacy()})
        if (!other.isEmpty() && sample.Differ(other, guess.Encoding)) {
            guess.Sure = false;
            guess.Rival = other;
            break;
        }
    return guess;
}

} // namespace

const QList<TTextEncodingInfo> &TTextEncoding::Known()
{
    static const QList<TTextEncodingInfo> known = {
        {Utf8, QStringLiteral("Unicode (UTF-8)")},
        {Utf16LE, QStringLiteral("Unicode (UTF-16 little-endian)")},
        {Utf16BE, QStringLiteral("Unicode (UTF-16 big-endian)")},
        {Gb18030, QStringLiteral("Chinese Simplified (GBK, GB18030)")},
        {QStringLiteral("Big5"), QStringLiteral("Chinese Traditional (Big5)")},
        {QStringLiteral("Shift_JIS"), QStringLiteral("Japanese (Shift-JIS)")},
        {QStringLiteral("EUC-JP"), QStringLiteral("Japanese (EUC-JP)")},
        {QStringLiteral("EUC-KR"), QStringLiteral("Korean (EUC-KR)")},
        {QStringLiteral("windows-949"), QStringLiteral("Korean (Windows-949)")},
        {QStringLiteral("windows-1252"), QStringLiteral("Western European (Windows-1252)")},
        {QStringLiteral("ISO-8859-15"), QStringLiteral("Western European (ISO-8859-15)")},
        {QStringLiteral("windows-1250"), QStringLiteral("Central European (Windows-1250)")},
        {QStringLiteral("ISO-8859-2"), QStringLiteral("Central European (ISO-8859-2)")},
        {QStringLiteral("windows-1251"), QStringLiteral("Cyrillic (Windows-1251)")},
        {QStringLiteral("ISO-8859-5"), QStringLiteral("Cyrillic (ISO-8859-5)")},
        {QStringLiteral("KOI8-R"), QStringLiteral("Cyrillic (KOI8-R)")},
        {QStringLiteral("KOI8-U"), QStringLiteral("Cyrillic (KOI8-U)")},
        {QStringLiteral("IBM866"), QStringLiteral("Cyrillic (DOS, IBM866)")},
        {QStringLiteral("windows-1253"), QStringLiteral("Greek (Windows-1253)")},
        {QStringLiteral("ISO-8859-7"), QStringLiteral("Greek (ISO-8859-7)")},
        {QStringLiteral("windows-1254"), QStringLiteral("Turkish (Windows-1254)")},
        {QStringLiteral("ISO-8859-9"), QStringLiteral("Turkish (ISO-8859-9)")},
        {QStringLiteral("windows-1255"), QStringLiteral("Hebrew (Windows-1255)")},
        {QStringLiteral("ISO-8859-8"), QStringLiteral("Hebrew (ISO-8859-8)")},
        {QStringLiteral("windows-1256"), QStringLiteral("Arabic (Windows-1256)")},
        {QStringLiteral("ISO-8859-6"), QStringLiteral("Arabic (ISO-8859-6)")},
        {QStringLiteral("windows-1257"), QStringLiteral("Baltic (Windows-1257)")},
        {QStringLiteral("ISO-8859-13"), QStringLiteral("Baltic (ISO-8859-13)")},
        {QStringLiteral("windows-1258"), QStringLiteral("Vietnamese (Windows-1258)")},
        {QStringLiteral("windows-874"), QStringLiteral("Thai (Windows-874)")},
    };
    return known;
}

bool TTextEncoding::IsValidUtf8(const QByteArray &bytes)
{
    return IsUtf8(bytes);
}

QString TTextEncoding::ByteOrderMarkEncoding(const QByteArray &bytes)
{
    return BomEncoding(bytes);
}

TTextGuess TTextEncoding::GuessReading(const QByteArray &bytes)
{
    const QString bom = BomEncoding(bytes);
    if (!bom.isEmpty())
        return {bom};
    TSample sample(bytes);
    const qsizetype strays = StrayBytes(sample.bytes);
    const bool utf8 = IsUtf8(bytes);
    if (utf8 && strays == 0)
        return {Utf8};
    const QString utf16 = strays > 0 ? Utf16Reading(sample) : QString();
    if (!utf16.isEmpty() && StraysSayUtf16(strays, sample))
        return {utf16};
    if (utf8 || IsUtf8WithStrays(bytes, sample))
        return {Utf8};
    const QString legacy = LegacyEncoding();
    const TTextGuess reading = LegacyGuess(sample, legacy);
    if (!reading.Encoding.isEmpty())
        return reading;
    // Nothing reads the file as text: whatever is read here is a guess.
    return {utf16.isEmpty() ? legacy : utf16, false, {}};
}

namespace {

// Vietnamese in windows-1258 holds some letters whole and the rest as a
// letter and a tone mark after it; people type them whole.
bool SplitsTones(const QString &encoding)
{
    return encoding.compare(QLatin1String("windows-1258"), Qt::CaseInsensitive) == 0;
}

bool IsVietnameseTone(QChar c)
{
    return c == QChar(0x300) || c == QChar(0x301) || c == QChar(0x303) || c == QChar(0x309) || c == QChar(0x323);
}

// A letter the code page lacks whole: its base letter with the accents the
// page holds on it, then the tone as a mark.
QString WithToneMarks(QChar letter)
{
    const QString parts = QString(letter).normalized(QString::NormalizationForm_D);
    QString base, tones;
    for (const QChar c : parts)
        (IsVietnameseTone(c) ? tones : base) += c;
    return base.normalized(QString::NormalizationForm_C) + tones;
}

struct TSetCloser
{
    void operator()(USet *set) const { uset_close(set); }
};

// The text as the converter's code page keeps it.
QString InPageForm(const QString &text, UConverter *converter)
{
    UErrorCode status = U_ZERO_ERROR;
    const std::unique_ptr<USet, TSetCloser> held(uset_openEmpty());
    ucnv_getUnicodeSet(converter, held.get(), UCNV_ROUNDTRIP_SET, &status);
    if (U_FAILURE(status))
        return text;
    QString kept;
    for (const QChar c : text.normalized(QString::NormalizationForm_C))
        kept += uset_contains(held.get(), c.unicode()) ? QString(c) : WithToneMarks(c);
    return kept;
}

} // namespace

QString TTextEncoding::Decode(const QByteArray &bytes, const QString &encoding)
{
    return DecodeWith(bytes, encoding, false);
}

QString TTextEncoding::DecodeWhole(const QByteArray &bytes, const QString &encoding)
{
    return DecodeWith(bytes, encoding, true);
}

namespace {

int32_t ToUChars(UConverter *converter, QString &text, QByteArrayView bytes, UErrorCode &status)
{
    return ucnv_toUChars(converter, reinterpret_cast<UChar *>(text.data()), int32_t(text.size()), bytes.data(),
                         int32_t(bytes.size()), &status);
}

} // namespace

QString TTextEncoding::DecodeWith(const QByteArray &bytes, const QString &encoding, bool whole)
{
    const TConverter converter = OpenConverter(encoding);
    UErrorCode status = U_ZERO_ERROR;
    if (whole)
        ucnv_setToUCallBack(converter.get(), UCNV_TO_U_CALLBACK_STOP, nullptr, nullptr, nullptr, &status);
    const QByteArrayView units = whole ? QByteArrayView(bytes) : WholeUnits(bytes, encoding);
    // A byte gives at most one UTF-16 unit in the encodings people use; the
    // converter says how much it needs when a rare one gives more.
    QString text(units.size() + 1, Qt::Uninitialized);
    int32_t length = ToUChars(converter.get(), text, units, status);
    if (status == U_BUFFER_OVERFLOW_ERROR) {
        status = U_ZERO_ERROR;
        text = QString(length + 1, Qt::Uninitialized);
        length = ToUChars(converter.get(), text, units, status);
    }
    if (U_FAILURE(status))
        throw ETextDecodeError(FormatArgs(QStringLiteral("The text cannot be read as %s."), CaptionOf(encoding)), encoding);
    text.truncate(length);
    if (text.startsWith(QChar(0xFEFF)))
        text.remove(0, 1);
    return SplitsTones(encoding) ? text.normalized(QString::NormalizationForm_C) : text;
}

QString TTextEncoding::DecodeGuessed(const QByteArray &bytes)
{
    return Decode(bytes, Guess(bytes));
}

std::optional<QByteArray> TTextEncoding::Encode(const QString &text, const QString &encoding, bool byteOrderMark)
{
    const TConverter converter = OpenConverter(encoding);
    UErrorCode status = U_ZERO_ERROR;
    ucnv_setFromUCallBack(converter.get(), UCNV_FROM_U_CALLBACK_STOP, nullptr, nullptr, nullptr, &status);
    const QString kept = SplitsTones(encoding) ? InPageForm(text, converter.get()) : text;
    const QString source = byteOrderMark ? QChar(0xFEFF) + kept : kept;
    const auto *units = reinterpret_cast<const UChar *>(source.constData());
    const int32_t length = ucnv_fromUChars(converter.get(), nullptr, 0, units, int32_t(source.size()), &status);
    if (status != U_BUFFER_OVERFLOW_ERROR && U_FAILURE(status))
        return std::nullopt;
    status = U_ZERO_ERROR;
    ucnv_reset(converter.get());
    QByteArray bytes(length, Qt::Uninitialized);
    ucnv_fromUChars(converter.get(), bytes.data(), length, units, int32_t(source.size()), &status);
    if (U_FAILURE(status))
        return std::nullopt;
    return bytes;
}

QString TTextEncoding::CaptionOf(const QString &encoding)
{
    for (const TTextEncodingInfo &known : Known())
        if (known.Name.compare(encoding, Qt::CaseInsensitive) == 0)
            return known.Caption;
    return encoding;
}

namespace {

// The DOS code page of each language whose desktop has one other than 437.
const QList<QPair<QList<QLocale::Language>, QString>> &OemCodePages()
{
    static const QList<QPair<QList<QLocale::Language>, QString>> pages = {
        {{QLocale::German, QLocale::French, QLocale::Spanish, QLocale::Italian, QLocale::Portuguese, QLocale::Dutch,
          QLocale::Danish, QLocale::Swedish, QLocale::NorwegianBokmal, QLocale::NorwegianNynorsk, QLocale::Finnish,
          QLocale::Icelandic, QLocale::Catalan, QLocale::Basque, QLocale::Galician, QLocale::Irish,
          QLocale::Luxembourgish, QLocale::Malay, QLocale::Indonesian, QLocale::Afrikaans},
         QStringLiteral("IBM850")},
        {{QLocale::Polish, QLocale::Czech, QLocale::Slovak, QLocale::Hungarian, QLocale::Slovenian, QLocale::Croatian,
          QLocale::Romanian, QLocale::Bosnian, QLocale::Albanian},
         QStringLiteral("IBM852")},
        {{QLocale::Russian, QLocale::Ukrainian, QLocale::Belarusian, QLocale::Bulgarian, QLocale::Macedonian,
          QLocale::Kazakh, QLocale::Mongolian},
         QStringLiteral("IBM866")},
        {{QLocale::Greek}, QStringLiteral("IBM737")},
        {{QLocale::Turkish, QLocale::Azerbaijani}, QStringLiteral("IBM857")},
        {{QLocale::Hebrew}, QStringLiteral("IBM862")},
        {{QLocale::Arabic, QLocale::Persian, QLocale::Urdu}, QStringLiteral("windows-720")},
        {{QLocale::Lithuanian, QLocale::Latvian, QLocale::Estonian}, QStringLiteral("IBM775")},
        {{QLocale::Vietnamese}, QStringLiteral("windows-1258")},
        {{QLocale::Thai}, QStringLiteral("windows-874")},
        {{QLocale::Japanese}, QStringLiteral("Shift_JIS")},
        {{QLocale::Korean}, QStringLiteral("windows-949")},
    };
    return pages;
}

} // namespace

QString TTextEncoding::OemCodePageOf(const QLocale &locale)
{
    if (locale.language() == QLocale::Chinese)
        return TFileUtils::LegacyCodecNameOf(locale) == "Big5" ? QStringLiteral("Big5") : QStringLiteral("GBK");
    // Serbian in Latin letters is a Central European desktop, in Cyrillic a
    // Cyrillic one.
    if (locale.language() == QLocale::Serbian)
        return locale.script() == QLocale::LatinScript ? QStringLiteral("IBM852") : QStringLiteral("IBM855");
    // English outside the US keeps the Western European page.
    if (locale.language() == QLocale::English)
        return locale.territory() == QLocale::UnitedStates ? QStringLiteral("IBM437") : QStringLiteral("IBM850");
    for (const auto &[languages, page] : OemCodePages())
        if (languages.contains(locale.language()))
            return page;
    return QStringLiteral("IBM437");
}
