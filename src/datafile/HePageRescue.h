#pragma once
// Adds to a repair the rows its copy through the engine could not reach:
// the rows of every intact table leaf page. A page is given to a table by
// the way up from it to its root: through the damaged file's b-trees where
// they can be read, and through the engine's pointer map in a file that has
// one, whatever pages on the way were lost; a root is named by the schema's
// rows where they can be read, else by the order the tables were created
// in. A page no way leads from is matched by what the program knows of its
// own tables (the number and kinds of the columns, the rows their
// references point to), never by the damaged schema alone, and only where
// the rows leave no doubt. A readable row that finds no place is kept aside,
// never dropped.

#include "HePageReader.h"
#include "HePointerMap.h"
#include "HeRowRescue.h"
#include "HeRowWriter.h"
#include "HeTableRoots.h"
#include "HeUnplacedRows.h"

#include <QHash>
#include <QSet>
#include <QString>

#include <functional>
#include <memory>
#include <vector>

class TycSQLiteConnection;
struct THeTableDef;

class THePageRescue
{
public:
    // `copied`: per table (upper-case name) what the engine's copy read.
    // The target holds the rows every new file starts with, and no other.
    THePageRescue(THePageReader &reader, TycSQLiteConnection &target, QHash<QString, THeCopiedRows> &copied);
    ~THePageRescue();
    THePageRescue(const THePageRescue &) = delete;
    THePageRescue &operator=(const THePageRescue &) = delete;

    // Names every table's root and follows its b-tree as far as its pages
    // can be read: a table whose every page was read can be copied whole by
    // the engine.
    void Survey();
    bool Intact(const QString &table) const { return m_intact.contains(table.toUpper()); }
    // Reads the rows the copy through the engine did not give.
    void Run();
    // The pages missing from the file or failing their check; the leaves of
    // the freelist, which hold no rows, are not read.
    int UnreadablePages() const { return int(m_unreadable.size()) + m_missingPages; }
    // Readable rows no table could be told for, or whose key their table
    // already held.
    const THeUnplacedRows &Unplaced() const { return m_unplaced; }
    // Rows kept without a value a lost overflow page took.
    int CutValues() const { return m_writer.CutValues(); }
    // The readable rows an earlier repair kept aside in the file.
    const QList<THePageRow> &KeptRows() const { return m_keptRows; }
    // The file's user_version, when its first page is intact.
    int UserVersion() const { return m_userVersion; }

private:
    // A page that fits more than one table, until the rows of the others
    // tell which.
    struct TPending
    {
        quint32 number;
        QList<THePageRow> rows;
        QList<const THeTableDef *> candidates;
    };
    using TLeafVisitor = std::function<void(const QByteArray &page, quint32 number)>;

    void ReadHeader();
    void ReadSchema();
    void ReadKeptRows(quint32 root);
    void FindSchemaLeaves();
    // Answers whether every page on the way could be read.
    bool Walk(quint32 root, const TLeafVisitor &visitLeaf);
    void TakeLeaf(const THeTableDef &table, quint32 number);
    void ScanUnclaimed();
    void PlaceLeaf(quint32 number, const QList<THePageRow> &rows);
    // The table the pointer map leads the page to; nullptr when it leads
    // nowhere known.
    const THeTableDef *MappedTable(quint32 number, bool &schema);
    void ResolvePending();
    bool Closed(const THeTableDef &table) const;
    THeCopiedRows &Copied(const THeTableDef &table);

    THePageReader &m_reader;
    TycSQLiteConnection &m_target;
    QHash<QString, THeCopiedRows> &m_copied;
    THeUnplacedRows m_unplaced;
    THeRowWriter m_writer;
    std::unique_ptr<THePointerMap> m_map;
    THeTableRoots m_roots;
    QSet<QString> m_intact;                  // upper-case table names
    QHash<QString, QList<quint32>> m_leaves; // per table, the leaves its b-tree reached
    QSet<quint32> m_claimed;    // pages read as part of a b-tree, or free
    QSet<quint32> m_unreadable;
    std::vector<TPending> m_pending;
    QList<THePageRow> m_keptRows;
    int m_missingPages = 0;
    int m_userVersion = 0;
};
