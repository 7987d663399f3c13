// The main window's menus, popups, toolbar, locate box and tray icon, built
// from the action list.

#include "MainForm.h"

#include "HeLostAndFoundExport.h"
#include "MainFormActionTable.h"
#include "ShellIcons.h"
#include "ShellInfoTypes.h"
#include "util/ycFormat.h"
#include "widgets/ycPackControls.h"
#include "NavigatorFactory.h"

#include <QActionGroup>
#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QSystemTrayIcon>
#include <QToolBar>
#include <QToolButton>

namespace {

// Width of the combo box alone, in pixels; the "Locate" label beside it is not included.
constexpr int kLocateBoxWidth = 120;
// Matches the 26 letters, A to Z, that CreateLocateBox adds, so the open list can show all of them
// without scrolling. Change both together.
constexpr int kLocateBoxItems = 26;

// Picks the icon for a row of the Go menu. Four page kinds have a glyph of their own.
TShellGlyph GlyphOfKindRow(const TWorkPageKindInfo &row)
{
    switch (row.kind) {
    case wpkToday: return TShellGlyph::Today;
    case wpkCalendar: return TShellGlyph::Calendar;
    case wpkAdvancedFind: return TShellGlyph::Search;
    case wpkRecycleBin: return TShellGlyph::RecycleBin;
    // All other kinds take the glyph of the info class they show, the same lookup BuildNewMenus
    // uses, so a type has one icon in both places.
    default: return TShellIcons::GlyphOfInfoClass(row.infoClassName);
    }
}

// A toolbar widget is shown or hidden with the command it runs.
void FollowVisibility(QAction *widgetAction, QAction *command)
{
    // visibleChanged reports later changes only, so the starting state has to be copied by hand.
    widgetAction->setVisible(command->isVisible());
    // widgetAction is the context object, so Qt drops the connection when it is destroyed. The
    // command pointer is used only while the command itself is emitting, so it is valid there.
    QObject::connect(command, &QAction::visibleChanged, widgetAction,
                     [widgetAction, command]() { widgetAction->setVisible(command->isVisible()); });
}

// Appends in list order. A null entry stands for a separator, so an action pointer that is null by
// mistake appears as a separator line and raises no error.
void AddActions(QMenu *menu, std::initializer_list<QAction *> actions)
{
    // The menu does not take ownership of actions added this way, which is why one action can sit
    // in the menu bar, a popup and the toolbar and keep the same state in each.
    for (QAction *action : actions) {
        if (action)
            menu->addAction(action);
        else
            menu->addSeparator();
    }
}

} // namespace

// --- menus ---

QMenu *TMainForm::AddMenu(QMenu *parent, const QString &name, const QString &title)
{
    // The form owns the menu even when it has a parent menu, because addMenu(QMenu *) does not
    // take ownership. Without a parent the menu is attached to nothing until a caller shows it or
    // hands it to an action with setMenu.
    auto *menu = new QMenu(title, this);
    menu->setObjectName(name);
    if (parent)
        parent->addMenu(menu);
    return menu;
}

// Builds the popups first, then the menu bar from left to right: File, Edit, View, Go, Tools,
// Actions, Help. Each addMenu appends, so the order of the calls is the order on screen. The
// actions must already exist, because the helpers look them up by name and some results are
// dereferenced at once.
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
    // aboutToShow fires before the menu is drawn, so the states set by the slot are the ones the
    // user sees.
    connect(edit, &QMenu::aboutToShow, this, &TMainForm::alMainUpdate);

    CreateViewMenu();

    m_goMenu = menuBar()->addMenu(QStringLiteral("&Go"));
    m_goMenu->setObjectName(QStringLiteral("smiGo"));
    // An action group is exclusive by default: checking one page item unchecks the one checked
    // before.
    m_goGroup = new QActionGroup(this);
    const TWorkPageKindInfoDynArray rows = GetWorkPageKindInfos();
    for (qsizetype i = 0; i < rows.size(); ++i) {
        // A copy, which the lambda below copies again. The rows array is local and gone by the
        // time an item is clicked, so a reference would dangle.
        const TWorkPageKindInfo row = rows[i];
        // One line goes before the third row, setting off the first two, and one before the
        // advanced find row. If that row is itself the third, the single test still adds just one
        // separator.
        if (i == 2 || row.kind == wpkAdvancedFind)
            m_goMenu->addSeparator();
        QAction *item = m_goMenu->addAction(TShellIcons::Icon(GlyphOfKindRow(row)), row.caption);
        item->setCheckable(true);
        // The row's index in the list as it was when the menu was built. The click handler does
        // not need it, since it carries the row itself.
        item->setData(int(i));
        m_goGroup->addAction(item);
        connect(item, &QAction::triggered, this, [this, row]() { ShowWorkPageKindInfo(row); });
    }
    connect(m_goMenu, &QMenu::aboutToShow, this, &TMainForm::UpdateGoMenu);

    // Also adds the Actions menu, which has to land between Tools and Help.
    CreateToolsAndHelpMenus();
}

// Fills the menu in three steps, because the Folder submenu is appended where AddMenu is called
// and so must be created between the two action lists.
void TMainForm::CreateFileMenu()
{
    m_fileMenu = menuBar()->addMenu(QStringLiteral("&File"));
    m_fileMenu->setObjectName(QStringLiteral("smiFile"));
    // The closing null puts a line above the Folder submenu; the opening null of the next list
    // puts one below it.
    AddActions(m_fileMenu, {Action(QStringLiteral("actFileNew")), Action(QStringLiteral("actFileOpen")),
                            Action(QStringLiteral("actFileSaveAs")), nullptr});
    QMenu *folder = AddMenu(m_fileMenu, QStringLiteral("smiFileFolder"), QStringLiteral("Folder"));
    AddActions(folder, {Action(QStringLiteral("actFileFolderNew")), Action(QStringLiteral("actFileFolderProperties")),
                        Action(QStringLiteral("actFileFolderDelete")), nullptr,
                        Action(QStringLiteral("actFileFolderMoveUp")), Action(QStringLiteral("actFileFolderMoveDown")),
                        Action(QStringLiteral("actFileFolderMoveTo"))});
    // Submenus emit their own aboutToShow, so the folder actions are refreshed when this submenu
    // opens. The pmFolder popup holds the same actions and uses the same slot.
    connect(folder, &QMenu::aboutToShow, this, &TMainForm::UpdateFolderActions);
    AddActions(m_fileMenu, {nullptr, Action(QStringLiteral("actFilePassword")),
                            Action(QLatin1String(THeLostAndFoundExport::ActionName)), nullptr,
                            Action(QStringLiteral("actFilePageSetup")), Action(QStringLiteral("actFilePrint")),
                            Action(QStringLiteral("actFilePrintPreview"))});
    // The recent files go between these two separators.
    m_fileMenu->addSeparator();
    // Kept as the anchor for inserting before it. While nothing lies between the two separators,
    // QMenu collapses them into one line by default, so an empty list leaves no double rule.
    m_recentFilesSeparator = m_fileMenu->addSeparator();
    m_fileMenu->addAction(Action(QStringLiteral("actFileExit")));
}

// The submenus here hang on actions: each menu is made without a parent and given to its action
// with setMenu, and then the action is added to View. The item's text, icon and enabled state
// therefore come from the action, and the menu's own title can stay empty.
void TMainForm::CreateViewMenu()
{
    QMenu *view = menuBar()->addMenu(QStringLiteral("&View"));
    view->setObjectName(QStringLiteral("smiView"));
    AddActions(view, {Action(QStringLiteral("actViewReminder")), nullptr, Action(QStringLiteral("actViewToolbar")),
                      Action(QStringLiteral("actViewStatusBar")), nullptr,
                      Action(QStringLiteral("actViewInfoShowRecordsOfSubFolders")),
                      Action(QStringLiteral("actViewInfoFields"))});

    m_sortMenu = AddMenu(nullptr, QStringLiteral("smiViewInfoSort"), QString());
    // First in the menu, so entries inserted before it appear above the ascending and descending
    // choices. While it has nothing above it, QMenu hides it, as it does any leading separator by
    // default.
    m_sortBySeparator = m_sortMenu->addSeparator();
    m_sortBySeparator->setObjectName(QStringLiteral("sepitmViewInfoSortBy"));
    AddActions(m_sortMenu, {Action(QStringLiteral("actViewInfoSortAscending")),
                            Action(QStringLiteral("actViewInfoSortDescending"))});
    // setMenu does not take ownership; the menu still belongs to the form. The action is
    // dereferenced without a check, so it must be in the action list by now.
    Action(QStringLiteral("actViewInfoSort"))->setMenu(m_sortMenu);
    view->addAction(Action(QStringLiteral("actViewInfoSort")));

    m_detailsMenu = AddMenu(nullptr, QStringLiteral("smiViewInfoDetails"), QString());
    AddActions(m_detailsMenu, {Action(QStringLiteral("actViewInfoDetailsShow")), nullptr,
                               Action(QStringLiteral("actViewInfoDetailsLeft")),
                               Action(QStringLiteral("actViewInfoDetailsRight"))});
    // Last item at this point, so entries appended later fall below it. With none there, the
    // trailing separator is not drawn.
    m_detailsFieldsSeparator = m_detailsMenu->addSeparator();
    m_detailsFieldsSeparator->setObjectName(QStringLiteral("sepitmViewInfoDetailsFields"));
    Action(QStringLiteral("actViewInfoDetails"))->setMenu(m_detailsMenu);
    view->addAction(Action(QStringLiteral("actViewInfoDetails")));

    // Held in a local only, as nothing is inserted into it after this method. The form keeps it
    // alive.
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
    // The names come from TaskPaneViewActionNames instead of being repeated here, so that list
    // decides which views appear and in what order.
    for (const char *name : TaskPaneViewActionNames())
        taskPaneView->addAction(Action(QString::fromLatin1(name)));
    taskPaneView->addSeparator();
    taskPaneView->addAction(Action(QStringLiteral("actViewCalendarTaskPaneViewIncludeNoEndTimeTasks")));
    Action(QStringLiteral("actViewCalendarTaskPaneView"))->setMenu(taskPaneView);
    view->addAction(Action(QStringLiteral("actViewCalendarTaskPaneView")));
    // One connection covers the submenus reached from here too, since View has to open before any
    // of them can.
    connect(view, &QMenu::aboutToShow, this, &TMainForm::UpdateViewActions);
}

void TMainForm::CreateActionsMenu()
{
    m_actionsMenu = menuBar()->addMenu(QStringLiteral("&Actions"));
    m_actionsMenu->setObjectName(QStringLiteral("smiActions"));
    // Empty for now; BuildNewMenus adds one item for each info type.
    m_newMenu = AddMenu(m_actionsMenu, QStringLiteral("smiActionNew"), QStringLiteral("New"));
    // The leading null separates the New submenu from the record commands below it.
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
    // Marks the end of the fixed commands. The list popup has a separator of its own,
    // m_infoActionsPopupSeparator, because each menu needs a separate anchor.
    m_infoActionsMainMenuSeparator = m_actionsMenu->addSeparator();
    m_infoActionsMainMenuSeparator->setObjectName(QStringLiteral("sepitmInfoActionsMainMenu"));
    connect(m_actionsMenu, &QMenu::aboutToShow, this, &TMainForm::UpdateInfoActions);
}

// Adds three menus to the bar, not two: CreateActionsMenu is called in the middle so that Actions
// stands between Tools and Help.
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

// Makes the context menus, which are owned by the form and attached to no menu bar entry.
// CreateTrayIcon and BuildNewMenus use m_trayMenu, so this must run before either of them.
void TMainForm::CreatePopups()
{
    QMenu *folder = AddMenu(nullptr, QStringLiteral("pmFolder"), QString());
    AddActions(folder, {Action(QStringLiteral("actFileFolderNew")), Action(QStringLiteral("actFileFolderProperties")),
                        Action(QStringLiteral("actFileFolderDelete")), nullptr,
                        Action(QStringLiteral("actFileFolderMoveUp")), Action(QStringLiteral("actFileFolderMoveDown")),
                        Action(QStringLiteral("actFileFolderMoveTo"))});
    connect(folder, &QMenu::aboutToShow, this, &TMainForm::UpdateFolderActions);
    // Hands the folder menu to the factory, so m_factory must be set before the menus are created.
    m_factory->SetFolderPopupMenu(folder);

    // Repeats the record and contact commands of the Actions menu but leaves out the calendar
    // ones. The QAction objects are shared, so UpdateInfoActions serves both menus.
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

    // Same choices as the details submenu of View. This one opens by itself, without View being
    // shown first, so it needs its own connection to UpdateViewActions.
    m_detailsPopup = AddMenu(nullptr, QStringLiteral("pmInfoViewDetails"), QString());
    AddActions(m_detailsPopup, {Action(QStringLiteral("actViewInfoDetailsShow")), nullptr,
                                Action(QStringLiteral("actViewInfoDetailsLeft")),
                                Action(QStringLiteral("actViewInfoDetailsRight"))});
    m_popupDetailsFieldsSeparator = m_detailsPopup->addSeparator();
    m_popupDetailsFieldsSeparator->setObjectName(QStringLiteral("sepitmPopupViewInfoDetailsFields"));
    connect(m_detailsPopup, &QMenu::aboutToShow, this, &TMainForm::UpdateViewActions);

    m_trayMenu = AddMenu(nullptr, QStringLiteral("pmTrayIcon"), QString());
    QMenu *trayNew = AddMenu(m_trayMenu, QStringLiteral("smiTrayNew"), QStringLiteral("New"));
    // The submenu is hidden because BuildNewMenus puts the "New ..." items straight into the tray
    // menu. Its hidden entry remains the first action there and serves as the insertion point, so
    // removing it would move the new items below the separator that follows.
    trayNew->menuAction()->setVisible(false);
    // The leading null divides the new-item entries from the window commands.
    AddActions(m_trayMenu, {nullptr, Action(QStringLiteral("actViewMinimize")), Action(QStringLiteral("actViewRestore")),
                            nullptr, Action(QStringLiteral("actHelpContents")), nullptr,
                            Action(QStringLiteral("actFileExit"))});
    connect(m_trayMenu, &QMenu::aboutToShow, this, &TMainForm::UpdateViewActions);

    m_navBarMenu = AddMenu(nullptr, QStringLiteral("pmNavBar"), QString());
    AddActions(m_navBarMenu,
               {Action(QStringLiteral("actNavBarShowMoreButtons")), Action(QStringLiteral("actNavBarShowFewerButtons"))});
}

// Adds one item for each info type to the Actions menu, the toolbar's drop-down and the tray menu.
// It needs both CreateMenus and CreateToolbar to have run, as they create the three target menus.
// Nothing is cleared first, so a second call would add every item again.
void TMainForm::BuildNewMenus()
{
    // Read once, before the loop changes the menu. Inserting each item before this same action
    // keeps the type order: A then B gives A, B, anchor. Reading it anew each time would give B,
    // A. If the menu were empty, value(0) would be null and insertAction would append.
    QAction *firstTrayItem = m_trayMenu->actions().value(0);
    for (const TShellInfoType &type : TShellInfoTypes::All()) {
        const QIcon icon = TShellIcons::Icon(TShellIcons::GlyphOfInfoClass(type.className));
        // The toolbar and tray items stand without a "New" heading, so their captions carry the
        // word: a type named Task gives "New Task". Under the New submenu the plain name is
        // enough.
        const QString newCaption = FormatArgs(QStringLiteral("New %s"), type.name);
        const std::pair<QMenu *, QString> places[] = {
            {m_newMenu, type.name}, {m_toolbarNewMenu, newCaption}, {m_trayMenu, newCaption}};
        for (const auto &[menu, caption] : places) {
            // Each menu gets its own QAction, since the captions differ; the menu is the parent
            // and deletes it.
            auto *item = new QAction(icon, caption, menu);
            // mid(1) drops the first letter of the class name, so TEvent would give itmNewEvent.
            // The three items of one type share this name, so a search by name must start from the
            // right menu.
            item->setObjectName(QStringLiteral("itmNew") + type.className.mid(1));
            // The full class name, first letter included, travels with the item that
            // NewInfoItemClick receives.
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
    // The default for buttons the toolbar makes. The text-beside-icon exceptions below must come
    // after it, because a later change of the toolbar's style is passed on to those buttons and
    // would undo them.
    m_toolbar->setToolButtonStyle(Qt::ToolButtonIconOnly);
    m_toolbar->addAction(Action(QStringLiteral("actFileNew")));
    m_toolbar->addAction(Action(QStringLiteral("actFileOpen")));
    // Starts empty; it is the arrow menu of the Open button.
    m_openDropDown = new QMenu(this);
    m_openDropDown->setObjectName(QStringLiteral("pmRecentFiles"));
    // The toolbar creates this button in addAction, so it can be fetched only afterwards. The cast
    // gives null if there is no tool button for the action, and then the drop-down is left off.
    if (auto *open = qobject_cast<QToolButton *>(m_toolbar->widgetForAction(Action(QStringLiteral("actFileOpen"))))) {
        open->setMenu(m_openDropDown);
        // Splits the button: the main part runs the command and the arrow opens the menu.
        open->setPopupMode(QToolButton::MenuButtonPopup);
    }
    m_toolbar->addSeparator();
    m_toolbar->addAction(Action(QStringLiteral("actFilePrint")));
    m_toolbar->addAction(Action(QStringLiteral("actFilePrintPreview")));
    m_toolbar->addSeparator();
    for (const char *name : {"actEditCut", "actEditCopy", "actEditPaste"})
        m_toolbar->addAction(Action(QString::fromLatin1(name)));
    m_toolbar->addSeparator();

    // Must exist before BuildNewMenus, which fills it.
    m_toolbarNewMenu = new QMenu(this);
    m_toolbarNewMenu->setObjectName(QStringLiteral("pmToolbarNew"));
    auto *insert = new QToolButton(m_toolbar);
    insert->setObjectName(QStringLiteral("siActionInfoInsertToolbar"));
    // Gives the button the text, icon and enabled state of the action and runs it on a click.
    insert->setDefaultAction(Action(QStringLiteral("actActionNewInfo")));
    insert->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    insert->setMenu(m_toolbarNewMenu);
    insert->setPopupMode(QToolButton::MenuButtonPopup);
    // addWidget wraps the button in a new QAction, and a toolbar widget is shown or hidden through
    // that wrapper. Hiding the command alone would leave the button in place.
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
        // Names the button itself, not the action, so the widget can be found by this name.
        search->setObjectName(QStringLiteral("itmAdvancedFind"));
        search->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    }
    m_toolbar->addAction(Action(QStringLiteral("actHelpContents")));
    // QMainWindow lists this action in its built-in context menu for toolbars; hiding it keeps the
    // toolbar out of that menu.
    m_toolbar->toggleViewAction()->setVisible(false);
}

// Builds the text box and the split button beside it. Typing only stores the text in m_locateText;
// Enter or a pick from the list stores it and then calls RunLocateOrFilter.
void TMainForm::CreateLocateBox()
{
    auto *box = new QWidget(m_toolbar);
    auto *layout = new QHBoxLayout(box);
    layout->setContentsMargins(4, 0, 2, 0);
    layout->setSpacing(4);
    layout->addWidget(new QLabel(QStringLiteral("Locate"), box));
    m_locateBox = new QComboBox(box);
    m_locateBox->setObjectName(QStringLiteral("cbiLocateOrFilterText"));
    // Also creates the line edit that the returnPressed connection below relies on; without it
    // lineEdit() would be null.
    m_locateBox->setEditable(true);
    // Otherwise Enter would add the typed text to the list of letters.
    m_locateBox->setInsertPolicy(QComboBox::NoInsert);
    m_locateBox->setFixedWidth(kLocateBoxWidth);
    m_locateBox->setMaxVisibleItems(kLocateBoxItems);
    for (char letter = 'A'; letter <= 'Z'; ++letter)
        m_locateBox->addItem(QString(QLatin1Char(letter)));
    // Adding the first item to an empty combo box selects it, so without this the box would start
    // with "A". It is done before the signals are connected, so m_locateText is not touched.
    m_locateBox->setCurrentIndex(-1);
    layout->addWidget(m_locateBox);
    // The wrapper action stands for the label and the box together, so both are shown or hidden
    // through it.
    m_locateBoxAction = m_toolbar->addWidget(box);
    connect(m_locateBox, &QComboBox::editTextChanged, this, [this](const QString &text) { m_locateText = text; });
    connect(m_locateBox->lineEdit(), &QLineEdit::returnPressed, this, [this]() {
        m_locateText = m_locateBox->currentText();
        RunLocateOrFilter();
    });
    // activated fires for a choice by the user, even of the letter already shown, and not for
    // setCurrentIndex calls made by code. The text is read by index, so it does not depend on the
    // edit field.
    connect(m_locateBox, &QComboBox::activated, this, [this](int index) {
        m_locateText = m_locateBox->itemText(index);
        RunLocateOrFilter();
    });

    m_locateMenu = new QMenu(this);
    m_locateMenu->setObjectName(QStringLiteral("pmLocateOrFilter"));
    AddActions(m_locateMenu, {Action(QStringLiteral("actEditInfoLocate")), Action(QStringLiteral("actEditInfoFilter")),
                              nullptr, Action(QStringLiteral("actEditInfoCancelLocate")),
                              Action(QStringLiteral("actEditInfoCancelFilter"))});
    // The menu offers locating, filtering and cancelling either; the update runs before it opens.
    connect(m_locateMenu, &QMenu::aboutToShow, this, &TMainForm::UpdateLocateFilterButton);
    m_locateButton = new QToolButton(m_toolbar);
    m_locateButton->setObjectName(QStringLiteral("siLocateOrFilter"));
    // The button's caption is the action's text, so changing that text changes the button.
    m_locateButton->setDefaultAction(Action(QStringLiteral("actEditInfoLocateOrFilter")));
    m_locateButton->setToolButtonStyle(Qt::ToolButtonTextOnly);
    m_locateButton->setMenu(m_locateMenu);
    m_locateButton->setPopupMode(QToolButton::MenuButtonPopup);
    // Ties only the button to the command. The text box has its own wrapper, m_locateBoxAction,
    // and does not follow it here.
    FollowVisibility(m_toolbar->addWidget(m_locateButton), Action(QStringLiteral("actEditInfoLocateOrFilter")));
}

// Needs the tray menu from CreatePopups. The icon does not own that menu; both belong to the form.
void TMainForm::CreateTrayIcon()
{
    m_trayIcon = new TycTrayIcon(this);
    m_trayIcon->setObjectName(QStringLiteral("tiMain"));
    m_trayIcon->setIcon(TShellIcons::Icon(TShellGlyph::Application));
    m_trayIcon->setContextMenu(m_trayMenu);
    connect(m_trayIcon, &QSystemTrayIcon::activated, this,
            [this](QSystemTrayIcon::ActivationReason reason) { OnTrayActivated(int(reason)); });
    // On a desktop without a system tray the object still exists, so m_trayIcon is not null, but
    // the icon is never shown here.
    if (TycTrayIcon::IsSystemTrayAvailable())
        m_trayIcon->show();
}
