// The main window's action list: every command made from its table, with its
// icon, and connected to what it runs.

#include "MainForm.h"

#include "AboutForm.h"
#include "CheckForSoftUpdates.h"
#include "HeLostAndFoundExport.h"
#include "HelpManager.h"
#include "InfoNavigator.h"
#include "InfoViewPage.h"
#include "MainFormActionTable.h"
#include "OptionsForm.h"
#include "ShellIcons.h"
#include "TipOfTheDayForm.h"
#include "WorkPageBaseForm.h"
#include "util/ycException.h"
#include "ycLocal.h"
#include "ycPasswordGeneratorForm.h"
#include "util/ycShellUtils.h"
#include "ycUIUtils.h"
#include "ycNavBar.h"

#include <QActionGroup>
#include <QMenu>
#include <QStatusBar>
#include <QStyle>
#include <QToolBar>

namespace {

// Looks in the table of the program's own glyphs first, then tries a few commands that borrow a
// standard icon from the widget style. A name found in neither gives a null icon, and the action
// is then shown by its text alone.
QIcon ActionIcon(const QString &name, QStyle *style)
{
    // Built once, on the first call, and shared by the later ones. Several commands may map to one
    // glyph, as the day, week and month views do.
    static const QHash<QString, TShellGlyph> glyphs = {
        {QStringLiteral("actFileExit"), TShellGlyph::Exit},
        {QStringLiteral("actFilePrint"), TShellGlyph::Print},
        {QStringLiteral("actFilePrintPreview"), TShellGlyph::PrintPreview},
        {QStringLiteral("actHelpContents"), TShellGlyph::Help},
        {QStringLiteral("actEditCut"), TShellGlyph::Cut},
        {QStringLiteral("actEditCopy"), TShellGlyph::Copy},
        {QStringLiteral("actEditPaste"), TShellGlyph::Paste},
        {QStringLiteral("actToolsAdvancedFind"), TShellGlyph::Search},
        {QStringLiteral("actToolsEmptyAllDeletedInfos"), TShellGlyph::RecycleBin},
        {QStringLiteral("actToolsPasswordGenerator"), TShellGlyph::Password},
        {QStringLiteral("actHelpAbout"), TShellGlyph::About},
        {QStringLiteral("actActionCalendarToday"), TShellGlyph::Today},
        {QStringLiteral("actViewCalendarDay"), TShellGlyph::Calendar},
        {QStringLiteral("actViewCalendarWeek"), TShellGlyph::Calendar},
        {QStringLiteral("actViewCalendarMonth"), TShellGlyph::Calendar},
        {QStringLiteral("actViewReminder"), TShellGlyph::Event},
        {QStringLiteral("actCalendarViewActionNewEvent"), TShellGlyph::Event},
        {QStringLiteral("actCalendarViewActionNewTask"), TShellGlyph::Task},
        {QStringLiteral("actCalendarViewActionNewDiary"), TShellGlyph::Diary},
        {QStringLiteral("actActionContactNewEvent"), TShellGlyph::Event},
        {QStringLiteral("actActionContactNewTask"), TShellGlyph::Task},
        {QStringLiteral("actActionContactNewDiary"), TShellGlyph::Diary},
    };
    // An iterator lookup tells a missing name from a found one; value() would return a default
    // glyph for a missing name and so give each unlisted command an icon.
    if (const auto glyph = glyphs.constFind(name); glyph != glyphs.constEnd())
        return TShellIcons::Icon(*glyph);
    // These icons come from the style passed in, so they follow the look of the platform.
    if (name == QLatin1String("actFileNew"))
        return style->standardIcon(QStyle::SP_FileIcon);
    if (name == QLatin1String("actFileOpen"))
        return style->standardIcon(QStyle::SP_DialogOpenButton);
    if (name == QLatin1String("actActionInfoEdit"))
        return style->standardIcon(QStyle::SP_FileDialogDetailedView);
    if (name == QLatin1String("actActionInfoDelete"))
        return style->standardIcon(QStyle::SP_TrashIcon);
    // A null QIcon is valid for QAction::setIcon, so the caller needs no check.
    return {};
}

} // namespace

// --- the action list ---

void TMainForm::CreateActions()
{
    // The order of the steps matters: m_actions must be complete before the shortcut contexts are
    // set and before the Connect methods run, since all of them find their actions by name in that
    // list. Running this method twice would add a second set of actions with the same names.
    for (const TMainActionDef &def : MainActionDefs()) {
        const QString name = QString::fromLatin1(def.name);
        // The window is the parent and deletes the actions; m_actions only keeps pointers to them,
        // in table order.
        auto *action = new QAction(QString::fromLatin1(def.caption), this);
        // The object name is the key that Action() searches by.
        action->setObjectName(name);
        action->setProperty(kActionCategoryProperty, QString::fromLatin1(def.category));
        // Portable text is read the same way in every user language, so "Ctrl+Shift+F" needs no
        // translation. An empty text gives an empty key sequence, which means no shortcut.
        action->setShortcut(QKeySequence(QString::fromLatin1(def.shortcut), QKeySequence::PortableText));
        action->setCheckable(def.checkable);
        // The test looks at the first character of the hint: a terminating zero there means an
        // empty hint, and the caption is used for both tips.
        const QString hint = QString::fromLatin1(*def.hint ? def.hint : def.caption);
        action->setToolTip(hint);
        action->setStatusTip(hint);
        action->setIcon(ActionIcon(name, style()));
        m_actions.append(action);
    }
    // Two enabled actions on one key would both stay silent: Insert and the
    // record view's Delete show their keys in the menus, but Ctrl+N belongs
    // to New and Ctrl+D to the Edit menu's Delete everywhere in the window.
    for (const char *name : {"actActionInfoInsert", "actActionInfoDelete"})
        Action(QString::fromLatin1(name))->setShortcutContext(Qt::WidgetShortcut);
    // A shortcut works only when its action belongs to a widget, so the actions with a key are
    // added to the window itself and answer even when no menu or toolbar holds them.
    for (QAction *action : std::as_const(m_actions)) {
        // This relies on the loop above having run: the two commands narrowed to
        // Qt::WidgetShortcut fail the test and are not added, which leaves Ctrl+N and Ctrl+D with
        // one window-wide action each. Actions without a key have nothing to gain from being
        // added.
        if (action->shortcutContext() == Qt::WindowShortcut && !action->shortcut().isEmpty())
            addAction(action);
    }
    // From here on each method looks up its actions by name and attaches the handlers. What a
    // command acts on, such as the current page, is looked up when it is triggered and not now.
    ConnectFileActions();
    ConnectInfoActions();
    ConnectCalendarActions();
    ConnectViewInfoActions();
    ConnectLocateActions();
    ConnectViewActions();
    ConnectToolsAndHelpActions();
}

// A linear search with an exact, case-sensitive match. Returns null for an unknown name, and for
// any name before CreateActions has filled the list; callers that use the result directly rely on
// the name being in the table.
QAction *TMainForm::Action(const QString &name) const
{
    for (QAction *action : m_actions) {
        if (action->objectName() == name)
            return action;
    }
    return nullptr;
}

// Menus are not kept in a list of their own: the search goes through all descendants of the window
// by object name, and gives null when none matches.
QMenu *TMainForm::Menu(const QString &name) const
{
    return findChild<QMenu *>(name);
}

// Connects a handler that needs no argument. The checked state sent with the signal is dropped, so
// commands that need it connect to the action themselves. A second call for the same name adds
// another handler and does not replace the first.
void TMainForm::OnAction(const char *name, std::function<void()> handler)
{
    QAction *action = Action(QString::fromLatin1(name));
    // Catches a name that is misspelt or not in the table while the window is being set up, not
    // later when the user picks the command.
    YC_ASSERT(action != nullptr);
    // With the window as context object, the connection ends when the window is destroyed, so the
    // captured pointer is not used after that. Only triggered is connected: setChecked() from code
    // does not emit it and so runs no handler.
    connect(action, &QAction::triggered, this, [handler = std::move(handler)]() { handler(); });
}

void TMainForm::ConnectFileActions()
{
    OnAction("actFileNew", [this]() { m_fileMgr->NewFile(); });
    OnAction("actFileOpen", [this]() { m_fileMgr->OpenFile(); });
    OnAction("actFileSaveAs", [this]() { m_fileMgr->SaveAs(); });
    OnAction("actFilePassword", [this]() { m_fileMgr->ChangePassword(); });
    // The name comes from the export class, so it must equal one of the names in the table for
    // OnAction to find the action.
    OnAction(THeLostAndFoundExport::ActionName, [this]() { THeLostAndFoundExport::Run(this); });
    OnAction("actFileExit", [this]() { close(); });
    // Folder commands differ only in the navigator method they call, so the pairs are kept as
    // member pointers and connected in one loop.
    const struct
    {
        const char *name;
        void (IInfoNavigator::*run)();
    } folderCommands[] = {
        {"actFileFolderNew", &IInfoNavigator::NewFolder},
        {"actFileFolderDelete", &IInfoNavigator::DeleteFolder},
        {"actFileFolderProperties", &IInfoNavigator::EditFolder},
        {"actFileFolderMoveUp", &IInfoNavigator::MoveFolderUp},
        {"actFileFolderMoveDown", &IInfoNavigator::MoveFolderDown},
        {"actFileFolderMoveTo", &IInfoNavigator::MoveFolder},
    };
    for (const auto &command : folderCommands) {
        // The array is local to this method, so the handler keeps its own copy of the pointer; a
        // reference to the entry would dangle once the method returns.
        const auto run = command.run;
        OnAction(command.name, [this, run]() {
            // With no navigator in the active panel the command does nothing.
            if (IInfoNavigator *navigator = CurrentInfoNavigator())
                (navigator->*run)();
        });
    }
    OnAction("actFilePrint", [this]() { RunPrintCommand(pcPrint); });
    OnAction("actFilePrintPreview", [this]() { RunPrintCommand(pcPrintPreview); });
    OnAction("actFilePageSetup", [this]() { RunPrintCommand(pcPageSetup); });

    // These are functions that take the page as an argument, so the table holds plain function
    // pointers and not member pointers as above.
    const struct
    {
        const char *name;
        void (*run)(TWorkPageBaseForm *);
    } editCommands[] = {
        {"actEditCut", &TWorkPageBaseForm::ExecuteCut},
        {"actEditCopy", &TWorkPageBaseForm::ExecuteCopy},
        {"actEditPaste", &TWorkPageBaseForm::ExecutePaste},
        {"actEditDelete", &TWorkPageBaseForm::ExecuteDelete},
        {"actEditSelectAll", &TWorkPageBaseForm::ExecuteSelectAll},
    };
    for (const auto &command : editCommands) {
        const auto run = command.run;
        // The page is read at the moment of the command, so it is the one shown then.
        OnAction(command.name, [this, run]() { run(m_currentPage); });
    }
    OnAction("actEditFind", [this]() {
        if (m_currentPage)
            m_currentPage->Find();
    });
}

void TMainForm::ConnectInfoActions()
{
    // Inserting and opening ask the view first whether it can, and do nothing if it refuses. A
    // view must be present, as RequireInfoView asserts it.
    OnAction("actActionInfoInsert", [this]() {
        IInfoViewPage *view = RequireInfoView();
        TUIUtils::RunWithWaitCursor(false, [view]() {
            if (view->CanNew())
                view->ExecuteNew();
        });
    });
    OnAction("actActionInfoEdit", [this]() {
        IInfoViewPage *view = RequireInfoView();
        TUIUtils::RunWithWaitCursor(false, [view]() {
            if (view->CanOpen())
                view->ExecuteOpen();
        });
    });
    // These go straight to the view with no question asked here, unlike Insert and Edit above.
    const struct
    {
        const char *name;
        void (IInfoViewPage::*run)();
    } viewCommands[] = {
        {"actActionInfoDelete", &IInfoViewPage::ExecuteDelete},
        {"actActionInfoUndelete", &IInfoViewPage::ExecuteUndelete},
        {"actActionInfoCopyTo", &IInfoViewPage::ExecuteCopyToFolder},
        {"actActionInfoFolders", &IInfoViewPage::ExecuteEditFolders},
        {"actActionInfoCategories", &IInfoViewPage::ExecuteEditCategories},
        {"actActionInfoContacts", &IInfoViewPage::ExecuteEditContacts},
    };
    for (const auto &command : viewCommands) {
        const auto run = command.run;
        OnAction(command.name, [this, run]() { (RequireInfoView()->*run)(); });
    }
    // The text is the class name of the record to create; NewInfoForSelectedContacts looks the
    // class up and checks the new record against it.
    OnAction("actActionContactNewEvent", [this]() { NewInfoForSelectedContacts(QStringLiteral("TEvent")); });
    OnAction("actActionContactNewTask", [this]() { NewInfoForSelectedContacts(QStringLiteral("TTask")); });
    OnAction("actActionContactNewDiary", [this]() { NewInfoForSelectedContacts(QStringLiteral("TDiary")); });
    // This is the command that owns Ctrl+N in the window; on a record view it passes the work on
    // to Insert.
    OnAction("actActionNewInfo", [this]() { RunActionNewInfo(); });
}

void TMainForm::ConnectCalendarActions()
{
    OnAction("actActionCalendarToday", [this]() {
        if (ICalendarPage *calendar = CurrentCalendarPage())
            calendar->GotoToday();
    });
    OnAction("actActionCalendarGotoDate", [this]() {
        if (ICalendarPage *calendar = CurrentCalendarPage())
            calendar->GotoDateDialog();
    });
    // An action group is exclusive by default, so checking Day clears Week and Month.
    auto *viewKinds = new QActionGroup(this);
    const struct
    {
        const char *name;
        TCalendarViewKind kind;
    } kinds[] = {{"actViewCalendarDay", cvkDay}, {"actViewCalendarWeek", cvkWeek}, {"actViewCalendarMonth", cvkMonth}};
    for (const auto &entry : kinds) {
        viewKinds->addAction(Action(QString::fromLatin1(entry.name)));
        const TCalendarViewKind kind = entry.kind;
        OnAction(entry.name, [this, kind]() {
            // On a page that is not a calendar the choice has no effect.
            if (ICalendarPage *calendar = CurrentCalendarPage())
                calendar->SetViewKind(kind);
        });
    }
    OnAction("actViewCalendarTaskPane", [this]() { ToggleTaskPane(); });
    auto *taskPaneViews = new QActionGroup(this);
    for (const char *name : TaskPaneViewActionNames()) {
        QAction *action = Action(QString::fromLatin1(name));
        taskPaneViews->addAction(action);
        // Connected directly because the handler needs the action itself. Its data is read when
        // the command is triggered, so the number may be stored after this method has run.
        connect(action, &QAction::triggered, this, [this, action]() { SetTaskPaneViewKind(action->data().toInt()); });
    }
    // Stays outside the group, so switching it leaves the chosen view checked.
    OnAction("actViewCalendarTaskPaneViewIncludeNoEndTimeTasks", [this]() { ToggleNoEndTimeTasks(); });

    // These ask for ICalendarViewAction and not for ICalendarPage as the commands above do, so a
    // page can offer new records without being a calendar page.
    const struct
    {
        const char *name;
        void (ICalendarViewAction::*run)();
    } newCommands[] = {
        {"actCalendarViewActionNewEvent", &ICalendarViewAction::NewEvent},
        {"actCalendarViewActionNewWholeDayEvent", &ICalendarViewAction::NewAllDayEvent},
        {"actCalendarViewActionNewRecurrenceEvent", &ICalendarViewAction::NewRecurringEvent},
        {"actCalendarViewActionNewTask", &ICalendarViewAction::NewTask},
        {"actCalendarViewActionNewDiary", &ICalendarViewAction::NewDiary},
    };
    for (const auto &command : newCommands) {
        const auto run = command.run;
        OnAction(command.name, [this, run]() {
            if (ICalendarViewAction *page = CurrentCalendarViewAction())
                (page->*run)();
        });
    }
}

void TMainForm::ConnectViewInfoActions()
{
    OnAction("actViewInfoFields", [this]() { RequireInfoView()->ShowFieldsDialog(); });
    // The argument is the sort direction: 1 for ascending, 2 for descending.
    OnAction("actViewInfoSortAscending", [this]() { RequireInfoView()->SortAllColumns(1); });
    OnAction("actViewInfoSortDescending", [this]() { RequireInfoView()->SortAllColumns(2); });
    OnAction("actViewInfoDetailsShow", [this]() { RequireInfoView()->ToggleShowDetails(); });
    OnAction("actViewInfoDetailsLeft", [this]() { RequireInfoView()->SetShowDetailsAtLeft(true); });
    OnAction("actViewInfoDetailsRight", [this]() { RequireInfoView()->SetShowDetailsAtLeft(false); });
    OnAction("actViewInfoCommentShow", [this]() { RequireInfoView()->ToggleShowComment(); });
    // One setting holds both sides, since the comment takes the side the details leave free:
    // comment on the left means details at left is false, and comment on the right means it is
    // true.
    OnAction("actViewInfoCommentLeft", [this]() { RequireInfoView()->SetShowDetailsAtLeft(false); });
    OnAction("actViewInfoCommentRight", [this]() { RequireInfoView()->SetShowDetailsAtLeft(true); });
    OnAction("actViewInfoShowRecordsOfSubFolders", [this]() { RequireInfoView()->ToggleShowRecordsOfSubFolders(); });
    // Each pair has its own exclusive group, so a choice for the details does not clear the mark
    // in the comment pair.
    auto *detailsSides = new QActionGroup(this);
    detailsSides->addAction(Action(QStringLiteral("actViewInfoDetailsLeft")));
    detailsSides->addAction(Action(QStringLiteral("actViewInfoDetailsRight")));
    auto *commentSides = new QActionGroup(this);
    commentSides->addAction(Action(QStringLiteral("actViewInfoCommentLeft")));
    commentSides->addAction(Action(QStringLiteral("actViewInfoCommentRight")));
    // Created empty and kept in a member, so that actions can be added to it after this method.
    m_detailsFieldsGroup = new QActionGroup(this);
}

void TMainForm::ConnectLocateActions()
{
    auto *kinds = new QActionGroup(this);
    kinds->addAction(Action(QStringLiteral("actEditInfoLocate")));
    kinds->addAction(Action(QStringLiteral("actEditInfoFilter")));
    OnAction("actEditInfoLocateOrFilter", [this]() { RunLocateOrFilter(); });
    OnAction("actEditInfoLocate", [this]() { LocateOrFilter(loftLocate); });
    OnAction("actEditInfoFilter", [this]() { LocateOrFilter(loftFilter); });
    // Both cancel commands share one handler, because the kind to cancel is read from the view's
    // setting and not from the command.
    OnAction("actEditInfoCancelLocate", [this]() { CancelLocateOrFilter(); });
    OnAction("actEditInfoCancelFilter", [this]() { CancelLocateOrFilter(); });
}

void TMainForm::ConnectViewActions()
{
    OnAction("actViewReminder", [this]() { ToggleReminder(); });
    QAction *toolbar = Action(QStringLiteral("actViewToolbar"));
    // Connected directly because the handler needs the checked state, which OnAction drops. The
    // setting and the toolbar both take the new state, so they stay in step.
    connect(toolbar, &QAction::triggered, this, [this](bool checked) {
        m_settings->SetShowToolbar(checked);
        m_toolbar->setVisible(checked);
    });
    QAction *statusBarAction = Action(QStringLiteral("actViewStatusBar"));
    connect(statusBarAction, &QAction::triggered, this, [this](bool checked) {
        m_settings->SetShowStatusBar(checked);
        statusBar()->setVisible(checked);
    });
    OnAction("actViewMinimize", [this]() { showMinimized(); });
    OnAction("actViewRestore", [this]() { RestoreApplication(); });
    // Moves the splitter by one step from where it is: from position 3 this asks for 4, and the
    // command below for 2.
    OnAction("actNavBarShowMoreButtons", [this]() { m_navBar->SetSplitterPosition(m_navBar->SplitterPosition() + 1); });
    OnAction("actNavBarShowFewerButtons",
             [this]() { m_navBar->SetSplitterPosition(m_navBar->SplitterPosition() - 1); });
}

void TMainForm::ConnectToolsAndHelpActions()
{
    OnAction("actToolsAdvancedFind", [this]() { ToggleAdvancedFind(); });
    OnAction("actToolsImport", [this]() { ImportRecords(); });
    OnAction("actToolsExport", [this]() { ExportRecords(); });
    OnAction("actToolsImportHolidays", [this]() { ImportHolidays(); });
    OnAction("actToolsEmptyAllDeletedInfos", [this]() { EmptyRecycleBin(); });
    OnAction("actHelpVisitSoftwareWebsite",
             [this]() { TShellUtils::ShellOpen(TLocal::Instance().GetProductWebsiteURL()); });
    OnAction("actHelpSendEmailToAuthor", [this]() { TShellUtils::SendMail(TLocal::Instance().GetSupportEmail()); });
    OnAction("actToolsPasswordGenerator", [this]() {
        // The dialog works with a local copy of the settings, which is stored once the call has
        // returned; no result is looked at.
        TPasswordGeneratorSettings generator = m_settings->PasswordGeneratorSettings();
        TycPasswordGeneratorForm::Execute(generator, this);
        m_settings->SetPasswordGeneratorSettings(generator);
    });
    OnAction("actToolsOptions", [this]() {
        TWorkPageKind kind;
        int infoTypeID;
        GetWorkPageKind(kind, infoTypeID);
        // The page kind comes from GetWorkPageKind, but the type passed on is CurrentInfoTypeID(),
        // which has a fallback for pages without a record view. The local infoTypeID is there only
        // because the call fills it.
        TOptionsForm::ExecuteForWorkPage(kind, CurrentInfoTypeID(), this);
    });
    OnAction("actHelpContents", [this]() {
        TWorkPageKind kind;
        int infoTypeID;
        GetWorkPageKind(kind, infoTypeID);
        // Help gets the same pair of values as the options dialog, so both open for the page being
        // shown.
        THelpManager::ShowHelp(kind, CurrentInfoTypeID());
    });
    OnAction("actHelpTipOfTheDay", [this]() {
        TTipOfTheDayForm::ShowTips(TLocal::GetTipsFileName(), m_settings->TipsOptions(), nullptr);
    });
    OnAction("actHelpCheckForSoftUpdates",
             []() { TCheckForSoftUpdates::CheckOrShowPrompt(TLocal::Instance().GetLatestVerInfoFileURL()); });
    OnAction("actHelpAbout", [this]() { TAboutForm::Execute(this); });
}
