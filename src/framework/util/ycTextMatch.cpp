#include "ycTextMatch.h"

int CompareTextNoCase(QStringView a, QStringView b)
{
    return a.compare(b, Qt::CaseInsensitive);
}

bool SameTextNoCase(QStringView a, QStringView b)
{
    return a.compare(b, Qt::CaseInsensitive) == 0;
}

namespace {

inline bool SameChar(QChar a, QChar b)
{
    return a == b || QChar::toCaseFolded(a.unicode()) == QChar::toCaseFolded(b.unicode());
}

} // namespace

// Greedy match with one back-track point: on a mismatch after a "%", the
// text position after that "%" advances by one and matching resumes. This is
// linear in practice and never recurses, whatever the pattern.
bool LikeMatch(QStringView text, QStringView pattern, QChar escape)
{
    const qsizetype n = text.size();
    const qsizetype m = pattern.size();
    qsizetype i = 0;
    qsizetype p = 0;
    qsizetype starP = -1;
    qsizetype starI = -1;
    const bool hasEscape = !escape.isNull();
    while (i < n) {
        if (p < m) {
            const QChar c = pattern[p];
            if (hasEscape && c == escape && p + 1 < m) {
                if (SameChar(text[i], pattern[p + 1])) {
                    i++;
                    p += 2;
                    continue;
                }
            } else if (c == u'%') {
                starP = p++;
                starI = i;
                continue;
            } else if (c == u'_') {
                i++;
                p++;
                continue;
            } else if (SameChar(text[i], c)) {
                i++;
                p++;
                continue;
            }
        }
        if (starP < 0)
            return false;
        p = starP + 1;
        i = ++starI;
    }
    while (p < m && pattern[p] == u'%')
        p++;
    return p == m;
}
