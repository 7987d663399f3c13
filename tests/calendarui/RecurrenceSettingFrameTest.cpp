// The recurrence page on the standard calendars (Gregorian the default, the
// lunar calendar the spare one), weeks from Monday, workdays Monday-Friday,
// on a fixed clock: the range kept consistent, the choices adapted to the
// start date, the messages of a strict read and round trips into a record.
#include "CalendarMgr.h"
#include "CalendarOptions.h"
#include "CalendarRegistry.h"
#include "CalendarStore.h"
#include "GregorianCalendar.h"
#include "LunarCalendar.h"
#include "RecurrencePatterns.h"
#include "RecurrenceSettingFrame.h"
#include "TaskRecurrenceInfo.h"
#include "dateedit/ycDateEdit.h"
#include "dateedit/ycDateBox.h"
#include "util/ycDateTime.h"
#include "util/ycDateUtils.h"
#include "util/ycMsgBoxRecorder.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QLocale>
#include <QLabel>
#include <QRadioButton>
#include <QStackedWidget>
#include <QTest>
#include <gtest/gtest.h>

namespace {

// A control of the window found by its name, as the person finds it by its caption.
class TFinder
{
public:
    // Borrows the window without owning it, so the frame must outlive the finder.
    explicit TFinder(const QWidget *root) : m_root(root) {}
    template <class W>
    W *Get(const char *name) const
    {
        // The search covers nested children and matches both type and object name. A control that
        // is renamed, or replaced by one of another class, is therefore not found, and the
        // expectation below reports the name that was looked for.
        W *child = m_root->findChild<W *>(QString::fromLatin1(name));
        EXPECT_NE(child, nullptr) << name;
        return child;
    }

private:
    const QWidget *m_root;
};

// These two IDs tie the fixture together: LoadCalendars registers the calendars under them, Series
// stores one in the record, and the tests compare the calendar box and the date edit against them.
constexpr int GregorianID = 1;
constexpr int LunarID = 2;

TDateTime D(int y, int m, int d)
{
    return EncodeDate(y, m, d);
}

// Comparing dates as text such as 2024-05-03 makes a failed expectation readable, where the raw
// number of days would not be. The time of day is dropped.
QString Iso(TDateTime date)
{
    return DateTimeToQDate(date).toString(Qt::ISODate);
}

// The options handed to the code under test through a provider. Only the spare calendar can be
// changed: HasSpareCalendar is derived from it, so setting a null QUuid switches the second
// calendar off without a separate flag.
class TTestCalendarOptions : public ICalendarOptions
{
public:
    QUuid spare = LunarCalendarGUID;
    bool HasSpareCalendar() const override { return !spare.isNull(); }
    QUuid GetSpareCalendarGUID() const override { return spare; }
    bool GetAllowUseAllCalendars() const override { return false; }
    int GetFirstDayOfWeek() const override { return 1; }
    quint8 GetWorkdays() const override { return MondayToFriday; }
    int GetFirstWeekOfYear() const override { return 1; }
};

class RecurrenceSettingFrameTest : public ::testing::Test
{
protected:
    // The language is fixed because the tests compare English texts such as "Wednesday". The clock
    // stands at 2024-04-20 08:00, before the May start dates the tests use. The options provider
    // is in place before LoadCalendars runs.
    void SetUp() override
    {
        savedLocale = QLocale();
        QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
        SetNowProvider([] { return EncodeDateTime(2024, 4, 20, 8, 0, 0, 0); });
        TCalendarOptionsFactory::SetCalendarOptionsProvider([this] { return &options; });
        SetCalendarStoreProvider(&TCalendarMgr::GetCalendarStore);
        LoadCalendars();
    }

    // The options provider returns the address of a member of this fixture, so it has to be
    // removed before the fixture is destroyed. The clock and the default locale are global to the
    // process and would otherwise leak into other tests.
    void TearDown() override
    {
        TCalendarOptionsFactory::SetCalendarOptionsProvider(nullptr);
        SetNowProvider({});
        QLocale::setDefault(savedLocale);
    }

    // Separate from SetUp because a test that changes options.spare calls it again, so that the
    // calendars are loaded under the new options.
    void LoadCalendars()
    {
        TCalendarMgr::Instance()->LoadCalendars(
            {{GregorianID, CalendarGUIDToText(GregorianCalendarGUID), QStringLiteral("Gregorian"), true},
             {LunarID, CalendarGUIDToText(LunarCalendarGUID), QString::fromUtf8("农历"), false}});
    }

    // A series from start, 09:00 for 60 minutes, ending after 10 occurrences.
    static TRecurrenceInfo Series(TRecurrencePatternType pattern, TDateTime start, int calendarID = GregorianID)
    {
        TRecurrenceInfo info;
        // A TDateTime counts days with the time as the fraction, so adding 09:00 to the start date
        // adds 0.375. The defaults are filled in first; the pattern and the calendar are then set
        // on top of them.
        TRecurrenceInfo::SetDefaults(info, 60, start + EncodeTime(9, 0, 0, 0));
        info.SetPattern(pattern);
        info.SetCalendarID(calendarID);
        return info;
    }

    // Builds the page in event mode, sets the mode before loading and hands ownership to the
    // caller. The frame is not shown here, so the tests ask isHidden or isVisibleTo, which answer
    // without an open window, instead of isVisible.
    std::unique_ptr<TRecurrenceSettingFrame> EventFrame(const IRecurrenceInfo &info)
    {
        auto frame = std::make_unique<TRecurrenceSettingFrame>();
        frame->SetMode(TRecurrenceSettingFrame::rmEvent);
        frame->Load(info);
        return frame;
    }

    // Stands for typing followed by leaving the box. setText alone does not emit editingFinished,
    // so a page that takes the entry over on that signal would not react; it is emitted by hand.
    static void Type(QLineEdit *edit, const QString &text)
    {
        edit->setText(text);
        emit edit->editingFinished();
    }

    // The same for a combo box. It has to be editable, because only then does it have a line edit
    // to send the signal from.
    static void Type(QComboBox *box, const QString &text)
    {
        box->setEditText(text);
        emit box->lineEdit()->editingFinished();
    }

    // Goes through cbWeekday1 to cbWeekday7 in that order and returns the captions of the checked
    // ones, so a failed comparison shows day names. An empty list means that no day is checked.
    static QStringList CheckedWeekdays(const TFinder &f)
    {
        QStringList days;
        for (int day = 1; day <= 7; ++day)
            if (QCheckBox *box = f.Get<QCheckBox>(QStringLiteral("cbWeekday%1").arg(day).toLatin1().constData());
                box->isChecked())
                days << box->text();
        return days;
    }

    // Handed out by address through the provider set in SetUp, so a change a test makes here is
    // seen at the next query.
    TTestCalendarOptions options;
    // Collects the message texts the page reports. Tests read them with Texts and LastText, and
    // clear them before checking that a later step stays silent.
    TMsgBoxRecorder messages;
    QLocale savedLocale;
};

// Changing the pattern from daily to weekly has to produce a valid week by itself: the weekday of
// the start date is checked and no other, so Validate succeeds without further input.
TEST_F(RecurrenceSettingFrameTest, WeeklyChecksOnlyTheStartDatesWeekday)
{
    // 2024-05-01 is a Wednesday; the daily series has no days of the week.
    auto frame = EventFrame(Series(TRecurrencePatternType::Daily, D(2024, 5, 1)));
    const TFinder f(frame.get());
    f.Get<QRadioButton>("rbWeekly")->click();
    EXPECT_EQ(CheckedWeekdays(f), QStringList{QStringLiteral("Wednesday")});
    EXPECT_EQ(f.Get<QStackedWidget>("pnlPatterns")->currentWidget(), f.Get<QWidget>("pnlWeekly"));
    EXPECT_EQ(f.Get<QCheckBox>("cbWeekday1")->text(), QStringLiteral("Monday"));
    EXPECT_TRUE(frame->Validate());
    // 1u << 3 is 8, a set with only the bit for Wednesday, the day of the box cbWeekday3.
    EXPECT_EQ(frame->WorkingCopy().GetWeeklySubPattern(), TWeekdaySet(1u << 3));
}

// The keys go into the box and nothing leaves it afterwards, so Validate itself has to take over
// the pending text. Text that is no date makes it fail without a message; a proper date is
// accepted and reaches the working copy.
TEST_F(RecurrenceSettingFrameTest, ARangeDateStillInItsBoxIsTakenOrHeldAtTheBox)
{
    auto frame = EventFrame(Series(TRecurrencePatternType::Daily, D(2024, 5, 1)));
    const TFinder f(frame.get());
    TycDateBox *box = f.Get<TycDateEdit>("edtStartDate")->DateBox();
    ASSERT_NE(box, nullptr);
    box->selectAll();
    QTest::keyClicks(box, QStringLiteral("soon"));
    EXPECT_FALSE(frame->Validate());
    EXPECT_TRUE(messages.Texts().isEmpty());
    // Selecting everything first makes the new keys replace "soon" instead of being added to it.
    box->selectAll();
    QTest::keyClicks(box, QStringLiteral("2024-05-03"));
    EXPECT_TRUE(frame->Validate());
    EXPECT_EQ(Iso(frame->WorkingCopy().GetRangeStartDate()), QStringLiteral("2024-05-03"));
}

// The month can be counted in workdays or in weekend days, and only the pair of buttons that fits
// the start date is offered. Saturday the 4th shows the two weekend choices and Monday the 6th the
// two workday choices, while the first caption carries the day of the month in both.
TEST_F(RecurrenceSettingFrameTest, MonthlyChoicesFollowTheKindOfDayOfTheStart)
{
    struct
    {
        TDateTime start;
        bool workdayButtons;
        const char *firstCaption;
    } const cases[] = {{D(2024, 5, 4), false, "The 4th of the month"},   // a Saturday
                       {D(2024, 5, 6), true, "The 6th of the month"}};   // a Monday
    for (const auto &c : cases) {
        auto frame = EventFrame(Series(TRecurrencePatternType::Monthly, c.start));
        const TFinder f(frame.get());
        // isHidden reads the button's own state, which the page sets, so the check works although
        // the frame is not open.
        EXPECT_EQ(!f.Get<QRadioButton>("rbOneWorkday")->isHidden(), c.workdayButtons) << Iso(c.start).toStdString();
        EXPECT_EQ(!f.Get<QRadioButton>("rbLastOneWorkday")->isHidden(), c.workdayButtons) << Iso(c.start).toStdString();
        EXPECT_EQ(!f.Get<QRadioButton>("rbOneWorkend")->isHidden(), !c.workdayButtons) << Iso(c.start).toStdString();
        EXPECT_EQ(!f.Get<QRadioButton>("rbLastOneWorkend")->isHidden(), !c.workdayButtons) << Iso(c.start).toStdString();
        EXPECT_EQ(f.Get<QRadioButton>("rbOneDay")->text(), QString::fromLatin1(c.firstCaption));
    }
}

// Either end of the range can be entered and the other is recalculated, with the start date
// counting as the first occurrence. From 1 May, 5 daily occurrences end on 5 May, and an end on 10
// May makes 10 occurrences.
TEST_F(RecurrenceSettingFrameTest, CountAndEndDateFollowEachOther)
{
    auto frame = EventFrame(Series(TRecurrencePatternType::Daily, D(2024, 5, 1)));
    const TFinder f(frame.get());
    f.Get<QRadioButton>("rbEndByTimes")->click();
    Type(f.Get<QLineEdit>("edtEndByTimes"), QStringLiteral("5"));
    EXPECT_EQ(Iso(f.Get<TycDateEdit>("edtEndDate")->Date()), QStringLiteral("2024-05-05"));

    f.Get<QRadioButton>("rbEndByDate")->click();
    f.Get<TycDateEdit>("edtEndDate")->SetDate(D(2024, 5, 10));
    EXPECT_EQ(f.Get<QLineEdit>("edtEndByTimes")->text(), QStringLiteral("10"));

    // A start after the end takes the end along.
    f.Get<TycDateEdit>("edtStartDate")->SetDate(D(2024, 5, 12));
    EXPECT_EQ(Iso(f.Get<TycDateEdit>("edtEndDate")->Date()), QStringLiteral("2024-05-12"));
    EXPECT_EQ(f.Get<QLineEdit>("edtEndByTimes")->text(), QStringLiteral("1"));
}

// The length is what the page keeps, and the end time is shown from it. With the start at 09:00,
// an end of 08:30 cannot be on the same day, so it is read as the next morning: 24 hours less 30
// minutes, or 1410 minutes.
TEST_F(RecurrenceSettingFrameTest, AnEndTimeBeforeTheStartEndsOnTheNextDay)
{
    // Uses the program's own short time format for both input and expectation, so the test does
    // not depend on how that format looks.
    const auto time = [](int h, int m) { return TDateUtils::FormatShortTime(EncodeTime(h, m, 0, 0)); };
    auto frame = EventFrame(Series(TRecurrencePatternType::Daily, D(2024, 5, 1)));
    const TFinder f(frame.get());
    Type(f.Get<QComboBox>("cbEndTime"), time(8, 30));
    EXPECT_EQ(frame->WorkingCopy().GetDuration(), 23 * 60 + 30);
    EXPECT_EQ(f.Get<QComboBox>("cbEndTime")->currentText(), time(8, 30));
    // A later start keeps the length.
    Type(f.Get<QComboBox>("cbBeginTime"), time(10, 0));
    EXPECT_EQ(frame->WorkingCopy().GetDuration(), 23 * 60 + 30);
    EXPECT_EQ(f.Get<QComboBox>("cbEndTime")->currentText(), time(9, 30));
    // Minutes that make whole hours are shown as hours.
    f.Get<QComboBox>("cbDurationTimeUnit")->setCurrentIndex(f.Get<QComboBox>("cbDurationTimeUnit")->findData(int(TTimeUnit::Minute)));
    Type(f.Get<QComboBox>("cbDurationTimeAmount"), QStringLiteral("120"));
    EXPECT_EQ(frame->WorkingCopy().GetDuration(), 120);
    EXPECT_EQ(f.Get<QComboBox>("cbDurationTimeAmount")->currentText(), QStringLiteral("2"));
    EXPECT_EQ(f.Get<QComboBox>("cbDurationTimeUnit")->currentData().toInt(), int(TTimeUnit::Hour));
    EXPECT_EQ(f.Get<QComboBox>("cbEndTime")->currentText(), time(12, 0));
}

// One refused entry: the pattern to load, the box to fill, the range button to choose first if the
// box belongs to one, the text typed and the message expected.
struct TStrictCase
{
    // Becomes part of the test's name, so it must be unique among the cases and consist of letters
    // and digits only.
    const char *name;
    TRecurrencePatternType pattern;
    const char *edit;
    const char *range; // nullptr: the range stays as it is
    const char *typed;
    const char *message;
};

// The fixture already derives from ::testing::Test, so the parameter is added through
// WithParamInterface; TestWithParam would bring in a second Test base.
class StrictRead : public RecurrenceSettingFrameTest, public ::testing::WithParamInterface<TStrictCase>
{
};

TEST_P(StrictRead, ShowsTheLimitsAndFails)
{
    const TStrictCase &c = GetParam();
    auto frame = EventFrame(Series(c.pattern, D(2024, 5, 1)));
    const TFinder f(frame.get());
    if (c.range)
        f.Get<QRadioButton>(c.range)->click();
    // Set without editingFinished, so the bad text is still uncommitted when Validate reads it.
    f.Get<QLineEdit>(c.edit)->setText(QString::fromLatin1(c.typed));
    EXPECT_FALSE(frame->Validate());
    EXPECT_EQ(messages.LastText(), QString::fromLatin1(c.message));
    // Read leniently the entry counts as its default.
    messages.Clear();
    // The result is dropped on purpose: asking for changes reads the same bad entry, and only the
    // absence of a message matters here.
    frame->IsModified();
    EXPECT_TRUE(messages.Texts().isEmpty());
}

const char *const FrequencyMessage = "Please input valid frequency which must be between 1 to 32767.";

// The numbers lie just outside the limits: 0 is one below the smallest value and 32768 one above
// the largest. The empty text covers a missing number.
INSTANTIATE_TEST_SUITE_P(
    Frame, StrictRead,
    ::testing::Values(
        TStrictCase{"DailyZero", TRecurrencePatternType::Daily, "edtDailyFrequency",
                    nullptr, "0", FrequencyMessage},
        TStrictCase{"WeeklyTooMany", TRecurrencePatternType::Weekly, "edtWeeklyFrequency",
                    nullptr, "32768", FrequencyMessage},
        TStrictCase{"MonthlyEmpty", TRecurrencePatternType::Monthly,
                    "edtMonthlyFrequency", nullptr, "", FrequencyMessage},
        TStrictCase{"Occurrences", TRecurrencePatternType::Daily, "edtEndByTimes",
                    "rbEndByTimes", "0",
                    "Please input valid occurrences which must be between 1 to 32767."}),
    [](const auto &info) { return std::string(info.param.name); });

TEST_F(RecurrenceSettingFrameTest, AWeekWithoutDaysIsRefused)
{
    auto frame = EventFrame(Series(TRecurrencePatternType::Weekly, D(2024, 5, 1)));
    const TFinder f(frame.get());
    // 1 May is a Wednesday, so its box is the only one checked, and a click on it leaves the week
    // without days. The assertion below confirms that state before the refusal is tested.
    f.Get<QCheckBox>("cbWeekday3")->click();
    ASSERT_TRUE(CheckedWeekdays(f).isEmpty());
    EXPECT_FALSE(frame->Validate());
    EXPECT_EQ(messages.LastText(), QStringLiteral("The recurrence info is not valid."));
}

// Loading sets the state to compare with, an edit departs from it, and ClearModified makes the
// edited state the new one to compare with. The frequency of 2 stays in the box throughout.
TEST_F(RecurrenceSettingFrameTest, TheSnapshotTellsWhetherAnythingChanged)
{
    auto frame = EventFrame(Series(TRecurrencePatternType::Weekly, D(2024, 5, 1)));
    EXPECT_FALSE(frame->IsModified());
    Type(TFinder(frame.get()).Get<QLineEdit>("edtWeeklyFrequency"), QStringLiteral("2"));
    EXPECT_TRUE(frame->IsModified());
    frame->ClearModified();
    EXPECT_FALSE(frame->IsModified());
}

// A task that repeats after its completion has no fixed days, so an end date makes no sense for
// it. The record starts with EndByDate so that the click has a choice to take away: the page
// disables it together with its date and falls back to no end date.
TEST_F(RecurrenceSettingFrameTest, OnCompletedDateHasNoEndDate)
{
    TTaskRecurrenceInfo info;
    info.SetPattern(TRecurrencePatternType::Daily);
    info.SetRangeStartDate(D(2024, 5, 1));
    info.SetRangeType(TRecurrenceRangeType::EndByDate);
    TRecurrenceSettingFrame frame;
    frame.SetMode(TRecurrenceSettingFrame::rmTask);
    // The same object is passed twice, once as the general recurrence and once for the part that
    // only tasks have. SaveTo below follows the same scheme.
    frame.Load(info, &info);
    const TFinder f(&frame);
    EXPECT_FALSE(f.Get<QWidget>("pnlTime")->isVisibleTo(&frame));
    ASSERT_TRUE(f.Get<QRadioButton>("rbEndByDate")->isChecked());
    f.Get<QRadioButton>("rbOnCompletionTime")->click();
    EXPECT_FALSE(f.Get<QRadioButton>("rbEndByDate")->isEnabled());
    EXPECT_FALSE(f.Get<TycDateEdit>("edtEndDate")->isEnabled());
    EXPECT_TRUE(f.Get<QRadioButton>("rbNoEndDate")->isChecked());

    Type(f.Get<QLineEdit>("edtOnCompletionTimeFrequency"), QStringLiteral("2"));
    // The unit chosen here decides the saved pattern: a unit of weeks with an amount of 2 is
    // stored as Weekly with frequency 2.
    f.Get<QComboBox>("cbOnCompletionTimePattern")->setCurrentIndex(f.Get<QComboBox>("cbOnCompletionTimePattern")->findData(int(TTimeUnit::Week)));
    TTaskRecurrenceInfo saved;
    frame.SaveTo(saved, &saved);
    EXPECT_TRUE(saved.GetRecurrenceOnCompletionTime());
    EXPECT_EQ(saved.GetPattern(), TRecurrencePatternType::Weekly);
    EXPECT_EQ(saved.GetFrequency(), 2);
    EXPECT_EQ(saved.GetRangeType(), TRecurrenceRangeType::NoEndDate);

    // Back to fixed days: the task no longer waits for its completion.
    f.Get<QRadioButton>("rbMonthly")->click();
    frame.SaveTo(saved, &saved);
    EXPECT_FALSE(saved.GetRecurrenceOnCompletionTime());
    EXPECT_EQ(saved.GetPattern(), TRecurrencePatternType::Monthly);
}

// Checks that counting in lunar months survives loading and saving, and that loading such a record
// does not count as a change.
TEST_F(RecurrenceSettingFrameTest, ALunarMonthlySeriesRoundTrips)
{
    TCalendarArithmetic &lunar = *TCalendarMgr::Instance()->FindByID(LunarID)->GetCalendarArithmetic();
    // The arguments are read in the lunar calendar: the 15th day of its 4th month, not 15 April.
    TRecurrenceInfo info = Series(TRecurrencePatternType::Monthly, lunar.EncodeDate(2024, 4, 15), LunarID);
    info.SetFrequency(2);
    info.SetRangeType(TRecurrenceRangeType::EndAfterOccurrences);
    info.SetOccurrenceCount(6);
    // The page keeps count and end date in step, so the record needs a matching end date before
    // loading, or Equals would report a difference. The sixth occurrence lies five steps of two
    // lunar months after the first.
    info.SetRangeEndDate(TRecurrencePatternFactory::CreatePattern(info)->GetNthOccurrence(6, info.GetRangeStartDate()));
    auto frame = EventFrame(info);
    const TFinder f(frame.get());
    EXPECT_TRUE(f.Get<QWidget>("pnlMonthlyCalendar")->isVisibleTo(frame.get()));
    EXPECT_EQ(f.Get<QComboBox>("cbMonthlyCalendar")->currentData().toInt(), LunarID);
    EXPECT_EQ(f.Get<TycDateEdit>("edtStartDate")->CalendarID(), LunarID);
    EXPECT_FALSE(frame->IsModified());

    TRecurrenceInfo saved;
    frame->SaveTo(saved);
    EXPECT_TRUE(saved.Equals(info)) << saved.GetDescription().toStdString();

    // Switching the row to the Gregorian calendar counts in its months.
    f.Get<QComboBox>("cbMonthlyCalendar")->setCurrentIndex(f.Get<QComboBox>("cbMonthlyCalendar")->findData(GregorianID));
    // setCurrentIndex does not emit activated, the signal sent when a person picks an entry, so it
    // is emitted here to complete the choice.
    emit f.Get<QComboBox>("cbMonthlyCalendar")->activated(f.Get<QComboBox>("cbMonthlyCalendar")->currentIndex());
    EXPECT_EQ(frame->WorkingCopy().GetCalendarID(), GregorianID);
    EXPECT_EQ(f.Get<TycDateEdit>("edtStartDate")->CalendarID(), GregorianID);
}

TEST_F(RecurrenceSettingFrameTest, AFestivalOffsetRoundTrips)
{
    TCalendarArithmetic &lunar = *TCalendarMgr::Instance()->FindByID(LunarID)->GetCalendarArithmetic();
    // A solar term: a festival of the lunar calendar on a Gregorian date.
    const QList<int> festivals = lunar.GetGregorianFestivalIDs();
    // Stops the test before first() is called, which must not be used on an empty list.
    ASSERT_FALSE(festivals.isEmpty());
    const int festival = festivals.first();
    const TDateTime festivalDay = lunar.GetFestivalDateInYearOf(festival, D(2024, 6, 1));
    // Adding 3 to a TDateTime moves it three days on. The offset from the festival is not set
    // anywhere; it follows from the start date and the festival ID, which is why the saved record
    // is asked for it below.
    TRecurrenceInfo info = Series(TRecurrencePatternType::Regular, festivalDay + 3, LunarID);
    info.SetFestivalID(festival);
    auto frame = EventFrame(info);
    const TFinder f(frame.get());
    EXPECT_FALSE(f.Get<QRadioButton>("rbRegular")->isHidden());
    EXPECT_EQ(f.Get<QStackedWidget>("pnlPatterns")->currentWidget(), f.Get<QWidget>("pnlRegular"));
    EXPECT_EQ(f.Get<QLabel>("lblFestival1")->text(), QStringLiteral("3 day(s) after"));
    EXPECT_EQ(f.Get<QComboBox>("cbFestival")->currentText(), lunar.GetFestivalName(festival));
    EXPECT_FALSE(frame->IsModified());
    TRecurrenceInfo saved;
    frame->SaveTo(saved);
    EXPECT_EQ(saved.GetFestivalID(), festival);
    EXPECT_EQ(saved.GetCalendarID(), LunarID);
    EXPECT_EQ(TRecurrenceInfo::GetFestivalOffsetDays(saved), 3);

    // Moving the start to the other side of the festival turns the text from "after" to "before",
    // and the number is shown without a sign.
    f.Get<TycDateEdit>("edtStartDate")->SetDate(festivalDay - 2);
    EXPECT_EQ(f.Get<QLabel>("lblFestival1")->text(), QStringLiteral("2 day(s) before"));
}

TEST_F(RecurrenceSettingFrameTest, CalendarRowsOnlyWithASecondCalendar)
{
    auto withLunar = EventFrame(Series(TRecurrencePatternType::Monthly, D(2024, 5, 1)));
    EXPECT_TRUE(TFinder(withLunar.get()).Get<QWidget>("pnlMonthlyCalendar")->isVisibleTo(withLunar.get()));

    // A null GUID makes HasSpareCalendar return false. The calendars are loaded again, and a new
    // frame is built to see the change.
    options.spare = QUuid();
    LoadCalendars();
    auto frame = EventFrame(Series(TRecurrencePatternType::Monthly, D(2024, 5, 1)));
    EXPECT_FALSE(TFinder(frame.get()).Get<QWidget>("pnlMonthlyCalendar")->isVisibleTo(frame.get()));
}

// Saturday 4 May is no workday, so choosing the workday pattern moves the start to Monday 6 May.
// The date moved by the page must not switch the chosen button back, and the moved date is what
// gets saved.
TEST_F(RecurrenceSettingFrameTest, EveryWeekdayMovesAWeekendStartToTheNextWorkday)
{
    auto frame = EventFrame(Series(TRecurrencePatternType::Daily, D(2024, 5, 4))); // a Saturday
    const TFinder f(frame.get());
    f.Get<QRadioButton>("rbEveryWorkday")->click();
    EXPECT_EQ(Iso(f.Get<TycDateEdit>("edtStartDate")->Date()), QStringLiteral("2024-05-06"));
    EXPECT_TRUE(f.Get<QRadioButton>("rbEveryWorkday")->isChecked());
    TRecurrenceInfo saved;
    frame->SaveTo(saved);
    EXPECT_EQ(saved.GetDailySubPattern(), TDailySubPattern::EveryWorkday);
    EXPECT_EQ(Iso(saved.GetRangeStartDate()), QStringLiteral("2024-05-06"));
}

} // namespace
