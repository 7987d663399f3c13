#pragma once
// The exceptions of a recurring event. An occurrence is addressed by its
// event and its scheduled time (the moment the series puts it at; times are
// the same within one millisecond). A deleted occurrence is only that time
// (T_DeletedEventItem); a changed occurrence is a T_EventItem row holding its
// own values and, per field group, a flag telling whether it overrides the
// event. A group without its flag follows the event.

#include "EventInfo.h"
#include "domain/ycDomainObjectList.h"

#include <QList>
#include <memory>

using TDateTimeDynArray = QList<TDateTime>;

class TDeletedEventItems
{
public:
    // Loads the event's deleted times unless the id is NoneID.
    explicit TDeletedEventItems(int eventID);

    int GetEventID() const { return m_eventID; }
    void SetEventID(int eventID) { m_eventID = eventID; }
    // Ignored when the time is there already.
    void Add(TDateTime time);
    void Remove(TDateTime time);
    void Clear();
    int GetCount() const { return int(m_times.size()); }
    TDateTime GetItem(int index) const { return m_times.at(index); }
    const TDateTimeDynArray &Times() const { return m_times; }
    bool Contains(TDateTime time) const;
    void Load(int eventID);
    // Rewrites the event's rows; nothing for NoneID.
    void Save();
    bool IsModified() const { return m_modified; }
    void SetModified(bool modified) { m_modified = modified; }

private:
    int m_eventID;
    TDateTimeDynArray m_times;
    bool m_modified = false;
};

struct TEventItemColumns : TEventColumns
{
    static inline const QString EventID = QStringLiteral("C_EventID");
    static inline const QString ScheduledTime = QStringLiteral("C_ScheduledTime");
    static inline const QString UseOwnLabelAndColor = QStringLiteral("C_UseOwnLabelAndColor");
    static inline const QString UseOwnContent = QStringLiteral("C_UseOwnContent");
    static inline const QString UseOwnPlace = QStringLiteral("C_UseOwnPlace");
    static inline const QString UseOwnTimeSetting = QStringLiteral("C_UseOwnTimeSetting");
    static inline const QString UseOwnPriority = QStringLiteral("C_UseOwnPriority");
    static inline const QString UseOwnRemindSetting = QStringLiteral("C_UseOwnRemindSetting");
    static inline const QString UseOwnRemindSoundFile = QStringLiteral("C_UseOwnRemindSoundFile");
    static inline const QString UseOwnComment = QStringLiteral("C_UseOwnComment");
};

// The row of a changed occurrence.
class TEventItemRec : public TEventInfoRow<THeModificationTrackObjectBase>
{
public:
    static QString NameFieldName() { return QStringLiteral("C_Content"); }

    int GetEventID() const { return GetInteger(TEventItemColumns::EventID); }
    void SetEventID(int value) { SetInteger(TEventItemColumns::EventID, value); }
    TDateTime GetScheduledTime() const { return GetDateTime(TEventItemColumns::ScheduledTime); }
    void SetScheduledTime(TDateTime value) { SetDateTime(TEventItemColumns::ScheduledTime, value); }
    bool GetFlag(const QString &column) const { return FieldByName(column).AsBoolean(); }
    void SetFlag(const QString &column, bool value) { FieldByName(column).SetAsBoolean(value); }
};

class TEventItem : public TEventItemRec
{
    YC_DOMAIN_CLASS(TEventItem)
public:
    ~TEventItem() override;

    // The stored changed occurrence of the event at that time, or a new one;
    // either way it shows the event's values for the groups it does not own.
    // Without an event info the event is loaded read-only.
    static TPtr CreateFor(int eventID, TDateTime scheduledTime, const IEventInfo *eventInfo);

    const IEventInfo &EventInfo() const;
    void InheritFromEvent();
    void UpdateUseOwnFlags();
    // Recomputes the flags: true when the occurrence differs from the event.
    bool IsReallySpecial();

    void BeforeSave() override;

private:
    void InheritTimes(const IEventInfo &event);
    bool TimesDiffer(const IEventInfo &event) const;
    bool CommentDiffers(const IEventInfo &event) const;

    const IEventInfo *m_eventInfo = nullptr;
    TDomainObjectPtr<TDomainObject> m_ownedEvent;
};

class TSpecialEventItems
{
public:
    // Loads the event's rows when the event is stored.
    TSpecialEventItems(int eventID, const IEventInfo *eventInfo);

    void Load(int eventID, const IEventInfo *eventInfo);
    int GetEventID() const { return m_eventID; }
    void SetEventID(int eventID) { m_eventID = eventID; }
    // The item at that time; made (unmodified, following the event) when absent.
    TEventItem &GetOrAddItem(TDateTime time);
    // Among the items not marked for deletion.
    TEventItem *FindItem(TDateTime time) const;
    TEventItem *FindItemByID(int id) const;
    bool HasItem(TDateTime time) const { return FindItem(time) != nullptr; }
    // The occurrence follows the series again.
    void RemoveItem(TDateTime time);
    void Clear();
    // Over the items not marked for deletion.
    int GetCount() const { return int(KeptItems().size()); }
    TEventItem *GetItem(int index) const { return KeptItems().at(index); }
    QList<TEventItem *> KeptItems() const;
    bool IsModified() const;
    // Items that no longer differ from the event are deleted; the others are
    // written with the event's id.
    void Save();

private:
    int m_eventID;
    const IEventInfo *m_eventInfo;
    TDomainObjectList m_items;
};
