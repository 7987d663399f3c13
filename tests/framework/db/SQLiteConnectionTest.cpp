/*
 * Drives TycSQLiteConnection against real database files in temporary folders and checks what it
 * returns, stores and throws. SQLiteConnection gives each test its own password-protected database
 * filled from Schema; a test changes it through SQL text, prepared statements or data sets and
 * reads the result back with Count and NameOf, which query anew instead of trusting the data set
 * under test. SQLiteOpenErrors keeps no open connection: its helpers write a file, let go of it,
 * then try to open it. SQLiteDamage overwrites pages of such a finished file, so the connection
 * that wrote it must be gone first.
 */
#include "DataSetFixtures.h"
#include "db/ycSQLiteDB.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include "Unprivileged.h"
#include <gtest/gtest.h>
#include <functional>
#include <sqlite3.h>
#include <unistd.h>

namespace {

// The tests count on these exact rows: two contacts in folder 1, one without a folder, and 'Acme'
// beside 'acme' to tell a caseless comparison from an exact one. The folder is inserted first
// because foreign keys are enforced.
const char *const Schema = R"(
CREATE TABLE T_Folder (C_ID INT NOT NULL, C_Name VARCHAR(50) COLLATE NOCASE, CONSTRAINT PK_Folder PRIMARY KEY (C_ID));
CREATE TABLE T_Contact (
  C_ID INT NOT NULL,
  C_Name VARCHAR(100) COLLATE NOCASE,
  C_Company VARCHAR(100) COLLATE NOCASE,
  C_Comment TEXT COLLATE NOCASE,
  C_Photo BLOB,
  C_Private BOOLEAN NOT NULL DEFAULT 0,
  C_Birthday DATETIME,
  C_FolderID INT REFERENCES T_Folder (C_ID),
  CONSTRAINT PK_Contact PRIMARY KEY (C_ID));
CREATE INDEX IX_Contact_Folder ON T_Contact (C_FolderID);
INSERT INTO T_Folder VALUES (1, 'Main');
INSERT INTO T_Contact (C_ID, C_Name, C_Company, C_FolderID) VALUES (1, 'Anna', 'Acme', 1);
INSERT INTO T_Contact (C_ID, C_Name, C_Company, C_FolderID) VALUES (2, 'Ärger', 'Beta', 1);
INSERT INTO T_Contact (C_ID, C_Name, C_Company, C_FolderID) VALUES (3, 'bob', 'acme', NULL);
)";

class SQLiteConnection : public ::testing::Test
{
protected:
    // A failed ASSERT here keeps the test body from running, so tests may take m_db as open and
    // filled.
    void SetUp() override
    {
        ASSERT_TRUE(m_dir.isValid());
        m_file = m_dir.filePath("data.hef");
        m_db.CreateDatabase(m_file, "secret");
        m_db.ExecSQL(QString::fromUtf8(Schema));
    }

    // The condition goes into the SQL as it stands, so callers quote their own values. Errors in
    // it reach the caller as exceptions, which the test of a bad ESCAPE relies on.
    int Count(const QString &where)
    {
        auto rows = m_db.OpenQuery("SELECT count(*) AS N FROM T_Contact WHERE " + where, ckReadOnly);
        return rows->FieldByName("N").AsInteger();
    }

    QString NameOf(int id)
    {
        auto rows = m_db.OpenQuery(QStringLiteral("SELECT C_Name FROM T_Contact WHERE C_ID = %1").arg(id), ckReadOnly);
        return rows->Eof() ? QStringLiteral("<none>") : rows->FieldByName("C_Name").AsString();
    }

    // Declared before m_db so that it is destroyed after it: the connection is gone before the
    // folder is removed.
    QTemporaryDir m_dir;
    QString m_file;
    TycSQLiteConnection m_db;
};

TEST_F(SQLiteConnection, FieldsAreTypedFromTheDeclaredColumnTypes)
{
    auto rows = m_db.OpenQuery("SELECT * FROM T_Contact ORDER BY C_ID", ckReadOnly);
    TDataSet &ds = rows->GetDataSet();
    const std::vector<std::pair<const char *, TFieldType>> expected{
        {"C_ID", TFieldType::Integer},    {"C_Name", TFieldType::String},      {"C_Comment", TFieldType::Memo},
        {"C_Photo", TFieldType::Blob},    {"C_Private", TFieldType::Boolean},  {"C_Birthday", TFieldType::DateTime}};
    for (const auto &[name, type] : expected)
        EXPECT_EQ(ds.FieldByName(name).DataType(), type) << name;
    // The size is taken from the declaration VARCHAR(100), not from the stored text.
    EXPECT_EQ(ds.FieldByName("C_Name").Size(), 100);
    EXPECT_TRUE(ds.FieldByName("C_ID").Def().primaryKey);
    EXPECT_EQ(ds.RecordCount(), 3);
    // The current row is Anna, whose INSERT left C_Private out, so this is the column's default 0
    // read as a Boolean.
    EXPECT_EQ(ds.FieldByName("C_Private").Value(), QVariant(false));
    EXPECT_TRUE(ds.FieldByName("C_Birthday").IsNull());
    // Short text leaves out C_Comment, which is declared TEXT; the next check asks for text of
    // both kinds and finds the table despite the lower-case name.
    EXPECT_EQ(m_db.GetColumnList("T_Contact", clkShortText), "C_Name,C_Company");
    EXPECT_EQ(m_db.GetColumnList("t_contact", clkText), "C_Name,C_Company,C_Comment");
    EXPECT_EQ(m_db.GetColumnList("T_Contact", clkAllButBlobs),
              "C_ID,C_Name,C_Company,C_Comment,C_Private,C_Birthday,C_FolderID");
    // Numbers outside the accepted kinds raise an assertion instead of falling back to some
    // default.
    EXPECT_THROW(m_db.GetColumnList("T_Contact", 4), EAssertionFailed);
    EXPECT_THROW(m_db.OpenQuery("SELECT 1", 3), EAssertionFailed);
}

TEST_F(SQLiteConnection, ReadOnlyRowsRefuseChanges)
{
    auto rows = m_db.OpenQuery("SELECT * FROM T_Contact", ckReadOnly);
    EXPECT_THROW(rows->Edit(), EycDBException);
    EXPECT_FALSE(m_db.OwnsDataSet(*rows));
}

TEST_F(SQLiteConnection, DetachedEditsNeverReachTheFile)
{
    auto rows = m_db.OpenQuery("SELECT * FROM T_Contact ORDER BY C_ID", ckDetached);
    // A detached data set can be edited like a live one, but the connection does not count it as
    // its own.
    EXPECT_FALSE(m_db.OwnsDataSet(*rows));
    rows->Edit();
    rows->FieldByName("C_Name").SetAsString("Changed");
    rows->Post();
    rows->Next();
    rows->Delete();
    rows->GetDataSet().Append();
    rows->FieldByName("C_ID").SetAsInteger(99);
    rows->Post();
    // Three rows, less the deleted one, plus the appended 99, make three again.
    EXPECT_EQ(rows->GetDataSet().RecordCount(), 3);
    // Reopening makes the following checks read the file itself, not something the connection
    // still holds.
    m_db.Close();
    m_db.Open(m_file, "secret");
    EXPECT_EQ(NameOf(1), "Anna");
    EXPECT_EQ(NameOf(2), QString::fromUtf8("Ärger"));
    EXPECT_EQ(NameOf(99), "<none>");
}

TEST_F(SQLiteConnection, UpdatablePostsInsertUpdateAndDeleteByKey)
{
    auto rows = m_db.OpenQuery("SELECT * FROM T_Contact ORDER BY C_ID", ckUpdatable);
    EXPECT_TRUE(m_db.OwnsDataSet(*rows));
    TDataSet &ds = rows->GetDataSet();
    ds.Append();
    // The default is already there after Append, before anything is posted.
    EXPECT_EQ(ds.FieldByName("C_Private").Value(), QVariant(false)) << "the column's default";
    ds.FieldByName("C_ID").SetAsInteger(10);
    ds.FieldByName("C_Name").SetAsString(QString::fromUtf8("张伟"));
    // A TDateTime counts days, with the time as a fraction: 14:05:07.123 is 50707.123 seconds,
    // about 0.58689 of a day.
    const TDateTime birthday = 45366.0 + (14 * 3600 + 5 * 60 + 7.123) / 86400; // with milliseconds
    ds.FieldByName("C_Birthday").SetAsDateTime(birthday);
    // The length is given because the first byte is zero; without it the array would end there and
    // be empty.
    ds.FieldByName("C_Photo").SetAsBytes(QByteArray("\0\1\2", 3));
    ds.Post();
    // Holds only while DateTimeToSQL writes a time exactly as Post stored it, milliseconds
    // included.
    EXPECT_EQ(Count("C_Birthday = " + m_db.DateTimeToSQL(birthday)), 1) << "equality on a stored time holds";
    EXPECT_EQ(NameOf(10), QString::fromUtf8("张伟"));

    ds.First(); // Anna
    ds.Edit();
    ds.FieldByName("C_Company").SetAsString("NewCo");
    // Another writer changes a column this row does not touch: it must survive.
    m_db.ExecSQL("UPDATE T_Contact SET C_Name = 'Anna Maria' WHERE C_ID = 1");
    // The UPDATE may name only the changed C_Company. Writing back the whole row would restore the
    // old 'Anna' that this data set still holds.
    ds.Post();
    EXPECT_EQ(NameOf(1), "Anna Maria");
    EXPECT_EQ(Count("C_Company = 'NewCo'"), 1);

    ds.Next();
    ds.Delete();
    EXPECT_EQ(NameOf(2), "<none>");
    // Contacts 1, 3 and 10 are left, the last one with the default it got from Append.
    EXPECT_EQ(Count("C_Private = 0"), 3);

    auto back = m_db.OpenQuery("SELECT * FROM T_Contact WHERE C_ID = 10", ckReadOnly);
    EXPECT_EQ(back->FieldByName("C_Photo").AsBytes(), QByteArray("\0\1\2", 3));
    // The file keeps milliseconds, so the value read back equals the rounded time and not
    // necessarily the original double.
    EXPECT_EQ(back->FieldByName("C_Birthday").AsDateTime(), RoundToMilliseconds(birthday));
}

TEST_F(SQLiteConnection, UpdatableRowGoneElsewhereIsAnErrorNotASilentSuccess)
{
    auto rows = m_db.OpenQuery("SELECT * FROM T_Contact ORDER BY C_ID", ckUpdatable);
    m_db.ExecSQL("DELETE FROM T_Contact WHERE C_ID = 1");
    rows->Edit();
    rows->FieldByName("C_Name").SetAsString("x");
    // The row is found by its key, and the UPDATE matches none. Zero changed rows must be
    // reported, or the user's edit would be lost unnoticed.
    EXPECT_THROW(rows->Post(), EycDBException);
    // A failed Post keeps the edit open, so the entered values survive until the caller corrects
    // or cancels them. Here it is cancelled before Delete is tried.
    EXPECT_EQ(rows->GetDataSet().State(), TDataSetState::Edit);
    rows->GetDataSet().Cancel();
    EXPECT_THROW(rows->Delete(), EycDBException);

    // The query leaves out C_ID, so there is no key to address the row by. Editing in memory
    // works; Post is where it fails.
    auto noKey = m_db.OpenQuery("SELECT C_Name FROM T_Contact", ckUpdatable);
    noKey->Edit();
    noKey->FieldByName("C_Name").SetAsString("y");
    EXPECT_THROW(noKey->Post(), EycDBException);

    m_db.Close();
    // Closing ends the ownership, yet the data set lives on and can still be edited. Only posting
    // needs the connection.
    EXPECT_FALSE(m_db.OwnsDataSet(*rows));
    rows->Edit();
    rows->FieldByName("C_Name").SetAsString("z");
    EXPECT_THROW(rows->Post(), EycDBException) << "a closed connection writes nothing";
}

TEST_F(SQLiteConnection, ConstraintErrorsPassToTheCaller)
{
    auto rows = m_db.OpenQuery("SELECT * FROM T_Contact", ckUpdatable);
    rows->GetDataSet().Append();
    rows->FieldByName("C_ID").SetAsInteger(20);
    rows->FieldByName("C_FolderID").SetAsInteger(777); // no such folder: foreign keys are on
    try {
        rows->Post();
        FAIL() << "posted";
    } catch (const EycDBException &e) {
        // The low byte of an extended SQLite code is its primary code: a foreign key error is 787,
        // and 787 & 0xFF is 19, SQLITE_CONSTRAINT.
        EXPECT_EQ(e.ErrorCode() & 0xFF, SQLITE_CONSTRAINT);
        EXPECT_TRUE(e.Message().contains("FOREIGN KEY"));
    }
    // The failed Post left the new row open, so its fields can be corrected in place. The folder
    // is now valid, and key 1, which is Anna's, causes the second failure.
    rows->FieldByName("C_FolderID").SetAsInteger(1);
    rows->FieldByName("C_ID").SetAsInteger(1); // key taken
    EXPECT_THROW(rows->Post(), EycDBException);
}

TEST_F(SQLiteConnection, TableDataSetsAreLiveOrInMemory)
{
    // With true the data set writes through to the table; with false, as below, it takes over the
    // columns and defaults but its rows stay in memory.
    auto live = m_db.CreateTableDataSet("T_Folder", true);
    EXPECT_TRUE(m_db.OwnsDataSet(*live));
    live->Insert();
    live->FieldByName("C_ID").SetAsInteger(2);
    live->FieldByName("C_Name").SetAsString("Second");
    live->Post();

    auto memory = m_db.CreateTableDataSet("T_Contact", false);
    EXPECT_FALSE(m_db.OwnsDataSet(*memory));
    EXPECT_EQ(memory->GetFieldCount(), 8);
    memory->Insert();
    EXPECT_EQ(memory->FieldByName("C_Private").Value(), QVariant(false));
    memory->FieldByName("C_ID").SetAsInteger(50);
    memory->Post();
    // Comparing addresses shows that both spellings lead to one cached object, not to two equal
    // ones.
    EXPECT_EQ(&m_db.GetCachedDataSet("T_CONTACT"), &m_db.GetCachedDataSet("T_Contact"));
    // The cached data set has the table's structure but no rows: neither the three contacts in the
    // file nor row 50 posted to the separate data set above.
    EXPECT_EQ(m_db.GetCachedDataSet("T_Contact").RecordCount(), 0);
    EXPECT_EQ(Count("C_ID = 50"), 0);
    auto folders = m_db.OpenQuery("SELECT C_Name FROM T_Folder WHERE C_ID = 2", ckReadOnly);
    EXPECT_EQ(folders->FieldByName("C_Name").AsString(), "Second");

    // The structure is copied without the rows: the source holds one record, the copy none.
    auto like = m_db.CreateDataSetLike(memory->GetDataSet());
    EXPECT_EQ(like->FieldCount(), 8);
    EXPECT_TRUE(like->IsEmpty());
}

TEST_F(SQLiteConnection, ExecSQLCountsTheRowsItChanged)
{
    EXPECT_EQ(m_db.ExecSQL("UPDATE T_Contact SET C_Comment = 'x'"), 3);
    EXPECT_EQ(m_db.ExecSQL("UPDATE T_Contact SET C_Comment = 'y' WHERE C_ID = 99"), 0);
    EXPECT_EQ(m_db.ExecSQL("CREATE TABLE T_X (C_ID INT)"), 0);
    // The counts of several statements in one text are added up: 1 + 1 = 2.
    EXPECT_EQ(m_db.ExecSQL("INSERT INTO T_X VALUES (1); INSERT INTO T_X VALUES (2);"), 2);
    EXPECT_EQ(m_db.ExecSQL("DELETE FROM T_X"), 2);
    EXPECT_THROW(m_db.ExecSQL("UPDATE T_Nothing SET a = 1"), EycDBException);
}

TEST_F(SQLiteConnection, PreparedStatementsBindTheirParametersAndOutliveErrorsAndReopens)
{
    const QString insert = QStringLiteral("INSERT INTO T_Contact (C_ID, C_Name, C_FolderID) VALUES (?, ?, ?)");
    TycConnectionBase &connection = m_db; // what record mappers hold
    EXPECT_EQ(connection.ExecPrepared(insert, {10, QStringLiteral("Zoë"), 1}), 1);
    // A null QString is bound as empty text, whereas an invalid QVariant is bound as NULL. The
    // check on row 11 below tells the two apart.
    EXPECT_EQ(connection.ExecPrepared(insert, {11, QString(), QVariant()}), 1);
    EXPECT_EQ(NameOf(10), QStringLiteral("Zoë"));
    EXPECT_EQ(Count("C_ID = 11 AND C_Name = '' AND C_FolderID IS NULL"), 1);
    try {
        m_db.ExecPrepared(insert, {12, QStringLiteral("x"), 777});
        FAIL() << "a missing folder was accepted";
    } catch (const EycDBException &e) {
        EXPECT_EQ(e.ErrorCode() & 0xFF, SQLITE_CONSTRAINT);
    }
    EXPECT_EQ(Count("C_ID = 12"), 0);
    // Uses the same SQL text as the run that just failed, so the error must not leave the
    // statement stuck or its old values bound.
    EXPECT_EQ(m_db.ExecPrepared(insert, {12, QStringLiteral("Later"), 1}), 1) << "a failed run leaves it usable";
    // Folder 1 now holds contacts 1, 2, 10 and 12; 3 and 11 have no folder.
    EXPECT_EQ(m_db.ExecPrepared(QStringLiteral("UPDATE T_Contact SET C_Company = ? WHERE C_FolderID = ?"),
                                {QStringLiteral("Acme"), 1}),
              4);
    EXPECT_THROW(m_db.ExecPrepared(QStringLiteral("DELETE FROM T_Nothing WHERE C_ID = ?"), {1}), EycDBException);

    m_db.CloseDatabase();
    EXPECT_THROW(m_db.ExecPrepared(insert, {13, QStringLiteral("Closed"), 1}), EycDBException);
    m_db.OpenDatabase(m_file, "secret");
    // A statement prepared on the closed handle cannot run on the new one, so the same text has to
    // be prepared afresh after a reopen.
    EXPECT_EQ(m_db.ExecPrepared(insert, {13, QStringLiteral("Reopened"), 1}), 1);
    EXPECT_EQ(NameOf(13), QStringLiteral("Reopened"));
}

// Stored text reads back as it was written, whatever its bytes: plain ASCII
// takes a shorter way than the rest, which must not change a character.
TEST_F(SQLiteConnection, StoredTextReadsBackCharacterForCharacter)
{
    // Each case aims at one way to lose a character: a zero byte that would end a C string, 7F as
    // the last ASCII code, a leading byte order mark that a decoder might drop, and a letter that
    // takes two bytes.
    const struct
    {
        const char *hex;
        QString text;
    } cases[] = {
        {"416E6E61", QStringLiteral("Anna")},
        {"610062", QString::fromLatin1("a\0b", 3)},
        {"7F20", QString::fromLatin1("\x7F ", 2)},
        {"EFBBBF41", QChar(0xFEFF) + QStringLiteral("A")},
        {"5A6FC3AB", QStringLiteral("Zoë")},
    };
    int id = 100;
    for (const auto &c : cases) {
        // The cast of a hex literal stores the bytes directly, so the test does not depend on how
        // the connection writes text.
        m_db.ExecSQL(QStringLiteral("INSERT INTO T_Contact (C_ID, C_Name) VALUES (%1, CAST(X'%2' AS TEXT))")
                         .arg(id++)
                         .arg(QLatin1String(c.hex)));
        // id has already moved on, so id - 1 is the row just inserted.
        EXPECT_EQ(NameOf(id - 1), c.text) << c.hex;
    }
}

TEST_F(SQLiteConnection, RequeryAndSortKeepTheFieldObjects)
{
    auto rows = m_db.OpenQuery("SELECT * FROM T_Contact ORDER BY C_ID DESC", ckUpdatable);
    // This pointer is used again after the sort. Callers may hold on to fields, so a requery has
    // to refill the existing objects instead of replacing them.
    TField *name = &rows->FieldByName("C_Name");
    m_db.Sort(*rows, " ORDER BY C_Name", true);
    // The new ORDER BY takes the place of the old one; appending it would leave two clauses and
    // invalid SQL.
    EXPECT_EQ(rows->GetDataSet().CommandText(), "SELECT * FROM T_Contact ORDER BY C_Name");
    EXPECT_EQ(&rows->FieldByName("C_Name"), name);
    QStringList names;
    for (rows->First(); !rows->Eof(); rows->Next())
        names << name->AsString();
    // Case is ignored, but Ä is not filed beside A: it comes after b.
    EXPECT_EQ(names, (QStringList{"Anna", "bob", QString::fromUtf8("Ärger")})) << "NOCASE orders Unicode";
    EXPECT_TRUE(m_db.OwnsDataSet(*rows)) << "a requeried live data set stays live";

    m_db.Sort(*rows, " ORDER BY C_Company DESC,C_ID", false);
    QList<int> ids;
    for (rows->First(); !rows->Eof(); rows->Next())
        ids << rows->FieldByName("C_ID").AsInteger();
    // Beta comes first in descending order; 'Acme' and 'acme' count as equal, so C_ID puts 1
    // before 3. An exact comparison would give 3, 2, 1.
    EXPECT_EQ(ids, (QList<int>{2, 1, 3}));
}

TEST_F(SQLiteConnection, RequeryOfAnotherTableWritesToThatTable)
{
    m_db.ExecSQL("CREATE TABLE T_Archive (C_ID INT NOT NULL, C_Name VARCHAR(50) COLLATE NOCASE,"
                 " CONSTRAINT PK_Archive PRIMARY KEY (C_ID)); INSERT INTO T_Archive VALUES (1, 'Old')");
    auto rows = m_db.OpenQuery("SELECT * FROM T_Folder", ckUpdatable);
    // Both tables have a row with C_ID 1, so an update still aimed at T_Folder would succeed
    // without an error. That is why the end of the test checks both names.
    m_db.Requery(*rows, "SELECT * FROM T_Archive");
    rows->Edit();
    rows->FieldByName("C_Name").SetAsString("Renamed");
    rows->Post();
    auto folder = m_db.OpenQuery("SELECT C_Name FROM T_Folder WHERE C_ID = 1", ckReadOnly);
    auto archive = m_db.OpenQuery("SELECT C_Name FROM T_Archive WHERE C_ID = 1", ckReadOnly);
    EXPECT_EQ(folder->FieldByName("C_Name").AsString(), "Main");
    EXPECT_EQ(archive->FieldByName("C_Name").AsString(), "Renamed");
}

TEST_F(SQLiteConnection, NestedTransactionsRollBackInnerLevelsOnly)
{
    QList<bool> ends;
    m_db.AddTransactionListener([&](bool committed) { ends << committed; });
    m_db.BeginTrans();
    m_db.ExecSQL("UPDATE T_Contact SET C_Company = 'outer' WHERE C_ID = 1");
    m_db.BeginTrans();
    m_db.ExecSQL("UPDATE T_Contact SET C_Company = 'inner' WHERE C_ID = 2");
    m_db.BeginTrans();
    m_db.ExecSQL("UPDATE T_Contact SET C_Company = 'innermost' WHERE C_ID = 3");
    // Committing level 3 only hands its change to level 2; nothing is final until the outermost
    // level ends.
    m_db.CommitTrans();
    EXPECT_EQ(m_db.TransactionLevel(), 2);
    m_db.RollbackTrans(); // drops the inner level and what it released
    m_db.CommitTrans();
    // One entry for three levels: the listener hears only of the outermost end, not of the inner
    // commit and rollback.
    EXPECT_EQ(ends, QList<bool>{true});
    EXPECT_EQ(Count("C_Company = 'outer'"), 1);
    EXPECT_EQ(Count("C_Company IN ('inner', 'innermost')"), 0);

    m_db.BeginTrans();
    m_db.BeginTrans();
    m_db.ExecSQL("DELETE FROM T_Contact");
    // This inner commit does not save the deletion. The outer rollback brings all three contacts
    // back and is reported as false.
    m_db.CommitTrans();
    m_db.RollbackTrans();
    EXPECT_EQ(Count("1=1"), 3);
    EXPECT_EQ(ends, (QList<bool>{true, false}));
    // Each BeginTrans has been matched by now, so there is no level left to commit.
    EXPECT_THROW(m_db.CommitTrans(), EycDBException);
}

TEST_F(SQLiteConnection, TextComparesWithoutCaseAcrossUnicode)
{
    m_db.ExecSQL(QString::fromUtf8("INSERT INTO T_Contact (C_ID, C_Name, C_Company) VALUES (4, 'äpfel', '100%'),"
                                   " (5, 'ÖL', '1000'), (6, 'Straße', 'a_b'), (7, 'x', 'axb')"));
    EXPECT_EQ(Count(QString::fromUtf8("C_Name = 'ärger'")), 1);
    EXPECT_EQ(Count(QString::fromUtf8("C_Name = 'öl'")), 1);
    // Finds Ärger and äpfel; the negated pattern below finds the other five of seven rows.
    EXPECT_EQ(Count(QString::fromUtf8("C_Name LIKE 'Ä%'")), 2);
    // The underscore stands for one character, not one byte: ä takes two bytes in UTF-8.
    EXPECT_EQ(Count(QString::fromUtf8("C_Name LIKE '_PFEL'")), 1);
    EXPECT_EQ(Count(QString::fromUtf8("C_Name NOT LIKE 'ä%'")), 5);
    const QString percent = m_db.EscapeLikePattern("100%", 0);
    // An escaped pattern needs the escape clause behind it. Together they find '100%' but not
    // '1000', which the bare pattern would also match.
    EXPECT_EQ(Count("C_Company LIKE " + m_db.StrToSQL(percent) + m_db.GetLikeEscapeClause()), 1);
    const QString underscore = m_db.EscapeLikePattern("a_b", 0);
    EXPECT_EQ(Count("C_Company LIKE " + m_db.StrToSQL(underscore) + m_db.GetLikeEscapeClause()), 1);
    // For contrast, the unescaped underscore matches both 'a_b' and 'axb'.
    EXPECT_EQ(Count("C_Company LIKE 'a_b'"), 2);
    EXPECT_EQ(Count("C_Comment " + m_db.GetIsNullText()), 7);
    // SQL allows a single escape character, so two are an error, not a pattern that matches
    // nothing.
    EXPECT_THROW(Count("C_Name LIKE 'a' ESCAPE 'xy'"), EycDBException);
}

TEST_F(SQLiteConnection, EveryOpenSetsTheSameConnectionState)
{
    // Foreign key enforcement and collations belong to a connection, not to the file, so each open
    // has to set them up again. The comparison with 'ärger' at the end fails if the Unicode
    // collation is missing.
    m_db.Close();
    m_db.Open(m_file, "secret");
    auto pragma = [&](const char *name) {
        return m_db.OpenQuery(QStringLiteral("PRAGMA %1").arg(name), ckReadOnly)->GetDataSet().Field(0).AsString();
    };
    EXPECT_EQ(pragma("foreign_keys"), "1");
    EXPECT_EQ(pragma("journal_mode"), "delete");
    EXPECT_EQ(pragma("cipher_page_size"), "1024");
    EXPECT_EQ(pragma("kdf_iter"), "64000");
    EXPECT_EQ(Count(QString::fromUtf8("C_Name = 'ärger'")), 1);
}

TEST_F(SQLiteConnection, TheKeyIsThePrefixAndThePassword)
{
    m_db.Close();
    // Goes past the class to the library, so that the key format is checked independently. No
    // cipher settings are made here: the file must open with the library's defaults.
    sqlite3 *raw = nullptr;
    ASSERT_EQ(sqlite3_open_v2(QFile::encodeName(m_file).constData(), &raw, SQLITE_OPEN_READONLY, nullptr), SQLITE_OK);
    const QByteArray key = "qvrdsecret";
    sqlite3_key_v2(raw, "main", key.constData(), int(key.size()));
    // Setting a key does not test it. A wrong one shows only when a page is read, so this query is
    // the real check.
    EXPECT_EQ(sqlite3_exec(raw, "SELECT count(*) FROM T_Contact", nullptr, nullptr, nullptr), SQLITE_OK);
    sqlite3_close(raw);
    // The password enters the key as UTF-8: ä becomes the two bytes C3 A4.
    EXPECT_EQ(TycSQLiteConnection::KeyOf(QString::fromUtf8("pä")), QByteArray("qvrdp\xc3\xa4"));
}

// ------------------------------------------------------------ open errors

class SQLiteOpenErrors : public ::testing::Test
{
protected:
    // Returns the message of the expected error E, or of a class derived from it. An unrelated
    // exception passes through and fails the test, and a successful open adds a failure. A refused
    // open must also leave the object unconnected.
    template <typename E>
    QString OpenFails(const QString &file, const QString &password = "secret")
    {
        TycSQLiteConnection db;
        try {
            db.Open(file, password);
        } catch (const E &e) {
            EXPECT_FALSE(db.Connected());
            return e.Message();
        }
        ADD_FAILURE() << "opened or raised another error";
        return QString();
    }

    // The file is flushed and closed when f goes out of scope, so the caller can open the path at
    // once.
    QString Write(const char *name, const QByteArray &content)
    {
        const QString path = m_dir.filePath(name);
        QFile f(path);
        EXPECT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(content);
        return path;
    }

    // The connection ends with this function, leaving a complete file that nothing holds open.
    QString MakeDatabase(const char *name)
    {
        const QString path = m_dir.filePath(name);
        TycSQLiteConnection db;
        db.CreateDatabase(path, "secret");
        db.ExecSQL("CREATE TABLE T_A (C_ID INT)");
        return path;
    }

    QTemporaryDir m_dir;
};

TEST_F(SQLiteOpenErrors, AWrongPasswordIsInvalidPassword)
{
    const QString file = MakeDatabase("a.hef");
    EXPECT_EQ(OpenFails<EycDBInvalidPassword>(file, "wrong"), "Invalid password.");
    EXPECT_EQ(OpenFails<EycDBInvalidPassword>(file, ""), "Invalid password.");
    // The right password still works, so the refused attempts did not change the file.
    TycSQLiteConnection db;
    db.Open(file, "secret");
    EXPECT_TRUE(db.Connected());
}

TEST_F(SQLiteOpenErrors, FilesThatAreNotOursAreInvalidFileFormat)
{
    EXPECT_EQ(OpenFails<EycDBInvalidFileFormat>(Write("notes.txt", "Just some notes.\nNot a database.\n")),
              "Invalid file format.");
    // 2048 bytes make two whole pages of 1024, so the size alone does not give the file away.
    EXPECT_EQ(OpenFails<EycDBInvalidFileFormat>(Write("page.txt", QByteArray(2048, 'a'))), "Invalid file format.");
    // SQLite itself takes an empty file for a new, empty database, so the connection has to refuse
    // it explicitly.
    EXPECT_EQ(OpenFails<EycDBInvalidFileFormat>(Write("empty.hef", QByteArray())), "Invalid file format.");
    // A plain, unencrypted SQLite file.
    const QString plain = m_dir.filePath("plain.db");
    sqlite3 *raw = nullptr;
    ASSERT_EQ(sqlite3_open(QFile::encodeName(plain).constData(), &raw), SQLITE_OK);
    sqlite3_exec(raw, "CREATE TABLE t (x INT)", nullptr, nullptr, nullptr);
    sqlite3_close(raw);
    EXPECT_EQ(OpenFails<EycDBInvalidFileFormat>(plain), "Invalid file format.");
}

TEST_F(SQLiteOpenErrors, AMissingFileKeepsItsOwnMessage)
{
    const QString missing = m_dir.filePath("missing.hef");
    // Asks for the general type, because what counts here is the text: it must name the file and
    // the system's reason.
    const QString message = OpenFails<EycDBException>(missing);
    EXPECT_TRUE(message.contains("missing.hef")) << message.toStdString();
    EXPECT_TRUE(message.contains("No such file")) << message.toStdString();
    EXPECT_FALSE(QFile::exists(missing)) << "opening never creates a file";
}

// Run as an ordinary user: root is let through the folder's permission.
TEST_F(SQLiteOpenErrors, AReadOnlyFolderKeepsItsOwnMessage)
{
    const QString file = MakeDatabase("ro.hef");
    // Read and write for owner, user, group and others: the file itself can be written, so the
    // folder alone causes the failure. SQLite puts its rollback journal beside the database and
    // needs a writable folder for it.
    ASSERT_TRUE(QFile::setPermissions(file, QFileDevice::Permissions(0x6666)));
    ASSERT_TRUE(Unprivileged::MakeReadOnlyFolder(m_dir.path()));
    // The outcome comes back as text and is checked afterwards; an empty string means the expected
    // error. The special types are caught before the general one, which would otherwise hide which
    // of them was raised.
    const std::string failure = Unprivileged::Run([&]() -> std::string {
        TycSQLiteConnection db;
        try {
            db.Open(file, "secret");
        } catch (const EycDBInvalidPassword &e) {
            return "a wrong password: " + e.Message().toStdString();
        } catch (const EycDBInvalidFileFormat &e) {
            return "not a data file: " + e.Message().toStdString();
        } catch (const EycDBException &e) {
            const QString message = e.Message();
            if (db.Connected() || !message.contains("ro.hef") || !message.contains("folder cannot be written"))
                return message.toStdString();
            return {};
        }
        return "opened";
    });
    // Restored before the check, so the temporary folder can be emptied even if the test fails.
    QFile::setPermissions(m_dir.path(), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    EXPECT_EQ(failure, "");
}

TEST_F(SQLiteOpenErrors, CreatingOverAnExistingFileIsRefused)
{
    const QString file = Write("keep.txt", "keep me");
    TycSQLiteConnection db;
    EXPECT_THROW(db.CreateDatabase(file, "x"), EycDBException);
    // The refusal must come before the file is touched, so its old content is read back.
    QFile f(file);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_EQ(f.readAll(), "keep me");
}

// ------------------------------------------------------------------ damage

// A file whose tables span many pages, spoilt in one of them: what the
// engine calls "malformed" or "not a database" once the key has opened the
// file is damage, typed so, and the connection's damage listener hears of it
// before the caller does.
class SQLiteDamage : public SQLiteOpenErrors
{
protected:
    // Must equal the page size the connection uses, or Spoil would hit parts of two pages.
    static constexpr int PageSize = 1024;

    // Each definition carries a column name of over 300 characters, so 30 tables fill more than
    // eight pages with schema. T_0 alone gets rows: 2000 texts of 200 characters, about 400,000 in
    // all or some 390 pages.
    QString MakeLargeDatabase(const char *name, int tables = 1)
    {
        const QString path = m_dir.filePath(name);
        TycSQLiteConnection db;
        db.CreateDatabase(path, "secret");
        // Long definitions: the schema itself takes pages beyond the first.
        for (int t = 0; t < tables; ++t)
            db.ExecSQL(QStringLiteral("CREATE TABLE T_%1 (C_ID INT, C_Text TEXT, C_%2 TEXT)")
                           .arg(t)
                           .arg(QString(300, u'x')));
        db.ExecSQL("WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 2000) "
                   "INSERT INTO T_0 (C_ID, C_Text) SELECT i, hex(randomblob(100)) FROM n");
        return path;
    }

    // Pages count from 1, so page 2 starts at byte 1024. The file is opened for reading and
    // writing, which keeps the rest of it and its length. Call it only when no connection has the
    // file open.
    static void Spoil(const QString &path, qint64 page)
    {
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::ReadWrite));
        ASSERT_TRUE(file.seek((page - 1) * PageSize));
        ASSERT_EQ(file.write(QByteArray(PageSize, '\x5A')), PageSize);
    }

    static qint64 PageCount(const QString &path) { return QFileInfo(path).size() / PageSize; }
};

TEST_F(SQLiteDamage, APageMetByAnyStatementIsDamageToldToTheListenerFirst)
{
    const QString file = MakeLargeDatabase("large.hef");
    // With one table the middle page lies among the rows of T_0, far behind the schema, so Open
    // still succeeds and only the statements meet the damage.
    Spoil(file, PageCount(file) / 2);
    // Each statement has to go through all of T_0 and so cannot miss the spoilt page: the updates
    // have no WHERE, and the sort has no index to use.
    const std::vector<std::pair<const char *, std::function<void(TycSQLiteConnection &)>>> statements{
        {"query", [](TycSQLiteConnection &db) { db.OpenQuery("SELECT * FROM T_0", ckReadOnly); }},
        {"exec", [](TycSQLiteConnection &db) { db.ExecSQL("UPDATE T_0 SET C_Text = 'x'"); }},
        {"prepared", [](TycSQLiteConnection &db) { db.ExecPrepared("UPDATE T_0 SET C_Text = ?", {QString("x")}); }},
        {"updatable", [](TycSQLiteConnection &db) { db.OpenQuery("SELECT * FROM T_0 ORDER BY C_Text", ckUpdatable); }},
    };
    for (const auto &[name, statement] : statements) {
        TycSQLiteConnection db;
        db.Open(file, "secret");
        QStringList heard;
        db.SetDamageListener([&heard](const EycDBDamaged &error) { heard << error.Message(); });
        try {
            statement(db);
            ADD_FAILURE() << name << ": no error";
        } catch (const EycDBDamaged &error) {
            // Exactly one message, the same as the caller's, and already there when the exception
            // arrives.
            EXPECT_EQ(heard, QStringList{error.Message()}) << name;
            EXPECT_TRUE(TycSQLiteConnection::IsDamageCode(error.ErrorCode())) << name;
        }
    }
}

TEST_F(SQLiteDamage, ErrorsThatAreNoDamageAreNotToldAsDamage)
{
    const QString file = MakeLargeDatabase("large.hef");
    TycSQLiteConnection db;
    db.Open(file, "secret");
    int heard = 0;
    db.SetDamageListener([&heard](const EycDBDamaged &) { ++heard; });
    // A missing table and a wrong number of values are mistakes in the SQL and say nothing about
    // the file.
    EXPECT_THROW(db.ExecSQL("SELECT * FROM T_Missing"), EycDBException);
    EXPECT_THROW(db.ExecSQL("INSERT INTO T_0 (C_ID) VALUES ('a', 'b')"), EycDBException);
    EXPECT_EQ(heard, 0);
}

// Damage behind the first page does not make the right password wrong, and
// a file cut short is still a file the password opens, not a file of
// another kind; a wrong password stays a wrong password.
TEST_F(SQLiteDamage, DamageBehindAFirstPageTheKeyOpensIsNoWrongPassword)
{
    const QString sound = MakeLargeDatabase("schema.hef", 30);
    // The tables' definitions lie among the first pages, which the open reads.
    const QString spoilt = m_dir.filePath("spoilt.hef");
    int damaged = 0;
    // Page 1 is left alone because the key is tested against it. Pages that hold only rows are not
    // read by the open, so some copies open normally; hence the check for more than zero. Only
    // damage is caught: an invalid password error would end the test as a failure.
    for (int page = 2; page <= 40; ++page) {
        // QFile::copy does not overwrite, so the previous copy has to go first.
        QFile::remove(spoilt);
        ASSERT_TRUE(QFile::copy(sound, spoilt));
        Spoil(spoilt, page);
        TycSQLiteConnection db;
        try {
            db.Open(spoilt, "secret");
        } catch (const EycDBDamaged &) {
            ++damaged;
        }
    }
    EXPECT_GT(damaged, 0) << "no page of the tables' definitions was met";
    EXPECT_EQ(OpenFails<EycDBInvalidPassword>(spoilt, "wrong"), "Invalid password.");

    const QString cut = MakeLargeDatabase("cut.hef", 30);
    // Leaves 5420 bytes: five whole pages and a piece of the sixth. The first page is intact, so
    // right and wrong passwords can still be told apart.
    ASSERT_TRUE(QFile::resize(cut, 5 * PageSize + 300));
    EXPECT_FALSE(OpenFails<EycDBDamaged>(cut, "secret").isEmpty());
    EXPECT_EQ(OpenFails<EycDBInvalidPassword>(cut, "wrong"), "Invalid password.");
}

} // namespace
