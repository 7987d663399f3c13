/*
 * Compares, combines, formats and parses dates for the system locale, and works with sets of
 * weekdays and week numbers. Calendar questions are first reduced to whole days and then solved in
 * integers, which keeps times and the reversed fractions before day 0 out of the rules. Weekdays
 * are ISO numbers, 1 Monday to 7 Sunday, and a day set keeps weekday n in bit n. Week numbering
 * takes its rule from the caller or, for fwLocale, from the time locale named in the environment.
 */
#include "ycDateUtils.h"

#include "ycException.h"

#include <QByteArray>
#include <QByteArrayList>
#include <QLocale>
#include <QRegularExpression>
#include <QStringList>

#include <bit>
#include <cmath>

#if defined(__GLIBC__)
#include <langinfo.h>
#include <locale.h>
#endif

namespace {

std::int64_t DayOf(TDateTime value)
{
    // The day is taken after rounding to milliseconds, so the last half millisecond before
    // midnight already counts as the next day.
    return SplitDateTime(value).day;
}

// Days on one straight line: -1.25 (1899-12-29 06:00) is -0.75.
double LinearDays(TDateTime value)
{
    const double whole = std::trunc(value);
    return whole + std::fabs(value - whole);
}

double FractionOfDay(TDateTime value)
{
    return std::fabs(value - std::trunc(value));
}

int WeekdayOfDay(std::int64_t day)
{
    return DayOfWeekISO(static_cast<double>(day));
}

bool DayBitSet(TDaySet set, std::int64_t day)
{
    // Bit 0 is unused, so Monday and Wednesday together are 0x0A.
    return (set >> WeekdayOfDay(day)) & 1;
}

int DayNumber(int firstDay, int offset)
{
    // Wraps after Sunday: firstDay 7 with offset 1 gives (6 + 1) % 7 + 1 = 1, Monday.
    return (firstDay - 1 + offset) % 7 + 1;
}

void AssertWholeDay(TDateTime date)
{
    YC_ASSERT(std::trunc(date) == date);
}

} // namespace

bool TDateUtils::IsNullDate(TDateTime value)
{
    // The tolerance is 3e-9 days, about a quarter of a millisecond: it absorbs rounding noise, yet
    // NullDate plus one millisecond is not null.
    return std::fabs(value - NullDate) <= NullDate * 1E-15;
}

bool TDateUtils::SameDate(TDateTime a, TDateTime b)
{
    if (IsNullDate(a) || IsNullDate(b))
        return IsNullDate(a) && IsNullDate(b);
    return DayOf(a) == DayOf(b);
}

bool TDateUtils::SameDateTime(TDateTime a, TDateTime b)
{
    if (IsNullDate(a) || IsNullDate(b))
        return IsNullDate(a) && IsNullDate(b);
    // Raw values jump at midnight before day 0: 23:59:59.999 of day -1 is about -1.99999999, while
    // one millisecond later is 0. On the straight line the two are neighbours.
    return std::fabs(LinearDays(a) - LinearDays(b)) < OneMillisecond;
}

bool TDateUtils::SameTime(TDateTime a, TDateTime b)
{
    if (IsNullDate(a) || IsNullDate(b))
        return IsNullDate(a) && IsNullDate(b);
    const double diff = std::fabs(FractionOfDay(a) - FractionOfDay(b));
    return diff < OneMillisecond || 1.0 - diff < OneMillisecond; // 23:59:59.9999 is 00:00
}

std::int64_t TDateUtils::MinutesDiff(TDateTime a, TDateTime b)
{
    if (IsNullDate(a) || IsNullDate(b))
        return 0;
    const auto minutes = [](TDateTime value) {
        const TDayAndTime parts = SplitDateTime(value);
        // Seconds are cut off in both values before subtracting, so 10:01:00 against 10:00:59
        // counts as one minute.
        return parts.day * 1440 + parts.msecs / 60000;
    };
    return minutes(a) - minutes(b);
}

TDateTime TDateUtils::NextHalfHour()
{
    const TDayAndTime now = SplitDateTime(Now());
    // The result lies strictly later than now: at 10:00 sharp, 36000000 / 1800000 + 1 = 21 half
    // hours give 10:30, and 23:45 gives 48, which is 24:00.
    const std::int64_t msecsPerHalfHour = 30 * 60000;
    // JoinDateTime carries 24:00 over to the next day.
    return JoinDateTime(now.day, (now.msecs / msecsPerHalfHour + 1) * msecsPerHalfHour);
}

TDateTime TDateUtils::DateOf(TDateTime value)
{
    return static_cast<double>(DayOf(value));
}

TDateTime TDateUtils::TimeOf(TDateTime value)
{
    return static_cast<double>(SplitDateTime(value).msecs) / MSecsPerDay;
}

// The time in date and the day in time are dropped. A time that rounds up to 24:00 therefore
// becomes 00:00 of the same date.
TDateTime TDateUtils::CombineDateTime(TDateTime date, TDateTime time)
{
    // Not a plain sum: before day 0 the fraction counts the other way.
    return JoinDateTime(DayOf(date), SplitDateTime(time).msecs);
}

TDateTime TDateUtils::StartOfMonth(int year, int month)
{
    return EncodeDate(year, month, 1);
}

TDateTime TDateUtils::EndOfMonth(int year, int month)
{
    const TDateTime first = EncodeDate(year, month, 1);
    // The length includes the first day, hence the minus one: February 2024 starts at 45323 and
    // ends at 45323 + 29 - 1 = 45351, at 00:00.
    return first + DateTimeToQDate(first).daysInMonth() - 1;
}

// The leading :: reaches the free function; without it the name would resolve to this member,
// which would call itself endlessly.
void TDateUtils::DecodeDate(TDateTime value, int &year, int &month, int &day)
{
    ::DecodeDate(value, year, month, day);
}

QString TDateUtils::GetShortTimeFormat(const QLocale &locale)
{
    // The seconds with the separator before them and any fraction after.
    static const QRegularExpression seconds(QStringLiteral("[:.]?ss?(?:[.,]z+)?"));
    // Cutting the locale's own pattern keeps its order and AM/PM marker: "h:mm:ss AP" becomes
    // "h:mm AP".
    QString format = locale.timeFormat(QLocale::ShortFormat);
    format.remove(seconds);
    return format.trimmed();
}

QString TDateUtils::FormatShortTime(TDateTime value, const QLocale &locale)
{
    return locale.toString(DateTimeToQTime(value), GetShortTimeFormat(locale));
}

QString TDateUtils::FormatShortTime(TDateTime value)
{
    return FormatShortTime(value, QLocale::system());
}

QString TDateUtils::FormatDateShortTime(TDateTime value)
{
    return QLocale::system().toString(DateTimeToQDate(value), QLocale::ShortFormat) + u' '
        + FormatShortTime(value);
}

QString TDateUtils::GetShortDateFormat()
{
    QString format = QLocale::system().dateFormat(QLocale::ShortFormat);
    // Four digits keep the century when the text is read back. Without the test, a pattern that
    // already has "yyyy" would end up with eight letters.
    if (!format.contains(QLatin1String("yyyy")))
        format.replace(QLatin1String("yy"), QLatin1String("yyyy"));
    return format;
}

QString TDateUtils::DateTimeToText(TDateTime value, TDateTextKind kind)
{
    // Converted before the kind is looked at, so NullDate or a day outside the supported years
    // raises EConvertError even for Time.
    const QString date = QLocale::system().toString(DateTimeToQDate(value), GetShortDateFormat());
    switch (kind) {
    case TDateTextKind::Date:
        return date;
    case TDateTextKind::Time:
        return FormatShortTime(value);
    case TDateTextKind::DateTime:
        break;
    }
    return date + u' ' + FormatShortTime(value);
}

namespace {

bool TryParseDateTime(const QString &text, const QString &dateFormat, const QString &timeFormat, TDateTime &value)
{
    const QLocale locale = QLocale::system();
    if (const QDate date = locale.toDate(text, dateFormat); date.isValid()) {
        value = QDateToDateTime(date);
        return true;
    }
    if (const QDateTime both = locale.toDateTime(text, dateFormat + u' ' + timeFormat); both.isValid()) {
        value = QDateTimeToDateTime(both);
        return true;
    }
    return false;
}

} // namespace

bool TDateUtils::TryTextToDateTime(const QString &text, TDateTime &value)
{
    const QString trimmed = text.trimmed();
    if (trimmed.isEmpty())
        return false;
    const QString shortTime = GetShortTimeFormat(QLocale::system());
    // The patterns DateTimeToText writes with come first, so its output can be read back. On
    // failure value stays as it was.
    if (TryParseDateTime(trimmed, GetShortDateFormat(), shortTime, value))
        return true;
    for (const QString &isoTime : {QStringLiteral("H:mm"), QStringLiteral("H:mm:ss")})
        if (TryParseDateTime(trimmed, QStringLiteral("yyyy-MM-dd"), isoTime, value))
            return true;
    // A text without a date gives a bare fraction of day 0: "14:30" becomes 870 / 1440, about
    // 0.604. The caller has to supply the day.
    for (const QString &timeFormat : {shortTime, QLocale::system().timeFormat(QLocale::ShortFormat),
                                      QStringLiteral("H:mm"), QStringLiteral("H:mm:ss")}) {
        if (const QTime time = QLocale::system().toTime(trimmed, timeFormat); time.isValid()) {
            value = QTimeToDateTime(time);
            return true;
        }
    }
    return false;
}

QString TDateUtils::GetLongDateFormat(bool withDayName)
{
    QString format = QLocale::system().dateFormat(QLocale::LongFormat);
    if (withDayName && !format.contains(QLatin1String("dddd")))
        format += QLatin1String(" dddd");
    return format;
}

QString TDateUtils::FormatLongDateWithDay(TDateTime value)
{
    return QLocale::system().toString(DateTimeToQDate(value), GetLongDateWithDayFormat());
}

// ---------------------------------------------------------------------------

int TCalendarUtils::DayOfTheWeek(TDateTime date)
{
    return DayOfWeekISO(date);
}

int TCalendarUtils::NextWeekDay(int day)
{
    return day % 7 + 1;
}

QString TCalendarUtils::GetDayName(int day)
{
    YC_ASSERT(day >= 1 && day <= 7);
    return QLocale::system().dayName(day, QLocale::LongFormat);
}

bool TCalendarUtils::IsDayInSet(TDaySet set, TDateTime date)
{
    return DayBitSet(set, DayOf(date));
}

TDaySet TCalendarUtils::InvertDaySet(TDaySet set)
{
    // The mask clears bit 0, which stands for no weekday and would otherwise be set by the
    // inversion.
    return static_cast<TDaySet>(~set & 0xFE);
}

int TCalendarUtils::CountDaysInSet(TDaySet set)
{
    return std::popcount(static_cast<unsigned>(set & 0xFE));
}

int TCalendarUtils::CountDaysInRange(TDaySet set, TDateTime fromDay, TDateTime toDay)
{
    const std::int64_t from = DayOf(fromDay);
    const std::int64_t days = DayOf(toDay) - from + 1;
    if (days <= 0)
        return 0;
    // Full weeks are multiplied out and the remaining zero to six days looked at singly. Ten days
    // from a Monday, with Monday and Wednesday in the set: 1 * 2, then Monday to Wednesday add 2,
    // giving 4.
    std::int64_t count = days / 7 * CountDaysInSet(set);
    for (std::int64_t day = from + days / 7 * 7; day < from + days; ++day)
        count += DayBitSet(set, day) ? 1 : 0;
    return static_cast<int>(count);
}

TDateTime TCalendarUtils::NextDayInSet(TDaySet set, TDateTime date)
{
    const std::int64_t start = DayOf(date);
    // Starts after date, so a date that is itself in the set is not returned; the seventh step
    // reaches its weekday again. An empty set gives NullDate.
    for (std::int64_t day = start + 1; day <= start + 7; ++day)
        if (DayBitSet(set, day))
            return static_cast<double>(day);
    return NullDate;
}

TDateTime TCalendarUtils::WeekDayInWeek(int weekday, int stopDay, TDateTime date)
{
    YC_ASSERT(weekday >= 1 && weekday <= 7);
    // Searches back as far as stopDay, the first day of the week, then forward from the day after
    // date. For Friday with stopDay Monday and a Wednesday date, the way back to Monday finds
    // nothing, so the result is two days later.
    const std::int64_t start = DayOf(date);
    std::int64_t day = start;
    // A week has seven days, so each search ends within seven steps.
    for (int step = 0; step < 7; ++step) {
        if (WeekdayOfDay(day) == weekday)
            return static_cast<double>(day);
        if (WeekdayOfDay(day) == stopDay)
            break;
        --day;
    }
    day = start + 1;
    while (WeekdayOfDay(day) != weekday)
        ++day;
    return static_cast<double>(day);
}

QString TCalendarUtils::DaySetToText(TDaySet set, int firstDay)
{
    QStringList names;
    for (int i = 0; i < 7; ++i) {
        const int day = DayNumber(firstDay, i);
        if ((set >> day) & 1)
            names.append(GetDayName(day));
    }
    return names.join(QLatin1String(", "));
}

void TCalendarUtils::FillDayNames(QList<TDayNameItem> &list, int firstDay)
{
    list.clear();
    for (int i = 0; i < 7; ++i) {
        const int day = DayNumber(firstDay, i);
        list.append({GetDayName(day), day});
    }
}

int TCalendarUtils::GetDateOrder()
{
    return DateOrderOf(QLocale::system().dateFormat(QLocale::ShortFormat));
}

int TCalendarUtils::DateOrderOf(const QString &format)
{
    qsizetype year = -1, month = -1, day = -1;
    bool quoted = false; // letters inside quotes are literal text
    for (qsizetype i = 0; i < format.size(); ++i) {
        const QChar c = format.at(i).toLower();
        if (c == u'\'')
            quoted = !quoted;
        else if (!quoted && c == u'y' && year < 0)
            year = i;
        else if (!quoted && c == u'm' && month < 0)
            month = i;
        else if (!quoted && c == u'd' && day < 0)
            day = i;
    }
    if (year < 0 || month < 0 || day < 0)
        return doMDY;
    if (year < month && month < day)
        return doYMD;
    if (year < day && day < month)
        return doYDM;
    if (month < year && year < day)
        return doMYD;
    if (month < day && day < year)
        return doMDY;
    if (day < year && year < month)
        return doDYM;
    // With the five other orders ruled out, day before month before year is left: "dd.MM.yyyy" has
    // positions 0, 3 and 6.
    return doDMY;
}

namespace {

// The locale the C library takes for LC_TIME.
QByteArray TimeLocaleName()
{
    for (const char *variable : {"LC_ALL", "LC_TIME", "LANG"}) {
        const QByteArray name = qgetenv(variable);
        if (!name.isEmpty())
            return name;
    }
    return QByteArrayLiteral("C");
}

// "de_DE.UTF-8@euro" -> "DE"; empty without a territory.
QByteArray TerritoryOf(const QByteArray &localeName)
{
    const qsizetype underscore = localeName.indexOf('_');
    if (underscore < 0)
        return {};
    QByteArray territory = localeName.mid(underscore + 1);
    // Cutting at the dot also takes away a modifier behind it; "de_DE@euro" has no dot and is cut
    // at the modifier.
    const qsizetype end = territory.indexOf('.') >= 0 ? territory.indexOf('.') : territory.indexOf('@');
    return end >= 0 ? territory.left(end) : territory;
}

// A locale this machine has not been given (not generated) still numbers
// its weeks by its territory's custom: the countries whose first week is
// the first with four days; elsewhere it is the week of January 1.
int FirstWeekOfTerritory(const QByteArray &localeName)
{
    static const QByteArrayList fourDays = {
        "AD", "AT", "AX", "BE", "BG", "CH", "CZ", "DE", "DK", "EE", "ES", "FI", "FJ", "FO", "FR", "GB",
        "GF", "GG", "GI", "GP", "GR", "HU", "IE", "IM", "IS", "IT", "JE", "LI", "LT", "LU", "MC", "MQ",
        "NL", "NO", "PL", "PT", "RE", "RU", "SE", "SJ", "SK", "SM", "VA"};
    return fourDays.contains(TerritoryOf(localeName)) ? TCalendarUtils::fwFourDays : TCalendarUtils::fwJan1;
}

// Qt has no first-week setting; the C library's LC_TIME data of the same
// locale has it as the minimal number of days in the first week.
int FirstWeekOfYearOfLocale(const QByteArray &localeName)
{
#if defined(__GLIBC__)
    if (locale_t locale = newlocale(LC_TIME_MASK, localeName.constData(), nullptr)) {
        // The pointer leads to a number in a single byte, not to text, and its memory belongs to
        // the locale, so it is read before freelocale.
        const int minimalDays = static_cast<unsigned char>(*nl_langinfo_l(_NL_TIME_WEEK_1STWEEK, locale));
        freelocale(locale);
        if (minimalDays >= 7)
            return TCalendarUtils::fwFullWeek;
        return minimalDays >= 4 ? TCalendarUtils::fwFourDays : TCalendarUtils::fwJan1;
    }
#endif
    return FirstWeekOfTerritory(localeName);
}

} // namespace

int TCalendarUtils::GetSystemFirstWeekOfYear()
{
    return FirstWeekOfYearOfLocale(TimeLocaleName());
}

namespace {

// The first day of week 1 of the year.
std::int64_t FirstWeekStart(int year, int firstDayOfWeek, int rule)
{
    const auto jan1 = static_cast<std::int64_t>(EncodeDate(year, 1, 1));
    // Goes back to the firstDayOfWeek on or before January 1. In 2021 that is a Friday, so with
    // Monday first: (5 - 1 + 7) % 7 = 4 days back, December 28.
    std::int64_t start = jan1 - (WeekdayOfDay(jan1) - firstDayOfWeek + 7) % 7;
    // start + 3 is the week's fourth day; if it lies before January 1, the new year has fewer than
    // four days of that week. For 2021 it is December 31, so week 1 moves to January 4.
    if (rule == TCalendarUtils::fwFullWeek && start < jan1)
        start += 7;
    else if (rule == TCalendarUtils::fwFourDays && start + 3 < jan1)
        start += 7;
    return start;
}

// Week 1 of the next year can begin in December.
bool InFirstWeekOfNextYear(std::int64_t day, int firstDayOfWeek, int rule)
{
    const std::int64_t weekStart = day - (WeekdayOfDay(day) - firstDayOfWeek + 7) % 7;
    const auto inJanuary = [](std::int64_t d) { return DateTimeToQDate(static_cast<double>(d)).month() == 1; };
    if (rule == TCalendarUtils::fwJan1)
        return inJanuary(weekStart + 6);
    // The fourth day decides: for 2024-12-30, a Monday, it is January 2, so the answer is true.
    if (rule == TCalendarUtils::fwFourDays)
        return inJanuary(weekStart + 3);
    // Under fwFullWeek week 1 starts no earlier than January 1, so no December day belongs to it.
    return false;
}

} // namespace

int TCalendarUtils::WeekOfYear(int firstDayOfWeek, int rule, TDateTime date)
{
    YC_ASSERT(firstDayOfWeek >= 1 && firstDayOfWeek <= 7);
    YC_ASSERT(rule >= fwLocale && rule <= fwFourDays);
    AssertWholeDay(date);
    if (rule == fwLocale)
        rule = GetSystemFirstWeekOfYear();
    const auto day = static_cast<std::int64_t>(date);
    const QDate qdate = DateTimeToQDate(date);
    std::int64_t start = FirstWeekStart(qdate.year(), firstDayOfWeek, rule);
    // Days before week 1 belong to the previous year's last week. With Monday first and
    // fwFourDays, 2021-01-03 is counted from 2019-12-30: 370 / 7 + 1 = 53.
    if (day < start)
        start = FirstWeekStart(qdate.year() - 1, firstDayOfWeek, rule);
    else if (qdate.month() == 12 && InFirstWeekOfNextYear(day, firstDayOfWeek, rule))
        return 1;
    return static_cast<int>((day - start) / 7 + 1);
}

int TCalendarUtils::DayOfTheYear(TDateTime date)
{
    AssertWholeDay(date);
    // January 1 gives 1. Whole days can be subtracted plainly even before day 0, where fractions
    // could not.
    return static_cast<int>(date - EncodeDate(DateTimeToQDate(date).year(), 1, 1)) + 1;
}
