#pragma once
// The in-memory filter: parses the condition texts that the program builds for
// its queries and evaluates them on rows. It understands =, <>, <, <=, >, >=,
// LIKE (with ESCAPE; "\" escapes when no ESCAPE is given), IN, BETWEEN,
// IS [NOT] NULL, AND/OR/NOT with parentheses and the usual precedence, and
// number, string, NULL, TRUE and FALSE literals. Dates and booleans are numbers
// in this dialect. Text compares without case. A comparison with NULL is false.

#include "ycDataSetRows.h"

#include <QString>
#include <QVariant>
#include <functional>
#include <memory>
#include <vector>

class TDataSetFilter
{
public:
    // Maps a column name to its index in the row; -1 when there is no such column.
    using TColumnLookup = std::function<int(const QString &)>;
    struct TNode;

    // Raises EycDBException on a syntax error or an unknown column.
    static std::unique_ptr<TDataSetFilter> Parse(const QString &text, const TColumnLookup &lookup);
    ~TDataSetFilter();

    bool Matches(const TDataSetRow &row) const;

private:
    explicit TDataSetFilter(std::unique_ptr<TNode> root);
    std::unique_ptr<TNode> m_root;
};
