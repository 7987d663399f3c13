/*
 * Turns the text of an ORDER BY into column indexes with directions, then orders rows by them.
 * Parse checks and resolves the whole text up front, so the comparisons work on indexes and look
 * up no names. Order reads the key values of all rows into cells, sorts those and returns
 * positions; the rows themselves stay where they are. Less compares two rows directly through
 * CompareValues. The cells have their own comparison, CompareCells, so a change to the ordering
 * rules has to be made in both.
 */
#include "ycDataSetSort.h"

#include "ycDataSet.h"
#include "util/ycFormat.h"
#include "util/ycTextMatch.h"

#include <algorithm>
#include <numeric>

namespace {

// NULL < numbers < text < blobs, as the engine orders mixed values.
int Rank(const QVariant &v)
{
    if (v.isNull())
        return 0;
    switch (v.typeId()) {
    case QMetaType::QString: return 2;
    case QMetaType::QByteArray: return 3;
    default: return 1;
    }
}

// A value read once before sorting: a sort compares each row many times,
// and asking a QVariant its type every time costs more than the compare.
struct TSortCell
{
    int rank = 0;
    bool integral = false;
    qlonglong integer = 0;
    double number = 0;
    QStringView text;                  // straight at the characters: no hop through the row
    const QByteArray *bytes = nullptr;
};

// Fills only the member that belongs to the rank. Text and bytes are not copied: the cell points
// into the row's value, which must stay alive and unchanged while the cell is in use.
TSortCell MakeCell(const QVariant &v)
{
    TSortCell cell;
    cell.rank = Rank(v);
    if (cell.rank == 1) {
        cell.integral = v.typeId() == QMetaType::LongLong;
        if (cell.integral)
            cell.integer = v.toLongLong();
        else
            cell.number = v.toDouble();
    } else if (cell.rank == 2) {
        cell.text = *static_cast<const QString *>(v.constData());
    } else if (cell.rank == 3) {
        cell.bytes = static_cast<const QByteArray *>(v.constData());
    }
    return cell;
}

// The order of TDataSetSortKeys::CompareValues.
int CompareCells(const TSortCell &a, const TSortCell &b)
{
    if (a.rank != b.rank)
        return a.rank < b.rank ? -1 : 1;
    switch (a.rank) {
    case 0:
        return 0;
    case 1: {
        // Two 64-bit integers are compared as integers because a double is exact only up to 2^53:
        // 9007199254740992 and 9007199254740993 would come out equal. A mixed pair such as 2 and
        // 2.5 goes through double below.
        if (a.integral && b.integral)
            return a.integer < b.integer ? -1 : (a.integer > b.integer ? 1 : 0);
        const double x = a.integral ? double(a.integer) : a.number;
        const double y = b.integral ? double(b.integer) : b.number;
        return x < y ? -1 : (x > y ? 1 : 0);
    }
    case 2:
        return CompareTextNoCase(a.text, b.text);
    // Only rank 3 gets here, so `bytes` has been set in both cells.
    default: {
        const QByteArray &x = *a.bytes;
        const QByteArray &y = *b.bytes;
        return x < y ? -1 : (y < x ? 1 : 0);
    }
    }
}

QString UnquoteName(QString name)
{
    name = name.trimmed();
    // The length test keeps front() and back() off an empty string, and keeps a lone quote from
    // counting as both ends of a pair.
    if (name.size() >= 2
        && ((name.front() == u'[' && name.back() == u']') || (name.front() == u'"' && name.back() == u'"')
            || (name.front() == u'`' && name.back() == u'`')))
        return name.mid(1, name.size() - 2);
    return name;
}

// Strips a key from its end: "T.C_Name COLLATE NOCASE DESC" loses DESC, then the COLLATE pair, and
// leaves "T.C_Name" to look up.
TDataSetSortKeys::TKey ParseKey(const QString &part, const TDataSetSortKeys::TColumnLookup &lookup)
{
    QStringList words = part.simplified().split(u' ');
    bool descending = false;
    // A direction is taken only when a word stands before it, so a column named DESC can still be
    // a key by itself.
    if (words.size() > 1 && words.back().compare(QLatin1String("DESC"), Qt::CaseInsensitive) == 0) {
        descending = true;
        words.removeLast();
    } else if (words.size() > 1 && words.back().compare(QLatin1String("ASC"), Qt::CaseInsensitive) == 0) {
        words.removeLast();
    }
    // The collation's name is dropped unchecked; text is compared by CompareTextNoCase whichever
    // was given.
    if (words.size() == 3 && words[1].compare(QLatin1String("COLLATE"), Qt::CaseInsensitive) == 0)
        words = words.mid(0, 1);
    // Splitting an empty part gives one empty word, not none, hence the second test. It refuses
    // "A,,B" and a trailing comma.
    if (words.size() != 1 || words[0].isEmpty())
        throw EycDBException(FormatArgs(QStringLiteral("Invalid sort order \"%s\"."), part.trimmed()));
    const QString name = UnquoteName(words[0]);
    int field = lookup(name);
    // The full name is tried first, so a column whose own name has a dot is found before the part
    // after the last dot is tried.
    if (field < 0 && name.contains(u'.'))
        field = lookup(name.mid(name.lastIndexOf(u'.') + 1));
    if (field < 0)
        throw EycDBException(FormatArgs(QStringLiteral("Invalid sort order: unknown column \"%s\"."), name));
    return {field, descending};
}

} // namespace

std::unique_ptr<TDataSetSortKeys> TDataSetSortKeys::Parse(const QString &orderText, const TColumnLookup &lookup)
{
    auto keys = std::make_unique<TDataSetSortKeys>();
    const QString text = orderText.trimmed();
    // No keys is a valid result: Order then gives the rows in their present order and Less is
    // always false.
    if (text.isEmpty())
        return keys;
    for (const QString &part : text.split(u','))
        keys->m_keys.push_back(ParseKey(part, lookup));
    return keys;
}

int TDataSetSortKeys::CompareValues(const QVariant &a, const QVariant &b)
{
    // Text against text is nearly every comparison of a sort by a text
    // column; it skips the ranking of mixed values.
    if (a.typeId() == QMetaType::QString && b.typeId() == QMetaType::QString)
        return CompareTextNoCase(*static_cast<const QString *>(a.constData()),
                                 *static_cast<const QString *>(b.constData()));
    const int ra = Rank(a);
    const int rb = Rank(b);
    if (ra != rb)
        return ra < rb ? -1 : 1;
    switch (ra) {
    case 0:
        return 0;
    case 1: {
        if (a.typeId() == QMetaType::LongLong && b.typeId() == QMetaType::LongLong) {
            const qlonglong x = a.toLongLong(), y = b.toLongLong();
            return x < y ? -1 : (x > y ? 1 : 0);
        }
        const double x = a.toDouble(), y = b.toDouble();
        return x < y ? -1 : (x > y ? 1 : 0);
    }
    case 2:
        return CompareTextNoCase(*static_cast<const QString *>(a.constData()),
                                 *static_cast<const QString *>(b.constData()));
    default: {
        const QByteArray &x = *static_cast<const QByteArray *>(a.constData());
        const QByteArray &y = *static_cast<const QByteArray *>(b.constData());
        return x < y ? -1 : (y < x ? 1 : 0);
    }
    }
}

std::vector<int> TDataSetSortKeys::Order(const std::vector<const TDataSetRow *> &rows) const
{
    if (m_keys.size() == 1)
        return OrderByOneKey(rows);
    const size_t width = m_keys.size();
    // One flat array, row after row: with two keys, the second key of row 3 is cell 3 * 2 + 1 = 7.
    std::vector<TSortCell> cells(rows.size() * width);
    for (size_t row = 0; row < rows.size(); row++)
        for (size_t k = 0; k < width; k++)
            cells[row * width + k] = MakeCell((*rows[row])[m_keys[k].field]);
    std::vector<int> order(rows.size());
    std::iota(order.begin(), order.end(), 0);
    std::stable_sort(order.begin(), order.end(), [&](int a, int b) {
        for (size_t k = 0; k < width; k++) {
            const int c = CompareCells(cells[size_t(a) * width + k], cells[size_t(b) * width + k]);
            if (c != 0)
                return m_keys[k].descending ? c > 0 : c < 0;
        }
        return false;
    });
    return order;
}

// The usual case, one column: the cells themselves are sorted, so the merges
// walk memory in order instead of jumping to a cell per comparison.
std::vector<int> TDataSetSortKeys::OrderByOneKey(const std::vector<const TDataSetRow *> &rows) const
{
    // The position travels with its cell, since sorting the entries loses the link to `rows`. For
    // the values b, A, a the sorted entries carry 1, 2, 0, which is the order returned.
    struct TEntry
    {
        TSortCell cell;
        int row;
    };
    // Needs at least one key; Order calls this only when there is exactly one.
    const TKey key = m_keys.front();
    std::vector<TEntry> entries(rows.size());
    for (size_t row = 0; row < rows.size(); row++)
        entries[row] = {MakeCell((*rows[row])[key.field]), int(row)};
    std::stable_sort(entries.begin(), entries.end(), [descending = key.descending](const TEntry &a, const TEntry &b) {
        const int c = CompareCells(a.cell, b.cell);
        return descending ? c > 0 : c < 0;
    });
    std::vector<int> order(rows.size());
    for (size_t i = 0; i < entries.size(); i++)
        order[i] = entries[i].row;
    return order;
}

// The first key that differs decides. Rows equal in every key give false both ways round, as a
// strict ordering requires.
bool TDataSetSortKeys::Less(const TDataSetRow &a, const TDataSetRow &b) const
{
    for (const TKey &k : m_keys) {
        const int c = CompareValues(a[k.field], b[k.field]);
        if (c != 0)
            return k.descending ? c > 0 : c < 0;
    }
    return false;
}
