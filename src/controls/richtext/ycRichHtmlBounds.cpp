/*
 * Brings the sizes held in a document's formats within fixed bounds. BoundFormats first tries
 * BoundFormat on a copy of every entry in the document's format list and keeps the changed copies
 * under their index. Only if there are such copies does TFormatBounder walk the document and
 * replace the format of each frame, cell, list, block and run of text whose index is among them.
 * BoundFormat itself clamps plain numbers by table, and treats apart the properties whose bound
 * depends on their type.
 */
#include "ycRichHtmlBounds.h"

#include <QHash>
#include <QPen>
#include <QSet>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextFrame>
#include <QTextList>
#include <QTextTable>
#include <algorithm>
#include <cmath>

namespace {

// --- formats

using TB = TycRichHtmlBounds;

// Both ends are allowed values. They are doubles even for whole-number properties, whose type
// BoundNumber keeps.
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

// These hold a QTextLength instead of a number, so the bound depends on whether it is pixels or a
// percentage.
const QTextFormat::Property kLengths[] = {QTextFormat::FrameWidth, QTextFormat::FrameHeight,
                                          QTextFormat::BlockTrailingHorizontalRulerWidth};

// NaN comes out as the bound nearest to zero.
double Clamp(double value, double low, double high)
{
    // std::clamp would hand NaN back, as every comparison with it is false. A margin of NaN
    // becomes 0, a font size of NaN becomes 1.
    if (std::isnan(value))
        return std::clamp(0.0, low, high);
    return std::clamp(value, low, high);
}

bool BoundNumber(QTextFormat &format, const TRange &range)
{
    const QVariant value = format.property(range.property);
    // A property that is not set must stay unset: read as a number it would be 0, and every format
    // without a font size would be given one of 1.
    if (!value.isValid())
        return false;
    const double number = value.toDouble();
    const double bounded = Clamp(number, range.low, range.high);
    // NaN equals nothing, so it does not pass as unchanged here.
    if (bounded == number)
        return false;
    // The stored type is kept because QTextFormat::intProperty gives 0 for a value that is not an
    // int. An indent of 5000 is stored as the int 100.
    if (value.typeId() == QMetaType::Int)
        format.setProperty(range.property, int(bounded));
    else
        format.setProperty(range.property, bounded);
    return true;
}

bool BoundLength(QTextLength &length)
{
    // The same 250 is cut to 100 as a percentage and stays as it is in pixels; a negative length
    // becomes 0.
    const double high = length.type() == QTextLength::PercentageLength ? TB::MaxPercent : TB::MaxLength;
    const double bounded = Clamp(length.rawValue(), 0, high);
    // A variable length has no fixed size to bound, so its raw value is left alone.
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
    // Without a type the property reads as 0, which is QFont::PercentageSpacing, so the value is
    // then bounded as a percentage.
    const bool absolute = format.intProperty(QTextFormat::FontLetterSpacingType) == QFont::AbsoluteSpacing;
    if (absolute)
        return BoundScaled(format, QTextFormat::FontLetterSpacing, TB::MaxFontPixels);
    return BoundNumber(format, TRange{QTextFormat::FontLetterSpacing, 0, TB::MaxScalePercent});
}

bool BoundLineHeight(QTextFormat &format)
{
    // Proportional height is a percentage, and line distance is extra space that may be negative.
    // The other types are heights in pixels, from 0 up.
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
    // The width sits inside the pen, so the pen is taken out, changed and set again; its colour
    // and style stay.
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
    // Only references are kept, so the document and the map must outlive this object.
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
        // The root frame has no marks in the text, so it is put in by hand. Other frames turn up
        // at more than one mark, and the set keeps each once.
        QSet<QTextFrame *> frames{m_document.rootFrame()};
        for (QTextBlock block = m_document.begin(); block.isValid(); block = block.next()) {
            // The object behind a block's character format may be missing or something other than
            // a frame; the cast gives null for both.
            if (auto *frame = qobject_cast<QTextFrame *>(m_document.objectForFormat(block.charFormat())))
                frames.insert(frame);
            Block(block);
        }
        for (QTextFrame *frame : std::as_const(frames))
            Frame(frame);
    }

private:
    // Null means the format is within bounds and is to be left alone. The pointer leads into the
    // map, which must not change during the run.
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
                // A spanning cell is returned for each place it covers; it is handled only at its
                // top left one.
                if (cell.row() != row || cell.column() != column)
                    continue;
                if (const QTextFormat *format = Bounded(cell.tableCellFormatIndex()))
                    cell.setFormat(format->toCharFormat());
            }
        }
    }

    // The formats are replaced, not merged. That loses nothing, since a bounded copy differs from
    // the original only in the values that were out of bounds.
    void Block(const QTextBlock &block)
    {
        QTextCursor cursor(block);
        if (const QTextFormat *format = Bounded(block.blockFormatIndex()))
            cursor.setBlockFormat(format->toBlockFormat());
        if (const QTextFormat *format = Bounded(block.charFormatIndex()))
            cursor.setBlockCharFormat(format->toCharFormat());
        // Blocks of one list share its format, so the list's index is asked for afresh at each
        // block.
        QTextList *list = block.textList();
        if (const QTextFormat *format = list ? Bounded(list->formatIndex()) : nullptr)
            list->setFormat(format->toListFormat());
        // Runs are kept as positions, which stay valid while formats are set because the text
        // itself does not change.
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
            // The first call drops the old selection and sets the anchor; the second extends the
            // selection over exactly this run.
            cursor.setPosition(run.position);
            cursor.setPosition(run.position + run.length, QTextCursor::KeepAnchor);
            cursor.setCharFormat(run.format->toCharFormat());
        }
    }

    QTextDocument &m_document;
    const QHash<int, QTextFormat> &m_bounded;
};

} // namespace


// Each step runs whatever the earlier ones found, since its call stands before the ||. Bounding a
// format a second time changes nothing, as bounded values lie within their ranges.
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
        // A copy, so the trial leaves the document alone; its changes reach the text only through
        // TFormatBounder.
        QTextFormat format = formats.at(index);
        if (BoundFormat(format))
            bounded.insert(index, format);
    }
    if (!bounded.isEmpty())
        TFormatBounder(document, bounded).Run();
}
