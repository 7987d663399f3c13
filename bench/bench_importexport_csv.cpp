// Importing 100,000 contacts from a CSV file (reading the file to the
// commit) against two ways of writing the same rows in the same run: saving
// TContact objects through their mapper, and the floor, prepared INSERTs into
// T_Contact and T_InfoFolder with a savepoint around each record (the
// importer undoes a failing record alone, so it cannot do with less).
#include "CalendarModel.h"
#include "Contact.h"
#include "HeDBFileBase.h"
#include "ycCSVFileReader.h"
#include "ycImportFieldMatchRules.h"
#include "ycImportInfoHelper.h"
#include "ycImportOriginalDataParser.h"
#include "ycImporter.h"
#include "ycInfoClass.h"
#include "ycInfoTypes.h"
#include "ycOptions.h"
#include "ycSQLiteDB.h"
#include "ycTransactionScope.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <sqlite3.h>

namespace {

constexpr int ContactCount = 100000;

const char *const Surnames[] = {"Wang", "Li", "Zhang", "Smith", "Brown", "Chen", "Miller", "Liu", "Garcia", "Yang"};
const char *const Given[] = {"Wei", "Anna", "Jun", "Peter", "Mei", "Laura", "Hao", "David", "Xiu", "Tom"};

struct TRow
{
    QString first, last, mobile, email, company;
};

TRow RowOf(int i)
{
    const QString first = QString::fromLatin1(Given[i % 10]) + QString::number(i / 100);
    const QString last = QString::fromLatin1(Surnames[(i / 10) % 10]);
    return {first, last, QStringLiteral("555-%1").arg(i, 6, 10, QLatin1Char('0')),
            QStringLiteral("%1.%2@example.com").arg(first, last).toLower(), QStringLiteral("Company %1").arg(i % 500)};
}

QString WriteCsv(const QTemporaryDir &dir)
{
    const QString name = dir.filePath(QStringLiteral("contacts.csv"));
    QFile file(name);
    file.open(QIODevice::WriteOnly);
    file.write("First Name,Last Name,Mobile Phone,E-mail,Company\r\n");
    for (int i = 0; i < ContactCount; ++i) {
        const TRow r = RowOf(i);
        file.write(QStringLiteral("%1,%2,%3,%4,%5\r\n").arg(r.first, r.last, r.mobile, r.email, r.company).toUtf8());
    }
    return name;
}

const TInfoClass &Contacts()
{
    return *TInfoClass::FindByClassName(QStringLiteral("TContact"));
}

int RootFolder()
{
    return TInfoTypeMgr::Instance().GetRootFolderID(Contacts().GetInfoTypeID());
}

double Import(const QString &csv)
{
    QElapsedTimer timer;
    timer.start();
    TCSVFileReader reader(csv);
    TImportFieldBaseMatchRule rule;
    const TFieldNameDisplayNamePairDynArray fields = {
        {QStringLiteral("C_FirstName"), QStringLiteral("First Name")}, {QStringLiteral("C_LastName"), QStringLiteral("Last Name")},
        {QStringLiteral("C_Mobile"), QStringLiteral("Mobile Phone")}, {QStringLiteral("C_Email"), QStringLiteral("E-mail")},
        {QStringLiteral("C_Company"), QStringLiteral("Company")}};
    TImportTableDataFieldMapping mapping(reader.FieldNames(), rule, fields);
    TImportOriginalDataParser converter(QStringLiteral("T_Contact"));
    const TImportResult result = TImporter::Execute(mapping, reader, {}, Contacts().GetInfoTypeID(), RootFolder(), converter);
    if (result.Imported != ContactCount)
        qFatal("imported %d", result.Imported);
    return double(timer.nsecsElapsed());
}

double SaveThroughMapper()
{
    QElapsedTimer timer;
    timer.start();
    TTransactionScope transaction;
    for (int i = 0; i < ContactCount; ++i) {
        const TRow r = RowOf(i);
        TContact::TPtr contact = TContact::Create();
        contact->SetFirstName(r.first);
        contact->SetLastName(r.last);
        contact->FieldByName(QStringLiteral("C_Mobile")).SetValue(r.mobile);
        contact->FieldByName(QStringLiteral("C_Email")).SetValue(r.email);
        contact->FieldByName(QStringLiteral("C_Company")).SetValue(r.company);
        contact->GetFolders().Add(RootFolder(), QStringLiteral("Contacts"));
        contact->Save();
    }
    transaction.Commit();
    return double(timer.nsecsElapsed());
}

void Step(TycSQLiteConnection &connection, sqlite3_stmt *stmt)
{
    if (sqlite3_step(stmt) != SQLITE_DONE)
        connection.RaiseError();
    sqlite3_reset(stmt);
}

void BindText(sqlite3_stmt *stmt, int index, const QString &text)
{
    const QByteArray bytes = text.toUtf8();
    sqlite3_bind_text(stmt, index, bytes.constData(), int(bytes.size()), SQLITE_TRANSIENT);
}

double InsertPrepared(TycSQLiteConnection &connection, int firstID)
{
    QElapsedTimer timer;
    timer.start();
    connection.BeginTrans();
    sqlite3_stmt *contact = connection.Prepare(QStringLiteral(
        "INSERT INTO T_Contact (C_ID, C_CreationTime, C_LastModificationTime, C_DeletedFlag, C_FirstName, C_LastName, "
        "C_FullName, C_Title, C_FullNameOrder, C_TitleOrder, C_Gender, C_BirthdayCalendarID, C_RemindBirthday, "
        "C_AnniversaryCalendarID, C_RemindAnniversary, C_MailingAddressType, C_Mobile, C_Email, C_Company) "
        "VALUES (?, ?, ?, 0, ?, ?, ?, ?, 0, 0, 2, 1, 0, 1, 0, 0, ?, ?, ?)"));
    sqlite3_stmt *link = connection.Prepare(QStringLiteral("INSERT INTO T_InfoFolder (C_InfoTypeID, C_InfoID, C_FolderID) VALUES (?, ?, ?)"));
    const double now = Now();
    for (int i = 0; i < ContactCount; ++i) {
        const TRow r = RowOf(i);
        connection.BeginTrans();
        sqlite3_bind_int(contact, 1, firstID + i);
        sqlite3_bind_double(contact, 2, now);
        sqlite3_bind_double(contact, 3, now);
        BindText(contact, 4, r.first);
        BindText(contact, 5, r.last);
        BindText(contact, 6, r.first + QLatin1Char(' ') + r.last);
        BindText(contact, 7, r.first + QLatin1Char(' ') + r.last);
        BindText(contact, 8, r.mobile);
        BindText(contact, 9, r.email);
        BindText(contact, 10, r.company);
        Step(connection, contact);
        sqlite3_bind_int(link, 1, Contacts().GetInfoTypeID());
        sqlite3_bind_int(link, 2, firstID + i);
        sqlite3_bind_int(link, 3, RootFolder());
        Step(connection, link);
        connection.CommitTrans();
    }
    sqlite3_finalize(contact);
    sqlite3_finalize(link);
    connection.CommitTrans();
    return double(timer.nsecsElapsed());
}

void BM_ImportContactsFromCsv(benchmark::State &state)
{
    double importTotal = 0, mapperTotal = 0, floorTotal = 0;
    for (auto _ : state) {
        QTemporaryDir dir;
        qputenv("QUORVANE_HOME", dir.path().toUtf8());
        TOptions::FreeInstance();
        TCalendarModel::Register();
        ImportHelperClassMap::RegisterDefaults();
        THeDBFileBase::Instance()->CreateAndOpen(dir.filePath(QStringLiteral("bench.hef")), QString());
        auto &connection = dynamic_cast<TycSQLiteConnection &>(*GetCurrentConnection());
        const QString csv = WriteCsv(dir);
        const double floor = InsertPrepared(connection, 10000000);
        const double mapper = SaveThroughMapper();
        const double imported = Import(csv);
        importTotal += imported;
        mapperTotal += mapper;
        floorTotal += floor;
        state.SetIterationTime(imported / 1e9);
        THeDBFileBase::FreeInstance();
        TCalendarModel::Unregister();
        TOptions::FreeInstance();
    }
    const double n = double(state.iterations());
    state.counters["import_ms"] = importTotal / 1e6 / n;
    state.counters["mapper_ms"] = mapperTotal / 1e6 / n;
    state.counters["floor_ms"] = floorTotal / 1e6 / n;
    state.counters["ratio_to_floor"] = importTotal / floorTotal;
    state.counters["ratio_to_mapper"] = importTotal / mapperTotal;
}

} // namespace

BENCHMARK(BM_ImportContactsFromCsv)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(1);

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
