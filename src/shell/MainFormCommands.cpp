// The main window's commands themselves: what they act on, locate and
// filter, the record, print, import and export commands, the view toggles,
// and minimising to the tray.

#include "MainForm.h"

#include "InfoNavigator.h"
#include "NavigatorFactory.h"
#include "InfoViewPage.h"
#include "Reminder.h"
#include "ShellInfoTypes.h"
#include "richtext/ycDBRichViewEdit.h"
#include "util/ycException.h"
#include "ycInfoBase.h"
#include "ycInfoClass.h"
#include "ycInfoTypes.h"
#include "util/ycMsgBox.h"
#include "ycNavBar.h"
#include "ycOptionsNotification.h"
#include "widgets/ycPackControls.h"
#include "ycRecycleBin.h"
#include "ycUIUtils.h"
#include "ycViewSetting.h"

#include <QComboBox>
#include <QEvent>
#include <QSystemTrayIcon>
#include <QTextEdit>
#include <QTimer>

// --- what the commands act on ---

IInfoViewPage *TMainForm::CurrentInfoView() const
{
    // A page offers its abilities through interfaces, and the cast finds out whether this one
    // does. With no page at all the cast of a null pointer gives null, so callers have one case to
    // check.
    return dynamic_cast<IInfoViewPage *>(m_currentPage.data());
}

ICalendarPage *TMainForm::CurrentCalendarPage() const
{
    return dynamic_cast<ICalendarPage *>(m_currentPage.data());
}

// Separate from CurrentCalendarPage(): either interface may be present without the other.
ICalendarViewAction *TMainForm::CurrentCalendarViewAction() const
{
    return dynamic_cast<ICalendarViewAction *>(m_currentPage.data());
}

// The navigator belongs to the active panel of the navigation bar and not to the page. The panel's
// object name is the key the factory searches by. Null means no active panel, or a widget that is
// no folder navigator.
IInfoNavigator *TMainForm::CurrentInfoNavigator()
{
    TycNavBarPanel *panel = m_navBar->ActivePanel();
    return panel ? dynamic_cast<IInfoNavigator *>(m_factory->FindNavigatorWidget(panel->objectName())) : nullptr;
}

// For commands that make sense only on a record view. Code that can run on other pages should call
// CurrentInfoView() and test the result.
IInfoViewPage *TMainForm::RequireInfoView() const
{
    IInfoViewPage *view = CurrentInfoView();
    YC_ASSERT(view != nullptr);
    return view;
}

// Answers for each page, so new records, import and help have a class to work with. The record
// view decides if there is one; otherwise Today and calendar pages give "TEvent" and the rest
// "TContact".
QString TMainForm::CurrentInfoClassName() const
{
    if (IInfoViewPage *view = CurrentInfoView())
        return view->InfoClass().ClassName();
    const bool calendarShown = CurrentCalendarViewAction() || m_shownKind == wpkToday || m_shownKind == wpkCalendar;
    return calendarShown ? QStringLiteral("TEvent") : QStringLiteral("TContact");
}

int TMainForm::CurrentInfoTypeID() const
{
    // The view's own ID comes first; the class name is translated only when there is no view.
    if (IInfoViewPage *view = CurrentInfoView())
        return view->GetInfoTypeID();
    return TShellInfoTypes::GetInfoTypeID(CurrentInfoClassName());
}

// Without a record view the range holds just the type and NoneID as folder. Callers must expect
// the data set and grid setting to be left as the range was created.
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
        // Saved first, so that the report reads the grid as it is now. The range then points into
        // the view's setting and does not own it, so it should not be kept for longer than that
        // setting.
        view->SaveGridSettingToViewSetting();
        range.gridViewSetting = &setting->GetGridViewSetting();
    }
    return range;
}

IHtmlPrintSystem *TMainForm::GetPrintSystem()
{
    // Created on first use and kept for later calls. If no factory is registered the result is
    // null, and the next call tries again.
    if (!m_printSystem && TShellServices::CreatePrintSystem())
        m_printSystem = TShellServices::CreatePrintSystem()(this);
    return m_printSystem.get();
}

// --- locate and filter ---

void TMainForm::UpdateLocateFilterButton()
{
    // Without a view or a setting the state falls back to Locate. The cancel commands are hidden
    // without a view, and with one just the command of the current kind is visible.
    IInfoViewPage *view = CurrentInfoView();
    TViewSetting *setting = view ? view->GetViewSetting() : nullptr;
    const bool filter = setting && setting->GetGeneralViewSetting().LocateOrFilterType == loftFilter;
    // setChecked() does not emit triggered, so setting the marks here does not start a new search.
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
    // Repeats the kind last used in this view, which LocateOrFilter stored in its setting.
    const bool filter = setting && setting->GetGeneralViewSetting().LocateOrFilterType == loftFilter;
    LocateOrFilter(filter ? loftFilter : loftLocate);
}

void TMainForm::LocateOrFilter(TLocateOrFilterType kind)
{
    IInfoViewPage *view = RequireInfoView();
    // The search runs before the kind is stored, and the button is updated last because it reads
    // the stored kind.
    view->LocateOrFilter(kind, m_locateText);
    if (TViewSetting *setting = view->GetViewSetting())
        setting->GetGeneralViewSetting().LocateOrFilterType = kind;
    UpdateLocateFilterButton();
}

void TMainForm::CancelLocateOrFilter()
{
    // Both are cleared because the search reads m_locateText and not the box. Running the current
    // kind again with an empty text is what does the cancelling.
    m_locateBox->clearEditText();
    m_locateText.clear();
    RunLocateOrFilter();
}

// --- record commands ---

void TMainForm::NewInfo(const QString &infoClassName, TShellServices::TNewInfoInit init)
{
    // The editor is registered from outside; it and the class must exist. The new record goes to
    // the root folder of its type, not to the folder selected in the navigator.
    const TShellServices::TNewInfoEditor &editor = TShellServices::NewInfoEditor();
    YC_ASSERT(bool(editor));
    const TInfoClass *infoClass = TInfoClass::FindByClassName(infoClassName);
    YC_ASSERT(infoClass != nullptr);
    const int infoTypeID = TShellInfoTypes::GetInfoTypeID(infoClassName);
    editor(*infoClass, TInfoTypeMgr::Instance().GetRootFolderID(infoTypeID), init);
}

void TMainForm::NewInfoItemClick(QAction *item)
{
    // The menu item must carry the class name as its data.
    NewInfo(item->data().toString());
}

void TMainForm::RunActionNewInfo()
{
    if (CurrentInfoView()) {
        // Goes through the Insert action, so its CanNew() check applies here too.
        Action(QStringLiteral("actActionInfoInsert"))->trigger();
        return;
    }
    NewInfo(CurrentInfoClassName());
}

void TMainForm::NewInfoForSelectedContacts(const QString &infoClassName)
{
    // The selection as it is now: the list may change while the editor opens.
    const QList<int> contactIDs = RequireInfoView()->GetSelectedIDs();
    // The callback holds copies of the name and the IDs, so it does not depend on this call or on
    // the list. With contacts 4 and 9 selected it adds two links; with none it adds nothing and
    // the record opens without contacts.
    NewInfo(infoClassName, [infoClassName, contactIDs](TInfoObject &record) {
        YC_ASSERT(record.InfoClass().ClassName() == infoClassName);
        for (const int id : contactIDs)
            record.GetContacts().Add(id, TDomainObject::GetDisplayNameOf(QStringLiteral("TContact"), id));
    });
}

// The rich-text control whose editor has the focus: the focused text
// editor is the control's inner editor, so walk up from it.
TycDBRichViewEdit *TMainForm::FocusedRichEditor()
{
    // The walk ends at the first window, so a control outside the window that holds the editor is
    // not found. With no active editor the loop does not start.
    for (QWidget *widget = TUIUtils::GetActiveRichViewEdit(); widget && !widget->isWindow();
         widget = widget->parentWidget()) {
        if (auto *rich = qobject_cast<TycDBRichViewEdit *>(widget))
            return rich;
    }
    return nullptr;
}

void TMainForm::RunPrintCommand(TPrintCommand command)
{
    // A focused text editor takes precedence: its own text is printed, not the page's records.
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
    // Page setup needs no report, so it is handled before one is built and works without a current
    // page.
    if (command == pcPageSetup) {
        printSystem->PageSetup();
        return;
    }
    const TShellServices::TBuildReport &buildReport = TShellServices::BuildReport();
    if (!buildReport || !m_currentPage)
        return;
    const QString reportFile = buildReport(*printSystem, GetPrintRange(), this);
    // An empty file name means there is no report, so nothing is printed. After this only print
    // and preview are left to choose from.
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
    // Class and type are read before the import, and the class is used again after it.
    const QString className = CurrentInfoClassName();
    const int infoTypeID = CurrentInfoTypeID();
    int folderID = NoneID;
    if (CurrentInfoView()) {
        if (IInfoNavigator *navigator = CurrentInfoNavigator())
            folderID = navigator->GetSelectedFolderID();
    }
    // Reached with no record view, no navigator or no folder selected: the records then go to the
    // root folder of the type.
    if (folderID == NoneID)
        folderID = TInfoTypeMgr::Instance().GetRootFolderID(infoTypeID);
    if (!import(infoTypeID, folderID, this))
        return;
    if (m_currentPage)
        m_currentPage->Refresh();
    // Sticky notes are also shown outside the page, so they are reloaded as well if a function for
    // that is registered.
    if (className == QLatin1String("TStickyNote") && TShellServices::ReloadDesktopNotes())
        TShellServices::ReloadDesktopNotes()();
}

void TMainForm::ExportRecords()
{
    // An unset function tests false, and the command then does nothing.
    if (const TShellServices::TExportRecords &exportRecords = TShellServices::ExportRecords())
        exportRecords(GetPrintRange(), this);
}

void TMainForm::ImportHolidays()
{
    const TShellServices::TImportHolidays &importHolidays = TShellServices::ImportHolidays();
    if (!importHolidays)
        return;
    bool imported = false;
    // Two answers come back: the return value decides whether to go on at all, and the flag
    // whether the reminder has to be refreshed.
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
    // Only a view of deleted records can still show what was just removed, so other pages are not
    // refreshed.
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
    // The click has already flipped the mark, so it is set again from what the window reports.
    Action(QStringLiteral("actViewReminder"))->setChecked(reminder->IsReminderVisible());
}

void TMainForm::ToggleTaskPane()
{
    TGeneralFileOptions *options = m_settings->FileOptions();
    if (!options)
        return;
    // The option is changed and saved before the page is told. The mark is then set from the
    // option, so the two agree whatever the click did to it.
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
    // The number comes from the action's data and is not checked here; it must be a position in
    // TaskPaneViewActionNames(), such as 4 for overdue tasks.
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
    // The setting is stored even when no calendar is shown; only the refresh needs the page.
    if (ICalendarPage *calendar = CurrentCalendarPage())
        calendar->RefreshTaskPane();
}

void TMainForm::ToggleAdvancedFind()
{
    TWorkPageKind kind;
    int infoTypeID;
    GetWorkPageKind(kind, infoTypeID);
    // A switch between two pages: from the search page it goes back to the record page, from
    // elsewhere to the search page, with the same type ID both ways.
    ShowWorkPageOfKind(kind == wpkAdvancedFind ? wpkInfo : wpkAdvancedFind, infoTypeID);
    UpdateActions();
}

// --- tray and minimising ---

void TMainForm::RestoreApplication()
{
    if (!isVisible())
        show();
    // Only the minimised bit is removed, so a window that was maximised comes back maximised:
    // minimised and maximised (1 + 2) become maximised and active (2 + 8).
    setWindowState((windowState() & ~Qt::WindowMinimized) | Qt::WindowActive);
    raise();
    activateWindow();
}

void TMainForm::OnTrayActivated(int reason)
{
    if (reason != QSystemTrayIcon::Trigger)
        return;
    // A hidden window counts as minimised here. In the other case showMinimized() leads to
    // changeEvent, which may then hide the window.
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
    // Hiding waits for the event loop, so the state change is finished first. The icon is shown
    // before that, which leaves a way back to the window.
    QTimer::singleShot(0, this, &QWidget::hide);
}

void TMainForm::OptionsChanged(quint8 kinds)
{
    // The kinds are bits and several may arrive together, so the bit is tested and not compared.
    // The stored value is used at the next minimising.
    if (kinds & ockGeneral)
        m_hideOnMinimize = m_settings->MinimizeToSystemTray();
}
