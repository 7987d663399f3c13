/*
 * Checks the extra calendar text in the scheduler's day captions from both ends. The first tests
 * call the text function directly, with options and calendar rows supplied by the fixture, and
 * compare what it gives for lunar dates. The later ones install a hook that answers "H" and
 * records its flags, then look at where the views paint that answer. The hook slot, the options
 * provider and the row loader are global, so whoever fills them has to empty them again before the
 * next test.
 */
#include "CalendarMgr.h"
#include "CalendarOptions.h"
#include "CalendarUIModule.h"
#include "CalendarRegistry.h"
#include "GregorianCalendar.h"
#include "HeCxSchedulerDrawExtender.h"
#include "LunarCalendar.h"
#include "SchedulerTestSupport.h"
#include "scheduler/YcCxSchedulerDrawExtender.h"

#include <QLocale>

namespace {

class TSpareOptions : public ICalendarOptions
{
public:
    QUuid spare;
    // Follows the id, so a test switches the spare calendar on and off just by assigning spare.
    bool HasSpareCalendar() const override { return !spare.isNull(); }
    QUuid GetSpareCalendarGUID() const override { return spare; }
    bool GetAllowUseAllCalendars() const override { return false; }
    int GetFirstDayOfWeek() const override { return 1; }
    quint8 GetWorkdays() const override { return 0x3E; }
    int GetFirstWeekOfYear() const override { return 0; }
};

class SpareCalendarTexts : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // The provider returns the fixture's own object, so a change of options takes effect at
        // the next call. TearDown has to remove it before the fixture is destroyed.
        TCalendarOptionsFactory::SetCalendarOptionsProvider([this] { return &options; });
        const QList<TCalendarRow> rows{{1, CalendarGUIDToText(GregorianCalendarGUID), QStringLiteral("Gregorian"), true},
                                       {2, CalendarGUIDToText(LunarCalendarGUID), QString::fromUtf8("农历"), false}};
        // The lambda copies the rows, as the local list ends with this method. The loader is set
        // before FileOpened so that the manager has these rows to load when the file opens.
        TCalendarMgr::Instance()->SetRowLoader([rows] { return rows; });
        TCalendarMgr::Instance()->FileOpened();
    }
    void TearDown() override
    {
        // The file is closed while the loader and the options are still in place, the reverse of
        // SetUp.
        TCalendarMgr::Instance()->FileClosing();
        TCalendarMgr::Instance()->SetRowLoader(nullptr);
        TCalendarOptionsFactory::SetCalendarOptionsProvider(nullptr);
    }

    static QString Text(bool f1, bool f2, bool f3, TDateTime date)
    {
        // Starts with a text of its own, so an empty result proves that the function cleared it
        // and did not just leave it alone.
        QString text = QStringLiteral("stale");
        SpareCalendarDrawExtender(f1, f2, f3, text, date);
        return text;
    }

    TSpareOptions options;
};

TEST_F(SpareCalendarTexts, NoSpareCalendarGivesNoText)
{
    // The options start with a null id, which means no spare calendar is chosen.
    EXPECT_EQ(Text(true, true, false, At(2008, 12, 21)), QString());
    // A spare calendar that is also the default is no spare calendar.
    options.spare = GregorianCalendarGUID;
    EXPECT_EQ(Text(false, true, true, At(2008, 12, 21)), QString());
}

// One date with its flags and the text expected for it. The name becomes part of the test's name,
// so it has to be unique and made of letters, digits or underscores.
struct TLunarCase
{
    const char *name;
    bool f1, f2, f3;
    int y, m, d;
    const char *expected; // UTF-8
};

class LunarTexts : public SpareCalendarTexts, public ::testing::WithParamInterface<TLunarCase>
{
};

// The cases use the two flag sets the views ask with: true, true, false from the day view and the
// time grid, and false, true, true from the month cells.
TEST_P(LunarTexts, FollowTheFlags)
{
    options.spare = LunarCalendarGUID;
    const TLunarCase &c = GetParam();
    // The time of day does not matter.
    EXPECT_EQ(Text(c.f1, c.f2, c.f3, At(c.y, c.m, c.d, 23, 59)), QString::fromUtf8(c.expected));
}

// The solar term wins over the day: the solstice is lunar day 24 but reads 冬至, while the day
// before it reads 廿三, day 23. A first lunar day shows the month's name in the cell. The date in
// 2060 expects an empty text, not an error.
INSTANTIATE_TEST_SUITE_P(
    Hook, LunarTexts,
    ::testing::Values(
        // 2008-12-21 is the winter solstice, lunar eleventh month, day 24.
        TLunarCase{"SolarTermInHeader", true, true, false, 2008, 12, 21, "冬至"},
        TLunarCase{"SolarTermInMonthCell", false, true, true, 2008, 12, 21, "冬至"},
        // 2024-02-10 is the first day of the first lunar month.
        TLunarCase{"MonthsFirstDayInCell", false, true, true, 2024, 2, 10, "正月"},
        TLunarCase{"OrdinaryDayInCell", false, true, true, 2008, 12, 20, "廿三"},
        TLunarCase{"BeyondTheLunarTables", true, true, false, 2060, 6, 1, ""}),
    [](const auto &info) { return std::string(info.param.name); });

TEST_F(SpareCalendarTexts, HeaderOfAnOrdinaryDayPutsTheMonthFirst)
{
    options.spare = LunarCalendarGUID;
    const QString header = Text(true, true, false, At(2008, 12, 20));
    EXPECT_TRUE(header.endsWith(QString::fromUtf8("廿三"))) << header.toStdString();
    // The day text is two characters long, so a longer header proves that something stands before
    // it.
    EXPECT_GT(header.size(), 2);
}

TEST_F(SpareCalendarTexts, InstalledHookAnswersThroughTheSlot)
{
    options.spare = LunarCalendarGUID;
    TCalendarUIModule::Register();
    QString text;
    GetSchedulerDrawExtenderText(false, true, true, text, At(2024, 2, 10));
    EXPECT_EQ(text, QString::fromUtf8("正月"));
    // A change of the spare calendar shows at the next call.
    options.spare = QUuid();
    // The variable still holds the text of the first call, so the empty result also shows that an
    // old answer is overwritten.
    GetSchedulerDrawExtenderText(false, true, true, text, At(2024, 2, 10));
    EXPECT_EQ(text, QString());
    // The slot is global: left filled, it would add lunar text to whatever a later test in this
    // process paints.
    SetSchedulerDrawExtender(nullptr);
}

// Records the flags each drawing point asks with and answers "H".
struct THookLog
{
    // Static because the hook is a plain function with no object to write to. The list therefore
    // outlives each test and has to be cleared by hand.
    static inline std::vector<std::tuple<bool, bool, bool>> calls;
    static void Proc(bool f1, bool f2, bool f3, QString &text, TDateTime)
    {
        calls.emplace_back(f1, f2, f3);
        text = QStringLiteral("H");
    }
};

using VT = TSchedulerViewType;

class DrawingPoints : public SchedulerFixture
{
protected:
    void SetUp() override
    {
        SchedulerFixture::SetUp();
        THookLog::calls.clear();
    }
    void TearDown() override
    {
        SetSchedulerDrawExtender(nullptr);
        SchedulerFixture::TearDown();
    }
    // Paints one view with the day selected and returns copies of the texts belonging to the given
    // day, in drawing order. A view may draw other days as well, which would spoil the counts.
    std::vector<TDrawnText> TextsOf(VT type, qint64 day)
    {
        scheduler->SetViewType(type);
        scheduler->SelectDays(Day(2024, 5, 8), Day(2024, 5, 8));
        Paint();
        std::vector<TDrawnText> texts;
        for (const TDrawnText &t : View()->DrawnTexts())
            if (t.day == day)
                texts.push_back(t);
        return texts;
    }
    const qint64 may8 = Day(2024, 5, 8);
};

TEST_F(DrawingPoints, WithoutAHookOnlyTheCaptionsAreDrawn)
{
    for (VT type : {VT::Day, VT::Week, VT::Month, VT::TimeGrid}) {
        const auto texts = TextsOf(type, may8);
        ASSERT_EQ(texts.size(), 1u) << int(type);
        // The hook's answer is a capital H, so finding one here would mean that a hook from an
        // earlier test is still installed.
        EXPECT_FALSE(texts[0].text.contains(QLatin1Char('H'))) << texts[0].text.toStdString();
    }
}

TEST_F(DrawingPoints, EachPlacesTheHookTextItsWay)
{
    SetSchedulerDrawExtender(&THookLog::Proc);
    // The expected captions are formatted with the default locale, so the test does not depend on
    // the machine's language.
    const QLocale locale;
    const QDate date(2024, 5, 8);

    auto day = TextsOf(VT::Day, may8);
    ASSERT_EQ(day.size(), 1u);
    // Here the hook text goes in front, joined to the caption by a space, so there is only one
    // text to find.
    EXPECT_TRUE(day[0].text.startsWith(QStringLiteral("H "))) << day[0].text.toStdString();
    EXPECT_TRUE(day[0].alignment & Qt::AlignHCenter);
    EXPECT_EQ(THookLog::calls.front(), std::make_tuple(true, true, false));

    // A right-aligned caption: two texts, not one joined.
    auto week = TextsOf(VT::Week, may8);
    ASSERT_EQ(week.size(), 2u);
    EXPECT_EQ(week[0].text, QStringLiteral("H"));
    EXPECT_TRUE(week[0].alignment & Qt::AlignLeft);
    EXPECT_EQ(week[1].text, locale.toString(date, QStringLiteral("dddd, MMMM d")));
    EXPECT_TRUE(week[1].alignment & Qt::AlignRight);

    // Cleared so that front() is the first question of the month view and not one left from the
    // views before.
    THookLog::calls.clear();
    auto month = TextsOf(VT::Month, may8);
    ASSERT_EQ(month.size(), 2u);
    EXPECT_EQ(month[0].text, QStringLiteral("H"));
    EXPECT_TRUE(month[0].alignment & Qt::AlignLeft);
    EXPECT_EQ(month[1].text, QStringLiteral("8"));
    EXPECT_TRUE(month[1].alignment & Qt::AlignRight);
    // The same top edge puts the hook text and the day number on one line, at opposite sides of
    // the cell.
    EXPECT_EQ(month[0].rect.top(), month[1].rect.top());
    EXPECT_EQ(THookLog::calls.front(), std::make_tuple(false, true, true));

    THookLog::calls.clear();
    auto grid = TextsOf(VT::TimeGrid, may8);
    ASSERT_EQ(grid.size(), 1u);
    // The time grid joins the texts the other way round from the day view: the caption first, then
    // a space and the hook text, as in "Wed 8 May H".
    EXPECT_EQ(grid[0].text, locale.toString(date, QStringLiteral("ddd d MMM")) + QStringLiteral(" H"));
    EXPECT_EQ(THookLog::calls.front(), std::make_tuple(true, true, false));
}

} // namespace
