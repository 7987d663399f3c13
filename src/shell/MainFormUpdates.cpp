// The updates that decide which of the main window's commands are shown,
// enabled and checked, and what its captions, status bar and Go menu say.

#include "MainForm.h"

#include "InfoNavigator.h"
#include "InfoViewPage.h"
#include "MainFormActionTable.h"
#include "ShellIcons.h"
#include "ShellInfoTypes.h"
#include "WorkPageBaseForm.h"
#include "db/ycDataSet.h"
#include "util/ycException.h"
#include "util/ycFormat.h"
#include "ycInfoClass.h"
#include "ycViewSetting.h"
#include "ycNavBar.h"

#include <QActionGroup>
#include <QComboBox>
#include <QDir>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QStatusBar>

namespace {

// The singular name of a record class name ("Contact").
QString TypeName(const QString &className)
{
    // A class name with no entry in the type table is returned unchanged, so captions built from
    // it still name something.
    const TShellInfoType *type = TShellInfoTypes::FindByClassName(className);
    return type ? type->name : className;
}

} // namespace

// --- updates ---

void TMainForm::UpdateCategoryVisibility()
{
    // Both the page and its kind may be missing: with no page the three page flags are false, and
    // the categories that depend on them are hidden.
    TWorkPageBaseForm *page = m_currentPage;
    const bool infoPage = page && page->IsInfoPage();
    const bool contactPage = page && page->IsContactPage();
    const bool calendarPage = page && page->IsCalendarPage();
    const bool calendarActions = CurrentCalendarViewAction() != nullptr;
    // Each action names its category in a dynamic property. A category that no branch below
    // mentions stays visible whatever page is shown.
    for (QAction *action : std::as_const(m_actions)) {
        const QString category = action->property(kActionCategoryProperty).toString();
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
        // This overwrites whatever visibility the action had, so code that narrows it further,
        // such as UpdateInfoViewCaptions, has to run after this pass.
        action->setVisible(visible);
    }
    // Hidden whatever its category says. It comes after the loop because the loop could show it
    // again.
    Action(QStringLiteral("actEditFind"))->setVisible(false);
}

// The full refresh. Visibility by category comes first, then the captions and items of the current
// view, then the enabled states through alMainUpdate, and the status bar last.
void TMainForm::UpdateActions()
{
    // Painting is held back so that the many small changes appear in one step. A return added
    // before the matching call at the end would leave the window without repaints.
    setUpdatesEnabled(false);
    UpdateCategoryVisibility();
    IInfoViewPage *view = CurrentInfoView();
    QAction *newInfo = Action(QStringLiteral("actActionNewInfo"));
    if (view) {
        UpdateInfoViewCaptions(view);
    } else {
        // With no list view the New command takes its name and icon from the class
        // CurrentInfoClassName reports: a class whose type name is "Contact" gives "New Contact".
        const QString className = CurrentInfoClassName();
        newInfo->setText(FormatArgs(QStringLiteral("New %s"), TypeName(className)));
        newInfo->setIcon(TShellIcons::Icon(TShellIcons::GlyphOfInfoClass(className)));
        newInfo->setVisible(m_currentPage != nullptr);
        m_locateBoxAction->setVisible(false);
        // Passing no view only removes the old items. They act on a list view, so none may stay
        // behind when there is none.
        RebuildSortByItems(nullptr);
        RebuildDetailsFieldItems(nullptr, false);
    }
    Action(QStringLiteral("actToolsAdvancedFind"))
        ->setChecked(view && m_currentPage && m_shownKind == wpkAdvancedFind);
    // The position counts the large buttons. With 10 panels, 10 disables "more" and 0 disables
    // "fewer"; anything between enables both.
    const int position = m_navBar->SplitterPosition();
    Action(QStringLiteral("actNavBarShowMoreButtons"))->setEnabled(position < m_navBar->PanelCount());
    Action(QStringLiteral("actNavBarShowFewerButtons"))->setEnabled(position > 0);
    alMainUpdate();
    UpdateStatusBar();
    setUpdatesEnabled(true);
}

// Adapts the record commands to the class of the given view. It expects UpdateCategoryVisibility
// to have run just before, since some steps below only narrow the visibility it set.
void TMainForm::UpdateInfoViewCaptions(IInfoViewPage *view)
{
    const TInfoClass &infoClass = view->InfoClass();
    const QString content = infoClass.GetContentCaption();
    Action(QStringLiteral("actViewInfoComment"))->setText(content);
    Action(QStringLiteral("actViewInfoCommentShow"))->setText(FormatArgs(QStringLiteral("Show %s"), content));
    // The view words its own New caption. The insert command and the New button share it, so they
    // can't drift apart.
    const QString newCaption = view->GetNewCaption();
    QAction *newInfo = Action(QStringLiteral("actActionNewInfo"));
    Action(QStringLiteral("actActionInfoInsert"))->setText(newCaption);
    newInfo->setText(newCaption);
    newInfo->setIcon(TShellIcons::Icon(TShellIcons::GlyphOfInfoClass(infoClass.ClassName())));
    newInfo->setVisible(true);
    Action(QStringLiteral("actActionInfoUndelete"))->setVisible(view->IsDeletedView());
    QAction *copyTo = Action(QStringLiteral("actActionInfoCopyTo"));
    // The new value includes the current one, so the action shows only if its category allows it
    // and the view does too. Without a fresh category pass, an action hidden here once would stay
    // hidden for later views.
    copyTo->setVisible(copyTo->isVisible() && view->IsCopyToFolderVisible());
    QAction *folders = Action(QStringLiteral("actActionInfoFolders"));
    folders->setVisible(folders->isVisible() && view->IsFoldersVisible());
    RebuildSortByItems(view);

    // The defaults of the record class, not the user's current view setting, decide which layout
    // commands are offered.
    const TGeneralViewSettingDefaults layout = infoClass.GetDefaultGeneralViewSetting();
    Action(QStringLiteral("actViewInfoDetails"))->setVisible(layout.AllowToggleShowDetails);
    Action(QStringLiteral("actViewInfoComment"))->setVisible(layout.AllowToggleShowComment);
    RebuildDetailsFieldItems(view, layout.AllowToggleShowDetails && layout.AllowSetShowDetailsFieldRange);
    // Left and right only mean something when both panes can be toggled, because the two panes
    // take opposite sides.
    const bool sides = layout.AllowToggleShowDetails && layout.AllowToggleShowComment;
    for (const char *name :
         {"actViewInfoDetailsLeft", "actViewInfoDetailsRight", "actViewInfoCommentLeft", "actViewInfoCommentRight"})
        Action(QString::fromLatin1(name))->setVisible(sides);
    // The remembered text and the box are emptied together, so a search typed for the previous
    // list is not carried over to this one.
    m_locateText.clear();
    m_locateBox->clearEditText();
    m_locateBoxAction->setVisible(true);
    Action(QStringLiteral("actEditInfoLocateOrFilter"))->setVisible(true);
    UpdateLocateFilterButton();
}

void TMainForm::RebuildSortByItems(IInfoViewPage *view)
{
    // Deleting an action also takes it out of the menu. The list must be cleared right after, as
    // UpdateViewActions walks it and would otherwise follow dead pointers.
    qDeleteAll(m_sortByItems);
    m_sortByItems.clear();
    if (!view)
        return;
    QAction *sortBy = Action(QStringLiteral("actViewInfoSortBy"));
    for (const TInfoViewSortColumn &column : view->GetSortColumns()) {
        auto *item = new QAction(column.caption, m_sortMenu);
        // All the items share the object name of the Sort By action; the column kept in the item's
        // data tells them apart.
        item->setObjectName(sortBy->objectName());
        item->setCheckable(true);
        item->setData(column.column);
        // Inserting before the separator keeps the columns in the view's order and above the fixed
        // entries that follow it.
        m_sortMenu->insertAction(m_sortBySeparator, item);
        // The view is looked up at the click instead of being captured, so the item never holds a
        // pointer to a view that has gone. The connection ends when the item is deleted.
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
    // The separators follow the flag before the early return, so they are also hidden when there
    // are no items to set apart.
    m_detailsFieldsSeparator->setVisible(show);
    m_popupDetailsFieldsSeparator->setVisible(show);
    if (!view || !show)
        return;
    const QStringList ranges = view->GetDetailsFieldRanges();
    for (qsizetype range = 0; range < ranges.size(); ++range) {
        // One action serves both the menu and the popup, so its check mark agrees in both and
        // deleting it clears both.
        auto *item = new QAction(ranges[range], this);
        item->setObjectName(QStringLiteral("actViewInfoDetailsFields"));
        item->setCheckable(true);
        // The data is the index into the view's range list, the first being 0.
        // SetDetailsFieldRange and IsDetailsFieldRange are given the same number.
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
    // The general pass goes first; the states below are then set from the view's current
    // selection.
    alMainUpdate();
    IInfoViewPage *view = CurrentInfoView();
    // Each row pairs an action with the view's question that enables it. To add a command, add a
    // row; the loop needs no change.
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
    // A missing view ends the test before the member call, so all of these commands are disabled.
    for (const auto &command : commands)
        Action(QString::fromLatin1(command.name))->setEnabled(view && (view->*command.can)());
    // A new event, task or diary for a contact needs a selected contact that is not in a deleted
    // list, and an editor to open the new record in.
    const bool contactSelection = view && m_currentPage->IsContactPage() && !view->IsDeletedView()
                                  && view->HasSelection() && TShellServices::NewInfoEditor();
    for (const char *name : {"actActionContactNewEvent", "actActionContactNewTask", "actActionContactNewDiary"})
        Action(QString::fromLatin1(name))->setEnabled(contactSelection);
    const QList<QAction *> menuItems = m_actionsMenu->actions();
    const QList<QAction *> popupItems = m_listPopup->actions();
    // The view fills both menus behind their separators, so the main menu and the list popup offer
    // the same record actions.
    if (view) {
        view->BuildInfoActionItems(m_actionsMenu, m_infoActionsMainMenuSeparator);
        view->BuildInfoActionItems(m_listPopup, m_infoActionsPopupSeparator);
    } else {
        for (QMenu *menu : {m_actionsMenu, m_listPopup}) {
            QAction *marker = menu == m_actionsMenu ? m_infoActionsMainMenuSeparator : m_infoActionsPopupSeparator;
            const QList<QAction *> items = menu->actions();
            // Only the entries behind the separator go: with the marker at index 5 of 8 items, 6
            // and 7 are deleted. The marker must be in the menu, since a failed search gives -1
            // and the loop would start at 0. The loop walks a copy of the list because each delete
            // changes the menu's own.
            for (qsizetype i = items.indexOf(marker) + 1; i < items.size(); ++i)
                delete items[i];
        }
    }
}

void TMainForm::UpdateFolderActions()
{
    IInfoNavigator *navigator = CurrentInfoNavigator();
    // Same scheme as in UpdateInfoActions, asked of the navigator instead of the view.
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
    // Panels whose navigator has no folders give no IInfoNavigator, and every folder command is
    // then disabled.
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
    // A window hidden behind the tray icon counts as minimised too, so Restore stays available
    // there.
    const bool minimized = isMinimized() || !isVisible();
    Action(QStringLiteral("actViewMinimize"))->setEnabled(!minimized);
    Action(QStringLiteral("actViewRestore"))->setEnabled(minimized);

    // The options are null while no file is open. Each task pane command is then disabled and
    // unchecked, and the pointer is not followed.
    const TGeneralFileOptions *fileOptions = m_settings->FileOptions();
    QAction *taskPane = Action(QStringLiteral("actViewCalendarTaskPane"));
    taskPane->setEnabled(fileOptions != nullptr);
    taskPane->setChecked(fileOptions && fileOptions->ShowCalendarTaskPane);
    for (const char *name : TaskPaneViewActionNames()) {
        QAction *action = Action(QString::fromLatin1(name));
        action->setEnabled(fileOptions != nullptr);
        // Each action holds its view kind as a number in its data, so only the one equal to the
        // stored kind is checked.
        action->setChecked(fileOptions && action->data().toInt() == int(fileOptions->CalendarTaskPaneViewKind));
    }
    QAction *noEndTime = Action(QStringLiteral("actViewCalendarTaskPaneViewIncludeNoEndTimeTasks"));
    noEndTime->setEnabled(fileOptions != nullptr);
    noEndTime->setChecked(fileOptions && fileOptions->ShowNoEndTimeTaskInCalendarTaskPane);

    IInfoViewPage *view = CurrentInfoView();
    // Everything below describes the current list; without one, those actions keep the state they
    // had.
    if (!view)
        return;
    for (QAction *item : std::as_const(m_sortByItems)) {
        const QString column = item->data().toString();
        // The items were made for all the sort columns of the view. Here they are only shown or
        // hidden, so a column the user hides or shows needs no rebuild.
        item->setVisible(view->IsColumnVisible(column) && view->IsColumnSortable(column));
        item->setChecked(view->IsSortedColumn(column));
    }
    // A direction can only be chosen once some column is sorted; with none, both commands are
    // disabled and unchecked.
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
    // A view may have no setting. The null pointer then unchecks every layout command below.
    const TGeneralViewSetting *general = setting ? &setting->GetGeneralViewSetting() : nullptr;
    const bool atLeft = general && general->ShowDetailsAtLeft;
    Action(QStringLiteral("actViewInfoDetailsShow"))->setChecked(general && general->ShowDetails);
    Action(QStringLiteral("actViewInfoDetailsLeft"))->setChecked(atLeft);
    // One flag places both panes. If details are at the left, Details Left and Comment Right are
    // checked; if not, Details Right and Comment Left. The extra test of the setting keeps this
    // pair unchecked when there is none, as the flag is false then as well.
    Action(QStringLiteral("actViewInfoDetailsRight"))->setChecked(general && !atLeft);
    Action(QStringLiteral("actViewInfoCommentShow"))->setChecked(general && general->ShowComment);
    Action(QStringLiteral("actViewInfoCommentLeft"))->setChecked(general && !atLeft);
    Action(QStringLiteral("actViewInfoCommentRight"))->setChecked(atLeft);
    QAction *subFolders = Action(QStringLiteral("actViewInfoShowRecordsOfSubFolders"));
    // Subfolders only matter when the list shows a folder, so a page with a find pane or no folder
    // disables the command.
    const bool folderShown = !view->HasFindPane() && view->GetFolderID() != NoneID;
    subFolders->setEnabled(folderShown);
    subFolders->setChecked(folderShown && general && general->ShowRecordsOfSubFolders);
}

void TMainForm::alMainUpdate()
{
    // The slots, the arguments of GetEditCommandState and the names below share one order: can[2]
    // answers for Paste and enables names[2], actEditPaste. Change all three together.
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
    // Repeats the test in UpdateActions, so callers that run only this pass also get the right
    // states after the splitter has moved.
    const int position = m_navBar->SplitterPosition();
    Action(QStringLiteral("actNavBarShowMoreButtons"))->setEnabled(position < m_navBar->PanelCount());
    Action(QStringLiteral("actNavBarShowFewerButtons"))->setEnabled(position > 0);
    UpdateServiceActions();
}

void TMainForm::UpdateServiceActions()
{
    // A command whose library is missing is shown but cannot be chosen. The
    // record commands need a page, which exists only while a file is open.
    const bool fileOpen = m_currentPage != nullptr;
    // A printed report takes two services, one to print and one to build it; either missing rules
    // it out.
    const bool reports = TShellServices::CreatePrintSystem() && TShellServices::BuildReport();
    const bool richEditor = FocusedRichEditor() != nullptr;
    // A focused rich editor can be printed by itself, so it enables these commands even with no
    // page or report service.
    for (const char *name : {"actFilePrint", "actFilePrintPreview"})
        Action(QString::fromLatin1(name))->setEnabled(richEditor || (fileOpen && reports));
    Action(QStringLiteral("actFilePageSetup"))->setEnabled(richEditor || TShellServices::CreatePrintSystem());
    Action(QStringLiteral("actToolsImport"))->setEnabled(fileOpen && TShellServices::ImportRecords());
    Action(QStringLiteral("actToolsExport"))->setEnabled(fileOpen && TShellServices::ExportRecords());
    Action(QStringLiteral("actToolsImportHolidays"))->setEnabled(fileOpen && TShellServices::ImportHolidays());
    // This works on the whole data file, so it asks for a file name and not for a page.
    Action(QStringLiteral("actToolsEmptyAllDeletedInfos"))->setEnabled(!m_dataFileName.isEmpty());
    Action(QStringLiteral("actViewReminder"))->setEnabled(TShellServices::ReminderWindow() != nullptr);
    const bool editors = fileOpen && TShellServices::NewInfoEditor();
    for (QMenu *menu : {m_newMenu, m_toolbarNewMenu, m_trayMenu}) {
        for (QAction *item : menu->actions()) {
            // Only entries that carry a string in their data depend on the editor. Others in the
            // same menus, such as separators, are left alone.
            if (item->data().typeId() == QMetaType::QString)
                item->setEnabled(editors);
        }
    }
    IInfoViewPage *view = CurrentInfoView();
    // A list view decides for itself whether it can take a new record; elsewhere an open page and
    // an editor are enough.
    Action(QStringLiteral("actActionNewInfo"))->setEnabled(view ? view->CanNew() : editors);
}

void TMainForm::UpdateStatusBar()
{
    QString text = QStringLiteral("For help, press F1");
    if (IInfoViewPage *view = CurrentInfoView()) {
        // A view may have no data set yet; it is counted as 0 items.
        const TDataSet *dataSet = view->GetDataSet();
        text = FormatArgs(QStringLiteral("%d Item(s)"), dataSet ? dataSet->RecordCount() : 0);
    }
    m_statusText->setText(text);
    // A page's passing message (a Locate that found nothing) lasts until
    // the list or its current row changes.
    statusBar()->clearMessage();
    m_fileLabel->setText(m_dataFileName.isEmpty() ? QStringLiteral("No data file open")
                                                  : QDir::toNativeSeparators(m_dataFileName));
}

void TMainForm::UpdateGoMenu()
{
    const TWorkPageKindInfoDynArray rows = GetWorkPageKindInfos();
    for (QAction *item : m_goGroup->actions()) {
        // The item's data is an index into this table, so the menu must have been built from the
        // same rows in the same order.
        const TWorkPageKindInfo &row = rows[item->data().toInt()];
        // All record lists share the kind wpkInfo, so their type must match too, or the Contacts
        // and Tasks entries would be checked together. Other kinds are told apart by kind alone.
        const bool sameType =
            row.kind != wpkInfo || TShellInfoTypes::GetInfoTypeID(row.infoClassName) == m_shownInfoTypeID;
        item->setChecked(m_currentPage && row.kind == m_shownKind && sameType);
    }
}

void TMainForm::CalendarViewKindChanged(TCalendarViewKind kind)
{
    const char *names[] = {"actViewCalendarDay", "actViewCalendarWeek", "actViewCalendarMonth"};
    // The kind is used directly as an index into the names, so their order must follow the
    // enumeration. The assertion stops a value outside the three before it reads past the array.
    YC_ASSERT(kind >= cvkDay && kind <= cvkMonth);
    Action(QString::fromLatin1(names[kind]))->setChecked(true);
}
