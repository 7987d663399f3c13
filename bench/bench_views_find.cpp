// The Search page over 100,000 contacts (half Chinese, half English names)
// added to the sample file, against floors in the same run:
// - Find Now with "Contains" on "[Any]", from the pane's condition to the
//   result shown in the record view, against the same SELECT stepped raw on
//   the same connection with every column read (target: at most 2 times);
// - the ids of every selected row of that view (all of them), against
//   stepping the key column of the same rows raw (target: at most 3 times).

#include "navigators/AdvancedFindForm.h"
#include "navigators/AdvancedFindNavigatorFrame.h"
#include "BenchRatioReporter.h"
#include "DemoDataBuilder.h"
#include "HeDBFileBase.h"
#include "HeSQLiteDBFile.h"
#include "pages/InfoViewBaseForm.h"
#include "ViewsModule.h"
#include "WorkPageBaseForm.h"
#include "ycInfoClass.h"
#include "ycOptions.h"
#include "db/ycSQLiteDB.h"

#include <QApplication>
#include <QComboBox>
#include <QPointer>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <cstdio>

namespace {

// The added contacts take the ids 1000000 to 1099999, known in advance, so the folder link of a
// contact is written without reading its new id back.
constexpr int ContactCount = 100000;
constexpr int FirstID = 1000000;

// Both lists hold ten names because InsertContacts picks by an index modulo 10. "Smith", the text
// searched for, stands in just one of the twenty names.
const char *const ChineseNames[] = {"王伟", "李芳", "张娜", "刘秀英", "陈敏", "杨静", "黄丽", "赵强", "吴磊", "周军"};
const char *const EnglishNames[] = {"James Smith", "Mary Johnson", "John Williams", "Linda Brown", "David Jones",
                                    "Susan Garcia", "Thomas Miller", "Sarah Davis", "Karen Wilson", "Mark Taylor"};

// Shows pages inside one host widget, the previous page going once the new
// one is finished, as the main window does.
class TBenchPages : public IWorkPageNavigatorListener
{
public:
    TBenchPages() { host.resize(1200, 800); }
    ~TBenchPages() override { delete m_current.data(); }
    // The old page stays alive until FinishShowWorkPage. Should a page be asked for twice without
    // that call in between, the one still waiting in m_previous is deleted here first.
    TWorkPageBaseForm *ShowWorkPage(const TWorkPageClass &pageClass) override
    {
        delete m_previous.data();
        m_previous = m_current;
        m_current = pageClass.create(&host);
        m_current->setGeometry(host.rect());
        return m_current;
    }
    void FinishShowWorkPage() override
    {
        // A QPointer turns null when its page is deleted, so a second call finds nothing left to
        // delete.
        if (m_previous != m_current)
            delete m_previous.data();
        m_current->show();
    }
    TWorkPageBaseForm *GetCurrentWorkPage() override { return m_current; }
    bool CanLeaveWorkPage(QString &reason) override { return m_current ? m_current->CanLeave(reason) : true; }
    void SaveWorkPageState() override {}
    void SetWorkPageCaption(const QString &) override {}

    QWidget host;

private:
    QPointer<TWorkPageBaseForm> m_current;
    QPointer<TWorkPageBaseForm> m_previous;
};

// Data and widgets that the benchmarks share. The first call of Instance builds them, and each
// benchmark makes that call before its loop, so the set-up is never part of a measured time.
class TBenchFile
{
public:
    static TBenchFile &Instance()
    {
        // Built on first use, once main has created the QApplication that the widgets need, and
        // destroyed only after main returns. That is why main empties navigator and pages itself.
        static TBenchFile file;
        return file;
    }
    TycConnectionBase &Connection() const { return *THeDBFileBase::Instance()->GetConnection(); }
    // The cast is to a reference, so a connection of another type raises std::bad_cast instead of
    // giving a null handle.
    sqlite3 *Handle() const { return dynamic_cast<TycSQLiteConnection &>(Connection()).Handle(); }

    TInfoViewBaseForm *View() const { return dynamic_cast<TInfoViewBaseForm *>(pages->GetCurrentWorkPage()); }
    // Needs a record view as the current page: the result of View is used without a null test.
    TAdvancedFindForm *Pane() const { return qobject_cast<TAdvancedFindForm *>(View()->FindPane()); }

    std::unique_ptr<TBenchPages> pages;
    std::unique_ptr<TAdvancedFindNavigatorFrame> navigator;

    ~TBenchFile()
    {
        // The navigator was given a plain pointer to the pages as its listener, so it goes before
        // them.
        navigator.reset();
        pages.reset();
    }

private:
    TBenchFile()
    {
        TViewsModule::Register();
        THeDBFileBase::RegisterClass<THeSQLiteDBFile>();
        const QString fileName = m_dir.filePath(QStringLiteral("contacts.hef"));
        TDemoDataBuilder::Build(fileName);
        THeDBFileBase::Instance()->OpenFile(fileName, QString());
        // One transaction spans all 200,000 inserts; without it SQLite would commit each of them
        // on its own.
        Connection().BeginTrans();
        InsertContacts();
        Connection().CommitTrans();
        pages = std::make_unique<TBenchPages>();
        navigator = std::make_unique<TAdvancedFindNavigatorFrame>();
        navigator->SetListener(pages.get());
        navigator->Activate();
        // The text is typed once here, before any benchmark asks the pane for its condition.
        auto *text = Pane()->findChild<QComboBox *>(QStringLiteral("edtTextConditionValue"));
        text->setEditText(QStringLiteral("Smith"));
    }

    void InsertContacts() const
    {
        const int type = TInfoClass::FindByClassName(QStringLiteral("TContact"))->GetInfoTypeID();
        // MIN without GROUP BY gives exactly one row, so First has a row to stand on, and among
        // several root folders the lowest id is taken.
        IDataSetSourcePtr rows = Connection().OpenQuery(
            QStringLiteral("SELECT MIN(C_ID) FROM T_Folder WHERE C_InfoTypeID = %1 AND C_ParentID IS NULL").arg(type),
            ckReadOnly);
        rows->First();
        const int root = rows->GetFields().front()->AsInteger();
        // Only the id, the two name columns and the email vary. C_DeletedFlag is 0 in each row, as
        // the WHERE clause of both floors demands.
        sqlite3_stmt *contact = Prepare(
            "INSERT INTO T_Contact (C_ID, C_CreationTime, C_LastModificationTime, C_DeletedFlag, C_FullName,"
            " C_Title, C_FullNameOrder, C_TitleOrder, C_Gender, C_BirthdayCalendarID, C_RemindBirthday,"
            " C_AnniversaryCalendarID, C_RemindAnniversary, C_MailingAddressType, C_Email)"
            " VALUES (?,45000,45000,0,?,?,0,0,0,1,0,1,0,0,?)");
        sqlite3_stmt *folder = Prepare("INSERT INTO T_InfoFolder (C_InfoTypeID, C_InfoID, C_FolderID) VALUES (?,?,?)");
        for (int i = 0; i < ContactCount; ++i) {
            const int id = FirstID + i;
            // Even i takes a Chinese name and odd i an English one: i = 1 gives index 0, "James
            // Smith", and so does i = 21, since 21 / 2 = 10 and 10 % 10 = 0. One added row in
            // twenty therefore matches "Smith", 5,000 in all.
            const QString name = QString::fromUtf8(i % 2 ? EnglishNames[(i / 2) % 10] : ChineseNames[(i / 2) % 10]);
            const QString email = QStringLiteral("contact%1@example.com").arg(i);
            sqlite3_bind_int(contact, 1, id);
            Bind(contact, 2, name);
            Bind(contact, 3, name);
            Bind(contact, 4, email);
            Step(contact);
            sqlite3_bind_int(folder, 1, type);
            sqlite3_bind_int(folder, 2, id);
            sqlite3_bind_int(folder, 3, root);
            Step(folder);
        }
        sqlite3_finalize(contact);
        sqlite3_finalize(folder);
    }

    sqlite3_stmt *Prepare(const char *sql) const
    {
        sqlite3_stmt *stmt = nullptr;
        if (sqlite3_prepare_v2(Handle(), sql, -1, &stmt, nullptr) != SQLITE_OK)
            qFatal("prepare failed: %s", sqlite3_errmsg(Handle()));
        return stmt;
    }
    static void Bind(sqlite3_stmt *stmt, int index, const QString &text)
    {
        // The length is in bytes, two for each UTF-16 unit. SQLITE_TRANSIENT makes SQLite copy the
        // text, as a binding outlasts the reset in Step while the caller's string ends with its
        // loop pass.
        sqlite3_bind_text16(stmt, index, text.utf16(), int(text.size() * 2), SQLITE_TRANSIENT);
    }
    void Step(sqlite3_stmt *stmt) const
    {
        // An INSERT that succeeds returns SQLITE_DONE; any other result ends the program. The
        // reset makes the statement ready for the next row and keeps its bindings, which the loop
        // then overwrites.
        if (sqlite3_step(stmt) != SQLITE_DONE)
            qFatal("insert failed: %s", sqlite3_errmsg(Handle()));
        sqlite3_reset(stmt);
    }

    // Removes the folder when the static object is destroyed, after main has called FreeInstance
    // on the data file.
    QTemporaryDir m_dir;
};

void BM_FindNow(benchmark::State &state)
{
    TBenchFile &file = TBenchFile::Instance();
    for (auto _ : state) {
        // Clearing the last search and handling the events it queued stay outside the clock. The
        // second processEvents below is timed, so work that FindNow leaves in the event queue
        // counts too.
        state.PauseTiming();
        file.Pane()->NewSearch();
        QApplication::processEvents();
        state.ResumeTiming();
        file.Pane()->FindNow();
        QApplication::processEvents();
    }
    state.counters["found"] = file.Pane()->FoundCount();
}

void BM_FloorFindSelect(benchmark::State &state)
{
    TBenchFile &file = TBenchFile::Instance();
    // The brackets around the pane's condition keep an OR inside it from escaping the deleted-flag
    // test, because AND binds tighter.
    const QByteArray sql = (QStringLiteral("SELECT * FROM T_Contact WHERE (C_DeletedFlag=0) AND (")
                            + file.Pane()->BuildCondition() + QLatin1Char(')'))
                               .toUtf8();
    int found = 0;
    for (auto _ : state) {
        sqlite3_stmt *stmt = nullptr;
        // Prepared anew in each pass, so the floor includes compiling the SQL.
        sqlite3_prepare_v2(file.Handle(), sql.constData(), -1, &stmt, nullptr);
        found = 0;
        while (sqlite3_step(stmt) == SQLITE_ROW) {
            // Stepping alone does not fetch every value; asking for each column as UTF-16 makes
            // SQLite deliver it, and DoNotOptimize keeps the compiler from dropping the call.
            for (int c = 0; c < sqlite3_column_count(stmt); ++c)
                benchmark::DoNotOptimize(sqlite3_column_text16(stmt, c));
            ++found;
        }
        sqlite3_finalize(stmt);
    }
    state.counters["found"] = found;
}

void BM_SelectedIDs(benchmark::State &state)
{
    TBenchFile &file = TBenchFile::Instance();
    // Search and selection happen once, outside the loop; only collecting the ids is timed.
    file.Pane()->NewSearch();
    file.Pane()->FindNow();
    file.View()->SelectAll();
    for (auto _ : state)
        benchmark::DoNotOptimize(file.View()->GetSelectedIDs());
    state.counters["ids"] = double(file.View()->GetSelectedIDs().size());
}

void BM_FloorReadKeys(benchmark::State &state)
{
    TBenchFile &file = TBenchFile::Instance();
    const QByteArray sql = (QStringLiteral("SELECT C_ID FROM T_Contact WHERE (C_DeletedFlag=0) AND (")
                            + file.Pane()->BuildCondition() + QLatin1Char(')'))
                               .toUtf8();
    for (auto _ : state) {
        sqlite3_stmt *stmt = nullptr;
        sqlite3_prepare_v2(file.Handle(), sql.constData(), -1, &stmt, nullptr);
        // The keys go into a list, so the floor also pays for building a result.
        QList<int> ids;
        while (sqlite3_step(stmt) == SQLITE_ROW)
            ids << sqlite3_column_int(stmt, 0);
        sqlite3_finalize(stmt);
        benchmark::DoNotOptimize(ids);
    }
}

// main looks results up by these function names, so a renamed benchmark must be renamed in its
// Ratio call too.
BENCHMARK(BM_FloorFindSelect)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_FindNow)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_FloorReadKeys)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SelectedIDs)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char **argv)
{
    // Must come before the QApplication, whose constructor chooses the platform plugin.
    PreferOffscreenPlatform();
    QApplication app(argc, argv);
    TBenchRatioReporter reporter;
    RunSelectedBenchmarks(argc, argv, reporter);
    std::printf("Find Now, Contains on [Any]: %.2f times the raw SELECT (target at most 2)\n",
                reporter.Ratio("BM_FindNow", "BM_FloorFindSelect"));
    std::printf("ids of every selected row: %.4f times reading the key column (target at most 3)\n",
                reporter.Ratio("BM_SelectedIDs", "BM_FloorReadKeys"));
    benchmark::Shutdown();
    // The widgets must go while app still exists, and before the data file they show is freed.
    TBenchFile::Instance().navigator.reset();
    TBenchFile::Instance().pages.reset();
    THeDBFileBase::FreeInstance();
    TOptions::FreeInstance();
    return 0;
}
