#include "HePageRescue.h"

#include "HeDataTables.h"
#include "HeRecordTables.h"
#include "HeStatement.h"

namespace {

bool IsKey(const THeTableDef &table, const THeColumnDef &column)
{
    return table.primaryKey.contains(QLatin1String(column.name));
}

// Whether a stored value can be one of the column's, as the program writes
// them: the key and NOT NULL columns are never NULL, Booleans are 0 or 1,
// dates are day counts, text is never a blob.
bool Fits(const THeTableDef &table, const THeColumnDef &column, const THePageValue &value)
{
    switch (value.kind) {
    case THePageValue::Null:
        return !column.notNull && !IsKey(table, column) && column.type != THeColumnType::YesNo;
    case THePageValue::Integer:
        if (column.type == THeColumnType::YesNo)
            return value.integer == 0 || value.integer == 1;
        return column.type == THeColumnType::Int || column.type == THeColumnType::SmallInt
               || column.type == THeColumnType::TinyInt || column.type == THeColumnType::DateTime;
    case THePageValue::Real: return column.type == THeColumnType::DateTime;
    case THePageValue::Text:
        return column.type == THeColumnType::VarChar || column.type == THeColumnType::Memo
               || column.type == THeColumnType::Image;
    case THePageValue::Blob: return column.type == THeColumnType::Image;
    }
    return false;
}

bool Fits(const THeTableDef &table, const THePageRow &row)
{
    if (!row.readable || row.values.size() != qsizetype(table.columns.size()))
        return false;
    for (qsizetype i = 0; i < row.values.size(); i++)
        if (!Fits(table, table.columns[size_t(i)], row.values[i]))
            return false;
    return true;
}

// A page belongs to a table when every row read from it fits the table.
bool PageFits(const THeTableDef &table, const QList<THePageRow> &rows)
{
    bool any = false;
    for (const THePageRow &row : rows) {
        if (!row.readable)
            continue;
        if (!Fits(table, row))
            return false;
        any = true;
    }
    return any;
}

int ColumnIndex(const THeTableDef &table, const char *name)
{
    for (size_t i = 0; i < table.columns.size(); i++)
        if (qstrcmp(table.columns[i].name, name) == 0)
            return int(i);
    return -1;
}

QString Upper(const char *name)
{
    return QString::fromLatin1(name).toUpper();
}

} // namespace

THePageRescue::THePageRescue(THePageReader &reader, TycSQLiteConnection &target, QHash<QString, THeCopiedRows> &copied)
    : m_reader(reader), m_target(target), m_copied(copied)
{
}

THePageRescue::~THePageRescue() = default;

void THePageRescue::Survey()
{
    ReadHeader();
    const QHash<QString, quint32> roots = SchemaRoots();
    for (const THeTableDef &table : THeDataTables::Tables()) {
        const QString name = Upper(table.name);
        const quint32 root = roots.value(name);
        if (root == 0)
            continue;
        QList<quint32> &leaves = m_leaves[name];
        if (Walk(root, [&](const QByteArray &, quint32 number) { leaves << number; }))
            m_intact.insert(name);
    }
    for (const quint32 page : m_reader.FreePages())
        m_claimed.insert(page);
}

void THePageRescue::Run()
{
    for (const THeTableDef &table : THeDataTables::Tables())
        if (!Copied(table).complete)
            for (const quint32 number : m_leaves.value(Upper(table.name)))
                TakeLeaf(table, number);
    ScanUnclaimed();
    ResolvePending();
}

void THePageRescue::ReadHeader()
{
    const std::optional<QByteArray> first = m_reader.Page(1);
    if (!first)
        return;
    m_userVersion = THePageReader::HeaderUserVersion(*first);
    const quint32 claimed = THePageReader::HeaderPageCount(*first);
    if (claimed > m_reader.PageCount())
        m_missingPages = int(claimed - m_reader.PageCount());
}

// The schema's own b-tree starts on page 1: where it can be read, it names
// each table's root page.
QHash<QString, quint32> THePageRescue::SchemaRoots()
{
    QHash<QString, quint32> roots;
    Walk(1, [&](const QByteArray &page, quint32 number) {
        for (const THePageRow &row : m_reader.Rows(page, number)) {
            if (!row.readable || row.values.size() < 4 || row.values[0].bytes != "table"
                || row.values[3].kind != THePageValue::Integer)
                continue;
            roots.insert(QString::fromUtf8(row.values[1].bytes).toUpper(), quint32(row.values[3].integer));
        }
    });
    return roots;
}

// Every page reached is claimed, so that the scan of the rest does not give
// it to another table; a page that is no table page is left to that scan.
bool THePageRescue::Walk(quint32 root, const TLeafVisitor &visitLeaf)
{
    bool intact = true;
    QList<quint32> stack{root};
    while (!stack.isEmpty()) {
        const quint32 number = stack.takeLast();
        if (m_claimed.contains(number) || number > m_reader.PageCount() || number == 0) {
            intact = false;
            continue;
        }
        const std::optional<QByteArray> page = m_reader.Page(number);
        if (!page) {
            m_unreadable.insert(number);
            intact = false;
            continue;
        }
        const quint8 kind = THePageReader::Kind(*page, number);
        if (kind == THePageReader::TableInterior) {
            m_claimed.insert(number);
            stack << THePageReader::Children(*page, number);
        } else if (kind == THePageReader::TableLeaf) {
            m_claimed.insert(number);
            visitLeaf(*page, number);
        } else {
            intact = false;
        }
    }
    return intact;
}

// The leaves of a table the engine could not copy whole.
void THePageRescue::TakeLeaf(const THeTableDef &table, quint32 number)
{
    const std::optional<QByteArray> page = m_reader.Page(number);
    if (page)
        TakeRows(table, m_reader.Rows(*page, number));
}

void THePageRescue::ScanUnclaimed()
{
    for (quint32 number = 1; number <= m_reader.PageCount(); number++) {
        if (m_claimed.contains(number))
            continue;
        const std::optional<QByteArray> page = m_reader.Page(number);
        if (!page) {
            m_unreadable.insert(number);
            continue;
        }
        if (THePageReader::Kind(*page, number) != THePageReader::TableLeaf)
            continue;
        const QList<THePageRow> rows = m_reader.Rows(*page, number);
        for (const THePageRow &row : rows)
            for (const quint32 overflow : row.overflow)
                m_claimed.insert(overflow);
        // A table the engine read whole had all its pages claimed by the walk.
        TPending pending{rows, {}};
        for (const THeTableDef &table : THeDataTables::Tables())
            if (!Copied(table).complete && PageFits(table, rows))
                pending.candidates << &table;
        if (pending.candidates.size() == 1)
            TakeRows(*pending.candidates.front(), rows);
        else if (pending.candidates.size() > 1)
            m_pending.push_back(std::move(pending));
    }
}

void THePageRescue::TakeRows(const THeTableDef &table, const QList<THePageRow> &rows)
{
    THeCopiedRows &copied = Copied(table);
    THeStatement &insert = Insert(table);
    for (const THePageRow &row : rows) {
        if (copied.rowids.contains(row.rowid))
            continue;
        if (!Fits(table, row)) {
            copied.lost.insert(row.rowid);
            continue;
        }
        sqlite3_bind_int64(insert, 1, row.rowid);
        for (qsizetype i = 0; i < row.values.size(); i++)
            row.values[i].Bind(insert, int(i + 2));
        if (insert.Run()) {
            copied.rowids.insert(row.rowid);
            copied.lost.remove(row.rowid);
        } else {
            copied.lost.insert(row.rowid);
        }
    }
}

// A page that fits several tables goes to the one whose references and
// folder links its rows match best, once the pages of one table only are in;
// a tie leaves its rows out.
void THePageRescue::ResolvePending()
{
    for (bool progress = true; progress && !m_pending.empty();) {
        progress = false;
        for (auto it = m_pending.begin(); it != m_pending.end();) {
            int best = 0;
            const THeTableDef *winner = nullptr;
            for (const THeTableDef *table : it->candidates) {
                const int score = Score(*table, it->rows);
                if (score > best)
                    winner = table;
                else if (score == best)
                    winner = nullptr;
                best = qMax(best, score);
            }
            if (!winner) {
                ++it;
                continue;
            }
            TakeRows(*winner, it->rows);
            it = m_pending.erase(it);
            progress = true;
        }
    }
    for (const TPending &pending : m_pending)
        m_unmatchedRows += int(pending.rows.size());
    m_pending.clear();
}

// One point per row whose references all lead to rows of the right record
// type, and one per row of a record type that a folder link names.
int THePageRescue::Score(const THeTableDef &table, const QList<THePageRow> &rows)
{
    const int typeColumn = ColumnIndex(table, "C_InfoTypeID");
    const QString guid = HeRecordTypeGuid(QLatin1String(table.name));
    int score = 0;
    for (const THePageRow &row : rows) {
        if (!row.readable)
            continue;
        bool references = false;
        bool resolved = true;
        for (size_t i = 0; i < table.columns.size(); i++) {
            const THeColumnDef &column = table.columns[i];
            const THePageValue &value = row.values[qsizetype(i)];
            if (!column.references || value.kind != THePageValue::Integer)
                continue;
            references = true;
            const THeTableDef *parent = THeDataTables::FindTable(QLatin1String(column.references));
            const bool typed = typeColumn >= 0 && parent && ColumnIndex(*parent, "C_InfoTypeID") >= 0
                               && qstrcmp(column.name, "C_InfoTypeID") != 0;
            const QString sql = QStringLiteral("SELECT 1 FROM %1 WHERE C_ID = ?1%2")
                                    .arg(QLatin1String(column.references),
                                         typed ? QStringLiteral(" AND C_InfoTypeID = ?2") : QString());
            resolved = resolved && Exists(sql, {value.integer, typed ? row.values[typeColumn].integer : 0});
        }
        score += references && resolved ? 1 : 0;
        if (!guid.isEmpty() && row.values[0].kind == THePageValue::Integer)
            score += Exists(QStringLiteral("SELECT 1 FROM T_InfoFolder f JOIN T_InfoType t ON t.C_ID = f.C_InfoTypeID "
                                           "WHERE t.C_InfoTypeGUID = '%1' AND f.C_InfoID = ?1")
                                .arg(guid),
                            {row.values[0].integer})
                         ? 1
                         : 0;
    }
    return score;
}

bool THePageRescue::Exists(const QString &sql, const QList<qint64> &values)
{
    THeStatement query(m_target, sql);
    for (int i = 0; i < sqlite3_bind_parameter_count(query); i++)
        sqlite3_bind_int64(query, i + 1, values.value(i));
    return query.Found();
}

THeCopiedRows &THePageRescue::Copied(const THeTableDef &table)
{
    return m_copied[Upper(table.name)];
}

// A row replaces one of the rows every file starts with. Into a table that
// has none a row is only added, which spares the engine the undo log of a
// statement that may delete rows: with it, every row written costs several
// pages encrypted.
THeStatement &THePageRescue::Insert(const THeTableDef &table)
{
    std::shared_ptr<THeStatement> &insert = m_inserts[Upper(table.name)];
    if (!insert) {
        QStringList columns;
        for (const THeColumnDef &column : table.columns)
            columns << QLatin1String(column.name);
        const bool empty = !Exists(QStringLiteral("SELECT 1 FROM %1 LIMIT 1").arg(QLatin1String(table.name)), {});
        insert = std::make_shared<THeStatement>(
            m_target, QStringLiteral("INSERT OR %1 INTO %2 (rowid, %3) VALUES (?%4)")
                          .arg(empty ? QStringLiteral("IGNORE") : QStringLiteral("REPLACE"),
                               QLatin1String(table.name), columns.join(u','),
                               QString(QStringLiteral(",?")).repeated(columns.size())));
    }
    return *insert;
}
