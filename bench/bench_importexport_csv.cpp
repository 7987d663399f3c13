// Importing 100,000 contacts from a CSV file (reading the file to the
// commit) against three ways of writing rows, each into a new data file:
// saving TContact objects through their mapper; the old floor, prepared
// INSERTs of a few columns into T_Contact and T_InfoFolder; and the honest
// floor, the very rows the import wrote (every column it filled, names,
// initials and all) put back with prepared INSERTs into the same two tables.
// Every floor opens a savepoint around each record, as the importer must: it
// undoes a failing record alone.
//
// And the encoding guess on address books from other desktops (Cyrillic in
// Windows-1251, Chinese in GBK), against uchardet alone on the same bytes.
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
#include "db/ycSQLiteDB.h"
#include "domain/ycTransactionScope.h"
#include "util/ycCharsetDetectors.h"
#include "util/ycTextEncoding.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <functional>
#include <memory>
#include <sqlite3.h>

namespace {

// Import stops the program if it reports another number of rows, so the ratios between the times
// compare equal work.
constexpr int ContactCount = 100000;

// RowOf indexes both tables modulo 10, so each must keep at least ten entries; a shorter one would
// be read past its end.
const char *const Surnames[] = {"Wang", "Li", "Zhang", "Smith", "Brown", "Chen", "Miller", "Liu", "Garcia", "Yang"};
const char *const Given[] = {"Wei", "Anna", "Jun", "Peter", "Mei", "Laura", "Hao", "David", "Xiu", "Tom"};

// The five values that WriteCsv, SaveThroughMapper and InsertPrepared share. All three take them
// from RowOf, so they write the same contacts.
struct TRow
{
    QString first, last, mobile, email, company;
};

// Depends on i alone, so every caller gets the same contact for the same number. The digits of i
// pick the names, which makes each pair of names, and so each e-mail address, different. For i =
// 1234 the first name is Given[4] and 12, "Mei12", the last name is Surnames[3], "Smith", the
// mobile number is 555-001234 and the company is "Company 234".
TRow RowOf(int i)
{
    const QString first = QString::fromLatin1(Given[i % 10]) + QString::number(i / 100);
    const QString last = QString::fromLatin1(Surnames[(i / 10) % 10]);
    return {first, last, QStringLiteral("555-%1").arg(i, 6, 10, QLatin1Char('0')),
            QStringLiteral("%1.%2@example.com").arg(first, last).toLower(), QStringLiteral("Company %1").arg(i % 500)};
}

// Writes the fields without quotes, which works because no value from RowOf holds a comma, a quote
// or a line break. RunOnce calls it before any clock runs.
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
    // The QFile is closed, and its buffer written out, as it goes out of scope here, so Import
    // later reads a complete file.
    return name;
}

// Used only while a TBenchFile exists, because its constructor does the registering. The class is
// looked up by name on each call, a cost that falls into the time of whoever calls it inside a
// timed loop.
const TInfoClass &Contacts()
{
    return *TInfoClass::FindByClassName(QStringLiteral("TContact"));
}

// InsertPrepared and SaveThroughMapper ask for this once per row, inside their time;
// InsertStoredRows asks once, before its clock starts.
int RootFolder()
{
    return TInfoTypeMgr::Instance().GetRootFolderID(Contacts().GetInfoTypeID());
}

// Gives nanoseconds. The clock starts before the reader is made, so opening the file and matching
// its field names count as part of the import.
double Import(const QString &csv)
{
    QElapsedTimer timer;
    timer.start();
    TCSVFileReader reader(csv);
    TImportFieldBaseMatchRule rule;
    // The second text of each pair is spelt exactly as in the header line that WriteCsv writes.
    // Change the two together, or the columns no longer correspond.
    const TFieldNameDisplayNamePairDynArray fields = {
        {QStringLiteral("C_FirstName"), QStringLiteral("First Name")}, {QStringLiteral("C_LastName"), QStringLiteral("Last Name")},
        {QStringLiteral("C_Mobile"), QStringLiteral("Mobile Phone")}, {QStringLiteral("C_Email"), QStringLiteral("E-mail")},
        {QStringLiteral("C_Company"), QStringLiteral("Company")}};
    TImportTableDataFieldMapping mapping(reader.FieldNames(), rule, fields);
    TImportOriginalDataParser converter(QStringLiteral("T_Contact"));
    const TImportResult result = TImporter::Execute(mapping, reader, {}, Contacts().GetInfoTypeID(), RootFolder(), converter);
    // A time for fewer rows would make every ratio look better than it is, so a wrong count ends
    // the run instead of being reported.
    if (result.Imported != ContactCount)
        qFatal("imported %d", result.Imported);
    return double(timer.nsecsElapsed());
}

// Sets the same five values as the CSV holds, through a new object per contact, and puts all the
// saves into one transaction. Making the texts in RowOf is part of the time, as it is in
// InsertPrepared.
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
    // Committed before the clock is read, so that the cost of the commit is in the figure, as it
    // is for both floors.
    transaction.Commit();
    return double(timer.nsecsElapsed());
}

// Runs an INSERT once. It returns no rows, so SQLITE_DONE is the only success. The reset is needed
// before the next row: SQLite refuses new bindings on a statement that has been stepped and not
// reset. A reset keeps the old bindings, so callers bind every parameter again for each row.
void Step(TycSQLiteConnection &connection, sqlite3_stmt *stmt)
{
    if (sqlite3_step(stmt) != SQLITE_DONE)
        connection.RaiseError();
    sqlite3_reset(stmt);
}

// The index counts from 1, and the length is in bytes of UTF-8, not characters. SQLITE_TRANSIENT
// makes SQLite take its own copy at once, which is needed because the byte array dies when this
// returns.
void BindText(sqlite3_stmt *stmt, int index, const QString &text)
{
    const QByteArray bytes = text.toUtf8();
    sqlite3_bind_text(stmt, index, bytes.constData(), int(bytes.size()), SQLITE_TRANSIENT);
}

// Gives the contacts the IDs from firstID on without a gap: with 1, they run from 1 to 100000. The
// file must hold none of these yet.
double InsertPrepared(TycSQLiteConnection &connection, int firstID)
{
    QElapsedTimer timer;
    timer.start();
    // The outer transaction, held open over all rows. The BeginTrans of each record nests inside
    // it, and only the last CommitTrans ends it.
    connection.BeginTrans();
    // Ten of the nineteen values are parameters and the rest are constants, so parameter numbers
    // are not column positions: C_FirstName is the fifth column but parameter 4, and C_Mobile is
    // the seventeenth but parameter 8. Turning a constant into a parameter shifts all the numbers
    // after it.
    sqlite3_stmt *contact = connection.Prepare(QStringLiteral(
        "INSERT INTO T_Contact (C_ID, C_CreationTime, C_LastModificationTime, C_DeletedFlag, C_FirstName, C_LastName, "
        "C_FullName, C_Title, C_FullNameOrder, C_TitleOrder, C_Gender, C_BirthdayCalendarID, C_RemindBirthday, "
        "C_AnniversaryCalendarID, C_RemindAnniversary, C_MailingAddressType, C_Mobile, C_Email, C_Company) "
        "VALUES (?, ?, ?, 0, ?, ?, ?, ?, 0, 0, 2, 1, 0, 1, 0, 0, ?, ?, ?)"));
    sqlite3_stmt *link = connection.Prepare(QStringLiteral("INSERT INTO T_InfoFolder (C_InfoTypeID, C_InfoID, C_FolderID) VALUES (?, ?, ?)"));
    // Read once, so that all rows carry the same time and the loop doesn't pay for a clock call
    // per row.
    const double now = Now();
    for (int i = 0; i < ContactCount; ++i) {
        const TRow r = RowOf(i);
        // Encloses both inserts, so a contact and its folder link belong to one unit.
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
        // The link names the contact by type and ID together, so the ID must be the one just bound
        // to the contact's first parameter.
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

// The rows of a table as stored: per row its non-NULL columns and their
// values, ready to be bound again.
struct TStoredRows
{
    // Names in the order of the SELECT. The int of each pair in rows is an index into this list.
    QStringList columns;
    // The values are copies made by sqlite3_value_dup and owned here. They belong to no statement
    // or connection, so they stay usable after the file they came from is closed.
    std::vector<std::vector<std::pair<int, sqlite3_value *>>> rows;

    TStoredRows() = default;
    // A copy would hold the same pointers, and both destructors would free them.
    TStoredRows(const TStoredRows &) = delete;
    TStoredRows &operator=(const TStoredRows &) = delete;
    ~TStoredRows()
    {
        for (auto &row : rows)
            for (auto &value : row)
                sqlite3_value_free(value.second);
    }
};

// Appends to the given object, so it must be passed in empty: a second call would add the column
// names again and the indexes would no longer fit. The order by C_ID lets the rows go back in with
// rising keys.
void ReadStoredRows(TycSQLiteConnection &connection, const QString &table, TStoredRows &stored)
{
    sqlite3_stmt *stmt = connection.Prepare(QStringLiteral("SELECT * FROM %1 ORDER BY C_ID").arg(table));
    for (int i = 0; i < sqlite3_column_count(stmt); ++i)
        stored.columns << QString::fromUtf8(sqlite3_column_name(stmt, i));
    int rc;
    while ((rc = sqlite3_step(stmt)) == SQLITE_ROW) {
        auto &row = stored.rows.emplace_back();
        // A NULL leaves no pair behind, so a row's pairs can have gaps in their indexes but always
        // rise. The value from sqlite3_column_value lasts only until the next step, hence the
        // copy.
        for (int i = 0; i < stored.columns.size(); ++i)
            if (sqlite3_column_type(stmt, i) != SQLITE_NULL)
                row.emplace_back(i, sqlite3_value_dup(sqlite3_column_value(stmt, i)));
    }
    sqlite3_finalize(stmt);
    // The loop ends on the last row and on an error alike. rc still holds the result of the last
    // step and tells them apart, and by now the statement is released in both cases.
    if (rc != SQLITE_DONE)
        connection.RaiseError();
}

// One prepared INSERT per set of filled columns (an import fills the same
// columns in every row, so this is one statement).
sqlite3_stmt *InsertFor(TycSQLiteConnection &connection, const TStoredRows &stored,
                        const std::vector<std::pair<int, sqlite3_value *>> &row,
                        QHash<QByteArray, sqlite3_stmt *> &statements)
{
    // One character per column, '1' where the row has a value. With five columns of which 0, 2 and
    // 3 are filled, the key is "10110".
    QByteArray mask(stored.columns.size(), '0');
    for (const auto &value : row)
        mask[value.first] = '1';
    // For a new key the hash puts in a null pointer, and the reference lets the assignment below
    // store the statement in the hash itself. Nothing may be added to the hash in between, as that
    // could move the entry.
    sqlite3_stmt *&stmt = statements[mask];
    if (stmt)
        return stmt;
    // Both lists follow the order of the row's pairs, so the n-th question mark belongs to the
    // n-th pair. InsertStoredRows relies on this when it simply counts up while binding.
    QStringList names, marks;
    for (const auto &value : row) {
        names << stored.columns[value.first];
        marks << QStringLiteral("?");
    }
    stmt = connection.Prepare(QStringLiteral("INSERT INTO T_Contact (%1) VALUES (%2)")
                                  .arg(names.join(u','), marks.join(u',')));
    return stmt;
}

// Writes each stored row with its own ID and adds its folder link. The lookups of column, type and
// folder are done before the clock starts, while preparing the statements is inside the time.
double InsertStoredRows(TycSQLiteConnection &connection, const TStoredRows &stored)
{
    const int idColumn = int(stored.columns.indexOf(QStringLiteral("C_ID")));
    const int typeID = Contacts().GetInfoTypeID();
    const int folderID = RootFolder();
    QHash<QByteArray, sqlite3_stmt *> statements;
    QElapsedTimer timer;
    timer.start();
    connection.BeginTrans();
    sqlite3_stmt *link = connection.Prepare(QStringLiteral("INSERT INTO T_InfoFolder (C_InfoTypeID, C_InfoID, C_FolderID) VALUES (?, ?, ?)"));
    for (const auto &row : stored.rows) {
        connection.BeginTrans();
        sqlite3_stmt *contact = InsertFor(connection, stored, row, statements);
        // Parameters count from 1. The contact's ID is picked up in passing from the pair of the
        // C_ID column, because the link needs it too.
        int index = 1, id = 0;
        for (const auto &value : row) {
            // SQLite copies the value on binding, so stored keeps its own and can be read again.
            sqlite3_bind_value(contact, index++, value.second);
            if (value.first == idColumn)
                id = sqlite3_value_int(value.second);
        }
        Step(connection, contact);
        sqlite3_bind_int(link, 1, typeID);
        sqlite3_bind_int(link, 2, id);
        sqlite3_bind_int(link, 3, folderID);
        Step(connection, link);
        connection.CommitTrans();
    }
    // The hash owns the contact statements, so they are finalized here and not in InsertFor.
    // as_const keeps the loop from detaching the hash.
    for (sqlite3_stmt *stmt : std::as_const(statements))
        sqlite3_finalize(stmt);
    sqlite3_finalize(link);
    connection.CommitTrans();
    return double(timer.nsecsElapsed());
}

// A new, empty data file for each measurement, so that none writes into the
// rows of another.
class TBenchFile
{
public:
    // The model and the helper classes are registered before the file is created. The file and the
    // options are single instances for the whole process, so one object of this class must be gone
    // before the next is made.
    explicit TBenchFile(const QTemporaryDir &dir, const QString &name)
    {
        TOptions::FreeInstance();
        TCalendarModel::Register();
        ImportHelperClassMap::RegisterDefaults();
        THeDBFileBase::Instance()->CreateAndOpen(dir.filePath(name), QString());
    }
    // Frees the file first and unregisters the model after it, the reverse of the constructor's
    // order.
    ~TBenchFile()
    {
        THeDBFileBase::FreeInstance();
        TCalendarModel::Unregister();
        TOptions::FreeInstance();
    }
    TBenchFile(const TBenchFile &) = delete;
    TBenchFile &operator=(const TBenchFile &) = delete;

    // The cast to a reference throws std::bad_cast if the current connection is not an SQLite one.
    // Use the result only while this object lives.
    TycSQLiteConnection &Connection() { return dynamic_cast<TycSQLiteConnection &>(*GetCurrentConnection()); }
};

// All in nanoseconds; BM_ImportContactsFromCsv converts them.
struct TTimes
{
    double import = 0, mapper = 0, floor = 0, honestFloor = 0;
};

// Each block closes its file before the next opens one. The order of the last two matters: the
// honest floor writes what the import block has read back.
TTimes RunOnce()
{
    QTemporaryDir dir;
    qputenv("QUORVANE_HOME", dir.path().toUtf8());
    const QString csv = WriteCsv(dir);
    TTimes times;
    // Lives outside the blocks because it is filled from one file and written into another.
    TStoredRows imported;
    {
        TBenchFile file(dir, QStringLiteral("floor.hef"));
        times.floor = InsertPrepared(file.Connection(), 1);
    }
    {
        TBenchFile file(dir, QStringLiteral("mapper.hef"));
        times.mapper = SaveThroughMapper();
    }
    {
        TBenchFile file(dir, QStringLiteral("import.hef"));
        times.import = Import(csv);
        // Done after Import has returned its time, so reading the rows back isn't charged to the
        // import.
        ReadStoredRows(file.Connection(), QStringLiteral("T_Contact"), imported);
    }
    {
        TBenchFile file(dir, QStringLiteral("honest.hef"));
        times.honestFloor = InsertStoredRows(file.Connection(), imported);
    }
    return times;
}

void BM_ImportContactsFromCsv(benchmark::State &state)
{
    TTimes total;
    for (auto _ : state) {
        const TTimes times = RunOnce();
        total.import += times.import;
        total.mapper += times.mapper;
        total.floor += times.floor;
        total.honestFloor += times.honestFloor;
        // Only the import counts as the iteration's time, given in seconds; the other three appear
        // in the counters alone.
        state.SetIterationTime(times.import / 1e9);
    }
    const double n = double(state.iterations());
    // Nanoseconds divided by 1e6 are milliseconds, and by n the mean of one iteration: 2.5e9 over
    // one iteration gives 2500. The ratios divide two totals of the same iterations, so n cancels
    // out.
    state.counters["import_ms"] = total.import / 1e6 / n;
    state.counters["mapper_ms"] = total.mapper / 1e6 / n;
    state.counters["floor_ms"] = total.floor / 1e6 / n;
    state.counters["honest_floor_ms"] = total.honestFloor / 1e6 / n;
    state.counters["ratio_to_floor"] = total.import / total.floor;
    state.counters["ratio_to_honest_floor"] = total.import / total.honestFloor;
    state.counters["ratio_to_mapper"] = total.import / total.mapper;
}

// The first 64 KB of an address book as the guess reads it (it looks at no
// more), in a desktop's code page.
QByteArray LegacyAddressBook(const char *encoding, const QStringList &given, const QStringList &surnames,
                             const QString &city)
{
    QString text = QStringLiteral("Name,Given Name,Family Name,City,Mobile Phone\r\n");
    // The limit counts UTF-16 units, before encoding. Windows-1251 makes one byte of each, but GBK
    // takes two for a Chinese character, so that book comes out longer than 64 KB. Whole lines are
    // added, so the text ends slightly past the limit.
    for (int i = 0; text.size() < 64 * 1024; ++i) {
        // Given names change with every line and surnames after each full round of them. With
        // three of each, line i = 4 takes given name 1 and surname 1, and the pairs repeat after
        // nine lines.
        const QString first = given.at(i % given.size()), last = surnames.at((i / given.size()) % surnames.size());
        text += QStringLiteral("%1 %2,%1,%2,%3,555-%4\r\n").arg(first, last, city).arg(i, 6, 10, QLatin1Char('0'));
    }
    return TTextEncoding::Encode(text, QString::fromLatin1(encoding), false).value_or(QByteArray());
}

// Both sides of the comparison go through this, so the small cost of the std::function call falls
// on each alike.
double Nanoseconds(const std::function<void()> &work)
{
    QElapsedTimer timer;
    timer.start();
    work();
    return double(timer.nsecsElapsed());
}

void BM_GuessLegacyAddressBook(benchmark::State &state)
{
    // The argument chooses the book. It is built once before the loop, so neither time includes
    // making or encoding it.
    const QByteArray bytes = state.range(0) == 0
        ? LegacyAddressBook("windows-1251", {QStringLiteral("Иван"), QStringLiteral("Мария"), QStringLiteral("Ольга")},
                            {QStringLiteral("Петров"), QStringLiteral("Смирнова"), QStringLiteral("Кузнецов")},
                            QStringLiteral("Санкт-Петербург"))
        : LegacyAddressBook("GBK", {QStringLiteral("建国"), QStringLiteral("秀英"), QStringLiteral("志明")},
                            {QStringLiteral("王"), QStringLiteral("李"), QStringLiteral("陈")}, QStringLiteral("北京市海淀区"));
    double guess = 0, uchardet = 0;
    for (auto _ : state) {
        QString encoding;
        // uchardet first: the guess asks it too, and its first call's set-up
        // is uchardet's time, not the guess's.
        uchardet += Nanoseconds([&] { benchmark::DoNotOptimize(TCharsetDetectors::UchardetName(bytes)); });
        guess += Nanoseconds([&] { encoding = TTextEncoding::Guess(bytes); });
        benchmark::DoNotOptimize(encoding);
    }
    // The two calls are timed apart, so these counters separate them, whereas the time the library
    // itself reports for an iteration covers both.
    const double n = double(state.iterations());
    state.counters["guess_ms"] = guess / 1e6 / n;
    state.counters["uchardet_ms"] = uchardet / 1e6 / n;
    state.counters["ratio_to_uchardet"] = guess / uchardet;
}

} // namespace

// Manual time is needed because one iteration also runs the mapper and both floors. One iteration
// already writes 100,000 contacts four times over.
BENCHMARK(BM_ImportContactsFromCsv)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(1);
// 0: Cyrillic in Windows-1251; 1: Chinese in GBK. A guess of the GBK book
// takes a fraction of a millisecond: enough of them that the ratio is not
// the noise of a few.
BENCHMARK(BM_GuessLegacyAddressBook)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->Iterations(200);

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
