/*
 * Saves a record with its link rows and removes it in two stages: first a flag, then the row with
 * everything that hangs on it. TInfoObjectMapper works on one object in memory and keeps object
 * and row in step; TInfoObjectGateway works on whole sets through SQL conditions and never touches
 * an object. Both get the statements for dependent rows from TInfoPurgeSQL, which takes ids as
 * text so that one id and a sub-select work alike. Of the methods here, RestoreObject alone opens
 * a transaction; the others run their statements in whatever transaction the caller has.
 */
#include "ycInfoMapper.h"

#include "ycContactMapper.h"
#include "ycFolder.h"
#include "ycInfoBase.h"
#include "ycInfoTypes.h"
#include "util/ycException.h"
#include "util/ycFormat.h"
#include "db/ycDB.h"

// --- TInfoObjectMapper --------------------------------------------------------------------

TInfoObject *TInfoObjectMapper::AsRecord(TDomainObject *object)
{
    // The cast yields nullptr for a null object as well as for one that is not a record, so one
    // assertion covers both.
    auto *record = dynamic_cast<TInfoObject *>(object);
    YC_ASSERT(record != nullptr);
    return record;
}

void TInfoObjectMapper::Insert(TDomainObject *object)
{
    // The row goes first because WriteLinks puts the record's id into each link row.
    THeModificationTrackObjectMapperBase::Insert(object);
    WriteChangedLinks(AsRecord(object));
}

void TInfoObjectMapper::Update(TDomainObject *object)
{
    THeModificationTrackObjectMapperBase::Update(object);
    WriteChangedLinks(AsRecord(object));
}

void TInfoObjectMapper::Delete(TDomainObject *object)
{
    // The object's own flag decides, not the row in the file. A record with the flag off is only
    // flagged by the first call; a second call on the same object finds the flag on and purges it.
    TInfoObject *record = AsRecord(object);
    if (record->GetDeletedFlag())
        Purge(record);
    else
        SetDeletedFlag(record, true);
}

void TInfoObjectMapper::Purge(TInfoObject *record)
{
    // The record's own row must go last, after the rows that refer to it. DeleteLinks covers the
    // links this record holds; links that other records hold to a contact come from
    // DependentStatements.
    DeleteLinks(record);
    // A single id fits the same "IN (...)" text as a sub-select: id 17 becomes "IN (17)".
    const QStringList dependents = TInfoPurgeSQL::DependentStatements(
        record->InfoClass(), QString::number(record->GetID()));
    for (const QString &statement : dependents)
        ExecSQL(statement);
    // The call names the base class on purpose: a plain Delete would find the flag still set and
    // enter Purge again without end.
    THeModificationTrackObjectMapperBase::Delete(record);
}

void TInfoObjectMapper::Restore(TDomainObject *object)
{
    // Moving a record to the recycle bin leaves its link rows in place, so clearing the flag is
    // enough to bring the links back too.
    TInfoObject *record = AsRecord(object);
    YC_ASSERT(record->GetDeletedFlag());
    SetDeletedFlag(record, false);
}

void TInfoObjectMapper::RestoreObject(TDomainObject *object)
{
    TycConnectionBase *connection = GetConnection();
    BeginTrans();
    try {
        Restore(object);
        Commit();
    } catch (...) {
        // The error is passed on after the rollback, so the caller learns of the failure and no
        // observer is told of a restore that did not happen.
        Rollback();
        throw;
    }
    // This stands after the commit and outside the try block: observers see only committed data,
    // and an exception from one of them cannot lead to a rollback of a finished transaction.
    TDomainNotificationMgr::Instance().NotifyUpdated(object, connection);
}

void TInfoObjectMapper::SetDeletedFlag(TInfoObject *record, bool value)
{
    // Only the flag column is written, directly by SQL. Unsaved edits in the object therefore do
    // not slip into the file along with a delete or a restore.
    TycConnectionBase *connection = GetConnection();
    ExecSQL(FormatArgs(QStringLiteral("UPDATE %s SET C_DeletedFlag = %s WHERE C_ID = %d"), record->GetTableName(),
                       connection->BoolToSQL(value), record->GetID()));
    if (record->GetDeletedFlag() == value)
        return;
    // Setting the flag counts as an edit, so the earlier state is put back afterwards. A record
    // without edits stays unmodified, and one with pending edits stays modified so that they can
    // still be saved.
    const bool wasModified = record->GetModified();
    record->EnsureEditing();
    record->SetDeletedFlag(value);
    record->SetModified(wasModified);
}

void TInfoObjectMapper::WriteChangedLinks(TInfoObject *record)
{
    for (TAssociatedInfoType kind : {aitContact, aitFolder, aitCategory}) {
        // A null or unchanged list leaves its stored rows alone. Treating a missing list as an
        // empty one would delete links that nobody edited.
        const TAssociatedInfos *list = record->FindAssociatedInfos(kind);
        if (list && list->IsModified())
            WriteLinks(record, *list, kind);
    }
}

void TInfoObjectMapper::WriteLinks(TInfoObject *record, const TAssociatedInfos &list, TAssociatedInfoType kind)
{
    // Run once per saved record (an import saves thousands): the statements
    // take their ids as parameters and are prepared once per file.
    TycConnectionBase *connection = GetConnection();
    // The kind's text names both the table and its id column: Contact gives T_InfoContact and
    // C_ContactID.
    const QString table = QStringLiteral("T_Info") + TAssociatedInfoTypeUtils::GetText(kind);
    QString deleteSQL = QStringLiteral("DELETE FROM ") + table + QStringLiteral(" WHERE C_InfoTypeID = ? AND C_InfoID = ?");
    // Links to contacts in the recycle bin are not shown in the list; they
    // stay, so that restoring the contact brings them back.
    if (kind == aitContact)
        deleteSQL += FormatArgs(QStringLiteral(" AND C_ContactID NOT IN (SELECT C_ID FROM T_Contact WHERE "
                                               "C_DeletedFlag = %s)"),
                                connection->BoolToSQL(true));
    const QString insertSQL = FormatArgs(QStringLiteral("INSERT INTO %s (C_InfoTypeID, C_InfoID, C_%sID) VALUES (?, ?, ?)"),
                                         table, TAssociatedInfoTypeUtils::GetText(kind));
    const int typeID = record->GetInfoTypeID();
    const int id = record->GetID();
    // The stored links are replaced, not compared, so the delete must run before the inserts. Say
    // a record is linked to contacts 4, 7 and 9, where 9 is in the recycle bin, and the edited
    // list holds 4 and 5: the delete takes 4 and 7, the inserts add 4 and 5, and the file ends
    // with 4, 5 and 9.
    connection->ExecPrepared(deleteSQL, {typeID, id});
    for (const TAssociatedInfo *info : list)
        connection->ExecPrepared(insertSQL, {typeID, id, info->ID()});
}

void TInfoObjectMapper::DeleteLinks(TInfoObject *record)
{
    // All record types share the link tables, so a record's rows are found by type id and record
    // id together; the id alone could match a record of another type.
    const int typeID = record->GetInfoTypeID();
    for (TAssociatedInfoType kind : {aitContact, aitFolder, aitCategory})
        ExecSQL(TAssociatedInfoTypeUtils::GetDeleteSQL(kind, typeID, record->GetID()));
}

void TInfoObjectMapper::FillList(TAssociatedInfos &list, const IDataSetSourcePtr &rows, const QString &nameColumn)
{
    // Loading replaces the content of the list, so loading twice gives no duplicates.
    list.Clear();
    TDataSet &dataSet = rows->GetDataSet();
    // The fields are looked up once; the references read whichever row the cursor stands on.
    TField &id = dataSet.FieldByName(QStringLiteral("C_ID"));
    TField &name = dataSet.FieldByName(nameColumn);
    for (dataSet.First(); !dataSet.Eof(); dataSet.Next())
        list.Add(id.AsInteger(), name.AsString());
}

void TInfoObjectMapper::LoadContacts(TAssociatedInfos &list)
{
    const TInfoObject &owner = list.Owner();
    // The name column is used twice, in the select and again in FillList to read the result, so
    // both must get the same text. The flag condition below starts with AND and therefore needs a
    // select that ends inside its WHERE clause.
    const QString nameColumn = QStringLiteral("C_Title");
    // Contacts in the recycle bin are not shown as links (their link rows
    // stay until the contact is purged).
    const QString statement =
        TAssociatedInfoTypeUtils::GetSelectSQL(aitContact, nameColumn, owner.GetInfoTypeID(), owner.GetID())
        + FormatArgs(QStringLiteral(" AND C_DeletedFlag = %s"), GetConnection()->BoolToSQL(false));
    FillList(list, OpenSQL(statement, ckReadOnly), nameColumn);
}

void TInfoObjectMapper::LoadFolders(TAssociatedInfos &list)
{
    const TInfoObject &owner = list.Owner();
    FillList(list, TFolderGateway::FindFoldersOfRecord(owner.GetInfoTypeID(), owner.GetID(), ckReadOnly),
             QStringLiteral("C_Name"));
}

void TInfoObjectMapper::LoadCategories(TAssociatedInfos &list)
{
    const TInfoObject &owner = list.Owner();
    FillList(list, TCategoryGateway::FindCategoriesOfRecord(owner.GetInfoTypeID(), owner.GetID(), ckReadOnly),
             QStringLiteral("C_Name"));
}

// --- TInfoObjectGateway -------------------------------------------------------------------

namespace {

QString BoolLiteral(bool value)
{
    return THeDataGateway::Connection().BoolToSQL(value);
}

QString JoinIDs(const QList<int> &ids)
{
    // The ids 3, 8 and 12 become "3,8,12", ready to stand between the brackets of IN.
    QStringList texts;
    for (int id : ids)
        texts << QString::number(id);
    return texts.join(u',');
}

} // namespace

QString TInfoObjectGateway::NotDeletedCondition(const QString &extra)
{
    // The extra text is appended as it is, after a space, so it must bring its own keyword: "AND
    // ..." for a further condition or "ORDER BY ..." for sorting. The other conditions follow the
    // same rule.
    return FormatArgs(QStringLiteral("C_DeletedFlag = %s "), BoolLiteral(false)) + extra;
}

QString TInfoObjectGateway::DeletedCondition(const QString &extra)
{
    return FormatArgs(QStringLiteral("C_DeletedFlag = %s "), BoolLiteral(true)) + extra;
}

QString TInfoObjectGateway::InFolderCondition(int infoTypeID, int folderID, const QString &extra)
{
    // The bare C_ID has to mean the outer record table. SQL looks in the inner table first, so
    // this works as long as T_InfoFolder has no column of that name.
    return FormatArgs(QStringLiteral("C_DeletedFlag = %s AND EXISTS (SELECT C_InfoID FROM T_InfoFolder WHERE "
                                     "T_InfoFolder.C_InfoTypeID = %d AND T_InfoFolder.C_InfoID = C_ID AND "
                                     "T_InfoFolder.C_FolderID = %d) "),
                      BoolLiteral(false), infoTypeID, folderID)
        + extra;
}

QString TInfoObjectGateway::InFoldersCondition(int infoTypeID, const QList<int> &folderIDs, const QString &extra)
{
    // EXISTS, unlike a join, returns a record once even if it lies in several of the folders: with
    // folders 3 and 8 asked for, a record in both is still one row.
    return FormatArgs(QStringLiteral("C_DeletedFlag = %s AND EXISTS (SELECT C_InfoID FROM T_InfoFolder WHERE "
                                     "T_InfoFolder.C_InfoTypeID = %d AND T_InfoFolder.C_InfoID = C_ID AND "
                                     "T_InfoFolder.C_FolderID IN (%s)) "),
                      BoolLiteral(false), infoTypeID, JoinIDs(folderIDs))
        + extra;
}

IDataSetSourcePtr TInfoObjectGateway::FindNotDeleted(const QString &table, int cursorKind, const QString &extra)
{
    return THeDataGateway::FindWhere(table, NotDeletedCondition(extra), cursorKind);
}

IDataSetSourcePtr TInfoObjectGateway::FindDeleted(const QString &table, int cursorKind, const QString &extra)
{
    return THeDataGateway::FindWhere(table, DeletedCondition(extra), cursorKind);
}

IDataSetSourcePtr TInfoObjectGateway::FindInFolder(const QString &table, int cursorKind, int infoTypeID, int folderID,
                                                   const QString &extra)
{
    return THeDataGateway::FindWhere(table, InFolderCondition(infoTypeID, folderID, extra), cursorKind);
}

IDataSetSourcePtr TInfoObjectGateway::FindInFolders(const QString &table, int cursorKind, int infoTypeID,
                                                    const QList<int> &folderIDs, const QString &extra)
{
    return THeDataGateway::FindWhere(table, InFoldersCondition(infoTypeID, folderIDs, extra), cursorKind);
}

namespace {

QString DeletedIDs(const TInfoClass &infoClass)
{
    // This is a sub-select, not a list, and is evaluated anew by each statement that contains it.
    // It finds its ids only while the flagged rows still exist.
    return FormatArgs(QStringLiteral("SELECT %s FROM %s WHERE C_DeletedFlag = %s"), infoClass.KeyFieldName(),
                      infoClass.TableName(), BoolLiteral(true));
}

QStringList LinkStatements(const TInfoClass &infoClass, const QString &ids)
{
    // These are the links the records themselves hold, matched on C_InfoID. For contacts,
    // T_InfoContact also has rows that point at them through C_ContactID; DependentStatements
    // deals with those.
    QStringList statements;
    for (const char *link : {"T_InfoFolder", "T_InfoCategory", "T_InfoContact"})
        statements << FormatArgs(QStringLiteral("DELETE FROM %s WHERE C_InfoTypeID = %d AND C_InfoID IN (%s)"),
                                 QString::fromLatin1(link), infoClass.GetInfoTypeID(), ids);
    return statements;
}

} // namespace

QStringList TInfoObjectGateway::PurgeDeletedStatements(const TInfoClass &infoClass)
{
    const QString table = infoClass.TableName();
    const QString yes = BoolLiteral(true);
    const QString ids = DeletedIDs(infoClass);
    // Links, then dependent rows, then the records. The first two groups find their ids by reading
    // the flagged records, so with the records gone they would match nothing and leave orphans.
    QStringList statements = LinkStatements(infoClass, ids);
    statements << TInfoPurgeSQL::DependentStatements(infoClass, ids);
    statements << FormatArgs(QStringLiteral("DELETE FROM %s WHERE C_DeletedFlag = %s"), table, yes);
    return statements;
}

void TInfoObjectGateway::PurgeDeleted(const TInfoClass &infoClass)
{
    // The events go through the event model first, so that their own rows go
    // with them and the contact rows are no longer referred to.
    if (infoClass.ClassName() == QLatin1String("TContact"))
        TContactMapper::PurgeReminderEvents(DeletedIDs(infoClass));
    TycConnectionBase &connection = THeDataGateway::Connection();
    for (const QString &statement : PurgeDeletedStatements(infoClass))
        connection.ExecSQL(statement);
}

// --- TInfoPurgeSQL ----------------------------------------------------------------------------

QStringList TInfoPurgeSQL::DependentStatements(const TInfoClass &infoClass, const QString &ids)
{
    // A class not named below has no dependent rows, and the result is an empty list.
    const QString className = infoClass.ClassName();
    QStringList s;
    if (className == QLatin1String("TContact")) {
        // Other records' links to a contact stay while it is in the recycle
        // bin and go with it. Its birthday and anniversary events are purged
        // before (TContactMapper::PurgeReminderEvents).
        s << FormatArgs(QStringLiteral("DELETE FROM T_InfoContact WHERE C_ContactID IN (%s)"), ids)
          << FormatArgs(QStringLiteral("DELETE FROM T_ContactPhoto WHERE C_ContactID IN (%s)"), ids);
    } else if (className == QLatin1String("TEvent")) {
        s << FormatArgs(QStringLiteral("DELETE FROM T_EventItem WHERE C_EventID IN (%s)"), ids)
          << FormatArgs(QStringLiteral("DELETE FROM T_DeletedEventItem WHERE C_EventID IN (%s)"), ids)
          << FormatArgs(QStringLiteral("DELETE FROM T_EventAttachment WHERE C_EventID IN (%s)"), ids);
    } else if (className == QLatin1String("TTask")) {
        // Tasks that refer to a purged task are kept and only lose the reference: if task 12 has
        // C_RegularTaskID 5 and task 5 is purged, 12 stays with NULL.
        s << FormatArgs(QStringLiteral("DELETE FROM T_TaskAttachment WHERE C_TaskID IN (%s)"), ids)
          << FormatArgs(QStringLiteral("UPDATE T_Task SET C_RegularTaskID = NULL WHERE C_RegularTaskID IN (%s)"),
                        ids);
    }
    return s;
}

QStringList TInfoPurgeSQL::ContactEventStatements(const QString &contactIDs)
{
    const TInfoClass *eventClass = TInfoClass::FindByClassName(QStringLiteral("TEvent"));
    YC_ASSERT(eventClass != nullptr);
    // Events are picked by their contact alone, whether or not they are in the recycle bin
    // themselves.
    const QString eventIDs =
        FormatArgs(QStringLiteral("SELECT C_ID FROM T_Event WHERE C_AnniversaryContactID IN (%s)"), contactIDs);
    // The event rows are deleted last, since eventIDs reads T_Event and the statements before
    // depend on it.
    QStringList s = LinkStatements(*eventClass, eventIDs);
    s << DependentStatements(*eventClass, eventIDs)
      << FormatArgs(QStringLiteral("DELETE FROM T_Event WHERE C_AnniversaryContactID IN (%s)"), contactIDs);
    return s;
}
