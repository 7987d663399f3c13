/*
 * Follows the stack of modal windows through nested event loops: which form, dialog or message box
 * is on top, in what order they are raised, and how they are all closed. A blocking call such as
 * ShowModal is preceded by a queued step, which runs inside the loop that the call starts and ends
 * by closing the window. The monitor is a single shared object, so the tests leave it without
 * modal windows. The fixture replaces its raiser with one that only records the windows.
 */
#include "ModalFormMonitor.h"
#include "ycBaseForm.h"
#include "ycDialogs.h"
#include "util/ycMsgBox.h"
#include "ycQtMsgBox.h"

#include <QApplication>
#include <QMessageBox>
#include <QTest>
#include <QThread>
#include <QTimer>
#include <functional>
#include <gtest/gtest.h>

namespace {

// Runs the step once the modal loop that starts next is running.
void InsideNextLoop(std::function<void()> step)
{
    // The timer fires only when events are processed, so the step must be queued before the
    // blocking call, not after it.
    QTimer::singleShot(0, std::move(step));
}

class ModalFormMonitor : public ::testing::Test
{
protected:
    void SetUp() override
    {
        TModalFormMonitor::SetRaiser([this](QWidget *window) { raised.append(window); });
    }
    // The raiser captures the fixture, so it is dropped before the fixture is destroyed.
    void TearDown() override { TModalFormMonitor::SetRaiser(nullptr); }

    TModalFormMonitor *monitor = TModalFormMonitor::Instance();
    QList<QWidget *> raised;
};

TEST_F(ModalFormMonitor, OuterFormComesToTheFrontAgainAfterANestedOneClosed)
{
    TycBaseForm outer;
    TycBaseForm inner(&outer);
    bool checkedInner = false;
    bool checkedOuter = false;
    InsideNextLoop([&]() {
        EXPECT_EQ(monitor->ModalForm(), &outer);
        InsideNextLoop([&]() {
            EXPECT_EQ(monitor->ModalForm(), &inner);
            EXPECT_EQ(monitor->ModalCount(), 2);
            monitor->BringModalToFront();
            // Raised from the outermost to the innermost, so the newest window ends up on top.
            EXPECT_EQ(raised, QList<QWidget *>({&outer, &inner}));
            checkedInner = true;
            inner.accept();
        });
        inner.ShowModal();
        // Forgets what was recorded while the inner form was open, so the next comparison sees
        // only the outer one.
        raised.clear();
        EXPECT_EQ(monitor->ModalForm(), &outer);
        EXPECT_TRUE(monitor->IsModal());
        monitor->BringModalToFront();
        EXPECT_EQ(raised, QList<QWidget *>({&outer}));
        checkedOuter = true;
        outer.accept();
    });
    outer.ShowModal();
    // The flags prove that the queued steps ran to their end; expectations in a step that never
    // ran could not fail.
    EXPECT_TRUE(checkedInner);
    EXPECT_TRUE(checkedOuter);
    EXPECT_EQ(monitor->ModalForm(), nullptr);
    EXPECT_FALSE(monitor->IsModal());
    raised.clear();
    monitor->BringModalToFront();
    EXPECT_TRUE(raised.isEmpty());
}

TEST_F(ModalFormMonitor, ClearingAnOuterFormKeepsTheInnerRegistration)
{
    TycBaseForm outer;
    TycBaseForm inner;
    monitor->SetModalForm(&outer);
    monitor->SetModalForm(&inner);
    // Clears the form that is not on top. Only that form's entry may go, or the inner form would
    // lose its registration while still open.
    monitor->ClearModalForm(&outer);
    EXPECT_EQ(monitor->ModalForm(), &inner);
    monitor->ClearModalForm(&inner);
    EXPECT_EQ(monitor->ModalForm(), nullptr);
}

TEST_F(ModalFormMonitor, CountsModalLoopsThatBypassTheBaseForm)
{
    QDialog plain;
    // A count cannot be -1, so this value left over would mean that the step did not run.
    int countInside = -1;
    InsideNextLoop([&]() {
        countInside = monitor->ModalCount();
        plain.reject();
    });
    plain.exec();
    EXPECT_EQ(countInside, 1);
    EXPECT_EQ(monitor->ModalCount(), 0);
}

TEST_F(ModalFormMonitor, CommonDialogIsOwnedByTheOpeningFormAndComesAboveIt)
{
    TycBaseForm options;
    QWidget *page = new QWidget(&options); // an option page inside the dialog
    InsideNextLoop([&]() {
        TycFontDialog font(page);
        InsideNextLoop([&]() {
            // The page was passed as parent, yet the dialog belongs to the window that contains
            // the page.
            EXPECT_EQ(font.parentWidget(), &options);
            EXPECT_EQ(monitor->ModalDialog(), &font);
            monitor->BringModalToFront();
            EXPECT_EQ(raised, QList<QWidget *>({&options, &font}));
            font.reject();
        });
        font.exec();
        // The font dialog's entry goes when its loop returns, while the form under it stays
        // registered.
        EXPECT_EQ(monitor->ModalDialog(), nullptr);
        EXPECT_EQ(monitor->ModalForm(), &options);
        options.accept();
    });
    options.ShowModal();
}

TEST_F(ModalFormMonitor, MessageBoxOwnerThenTheBoxComeToTheFront)
{
    TUIServices::Install();
    TycBaseForm form;
    InsideNextLoop([&]() {
        // ShowInfo gets no window here, so the form has to be the active one first; it is the
        // window that ModalWindow gives while the box is up.
        form.activateWindow();
        (void)QTest::qWaitFor([&form]() { return QApplication::activeWindow() == &form; });
        InsideNextLoop([&]() {
            QWidget *box = QApplication::activeModalWidget();
            ASSERT_NE(qobject_cast<QMessageBox *>(box), nullptr);
            EXPECT_EQ(monitor->ModalWindow(), &form);
            monitor->BringModalToFront();
            EXPECT_EQ(raised, QList<QWidget *>({&form, box}));
            static_cast<QMessageBox *>(box)->accept();
        });
        TMsgBoxUtils::ShowInfo(QStringLiteral("Saved."));
        EXPECT_EQ(monitor->ModalWindow(), nullptr);
        EXPECT_EQ(monitor->ModalForm(), &form);
        form.accept();
    });
    form.ShowModal();
}

// A form whose Cancel asks first, as a wizard does while it runs.
class AskingForm : public TycBaseForm
{
public:
    // Counts the question and leaves the form open. A close that went through reject() would
    // therefore never end the form's loop.
    void reject() override { ++asked; }
    int asked = 0;
};

// The modal windows close the newest first, each as its Cancel would but
// without the question a form asks first: a question box gives its escape
// answer, a form ends Rejected. The level given back is the one the outer
// form was opened at, which the thread is back at once every closed
// window's loop has returned.
TEST_F(ModalFormMonitor, ClosesTheModalWindowsNewestFirst)
{
    TUIServices::Install();
    AskingForm form;
    QStringList closed;
    QObject::connect(&form, &QDialog::finished, &form, [&closed]() { closed << QStringLiteral("form"); });
    const int openedAt = QThread::currentThread()->loopLevel();
    // Differs from -1, the value given when nothing is modal, so a step that did not run can be
    // told apart.
    int level = -2;
    // Starts as true so that the false checked below must be the answer of the closed box.
    bool answer = true;
    InsideNextLoop([&]() {
        // The outer step runs in the form's loop and queues the inner one, which then runs in the
        // box's loop with both windows open.
        InsideNextLoop([&]() {
            auto *box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget());
            ASSERT_NE(box, nullptr);
            QObject::connect(box, &QDialog::finished, box, [&closed]() { closed << QStringLiteral("box"); });
            // Called from inside the innermost loop: both windows are finished here, but AskYesNo
            // and ShowModal return only after this step has ended.
            level = monitor->CloseModalWindows();
        });
        answer = TMsgBoxUtils::AskYesNo(QStringLiteral("Go on?"));
    });
    form.ShowModal();
    EXPECT_EQ(closed, QStringList({QStringLiteral("box"), QStringLiteral("form")}));
    EXPECT_FALSE(answer);
    EXPECT_EQ(form.result(), int(QDialog::Rejected));
    EXPECT_EQ(form.asked, 0);
    EXPECT_EQ(level, openedAt);
    EXPECT_FALSE(monitor->IsModal());
    EXPECT_EQ(monitor->CloseModalWindows(), -1);
}

TEST(AppWindowBaseForm, HasNoOwnerWindowButGoesWithItsOwner)
{
    auto *owner = new QWidget;
    QPointer<TycAppWindowBaseForm> window = new TycAppWindowBaseForm(owner);
    EXPECT_EQ(window->parentWidget(), nullptr);
    EXPECT_TRUE(window->windowFlags().testFlag(Qt::Window));
    // The window has no parent, so Qt's parent and child deletion does not cover it; the QPointer
    // turning null shows that it is still destroyed with its owner.
    delete owner;
    EXPECT_TRUE(window.isNull());
}

} // namespace
