// One five-second reminder check over 5,000 contacts whose birthdays remind
// and 200 daily meetings with a reminder, on a real data file: the check
// walks the two in-memory candidate sets and tells a window that does
// nothing. The reload that reads the sets from the file is measured beside it.
#include "CalendarMgr.h"
#include "CalendarModel.h"
#include "Contact.h"
#include "EventRecord.h"
#include "HeDBFileBase.h"
#include "RemindDataSets.h"
#include "Reminder.h"
#include "ycInfoTypes.h"
#include "ycOptions.h"

#include <QCoreApplication>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <memory>
#include <random>

namespace {

// The first benchmark to run builds a fixture: a temporary data file filled with contacts and
// meetings, a fixed clock, and the reminder engine with a view that ignores every call. One
// benchmark then times only the due check, the other only the reload. Both share the fixture and
// the single engine instance, and main destroys the fixture before the application object goes.
constexpr int ContactCount = 5000;
constexpr int MeetingCount = 200;

// Gives the engine a view to report to at no cost, so that the timings hold no window work.
class TSilentReminderView : public IReminderView
{
public:
    void BeginUpdate() override {}
    void EndUpdate() override {}
    void AddReminder(const TReminderItem &) override {}
    void RemoveReminder(TReminderKind, int, int) override {}
    void UpdateReminder(const TReminderItem &) override {}
    void Clear() override {}
};

void AddContacts(std::mt19937 &random)
{
    const int calendarID = TCalendarMgr::Instance()->GetDefaultCalendarID();
    std::uniform_int_distribution<int> day(0, 365 * 50);
    for (int i = 0; i < ContactCount; ++i) {
        auto contact = TContact::Create();
        // Required fields that are still null get a value before Save: the default calendar for
        // names ending in CalendarID, 0 for the others. The primary key is left alone.
        for (const auto &field : contact->DataSet().Fields())
            if (field->Def().required && field->IsNull() && !field->Def().primaryKey)
                field->SetValue(field->FieldName().endsWith(QLatin1String("CalendarID")) ? QVariant(calendarID)
                                                                                        : QVariant(0));
        contact->SetName(QStringLiteral("Contact %1").arg(i));
        // Up to 18,250 days after 1950-01-01, so birthdays run to 1999-12-20.
        contact->SetBirthday(EncodeDate(1950, 1, 1) + day(random));
        contact->SetBirthdayCalendarID(calendarID);
        contact->SetRemindBirthday(true);
        contact->Save();
    }
}

void AddMeetings(std::mt19937 &random)
{
    const int root = TInfoTypeMgr::Instance().GetRootFolderID(TEvent::StaticInfoClass().GetInfoTypeID());
    std::uniform_int_distribution<int> minute(8 * 60, 18 * 60);
    for (int i = 0; i < MeetingCount; ++i) {
        // A day is 1.0, so minutes are divided by 1440: minute 720 gives 0.5, which is noon.
        // Starts fall between 8:00 and 18:00, and each meeting lasts an hour.
        const TDateTime start = EncodeDate(2024, 1, 1) + minute(random) / 1440.0;
        auto event = TEvent::Create();
        event->SetContent(QStringLiteral("Meeting %1").arg(i));
        event->SetStartTime(start);
        event->SetEndTime(start + 1.0 / 24);
        event->SetRecurrencePattern(TRecurrencePatternType::Daily);
        event->SetDailySubPattern(TDailySubPattern::EveryNDays);
        event->SetRecurrenceFrequency(1);
        event->SetRecurrenceStartDate(EncodeDate(2024, 1, 1));
        event->SetRecurrenceRangeType(TRecurrenceRangeType::NoEndDate);
        event->SetRemindType(TRemindType::BeforeStart);
        event->SetRemindBeforeMinutes(15);
        event->GetFolders().Add(root, QStringLiteral("root"));
        event->Save();
    }
}

// The destructor body runs before the members are destroyed, so the data file is closed while its
// temporary folder still exists.
class TReminderFixture
{
public:
    TReminderFixture()
    {
        qputenv("QUORVANE_HOME", dir.path().toUtf8());
        // A fixed noon makes the same reminders fall due on every run, whatever the real date.
        SetNowProvider([] { return EncodeDateTime(2024, 6, 3, 12, 0, 0, 0); });
        TCalendarModel::Register();
        THeDBFileBase *file = THeDBFileBase::Instance();
        file->CreateAndOpen(dir.filePath(QStringLiteral("bench.hef")), QString());
        std::mt19937 random(2024);
        // One transaction holds all 5,200 saves, which keeps the setup short.
        GetCurrentConnection()->BeginTrans();
        AddContacts(random);
        AddMeetings(random);
        GetCurrentConnection()->CommitTrans();
        // Registered before the first refresh and before the engine is enabled, so no reminder is
        // reported without it.
        TReminder::RegisterView(&view);
        TReminder::Instance()->Refresh();
        TReminder::Instance()->SetEnabled(true);
    }
    ~TReminderFixture()
    {
        // The engine was given a plain pointer to a member of this fixture, so it must let go of
        // it before that member is destroyed.
        TReminder::UnregisterView(&view);
        THeDBFileBase::FreeInstance();
        TCalendarModel::Unregister();
    }

    QTemporaryDir dir;
    TSilentReminderView view;
};

// Made by the first benchmark, freed by main while the application object lives.
std::unique_ptr<TReminderFixture> fixture;

TReminderFixture &Fixture()
{
    if (!fixture)
        fixture = std::make_unique<TReminderFixture>();
    return *fixture;
}

void BM_ReminderCheck(benchmark::State &state)
{
    // Called ahead of the loop so that building the file is not timed. Later calls find the
    // fixture ready.
    Fixture();
    TReminder &reminder = *TReminder::Instance();
    for (auto _ : state)
        reminder.CheckDue();
    state.counters["events"] = reminder.EventSet()->Count();
    state.counters["shown"] = reminder.EventSet()->ShownCount() + reminder.TaskSet()->ShownCount();
}

void BM_ReminderReload(benchmark::State &state)
{
    Fixture();
    TReminder &reminder = *TReminder::Instance();
    for (auto _ : state)
        reminder.Reload();
    state.counters["events"] = reminder.EventSet()->Count();
}

} // namespace

BENCHMARK(BM_ReminderCheck)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ReminderReload)->Unit(benchmark::kMillisecond);

int main(int argc, char **argv)
{
    // The engine's timer needs the application object of the thread.
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    // A global would otherwise be destroyed after main returns, when the application object is
    // already gone.
    fixture.reset();
    return 0;
}
