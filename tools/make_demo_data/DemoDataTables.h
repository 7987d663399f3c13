#pragma once
// The sample file's contents as tables, kept apart from the code that
// writes them. Texts are UTF-8. The sample belongs to one person, Chen
// Xiaoyu, a project manager in the Shanghai office of a trading company, so
// the records refer to each other the way a real person's records do.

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
