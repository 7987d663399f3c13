#pragma once
// Drawing pieces the views share: colours, item boxes and the date headers
// that carry the draw-extender text.

#include "ycDateTime.h"

#include <QColor>
#include <QRect>
#include <QString>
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

// An item box: colour, busy bar at the left, caption (and place) clipped.
void DrawItem(QPainter &p, const QRect &rect, const TSchedulerItem &item, bool selected, const QString &prefix);
// A small mark that more items are on a day than fit.
void DrawMoreMark(QPainter &p, const QRect &cell);

} // namespace SchedulerPaint
