/*
 * Builds an ORDER BY clause from a list of fields and edits such clauses in SQL text. The entries
 * feed GetOrderByClause in the order they were added, and its result has the form ReplaceOrderBy
 * takes as its clause. ReplaceOrderBy relies on a small scanner that works on characters, not on a
 * full SQL parse. The two text operations are independent of the stored entries.
 */
#include "ycDataSetSortInfo.h"

#include "util/ycException.h"

#include <QRegularExpression>

void TDataSetSortInfo::Add(const QString &fieldName, TSortDirection direction)
{
    m_items.push_back(std::make_unique<TFieldSortInfo>(fieldName, direction));
}

TFieldSortInfo &TDataSetSortInfo::AddNewItem()
{
    // Entries are held by pointer, so the returned reference stays good when the vector grows;
    // Clear ends it.
    m_items.push_back(std::make_unique<TFieldSortInfo>());
    return *m_items.back();
}

TFieldSortInfo &TDataSetSortInfo::GetItem(int index) const
{
    YC_ASSERT(index >= 0 && index < GetCount());
    return *m_items[index];
}

QString TDataSetSortInfo::GetOrderByClause() const
{
    if (m_items.empty())
        return QString();
    QString clause = QStringLiteral(" ORDER BY");
    for (size_t i = 0; i < m_items.size(); i++) {
        clause += i == 0 ? u' ' : u',';
        clause += m_items[i]->FieldName();
        // Only descending is spelled out: sdNone and sdAscending both give the bare name.
        if (m_items[i]->SortDirection() == sdDescending)
            clause += QLatin1String(" DESC");
    }
    return clause;
}

namespace {

bool IsNameChar(QChar c)
{
    return c.isLetterOrNumber() || c == u'_' || c == u'$';
}

// Whether the keyword starts at i as a whole word (case ignored).
bool KeywordAt(const QString &s, qsizetype i, QLatin1String keyword)
{
    // A name character on either side means a longer word: neither C_LIMIT nor LIMITS matches
    // LIMIT.
    if (i > 0 && IsNameChar(s[i - 1]))
        return false;
    if (QStringView(s).mid(i, keyword.size()).compare(keyword, Qt::CaseInsensitive) != 0)
        return false;
    const qsizetype end = i + keyword.size();
    return end >= s.size() || !IsNameChar(s[end]);
}

// Position just after "BY" when "ORDER" at i is followed by it, else -1.
qsizetype OrderByAt(const QString &s, qsizetype i)
{
    if (!KeywordAt(s, i, QLatin1String("ORDER")))
        return -1;
    qsizetype j = i + 5;
    while (j < s.size() && s[j].isSpace())
        j++;
    return j > i + 5 && KeywordAt(s, j, QLatin1String("BY")) ? j + 2 : -1;
}

struct TTopLevelClauses
{
    qsizetype orderBy = -1;
    qsizetype limit = -1;
};

// Scans outside quotes, brackets and parentheses for the last ORDER BY and the
// LIMIT that ends the statement.
TTopLevelClauses FindTopLevelClauses(const QString &s)
{
    TTopLevelClauses found;
    int depth = 0;
    for (qsizetype i = 0; i < s.size(); i++) {
        const QChar c = s[i];
        if (c == u'\'' || c == u'"' || c == u'`' || c == u'[') {
            // A doubled quote as in 'it''s' needs no special case: the second quote simply opens a
            // new stretch.
            const QChar close = c == u'[' ? QChar(u']') : c;
            const qsizetype end = s.indexOf(close, i + 1);
            if (end < 0)
                break;
            i = end;
        } else if (c == u'(') {
            depth++;
        } else if (c == u')') {
            // Held at zero so that a stray closing parenthesis does not hide later clauses.
            depth = std::max(0, depth - 1);
        } else if (depth == 0 && OrderByAt(s, i) >= 0) {
            found.orderBy = i;
            // A LIMIT seen before this ORDER BY does not end the statement, so it is forgotten.
            found.limit = -1;
        } else if (depth == 0 && KeywordAt(s, i, QLatin1String("LIMIT"))) {
            found.limit = i;
        }
    }
    return found;
}

} // namespace

QString TDataSetSortInfo::ReplaceOrderBy(const QString &statement, const QString &clause)
{
    const TTopLevelClauses found = FindTopLevelClauses(statement);
    // "SELECT a FROM t ORDER BY a LIMIT 5" is cut at 16, and the text from LIMIT at 27 is put back
    // after the new clause. Without an ORDER BY the clause goes before the LIMIT, or else at the
    // end.
    const qsizetype cut = found.orderBy >= 0 ? found.orderBy : (found.limit >= 0 ? found.limit : statement.size());
    const QString head = statement.left(cut);
    // The head without trailing blanks, the clause, then a kept LIMIT.
    qsizetype end = head.size();
    while (end > 0 && head[end - 1].isSpace())
        end--;
    QString result = head.left(end);
    // An empty clause just removes the ordering.
    if (!clause.isEmpty()) {
        if (!clause.front().isSpace())
            result += u' ';
        result += clause;
    }
    if (found.limit >= 0)
        result += u' ' + statement.mid(found.limit).trimmed();
    return result;
}

QString TDataSetSortInfo::StripOrderBy(const QString &text)
{
    static const QRegularExpression orderBy(QStringLiteral("\\bORDER\\s+BY\\b"),
                                            QRegularExpression::CaseInsensitiveOption);
    QString result = text;
    result.remove(orderBy);
    return result.trimmed();
}
