/*
 * Writes contacts with their photo rows and keeps their reminder events in line. Save notes which
 * reminder-related fields changed, lets the base class store the record, and only then passes the
 * differences to the installed event interface. Insert and Update add the photo rows after the
 * base class has done its part, while Purge removes the events first. The interface pointer is
 * shared by all mappers; without it a save touches no events and a purge falls back to SQL
 * statements.
 */
#include "ycContactMapper.h"

#include "Contact.h"
#include "ycContactPhotos.h"
#include "util/ycException.h"
#include "util/ycFormat.h"
#include "ycOptions.h"

namespace {

// Null until SetReminderEvents installs an implementation, so Save and PurgeReminderEvents test it
// before use.
IContactReminderEvents *g_reminderEvents = nullptr;

constexpr qint64 MinutesPerDay = 1440;

qint64 RemindBeforeMinutes(TContactReminderKind kind)
{
    const TOptions &options = TOptions::Instance();
    const int days = kind == crkBirthday ? options.GetDefaultRemindBirthdayBeforeDays()
                                         : options.GetDefaultRemindAnniversaryBeforeDays();
    // Widened before the multiplication, so the product is computed in 64 bits: 3 days give 4320
    // minutes.
    return qint64(days) * MinutesPerDay;
}

void KeepReminderInStep(TContact &contact, TContactReminderKind kind, bool remind, bool remindChanged,
                        bool dateOrTitleChanged, IContactReminderEvents &events)
{
    // A changed flag outranks a changed date or title. Switching the reminder on together with a
    // new birthday gives one CreateEvent and no UpdateEvent, and a flag that stays off gives no
    // call whatever else changed.
    if (remindChanged) {
        if (remind)
            events.CreateEvent(contact, kind, RemindBeforeMinutes(kind));
        else
            events.DeleteEvent(contact, kind);
    } else if (remind && dateOrTitleChanged) {
        events.UpdateEvent(contact, kind, RemindBeforeMinutes(kind));
    }
}

} // namespace

// --- TContactSaveFacts ---------------------------------------------------------------------

TContactSaveFacts TContactSaveFacts::Of(const TContact &contact)
{
    TContactSaveFacts facts;
    facts.titleChanged = contact.IsTitleChanged();
    facts.birthdayChanged = contact.IsBirthdayChanged();
    facts.anniversaryChanged = contact.IsAnniversaryChanged();
    facts.remindBirthdayChanged = contact.IsRemindBirthdayChanged();
    facts.remindAnniversaryChanged = contact.IsRemindAnniversaryChanged();
    return facts;
}

// --- TContactMapper ------------------------------------------------------------------------

void TContactMapper::SetReminderEvents(IContactReminderEvents *events)
{
    g_reminderEvents = events;
}

IContactReminderEvents *TContactMapper::ReminderEvents()
{
    return g_reminderEvents;
}

TContact *TContactMapper::AsContact(TDomainObject *object)
{
    // The cast yields null for an object of another class as well as for a null pointer, so one
    // assertion covers both.
    auto *contact = dynamic_cast<TContact *>(object);
    YC_ASSERT(contact != nullptr);
    return contact;
}

void TContactMapper::Save(TDomainObject *object)
{
    TContact *contact = AsContact(object);
    // Read before the row is written: the save ends by taking the current
    // values as the remembered ones.
    const TContactSaveFacts facts = TContactSaveFacts::Of(*contact);
    TInfoObjectMapper::Save(object);
    if (g_reminderEvents)
        KeepRemindersInStep(*contact, facts, *g_reminderEvents);
}

void TContactMapper::KeepRemindersInStep(TContact &contact, const TContactSaveFacts &facts,
                                         IContactReminderEvents &events)
{
    // The flags come from the contact as it is now, the changes from the facts taken before the
    // save. A new title counts for both kinds, a date only for its own: with both flags set and
    // unchanged, a new title gives two UpdateEvent calls.
    KeepReminderInStep(contact, crkBirthday, contact.GetRemindBirthday(), facts.remindBirthdayChanged,
                       facts.titleChanged || facts.birthdayChanged, events);
    KeepReminderInStep(contact, crkAnniversary, contact.GetRemindAnniversary(), facts.remindAnniversaryChanged,
                       facts.titleChanged || facts.anniversaryChanged, events);
}

void TContactMapper::Insert(TDomainObject *object)
{
    TContact *contact = AsContact(object);
    TInfoObjectMapper::Insert(object);
    WritePhotosIfModified(contact);
}

void TContactMapper::Update(TDomainObject *object)
{
    TContact *contact = AsContact(object);
    TInfoObjectMapper::Update(object);
    WritePhotosIfModified(contact);
}

void TContactMapper::WritePhotosIfModified(TContact *contact)
{
    // An untouched list leaves its rows alone. A modified list must exist, because the result of
    // FindPhotos is dereferenced here.
    if (contact->IsPhotosModified())
        WritePhotos(contact->GetID(), *contact->FindPhotos());
}

void TContactMapper::WritePhotos(int contactID, const TContactPhotos &photos)
{
    TycConnectionBase &connection = *GetConnection();
    // All old rows go first, so removed photos disappear, the numbering can restart at 1 and an
    // empty list leaves no rows. StrToSQL supplies complete literals, which is why the %s places
    // carry no quotes.
    ExecSQL(FormatArgs(QStringLiteral("DELETE FROM T_ContactPhoto WHERE C_ContactID = %d"), contactID));
    int order = 0;
    for (const TContactPhoto *photo : photos) {
        ExecSQL(FormatArgs(QStringLiteral("INSERT INTO T_ContactPhoto (C_ContactID, C_Order, C_PhotoFilePathName, "
                                          "C_IsRelativePath, C_Photo, C_PhotoType, C_Comment) "
                                          "VALUES (%d, %d, %s, 0, NULL, %s, %s)"),
                           contactID, ++order, connection.StrToSQL(photo->GetFilePath()),
                           connection.StrToSQL(photo->GetPhotoType()), connection.StrToSQL(photo->GetComment())));
    }
}

void TContactMapper::LoadPhotos(int contactID, TContactPhotos &photos)
{
    photos.Clear();
    const IDataSetSourcePtr rows = OpenSQL(
        FormatArgs(QStringLiteral("SELECT C_Order, C_PhotoFilePathName, C_Comment FROM T_ContactPhoto "
                                  "WHERE C_ContactID = %d ORDER BY C_Order"),
                   contactID),
        ckReadOnly);
    TDataSet &dataSet = rows->GetDataSet();
    // The two fields are looked up once and read again for each row as the data set advances.
    TField &path = dataSet.FieldByName(QStringLiteral("C_PhotoFilePathName"));
    TField &comment = dataSet.FieldByName(QStringLiteral("C_Comment"));
    for (dataSet.First(); !dataSet.Eof(); dataSet.Next())
        photos.Add(path.AsString(), comment.AsString());
}

void TContactMapper::Delete(TDomainObject *object)
{
    // Called only for its type check; the contact itself is not needed.
    AsContact(object);
    TInfoObjectMapper::Delete(object);
}

void TContactMapper::Purge(TInfoObject *record)
{
    TContact *contact = AsContact(record);
    // Whatever the reminder flags say: an event moved to the recycle bin has
    // switched its flag off yet still refers to the contact.
    PurgeReminderEvents(QString::number(contact->GetID()));
    TInfoObjectMapper::Purge(record);
}

void TContactMapper::PurgeReminderEvents(const QString &contactIDs)
{
    // Both ways put contactIDs inside "IN (...)", so it must hold at least one ID, with commas
    // between several, as in "12,15".
    if (g_reminderEvents) {
        for (int contactID : ContactsWithEvents(contactIDs))
            g_reminderEvents->PurgeEvents(contactID);
        return;
    }
    TycConnectionBase &connection = THeDataGateway::Connection();
    for (const QString &statement : TInfoPurgeSQL::ContactEventStatements(contactIDs))
        connection.ExecSQL(statement);
}

QList<int> TContactMapper::ContactsWithEvents(const QString &contactIDs)
{
    // DISTINCT makes a contact with both a birthday and an anniversary event appear once. The list
    // is complete before the caller purges the first event, so the loop over the rows never runs
    // while they are being deleted.
    const IDataSetSourcePtr rows = THeDataGateway::Connection().OpenQuery(
        FormatArgs(QStringLiteral("SELECT DISTINCT C_AnniversaryContactID FROM T_Event "
                                  "WHERE C_AnniversaryContactID IN (%s) ORDER BY C_AnniversaryContactID"),
                   contactIDs),
        ckReadOnly);
    TDataSet &dataSet = rows->GetDataSet();
    QList<int> ids;
    for (dataSet.First(); !dataSet.Eof(); dataSet.Next())
        ids << dataSet.Fields().front()->AsInteger();
    return ids;
}

// --- TContactGateway -------------------------------------------------------------------------

IDataSetSourcePtr TContactGateway::FindLinkedContacts(int infoTypeID, int recordID, int cursorKind)
{
    const QString statement =
        TAssociatedInfoTypeUtils::GetSelectSQL(aitContact, QStringLiteral("C_Title"), infoTypeID, recordID);
    return THeDataGateway::Connection().OpenQuery(statement, cursorKind);
}
