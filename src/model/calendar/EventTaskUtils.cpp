/*
 * Supplies the event and task screens with display names, conversions between amounts of time,
 * tolerant reading of typed or imported text, and filled drop-down lists. Priorities, states and
 * units are small numbers that index fixed tables of untranslated names, so table order, parsers
 * and list fillers have to agree. The fill methods clear their target first, except
 * AddFestivalItems, which appends so that several calendars can share one list. The state kept
 * here is the pair of priority image indexes, which must be set before a priority list is filled
 * if it is to show images.
 */
#include "EventTaskUtils.h"

#include "CalendarArithmetic.h"
#include "CalendarMgr.h"
#include "EventLabel.h"
#include "domain/HeDataMapperBase.h"
#include "RecurrenceUtils.h"
#include "ycAppInfo.h"
#include "util/ycDateUtils.h"
#include "util/ycException.h"
#include "util/ycFormat.h"
#include "util/ycUtils.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QLocale>
#include <limits>

namespace {

// The context has to equal the one in the QT_TRANSLATE_NOOP entries below, or their translations
// are not found. Translating at the time of use, not in the tables, lets the texts follow the
// language in force.
QString Tr(const char *text)
{
    return QCoreApplication::translate("TEventTaskUtils", text);
}

// -1 stands for no image and holds until SetPriorityImageIndexes is called.
int g_lowPriorityImage = -1;
int g_highPriorityImage = -1;

// Indexed by TTimeUnit from Minute to Week. Month and Year have no entry because their length
// varies, so callers must rule them out before indexing.
constexpr qint64 MinutesPerUnit[] = {1, 60, 1440, 10080};

// clang-format off
const char *const UnitNames[3][6] = {
    {QT_TRANSLATE_NOOP("TEventTaskUtils", "Minute"), QT_TRANSLATE_NOOP("TEventTaskUtils", "Hour"),
     QT_TRANSLATE_NOOP("TEventTaskUtils", "Day"), QT_TRANSLATE_NOOP("TEventTaskUtils", "Week"),
     QT_TRANSLATE_NOOP("TEventTaskUtils", "Month"), QT_TRANSLATE_NOOP("TEventTaskUtils", "Year")},
    {QT_TRANSLATE_NOOP("TEventTaskUtils", "Minutes"), QT_TRANSLATE_NOOP("TEventTaskUtils", "Hours"),
     QT_TRANSLATE_NOOP("TEventTaskUtils", "Days"), QT_TRANSLATE_NOOP("TEventTaskUtils", "Weeks"),
     QT_TRANSLATE_NOOP("TEventTaskUtils", "Months"), QT_TRANSLATE_NOOP("TEventTaskUtils", "Years")},
    {QT_TRANSLATE_NOOP("TEventTaskUtils", "Minute(s)"), QT_TRANSLATE_NOOP("TEventTaskUtils", "Hour(s)"),
     QT_TRANSLATE_NOOP("TEventTaskUtils", "Day(s)"), QT_TRANSLATE_NOOP("TEventTaskUtils", "Week(s)"),
     QT_TRANSLATE_NOOP("TEventTaskUtils", "Month(s)"), QT_TRANSLATE_NOOP("TEventTaskUtils", "Year(s)")},
};
// The position is the priority number: 0 low, 1 normal, 2 high. ParsePriority returns the same
// numbers.
const char *const PriorityNames[] = {
    QT_TRANSLATE_NOOP("TEventTaskUtils", "Low"), QT_TRANSLATE_NOOP("TEventTaskUtils", "Normal"),
    QT_TRANSLATE_NOOP("TEventTaskUtils", "High"),
};
// The position is the state number that ParseState returns, so a new state needs a change there,
// in the range check of GetStateName and in FillStateItems.
const char *const StateNames[] = {
    QT_TRANSLATE_NOOP("TEventTaskUtils", "Not Started"), QT_TRANSLATE_NOOP("TEventTaskUtils", "In Progress"),
    QT_TRANSLATE_NOOP("TEventTaskUtils", "Completed"), QT_TRANSLATE_NOOP("TEventTaskUtils", "Awaiting"),
    QT_TRANSLATE_NOOP("TEventTaskUtils", "Postponed"),
};
// clang-format on

bool IsKnownUnit(TTimeUnit unit)
{
    // Depends on Year being the last unit of the enumeration.
    return quint8(unit) <= quint8(TTimeUnit::Year);
}

// Equal without regard to case, or containing the part as written.
bool Names(const QString &text, const char *whole, const char *part)
{
    return text.compare(QLatin1String(whole), Qt::CaseInsensitive) == 0 || text.contains(QLatin1String(part));
}

// Tries the user's short time format first, then the fixed formats in turn, and keeps the first
// that fits. "9:05 PM" fails as H:mm because of the trailing text and is read by the AP format.
// Text that fits none gives NullDate.
TDateTime ParseTime(const QString &text)
{
    const QString trimmed = text.trimmed();
    QTime time = QLocale().toTime(trimmed, QLocale::ShortFormat);
    for (const char *format : {"H:mm", "H:mm:ss", "h:mm AP", "h:mm ap"})
        if (!time.isValid())
            time = QTime::fromString(trimmed, QLatin1String(format));
    return time.isValid() ? QTimeToDateTime(time) : NullDate;
}

} // namespace

// --- tables ----------------------------------------------------------------------------------

QList<TDateTime> TEventTaskUtils::TimesOfDay()
{
    // Half-hour steps from 0:00 to 23:30. Step 17 gives hour 17 / 2 = 8 and minute 1 * 30, so
    // 8:30.
    QList<TDateTime> times;
    for (int halfHour = 0; halfHour < 48; ++halfHour)
        times << EncodeTime(halfHour / 2, (halfHour % 2) * 30, 0, 0);
    return times;
}

// --- names and texts ----------------------------------------------------------------------------

QString TEventTaskUtils::GetPriorityName(int priority)
{
    YC_ASSERT(priority >= 0 && priority <= 2);
    return Tr(PriorityNames[priority]);
}

QString TEventTaskUtils::GetStateName(int state)
{
    YC_ASSERT(state >= 0 && state <= 4);
    return Tr(StateNames[state]);
}

void TEventTaskUtils::SetPriorityImageIndexes(int low, int high)
{
    g_lowPriorityImage = low;
    g_highPriorityImage = high;
}

int TEventTaskUtils::GetPriorityImageIndex(int priority)
{
    YC_ASSERT(priority >= 0 && priority <= 2);
    // Normal priority has no image, hence -1.
    return priority == 0 ? g_lowPriorityImage : priority == 2 ? g_highPriorityImage : -1;
}

QString TEventTaskUtils::GetTimeUnitName(TTimeUnit unit, int form, int caseKind)
{
    // Both checks guard the table lookup: the form selects the row (singular, plural or either)
    // and the unit the column. The case is changed after translation, so it applies to the
    // translated word.
    YC_ASSERT(IsKnownUnit(unit));
    YC_ASSERT(form >= ufSingular && form <= ufEither);
    return TStrUtils::ChangeCase(Tr(UnitNames[form][int(unit)]), caseKind);
}

QString TEventTaskUtils::GetDueText(TDateTime due, TDateTime reference)
{
    // Counts calendar days, not spans of 24 hours: due at 00:10 with a reference of 23:50 the
    // evening before gives 1, "Due tomorrow". A difference of -3 is shown as "Overdue by 3 days.",
    // with the sign turned round.
    const qint64 days = qint64(TDateUtils::DateOf(due) - TDateUtils::DateOf(reference));
    QString text;
    if (days >= 2)
        text = FormatArgs(Tr("Due in %d days"), days);
    else if (days == 1)
        text = Tr("Due tomorrow");
    else if (days == 0)
        text = Tr("Due today");
    else if (days == -1)
        text = Tr("Due yesterday");
    else
        text = FormatArgs(Tr("Overdue by %d days"), -days);
    return FormatArgs(QStringLiteral("%s."), text);
}

QString TEventTaskUtils::GetDaysLeftText(const QString &dateText, TDateTime reference)
{
    if (dateText.trimmed().isEmpty())
        return {};
    // Three readings in order: local date and time, local date alone taken as midnight, then ISO
    // format. An invalid date makes the combined value invalid too, so the next attempt still gets
    // its turn.
    QDateTime parsed = QLocale().toDateTime(dateText.trimmed(), QLocale::ShortFormat);
    if (!parsed.isValid())
        parsed = QDateTime(QLocale().toDate(dateText.trimmed(), QLocale::ShortFormat), QTime(0, 0));
    if (!parsed.isValid())
        parsed = QDateTime::fromString(dateText.trimmed(), Qt::ISODate);
    // Text that cannot be read counts as the current moment, so with a reference of today the
    // answer is "Today". Blank text was already answered with an empty string.
    const TDateTime date = parsed.isValid() ? QDateTimeToDateTime(parsed) : Now();
    const qint64 days = qint64(TDateUtils::DateOf(date) - TDateUtils::DateOf(reference));
    if (days >= 2)
        return QString::number(days);
    if (days == 1)
        return Tr("Tomorrow");
    if (days == 0)
        return Tr("Today");
    return Tr("Overdue");
}

// --- amounts ------------------------------------------------------------------------------------

qint64 TEventTaskUtils::TimeUnitToMinutes(TTimeUnit unit, qint64 amount)
{
    // Must come before the lookup, since MinutesPerUnit ends at Week.
    if (unit == TTimeUnit::Month || unit == TTimeUnit::Year || !IsKnownUnit(unit))
        RaiseAssertion(__FILE__, __LINE__, "a time unit without a fixed number of minutes");
    qint64 minutes = 0;
    // A product that overflows is replaced by the largest qint64 instead of wrapping round; 3 days
    // give 3 * 1440 = 4320.
    if (__builtin_mul_overflow(amount, MinutesPerUnit[int(unit)], &minutes))
        return std::numeric_limits<qint64>::max();
    return minutes;
}

TTimeAmount TEventTaskUtils::SplitMinutes(qint64 minutes)
{
    // Goes from the largest unit down, so the first exact fit has the smallest amount: 20160
    // becomes 2 weeks, 2880 becomes 2 days, and 90 fits none and stays 90 minutes. Zero and
    // negative values fail the size test and also stay minutes.
    for (TTimeUnit unit : {TTimeUnit::Week, TTimeUnit::Day, TTimeUnit::Hour}) {
        const qint64 size = MinutesPerUnit[int(unit)];
        if (minutes >= size && minutes % size == 0)
            return {unit, minutes / size};
    }
    return {TTimeUnit::Minute, minutes};
}

int TEventTaskUtils::GetDefaultTimeAmount(TTimeUnit unit)
{
    YC_ASSERT(IsKnownUnit(unit));
    return unit == TTimeUnit::Minute ? 30 : 1;
}

int TEventTaskUtils::GetDefaultSnoozeAmount(TTimeUnit unit)
{
    YC_ASSERT(IsKnownUnit(unit));
    return unit == TTimeUnit::Minute ? 5 : 1;
}

// Patterns other than weekly, monthly and yearly count as days.
TTimeUnit TEventTaskUtils::PatternToTimeUnit(TRecurrencePatternType pattern)
{
    switch (pattern) {
    case TRecurrencePatternType::Weekly: return TTimeUnit::Week;
    case TRecurrencePatternType::Monthly: return TTimeUnit::Month;
    case TRecurrencePatternType::Yearly: return TTimeUnit::Year;
    default: return TTimeUnit::Day;
    }
}

// Minute and Hour have no pattern and become Daily, so converting back with PatternToTimeUnit
// gives Day, not the original unit.
TRecurrencePatternType TEventTaskUtils::TimeUnitToPattern(TTimeUnit unit)
{
    switch (unit) {
    case TTimeUnit::Week: return TRecurrencePatternType::Weekly;
    case TTimeUnit::Month: return TRecurrencePatternType::Monthly;
    case TTimeUnit::Year: return TRecurrencePatternType::Yearly;
    default: return TRecurrencePatternType::Daily;
    }
}

qint64 TEventTaskUtils::GetDurationMinutes(const IEventInfo &info)
{
    // An end before the start gives 0, so callers never see a negative duration.
    return std::max<qint64>(0, TDateUtils::MinutesDiff(info.GetEndTime(), info.GetStartTime()));
}

bool TEventTaskUtils::IsMidnightRange(TDateTime start, TDateTime end)
{
    // A missing date counts as midnight, so a range with one end or both ends missing can still
    // qualify.
    const auto midnight = [](TDateTime value) {
        return TDateUtils::IsNullDate(value) || TDateUtils::SameTime(value, 0);
    };
    return midnight(start) && midnight(end);
}

TDateTime TEventTaskUtils::AddMinutes(TDateTime moment, qint64 minutes)
{
    // A null date is a marker, not a moment, and is returned unchanged.
    if (TDateUtils::IsNullDate(moment))
        return moment;
    constexpr qint64 msecsPerDay = 86400000;
    const TDayAndTime parts = SplitDateTime(moment);
    const qint64 total = parts.day * msecsPerDay + parts.msecs + minutes * 60000;
    // The % operator keeps the sign of a negative total, so a day is added and the remainder taken
    // again to land in 0 to 86399999. Day 0 at 00:10 minus 30 minutes gives -1200000, remainder
    // 85200000, which is day -1 at 23:40.
    const qint64 remainder = ((total % msecsPerDay) + msecsPerDay) % msecsPerDay;
    return JoinDateTime((total - remainder) / msecsPerDay, remainder);
}

// --- reading input ------------------------------------------------------------------------------

TDateTime TEventTaskUtils::StrToTimeOrDefault(const QString &text, bool raiseOnError, const TReadErrorProc &errorProc,
                                              TDateTime defaultValue)
{
    const TDateTime time = ParseTime(text);
    if (!TDateUtils::IsNullDate(time))
        return time;
    // The callback may throw to stop the caller. If it returns, or if none was given, the default
    // value is still the result.
    if (raiseOnError && errorProc)
        errorProc();
    return defaultValue;
}

// Exact words match in any case, but a word inside longer text has to be capitalised: "high" and
// "1 - High" give 2, "very high" gives 1. Unknown or empty text counts as normal.
int TEventTaskUtils::ParsePriority(const QString &text)
{
    if (Names(text, "Low", "Low"))
        return 0;
    if (Names(text, "High", "High"))
        return 2;
    return 1;
}

// The stems catch related forms, so "Complete" is read as 2 like "Completed". The first match
// wins, and text that matches nothing, "Not Started" included, gives 0.
int TEventTaskUtils::ParseState(const QString &text)
{
    if (Names(text, "In Progress", "Progress"))
        return 1;
    if (Names(text, "Completed", "Complet"))
        return 2;
    if (Names(text, "Awaiting", "Await"))
        return 3;
    if (Names(text, "Postponed", "Postpon"))
        return 4;
    return 0;
}

void TEventTaskUtils::CopyEventInfo(const IEventInfo &source, IWritableEventInfo &target)
{
    // A label takes precedence: the source's colour is passed on only if it has no label.
    if (source.GetLabelID() != NoneID)
        target.SetLabelID(source.GetLabelID());
    else
        target.SetColor(source.GetColor());
    target.SetContent(source.GetContent());
    target.SetPlace(source.GetPlace());
    target.SetStartTime(source.GetStartTime());
    target.SetEndTime(source.GetEndTime());
    target.SetWholeDayFlag(source.GetWholeDayFlag());
    target.SetPriority(source.GetPriority());
    target.SetRemindType(source.GetRemindType());
    target.SetRemindBeforeMinutes(source.GetRemindBeforeMinutes());
    target.SetRemindSpecialTime(source.GetRemindSpecialTime());
    target.SetRemindSoundFile(source.GetRemindSoundFile());
    // The comment goes across as a field value, and is left out when either side has no comment
    // field.
    TField *from = source.GetCommentField();
    TField *to = target.GetCommentField();
    if (from && to)
        to->SetValue(from->Value());
}

// --- sound files --------------------------------------------------------------------------------

QString TEventTaskUtils::GetSoundFileStoredName(const QString &path)
{
    // A file directly in the sound folder is stored by its bare name, so the setting still works
    // if that folder moves. Files elsewhere, subfolders included, keep the path as given. Both
    // folders are made absolute and cleaned so that a trailing slash or ".." does not spoil the
    // comparison.
    const QFileInfo file(path);
    const QString folder = QDir::cleanPath(file.absolutePath());
    const QString soundFolder = QDir::cleanPath(QFileInfo(TAppInfo::GetSoundPath()).absoluteFilePath());
    // File names are case-sensitive here: "Sounds" and "sounds" are two folders.
    if (!path.isEmpty() && folder.compare(soundFolder, Qt::CaseSensitive) == 0)
        return file.fileName();
    return path;
}

QString TEventTaskUtils::GetSoundFileFullName(const QString &name)
{
    // The reverse of GetSoundFileStoredName: a name with a slash or backslash is taken as a path
    // and left alone. A bare name is joined on without a separator, so the sound path has to end
    // in one.
    if (name.isEmpty() || name.contains(QLatin1Char('/')) || name.contains(QLatin1Char('\\')))
        return name;
    return TAppInfo::GetSoundPath() + name;
}

// --- festivals ----------------------------------------------------------------------------------

qint64 TEventTaskUtils::MakeFestivalValue(int festivalID, int calendarID)
{
    // Calendar id in the upper 32 bits, festival id in the lower: calendar 2 with festival 5 gives
    // 2 * 4294967296 + 5 = 8589934597. The casts to quint32 keep a negative festival id from
    // spilling into the calendar half.
    return qint64((quint64(quint32(calendarID)) << 32) | quint32(festivalID));
}

QVariant TEventTaskUtils::FestivalValueToVariant(qint64 value)
{
    return QVariant::fromValue<qint64>(value);
}

qint64 TEventTaskUtils::VariantToFestivalValue(const QVariant &value)
{
    return value.toLongLong();
}

void TEventTaskUtils::AddFestivalItems(int calendarID, bool gregorianDates, TEventTaskListItems &items)
{
    // A calendar id without arithmetic adds nothing and leaves the list as it was.
    const TCalendarArithmetic *calendar = recurrence::FindCalendarArithmetic(calendarID);
    if (!calendar)
        return;
    for (int festival : calendar->GetFestivalIDs())
        if (calendar->IsFestivalDateGregorian(festival) == gregorianDates)
            items.append({calendar->GetFestivalName(festival),
                          FestivalValueToVariant(MakeFestivalValue(festival, calendarID))});
}

void TEventTaskUtils::FillFestivalItems(int calendarID, TEventTaskListItems &items)
{
    items.clear();
    const int defaultID = recurrence::DefaultCalendarID();
    // Another calendar than the default lists just its festivals that are not on Gregorian dates.
    // The default calendar gathers the Gregorian-dated ones: its own first, then those of the
    // other available calendars, skipping itself so that none appears twice.
    if (calendarID != defaultID) {
        AddFestivalItems(calendarID, false, items);
        return;
    }
    AddFestivalItems(defaultID, true, items);
    if (const TCalendarMgr *mgr = TCalendarMgr::Instance(false))
        for (const TCalendar *calendar : mgr->GetAvailableCalendars(false))
            if (calendar->GetID() != defaultID)
                AddFestivalItems(calendar->GetID(), true, items);
}

// --- drop-down lists ----------------------------------------------------------------------------

void TEventTaskUtils::FillCalendarItems(TEventTaskListItems &items, bool festivalsOnly)
{
    items.clear();
    // Without a calendar manager the list stays empty.
    if (const TCalendarMgr *mgr = TCalendarMgr::Instance(false))
        for (const TCalendar *calendar : mgr->GetAvailableCalendars(festivalsOnly))
            items.append({calendar->GetName(), calendar->GetID()});
}

void TEventTaskUtils::FillCalendarStrings(TEventTaskListItems &items, bool includeDefault)
{
    FillCalendarItems(items, false);
    if (includeDefault)
        return;
    const int defaultID = recurrence::DefaultCalendarID();
    // The default calendar is filtered out by id after filling, so the rest keep their order.
    items.removeIf([defaultID](const TEventTaskListItem &item) { return item.value.toInt() == defaultID; });
}

void TEventTaskUtils::FillRemindUnitItems(TEventTaskListItems &items)
{
    items.clear();
    // Month and Year are not offered, because a reminder lead is kept in minutes and
    // TimeUnitToMinutes rejects both.
    for (TTimeUnit unit : {TTimeUnit::Minute, TTimeUnit::Hour, TTimeUnit::Day, TTimeUnit::Week})
        items.append({GetTimeUnitName(unit, ufEither, TStrUtils::ckFirstUpper), int(unit)});
}

void TEventTaskUtils::FillAfterCompletionUnitItems(TEventTaskListItems &items)
{
    items.clear();
    // Starts at Day and goes up to Year; these are the units that convert to a recurrence pattern
    // and back unchanged.
    for (TTimeUnit unit : {TTimeUnit::Day, TTimeUnit::Week, TTimeUnit::Month, TTimeUnit::Year})
        items.append({GetTimeUnitName(unit, ufEither, TStrUtils::ckFirstUpper), int(unit)});
}

void TEventTaskUtils::FillRemindAmountStrings(QStringList &strings, TTimeUnit unit, bool includeZero)
{
    strings.clear();
    // Keeps the preset order and drops presets of other units; the amount 0 appears only on
    // request.
    for (const TTimeAmount &preset : RemindBeforePresets())
        if (preset.unit == unit && (preset.amount != 0 || includeZero))
            strings << QString::number(preset.amount);
}

void TEventTaskUtils::FillTimeOfDayStrings(QStringList &strings)
{
    strings.clear();
    for (TDateTime time : TimesOfDay())
        strings << TDateUtils::FormatShortTime(time);
}

void TEventTaskUtils::FillPriorityItems(TEventTaskListItems &items)
{
    items.clear();
    // The -1 fills the place that FillLabelItems uses for the colour, and the image index follows
    // it.
    for (int priority = 0; priority <= 2; ++priority)
        items.append({GetPriorityName(priority), priority, -1, GetPriorityImageIndex(priority)});
}

void TEventTaskUtils::FillStateItems(TEventTaskListItems &items)
{
    items.clear();
    for (int state = 0; state <= 4; ++state)
        items.append({GetStateName(state), state});
}

void TEventTaskUtils::FillCompletionPercentStrings(QStringList &strings)
{
    strings.clear();
    for (int percent : CompletionPercentPresets())
        strings << QString::number(percent);
}

void TEventTaskUtils::FillTaskRemindTypeItems(TEventTaskListItems &items)
{
    items.clear();
    items.append({Tr("Before Start Date"), int(TRemindType::BeforeStart)});
    items.append({Tr("Before Due Date"), int(TRemindType::BeforeEnd)});
}

void TEventTaskUtils::FillLabelItems(const QString &labelClassName, TEventTaskListItems &items)
{
    items.clear();
    IDataSetSourcePtr rows = TEventTaskLabelGatewayBase::FindAll(labelClassName);
    TDataSet &dataSet = rows->GetDataSet();
    // The label id becomes the item's value, which is what RenameLabelItems later matches on.
    for (dataSet.First(); !dataSet.Eof(); dataSet.Next())
        items.append({dataSet.FieldByName(QStringLiteral("C_Name")).AsString(),
                      dataSet.FieldByName(QStringLiteral("C_ID")).AsInteger(),
                      dataSet.FieldByName(QStringLiteral("C_Color")).AsInteger()});
}

void TEventTaskUtils::RenameLabelItems(const QString &labelClassName, TEventTaskListItems &items)
{
    TEventTaskListItems labels;
    FillLabelItems(labelClassName, labels);
    // Refreshes texts in place, keeping the list's order and length. An item without a matching
    // label, such as one whose label is gone, keeps its old text. The type test is needed because
    // QVariant compares numbers across types: a qint64 value of 3 would otherwise match label 3.
    for (TEventTaskListItem &item : items)
        for (const TEventTaskListItem &label : labels)
            if (item.value.typeId() == QMetaType::Int && item.value == label.value)
                item.text = label.text;
}

void TEventTaskUtils::FillEventLabelItems(TEventTaskListItems &items)
{
    FillLabelItems(QStringLiteral("TEventLabel"), items);
}

void TEventTaskUtils::FillTaskLabelItems(TEventTaskListItems &items)
{
    FillLabelItems(QStringLiteral("TTaskLabel"), items);
}

void TEventTaskUtils::RenameEventLabelItems(TEventTaskListItems &items)
{
    RenameLabelItems(QStringLiteral("TEventLabel"), items);
}

void TEventTaskUtils::RenameTaskLabelItems(TEventTaskListItems &items)
{
    RenameLabelItems(QStringLiteral("TTaskLabel"), items);
}
