/*
 * Keeps the values of one item and tells its storage, if it has one, when they change. Most
 * setters go through Assign, so writing an equal value again tells nobody; the resource ID and the
 * custom fields report every accepted write. Setting either time recomputes the cached days before
 * the storage is told, so it finds days that match the new times.
 */
#include "SchedulerItem.h"

#include "SchedulerDates.h"
#include "SchedulerStorage.h"

namespace {

template <typename T> bool Assign(T &field, const T &value)
{
    if (field == value)
        return false;
    field = value;
    return true;
}

} // namespace

void TSchedulerItem::Changed()
{
    if (m_storage)
        m_storage->ItemChanged();
}

void TSchedulerItem::SetEventType(int value)
{
    if (Assign(m_eventType, value))
        Changed();
}

void TSchedulerItem::SetCaption(const QString &value)
{
    if (Assign(m_caption, value))
        Changed();
}

void TSchedulerItem::SetLocation(const QString &value)
{
    if (Assign(m_location, value))
        Changed();
}

void TSchedulerItem::SetStart(TDateTime value)
{
    if (Assign(m_start, value)) {
        UpdateDays();
        Changed();
    }
}

void TSchedulerItem::SetFinish(TDateTime value)
{
    if (Assign(m_finish, value)) {
        UpdateDays();
        Changed();
    }
}

void TSchedulerItem::SetAllDayEvent(bool value)
{
    if (Assign(m_allDay, value))
        Changed();
}

void TSchedulerItem::SetRecurring(bool value)
{
    if (Assign(m_recurring, value))
        Changed();
}

void TSchedulerItem::SetReminder(bool value)
{
    if (Assign(m_reminder, value))
        Changed();
}

void TSchedulerItem::SetLabelColor(int value)
{
    if (Assign(m_labelColor, value))
        Changed();
}

void TSchedulerItem::SetState(int value)
{
    if (Assign(m_state, value))
        Changed();
}

void TSchedulerItem::SetResourceID(const QVariant &value)
{
    m_resourceID = value;
    Changed();
}

QVariant TSchedulerItem::CustomField(int index) const
{
    if (index < 0 || index >= int(m_customFields.size()))
        return QVariant();
    return m_customFields[size_t(index)];
}

void TSchedulerItem::SetCustomField(int index, const QVariant &value)
{
    if (index < 0)
        return;
    // Grows the list up to the index and leaves invalid variants in the gap: writing field 3 of an
    // empty list makes four entries.
    if (index >= int(m_customFields.size()))
        m_customFields.resize(size_t(index) + 1);
    m_customFields[size_t(index)] = value;
    Changed();
}

void TSchedulerItem::UpdateDays()
{
    m_firstDay = SchedulerDates::DayOf(m_start);
    const TDayAndTime finish = SplitDateTime(m_finish);
    // The finish is exclusive: an item ending at midnight does not touch the next day.
    const qint64 last = finish.msecs == 0 ? finish.day - 1 : finish.day;
    // An item of no length at midnight of day 10 gives last = 9 above; the maximum brings it back
    // to day 10.
    m_lastDay = std::max(m_firstDay, last);
}

bool TSchedulerItem::IsAllDayOrLonger() const
{
    // The millisecond of slack absorbs rounding when two floating-point times are subtracted, so
    // 08:00 to 08:00 of the next day still counts as a whole day.
    return m_allDay || m_finish - m_start >= 1.0 - OneMillisecond;
}
