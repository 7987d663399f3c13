/*
 * Edits a task in a window where the dates, state, priority and label are bound to the record,
 * while the reminder and the recurrence are moved by hand. Links made by WatchField bring changes
 * of the record back to the reminder controls and the information bands. m_filling holds back the
 * handlers while code sets controls or writes several fields in a row. The recurrence frame keeps
 * its own copy of the pattern until ApplyRecurrence stores it, on leaving its page or on saving. A
 * save takes in typed dates first, then the pattern, then validates, and AfterSave fills the
 * controls again from the settled record.
 */
#include "EditTaskForm.h"
#include "RemindControls.h"

#include "ui_EditTaskForm.h"

#include "editors/EditInfoContactsCategoriesFrame.h"
#include "EventTaskAttachmentFrame.h"
#include "EventTaskSoundSettingForm.h"
#include "EventTaskUtils.h"
#include "RecurrenceSettingFrame.h"
#include "TaskRecord.h"
#include "TaskRecurrenceInfo.h"
#include "ycActionButtonLink.h"
#include "db/ycDataSet.h"
#include "databound/ycDataSource.h"
#include "dateedit/ycDateBox.h"
#include "util/ycDateTime.h"
#include "util/ycDateUtils.h"
#include "databound/ycFieldDataLink.h"
#include "util/ycFormat.h"
#include "ycOptionsNotification.h"

#include <QAction>
#include <QApplication>
#include <QIntValidator>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpressionValidator>

TEditTaskForm::TEditTaskForm()
    : m_form(std::make_unique<Ui::EditTaskForm>())
{
    SetupContent(*m_form);
    setObjectName(QStringLiteral("EditTaskForm"));
    // The binding kit leaves these to the editor.
    for (TycDBDateEdit *edit : DateEdits())
        edit->SetDataSourceOfDate(m_dsInfo);
    for (TycDBColorImageComboBox *box : {m_form->cbState, m_form->cbPriority, m_form->cbLabel})
        box->SetDataSource(m_dsInfo);

    m_actRemindSoundFile = new QAction(tr("Sound Setting..."), this);
    m_actRemindSoundFile->setObjectName(QStringLiteral("actRemindSoundFile"));
    TActionButtonLink::Link(m_form->btnRemindSoundFile, m_actRemindSoundFile);
    connect(m_actRemindSoundFile, &QAction::triggered, this, &TEditTaskForm::SoundSettingExecute);

    connect(m_form->cbRemindFlag, &QCheckBox::toggled, this, &TEditTaskForm::RemindChanged);
    connect(m_form->cbRemindBeforeKind, &QComboBox::activated, this, &TEditTaskForm::RemindChanged);
    connect(m_form->cbRemindBeforeTimeAmount, &QComboBox::activated, this, &TEditTaskForm::RemindChanged);
    connect(m_form->cbRemindBeforeTimeAmount->lineEdit(), &QLineEdit::editingFinished, this,
            &TEditTaskForm::RemindChanged);
    // This signal is also sent when code moves the index, so the unit box may be filled or reset
    // only while m_filling is raised.
    connect(m_form->cbRemindBeforeTimeUnit, &QComboBox::currentIndexChanged, this, &TEditTaskForm::RemindUnitChanged);
    connect(m_form->cbRecurrenceFlag, &QCheckBox::toggled, this, &TEditTaskForm::RecurrenceFlagChanged);
    // PageChanged is told only the new page. The page being left has to be remembered, starting
    // with the one shown now.
    m_currentPage = m_form->pcMain->currentWidget();
    connect(m_form->pcMain, &QTabWidget::currentChanged, this, &TEditTaskForm::PageChanged);

    // What the record's own rules or other controls change shows at once.
    WatchField(TEventColumns::StartTime, [this]() {
        SwitchRemindKind();
        UpdateRecurrenceBand();
    });
    WatchField(TEventColumns::EndTime, [this]() {
        SwitchRemindKind();
        UpdateRecurrenceBand();
        UpdateDueBand();
    });
    WatchField(TEventColumns::RemindType, [this]() { RemindTypeChanged(); });
    WatchField(QStringLiteral("C_RecurrencePattern"), [this]() { UpdateRecurrenceBand(); });

    QFont menuFont = QApplication::font("QMenu");
    m_form->lblRecurrenceInfo->setFont(menuFont);
    m_form->lblRecurrenceInfoTitle->setFont(menuFont);

    TOptionsNotificationMgr::Instance().AddListener(this, [this](TOptionsChangeKinds kinds) { OptionsChanged(kinds); });
    resize(600, 520);
}

// The links are children of the window and outlive m_form, which goes with this class's own
// members. Their handlers are emptied here because they use the controls in m_form.
TEditTaskForm::~TEditTaskForm()
{
    TOptionsNotificationMgr::Instance().RemoveListener(this);
    // The base drops the record after this part of the window is gone.
    for (TFieldDataLink *link : m_fieldLinks)
        link->SetOnDataChange({});
}

const TInfoClass &TEditTaskForm::StaticInfoClass()
{
    return TTask::StaticInfoClass();
}

// Null when no task is loaded. The field links can report a change at such a time, so their
// handlers test for it.
TTask *TEditTaskForm::Task() const
{
    return dynamic_cast<TTask *>(Record());
}

QList<TycDBDateEdit *> TEditTaskForm::DateEdits() const
{
    return {m_form->edtStartDate, m_form->edtEndDate, m_form->edtCompletionDate};
}

// The handler runs when the field's data changes, whoever changed it. The link is kept in
// m_fieldLinks so that the destructor can silence it.
TFieldDataLink *TEditTaskForm::WatchField(const QString &fieldName, const std::function<void()> &handler)
{
    auto *link = new TFieldDataLink(this);
    link->SetDataSource(m_dsInfo);
    link->SetFieldName(fieldName);
    link->SetOnDataChange(handler);
    m_fieldLinks << link;
    return link;
}

QList<TycDBRichViewEdit *> TEditTaskForm::GetRichViewEdits() const
{
    return {m_form->edtComment1, m_form->edtComment2};
}

QWidget *TEditTaskForm::GetInitialFocusControl() const
{
    return m_form->edtContent;
}

// --- setting up ---

void TEditTaskForm::SetupControls()
{
    TEditInfoBaseForm::SetupControls();
    // The first item added to an empty combo selects itself and sends a signal, which must not
    // reach the reminder handlers.
    ++m_filling;
    TEventTaskListItems items;
    TEventTaskUtils::FillStateItems(items);
    for (const TEventTaskListItem &item : items)
        m_form->cbState->Properties()->AddItem({item.text, item.value, 0, -1});
    QStringList percents;
    TEventTaskUtils::FillCompletionPercentStrings(percents);
    m_form->cbCompletionPercent->addItems(percents);
    // One or two digits or exactly 100 are accepted: 7, 07 and 100 pass, 101 does not.
    m_form->cbCompletionPercent->setValidator(new QRegularExpressionValidator(
        QRegularExpression(QStringLiteral("([0-9]?[0-9])|(100)")), m_form->cbCompletionPercent));
    TEventTaskUtils::FillPriorityItems(items);
    for (const TEventTaskListItem &item : items)
        m_form->cbPriority->Properties()->AddItem({item.text, item.value, 0, -1});
    TEventTaskUtils::FillTaskRemindTypeItems(items);
    for (const TEventTaskListItem &item : items)
        m_form->cbRemindBeforeKind->addItem(item.text, item.value);
    // No kind yet: the first reminder shown picks "Before Due Date".
    m_form->cbRemindBeforeKind->setCurrentIndex(-1);
    TEventTaskUtils::FillRemindUnitItems(items);
    for (const TEventTaskListItem &item : items)
        m_form->cbRemindBeforeTimeUnit->addItem(item.text, item.value);
    m_form->cbRemindBeforeTimeAmount->setValidator(new QIntValidator(0, 99999, m_form->cbRemindBeforeTimeAmount));
    --m_filling;
    FillLabelItems();

    m_attachmentFrame = new TEventTaskAttachmentFrame(m_form->tsAttachment);
    m_attachmentFrame->setObjectName(QStringLiteral("fraAttachment"));
    m_form->tsAttachment->layout()->addWidget(m_attachmentFrame);
}

void TEditTaskForm::FillLabelItems()
{
    TEventTaskListItems items;
    TEventTaskUtils::FillTaskLabelItems(items);
    TycImageComboBoxProperties *labels = m_form->cbLabel->Properties();
    // Clearing the list drops the selection. With signals blocked this is not reported as a choice
    // by the person, and the task's label is selected again below. That matters when the labels
    // change while a task is open.
    const QSignalBlocker blocker(m_form->cbLabel);
    labels->ClearItems();
    for (const TEventTaskListItem &item : items) {
        if (item.color >= 0)
            labels->AddColorItem(item.text, item.color, 0, item.value);
        else
            labels->AddItem({item.text, item.value, 0, item.imageIndex});
    }
    if (TTask *task = Task())
        m_form->cbLabel->SetEditValue(task->GetLabelID());
}

void TEditTaskForm::OptionsChanged(quint8 kinds)
{
    if (kinds & ockTaskLabels)
        FillLabelItems();
}

void TEditTaskForm::ShowAllFields()
{
    TEditInfoBaseForm::ShowAllFields();
    TTask *task = Task();
    m_form->fraContactsCategories->SetInfo(Record());
    m_attachmentFrame->SetAttachments(task ? &task->GetAttachments() : nullptr);
    // The frame belongs to the record it was loaded from.
    FreeRecurrenceFrame();
    // Comes after the old frame is gone, because it builds a new one when this task recurs.
    FillControls();
}

// --- filling the controls ---

void TEditTaskForm::FillControls()
{
    TTask *task = Task();
    if (!task)
        return;
    // The guard is a counter, not a flag, because FillRemindControls raises and lowers it too; it
    // must still be up when the check box is set.
    ++m_filling;
    FillRemindControls();
    m_form->cbRecurrenceFlag->setChecked(task->IsRecurring());
    ShowRecurrenceFrame();
    --m_filling;
    UpdateBands();
}

// Needs a loaded task; callers check that.
void TEditTaskForm::FillRemindControls()
{
    TTask *task = Task();
    ++m_filling;
    const TRemindType type = task->GetRemindType();
    const bool remind = type != TRemindType::None;
    m_form->cbRemindFlag->setChecked(remind);
    QComboBox *kind = m_form->cbRemindBeforeKind;
    // Without a reminder the kind box keeps its choice, so switching the reminder off and on again
    // returns to the same kind.
    if (remind)
        kind->setCurrentIndex(kind->findData(int(type)));
    // The index is below 0 when nothing has been chosen yet, or when the task's type is not in the
    // list and findData returned -1.
    if (kind->currentIndex() < 0)
        kind->setCurrentIndex(kind->findData(int(TRemindType::BeforeEnd)));
    RemindControls::ShowMinutes(m_form->cbRemindBeforeTimeAmount, m_form->cbRemindBeforeTimeUnit,
                                task->GetRemindBeforeMinutes());
    for (QWidget *control : {static_cast<QWidget *>(kind), static_cast<QWidget *>(m_form->cbRemindBeforeTimeAmount),
                             static_cast<QWidget *>(m_form->cbRemindBeforeTimeUnit)})
        control->setEnabled(remind);
    m_actRemindSoundFile->setEnabled(remind);
    --m_filling;
}

// --- the reminder ---

void TEditTaskForm::RemindChanged()
{
    TTask *task = Task();
    if (m_filling || !task)
        return;
    TRemindType type = TRemindType::None;
    if (m_form->cbRemindFlag->isChecked())
        type = TRemindType(m_form->cbRemindBeforeKind->currentData().toInt());
    const qint64 minutes = RemindControls::ReadMinutes(m_form->cbRemindBeforeTimeAmount, m_form->cbRemindBeforeTimeUnit);
    // Setting the type makes the field link call RemindTypeChanged. Without the guard the controls
    // would be filled between the two writes, with the new type and the old minutes.
    ++m_filling;
    if (task->GetRemindType() != type)
        task->SetRemindType(type);
    if (task->GetRemindBeforeMinutes() != minutes)
        task->SetRemindBeforeMinutes(minutes);
    --m_filling;
    FillRemindControls();
}

void TEditTaskForm::RemindUnitChanged()
{
    if (m_filling || !Task())
        return;
    // The amount is reset under the guard, so that unit and amount reach the task together through
    // the one RemindChanged call below.
    ++m_filling;
    RemindControls::ResetToUnitDefault(m_form->cbRemindBeforeTimeAmount, m_form->cbRemindBeforeTimeUnit);
    --m_filling;
    RemindChanged();
}

void TEditTaskForm::RemindTypeChanged()
{
    // The remind type changed in the record (by this window or otherwise):
    // the controls follow without writing anything back.
    if (m_filling || !Task())
        return;
    FillRemindControls();
}

void TEditTaskForm::SwitchRemindKind()
{
    // A reminder counts from a date the task has: clearing that date moves
    // it to the other one.
    TTask *task = Task();
    if (m_filling || !task || ChangeEventsDisabled())
        return;
    // With a reminder before the start and the start cleared, the kind becomes BeforeEnd if there
    // is a due date, and the other way round. With neither date nothing switches, as there is no
    // date to count from.
    const bool hasStart = !TDateUtils::IsNullDate(task->GetStartTime());
    const bool hasDue = !TDateUtils::IsNullDate(task->GetEndTime());
    QComboBox *kind = m_form->cbRemindBeforeKind;
    const auto current = TRemindType(kind->currentData().toInt());
    TRemindType switched = current;
    if (!hasStart && current == TRemindType::BeforeStart && hasDue)
        switched = TRemindType::BeforeEnd;
    else if (!hasDue && current == TRemindType::BeforeEnd && hasStart)
        switched = TRemindType::BeforeStart;
    if (switched == current)
        return;
    ++m_filling;
    kind->setCurrentIndex(kind->findData(int(switched)));
    --m_filling;
    // Called directly because the kind box is connected by activated, which is not sent when code
    // moves the index.
    RemindChanged();
}

void TEditTaskForm::SoundSettingExecute()
{
    if (TTask *task = Task())
        TEventTaskSoundSettingForm::Execute(*task, this);
}

// --- recurrence ---

void TEditTaskForm::RecurrenceFlagChanged()
{
    TTask *task = Task();
    if (m_filling || !task)
        return;
    // The check box is not stored in the record by itself. The mark makes the task count as
    // changed and makes LeaveRecurrencePage apply the page.
    task->SetModified(true);
    ShowRecurrenceFrame();
}

// The frame is built when repeat is first on for a loaded task and then kept. Clearing the check
// box hides it, and setting it again shows the same entries.
void TEditTaskForm::ShowRecurrenceFrame()
{
    TTask *task = Task();
    const bool repeat = m_form->cbRecurrenceFlag->isChecked();
    if (repeat && !m_recurrenceFrame && task) {
        m_recurrenceFrame = new TRecurrenceSettingFrame(m_form->tsRecurrence);
        m_recurrenceFrame->setObjectName(QStringLiteral("fraRecurrence"));
        m_recurrenceFrame->SetMode(TRecurrenceSettingFrame::rmTask);
        // A recurring task fills the frame with its own pattern, any other with the defaults. The
        // second argument hands over the part of the recurrence that only tasks have.
        if (task->IsRecurring()) {
            m_recurrenceFrame->Load(*task, task);
        } else {
            const TTaskRecurrenceInfo defaults;
            m_recurrenceFrame->Load(defaults, &defaults);
        }
        m_form->tsRecurrence->layout()->addWidget(m_recurrenceFrame);
    }
    if (m_recurrenceFrame)
        m_recurrenceFrame->setVisible(repeat);
}

void TEditTaskForm::FreeRecurrenceFrame()
{
    delete m_recurrenceFrame;
    m_recurrenceFrame = nullptr;
}

// A cleared check box removes the pattern of a recurring task; a task that never recurred is left
// alone.
void TEditTaskForm::ApplyRecurrence()
{
    TTask *task = Task();
    if (!task)
        return;
    const bool repeat = m_form->cbRecurrenceFlag->isChecked();
    if (m_recurrenceFrame && repeat) {
        m_recurrenceFrame->SaveTo(*task, task);
        // Has to follow SaveTo, when the task already holds the pattern from the page.
        task->DefaultDueDateFromRecurrence();
    } else if (!repeat && task->IsRecurring()) {
        task->SetRecurrencePattern(TRecurrencePatternType::None);
    }
}

void TEditTaskForm::PageChanged(int index)
{
    QWidget *left = m_currentPage;
    m_currentPage = m_form->pcMain->widget(index);
    if (left != m_form->tsRecurrence || !Task())
        return;
    if (!LeaveRecurrencePage()) {
        // Turning back to the page would call this method again; with the signal blocked it does
        // not, so m_currentPage is put back by hand.
        const QSignalBlocker blocker(m_form->pcMain);
        m_form->pcMain->setCurrentWidget(m_form->tsRecurrence);
        m_currentPage = m_form->tsRecurrence;
    }
}

// Returns false, which keeps the page open, only when repeat is on and the pattern is invalid. The
// caller has to make sure that a task is loaded.
bool TEditTaskForm::LeaveRecurrencePage()
{
    TTask *task = Task();
    const bool repeat = m_form->cbRecurrenceFlag->isChecked();
    if (m_recurrenceFrame && repeat && !m_recurrenceFrame->Validate())
        return false;
    // Leaving an unchanged page stores nothing. A repeat just switched off gets here through the
    // modified mark, and ApplyRecurrence then removes the pattern.
    if (task->GetModified() || (m_recurrenceFrame && m_recurrenceFrame->IsModified()))
        ApplyRecurrence();
    UpdateRecurrenceBand();
    return true;
}

// --- saving ---

// A date text that is not read changes nothing; a save stops at its box
// before it gets here.
void TEditTaskForm::CommitTypedDates()
{
    // Only boxes with typed text are read, so a date the person did not touch is not written
    // again.
    for (TycDBDateEdit *edit : DateEdits())
        if (TycDateBox *box = edit->DateBox(); box && box->isModified())
            edit->CommitTypedText();
}

// The typed dates go in first because ApplyRecurrence may give the task a due date, and it should
// find the one the person typed.
void TEditTaskForm::PrepareSave()
{
    CommitTypedDates();
    TEditInfoBaseForm::PrepareSave();
    ApplyRecurrence();
}

// Asking can change the record: a date still being typed is written first, so that it counts as a
// change when the window closes.
bool TEditTaskForm::IsModified()
{
    CommitTypedDates();
    return TEditInfoBaseForm::IsModified();
}

void TEditTaskForm::AfterValidate()
{
    TEditInfoBaseForm::AfterValidate();
    // The frame has shown what is wrong; the save stops without another message.
    if (m_recurrenceFrame && m_form->cbRecurrenceFlag->isChecked() && !m_recurrenceFrame->Validate())
        throw EDataSetAbort();
}

void TEditTaskForm::AfterSave()
{
    TEditInfoBaseForm::AfterSave();
    // Saving settles the record (a reminder without its date goes, a new
    // series gets its first due dates) while the controls were not listening.
    FillControls();
}

// The frame keeps a modified mark of its own. If it stayed set after a save, IsExtraModified would
// go on reporting changes.
void TEditTaskForm::ClearModified()
{
    TEditInfoBaseForm::ClearModified();
    if (m_recurrenceFrame)
        m_recurrenceFrame->ClearModified();
}

// Changes in the frame are not in the record yet, so they are reported here; with repeat off they
// would not be saved and do not count.
bool TEditTaskForm::IsExtraModified() const
{
    return m_recurrenceFrame && m_form->cbRecurrenceFlag->isChecked() && m_recurrenceFrame->IsModified();
}

// --- bands ---

void TEditTaskForm::UpdateBands()
{
    UpdateRecurrenceBand();
    UpdateDueBand();
}

void TEditTaskForm::UpdateRecurrenceBand()
{
    TTask *task = Task();
    const bool recurring = task && task->IsRecurring();
    m_form->pnlRecurrenceInfo->setVisible(recurring);
    if (recurring) {
        // The frame's text comes first, as it may describe a pattern not yet stored; without a
        // frame the task's own pattern is described.
        const QString description = m_recurrenceFrame ? m_recurrenceFrame->GetDescription()
                                                       : task->CreateRecurrenceInfo()->GetDescription();
        m_form->lblRecurrenceInfo->setText(
            Format(task->HasDueDateOnly() ? tr("Due %s") : tr("Starts %s"), {description}));
    }
    UpdateSeparator();
}

// The text depends on the current time as well as on the due date, and is worked out only when
// this runs, not as time passes.
void TEditTaskForm::UpdateDueBand()
{
    TTask *task = Task();
    const bool due = task && !TDateUtils::IsNullDate(task->GetEndTime());
    m_form->pnlDueInfo->setVisible(due);
    if (due)
        m_form->lblDueInfo->setText(TEventTaskUtils::GetDueText(task->GetEndTime(), Now()));
    UpdateSeparator();
}

void TEditTaskForm::UpdateSeparator()
{
    // isVisibleTo tells whether a band would show on its page even while that page or the window
    // is hidden, when isVisible would be false. Both band methods end here, so the line follows
    // whichever changed last.
    m_form->slGeneralInfo->setVisible(m_form->pnlRecurrenceInfo->isVisibleTo(m_form->tsGeneral)
                                      || m_form->pnlDueInfo->isVisibleTo(m_form->tsGeneral));
}
