/*
 * Checks a contact from creation to purge: its defaults, how typed names and name parts shape each
 * other and the title, the tidy-up on saving, change tracking, photos and reminder events. Each
 * test works on the fixture's newly created data file, so counts and queries without a filter can
 * assume that no other contacts are stored. The usual path is to build a contact, save it, load a
 * second object by its ID and compare, which checks what reached the database and not what is
 * still in memory. The reminder tests install a recorder that turns calls into strings, so order
 * and arguments are compared together.
 */
#include "ContactTestSupport.h"
#include "RecordTestSupport.h"
#include "Note.h"
#include "ycContactTypes.h"
#include "util/ycDateTime.h"
#include "util/ycMsgBoxRecorder.h"
#include "ycRecycleBin.h"

#include <functional>
#include <vector>

namespace {

// The Chinese literals are read as UTF-8 bytes, so this source has to stay in that encoding for
// the name tests to mean anything.
QString U(const char *utf8)
{
    return QString::fromUtf8(utf8);
}

using ContactRecord = ContactFileTest;

TEST_F(ContactRecord, NewContactDefaults)
{
    // Both options are set before Create, because a new contact takes its country and title order
    // from them at that moment. The one default country goes into the home and the business
    // address alike.
    TOptions::Instance().SetDefaultCountry(QStringLiteral("Canada"));
    TOptions::Instance().SetDefaultContactTitleOrder(ctoCompany);
    auto contact = TContact::Create();
    EXPECT_EQ(contact->GetGender(), cgUnspecified);
    EXPECT_EQ(contact->GetMailingAddressType(), matBusiness);
    EXPECT_EQ(contact->GetHomeCountry(), QStringLiteral("Canada"));
    EXPECT_EQ(contact->GetBusinessCountry(), QStringLiteral("Canada"));
    EXPECT_EQ(contact->GetBirthdayCalendarID(), GregorianID);
    EXPECT_EQ(contact->GetAnniversaryCalendarID(), GregorianID);
    EXPECT_FALSE(contact->GetRemindBirthday());
    EXPECT_EQ(contact->GetFullNameOrder(), fnoOther);
    EXPECT_EQ(contact->GetTitleOrder(), ctoCompany);
    // Filling in defaults doesn't count as an edit, so a new contact nobody has touched isn't
    // reported as changed.
    EXPECT_FALSE(contact->GetModified());

    // The calendar manager's default calendar, once it is installed.
    TContact::SetDefaultCalendarIDProvider([] { return LunarID; });
    // The provider is static and would carry over into later tests if the fixture's TearDown
    // didn't clear it.
    EXPECT_EQ(TContact::Create()->GetAnniversaryCalendarID(), LunarID);
}

TEST_F(ContactRecord, PartsComposeTheFullNameTitleAndInitials)
{
    auto contact = TContact::Create();
    contact->SetFirstName(QStringLiteral("Ann"));
    contact->SetLastName(QStringLiteral("Lee"));
    // Composing from the parts also records the order it used: the contact starts with fnoOther
    // and now has a real order.
    EXPECT_EQ(contact->GetFullNameOrder(), fnoFirstMiddleLast);
    EXPECT_EQ(contact->GetFullName(), QStringLiteral("Ann Lee"));
    EXPECT_EQ(contact->GetTitle(), QStringLiteral("Ann Lee"));
    // The title order has followed too, so from here on a change to the full name shows in the
    // title.
    EXPECT_EQ(contact->GetTitleOrder(), ctoFullName);
    contact->SetFullNameOrder(fnoLastCommaFirstMiddle);
    // The space before the comma belongs to this order, and the tight order below leaves it out.
    // Checking the title and not the full name also shows that a new order passes through to the
    // title.
    EXPECT_EQ(contact->GetTitle(), QStringLiteral("Lee ,Ann"));
    contact->SetFullNameOrder(fnoLastCommaFirstMiddleTight);
    EXPECT_EQ(contact->GetTitle(), QStringLiteral("Lee,Ann"));
    // Without the Chinese name options no initials are built, so both indexes stay empty.
    EXPECT_EQ(contact->GetFullNameAbbr(), QString());
    EXPECT_EQ(contact->GetTitleAbbr(), QString());
    // The choices begin with the plain first-last form, although the contact itself is now set to
    // a last-name-first order.
    EXPECT_EQ(contact->GetFullNameChoices().first(), QStringLiteral("Ann Lee"));
}

TEST_F(ContactRecord, ChineseNamesAreComposedAndIndexedByInitials)
{
    UseChineseNames();
    auto contact = TContact::Create();
    contact->SetLastName(U("王"));
    contact->SetFirstName(U("小明"));
    EXPECT_EQ(contact->GetFullNameOrder(), fnoLastFirstMiddleTight);
    EXPECT_EQ(contact->GetFullName(), U("王小明"));
    // Each reading gives one letter per character, here W, X and M, and is enclosed in semicolons.
    EXPECT_EQ(contact->GetFullNameAbbr(), QStringLiteral(";WXM;"));
    EXPECT_EQ(contact->GetTitleAbbr(), QStringLiteral(";WXM;"));

    contact->SetLastName(U("长孙"));
    contact->SetFirstName(U("无忌"));
    EXPECT_EQ(contact->GetFullName(), U("长孙无忌"));
    // The character 长 can be read chang or zhang, so the full name is indexed under both CSWJ and
    // ZSWJ, one after the other between semicolons. The title index keeps a single reading.
    EXPECT_EQ(contact->GetFullNameAbbr(), QStringLiteral(";CSWJ;ZSWJ;"));
    EXPECT_EQ(contact->GetTitleAbbr(), QStringLiteral(";ZSWJ;"));

    // Both indexes are stored, for the record views' quick filter.
    auto stored = Saved(std::move(contact));
    EXPECT_EQ(stored->GetFullNameAbbr(), QStringLiteral(";CSWJ;ZSWJ;"));
}

TEST_F(ContactRecord, TypedChineseNameIsSplitAtItsSurname)
{
    UseChineseNames();
    auto contact = TContact::Create();
    // Cutting after the first character would give 欧 and 阳小明. The surname list set by
    // UseChineseNames knows 欧阳 as one surname, so the cut comes after two characters.
    contact->SetFullName(U("欧阳小明"));
    EXPECT_EQ(contact->GetLastName(), U("欧阳"));
    EXPECT_EQ(contact->GetFirstName(), U("小明"));
    EXPECT_EQ(contact->GetMiddleName(), QString());
    EXPECT_EQ(contact->GetFullName(), U("欧阳小明"));
    EXPECT_EQ(contact->GetFullNameAbbr(), QStringLiteral(";OYXM;"));
    EXPECT_EQ(contact->GetTitle(), U("欧阳小明"));
}

TEST_F(ContactRecord, TypedFullNameIsNotComposedAgainNorAreTypedPartsSplit)
{
    // Kind 1 is entry of the whole name, and the first-last order tells the splitter which end the
    // first name is on.
    TOptions::Instance().SetEnterContactNameKind(1);
    TOptions::Instance().SetDefaultEngFullNameOrder(fnoFirstLast);
    auto contact = TContact::Create();
    contact->SetFullName(QStringLiteral("Ann Mary Lee"));
    EXPECT_EQ(contact->GetFirstName(), QStringLiteral("Ann"));
    // The split is made at the first space: "Ann" is the first name and all the rest, "Mary Lee",
    // the last name. No middle name is taken out.
    EXPECT_EQ(contact->GetLastName(), QStringLiteral("Mary Lee"));
    // Composing would have set the order it composed in.
    EXPECT_EQ(contact->GetFullNameOrder(), fnoOther);

    contact->SetFirstName(QStringLiteral("Jo Ann"));
    // Changing a part composes the name again, from "Jo Ann" and the last name "Mary Lee" kept
    // from the split.
    EXPECT_EQ(contact->GetFullName(), QStringLiteral("Jo Ann Mary Lee"));
    // The composed name must not be split in turn. A split of "Jo Ann Mary Lee" at its first space
    // would leave "Jo" as the first name and push "Ann" into the last name.
    EXPECT_EQ(contact->GetFirstName(), QStringLiteral("Jo Ann"));
    EXPECT_EQ(contact->GetMiddleName(), QString());
}

TEST_F(ContactRecord, WithoutAnyNameOrderTypedNamesAndPartsAreKept)
{
    UseChineseNames();
    // This has to follow UseChineseNames, which sets a real order. With fnoOther neither direction
    // works: a typed name isn't split into parts, and changed parts don't overwrite a typed name.
    TOptions::Instance().SetDefaultFullNameOrder(fnoOther);
    auto contact = TContact::Create();
    contact->SetLastName(U("王"));
    contact->SetFirstName(U("小明"));
    contact->SetFullName(U("王老师"));
    EXPECT_EQ(contact->GetLastName(), U("王"));
    EXPECT_EQ(contact->GetFirstName(), U("小明"));
    contact->SetFirstName(U("大明"));
    // The first name is now 大明, yet the typed 王老师 stays, since there is no order to compose the
    // parts in.
    EXPECT_EQ(contact->GetFullName(), U("王老师"));

    // Clearing every part still clears the name.
    contact->SetFirstName(QString());
    contact->SetLastName(QString());
    EXPECT_EQ(contact->GetFullName(), QString());
}

TEST_F(ContactRecord, CopyNameFollowsIntoTheTitle)
{
    auto contact = TContact::Create();
    contact->SetFirstName(QStringLiteral("Ann"));
    contact->SetLastName(QStringLiteral("Lee"));
    contact->MakeCopyName();
    EXPECT_EQ(contact->GetFullName(), QStringLiteral("Copy of Ann Lee"));
    EXPECT_EQ(contact->GetTitle(), QStringLiteral("Copy of Ann Lee"));

    auto company = TContact::Create();
    company->SetCompany(QStringLiteral("Acme"));
    company->SetTitleOrder(ctoCompany);
    company->MakeCopyName();
    // There is no full name to mark as a copy, so it stays empty and doesn't become a bare "Copy
    // of". The mark shows in the title, which comes from the company here.
    EXPECT_EQ(company->GetFullName(), QString());
    EXPECT_EQ(company->GetTitle(), QStringLiteral("Copy of Acme"));
}

// --- the save tidy-up ---------------------------------------------------------------------

TEST_F(ContactRecord, FilledSlotsMoveForwardInEveryGroup)
{
    auto contact = TContact::Create();
    contact->SetTitle(QStringLiteral("Ann"));
    // Each group lists field names in slot order. The indexes used below need at least four slots
    // in a group.
    const QList<QStringList> &groups = TContact::SlotGroups();
    for (const QStringList &group : groups) {
        // Slots 1 and 3 are filled and slots 0 and 2 left empty, so each group has a gap before
        // and between its values. After saving, 555 is in slot 0 and 777 in slot 1: the values
        // move up but keep their order.
        contact->FieldByName(group[1]).SetAsString(QStringLiteral("555"));
        contact->FieldByName(group[3]).SetAsString(QStringLiteral("777"));
    }
    auto stored = Saved(std::move(contact));
    for (const QStringList &group : groups) {
        EXPECT_EQ(stored->FieldByName(group[0]).AsString(), QStringLiteral("555")) << group[0].toStdString();
        EXPECT_EQ(stored->FieldByName(group[1]).AsString(), QStringLiteral("777")) << group[1].toStdString();
        EXPECT_EQ(stored->FieldByName(group[2]).AsString(), QString());
        EXPECT_EQ(stored->FieldByName(group[3]).AsString(), QString());
    }
}

TEST_F(ContactRecord, UnmodifiedContactKeepsItsGaps)
{
    auto contact = TContact::Create();
    contact->SetTitle(QStringLiteral("Ann"));
    contact->Save();
    // The gap is made by SQL because saving a changed contact would close it. The contact is
    // loaded only afterwards, so it sees the gap but has no edits of its own.
    Exec(QStringLiteral("UPDATE T_Contact SET C_Email2 = 'ann@example.org' WHERE C_ID = %1").arg(contact->GetID()));
    auto stored = TContact::Create(contact->GetID());
    stored->Save();
    // Had the tidy-up run, the address would have moved out of C_Email2.
    EXPECT_EQ(ValueOf(QStringLiteral("SELECT C_Email2 FROM T_Contact")).toString(), QStringLiteral("ann@example.org"));
}

TEST_F(ContactRecord, ReminderWithoutDateIsCleared)
{
    auto contact = TContact::Create();
    contact->SetTitle(QStringLiteral("Ann"));
    // This reminder has no birthday to go with it, while the anniversary one below has its date.
    // Saving must switch off the first and leave the second alone.
    contact->SetRemindBirthday(true);
    contact->SetRemindAnniversary(true);
    contact->SetAnniversary(EncodeDate(1990, 6, 1));
    auto stored = Saved(std::move(contact));
    EXPECT_FALSE(stored->GetRemindBirthday());
    EXPECT_TRUE(stored->GetRemindAnniversary());
}

// --- remembered values ---------------------------------------------------------------------

TEST_F(ContactRecord, ChangesAreMeasuredFromTheLastLoadOrSave)
{
    auto contact = TContact::Create();
    contact->SetTitle(QStringLiteral("Ann Lee"));
    contact->SetBirthday(EncodeDate(1990, 6, 1));
    contact->SetRemindBirthday(true);
    // A contact that was never saved is measured against its initial values, so everything set
    // above counts as changed.
    EXPECT_TRUE(contact->IsTitleChanged());
    EXPECT_TRUE(contact->IsBirthdayChanged());
    EXPECT_TRUE(contact->IsRemindBirthdayChanged());
    EXPECT_FALSE(contact->IsAnniversaryChanged());
    contact->Save();
    // Saving makes the current values the new starting point, in the same object and without a
    // reload.
    EXPECT_FALSE(contact->IsTitleChanged());
    EXPECT_FALSE(contact->IsBirthdayChanged());
    EXPECT_FALSE(contact->IsRemindBirthdayChanged());

    auto stored = TContact::Create(contact->GetID());
    stored->SetTitle(QStringLiteral("ANN LEE"));
    // Titles are compared without regard to case, which is why a change of case alone raises no
    // reminder update in RemindersFollowTheSave.
    EXPECT_FALSE(stored->IsTitleChanged());
    // A TDateTime counts days, so adding 0.5 means noon of the same day. Just the day is compared.
    stored->SetBirthday(EncodeDate(1990, 6, 1) + 0.5);
    EXPECT_FALSE(stored->IsBirthdayChanged());
    stored->SetBirthday(EncodeDate(1990, 6, 2));
    EXPECT_TRUE(stored->IsBirthdayChanged());
    // The stored date is put back first, so that the calendar is the one difference left for the
    // next check.
    stored->SetBirthday(EncodeDate(1990, 6, 1));
    stored->SetBirthdayCalendarID(LunarID);
    EXPECT_TRUE(stored->IsBirthdayChanged());
    stored->SetAnniversary(EncodeDate(2000, 1, 1));
    EXPECT_TRUE(stored->IsAnniversaryChanged());
}

// --- photos --------------------------------------------------------------------------------

TEST_F(ContactRecord, PhotosAreSavedInListOrder)
{
    auto contact = TContact::Create();
    contact->SetTitle(QStringLiteral("Ann"));
    TContactPhotos &photos = contact->GetPhotos();
    photos.Add(QStringLiteral("/p/one.jpg"), QStringLiteral("first"));
    // The apostrophe would end an SQL string literal early if the comment went into the statement
    // unescaped.
    photos.Add(QStringLiteral("/p/two.jpeg"), QStringLiteral("it's me"));
    // With no extension to take a type from, this photo is stored with an empty type.
    photos.Add(QStringLiteral("/p/three"));
    contact->Save();
    EXPECT_FALSE(contact->GetModified());

    auto stored = TContact::Create(contact->GetID());
    EXPECT_EQ(stored->GetPhotos().GetCount(), 3);
    // The count above has already read the photo list, so this also shows that reading it doesn't
    // mark the contact as modified.
    EXPECT_FALSE(stored->GetModified());
    // Removing the first photo leaves a hole at the front. The save must number the remaining two
    // 1 and 2, not 2 and 3.
    stored->GetPhotos().Delete(0);
    EXPECT_TRUE(stored->GetModified());
    stored->Save();

    const QString id = QString::number(contact->GetID());
    EXPECT_EQ(Count(QStringLiteral("T_ContactPhoto"), QStringLiteral("C_ContactID = ") + id), 2);
    // One string holds both rows as order, path, type, relative flag and photo data. The ifnull is
    // needed because joining NULL with || makes the whole row NULL, and group_concat would then
    // drop it without notice.
    EXPECT_EQ(ValueOf(QStringLiteral("SELECT group_concat(C_Order || ':' || C_PhotoFilePathName || ':' || "
                                     "C_PhotoType || ':' || C_IsRelativePath || ':' || ifnull(C_Photo, 'null'), '|') "
                                     "FROM (SELECT * FROM T_ContactPhoto ORDER BY C_Order)"))
                  .toString(),
              QStringLiteral("1:/p/two.jpeg:jpeg:0:null|2:/p/three::0:null"));

    auto reloaded = TContact::Create(contact->GetID());
    ASSERT_EQ(reloaded->GetPhotos().GetCount(), 2);
    EXPECT_EQ(reloaded->GetPhotos().GetItem(0)->GetComment(), QStringLiteral("it's me"));
    // A photo that is edited in place has to report to its contact, or the change would be lost at
    // the next save.
    reloaded->GetPhotos().GetItem(1)->SetComment(QStringLiteral("new"));
    EXPECT_TRUE(reloaded->GetModified());
}

TEST_F(ContactRecord, CopyTakesThePhotos)
{
    auto contact = TContact::Create();
    contact->SetTitle(QStringLiteral("Ann"));
    contact->GetPhotos().Add(QStringLiteral("/p/one.jpg"), QStringLiteral("first"));
    contact->Save();
    // The source is loaded afresh, so the photos to copy come from the file and not from the
    // object they were added to.
    auto stored = TContact::Create(contact->GetID());
    auto copy = TContact::CreateCopy(*stored, false);
    // With its ID cleared the copy is saved as a contact of its own, so the photo row then exists
    // twice.
    copy->ClearID();
    copy->Save();
    EXPECT_EQ(Count(QStringLiteral("T_ContactPhoto"), QStringLiteral("C_Comment = 'first'")), 2);
    // Assigning from a different record type is refused with an exception.
    EXPECT_THROW(copy->Assign(*TNote::Create()), EAssertionFailed);
}

// --- reminder events -----------------------------------------------------------------------

class RecordingReminders : public IContactReminderEvents
{
public:
    // The kind is written as its number: in the expected strings 1 is the birthday and 2 the
    // anniversary.
    void CreateEvent(TContact &, TContactReminderKind kind, qint64 minutes) override
    {
        calls << QStringLiteral("create %1 %2").arg(kind).arg(minutes);
    }
    void UpdateEvent(TContact &, TContactReminderKind kind, qint64 minutes) override
    {
        calls << QStringLiteral("update %1 %2").arg(kind).arg(minutes);
    }
    void DeleteEvent(TContact &, TContactReminderKind kind) override { calls << QStringLiteral("delete %1").arg(kind); }
    void PurgeEvents(int contactID) override
    {
        calls << QStringLiteral("purge %1").arg(contactID);
        // The hook is optional, and calling an empty std::function would throw. The call is
        // recorded first, so it is listed even if the hook fails.
        if (onPurge)
            onPurge(contactID);
    }
    QStringList calls;
    std::function<void(int)> onPurge;
};

TEST_F(ContactRecord, RemindersFollowTheSave)
{
    RecordingReminders reminders;
    // The mapper works with a pointer to this local object, which has to live as long as contacts
    // are being saved. TearDown resets the pointer for the next test.
    TContactMapper::SetReminderEvents(&reminders);
    // Days are handed over as minutes: 3 * 1440 = 4320 for the birthday and 7 * 1440 = 10080 for
    // the anniversary.
    TOptions::Instance().SetDefaultRemindBirthdayBeforeDays(3);
    TOptions::Instance().SetDefaultRemindAnniversaryBeforeDays(7);

    auto contact = TContact::Create();
    contact->SetTitle(QStringLiteral("Ann"));
    contact->Save();
    // A contact without reminders causes no calls at all, not even a delete.
    EXPECT_EQ(reminders.calls, QStringList());

    contact->SetBirthday(EncodeDate(1990, 6, 1));
    contact->SetRemindBirthday(true);
    contact->Save();
    EXPECT_EQ(reminders.calls, QStringList{QStringLiteral("create 1 4320")});

    // The list is emptied before each further save, so it holds the calls of that save alone.
    reminders.calls.clear();
    contact->SetAnniversary(EncodeDate(2015, 9, 12));
    contact->SetRemindAnniversary(true);
    contact->SetTitle(QStringLiteral("Ann Lee"));
    contact->Save();
    // The new title touches the existing birthday event, so it is updated, while the anniversary
    // event is created for the first time. The birthday comes first.
    EXPECT_EQ(reminders.calls, (QStringList{QStringLiteral("update 1 4320"), QStringLiteral("create 2 10080")}));

    reminders.calls.clear();
    contact->SetBirthday(EncodeDate(1990, 6, 2));
    contact->SetRemindAnniversary(false);
    contact->Save();
    // A moved date updates its event, and a reminder switched off deletes it.
    EXPECT_EQ(reminders.calls, (QStringList{QStringLiteral("update 1 4320"), QStringLiteral("delete 2")}));

    reminders.calls.clear();
    contact->SetTitle(QStringLiteral("ANN LEE"));
    // The hobby is a real change to save, but neither it nor a title that differs in case alone
    // concerns an event, so nothing is called.
    contact->FieldByName(QStringLiteral("C_Hobby")).SetAsString(QStringLiteral("chess"));
    contact->Save();
    EXPECT_EQ(reminders.calls, QStringList());
}

// Without the event model the events still go, with their own rows, and an
// event in the recycle bin (whose contact no longer reminds of it) as well.
TEST_F(ContactRecord, PurgeTakesPhotosAndReminderEvents)
{
    auto contact = TContact::Create();
    contact->SetTitle(QStringLiteral("Ann"));
    contact->SetBirthday(EncodeDate(1990, 6, 1));
    contact->SetRemindBirthday(true);
    contact->GetPhotos().Add(QStringLiteral("/p/one.jpg"));
    contact->Save();
    // No listener is installed here, so the events are inserted by hand. Event 500 is for the
    // birthday; 501 is for the anniversary, which this contact doesn't remind of, and lies in the
    // recycle bin.
    InsertContactEvent(Connection(), 500, contact->GetID(), 1, false);
    InsertContactEvent(Connection(), 501, contact->GetID(), 2, true);

    contact->Delete(); // to the recycle bin: photos and events stay
    EXPECT_EQ(Count(QStringLiteral("T_ContactPhoto"), QStringLiteral("1=1")), 1);
    EXPECT_EQ(Count(QStringLiteral("T_Event"), QStringLiteral("1=1")), 2);

    contact->Delete(); // purged
    EXPECT_EQ(Count(QStringLiteral("T_Contact"), QStringLiteral("1=1")), 0);
    for (const char *table : {"T_ContactPhoto", "T_Event", "T_EventAttachment", "T_DeletedEventItem"})
        EXPECT_EQ(Count(QLatin1String(table), QStringLiteral("1=1")), 0) << table;
    // Folder rows are matched by the two event IDs, since the events' rows there must go as well.
    EXPECT_EQ(Count(QStringLiteral("T_InfoFolder"), QStringLiteral("C_InfoID IN (500, 501)")), 0);
}

// Both purges hand the events to the event model inside their transaction,
// while the contact row is still there, and only for contacts with events.
TEST_F(ContactRecord, PurgesHandTheEventsToTheEventModelFirst)
{
    // Message boxes are collected so that the last check can show that neither purge raised one.
    TMsgBoxRecorder boxes;
    RecordingReminders reminders;
    TContactMapper::SetReminderEvents(&reminders);
    QStringList rowsAtPurge;
    reminders.onPurge = [&](int contactID) {
        // Counts the contact's row at the moment of the call: "1" proves that the events are
        // handed over before the contact is deleted.
        rowsAtPurge << QString::number(Count(QStringLiteral("T_Contact"), QStringLiteral("C_ID = %1").arg(contactID)));
        // The first two statements clear their tables for all contacts, but the last is limited to
        // the contact being purged. Ben's event therefore is still in T_Event after Ann's purge
        // and has to be found by the second one.
        Exec(QStringLiteral("DELETE FROM T_EventAttachment"));
        Exec(QStringLiteral("DELETE FROM T_DeletedEventItem"));
        Exec(QStringLiteral("DELETE FROM T_Event WHERE C_AnniversaryContactID = %1").arg(contactID));
    };
    std::vector<TContact::TPtr> contacts;
    for (const char *title : {"Ann", "Ben", "Cid"}) {
        contacts.push_back(TContact::Create());
        contacts.back()->SetTitle(QLatin1String(title));
        contacts.back()->Save();
        // The first Delete moves the contact to the recycle bin, so a later one, or emptying the
        // bin, purges it.
        contacts.back()->Delete();
    }
    // Ann has a live event, Ben one in the recycle bin and Cid none, which covers the three cases
    // the purges must tell apart.
    InsertContactEvent(Connection(), 500, contacts[0]->GetID(), 1, false);
    InsertContactEvent(Connection(), 501, contacts[1]->GetID(), 2, true);

    contacts[0]->Delete();
    EXPECT_EQ(reminders.calls, QStringList{QStringLiteral("purge %1").arg(contacts[0]->GetID())});
    // Ann is already gone, so emptying the bin takes Ben and Cid, and just Ben adds a call.
    ASSERT_TRUE(TRecycleBinManager::EmptyInfoType(TContact::StaticInfoClass().GetInfoTypeID()));
    EXPECT_EQ(reminders.calls, (QStringList{QStringLiteral("purge %1").arg(contacts[0]->GetID()),
                                            QStringLiteral("purge %1").arg(contacts[1]->GetID())}))
        << "none for a contact without events";
    EXPECT_EQ(rowsAtPurge, (QStringList{QStringLiteral("1"), QStringLiteral("1")}));
    EXPECT_EQ(Count(QStringLiteral("T_Contact"), QStringLiteral("1=1")), 0);
    EXPECT_TRUE(boxes.Boxes().isEmpty()) << boxes.LastText().toStdString();
}

TEST_F(ContactRecord, LinkedContactsOfARecord)
{
    auto contact = TContact::Create();
    contact->SetTitle(QStringLiteral("Ann Lee"));
    contact->Save();
    auto note = TNote::Create();
    note->SetName(QStringLiteral("Meeting"));
    note->GetContacts().Add(contact->GetID(), contact->GetName());
    note->Save();
    // The search starts from the note: its type and ID together say whose linked contacts are
    // wanted.
    const IDataSetSourcePtr rows = TContactGateway::FindLinkedContacts(note->GetInfoTypeID(), note->GetID(), ckReadOnly);
    TDataSet &dataSet = rows->GetDataSet();
    ASSERT_EQ(dataSet.RecordCount(), 1);
    EXPECT_EQ(dataSet.FieldByName(QStringLiteral("C_Title")).AsString(), QStringLiteral("Ann Lee"));
}

} // namespace
