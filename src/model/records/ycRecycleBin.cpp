/*
 * Purges records marked deleted, for one type or for all of them, through one shared transaction
 * wrapper that reports failure.
 */
#include "ycRecycleBin.h"

#include "domain/HeDataMapperBase.h"
#include "ycInfoMapper.h"
#include "ycInfoTypes.h"
#include "util/ycException.h"
#include "util/ycMsgBox.h"

#include <functional>

namespace {

// The commit sits inside the try, so a failing commit is rolled back and shown like a failing
// purge. The rollback comes before the message, so no transaction stays open while the box waits.
bool RunInTransaction(const std::function<void()> &work)
{
    TycConnectionBase &connection = THeDataGateway::Connection();
    connection.BeginTrans();
    try {
        work();
        connection.CommitTrans();
    } catch (const Exception &error) {
        connection.RollbackTrans();
        TMsgBoxUtils::ShowWarning(error.Message());
        return false;
    }
    return true;
}

} // namespace

bool TRecycleBinManager::EmptyAll()
{
    return RunInTransaction([] {
        for (const TInfoClass *infoClass : AllInfoClasses())
            TInfoObjectGateway::PurgeDeleted(*infoClass);
    });
}

bool TRecycleBinManager::EmptyInfoType(int infoTypeID)
{
    const TInfoClass *infoClass = TInfoTypeMgr::Instance().GetInfoClass(infoTypeID);
    // Checked before the transaction begins, so an unknown id opens none.
    YC_ASSERT(infoClass != nullptr);
    return RunInTransaction([infoClass] { TInfoObjectGateway::PurgeDeleted(*infoClass); });
}
