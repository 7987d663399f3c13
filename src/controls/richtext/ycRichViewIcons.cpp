/*
 * Draws the toolbar icons of the rich-text actions in code, so no image files are needed. An
 * action name is looked up in a table of small drawing functions, and the one found is run by
 * Paint, which makes an icon with a normal and a double-density pixmap. The colour buttons take
 * the same way through Paint, but with a drawing made for the colour at hand. Each drawing starts
 * on a fresh painter, so the helpers set the pen, brush and font they need and restore nothing.
 */
#include "ycRichViewIcons.h"

#include <QHash>
#include <QPainter>
#include <QPainterPath>
#include <functional>

namespace {

// The side of the square all drawings are laid out on, in logical pixels. Most coordinates below
// are written out for 16, so changing this value alone would not scale the pictures.
constexpr int kSize = 16;
const QColor kInk(0x30, 0x30, 0x30);
const QColor kBlue(0x20, 0x60, 0xB0);

using TDraw = std::function<void(QPainter &)>;

// The size is in pixels, not points, so the glyph fills the same part of the icon whatever the
// screen's DPI. Weight is on Qt 6's scale, where 400 is normal and 700 bold. Two-character texts
// pass a smaller size to fit the width.
void Letter(QPainter &p, const QString &text, int weight, bool italic, bool underline, bool strike, int pixelSize = 13)
{
    QFont font(QStringLiteral("DejaVu Serif"));
    font.setPixelSize(pixelSize);
    font.setWeight(QFont::Weight(weight));
    font.setItalic(italic);
    font.setUnderline(underline);
    font.setStrikeOut(strike);
    p.setFont(font);
    p.setPen(kInk);
    p.drawText(QRect(0, 0, kSize, kSize), Qt::AlignCenter, text);
}

// Alignment lines: 0 left, 1 center, 2 right, 3 justify.
void Lines(QPainter &p, int mode)
{
    p.setPen(QPen(kInk, 1));
    for (int i = 0; i < 5; ++i) {
        const int width = (mode == 3 || i % 2 == 0) ? 14 : 9;
        // A short line of 9 starts at 1 for left, at (16 - 9) / 2 = 3 for center and at 15 - 9 = 6
        // for right. A long one starts at 1 in every mode.
        const int x = mode == 0 || mode == 3 ? 1 : mode == 1 ? (16 - width) / 2 : 15 - width;
        p.drawLine(x, 2 + 3 * i, x + width - 1, 2 + 3 * i);
    }
}

void ListIcon(QPainter &p, bool numbers)
{
    QFont font(QStringLiteral("DejaVu Sans"));
    font.setPixelSize(6);
    p.setFont(font);
    for (int i = 0; i < 3; ++i) {
        // Rows sit at y = 3, 8 and 13; the number or the 3 x 3 bullet is centred on the row's
        // line.
        const int y = 3 + 5 * i;
        p.setPen(kBlue);
        if (numbers)
            p.drawText(QRect(0, y - 3, 5, 7), Qt::AlignCenter, QString::number(i + 1));
        else
            p.fillRect(1, y - 1, 3, 3, kBlue);
        p.setPen(kInk);
        p.drawLine(6, y, 15, y);
    }
}

void IndentIcon(QPainter &p, bool increase)
{
    p.setPen(kInk);
    // The three middle lines start at 7, which leaves the columns to their left free for the
    // arrow.
    for (int i = 0; i < 5; ++i)
        p.drawLine(i == 0 || i == 4 ? 1 : 7, 2 + 3 * i, 15, 2 + 3 * i);
    QPainterPath arrow;
    if (increase) {
        arrow.moveTo(1, 5);
        arrow.lineTo(5, 8);
        arrow.lineTo(1, 11);
    } else {
        arrow.moveTo(5, 5);
        arrow.lineTo(1, 8);
        arrow.lineTo(5, 11);
    }
    p.fillPath(arrow, kBlue);
}

// A 3 x 3 grid with the emphasised sides drawn thick.
void Grid(QPainter &p, int sides, bool light = false)
{
    p.setPen(QPen(QColor(0xA0, 0xA0, 0xA0), 1, light ? Qt::DotLine : Qt::SolidLine));
    for (int i = 0; i <= 3; ++i) {
        // i / 3 is integer division and adds 1 for the last line only: the lines fall at 1, 5, 9
        // and 14, so the grid ends where the thick sides are drawn.
        p.drawLine(1, 1 + 4 * i + i / 3, 14, 1 + 4 * i + i / 3);
        p.drawLine(1 + 4 * i + i / 3, 1, 1 + 4 * i + i / 3, 14);
    }
    p.setPen(QPen(kInk, 2));
    // sides is a bit mask: 1 left, 2 right, 4 top, 8 bottom. 0 leaves the thin grid alone.
    if (sides & 1)
        p.drawLine(1, 1, 1, 14);
    if (sides & 2)
        p.drawLine(14, 1, 14, 14);
    if (sides & 4)
        p.drawLine(1, 1, 14, 1);
    if (sides & 8)
        p.drawLine(1, 14, 14, 14);
    // All four sides together also get a thick inner cross, which TableIcon therefore shows too.
    if (sides == 15) {
        p.drawLine(7, 1, 7, 14);
        p.drawLine(1, 7, 14, 7);
    }
}

void TableIcon(QPainter &p, const QString &mark)
{
    // The header band is filled before the grid, or it would cover the grid's lines.
    p.fillRect(1, 1, 14, 4, QColor(0x90, 0xB0, 0xE0));
    Grid(p, 15);
    if (mark.isEmpty())
        return;
    // Clears the lower right corner, so the mark is not drawn across grid lines.
    p.fillRect(8, 8, 8, 8, Qt::white);
    QFont font(QStringLiteral("DejaVu Sans"));
    font.setPixelSize(9);
    font.setBold(true);
    p.setFont(font);
    // A plus is green; any other mark is red.
    p.setPen(mark == QLatin1String("+") ? QColor(0x20, 0x90, 0x20) : QColor(0xC0, 0x20, 0x20));
    p.drawText(QRect(8, 7, 8, 9), Qt::AlignCenter, mark);
}

void CellAlign(QPainter &p, int where)
{
    p.setPen(QColor(0x90, 0x90, 0x90));
    p.drawRect(1, 1, 13, 13);
    // 0 is top and 1 middle; any other value counts as bottom.
    const int y = where == 0 ? 3 : where == 1 ? 7 : 11;
    p.setPen(QPen(kBlue, 2));
    p.drawLine(4, y, 11, y);
}

void PictureIcon(QPainter &p)
{
    p.setPen(QColor(0x70, 0x70, 0x70));
    p.setBrush(QColor(0xD8, 0xEC, 0xFF));
    // With antialiasing, a one-pixel pen centred on half coordinates covers whole pixels and stays
    // sharp at normal density.
    p.drawRect(QRectF(1.5, 2.5, 13, 11));
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(0x40, 0x90, 0x40));
    p.drawPolygon(QPolygonF({QPointF(2, 13), QPointF(7, 7), QPointF(10, 10), QPointF(12, 8), QPointF(14, 13)}));
    p.setBrush(QColor(0xF0, 0xC0, 0x20));
    p.drawEllipse(QPointF(11, 5.5), 1.6, 1.6);
}

void ClockIcon(QPainter &p)
{
    p.setPen(QPen(kInk, 1.2));
    p.setBrush(Qt::white);
    p.drawEllipse(QPointF(8, 8), 6.5, 6.5);
    p.setPen(QPen(kBlue, 1.5));
    p.drawLine(QPointF(8, 8), QPointF(8, 3.5));
    p.drawLine(QPointF(8, 8), QPointF(11, 9.5));
}

void SeparatorIcon(QPainter &p)
{
    p.setPen(QColor(0xA0, 0xA0, 0xA0));
    p.drawLine(2, 3, 14, 3);
    p.drawLine(2, 13, 14, 13);
    p.setPen(QPen(kInk, 2));
    p.drawLine(1, 8, 15, 8);
}

// Merge: two cells becoming one; split: one cell divided.
void MergeIcon(QPainter &p, int kind)
{
    p.setPen(QColor(0x70, 0x70, 0x70));
    p.setBrush(Qt::white);
    p.drawRect(QRectF(0.5, 3.5, 15, 9));
    p.setPen(QPen(kBlue, 1.4));
    // 0 draws two arrows pointing at each other, 1 a dashed divider, and 2 a solid divider crossed
    // by a horizontal line, which makes four cells.
    if (kind == 0) {
        p.drawLine(QPointF(3, 8), QPointF(6.5, 8));
        p.drawLine(QPointF(13, 8), QPointF(9.5, 8));
        p.drawLine(QPointF(5, 6), QPointF(6.5, 8));
        p.drawLine(QPointF(5, 10), QPointF(6.5, 8));
        p.drawLine(QPointF(11, 6), QPointF(9.5, 8));
        p.drawLine(QPointF(11, 10), QPointF(9.5, 8));
    } else {
        p.setPen(QPen(QColor(0x70, 0x70, 0x70), 1, kind == 1 ? Qt::DashLine : Qt::SolidLine));
        p.drawLine(QPointF(8, 3.5), QPointF(8, 12.5));
        if (kind == 2)
            p.drawLine(QPointF(0.5, 8), QPointF(15.5, 8));
    }
}

// Undo is redo mirrored about the middle, x becoming 16 - x: the curve starts at 3 for redo and at
// 13 for undo. A change to one shape has to be made to the other as well.
void ArrowIcon(QPainter &p, bool redo)
{
    QPainterPath path;
    if (redo) {
        path.moveTo(3, 12);
        path.cubicTo(3, 5, 9, 4, 12, 7);
    } else {
        path.moveTo(13, 12);
        path.cubicTo(13, 5, 7, 4, 4, 7);
    }
    p.setPen(QPen(kBlue, 1.6));
    p.setBrush(Qt::NoBrush);
    p.drawPath(path);
    p.setPen(Qt::NoPen);
    p.setBrush(kBlue);
    p.drawPolygon(redo ? QPolygonF({QPointF(14, 4), QPointF(14, 10), QPointF(8.5, 8)})
                       : QPolygonF({QPointF(2, 4), QPointF(2, 10), QPointF(7.5, 8)}));
}

// The keys are the object names from the action table and must match them exactly; a name without
// an entry simply gets no drawing. The table is built once, on first use.
const QHash<QString, TDraw> &Drawers()
{
    static const QHash<QString, TDraw> drawers = {
        {QStringLiteral("actFmtBold"), [](QPainter &p) { Letter(p, QStringLiteral("B"), 700, false, false, false); }},
        {QStringLiteral("actFmtItalic"), [](QPainter &p) { Letter(p, QStringLiteral("I"), 400, true, false, false); }},
        {QStringLiteral("actFmtUnderline"), [](QPainter &p) { Letter(p, QStringLiteral("U"), 400, false, true, false); }},
        {QStringLiteral("actFmtStrikeout"), [](QPainter &p) { Letter(p, QStringLiteral("S"), 400, false, false, true); }},
        {QStringLiteral("actFmtSuperscript"), [](QPainter &p) { Letter(p, QStringLiteral("x\u00B2"), 400, false, false, false, 12); }},
        {QStringLiteral("actFmtSubscript"), [](QPainter &p) { Letter(p, QStringLiteral("x\u2082"), 400, false, false, false, 12); }},
        {QStringLiteral("actFmtGrowFontByOnePt"), [](QPainter &p) { Letter(p, QStringLiteral("A+"), 400, false, false, false, 11); }},
        {QStringLiteral("actFmtShrinkFontByOnePt"), [](QPainter &p) { Letter(p, QStringLiteral("A-"), 400, false, false, false, 10); }},
        {QStringLiteral("actFmtFont"), [](QPainter &p) { Letter(p, QStringLiteral("F"), 400, true, false, false); }},
        {QStringLiteral("actFmtParaAlignLeft"), [](QPainter &p) { Lines(p, 0); }},
        {QStringLiteral("actFmtParaAlignCenter"), [](QPainter &p) { Lines(p, 1); }},
        {QStringLiteral("actFmtParaAlignRight"), [](QPainter &p) { Lines(p, 2); }},
        {QStringLiteral("actFmtParaAlignJustify"), [](QPainter &p) { Lines(p, 3); }},
        {QStringLiteral("actFmtParaBullets"), [](QPainter &p) { ListIcon(p, false); }},
        {QStringLiteral("actFmtParaNumbering"), [](QPainter &p) { ListIcon(p, true); }},
        {QStringLiteral("actFmtParaIncIndent"), [](QPainter &p) { IndentIcon(p, true); }},
        {QStringLiteral("actFmtParaDecIndent"), [](QPainter &p) { IndentIcon(p, false); }},
        {QStringLiteral("actTabInsertTable"), [](QPainter &p) { TableIcon(p, QString()); }},
        {QStringLiteral("actTabAddRow"), [](QPainter &p) { TableIcon(p, QStringLiteral("+")); }},
        {QStringLiteral("actTabAddColumn"), [](QPainter &p) { TableIcon(p, QStringLiteral("+")); }},
        {QStringLiteral("actTabDeleteRows"), [](QPainter &p) { TableIcon(p, QStringLiteral("\u00D7")); }},
        {QStringLiteral("actTabDeleteColumns"), [](QPainter &p) { TableIcon(p, QStringLiteral("\u00D7")); }},
        {QStringLiteral("actTabCBLeft"), [](QPainter &p) { Grid(p, 1, true); }},
        {QStringLiteral("actTabCBRight"), [](QPainter &p) { Grid(p, 2, true); }},
        {QStringLiteral("actTabCBTop"), [](QPainter &p) { Grid(p, 4, true); }},
        {QStringLiteral("actTabCBBottom"), [](QPainter &p) { Grid(p, 8, true); }},
        {QStringLiteral("actTabCBAll"), [](QPainter &p) { Grid(p, 15); }},
        {QStringLiteral("actTabCBNo"), [](QPainter &p) { Grid(p, 0, true); }},
        {QStringLiteral("actInsPicture"), [](QPainter &p) { PictureIcon(p); }},
        {QStringLiteral("actInsDateTime"), [](QPainter &p) { ClockIcon(p); }},
        {QStringLiteral("actInsSeparator"), [](QPainter &p) { SeparatorIcon(p); }},
        {QStringLiteral("actTabMergeCells"), [](QPainter &p) { MergeIcon(p, 0); }},
        {QStringLiteral("actTabUnmerge"), [](QPainter &p) { MergeIcon(p, 1); }},
        {QStringLiteral("actTabSplitCells"), [](QPainter &p) { MergeIcon(p, 2); }},
        {QStringLiteral("actEditUndo"), [](QPainter &p) { ArrowIcon(p, false); }},
        {QStringLiteral("actEditRedo"), [](QPainter &p) { ArrowIcon(p, true); }},
        {QStringLiteral("actTabAlignCellTop"), [](QPainter &p) { CellAlign(p, 0); }},
        {QStringLiteral("actTabAlignCellMiddle"), [](QPainter &p) { CellAlign(p, 1); }},
        {QStringLiteral("actTabAlignCellBottom"), [](QPainter &p) { CellAlign(p, 2); }},
    };
    return drawers;
}

QIcon Paint(const TDraw &draw)
{
    QIcon icon;
    // The drawing runs once for each density, so it must give the same result when repeated.
    for (int scale : {1, 2}) {
        QPixmap pixmap(kSize * scale, kSize * scale);
        // The ratio lets the painter keep 16 x 16 logical coordinates on the 32 x 32 pixmap, so
        // the drawing needs no scaling of its own.
        pixmap.setDevicePixelRatio(scale);
        // A new pixmap's content is undefined until it is filled.
        pixmap.fill(Qt::transparent);
        QPainter painter(&pixmap);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setRenderHint(QPainter::TextAntialiasing);
        draw(painter);
        // The painter has to let go of the pixmap before the icon takes it.
        painter.end();
        icon.addPixmap(pixmap);
    }
    return icon;
}

} // namespace

QIcon TycRichViewIcons::ForAction(const QString &actionName)
{
    const auto draw = Drawers().constFind(actionName);
    // An action without a drawing gets a null icon, not an error.
    return draw == Drawers().constEnd() ? QIcon() : Paint(*draw);
}

QIcon TycRichViewIcons::ColorIcon(const QColor &color, bool background)
{
    // The colour is captured by value, so the drawing does not depend on the caller's object.
    return Paint([color, background](QPainter &p) {
        if (background) {
            p.fillRect(2, 1, 12, 10, QColor(0xFF, 0xFF, 0xFF));
            p.setPen(QColor(0x90, 0x90, 0x90));
            p.drawRect(2, 1, 11, 10);
            QFont font(QStringLiteral("DejaVu Sans"));
            font.setPixelSize(9);
            p.setFont(font);
            p.setPen(kInk);
            p.drawText(QRect(2, 1, 12, 10), Qt::AlignCenter, QStringLiteral("ab"));
        } else {
            QFont font(QStringLiteral("DejaVu Serif"));
            font.setPixelSize(12);
            font.setBold(true);
            p.setFont(font);
            p.setPen(kInk);
            p.drawText(QRect(0, -1, kSize, 13), Qt::AlignCenter, QStringLiteral("A"));
        }
        // The bar in the chosen colour takes rows 12 to 15; both pictures above end at row 11 and
        // stay clear of it.
        p.fillRect(1, 12, 14, 4, color);
    });
}
