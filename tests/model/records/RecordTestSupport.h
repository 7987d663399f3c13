#pragma once
// A new data file in a temporary folder, made and opened through the data
// file object with the record model registered, and helpers to make records.

#include "HeDBFileBase.h"
#include "ycInfoBase.h"
#include "ycRecordModel.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>

// The record rows plus the one calendar kind a new file needs.
class TTestRecordRowsProvider : public TRecordInitialRowsProvider
{
public:
    std::vector<THeCalendarKindRow> CalendarKinds() const override;
};

class RecordFileTest : public ::testing::Test
{
protected:
    void SetUp() override;
    void TearDown() override;

    TycConnectionBase &Connection() const;
    int Count(const QString &table, const QString &condition = QStringLiteral("1=1")) const;
    QVariant Scalar(const QString &sql) const;
    void Exec(const QString &sql) const;

    // A saved record of the class named `name`, filed in the type's root
    // folder; required columns the class does not fill yet get zero values.
    template <class T>
    TDomainObjectPtr<T> NewRecord(const QString &name, bool save = true)
    {
        auto record = T::Create();
        Prepare(*record, name);
        if (save)
            record->Save();
        return record;
    }
    void Prepare(TInfoObject &record, const QString &name) const;
    int RootFolderOf(const TInfoClass &infoClass) const;
    // A saved sub-folder.
    int NewFolder(const TInfoClass &infoClass, int parentID, const QString &name) const;
    int NewCategory(const TInfoClass &infoClass, const QString &name) const;

    QTemporaryDir dir;
    QString fileName;
};

// A bare event row of the contact's birthday (kind 1) or anniversary (2),
// with an attachment, a deleted occurrence and a link to the events' root
// folder: what the event model would leave behind.
void InsertContactEvent(TycConnectionBase &connection, int eventID, int contactID, int kind, bool deleted);
