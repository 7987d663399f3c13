/*
 * Paints a fixed table of faces into small transparent images and hands them out by table
 * position. The first call that needs an image paints all of them, and the list is kept for the
 * rest of the run; the image list is built from it in the same order. Because that one holds
 * pixmaps, it must not be asked for before the GUI application object exists.
 */
#include "ycRichEmoticons.h"

#include "databound/ycDBColorImageComboBox.h"

#include <QPainter>
#include <QPainterPath>

namespace {

// The table names eyes and mouths by enumerator, so the order within these two enums carries no
// meaning.
enum TEyes { eyOpen, eyWink, eyClosed, eyWide, eyHearts };
enum TMouth { moSmile, moGrin, moSad, moFlat, moOpen, moTongue, moKiss, moWavy };

struct TFace
{
    // Red, green and blue only: QColor::fromRgb ignores the alpha bits and paints the face opaque.
    QRgb color;
    TEyes eyes;
    TMouth mouth;
};

// Stored documents refer to the faces by their position here.
const TFace kFaces[] = {
    {0xFFD84A, eyOpen, moSmile},   {0xFFD84A, eyOpen, moGrin},    {0xFFD84A, eyWink, moSmile},
    {0xFFD84A, eyOpen, moSad},     {0xFFD84A, eyWide, moOpen},    {0xFFD84A, eyOpen, moTongue},
    {0xFFD84A, eyClosed, moGrin},  {0xFFD84A, eyOpen, moFlat},    {0xFF9A7A, eyClosed, moKiss},
    {0xFFD84A, eyHearts, moSmile}, {0xF06A4A, eyOpen, moFlat},    {0xFFD84A, eyClosed, moFlat},
    {0x9AD0F0, eyOpen, moWavy},    {0xFFD84A, eyWide, moWavy},    {0xB8E08A, eyOpen, moSad},
    {0xFFD84A, eyWink, moTongue},
};

// The eyes and mouths are drawn at fixed coordinates for this size, centred on x = 10. Another
// value would resize the disc but leave the features where they are.
constexpr int kSize = 20;

// The side matters only to the wink, which closes the right eye and leaves the left one open.
void DrawEye(QPainter &p, TEyes eyes, QPointF at, bool right)
{
    p.setPen(QPen(Qt::black, 1.4));
    p.setBrush(Qt::black);
    switch (eyes) {
    case eyOpen:
        p.drawEllipse(at, 1.2, 1.8);
        break;
    case eyWink:
        if (right)
            p.drawLine(at + QPointF(-1.8, 0), at + QPointF(1.8, 0));
        else
            p.drawEllipse(at, 1.2, 1.8);
        break;
    case eyClosed:
        p.setBrush(Qt::NoBrush);
        // Qt counts angles in sixteenths of a degree, counterclockwise from three o'clock, so this
        // is the upper half of the ellipse.
        p.drawArc(QRectF(at.x() - 2, at.y() - 1.5, 4, 3), 0, 180 * 16);
        break;
    case eyWide:
        p.setBrush(Qt::white);
        p.drawEllipse(at, 2.0, 2.4);
        p.setBrush(Qt::black);
        p.drawEllipse(at, 0.8, 0.8);
        break;
    case eyHearts:
        // Without a pen the two circles and the triangle merge into one heart, with no outlines
        // between them.
        p.setPen(Qt::NoPen);
        p.setBrush(QColor(0xD0, 0x20, 0x30));
        p.drawEllipse(at + QPointF(-1, -0.8), 1.2, 1.2);
        p.drawEllipse(at + QPointF(1, -0.8), 1.2, 1.2);
        p.drawPolygon(QPolygonF({at + QPointF(-2.2, -0.4), at + QPointF(2.2, -0.4), at + QPointF(0, 2.4)}));
        break;
    }
}

void DrawMouth(QPainter &p, TMouth mouth)
{
    // The painter comes straight from DrawEye, which may have left it without a pen and with a red
    // brush, so both are set anew.
    p.setPen(QPen(Qt::black, 1.3));
    p.setBrush(Qt::NoBrush);
    switch (mouth) {
    case moSmile:
        // From 200 to 340 degrees the arc passes the bottom, so the corners point up; moSad runs
        // from 20 to 160 over the top.
        p.drawArc(QRectF(5.5, 7.5, 9, 7), 200 * 16, 140 * 16);
        break;
    case moGrin:
        p.setBrush(Qt::white);
        p.drawChord(QRectF(5, 8, 10, 7), 180 * 16, 180 * 16);
        break;
    case moSad:
        p.drawArc(QRectF(6, 12.5, 8, 5), 20 * 16, 140 * 16);
        break;
    case moFlat:
        p.drawLine(QPointF(6.5, 13.5), QPointF(13.5, 13.5));
        break;
    case moOpen:
        p.setBrush(QColor(0x60, 0x10, 0x10));
        p.drawEllipse(QPointF(10, 13.5), 2.2, 2.6);
        break;
    case moTongue:
        p.drawLine(QPointF(6.5, 12.5), QPointF(13.5, 12.5));
        p.setBrush(QColor(0xE0, 0x50, 0x60));
        p.drawChord(QRectF(8, 10.5, 5, 5.5), 180 * 16, 180 * 16);
        break;
    case moKiss:
        // Two right halves of ellipses, one above the other, form pursed lips shaped like a 3.
        p.drawArc(QRectF(8.5, 11, 3, 2.5), 270 * 16, 180 * 16);
        p.drawArc(QRectF(8.5, 13.2, 3, 2.5), 270 * 16, 180 * 16);
        break;
    case moWavy: {
        QPainterPath path(QPointF(6, 14));
        path.cubicTo(QPointF(8, 12), QPointF(9, 16), QPointF(10, 14));
        path.cubicTo(QPointF(11, 12), QPointF(12, 16), QPointF(14, 14));
        p.drawPath(path);
        break;
    }
    }
}

QImage PaintFace(const TFace &face)
{
    QImage image(kSize, kSize, QImage::Format_ARGB32_Premultiplied);
    // A new QImage holds undefined pixels, and the corners outside the disc are not painted.
    image.fill(Qt::transparent);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(QColor(0x80, 0x60, 0x10), 1));
    p.setBrush(QColor::fromRgb(face.color));
    // The margin of one pixel leaves room for the outline and its smoothed edge.
    p.drawEllipse(QRectF(1, 1, kSize - 2, kSize - 2));
    DrawEye(p, face.eyes, QPointF(7, 8), false);
    DrawEye(p, face.eyes, QPointF(13, 8), true);
    DrawMouth(p, face.mouth);
    return image;
}

const QList<QImage> &Faces()
{
    static const QList<QImage> faces = [] {
        QList<QImage> list;
        for (const TFace &face : kFaces)
            list.append(PaintFace(face));
        return list;
    }();
    return faces;
}

} // namespace

int TycRichEmoticons::Count()
{
    return int(std::size(kFaces));
}

QImage TycRichEmoticons::Image(int index)
{
    // The range is checked before at(), which requires a valid index; with the 16 faces here, -1
    // and 16 both give a null image.
    return index >= 0 && index < Count() ? Faces().at(index) : QImage();
}

const TycImageList &TycRichEmoticons::ImageList()
{
    static const TycImageList list = [] {
        TycImageList images(QSize(kSize, kSize));
        for (const QImage &face : Faces())
            images.Add(QPixmap::fromImage(face));
        return images;
    }();
    return list;
}
