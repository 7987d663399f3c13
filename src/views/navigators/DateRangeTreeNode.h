#pragma once
// A node of the diary's date-range tree. Its 32-bit value holds a year in the
// high 16 bits (0 for the fixed ranges) and in the low 16 bits a month 1-12
// (0 for a year node) or, without a year, the kind of fixed range.

#include "util/ycDateTime.h"

#include <QTreeWidgetItem>
#include <QtGlobal>

class TycConnectionBase;

class TDateRangeTreeNode : public QTreeWidgetItem
{
public:
    enum TFixedKind { drkAll = 0, drkToday = 1, drkCurrentMonth = 2, drkCurrentYear = 3, drkLast7Days = 4,
                      drkLast30Days = 5 };
    static constexpr int FixedKindCount = 6;

    explicit TDateRangeTreeNode(quint32 value);

    quint32 Value() const { return m_value; }

    static quint32 FixedValue(TFixedKind kind) { return quint32(kind); }
    static quint32 YearValue(int year) { return quint32(year) << 16; }
    static quint32 MonthValue(int year, int month) { return YearValue(year) | quint32(month); }
    static int YearOf(quint32 value) { return int(value >> 16); }
    static int LowOf(quint32 value) { return int(value & 0xFFFF); }

    static QString Caption(quint32 value);
    // False for the root: all entries. Otherwise the first day and the day
    // after the last day of the range, seen from today.
    static bool DateRange(quint32 value, TDateTime today, TDateTime &first, TDateTime &dayAfterLast);
    // Empty for the root; the dates in the connection's own literals.
    static QString Condition(quint32 value, TDateTime today, const TycConnectionBase &connection);

private:
    quint32 m_value;
};
