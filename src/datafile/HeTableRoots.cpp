/*
 * Maps root pages to table and index names in two stages. AddSchemaRow() first records what
 * readable schema rows say; CompleteFromCreationOrder() then lays each of the two creation orders
 * over the front pages, counts where it clashes with the page kinds, the pointer map and the
 * recorded names, and takes names from an order without clashes. The schema rows must be added
 * before that second stage, because they serve as evidence for it and are not overwritten by it.
 * Names are compared in upper case throughout.
 */
#include "HeTableRoots.h"

#include "HeDataTables.h"
#include "HePageReader.h"
#include "HePointerMap.h"

namespace {

// The page of the engine's lock byte holds no root either.
constexpr quint32 PendingBytePage = 0x40000000u / THePageReader::PageSize + 1;
// With a pointer map, page 2 is its first page and the first root follows.
constexpr quint32 FirstRoot = 3;

QString Upper(const char *name)
{
    return QString::fromLatin1(name).toUpper();
}

// The index every table has for its key constraint.
QString KeyIndex(const THeTableDef &table)
{
    return QStringLiteral("SQLITE_AUTOINDEX_%1_1").arg(Upper(table.name));
}

// A table's other indexes as its statements create them: per column the
// unique index, then the one on a reference; last the unique index over
// several columns. `unique` chooses them.
QStringList Indexes(const THeTableDef &table, bool unique)
{
    QStringList names;
    for (const THeColumnDef &column : table.columns) {
        if (unique && column.uniqueIndex)
            names << Upper(column.uniqueIndex);
        if (!unique && column.referenceIndex)
            names << Upper(column.referenceIndex);
    }
    if (unique && table.uniqueName)
        names << Upper(table.uniqueName);
    return names;
}

// Goes column by column, so a column's unique index comes directly before its reference index.
// Indexes() returns one of the two kinds per call and cannot give this mixed order.
QStringList ProgramIndexes(const THeTableDef &table)
{
    QStringList names;
    for (const THeColumnDef &column : table.columns) {
        if (column.uniqueIndex)
            names << Upper(column.uniqueIndex);
        if (column.referenceIndex)
            names << Upper(column.referenceIndex);
    }
    if (table.uniqueName)
        names << Upper(table.uniqueName);
    return names;
}

// Built once, on the first call, and shared by the later ones; a name that is not in this set is
// taken for an index.
const QSet<QString> &TableNames()
{
    static const QSet<QString> names = [] {
        QSet<QString> tables;
        for (const THeTableDef &table : THeDataTables::Tables())
            tables.insert(Upper(table.name));
        return tables;
    }();
    return names;
}

bool IsTableKind(quint8 kind)
{
    return kind == THePageReader::TableLeaf || kind == THePageReader::TableInterior;
}

} // namespace

QStringList THeTableRoots::ProgramOrder()
{
    QStringList order;
    for (const THeTableDef &table : THeDataTables::Tables())
        order << Upper(table.name) << KeyIndex(table) << ProgramIndexes(table);
    return order;
}

// The copy (sqlcipher_export) creates the tables in the order the schema
// lists them, then the indexes made by CREATE INDEX, then those made by
// CREATE UNIQUE INDEX.
QStringList THeTableRoots::CopyOrder()
{
    QStringList order;
    for (const THeTableDef &table : THeDataTables::Tables())
        order << Upper(table.name) << KeyIndex(table);
    // The outer loop runs over the kinds, so the reference indexes of all tables come before the
    // first unique index.
    for (const bool unique : {false, true})
        for (const THeTableDef &table : THeDataTables::Tables())
            order << Indexes(table, unique);
    return order;
}

bool THeTableRoots::IsSchemaRow(const THePageRow &row)
{
    // The count is tested first because the lines below index five values. The SQL may be null:
    // SQLite stores none for the indexes it makes itself for a key constraint.
    if (!row.readable || row.values.size() != 5)
        return false;
    const QList<THePageValue> &v = row.values;
    return v[0].kind == THePageValue::Text && (v[0].bytes == "table" || v[0].bytes == "index")
           && v[1].kind == THePageValue::Text && v[2].kind == THePageValue::Text
           && v[3].kind == THePageValue::Integer && v[3].integer > 0
           && (v[4].kind == THePageValue::Text || v[4].kind == THePageValue::Null);
}

void THeTableRoots::AddSchemaRow(const THePageRow &row)
{
    if (IsSchemaRow(row))
        Name(quint32(row.values[3].integer), QString::fromUtf8(row.values[1].bytes).toUpper(),
             row.values[0].bytes == "table");
}

// Fills both directions of the mapping together, so that Place() can check a name by its page and
// a page by its name.
void THeTableRoots::Name(quint32 root, const QString &name, bool table)
{
    m_names.insert(root, name);
    m_roots.insert(name, root);
    if (table)
        m_tables.insert(name);
}

// Gives each name the next page that can hold a root and counts the pages where something speaks
// against it. For an order A, B, C with page 4 taken by a pointer map, A gets 3, B gets 5 and C
// gets 6.
THeTableRoots::TOrder THeTableRoots::Place(const QStringList &order, quint32 pageCount, const TPageKind &kindOf,
                                           const TIsRoot &isRoot) const
{
    const QSet<QString> &tables = TableNames();
    TOrder placed;
    quint32 root = FirstRoot;
    for (const QString &name : order) {
        while (THePointerMap::IsMapPage(root) || root == PendingBytePage)
            root++;
        // In a file cut short the names left over get no page and count as no contradiction.
        if (root > pageCount)
            break;
        placed.names.insert(root, name);
        const quint8 kind = kindOf(root);
        // An unreadable page (kind 0) fits either way; otherwise a table's name needs a table page
        // and an index's name a page of another kind.
        const bool kindFits = kind == 0 || IsTableKind(kind) == tables.contains(name);
        // The defaults make an unknown name or page agree with itself. If the schema put the name
        // at page 7 and the walk is at page 5, 7 is not 5 and the page counts against the order.
        const bool schemaFits = m_roots.value(name, root) == root && m_names.value(root, name) == name;
        placed.contradictions += kindFits && schemaFits && isRoot(root) ? 0 : 1;
        root++;
    }
    return placed;
}

void THeTableRoots::CompleteFromCreationOrder(quint32 pageCount, const TPageKind &kindOf, const TIsRoot &isRoot)
{
    const TOrder program = Place(ProgramOrder(), pageCount, kindOf, isRoot);
    const TOrder copy = Place(CopyOrder(), pageCount, kindOf, isRoot);
    QHash<quint32, QString> names;
    // One clash is enough to reject an order. If only one order has none, its names are taken; if
    // both have none, only the pages they name alike; if both clash, names stays empty and nothing
    // is added.
    if (program.contradictions == 0 && copy.contradictions > 0)
        names = program.names;
    else if (copy.contradictions == 0 && program.contradictions > 0)
        names = copy.names;
    else if (program.contradictions == 0)
        for (auto it = program.names.cbegin(); it != program.names.cend(); ++it)
            if (copy.names.value(it.key()) == it.value())
                names.insert(it.key(), it.value());
    // Both the page and the name must still be free, so a root the schema named keeps its name and
    // no name gets a second root.
    for (auto it = names.cbegin(); it != names.cend(); ++it)
        if (!m_names.contains(it.key()) && !m_roots.contains(it.value()))
            Name(it.key(), it.value(), TableNames().contains(it.value()));
}

QHash<QString, quint32> THeTableRoots::Tables() const
{
    QHash<QString, quint32> tables;
    for (const QString &name : m_tables)
        tables.insert(name, m_roots.value(name));
    return tables;
}
