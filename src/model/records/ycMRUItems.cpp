#include "ycMRUItems.h"

#include "ycAppInfo.h"
#include "util/ycException.h"
#include "util/ycFileUtils.h"
#include "util/ycFormat.h"
#include "util/ycTextFile.h"

#include <QFileInfo>
#include <QSet>

#include <algorithm>

QString TMRUItemsManager::GetFileName(const QString &listName)
{
    // The name is ours, never the user's, but it must stay inside the folder.
    YC_ASSERT(!listName.isEmpty() && !listName.contains(QLatin1Char('/')) && !listName.contains(QLatin1Char('\\')));
    return TAppInfo::GetMRUItemsPath() + FormatArgs(QStringLiteral("%s.txt"), listName);
}

namespace {

// Blank lines are no entries: a combo box has no use for them.
QStringList EntriesOf(const TTextFile &file)
{
    QStringList items;
    for (const TTextLine &line : file.Lines())
        if (!line.Text.isEmpty())
            items << line.Text;
    return items;
}

// The file becomes the list: an entry it held keeps its line, with the
// bytes it was read from; the rest are new lines.
void ReplaceLines(TTextFile &file, const QStringList &items)
{
    std::vector<TTextLine> stored = std::move(file.Lines());
    std::vector<TTextLine> lines;
    for (const QString &item : items) {
        const auto kept = std::find_if(stored.begin(), stored.end(), [&](const TTextLine &l) { return l.FromFile() && l.Text == item; });
        lines.push_back(kept == stored.end() ? TTextLine(item) : std::move(*kept));
        if (kept != stored.end())
            stored.erase(kept);
    }
    file.Lines() = std::move(lines);
}

// The stored lines stay as they are, blank ones too; the entries they
// lack follow.
void AppendLines(TTextFile &file, const QStringList &items)
{
    const QStringList stored = EntriesOf(file);
    const QStringList merged = TMRUItemsManager::MergeItems(stored, items);
    for (qsizetype i = stored.size(); i < merged.size(); ++i)
        file.Lines().push_back(TTextLine(merged.at(i)));
}

} // namespace

QStringList TMRUItemsManager::ReadFile(const QString &fileName)
{
    return EntriesOf(TTextFile::Read(fileName));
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
// alone: that would throw away everything remembered so far. The file
// keeps its encoding and the bytes of the lines it held.
void TMRUItemsManager::SaveItems(const QString &listName, const QStringList &items, bool replace)
{
    const QString fileName = GetFileName(listName);
    TTextFile file = QFileInfo::exists(fileName) ? TTextFile::Read(fileName) : TTextFile();
    if (replace)
        ReplaceLines(file, items);
    else
        AppendLines(file, items);
    file.Write(fileName);
}
