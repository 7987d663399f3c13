#pragma once
// The sort order of a grid as the program stores it: field names with a
// direction, written as an ORDER BY clause, and the text operations that put
// such a clause into a statement or take it out of one.

#include <QString>
#include <memory>
#include <vector>

enum TSortDirection { sdNone, sdAscending, sdDescending };

class TFieldSortInfo
{
public:
    TFieldSortInfo() = default;
    TFieldSortInfo(QString fieldName, TSortDirection direction)
        : m_fieldName(std::move(fieldName)), m_sortDirection(direction) {}

    const QString &FieldName() const { return m_fieldName; }
    void SetFieldName(const QString &name) { m_fieldName = name; }
    TSortDirection SortDirection() const { return m_sortDirection; }
    void SetSortDirection(TSortDirection direction) { m_sortDirection = direction; }

private:
    QString m_fieldName;
    TSortDirection m_sortDirection = sdAscending;
};

class TDataSetSortInfo
{
public:
    void Add(const QString &fieldName, TSortDirection direction);
    // An entry with an empty name, ascending (the XML reader fills it in).
    TFieldSortInfo &AddNewItem();
    void Clear() { m_items.clear(); }
    int GetCount() const { return int(m_items.size()); }
    TFieldSortInfo &GetItem(int index) const;
    QString GetFieldName(int index) const { return GetItem(index).FieldName(); }
    TSortDirection GetSortDirection(int index) const { return GetItem(index).SortDirection(); }
    // " ORDER BY C_Name,C_Company DESC"; empty without entries.
    QString GetOrderByClause() const;

    // The statement with its ORDER BY clause replaced by the given one. Only
    // the statement's own top-level ORDER BY counts (not one inside quotes, a
    // sub-query or a name such as C_FullNameOrder); a LIMIT after it is kept.
    static QString ReplaceOrderBy(const QString &statement, const QString &clause);
    // The text without its ORDER BY keywords, trimmed: "C_Name,C_Company DESC".
    static QString StripOrderBy(const QString &text);

private:
    std::vector<std::unique_ptr<TFieldSortInfo>> m_items;
};
