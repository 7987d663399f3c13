/*
 * Connects the data file, the record models, the calendar manager, the options and the reminders
 * at start-up, and takes the connections down again in Unregister. When a file opens, the file
 * listener tells the manager, whose row loader reads T_Calendar through the current connection.
 * Option changes reach the manager through a second listener. The manager in turn reads the
 * settings through an adapter over TOptions.
 */
#include "CalendarModel.h"

#include "CalendarMgr.h"
#include "CalendarOptions.h"
#include "CalendarRegistry.h"
#include "Contact.h"
#include "EventTaskModel.h"
#include "HeDBFileBase.h"
#include "HeDataSchema.h"
#include "HeSQLiteDBFile.h"
#include "Reminder.h"
#include "db/ycDB.h"
#include "db/ycDataSet.h"
#include "ycOptions.h"
#include "ycOptionsNotification.h"

namespace {

// The user options as the calendar model reads them.
class TUserCalendarOptions : public ICalendarOptions
{
public:
    // Each getter asks TOptions at the time of the call and keeps no copy, so a changed option
    // shows at the next call.
    bool HasSpareCalendar() const override { return TOptions::Instance().HasSpareCalendar(); }
    QUuid GetSpareCalendarGUID() const override { return TOptions::Instance().GetSpareCalendarGUID(); }
    bool GetAllowUseAllCalendars() const override { return TOptions::Instance().GetAllowUseAllCalendars(); }
    int GetFirstDayOfWeek() const override { return TOptions::Instance().GetFirstDayOfWeek(); }
    quint8 GetWorkdays() const override { return TOptions::Instance().GetWorkdays(); }
    int GetFirstWeekOfYear() const override { return TOptions::Instance().GetFirstWeekOfYear(); }
};

// Loads the calendars of every file that opens and drops them when it closes.
class TCalendarFileListener : public IHeDBFileListener
{
public:
    void FileOpened(THeDBFileBase &) override
    {
        // Instance(false) keeps a file event from creating a manager; without one the event is
        // ignored.
        if (TCalendarMgr *mgr = TCalendarMgr::Instance(false))
            mgr->FileOpened();
    }
    void FileClosing(THeDBFileBase &) override
    {
        if (TCalendarMgr *mgr = TCalendarMgr::Instance(false))
            mgr->FileClosing();
    }
};

TUserCalendarOptions &userOptions()
{
    static TUserCalendarOptions options;
    return options;
}

TCalendarFileListener &fileListener()
{
    // The file classes are given this object's address, so it is a static that outlives each
    // registration.
    static TCalendarFileListener listener;
    return listener;
}

bool &registered()
{
    static bool value = false;
    return value;
}

// The options listener is added and removed under this name, so both calls must use the same one.
const char *const OptionsOwner = "TCalendarModel";

} // namespace

std::vector<THeCalendarKindRow> TCalendarInitialRowsProvider::CalendarKinds() const
{
    return TCalendarModel::CalendarKindRows();
}

std::vector<THeCalendarKindRow> TCalendarModel::CalendarKindRows()
{
    std::vector<THeCalendarKindRow> rows;
    // Rows follow the order of registration, and the last value is true for the registry's default
    // kind.
    for (const QUuid &kind : TCalendarRegistry::GetCalendarGUIDs())
        rows.push_back({CalendarGUIDToText(kind), TCalendarRegistry::GetCalendarName(kind),
                        TCalendarRegistry::IsDefaultCalendar(kind)});
    return rows;
}

QList<TCalendarRow> TCalendarModel::ReadCalendarRows(TycConnectionBase &connection)
{
    // Sorting by C_ID fixes the load order, which the manager's pick lists follow and which
    // decides the default if several rows are marked Gregorian.
    IDataSetSourcePtr source = connection.OpenQuery(
        QStringLiteral("SELECT C_ID, C_CalendarGUID, C_Name, C_IsGregorianCalendar FROM T_Calendar ORDER BY C_ID"),
        ckReadOnly);
    TDataSet &rows = source->GetDataSet();
    QList<TCalendarRow> result;
    for (rows.First(); !rows.Eof(); rows.Next())
        result << TCalendarRow{rows.FieldByName(QStringLiteral("C_ID")).AsInteger(),
                               rows.FieldByName(QStringLiteral("C_CalendarGUID")).AsString(),
                               rows.FieldByName(QStringLiteral("C_Name")).AsString(),
                               rows.FieldByName(QStringLiteral("C_IsGregorianCalendar")).AsBoolean()};
    return result;
}

void TCalendarModel::Register()
{
    // Without this guard a second call would add the listeners again.
    if (registered())
        return;
    THeDBFileBase::RegisterClass<THeSQLiteDBFile>();
    TycDataSchema::RegisterClass<THeDataSchema>();
    TRecordModel::Register();
    TEventTaskModel::Register();
    THeInitialRowsProvider::Register(std::make_unique<TCalendarInitialRowsProvider>());
    TCalendarMgr::Startup();
    TCalendarMgr::Instance()->SetRowLoader([]() -> QList<TCalendarRow> {
        // The connection is looked up at every load, not captured, so each opened file is read
        // through its own. With no connection the list is empty, which the manager refuses as a
        // calendar set.
        TycConnectionBase *connection = GetCurrentConnection();
        return connection ? ReadCalendarRows(*connection) : QList<TCalendarRow>();
    });
    TCalendarOptionsFactory::SetCalendarOptionsProvider([]() -> ICalendarOptions * { return &userOptions(); });
    TContact::SetDefaultCalendarIDProvider([] {
        TCalendarMgr *mgr = TCalendarMgr::Instance(false);
        // GetDefaultCalendarID fails when no calendars are loaded, so the default is tested first
        // and NoneID stands for "no file open".
        return mgr && mgr->GetDefaultCalendar() ? mgr->GetDefaultCalendarID() : NoneID;
    });
    THeDBFileBase::AddListener(&fileListener());
    // After the calendars: preparing a recurring reminder needs them loaded.
    THeDBFileBase::AddListener(TReminder::Instance());
    TOptionsNotificationMgr::Instance().AddListener(OptionsOwner, [](TOptionsChangeKinds kinds) {
        if (TCalendarMgr *mgr = TCalendarMgr::Instance(false))
            mgr->OptionsChanged(kinds);
    });
    registered() = true;
}

void TCalendarModel::Unregister()
{
    if (!registered())
        return;
    // The sources of events are detached before the manager is freed, so no option change or file
    // event arrives while it is being taken down.
    TOptionsNotificationMgr::Instance().RemoveListener(OptionsOwner);
    TReminder::FreeInstance(); // it stops listening to the data file too
    THeDBFileBase::RemoveListener(&fileListener());
    TCalendarOptionsFactory::SetCalendarOptionsProvider({});
    TContact::SetDefaultCalendarIDProvider({});
    TCalendarMgr::Shutdown();
    TEventTaskModel::Unregister();
    TRecordModel::Unregister();
    registered() = false;
}
