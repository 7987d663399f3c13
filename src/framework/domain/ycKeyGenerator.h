#pragma once
// Record keys: one above the highest key of the table, looked up once per
// table and then counted in memory. A key handed out is never handed out
// again while the file stays open, even when the insert that took it was
// rolled back; the counts are forgotten when the file closes.

#include <QHash>
#include <QString>
#include <functional>
#include <memory>

class TycConnectionBase;

class TKeyGeneratorBase
{
public:
    using TFactory = std::function<std::unique_ptr<TKeyGeneratorBase>()>;

    virtual ~TKeyGeneratorBase() = default;
    virtual int NewKey(const QString &table, const QString &keyColumn) = 0;

    // Frees the current instance and remembers the class (a factory); an
    // empty factory leaves no class registered. TKeyGenerator is registered
    // from the start.
    static void RegisterClass(TFactory factory);
    template <typename T>
    static void RegisterClass()
    {
        RegisterClass([] { return std::unique_ptr<TKeyGeneratorBase>(new T()); });
    }
    // Asserts that a class is registered; creates the instance on first use
    // when asked to, else answers nullptr while there is none.
    static TKeyGeneratorBase *Instance(bool create);
};

class TKeyGenerator : public TKeyGeneratorBase
{
public:
    TKeyGenerator();
    ~TKeyGenerator() override;

    int NewKey(const QString &table, const QString &keyColumn) override;

    // Data-file listener steps.
    void FileOpened(TycConnectionBase *connection) {}
    void FileClosing(TycConnectionBase *connection);
    TKeyGenerator *GetObject() { return this; }

private:
    int LookUpNextKey(TycConnectionBase &connection, const QString &table, const QString &keyColumn);
    void Forget();

    QHash<QString, int> m_lastKeys; // lower-case table name -> last key given out
    const TycConnectionBase *m_connection = nullptr;
    int m_closeToken = 0;
};
