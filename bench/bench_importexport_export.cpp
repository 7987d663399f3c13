// Exporting 100,000 contacts to CSV, from the range's data set (the query
// of all records made into the type's view data set) to the file renamed
// into place, against the floor in the same run: a raw SELECT of the same
// columns written with fprintf.
#include "CalendarModel.h"
#include "HeDBFileBase.h"
#include "lists/InfoViewDataSet.h"
#include "ViewsModule.h"
#include "ycExportFieldFormatter.h"
#include "ycExportFileWriter.h"
#include "ycExportInfoHelper.h"
#include "ycExportableFieldInfoProvider.h"
#include "ycExporter.h"
#include "ycInfoClass.h"
#include "ycInfoMapper.h"
#include "ycInfoTypes.h"
#include "ycOptions.h"
#include "db/ycSQLiteDB.h"
#include "ycViewSetting.h"
#include "ycViewSettingStore.h"
#include "ycViewSettings.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <cstdio>
#include <sqlite3.h>

namespace {

// Fill writes this many rows, and Export compares the loaded data set with it.
constexpr int ContactCount = 100000;

// Fill takes both indexes modulo 10, so neither table may have fewer than ten entries.
const char *const Surnames[] = {"Wang", "Li", "Zhang", "Smith", "Brown", "Chen", "Miller", "Liu", "Garcia", "Yang"};
const char *const Given[] = {"Wei", "Anna", "Jun", "Peter", "Mei", "Laura", "Hao", "David", "Xiu", "Tom"};

const TInfoClass &Contacts()
{
    return *TInfoClass::FindByClassName(QStringLiteral("TContact"));
}

// SQLITE_TRANSIENT has SQLite copy the bytes during the call, as the array is gone on return.
void BindText(sqlite3_stmt *stmt, int index, const QString &text)
{
    const QByteArray bytes = text.toUtf8();
    sqlite3_bind_text(stmt, index, bytes.constData(), int(bytes.size()), SQLITE_TRANSIENT);
}

// Puts the contacts straight into the table in one transaction, outside every measured time. It
// writes no folder links: both the export and the floor pick rows by their deleted state, not by
// folder.
void Fill(TycSQLiteConnection &connection)
{
    connection.BeginTrans();
    // Nine of the twenty values are parameters. The two times and the deleted flag are constants,
    // so C_FirstName is parameter 2 although it is the fifth column, and C_Birthday is parameter
    // 9.
    sqlite3_stmt *contact = connection.Prepare(QStringLiteral(
        "INSERT INTO T_Contact (C_ID, C_CreationTime, C_LastModificationTime, C_DeletedFlag, C_FirstName, C_LastName, "
        "C_FullName, C_Title, C_FullNameOrder, C_TitleOrder, C_Gender, C_BirthdayCalendarID, C_RemindBirthday, "
        "C_AnniversaryCalendarID, C_RemindAnniversary, C_MailingAddressType, C_Mobile, C_Email, C_Company, C_Birthday) "
        "VALUES (?, 45000, 45000, 0, ?, ?, ?, ?, 0, 0, 2, 1, 0, 1, 0, 0, ?, ?, ?, ?)"));
    for (int i = 0; i < ContactCount; ++i) {
        const QString first = QString::fromLatin1(Given[i % 10]) + QString::number(i / 100);
        const QString last = QString::fromLatin1(Surnames[(i / 10) % 10]);
        sqlite3_bind_int(contact, 1, 10000000 + i);
        BindText(contact, 2, first);
        BindText(contact, 3, last);
        BindText(contact, 4, first + QLatin1Char(' ') + last);
        BindText(contact, 5, first + QLatin1Char(' ') + last);
        BindText(contact, 6, QStringLiteral("+86 10 %1").arg(i, 6, 10, QLatin1Char('0')));
        BindText(contact, 7, QStringLiteral("%1.%2@example.com").arg(first, last).toLower());
        // The comma is inside the value, so a proper CSV field needs quotes here. RawSelect writes
        // it as it is and saves that work.
        BindText(contact, 8, QStringLiteral("Company, %1").arg(i % 500));
        // Runs from 20000 to 34999 and then starts over: row 16000 gets 21000. No row is left
        // without a birthday.
        sqlite3_bind_double(contact, 9, 20000 + i % 15000);
        if (sqlite3_step(contact) != SQLITE_DONE)
            connection.RaiseError();
        // Without the reset SQLite would refuse the bindings of the next row.
        sqlite3_reset(contact);
    }
    sqlite3_finalize(contact);
    connection.CommitTrans();
}

// Also gives how long making the data set took (loading the rows).
double Export(const QString &fileName, const TExportableFieldInfoDynArray &fields, const TGridViewSetting &setting,
              double &made)
{
    QElapsedTimer timer;
    timer.start();
    const TInfoClass &contacts = Contacts();
    std::unique_ptr<TInfoViewDataSet> rows = TInfoViewDataSet::CreateFromQuery(
        TInfoObjectGateway::FindNotDeleted(contacts.TableName(), ckDetached), QString(), contacts);
    // A reading on the way, not a separate time: the value returned below contains it.
    made = double(timer.nsecsElapsed());
    TCSVFileWriter writer(fileName);
    const TExportFieldFormatter formatter(contacts.TableName());
    // A false result means the export did not run to its end, so its time would be worthless and
    // the program stops.
    if (!TExporter::Execute(contacts.GetInfoTypeID(), rows->DataSet(), {}, formatter, writer, fields, &setting))
        qFatal("export cancelled");
    // Checks the rows that were loaded, not the lines of the written file.
    if (rows->DataSet().RecordCount() != ContactCount)
        qFatal("exported %d", rows->DataSet().RecordCount());
    return double(timer.nsecsElapsed());
}

// Writes the values just as SQLite turns them into text, with no quoting, no formatting of dates
// and no header line. That makes it a lower bound on the work, not a second exporter.
double RawSelect(TycSQLiteConnection &connection, const QString &fileName, const TExportableFieldInfoDynArray &fields)
{
    QElapsedTimer timer;
    timer.start();
    QStringList columns;
    // The names go into the SQL unchanged, so each field passed in must be a column of T_Contact.
    for (const TExportableFieldInfo &field : fields)
        columns << field.FieldName;
    sqlite3_stmt *select = connection.Prepare(
        QStringLiteral("SELECT %1 FROM T_Contact WHERE C_DeletedFlag = 0").arg(columns.join(QLatin1Char(','))));
    // Binary mode keeps the "\r\n" below as written; text mode on Windows would turn it into
    // "\r\r\n".
    FILE *file = std::fopen(QFile::encodeName(fileName).constData(), "wb");
    const int count = sqlite3_column_count(select);
    while (sqlite3_step(select) == SQLITE_ROW) {
        for (int i = 0; i < count; ++i) {
            // Null for a NULL column, which is written as an empty field. The pointer is good only
            // until the next step, so the text is written at once.
            const unsigned char *text = sqlite3_column_text(select, i);
            // The last column ends the line and the others end with a comma: three columns give
            // "a,", "b," and "c\r\n". The value is an argument, not the format, so a percent sign
            // in it does no harm.
            std::fprintf(file, i + 1 < count ? "%s," : "%s\r\n", text ? reinterpret_cast<const char *>(text) : "");
        }
    }
    // Closed before the clock is read, so that writing out the buffer counts.
    std::fclose(file);
    sqlite3_finalize(select);
    return double(timer.nsecsElapsed());
}

// Each iteration builds a new file in its own directory and measures the floor and the export on
// the same rows. Only the time passed to SetIterationTime counts, so the set-up and the filling
// stay out of it.
void BM_ExportContactsToCsv(benchmark::State &state)
{
    double exportTotal = 0, floorTotal = 0, madeTotal = 0;
    for (auto _ : state) {
        QTemporaryDir dir;
        qputenv("QUORVANE_HOME", dir.path().toUtf8());
        TOptions::FreeInstance();
        // The registering must come before the file is created and before Contacts looks its class
        // up by name.
        TCalendarModel::Register();
        TViewsModule::Register();
        ExportHelperClassMap::RegisterDefaults();
        THeDBFileBase::Instance()->CreateAndOpen(dir.filePath(QStringLiteral("bench.hef")), QString());
        auto &connection = dynamic_cast<TycSQLiteConnection &>(*GetCurrentConnection());
        Fill(connection);
        const int typeID = Contacts().GetInfoTypeID();
        const TExportableFieldInfoProvider provider(typeID);
        const std::unique_ptr<TViewSetting> view = TViewSettingSources::Open(typeID, NoneID, vstAllRecords);
        // The field list is drawn from this arranged setting, and Export gets both, so the setting
        // and the fields agree.
        const std::unique_ptr<TGridViewSetting> setting = provider.Arranged(view->GetGridViewSetting());
        const TExportableFieldInfoDynArray fields = provider.GetExportableFields(*setting);
        // Takes the same field list as the export, so the ratio compares equal columns.
        const double floor = RawSelect(connection, dir.filePath(QStringLiteral("raw.csv")), fields);
        double made = 0;
        const double exported = Export(dir.filePath(QStringLiteral("contacts.csv")), fields, *setting, made);
        exportTotal += exported;
        madeTotal += made;
        floorTotal += floor;
        state.SetIterationTime(exported / 1e9);
        state.counters["columns"] = double(fields.size());
        // Undone inside the loop, so that a further iteration starts from nothing. The connection
        // reference above must not be used after this.
        THeDBFileBase::FreeInstance();
        TCalendarModel::Unregister();
        TOptions::FreeInstance();
    }
    const double n = double(state.iterations());
    // Nanoseconds to mean milliseconds per iteration. dataset_ms is a part of export_ms, so the
    // difference between the two is the formatting and writing.
    state.counters["export_ms"] = exportTotal / 1e6 / n;
    state.counters["floor_ms"] = floorTotal / 1e6 / n;
    state.counters["dataset_ms"] = madeTotal / 1e6 / n;
    state.counters["ratio_to_floor"] = exportTotal / floorTotal;
}

} // namespace

// Manual time goes with the SetIterationTime call in the loop; without it the library would count
// filling the table too.
BENCHMARK(BM_ExportContactsToCsv)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(1);

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
