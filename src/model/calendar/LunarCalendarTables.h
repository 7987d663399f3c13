#pragma once
// The packed tables behind the Chinese lunar calendar (lunar years 1901-2050).

#include <QtGlobal>

inline constexpr int LunarFirstYear = 1901;
inline constexpr int LunarLastYear = 2050;
inline constexpr int LunarYearCount = LunarLastYear - LunarFirstYear + 1;

extern const quint16 LunarMonthLengths[LunarYearCount];
extern const quint8 LunarLeapMonths[LunarYearCount / 2];
extern const quint8 SolarTermDays[LunarYearCount * 12];
