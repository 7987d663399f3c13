/*
 * Serves the calendar words from constant UTF-8 tables through one bounds-checked lookup. Numbers
 * that people count from 1 (terms, months, numerals) are shifted down by one first, while stems,
 * branches and animals are already indexed from 0. The format functions return patterns only; the
 * caller fills in the words.
 */
#include "CalendarTexts.h"

#include "util/ycException.h"

#include <array>

namespace {

// clang-format off
const std::array<const char *, 24> SolarTerms = {
    "小寒", "大寒", "立春", "雨水", "惊蛰", "春分",
    "清明", "谷雨", "立夏", "小满", "芒种", "夏至",
    "小暑", "大暑", "立秋", "处暑", "白露", "秋分",
    "寒露", "霜降", "立冬", "小雪", "大雪", "冬至",
};

// Separate from Numerals because the first month is 正, not 一, and the list runs on to twelve.
const std::array<const char *, 12> MonthNumbers = {
    "正", "二", "三", "四", "五", "六", "七", "八", "九", "十", "十一", "十二",
};

const std::array<const char *, 10> Numerals = {
    "一", "二", "三", "四", "五", "六", "七", "八", "九", "十",
};

const std::array<const char *, 10> Stems = {
    "甲", "乙", "丙", "丁", "戊", "己", "庚", "辛", "壬", "癸",
};

const std::array<const char *, 12> Branches = {
    "子", "丑", "寅", "卯", "辰", "巳", "午", "未", "申", "酉", "戌", "亥",
};

// Runs parallel to Branches, so one index serves both: 4 gives 辰 and 龙.
const std::array<const char *, 12> Animals = {
    "鼠", "牛", "虎", "兔", "龙", "蛇", "马", "羊", "猴", "鸡", "狗", "猪",
};
// clang-format on

template <std::size_t N>
QString Pick(const std::array<const char *, N> &texts, int index)
{
    // Term 24 arrives here as index 23; a term of 0 arrives as -1 and fails.
    YC_ASSERT(index >= 0 && index < int(N));
    return QString::fromUtf8(texts[std::size_t(index)]);
}

} // namespace

namespace CalendarTexts {

QString GregorianName() { return QStringLiteral("Gregorian"); }
QString EasterName() { return QStringLiteral("Easter"); }
QString LunarName() { return QString::fromUtf8("农历"); }

QString SolarTermName(int term) { return Pick(SolarTerms, term - 1); }
QString LunarMonthNumberName(int month) { return Pick(MonthNumbers, month - 1); }
QString LunarNumeral(int n) { return Pick(Numerals, n - 1); }
QString HeavenlyStem(int index) { return Pick(Stems, index); }
QString EarthlyBranch(int index) { return Pick(Branches, index); }
QString ZodiacAnimal(int index) { return Pick(Animals, index); }

QString LunarMonthFormat() { return QString::fromUtf8("%s月"); }
QString LunarLeapFormat() { return QString::fromUtf8("闰%s"); }
QString LunarYearFormat() { return QString::fromUtf8("%s年"); }
QString LunarCyclicYearFormat() { return QString::fromUtf8("%0:s%1:s年(%2:s)"); }

// Day 15 gives "十%s", to be filled with numeral 5, and day 10 gives "初%s" with numeral 10. Days 20
// and 30 are complete words without a placeholder.
QString LunarDayFormat(int day)
{
    if (day <= 10)
        return QString::fromUtf8("初%s");
    if (day < 20)
        return QString::fromUtf8("十%s");
    if (day == 20)
        return QString::fromUtf8("二十");
    if (day < 30)
        return QString::fromUtf8("廿%s");
    return QString::fromUtf8("三十");
}

} // namespace CalendarTexts
