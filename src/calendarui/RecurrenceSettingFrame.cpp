/*
 * Edits the recurrence of an event or a task on a working copy, m_info, and writes to the caller's
 * object in SaveTo. SetMode comes first, then Load, which also keeps m_snapshot for IsModified.
 * Apply reads the controls into m_info and the Show methods write m_info into the controls; a
 * typical handler applies, works out dates from the pattern and shows the result. While m_filling
 * is above zero the handlers return at once, so filling a control is not taken for an entry. The
 * occurrence count and the end date are both kept, and one is derived from the other.
 */
#include "RecurrenceSettingFrame.h"

#include "ui_RecurrenceSettingFrame.h"

#include "CalendarArithmetic.h"
#include "CalendarMgr.h"
#include "DateHelper.h"
#include "EventTaskUtils.h"
#include "RecurrencePatterns.h"
#include "RecurrenceUtils.h"
#include "TaskRecurrenceInfo.h"
#include "dateedit/ycDateEdit.h"
#include "util/ycDateUtils.h"
#include "util/ycException.h"
#include "util/ycFormat.h"
#include "util/ycMsgBox.h"

#include <QCheckBox>
#include <QLineEdit>
#include <QRadioButton>
#include <QRegularExpressionValidator>
#include <QVBoxLayout>
#include <algorithm>
#include <cmath>

using namespace recurrence;

namespace {

// Ties a day box to its weekday number. ShowPattern sets it and Apply reads it, because the day a
// box stands for depends on the first day of the week.
const char *const WeekdayProperty = "weekday";

// The number boxes take digits only; the range is checked when the
// description is read, so that an entry like 0 gets its message.
void AllowDigits(QLineEdit *edit)
{
    // The pattern lets through an empty box as well as 99999; ReadNumber decides about both.
    edit->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]{0,5}")), edit));
}

// The default of 0.0 is midnight, because the fraction of a TDateTime holds the time of day.
TDateTime ParseTimeOfDay(const QString &text, bool strict)
{
    return TEventTaskUtils::StrToTimeOrDefault(text, strict, &TRecurrenceInfo::RaiseInvalidRecurrenceInfo, 0.0);
}

const TCalendarArithmetic &CalendarOf(int calendarID)
{
    return CalendarOrDefault(FindCalendarArithmetic(calendarID));
}

// A value that is not in the box selects the first entry, so a later read of currentData finds a
// real item. Only an empty box ends at -1.
void SelectData(QComboBox *box, const QVariant &value)
{
    const int index = box->findData(value);
    box->setCurrentIndex(index >= 0 ? index : (box->count() > 0 ? 0 : -1));
}

} // namespace

TRecurrenceSettingFrame::TRecurrenceSettingFrame(QWidget *parent)
    : QWidget(parent)
    , m_form(std::make_unique<Ui::RecurrenceSettingFrame>())
{
    m_form->setupUi(this);
    Ui::RecurrenceSettingFrame &f = *m_form;

    QStringList times;
    TEventTaskUtils::FillTimeOfDayStrings(times);
    f.cbBeginTime->addItems(times);
    f.cbEndTime->addItems(times);
    f.cbBeginTime->setMaxVisibleItems(12);
    f.cbEndTime->setMaxVisibleItems(12);
    TEventTaskListItems items;
    TEventTaskUtils::FillRemindUnitItems(items);
    for (const TEventTaskListItem &item : items)
        f.cbDurationTimeUnit->addItem(item.text, item.value);
    f.cbDurationTimeAmount->setValidator(
        new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]{0,5}")), f.cbDurationTimeAmount));
    TEventTaskUtils::FillAfterCompletionUnitItems(items);
    for (const TEventTaskListItem &item : items)
        f.cbOnCompletionTimePattern->addItem(item.text, item.value);
    for (QLineEdit *edit : {f.edtDailyFrequency, f.edtWeeklyFrequency, f.edtMonthlyFrequency, f.edtAnnuallyFrequency,
                            f.edtRegularFrequency, f.edtOnCompletionTimeFrequency, f.edtEndByTimes})
        AllowDigits(edit);
    for (TycDateEdit *edit : {f.edtStartDate, f.edtEndDate}) {
        edit->SetDateButtons(TycDateButtons(dbToday));
        edit->setMinimumWidth(150);
    }

    // clicked comes from the user and not from setChecked, so ShowPattern can check a button
    // without starting its handler.
    for (QRadioButton *button : {f.rbDaily, f.rbWeekly, f.rbMonthly, f.rbAnnually, f.rbRegular, f.rbOnCompletionTime})
        connect(button, &QRadioButton::clicked, this, &TRecurrenceSettingFrame::PatternClicked);
    for (QRadioButton *button : {f.rbNoEndDate, f.rbEndByTimes, f.rbEndByDate})
        connect(button, &QRadioButton::clicked, this, &TRecurrenceSettingFrame::RangeButtonClicked);
    // These sub-patterns may not fall on the start date: the start moves
    // onto their first day.
    for (QRadioButton *button : {f.rbEveryWorkday, f.rbEveryWorkend, f.rbLastWeek, f.rbLastWeekOfMonth})
        connect(button, &QRadioButton::clicked, this, &TRecurrenceSettingFrame::MoveStartToFirstOccurrence);
    // Any other choice of days changes where the counted occurrences end.
    for (QRadioButton *button : {f.rbEveryDay, f.rbOneDay, f.rbLastOneDay, f.rbOneWorkday, f.rbLastOneWorkday,
                                 f.rbOneWorkend, f.rbLastOneWorkend, f.rbOneWeek, f.rbOneDayOfMonth,
                                 f.rbLastOneDayOfMonth, f.rbOneWorkdayOfMonth, f.rbLastOneWorkdayOfMonth,
                                 f.rbOneWorkendOfMonth, f.rbLastOneWorkendOfMonth, f.rbOneWeekOfMonth})
        connect(button, &QRadioButton::clicked, this, &TRecurrenceSettingFrame::FrequencyChanged);
    for (QCheckBox *box : {f.cbWeekday1, f.cbWeekday2, f.cbWeekday3, f.cbWeekday4, f.cbWeekday5, f.cbWeekday6,
                           f.cbWeekday7})
        connect(box, &QCheckBox::clicked, this, &TRecurrenceSettingFrame::FrequencyChanged);
    for (QLineEdit *edit : {f.edtDailyFrequency, f.edtWeeklyFrequency, f.edtMonthlyFrequency, f.edtAnnuallyFrequency,
                            f.edtRegularFrequency, f.edtOnCompletionTimeFrequency})
        connect(edit, &QLineEdit::editingFinished, this, &TRecurrenceSettingFrame::FrequencyChanged);
    connect(f.edtEndByTimes, &QLineEdit::editingFinished, this, &TRecurrenceSettingFrame::OccurrencesChanged);

    // activated covers a pick from the list. Typed text that is left by moving the focus arrives
    // through editingFinished of the line edit instead.
    connect(f.cbBeginTime, &QComboBox::activated, this, &TRecurrenceSettingFrame::BeginTimeChanged);
    connect(f.cbBeginTime->lineEdit(), &QLineEdit::editingFinished, this, &TRecurrenceSettingFrame::BeginTimeChanged);
    connect(f.cbEndTime, &QComboBox::activated, this, &TRecurrenceSettingFrame::EndTimeChanged);
    connect(f.cbEndTime->lineEdit(), &QLineEdit::editingFinished, this, &TRecurrenceSettingFrame::EndTimeChanged);
    connect(f.cbDurationTimeAmount, &QComboBox::activated, this, &TRecurrenceSettingFrame::DurationAmountChanged);
    connect(f.cbDurationTimeAmount->lineEdit(), &QLineEdit::editingFinished, this,
            &TRecurrenceSettingFrame::DurationAmountChanged);
    // This signal also comes from code, for instance when ShowTimes selects the unit. The
    // handler's m_filling test stops it there.
    connect(f.cbDurationTimeUnit, &QComboBox::currentIndexChanged, this, &TRecurrenceSettingFrame::DurationUnitChanged);

    connect(f.edtStartDate, &TycDateEdit::dateChanged, this, &TRecurrenceSettingFrame::StartDateChanged);
    connect(f.edtEndDate, &TycDateEdit::dateChanged, this, &TRecurrenceSettingFrame::EndDateChanged);
    // The lambda keeps its own copy of the box pointer, which tells CalendarChanged whose row was
    // used.
    for (QComboBox *box : {f.cbMonthlyCalendar, f.cbAnnuallyCalendar, f.cbRegularCalendar, f.cbOnCompletionTimeCalendar})
        connect(box, &QComboBox::activated, this, [this, box]() { CalendarChanged(box); });
    connect(f.cbFestival, &QComboBox::activated, this, &TRecurrenceSettingFrame::FestivalChanged);
    connect(f.cbOnCompletionTimePattern, &QComboBox::currentIndexChanged, this,
            &TRecurrenceSettingFrame::UpdateOnCompletionCalendarRow);
}

TRecurrenceSettingFrame::~TRecurrenceSettingFrame() = default;

// A frame gets its mode once; the assertion refuses a second call and rmNone. The pattern buttons
// are laid out afterwards because hidden ones get no place in the column.
void TRecurrenceSettingFrame::SetMode(TMode mode)
{
    YC_ASSERT(m_mode == rmNone && mode != rmNone);
    m_mode = mode;
    m_form->pnlTime->setVisible(mode == rmEvent);
    m_form->rbOnCompletionTime->setVisible(mode == rmTask);
    LayoutPatternButtons();
}

// Null for an event and also before Load, so callers use the result as their test for a task.
TTaskRecurrenceInfo *TRecurrenceSettingFrame::TaskInfo() const
{
    return dynamic_cast<TTaskRecurrenceInfo *>(m_info.get());
}

// Asks the button and not m_info, so the answer is up to date between a click and the next Apply.
bool TRecurrenceSettingFrame::OnCompletion() const
{
    return m_mode == rmTask && m_form->rbOnCompletionTime->isChecked();
}

// --- the public operations ----------------------------------------------------------------------

void TRecurrenceSettingFrame::Load(const IRecurrenceInfo &info, const ITaskRecurrenceInfo *taskInfo)
{
    // SetMode must have run, and taskInfo is required for a task and refused for an event.
    YC_ASSERT(m_mode != rmNone);
    YC_ASSERT((m_mode == rmTask) == (taskInfo != nullptr));
    if (m_mode == rmTask) {
        auto task = std::make_unique<TTaskRecurrenceInfo>(&info, taskInfo);
        // The snapshot is an object of its own, so later edits of m_info do not reach it. Its
        // class matches the mode, which keeps the on-completion setting of a task in the
        // comparison.
        m_snapshot = std::make_unique<TTaskRecurrenceInfo>(*task);
        m_info = std::move(task);
    } else {
        m_info = std::make_unique<TRecurrenceInfo>(&info);
        m_snapshot = std::make_unique<TRecurrenceInfo>(*m_info);
    }
    ShowAll();
}

bool TRecurrenceSettingFrame::Validate()
{
    if (!m_info)
        return true;
    // Taking typed times changes m_info and rewrites the time boxes, so it has to happen before
    // Apply reads them.
    CommitTypedTimes();
    // A range date still in its box is taken before the range is read; one
    // that was not read keeps the editor open at the box and its hint.
    for (TycDateEdit *edit : {m_form->edtStartDate, m_form->edtEndDate}) {
        if (!edit->CommitTypedText()) {
            edit->setFocus();
            return false;
        }
    }
    // The first bad entry ends Apply by an exception, so one message appears per call. m_info may
    // then hold new values beside old ones, but the caller's object is not touched.
    try {
        Apply(true);
        m_info->CheckValid();
    } catch (const Exception &error) {
        TMsgBoxUtils::ShowInfo(error.Message(), nullptr, mbfTaskModal | mbfTopmost);
        return false;
    }
    return true;
}

// Takes typed times and reads the controls into m_info before it compares. A bad entry counts as
// its default here and brings no message.
bool TRecurrenceSettingFrame::IsModified()
{
    if (!m_info)
        return false;
    CommitTypedTimes();
    Apply(false);
    return !m_info->IsSameAs(*m_snapshot);
}

void TRecurrenceSettingFrame::ClearModified()
{
    if (!m_info)
        return;
    // What the controls show now becomes the state that later changes are measured against.
    Apply(false);
    // Copying a task as a plain TRecurrenceInfo would cut off its on-completion setting, so the
    // copy is made in the class of the working copy.
    if (TTaskRecurrenceInfo *task = TaskInfo())
        m_snapshot = std::make_unique<TTaskRecurrenceInfo>(*task);
    else
        m_snapshot = std::make_unique<TRecurrenceInfo>(*m_info);
}

void TRecurrenceSettingFrame::SaveTo(IWritableRecurrenceInfo &target, IWritableTaskRecurrenceInfo *taskTarget)
{
    YC_ASSERT(m_info != nullptr);
    YC_ASSERT(m_mode != rmTask || taskTarget != nullptr);
    CommitTypedTimes();
    // The range start is by construction the first occurrence.
    MoveStartToFirstOccurrence();
    // Moving the start may have rewritten the start, the end and the count, so the controls are
    // read once more.
    Apply(false);
    // A target that already says the same is not written to.
    if (!TRecurrenceInfo::SameRecurrenceInfo(target, *m_info))
        TRecurrenceInfo::CopyRecurrenceInfo(*m_info, target);
    // The on-completion setting belongs to the task interface, so the copy above does not carry
    // it. It too is written only when it differs.
    if (m_mode == rmTask && taskTarget->GetRecurrenceOnCompletionTime() != TaskInfo()->GetRecurrenceOnCompletionTime())
        taskTarget->SetRecurrenceOnCompletionTime(TaskInfo()->GetRecurrenceOnCompletionTime());
}

QString TRecurrenceSettingFrame::GetDescription() const
{
    return m_info ? m_info->GetDescription() : QString();
}

// --- reading the controls -------------------------------------------------------------------------

int TRecurrenceSettingFrame::ReadNumber(const QLineEdit *edit, bool strict, int fallback, void (*raise)(),
                                        int minimum, int maximum) const
{
    // Empty text, text that is no number and a number outside the range are treated alike: raise
    // is called when strict, otherwise the fallback is returned.
    bool ok = false;
    const int value = edit->text().trimmed().toInt(&ok);
    if (ok && value >= minimum && value <= maximum)
        return value;
    if (strict)
        raise();
    return fallback;
}

TDateTime TRecurrenceSettingFrame::ReadDate(const TycDateEdit *edit, bool strict) const
{
    const TDateTime date = edit->Date();
    // The limits come from the calendar the box is set to, which may differ from the one in m_info
    // until SetDateEditCalendars has run.
    const TCalendarArithmetic &calendar = CalendarOf(edit->CalendarID());
    // The time of day is dropped, so 45000.75 becomes 45000. Other code can then compare the
    // results as whole days.
    if (!edit->IsEmptyDate() && date >= calendar.GetMinDate() && date <= calendar.GetMaxDate())
        return std::floor(date);
    if (strict)
        TRecurrenceInfo::RaiseInvalidRecurrenceInfo();
    return Today();
}

int TRecurrenceSettingFrame::ChosenCalendar(const QComboBox *box) const
{
    bool ok = false;
    const int id = box->currentData().toInt(&ok);
    // An empty box has no data to convert, so it gives the default calendar.
    return ok && box->currentIndex() >= 0 ? id : DefaultCalendarID();
}

// Strict: a bad entry raises its message; lenient: it falls back to a default.
void TRecurrenceSettingFrame::Apply(bool strict)
{
    Ui::RecurrenceSettingFrame &f = *m_form;
    TRecurrenceInfo &info = *m_info;
    // A lenient read takes an unusable interval as 1, which keeps the pattern computable while the
    // user is still typing.
    const auto frequency = [&](const QLineEdit *edit) {
        return ReadNumber(edit, strict, 1, &TRecurrenceInfo::RaiseInvalidFrequency,
                          TRecurrenceInfo::FrequencyLimit.minimum, TRecurrenceInfo::FrequencyLimit.maximum);
    };

    // A task has no time panel, so its start time and duration are left as loaded.
    if (m_mode == rmEvent) {
        info.SetStartTimeOfDay(ParseTimeOfDay(f.cbBeginTime->currentText(), strict));
        bool ok = false;
        const int amount = f.cbDurationTimeAmount->currentText().trimmed().toInt(&ok);
        qint64 duration = 0;
        // The duration is kept in minutes: 3 with the day unit becomes 4320. A bad amount gives 0
        // in a lenient read.
        if (ok && amount >= TRecurrenceInfo::DurationLimit.minimum && amount <= TRecurrenceInfo::DurationLimit.maximum)
            duration = TEventTaskUtils::TimeUnitToMinutes(TTimeUnit(f.cbDurationTimeUnit->currentData().toInt()), amount);
        else if (strict)
            TRecurrenceInfo::RaiseInvalidDuration();
        info.SetDuration(duration);
    }

    // A range entry only matters (and only gets a message) when its kind of
    // range is chosen.
    info.SetRangeStartDate(ReadDate(f.edtStartDate, strict));
    // The date is read for the other kinds of range too, but leniently, so a bad end date counts
    // as today there.
    info.SetRangeEndDate(ReadDate(f.edtEndDate, strict && f.rbEndByDate->isChecked()));
    if (f.rbEndByDate->isChecked())
        info.SetRangeType(TRecurrenceRangeType::EndByDate);
    else if (f.rbEndByTimes->isChecked())
        info.SetRangeType(TRecurrenceRangeType::EndAfterOccurrences);
    else
        info.SetRangeType(TRecurrenceRangeType::NoEndDate);
    // 10 stands in for an unreadable count; EndDateChanged uses the same number when it counts no
    // occurrence.
    info.SetOccurrenceCount(ReadNumber(f.edtEndByTimes, strict && f.rbEndByTimes->isChecked(), 10,
                                       &TRecurrenceInfo::RaiseInvalidOccurrences,
                                       TRecurrenceInfo::OccurrencesLimit.minimum,
                                       TRecurrenceInfo::OccurrencesLimit.maximum));

    // Every pattern but the last one repeats on fixed days, also for a
    // task that was set to recur on completion before.
    if (TTaskRecurrenceInfo *task = TaskInfo())
        task->SetRecurrenceOnCompletionTime(OnCompletion());

    // From here on only the page of the checked pattern is read, so a bad number left on another
    // page brings no message.
    if (f.rbDaily->isChecked()) {
        info.SetPattern(TRecurrencePatternType::Daily);
        if (f.rbEveryWorkday->isChecked()) {
            info.SetDailySubPattern(TDailySubPattern::EveryWorkday);
            // The two choices of workdays and weekend days have no interval of their own, so a
            // number left in the daily box must not count.
            info.SetFrequency(1);
        } else if (f.rbEveryWorkend->isChecked()) {
            info.SetDailySubPattern(TDailySubPattern::EveryWeekendDay);
            info.SetFrequency(1);
        } else {
            info.SetDailySubPattern(TDailySubPattern::EveryNDays);
            info.SetFrequency(frequency(f.edtDailyFrequency));
        }
        // The daily page has no calendar row. Setting the default also removes a calendar left
        // over from a monthly or yearly pattern.
        info.SetCalendarID(DefaultCalendarID());
    } else if (f.rbWeekly->isChecked()) {
        info.SetPattern(TRecurrencePatternType::Weekly);
        info.SetFrequency(frequency(f.edtWeeklyFrequency));
        // Bit n stands for weekday n, so checked boxes for days 1 and 3 give 2 + 8 = 10.
        TWeekdaySet days = 0;
        for (QCheckBox *box : {f.cbWeekday1, f.cbWeekday2, f.cbWeekday3, f.cbWeekday4, f.cbWeekday5, f.cbWeekday6,
                               f.cbWeekday7})
            if (box->isChecked())
                days |= TWeekdaySet(1u << box->property(WeekdayProperty).toInt());
        info.SetWeeklySubPattern(days);
        info.SetCalendarID(DefaultCalendarID());
    } else if (f.rbMonthly->isChecked() || f.rbAnnually->isChecked()) {
        const bool yearly = f.rbAnnually->isChecked();
        // A button's position is its TMonthlyAnnuallySubPattern value: the third button is value
        // 2. ShowPattern and PresentMonthlyOrYearly repeat the same order, so the lists and the
        // enum must be changed together.
        const QList<QRadioButton *> buttons =
            yearly ? QList<QRadioButton *>{f.rbOneDayOfMonth, f.rbLastOneDayOfMonth, f.rbOneWorkdayOfMonth,
                                           f.rbLastOneWorkdayOfMonth, f.rbOneWorkendOfMonth,
                                           f.rbLastOneWorkendOfMonth, f.rbOneWeekOfMonth, f.rbLastWeekOfMonth}
                   : QList<QRadioButton *>{f.rbOneDay, f.rbLastOneDay, f.rbOneWorkday, f.rbLastOneWorkday,
                                           f.rbOneWorkend, f.rbLastOneWorkend, f.rbOneWeek, f.rbLastWeek};
        int subPattern = 0;
        for (int i = 0; i < buttons.size(); ++i)
            if (buttons[i]->isChecked())
                subPattern = i;
        info.SetPattern(yearly ? TRecurrencePatternType::Yearly : TRecurrencePatternType::Monthly);
        info.SetFrequency(frequency(yearly ? f.edtAnnuallyFrequency : f.edtMonthlyFrequency));
        if (yearly)
            info.SetYearlySubPattern(TMonthlyAnnuallySubPattern(subPattern));
        else
            info.SetMonthlySubPattern(TMonthlyAnnuallySubPattern(subPattern));
        info.SetCalendarID(ChosenCalendar(yearly ? f.cbAnnuallyCalendar : f.cbMonthlyCalendar));
    } else if (f.rbRegular->isChecked()) {
        info.SetPattern(TRecurrencePatternType::Regular);
        info.SetFrequency(frequency(f.edtRegularFrequency));
        if (f.cbRegularCalendar->currentIndex() >= 0 && f.cbFestival->currentIndex() >= 0) {
            // One festival item carries both IDs. The calendar is taken from it and not from the
            // calendar box, so the two stay a matching pair.
            const qint64 value = TEventTaskUtils::VariantToFestivalValue(f.cbFestival->currentData());
            info.SetFestivalID(TEventTaskUtils::FestivalIDOf(value));
            info.SetCalendarID(TEventTaskUtils::CalendarIDOf(value));
        } else if (const TCalendarMgr *mgr = TCalendarMgr::Instance(false)) {
            // The boxes are still empty when the user first switches to this pattern. The first
            // known festival is taken so that ShowPattern has something to fill them from; without
            // festivals the IDs stay as they are.
            const TFestivalInfoDynArray festivals = mgr->GetFestivals();
            if (!festivals.isEmpty()) {
                info.SetFestivalID(festivals.first().festivalID);
                info.SetCalendarID(festivals.first().calendarID);
            }
        }
    } else if (f.rbOnCompletionTime->isChecked()) {
        YC_ASSERT(m_mode == rmTask);
        info.SetFrequency(frequency(f.edtOnCompletionTimeFrequency));
        const int index = f.cbOnCompletionTimePattern->currentIndex();
        const auto unit = TTimeUnit(f.cbOnCompletionTimePattern->currentData().toInt());
        // Recurring on completion is stored as an ordinary pattern plus the task setting made
        // above, so the chosen unit is turned into a pattern type here.
        info.SetPattern(index < 0 ? TRecurrencePatternType::Daily : TEventTaskUtils::TimeUnitToPattern(unit));
        // Only months and years are counted by the chosen calendar; for other units its row is
        // hidden and the default applies.
        const bool calendarUnit = index >= 0 && (unit == TTimeUnit::Month || unit == TTimeUnit::Year);
        info.SetCalendarID(calendarUnit ? ChosenCalendar(f.cbOnCompletionTimeCalendar) : DefaultCalendarID());
    }
}

// --- showing the working copy ---------------------------------------------------------------------

void TRecurrenceSettingFrame::ShowAll()
{
    // A counter and not a flag, because the methods called below raise and lower it themselves.
    // With a flag the first of them would switch the handlers on again.
    ++m_filling;
    const TCalendarMgr *mgr = TCalendarMgr::Instance(false);
    // Without a festival calendar the festival pattern is not offered. This has to be settled
    // before the buttons are laid out, as hidden ones are left out there.
    m_form->rbRegular->setVisible(mgr && mgr->HasFestivalCalendars());
    LayoutPatternButtons();
    if (m_mode == rmEvent)
        ShowTimes();
    ShowPattern();
    ShowRange();
    UpdateDateLimits();
    --m_filling;
}

void TRecurrenceSettingFrame::ShowTimes()
{
    Ui::RecurrenceSettingFrame &f = *m_form;
    ++m_filling;
    f.cbBeginTime->setEditText(TDateUtils::FormatShortTime(m_info->GetStartTimeOfDay()));
    f.cbEndTime->setEditText(TDateUtils::FormatShortTime(m_info->GetEndTimeOfDay()));
    // The boxes show the split made here, so 1 day may appear where the user typed the same length
    // in another unit.
    const TTimeAmount amount = TEventTaskUtils::SplitMinutes(m_info->GetDuration());
    SelectData(f.cbDurationTimeUnit, int(amount.unit));
    QStringList presets;
    TEventTaskUtils::FillRemindAmountStrings(presets, amount.unit, true);
    // Refilling an editable combo box changes its text, so the amount is written after the presets
    // are in.
    f.cbDurationTimeAmount->clear();
    f.cbDurationTimeAmount->addItems(presets);
    f.cbDurationTimeAmount->setEditText(QString::number(amount.amount));
    --m_filling;
}

// The parent widget of the box is shown or hidden as its row, so each box passed in needs a
// container of its own. Selecting comes after the refill, which drops the old choice.
void TRecurrenceSettingFrame::ShowCalendarRow(QComboBox *box, bool festivalsOnly, int selected)
{
    TEventTaskListItems items;
    TEventTaskUtils::FillCalendarItems(items, festivalsOnly);
    box->clear();
    for (const TEventTaskListItem &item : items)
        box->addItem(item.text, item.value);
    SelectData(box, selected);
    // A row with one choice says nothing.
    if (QWidget *row = box->parentWidget())
        row->setVisible(box->count() > 1);
}

// Only fills the box. The choice is left to the caller: ShowPattern wants the stored festival,
// CalendarChanged the first one.
void TRecurrenceSettingFrame::ShowFestivals(int calendarID)
{
    TEventTaskListItems items;
    TEventTaskUtils::FillFestivalItems(calendarID, items);
    m_form->cbFestival->clear();
    for (const TEventTaskListItem &item : items)
        m_form->cbFestival->addItem(item.text, item.value);
}

void TRecurrenceSettingFrame::ShowPattern()
{
    Ui::RecurrenceSettingFrame &f = *m_form;
    const TRecurrenceInfo &info = *m_info;
    ++m_filling;
    const TTaskRecurrenceInfo *task = TaskInfo();
    // Tested before the pattern because a task that recurs on completion carries an ordinary
    // pattern too, such as Daily, and would otherwise appear on that page.
    if (task && task->GetRecurrenceOnCompletionTime()) {
        f.rbOnCompletionTime->setChecked(true);
        f.edtOnCompletionTimeFrequency->setText(QString::number(info.GetFrequency()));
        SelectData(f.cbOnCompletionTimePattern, int(TEventTaskUtils::PatternToTimeUnit(info.GetPattern())));
        ShowCalendarRow(f.cbOnCompletionTimeCalendar, false, info.GetCalendarID());
        UpdateOnCompletionCalendarRow();
    } else {
        switch (info.GetPattern()) {
        case TRecurrencePatternType::Daily: {
            f.rbDaily->setChecked(true);
            const TDailySubPattern sub = info.GetDailySubPattern();
            (sub == TDailySubPattern::EveryWorkday     ? f.rbEveryWorkday
             : sub == TDailySubPattern::EveryWeekendDay ? f.rbEveryWorkend
                                                        : f.rbEveryDay)
                ->setChecked(true);
            f.edtDailyFrequency->setText(QString::number(info.GetFrequency()));
            break;
        }
        case TRecurrencePatternType::Weekly: {
            f.rbWeekly->setChecked(true);
            const QList<QCheckBox *> boxes{f.cbWeekday1, f.cbWeekday2, f.cbWeekday3, f.cbWeekday4,
                                           f.cbWeekday5, f.cbWeekday6, f.cbWeekday7};
            // A first day outside 1 to 7 is pulled into that range, as the arithmetic below relies
            // on it.
            const int firstDay = std::clamp(info.GetFirstDayOfWeek(), 1, 7);
            const int startDay = DayOfWeekISO(info.GetRangeStartDate());
            bool startChecked = false;
            for (int i = 0; i < boxes.size(); ++i) {
                // Starts the seven boxes at the first day of the week. With first day 7 box 0 gets
                // (7 - 1 + 0) % 7 + 1 = 7 and box 1 gets (7 - 1 + 1) % 7 + 1 = 1.
                const int weekday = (firstDay - 1 + i) % 7 + 1;
                boxes[i]->setProperty(WeekdayProperty, weekday);
                boxes[i]->setText(LongDayName(weekday));
                boxes[i]->setChecked(IsDayInSet(info.GetWeeklySubPattern(), weekday));
                // Notes whether the start date's own day is among the checked ones. If not, the
                // loop below replaces the whole choice: Monday and Friday with a start on a
                // Wednesday are shown as Wednesday alone.
                startChecked = startChecked || (weekday == startDay && boxes[i]->isChecked());
            }
            // A week that does not hold the start date's day would make the
            // first occurrence another day than the start.
            if (!startChecked)
                for (QCheckBox *box : boxes)
                    box->setChecked(box->property(WeekdayProperty).toInt() == startDay);
            f.edtWeeklyFrequency->setText(QString::number(info.GetFrequency()));
            break;
        }
        case TRecurrencePatternType::Monthly:
        case TRecurrencePatternType::Yearly: {
            const bool yearly = info.GetPattern() == TRecurrencePatternType::Yearly;
            (yearly ? f.rbAnnually : f.rbMonthly)->setChecked(true);
            // The calendar is selected before PresentStartDate runs, because the captions of the
            // choices are worded in the calendar of this box.
            ShowCalendarRow(yearly ? f.cbAnnuallyCalendar : f.cbMonthlyCalendar, false,
                            info.GetEffectiveCalendarID());
            const int sub = int(yearly ? info.GetYearlySubPattern() : info.GetMonthlySubPattern());
            const QList<QRadioButton *> buttons =
                yearly ? QList<QRadioButton *>{f.rbOneDayOfMonth, f.rbLastOneDayOfMonth, f.rbOneWorkdayOfMonth,
                                               f.rbLastOneWorkdayOfMonth, f.rbOneWorkendOfMonth,
                                               f.rbLastOneWorkendOfMonth, f.rbOneWeekOfMonth, f.rbLastWeekOfMonth}
                       : QList<QRadioButton *>{f.rbOneDay, f.rbLastOneDay, f.rbOneWorkday, f.rbLastOneWorkday,
                                               f.rbOneWorkend, f.rbLastOneWorkend, f.rbOneWeek, f.rbLastWeek};
            // A stored value outside the list shows the first choice.
            buttons.value(sub, buttons.first())->setChecked(true);
            (yearly ? f.edtAnnuallyFrequency : f.edtMonthlyFrequency)->setText(QString::number(info.GetFrequency()));
            break;
        }
        case TRecurrencePatternType::Regular: {
            f.rbRegular->setChecked(true);
            const int effective = info.GetEffectiveCalendarID();
            ShowCalendarRow(f.cbRegularCalendar, true, effective);
            f.edtRegularFrequency->setText(QString::number(info.GetFrequency()));
            // The festivals have to be in the box before one can be selected. The stored one is
            // found by the pair of festival and calendar, not by its ID alone.
            ShowFestivals(effective);
            SelectData(f.cbFestival, TEventTaskUtils::FestivalValueToVariant(
                                         TEventTaskUtils::MakeFestivalValue(info.GetFestivalID(), info.GetCalendarID())));
            break;
        }
        case TRecurrencePatternType::None:
            RaiseAssertion(__FILE__, __LINE__);
        }
        // Comes after the switch because it looks at the checked buttons. It may replace a choice
        // that does not fit the start date; m_info learns of that at the next Apply.
        PresentStartDate();
    }
    ShowPatternPage();
    --m_filling;
}

void TRecurrenceSettingFrame::ShowPatternPage()
{
    Ui::RecurrenceSettingFrame &f = *m_form;
    // The daily page also serves when no pattern button is checked.
    QWidget *page = f.pnlDaily;
    if (f.rbWeekly->isChecked())
        page = f.pnlWeekly;
    else if (f.rbMonthly->isChecked())
        page = f.pnlMonthly;
    else if (f.rbAnnually->isChecked())
        page = f.pnlAnnually;
    else if (f.rbRegular->isChecked())
        page = f.pnlRegular;
    else if (f.rbOnCompletionTime->isChecked())
        page = f.pnlOnCompletionTime;
    f.pnlPatterns->setCurrentWidget(page);
}

void TRecurrenceSettingFrame::ShowRange()
{
    Ui::RecurrenceSettingFrame &f = *m_form;
    const TRecurrenceInfo &info = *m_info;
    ++m_filling;
    // The calendar goes in before the dates, so the boxes hold them under the calendar that
    // ReadDate checks against.
    SetDateEditCalendars();
    SetEditDate(f.edtStartDate, info.GetRangeStartDate());
    TDateTime end = info.GetRangeEndDate();
    // Without a stored end the box shows the date of the last counted occurrence: 10 daily ones
    // from 1 March give 10 March. If that cannot be worked out either, it shows the start.
    if (IsNullDate(end))
        end = DateOfCount(info.GetOccurrenceCount());
    SetEditDate(f.edtEndDate, IsNullDate(end) ? info.GetRangeStartDate() : end);
    switch (info.GetRangeType()) {
    case TRecurrenceRangeType::EndByDate: f.rbEndByDate->setChecked(true); break;
    case TRecurrenceRangeType::EndAfterOccurrences: f.rbEndByTimes->setChecked(true); break;
    default: f.rbNoEndDate->setChecked(true); break;
    }
    f.edtEndByTimes->setText(QString::number(info.GetOccurrenceCount()));
    // Follows the range buttons, since it reads them to decide which box is open for entry.
    UpdateEnableStates();
    --m_filling;
}

// --- the sub-patterns at the start date --------------------------------------------------------------

void TRecurrenceSettingFrame::PresentStartDate()
{
    Ui::RecurrenceSettingFrame &f = *m_form;
    ++m_filling;
    if (f.rbDaily->isChecked())
        PresentDaily();
    else if (f.rbMonthly->isChecked())
        PresentMonthlyOrYearly(false);
    else if (f.rbAnnually->isChecked())
        PresentMonthlyOrYearly(true);
    else if (f.rbRegular->isChecked())
        PresentFestivalOffset();
    --m_filling;
}

void TRecurrenceSettingFrame::PresentDaily()
{
    Ui::RecurrenceSettingFrame &f = *m_form;
    const TDateTime start = m_info->GetRangeStartDate();
    const TWeekdaySet workdays = m_info->GetWorkdays() & AllWeekdays;
    // The mask leaves real weekdays only, so the set is empty when all seven days are workdays and
    // the weekend choice disappears.
    const TWeekdaySet weekend = InvertDaySet(workdays) & AllWeekdays;
    const bool startIsWorkday = IsDayInSet(workdays, DayOfWeekISO(start));
    f.rbEveryWorkday->setVisible(workdays != 0);
    f.rbEveryWorkend->setVisible(weekend != 0);
    // A choice the start date does not meet goes back to every day: with workdays Monday to
    // Friday, a Saturday start drops the workday choice. isHidden is asked because isVisible is
    // also false while a parent is not shown.
    if ((f.rbEveryWorkday->isChecked() && (!startIsWorkday || f.rbEveryWorkday->isHidden()))
        || (f.rbEveryWorkend->isChecked() && (startIsWorkday || f.rbEveryWorkend->isHidden())))
        f.rbEveryDay->setChecked(true);
}

void TRecurrenceSettingFrame::PresentMonthlyOrYearly(bool yearly)
{
    Ui::RecurrenceSettingFrame &f = *m_form;
    const QList<QRadioButton *> buttons =
        yearly ? QList<QRadioButton *>{f.rbOneDayOfMonth, f.rbLastOneDayOfMonth, f.rbOneWorkdayOfMonth,
                                       f.rbLastOneWorkdayOfMonth, f.rbOneWorkendOfMonth, f.rbLastOneWorkendOfMonth,
                                       f.rbOneWeekOfMonth, f.rbLastWeekOfMonth}
               : QList<QRadioButton *>{f.rbOneDay, f.rbLastOneDay, f.rbOneWorkday, f.rbLastOneWorkday,
                                       f.rbOneWorkend, f.rbLastOneWorkend, f.rbOneWeek, f.rbLastWeek};
    const TDateTime start = m_info->GetRangeStartDate();
    const TWeekdaySet workdays = m_info->GetWorkdays() & AllWeekdays;
    const TWeekdaySet weekend = InvertDaySet(workdays) & AllWeekdays;
    const int weekday = DayOfWeekISO(start);
    const bool startIsWorkday = IsDayInSet(workdays, weekday);
    // Taken from the box on this page, so the captions follow the calendar the user sees.
    const int calendarID = ChosenCalendar(yearly ? f.cbAnnuallyCalendar : f.cbMonthlyCalendar);
    const TCalendarArithmetic &calendar = CalendarOf(calendarID);
    for (int i = 0; i < buttons.size(); ++i) {
        const auto sub = TMonthlyAnnuallySubPattern(i);
        // The captions are worded for the start date, so they are set again whenever it changes.
        buttons[i]->setText(yearly ? TRecurrenceInfo::FormatYearlySubPattern(sub, calendar, workdays, start, false)
                                   : TRecurrenceInfo::FormatMonthlySubPattern(sub, calendar, workdays, start, false));
    }
    // Positions 2 and 3 are the workday choices, 4 and 5 the weekend ones. The start date fits one
    // pair at most: a Tuesday in a Monday to Friday week shows 2 and 3 and hides 4 and 5.
    buttons[2]->setVisible(workdays != 0 && startIsWorkday);
    buttons[3]->setVisible(workdays != 0 && startIsWorkday);
    buttons[4]->setVisible(weekend != 0 && !startIsWorkday);
    buttons[5]->setVisible(weekend != 0 && !startIsWorkday);
    for (int i = 0; i < buttons.size(); ++i) {
        // Position 7 needs a start on the last such weekday of the month. Friday the 10th is not
        // the last Friday, so the choice goes back to position 0. The button stays visible,
        // because a click on it moves the start onto a day that fits.
        const bool lastWeekdayMissed =
            i == 7 && !TDateHelper::IsLastDayOfWeekOfMonth(calendar, weekday, start);
        if (buttons[i]->isChecked() && (buttons[i]->isHidden() || lastWeekdayMissed))
            buttons[0]->setChecked(true);
    }
}

void TRecurrenceSettingFrame::PresentFestivalOffset()
{
    // The sign tells the side of the festival: -3 is shown as "3 day(s) before", 3 as "3 day(s)
    // after", and 0 leaves the label empty.
    const int days = TRecurrenceInfo::GetFestivalOffsetDays(*m_info);
    QString text;
    if (days > 0)
        text = FormatArgs(tr("%d day(s) after"), days);
    else if (days < 0)
        text = FormatArgs(tr("%d day(s) before"), -days);
    m_form->lblFestival1->setText(text);
}

// --- enable states, limits, calendars ---------------------------------------------------------------

void TRecurrenceSettingFrame::UpdateEnableStates()
{
    Ui::RecurrenceSettingFrame &f = *m_form;
    // A task that recurs on completion has no fixed last date.
    const bool onCompletion = OnCompletion();
    f.rbEndByDate->setEnabled(!onCompletion);
    // The choice moves away before the two boxes are set, because they follow the buttons.
    if (onCompletion && f.rbEndByDate->isChecked())
        f.rbNoEndDate->setChecked(true);
    f.edtEndByTimes->setEnabled(f.rbEndByTimes->isChecked());
    f.edtEndDate->setEnabled(f.rbEndByDate->isChecked() && !onCompletion);
}

void TRecurrenceSettingFrame::UpdateDateLimits()
{
    TDateTime minDate = NullDate, maxDate = NullDate;
    // Right after a click the button and m_info can name different patterns. The festival ID is
    // used only when both say Regular.
    if (m_form->rbRegular->isChecked() && m_info->GetPattern() == TRecurrencePatternType::Regular) {
        if (const TCalendarArithmetic *festivalCalendar = m_info->GetCalendarArithmetic()) {
            minDate = festivalCalendar->GetFestivalFirstDate(m_info->GetFestivalID());
            maxDate = festivalCalendar->GetFestivalLastDate(m_info->GetFestivalID());
        }
    }
    const TCalendarArithmetic &calendar = CalendarOf(m_info->GetEffectiveCalendarID());
    // The limits fall back one by one, so a festival that has a first date but no last one keeps
    // the first.
    if (IsNullDate(minDate))
        minDate = calendar.GetMinDate();
    if (IsNullDate(maxDate))
        maxDate = calendar.GetMaxDate();
    // New limits may change the date in a box; the guard keeps that from passing for the user's
    // entry.
    ++m_filling;
    for (TycDateEdit *edit : {m_form->edtStartDate, m_form->edtEndDate}) {
        edit->SetMinDate(minDate);
        edit->SetMaxDate(maxDate);
    }
    --m_filling;
}

void TRecurrenceSettingFrame::SetDateEditCalendars()
{
    ++m_filling;
    // The calendar comes from m_info, so a handler that changes it has to call Apply first.
    const int calendarID = m_info->GetEffectiveCalendarID();
    for (TycDateEdit *edit : {m_form->edtStartDate, m_form->edtEndDate})
        if (edit->CalendarID() != calendarID)
            edit->SetCalendar(calendarID);
    --m_filling;
}

// Sets a box without starting its date handler. A caller that needs the follow-up calls the
// handler itself, as MoveStartToFirstOccurrence does.
void TRecurrenceSettingFrame::SetEditDate(TycDateEdit *edit, TDateTime date)
{
    ++m_filling;
    if (IsNullDate(date))
        edit->SetDate(Today());
    else
        edit->SetDate(std::floor(date));
    --m_filling;
}

// Connected to the unit box without an m_filling test, because it shows or hides a row and changes
// no data. In ShowPattern it runs after ShowCalendarRow, which looks at the number of calendars
// but not at the unit.
void TRecurrenceSettingFrame::UpdateOnCompletionCalendarRow()
{
    Ui::RecurrenceSettingFrame &f = *m_form;
    const auto unit = TTimeUnit(f.cbOnCompletionTimePattern->currentData().toInt());
    const bool calendarUnit = unit == TTimeUnit::Month || unit == TTimeUnit::Year;
    f.pnlOnCompletionTimeCalendar->setVisible(calendarUnit && f.cbOnCompletionTimeCalendar->count() > 1);
}

// The visible pattern buttons spread evenly down their column.
void TRecurrenceSettingFrame::LayoutPatternButtons()
{
    Ui::RecurrenceSettingFrame &f = *m_form;
    QLayout *layout = f.pnlPatternButtons->layout();
    // The cast is not checked, so the panel must have a QVBoxLayout in the form file.
    auto *column = static_cast<QVBoxLayout *>(layout);
    // takeAt hands over the layout item, which must be deleted. The button it held is not affected
    // and remains a child of the panel.
    while (QLayoutItem *item = column->takeAt(0))
        delete item;
    // Equal stretches lie before, between and after the buttons, so 5 visible ones share the
    // column with 6 equal gaps.
    column->addStretch(1);
    for (QRadioButton *button : {f.rbDaily, f.rbWeekly, f.rbMonthly, f.rbAnnually, f.rbRegular, f.rbOnCompletionTime}) {
        if (button->isHidden())
            continue;
        column->addWidget(button);
        column->addStretch(1);
    }
}

// --- counts and dates ---------------------------------------------------------------------------

TDateTime TRecurrenceSettingFrame::DateOfCount(int count) const
{
    const TDateTime start = m_info->GetRangeStartDate();
    // Null means that there is no such date; the handlers then keep the end date they have. The
    // pattern comes from m_info, so Apply has to run before this.
    if (IsNullDate(start) || count <= 0 || m_info->GetPattern() == TRecurrencePatternType::None)
        return NullDate;
    if (OnCompletion())
        return TRecurrenceOnCompletionTimePattern::GetNthDueDate(*m_info, count, start);
    const auto pattern = TRecurrencePatternFactory::CreatePattern(*m_info);
    return pattern->GetNthOccurrence(count, start);
}

TDateTime TRecurrenceSettingFrame::FirstOccurrenceFromStart() const
{
    const TDateTime start = m_info->GetRangeStartDate();
    if (IsNullDate(start) || m_info->GetPattern() == TRecurrencePatternType::None)
        return NullDate;
    if (OnCompletion())
        return TRecurrenceOnCompletionTimePattern::GetFirstDueDate(*m_info, start);
    const auto pattern = TRecurrencePatternFactory::CreatePattern(*m_info);
    // A start that is an occurrence comes back as the same day, which MoveStartToFirstOccurrence
    // takes as nothing to move.
    return pattern->FirstOccurrenceFrom(start);
}

// --- handlers ---------------------------------------------------------------------------------------

void TRecurrenceSettingFrame::PatternClicked()
{
    // m_info is null until Load, and the buttons exist before that.
    if (m_filling || !m_info)
        return;
    ShowPatternPage();
    UpdateEnableStates();
    // ShowPattern shows what m_info holds, so without this call it would check the button of the
    // old pattern again.
    Apply(false);
    // Showing adapts the new pattern's choices to the start date; what it
    // chose is read back before the end is worked out.
    ShowPattern();
    Apply(false);
    // The count stays and the end follows. With 10 occurrences, going from daily to weekly moves
    // the end from 9 days after the first occurrence to 9 weeks after it.
    const TDateTime end = DateOfCount(m_info->GetOccurrenceCount());
    if (!IsNullDate(end))
        m_info->SetRangeEndDate(end);
    ShowRange();
    UpdateDateLimits();
}

void TRecurrenceSettingFrame::RangeButtonClicked()
{
    if (m_filling || !m_info)
        return;
    // Only opens and closes the boxes; the kind of range reaches m_info at the next Apply.
    UpdateEnableStates();
}

// Times typed and not yet confirmed (the toolbar leaves the focus in the
// box) count as the person sees them. Each box's text is read before any is
// taken: taking the start shows the end and the length afresh.
void TRecurrenceSettingFrame::CommitTypedTimes()
{
    if (m_mode != rmEvent || !m_info || m_filling)
        return;
    Ui::RecurrenceSettingFrame &f = *m_form;
    const QString end = f.cbEndTime->currentText();
    const QString amount = f.cbDurationTimeAmount->currentText();
    // A box counts as typed in when its text differs from what ShowTimes would write for m_info.
    const bool endTyped = end != TDateUtils::FormatShortTime(m_info->GetEndTimeOfDay());
    const bool amountTyped = amount != QString::number(TEventTaskUtils::SplitMinutes(m_info->GetDuration()).amount);
    if (f.cbBeginTime->currentText() != TDateUtils::FormatShortTime(m_info->GetStartTimeOfDay()))
        BeginTimeChanged();
    // The end wins over the length if both were typed, as one determines the other. Its text is
    // put back because taking the start may have overwritten it. From 9:00 with 60 minutes, a
    // typed 10:00 and 12:00 give 10:00 to 11:00 first and then 120 minutes.
    if (endTyped) {
        f.cbEndTime->setEditText(end);
        EndTimeChanged();
    } else if (amountTyped) {
        f.cbDurationTimeAmount->setEditText(amount);
        DurationAmountChanged();
    }
}

void TRecurrenceSettingFrame::BeginTimeChanged()
{
    if (m_filling || !m_info)
        return;
    // The duration stays, so the end moves along: 9:00 to 10:00 with a new start of 14:00 becomes
    // 14:00 to 15:00.
    m_info->SetStartTimeOfDay(ParseTimeOfDay(m_form->cbBeginTime->currentText(), false));
    ShowTimes();
}

void TRecurrenceSettingFrame::EndTimeChanged()
{
    if (m_filling || !m_info)
        return;
    // The default is NullDate and not 0.0, since midnight is a proper end. After an unreadable
    // entry the duration stays and ShowTimes brings back the old end.
    const TDateTime end = TEventTaskUtils::StrToTimeOrDefault(m_form->cbEndTime->currentText(), false, {}, NullDate);
    if (!IsNullDate(end)) {
        // A TDateTime counts days, so 1440 turns the difference into minutes; rounding removes the
        // error of the fraction. Working from the old end keeps whole days: 1500 minutes with the
        // end moved from 10:00 to 11:00 become 1560.
        const qint64 shift = std::llround((end - m_info->GetEndTimeOfDay()) * 1440.0);
        // From 22:00 to 23:00, a typed end of 1:00 gives a shift of -1320 and 60 - 1320 = -1260
        // minutes, which becomes 180 with the day added below.
        qint64 duration = m_info->GetDuration() + shift;
        // An end at or before the start lies on the next day.
        if (duration <= 0)
            duration += 1440;
        m_info->SetDuration(duration);
    }
    ShowTimes();
}

void TRecurrenceSettingFrame::DurationAmountChanged()
{
    if (m_filling || !m_info)
        return;
    bool ok = false;
    const int amount = m_form->cbDurationTimeAmount->currentText().trimmed().toInt(&ok);
    const bool valid =
        ok && amount >= TRecurrenceInfo::DurationLimit.minimum && amount <= TRecurrenceInfo::DurationLimit.maximum;
    const auto unit = TTimeUnit(m_form->cbDurationTimeUnit->currentData().toInt());
    // An amount that cannot be read or is out of range sets 0, and ShowTimes then replaces the
    // entry with the result.
    m_info->SetDuration(valid ? TEventTaskUtils::TimeUnitToMinutes(unit, amount) : 0);
    ShowTimes();
}

void TRecurrenceSettingFrame::DurationUnitChanged()
{
    if (m_filling || !m_info)
        return;
    const auto unit = TTimeUnit(m_form->cbDurationTimeUnit->currentData().toInt());
    // The old amount is not converted; the new unit starts with its own default. The guard holds
    // the box's signals back, and the direct call below sets the duration once.
    ++m_filling;
    m_form->cbDurationTimeAmount->setEditText(QString::number(TEventTaskUtils::GetDefaultTimeAmount(unit)));
    --m_filling;
    DurationAmountChanged();
}

void TRecurrenceSettingFrame::FrequencyChanged()
{
    // The interval or the days have changed but the count has not, so the work is the same as for
    // a new count.
    OccurrencesChanged();
}

void TRecurrenceSettingFrame::OccurrencesChanged()
{
    if (m_filling || !m_info)
        return;
    Apply(false);
    // The count leads and the end follows, whichever kind of range is chosen: 5 occurrences every
    // 2 days from the 1st end on the 9th.
    const TDateTime end = DateOfCount(m_info->GetOccurrenceCount());
    if (!IsNullDate(end))
        m_info->SetRangeEndDate(end);
    ShowRange();
}

void TRecurrenceSettingFrame::StartDateChanged()
{
    if (m_filling || !m_info)
        return;
    Ui::RecurrenceSettingFrame &f = *m_form;
    const TDateTime start = ReadDate(f.edtStartDate, false);
    // A start later than the end pulls the end along. Only the box changes here; the Apply of the
    // handler called below carries it into m_info.
    if (ReadDate(f.edtEndDate, false) < start)
        SetEditDate(f.edtEndDate, start);
    // Set before PresentStartDate, which takes the start from m_info and not from the box.
    m_info->SetRangeStartDate(start);
    PresentStartDate();
    // With a fixed end date the count is worked out from it, otherwise the end from the count.
    // Both ways call Apply, which also reads back what PresentStartDate changed.
    if (f.rbEndByDate->isChecked())
        EndDateChanged();
    else
        OccurrencesChanged();
}

void TRecurrenceSettingFrame::EndDateChanged()
{
    if (m_filling || !m_info)
        return;
    Ui::RecurrenceSettingFrame &f = *m_form;
    const TDateTime end = ReadDate(f.edtEndDate, false);
    // The counterpart of StartDateChanged: an end before the start pulls the start back to the
    // same day.
    if (ReadDate(f.edtStartDate, false) > end)
        SetEditDate(f.edtStartDate, end);
    Apply(false);
    if (!OnCompletion()) {
        const auto pattern = TRecurrencePatternFactory::CreatePattern(*m_info);
        // Weekly on Mondays from Monday the 1st to the 20th gives the 1st, 8th and 15th, so 3. A
        // result of 0 would be no usable count, hence the 10.
        const int count = pattern->CountOccurrencesUpTo(m_info->GetRangeStartDate(), end);
        m_info->SetOccurrenceCount(count > 0 ? count : 10);
    }
    ShowRange();
}

void TRecurrenceSettingFrame::MoveStartToFirstOccurrence()
{
    if (m_filling || !m_info)
        return;
    Apply(false);
    const TDateTime first = FirstOccurrenceFromStart();
    // The start is an occurrence already, or none can be found. The choice of days may still have
    // changed, so the end is worked out again.
    if (IsNullDate(first) || SameDay(first, m_info->GetRangeStartDate())) {
        OccurrencesChanged();
        return;
    }
    // SetEditDate starts no handler, so StartDateChanged is called directly. A Saturday start
    // moves to Monday when every workday of a Monday to Friday week is chosen, and PresentDaily
    // then finds a start that fits the choice.
    SetEditDate(m_form->edtStartDate, first);
    StartDateChanged();
}

void TRecurrenceSettingFrame::CalendarChanged(QComboBox *box)
{
    if (m_filling || !m_info)
        return;
    // Festivals belong to a calendar, so their box is refilled first. Apply takes the calendar
    // from the festival item and would otherwise put the old one back.
    if (box == m_form->cbRegularCalendar) {
        ++m_filling;
        ShowFestivals(ChosenCalendar(box));
        if (m_form->cbFestival->count() > 0)
            m_form->cbFestival->setCurrentIndex(0);
        --m_filling;
    }
    // The order counts: Apply brings the new calendar into m_info, the next two calls take it from
    // there for the date boxes, and StartDateChanged then rewords the choices and works out the
    // range.
    Apply(false);
    SetDateEditCalendars();
    UpdateDateLimits();
    StartDateChanged();
}

void TRecurrenceSettingFrame::FestivalChanged()
{
    if (m_filling || !m_info)
        return;
    Apply(false);
    SetDateEditCalendars();
    UpdateDateLimits();
    // The start date stays when the festival changes, so the distance between the two has to be
    // worded again before the end is worked out.
    PresentFestivalOffset();
    OccurrencesChanged();
}
