/*
 * Compiles the text of a row filter, in the style of an SQL WHERE clause, into a tree of condition
 * nodes and evaluates that tree against one row at a time. TLexer cuts the text into tokens,
 * TParser descends through OR, AND, NOT and single predicates with one token of lookahead, and
 * each step returns a node that owns its children. Column names are resolved to indexes while
 * parsing, so evaluation reads the row by number and a tree fits only the column layout it was
 * parsed for. Conditions yield plain true or false: a comparison with NULL is false, not a third
 * state. Syntax errors leave through Fail as an EycDBException.
 */
#include "ycDataSetFilter.h"

#include "ycDataSet.h"
#include "util/ycFormat.h"
#include "util/ycTextMatch.h"

namespace {

// ---------------------------------------------------------------- values

struct TVal
{
    enum Kind { Null, Number, Text } kind = Null;
    double num = 0;
    // Views the string inside the variant given to ValueOf, without a copy, so a TVal must not
    // outlive that variant.
    QStringView text;
};

// Reduces a variant to the three kinds that Compare knows. Booleans become 1 or 0, which is what
// lets a column be compared with TRUE and FALSE, themselves parsed as 1.0 and 0.0.
TVal ValueOf(const QVariant &v)
{
    TVal r;
    switch (v.typeId()) {
    case QMetaType::Bool:
        r.kind = TVal::Number;
        r.num = v.toBool() ? 1 : 0;
        break;
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::LongLong:
    case QMetaType::ULongLong:
    case QMetaType::Double:
    case QMetaType::Float:
    case QMetaType::Short:
    case QMetaType::UShort:
        // A variant can carry a numeric type and still be null; without this test it would compare
        // as 0.
        r.kind = v.isNull() ? TVal::Null : TVal::Number;
        r.num = v.toDouble();
        break;
    case QMetaType::QString:
        r.kind = TVal::Text; // an empty text is a value, not NULL
        r.text = *static_cast<const QString *>(v.constData());
        break;
    default: // NULL, blobs: nothing to compare with
        break;
    }
    return r;
}

// Surrounding spaces are ignored, so " 12 " gives 12. An empty text is no number, and the
// comparison then falls back to text.
bool ToNumber(QStringView text, double &out)
{
    bool ok = false;
    out = text.trimmed().toString().toDouble(&ok);
    return ok;
}

// The shortest spelling that reads back as the same double: 5.0 becomes "5" and 0.1 stays "0.1".
QString NumberText(double v)
{
    return QString::number(v, 'g', QLocale::FloatingPointShortest);
}

// <0, 0, >0; false in ok when one side is NULL.
int Compare(const TVal &a, const TVal &b, bool &ok)
{
    // The result is 0 for a NULL side as well as for equality, so callers must look at ok before
    // they trust it.
    ok = a.kind != TVal::Null && b.kind != TVal::Null;
    if (!ok)
        return 0;
    if (a.kind == TVal::Number && b.kind == TVal::Number)
        return a.num < b.num ? -1 : (a.num > b.num ? 1 : 0);
    if (a.kind == TVal::Text && b.kind == TVal::Text)
        return CompareTextNoCase(a.text, b.text);
    // A number against a text: numerically when the text is a number.
    const bool aNum = a.kind == TVal::Number;
    double other = 0;
    // The number 10 against the text "9" compares as 10 > 9. Against "9a", which is no number, it
    // is spelled "10" and compared as text, where it comes first.
    if (ToNumber(aNum ? b.text : a.text, other)) {
        const double x = aNum ? a.num : other;
        const double y = aNum ? other : b.num;
        return x < y ? -1 : (x > y ? 1 : 0);
    }
    const QString n = NumberText(aNum ? a.num : b.num);
    return aNum ? CompareTextNoCase(n, b.text) : CompareTextNoCase(a.text, n);
}

// ---------------------------------------------------------------- operands

struct TOperand
{
    int column = -1;  // >= 0: a column
    QVariant literal; // otherwise a literal (null QVariant: NULL)

    TVal Eval(const TDataSetRow &row) const
    {
        return ValueOf(column >= 0 ? row[column] : literal);
    }
};

} // namespace

// ---------------------------------------------------------------- nodes

struct TDataSetFilter::TNode
{
    // Nodes are deleted through pointers to this base, so the destructor has to be virtual for
    // their children and literals to be released.
    virtual ~TNode() = default;
    virtual bool Eval(const TDataSetRow &row) const = 0;
};

namespace {

using TNodePtr = std::unique_ptr<TDataSetFilter::TNode>;

struct TAndNode : TDataSetFilter::TNode
{
    TNodePtr l, r;
    // The right side is not evaluated when the left one is false.
    bool Eval(const TDataSetRow &row) const override { return l->Eval(row) && r->Eval(row); }
};

struct TOrNode : TDataSetFilter::TNode
{
    TNodePtr l, r;
    bool Eval(const TDataSetRow &row) const override { return l->Eval(row) || r->Eval(row); }
};

struct TNotNode : TDataSetFilter::TNode
{
    TNodePtr x;
    // Inverts a plain true or false. Because a comparison with NULL is false, its negation is
    // true: for a NULL column x, NOT x = 5 holds while x <> 5 does not.
    bool Eval(const TDataSetRow &row) const override { return !x->Eval(row); }
};

enum class TCmp { Eq, Ne, Lt, Le, Gt, Ge };

struct TCompareNode : TDataSetFilter::TNode
{
    TOperand a, b;
    TCmp op;
    bool Eval(const TDataSetRow &row) const override
    {
        bool ok;
        const int c = Compare(a.Eval(row), b.Eval(row), ok);
        // With NULL on either side every operator fails, <> included, so x = NULL matches no row;
        // IS NULL is the test for that.
        if (!ok)
            return false;
        switch (op) {
        case TCmp::Eq: return c == 0;
        case TCmp::Ne: return c != 0;
        case TCmp::Lt: return c < 0;
        case TCmp::Le: return c <= 0;
        case TCmp::Gt: return c > 0;
        case TCmp::Ge: return c >= 0;
        }
        return false;
    }
};

struct TIsNullNode : TDataSetFilter::TNode
{
    TOperand a;
    bool negate = false;
    bool Eval(const TDataSetRow &row) const override
    {
        // Asks the variant itself and not its TVal: ValueOf turns a blob into the Null kind, so a
        // filled blob column would otherwise pass for NULL.
        const bool isNull = a.column >= 0 ? row[a.column].isNull() : a.literal.isNull();
        return isNull != negate;
    }
};

struct TLikeNode : TDataSetFilter::TNode
{
    TOperand a, pattern;
    QChar escape;
    bool negate = false;
    bool Eval(const TDataSetRow &row) const override
    {
        const TVal v = a.Eval(row);
        const TVal p = pattern.Eval(row);
        // Tested ahead of negate, so a NULL value satisfies neither LIKE nor NOT LIKE.
        if (v.kind == TVal::Null || p.kind == TVal::Null)
            return false;
        // Numbers are matched by their spelling. These two strings must live until LikeMatch
        // returns, since it is given views into them.
        const QString vNum = v.kind == TVal::Number ? NumberText(v.num) : QString();
        const QString pNum = p.kind == TVal::Number ? NumberText(p.num) : QString();
        const bool m = LikeMatch(v.kind == TVal::Number ? QStringView(vNum) : v.text,
                                 p.kind == TVal::Number ? QStringView(pNum) : p.text, escape);
        return m != negate;
    }
};

struct TInNode : TDataSetFilter::TNode
{
    TOperand a;
    std::vector<TOperand> list;
    bool negate = false;
    bool Eval(const TDataSetRow &row) const override
    {
        const TVal v = a.Eval(row);
        // A NULL value is neither in the list nor outside it: IN and NOT IN both fail.
        if (v.kind == TVal::Null)
            return false;
        for (const TOperand &o : list) {
            bool ok;
            // Compare runs first and sets ok, so the order of the two operands matters. A NULL in
            // the list equals nothing and is passed over.
            if (Compare(v, o.Eval(row), ok) == 0 && ok)
                return !negate;
        }
        // Reached when nothing matched, also for an empty list: IN () is then false and NOT IN ()
        // true.
        return negate;
    }
};

// ---------------------------------------------------------------- tokens

struct TToken
{
    enum Kind { End, Name, Number, String, Op, LParen, RParen, Comma } kind = End;
    QString text;   // names keep their spelling; keywords compare upper-case
    bool quoted = false; // a [bracketed] or "quoted" name is never a keyword
    // 0-based offset of the token's first character; the messages add 1.
    int pos = 0;
};

class TLexer
{
public:
    explicit TLexer(const QString &text) : m_s(text) {}
    TToken Next();

private:
    TToken ReadQuotedString(int start);
    TToken ReadQuotedName(int start, QChar close);
    TToken ReadNumber(int start);
    TToken ReadName(int start);
    // A reference, not a copy: the filter text must stay alive and unchanged for as long as the
    // lexer is used.
    const QString &m_s;
    int m_i = 0;
};

// Marked noreturn because several callers end in this call without returning a value.
[[noreturn]] void Fail(const QString &detail)
{
    throw EycDBException(FormatArgs(QStringLiteral("Invalid filter: %s."), detail));
}

// Returns End again and again once the text is used up, so the parser may look at the current
// token without checking for the end first.
TToken TLexer::Next()
{
    while (m_i < m_s.size() && m_s[m_i].isSpace())
        m_i++;
    const int start = m_i;
    if (m_i >= m_s.size())
        return {TToken::End, {}, false, start};
    const QChar c = m_s[m_i];
    if (c == u'\'')
        return ReadQuotedString(start);
    if (c == u'[')
        return ReadQuotedName(start, u']');
    if (c == u'"' || c == u'`')
        return ReadQuotedName(start, c);
    // A dot begins a number only when a digit follows, as in .5; a lone dot ends up as an
    // unexpected character.
    if (c.isDigit() || (c == u'.' && m_i + 1 < m_s.size() && m_s[m_i + 1].isDigit()))
        return ReadNumber(start);
    if (c.isLetter() || c == u'_')
        return ReadName(start);
    // Steps over the character first, so that in the operator case below m_i already points at a
    // possible second character.
    m_i++;
    switch (c.unicode()) {
    case u'(': return {TToken::LParen, QStringLiteral("("), false, start};
    case u')': return {TToken::RParen, QStringLiteral(")"), false, start};
    case u',': return {TToken::Comma, QStringLiteral(","), false, start};
    case u'=': return {TToken::Op, QStringLiteral("="), false, start};
    case u'-': return {TToken::Op, QStringLiteral("-"), false, start};
    case u'<':
    case u'>':
    case u'!': {
        QString op(c);
        // Joins <=, >=, != and <>. The > is accepted only after <, so "><" stays two tokens.
        if (m_i < m_s.size() && (m_s[m_i] == u'=' || (c == u'<' && m_s[m_i] == u'>')))
            op += m_s[m_i++];
        if (op == QLatin1String("!"))
            Fail(QStringLiteral("unexpected \"!\""));
        return {TToken::Op, op, false, start};
    }
    default:
        Fail(FormatArgs(QStringLiteral("unexpected \"%s\" at %d"), QString(c), start + 1));
    }
}

TToken TLexer::ReadQuotedString(int start)
{
    QString value;
    m_i++;
    for (;;) {
        if (m_i >= m_s.size())
            Fail(QStringLiteral("unterminated string"));
        if (m_s[m_i] == u'\'') {
            // A doubled quote stands for one quote inside the text: 'it''s' reads as it's.
            if (m_i + 1 < m_s.size() && m_s[m_i + 1] == u'\'') {
                value += u'\'';
                m_i += 2;
                continue;
            }
            m_i++;
            return {TToken::String, value, false, start};
        }
        value += m_s[m_i++];
    }
}

TToken TLexer::ReadQuotedName(int start, QChar close)
{
    // The name runs to the first closing character. For [First Name] at offset 0 the bracket is
    // found at 11, the name is the 10 characters from offset 1, and reading goes on at 12.
    const int end = m_s.indexOf(close, m_i + 1);
    if (end < 0)
        Fail(QStringLiteral("unterminated name"));
    TToken t{TToken::Name, m_s.mid(m_i + 1, end - m_i - 1), true, start};
    m_i = end + 1;
    return t;
}

// Dots are not counted here: 1.2.3 becomes one token, which ParseOperand refuses as a bad number.
TToken TLexer::ReadNumber(int start)
{
    while (m_i < m_s.size() && (m_s[m_i].isDigit() || m_s[m_i] == u'.'))
        m_i++;
    if (m_i < m_s.size() && (m_s[m_i] == u'e' || m_s[m_i] == u'E')) {
        int j = m_i + 1;
        if (j < m_s.size() && (m_s[j] == u'+' || m_s[j] == u'-'))
            j++;
        // The exponent is taken only when a digit follows it. 2e+3 is one number, while 12e gives
        // the number 12 and then the name e.
        if (j < m_s.size() && m_s[j].isDigit()) {
            m_i = j;
            while (m_i < m_s.size() && m_s[m_i].isDigit())
                m_i++;
        }
    }
    return {TToken::Number, m_s.mid(start, m_i - start), false, start};
}

TToken TLexer::ReadName(int start)
{
    // A qualified name (T_Contact.C_Name) is one token.
    while (m_i < m_s.size() && (m_s[m_i].isLetterOrNumber() || m_s[m_i] == u'_' || m_s[m_i] == u'.'))
        m_i++;
    return {TToken::Name, m_s.mid(start, m_i - start), false, start};
}

// ---------------------------------------------------------------- parser

class TParser
{
public:
    TParser(const QString &text, const TDataSetFilter::TColumnLookup &lookup)
        : m_lexer(text), m_lookup(lookup)
    {
        // Loads the first token, which all parse methods expect to find in m_tok. A bad first
        // character therefore throws from the constructor.
        Advance();
    }

    TNodePtr ParseAll()
    {
        TNodePtr n = ParseOr();
        // Whatever is left after a complete condition is an error: "a = 1 b" fails with unexpected
        // "b" at 7.
        if (m_tok.kind != TToken::End)
            Fail(FormatArgs(QStringLiteral("unexpected \"%s\" at %d"), m_tok.text, m_tok.pos + 1));
        return n;
    }

private:
    static constexpr int MaxDepth = 200;

    // On return from any parse method, m_tok is the first token that method did not use.
    void Advance() { m_tok = m_lexer.Next(); }
    bool IsKeyword(const char *kw) const
    {
        // Quoted names are excluded, so a column called Like or Null can still be reached as
        // [Like] or [Null].
        return m_tok.kind == TToken::Name && !m_tok.quoted
               && m_tok.text.compare(QLatin1String(kw), Qt::CaseInsensitive) == 0;
    }
    bool TakeKeyword(const char *kw)
    {
        if (!IsKeyword(kw))
            return false;
        Advance();
        return true;
    }
    void Expect(TToken::Kind kind, const char *what)
    {
        if (m_tok.kind != kind)
            Fail(FormatArgs(QStringLiteral("\"%s\" expected at %d"), QString::fromLatin1(what), m_tok.pos + 1));
        Advance();
    }

    TNodePtr ParseOr();
    TNodePtr ParseAnd();
    TNodePtr ParseNot();
    TNodePtr ParsePredicate();
    TNodePtr ParseTail(TOperand a);
    TNodePtr ParseLike(TOperand a, bool negate);
    TNodePtr ParseIn(TOperand a, bool negate);
    TNodePtr ParseBetween(TOperand a, bool negate);
    TOperand ParseOperand();
    TOperand ParseNameOperand();

    TLexer m_lexer;
    const TDataSetFilter::TColumnLookup &m_lookup;
    TToken m_tok;
    int m_depth = 0;
};

// OR binds loosest because its operands are whole AND chains: a = 1 OR b = 2 AND c = 3 groups as a
// = 1 OR (b = 2 AND c = 3). Repeated ORs nest to the left.
TNodePtr TParser::ParseOr()
{
    TNodePtr l = ParseAnd();
    while (TakeKeyword("OR")) {
        auto n = std::make_unique<TOrNode>();
        n->l = std::move(l);
        n->r = ParseAnd();
        l = std::move(n);
    }
    return l;
}

TNodePtr TParser::ParseAnd()
{
    TNodePtr l = ParseNot();
    while (TakeKeyword("AND")) {
        auto n = std::make_unique<TAndNode>();
        n->l = std::move(l);
        n->r = ParseNot();
        l = std::move(n);
    }
    return l;
}

TNodePtr TParser::ParseNot()
{
    // Each parenthesis and each NOT comes back through this method, so one counter bounds the
    // recursion. The outermost call counts as 1: 199 nested parentheses pass and the 200th is
    // refused.
    if (++m_depth > MaxDepth)
        Fail(QStringLiteral("nested too deeply"));
    TNodePtr result;
    if (TakeKeyword("NOT")) {
        auto n = std::make_unique<TNotNode>();
        // Calls itself, not ParseOr, so NOT covers only the next predicate: NOT a = 1 AND b = 2
        // means (NOT a = 1) AND b = 2.
        n->x = ParseNot();
        result = std::move(n);
    } else {
        result = ParsePredicate();
    }
    m_depth--;
    return result;
}

TNodePtr TParser::ParsePredicate()
{
    // Parentheses group conditions, not values: (a) = 5 is refused, because a comparison is
    // expected right after a.
    if (m_tok.kind == TToken::LParen) {
        Advance();
        TNodePtr n = ParseOr();
        Expect(TToken::RParen, ")");
        return n;
    }
    return ParseTail(ParseOperand());
}

TNodePtr TParser::ParseTail(TOperand a)
{
    // The minus shares the Op kind but is only a sign in front of a number, so it must not be
    // looked up as a comparison.
    if (m_tok.kind == TToken::Op && m_tok.text != QLatin1String("-")) {
        static const QHash<QString, TCmp> ops{{"=", TCmp::Eq},  {"<>", TCmp::Ne}, {"!=", TCmp::Ne},
                                              {"<", TCmp::Lt},  {"<=", TCmp::Le}, {">", TCmp::Gt},
                                              {">=", TCmp::Ge}};
        auto n = std::make_unique<TCompareNode>();
        // value() gives Eq for a text that is not in the table. Each comparison the lexer can
        // produce needs an entry here, or it would silently act as "=".
        n->op = ops.value(m_tok.text);
        Advance();
        n->a = std::move(a);
        n->b = ParseOperand();
        return n;
    }
    if (TakeKeyword("IS")) {
        auto n = std::make_unique<TIsNullNode>();
        n->negate = TakeKeyword("NOT");
        if (!TakeKeyword("NULL"))
            Fail(FormatArgs(QStringLiteral("\"NULL\" expected at %d"), m_tok.pos + 1));
        n->a = std::move(a);
        return n;
    }
    // NOT is read once for the three forms that follow. If none of them comes next, the text is
    // refused at the end.
    const bool negate = TakeKeyword("NOT");
    if (TakeKeyword("LIKE"))
        return ParseLike(std::move(a), negate);
    if (TakeKeyword("IN"))
        return ParseIn(std::move(a), negate);
    if (TakeKeyword("BETWEEN"))
        return ParseBetween(std::move(a), negate);
    Fail(FormatArgs(QStringLiteral("comparison expected at %d"), m_tok.pos + 1));
}

TNodePtr TParser::ParseLike(TOperand a, bool negate)
{
    auto n = std::make_unique<TLikeNode>();
    n->a = std::move(a);
    n->pattern = ParseOperand();
    n->negate = negate;
    // Without an ESCAPE clause the backslash is the escape character.
    n->escape = u'\\';
    if (TakeKeyword("ESCAPE")) {
        if (m_tok.kind != TToken::String || m_tok.text.size() != 1)
            Fail(QStringLiteral("ESCAPE needs one character"));
        n->escape = m_tok.text[0];
        Advance();
    }
    return n;
}

TNodePtr TParser::ParseIn(TOperand a, bool negate)
{
    auto n = std::make_unique<TInNode>();
    n->a = std::move(a);
    n->negate = negate;
    Expect(TToken::LParen, "(");
    if (m_tok.kind != TToken::RParen) {
        // A comma must be followed by another value, so (1, 2,) is an error although () is
        // accepted.
        n->list.push_back(ParseOperand());
        while (m_tok.kind == TToken::Comma) {
            Advance();
            n->list.push_back(ParseOperand());
        }
    }
    Expect(TToken::RParen, ")");
    return n;
}

// Built as a >= low AND a <= high, so both ends belong to the range: 1 and 5 both satisfy BETWEEN
// 1 AND 5. Bounds in the wrong order, such as 5 AND 1, match nothing.
TNodePtr TParser::ParseBetween(TOperand a, bool negate)
{
    auto low = std::make_unique<TCompareNode>();
    // Copied here because the upper comparison needs the same operand; only that last use may move
    // it.
    low->a = a;
    low->op = TCmp::Ge;
    low->b = ParseOperand();
    // This AND is part of the range and is consumed here, before ParseAnd can see it. In x BETWEEN
    // 1 AND 5 AND y = 2 only the second AND joins two conditions.
    if (!TakeKeyword("AND"))
        Fail(FormatArgs(QStringLiteral("\"AND\" expected at %d"), m_tok.pos + 1));
    auto high = std::make_unique<TCompareNode>();
    high->a = std::move(a);
    high->op = TCmp::Le;
    high->b = ParseOperand();
    auto both = std::make_unique<TAndNode>();
    both->l = std::move(low);
    both->r = std::move(high);
    if (!negate)
        return both;
    auto n = std::make_unique<TNotNode>();
    n->x = std::move(both);
    return n;
}

TOperand TParser::ParseOperand()
{
    TOperand o;
    bool negative = false;
    if (m_tok.kind == TToken::Op && m_tok.text == QLatin1String("-")) {
        negative = true;
        Advance();
        if (m_tok.kind != TToken::Number)
            Fail(FormatArgs(QStringLiteral("number expected at %d"), m_tok.pos + 1));
    }
    switch (m_tok.kind) {
    case TToken::Number: {
        bool ok = false;
        const double v = m_tok.text.toDouble(&ok);
        if (!ok)
            Fail(FormatArgs(QStringLiteral("bad number \"%s\""), m_tok.text));
        o.literal = negative ? -v : v;
        break;
    }
    case TToken::String:
        o.literal = m_tok.text;
        break;
    case TToken::Name:
        // Returns directly, because ParseNameOperand steps over its own token; reaching the
        // Advance below as well would lose the next one.
        return ParseNameOperand();
    default:
        Fail(FormatArgs(QStringLiteral("value expected at %d"), m_tok.pos + 1));
    }
    Advance();
    return o;
}

TOperand TParser::ParseNameOperand()
{
    TOperand o;
    // A default operand, with column -1 and a null literal, is how NULL is represented.
    if (IsKeyword("NULL")) {
        Advance();
        return o;
    }
    if (IsKeyword("TRUE") || IsKeyword("FALSE")) {
        o.literal = IsKeyword("TRUE") ? 1.0 : 0.0;
        Advance();
        return o;
    }
    QString name = m_tok.text;
    o.column = m_lookup(name);
    // The full name is tried first and then the part after its last dot: T_Contact.C_Name falls
    // back to C_Name. A quoted name is taken whole, since its dots may belong to it.
    if (o.column < 0 && !m_tok.quoted && name.contains(u'.'))
        o.column = m_lookup(name.mid(name.lastIndexOf(u'.') + 1));
    if (o.column < 0)
        Fail(FormatArgs(QStringLiteral("unknown column \"%s\""), name));
    Advance();
    return o;
}

} // namespace

// ---------------------------------------------------------------- filter

TDataSetFilter::TDataSetFilter(std::unique_ptr<TNode> root) : m_root(std::move(root)) {}
// Defined here, where TNode is a complete type, as deleting the root requires.
TDataSetFilter::~TDataSetFilter() = default;

// The text and the lookup are needed only during this call; the tree keeps column indexes and
// literals of its own. An empty text is not a filter that lets everything pass but an error,
// "value expected at 1", so callers have to handle that case themselves.
std::unique_ptr<TDataSetFilter> TDataSetFilter::Parse(const QString &text, const TColumnLookup &lookup)
{
    TParser parser(text, lookup);
    return std::unique_ptr<TDataSetFilter>(new TDataSetFilter(parser.ParseAll()));
}

bool TDataSetFilter::Matches(const TDataSetRow &row) const
{
    return m_root->Eval(row);
}
