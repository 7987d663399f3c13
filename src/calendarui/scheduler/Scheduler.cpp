/*
 * Coordinates four interchangeable calendar views, a date navigator and a control box around one
 * set of shown days, one time selection and one list of selected items. Requests for days mostly
 * pass through SelectDays, which asks DaysForView what the active view can show, hands the days
 * out in ShowDays and then sets the time selection. A change of view goes through ActivateView
 * first, because the choice of days depends on m_viewType, and is announced once the days are in
 * place. Keyboard moves keep an anchor and a cursor of their own and feed the same selection.
 * In-place editing lays a line edit over an item and reports through signals before and after.
 */
#include "Scheduler.h"

#include "SchedulerDateNavigator.h"
#include "SchedulerDates.h"
#include "SchedulerDayView.h"
#include "SchedulerItem.h"
#include "SchedulerMonthView.h"
#include "SchedulerStorage.h"
#include "SchedulerTimeGridView.h"
#include "SchedulerWeekView.h"

#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMenu>
#include <QStackedWidget>
#include <cmath>

using namespace SchedulerDates;

namespace {

// The day view shows at most two weeks side by side; a longer range is a month's work.
constexpr qint64 MaxDayViewDays = 14;

// Enter commits and Esc cancels the in-place editor.
class TInPlaceKeys : public QObject
{
public:
    // Being a child of the editor, the filter goes when the editor goes, so the callbacks cannot
    // fire for an editor already deleted.
    TInPlaceKeys(QObject *parent, std::function<void()> commit, std::function<void()> cancel)
        : QObject(parent), m_commit(std::move(commit)), m_cancel(std::move(cancel))
    {
    }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() == QEvent::KeyPress) {
            const int key = static_cast<QKeyEvent *>(event)->key();
            if (key == Qt::Key_Return || key == Qt::Key_Enter) {
                m_commit();
                // Returning true keeps the key from the line edit and from the scheduler's own
                // handling, where Enter would ask for editing again.
                return true;
            }
            if (key == Qt::Key_Escape) {
                m_cancel();
                return true;
            }
        } else if (event->type() == QEvent::FocusOut) {
            // Leaving the field by mouse or Tab saves as Enter does. The event then goes on to the
            // line edit, which needs it for its own focus handling.
            m_commit();
        }
        return QObject::eventFilter(watched, event);
    }

private:
    std::function<void()> m_commit, m_cancel;
};

} // namespace

TScheduler::TScheduler(QWidget *parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("Scheduler"));
    BuildLayout();
    // Needs the views and the navigator, so BuildLayout has to run first. It also fills
    // m_shownDays, whose first and last are read elsewhere without a test for an empty list.
    const qint64 today = DayOf(Today());
    SelectDays(today, today);
}

TScheduler::~TScheduler()
{
    // Ends editing and cuts the storage's signals while the views still exist; as child widgets
    // they are deleted later, in the QWidget destructor.
    SetStorage(nullptr);
}

void TScheduler::BuildLayout()
{
    m_stack = new QStackedWidget(this);
    // The order must follow TSchedulerViewType, because View() uses the enum value as the index
    // and callers cast the result to the concrete view class.
    m_views = {new TSchedulerDayView(this), new TSchedulerWeekView(this), new TSchedulerMonthView(this),
               new TSchedulerTimeGridView(this)};
    for (TSchedulerView *view : m_views)
        m_stack->addWidget(view);
    m_navigator = new TSchedulerDateNavigator(this);
    m_controlBox = new QWidget(this);
    m_controlBox->setObjectName(QStringLiteral("ControlBox"));
    m_controlBoxLayout = new QVBoxLayout(m_controlBox);
    m_controlBoxLayout->setContentsMargins(0, 0, 0, 0);
    auto *side = new QVBoxLayout;
    side->setContentsMargins(0, 0, 0, 0);
    side->setSpacing(4);
    side->addWidget(m_navigator, 0, Qt::AlignTop);
    side->addWidget(m_controlBox, 1);
    // Keeps the navigator at the top while the control box is hidden.
    side->addStretch(0);
    auto *layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(4);
    layout->addWidget(m_stack, 1);
    layout->addLayout(side);
    connect(m_navigator, &TSchedulerDateNavigator::SelectionRequested, this, &TScheduler::NavigatorSelectionRequested);
    // The storage is looked up at each call, so the callback stays valid when SetStorage swaps or
    // clears it.
    m_navigator->SetDayHasItems([this](qint64 day) { return m_storage && m_storage->HasItemsOn(day); });
    static_cast<TSchedulerDayView *>(m_views[0])->ScrollToWorkStart();
}

// Switches only the type and the visible page. The caller must then give the view its days,
// through SelectDays or ShowDays, and emit ViewTypeChanged.
void TScheduler::ActivateView(TSchedulerViewType type)
{
    m_viewType = type;
    m_stack->setCurrentWidget(ActiveView());
    // The day view opens on the working hours, wherever it was left.
    if (type == TSchedulerViewType::Day)
        static_cast<TSchedulerDayView *>(ActiveView())->ScrollToWorkStart();
}

void TScheduler::SetStorage(TSchedulerStorage *storage)
{
    if (m_storage == storage)
        return;
    CancelInPlaceEdit();
    // Cuts all connections from the old storage to this scheduler, so a late signal from it cannot
    // reach the new state.
    if (m_storage)
        disconnect(m_storage, nullptr, this, nullptr);
    m_storage = storage;
    // The pointers refer to items of the old storage and would mean nothing in the new one.
    m_selectedItems.clear();
    if (m_storage) {
        connect(m_storage, &TSchedulerStorage::Changed, this, &TScheduler::StorageChanged);
        connect(m_storage, &TSchedulerStorage::ItemRemoved, this, &TScheduler::ItemRemoved);
    }
    RepaintViews();
}

void TScheduler::SetOptions(const TSchedulerOptions &options)
{
    const bool workStartChanged = options.WorkStart != m_options.WorkStart;
    m_options = options;
    m_navigator->SetOptions(options);
    if (workStartChanged)
        static_cast<TSchedulerDayView *>(View(TSchedulerViewType::Day))->ScrollToWorkStart();
    // Selects the same days again because a new first day of the week moves the weeks shown. The
    // finish is exclusive, so a millisecond is taken off to get the last day: 100.0 to 103.0
    // covers days 100 to 102. The max covers an empty selection at midnight, where that step would
    // land on the day before.
    if (!m_shownDays.isEmpty())
        SelectDays(DayOf(m_selStart), std::max(DayOf(m_selStart), DayOf(m_selFinish - OneMillisecond)));
    RepaintViews();
}

TSchedulerView *TScheduler::ActiveView() const
{
    return View(m_viewType);
}

TSchedulerView *TScheduler::View(TSchedulerViewType type) const
{
    return m_views[size_t(type)];
}

void TScheduler::SetViewType(TSchedulerViewType type)
{
    if (type == m_viewType)
        return;
    CancelInPlaceEdit();
    ActivateView(type);
    const qint64 first = DayOf(m_selStart);
    // Only the day view takes over a range, and only up to 14 days: 100 to 113 stays, 100 to 114
    // shrinks to day 100. The other views start from the first selected day.
    qint64 last = std::max(first, DayOf(m_selFinish - OneMillisecond));
    if (type != TSchedulerViewType::Day || last - first >= MaxDayViewDays)
        last = first;
    SelectDays(first, last);
    emit ViewTypeChanged();
}

QList<qint64> TScheduler::DaysForView(TSchedulerViewType type, qint64 first, qint64 last) const
{
    first = ClampDay(first);
    last = ClampDay(std::max(first, last));
    switch (type) {
    case TSchedulerViewType::Day:
    case TSchedulerViewType::TimeGrid:
        // Counts both ends, so a start at day 100 reaches day 113 at most.
        return DayRange(first, std::min(last, first + MaxDayViewDays - 1));
    case TSchedulerViewType::Week: {
        qint64 start = WeekStart(first, m_options.FirstDayOfWeek);
        // A week that crosses either end of the allowed years is replaced by its neighbour inside
        // them, so the view still gets seven days.
        start = start < MinDay() ? start + 7 : (start + 6 > MaxDay() ? start - 7 : start);
        return DayRange(start, start + 6);
    }
    case TSchedulerViewType::Month:
        break;
    }
    // Up to seven days count as pointing at a month, and the whole month of the first day is
    // shown. A longer range, such as eight days, is kept and only widened to full weeks.
    if (last - first < 7) {
        first = FirstDayOfMonth(first);
        last = LastDayOfMonth(first);
    }
    qint64 start = WeekStart(first, m_options.FirstDayOfWeek);
    // Start of the last week plus 6 is that week's final day, so the range is a multiple of seven
    // days.
    qint64 end = WeekStart(last, m_options.FirstDayOfWeek) + 6;
    // Whole weeks only: a week running out of the years shown is left out.
    if (start < MinDay())
        start += 7;
    if (end > MaxDay())
        end -= 7;
    return DayRange(start, end);
}

// Takes inclusive days in any range: both are clamped, and a last before first counts as first.
// The time selection is half-open, so days 100 to 102 become 100.0 to 103.0.
void TScheduler::SelectDays(qint64 first, qint64 last)
{
    first = ClampDay(first);
    last = ClampDay(std::max(first, last));
    m_anchorDay = first;
    ShowDays(DaysForView(m_viewType, first, last));
    // The selection stays on days the view shows.
    first = std::clamp(first, m_shownDays.first(), m_shownDays.last());
    last = std::clamp(last, first, m_shownDays.last());
    SetTimeSelection(TDateTime(first), TDateTime(last + 1));
}

// Shows the days exactly as listed, gaps included, which only the day view is used for. The list
// bypasses DaysForView, so it gets no clamping and no limit of 14. Only the first day is selected.
void TScheduler::SelectDayList(const QList<qint64> &days)
{
    if (days.isEmpty())
        return;
    if (m_viewType != TSchedulerViewType::Day) {
        ActivateView(TSchedulerViewType::Day);
        emit ViewTypeChanged();
    }
    m_anchorDay = days.first();
    ShowDays(days);
    SetTimeSelection(TDateTime(days.first()), TDateTime(days.first() + 1));
}

void TScheduler::ShowDays(const QList<qint64> &days)
{
    CancelInPlaceEdit();
    m_shownDays = days;
    // Inactive views get an empty list, so a view must be given its days again whenever it becomes
    // active.
    for (TSchedulerView *view : m_views)
        view->SetDays(view == ActiveView() ? days : QList<qint64>());
    static_cast<TSchedulerMonthView *>(View(TSchedulerViewType::Month))->SetAnchorDay(m_anchorDay);
    m_navigator->SetSelection(days);
    emit DateNavigatorSelectionChanged(TDateTime(days.first()), TDateTime(days.last()));
}

// Chooses the view from the kind of request. More than 14 days need the month view; a whole week
// picked in the month view opens the week view, while other views keep their type; two to 14 loose
// days go to the day view. A single day leaves the view as it is.
void TScheduler::NavigatorSelectionRequested(qint64 first, qint64 last, bool wholeWeek)
{
    const qint64 length = last - first + 1;
    TSchedulerViewType type = m_viewType;
    if (length > MaxDayViewDays)
        type = TSchedulerViewType::Month;
    else if (wholeWeek && type == TSchedulerViewType::Month)
        type = TSchedulerViewType::Week;
    else if (length > 1 && !wholeWeek)
        type = TSchedulerViewType::Day;
    const bool changed = type != m_viewType;
    if (changed)
        ActivateView(type);
    SelectDays(first, last);
    if (changed)
        emit ViewTypeChanged();
}

void TScheduler::SetTimeSelection(TDateTime start, TDateTime finish)
{
    if (finish < start)
        std::swap(start, finish);
    // An unchanged selection sends no signal, which also stops a listener that sets the same times
    // again from looping.
    if (start == m_selStart && finish == m_selFinish)
        return;
    m_selStart = start;
    m_selFinish = finish;
    // A selection made by anything but the cursor keys ends the keyboard run, so the next arrow
    // key starts from the new selection and not from the old cursor.
    if (!m_keyMoving)
        m_keySelection = false;
    m_navigator->SetFocusDay(DayOf(start));
    ActiveView()->update();
    emit TimeSelectionChanged();
}

// With add the item is toggled, otherwise it becomes the sole selection. New items go to the end,
// and HandleKey treats the last one as current.
void TScheduler::SelectItem(TSchedulerItem *item, bool add)
{
    if (!item)
        return;
    if (add && m_selectedItems.contains(item)) {
        m_selectedItems.removeAll(item);
    } else if (add) {
        m_selectedItems.append(item);
    } else {
        if (m_selectedItems.size() == 1 && m_selectedItems.first() == item)
            return;
        m_selectedItems = {item};
    }
    ActiveView()->update();
    emit SelectionChanged();
}

void TScheduler::ClearItemSelection()
{
    if (m_selectedItems.isEmpty())
        return;
    m_selectedItems.clear();
    ActiveView()->update();
    emit SelectionChanged();
}

void TScheduler::SetControlBoxWidget(QWidget *widget)
{
    // takeAt hands over the layout item but not the widget, so only the item is deleted. The old
    // widget is hidden and remains a child of the control box.
    while (QLayoutItem *old = m_controlBoxLayout->takeAt(0)) {
        if (old->widget())
            old->widget()->hide();
        delete old;
    }
    if (widget) {
        widget->setParent(m_controlBox);
        m_controlBoxLayout->addWidget(widget);
        widget->show();
    }
}

void TScheduler::SetControlBoxVisible(bool visible)
{
    m_controlBox->setVisible(visible);
}

void TScheduler::StorageChanged()
{
    RepaintViews();
}

void TScheduler::ItemRemoved(TSchedulerItem *item)
{
    // No view may keep the item in its layout, not even until the batch ends.
    for (TSchedulerView *view : m_views)
        view->ItemsChanged();
    // Cancelled, not committed, because a commit would write the caption into an item that is
    // being removed.
    if (item == m_editedItem)
        CancelInPlaceEdit();
    if (m_selectedItems.removeAll(item) > 0)
        emit SelectionChanged();
}

void TScheduler::RepaintViews()
{
    for (TSchedulerView *view : m_views)
        view->ItemsChanged();
    m_navigator->update();
}

void TScheduler::ItemClicked(TSchedulerItem *item, bool add)
{
    SelectItem(item, add);
}

// Listeners answer by writing through the pointer, which refers to a local variable, so they must
// be connected directly; a queued call would come after it is gone. A null item stands for the
// empty time selection.
bool TScheduler::AskBeforeEditing(TSchedulerItem *item, bool inPlace)
{
    bool allow = true;
    emit BeforeEditing(item, inPlace, &allow);
    return allow;
}

void TScheduler::ItemDoubleClicked(TSchedulerItem *item)
{
    SelectItem(item, false);
    AskBeforeEditing(item, false);
}

void TScheduler::SlotDoubleClicked()
{
    AskBeforeEditing(nullptr, false);
}

void TScheduler::ContextMenuAt(TSchedulerItem *item, const QPoint &globalPos)
{
    QMenu *menu = item ? m_eventMenu.data() : m_contentMenu.data();
    if (menu)
        menu->popup(globalPos);
}

// Navigation keys come first, then commands, then typing. True means the key was used; false
// leaves it to the caller.
bool TScheduler::HandleKey(QKeyEvent *event)
{
    if (HandleNavigationKey(event))
        return true;
    TSchedulerItem *current = m_selectedItems.isEmpty() ? nullptr : m_selectedItems.last();
    switch (event->key()) {
    case Qt::Key_F2:
        // The comma expression makes F2 count as used whenever an item is current, even if editing
        // was refused.
        return current && (EditItemInPlace(current), true);
    case Qt::Key_Return:
    case Qt::Key_Enter:
        AskBeforeEditing(current, false);
        return true;
    case Qt::Key_Delete:
        if (!m_selectedItems.isEmpty())
            emit DeleteRequested();
        return true;
    default:
        break;
    }
    const QString text = event->text();
    // Ctrl and Alt are excluded so that shortcuts do not start an edit. Shift is allowed, as
    // capitals need it.
    const bool printable = !text.isEmpty() && text.at(0).isPrint() && !(event->modifiers() & (Qt::ControlModifier | Qt::AltModifier));
    if (current && printable) {
        EditItemInPlace(current, text);
        return true;
    }
    return false;
}

void TScheduler::ShowDayInDayView(qint64 day)
{
    const bool changed = m_viewType != TSchedulerViewType::Day;
    if (changed)
        ActivateView(TSchedulerViewType::Day);
    SelectDays(day, day);
    if (changed)
        emit ViewTypeChanged();
}

// Outside the month view this selects a single day, weeks times seven days from the selection. The
// month view instead slides its rows and the selection by the same amount, and does nothing if
// either end would leave the allowed years.
void TScheduler::ScrollWeeks(int weeks)
{
    const qint64 shift = 7 * qint64(weeks);
    if (m_viewType != TSchedulerViewType::Month) {
        const qint64 day = ClampDay(DayOf(m_selStart) + shift);
        SelectDays(day, day);
        return;
    }
    const qint64 first = m_shownDays.first() + shift, last = m_shownDays.last() + shift;
    if (shift == 0 || first < MinDay() || last > MaxDay())
        return;
    // The month most of the weeks belong to is drawn as the month's own.
    m_anchorDay = first + (last - first) / 2;
    // ShowDays is called directly because SelectDays would snap the rows back to a whole month.
    // For days 100 to 134 the anchor is 117, in the middle week.
    ShowDays(DayRange(first, last));
    SetTimeSelection(m_selStart + double(shift), m_selFinish + double(shift));
}

namespace {

constexpr qint64 SlotMSecs = 30 * 60000;
constexpr qint64 SlotsPerDay = MSecsPerDay / SlotMSecs;

// The moment n half-hour slots on, counted in whole slots so that steps add no rounding.
TDateTime AddSlots(TDateTime moment, qint64 steps)
{
    const TDayAndTime parts = SplitDateTime(moment);
    const qint64 total = parts.day * SlotsPerDay + (parts.msecs + SlotMSecs / 2) / SlotMSecs + steps;
    // Integer division cuts towards zero, so negative totals are rounded down by hand: -1 gives
    // day -1 and slot 47, not day 0 and slot -1.
    const qint64 day = total >= 0 ? total / SlotsPerDay : -((-total + SlotsPerDay - 1) / SlotsPerDay);
    return JoinDateTime(day, (total - day * SlotsPerDay) * SlotMSecs);
}

} // namespace

TDateTime TScheduler::SlotLength() const
{
    return m_viewType == TSchedulerViewType::Day ? double(SlotMSecs) / MSecsPerDay : 1.0;
}

// Up and Down move by a slot in the day view, by a day in the week view and by seven days
// elsewhere. Shift keeps the anchor and stretches the selection.
bool TScheduler::HandleNavigationKey(const QKeyEvent *event)
{
    const bool extend = event->modifiers() & Qt::ShiftModifier;
    const bool dayView = m_viewType == TSchedulerViewType::Day, weekView = m_viewType == TSchedulerViewType::Week;
    switch (event->key()) {
    case Qt::Key_Up: dayView ? MoveCursor(-1, extend) : MoveCursorDays(weekView ? -1 : -7, extend); return true;
    case Qt::Key_Down: dayView ? MoveCursor(1, extend) : MoveCursorDays(weekView ? 1 : 7, extend); return true;
    // The week view's boxes stand in two columns of three and four days.
    case Qt::Key_Left: MoveCursorDays(weekView ? -3 : -1, extend); return true;
    case Qt::Key_Right: MoveCursorDays(weekView ? 3 : 1, extend); return true;
    case Qt::Key_PageUp: MovePeriod(-1); return true;
    case Qt::Key_PageDown: MovePeriod(1); return true;
    case Qt::Key_Home: ShowDayOf(Today()); return true;
    default: return false;
    }
}

// Starts a new keyboard run unless one is going on, then moves from the cursor. The millisecond of
// tolerance lets a full day pass the test despite rounding in the floating-point times.
void TScheduler::MoveCursor(int steps, bool extend)
{
    if (!m_keySelection) {
        // From the selected slot; a whole selected day starts at the top row on screen.
        TDateTime start = m_selStart;
        if (m_selFinish - m_selStart >= 1.0 - OneMillisecond)
            start = AddSlots(TDateTime(DayOf(m_selStart)),
                             static_cast<TSchedulerDayView *>(ActiveView())->FirstVisibleRow());
        m_keyAnchor = m_keyCursor = start;
    }
    SelectCursor(AddSlots(m_keyCursor, steps), extend);
}

void TScheduler::MoveCursorDays(int days, bool extend)
{
    if (!m_keySelection)
        m_keyAnchor = m_keyCursor = m_viewType == TSchedulerViewType::Day ? m_selStart : TDateTime(DayOf(m_selStart));
    SelectCursor(AddSlots(m_keyCursor, qint64(days) * SlotsPerDay), extend);
}

// The selection includes the cursor's own slot or day, so the finish lies one unit past the later
// end. With the anchor at 09:00 and the cursor at 10:00 the day view selects 09:00 to 10:30; with
// the cursor at 08:30 it selects 08:30 to 09:30.
void TScheduler::SelectCursor(TDateTime cursor, bool extend)
{
    const qint64 day = DayOf(cursor);
    if (day < MinDay() || day > MaxDay())
        return;
    ClearItemSelection();
    // Scrolling to the day selects whole days and drops the keyboard run, so it has to come before
    // the cursor's selection is set and the run is marked again.
    if (!m_shownDays.contains(day))
        ShowDayOf(cursor);
    if (!extend)
        m_keyAnchor = cursor;
    m_keyCursor = cursor;
    const TDateTime last = std::max(m_keyAnchor, m_keyCursor);
    const TDateTime finish = m_viewType == TSchedulerViewType::Day ? AddSlots(last, 1) : last + 1.0;
    m_keyMoving = true;
    SetTimeSelection(std::min(m_keyAnchor, m_keyCursor), finish);
    m_keyMoving = false;
    m_keySelection = true;
    if (m_viewType == TSchedulerViewType::Day)
        static_cast<TSchedulerDayView *>(ActiveView())->EnsureVisible(cursor);
}

void TScheduler::ShowDayOf(TDateTime moment)
{
    const qint64 day = DayOf(moment);
    if (m_viewType != TSchedulerViewType::Day || m_shownDays.isEmpty()) {
        SelectDays(day, day);
        return;
    }
    // The day view keeps as many days side by side, moved just far enough.
    const qint64 first = m_shownDays.first(), last = m_shownDays.last();
    // With days 10 to 12 shown, day 14 shifts by 2 to give 12 to 14, and day 8 shifts by -2 to
    // give 8 to 10. A day already inside shifts nothing.
    const qint64 shift = day < first ? day - first : (day > last ? day - last : 0);
    SelectDays(first + shift, last + shift);
}

void TScheduler::MovePeriod(int direction)
{
    const qint64 day = DayOf(m_selStart);
    switch (m_viewType) {
    case TSchedulerViewType::Month:
        SelectDays(AddMonths(day, direction), AddMonths(day, direction));
        return;
    case TSchedulerViewType::Week:
        SelectDays(day + 7 * direction, day + 7 * direction);
        return;
    default:
        break;
    }
    const qint64 count = m_shownDays.last() - m_shownDays.first() + 1;
    // Saved first because SelectDays replaces the selection with whole days. Moving days 10 to 12
    // forward shows 13 to 15, and a slot at 09:00 on day 11 goes to 09:00 on day 14.
    const TDateTime start = m_selStart, finish = m_selFinish;
    SelectDays(m_shownDays.first() + count * direction, m_shownDays.last() + count * direction);
    // A selected slot goes along to the same time of its new day.
    if (finish - start < 1.0 - OneMillisecond)
        SetTimeSelection(start + double(count * direction), finish + double(count * direction));
}

// Returns false if the item is not in the storage, has no visible rectangle or a listener refuses.
// Text typed to start the edit replaces the caption, while an empty initialText loads the caption
// and selects it all.
bool TScheduler::EditItemInPlace(TSchedulerItem *item, const QString &initialText)
{
    CancelInPlaceEdit();
    if (!item || !m_storage || m_storage->IndexOf(item) < 0)
        return false;
    const QRect rect = ActiveView()->ItemRect(item);
    if (rect.isEmpty() || !AskBeforeEditing(item, true))
        return false;
    m_editedItem = item;
    m_editor = new QLineEdit(ActiveView());
    m_editor->setObjectName(QStringLiteral("InPlaceEditor"));
    m_editor->setFrame(false);
    // The union gives the editor at least 40 pixels of width and its natural height, so it stays
    // usable over a very small item and may reach beyond it.
    m_editor->setGeometry(rect.adjusted(6, 1, -1, -1).united(QRect(rect.left() + 6, rect.top(), 40, m_editor->sizeHint().height())));
    m_editor->setText(initialText.isEmpty() ? item->Caption() : initialText);
    if (initialText.isEmpty())
        m_editor->selectAll();
    m_editor->installEventFilter(new TInPlaceKeys(m_editor, [this] { CommitInPlaceEdit(); }, [this] { CancelInPlaceEdit(); }));
    m_editor->show();
    m_editor->setFocus();
    return true;
}

bool TScheduler::IsEditing() const
{
    return m_editor != nullptr;
}

void TScheduler::CommitInPlaceEdit()
{
    if (!m_editor)
        return;
    // Item and text are copied first because CancelInPlaceEdit clears both members. The editor is
    // closed before the signal, so a listener of AfterEditing finds no edit in progress. An
    // unchanged caption sends nothing.
    TSchedulerItem *item = m_editedItem;
    const QString text = m_editor->text();
    CancelInPlaceEdit();
    if (item->Caption() != text) {
        item->SetCaption(text);
        emit AfterEditing(item);
    }
}

void TScheduler::CancelInPlaceEdit()
{
    if (!m_editor)
        return;
    QLineEdit *editor = m_editor;
    // Cleared before hide(), because hiding a focused editor sends FocusOut and the key filter
    // then calls CommitInPlaceEdit. That call finds no editor and returns; otherwise Esc would
    // save the text.
    m_editor = nullptr;
    m_editedItem = nullptr;
    editor->hide();
    // Deleted later because this can run from inside the editor's own event filter, which still
    // has to return.
    editor->deleteLater();
    ActiveView()->setFocus();
}
