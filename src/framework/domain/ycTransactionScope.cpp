#include "ycTransactionScope.h"

#include "HeDataMapperBase.h"
#include "db/ycDB.h"
#include "ycDomainNotificationMgr.h"

#include <exception>

TTransactionScope::TTransactionScope() : TTransactionScope(THeDataGateway::Connection()) {}

TTransactionScope::TTransactionScope(TycConnectionBase &connection) : m_connection(connection)
{
    m_connection.BeginTrans();
    m_level = TDomainNotificationMgr::TransactionLevel(&m_connection);
}

TTransactionScope::~TTransactionScope()
{
    if (!m_open)
        return;
    // Only reached while another error unwinds: that error is the one
    // reported, and a destructor must not throw over it.
    try {
        Rollback();
    } catch (...) {
    }
}

void TTransactionScope::Commit()
{
    TDomainNotificationMgr &mgr = TDomainNotificationMgr::Instance();
    {
        // An observer's error must not look like a failed commit.
        TDomainNotificationMgr::TDeferDelivery defer;
        m_open = false;
        m_connection.CommitTrans();
    }
    mgr.LevelEnded(&m_connection, m_level, true);
    mgr.DeliverPending(&m_connection);
}

void TTransactionScope::Rollback()
{
    m_open = false;
    RollbackLevel(m_connection, m_level);
}

void TTransactionScope::RollbackLevel(TycConnectionBase &connection, int level)
{
    const bool handlingError = std::current_exception() != nullptr;
    try {
        connection.RollbackTrans();
    } catch (...) {
        TDomainNotificationMgr::Instance().LevelEnded(&connection, level, false);
        if (!handlingError)
            throw;
        return;
    }
    TDomainNotificationMgr::Instance().LevelEnded(&connection, level, false);
}
