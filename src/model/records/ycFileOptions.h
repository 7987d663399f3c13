#pragma once
// Options that belong to the data file rather than to the user: the page
// shown after opening it, how the calendar page was last arranged, and the
// layout of the calendar's task pane. They live as XML in the file's one
// options row, read and written through IFileOptionsStore; as a data-file
// listener TFileOptions follows the program's data file.

#include "HeDBFileBase.h"
#include "ycStoredSetting.h"
#include "ycViewSettings.h"
#include "ycWorkPageKind.h"

#include <QString>
#include <memory>


enum TCalendarTaskPaneViewKind {
    ctpvkAllTasks = 0,
    ctpvkTasksOfToday = 1,
    ctpvkTasksOfSelectedDays = 2,
    ctpvkTaskOfNext7Days = 3,
    ctpvkOverdueTasks = 4,
    ctpvkCompletedTasksOfSelectedDays = 5,
};

class TGeneralFileOptions : public TPersistent
{
public:
    // The calendar page's view kinds (day, week, month) as the calendar
    // library numbers them.
    enum { CalendarViewDay = 0, CalendarViewWeek = 1, CalendarViewMonth = 2 };

    // Blank text: the defaults. Otherwise the text read onto an object whose
    // values all start at zero, so a value the text lacks reads as zero -
    // except the days of the Today page, which older files do not store:
    // zero days would show no events at all, so they read as the default.
    static std::unique_ptr<TGeneralFileOptions> Create(const QString &xml);
    QString SaveToXML() const;

    const TPropertyTable &Properties() const override { return ClassProperties(); }
    static const TPropertyTable &ClassProperties();

    TWorkPageKind StartupShowWorkPageKind = wpkInfo;
    QString StartupShowInfoTypeGUIDString;
    int CalendarViewKind = CalendarViewDay;
    bool ShowCalendarTaskPane = false;
    TCalendarTaskPaneViewKind CalendarTaskPaneViewKind = ctpvkAllTasks;
    bool ShowNoEndTimeTaskInCalendarTaskPane = false;
    qint32 ShowDaysInToday = 0;
    bool ShowNoEndTimeTaskInTodayTaskView = false;

    static constexpr qint32 DefaultShowDaysInToday = 7;
    static constexpr qint32 MinShowDaysInToday = 1;
    static constexpr qint32 MaxShowDaysInToday = 100;
    // The days the Today page lists: the stored value held to 1..100, as the
    // options page offers them.
    qint32 GetShowDaysInToday() const;

private:
    void SetDefaults();
};

// The data file's options row: C_GeneralFileOptions and
// C_CalendarTaskPaneGridViewSetting.
struct TFileOptionsRow
{
    QString generalFileOptions;
    QString calendarTaskPaneGridViewSetting;
};

class IFileOptionsStore
{
public:
    virtual ~IFileOptionsStore() = default;
    // Whether the data file is open and connected, so that a save can go in.
    virtual bool IsConnected() const = 0;
    virtual TFileOptionsRow Load() = 0;
    virtual void Save(const TFileOptionsRow &row) = 0;
};

class TFileOptions : public IHeDBFileListener
{
public:
    // The stretch column of the calendar's task list: the task's content.
    static QString CalendarTaskPaneStretchColumn() { return QStringLiteral("C_Content"); }

    static TFileOptions &Instance();
    // Removes the instance from the data-file listeners and frees it.
    static void FreeInstance();

    TFileOptions();
    // Saves first, like closing the file.
    ~TFileOptions() override;
    TFileOptions(const TFileOptions &) = delete;
    TFileOptions &operator=(const TFileOptions &) = delete;

    // The data file opened: its row is read and kept. The store stays the
    // caller's and must outlive FileClosing.
    void FileOpened(IFileOptionsStore &store);
    // Saves, then drops the objects and the kept row; they are dropped also
    // when the save fails, and the failure is raised.
    void FileClosing();
    bool IsFileOpen() const { return m_store != nullptr; }

    // The data file's options row, kept while the file is open.
    void FileOpened(THeDBFileBase &dataFile) override;
    void FileClosing(THeDBFileBase &dataFile) override;

    // Both assert that a data file is open; built on first use. A stored
    // text that does not read gives the defaults, and is kept in the row
    // until the options are changed.
    TGeneralFileOptions &GetGeneralFileOptions();
    TGridViewSetting &GetCalendarTaskPaneGridViewSetting();

    // Writes the built objects into the row and the row into the data file
    // at once; nothing without an open, connected file.
    void Save();

private:
    void Release();

    std::unique_ptr<IFileOptionsStore> m_dataFileStore; // the store of the data file when it is ours
    IFileOptionsStore *m_store = nullptr;
    TFileOptionsRow m_row;
    TStoredSetting<TGeneralFileOptions> m_general;
    TStoredSetting<TGridViewSetting> m_taskPaneGrid;
};
