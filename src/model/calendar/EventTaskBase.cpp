/*
 * Gives events and tasks the behaviour they share on top of the stored row: recurrence, reminder
 * times, calendar, label colour and attachments. The pattern object, the calendar and the
 * attachments are made on first use and dropped when the current row changes; field handlers drop
 * the first two earlier when a column they depend on changes. A snapshot of recurrence and
 * reminder settings is taken after a load or save, and later compared with the current values to
 * tell whether anything computed from them still holds. Occurrence dates come from the pattern
 * object and then receive the start's time of day.
 */
#include "EventTaskBase.h"

#include "CalendarOptions.h"
#include "EventTaskMappers.h"
#include "EventTaskUtils.h"
#include "RecurrencePatterns.h"
#include "RecurrenceUtils.h"
#include "util/ycDateUtils.h"
#include "util/ycException.h"
#include "ycOptions.h"

using C = TEventTaskColumns;

// --- attachments ------------------------------------------------------------------

TEventTaskAttachment::TEventTaskAttachment(TEventTaskAttachments *owner, const QString &filePathName)
    : m_owner(owner), m_filePathName(filePathName)
{
}

void TEventTaskAttachment::SetFilePathName(const QString &value)
{
    m_filePathName = value;
    // The owner may be null. Otherwise the list is told, because the record's modified state
    // includes its attachments.
    if (m_owner)
        m_owner->ItemChanged();
}

void TEventTaskAttachment::SetComment(const QString &value)
{
    m_comment = value;
    if (m_owner)
        m_owner->ItemChanged();
}

TEventTaskAttachment *TEventTaskAttachments::Add(const QString &filePathName)
{
    auto *item = new TEventTaskAttachment(this, filePathName);
    TycObjectListEx::Add(item);
    return item;
}

QStringList TEventTaskAttachments::GetFilePathNames() const
{
    QStringList names;
    for (const TEventTaskAttachment *item : *this)
        names << item->GetFilePathName();
    return names;
}

// --- reminder basis -------------------------------------------------------------------

bool TRemindBasis::SameAs(const TRemindBasis &other) const
{
    return TDateUtils::SameDateTime(start, other.start) && TDateUtils::SameDateTime(end, other.end)
        && type == other.type && minutes == other.minutes
        && TDateUtils::SameDateTime(specialTime, other.specialTime);
}

// --- TEventTaskBase -----------------------------------------------------------------------

TEventTaskBase::TEventTaskBase() = default;
TEventTaskBase::~TEventTaskBase() = default;

TDateTime TEventTaskBase::AddMinutes(TDateTime moment, qint64 minutes)
{
    return TEventTaskUtils::AddMinutes(moment, minutes);
}

TDateTime TEventTaskBase::WithStartTimeOfDay(TDateTime date) const
{
    // A null date means that there is no occurrence; combined with a time of day it would pass for
    // a real moment.
    if (TDateUtils::IsNullDate(date))
        return date;
    return TDateUtils::CombineDateTime(date, GetStartTimeOfDay());
}

TEventTaskAttachments &TEventTaskBase::GetAttachments()
{
    if (!m_attachments) {
        m_attachments = std::make_unique<TEventTaskAttachments>();
        if (!IsNew())
            LoadAttachments(*m_attachments);
        // Filling the list must not count as an edit, or merely looking at the attachments would
        // make the record modified.
        m_attachments->SetModified(false);
    }
    return *m_attachments;
}

void TEventTaskBase::LoadAttachments(TEventTaskAttachments &list)
{
    auto source = TDataMapper::GetMapperSource(ClassName());
    auto *mapper = dynamic_cast<TEventTaskMapperBase *>(&source->GetMapper());
    YC_ASSERT(mapper != nullptr);
    mapper->LoadAttachments(*this, list);
}

TRecurrencePatternBase &TEventTaskBase::GetRecurrencePatternObject()
{
    // Callers check IsRecurring first. The object is kept until the pattern, the calendar or the
    // row changes, so a reference must not be held across such a change.
    YC_ASSERT(IsRecurring());
    if (!m_pattern)
        m_pattern = TRecurrencePatternFactory::CreatePattern(*this);
    return *m_pattern;
}

TCalendarArithmetic *TEventTaskBase::GetCalendarArithmetic() const
{
    if (!m_calendarLookedUp) {
        const int id = TEventTaskBaseRec::GetCalendarID();
        m_calendar = id == NoneID ? nullptr : recurrence::FindCalendarArithmetic(id);
        // Only a calendar that was found is remembered; with NoneID or after a failed search the
        // next call tries again.
        m_calendarLookedUp = m_calendar != nullptr;
    }
    return m_calendar;
}

bool TEventTaskBase::RecurrenceChanged() const
{
    // With nothing to compare against, the recurrence counts as unchanged.
    if (IsNew() || !m_snapshot)
        return false;
    return !CreateRecurrenceInfo()->IsSameAs(*m_snapshot);
}

TRemindBasis TEventTaskBase::CurrentRemindBasis() const
{
    return {GetStartTime(), GetEndTime(), GetRemindType(), GetRemindBeforeMinutes(), GetRemindSpecialTime()};
}

bool TEventTaskBase::RemindBasisChanged() const
{
    if (!m_remindBasis)
        return false;
    return !CurrentRemindBasis().SameAs(*m_remindBasis);
}

void TEventTaskBase::TakeSnapshot()
{
    // A new record has no stored state, so it gets no snapshot and both change tests answer false
    // until its first save.
    if (!HasCurrentRecord() || IsNew()) {
        m_snapshot.reset();
        m_remindBasis.reset();
        return;
    }
    m_snapshot = CreateRecurrenceInfo();
    m_remindBasis = std::make_unique<TRemindBasis>(CurrentRemindBasis());
}

TDateTime TEventTaskBase::GetRecurrenceEndDateTime() const
{
    const TDateTime end = GetRecurrenceEndDate();
    if (TDateUtils::IsNullDate(end))
        return end;
    return TDateUtils::CombineDateTime(end, GetStartTimeOfDay());
}

TDateTime TEventTaskBase::ComputeNextRemindTime() const
{
    const TRemindType type = GetRemindType();
    // Tested before the stored time, so that None gives null even when an old moment is still in
    // the row.
    if (type == TRemindType::None)
        return NullDate;
    // A stored time wins over a computed one, which is how a snooze survives a save. To have the
    // time computed again, set it to null first, as BeforeSave does.
    const TDateTime stored = GetNextRemindTime();
    if (!TDateUtils::IsNullDate(stored))
        return stored;
    switch (type) {
    // A start at 10:00 with 15 minutes' notice gives 9:45.
    case TRemindType::BeforeStart: return AddMinutes(GetStartTime(), -GetRemindBeforeMinutes());
    case TRemindType::BeforeEnd: return AddMinutes(GetEndTime(), -GetRemindBeforeMinutes());
    case TRemindType::AtSpecialTime: return GetRemindSpecialTime();
    default: RaiseAssertion(__FILE__, __LINE__, "an unknown remind type");
    }
}

void TEventTaskBase::UpdateNextRemindTime()
{
    SetNextRemindTime(ComputeNextRemindTime());
}

TDateTime TEventTaskBase::GetOccurrenceAt(TDateTime moment)
{
    return WithStartTimeOfDay(GetRecurrencePatternObject().GetOccurrenceAt(moment));
}

TDateTime TEventTaskBase::GetNextOccurrenceAfter(TDateTime moment)
{
    return WithStartTimeOfDay(GetRecurrencePatternObject().GetNextOccurrenceAfter(moment));
}

void TEventTaskBase::DismissReminder(const QString &className, int id)
{
    auto object = TDomainObject::CreateOf(className, id, true);
    auto *record = dynamic_cast<TEventTaskBase *>(object.get());
    // The id must belong to a stored record of an event or task class.
    YC_ASSERT(record != nullptr && !record->IsNew());
    record->EnsureEditing();
    // Clearing the time alone would not do: with the old type in place, the save of a record that
    // does not recur would compute the reminder again.
    record->SetRemindType(TRemindType::None);
    record->SetNextRemindTime(NullDate);
    record->Save();
}

// --- sub-patterns: one column, read by the pattern that owns it ---------------------

int TEventTaskBase::SubPatternOf(TRecurrencePatternType pattern) const
{
    // The same column means something different under each pattern, so reading it as the
    // sub-pattern of another one is a programming error and asserts.
    YC_ASSERT(GetRecurrencePattern() == pattern);
    return IntegerOr(C::RecurrenceSubPattern, 0);
}

void TEventTaskBase::SetSubPatternOf(TRecurrencePatternType pattern, int value)
{
    // A value meant for another pattern is dropped silently, so the pattern has to be set before
    // its sub-pattern.
    if (GetRecurrencePattern() == pattern)
        SetRecurrenceSubPattern(value);
}

TDailySubPattern TEventTaskBase::GetDailySubPattern() const
{
    return TDailySubPattern(SubPatternOf(TRecurrencePatternType::Daily));
}

TWeekdaySet TEventTaskBase::GetWeeklySubPattern() const
{
    // Here the integer is a set of weekdays, while the other patterns store a single choice.
    return TWeekdaySet(SubPatternOf(TRecurrencePatternType::Weekly));
}

TMonthlyAnnuallySubPattern TEventTaskBase::GetMonthlySubPattern() const
{
    return TMonthlyAnnuallySubPattern(SubPatternOf(TRecurrencePatternType::Monthly));
}

TMonthlyAnnuallySubPattern TEventTaskBase::GetYearlySubPattern() const
{
    return TMonthlyAnnuallySubPattern(SubPatternOf(TRecurrencePatternType::Yearly));
}

void TEventTaskBase::SetDailySubPattern(TDailySubPattern value)
{
    SetSubPatternOf(TRecurrencePatternType::Daily, int(value));
}

void TEventTaskBase::SetWeeklySubPattern(TWeekdaySet value)
{
    SetSubPatternOf(TRecurrencePatternType::Weekly, int(value));
}

void TEventTaskBase::SetMonthlySubPattern(TMonthlyAnnuallySubPattern value)
{
    SetSubPatternOf(TRecurrencePatternType::Monthly, int(value));
}

void TEventTaskBase::SetYearlySubPattern(TMonthlyAnnuallySubPattern value)
{
    SetSubPatternOf(TRecurrencePatternType::Yearly, int(value));
}

int TEventTaskBase::GetFestivalID() const
{
    // Callers see -1 for no festival and the row holds null; SetFestivalID translates the other
    // way.
    return IsRecurrenceFestivalIdentifierNull() ? -1 : GetRecurrenceFestivalIdentifier();
}

void TEventTaskBase::SetFestivalID(int value)
{
    if (value == -1)
        SetRecurrenceFestivalIdentifierNull(true);
    else
        SetRecurrenceFestivalIdentifier(value);
}

// --- field change rules ---------------------------------------------------------------

void TEventTaskBase::LabelChanged()
{
    // The record holds its own copy of the label's colour, so the copy is renewed each time the
    // label column changes.
    const int labelID = GetLabelID();
    if (labelID == NoneID) {
        SetColor(DefaultEventColor);
        return;
    }
    auto label = TDomainObject::CreateOf(GetLabelClassName(), labelID, false);
    // A label id without a row leaves the present colour alone.
    if (!label->IsNew())
        SetColor(label->FieldByName(QStringLiteral("C_Color")).AsInteger());
}

void TEventTaskBase::CalendarChanged()
{
    m_calendar = nullptr;
    // Has to go back to false together with the pointer, or GetCalendarArithmetic would return the
    // null without searching.
    m_calendarLookedUp = false;
    // The engine keeps the calendar it was made with.
    m_pattern.reset();
}

void TEventTaskBase::PatternChanged()
{
    // The object in hand was built for the former pattern. A record that has stopped recurring is
    // left without one, since asking for it would assert.
    m_pattern.reset();
    if (IsRecurring())
        GetRecurrencePatternObject();
}

void TEventTaskBase::RegisterFieldHandlers()
{
    TEventTaskBaseRec::RegisterFieldHandlers();
    SubscribeFieldChange(C::LabelID, &TEventTaskBase::LabelChanged);
    SubscribeFieldChange(C::CalendarID, &TEventTaskBase::CalendarChanged);
    SubscribeFieldChange(C::RecurrencePattern, &TEventTaskBase::PatternChanged);
}

// --- domain-object steps ----------------------------------------------------------------

void TEventTaskBase::InitNew()
{
    TEventTaskBaseRec::InitNew();
    SetColor(DefaultEventColor);
    SetPriority(TEventTaskPriority::Normal);
    SetRemindType(TRemindType::None);
    SetRemindSoundFile(TOptions::Instance().GetDefaultRemindSoundFile());
    SetRecurrencePattern(TRecurrencePatternType::None);
    TEventTaskBaseRec::SetCalendarID(recurrence::DefaultCalendarID());
    const ICalendarOptions *options = TCalendarOptionsFactory::GetCalendarOptions();
    // Copied into the row, so a later change of the options does not shift the occurrences of
    // existing records.
    TEventTaskBaseRec::SetWorkdays(options->GetWorkdays());
    TEventTaskBaseRec::SetFirstDayOfWeek(options->GetFirstDayOfWeek());
    SetConsiderDST(false);
}

void TEventTaskBase::BeforeSave()
{
    TEventTaskBaseRec::BeforeSave();
    const TDateTime start = GetStartTime();
    const TDateTime end = GetEndTime();
    const bool startSet = !TDateUtils::IsNullDate(start);
    const bool endSet = !TDateUtils::IsNullDate(end);
    // A whole-day record that does not recur keeps only its dates: 5 May 14:30 becomes 5 May 0:00.
    // The times of a series are not cut.
    if (!IsRecurring() && GetWholeDayFlag()) {
        if (startSet)
            SetStartTime(TDateUtils::DateOf(start));
        if (endSet)
            SetEndTime(TDateUtils::DateOf(end));
    }
    // Reads the times again, as they may just have been cut. It also works the other way round: a
    // record from 5 May 0:00 to 6 May 0:00 becomes whole-day without having been marked so, and
    // this includes a series.
    if (startSet && endSet && TDateUtils::SameTime(GetStartTime(), 0) && TDateUtils::SameTime(GetEndTime(), 0))
        SetWholeDayFlag(true);
    const TRemindType type = GetRemindType();
    // A reminder counted from a time that is not set has no moment, so it is switched off before
    // the remind time is computed.
    if ((type == TRemindType::BeforeStart && !startSet) || (type == TRemindType::BeforeEnd && !endSet))
        SetRemindType(TRemindType::None);
    // A stored moment was computed from the old times: a moved meeting must
    // remind at its new time. A snooze changes none of these and is kept.
    if (RemindBasisChanged())
        SetNextRemindTime(NullDate);
    // Comes last, when times and remind type are final: it fills a time cleared above and
    // otherwise keeps the stored one.
    UpdateNextRemindTime();
}

void TEventTaskBase::Assign(const TDomainObject &source)
{
    TEventTaskBaseRec::Assign(source);
    YC_ASSERT(source.ClassName() == ClassName());
    // The const is cast away because GetAttachments may first have to load the source's list.
    auto &record = const_cast<TEventTaskBase &>(dynamic_cast<const TEventTaskBase &>(source));
    // The copy takes the files, not what was noted about them.
    TEventTaskAttachments &own = GetAttachments();
    own.Clear();
    for (const QString &path : record.GetAttachments().GetFilePathNames())
        own.Add(path);
}

void TEventTaskBase::DropRowCaches()
{
    m_attachments.reset();
    m_calendar = nullptr;
    m_calendarLookedUp = false;
    m_pattern.reset();
}

void TEventTaskBase::CurrentRowChanged()
{
    TEventTaskBaseRec::CurrentRowChanged();
    // Dropped before the snapshot is taken, so that nothing computed for the former row can enter
    // it.
    DropRowCaches();
    TakeSnapshot();
}

bool TEventTaskBase::GetModified() const
{
    return TEventTaskBaseRec::GetModified() || AttachmentsModified();
}

void TEventTaskBase::SetModified(bool modified)
{
    TEventTaskBaseRec::SetModified(modified);
    if (m_attachments)
        m_attachments->SetModified(modified);
    // What has just been loaded or saved becomes the new basis of comparison. Without this, the
    // next save would see the same change again and clear a remind time set since, such as a
    // snooze.
    if (!modified)
        TakeSnapshot();
}

void TEventTaskBase::AfterClone()
{
    TEventTaskBaseRec::AfterClone();
    // Called for its effect: the list is made now, not at some later first use.
    GetAttachments();
}
