#pragma once
// One transaction level on a connection for a long run (an import): the
// outermost level is a transaction, inner ones savepoints. Change notices
// raised inside it are sent after the outermost commit and dropped by a
// rollback; a level still open when the scope ends is rolled back.

class TycConnectionBase;

class TTransactionScope
{
public:
    // On the data file's connection.
    TTransactionScope();
    explicit TTransactionScope(TycConnectionBase &connection);
    ~TTransactionScope();
    TTransactionScope(const TTransactionScope &) = delete;
    TTransactionScope &operator=(const TTransactionScope &) = delete;

    void Commit();
    void Rollback();
    bool IsOpen() const { return m_open; }

    // Rolls back the connection's innermost level, opened at level. Called
    // while an error is handled, that error is the one to pass on: after
    // damage the engine may have ended the transaction itself, and the
    // rollback's own failure ("no such savepoint") would hide the damage from
    // everything that answers it.
    static void RollbackLevel(TycConnectionBase &connection, int level);

private:
    TycConnectionBase &m_connection;
    int m_level = 0;
    bool m_open = true;
};
