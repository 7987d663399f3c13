#include "Reminder.h"

#include "RemindDataSets.h"
#include "util/ycMsgBox.h"

#include <QCoreApplication>

#include <algorithm>

// --- TReminderViewsUpdate ---------------------------------------------------------------------

TReminderViewsUpdate::TReminderViewsUpdate(const std::vector<IReminderView *> &views) : m_views(views)
{
    for (IReminderView *view : m_views)
        view->BeginUpdate();
}

TReminderViewsUpdate::~TReminderViewsUpdate()
{
    for (IReminderView *view : m_views)
        view->EndUpdate();
}

// --- the instance --------------------------------------------------------------------------------

TReminder::TReminder()
{
    m_timer.setInterval(TimerInterval);
    QObject::connect(&m_timer, &QTimer::timeout, &m_timer, [this] { TimerFired(); });
}

TReminder::~TReminder()
{
    m_timer.stop();
    FreeSets();
}

std::unique_ptr<TReminder> &TReminder::Holder()
{
    // The sets unsubscribe when they go: the notice manager is made first,
    // so that it is freed after the engine.
    TDomainNotificationMgr::Instance();
    static std::unique_ptr<TReminder> instance;
    return instance;
}

TReminder *TReminder::Instance(bool create)
{
    std::unique_ptr<TReminder> &instance = Holder();
    if (!instance && create) {
        instance.reset(new TReminder());
        // The engine's timer and record objects must go while the
        // application object and the registries still exist.
        static const bool freedWithApplication = (qAddPostRoutine(&TReminder::FreeInstance), true);
        Q_UNUSED(freedWithApplication);
    }
    return instance.get();
}

void TReminder::FreeInstance()
{
    std::unique_ptr<TReminder> &instance = Holder();
    if (!instance)
        return;
    THeDBFileBase::RemoveListener(instance.get());
    instance.reset();
}

void TReminder::RegisterView(IReminderView *view)
{
    std::vector<IReminderView *> &views = Instance()->m_views;
    if (view && std::find(views.begin(), views.end(), view) == views.end())
        views.push_back(view);
}

void TReminder::UnregisterView(IReminderView *view)
{
    if (TReminder *reminder = Instance(false))
        std::erase(reminder->m_views, view);
}

// --- switching and loading ---------------------------------------------------------------------------

void TReminder::SetEnabled(bool enabled)
{
    m_enabled = enabled;
    if (enabled)
        CheckDue();
}

void TReminder::Refresh()
{
    // Between files there is nothing to read.
    if (GetCurrentConnection())
        Reload();
}

void TReminder::FreeSets()
{
    // Tasks first: the sets were made events first.
    m_tasks.reset();
    m_events.reset();
}

void TReminder::Reload()
{
    const bool hadSets = m_events || m_tasks;
    m_horizon = Now() + 1;
    FreeSets();
    m_events = TRemindEventDataSet::Create(*this);
    m_tasks = TRemindTaskDataSet::Create(*this);
    if (hadSets)
        ClearViews();
    CheckDue();
}

void TReminder::ClearViews()
{
    for (IReminderView *view : m_views)
        view->Clear();
}

// --- checking -----------------------------------------------------------------------------------------

void TReminder::TimerTick()
{
    if (Now() > m_horizon)
        Reload();
    else
        CheckDue();
}

void TReminder::CheckDue()
{
    if (!m_enabled || !m_events || !m_tasks)
        return;
    m_events->CheckDue();
    m_tasks->CheckDue();
}

void TReminder::TimerFired()
{
    // An error must not escape into the event loop, and a box every five
    // seconds would lock the user out: the timer stops and the error is told
    // once. The next file that opens starts it again. Damage is the data
    // file's to tell: it asks whether to repair, and the engine's words
    // shown before that question would only alarm.
    try {
        TimerTick();
    } catch (const Exception &error) {
        m_timer.stop();
        THeDBFileBase *dataFile = THeDBFileBase::Instance(false);
        if (!dataFile || !dataFile->DamageMet(error))
            TMsgBoxUtils::ShowWarning(error.Message());
    } catch (const std::exception &error) {
        m_timer.stop();
        TMsgBoxUtils::ShowWarning(QString::fromLocal8Bit(error.what()));
    }
}

// --- the data file -------------------------------------------------------------------------------------

bool TReminder::IsCurrentFile(const THeDBFileBase &dataFile)
{
    return THeDBFileBase::Instance(false) == &dataFile;
}

void TReminder::FileOpened(THeDBFileBase &dataFile)
{
    if (!IsCurrentFile(dataFile))
        return;
    m_enabled = false;
    Reload();
    m_timer.start();
}

void TReminder::FileClosing(THeDBFileBase &dataFile)
{
    if (!IsCurrentFile(dataFile))
        return;
    m_timer.stop();
    ClearViews();
    FreeSets();
}
