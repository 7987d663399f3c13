#pragma once
// What the main window asks of the calendar page and the Today page, and
// what the calendar page tells the main window back.

#include "HeCalendarUtils.h" // TCalendarViewKind

// The "new item" commands of the calendar and Today pages; the main window's
// calendar commands and the calendar navigator call them on the current page.
class ICalendarViewAction
{
public:
    virtual ~ICalendarViewAction() = default;
    virtual void NewEvent() = 0;
    virtual void NewAllDayEvent() = 0;
    virtual void NewRecurringEvent() = 0;
    virtual void NewTask() = 0;
    virtual void NewDiary() = 0;
};

// Told, in registration order, whenever the calendar's view kind changes.
class ICalendarViewListener
{
public:
    virtual ~ICalendarViewListener() = default;
    virtual void CalendarViewKindChanged(TCalendarViewKind kind) = 0;
};

// The calendar page as the main window's view commands see it.
class ICalendarPage
{
public:
    virtual ~ICalendarPage() = default;
    virtual TCalendarViewKind GetViewKind() const = 0;
    virtual void SetViewKind(TCalendarViewKind kind) = 0;
    virtual void GotoToday() = 0;
    virtual void GotoDateDialog() = 0;
    // Registering the same listener twice is an internal error.
    virtual void AddViewListener(ICalendarViewListener *listener) = 0;
    // After the task pane's option changed: show or hide the pane.
    virtual void UpdateTaskPaneVisible() = 0;
    // After the task pane's view kind or filter changed: filter it again.
    virtual void RefreshTaskPane() = 0;
};
