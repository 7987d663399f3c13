/*
 * Sets up the rows of the event and task detail panes. Each constructor hands the base frame a
 * column, a caption and, where the stored value needs it, a function that turns the field into
 * text. The event pane shows its start and end columns in several rows, and those texts also look
 * at the whole record through Info() to tell an all-day event from a timed one. The base frame
 * calls the functions whenever it refreshes, so they keep no state of their own.
 */
#include "EventTaskAllFieldsFrames.h"

#include "EventTaskUtils.h"
#include "lists/EventTaskViewEventHandlers.h"
#include "db/ycDB.h"
#include "util/ycDateUtils.h"
#include "ycInfoBase.h"

#include <QLocale>
#include <algorithm>

namespace {

const QString kPrefix = QStringLiteral("grdAllFields");

QString ShortDate(TDateTime value)
{
    return QLocale().toString(DateTimeToQDate(value), QLocale::ShortFormat);
}

bool IsMidnight(TDateTime value)
{
    // NullDate is ruled out first, so a missing time does not pass for midnight.
    return value != NullDate && TDateUtils::TimeOf(value) == 0;
}

TDateTime DateTimeOf(const TField &field)
{
    return field.IsNull() ? NullDate : field.Value().toDouble();
}

// Makes a display function for a column that stores a number: it fills the list of choices and
// returns the text of the item with that number. A number without an item falls back to the
// field's own text.
TInfoAllFieldsFrame::TDisplayText ItemText(void (*fill)(TEventTaskListItems &))
{
    return [fill](const TField &field) -> QString {
        if (field.IsNull())
            return {};
        TEventTaskListItems items;
        fill(items);
        for (const TEventTaskListItem &item : items)
            if (item.value.toInt() == field.Value().toInt())
                return item.text;
        return field.AsString();
    };
}

QString DateText(const TField &field)
{
    return field.IsNull() ? QString() : ShortDate(DateTimeOf(field));
}

} // namespace

// --- events ----------------------------------------------------------------------------

TEventAllFieldsFrame::TEventAllFieldsFrame(QWidget *parent) : TInfoAllFieldsFrame(parent)
{
    setObjectName(QStringLiteral("TEventAllFieldsFrame"));
    const QString start = QStringLiteral("C_StartTime");
    const QString end = QStringLiteral("C_EndTime");
    AddNamedField(kPrefix + QStringLiteral("StartDate"), start, tr("Date"), &DateText);
    AddNamedField(kPrefix + QStringLiteral("StartTime"), start, tr("Time"), [this](const TField &field) {
        if (field.IsNull())
            return QString();
        return IsAllDay() ? tr("All Day") : EventShortTimeText(DateTimeOf(field));
    });
    // Text depends on ReferenceTime() as well as on the field, which is why SetReferenceTime has
    // to refresh.
    AddNamedField(kPrefix + QStringLiteral("DaysLeft"), start, tr("Days Left"), [this](const TField &field) {
        if (field.IsNull())
            return QString();
        return EventDaysLeftText(DateTimeOf(field), ReferenceTime());
    });
    AddField(QStringLiteral("C_Content"), tr("Content"));
    AddField(QStringLiteral("C_Place"), tr("Place"));
    AddNamedField(kPrefix + QStringLiteral("EndDate"), end, tr("End Date"), [this](const TField &field) {
        if (field.IsNull())
            return QString();
        // An all-day event ends at the midnight after its last day, so one day comes off: 10 May
        // 0:00 to 12 May 0:00 shows 11 May. When start and end are both 10 May 0:00 the result
        // would be 9 May, and the start day takes its place.
        TDateTime value = DateTimeOf(field);
        if (IsAllDay() && Info())
            value = std::max(value - 1, TDateUtils::DateOf(Info()->GetDateTime(QStringLiteral("C_StartTime"))));
        return ShortDate(value);
    });
    AddNamedField(kPrefix + QStringLiteral("EndTime"), end, tr("End Time"), [this](const TField &field) {
        if (field.IsNull())
            return QString();
        return IsAllDay() ? tr("All Day") : EventShortTimeText(DateTimeOf(field));
    });
}

void TEventAllFieldsFrame::SetReferenceTime(TReferenceTime source)
{
    // The source is asked again at each refresh; refreshing here makes the days left follow the
    // new source at once.
    m_referenceTime = std::move(source);
    RefreshInfo();
}

TDateTime TEventAllFieldsFrame::ReferenceTime() const
{
    const TDateTime reference = m_referenceTime ? m_referenceTime() : NullDate;
    return reference == NullDate ? Now() : reference;
}

bool TEventAllFieldsFrame::IsAllDay() const
{
    // Both ends must lie on midnight, though the end may be missing: 10 May 0:00 to 11 May 0:00 is
    // all day, 10 May 0:00 to 10 May 9:30 is not.
    if (!Info())
        return false;
    const TDateTime start = Info()->GetDateTime(QStringLiteral("C_StartTime"));
    const TDateTime end = Info()->GetDateTime(QStringLiteral("C_EndTime"));
    return IsMidnight(start) && (end == NullDate || IsMidnight(end));
}

// Keeps the two end rows hidden in every field range. They stay in Rows(), and RowText still
// answers for them.
bool TEventAllFieldsFrame::IsFieldInRange(const TRow &row, const TField *field) const
{
    // The end rows only feed the all-day question; the pane never lists them.
    if (row.name == kPrefix + QStringLiteral("EndDate") || row.name == kPrefix + QStringLiteral("EndTime"))
        return false;
    return TInfoAllFieldsFrame::IsFieldInRange(row, field);
}

// --- tasks -----------------------------------------------------------------------------

TTaskAllFieldsFrame::TTaskAllFieldsFrame(QWidget *parent) : TInfoAllFieldsFrame(parent)
{
    setObjectName(QStringLiteral("TTaskAllFieldsFrame"));
    AddField(QStringLiteral("C_Priority"), tr("Priority"), ItemText(&TEventTaskUtils::FillPriorityItems));
    AddField(QStringLiteral("C_Content"), tr("Content"));
    AddField(QStringLiteral("C_EndTime"), tr("Due Date"), &DateText);
    AddField(QStringLiteral("C_StartTime"), tr("Start Date"), &DateText);
    AddField(QStringLiteral("C_State"), tr("State"), ItemText(&TEventTaskUtils::FillStateItems));
    // Without a display function the row shows the base frame's DefaultText.
    AddField(QStringLiteral("C_CompletionPercent"), tr("% Complete"));
    AddField(QStringLiteral("C_CompletionTime"), tr("Date Completed"), &DateText);
}
