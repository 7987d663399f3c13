/*
 * Maps image indexes to functions that paint small vector pictures, with x and y running from 0 to
 * about 24 and y growing downwards. ImageDrawerAt finds the function in the kImages table, and the
 * caller runs it on a painter it has already scaled. Shared helpers lay down a base such as a
 * sheet, a cloud or a face, and details go on top, so the order of calls decides what stays
 * visible. Pen, brush and font live in the painter and helpers don't restore them, so a drawing
 * must set what it needs after calling one.
 */
#include "ImagesStoreGlyphs.h"

#include <QPainter>
#include <QPainterPath>
#include <cmath>

// The palette and line weights match the navigation bar's pictures, so a
// record type looks the same in the bar, its tree and its menus.

namespace {

const QColor kInk(0x3a, 0x4a, 0x60);
const QColor kPaper(0xfd, 0xfd, 0xfb);
const QColor kBlue(0x3b, 0x78, 0xd0);
const QColor kSky(0xd8, 0xe8, 0xfa);
const QColor kRed(0xd2, 0x4b, 0x3c);
const QColor kGreen(0x3f, 0x9a, 0x4a);
const QColor kYellow(0xf2, 0xc2, 0x3a);
const QColor kOrange(0xe8, 0x8a, 0x2a);
const QColor kPurple(0x7b, 0x5c, 0xb8);
const QColor kTeal(0x2a, 0x9d, 0x9a);
const QColor kGrey(0x8a, 0x94, 0xa0);
const QColor kCloud(0xe4, 0xe8, 0xee);
const QColor kSkin(0xf3, 0xc9, 0x9f);
const QColor kFace(0xf7, 0xd0, 0x4a);

// Pen widths are in grid units and scale with the picture: 1.2 becomes 0.8 pixels at size 16 and
// 2.4 at size 48.
QPen Outline(qreal width = 1.2)
{
    return QPen(kInk, width, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin);
}

QPen Stroke(const QColor &color, qreal width)
{
    return QPen(color, width, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin);
}

void Sheet(QPainter &p, const QRectF &r, const QColor &fill = kPaper)
{
    p.setPen(Outline());
    p.setBrush(fill);
    p.drawRoundedRect(r, 1.5, 1.5);
}

// Draws count rules starting at y, step apart; four from y 11 at the default step fall at 11, 14,
// 17 and 20.
void Lines(QPainter &p, qreal x1, qreal x2, qreal y, int count, qreal step = 3.0)
{
    p.setPen(Stroke(kGrey, 1.2));
    for (int i = 0; i < count; ++i)
        p.drawLine(QPointF(x1, y + i * step), QPointF(x2, y + i * step));
}

QPainterPath Star(QPointF centre, qreal outer, qreal inner)
{
    QPainterPath star;
    for (int i = 0; i < 10; ++i) {
        const qreal radius = i % 2 == 0 ? outer : inner;
        // Ten points 36 degrees apart alternate between tip and notch, giving five tips. Starting
        // at minus 90 degrees puts the first tip straight up, because y grows downwards.
        const qreal angle = -M_PI / 2 + i * M_PI / 5;
        const QPointF point(centre.x() + radius * std::cos(angle), centre.y() + radius * std::sin(angle));
        i == 0 ? star.moveTo(point) : star.lineTo(point);
    }
    star.closeSubpath();
    return star;
}

// Folders -----------------------------------------------------------------

QPainterPath FolderBack()
{
    QPainterPath back;
    back.moveTo(2.5, 5);
    back.lineTo(9, 5);
    back.lineTo(11, 7.5);
    back.lineTo(21.5, 7.5);
    back.lineTo(21.5, 19.5);
    back.lineTo(2.5, 19.5);
    back.closeSubpath();
    return back;
}

void DrawFolder(QPainter &p)
{
    p.setPen(Outline());
    p.setBrush(kYellow);
    p.drawPath(FolderBack());
    // The front panel starts at y 10, so the darker back still shows above it as the tab and a
    // strip from 7.5 to 10.
    p.setBrush(kYellow.lighter(115));
    p.drawRect(QRectF(2.5, 10, 19, 9.5));
}

void DrawFolderOpen(QPainter &p)
{
    p.setPen(Outline());
    p.setBrush(kYellow.darker(108));
    p.drawPath(FolderBack());
    // The sheet has to come between back and front: it spans y 8.5 to 16.5 and the front starts at
    // 11.5, so only its top 3 units peek out.
    Sheet(p, QRectF(5, 8.5, 14, 8));
    QPainterPath front;
    front.moveTo(2.5, 19.5);
    front.lineTo(6, 11.5);
    front.lineTo(23, 11.5);
    front.lineTo(19.5, 19.5);
    front.closeSubpath();
    p.setPen(Outline());
    p.setBrush(kYellow.lighter(115));
    p.drawPath(front);
}

void DrawRootFolder(QPainter &p)
{
    DrawFolder(p);
    p.setPen(Stroke(kInk, 0.8));
    p.setBrush(kOrange);
    // The star's top tip is at 14.6 - 4.2 = 10.4, just below the panel's upper edge at 10, so the
    // star stays on the front panel.
    p.drawPath(Star(QPointF(12, 14.6), 4.2, 1.8));
}

void DrawRecycleBin(QPainter &p)
{
    p.setPen(Outline());
    p.setBrush(kGrey.lighter(130));
    QPainterPath bin;
    bin.moveTo(6, 7);
    bin.lineTo(18, 7);
    bin.lineTo(16.5, 21);
    bin.lineTo(7.5, 21);
    bin.closeSubpath();
    p.drawPath(bin);
    p.drawRoundedRect(QRectF(4, 4.5, 16, 2.5), 1, 1);
    p.drawLine(QPointF(10, 3), QPointF(14, 3));
    p.setPen(QPen(kInk, 1.0));
    p.drawLine(QPointF(10, 10), QPointF(10.4, 18));
    p.drawLine(QPointF(14, 10), QPointF(13.6, 18));
}

// Record types and work pages ----------------------------------------------

void DrawContact(QPainter &p)
{
    p.setPen(Outline());
    p.setBrush(kBlue);
    QPainterPath body;
    body.moveTo(4, 21);
    // Control points at y 14 pull the shoulders up only to 15.75 (a quarter of 21 plus three
    // quarters of 14), which keeps them clear of the head, whose ellipse ends at 13.3.
    body.cubicTo(4, 14, 20, 14, 20, 21);
    body.closeSubpath();
    p.drawPath(body);
    p.setBrush(kSkin);
    p.drawEllipse(QPointF(12, 8.5), 4.5, 4.8);
}

void CalendarPage(QPainter &p, const QColor &header)
{
    Sheet(p, QRectF(3, 4, 18, 17));
    p.setPen(Qt::NoPen);
    p.setBrush(header);
    // The band is inset by 0.6, half the sheet's 1.2 outline, so it meets the border without
    // painting over it. It ends at y 9, where the page's content may begin.
    p.drawRect(QRectF(3.6, 4.6, 16.8, 4.4));
    p.setPen(Outline(1.4));
    p.drawLine(QPointF(8, 2.5), QPointF(8, 6));
    p.drawLine(QPointF(16, 2.5), QPointF(16, 6));
}

void DrawCalendar(QPainter &p)
{
    CalendarPage(p, kRed);
    p.setPen(Qt::NoPen);
    for (int row = 0; row < 3; ++row) {
        for (int col = 0; col < 4; ++col) {
            // One cell, the third in the second row, is blue; its corner is at x 5.5 + 2 * 3.6 =
            // 12.7 and y 11 + 3.2 = 14.2.
            p.setBrush(row == 1 && col == 2 ? kBlue : kGrey);
            p.drawRect(QRectF(5.5 + col * 3.6, 11 + row * 3.2, 2.2, 2.0));
        }
    }
}

void DrawToday(QPainter &p)
{
    CalendarPage(p, kBlue);
    QFont font = p.font();
    // The pixel size counts in grid units because the painter is scaled, so the digit grows with
    // the picture; 10 comes to about 6.7 pixels at size 16.
    font.setPixelSize(10);
    font.setBold(true);
    p.setFont(font);
    p.setPen(kInk);
    p.drawText(QRectF(3, 9, 18, 12), Qt::AlignCenter, QStringLiteral("1"));
}

void DrawDiary(QPainter &p)
{
    p.setPen(Outline());
    p.setBrush(kPurple);
    p.drawRoundedRect(QRectF(5, 3, 15, 18), 1.5, 1.5);
    p.setBrush(kPaper);
    p.drawRect(QRectF(8, 6, 9, 4));
    p.setPen(QPen(kYellow, 1.6));
    p.drawLine(QPointF(7, 3.5), QPointF(7, 20.5));
}

void DrawEvent(QPainter &p)
{
    p.setPen(Outline());
    p.setBrush(kPaper);
    p.drawEllipse(QPointF(12, 12), 9, 9);
    p.setPen(Stroke(kRed, 1.8));
    p.drawLine(QPointF(12, 12), QPointF(12, 6.5));
    p.setPen(Stroke(kInk, 1.8));
    p.drawLine(QPointF(12, 12), QPointF(16, 14));
}

void DrawTask(QPainter &p)
{
    Sheet(p, QRectF(3.5, 3.5, 17, 17));
    p.setPen(Stroke(kGreen, 2.6));
    // drawPath also fills an open path as if it were closed, so the brush left by Sheet is cleared
    // to leave the tick a bare stroke.
    p.setBrush(Qt::NoBrush);
    QPainterPath tick;
    tick.moveTo(7, 12.5);
    tick.lineTo(10.5, 16);
    tick.lineTo(17.5, 7.5);
    p.drawPath(tick);
}

void NoteSheet(QPainter &p, const QColor &fill)
{
    QPainterPath page;
    page.moveTo(4, 3);
    page.lineTo(15, 3);
    page.lineTo(20, 8);
    page.lineTo(20, 21);
    page.lineTo(4, 21);
    page.closeSubpath();
    p.setPen(Outline());
    p.setBrush(fill);
    p.drawPath(page);
    // These two lines close the cut corner into a folded triangle; they must follow the fill,
    // which would hide them.
    p.drawLine(QPointF(15, 3), QPointF(15, 8));
    p.drawLine(QPointF(15, 8), QPointF(20, 8));
}

void DrawNote(QPainter &p)
{
    NoteSheet(p, kPaper);
    Lines(p, 7, 17, 11, 4);
}

void DrawStickyNote(QPainter &p)
{
    NoteSheet(p, kYellow);
    Lines(p, 7, 16, 12, 3);
}

void DrawPassword(QPainter &p)
{
    p.setPen(Outline());
    p.setBrush(kYellow);
    p.drawEllipse(QPointF(8, 9), 5, 5);
    p.setBrush(kPaper);
    p.drawEllipse(QPointF(7, 8), 1.5, 1.5);
    // The shaft is drawn twice along the same line: 2.4 wide in ink, then 1.2 in yellow, which
    // leaves a 0.6 ink rim on each side. The tooth goes in between, so the yellow runs over its
    // root.
    p.setPen(Stroke(kInk, 2.4));
    p.drawLine(QPointF(11.5, 12.5), QPointF(20, 21));
    p.drawLine(QPointF(16.5, 17.5), QPointF(18.5, 15.5));
    p.setPen(Stroke(kYellow, 1.2));
    p.drawLine(QPointF(11.5, 12.5), QPointF(20, 21));
}

void DrawSoftRegCode(QPainter &p)
{
    p.setPen(Outline());
    p.setBrush(kTeal);
    p.drawRoundedRect(QRectF(3, 6, 18, 12), 2, 2);
    p.setPen(Qt::NoPen);
    p.setBrush(kPaper);
    for (int i = 0; i < 4; ++i)
        p.drawRect(QRectF(5.5 + i * 3.6, 10.5, 2.4, 3));
}

void DrawEmailAccount(QPainter &p)
{
    p.setPen(Outline());
    p.setBrush(kPaper);
    p.drawRect(QRectF(3, 6, 18, 13));
    // The flap is an open path, so without clearing the brush its triangle would be filled with
    // paper as well as stroked.
    p.setBrush(Qt::NoBrush);
    p.setPen(Stroke(kBlue, 1.4));
    QPainterPath flap;
    flap.moveTo(3.5, 6.5);
    flap.lineTo(12, 13);
    flap.lineTo(20.5, 6.5);
    p.drawPath(flap);
}

void DrawFTPAccount(QPainter &p)
{
    p.setPen(Outline());
    p.setBrush(kOrange);
    QPainterPath folder;
    folder.moveTo(3, 7);
    folder.lineTo(9, 7);
    folder.lineTo(11, 9);
    folder.lineTo(21, 9);
    folder.lineTo(21, 20);
    folder.lineTo(3, 20);
    folder.closeSubpath();
    p.drawPath(folder);
    p.setPen(Stroke(kPaper, 1.8));
    // The shaft runs upwards to (12, 12), and both head strokes end at that same point; moving the
    // tip means changing all three lines.
    p.drawLine(QPointF(12, 18), QPointF(12, 12));
    p.drawLine(QPointF(9.5, 14.5), QPointF(12, 12));
    p.drawLine(QPointF(14.5, 14.5), QPointF(12, 12));
}

void DrawFavoriteURL(QPainter &p)
{
    p.setPen(Outline());
    p.setBrush(kYellow);
    // The lower tips of a five-pointed star reach only about 0.81 of its radius, so this one spans
    // y 3 to roughly 20.2 around its centre at 12.5.
    p.drawPath(Star(QPointF(12, 12.5), 9.5, 4.0));
}

void DrawSearch(QPainter &p)
{
    p.setPen(QPen(kInk, 2.2));
    p.setBrush(kSky);
    p.drawEllipse(QPointF(10, 10), 6, 6);
    p.setPen(Stroke(kInk, 3.2));
    // The handle starts about 6.4 from the lens centre, within the ring's stroke (4.9 to 7.1), so
    // the two join without a gap.
    p.drawLine(QPointF(14.5, 14.5), QPointF(20.5, 20.5));
}

// A page of settings with a gear on it.
void DrawOptionsPage(QPainter &p)
{
    Sheet(p, QRectF(3, 2.5, 15, 19));
    Lines(p, 5.5, 13, 6, 2);
    const QPointF centre(15.5, 15.5);
    QPainterPath gear;
    for (int i = 0; i < 16; ++i) {
        // Points go in pairs, two on the outer radius and then two on the inner, so 16 points make
        // four flat-topped teeth. For example, 0 and 1 use 6.2, 2 and 3 use 4.6.
        const qreal radius = (i / 2) % 2 == 0 ? 6.2 : 4.6;
        const qreal angle = i * M_PI / 8 + M_PI / 16;
        const QPointF point(centre.x() + radius * std::cos(angle), centre.y() + radius * std::sin(angle));
        i == 0 ? gear.moveTo(point) : gear.lineTo(point);
    }
    gear.closeSubpath();
    // Under the path's default odd-even fill the inner ellipse becomes a hole, and the page shows
    // through it.
    gear.addEllipse(centre, 1.9, 1.9);
    p.setPen(Outline(1.0));
    p.setBrush(kGrey);
    p.drawPath(gear);
}

// Priorities -----------------------------------------------------------

void DrawHighPriority(QPainter &p)
{
    p.setPen(Qt::NoPen);
    p.setBrush(kRed);
    p.drawRoundedRect(QRectF(9.5, 2.5, 5, 13), 2.2, 2.2);
    // The dot's top is at 19.3 - 2.6 = 16.7, which leaves a gap of 1.2 below the bar ending at
    // 15.5.
    p.drawEllipse(QPointF(12, 19.3), 2.6, 2.6);
}

void DrawLowPriority(QPainter &p)
{
    p.setPen(Qt::NoPen);
    p.setBrush(kBlue);
    QPainterPath arrow;
    arrow.moveTo(9.5, 3);
    arrow.lineTo(14.5, 3);
    arrow.lineTo(14.5, 12);
    arrow.lineTo(19, 12);
    arrow.lineTo(12, 21);
    arrow.lineTo(5, 12);
    arrow.lineTo(9.5, 12);
    arrow.closeSubpath();
    p.drawPath(arrow);
}

// Calendar item marks --------------------------------------------------

// Two arrows chasing each other round a circle.
void DrawRecurrence(QPainter &p)
{
    p.setBrush(Qt::NoBrush);
    p.setPen(Stroke(kInk, 2.4));
    // Arc angles are in sixteenths of a degree, counterclockwise from three o'clock. The arcs
    // cover 20 to 160 and 200 to 340 degrees, leaving a 40-degree gap at each side for an
    // arrowhead.
    p.drawArc(QRectF(4.5, 4.5, 15, 15), 20 * 16, 140 * 16);
    p.drawArc(QRectF(4.5, 4.5, 15, 15), 200 * 16, 140 * 16);
    p.setPen(Qt::NoPen);
    p.setBrush(kInk);
    // The left head points down and the right one up, so both follow the counterclockwise turn.
    // Each point (x, y) of one is (24 - x, 24 - y) in the other; change them together.
    p.drawPolygon(QPolygonF({QPointF(1.5, 10.5), QPointF(9, 10.5), QPointF(5.2, 15.5)}));
    p.drawPolygon(QPolygonF({QPointF(22.5, 13.5), QPointF(15, 13.5), QPointF(18.8, 8.5)}));
}

void DrawReminder(QPainter &p)
{
    QPainterPath bell;
    bell.moveTo(4, 18);
    // The bell is symmetric about x 12: a point at x on the left has its partner at 24 - x on the
    // right, so edits to one side need the same on the other.
    bell.cubicTo(6.5, 15.5, 6, 12, 6.5, 9.5);
    bell.cubicTo(7.2, 5.5, 9.5, 4, 12, 4);
    bell.cubicTo(14.5, 4, 16.8, 5.5, 17.5, 9.5);
    bell.cubicTo(18, 12, 17.5, 15.5, 20, 18);
    bell.closeSubpath();
    p.setPen(Stroke(kInk, 1.2));
    p.setBrush(kYellow);
    p.drawPath(bell);
    p.setBrush(kInk);
    p.drawEllipse(QPointF(12, 20), 2.2, 2.2);
    p.drawEllipse(QPointF(12, 2.8), 1.2, 1.2);
}

// Diary weather and mood ------------------------------------------------

QPainterPath CloudShape(qreal dx, qreal dy, qreal scale)
{
    QPainterPath cloud;
    // Winding fill counts overlapping parts as inside; the odd-even default would leave holes
    // where the circles cross.
    cloud.setFillRule(Qt::WindingFill);
    auto circle = [&](qreal x, qreal y, qreal r) {
        cloud.addEllipse(QPointF(dx + x * scale, dy + y * scale), r * scale, r * scale);
    };
    circle(8, 14, 4.5);
    circle(13, 10.5, 5.5);
    circle(17.5, 14.5, 4);
    // The block runs between the centres of the two outer circles and shares their lowest point,
    // 18.5, so the cloud gets a flat base.
    cloud.addRoundedRect(QRectF(dx + 8 * scale, dy + 13 * scale, 9.5 * scale, 5.5 * scale), 1, 1);
    // Merging the parts into one outline keeps the pen from tracing the seams inside the cloud.
    return cloud.simplified();
}

void Sun(QPainter &p, QPointF centre, qreal radius, qreal rays)
{
    p.setPen(Stroke(kOrange, 1.5));
    for (int i = 0; i < 8; ++i) {
        const qreal angle = i * M_PI / 4;
        const QPointF dir(std::cos(angle), std::sin(angle));
        // Each ray starts 1.5 outside the disc and is rays long; with radius 5 and rays 3.5 it
        // runs from 6.5 to 10 units from the centre.
        p.drawLine(centre + dir * (radius + 1.5), centre + dir * (radius + 1.5 + rays));
    }
    p.setPen(Stroke(kOrange, 1.0));
    p.setBrush(kYellow);
    p.drawEllipse(centre, radius, radius);
}

void DrawCloudy(QPainter &p)
{
    p.setPen(Outline());
    p.setBrush(kCloud);
    p.drawPath(CloudShape(0, 0, 1.0));
}

void DrawPartlyCloudy(QPainter &p)
{
    // The sun goes first so that the cloud, shrunk and shifted down to the right, covers part of
    // it.
    Sun(p, QPointF(8.5, 8.5), 4, 2.2);
    p.setPen(Outline());
    p.setBrush(kCloud);
    p.drawPath(CloudShape(2.5, 3.5, 0.85));
}

void DrawFine(QPainter &p)
{
    Sun(p, QPointF(12, 12), 5, 3.5);
}

void DrawRain(QPainter &p)
{
    p.setPen(Outline());
    p.setBrush(kGrey.lighter(125));
    // Lifting the cloud by 4 puts its base at 14.5 and leaves room for the drops, which start at
    // 17.
    p.drawPath(CloudShape(0, -4, 1.0));
    p.setPen(Stroke(kBlue, 1.6));
    for (qreal x : {8.0, 12.5, 17.0})
        p.drawLine(QPointF(x, 17), QPointF(x - 1.5, 21.5));
}

void DrawSnow(QPainter &p)
{
    const QPointF centre(12, 12);
    p.setPen(Stroke(kBlue, 1.6));
    for (int i = 0; i < 3; ++i) {
        const qreal angle = i * M_PI / 3 + M_PI / 2;
        const QPointF dir(std::cos(angle) * 9, std::sin(angle) * 9);
        p.drawLine(centre - dir, centre + dir);
        for (int end : {-1, 1}) {
            // The barbs fork 5.58 units out (0.62 of 9) and end 7.56 out, 2.2 to each side; end
            // picks which half of the line gets them.
            const QPointF tip = centre + dir * (end * 0.62);
            const QPointF side(std::cos(angle + M_PI / 2) * 2.2, std::sin(angle + M_PI / 2) * 2.2);
            p.drawLine(tip, tip + dir * (end * 0.22) + side);
            p.drawLine(tip, tip + dir * (end * 0.22) - side);
        }
    }
}

void Face(QPainter &p)
{
    p.setPen(Stroke(kOrange.darker(115), 1.2));
    p.setBrush(kFace);
    p.drawEllipse(QPointF(12, 12), 9.5, 9.5);
}

void Eyes(QPainter &p)
{
    p.setPen(Qt::NoPen);
    p.setBrush(kInk);
    p.drawEllipse(QPointF(8.8, 9.8), 1.3, 1.6);
    p.drawEllipse(QPointF(15.2, 9.8), 1.3, 1.6);
}

void Mouth(QPainter &p, qreal y, qreal bend)
{
    QPainterPath mouth;
    mouth.moveTo(7.5, y);
    // The curve reaches only half of bend at its middle: y 14 with 4.5 dips to 16.25, a smile,
    // while y 17 with -4 rises to 15, a frown.
    mouth.quadTo(12, y + bend, 16.5, y);
    p.setPen(Stroke(kInk, 1.5));
    // Eyes leaves an ink brush behind, which would fill the mouth solid if it were not cleared.
    p.setBrush(Qt::NoBrush);
    p.drawPath(mouth);
}

void DrawHappy(QPainter &p)
{
    Face(p);
    Eyes(p);
    Mouth(p, 14, 4.5);
}

void DrawSad(QPainter &p)
{
    Face(p);
    Eyes(p);
    Mouth(p, 17, -4);
}

void DrawDoubt(QPainter &p)
{
    Face(p);
    Eyes(p);
    p.setPen(Stroke(kInk, 1.5));
    p.drawLine(QPointF(8, 16.5), QPointF(16, 15));
    QFont font = p.font();
    font.setPixelSize(9);
    font.setBold(true);
    p.setFont(font);
    p.setPen(kBlue);
    // The box is centred on (19.5, 4.5), which puts the mark at the face's upper right edge.
    p.drawText(QRectF(15, -1, 9, 11), Qt::AlignCenter, QStringLiteral("?"));
}

void DrawSigh(QPainter &p)
{
    Face(p);
    p.setPen(Stroke(kInk, 1.4));
    // Flat strokes stand in for open eyes here, so Eyes is not called.
    p.drawLine(QPointF(7, 10), QPointF(10.5, 10));
    p.drawLine(QPointF(13.5, 10), QPointF(17, 10));
    p.setPen(Stroke(kInk, 1.2));
    p.setBrush(kPaper);
    p.drawEllipse(QPointF(12, 16), 2, 1.6);
}

void DrawIdea(QPainter &p)
{
    QPainterPath bulb;
    bulb.moveTo(9, 15.5);
    bulb.cubicTo(4, 11.5, 6, 2.5, 12, 2.5);
    bulb.cubicTo(18, 2.5, 20, 11.5, 15, 15.5);
    bulb.closeSubpath();
    p.setPen(Outline());
    p.setBrush(kYellow);
    p.drawPath(bulb);
    p.setBrush(kGrey);
    p.drawRoundedRect(QRectF(9, 15.5, 6, 4.5), 1, 1);
    p.drawLine(QPointF(10.5, 21.5), QPointF(13.5, 21.5));
    p.setPen(Stroke(kPaper, 1.2));
    // The arc from 100 to 180 degrees is the upper left quarter of its circle, a highlight on the
    // glass; it has to follow the bulb's fill.
    p.drawArc(QRectF(8.5, 5.5, 5, 5), 100 * 16, 80 * 16);
}

void DrawLove(QPainter &p)
{
    QPainterPath heart;
    heart.moveTo(12, 20.5);
    // Both halves mirror each other about x 12, as 3 and 21 or 1.5 and 22.5 do; keep the pairs in
    // step.
    heart.cubicTo(3, 14, 1.5, 8, 5, 5);
    heart.cubicTo(8, 2.5, 11, 4.5, 12, 7);
    heart.cubicTo(13, 4.5, 16, 2.5, 19, 5);
    heart.cubicTo(22.5, 8, 21, 14, 12, 20.5);
    heart.closeSubpath();
    p.setPen(Stroke(kRed.darker(120), 1.2));
    p.setBrush(kRed);
    p.drawPath(heart);
}

// Ties an index to its drawing. The indexes must agree with the numbers TImagesStore returns, and
// an entry at 69 or above would also need a larger ImageCount, since the image lists are filled
// only below it.
struct TImageEntry
{
    int index;
    TImageDrawer drawer;
};

// clang-format off
const TImageEntry kImages[] = {
    {18, DrawFolder},        {19, DrawFolderOpen},   {20, DrawRecycleBin},
    {21, DrawContact},       {24, DrawCalendar},     {25, DrawDiary},
    {26, DrawEvent},         {27, DrawTask},         {35, DrawToday},
    {36, DrawNote},          {37, DrawPassword},     {39, DrawFavoriteURL},
    {43, DrawOptionsPage},   {44, DrawSearch},       {45, DrawStickyNote},
    {46, DrawSoftRegCode},   {47, DrawEmailAccount}, {48, DrawFTPAccount},
    {53, DrawCloudy},        {54, DrawPartlyCloudy}, {55, DrawFine},
    {56, DrawRain},          {57, DrawSnow},         {58, DrawHappy},
    {59, DrawSad},           {60, DrawDoubt},        {61, DrawSigh},
    {62, DrawIdea},          {63, DrawLove},         {64, DrawRootFolder},
    {65, DrawHighPriority},  {66, DrawLowPriority},  {67, DrawRecurrence},
    {68, DrawReminder},
};
// clang-format on

} // namespace

// Scans the table, so entry order is free and the first of any duplicates wins. Gaps such as 22
// and out-of-range values such as -1 fall through to nullptr.
TImageDrawer ImageDrawerAt(int index)
{
    for (const TImageEntry &entry : kImages) {
        if (entry.index == index)
            return entry.drawer;
    }
    return nullptr;
}
