/*
 * Supplies the parts of a connection that do not depend on the engine: cached empty data sets, the
 * write gate, the choice of cursor and the SQL literals. Derived classes do the actual opening,
 * querying and date formatting. Open and Close drop the cache before the database changes, so a
 * cached table shape does not carry over to another file. The current connection is one pointer
 * shared by all callers, and the row copy at the end works on field names alone.
 */
#include "ycDB.h"

#include "util/ycFormat.h"

#include <cmath>
#include <limits>

// ============================================================== TDataSetSource

TDataSetSource::TDataSetSource(std::unique_ptr<TDataSet> dataSet) : m_dataSet(std::move(dataSet))
{
    // The cursor methods dereference the data set without a test, so null is refused here.
    YC_ASSERT(m_dataSet);
}

IDataSetSourcePtr TDataSetSource::Wrap(std::unique_ptr<TDataSet> dataSet)
{
    return std::make_shared<TDataSetSource>(std::move(dataSet));
}

// ============================================================ TycConnectionBase

TycConnectionBase::TycConnectionBase() = default;
TycConnectionBase::~TycConnectionBase() = default;

std::unique_ptr<TDataSet> TycConnectionBase::CreateDataSetLike(const TDataSet &dataSetTemplate)
{
    auto dataSet = std::make_unique<TDataSet>();
    dataSet->SetFieldDefs(dataSetTemplate.FieldDefs());
    dataSet->EndLoad();
    return dataSet;
}

bool TycConnectionBase::OwnsDataSet(const TDataSet &dataSet) const
{
    // Tells only that the data set is connected, not to which connection.
    return dataSet.IsConnected();
}

void TycConnectionBase::Sort(IDataSetSource &source, const QString &orderText, bool requery)
{
    TDataSet &dataSet = source.GetDataSet();
    if (requery) {
        // Cleared first, so that an old in-memory sort does not override the new ORDER BY.
        dataSet.SetSort(QString());
        Requery(source, TDataSetSortInfo::ReplaceOrderBy(dataSet.CommandText(), orderText));
    } else {
        dataSet.SetSort(TDataSetSortInfo::StripOrderBy(orderText));
    }
}

void TycConnectionBase::Open(const QString &fileName, const QString &password)
{
    ClearDataSetCache();
    OpenDatabase(fileName, password);
}

void TycConnectionBase::Close()
{
    ClearDataSetCache();
    CloseDatabase();
}

void TycConnectionBase::ClearDataSetCache()
{
    // References handed out by GetCachedDataSet end here.
    m_cache.clear();
}

void TycConnectionBase::SetWriteGate(std::function<void()> gate)
{
    m_writeGate = std::move(gate);
}

void TycConnectionBase::RunWriteGate()
{
    // Taken out while it runs: the gate may write through this connection.
    std::function<void()> gate = std::move(m_writeGate);
    // A moved-from std::function may still hold a target, so it is emptied explicitly; otherwise a
    // write made by the gate could start the gate again.
    m_writeGate = nullptr;
    try {
        gate();
    } catch (...) {
        // After a failure the gate goes back for the next attempt, unless it has installed another
        // one meanwhile. After a success it is gone for good.
        if (!m_writeGate)
            m_writeGate = std::move(gate);
        throw;
    }
}

IDataSetSourcePtr TycConnectionBase::OpenQuery(const QString &statement, int cursorKind)
{
    switch (cursorKind) {
    case ckReadOnly: return OpenReadOnly(statement);
    case ckDetached: return OpenDetached(statement);
    case ckUpdatable: return OpenUpdatable(statement);
    default: YC_ASSERT(false && "cursor kind");
    }
    return nullptr;
}

IDataSetSourcePtr TycConnectionBase::CreateTableDataSet(const QString &table, bool updatable)
{
    if (updatable)
        return TDataSetSource::Wrap(CreateEmptyDataSet(table, true));
    // Each caller gets a data set of its own; the cached one serves only as the template.
    return TDataSetSource::Wrap(CreateDataSetLike(GetCachedDataSet(table)));
}

TDataSet &TycConnectionBase::GetCachedDataSet(const QString &table)
{
    // "Clients" and "CLIENTS" share one entry.
    const QString key = table.toUpper();
    auto it = m_cache.find(key);
    if (it == m_cache.end())
        it = m_cache.insert(key, std::shared_ptr<TDataSet>(CreateEmptyDataSet(table, false)));
    // The reference survives the adding of further tables, as the hash moves only its shared
    // pointers.
    return **it;
}

QString TycConnectionBase::GetColumnList(const QString &table, int kind)
{
    // The range test relies on the kinds being numbered without gaps.
    YC_ASSERT(kind >= clkAll && kind <= clkShortText);
    const TDataSet &dataSet = GetCachedDataSet(table);
    QStringList names;
    for (const auto &f : dataSet.Fields()) {
        const TFieldType t = f->DataType();
        // With Name as short text, Notes as memo and Photo as blob, clkText gives "Name,Notes" and
        // clkShortText gives "Name".
        const bool take = kind == clkAll || (kind == clkAllButBlobs && t != TFieldType::Blob)
                          || (kind == clkText && f->IsText()) || (kind == clkShortText && t == TFieldType::String);
        if (take)
            names << f->FieldName();
    }
    return names.join(u',');
}

// --------------------------------------------------------------- literals

QString TycConnectionBase::IntToSQL(int value) const
{
    return QString::number(value);
}

QString TycConnectionBase::Int64ToSQL(qint64 value) const
{
    return QString::number(value);
}

// The shortest text that reads back as the same double, with a decimal point
// (never a locale's comma) and at least one decimal, so the engine takes it as REAL.
QString TycConnectionBase::FloatToSQL(double value) const
{
    // NaN and infinity have no numeric literal.
    YC_ASSERT(std::isfinite(value));
    const double magnitude = std::fabs(value);
    // Plain digits serve for 0 and from 1e-5 up to just below 1e15; beyond that the exponent form
    // avoids long runs of zeros.
    const bool exponent = magnitude != 0 && (magnitude >= 1e15 || magnitude < 1e-5);
    QString text = QString::number(value, exponent ? 'g' : 'f', QLocale::FloatingPointShortest);
    // 5 gives "5" and becomes "5.0"; 1e20 gives "1e+20", which already reads as REAL and stays.
    if (!text.contains(u'.') && !text.contains(u'e'))
        text += QLatin1String(".0");
    return text;
}

QString TycConnectionBase::CurrToSQL(double value) const
{
    return FloatToSQL(value);
}

QString TycConnectionBase::BoolToSQL(bool value) const
{
    return value ? QStringLiteral("1") : QStringLiteral("0");
}

QString TycConnectionBase::StrToSQL(const QString &value) const
{
    QString quoted = value;
    // O'Neil becomes 'O''Neil'; a lone quote would end the literal early.
    quoted.replace(u'\'', QLatin1String("''"));
    return u'\'' + quoted + u'\'';
}

QString TycConnectionBase::WideStrToSQL(const QString &value) const
{
    return StrToSQL(value);
}

QString TycConnectionBase::GetAnyCharsWildcard() const
{
    return QStringLiteral("%");
}

QString TycConnectionBase::GetOneCharWildcard() const
{
    return QStringLiteral("_");
}

QString TycConnectionBase::EscapeLikePattern(const QString &pattern, int mode) const
{
    YC_ASSERT(mode == 0 || mode == 1);
    const QString escape = QStringLiteral("\\");
    QString result = pattern;
    result.replace(escape, escape + escape);
    result.replace(GetAnyCharsWildcard(), escape + GetAnyCharsWildcard());
    result.replace(GetOneCharWildcard(), escape + GetOneCharWildcard());
    return result;
}

QString TycConnectionBase::GetIsNullText() const
{
    return QStringLiteral("IS NULL");
}

QString TycConnectionBase::GetLikeEscapeClause() const
{
    // The leading space lets it follow the pattern literal directly; the character must stay the
    // one EscapeLikePattern uses.
    return QStringLiteral(" ESCAPE '\\'");
}

QString TycConnectionBase::VariantToSQL(const QVariant &value) const
{
    // A comparison with NULL is never true in SQL, so callers need GetIsNullText for that case.
    YC_ASSERT(!value.isNull());
    switch (value.typeId()) {
    case QMetaType::Int:
    case QMetaType::Short:
    case QMetaType::UShort:
    case QMetaType::UChar:
    case QMetaType::SChar:
    case QMetaType::Char:
        return IntToSQL(value.toInt());
    // A value such as 4000000000 does not fit an int, so it goes through 64 bits.
    case QMetaType::UInt:
    case QMetaType::LongLong:
    case QMetaType::Long:
    case QMetaType::ULong:
        return Int64ToSQL(value.toLongLong());
    case QMetaType::ULongLong:
        // The literal is written from a signed 64-bit value, which ends at 9223372036854775807.
        YC_ASSERT(value.toULongLong() <= quint64(std::numeric_limits<qint64>::max()));
        return Int64ToSQL(value.toLongLong());
    case QMetaType::Double:
    case QMetaType::Float:
        return FloatToSQL(value.toDouble());
    case QMetaType::Bool:
        return BoolToSQL(value.toBool());
    case QMetaType::QString:
        return WideStrToSQL(value.toString());
    case QMetaType::QDateTime:
        return DateTimeToSQL(QDateTimeToDateTime(value.toDateTime()));
    case QMetaType::QDate:
        return DateTimeToSQL(QDateToDateTime(value.toDate()));
    case QMetaType::QByteArray:
        // The bytes 01 AB become X'01ab', and an empty array X''.
        return QStringLiteral("X'") + QString::fromLatin1(value.toByteArray().toHex()) + u'\'';
    default:
        YC_ASSERT(false && "variant type");
    }
    return QString();
}

// ============================================================ current connection

namespace {
// Not owned: it must be set to another connection or nullptr before this one is destroyed.
TycConnectionBase *g_currentConnection = nullptr;
}

TycConnectionBase *GetCurrentConnection()
{
    return g_currentConnection;
}

void SetCurrentConnection(TycConnectionBase *connection)
{
    g_currentConnection = connection;
}

// ================================================================ TDataSetUtils

void TDataSetUtils::CopyFieldsByName(const TDataSet &source, TDataSet &destination)
{
    for (const auto &dest : destination.Fields()) {
        const TField *from = source.FindField(dest->FieldName());
        // A column the source lacks keeps its value in the destination.
        if (!from)
            continue;
        const QVariant &value = from->Value();
        if (value.isNull()) {
            if (!dest->IsNull())
                dest->Clear();
        } else {
            // Converted to the destination's form before comparing, so that a mere difference of
            // type does not count as a change.
            QVariant converted = dest->Normalize(value);
            if (!SameFieldValues(converted, dest->Value()))
                dest->SetValue(converted);
        }
    }
}

void TDataSetUtils::CopyRowByName(const IDataSetSource &source, IDataSetSource &destination)
{
    // Only field values are set; starting the edit and posting it are left to the caller.
    CopyFieldsByName(source.GetDataSet(), destination.GetDataSet());
}
