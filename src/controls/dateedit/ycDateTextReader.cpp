#include "ycDateTextReader.h"

#include "util/ycDateUtils.h"

#include <unicode/dtfmtsym.h>
#include <unicode/locid.h>
#include <unicode/normalizer2.h>
#include <unicode/reldatefmt.h>
#include <unicode/smpdtfmt.h>
#include <unicode/unistr.h>

#include <algorithm>

using TField = TycDateTextReader::TField;
using TKind = TycDateTextReader::TKind;
using TToken = TycDateTextReader::TToken;
using TWord = TycDateTextReader::TWord;

struct TycDateTextReader::TParts
{
    std::array<int, 3> value = {-1, -1, -1}; // by TField
    std::array<int, 3> digits = {0, 0, 0};
    int weekday = 0;
    bool englishMonth = false;
    int era = -1; // a TEra the text names
    QList<TToken> loose; // numbers no word placed, in the order typed
};

namespace {

// Years of the Buddhist era run 543 ahead of the Christian ones. On a Thai
// desktop a year above 2400 (1857) is Buddhist: nobody there means a
// Christian year so far ahead.
constexpr int BuddhistEraOffset = 543;
constexpr int LastChristianYearOnThaiDesktops = 2400;

constexpr int FieldIndex(TField field)
{
    return static_cast<int>(field);
}

// Whether a mark on the letter is an accent people may leave out. The
// vowel signs of Thai or Devanagari tell words apart: Thai "มี.ค." is March
// and "ม.ค." January.
bool AccentsAreOptional(QChar letter)
{
    switch (letter.script()) {
    case QChar::Script_Latin:
    case QChar::Script_Greek:
    case QChar::Script_Cyrillic:
        return true;
    default:
        return false;
    }
}

// Compatibility decomposition by ICU: Qt's takes a time that grows with the
// square of the text's length when many letters decompose (Vietnamese).
QString Decomposed(const QString &text)
{
    UErrorCode status = U_ZERO_ERROR;
    const icu::Normalizer2 *nfkd = icu::Normalizer2::getNFKDInstance(status);
    const icu::UnicodeString source(false, reinterpret_cast<const char16_t *>(text.utf16()), int32_t(text.size()));
    const icu::UnicodeString result = U_SUCCESS(status) ? nfkd->normalize(source, status) : icu::UnicodeString();
    if (U_FAILURE(status))
        return text.normalized(QString::NormalizationForm_KD);
    return QString(reinterpret_cast<const QChar *>(result.getBuffer()), result.length());
}

// Letter case, accents and the width of CJK punctuation and digits do not
// matter: "MÄRZ" is "marz", "１９９０" is "1990".
QString Fold(const QString &text)
{
    const QString decomposed = Decomposed(text);
    QString folded;
    folded.reserve(decomposed.size());
    bool optionalAccents = false; // of the letter the marks are on
    for (const QChar c : decomposed) {
        // Joiners only choose how letters are drawn (Persian, Sinhala, Malayalam).
        if (c == QChar(0x200C) || c == QChar(0x200D))
            continue;
        if (c.category() == QChar::Mark_NonSpacing && optionalAccents)
            continue;
        if (!c.isMark())
            optionalAccents = AccentsAreOptional(c);
        folded += c == QChar(0x2019) ? QChar(u'\'') : c;
    }
    return folded.toCaseFolded();
}

// Letters and the vowel signs written with them (Devanagari, Tamil, Thai):
// what a word is made of.
bool IsWordCharacter(QChar c)
{
    return c.isLetter() || c.isMark();
}

// A name as the vocabulary keeps it: folded, without the dots of
// abbreviations ("Sept." is "sept", Hindi "फ़र॰" is "फर"), the words of a
// name in several joined by one space ("יום חמישי"). Names written with
// digits ("3月", "tháng 3") are numbers with a label, read as such.
QString FoldName(const QString &name)
{
    QString folded = Fold(name);
    folded.remove(u'.');
    folded.remove(QChar(0x0970));
    for (const QChar c : folded)
        if (c.isDigit())
            return {};
    return folded.simplified();
}

// The word written before a month's number in its name ("tháng" of
// "tháng 3"): it labels the number that follows it. Words after the number
// ("3月") label it as the locale's formats do.
QString LeadingLabelOf(const QString &name)
{
    const QString folded = Fold(name).simplified();
    qsizetype digits = folded.size();
    while (digits > 0 && folded.at(digits - 1).isDigit())
        --digits;
    const QString label = folded.left(digits).trimmed();
    if (digits == folded.size() || label.isEmpty())
        return {};
    return std::all_of(label.begin(), label.end(), [](QChar c) { return IsWordCharacter(c) || c == u' '; })
               ? label
               : QString();
}

// Scripts written without spaces: their words are found inside a run of
// letters, never by a typed beginning.
bool WrittenWithoutSpaces(QStringView word)
{
    for (const QChar c : word) {
        switch (c.script()) {
        case QChar::Script_Han:
        case QChar::Script_Hiragana:
        case QChar::Script_Katakana:
            return true;
        default:
            break;
        }
    }
    return false;
}

// A hyphen, an apostrophe or an abbreviation's dot between letters belongs
// to the word ("quinta-feira", "aujourd'hui", Thai "ก.พ.").
bool JoinsLetters(const QString &text, qsizetype i)
{
    const QChar c = text.at(i);
    return (c == u'-' || c == u'\'' || c == u'.') && i > 0 && i + 1 < text.size() && IsWordCharacter(text.at(i - 1))
           && IsWordCharacter(text.at(i + 1));
}

TToken NumberToken(const QString &digits)
{
    int value = 0;
    for (const QChar c : digits.left(9))
        value = value * 10 + c.digitValue();
    return {TKind::Number, value, static_cast<int>(digits.size())};
}

// The locale's word for today ("heute", "今天"); empty where it has none.
QString TodayWord(const QLocale &locale)
{
    const QByteArray name = locale.language() == QLocale::C ? QByteArrayLiteral("en") : locale.name().toLatin1();
    UErrorCode status = U_ZERO_ERROR;
    const icu::RelativeDateTimeFormatter formatter(icu::Locale(name.constData()), status);
    icu::UnicodeString word;
    formatter.format(UDAT_DIRECTION_THIS, UDAT_ABSOLUTE_DAY, word, status);
    if (U_FAILURE(status))
        return {};
    return QString(reinterpret_cast<const QChar *>(word.getBuffer()), word.length());
}

// The locale's names of one era of a calendar, which its long dates may
// carry ("ค.ศ.", "n. Chr.", "พ.ศ."): short, long and narrow.
QStringList EraNames(const QLocale &locale, const char *calendar, int era)
{
    if (locale.language() == QLocale::C)
        return {};
    const QByteArray name = locale.name().toLatin1() + "@calendar=" + calendar;
    UErrorCode status = U_ZERO_ERROR;
    // A format knows the symbols of its calendar; symbols made for the
    // locale alone are the Gregorian calendar's.
    const icu::SimpleDateFormat format(icu::UnicodeString(u"G"), icu::Locale(name.constData()), status);
    if (U_FAILURE(status))
        return {};
    const icu::DateFormatSymbols &symbols = *format.getDateFormatSymbols();
    QStringList names;
    const auto add = [&names, era](const icu::UnicodeString *eras, int32_t count) {
        if (eras && count > era)
            names << QString(reinterpret_cast<const QChar *>(eras[era].getBuffer()), eras[era].length());
    };
    int32_t count = 0;
    const icu::UnicodeString *eras = symbols.getEras(count);
    add(eras, count);
    eras = symbols.getEraNames(count);
    add(eras, count);
    eras = symbols.getNarrowEras(count);
    add(eras, count);
    return names;
}

std::array<TField, 3> FieldOrder(const QString &shortFormat)
{
    switch (TCalendarUtils::DateOrderOf(shortFormat)) {
    case TCalendarUtils::doYMD: return {TField::Year, TField::Month, TField::Day};
    case TCalendarUtils::doYDM: return {TField::Year, TField::Day, TField::Month};
    case TCalendarUtils::doMYD: return {TField::Month, TField::Year, TField::Day};
    case TCalendarUtils::doMDY: return {TField::Month, TField::Day, TField::Year};
    case TCalendarUtils::doDYM: return {TField::Day, TField::Year, TField::Month};
    default: return {TField::Day, TField::Month, TField::Year};
    }
}

// A format's field at i: its letter repeated; 'd' four times is the weekday.
std::optional<TField> FormatField(const QString &format, qsizetype i, qsizetype &length)
{
    const QChar letter = format.at(i);
    length = 1;
    while (i + length < format.size() && format.at(i + length) == letter)
        ++length;
    if (letter == u'y')
        return TField::Year;
    if (letter == u'M')
        return length <= 2 ? std::optional(TField::Month) : std::nullopt;
    if (letter == u'd')
        return length <= 2 ? std::optional(TField::Day) : std::nullopt;
    return std::nullopt;
}

} // namespace

// --- the vocabulary ---------------------------------------------------------------

TycDateTextReader::TycDateTextReader(const QLocale &locale, QDate today)
    : m_today(today)
    , m_thai(locale.language() == QLocale::Thai)
    , m_order(FieldOrder(locale.dateFormat(QLocale::ShortFormat)))
{
    AddLocaleWords(locale);
    AddEnglishWords();
}

// The locale's words come first: an English word that means something else
// there is not taken.
void TycDateTextReader::AddLocaleWords(const QLocale &locale)
{
    for (int month = 1; month <= 12; ++month) {
        for (const QLocale::FormatType type : {QLocale::LongFormat, QLocale::ShortFormat}) {
            AddWord(locale.monthName(month, type), {TKind::Month, month});
            AddWord(locale.standaloneMonthName(month, type), {TKind::Month, month});
            AddWord(LeadingLabelOf(locale.monthName(month, type)), {TKind::LeadingLabel, FieldIndex(TField::Month)});
        }
        // Kept in place even when empty, so that the index is the month.
        m_fullMonths[0] << FoldName(locale.standaloneMonthName(month, QLocale::LongFormat));
    }
    for (int day = 1; day <= 7; ++day) {
        for (const QLocale::FormatType type : {QLocale::LongFormat, QLocale::ShortFormat}) {
            AddWord(locale.dayName(day, type), {TKind::Weekday, day});
            AddWord(locale.standaloneDayName(day, type), {TKind::Weekday, day});
        }
    }
    AddWord(TodayWord(locale), {TKind::Today, 0});
    AddEraWords(locale);
    for (const QLocale::FormatType type : {QLocale::ShortFormat, QLocale::LongFormat})
        AddFormatWords(locale.dateFormat(type));
}

// The present era of the Christian calendar, which the date boxes keep; on a
// Thai desktop also the Buddhist era, whose years people there write.
void TycDateTextReader::AddEraWords(const QLocale &locale)
{
    for (const QString &era : EraNames(locale, "gregorian", 1))
        AddWord(era, {TKind::Era, Christian});
    if (m_thai)
        for (const QString &era : EraNames(locale, "buddhist", 0))
            AddWord(era, {TKind::Era, Buddhist});
}

void TycDateTextReader::AddEnglishWords()
{
    const QLocale english(QLocale::English, QLocale::UnitedStates);
    for (int month = 1; month <= 12; ++month) {
        for (const QLocale::FormatType type : {QLocale::LongFormat, QLocale::ShortFormat})
            AddWord(english.monthName(month, type), {TKind::EnglishMonth, month});
        m_fullMonths[1] << FoldName(english.monthName(month, QLocale::LongFormat));
    }
    for (int day = 1; day <= 7; ++day)
        for (const QLocale::FormatType type : {QLocale::LongFormat, QLocale::ShortFormat})
            AddWord(english.dayName(day, type), {TKind::Weekday, day});
    AddWord(QStringLiteral("today"), {TKind::Today, 0});
    for (const char *ordinal : {"st", "nd", "rd", "th"})
        AddLabel(QString::fromLatin1(ordinal), TField::Day);
}

// The text a format writes around its fields: a word right after a number
// labels it ("1990年3月15日"), any other is read and passed over ("15 de
// marzo de 1990", "15 марта 1990 г.").
void TycDateTextReader::AddFormatWords(const QString &format)
{
    std::optional<TField> last; // the field the text so far ends with
    for (qsizetype i = 0; i < format.size();) {
        const QChar c = format.at(i);
        qsizetype length = 1;
        if (c == u'\'') {
            const qsizetype end = format.indexOf(u'\'', i + 1);
            length = (end < 0 ? format.size() : end + 1) - i;
            AddLiteral(format.mid(i + 1, length - 2), last);
            last.reset();
        } else if (c == u'd' || c == u'M' || c == u'y') {
            last = FormatField(format, i, length);
        } else if (IsWordCharacter(c) && c.unicode() > 0x7F) {
            // Letters no format field uses are text, written unquoted ("ddddที่ d MMMM yyyy").
            while (i + length < format.size() && IsWordCharacter(format.at(i + length)) && format.at(i + length).unicode() > 0x7F)
                ++length;
            AddLiteral(format.mid(i, length), last);
            last.reset();
        } else {
            if (c.isLetter())
                AddLiteral(QString(c), last);
            last.reset();
        }
        i += length;
    }
}

void TycDateTextReader::AddLiteral(const QString &literal, std::optional<TField> labelled)
{
    const QString folded = FoldName(literal);
    if (folded.isEmpty() || !folded.at(0).isLetter())
        return;
    if (labelled)
        AddLabel(folded, *labelled);
    else
        AddWord(folded, {TKind::Filler, 0});
}

void TycDateTextReader::AddWord(const QString &name, TWord word)
{
    const QString key = PhraseKey(FoldName(name));
    if (key.isEmpty() || m_words.contains(key))
        return;
    m_words.insert(key, word);
    m_longestWord = std::max(m_longestWord, key.size());
}

void TycDateTextReader::AddLabel(const QString &name, TField field)
{
    const QString key = PhraseKey(FoldName(name));
    if (key.isEmpty() || m_labels.contains(key))
        return;
    m_labels.insert(key, field);
    m_longestWord = std::max(m_longestWord, key.size());
}

// A name of several words is kept as one: its words joined, as the text
// read has them once JoinPhrases has met them.
QString TycDateTextReader::PhraseKey(const QString &folded)
{
    if (!folded.contains(u' '))
        return folded;
    QString joined = folded;
    joined.remove(u' ');
    if (!m_phrases.contains(folded))
        m_phrases.append(folded);
    // Longest first: "thu nam" before a shorter name that begins it.
    std::sort(m_phrases.begin(), m_phrases.end(),
              [](const QString &a, const QString &b) { return a.size() > b.size(); });
    return joined;
}

// The names of several words in the text, each made one word, in one pass.
QString TycDateTextReader::JoinPhrases(const QString &folded) const
{
    if (m_phrases.isEmpty())
        return folded;
    const QString text = folded.simplified();
    QString joined;
    joined.reserve(text.size());
    for (qsizetype at = 0; at < text.size();) {
        const qsizetype length = PhraseAt(text, at);
        if (length == 0) {
            joined += text.at(at++);
            continue;
        }
        for (const QChar c : QStringView(text).mid(at, length))
            if (c != u' ')
                joined += c;
        at += length;
    }
    return joined;
}

// The length of the longest name of several words that is a whole word at
// `at`, or 0.
qsizetype TycDateTextReader::PhraseAt(QStringView text, qsizetype at) const
{
    if (at > 0 && IsWordCharacter(text.at(at - 1)))
        return 0;
    const QStringView rest = text.mid(at);
    for (const QString &phrase : m_phrases) {
        const qsizetype end = phrase.size();
        if (rest.startsWith(phrase) && (end == rest.size() || !IsWordCharacter(rest.at(end))))
            return end;
    }
    return 0;
}

// --- reading ------------------------------------------------------------------------

QDate TycDateTextReader::Read(const QString &text) const
{
    std::optional<QList<TToken>> tokens = Tokens(JoinPhrases(Fold(text)));
    if (!tokens || tokens->isEmpty())
        return {};
    LabelFollowingNumbers(*tokens);
    if (tokens->size() == 1 && tokens->front().kind == TKind::Today)
        return m_today;
    TParts parts;
    for (const TToken &token : *tokens)
        if (!Collect(token, parts))
            return {};
    if (!PlaceLooseNumbers(parts))
        return {};
    return MakeDate(parts);
}

// A label standing before a number labels it ("tháng 3") and goes.
void TycDateTextReader::LabelFollowingNumbers(QList<TToken> &tokens)
{
    QList<TToken> kept;
    kept.reserve(tokens.size());
    for (qsizetype i = 0; i < tokens.size(); ++i) {
        const TToken &token = tokens.at(i);
        if (token.kind == TKind::LeadingLabel && i + 1 < tokens.size() && tokens.at(i + 1).kind == TKind::Number
            && tokens.at(i + 1).field < 0) {
            tokens[i + 1].field = token.value;
            continue;
        }
        kept << token;
    }
    tokens = std::move(kept);
}

// False for a part named twice, two eras, "today" among other words, or a
// label on no number.
bool TycDateTextReader::Collect(const TToken &token, TParts &parts) const
{
    switch (token.kind) {
    case TKind::Number:
        if (token.field < 0) {
            parts.loose << token;
            return true;
        }
        return SetPart(parts, TField(token.field), token.value, token.digits);
    case TKind::EnglishMonth:
        parts.englishMonth = true;
        [[fallthrough]];
    case TKind::Month:
        return SetPart(parts, TField::Month, token.value, 0);
    case TKind::Era:
        if (parts.era >= 0 && parts.era != token.value)
            return false;
        parts.era = token.value;
        return true;
    case TKind::Weekday:
        if (parts.weekday > 0)
            return false;
        parts.weekday = token.value;
        return true;
    case TKind::Filler:
        return true;
    default:
        return false;
    }
}

bool TycDateTextReader::SetPart(TParts &parts, TField field, int value, int digits)
{
    if (parts.value[FieldIndex(field)] >= 0)
        return false;
    parts.value[FieldIndex(field)] = value;
    parts.digits[FieldIndex(field)] = digits;
    return true;
}

// Runs of digits are numbers; runs of letters are one or more words.
std::optional<QList<TToken>> TycDateTextReader::Tokens(const QString &folded) const
{
    QList<TToken> tokens;
    for (qsizetype i = 0; i < folded.size();) {
        qsizetype end = i;
        if (folded.at(i).isDigit()) {
            while (end < folded.size() && folded.at(end).isDigit())
                ++end;
            tokens << NumberToken(folded.mid(i, end - i));
        } else if (IsWordCharacter(folded.at(i))) {
            while (end < folded.size() && (IsWordCharacter(folded.at(end)) || JoinsLetters(folded, end)))
                ++end;
            const bool afterDigits = i > 0 && folded.at(i - 1).isDigit();
            if (!SplitWords(folded.mid(i, end - i).remove(u'.'), afterDigits, tokens))
                return std::nullopt;
        } else {
            ++end; // a separator: space, slash, dot, comma, dash
        }
        i = end;
    }
    return tokens;
}

// A run of letters is a word, a typed beginning of a month's name, or (in
// scripts without spaces) words one after the other, the longest first. A
// label right after a number's last digit is taken before any other
// meaning: Japanese "日" labels a day there and is Sunday elsewhere. Each
// step looks at no more of the run than the longest word, so a long run is
// read in a time that grows with its length.
bool TycDateTextReader::SplitWords(QStringView run, bool afterDigits, QList<TToken> &tokens) const
{
    for (qsizetype at = 0; at < run.size(); afterDigits = false) {
        const QStringView rest = run.mid(at);
        if (afterDigits && TakeLabel(rest, tokens.back(), at))
            continue;
        std::optional<TWord> known = WholeWord(rest);
        if (!known)
            known = MonthByPrefix(rest);
        if (known) {
            tokens << TToken{known->kind, known->value};
            at = run.size();
        } else if (!TakeLongestWord(rest, tokens, at)) {
            return false;
        }
    }
    return true;
}

bool TycDateTextReader::TakeLabel(QStringView rest, TToken &number, qsizetype &at) const
{
    for (qsizetype length = std::min(rest.size(), m_longestWord); length > 0; --length) {
        if (const auto found = m_labels.constFind(rest.left(length).toString()); found != m_labels.cend()) {
            number.field = FieldIndex(*found);
            at += length;
            return true;
        }
    }
    return false;
}

bool TycDateTextReader::TakeLongestWord(QStringView rest, QList<TToken> &tokens, qsizetype &at) const
{
    for (qsizetype length = std::min(rest.size() - 1, m_longestWord); length > 0; --length) {
        if (const std::optional<TWord> known = WholeWord(rest.left(length))) {
            tokens << TToken{known->kind, known->value};
            at += length;
            return true;
        }
    }
    return false;
}

std::optional<TWord> TycDateTextReader::WholeWord(QStringView word) const
{
    if (word.size() > m_longestWord)
        return std::nullopt;
    const QString key = word.toString();
    if (const auto found = m_words.constFind(key); found != m_words.cend())
        return *found;
    if (const auto found = m_labels.constFind(key); found != m_labels.cend())
        return TWord{TKind::Label, FieldIndex(*found)};
    return std::nullopt;
}

// At least three letters that begin one month's name only, among the
// locale's names first and then the English ones.
std::optional<TWord> TycDateTextReader::MonthByPrefix(QStringView word) const
{
    if (word.size() < 3)
        return std::nullopt;
    for (const TKind kind : {TKind::Month, TKind::EnglishMonth}) {
        const QStringList &names = m_fullMonths[kind == TKind::Month ? 0 : 1];
        int found = 0;
        for (int i = 0; i < names.size(); ++i) {
            if (names.at(i).isEmpty() || !names.at(i).startsWith(word))
                continue;
            if (found)
                return std::nullopt;
            found = i + 1;
        }
        if (found)
            return WrittenWithoutSpaces(word) ? std::nullopt : std::optional(TWord{kind, found});
    }
    return std::nullopt;
}

int TycDateTextReader::FullYear(int twoDigitYear) const
{
    const int first = m_today.year() - 80;
    int year = first / 100 * 100 + twoDigitYear;
    if (year < first)
        year += 100;
    return year;
}

// The numbers no word placed fill the parts still missing: in the order of
// the locale's short format, except that a text beginning with a long year
// is year-month-day, and beside a named month a long number is the year.
bool TycDateTextReader::PlaceLooseNumbers(TParts &parts) const
{
    QList<TField> missing;
    for (const TField field : m_order)
        if (parts.value[FieldIndex(field)] < 0)
            missing << field;
    const QList<TToken> &loose = parts.loose;
    if (missing.size() != loose.size())
        return false;
    const auto isLong = [](const TToken &number) { return number.digits >= 3; };
    if (missing.size() == 3 && isLong(loose.front())) {
        missing = {TField::Year, TField::Month, TField::Day};
    } else if (missing.size() == 2 && missing.contains(TField::Year) && isLong(loose.at(0)) != isLong(loose.at(1))) {
        const TField other = missing.at(missing.at(0) == TField::Year ? 1 : 0);
        missing = isLong(loose.at(0)) ? QList<TField>{TField::Year, other} : QList<TField>{other, TField::Year};
    } else if (missing.size() == 2 && parts.englishMonth) {
        // Whoever types "4 March 12" or "March 4 12" writes English.
        missing = {TField::Day, TField::Year};
    }
    for (qsizetype i = 0; i < missing.size(); ++i)
        SetPart(parts, missing.at(i), loose.at(i).value, loose.at(i).digits);
    return true;
}

// A two-digit year in the window around today; a Buddhist year made Christian.
int TycDateTextReader::ChristianYear(const TParts &parts) const
{
    const int year = parts.value[FieldIndex(TField::Year)];
    if (parts.digits[FieldIndex(TField::Year)] <= 2)
        return FullYear(year);
    const bool buddhist = parts.era == Buddhist
                          || (parts.era < 0 && m_thai && year > LastChristianYearOnThaiDesktops);
    return buddhist ? year - BuddhistEraOffset : year;
}

// A year of three digits is a typo ("199" for "1990"), not the year 199.
QDate TycDateTextReader::MakeDate(const TParts &parts) const
{
    const auto digits = [&parts](TField field) { return parts.digits[FieldIndex(field)]; };
    if (digits(TField::Year) == 3 || digits(TField::Year) > 4 || digits(TField::Month) > 2 || digits(TField::Day) > 2)
        return {};
    const QDate date(ChristianYear(parts), parts.value[FieldIndex(TField::Month)], parts.value[FieldIndex(TField::Day)]);
    if (!date.isValid() || (parts.weekday > 0 && date.dayOfWeek() != parts.weekday))
        return {};
    return date;
}
