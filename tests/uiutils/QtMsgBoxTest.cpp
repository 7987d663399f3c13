/*
 * Checks how a request becomes a Qt message box: its buttons, icon, default button, plain text and
 * owner window. Most tests look at a box from CreateBox that is never shown, so they need no event
 * loop. The last one goes the whole way through the installed service, with a timer that presses a
 * button while the call blocks. The main form, the service and the listener are shared by the
 * process, so the tests reset them.
 */
#include "ycQtMsgBox.h"
#include "util/ycException.h"
#include "ycUIUtils.h"

#include <QApplication>
#include <QLabel>
#include <QMessageBox>
#include <QPushButton>
#include <QTimer>
#include <gtest/gtest.h>

namespace {

struct BoxCase
{
    TMsgBoxKind kind;
    // Counts the buttons from 1, so 3 is Cancel in a Yes, No, Cancel box. 0 gives the first
    // button, as 1 does.
    int defaultButton;
    QMessageBox::StandardButton expectedDefault;
    QMessageBox::Icon icon;
};

class QtMsgBoxLayout : public ::testing::TestWithParam<BoxCase> {};

TEST_P(QtMsgBoxLayout, ButtonsIconAndDefault)
{
    TMsgBoxRequest request;
    request.kind = GetParam().kind;
    request.caption = QStringLiteral("Quorvane");
    request.text = QStringLiteral("Text");
    request.defaultButton = GetParam().defaultButton;
    // The caller owns the box, and the smart pointer deletes it when the test ends.
    std::unique_ptr<QMessageBox> box(TQtMsgBoxService::CreateBox(request));
    EXPECT_EQ(box->windowTitle(), QStringLiteral("Quorvane"));
    EXPECT_EQ(box->icon(), GetParam().icon);
    // Must hold before the next line, which asks the box which standard button this is.
    ASSERT_NE(box->defaultButton(), nullptr);
    EXPECT_EQ(box->standardButton(box->defaultButton()), GetParam().expectedDefault);
    EXPECT_EQ(box->parentWidget(), nullptr); // task-modal: no owner
    EXPECT_EQ(box->windowModality(), Qt::ApplicationModal);
    EXPECT_TRUE(box->windowFlags() & Qt::WindowStaysOnTopHint);
}

INSTANTIATE_TEST_SUITE_P(
    Table, QtMsgBoxLayout,
    ::testing::Values(BoxCase{TMsgBoxKind::YesNoCancel, 3, QMessageBox::Cancel, QMessageBox::NoIcon},
                      BoxCase{TMsgBoxKind::YesNoCancel, 1, QMessageBox::Yes, QMessageBox::NoIcon},
                      BoxCase{TMsgBoxKind::YesNoCancel, 0, QMessageBox::Yes, QMessageBox::NoIcon},
                      BoxCase{TMsgBoxKind::YesNo, 2, QMessageBox::No, QMessageBox::NoIcon},
                      BoxCase{TMsgBoxKind::Info, 0, QMessageBox::Ok, QMessageBox::Information},
                      BoxCase{TMsgBoxKind::Warning, 0, QMessageBox::Ok, QMessageBox::Warning}));

// Record titles reach the boxes inside questions; one that looks like markup
// is shown as typed, never laid out as HTML.
TEST(QtMsgBox, TextIsShownAsTyped)
{
    QString nested;
    // Twenty tables opened inside each other and never closed: as HTML this would be laid out as
    // nested tables, as plain text it is one long line.
    for (int i = 0; i < 20; ++i)
        nested += QStringLiteral("<table><tr><td>");
    const QStringList titles = {QStringLiteral("Do you want to save the changes of \"<b>Budget</b> & <i>plan</i>\"?"),
                                QStringLiteral("Delete \"%1deep\"?").arg(nested),
                                QStringLiteral("Fish &amp; chips<br>line")};
    for (const QString &title : titles) {
        TMsgBoxRequest request;
        request.kind = TMsgBoxKind::YesNo;
        request.text = title;
        std::unique_ptr<QMessageBox> box(TQtMsgBoxService::CreateBox(request));
        EXPECT_EQ(box->textFormat(), Qt::PlainText);
        EXPECT_EQ(box->text(), title);
        // Looks past the box's own property at the label that Qt shows the text in, found by the
        // object name Qt gives it.
        const auto *label = box->findChild<QLabel *>(QStringLiteral("qt_msgbox_label"));
        ASSERT_NE(label, nullptr);
        EXPECT_EQ(label->textFormat(), Qt::PlainText);
        EXPECT_EQ(label->text(), title);
    }
}

TEST(QtMsgBox, OwnerWindowFollowsTheFlags)
{
    QWidget window;
    // With mbfDefault the box has no owner even though a window is passed; with mbfTopmost the
    // passed window is the owner. Without either, the main form steps in.
    EXPECT_EQ(TQtMsgBoxService::GetOwnerWindow(&window, mbfDefault), nullptr);
    EXPECT_EQ(TQtMsgBoxService::GetOwnerWindow(&window, mbfTopmost), &window);
    TUIUtils::SetMainForm(&window);
    EXPECT_EQ(TQtMsgBoxService::GetOwnerWindow(nullptr, 0), &window);
    // The main form is a shared setting and window is local, so it is cleared before the window
    // goes.
    TUIUtils::SetMainForm(nullptr);
    // An active window would also do as owner, so the failure is expected only when there is none.
    if (!QApplication::activeWindow()) {
        EXPECT_THROW(TQtMsgBoxService::GetOwnerWindow(nullptr, 0), EAssertionFailed);
    }
}

TEST(QtMsgBox, ShownBoxAnswersAndTellsTheMonitor)
{
    TUIServices::Install();
    QList<QWidget *> told;
    QWidget main;
    main.show();
    TUIUtils::SetMainForm(&main);
    TQtMsgBoxService::SetModalOwnerListener([&](QWidget *w) { told << w; });
    // Clicks No once the box is up.
    QTimer clicker;
    // AskYesNoCancel blocks, so the click has to come from its own loop. The timer repeats: a tick
    // that finds no message box does nothing and the next one tries again.
    QObject::connect(&clicker, &QTimer::timeout, [&]() {
        if (auto *box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget()))
            box->button(QMessageBox::No)->click();
    });
    clicker.start(10);
    // Button 1, Yes, is the default, so mbaNo can only come from the click.
    EXPECT_EQ(TMsgBoxUtils::AskYesNoCancel(QStringLiteral("Save changes?"), 1, &main, mbfTopmost), mbaNo);
    clicker.stop();
    TQtMsgBoxService::SetModalOwnerListener(nullptr);
    TUIUtils::SetMainForm(nullptr);
    // Takes back what Install put in place, so later tests start without it.
    TMsgBoxUtils::SetService(nullptr);
    TShellUtils::SetOpener(nullptr);
    // The listener hears the owner when the box opens and null once it has closed.
    EXPECT_EQ(told, (QList<QWidget *>{&main, nullptr}));
}

} // namespace
