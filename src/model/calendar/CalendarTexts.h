#pragma once
// The texts the calendar systems and calendar utilities show.

#include <QString>

namespace CalendarTexts {

QString GregorianName();
QString EasterName();
QString LunarName();

// Solar term 1 (小寒) .. 24 (冬至).
QString SolarTermName(int term);
// Month names by number 1-12 before the month suffix (正, 二 .. 十二).
QString LunarMonthNumberName(int month);
// Numerals 1-10 for day names.
QString LunarNumeral(int n);
QString HeavenlyStem(int index);  // 0-9
QString EarthlyBranch(int index); // 0-11
QString ZodiacAnimal(int index);  // 0-11, in branch order

QString LunarMonthFormat();    // "%s月"
QString LunarLeapFormat();     // "闰%s"
QString LunarYearFormat();     // "%s年"
QString LunarCyclicYearFormat(); // "%0:s%1:s年(%2:s)"
QString LunarDayFormat(int day); // the "初%s" / "十%s" / "廿%s" form of the day

} // namespace CalendarTexts
