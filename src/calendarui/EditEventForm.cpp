#include "EditEventForm.h"

#include "ui_EditEventForm.h"

#include "EditInfoContactsCategoriesFrame.h"
#include "EventRecord.h"
#include "EventTaskUtils.h"
#include "ycDateEdit.h"
#include "ycDateTime.h"
#include "ycDateUtils.h"

#include <QAction>
#include <QIntValidator>
#include <QLineEdit>
#include <QMenu>
#include <algorithm>

namespace {

TDateTime FromEditDate(TDateTime date)
{
    return date == EmptyEditDate ? NullDate : date;
}

void SetEditDate(TycDateEdit *edit, TDateTime date)
{
    if (TDateUtils::IsNullDate(date))
        edit->ClearDate();
    else
        edit->SetDate(TDateUtils::DateOf(date));
}

// A time of day from the text; 00:00 when it cannot be read.
TDateTime ParseTimeOfDay(const QString &text)
{
    return TEventTaskUtils::StrToTimeOrDefault(text, false, {}, 0.0);
}

} // namespace

TEditEventForm::TEditEventForm()
    : m_form(std::make_unique<Ui::EditEventForm>())
{
    SetupContent(*m_form);
    setObjectName(QStringLiteral("EditEventForm"));
    CreatePriorityActions();
    connect(m_form->edtStartDate, &TycDateEdit::dateChanged, this, &TEditEventForm::StartChanged);
    connect(m_form->cbStartTime, &QComboBox::activated, this, &TEditEventForm::StartChanged);
    connect(m_form->cbStartTime->lineEdit(), &QLineEdit::editingFinished, this, &TEditEventForm::StartChanged);
    connect(m_form->edtEndDate, &TycDateEdit::dateChanged, this, &TEditEventForm::EndChanged);
    connect(m_form->cbEndTime, &QComboBox::activated, this, &TEditEventForm::EndChanged);
    connect(m_form->cbEndTime->lineEdit(), &QLineEdit::editingFinished, this, &TEditEventForm::EndChanged);
    connect(m_form->cbRemindFlag, &QCheckBox::toggled, this, &TEditEventForm::RemindChanged);
    connect(m_form->cbRemindBeforeTimeAmount, &QComboBox::activated, this, &TEditEventForm::RemindChanged);
    connect(m_form->cbRemindBeforeTimeAmount->lineEdit(), &QLineEdit::editingFinished, this,
            &TEditEventForm::RemindChanged);
    connect(m_form->cbRemindBeforeTimeUnit, &QComboBox::currentIndexChanged, this, &TEditEventForm::RemindUnitChanged);
    connect(m_form->cbWholeDayFlag, &QCheckBox::toggled, this, &TEditEventForm::WholeDayChanged);
    // The reminder sound dialog is not part of this window yet.
    m_form->btnRemindSoundFile->setVisible(false);
    resize(580, 500);
}

TEditEventForm::~TEditEventForm() = default;

const TInfoClass &TEditEventForm::StaticInfoClass()
{
    return TEvent::StaticInfoClass();
}

TEvent *TEditEventForm::Event() const
{
    return dynamic_cast<TEvent *>(Record());
}

QList<TycDBRichViewEdit *> TEditEventForm::GetRichViewEdits() const
{
    return {m_form->edtComment1, m_form->edtComment2};
}

QWidget *TEditEventForm::GetInitialFocusControl() const
{
    return m_form->edtContent;
}

void TEditEventForm::CreatePriorityActions()
{
    m_actHighPriority = new QAction(tr("Importance: High"), this);
    m_actHighPriority->setObjectName(QStringLiteral("actActionHighPriority"));
    m_actLowPriority = new QAction(tr("Importance: Low"), this);
    m_actLowPriority->setObjectName(QStringLiteral("actActionLowPriority"));
    if (auto *menu = findChild<QMenu *>(QStringLiteral("mnuActions"))) {
        menu->addSeparator();
        menu->addAction(m_actHighPriority);
        menu->addAction(m_actLowPriority);
    }
    for (QAction *action : {m_actHighPriority, m_actLowPriority}) {
        action->setCheckable(true);
        addAction(action);
        connect(action, &QAction::triggered, this, [this, action]() { PriorityActionTriggered(action); });
    }
}

void TEditEventForm::SetupControls()
{
    TEditInfoBaseForm::SetupControls();
    QStringList times;
    TEventTaskUtils::FillTimeOfDayStrings(times);
    m_form->cbStartTime->addItems(times);
    m_form->cbEndTime->addItems(times);
    TEventTaskListItems items;
    TEventTaskUtils::FillRemindUnitItems(items);
    ++m_filling;
    for (const TEventTaskListItem &item : items)
        m_form->cbRemindBeforeTimeUnit->addItem(item.text, item.value);
    --m_filling;
    m_form->cbRemindBeforeTimeAmount->setValidator(new QIntValidator(0, 99999, m_form->cbRemindBeforeTimeAmount));
    TEventTaskUtils::FillEventLabelItems(items);
    TycImageComboBoxProperties *labels = m_form->cbLabel->Properties();
    labels->ClearItems();
    for (const TEventTaskListItem &item : items) {
        if (item.color >= 0)
            labels->AddColorItem(item.text, item.color, 0, item.value);
        else
            labels->AddItem({item.text, item.value, 0, item.imageIndex});
    }
}

void TEditEventForm::ShowAllFields()
{
    TEditInfoBaseForm::ShowAllFields();
    m_form->fraContactsCategories->SetInfo(Record());
    FillControls();
}

// --- filling the controls ---

void TEditEventForm::FillControls()
{
    if (!Event())
        return;
    ++m_filling;
    FillStartControls();
    FillEndControls();
    FillRemindControls();
    const auto priority = Event()->GetPriority();
    m_actLowPriority->setChecked(priority == TEventTaskPriority::Low);
    m_actHighPriority->setChecked(priority == TEventTaskPriority::High);
    m_form->cbRecurrenceFlag->setChecked(Event()->IsRecurring());
    --m_filling;
    UpdateTimeControls();
    UpdateBands();
}

void TEditEventForm::FillStartControls()
{
    const TDateTime start = Event()->GetStartTime();
    SetEditDate(m_form->edtStartDate, start);
    m_form->cbStartTime->setEditText(TDateUtils::IsNullDate(start) ? QString() : TDateUtils::FormatShortTime(start));
}

void TEditEventForm::FillEndControls()
{
    const TDateTime start = Event()->GetStartTime();
    const TDateTime end = Event()->GetEndTime();
    if (TDateUtils::IsNullDate(end)) {
        m_form->edtEndDate->ClearDate();
        m_form->cbEndTime->setEditText(QString());
        return;
    }
    TDateTime date = TDateUtils::DateOf(end);
    // A whole-day event's stored end is the midnight after its last day.
    const bool endsAfterStartDay = TDateUtils::IsNullDate(start) || date > TDateUtils::DateOf(start);
    if (Event()->GetWholeDayFlag() && endsAfterStartDay)
        date -= 1;
    m_form->edtEndDate->SetDate(date);
    m_form->cbEndTime->setEditText(TDateUtils::FormatShortTime(end));
}

void TEditEventForm::FillRemindControls()
{
    const bool remind = Event()->GetRemindType() != TRemindType::None;
    m_form->cbRemindFlag->setChecked(remind);
    const TTimeAmount amount = TEventTaskUtils::SplitMinutes(Event()->GetRemindBeforeMinutes());
    m_form->cbRemindBeforeTimeUnit->setCurrentIndex(m_form->cbRemindBeforeTimeUnit->findData(int(amount.unit)));
    QStringList presets;
    TEventTaskUtils::FillRemindAmountStrings(presets, amount.unit, true);
    m_form->cbRemindBeforeTimeAmount->clear();
    m_form->cbRemindBeforeTimeAmount->addItems(presets);
    m_form->cbRemindBeforeTimeAmount->setEditText(QString::number(amount.amount));
    for (QWidget *control : {static_cast<QWidget *>(m_form->cbRemindBeforeTimeAmount),
                             static_cast<QWidget *>(m_form->cbRemindBeforeTimeUnit)})
        control->setEnabled(remind);
}

void TEditEventForm::UpdateTimeControls()
{
    const bool wholeDay = Event() && Event()->GetWholeDayFlag();
    m_form->cbStartTime->setVisible(!wholeDay);
    m_form->cbEndTime->setVisible(!wholeDay);
}

void TEditEventForm::UpdateBands()
{
    TEvent *event = Event();
    if (!event)
        return;
    const int priority = int(event->GetPriority());
    m_form->pnlPriorityInfo->setVisible(priority != int(TEventTaskPriority::Normal));
    m_form->lblPriority->setText(TEventTaskUtils::GetPriorityText(priority));
    bool overdue = false;
    if (!event->IsRecurring()) {
        const TDateTime end = event->GetEndTime();
        const TDateTime start = event->GetStartTime();
        const TDateTime reference = TDateUtils::IsNullDate(end) ? start : end;
        if (!TDateUtils::IsNullDate(reference)) {
            const TDateTime now = Now();
            if (!event->GetWholeDayFlag()) {
                overdue = now > reference;
            } else {
                // The last day is the one before the exclusive end, or the start
                // day when the stored end is not after it.
                TDateTime lastDay = TDateUtils::DateOf(reference) - 1;
                if (!TDateUtils::IsNullDate(start))
                    lastDay = std::max(lastDay, TDateUtils::DateOf(start));
                overdue = TDateUtils::DateOf(now) > lastDay;
            }
        }
    }
    m_form->pnlOverdueInfo->setVisible(overdue);
    m_form->slGeneralInfo->setVisible(m_form->pnlPriorityInfo->isVisibleTo(m_form->tsGeneral) || overdue);
}

// --- writing the controls ---

TDateTime TEditEventForm::ReadStart() const
{
    const TDateTime date = FromEditDate(m_form->edtStartDate->Date());
    if (TDateUtils::IsNullDate(date))
        return NullDate;
    return date + ParseTimeOfDay(m_form->cbStartTime->currentText());
}

TDateTime TEditEventForm::ReadEnd() const
{
    TDateTime date = FromEditDate(m_form->edtEndDate->Date());
    if (TDateUtils::IsNullDate(date))
        return NullDate;
    if (Event()->GetWholeDayFlag())
        date += 1;
    return date + ParseTimeOfDay(m_form->cbEndTime->currentText());
}

void TEditEventForm::StartChanged()
{
    TEvent *event = Event();
    if (m_filling || !event)
        return;
    const TDateTime oldStart = event->GetStartTime();
    const TDateTime end = event->GetEndTime();
    const TDateTime start = ReadStart();
    if (TDateUtils::SameDateTime(start, oldStart) && TDateUtils::IsNullDate(start) == TDateUtils::IsNullDate(oldStart))
        return;
    qint64 duration = 0;
    if (!TDateUtils::IsNullDate(oldStart) && !TDateUtils::IsNullDate(end))
        duration = std::max<qint64>(0, TDateUtils::MinutesDiff(end, oldStart));
    event->SetStartTime(start);
    if (!TDateUtils::IsNullDate(start) && !TDateUtils::IsNullDate(end))
        event->SetEndTime(TEventTaskUtils::AddMinutes(start, duration));
    FillControls();
}

void TEditEventForm::EndChanged()
{
    TEvent *event = Event();
    if (m_filling || !event)
        return;
    const TDateTime end = ReadEnd();
    const TDateTime oldEnd = event->GetEndTime();
    if (TDateUtils::SameDateTime(end, oldEnd) && TDateUtils::IsNullDate(end) == TDateUtils::IsNullDate(oldEnd))
        return;
    event->SetEndTime(end);
    const TDateTime start = event->GetStartTime();
    if (!TDateUtils::IsNullDate(start) && !TDateUtils::IsNullDate(end) && end < start)
        event->SetStartTime(end);
    FillControls();
}

void TEditEventForm::RemindChanged()
{
    TEvent *event = Event();
    if (m_filling || !event)
        return;
    const bool remind = m_form->cbRemindFlag->isChecked();
    const TRemindType type = remind ? TRemindType::BeforeStart : TRemindType::None;
    if (event->GetRemindType() != type)
        event->SetRemindType(type);
    bool ok = false;
    qint64 amount = m_form->cbRemindBeforeTimeAmount->currentText().trimmed().toLongLong(&ok);
    if (!ok || amount < 0)
        amount = 0;
    const auto unit = TTimeUnit(m_form->cbRemindBeforeTimeUnit->currentData().toInt());
    const qint64 minutes = TEventTaskUtils::TimeUnitToMinutes(unit, amount);
    if (event->GetRemindBeforeMinutes() != minutes)
        event->SetRemindBeforeMinutes(minutes);
    ++m_filling;
    FillRemindControls();
    --m_filling;
}

void TEditEventForm::RemindUnitChanged()
{
    if (m_filling || !Event())
        return;
    const auto unit = TTimeUnit(m_form->cbRemindBeforeTimeUnit->currentData().toInt());
    QStringList presets;
    TEventTaskUtils::FillRemindAmountStrings(presets, unit, true);
    ++m_filling;
    m_form->cbRemindBeforeTimeAmount->clear();
    m_form->cbRemindBeforeTimeAmount->addItems(presets);
    m_form->cbRemindBeforeTimeAmount->setEditText(QString::number(TEventTaskUtils::GetDefaultTimeAmount(unit)));
    --m_filling;
    RemindChanged();
}

void TEditEventForm::WholeDayChanged()
{
    if (m_filling || !Event())
        return;
    // The end date on the screen stays; what it means in the record changes.
    ++m_filling;
    const TDateTime end = ReadEnd();
    if (!TDateUtils::IsNullDate(end) && !TDateUtils::SameDateTime(end, Event()->GetEndTime()))
        Event()->SetEndTime(end);
    --m_filling;
    FillControls();
}

void TEditEventForm::PriorityActionTriggered(QAction *action)
{
    TEvent *event = Event();
    if (!event)
        return;
    QAction *other = action == m_actHighPriority ? m_actLowPriority : m_actHighPriority;
    if (action->isChecked())
        other->setChecked(false);
    TEventTaskPriority priority = TEventTaskPriority::Normal;
    if (m_actLowPriority->isChecked())
        priority = TEventTaskPriority::Low;
    else if (m_actHighPriority->isChecked())
        priority = TEventTaskPriority::High;
    if (event->GetPriority() != priority)
        event->SetPriority(priority);
    UpdateBands();
}
