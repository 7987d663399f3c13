#pragma once
// Observers of committed changes, kept per domain class name and per kind of
// change. Saves nest (a record saved while another record's save is running),
// so a notice raised inside an open transaction is queued on that transaction
// level and handed out only after the outermost commit; a rollback of a level
// drops what that level queued. Views therefore never show a record that was
// never stored.

#include <QHash>
#include <QString>
#include <memory>
#include <vector>

class TDomainObject;
class TycConnectionBase;

class IDomainObserver
{
public:
    virtual ~IDomainObserver() = default;
    // The object as it stands after the change; do not keep it beyond the call.
    virtual void ObjectInserted(TDomainObject *object) = 0;
    virtual void ObjectUpdated(TDomainObject *object) = 0;
    virtual void ObjectDeleted(TDomainObject *object) = 0;
};

using TObserverList = std::vector<IDomainObserver *>;

class IObserversIterator
{
public:
    virtual ~IObserversIterator() = default;
    virtual void First() = 0;
    virtual void Next() = 0;
    virtual bool IsDone() const = 0;
    virtual void CurrentItem(IDomainObserver *&observer) const = 0;
};

// Walks one class's list as it was when the walk began: observers added
// during the walk are not called in it, and removals shorten it safely.
class TObserversIterator : public IObserversIterator
{
public:
    explicit TObserversIterator(const TObserverList *list);
    void First() override;
    void Next() override;
    bool IsDone() const override;
    void CurrentItem(IDomainObserver *&observer) const override;

private:
    const TObserverList *m_list;
    int m_index = 0;
    int m_countAtStart = 0;
};

// Domain class name (case-sensitive) -> observers in the order of registration.
class TSubjectObserversMap
{
public:
    void Register(IDomainObserver *observer, const QString &className, bool doRegister);
    const TObserverList *Find(const QString &className) const;

private:
    QHash<QString, std::shared_ptr<TObserverList>> m_lists;
};

class TDomainNotificationMgr
{
public:
    enum class TChangeKind { Inserted, Updated, Deleted };

    static TDomainNotificationMgr &Instance();

    void RegisterInsertedObserver(IDomainObserver *observer, const QString &className, bool doRegister);
    void RegisterUpdatedObserver(IDomainObserver *observer, const QString &className, bool doRegister);
    void RegisterDeletedObserver(IDomainObserver *observer, const QString &className, bool doRegister);
    void UnregisterDeletedObserver(IDomainObserver *observer, const QString &className);

    // Called by the mappers after their commit. Inside an enclosing
    // transaction of the connection the notice waits for the outermost commit.
    void NotifyInserted(TDomainObject *object, TycConnectionBase *connection);
    void NotifyUpdated(TDomainObject *object, TycConnectionBase *connection);
    void NotifyDeleted(TDomainObject *object, TycConnectionBase *connection);

    // Transaction levels of the connection (0: none open). Notices raised
    // inside a level are queued with it: a commit of an inner level hands
    // them to the level around it, a rollback drops them, and the outermost
    // commit (reported by the connection itself) sends them out. Mappers
    // report the inner levels they end through LevelEnded.
    static int TransactionLevel(const TycConnectionBase *connection);
    void LevelEnded(const TycConnectionBase *connection, int level, bool committed);
    // Sends the notices whose outermost commit has happened. During a
    // mapper's own commit they wait for its notice instead, so that an
    // observer's error cannot look like a failed commit.
    void DeliverPending(const TycConnectionBase *connection);
    int PendingCount(const TycConnectionBase *connection) const;

    // Holds delivery back while a mapper commits.
    class TDeferDelivery
    {
    public:
        TDeferDelivery() { ++Instance().m_deferDelivery; }
        ~TDeferDelivery() { --Instance().m_deferDelivery; }
        TDeferDelivery(const TDeferDelivery &) = delete;
        TDeferDelivery &operator=(const TDeferDelivery &) = delete;
    };

private:
    struct TPendingNotice;
    struct TConnectionNotices;
    using TNoticeLevel = std::vector<std::shared_ptr<TPendingNotice>>;

    TDomainNotificationMgr();
    ~TDomainNotificationMgr();
    TSubjectObserversMap &MapOf(TChangeKind kind);
    void Notify(TChangeKind kind, TDomainObject *object, TycConnectionBase *connection);
    void Queue(TycConnectionBase *connection, int level, TChangeKind kind, TDomainObject *object);
    void OutermostEnded(const TycConnectionBase *connection, bool committed);
    void Deliver(TChangeKind kind, TDomainObject *subject);
    void DeliverAll(const TNoticeLevel &notices);

    TSubjectObserversMap m_inserted;
    TSubjectObserversMap m_updated;
    TSubjectObserversMap m_deleted;
    QHash<const TycConnectionBase *, std::shared_ptr<TConnectionNotices>> m_notices;
    int m_deferDelivery = 0;
};
