#include "SchedulerPaint.h"

#include "SchedulerItem.h"
#include "YcCxSchedulerDrawExtender.h"

#include <QCache>
#include <QPainter>
#include <QStaticText>

namespace SchedulerPaint {

QColor ItemColor(const TSchedulerItem &item)
{
    if (item.HasDefaultColor())
        return Colors().itemDefault;
    const int c = item.LabelColor();
    return QColor(c & 0xFF, (c >> 8) & 0xFF, (c >> 16) & 0xFF);
}

namespace {

void DrawText(QPainter &p, const QRect &rect, Qt::Alignment alignment, const QString &text, const TTextSink &sink)
{
    const QString shown = p.fontMetrics().elidedText(text, Qt::ElideRight, rect.width());
    p.drawText(rect, int(alignment | Qt::AlignVCenter), shown);
    if (sink)
        sink(text, alignment, rect);
}

// Item captions repeat from paint to paint, and a series shows the same one
// on every day: their laid-out lines are kept, keyed by font, width and text.
// Never freed, so that no glyph data outlives the application's fonts.
const QStaticText &ElidedLine(const QFont &font, const QString &text, int width)
{
    static auto *cache = new QCache<QString, QStaticText>(4000);
    const QString key = font.key() + QChar(0x1F) + QString::number(width) + QChar(0x1F) + text;
    if (const QStaticText *hit = cache->object(key))
        return *hit;
    auto *line = new QStaticText(QFontMetrics(font).elidedText(text, Qt::ElideRight, width));
    line->setTextFormat(Qt::PlainText);
    line->prepare(QTransform(), font);
    cache->insert(key, line);
    return *line;
}

} // namespace

void DrawDateHeader(QPainter &p, const QRect &rect, TDateTime date, const QString &caption,
                    Qt::Alignment alignment, bool today, const TTextSink &sink)
{
    const TColors &c = Colors();
    p.fillRect(rect, today ? c.headerToday : c.header);
    p.setPen(c.headerLine);
    p.drawLine(rect.bottomLeft(), rect.bottomRight());
    p.drawLine(rect.topRight(), rect.bottomRight());
    QString hookText;
    GetSchedulerDrawExtenderText(true, true, false, hookText, date);
    const QRect textRect = rect.adjusted(4, 0, -4, 0);
    p.setPen(c.headerText);
    if (hookText.isEmpty()) {
        DrawText(p, textRect, alignment, caption, sink);
    } else if (alignment & Qt::AlignRight) {
        DrawText(p, textRect, Qt::AlignLeft, hookText, sink);
        DrawText(p, textRect, Qt::AlignRight, caption, sink);
    } else {
        DrawText(p, textRect, alignment, hookText + QLatin1Char(' ') + caption, sink);
    }
}

void DrawMonthDayBand(QPainter &p, const QRect &band, TDateTime date, const QString &dayNumber, bool today,
                      const TTextSink &sink)
{
    const TColors &c = Colors();
    p.fillRect(band, today ? c.headerToday : c.monthDayBand);
    QString hookText;
    GetSchedulerDrawExtenderText(false, true, true, hookText, date);
    const QRect textRect = band.adjusted(3, 0, -3, 0);
    p.setPen(c.headerText);
    QFont bold = p.font();
    bold.setBold(true);
    const int numberWidth = QFontMetrics(bold).horizontalAdvance(dayNumber) + 6;
    if (!hookText.isEmpty()) {
        QFont small = p.font();
        p.setPen(QColor(0x55, 0x55, 0x55));
        DrawText(p, textRect.adjusted(0, 0, -numberWidth, 0), Qt::AlignLeft, hookText, sink);
        p.setFont(small);
        p.setPen(c.headerText);
    }
    const QFont old = p.font();
    p.setFont(bold);
    DrawText(p, textRect, Qt::AlignRight, dayNumber, sink);
    p.setFont(old);
}

QString TimeGridDayCaption(TDateTime date, const QString &caption)
{
    QString hookText;
    GetSchedulerDrawExtenderText(true, true, false, hookText, date);
    return hookText.isEmpty() ? caption : caption + QLatin1Char(' ') + hookText;
}

QString StartTimePrefix(TDateTime start)
{
    // Made by hand: a locale format per bar is a good part of a busy month's paint.
    const qint64 minutes = SplitDateTime(start).msecs / 60000;
    const int h = int(minutes / 60), m = int(minutes % 60);
    const QChar text[] = {QChar('0' + h / 10), QChar('0' + h % 10), QChar(':'), QChar('0' + m / 10), QChar('0' + m % 10),
                          QChar(' ')};
    return QString(text, 6);
}

void DrawItem(QPainter &p, const QRect &rect, const TSchedulerItem &item, bool selected, const QString &prefix)
{
    const TColors &c = Colors();
    p.fillRect(rect, ItemColor(item));
    if (item.State() == TSchedulerItem::StateBusy)
        p.fillRect(QRect(rect.left(), rect.top(), 5, rect.height()), c.busyBar);
    p.setPen(QPen(selected ? Qt::black : c.itemBorder, selected ? 2 : 1));
    p.drawRect(rect.adjusted(0, 0, -1, -1));
    QString text = prefix + item.Caption();
    if (!item.Location().isEmpty())
        text += QStringLiteral(" (%1)").arg(item.Location());
    p.setPen(c.itemText);
    const QRect textRect = rect.adjusted(8, 1, -3, -1);
    const bool oneLine = textRect.height() < 2 * p.fontMetrics().height();
    if (oneLine) {
        const QStaticText &line = ElidedLine(p.font(), text, textRect.width());
        const double top = textRect.top() + (textRect.height() - p.fontMetrics().height()) / 2.0;
        p.drawStaticText(QPointF(textRect.left(), top), line);
    } else {
        p.drawText(textRect, int(Qt::AlignLeft | Qt::AlignTop | Qt::TextWordWrap), text);
    }
}

void DrawMoreMark(QPainter &p, const QRect &cell)
{
    const QPoint tip(cell.right() - 8, cell.bottom() - 3);
    const QPolygon arrow({tip, tip + QPoint(-5, -6), tip + QPoint(5, -6)});
    p.setPen(Qt::NoPen);
    p.setBrush(Colors().itemBorder);
    p.drawPolygon(arrow);
    p.setBrush(Qt::NoBrush);
}

} // namespace SchedulerPaint
