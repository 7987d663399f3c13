#pragma once
// The birthday and anniversary events that keep in step with a contact,
// made, updated and purged through the event mapper inside the contact's
// save, and purged through it before the contact itself is purged. The event
// model installs it into the contact mapper at start-up.

#include "EventTaskCodes.h"
#include "ycContactMapper.h"

struct TAnniversarySource;

class TContactReminderEvents : public IContactReminderEvents
{
public:
    static TContactReminderEvents &Instance();

    void CreateEvent(TContact &contact, TContactReminderKind kind, qint64 remindBeforeMinutes) override;
    void UpdateEvent(TContact &contact, TContactReminderKind kind, qint64 remindBeforeMinutes) override;
    void DeleteEvent(TContact &contact, TContactReminderKind kind) override;
    void PurgeEvents(int contactID) override;

    static TAnniversaryType TypeOf(TContactReminderKind kind);
    // The contact's title and the date and calendar of that kind.
    static TAnniversarySource SourceOf(const TContact &contact, TAnniversaryType type);
};
