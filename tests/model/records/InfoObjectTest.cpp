/*
 * Checks what a record does with its links to folders, categories and contacts when it is saved,
 * copied, deleted and restored. A link list is loaded when first asked for, and a save writes back
 * a list that has changed. Deleting takes two steps: the first marks the record and keeps its
 * links, the second removes both. Changes to a contact also reach the lists that other records
 * have loaded, and handlers on those records are told.
 */
#include "RecordTestSupport.h"

#include "Contact.h"
#include "Note.h"
#include "StickyNote.h"
#include "ycFolder.h"
#include "ycInfoMapper.h"
#include "ycInfoTypes.h"

namespace {

// The caller's pointer keeps the source alive for as long as the returned reference is used.
// Calling again with the same pointer replaces the source, so an earlier reference must not be
// used after that. A mapper of another class makes the cast throw.
TInfoObjectMapper &MapperFor(std::unique_ptr<IDataMapperSource> &source, const QString &className)
{
    source = TDataMapper::GetMapperSource(className);
    return dynamic_cast<TInfoObjectMapper &>(source->GetMapper());
}

// The link tables are shared by the record types, so an ID alone could also match a record of
// another type.
QString LinkCondition(const TInfoObject &record)
{
    return QStringLiteral("C_InfoTypeID = %1 AND C_InfoID = %2").arg(record.GetInfoTypeID()).arg(record.GetID());
}

} // namespace

// --- the road through the recycle bin ----------------------------------------------------

class RecycleRoadTest : public RecordFileTest
{
protected:
    void SetUp() override
    {
        RecordFileTest::SetUp();
        // The contact and the category are made first because the note's links need their IDs.
        // With the root folder a new note starts in, the note ends up with one link of each kind,
        // three rows in all.
        contact = NewRecord<TContact>(QStringLiteral("Ann"));
        category = NewCategory(TNote::StaticInfoClass(), QStringLiteral("Work"));
        note = NewRecord<TNote>(QStringLiteral("Plan"), false);
        note->GetContacts().Add(contact->GetID(), QStringLiteral("Ann"));
        note->GetCategories().Add(category, QStringLiteral("Work"));
        note->Save();
    }
    int LinkRows() const
    {
        const QString c = LinkCondition(*note);
        return Count(QStringLiteral("T_InfoFolder"), c) + Count(QStringLiteral("T_InfoCategory"), c)
            + Count(QStringLiteral("T_InfoContact"), c);
    }

    TDomainObjectPtr<TContact> contact;
    int category = NoneID;
    TDomainObjectPtr<TNote> note;
};

TEST_F(RecycleRoadTest, FirstDeleteMarksSecondDeletePurgesWithLinks)
{
    ASSERT_EQ(LinkRows(), 3);
    const int id = note->GetID();
    note->Delete();
    EXPECT_EQ(Scalar(QStringLiteral("SELECT C_DeletedFlag FROM T_Note WHERE C_ID = %1").arg(id)).toInt(), 1);
    EXPECT_TRUE(note->GetDeletedFlag());
    // The mark is already stored, so it must not count as a change waiting to be saved.
    EXPECT_FALSE(note->GetModified());
    EXPECT_EQ(LinkRows(), 3);

    note->Delete();
    EXPECT_EQ(Count(QStringLiteral("T_Note"), QStringLiteral("C_ID = %1").arg(id)), 0);
    EXPECT_EQ(LinkRows(), 0);
}

TEST_F(RecycleRoadTest, RestoreBringsTheRecordBackWithItsLinks)
{
    note->Delete();
    std::unique_ptr<IDataMapperSource> source;
    MapperFor(source, QStringLiteral("TNote")).RestoreObject(note.get());
    EXPECT_FALSE(note->GetDeletedFlag());
    // A fresh object shows that the flag was cleared in the table too, and that the links kept
    // there are read again.
    auto reloaded = TNote::Create(note->GetID());
    EXPECT_FALSE(reloaded->GetDeletedFlag());
    EXPECT_EQ(reloaded->GetContacts().GetIDs(), QList<int>({contact->GetID()}));
    EXPECT_EQ(reloaded->GetCategories().GetNamesText(), "Work");
    EXPECT_EQ(reloaded->GetFolders().GetIDs(), QList<int>({RootFolderOf(TNote::StaticInfoClass())}));
    // Restoring a live record is a programming error.
    EXPECT_THROW(MapperFor(source, QStringLiteral("TNote")).Restore(reloaded.get()), EAssertionFailed);
}

TEST_F(RecycleRoadTest, ContactInRecycleBinKeepsTheLinksToItUntilPurged)
{
    contact->Delete();
    auto reloaded = TNote::Create(note->GetID());
    // The link row is still there, but a contact in the recycle bin is left out when the list is
    // loaded.
    EXPECT_EQ(reloaded->GetContacts().GetCount(), 0);
    EXPECT_EQ(Count(QStringLiteral("T_InfoContact"), LinkCondition(*note)), 1);
    // Rewriting the note's contacts leaves the hidden link in place.
    reloaded->GetContacts().Add(contact->GetID() + 1000, QString());
    // Adding and removing an ID that no contact has leaves the list empty but touched, which gives
    // the save a reason to rewrite it. Writing just what the list shows would lose the link to the
    // deleted contact, and a later restore could not bring it back.
    reloaded->GetContacts().Remove(contact->GetID() + 1000);
    reloaded->Save();
    EXPECT_EQ(Count(QStringLiteral("T_InfoContact"), LinkCondition(*note)), 1);

    std::unique_ptr<IDataMapperSource> source;
    MapperFor(source, QStringLiteral("TContact")).RestoreObject(contact.get());
    EXPECT_EQ(TNote::Create(note->GetID())->GetContacts().GetIDs(), QList<int>({contact->GetID()}));

    contact->Delete();
    contact->Delete(); // the purge removes the links other records hold to it
    EXPECT_EQ(Count(QStringLiteral("T_InfoContact")), 0);
    EXPECT_EQ(Count(QStringLiteral("T_Contact")), 0);
}

TEST_F(RecycleRoadTest, ObserversHearOfDeleteAndRestore)
{
    struct TLog : IDomainObserver
    {
        // Required by the interface, but the log is not registered for insertions.
        void ObjectInserted(TDomainObject *) override {}
        void ObjectUpdated(TDomainObject *o) override { calls << "updated " + QString::number(o->GetID()); }
        void ObjectDeleted(TDomainObject *o) override { calls << "deleted " + QString::number(o->GetID()); }
        QStringList calls;
    } log;
    auto &mgr = TDomainNotificationMgr::Instance();
    mgr.RegisterUpdatedObserver(&log, QStringLiteral("TNote"), true);
    mgr.RegisterDeletedObserver(&log, QStringLiteral("TNote"), true);
    note->Delete();
    std::unique_ptr<IDataMapperSource> source;
    MapperFor(source, QStringLiteral("TNote")).RestoreObject(note.get());
    // The log lives on this function's stack, so it must be taken off the shared manager before
    // the function returns.
    mgr.RegisterUpdatedObserver(&log, QStringLiteral("TNote"), false);
    mgr.RegisterDeletedObserver(&log, QStringLiteral("TNote"), false);
    const QString id = QString::number(note->GetID());
    // A restore is announced as an update; there is no call of its own for it.
    EXPECT_EQ(log.calls, QStringList({"deleted " + id, "updated " + id}));
}

// --- saving links -------------------------------------------------------------------------

TEST_F(RecordFileTest, SavingRewritesOnlyTheChangedLinkLists)
{
    auto note = NewRecord<TNote>(QStringLiteral("Plan"));
    const int root = RootFolderOf(TNote::StaticInfoClass());
    const int other = NewFolder(TNote::StaticInfoClass(), root, QStringLiteral("Other"));
    // A link row written behind the record's back shows whether a save
    // rewrote the folder links.
    Exec(QStringLiteral("INSERT INTO T_InfoFolder VALUES (%1, %2, %3)")
             .arg(note->GetInfoTypeID())
             .arg(note->GetID())
             .arg(other));

    auto loaded = TNote::Create(note->GetID());
    loaded->SetName(QStringLiteral("Plan B"));
    loaded->Save(); // lists never loaded: nothing written
    EXPECT_EQ(Count(QStringLiteral("T_InfoFolder"), LinkCondition(*loaded)), 2);

    EXPECT_EQ(loaded->GetFolders().GetIDs(), QList<int>({root, other}));
    // Reading the list on demand must not mark the record as changed, or looking at a record would
    // be enough to make it ask for a save.
    EXPECT_FALSE(loaded->GetModified());
    loaded->Save(); // loaded but unchanged
    EXPECT_EQ(Count(QStringLiteral("T_InfoFolder"), LinkCondition(*loaded)), 2);

    loaded->GetFolders().Remove(root);
    EXPECT_TRUE(loaded->IsFoldersModified());
    EXPECT_TRUE(loaded->GetModified());
    loaded->Save();
    EXPECT_FALSE(loaded->GetModified());
    EXPECT_EQ(Count(QStringLiteral("T_InfoFolder"), LinkCondition(*loaded)), 1);
    EXPECT_EQ(TNote::Create(note->GetID())->GetFolders().GetNamesText(), "Other");
}

TEST_F(RecordFileTest, LinkedObjectsRenameAndRemoveLoadedEntriesOnly)
{
    auto contact = NewRecord<TContact>(QStringLiteral("Ann"));
    auto note = NewRecord<TNote>(QStringLiteral("Plan"), false);
    note->GetContacts().Add(contact->GetID(), QStringLiteral("Ann"));
    note->Save();
    // This one never asks for its contacts. FindAssociatedInfos answers null for a list not yet
    // loaded and, unlike GetContacts, does not load it, so the checks below show that a change to
    // the contact loads nothing either.
    auto untouched = TNote::Create(note->GetID());
    auto loaded = TNote::Create(note->GetID());
    ASSERT_EQ(loaded->GetContacts().GetNamesText(), "Ann");
    int calls = 0;
    const TInfoObjectMethod handler(TMethodId::Of(&calls, &calls), [&calls](TInfoObject *) { ++calls; });
    loaded->AddContactsChangedHandler(handler);

    contact->SetName(QStringLiteral("Anne"));
    contact->Save();
    EXPECT_EQ(loaded->GetContacts().GetNamesText(), "Anne");
    // A link holds the contact's ID and not its name, so after a rename there is nothing to write
    // for the note.
    EXPECT_FALSE(loaded->GetModified()); // the stored links did not change
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(untouched->FindAssociatedInfos(aitContact), nullptr);

    contact->Delete();
    EXPECT_EQ(loaded->GetContacts().GetCount(), 0);
    EXPECT_FALSE(loaded->GetModified());
    EXPECT_EQ(calls, 2);
    EXPECT_EQ(untouched->FindAssociatedInfos(aitContact), nullptr);
    // The handler refers to calls, which is destroyed before loaded because it was declared later.
    loaded->RemoveContactsChangedHandler(handler);
}

TEST_F(RecordFileTest, CopyTakesTheLinksAndMarksThemForSaving)
{
    auto note = NewRecord<TNote>(QStringLiteral("Plan"));
    auto copy = TDomainObject::CreateCopyOf(*note, true);
    auto *record = dynamic_cast<TInfoObject *>(copy.get());
    ASSERT_NE(record, nullptr);
    EXPECT_EQ(record->GetFolders().GetIDs(), note->GetFolders().GetIDs());
    // With its ID cleared the copy is stored as a record of its own. Its folder list was taken
    // over and not edited, so unless copying marks the list as changed, the save would skip it and
    // the new record would be in no folder.
    record->ClearID();
    record->MakeCopyName();
    record->Save();
    EXPECT_EQ(record->GetName(), "Copy of Plan");
    EXPECT_EQ(Count(QStringLiteral("T_InfoFolder"), LinkCondition(*record)), 1);
}

TEST_F(RecordFileTest, CopyNameGoesToTheTypesNameColumn)
{
    auto contact = NewRecord<TContact>(QStringLiteral("Ann"), false);
    contact->MakeCopyName();
    EXPECT_EQ(contact->FieldByName(QStringLiteral("C_Title")).AsString(), "Copy of Ann");
    auto sticky = NewRecord<TStickyNote>(QStringLiteral("Call"), false);
    sticky->MakeCopyName();
    // A sticky note has no title: the column that names it is also its content.
    EXPECT_EQ(sticky->FieldByName(QStringLiteral("C_Content")).AsString(), "Copy of Call");
    ASSERT_NE(sticky->GetContentField(), nullptr);
    EXPECT_EQ(sticky->GetContentField()->FieldName(), "C_Content");
}

// --- the lists themselves ----------------------------------------------------------------

TEST_F(RecordFileTest, LinkListAddsOnceSortsNamesAndNamesTheUntitled)
{
    auto note = NewRecord<TNote>(QStringLiteral("Plan"), false);
    int calls = 0;
    const TInfoObjectMethod handler(TMethodId::Of(&calls, &calls), [&calls](TInfoObject *) { ++calls; });
    note->AddCategoriesChangedHandler(handler);
    TAssociatedInfos &categories = note->GetCategories();
    categories.Add(5, QStringLiteral("Work"));
    categories.Add(5, QStringLiteral("Work again"));
    // The second Add with ID 5 is ignored: the first name stays and the handler is not called
    // again.
    EXPECT_EQ(categories.GetCount(), 1);
    EXPECT_EQ(calls, 1);
    categories.Add(6, QStringLiteral("home"));
    categories.Add(7, QStringLiteral("Archive"));
    categories.Add(8, QString());
    // Sorting ignores case, or home would come after Work. The entry added with an empty name is
    // listed, and sorted, as Untitled.
    EXPECT_EQ(categories.GetNamesText(), "Archive, home, Untitled, Work");
    EXPECT_TRUE(categories.ContainsAny({1, 2, 7}));
    EXPECT_FALSE(categories.ContainsAny({1, 2}));

    note->RemoveCategoriesChangedHandler(handler);
    EXPECT_EQ(note->GetHandlerCount(aitCategory), 0);
    categories.Remove(6);
    // Four calls for the IDs 5, 6, 7 and 8; the removal came after the handler was taken off.
    EXPECT_EQ(calls, 4);
    // Handlers are kept per kind of link, and removing one that was not added to that kind
    // asserts.
    EXPECT_THROW(note->RemoveContactsChangedHandler(handler), EAssertionFailed);
}

TEST_F(RecordFileTest, MovingToAnotherRowDropsTheListsAndTellsTheHandlers)
{
    NewRecord<TNote>(QStringLiteral("One"));
    NewRecord<TNote>(QStringLiteral("Two"));
    IDataSetSourcePtr rows = TInfoObjectGateway::FindNotDeleted(QStringLiteral("T_Note"), ckDetached);
    auto cursor = TNote::CreateFromRow(rows, true, false, false);
    QStringList told;
    cursor->AddContactsChangedHandler(
        TInfoObjectMethod(TMethodId::Of(&told, &told), [&told](TInfoObject *r) { told << r->GetName(); }));
    // Loads the folder list for the first row, so that the null after Next means it was dropped
    // and not that it never existed.
    ASSERT_EQ(cursor->GetFolders().GetCount(), 1);
    rows->GetDataSet().Next();
    EXPECT_EQ(cursor->FindAssociatedInfos(aitFolder), nullptr);
    // The contacts handler is told although no contacts were loaded, since what it showed belonged
    // to the old row. The name it saw is that of the new row, so handlers run after the move and
    // may read the record.
    EXPECT_EQ(told, QStringList({cursor->GetName()}));
}
