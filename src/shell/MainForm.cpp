/*
 * Builds the main window, opens the data file once the window has been shown, switches work pages
 * and takes everything down again at closing. A jump to a page activates a panel of the navigation
 * bar and passes the request to that panel's navigator. ShowWorkPage then makes the new page
 * underneath the old one, and FinishShowWorkPage brings it to the front and retires the old one.
 * m_currentPage, m_previousPage and the last shown kind and type carry the state between these two
 * steps. Leaving a page or closing the window first asks the page and then the open editors.
 */
#include "MainForm.h"

#include "HeDBFileBase.h"
#include "InfoNavigator.h"
#include "InfoViewPage.h"
#include "MainFormActionTable.h"
#include "ModalFormMonitor.h"
#include "Reminder.h"
#include "NavigatorFactory.h"
#include "RecentFilesList.h"
#include "ShellIcons.h"
#include "ShellInfoTypes.h"
#include "WorkPageBaseForm.h"
#include "widgets/YcPanel.h"
#include "ycAppInfo.h"
#include "ycInfoClass.h"
#include "util/ycException.h"
#include "util/ycFormat.h"
#include "util/ycMsgBox.h"
#include "ycNavBar.h"
#include "widgets/ycOffice2003Colors.h"
#include "ycOptionsNotification.h"
#include "widgets/ycPackControls.h"
#include "ycUIUtils.h"
#include "ycVersionConsts.h"

#include <QActionGroup>
#include <QComboBox>
#include <QApplication>
#include <QCloseEvent>
#include <QDir>
#include <QFileInfo>
#include <QLabel>
#include <QMenuBar>
#include <QMessageBox>
#include <QScopedValueRollback>
#include <QSessionManager>
#include <QScreen>
#include <QSplitter>
#include <QStyle>
#include <QStatusBar>
#include <QTimer>
#include <QToolBar>
#include <QToolButton>

namespace {

constexpr int kDesignWidth = 775;
constexpr int kDesignHeight = 546;
constexpr int kNavBarMinWidth = 50;
constexpr int kNavBarMaxWidth = 300;
constexpr int kSplitterWidth = 4;
constexpr int kDesignSplitterPosition = 7;
// Milliseconds between two runs of alMainUpdate, so four a second.
constexpr int kEditStateIntervalMs = 250;

struct TPanelDesign
{
    // Becomes the panel's object name, which PanelNameForKind returns and OnNavBarChange compares.
    // A name changed here must change there too.
    const char *name;
    const char *caption;
    int panelIndex;
    TShellGlyph glyph;
};

// The bar shows the higher panel index higher up.
const TPanelDesign kPanels[] = {
    {"pnlRecycleBin", "Recycle Bin", 0, TShellGlyph::RecycleBin},
    {"pnlAdvancedFind", "Search", 1, TShellGlyph::Search},
    {"pnlFavorite", "Favorite URLs", 2, TShellGlyph::FavoriteURL},
    {"pnlPassword", "Password Manager", 3, TShellGlyph::PasswordManager},
    {"pnlNote", "Notes", 4, TShellGlyph::Note},
    {"pnlDiary", "Diary", 5, TShellGlyph::Diary},
    {"pnlTask", "Tasks", 6, TShellGlyph::Task},
    {"pnlEvent", "Events", 7, TShellGlyph::Event},
    {"pnlContact", "Contacts", 8, TShellGlyph::Contact},
    {"pnlCalendars", "Calendar", 9, TShellGlyph::Calendar},
};

// The client panel keeps every page it holds at its own size; which page is
// seen is a matter of stacking order.
class TClientPanel : public QWidget
{
public:
    using QWidget::QWidget;

protected:
    void resizeEvent(QResizeEvent *) override { FitChildren(); }
    void childEvent(QChildEvent *event) override
    {
        // The child may still be under construction at this point, so it is handled as a plain
        // QWidget. Without this step a page added between two resizes would keep its default size.
        if (event->added() && event->child()->isWidgetType())
            static_cast<QWidget *>(event->child())->setGeometry(rect());
    }

private:
    void FitChildren()
    {
        // children() also holds objects that are not widgets; the cast skips them.
        for (QObject *child : children()) {
            if (auto *widget = qobject_cast<QWidget *>(child))
                widget->setGeometry(rect());
        }
    }
};

} // namespace

TMainForm::TMainForm(IMainFormSettings *settings, QWidget *parent)
    : QMainWindow(parent)
    , m_settings(settings)
    , m_shownInfoTypeID(TShellInfoTypes::GetInfoTypeID(QStringLiteral("TEvent")))
{
    // With no settings given, the window owns an in-memory set, so m_settings is valid from here
    // on.
    if (!m_settings) {
        m_defaultSettings = std::make_unique<TDefaultMainFormSettings>();
        m_settings = m_defaultSettings.get();
    }
    setObjectName(QStringLiteral("MainForm"));
    setWindowIcon(TShellIcons::Icon(TShellGlyph::Application));
    resize(kDesignWidth, kDesignHeight);
    // The default step succeeds without opening a file. It runs FileOpened itself, because no file
    // manager will do so.
    m_openAtStartup = [](TMainForm *form) {
        form->FileOpened();
        return true;
    };
    // The factory and the recent-files list come before the file manager, which receives this
    // window as its client and can ask it for that list.
    m_factory = std::make_unique<TNavigatorFactory>(this);
    m_recentFiles = new TRecentFilesList(this);
    CreateActions();
    CreateMenus();
    CreateToolbar();
    CreateStatusBar();
    CreateNavBar();
    CreateTrayIcon();
    connect(m_recentFiles, &TRecentFilesList::changed, this, &TMainForm::UpdateRecentFilesMenus);
    m_fileMgr = std::make_unique<THeDBFileMgr>(*this, m_settings->RecentFilesOptions());
    UpdateRecentFilesMenus();
    // Needs the actions, toolbar, status bar, navigation bar and tray icon made above, since it
    // applies the stored settings to them.
    SetupWindow();
    SetCurrentWorkPageShower(this);
    TUIUtils::SetMainForm(this);
    InitRecordNavigator();

    connect(qApp, &QGuiApplication::applicationStateChanged, this, [](Qt::ApplicationState state) {
        // A modal window that went behind another program comes back.
        if (state == Qt::ApplicationActive)
            TModalFormMonitor::Instance()->BringModalToFront();
    });
    // The session is ending. Cancelling stops the logout when the page or an editor refuses to
    // close.
    connect(qApp, &QGuiApplication::commitDataRequest, this, [this](QSessionManager &manager) {
        if (!CanCloseFile())
            manager.cancel();
    });
    auto *editTimer = new QTimer(this);
    editTimer->setInterval(kEditStateIntervalMs);
    connect(editTimer, &QTimer::timeout, this, &TMainForm::alMainUpdate);
    editTimer->start();
    // The listener is registered under this window's address, so the destructor has to remove it.
    TOptionsNotificationMgr::Instance().AddListener(this, [this](TOptionsChangeKinds kinds) { OptionsChanged(kinds); });
}

TMainForm::~TMainForm()
{
    if (TOptionsNotificationMgr::Instance().HasListener(this))
        TOptionsNotificationMgr::Instance().RemoveListener(this);
    // Reads the splitter and the navigation bar, which are child widgets and still exist in the
    // destructor's body.
    SaveSettings();
    if (CurrentWorkPageShower() == this)
        SetCurrentWorkPageShower(nullptr);
    if (TUIUtils::MainForm() == this)
        TUIUtils::SetMainForm(nullptr);
    // The page goes before the factory: ShowWorkPage gave record views pointers to the navigator
    // as their filter and folder source.
    delete m_currentPage.data();
    m_factory.reset();
    // m_recentFiles is a child object, deleted later by the base class, so it is still there to be
    // stored.
    m_fileMgr.reset(); // stores the recent-files list
    m_printSystem.reset();
}

void TMainForm::CreateStatusBar()
{
    statusBar()->setObjectName(QStringLiteral("sbMain"));
    // A label, not a temporary message: the menus' status tips would wipe
    // that for good.
    m_statusText = new QLabel(this);
    m_statusText->setObjectName(QStringLiteral("lblStatusText"));
    m_statusText->setContentsMargins(4, 0, 4, 0);
    statusBar()->addWidget(m_statusText, 1);
    m_fileLabel = new QLabel(this);
    m_fileLabel->setObjectName(QStringLiteral("lblDataFile"));
    m_fileLabel->setContentsMargins(6, 0, 6, 0);
    statusBar()->addPermanentWidget(m_fileLabel);
}

void TMainForm::CreateNavBar()
{
    m_splitter = new QSplitter(Qt::Horizontal, this);
    m_splitter->setObjectName(QStringLiteral("spltrNavbar"));
    m_splitter->setHandleWidth(kSplitterWidth);
    // Dragging the handle stops at the minimum width instead of folding the bar away.
    m_splitter->setChildrenCollapsible(false);
    m_navBar = new TycNavBar(m_splitter);
    m_navBar->setObjectName(QStringLiteral("nbMain"));
    m_navBar->setMinimumWidth(kNavBarMinWidth);
    m_navBar->setMaximumWidth(kNavBarMaxWidth);
    for (const TPanelDesign &design : kPanels) {
        m_navBar->AddPanel(new TycNavBarPanel(QString::fromLatin1(design.name), QString::fromLatin1(design.caption),
                                              design.panelIndex, TShellIcons::Icon(design.glyph)));
    }
    m_navBar->SetSplitterPosition(kDesignSplitterPosition);
    m_navBar->SetPopupMenu(m_navBarMenu);
    // The query can refuse a panel change beforehand; activePanelChanged then leads to
    // OnNavBarChange, which shows the page.
    m_navBar->SetActivateQuery([this](TycNavBarPanel *panel) { return OnNavBarPanelActivate(panel); });
    connect(m_navBar, &TycNavBar::activePanelChanged, this, &TMainForm::OnNavBarChange);
    m_pnlClient = new TClientPanel(m_splitter);
    m_pnlClient->setObjectName(QStringLiteral("pnlClient"));
    // The order of these two calls puts the bar at index 0 and the client panel at index 1. The
    // stretch factor below and the sizes()[0] read in SaveSettings rely on it.
    m_splitter->addWidget(m_navBar);
    m_splitter->addWidget(m_pnlClient);
    // Extra width goes to the client panel when the window grows; the bar keeps its own.
    m_splitter->setStretchFactor(1, 1);
    setCentralWidget(m_splitter);
}

void TMainForm::SetupWindow()
{
    setWindowTitle(TAppInfo::GetProductName());
    m_trayIcon->setToolTip(TAppInfo::GetProductName());
    m_hideOnMinimize = m_settings->MinimizeToSystemTray();
    const bool showToolbar = m_settings->ShowToolbar();
    m_toolbar->setVisible(showToolbar);
    Action(QStringLiteral("actViewToolbar"))->setChecked(showToolbar);
    const bool showStatusBar = m_settings->ShowStatusBar();
    statusBar()->setVisible(showStatusBar);
    Action(QStringLiteral("actViewStatusBar"))->setChecked(showStatusBar);
    // A stored width of 400 becomes 300 and one of 20 becomes 50, matching the limits set on the
    // bar itself.
    m_splitter->setSizes({std::clamp(m_settings->NavBarWidth(), kNavBarMinWidth, kNavBarMaxWidth),
                          kDesignWidth - m_settings->NavBarWidth()});
    // A stored position beyond the panels is ignored, not clamped.
    const int position = m_settings->NavBarSplitterPosition();
    // With the ten panels of kPanels, 0 to 10 are taken; -1 or 11 leave the position that
    // CreateNavBar set.
    if (position >= 0 && position <= m_navBar->PanelCount())
        m_navBar->SetSplitterPosition(position);
    m_splitter->setStyleSheet(QStringLiteral("QSplitter::handle { background: %1; }")
                                  .arg(TycOffice2003Colors::PaneDarkColor().name()));
    // The window is designed maximised: the stored rectangle is the size it
    // takes when the user restores it.
    if (const std::optional<TFormBounds> bounds = m_settings->FormBounds(); bounds && bounds->rect.isValid()) {
        QList<QRect> screens;
        for (const QScreen *screen : QGuiApplication::screens())
            screens.append(screen->availableGeometry());
        setGeometry(TFormBounds::KeepVisible(bounds->rect, screens));
    } else if (const QScreen *primary = QGuiApplication::primaryScreen()) {
        setGeometry(IMainFormSettings::FirstStartBounds(primary->availableGeometry()));
    }
    // Comes after setGeometry, so that the rectangle above stays behind as the normal geometry.
    setWindowState(Qt::WindowMaximized);
    // Each action carries its position in the list as its data, so the order of the list defines
    // the view kinds.
    const QList<const char *> &taskPaneViews = TaskPaneViewActionNames();
    for (qsizetype kind = 0; kind < taskPaneViews.size(); ++kind)
        Action(QString::fromLatin1(taskPaneViews[kind]))->setData(int(kind));
    BuildNewMenus();
    Action(QStringLiteral("actHelpVisitSoftwareWebsite"))
        ->setText(FormatArgs(QStringLiteral("Visit %s Home Page"), TAppInfo::GetProductName()));
    UpdateActions();
}

void TMainForm::SaveSettings()
{
    // Runs from closeEvent and again from the destructor. An exception leaving the destructor
    // would end the program, so it becomes a warning here.
    try {
        TFormBounds bounds;
        bounds.state = isMaximized() ? TFormBounds::fbsMaximized : TFormBounds::fbsNormal;
        // While the window is maximised, geometry() is the full-screen size; normalGeometry() is
        // the size to restore to.
        bounds.rect = normalGeometry().isValid() ? normalGeometry() : geometry();
        m_settings->SetFormBounds(bounds);
        // A width of 0 means the bar was not laid out or is hidden; the stored width is then kept.
        if (const int width = m_splitter->sizes().value(0); width > 0)
            m_settings->SetNavBarWidth(width);
        m_settings->SetNavBarSplitterPosition(m_navBar->SplitterPosition());
    } catch (const Exception &error) {
        TMsgBoxUtils::ShowWarning(error.Message(), this);
    }
}

void TMainForm::UpdateRecentFilesMenus()
{
    // Deleting an action also takes it out of the menus that show it, so the File menu needs no
    // separate clearing.
    qDeleteAll(m_recentFileItems);
    m_recentFileItems.clear();
    m_openDropDown->clear();
    const QStringList &items = m_recentFiles->Items();
    for (qsizetype i = 0; i < items.size(); ++i) {
        const QString fileName = items[i];
        // A "&" in a path is no accelerator.
        const QString shown = QString(fileName).replace(u'&', QStringLiteral("&&"));
        // The first file reads "&1 path", with 1 as its accelerator. The path is filled in last,
        // so a "%1" inside it is not taken for a placeholder.
        const QString caption = QStringLiteral("&%1 %2").arg(i + 1).arg(shown);
        auto *item = new QAction(caption, this);
        item->setObjectName(QStringLiteral("itmRecentFile%1").arg(i + 1));
        item->setData(fileName);
        connect(item, &QAction::triggered, this, [this, fileName]() { m_fileMgr->OpenRecentFile(fileName); });
        // Inserting before the same separator each time keeps the items in list order.
        m_fileMenu->insertAction(m_recentFilesSeparator, item);
        m_openDropDown->addAction(item);
        m_recentFileItems.append(item);
    }
    m_recentFilesSeparator->setVisible(!items.isEmpty());
}

void TMainForm::showEvent(QShowEvent *event)
{
    QMainWindow::showEvent(event);
    // Spontaneous show events come from the window system, for example when a minimised window is
    // restored, and do not start the data-file step.
    if (m_firstShow && !event->spontaneous()) {
        // The window paints first, so it is seen behind the dialogs the
        // data-file step may show.
        QTimer::singleShot(0, this, &TMainForm::RunFirstShow);
    }
}

void TMainForm::RunFirstShow()
{
    // Showing the window twice before the timer fires queues two calls; the second one ends here
    // if the first has finished.
    if (!m_firstShow)
        return;
    repaint();
    // m_firstShow stays true while the step runs, because FileOpened reads it to decide about the
    // tips.
    if (!m_openAtStartup(this)) {
        close();
        return;
    }
    m_firstShow = false;
    if (m_minimizeAfterStart)
        QTimer::singleShot(0, this, &QWidget::showMinimized);
}

void TMainForm::closeEvent(QCloseEvent *event)
{
    // Asked before anything is closed or saved, so a refusal leaves the window as it was.
    if (!CanCloseFile()) {
        event->ignore();
        return;
    }
    // Every editor has answered its question; one left on screen (its
    // changes discarded by No, or saved by Yes) would keep the program
    // running without its main window.
    TShellServices::CloseEditors();
    SaveSettings();
    event->accept();
}

void TMainForm::FileOpened()
{
    m_dataFileName = m_fileMgr->FileName();
    {
        // Tells OnNavBarPanelActivate not to question the open editors during this jump. The old
        // value comes back even if the jump throws.
        const QScopedValueRollback<bool> opening(m_fileOpening, true);
        ShowWorkPageOfKind(m_settings->StartupShowWorkPageKind(), m_settings->StartupShowInfoTypeID());
    }
    // Tips belong to the program's start; a file opened later in the session does not bring them
    // up.
    const bool showTips = m_firstShow && m_settings->TipsOptions()->GetShowTipsAtStartup();
    QAction *tips = Action(QStringLiteral("actHelpTipOfTheDay"));
    if (showTips && tips->isEnabled())
        tips->trigger();
    IReminderWindow *reminder = TShellServices::ReminderWindow();
    if (reminder && reminder->IsReminderVisible()) {
        reminder->FocusReminder();
    } else if (!showTips || !tips->isEnabled()) {
        // The tip window, when it opened, keeps the focus it took.
        activateWindow();
        if (m_currentPage)
            m_currentPage->setFocus();
    }
    // Switched on only after the start page is up; FileClosing switches it off again.
    TReminder::Instance()->SetEnabled(true);
    UpdateStatusBar();
}

// Takes down what depends on the file, in order: editors, reminder, page, navigators. The file
// name is cleared before the caption is set, because SetWorkPageCaption builds the title from it.
void TMainForm::FileClosing()
{
    TShellServices::CloseEditors();
    if (TReminder *reminder = TReminder::Instance(false))
        reminder->SetEnabled(false);
    m_dataFileName.clear();
    delete m_currentPage.data();
    // Replacing the factory drops the old navigators, so the folder popup has to be set again on
    // the new one.
    m_factory = std::make_unique<TNavigatorFactory>(this);
    m_factory->SetFolderPopupMenu(Menu(QStringLiteral("pmFolder")));
    // The title names no file that is no longer open.
    SetWorkPageCaption(QString());
    UpdateActions();
    update();
}

bool TMainForm::CanCloseFile()
{
    QString reason;
    // The page is asked first; if it refuses, the editors are not asked. The reason text is
    // dropped here.
    return CanLeaveWorkPage(reason) && TShellServices::CanCloseEditors();
}

// Maps a page kind to a panel name. Only wpkInfo looks at the record type, and the name is empty
// when no panel holds that type.
QString TMainForm::PanelNameForKind(TWorkPageKind kind, int infoTypeID) const
{
    switch (kind) {
    case wpkToday:
    case wpkCalendar:
        return QStringLiteral("pnlCalendars");
    case wpkAdvancedFind:
        return QStringLiteral("pnlAdvancedFind");
    case wpkRecycleBin:
        return QStringLiteral("pnlRecycleBin");
    case wpkInfo:
        break;
    default:
        YC_ASSERT(false);
    }
    // The diary is settled before the table is searched, so its panel does not depend on the
    // table's rows.
    if (infoTypeID != NoneID && infoTypeID == TShellInfoTypes::GetInfoTypeID(QStringLiteral("TDiary")))
        return QStringLiteral("pnlDiary");
    for (const TNavBarPanelInfo &info : NavBarPanelInfos()) {
        if (info.kind == nkInfo && TShellInfoTypes::GetInfoTypeID(info.infoClassName) == infoTypeID)
            return info.panelName;
        if (info.kind != nkMultiTypesInfo)
            continue;
        // The names are separated by commas and may have spaces around them: "TEvent, TContact"
        // matches either type.
        for (const QString &name : info.infoClassNames.split(QLatin1Char(','), Qt::SkipEmptyParts)) {
            if (TShellInfoTypes::GetInfoTypeID(name.trimmed()) == infoTypeID)
                return info.panelName;
        }
    }
    return {};
}

void TMainForm::ShowWorkPageOfKind(TWorkPageKind kind, int infoTypeID)
{
    TycNavBarPanel *panel = m_navBar->FindPanel(PanelNameForKind(kind, infoTypeID));
    if (!panel)
        return;
    // If the bar refuses the change, the jump ends here and the current page stays.
    if (m_navBar->ActivePanel() != panel && !m_navBar->SetActivePanel(panel, false))
        return;
    // The panel's navigator does the rest and calls back into ShowWorkPage and FinishShowWorkPage.
    if (auto *shower = dynamic_cast<IWorkPageShower *>(m_factory->GetNavigatorWidget(panel)))
        shower->ShowWorkPageOfKind(kind, infoTypeID);
}

void TMainForm::ShowWorkPageOfKindLater(TWorkPageKind kind, int infoTypeID)
{
    // The arguments are copied into the call, and it is dropped if the window is destroyed first.
    QTimer::singleShot(0, this, [this, kind, infoTypeID]() { ShowWorkPageOfKind(kind, infoTypeID); });
}

void TMainForm::GetWorkPageKind(TWorkPageKind &kind, int &infoTypeID)
{
    // The last shown values serve as the answer when no panel is active or its navigator has not
    // been made; otherwise the navigator overwrites them.
    kind = m_shownKind;
    infoTypeID = m_shownInfoTypeID;
    TycNavBarPanel *panel = m_navBar->ActivePanel();
    if (auto *shower = dynamic_cast<IWorkPageShower *>(panel ? m_factory->FindNavigatorWidget(panel->objectName())
                                                             : nullptr))
        shower->GetWorkPageKind(kind, infoTypeID);
}

void TMainForm::ShowWorkPageKindInfo(const TWorkPageKindInfo &row)
{
    int infoTypeID = TShellInfoTypes::GetInfoTypeID(row.infoClassName);
    if (row.infoClassName.isEmpty()) {
        // From Today or the calendar an empty class gives TEvent, from a list of notes it stays
        // the notes type, and with no type shown yet it gives TContact.
        const bool calendarShown = m_shownKind == wpkToday || m_shownKind == wpkCalendar;
        infoTypeID = calendarShown || m_shownInfoTypeID == NoneID
                         ? TShellInfoTypes::GetInfoTypeID(calendarShown ? QStringLiteral("TEvent")
                                                                        : QStringLiteral("TContact"))
                         : m_shownInfoTypeID;
    }
    if (IWorkPageShower *shower = CurrentWorkPageShower())
        shower->ShowWorkPageOfKind(row.kind, infoTypeID);
}

void TMainForm::OnNavBarChange(TycNavBarPanel *panel)
{
    // While this is set, OnNavBarPanelActivate refuses further changes, so a page being built
    // cannot start a second switch.
    m_panelSwitching = true;
    // Clears the flag on each way out, including the early returns and exceptions.
    struct Clear
    {
        bool &flag;
        ~Clear() { flag = false; }
    } clear{m_panelSwitching};
    // Search and the recycle bin need a record type, so they go through ShowWorkPageKindInfo.
    // ShowWorkPageOfKind asks the bar only if the panel is not active yet, so the flag above does
    // not block it.
    if (panel->objectName() == QLatin1String("pnlAdvancedFind")) {
        ShowWorkPageKindInfo(GetSearchWorkPageKindInfo());
        return;
    }
    if (panel->objectName() == QLatin1String("pnlRecycleBin")) {
        ShowWorkPageKindInfo(GetRecycleBinWorkPageKindInfo());
        return;
    }
    IWorkPageNavigator *navigator = m_factory->GetWorkPageNavigator(panel);
    YC_ASSERT(navigator != nullptr);
    navigator->Activate();
}

bool TMainForm::OnNavBarPanelActivate(TycNavBarPanel *)
{
    if (m_panelSwitching)
        return false;
    QString reason;
    if (!CanLeaveWorkPage(reason))
        return false;
    // A file just opened shows its start page: the editors a repair carried
    // over to it keep their changes without being asked about them again.
    return m_fileOpening || TShellServices::CanCloseEditors();
}

IWorkPageNavigator *TMainForm::CurrentWorkPageNavigator()
{
    TycNavBarPanel *panel = m_navBar->ActivePanel();
    return panel ? m_factory->GetWorkPageNavigator(panel) : nullptr;
}

TWorkPageBaseForm *TMainForm::ShowWorkPage(const TWorkPageClass &pageClass)
{
    TUIUtils::SetWaitCursor(true);
    // Gives the cursor back even if making the page throws.
    struct Restore
    {
        ~Restore() { TUIUtils::SetWaitCursor(false); }
    } restore;
    if (!m_currentPage) {
        // There is always a page to cover while the new one is made.
        auto *plain = new TWorkPageBaseForm(m_pnlClient);
        plain->CaptionPanel()->hide();
        plain->show();
        m_currentPage = plain;
    }
    // A previous page is still set here only if the last switch did not reach FinishShowWorkPage;
    // it is freed before the pointer is reused.
    if (m_previousPage && m_previousPage != m_currentPage)
        delete m_previousPage.data();
    m_previousPage = m_currentPage;
    TWorkPageBaseForm *page = pageClass.create(m_pnlClient);
    page->setObjectName(pageClass.className);
    page->setGeometry(m_pnlClient->rect());
    // Keeps the new page below the old one, which stays in view until FinishShowWorkPage.
    page->lower();
    // Must be set before the wiring below, because CurrentInfoView and CurrentCalendarPage look at
    // the current page.
    m_currentPage = page;
    if (IInfoViewPage *view = CurrentInfoView()) {
        view->SetInfoTypeID(TShellInfoTypes::GetInfoTypeID(view->InfoClass().ClassName()));
        view->SetGridPopupMenu(m_listPopup);
        view->SetDetailsPopupMenu(m_detailsPopup);
        QWidget *navigator = m_navBar->ActivePanel()
                                 ? m_factory->FindNavigatorWidget(m_navBar->ActivePanel()->objectName())
                                 : nullptr;
        // A missing navigator, or one without the interface, passes nullptr.
        view->SetFilterInfo(dynamic_cast<IInfoViewFilterInfo *>(navigator));
        view->SetFindInfoFoldersConditionInfo(dynamic_cast<IFindInfoFoldersConditionInfo *>(navigator));
        view->AddChangeListener(this, [this]() { NotifyWorkPageListeners(); });
    }
    if (ICalendarPage *calendar = CurrentCalendarPage()) {
        calendar->AddViewListener(this);
        CalendarViewKindChanged(calendar->GetViewKind());
    }
    // Sent after the wiring, so receivers find the type, popups and filter source in place.
    emit workPageCreated(page);
    UpdateActions();
    NotifyWorkPageListeners();
    return page;
}

void TMainForm::FinishShowWorkPage()
{
    if (!m_currentPage)
        return;
    m_currentPage->show();
    m_currentPage->raise();
    {
        // The switch is still running in the page and navigator that a
        // damaged file's closing would free.
        const THeDBFileBase::TDamageHold hold;
        // Lets the new page paint before the old one is hidden. User input is held back so that a
        // click cannot start another switch in between.
        QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
    }
    if (m_previousPage && m_previousPage != m_currentPage) {
        // Freed later: the switch may have been started from inside it.
        m_previousPage->hide();
        m_previousPage->deleteLater();
    }
    // Without this the next ShowWorkPage could delete the page at once, although it may still be
    // running.
    m_previousPage.clear();
    // Remembers what is now shown, for later rows without a class and for GetWorkPageKind's
    // fallback.
    GetWorkPageKind(m_shownKind, m_shownInfoTypeID);
    UpdateActions();
}

TWorkPageBaseForm *TMainForm::GetCurrentWorkPage()
{
    return m_currentPage ? m_currentPage.data() : TNullWorkPageForm::Instance();
}

bool TMainForm::CanLeaveWorkPage(QString &reason)
{
    reason.clear();
    return m_currentPage ? m_currentPage->CanLeave(reason) : true;
}

void TMainForm::SaveWorkPageState()
{
    if (m_currentPage)
        m_currentPage->SaveState();
}

void TMainForm::SetWorkPageCaption(const QString &caption)
{
    if (m_currentPage)
        m_currentPage->SetCaption(caption);
    const QString product = TAppInfo::GetProductName();
    // With no file open the title is "Product - Notes", or just the product name without a
    // caption; with a file it is "file - Product - Notes".
    if (m_dataFileName.isEmpty())
        setWindowTitle(caption.isEmpty() ? product : FormatArgs(QStringLiteral("%0:s - %1:s"), product, caption));
    else
        setWindowTitle(FormatArgs(QStringLiteral("%0:s - %1:s - %2:s"), QFileInfo(m_dataFileName).fileName(),
                                  product, caption));
    // The typed locate text belonged to the earlier list, so a record view starts with an empty
    // box.
    if (CurrentInfoView()) {
        m_locateText.clear();
        m_locateBox->clearEditText();
        UpdateLocateFilterButton();
    }
    UpdateStatusBar();
}

void TMainForm::AddWorkPageListener(QObject *context, std::function<void()> listener)
{
    // The context is kept as a QPointer: once that object is destroyed, its listener is skipped,
    // though the entry stays in the list.
    m_workPageListeners.append({context, std::move(listener)});
}

void TMainForm::NotifyWorkPageListeners()
{
    for (const auto &[context, listener] : std::as_const(m_workPageListeners)) {
        if (context)
            listener();
    }
    UpdateStatusBar();
}
