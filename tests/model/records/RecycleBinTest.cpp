/*
 * Checks that emptying the recycle bin removes deleted records together with their dependent rows,
 * and that a failure undoes everything. SetUp leaves a deleted contact, note and task beside a
 * live note linked to that contact. The tests then purge all types or one type and count the rows
 * left in the tables by SQL. Message boxes are recorded, so the tests can tell a quiet run from a
 * reported error.
 */
#include "RecordTestSupport.h"

#include "Contact.h"
#include "Event.h"
#include "Note.h"
#include "Task.h"
#include "ycInfoMapper.h"
#include "ycInfoTypes.h"
#include "util/ycMsgBoxRecorder.h"
#include "ycRecycleBin.h"

class RecycleBinTest : public RecordFileTest
{
protected:
    void SetUp() override
    {
        // The base SetUp has to come first, since it opens the file that the records below are
        // saved to.
        RecordFileTest::SetUp();
        contact = NewRecord<TContact>(QStringLiteral("Ann"));
        Exec(QStringLiteral("INSERT INTO T_ContactPhoto (C_ContactID, C_Order, C_IsRelativePath, C_PhotoType) "
                            "VALUES (%1, 1, 0, 'jpg')")
                 .arg(contact->GetID()));
        // Created unsaved, so the link to the contact is in place before the single Save that
        // stores both.
        liveNote = NewRecord<TNote>(QStringLiteral("live"), false);
        liveNote->GetContacts().Add(contact->GetID(), QString());
        liveNote->Save();
        deletedNote = NewRecord<TNote>(QStringLiteral("deleted"));
        deletedTask = NewRecord<TTask>(QStringLiteral("deleted task"));
        // Delete only flags the rows, which is why Deleted still finds them. The live note is left
        // out on purpose.
        for (TInfoObject *record : std::initializer_list<TInfoObject *>{contact.get(), deletedNote.get(),
                                                                        deletedTask.get()})
            record->Delete();
    }
    // Adds up the flagged rows of three tables: 3 after SetUp, 0 after a full purge. Events are
    // not counted.
    int Deleted() const
    {
        return Count(QStringLiteral("T_Contact"), QStringLiteral("C_DeletedFlag = 1"))
            + Count(QStringLiteral("T_Note"), QStringLiteral("C_DeletedFlag = 1"))
            + Count(QStringLiteral("T_Task"), QStringLiteral("C_DeletedFlag = 1"));
    }

    TMsgBoxRecorder boxes;
    TDomainObjectPtr<TContact> contact;
    TDomainObjectPtr<TNote> liveNote;
    TDomainObjectPtr<TNote> deletedNote;
    TDomainObjectPtr<TTask> deletedTask;
};

TEST_F(RecycleBinTest, EmptyAllPurgesEveryTypeWithLinksAndPhotosQuietly)
{
    ASSERT_EQ(Deleted(), 3);
    EXPECT_TRUE(TRecycleBinManager::EmptyAll());
    EXPECT_EQ(Deleted(), 0);
    EXPECT_EQ(Count(QStringLiteral("T_ContactPhoto")), 0);
    // The live note stays, but its link to the purged contact has to go.
    EXPECT_EQ(Count(QStringLiteral("T_InfoContact")), 0);
    EXPECT_EQ(Count(QStringLiteral("T_InfoFolder")), 1); // the live note's
    EXPECT_EQ(Count(QStringLiteral("T_Note")), 1);
    EXPECT_TRUE(boxes.Boxes().isEmpty()) << boxes.LastText().toStdString();
}

// Without the event model: a contact's events go with it, live or in the
// recycle bin, with their own rows and links; other events stay.
TEST_F(RecycleBinTest, AContactsEventsGoWithIt)
{
    // One live birthday event and one deleted anniversary event, so both kinds and both states are
    // covered.
    InsertContactEvent(Connection(), 500, contact->GetID(), 1, false);
    InsertContactEvent(Connection(), 501, contact->GetID(), 2, true);
    // The link points to Bob, who is not deleted. It can therefore vanish only because event 500
    // goes, not because its contact does.
    Exec(QStringLiteral("INSERT INTO T_InfoContact (C_InfoTypeID, C_InfoID, C_ContactID) VALUES (%1, 500, %2)")
             .arg(TEvent::StaticInfoClass().GetInfoTypeID())
             .arg(NewRecord<TContact>(QStringLiteral("Bob"))->GetID()));
    // Event 502 gets the same dependent rows as the others and then loses its contact, which makes
    // it the event that must survive.
    InsertContactEvent(Connection(), 502, contact->GetID(), 0, false);
    Exec(QStringLiteral("UPDATE T_Event SET C_AnniversaryContactID = NULL WHERE C_ID = 502"));

    ASSERT_TRUE(TRecycleBinManager::EmptyAll()) << boxes.LastText().toStdString();
    EXPECT_EQ(Count(QStringLiteral("T_Contact"), QStringLiteral("C_ID = %1").arg(contact->GetID())), 0);
    EXPECT_EQ(Count(QStringLiteral("T_Event")), 1);
    for (const char *table : {"T_EventAttachment", "T_DeletedEventItem"})
        EXPECT_EQ(Count(QLatin1String(table), QStringLiteral("C_EventID <> 502")), 0) << table;
    // Only the purged events' IDs are checked, because Bob, the live note and event 502 rightly
    // keep their folder links.
    for (const char *table : {"T_InfoFolder", "T_InfoContact"})
        EXPECT_EQ(Count(QLatin1String(table), QStringLiteral("C_InfoID IN (500, 501)")), 0) << table;
    EXPECT_EQ(Count(QStringLiteral("T_InfoFolder"), QStringLiteral("C_InfoID = 502")), 1);
}

TEST_F(RecycleBinTest, EmptyingOneTypeLeavesTheOthers)
{
    EXPECT_TRUE(TRecycleBinManager::EmptyInfoType(TNote::StaticInfoClass().GetInfoTypeID()));
    // The contact and the task are still in the bin.
    EXPECT_EQ(Deleted(), 2);
    EXPECT_EQ(Count(QStringLiteral("T_Note")), 1);
}

TEST_F(RecycleBinTest, AFailureShowsTheErrorAndChangesNothing)
{
    // Notes are purged after contacts and tasks, so the earlier purges must
    // be undone too.
    Exec(QStringLiteral("CREATE TEMP TRIGGER NoNotePurge BEFORE DELETE ON T_Note BEGIN "
                        "SELECT RAISE(ABORT, 'notes are kept'); END"));
    // In SQLite, RAISE(ABORT) undoes only the failing statement and leaves the transaction open.
    // Getting back to 3 deleted records thus takes a rollback of the whole purge.
    EXPECT_FALSE(TRecycleBinManager::EmptyAll());
    EXPECT_EQ(Deleted(), 3);
    EXPECT_EQ(Count(QStringLiteral("T_ContactPhoto")), 1);
    EXPECT_EQ(Count(QStringLiteral("T_InfoContact")), 1);
    ASSERT_EQ(boxes.Boxes().size(), 1);
    EXPECT_EQ(boxes.Boxes().front().kind, TMsgBoxKind::Warning);
    EXPECT_TRUE(boxes.LastText().contains(QLatin1String("notes are kept"))) << boxes.LastText().toStdString();
    // The connection is usable afterwards.
    Exec(QStringLiteral("DROP TRIGGER NoNotePurge"));
    // With the trigger gone the same call succeeds, which shows that the failed run left no open
    // transaction in its way.
    EXPECT_TRUE(TRecycleBinManager::EmptyAll());
    EXPECT_EQ(Deleted(), 0);
}

TEST_F(RecycleBinTest, RecordQueriesOfTheViews)
{
    const int typeID = TNote::StaticInfoClass().GetInfoTypeID();
    const int root = RootFolderOf(TNote::StaticInfoClass());
    EXPECT_EQ(TInfoObjectGateway::FindNotDeleted(QStringLiteral("T_Note"), ckDetached)->GetDataSet().RecordCount(), 1);
    EXPECT_EQ(TInfoObjectGateway::FindDeleted(QStringLiteral("T_Note"), ckDetached)->GetDataSet().RecordCount(), 1);
    // Both notes are filed in the root folder, so a count of 1 means the deleted one is left out.
    EXPECT_EQ(TInfoObjectGateway::FindInFolder(QStringLiteral("T_Note"), ckDetached, typeID, root)
                  ->GetDataSet()
                  .RecordCount(),
              1);
    // A note counts once if any listed folder holds it. 'LIVE' finds the title 'live', so the
    // comparison ignores case.
    EXPECT_EQ(TInfoObjectGateway::FindInFolders(QStringLiteral("T_Note"), ckDetached, typeID, {7, root},
                                                QStringLiteral("AND C_Title = 'LIVE'"))
                  ->GetDataSet()
                  .RecordCount(),
              1);
    // The folder IDs keep the order given and are joined without spaces.
    EXPECT_TRUE(TInfoObjectGateway::InFoldersCondition(typeID, {7, 9, 3}).contains(QLatin1String("IN (7,9,3)")));
    // The extra condition brings its own AND and is appended after one space.
    EXPECT_EQ(TInfoObjectGateway::DeletedCondition(QStringLiteral("AND C_ID = 1")), "C_DeletedFlag = 1 AND C_ID = 1");
}
