/*
 * Keeps a short list of file names without duplicates, newest first, and emits changed when it is
 * altered or loaded. Add, Remove and LoadFromIni all find duplicates through IndexOf, which
 * compares canonical names while the list keeps the names as given.
 */
#include "RecentFilesList.h"

#include "HeDBFileLock.h"

namespace {

QString KeyOf(int index)
{
    // Keys count from 1: index 0 is "File1".
    return QStringLiteral("File%1").arg(index + 1);
}

} // namespace

TRecentFilesList::TRecentFilesList(QObject *parent)
    : QObject(parent)
{
    setObjectName(QStringLiteral("mrulRecentFiles"));
}

qsizetype TRecentFilesList::IndexOf(const QString &fileName) const
{
    const QString canonical = THeFileLock::CanonicalName(fileName);
    for (qsizetype i = 0; i < m_items.size(); ++i) {
        if (THeFileLock::CanonicalName(m_items[i]) == canonical)
            return i;
    }
    return -1;
}

void TRecentFilesList::Add(const QString &fileName)
{
    if (fileName.isEmpty())
        return;
    // Removed before the prepend, so reopening a listed file pushes none out. A new sixth name
    // drops the oldest.
    if (const qsizetype index = IndexOf(fileName); index >= 0)
        m_items.removeAt(index);
    m_items.prepend(fileName);
    while (m_items.size() > MaxItems)
        m_items.removeLast();
    emit changed();
}

void TRecentFilesList::Remove(const QString &fileName)
{
    if (const qsizetype index = IndexOf(fileName); index >= 0) {
        m_items.removeAt(index);
        emit changed();
    }
}

void TRecentFilesList::Clear()
{
    m_items.clear();
    emit changed();
}

void TRecentFilesList::LoadFromIni(const TycIniFile &ini, const QString &section)
{
    m_items.clear();
    for (int i = 0; i < MaxItems; ++i) {
        // Gaps close up: with only File1 and File3 set, the names land at 0 and 1.
        const QString name = ini.ReadString(section, KeyOf(i), QString());
        // A hand-edited file may leave gaps or list a file twice.
        if (!name.isEmpty() && IndexOf(name) < 0)
            m_items.append(name);
    }
    emit changed();
}

void TRecentFilesList::SaveToIni(TycIniFile &ini, const QString &section) const
{
    // Erased and written in one save, so a path the file cannot take leaves
    // the list on disk as it was.
    ini.Update([&] {
        // Without this, a shortened list would leave its old higher keys behind.
        ini.EraseSection(section);
        for (qsizetype i = 0; i < m_items.size(); ++i)
            ini.WriteString(section, KeyOf(int(i)), m_items[i]);
    });
}
