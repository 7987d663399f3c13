/*
 * Tests the calendar kinds and the manager that serves them by ID. The registry and the arithmetic
 * factory know kinds by GUID; the manager loads rows, ties each to a kind and answers questions
 * about lists, festivals and dates. The fixture feeds it rows and options from memory, so a test
 * sets its options, opens the file and then asks. Changes to the spare calendar need a notice to
 * the manager, while the option that allows all calendars takes effect at once.
 */
#include "CalendarTestSupport.h"
#include "util/ycException.h"

#include <gtest/gtest.h>

namespace {

// A well-formed GUID that belongs to no registered kind, used for the unknown cases.
const QUuid OtherKind{0x11111111, 0x2222, 0x3333, 0x44, 0x44, 0x55, 0x55, 0x55, 0x55, 0x55, 0x55};

TEST(CalendarRegistry, KnowsTheStandardKindsInOrder)
{
    EXPECT_EQ(TCalendarRegistry::GetCalendarGUIDs(), (QList<QUuid>{GregorianCalendarGUID, LunarCalendarGUID}));
    EXPECT_EQ(TCalendarRegistry::IndexOf(LunarCalendarGUID), 1);
    // An unknown kind gives -1 here but an exception when its name is asked for, so callers that
    // are unsure should look up the index first.
    EXPECT_EQ(TCalendarRegistry::IndexOf(OtherKind), -1);
    EXPECT_TRUE(TCalendarRegistry::IsDefaultCalendar(GregorianCalendarGUID));
    EXPECT_FALSE(TCalendarRegistry::IsDefaultCalendar(LunarCalendarGUID));
    EXPECT_EQ(TCalendarRegistry::GetCalendarName(LunarCalendarGUID), QString::fromUtf8("农历"));
    EXPECT_THROW(TCalendarRegistry::GetCalendarName(OtherKind), EAssertionFailed);
    // A kind can be registered only once; a second attempt throws even under another name.
    EXPECT_THROW(TCalendarRegistry::Register(GregorianCalendarGUID, QStringLiteral("x"), false), EAssertionFailed);
    // The text form has braces and capital letters. Calendar rows hold this text, so a change to
    // it would affect how stored rows are matched.
    EXPECT_EQ(CalendarGUIDToText(GregorianCalendarGUID), QStringLiteral("{18BDB340-2564-4BF5-8C92-B18201693949}"));
    EXPECT_EQ(CalendarGUIDToText(LunarCalendarGUID), QStringLiteral("{F4507597-E5E4-434A-AF5A-7507613FEF82}"));
}

TEST(CalendarRegistry, FactoryAndRowsMakeOnlyKnownKinds)
{
    EXPECT_TRUE(TCalendarArithmeticFactory::CreateCalendarArithmetic(GregorianCalendarGUID)->IsGregorian());
    EXPECT_FALSE(TCalendarArithmeticFactory::CreateCalendarArithmetic(LunarCalendarGUID)->IsGregorian());
    EXPECT_EQ(TCalendarArithmeticFactory::CreateCalendarArithmetic(OtherKind), nullptr);

    // A row of an unknown kind can still be built. It only lacks arithmetic, so callers have to
    // check for null.
    TCalendar unknown({3, CalendarGUIDToText(OtherKind), QStringLiteral("Other"), false});
    EXPECT_EQ(unknown.GetCalendarArithmetic(), nullptr);
    // Row text may come in lower case.
    TCalendar lunar({2, QStringLiteral("{f4507597-e5e4-434a-af5a-7507613fef82}"), QString(), false});
    ASSERT_NE(lunar.GetCalendarArithmetic(), nullptr);
    // Two calls give the same pointer: the calendar keeps its arithmetic instead of making one per
    // call.
    EXPECT_EQ(lunar.GetCalendarArithmetic(), lunar.GetCalendarArithmetic());
    EXPECT_EQ(lunar.GetCalendarArithmetic()->GetCalendarGUID(), LunarCalendarGUID);
}

class CalendarMgrTest : public ::testing::Test
{
protected:
    // The loader must be set before the file is opened, because opening is what calls it. The
    // lambda holds its own copy of the rows, so it stays valid after this function returns.
    void Load(QList<TCalendarRow> rows = StandardCalendarRows())
    {
        mgr.SetRowLoader([rows] { return rows; });
        mgr.FileOpened();
    }

    // Order matters: members are built from top to bottom, so the reference below binds to an
    // object that exists, and the manager is destroyed before the options.
    TScopedCalendarOptions scoped;
    TFakeCalendarOptions &options = scoped.options;
    TCalendarMgr mgr;
};

TEST_F(CalendarMgrTest, ListsCalendarsByKind)
{
    options.spare = LunarCalendarGUID;
    options.allowAll = true;
    Load();
    EXPECT_EQ(mgr.GetCalendarIDs(TCalendarListKind::Available), (QList<int>{1, 2}));
    EXPECT_EQ(mgr.GetCalendarIDs(TCalendarListKind::DefaultOnly), (QList<int>{1}));
    EXPECT_EQ(mgr.GetCalendarIDs(TCalendarListKind::DefaultAndSpare), (QList<int>{1, 2}));
    EXPECT_EQ(mgr.GetCalendarIDs(TCalendarListKind::All), (QList<int>{1, 2}));
}

TEST_F(CalendarMgrTest, WithoutSpareAvailableDependsOnAllowAll)
{
    Load();
    // With no spare and not all allowed, only the default calendar is available. The full list
    // ignores both options.
    EXPECT_EQ(mgr.GetCalendarIDs(TCalendarListKind::Available), (QList<int>{1}));
    EXPECT_EQ(mgr.GetCalendarIDs(TCalendarListKind::All), (QList<int>{1, 2}));
    // Takes effect without a reload or a change notice, unlike the spare calendar.
    options.allowAll = true;
    EXPECT_EQ(mgr.GetCalendarIDs(TCalendarListKind::Available), (QList<int>{1, 2}));
}

TEST_F(CalendarMgrTest, OffersGregorianDatedFestivalsWithTheDefaultCalendar)
{
    Load();
    EXPECT_EQ(mgr.GetFestivals(), (TFestivalInfoDynArray{{1, 1}}));
    EXPECT_FALSE(mgr.IsAvailableCalendar(2));

    options.spare = LunarCalendarGUID;
    mgr.OptionsChanged(OptionsChangeCalendar);
    const TFestivalInfoDynArray festivals = mgr.GetFestivals();
    // One festival of calendar 1 plus 24 of calendar 2. The second number of each pair is the
    // calendar ID, and the first starts again at 1 for each calendar.
    ASSERT_EQ(festivals.size(), 25);
    EXPECT_EQ(festivals.first(), (TFestivalInfo{1, 1}));
    EXPECT_EQ(festivals.at(1), (TFestivalInfo{1, 2}));
    EXPECT_EQ(festivals.last(), (TFestivalInfo{24, 2}));
    EXPECT_TRUE(mgr.IsAvailableCalendar(2));
    // Calendar 2 is available by now, yet passing true narrows the list to calendar 1.
    EXPECT_EQ(mgr.GetAvailableCalendars(true), (TCalendarDynArray{mgr.FindByID(1)}));
    EXPECT_TRUE(mgr.HasFestivalCalendars());
}

TEST_F(CalendarMgrTest, SpareFollowsOnlyCalendarOptionChanges)
{
    Load();
    EXPECT_EQ(mgr.GetCurrentSpareCalendar(), nullptr);
    options.spare = LunarCalendarGUID;
    // These bits do not include the calendar one, so the new spare in the options goes unnoticed
    // until the next call.
    mgr.OptionsChanged(1 | 2 | 8);
    EXPECT_EQ(mgr.GetCurrentSpareCalendar(), nullptr);
    mgr.OptionsChanged(OptionsChangeCalendar);
    EXPECT_EQ(mgr.GetCurrentSpareCalendar(), mgr.FindByID(2));
    // The default calendar is never its own spare.
    options.spare = GregorianCalendarGUID;
    mgr.OptionsChanged(OptionsChangeCalendar);
    EXPECT_EQ(mgr.GetCurrentSpareCalendar(), nullptr);
    EXPECT_EQ(mgr.GetCalendarIDs(TCalendarListKind::DefaultAndSpare), (QList<int>{1}));
}

TEST_F(CalendarMgrTest, UnknownKindsAreListedButHaveNoCalendarSystem)
{
    QList<TCalendarRow> rows = StandardCalendarRows();
    rows.append({3, CalendarGUIDToText(OtherKind), QStringLiteral("Other"), false});
    options.allowAll = true;
    Load(rows);
    EXPECT_EQ(mgr.GetCalendarIDs(TCalendarListKind::All), (QList<int>{1, 2, 3}));
    // The same 25 as with the two standard kinds: the third calendar is listed but adds no
    // festivals.
    EXPECT_EQ(mgr.GetFestivals().size(), 25);
    EXPECT_EQ(mgr.GetAvailableCalendars(true), (TCalendarDynArray{mgr.FindByID(1)}));
    EXPECT_TRUE(mgr.CalendarExists(3));
    // The calendar exists, but a date range needs arithmetic, which this kind lacks, so the call
    // throws.
    EXPECT_THROW(mgr.GetMinDate(3), EAssertionFailed);
}

TEST_F(CalendarMgrTest, ServesTheStoreByCalendarID)
{
    Load();
    EXPECT_EQ(mgr.GetDefaultCalendarID(), 1);
    EXPECT_EQ(mgr.GetCalendarName(2), QString::fromUtf8("农历"));
    EXPECT_EQ(mgr.GetMinDate(2), EncodeDate(1901, 2, 19));
    EXPECT_EQ(mgr.GetMonthsInYear(2, 2009), 13);
    // Lunar year 2009 repeats its fifth month, which makes 13. Indexes start at 1, so 1 to 5 are
    // the plain months and 6 is the leap fifth, written as 5 plus the flag. The next check takes
    // the flag off again.
    EXPECT_EQ(mgr.MonthIndexToValue(2, 2009, 6), 5 + TCalendarArithmetic::LeapMonthFlag);
    EXPECT_EQ(mgr.GetMonthNumber(2, 5 + TCalendarArithmetic::LeapMonthFlag), 5);
    // Lunar new year of 2008 fell on 7 February.
    EXPECT_EQ(mgr.EncodeDate(2, 2008, 1, 1), EncodeDate(2008, 2, 7));
    EXPECT_EQ(mgr.GetDayCellText(2, 2008, 1, 1), QString::fromUtf8("初一"));
    EXPECT_TRUE(mgr.HasOwnDayTexts(2));
    EXPECT_FALSE(mgr.HasOwnDayTexts(1));
    EXPECT_FALSE(mgr.CalendarExists(9));
    EXPECT_THROW(mgr.GetCalendarName(9), EAssertionFailed);
    EXPECT_EQ(GetCalendarMinYear(mgr, 2), 1901);
    EXPECT_EQ(GetCalendarMaxYear(mgr, 2), 2050);
    EXPECT_EQ(GetCalendarMaxYear(mgr, 1), 9999);
}

TEST_F(CalendarMgrTest, KnowsNoCalendarBetweenFiles)
{
    options.spare = LunarCalendarGUID;
    Load();
    mgr.FileClosing();
    EXPECT_EQ(mgr.Count(), 0);
    // The option still names a spare, but with the file closed there is no calendar for it to
    // point to.
    EXPECT_EQ(mgr.GetCurrentSpareCalendar(), nullptr);
    EXPECT_THROW(mgr.GetDefaultCalendarID(), EAssertionFailed);
    EXPECT_FALSE(mgr.CalendarExists(1));
}

TEST_F(CalendarMgrTest, RowsWithoutDefaultCalendarAreRefused)
{
    Load();
    QList<TCalendarRow> rows = StandardCalendarRows();
    // Takes the default mark from the first row, so no row of the list is Gregorian. The check has
    // to come before the old list is given up, or the failed reload would leave the manager empty.
    rows[0].isGregorianCalendar = false;
    mgr.SetRowLoader([rows] { return rows; });
    EXPECT_THROW(mgr.Reload(), EAssertionFailed);
    EXPECT_EQ(mgr.GetDefaultCalendarID(), 1); // the loaded file stays as it was
}

TEST(CalendarStoreProvider, IsTheManagerBetweenStartupAndShutdown)
{
    // Expects that no manager is running, so a test in the same program that starts one has to
    // shut it down.
    EXPECT_EQ(GetCalendarStore(), nullptr);
    TCalendarMgr::Startup();
    EXPECT_EQ(GetCalendarStore(), TCalendarMgr::Instance(false));
    EXPECT_NE(GetCalendarStore(), nullptr);
    TCalendarMgr::Shutdown();
    EXPECT_EQ(GetCalendarStore(), nullptr);
    // Passing false asks for the manager without creating it, so the answer after shutdown is
    // null.
    EXPECT_EQ(TCalendarMgr::Instance(false), nullptr);
}

} // namespace
