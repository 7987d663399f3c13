#include "ycSQLiteDB.h"

#include "util/ycFormat.h"
#include "ycSQLiteText.h"

#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <sqlite3.h>

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <unistd.h>

namespace {

const QString OpenErrorFormat = QStringLiteral("Cannot open the file \"%s\": %s.");
constexpr int CipherPageSize = 1024;

// Finalizes the statement when the scope ends.
class TStatement
{
public:
    explicit TStatement(sqlite3_stmt *stmt) : m_stmt(stmt) {}
    ~TStatement() { sqlite3_finalize(m_stmt); }
    TStatement(const TStatement &) = delete;
    TStatement &operator=(const TStatement &) = delete;
    operator sqlite3_stmt *() const { return m_stmt; }

private:
    sqlite3_stmt *m_stmt;
};

QString QuoteName(const QString &name)
{
    QString quoted = name;
    quoted.replace(u'"', QLatin1String("\"\""));
    return u'"' + quoted + u'"';
}

QString SystemErrorText(int error)
{
    return QString::fromLocal8Bit(std::strerror(error));
}

TFieldType FieldTypeOf(const QString &declared, int &size)
{
    size = 0;
    const QString t = declared.toUpper();
    if (t.isEmpty())
        return TFieldType::Unknown;
    if (t.contains(QLatin1String("BOOL")) || t == QLatin1String("YESNO") || t == QLatin1String("BIT"))
        return TFieldType::Boolean;
    if (t.contains(QLatin1String("BIGINT")) || t.contains(QLatin1String("INT8")) || t.contains(QLatin1String("LARGEINT")))
        return TFieldType::Largeint;
    if (t.contains(QLatin1String("INT")))
        return TFieldType::Integer;
    if (t.contains(QLatin1String("DATE")) || t.contains(QLatin1String("TIME")))
        return TFieldType::DateTime;
    if (t.contains(QLatin1String("CHAR"))) {
        const qsizetype open = t.indexOf(u'(');
        const qsizetype close = t.indexOf(u')', open + 1);
        if (open > 0 && close > open)
            size = t.mid(open + 1, close - open - 1).trimmed().toInt();
        return size > 0 ? TFieldType::String : TFieldType::Memo;
    }
    if (t.contains(QLatin1String("TEXT")) || t.contains(QLatin1String("MEMO")) || t.contains(QLatin1String("CLOB")))
        return TFieldType::Memo;
    if (t.contains(QLatin1String("BLOB")) || t.contains(QLatin1String("IMAGE")) || t.contains(QLatin1String("BINARY")))
        return TFieldType::Blob;
    if (t.contains(QLatin1String("REAL")) || t.contains(QLatin1String("FLOA")) || t.contains(QLatin1String("DOUB"))
        || t.contains(QLatin1String("NUMERIC")) || t.contains(QLatin1String("DECIMAL"))
        || t.contains(QLatin1String("CURRENCY")) || t.contains(QLatin1String("MONEY")))
        return TFieldType::Float;
    return TFieldType::Unknown;
}

// The literal default of a column as the table declares it; expressions such
// as CURRENT_TIMESTAMP give no value.
QVariant ParseDefault(QString text)
{
    text = text.trimmed();
    while (text.startsWith(u'(') && text.endsWith(u')'))
        text = text.mid(1, text.size() - 2).trimmed();
    if (text.size() >= 2 && text.startsWith(u'\'') && text.endsWith(u'\''))
        return text.mid(1, text.size() - 2).replace(QLatin1String("''"), QLatin1String("'"));
    bool ok = false;
    const qlonglong i = text.toLongLong(&ok);
    if (ok)
        return i;
    const double d = text.toDouble(&ok);
    return ok ? QVariant(d) : QVariant();
}

// A non-NULL value stored as `storage`.
QVariant ReadColumn(sqlite3_stmt *stmt, int i, TFieldType type, int storage)
{
    switch (type) {
    case TFieldType::Integer: return int(sqlite3_column_int64(stmt, i));
    case TFieldType::Largeint: return qlonglong(sqlite3_column_int64(stmt, i));
    case TFieldType::Boolean: return sqlite3_column_int64(stmt, i) != 0;
    case TFieldType::Float:
    case TFieldType::DateTime: return sqlite3_column_double(stmt, i);
    case TFieldType::String:
    case TFieldType::Memo: {
        const auto *text = reinterpret_cast<const char *>(sqlite3_column_text(stmt, i));
        return TextFromEngine(text, sqlite3_column_bytes(stmt, i));
    }
    case TFieldType::Blob: {
        const auto *blob = static_cast<const char *>(sqlite3_column_blob(stmt, i));
        return QByteArray(blob, sqlite3_column_bytes(stmt, i));
    }
    case TFieldType::Unknown:
        break;
    }
    switch (storage) {
    case SQLITE_INTEGER: return qlonglong(sqlite3_column_int64(stmt, i));
    case SQLITE_FLOAT: return sqlite3_column_double(stmt, i);
    case SQLITE_TEXT: return ReadColumn(stmt, i, TFieldType::Memo, storage);
    default: return ReadColumn(stmt, i, TFieldType::Blob, storage);
    }
}

int BindValue(sqlite3_stmt *stmt, int index, const QVariant &v)
{
    if (v.isNull())
        return sqlite3_bind_null(stmt, index);
    switch (v.typeId()) {
    case QMetaType::Bool: return sqlite3_bind_int(stmt, index, v.toBool() ? 1 : 0);
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::LongLong:
    case QMetaType::ULongLong:
    case QMetaType::Short:
    case QMetaType::UShort: return sqlite3_bind_int64(stmt, index, v.toLongLong());
    case QMetaType::Double:
    case QMetaType::Float: return sqlite3_bind_double(stmt, index, v.toDouble());
    case QMetaType::QString: {
        const QString &s = *static_cast<const QString *>(v.constData());
        if (s.isEmpty())
            return sqlite3_bind_text(stmt, index, "", 0, SQLITE_STATIC);
        // As UTF-8: the engine takes a leading U+FEFF of UTF-16 for a
        // byte-order mark and drops it.
        const QByteArray utf8 = s.toUtf8();
        return sqlite3_bind_text(stmt, index, utf8.constData(), int(utf8.size()), SQLITE_TRANSIENT);
    }
    case QMetaType::QByteArray: {
        const QByteArray &b = *static_cast<const QByteArray *>(v.constData());
        return sqlite3_bind_blob(stmt, index, b.isEmpty() ? "" : b.constData(), int(b.size()), SQLITE_STATIC);
    }
    default: {
        const QByteArray text = v.toString().toUtf8();
        return sqlite3_bind_text(stmt, index, text.constData(), int(text.size()), SQLITE_TRANSIENT);
    }
    }
}

// A file that holds an encrypted database of ours cannot be told from random
// bytes, but files that are plainly something else can: a plain SQLite file
// starts with its header, and a text file is not a whole number of pages or
// reads as text. Those are "not ours"; the rest are ours with a wrong key.
bool LooksLikeEncryptedDatabase(const QString &fileName)
{
    QFile file(fileName);
    if (!file.open(QIODevice::ReadOnly))
        return false;
    // A file cut short ends inside a page; its first page tells all the same.
    if (file.size() < CipherPageSize)
        return false;
    const QByteArray first = file.read(CipherPageSize);
    if (first.startsWith(QByteArrayLiteral("SQLite format 3\0")))
        return false;
    // A first page spoilt with text-like bytes is told by the next one.
    return TycSQLiteConnection::LooksEncrypted(first)
           || (file.size() >= 2 * CipherPageSize && TycSQLiteConnection::LooksEncrypted(file.read(CipherPageSize)));
}

// Reads only the first page, which holds the header: the tables'
// definitions are not needed for it.
bool HeaderReadable(sqlite3 *db)
{
    return sqlite3_exec(db, "PRAGMA user_version", nullptr, nullptr, nullptr) == SQLITE_OK;
}

} // namespace

// ============================================================== table info

struct TycSQLiteConnection::TTableInfo
{
    struct TColumn
    {
        QString name;
        bool notNull = false;
        QVariant defaultValue;
        int pk = 0; // position in the primary key, 0 when not part of it
    };
    std::vector<TColumn> columns;
    QStringList keyColumns;

    const TColumn *Find(const QString &name) const
    {
        for (const TColumn &c : columns)
            if (c.name.compare(name, Qt::CaseInsensitive) == 0)
                return &c;
        return nullptr;
    }
};

// ============================================================== table writer

// Writes the posts of an updatable data set to its table, locating rows by the
// table's primary key only. Statements are prepared once per column set.
class TSQLiteTableWriter : public TDataSetWriter
{
public:
    TSQLiteTableWriter(TycSQLiteConnection &connection, QString table, std::vector<QString> columns,
                       std::vector<int> keyFields)
        : m_connection(&connection), m_table(std::move(table)), m_columns(std::move(columns)),
          m_keyFields(std::move(keyFields))
    {
    }

    ~TSQLiteTableWriter() override
    {
        if (m_connection)
            m_connection->Unregister(this);
        FinalizeAll();
    }

    bool Attached() const override { return m_connection != nullptr; }

    void Detach()
    {
        FinalizeAll();
        m_connection = nullptr;
    }

    void WriteInsert(const TDataSet &, const QVariant *values, const std::vector<bool> &assigned) override
    {
        CheckWritable();
        const QByteArray mask = Mask(assigned);
        sqlite3_stmt *stmt = Cached(m_insert, mask, [&] { return InsertSQL(mask); });
        int index = 1;
        for (size_t i = 0; i < m_columns.size(); i++)
            if (mask[i] == '1')
                Check(stmt, BindValue(stmt, index++, values[i]));
        Run(stmt, -1);
    }

    void WriteUpdate(const TDataSet &, const QVariant *oldValues, const QVariant *newValues,
                     const std::vector<bool> &changed) override
    {
        CheckWritable();
        CheckKey();
        const QByteArray mask = Mask(changed);
        if (!mask.contains('1'))
            return;
        sqlite3_stmt *stmt = Cached(m_update, mask, [&] { return UpdateSQL(mask); });
        int index = 1;
        for (size_t i = 0; i < m_columns.size(); i++)
            if (mask[i] == '1')
                Check(stmt, BindValue(stmt, index++, newValues[i]));
        for (int k : m_keyFields)
            Check(stmt, BindValue(stmt, index++, oldValues[k]));
        Run(stmt, 1);
    }

    void WriteDelete(const TDataSet &, const QVariant *values) override
    {
        CheckWritable();
        CheckKey();
        sqlite3_stmt *stmt = Cached(m_delete, QByteArray(), [&] {
            return QStringLiteral("DELETE FROM %1 WHERE %2").arg(QuoteName(m_table), KeyCondition());
        });
        int index = 1;
        for (int k : m_keyFields)
            Check(stmt, BindValue(stmt, index++, values[k]));
        Run(stmt, 1);
    }

private:
    using TCache = QHash<QByteArray, sqlite3_stmt *>;

    void CheckWritable() const
    {
        if (!m_connection)
            throw EycDBException(QStringLiteral("The data set is no longer connected to the data file."));
        if (m_table.isEmpty())
            throw EycDBException(QStringLiteral("The rows of this query cannot be written to the data file."));
        m_connection->BeforeWrite();
    }

    void CheckKey() const
    {
        if (m_keyFields.empty())
            throw EycDBException(
                FormatArgs(QStringLiteral("Rows of the table %s cannot be located: the query lacks its primary key."),
                           m_table));
    }

    QByteArray Mask(const std::vector<bool> &wanted) const
    {
        QByteArray mask(qsizetype(m_columns.size()), '0');
        for (size_t i = 0; i < m_columns.size(); i++)
            if (wanted[i] && !m_columns[i].isEmpty())
                mask[qsizetype(i)] = '1';
        return mask;
    }

    template <typename MakeSQL>
    sqlite3_stmt *Cached(TCache &cache, const QByteArray &key, MakeSQL makeSQL)
    {
        auto it = cache.constFind(key);
        if (it != cache.constEnd())
            return *it;
        sqlite3_stmt *stmt = m_connection->Prepare(makeSQL());
        cache.insert(key, stmt);
        return stmt;
    }

    QString InsertSQL(const QByteArray &mask) const
    {
        QStringList names, marks;
        for (size_t i = 0; i < m_columns.size(); i++)
            if (mask[qsizetype(i)] == '1') {
                names << QuoteName(m_columns[i]);
                marks << QStringLiteral("?");
            }
        if (names.isEmpty())
            return QStringLiteral("INSERT INTO %1 DEFAULT VALUES").arg(QuoteName(m_table));
        return QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)")
            .arg(QuoteName(m_table), names.join(u','), marks.join(u','));
    }

    QString UpdateSQL(const QByteArray &mask) const
    {
        QStringList sets;
        for (size_t i = 0; i < m_columns.size(); i++)
            if (mask[qsizetype(i)] == '1')
                sets << QuoteName(m_columns[i]) + QStringLiteral("=?");
        return QStringLiteral("UPDATE %1 SET %2 WHERE %3").arg(QuoteName(m_table), sets.join(u','), KeyCondition());
    }

    QString KeyCondition() const
    {
        QStringList terms;
        for (int k : m_keyFields)
            terms << QuoteName(m_columns[k]) + QStringLiteral("=?");
        return terms.join(QLatin1String(" AND "));
    }

    void Check(sqlite3_stmt *stmt, int rc)
    {
        if (rc != SQLITE_OK)
            Fail(stmt);
    }

    // Runs the statement; expectedRows >= 0 demands that many rows changed.
    void Run(sqlite3_stmt *stmt, int expectedRows)
    {
        if (sqlite3_step(stmt) != SQLITE_DONE)
            Fail(stmt);
        sqlite3_reset(stmt);
        sqlite3_clear_bindings(stmt);
        if (expectedRows >= 0 && sqlite3_changes(m_connection->Handle()) != expectedRows)
            throw EycDBException(FormatArgs(
                QStringLiteral("The row of the table %s was not found: it was changed or deleted elsewhere."), m_table));
    }

    [[noreturn]] void Fail(sqlite3_stmt *stmt)
    {
        sqlite3 *db = m_connection->Handle();
        const QString message = QString::fromUtf8(sqlite3_errmsg(db));
        const int code = sqlite3_extended_errcode(db);
        sqlite3_reset(stmt);
        sqlite3_clear_bindings(stmt);
        m_connection->RaiseEngineError(message, code);
    }

    void FinalizeAll()
    {
        for (TCache *cache : {&m_insert, &m_update, &m_delete}) {
            for (sqlite3_stmt *stmt : std::as_const(*cache))
                sqlite3_finalize(stmt);
            cache->clear();
        }
    }

    TycSQLiteConnection *m_connection;
    QString m_table;
    std::vector<QString> m_columns; // per field: the table column, empty when not written
    std::vector<int> m_keyFields;
    TCache m_insert, m_update, m_delete;
};

// ========================================================== TycSQLiteConnection

TycSQLiteConnection::TycSQLiteConnection() = default;

TycSQLiteConnection::~TycSQLiteConnection()
{
    CloseDatabase();
}

bool TycSQLiteConnection::LooksEncrypted(const QByteArray &head)
{
    if (head.startsWith(QByteArrayLiteral("SQLite format 3\0")))
        return false;
    int textBytes = 0;
    for (char ch : head) {
        const auto c = static_cast<unsigned char>(ch);
        if ((c >= 0x20 && c < 0x7F) || c == '\n' || c == '\r' || c == '\t')
            textBytes++;
    }
    return textBytes * 4 < head.size() * 3; // random bytes are about 37% printable
}

QByteArray TycSQLiteConnection::KeyOf(const QString &password)
{
    return QByteArrayLiteral("qvrd") + password.toUtf8();
}

// --------------------------------------------------------------- open and close

void TycSQLiteConnection::OpenDatabase(const QString &fileName, const QString &password)
{
    CloseDatabase();
    CheckOpenable(fileName);
    // The engine rolls a hot journal back on its first read, whatever the
    // key: a wrong password must be told before it can touch file or journal.
    if (HasHotJournal(fileName))
        CheckKeyOnCopy(fileName, password);
    OpenHandle(fileName, SQLITE_OPEN_READWRITE, password);
}

void TycSQLiteConnection::OpenForReading(const QString &fileName, const QString &password)
{
    CloseDatabase();
    CheckOpenable(fileName);
    OpenHandle(fileName, SQLITE_OPEN_READONLY, password);
}

bool TycSQLiteConnection::HasHotJournal(const QString &fileName)
{
    const QFileInfo journal(fileName + QStringLiteral("-journal"));
    return journal.exists() && journal.size() > 0;
}

// The file and its journal are copied aside and the copy is opened: the
// copy's journal is rolled back (or spoilt) instead of the real one.
void TycSQLiteConnection::CheckKeyOnCopy(const QString &fileName, const QString &password)
{
    QTemporaryDir folder;
    const QString copy = folder.filePath(QStringLiteral("check.db"));
    if (!folder.isValid() || !QFile::copy(fileName, copy)
        || !QFile::copy(fileName + QStringLiteral("-journal"), copy + QStringLiteral("-journal")))
        throw EycDBException(FormatArgs(OpenErrorFormat, fileName,
                                        QStringLiteral("its journal cannot be checked in the temporary folder")));
    TycSQLiteConnection probe;
    try {
        probe.OpenHandle(copy, SQLITE_OPEN_READWRITE, password);
    } catch (const EycDBInvalidPassword &) {
        throw;
    } catch (const EycDBInvalidFileFormat &) {
        throw;
    } catch (const EycDBException &error) {
        // Told in the data file's name, not the copy's.
        probe.RaiseEngineError(FormatArgs(OpenErrorFormat, fileName, error.Message()), error.ErrorCode());
    }
}

void TycSQLiteConnection::CreateDatabase(const QString &fileName, const QString &password)
{
    // An empty file holds nothing to lose: it may be a name reserved for the new file.
    if (QFileInfo::exists(fileName) && QFileInfo(fileName).size() > 0)
        throw EycDBException(FormatArgs(QStringLiteral("Cannot create the file \"%s\": it already exists."), fileName));
    CloseDatabase();
    ClearDataSetCache();
    OpenHandle(fileName, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, password);
    // The engine then records every page's parent in pointer-map pages and
    // keeps the tables' root pages at the front in the order they are
    // created: a repair tells any intact page's table without the pages
    // above it. Taken only before the file's first write, and never freeing
    // pages on its own (that is "incremental" with nobody asking).
    Exec("PRAGMA auto_vacuum = INCREMENTAL");
    // The engine writes nothing until the first change; write the header now so
    // the file exists with its encryption from the start.
    Exec("PRAGMA user_version = 0");
}

// Failures that are not about the file's content keep their own message.
void TycSQLiteConnection::CheckOpenable(const QString &fileName) const
{
    const QFileInfo info(fileName);
    const auto fail = [&](const QString &reason) {
        throw EycDBException(FormatArgs(OpenErrorFormat, fileName, reason), SQLITE_CANTOPEN);
    };
    if (!info.exists())
        fail(SystemErrorText(ENOENT));
    if (info.isDir())
        fail(SystemErrorText(EISDIR));
    const int fd = ::open(QFile::encodeName(fileName).constData(), O_RDWR | O_CLOEXEC);
    if (fd < 0)
        fail(SystemErrorText(errno));
    ::close(fd);
    // The journal is created beside the file: a folder that cannot be written
    // would let the file open and then refuse every save.
    if (::access(QFile::encodeName(info.absolutePath()).constData(), W_OK | X_OK) != 0)
        fail(FormatArgs(QStringLiteral("the folder cannot be written (%s)"), SystemErrorText(errno)));
    if (info.size() == 0)
        throw EycDBInvalidFileFormat(QStringLiteral("Invalid file format."));
}

void TycSQLiteConnection::OpenHandle(const QString &fileName, int flags, const QString &password)
{
    sqlite3 *db = nullptr;
    // Each connection stays on the thread that opened it (the background file
    // check opens its own), so SQLite need not lock the connection on every
    // call: reading a view of many rows and columns makes millions of them.
    const int rc = sqlite3_open_v2(QFile::encodeName(fileName).constData(), &db, flags | SQLITE_OPEN_NOMUTEX, nullptr);
    if (rc != SQLITE_OK) {
        const QString reason = db ? QString::fromUtf8(sqlite3_errmsg(db)) : QString::fromUtf8(sqlite3_errstr(rc));
        sqlite3_close_v2(db);
        throw EycDBException(FormatArgs(OpenErrorFormat, fileName, reason), rc);
    }
    m_db = db;
    m_fileName = fileName;
    try {
        const QByteArray key = KeyOf(password);
        if (sqlite3_key_v2(m_db, "main", key.constData(), int(key.size())) != SQLITE_OK)
            RaiseError();
        // SQLCipher 3's settings, spelled out: SQLCipher 4 reads the files with
        // them; SQLCipher 3 ignores the two pragmas it does not know.
        Exec("PRAGMA cipher_page_size = 1024");
        Exec("PRAGMA kdf_iter = 64000");
        Exec("PRAGMA cipher_hmac_algorithm = HMAC_SHA1");
        Exec("PRAGMA cipher_kdf_algorithm = PBKDF2_HMAC_SHA1");
        const int probe = sqlite3_exec(m_db, "SELECT count(*) FROM sqlite_master", nullptr, nullptr, nullptr);
        if (probe != SQLITE_OK)
            RaiseOpenError(fileName, probe);
        ConfigureConnection();
    } catch (...) {
        sqlite3_close_v2(m_db);
        m_db = nullptr;
        m_fileName.clear();
        throw;
    }
}

void TycSQLiteConnection::RaiseOpenError(const QString &fileName, int rc)
{
    // Read before the header's probe replaces them.
    const QString message = QString::fromUtf8(sqlite3_errmsg(m_db));
    int code = sqlite3_extended_errcode(m_db);
    // The header opens with the key: the password is right, and a page that
    // fails afterwards is damage, not a wrong password.
    const bool keyFits = HeaderReadable(m_db);
    if ((rc & 0xFF) == SQLITE_NOTADB && !keyFits) {
        if (LooksLikeEncryptedDatabase(fileName))
            throw EycDBInvalidPassword(QStringLiteral("Invalid password."), rc);
        throw EycDBInvalidFileFormat(QStringLiteral("Invalid file format."), rc);
    }
    // The key reads the header, yet the tables' definitions cannot be read
    // ("malformed database schema"): the file is ours and damaged, whatever
    // the engine called it.
    if (((rc & 0xFF) == SQLITE_ERROR || (rc & 0xFF) == SQLITE_NOTADB) && keyFits)
        code = SQLITE_CORRUPT;
    RaiseEngineError(FormatArgs(OpenErrorFormat, fileName, message), code);
}

void TycSQLiteConnection::ConfigureConnection()
{
    Exec("PRAGMA foreign_keys = ON");
    Exec("PRAGMA journal_mode = DELETE");
    if (RegisterTextFunctions(m_db) != SQLITE_OK)
        RaiseError();
}

void TycSQLiteConnection::CloseDatabase()
{
    if (!m_db)
        return;
    DetachWriters();
    FinalizePrepared();
    m_tableInfo.clear();
    sqlite3_close_v2(m_db); // an open transaction is rolled back
    m_db = nullptr;
    m_fileName.clear();
    if (m_transactionLevel > 0) {
        m_transactionLevel = 0;
        EndOutermost(false);
    }
}

void TycSQLiteConnection::DetachWriters()
{
    const auto writers = m_writers;
    m_writers.clear();
    for (TSQLiteTableWriter *w : writers)
        w->Detach();
}

// --------------------------------------------------------------- statements

void TycSQLiteConnection::CheckConnected() const
{
    if (!m_db)
        throw EycDBException(QStringLiteral("No data file is open."));
}

void TycSQLiteConnection::RaiseError(const QString &context) const
{
    QString message = QString::fromUtf8(sqlite3_errmsg(m_db));
    if (!context.isEmpty())
        message = context + QStringLiteral(": ") + message;
    RaiseEngineError(message, sqlite3_extended_errcode(m_db));
}

bool TycSQLiteConnection::IsDamageCode(int code)
{
    // Once the key has opened the file, a page that fails its check
    // ("not a database") is as damaged as one that decrypts into nonsense.
    return (code & 0xFF) == SQLITE_CORRUPT || (code & 0xFF) == SQLITE_NOTADB;
}

void TycSQLiteConnection::RaiseEngineError(const QString &message, int code) const
{
    if (!IsDamageCode(code))
        throw EycDBException(message, code);
    const EycDBDamaged damage(message, code);
    // A copy: the listener may close the file and with it this connection.
    if (const TDamageListener listener = m_damageListener)
        listener(damage);
    throw damage;
}

void TycSQLiteConnection::Exec(const char *sql)
{
    CheckConnected();
    if (sqlite3_exec(m_db, sql, nullptr, nullptr, nullptr) != SQLITE_OK)
        RaiseError();
}

sqlite3_stmt *TycSQLiteConnection::Prepare(const QString &sql) const
{
    CheckConnected();
    const QByteArray utf8 = sql.toUtf8();
    sqlite3_stmt *stmt = nullptr;
    const char *tail = nullptr;
    if (sqlite3_prepare_v2(m_db, utf8.constData(), int(utf8.size()), &stmt, &tail) != SQLITE_OK)
        RaiseError();
    if (!stmt)
        throw EycDBException(QStringLiteral("The statement is empty."));
    const QByteArray rest = QByteArray(tail).trimmed();
    if (!rest.isEmpty() && rest != ";") {
        sqlite3_finalize(stmt);
        throw EycDBException(QStringLiteral("Only one statement can be run here."));
    }
    return stmt;
}

int TycSQLiteConnection::ExecSQL(const QString &statement)
{
    CheckConnected();
    const QByteArray utf8 = statement.toUtf8();
    const char *p = utf8.constData();
    const char *end = p + utf8.size();
    int rows = 0;
    while (p < end) {
        sqlite3_stmt *raw = nullptr;
        if (sqlite3_prepare_v2(m_db, p, int(end - p), &raw, &p) != SQLITE_OK)
            RaiseError();
        if (!raw)
            continue; // blanks or a comment
        TStatement stmt(raw);
        if (!sqlite3_stmt_readonly(stmt))
            PassWriteGate();
        const int before = sqlite3_total_changes(m_db);
        int rc;
        while ((rc = sqlite3_step(stmt)) == SQLITE_ROW) {
        }
        if (rc != SQLITE_DONE)
            RaiseError();
        if (sqlite3_total_changes(m_db) != before)
            rows += sqlite3_changes(m_db);
        const QByteArray verb = QByteArray(sqlite3_sql(stmt)).trimmed().left(6).toUpper();
        if (verb.startsWith("CREATE") || verb.startsWith("ALTER") || verb.startsWith("DROP"))
            m_tableInfo.clear(); // keys and defaults of later writers are read again
    }
    return rows;
}

int TycSQLiteConnection::ExecPrepared(const QString &statement, std::initializer_list<QVariant> parameters)
{
    CheckConnected();
    sqlite3_stmt *&stmt = m_prepared[statement];
    if (!stmt)
        stmt = Prepare(statement);
    if (!sqlite3_stmt_readonly(stmt))
        PassWriteGate();
    int index = 1;
    for (const QVariant &value : parameters) {
        if (BindValue(stmt, index++, value) != SQLITE_OK) {
            sqlite3_clear_bindings(stmt);
            RaiseError();
        }
    }
    int rc;
    while ((rc = sqlite3_step(stmt)) == SQLITE_ROW) {
    }
    sqlite3_clear_bindings(stmt);
    if (rc != SQLITE_DONE) {
        // The error text is read before the reset, which may replace it.
        const QString message = QString::fromUtf8(sqlite3_errmsg(m_db));
        const int code = sqlite3_extended_errcode(m_db);
        sqlite3_reset(stmt);
        RaiseEngineError(message, code);
    }
    sqlite3_reset(stmt);
    return sqlite3_changes(m_db);
}

void TycSQLiteConnection::FinalizePrepared()
{
    for (sqlite3_stmt *stmt : std::as_const(m_prepared))
        sqlite3_finalize(stmt);
    m_prepared.clear();
}

// --------------------------------------------------------------- transactions

void TycSQLiteConnection::BeginTrans()
{
    CheckConnected();
    if (m_transactionLevel == 0) {
        PassWriteGate();
        Exec("BEGIN");
    }
    else
        Exec(QStringLiteral("SAVEPOINT yc_%1").arg(m_transactionLevel).toUtf8().constData());
    m_transactionLevel++;
}

void TycSQLiteConnection::CommitTrans()
{
    CheckConnected();
    if (m_transactionLevel == 0)
        throw EycDBException(QStringLiteral("No transaction is active."));
    // The engine ends a transaction by itself after some errors; the caller
    // must learn that its work is gone and roll back.
    if (sqlite3_get_autocommit(m_db))
        throw EycDBException(QStringLiteral("The transaction was rolled back by the database engine."));
    if (m_transactionLevel == 1) {
        Exec("COMMIT"); // on failure the level stays, so the caller can roll back
        m_transactionLevel = 0;
        EndOutermost(true);
        return;
    }
    Exec(QStringLiteral("RELEASE yc_%1").arg(m_transactionLevel - 1).toUtf8().constData());
    m_transactionLevel--;
}

void TycSQLiteConnection::RollbackTrans()
{
    CheckConnected();
    if (m_transactionLevel == 0)
        throw EycDBException(QStringLiteral("No transaction is active."));
    const bool alive = !sqlite3_get_autocommit(m_db);
    if (m_transactionLevel == 1) {
        m_transactionLevel = 0;
        try {
            if (alive)
                Exec("ROLLBACK");
        } catch (...) {
            EndOutermost(false);
            throw;
        }
        EndOutermost(false);
        return;
    }
    m_transactionLevel--;
    if (alive) {
        const QByteArray name = QByteArrayLiteral("yc_") + QByteArray::number(m_transactionLevel);
        Exec(("ROLLBACK TO " + name).constData());
        Exec(("RELEASE " + name).constData());
    }
}

int TycSQLiteConnection::AddTransactionListener(std::function<void(bool)> listener)
{
    const int token = m_nextListenerToken++;
    m_transactionListeners.emplace_back(token, std::move(listener));
    return token;
}

void TycSQLiteConnection::RemoveTransactionListener(int token)
{
    std::erase_if(m_transactionListeners, [token](const auto &l) { return l.first == token; });
}

void TycSQLiteConnection::EndOutermost(bool committed)
{
    const auto listeners = m_transactionListeners;
    for (const auto &l : listeners)
        l.second(committed);
}

// --------------------------------------------------------------- queries

const TycSQLiteConnection::TTableInfo &TycSQLiteConnection::TableInfo(const QString &table)
{
    const QString key = table.toUpper();
    auto it = m_tableInfo.constFind(key);
    if (it != m_tableInfo.constEnd())
        return **it;
    auto info = std::make_shared<TTableInfo>();
    TStatement stmt(Prepare(QStringLiteral("PRAGMA table_info(%1)").arg(QuoteName(table))));
    std::vector<std::pair<int, QString>> keys;
    int rc;
    while ((rc = sqlite3_step(stmt)) == SQLITE_ROW) {
        TTableInfo::TColumn c;
        c.name = QString::fromUtf8(reinterpret_cast<const char *>(sqlite3_column_text(stmt, 1)));
        c.notNull = sqlite3_column_int(stmt, 3) != 0;
        if (sqlite3_column_type(stmt, 4) != SQLITE_NULL)
            c.defaultValue = ParseDefault(QString::fromUtf8(reinterpret_cast<const char *>(sqlite3_column_text(stmt, 4))));
        c.pk = sqlite3_column_int(stmt, 5);
        if (c.pk > 0)
            keys.emplace_back(c.pk, c.name);
        info->columns.push_back(std::move(c));
    }
    if (rc != SQLITE_DONE)
        RaiseError();
    std::sort(keys.begin(), keys.end());
    for (const auto &k : keys)
        info->keyColumns << k.second;
    return **m_tableInfo.insert(key, info);
}

std::vector<TFieldDef> TycSQLiteConnection::ColumnDefs(sqlite3_stmt *stmt)
{
    const int n = sqlite3_column_count(stmt);
    std::vector<TFieldDef> defs(n);
    for (int i = 0; i < n; i++) {
        TFieldDef &d = defs[i];
        d.name = QString::fromUtf8(sqlite3_column_name(stmt, i));
        d.dataType = FieldTypeOf(QString::fromUtf8(sqlite3_column_decltype(stmt, i)), d.size);
        const char *table = sqlite3_column_table_name(stmt, i);
        const char *origin = sqlite3_column_origin_name(stmt, i);
        if (!table || !origin)
            continue;
        d.baseTable = QString::fromUtf8(table);
        d.baseColumn = QString::fromUtf8(origin);
        if (const TTableInfo::TColumn *c = TableInfo(d.baseTable).Find(d.baseColumn)) {
            d.required = c->notNull;
            d.primaryKey = c->pk > 0;
            d.defaultValue = c->defaultValue;
        }
    }
    return defs;
}

void TycSQLiteConnection::LoadQuery(TDataSet &dataSet, const QString &statement)
{
    TStatement stmt(Prepare(statement));
    std::vector<TFieldDef> defs = ColumnDefs(stmt);
    std::vector<TFieldType> types;
    for (const TFieldDef &d : defs)
        types.push_back(d.dataType);
    const int n = int(types.size());
    dataSet.SetFieldDefs(std::move(defs));
    dataSet.SetCommandText(statement);
    // The row is made for its non-NULL columns only: their storage classes
    // are read first.
    std::vector<quint64> present(static_cast<size_t>(dataSet.LoadedRowWords()));
    std::vector<int> storages(static_cast<size_t>(n));
    int rc;
    while ((rc = sqlite3_step(stmt)) == SQLITE_ROW) {
        std::fill(present.begin(), present.end(), 0);
        for (int i = 0; i < n; i++) {
            storages[size_t(i)] = sqlite3_column_type(stmt, i);
            if (storages[size_t(i)] != SQLITE_NULL)
                present[size_t(i) / 64] |= quint64(1) << (i % 64);
        }
        QVariant *values = dataSet.NewLoadedRow(present.data()); // all NULL
        for (int i = 0; i < n; i++)
            if (storages[size_t(i)] != SQLITE_NULL)
                *values++ = ReadColumn(stmt, i, types[i], storages[size_t(i)]);
    }
    if (rc != SQLITE_DONE) {
        dataSet.ClearRows();
        dataSet.EndLoad();
        RaiseError();
    }
    dataSet.EndLoad();
}

void TycSQLiteConnection::AttachWriter(TDataSet &dataSet)
{
    const auto &fields = dataSet.Fields();
    QString table;
    for (const auto &f : fields)
        if (!f->Def().baseTable.isEmpty()) {
            table = f->Def().baseTable;
            break;
        }
    std::vector<QString> columns(fields.size());
    std::vector<int> keyFields;
    if (!table.isEmpty()) {
        for (size_t i = 0; i < fields.size(); i++)
            if (fields[i]->Def().baseTable.compare(table, Qt::CaseInsensitive) == 0)
                columns[i] = fields[i]->Def().baseColumn;
        for (const QString &key : TableInfo(table).keyColumns) {
            auto it = std::find_if(columns.begin(), columns.end(),
                                   [&](const QString &c) { return c.compare(key, Qt::CaseInsensitive) == 0; });
            if (it == columns.end()) {
                keyFields.clear(); // without the whole key no row can be located
                break;
            }
            keyFields.push_back(int(it - columns.begin()));
        }
    }
    auto writer = std::make_unique<TSQLiteTableWriter>(*this, table, std::move(columns), std::move(keyFields));
    m_writers.insert(writer.get());
    dataSet.SetWriter(std::move(writer));
}

IDataSetSourcePtr TycSQLiteConnection::OpenDataSet(const QString &statement, int cursorKind)
{
    CheckConnected();
    auto dataSet = std::make_unique<TDataSet>();
    LoadQuery(*dataSet, statement);
    if (cursorKind == ckReadOnly)
        dataSet->SetReadOnly(true);
    if (cursorKind == ckUpdatable)
        AttachWriter(*dataSet);
    return TDataSetSource::Wrap(std::move(dataSet));
}

IDataSetSourcePtr TycSQLiteConnection::OpenReadOnly(const QString &statement)
{
    return OpenDataSet(statement, ckReadOnly);
}

IDataSetSourcePtr TycSQLiteConnection::OpenDetached(const QString &statement)
{
    return OpenDataSet(statement, ckDetached);
}

IDataSetSourcePtr TycSQLiteConnection::OpenUpdatable(const QString &statement)
{
    return OpenDataSet(statement, ckUpdatable);
}

std::unique_ptr<TDataSet> TycSQLiteConnection::CreateEmptyDataSet(const QString &table, bool updatable)
{
    CheckConnected();
    auto dataSet = std::make_unique<TDataSet>();
    LoadQuery(*dataSet, FormatArgs(QStringLiteral("SELECT * FROM %s WHERE 1<>1"), table));
    if (updatable)
        AttachWriter(*dataSet);
    else
        dataSet->SetReadOnly(true);
    return dataSet;
}

void TycSQLiteConnection::Requery(IDataSetSource &source, const QString &statement)
{
    CheckConnected();
    TDataSet &dataSet = source.GetDataSet();
    dataSet.CheckBrowseMode();
    const bool updatable = dataSet.Writer() != nullptr;
    dataSet.SetWriter(nullptr);
    try {
        LoadQuery(dataSet, statement);
    } catch (...) {
        if (updatable)
            AttachWriter(dataSet);
        throw;
    }
    if (updatable)
        AttachWriter(dataSet);
}

QString TycSQLiteConnection::DateTimeToSQL(TDateTime value) const
{
    return FloatToSQL(RoundToMilliseconds(value));
}

QString TycSQLiteConnection::StrToSQL(const QString &value) const
{
    return TextToSQLLiteral(value);
}
