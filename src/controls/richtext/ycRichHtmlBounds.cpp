#include "ycRichHtmlBounds.h"

#include <QList>
#include <QRegularExpression>
#include <algorithm>
#include <climits>
#include <optional>

namespace {

bool IsDigit(QChar c)
{
    return c >= u'0' && c <= u'9';
}

bool IsCssNameChar(QChar c)
{
    return c.isLetterOrNumber() || c == u'_' || c == u'-' || c.unicode() >= 0x80;
}

QString NumberText(double value)
{
    return QString::number(value, 'g', 12);
}

QString EscapeAttribute(const QString &value)
{
    QString escaped = value;
    escaped.replace(u'&', QLatin1String("&amp;"));
    escaped.replace(u'"', QLatin1String("&quot;"));
    escaped.replace(u'<', QLatin1String("&lt;"));
    return escaped;
}

// Most style attributes hold no number that could be out of bounds; only a
// run of five digits or an exponent can be.
bool MayHoldLargeNumber(const QString &css)
{
    int digits = 0;
    for (const QChar c : css) {
        if ((c == u'e' || c == u'E') && digits > 0)
            return true;
        digits = IsDigit(c) ? digits + 1 : 0;
        if (digits >= 5)
            return true;
    }
    return false;
}

// Walks CSS text, copying names, strings, url(...) and comments whole and
// bounding every number. Only a string, url or comment that is closed where
// Qt's reader closes it is skipped; anything else is read on as CSS, so a
// number is at worst bounded where Qt would not have read one.
class TCssBounder
{
public:
    explicit TCssBounder(const QString &css)
        : m_in(css)
    {
    }

    QString Run()
    {
        while (m_pos < m_in.size())
            Step();
        return m_out;
    }

private:
    QChar At(qsizetype pos) const { return pos < m_in.size() ? m_in.at(pos) : QChar(); }

    bool StartsNumber() const
    {
        const QChar c = At(m_pos);
        const qsizetype after = (c == u'+' || c == u'-') ? m_pos + 1 : m_pos;
        return IsDigit(At(after)) || (At(after) == u'.' && IsDigit(At(after + 1)));
    }

    void Step()
    {
        const QChar c = m_in.at(m_pos);
        if (c == u'"' || c == u'\'')
            CopyString(c);
        else if (c == u'/' && At(m_pos + 1) == u'*')
            CopyComment();
        else if (c == u'\\')
            CopyChars(2);
        else if (StartsNumber())
            Number();
        else if (IsCssNameChar(c) || c == u'#')
            Name();
        else
            CopyChars(1);
    }

    void CopyChars(qsizetype count)
    {
        count = std::min(count, m_in.size() - m_pos);
        m_out += QStringView(m_in).mid(m_pos, count);
        m_pos += count;
    }

    void CopyComment()
    {
        const qsizetype end = m_in.indexOf(QStringLiteral("*/"), m_pos + 2);
        CopyChars(end < 0 ? 1 : end + 2 - m_pos);
    }

    static bool EndsLine(QChar c) { return c == u'\n' || c == u'\r' || c == u'\f'; }

    void CopyString(QChar quote)
    {
        for (qsizetype end = m_pos + 1; end < m_in.size() && !EndsLine(m_in.at(end)); ++end) {
            if (m_in.at(end) == quote) {
                CopyChars(end + 1 - m_pos);
                return;
            }
            if (m_in.at(end) == u'\\')
                ++end;
        }
        CopyChars(1);
    }

    // At the "(" of url(.
    void CopyUrl()
    {
        for (qsizetype end = m_pos + 1; end < m_in.size(); ++end) {
            const QChar c = m_in.at(end);
            if (c == u')') {
                CopyChars(end + 1 - m_pos);
                return;
            }
            if (c == u';' || c == u'}' || EndsLine(c))
                break;
        }
        CopyChars(1);
    }

    void Name()
    {
        const qsizetype start = m_pos;
        ++m_pos;
        while (m_pos < m_in.size() && IsCssNameChar(m_in.at(m_pos)))
            ++m_pos;
        m_out += QStringView(m_in).mid(start, m_pos - start);
        if (At(m_pos) == u'(' && QStringView(m_in).mid(start, m_pos - start).compare(u"url", Qt::CaseInsensitive) == 0)
            CopyUrl();
    }

    void Number()
    {
        const qsizetype start = m_pos;
        if (At(m_pos) == u'+' || At(m_pos) == u'-')
            ++m_pos;
        while (IsDigit(At(m_pos)))
            ++m_pos;
        if (At(m_pos) == u'.' && IsDigit(At(m_pos + 1))) {
            ++m_pos;
            while (IsDigit(At(m_pos)))
                ++m_pos;
        }
        Exponent();
        const QStringView text = QStringView(m_in).mid(start, m_pos - start);
        const double value = text.toDouble();
        if (value >= -TycRichHtmlBounds::MaxLength && value <= TycRichHtmlBounds::MaxLength)
            m_out += text;
        else
            m_out += NumberText(value < 0 ? -TycRichHtmlBounds::MaxLength : TycRichHtmlBounds::MaxLength);
    }

    // Qt reads "1e8px" as a length of 1e8 pixels.
    void Exponent()
    {
        if (At(m_pos) != u'e' && At(m_pos) != u'E')
            return;
        qsizetype digits = m_pos + 1;
        if (At(digits) == u'+' || At(digits) == u'-')
            ++digits;
        if (!IsDigit(At(digits)))
            return;
        m_pos = digits;
        while (IsDigit(At(m_pos)))
            ++m_pos;
    }

    const QString &m_in;
    qsizetype m_pos = 0;
    QString m_out;
};

enum class TAttributeKind { Other, Length, Span, Style };

TAttributeKind KindOf(const QString &key)
{
    if (key == u"cellspacing" || key == u"cellpadding" || key == u"border" || key == u"width" || key == u"height")
        return TAttributeKind::Length;
    if (key == u"colspan" || key == u"rowspan")
        return TAttributeKind::Span;
    if (key == u"style")
        return TAttributeKind::Style;
    return TAttributeKind::Other;
}

struct TAttribute
{
    QString key;
    QString value;
    qsizetype start; // where its key begins in the HTML
    qsizetype end;   // just after its value
};

// The attribute's new text, empty to drop it; nothing when it stays as it is.
std::optional<QString> BoundLength(const TAttribute &attribute)
{
    static const QRegularExpression number(QStringLiteral(R"(^([+-]?(?:\d+\.?\d*|\.\d+)(?:[eE][+-]?\d+)?)(%?)$)"));
    const QRegularExpressionMatch match = number.match(attribute.value.trimmed());
    if (!match.hasMatch())
        return QString(); // Qt reads no length from it either
    const double value = match.captured(1).toDouble();
    if (value >= 0 && value <= TycRichHtmlBounds::MaxLength)
        return std::nullopt;
    const double bounded = value < 0 ? 0 : TycRichHtmlBounds::MaxLength;
    return attribute.key + QStringLiteral("=\"") + NumberText(bounded) + match.captured(2) + u'"';
}

std::optional<QString> BoundSpan(const TAttribute &attribute)
{
    static const QRegularExpression integer(QStringLiteral(R"(^[+-]?\d+$)"));
    const QString text = attribute.value.trimmed();
    bool ok = false;
    const qlonglong value = text.toLongLong(&ok);
    if (!integer.match(text).hasMatch() || !ok || value > INT_MAX)
        return QString(); // Qt ignores it: one row or column
    if (value <= TycRichHtmlBounds::MaxSpan)
        return std::nullopt;
    return attribute.key + QStringLiteral("=\"") + QString::number(TycRichHtmlBounds::MaxSpan) + u'"';
}

std::optional<QString> BoundStyle(const TAttribute &attribute)
{
    if (!MayHoldLargeNumber(attribute.value))
        return std::nullopt;
    const QString bounded = TycRichHtmlBounds::BoundCss(attribute.value);
    if (bounded == attribute.value)
        return std::nullopt;
    return QStringLiteral("style=\"") + EscapeAttribute(bounded) + u'"';
}

std::optional<QString> BoundAttribute(const TAttribute &attribute)
{
    switch (KindOf(attribute.key)) {
    case TAttributeKind::Length: return BoundLength(attribute);
    case TAttributeKind::Span: return BoundSpan(attribute);
    case TAttributeKind::Style: return BoundStyle(attribute);
    case TAttributeKind::Other: break;
    }
    return std::nullopt;
}

QString ResolveEntity(QStringView entity)
{
    static const struct {
        const char16_t *name;
        char16_t character;
    } named[] = {{u"amp", u'&'}, {u"lt", u'<'}, {u"gt", u'>'}, {u"quot", u'"'}, {u"apos", u'\''}, {u"nbsp", 0xA0}};
    for (const auto &n : named) {
        if (entity == QStringView(n.name))
            return QString(QChar(n.character));
    }
    if (entity.size() < 2 || entity.at(0) != u'#')
        return QString();
    QStringView digits = entity.mid(1);
    int base = 10;
    if (digits.at(0).toLower() == u'x') {
        digits = digits.mid(1);
        base = 16;
    }
    bool ok = false;
    const uint code = digits.toUInt(&ok, base);
    if (!ok)
        return QString();
    const char32_t character = code;
    return QString::fromUcs4(&character, 1);
}

// Reads tags, attribute values, character references and <style> text the
// way Qt's HTML reader does, and rewrites what is out of bounds. Nothing is
// copied while nothing needs rewriting.
class THtmlBounder
{
public:
    explicit THtmlBounder(const QString &html)
        : m_in(html)
        , m_len(html.size())
    {
    }

    QString Run()
    {
        while (m_pos < m_len) {
            const qsizetype open = m_in.indexOf(u'<', m_pos);
            if (open < 0)
                break;
            m_pos = open + 1;
            Tag();
        }
        if (!m_changed)
            return m_in;
        m_out += QStringView(m_in).mid(m_copied);
        return m_out;
    }

private:
    bool HasPrefix(QChar c) const { return m_pos < m_len && m_in.at(m_pos) == c; }

    void EatSpace()
    {
        while (m_pos < m_len && m_in.at(m_pos).isSpace() && m_in.at(m_pos) != QChar::ParagraphSeparator)
            ++m_pos;
    }

    void SkipPast(QChar c)
    {
        while (m_pos < m_len && m_in.at(m_pos++) != c) {
        }
    }

    void Replace(qsizetype start, qsizetype end, const QString &text)
    {
        m_out += QStringView(m_in).mid(m_copied, start - m_copied);
        m_out += text;
        m_copied = end;
        m_changed = true;
    }

    void Tag()
    {
        EatSpace();
        if (HasPrefix(u'!')) {
            SkipDeclaration();
            return;
        }
        if (HasPrefix(u'/')) {
            ++m_pos;
            Word();
            SkipPast(u'>');
            return;
        }
        const QString name = Word().toLower();
        const QList<TAttribute> attributes =
            m_pos < m_len && m_in.at(m_pos).isSpace() ? Attributes() : QList<TAttribute>();
        bool closed = false;
        for (; m_pos < m_len && m_in.at(m_pos) != u'>'; ++m_pos)
            closed = closed || m_in.at(m_pos) == u'/';
        m_pos = std::min(m_pos + 1, m_len);
        for (const TAttribute &attribute : attributes) {
            if (const std::optional<QString> text = BoundAttribute(attribute))
                Replace(attribute.start, attribute.end, *text);
        }
        if (name == u"style" && !closed)
            StyleSheet();
    }

    void SkipDeclaration()
    {
        ++m_pos;
        if (m_in.mid(m_pos, 2) != u"--") {
            SkipPast(u'>');
            return;
        }
        const qsizetype end = m_in.indexOf(QStringLiteral("-->"), m_pos + 2);
        m_pos = end < 0 ? m_len : end + 3;
    }

    QList<TAttribute> Attributes()
    {
        QList<TAttribute> attributes;
        while (m_pos < m_len) {
            EatSpace();
            if (HasPrefix(u'>') || HasPrefix(u'/'))
                break;
            const qsizetype start = m_pos;
            const QString key = Word().toLower();
            if (key.isEmpty())
                break;
            QString value = QStringLiteral("1");
            EatSpace();
            if (HasPrefix(u'=')) {
                ++m_pos;
                EatSpace();
                value = Word();
            }
            if (!value.isEmpty())
                attributes.append(TAttribute{key, value, start, m_pos});
        }
        return attributes;
    }

    QString Word()
    {
        if (HasPrefix(u'"'))
            return DoubleQuoted();
        if (HasPrefix(u'\''))
            return SingleQuoted();
        QString word;
        while (m_pos < m_len) {
            const QChar c = m_in.at(m_pos++);
            if (c == u'>' || (c == u'/' && HasPrefix(u'>')) || c == u'<' || c == u'=' || c.isSpace()) {
                --m_pos;
                break;
            }
            word += c == u'&' ? Entity() : QString(c);
        }
        return word;
    }

    QString DoubleQuoted()
    {
        QString word;
        ++m_pos;
        while (m_pos < m_len) {
            const QChar c = m_in.at(m_pos++);
            if (c == u'"')
                break;
            word += c == u'&' ? Entity() : QString(c);
        }
        return word;
    }

    // No character references here; a quote after a backslash does not end it.
    QString SingleQuoted()
    {
        const qsizetype start = ++m_pos;
        while (m_pos < m_len) {
            const QChar c = m_in.at(m_pos++);
            if (c == u'\'' && m_in.at(m_pos - 2) != u'\\')
                return m_in.mid(start, m_pos - 1 - start);
        }
        return m_in.mid(start);
    }

    // After "&": a reference of at most eight characters and ";", or the
    // "&" itself.
    QString Entity()
    {
        const qsizetype start = m_pos;
        qsizetype length = 0;
        bool failed = false;
        while (m_pos < m_len) {
            const QChar c = m_in.at(m_pos++);
            if (c.isSpace() || m_pos - start > 9) {
                failed = true;
                break;
            }
            if (c == u';')
                break;
            ++length;
        }
        if (!failed && length > 0) {
            const QString resolved = ResolveEntity(QStringView(m_in).mid(start, length));
            if (!resolved.isNull())
                return resolved;
        }
        m_pos = start;
        return QStringLiteral("&");
    }

    // The text of a <style> element is read as a style sheet when the next
    // tag, past any comments, closes an element.
    void StyleSheet()
    {
        const qsizetype start = m_pos;
        QString css;
        while (m_pos < m_len) {
            const QChar c = m_in.at(m_pos);
            if (c != u'<') {
                ++m_pos;
                css += c == u'&' ? Entity() : QString(c);
                continue;
            }
            const qsizetype open = m_pos;
            ++m_pos;
            EatSpace();
            if (HasPrefix(u'!')) {
                SkipDeclaration();
                EatSpace();
                continue;
            }
            const bool closes = HasPrefix(u'/');
            m_pos = open;
            if (closes && MayHoldLargeNumber(css)) {
                const QString bounded = TycRichHtmlBounds::BoundCss(css);
                if (bounded != css)
                    Replace(start, open, QString(bounded).replace(u'&', QLatin1String("&amp;")).replace(u'<', QLatin1String("&lt;")));
            }
            return;
        }
    }

    const QString &m_in;
    const qsizetype m_len;
    qsizetype m_pos = 0;
    QString m_out;
    qsizetype m_copied = 0;
    bool m_changed = false;
};

} // namespace

QString TycRichHtmlBounds::Bound(const QString &html)
{
    return THtmlBounder(html).Run();
}

QString TycRichHtmlBounds::BoundCss(const QString &css)
{
    return TCssBounder(css).Run();
}
