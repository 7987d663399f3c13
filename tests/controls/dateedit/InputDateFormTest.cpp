// The one-date dialog: what it shows, the limits it applies and what OK and
// Cancel answer.
#include "dateedit/InputDateForm.h"

#include "dateedit/ycDateBox.h"
#include "dateedit/ycDateEdit.h"
#include "dateedit/ycDateEditTypes.h"

#include <QApplication>
#include <QLabel>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>

namespace {

// Tests a modal dialog from within, because Execute does not return until the dialog closes. Each
// test therefore queues a callback first and calls Execute second; the callback runs in the
// dialog's own event loop, finds the form, checks or changes it and presses a button or key. The
// answer and the date that Execute fills in are checked afterwards, together with values the
// callback left in the test's locals.
struct TLimitsCase
{
    const char *name;
    // NullDate here, as in maxDate, means that the caller sets no limit on that side.
    TDateTime minDate;
    TDateTime maxDate;
};

class InputDateFormLimits : public ::testing::TestWithParam<TLimitsCase>
{
};

// Runs the check on the dialog once it shows, then presses the button.
void OnDialog(const std::function<void(TInputDateForm &)> &check, const char *button)
{
    // The callback fires after this function has returned, so it copies the check and the button's
    // name. What the check itself refers to must live until Execute returns, as the locals of the
    // calling test do.
    QTimer::singleShot(0, [check, button]() {
        auto *form = qobject_cast<TInputDateForm *>(QApplication::activeModalWidget());
        ASSERT_NE(form, nullptr);
        check(*form);
        // Comes last because the click may close the dialog and let Execute return.
        form->findChild<QPushButton *>(QString::fromLatin1(button))->click();
    });
}

TEST_P(InputDateFormLimits, AppliesOnlyTheLimitsThatAreGiven)
{
    const TLimitsCase &limits = GetParam();
    // Lies within the limits of every case, so no limit has cause to move it and it must come back
    // unchanged.
    const TDateTime initial = EncodeDate(2026, 3, 15);
    TDateTime shownMin = 0;
    TDateTime shownMax = 0;
    OnDialog(
        [&](TInputDateForm &form) {
            EXPECT_EQ(form.windowTitle(), QStringLiteral("Change Diary Date"));
            EXPECT_EQ(form.PromptLabel()->text(), QStringLiteral("Please input new diary date:"));
            EXPECT_EQ(form.DateEdit()->Date(), initial);
            shownMin = form.DateEdit()->MinDate();
            shownMax = form.DateEdit()->MaxDate();
        },
        "btnOK");
    // Starts at zero so that the check below proves that OK filled it in.
    TDateTime date = 0;
    EXPECT_TRUE(TInputDateForm::Execute(QStringLiteral("Change Diary Date"), QStringLiteral("Please input new diary date:"),
                                        initial, limits.minDate, limits.maxDate, nullptr, date));
    EXPECT_EQ(date, initial);
    // A side without a limit falls back to the library's own bound. With MinimumOnly the editor
    // has 1 January 2026 as its minimum and LibraryMaxDate as its maximum.
    EXPECT_EQ(shownMin, limits.minDate == NullDate ? TycDateText::LibraryMinDate() : limits.minDate);
    EXPECT_EQ(shownMax, limits.maxDate == NullDate ? TycDateText::LibraryMaxDate() : limits.maxDate);
}

INSTANTIATE_TEST_SUITE_P(
    Limits, InputDateFormLimits,
    ::testing::Values(TLimitsCase{"None", NullDate, NullDate},
                      TLimitsCase{"MinimumOnly", EncodeDate(2026, 1, 1), NullDate},
                      TLimitsCase{"MaximumOnly", NullDate, EncodeDate(2026, 12, 31)},
                      TLimitsCase{"Both", EncodeDate(2026, 1, 1), EncodeDate(2026, 12, 31)}),
    [](const ::testing::TestParamInfo<TLimitsCase> &info) { return std::string(info.param.name); });

TEST(InputDateForm, OkAnswersTheChosenDateAndCancelNothing)
{
    OnDialog([](TInputDateForm &form) { form.DateEdit()->SetDate(EncodeDate(2025, 7, 4)); }, "btnOK");
    TDateTime date = 0;
    EXPECT_TRUE(TInputDateForm::Execute(QStringLiteral("Go to Date"), QStringLiteral("Please input date:"),
                                        EncodeDate(2026, 3, 15), NullDate, NullDate, nullptr, date));
    EXPECT_EQ(date, EncodeDate(2025, 7, 4));

    OnDialog([](TInputDateForm &form) { form.DateEdit()->SetDate(EncodeDate(2024, 1, 2)); }, "btnCancel");
    // Wipes the answer of the first run. The date is changed in the dialog before Cancel, so a
    // zero afterwards shows that neither the new date nor the initial one got out.
    date = 0;
    EXPECT_FALSE(TInputDateForm::Execute(QStringLiteral("Go to Date"), QStringLiteral("Please input date:"),
                                         EncodeDate(2026, 3, 15), NullDate, NullDate, nullptr, date));
    EXPECT_EQ(date, 0);
}

// OK on a typed text that is not read as a date keeps the dialog open with
// the hint; once the text is mended OK answers the typed date.
TEST(InputDateForm, OkWaitsForATypedTextThatIsRead)
{
    bool stayedOpen = false;
    bool hinted = false;
    // Captures by reference, which holds because the locals outlive Execute and the callback runs
    // inside it.
    QTimer::singleShot(0, [&]() {
        auto *form = qobject_cast<TInputDateForm *>(QApplication::activeModalWidget());
        ASSERT_NE(form, nullptr);
        TycDateBox *box = form->DateEdit()->DateBox();
        box->selectAll();
        QTest::keyClicks(box, QStringLiteral("soon"));
        form->findChild<QPushButton *>(QStringLiteral("btnOK"))->click();
        // Taken right after the click, while the unread text is still in the box. The dialog must
        // be visible and also not marked as accepted.
        stayedOpen = form->isVisible() && form->result() != QDialog::Accepted;
        hinted = form->DateEdit()->HasUnreadText() && !form->DateEdit()->HintPanel()->isHidden();
        box->selectAll();
        QTest::keyClicks(box, QStringLiteral("2025-07-04"));
        // Return takes the place of a second click on OK: once the text is read, the box lets the
        // key through to the dialog, which accepts.
        QTest::keyClick(box, Qt::Key_Return);
    });
    TDateTime date = 0;
    EXPECT_TRUE(TInputDateForm::Execute(QStringLiteral("Go to Date"), QStringLiteral("Please input date:"),
                                        EncodeDate(2026, 3, 15), NullDate, NullDate, nullptr, date));
    EXPECT_TRUE(stayedOpen);
    EXPECT_TRUE(hinted);
    EXPECT_EQ(date, EncodeDate(2025, 7, 4));
}

} // namespace
