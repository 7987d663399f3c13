/*
 * Turns holiday date texts into a yearly rule or into a festival with a day offset. ParseDate
 * checks the month and passes the rest to ParseDay, which falls back to ParseDayOfWeek when the
 * day is not a plain number. ParseSpecial recognises a prefix and leaves the remainder to
 * ParseOffset. An error text travels back unchanged through these calls, and the output may be
 * partly filled by then, so it should be used only after an empty result.
 */
#include "HolidayEntryParser.h"

#include "util/ycFormat.h"

#include <array>

namespace {

// A month has at most five of any weekday.
constexpr int MaxWeekdayOrdinal = 5;

// Position plus 1 is the weekday number, Monday 1 to Sunday 7; 0 stays free for "no weekday".
const std::array<QLatin1String, 7> DayAbbreviations = {
    QLatin1String("Mon"), QLatin1String("Tue"), QLatin1String("Wed"), QLatin1String("Thu"),
    QLatin1String("Fri"), QLatin1String("Sat"), QLatin1String("Sun"),
};

const QLatin1String EasterPrefix("Easter");
const QLatin1String SolarTermPrefix("SolarTerm");

// Digits of other scripts do not count, unlike with QChar::isDigit.
bool IsAsciiDigit(QChar ch)
{
    return ch >= QLatin1Char('0') && ch <= QLatin1Char('9');
}

int LastDigitIndex(const QString &text)
{
    for (int i = int(text.size()) - 1; i >= 0; --i) {
        if (IsAsciiDigit(text[i]))
            return i;
    }
    return -1;
}

int LeadingDigitCount(const QString &text)
{
    int count = 0;
    while (count < text.size() && IsAsciiDigit(text[count]))
        ++count;
    return count;
}

} // namespace

QString THolidayEntryParser::ParseDate(const QString &text, const TCalendarArithmetic &calendar,
                                       THolidayInfo &holiday)
{
    const QStringList parts = text.split(QLatin1Char('.'));
    if (parts.size() != 2)
        return FormatArgs(QStringLiteral("The date \"%s\" is not written as month.day."), text);
    bool ok = false;
    const int month = parts[0].toInt(&ok);
    const int maxMonth = calendar.GetMaxMonthNumber();
    if (!ok || month < 1 || month > maxMonth)
        return FormatArgs(QStringLiteral("The month \"%s\" is not a number from 1 to %d."), parts[0], maxMonth);
    // Stored before the day is parsed because ParseDay names the month in its error text.
    holiday.month = month;
    return ParseDay(parts[1], calendar.GetMaxDaysInMonthOf(month), holiday);
}

QString THolidayEntryParser::ParseDay(const QString &dayText, int maxDay, THolidayInfo &holiday)
{
    bool ok = false;
    const int day = dayText.toInt(&ok);
    // A text such as "2Sun" fails as a number and is tried as a weekday rule instead.
    if (!ok)
        return ParseDayOfWeek(dayText, holiday);
    if (day == 0)
        return QStringLiteral("Day 0 does not exist (12.-1 is the last day of month 12).");
    // The same limit applies from both ends of the month. In the Gregorian calendar "2.29" passes
    // and "2.30" does not.
    if (day > maxDay || -day > maxDay)
        return FormatArgs(QStringLiteral("Month %d has no day %d."), holiday.month, day);
    holiday.yearlySubPattern = day > 0 ? THolidayInfo::NthDay : THolidayInfo::NthLastDay;
    // The direction lives in the sub-pattern, so the ordinal is stored positive: "12.-1" becomes
    // NthLastDay with ordinal 1.
    holiday.ordinal = day > 0 ? day : -day;
    holiday.weekday = 0;
    return {};
}

QString THolidayEntryParser::ParseDayOfWeek(const QString &dayText, THolidayInfo &holiday)
{
    const QString unreadable =
        FormatArgs(QStringLiteral("The day \"%s\" is neither a number nor a number followed by Mon .. Sun."), dayText);
    // Cuts after the last digit, which keeps a minus sign with the number: "-1Mon" splits into -1
    // and "Mon". Without a digit, split is 0 and the text is refused.
    const int split = LastDigitIndex(dayText) + 1;
    bool ok = false;
    const int n = dayText.left(split).toInt(&ok);
    const int weekday = WeekdayOfAbbreviation(dayText.mid(split));
    if (split == 0 || !ok || weekday == 0)
        return unreadable;
    if (n > MaxWeekdayOrdinal)
        return FormatArgs(QStringLiteral("No month has %d of one day of the week."), n);
    // Any n <= 0 means the last such weekday: the yearly rule has no
    // "n-th last weekday", only "the last".
    holiday.yearlySubPattern = n > 0 ? THolidayInfo::NthDayOfWeek : THolidayInfo::LastDayOfWeek;
    holiday.ordinal = n > 0 ? n : 0;
    holiday.weekday = weekday;
    return {};
}

int THolidayEntryParser::WeekdayOfAbbreviation(const QString &text)
{
    for (int i = 0; i < int(DayAbbreviations.size()); ++i) {
        // Only the beginning is compared, so "sunday" is accepted as well as "Sun".
        if (text.startsWith(DayAbbreviations[i], Qt::CaseInsensitive))
            return i + 1;
    }
    return 0;
}

QString THolidayEntryParser::ParseSpecial(const QString &text, THolidaySpecialDate &special)
{
    if (text.startsWith(EasterPrefix, Qt::CaseInsensitive)) {
        special = {false, EasterFestivalID, 0};
        return ParseOffset(text.mid(EasterPrefix.size()), special.offset);
    }
    if (text.startsWith(SolarTermPrefix, Qt::CaseInsensitive)) {
        const QString rest = text.mid(SolarTermPrefix.size());
        // The term number must be separated from the offset, since "7+1" as a whole is not a
        // number. "SolarTerm7+1" gives term 7 and leaves "+1" for ParseOffset.
        const int digits = LeadingDigitCount(rest);
        const int term = rest.left(digits).toInt();
        if (digits == 0 || term < 1 || term > SolarTermCount)
            return FormatArgs(QStringLiteral("\"%s\" names no solar term (SolarTerm1 .. SolarTerm%d)."), text,
                              SolarTermCount);
        // The term number itself serves as the festival ID.
        special = {true, term, 0};
        return ParseOffset(rest.mid(digits), special.offset);
    }
    return FormatArgs(QStringLiteral("\"%s\" is no special date (Easter or SolarTerm, with an optional +n or -n)."),
                      text);
}

QString THolidayEntryParser::ParseOffset(const QString &text, int &offset)
{
    // A missing offset means the festival day itself and is not an error, though toInt would
    // reject the empty text.
    if (text.isEmpty()) {
        offset = 0;
        return {};
    }
    bool ok = false;
    offset = text.toInt(&ok);
    if (!ok)
        return FormatArgs(QStringLiteral("The day offset \"%s\" is not a whole number."), text);
    return {};
}
