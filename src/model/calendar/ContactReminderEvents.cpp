/*
 * Turns a contact's birthday or anniversary into the data the event mapper saves, and deletes such
 * events by contact id. The reminder kind is first mapped to an anniversary type, which then
 * selects the contact's fields. No state is kept between calls.
 */
#include "ContactReminderEvents.h"

#include "Contact.h"
#include "EventRecord.h"
#include "EventTaskMappers.h"
#include "util/ycException.h"

TContactReminderEvents &TContactReminderEvents::Instance()
{
    static TContactReminderEvents instance;
    return instance;
}

TAnniversaryType TContactReminderEvents::TypeOf(TContactReminderKind kind)
{
    switch (kind) {
    case crkBirthday: return TAnniversaryType::Birthday;
    case crkAnniversary: return TAnniversaryType::Anniversary;
    }
    RaiseAssertion(__FILE__, __LINE__, "an unknown reminder kind");
}

TAnniversarySource TContactReminderEvents::SourceOf(const TContact &contact, TAnniversaryType type)
{
    // Without this check another type would silently be read as an anniversary, since the choice
    // below has two branches.
    YC_ASSERT(type == TAnniversaryType::Birthday || type == TAnniversaryType::Anniversary);
    const bool birthday = type == TAnniversaryType::Birthday;
    return {contact.GetID(), contact.GetTitle(), birthday ? contact.GetBirthday() : contact.GetAnniversary(),
            birthday ? contact.GetBirthdayCalendarID() : contact.GetAnniversaryCalendarID()};
}

void TContactReminderEvents::CreateEvent(TContact &contact, TContactReminderKind kind, qint64 remindBeforeMinutes)
{
    const TAnniversaryType type = TypeOf(kind);
    TEventMapper().SaveContactEvent(SourceOf(contact, type), type, remindBeforeMinutes);
}

void TContactReminderEvents::UpdateEvent(TContact &contact, TContactReminderKind kind, qint64 remindBeforeMinutes)
{
    // Saving takes the same path as creating, with the contact's current title, date and calendar.
    CreateEvent(contact, kind, remindBeforeMinutes);
}

void TContactReminderEvents::DeleteEvent(TContact &contact, TContactReminderKind kind)
{
    TEventMapper().DeleteAnniversaryEvent(contact.GetID(), TypeOf(kind));
}

void TContactReminderEvents::PurgeEvents(int contactID)
{
    // None takes the place of a single type here; the id is enough, so no contact object is
    // needed.
    TEventMapper().DeleteAnniversaryEvent(contactID, TAnniversaryType::None);
}
