#pragma once
// How every record type is saved, moved to the recycle bin, restored and
// purged: TInfoObjectMapper writes the changed link lists after the row,
// turns a delete into a move to the recycle bin (and a second delete into a
// purge), restores and loads the links. TInfoObjectGateway holds the
// queries of the record views and the purge of one type's recycle bin.
// Record types with rows of their own (photos, occurrences, attachments)
// derive their mappers from TInfoObjectMapper.

#include "domain/HeDataMapperBase.h"
#include "ycAssociatedInfo.h"

#include <QList>
#include <QStringList>

class TInfoClass;
class TInfoObject;

class TInfoObjectMapper : public THeModificationTrackObjectMapperBase
{
public:
    void Insert(TDomainObject *object) override;
    void Update(TDomainObject *object) override;
    // A live record goes to the recycle bin; one already there is purged.
    void Delete(TDomainObject *object) override;
    // Asserts that the record is in the recycle bin.
    virtual void Restore(TDomainObject *object);
    // Restore in a transaction, then the updated-observers are told.
    void RestoreObject(TDomainObject *object);

    virtual void LoadContacts(TAssociatedInfos &list);
    virtual void LoadFolders(TAssociatedInfos &list);
    virtual void LoadCategories(TAssociatedInfos &list);

    // The row's flag in the file; the object's own flag follows without
    // making the object look edited.
    void SetDeletedFlag(TInfoObject *record, bool value);
    void WriteChangedLinks(TInfoObject *record);
    void WriteLinks(TInfoObject *record, const TAssociatedInfos &list, TAssociatedInfoType kind);
    void DeleteLinks(TInfoObject *record);

protected:
    // Removes the record's row with everything that refers to it.
    virtual void Purge(TInfoObject *record);
    static TInfoObject *AsRecord(TDomainObject *object);

private:
    void FillList(TAssociatedInfos &list, const IDataSetSourcePtr &rows, const QString &nameColumn);
};

class TInfoObjectGateway
{
public:
    static IDataSetSourcePtr FindNotDeleted(const QString &table, int cursorKind, const QString &extra = {});
    static IDataSetSourcePtr FindDeleted(const QString &table, int cursorKind, const QString &extra = {});
    static IDataSetSourcePtr FindInFolder(const QString &table, int cursorKind, int infoTypeID, int folderID,
                                          const QString &extra = {});
    static IDataSetSourcePtr FindInFolders(const QString &table, int cursorKind, int infoTypeID,
                                           const QList<int> &folderIDs, const QString &extra = {});
    // The WHERE conditions of the queries above.
    static QString NotDeletedCondition(const QString &extra = {});
    static QString DeletedCondition(const QString &extra = {});
    static QString InFolderCondition(int infoTypeID, int folderID, const QString &extra = {});
    static QString InFoldersCondition(int infoTypeID, const QList<int> &folderIDs, const QString &extra = {});

    // Removes every record of the class that is in the recycle bin, with its
    // links and dependent rows; contacts take their birthday and anniversary
    // events along. Runs in the caller's transaction and tells no observer
    // of the purged records.
    static void PurgeDeleted(const TInfoClass &infoClass);

private:
    static QStringList PurgeDeletedStatements(const TInfoClass &infoClass);
};

// The statements that purge records: the rows that refer to them go first,
// in an order the foreign keys accept. `ids` is the text inside "IN (...)":
// a sub-select or a list of ids.
class TInfoPurgeSQL
{
public:
    static QStringList DependentStatements(const TInfoClass &infoClass, const QString &ids);
    // The birthday and anniversary events of the contacts, with their links
    // and rows, when no event model is there to purge them.
    static QStringList ContactEventStatements(const QString &contactIDs);
};
