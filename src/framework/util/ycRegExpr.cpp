#include "ycRegExpr.h"

#include "ycFormat.h"

#include <algorithm>

namespace {

bool IsQuantifierStart(QChar c)
{
    return c == QLatin1Char('*') || c == QLatin1Char('+') || c == QLatin1Char('?') || c == QLatin1Char('{');
}

// Escapes the dialect knows; anything else after a backslash (back
// references, word boundaries, PCRE's own letters) is refused rather than
// silently meaning something else.
bool IsAllowedEscape(QChar c)
{
    static const QString letters = QStringLiteral("dDwWsStnrf");
    return !c.isLetterOrNumber() || letters.contains(c);
}

// PCRE refuses groups nested deeper than 250; the whole-text anchoring adds
// one, and what is refused here is refused with the expression's own words.
constexpr int MaxNesting = 200;
// PCRE's compiling takes more than twice as long for twice as long a
// pattern; a header's expression is a line of a rule file, far shorter.
constexpr qsizetype MaxLength = 1000;
// Steps of PCRE's backtracking one match may take. An expression that may
// match a header in more ways than this ("(a|a)*b" against twenty a's)
// would take its time on every header of every file; what it has not
// matched within the bound it does not match. A step may scan the rest of
// the header ("(a|a){20}[^#]*#"), so a header costs at most the bound times
// its length: some microseconds a character. Rules as people write them
// take a few steps, and no more steps than characters without PCRE's JIT.
const QString MatchLimit = QStringLiteral("(*LIMIT_MATCH=10000)");

class TTranslator
{
public:
    explicit TTranslator(const QString &source) : m_in(source) {}

    QString Run()
    {
        if (m_in.size() > MaxLength)
            Fail(FormatArgs(QStringLiteral("it is longer than %d characters"), int(MaxLength)));
        while (m_pos < m_in.size())
            Step();
        return m_out;
    }

private:
    // An open group: where it starts in the output, and how deep the groups
    // of the items read inside it so far nest.
    struct TGroup
    {
        qsizetype outStart;
        int innerDepth;
    };

    [[noreturn]] void Fail(const QString &why) const
    {
        throw ERegExprError(FormatArgs(QStringLiteral("Invalid regular expression \"%s\": %s"), m_in, why));
    }

    void Step()
    {
        const QChar c = m_in.at(m_pos);
        if (c.unicode() <= 32) { // a blank separates items and means nothing itself
            ++m_pos;
            return;
        }
        if (IsQuantifierStart(c)) {
            Quantifiers();
            return;
        }
        m_atomStart = m_out.size();
        m_atomDepth = 0;
        if (c == QLatin1Char('\\'))
            Escape();
        else if (c == QLatin1Char('['))
            CharClass();
        else
            Plain(c);
    }

    // Right after "(", "|" or "^" there is nothing to repeat: a quantifier
    // there would reach PCRE as its own syntax ("(?=", "(*FAIL)").
    void Plain(QChar c)
    {
        if (c == QLatin1Char('(')) {
            m_groups.push_back({m_out.size(), 0});
        } else if (c == QLatin1Char(')')) {
            if (m_groups.empty())
                Fail(QStringLiteral("unbalanced \")\""));
            const TGroup group = m_groups.back();
            m_groups.pop_back();
            m_atomStart = group.outStart;
            NoteAtomDepth(group.innerDepth + 1);
        }
        m_out.append(c);
        ++m_pos;
        if (c == QLatin1Char('(') || c == QLatin1Char('|') || c == QLatin1Char('^'))
            m_atomStart = -1;
    }

    // How deep the groups of the item just read nest, counted into the
    // group around it; refused where PCRE could not nest them.
    void NoteAtomDepth(int depth)
    {
        m_atomDepth = depth;
        if (int(m_groups.size()) + depth > MaxNesting)
            Fail(FormatArgs(QStringLiteral("groups and repetitions nest deeper than %d"), MaxNesting));
        int &inner = m_groups.empty() ? m_topDepth : m_groups.back().innerDepth;
        inner = std::max(inner, depth);
    }

    void Escape()
    {
        if (m_pos + 1 >= m_in.size())
            Fail(QStringLiteral("it ends with \"\\\""));
        const QChar next = m_in.at(m_pos + 1);
        if (!IsAllowedEscape(next))
            Fail(FormatArgs(QStringLiteral("\"\\%s\" is not allowed"), QString(next)));
        m_out.append(QLatin1Char('\\')).append(next);
        m_pos += 2;
    }

    // Copied as it stands once checked: PCRE reads plain classes the same
    // way, and blanks inside brackets are characters of the class.
    void CharClass()
    {
        const qsizetype start = m_pos;
        ++m_pos;
        if (m_pos < m_in.size() && m_in.at(m_pos) == QLatin1Char('^'))
            ++m_pos;
        if (m_pos < m_in.size() && m_in.at(m_pos) == QLatin1Char(']'))
            ++m_pos;
        while (m_pos < m_in.size() && m_in.at(m_pos) != QLatin1Char(']'))
            m_pos += ClassCharLength();
        if (m_pos >= m_in.size())
            Fail(QStringLiteral("\"[\" is not closed"));
        ++m_pos;
        m_out.append(QStringView(m_in).mid(start, m_pos - start));
    }

    // A quantifier right after another repeats the whole repeated item
    // ("a*+" is "(a*)+"); PCRE would read it as lazy or possessive instead.
    // The whole run is read first, so the groups it needs are opened with
    // one insertion before the item rather than one per quantifier.
    void Quantifiers()
    {
        if (m_atomStart < 0)
            Fail(QStringLiteral("nothing to repeat"));
        QString run;
        int count = 0;
        while (m_pos < m_in.size()) {
            const QChar c = m_in.at(m_pos);
            if (c.unicode() <= 32) {
                ++m_pos;
                continue;
            }
            if (!IsQuantifierStart(c))
                break;
            if (count++ > 0) {
                run.append(QLatin1Char(')'));
                NoteAtomDepth(m_atomDepth + 1);
            }
            run.append(ReadQuantifier());
        }
        m_out.insert(m_atomStart, QStringLiteral("(?:").repeated(count - 1));
        m_out.append(run);
    }

    // One quantifier, checked; the position moves past it.
    QStringView ReadQuantifier()
    {
        const qsizetype start = m_pos;
        if (m_in.at(m_pos) == QLatin1Char('{')) {
            const qsizetype close = m_in.indexOf(QLatin1Char('}'), m_pos);
            if (close < 0)
                Fail(QStringLiteral("\"{\" is not closed"));
            CheckBounds(QStringView(m_in).mid(m_pos + 1, close - m_pos - 1));
            m_pos = close + 1;
        } else {
            ++m_pos;
        }
        return QStringView(m_in).mid(start, m_pos - start);
    }

    // One character of a class, or an escape the dialect knows; PCRE's
    // POSIX classes ("[:alpha:]") and escapes ("\\p{L}", "\\Q") are refused.
    qsizetype ClassCharLength() const
    {
        const QChar c = m_in.at(m_pos);
        if (c == QLatin1Char('[') && m_pos + 1 < m_in.size()) {
            const QChar next = m_in.at(m_pos + 1);
            if (next == QLatin1Char(':') || next == QLatin1Char('=') || next == QLatin1Char('.'))
                Fail(FormatArgs(QStringLiteral("\"[%s\" is not allowed in brackets"), QString(next)));
        }
        if (c != QLatin1Char('\\'))
            return 1;
        if (m_pos + 1 >= m_in.size())
            Fail(QStringLiteral("\"[\" is not closed"));
        if (!IsAllowedEscape(m_in.at(m_pos + 1)))
            Fail(FormatArgs(QStringLiteral("\"\\%s\" is not allowed"), QString(m_in.at(m_pos + 1))));
        return 2;
    }

    // "{n}", "{n,}" or "{n,m}" with digits only; anything else between the
    // braces would be passed to PCRE unread.
    void CheckBounds(QStringView bounds) const
    {
        static const QRegularExpression valid(QStringLiteral("^[0-9]+(,[0-9]*)?$"));
        if (!valid.match(bounds).hasMatch())
            Fail(FormatArgs(QStringLiteral("\"{%s}\" is not a repetition"), bounds.toString()));
    }

    const QString &m_in;
    QString m_out;
    qsizetype m_pos = 0;
    qsizetype m_atomStart = -1;
    int m_atomDepth = 0; // how deep groups nest within the item to repeat
    int m_topDepth = 0;
    std::vector<TGroup> m_groups;
};

} // namespace

QString TRegExpr::ToPcre(const QString &expression)
{
    return TTranslator(expression).Run();
}

QRegularExpression TRegExpr::CompileWhole(const QString &expression, bool caseInsensitive)
{
    QRegularExpression::PatternOptions options = QRegularExpression::UseUnicodePropertiesOption;
    if (caseInsensitive)
        options |= QRegularExpression::CaseInsensitiveOption;
    QRegularExpression compiled(MatchLimit + QRegularExpression::anchoredPattern(ToPcre(expression)), options);
    if (!compiled.isValid())
        throw ERegExprError(FormatArgs(QStringLiteral("Invalid regular expression \"%s\": %s"), expression, compiled.errorString()));
    return compiled;
}

bool TRegExpr::MatchesWhole(const QRegularExpression &compiled, const QString &text)
{
    return compiled.match(text).hasMatch();
}
