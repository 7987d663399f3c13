// The sample data file, built in a temporary folder and read back through
// the record classes and plain queries.
#include "DataFileTestSupport.h"
#include "CalendarMgr.h"
#include "CalendarRegistry.h"
#include "Contact.h"
#include "DemoDataBuilder.h"
#include "DemoDataTables.h"
#include "richtext/ycRichDocContainer.h"
#include "Diary.h"
#include "EmailAccount.h"
#include "EventRecord.h"
#include "EventTaskGateways.h"
#include "LunarCalendar.h"
#include "Note.h"
#include "Password.h"
#include "StickyNote.h"
#include "TaskRecord.h"
#include "ycContactTypes.h"
#include "util/ycDateTime.h"
#include "util/ycDateUtils.h"
#include "util/ycException.h"
#include "ycInfoTypes.h"
#include "ycLocal.h"

#include <QFile>

namespace {

// Row can be any of the sample's row types that carry a filing. One entry comes out per row in the
// same order, so the size of the result is also the number of rows, which the record counts below
// rely on.
template <class Row>
std::vector<TDemoFiling> FilingsOf(const std::vector<Row> &rows)
{
    std::vector<TDemoFiling> filings;
    for (const Row &row : rows)
        filings.push_back(row.filing);
    return filings;
}

// The sample's own events, then the birthday events its contacts' reminders
// made, which are moved into their folder.
std::vector<TDemoFiling> EventFilings()
{
    std::vector<TDemoFiling> filings = FilingsOf(DemoEvents());
    // Both conditions are needed: a year of 0 stands for a contact without a birthday, and a
    // birthday without the reminder adds no event here. Each such contact adds one filing with a
    // folder and no categories, so it raises the expected folder count by one and the category
    // count by none. The birthday folder test further down applies the same condition, so the two
    // must change together.
    for (const TDemoContact &row : DemoContacts())
        if (row.birthday.year != 0 && row.remindBirthday)
            filings.push_back({BirthdayEventFolder, {}});
    return filings;
}

// Fixture for building the sample with the clock held at 9:30 on 15 March 2026. The dates written
// out in the tests are worked out from that day, so moving the clock means recalculating them.
class DemoDataTest : public DataFileTest
{
protected:
    void SetUp() override
    {
        DataFileTest::SetUp();
        SetNowProvider([] { return EncodeDateTime(2026, 3, 15, 9, 30, 0, 0); });
        fileName = Path(QStringLiteral("Demo.hef"));
    }
    void TearDown() override
    {
        // The base class frees the data file while the fixed clock is still in place. The empty
        // provider afterwards keeps the fixed time from reaching later tests in the same process.
        DataFileTest::TearDown();
        SetNowProvider({});
    }

    // Building only writes the file. It is then opened through the shared data file instance,
    // which Scalar, IDOf and the record classes read from, so a test calls this before using them.
    void BuildAndOpen()
    {
        TDemoDataBuilder::Build(fileName);
        DataFile()->OpenFile(fileName, QString());
    }
    // Gives the first field of the first row, or an invalid QVariant when the query finds nothing.
    // Callers convert the result at once, so a missing row reads as 0 or as an empty string. The
    // value is taken out before rows, which the data set reference depends on, goes out of scope.
    static QVariant Scalar(const QString &sql)
    {
        IDataSetSourcePtr rows = DataFile()->GetConnection()->OpenQuery(sql, ckReadOnly);
        TDataSet &dataSet = rows->GetDataSet();
        return dataSet.IsEmpty() ? QVariant() : dataSet.Field(0).Value();
    }
    // The lookup result is used without a null check, so the name must be that of a registered
    // record class.
    static int TypeID(const char *className)
    {
        return TInfoClass::FindByClassName(QString::fromLatin1(className))->GetInfoTypeID();
    }
    // Finds a record by a text the sample gives it, since the ids are only known once the file is
    // built. It returns 0 when no row matches, and just the first row when several do, so the text
    // should be unique within its table.
    static int IDOf(const char *table, const char *nameColumn, const char *name)
    {
        QString literal = QString::fromUtf8(name);
        // A quote inside an SQL literal has to be doubled: "Mum and Dad's" goes into the query as
        // "Mum and Dad''s". Without this the literal would end at the apostrophe and the query
        // would fail.
        literal.replace(u'\'', QStringLiteral("''"));
        // The three texts go into one arg() call, which fills all the places in a single pass.
        // With chained calls, a percent sign and digit inside an earlier text could be taken for a
        // place still to be filled.
        return Scalar(QStringLiteral("SELECT C_ID FROM %1 WHERE %2 = '%3'")
                          .arg(QLatin1String(table), QLatin1String(nameColumn), literal))
            .toInt();
    }

    // Only a path until a test builds something there; SetUp doesn't create the file.
    QString fileName;
};

// --- every record type the sample holds ------------------------------------------------

struct DemoRecordType
{
    // Used to look up the type id and also as the suffix of the test's name, so it must be unique
    // in the list and made of characters Google Test accepts in names.
    const char *className;
    const char *table;
    // A plain function pointer, which a lambda without captures converts to. It is called inside
    // the test body, so listing the parameters doesn't read the sample tables.
    std::vector<TDemoFiling> (*filings)();
};

class DemoRecordTypeTest : public DemoDataTest, public ::testing::WithParamInterface<DemoRecordType>
{
protected:
    // The link tables are shared by the record types, so the type id has to be part of the filter.
    // The default condition 1=1 is true for every row and keeps the AND valid when the caller has
    // nothing to add.
    int Links(const char *linkTable, const QString &condition = QStringLiteral("1=1")) const
    {
        return Scalar(QStringLiteral("SELECT COUNT(*) FROM %1 WHERE C_InfoTypeID = %2 AND %3")
                          .arg(QLatin1String(linkTable))
                          .arg(TypeID(GetParam().className))
                          .arg(condition))
            .toInt();
    }
};

TEST_P(DemoRecordTypeTest, EveryRowIsALiveRecordFiledInItsFolderAndCategories)
{
    BuildAndOpen();
    const std::vector<TDemoFiling> filings = GetParam().filings();
    int inSubFolders = 0;
    int categories = 0;
    for (const TDemoFiling &filing : filings) {
        // A null folder means that the record belongs in its type's root folder.
        inSubFolders += filing.folder ? 1 : 0;
        categories += int(filing.categories.size());
    }
    // With an empty table the counts below would compare 0 with 0 and prove nothing.
    ASSERT_FALSE(filings.empty());
    const QString table = QString::fromLatin1(GetParam().table);
    EXPECT_EQ(Scalar(QStringLiteral("SELECT COUNT(*) FROM %1 WHERE C_DeletedFlag = 0").arg(table)).toInt(),
              int(filings.size()));
    // The total must equal the live count above, which rules out extra rows marked as deleted.
    EXPECT_EQ(Scalar(QStringLiteral("SELECT COUNT(*) FROM %1").arg(table)).toInt(), int(filings.size()));

    // One folder link per record, into the named folder or the type's root.
    EXPECT_EQ(Links("T_InfoFolder"), int(filings.size()));
    // The right number of links could still hide one record with two and another with none.
    // Finding no record without a link, together with the equal count above, means that each has
    // exactly one.
    EXPECT_EQ(Scalar(QStringLiteral("SELECT COUNT(*) FROM %1 WHERE C_ID NOT IN (SELECT C_InfoID FROM "
                                    "T_InfoFolder WHERE C_InfoTypeID = %2)")
                         .arg(table)
                         .arg(TypeID(GetParam().className)))
                  .toInt(),
              0);
    const int root = TInfoTypeMgr::Instance().GetRootFolderID(TypeID(GetParam().className));
    // Records without a named folder are linked to the root, so the links to other folders must
    // match the filings that name one. With 10 filings of which 7 name a folder, 7 links would
    // point away from the root and 3 to it.
    EXPECT_EQ(Links("T_InfoFolder", QStringLiteral("C_FolderID <> %1").arg(root)), inSubFolders);
    EXPECT_EQ(Links("T_InfoCategory"), categories);
}

// Events take their filings from EventFilings, not straight from DemoEvents, because T_Event also
// holds the birthday events made for contacts. The last argument names each test after its class.
INSTANTIATE_TEST_SUITE_P(
    AllTypes, DemoRecordTypeTest,
    ::testing::Values(DemoRecordType{"TNote", "T_Note", [] { return FilingsOf(DemoNotes()); }},
                      DemoRecordType{"TPassword", "T_Password", [] { return FilingsOf(DemoPasswords()); }},
                      DemoRecordType{"TSoftRegCode", "T_SoftRegCode", [] { return FilingsOf(DemoSoftRegCodes()); }},
                      DemoRecordType{"TEmailAccount", "T_EmailAccount",
                                     [] { return FilingsOf(DemoEmailAccounts()); }},
                      DemoRecordType{"TFTPAccount", "T_FTPAccount", [] { return FilingsOf(DemoFTPAccounts()); }},
                      DemoRecordType{"TFavoriteURL", "T_FavoriteURL", [] { return FilingsOf(DemoFavoriteURLs()); }},
                      DemoRecordType{"TDiary", "T_Diary", [] { return FilingsOf(DemoDiaries()); }},
                      DemoRecordType{"TStickyNote", "T_StickyNote", [] { return FilingsOf(DemoStickyNotes()); }},
                      DemoRecordType{"TContact", "T_Contact", [] { return FilingsOf(DemoContacts()); }},
                      DemoRecordType{"TEvent", "T_Event", EventFilings},
                      DemoRecordType{"TTask", "T_Task", [] { return FilingsOf(DemoTasks()); }}),
    [](const auto &info) { return std::string(info.param.className); });

// --- contents read back -----------------------------------------------------------------

TEST_F(DemoDataTest, FolderTreesKeepTheirNesting)
{
    BuildAndOpen();
    // Follows the chain upwards: the classmates' folder lies in the friends' folder, and that one
    // lies directly in the contacts' root.
    const int friends = IDOf("T_Folder", "C_Name", "Friends 朋友");
    EXPECT_EQ(Scalar(QStringLiteral("SELECT C_ParentID FROM T_Folder WHERE C_Name = 'Classmates 同学'")).toInt(),
              friends);
    EXPECT_EQ(Scalar(QStringLiteral("SELECT C_ParentID FROM T_Folder WHERE C_ID = %1").arg(friends)).toInt(),
              TInfoTypeMgr::Instance().GetRootFolderID(TypeID("TContact")));
    EXPECT_EQ(Scalar(QStringLiteral("SELECT C_InfoTypeID FROM T_Folder WHERE C_Name = 'Programming 编程'")).toInt(),
              TypeID("TFavoriteURL"));
}

TEST_F(DemoDataTest, TextsSurviveInBothScripts)
{
    BuildAndOpen();
    // The note is picked by position, so reordering the sample notes can put a rich text note
    // here, and its raw bytes would then no longer equal the plain content.
    const TDemoNote &row = DemoNotes().at(2); // a note of plain text, as older files hold them
    auto note = TNote::Create(IDOf("T_Note", "C_Title", row.title));
    EXPECT_EQ(note->GetName(), QString::fromUtf8(row.title));
    EXPECT_EQ(QString::fromUtf8(note->GetContentField()->AsBytes()), QString::fromUtf8(row.content));
    EXPECT_EQ(note->GetFolders().GetNamesText(), QString::fromUtf8(row.filing.folder));
}

TEST_F(DemoDataTest, TheFirstNoteIsRichText)
{
    BuildAndOpen();
    const TDemoNote &row = DemoNotes().front();
    auto note = TNote::Create(IDOf("T_Note", "C_Title", row.title));
    const TycRichDocContent content = TycRichDocContainer::Read(note->GetContentField()->AsBytes());
    // Fatal on failure, because the checks on the HTML and the pictures mean nothing unless the
    // bytes were read as a document.
    ASSERT_EQ(content.Status, TycRichDocStatus::Document);
    for (const char *part : {"<h2", "<ul>", "<ol>", "<table", "Mum says"})
        EXPECT_TRUE(content.Html.contains(QString::fromUtf8(part))) << part;
    ASSERT_EQ(content.Pictures.size(), 1);
    EXPECT_EQ(content.Pictures.at(0).Format, QByteArray("jpeg"));
    // The text must mention the stored picture by its name; otherwise the picture would be in the
    // container with nothing in the text referring to it.
    EXPECT_TRUE(content.Html.contains(content.Pictures.at(0).Name));
}

TEST_F(DemoDataTest, SecretsAreScrambledInTheFileAndClearThroughTheirRecords)
{
    BuildAndOpen();
    const TDemoPassword &row = DemoPasswords().front();
    const int id = IDOf("T_Password", "C_Title", row.title);
    // Plain SQL goes round the record class and so shows the text as it is stored. Reading the
    // same field through TPassword below must give the clear text back.
    const QString stored =
        Scalar(QStringLiteral("SELECT C_Password FROM T_Password WHERE C_ID = %1").arg(id)).toString();
    // An empty column would also differ from the password, so the inequality below is not enough
    // by itself.
    EXPECT_FALSE(stored.isEmpty());
    EXPECT_NE(stored, QString::fromUtf8(row.password));
    EXPECT_EQ(TPassword::Create(id)->FieldByName(QStringLiteral("C_Password")).AsString(),
              QString::fromUtf8(row.password));

    // The outgoing server signs in as the incoming one.
    const TDemoEmailAccount &mail = DemoEmailAccounts().front();
    auto account = TEmailAccount::Create(IDOf("T_EmailAccount", "C_EmailAddress", mail.address));
    EXPECT_TRUE(account->GetOutgoingSameAsIncoming());
    EXPECT_EQ(account->FieldByName(QStringLiteral("C_OutgoingPassword")).AsString(), QString::fromUtf8(mail.password));
    EXPECT_EQ(account->FieldByName(QStringLiteral("C_OutgoingUserName")).AsString(), QString::fromUtf8(mail.userName));
    EXPECT_EQ(account->GetOutgoingAuthenticationType(), mail.outgoingNeedsSignIn ? oatRequired : oatNotRequired);
}

TEST_F(DemoDataTest, DiaryEntriesLeadUpToTheDayOfTheBuild)
{
    BuildAndOpen();
    // The dates are compared as numbers. The newest entry must fall on the build day itself, at
    // midnight and without the 9:30 of the clock.
    EXPECT_EQ(Scalar(QStringLiteral("SELECT MAX(C_Date) FROM T_Diary")).toDouble(), EncodeDate(2026, 3, 15));
    const TDemoDiary &oldest = DemoDiaries().front();
    auto diary = TDiary::Create(IDOf("T_Diary", "C_Title", oldest.title));
    EXPECT_EQ(diary->GetDate(), EncodeDate(2026, 3, 15) - oldest.daysAgo);
    EXPECT_EQ(diary->GetYear(), 2026);
    // February is expected because the first diary row lies 15 to 42 days before 15 March: 15 days
    // back is 28 February and 42 days back is 1 February. A daysAgo outside that range breaks this
    // line even when the builder is right.
    EXPECT_EQ(diary->GetMonth(), 2);
    EXPECT_EQ(diary->GetIconKind(), oldest.iconKind);
    EXPECT_GT(Scalar(QStringLiteral("SELECT COUNT(DISTINCT C_IconKind) FROM T_Diary")).toInt(), 5);
}

TEST_F(DemoDataTest, DesktopNotesAreShownSizedToTheirText)
{
    BuildAndOpen();
    int shown = 0;
    for (const TDemoStickyNote &row : DemoStickyNotes())
        shown += row.showOnDesktop ? 1 : 0;
    // The gateway chooses the desktop notes by itself, and its count is compared with the flags in
    // the sample table, so both a missing and a surplus note show up.
    IDataSetSourcePtr desktop = TStickyNoteGateway::FindDesktopNotes(ckReadOnly);
    TDataSet &rows = desktop->GetDataSet();
    int count = 0;
    for (rows.First(); !rows.Eof(); rows.Next(), ++count) {
        auto note = TStickyNote::Create(rows.FieldByName(QStringLiteral("C_ID")).AsInteger());
        EXPECT_TRUE(note->IsAutoSized()) << note->GetName().toStdString();
        EXPECT_GT(note->GetFormWidth(), 20);
    }
    EXPECT_EQ(count, shown);
    // Guards against a sample with no desktop notes, where the loop would never run and 0 would
    // equal 0.
    EXPECT_GT(shown, 0);
}

TEST_F(DemoDataTest, ContactNamesComposeInTheirOwnOrder)
{
    BuildAndOpen();
    auto chinese = TContact::Create(IDOf("T_Contact", "C_Email", "zhang.wei@hanfeng-trading.com.cn"));
    EXPECT_EQ(chinese->GetFullName(), QStringLiteral("张伟"));
    EXPECT_EQ(chinese->GetName(), QStringLiteral("张伟"));
    EXPECT_EQ(chinese->GetFullNameOrder(), int(fnoLastFirstMiddleTight));
    EXPECT_EQ(chinese->FieldByName(QStringLiteral("C_BusinessPhone")).AsString(), QStringLiteral("021 5888 2301"));
    auto english = TContact::Create(IDOf("T_Contact", "C_Email", "tom.harris@hanfeng-trading.co.uk"));
    EXPECT_EQ(english->GetName(), QStringLiteral("Tom Harris"));
    EXPECT_EQ(english->GetBirthday(), EncodeDate(1978, 10, 5));
    EXPECT_TRUE(english->GetRemindBirthday());
    EXPECT_EQ(english->GetCompany(), QStringLiteral("Hanfeng Trading (UK) Ltd"));

    // No two contacts show the same name, and a reminder always has its date.
    EXPECT_EQ(Scalar(QStringLiteral("SELECT COUNT(DISTINCT C_Title) FROM T_Contact")).toInt(),
              int(DemoContacts().size()));
    // A reminder without a date would have no day to recur on, so no contact may have the flag set
    // while the birthday is null.
    EXPECT_EQ(
        Scalar(QStringLiteral("SELECT COUNT(*) FROM T_Contact WHERE C_RemindBirthday = 1 AND C_Birthday IS NULL"))
            .toInt(),
        0);
    EXPECT_GT(Scalar(QStringLiteral("SELECT COUNT(*) FROM T_Contact WHERE C_RemindBirthday = 1")).toInt(), 5);
}

// Built for the shipped program folder, whose default language is English:
// Chinese names still get their initials for the quick filter, English ones
// none.
TEST_F(DemoDataTest, ChineseContactsCarryInitialsInTheDefaultLanguage)
{
    // Replaces the empty program folder set by the fixture. It has to happen before the build, as
    // the initials are written while the contacts are being saved.
    TAppInfo::SetAppPath(QStringLiteral(QV_TEST_DATA "/../../resources/"));
    // Drops the language object that may have been made under the earlier path, so that the next
    // use creates it afresh for this folder.
    TLocal::FreeInstance();
    struct TFreshLanguage
    {
        // Runs however the test body ends, also after an exception, so later tests don't inherit
        // this language object. The body's locals are destroyed before TearDown resets the program
        // folder.
        ~TFreshLanguage() { TLocal::FreeInstance(); }
    } freshLanguage;
    BuildAndOpen();
    for (const TDemoContact &row : DemoContacts()) {
        const QString last = QString::fromUtf8(row.lastName), first = QString::fromUtf8(row.firstName);
        // Rebuilds the title the contact should have: 陈 and 建国 join to 陈建国 without a space, while
        // Tom and Harris become "Tom Harris".
        const QString title = row.chinese ? last + first : first + u' ' + last;
        const QVariant initials =
            Scalar(QStringLiteral("SELECT C_FullNameAbbr FROM T_Contact WHERE C_Title = '%1'").arg(title));
        EXPECT_EQ(initials.toString().isEmpty(), !row.chinese) << title.toStdString();
    }
    // The initials are stored between semicolons, one letter per character: 陈建国 gives C, J and G.
    EXPECT_EQ(Scalar(QStringLiteral("SELECT C_FullNameAbbr FROM T_Contact WHERE C_Title = '%1'")
                         .arg(QString::fromUtf8("陈建国")))
                  .toString(),
              QStringLiteral(";CJG;"));
}

TEST_F(DemoDataTest, LunarBirthdaysRecurInTheLunarCalendar)
{
    BuildAndOpen();
    // The calendar's id belongs to the file, so it is looked up by its fixed GUID instead of being
    // written out here.
    const int lunar = Scalar(QStringLiteral("SELECT C_ID FROM T_Calendar WHERE C_CalendarGUID = '%1'")
                                 .arg(CalendarGUIDToText(LunarCalendarGUID)))
                          .toInt();
    int expected = 0;
    for (const TDemoContact &row : DemoContacts())
        expected += row.lunarBirthday ? 1 : 0;
    ASSERT_GT(expected, 0);
    EXPECT_EQ(
        Scalar(QStringLiteral("SELECT COUNT(*) FROM T_Contact WHERE C_BirthdayCalendarID = %1").arg(lunar)).toInt(),
        expected);
}

// --- events and tasks ------------------------------------------------------------------------
// The build day, 2026-03-15, is a Sunday: "this week" began on Monday 9 March.

int LunarCalendarID()
{
    // Needs an open data file with the lunar calendar in it, as the result of the lookup is used
    // without a null check. The tests call it after BuildAndOpen.
    return TCalendarMgr::Instance()->FindByGUID(LunarCalendarGUID)->GetID();
}

TDateTime At(int year, int month, int day, int hour = 0, int minute = 0)
{
    return EncodeDateTime(year, month, day, hour, minute, 0, 0);
}

struct DemoSeriesCase
{
    // The content finds the event, so it must match the sample text exactly, in both scripts.
    const char *content;
    // The search starts strictly after this moment. From midnight on 16 March the team meeting is
    // found at 9:30 the same day; from 9:30 itself it is found a week later, on the 23rd.
    TDateTime after;
    TDateTime next;
};

class DemoSeriesTest : public DemoDataTest, public ::testing::WithParamInterface<DemoSeriesCase>
{
};

TEST_P(DemoSeriesTest, SeriesRecurOnTheirDaysAfterTheBuildDay)
{
    BuildAndOpen();
    auto event = TEvent::Create(IDOf("T_Event", "C_Content", GetParam().content), false);
    ASSERT_TRUE(event->IsRecurring());
    EXPECT_EQ(event->GetNextOccurrenceAfter(GetParam().after), GetParam().next);
}

// The fortnightly review counts from Thursday 1 January: 26 March is 84 days on, which is six
// fortnights, while the fifth, 12 March, is already past. The rent's day in March, the 5th, is
// also past, so April comes next.
INSTANTIATE_TEST_SUITE_P(
    Events, DemoSeriesTest,
    ::testing::Values(DemoSeriesCase{"Team meeting 部门例会", At(2026, 3, 16), At(2026, 3, 16, 9, 30)},
                      DemoSeriesCase{"Team meeting 部门例会", At(2026, 3, 16, 9, 30), At(2026, 3, 23, 9, 30)},
                      // Every other Thursday from New Year's Day.
                      DemoSeriesCase{"London office review 伦敦办公室双周会", At(2026, 3, 16), At(2026, 3, 26, 16, 30)},
                      DemoSeriesCase{"Pay the rent 交房租", At(2026, 3, 15), At(2026, 4, 5)},
                      DemoSeriesCase{"Mum and Dad's wedding anniversary 爸妈结婚纪念日", At(2026, 3, 15), At(2026, 10, 2)},
                      // The 15th of the eighth lunar month moves in the Gregorian year.
                      DemoSeriesCase{"Mid-Autumn family dinner 中秋家宴", At(2026, 3, 15), At(2026, 9, 25, 18)},
                      DemoSeriesCase{"Mid-Autumn family dinner 中秋家宴", At(2026, 9, 26), At(2027, 9, 15, 18)}));

TEST_F(DemoDataTest, TheWeeklyMeetingRemindsAndTheFamilyDinnerCountsInTheLunarCalendar)
{
    BuildAndOpen();
    auto meeting = TEvent::Create(IDOf("T_Event", "C_Content", "Team meeting 部门例会"), false);
    EXPECT_EQ(meeting->GetRemindType(), TRemindType::BeforeStart);
    EXPECT_EQ(meeting->GetRemindBeforeMinutes(), 15);
    EXPECT_EQ(meeting->GetLabelID(), 3) << "Business";
    EXPECT_EQ(TDateUtils::MinutesDiff(meeting->GetEndTime(), meeting->GetStartTime()), 60);
    EXPECT_EQ(meeting->GetContacts().GetIDs().size(), 4);

    auto dinner = TEvent::Create(IDOf("T_Event", "C_Content", "Mid-Autumn family dinner 中秋家宴"), false);
    EXPECT_EQ(dinner->GetCalendarID(), LunarCalendarID());
    // Birthday events can use the lunar calendar too, so the anniversary type of 0 leaves them out
    // and the dinner is the only one counted.
    EXPECT_EQ(Scalar(QStringLiteral("SELECT COUNT(*) FROM T_Event WHERE C_CalendarID = %1 AND C_AnniversaryType = 0")
                         .arg(LunarCalendarID()))
                  .toInt(),
              1);
}

TEST_F(DemoDataTest, ASeriesKeepsItsDeletedAndItsChangedOccurrence)
{
    BuildAndOpen();
    const int id = IDOf("T_Event", "C_Content", "Apollo status call");
    EXPECT_EQ(Scalar(QStringLiteral("SELECT COUNT(*) FROM T_DeletedEventItem WHERE C_EventID = %1").arg(id)).toInt(),
              1);
    EXPECT_EQ(Scalar(QStringLiteral("SELECT COUNT(*) FROM T_EventItem WHERE C_EventID = %1").arg(id)).toInt(), 1);
    auto event = TEvent::Create(id, false);
    EXPECT_TRUE(event->GetHasSpecialItem());
    // Occurrences are identified by the start the series gives them, here Tuesday at 16:00.
    EXPECT_TRUE(event->IsDeletedOccurrence(At(2026, 3, 10, 16)));
    // The call on 10 March is deleted, so the search passes over it to the 17th. The answer is the
    // series' own 16:00, although that occurrence has been moved to 17:00.
    EXPECT_EQ(event->GetNextOccurrenceAfter(At(2026, 3, 9)), At(2026, 3, 17, 16)) << "this week's call is off";
    // The changed occurrence is found under its original start, and the item returned carries the
    // new times and place.
    TEventItem *moved = event->FindSpecialItem(At(2026, 3, 17, 16));
    ASSERT_NE(moved, nullptr);
    EXPECT_EQ(moved->GetStartTime(), At(2026, 3, 17, 17));
    EXPECT_EQ(moved->GetEndTime(), At(2026, 3, 17, 18));
    EXPECT_EQ(moved->GetPlace(), QStringLiteral("Meeting room 2 第二会议室"));
}

TEST_F(DemoDataTest, OneOffEventsFallAroundTheBuildWeek)
{
    BuildAndOpen();
    auto trip = TEvent::Create(IDOf("T_Event", "C_Content", "Hangzhou: spring tea at the Longjing garden 杭州出差"), false);
    EXPECT_FALSE(trip->IsRecurring());
    EXPECT_TRUE(trip->GetWholeDayFlag());
    EXPECT_EQ(trip->GetStartTime(), At(2026, 3, 18));
    // The end is the midnight after the last day: the 18th, 19th and 20th are covered, so the end
    // is the 21st at 0:00.
    EXPECT_EQ(trip->GetEndTime(), At(2026, 3, 21)) << "three whole days";
    // The range includes its start and excludes its end, so an event at midnight on Monday 16
    // March counts for next week only. Series are left out by the recurrence pattern of 0.
    const QString oneOffs = QStringLiteral(
        "SELECT COUNT(*) FROM T_Event WHERE C_RecurrencePattern = 0 AND C_StartTime >= %1 AND C_StartTime < %2");
    EXPECT_GE(Scalar(oneOffs.arg(At(2026, 3, 9)).arg(At(2026, 3, 16))).toInt(), 3) << "this week";
    EXPECT_GE(Scalar(oneOffs.arg(At(2026, 3, 16)).arg(At(2026, 3, 23))).toInt(), 3) << "next week";
}

TEST_F(DemoDataTest, ContactsWithBirthdayRemindersHaveTheirEventsInTheBirthdayFolder)
{
    BuildAndOpen();
    int reminders = 0;
    int lunar = 0;
    for (const TDemoContact &row : DemoContacts()) {
        const bool reminds = row.birthday.year != 0 && row.remindBirthday;
        reminders += reminds ? 1 : 0;
        // Only lunar birthdays that also have a reminder count, because a contact without one gets
        // no event.
        lunar += reminds && row.lunarBirthday ? 1 : 0;
    }
    ASSERT_GT(lunar, 0);
    EXPECT_EQ(Scalar(QStringLiteral("SELECT COUNT(*) FROM T_Event WHERE C_AnniversaryType = 1")).toInt(), reminders);
    EXPECT_EQ(Scalar(QStringLiteral("SELECT COUNT(*) FROM T_Event WHERE C_AnniversaryType = 1 AND C_CalendarID = %1")
                         .arg(LunarCalendarID()))
                  .toInt(),
              lunar);

    const QList<int> ids = TEventGateway::GetAnniversaryEventIDs(
        IDOf("T_Contact", "C_Email", "tom.harris@hanfeng-trading.co.uk"), TAnniversaryType::Birthday);
    // Exactly one event per birthday is expected. The check is fatal because first() must not be
    // called on an empty list.
    ASSERT_EQ(ids.size(), 1);
    auto birthday = TEvent::Create(ids.first(), false);
    EXPECT_EQ(birthday->GetContent(), QStringLiteral("Tom Harris's Birthday"));
    EXPECT_EQ(birthday->GetFolders().GetNamesText(), QString::fromUtf8(BirthdayEventFolder));
    EXPECT_EQ(birthday->GetNextOccurrenceAfter(At(2026, 3, 15)), At(2026, 10, 5));
}

TEST_F(DemoDataTest, EventsAndTasksLinkTheirContacts)
{
    BuildAndOpen();
    const auto links = [](const char *className) {
        return Scalar(QStringLiteral("SELECT COUNT(*) FROM T_InfoContact WHERE C_InfoTypeID = %1")
                          .arg(TypeID(className)))
            .toInt();
    };
    // Only the sample's own events are summed, while the query counts the links of all events. The
    // numbers therefore agree only if the birthday events add no rows to T_InfoContact.
    size_t eventLinks = 0;
    for (const TDemoEvent &row : DemoEvents())
        eventLinks += row.contacts.size();
    size_t taskLinks = 0;
    for (const TDemoTask &row : DemoTasks())
        taskLinks += row.contacts.size();
    EXPECT_EQ(links("TEvent"), int(eventLinks));
    EXPECT_EQ(links("TTask"), int(taskLinks));
    auto lunch = TEvent::Create(IDOf("T_Event", "C_Content", "Lunch with Mr. Zheng 郑总午餐"), false);
    EXPECT_EQ(lunch->GetContacts().GetNamesText(), QStringLiteral("郑海涛"));
}

TEST_F(DemoDataTest, TasksKeepTheirProgress)
{
    BuildAndOpen();
    int completed = 0;
    for (const TDemoTask &row : DemoTasks()) {
        // Tasks are found by their content, so two sample tasks with the same text would both
        // resolve to the same record.
        auto task = TTask::Create(IDOf("T_Task", "C_Content", row.content), false);
        const bool done = row.progress.state == TTaskState::Completed;
        completed += done ? 1 : 0;
        EXPECT_EQ(task->GetState(), row.progress.state) << row.content;
        EXPECT_EQ(task->GetCompletionPercent(), row.progress.percent) << row.content;
        EXPECT_EQ(task->GetCompletedFlag(), done) << row.content;
        // The completion time is a whole day, without the clock's 9:30: a task completed two days
        // ago has 13 March at 0:00. An unfinished task has NullDate.
        EXPECT_EQ(task->GetCompletionTime(), done ? At(2026, 3, 15) - row.progress.completedDaysAgo : NullDate)
            << row.content;
    }
    EXPECT_GE(completed, 3);
    const auto count = [](const char *condition) {
        return Scalar(QStringLiteral("SELECT COUNT(*) FROM T_Task WHERE %1").arg(QLatin1String(condition))).toInt();
    };
    EXPECT_EQ(count("C_CompletedFlag = 1"), completed);
    EXPECT_GE(count("C_CompletionPercent = 40 AND C_State = 1"), 2) << "in progress";
    // Only ends before midnight on the build day count as overdue, so a task due today is not
    // among them.
    const QString overdue = QStringLiteral("C_CompletedFlag = 0 AND C_EndTime < %1").arg(At(2026, 3, 15));
    // The temporary byte array lives until the whole expression is done, so the pointer stays
    // valid during the call to count.
    EXPECT_GE(count(overdue.toLatin1().constData()), 2);
    const QString dueToday = QStringLiteral("C_EndTime = %1 AND C_Priority = 2").arg(At(2026, 3, 15));
    EXPECT_GE(count(dueToday.toLatin1().constData()), 1);
}

TEST_F(DemoDataTest, RecurringTasksMoveOnByTheCalendarOrAWeekAfterCompletion)
{
    BuildAndOpen();
    auto report = TTask::Create(IDOf("T_Task", "C_Content", "Weekly report to London 周报"), false);
    ASSERT_TRUE(report->IsRecurring());
    EXPECT_FALSE(report->GetRecurrenceOnCompletionTime());
    EXPECT_EQ(report->GetEndTime(), At(2026, 3, 20)) << "the coming Friday";
    // Asking from the due date itself moves on to the next Friday, since the starting moment is
    // excluded.
    EXPECT_EQ(report->GetNextOccurrenceAfter(At(2026, 3, 20)), At(2026, 3, 27));

    const int id = IDOf("T_Task", "C_Content", "Call Grandma 给外婆打电话");
    auto call = TTask::Create(id, true);
    ASSERT_TRUE(call->GetRecurrenceOnCompletionTime());
    // Saving the completed state moves this same record on: today, 15 March, plus seven days gives
    // 22 March. The id stays the same, and one further row refers back to it through
    // C_RegularTaskID.
    call->SetState(TTaskState::Completed);
    call->Save();
    EXPECT_EQ(TTask::Create(id, false)->GetEndTime(), At(2026, 3, 22)) << "a week after today's call";
    EXPECT_EQ(Scalar(QStringLiteral("SELECT COUNT(*) FROM T_Task WHERE C_RegularTaskID = %1").arg(id)).toInt(), 1);
}

// --- the file as a whole ------------------------------------------------------------------

TEST_F(DemoDataTest, ABuildReplacesAnOlderFileAndLeavesNothingAside)
{
    {
        // The inner block closes the file before the build starts, so the old content is on disk
        // and no open handle stands in the way of replacing it.
        QFile old(fileName);
        ASSERT_TRUE(old.open(QIODevice::WriteOnly));
        old.write("an older sample");
    }
    TDemoDataBuilder::Build(fileName);
    EXPECT_FALSE(QFile::exists(fileName + QStringLiteral(".building")));
    // A connection of its own reads the flag as the build left it, before the data file class
    // opens the file. The value 1 marks a file that was closed properly.
    TycSQLiteConnection connection;
    connection.OpenDatabase(fileName, QString());
    EXPECT_EQ(connection.OpenQuery(QStringLiteral("SELECT C_CloseOK FROM T_Common"), ckReadOnly)
                  ->GetDataSet()
                  .Field(0)
                  .AsInteger(),
              1);
    connection.CloseDatabase();
    DataFile()->OpenFile(fileName, QString());
}

TEST_F(DemoDataTest, AFailedBuildRaisesAndLeavesNoFile)
{
    // The parent folder doesn't exist, so neither the file nor its ".building" companion can be
    // created there.
    const QString missing = Path(QStringLiteral("no such folder/Demo.hef"));
    EXPECT_THROW(TDemoDataBuilder::Build(missing), Exception);
    EXPECT_FALSE(QFile::exists(missing));
    EXPECT_FALSE(QFile::exists(missing + QStringLiteral(".building")));
    // The failure left the data file free for the next one.
    BuildAndOpen();
    EXPECT_EQ(DataFile()->GetFileName(), fileName);
}

} // namespace
