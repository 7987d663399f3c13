#include "HePageRescue.h"

#include "HeDataTables.h"
#include "HeLostAndFound.h"
#include "HeRowFit.h"
#include "HeTieBreak.h"

#include <algorithm>

namespace {

QString Upper(const char *name)
{
    return QString::fromLatin1(name).toUpper();
}

bool AllSchemaRows(const QList<THePageRow> &rows)
{
    return std::all_of(rows.cbegin(), rows.cend(),
                       [](const THePageRow &row) { return !row.readable || THeTableRoots::IsSchemaRow(row); });
}

} // namespace

THePageRescue::THePageRescue(THePageReader &reader, TycSQLiteConnection &target, QHash<QString, THeCopiedRows> &copied)
    : m_reader(reader), m_target(target), m_copied(copied), m_writer(target, copied, m_unplaced)
{
}

THePageRescue::~THePageRescue() = default;

void THePageRescue::Survey()
{
    ReadHeader();
    m_map = std::make_unique<THePointerMap>(m_reader);
    ReadSchema();
    const QHash<QString, quint32> roots = m_roots.Tables();
    for (const THeTableDef &table : THeDataTables::Tables()) {
        const QString name = Upper(table.name);
        const quint32 root = roots.value(name);
        if (root == 0)
            continue;
        QList<quint32> &leaves = m_leaves[name];
        bool whole = true;
        // The engine reads a lost last overflow page as zeros and would copy
        // a value cut short as if whole: such a table is read page by page.
        const bool reached = Walk(root, [&](const QByteArray &page, quint32 number) {
            leaves << number;
            const QList<THePageRow> rows = m_reader.Rows(page, number);
            whole = whole && std::all_of(rows.cbegin(), rows.cend(), [](const THePageRow &row) { return row.readable; });
        });
        if (reached && whole)
            m_intact.insert(name);
    }
    ReadKeptRows(roots.value(QString::fromLatin1(THeLostAndFound::TableName).toUpper()));
    for (const quint32 page : m_reader.FreePages())
        m_claimed.insert(page);
}

// The rows an earlier repair kept aside in the file go over as they are.
void THePageRescue::ReadKeptRows(quint32 root)
{
    if (root == 0)
        return;
    Walk(root, [&](const QByteArray &page, quint32 number) {
        for (const THePageRow &row : m_reader.Rows(page, number))
            if (row.readable)
                m_keptRows << row;
    });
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

// The schema's own b-tree starts on page 1; its leaves found elsewhere when
// the way from there is lost. With a pointer map, the roots the schema's
// rows do not name follow from the order of creation.
void THePageRescue::ReadSchema()
{
    const bool whole = Walk(1, [&](const QByteArray &page, quint32 number) {
        for (const THePageRow &row : m_reader.Rows(page, number))
            m_roots.AddSchemaRow(row);
    });
    if (!whole)
        FindSchemaLeaves();
    // A schema row may be lost on its own, with the overflow page of its SQL.
    if (!m_map->Present() || m_roots.Tables().size() == qsizetype(THeDataTables::Tables().size()))
        return;
    m_roots.CompleteFromCreationOrder(
        m_reader.PageCount(),
        [this](quint32 number) -> quint8 {
            const std::optional<QByteArray> page = m_reader.Page(number);
            return page ? THePageReader::Kind(*page, number) : 0;
        },
        [this](quint32 number) {
            const std::optional<THePointerMap::TEntry> entry = m_map->Entry(number);
            return !entry || entry->kind == THePointerMap::RootPage;
        });
}

// The map leads from a schema leaf to page 1; without one (or where its
// entry is lost) the rows tell, as no table of the program's starts with a
// text column.
void THePageRescue::FindSchemaLeaves()
{
    for (quint32 number = 2; number <= m_reader.PageCount(); number++) {
        if (m_claimed.contains(number) || (m_map->Present() && THePointerMap::IsMapPage(number)))
            continue;
        if (m_map->Present())
            if (const std::optional<quint32> root = m_map->RootOf(number); root && *root != 1)
                continue;
        const std::optional<QByteArray> page = m_reader.Page(number);
        if (!page || THePageReader::Kind(*page, number) != THePageReader::TableLeaf)
            continue;
        const QList<THePageRow> rows = m_reader.Rows(*page, number);
        if (rows.isEmpty() || !AllSchemaRows(rows))
            continue;
        m_claimed.insert(number);
        for (const THePageRow &row : rows) {
            m_roots.AddSchemaRow(row);
            for (const quint32 overflow : row.overflow)
                m_claimed.insert(overflow);
        }
    }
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
        m_writer.Take(table, m_reader.Rows(*page, number), number);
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
        if ((m_map->Present() && THePointerMap::IsMapPage(number)) || m_map->IsFree(number)
            || THePageReader::Kind(*page, number) != THePageReader::TableLeaf)
            continue;
        const QList<THePageRow> rows = m_reader.Rows(*page, number);
        for (const THePageRow &row : rows)
            for (const quint32 overflow : row.overflow)
                m_claimed.insert(overflow);
        PlaceLeaf(number, rows);
    }
}

// A leaf the b-trees did not reach: the pointer map names its table, else
// the rows' shape, else it waits for the other pages' rows to tell.
void THePageRescue::PlaceLeaf(quint32 number, const QList<THePageRow> &rows)
{
    bool schema = false;
    if (const THeTableDef *table = MappedTable(number, schema)) {
        m_writer.Take(*table, rows, number);
        return;
    }
    if (schema || AllSchemaRows(rows))
        return;
    TPending pending{number, rows, {}};
    // A table read whole had all its pages claimed by the walk.
    for (const THeTableDef &table : THeDataTables::Tables())
        if (!Copied(table).complete && !m_intact.contains(Upper(table.name)) && THeRowFit::PageFits(table, rows))
            pending.candidates << &table;
    if (pending.candidates.size() == 1)
        m_writer.Take(*pending.candidates.front(), rows, number);
    else if (pending.candidates.isEmpty())
        m_unplaced.Add(THeUnplacedRow::NoTable, {}, number, rows);
    else
        m_pending.push_back(std::move(pending));
}

const THeTableDef *THePageRescue::MappedTable(quint32 number, bool &schema)
{
    const std::optional<quint32> root = m_map->Present() ? m_map->RootOf(number) : std::nullopt;
    if (!root)
        return nullptr;
    schema = *root == 1;
    return m_roots.IsTable(*root) ? THeDataTables::FindTable(m_roots.At(*root)) : nullptr;
}

// A page that fits several tables goes to the one the rows leave no doubt
// about, once the pages of one table only are in; the rows of a page still
// in doubt are kept aside.
void THePageRescue::ResolvePending()
{
    THeTieBreak tie(m_target, m_writer, [this](const THeTableDef &table) { return Closed(table); });
    for (bool progress = true; progress && !m_pending.empty();) {
        progress = false;
        for (auto it = m_pending.begin(); it != m_pending.end();) {
            const THeTableDef *winner = tie.Choose(it->candidates, it->rows);
            if (!winner) {
                ++it;
                continue;
            }
            m_writer.Take(*winner, it->rows, it->number);
            it = m_pending.erase(it);
            progress = true;
        }
    }
    for (const TPending &pending : m_pending) {
        QStringList names;
        for (const THeTableDef *table : pending.candidates)
            names << QLatin1String(table->name);
        m_unplaced.Add(THeUnplacedRow::AnyOf, names, pending.number, pending.rows);
    }
    m_pending.clear();
}

// Every row of the table was read and is in the repaired file.
bool THePageRescue::Closed(const THeTableDef &table) const
{
    const QString name = Upper(table.name);
    const auto copied = m_copied.constFind(name);
    const bool whole = (copied != m_copied.constEnd() && copied->complete) || m_intact.contains(name);
    if (!whole || (copied != m_copied.constEnd() && !(copied->lost - copied->rowids).isEmpty()))
        return false;
    return std::none_of(m_unplaced.Rows().cbegin(), m_unplaced.Rows().cend(), [&](const THeUnplacedRow &row) {
        return row.reason == THeUnplacedRow::NotItsTable && row.tables.value(0).toUpper() == name;
    });
}

THeCopiedRows &THePageRescue::Copied(const THeTableDef &table)
{
    return m_copied[Upper(table.name)];
}
