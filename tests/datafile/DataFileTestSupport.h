#pragma once
// A temporary folder, the SQLCipher data-file class and an initial-rows
// provider with the program's eleven record types and two calendar kinds.

#include "HeDBFileBase.h"
#include "HeInitialRows.h"
#include "HeSQLiteDBFile.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <memory>

class TTestRowsProvider : public THeInitialRowsProvider
{
public:
    std::vector<THeCalendarKindRow> CalendarKinds() const override;
    std::vector<THeRecordTypeRow> RecordTypes() const override;
    QString CalendarTaskPaneGridViewSetting() const override;
    QString GridViewSetting(const QString &recordTypeGuid) const override;
    QString GeneralViewSetting(const QString &recordTypeGuid) const override;

    static const char *const Guids[11];
    static const char *const PluralNames[11];
};

// The type ids a file of the test provider gives its record types.
constexpr int RegCodesType = 4;
constexpr int PasswordsType = 5;
constexpr int NotesType = 6;
constexpr int TasksType = 9;
constexpr int EventsType = 10;
constexpr int ContactsType = 11;

class DataFileTest : public ::testing::Test
{
public:
    // A copy of the file under the name, replacing any file of that name
    // and of that name with ".bak".
    static QString CopyOf(const QString &fileName, const QString &copy);
    // Random bytes over the page; on the first page its first 16 bytes stay,
    // as they are the key's salt: without them no page of the file can be
    // decrypted, and the file reads as one with another password.
    static void DamagePage(const QString &fileName, quint32 number);

protected:
    void SetUp() override;
    void TearDown() override;
    QString FilePath(const QString &name) const { return dir.filePath(name); }
    // Runs a query on a plain connection (no lock, no checks) and answers
    // the first column of the first row.
    static QVariant Scalar(TycConnectionBase &connection, const QString &sql);
    // A file made and closed cleanly.
    QString MakeFile(const QString &name, const QString &password = QString());
    // A file made and closed cleanly with `count` notes; `content` is the SQL
    // of each note's content (random bytes keep pages from compressing alike).
    QString MakeFileWithNotes(const QString &name, const QString &password, int count, const QString &content);

    QTemporaryDir dir;
    THeSQLiteDBFile dataFile;
};
