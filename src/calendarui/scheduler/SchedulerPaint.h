#pragma once
// Drawing pieces the views share: colours, item boxes and the date headers
// that carry the draw-extender text.

#include "util/ycDateTime.h"

#include <QColor>
#include <QPixmap>
#include <QPointF>
#include <QStaticText>
#include <QRect>
#include <QString>
#include <QStringList>
#include <functional>

class QPainter;
class TSchedulerItem;

namespace SchedulerPaint {

struct TColors
{
    QColor header, headerText, headerToday, headerLine;
    QColor workHours, freeHours, gridLine, halfHourLine;
    QColor allDayBand, itemDefault, itemBorder, itemText, selection, today;
    QColor monthCell, monthOtherMonth, monthDayBand, busyBar;
};
const TColors &Colors();

QColor ItemColor(const TSchedulerItem &item);

// Records what a header or cell drew: text, alignment and rectangle.
using TTextSink = std::function<void(const QString &text, Qt::Alignment alignment, const QRect &rect)>;

// A date header: the caption with the hook's text for the date (flags true,
// true, false). A right-aligned caption gets the hook text as a second,
// left-aligned text; any other alignment one joined text.
void DrawDateHeader(QPainter &p, const QRect &rect, TDateTime date, const QString &caption,
                    Qt::Alignment alignment, bool today, const TTextSink &sink);
// The day-number band of a month cell: hook text (flags false, true, true)
// left, day number right.
void DrawMonthDayBand(QPainter &p, const QRect &band, TDateTime date, const QString &dayNumber, bool today,
                      const TTextSink &sink);
// The caption of a day on the time grid's day scale: caption, then blank and hook text.
QString TimeGridDayCaption(TDateTime date, const QString &caption);

// "HH:mm " of an item's start, put before its caption where the view shows no hours.
QString StartTimePrefix(TDateTime start);

// Which ends of a bar run on beyond what is drawn of it.
enum TBarEnd { BarEndsClosed = 0, ContinuesLeft = 1, ContinuesRight = 2 };

// What an item box shows, worked out once: a view that keeps its layout
// keeps this too, and its repaint only draws.
struct TItemLook
{
    QRect rect;
    QColor fill;
    bool busy = false;
    int ends = 0;
    QRect textRect;
    QString text;
    bool oneLine = true;
    QStaticText line;
    QPointF linePos;
    QPixmap marks[2];
    QPoint markPos[2];
    int markCount = 0;
};
TItemLook LookOf(const QFont &font, const QRect &rect, const TSchedulerItem &item, const QString &prefix, int ends);
void PaintItem(QPainter &p, const TItemLook &look, bool selected);

// An item box: colour, busy bar at the left, caption (and place) clipped,
// the recurrence and reminder marks at the right, and an arrow at an end
// that continues beyond the box.
void DrawItem(QPainter &p, const QRect &rect, const TSchedulerItem &item, bool selected, const QString &prefix,
              int ends = BarEndsClosed);
// Where a cell's "more" mark is drawn and clicked.
QRect MoreMarkRect(const QRect &cell);
// A mark that more items are on a day than fit.
void DrawMoreMark(QPainter &p, const QRect &cell);

// The hint of an item, a line each: time span, subject, place, "Repeats".
QStringList ItemHintLines(const TSchedulerItem &item);
// The same as rich text for a tooltip, the record's texts escaped.
QString ItemHint(const TSchedulerItem &item);

} // namespace SchedulerPaint
