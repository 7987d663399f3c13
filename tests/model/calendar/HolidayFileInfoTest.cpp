/*
 * Checks how holiday files are read, from a single date text up to a whole file. ParseDate and
 * ParseSpecial return an empty text on success and a reason otherwise; in a file, a refused entry
 * is left out and listed as a problem with its message. Start dates depend on the current day, so
 * the tests pass that day in, together with the calendars, which lets lunar entries be read with
 * and without a lunar calendar.
 */
#include "HolidayEntryParser.h"
#include "CalendarTestSupport.h"
#include "HolidayTestSupport.h"
#include "LineBreakFixtures.h"

#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

constexpr quint8 NthDay = THolidayInfo::NthDay;
constexpr quint8 NthLastDay = THolidayInfo::NthLastDay;
constexpr quint8 NthDayOfWeek = THolidayInfo::NthDayOfWeek;
constexpr quint8 LastDayOfWeek = THolidayInfo::LastDayOfWeek;
// Weekdays have ISO numbers; 0 is left to mean that a rule names no weekday.
constexpr int Monday = 1, Thursday = 4, Sunday = 7;

// ---- date texts ---------------------------------------------------------

struct DateTextCase
{
    const char *text;
    quint8 subPattern;
    // What ordinal means depends on the pattern: the day of the month, the day counted back from
    // the month's end, or which of the month's weekdays is meant. It is 0 for the last weekday of
    // a month.
    int month, ordinal, weekday;
};

// GoogleTest finds this function through the namespace of the struct and prints the date text for
// a failed case instead of raw bytes.
void PrintTo(const DateTextCase &c, std::ostream *os)
{
    *os << '"' << c.text << '"';
}

class HolidayDateTextTest : public ::testing::TestWithParam<DateTextCase>
{
protected:
    TGregorianCalendar gregorian;
};

TEST_P(HolidayDateTextTest, ReadsTheRule)
{
    const DateTextCase &c = GetParam();
    THolidayInfo holiday;
    // An empty text means success; otherwise it holds the reason for the refusal.
    EXPECT_EQ(THolidayEntryParser::ParseDate(QString::fromUtf8(c.text), gregorian, holiday), QString());
    EXPECT_EQ(holiday.yearlySubPattern, c.subPattern);
    EXPECT_EQ(holiday.month, c.month);
    EXPECT_EQ(holiday.ordinal, c.ordinal);
    EXPECT_EQ(holiday.weekday, c.weekday);
}

// The sign of a day counted from the end goes into the pattern, so "12.-1" has ordinal 1. For
// weekdays, 0 and negative counts all mean the last one, and the number is dropped: "5.-3MON"
// reads like "5.-1Mon". "2.29" and "5.5Mon" are accepted although some years lack such a day.
INSTANTIATE_TEST_SUITE_P(Forms, HolidayDateTextTest,
                         ::testing::Values(DateTextCase{"12.25", NthDay, 12, 25, 0},
                                           DateTextCase{"2.29", NthDay, 2, 29, 0},
                                           DateTextCase{"12.-1", NthLastDay, 12, 1, 0},
                                           DateTextCase{"1.-31", NthLastDay, 1, 31, 0},
                                           DateTextCase{"5.2Sun", NthDayOfWeek, 5, 2, Sunday},
                                           DateTextCase{"11.4thursday", NthDayOfWeek, 11, 4, Thursday},
                                           DateTextCase{"5.5Mon", NthDayOfWeek, 5, 5, Monday},
                                           DateTextCase{"5.-1Mon", LastDayOfWeek, 5, 0, Monday},
                                           DateTextCase{"5.-3MON", LastDayOfWeek, 5, 0, Monday},
                                           DateTextCase{"5.0Mon", LastDayOfWeek, 5, 0, Monday}));

class HolidayBadDateTextTest : public ::testing::TestWithParam<const char *>
{
protected:
    TGregorianCalendar gregorian;
};

TEST_P(HolidayBadDateTextTest, IsReportedWithAReason)
{
    THolidayInfo holiday;
    EXPECT_NE(THolidayEntryParser::ParseDate(QString::fromUtf8(GetParam()), gregorian, holiday), QString());
}

// A day that no year has is refused at once, such as 4.31, 2.30 or a sixth Sunday. The others
// break the form: a month outside 1 to 12, day 0, a missing or extra part, a space before the
// weekday, or a weekday without its count.
INSTANTIATE_TEST_SUITE_P(Forms, HolidayBadDateTextTest,
                         ::testing::Values("12.0", "13.1", "0.1", "-1.1", "a.1", "1.1.1", "11", "", "5.Sun",
                                           "5.2Xyz", "5.2 Sun", "5.6Sun", "5.2x3", "4.31", "2.30", "2.-30"));

// ---- special dates ------------------------------------------------------

struct SpecialCase
{
    const char *text;
    bool isSolarTerm;
    // festivalID holds the number of the solar term when isSolarTerm is set. The offset is in days
    // and may be negative.
    int festivalID, offset;
};

void PrintTo(const SpecialCase &c, std::ostream *os)
{
    *os << '"' << c.text << '"';
}

class HolidaySpecialTextTest : public ::testing::TestWithParam<SpecialCase>
{
};

TEST_P(HolidaySpecialTextTest, ReadsFestivalAndOffset)
{
    const SpecialCase &c = GetParam();
    THolidaySpecialDate special;
    EXPECT_EQ(THolidayEntryParser::ParseSpecial(QString::fromUtf8(c.text), special), QString());
    EXPECT_EQ(special.isSolarTerm, c.isSolarTerm);
    EXPECT_EQ(special.festivalID, c.festivalID);
    EXPECT_EQ(special.offset, c.offset);
}

// Names are matched without regard to case, and a missing offset reads as 0.
INSTANTIATE_TEST_SUITE_P(Forms, HolidaySpecialTextTest,
                         ::testing::Values(SpecialCase{"Easter", false, 1, 0}, SpecialCase{"easter+1", false, 1, 1},
                                           SpecialCase{"EASTER-47", false, 1, -47},
                                           SpecialCase{"SolarTerm7", true, 7, 0},
                                           SpecialCase{"solarterm24-1", true, 24, -1}));

TEST(HolidaySpecialText, UnreadableSpecsAreReported)
{
    // "Eastern" starts with a known name, but the rest is no offset. Solar terms are numbered 1 to
    // 24, so 0 and 25 lie just outside, and the bare word lacks its number.
    for (const char *text : {"Eastern", "Easter+", "Easter+x", "SolarTerm", "SolarTerm0", "SolarTerm25", "Christmas"}) {
        THolidaySpecialDate special;
        EXPECT_NE(THolidayEntryParser::ParseSpecial(QString::fromUtf8(text), special), QString()) << text;
    }
}

// ---- one entry in a file, read on a given day -----------------------------

struct EntryCase
{
    const char *section;
    const char *entry;
    TDateTime today;
    TDateTime start;
    // In the table, 4 goes with the month rules and 5 with the entries of the Special section.
    quint8 pattern;
    int calendarID;
    int festivalID;
};

void PrintTo(const EntryCase &c, std::ostream *os)
{
    *os << '[' << c.section << "] " << c.entry << " on " << DateTimeToQDate(c.today).toString(Qt::ISODate).toStdString();
}

class HolidayEntryTest : public ::testing::TestWithParam<EntryCase>
{
protected:
    // Writes a file of one section with one key, such as "[Special]" and "1=Easter+1,Easter
    // Monday", and parses it as if c.today were the current day.
    IHolidayFileInfoPtr Read(const EntryCase &c)
    {
        const QString fileName = dir.filePath(QStringLiteral("One.qhl"));
        QFile file(fileName);
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(QByteArray("[") + c.section + "]\n1=" + c.entry + "\n");
        // Closing writes out the buffered text, which the parser needs because it opens the file
        // by name.
        file.close();
        return THolidayFileParser::Parse(fileName, calendars.Both(), c.today);
    }

    QTemporaryDir dir;
    THolidayTestCalendars calendars;
};

// The start lies in the year before the one that contains today, counted in the entry's own
// calendar. 2027-03-01 is in lunar 2027, so the last day of lunar 2026 gives 2027-02-05, a date in
// the same Gregorian year as today.
TEST_P(HolidayEntryTest, StartsInTheYearBeforeToday)
{
    const EntryCase &c = GetParam();
    const IHolidayFileInfoPtr file = Read(c);
    EXPECT_TRUE(file->GetProblems().isEmpty()) << ProblemsText(*file);
    ASSERT_EQ(file->GetHolidays().size(), 1);
    const THolidayInfo &holiday = file->GetHolidays().first();
    EXPECT_EQ(holiday.startDate, c.start);
    EXPECT_EQ(holiday.pattern, c.pattern);
    EXPECT_EQ(holiday.calendarID, c.calendarID);
    EXPECT_EQ(holiday.festivalID, c.festivalID);
    // Reading selects nothing; the caller marks the holidays it wants to import.
    EXPECT_FALSE(holiday.selected);
}

// Expected for entries that follow a month rule and so have no festival.
constexpr int NoFestival = NoneID;

INSTANTIATE_TEST_SUITE_P(
    Entries, HolidayEntryTest,
    ::testing::Values(
        // The second Sunday of May of last year, whatever day of the year it is.
        EntryCase{"Gregorian", "5.2Sun,Mother's Day", YMD(2027, 1, 15), YMD(2026, 5, 10), 4, GregorianID, NoFestival},
        EntryCase{"Gregorian", "5.2Sun,Mother's Day", YMD(2009, 12, 31), YMD(2008, 5, 11), 4, GregorianID, NoFestival},
        EntryCase{"Gregorian", "5.-1Mon,Memorial Day", YMD(2027, 3, 1), YMD(2026, 5, 25), 4, GregorianID, NoFestival},
        EntryCase{"Gregorian", "5.0Mon,Memorial Day", YMD(2027, 3, 1), YMD(2026, 5, 25), 4, GregorianID, NoFestival},
        EntryCase{"Gregorian", "2.-1,End of February", YMD(2025, 3, 1), YMD(2024, 2, 29), 4, GregorianID, NoFestival},
        EntryCase{"Special", "Easter+1,Easter Monday", YMD(2027, 7, 1), YMD(2026, 4, 6), 5, GregorianID, 1},
        EntryCase{"Special", "Easter-2,Good Friday", YMD(2012, 1, 1), YMD(2011, 4, 22), 5, GregorianID, 1},
        EntryCase{"Special", "SolarTerm7,Qingming", YMD(2027, 7, 1), YMD(2026, 4, 5), 5, LunarID, 7},
        // Lunar years: 2012-01-10 is still in lunar 2011, so the start lies in lunar 2010.
        EntryCase{"Lunar", "1.1,Spring Festival", YMD(2012, 1, 10), YMD(2010, 2, 14), 4, LunarID, NoFestival},
        EntryCase{"Lunar", "1.1,Spring Festival", YMD(2027, 3, 1), YMD(2026, 2, 17), 4, LunarID, NoFestival},
        EntryCase{"Lunar", "12.-1,Year end", YMD(2027, 3, 1), YMD(2027, 2, 5), 4, LunarID, NoFestival}));

// ---- a whole file ---------------------------------------------------------

class HolidayFileTest : public ::testing::Test
{
protected:
    // QV_TEST_DATA is a string literal joined to the path by the preprocessor.
    static QString Fixture(const char *name) { return QStringLiteral(QV_TEST_DATA "/holiday/") + QLatin1String(name); }

    THolidayTestCalendars calendars;
    // Lunar 2012 has begun; its 十二月 of lunar 2011 has 29 days.
    const TDateTime today = YMD(2012, 6, 1);
};

TEST_F(HolidayFileTest, ReadsInfoAndHolidaysInSectionAndKeyOrder)
{
    // The expected start of "Year end" depends on this month length, so it is checked before the
    // file is read.
    ASSERT_EQ(calendars.lunar.GetDaysInMonth(2011, 12), 29);
    const IHolidayFileInfoPtr file = THolidayFileParser::Parse(Fixture("Mixed.qhl"), calendars.Both(), today);
    EXPECT_EQ(file->GetTitle(), QStringLiteral("Test Holidays"));
    EXPECT_EQ(file->GetPlace(), QStringLiteral("Testland"));
    EXPECT_EQ(file->GetFolderPath(), QStringList({QStringLiteral("Holidays"), QStringLiteral("Test")}));
    EXPECT_EQ(file->GetLangID(), 1033);

    QStringList names;
    for (const THolidayInfo &holiday : file->GetHolidays())
        names << holiday.name;
    EXPECT_EQ(names, QStringList({"Mother's Day", "Memorial Day", "Last Monday", "Christmas", "Year end",
                                  "Spring Festival", "Easter Monday", "Qingming"}));

    const THolidayInfo *yearEnd = FindHoliday(*file, QStringLiteral("Year end"));
    ASSERT_TRUE(yearEnd);
    EXPECT_EQ(yearEnd->yearlySubPattern, NthLastDay);
    // The rule is "12.-1", the last day of the month, which is the 29th in lunar 2011.
    EXPECT_EQ(yearEnd->startDate, calendars.lunar.EncodeDate(2011, 12, 29));
    const THolidayInfo *memorial = FindHoliday(*file, QStringLiteral("Memorial Day"));
    ASSERT_TRUE(memorial);
    // Today is in 2012, so the rule is applied to 2011, where the last Monday of May is the 30th.
    EXPECT_EQ(memorial->startDate, YMD(2011, 5, 30));
}

TEST_F(HolidayFileTest, ReportsEveryEntryItLeavesOut)
{
    const IHolidayFileInfoPtr file = THolidayFileParser::Parse(Fixture("Mixed.qhl"), calendars.Both(), today);
    QStringList texts;
    // "2.29" is a readable date, but the start year 2011 has no such day, so Leap Day ends up
    // here. "1.1,New Year,2.14" has an odd number of parts, while a line is read as pairs of date
    // and name.
    for (const THolidayFileProblem &problem : file->GetProblems()) {
        texts << problem.text;
        EXPECT_FALSE(problem.message.isEmpty());
    }
    // Lunar 12.30 does not exist in lunar 2011: dropped, never moved to 正月初一.
    EXPECT_EQ(texts, QStringList({"5.2Sun,Line without key", "[Gregorian]", "1.1,New Year,2.14", "12.0,Nothing",
                                  "2.29,Leap Day", "12.30,Thirtieth", "Eastern,Not Easter"}))
        << ProblemsText(*file);
    // The text of a problem joins the section, the entry as written and the message.
    EXPECT_EQ(file->GetProblems().first().ToString(),
              QStringLiteral("[Gregorian] 5.2Sun,Line without key: The line is not written as key=value."));
}

TEST_F(HolidayFileTest, WithoutTheLunarCalendarLeavesOutLunarHolidaysAndSolarTerms)
{
    const IHolidayFileInfoPtr file = THolidayFileParser::Parse(Fixture("Mixed.qhl"), calendars.GregorianOnly(), today);
    EXPECT_FALSE(FindHoliday(*file, QStringLiteral("Year end")));
    // Solar terms are computed by the lunar calendar, so Qingming goes as well, while Easter needs
    // just the Gregorian one.
    EXPECT_FALSE(FindHoliday(*file, QStringLiteral("Qingming")));
    EXPECT_TRUE(FindHoliday(*file, QStringLiteral("Easter Monday")));
    // The thirtieth is reported when the lunar calendar is there. Without it the entry is skipped
    // silently, so a missing calendar doesn't look like a mistake in the file.
    for (const THolidayFileProblem &problem : file->GetProblems())
        EXPECT_NE(problem.text, QStringLiteral("12.30,Thirtieth"));
}

TEST_F(HolidayFileTest, MissingFileGivesNoHolidaysAndSaysSo)
{
    const IHolidayFileInfoPtr file = THolidayFileParser::Parse(Fixture("Absent.qhl"), calendars.Both(), today);
    // The parser still returns an object for a file it can't open, and its single problem carries
    // the path in place of an entry.
    EXPECT_TRUE(file->GetHolidays().isEmpty());
    ASSERT_EQ(file->GetProblems().size(), 1);
    EXPECT_EQ(file->GetProblems().first().text, Fixture("Absent.qhl"));
}

TEST_F(HolidayFileTest, OffsetLeavingTheFestivalsYearIsRefused)
{
    QTemporaryDir dir;
    const QString fileName = dir.filePath(QStringLiteral("Far.qhl"));
    QFile out(fileName);
    ASSERT_TRUE(out.open(QIODevice::WriteOnly));
    // One key holds two pairs, and they are judged separately. Easter 2011 is 24 April, day 114 of
    // the year: 300 days later is in February 2012 and refused, 250 days later is 30 December 2011
    // and kept.
    out.write("[Special]\n1=Easter+300,Too late,Easter+250,Late enough\n");
    out.close();
    const IHolidayFileInfoPtr file = THolidayFileParser::Parse(fileName, calendars.Both(), today);
    ASSERT_EQ(file->GetHolidays().size(), 1);
    EXPECT_EQ(file->GetHolidays().first().name, QStringLiteral("Late enough"));
    ASSERT_EQ(file->GetProblems().size(), 1);
    // The problem quotes the refused pair alone, not the whole line.
    EXPECT_EQ(file->GetProblems().first().text, QStringLiteral("Easter+300,Too late"));
}

// HolidayFileTest is already a gtest fixture, so the parameter is added through the interface
// class.
class HolidayFileLineBreaks : public HolidayFileTest, public ::testing::WithParamInterface<TLineBreakKind>
{
protected:
    static QStringList Names(IHolidayFileInfo &file)
    {
        QStringList names;
        for (const THolidayInfo &holiday : file.GetHolidays())
            names << holiday.name;
        return names;
    }
    // Uses the full problem text, so a difference in section or message counts too, not just one
    // in the entry.
    static QStringList ProblemTexts(const IHolidayFileInfo &file)
    {
        QStringList texts;
        for (const THolidayFileProblem &problem : file.GetProblems())
            texts << problem.ToString();
        return texts;
    }
};

// A file saved with other line breaks is the same file: the same holidays
// and the same lines reported.
TEST_P(HolidayFileLineBreaks, ReadAsWithLineFeeds)
{
    QFile fixture(Fixture("Mixed.qhl"));
    ASSERT_TRUE(fixture.open(QIODevice::ReadOnly));
    QTemporaryDir dir;
    const QString fileName = dir.filePath(QStringLiteral("Breaks.qhl"));
    QFile out(fileName);
    ASSERT_TRUE(out.open(QIODevice::WriteOnly));
    // The fixture is decoded and encoded again as UTF-8, so the copy differs from it in line
    // breaks alone.
    out.write(WithLineBreaks(QString::fromUtf8(fixture.readAll()), GetParam()).toUtf8());
    out.close();
    // The expected side is read from the untouched fixture with the same calendars and day, so
    // this test needs no list of its own when the fixture changes.
    const IHolidayFileInfoPtr expected = THolidayFileParser::Parse(Fixture("Mixed.qhl"), calendars.Both(), today);
    const IHolidayFileInfoPtr file = THolidayFileParser::Parse(fileName, calendars.Both(), today);
    EXPECT_EQ(file->GetTitle(), expected->GetTitle());
    EXPECT_EQ(Names(*file), Names(*expected));
    EXPECT_EQ(ProblemTexts(*file), ProblemTexts(*expected));
}

// The last argument names the cases after their line break kind instead of a running number.
// GoogleTest wants such names unique and made of letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(Kinds, HolidayFileLineBreaks, ::testing::ValuesIn(LineBreakKinds()),
                         [](const auto &info) { return std::string(info.param.name); });

// ---- the date of a holiday in a chosen year --------------------------------

TEST(HolidayDateInYear, FollowsTheRuleAndLeavesOutMissingDays)
{
    THolidayTestCalendars calendars;
    THolidayInfo mothersDay;
    ASSERT_EQ(THolidayEntryParser::ParseDate(QStringLiteral("5.2Sun"), calendars.gregorian, mothersDay), QString());
    // The rule is worked out anew for the year asked for: the second Sunday of May is the 10th in
    // 2026 and the 9th in 2027.
    EXPECT_EQ(mothersDay.DateInYear(calendars.gregorian, 2026), YMD(2026, 5, 10));
    EXPECT_EQ(mothersDay.DateInYear(calendars.gregorian, 2027), YMD(2027, 5, 9));

    THolidayInfo thirtieth;
    // Day 30 is accepted at parsing because some lunar months have 30 days; whether a given year
    // has it is decided in DateInYear.
    ASSERT_EQ(THolidayEntryParser::ParseDate(QStringLiteral("12.30"), calendars.lunar, thirtieth), QString());
    ASSERT_EQ(calendars.lunar.GetDaysInMonth(2011, 12), 29);
    // A missing day gives NullDate and isn't moved to the 29th or into the next month.
    EXPECT_EQ(thirtieth.DateInYear(calendars.lunar, 2011), NullDate);
    EXPECT_EQ(thirtieth.DateInYear(calendars.lunar, 1900), NullDate); // before the lunar tables

    THolidayInfo easterMonday;
    // Built by hand, as ParseDate reads month rules and not festivals. Easter 2026 is 5 April, and
    // the offset of 1 makes it the 6th.
    easterMonday.pattern = THolidayInfo::FestivalPattern;
    easterMonday.festivalID = 1;
    easterMonday.festivalOffset = 1;
    EXPECT_EQ(easterMonday.DateInYear(calendars.gregorian, 2026), YMD(2026, 4, 6));
    EXPECT_EQ(easterMonday.DateInYear(calendars.gregorian, 2100), NullDate); // beyond the Easter table
}

} // namespace

namespace {

TEST(HolidayCalendars, AreTakenFromTheDataFilesCalendars)
{
    TScopedCalendarOptions options;
    // A local manager, so the test does not touch the shared instance.
    TCalendarMgr mgr;
    mgr.LoadCalendars(StandardCalendarRows());
    const THolidayCalendars both = THolidayCalendars::FromCalendarMgr(mgr);
    EXPECT_EQ(both.defaultCalendar.id, 1);
    ASSERT_TRUE(both.lunarCalendar.IsPresent());
    EXPECT_EQ(both.lunarCalendar.id, 2);
    EXPECT_EQ(both.lunarCalendar.arithmetic->GetCalendarGUID(), LunarCalendarGUID);
    // The lookup goes by calendar ID and gives null for an ID that belongs to neither calendar.
    EXPECT_EQ(both.ArithmeticOf(2), both.lunarCalendar.arithmetic);
    EXPECT_EQ(both.ArithmeticOf(3), nullptr);

    // Loading again replaces the earlier calendars: with just the first row the lunar one is gone,
    // and a fresh set reports it as absent.
    mgr.LoadCalendars({StandardCalendarRows().first()});
    EXPECT_FALSE(THolidayCalendars::FromCalendarMgr(mgr).lunarCalendar.IsPresent());
}

} // namespace
