#pragma once
// The sample file's contents as tables, kept apart from the code that
// writes them. Texts are UTF-8. The sample belongs to one person, Chen
// Xiaoyu, a project manager in the Shanghai office of a trading company, so
// the records refer to each other the way a real person's records do.

#include "EventTaskCodes.h"

#include <vector>

struct TDemoFolder
{
    const char *name;
    std::vector<TDemoFolder> subFolders;
};

struct TDemoTypeFolders
{
    const char *className;
    std::vector<TDemoFolder> folders; // below the type's root folder
};

struct TDemoTypeCategories
{
    const char *className;
    std::vector<const char *> names;
};

// Where a record is filed: a folder of its type named by its own name
// (nullptr: the type's root folder) and the names of its categories.
struct TDemoFiling
{
    const char *folder;
    std::vector<const char *> categories;
};

struct TDemoNote
{
    TDemoFiling filing;
    const char *title;
    const char *content;
};

struct TDemoPassword
{
    TDemoFiling filing;
    const char *title;
    const char *location;
    const char *userName;
    const char *accountID;
    const char *password;
    const char *comment;
};

struct TDemoSoftRegCode
{
    TDemoFiling filing;
    const char *softwareName;
    const char *version;
    const char *url;
    const char *regUserName;
    const char *regCode;
    const char *comment;
};

struct TDemoEmailAccount
{
    TDemoFiling filing;
    const char *address;
    const char *webmailURL;
    const char *incomingHost;
    int incomingPort;
    bool incomingSSL;
    const char *userName;
    const char *password;
    const char *outgoingHost;
    int outgoingPort;
    bool outgoingSSL;
    bool outgoingNeedsSignIn;
    const char *comment;
};

struct TDemoFTPAccount
{
    TDemoFiling filing;
    const char *name;
    const char *host;
    int port;
    const char *userName;
    const char *password;
    const char *comment;
};

struct TDemoFavoriteURL
{
    TDemoFiling filing;
    const char *title;
    const char *url;
    const char *userName; // empty for a site without a sign-in
    const char *password;
    const char *comment;
};

struct TDemoDiary
{
    TDemoFiling filing;
    int daysAgo; // before the day the file is built
    int iconKind;
    const char *title;
    const char *content;
};

struct TDemoStickyNote
{
    TDemoFiling filing;
    const char *content;
    bool showOnDesktop;
    int left;
    int top;
    unsigned backColor; // 0xRRGGBB
    const char *fontName;
    int fontSize;
    bool bold;
};

struct TDemoDate
{
    int year, month, day; // 0: none
};

struct TDemoContact
{
    TDemoFiling filing;
    bool chinese; // surname first, written without a blank
    const char *lastName;
    const char *firstName;
    int gender; // TContactGender
    const char *company; // with a company the address is the business one
    const char *position;
    const char *mobile;
    const char *officePhone; // the business phone, or the home phone without a company
    const char *email;
    const char *city;
    const char *country;
    TDemoDate birthday;
    bool lunarBirthday; // the birthday recurs by the lunar calendar
    bool remindBirthday;
    const char *comment;
};

// The events folder the contacts' birthday events are moved to: a contact's
// save files them in the root folder.
inline constexpr const char *BirthdayEventFolder = "Birthdays 生日";

// A day of the calendar, relative to the day the file is built so that the
// sample looks current whenever it is built. Made by the functions below.
enum class TDemoAnchor : quint8 {
    None,   // no date
    Today,  // offset days from the build day
    Week,   // weekday `day` (1 Monday .. 7 Sunday) of the week offset weeks from the build week
    Month,  // day `day` of the month offset months from the build month
    Coming, // the first weekday `day` on or after the build day
    Date,   // a fixed date, read in the record's own calendar
};

struct TDemoDay
{
    TDemoAnchor anchor;
    int offset;
    int day;
    TDemoDate date;
};

constexpr TDemoDay NoDay()
{
    return {TDemoAnchor::None, 0, 0, {0, 0, 0}};
}
constexpr TDemoDay FromToday(int days)
{
    return {TDemoAnchor::Today, days, 0, {0, 0, 0}};
}
constexpr TDemoDay InWeek(int weeks, int weekday)
{
    return {TDemoAnchor::Week, weeks, weekday, {0, 0, 0}};
}
constexpr TDemoDay InMonth(int months, int day)
{
    return {TDemoAnchor::Month, months, day, {0, 0, 0}};
}
constexpr TDemoDay Coming(int weekday)
{
    return {TDemoAnchor::Coming, 0, weekday, {0, 0, 0}};
}
constexpr TDemoDay OnDate(int year, int month, int day)
{
    return {TDemoAnchor::Date, 0, 0, {year, month, day}};
}

inline constexpr int NoReminder = -1;

// How a record repeats: the weekday, the day of the month or the day of the
// year of its first day, every `frequency` weeks, months or years, without
// end. A lunar series counts in the lunar calendar.
struct TDemoRecurrence
{
    TRecurrencePatternType pattern;
    int frequency;
    bool lunar;
};

inline constexpr TDemoRecurrence Once{TRecurrencePatternType::None, 1, false};

// An exception of a series: its occurrence in the week `week` weeks from the
// build week is deleted, or moved by moveMinutes and given its own place.
struct TDemoException
{
    int week;
    bool deleted;
    int moveMinutes;
    const char *place; // empty: the series' place
};

struct TDemoEvent
{
    TDemoFiling filing;
    const char *content;
    const char *place;
    TDemoDay day; // of a series, its first occurrence
    int hour, minute; // the start; ignored for a whole-day event
    int durationMinutes; // a whole-day event: 1440 per day
    bool wholeDay;
    int labelID; // the built-in event labels, 1-11
    int remindMinutes; // before the start, or NoReminder
    TDemoRecurrence recurrence;
    std::vector<const char *> contacts; // by their titles
    std::vector<TDemoException> exceptions;
    const char *comment;
};

// A task's state with its percentage; a completed task was completed
// completedDaysAgo days before the build day.
struct TDemoTaskProgress
{
    TTaskState state;
    int percent;
    int completedDaysAgo;
};

// A task that recurs repeats from its due date on; with onCompletion it
// recurs `frequency` units (the pattern) after each completion.
struct TDemoTaskRecurrence
{
    TRecurrencePatternType pattern;
    int frequency;
    bool onCompletion;
};

inline constexpr TDemoTaskRecurrence NotRecurring{TRecurrencePatternType::None, 1, false};

struct TDemoTask
{
    TDemoFiling filing;
    const char *content;
    TDemoDay start;
    TDemoDay due;
    TEventTaskPriority priority;
    TDemoTaskProgress progress;
    int remindMinutes; // before the due date, or NoReminder
    TDemoTaskRecurrence recurrence;
    std::vector<const char *> contacts; // by their titles
    const char *comment;
};

const std::vector<TDemoTypeFolders> &DemoFolders();
const std::vector<TDemoTypeCategories> &DemoCategories();
const std::vector<TDemoNote> &DemoNotes();
const std::vector<TDemoPassword> &DemoPasswords();
const std::vector<TDemoSoftRegCode> &DemoSoftRegCodes();
const std::vector<TDemoEmailAccount> &DemoEmailAccounts();
const std::vector<TDemoFTPAccount> &DemoFTPAccounts();
const std::vector<TDemoFavoriteURL> &DemoFavoriteURLs();
const std::vector<TDemoDiary> &DemoDiaries();
const std::vector<TDemoStickyNote> &DemoStickyNotes();
const std::vector<TDemoContact> &DemoContacts();
const std::vector<TDemoEvent> &DemoEvents();
const std::vector<TDemoTask> &DemoTasks();
