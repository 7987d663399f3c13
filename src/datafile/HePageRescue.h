#pragma once
// Adds to a repair the rows its copy through the engine could not reach:
// the rows of every intact table leaf page. A page is given to a table by
// the damaged file's schema where the way from the table's root to the page
// can still be read, else by what the program knows of its own tables (the
// number and kinds of the columns, the rows their references and folder
// links point to), never by the damaged schema alone.

#include "HeRowRescue.h"

#include "HePageReader.h"

#include <QHash>
#include <QSet>
#include <QString>

#include <functional>
#include <memory>
#include <vector>

class THeStatement;
class TycSQLiteConnection;
struct THeTableDef;

class THePageRescue
{
public:
    // `copied`: per table (upper-case name) what the engine's copy read.
    THePageRescue(THePageReader &reader, TycSQLiteConnection &target, QHash<QString, THeCopiedRows> &copied);
    ~THePageRescue();
    THePageRescue(const THePageRescue &) = delete;
    THePageRescue &operator=(const THePageRescue &) = delete;

    // Follows every table's b-tree from the root the damaged schema names,
    // as far as its pages can be read: a table whose every page was read
    // can be copied whole by the engine.
    void Survey();
    bool Intact(const QString &table) const { return m_intact.contains(table.toUpper()); }
    // Reads the rows the copy through the engine did not give.
    void Run();
    // The pages missing from the file or failing their check; the leaves of
    // the freelist, which hold no rows, are not read.
    int UnreadablePages() const { return int(m_unreadable.size()) + m_missingPages; }
    // Rows of intact pages that no table could be told for.
    int UnmatchedRows() const { return m_unmatchedRows; }
    // The file's user_version, when its first page is intact.
    int UserVersion() const { return m_userVersion; }

private:
    // A page that fits more than one table, until the rows of the others
    // tell which.
    struct TPending
    {
        QList<THePageRow> rows;
        QList<const THeTableDef *> candidates;
    };
    using TLeafVisitor = std::function<void(const QByteArray &page, quint32 number)>;

    void ReadHeader();
    QHash<QString, quint32> SchemaRoots();
    // Answers whether every page on the way could be read.
    bool Walk(quint32 root, const TLeafVisitor &visitLeaf);
    void TakeLeaf(const THeTableDef &table, quint32 number);
    void ScanUnclaimed();
    void TakeRows(const THeTableDef &table, const QList<THePageRow> &rows);
    void ResolvePending();
    int Score(const THeTableDef &table, const QList<THePageRow> &rows);
    bool Exists(const QString &sql, const QList<qint64> &values);
    THeCopiedRows &Copied(const THeTableDef &table);
    THeStatement &Insert(const THeTableDef &table);

    THePageReader &m_reader;
    TycSQLiteConnection &m_target;
    QHash<QString, THeCopiedRows> &m_copied;
    QSet<QString> m_intact;                  // upper-case table names
    QHash<QString, QList<quint32>> m_leaves; // per table, the leaves its b-tree reached
    QSet<quint32> m_claimed;    // pages read as part of a table's b-tree, or free
    QSet<quint32> m_unreadable;
    std::vector<TPending> m_pending;
    QHash<QString, std::shared_ptr<THeStatement>> m_inserts;
    int m_missingPages = 0;
    int m_unmatchedRows = 0;
    int m_userVersion = 0;
};
