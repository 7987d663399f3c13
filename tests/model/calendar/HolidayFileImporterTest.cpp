/*
 * Runs the holiday importer against a real data file and checks what it leaves in the tables, in
 * the reminder's event set and in message boxes. SetUp parses a fixture file and selects its
 * holidays; Run imports them once and records the progress positions. An imported holiday is an
 * event row in T_Event plus a folder link in T_InfoFolder, and the cases compare both counts, so
 * that a repeated, cancelled or partly failed import can't leave one without the other.
 */
#include "EventLabel.h"
#include "EventTaskTestSupport.h"
#include "HolidayFileImporter.h"
#include "RecurrencePatterns.h"
#include "RemindDataSets.h"
#include "Reminder.h"
#include "util/ycMsgBoxRecorder.h"

namespace {

class HolidayImportTest : public EventTaskFileTest
{
protected:
    void SetUp() override
    {
        // The base class opens the data file first; the imports in the tests write to it.
        EventTaskFileTest::SetUp();
        file = THolidayFileParser::Parse(QStringLiteral(QV_TEST_DATA "/holiday/Mixed.qhl"));
        for (THolidayInfo &holiday : file->GetHolidays())
            holiday.selected = true;
        // This is the total the importer is expected to report. A test that unselects a holiday
        // has to lower it as well.
        selected = int(file->GetHolidays().size());
        // Keeps the cancel positions 1 and 3 well before the total.
        ASSERT_GE(selected, 6);
    }

    // Reminders, when asked for, are set 3 days ahead. A cancelAt of -1 never cancels, since
    // positions start at 0.
    THolidayImportResult Run(bool checkDuplicates, bool remind = false, int cancelAt = -1)
    {
        // Cleared so that the list describes just the latest run when a test imports twice.
        positions.clear();
        auto progress = [this, cancelAt](THolidayFileImporter &, int position, bool &cancel, int total) {
            positions << position;
            EXPECT_EQ(total, selected);
            cancel = position == cancelAt;
        };
        return THolidayFileImporter({file}, progress, checkDuplicates, 3, remind).Execute();
    }
    // Counts by the holiday label, so events from earlier imports in the same test are included.
    int HolidayEvents() const
    {
        return Count(QStringLiteral("T_Event"), QStringLiteral("C_LabelID = %1").arg(HolidayEventLabelID));
    }
    // Limited to the event type, as the link table also serves other kinds of records.
    int EventFolderLinks() const
    {
        return Count(QStringLiteral("T_InfoFolder"),
                     QStringLiteral("C_InfoTypeID = %1").arg(TEvent::StaticInfoClass().GetInfoTypeID()));
    }
    // The content goes into the SQL unescaped, so it must not contain an apostrophe. If no row
    // matches, the ID is 0; if an import was repeated, one of the equal rows is taken.
    TEvent::TPtr EventNamed(const QString &content) const
    {
        const int id = Scalar(QStringLiteral("SELECT C_ID FROM T_Event WHERE C_Content = '%1'").arg(content)).toInt();
        return TEvent::Create(id, false);
    }
    // Returns a reference into the parsed file, so it stays usable while file is held. An unknown
    // name throws, which ends the test with the name in the message.
    const THolidayInfo &Holiday(const QString &name) const
    {
        for (const THolidayInfo &holiday : file->GetHolidays())
            if (holiday.name == name)
                return holiday;
        throw Exception(QStringLiteral("no holiday ") + name);
    }

    IHolidayFileInfoPtr file;
    int selected = 0;
    QList<int> positions;
};

TEST_F(HolidayImportTest, SelectedHolidaysBecomeYearlyFestivalEventsInTheEventRootFolder)
{
    // The first holiday is Mother's Day; the last check of this test looks for its absence.
    file->GetHolidays()[0].selected = false;
    --selected;
    const THolidayImportResult result = Run(true);
    EXPECT_EQ(result.imported, selected);
    EXPECT_TRUE(result.failures.isEmpty());
    EXPECT_EQ(HolidayEvents(), selected);
    EXPECT_EQ(EventFolderLinks(), selected);
    EXPECT_EQ(Count(QStringLiteral("T_InfoFolder"),
                    QStringLiteral("C_FolderID = %1").arg(RootFolderOf(TEvent::StaticInfoClass()))),
              selected);
    // With a total of 7 the importer reports 0, then 1 to 7, then 7 once more when it is done.
    QList<int> expected;
    for (int position = 0; position <= selected; ++position)
        expected << position;
    expected << selected;
    EXPECT_EQ(positions, expected) << "0, each holiday, then the total";

    TEvent::TPtr memorial = EventNamed(QStringLiteral("Memorial Day"));
    const THolidayInfo &holiday = Holiday(QStringLiteral("Memorial Day"));
    EXPECT_EQ(memorial->GetRecurrencePattern(), TRecurrencePatternType::Yearly);
    EXPECT_EQ(memorial->GetYearlySubPattern(), TMonthlyAnnuallySubPattern::LastDayOfWeek);
    EXPECT_EQ(memorial->GetStartTime(), holiday.startDate);
    // A whole-day event ends at the next midnight, one day after its start.
    EXPECT_EQ(memorial->GetEndTime(), holiday.startDate + 1);
    EXPECT_TRUE(memorial->GetWholeDayFlag());
    EXPECT_EQ(memorial->GetPlace(), "Testland");
    EXPECT_EQ(memorial->GetRemindType(), TRemindType::None) << "no reminder unless asked for";
    // The series is limited to ten occurrences counted from the start date.
    EXPECT_EQ(memorial->GetRecurrenceEndDate(), memorial->GetRecurrencePatternObject().GetNthOccurrence(10, holiday.startDate));
    // The last Monday of May 2024 is the 27th.
    EXPECT_EQ(memorial->GetNextOccurrenceAfter(At(2024, 3, 1)), At(2024, 5, 27));

    TEvent::TPtr easterMonday = EventNamed(QStringLiteral("Easter Monday"));
    // A holiday tied to a festival has no fixed month and day, so it uses the regular pattern with
    // a festival ID instead of a yearly rule. Easter 2024 is 31 March, which puts the Monday on 1
    // April.
    EXPECT_EQ(easterMonday->GetRecurrencePattern(), TRecurrencePatternType::Regular);
    EXPECT_EQ(easterMonday->GetFestivalID(), 1);
    EXPECT_EQ(easterMonday->GetNextOccurrenceAfter(At(2024, 3, 1)), At(2024, 4, 1));
    EXPECT_EQ(Count(QStringLiteral("T_Event"), QStringLiteral("C_Content = 'Mother''s Day'")), 0)
        << "an unselected holiday is left out";
}

TEST_F(HolidayImportTest, ImportingTwiceWithTheDuplicateCheckCreatesEachHolidayOnce)
{
    EXPECT_EQ(Run(true).imported, selected);
    const THolidayImportResult again = Run(true);
    EXPECT_EQ(again.imported, 0);
    // Skipped holidays are counted as duplicates and add neither events nor links.
    EXPECT_EQ(again.duplicates, selected);
    EXPECT_EQ(HolidayEvents(), selected);
    EXPECT_EQ(EventFolderLinks(), selected);

    EXPECT_EQ(Run(false).imported, selected) << "without the check every holiday is made again";
    EXPECT_EQ(HolidayEvents(), 2 * selected);
}

TEST_F(HolidayImportTest, RemindedHolidaysReachTheReminderOnceCommitted)
{
    const THolidayImportResult result = Run(true, true);
    ASSERT_EQ(result.imported, selected);
    TEvent::TPtr memorial = EventNamed(QStringLiteral("Memorial Day"));
    EXPECT_EQ(memorial->GetRemindType(), TRemindType::BeforeStart);
    // Three days are stored as 3 * 1440 = 4320 minutes.
    EXPECT_EQ(memorial->GetRemindBeforeMinutes(), 3 * 1440);
    EXPECT_TRUE(TReminder::Instance(false)->EventSet()->Contains(memorial->GetID()));
}

// The parameter comes in through WithParamInterface because the base is already a gtest fixture;
// TestWithParam would add a second Test base.
class HolidayImportCancelTest : public HolidayImportTest, public ::testing::WithParamInterface<int>
{
};

TEST_P(HolidayImportCancelTest, CancellingLeavesEventsAndFolderLinksAsTheyWere)
{
    Run(false); // rows from an earlier import must survive the cancelled one
    // Counted after the first import, so a rollback that takes too much shows up as well as one
    // that takes too little.
    const int events = Count(QStringLiteral("T_Event"));
    const int links = Count(QStringLiteral("T_InfoFolder"));
    const int candidates = TReminder::Instance(false)->EventSet()->Count();

    // The total is known only after SetUp has parsed the file, too late for the parameter list, so
    // -1 stands for it.
    const int cancelAt = GetParam() < 0 ? selected : GetParam();
    // Reminders are on, so holidays written before the cancel would add to the reminder's set if
    // their notices got through.
    const THolidayImportResult result = Run(false, true, cancelAt);
    EXPECT_TRUE(result.cancelled);
    // Zero even when holidays had been written before the cancel, because they are rolled back.
    EXPECT_EQ(result.imported, 0);
    EXPECT_EQ(positions.last(), cancelAt) << "nothing is reported after the cancel";
    EXPECT_EQ(Count(QStringLiteral("T_Event")), events);
    EXPECT_EQ(Count(QStringLiteral("T_InfoFolder")), links);
    EXPECT_EQ(TReminder::Instance(false)->EventSet()->Count(), candidates) << "the notices were dropped";
}

// Before the first holiday, after the first, after the third, and at the
// total (-1: after every holiday was written).
INSTANTIATE_TEST_SUITE_P(Positions, HolidayImportCancelTest, ::testing::Values(0, 1, 3, -1));

TEST_F(HolidayImportTest, AHolidayThatFailsHalfWayIsTakenBackAloneAndReported)
{
    // The event row is written, then filing it in its folder fails.
    Connection().ExecSQL(QStringLiteral(
        "CREATE TRIGGER FailChristmasFolder BEFORE INSERT ON T_InfoFolder "
        "WHEN (SELECT C_Content FROM T_Event WHERE C_ID = NEW.C_InfoID) = 'Christmas' "
        "BEGIN SELECT RAISE(ABORT, 'no folder for Christmas'); END"));
    // Has to exist before the import, which shows its warning in a message box.
    TMsgBoxRecorder boxes;
    // Unlike Execute, which hands back a result object, this call shows the failures itself and
    // returns just the number imported.
    const int imported = THolidayFileImporter::Import({file}, {}, true, 0, false);

    EXPECT_EQ(imported, selected - 1) << "the failed holiday is not counted";
    // The failure undoes its own holiday and no other, so both counts are one below the total.
    EXPECT_EQ(HolidayEvents(), selected - 1);
    EXPECT_EQ(EventFolderLinks(), selected - 1);
    EXPECT_EQ(Count(QStringLiteral("T_Event"), QStringLiteral("C_Content = 'Christmas'")), 0)
        << "its half-written event is gone";
    ASSERT_EQ(boxes.Boxes().size(), 1);
    EXPECT_EQ(boxes.Boxes()[0].kind, TMsgBoxKind::Warning);
    EXPECT_TRUE(boxes.LastText().contains(QStringLiteral("Christmas (Test Holidays): ")));
    EXPECT_TRUE(boxes.LastText().contains(QStringLiteral("no folder for Christmas")));
    EXPECT_EQ(THolidayFileImporter::SucceededText(imported),
              QStringLiteral("Import Succeeded! %1 record(s) imported.").arg(selected - 1));
}

} // namespace
