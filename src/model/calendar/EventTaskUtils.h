#pragma once
// The vocabulary of events and tasks that the editors, lists, reminder
// window and importer share: names of priorities, states and time units,
// preset amounts and their conversion to minutes, due texts, the parsing of
// imported texts, copying an event's values, sound file names, festival
// choices and the item lists of the drop-downs (as plain items: the controls
// put them into their widgets).

#include "EventInfo.h"

#include <QList>
#include <QString>
#include <QVariant>
#include <functional>

struct TEventTaskListItem
{
    QString text;
    QVariant value;
    int color = -1;      // a label's colour value, -1 for none
    int imageIndex = -1; // -1 for none
};
using TEventTaskListItems = QList<TEventTaskListItem>;

struct TTimeAmount
{
    TTimeUnit unit;
    qint64 amount;
    bool operator==(const TTimeAmount &) const = default;
};

// Raises the caller's own error for an input that cannot be read.
using TReadErrorProc = std::function<void()>;

class TEventTaskUtils
{
public:
    TEventTaskUtils() = delete;

    enum TUnitForm { ufSingular = 0, ufPlural = 1, ufEither = 2 };

    // --- preset tables ---
    static const QList<TTimeAmount> &RemindBeforePresets();
    static const QList<int> &CompletionPercentPresets();
    // 00:00 to 23:30 in steps of 30 minutes.
    static QList<TDateTime> TimesOfDay();

    // --- names and texts (an unknown code asserts) ---
    static QString GetPriorityName(int priority);
    static QString GetPriorityText(int priority) { return GetPriorityName(priority); }
    static QString GetStateName(int state);
    // The image store installs its two priority images; until then none.
    static void SetPriorityImageIndexes(int low, int high);
    static int GetPriorityImageIndex(int priority);
    static QString GetTimeUnitName(TTimeUnit unit, int form, int caseKind);
    static QString GetDueText(TDateTime due, TDateTime reference);
    static QString GetDaysLeftText(const QString &dateText, TDateTime reference);

    // --- amounts ---
    // Month and year have no fixed length: they assert and give 0.
    static qint64 TimeUnitToMinutes(TTimeUnit unit, qint64 amount);
    // The largest whole unit up to weeks; minutes for 0 and negative values.
    static TTimeAmount SplitMinutes(qint64 minutes);
    static int GetDefaultTimeAmount(TTimeUnit unit);
    static int GetDefaultSnoozeAmount(TTimeUnit unit);
    static TTimeUnit PatternToTimeUnit(TRecurrencePatternType pattern);
    static TRecurrencePatternType TimeUnitToPattern(TTimeUnit unit);
    // Whole minutes from start to end, 0 when negative.
    static qint64 GetDurationMinutes(const IEventInfo &info);
    static bool IsMidnightRange(TDateTime start, TDateTime end);
    // The moment moved by whole minutes; NullDate stays NullDate.
    static TDateTime AddMinutes(TDateTime moment, qint64 minutes);

    // --- reading input ---
    // The time of day of the text; else errorProc when raiseOnError (it
    // raises), else the default.
    static TDateTime StrToTimeOrDefault(const QString &text, bool raiseOnError, const TReadErrorProc &errorProc,
                                        TDateTime defaultValue);
    static int ParsePriority(const QString &text);
    static int ParseState(const QString &text);

    static void CopyEventInfo(const IEventInfo &source, IWritableEventInfo &target);

    // --- sound files ---
    static QString GetSoundFileStoredName(const QString &path);
    static QString GetSoundFileFullName(const QString &name);

    // --- festival choices: low 32 bits the festival, high 32 bits the calendar ---
    static qint64 MakeFestivalValue(int festivalID, int calendarID);
    static QVariant FestivalValueToVariant(qint64 value);
    static qint64 VariantToFestivalValue(const QVariant &value);
    static int FestivalIDOf(qint64 value) { return int(quint32(value)); }
    static int CalendarIDOf(qint64 value) { return int(quint32(quint64(value) >> 32)); }
    static void FillFestivalItems(int calendarID, TEventTaskListItems &items);
    // One calendar's festivals whose dates are (or are not) Gregorian dates.
    static void AddFestivalItems(int calendarID, bool gregorianDates, TEventTaskListItems &items);

    // --- drop-down lists (each fill clears the list first) ---
    static void FillCalendarItems(TEventTaskListItems &items, bool festivalsOnly);
    static void FillCalendarStrings(TEventTaskListItems &items, bool includeDefault);
    static void FillRemindUnitItems(TEventTaskListItems &items);
    static void FillAfterCompletionUnitItems(TEventTaskListItems &items);
    static void FillRemindAmountStrings(QStringList &strings, TTimeUnit unit, bool includeZero);
    static void FillTimeOfDayStrings(QStringList &strings);
    static void FillPriorityItems(TEventTaskListItems &items);
    static void FillStateItems(TEventTaskListItems &items);
    static void FillCompletionPercentStrings(QStringList &strings);
    static void FillTaskRemindTypeItems(TEventTaskListItems &items);
    static void FillEventLabelItems(TEventTaskListItems &items);
    static void FillTaskLabelItems(TEventTaskListItems &items);
    static void RenameEventLabelItems(TEventTaskListItems &items);
    static void RenameTaskLabelItems(TEventTaskListItems &items);

private:
    static void FillLabelItems(const QString &labelClassName, TEventTaskListItems &items);
    static void RenameLabelItems(const QString &labelClassName, TEventTaskListItems &items);
};
