#include "ycMRUItems.h"

#include "ycAppInfo.h"
#include "util/ycException.h"
#include "util/ycFileUtils.h"
#include "util/ycFormat.h"

#include <QFileInfo>
#include <QSet>

QString TMRUItemsManager::GetFileName(const QString &listName)
{
    // The name is ours, never the user's, but it must stay inside the folder.
    YC_ASSERT(!listName.isEmpty() && !listName.contains(QLatin1Char('/')) && !listName.contains(QLatin1Char('\\')));
    return TAppInfo::GetMRUItemsPath() + FormatArgs(QStringLiteral("%s.txt"), listName);
}

// Blank lines are no entries: a combo box has no use for them.
QStringList TMRUItemsManager::ReadFile(const QString &fileName)
{
    QStringList items;
    for (QString line : TFileUtils::ReadTextFile(fileName).split(QLatin1Char('\n'))) {
        if (line.endsWith(QLatin1Char('\r')))
            line.chop(1);
        if (!line.isEmpty())
            items << line;
    }
    return items;
}

bool TMRUItemsManager::LoadItems(const QString &listName, QStringList &items)
{
    items.clear();
    const QString fileName = GetFileName(listName);
    if (!QFileInfo::exists(fileName))
        return true;
    try {
        items = ReadFile(fileName);
        return true;
    } catch (const Exception &) {
        return false;
    }
}

QStringList TMRUItemsManager::MergeItems(const QStringList &stored, const QStringList &items)
{
    QStringList merged = stored;
    QSet<QString> known;
    for (const QString &item : stored)
        known.insert(item.toCaseFolded());
    for (const QString &item : items) {
        const QString folded = item.toCaseFolded();
        if (!known.contains(folded)) {
            known.insert(folded);
            merged << item;
        }
    }
    return merged;
}

// A stored list that cannot be read must not be replaced by the new entries
// alone: that would throw away everything remembered so far.
void TMRUItemsManager::SaveItems(const QString &listName, const QStringList &items, bool replace)
{
    const QString fileName = GetFileName(listName);
    QStringList lines = items;
    if (!replace && QFileInfo::exists(fileName))
        lines = MergeItems(ReadFile(fileName), items);
    TFileUtils::WriteTextFile(fileName, lines.isEmpty() ? QString() : lines.join(QLatin1Char('\n')) + QLatin1Char('\n'));
}
