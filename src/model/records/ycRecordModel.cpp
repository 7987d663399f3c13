/*
 * Fills the program-wide registries that the data layer looks record types, domain classes and
 * mappers up in. Register does the record types first, then folder, category and type, and last
 * hooks up the type manager and the provider of a new file's first rows. That provider answers
 * from the type registry, so the registry has to be filled before a data file is created.
 */
#include "ycRecordModel.h"

#include "Contact.h"
#include "Diary.h"
#include "EmailAccount.h"
#include "Event.h"
#include "FTPAccount.h"
#include "FavoriteURL.h"
#include "Note.h"
#include "Password.h"
#include "SoftRegCode.h"
#include "StickyNote.h"
#include "Task.h"
#include "ycContactMapper.h"
#include "ycFolder.h"
#include "ycInfoTypes.h"
#include "ycRecordMappers.h"

namespace {

// Puts one record type into all three registries together. The mapper is filed under the record's
// class name, so the two template arguments have to belong together.
template <class TRecord, class TMapper>
void RegisterRecord()
{
    TDomainClassRegistry::Register<TRecord>();
    TInfoTypeRegistry::Register(TRecord::StaticInfoClass());
    TMapperRegistry::Register<TMapper>(TRecord::StaticClassName());
}

void RegisterRecords()
{
    // This order numbers the types of every new data file: do not change it.
    RegisterRecord<TFavoriteURL, TFavoriteURLMapper>();
    RegisterRecord<TFTPAccount, TFTPAccountMapper>();
    RegisterRecord<TEmailAccount, TEmailAccountMapper>();
    RegisterRecord<TSoftRegCode, TSoftRegCodeMapper>();
    RegisterRecord<TPassword, TPasswordMapper>();
    RegisterRecord<TNote, TNoteMapper>();
    RegisterRecord<TStickyNote, TStickyNoteMapper>();
    RegisterRecord<TDiary, TDiaryMapper>();
    RegisterRecord<TTask, TInfoObjectMapper>();
    RegisterRecord<TEvent, TInfoObjectMapper>();
    RegisterRecord<TContact, TContactMapper>();
}

} // namespace

void TRecordModel::Register()
{
    // Set only at the end, so repeated calls neither register a class twice nor add the listener
    // again.
    static bool registered = false;
    if (registered)
        return;
    RegisterRecords();
    TDomainClassRegistry::Register<TFolder>();
    TDomainClassRegistry::Register<TCategory>();
    TDomainClassRegistry::Register<TInfoType>();
    TMapperRegistry::Register<TFolderMapper>(TFolder::StaticClassName());
    TMapperRegistry::Register<TCategoryMapper>(TCategory::StaticClassName());
    TMapperRegistry::Register<TInfoTypeMapper>(TInfoType::StaticClassName());
    THeDBFileBase::AddListener(&TInfoTypeMgr::Instance());
    THeInitialRowsProvider::Register(std::make_unique<TRecordInitialRowsProvider>());
    registered = true;
}

void TRecordModel::Unregister()
{
    // Undoes only the listener; the registered classes and mappers stay.
    THeDBFileBase::RemoveListener(&TInfoTypeMgr::Instance());
}

std::vector<THeRecordTypeRow> TRecordInitialRowsProvider::RecordTypes() const
{
    std::vector<THeRecordTypeRow> rows;
    // The rows keep the registry's order, which decides the ids in the new file.
    for (const TInfoClass *infoClass : TInfoTypeRegistry::GetClasses())
        rows.push_back({infoClass->GetInfoTypeGUIDString(), infoClass->GetInfoTypePluralName()});
    return rows;
}

QString TRecordInitialRowsProvider::GeneralViewSetting(const QString &recordTypeGuid) const
{
    const TInfoClass *infoClass = TInfoTypeRegistry::FindClass(TInfoClass::StringToGUID(recordTypeGuid));
    // The GUID has to be that of a registered type, such as one returned by RecordTypes.
    YC_ASSERT(infoClass != nullptr);
    return TGeneralViewSetting::DefaultXML(infoClass->GetDefaultGeneralViewSetting());
}
