#pragma once
// The reminder engine. It keeps the events and tasks that can remind within
// the next day in two in-memory sets, kept current by change notices, and
// looks at them on a timer of the user-interface thread: a reminder is shown
// once its moment lies five seconds in the past. The data file is read only
// when a file opens, on Refresh and when the one-day horizon has passed.
//
// Reminding starts switched off with every file: the main window switches it
// on once its start page shows, and off while it closes the file.

#include "HeDBFileBase.h"
#include "ReminderView.h"
#include "util/ycNoRefInterfacedObject.h"

#include <QTimer>
#include <memory>
#include <vector>

class TRemindEventDataSet;
class TRemindTaskDataSet;

class TReminder : public TNoRefInterfacedObject, public IHeDBFileListener
{
public:
    static constexpr int TimerInterval = 5000; // ms
    static constexpr qint64 SlackMs = 5000;

    // nullptr when it does not exist and create is false.
    static TReminder *Instance(bool create = true);
    // Also removes it from the data-file listeners; done at the latest when
    // the application object goes.
    static void FreeInstance();
    // Adds the window unless present (making the engine); windows are not owned.
    static void RegisterView(IReminderView *view);
    static void UnregisterView(IReminderView *view);

    ~TReminder() override;

    void SetEnabled(bool enabled);
    bool GetEnabled() const { return m_enabled; }
    // Reads the candidates from the data file again (after rows were written
    // without change notices, as the holiday import does).
    void Refresh();
    void Reload();
    // The timer's step: a reload once the horizon has passed, else a check.
    void TimerTick();
    void CheckDue();
    void ClearViews();

    TDateTime GetHorizon() const { return m_horizon; }
    bool IsTimerActive() const { return m_timer.isActive(); }
    const std::vector<IReminderView *> &Views() const { return m_views; }
    TRemindEventDataSet *EventSet() const { return m_events.get(); }
    TRemindTaskDataSet *TaskSet() const { return m_tasks.get(); }

    // --- IHeDBFileListener ---
    void FileOpened(THeDBFileBase &dataFile) override;
    void FileClosing(THeDBFileBase &dataFile) override;

private:
    TReminder();
    static std::unique_ptr<TReminder> &Holder();
    static bool IsCurrentFile(const THeDBFileBase &dataFile);
    void FreeSets();
    void TimerFired();

    bool m_enabled = false;
    QTimer m_timer;
    TDateTime m_horizon = NullDate;
    std::unique_ptr<TRemindEventDataSet> m_events;
    std::unique_ptr<TRemindTaskDataSet> m_tasks;
    std::vector<IReminderView *> m_views;
};

// Calls BeginUpdate on every window now and EndUpdate however the scope ends.
class TReminderViewsUpdate
{
public:
    explicit TReminderViewsUpdate(const std::vector<IReminderView *> &views);
    ~TReminderViewsUpdate();
    TReminderViewsUpdate(const TReminderViewsUpdate &) = delete;
    TReminderViewsUpdate &operator=(const TReminderViewsUpdate &) = delete;

private:
    std::vector<IReminderView *> m_views;
};
