/*
 * Drives the calendar navigator through its tree, its links and its public calls, and checks what
 * reaches the host of the work pages. A fake listener plays that host: it creates the requested
 * page, keeps it as the current one and records the page classes and captions. The navigator asks
 * it whether the current page may be left before another page is shown. The fixture holds both
 * objects, and its clean-up drops the page first, then the shell services, then the base fixture.
 * The last test also reaches into a modal options dialog by means of a timer.
 */
#include "AdapterTestSupport.h"
#include "CalendarForm.h"
#include "CalendarsNavigatorFrame.h"
#include "OptionsBaseFrame.h"
#include "OptionsForm.h"
#include "OptionsPageRegistry.h"
#include "ShellInfoTypes.h"
#include "ShellServices.h"
#include "WorkPageBaseForm.h"
#include "ycInfoClass.h"
#include "util/ycMsgBoxRecorder.h"

#include <QApplication>
#include <QCoreApplication>
#include <QTimer>
#include <QLabel>
#include <QTreeWidget>

namespace {

class TFakeListener : public IWorkPageNavigatorListener
{
public:
    TWorkPageBaseForm *ShowWorkPage(const TWorkPageClass &pageClass) override
    {
        shown << pageClass.className;
        // The page gets no parent widget, so the unique_ptr is its sole owner. The new page is
        // built before the former one is destroyed.
        page.reset(pageClass.create(nullptr));
        return page.get();
    }
    void FinishShowWorkPage() override {}
    TWorkPageBaseForm *GetCurrentWorkPage() override { return page.get(); }
    bool CanLeaveWorkPage(QString &why) override
    {
        // The reason is handed over even when leaving is allowed; the answer itself lies in the
        // return value.
        why = reason;
        return canLeave;
    }
    void SaveWorkPageState() override { ++saves; }
    void SetWorkPageCaption(const QString &caption) override { captions << caption; }

    std::unique_ptr<TWorkPageBaseForm> page;
    QStringList shown, captions;
    bool canLeave = true;
    QString reason;
    int saves = 0;
};

class CalendarsNavigator : public AdapterFixture
{
protected:
    void TearDown() override
    {
        // The listener is a member and outlives this method, so its page would otherwise be
        // destroyed after the services and the base fixture's set-up are gone.
        listener.page.reset();
        TShellServices::Clear();
        AdapterFixture::TearDown();
    }
    QTreeWidgetItem *Node(const QString &text)
    {
        // Without a recursive flag the search covers top-level nodes only, and value(0) gives null
        // when no text matches.
        return navigator.Tree()->findItems(text, Qt::MatchExactly).value(0);
    }

    TFakeListener listener;
    TCalendarsNavigatorFrame navigator;
};

TEST_F(CalendarsNavigator, ShowsThePageOfTheNodeAndGoesBackWhenRefused)
{
    TMsgBoxRecorder boxes;
    navigator.SetListener(&listener);
    ASSERT_EQ(navigator.Tree()->topLevelItemCount(), 2);
    EXPECT_EQ(navigator.Tree()->topLevelItem(0)->text(0), QStringLiteral("Calendar"));
    navigator.ShowWorkPageOfKind(wpkCalendar, 0);
    EXPECT_EQ(listener.shown, QStringList{"TCalendarForm"});
    EXPECT_EQ(listener.captions, QStringList{"Calendar"});
    // Starts from another kind, so the check below passes only if the navigator really writes its
    // answer.
    TWorkPageKind kind = wpkInfo;
    int infoTypeID = 0;
    navigator.GetWorkPageKind(kind, infoTypeID);
    EXPECT_EQ(kind, wpkCalendar);
    EXPECT_EQ(infoTypeID, TShellInfoTypes::GetInfoTypeID(QStringLiteral("TEvent")));

    listener.canLeave = false;
    listener.reason = QStringLiteral("The record is being edited.");
    navigator.Tree()->setCurrentItem(Node("Today"));
    // Pending events run first, so that a selection put back through the event queue is also seen
    // by the checks.
    QCoreApplication::processEvents();
    EXPECT_EQ(navigator.Tree()->currentItem(), Node("Calendar"));
    // The refused page was not requested from the listener: the count is still the one from the
    // calendar page.
    EXPECT_EQ(listener.shown.size(), 1);
    EXPECT_EQ(boxes.Texts(), QStringList{listener.reason});

    listener.canLeave = true;
    navigator.Tree()->setCurrentItem(Node("Today"));
    EXPECT_EQ(listener.shown.last(), QStringLiteral("TTodayForm"));
    EXPECT_EQ(boxes.Texts().size(), 1);
}

TEST_F(CalendarsNavigator, NewLinksRunOnTheCurrentCalendarPage)
{
    QStringList asked;
    TShellServices::SetNewInfoEditor([&](const TInfoClass &infoClass, int, const TShellServices::TNewInfoInit &) {
        asked << infoClass.ClassName();
    });
    navigator.SetListener(&listener);
    auto *link = navigator.NewLinks()->findChild<QLabel *>("actNewTask");
    ASSERT_NE(link, nullptr);
    emit link->linkActivated(QStringLiteral("#")); // no page yet: nothing
    navigator.ShowWorkPageOfKind(wpkCalendar, 0);
    emit link->linkActivated(QStringLiteral("#"));
    emit navigator.NewLinks()->findChild<QLabel *>("actNewWholeDayEvent")->linkActivated(QStringLiteral("#"));
    // Three clicks give two entries, because the first came before there was a page. A whole-day
    // event is a TEvent too, so only NewEventKind below tells it from a timed one.
    EXPECT_EQ(asked, (QStringList{"TTask", "TEvent"}));
    EXPECT_EQ(static_cast<TCalendarForm *>(listener.page.get())->NewEventKind(), TCalendarForm::nekAllDay);
}

class TStubCalendarOptionsPage : public TOptionsBaseFrame
{
public:
    using TOptionsBaseFrame::TOptionsBaseFrame;
    QString GetTitle() const override { return QStringLiteral("Calendar"); }
    void LoadOptions() override {}
    TOptionsChangeKinds SaveOptions() override { return 0; }
};

TEST_F(CalendarsNavigator, CustomizeOpensTheCalendarOptions)
{
    // Register hands back the former factory, which the last line of the test puts back because
    // the registry outlives the test.
    const TOptionsPageFactory previous = TOptionsPageRegistry::Register(
        opiCalendar, [](QWidget *parent) -> TOptionsBaseFrame * { return new TStubCalendarOptionsPage(parent); });
    navigator.SetListener(&listener);
    navigator.ShowWorkPageOfKind(wpkCalendar, 0);
    QString shownPage;
    // The timer must be queued before the link is activated: the dialog is modal, so the call
    // returns only after this code, run by the dialog's own event loop, has rejected it.
    QTimer::singleShot(0, [&shownPage] {
        auto *form = qobject_cast<TOptionsForm *>(QApplication::activeModalWidget());
        ASSERT_NE(form, nullptr);
        if (TOptionsBaseFrame *page = form->GetVisiblePage())
            shownPage = page->GetTitle();
        form->reject();
    });
    emit navigator.findChild<QLabel *>("lblCustomizeCurrView")->linkActivated(QStringLiteral("#"));
    EXPECT_EQ(shownPage, QStringLiteral("Calendar"));
    TOptionsPageRegistry::Register(opiCalendar, previous);
}

} // namespace
