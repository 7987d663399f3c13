/*
 * Moves one event, or one occurrence of a series, between its record and the controls of an editor
 * window. Edited() picks the row: the Fill methods show it, and the Changed handlers write control
 * values back and fill again, so that a value moved along with another appears at once. While
 * m_filling is above zero the handlers return early, because filling a control sends the same
 * signals as a person's change. A recurrence pattern stays in its own frame until ApplyRecurrence
 * stores it, on leaving that page or on saving. A save first takes in typed text, then the
 * pattern, then validates; ClearModified afterwards opens the occurrence again, because the save
 * replaces its row.
 */
#include "EditEventForm.h"
#include "RemindControls.h"

#include "ui_EditEventForm.h"

#include "editors/EditInfoContactsCategoriesFrame.h"
#include "EventRecord.h"
#include "EventTaskAttachmentFrame.h"
#include "EventTaskSoundSettingForm.h"
#include "EventTaskUtils.h"
#include "RecurrenceSettingFrame.h"
#include "ycActionButtonLink.h"
#include "ycDataChecker.h"
#include "db/ycDataSet.h"
#include "databound/ycDataSource.h"
#include "dateedit/ycDateBox.h"
#include "dateedit/ycDateEdit.h"
#include "util/ycDateTime.h"
#include "util/ycDateUtils.h"
#include "util/ycFormat.h"
#include "ycOptionsNotification.h"

#include <QAction>
#include <QFontDatabase>
#include <QIntValidator>
#include <QLineEdit>
#include <QMenu>
#include <algorithm>

namespace {

// The date box has its own value for an empty box, while the record uses NullDate. ReadStart and
// ReadEnd pass through here so that their IsNullDate tests see an emptied box.
TDateTime FromEditDate(TDateTime date)
{
    return date == EmptyEditDate ? NullDate : date;
}

// The way back from FromEditDate: a null date empties the box, and the time of day is cut off
// because it has a box of its own.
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
    // This comes first: the lines below use the form's widgets, and CreatePriorityActions looks
    // for the actions menu by name.
    SetupContent(*m_form);
    setObjectName(QStringLiteral("EditEventForm"));
    // The binding kit leaves colour boxes to the editor: without this the
    // chosen label would never reach the record.
    m_form->cbLabel->SetDataSource(m_dsInfo);
    CreatePriorityActions();
    connect(m_form->edtStartDate, &TycDateEdit::dateChanged, this, &TEditEventForm::StartChanged);
    // A time can be picked from the list or typed. The combo's activated signal comes only from a
    // person's pick, so a typed time is caught by the line edit's editingFinished. If both arrive
    // for one change, the second finds nothing different and StartChanged returns.
    connect(m_form->cbStartTime, &QComboBox::activated, this, &TEditEventForm::StartChanged);
    connect(m_form->cbStartTime->lineEdit(), &QLineEdit::editingFinished, this, &TEditEventForm::StartChanged);
    connect(m_form->edtEndDate, &TycDateEdit::dateChanged, this, &TEditEventForm::EndChanged);
    connect(m_form->cbEndTime, &QComboBox::activated, this, &TEditEventForm::EndChanged);
    connect(m_form->cbEndTime->lineEdit(), &QLineEdit::editingFinished, this, &TEditEventForm::EndChanged);
    connect(m_form->cbRemindFlag, &QCheckBox::toggled, this, &TEditEventForm::RemindChanged);
    connect(m_form->cbRemindBeforeTimeAmount, &QComboBox::activated, this, &TEditEventForm::RemindChanged);
    connect(m_form->cbRemindBeforeTimeAmount->lineEdit(), &QLineEdit::editingFinished, this,
            &TEditEventForm::RemindChanged);
    // Unlike activated, currentIndexChanged is also sent when code moves the index, so code that
    // fills or resets this box has to raise m_filling first.
    connect(m_form->cbRemindBeforeTimeUnit, &QComboBox::currentIndexChanged, this, &TEditEventForm::RemindUnitChanged);
    connect(m_form->cbWholeDayFlag, &QCheckBox::toggled, this, &TEditEventForm::WholeDayChanged);
    connect(m_form->cbRecurrenceFlag, &QCheckBox::toggled, this, &TEditEventForm::RecurrenceFlagChanged);
    connect(m_form->pcMain, &QTabWidget::currentChanged, this, &TEditEventForm::TabChanged);
    m_form->lblRecurrenceInfo->setFont(QFontDatabase::systemFont(QFontDatabase::GeneralFont));
    m_actRemindSoundFile = new QAction(tr("Sound Setting..."), this);
    m_actRemindSoundFile->setObjectName(QStringLiteral("actRemindSoundFile"));
    TActionButtonLink::Link(m_form->btnRemindSoundFile, m_actRemindSoundFile);
    connect(m_actRemindSoundFile, &QAction::triggered, this, &TEditEventForm::SoundSettingExecute);
    TOptionsNotificationMgr::Instance().AddListener(this, [this](quint8 kinds) { OptionsChanged(kinds); });
    resize(620, 560);
}

// The notification manager and the event's occurrence both hold callbacks into this window. They
// are taken back here, or a later notice would call a window that is gone.
TEditEventForm::~TEditEventForm()
{
    TOptionsNotificationMgr::Instance().RemoveListener(this);
    ListenToOccurrence(false);
}

const TInfoClass &TEditEventForm::StaticInfoClass()
{
    return TEvent::StaticInfoClass();
}

// Null when no record is loaded or the record is of another class, so callers test the result
// before using it.
TEvent *TEditEventForm::Event() const
{
    return dynamic_cast<TEvent *>(Record());
}

// Null when there is neither an occurrence nor an event. The handlers test for that; the Fill
// methods and ReadEnd do not, and rely on their callers having done so.
IWritableEventInfo *TEditEventForm::Edited() const
{
    if (m_occurrence)
        return m_occurrence;
    return Event();
}

// Such an event is tied to a contact by its ID. The window then locks the recurrence check box and
// the recurrence page.
bool TEditEventForm::IsAnniversaryEvent() const
{
    return Event() && Event()->GetAnniversaryContactID() != NoneID;
}

quint8 TEditEventForm::GetControlSearchFlags() const
{
    return TEditInfoBaseForm::GetControlSearchFlags() | csfControlMap;
}

// The two date boxes are filled and read by this class instead of being bound to a field, so the
// map tells which box stands for which column.
void TEditEventForm::FillControlFieldMap(TCtrlFieldMap &map) const
{
    map.Add(m_form->edtStartDate, QStringLiteral("C_StartTime"));
    map.Add(m_form->edtEndDate, QStringLiteral("C_EndTime"));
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
    // Without that menu the actions still belong to the window through addAction below.
    if (auto *menu = findChild<QMenu *>(QStringLiteral("mnuActions"))) {
        menu->addSeparator();
        menu->addAction(m_actHighPriority);
        menu->addAction(m_actLowPriority);
    }
    for (QAction *action : {m_actHighPriority, m_actLowPriority}) {
        action->setCheckable(true);
        addAction(action);
        // The triggered signal is not sent by setChecked, so FillControls can set the check marks
        // without writing a priority back.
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
    // Adding the first item to an empty combo moves its index from -1 to 0, which sends
    // currentIndexChanged. The guard keeps RemindUnitChanged from taking that for a person's
    // choice.
    ++m_filling;
    for (const TEventTaskListItem &item : items)
        m_form->cbRemindBeforeTimeUnit->addItem(item.text, item.value);
    --m_filling;
    m_form->cbRemindBeforeTimeAmount->setValidator(new QIntValidator(0, 99999, m_form->cbRemindBeforeTimeAmount));
    TEventTaskUtils::FillEventLabelItems(items);
    TycImageComboBoxProperties *labels = m_form->cbLabel->Properties();
    labels->ClearItems();
    // A label with a colour of 0 or more is shown as a colour box, one with a negative colour by
    // its image index. Both carry the label's value, by which OptionsChanged finds them again.
    for (const TEventTaskListItem &item : items) {
        if (item.color >= 0)
            labels->AddColorItem(item.text, item.color, 0, item.value);
        else
            labels->AddItem({item.text, item.value, 0, item.imageIndex});
    }
    m_attachmentFrame = new TEventTaskAttachmentFrame(m_form->tsAttachment);
    m_attachmentFrame->setObjectName(QStringLiteral("fraAttachment"));
    m_form->tsAttachment->layout()->addWidget(m_attachmentFrame);
}

// Puts the window in series mode for the record now loaded. What belonged to the previous record
// goes first: the listener before the pointer, since ListenToOccurrence does nothing once
// m_occurrence is null, and then the recurrence frame.
void TEditEventForm::ShowAllFields()
{
    TEditInfoBaseForm::ShowAllFields();
    ListenToOccurrence(false);
    m_occurrence = nullptr;
    m_scheduledTime = NullDate;
    FreeRecurrenceFrame();
    m_form->fraContactsCategories->SetInfo(Record());
    m_attachmentFrame->SetAttachments(Event() ? &Event()->GetAttachments() : nullptr);
    SetOccurrenceMode(false);
    FillControls();
}

// A date-time key arrives as a double. With a key of another type, or an event that does not
// recur, the window stays in series mode.
void TEditEventForm::Setup(int folderID, int recordID, const TInitCallback &init, const QVariant &key)
{
    TEditInfoBaseForm::Setup(folderID, recordID, init, key);
    if (key.typeId() == QMetaType::Double && Event() && Event()->IsRecurring())
        OpenOccurrence(key.toDouble());
}

// --- occurrence mode ---

void TEditEventForm::OpenOccurrence(TDateTime scheduledTime)
{
    TEvent *event = Event();
    // The same occurrence reaches here computed (the calendar) and stored
    // (the reminder window); it is one moment to the millisecond.
    m_scheduledTime = RoundToMilliseconds(scheduledTime);
    // The listener on a row opened earlier is removed before m_occurrence is pointed at the new
    // one; afterwards there would be no way to reach the old row.
    ListenToOccurrence(false);
    m_occurrence = &event->EditOccurrence(m_scheduledTime);
    ListenToOccurrence(true);
    // The series' page is not part of an occurrence's window.
    FreeRecurrenceFrame();
    // Changing the data set refreshes the bound controls, and their signals must not write into
    // the new row.
    ++m_filling;
    m_dsInfo->SetDataSet(&m_occurrence->DataSet());
    --m_filling;
    SetOccurrenceMode(true);
    FillControls();
}

// Adds or removes the same binding of OccurrenceDestroyed. It works on the current m_occurrence,
// so it has to be called with false before that pointer changes and with true after.
void TEditEventForm::ListenToOccurrence(bool listen)
{
    if (!m_occurrence)
        return;
    const auto destroyed = TDomainObjectMethod::Bind(this, &TEditEventForm::OccurrenceDestroyed);
    if (listen)
        m_occurrence->AddDestroyListener(destroyed);
    else
        m_occurrence->RemoveDestroyListener(destroyed);
}

// A save of the event reloads its changed occurrences: the controls let go
// of this one until ClearModified opens the new one.
void TEditEventForm::OccurrenceDestroyed(TDomainObject *object)
{
    if (object != m_occurrence)
        return;
    // m_scheduledTime is kept: IsOccurrenceMode stays true while there is no row, and
    // ClearModified knows which occurrence to open again.
    m_occurrence = nullptr;
    m_dsInfo->SetDataSet(nullptr);
}

// Called with true and with false, because the same window can go from an occurrence to a whole
// event: what one call turns off, the other turns on again. Actions that are not found are passed
// over.
void TEditEventForm::SetOccurrenceMode(bool occurrence)
{
    for (const char *name : {"actActionFolder", "actActionContact", "actActionCategory"})
        if (QAction *action = Action(QString::fromLatin1(name)))
            action->setEnabled(!occurrence);
    // Copy to Folder follows the stored state of the record in series mode.
    if (occurrence)
        if (QAction *action = Action(QStringLiteral("actActionCopyTo")))
            action->setEnabled(false);
    m_form->fraContactsCategories->SetReadOnly(occurrence);
    // An occurrence's attached files belong to its series.
    m_attachmentFrame->SetReadOnly(occurrence);
}

// --- recurrence ---

void TEditEventForm::FreeRecurrenceFrame()
{
    // The pointer has to be cleared, since its being null is what makes EnsureRecurrenceFrame
    // build a new frame. Deleting a null pointer does nothing, so no test is needed.
    delete m_recurrenceFrame;
    m_recurrenceFrame = nullptr;
}

// Builds the frame at most once until FreeRecurrenceFrame is called. Clearing and setting the
// check box again therefore brings back the pattern the person had entered.
void TEditEventForm::EnsureRecurrenceFrame()
{
    TEvent *event = Event();
    if (m_recurrenceFrame || !event)
        return;
    m_recurrenceFrame = new TRecurrenceSettingFrame(m_form->tsRecurrence);
    m_recurrenceFrame->setObjectName(QStringLiteral("fraRecurrence"));
    m_form->tsRecurrence->layout()->addWidget(m_recurrenceFrame);
    m_recurrenceFrame->SetMode(TRecurrenceSettingFrame::rmEvent);
    if (event->IsRecurring()) {
        m_recurrenceFrame->Load(*event);
    } else {
        // A series made of an existing event keeps its day, time and length.
        TRecurrenceInfo defaults;
        // An event from 09:00 to 10:30 gives a series starting that day at 09:00 with a length of
        // 90 minutes. A negative length counts as 0, and without a start the plain defaults are
        // loaded.
        const TDateTime start = event->GetStartTime();
        if (!TDateUtils::IsNullDate(start))
            TRecurrenceInfo::SetDefaults(defaults, std::max<qint64>(0, TEventTaskUtils::GetDurationMinutes(*event)),
                                         start);
        m_recurrenceFrame->Load(defaults);
    }
    // A contact's birthday or anniversary recurs as the contact says.
    m_recurrenceFrame->setEnabled(!IsAnniversaryEvent());
}

// Clearing the check box only hides the frame and its tab. An occurrence gets neither, though its
// check box is set because its event recurs.
void TEditEventForm::ShowRecurrenceFrame()
{
    const bool repeat = m_form->cbRecurrenceFlag->isChecked();
    if (repeat && !IsOccurrenceMode())
        EnsureRecurrenceFrame();
    if (m_recurrenceFrame)
        m_recurrenceFrame->setVisible(repeat);
    m_form->pcMain->setTabVisible(m_form->pcMain->indexOf(m_form->tsRecurrence), repeat && !IsOccurrenceMode());
}

// Stores the state of the check box and the page in the event. A cleared check box removes the
// pattern of a recurring event; a set one without a frame leaves the event as it is.
void TEditEventForm::ApplyRecurrence()
{
    TEvent *event = Event();
    if (IsOccurrenceMode() || !event)
        return;
    if (m_form->cbRecurrenceFlag->isChecked()) {
        if (m_recurrenceFrame)
            m_recurrenceFrame->SaveTo(*event);
    } else if (event->IsRecurring()) {
        event->SetPattern(TRecurrencePatternType::None);
    }
}

void TEditEventForm::RecurrenceFlagChanged()
{
    if (m_filling || !Event())
        return;
    // The check box alone changes nothing in the record until ApplyRecurrence runs. The mark makes
    // the event count as changed, and pcMainChanging applies the page because of it.
    Event()->SetModified(true);
    ShowRecurrenceFrame();
    UpdateTimeControls();
    UpdateBands();
}

// The tab widget reports a change after it has happened, so a page is kept by turning back to it.
// Going from page 2 to page 0 with an invalid pattern sets m_currentTab to 0, gets false for page
// 2, turns back and sets m_currentTab to 2 again; m_revertingTab makes the nested signal return at
// once.
void TEditEventForm::TabChanged(int index)
{
    if (m_revertingTab)
        return;
    const int leaving = m_currentTab;
    m_currentTab = index;
    // Pages that come and go while a record loads are no person's choice.
    if (m_filling)
        return;
    if (leaving != index && !pcMainChanging(leaving)) {
        m_revertingTab = true;
        m_form->pcMain->setCurrentIndex(leaving);
        m_revertingTab = false;
        m_currentTab = leaving;
    }
}

// Leaving the recurrence page takes what it holds into the event, so that
// the other pages show the series; an invalid pattern keeps the page.
bool TEditEventForm::pcMainChanging(int leavingIndex)
{
    if (leavingIndex != m_form->pcMain->indexOf(m_form->tsRecurrence) || !Event() || IsOccurrenceMode())
        return true;
    const bool repeat = m_form->cbRecurrenceFlag->isChecked();
    if (m_recurrenceFrame && repeat && !m_recurrenceFrame->Validate())
        return false;
    // Just looking at the page leaves the event untouched: the pattern is stored only when the
    // event or the frame has changed.
    if (Event()->GetModified() || (m_recurrenceFrame && repeat && m_recurrenceFrame->IsModified()))
        ApplyRecurrence();
    // Storing the pattern can change the event's start and end, so both are read again. The guard
    // keeps the date boxes from reporting this as an edit.
    ++m_filling;
    FillStartControls();
    FillEndControls();
    --m_filling;
    UpdateTimeControls();
    UpdateBands();
    return true;
}

// --- saving ---

// A date or time typed and not yet confirmed (by Return or leaving the box)
// is what the person sees: it counts. A date text that is not read changes
// nothing; a save stops at its box before it gets here.
void TEditEventForm::CommitTypedDateAndTime()
{
    if (m_filling || !Edited())
        return;
    // A series' times are those of the recurrence page: the general page's
    // boxes are hidden and still show the times the event had before.
    if (!IsSeriesShown()) {
        for (TycDateEdit *edit : {m_form->edtStartDate, m_form->edtEndDate})
            edit->CommitTypedText();
        // Called directly because a time still being typed has sent no signal yet. Both return
        // without writing when the boxes match the record.
        StartChanged();
        EndChanged();
    }
    RemindChanged();
}

// Goes by the check box, not the record: a repeat just switched on counts as a series before any
// pattern has been stored.
bool TEditEventForm::IsSeriesShown() const
{
    return !IsOccurrenceMode() && m_form->cbRecurrenceFlag->isChecked();
}

// The typed values have to be in the record before the base class prepares it. The recurrence page
// is applied last, so what it holds for a series stands.
void TEditEventForm::PrepareSave()
{
    CommitTypedDateAndTime();
    TEditInfoBaseForm::PrepareSave();
    ApplyRecurrence();
}

// Asking can change the record: text still in a box is written first, so that closing the window
// right after typing counts as a change.
bool TEditEventForm::IsModified()
{
    CommitTypedDateAndTime();
    // In occurrence mode the event holds the occurrence's changes and its
    // own (the reminder sound is the event's): both count.
    return TEditInfoBaseForm::IsModified();
}

// The frame's changes stay outside the record until ApplyRecurrence, so they are reported
// separately. With the check box cleared they do not count, as they would not be saved.
bool TEditEventForm::IsExtraModified() const
{
    return !IsOccurrenceMode() && m_recurrenceFrame && m_form->cbRecurrenceFlag->isChecked()
        && m_recurrenceFrame->IsModified();
}

void TEditEventForm::AfterValidate()
{
    TEditInfoBaseForm::AfterValidate();
    if (!IsOccurrenceMode() && m_recurrenceFrame && m_form->cbRecurrenceFlag->isChecked()
        && !m_recurrenceFrame->Validate())
        throw EDataSetAbort(); // the frame told the user
    // Only a changed occurrence is checked. The exception from a failed check above stops the save
    // before this point.
    if (m_occurrence && m_occurrence->GetModified())
        m_occurrence->Validate();
}

void TEditEventForm::ClearModified()
{
    TEditInfoBaseForm::ClearModified();
    if (m_recurrenceFrame)
        m_recurrenceFrame->ClearModified();
    // The save reloads the event's exception lists: the occurrence is
    // opened again from them.
    if (IsOccurrenceMode() && Event())
        OpenOccurrence(m_scheduledTime);
    // In series mode no FillControls has run here, so the bands are brought in line with the saved
    // event now.
    UpdateBands();
}

void TEditEventForm::DeleteRecord()
{
    TEvent *event = Event();
    if (!IsOccurrenceMode() || !m_occurrence || !event) {
        TEditInfoBaseForm::DeleteRecord();
        return;
    }
    // The occurrence goes from the series: its change is dropped and its
    // time is listed as deleted, so that it does not come back.
    const TDateTime time = m_scheduledTime;
    // The window lets go of the row before the event removes it: first the listener, then the data
    // source, then the pointer. The time was copied beforehand, and the event itself is saved, not
    // deleted.
    ListenToOccurrence(false);
    m_dsInfo->SetDataSet(nullptr);
    m_occurrence = nullptr;
    event->RemoveSpecialItem(time);
    event->DeleteOccurrence(time);
    event->Save();
}

QString TEditEventForm::GetRecordTitle() const
{
    if (m_occurrence && !m_occurrence->GetContent().isEmpty())
        return m_occurrence->GetContent();
    return TEditInfoBaseForm::GetRecordTitle();
}

// The argument is a set of bits, one for each kind of option. Label texts are replaced in place,
// matched by value, so the list is not rebuilt and the chosen label stays selected.
void TEditEventForm::OptionsChanged(quint8 kinds)
{
    if (!(kinds & ockEventLabels))
        return;
    TEventTaskListItems items;
    TEventTaskUtils::FillEventLabelItems(items);
    for (int i = 0; i < m_form->cbLabel->count(); ++i)
        for (const TEventTaskListItem &item : items)
            if (m_form->cbLabel->itemData(i) == item.value)
                m_form->cbLabel->setItemText(i, item.text);
}

// Also for an occurrence the sound is the event's: a change of it is a
// change of the event, which the editor saves with the occurrence.
void TEditEventForm::SoundSettingExecute()
{
    if (TEvent *event = Event())
        TEventTaskSoundSettingForm::Execute(*event, this);
}

void TEditEventForm::resizeEvent(QResizeEvent *event)
{
    TEditInfoBaseForm::resizeEvent(event);
    // The word-wrapped recurrence text takes the lines the new width needs.
    m_form->lblRecurrenceInfo->updateGeometry();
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
    const auto priority = Edited()->GetPriority();
    m_actLowPriority->setChecked(priority == TEventTaskPriority::Low);
    m_actHighPriority->setChecked(priority == TEventTaskPriority::High);
    // The check box follows the stored event, so it is set for an occurrence too, but disabled
    // there and for a contact's anniversary.
    m_form->cbRecurrenceFlag->setChecked(Event()->IsRecurring());
    m_form->cbRecurrenceFlag->setEnabled(!IsAnniversaryEvent() && !IsOccurrenceMode());
    ShowRecurrenceFrame();
    --m_filling;
    UpdateTimeControls();
    UpdateBands();
}

// An event without a start shows an empty date and an empty time, not 00:00, which would look like
// midnight.
void TEditEventForm::FillStartControls()
{
    const TDateTime start = Edited()->GetStartTime();
    SetEditDate(m_form->edtStartDate, start);
    m_form->cbStartTime->setEditText(TDateUtils::IsNullDate(start) ? QString() : TDateUtils::FormatShortTime(start));
}

void TEditEventForm::FillEndControls()
{
    const TDateTime start = Edited()->GetStartTime();
    const TDateTime end = Edited()->GetEndTime();
    if (TDateUtils::IsNullDate(end)) {
        m_form->edtEndDate->ClearDate();
        m_form->cbEndTime->setEditText(QString());
        return;
    }
    TDateTime date = TDateUtils::DateOf(end);
    // A whole-day event's stored end is the midnight after its last day.
    const bool endsAfterStartDay = TDateUtils::IsNullDate(start) || date > TDateUtils::DateOf(start);
    // With a start on 3 May, a stored end of 5 May 00:00 is shown as 4 May. An end on 3 May itself
    // is shown unchanged, since one day less would put it before the start.
    if (Edited()->GetWholeDayFlag() && endsAfterStartDay)
        date -= 1;
    m_form->edtEndDate->SetDate(date);
    m_form->cbEndTime->setEditText(TDateUtils::FormatShortTime(end));
}

// Sets controls whose signals lead to RemindChanged and RemindUnitChanged, so callers raise
// m_filling first. The amount is shown even without a reminder, only disabled.
void TEditEventForm::FillRemindControls()
{
    const bool remind = Edited()->GetRemindType() != TRemindType::None;
    m_form->cbRemindFlag->setChecked(remind);
    RemindControls::ShowMinutes(m_form->cbRemindBeforeTimeAmount, m_form->cbRemindBeforeTimeUnit,
                                Edited()->GetRemindBeforeMinutes());
    for (QWidget *control : {static_cast<QWidget *>(m_form->cbRemindBeforeTimeAmount),
                             static_cast<QWidget *>(m_form->cbRemindBeforeTimeUnit)})
        control->setEnabled(remind);
    m_actRemindSoundFile->setEnabled(remind);
}

// A series hides dates and times alike; a single whole-day event hides only the times.
void TEditEventForm::UpdateTimeControls()
{
    if (!Edited())
        return;
    // A series carries its times on the recurrence page.
    const bool series = IsSeriesShown();
    const bool wholeDay = Edited()->GetWholeDayFlag();
    for (QWidget *control : {static_cast<QWidget *>(m_form->lblStartTime), static_cast<QWidget *>(m_form->edtStartDate),
                             static_cast<QWidget *>(m_form->lblEndTime), static_cast<QWidget *>(m_form->edtEndDate)})
        control->setVisible(!series);
    m_form->cbStartTime->setVisible(!series && !wholeDay);
    m_form->cbEndTime->setVisible(!series && !wholeDay);
}

void TEditEventForm::UpdateBands()
{
    TEvent *event = Event();
    if (!event)
        return;
    const IWritableEventInfo *edited = Edited();
    const bool recurring = event->IsRecurring();
    m_form->pnlRecurrenceInfo->setVisible(recurring);
    if (recurring) {
        // The frame may hold a pattern not yet stored, so its text is preferred in series mode. An
        // occurrence describes the event's stored pattern.
        const QString description = m_recurrenceFrame && !IsOccurrenceMode()
                                        ? m_recurrenceFrame->GetDescription()
                                        : event->CreateRecurrenceInfo()->GetDescription();
        m_form->lblRecurrenceInfo->setText(Format(tr("Occurs %s"), {description}));
    }
    const int priority = int(edited->GetPriority());
    m_form->pnlPriorityInfo->setVisible(priority != int(TEventTaskPriority::Normal));
    m_form->lblPriority->setText(TEventTaskUtils::GetPriorityText(priority));
    bool overdue = false;
    // A series as a whole is not called overdue; a single event or one occurrence is judged by its
    // end, or by its start when it has no end.
    if (IsOccurrenceMode() || !recurring) {
        const TDateTime end = edited->GetEndTime();
        const TDateTime start = edited->GetStartTime();
        const TDateTime reference = TDateUtils::IsNullDate(end) ? start : end;
        if (!TDateUtils::IsNullDate(reference)) {
            const TDateTime now = Now();
            if (!edited->GetWholeDayFlag()) {
                overdue = now > reference;
            } else {
                // The last day is the one before the exclusive end, or the start
                // day when the stored end is not after it.
                TDateTime lastDay = TDateUtils::DateOf(reference) - 1;
                // A start and end both at 3 May 00:00 give 2 May by the subtraction, raised here
                // to 3 May, so the event is overdue from 4 May on. An end of 5 May 00:00 gives 4
                // May, overdue from 5 May on.
                if (!TDateUtils::IsNullDate(start))
                    lastDay = std::max(lastDay, TDateUtils::DateOf(start));
                overdue = TDateUtils::DateOf(now) > lastDay;
            }
        }
    }
    m_form->pnlOverdueInfo->setVisible(overdue);
    // isVisibleTo asks whether the band would show if its page did. isVisible would be false while
    // the page or window is hidden, and the line would be missing later.
    m_form->slGeneralInfo->setVisible(recurring || m_form->pnlPriorityInfo->isVisibleTo(m_form->tsGeneral) || overdue);
}

// --- writing the controls ---

TDateTime TEditEventForm::ReadStart() const
{
    // A moment is counted in days, so the time of day is added as a fraction: 18:00 adds 0.75.
    // Without a date the result is null whatever the time box says.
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
    // The box shows the last day, the record keeps the day after it: 4 May on the screen is stored
    // as 5 May.
    if (Edited()->GetWholeDayFlag())
        date += 1;
    return date + ParseTimeOfDay(m_form->cbEndTime->currentText());
}

void TEditEventForm::StartChanged()
{
    IWritableEventInfo *event = Edited();
    if (m_filling || !event)
        return;
    const TDateTime oldStart = event->GetStartTime();
    const TDateTime end = event->GetEndTime();
    const TDateTime start = ReadStart();
    // Whether each is null is compared as well, so that clearing the date or entering a first one
    // counts as a change whatever SameDateTime says of a null date.
    if (TDateUtils::SameDateTime(start, oldStart) && TDateUtils::IsNullDate(start) == TDateUtils::IsNullDate(oldStart))
        return;
    // Moving the start keeps the length: 09:00 to 10:30 is 90 minutes, so a start of 10:00 moves
    // the end to 11:30. Without an old start the length is 0, and an existing end moves to the new
    // start.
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
    IWritableEventInfo *event = Edited();
    if (m_filling || !event)
        return;
    const TDateTime end = ReadEnd();
    const TDateTime oldEnd = event->GetEndTime();
    if (TDateUtils::SameDateTime(end, oldEnd) && TDateUtils::IsNullDate(end) == TDateUtils::IsNullDate(oldEnd))
        return;
    event->SetEndTime(end);
    const TDateTime start = event->GetStartTime();
    // An end set before the start takes the start with it: with a start of 10:00, an end of 09:00
    // makes both 09:00. Here the length is not kept, unlike in StartChanged.
    if (!TDateUtils::IsNullDate(start) && !TDateUtils::IsNullDate(end) && end < start)
        event->SetStartTime(end);
    FillControls();
}

void TEditEventForm::RemindChanged()
{
    IWritableEventInfo *event = Edited();
    if (m_filling || !event)
        return;
    const bool remind = m_form->cbRemindFlag->isChecked();
    const TRemindType type = remind ? TRemindType::BeforeStart : TRemindType::None;
    // Type and minutes are set only when they differ. This method also runs on each IsModified
    // call, and an unconditional write could make an untouched event look changed.
    if (event->GetRemindType() != type)
        event->SetRemindType(type);
    const qint64 minutes = RemindControls::ReadMinutes(m_form->cbRemindBeforeTimeAmount, m_form->cbRemindBeforeTimeUnit);
    if (event->GetRemindBeforeMinutes() != minutes)
        event->SetRemindBeforeMinutes(minutes);
    ++m_filling;
    FillRemindControls();
    --m_filling;
}

void TEditEventForm::RemindUnitChanged()
{
    if (m_filling || !Edited())
        return;
    // The reset changes the amount box; the guard holds the handlers back so that the new unit and
    // amount are written together by the one call below.
    ++m_filling;
    RemindControls::ResetToUnitDefault(m_form->cbRemindBeforeTimeAmount, m_form->cbRemindBeforeTimeUnit);
    --m_filling;
    RemindChanged();
}

void TEditEventForm::WholeDayChanged()
{
    if (m_filling || !Edited())
        return;
    // The end date on the screen stays; what it means in the record changes.
    ++m_filling;
    // ReadEnd goes by the flag in the record, not the check box: 4 May on the screen gives 5 May
    // with the flag set and 4 May without, each plus the time in the time box.
    const TDateTime end = ReadEnd();
    if (!TDateUtils::IsNullDate(end) && !TDateUtils::SameDateTime(end, Edited()->GetEndTime()))
        Edited()->SetEndTime(end);
    --m_filling;
    FillControls();
}

void TEditEventForm::PriorityActionTriggered(QAction *action)
{
    IWritableEventInfo *event = Edited();
    if (!event)
        return;
    // High and Low exclude each other, but both may be off, which means Normal. The clicked action
    // has already changed its check mark when this runs, so clicking a checked one returns to
    // Normal.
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
