#pragma once
// The weather-or-mood icon of a diary entry.

#include <QList>
#include <QString>

// A value of a fixed choice with its caption and image, for the image combo
// boxes of views and editors.
struct TChoiceItem
{
    QString caption;
    int value = 0;
    int imageIndex = -1;
};

inline constexpr int DiaryIconKindCount = 12; // 0 (no icon) .. 11

bool IsValidDiaryIconKind(int kind);

class TDiaryUtils
{
public:
    TDiaryUtils() = delete;

    // The twelve kinds; the image index is the kind.
    static QList<TChoiceItem> IconKindItems();
    // A kind outside 0 .. 11 is an assertion failure.
    static QString GetIconKindText(int kind);
    // For importing: the kind a text names, 0 when it names none. A text
    // equal to a caption (letter case ignored) or holding the English word
    // (letter case kept) names that kind; "Partly Cloudy" before "Cloudy".
    static int ParseIconKind(const QString &text);
};
