/*
 * Checks what a newly created data file holds: its tables, the rows it starts with, the
 * constraints on them and the encryption of its bytes. The first fixture creates a file under a
 * fixed clock and keeps it open, and its tests query it through the file's own connection. The
 * encryption test reads the raw bytes of a closed file instead, once without and once with a
 * password. The last test takes the provider away and expects creation to fail without leaving a
 * file behind.
 */
#include "DataFileTestSupport.h"

#include "HeDataTables.h"
#include "util/ycDateTime.h"

#include <QDir>
#include <QFile>

namespace {

class NewDataFileTest : public DataFileTest
{
protected:
    void SetUp() override
    {
        // The base comes first, as it registers the provider CreateAndOpen asks for. The clock has
        // to be set before the creation too, or the rows would carry the real time and the exact
        // comparison of times would fail.
        DataFileTest::SetUp();
        SetNowProvider([] { return EncodeDateTime(2024, 2, 29, 13, 45, 30, 250); });
        fileName = FilePath(QStringLiteral("new.hef"));
        dataFile.CreateAndOpen(fileName, QStringLiteral("secret"));
        // Belongs to dataFile: a test that closes the file needs a connection of its own
        // afterwards.
        c = dataFile.GetConnection();
    }
    void TearDown() override
    {
        SetNowProvider({});
        DataFileTest::TearDown();
    }
    QVariant Value(const QString &sql) { return Scalar(*c, sql); }
    int Count(const QString &table) { return Value(QStringLiteral("SELECT count(*) FROM ") + table).toInt(); }

    QString fileName;
    TycConnectionBase *c = nullptr;
};

TEST_F(NewDataFileTest, HasTheTablesAndOneRowOfEachSingleRowTable)
{
    EXPECT_EQ(Value(QStringLiteral("SELECT count(*) FROM sqlite_master WHERE type='table'")).toInt(), 28);
    // Counting serves only to run a query on each table, which throws if the table is missing.
    for (const THeTableDef &table : THeDataTables::Tables())
        EXPECT_NO_THROW(Count(QLatin1String(table.name))) << table.name;
    EXPECT_EQ(Count(QStringLiteral("T_Common")), 1);
    EXPECT_EQ(Count(QStringLiteral("T_FileOptions")), 1);
    EXPECT_EQ(Value(QStringLiteral("SELECT C_CalendarTaskPaneGridViewSetting FROM T_FileOptions WHERE C_ID=1")),
              QVariant(QStringLiteral("<Grid kind='task pane'/>")));
    // An absent row would read as null as well; the count above has shown that the row is there.
    EXPECT_TRUE(Value(QStringLiteral("SELECT C_GeneralFileOptions FROM T_FileOptions")).isNull());
}

TEST_F(NewDataFileTest, CommonRowIdentifiesAFinishedFileOfVersionOne)
{
    const TCommon common(*c);
    EXPECT_EQ(common.GetFileFlag(), QStringLiteral("{D85CE90D-9877-452E-B617-37E49A7371E3}"));
    EXPECT_EQ(common.GetMajorVer(), 1);
    EXPECT_EQ(common.GetMinorVer(), 0);
    EXPECT_EQ(common.GetRevisionVer(), 0);
    EXPECT_TRUE(common.GetCreateOK());
    EXPECT_FALSE(common.GetCloseOK()) << "set only by a clean close";
    // Closing writes the flag, so it is read back from the file over a second connection, with the
    // same password.
    dataFile.Close();
    TycSQLiteConnection plain;
    plain.OpenDatabase(fileName, QStringLiteral("secret"));
    EXPECT_TRUE(TCommon(plain).GetCloseOK());
}

TEST_F(NewDataFileTest, RecordTypesGetIdsInRegistrationOrderWithRootFoldersAndViewSettings)
{
    // The folder is joined by its type and the view setting by its own id, so a type with two
    // folders would add a row and one without a view setting would lose its row.
    const IDataSetSourcePtr rows = c->OpenQuery(
        QStringLiteral("SELECT t.C_ID, t.C_InfoTypeGUID, f.C_ID AS FolderID, f.C_ParentID, f.C_Order, f.C_Name, "
                       "f.C_CreationTime, f.C_LastModificationTime, v.C_InfoTypeID AS ViewType, v.C_FolderID, "
                       "v.C_ViewSettingType FROM T_InfoType t JOIN T_Folder f ON f.C_InfoTypeID = t.C_ID "
                       "JOIN T_ViewSetting v ON v.C_ID = t.C_ID ORDER BY t.C_ID"),
        ckReadOnly);
    const TDataSet &ds = rows->GetDataSet();
    // Has to stop the test on failure, as i indexes the provider's arrays of eleven below.
    ASSERT_EQ(ds.RecordCount(), 11);
    const TDateTime now = EncodeDateTime(2024, 2, 29, 13, 45, 30, 250);
    int i = 0;
    for (rows->First(); !rows->Eof(); rows->Next()) {
        SCOPED_TRACE(i + 1);
        EXPECT_EQ(ds.FieldByName(QStringLiteral("C_ID")).AsInteger(), i + 1);
        EXPECT_EQ(ds.FieldByName(QStringLiteral("C_InfoTypeGUID")).AsString(), TTestRowsProvider::Guids[i]);
        EXPECT_EQ(ds.FieldByName(QStringLiteral("FolderID")).AsInteger(), i + 1);
        EXPECT_TRUE(ds.FieldByName(QStringLiteral("C_ParentID")).IsNull());
        EXPECT_EQ(ds.FieldByName(QStringLiteral("C_Order")).AsInteger(), i + 1);
        EXPECT_EQ(ds.FieldByName(QStringLiteral("C_Name")).AsString(), TTestRowsProvider::PluralNames[i]);
        EXPECT_DOUBLE_EQ(ds.FieldByName(QStringLiteral("C_CreationTime")).AsFloat(), now);
        EXPECT_DOUBLE_EQ(ds.FieldByName(QStringLiteral("C_LastModificationTime")).AsFloat(), now);
        EXPECT_EQ(ds.FieldByName(QStringLiteral("ViewType")).AsInteger(), i + 1);
        EXPECT_TRUE(ds.FieldByName(QStringLiteral("C_FolderID")).IsNull());
        EXPECT_EQ(ds.FieldByName(QStringLiteral("C_ViewSettingType")).AsInteger(), 4);
        i++;
    }
    // The join drops folders and view settings that match no type; the plain counts would show
    // them.
    EXPECT_EQ(Count(QStringLiteral("T_Folder")), 11);
    EXPECT_EQ(Count(QStringLiteral("T_ViewSetting")), 11);
    // The provider's layouts land in the contacts' row; types without any stay NULL.
    EXPECT_EQ(Value(QStringLiteral("SELECT C_GridViewSetting || C_GeneralViewSetting FROM T_ViewSetting "
                                   "WHERE C_ID = 11")),
              QVariant(QStringLiteral("<Grid/><General/>")));
    // Eleven rows less the one for contacts. An empty string in place of NULL would not be
    // counted.
    EXPECT_EQ(Value(QStringLiteral("SELECT count(*) FROM T_ViewSetting WHERE C_GridViewSetting IS NULL "
                                   "AND C_GeneralViewSetting IS NULL")).toInt(), 10);
}

TEST_F(NewDataFileTest, CalendarsInRegistrationOrderWithTheGregorianAsDefault)
{
    // The inner ORDER BY sets the order in which the rows are joined. With all rows in one string,
    // a missing or additional calendar fails the comparison too.
    EXPECT_EQ(Value(QStringLiteral("SELECT group_concat(C_ID || ':' || C_CalendarGUID || ':' || C_Name || ':' "
                                   "|| C_IsGregorianCalendar, '|') FROM (SELECT * FROM T_Calendar ORDER BY C_ID)"))
                  .toString(),
              QString::fromUtf8("1:{18BDB340-2564-4BF5-8C92-B18201693949}:Gregorian:1|"
                                "2:{F4507597-E5E4-434A-AF5A-7507613FEF82}:农历:0"));
}

TEST_F(NewDataFileTest, BuiltInLabels)
{
    // One row describes a label in both tables: id and color are shared, only the names differ.
    // The custom names are numbered apart, so id 8 is "Custom 1" for events and "Custom 7" for
    // tasks.
    struct TRow { int id; const char *eventName; const char *taskName; int color; };
    const TRow expected[] = {
        {1, "None", "None", 536870912},       {2, "Important", "Custom 1", 8689404},
        {3, "Business", "Custom 2", 14982788}, {4, "Personal", "Custom 3", 6610596},
        {5, "Festival", "Custom 4", 7649020},  {6, "Birthday", "Custom 5", 16033476},
        {7, "Anniversary", "Custom 6", 12897956}, {8, "Custom 1", "Custom 7", 13952740},
        {9, "Custom 2", "Custom 8", 16051844}, {10, "Custom 3", "Custom 9", 8703700},
        {11, "Custom 4", "Custom 10", 7661308},
    };
    EXPECT_EQ(Count(QStringLiteral("T_EventLabel")), 11);
    EXPECT_EQ(Count(QStringLiteral("T_TaskLabel")), 11);
    for (const TRow &row : expected) {
        SCOPED_TRACE(row.id);
        const QString pick = QStringLiteral("SELECT C_Name || ':' || C_LabelType || ':' || C_Color FROM %1 WHERE C_ID = %2");
        // The label type is one less than the id: row 2 has to read "Important:1:8689404".
        EXPECT_EQ(Value(pick.arg(QStringLiteral("T_EventLabel")).arg(row.id)).toString(),
                  QStringLiteral("%1:%2:%3").arg(QLatin1String(row.eventName)).arg(row.id - 1).arg(row.color));
        EXPECT_EQ(Value(pick.arg(QStringLiteral("T_TaskLabel")).arg(row.id)).toString(),
                  QStringLiteral("%1:%2:%3").arg(QLatin1String(row.taskName)).arg(row.id - 1).arg(row.color));
    }
    // Id 12 is free, so it is the name that clashes, with "Important" of id 2, whatever the case.
    EXPECT_THROW(c->ExecSQL(QStringLiteral("INSERT INTO T_EventLabel VALUES (12, 'important', 1, 0)")), Exception);
}

TEST_F(NewDataFileTest, DuplicateSiblingFoldersAndCategoriesAreRefused)
{
    EXPECT_THROW(c->ExecSQL(QStringLiteral("INSERT INTO T_Folder VALUES (12, 0, 0, NULL, 11, 12, 'contacts')")),
                 Exception) << "a second root of the same type and name";
    // The same name is free under another record type. Id 12 can be used here because the refused
    // insert left no row.
    c->ExecSQL(QStringLiteral("INSERT INTO T_Folder VALUES (12, 0, 0, NULL, 10, 12, 'Contacts')"));
    c->ExecSQL(QStringLiteral("INSERT INTO T_Category VALUES (1, 11, 'Friends')"));
    EXPECT_THROW(c->ExecSQL(QStringLiteral("INSERT INTO T_Category VALUES (2, 11, 'FRIENDS')")), Exception);
    // Categories follow the same rule: the name clashes within type 11 but not in type 10.
    c->ExecSQL(QStringLiteral("INSERT INTO T_Category VALUES (2, 10, 'Friends')"));
}

// The whole file is encrypted, with or without a user password: the key is
// never empty.
class EncryptedBytesTest : public DataFileTest, public ::testing::WithParamInterface<const char *>
{
};

TEST_P(EncryptedBytesTest, FileShowsNeitherTheHeaderNorAnyTableName)
{
    const QString fileName = MakeFile(QStringLiteral("bytes.hef"), QString::fromUtf8(GetParam()));
    QFile file(fileName);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QByteArray bytes = file.readAll();
    // Keeps the searches below from passing on an empty or barely started file.
    ASSERT_GT(bytes.size(), 4096);
    EXPECT_FALSE(bytes.contains("SQLite format 3"));
    for (const THeTableDef &table : THeDataTables::Tables())
        EXPECT_FALSE(bytes.contains(table.name)) << table.name;
    // The name of a root folder, so this looks for row data where the loop looks for the schema.
    EXPECT_FALSE(bytes.contains("Contacts"));
}

INSTANTIATE_TEST_SUITE_P(Passwords, EncryptedBytesTest, ::testing::Values("", "secret"));

// Built on the base fixture, as NewDataFileTest would already have created a file with the
// provider in its SetUp.
TEST_F(DataFileTest, CreatingNeedsARegisteredProvider)
{
    THeInitialRowsProvider::Register(nullptr);
    EXPECT_THROW(dataFile.CreateAndOpen(FilePath(QStringLiteral("none.hef")), QString()), EAssertionFailed);
    EXPECT_FALSE(QFile::exists(FilePath(QStringLiteral("none.hef")))) << "no half-made file is left";
    // Hidden files are listed too, so a leftover under any other name, such as a temporary one,
    // also fails the test.
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden).size(), 0);
}

} // namespace
