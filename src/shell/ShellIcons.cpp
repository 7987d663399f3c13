/*
 * Draws the shell's icons in code, at whatever size is asked for, instead of loading image files.
 * Icon collects pixmaps of several sizes and caches the result; Pixmap scales a painter to the
 * 24-unit grid and calls the function DrawerOf picks for the glyph. Some glyphs are drawn here,
 * the others by the images store. Drawing functions work in grid units, set the pens and brushes
 * they need and do not restore them, so the order of their steps decides both colours and what
 * covers what.
 */
#include "ShellIcons.h"

#include "images/ImagesStore.h"
#include "images/ImagesStoreGlyphs.h"

#include <QHash>
#include <cmath>
#include <QPainter>
#include <QPainterPath>

namespace {

// Every glyph is drawn on a 24 x 24 grid.
constexpr qreal kGrid = 24.0;

// The shared palette: kInk outlines, kPaper fills sheets and light details.
const QColor kInk(0x3a, 0x4a, 0x60);
const QColor kPaper(0xfd, 0xfd, 0xfb);
const QColor kBlue(0x3b, 0x78, 0xd0);
const QColor kRed(0xd2, 0x4b, 0x3c);
const QColor kGreen(0x3f, 0x9a, 0x4a);
const QColor kYellow(0xf2, 0xc2, 0x3a);
const QColor kOrange(0xe8, 0x8a, 0x2a);
const QColor kPurple(0x7b, 0x5c, 0xb8);
const QColor kTeal(0x2a, 0x9d, 0x9a);
const QColor kGrey(0x8a, 0x94, 0xa0);

// The width is in grid units and scales with the icon: 1.2 becomes 2.4 pixels at size 48.
QPen Outline(qreal width = 1.2)
{
    return QPen(kInk, width, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin);
}

// Leaves its own pen and brush set on the painter; a caller that draws on must set its own again.
void Sheet(QPainter &p, const QRectF &r, const QColor &fill = kPaper)
{
    p.setPen(Outline());
    p.setBrush(fill);
    p.drawRoundedRect(r, 1.5, 1.5);
}

// Draws count lines downwards from y: y 7 with count 3 and the default step gives 7, 10 and 13. It
// changes the pen but not the brush.
void Lines(QPainter &p, qreal x1, qreal x2, qreal y, int count, qreal step = 3.0)
{
    p.setPen(QPen(kGrey, 1.2, Qt::SolidLine, Qt::RoundCap));
    for (int i = 0; i < count; ++i)
        p.drawLine(QPointF(x1, y + i * step), QPointF(x2, y + i * step));
}











void DrawKey(QPainter &p, const QColor &fill)
{
    p.setPen(Outline());
    p.setBrush(fill);
    p.drawEllipse(QPointF(8, 9), 5, 5);
    // The hole is painted in the paper colour, not cut out, so it is not transparent.
    p.setBrush(kPaper);
    p.drawEllipse(QPointF(7, 8), 1.5, 1.5);
    p.setPen(QPen(kInk, 2.4, Qt::SolidLine, Qt::RoundCap));
    p.drawLine(QPointF(11.5, 12.5), QPointF(20, 21));
    p.drawLine(QPointF(16.5, 17.5), QPointF(18.5, 15.5));
    // The shaft again, thinner and in the fill colour: 1.2 over 2.4 leaves an ink edge of 0.6 on
    // each side. The tooth gets no second stroke and stays ink.
    p.setPen(QPen(fill, 1.2, Qt::SolidLine, Qt::RoundCap));
    p.drawLine(QPointF(11.5, 12.5), QPointF(20, 21));
}







void DrawCut(QPainter &p)
{
    p.setPen(QPen(kInk, 1.6, Qt::SolidLine, Qt::RoundCap));
    p.drawLine(QPointF(8, 3), QPointF(15.5, 15));
    p.drawLine(QPointF(16, 3), QPointF(8.5, 15));
    p.setPen(QPen(kRed, 1.8));
    // Unfilled, so the handles are rings. Their tops are at y 15, where the blades end.
    p.setBrush(Qt::NoBrush);
    p.drawEllipse(QPointF(7, 18), 3, 3);
    p.drawEllipse(QPointF(17, 18), 3, 3);
}

void DrawCopy(QPainter &p)
{
    Sheet(p, QRectF(3, 3, 12, 14));
    Lines(p, 5.5, 12.5, 7, 3);
    // Drawn second, so its opaque fill hides the lines of the first sheet where the two overlap,
    // from x 9 to 15 and y 7 to 17.
    Sheet(p, QRectF(9, 7, 12, 14));
    Lines(p, 11.5, 18.5, 11, 3);
}

void DrawPaste(QPainter &p)
{
    p.setPen(Outline());
    p.setBrush(kOrange);
    p.drawRoundedRect(QRectF(4, 4, 14, 17), 1.5, 1.5);
    p.setBrush(kGrey);
    p.drawRoundedRect(QRectF(8, 2.5, 6, 3.5), 1, 1);
    // Comes after the board and reaches past it, to x 21 against 18, so it seems to lie on top.
    Sheet(p, QRectF(10, 9, 11, 13));
    Lines(p, 12.5, 18.5, 13, 3);
}

void DrawExit(QPainter &p)
{
    p.setPen(Outline());
    p.setBrush(kPaper);
    p.drawRect(QRectF(4, 3, 10, 18));
    // The arrow starts inside the door, at x 10, and ends at 21, beyond the door's edge at 14.
    p.setPen(QPen(kRed, 2.2, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    p.drawLine(QPointF(10, 12), QPointF(21, 12));
    p.drawLine(QPointF(17.5, 8.5), QPointF(21, 12));
    p.drawLine(QPointF(17.5, 15.5), QPointF(21, 12));
}

void DrawAbout(QPainter &p)
{
    p.setPen(Outline());
    p.setBrush(kBlue);
    p.drawEllipse(QPointF(12, 12), 9.5, 9.5);
    p.setPen(Qt::NoPen);
    p.setBrush(kPaper);
    p.drawEllipse(QPointF(12, 7.5), 1.6, 1.6);
    p.drawRoundedRect(QRectF(10.6, 10.5, 2.8, 8), 1, 1);
}

void DrawApplication(QPainter &p)
{
    // The program's own mark: a calendar page with a person's card on it.
    p.setPen(Qt::NoPen);
    // The gradient runs in grid units like the shapes, so it spans the whole icon at every size.
    QLinearGradient back(0, 0, 0, kGrid);
    back.setColorAt(0, QColor(0x4f, 0x8f, 0xe6));
    back.setColorAt(1, QColor(0x1d, 0x4f, 0xa8));
    p.setBrush(back);
    p.drawRoundedRect(QRectF(1, 1, 22, 22), 4.5, 4.5);
    p.setBrush(kPaper);
    p.drawRoundedRect(QRectF(5, 6, 14, 13), 1.5, 1.5);
    p.setBrush(kOrange);
    p.drawRect(QRectF(5, 6, 14, 3.5));
    p.setBrush(QColor(0x1d, 0x4f, 0xa8));
    p.drawEllipse(QPointF(12, 12.8), 2.0, 2.0);
    QPainterPath body;
    body.moveTo(8.2, 18);
    // The curve only approaches its control points: its top is at about y 15.2, just below the
    // head, which ends at 14.8.
    body.cubicTo(8.5, 14.2, 15.5, 14.2, 15.8, 18);
    body.closeSubpath();
    p.drawPath(body);
}

void DrawPrint(QPainter &p)
{
    // The upper sheet is drawn before the printer's body and the lower one after it. The body,
    // from y 9, hides the first sheet's end, while the second lies over the body as if coming out.
    Sheet(p, QRectF(7, 3, 10, 7));
    p.setPen(Outline());
    p.setBrush(QColor(0xd8, 0xde, 0xe6));
    p.drawRoundedRect(QRectF(3, 9, 18, 8), 2, 2);
    Sheet(p, QRectF(7, 14, 10, 7));
    // The smaller step puts the lines at y 17 and 19.2, within the sheet that ends at 21.
    Lines(p, 9, 15, 17, 2, 2.2);
    p.setPen(Qt::NoPen);
    p.setBrush(kGreen);
    p.drawEllipse(QPointF(18, 11.6), 0.9, 0.9);
}

void DrawPrintPreview(QPainter &p)
{
    Sheet(p, QRectF(4, 3, 13, 17));
    Lines(p, 6.5, 14.5, 7, 3);
    p.setPen(QPen(kInk, 1.6));
    // An opaque lens, so the page's edge and lines do not show through it.
    p.setBrush(QColor(0xe6, 0xf0, 0xfb));
    p.drawEllipse(QPointF(15, 14), 3.6, 3.6);
    p.setPen(QPen(kInk, 2.2, Qt::SolidLine, Qt::RoundCap));
    p.drawLine(QPointF(17.8, 16.8), QPointF(21, 20));
}

void DrawHelp(QPainter &p)
{
    p.setPen(Qt::NoPen);
    p.setBrush(kBlue);
    p.drawEllipse(QPointF(12, 12), 9.5, 9.5);
    p.setPen(QPen(Qt::white, 2.2, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    p.setBrush(Qt::NoBrush);
    QPainterPath hook;
    hook.moveTo(9, 9.5);
    hook.cubicTo(9, 5.8, 15, 5.8, 15, 9.3);
    // Continues from the first curve's end, so both are stroked as one line. It stops at y 14,
    // which leaves a gap above the dot, whose top is at 16.1.
    hook.cubicTo(15, 11.6, 12, 11.8, 12, 14);
    p.drawPath(hook);
    p.setPen(Qt::NoPen);
    p.setBrush(Qt::white);
    p.drawEllipse(QPointF(12, 17.4), 1.3, 1.3);
}

using TDrawer = void (*)(QPainter &);

// Gives the drawing function for a glyph. A new enumerator needs a case here, or it is drawn as a
// note.
TDrawer DrawerOf(TShellGlyph glyph)
{
    switch (glyph) {
    case TShellGlyph::Calendar: return ImageDrawerAt(TImagesStore::CalendarImageIndex());
    case TShellGlyph::Today: return ImageDrawerAt(TImagesStore::TodayImageIndex());
    case TShellGlyph::Contact: return ImageDrawerAt(TImagesStore::ContactImageIndex());
    case TShellGlyph::Event: return ImageDrawerAt(TImagesStore::EventImageIndex());
    case TShellGlyph::Task: return ImageDrawerAt(TImagesStore::TaskImageIndex());
    case TShellGlyph::Diary: return ImageDrawerAt(TImagesStore::DiaryImageIndex());
    case TShellGlyph::StickyNote: return ImageDrawerAt(TImagesStore::StickyNoteImageIndex());
    case TShellGlyph::Note: return ImageDrawerAt(TImagesStore::NoteImageIndex());
    case TShellGlyph::Password: return ImageDrawerAt(TImagesStore::PasswordImageIndex());
    case TShellGlyph::SoftRegCode: return ImageDrawerAt(TImagesStore::SoftRegCodeImageIndex());
    case TShellGlyph::EmailAccount: return ImageDrawerAt(TImagesStore::EmailAccountImageIndex());
    case TShellGlyph::FTPAccount: return ImageDrawerAt(TImagesStore::FTPAccountImageIndex());
    case TShellGlyph::FavoriteURL: return ImageDrawerAt(TImagesStore::FavoriteURLImageIndex());
    // DrawKey also takes a colour, so it does not fit TDrawer; a lambda without captures converts
    // to the plain function pointer.
    case TShellGlyph::PasswordManager: return [](QPainter &p) { DrawKey(p, kOrange); };
    case TShellGlyph::Search: return ImageDrawerAt(TImagesStore::SearchImageIndex());
    case TShellGlyph::RecycleBin: return ImageDrawerAt(TImagesStore::RecycleBinImageIndex());
    case TShellGlyph::Cut: return DrawCut;
    case TShellGlyph::Copy: return DrawCopy;
    case TShellGlyph::Paste: return DrawPaste;
    case TShellGlyph::Exit: return DrawExit;
    case TShellGlyph::About: return DrawAbout;
    case TShellGlyph::Application: return DrawApplication;
    case TShellGlyph::Print: return DrawPrint;
    case TShellGlyph::PrintPreview: return DrawPrintPreview;
    case TShellGlyph::Help: return DrawHelp;
    }
    return ImageDrawerAt(TImagesStore::NoteImageIndex());
}

} // namespace

QPixmap TShellIcons::Pixmap(TShellGlyph glyph, int size, qreal devicePixelRatio)
{
    // The size is in logical pixels: 16 at a ratio of 2 makes a pixmap of 32 x 32 device pixels.
    QPixmap pixmap(QSize(size, size) * devicePixelRatio);
    pixmap.setDevicePixelRatio(devicePixelRatio);
    // A new pixmap's contents are undefined, and the glyphs do not cover all of it.
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    painter.setRenderHint(QPainter::Antialiasing);
    // Uses the logical size only, because the painter already applies the pixmap's ratio. At size
    // 48 one grid unit is 2 logical pixels.
    painter.scale(size / kGrid, size / kGrid);
    DrawerOf(glyph)(painter);
    return pixmap;
}

QIcon TShellIcons::Icon(TShellGlyph glyph)
{
    // Filled on demand and kept until the program ends. It has no lock, and pixmaps belong to the
    // GUI thread, so call this from there.
    static QHash<int, QIcon> cache;
    auto it = cache.find(int(glyph));
    if (it != cache.end())
        return *it;
    QIcon icon;
    // Each size is drawn afresh from the shapes, so small and large icons stay sharp instead of
    // being scaled from one picture.
    for (int size : {16, 24, 32, 48, 64, 128, 256})
        icon.addPixmap(Pixmap(glyph, size));
    return *cache.insert(int(glyph), icon);
}

TShellGlyph TShellIcons::GlyphOfInfoClass(const QString &className)
{
    static const QHash<QString, TShellGlyph> glyphs = {
        {QStringLiteral("TContact"), TShellGlyph::Contact},
        {QStringLiteral("TEvent"), TShellGlyph::Event},
        {QStringLiteral("TTask"), TShellGlyph::Task},
        {QStringLiteral("TDiary"), TShellGlyph::Diary},
        {QStringLiteral("TStickyNote"), TShellGlyph::StickyNote},
        {QStringLiteral("TNote"), TShellGlyph::Note},
        {QStringLiteral("TPassword"), TShellGlyph::Password},
        {QStringLiteral("TSoftRegCode"), TShellGlyph::SoftRegCode},
        {QStringLiteral("TEmailAccount"), TShellGlyph::EmailAccount},
        {QStringLiteral("TFTPAccount"), TShellGlyph::FTPAccount},
        {QStringLiteral("TFavoriteURL"), TShellGlyph::FavoriteURL},
    };
    // Names must match exactly, including case; an unknown or empty name gets the note glyph, as
    // in DrawerOf.
    return glyphs.value(className, TShellGlyph::Note);
}
