#pragma once
// One item of the scheduler: what is drawn for one occurrence. Start and
// Finish are wall-clock TDateTime values; Finish is exclusive, so an all-day
// item of one day runs from 00:00 to 00:00 of the next day.

#include "util/ycDateTime.h"

#include <QString>
#include <QVariant>
#include <vector>

class TSchedulerStorage;

class TSchedulerItem
{
public:
    // Colour values that mean "the scheduler's own colour".
    static constexpr int ColorNone = 536870911;
    static constexpr int ColorDefault = 536870912;
    static constexpr int StateBusy = 2;

    explicit TSchedulerItem(TSchedulerStorage *storage) : m_storage(storage) {}

    int EventType() const { return m_eventType; }
    void SetEventType(int value);
    QString Caption() const { return m_caption; }
    void SetCaption(const QString &value);
    QString Location() const { return m_location; }
    void SetLocation(const QString &value);
    TDateTime Start() const { return m_start; }
    void SetStart(TDateTime value);
    TDateTime Finish() const { return m_finish; }
    void SetFinish(TDateTime value);
    bool AllDayEvent() const { return m_allDay; }
    void SetAllDayEvent(bool value);
    int LabelColor() const { return m_labelColor; }
    void SetLabelColor(int value);
    bool HasDefaultColor() const { return m_labelColor == ColorNone || m_labelColor == ColorDefault; }
    int State() const { return m_state; }
    void SetState(int value);
    // An occurrence of a series, and an item with a reminder: both get a mark.
    bool Recurring() const { return m_recurring; }
    void SetRecurring(bool value);
    bool Reminder() const { return m_reminder; }
    void SetReminder(bool value);
    QVariant ResourceID() const { return m_resourceID; }
    void SetResourceID(const QVariant &value);

    // A field the storage never added reads as Null.
    QVariant CustomField(int index) const;
    void SetCustomField(int index, const QVariant &value);

    // First and last calendar day the item covers (an item of no length
    // covers its start day). Kept with the times: painting asks for them
    // for every item on screen.
    qint64 FirstDay() const { return m_firstDay; }
    qint64 LastDay() const { return m_lastDay; }
    // Covers at least one whole day: drawn in the all-day band and as a bar.
    bool IsAllDayOrLonger() const;

private:
    void Changed();
    void UpdateDays();

    TSchedulerStorage *m_storage;
    int m_eventType = 0;
    QString m_caption;
    QString m_location;
    TDateTime m_start = 0;
    TDateTime m_finish = 0;
    qint64 m_firstDay = 0;
    qint64 m_lastDay = 0;
    bool m_allDay = false;
    bool m_recurring = false;
    bool m_reminder = false;
    int m_labelColor = ColorDefault;
    int m_state = StateBusy;
    QVariant m_resourceID;
    std::vector<QVariant> m_customFields;
};
