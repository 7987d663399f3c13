#include "SchedulerPaint.h"

// The calendar's Office 2003 blue look.
const SchedulerPaint::TColors &SchedulerPaint::Colors()
{
    static const TColors colors{
        /* header        */ QColor(0xD5, 0xE4, 0xF8),
        /* headerText    */ QColor(0x00, 0x00, 0x00),
        /* headerToday   */ QColor(0xF9, 0xC0, 0x5C),
        /* headerLine    */ QColor(0x8D, 0xAE, 0xD9),
        /* workHours     */ QColor(0xFF, 0xFF, 0xD5),
        /* freeHours     */ QColor(0xFF, 0xF4, 0xBC),
        /* gridLine      */ QColor(0xF2, 0xD8, 0x8C),
        /* halfHourLine  */ QColor(0xF8, 0xEA, 0xBE),
        /* allDayBand    */ QColor(0xC6, 0xD7, 0xF0),
        /* itemDefault   */ QColor(0xFF, 0xFF, 0xFF),
        /* itemBorder    */ QColor(0x5D, 0x7F, 0xB5),
        /* itemText      */ QColor(0x00, 0x00, 0x00),
        /* selection     */ QColor(0x31, 0x6A, 0xC5),
        /* today         */ QColor(0xE4, 0x7A, 0x12),
        /* monthCell     */ QColor(0xFF, 0xFF, 0xFF),
        /* monthOther    */ QColor(0xF4, 0xF7, 0xFC),
        /* monthDayBand  */ QColor(0xE8, 0xEF, 0xFA),
        /* busyBar       */ QColor(0x31, 0x6A, 0xC5),
    };
    return colors;
}
