#pragma once
// The engine's own record of every page's parent in a file written with the
// pointer map (auto_vacuum): from any intact page it leads up to the root of
// the b-tree the page belongs to, whatever became of the pages between, as
// the entries live on pages of their own (page 2, then every 196th page).

#include <QByteArray>
#include <QHash>

#include <optional>

class THePageReader;

class THePointerMap
{
public:
    enum TEntryKind : quint8 { RootPage = 1, FreePage = 2, FirstOverflow = 3, LaterOverflow = 4, TreePage = 5 };
    struct TEntry
    {
        quint8 kind = 0;
        quint32 parent = 0;
    };

    // Whether the file keeps the map is told by its header (the largest
    // root page, 0 without a map) when page 1 reads, else by the first map
    // page that reads.
    explicit THePointerMap(THePageReader &reader);
    bool Present() const { return m_present; }
    // Whether the page holds entries rather than rows.
    static bool IsMapPage(quint32 number);

    // Nothing when the file keeps no map or the entry's page cannot be read.
    std::optional<TEntry> Entry(quint32 number);
    // The root of the b-tree page's tree; nothing when an entry on the way
    // cannot be read or the page is no b-tree page.
    std::optional<quint32> RootOf(quint32 number);
    bool IsFree(quint32 number);

private:
    static quint32 MapPageOf(quint32 number);
    bool LooksLikeMap(const QByteArray &page, quint32 number) const;
    const std::optional<QByteArray> &MapPage(quint32 number);

    THePageReader &m_reader;
    bool m_present = false;
    QHash<quint32, std::optional<QByteArray>> m_mapPages;
    QHash<quint32, quint32> m_roots; // b-tree page → its root, as found
};
