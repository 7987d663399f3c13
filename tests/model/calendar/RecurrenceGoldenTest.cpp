// The engine against Gregorian series expanded by dateutil's rrule
// (tools/make_recurrence_golden.py writes the table).

#include "RecurrenceTestSupport.h"

#include <QFile>
#include <QTextStream>
#include <algorithm>
#include <cmath>

namespace {

// One line of the table: the rule that defines a series and the dates it must produce. The line
// itself is kept to name the series when a check fails.
struct TGoldenSeries
{
    QString line;
    TRecurrencePatternType pattern = TRecurrencePatternType::None;
    int subPattern = 0;
    int frequency = 1;
    TDateTime start = NullDate;
    TWeekdaySet workdays = 0;
    TWeekdaySet weeklyDays = 0;
    int firstDayOfWeek = 1;
    QList<TDateTime> occurrences;
};

TDateTime ParseIso(const QString &text)
{
    return QDateToDateTime(QDate::fromString(text, Qt::ISODate));
}

// A line holds seven fields separated by spaces, then " : ", then the dates. The fields are
// pattern, sub-pattern, frequency, start, workdays, weekly days and first day of the week. A
// missing field reads as an empty string and so becomes 0.
TGoldenSeries ParseLine(const QString &line)
{
    const QStringList halves = line.split(QStringLiteral(" : "));
    const QStringList head = halves.value(0).split(' ');
    TGoldenSeries series;
    series.line = line.left(60);
    series.pattern = TRecurrencePatternType(head.value(0).toInt());
    series.subPattern = head.value(1).toInt();
    series.frequency = head.value(2).toInt();
    series.start = ParseIso(head.value(3));
    series.workdays = TWeekdaySet(head.value(4).toInt());
    series.weeklyDays = TWeekdaySet(head.value(5).toInt());
    series.firstDayOfWeek = head.value(6).toInt();
    for (const QString &date : halves.value(1).split(' ', Qt::SkipEmptyParts))
        series.occurrences << ParseIso(date);
    return series;
}

// A file that cannot be opened gives an empty list, which the size check in the test turns into a
// failure.
QList<TGoldenSeries> LoadGolden()
{
    QFile file(QStringLiteral(QV_TEST_DATA "/recurrence/rrule_golden.txt"));
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text))
        return {};
    QList<TGoldenSeries> all;
    QTextStream in(&file);
    while (!in.atEnd()) {
        const QString line = in.readLine().trimmed();
        if (!line.isEmpty())
            all << ParseLine(line);
    }
    return all;
}

// The table has one sub-pattern number, so it goes into the daily, monthly and yearly settings
// alike; the weekly setting takes the weekday set instead.
TRecurrenceInfo ToInfo(const TGoldenSeries &series)
{
    TRecurrenceInfo info;
    info.SetPattern(series.pattern);
    info.SetRangeStartDate(series.start);
    info.SetRangeType(TRecurrenceRangeType::NoEndDate);
    info.SetFrequency(series.frequency);
    info.SetCalendarID(GregorianID);
    info.SetWorkdays(series.workdays);
    info.SetFirstDayOfWeek(series.firstDayOfWeek);
    info.SetDailySubPattern(TDailySubPattern(series.subPattern));
    info.SetWeeklySubPattern(series.weeklyDays);
    info.SetMonthlySubPattern(TMonthlyAnnuallySubPattern(series.subPattern));
    info.SetYearlySubPattern(TMonthlyAnnuallySubPattern(series.subPattern));
    info.SetFestivalID(TGregorianCalendar::EasterFestivalID);
    return info;
}

// The occurrences as the engine finds them: the n-th, and the next one on or
// after the day after each occurrence and after each midway day.
void CompareSeries(const TGoldenSeries &series)
{
    const TRecurrenceInfo info = ToInfo(series);
    const auto pattern = TRecurrencePatternFactory::CreatePattern(info);
    const QList<TDateTime> &expected = series.occurrences;
    // The series needs at least one date, since the first one is also the anchor for the later
    // lookups.
    ASSERT_EQ(Iso(pattern->FirstOccurrenceFrom(series.start)), Iso(expected.first()));
    for (int i = 0; i < expected.size(); ++i) {
        ASSERT_EQ(Iso(pattern->GetNthOccurrence(i + 1, series.start)), Iso(expected[i])) << "n = " << i + 1;
        // The last date has no successor in the table to compare with.
        if (i + 1 == expected.size())
            break;
        // Half the gap in whole days, but at least one: a gap of 7 gives 3, and a gap of 1 gives 1
        // instead of 0, so the probe always lies after the current date.
        const TDateTime midway = expected[i] + std::max(1.0, std::floor((expected[i + 1] - expected[i]) / 2));
        for (TDateTime probe : {expected[i] + 1, midway, expected[i + 1]}) {
            ASSERT_EQ(Iso(pattern->GetOccurrenceOnOrAfter(probe, expected.first())), Iso(expected[i + 1]))
                << "on or after " << Iso(probe).toStdString();
            // The count includes the probe day itself. With weekly dates and i = 0, the probes 1
            // and 3 days later count 1, and the probe 7 days later counts 2.
            ASSERT_EQ(pattern->CountOccurrencesUpTo(series.start, probe), probe == expected[i + 1] ? i + 2 : i + 1)
                << "up to " << Iso(probe).toStdString();
        }
    }
}

} // namespace

class GoldenTest : public RecurrenceTest
{
};

TEST_F(GoldenTest, EngineAgreesWithRrule)
{
    const QList<TGoldenSeries> all = LoadGolden();
    // Without this an empty table would pass, as the loop would compare nothing.
    ASSERT_GE(all.size(), 400) << "golden table missing or short";
    for (const TGoldenSeries &series : all) {
        SCOPED_TRACE(series.line.toStdString());
        // A failed ASSERT leaves only CompareSeries, so the remaining series are still checked.
        CompareSeries(series);
    }
}
