#pragma once
// The calendar page's scheduler: a date navigator with a control box below
// it, and one active view (day, week, month or time grid) of the items of a
// storage. The navigator's selection always equals the days the view shows.
// The scheduler never edits items beyond their caption in place; every
// other edit is the owner's, asked through BeforeEditing.

#include "SchedulerOptions.h"

#include <QList>
#include <QMenu>
#include <QPointer>
#include <QWidget>
#include <array>
#include <memory>

class QLineEdit;
class QStackedWidget;
class QVBoxLayout;
class TSchedulerDateNavigator;
class TSchedulerItem;
class TSchedulerStorage;
class TSchedulerView;

enum class TSchedulerViewType { Day, Week, Month, TimeGrid };

class TScheduler : public QWidget
{
    Q_OBJECT
public:
    explicit TScheduler(QWidget *parent = nullptr);
    ~TScheduler() override;

    // Not owned; nullptr detaches.
    void SetStorage(TSchedulerStorage *storage);
    TSchedulerStorage *Storage() const { return m_storage; }

    const TSchedulerOptions &Options() const { return m_options; }
    void SetOptions(const TSchedulerOptions &options);

    TSchedulerViewType ViewType() const { return m_viewType; }
    void SetViewType(TSchedulerViewType type);
    TSchedulerView *ActiveView() const;
    TSchedulerView *View(TSchedulerViewType type) const;

    // Shows the days from first to last as the active view shows such a
    // request (the day view the days themselves, the week view their week,
    // the month view whole weeks of the month or range).
    void SelectDays(qint64 first, qint64 last);
    // The day view shows exactly these days side by side.
    void SelectDayList(const QList<qint64> &days);
    const QList<qint64> &ShownDays() const { return m_shownDays; }

    // Time selection: dragged slots in the day view, otherwise whole days
    // with the finish at 00:00 after the last; start == finish is a moment.
    TDateTime SelStart() const { return m_selStart; }
    TDateTime SelFinish() const { return m_selFinish; }
    void SetTimeSelection(TDateTime start, TDateTime finish);

    // Items in the order they were selected.
    const QList<TSchedulerItem *> &SelectedItems() const { return m_selectedItems; }
    void SelectItem(TSchedulerItem *item, bool add);
    void ClearItemSelection();

    TSchedulerDateNavigator *DateNavigator() const { return m_navigator; }
    QWidget *ControlBox() const { return m_controlBox; }
    void SetControlBoxWidget(QWidget *widget);
    void SetControlBoxVisible(bool visible);

    // The owner's menus; not owned.
    void SetContentMenu(QMenu *menu) { m_contentMenu = menu; }
    void SetEventMenu(QMenu *menu) { m_eventMenu = menu; }

    // In-place caption editing of an item.
    bool EditItemInPlace(TSchedulerItem *item, const QString &initialText = QString());
    bool IsEditing() const;
    QLineEdit *InPlaceEditor() const { return m_editor; }

    // Called by the views.
    void ItemClicked(TSchedulerItem *item, bool add);
    void ItemDoubleClicked(TSchedulerItem *item);
    void SlotDoubleClicked();
    void ContextMenuAt(TSchedulerItem *item, const QPoint &globalPos);
    bool HandleKey(QKeyEvent *event);
    void NavigatorSelectionRequested(qint64 first, qint64 last, bool wholeWeek);
    // The day of a clicked "more" mark, shown alone in the day view.
    void ShowDayInDayView(qint64 day);
    // The month view's weeks, or the week view's week, moved by whole weeks.
    void ScrollWeeks(int weeks);

signals:
    void SelectionChanged();
    void TimeSelectionChanged();
    void ViewTypeChanged();
    // item is nullptr for an empty slot; set *allow to false to refuse.
    void BeforeEditing(TSchedulerItem *item, bool inPlace, bool *allow);
    void AfterEditing(TSchedulerItem *item);
    void DateNavigatorSelectionChanged(TDateTime start, TDateTime finish);
    // Delete pressed on the selection: the owner decides what to delete.
    void DeleteRequested();

private:
    void BuildLayout();
    void ActivateView(TSchedulerViewType type);
    bool HandleNavigationKey(const QKeyEvent *event);
    void MoveCursor(int steps, bool extend);
    void MoveCursorDays(int days, bool extend);
    void SelectCursor(TDateTime cursor, bool extend);
    void MovePeriod(int direction);
    void ShowDayOf(TDateTime moment);
    TDateTime SlotLength() const;
    void StorageChanged();
    void ItemRemoved(TSchedulerItem *item);
    void ShowDays(const QList<qint64> &days);
    QList<qint64> DaysForView(TSchedulerViewType type, qint64 first, qint64 last) const;
    void SelectWholeDays();
    bool AskBeforeEditing(TSchedulerItem *item, bool inPlace);
    void CommitInPlaceEdit();
    void CancelInPlaceEdit();
    void RepaintViews();

    TSchedulerStorage *m_storage = nullptr;
    TSchedulerOptions m_options;
    TSchedulerViewType m_viewType = TSchedulerViewType::Day;
    std::array<TSchedulerView *, 4> m_views{};
    QStackedWidget *m_stack = nullptr;
    TSchedulerDateNavigator *m_navigator = nullptr;
    QWidget *m_controlBox = nullptr;
    QVBoxLayout *m_controlBoxLayout = nullptr;
    QList<qint64> m_shownDays;
    qint64 m_anchorDay = 0; // the day the month and week views are built around
    TDateTime m_selStart = 0;
    TDateTime m_selFinish = 0;
    QList<TSchedulerItem *> m_selectedItems;
    // The keyboard's selection: the slot it started from and the slot it is at.
    TDateTime m_keyAnchor = 0;
    TDateTime m_keyCursor = 0;
    bool m_keySelection = false;
    bool m_keyMoving = false;
    QPointer<QMenu> m_contentMenu;
    QPointer<QMenu> m_eventMenu;
    QLineEdit *m_editor = nullptr;
    TSchedulerItem *m_editedItem = nullptr;
};
