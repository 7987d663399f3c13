#pragma once
// A holiday file (.qhl): an INI file with
//   [Info]       Title, Place, Folder (parts split at "\"), LangID
//   [Gregorian]  any keys; values are "date,name,date,name..." in the data
//                file's default calendar
//   [Lunar]      the same in the Chinese lunar calendar
//   [Special]    "spec,name,..." pairs with Easter or solar-term dates
// (date forms in HolidayEntryParser.h). Holidays keep the order of the
// sections above and of the keys within them.
//
// An entry that cannot be read is left out and recorded as a problem with
// its text, so a person can mend the file; the other entries still count.

#include "HolidayInfo.h"
#include "util/ycIniFile.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <memory>

struct THolidayFileProblem
{
    QString section; // "Gregorian", "Lunar", "Special", or empty for the file
    QString text;    // the entry or line as written
    QString message; // why it was left out

    // "[Gregorian] 5.9Sun,X: No month has 9 of one day of the week."
    QString ToString() const;
};
using THolidayFileProblems = QList<THolidayFileProblem>;

class IHolidayFileInfo
{
public:
    virtual ~IHolidayFileInfo() = default;
    virtual QString GetTitle() const = 0;
    virtual QString GetPlace() const = 0;
    virtual QStringList GetFolderPath() const = 0;
    virtual int GetLangID() const = 0;
    // Shared with the caller: the import dialog ticks the selected flags here.
    virtual THolidayInfoDynArray &GetHolidays() = 0;
    virtual const THolidayFileProblems &GetProblems() const = 0;
    virtual QString GetFileName() const = 0;
};
using IHolidayFileInfoPtr = std::shared_ptr<IHolidayFileInfo>;
using THolidayFileInfoDynArray = QList<IHolidayFileInfoPtr>;

class THolidayFileInfo : public IHolidayFileInfo
{
public:
    static constexpr const char *FileExtension = "qhl";

    // Reads the file at once. Start dates lie in the year before the year
    // of today, counted in each holiday's calendar. A missing file gives no
    // holidays and one problem; a file that cannot be read raises Exception.
    THolidayFileInfo(const QString &fileName, const THolidayCalendars &calendars, TDateTime today);
    THolidayFileInfo(const THolidayFileInfo &) = delete;
    THolidayFileInfo &operator=(const THolidayFileInfo &) = delete;

    QString GetTitle() const override { return m_title; }
    QString GetPlace() const override { return m_place; }
    QStringList GetFolderPath() const override { return m_folderPath; }
    int GetLangID() const override { return m_langID; }
    THolidayInfoDynArray &GetHolidays() override { return m_holidays; }
    const THolidayFileProblems &GetProblems() const override { return m_problems; }
    QString GetFileName() const override { return m_ini.FileName(); }

private:
    void Load();
    void ReadInfo();
    void ReadCalendarSection(const QString &section, const THolidayCalendar &calendar);
    void ReadSpecialSection();
    // The values of a section split into date/name pairs; a value that does
    // not split into pairs is recorded and skipped.
    QList<QStringList> ReadPairs(const QString &section);
    bool NameIsValid(const QString &section, const QString &date, const QString &name);
    void ParseDateEntry(const QString &section, const THolidayCalendar &calendar, int year, const QString &date,
                        const QString &name);
    void ParseSpecialEntry(const QString &spec, const QString &name);
    void AddFestivalHoliday(const QString &entry, const THolidayCalendar &calendar, const THolidayInfo &holiday);
    void CheckLines();
    void AddProblem(const QString &section, const QString &text, const QString &message);

    TycIniFile m_ini;
    THolidayCalendars m_calendars;
    TDateTime m_today;
    QString m_title;
    QString m_place;
    QStringList m_folderPath;
    int m_langID = 0;
    THolidayInfoDynArray m_holidays;
    THolidayFileProblems m_problems;
};

class THolidayFileParser
{
public:
    // The file read against the calendars of the open data file, today.
    static IHolidayFileInfoPtr Parse(const QString &fileName);
    static IHolidayFileInfoPtr Parse(const QString &fileName, const THolidayCalendars &calendars, TDateTime today);
};
