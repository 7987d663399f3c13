/*
 * Tells observers of a record class about inserts, updates and deletes, but holds changes made
 * inside a transaction back until the outermost commit. Notify either delivers at once or queues a
 * copy of the object under its connection and nesting level. LevelEnded relabels or drops notices
 * as inner levels end, OutermostEnded moves the survivors from pending to ready, and
 * DeliverPending sends them out. While delivery is deferred, ready notices wait for a later
 * DeliverPending call.
 */
#include "ycDomainNotificationMgr.h"

#include "ycDomainBase.h"
#include "util/ycException.h"
#include "db/ycDB.h"

#include <algorithm>
#include <exception>

// --- iterator ------------------------------------------------------------------

TObserversIterator::TObserversIterator(const TObserverList *list)
    : m_list(list), m_countAtStart(list ? int(list->size()) : 0)
{
}

void TObserversIterator::First()
{
    m_index = 0;
}

void TObserversIterator::Next()
{
    ++m_index;
}

bool TObserversIterator::IsDone() const
{
    // Observers may register or unregister during a delivery. The count at the start keeps an
    // added one from getting the current change: with 3 at the start and 4 now, the walk stops at
    // index 3. The present size guards against a list that shrank.
    return !m_list || m_index >= m_countAtStart || m_index >= int(m_list->size());
}

void TObserversIterator::CurrentItem(IDomainObserver *&observer) const
{
    YC_ASSERT(!IsDone());
    observer = (*m_list)[size_t(m_index)];
}

// --- per-class lists -----------------------------------------------------------

void TSubjectObserversMap::Register(IDomainObserver *observer, const QString &className, bool doRegister)
{
    YC_ASSERT(observer != nullptr);
    auto it = m_lists.find(className);
    if (!doRegister) {
        if (it == m_lists.end())
            return;
        TObserverList &list = **it;
        // The emptied list stays in the map, so a delivery that is walking it keeps a valid
        // pointer. The lists are separately allocated for the same reason: adding another class
        // does not move them.
        list.erase(std::remove(list.begin(), list.end(), observer), list.end());
        return;
    }
    if (it == m_lists.end())
        it = m_lists.insert(className, std::make_shared<TObserverList>());
    TObserverList &list = **it;
    // An observer is listed once per class however often it registers, so it is told once and a
    // single unregister removes it.
    if (std::find(list.begin(), list.end(), observer) == list.end())
        list.push_back(observer);
}

const TObserverList *TSubjectObserversMap::Find(const QString &className) const
{
    auto it = m_lists.constFind(className);
    // Null means that nobody ever registered for the class; a list whose observers all left is
    // returned empty, so callers must handle both.
    return it == m_lists.constEnd() ? nullptr : it->get();
}

// --- manager ---------------------------------------------------------------------

struct TDomainNotificationMgr::TPendingNotice
{
    // Nesting depth the notice belongs to, 1 being the outermost transaction. It drops as inner
    // levels commit.
    int level;
    TChangeKind kind;
    TDomainObjectPtr<TDomainObject> subject;
};

struct TDomainNotificationMgr::TConnectionNotices
{
    TNoticeLevel pending; // waiting for their levels to commit
    TNoticeLevel ready;   // the outermost commit happened
    // 0 while no listener is installed on the connection; Queue sets it and OutermostEnded resets
    // it.
    int listenerToken = 0;
};

TDomainNotificationMgr::TDomainNotificationMgr() = default;
TDomainNotificationMgr::~TDomainNotificationMgr() = default;

TDomainNotificationMgr &TDomainNotificationMgr::Instance()
{
    static TDomainNotificationMgr instance;
    return instance;
}

TSubjectObserversMap &TDomainNotificationMgr::MapOf(TChangeKind kind)
{
    switch (kind) {
    case TChangeKind::Inserted: return m_inserted;
    case TChangeKind::Updated: return m_updated;
    case TChangeKind::Deleted: break;
    }
    return m_deleted;
}

void TDomainNotificationMgr::RegisterInsertedObserver(IDomainObserver *observer, const QString &className,
                                                      bool doRegister)
{
    m_inserted.Register(observer, className, doRegister);
}

void TDomainNotificationMgr::RegisterUpdatedObserver(IDomainObserver *observer, const QString &className,
                                                     bool doRegister)
{
    m_updated.Register(observer, className, doRegister);
}

void TDomainNotificationMgr::RegisterDeletedObserver(IDomainObserver *observer, const QString &className,
                                                     bool doRegister)
{
    m_deleted.Register(observer, className, doRegister);
}

void TDomainNotificationMgr::UnregisterDeletedObserver(IDomainObserver *observer, const QString &className)
{
    RegisterDeletedObserver(observer, className, false);
}

void TDomainNotificationMgr::NotifyInserted(TDomainObject *object, TycConnectionBase *connection)
{
    Notify(TChangeKind::Inserted, object, connection);
}

void TDomainNotificationMgr::NotifyUpdated(TDomainObject *object, TycConnectionBase *connection)
{
    Notify(TChangeKind::Updated, object, connection);
}

void TDomainNotificationMgr::NotifyDeleted(TDomainObject *object, TycConnectionBase *connection)
{
    Notify(TChangeKind::Deleted, object, connection);
}

void TDomainNotificationMgr::Notify(TChangeKind kind, TDomainObject *object, TycConnectionBase *connection)
{
    YC_ASSERT(object != nullptr);
    const TObserverList *list = MapOf(kind).Find(object->ClassName());
    // Decided when the change happens: a change that nobody observes now is not queued, so an
    // observer that registers before the commit will not hear of it.
    const bool observed = list && !list->empty();
    const int level = TransactionLevel(connection);
    // Inside a transaction nothing is delivered, since the change may still be rolled back.
    if (level > 0) {
        if (observed)
            Queue(connection, level, kind, object);
        return;
    }
    // Committed notices that were deferred go out first, so observers see them before this newer
    // change, even if this one has no observers.
    DeliverPending(connection);
    if (!observed)
        return;
    if (object->OwnsRow()) {
        Deliver(kind, object);
        return;
    }
    // Observers that move their own data sets must not move the grid row
    // the object stands on: they get a separate object with the same values.
    TDomainObjectPtr<TDomainObject> subject = object->CreateDetachedCopy();
    Deliver(kind, subject.get());
}

void TDomainNotificationMgr::Queue(TycConnectionBase *connection, int level, TChangeKind kind,
                                   TDomainObject *object)
{
    auto &notices = m_notices[connection];
    if (!notices)
        notices = std::make_shared<TConnectionNotices>();
    // One listener serves all the notices of a transaction; it is added with the first and removed
    // when the outermost level ends.
    if (!notices->listenerToken) {
        notices->listenerToken = connection->AddTransactionListener(
            [this, connection](bool committed) { OutermostEnded(connection, committed); });
    }
    // The object may change again or be freed before the outermost commit:
    // the notice carries a copy of the row as it was saved.
    notices->pending.push_back(
        std::make_shared<TPendingNotice>(TPendingNotice{level, kind, object->CreateDetachedCopy()}));
}

void TDomainNotificationMgr::Deliver(TChangeKind kind, TDomainObject *subject)
{
    // A class without a list gives a null pointer, which the iterator treats as already done.
    TObserversIterator iterator(MapOf(kind).Find(subject->ClassName()));
    for (iterator.First(); !iterator.IsDone(); iterator.Next()) {
        IDomainObserver *observer = nullptr;
        iterator.CurrentItem(observer);
        switch (kind) {
        case TChangeKind::Inserted: observer->ObjectInserted(subject); break;
        case TChangeKind::Updated: observer->ObjectUpdated(subject); break;
        case TChangeKind::Deleted: observer->ObjectDeleted(subject); break;
        }
    }
}

void TDomainNotificationMgr::DeliverAll(const TNoticeLevel &notices)
{
    // Everything is committed by now: one observer's error must not keep the
    // other changes from the views. The first error reaches the caller after
    // the last notice.
    std::exception_ptr firstError;
    for (const auto &notice : notices) {
        // The try surrounds one notice: if the second of three raises, the third is still
        // delivered and the second's error is raised at the end.
        try {
            Deliver(notice->kind, notice->subject.get());
        } catch (...) {
            if (!firstError)
                firstError = std::current_exception();
        }
    }
    if (firstError)
        std::rethrow_exception(firstError);
}

int TDomainNotificationMgr::TransactionLevel(const TycConnectionBase *connection)
{
    // Without a connection there is no transaction to wait for, so level 0 leads to immediate
    // delivery.
    return connection ? connection->TransactionLevel() : 0;
}

void TDomainNotificationMgr::LevelEnded(const TycConnectionBase *connection, int level, bool committed)
{
    auto it = m_notices.find(connection);
    if (it == m_notices.end())
        return;
    TNoticeLevel &pending = (*it)->pending;
    // A notice is queued at the innermost open level, so the list is ordered
    // by level and the notices of the level that ended are its tail: an
    // import that ends a savepoint per record must not walk every notice of
    // the run each time.
    auto tail = pending.end();
    // With levels 1, 1, 2, 2 and level 2 ending, the walk stops after two steps and the tail is
    // the last two notices.
    while (tail != pending.begin() && (*std::prev(tail))->level >= level)
        --tail;
    if (committed) {
        // The notices now share the fate of the enclosing level: 1, 1, 2, 2 becomes 1, 1, 1, 1, so
        // a later rollback of level 1 drops them too. The list stays ordered.
        for (auto notice = tail; notice != pending.end(); ++notice)
            (*notice)->level = level - 1;
        return;
    }
    // Only the changes of the level that was rolled back are forgotten; with levels 1, 1, 2, 2 the
    // two at level 1 keep waiting.
    pending.erase(tail, pending.end());
}

void TDomainNotificationMgr::OutermostEnded(const TycConnectionBase *connection, bool committed)
{
    auto it = m_notices.find(connection);
    if (it == m_notices.end())
        return;
    TConnectionNotices &notices = **it;
    if (committed)
        notices.ready.insert(notices.ready.end(), notices.pending.begin(), notices.pending.end());
    // Runs for both outcomes: after a commit the notices are already in the ready list, after a
    // rollback they must not be delivered.
    notices.pending.clear();
    // Listen only while notices wait: a closed connection must leave no
    // listener behind that a later connection at the same address could miss.
    if (notices.listenerToken)
        const_cast<TycConnectionBase *>(connection)->RemoveTransactionListener(notices.listenerToken);
    // Zero makes the next queued notice install a listener again.
    notices.listenerToken = 0;
    // A caller that defers can commit inside a try block and deliver after it, as the clipboard's
    // DeleteAll does, so that an observer's error does not lead to a rollback of work already
    // committed.
    if (m_deferDelivery == 0)
        DeliverPending(connection);
}

void TDomainNotificationMgr::DeliverPending(const TycConnectionBase *connection)
{
    auto it = m_notices.find(connection);
    if (it == m_notices.end() || (*it)->ready.empty())
        return;
    // Taken out of the map before anyone is called: an observer may save or commit on the same
    // connection and get back here, and must find these notices gone rather than deliver them
    // twice.
    const TNoticeLevel notices = std::move((*it)->ready);
    (*it)->ready.clear();
    // The entry goes only when no notice waits and no listener is installed; otherwise a running
    // transaction would lose its state. The iterator is not used after this.
    if ((*it)->pending.empty() && !(*it)->listenerToken)
        m_notices.erase(it);
    DeliverAll(notices);
}

int TDomainNotificationMgr::PendingCount(const TycConnectionBase *connection) const
{
    auto it = m_notices.constFind(connection);
    // Counts both the changes that wait for a commit and the committed ones not yet delivered.
    return it == m_notices.constEnd() ? 0 : int((*it)->pending.size() + (*it)->ready.size());
}
