// The repair of a damaged file keeps every record whose own row can still be
// read: over every page of a small file with notes, contacts, events,
// folders, categories and links, one damaged page costs at most the records
// that lived on it; a file cut short keeps the records of the pages it
// still has. Where each record's row lives is read from the intact file.

#include "DataFileTestSupport.h"
#include "HeDataTables.h"
#include "HeOrphanRescue.h"
#include "HePageReader.h"
#include "HePointerMap.h"
#include "HeRecordTables.h"
#include "db/ycSQLiteDB.h"

#include <QFile>
#include <QRandomGenerator>
#include <QSet>

#include <map>
#include <set>

namespace {

const QString Password = QStringLiteral("pw");
constexpr int NoteCount = 40;
constexpr int ContactCount = 40;
constexpr int EventCount = 15;

using TRecordKey = std::pair<QString, qint64>; // table, C_ID

// The rows the editors write when records are saved and filed: subfolders,
// categories, notes (a few long enough to spill onto overflow pages),
// contacts with a photo, events that name a contact, with a deleted
// occurrence, and the links between them.
void FillSample(TycConnectionBase &c)
{
    c.BeginTrans();
    c.ExecSQL(QStringLiteral("INSERT INTO T_Folder VALUES (20, 45000, 45000, %1, %1, 1, 'Work'),"
                             "(21, 45000, 45000, 20, %1, 1, 'Projects'), (22, 45000, 45000, %1, %1, 2, 'Home'),"
                             "(23, 45000, 45000, %2, %2, 1, 'Friends'), (24, 45000, 45000, %3, %3, 1, 'Trips')")
                  .arg(NotesType)
                  .arg(ContactsType)
                  .arg(EventsType));
    c.ExecSQL(QStringLiteral("INSERT INTO T_Category VALUES (1, %1, 'Ideas'), (2, %2, 'Family')")
                  .arg(NotesType)
                  .arg(ContactsType));
    for (int i = 1; i <= NoteCount; i++) {
        const int size = i % 7 == 0 ? 2500 : 150 + 20 * (i % 5);
        c.ExecSQL(QStringLiteral("INSERT INTO T_Note VALUES (%1, 45000.5, 45001.25, %2, 'Note %1', "
                                 "CAST(substr('%1:' || replace(hex(zeroblob(%3)), '0', 'n'), 1, %3) AS BLOB))")
                      .arg(i)
                      .arg(i % 13 == 0 ? 1 : 0)
                      .arg(size));
        c.ExecSQL(QStringLiteral("INSERT INTO T_InfoFolder VALUES (%1, %2, %3)").arg(NotesType).arg(i).arg(20 + i % 4 % 3));
        if (i % 3 == 0)
            c.ExecSQL(QStringLiteral("INSERT INTO T_InfoCategory VALUES (%1, %2, 1)").arg(NotesType).arg(i));
    }
    for (int i = 1; i <= ContactCount; i++) {
        c.ExecSQL(QStringLiteral("INSERT INTO T_Contact (C_ID, C_CreationTime, C_LastModificationTime, C_DeletedFlag, "
                                 "C_FirstName, C_LastName, C_FullName, C_FullNameOrder, C_TitleOrder, C_Gender, "
                                 "C_BirthdayCalendarID, C_RemindBirthday, C_AnniversaryCalendarID, "
                                 "C_RemindAnniversary, C_MailingAddressType, C_Email, C_HomeCity) VALUES "
                                 "(%1, 45000, 45000, 0, 'First%1', 'Last%1', 'First%1 Last%1', 0, 0, %2, %3, 1, "
                                 "1, 0, 0, 'contact%1@example.com', 'City %1')")
                      .arg(i)
                      .arg(i % 2)
                      .arg(i % 5 == 0 ? 2 : 1));
        c.ExecSQL(
            QStringLiteral("INSERT INTO T_InfoFolder VALUES (%1, %2, %3)").arg(ContactsType).arg(i).arg(i % 2 ? 23 : 11));
        if (i % 4 == 0)
            c.ExecSQL(QStringLiteral("INSERT INTO T_InfoCategory VALUES (%1, %2, 2)").arg(ContactsType).arg(i));
        if (i % 10 == 0)
            c.ExecSQL(QStringLiteral("INSERT INTO T_ContactPhoto VALUES (%1, 1, NULL, 0, randomblob(300), 'jpg', NULL)")
                          .arg(i));
    }
    for (int i = 1; i <= EventCount; i++) {
        c.ExecSQL(QStringLiteral("INSERT INTO T_Event (C_ID, C_CreationTime, C_LastModificationTime, C_DeletedFlag, "
                                 "C_HasSpecialItem, C_AnniversaryContactID, C_AnniversaryType, C_LabelID, C_Color, "
                                 "C_Content, C_Place, C_StartTime, C_EndTime, C_WholeDayFlag, C_Priority, "
                                 "C_RemindType, C_RecurrencePattern, C_CalendarID, C_Workdays, C_FirstDayOfWeek, "
                                 "C_ConsiderDST) VALUES (%1, 45000, 45000, 0, 0, %2, 0, %3, 0, 'Event %1', "
                                 "'Room %1', %4, %4 + 0.04, 0, 1, 0, %5, 1, 62, 1, 1)")
                      .arg(i)
                      .arg(i % 3 == 0 ? QString::number(i) : QStringLiteral("NULL"))
                      .arg(i % 11 + 1)
                      .arg(45100 + i)
                      .arg(i % 4 == 0 ? 2 : 0));
        c.ExecSQL(QStringLiteral("INSERT INTO T_InfoFolder VALUES (%1, %2, %3)").arg(EventsType).arg(i).arg(i % 2 ? 24 : 10));
        c.ExecSQL(QStringLiteral("INSERT INTO T_InfoContact VALUES (%1, %2, %3)").arg(EventsType).arg(i).arg(i + 1));
        if (i % 4 == 0)
            c.ExecSQL(QStringLiteral("INSERT INTO T_DeletedEventItem VALUES (%1, %2)").arg(i).arg(45200 + i));
    }
    c.CommitTrans();
}

// Per row (by its table and C_ID), the pages it lives on: its leaf page and
// any overflow pages. Read from the intact file: the engine names each
// table's root, the page reader follows the b-tree from there.
std::map<TRecordKey, std::set<quint32>> RowPages(const QString &fileName, const QStringList &tables)
{
    std::map<TRecordKey, std::set<quint32>> pages;
    TycSQLiteConnection engine;
    engine.OpenForReading(fileName, Password);
    THePageReader reader(fileName, TycSQLiteConnection::KeyOf(Password));
    for (const QString &table : tables) {
        const IDataSetSourcePtr root = engine.OpenQuery(
            QStringLiteral("SELECT rootpage FROM sqlite_master WHERE type = 'table' AND name = '%1'").arg(table),
            ckReadOnly);
        QList<quint32> stack{quint32(root->GetDataSet().Fields().front()->Value().toUInt())};
        while (!stack.isEmpty()) {
            const quint32 number = stack.takeLast();
            const std::optional<QByteArray> page = reader.Page(number);
            EXPECT_TRUE(page) << "page " << number << " of the intact file";
            if (!page)
                continue;
            if (THePageReader::Kind(*page, number) == THePageReader::TableInterior) {
                stack << THePageReader::Children(*page, number);
                continue;
            }
            for (const THePageRow &row : reader.Rows(*page, number)) {
                std::set<quint32> &where = pages[{table, row.values.value(0).integer}];
                where.insert(number);
                where.insert(row.overflow.cbegin(), row.overflow.cend());
            }
        }
    }
    return pages;
}

std::map<TRecordKey, std::set<quint32>> RecordPages(const QString &fileName)
{
    QStringList tables;
    for (const THeRecordTable &records : HeRecordTables)
        tables << QLatin1String(records.table);
    return RowPages(fileName, tables);
}

// Every column but the references, which a repair may mend, as one text.
QString RecordText(TycConnectionBase &c, const TRecordKey &record)
{
    const THeTableDef *table = THeDataTables::FindTable(record.first);
    QStringList columns;
    for (const THeColumnDef &column : table->columns)
        if (!column.references)
            columns << QStringLiteral("quote(%1)").arg(QLatin1String(column.name));
    const IDataSetSourcePtr row = c.OpenQuery(QStringLiteral("SELECT %1 FROM %2 WHERE C_ID = %3")
                                                  .arg(columns.join(QStringLiteral(" || '|' || ")), record.first)
                                                  .arg(record.second),
                                              ckReadOnly);
    return row->GetDataSet().IsEmpty() ? QString() : row->GetDataSet().Fields().front()->Value().toString();
}

// The record as it was but for values a lost overflow page cut short,
// which it holds empty.
bool WithoutCutValues(const QString &text, const QString &original)
{
    const QStringList values = text.split(u'|');
    const QStringList originals = original.split(u'|');
    if (values.size() != originals.size())
        return false;
    for (qsizetype i = 0; i < values.size(); i++)
        if (values[i] != originals[i] && !QStringList{"NULL", "''", "X''", "0"}.contains(values[i]))
            return false;
    return true;
}

class DataFileRescueTest : public DataFileTest
{
protected:
    void SetUp() override
    {
        DataFileTest::SetUp();
        intact = MakeFile(QStringLiteral("intact.hef"), Password);
        {
            TycSQLiteConnection c;
            c.OpenDatabase(intact, Password);
            FillSample(c);
        }
        recordPages = RecordPages(intact);
        ASSERT_EQ(recordPages.size(), size_t(NoteCount + ContactCount + EventCount));
        TycSQLiteConnection c;
        c.OpenForReading(intact, Password);
        for (const auto &[record, where] : recordPages)
            texts[record] = RecordText(c, record);
    }

    // Repairs the damaged copy and checks the repaired file against the
    // records expected in it and against the repair's report.
    void RepairAndCheck(const QString &damaged, const std::function<bool(const std::set<quint32> &)> &survives)
    {
        const QString backup = damaged + QStringLiteral(".bak");
        ASSERT_NO_THROW(dataFile.RepairDamaged(damaged, Password, backup));
        const THeRescueReport &report = dataFile.LastRescueReport();
        EXPECT_EQ(report.backupName, backup);
        EXPECT_EQ(THeSQLiteDBFile::CheckFile(damaged, Password), QString()) << "the repaired file is sound";
        TycSQLiteConnection c;
        c.OpenForReading(damaged, Password);
        for (const auto &[record, where] : recordPages) {
            if (!survives(where))
                continue;
            EXPECT_EQ(RecordText(c, record), texts[record]) << record.first.toStdString() << " " << record.second;
        }
        // Every record is in a folder of its type, none in a folder that is gone.
        for (const THeRecordTable &records : HeRecordTables)
            EXPECT_EQ(Scalar(c, QStringLiteral("SELECT count(*) FROM %1 r JOIN T_InfoType t ON t.C_InfoTypeGUID = '%2' "
                                               "WHERE NOT EXISTS (SELECT 1 FROM T_InfoFolder l JOIN T_Folder f ON "
                                               "f.C_ID = l.C_FolderID AND f.C_InfoTypeID = t.C_ID WHERE "
                                               "l.C_InfoTypeID = t.C_ID AND l.C_InfoID = r.C_ID)")
                                    .arg(QLatin1String(records.table), QLatin1String(records.typeGuid)))
                          .toInt(),
                      0)
                << records.table;
        EXPECT_TRUE(c.OpenQuery(QStringLiteral("PRAGMA foreign_key_check"), ckReadOnly)->GetDataSet().IsEmpty());
        ExpectNoRecordMisfiled(c);
        for (const THeRescuedTable &table : report.tables)
            EXPECT_EQ(Scalar(c, QStringLiteral("SELECT count(*) FROM %1").arg(table.table)).toInt(), table.rows)
                << table.table.toStdString();
        EXPECT_EQ(report.tables.size(), qsizetype(THeDataTables::Tables().size()));
        EXPECT_EQ(report.keptOrphans,
                  Scalar(c, QStringLiteral("SELECT count(*) FROM T_InfoFolder l JOIN T_Folder f ON f.C_ID = "
                                           "l.C_FolderID WHERE f.C_Name = '%1'")
                                .arg(QLatin1String(THeOrphanRescue::FolderName)))
                      .toInt());
    }

    // A copy with these pages damaged, repaired: only the records on them
    // are lost, and no row is kept aside.
    void RepairPagesAndCheck(const std::set<quint32> &damage)
    {
        QStringList pages;
        for (const quint32 number : damage)
            pages << QString::number(number);
        SCOPED_TRACE("pages " + pages.join(u',').toStdString());
        const QString damaged = CopyOf(intact, FilePath(QStringLiteral("damaged.hef")));
        for (const quint32 number : damage)
            DamagePage(damaged, number);
        RepairAndCheck(damaged, [&](const std::set<quint32> &where) {
            return std::none_of(where.cbegin(), where.cend(), [&](quint32 p) { return damage.count(p) > 0; });
        });
        EXPECT_EQ(dataFile.LastRescueReport().unplacedRows, 0);
    }

    // Every record of the repaired file is one of its table's own, as it was
    // or kept without a value cut short, and counted so.
    void ExpectNoRecordMisfiled(TycConnectionBase &c)
    {
        int cut = 0;
        for (const THeRecordTable &records : HeRecordTables) {
            const IDataSetSourcePtr ids =
                c.OpenQuery(QStringLiteral("SELECT C_ID FROM %1").arg(QLatin1String(records.table)), ckReadOnly);
            TDataSet &rows = ids->GetDataSet();
            for (rows.First(); !rows.Eof(); rows.Next()) {
                const TRecordKey record{QLatin1String(records.table), rows.Fields().front()->AsInteger()};
                const auto text = texts.find(record);
                const QString now = RecordText(c, record);
                const bool cutShort = text != texts.end() && now != text->second && WithoutCutValues(now, text->second);
                EXPECT_TRUE(text != texts.end() && (now == text->second || cutShort))
                    << "misfiled: " << records.table << " " << record.second;
                cut += cutShort ? 1 : 0;
            }
        }
        EXPECT_LE(cut, dataFile.LastRescueReport().cutValues);
    }

    QString intact;
    std::map<TRecordKey, std::set<quint32>> recordPages;
    std::map<TRecordKey, QString> texts;
};

} // namespace

TEST_F(DataFileRescueTest, OneDamagedPageCostsAtMostTheRecordsOnIt)
{
    const quint32 pageCount = quint32(QFileInfo(intact).size() / THePageReader::PageSize);
    ASSERT_GT(pageCount, 100u);
    for (quint32 number = 1; number <= pageCount; number++) {
        SCOPED_TRACE(QStringLiteral("page %1").arg(number).toStdString());
        const QString damaged = CopyOf(intact, FilePath(QStringLiteral("damaged.hef")));
        DamagePage(damaged, number);
        RepairAndCheck(damaged, [&](const std::set<quint32> &where) { return !where.contains(number); });
        EXPECT_EQ(dataFile.LastRescueReport().unreadablePages, 1);
    }
}

// Two or three pages at once, anywhere but on the pointer map's own pages
// (page 1 after its salt included): the records on them are all that is lost.
TEST_F(DataFileRescueTest, TwoOrThreeDamagedPagesCostAtMostTheRecordsOnThem)
{
    const quint32 pageCount = quint32(QFileInfo(intact).size() / THePageReader::PageSize);
    QRandomGenerator random(56);
    for (int round = 0; round < 40; round++) {
        std::set<quint32> damage;
        while (damage.size() < size_t(2 + round % 2)) {
            const quint32 number = random.bounded(1u, pageCount + 1);
            if (!THePointerMap::IsMapPage(number))
                damage.insert(number);
        }
        RepairPagesAndCheck(damage);
    }
}

// The pointer map's own page lost with one or two others: each table's root
// in turn, then pages drawn at random. What the map said of the pages it
// covered is read from the b-tree itself, so again only the records on the
// other damaged pages are lost, and no row is kept aside.
TEST_F(DataFileRescueTest, TheMapPageLostWithRootsOrOtherPagesCostsOnlyTheirRecords)
{
    const quint32 pageCount = quint32(QFileInfo(intact).size() / THePageReader::PageSize);
    std::vector<std::set<quint32>> damageSets;
    {
        TycSQLiteConnection c;
        c.OpenForReading(intact, Password);
        const IDataSetSourcePtr roots = c.OpenQuery(
            QStringLiteral("SELECT rootpage FROM sqlite_master WHERE type = 'table' AND rootpage > 2"), ckReadOnly);
        for (TDataSet &rows = roots->GetDataSet(); !rows.Eof(); rows.Next())
            damageSets.push_back({2, quint32(rows.Fields().front()->AsInteger())});
    }
    ASSERT_GT(damageSets.size(), std::size(HeRecordTables)) << "every table's root is tried";
    QRandomGenerator random(198);
    for (int round = 0; round < 20; round++) {
        std::set<quint32> damage{2};
        while (damage.size() < size_t(2 + round % 2))
            damage.insert(random.bounded(3u, pageCount + 1));
        damageSets.push_back(damage);
    }
    for (const std::set<quint32> &damage : damageSets)
        RepairPagesAndCheck(damage);
}

TEST_F(DataFileRescueTest, AFileCutShortKeepsTheRecordsOfThePagesItHas)
{
    const qint64 size = QFileInfo(intact).size();
    for (const qint64 length : {size / 4, size / 2, size / 2 + 300, size * 3 / 4, size - 1}) {
        SCOPED_TRACE(QStringLiteral("cut at %1 of %2").arg(length).arg(size).toStdString());
        const QString cut = CopyOf(intact, FilePath(QStringLiteral("cut.hef")));
        ASSERT_TRUE(QFile::resize(cut, length));
        const quint32 whole = quint32(length / THePageReader::PageSize);
        RepairAndCheck(cut, [&](const std::set<quint32> &where) { return *where.rbegin() <= whole; });
        EXPECT_EQ(dataFile.LastRescueReport().unreadablePages,
                  int((size - whole * THePageReader::PageSize) / THePageReader::PageSize));
    }
}

// The folders' page lost, every record filed in one of the user's folders
// is kept and filed in the folder of rescued records under its type's top
// folder; the records of the top folders stay where they were.
TEST_F(DataFileRescueTest, RecordsWhoseFolderWasLostAreFiledAsRescued)
{
    const std::set<quint32> where = RowPages(intact, {QStringLiteral("T_Folder")})[{QStringLiteral("T_Folder"), 20}];
    ASSERT_EQ(where.size(), 1u);
    const QString damaged = CopyOf(intact, FilePath(QStringLiteral("damaged.hef")));
    DamagePage(damaged, *where.begin());
    RepairAndCheck(damaged, [&](const std::set<quint32> &) { return true; });

    TycSQLiteConnection c;
    c.OpenForReading(damaged, Password);
    const struct
    {
        int type;
        int filed; // records in the user's folders, now rescued
    } cases[] = {{NotesType, NoteCount}, {ContactsType, ContactCount / 2}, {EventsType, (EventCount + 1) / 2}};
    int rescued = 0;
    for (const auto &[type, filed] : cases) {
        SCOPED_TRACE(type);
        EXPECT_EQ(Scalar(c, QStringLiteral("SELECT count(*) FROM T_InfoFolder l JOIN T_Folder f ON f.C_ID = "
                                           "l.C_FolderID WHERE l.C_InfoTypeID = %1 AND f.C_ParentID = %1 AND "
                                           "f.C_InfoTypeID = %1 AND f.C_Name = '%2'")
                                .arg(type)
                                .arg(QLatin1String(THeOrphanRescue::FolderName)))
                      .toInt(),
                  filed);
        rescued += filed;
    }
    EXPECT_EQ(dataFile.LastRescueReport().keptOrphans, rescued);
}

// The categories' page lost, every category that tagged a record comes back
// as a placeholder of its type under its own id, and every record keeps its
// tags.
TEST_F(DataFileRescueTest, LostCategoriesComeBackAsPlaceholdersThatKeepTheirLinks)
{
    const auto categoryPages = RowPages(intact, {QStringLiteral("T_Category")});
    const std::set<quint32> where = categoryPages.at({QStringLiteral("T_Category"), 1});
    ASSERT_EQ(where, categoryPages.at({QStringLiteral("T_Category"), 2}));
    const QString links = QStringLiteral("SELECT group_concat(C_InfoTypeID || ':' || C_InfoID || ':' || C_CategoryID) "
                                         "FROM (SELECT * FROM T_InfoCategory ORDER BY 1, 2, 3)");
    QString before;
    {
        TycSQLiteConnection c;
        c.OpenForReading(intact, Password);
        before = Scalar(c, links).toString();
    }
    const QString damaged = CopyOf(intact, FilePath(QStringLiteral("damaged.hef")));
    DamagePage(damaged, *where.begin());
    RepairAndCheck(damaged, [&](const std::set<quint32> &) { return true; });

    TycSQLiteConnection c;
    c.OpenForReading(damaged, Password);
    EXPECT_EQ(Scalar(c, links).toString(), before);
    EXPECT_EQ(Scalar(c, QStringLiteral("SELECT group_concat(C_ID || ':' || C_InfoTypeID || ':' || C_Name, '|') FROM "
                                       "(SELECT * FROM T_Category ORDER BY C_ID)"))
                  .toString(),
              QStringLiteral("1:%1:%3|2:%2:%3").arg(NotesType).arg(ContactsType).arg(QLatin1String(THeOrphanRescue::CategoryName)));
    EXPECT_EQ(dataFile.LastRescueReport().keptCategories, 2);
}
