#pragma once
// The program's main window: the navigation bar on the left, the current
// work page on the right, menus, toolbar and status bar. The navigator of
// the active panel decides which page is shown and tells the window through
// IWorkPageNavigatorListener; any part of the program jumps to a page
// through IWorkPageShower (CurrentWorkPageShower()).

#include "CalendarViewAction.h"
#include "HeDBFileMgr.h"
#include "InfoRecordNavigator.h"
#include "MainFormSettings.h"
#include "ShellServices.h"
#include "WorkPage.h"
#include "WorkPageBaseForm.h"

#include <QMainWindow>
#include <QPointer>
#include <functional>
#include <memory>

class IInfoNavigator;
class IInfoViewPage;
class QAction;
class QActionGroup;
class QComboBox;
class QLabel;
class QMenu;
class QSplitter;
class QToolBar;
class QToolButton;
class TNavigatorFactory;
class TRecentFilesList;
class TycDBRichViewEdit;
class TycNavBar;
class TycNavBarPanel;
class TycTrayIcon;
class TWorkPageBaseForm;

class TMainForm : public QMainWindow,
                  public IWorkPageShower,
                  public IWorkPageNavigatorListener,
                  public IHeDBFileMgrClient,
                  public ICalendarViewListener,
                  public IInfoRecordNavigator
{
    Q_OBJECT

public:
    // The settings are not owned; nullptr: the program's defaults in memory.
    explicit TMainForm(IMainFormSettings *settings = nullptr, QWidget *parent = nullptr);
    ~TMainForm() override;

    // The data-file step of the first showing. It returns false when the
    // program should end; while it runs, an opened file calls FileOpened.
    // The program installs OpenDataFileAtStartup; the default step opens
    // nothing and shows the start page (windows without a data file).
    void SetOpenAtStartup(std::function<bool(TMainForm *)> step) { m_openAtStartup = std::move(step); }
    // The data-file manager's start-up: the most recent file or a copy of
    // the sample file.
    static bool OpenDataFileAtStartup(TMainForm *form) { return form->FileMgr()->OpenAtStartup(); }
    THeDBFileMgr *FileMgr() const { return m_fileMgr.get(); }
    // Minimise once the first showing is over (a start from the session's
    // autostart entry).
    void SetMinimizeAfterStart(bool minimize) { m_minimizeAfterStart = minimize; }
    bool FirstShowPending() const { return m_firstShow; }

    // The open data file's name; empty while none is open.
    QString DataFileName() const { return m_dataFileName; }
    // IHeDBFileMgrClient
    TRecentFilesList *GetRecentFiles() override { return m_recentFiles; }
    // The current page's close query.
    bool CanCloseFile() override;
    // Before the file goes: free the page and every navigator.
    void FileClosing() override;
    // A file was opened: show the start page from the settings.
    void FileOpened() override;
    QWidget *GetOwnerWindow() override { return this; }

    // IWorkPageShower
    void ShowWorkPageOfKind(TWorkPageKind kind, int infoTypeID) override;
    void GetWorkPageKind(TWorkPageKind &kind, int &infoTypeID) override;
    // The same once the current event is handled: for a page that asks to
    // be replaced from inside one of its own handlers.
    void ShowWorkPageOfKindLater(TWorkPageKind kind, int infoTypeID);
    // The record type a kind row without a class stands for is the one
    // shown last (events on the calendar pages, else contacts).
    void ShowWorkPageKindInfo(const TWorkPageKindInfo &row);

    // IWorkPageNavigatorListener
    TWorkPageBaseForm *ShowWorkPage(const TWorkPageClass &pageClass) override;
    void FinishShowWorkPage() override;
    TWorkPageBaseForm *GetCurrentWorkPage() override;
    bool CanLeaveWorkPage(QString &reason) override;
    void SaveWorkPageState() override;
    void SetWorkPageCaption(const QString &caption) override;

    TycNavBar *NavBar() const { return m_navBar; }
    TNavigatorFactory *NavigatorFactory() const { return m_factory.get(); }
    IWorkPageNavigator *CurrentWorkPageNavigator();
    TWorkPageBaseForm *CurrentWorkPage() const { return m_currentPage; }
    QWidget *ClientPanel() const { return m_pnlClient; }
    QMenu *GoMenu() const { return m_goMenu; }
    QAction *Action(const QString &name) const;
    const QList<QAction *> &Actions() const { return m_actions; }
    // A menu or popup by object name ("smiView", "pmTrayIcon").
    QMenu *Menu(const QString &name) const;
    QToolBar *Toolbar() const { return m_toolbar; }
    QComboBox *LocateBox() const { return m_locateBox; }
    TycTrayIcon *TrayIcon() const { return m_trayIcon; }
    // Set from the option at start and after each change of the general
    // options; takes effect only where the desktop has a system tray.
    bool HideOnMinimize() const { return m_hideOnMinimize; }
    void SetHideOnMinimize(bool hide) { m_hideOnMinimize = hide; }

    // The current page as a record view, calendar page or calendar-action
    // page; nullptr when it is none of these.
    IInfoViewPage *CurrentInfoView() const;
    ICalendarPage *CurrentCalendarPage() const;
    ICalendarViewAction *CurrentCalendarViewAction() const;
    IInfoNavigator *CurrentInfoNavigator();
    // The record type the commands act on outside a record view: events on
    // the calendar and Today pages, else contacts.
    int CurrentInfoTypeID() const;
    TPrintRange GetPrintRange();
    // Made on first use; nullptr while no library provides one.
    IHtmlPrintSystem *GetPrintSystem();

    // Category visibility, the record view's captions, Sort by and field
    // range items, the Search check and the status bar.
    void UpdateActions();
    // Before the Actions menu or the list popup opens.
    void UpdateInfoActions();
    // Before the Folder submenu or the folder popup opens.
    void UpdateFolderActions();
    // Before the View menu or the tray popup opens.
    void UpdateViewActions();
    // Enabled states that follow focus and selection; run while idle.
    void alMainUpdate();
    void UpdateStatusBar();

    // ICalendarViewListener
    void CalendarViewKindChanged(TCalendarViewKind kind) override;

    // The work-page listeners: told after every page switch.
    void AddWorkPageListener(QObject *context, std::function<void()> listener);
    void NotifyWorkPageListeners();

    // IInfoRecordNavigator: the current page's, when it is a record view.
    int GetInfoType() override;
    bool CanFirst(int recordID) override;
    bool CanPrior(int recordID) override;
    bool CanNext(int recordID) override;
    bool CanLast(int recordID) override;
    int First(int recordID) override;
    int Prior(int recordID) override;
    int Next(int recordID) override;
    int Last(int recordID) override;
    void AddChangeListener(const TInfoRecordNavigatorChange &listener) override;
    void RemoveChangeListener(const TInfoRecordNavigatorChange &listener) override;

signals:
    // A page was made by ShowWorkPage: record views wire themselves up here.
    void workPageCreated(TWorkPageBaseForm *page);

protected:
    void showEvent(QShowEvent *event) override;
    void closeEvent(QCloseEvent *event) override;
    void changeEvent(QEvent *event) override;

private:
    void CreateActions();
    void ConnectFileActions();
    void ConnectInfoActions();
    void ConnectCalendarActions();
    void ConnectViewInfoActions();
    void ConnectLocateActions();
    void ConnectViewActions();
    void ConnectToolsAndHelpActions();
    void CreateMenus();
    void CreateFileMenu();
    void CreateViewMenu();
    void CreateActionsMenu();
    void CreateToolsAndHelpMenus();
    void CreatePopups();
    void CreateToolbar();
    void CreateLocateBox();
    void CreateTrayIcon();
    void BuildNewMenus();
    void CreateStatusBar();
    void CreateNavBar();
    void SetupWindow();
    void SaveSettings();
    void UpdateRecentFilesMenus();
    void RunFirstShow();
    void OnNavBarChange(TycNavBarPanel *panel);
    bool OnNavBarPanelActivate(TycNavBarPanel *panel);
    QString PanelNameForKind(TWorkPageKind kind, int infoTypeID) const;
    void UpdateGoMenu();
    void ToggleAdvancedFind();
    QMenu *AddMenu(QMenu *parent, const QString &name, const QString &title);
    void OnAction(const char *name, std::function<void()> handler);
    IInfoViewPage *RequireInfoView() const;
    void UpdateCategoryVisibility();
    void UpdateInfoViewCaptions(IInfoViewPage *view);
    void RebuildSortByItems(IInfoViewPage *view);
    void RebuildDetailsFieldItems(IInfoViewPage *view, bool show);
    void UpdateLocateFilterButton();
    void RunLocateOrFilter();
    void LocateOrFilter(TLocateOrFilterType kind);
    void CancelLocateOrFilter();
    void UpdateServiceActions();
    // The rich-text control whose editor has the focus, if any.
    static TycDBRichViewEdit *FocusedRichEditor();
    void NewInfo(const QString &infoClassName, TShellServices::TNewInfoInit init = {});
    void NewInfoForSelectedContacts(const QString &infoClassName);
    void NewInfoItemClick(QAction *item);
    void RunActionNewInfo();
    enum TPrintCommand { pcPrint, pcPrintPreview, pcPageSetup };
    void RunPrintCommand(TPrintCommand command);
    void ImportRecords();
    void ExportRecords();
    void ImportHolidays();
    void EmptyRecycleBin();
    void ToggleReminder();
    void ToggleTaskPane();
    void SetTaskPaneViewKind(int kind);
    void ToggleNoEndTimeTasks();
    void RestoreApplication();
    void OnTrayActivated(int reason);
    void OptionsChanged(quint8 kinds);
    QString CurrentInfoClassName() const;
    void InitRecordNavigator();
    IInfoRecordNavigator *CurrentRecordNavigator() const;
    void NotifyRecordNavigatorListeners(IInfoRecordNavigator *sender);

    IMainFormSettings *m_settings;
    std::unique_ptr<TDefaultMainFormSettings> m_defaultSettings;
    std::function<bool(TMainForm *)> m_openAtStartup;
    TRecentFilesList *m_recentFiles = nullptr;
    std::unique_ptr<THeDBFileMgr> m_fileMgr;
    QMenu *m_fileMenu = nullptr;
    QAction *m_recentFilesSeparator = nullptr;
    QList<QAction *> m_recentFileItems;
    QMenu *m_openDropDown = nullptr;
    bool m_firstShow = true;
    bool m_minimizeAfterStart = false;
    bool m_panelSwitching = false;
    bool m_fileOpening = false;
    QString m_dataFileName;

    std::unique_ptr<TNavigatorFactory> m_factory;
    QPointer<TWorkPageBaseForm> m_currentPage;
    QPointer<TWorkPageBaseForm> m_previousPage;
    // What was shown last, for the rows without a record type.
    TWorkPageKind m_shownKind = wpkCalendar;
    int m_shownInfoTypeID;
    QList<std::pair<QPointer<QObject>, std::function<void()>>> m_workPageListeners;

    TycNavBar *m_navBar = nullptr;
    QSplitter *m_splitter = nullptr;
    QWidget *m_pnlClient = nullptr;
    QToolBar *m_toolbar = nullptr;
    QLabel *m_statusText = nullptr; // the status bar's simple text
    QLabel *m_fileLabel = nullptr;
    QMenu *m_goMenu = nullptr;
    QMenu *m_navBarMenu = nullptr;
    QActionGroup *m_goGroup = nullptr;
    QList<QAction *> m_actions;
    TMethodList<IInfoRecordNavigator *> m_recordNavigatorListeners;

    QMenu *m_sortMenu = nullptr;
    QAction *m_sortBySeparator = nullptr; // sepitmViewInfoSortBy
    QList<QAction *> m_sortByItems;
    QMenu *m_detailsMenu = nullptr;
    QMenu *m_detailsPopup = nullptr; // pmInfoViewDetails
    QAction *m_detailsFieldsSeparator = nullptr; // sepitmViewInfoDetailsFields
    QAction *m_popupDetailsFieldsSeparator = nullptr; // sepitmPopupViewInfoDetailsFields
    QActionGroup *m_detailsFieldsGroup = nullptr;
    QList<QAction *> m_detailsFieldItems;
    QMenu *m_actionsMenu = nullptr;
    QAction *m_infoActionsMainMenuSeparator = nullptr; // sepitmInfoActionsMainMenu
    QMenu *m_listPopup = nullptr; // pmInfoViewList
    QAction *m_infoActionsPopupSeparator = nullptr; // sepitmInfoActionsPopup
    QMenu *m_newMenu = nullptr; // smiActionNew
    QMenu *m_toolbarNewMenu = nullptr;
    QMenu *m_trayMenu = nullptr; // pmTrayIcon
    QMenu *m_locateMenu = nullptr;
    QComboBox *m_locateBox = nullptr; // cbiLocateOrFilterText
    QAction *m_locateBoxAction = nullptr;
    QToolButton *m_locateButton = nullptr; // siLocateOrFilter
    QString m_locateText;
    TycTrayIcon *m_trayIcon = nullptr; // tiMain
    bool m_hideOnMinimize = false;
    std::unique_ptr<IHtmlPrintSystem> m_printSystem;
};
