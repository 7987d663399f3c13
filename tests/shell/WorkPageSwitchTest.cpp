/*
 * Tests how the main window keeps the active panel, the navigator tree, the work page and the
 * window title in step when another page is shown. Requests come from direct calls, panel buttons,
 * tree nodes and the Go menu, and the current page may refuse to be left. Replaced pages are freed
 * later from the event loop, so tests must let events run before they check that a page is gone.
 * The fixture shows a main window for each test, while the startup tests build their own because
 * their settings must be in place before the first showing.
 */
#include "NavigatorFactory.h"
#include "ShellInfoTypes.h"
#include "ShellTestUtils.h"
#include "WorkPageBaseForm.h"
#include "util/ycMsgBoxRecorder.h"
#include "ycNavBar.h"

#include <QAction>
#include <QLabel>
#include <QMenu>
#include <QTreeWidget>
#include <gtest/gtest.h>

namespace {

// Looks the ID up by class name, so the tests do not depend on the numbers themselves.
int TypeID(const char *className)
{
    return TShellInfoTypes::GetInfoTypeID(QString::fromLatin1(className));
}

// A page with unsaved, invalid input: it may not be left while it says so.
class TRefusingPage : public TWorkPageBaseForm
{
public:
    using TWorkPageBaseForm::TWorkPageBaseForm;
    bool CanLeave(QString &reason) override
    {
        // The reason is filled in even when leaving is allowed; the return value alone decides.
        reason = QStringLiteral("Please enter a name first.");
        return allowLeave;
    }
    void SaveState() override { ++saves; }
    bool allowLeave = false;
    int saves = 0;
};

class WorkPageSwitch : public ::testing::Test
{
protected:
    void SetUp() override { form = ShowMainForm(); }

    QString ActivePanel() const { return form->NavBar()->ActivePanel()->objectName(); }
    QString PageCaption() const { return form->CurrentWorkPage()->Caption(); }
    // Puts the refusing page in place without going through a panel or a tree node, so the active
    // panel and the selected node stay as they were. The static cast holds because the page is
    // created from the class passed in the same call.
    TRefusingPage *ShowRefusingPage()
    {
        auto *page = static_cast<TRefusingPage *>(
            form->ShowWorkPage(WorkPageClassOf<TRefusingPage>(QStringLiteral("TRefusingPage"))));
        form->FinishShowWorkPage();
        return page;
    }
    QTreeWidget *NavigatorTree(const QString &panel) const
    {
        auto *frame = qobject_cast<TPendingNavigatorFrame *>(form->NavigatorFactory()->FindNavigatorWidget(panel));
        // Null when the panel has no navigator yet or has one of another type, so callers have to
        // check it.
        return frame ? frame->Tree() : nullptr;
    }

    TMsgBoxRecorder boxes;
    std::unique_ptr<TMainForm> form;
};

TEST_F(WorkPageSwitch, StartsOnTheCalendarPage)
{
    EXPECT_EQ(ActivePanel(), "pnlCalendars");
    EXPECT_EQ(PageCaption(), "Calendar");
    EXPECT_EQ(form->windowTitle(), "Quorvane - Calendar");
    // Null if the page is of another class, hence the fatal check before it is used.
    auto *page = qobject_cast<TPendingWorkPageForm *>(form->CurrentWorkPage());
    ASSERT_NE(page, nullptr);
    EXPECT_TRUE(page->isVisible());
    EXPECT_EQ(page->Title(), "Calendar");
    EXPECT_EQ(CurrentWorkPageShower(), form.get());
    EXPECT_EQ(form->findChild<QLabel *>(QStringLiteral("lblStatusText"))->text(), "For help, press F1");
    EXPECT_EQ(form->findChild<QLabel *>(QStringLiteral("lblDataFile"))->text(), "No data file open");
}

TEST_F(WorkPageSwitch, PageAskingFromItsOwnHandlerIsReplacedAfterwards)
{
    // A QPointer turns null by itself when the page is destroyed, so it can be checked without
    // touching freed memory.
    QPointer<TWorkPageBaseForm> today = form->CurrentWorkPage();
    // The request is only noted here and carried out from the event loop. Replacing the page at
    // once would destroy it while its own handler is still on the call stack.
    form->ShowWorkPageOfKindLater(wpkInfo, TypeID("TEvent"));
    EXPECT_EQ(form->CurrentWorkPage(), today);
    EXPECT_TRUE(QTest::qWaitFor([&today]() { return today.isNull(); }));
    EXPECT_EQ(ActivePanel(), "pnlEvent");
}

struct KindCase
{
    TWorkPageKind kind;
    const char *className;
    const char *panel;
    const char *caption;
};

class ShowWorkPageOfKind : public WorkPageSwitch, public ::testing::WithParamInterface<KindCase>
{
};

// Checks both directions: the kind and type select a panel and a page, and GetWorkPageKind must
// then report the same kind back.
TEST_P(ShowWorkPageOfKind, ActivatesThePanelThatHoldsTheType)
{
    const KindCase c = GetParam();
    form->ShowWorkPageOfKind(c.kind, TypeID(c.className));
    EXPECT_EQ(ActivePanel(), c.panel);
    EXPECT_EQ(PageCaption(), c.caption);
    TWorkPageKind kind;
    int typeID;
    form->GetWorkPageKind(kind, typeID);
    EXPECT_EQ(kind, c.kind);
    // The Today and Calendar pages work on events, so they report the type of TEvent whatever type
    // was passed in; the other kinds return the type they were given.
    if (c.kind == wpkToday || c.kind == wpkCalendar)
        EXPECT_EQ(typeID, TypeID("TEvent"));
    else
        EXPECT_EQ(typeID, TypeID(c.className));
}

INSTANTIATE_TEST_SUITE_P(
    Kinds, ShowWorkPageOfKind,
    ::testing::Values(KindCase{wpkInfo, "TStickyNote", "pnlNote", "Desktop Notes"},
                      KindCase{wpkInfo, "TSoftRegCode", "pnlPassword", "Software Registration Codes"},
                      KindCase{wpkInfo, "TDiary", "pnlDiary", "Diary"},
                      KindCase{wpkInfo, "TContact", "pnlContact", "Contacts"},
                      KindCase{wpkInfo, "TFavoriteURL", "pnlFavorite", "Favorite URLs"},
                      KindCase{wpkToday, "", "pnlCalendars", "Today"},
                      KindCase{wpkAdvancedFind, "TTask", "pnlAdvancedFind", "Tasks"},
                      KindCase{wpkRecycleBin, "TNote", "pnlRecycleBin", "Deleted Notes"}));

TEST_F(WorkPageSwitch, UnknownTypeLeavesTheWindowAsItIs)
{
    TWorkPageBaseForm *before = form->CurrentWorkPage();
    // No type has this ID, so neither the panel nor the page may change; the old page must not
    // even be recreated.
    form->ShowWorkPageOfKind(wpkInfo, 999);
    EXPECT_EQ(ActivePanel(), "pnlCalendars");
    EXPECT_EQ(form->CurrentWorkPage(), before);
}

TEST_F(WorkPageSwitch, PanelClickShowsItsPageAndFreesThePreviousOne)
{
    QPointer<TWorkPageBaseForm> calendarPage = form->CurrentWorkPage();
    // A panel's button is named "btn" followed by the object name of the panel.
    QTest::mouseClick(form->findChild<QWidget *>(QStringLiteral("btnpnlTask")), Qt::LeftButton);
    // The replaced page is deleted with a delay; without this call it would still exist, and two
    // pages would be found below.
    ProcessDeferredDeletes();
    EXPECT_EQ(ActivePanel(), "pnlTask");
    EXPECT_EQ(PageCaption(), "Tasks");
    EXPECT_EQ(form->windowTitle(), "Quorvane - Tasks");
    EXPECT_TRUE(calendarPage.isNull());
    EXPECT_EQ(form->ClientPanel()->findChildren<TWorkPageBaseForm *>(Qt::FindDirectChildrenOnly).size(), 1);
}

// The veto must come before the panel changes, or the panel and the page would no longer belong
// together.
TEST_F(WorkPageSwitch, RefusedPanelChangeKeepsPanelAndPage)
{
    form->ShowWorkPageOfKind(wpkInfo, TypeID("TContact"));
    TRefusingPage *page = ShowRefusingPage();
    QTest::mouseClick(form->findChild<QWidget *>(QStringLiteral("btnpnlTask")), Qt::LeftButton);
    EXPECT_EQ(ActivePanel(), "pnlContact");
    EXPECT_EQ(form->CurrentWorkPage(), page);

    // The same click succeeds once the page agrees, which shows that the page's answer was what
    // stopped the first one.
    page->allowLeave = true;
    QTest::mouseClick(form->findChild<QWidget *>(QStringLiteral("btnpnlTask")), Qt::LeftButton);
    EXPECT_EQ(ActivePanel(), "pnlTask");
}

TEST_F(WorkPageSwitch, RefusedNodeChangeSelectsThePreviousNodeAgainAndTellsWhy)
{
    form->ShowWorkPageOfKind(wpkInfo, TypeID("TPassword"));
    QTreeWidget *tree = NavigatorTree(QStringLiteral("pnlPassword"));
    ASSERT_NE(tree, nullptr);
    ASSERT_EQ(tree->topLevelItemCount(), 4);
    QTreeWidgetItem *passwords = tree->currentItem();
    EXPECT_EQ(passwords->text(0), "Passwords");
    TRefusingPage *page = ShowRefusingPage();

    tree->setCurrentItem(tree->topLevelItem(2));
    // Gives the event loop a turn, so that the selection has settled before it is checked.
    QTest::qWait(1);
    EXPECT_EQ(tree->currentItem(), passwords);
    EXPECT_EQ(form->CurrentWorkPage(), page);
    // Exactly one message: selecting the previous node again must not ask the page a second time.
    EXPECT_EQ(boxes.Texts(), QStringList{"Please enter a name first."});

    page->allowLeave = true;
    tree->setCurrentItem(tree->topLevelItem(2));
    // The value 1 covers both attempts, so the refused one saved nothing. It is read before events
    // run again, while the replaced page still exists.
    EXPECT_EQ(page->saves, 1);
    EXPECT_EQ(PageCaption(), "Email Accounts");
}

TEST_F(WorkPageSwitch, SearchOpensOnTheTypeShownBefore)
{
    QMenu *go = form->GoMenu();
    const auto goItem = [go](const QString &caption) {
        for (QAction *action : go->actions()) {
            if (action->text() == caption)
                return action;
        }
        // The cast gives both returns of the lambda the same type, which its deduced return type
        // requires. Null means that no item has this caption.
        return static_cast<QAction *>(nullptr);
    };
    int items = 0;
    // Separators are actions too and must be left out of the count.
    for (QAction *action : go->actions())
        items += action->isSeparator() ? 0 : 1;
    ASSERT_EQ(items, 15);
    goItem(QStringLiteral("Contacts"))->trigger();
    goItem(QStringLiteral("Search"))->trigger();
    EXPECT_EQ(ActivePanel(), "pnlAdvancedFind");
    EXPECT_EQ(PageCaption(), "Contacts");

    // The calendar works on events, so a search opened from it starts on "Events", just as one
    // opened from the contacts starts on "Contacts".
    goItem(QStringLiteral("Calendar"))->trigger();
    goItem(QStringLiteral("Search"))->trigger();
    EXPECT_EQ(PageCaption(), "Events");
    // The check marks are brought up to date when the menu is about to open, so the signal is sent
    // by hand here.
    emit go->aboutToShow();
    EXPECT_TRUE(goItem(QStringLiteral("Search"))->isChecked());
    EXPECT_FALSE(goItem(QStringLiteral("Calendar"))->isChecked());
}

TEST_F(WorkPageSwitch, ClosingTheFileFreesEveryNavigator)
{
    form->ShowWorkPageOfKind(wpkInfo, TypeID("TTask"));
    // One navigator is from the calendar page shown at the start, the other from the tasks;
    // leaving a panel does not free its navigator.
    EXPECT_EQ(form->NavigatorFactory()->NavigatorCount(), 2);
    form->FileClosing();
    EXPECT_EQ(form->CurrentWorkPage(), nullptr);
    EXPECT_EQ(form->NavigatorFactory()->NavigatorCount(), 0);
    // Opening a file again begins on the calendar page with a newly built navigator, not on the
    // tasks page shown before closing.
    form->FileOpened();
    EXPECT_EQ(PageCaption(), "Calendar");
    EXPECT_NE(NavigatorTree(QStringLiteral("pnlCalendars")), nullptr);
}

TEST_F(WorkPageSwitch, RefusedCloseKeepsTheProgramRunning)
{
    TRefusingPage *page = ShowRefusingPage();
    // QWidget::close returns false when the close event is refused, and the window then stays
    // visible.
    EXPECT_FALSE(form->close());
    EXPECT_TRUE(form->isVisible());
    page->allowLeave = true;
    EXPECT_TRUE(form->close());
}

TEST(WorkPageKinds, FifteenRowsWithTheDiaryInTheSingular)
{
    const TWorkPageKindInfoDynArray rows = GetWorkPageKindInfos();
    QStringList captions;
    for (const TWorkPageKindInfo &row : rows)
        captions.append(row.caption);
    // Comparing the whole list checks the wording, the number and the order of the rows in one
    // step.
    EXPECT_EQ(captions, QStringList({"Today", "Calendar", "Contacts", "Events", "Tasks", "Diary", "Desktop Notes",
                                     "Notes", "Passwords", "Software Registration Codes", "Email Accounts",
                                     "FTP Accounts", "Favorite URLs", "Search", "Recycle Bin"}));
}

TEST(StartupRun, MinimisesAfterTheFirstShowing)
{
    TMainForm form;
    // Has to be set before show(), because the first showing is what acts on it.
    form.SetMinimizeAfterStart(true);
    form.show();
    EXPECT_TRUE(QTest::qWaitFor([&form]() { return form.isMinimized(); }));
    EXPECT_TRUE(form.isMinimized());
    // The start page must be built even though the window goes straight to the taskbar.
    EXPECT_EQ(form.CurrentWorkPage()->Caption(), "Calendar");
}

TEST(StartupRun, FailedDataFileStepClosesTheWindow)
{
    TMainForm form;
    // The step stands in for opening the data file; returning false means it failed. The window
    // then closes from the event loop without ever having created a page.
    form.SetOpenAtStartup([](TMainForm *) { return false; });
    form.show();
    EXPECT_TRUE(QTest::qWaitFor([&form]() { return !form.isVisible(); }));
    EXPECT_FALSE(form.isVisible());
    EXPECT_EQ(form.CurrentWorkPage(), nullptr);
}

} // namespace
