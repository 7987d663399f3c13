#pragma once
// Which table or index each root page of a damaged file is. The schema's
// rows say so where they can be read. In a file with a pointer map the
// engine put the roots at the front, from page 3 on, in the order their
// tables and indexes were created, which is one of two orders: the
// program's own (a new file, a repair: each table followed by its indexes)
// or the copy's (a compaction or a new password: every table with its key,
// then the other indexes, then the unique ones). The pages that can be read
// tell which one a file has.

#include <QHash>
#include <QSet>
#include <QString>
#include <QStringList>

#include <functional>

struct THePageRow;

class THeTableRoots
{
public:
    // The kind of b-tree page at a page number (0: unreadable or no b-tree
    // page), and whether the pointer map calls it a root (nothing known: true).
    using TPageKind = std::function<quint8(quint32 number)>;
    using TIsRoot = std::function<bool(quint32 number)>;

    // A row of the schema's table: "table" or "index", its name, the table's
    // name, the root page and the SQL.
    static bool IsSchemaRow(const THePageRow &row);
    void AddSchemaRow(const THePageRow &row);

    // Names the roots the schema's rows left unnamed from the creation order
    // the readable roots agree with; where both orders fit, only the roots
    // they agree on.
    void CompleteFromCreationOrder(quint32 pageCount, const TPageKind &kindOf, const TIsRoot &isRoot);

    // Upper-case table names and their roots.
    QHash<QString, quint32> Tables() const;
    // The upper-case name of the table or index rooted at the page, empty
    // when unknown.
    QString At(quint32 root) const { return m_names.value(root); }
    bool IsTable(quint32 root) const { return m_tables.contains(At(root)); }

    // The tables' and indexes' names (upper case), in the order their roots
    // are made by the program's creation and by the copy.
    static QStringList ProgramOrder();
    static QStringList CopyOrder();

private:
    struct TOrder
    {
        QHash<quint32, QString> names;
        int contradictions = 0;
    };
    TOrder Place(const QStringList &order, quint32 pageCount, const TPageKind &kindOf, const TIsRoot &isRoot) const;
    void Name(quint32 root, const QString &name, bool table);

    QHash<quint32, QString> m_names;  // root → upper-case name
    QHash<QString, quint32> m_roots;  // upper-case name → root
    QSet<QString> m_tables;           // the names that are tables
};
