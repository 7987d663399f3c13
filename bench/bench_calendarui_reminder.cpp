// One reminder check that hands 1,000 due reminders to the reminder window
// (BeginUpdate, 1,000 AddReminder, EndUpdate: rows with their time texts and
// record-type images, sorted by due time, the last one selected, the window
// shown), against the floor in the same run: the same 1,000 rows, their texts
// made beforehand, filled into a plain visible list view and sorted by due
// time once. The ratio is printed at the end (target: at most 2).

#include "images/ImagesStore.h"
#include "ReminderForm.h"
#include "ReminderSound.h"
#include "ReminderTimeText.h"
#include "util/ycDateTime.h"
#include "ycOptions.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QRandomGenerator>
#include <QTemporaryDir>
#include <QTreeWidget>
#include <benchmark/benchmark.h>

#include <cstdio>

namespace {

constexpr int ReminderCount = 1000;
const TDateTime BenchNow = EncodeDateTime(2024, 3, 1, 8, 0, 0, 0);

class TSilentSound : public IReminderSound
{
public:
    void PlayInOrder(const QStringList &) override {}
};

// Due times spread from a week overdue to a month ahead, in random order as
// the engine's sets give them.
QList<TReminderItem> Reminders()
{
    QList<TReminderItem> items;
    QRandomGenerator random(7);
    for (int i = 0; i < ReminderCount; ++i) {
        TReminderItem item;
        item.kind = i % 3 == 0 ? TReminderKind::Task : TReminderKind::Event;
        item.recordID = i + 1;
        item.dueTime = BenchNow - 7 + random.bounded(37 * 1440) / 1440.0;
        item.startTime = item.dueTime;
        item.endTime = item.dueTime + 1.0 / 24;
        item.place = i % 4 == 0 ? QStringLiteral("Room %1").arg(i % 40) : QString();
        item.content = QStringLiteral("Reminder %1: call the supplier about order %2").arg(i).arg(10000 + i);
        items << item;
    }
    return items;
}

class TDueRow : public QTreeWidgetItem
{
public:
    using QTreeWidgetItem::QTreeWidgetItem;
    bool operator<(const QTreeWidgetItem &other) const override
    {
        return data(0, Qt::UserRole).toDouble() < other.data(0, Qt::UserRole).toDouble();
    }
};

double FillWindow(TReminderForm &form, const QList<TReminderItem> &items)
{
    form.Clear();
    QElapsedTimer timer;
    timer.start();
    form.BeginUpdate();
    for (const TReminderItem &item : items)
        form.AddReminder(item);
    form.EndUpdate();
    return double(timer.nsecsElapsed());
}

double FillPlainList(QTreeWidget &list, const QList<TReminderItem> &items, const QStringList &timeTexts)
{
    list.clear();
    const QIcon eventIcon = TImagesStore::Icon(TImagesStore::EventImageIndex());
    const QIcon taskIcon = TImagesStore::Icon(TImagesStore::TaskImageIndex());
    QElapsedTimer timer;
    timer.start();
    list.setUpdatesEnabled(false);
    for (qsizetype i = 0; i < items.size(); ++i) {
        auto *row = new TDueRow(&list);
        row->setText(0, items[i].content);
        row->setText(1, timeTexts[i]);
        row->setIcon(0, items[i].kind == TReminderKind::Task ? taskIcon : eventIcon);
        row->setData(0, Qt::UserRole, items[i].dueTime);
    }
    list.sortItems(0, Qt::AscendingOrder);
    list.setUpdatesEnabled(true);
    list.setCurrentItem(list.topLevelItem(list.topLevelItemCount() - 1));
    return double(timer.nsecsElapsed());
}

void BM_ReminderWindowOneCheckOf1000(benchmark::State &state)
{
    QTemporaryDir dir;
    qputenv("QUORVANE_HOME", dir.path().toUtf8()); // the window's placement goes to the run's folder
    TOptions::FreeInstance();
    SetNowProvider([] { return BenchNow; });
    const QList<TReminderItem> items = Reminders();
    QStringList timeTexts;
    for (const TReminderItem &item : items)
        timeTexts << TReminderTimeText::Text(item.dueTime, item.startTime, item.endTime, BenchNow);

    double windowTotal = 0, floorTotal = 0;
    {
        TReminderForm form(nullptr, std::make_unique<TSilentSound>());
        QTreeWidget list;
        list.setColumnCount(2);
        list.resize(form.size());
        list.show();
        for (auto _ : state) {
            const double window = FillWindow(form, items);
            const double floor = FillPlainList(list, items, timeTexts);
            windowTotal += window;
            floorTotal += floor;
            state.SetIterationTime(window / 1e9);
        }
        if (form.findChildren<QTreeWidget *>().front()->topLevelItemCount() != ReminderCount)
            state.SkipWithError("the window did not list every reminder");
    }
    const double n = double(state.iterations());
    state.counters["window_ms"] = windowTotal / 1e6 / n;
    state.counters["plain_ms"] = floorTotal / 1e6 / n;
    state.counters["ratio_to_plain"] = windowTotal / floorTotal;
    std::printf("reminder window, one check of %d reminders: %.2f ms; plain sorted list: %.2f ms; "
                "ratio %.2f (target at most 2)\n",
                ReminderCount, windowTotal / 1e6 / n, floorTotal / 1e6 / n, windowTotal / floorTotal);
    SetNowProvider({});
    TOptions::FreeInstance();
}

} // namespace

BENCHMARK(BM_ReminderWindowOneCheckOf1000)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(20);

int main(int argc, char **argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
