/*
 * Describes the pages of the main window as rows of kind, class name, caption and image index, and
 * holds the pointer to the current page shower. The full list puts Today and Calendar first, then
 * a row per record type in the shell's display order, then Search and Recycle Bin.
 */
#include "WorkPage.h"

#include "ShellInfoTypes.h"
#include "util/ycException.h"

namespace {

// Only stored and handed out here, never deleted; null until one is set.
IWorkPageShower *g_shower = nullptr;

// Image indexes of the main image list.
constexpr int kTodayImage = 35;
constexpr int kCalendarImage = 24;
constexpr int kSearchImage = 44;
constexpr int kRecycleBinImage = 20;

// The type image of each record class, in display order.
constexpr int kTypeImages[] = {21, 26, 27, 25, 45, 36, 37, 46, 47, 48, 39};

TWorkPageKindInfo KindRow(TWorkPageKind kind)
{
    switch (kind) {
    case wpkToday:
        return {kind, {}, QStringLiteral("Today"), kTodayImage};
    case wpkCalendar:
        return {kind, {}, QStringLiteral("Calendar"), kCalendarImage};
    case wpkAdvancedFind:
        return {kind, {}, QStringLiteral("Search"), kSearchImage};
    case wpkRecycleBin:
        return {kind, {}, QStringLiteral("Recycle Bin"), kRecycleBinImage};
    // Record pages end up here, as their kind alone does not tell which class is meant;
    // GetWorkPageKindInfos builds those rows itself.
    default:
        YC_ASSERT(false);
        return {};
    }
}

} // namespace

TWorkPageKindInfoDynArray GetWorkPageKindInfos()
{
    TWorkPageKindInfoDynArray rows{KindRow(wpkToday), KindRow(wpkCalendar)};
    const QList<TShellInfoType> &types = TShellInfoTypes::All();
    for (qsizetype i = 0; i < types.size(); ++i) {
        const TShellInfoType &type = types[i];
        const bool isDiary = type.className == QLatin1String("TDiary");
        // The image is picked by position, so kTypeImages needs one entry per type in the same
        // order: TDiary at i = 3 gets 25.
        rows.append({wpkInfo, type.className, isDiary ? type.name : type.pluralName, kTypeImages[i]});
    }
    rows.append(KindRow(wpkAdvancedFind));
    rows.append(KindRow(wpkRecycleBin));
    return rows;
}

TWorkPageKindInfo GetSearchWorkPageKindInfo()
{
    return KindRow(wpkAdvancedFind);
}

TWorkPageKindInfo GetRecycleBinWorkPageKindInfo()
{
    return KindRow(wpkRecycleBin);
}

IWorkPageShower *CurrentWorkPageShower()
{
    return g_shower;
}

void SetCurrentWorkPageShower(IWorkPageShower *shower)
{
    g_shower = shower;
}
