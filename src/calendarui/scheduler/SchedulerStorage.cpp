#include "SchedulerStorage.h"

#include "SchedulerDates.h"

#include <algorithm>

TSchedulerStorage::TSchedulerStorage(QObject *parent) : QObject(parent) {}

TSchedulerStorage::~TSchedulerStorage() = default;

void TSchedulerStorage::BeginUpdate()
{
    ++m_updateCount;
}

void TSchedulerStorage::EndUpdate()
{
    if (m_updateCount == 0)
        return;
    if (--m_updateCount > 0 || !m_pendingChange)
        return;
    m_pendingChange = false;
    emit Changed();
}

int TSchedulerStorage::AddCustomField(const QString &name)
{
    m_customFieldNames.append(name);
    return int(m_customFieldNames.size()) - 1;
}

QString TSchedulerStorage::CustomFieldName(int index) const
{
    return m_customFieldNames.value(index);
}

int TSchedulerStorage::IndexOfCustomField(const QString &name) const
{
    return int(m_customFieldNames.indexOf(name));
}

TSchedulerItem *TSchedulerStorage::CreateItem()
{
    m_items.push_back(std::make_unique<TSchedulerItem>(this));
    SetDirty();
    return m_items.back().get();
}

TSchedulerItem *TSchedulerStorage::Item(int index) const
{
    if (index < 0 || index >= Count())
        return nullptr;
    return m_items[size_t(index)].get();
}

int TSchedulerStorage::IndexOf(const TSchedulerItem *item) const
{
    for (size_t i = 0; i < m_items.size(); ++i)
        if (m_items[i].get() == item)
            return int(i);
    return -1;
}

void TSchedulerStorage::DeleteItem(int index)
{
    if (index < 0 || index >= Count())
        return;
    emit ItemRemoved(m_items[size_t(index)].get());
    m_items.erase(m_items.begin() + index);
    SetDirty();
}

void TSchedulerStorage::DeleteItem(TSchedulerItem *item)
{
    DeleteItem(IndexOf(item));
}

void TSchedulerStorage::Clear()
{
    BeginUpdate();
    while (!m_items.empty())
        DeleteItem(Count() - 1);
    EndUpdate();
}

void TSchedulerStorage::ItemChanged()
{
    SetDirty();
}

void TSchedulerStorage::SetDirty()
{
    m_indexDirty = true;
    if (m_updateCount > 0) {
        m_pendingChange = true;
        return;
    }
    emit Changed();
}

namespace {

// The order items are listed in: by start, the longest first among equals.
bool EarlierOrLonger(const TSchedulerItem *a, const TSchedulerItem *b)
{
    if (a->Start() != b->Start())
        return a->Start() < b->Start();
    return a->Finish() > b->Finish();
}

} // namespace

void TSchedulerStorage::RebuildIndex() const
{
    m_dayIndex.clear();
    for (const auto &item : m_items) {
        const qint64 first = SchedulerDates::ClampDay(item->FirstDay());
        const qint64 last = SchedulerDates::ClampDay(item->LastDay());
        for (qint64 day = first; day <= last; ++day)
            m_dayIndex[day].push_back(item.get());
    }
    // Each day's list is kept in display order, so a look at some days only
    // joins their lists.
    for (auto &day : m_dayIndex)
        std::stable_sort(day.second.begin(), day.second.end(), EarlierOrLonger);
    m_indexDirty = false;
}

std::vector<TSchedulerItem *> TSchedulerStorage::ItemsInDays(qint64 firstDay, qint64 lastDay) const
{
    if (m_indexDirty)
        RebuildIndex();
    // An item of several days is listed under each of them: it is taken on
    // the first of its days that the range holds. Items taken on a later day
    // start on that day, after all taken before, so the joined lists are in
    // display order already.
    std::vector<TSchedulerItem *> result;
    for (auto it = m_dayIndex.lower_bound(firstDay); it != m_dayIndex.end() && it->first <= lastDay; ++it)
        for (TSchedulerItem *item : it->second)
            if (std::max(firstDay, SchedulerDates::ClampDay(item->FirstDay())) == it->first)
                result.push_back(item);
    return result;
}

bool TSchedulerStorage::HasItemsOn(qint64 day) const
{
    if (m_indexDirty)
        RebuildIndex();
    return m_dayIndex.find(day) != m_dayIndex.end();
}
