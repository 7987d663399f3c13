#pragma once
// What the date editors share: their empty date, their buttons, and how a
// Gregorian date reads and is read as text.

#include "util/ycDateTime.h"

#include <QFlags>
#include <QString>

// The date editors' own empty date (the model's is 3,000,000.0).
inline constexpr TDateTime EmptyEditDate = -700000.0;

enum TycDateButton { dbClear = 0x1, dbToday = 0x2 };
Q_DECLARE_FLAGS(TycDateButtons, TycDateButton)
Q_DECLARE_OPERATORS_FOR_FLAGS(TycDateButtons)

class TycDateText
{
public:
    TycDateText() = delete;

    // The locale's short date format with the year in four digits, so that
    // what is shown reads back as the same day.
    static QString ShortFormat();
    // Empty for the empty date.
    static QString Format(TDateTime date);
    // The forms people type in the user's locale (TycDateTextReader). False
    // when the text names no day from year 100 on.
    static bool TryParse(const QString &text, TDateTime &date);
    // A date written in the short format, as a person would type one: the
    // last day of this year.
    static QString Example();
    // The limits of the date library, without time: 0100-01-01 and 9999-12-31.
    static TDateTime LibraryMinDate();
    static TDateTime LibraryMaxDate();
};
