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

class DataFileTest : public ::testing::Test
{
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
