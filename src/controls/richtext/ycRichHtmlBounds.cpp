#include "ycRichHtmlBounds.h"

#include <QHash>
#include <QList>
#include <QPen>
#include <QSet>
#include <QRegularExpression>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextFrame>
#include <QTextList>
#include <QTextTable>
#include <algorithm>
#include <climits>
#include <cmath>
#include <optional>

namespace {

struct TAttribute
{
    QString key;
    QString value;
    qsizetype start; // where its key begins in the HTML
    qsizetype end;   // just after its value
};

// The attribute's new text, empty to drop it; nothing when it stays as it is.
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

std::optional<QString> BoundAttribute(const TAttribute &attribute)
{
    if (attribute.key == u"colspan" || attribute.key == u"rowspan")
        return BoundSpan(attribute);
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
        Word(); // the tag's name
        const QList<TAttribute> attributes =
            m_pos < m_len && m_in.at(m_pos).isSpace() ? Attributes() : QList<TAttribute>();
        while (m_pos < m_len && m_in.at(m_pos) != u'>')
            ++m_pos;
        m_pos = std::min(m_pos + 1, m_len);
        for (const TAttribute &attribute : attributes) {
            if (const std::optional<QString> text = BoundAttribute(attribute))
                Replace(attribute.start, attribute.end, *text);
        }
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

    const QString &m_in;
    const qsizetype m_len;
    qsizetype m_pos = 0;
    QString m_out;
    qsizetype m_copied = 0;
    bool m_changed = false;
};


// --- formats

using TB = TycRichHtmlBounds;

struct TRange
{
    QTextFormat::Property property;
    double low;
    double high;
};

// Every number-valued property Qt's readers set that sizes something.
const TRange kRanges[] = {
    {QTextFormat::BlockTopMargin, -TB::MaxLength, TB::MaxLength},
    {QTextFormat::BlockBottomMargin, -TB::MaxLength, TB::MaxLength},
    {QTextFormat::BlockLeftMargin, -TB::MaxLength, TB::MaxLength},
    {QTextFormat::BlockRightMargin, -TB::MaxLength, TB::MaxLength},
    {QTextFormat::TextIndent, -TB::MaxLength, TB::MaxLength},
    {QTextFormat::BlockIndent, 0, TB::MaxIndent},
    {QTextFormat::ListIndent, 0, TB::MaxIndent},
    {QTextFormat::FrameMargin, -TB::MaxLength, TB::MaxLength},
    {QTextFormat::FrameTopMargin, -TB::MaxLength, TB::MaxLength},
    {QTextFormat::FrameBottomMargin, -TB::MaxLength, TB::MaxLength},
    {QTextFormat::FrameLeftMargin, -TB::MaxLength, TB::MaxLength},
    {QTextFormat::FrameRightMargin, -TB::MaxLength, TB::MaxLength},
    {QTextFormat::FrameBorder, 0, TB::MaxLength},
    {QTextFormat::FramePadding, 0, TB::MaxLength},
    {QTextFormat::TableCellSpacing, 0, TB::MaxLength},
    {QTextFormat::TableCellPadding, 0, TB::MaxLength},
    {QTextFormat::TableCellTopPadding, 0, TB::MaxLength},
    {QTextFormat::TableCellBottomPadding, 0, TB::MaxLength},
    {QTextFormat::TableCellLeftPadding, 0, TB::MaxLength},
    {QTextFormat::TableCellRightPadding, 0, TB::MaxLength},
    {QTextFormat::TableCellTopBorder, 0, TB::MaxLength},
    {QTextFormat::TableCellBottomBorder, 0, TB::MaxLength},
    {QTextFormat::TableCellLeftBorder, 0, TB::MaxLength},
    {QTextFormat::TableCellRightBorder, 0, TB::MaxLength},
    {QTextFormat::ImageWidth, 0, TB::MaxLength},
    {QTextFormat::ImageHeight, 0, TB::MaxLength},
    {QTextFormat::FontPointSize, 1, TB::MaxFontPoints},
    {QTextFormat::FontPixelSize, 1, TB::MaxFontPixels},
    {QTextFormat::FontWordSpacing, -TB::MaxFontPixels, TB::MaxFontPixels},
};

const QTextFormat::Property kLengths[] = {QTextFormat::FrameWidth, QTextFormat::FrameHeight,
                                          QTextFormat::BlockTrailingHorizontalRulerWidth};

// NaN comes out as the bound nearest to zero.
double Clamp(double value, double low, double high)
{
    if (std::isnan(value))
        return std::clamp(0.0, low, high);
    return std::clamp(value, low, high);
}

bool BoundNumber(QTextFormat &format, const TRange &range)
{
    const QVariant value = format.property(range.property);
    if (!value.isValid())
        return false;
    const double number = value.toDouble();
    const double bounded = Clamp(number, range.low, range.high);
    if (bounded == number)
        return false;
    if (value.typeId() == QMetaType::Int)
        format.setProperty(range.property, int(bounded));
    else
        format.setProperty(range.property, bounded);
    return true;
}

bool BoundLength(QTextLength &length)
{
    const double high = length.type() == QTextLength::PercentageLength ? TB::MaxPercent : TB::MaxLength;
    const double bounded = Clamp(length.rawValue(), 0, high);
    if (length.type() == QTextLength::VariableLength || bounded == length.rawValue())
        return false;
    length = QTextLength(length.type(), bounded);
    return true;
}

bool BoundLengths(QTextFormat &format)
{
    bool changed = false;
    for (const QTextFormat::Property property : kLengths) {
        if (!format.hasProperty(property))
            continue;
        QTextLength length = format.lengthProperty(property);
        if (BoundLength(length)) {
            format.setProperty(property, length);
            changed = true;
        }
    }
    if (!format.hasProperty(QTextFormat::TableColumnWidthConstraints))
        return changed;
    QList<QTextLength> widths = format.lengthVectorProperty(QTextFormat::TableColumnWidthConstraints);
    bool widthChanged = false;
    for (QTextLength &width : widths)
        widthChanged = BoundLength(width) || widthChanged;
    if (widthChanged)
        format.setProperty(QTextFormat::TableColumnWidthConstraints, widths);
    return changed || widthChanged;
}

// Percent of the normal, or pixels, as the format's type says.
bool BoundScaled(QTextFormat &format, QTextFormat::Property property, double pixels)
{
    return BoundNumber(format, TRange{property, -pixels, pixels});
}

bool BoundLetterSpacing(QTextFormat &format)
{
    const bool absolute = format.intProperty(QTextFormat::FontLetterSpacingType) == QFont::AbsoluteSpacing;
    if (absolute)
        return BoundScaled(format, QTextFormat::FontLetterSpacing, TB::MaxFontPixels);
    return BoundNumber(format, TRange{QTextFormat::FontLetterSpacing, 0, TB::MaxScalePercent});
}

bool BoundLineHeight(QTextFormat &format)
{
    switch (format.intProperty(QTextFormat::LineHeightType)) {
    case QTextBlockFormat::ProportionalHeight:
        return BoundNumber(format, TRange{QTextFormat::LineHeight, 0, TB::MaxScalePercent});
    case QTextBlockFormat::LineDistanceHeight:
        return BoundScaled(format, QTextFormat::LineHeight, TB::MaxLength);
    default:
        return BoundNumber(format, TRange{QTextFormat::LineHeight, 0, TB::MaxLength});
    }
}

bool BoundOutline(QTextFormat &format)
{
    if (!format.hasProperty(QTextFormat::TextOutline))
        return false;
    QPen pen = format.penProperty(QTextFormat::TextOutline);
    const double bounded = Clamp(pen.widthF(), 0, TB::MaxFontPixels);
    if (bounded == pen.widthF())
        return false;
    pen.setWidthF(bounded);
    format.setProperty(QTextFormat::TextOutline, pen);
    return true;
}

// Sets each format the document uses and the walk found out of bounds to
// its bounded form; format indices are Qt's indices into allFormats().
class TFormatBounder
{
public:
    TFormatBounder(QTextDocument &document, const QHash<int, QTextFormat> &bounded)
        : m_document(document)
        , m_bounded(bounded)
    {
    }

    // Inside an edit block Qt has not yet sorted frames into their parents,
    // so they are found by the marks that begin and end them, which begin
    // blocks.
    void Run()
    {
        QSet<QTextFrame *> frames{m_document.rootFrame()};
        for (QTextBlock block = m_document.begin(); block.isValid(); block = block.next()) {
            if (auto *frame = qobject_cast<QTextFrame *>(m_document.objectForFormat(block.charFormat())))
                frames.insert(frame);
            Block(block);
        }
        for (QTextFrame *frame : std::as_const(frames))
            Frame(frame);
    }

private:
    const QTextFormat *Bounded(int index) const
    {
        const auto found = m_bounded.constFind(index);
        return found == m_bounded.constEnd() ? nullptr : &*found;
    }

    void Frame(QTextFrame *frame)
    {
        auto *table = qobject_cast<QTextTable *>(frame);
        if (const QTextFormat *format = Bounded(frame->formatIndex())) {
            if (table)
                table->setFormat(format->toTableFormat());
            else
                frame->setFrameFormat(format->toFrameFormat());
        }
        if (table)
            Cells(*table);
    }

    void Cells(QTextTable &table)
    {
        for (int row = 0; row < table.rows(); ++row) {
            for (int column = 0; column < table.columns(); ++column) {
                QTextTableCell cell = table.cellAt(row, column);
                if (cell.row() != row || cell.column() != column)
                    continue;
                if (const QTextFormat *format = Bounded(cell.tableCellFormatIndex()))
                    cell.setFormat(format->toCharFormat());
            }
        }
    }

    void Block(const QTextBlock &block)
    {
        QTextCursor cursor(block);
        if (const QTextFormat *format = Bounded(block.blockFormatIndex()))
            cursor.setBlockFormat(format->toBlockFormat());
        if (const QTextFormat *format = Bounded(block.charFormatIndex()))
            cursor.setBlockCharFormat(format->toCharFormat());
        QTextList *list = block.textList();
        if (const QTextFormat *format = list ? Bounded(list->formatIndex()) : nullptr)
            list->setFormat(format->toListFormat());
        struct TRun
        {
            int position;
            int length;
            const QTextFormat *format;
        };
        QList<TRun> runs; // set after the walk, which setting would disturb
        for (auto it = block.begin(); !it.atEnd(); ++it) {
            const QTextFragment fragment = it.fragment();
            if (const QTextFormat *format = Bounded(fragment.charFormatIndex()))
                runs.append(TRun{fragment.position(), fragment.length(), format});
        }
        for (const TRun &run : runs) {
            cursor.setPosition(run.position);
            cursor.setPosition(run.position + run.length, QTextCursor::KeepAnchor);
            cursor.setCharFormat(run.format->toCharFormat());
        }
    }

    QTextDocument &m_document;
    const QHash<int, QTextFormat> &m_bounded;
};

} // namespace

QString TycRichHtmlBounds::Bound(const QString &html)
{
    return THtmlBounder(html).Run();
}


bool TycRichHtmlBounds::BoundFormat(QTextFormat &format)
{
    bool changed = false;
    for (const TRange &range : kRanges)
        changed = BoundNumber(format, range) || changed;
    changed = BoundLengths(format) || changed;
    changed = BoundLetterSpacing(format) || changed;
    changed = BoundLineHeight(format) || changed;
    return BoundOutline(format) || changed;
}

// Most loads and pastes bring no format out of bounds: a look over the
// document's format list settles that without walking the text.
void TycRichHtmlBounds::BoundFormats(QTextDocument &document)
{
    const QList<QTextFormat> formats = document.allFormats();
    QHash<int, QTextFormat> bounded;
    for (int index = 0; index < formats.size(); ++index) {
        QTextFormat format = formats.at(index);
        if (BoundFormat(format))
            bounded.insert(index, format);
    }
    if (!bounded.isEmpty())
        TFormatBounder(document, bounded).Run();
}
