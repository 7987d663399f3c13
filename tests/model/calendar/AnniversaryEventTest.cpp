/*
 * Checks that a contact's birthday or anniversary and the calendar event made from it stay in
 * step, in both directions. Some tests hand a source record straight to the event mapper, while
 * another goes through saving a contact and lets that create, rename and remove the event. An
 * event is found again by contact and kind, which is why a second save updates it and why an event
 * in the recycle bin comes back with its old ID. The tests then look at the database rows to see
 * that purging leaves nothing behind.
 */
#include "Contact.h"
#include "EventLabel.h"
#include "EventTaskGateways.h"
#include "EventTaskMappers.h"
#include "EventTaskTestSupport.h"
#include "util/ycMsgBox.h"
#include "ycRecycleBin.h"

namespace {

class AnniversaryEventTest : public EventTaskFileTest
{
protected:
    void SetUp() override
    {
        EventTaskFileTest::SetUp();
        contactID = NewContact(QStringLiteral("Ann"));
        // Set by SQL, not through the contact, because saving a contact with this flag makes the
        // event by itself, and the tests want to make it through the mapper.
        Connection().ExecSQL(QStringLiteral("UPDATE T_Contact SET C_RemindBirthday = 1 WHERE C_ID = %1").arg(contactID));
        source = {contactID, QStringLiteral("Ann"), At(1990, 6, 15), TCalendarMgr::Instance()->GetDefaultCalendarID()};
    }
    QList<int> BirthdayEvents() const
    {
        return TEventGateway::GetAnniversaryEventIDs(contactID, TAnniversaryType::Birthday);
    }
    // Reads the stored row, so it sees changes made by event code that never touches a contact
    // object held by the test.
    bool RemindsOfBirthday() const
    {
        return Scalar(QStringLiteral("SELECT C_RemindBirthday FROM T_Contact WHERE C_ID = %1").arg(contactID)).toBool();
    }

    int contactID = NoneID;
    TAnniversarySource source;
};

TEST_F(AnniversaryEventTest, ABirthdayBecomesAWholeDayYearlyEventWithTheBirthdayLabel)
{
    // The reminder is given in minutes: 3 * 1440 is 4320, three days.
    TEventMapper().SaveContactEvent(source, TAnniversaryType::Birthday, 3 * 1440);
    const QList<int> ids = BirthdayEvents();
    ASSERT_EQ(ids.size(), 1);
    auto event = TEvent::Create(ids.first(), false);
    EXPECT_EQ(event->GetContent(), "Ann's Birthday");
    EXPECT_EQ(event->GetLabelID(), BirthdayEventLabelID);
    EXPECT_EQ(event->GetColor(), TEventLabel::GetDefaultLabelColor(5));
    EXPECT_EQ(event->GetRecurrencePattern(), TRecurrencePatternType::Yearly);
    EXPECT_TRUE(event->GetWholeDayFlag());
    EXPECT_EQ(event->GetStartTime(), At(1990, 6, 15));
    // The end is exclusive: a whole-day event on 15 June ends when 16 June begins.
    EXPECT_EQ(event->GetEndTime(), At(1990, 6, 16));
    // The day of birth counts as the first occurrence, so the hundredth is 1990 + 99 = 2089.
    EXPECT_EQ(event->GetRecurrenceEndDate(), At(2089, 6, 15)) << "the hundredth birthday";
    EXPECT_EQ(event->GetRemindBeforeMinutes(), 3 * 1440);
    EXPECT_EQ(event->GetFolders().GetIDs(), QList<int>({RootFolderOf(TEvent::StaticInfoClass())}));
    EXPECT_EQ(event->GetNextOccurrenceAfter(At(2024, 3, 1)), At(2024, 6, 15));

    // Only the name differs. Contact and kind are the same, so the existing event gets the new
    // text and keeps its ID.
    source.name = QStringLiteral("Anne");
    TEventMapper().SaveContactEvent(source, TAnniversaryType::Birthday, 3 * 1440);
    EXPECT_EQ(BirthdayEvents(), ids) << "updated, not made twice";
    EXPECT_EQ(TEvent::Create(ids.first(), false)->GetContent(), "Anne's Birthday");
}

TEST_F(AnniversaryEventTest, ABirthdayEventComesBackFromTheRecycleBinWithItsID)
{
    TEventMapper().SaveContactEvent(source, TAnniversaryType::Birthday, 1440);
    const int id = BirthdayEvents().first();
    TEvent::Create(id, true)->Delete();
    EXPECT_FALSE(RemindsOfBirthday()) << "deleting the event ends the contact's reminder";

    // Saving again while the event lies in the recycle bin must revive that row instead of adding
    // a second one.
    TEventMapper().SaveContactEvent(source, TAnniversaryType::Birthday, 1440);
    EXPECT_EQ(BirthdayEvents(), QList<int>({id}));
    EXPECT_FALSE(TEvent::Create(id, false)->GetDeletedFlag());

    TEvent::Create(id, true)->Delete();
    // Loaded again after the deletion, so the object given to the restore is in its deleted state.
    auto deleted = TEvent::Create(id, true);
    TEventMapper().RestoreObject(deleted.get());
    EXPECT_TRUE(RemindsOfBirthday()) << "restoring the event restores the reminder";
}

TEST_F(AnniversaryEventTest, ContactEventsArePurgedWithTheirRowsAndLinks)
{
    TEventMapper().SaveContactEvent(source, TAnniversaryType::Birthday, 1440);
    // The second kind is the control: it must outlive the purge of the birthday.
    TEventMapper().SaveContactEvent(source, TAnniversaryType::Anniversary, 1440);
    const int id = BirthdayEvents().first();
    auto event = TEvent::Create(id, true);
    // An attachment, a removed occurrence and an edited one give the event rows of its own.
    // Without them the zero counts below would prove nothing.
    event->GetAttachments().Add(QStringLiteral("/tmp/card.jpg"));
    event->DeleteOccurrence(At(2025, 6, 15));
    event->EditOccurrence(At(2026, 6, 15)).SetPlace(QStringLiteral("Paris"));
    event->Save();
    event->Delete(); // in the recycle bin, it still belongs to the contact

    TEventMapper().DeleteAnniversaryEvent(contactID, TAnniversaryType::Birthday);
    EXPECT_TRUE(BirthdayEvents().isEmpty());
    for (const char *table : {"T_EventAttachment", "T_DeletedEventItem", "T_EventItem"})
        EXPECT_EQ(Count(QLatin1String(table), QStringLiteral("C_EventID = %1").arg(id)), 0) << table;
    // Folder links are looked up by ID and type together, as the ID alone could also belong to an
    // object of another class.
    EXPECT_EQ(Count(QStringLiteral("T_InfoFolder"), QStringLiteral("C_InfoID = %1 AND C_InfoTypeID = %2")
                                                        .arg(id)
                                                        .arg(TEvent::StaticInfoClass().GetInfoTypeID())),
              0);
    EXPECT_EQ(TEventGateway::GetAnniversaryEventIDs(contactID, TAnniversaryType::Anniversary).size(), 1)
        << "only the kind asked for";
}

// Uses the base fixture because it needs a contact saved through its own class, not the row that
// the other fixture prepares by SQL.
TEST_F(EventTaskFileTest, AContactsBirthdayReminderKeepsOneEventInStep)
{
    TOptions::Instance().SetDefaultRemindBirthdayBeforeDays(2);
    auto contact = TContact::Create();
    contact->SetFirstName(QStringLiteral("Ben"));
    contact->SetLastName(QStringLiteral("Ode"));
    contact->SetBirthday(At(1985, 3, 12));
    contact->Save();
    // Queries again on each call and reads the contact's ID at that moment, so it must not be
    // called before the first save.
    const auto events = [&] {
        return TEventGateway::GetAnniversaryEventIDs(contact->GetID(), TAnniversaryType::Birthday);
    };
    EXPECT_TRUE(events().isEmpty());

    contact->SetRemindBirthday(true);
    contact->Save();
    ASSERT_EQ(events().size(), 1);
    const int id = events().first();
    auto event = TEvent::Create(id, true);
    EXPECT_EQ(event->GetContent(), contact->GetTitle() + QStringLiteral("'s Birthday"));
    EXPECT_EQ(event->GetLabelID(), BirthdayEventLabelID);
    // The default of 2 days set at the start arrives here as 2880 minutes.
    EXPECT_EQ(event->GetRemindBeforeMinutes(), 2 * 1440);

    contact->SetFirstName(QStringLiteral("Bea"));
    contact->Save();
    EXPECT_EQ(TEvent::Create(id, false)->GetContent(), contact->GetTitle() + QStringLiteral("'s Birthday"));

    // Rows of its own must not stop the event from going with the reminder.
    event = TEvent::Create(id, true);
    event->GetAttachments().Add(QStringLiteral("/tmp/gift.txt"));
    event->DeleteOccurrence(At(2025, 3, 12));
    event->Save();
    contact->SetRemindBirthday(false);
    contact->Save();
    EXPECT_TRUE(events().isEmpty());
    EXPECT_EQ(Count(QStringLiteral("T_EventAttachment"), QStringLiteral("C_EventID = %1").arg(id)), 0);
}

TEST_F(AnniversaryEventTest, EmptyingTheRecycleBinTakesAContactAndItsDeletedEvent)
{
    TEventMapper().SaveContactEvent(source, TAnniversaryType::Birthday, 1440);
    const int id = BirthdayEvents().first();
    auto event = TEvent::Create(id, true);
    event->GetAttachments().Add(QStringLiteral("/tmp/card.jpg"));
    event->DeleteOccurrence(At(2025, 6, 15));
    event->Save();
    event->Delete();
    // The contact is only flagged as deleted, by SQL, so its own delete code does not run and
    // cannot deal with the event beforehand.
    Connection().ExecSQL(QStringLiteral("UPDATE T_Contact SET C_DeletedFlag = 1 WHERE C_ID = %1").arg(contactID));

    ASSERT_TRUE(TRecycleBinManager::EmptyAll());
    EXPECT_EQ(Count(QStringLiteral("T_Contact"), QStringLiteral("C_ID = %1").arg(contactID)), 0);
    EXPECT_EQ(Count(QStringLiteral("T_Event"), QStringLiteral("C_ID = %1").arg(id)), 0);
    // Counted without a condition: the table must be empty, not merely free of this event's rows.
    EXPECT_EQ(Count(QStringLiteral("T_EventAttachment")), 0);
}

} // namespace
