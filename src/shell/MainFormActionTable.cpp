/*
 * Holds the main window's commands as constant lists that the window reads to build its actions.
 * TMainForm::CreateActions walks the first list once and makes one QAction per entry; from then on
 * the name text is the only link between an entry and the code that looks it up, connects it or
 * sets its state. The second list picks some of those names again, in an order that carries
 * meaning. Both lists are built on first use and never change afterwards, so the references handed
 * out stay valid while the program runs.
 */
#include "MainFormActionTable.h"

// Entries are found by name through TMainForm::Action(), which returns the first match, so a name
// must be unique here. Captions and keys may repeat: "New Event" appears under two categories, and
// Ctrl+N and Ctrl+D each belong to two commands, a clash that CreateActions settles by narrowing
// the shortcut context of one of each pair. When an entry is renamed or removed, each OnAction
// call with the old name fails its assertion while the window is being set up.
const QList<TMainActionDef> &MainActionDefs()
{
    // The fields follow the order of TMainActionDef: name, category, caption, shortcut, hint,
    // checkable. An empty hint falls back to the caption, so actFileOpen shows "Open..." as its
    // tip while actActionCalendarToday shows "Go to Today". All texts are read as Latin-1, so a
    // character outside that set would come out garbled. A checkable action flips its own mark
    // when clicked, before its handler runs; handlers that keep the state elsewhere set the mark
    // again from there.
    static const QList<TMainActionDef> defs = {
        {"actFileNew", "File", "New...", "", "", false},
        {"actFileOpen", "File", "Open...", "", "", false},
        {"actFileSaveAs", "File", "Save As...", "", "", false},
        {"actFileFolderNew", "File", "New Folder...", "", "", false},
        {"actFileFolderDelete", "File", "Delete Folder", "", "", false},
        {"actFileFolderProperties", "File", "Folder Properties...", "", "", false},
        {"actFileFolderMoveUp", "File", "Move Up", "", "", false},
        {"actFileFolderMoveDown", "File", "Move Down", "", "", false},
        {"actFileFolderMoveTo", "File", "Move to...", "", "", false},
        {"actFilePassword", "File", "Password...", "", "", false},
        {"actFileWriteOutKeptRows", "File", "Write Out Rows Kept Aside...", "", "", false},
        {"actFilePageSetup", "File", "Page Setup...", "", "", false},
        {"actFilePrint", "File", "Print...", "Ctrl+P", "", false},
        {"actFilePrintPreview", "File", "Print Preview...", "", "", false},
        {"actFileExit", "File", "Exit", "", "", false},

        {"actEditCut", "Edit", "Cut", "Ctrl+X", "", false},
        {"actEditCopy", "Edit", "Copy", "Ctrl+C", "", false},
        {"actEditPaste", "Edit", "Paste", "Ctrl+V", "", false},
        {"actEditDelete", "Edit", "Delete", "Ctrl+D", "", false},
        {"actEditSelectAll", "Edit", "Select All", "Ctrl+A", "", false},
        {"actEditFind", "Edit", "Find", "Ctrl+F", "", false},

        {"actActionInfoInsert", "ActionInfo", "Insert", "Ctrl+N", "", false},
        {"actActionInfoEdit", "ActionInfo", "Edit", "Ctrl+O", "", false},
        {"actActionInfoDelete", "ActionInfo", "Delete", "Ctrl+D", "", false},
        {"actActionInfoUndelete", "ActionInfo", "Undelete", "", "", false},
        {"actActionInfoCopyTo", "ActionInfo", "Copy to Folder...", "", "", false},
        {"actActionInfoFolders", "ActionInfo", "Belong to Folders...", "", "", false},
        {"actActionInfoCategories", "ActionInfo", "Belong to Categories...", "", "", false},
        {"actActionInfoContacts", "ActionInfo", "Related Contacts...", "", "", false},

        {"actActionContactNewEvent", "ActionContact", "New Event", "", "", false},
        {"actActionContactNewTask", "ActionContact", "New Task", "", "", false},
        {"actActionContactNewDiary", "ActionContact", "New Diary", "", "", false},

        {"actActionCalendarToday", "ActionCalendar", "Today", "", "Go to Today", false},
        {"actActionCalendarGotoDate", "ActionCalendar", "Go to Date...", "", "", false},

        {"actViewCalendarDay", "ViewCalendar", "Day", "", "Show in Day Calendar", true},
        {"actViewCalendarWeek", "ViewCalendar", "Week", "", "Show in Week Calendar", true},
        {"actViewCalendarMonth", "ViewCalendar", "Month", "", "Show in Month Calendar", true},
        {"actViewCalendarTaskPane", "ViewCalendar", "TaskPad", "", "", true},
        {"actViewCalendarTaskPaneView", "ViewCalendar", "TaskPad View", "", "", false},
        {"actViewCalendarTaskPaneViewAll", "ViewCalendar", "All Tasks", "", "", true},
        {"actViewCalendarTaskPaneViewToday", "ViewCalendar", "Today's Tasks", "", "", true},
        {"actViewCalendarTaskPaneViewSelectedDays", "ViewCalendar", "Active Tasks for Selected Days", "", "", true},
        {"actViewCalendarTaskPaneViewNext7Days", "ViewCalendar", "Tasks for Next 7 Days", "", "", true},
        {"actViewCalendarTaskPaneViewOverdue", "ViewCalendar", "Overdue Tasks", "", "", true},
        {"actViewCalendarTaskPaneViewCompletedTasksOfSelectedDays", "ViewCalendar",
         "Tasks Completed on Selected Days", "", "", true},
        {"actViewCalendarTaskPaneViewIncludeNoEndTimeTasks", "ViewCalendar", "Include Tasks With No Due Date", "",
         "", true},

        {"actCalendarViewActionNewEvent", "CalendarViewAction", "New Event", "", "", false},
        {"actCalendarViewActionNewWholeDayEvent", "CalendarViewAction", "New All Day Event", "", "", false},
        {"actCalendarViewActionNewRecurrenceEvent", "CalendarViewAction", "New Recurring Event", "", "", false},
        {"actCalendarViewActionNewTask", "CalendarViewAction", "New Task", "", "", false},
        {"actCalendarViewActionNewDiary", "CalendarViewAction", "New Diary", "", "", false},

        {"actViewInfoFields", "ViewInfo", "Show Fields...", "", "", false},
        {"actViewInfoSort", "ViewInfo", "Sort by", "", "", false},
        {"actViewInfoSortBy", "ViewInfo", "", "", "", true},
        {"actViewInfoSortAscending", "ViewInfo", "Ascending", "", "", true},
        {"actViewInfoSortDescending", "ViewInfo", "Descending", "", "", true},
        {"actViewInfoDetails", "ViewInfo", "Details", "", "", false},
        {"actViewInfoDetailsShow", "ViewInfo", "Show Details", "", "", true},
        {"actViewInfoDetailsLeft", "ViewInfo", "Show on the Left", "", "", true},
        {"actViewInfoDetailsRight", "ViewInfo", "Show on the Right", "", "", true},
        {"actViewInfoDetailsFields", "ViewInfo", "", "", "", true},
        {"actViewInfoComment", "ViewInfo", "Comment", "", "", false},
        {"actViewInfoCommentShow", "ViewInfo", "Show Comment", "", "", true},
        {"actViewInfoCommentLeft", "ViewInfo", "Show on the Left", "", "", true},
        {"actViewInfoCommentRight", "ViewInfo", "Show on the Right", "", "", true},
        {"actViewInfoShowRecordsOfSubFolders", "ViewInfo", "Show Records of Sub Folders", "", "", true},

        {"actEditInfoLocateOrFilter", "EditInfo", "Locate", "", "", false},
        {"actEditInfoLocate", "EditInfo", "Locate", "", "", true},
        {"actEditInfoFilter", "EditInfo", "Filter", "", "", true},
        {"actEditInfoCancelLocate", "EditInfo", "Cancel Locate", "", "", false},
        {"actEditInfoCancelFilter", "EditInfo", "Cancel Filter", "", "", false},

        {"actViewReminder", "View", "Reminder", "", "", true},
        {"actViewToolbar", "View", "Toolbar", "", "", true},
        {"actViewStatusBar", "View", "Status Bar", "", "", true},
        {"actViewMinimize", "View", "Minimize", "", "", false},
        {"actViewRestore", "View", "Restore", "", "", false},

        {"actToolsAdvancedFind", "Tools", "Search", "Ctrl+Shift+F", "", true},
        {"actToolsImport", "Tools", "Import...", "", "", false},
        {"actToolsExport", "Tools", "Export...", "", "", false},
        {"actToolsImportHolidays", "Tools", "Import Holidays...", "", "", false},
        {"actToolsEmptyAllDeletedInfos", "Tools", "Empty Recycle Bin", "", "", false},
        {"actToolsPasswordGenerator", "Tools", "Password Generator...", "", "", false},
        {"actToolsOptions", "Tools", "Options...", "", "", false},

        {"actHelpContents", "Help", "Help", "F1", "", false},
        {"actHelpTipOfTheDay", "Help", "Tip of the Day", "", "", false},
        {"actHelpCheckForSoftUpdates", "Help", "Check for Updates", "", "", false},
        {"actHelpVisitSoftwareWebsite", "Help", "Visit %s Home Page", "", "", false},
        {"actHelpSendEmailToAuthor", "Help", "Contact Us", "", "", false},
        {"actHelpAbout", "Help", "About...", "", "", false},

        {"actNavBarShowMoreButtons", "NavBar", "Show More Buttons", "", "", false},
        {"actNavBarShowFewerButtons", "NavBar", "Show Fewer Buttons", "", "", false},

        {"actActionNewInfo", "Action", "New", "Ctrl+N", "", false},
    };
    // A reference to the static list is returned, so callers can loop over it without copying. The
    // entries hold plain pointers to string literals, which live as long as the program does.
    return defs;
}

// The position in this list stands for the view kind: All is 0, Today 1, Selected Days 2, Next 7
// Days 3, Overdue 4 and Completed 5. SetTaskPaneViewKind casts such a number straight to the enum,
// so reordering the names or inserting one in the middle would shift the meaning of those after
// it.
const QList<const char *> &TaskPaneViewActionNames()
{
    // Each name must also be an entry of MainActionDefs(), because ConnectCalendarActions looks it
    // up there and puts the action into an exclusive group. The command that includes tasks with
    // no due date is left out on purpose of that grouping: it is a separate switch that combines
    // with whichever view is chosen.
    static const QList<const char *> names = {
        "actViewCalendarTaskPaneViewAll",
        "actViewCalendarTaskPaneViewToday",
        "actViewCalendarTaskPaneViewSelectedDays",
        "actViewCalendarTaskPaneViewNext7Days",
        "actViewCalendarTaskPaneViewOverdue",
        "actViewCalendarTaskPaneViewCompletedTasksOfSelectedDays",
    };
    // The same list object is returned on each call, so positions agree between callers.
    return names;
}
