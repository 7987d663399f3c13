// The sample data file, built in a temporary folder and read back through
// the record classes and plain queries.
#include "DataFileTestSupport.h"
#include "CalendarRegistry.h"
#include "Contact.h"
#include "DemoDataBuilder.h"
#include "DemoDataTables.h"
#include "Diary.h"
#include "EmailAccount.h"
#include "LunarCalendar.h"
#include "Note.h"
#include "Password.h"
#include "StickyNote.h"
#include "ycContactTypes.h"
#include "ycDateTime.h"
#include "ycException.h"
#include "ycInfoTypes.h"

#include <QFile>

namespace {

template <class Row>
std::vector<TDemoFiling> FilingsOf(const std::vector<Row> &rows)
{
    std::vector<TDemoFiling> filings;
    for (const Row &row : rows)
        filings.push_back(row.filing);
    return filings;
}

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
        DataFileTest::TearDown();
        SetNowProvider({});
    }

    void BuildAndOpen()
    {
        TDemoDataBuilder::Build(fileName);
        DataFile()->OpenFile(fileName, QString());
    }
    static QVariant Scalar(const QString &sql)
    {
        IDataSetSourcePtr rows = DataFile()->GetConnection()->OpenQuery(sql, ckReadOnly);
        TDataSet &dataSet = rows->GetDataSet();
        return dataSet.IsEmpty() ? QVariant() : dataSet.Field(0).Value();
    }
    static int TypeID(const char *className)
    {
        return TInfoClass::FindByClassName(QString::fromLatin1(className))->GetInfoTypeID();
    }
    static int IDOf(const char *table, const char *nameColumn, const char *name)
    {
        return Scalar(QStringLiteral("SELECT C_ID FROM %1 WHERE %2 = '%3'")
                          .arg(QLatin1String(table), QLatin1String(nameColumn), QString::fromUtf8(name)))
            .toInt();
    }

    QString fileName;
};

// --- every record type the sample holds ------------------------------------------------

struct DemoRecordType
{
    const char *className;
    const char *table;
    std::vector<TDemoFiling> (*filings)();
};

class DemoRecordTypeTest : public DemoDataTest, public ::testing::WithParamInterface<DemoRecordType>
{
protected:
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
        inSubFolders += filing.folder ? 1 : 0;
        categories += int(filing.categories.size());
    }
    ASSERT_FALSE(filings.empty());
    const QString table = QString::fromLatin1(GetParam().table);
    EXPECT_EQ(Scalar(QStringLiteral("SELECT COUNT(*) FROM %1 WHERE C_DeletedFlag = 0").arg(table)).toInt(),
              int(filings.size()));
    EXPECT_EQ(Scalar(QStringLiteral("SELECT COUNT(*) FROM %1").arg(table)).toInt(), int(filings.size()));

    // One folder link per record, into the named folder or the type's root.
    EXPECT_EQ(Links("T_InfoFolder"), int(filings.size()));
    EXPECT_EQ(Scalar(QStringLiteral("SELECT COUNT(*) FROM %1 WHERE C_ID NOT IN (SELECT C_InfoID FROM "
                                    "T_InfoFolder WHERE C_InfoTypeID = %2)")
                         .arg(table)
                         .arg(TypeID(GetParam().className)))
                  .toInt(),
              0);
    const int root = TInfoTypeMgr::Instance().GetRootFolderID(TypeID(GetParam().className));
    EXPECT_EQ(Links("T_InfoFolder", QStringLiteral("C_FolderID <> %1").arg(root)), inSubFolders);
    EXPECT_EQ(Links("T_InfoCategory"), categories);
}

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
                      DemoRecordType{"TContact", "T_Contact", [] { return FilingsOf(DemoContacts()); }}),
    [](const auto &info) { return std::string(info.param.className); });

// --- contents read back -----------------------------------------------------------------

TEST_F(DemoDataTest, FolderTreesKeepTheirNesting)
{
    BuildAndOpen();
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
    const TDemoNote &row = DemoNotes().front();
    auto note = TNote::Create(IDOf("T_Note", "C_Title", row.title));
    EXPECT_EQ(note->GetName(), QString::fromUtf8(row.title));
    EXPECT_EQ(QString::fromUtf8(note->GetContentField()->AsBytes()), QString::fromUtf8(row.content));
    EXPECT_EQ(note->GetFolders().GetNamesText(), QString::fromUtf8(row.filing.folder));
}

TEST_F(DemoDataTest, SecretsAreScrambledInTheFileAndClearThroughTheirRecords)
{
    BuildAndOpen();
    const TDemoPassword &row = DemoPasswords().front();
    const int id = IDOf("T_Password", "C_Title", row.title);
    const QString stored =
        Scalar(QStringLiteral("SELECT C_Password FROM T_Password WHERE C_ID = %1").arg(id)).toString();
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
    EXPECT_EQ(Scalar(QStringLiteral("SELECT MAX(C_Date) FROM T_Diary")).toDouble(), EncodeDate(2026, 3, 15));
    const TDemoDiary &oldest = DemoDiaries().front();
    auto diary = TDiary::Create(IDOf("T_Diary", "C_Title", oldest.title));
    EXPECT_EQ(diary->GetDate(), EncodeDate(2026, 3, 15) - oldest.daysAgo);
    EXPECT_EQ(diary->GetYear(), 2026);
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
    IDataSetSourcePtr desktop = TStickyNoteGateway::FindDesktopNotes(ckReadOnly);
    TDataSet &rows = desktop->GetDataSet();
    int count = 0;
    for (rows.First(); !rows.Eof(); rows.Next(), ++count) {
        auto note = TStickyNote::Create(rows.FieldByName(QStringLiteral("C_ID")).AsInteger());
        EXPECT_TRUE(note->IsAutoSized()) << note->GetName().toStdString();
        EXPECT_GT(note->GetFormWidth(), 20);
    }
    EXPECT_EQ(count, shown);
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
    EXPECT_EQ(
        Scalar(QStringLiteral("SELECT COUNT(*) FROM T_Contact WHERE C_RemindBirthday = 1 AND C_Birthday IS NULL"))
            .toInt(),
        0);
    EXPECT_GT(Scalar(QStringLiteral("SELECT COUNT(*) FROM T_Contact WHERE C_RemindBirthday = 1")).toInt(), 5);
}

TEST_F(DemoDataTest, LunarBirthdaysRecurInTheLunarCalendar)
{
    BuildAndOpen();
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

// --- the file as a whole ------------------------------------------------------------------

TEST_F(DemoDataTest, ABuildReplacesAnOlderFileAndLeavesNothingAside)
{
    {
        QFile old(fileName);
        ASSERT_TRUE(old.open(QIODevice::WriteOnly));
        old.write("an older sample");
    }
    TDemoDataBuilder::Build(fileName);
    EXPECT_FALSE(QFile::exists(fileName + QStringLiteral(".building")));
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
    const QString missing = Path(QStringLiteral("no such folder/Demo.hef"));
    EXPECT_THROW(TDemoDataBuilder::Build(missing), Exception);
    EXPECT_FALSE(QFile::exists(missing));
    EXPECT_FALSE(QFile::exists(missing + QStringLiteral(".building")));
    // The failure left the data file free for the next one.
    BuildAndOpen();
    EXPECT_EQ(DataFile()->GetFileName(), fileName);
}

} // namespace
