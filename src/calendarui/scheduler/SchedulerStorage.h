#pragma once
// The scheduler's item store. Items are plain values the owner fills; the
// store keeps them indexed by calendar day so that painting and hit tests
// only look at the days on screen. Changes made between BeginUpdate and the
// matching EndUpdate are announced once, at the outermost EndUpdate.

#include "SchedulerItem.h"

#include <QObject>
#include <QStringList>
#include <map>
#include <memory>
#include <vector>

class TSchedulerStorage : public QObject
{
    Q_OBJECT
public:
    explicit TSchedulerStorage(QObject *parent = nullptr);
    ~TSchedulerStorage() override;

    void BeginUpdate();
    void EndUpdate();
    bool IsUpdating() const { return m_updateCount > 0; }

    // Custom fields are addressed by index; the index is the order of adding.
    int AddCustomField(const QString &name);
    int CustomFieldCount() const { return int(m_customFieldNames.size()); }
    QString CustomFieldName(int index) const;
    int IndexOfCustomField(const QString &name) const;

    TSchedulerItem *CreateItem();
    int Count() const { return int(m_items.size()); }
    TSchedulerItem *Item(int index) const;
    int IndexOf(const TSchedulerItem *item) const;
    void DeleteItem(int index);
    void DeleteItem(TSchedulerItem *item);
    void Clear();

    // Items touching any day from firstDay to lastDay (day numbers as
    // SchedulerDay gives them), ordered by start, then longest first.
    std::vector<TSchedulerItem *> ItemsInDays(qint64 firstDay, qint64 lastDay) const;
    // Whether any item touches the day.
    bool HasItemsOn(qint64 day) const;

    // Called by the items' setters.
    void ItemChanged();

signals:
    // Once per outermost update that changed something.
    void Changed();
    // Before the item is freed, so that holders of its pointer let go.
    void ItemRemoved(TSchedulerItem *item);

private:
    void SetDirty();
    void RebuildIndex() const;

    std::vector<std::unique_ptr<TSchedulerItem>> m_items;
    QStringList m_customFieldNames;
    int m_updateCount = 0;
    bool m_pendingChange = false;
    mutable bool m_indexDirty = true;
    mutable std::map<qint64, std::vector<TSchedulerItem *>> m_dayIndex;
};
