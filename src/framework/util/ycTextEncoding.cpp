#include "ycTextEncoding.h"

#include "ycFileUtils.h"
#include "ycFormat.h"

#include <QByteArrayView>
#include <QStringConverter>
#include <uchardet/uchardet.h>
#include <unicode/uchar.h>
#include <unicode/ucnv.h>
#include <unicode/ucsdet.h>
#include <unicode/uscript.h>

#include <algorithm>
#include <memory>
#include <type_traits>

namespace {

// The guess looks at no more than this; a file's first rows tell it.
constexpr qsizetype DetectSample = 64 * 1024;
// Bytes outside ASCII a detector's answer needs before it counts: on fewer,
// some code page or other reads every word plausibly.
constexpr qsizetype DetectorEvidence = 8;
// Below this ICU's detector is guessing (short files score 10 for almost
// every multi-byte code page alike).
constexpr int SureConfidence = 15;
// What overrides a legacy code page that reads the file plausibly: the
// detector this sure, and this much surer than of that code page.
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

// The first bytes of a file; the sample may end inside a character.
struct TSample
{
    explicit TSample(const QByteArray &bytes)
        : bytes(QByteArrayView(bytes).first(std::min(bytes.size(), DetectSample))), cut(bytes.size() > DetectSample),
          oddLength(bytes.size() % 2 != 0)
    {
    }
    QByteArrayView bytes;
    bool cut;
    bool oddLength; // of the whole file
};

// The sample's text in the encoding; none when a byte is no text in it, or
// no converter knows the encoding (a legacy code page set by name).
std::optional<QString> ReadSample(const TSample &sample, const QString &encoding)
{
    const QByteArrayView bytes = WholeUnits(sample.bytes, encoding);
    UErrorCode status = U_ZERO_ERROR;
    const TConverter converter(ucnv_open(encoding.toLatin1().constData(), &status));
    if (U_FAILURE(status))
        return std::nullopt;
    ucnv_setToUCallBack(converter.get(), UCNV_TO_U_CALLBACK_STOP, nullptr, nullptr, nullptr, &status);
    // No code page in use gives more than two units for a byte.
    QString text(2 * bytes.size() + 2, Qt::Uninitialized);
    auto *target = reinterpret_cast<UChar *>(text.data());
    const char *source = bytes.data();
    ucnv_toUnicode(converter.get(), &target, target + text.size(), &source, source + bytes.size(), nullptr,
                   !sample.cut, &status);
    if (U_FAILURE(status))
        return std::nullopt;
    text.truncate(target - reinterpret_cast<UChar *>(text.data()));
    return text;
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

// --- whether a reading is text --------------------------------------------------------------

// Controls a text file holds: tab, line and page breaks, and the end mark
// of old DOS files.
bool IsTextControl(UChar32 c)
{
    return (c >= 0x09 && c <= 0x0D) || c == 0x1A;
}

// Code points no writer puts in a text.
bool IsNoText(UChar32 c)
{
    if (c < 0x20)
        return !IsTextControl(c);
    if ((c >= 0x7F && c <= 0x9F) || c == 0xFFFD || u_hasBinaryProperty(c, UCHAR_NONCHARACTER_CODE_POINT))
        return true;
    const int8_t type = u_charType(c);
    return type == U_UNASSIGNED || type == U_PRIVATE_USE_CHAR || type == U_SURROGATE;
}

bool IsLetter(int8_t type)
{
    return type >= U_UPPERCASE_LETTER && type <= U_OTHER_LETTER;
}

bool IsMark(int8_t type)
{
    return type >= U_NON_SPACING_MARK && type <= U_COMBINING_SPACING_MARK;
}

// The signs a code page of the West puts where another code page has
// letters: between two letters they are another code page's word.
bool IsWesternSign(UChar32 c)
{
    static const char16_t signs[] = {0x2018, 0x201C, 0x201D, 0x2020, 0x2021, 0x2022, 0x2030, 0x2039, 0x203A, 0x20AC, 0x2122, 0x201A, 0x201E};
    if ((c >= 0xA1 && c <= 0xBF && c != 0xB7) || c == 0xD7 || c == 0xF7)
        return true;
    return std::find(std::begin(signs), std::end(signs), c) != std::end(signs);
}

bool IsEastAsian(UScriptCode script)
{
    return script == USCRIPT_HAN || script == USCRIPT_HIRAGANA || script == USCRIPT_KATAKANA
        || script == USCRIPT_KATAKANA_OR_HIRAGANA || script == USCRIPT_HANGUL || script == USCRIPT_BOPOMOFO;
}

bool IsKana(UScriptCode script)
{
    return script == USCRIPT_HIRAGANA || script == USCRIPT_KATAKANA || script == USCRIPT_KATAKANA_OR_HIRAGANA;
}

// Scripts one word may mix: Chinese, Japanese and Korean words mix their
// own scripts and Latin ("E-mail地址", "QQ号"); Hangul and kana never meet.
bool ShareWords(UScriptCode a, UScriptCode b)
{
    if (a == b)
        return true;
    if (IsEastAsian(a) && IsEastAsian(b))
        return !((a == USCRIPT_HANGUL && IsKana(b)) || (b == USCRIPT_HANGUL && IsKana(a)));
    return (IsEastAsian(a) && b == USCRIPT_LATIN) || (IsEastAsian(b) && a == USCRIPT_LATIN);
}

bool HasOwnScript(UScriptCode script)
{
    return script != USCRIPT_COMMON && script != USCRIPT_INHERITED && script != USCRIPT_UNKNOWN;
}

// How a text reads: code points of no text, and letters where no writer
// puts them. A wrong code page turns another's letters into a mix of
// scripts within a word, signs between letters, case changing within a
// word, words of accented letters alone; UTF-16 in the wrong byte order
// into marks on nothing and unassigned code points.
class TTextJudge
{
public:
    explicit TTextJudge(bool nulIsNoText) : m_nulIsNoText(nulIsNoText) {}

    void Add(UChar32 c);
    void End() { EndWord(); }

    qsizetype noText = 0;
    qsizetype oddLetters = 0;

private:
    void AddLetter(UChar32 c, int8_t type);
    void EndWord();

    struct TWord
    {
        bool open = false;
        bool lastIsLetter = false;
        bool signAfterLetter = false;
        UScriptCode script = USCRIPT_COMMON; // of its last letter that has a script of its own
        int8_t lastCase = U_OTHER_LETTER;
        bool lastOutsideAscii = false;
        qsizetype letters = 0;
        qsizetype accentedLatin = 0;
    };

    bool m_nulIsNoText;
    TWord m_word;
};

void TTextJudge::Add(UChar32 c)
{
    if (c == 0 ? m_nulIsNoText : IsNoText(c)) {
        ++noText;
        EndWord();
        return;
    }
    const int8_t type = u_charType(c);
    if (IsLetter(type)) {
        AddLetter(c, type);
    } else if (IsMark(type)) {
        if (!m_word.open)
            ++oddLetters; // a mark with no letter to sit on
    } else if (m_word.lastIsLetter && IsWesternSign(c)) {
        m_word.signAfterLetter = true;
        m_word.lastIsLetter = false;
    } else {
        EndWord();
    }
}

void TTextJudge::EndWord()
{
    if (m_word.letters >= 3 && m_word.accentedLatin == m_word.letters)
        ++oddLetters; // no Western word is made of accented letters alone
    m_word = TWord();
}

void TTextJudge::AddLetter(UChar32 c, int8_t type)
{
    TWord &word = m_word;
    if (word.signAfterLetter)
        ++oddLetters;
    UErrorCode status = U_ZERO_ERROR;
    const UScriptCode script = uscript_getScript(c, &status);
    if (HasOwnScript(script)) {
        if (word.open && HasOwnScript(word.script) && !ShareWords(word.script, script))
            ++oddLetters;
        word.script = script;
    }
    const bool outsideAscii = c >= 0x80;
    const bool upper = type == U_UPPERCASE_LETTER || type == U_TITLECASE_LETTER;
    // "McDonald" is a name; a capital after a small letter outside ASCII
    // is another code page's letters.
    if (word.open && upper && word.lastCase == U_LOWERCASE_LETTER && (outsideAscii || word.lastOutsideAscii))
        ++oddLetters;
    word.open = true;
    word.lastIsLetter = true;
    word.signAfterLetter = false;
    word.lastCase = type;
    word.lastOutsideAscii = outsideAscii;
    ++word.letters;
    if (outsideAscii && script == USCRIPT_LATIN)
        ++word.accentedLatin;
}

struct TReading
{
    bool whole = false;
    qsizetype noText = 0;
    qsizetype oddLetters = 0;
    bool Plausible() const { return whole && noText == 0 && oddLetters == 0; }
};

// Chinese text in GBK keeps to GB2312's characters all but a few times; a
// file in Big5 or Shift-JIS read as GBK is mostly made of GBK's rare ones.
qsizetype RareChinese(const QString &text)
{
    UErrorCode status = U_ZERO_ERROR;
    const TConverter gb2312(ucnv_open("ibm-1383", &status));
    if (U_FAILURE(status))
        return 0;
    ucnv_setFromUCallBack(gb2312.get(), UCNV_FROM_U_CALLBACK_STOP, nullptr, nullptr, nullptr, &status);
    qsizetype han = 0, rare = 0;
    char bytes[8];
    for (qsizetype i = 0; i < text.size(); ++i) {
        UErrorCode scriptStatus = U_ZERO_ERROR;
        if (uscript_getScript(text.at(i).unicode(), &scriptStatus) != USCRIPT_HAN)
            continue;
        ++han;
        status = U_ZERO_ERROR;
        ucnv_fromUChars(gb2312.get(), bytes, sizeof bytes, reinterpret_cast<const UChar *>(text.constData() + i), 1,
                        &status);
        if (U_FAILURE(status))
            ++rare;
        ucnv_reset(gb2312.get());
    }
    return rare * 8 > han ? rare : 0;
}

TReading Judge(const TSample &sample, const QString &encoding)
{
    const std::optional<QString> text = ReadSample(sample, encoding);
    if (!text)
        return {};
    // In UTF-16 a NUL is a pair of zeros, no stray byte.
    TTextJudge judge(IsUtf16(encoding));
    for (qsizetype i = 0; i < text->size(); ++i) {
        const QChar c = text->at(i);
        if (c.isHighSurrogate() && i + 1 < text->size() && text->at(i + 1).isLowSurrogate())
            judge.Add(QChar::surrogateToUcs4(c, text->at(++i)));
        else
            judge.Add(c.unicode());
    }
    judge.End();
    const qsizetype rare = encoding == Gb18030 ? RareChinese(*text) : 0;
    return {true, judge.noText, judge.oddLetters + rare};
}

// --- UTF-16 -----------------------------------------------------------------------------------

// Bytes UTF-8 and the legacy code pages put in text only by mistake: NUL,
// and controls other than tab and line breaks (a CR is one before LF).
// UTF-16 puts a zero beside every Latin letter, digit, comma and line
// break, and scripts below U+2000 put a control beside every letter
// (Malayalam's U+0Dxx a CR).
qsizetype StrayBytes(QByteArrayView bytes)
{
    qsizetype strays = 0;
    for (qsizetype i = 0; i < bytes.size(); ++i) {
        const char b = bytes[i];
        if (b == '\r')
            strays += i + 1 < bytes.size() && bytes[i + 1] != '\n';
        else
            strays += uchar(b) < 0x20 && !IsTextControl(uchar(b));
    }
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
QString Utf16Reading(const TSample &sample)
{
    const bool little = Judge(sample, Utf16LE).Plausible();
    const bool big = Judge(sample, Utf16BE).Plausible();
    if (little && big)
        return ZerosAt(sample.bytes, 1) >= ZerosAt(sample.bytes, 0) ? Utf16LE : Utf16BE;
    return little ? Utf16LE : big ? Utf16BE : QString();
}

// --- the legacy code pages --------------------------------------------------------------------

// The detectors name the ISO code pages; files from Windows desktops are in
// their Windows supersets, which read the same letters and more.
QString KnownNameOf(const QString &detected)
{
    static const QList<QPair<QString, QString>> aliases = {
        {QStringLiteral("ISO-8859-1"), QStringLiteral("windows-1252")}, {QStringLiteral("ISO-8859-2"), QStringLiteral("windows-1250")},
        {QStringLiteral("ISO-8859-5"), QStringLiteral("windows-1251")}, {QStringLiteral("ISO-8859-6"), QStringLiteral("windows-1256")},
        {QStringLiteral("ISO-8859-7"), QStringLiteral("windows-1253")}, {QStringLiteral("ISO-8859-8"), QStringLiteral("windows-1255")},
        {QStringLiteral("ISO-8859-9"), QStringLiteral("windows-1254")}, {QStringLiteral("GBK"), Gb18030},
        {QStringLiteral("GB2312"), Gb18030}, {QStringLiteral("UHC"), QStringLiteral("windows-949")},
        {QStringLiteral("CP949"), QStringLiteral("windows-949")},
    };
    for (const auto &[from, to] : aliases)
        if (detected.compare(from, Qt::CaseInsensitive) == 0)
            return to;
    for (const TTextEncodingInfo &known : TTextEncoding::Known())
        if (detected.compare(known.Name, Qt::CaseInsensitive) == 0)
            return known.Name;
    return {};
}

QString LegacyEncoding()
{
    const QString legacy = QString::fromLatin1(TFileUtils::LegacyCodecName());
    const QString known = KnownNameOf(legacy);
    return known.isEmpty() ? legacy : known;
}

struct TUchardetCloser
{
    void operator()(std::remove_pointer_t<uchardet_t> *detector) const { uchardet_delete(detector); }
};

// uchardet tells short Chinese, Japanese and Korean files where ICU's
// detector scores every multi-byte code page alike; it names nothing when
// unsure.
QString UchardetAnswer(QByteArrayView sample)
{
    const std::unique_ptr<std::remove_pointer_t<uchardet_t>, TUchardetCloser> detector(uchardet_new());
    if (uchardet_handle_data(detector.get(), sample.data(), size_t(sample.size())) != 0)
        return {};
    uchardet_data_end(detector.get());
    return KnownNameOf(QString::fromLatin1(uchardet_get_charset(detector.get())));
}

struct TDetectorCloser
{
    void operator()(UCharsetDetector *detector) const { ucsdet_close(detector); }
};

// ICU's detector's confidence in each known legacy code page, surest first.
QList<QPair<QString, int>> IcuConfidences(QByteArrayView sample)
{
    UErrorCode status = U_ZERO_ERROR;
    const std::unique_ptr<UCharsetDetector, TDetectorCloser> detector(ucsdet_open(&status));
    ucsdet_setText(detector.get(), sample.data(), int32_t(sample.size()), &status);
    int32_t count = 0;
    const UCharsetMatch **matches = ucsdet_detectAll(detector.get(), &count, &status);
    QList<QPair<QString, int>> confidences;
    for (int32_t i = 0; U_SUCCESS(status) && i < count; ++i) {
        const QString name = KnownNameOf(QString::fromLatin1(ucsdet_getName(matches[i], &status)));
        const int confidence = ucsdet_getConfidence(matches[i], &status);
        const bool listed = std::any_of(confidences.begin(), confidences.end(), [&](const auto &c) { return c.first == name; });
        if (!name.isEmpty() && !IsUtf16(name) && name != Utf8 && !listed)
            confidences.append({name, confidence});
    }
    return confidences;
}

int ConfidenceIn(const QList<QPair<QString, int>> &confidences, const QString &encoding)
{
    for (const auto &[name, confidence] : confidences)
        if (name == encoding)
            return confidence;
    return 0;
}

qsizetype OutsideAscii(QByteArrayView bytes)
{
    return std::count_if(bytes.begin(), bytes.end(), [](char b) { return uchar(b) >= 0x80; });
}

// The legacy code page reads a file from this desktop; a detector's answer
// replaces it where it reads no plausible text, or where ICU's detector is
// far surer of another. Empty when no code page reads the file plausibly.
QString LegacyReading(const TSample &sample, const QString &legacy)
{
    const auto plausible = [&](const QString &encoding) {
        return !encoding.isEmpty() && Judge(sample, encoding).Plausible();
    };
    const QList<QPair<QString, int>> icu = IcuConfidences(sample.bytes);
    const QString icuBest = icu.isEmpty() ? QString() : icu.first().first;
    const int icuConfidence = icu.isEmpty() ? 0 : icu.first().second;
    if (plausible(legacy)) {
        const bool farSurer = icuBest != legacy && icuConfidence >= FarSureConfidence
            && icuConfidence >= ConfidenceIn(icu, legacy) + FarSurerMargin;
        return farSurer && plausible(icuBest) ? icuBest : legacy;
    }
    if (OutsideAscii(sample.bytes) < DetectorEvidence)
        return {};
    if (const QString detected = UchardetAnswer(sample.bytes); plausible(detected))
        return detected;
    return icuConfidence >= SureConfidence && plausible(icuBest) ? icuBest : QString();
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

QString TTextEncoding::ByteOrderMarkEncoding(const QByteArray &bytes)
{
    return BomEncoding(bytes);
}

QString TTextEncoding::Guess(const QByteArray &bytes)
{
    const QString bom = BomEncoding(bytes);
    if (!bom.isEmpty())
        return bom;
    const TSample sample(bytes);
    const qsizetype strays = StrayBytes(sample.bytes);
    const bool utf8 = ReadSample(sample, Utf8).has_value();
    if (utf8 && strays == 0)
        return Utf8;
    const QString utf16 = strays > 0 ? Utf16Reading(sample) : QString();
    if (!utf16.isEmpty() && StraysSayUtf16(strays, sample))
        return utf16;
    if (utf8)
        return Utf8;
    const QString legacy = LegacyEncoding();
    const QString reading = LegacyReading(sample, legacy);
    if (!reading.isEmpty())
        return reading;
    return utf16.isEmpty() ? legacy : utf16;
}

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
    return text;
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
    const QString source = byteOrderMark ? QChar(0xFEFF) + text : text;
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
