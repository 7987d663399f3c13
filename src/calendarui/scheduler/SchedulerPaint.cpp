/*
 * Draws what the scheduler shows: date headers, day bands, items and "more" marks, and builds the
 * texts of item hints. An item is done in two steps: LookOf settles colours, marks, text and
 * positions, and PaintItem only draws that result, so a view can keep looks between repaints.
 * Header and band texts are also passed to an optional sink, in full even where the drawn text is
 * shortened. Laid-out lines and glyphs are cached for the whole process.
 */
#include "SchedulerPaint.h"

#include "images/ImagesStore.h"
#include "SchedulerItem.h"
#include "YcCxSchedulerDrawExtender.h"
#include "util/ycDateUtils.h"

#include <QCache>
#include <QHash>
#include <QLocale>
#include <QObject>
#include <QPainter>
#include <QStaticText>

namespace SchedulerPaint {

QColor ItemColor(const TSchedulerItem &item)
{
    // Must come before the split into bytes: the two special values would otherwise come out as
    // white and black.
    if (item.HasDefaultColor())
        return Colors().itemDefault;
    const int c = item.LabelColor();
    // Red is in the lowest byte, so 0x0000FF is pure red and 0xFF0000 pure blue.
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
    // Each line costs 1, so up to 4000 are kept and then the least recently used go. The returned
    // reference may die with a later insert, so a caller has to copy it at once, as LookOf does.
    static auto *cache = new QCache<QString, QStaticText>(4000);
    // The separator keeps width and text apart; without it, width 1 with text "23" and width 12
    // with text "3" would share a key.
    const QString key = font.key() + QChar(0x1F) + QString::number(width) + QChar(0x1F) + text;
    if (const QStaticText *hit = cache->object(key))
        return *hit;
    auto *line = new QStaticText(QFontMetrics(font).elidedText(text, Qt::ElideRight, width));
    // Set before the layout is prepared; otherwise a caption that looks like HTML would be laid
    // out as rich text.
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
    // Without extra text the caption stands alone. A right-aligned caption leaves the left side to
    // the extra text; with other alignments the two are joined into one string, extra text first,
    // and shortened together.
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
    // Measured in bold because the number is drawn bold. The extra text's rectangle is cut by this
    // width, so it is shortened before it reaches the number.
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
    // Puts the caller's font back; the pen stays at the header text colour.
    p.setFont(old);
}

QString TimeGridDayCaption(TDateTime date, const QString &caption)
{
    QString hookText;
    GetSchedulerDrawExtenderText(true, true, false, hookText, date);
    // Here the extra text follows the caption, while DrawDateHeader puts it in front when it joins
    // the two.
    return hookText.isEmpty() ? caption : caption + QLatin1Char(' ') + hookText;
}

QString StartTimePrefix(TDateTime start)
{
    // Made by hand: a locale format per bar is a good part of a busy month's paint.
    const qint64 minutes = SplitDateTime(start).msecs / 60000;
    // 545 minutes give 9 and 5, written as "09:05 " with a space to part it from the caption.
    // Seconds are dropped, not rounded.
    const int h = int(minutes / 60), m = int(minutes % 60);
    const QChar text[] = {QChar('0' + h / 10), QChar('0' + h % 10), QChar(':'), QChar('0' + m / 10), QChar('0' + m % 10),
                          QChar(' ')};
    return QString(text, 6);
}

namespace {

// The image store's glyph at a size, drawn once.
const QPixmap &Glyph(int index, int size)
{
    static QHash<int, QPixmap> cache;
    // Unique while sizes stay below 1000; PlaceMarks asks for 12 at most. A later insert can move
    // the entries, so the returned reference is to be copied at once.
    const int key = index * 1000 + size;
    auto it = cache.find(key);
    if (it == cache.end())
        it = cache.insert(key, TImagesStore::Image(index, size));
    return *it;
}

// The item's marks right-aligned in rect, reminder outermost; gives the width they take.
int PlaceMarks(TItemLook &look, const QRect &rect, const TSchedulerItem &item)
{
    const int size = std::min(12, rect.height() - 2);
    // A rectangle less than 8 pixels high shows no marks, and its text keeps the full width.
    if (size < 6 || (!item.Recurring() && !item.Reminder()))
        return 0;
    int x = rect.right() - size - 2;
    const int y = rect.top() + std::min(2, (rect.height() - size) / 2);
    for (const auto &[shown, index] : {std::pair{item.Reminder(), TImagesStore::ReminderImageIndex()},
                                       std::pair{item.Recurring(), TImagesStore::RecurrenceImageIndex()}}) {
        if (!shown)
            continue;
        look.marks[look.markCount] = Glyph(index, size);
        look.markPos[look.markCount++] = QPoint(x, y);
        x -= size + 2;
    }
    // The loop leaves x at the next free place, so one step is taken back: with 12-pixel marks
    // this gives 14 for one and 28 for two.
    return rect.right() - x - size - 2;
}

// A small arrow at a bar's end saying that it runs on into the next or
// from the previous week.
void DrawContinuation(QPainter &p, const QRect &rect, bool right)
{
    const int mid = rect.center().y(), h = std::min(4, rect.height() / 3);
    const int tip = right ? rect.right() - 2 : rect.left() + 2;
    const int base = right ? tip - h - 1 : tip + h + 1;
    p.setPen(Qt::NoPen);
    p.setBrush(Colors().itemBorder);
    p.drawPolygon(QPolygon({QPoint(tip, mid), QPoint(base, mid - h), QPoint(base, mid + h)}));
    p.setBrush(Qt::NoBrush);
}

} // namespace

TItemLook LookOf(const QFont &font, const QRect &rect, const TSchedulerItem &item, const QString &prefix, int ends)
{
    TItemLook look;
    look.rect = rect;
    look.fill = ItemColor(item);
    look.busy = item.State() == TSchedulerItem::StateBusy;
    look.ends = ends;
    // Each arrow reserves 7 pixels at its end. The marks are placed inside the right arrow, and
    // the text gets what is left after both.
    const int leftArrow = ends & ContinuesLeft ? 7 : 0, rightArrow = ends & ContinuesRight ? 7 : 0;
    const int marks = PlaceMarks(look, rect.adjusted(0, 0, -rightArrow, 0), item);
    look.text = prefix + item.Caption();
    if (!item.Location().isEmpty())
        look.text += QStringLiteral(" (%1)").arg(item.Location());
    look.textRect = rect.adjusted(8 + leftArrow, 1, -3 - rightArrow - marks, -1);
    const QFontMetrics metrics(font);
    // With less than two lines of height the text becomes one cached, shortened line centred
    // vertically; a taller item keeps its full text, which is wrapped when painted.
    look.oneLine = look.textRect.height() < 2 * metrics.height();
    if (look.oneLine) {
        look.line = ElidedLine(font, look.text, look.textRect.width());
        look.linePos = QPointF(look.textRect.left(), look.textRect.top() + (look.textRect.height() - metrics.height()) / 2.0);
    }
    return look;
}

void PaintItem(QPainter &p, const TItemLook &look, bool selected)
{
    const TColors &c = Colors();
    const QRect &rect = look.rect;
    p.fillRect(rect, look.fill);
    if (look.busy)
        p.fillRect(QRect(rect.left(), rect.top(), 5, rect.height()), c.busyBar);
    p.setPen(QPen(selected ? Qt::black : c.itemBorder, selected ? 2 : 1));
    // An outline with a one-pixel pen reaches one pixel past the rectangle's size, so it is made
    // smaller to stay on the filled area.
    p.drawRect(rect.adjusted(0, 0, -1, -1));
    // Moved right by the 5 pixels of the busy bar, so that the arrow does not lie on it.
    if (look.ends & ContinuesLeft)
        DrawContinuation(p, rect.adjusted(5, 0, 0, 0), false);
    if (look.ends & ContinuesRight)
        DrawContinuation(p, rect, true);
    for (int i = 0; i < look.markCount; ++i)
        p.drawPixmap(look.markPos[i], look.marks[i]);
    p.setPen(c.itemText);
    if (look.oneLine)
        p.drawStaticText(look.linePos, look.line);
    else
        p.drawText(look.textRect, int(Qt::AlignLeft | Qt::AlignTop | Qt::TextWordWrap), look.text);
}

void DrawItem(QPainter &p, const QRect &rect, const TSchedulerItem &item, bool selected, const QString &prefix, int ends)
{
    // Does both steps at once for a caller that keeps no look; the painter's current font decides
    // the layout.
    PaintItem(p, LookOf(p.font(), rect, item, prefix, ends), selected);
}

QRect MoreMarkRect(const QRect &cell)
{
    // The month view also uses this rectangle for hit tests and to find where its bar rows must
    // end, so a change here moves all of them together.
    return QRect(cell.right() - 18, cell.bottom() - 12, 17, 11);
}

void DrawMoreMark(QPainter &p, const QRect &cell)
{
    const QRect mark = MoreMarkRect(cell);
    const QPoint tip(mark.center().x(), mark.bottom() - 2);
    // y grows downwards, so the base 6 pixels above the tip makes the arrow point down.
    const QPolygon arrow({tip, tip + QPoint(-5, -6), tip + QPoint(5, -6)});
    p.setPen(Qt::NoPen);
    p.setBrush(Colors().itemBorder);
    p.drawPolygon(arrow);
    p.setBrush(Qt::NoBrush);
}

namespace {

QString TimeSpanText(const TSchedulerItem &item)
{
    const QLocale locale;
    const QDateTime start = DateTimeToQDateTime(item.Start()), finish = DateTimeToQDateTime(item.Finish());
    const auto date = [&](qint64 day) { return locale.toString(DateTimeToQDate(TDateTime(day)), QLocale::ShortFormat); };
    const auto time = [&](const QDateTime &t) { return locale.toString(t.time(), TDateUtils::GetShortTimeFormat(locale)); };
    // Midnight to midnight reads as whole days even without the all-day flag. The finish must be
    // later than the start, or an item of no length at midnight would be called all day.
    const bool wholeDays = item.AllDayEvent() || (item.Finish() > item.Start() && start.time() == QTime(0, 0) &&
                                                  finish.time() == QTime(0, 0));
    if (wholeDays && item.FirstDay() == item.LastDay())
        return QObject::tr("%1, all day").arg(date(item.FirstDay()));
    // Uses the last covered day and not the finish, which is exclusive: from 00:00 on day 5 to
    // 00:00 on day 7 reads as days 5 to 6.
    if (wholeDays)
        return QObject::tr("%1 \u2013 %2, all day").arg(date(item.FirstDay()), date(item.LastDay()));
    if (item.FirstDay() == item.LastDay())
        return QStringLiteral("%1, %2 \u2013 %3").arg(date(item.FirstDay()), time(start), time(finish));
    return QStringLiteral("%1 %2 \u2013 %3 %4").arg(date(item.FirstDay()), time(start), date(item.LastDay()), time(finish));
}

} // namespace

QStringList ItemHintLines(const TSchedulerItem &item)
{
    QStringList lines{TimeSpanText(item), item.Caption()};
    if (!item.Location().isEmpty())
        lines << QObject::tr("Location: %1").arg(item.Location());
    if (item.Recurring())
        lines << QObject::tr("Repeats");
    return lines;
}

QString ItemHint(const TSchedulerItem &item)
{
    QStringList lines = ItemHintLines(item);
    // Escaping comes before the tags are added, so a "<" in a caption shows as typed while the
    // hint's own bold and line breaks still work.
    for (QString &line : lines)
        line = line.toHtmlEscaped();
    lines[1] = QStringLiteral("<b>%1</b>").arg(lines[1]);
    return QStringLiteral("<qt>%1</qt>").arg(lines.join(QStringLiteral("<br>")));
}

} // namespace SchedulerPaint
