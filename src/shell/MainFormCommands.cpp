// The main window's commands: the action list, the menus, the toolbar, the
// popups, the tray icon and the updates that decide what is shown, enabled
// and checked.

#include "MainForm.h"

#include "AboutForm.h"
#include "CheckForSoftUpdates.h"
#include "HelpManager.h"
#include "InfoNavigator.h"
#include "InfoViewPage.h"
#include "MainFormActionTable.h"
#include "NavigatorFactory.h"
#include "OptionsForm.h"
#include "RecentFilesList.h"
#include "Reminder.h"
#include "ShellIcons.h"
#include "ShellInfoTypes.h"
#include "TipOfTheDayForm.h"
#include "WorkPageBaseForm.h"
#include "ycAppInfo.h"
#include "richtext/ycDBRichViewEdit.h"
#include "db/ycDataSet.h"
#include "util/ycException.h"
#include "util/ycFormat.h"
#include "ycInfoBase.h"
#include "ycInfoClass.h"
#include "ycInfoTypes.h"
#include "ycLocal.h"
#include "util/ycMsgBox.h"
#include "ycNavBar.h"
#include "ycOptionsNotification.h"
#include "widgets/ycPackControls.h"
#include "ycPasswordGeneratorForm.h"
#include "ycRecycleBin.h"
#include "util/ycShellUtils.h"
#include "ycUIUtils.h"
#include "ycViewSetting.h"

#include <QActionGroup>
#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMenuBar>
#include <QStatusBar>
#include <QStyle>
#include <QTextEdit>
#include <QSystemTrayIcon>
#include <QTimer>
#include <QToolBar>
#include <QToolButton>
#include <QWidgetAction>

namespace {

constexpr int kLocateBoxWidth = 120;
constexpr int kLocateBoxItems = 26;

// The action's category, kept as a dynamic property.
constexpr const char *kCategoryProperty = "category";

TShellGlyph GlyphOfKindRow(const TWorkPageKindInfo &row)
{
    switch (row.kind) {
    case wpkToday: return TShellGlyph::Today;
    case wpkCalendar: return TShellGlyph::Calendar;
    case wpkAdvancedFind: return TShellGlyph::Search;
    case wpkRecycleBin: return TShellGlyph::RecycleBin;
    default: return TShellIcons::GlyphOfInfoClass(row.infoClassName);
    }
}

QIcon ActionIcon(const QString &name, QStyle *style)
{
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
    if (const auto glyph = glyphs.constFind(name); glyph != glyphs.constEnd())
        return TShellIcons::Icon(*glyph);
    if (name == QLatin1String("actFileNew"))
        return style->standardIcon(QStyle::SP_FileIcon);
    if (name == QLatin1String("actFileOpen"))
        return style->standardIcon(QStyle::SP_DialogOpenButton);
    if (name == QLatin1String("actActionInfoEdit"))
        return style->standardIcon(QStyle::SP_FileDialogDetailedView);
    if (name == QLatin1String("actActionInfoDelete"))
        return style->standardIcon(QStyle::SP_TrashIcon);
    return {};
}

// The singular name of a record class name ("Contact").
QString TypeName(const QString &className)
{
    const TShellInfoType *type = TShellInfoTypes::FindByClassName(className);
    return type ? type->name : className;
}

// A toolbar widget is shown or hidden with the command it runs.
void FollowVisibility(QAction *widgetAction, QAction *command)
{
    widgetAction->setVisible(command->isVisible());
    QObject::connect(command, &QAction::visibleChanged, widgetAction,
                     [widgetAction, command]() { widgetAction->setVisible(command->isVisible()); });
}

void AddActions(QMenu *menu, std::initializer_list<QAction *> actions)
{
    for (QAction *action : actions) {
        if (action)
            menu->addAction(action);
        else
            menu->addSeparator();
    }
}

} // namespace

// --- the action list ---

void TMainForm::CreateActions()
{
    for (const TMainActionDef &def : MainActionDefs()) {
        const QString name = QString::fromLatin1(def.name);
        auto *action = new QAction(QString::fromLatin1(def.caption), this);
        action->setObjectName(name);
        action->setProperty(kCategoryProperty, QString::fromLatin1(def.category));
        action->setShortcut(QKeySequence(QString::fromLatin1(def.shortcut), QKeySequence::PortableText));
        action->setCheckable(def.checkable);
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
    for (QAction *action : std::as_const(m_actions)) {
        if (action->shortcutContext() == Qt::WindowShortcut && !action->shortcut().isEmpty())
            addAction(action);
    }
    ConnectFileActions();
    ConnectInfoActions();
    ConnectCalendarActions();
    ConnectViewInfoActions();
    ConnectLocateActions();
    ConnectViewActions();
    ConnectToolsAndHelpActions();
}

QAction *TMainForm::Action(const QString &name) const
{
    for (QAction *action : m_actions) {
        if (action->objectName() == name)
            return action;
    }
    return nullptr;
}

QMenu *TMainForm::Menu(const QString &name) const
{
    return findChild<QMenu *>(name);
}

void TMainForm::OnAction(const char *name, std::function<void()> handler)
{
    QAction *action = Action(QString::fromLatin1(name));
    YC_ASSERT(action != nullptr);
    connect(action, &QAction::triggered, this, [handler = std::move(handler)]() { handler(); });
}

void TMainForm::ConnectFileActions()
{
    OnAction("actFileNew", [this]() { m_fileMgr->NewFile(); });
    OnAction("actFileOpen", [this]() { m_fileMgr->OpenFile(); });
    OnAction("actFileSaveAs", [this]() { m_fileMgr->SaveAs(); });
    OnAction("actFilePassword", [this]() { m_fileMgr->ChangePassword(); });
    OnAction("actFileExit", [this]() { close(); });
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
        const auto run = command.run;
        OnAction(command.name, [this, run]() {
            if (IInfoNavigator *navigator = CurrentInfoNavigator())
                (navigator->*run)();
        });
    }
    OnAction("actFilePrint", [this]() { RunPrintCommand(pcPrint); });
    OnAction("actFilePrintPreview", [this]() { RunPrintCommand(pcPrintPreview); });
    OnAction("actFilePageSetup", [this]() { RunPrintCommand(pcPageSetup); });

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
        OnAction(command.name, [this, run]() { run(m_currentPage); });
    }
    OnAction("actEditFind", [this]() {
        if (m_currentPage)
            m_currentPage->Find();
    });
}

void TMainForm::ConnectInfoActions()
{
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
    OnAction("actActionContactNewEvent", [this]() { NewInfoForSelectedContacts(QStringLiteral("TEvent")); });
    OnAction("actActionContactNewTask", [this]() { NewInfoForSelectedContacts(QStringLiteral("TTask")); });
    OnAction("actActionContactNewDiary", [this]() { NewInfoForSelectedContacts(QStringLiteral("TDiary")); });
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
            if (ICalendarPage *calendar = CurrentCalendarPage())
                calendar->SetViewKind(kind);
        });
    }
    OnAction("actViewCalendarTaskPane", [this]() { ToggleTaskPane(); });
    auto *taskPaneViews = new QActionGroup(this);
    for (const char *name : TaskPaneViewActionNames()) {
        QAction *action = Action(QString::fromLatin1(name));
        taskPaneViews->addAction(action);
        connect(action, &QAction::triggered, this, [this, action]() { SetTaskPaneViewKind(action->data().toInt()); });
    }
    OnAction("actViewCalendarTaskPaneViewIncludeNoEndTimeTasks", [this]() { ToggleNoEndTimeTasks(); });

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
    OnAction("actViewInfoSortAscending", [this]() { RequireInfoView()->SortAllColumns(1); });
    OnAction("actViewInfoSortDescending", [this]() { RequireInfoView()->SortAllColumns(2); });
    OnAction("actViewInfoDetailsShow", [this]() { RequireInfoView()->ToggleShowDetails(); });
    OnAction("actViewInfoDetailsLeft", [this]() { RequireInfoView()->SetShowDetailsAtLeft(true); });
    OnAction("actViewInfoDetailsRight", [this]() { RequireInfoView()->SetShowDetailsAtLeft(false); });
    OnAction("actViewInfoCommentShow", [this]() { RequireInfoView()->ToggleShowComment(); });
    OnAction("actViewInfoCommentLeft", [this]() { RequireInfoView()->SetShowDetailsAtLeft(false); });
    OnAction("actViewInfoCommentRight", [this]() { RequireInfoView()->SetShowDetailsAtLeft(true); });
    OnAction("actViewInfoShowRecordsOfSubFolders", [this]() { RequireInfoView()->ToggleShowRecordsOfSubFolders(); });
    auto *detailsSides = new QActionGroup(this);
    detailsSides->addAction(Action(QStringLiteral("actViewInfoDetailsLeft")));
    detailsSides->addAction(Action(QStringLiteral("actViewInfoDetailsRight")));
    auto *commentSides = new QActionGroup(this);
    commentSides->addAction(Action(QStringLiteral("actViewInfoCommentLeft")));
    commentSides->addAction(Action(QStringLiteral("actViewInfoCommentRight")));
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
    OnAction("actEditInfoCancelLocate", [this]() { CancelLocateOrFilter(); });
    OnAction("actEditInfoCancelFilter", [this]() { CancelLocateOrFilter(); });
}

void TMainForm::ConnectViewActions()
{
    OnAction("actViewReminder", [this]() { ToggleReminder(); });
    QAction *toolbar = Action(QStringLiteral("actViewToolbar"));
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
        TPasswordGeneratorSettings generator = m_settings->PasswordGeneratorSettings();
        TycPasswordGeneratorForm::Execute(generator, this);
        m_settings->SetPasswordGeneratorSettings(generator);
    });
    OnAction("actToolsOptions", [this]() {
        TWorkPageKind kind;
        int infoTypeID;
        GetWorkPageKind(kind, infoTypeID);
        TOptionsForm::ExecuteForWorkPage(kind, CurrentInfoTypeID(), this);
    });
    OnAction("actHelpContents", [this]() {
        TWorkPageKind kind;
        int infoTypeID;
        GetWorkPageKind(kind, infoTypeID);
        THelpManager::ShowHelp(kind, CurrentInfoTypeID());
    });
    OnAction("actHelpTipOfTheDay", [this]() {
        TTipOfTheDayForm::ShowTips(TLocal::GetTipsFileName(), m_settings->TipsOptions(), nullptr);
    });
    OnAction("actHelpCheckForSoftUpdates",
             []() { TCheckForSoftUpdates::CheckOrShowPrompt(TLocal::Instance().GetLatestVerInfoFileURL()); });
    OnAction("actHelpAbout", [this]() { TAboutForm::Execute(this); });
}

// --- menus ---

QMenu *TMainForm::AddMenu(QMenu *parent, const QString &name, const QString &title)
{
    auto *menu = new QMenu(title, this);
    menu->setObjectName(name);
    if (parent)
        parent->addMenu(menu);
    return menu;
}

void TMainForm::CreateMenus()
{
    menuBar()->setObjectName(QStringLiteral("tbMainMenu"));
    CreatePopups();
    CreateFileMenu();

    QMenu *edit = menuBar()->addMenu(QStringLiteral("&Edit"));
    edit->setObjectName(QStringLiteral("smiEdit"));
    AddActions(edit, {Action(QStringLiteral("actEditCut")), Action(QStringLiteral("actEditCopy")),
                      Action(QStringLiteral("actEditPaste")), Action(QStringLiteral("actEditDelete")),
                      Action(QStringLiteral("actEditSelectAll")), nullptr, Action(QStringLiteral("actEditFind"))});
    connect(edit, &QMenu::aboutToShow, this, &TMainForm::alMainUpdate);

    CreateViewMenu();

    m_goMenu = menuBar()->addMenu(QStringLiteral("&Go"));
    m_goMenu->setObjectName(QStringLiteral("smiGo"));
    m_goGroup = new QActionGroup(this);
    const TWorkPageKindInfoDynArray rows = GetWorkPageKindInfos();
    for (qsizetype i = 0; i < rows.size(); ++i) {
        const TWorkPageKindInfo row = rows[i];
        if (i == 2 || row.kind == wpkAdvancedFind)
            m_goMenu->addSeparator();
        QAction *item = m_goMenu->addAction(TShellIcons::Icon(GlyphOfKindRow(row)), row.caption);
        item->setCheckable(true);
        item->setData(int(i));
        m_goGroup->addAction(item);
        connect(item, &QAction::triggered, this, [this, row]() { ShowWorkPageKindInfo(row); });
    }
    connect(m_goMenu, &QMenu::aboutToShow, this, &TMainForm::UpdateGoMenu);

    CreateToolsAndHelpMenus();
}

void TMainForm::CreateFileMenu()
{
    m_fileMenu = menuBar()->addMenu(QStringLiteral("&File"));
    m_fileMenu->setObjectName(QStringLiteral("smiFile"));
    AddActions(m_fileMenu, {Action(QStringLiteral("actFileNew")), Action(QStringLiteral("actFileOpen")),
                            Action(QStringLiteral("actFileSaveAs")), nullptr});
    QMenu *folder = AddMenu(m_fileMenu, QStringLiteral("smiFileFolder"), QStringLiteral("Folder"));
    AddActions(folder, {Action(QStringLiteral("actFileFolderNew")), Action(QStringLiteral("actFileFolderProperties")),
                        Action(QStringLiteral("actFileFolderDelete")), nullptr,
                        Action(QStringLiteral("actFileFolderMoveUp")), Action(QStringLiteral("actFileFolderMoveDown")),
                        Action(QStringLiteral("actFileFolderMoveTo"))});
    connect(folder, &QMenu::aboutToShow, this, &TMainForm::UpdateFolderActions);
    AddActions(m_fileMenu, {nullptr, Action(QStringLiteral("actFilePassword")), nullptr,
                            Action(QStringLiteral("actFilePageSetup")), Action(QStringLiteral("actFilePrint")),
                            Action(QStringLiteral("actFilePrintPreview"))});
    // The recent files go between these two separators.
    m_fileMenu->addSeparator();
    m_recentFilesSeparator = m_fileMenu->addSeparator();
    m_fileMenu->addAction(Action(QStringLiteral("actFileExit")));
}

void TMainForm::CreateViewMenu()
{
    QMenu *view = menuBar()->addMenu(QStringLiteral("&View"));
    view->setObjectName(QStringLiteral("smiView"));
    AddActions(view, {Action(QStringLiteral("actViewReminder")), nullptr, Action(QStringLiteral("actViewToolbar")),
                      Action(QStringLiteral("actViewStatusBar")), nullptr,
                      Action(QStringLiteral("actViewInfoShowRecordsOfSubFolders")),
                      Action(QStringLiteral("actViewInfoFields"))});

    m_sortMenu = AddMenu(nullptr, QStringLiteral("smiViewInfoSort"), QString());
    m_sortBySeparator = m_sortMenu->addSeparator();
    m_sortBySeparator->setObjectName(QStringLiteral("sepitmViewInfoSortBy"));
    AddActions(m_sortMenu, {Action(QStringLiteral("actViewInfoSortAscending")),
                            Action(QStringLiteral("actViewInfoSortDescending"))});
    Action(QStringLiteral("actViewInfoSort"))->setMenu(m_sortMenu);
    view->addAction(Action(QStringLiteral("actViewInfoSort")));

    m_detailsMenu = AddMenu(nullptr, QStringLiteral("smiViewInfoDetails"), QString());
    AddActions(m_detailsMenu, {Action(QStringLiteral("actViewInfoDetailsShow")), nullptr,
                               Action(QStringLiteral("actViewInfoDetailsLeft")),
                               Action(QStringLiteral("actViewInfoDetailsRight"))});
    m_detailsFieldsSeparator = m_detailsMenu->addSeparator();
    m_detailsFieldsSeparator->setObjectName(QStringLiteral("sepitmViewInfoDetailsFields"));
    Action(QStringLiteral("actViewInfoDetails"))->setMenu(m_detailsMenu);
    view->addAction(Action(QStringLiteral("actViewInfoDetails")));

    QMenu *comment = AddMenu(nullptr, QStringLiteral("smiViewInfoComment"), QString());
    AddActions(comment, {Action(QStringLiteral("actViewInfoCommentShow")), nullptr,
                         Action(QStringLiteral("actViewInfoCommentLeft")),
                         Action(QStringLiteral("actViewInfoCommentRight"))});
    Action(QStringLiteral("actViewInfoComment"))->setMenu(comment);
    view->addAction(Action(QStringLiteral("actViewInfoComment")));

    AddActions(view, {nullptr, Action(QStringLiteral("actViewCalendarDay")), Action(QStringLiteral("actViewCalendarWeek")),
                      Action(QStringLiteral("actViewCalendarMonth")), nullptr,
                      Action(QStringLiteral("actViewCalendarTaskPane"))});
    QMenu *taskPaneView = AddMenu(nullptr, QStringLiteral("smiViewCalendarTaskPaneView"), QString());
    for (const char *name : TaskPaneViewActionNames())
        taskPaneView->addAction(Action(QString::fromLatin1(name)));
    taskPaneView->addSeparator();
    taskPaneView->addAction(Action(QStringLiteral("actViewCalendarTaskPaneViewIncludeNoEndTimeTasks")));
    Action(QStringLiteral("actViewCalendarTaskPaneView"))->setMenu(taskPaneView);
    view->addAction(Action(QStringLiteral("actViewCalendarTaskPaneView")));
    connect(view, &QMenu::aboutToShow, this, &TMainForm::UpdateViewActions);
}

void TMainForm::CreateActionsMenu()
{
    m_actionsMenu = menuBar()->addMenu(QStringLiteral("&Actions"));
    m_actionsMenu->setObjectName(QStringLiteral("smiActions"));
    m_newMenu = AddMenu(m_actionsMenu, QStringLiteral("smiActionNew"), QStringLiteral("New"));
    AddActions(m_actionsMenu,
               {nullptr, Action(QStringLiteral("actActionInfoInsert")), Action(QStringLiteral("actActionInfoEdit")),
                Action(QStringLiteral("actActionInfoDelete")), Action(QStringLiteral("actActionInfoUndelete")), nullptr,
                Action(QStringLiteral("actActionInfoCopyTo")), Action(QStringLiteral("actActionInfoFolders")),
                Action(QStringLiteral("actActionInfoCategories")), Action(QStringLiteral("actActionInfoContacts")),
                nullptr, Action(QStringLiteral("actActionContactNewEvent")),
                Action(QStringLiteral("actActionContactNewTask")), Action(QStringLiteral("actActionContactNewDiary")),
                nullptr, Action(QStringLiteral("actActionCalendarToday")),
                Action(QStringLiteral("actActionCalendarGotoDate")), nullptr,
                Action(QStringLiteral("actCalendarViewActionNewEvent")),
                Action(QStringLiteral("actCalendarViewActionNewWholeDayEvent")),
                Action(QStringLiteral("actCalendarViewActionNewRecurrenceEvent")),
                Action(QStringLiteral("actCalendarViewActionNewTask")),
                Action(QStringLiteral("actCalendarViewActionNewDiary"))});
    m_infoActionsMainMenuSeparator = m_actionsMenu->addSeparator();
    m_infoActionsMainMenuSeparator->setObjectName(QStringLiteral("sepitmInfoActionsMainMenu"));
    connect(m_actionsMenu, &QMenu::aboutToShow, this, &TMainForm::UpdateInfoActions);
}

void TMainForm::CreateToolsAndHelpMenus()
{
    QMenu *tools = menuBar()->addMenu(QStringLiteral("&Tools"));
    tools->setObjectName(QStringLiteral("smiTools"));
    AddActions(tools, {Action(QStringLiteral("actToolsAdvancedFind")), nullptr, Action(QStringLiteral("actToolsImport")),
                       Action(QStringLiteral("actToolsExport")), Action(QStringLiteral("actToolsImportHolidays")),
                       nullptr, Action(QStringLiteral("actToolsEmptyAllDeletedInfos")), nullptr,
                       Action(QStringLiteral("actToolsPasswordGenerator")), nullptr,
                       Action(QStringLiteral("actToolsOptions"))});
    CreateActionsMenu();
    QMenu *help = menuBar()->addMenu(QStringLiteral("&Help"));
    help->setObjectName(QStringLiteral("smiHelp"));
    AddActions(help, {Action(QStringLiteral("actHelpContents")), Action(QStringLiteral("actHelpTipOfTheDay")), nullptr,
                      Action(QStringLiteral("actHelpCheckForSoftUpdates")), nullptr,
                      Action(QStringLiteral("actHelpVisitSoftwareWebsite")),
                      Action(QStringLiteral("actHelpSendEmailToAuthor")), nullptr,
                      Action(QStringLiteral("actHelpAbout"))});
}

void TMainForm::CreatePopups()
{
    QMenu *folder = AddMenu(nullptr, QStringLiteral("pmFolder"), QString());
    AddActions(folder, {Action(QStringLiteral("actFileFolderNew")), Action(QStringLiteral("actFileFolderProperties")),
                        Action(QStringLiteral("actFileFolderDelete")), nullptr,
                        Action(QStringLiteral("actFileFolderMoveUp")), Action(QStringLiteral("actFileFolderMoveDown")),
                        Action(QStringLiteral("actFileFolderMoveTo"))});
    connect(folder, &QMenu::aboutToShow, this, &TMainForm::UpdateFolderActions);
    m_factory->SetFolderPopupMenu(folder);

    m_listPopup = AddMenu(nullptr, QStringLiteral("pmInfoViewList"), QString());
    AddActions(m_listPopup,
               {Action(QStringLiteral("actActionInfoInsert")), Action(QStringLiteral("actActionInfoEdit")),
                Action(QStringLiteral("actActionInfoDelete")), Action(QStringLiteral("actActionInfoUndelete")), nullptr,
                Action(QStringLiteral("actActionInfoCopyTo")), Action(QStringLiteral("actActionInfoFolders")),
                Action(QStringLiteral("actActionInfoCategories")), Action(QStringLiteral("actActionInfoContacts")),
                nullptr, Action(QStringLiteral("actActionContactNewEvent")),
                Action(QStringLiteral("actActionContactNewTask")), Action(QStringLiteral("actActionContactNewDiary"))});
    m_infoActionsPopupSeparator = m_listPopup->addSeparator();
    m_infoActionsPopupSeparator->setObjectName(QStringLiteral("sepitmInfoActionsPopup"));
    connect(m_listPopup, &QMenu::aboutToShow, this, &TMainForm::UpdateInfoActions);

    m_detailsPopup = AddMenu(nullptr, QStringLiteral("pmInfoViewDetails"), QString());
    AddActions(m_detailsPopup, {Action(QStringLiteral("actViewInfoDetailsShow")), nullptr,
                                Action(QStringLiteral("actViewInfoDetailsLeft")),
                                Action(QStringLiteral("actViewInfoDetailsRight"))});
    m_popupDetailsFieldsSeparator = m_detailsPopup->addSeparator();
    m_popupDetailsFieldsSeparator->setObjectName(QStringLiteral("sepitmPopupViewInfoDetailsFields"));
    connect(m_detailsPopup, &QMenu::aboutToShow, this, &TMainForm::UpdateViewActions);

    m_trayMenu = AddMenu(nullptr, QStringLiteral("pmTrayIcon"), QString());
    QMenu *trayNew = AddMenu(m_trayMenu, QStringLiteral("smiTrayNew"), QStringLiteral("New"));
    trayNew->menuAction()->setVisible(false);
    AddActions(m_trayMenu, {nullptr, Action(QStringLiteral("actViewMinimize")), Action(QStringLiteral("actViewRestore")),
                            nullptr, Action(QStringLiteral("actHelpContents")), nullptr,
                            Action(QStringLiteral("actFileExit"))});
    connect(m_trayMenu, &QMenu::aboutToShow, this, &TMainForm::UpdateViewActions);

    m_navBarMenu = AddMenu(nullptr, QStringLiteral("pmNavBar"), QString());
    AddActions(m_navBarMenu,
               {Action(QStringLiteral("actNavBarShowMoreButtons")), Action(QStringLiteral("actNavBarShowFewerButtons"))});
}

void TMainForm::BuildNewMenus()
{
    QAction *firstTrayItem = m_trayMenu->actions().value(0);
    for (const TShellInfoType &type : TShellInfoTypes::All()) {
        const QIcon icon = TShellIcons::Icon(TShellIcons::GlyphOfInfoClass(type.className));
        const QString newCaption = FormatArgs(QStringLiteral("New %s"), type.name);
        const std::pair<QMenu *, QString> places[] = {
            {m_newMenu, type.name}, {m_toolbarNewMenu, newCaption}, {m_trayMenu, newCaption}};
        for (const auto &[menu, caption] : places) {
            auto *item = new QAction(icon, caption, menu);
            item->setObjectName(QStringLiteral("itmNew") + type.className.mid(1));
            item->setData(type.className);
            if (menu == m_trayMenu)
                menu->insertAction(firstTrayItem, item);
            else
                menu->addAction(item);
            connect(item, &QAction::triggered, this, [this, item]() { NewInfoItemClick(item); });
        }
    }
}

// --- toolbar and locate box ---

void TMainForm::CreateToolbar()
{
    m_toolbar = addToolBar(QStringLiteral("Toolbar"));
    m_toolbar->setObjectName(QStringLiteral("tbToolbar"));
    m_toolbar->setMovable(false);
    m_toolbar->setIconSize(QSize(16, 16));
    m_toolbar->setToolButtonStyle(Qt::ToolButtonIconOnly);
    m_toolbar->addAction(Action(QStringLiteral("actFileNew")));
    m_toolbar->addAction(Action(QStringLiteral("actFileOpen")));
    m_openDropDown = new QMenu(this);
    m_openDropDown->setObjectName(QStringLiteral("pmRecentFiles"));
    if (auto *open = qobject_cast<QToolButton *>(m_toolbar->widgetForAction(Action(QStringLiteral("actFileOpen"))))) {
        open->setMenu(m_openDropDown);
        open->setPopupMode(QToolButton::MenuButtonPopup);
    }
    m_toolbar->addSeparator();
    m_toolbar->addAction(Action(QStringLiteral("actFilePrint")));
    m_toolbar->addAction(Action(QStringLiteral("actFilePrintPreview")));
    m_toolbar->addSeparator();
    for (const char *name : {"actEditCut", "actEditCopy", "actEditPaste"})
        m_toolbar->addAction(Action(QString::fromLatin1(name)));
    m_toolbar->addSeparator();

    m_toolbarNewMenu = new QMenu(this);
    m_toolbarNewMenu->setObjectName(QStringLiteral("pmToolbarNew"));
    auto *insert = new QToolButton(m_toolbar);
    insert->setObjectName(QStringLiteral("siActionInfoInsertToolbar"));
    insert->setDefaultAction(Action(QStringLiteral("actActionNewInfo")));
    insert->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    insert->setMenu(m_toolbarNewMenu);
    insert->setPopupMode(QToolButton::MenuButtonPopup);
    FollowVisibility(m_toolbar->addWidget(insert), Action(QStringLiteral("actActionNewInfo")));
    for (const char *name : {"actActionInfoEdit", "actActionInfoDelete"}) {
        m_toolbar->addAction(Action(QString::fromLatin1(name)));
        if (auto *button = qobject_cast<QToolButton *>(m_toolbar->widgetForAction(Action(QString::fromLatin1(name)))))
            button->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    }
    CreateLocateBox();
    m_toolbar->addSeparator();
    m_toolbar->addAction(Action(QStringLiteral("actActionCalendarToday")));
    for (const char *name : {"actViewCalendarDay", "actViewCalendarWeek", "actViewCalendarMonth"}) {
        m_toolbar->addAction(Action(QString::fromLatin1(name)));
        if (auto *button = qobject_cast<QToolButton *>(m_toolbar->widgetForAction(Action(QString::fromLatin1(name)))))
            button->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    }
    m_toolbar->addSeparator();
    m_toolbar->addAction(Action(QStringLiteral("actToolsAdvancedFind")));
    if (auto *search = qobject_cast<QToolButton *>(m_toolbar->widgetForAction(Action(QStringLiteral("actToolsAdvancedFind"))))) {
        search->setObjectName(QStringLiteral("itmAdvancedFind"));
        search->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    }
    m_toolbar->addAction(Action(QStringLiteral("actHelpContents")));
    m_toolbar->toggleViewAction()->setVisible(false);
}

void TMainForm::CreateLocateBox()
{
    auto *box = new QWidget(m_toolbar);
    auto *layout = new QHBoxLayout(box);
    layout->setContentsMargins(4, 0, 2, 0);
    layout->setSpacing(4);
    layout->addWidget(new QLabel(QStringLiteral("Locate"), box));
    m_locateBox = new QComboBox(box);
    m_locateBox->setObjectName(QStringLiteral("cbiLocateOrFilterText"));
    m_locateBox->setEditable(true);
    m_locateBox->setInsertPolicy(QComboBox::NoInsert);
    m_locateBox->setFixedWidth(kLocateBoxWidth);
    m_locateBox->setMaxVisibleItems(kLocateBoxItems);
    for (char letter = 'A'; letter <= 'Z'; ++letter)
        m_locateBox->addItem(QString(QLatin1Char(letter)));
    m_locateBox->setCurrentIndex(-1);
    layout->addWidget(m_locateBox);
    m_locateBoxAction = m_toolbar->addWidget(box);
    connect(m_locateBox, &QComboBox::editTextChanged, this, [this](const QString &text) { m_locateText = text; });
    connect(m_locateBox->lineEdit(), &QLineEdit::returnPressed, this, [this]() {
        m_locateText = m_locateBox->currentText();
        RunLocateOrFilter();
    });
    connect(m_locateBox, &QComboBox::activated, this, [this](int index) {
        m_locateText = m_locateBox->itemText(index);
        RunLocateOrFilter();
    });

    m_locateMenu = new QMenu(this);
    m_locateMenu->setObjectName(QStringLiteral("pmLocateOrFilter"));
    AddActions(m_locateMenu, {Action(QStringLiteral("actEditInfoLocate")), Action(QStringLiteral("actEditInfoFilter")),
                              nullptr, Action(QStringLiteral("actEditInfoCancelLocate")),
                              Action(QStringLiteral("actEditInfoCancelFilter"))});
    connect(m_locateMenu, &QMenu::aboutToShow, this, &TMainForm::UpdateLocateFilterButton);
    m_locateButton = new QToolButton(m_toolbar);
    m_locateButton->setObjectName(QStringLiteral("siLocateOrFilter"));
    m_locateButton->setDefaultAction(Action(QStringLiteral("actEditInfoLocateOrFilter")));
    m_locateButton->setToolButtonStyle(Qt::ToolButtonTextOnly);
    m_locateButton->setMenu(m_locateMenu);
    m_locateButton->setPopupMode(QToolButton::MenuButtonPopup);
    FollowVisibility(m_toolbar->addWidget(m_locateButton), Action(QStringLiteral("actEditInfoLocateOrFilter")));
}

void TMainForm::CreateTrayIcon()
{
    m_trayIcon = new TycTrayIcon(this);
    m_trayIcon->setObjectName(QStringLiteral("tiMain"));
    m_trayIcon->setIcon(TShellIcons::Icon(TShellGlyph::Application));
    m_trayIcon->setContextMenu(m_trayMenu);
    connect(m_trayIcon, &QSystemTrayIcon::activated, this,
            [this](QSystemTrayIcon::ActivationReason reason) { OnTrayActivated(int(reason)); });
    if (TycTrayIcon::IsSystemTrayAvailable())
        m_trayIcon->show();
}

// --- what the commands act on ---

IInfoViewPage *TMainForm::CurrentInfoView() const
{
    return dynamic_cast<IInfoViewPage *>(m_currentPage.data());
}

ICalendarPage *TMainForm::CurrentCalendarPage() const
{
    return dynamic_cast<ICalendarPage *>(m_currentPage.data());
}

ICalendarViewAction *TMainForm::CurrentCalendarViewAction() const
{
    return dynamic_cast<ICalendarViewAction *>(m_currentPage.data());
}

IInfoNavigator *TMainForm::CurrentInfoNavigator()
{
    TycNavBarPanel *panel = m_navBar->ActivePanel();
    return panel ? dynamic_cast<IInfoNavigator *>(m_factory->FindNavigatorWidget(panel->objectName())) : nullptr;
}

IInfoViewPage *TMainForm::RequireInfoView() const
{
    IInfoViewPage *view = CurrentInfoView();
    YC_ASSERT(view != nullptr);
    return view;
}

QString TMainForm::CurrentInfoClassName() const
{
    if (IInfoViewPage *view = CurrentInfoView())
        return view->InfoClass().ClassName();
    const bool calendarShown = CurrentCalendarViewAction() || m_shownKind == wpkToday || m_shownKind == wpkCalendar;
    return calendarShown ? QStringLiteral("TEvent") : QStringLiteral("TContact");
}

int TMainForm::CurrentInfoTypeID() const
{
    if (IInfoViewPage *view = CurrentInfoView())
        return view->GetInfoTypeID();
    return TShellInfoTypes::GetInfoTypeID(CurrentInfoClassName());
}

TPrintRange TMainForm::GetPrintRange()
{
    TPrintRange range;
    range.infoTypeID = CurrentInfoTypeID();
    range.folderID = NoneID;
    IInfoViewPage *view = CurrentInfoView();
    if (!view)
        return range;
    if (IInfoNavigator *navigator = CurrentInfoNavigator())
        range.folderID = navigator->GetSelectedFolderID();
    range.dataSet = view->GetDataSet();
    if (TViewSetting *setting = view->GetViewSetting()) {
        view->SaveGridSettingToViewSetting();
        range.gridViewSetting = &setting->GetGridViewSetting();
    }
    return range;
}

IHtmlPrintSystem *TMainForm::GetPrintSystem()
{
    if (!m_printSystem && TShellServices::CreatePrintSystem())
        m_printSystem = TShellServices::CreatePrintSystem()(this);
    return m_printSystem.get();
}

// --- updates ---

void TMainForm::UpdateCategoryVisibility()
{
    TWorkPageBaseForm *page = m_currentPage;
    const bool infoPage = page && page->IsInfoPage();
    const bool contactPage = page && page->IsContactPage();
    const bool calendarPage = page && page->IsCalendarPage();
    const bool calendarActions = CurrentCalendarViewAction() != nullptr;
    for (QAction *action : std::as_const(m_actions)) {
        const QString category = action->property(kCategoryProperty).toString();
        bool visible = true;
        if (category == QLatin1String("EditInfo") || category == QLatin1String("ActionInfo")
            || category == QLatin1String("ViewInfo"))
            visible = infoPage;
        else if (category == QLatin1String("ActionContact"))
            visible = contactPage;
        else if (category == QLatin1String("ActionCalendar") || category == QLatin1String("ViewCalendar"))
            visible = calendarPage;
        else if (category == QLatin1String("CalendarViewAction"))
            visible = calendarActions;
        action->setVisible(visible);
    }
    Action(QStringLiteral("actEditFind"))->setVisible(false);
}

void TMainForm::UpdateActions()
{
    setUpdatesEnabled(false);
    UpdateCategoryVisibility();
    IInfoViewPage *view = CurrentInfoView();
    QAction *newInfo = Action(QStringLiteral("actActionNewInfo"));
    if (view) {
        UpdateInfoViewCaptions(view);
    } else {
        const QString className = CurrentInfoClassName();
        newInfo->setText(FormatArgs(QStringLiteral("New %s"), TypeName(className)));
        newInfo->setIcon(TShellIcons::Icon(TShellIcons::GlyphOfInfoClass(className)));
        newInfo->setVisible(m_currentPage != nullptr);
        m_locateBoxAction->setVisible(false);
        RebuildSortByItems(nullptr);
        RebuildDetailsFieldItems(nullptr, false);
    }
    Action(QStringLiteral("actToolsAdvancedFind"))
        ->setChecked(view && m_currentPage && m_shownKind == wpkAdvancedFind);
    const int position = m_navBar->SplitterPosition();
    Action(QStringLiteral("actNavBarShowMoreButtons"))->setEnabled(position < m_navBar->PanelCount());
    Action(QStringLiteral("actNavBarShowFewerButtons"))->setEnabled(position > 0);
    alMainUpdate();
    UpdateStatusBar();
    setUpdatesEnabled(true);
}

void TMainForm::UpdateInfoViewCaptions(IInfoViewPage *view)
{
    const TInfoClass &infoClass = view->InfoClass();
    const QString content = infoClass.GetContentCaption();
    Action(QStringLiteral("actViewInfoComment"))->setText(content);
    Action(QStringLiteral("actViewInfoCommentShow"))->setText(FormatArgs(QStringLiteral("Show %s"), content));
    const QString newCaption = view->GetNewCaption();
    QAction *newInfo = Action(QStringLiteral("actActionNewInfo"));
    Action(QStringLiteral("actActionInfoInsert"))->setText(newCaption);
    newInfo->setText(newCaption);
    newInfo->setIcon(TShellIcons::Icon(TShellIcons::GlyphOfInfoClass(infoClass.ClassName())));
    newInfo->setVisible(true);
    Action(QStringLiteral("actActionInfoUndelete"))->setVisible(view->IsDeletedView());
    QAction *copyTo = Action(QStringLiteral("actActionInfoCopyTo"));
    copyTo->setVisible(copyTo->isVisible() && view->IsCopyToFolderVisible());
    QAction *folders = Action(QStringLiteral("actActionInfoFolders"));
    folders->setVisible(folders->isVisible() && view->IsFoldersVisible());
    RebuildSortByItems(view);

    const TGeneralViewSettingDefaults layout = infoClass.GetDefaultGeneralViewSetting();
    Action(QStringLiteral("actViewInfoDetails"))->setVisible(layout.AllowToggleShowDetails);
    Action(QStringLiteral("actViewInfoComment"))->setVisible(layout.AllowToggleShowComment);
    RebuildDetailsFieldItems(view, layout.AllowToggleShowDetails && layout.AllowSetShowDetailsFieldRange);
    const bool sides = layout.AllowToggleShowDetails && layout.AllowToggleShowComment;
    for (const char *name :
         {"actViewInfoDetailsLeft", "actViewInfoDetailsRight", "actViewInfoCommentLeft", "actViewInfoCommentRight"})
        Action(QString::fromLatin1(name))->setVisible(sides);
    m_locateText.clear();
    m_locateBox->clearEditText();
    m_locateBoxAction->setVisible(true);
    Action(QStringLiteral("actEditInfoLocateOrFilter"))->setVisible(true);
    UpdateLocateFilterButton();
}

void TMainForm::RebuildSortByItems(IInfoViewPage *view)
{
    qDeleteAll(m_sortByItems);
    m_sortByItems.clear();
    if (!view)
        return;
    QAction *sortBy = Action(QStringLiteral("actViewInfoSortBy"));
    for (const TInfoViewSortColumn &column : view->GetSortColumns()) {
        auto *item = new QAction(column.caption, m_sortMenu);
        item->setObjectName(sortBy->objectName());
        item->setCheckable(true);
        item->setData(column.column);
        m_sortMenu->insertAction(m_sortBySeparator, item);
        connect(item, &QAction::triggered, this, [this, item]() {
            RequireInfoView()->SortByColumn(item->data().toString());
        });
        m_sortByItems.append(item);
    }
}

void TMainForm::RebuildDetailsFieldItems(IInfoViewPage *view, bool show)
{
    qDeleteAll(m_detailsFieldItems);
    m_detailsFieldItems.clear();
    m_detailsFieldsSeparator->setVisible(show);
    m_popupDetailsFieldsSeparator->setVisible(show);
    if (!view || !show)
        return;
    const QStringList ranges = view->GetDetailsFieldRanges();
    for (qsizetype range = 0; range < ranges.size(); ++range) {
        auto *item = new QAction(ranges[range], this);
        item->setObjectName(QStringLiteral("actViewInfoDetailsFields"));
        item->setCheckable(true);
        item->setData(int(range));
        m_detailsFieldsGroup->addAction(item);
        m_detailsMenu->addAction(item);
        m_detailsPopup->addAction(item);
        connect(item, &QAction::triggered, this, [this, item]() {
            RequireInfoView()->SetDetailsFieldRange(item->data().toInt());
        });
        m_detailsFieldItems.append(item);
    }
}

void TMainForm::UpdateInfoActions()
{
    alMainUpdate();
    IInfoViewPage *view = CurrentInfoView();
    const struct
    {
        const char *name;
        bool (IInfoViewPage::*can)() const;
    } commands[] = {
        {"actActionInfoUndelete", &IInfoViewPage::CanUndelete},
        {"actActionInfoCopyTo", &IInfoViewPage::CanCopyToFolder},
        {"actActionInfoFolders", &IInfoViewPage::CanEditFolders},
        {"actActionInfoCategories", &IInfoViewPage::CanEditCategories},
        {"actActionInfoContacts", &IInfoViewPage::CanEditContacts},
    };
    for (const auto &command : commands)
        Action(QString::fromLatin1(command.name))->setEnabled(view && (view->*command.can)());
    const bool contactSelection = view && m_currentPage->IsContactPage() && !view->IsDeletedView()
                                  && view->HasSelection() && TShellServices::NewInfoEditor();
    for (const char *name : {"actActionContactNewEvent", "actActionContactNewTask", "actActionContactNewDiary"})
        Action(QString::fromLatin1(name))->setEnabled(contactSelection);
    const QList<QAction *> menuItems = m_actionsMenu->actions();
    const QList<QAction *> popupItems = m_listPopup->actions();
    if (view) {
        view->BuildInfoActionItems(m_actionsMenu, m_infoActionsMainMenuSeparator);
        view->BuildInfoActionItems(m_listPopup, m_infoActionsPopupSeparator);
    } else {
        for (QMenu *menu : {m_actionsMenu, m_listPopup}) {
            QAction *marker = menu == m_actionsMenu ? m_infoActionsMainMenuSeparator : m_infoActionsPopupSeparator;
            const QList<QAction *> items = menu->actions();
            for (qsizetype i = items.indexOf(marker) + 1; i < items.size(); ++i)
                delete items[i];
        }
    }
}

void TMainForm::UpdateFolderActions()
{
    IInfoNavigator *navigator = CurrentInfoNavigator();
    const struct
    {
        const char *name;
        bool (IInfoNavigator::*can)() const;
    } commands[] = {
        {"actFileFolderNew", &IInfoNavigator::CanNewFolder},
        {"actFileFolderDelete", &IInfoNavigator::CanDeleteFolder},
        {"actFileFolderProperties", &IInfoNavigator::CanEditFolder},
        {"actFileFolderMoveUp", &IInfoNavigator::CanMoveFolderUp},
        {"actFileFolderMoveDown", &IInfoNavigator::CanMoveFolderDown},
        {"actFileFolderMoveTo", &IInfoNavigator::CanMoveFolder},
    };
    for (const auto &command : commands)
        Action(QString::fromLatin1(command.name))->setEnabled(navigator && (navigator->*command.can)());
}

void TMainForm::UpdateViewActions()
{
    IReminderWindow *reminder = TShellServices::ReminderWindow();
    QAction *reminderAction = Action(QStringLiteral("actViewReminder"));
    reminderAction->setEnabled(reminder != nullptr);
    reminderAction->setChecked(reminder && reminder->IsReminderVisible());
    Action(QStringLiteral("actViewToolbar"))->setChecked(m_settings->ShowToolbar());
    Action(QStringLiteral("actViewStatusBar"))->setChecked(m_settings->ShowStatusBar());
    const bool minimized = isMinimized() || !isVisible();
    Action(QStringLiteral("actViewMinimize"))->setEnabled(!minimized);
    Action(QStringLiteral("actViewRestore"))->setEnabled(minimized);

    const TGeneralFileOptions *fileOptions = m_settings->FileOptions();
    QAction *taskPane = Action(QStringLiteral("actViewCalendarTaskPane"));
    taskPane->setEnabled(fileOptions != nullptr);
    taskPane->setChecked(fileOptions && fileOptions->ShowCalendarTaskPane);
    for (const char *name : TaskPaneViewActionNames()) {
        QAction *action = Action(QString::fromLatin1(name));
        action->setEnabled(fileOptions != nullptr);
        action->setChecked(fileOptions && action->data().toInt() == int(fileOptions->CalendarTaskPaneViewKind));
    }
    QAction *noEndTime = Action(QStringLiteral("actViewCalendarTaskPaneViewIncludeNoEndTimeTasks"));
    noEndTime->setEnabled(fileOptions != nullptr);
    noEndTime->setChecked(fileOptions && fileOptions->ShowNoEndTimeTaskInCalendarTaskPane);

    IInfoViewPage *view = CurrentInfoView();
    if (!view)
        return;
    for (QAction *item : std::as_const(m_sortByItems)) {
        const QString column = item->data().toString();
        item->setVisible(view->IsColumnVisible(column) && view->IsColumnSortable(column));
        item->setChecked(view->IsSortedColumn(column));
    }
    const bool sorted = view->GetSortedColumnCount() > 0;
    QAction *ascending = Action(QStringLiteral("actViewInfoSortAscending"));
    QAction *descending = Action(QStringLiteral("actViewInfoSortDescending"));
    ascending->setEnabled(sorted);
    ascending->setChecked(sorted && view->HasSortDirection(1));
    descending->setEnabled(sorted);
    descending->setChecked(sorted && view->HasSortDirection(2));
    for (QAction *item : std::as_const(m_detailsFieldItems))
        item->setChecked(view->IsDetailsFieldRange(item->data().toInt()));

    TViewSetting *setting = view->GetViewSetting();
    const TGeneralViewSetting *general = setting ? &setting->GetGeneralViewSetting() : nullptr;
    const bool atLeft = general && general->ShowDetailsAtLeft;
    Action(QStringLiteral("actViewInfoDetailsShow"))->setChecked(general && general->ShowDetails);
    Action(QStringLiteral("actViewInfoDetailsLeft"))->setChecked(atLeft);
    Action(QStringLiteral("actViewInfoDetailsRight"))->setChecked(general && !atLeft);
    Action(QStringLiteral("actViewInfoCommentShow"))->setChecked(general && general->ShowComment);
    Action(QStringLiteral("actViewInfoCommentLeft"))->setChecked(general && !atLeft);
    Action(QStringLiteral("actViewInfoCommentRight"))->setChecked(atLeft);
    QAction *subFolders = Action(QStringLiteral("actViewInfoShowRecordsOfSubFolders"));
    const bool folderShown = !view->HasFindPane() && view->GetFolderID() != NoneID;
    subFolders->setEnabled(folderShown);
    subFolders->setChecked(folderShown && general && general->ShowRecordsOfSubFolders);
}

void TMainForm::alMainUpdate()
{
    bool can[5] = {};
    TWorkPageBaseForm::GetEditCommandState(m_currentPage, can[0], can[1], can[2], can[3], can[4]);
    const char *names[] = {"actEditCut", "actEditCopy", "actEditPaste", "actEditDelete", "actEditSelectAll"};
    for (int i = 0; i < 5; ++i)
        Action(QString::fromLatin1(names[i]))->setEnabled(can[i]);
    if (IInfoViewPage *view = CurrentInfoView()) {
        Action(QStringLiteral("actActionInfoInsert"))->setEnabled(view->CanNew());
        Action(QStringLiteral("actActionInfoEdit"))->setEnabled(view->CanOpen());
        Action(QStringLiteral("actActionInfoDelete"))->setEnabled(view->CanDelete());
    }
    const int position = m_navBar->SplitterPosition();
    Action(QStringLiteral("actNavBarShowMoreButtons"))->setEnabled(position < m_navBar->PanelCount());
    Action(QStringLiteral("actNavBarShowFewerButtons"))->setEnabled(position > 0);
    UpdateServiceActions();
}

namespace {

// The rich-text control whose editor has the focus: the focused text
// editor is the control's inner editor, so walk up from it.
TycDBRichViewEdit *FocusedRichEditor()
{
    for (QWidget *widget = TUIUtils::GetActiveRichViewEdit(); widget && !widget->isWindow();
         widget = widget->parentWidget()) {
        if (auto *rich = qobject_cast<TycDBRichViewEdit *>(widget))
            return rich;
    }
    return nullptr;
}

} // namespace

void TMainForm::UpdateServiceActions()
{
    // A command whose library is missing is shown but cannot be chosen. The
    // record commands need a page, which exists only while a file is open.
    const bool fileOpen = m_currentPage != nullptr;
    const bool reports = TShellServices::CreatePrintSystem() && TShellServices::BuildReport();
    const bool richEditor = FocusedRichEditor() != nullptr;
    for (const char *name : {"actFilePrint", "actFilePrintPreview"})
        Action(QString::fromLatin1(name))->setEnabled(richEditor || (fileOpen && reports));
    Action(QStringLiteral("actFilePageSetup"))->setEnabled(richEditor || TShellServices::CreatePrintSystem());
    Action(QStringLiteral("actToolsImport"))->setEnabled(fileOpen && TShellServices::ImportRecords());
    Action(QStringLiteral("actToolsExport"))->setEnabled(fileOpen && TShellServices::ExportRecords());
    Action(QStringLiteral("actToolsImportHolidays"))->setEnabled(fileOpen && TShellServices::ImportHolidays());
    Action(QStringLiteral("actToolsEmptyAllDeletedInfos"))->setEnabled(!m_dataFileName.isEmpty());
    Action(QStringLiteral("actViewReminder"))->setEnabled(TShellServices::ReminderWindow() != nullptr);
    const bool editors = fileOpen && TShellServices::NewInfoEditor();
    for (QMenu *menu : {m_newMenu, m_toolbarNewMenu, m_trayMenu}) {
        for (QAction *item : menu->actions()) {
            if (item->data().typeId() == QMetaType::QString)
                item->setEnabled(editors);
        }
    }
    IInfoViewPage *view = CurrentInfoView();
    Action(QStringLiteral("actActionNewInfo"))->setEnabled(view ? view->CanNew() : editors);
}

void TMainForm::UpdateStatusBar()
{
    QString text = QStringLiteral("For help, press F1");
    if (IInfoViewPage *view = CurrentInfoView()) {
        const TDataSet *dataSet = view->GetDataSet();
        text = FormatArgs(QStringLiteral("%d Item(s)"), dataSet ? dataSet->RecordCount() : 0);
    }
    m_statusText->setText(text);
    m_fileLabel->setText(m_dataFileName.isEmpty() ? QStringLiteral("No data file open")
                                                  : QDir::toNativeSeparators(m_dataFileName));
}

void TMainForm::UpdateGoMenu()
{
    const TWorkPageKindInfoDynArray rows = GetWorkPageKindInfos();
    for (QAction *item : m_goGroup->actions()) {
        const TWorkPageKindInfo &row = rows[item->data().toInt()];
        const bool sameType =
            row.kind != wpkInfo || TShellInfoTypes::GetInfoTypeID(row.infoClassName) == m_shownInfoTypeID;
        item->setChecked(m_currentPage && row.kind == m_shownKind && sameType);
    }
}

void TMainForm::CalendarViewKindChanged(TCalendarViewKind kind)
{
    const char *names[] = {"actViewCalendarDay", "actViewCalendarWeek", "actViewCalendarMonth"};
    YC_ASSERT(kind >= cvkDay && kind <= cvkMonth);
    Action(QString::fromLatin1(names[kind]))->setChecked(true);
}

// --- locate and filter ---

void TMainForm::UpdateLocateFilterButton()
{
    IInfoViewPage *view = CurrentInfoView();
    TViewSetting *setting = view ? view->GetViewSetting() : nullptr;
    const bool filter = setting && setting->GetGeneralViewSetting().LocateOrFilterType == loftFilter;
    Action(QStringLiteral("actEditInfoLocate"))->setChecked(!filter);
    Action(QStringLiteral("actEditInfoFilter"))->setChecked(filter);
    Action(QStringLiteral("actEditInfoCancelLocate"))->setVisible(view && !filter);
    Action(QStringLiteral("actEditInfoCancelFilter"))->setVisible(view && filter);
    Action(QStringLiteral("actEditInfoLocateOrFilter"))
        ->setText(filter ? Action(QStringLiteral("actEditInfoFilter"))->text()
                         : Action(QStringLiteral("actEditInfoLocate"))->text());
}

void TMainForm::RunLocateOrFilter()
{
    IInfoViewPage *view = RequireInfoView();
    TViewSetting *setting = view->GetViewSetting();
    const bool filter = setting && setting->GetGeneralViewSetting().LocateOrFilterType == loftFilter;
    LocateOrFilter(filter ? loftFilter : loftLocate);
}

void TMainForm::LocateOrFilter(TLocateOrFilterType kind)
{
    IInfoViewPage *view = RequireInfoView();
    view->LocateOrFilter(kind, m_locateText);
    if (TViewSetting *setting = view->GetViewSetting())
        setting->GetGeneralViewSetting().LocateOrFilterType = kind;
    UpdateLocateFilterButton();
}

void TMainForm::CancelLocateOrFilter()
{
    m_locateBox->clearEditText();
    m_locateText.clear();
    RunLocateOrFilter();
}

// --- record commands ---

void TMainForm::NewInfo(const QString &infoClassName, TShellServices::TNewInfoInit init)
{
    const TShellServices::TNewInfoEditor &editor = TShellServices::NewInfoEditor();
    YC_ASSERT(bool(editor));
    const TInfoClass *infoClass = TInfoClass::FindByClassName(infoClassName);
    YC_ASSERT(infoClass != nullptr);
    const int infoTypeID = TShellInfoTypes::GetInfoTypeID(infoClassName);
    editor(*infoClass, TInfoTypeMgr::Instance().GetRootFolderID(infoTypeID), init);
}

void TMainForm::NewInfoItemClick(QAction *item)
{
    NewInfo(item->data().toString());
}

void TMainForm::RunActionNewInfo()
{
    if (CurrentInfoView()) {
        Action(QStringLiteral("actActionInfoInsert"))->trigger();
        return;
    }
    NewInfo(CurrentInfoClassName());
}

void TMainForm::NewInfoForSelectedContacts(const QString &infoClassName)
{
    // The selection as it is now: the list may change while the editor opens.
    const QList<int> contactIDs = RequireInfoView()->GetSelectedIDs();
    NewInfo(infoClassName, [infoClassName, contactIDs](TInfoObject &record) {
        YC_ASSERT(record.InfoClass().ClassName() == infoClassName);
        for (const int id : contactIDs)
            record.GetContacts().Add(id, TDomainObject::GetDisplayNameOf(QStringLiteral("TContact"), id));
    });
}

void TMainForm::RunPrintCommand(TPrintCommand command)
{
    if (TycDBRichViewEdit *editor = FocusedRichEditor()) {
        switch (command) {
        case pcPrint: editor->Print(); break;
        case pcPrintPreview: editor->PrintPreview(); break;
        case pcPageSetup: editor->PageSetup(); break;
        }
        return;
    }
    IHtmlPrintSystem *printSystem = GetPrintSystem();
    if (!printSystem)
        return;
    if (command == pcPageSetup) {
        printSystem->PageSetup();
        return;
    }
    const TShellServices::TBuildReport &buildReport = TShellServices::BuildReport();
    if (!buildReport || !m_currentPage)
        return;
    const QString reportFile = buildReport(*printSystem, GetPrintRange(), this);
    if (reportFile.isEmpty())
        return;
    if (command == pcPrint)
        printSystem->Print();
    else
        printSystem->PrintPreview();
}

void TMainForm::ImportRecords()
{
    const TShellServices::TImportRecords &import = TShellServices::ImportRecords();
    if (!import)
        return;
    const QString className = CurrentInfoClassName();
    const int infoTypeID = CurrentInfoTypeID();
    int folderID = NoneID;
    if (CurrentInfoView()) {
        if (IInfoNavigator *navigator = CurrentInfoNavigator())
            folderID = navigator->GetSelectedFolderID();
    }
    if (folderID == NoneID)
        folderID = TInfoTypeMgr::Instance().GetRootFolderID(infoTypeID);
    if (!import(infoTypeID, folderID, this))
        return;
    if (m_currentPage)
        m_currentPage->Refresh();
    if (className == QLatin1String("TStickyNote") && TShellServices::ReloadDesktopNotes())
        TShellServices::ReloadDesktopNotes()();
}

void TMainForm::ExportRecords()
{
    if (const TShellServices::TExportRecords &exportRecords = TShellServices::ExportRecords())
        exportRecords(GetPrintRange(), this);
}

void TMainForm::ImportHolidays()
{
    const TShellServices::TImportHolidays &importHolidays = TShellServices::ImportHolidays();
    if (!importHolidays)
        return;
    bool imported = false;
    if (!importHolidays(this, imported))
        return;
    if (CurrentInfoClassName() == QLatin1String("TEvent") && m_currentPage)
        m_currentPage->Refresh();
    if (imported)
        TReminder::Instance()->Refresh();
}

void TMainForm::EmptyRecycleBin()
{
    if (!TMsgBoxUtils::AskYesNo(QStringLiteral("Do you want to empty recycle bin?"), 2, this))
        return;
    if (!TRecycleBinManager::EmptyAll())
        return;
    if (IInfoViewPage *view = CurrentInfoView(); view && view->IsDeletedView())
        m_currentPage->Refresh();
}

// --- view commands ---

void TMainForm::ToggleReminder()
{
    IReminderWindow *reminder = TShellServices::ReminderWindow();
    if (!reminder)
        return;
    if (reminder->IsReminderVisible())
        reminder->HideReminder();
    else
        reminder->ShowReminder();
    Action(QStringLiteral("actViewReminder"))->setChecked(reminder->IsReminderVisible());
}

void TMainForm::ToggleTaskPane()
{
    TGeneralFileOptions *options = m_settings->FileOptions();
    if (!options)
        return;
    options->ShowCalendarTaskPane = !options->ShowCalendarTaskPane;
    m_settings->SaveFileOptions();
    if (ICalendarPage *calendar = CurrentCalendarPage())
        calendar->UpdateTaskPaneVisible();
    Action(QStringLiteral("actViewCalendarTaskPane"))->setChecked(options->ShowCalendarTaskPane);
}

void TMainForm::SetTaskPaneViewKind(int kind)
{
    TGeneralFileOptions *options = m_settings->FileOptions();
    if (!options)
        return;
    options->CalendarTaskPaneViewKind = TCalendarTaskPaneViewKind(kind);
    m_settings->SaveFileOptions();
    if (ICalendarPage *calendar = CurrentCalendarPage())
        calendar->RefreshTaskPane();
}

void TMainForm::ToggleNoEndTimeTasks()
{
    TGeneralFileOptions *options = m_settings->FileOptions();
    if (!options)
        return;
    options->ShowNoEndTimeTaskInCalendarTaskPane = !options->ShowNoEndTimeTaskInCalendarTaskPane;
    m_settings->SaveFileOptions();
    if (ICalendarPage *calendar = CurrentCalendarPage())
        calendar->RefreshTaskPane();
}

void TMainForm::ToggleAdvancedFind()
{
    TWorkPageKind kind;
    int infoTypeID;
    GetWorkPageKind(kind, infoTypeID);
    ShowWorkPageOfKind(kind == wpkAdvancedFind ? wpkInfo : wpkAdvancedFind, infoTypeID);
    UpdateActions();
}

// --- tray and minimising ---

void TMainForm::RestoreApplication()
{
    if (!isVisible())
        show();
    setWindowState((windowState() & ~Qt::WindowMinimized) | Qt::WindowActive);
    raise();
    activateWindow();
}

void TMainForm::OnTrayActivated(int reason)
{
    if (reason != QSystemTrayIcon::Trigger)
        return;
    if (isMinimized() || !isVisible())
        RestoreApplication();
    else
        showMinimized();
}

void TMainForm::changeEvent(QEvent *event)
{
    QMainWindow::changeEvent(event);
    if (event->type() != QEvent::WindowStateChange || !isMinimized() || !m_hideOnMinimize)
        return;
    // Without a tray a hidden window could not be reached again: it stays
    // minimised on the task bar. A tray that appeared after the start takes
    // the icon now.
    if (!TycTrayIcon::IsSystemTrayAvailable())
        return;
    m_trayIcon->show();
    QTimer::singleShot(0, this, &QWidget::hide);
}

void TMainForm::OptionsChanged(quint8 kinds)
{
    if (kinds & ockGeneral)
        m_hideOnMinimize = m_settings->MinimizeToSystemTray();
}
