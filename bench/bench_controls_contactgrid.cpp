// A contact list of 100,000 contacts, filed in the sample file's contact
// folders and categories with Chinese and English names, shown by the contact
// view (all contacts), and by the record grid alone over a live data set of
// every column (as a record view loads it), against
// the floor in the same run: one raw SQLCipher SELECT of the shown columns
// into a vector, a minimal table model over it and a plain table view. Both
// are opened, painted, scrolled to the last row and painted again; both sort
// by company with the same case-insensitive collation and paint. The ratios
// and the memory each holds per 1,000 contacts are printed at the end
// (targets: open and scroll at most 2.5 times the floor, sort at most 1.5).

#include "CalendarModel.h"
#include "pages/ContactViewForm.h"
#include "DemoDataBuilder.h"
#include "HeDBFileBase.h"
#include "domain/ycDomainDataSet.h"
#include "grid/ycGridView.h"
#include "ycInfoClass.h"
#include "db/ycSQLiteDB.h"
#include "util/ycTextMatch.h"
#include "ViewsModule.h"
#include "ycOptions.h"

#include <QAbstractTableModel>
#include <QApplication>
#include <QHeaderView>
#include <QScrollBar>
#include <QTableView>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <malloc.h>
#include <sqlite3.h>

#include <algorithm>
#include <cstdio>
#include <map>

namespace {

constexpr int ContactCount = 100000;
// The contacts take ids 1,000,000 to 1,099,999, a range that the sample file's own contacts must
// leave free.
constexpr int FirstID = 1000000;

// The order is shared with the floor: its SELECT lists the same columns in this order, and its
// sort takes index 1 as the company.
const char *const ShownColumns[] = {"C_Title", "C_Company", "C_BusinessPhone", "C_HomePhone", "C_Mobile", "C_Email"};
// Must equal the number of names above, as it sizes each floor row and bounds the read loop.
constexpr int ShownCount = 6;

// Columns of the contact table that the list has no column for.
const char *const UnlistedColumns[] = {
    "C_ID", "C_CreationTime", "C_LastModificationTime", "C_DeletedFlag", "C_FullNameOrder", "C_FullNameAbbr",
    "C_TitleOrder", "C_TitleAbbr", "C_BirthdayCalendarID", "C_RemindBirthday", "C_AnniversaryCalendarID",
    "C_RemindAnniversary", "C_MailingAddressType", "C_PAS", "C_Comment"};

const char *const ChineseSurnames[] = {"王", "李", "张", "刘", "陈", "杨", "黄", "赵", "吴", "周",
                                       "徐", "孙", "马", "朱", "胡", "郭", "何", "高", "林", "罗"};
const char *const ChineseGivenNames[] = {"伟", "芳", "娜", "秀英", "敏", "静", "丽", "强", "磊", "军",
                                         "洋", "勇", "艳", "杰", "娟", "涛", "明", "超", "秀兰", "霞"};
const char *const EnglishFirstNames[] = {"James", "Mary", "John", "Patricia", "Robert", "Jennifer", "Michael",
                                         "Linda", "William", "Elizabeth", "David", "Barbara", "Richard", "Susan",
                                         "Joseph", "Jessica", "Thomas", "Sarah", "Charles", "Karen"};
const char *const EnglishLastNames[] = {"Smith", "Johnson", "Williams", "Brown", "Jones", "Garcia", "Miller",
                                        "Davis", "Rodriguez", "Martinez", "Hernandez", "Lopez", "Gonzalez",
                                        "Wilson", "Anderson", "Taylor", "Moore", "Jackson", "Martin", "Lee"};
const char *const Companies[] = {"华为技术有限公司", "阿里巴巴集团", "腾讯控股", "中国银行", "小米科技",
                                 "北京大学", "上海汽车集团", "招商银行", "Acme Corporation", "Globex Inc.",
                                 "Initech", "Umbrella Ltd.", "Stark Industries", "Wayne Enterprises",
                                 "Northwind Traders", "Contoso Ltd.", "Fabrikam", "Tailspin Toys",
                                 "Blue Yonder Airlines", "Litware Inc.", "Adventure Works", "Coho Winery",
                                 "Proseware", "Wide World Importers", "Woodgrove Bank"};

// Takes the length from the array's type at compile time; a plain pointer does not compile here.
template <class T, size_t N>
constexpr size_t Count(const T (&)[N])
{
    return N;
}

// Wraps around the list, so 42 in a list of 20 picks entry 2. The number must not be negative,
// since the cast would turn it into a huge one.
QString Pick(const char *const *list, size_t count, int i)
{
    return QString::fromUtf8(list[size_t(i) % count]);
}

struct TContactRow
{
    QString fields[ShownCount];
};

// The data file, built once per run: the sample file plus the contacts.
class TBenchFile
{
public:
    // The first call builds the file, which takes long, so benchmarks make it happen before their
    // timed loop. The static object lives until after main, and its temporary folder outlasts the
    // database that main closes.
    static TBenchFile &Instance()
    {
        static TBenchFile file;
        return file;
    }
    TycConnectionBase &Connection() const { return *THeDBFileBase::Instance()->GetConnection(); }
    // The raw handle belongs to the connection and must not be closed here. The cast to a
    // reference throws if the connection is of another kind.
    sqlite3 *Handle() const { return dynamic_cast<TycSQLiteConnection &>(Connection()).Handle(); }
    // Set before InsertContacts runs, which needs it to find folders and categories and to write
    // the links.
    int contactTypeID = 0;

private:
    TBenchFile()
    {
        qputenv("QUORVANE_HOME", m_dir.path().toUtf8()); // options and settings stay in the run's folder
        TCalendarModel::Register();
        TViewsModule::Register();
        const QString fileName = m_dir.filePath(QStringLiteral("contacts.hef"));
        TDemoDataBuilder::Build(fileName);
        THeDBFileBase::Instance()->OpenFile(fileName, QString());
        contactTypeID = TInfoClass::FindByClassName(QStringLiteral("TContact"))->GetInfoTypeID();
        // The raw statements use this connection's own handle, so the transaction covers them too.
        // Without it SQLite would commit each of the 200,000 or more inserts separately.
        Connection().BeginTrans();
        InsertContacts();
        Connection().CommitTrans();
    }

    // Collects the first column of each row; a query without rows gives an empty list.
    QList<int> IDs(const QString &sql) const
    {
        QList<int> ids;
        IDataSetSourcePtr rows = Connection().OpenQuery(sql, ckReadOnly);
        for (rows->First(); !rows->Eof(); rows->Next())
            ids << rows->GetFields().front()->AsInteger();
        return ids;
    }

    void InsertContacts() const
    {
        // At least one contact folder must exist, because its count is the divisor when contacts
        // are dealt out below. Categories may be absent.
        const QList<int> folders =
            IDs(QStringLiteral("SELECT C_ID FROM T_Folder WHERE C_InfoTypeID = %1").arg(contactTypeID));
        const QList<int> categories =
            IDs(QStringLiteral("SELECT C_ID FROM T_Category WHERE C_InfoTypeID = %1").arg(contactTypeID));
        // An aggregate without grouping returns exactly one row, so front() has an element even if
        // the table is empty.
        const int calendar = IDs(QStringLiteral("SELECT MIN(C_ID) FROM T_Calendar")).front();
        // The fifteen parameters are numbered by their question marks, not by column: the
        // constants between them take no number. A change to this list must be matched in the bind
        // calls below.
        sqlite3_stmt *contact = Prepare(
            "INSERT INTO T_Contact (C_ID, C_CreationTime, C_LastModificationTime, C_DeletedFlag, C_FirstName,"
            " C_LastName, C_FullName, C_FullNameOrder, C_Title, C_TitleOrder, C_Gender, C_BirthdayCalendarID,"
            " C_RemindBirthday, C_AnniversaryCalendarID, C_RemindAnniversary, C_MailingAddressType, C_Company,"
            " C_BusinessPhone, C_HomePhone, C_Mobile, C_Email, C_BusinessCity, C_WorkPosition)"
            " VALUES (?,45000,45000,0,?,?,?,0,?,0,?,?,0,?,0,0,?,?,?,?,?,?,?)");
        sqlite3_stmt *folder = Prepare("INSERT INTO T_InfoFolder (C_InfoTypeID, C_InfoID, C_FolderID) VALUES (?,?,?)");
        sqlite3_stmt *category =
            Prepare("INSERT INTO T_InfoCategory (C_InfoTypeID, C_InfoID, C_CategoryID) VALUES (?,?,?)");
        for (int i = 0; i < ContactCount; i++) {
            const int id = FirstID + i;
            const bool chinese = i % 2 == 0;
            // Each even and odd neighbour share k. It moves 7 places per pair, which visits all 20
            // given names in 40 contacts, and i / 40 then shifts the next round by one. For i =
            // 42, k is 21 * 7 + 1 = 148: given name 148 % 20 = 8, surname 49 % 20 = 9.
            const int k = i / 2 * 7 + i / 40;
            const QString first = chinese ? Pick(ChineseGivenNames, Count(ChineseGivenNames), k)
                                          : Pick(EnglishFirstNames, Count(EnglishFirstNames), k);
            const QString last = chinese ? Pick(ChineseSurnames, Count(ChineseSurnames), k / 3)
                                         : Pick(EnglishLastNames, Count(EnglishLastNames), k / 3);
            const QString full = chinese ? last + first : first + QLatin1Char(' ') + last;
            // In the order of the text parameters. The full name appears twice because it also
            // fills C_Title, the first column shown. The company index moves by 13, which visits
            // all 25 companies in 25 contacts, with a further shift every hundred.
            const QString texts[] = {first,
                                     last,
                                     full,
                                     full,
                                     Pick(Companies, Count(Companies), i * 13 + i / 100),
                                     QStringLiteral("+86 10 %1").arg(60000000 + i),
                                     QStringLiteral("+1 555 %1").arg(1000000 + i),
                                     QStringLiteral("139%1").arg(10000000 + i * 37),
                                     QStringLiteral("contact%1@example.com").arg(i),
                                     chinese ? QStringLiteral("北京") : QStringLiteral("Seattle"),
                                     chinese ? QStringLiteral("经理") : QStringLiteral("Manager")};
            sqlite3_bind_int(contact, 1, id);
            // Texts 0 to 3 go to parameters 2 to 5; the integers then take 6 to 8.
            for (int t = 0; t < 4; t++)
                BindText(contact, 2 + t, texts[t]);
            sqlite3_bind_int(contact, 6, i % 3);
            sqlite3_bind_int(contact, 7, calendar);
            sqlite3_bind_int(contact, 8, calendar);
            // Texts 4 to 10 go to parameters 9 to 15, past the three integers.
            for (int t = 4; t < 11; t++)
                BindText(contact, 5 + t, texts[t]);
            Step(contact);
            Link(folder, id, folders.at(i % folders.size()));
            // Half of the contacts get a category. Halving i first reaches each category in turn:
            // with four of them, contacts 0, 2, 4 and 6 get 0, 1, 2 and 3, where i itself would
            // give 0, 2, 0 and 2.
            if (!categories.isEmpty() && i % 2 == 0)
                Link(category, id, categories.at(i / 2 % categories.size()));
        }
        for (sqlite3_stmt *stmt : {contact, folder, category})
            sqlite3_finalize(stmt);
    }

    // The caller owns the statement and must finalize it. An SQL error becomes an exception with
    // SQLite's message.
    sqlite3_stmt *Prepare(const char *sql) const
    {
        sqlite3_stmt *stmt = nullptr;
        if (sqlite3_prepare_v2(Handle(), sql, -1, &stmt, nullptr) != SQLITE_OK)
            throw Exception(QString::fromUtf8(sqlite3_errmsg(Handle())));
        return stmt;
    }
    static void BindText(sqlite3_stmt *stmt, int index, const QString &text)
    {
        // The length is in bytes, two per UTF-16 unit. SQLITE_TRANSIENT makes SQLite copy the
        // text, so the string may go before the statement is stepped.
        sqlite3_bind_text16(stmt, index, text.utf16(), int(text.size() * 2), SQLITE_TRANSIENT);
    }
    // For statements that return no rows: anything but SQLITE_DONE throws. The reset makes the
    // statement ready for the next values; it keeps the old bindings, so each use must bind every
    // parameter again.
    void Step(sqlite3_stmt *stmt) const
    {
        if (sqlite3_step(stmt) != SQLITE_DONE)
            throw Exception(QString::fromUtf8(sqlite3_errmsg(Handle())));
        sqlite3_reset(stmt);
    }
    // Serves both link tables, because their inserts take type, contact and target in the same
    // order.
    void Link(sqlite3_stmt *stmt, int id, int target) const
    {
        sqlite3_bind_int(stmt, 1, contactTypeID);
        sqlite3_bind_int(stmt, 2, id);
        sqlite3_bind_int(stmt, 3, target);
        Step(stmt);
    }

    QTemporaryDir m_dir;
};

// ------------------------------------------------------------ the floor

class TFloorModel : public QAbstractTableModel
{
public:
    // Filled directly by Load, before the view is attached, so no model signals are needed then.
    std::vector<TContactRow> rows;

    int rowCount(const QModelIndex &) const override { return int(rows.size()); }
    int columnCount(const QModelIndex &) const override { return ShownCount; }
    QVariant data(const QModelIndex &index, int role) const override
    {
        // Other roles get an empty value and the view falls back on its defaults, which keeps the
        // floor's work per cell small.
        if (role != Qt::DisplayRole)
            return {};
        return rows[size_t(index.row())].fields[index.column()];
    }
    void SortByCompany()
    {
        // The reset pair makes the view drop what it knew of the old order. The sort is stable, so
        // contacts of one company stay in load order.
        beginResetModel();
        std::stable_sort(rows.begin(), rows.end(), [](const TContactRow &a, const TContactRow &b) {
            return CompareTextNoCase(a.fields[1], b.fields[1]) < 0;
        });
        endResetModel();
    }
};

struct TFloor
{
    // Declared before the view, so the view is destroyed first and does not outlive its model.
    TFloorModel model;
    QTableView view;

    TFloor()
    {
        Load();
        // Fixed heights spare the view from measuring rows by their content.
        view.verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
        view.verticalHeader()->setDefaultSectionSize(view.fontMetrics().height() + 6);
        view.setModel(&model);
        // All three sides use this size, so they paint into equally large windows.
        view.resize(1200, 800);
        view.show();
        Paint();
    }

    void Load()
    {
        sqlite3 *db = TBenchFile::Instance().Handle();
        sqlite3_stmt *stmt = nullptr;
        sqlite3_prepare_v2(db,
                           "SELECT C_ID, C_Title, C_Company, C_BusinessPhone, C_HomePhone, C_Mobile, C_Email"
                           " FROM T_Contact WHERE C_DeletedFlag = 0",
                           -1, &stmt, nullptr);
        // Room for the generated contacts and some of the sample file's own; more would only cause
        // a reallocation.
        model.rows.reserve(ContactCount + 64);
        while (sqlite3_step(stmt) == SQLITE_ROW) {
            TContactRow row;
            // Result column 0 is the id, hence c + 1. The byte count is halved to get UTF-16
            // units. The text is copied because SQLite's buffer lasts only until the next step,
            // and a NULL column gives a null string.
            for (int c = 0; c < ShownCount; c++)
                row.fields[c] = QString(reinterpret_cast<const QChar *>(sqlite3_column_text16(stmt, c + 1)),
                                        sqlite3_column_bytes16(stmt, c + 1) / 2);
            model.rows.push_back(std::move(row));
        }
        sqlite3_finalize(stmt);
    }

    void Paint()
    {
        // Pending show and layout events are handled first; repaint then draws at once instead of
        // queueing, so the drawing falls within the measured time.
        QApplication::processEvents();
        view.viewport()->repaint();
    }
};

// ------------------------------------------------------------ the grid

struct TGridSide
{
    // Declared before the grid, so it is still there while the grid is being destroyed.
    std::unique_ptr<TLiveDomainDataSet> dataSet;
    TycGridView grid;

    TGridSide()
    {
        IDataSetSourcePtr rows = TBenchFile::Instance().Connection().OpenQuery(
            QStringLiteral("SELECT * FROM T_Contact WHERE C_DeletedFlag = 0"), ckDetached);
        dataSet = std::make_unique<TLiveDomainDataSet>(rows, nullptr, QStringLiteral("TContact"));
        AddColumns(rows->GetDataSet());
        // The grid only announces a new sort order; this handler reorders the rows. It captures
        // this, so the object must stay where it was built.
        QObject::connect(&grid, &TycGridView::sortingChanged, &grid, [this] { SortDataSet(); });
        grid.SetDataSet(&dataSet->DataSet());
        grid.resize(1200, 800);
        grid.show();
        Paint();
    }

    // Every column a contact list has, the usual six shown.
    void AddColumns(const TDataSet &rows)
    {
        TycGridColumn icon;
        icon.name = QStringLiteral("grdListMainViewIcon");
        icon.fieldName = QStringLiteral("C_ID");
        icon.kind = TycGridColumnKind::ImageCombo;
        icon.width = 20;
        grid.AddColumn(icon);
        for (const auto &field : rows.Fields()) {
            const QString name = field->FieldName();
            // The columns the list lacks are skipped, though the query has loaded them.
            if (std::any_of(std::begin(UnlistedColumns), std::end(UnlistedColumns),
                            [&name](const char *c) { return name == QLatin1String(c); }))
                continue;
            TycGridColumn column;
            column.name = QStringLiteral("grdListMainView") + name;
            // Drops the C_ prefix: C_Company becomes Company.
            column.caption = name.mid(2);
            column.fieldName = name;
            column.kind = field->DataType() == TFieldType::DateTime ? TycGridColumnKind::Date : TycGridColumnKind::Text;
            // The other columns are added hidden, so the grid carries the full set while painting
            // the same six as the floor.
            column.visible = std::any_of(std::begin(ShownColumns), std::end(ShownColumns),
                                         [&name](const char *c) { return name == QLatin1String(c); });
            column.width = 160;
            grid.AddColumn(column);
        }
    }

    // Turns the grid's sort columns into an ORDER BY clause and has the connection sort the data
    // set's source by it. Company ascending gives " ORDER BY C_Company"; descending adds " DESC",
    // and further columns follow after commas.
    void SortDataSet()
    {
        QStringList order;
        for (const TycGridSortColumn &s : grid.SortColumns())
            order << grid.Column(s.column).fieldName + (s.direction == sdDescending ? QStringLiteral(" DESC") : QString());
        TycConnectionBase &connection = TBenchFile::Instance().Connection();
        connection.Sort(*dataSet->Source(), QStringLiteral(" ORDER BY ") + order.join(QLatin1Char(',')), false);
    }

    void Paint()
    {
        QApplication::processEvents();
        grid.viewport()->repaint();
    }
};

// ------------------------------------------------------------ the contact view

struct TViewSide
{
    TContactViewForm form;

    TViewSide()
    {
        form.resize(1200, 800);
        form.show();
        form.ShowAll();
        Paint();
    }
    // The grid belongs to the form, so the reference is good only while this object lives.
    TycGridView &Grid() const { return *form.GetGridView(); }
    void Paint()
    {
        QApplication::processEvents();
        Grid().viewport()->repaint();
    }
};

// Works on any side with a Paint method; the view is passed separately because each side keeps its
// table elsewhere.
template <class TSide>
void ScrollToLastRow(TSide &side, QTableView &view)
{
    view.scrollToBottom();
    side.Paint();
    // The sample file adds its own contacts, so the row count may exceed ContactCount but not fall
    // below it. A scroll bar at 0 means that nothing was scrolled, and one short of its maximum
    // that the last row was not reached.
    if (view.model()->rowCount() < ContactCount || view.verticalScrollBar()->value() == 0
        || view.verticalScrollBar()->value() != view.verticalScrollBar()->maximum())
        std::abort(); // not at the end: the measurement would mean nothing
}

void BM_FloorOpenAndScroll(benchmark::State &state)
{
    TBenchFile::Instance();
    for (auto _ : state) {
        auto floor = std::make_unique<TFloor>();
        ScrollToLastRow(*floor, floor->view);
        // Destroying the window and its rows is left out of the time, since only opening and
        // scrolling are compared.
        state.PauseTiming();
        floor.reset();
        state.ResumeTiming();
    }
}

void BM_GridOpenAndScroll(benchmark::State &state)
{
    TBenchFile::Instance();
    for (auto _ : state) {
        auto side = std::make_unique<TGridSide>();
        ScrollToLastRow(*side, side->grid);
        state.PauseTiming();
        side.reset();
        state.ResumeTiming();
    }
}

void BM_ViewOpenAndScroll(benchmark::State &state)
{
    TBenchFile::Instance();
    for (auto _ : state) {
        auto side = std::make_unique<TViewSide>();
        ScrollToLastRow(*side, side->Grid());
        state.PauseTiming();
        side.reset();
        state.ResumeTiming();
    }
}

void BM_FloorSortByCompany(benchmark::State &state)
{
    TFloor floor;
    // The load order, put back after each pass so that every sort starts from the same unsorted
    // rows.
    const std::vector<TContactRow> loaded = floor.model.rows;
    for (auto _ : state) {
        floor.model.SortByCompany();
        floor.Paint();
        state.PauseTiming();
        // Written past the model without a signal: the row count is unchanged, and the next
        // SortByCompany resets the model before the next paint.
        floor.model.rows = loaded;
        state.ResumeTiming();
    }
}

void BM_GridSortByCompany(benchmark::State &state)
{
    TGridSide side;
    // A position among the grid's columns, which start with the icon, so it is not the floor's
    // index 1.
    const int company = side.grid.ColumnIndexByField(QStringLiteral("C_Company"));
    for (auto _ : state) {
        // Emits sortingChanged, through which SortDataSet reorders the rows before the paint.
        side.grid.SetSortColumns({{company, sdAscending}});
        side.Paint();
        state.PauseTiming();
        side.grid.ClearSorting(); // back to the load order
        state.ResumeTiming();
    }
}

void BM_ViewSortByCompany(benchmark::State &state)
{
    TBenchFile::Instance();
    TViewSide side;
    TycGridView &grid = side.Grid();
    const int company = grid.ColumnIndexByField(QStringLiteral("C_Company"));
    // The view may open with a sort order of its own, so that order is restored between passes
    // instead of clearing the sort.
    const std::vector<TycGridSortColumn> opened = grid.SortColumns();
    for (auto _ : state) {
        grid.SetSortColumns({{company, sdAscending}});
        side.Paint();
        state.PauseTiming();
        grid.SetSortColumns(opened);
        state.ResumeTiming();
    }
}

size_t HeapInUse()
{
    // Hands free memory back to the system before the count of allocated bytes is taken. Both
    // calls are specific to glibc.
    malloc_trim(0);
    return mallinfo2().uordblks;
}

template <class TSide>
double KilobytesPerThousand()
{
    const size_t before = HeapInUse();
    auto side = std::make_unique<TSide>();
    // Read while the side is still alive, so the difference is what it holds once opened and
    // painted. It is destroyed on return, before another side is measured. A difference of 51,200
    // KiB over 100,000 contacts gives 512 per thousand.
    const size_t after = HeapInUse();
    return double(after - before) / 1024.0 / (ContactCount / 1000.0);
}

// Keeps real and processor times: on a machine shared with other work the
// processor time compares the two sides more steadily.
class TGridRatioReporter : public benchmark::ConsoleReporter
{
public:
    void ReportRuns(const std::vector<Run> &runs) override
    {
        // Failed runs and aggregates such as means are not kept. The times are per iteration, so
        // runs with different iteration counts can be divided.
        for (const Run &run : runs)
            if (!run.error_occurred && run.run_type == Run::RT_Iteration)
                m_times[run.benchmark_name()] = {run.GetAdjustedRealTime(), run.GetAdjustedCPUTime()};
        ConsoleReporter::ReportRuns(runs);
    }
    void PrintRatio(const char *what, const std::string &grid, const std::string &floor, double target) const
    {
        // MinTime(3.0) adds this suffix to the reported name. If the registrations change, the
        // text must follow, or the lookup fails and no ratio is printed.
        const auto g = m_times.find(grid + "/min_time:3.000");
        const auto f = m_times.find(floor + "/min_time:3.000");
        // A filter on the command line may have left out either benchmark; the line is then
        // skipped.
        if (g == m_times.end() || f == m_times.end())
            return;
        std::printf("%s: grid / floor = %.2f real, %.2f processor (target at most %.1f)\n", what,
                    g->second.first / f->second.first, g->second.second / f->second.second, target);
    }

private:
    // By full benchmark name: real time first, processor time second.
    std::map<std::string, std::pair<double, double>> m_times;
};

BENCHMARK(BM_FloorOpenAndScroll)->Unit(benchmark::kMillisecond)->MinTime(3.0);
BENCHMARK(BM_GridOpenAndScroll)->Unit(benchmark::kMillisecond)->MinTime(3.0);
BENCHMARK(BM_ViewOpenAndScroll)->Unit(benchmark::kMillisecond)->MinTime(3.0);
BENCHMARK(BM_FloorSortByCompany)->Unit(benchmark::kMillisecond)->MinTime(3.0);
BENCHMARK(BM_GridSortByCompany)->Unit(benchmark::kMillisecond)->MinTime(3.0);
BENCHMARK(BM_ViewSortByCompany)->Unit(benchmark::kMillisecond)->MinTime(3.0);

} // namespace

int main(int argc, char **argv)
{
    // A platform chosen in the environment is respected, so the windows can be watched on a real
    // screen; otherwise no display is needed.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    TGridRatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    reporter.PrintRatio("contact view: open and scroll 100,000 contacts", "BM_ViewOpenAndScroll",
                        "BM_FloorOpenAndScroll", 2.5);
    reporter.PrintRatio("contact view: sort by company", "BM_ViewSortByCompany", "BM_FloorSortByCompany", 1.5);
    reporter.PrintRatio("grid alone: open and scroll", "BM_GridOpenAndScroll", "BM_FloorOpenAndScroll", 2.5);
    reporter.PrintRatio("grid alone: sort by company", "BM_GridSortByCompany", "BM_FloorSortByCompany", 1.5);
    std::printf("memory held per 1,000 contacts: contact view %.0f KiB, grid alone %.0f KiB, floor %.0f KiB\n",
                KilobytesPerThousand<TViewSide>(), KilobytesPerThousand<TGridSide>(), KilobytesPerThousand<TFloor>());
    benchmark::Shutdown();
    // The database is closed while QApplication still exists and before the static TBenchFile
    // removes its folder at exit.
    THeDBFileBase::FreeInstance();
    TOptions::FreeInstance();
    return 0;
}
