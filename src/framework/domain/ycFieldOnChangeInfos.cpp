#include "ycFieldOnChangeInfos.h"

#include <algorithm>

namespace {

// Names equal but for letter case have the same length: most columns are
// passed over on their length alone, and the exact spelling is the usual one.
bool SameColumn(const QString &a, const QString &b)
{
    return a.size() == b.size() && (a == b || a.compare(b, Qt::CaseInsensitive) == 0);
}

} // namespace

void TFieldOnChangeInfos::Add(const QString &column, TFieldHandler handler)
{
    m_infos.push_back({column, std::move(handler)});
}

bool TFieldOnChangeInfos::Remove(const QString &column, const QByteArray &handlerKey)
{
    for (auto it = m_infos.begin(); it != m_infos.end(); ++it) {
        if (SameColumn(it->column, column) && it->handler.key == handlerKey) {
            m_infos.erase(it);
            return true;
        }
    }
    return false;
}

bool TFieldOnChangeInfos::HasColumn(const QString &column) const
{
    return std::any_of(m_infos.begin(), m_infos.end(), [&](const TFieldOnChangeInfo &info) {
        return SameColumn(info.column, column);
    });
}

void TFieldOnChangeInfos::LinkPartners(const QByteArray &a, const QByteArray &b)
{
    m_partnersA.push_back(a);
    m_partnersB.push_back(b);
}

std::vector<QByteArray> TFieldOnChangeInfos::PartnersOf(const QByteArray &key) const
{
    std::vector<QByteArray> partners;
    for (size_t i = 0; i < m_partnersA.size(); ++i) {
        if (m_partnersA[i] == key)
            partners.push_back(m_partnersB[i]);
        else if (m_partnersB[i] == key)
            partners.push_back(m_partnersA[i]);
    }
    return partners;
}

bool TFieldOnChangeInfos::IsBlocked(const QByteArray &key) const
{
    return std::find(m_blocked.begin(), m_blocked.end(), key) != m_blocked.end();
}

void TFieldOnChangeInfos::Unblock(const std::vector<QByteArray> &partners)
{
    // One entry per block, so nested blocks of the same handler unwind in pairs.
    for (const QByteArray &partner : partners) {
        auto it = std::find(m_blocked.begin(), m_blocked.end(), partner);
        if (it != m_blocked.end())
            m_blocked.erase(it);
    }
}

void TFieldOnChangeInfos::Dispatch(const QString &column, TDomainObject *object)
{
    // A handler may subscribe or unsubscribe; the walk covers the list as it
    // was when the change came and copies each entry before calling it.
    const size_t count = m_infos.size();
    for (size_t i = 0; i < count && i < m_infos.size(); ++i) {
        if (!SameColumn(m_infos[i].column, column))
            continue;
        const TFieldHandler handler = m_infos[i].handler;
        if (IsBlocked(handler.key))
            continue;
        const std::vector<QByteArray> partners = PartnersOf(handler.key);
        m_blocked.insert(m_blocked.end(), partners.begin(), partners.end());
        try {
            handler.call(object);
        } catch (...) {
            Unblock(partners);
            throw;
        }
        Unblock(partners);
    }
}
