#pragma once
// The calendar event (T_Event). A recurring event is one row; its
// occurrences come from the recurrence engine, and its exceptions - deleted
// and changed occurrences - are kept in two lists made on first use and
// dropped after every load and save. Events are also made from a contact's
// birthday or anniversary, one per contact and kind.

#include "EventItems.h"
#include "EventTaskBase.h"

class TContact;

struct TEventOwnColumns
{
    static inline const QString HasSpecialItem = QStringLiteral("C_HasSpecialItem");
    static inline const QString AnniversaryContactID = QStringLiteral("C_AnniversaryContactID");
    static inline const QString AnniversaryType = QStringLiteral("C_AnniversaryType");
};

// What an anniversary event is made from: a contact's id, name, and the date
// and calendar of its birthday or anniversary.
struct TAnniversarySource
{
    int contactID = NoneID;
    QString name;
    TDateTime date = NullDate;
    int calendarID = NoneID;
};

class TEvent : public TEventTaskBase
{
    YC_INFO_CLASS(TEvent)
public:
    TEvent();
    ~TEvent() override;

    // The contact's event of that kind whatever its recycle-bin flag (one in
    // the recycle bin comes back, with its id), or a new one for it.
    static TPtr CreateAnniversary(int contactID, TAnniversaryType type, bool updatable);
    // CreateAnniversary, filed in the event root folder when new, then filled.
    static TPtr GetContactEvent(const TAnniversarySource &source, TAnniversaryType type, bool updatable,
                                qint64 remindMinutes);
    static TPtr GetContactEvent(const TContact &contact, TAnniversaryType type, bool updatable,
                                qint64 remindMinutes);
    // A whole-day event on the date every year for a hundred years.
    void FillFromContact(const TContact &contact, TAnniversaryType type, qint64 remindMinutes);
    void FillFromAnniversary(const TAnniversarySource &source, TAnniversaryType type, qint64 remindMinutes);

    // The reminder window's dismissals; each loads the event and saves it.
    static void DismissSpecialItemReminder(int eventID, int itemID);
    static void DismissRecurringReminder(int eventID, TDateTime occurrenceTime);

    // --- times ---
    TDateTime GetStartTimeOfDay() const override;
    qint64 GetDurationMinutes() const override;
    void SetStartTimeOfDay(TDateTime value) override;
    void SetDurationMinutes(qint64 value) override;
    QString GetLabelClassName() const override { return QStringLiteral("TEventLabel"); }
    std::unique_ptr<TRecurrenceInfo> CreateRecurrenceInfo() const override;
    void UpdateNextRemindTime() override;
    // Past deleted occurrences.
    TDateTime GetOccurrenceAt(TDateTime moment) override;
    TDateTime GetNextOccurrenceAfter(TDateTime moment) override;

    // --- exceptions ---
    bool IsSpecialOccurrence(TDateTime time);
    TEventItem *FindSpecialItem(TDateTime time);
    // The changed occurrence at that time, made when absent.
    TEventItem &EditOccurrence(TDateTime time);
    // The occurrence follows the series again.
    void RemoveSpecialItem(TDateTime time);
    // Also drops a change made to that occurrence.
    void DeleteOccurrence(TDateTime time);
    bool IsDeletedOccurrence(TDateTime time);
    TDeletedEventItems &GetDeletedItems();
    TSpecialEventItems &GetSpecialItems();
    TDeletedEventItems *FindDeletedItems() const { return m_deletedItems.get(); }
    TSpecialEventItems *FindSpecialItems() const { return m_specialItems.get(); }
    bool DeletedItemsModified() const { return m_deletedItems && m_deletedItems->IsModified(); }
    bool SpecialItemsModified() const { return m_specialItems && m_specialItems->IsModified(); }
    bool GetHasSpecialItem() const;
    void SetHasSpecialItem(bool value);
    void UpdateHasSpecialItem();
    int GetAnniversaryContactID() const;
    TAnniversaryType GetAnniversaryType() const;

    // --- domain-object steps ---
    void InitNew() override;
    void BeforeSave() override;
    void CurrentRowChanged() override;
    void RegisterFieldHandlers() override;
    bool GetModified() const override;
    void SetModified(bool modified) override;

private:
    void RecurrenceStartDateChanged();
    TDateTime StepPastDeleted(TDateTime candidate);
    void DropLists();
    TDateTime RecurringRemindTime(TDateTime next) const;

    std::unique_ptr<TDeletedEventItems> m_deletedItems;
    std::unique_ptr<TSpecialEventItems> m_specialItems;
};
