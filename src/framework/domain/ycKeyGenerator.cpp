/*
 * Hands out integer record keys through one shared, replaceable generator. Instance creates it
 * from the registered factory, and NewKey reads a table's highest key once, then counts on in
 * m_lastKeys. These counts hold for a single connection and are dropped when it changes or its
 * file closes.
 */
#include "ycKeyGenerator.h"

#include "db/ycDB.h"
#include "ycDataMapper.h"
#include "util/ycException.h"
#include "util/ycFormat.h"

namespace {
struct TGeneratorState
{
    TKeyGeneratorBase::TFactory factory = [] { return std::unique_ptr<TKeyGeneratorBase>(new TKeyGenerator()); };
    std::unique_ptr<TKeyGeneratorBase> instance;
};

TGeneratorState &GeneratorState()
{
    // Built on first call, so registration works even during static initialisation.
    static TGeneratorState state;
    return state;
}
} // namespace

void TKeyGeneratorBase::RegisterClass(TFactory factory)
{
    TGeneratorState &state = GeneratorState();
    // Pointers obtained earlier from Instance are invalid after this; the next Instance(true) uses
    // the new factory.
    state.instance.reset();
    state.factory = std::move(factory);
}

TKeyGeneratorBase *TKeyGeneratorBase::Instance(bool create)
{
    TGeneratorState &state = GeneratorState();
    YC_ASSERT(state.factory != nullptr);
    if (!state.instance && create)
        state.instance = state.factory();
    return state.instance.get();
}

TKeyGenerator::TKeyGenerator() = default;

TKeyGenerator::~TKeyGenerator() = default;

void TKeyGenerator::FileClosing(TycConnectionBase *connection)
{
    Forget();
}

void TKeyGenerator::Forget()
{
    m_lastKeys.clear();
    m_connection = nullptr;
}

int TKeyGenerator::NewKey(const QString &table, const QString &keyColumn)
{
    TycConnectionBase *connection = GetCurrentConnection();
    YC_ASSERT(connection != nullptr);
    // Counts from another connection say nothing about this one's tables.
    if (connection != m_connection) {
        Forget();
        m_connection = connection;
    }
    // Spellings that differ only in case share one count.
    const QString name = table.toLower();
    auto it = m_lastKeys.find(name);
    if (it != m_lastKeys.end())
        return ++*it;
    const int key = LookUpNextKey(*connection, table, keyColumn);
    m_lastKeys.insert(name, key);
    return key;
}

int TKeyGenerator::LookUpNextKey(TycConnectionBase &connection, const QString &table, const QString &keyColumn)
{
    IDataSetSourcePtr row = connection.OpenQuery(
        FormatArgs(QStringLiteral("SELECT Max(%s) AS MaxID FROM %s"), keyColumn, table), ckReadOnly);
    const TDataSet &dataSet = row->GetDataSet();
    if (dataSet.IsEmpty())
        return 1;
    const TField &maxId = dataSet.FieldByName(QStringLiteral("MaxID"));
    // Max over a table without rows gives one row holding NULL, so the first key is 1; a highest
    // key of 41 gives 42.
    return maxId.IsNull() ? 1 : maxId.AsInteger() + 1;
}
