// The eleven record types. Captions are source texts of the "TInfoObject"
// translation context; image numbers index the shared small image list.

#include "ycInfoClass.h"

#include <QtGlobal>

namespace {

// Fills a layout from five values so that a table row can state it in one expression. The
// arguments go by position, and the two flags and the two percentages each share a type, so a
// swapped pair still compiles: details come before comment, and height before width. The contact
// row's Layout(true, true, 25.0, 60.0, 1) shows both details and comment, with a height of 25
// percent, a comment width of 60 percent and field range 1. Nothing is checked here, and a member
// not set below keeps what the struct's own initialization gives it.
TGeneralViewSettingDefaults Layout(bool showDetails, bool showComment, double heightPercent, double widthPercent,
                                   qint32 fieldRange)
{
    TGeneralViewSettingDefaults d;
    d.ShowDetails = showDetails;
    d.ShowComment = showComment;
    d.DetailsCommentHeightPercent = heightPercent;
    d.CommentWidthPercent = widthPercent;
    d.ShowDetailsFieldRange = fieldRange;
    return d;
}

// The layout with neither details nor comment, shared by events, tasks, passwords, software
// registration codes and FTP accounts; a change here changes the default of all five. Each row
// takes a copy when the table is built, so the rows do not depend on this object afterwards. It is
// filled by a function call during program start, so Descriptions() must not be called from the
// static initialization of another source file, which could run earlier and copy a layout not yet
// filled.
const TGeneralViewSettingDefaults Base = Layout(false, false, 25.0, 50.0, 0);

} // namespace

// The table is built on the first call and stays unchanged until the program ends, which lets each
// TInfoClass hold a reference to its row. Values go by position in the order of
// TInfoClassDescription, and neighbouring texts share a type, so a misplaced caption compiles.
// Lookups take the first row whose class name matches exactly, so names must be unique, while row
// order is free. The GUID links a row to the type stored in a data file: with a changed one,
// GetInfoTypeID raises for files that hold the old. QT_TRANSLATE_NOOP only marks a caption;
// Translated does the translating.
const std::vector<TInfoClassDescription> &TInfoClass::Descriptions()
{
    // clang-format off
    static const std::vector<TInfoClassDescription> table = {
        // class, GUID,
        // name, plural, all records, deleted records, my records,
        // content column, content caption, images (type, all, all selected), default layout, abbreviation columns
        {"TContact", "{110E1CE1-5702-4992-8160-FE3E9D078F36}",
         QT_TRANSLATE_NOOP("TInfoObject", "Contact"), QT_TRANSLATE_NOOP("TInfoObject", "Contacts"),
         QT_TRANSLATE_NOOP("TInfoObject", "All Contacts"), QT_TRANSLATE_NOOP("TInfoObject", "Deleted Contacts"),
         QT_TRANSLATE_NOOP("TInfoObject", "My Contacts"),
         "C_Comment", QT_TRANSLATE_NOOP("TInfoObject", "Comment"), 21, 21, 21,
         Layout(true, true, 25.0, 60.0, 1), {QStringLiteral("C_FullNameAbbr"), QStringLiteral("C_TitleAbbr")}},
        {"TEvent", "{F5E19E90-33F6-4115-92E6-075576E1DC86}",
         QT_TRANSLATE_NOOP("TInfoObject", "Event"), QT_TRANSLATE_NOOP("TInfoObject", "Events"),
         QT_TRANSLATE_NOOP("TInfoObject", "All Events"), QT_TRANSLATE_NOOP("TInfoObject", "Deleted Events"),
         QT_TRANSLATE_NOOP("TInfoObject", "My Events"),
         "C_Comment", QT_TRANSLATE_NOOP("TInfoObject", "Comment"), 26, 26, 26, Base, {}},
        {"TTask", "{47666590-780C-470F-B438-15A3C1AA6DCD}",
         QT_TRANSLATE_NOOP("TInfoObject", "Task"), QT_TRANSLATE_NOOP("TInfoObject", "Tasks"),
         QT_TRANSLATE_NOOP("TInfoObject", "All Tasks"), QT_TRANSLATE_NOOP("TInfoObject", "Deleted Tasks"),
         QT_TRANSLATE_NOOP("TInfoObject", "My Tasks"),
         "C_Comment", QT_TRANSLATE_NOOP("TInfoObject", "Comment"), 27, 27, 27, Base, {}},
        {"TDiary", "{79217745-85A5-4CE2-8D49-4B258413DF85}",
         QT_TRANSLATE_NOOP("TInfoObject", "Diary"), QT_TRANSLATE_NOOP("TInfoObject", "Diaries"),
         QT_TRANSLATE_NOOP("TInfoObject", "All Diaries"), QT_TRANSLATE_NOOP("TInfoObject", "Deleted Diaries"),
         QT_TRANSLATE_NOOP("TInfoObject", "My Diaries"),
         "C_Content", QT_TRANSLATE_NOOP("TInfoObject", "Diary Content"), 25, 25, 25,
         Layout(false, true, 75.0, 50.0, 0), {}},
        {"TStickyNote", "{47B7F892-2151-4845-91AE-DFC602E2250A}",
         QT_TRANSLATE_NOOP("TInfoObject", "Desktop Note"), QT_TRANSLATE_NOOP("TInfoObject", "Desktop Notes"),
         QT_TRANSLATE_NOOP("TInfoObject", "All Desktop Notes"),
         QT_TRANSLATE_NOOP("TInfoObject", "Deleted Desktop Notes"),
         QT_TRANSLATE_NOOP("TInfoObject", "My Desktop Notes"),
         "C_Content", QT_TRANSLATE_NOOP("TInfoObject", "Desktop Note Content"), 45, 45, 45,
         Layout(false, true, 50.0, 50.0, 0), {}},
        {"TNote", "{F0E23D57-9C71-416C-ACF2-188CD6A1F961}",
         QT_TRANSLATE_NOOP("TInfoObject", "Note"), QT_TRANSLATE_NOOP("TInfoObject", "Notes"),
         QT_TRANSLATE_NOOP("TInfoObject", "All Notes"), QT_TRANSLATE_NOOP("TInfoObject", "Deleted Notes"),
         QT_TRANSLATE_NOOP("TInfoObject", "My Notes"),
         "C_Content", QT_TRANSLATE_NOOP("TInfoObject", "Note Content"), 36, 36, 36,
         Layout(false, true, 50.0, 50.0, 0), {}},
        {"TPassword", "{A1120A99-F390-4D3A-A399-873D53A42E07}",
         QT_TRANSLATE_NOOP("TInfoObject", "Password"), QT_TRANSLATE_NOOP("TInfoObject", "Passwords"),
         QT_TRANSLATE_NOOP("TInfoObject", "All Passwords"), QT_TRANSLATE_NOOP("TInfoObject", "Deleted Passwords"),
         QT_TRANSLATE_NOOP("TInfoObject", "My Passwords"),
         "C_Comment", QT_TRANSLATE_NOOP("TInfoObject", "Comment"), 37, 37, 37, Base, {}},
        {"TSoftRegCode", "{EB6503F3-D358-4BA4-A870-65608EEEDFBB}",
         QT_TRANSLATE_NOOP("TInfoObject", "Software Registration Code"),
         QT_TRANSLATE_NOOP("TInfoObject", "Software Registration Codes"),
         QT_TRANSLATE_NOOP("TInfoObject", "All Software Registration Codes"),
         QT_TRANSLATE_NOOP("TInfoObject", "Deleted Software Registration Codes"),
         QT_TRANSLATE_NOOP("TInfoObject", "My Software Registration Codes"),
         "C_Comment", QT_TRANSLATE_NOOP("TInfoObject", "Comment"), 46, 46, 46, Base, {}},
        {"TEmailAccount", "{522D427E-5C2E-4062-9801-F8527A965D6D}",
         QT_TRANSLATE_NOOP("TInfoObject", "Email Account"), QT_TRANSLATE_NOOP("TInfoObject", "Email Accounts"),
         QT_TRANSLATE_NOOP("TInfoObject", "All Email Accounts"),
         QT_TRANSLATE_NOOP("TInfoObject", "Deleted Email Accounts"),
         QT_TRANSLATE_NOOP("TInfoObject", "My Email Accounts"),
         "C_Comment", QT_TRANSLATE_NOOP("TInfoObject", "Comment"), 47, 47, 47,
         Layout(true, false, 50.0, 50.0, 1), {}},
        {"TFTPAccount", "{51D66487-9855-47B3-9A37-F50D1C048641}",
         QT_TRANSLATE_NOOP("TInfoObject", "FTP Account"), QT_TRANSLATE_NOOP("TInfoObject", "FTP Accounts"),
         QT_TRANSLATE_NOOP("TInfoObject", "All FTP Accounts"), QT_TRANSLATE_NOOP("TInfoObject", "Deleted FTP Accounts"),
         QT_TRANSLATE_NOOP("TInfoObject", "My FTP Accounts"),
         "C_Comment", QT_TRANSLATE_NOOP("TInfoObject", "Comment"), 48, 48, 48, Base, {}},
        {"TFavoriteURL", "{B3DF3288-F6F2-40F3-A0A9-6A03386083AB}",
         QT_TRANSLATE_NOOP("TInfoObject", "Favorite URL"), QT_TRANSLATE_NOOP("TInfoObject", "Favorite URLs"),
         QT_TRANSLATE_NOOP("TInfoObject", "All Favorite URLs"),
         QT_TRANSLATE_NOOP("TInfoObject", "Deleted Favorite URLs"),
         QT_TRANSLATE_NOOP("TInfoObject", "My Favorite URLs"),
         "C_Comment", QT_TRANSLATE_NOOP("TInfoObject", "Comment"), 39, 39, 39,
         Layout(false, true, 25.0, 50.0, 0), {}},
    };
    // clang-format on
    return table;
}
