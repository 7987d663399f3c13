#pragma once
// The program's main window: the navigation bar on the left, the current
// work page on the right, menus, toolbar and status bar. The navigator of
// the active panel decides which page is shown and tells the window through
// IWorkPageNavigatorListener; any part of the program jumps to a page
// through IWorkPageShower (CurrentWorkPageShower()).

#include "HeDBFileMgr.h"
#include "InfoRecordNavigator.h"
#include "MainFormSettings.h"
#include "WorkPage.h"
#include "WorkPageBaseForm.h"

#include <QMainWindow>
#include <QPointer>
#include <functional>
#include <memory>

class QAction;
class QActionGroup;
class QLabel;
class QMenu;
class QSplitter;
class QToolBar;
class TNavigatorFactory;
class TRecentFilesList;
class TycNavBar;
class TycNavBarPanel;
class TWorkPageBaseForm;

class TMainForm : public QMainWindow,
                  public IWorkPageShower,
                  public IWorkPageNavigatorListener,
                  public IHeDBFileMgrClient,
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

    void UpdateActions();
    void UpdateStatusBar();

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

private:
    void CreateActions();
    void CreateMenus();
    void CreateToolbar();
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
    void UpdateEditActions();
    void ToggleAdvancedFind();
    void ShowAbout();
    QAction *AddAction(const QString &name, const QString &text, const QKeySequence &key = {});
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
};
