/*
 * Builds the tables of THeDataTables in an empty SQLite database and checks what the schema
 * accepts and refuses. SetUp opens a new database for each test, so ids can start from 1 and no
 * row of one test meets another's. The constraint tests first place a row, then compare the result
 * codes of inserts that clash with it or refer to it.
 */
#include "HeDataTables.h"

#include <gtest/gtest.h>
#include <sqlite3.h>

namespace {

// Runs the generated DDL on a bare in-memory engine of the same version the
// program ships with, so a statement it refuses fails here.
class DataTablesDDL : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_EQ(sqlite3_open(":memory:", &db), SQLITE_OK);
        // SQLite by default leaves foreign keys unchecked on a new connection; without this the
        // folder of type 99 would be accepted.
        exec("PRAGMA foreign_keys = ON");
        for (const THeTableDef &table : THeDataTables::Tables())
            for (const QString &sql : THeDataTables::CreateStatements(table))
                ASSERT_EQ(exec(sql.toUtf8()), SQLITE_OK) << sql.toStdString() << ": " << sqlite3_errmsg(db);
    }
    void TearDown() override { sqlite3_close(db); }
    int exec(const char *sql) { return sqlite3_exec(db, sql, nullptr, nullptr, nullptr); }
    int count(const char *sql)
    {
        sqlite3_stmt *stmt = nullptr;
        sqlite3_prepare_v2(db, sql, -1, &stmt, nullptr);
        sqlite3_step(stmt);
        const int n = sqlite3_column_int(stmt, 0);
        sqlite3_finalize(stmt);
        return n;
    }
    sqlite3 *db = nullptr;
};

TEST_F(DataTablesDDL, CreatesTheTwentyEightTablesWithTheirColumnCounts)
{
    EXPECT_EQ(count("SELECT count(*) FROM sqlite_master WHERE type='table'"), 28);
    EXPECT_EQ(THeDataTables::FindTable(QStringLiteral("t_contact"))->columns.size(), 71u);
    EXPECT_EQ(THeDataTables::FindTable(QStringLiteral("T_Task"))->columns.size(), 41u);
    EXPECT_EQ(THeDataTables::FindTable(QStringLiteral("T_Event"))->columns.size(), 33u);
}

TEST_F(DataTablesDDL, EveryForeignKeyColumnIsIndexed)
{
    for (const THeTableDef &table : THeDataTables::Tables()) {
        for (const THeColumnDef &column : table.columns) {
            // Looks at the flag in the definition, not at the database. Without an index, deleting
            // a parent row makes SQLite scan the child table for references.
            if (column.references) {
                EXPECT_TRUE(column.referenceIndex) << table.name << "." << column.name;
            }
        }
    }
}

TEST_F(DataTablesDDL, SiblingFolderNamesAreUniqueWithoutCaseAndRootsClashToo)
{
    ASSERT_EQ(exec("INSERT INTO T_InfoType VALUES (1, '{A}')"), SQLITE_OK);
    ASSERT_EQ(exec("INSERT INTO T_Folder VALUES (1, 0, 0, NULL, 1, 1, 'Contacts')"), SQLITE_OK);
    // A plain UNIQUE over the parent column would let this pass, as SQLite takes two NULL parents
    // for different values.
    EXPECT_NE(exec("INSERT INTO T_Folder VALUES (2, 0, 0, NULL, 1, 2, 'contacts')"), SQLITE_OK);
    ASSERT_EQ(exec("INSERT INTO T_Folder VALUES (3, 0, 0, 1, 1, 3, 'Work')"), SQLITE_OK);
    EXPECT_NE(exec("INSERT INTO T_Folder VALUES (4, 0, 0, 1, 1, 4, 'WORK')"), SQLITE_OK);
    // Accepted, as names are compared among the children of one parent, and this folder lies
    // inside the other 'Work'.
    EXPECT_EQ(exec("INSERT INTO T_Folder VALUES (5, 0, 0, 3, 1, 5, 'Work')"), SQLITE_OK);
}

TEST_F(DataTablesDDL, ReferencesAndKeysAreEnforced)
{
    // A folder of a record type that does not exist.
    EXPECT_NE(exec("INSERT INTO T_Folder VALUES (1, 0, 0, NULL, 99, 1, 'X')"), SQLITE_OK);
    ASSERT_EQ(exec("INSERT INTO T_InfoType VALUES (1, '{A}')"), SQLITE_OK);
    EXPECT_NE(exec("INSERT INTO T_InfoType VALUES (2, '{a}')"), SQLITE_OK) << "GUIDs compare without case";
    // SQLite fills a NULL in an INTEGER PRIMARY KEY with a new row id; the refusal shows that the
    // id has to be given.
    EXPECT_NE(exec("INSERT INTO T_InfoType VALUES (NULL, '{B}')"), SQLITE_OK);
    // Booleans default to false and are never NULL.
    ASSERT_EQ(exec("INSERT INTO T_Common (C_ID, C_FileFlag, C_MajorVer, C_MinorVer, C_RevisionVer) VALUES (1, 'f', 1, 0, 0)"), SQLITE_OK);
    EXPECT_EQ(count("SELECT C_CreateOK + C_CloseOK FROM T_Common"), 0);
}

} // namespace
