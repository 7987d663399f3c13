/*
 * Keeps a calendar event together with the exceptions of its series. Occurrence queries go to the
 * base class, which asks the recurrence pattern, and the answer is then moved past deleted times.
 * Changes to single occurrences go into two lists loaded on first use; BeforeSave clears them when
 * the series itself changed, otherwise it brings the special-item flag up to date, and
 * SetModified(false) drops them. Anniversary events are found or made by contact and kind, then
 * filled in a fixed order. The dismissals load an event, silence or advance its reminder and save
 * it.
 */
#include "EventRecord.h"

#include "ContactReminderEvents.h"
#include "EventLabel.h"
#include "EventTaskGateways.h"
#include "EventTaskUtils.h"
#include "RecurrencePatterns.h"
#include "util/ycDateUtils.h"
#include "util/ycException.h"
#include "util/ycFormat.h"
#include "ycInfoTypes.h"

#include <QCoreApplication>

using E = TEventOwnColumns;

TEvent::TEvent() = default;
TEvent::~TEvent() = default;

// --- times ---------------------------------------------------------------------------------

TDateTime TEvent::GetStartTimeOfDay() const
{
    // An event without a start counts as starting at midnight.
    const TDateTime start = GetStartTime();
    return TDateUtils::IsNullDate(start) ? 0 : TDateUtils::TimeOf(start);
}

qint64 TEvent::GetDurationMinutes() const
{
    return TEventTaskUtils::GetDurationMinutes(*this);
}

void TEvent::SetStartTimeOfDay(TDateTime value)
{
    if (!IsRecurring())
        return;
    // Taken before the start moves and put back afterwards, so that the end moves along: with a
    // duration of 60, a series set to 14:00 ends at 15:00.
    const qint64 duration = GetDurationMinutes();
    const TDateTime rangeStart = GetRecurrenceStartDate();
    const TDateTime time = TDateUtils::TimeOf(value);
    // The start of a series lies on the first day of its range; while no range start is set, only
    // the time of day is stored.
    SetStartTime(TDateUtils::IsNullDate(rangeStart) ? time : TDateUtils::CombineDateTime(rangeStart, time));
    SetDurationMinutes(duration);
}

void TEvent::SetDurationMinutes(qint64 value)
{
    if (!IsRecurring())
        return;
    // The duration is stored as the end time, so without a start there is nothing to count from
    // and the value is dropped.
    const TDateTime start = GetStartTime();
    if (!TDateUtils::IsNullDate(start))
        SetEndTime(TEventTaskUtils::AddMinutes(start, value));
}

void TEvent::RecurrenceStartDateChanged()
{
    // Setting the time of day to itself looks idle but puts start and end on the new first day of
    // the range.
    if (IsRecurring())
        SetStartTimeOfDay(GetStartTimeOfDay());
}

std::unique_ptr<TRecurrenceInfo> TEvent::CreateRecurrenceInfo() const
{
    return std::make_unique<TRecurrenceInfo>(this);
}

void TEvent::UpdateNextRemindTime()
{
    // A series' next reminder is the reminder engine's and the dismissals'.
    if (!IsRecurring())
        TEventTaskBase::UpdateNextRemindTime();
}

TDateTime TEvent::StepPastDeleted(TDateTime candidate)
{
    // With 3 and 4 May deleted from a daily series, candidate 3 May is tested first, then 4 May,
    // and the third pass returns 5 May. Two deleted times can need three passes, hence the <= in
    // the loop.
    TDeletedEventItems &deleted = GetDeletedItems();
    // Each step passes one deleted time, so the walk ends.
    for (int steps = 0; steps <= deleted.GetCount(); ++steps) {
        if (TDateUtils::IsNullDate(candidate) || !deleted.Contains(candidate))
            return candidate;
        // Asks the pattern directly, because this class's own GetNextOccurrenceAfter would call
        // back into this method. The time of day is put on before the next test, since deleted
        // times are full moments and a bare date would not match them.
        candidate = WithStartTimeOfDay(GetRecurrencePatternObject().GetNextOccurrenceAfter(candidate));
    }
    return NullDate;
}

TDateTime TEvent::GetOccurrenceAt(TDateTime moment)
{
    return StepPastDeleted(TEventTaskBase::GetOccurrenceAt(moment));
}

TDateTime TEvent::GetNextOccurrenceAfter(TDateTime moment)
{
    return StepPastDeleted(TEventTaskBase::GetNextOccurrenceAfter(moment));
}

// --- exceptions --------------------------------------------------------------------------------

TDeletedEventItems &TEvent::GetDeletedItems()
{
    // The reference is good only until DropLists runs, after a load or a save; fetch it again
    // after either.
    if (!m_deletedItems)
        m_deletedItems = std::make_unique<TDeletedEventItems>(GetID());
    return *m_deletedItems;
}

TSpecialEventItems &TEvent::GetSpecialItems()
{
    // The list is handed this event as the source of the values an occurrence does not own, so it
    // must not outlive the event.
    if (!m_specialItems)
        m_specialItems = std::make_unique<TSpecialEventItems>(GetID(), this);
    return *m_specialItems;
}

bool TEvent::IsSpecialOccurrence(TDateTime time)
{
    return GetSpecialItems().HasItem(time);
}

TEventItem *TEvent::FindSpecialItem(TDateTime time)
{
    return GetSpecialItems().FindItem(time);
}

TEventItem &TEvent::EditOccurrence(TDateTime time)
{
    return GetSpecialItems().GetOrAddItem(time);
}

void TEvent::RemoveSpecialItem(TDateTime time)
{
    GetSpecialItems().RemoveItem(time);
}

void TEvent::DeleteOccurrence(TDateTime time)
{
    GetDeletedItems().Add(time);
    RemoveSpecialItem(time);
}

bool TEvent::IsDeletedOccurrence(TDateTime time)
{
    return GetDeletedItems().Contains(time);
}

bool TEvent::GetHasSpecialItem() const
{
    return FieldByName(E::HasSpecialItem).AsBoolean();
}

void TEvent::SetHasSpecialItem(bool value)
{
    FieldByName(E::HasSpecialItem).SetAsBoolean(value);
}

void TEvent::UpdateHasSpecialItem()
{
    // Counted as the save will leave them: a changed occurrence that no
    // longer differs from the event is deleted.
    int changed = 0;
    // An untouched item is counted without a comparison. Of two items, one untouched and one
    // edited back to the event's own values, only the first counts.
    for (TEventItem *item : GetSpecialItems().KeptItems())
        if (!item->GetModified() || item->IsReallySpecial())
            ++changed;
    SetHasSpecialItem(changed > 0 || GetDeletedItems().GetCount() > 0);
}

int TEvent::GetAnniversaryContactID() const
{
    return GetInteger(E::AnniversaryContactID);
}

TAnniversaryType TEvent::GetAnniversaryType() const
{
    return TAnniversaryType(IntegerOr(E::AnniversaryType, 0));
}

// --- anniversary events -----------------------------------------------------------------------------

TEvent::TPtr TEvent::CreateAnniversary(int contactID, TAnniversaryType type, bool updatable)
{
    const QList<int> ids = TEventGateway::GetAnniversaryEventIDs(contactID, type);
    if (ids.isEmpty()) {
        TPtr event = Create(NoneID, updatable);
        // Contact and kind are what GetAnniversaryEventIDs searches by; a row saved without them
        // would not be found next time and a second event would be made.
        event->SetInteger(E::AnniversaryContactID, contactID);
        event->FieldByName(E::AnniversaryType).SetAsInteger(int(type));
        return event;
    }
    TPtr event = Create(ids.first(), updatable);
    if (event->GetDeletedFlag()) {
        event->EnsureEditing();
        // Cleared in memory only: the event leaves the recycle bin when the caller saves it.
        event->SetDeletedFlag(false);
    }
    return event;
}

TEvent::TPtr TEvent::GetContactEvent(const TAnniversarySource &source, TAnniversaryType type, bool updatable,
                                     qint64 remindMinutes)
{
    TPtr event = CreateAnniversary(source.contactID, type, updatable);
    // An event that was found stays in the folders it has; only a new one is filed here.
    if (event->IsNew()) {
        const int root = TInfoTypeMgr::Instance().GetRootFolderID(StaticInfoClass().GetInfoTypeID());
        event->GetFolders().Add(root, TDomainObject::GetNameOf(QStringLiteral("TFolder"), root));
    }
    event->FillFromAnniversary(source, type, remindMinutes);
    return event;
}

TEvent::TPtr TEvent::GetContactEvent(const TContact &contact, TAnniversaryType type, bool updatable,
                                     qint64 remindMinutes)
{
    return GetContactEvent(TContactReminderEvents::SourceOf(contact, type), type, updatable, remindMinutes);
}

void TEvent::FillFromContact(const TContact &contact, TAnniversaryType type, qint64 remindMinutes)
{
    FillFromAnniversary(TContactReminderEvents::SourceOf(contact, type), type, remindMinutes);
}

void TEvent::FillFromAnniversary(const TAnniversarySource &source, TAnniversaryType type, qint64 remindMinutes)
{
    YC_ASSERT(!TDateUtils::IsNullDate(source.date));
    EnsureEditing();
    SetInteger(E::AnniversaryContactID, source.contactID);
    FieldByName(E::AnniversaryType).SetAsInteger(int(type));
    switch (type) {
    case TAnniversaryType::Birthday:
        SetContent(FormatArgs(QCoreApplication::translate("TEvent", "%s's Birthday"), source.name));
        SetLabelID(BirthdayEventLabelID);
        break;
    case TAnniversaryType::Anniversary:
        SetContent(FormatArgs(QCoreApplication::translate("TEvent", "%s's Anniversary"), source.name));
        SetLabelID(AnniversaryEventLabelID);
        break;
    default: RaiseAssertion(__FILE__, __LINE__, "an unknown anniversary type");
    }
    TEventTaskBaseRec::SetCalendarID(source.calendarID);
    SetRecurrenceStartDate(TDateUtils::DateOf(source.date));
    SetRemindType(TRemindType::BeforeStart);
    SetRemindBeforeMinutes(remindMinutes);
    // Has to precede the lines below: SetYearlySubPattern ignores its value under another pattern,
    // and SetStartTimeOfDay and SetDurationMinutes do nothing on an event that does not recur.
    SetRecurrencePattern(TRecurrencePatternType::Yearly);
    SetYearlySubPattern(TMonthlyAnnuallySubPattern::NthDay);
    SetRecurrenceFrequency(1);
    SetRecurrenceTimes(100);
    SetRecurrenceRangeType(TRecurrenceRangeType::NoEndDate);
    // Midnight plus 1440 minutes is one full day, from 5 May 0:00 to 6 May 0:00.
    SetStartTimeOfDay(0);
    SetDurationMinutes(1440);
    SetWholeDayFlag(true);
    // The range has no end date, yet the column receives the date of the 100th occurrence. This
    // comes last because the pattern object works from the calendar, range start and frequency set
    // above.
    SetRecurrenceEndDate(GetRecurrencePatternObject().GetNthOccurrence(100, GetRecurrenceStartDate()));
}

// --- dismissals ---------------------------------------------------------------------------------------

void TEvent::DismissSpecialItemReminder(int eventID, int itemID)
{
    TPtr event = Create(eventID, true);
    YC_ASSERT(!event->IsNew());
    event->EnsureEditing();
    // Only this occurrence falls silent; the series keeps its remind type. An id that is not in
    // the list just clears the next remind time.
    if (TEventItem *item = event->GetSpecialItems().FindItemByID(itemID)) {
        item->EnsureEditing();
        item->SetRemindType(TRemindType::None);
    }
    // Stays null through the save, because UpdateNextRemindTime skips a series.
    event->SetNextRemindTime(NullDate);
    event->Save();
}

TDateTime TEvent::RecurringRemindTime(TDateTime next) const
{
    // For an occurrence at 14:00 lasting 60 minutes with 15 minutes' notice, BeforeStart gives
    // 13:45 and BeforeEnd gives 14:00 plus 45, which is 14:45. A series without a reminder must
    // not get here: it ends in the assertion.
    const qint64 minutes = GetRemindBeforeMinutes();
    switch (GetRemindType()) {
    case TRemindType::BeforeStart: return TEventTaskUtils::AddMinutes(next, -minutes);
    case TRemindType::BeforeEnd: return TEventTaskUtils::AddMinutes(next, GetDurationMinutes() - minutes);
    case TRemindType::AtSpecialTime: return GetRemindSpecialTime();
    default: RaiseAssertion(__FILE__, __LINE__, "an unknown remind type");
    }
}

void TEvent::DismissRecurringReminder(int eventID, TDateTime occurrenceTime)
{
    TPtr event = Create(eventID, true);
    YC_ASSERT(!event->IsNew());
    event->EnsureEditing();
    event->SetNextRemindTime(NullDate);
    if (TEventItem *item = event->FindSpecialItem(occurrenceTime)) {
        item->EnsureEditing();
        item->SetRemindType(TRemindType::None);
    } else {
        // Deleted occurrences are passed over, so the next reminder belongs to one that takes
        // place. Moving the remind time leaves the remind type and times alone, so BeforeSave does
        // not take it for outdated.
        const TDateTime next = event->GetNextOccurrenceAfter(occurrenceTime);
        // A reminder at a special time is one moment, already past once it
        // was shown: pointing the series back at it would show it again at
        // once, on every check.
        if (TDateUtils::IsNullDate(next) || event->GetRemindType() == TRemindType::AtSpecialTime)
            event->SetRemindType(TRemindType::None);
        else
            event->SetNextRemindTime(event->RecurringRemindTime(next));
    }
    event->Save();
}

// --- domain-object steps ------------------------------------------------------------------------------

void TEvent::InitNew()
{
    // Runs first because it sets a colour and a remind type of None, both replaced below.
    TEventTaskBase::InitNew();
    SetHasSpecialItem(false);
    FieldByName(E::AnniversaryType).SetAsInteger(int(TAnniversaryType::None));
    SetLabelID(NewEventLabelID);
    auto label = TEventLabel::Create(NewEventLabelID, false);
    // IsNew means that no row has this label id, and then there is no colour to copy.
    SetColor(label->IsNew() ? DefaultEventColor : label->GetColor());
    SetWholeDayFlag(false);
    const TDateTime start = TDateUtils::NextHalfHour();
    SetStartTime(start);
    // A start at 10:30 gives an end at 11:30 and, with the settings below, a reminder at 10:00.
    SetEndTime(TEventTaskUtils::AddMinutes(start, 60));
    SetRemindType(TRemindType::BeforeStart);
    SetRemindBeforeMinutes(30);
}

void TEvent::BeforeSave()
{
    EnsureEditing();
    // Exceptions never survive a change of the series: their times were
    // computed from the old one.
    if (RecurrenceChanged()) {
        GetDeletedItems().Clear();
        GetSpecialItems().Clear();
        // Must precede the base step, which keeps a stored remind time: an event that has stopped
        // recurring would otherwise hold on to the one of its series.
        SetNextRemindTime(NullDate);
    }
    TEventTaskBase::BeforeSave();
    // Looks only at lists already loaded; if neither was touched, the stored flag stands and
    // nothing is read.
    if (DeletedItemsModified() || SpecialItemsModified())
        UpdateHasSpecialItem();
}

void TEvent::DropLists()
{
    m_deletedItems.reset();
    m_specialItems.reset();
}

void TEvent::CurrentRowChanged()
{
    TEventTaskBase::CurrentRowChanged();
    // The lists were loaded for the former row's id and would otherwise be taken for the new row's
    // exceptions.
    DropLists();
}

void TEvent::RegisterFieldHandlers()
{
    TEventTaskBase::RegisterFieldHandlers();
    SubscribeFieldChange(TEventTaskColumns::RecurrenceStartDate, &TEvent::RecurrenceStartDateChanged);
}

bool TEvent::GetModified() const
{
    // A change to the exceptions alone leaves the row untouched, yet the event has to count as
    // modified.
    return TEventTaskBase::GetModified() || DeletedItemsModified() || SpecialItemsModified();
}

void TEvent::SetModified(bool modified)
{
    TEventTaskBase::SetModified(modified);
    // Only on false: dropping the lists while changes are pending would lose them.
    if (!modified)
        DropLists();
}
