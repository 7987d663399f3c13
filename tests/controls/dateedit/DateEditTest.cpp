// The calendar-aware date editors: Gregorian and lunar modes, limits, the
// lunar panel, the calendar list, and the bound editor, which must not change
// a record by showing it.
#include "../../model/calendar/CalendarTestSupport.h"
#include "BindingTestUtils.h"
#include "databound/ycDBColorImageComboBox.h"
#include "dateedit/ycDBDateEdit.h"
#include "ycDataChecker.h"
#include "databound/ycDataSource.h"
#include "dateedit/ycDateBox.h"
#include "dateedit/ycDateEdit.h"
#include "dateedit/ycDateEditPopupControl.h"
#include "ycUIUtils.h"

#include <QCalendarWidget>
#include <QComboBox>
#include <QDialog>
#include <QFormLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLayout>
#include <QPushButton>
#include <QTest>
#include <gtest/gtest.h>

namespace {

// Drives the editors by keys, clicks and typed text, and checks both the date kept and the part
// that shows it. The fixture fixes the present moment in 2009 and lends one calendar manager to
// the editors through global providers, so a test sets the options first, then builds an editor,
// acts and checks. Gregorian mode has a date box and no popup text, lunar mode the reverse, and
// the null part tells the modes apart. The bound tests join an editor to a date and a calendar
// field of one row, and watch the row's state to see whether the editor wrote to it.
constexpr int GregorianID = 1;
constexpr int LunarID = 2;

TDateTime Day(int year, int month, int day)
{
    return EncodeDate(year, month, day);
}

class DateEditTest : public ::testing::Test
{
protected:
    DateEditTest()
    {
        // A TDateTime counts days, so adding 0.5 makes it noon. An editor that shows today must
        // still give the whole day, Day(2009, 7, 1), without the half.
        SetNowProvider([] { return Day(2009, 7, 1) + 0.5; });
        // Puts the lunar calendar beside the Gregorian one in the calendar list. A test that
        // changes this later has to tell the manager through OptionsChanged.
        options.spare = LunarCalendarGUID;
        mgr.SetRowLoader([] { return StandardCalendarRows(); });
        mgr.FileOpened();
        SetCalendarStoreProvider([this] { return &mgr; });
    }
    ~DateEditTest() override
    {
        // Both providers are global and the store's one points into this fixture, so they are
        // emptied while mgr still lives. Editors held by a derived fixture are destroyed before
        // this body runs and still find their store.
        SetCalendarStoreProvider({});
        SetNowProvider({});
    }

    // Must stay above options, which refers into it: members are built in the order they are
    // declared.
    TScopedCalendarOptions scoped;
    TFakeCalendarOptions &options = scoped.options;
    TCalendarMgr mgr;
};

TEST_F(DateEditTest, WithoutAStoreItIsAPlainGregorianEditor)
{
    // Takes away the store the fixture has just given. Asking for the lunar calendar, or for a
    // calendar list, then changes nothing in the editor.
    SetCalendarStoreProvider({});
    TycDateEdit edit;
    edit.SetAllowSelectCalendar(true);
    edit.SetCalendar(LunarID);
    EXPECT_TRUE(edit.IsGregorianMode());
    EXPECT_NE(edit.DateBox(), nullptr);
    EXPECT_EQ(edit.PopupText(), nullptr);
    EXPECT_EQ(edit.CalendarCombo(), nullptr);
    EXPECT_EQ(edit.Date(), Day(2009, 7, 1)) << "a new editor shows today";
}

TEST_F(DateEditTest, TheLunarCalendarShowsItsOwnTextAndSwitchesBack)
{
    TycDateEdit edit;
    edit.SetDate(Day(2008, 2, 7));
    EXPECT_EQ(edit.CalendarID(), GregorianID) << "no calendar means the default one";
    edit.SetCalendar(LunarID);
    ASSERT_NE(edit.PopupText(), nullptr);
    EXPECT_EQ(edit.DateBox(), nullptr);
    // 7 February 2008 is the first day of the first month of lunar year 2008, so the same stored
    // day has a text quite unlike its Gregorian one.
    EXPECT_EQ(edit.PopupText()->text(), QString::fromUtf8("2008年正月初一"));
    EXPECT_TRUE(edit.PopupText()->isReadOnly());

    edit.SetCalendar(GregorianID);
    ASSERT_NE(edit.DateBox(), nullptr);
    EXPECT_EQ(edit.PopupText(), nullptr);
    // The date comes through both switches unchanged; only the part that shows it is exchanged.
    // The parts are asked for again after each switch, as the one not in use is null.
    EXPECT_EQ(edit.DateBox()->Date(), Day(2008, 2, 7));
    EXPECT_EQ(edit.DateBox()->text(), TycDateText::Format(Day(2008, 2, 7)));
}

TEST_F(DateEditTest, TheLunarRangeNarrowsTheLimits)
{
    TycDateEdit edit;
    // Lies before the lunar calendar's first day, 19 February 1901, and the later of the two
    // becomes the effective minimum. The date 1 June 1900 is allowed while the editor is
    // Gregorian; choosing the lunar calendar then moves it up to that minimum.
    edit.SetMinDate(Day(1800, 1, 1));
    edit.SetDate(Day(1900, 6, 1));
    edit.SetCalendar(LunarID);
    EXPECT_EQ(edit.EffectiveMinDate(), Day(1901, 2, 19));
    EXPECT_EQ(edit.Date(), Day(1901, 2, 19));
}

// The leap fifth month of 2009 has no twin in 2010: the plain fifth month is chosen.
struct TYearChange
{
    // Becomes the end of the test's name, so it may hold only letters, digits and underscores.
    const char *name;
    // Gets the open panel at the first day of the leap fifth month of 2009 and has to bring it to
    // 2010 by one of the ways a person has.
    std::function<void(TycDateEditPopupControl &)> change;
};

class LunarPanelYearTest : public DateEditTest, public ::testing::WithParamInterface<TYearChange>
{
};

TEST_P(LunarPanelYearTest, KeepsTheMonthByValueElseItsPlainTwin)
{
    TycDateEdit edit;
    edit.SetCalendar(LunarID);
    edit.SetDate(Day(2009, 6, 23)); // the first day of the leap fifth month
    edit.OpenPopupPanel();
    TycDateEditPopupControl &panel = *edit.PopupPanel();
    EXPECT_EQ(panel.Year(), 2009);
    // A leap month is its number plus 0x10000, which keeps it apart from the plain month of the
    // same number: 65541 against 5. In 2010 no month has the value 65541, so the panel falls back
    // to 5.
    EXPECT_EQ(panel.MonthValue(), 5 + 0x10000);
    GetParam().change(panel);
    EXPECT_EQ(panel.Year(), 2010);
    EXPECT_EQ(panel.MonthValue(), 5);
    EXPECT_EQ(panel.Day(), 1);
    EXPECT_EQ(panel.findChild<QComboBox *>(QStringLiteral("cbMonth"))->currentText(), QString::fromUtf8("五月"));
    panel.findChild<QPushButton *>(QStringLiteral("btnOK"))->click();
    // The panel only holds a choice until OK hands it to the editor. The manager encodes the same
    // lunar year, month and day on its own, as a check on the panel's arithmetic.
    EXPECT_EQ(edit.Date(), mgr.EncodeDate(LunarID, 2010, 5, 1));
    EXPECT_FALSE(panel.isVisible());
}

INSTANTIATE_TEST_SUITE_P(
    Ways, LunarPanelYearTest,
    ::testing::Values(TYearChange{"UpDown", [](TycDateEditPopupControl &p) { p.StepYear(1); }},
                      TYearChange{"Typed", [](TycDateEditPopupControl &p) { p.TypeYear(QStringLiteral("2010")); }},
                      TYearChange{"Chosen",
                                  [](TycDateEditPopupControl &p) {
                                      auto *years = p.findChild<QComboBox *>(QStringLiteral("cbYear"));
                                      years->setCurrentIndex(years->findText(QStringLiteral("2010")));
                                      // A combo box emits activated only when a person chooses an
                                      // entry, not when code sets the index, so the signal is sent
                                      // by hand.
                                      emit years->activated(years->currentIndex());
                                  }}),
    [](const auto &info) { return std::string(info.param.name); });

TEST_F(DateEditTest, LunarPanelKeepsTypedAndSteppedYearsInRange)
{
    TycDateEdit edit;
    edit.SetCalendar(LunarID);
    edit.OpenPopupPanel();
    TycDateEditPopupControl &panel = *edit.PopupPanel();
    // A text with no number in it gives 1901. Stepping down from there would give 1900 and is held
    // at 1901, and typing 3000 is brought down to the calendar's last year.
    panel.TypeYear(QStringLiteral("not a year"));
    EXPECT_EQ(panel.Year(), 1901) << "read with the first year as default";
    panel.StepYear(-1);
    EXPECT_EQ(panel.Year(), 1901) << "the up-down stops at the range";
    panel.TypeYear(QStringLiteral("3000"));
    EXPECT_EQ(panel.Year(), GetCalendarMaxYear(mgr, LunarID));

    // Esc closes without a choice; Return is "确定".
    const TDateTime before = edit.Date();
    // The panel stands at the last year by now, far from the editor's date, so a panel that passed
    // on its choice when closed would show here.
    QTest::keyClick(&panel, Qt::Key_Escape);
    EXPECT_EQ(edit.Date(), before);
    edit.OpenPopupPanel();
    // Reopening starts from the editor's date again, not from the year left in the panel: today is
    // in lunar 2009, and one step down gives the 2008 expected below.
    panel.StepYear(-1);
    QTest::keyClick(&panel, Qt::Key_Return);
    EXPECT_EQ(edit.Date(), mgr.EncodeDate(LunarID, 2008, panel.MonthValue(), panel.Day()));
}

TEST_F(DateEditTest, OneAvailableCalendarLeavesTheDatePartTheWholeWidth)
{
    for (bool spare : {false, true}) {
        // An empty id names no spare calendar. The Gregorian one is then the only choice, and the
        // editor makes no list for it.
        options.spare = spare ? LunarCalendarGUID : QUuid();
        mgr.OptionsChanged(OptionsChangeCalendar);
        // Built anew in each pass, after the manager has heard of the change, so that it starts
        // from the calendars now on offer.
        TycDateEdit edit;
        edit.SetAllowSelectCalendar(true);
        edit.resize(240, 24);
        // The editor is never shown, so its layout has to be run by hand before the widths of its
        // parts mean anything.
        edit.layout()->activate();
        if (!spare) {
            EXPECT_EQ(edit.CalendarCombo(), nullptr);
            EXPECT_EQ(edit.DateBox()->width(), 240);
        } else {
            ASSERT_NE(edit.CalendarCombo(), nullptr);
            EXPECT_EQ(edit.CalendarCombo()->width(), 60);
            EXPECT_EQ(edit.CalendarCombo()->count(), 2);
            // The list takes 60 of the 240, and the box gets less than the remaining 180 because a
            // gap lies between them.
            EXPECT_LT(edit.DateBox()->width(), 240 - 60);
        }
    }
}

TEST_F(DateEditTest, ChoosingTheCalendarInTheListSwitchesTheMode)
{
    TycDateEdit edit;
    edit.SetAllowSelectCalendar(true);
    // Zero is neither calendar's id, so a signal that never came cannot pass for one that carried
    // the right id.
    int heard = 0;
    QObject::connect(&edit, &TycDateEditBase::calendarChanged, [&heard](int id) { heard = id; });
    // The Down key moves from the Gregorian entry to the lunar one as a person's choice, which
    // both switches the mode and raises calendarChanged.
    QTest::keyClick(edit.CalendarCombo(), Qt::Key_Down);
    EXPECT_EQ(edit.CalendarID(), LunarID);
    EXPECT_EQ(heard, LunarID);
    EXPECT_NE(edit.PopupText(), nullptr);
}

// A text that is not read stays for the person to mend, the date stays the
// one before, and a hint under the box says so until the person types again.
TEST_F(DateEditTest, AnUnreadTextKeepsTheDateAndShowsAHintUntilTypingAgain)
{
    TycDateEdit edit;
    edit.SetDate(Day(2008, 2, 7));
    TycDateBox &box = *edit.DateBox();
    int heard = 0;
    QObject::connect(&edit, &TycDateEditBase::dateChanged, [&heard] { ++heard; });

    // Selects the old text so that the keys replace it and do not add to it.
    box.selectAll();
    QTest::keyClicks(&box, QStringLiteral("31/31/not a date"));
    // Typing alone does not change the date; the text is read when the box is left.
    TUIUtils::SendExit(&box);
    EXPECT_EQ(box.text(), QStringLiteral("31/31/not a date"));
    EXPECT_EQ(edit.Date(), Day(2008, 2, 7));
    EXPECT_EQ(heard, 0);
    EXPECT_TRUE(edit.HasUnreadText());
    EXPECT_FALSE(edit.HintPanel()->isHidden());
    const QString hint = edit.HintLabel()->text();
    EXPECT_TRUE(hint.contains(TycDateText::Format(Day(2008, 2, 7)))) << hint.toStdString();
    EXPECT_TRUE(hint.contains(TycDateText::ShortFormat())) << hint.toStdString();
    // The hint also holds 31 December of the year the fixture calls now. Its day cannot be taken
    // for a month, so the text shows plainly in which order the parts go.
    EXPECT_TRUE(hint.contains(TycDateText::Format(Day(2009, 12, 31)))) << hint.toStdString();
    // Committing the same text again fails again: a refused text does not become accepted by
    // having been seen once.
    EXPECT_FALSE(edit.CommitTypedText());

    QTest::keyClick(&box, Qt::Key_Backspace);
    EXPECT_TRUE(edit.HintPanel()->isHidden()) << "typing again takes the hint away";
    box.selectAll();
    QTest::keyClicks(&box, QStringLiteral("2010-03-04"));
    TUIUtils::SendExit(&box);
    EXPECT_EQ(edit.Date(), Day(2010, 3, 4));
    EXPECT_EQ(box.text(), TycDateText::Format(Day(2010, 3, 4)));
    EXPECT_FALSE(edit.HasUnreadText());

    // An emptied box is an answer, no date, and not a text that could not be read. With nothing
    // kept from before, the hint for the next bad text begins with other words, as there is no
    // date for it to name.
    box.clear();
    TUIUtils::SendExit(&box);
    EXPECT_TRUE(edit.IsEmptyDate());
    EXPECT_TRUE(box.text().isEmpty());
    box.setText(QStringLiteral("soon"));
    EXPECT_FALSE(edit.CommitTypedText());
    EXPECT_TRUE(edit.HintLabel()->text().startsWith(QStringLiteral("Not read as a date; no date is kept.")));
}

// A typed date the box cannot hold is not moved to the nearest one it can:
// it stays for the person to mend, and the hint gives the range. The limits
// themselves are read.
TEST_F(DateEditTest, ATypedDateOutsideTheLimitsStaysAndTheHintGivesTheRange)
{
    TycDateEdit edit;
    edit.SetMinDate(Day(1901, 1, 1));
    edit.SetMaxDate(Day(2100, 12, 31));
    edit.SetDate(Day(2008, 2, 7));
    TycDateBox &box = *edit.DateBox();
    int heard = 0;
    QObject::connect(&edit, &TycDateEditBase::dateChanged, [&heard] { ++heard; });
    // Puts up the hint for a text that is no date at all, so the range hint below has to replace
    // one that is already there.
    box.setText(QStringLiteral("soon"));
    ASSERT_FALSE(edit.CommitTypedText());

    // The first two lie well outside the limits, the last two a single day outside: 1 January 2101
    // follows the maximum and 31 December 1900 comes before the minimum. Neither 15 nor 31 can be
    // a month, so these are dates however the locale orders day and month.
    for (const char *typed : {"15/3/2150", "15/3/1850", "1/1/2101", "31/12/1900"}) {
        SCOPED_TRACE(typed);
        box.setText(QString::fromLatin1(typed));
        EXPECT_FALSE(edit.CommitTypedText());
        EXPECT_EQ(box.text(), QString::fromLatin1(typed));
        EXPECT_EQ(edit.Date(), Day(2008, 2, 7));
        EXPECT_TRUE(edit.HasUnreadText());
        EXPECT_FALSE(edit.HintPanel()->isHidden());
        const QString hint = edit.HintLabel()->text();
        // The hint must name both limits and the date that is still kept.
        for (const TDateTime named : {Day(1901, 1, 1), Day(2100, 12, 31), Day(2008, 2, 7)})
            EXPECT_TRUE(hint.contains(TycDateText::Format(named))) << hint.toStdString();
    }
    EXPECT_EQ(heard, 0);

    // The limits are inclusive. The first pass starts with the refused text and its hint still in
    // place, so an accepted date also has to take the hint away.
    for (const TDateTime limit : {Day(2100, 12, 31), Day(1901, 1, 1)}) {
        box.setText(TycDateText::Format(limit));
        EXPECT_TRUE(edit.CommitTypedText());
        EXPECT_EQ(edit.Date(), limit);
        EXPECT_TRUE(edit.HintPanel()->isHidden());
    }
}

// A dialog laid out before the hint showed (Go to Date) grows until the
// hint reads whole; it would cut its lines off.
TEST_F(DateEditTest, ASmallDialogGrowsToShowTheWholeHint)
{
    QDialog dialog;
    auto *edit = new TycDateEdit(&dialog);
    auto *form = new QFormLayout(&dialog);
    form->addRow(QStringLiteral("&Date:"), edit);
    form->addRow(QStringLiteral("&Show in:"), new QComboBox(&dialog));
    dialog.show();
    // The size to compare with is taken only once the window is on screen and its layout has
    // settled.
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&dialog));
    const QSize before = dialog.size();

    edit->DateBox()->setText(QStringLiteral("soon"));
    ASSERT_FALSE(edit->CommitTypedText());
    // Showing the hint only posts the new layout and the resizing; they have to run before
    // anything is measured.
    QCoreApplication::processEvents();
    const QLabel *hint = edit->HintLabel();
    EXPECT_GE(dialog.width(), before.width());
    EXPECT_GT(dialog.height(), before.height());
    // The hint wraps its lines, so the height it needs depends on the width it was given. The next
    // check makes sure that its lower edge, in the dialog's coordinates, is still inside the
    // dialog.
    EXPECT_GE(hint->height(), hint->heightForWidth(hint->width())) << "the hint's last lines are cut off";
    EXPECT_LE(hint->mapTo(&dialog, QPoint(0, hint->height())).y(), dialog.height());
}

// Return on a text that was not read goes no further than the box, so a
// dialog's default button does not go on with the date kept from before.
TEST_F(DateEditTest, ReturnOnAnUnreadTextStaysInTheBox)
{
    TycDateEdit edit;
    TycDateBox &box = *edit.DateBox();
    for (const auto &[text, passedOn] : {std::pair{"soon", false}, {"2010-03-04", true}}) {
        box.setText(QString::fromLatin1(text));
        // The event is made and sent by hand so that its accepted flag can be read afterwards. An
        // accepted key stops at the box, while an ignored one goes on to the parents, where a
        // dialog would press its default button.
        QKeyEvent press(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
        QCoreApplication::sendEvent(&box, &press);
        EXPECT_EQ(press.isAccepted(), !passedOn) << text;
    }
    // Return itself read the second text; nothing here leaves the box or commits the text in
    // another way.
    EXPECT_EQ(edit.Date(), Day(2010, 3, 4));
}

TEST_F(DateEditTest, DateButtonsDecideTodayAndClear)
{
    TycDateEdit edit;
    edit.SetDate(Day(2008, 2, 7));
    // Leaves Today as the only button, which governs typing as well as the popup: clear is hidden,
    // and an emptied box no longer gives an empty date.
    edit.SetDateButtons(dbToday);
    edit.DateBox()->OpenPopup();
    QFrame *popup = edit.DateBox()->Popup();
    auto *clear = popup->findChild<QPushButton *>(QStringLiteral("btnClear"));
    auto *today = popup->findChild<QPushButton *>(QStringLiteral("btnToday"));
    EXPECT_TRUE(clear->isHidden());
    EXPECT_FALSE(today->isHidden());
    today->click();
    EXPECT_EQ(edit.Date(), Day(2009, 7, 1));
    EXPECT_FALSE(popup->isVisible());

    edit.DateBox()->clear(); // clearing by typing needs the clear button too
    TUIUtils::SendExit(edit.DateBox());
    // With the usual buttons the same two steps leave the editor empty. Here the date set by the
    // Today button stays.
    EXPECT_EQ(edit.Date(), Day(2009, 7, 1));
}

// The month calendar's weeks begin on the options' first day, like the
// Calendar page, and follow a change at the next opening.
TEST_F(DateEditTest, MonthCalendarStartsItsWeeksOnTheOptionsFirstDay)
{
    TycDateEdit edit;
    // The option counts days as Qt does, from Monday as 1 to Sunday as 7. One editor serves all
    // three passes, so a first day read only once, when the popup is made, would fail in the
    // second.
    for (const auto &[optionDay, shown] : {std::pair{7, Qt::Sunday}, {1, Qt::Monday}, {6, Qt::Saturday}}) {
        options.firstDayOfWeek = optionDay;
        edit.DateBox()->OpenPopup();
        auto *month = edit.DateBox()->Popup()->findChild<QCalendarWidget *>(QStringLiteral("calMonth"));
        ASSERT_NE(month, nullptr);
        EXPECT_EQ(month->firstDayOfWeek(), shown) << optionDay;
        // Closes the popup so that the next pass really opens it, which is when the option is read
        // again.
        edit.DateBox()->Popup()->hide();
    }
}

class DBDateEditTest : public DateEditTest
{
protected:
    DBDateEditTest()
    {
        // Both fields come from the one source, so a row shown through it gives the editor its
        // date and its calendar together. The base fixture has already set the providers by the
        // time the editor is built.
        source.SetDataSet(dataSet.get());
        edit.SetDataSourceOfDate(&source);
        edit.SetDataFieldOfDate(QStringLiteral("C_Date"));
        edit.SetDataSourceOfCalendar(&source);
        edit.SetDataFieldOfCalendar(QStringLiteral("C_Calendar"));
    }
    // The row is filled unseen, then shown.
    void ShowRow(const QVariant &date, const QVariant &calendar)
    {
        // With the source detached, the editor takes no part in filling the row. The row is posted
        // before the source returns, so if it is found in edit afterwards, the editor put it
        // there.
        source.SetDataSet(nullptr);
        dataSet->Edit();
        dataSet->FieldByName(QStringLiteral("C_Date")).SetValue(date);
        dataSet->FieldByName(QStringLiteral("C_Calendar")).SetValue(calendar);
        dataSet->Post();
        source.SetDataSet(dataSet.get());
    }
    TField &DateField() { return dataSet->FieldByName(QStringLiteral("C_Date")); }
    TField &CalendarField() { return dataSet->FieldByName(QStringLiteral("C_Calendar")); }

    // Declared before the source and the editor, and so destroyed after them: the source points to
    // the rows and the editor to the source.
    std::unique_ptr<TDataSet> dataSet = NoteRows();
    TDataSource source;
    TycDBDateEdit edit;
};

// Showing a record never changes it, whatever it holds.
struct TStoredCase
{
    const char *name;
    QVariant date;
    QVariant calendar;
    // Tells whether the editor should report no date. A null field does so, and so does the stored
    // number 3000000, which stands for an empty date.
    bool empty;
    bool gregorianMode;
    const char *text; // of the part that shows the date; nullptr: the Gregorian text
};

// The cases cover what a row may hold beyond the ordinary. A lunar date before 1901 keeps its mode
// but is shown as Gregorian text, not moved into range. A calendar id of 7 or null is shown in
// Gregorian mode while the field keeps what it had.
class DBDateEditShowTest : public DBDateEditTest, public ::testing::WithParamInterface<TStoredCase>
{
};

TEST_P(DBDateEditShowTest, ShowsTheRecordAsItIs)
{
    const TStoredCase &c = GetParam();
    ShowRow(c.date, c.calendar);
    // Any write by the editor would first put the row into edit, even one that stores the value
    // already there, so the state is checked as well as the values.
    EXPECT_EQ(dataSet->State(), TDataSetState::Browse);
    EXPECT_FALSE(dataSet->Modified());
    EXPECT_TRUE(SameFieldValues(DateField().Value(), c.date));
    EXPECT_TRUE(SameFieldValues(CalendarField().Value(), c.calendar));
    EXPECT_EQ(edit.IsEmptyDate(), c.empty);
    // An empty editor has no date to compare, although the field may still hold a number.
    if (!c.empty) {
        EXPECT_EQ(edit.Date(), c.date.toDouble());
    }
    EXPECT_EQ(edit.IsGregorianMode(), c.gregorianMode);
    const QString shown = c.gregorianMode ? edit.DateBox()->text() : edit.PopupText()->text();
    EXPECT_EQ(shown, c.text ? QString::fromUtf8(c.text) : TycDateText::Format(c.date.toDouble()));
}

INSTANTIATE_TEST_SUITE_P(
    Rows, DBDateEditShowTest,
    ::testing::Values(TStoredCase{"LunarNewYear", Day(2008, 2, 7), LunarID, false, false, "2008年正月初一"},
                      TStoredCase{"LunarBefore1901", Day(1899, 5, 1), LunarID, false, false, nullptr},
                      TStoredCase{"NullDate", QVariant(), GregorianID, true, true, ""},
                      TStoredCase{"ModelEmptyDate", 3000000.0, LunarID, true, false, ""},
                      TStoredCase{"UnknownCalendar", Day(2008, 2, 7), 7, false, true, nullptr},
                      TStoredCase{"NullCalendar", Day(2008, 2, 7), QVariant(), false, true, nullptr}),
    [](const auto &info) { return std::string(info.param.name); });

TEST_F(DBDateEditTest, ClearInTheLunarPanelLeavesTheFieldNull)
{
    ShowRow(Day(2008, 2, 7), LunarID);
    edit.OpenPopupPanel();
    edit.PopupPanel()->findChild<QPushButton *>(QStringLiteral("btnClear"))->click();
    // Clear writes to the field at once, before the row is posted, and what it writes is null, not
    // the number for an empty date.
    EXPECT_TRUE(DateField().IsNull());
    EXPECT_TRUE(edit.IsEmptyDate());
    EXPECT_TRUE(edit.PopupText()->text().isEmpty());
    dataSet->Post();
    EXPECT_TRUE(DateField().IsNull());
    // Clearing takes the date alone; the row stays lunar.
    EXPECT_EQ(CalendarField().AsInteger(), LunarID);
}

TEST_F(DBDateEditTest, OnlyThePersonsChoiceIsClampedAndWritten)
{
    ShowRow(Day(1899, 5, 1), LunarID);
    edit.OpenPopupPanel();
    TycDateEditPopupControl &panel = *edit.PopupPanel();
    // The stored day is before the lunar range, so the panel offers the range's first day. That is
    // only an offer, and the field gets it when OK is pressed.
    EXPECT_EQ(panel.Choice(), Day(1901, 2, 19)) << "the panel starts within the calendar's range";
    panel.findChild<QPushButton *>(QStringLiteral("btnOK"))->click();
    EXPECT_EQ(DateField().AsFloat(), Day(1901, 2, 19));

    // Switching the calendar is the person's choice too: the calendar is written.
    dataSet->Cancel();
    // The field holds 7, which no calendar has, and the editor works as Gregorian. One step down
    // the list therefore reaches the lunar calendar, and its id replaces the 7 while the date
    // stays.
    ShowRow(Day(2008, 2, 7), 7);
    edit.SetAllowSelectCalendar(true);
    QTest::keyClick(edit.CalendarCombo(), Qt::Key_Down);
    EXPECT_EQ(CalendarField().AsInteger(), LunarID);
    EXPECT_EQ(DateField().AsFloat(), Day(2008, 2, 7));
}

TEST_F(DBDateEditTest, TypedDatesAreWrittenAndReadOnlyRowsRefuseThem)
{
    ShowRow(Day(2008, 2, 7), GregorianID);
    // A failed check of the date column finds this editor.
    EXPECT_TRUE(TycDataChecker::ControlService().IsBoundTo(&edit, QStringLiteral("C_Date")));
    // The editor is bound to the calendar column too, but answers only for the date column, so a
    // failed check of the calendar is not traced to it.
    EXPECT_FALSE(TycDataChecker::ControlService().IsBoundTo(&edit, QStringLiteral("C_Calendar")));
    edit.DateBox()->setText(QStringLiteral("2011-12-13"));
    TUIUtils::SendExit(edit.DateBox());
    EXPECT_EQ(DateField().AsFloat(), Day(2011, 12, 13));
    // Ends the edit begun by the typed date, so that the Browse state checked at the end shows
    // that the read-only row was not opened again.
    dataSet->Post();

    dataSet->SetReadOnly(true);
    EXPECT_TRUE(edit.DateBox()->isReadOnly());
    // Read-only stops a person's typing but not setText, so this gets a new date into the box and
    // leaves it to the editor to refuse the write on exit.
    edit.DateBox()->setText(QStringLiteral("2012-01-01"));
    TUIUtils::SendExit(edit.DateBox());
    EXPECT_EQ(DateField().AsFloat(), Day(2011, 12, 13));
    EXPECT_EQ(dataSet->State(), TDataSetState::Browse);
}

// A date still being typed when the row is written (a save from the
// toolbar leaves the focus in the box) is written; a text that is not read
// writes nothing and leaves the field as it was.
TEST_F(DBDateEditTest, TheRowTakesADateStillInTheBoxAndNothingFromAnUnreadOne)
{
    ShowRow(Day(1985, 5, 20), GregorianID);
    TycDateBox &box = *edit.DateBox();
    box.selectAll();
    QTest::keyClicks(&box, QStringLiteral("1990-03-15"));
    // Asks the editor for what it has without the box being left, as a save does while the cursor
    // is still in it.
    source.UpdateRecord();
    EXPECT_EQ(DateField().AsFloat(), Day(1990, 3, 15));
    dataSet->Post();

    box.selectAll();
    QTest::keyClicks(&box, QStringLiteral("soon"));
    source.UpdateRecord();
    dataSet->Post();
    // The date is the one from the first half: the unread text neither cleared the field nor kept
    // the row from being posted.
    EXPECT_EQ(DateField().AsFloat(), Day(1990, 3, 15));
    EXPECT_TRUE(edit.HasUnreadText());
    EXPECT_EQ(box.text(), QStringLiteral("soon"));

    // Another row shown: the text typed for the one before goes with it.
    ShowRow(Day(2001, 1, 2), GregorianID);
    // If the text outlived its row, the next commit could take it for an entry in this one.
    EXPECT_FALSE(edit.HasUnreadText());
    EXPECT_TRUE(edit.HintPanel()->isHidden());
    EXPECT_EQ(box.text(), TycDateText::Format(Day(2001, 1, 2)));
}

} // namespace
