/*
 * Gives each diary icon kind its caption and finds the kind again in imported text, both from one
 * table of English words in which the position is the kind.
 */
#include "ycDiaryUtils.h"

#include "util/ycException.h"

#include <QCoreApplication>

namespace {

// Kind, English word; the caption is the word's translation.
const char *const IconKindWords[DiaryIconKindCount] = {
    "",      "Cloudy", "Partly Cloudy", "Fine", "Rain", "Snow",
    "Happy", "Sad",    "Doubt",         "Sigh", "Idea", "Love",
};

QString Caption(int kind)
{
    if (kind == 0)
        return {};
    return QCoreApplication::translate("ycDiary", IconKindWords[kind]);
}

// With English captions, "rain" matches by equality and "Heavy Rain" by the contained word, while
// "heavy rain" names nothing.
bool Names(const QString &text, int kind)
{
    const QString word = QString::fromLatin1(IconKindWords[kind]);
    return text.compare(Caption(kind), Qt::CaseInsensitive) == 0 || text.contains(word, Qt::CaseSensitive);
}

} // namespace

bool IsValidDiaryIconKind(int kind)
{
    return kind >= 0 && kind < DiaryIconKindCount;
}

QList<TChoiceItem> TDiaryUtils::IconKindItems()
{
    QList<TChoiceItem> items;
    for (int kind = 0; kind < DiaryIconKindCount; kind++)
        items.append({Caption(kind), kind, kind});
    return items;
}

QString TDiaryUtils::GetIconKindText(int kind)
{
    YC_ASSERT(IsValidDiaryIconKind(kind));
    return Caption(kind);
}

int TDiaryUtils::ParseIconKind(const QString &text)
{
    // Tested ahead of the loop because "Partly Cloudy" also contains "Cloudy" and would otherwise
    // come out as kind 1. The two words need not be adjacent.
    constexpr int PartlyCloudy = 2;
    if (text.compare(Caption(PartlyCloudy), Qt::CaseInsensitive) == 0
        || (text.contains(QLatin1String("Cloudy")) && text.contains(QLatin1String("Partly"))))
        return PartlyCloudy;
    // When a text holds several words the lowest kind wins, whatever their order in the text:
    // "Snow, then Rain" gives 4, Rain.
    for (int kind = 1; kind < DiaryIconKindCount; kind++) {
        if (kind != PartlyCloudy && Names(text, kind))
            return kind;
    }
    return 0;
}
