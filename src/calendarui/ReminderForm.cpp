/*
 * Shows the reminders the engine hands over as rows of a tree, and keeps in each row's item data
 * what the later steps need. The engine's calls come singly or between BeginUpdate and EndUpdate;
 * in a batch, sorting, selecting, showing, hiding and sounds wait for the outermost EndUpdate. The
 * user's actions run the other way: they copy rows into TRemindingItemInfo values and change the
 * records, but do not delete rows themselves. Rows go when the engine calls RemoveReminder or
 * Clear, and the window hides once none is left.
 */
#include "ReminderForm.h"
#include "ui_ReminderForm.h"

#include "CalendarEditors.h"
#include "EventRecord.h"
#include "EventTaskGateways.h"
#include "EventTaskUtils.h"
#include "images/ImagesStore.h"
#include "ModalFormMonitor.h"
#include "Reminder.h"
#include "ReminderSound.h"
#include "ReminderTimeText.h"
#include "TaskRecord.h"
#include "db/ycDB.h"
#include "util/ycDateUtils.h"
#include "domain/ycDomainBase.h"
#include "util/ycException.h"
#include "ycActionButtonLink.h"
#include "util/ycFormat.h"
#include "ycOptions.h"

#include <QApplication>
#include <QCloseEvent>
#include <QFileInfo>
#include <QGuiApplication>
#include <QHeaderView>
#include <QMenu>
#include <QScreen>
#include <QRegularExpressionValidator>

namespace {

// Item data of column 0. FillItem writes these roles, ItemInfo reads them back, FindItem looks
// rows up by the first two, and the sort order comes from irDueTime.
enum TItemRole {
    irKind = Qt::UserRole,
    irRecordID,
    irChangedItemID,
    irDueTime,
    irStartTime,
    irEndTime,
    irPlace,
};

// Returns a reference to the pointer, so that CreateInstance and FreeInstance can assign to it.
TReminderForm *&TheInstance()
{
    static TReminderForm *instance = nullptr;
    return instance;
}

QString ClassNameOf(TReminderKind kind)
{
    return kind == TReminderKind::Task ? QStringLiteral("TTask") : QStringLiteral("TEvent");
}

// The assertion stops an unknown kind, which the conditional below would otherwise take for an
// event.
const TInfoClass &InfoClassOf(TReminderKind kind)
{
    YC_ASSERT(kind == TReminderKind::Event || kind == TReminderKind::Task);
    return kind == TReminderKind::Task ? TTask::StaticInfoClass() : TEvent::StaticInfoClass();
}

const QString PlacementKey = QStringLiteral("TReminderForm");

// Orders the list by due time, earliest first.
class TDueItem : public QTreeWidgetItem
{
public:
    using QTreeWidgetItem::QTreeWidgetItem;
    // sortItems compares rows through this operator, so the order follows the stored number and
    // not the text shown in column 0.
    bool operator<(const QTreeWidgetItem &other) const override
    {
        return data(0, irDueTime).toDouble() < other.data(0, irDueTime).toDouble();
    }
};

} // namespace

// The order of the steps matters. The unit box is filled before FillPauseAmounts reads its current
// unit, and its signal is connected afterwards, so that filling does not call the slot. The
// actions must exist before UpdateActions enables them. Registration comes last, so that the
// engine and the shell get a window that is ready to take reminders.
TReminderForm::TReminderForm(QObject *owner, std::unique_ptr<IReminderSound> sound)
    : TycAppWindowBaseForm(owner)
    , m_ui(std::make_unique<Ui::ReminderForm>())
    , m_sound(std::move(sound))
{
    m_ui->setupUi(this);
    // Due reminders stay above the main window and the Tip of the Day that
    // start-up shows after them, until they are dealt with; the window is
    // hidden once its list is empty.
    setWindowFlags(Qt::Window | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowMinimizeButtonHint
                   | Qt::WindowCloseButtonHint | Qt::WindowStaysOnTopHint);
    // A reminder left open must not keep the program running once the main
    // window has closed.
    setAttribute(Qt::WA_QuitOnClose, false);
    if (!m_sound)
        m_sound = std::make_unique<TReminderSoundPlayer>();
    QFont bold = m_ui->lblContent->font();
    bold.setBold(true);
    m_ui->lblContent->setFont(bold);
    m_ui->lblSelectionInfo->setFont(bold);
    // The rows are sorted by explicit sortItems calls instead, once per batch; sorting on its own
    // would move rows at each insertion.
    m_ui->lvDueList->setSortingEnabled(false);
    m_ui->lvDueList->header()->resizeSection(0, 250);
    for (TTimeUnit unit : {TTimeUnit::Minute, TTimeUnit::Hour, TTimeUnit::Day, TTimeUnit::Week})
        m_ui->cbPauseTimeUnit->addItem(TEventTaskUtils::GetTimeUnitName(unit, TEventTaskUtils::ufPlural, 0),
                                       int(unit));
    // Admits 1 to 99999 without a leading zero. The box can still be empty while it is edited,
    // which SnoozeSelected handles.
    m_ui->cbPauseTimeAmount->setValidator(new QRegularExpressionValidator(
        QRegularExpression(QStringLiteral("[1-9][0-9]{0,4}")), m_ui->cbPauseTimeAmount));
    // The list's completion would turn a typed "1" into "10": the number
    // typed is the number snoozed for.
    m_ui->cbPauseTimeAmount->setCompleter(nullptr);
    FillPauseAmounts();
    connect(m_ui->cbPauseTimeUnit, &QComboBox::currentIndexChanged, this, &TReminderForm::FillPauseAmounts);
    connect(m_ui->lvDueList, &QTreeWidget::itemSelectionChanged, this, &TReminderForm::UpdateActions);
    CreateActions();
    connect(m_ui->lvDueList, &QTreeWidget::itemDoubleClicked, this, [this]() {
        if (actOpen->isEnabled())
            actOpen->trigger();
    });
    UpdateActions();
    ReadPlacement();
    TReminder::RegisterView(this);
    TShellServices::SetReminderWindow(this);
}

// Placement is written while the controls still exist. The catch is needed because an exception
// leaving a destructor ends the program.
TReminderForm::~TReminderForm()
{
    try {
        WritePlacement();
    } catch (const Exception &) {
        // The settings file may be gone or read-only; the window goes anyway.
    }
    // Cleared only while it still points here, so a window registered later keeps its place.
    if (TShellServices::ReminderWindow() == this)
        TShellServices::SetReminderWindow(nullptr);
    TReminder::UnregisterView(this);
}

// Buttons and context menu share the same action objects, so enabling an action in UpdateActions
// reaches both. Must run before the first UpdateActions, which uses these pointers unchecked.
void TReminderForm::CreateActions()
{
    actOpen = TActionButtonLink::CreateAction(this, "actOpen", tr("Open"));
    actClearReminding = TActionButtonLink::CreateAction(this, "actClearReminding", tr("Dismiss"));
    actClearAllReminding = TActionButtonLink::CreateAction(this, "actClearAllReminding", tr("Dismiss All"));
    actPause = TActionButtonLink::CreateAction(this, "actPause", tr("Snooze"));
    actMarkAsCompleted = TActionButtonLink::CreateAction(this, "actMarkAsCompleted", tr("Mark Complete"));
    actClose = TActionButtonLink::CreateAction(this, "actClose", tr("Close"));
    connect(actOpen, &QAction::triggered, this, &TReminderForm::OpenSelected);
    connect(actClearReminding, &QAction::triggered, this, &TReminderForm::DismissSelected);
    connect(actClearAllReminding, &QAction::triggered, this, &TReminderForm::DismissAll);
    connect(actPause, &QAction::triggered, this, &TReminderForm::SnoozeSelected);
    connect(actMarkAsCompleted, &QAction::triggered, this, &TReminderForm::CompleteSelected);
    connect(actClose, &QAction::triggered, this, &TReminderForm::hide);
    TActionButtonLink::Link(m_ui->btnOpen, actOpen);
    TActionButtonLink::Link(m_ui->btnDismiss, actClearReminding);
    TActionButtonLink::Link(m_ui->btnDismissAll, actClearAllReminding);
    TActionButtonLink::Link(m_ui->btnPause, actPause);
    TActionButtonLink::Link(m_ui->btnMarkAsCompleted, actMarkAsCompleted);
    TActionButtonLink::Link(m_ui->btnClose, actClose);

    pmDueList = new QMenu(this);
    pmDueList->setObjectName(QStringLiteral("pmDueList"));
    pmDueList->addAction(actOpen);
    pmDueList->addAction(actClearReminding);
    pmDueList->addSeparator();
    pmDueList->addAction(actMarkAsCompleted);
    pmDueList->addSeparator();
    pmDueList->addAction(actClearAllReminding);
    connect(m_ui->lvDueList, &QWidget::customContextMenuRequested, this, [this](const QPoint &pos) {
        // A scroll area reports the position relative to its viewport, so mapping from the list
        // itself would misplace the menu by the header's height.
        pmDueList->popup(m_ui->lvDueList->viewport()->mapToGlobal(pos));
    });
}

void TReminderForm::ReadPlacement()
{
    // Sets the natural size first: without a saved placement, this is the size that gets centred
    // below.
    adjustSize();
    QList<QRect> screens;
    for (const QScreen *screen : QGuiApplication::screens())
        screens << screen->availableGeometry();
    if (const std::optional<TFormBounds> bounds = TOptions::Instance().ReadFormBounds(PlacementKey)) {
        QRect rect = bounds->rect;
        // Never smaller than the controls need.
        rect.setSize(rect.size().expandedTo(minimumSizeHint()));
        // The saved rectangle may lie on a screen that is no longer connected, so it is checked
        // against the present screens.
        setGeometry(TFormBounds::KeepVisible(rect, screens));
        return;
    }
    if (const QScreen *screen = QGuiApplication::primaryScreen()) {
        // For a window of 400 by 300 on an area of 1920 by 1040 starting at 0,0, the centre is
        // 959,519 and the window's top left corner becomes 760,370.
        QRect rect(QPoint(), size());
        rect.moveCenter(screen->availableGeometry().center());
        move(rect.topLeft());
    }
}

// Stores the geometry without the window frame, which is also what setGeometry takes in
// ReadPlacement, so the window does not creep by the frame's size from run to run. The state is
// written as normal even if the window is minimized at the time.
void TReminderForm::WritePlacement()
{
    TFormBounds bounds;
    bounds.state = TFormBounds::fbsNormal;
    bounds.rect = geometry();
    TOptions::Instance().WriteFormBounds(PlacementKey, bounds);
}

// A second call keeps the existing window and does not connect the quit signal again.
void TReminderForm::CreateInstance()
{
    if (TheInstance())
        return;
    TheInstance() = new TReminderForm(qApp);
    // Gone before the engine and the data file, while the application still runs.
    connect(qApp, &QCoreApplication::aboutToQuit, TheInstance(), &TReminderForm::FreeInstance);
}

// May be called with no window: deleting null does nothing. The pointer is reset so that
// CreateInstance could make a new one.
void TReminderForm::FreeInstance()
{
    delete TheInstance();
    TheInstance() = nullptr;
}

// --- what the engine calls --------------------------------------------------------------------

void TReminderForm::BeginUpdate()
{
    // Batches nest. The outermost call alone resets the collected state; an inner one must not
    // lose what the outer batch has gathered.
    if (m_updateCount++ > 0)
        return;
    m_itemToSelect = nullptr;
    m_queuedSounds.clear();
    m_showNeeded = false;
    m_hideNeeded = false;
    m_ui->lvDueList->setUpdatesEnabled(false);
}

void TReminderForm::EndUpdate()
{
    // Needs a matching BeginUpdate; the count reaches 0 with the outermost call, and the collected
    // work is done then.
    if (--m_updateCount > 0)
        return;
    // Sorted before the selection is made, so that the list scrolls to the row's final position.
    m_ui->lvDueList->sortItems(0, Qt::AscendingOrder);
    m_ui->lvDueList->setUpdatesEnabled(true);
    if (m_itemToSelect)
        SelectOnly(m_itemToSelect);
    // Not kept beyond the batch, as the row may be deleted later.
    m_itemToSelect = nullptr;
    UpdateActions();
    // Both flags can be set in one batch, so the final row count decides. If a batch removes two
    // rows and adds one, the count is 1 and the window is shown; if the added row is removed
    // again, the count is 0 and it is hidden.
    if (m_showNeeded && m_ui->lvDueList->topLevelItemCount() > 0)
        ShowReminder();
    if (m_hideNeeded && m_ui->lvDueList->topLevelItemCount() == 0)
        hide();
    // The sounds follow the window; the player does not wait for them here.
    if (!m_queuedSounds.isEmpty())
        m_sound->PlayInOrder(std::exchange(m_queuedSounds, {}));
}

// Outside a batch, sorting, selection, display and sound follow at once. Within one, they are
// noted for EndUpdate. No check is made for a row of the same record: the engine calls
// UpdateReminder for those it has already added.
void TReminderForm::AddReminder(const TReminderItem &item)
{
    // Filled before it joins the list, so that its values raise no change
    // notices of the list one by one.
    auto *row = new TDueItem();
    FillItem(*row, item);
    m_ui->lvDueList->addTopLevelItem(row);
    const QString sound = ResolvedSoundFile(item.soundFile);
    if (m_updateCount > 0) {
        // Each addition overwrites the last, so the row added last in the batch ends up selected.
        m_itemToSelect = row;
        m_showNeeded = true;
        // A sound shared by several reminders is played once per batch: three reminders using two
        // files queue two sounds.
        if (!sound.isEmpty() && !m_queuedSounds.contains(sound))
            m_queuedSounds << sound;
        return;
    }
    m_ui->lvDueList->sortItems(0, Qt::AscendingOrder);
    SelectOnly(row);
    UpdateActions();
    ShowReminder();
    if (!sound.isEmpty())
        m_sound->PlayInOrder({sound});
}

// The row is found by kind and record ID alone. A record without a row is harmless, as deleting
// null does nothing.
void TReminderForm::RemoveReminder(TReminderKind kind, int recordID, int changedItemID)
{
    Q_UNUSED(changedItemID);
    QTreeWidgetItem *item = FindItem(kind, recordID);
    // Must be forgotten before the row is deleted, or EndUpdate would select a row that no longer
    // exists.
    if (item == m_itemToSelect)
        m_itemToSelect = nullptr;
    // The item's destructor also takes it out of the tree.
    delete item;
    AfterRemoval();
}

// A record that has no row is ignored, not added. Neither the window nor a sound is started by a
// change.
void TReminderForm::UpdateReminder(const TReminderItem &item)
{
    QTreeWidgetItem *row = FindItem(item.kind, item.recordID);
    if (!row)
        return;
    FillItem(*row, item);
    if (m_updateCount == 0) {
        m_ui->lvDueList->sortItems(0, Qt::AscendingOrder);
        // The actions need no update: the row was found by its kind, so its kind and the number of
        // selected rows stay the same.
        UpdateDetails();
    }
}

void TReminderForm::Clear()
{
    // All rows are about to be freed, including one chosen earlier in the batch.
    m_itemToSelect = nullptr;
    m_ui->lvDueList->clear();
    AfterRemoval();
}

// Common end of RemoveReminder and Clear. In a batch, hiding waits for EndUpdate, so the window
// does not vanish and return when rows are removed and then added.
void TReminderForm::AfterRemoval()
{
    if (m_updateCount > 0) {
        m_hideNeeded = true;
        return;
    }
    UpdateActions();
    if (m_ui->lvDueList->topLevelItemCount() == 0)
        hide();
}

// --- the window -------------------------------------------------------------------------------

void TReminderForm::ShowReminder()
{
    // Restored and raised: a new reminder must not wait in the task bar.
    setWindowState((windowState() & ~Qt::WindowMinimized) | Qt::WindowActive);
    show();
    raise();
    activateWindow();
}

// Does not show or restore the window, unlike ShowReminder.
void TReminderForm::FocusReminder()
{
    activateWindow();
    m_ui->lvDueList->setFocus();
}

// Hides without calling the base class, so the rows and the registration with the engine stay as
// they are.
void TReminderForm::reject()
{
    hide();
}

void TReminderForm::closeEvent(QCloseEvent *event)
{
    // Closing only hides (the window is not freed on close); the program's
    // own exit frees it.
    hide();
    event->accept();
}

void TReminderForm::changeEvent(QEvent *event)
{
    TycAppWindowBaseForm::changeEvent(event);
    // A modal dialog of the program stays in front of its windows.
    if (event->type() == QEvent::ActivationChange && isActiveWindow())
        TModalFormMonitor::Instance()->BringModalToFront();
}

// --- rows -------------------------------------------------------------------------------------

TRemindingItemInfo TReminderForm::ItemInfo(const QTreeWidgetItem &item)
{
    // The counterpart of FillItem: a role added there has to be read here as well. The result is a
    // copy that stays valid after the row is deleted.
    TRemindingItemInfo info;
    info.kind = TReminderKind(item.data(0, irKind).toInt());
    info.recordID = item.data(0, irRecordID).toInt();
    info.changedItemID = item.data(0, irChangedItemID).toInt();
    info.dueTime = item.data(0, irDueTime).toDouble();
    info.startTime = item.data(0, irStartTime).toDouble();
    info.endTime = item.data(0, irEndTime).toDouble();
    info.place = item.data(0, irPlace).toString();
    return info;
}

// Kind and ID are compared together, as an event and a task may have the same number: event 7 and
// task 7 are two rows. Returns null if there is no match.
QTreeWidgetItem *TReminderForm::FindItem(TReminderKind kind, int recordID) const
{
    for (int i = 0; i < m_ui->lvDueList->topLevelItemCount(); ++i) {
        QTreeWidgetItem *item = m_ui->lvDueList->topLevelItem(i);
        if (item->data(0, irKind).toInt() == int(kind) && item->data(0, irRecordID).toInt() == recordID)
            return item;
    }
    return nullptr;
}

// Serves new and existing rows alike, so it sets all texts and roles anew, including those that
// become empty. The due text is worked out against the time of this call.
void TReminderForm::FillItem(QTreeWidgetItem &item, const TReminderItem &reminder)
{
    item.setText(0, reminder.content);
    item.setIcon(0, TImagesStore::Icon(InfoClassOf(reminder.kind).GetInfoTypeImageIndex()));
    // A task without a start date that is reminded at a set time has no due
    // time to tell.
    item.setText(1, TDateUtils::IsNullDate(reminder.dueTime)
                        ? QString()
                        : TReminderTimeText::Text(reminder.dueTime, reminder.startTime, reminder.endTime, Now()));
    item.setData(0, irKind, int(reminder.kind));
    item.setData(0, irRecordID, reminder.recordID);
    item.setData(0, irChangedItemID, reminder.changedItemID);
    item.setData(0, irDueTime, reminder.dueTime);
    item.setData(0, irStartTime, reminder.startTime);
    item.setData(0, irEndTime, reminder.endTime);
    item.setData(0, irPlace, reminder.place);
}

// An empty result means silence. It is returned when no file name is given, when the file does not
// exist and when the path is a directory.
QString TReminderForm::ResolvedSoundFile(const QString &stored) const
{
    const QString fileName = TEventTaskUtils::GetSoundFileFullName(stored);
    return !fileName.isEmpty() && QFileInfo(fileName).isFile() ? fileName : QString();
}

// The item must not be null. The old selection is cleared first, so that the actions apply to this
// row alone.
void TReminderForm::SelectOnly(QTreeWidgetItem *item)
{
    m_ui->lvDueList->clearSelection();
    m_ui->lvDueList->setCurrentItem(item);
    item->setSelected(true);
}

// Walks the rows from top to bottom, so the result is in list order, no matter in which order the
// rows were selected.
QList<TRemindingItemInfo> TReminderForm::SelectedInfos() const
{
    QList<TRemindingItemInfo> infos;
    for (int i = 0; i < m_ui->lvDueList->topLevelItemCount(); ++i)
        if (const QTreeWidgetItem *item = m_ui->lvDueList->topLevelItem(i); item->isSelected())
            infos << ItemInfo(*item);
    return infos;
}

QList<TRemindingItemInfo> TReminderForm::AllInfos() const
{
    QList<TRemindingItemInfo> infos;
    for (int i = 0; i < m_ui->lvDueList->topLevelItemCount(); ++i)
        infos << ItemInfo(*m_ui->lvDueList->topLevelItem(i));
    return infos;
}

// Shows one of two layouts: the details of a single selected row, or a line of text when none or
// several are selected.
void TReminderForm::UpdateDetails()
{
    const QList<QTreeWidgetItem *> selected = m_ui->lvDueList->selectedItems();
    const bool one = selected.size() == 1;
    m_ui->imgEventTaskType->setVisible(one);
    m_ui->lblContent->setVisible(one);
    m_ui->lblEndTime->setVisible(one);
    m_ui->lblSelectionInfo->setVisible(!one);
    if (!one) {
        // Handled apart from the labels above, since with one row its visibility also depends on
        // the place text.
        m_ui->lblPlace->setVisible(false);
        m_ui->lblSelectionInfo->setText(selected.isEmpty()
                                            ? tr("No reminder is selected.")
                                            : FormatArgs(tr("%d reminders are selected."), int(selected.size())));
        return;
    }
    const TRemindingItemInfo info = ItemInfo(*selected.front());
    m_ui->imgEventTaskType->setPixmap(selected.front()->icon(0).pixmap(16, 16));
    m_ui->lblContent->setText(selected.front()->text(0));
    const bool hasDueTime = !TDateUtils::IsNullDate(info.dueTime);
    // Overrides the visibility set above when the single row has no due time.
    m_ui->lblEndTime->setVisible(hasDueTime);
    if (hasDueTime) {
        QString due = TDateUtils::FormatLongDateWithDay(info.dueTime);
        // Whole-day items show the date alone, as a time of day would say nothing about them.
        if (!TReminderTimeText::IsWholeDay(info.startTime, info.endTime))
            due += QLatin1Char(' ')
                   + TDateUtils::FormatShortTime(info.dueTime);
        m_ui->lblEndTime->setText(FormatArgs(tr("Due time: %s"), due));
    }
    m_ui->lblPlace->setText(FormatArgs(tr("Place: %s"), info.place));
    m_ui->lblPlace->setVisible(!info.place.isEmpty());
}

// Has to run after a change in the selection or the number of rows. It ends with UpdateDetails, so
// callers need not call both.
void TReminderForm::UpdateActions()
{
    const QList<TRemindingItemInfo> selected = SelectedInfos();
    const bool any = !selected.isEmpty();
    actOpen->setEnabled(any);
    actClearReminding->setEnabled(any);
    actPause->setEnabled(any);
    // Depends on the rows in the list and not on the selection, so all can be dismissed with none
    // selected.
    actClearAllReminding->setEnabled(m_ui->lvDueList->topLevelItemCount() > 0);
    // Exactly one selected row, and that a task: two tasks, or a task and an event, do not offer
    // completion.
    const bool oneTask = selected.size() == 1 && selected.front().kind == TReminderKind::Task;
    actMarkAsCompleted->setVisible(oneTask);
    actMarkAsCompleted->setEnabled(oneTask);
    m_ui->btnMarkAsCompleted->setVisible(oneTask);
    UpdateDetails();
}

// Offers the presets that have the chosen unit, leaving out 0, which the validator would refuse
// and SnoozeSelected ignores.
void TReminderForm::FillPauseAmounts()
{
    const auto unit = TTimeUnit(m_ui->cbPauseTimeUnit->currentData().toInt());
    m_ui->cbPauseTimeAmount->clear();
    for (const TTimeAmount &preset : TEventTaskUtils::RemindBeforePresets())
        if (preset.unit == unit && preset.amount > 0)
            m_ui->cbPauseTimeAmount->addItem(QString::number(preset.amount));
    // Set after the items, since adding to an emptied box selects the first preset. The start
    // value is 5 for minutes and 1 for the other units.
    m_ui->cbPauseTimeAmount->setCurrentText(unit == TTimeUnit::Minute ? QStringLiteral("5") : QStringLiteral("1"));
}

// --- actions: each works on the rows' data taken before the first save, as
// the saves remove rows through the engine's notices ------------------------------------------

void TReminderForm::OpenSelected()
{
    for (const TRemindingItemInfo &info : SelectedInfos()) {
        const TInfoClass &infoClass = InfoClassOf(info.kind);
        // A changed occurrence is opened by its scheduled time. If its row is not found or no
        // handler takes a key, control falls through and the event is opened by its ID alone.
        if (info.kind == TReminderKind::Event && info.changedItemID != NoneID) {
            IDataSetSourcePtr rows = GetCurrentConnection()->OpenQuery(
                QStringLiteral("SELECT C_ScheduledTime FROM T_EventItem WHERE C_ID = %1").arg(info.changedItemID),
                ckReadOnly);
            TDataSet &dataSet = rows->GetDataSet();
            dataSet.First();
            // The key is the occurrence's scheduled time, as the calendar gives it.
            if (!dataSet.Eof() && TCalendarEditors::OpenInfoWithKey()) {
                TCalendarEditors::OpenInfoWithKey()(infoClass, info.recordID,
                                                    QVariant(dataSet.Fields().front()->AsDateTime()));
                continue;
            }
        }
        if (TCalendarEditors::OpenInfo())
            TCalendarEditors::OpenInfo()(infoClass, info.recordID);
    }
}

// Goes from the end of the list to its start, over copies that do not change as rows disappear.
// The changed occurrence is tested first, because its event may be recurring too and would then be
// taken by the second branch. For a recurring event the start time is passed along, as the record
// ID alone does not tell its occurrences apart.
void TReminderForm::Dismiss(const QList<TRemindingItemInfo> &infos)
{
    for (auto it = infos.crbegin(); it != infos.crend(); ++it) {
        const TRemindingItemInfo &info = *it;
        if (info.kind == TReminderKind::Event && info.changedItemID != NoneID)
            TEvent::DismissSpecialItemReminder(info.recordID, info.changedItemID);
        else if (info.kind == TReminderKind::Event && TEventGateway::IsRecurring(info.recordID))
            TEvent::DismissRecurringReminder(info.recordID, info.startTime);
        else
            TEventTaskBase::DismissReminder(ClassNameOf(info.kind), info.recordID);
    }
}

void TReminderForm::DismissSelected()
{
    Dismiss(SelectedInfos());
}

void TReminderForm::DismissAll()
{
    Dismiss(AllInfos());
}

void TReminderForm::SnoozeSelected()
{
    // Empty text or text that is not a number gives 0, and nothing is snoozed.
    const qint64 amount = m_ui->cbPauseTimeAmount->currentText().trimmed().toLongLong();
    const auto unit = TTimeUnit(m_ui->cbPauseTimeUnit->currentData().toInt());
    const qint64 minutes = amount > 0 ? TEventTaskUtils::TimeUnitToMinutes(unit, amount) : 0;
    if (minutes <= 0)
        return;
    const QList<TRemindingItemInfo> infos = SelectedInfos();
    // Taken once before the loop, so all selected records get the same time. It counts from now
    // and not from the due time: 2 hours chosen at 10:00 give 120 minutes and a reminder at 12:00.
    const TDateTime next = TEventTaskUtils::AddMinutes(Now(), minutes);
    for (auto it = infos.crbegin(); it != infos.crend(); ++it) {
        auto object = TDomainObject::CreateOf(ClassNameOf(it->kind), it->recordID, true);
        // Events and tasks are both handled through their common base class. The assertion stops a
        // class that does not derive from it before the pointer is used.
        auto *record = dynamic_cast<TEventTaskBase *>(object.get());
        YC_ASSERT(record != nullptr);
        record->EnsureEditing();
        record->SetNextRemindTime(next);
        record->Save();
    }
}

void TReminderForm::CompleteSelected()
{
    for (const TRemindingItemInfo &info : SelectedInfos()) {
        // UpdateActions offers this for one task, but the loop does not rely on that and passes
        // over events.
        if (info.kind != TReminderKind::Task)
            continue;
        auto object = TDomainObject::CreateOf(ClassNameOf(info.kind), info.recordID, true);
        auto *task = dynamic_cast<TTask *>(object.get());
        YC_ASSERT(task != nullptr);
        task->EnsureEditing();
        task->SetState(TTaskState::Completed);
        task->Save();
    }
}
