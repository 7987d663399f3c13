/*
 * Turns a sort order text into column numbers with directions and compares rows of values by them.
 * Parse resolves column names once through the caller's lookup, so Less only has to index into the
 * two rows. Less takes the keys in the order written and lets the first difference decide, while
 * CompareValues ranks values by kind before it compares within a kind.
 */
#include "ycDataSetSort.h"

#include "ycDataSet.h"
#include "ycFormat.h"
#include "ycTextMatch.h"

namespace {

// NULL < numbers < text < blobs, as the engine orders mixed values.
int Rank(const QVariant &v)
{
    // Tested before the type, because a null variant can still carry a type such as QString.
    if (v.isNull())
        return 0;
    switch (v.typeId()) {
    case QMetaType::QString: return 2;
    case QMetaType::QByteArray: return 3;
    default: return 1;
    }
}

QString UnquoteName(QString name)
{
    name = name.trimmed();
    if (name.size() >= 2
        && ((name.front() == u'[' && name.back() == u']') || (name.front() == u'"' && name.back() == u'"')
            || (name.front() == u'`' && name.back() == u'`')))
        return name.mid(1, name.size() - 2);
    return name;
}

TDataSetSortKeys::TKey ParseKey(const QString &part, const TDataSetSortKeys::TColumnLookup &lookup)
{
    QStringList words = part.simplified().split(u' ');
    bool descending = false;
    // The direction counts only after another word, so a column that is itself called "desc" can
    // be sorted by.
    if (words.size() > 1 && words.back().compare(QLatin1String("DESC"), Qt::CaseInsensitive) == 0) {
        descending = true;
        words.removeLast();
    } else if (words.size() > 1 && words.back().compare(QLatin1String("ASC"), Qt::CaseInsensitive) == 0) {
        words.removeLast();
    }
    // The direction is gone by now, so "Name COLLATE NOCASE DESC" arrives as three words and
    // leaves "Name".
    if (words.size() == 3 && words[1].compare(QLatin1String("COLLATE"), Qt::CaseInsensitive) == 0)
        words = words.mid(0, 1);
    // An empty part, as in "a,,b", comes out as one empty word and is refused here.
    if (words.size() != 1 || words[0].isEmpty())
        throw EycDBException(FormatArgs(QStringLiteral("Invalid sort order \"%s\"."), part.trimmed()));
    const QString name = UnquoteName(words[0]);
    int field = lookup(name);
    // The full name goes first, so a column with a dot in its name wins; otherwise "t.Name" is
    // looked up as "Name".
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
    if (text.isEmpty())
        return keys;
    for (const QString &part : text.split(u','))
        keys->m_keys.push_back(ParseKey(part, lookup));
    return keys;
}

int TDataSetSortKeys::CompareValues(const QVariant &a, const QVariant &b)
{
    const int ra = Rank(a);
    const int rb = Rank(b);
    if (ra != rb)
        return ra < rb ? -1 : 1;
    switch (ra) {
    case 0:
        return 0;
    case 1: {
        // Integers are compared exactly, since as doubles 9007199254740993 and 9007199254740992
        // would be equal.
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

bool TDataSetSortKeys::Less(const QVariant *a, const QVariant *b) const
{
    for (const TKey &k : m_keys) {
        const int c = CompareValues(a[k.field], b[k.field]);
        // Descending flips the strict test, so rows with equal keys are less in neither direction,
        // as sorting requires. With a second key descending, (1, 5) comes before (1, 3): the first
        // key ties and the second gives c = 1.
        if (c != 0)
            return k.descending ? c > 0 : c < 0;
    }
    return false;
}
