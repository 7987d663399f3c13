/*
 * Reads a holiday file once, in the constructor, into a list of holidays and a list of problems.
 * Load first checks the raw text for lines the INI reader would drop silently, then reads the
 * sections through that reader. ReadPairs cuts each value into date and name items, the two Parse
 * methods turn a pair into a holiday, and DateInYear supplies its first occurrence. An entry that
 * fails on the way goes to AddProblem and the loop continues. The order of the calls in Load fixes
 * the order of both lists.
 */
#include "HolidayFileInfo.h"

#include "CalendarMgr.h"
#include "HolidayEntryParser.h"
#include "util/ycException.h"
#include "util/ycTextFile.h"
#include "util/ycFormat.h"

#include <QFileInfo>

namespace {

// Section names are compared without regard to case, and they also appear as the section of a
// recorded problem.
const QString InfoSection = QStringLiteral("Info");
const QString GregorianSection = QStringLiteral("Gregorian");
const QString LunarSection = QStringLiteral("Lunar");
const QString SpecialSection = QStringLiteral("Special");

bool IsHolidaySection(const QString &name)
{
    for (const QString &known : {InfoSection, GregorianSection, LunarSection, SpecialSection}) {
        if (name.compare(known, Qt::CaseInsensitive) == 0)
            return true;
    }
    return false;
}

// The section name of a "[name]" line, read as the INI reader reads it.
bool SectionHeader(const QString &trimmedLine, QString &name)
{
    // Text after the bracket is ignored and blanks inside are trimmed, so "[ Lunar ] x" gives
    // "Lunar". A line such as "[Lunar" is no header, and name is then left as it was.
    const int close = trimmedLine.indexOf(QLatin1Char(']'));
    if (!trimmedLine.startsWith(QLatin1Char('[')) || close < 0)
        return false;
    name = trimmedLine.mid(1, close - 1).trimmed();
    return true;
}

// A line "key=" passes although its value is empty; ReadPairs later skips it without a problem. A
// line that starts with "=" has no key and fails.
bool IsKeyLine(const QString &trimmedLine)
{
    const int eq = trimmedLine.indexOf(QLatin1Char('='));
    return eq > 0 && !trimmedLine.left(eq).trimmed().isEmpty();
}

// Puts a pair back together for problem messages. The items were trimmed before, so blanks around
// the comma are not kept.
QString EntryText(const QString &date, const QString &name)
{
    return date + QLatin1Char(',') + name;
}

// Calls the global DecodeDate, so the year is Gregorian whichever calendar the holiday itself
// uses.
int GregorianYearOf(TDateTime date)
{
    int year = 0, month = 0, day = 0;
    ::DecodeDate(date, year, month, day);
    return year;
}

} // namespace

// A problem of the file as a whole has no section, and the brackets are then left out: "path: The
// holiday file does not exist."
QString THolidayFileProblem::ToString() const
{
    const QString where = section.isEmpty() ? QString() : QLatin1Char('[') + section + QStringLiteral("] ");
    return where + text + QStringLiteral(": ") + message;
}

// The default calendar is required, while the lunar one may be absent. Load runs last because it
// needs all three members set above.
THolidayFileInfo::THolidayFileInfo(const QString &fileName, const THolidayCalendars &calendars, TDateTime today)
    : m_ini(fileName, false), m_calendars(calendars), m_today(today)
{
    YC_ASSERT(calendars.defaultCalendar.IsPresent());
    Load();
}

void THolidayFileInfo::Load()
{
    // Checked first so that a missing file becomes a recorded problem; reading its lines is not
    // attempted.
    if (!QFileInfo::exists(m_ini.FileName())) {
        AddProblem(QString(), m_ini.FileName(), QStringLiteral("The holiday file does not exist."));
        return;
    }
    CheckLines();
    ReadInfo();
    ReadCalendarSection(GregorianSection, m_calendars.defaultCalendar);
    // Without a lunar calendar the section is passed over and no problem is recorded for its
    // dates, though CheckLines has still looked at its lines.
    if (m_calendars.lunarCalendar.IsPresent())
        ReadCalendarSection(LunarSection, m_calendars.lunarCalendar);
    ReadSpecialSection();
}

void THolidayFileInfo::ReadInfo()
{
    m_title = m_ini.ReadString(InfoSection, QStringLiteral("Title"), QString());
    m_place = m_ini.ReadString(InfoSection, QStringLiteral("Place"), QString());
    const QString folder = m_ini.ReadString(InfoSection, QStringLiteral("Folder"), QString());
    // Empty parts are dropped, so doubled or trailing backslashes do not create folders without a
    // name.
    m_folderPath = folder.split(QLatin1Char('\\'), Qt::SkipEmptyParts);
    m_langID = m_ini.ReadInteger(InfoSection, QStringLiteral("LangID"), 0);
}

// The INI reader passes over lines it cannot read and reads only the first
// of two sections with one name; both would lose holidays without a word.
void THolidayFileInfo::CheckLines()
{
    QStringList seen;
    QString current;
    const TTextFile file = TTextFile::Read(m_ini.FileName());
    for (const TTextLine &line : file.Lines()) {
        const QString trimmed = line.Text.trimmed();
        QString name;
        if (SectionHeader(trimmed, name)) {
            // The name is looked up before it is added to the list, so the first appearance is
            // accepted and each later one is reported.
            if (IsHolidaySection(name) && seen.contains(name, Qt::CaseInsensitive))
                AddProblem(name, trimmed, QStringLiteral("The section appears twice; only the first one is read."));
            seen << name;
            // Lines are judged by the section they stand in. Those before the first header or
            // under an unknown section are not checked, since no holiday is read from them.
            current = name;
        } else if (IsHolidaySection(current) && !trimmed.isEmpty() && !trimmed.startsWith(QLatin1Char(';'))
                   && !IsKeyLine(trimmed)) {
            AddProblem(current, trimmed, QStringLiteral("The line is not written as key=value."));
        }
    }
}

void THolidayFileInfo::ReadCalendarSection(const QString &section, const THolidayCalendar &calendar)
{
    const TCalendarArithmetic &arithmetic = *calendar.arithmetic;
    // Must come before DecodeYear, which needs a date inside the calendar. One problem then stands
    // for the whole section.
    if (!arithmetic.IsInRange(m_today)) {
        AddProblem(section, arithmetic.GetCalendarName(), QStringLiteral("Today lies outside this calendar."));
        return;
    }
    // The year is counted in the section's own calendar. On 20 January 2024 the lunar year is
    // still 2023, so lunar holidays start in 2022 and Gregorian ones in 2023.
    const int year = arithmetic.DecodeYear(m_today) - 1;
    for (const QStringList &pairs : ReadPairs(section)) {
        for (int i = 0; i + 1 < pairs.size(); i += 2)
            ParseDateEntry(section, calendar, year, pairs[i], pairs[i + 1]);
    }
}

void THolidayFileInfo::ReadSpecialSection()
{
    for (const QStringList &pairs : ReadPairs(SpecialSection)) {
        for (int i = 0; i + 1 < pairs.size(); i += 2)
            ParseSpecialEntry(pairs[i], pairs[i + 1]);
    }
}

QList<QStringList> THolidayFileInfo::ReadPairs(const QString &section)
{
    QList<QStringList> result;
    for (const QString &keyAndValue : m_ini.ReadSectionValues(section)) {
        // Cuts at the first "=", so a later one stays part of the value.
        const QString value = keyAndValue.mid(keyAndValue.indexOf(QLatin1Char('=')) + 1).trimmed();
        if (value.isEmpty())
            continue;
        QStringList items = value.split(QLatin1Char(','));
        for (QString &item : items)
            item = item.trimmed();
        // With an odd number of items it is unclear which date or name is missing, and pairing on
        // would give names to the wrong dates. "a,b,c,d" makes two pairs; "a,b,c" or "a,b," is
        // dropped whole, while other keys of the section still count.
        if (items.size() % 2 != 0) {
            AddProblem(section, value,
                       QStringLiteral("The list does not pair every date with a name; none of it is read."));
            continue;
        }
        result << items;
    }
    return result;
}

bool THolidayFileInfo::NameIsValid(const QString &section, const QString &date, const QString &name)
{
    if (!name.isEmpty())
        return true;
    AddProblem(section, EntryText(date, name), QStringLiteral("The holiday has no name."));
    return false;
}

// The date is checked before the name, so an entry with both wrong is reported once, for its date.
// ParseDate fills in the rule fields of the holiday, from which the start date is then worked out.
void THolidayFileInfo::ParseDateEntry(const QString &section, const THolidayCalendar &calendar, int year,
                                      const QString &date, const QString &name)
{
    const QString entry = EntryText(date, name);
    THolidayInfo holiday;
    const QString error = THolidayEntryParser::ParseDate(date, *calendar.arithmetic, holiday);
    if (!error.isEmpty()) {
        AddProblem(section, entry, error);
        return;
    }
    if (!NameIsValid(section, date, name))
        return;
    holiday.name = name;
    holiday.pattern = THolidayInfo::YearlyPattern;
    holiday.calendarID = calendar.id;
    // Pattern and rule fields must be set by now, because DateInYear chooses its way of counting
    // by the pattern.
    holiday.startDate = holiday.DateInYear(*calendar.arithmetic, year);
    if (holiday.startDate == NullDate) {
        AddProblem(section, entry,
                   FormatArgs(QStringLiteral("The year %d of this calendar has no such day; the holiday is left out."),
                              year));
        return;
    }
    m_holidays << holiday;
}

void THolidayFileInfo::ParseSpecialEntry(const QString &spec, const QString &name)
{
    const QString entry = EntryText(spec, name);
    THolidaySpecialDate special;
    const QString error = THolidayEntryParser::ParseSpecial(spec, special);
    if (!error.isEmpty()) {
        AddProblem(SpecialSection, entry, error);
        return;
    }
    // Solar terms belong to the lunar calendar: a file without it has none.
    const THolidayCalendar &calendar = special.isSolarTerm ? m_calendars.lunarCalendar : m_calendars.defaultCalendar;
    // The calendar test comes first: a solar term without a lunar calendar is left out without a
    // problem, even when its name is empty too.
    if (!calendar.IsPresent() || !NameIsValid(SpecialSection, spec, name))
        return;
    THolidayInfo holiday;
    holiday.name = name;
    holiday.pattern = THolidayInfo::FestivalPattern;
    holiday.calendarID = calendar.id;
    holiday.yearlySubPattern = THolidayInfo::NthDay;
    holiday.festivalID = special.festivalID;
    holiday.festivalOffset = special.offset;
    AddFestivalHoliday(entry, calendar, holiday);
}

// Expects a holiday complete except for its start date, and stores a copy with that date filled
// in.
void THolidayFileInfo::AddFestivalHoliday(const QString &entry, const THolidayCalendar &calendar,
                                          const THolidayInfo &holiday)
{
    // Both festivals a file can name have Gregorian dates.
    const int year = GregorianYearOf(m_today) - 1;
    THolidayInfo result = holiday;
    result.startDate = holiday.DateInYear(*calendar.arithmetic, year);
    if (result.startDate == NullDate) {
        AddProblem(SpecialSection, entry,
                   FormatArgs(QStringLiteral("The festival's date in %d is not known."), year));
        return;
    }
    // The offset is never stored: it is found again from the first
    // occurrence and the festival in that occurrence's year.
    if (GregorianYearOf(result.startDate) != year) {
        AddProblem(SpecialSection, entry, QStringLiteral("The day offset leads out of the festival's year."));
        return;
    }
    m_holidays << result;
}

void THolidayFileInfo::AddProblem(const QString &section, const QString &text, const QString &message)
{
    m_problems << THolidayFileProblem{section, text, message};
}

// Needs a calendar manager with a data file loaded. The result keeps plain pointers to the
// calendar arithmetic but follows them only while it is being built.
IHolidayFileInfoPtr THolidayFileParser::Parse(const QString &fileName)
{
    TCalendarMgr *mgr = TCalendarMgr::Instance(false);
    YC_ASSERT(mgr != nullptr);
    return Parse(fileName, THolidayCalendars::FromCalendarMgr(*mgr), Today());
}

IHolidayFileInfoPtr THolidayFileParser::Parse(const QString &fileName, const THolidayCalendars &calendars,
                                              TDateTime today)
{
    return std::make_shared<THolidayFileInfo>(fileName, calendars, today);
}
