#pragma once
// Saving contacts: the row and its links as every record, the photo rows
// when the photo list changed, and afterwards the birthday and anniversary
// reminder events kept in step with the contact; a purge takes them along.

#include "ycInfoMapper.h"

class TContact;
class TContactPhotos;

enum TContactReminderKind { crkBirthday = 1, crkAnniversary = 2 };

// The events that remind of a contact's birthday and anniversary (one per
// kind, found by the contact's id). The event model installs its
// implementation; the calls run inside the contact's save or purge
// transaction: after its row is written, before its row goes.
class IContactReminderEvents
{
public:
    virtual ~IContactReminderEvents() = default;
    virtual void CreateEvent(TContact &contact, TContactReminderKind kind, qint64 remindBeforeMinutes) = 0;
    virtual void UpdateEvent(TContact &contact, TContactReminderKind kind, qint64 remindBeforeMinutes) = 0;
    virtual void DeleteEvent(TContact &contact, TContactReminderKind kind) = 0;
    // Every birthday and anniversary event of the contact, in the recycle
    // bin or not, with all it owns.
    virtual void PurgeEvents(int contactID) = 0;
};

// What a save changes about a contact's reminders, read before the row is written.
struct TContactSaveFacts
{
    bool titleChanged = false;
    bool birthdayChanged = false;
    bool anniversaryChanged = false;
    bool remindBirthdayChanged = false;
    bool remindAnniversaryChanged = false;

    static TContactSaveFacts Of(const TContact &contact);
};

class TContactMapper : public TInfoObjectMapper
{
public:
    // Not owned; nullptr removes. Without an implementation no event follows.
    static void SetReminderEvents(IContactReminderEvents *events);
    static IContactReminderEvents *ReminderEvents();

    void Save(TDomainObject *object) override;
    void Insert(TDomainObject *object) override;
    void Update(TDomainObject *object) override;
    void Delete(TDomainObject *object) override;

    // Replaces the contact's photo rows by the list, in list order from 1.
    void WritePhotos(int contactID, const TContactPhotos &photos);
    // Fills the list from the contact's photo rows (it is cleared first).
    void LoadPhotos(int contactID, TContactPhotos &photos);

    // The reminder events after a save: for each kind, a changed flag creates
    // or deletes the event; else a set flag with a changed title or date
    // updates it.
    static void KeepRemindersInStep(TContact &contact, const TContactSaveFacts &facts,
                                    IContactReminderEvents &events);
    // Purges the birthday and anniversary events of the contacts in `contactIDs`
    // (the text inside "IN (...)"), so that the contact rows can go. Through
    // the installed reminder events; without them, with their rows and links
    // by statement.
    static void PurgeReminderEvents(const QString &contactIDs);

protected:
    void Purge(TInfoObject *record) override;

private:
    static TContact *AsContact(TDomainObject *object);
    void WritePhotosIfModified(TContact *contact);
    static QList<int> ContactsWithEvents(const QString &contactIDs);
};

class TContactGateway
{
public:
    // The contacts linked to one record, by title.
    static IDataSetSourcePtr FindLinkedContacts(int infoTypeID, int recordID, int cursorKind);
};
