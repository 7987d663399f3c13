#include "HePointerMap.h"

#include "HePageReader.h"

namespace {

constexpr quint32 EntrySize = 5;
constexpr quint32 EntriesPerMapPage = THePageReader::Usable / EntrySize;
// The page that holds the byte the engine locks on is never used, not even
// for the map.
constexpr quint32 PendingBytePage = 0x40000000u / THePageReader::PageSize + 1;
// The depth of a b-tree of 1 KB pages over any file this program can hold
// stays far below it; a loop of damaged entries ends here.
constexpr int MaxDepth = 64;
// Map pages tried for the map's presence when the header cannot tell.
constexpr int MapPagesTried = 8;

quint32 Get4(const QByteArray &data, int offset)
{
    const auto *p = reinterpret_cast<const unsigned char *>(data.constData() + offset);
    return quint32(p[0]) << 24 | quint32(p[1]) << 16 | quint32(p[2]) << 8 | quint32(p[3]);
}

quint32 NthMapPage(quint32 n)
{
    const quint32 number = 2 + n * (EntriesPerMapPage + 1);
    return number == PendingBytePage ? number + 1 : number;
}

} // namespace

THePointerMap::THePointerMap(THePageReader &reader) : m_reader(reader)
{
    if (const std::optional<QByteArray> first = reader.Page(1)) {
        m_present = THePageReader::HeaderLargestRoot(*first) != 0;
        return;
    }
    for (quint32 n = 0; n < MapPagesTried && NthMapPage(n) <= reader.PageCount(); n++) {
        const quint32 number = NthMapPage(n);
        if (const std::optional<QByteArray> page = reader.Page(number)) {
            m_present = LooksLikeMap(*page, number);
            if (m_present)
                m_mapPages.insert(number, page);
            return;
        }
    }
}

quint32 THePointerMap::MapPageOf(quint32 number)
{
    const quint32 perMapPage = EntriesPerMapPage + 1;
    const quint32 map = (number - 2) / perMapPage * perMapPage + 2;
    return map == PendingBytePage ? map + 1 : map;
}

bool THePointerMap::IsMapPage(quint32 number)
{
    return number >= 2 && MapPageOf(number) == number;
}

// Entries of the kinds the engine writes, the roots' and free pages' without
// a parent; the first map page's first entry is the first table's root. A
// page of rows or of free-page numbers fails this long before its end.
bool THePointerMap::LooksLikeMap(const QByteArray &page, quint32 number) const
{
    bool any = false;
    for (quint32 i = 0; i < EntriesPerMapPage; i++) {
        const quint8 kind = quint8(page.at(int(i * EntrySize)));
        const quint32 parent = Get4(page, int(i * EntrySize + 1));
        if (kind > TreePage || ((kind == 0 || kind == RootPage || kind == FreePage) != (parent == 0)))
            return false;
        any = any || kind != 0;
    }
    return any && (number != 2 || page.at(0) == RootPage);
}

const std::optional<QByteArray> &THePointerMap::MapPage(quint32 number)
{
    auto it = m_mapPages.find(number);
    if (it == m_mapPages.end())
        it = m_mapPages.insert(number, m_reader.Page(number));
    return *it;
}

std::optional<THePointerMap::TEntry> THePointerMap::Entry(quint32 number)
{
    if (!m_present || number < 3 || IsMapPage(number))
        return std::nullopt;
    const quint32 map = MapPageOf(number);
    const std::optional<QByteArray> &page = MapPage(map);
    if (!page)
        return std::nullopt;
    const int offset = int(EntrySize * (number - map - 1));
    const TEntry entry{quint8(page->at(offset)), Get4(*page, offset + 1)};
    if (entry.kind < RootPage || entry.kind > TreePage)
        return std::nullopt;
    return entry;
}

std::optional<quint32> THePointerMap::RootOf(quint32 number)
{
    QList<quint32> path;
    std::optional<quint32> root;
    for (quint32 page = number; !root && path.size() < MaxDepth;) {
        // The schema's root has no entry: it is always page 1.
        if (page == 1) {
            root = 1;
            break;
        }
        if (const auto known = m_roots.constFind(page); known != m_roots.constEnd()) {
            root = *known;
            break;
        }
        const std::optional<TEntry> entry = Entry(page);
        if (!entry || (entry->kind != RootPage && entry->kind != TreePage))
            return std::nullopt;
        path << page;
        if (entry->kind == RootPage)
            root = page;
        page = entry->parent;
    }
    if (!root)
        return std::nullopt;
    for (const quint32 page : path)
        m_roots.insert(page, *root);
    return root;
}

bool THePointerMap::IsFree(quint32 number)
{
    const std::optional<TEntry> entry = Entry(number);
    return entry && entry->kind == FreePage;
}
