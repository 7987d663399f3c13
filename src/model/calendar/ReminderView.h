#pragma once
// What a reminder window is told by the reminder engine. The engine keeps
// which records it has shown; a window only adds, refreshes and removes the
// rows it is handed, between BeginUpdate and EndUpdate when a whole check runs.

#include "util/ycDateTime.h"

#include <QString>

enum class TReminderKind { Event = 1, Task = 2 };

// One reminder as a window shows it. A changed occurrence of a recurring
// event carries its own id (else NoneID), so that dismissing it can reach
// the occurrence rather than the series.
struct TReminderItem
{
    TReminderKind kind = TReminderKind::Event;
    int recordID = NoneID;
    int changedItemID = NoneID;
    QString soundFile; // as stored (C_RemindSoundFile)
    TDateTime endTime = NullDate;
    TDateTime startTime = NullDate;
    // The moment the reminder is about: the start, or the end (a task's due
    // date) for reminders before the end.
    TDateTime dueTime = NullDate;
    QString place;
    QString content;
};

class IReminderView
{
public:
    virtual ~IReminderView() = default;
    virtual void BeginUpdate() = 0;
    virtual void EndUpdate() = 0;
    virtual void AddReminder(const TReminderItem &item) = 0;
    virtual void RemoveReminder(TReminderKind kind, int recordID, int changedItemID) = 0;
    virtual void UpdateReminder(const TReminderItem &item) = 0;
    virtual void Clear() = 0;
};
