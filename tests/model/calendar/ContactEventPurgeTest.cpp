/*
 * Checks that purging a contact from the recycle bin also removes the birthday and anniversary
 * events made for it, together with the rows those events own. The fixture builds the contact, its
 * events and two bystanders, moves the contact to the bin and only then starts to listen for
 * deleted events. Each test runs for three ways to purge, with the birthday event live or already
 * in the bin. One test follows a purge that succeeds, the other a purge that a database trigger
 * aborts.
 */
#include "Contact.h"
#include "EventTaskGateways.h"
#include "EventTaskTestSupport.h"
#include "domain/ycDomainNotificationMgr.h"
#include "util/ycMsgBoxRecorder.h"
#include "ycRecycleBin.h"

#include <ostream>
#include <tuple>

namespace {

enum class TPurgeWay { EmptyAll, EmptyContacts, PurgeContact };

const char *NameOf(TPurgeWay way)
{
    // The names are indexed by the enumerator's value, so they must stay in the order of
    // TPurgeWay.
    static const char *const names[] = {"EmptyAll", "EmptyContacts", "PurgeContact"};
    return names[int(way)];
}

// GoogleTest finds this overload by argument-dependent lookup and uses it to print the parameter
// by name instead of as raw bytes.
void PrintTo(TPurgeWay way, std::ostream *out)
{
    *out << NameOf(way);
}

// Records the IDs of deleted objects in the order they are reported. The ID is copied during the
// call, so no pointer to the object is kept.
class DeletedEvents : public IDomainObserver
{
public:
    void ObjectInserted(TDomainObject *) override {}
    void ObjectUpdated(TDomainObject *) override {}
    void ObjectDeleted(TDomainObject *object) override { ids << object->GetID(); }
    QList<int> ids;
};

// A contact in the recycle bin whose birthday event owns a changed and a
// deleted occurrence, an attachment and links, and whose anniversary event
// is plain; another contact and an ordinary event refer to it or its event.
// The birthday event is live or itself in the recycle bin (then the contact
// no longer reminds of it, yet the event still refers to the contact).
class ContactEventPurgeTest : public EventTaskFileTest,
                              public ::testing::WithParamInterface<std::tuple<TPurgeWay, bool>>
{
protected:
    void SetUp() override
    {
        EventTaskFileTest::SetUp();
        bobID = NewContact(QStringLiteral("Bob"));
        MakeContactWithEvents();
        FillBirthdayEvent();
        ordinaryID = MakeOrdinaryEvent();
        // This runs before the contact is deleted, so the event reaches the bin by its own
        // deletion and not through the contact.
        if (std::get<1>(GetParam()))
            TEvent::Create(birthdayID, true)->Delete();
        TContact::Create(contactID, true)->Delete();
        // Registered last, so that deletions made during set-up cannot get into the list the tests
        // compare.
        TDomainNotificationMgr::Instance().RegisterDeletedObserver(&deleted, QStringLiteral("TEvent"), true);
    }
    void TearDown() override
    {
        // The observer is a member of the fixture, so it has to be unregistered before the fixture
        // is destroyed; otherwise the notification manager would keep a dangling pointer.
        TDomainNotificationMgr::Instance().RegisterDeletedObserver(&deleted, QStringLiteral("TEvent"), false);
        EventTaskFileTest::TearDown();
    }

    void MakeContactWithEvents()
    {
        auto contact = TContact::Create();
        contact->SetFirstName(QStringLiteral("Ann"));
        contact->SetBirthday(At(1990, 6, 15));
        contact->SetAnniversary(At(2015, 9, 12));
        contact->SetRemindBirthday(true);
        contact->SetRemindAnniversary(true);
        contact->GetPhotos().Add(QStringLiteral("/tmp/ann.jpg"));
        contact->Save();
        contactID = contact->GetID();
        // The events are created by saving the contact, and are looked up by contact and kind.
        // value(0) gives 0 for an empty list, which the assertions below turn into a failure.
        birthdayID = TEventGateway::GetAnniversaryEventIDs(contactID, TAnniversaryType::Birthday).value(0);
        anniversaryID = TEventGateway::GetAnniversaryEventIDs(contactID, TAnniversaryType::Anniversary).value(0);
        ASSERT_GT(birthdayID, 0);
        ASSERT_GT(anniversaryID, 0);
    }
    void FillBirthdayEvent()
    {
        auto event = TEvent::Create(birthdayID, true);
        event->GetAttachments().Add(QStringLiteral("/tmp/card.jpg"));
        event->DeleteOccurrence(At(2025, 6, 15));
        event->EditOccurrence(At(2026, 6, 15)).SetPlace(QStringLiteral("Paris"));
        event->GetContacts().Add(bobID, QStringLiteral("Bob"));
        event->Save();
        // Proves that there is one row of each kind to begin with; without this, the later checks
        // for zero rows could pass on an event that never owned anything.
        for (const char *table : {"T_EventAttachment", "T_DeletedEventItem", "T_EventItem"})
            ASSERT_EQ(Count(QLatin1String(table), EventCondition()), 1) << table;
    }
    int MakeOrdinaryEvent()
    {
        // This event merely links to the contact. The purge must remove the link and leave the
        // event.
        TEvent::TPtr event = NewEvent(QStringLiteral("Lunch with Ann"), At(2024, 3, 4, 12), At(2024, 3, 4, 13));
        event->GetContacts().Add(contactID, QStringLiteral("Ann"));
        event->Save();
        return event->GetID();
    }

    void Purge()
    {
        switch (std::get<0>(GetParam())) {
        case TPurgeWay::EmptyAll: ASSERT_TRUE(TRecycleBinManager::EmptyAll()); break;
        case TPurgeWay::EmptyContacts:
            ASSERT_TRUE(TRecycleBinManager::EmptyInfoType(TContact::StaticInfoClass().GetInfoTypeID()));
            break;
        // The contact is already in the recycle bin, so this second Delete removes it for good.
        case TPurgeWay::PurgeContact: TContact::Create(contactID, true)->Delete(); break;
        }
    }
    QString EventCondition() const { return QStringLiteral("C_EventID = %1").arg(birthdayID); }
    // The link tables serve several kinds of record, so an event's rows are found by type and ID
    // together; the ID alone could also match a record of another type.
    QString EventLinkCondition(int eventID) const
    {
        return QStringLiteral("C_InfoTypeID = %1 AND C_InfoID = %2")
            .arg(TEvent::StaticInfoClass().GetInfoTypeID())
            .arg(eventID);
    }

    TMsgBoxRecorder boxes;
    DeletedEvents deleted;
    int bobID = NoneID;
    int contactID = NoneID;
    int birthdayID = NoneID;
    int anniversaryID = NoneID;
    int ordinaryID = NoneID;
};

TEST_P(ContactEventPurgeTest, TheContactsEventsGoThroughTheEventMapperWithAllTheyOwn)
{
    Purge();
    // An error box would be caught by the recorder, so an empty recorder shows that the purge ran
    // without a message.
    EXPECT_TRUE(boxes.Boxes().isEmpty()) << boxes.LastText().toStdString();
    EXPECT_EQ(Count(QStringLiteral("T_Contact"), QStringLiteral("C_ID = %1").arg(contactID)), 0);

    EXPECT_EQ(Count(QStringLiteral("T_Event"), QStringLiteral("C_ID IN (%1, %2)").arg(birthdayID).arg(anniversaryID)),
              0);
    for (const char *table : {"T_EventAttachment", "T_DeletedEventItem", "T_EventItem"})
        EXPECT_EQ(Count(QLatin1String(table), EventCondition()), 0) << table;
    // Both events are checked against the three link tables, which makes six counts.
    for (const char *table : {"T_InfoFolder", "T_InfoCategory", "T_InfoContact"})
        for (int eventID : {birthdayID, anniversaryID})
            EXPECT_EQ(Count(QLatin1String(table), EventLinkCondition(eventID)), 0) << table << " " << eventID;
    EXPECT_EQ(Count(QStringLiteral("T_Event"), QStringLiteral("C_AnniversaryContactID = %1").arg(contactID)), 0);
    EXPECT_EQ(Count(QStringLiteral("T_InfoContact"), QStringLiteral("C_ContactID = %1").arg(contactID)), 0);
    EXPECT_EQ(Count(QStringLiteral("T_ContactPhoto"), QStringLiteral("C_ContactID = %1").arg(contactID)), 0);

    EXPECT_EQ(Count(QStringLiteral("T_Event"), QStringLiteral("C_ID = %1").arg(ordinaryID)), 1);
    EXPECT_EQ(Count(QStringLiteral("T_Contact"), QStringLiteral("C_ID = %1").arg(bobID)), 1);
    // The order of deletion does not matter here, so the IDs are sorted. The expected list relies
    // on the birthday event having the lower ID.
    std::sort(deleted.ids.begin(), deleted.ids.end());
    EXPECT_EQ(deleted.ids, (QList<int>{birthdayID, anniversaryID})) << "the calendar views hear of them";
}

// A failure later in the same purge takes the events back with the contact.
TEST_P(ContactEventPurgeTest, AFailedPurgeKeepsTheEvents)
{
    // The contact has one photo, so the purge must reach this trigger, and RAISE(ABORT) makes that
    // delete fail. The trigger is temporary and lives only as long as the connection.
    Connection().ExecSQL(QStringLiteral("CREATE TEMP TRIGGER KeepPhotos BEFORE DELETE ON T_ContactPhoto BEGIN "
                                        "SELECT RAISE(ABORT, 'photos are kept'); END"));
    // The same failure shows in two ways: deleting the single contact throws, while the recycle
    // bin manager returns false.
    if (std::get<0>(GetParam()) == TPurgeWay::PurgeContact)
        EXPECT_THROW(TContact::Create(contactID, true)->Delete(), Exception);
    else
        EXPECT_FALSE(std::get<0>(GetParam()) == TPurgeWay::EmptyAll
                         ? TRecycleBinManager::EmptyAll()
                         : TRecycleBinManager::EmptyInfoType(TContact::StaticInfoClass().GetInfoTypeID()));
    // Both events must still point to the contact, and the changed occurrence of the birthday
    // event must be back too.
    EXPECT_EQ(Count(QStringLiteral("T_Event"), QStringLiteral("C_AnniversaryContactID = %1").arg(contactID)), 2);
    EXPECT_EQ(Count(QStringLiteral("T_EventItem"), EventCondition()), 1);
    EXPECT_TRUE(deleted.ids.isEmpty()) << "a rolled-back purge tells no view";
}

// Builds names such as PurgeContact_EventInRecycleBin. GoogleTest accepts only letters, digits and
// underscores here, and the names must be unique.
std::string CaseName(const ::testing::TestParamInfo<std::tuple<TPurgeWay, bool>> &info)
{
    return std::string(NameOf(std::get<0>(info.param)))
        + (std::get<1>(info.param) ? "_EventInRecycleBin" : "_LiveEvent");
}

// Three ways times two states of the birthday event give six runs of each test.
INSTANTIATE_TEST_SUITE_P(Ways, ContactEventPurgeTest,
                         ::testing::Combine(::testing::Values(TPurgeWay::EmptyAll, TPurgeWay::EmptyContacts,
                                                              TPurgeWay::PurgeContact),
                                            ::testing::Bool()),
                         CaseName);

} // namespace
