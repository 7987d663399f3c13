#pragma once
// The calendars of the open data file: which one is the default, which one
// the spare calendar chosen in the options, which calendars and festivals the
// user may pick. Serves IycCalendarStore to the controls.
//
// The rows come from a loader that the data-file layer installs
// (SetRowLoader); it calls FileOpened after opening a file and FileClosing
// before closing it. The options broadcast calls OptionsChanged.

#include "Calendar.h"
#include "CalendarStore.h"

#include <QList>
#include <functional>
#include <memory>
#include <vector>

struct TFestivalInfo
{
    int festivalID = 0;
    int calendarID = 0;
    bool operator==(const TFestivalInfo &) const = default;
};
using TFestivalInfoDynArray = QList<TFestivalInfo>;
using TCalendarDynArray = QList<TCalendar *>; // not owning

using TCalendarRowLoader = std::function<QList<TCalendarRow>()>;

class TCalendarMgr : public IycCalendarStore
{
public:
    TCalendarMgr();
    ~TCalendarMgr() override;
    TCalendarMgr(const TCalendarMgr &) = delete;
    TCalendarMgr &operator=(const TCalendarMgr &) = delete;

    // The one manager of the program; nullptr when absent and create is false.
    static TCalendarMgr *Instance(bool create = true);
    // Program start: creates the manager and registers it as calendar store.
    static void Startup();
    // Program end: unregisters the store and frees the manager with its rows.
    static void Shutdown();
    // The store provider function given to SetCalendarStoreProvider.
    static IycCalendarStore *GetCalendarStore();

    void SetRowLoader(TCalendarRowLoader loader);
    // Reads the rows through the loader (none: no rows) and picks the default
    // and spare calendars. A row set without a default calendar is an
    // internal error and leaves the manager as it was.
    void Reload();
    void LoadCalendars(const QList<TCalendarRow> &rows);
    void PickDefaultAndSpare();

    // Hooks of the data-file and options notifications.
    void FileOpened();
    void FileClosing();
    void OptionsChanged(quint8 changeKinds);

    int Count() const { return int(m_calendars.size()); }
    TCalendar *GetCalendar(int index) const;
    TCalendar *FindByID(int calendarID) const;
    TCalendar *FindByGUID(const QUuid &kind) const;
    TCalendar *GetDefaultCalendar() const { return m_default; }
    // The spare calendar as the options name it (nullptr when none, when it
    // is not in the file, or when it is the default calendar).
    TCalendar *GetSpareCalendar() const;
    // The spare calendar picked at the last load or calendar options change.
    TCalendar *GetCurrentSpareCalendar() const { return m_spare; }

    TCalendarDynArray GetAvailableCalendars(bool festivalsOnly) const;
    bool IsAvailableCalendar(int calendarID) const;
    TFestivalInfoDynArray GetFestivals() const;
    bool HasFestivals() const;
    bool HasFestivalCalendars() const;

    // IycCalendarStore
    QList<int> GetCalendarIDs(TCalendarListKind kind) const override;
    QString GetCalendarName(int calendarID) const override;
    int GetDefaultCalendarID() const override;
    bool CalendarExists(int calendarID) const override;
    TDateTime GetMinDate(int calendarID) const override;
    TDateTime GetMaxDate(int calendarID) const override;
    int GetMonthNumber(int calendarID, int monthValue) const override;
    int GetMonthsInYear(int calendarID, int year) const override;
    bool IsValidMonth(int calendarID, int year, int monthValue) const override;
    int MonthIndexToValue(int calendarID, int year, int monthIndex) const override;
    int MonthValueToIndex(int calendarID, int year, int monthValue) const override;
    QString GetMonthName(int calendarID, int monthValue) const override;
    int GetDaysInMonth(int calendarID, int year, int monthValue) const override;
    QString GetDayCellText(int calendarID, int year, int monthValue, int day) const override;
    TDateTime EncodeDate(int calendarID, int year, int monthValue, int day) const override;
    void DecodeDate(int calendarID, TDateTime date, int &year, int &monthValue, int &day) const override;
    QString DateToShortText(int calendarID, TDateTime date) const override;
    bool HasOwnDayTexts(int calendarID) const override;

private:
    const TCalendarArithmetic &ArithmeticOf(int calendarID) const;
    TCalendarDynArray Candidates() const;
    bool AllowsAllCalendars() const;

    std::vector<std::unique_ptr<TCalendar>> m_calendars;
    TCalendar *m_default = nullptr;
    TCalendar *m_spare = nullptr;
    TCalendarRowLoader m_loader;
};
