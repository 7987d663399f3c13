// The main window's commands on stand-in pages and services: what each kind
// of page shows, the shared keys, the rebuilt menus, the status bar, the
// settings the commands write, and commands whose library is missing.

#include "CalendarModel.h"
#include "DataFileTestSupport.h"
#include "FakeWorkPages.h"
#include "MainFormSettings.h"
#include "Reminder.h"
#include "ShellInfoTypes.h"
#include "ShellServices.h"
#include "ShellTestUtils.h"
#include "TipOfTheDayForm.h"
#include "ToolsTestSupport.h"
#include "richtext/ycDBRichViewEdit.h"
#include "richtext/ycRichViewEdit.h"
#include "richtext/ycRichViewPrinter.h"
#include "ycPasswordGeneratorForm.h"
#include "ycFileOptions.h"
#include "ycInfoClass.h"
#include "ycLocal.h"
#include "ycNavBar.h"
#include "util/ycMsgBoxRecorder.h"
#include "ycOptions.h"
#include "ycOptionsNotification.h"

#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QDialog>
#include <QMenu>
#include <QPushButton>
#include <QSpinBox>
#include <QStatusBar>
#include <QSystemTrayIcon>
#include <QTemporaryDir>
#include <QToolBar>

namespace {

// Builds a page class around a factory for Page, has the form show it and hands back the page. The
// setup function runs inside the factory, before the form receives the page, so flags such as
// contactPage or deletedView are in place when the form first looks at them. Tests that change the
// page afterwards must call an update method themselves.
template <typename Page>
Page *ShowPage(TMainForm &form, std::function<void(Page &)> setup = {})
{
    // The lambda keeps its own copy of setup, so the factory doesn't depend on the caller's
    // argument staying alive.
    TWorkPageClass pageClass{QStringLiteral("FakePage"), [setup](QWidget *parent) -> TWorkPageBaseForm * {
                                 auto *page = new Page(parent);
                                 if (setup)
                                     setup(*page);
                                 return page;
                             }};
    // The cast holds because the factory given above makes a Page. Tests that call ShowPage twice
    // count on a second page being made, although the class name is the same each time.
    auto *page = static_cast<Page *>(form.ShowWorkPage(pageClass));
    // Many tests read visibility or texts as soon as this helper returns, so the showing has to be
    // completed here.
    form.FinishShowWorkPage();
    return page;
}

// The services a later library registers, recording their calls.
struct TServiceLog
{
    // One list shared by the callbacks and the print system. Tests compare it whole, so a wrong
    // order or an extra call fails as well as a missing one.
    QStringList calls;
    // What the report callback returns. Left empty it stands for a report that wasn't made, and
    // the print system is then expected to get no call.
    QString reportFile;
    // The init function passed with the latest new-record call, kept so that a test can see
    // whether the command supplied one.
    TShellServices::TNewInfoInit lastInit;

    // Writes into the log's own list through a reference, so report and print calls appear in one
    // sequence. The log must outlive each print system made from it.
    class TPrintSystem : public IHtmlPrintSystem
    {
    public:
        explicit TPrintSystem(QStringList &calls) : m_calls(calls) {}
        // Load leaves an entry too, so a test expecting just "Report" and "PrintPreview" also
        // states that the command made no Load call of its own.
        void Load(const QString &address) override { m_calls << QStringLiteral("Load ") + address; }
        void Print() override { m_calls << QStringLiteral("Print"); }
        void PrintPreview() override { m_calls << QStringLiteral("PrintPreview"); }
        void PageSetup() override { m_calls << QStringLiteral("PageSetup"); }

    private:
        QStringList &m_calls;
    };

    // The callbacks capture this, so the log must stay alive until TShellServices::Clear() drops
    // them; the fixture's TearDown sees to that. The reminder window isn't among these services
    // and is set separately by the tests that need it.
    void RegisterAll()
    {
        // The class name goes into the entry, so a new event is logged as "NewInfo TEvent" and a
        // test can tell which record type was asked for.
        TShellServices::SetNewInfoEditor([this](const TInfoClass &infoClass, int, const TShellServices::TNewInfoInit &init) {
            calls << QStringLiteral("NewInfo ") + infoClass.ClassName();
            lastInit = init;
        });
        TShellServices::SetImportRecords([this](int, int, QWidget *) {
            calls << QStringLiteral("Import");
            return true;
        });
        TShellServices::SetExportRecords([this](const TPrintRange &, QWidget *) {
            calls << QStringLiteral("Export");
            return true;
        });
        // Two functions go in together: the first makes a print system for a window, the second
        // makes the report and returns its file name.
        TShellServices::SetReportBuilder(
            [this](QWidget *) { return std::make_unique<TPrintSystem>(calls); },
            [this](IHtmlPrintSystem &, const TPrintRange &, QWidget *) {
                calls << QStringLiteral("Report");
                return reportFile;
            });
        // This service has two results. The call returns true while the flag says that nothing was
        // imported.
        TShellServices::SetImportHolidays([this](QWidget *, bool &imported) {
            calls << QStringLiteral("ImportHolidays");
            imported = false;
            return true;
        });
    }
};

// Keeps the reminder's visibility in a plain flag, so no real window is needed. Focusing leaves no
// trace here, so a test can't observe it through this class.
class TReminderWindow : public IReminderWindow
{
public:
    bool IsReminderVisible() const override { return visible; }
    void ShowReminder() override { visible = true; }
    void HideReminder() override { visible = false; }
    void FocusReminder() override {}
    bool visible = false;
};

class MainFormCommands : public ::testing::Test
{
protected:
    // The services are cleared before the window is made, so each test starts with none
    // registered, whatever ran earlier. Tests that need them call RegisterAll() afterwards, which
    // also exercises a window that existed before its services.
    void SetUp() override
    {
        TCalendarModel::Register();
        TShellServices::Clear();
        form = ShowMainForm(&settings);
    }
    // The window goes first, while the services and settings it may use still exist. Clear() then
    // drops the callbacks that point into the services member. Left to the implicit order,
    // services would be destroyed before form, because it is declared after it.
    void TearDown() override
    {
        form.reset();
        TShellServices::Clear();
    }

    QAction *Action(const char *name) const { return form->Action(QString::fromLatin1(name)); }
    // Shortcuts are matched in the active window, so tests that send keys call this first. The
    // ASSERT ends just this helper: the test itself goes on, though it is marked as failed.
    void Activate()
    {
        form->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(form.get()));
    }
    // The items of a menu in order, separators as "-", hidden ones left out.
    static QStringList VisibleItems(QMenu *menu)
    {
        QStringList items;
        for (QAction *action : menu->actions()) {
            // QAction::isVisible() reads the action's own flag, so the menu doesn't have to be
            // open for this to work.
            if (action->isVisible())
                items << (action->isSeparator() ? QStringLiteral("-") : action->text());
        }
        return items;
    }

    // Declared before form, which holds a pointer to it, so that it is destroyed later than the
    // window.
    TDefaultMainFormSettings settings;
    std::unique_ptr<TMainForm> form;
    TServiceLog services;
    TMsgBoxRecorder boxes;
};

// With no browser or mail program on the desktop the Help menu's links say
// what is missing, as F1 does, rather than doing nothing.
TEST_F(MainFormCommands, HelpLinksWithoutADesktopProgramSaySo)
{
    TRecordingShellOpener shell;
    // The opener reports failure but still records the address, which is why the last check can
    // read shell.opened.
    shell.refuse = true;
    const struct
    {
        const char *action;
        QString address;
        const char *missing;
    } cases[] = {
        {"actHelpVisitSoftwareWebsite", TLocal::Instance().GetProductWebsiteURL(), "no program is set up to show web pages"},
        {"actHelpSendEmailToAuthor", TLocal::Instance().GetSupportEmail(), "no program is set up to write e-mail"},
    };
    for (const auto &c : cases) {
        // Emptied for each case, so the count of one below belongs to this command alone.
        boxes.Clear();
        Action(c.action)->trigger();
        ASSERT_EQ(boxes.Boxes().size(), 1) << c.action;
        EXPECT_EQ(boxes.Boxes()[0].kind, TMsgBoxKind::Warning);
        EXPECT_TRUE(boxes.LastText().contains(QLatin1String(c.missing))) << boxes.LastText().toStdString();
        // Checked by containment, so a scheme in front of a mail address makes no difference.
        EXPECT_TRUE(shell.opened.last().toString().contains(c.address)) << c.action;
    }
}

// ---------------------------------------------------------------- categories

enum class TPageKind { Plain, Record, Contact, Calendar, Today };

struct TVisibilityCase
{
    TPageKind page;
    QSet<QString> visibleCategories; // besides the ones shown everywhere
};

// Runs the same check once for each kind of page, with the fixture's fresh window every time.
class CategoryVisibility : public MainFormCommands, public ::testing::WithParamInterface<TVisibilityCase>
{
};

TEST_P(CategoryVisibility, FollowsTheKindOfPage)
{
    switch (GetParam().page) {
    case TPageKind::Plain: ShowPage<TWorkPageBaseForm>(*form); break;
    case TPageKind::Record: ShowPage<TFakeInfoView>(*form); break;
    // A contact page is the same fake as a record page with one flag set, so any difference
    // between those two cases comes from contactPage.
    case TPageKind::Contact: ShowPage<TFakeInfoView>(*form, [](TFakeInfoView &view) { view.contactPage = true; }); break;
    case TPageKind::Calendar: ShowPage<TFakeCalendarPage>(*form); break;
    case TPageKind::Today: ShowPage<TFakeTodayPage>(*form); break;
    }
    const QSet<QString> always = {"File", "Edit", "View", "Tools", "Help", "NavBar", "Action"};
    // Shown or hidden by their own rule, not by category alone.
    const QSet<QString> ownRule = {"actEditFind", "actActionInfoUndelete", "actEditInfoCancelLocate",
                                   "actEditInfoCancelFilter", "actViewInfoDetailsLeft", "actViewInfoDetailsRight",
                                   "actViewInfoCommentLeft", "actViewInfoCommentRight", "actViewInfoDetails",
                                   "actViewInfoComment"};
    // Checks both directions: an action must be visible if its category is listed and hidden if
    // not. On the Today page "CalendarViewAction" is expected to show and "ActionCalendar" to be
    // hidden. An action without a category yields an empty string, which is in neither set, so it
    // is expected to be hidden.
    for (QAction *action : form->Actions()) {
        if (ownRule.contains(action->objectName()))
            continue;
        const QString category = action->property("category").toString();
        const bool expected = always.contains(category) || GetParam().visibleCategories.contains(category);
        EXPECT_EQ(action->isVisible(), expected) << action->objectName().toStdString();
    }
    // The loop skips this action because of its own rule, yet it has to be hidden on each of the
    // five kinds of page.
    EXPECT_FALSE(Action("actEditFind")->isVisible());
}

// Contact is Record's set plus "ActionContact". Today shares just "CalendarViewAction" with
// Calendar, so a Calendar command leaking onto Today fails its case.
INSTANTIATE_TEST_SUITE_P(
    Pages, CategoryVisibility,
    ::testing::Values(TVisibilityCase{TPageKind::Plain, {}},
                      TVisibilityCase{TPageKind::Record, {"EditInfo", "ActionInfo", "ViewInfo"}},
                      TVisibilityCase{TPageKind::Contact, {"EditInfo", "ActionInfo", "ViewInfo", "ActionContact"}},
                      TVisibilityCase{TPageKind::Calendar, {"ActionCalendar", "ViewCalendar", "CalendarViewAction"}},
                      TVisibilityCase{TPageKind::Today, {"CalendarViewAction"}}));

TEST_F(MainFormCommands, UndeleteOnlyOnTheRecycleBinsView)
{
    ShowPage<TFakeInfoView>(*form);
    EXPECT_FALSE(Action("actActionInfoUndelete")->isVisible());
    ShowPage<TFakeInfoView>(*form, [](TFakeInfoView &view) { view.deletedView = true; });
    EXPECT_TRUE(Action("actActionInfoUndelete")->isVisible());
}

// ---------------------------------------------------------------- shared keys

TEST_F(MainFormCommands, CtrlNOnARecordViewMakesItsNewRecord)
{
    // The services are registered although none should be called: a command that took the wrong
    // route would then show up in services.calls.
    services.RegisterAll();
    TFakeInfoView *view = ShowPage<TFakeInfoView>(*form);
    Activate();
    QTest::keyClick(form.get(), Qt::Key_N, Qt::ControlModifier);
    EXPECT_EQ(view->log, QStringList{"New"});
    EXPECT_TRUE(services.calls.isEmpty());
    // Both commands take their text from the record type of the view shown, not from a fixed
    // caption.
    EXPECT_EQ(Action("actActionNewInfo")->text(), QStringLiteral("New Contact"));
    EXPECT_EQ(Action("actActionInfoInsert")->text(), QStringLiteral("New Contact"));
}

// The parameter picks the page: true for the calendar, false for Today.
class CtrlNOnCalendarPages : public MainFormCommands, public ::testing::WithParamInterface<bool>
{
};

TEST_P(CtrlNOnCalendarPages, OpensANewEvent)
{
    services.RegisterAll();
    // Both branches fit one pointer type because the calendar fake converts to TFakeTodayPage, so
    // the log can be read the same way for either page.
    TFakeTodayPage *page = GetParam() ? ShowPage<TFakeCalendarPage>(*form) : ShowPage<TFakeTodayPage>(*form);
    Activate();
    EXPECT_EQ(Action("actActionNewInfo")->text(), QStringLiteral("New Event"));
    QTest::keyClick(form.get(), Qt::Key_N, Qt::ControlModifier);
    EXPECT_EQ(services.calls, QStringList{"NewInfo TEvent"});
    // Unlike a record view, these pages aren't asked to make the record; the request goes to the
    // new-record service.
    EXPECT_TRUE(page->log.isEmpty());
}

INSTANTIATE_TEST_SUITE_P(CalendarAndToday, CtrlNOnCalendarPages, ::testing::Bool());

TEST_F(MainFormCommands, CtrlDOnARecordViewReachesTheEditMenusDelete)
{
    TFakeInfoView *view = ShowPage<TFakeInfoView>(*form, [](TFakeInfoView &page) {
        page.canDeleteOwnRows = true;
        page.selectedIDs = {1};
    });
    Activate();
    // Focus is put on the window itself, so no edit box can take Ctrl+D for its own text.
    form->setFocus();
    // A disabled action doesn't react to its shortcut, so the enabled states are brought up to
    // date with the selection before the key is sent.
    form->alMainUpdate();
    QTest::keyClick(form.get(), Qt::Key_D, Qt::ControlModifier);
    EXPECT_EQ(view->log, QStringList{"PageDelete"});
}

TEST_F(MainFormCommands, PrintCommandsReachTheRichTextControlAroundTheFocusedEditor)
{
    services.RegisterAll();
    QStringList dialogs;
    // Takes the place of running the dialogs, so the test isn't held up by a modal window. It
    // notes each dialog's class and answers Rejected, as if the user had cancelled.
    TycRichViewPrinter::SetDialogRunner([&dialogs](QDialog &dialog) {
        dialogs << QString::fromLatin1(dialog.metaObject()->className());
        return int(QDialog::Rejected);
    });
    TWorkPageBaseForm *page = ShowPage<TWorkPageBaseForm>(*form);
    auto *rich = new TycDBRichViewEdit(page->ClientArea());
    rich->resize(400, 300);
    rich->show();
    Activate();
    // Focus goes to the inner editor, not to the control around it. The command therefore has to
    // find the outer control starting from the focused child.
    rich->Editor()->setFocus();
    ASSERT_TRUE(QTest::qWaitFor([rich]() { return rich->Editor()->hasFocus(); }));
    form->alMainUpdate();
    EXPECT_TRUE(Action("actFilePrint")->isEnabled());
    QTest::keyClick(rich->Editor(), Qt::Key_P, Qt::ControlModifier);
    Action("actFilePrintPreview")->trigger();
    Action("actFilePageSetup")->trigger();
    // The runner refers to the local list dialogs, so it is removed before that list goes out of
    // scope.
    TycRichViewPrinter::SetDialogRunner(nullptr);
    EXPECT_EQ(dialogs, (QStringList{"QPrintDialog", "QPrintPreviewDialog", "QPageSetupDialog"}));
    // With an editor focused, the report route must stay unused even though its services are
    // there.
    EXPECT_TRUE(services.calls.isEmpty());
}

// ---------------------------------------------------------------- printing

TEST_F(MainFormCommands, PrintWithoutEditorPrintsOnlyAReportThatWasMade)
{
    services.RegisterAll();
    ShowPage<TFakeInfoView>(*form);
    form->alMainUpdate();
    // reportFile is still empty here, so the report is asked for and nothing is printed: the log
    // holds just "Report".
    Action("actFilePrint")->trigger();
    EXPECT_EQ(services.calls, QStringList{"Report"});
    services.calls.clear();
    services.reportFile = QStringLiteral("Contact.htm");
    // Now a file name comes back, so the preview follows the report. Page setup needs no report of
    // its own, which is why "Report" appears once in the expected list.
    Action("actFilePrintPreview")->trigger();
    Action("actFilePageSetup")->trigger();
    EXPECT_EQ(services.calls, (QStringList{"Report", "PrintPreview", "PageSetup"}));
}

// ---------------------------------------------------------------- rebuilt items

TEST_F(MainFormCommands, NothingSortedLeavesAscendingAndDescendingOffAndUnchecked)
{
    TFakeInfoView *view = ShowPage<TFakeInfoView>(*form, [](TFakeInfoView &page) {
        page.sortColumns = {{"Name", "colName"}, {"Phone", "colPhone"}};
    });
    // Checked by hand to leave a stale state behind, so the test shows that the update clears it
    // and doesn't merely find it clear.
    Action("actViewInfoSortAscending")->setChecked(true);
    form->UpdateViewActions();
    for (const char *name : {"actViewInfoSortAscending", "actViewInfoSortDescending"}) {
        EXPECT_FALSE(Action(name)->isEnabled()) << name;
        EXPECT_FALSE(Action(name)->isChecked()) << name;
    }
    // The number beside the column gives the direction: 2 means descending, so that item becomes
    // enabled and checked.
    view->sortedColumns = {{"colPhone", 2}};
    form->UpdateViewActions();
    EXPECT_TRUE(Action("actViewInfoSortDescending")->isEnabled());
    EXPECT_TRUE(Action("actViewInfoSortDescending")->isChecked());
    EXPECT_FALSE(Action("actViewInfoSortAscending")->isChecked());
}

TEST_F(MainFormCommands, SortByItemsAreRebuiltForEachView)
{
    QMenu *sort = form->Menu(QStringLiteral("smiViewInfoSort"));
    ShowPage<TFakeInfoView>(*form, [](TFakeInfoView &page) {
        page.sortColumns = {{"Name", "colName"}, {"Phone", "colPhone"}, {"Notes", "colNotes"}};
        // Notes can be sorted by but its column is hidden, so it must be missing from the visible
        // items below.
        page.hiddenColumns = {"colNotes"};
        page.sortedColumns = {{"colName", 1}};
    });
    form->UpdateViewActions();
    EXPECT_EQ(VisibleItems(sort), (QStringList{"Name", "Phone", "-", "Ascending", "Descending"}));
    const QList<QAction *> items = sort->actions();
    EXPECT_TRUE(items[0]->isChecked());
    EXPECT_FALSE(items[1]->isChecked());

    // A second view with a single column: the first view's Name and Phone must be gone, not merely
    // joined by Subject.
    TFakeInfoView *view = ShowPage<TFakeInfoView>(*form, [](TFakeInfoView &page) {
        page.infoClassName = QStringLiteral("TNote");
        page.sortColumns = {{"Subject", "colSubject"}};
    });
    form->UpdateViewActions();
    EXPECT_EQ(VisibleItems(sort), (QStringList{"Subject", "-", "Ascending", "Descending"}));
    // The view is given the column's name, "colSubject", and not the caption "Subject" shown in
    // the menu.
    sort->actions().first()->trigger();
    EXPECT_EQ(view->log, QStringList{"SortBy colSubject"});

    // A calendar page has no sort columns, so the rebuilt items are removed and the menu starts
    // with its own separator again.
    ShowPage<TFakeCalendarPage>(*form);
    EXPECT_EQ(sort->actions().first()->objectName(), QStringLiteral("sepitmViewInfoSortBy"));
}

TEST_F(MainFormCommands, FieldRangeItemsAreRebuiltInTheDetailsMenuAndPopup)
{
    TFakeInfoView *view = ShowPage<TFakeInfoView>(*form, [](TFakeInfoView &page) {
        page.fieldRanges = {"All Fields", "Filled Fields", "Empty Fields"};
        // Counted from zero, so 1 is "Filled Fields", and the checked states read 0, 1, 0.
        page.fieldRange = 1;
    });
    form->UpdateViewActions();
    for (const char *name : {"smiViewInfoDetails", "pmInfoViewDetails"}) {
        QMenu *menu = form->Menu(QString::fromLatin1(name));
        const QStringList items = VisibleItems(menu);
        // The range items come after the last separator. Cutting there leaves out the menu's fixed
        // items, however many there are.
        EXPECT_EQ(items.mid(items.lastIndexOf("-") + 1), (QStringList{"All Fields", "Filled Fields", "Empty Fields"}))
            << name;
        QStringList checked;
        for (QAction *item : menu->actions().mid(menu->actions().size() - 3))
            checked << QString::number(item->isChecked());
        EXPECT_EQ(checked, (QStringList{"0", "1", "0"})) << name;
    }
    // Going from three ranges to one shows that old items are removed. This time the general
    // UpdateActions() has to bring the popup up to date.
    view->fieldRanges = {"All Fields"};
    form->UpdateActions();
    const QStringList items = VisibleItems(form->Menu(QStringLiteral("pmInfoViewDetails")));
    EXPECT_EQ(items.mid(items.lastIndexOf("-") + 1), QStringList{"All Fields"});
    form->Menu(QStringLiteral("pmInfoViewDetails"))->actions().constLast()->trigger();
    EXPECT_EQ(view->log, QStringList{"FieldRange 0"});
}

// ---------------------------------------------------------------- status bar

TEST_F(MainFormCommands, StatusBarCountsTheViewsRecords)
{
    QLabel *status = form->statusBar()->findChild<QLabel *>(QStringLiteral("lblStatusText"));
    TDataSet empty;
    empty.SetFieldDefs({});
    ShowPage<TFakeInfoView>(*form, [&empty](TFakeInfoView &page) { page.dataSet = &empty; });
    EXPECT_EQ(status->text(), QStringLiteral("0 Item(s)"));
    ShowPage<TFakeInfoView>(*form);
    EXPECT_EQ(status->text(), QStringLiteral("0 Item(s)"));
    ShowPage<TFakeCalendarPage>(*form);
    // A page without records gets the general help hint in place of a count.
    EXPECT_EQ(status->text(), QStringLiteral("For help, press F1"));
}

// ---------------------------------------------------------------- settings

TEST(MainFormSettingsCommands, ToolbarToggleIsWrittenAtOnceAndKeptByTheNextWindow)
{
    QTemporaryDir dir;
    const QString fileName = dir.filePath(QStringLiteral("settings.ini"));
    {
        TOptions options(fileName);
        TOptionsMainFormSettings settings(options);
        TMainForm form(&settings);
        ASSERT_TRUE(form.Action(QStringLiteral("actViewToolbar"))->isChecked());
        form.Action(QStringLiteral("actViewToolbar"))->trigger();
        // The window is never shown in this test, so isVisible() would be false in any case.
        // isVisibleTo() asks whether the toolbar would show along with its window.
        EXPECT_FALSE(form.Toolbar()->isVisibleTo(&form));
        // A separate TOptions reads the file while the first window is still open, which proves
        // that the change isn't held back until closing.
        EXPECT_FALSE(TOptions(fileName).GetShowToolbar());
    }
    TOptions options(fileName);
    TOptionsMainFormSettings settings(options);
    TMainForm form(&settings);
    EXPECT_FALSE(form.Action(QStringLiteral("actViewToolbar"))->isChecked());
    EXPECT_FALSE(form.Toolbar()->isVisibleTo(&form));
}

TEST_F(MainFormCommands, TaskPadCommandsWriteTheFileOptionsAndTellTheCalendar)
{
    TFakeCalendarPage *page = ShowPage<TFakeCalendarPage>(*form);
    // A reference, so the checks further down see what the commands write into the same options
    // object.
    TGeneralFileOptions &options = *settings.FileOptions();
    const bool shown = options.ShowCalendarTaskPane;
    const bool noEndTime = options.ShowNoEndTimeTaskInCalendarTaskPane;
    Action("actViewCalendarTaskPane")->trigger();
    Action("actViewCalendarTaskPaneViewOverdue")->trigger();
    Action("actViewCalendarTaskPaneViewIncludeNoEndTimeTasks")->trigger();
    EXPECT_EQ(options.ShowCalendarTaskPane, !shown);
    EXPECT_EQ(options.CalendarTaskPaneViewKind, ctpvkOverdueTasks);
    EXPECT_EQ(options.ShowNoEndTimeTaskInCalendarTaskPane, !noEndTime);
    // One save for each of the three commands, not one for the group.
    EXPECT_EQ(settings.FileOptionsSaveCount(), 3);
    // Switching the pane on or off asks the page to update its visibility; the two commands that
    // change which tasks are listed ask for a refresh.
    EXPECT_EQ(page->log, (QStringList{"UpdateTaskPaneVisible", "RefreshTaskPane", "RefreshTaskPane"}));
    form->UpdateViewActions();
    EXPECT_TRUE(Action("actViewCalendarTaskPaneViewOverdue")->isChecked());
    EXPECT_FALSE(Action("actViewCalendarTaskPaneViewAll")->isChecked());
}

TEST_F(MainFormCommands, CalendarViewKindIsCheckedFromThePage)
{
    TFakeCalendarPage *page = ShowPage<TFakeCalendarPage>(*form);
    // The single listener is how the page reports a change of view kind. The SetViewKind() call
    // below comes from the page's side and relies on it to move the check mark.
    ASSERT_EQ(page->listeners.size(), 1);
    EXPECT_TRUE(Action("actViewCalendarWeek")->isChecked());
    Action("actViewCalendarMonth")->trigger();
    EXPECT_EQ(page->viewKind, cvkMonth);
    page->SetViewKind(cvkDay);
    EXPECT_TRUE(Action("actViewCalendarDay")->isChecked());
    EXPECT_FALSE(Action("actViewCalendarMonth")->isChecked());
}

// ---------------------------------------------------------------- services

TEST_F(MainFormCommands, CommandsWaitDisabledForTheirServices)
{
    TReminderWindow reminder;
    // A contact page with a record selected, so that the commands are held back by their services
    // and not by the page or an empty selection.
    ShowPage<TFakeInfoView>(*form, [](TFakeInfoView &page) {
        page.contactPage = true;
        page.selectedIDs = {7};
    });
    const char *needingServices[] = {"actToolsImport", "actToolsExport", "actToolsImportHolidays", "actViewReminder",
                                     "actFilePrint", "actFilePrintPreview", "actFilePageSetup",
                                     "actActionContactNewEvent"};
    form->alMainUpdate();
    form->UpdateInfoActions();
    for (const char *name : needingServices)
        EXPECT_FALSE(Action(name)->isEnabled()) << name;
    for (QAction *item : form->Menu(QStringLiteral("smiActionNew"))->actions())
        EXPECT_FALSE(item->isEnabled()) << item->text().toStdString();

    services.RegisterAll();
    TShellServices::SetReminderWindow(&reminder);
    // The enabled states are worked out again by these updates, so the same window picks up
    // services registered after it was made.
    form->alMainUpdate();
    form->UpdateInfoActions();
    for (const char *name : needingServices)
        EXPECT_TRUE(Action(name)->isEnabled()) << name;
    // Position 2 in the New menu is the task, as the entry "NewInfo TTask" confirms; a change in
    // the order of types would move it.
    QAction *newTask = form->Menu(QStringLiteral("smiActionNew"))->actions().at(2);
    ASSERT_TRUE(newTask->isEnabled());
    newTask->trigger();
    Action("actActionContactNewEvent")->trigger();
    EXPECT_EQ(services.calls, (QStringList{"NewInfo TTask", "NewInfo TEvent"}));
    // lastInit comes from the second call, the contact's new event, which hands over a function to
    // prepare the new record.
    EXPECT_TRUE(bool(services.lastInit));
}

TEST_F(MainFormCommands, ImportRefreshesThePageItWasRunFrom)
{
    services.RegisterAll();
    TFakeInfoView *view = ShowPage<TFakeInfoView>(*form);
    form->alMainUpdate();
    Action("actToolsImport")->trigger();
    Action("actToolsExport")->trigger();
    EXPECT_EQ(services.calls, (QStringList{"Import", "Export"}));
    // Two commands but one refresh: an import can change the records on show, an export doesn't.
    EXPECT_EQ(view->log, QStringList{"Refresh"});
}

TEST_F(MainFormCommands, ReminderCommandShowsAndHidesTheWindow)
{
    TReminderWindow reminder;
    TShellServices::SetReminderWindow(&reminder);
    form->alMainUpdate();
    Action("actViewReminder")->trigger();
    EXPECT_TRUE(reminder.visible);
    EXPECT_TRUE(Action("actViewReminder")->isChecked());
    Action("actViewReminder")->trigger();
    EXPECT_FALSE(reminder.visible);
    // The check mark follows the window's real state, so it is brought up to date after hiding
    // before it is read.
    form->UpdateViewActions();
    EXPECT_FALSE(Action("actViewReminder")->isChecked());
}

TEST_F(MainFormCommands, LocateBoxRunsTheButtonsCommandWithItsText)
{
    TFakeInfoView *view = ShowPage<TFakeInfoView>(*form);
    ASSERT_TRUE(form->LocateBox()->isVisibleTo(form.get()));
    QTest::keyClicks(form->LocateBox(), QStringLiteral("smi"));
    QTest::keyClick(form->LocateBox(), Qt::Key_Return);
    // The filter takes the text still in the box, so nothing is typed a second time.
    Action("actEditInfoFilter")->trigger();
    Action("actEditInfoCancelLocate")->trigger();
    // Cancelling runs the locate once more with empty text, which is why the last entry ends in a
    // blank.
    EXPECT_EQ(view->log, (QStringList{"Locate smi", "Filter smi", "Locate "}));
    EXPECT_TRUE(form->LocateBox()->currentText().isEmpty());
    ShowPage<TFakeCalendarPage>(*form);
    EXPECT_FALSE(form->LocateBox()->isVisibleTo(form.get()));
}

// ---------------------------------------------------------------- tray

TEST_F(MainFormCommands, MinimisingWithoutATrayKeepsTheWindowAndUsesATrayThatAppearsLater)
{
    // Fakes a desktop without a tray for this test; Set(true) later makes one appear.
    TTrayScope tray(false);
    settings.SetMinimizeToSystemTray(true);
    // Changing the setting alone has no effect on the window. It takes the value over when the
    // general options notification arrives.
    EXPECT_FALSE(form->HideOnMinimize());
    TOptionsNotificationMgr::Instance().Notify(ockGeneral);
    ASSERT_TRUE(form->HideOnMinimize());
    form->showMinimized();
    // That the window doesn't hide can't be waited for as an event, so a short pause gives a late
    // hide the chance to happen.
    QTest::qWait(50);
    EXPECT_TRUE(form->isVisible()) << "no tray: the window stays reachable";
    EXPECT_TRUE(form->isMinimized());
    Action("actViewRestore")->trigger();
    EXPECT_TRUE(form->isVisible());
    EXPECT_FALSE(form->isMinimized());

    // No notification is sent this time, so the window has to look for a tray when it is minimised
    // and not just when the options change.
    tray.Set(true);
    form->showMinimized();
    // The hiding may come after showMinimized() has returned, so the test waits for it.
    EXPECT_TRUE(QTest::qWaitFor([this]() { return !form->isVisible(); }));
    EXPECT_TRUE(form->TrayIcon()->isVisible());
    Action("actViewRestore")->trigger();
    EXPECT_TRUE(form->isVisible());
    EXPECT_FALSE(form->isMinimized());
}

TEST_F(MainFormCommands, PasswordGeneratorStartsFromTheStoredSettingsAndStoresThemBack)
{
    TPasswordGeneratorSettings stored;
    stored.PasswordLength = 12;
    settings.SetPasswordGeneratorSettings(stored);
    int shownLength = 0;
    // Set up before the command is triggered, because the modal dialog holds up trigger() until it
    // closes. The value is read before it is changed, so shownLength is what the dialog opened
    // with.
    auto answered = OnNextModal<TycPasswordGeneratorForm>([&shownLength](TycPasswordGeneratorForm *dialog) {
        auto *length = dialog->findChild<QSpinBox *>(QStringLiteral("edtPasswordLength"));
        shownLength = length->value();
        length->setValue(20);
        dialog->findChild<QPushButton *>(QStringLiteral("btnClose"))->click();
    });
    Action("actToolsPasswordGenerator")->trigger();
    // Without this check, a dialog that never opened would show up merely as wrong lengths.
    ASSERT_TRUE(*answered);
    EXPECT_EQ(shownLength, 12);
    EXPECT_EQ(settings.PasswordGeneratorSettings().PasswordLength, 20);
}

TEST_F(MainFormCommands, NewItemsInThreePlacesInTheProgramsOrder)
{
    QStringList actionsMenu, toolbarMenu, trayMenu;
    for (QAction *item : form->Menu(QStringLiteral("smiActionNew"))->actions())
        actionsMenu << item->text();
    for (QAction *item : form->Menu(QStringLiteral("pmToolbarNew"))->actions())
        toolbarMenu << item->text();
    // The tray menu holds other items after the new-record ones, so just the first 11 are taken.
    // That number must cover every type in TShellInfoTypes::All(), since the loop below uses one
    // index for all three lists.
    for (QAction *item : form->Menu(QStringLiteral("pmTrayIcon"))->actions().mid(0, 11))
        trayMenu << item->text();
    QStringList types;
    for (const TShellInfoType &type : TShellInfoTypes::All())
        types << type.name;
    EXPECT_EQ(actionsMenu, types);
    for (qsizetype i = 0; i < actionsMenu.size(); ++i) {
        EXPECT_EQ(toolbarMenu[i], QStringLiteral("New ") + actionsMenu[i]);
        EXPECT_EQ(trayMenu[i], toolbarMenu[i]);
    }
}

TEST(MainFormFirstShowing, TipOfTheDayOpensOnlyOnTheFirstShowingWithTipsOn)
{
    TDefaultMainFormSettings settings;
    settings.SetShowTipsAtStartup(true);
    auto form = ShowMainForm(&settings);
    ASSERT_NE(TTipOfTheDayForm::Instance(), nullptr);
    // Closes the tip as a user would, leaving Instance() null, so that a tip opened by the next
    // call can be told apart from this one.
    delete TTipOfTheDayForm::Instance();
    form->FileOpened();
    EXPECT_EQ(TTipOfTheDayForm::Instance(), nullptr);
    EXPECT_TRUE(TReminder::Instance()->GetEnabled());
}

// ---------------------------------------------------------------- with a data file

class MainFormFileCommands : public DataFileTest
{
protected:
    // Opens a window that loads the given file during its first showing and returns when that
    // showing is done. An earlier window from this helper must be gone before the next call,
    // because m_settings is replaced and the old settings object is destroyed with it.
    std::unique_ptr<TMainForm> OpenInWindow(TOptions &options, const QString &fileName)
    {
        m_settings = std::make_unique<TOptionsMainFormSettings>(options);
        auto form = std::make_unique<TMainForm>(m_settings.get());
        // Set before show(), since the first showing is what runs it. The file name is captured by
        // value because the callback is kept beyond this statement.
        form->SetOpenAtStartup([fileName](TMainForm *window) {
            window->FileMgr()->OpenFile(fileName);
            return true;
        });
        form->show();
        EXPECT_TRUE(WaitFor([&form] { return !form->FirstShowPending(); }));
        return form;
    }

    // Held by the fixture because the returned window keeps a bare pointer to it. A window local
    // to a test is destroyed before the fixture's members.
    std::unique_ptr<TOptionsMainFormSettings> m_settings;
};

TEST_F(MainFormFileCommands, StartPageComesFromTheFileAndRemindingRunsWhileItIsOpen)
{
    const QString fileName = MakeDataFile(QStringLiteral("start.hef"));
    TOptions options(Path(QStringLiteral("home/settings.ini")));
    // Turned off so that no tip window opens during the first showing.
    options.SetShowTipsAtStartup(false);
    {
        auto form = OpenInWindow(options, fileName);
        // The new file's own options haven't been touched yet, so this is the default start page.
        EXPECT_EQ(form->NavBar()->ActivePanel()->objectName(), QStringLiteral("pnlCalendars"));
        EXPECT_TRUE(TReminder::Instance()->GetEnabled());
        // These options belong to the open file, so they are changed before it is closed. The
        // second opening must read them back to start on the task page.
        TGeneralFileOptions &fileOptions = TFileOptions::Instance().GetGeneralFileOptions();
        fileOptions.StartupShowWorkPageKind = wpkInfo;
        fileOptions.StartupShowInfoTypeGUIDString = TInfoClass::FindByClassName("TTask")->GetInfoTypeGUIDString();
        // The window is told while the file is still open, and the file is closed after that.
        // Reminding must be off once both steps are done.
        form->FileMgr()->NotifyFileClosing();
        DataFile()->Close();
        EXPECT_FALSE(TReminder::Instance()->GetEnabled());
    }
    auto form = OpenInWindow(options, fileName);
    EXPECT_EQ(form->NavBar()->ActivePanel()->objectName(), QStringLiteral("pnlTask"));
}

TEST_F(MainFormFileCommands, EmptyRecycleBinAsksWithNoAsTheDefault)
{
    const QString fileName = MakeDataFile(QStringLiteral("bin.hef"));
    TOptions options(Path(QStringLiteral("home/settings.ini")));
    options.SetShowTipsAtStartup(false);
    auto form = OpenInWindow(options, fileName);
    TFakeInfoView *view = ShowPage<TFakeInfoView>(*form, [](TFakeInfoView &page) { page.deletedView = true; });
    form->alMainUpdate();
    QAction *empty = form->Action(QStringLiteral("actToolsEmptyAllDeletedInfos"));
    ASSERT_TRUE(empty->isEnabled());
    // The answer is queued before the command runs, because the box takes it while trigger() is
    // still under way.
    m_boxes.QueueAnswer(mbaNo);
    empty->trigger();
    ASSERT_EQ(m_boxes.Boxes().size(), 1);
    EXPECT_EQ(m_boxes.Boxes()[0].kind, TMsgBoxKind::YesNo);
    EXPECT_EQ(m_boxes.Boxes()[0].text, QStringLiteral("Do you want to empty recycle bin?"));
    // Buttons are counted from 1, so 2 is No: pressing Enter without reading keeps the records.
    EXPECT_EQ(m_boxes.Boxes()[0].defaultButton, 2);
    // After No the view isn't even refreshed; the single "Refresh" below comes from the run
    // answered with Yes.
    EXPECT_TRUE(view->log.isEmpty());
    m_boxes.QueueAnswer(mbaYes);
    empty->trigger();
    EXPECT_EQ(view->log, QStringList{"Refresh"});
}

} // namespace

