/*
 * Gives each record test its own new data file and the helpers that fill and query it. SetUp
 * registers the model, the initial rows and the SQLite file class, then creates the file. From
 * then on the SQL helpers go through the current connection, while the folder and category helpers
 * save domain objects. Prepare has to run between creating a record and saving it, because it
 * supplies the required values and the folder link that the save writes.
 */
#include "RecordTestSupport.h"

#include "HeSQLiteDBFile.h"
#include "ycFolder.h"
#include "ycInfoClass.h"
#include "ycInfoTypes.h"

std::vector<THeCalendarKindRow> TTestRecordRowsProvider::CalendarKinds() const
{
    // The one calendar kind listed here; Prepare and InsertContactEvent both fill calendar columns
    // with ID 1.
    return {{QStringLiteral("{6A1F3B9E-2D5C-4E8A-9B7F-0C1D2E3F4A5B}"), QStringLiteral("Gregorian"), true}};
}

void RecordFileTest::SetUp()
{
    // A failed ASSERT returns from this function at once, so no file is created without a folder,
    // yet TearDown still runs.
    ASSERT_TRUE(dir.isValid());
    TRecordModel::Register();
    THeInitialRowsProvider::Register(std::make_unique<TTestRecordRowsProvider>());
    // All registrations come before CreateAndOpen, which works through the base class and needs
    // the rows for the new file.
    THeDBFileBase::RegisterClass<THeSQLiteDBFile>();
    fileName = dir.filePath(QStringLiteral("records.hef"));
    THeDBFileBase::Instance()->CreateAndOpen(fileName, QString());
}

void RecordFileTest::TearDown()
{
    // Runs before the fixture's members are destroyed, so the file object is released before dir
    // removes its folder.
    THeDBFileBase::FreeInstance();
}

TycConnectionBase &RecordFileTest::Connection() const
{
    return *GetCurrentConnection();
}

QVariant RecordFileTest::Scalar(const QString &sql) const
{
    // The pointer must stay in scope while dataSet is used, as that is only a reference into it.
    IDataSetSourcePtr rows = Connection().OpenQuery(sql, ckReadOnly);
    TDataSet &dataSet = rows->GetDataSet();
    dataSet.First();
    // Only the first column of the first row counts; no row gives an invalid QVariant, which toInt
    // turns into 0.
    return dataSet.Eof() ? QVariant() : dataSet.Fields().front()->Value();
}

int RecordFileTest::Count(const QString &table, const QString &condition) const
{
    // Both texts enter the SQL unquoted, so the condition may be any SQL expression.
    return Scalar(QStringLiteral("SELECT COUNT(*) FROM %1 WHERE %2").arg(table, condition)).toInt();
}

void RecordFileTest::Exec(const QString &sql) const
{
    Connection().ExecSQL(sql);
}

void RecordFileTest::Prepare(TInfoObject &record, const QString &name) const
{
    // Values already set are kept, and the primary key is left alone. Required columns that are
    // still null get 0, or 1 if their name ends in CalendarID.
    for (const auto &field : record.DataSet().Fields())
        if (field->Def().required && field->IsNull() && !field->Def().primaryKey)
            field->SetValue(field->FieldName().endsWith(QLatin1String("CalendarID")) ? QVariant(1) : QVariant(0));
    // Set after the loop, so the name replaces any 0 the loop put into its column.
    record.SetName(name);
    const int root = RootFolderOf(record.InfoClass());
    record.GetFolders().Add(root, QStringLiteral("root"));
}

int RecordFileTest::RootFolderOf(const TInfoClass &infoClass) const
{
    return TInfoTypeMgr::Instance().GetRootFolderID(infoClass.GetInfoTypeID());
}

int RecordFileTest::NewFolder(const TInfoClass &infoClass, int parentID, const QString &name) const
{
    auto folder = TFolder::Create();
    folder->SetInfoTypeID(infoClass.GetInfoTypeID());
    folder->SetParentID(parentID);
    folder->SetName(name);
    folder->Save();
    return folder->GetID();
}

int RecordFileTest::NewCategory(const TInfoClass &infoClass, const QString &name) const
{
    auto category = TCategory::Create();
    category->SetInfoTypeID(infoClass.GetInfoTypeID());
    category->SetName(name);
    category->Save();
    return category->GetID();
}

void InsertContactEvent(TycConnectionBase &connection, int eventID, int contactID, int kind, bool deleted)
{
    // Looked up by class name, so the model must already be registered when this is called.
    const int eventTypeID = TInfoClass::FindByClassName(QStringLiteral("TEvent"))->GetInfoTypeID();
    // Each arg call fills the lowest placeholder left, so the calls must keep the order event,
    // deleted flag, contact, kind.
    connection.ExecSQL(QStringLiteral("INSERT INTO T_Event (C_ID, C_CreationTime, C_LastModificationTime, "
                                      "C_DeletedFlag, C_HasSpecialItem, C_AnniversaryContactID, C_AnniversaryType, "
                                      "C_Color, C_StartTime, C_EndTime, C_WholeDayFlag, C_Priority, C_RemindType, "
                                      "C_RecurrencePattern, C_CalendarID, C_Workdays, C_FirstDayOfWeek, C_ConsiderDST) "
                                      "VALUES (%1, 0, 0, %2, 1, %3, %4, 0, 0, 0, 1, 1, 0, 0, 1, 62, 7, 0)")
                           .arg(eventID)
                           .arg(deleted ? 1 : 0)
                           .arg(contactID)
                           .arg(kind));
    connection.ExecSQL(QStringLiteral("INSERT INTO T_EventAttachment (C_EventID, C_Order, C_AttachmentFilePathName) "
                                      "VALUES (%1, 1, '/tmp/card.jpg')")
                           .arg(eventID));
    connection.ExecSQL(
        QStringLiteral("INSERT INTO T_DeletedEventItem (C_EventID, C_ScheduledTime) VALUES (%1, 45000)").arg(eventID));
    // The SELECT finds the root folder as the event folder without a parent; if there were none,
    // no link would be inserted and no error raised.
    connection.ExecSQL(QStringLiteral("INSERT INTO T_InfoFolder (C_InfoTypeID, C_InfoID, C_FolderID) "
                                      "SELECT C_InfoTypeID, %1, C_ID FROM T_Folder "
                                      "WHERE C_InfoTypeID = %2 AND C_ParentID IS NULL")
                           .arg(eventID)
                           .arg(eventTypeID));
}
