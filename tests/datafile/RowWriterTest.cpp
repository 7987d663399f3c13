// The repair's writer puts a row read from the damaged file in the place of
// a row every new file starts with, but a second row with a key (or row id)
// already rescued is a conflict: kept aside and counted, the first row left
// as it was.

#include "DataFileTestSupport.h"
#include "HeDataTables.h"
#include "HeRowWriter.h"
#include "db/ycSQLiteDB.h"

#include <sqlite3.h>

namespace {

THePageValue Int(qint64 value)
{
    THePageValue v;
    v.kind = THePageValue::Integer;
    v.integer = value;
    return v;
}

THePageValue Text(const char *text)
{
    THePageValue v;
    v.kind = THePageValue::Text;
    v.bytes = text;
    return v;
}

THePageValue Null()
{
    return {};
}

THePageRow Password(qint64 rowid, qint64 id, const char *title)
{
    THePageRow row;
    row.rowid = rowid;
    row.values = {Int(id), Int(45000), Int(45000), Int(0), Text(title), Null(), Null(), Null(), Null(), Null()};
    return row;
}

class RowWriterTest : public DataFileTest
{
protected:
    void SetUp() override
    {
        DataFileTest::SetUp();
        fileName = MakeFile(QStringLiteral("target.hef"));
        target.OpenDatabase(fileName, QString());
        target.BeginTrans();
    }
    void TearDown() override
    {
        target.RollbackTrans();
        target.CloseDatabase();
        DataFileTest::TearDown();
    }

    QString Titles()
    {
        QStringList titles;
        sqlite3_stmt *stmt = target.Prepare(QStringLiteral("SELECT rowid || ':' || C_ID || ':' || C_Title FROM "
                                                           "T_Password ORDER BY rowid"));
        while (sqlite3_step(stmt) == SQLITE_ROW)
            titles << QString::fromUtf8(reinterpret_cast<const char *>(sqlite3_column_text(stmt, 0)));
        sqlite3_finalize(stmt);
        return titles.join(u' ');
    }

    QString fileName;
    TycSQLiteConnection target;
    QHash<QString, THeCopiedRows> copied;
    THeUnplacedRows unplaced;
};

TEST_F(RowWriterTest, ASecondRowWithARescuedKeyOrRowIdIsKeptAsideAndTheFirstStays)
{
    THeRowWriter writer(target, copied, unplaced);
    const THeTableDef &passwords = *THeDataTables::FindTable(QStringLiteral("T_Password"));
    writer.Take(passwords, {Password(1, 5, "Bank"), Password(2, 6, "Mail")}, 40);
    EXPECT_TRUE(writer.KeyTaken(passwords, Password(9, 5, "Other")));
    EXPECT_FALSE(writer.KeyTaken(passwords, Password(9, 7, "Other")));
    // The same id, then the same row id: neither written over nor skipped.
    writer.Take(passwords, {Password(3, 5, "Shop"), Password(2, 8, "Club"), Password(4, 9, "Gym")}, 41);
    EXPECT_EQ(Titles(), QStringLiteral("1:5:Bank 2:6:Mail 4:9:Gym"));
    ASSERT_EQ(unplaced.Count(), 2);
    EXPECT_EQ(unplaced.Conflicts(), 2);
    EXPECT_EQ(unplaced.Rows()[0].row.values[4].bytes, "Shop");
    EXPECT_EQ(unplaced.Rows()[1].page, 41u);
    EXPECT_EQ(unplaced.Rows()[1].tables, QStringList{QStringLiteral("T_Password")});
    EXPECT_EQ(copied.value(QStringLiteral("T_PASSWORD")).rowids, (QSet<qint64>{1, 2, 4}));
}

// The labels every file starts with give way to the file's own, once; a
// second label with that id is a conflict like any other.
TEST_F(RowWriterTest, ARescuedRowTakesThePlaceOfAFirstRowOnlyOnce)
{
    THeRowWriter writer(target, copied, unplaced);
    const THeTableDef &labels = *THeDataTables::FindTable(QStringLiteral("T_EventLabel"));
    THePageRow label;
    label.rowid = 2;
    label.values = {Int(2), Text("Dentist"), Int(1), Int(255)};
    EXPECT_FALSE(writer.KeyTaken(labels, label)) << "a first row is no rescued row";
    writer.Take(labels, {label}, 50);
    EXPECT_EQ(unplaced.Count(), 0);
    EXPECT_EQ(Scalar(target, QStringLiteral("SELECT C_Name FROM T_EventLabel WHERE C_ID = 2")).toString(),
              QStringLiteral("Dentist"));
    EXPECT_EQ(Scalar(target, QStringLiteral("SELECT count(*) FROM T_EventLabel")).toInt(), 11);
    label.rowid = 40;
    label.values[1] = Text("Doctor");
    writer.Take(labels, {label}, 51);
    EXPECT_EQ(unplaced.Conflicts(), 1);
    EXPECT_EQ(Scalar(target, QStringLiteral("SELECT C_Name FROM T_EventLabel WHERE C_ID = 2")).toString(),
              QStringLiteral("Dentist"));
}

} // namespace
