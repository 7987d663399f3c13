#pragma once
// The in-memory sort: the keys of an ORDER BY text ("C_Name, C_Company DESC")
// resolved to column indexes, and the row order they give. Text compares
// without case, NULL comes first in ascending order (last in descending), then
// numbers, then text, then binary values - the order of the data file's queries.

#include "ycDataSetRows.h"

#include <QString>
#include <QVariant>
#include <functional>
#include <memory>
#include <vector>

class TDataSetSortKeys
{
public:
    using TColumnLookup = std::function<int(const QString &)>;
    struct TKey
    {
        int field;
        bool descending;
    };

    // Raises EycDBException on an unknown column or a malformed key.
    static std::unique_ptr<TDataSetSortKeys> Parse(const QString &orderText, const TColumnLookup &lookup);

    const std::vector<TKey> &Keys() const { return m_keys; }
    bool Less(const TDataSetRow &a, const TDataSetRow &b) const;
    // The stable ascending order of the rows as positions into the given list.
    std::vector<int> Order(const std::vector<const TDataSetRow *> &rows) const;
    // <0, 0, >0 in ascending order of the data file's values.
    static int CompareValues(const QVariant &a, const QVariant &b);

private:
    std::vector<int> OrderByOneKey(const std::vector<const TDataSetRow *> &rows) const;

    std::vector<TKey> m_keys;
};
