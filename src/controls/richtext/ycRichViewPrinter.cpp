/*
 * Printing works on a bounded clone of the document, never on the document itself. PrintTo
 * measures the printer's page in 96-dpi pixels, has PrintableCopy cap heights and spacing to fit
 * it, lays the copy out once and draws the selected pages through a scaled painter. Print and
 * PrintPreview both end in PrintTo, and the dialogs pass their choices on through the QPrinter
 * they are given. The order matters: the page must be known before the copy is bounded, and the
 * copy bounded before it is laid out.
 */
#include "ycRichViewPrinter.h"

#include "util/ycException.h"
#include "util/ycMsgBox.h"

#include <QAbstractTextDocumentLayout>
#include <QImage>
#include <QPageSetupDialog>
#include <QPainter>
#include <QPrintDialog>
#include <QPrintPreviewDialog>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextFrame>
#include <QTextTable>
#include <initializer_list>

namespace {

TycRichViewPrinter::TDialogRunner &Runner()
{
    static TycRichViewPrinter::TDialogRunner runner;
    return runner;
}

// The copy is laid out at 96 dots an inch whatever the screen, so the
// scale onto the printer is known.
constexpr double kLayoutDpi = 96;
// Qt's own printing leaves 2 cm around the text.
constexpr int kPageMargin = int(2 / 2.54 * kLayoutDpi);

QPaintDevice &LayoutDevice()
{
    // Never painted on; it only answers the layout's questions about resolution. 96 dpi is 3779.5
    // dots a metre, rounded to 3780, which reads back as 96.
    static QImage device = [] {
        QImage image(1, 1, QImage::Format_RGB32);
        image.setDotsPerMeterX(qRound(kLayoutDpi / 0.0254));
        image.setDotsPerMeterY(qRound(kLayoutDpi / 0.0254));
        return image;
    }();
    return device;
}

bool Clamp(QTextFormat &format, int property, double most)
{
    // An unset property stays unset, so the copy gains no formatting the document lacked.
    if (!format.hasProperty(property) || !(format.property(property).toDouble() > most))
        return false;
    format.setProperty(property, most);
    return true;
}

bool ClampAll(QTextFormat &format, std::initializer_list<int> properties, double most)
{
    bool changed = false;
    // Clamp stands left of the ||, so it runs for the remaining properties even after one has
    // changed.
    for (int property : properties)
        changed = Clamp(format, property, most) || changed;
    return changed;
}

bool ClampFixedHeight(QTextFormat &format, double most)
{
    // The height is stored as a QTextLength, not a number, so Clamp cannot be used on it.
    // Percentage and variable heights pass unchanged.
    const QTextLength height = format.lengthProperty(QTextFormat::FrameHeight);
    if (height.type() != QTextLength::FixedLength || height.rawValue() <= most)
        return false;
    format.setProperty(QTextFormat::FrameHeight, QTextLength(QTextLength::FixedLength, most));
    return true;
}

bool BoundBlock(QTextBlockFormat &format)
{
    bool changed = ClampAll(format, {QTextFormat::BlockTopMargin, QTextFormat::BlockBottomMargin},
                            TycRichViewPrinter::MaxSpacing);
    // A proportional height is a percentage, bounded where the note is read.
    if (format.lineHeightType() != QTextBlockFormat::SingleHeight
        && format.lineHeightType() != QTextBlockFormat::ProportionalHeight)
        changed = Clamp(format, QTextFormat::LineHeight, TycRichViewPrinter::MaxSpacing) || changed;
    return changed;
}

bool BoundFrame(QTextFrameFormat &format, double pageHeight)
{
    // Tables come through here too, their format being a frame format, hence the cell spacing and
    // padding in the list.
    const bool changed = ClampAll(format,
                                  {QTextFormat::FrameMargin, QTextFormat::FrameTopMargin,
                                   QTextFormat::FrameBottomMargin, QTextFormat::FramePadding,
                                   QTextFormat::FrameBorder, QTextFormat::TableCellSpacing,
                                   QTextFormat::TableCellPadding},
                                  TycRichViewPrinter::MaxSpacing);
    return ClampFixedHeight(format, pageHeight) || changed;
}

void BoundCells(QTextTable &table)
{
    for (int row = 0; row < table.rows(); ++row) {
        for (int column = 0; column < table.columns(); ++column) {
            QTextTableCell cell = table.cellAt(row, column);
            // cellAt gives the same merged cell for each grid position it covers. A cell spanning
            // columns 0 and 1 reports column 0 at both, so it is handled at its top left position
            // and skipped at the other.
            if (cell.row() != row || cell.column() != column)
                continue;
            QTextCharFormat format = cell.format();
            if (ClampAll(format,
                         {QTextFormat::TableCellTopPadding, QTextFormat::TableCellBottomPadding,
                          QTextFormat::TableCellTopBorder, QTextFormat::TableCellBottomBorder},
                         TycRichViewPrinter::MaxSpacing))
                cell.setFormat(format);
        }
    }
}

// Bounds the frames below the given one, at any depth, but not that frame itself. The root frame's
// margin is set later, in LayOut.
void BoundFrames(QTextFrame &frame, double pageHeight)
{
    for (QTextFrame *child : frame.childFrames()) {
        QTextFrameFormat format = child->frameFormat();
        if (BoundFrame(format, pageHeight))
            child->setFrameFormat(format);
        if (auto *table = qobject_cast<QTextTable *>(child))
            BoundCells(*table);
        BoundFrames(*child, pageHeight);
    }
}

// A picture no taller than a page, its shape kept.
void BoundImages(QTextCursor &cursor, const QTextBlock &block, double pageHeight)
{
    // Collected first and changed afterwards, because setting a character format can rebuild the
    // fragments the iterator is walking.
    QList<QTextFragment> tall;
    for (auto it = block.begin(); !it.atEnd(); ++it) {
        const QTextImageFormat image = it.fragment().charFormat().toImageFormat();
        if (image.isValid() && image.height() > pageHeight)
            tall.append(it.fragment());
    }
    for (const QTextFragment &fragment : std::as_const(tall)) {
        QTextImageFormat image = fragment.charFormat().toImageFormat();
        // The width is scaled before the height is overwritten, since the ratio needs the old
        // height: 800 by 2000 on a page of 1000 becomes 400 by 1000. An image with no width set
        // gets none.
        if (image.hasProperty(QTextFormat::ImageWidth))
            image.setWidth(image.width() * pageHeight / image.height());
        image.setHeight(pageHeight);
        cursor.setPosition(fragment.position());
        cursor.setPosition(fragment.position() + fragment.length(), QTextCursor::KeepAnchor);
        cursor.setCharFormat(image);
    }
}

void BoundBlocks(QTextDocument &copy, double pageHeight)
{
    QTextCursor cursor(&copy);
    // This walk also reaches the blocks inside tables and frames. Format changes leave positions
    // as they are, so the block stays valid for the next step.
    for (QTextBlock block = copy.begin(); block.isValid(); block = block.next()) {
        QTextBlockFormat format = block.blockFormat();
        if (BoundBlock(format)) {
            cursor.setPosition(block.position());
            cursor.setBlockFormat(format);
        }
        BoundImages(cursor, block, pageHeight);
    }
}

// The printer's page in layout pixels, and the scale onto its dots.
struct TPage
{
    QSizeF size;
    double scaleX = 1;
    double scaleY = 1;
};

TPage PageOf(QPrinter &printer)
{
    QMarginsF margins = printer.pageLayout().margins(QPageLayout::Millimeter);
    // Must come before width() and height() are read below, as these measure the area inside the
    // margins.
    if (margins.isNull())
        printer.setPageMargins(QMarginsF(2, 2, 2, 2), QPageLayout::Millimeter);
    TPage page;
    // Printer dots per layout pixel: at 600 dpi the scale is 6.25, so 4800 dots across make a page
    // 768 pixels wide.
    page.scaleX = printer.logicalDpiX() / kLayoutDpi;
    page.scaleY = printer.logicalDpiY() / kLayoutDpi;
    page.size = QSizeF(printer.width() / page.scaleX, printer.height() / page.scaleY);
    return page;
}

// Each change to a laid-out document lays it out again: the page and its
// margins are set before the layout exists, so it lays the copy out once.
void LayOut(QTextDocument &copy, const TPage &page)
{
    copy.setPageSize(page.size);
    QTextFrameFormat root = copy.rootFrame()->frameFormat();
    root.setMargin(kPageMargin);
    copy.rootFrame()->setFrameFormat(root);
    // The first call to documentLayout() creates the layout, so it stays last here.
    copy.documentLayout()->setPaintDevice(&LayoutDevice());
}

void DrawPageNumber(QPainter &painter, const QTextDocument &copy, int number, const TPage &page)
{
    // Drawn in the printer's dots, so the font has its size on paper.
    painter.setFont(copy.defaultFont());
    const QString text = QString::number(number);
    const double right = (page.size.width() - kPageMargin) * page.scaleX;
    // The number's top sits 5 points under the text area, inside the bottom margin; at 600 dpi
    // that is about 42 dots.
    const double baseline = (page.size.height() - kPageMargin) * page.scaleY + painter.fontMetrics().ascent()
                            + 5 * painter.device()->logicalDpiY() / 72.0;
    painter.drawText(qRound(right - painter.fontMetrics().horizontalAdvance(text)), qRound(baseline), text);
}

void PrintPage(QPainter &painter, const QTextDocument &copy, int number, const TPage &page)
{
    // The layout is one tall strip of pages. With pages 1000 pixels high, page 3 is the part from
    // 2000 to 3000.
    const QRectF view(QPointF(0, (number - 1) * page.size.height()), page.size);
    painter.save();
    // Scaling comes first so that the shift and the clip below are in layout pixels.
    painter.scale(page.scaleX, page.scaleY);
    painter.translate(0, -view.top());
    painter.setClipRect(view);
    QAbstractTextDocumentLayout::PaintContext context;
    context.clip = view;
    // The paper is white whatever the desktop's colours.
    context.palette.setColor(QPalette::Text, Qt::black);
    copy.documentLayout()->draw(&painter, context);
    // Drops scale, shift and clip, which DrawPageNumber relies on to work in printer dots.
    painter.restore();
    DrawPageNumber(painter, copy, number, page);
}

} // namespace

QPrinter &TycRichViewPrinter::Printer()
{
    static QPrinter printer(QPrinter::HighResolution);
    return printer;
}

void TycRichViewPrinter::SetDialogRunner(TDialogRunner runner)
{
    Runner() = std::move(runner);
}

int TycRichViewPrinter::Run(QDialog &dialog)
{
    // The runner's result is read as a dialog code: Print and PageSetup go on only when it equals
    // QDialog::Accepted.
    return Runner() ? Runner()(dialog) : dialog.exec();
}

bool TycRichViewPrinter::PageSetup(QWidget *owner)
{
    QPageSetupDialog dialog(&Printer(), owner);
    return Run(dialog) == QDialog::Accepted;
}

bool TycRichViewPrinter::Print(const QTextDocument &document, QWidget *owner)
{
    QPrintDialog dialog(&Printer(), owner);
    if (Run(dialog) != QDialog::Accepted)
        return false;
    PrintTo(document, Printer());
    return true;
}

void TycRichViewPrinter::PrintPreview(const QTextDocument &document, QWidget *owner)
{
    QPrintPreviewDialog dialog(&Printer(), owner);
    // The preview can ask for painting repeatedly, and each request makes and lays out a new copy.
    // The document is held by reference and must outlive the dialog.
    QObject::connect(&dialog, &QPrintPreviewDialog::paintRequested, &dialog,
                     [&document](QPrinter *printer) { PrintTo(document, *printer); });
    Run(dialog);
}

// The result is a child of the document as well as owned by the pointer, so it must be destroyed
// before the document.
std::unique_ptr<QTextDocument> TycRichViewPrinter::PrintableCopy(const QTextDocument &document, double pageHeight)
{
    // The original stays the parent, which the copy asks for its pictures.
    std::unique_ptr<QTextDocument> copy(document.clone(const_cast<QTextDocument *>(&document)));
    copy->setUndoRedoEnabled(false);
    QTextCursor edit(copy.get());
    // Groups the edits, so the document handles them as one change.
    edit.beginEditBlock();
    BoundFrames(*copy->rootFrame(), pageHeight);
    BoundBlocks(*copy, pageHeight);
    edit.endEditBlock();
    return copy;
}

int TycRichViewPrinter::PrintTo(const QTextDocument &document, QPrinter &printer, int maxPages)
{
    const TPage page = PageOf(printer);
    std::unique_ptr<QTextDocument> copy = PrintableCopy(document, page.size.height() - 2 * kPageMargin);
    LayOut(*copy, page);
    const QPageRanges ranges = printer.pageRanges();
    const int pages = copy->pageCount();
    const int first = ranges.isEmpty() ? 1 : qMax(1, ranges.firstPage());
    int last = ranges.isEmpty() ? pages : qMin(pages, ranges.lastPage());
    // The limit counts the span from first to last, including pages the ranges leave out. With
    // 6000 pages and a limit of 5000, last becomes 5000.
    if (last - first >= maxPages) {
        last = first + maxPages - 1;
        TMsgBoxUtils::ShowWarning(QStringLiteral("The document has %1 pages; only pages %2 to %3 are printed.")
                                      .arg(pages)
                                      .arg(first)
                                      .arg(last));
    }
    QPainter painter;
    if (!painter.begin(&printer))
        throw Exception(QStringLiteral("The printer could not be started."));
    int printed = 0;
    for (int number = first; number <= last; ++number) {
        if (!ranges.isEmpty() && !ranges.contains(number))
            continue;
        // begin() has already opened the first sheet, so a new one is asked for only once
        // something is printed. Testing the page number instead would put a blank sheet before a
        // range starting at page 3.
        if (printed > 0 && !printer.newPage())
            throw Exception(QStringLiteral("The printer stopped after %1 pages.").arg(printed));
        PrintPage(painter, *copy, number, page);
        ++printed;
    }
    return printed;
}
