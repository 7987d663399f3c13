// Tables of one shape (passwords and registration codes; the folder,
// category and contact links; event and task attachments; event and task
// labels), numbered each from 1, lose their roots, their roots and the
// pages that would tell them apart, or page 1. In a file the program
// writes (with the engine's pointer map) every row of an intact page is
// back in its own table with its id and values; in a file without the map
// no row lands in the wrong table, and every row of an intact page is
// either back in its table or kept aside in the file the report names.

#include "DataFileTestSupport.h"
#include "HeDataTables.h"
#include "HePageReader.h"
#include "HeLostAndFound.h"
#include "db/ycSQLiteDB.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <sqlite3.h>

#include <map>
#include <set>

namespace {

const QString Password = QStringLiteral("pw");
constexpr int Twins = 80;
constexpr int Contacts = 40;

void Exec(TycConnectionBase &c, const QString &sql)
{
    c.ExecSQL(sql);
}

// Each record filed in a folder of its type, tagged with a category of its
// type and linked to a contact, as the editors save them.
void FileAndLink(TycConnectionBase &c, int type, int id, int folder, int category)
{
    Exec(c, QStringLiteral("INSERT INTO T_InfoFolder VALUES (%1, %2, %3)").arg(type).arg(id).arg(folder));
    Exec(c, QStringLiteral("INSERT INTO T_InfoCategory VALUES (%1, %2, %3)").arg(type).arg(id).arg(category));
    Exec(c, QStringLiteral("INSERT INTO T_InfoContact VALUES (%1, %2, %3)").arg(type).arg(id).arg(id % Contacts + 1));
}

void FillContacts(TycConnectionBase &c)
{
    Exec(c, QStringLiteral("INSERT INTO T_Folder VALUES (30, 45000, 45000, %1, %1, 1, 'Banks'), "
                           "(31, 45000, 45000, %2, %2, 1, 'Tools'), (32, 45000, 45000, %3, %3, 1, 'Trips'), "
                           "(33, 45000, 45000, %4, %4, 1, 'Chores')")
                .arg(PasswordsType)
                .arg(RegCodesType)
                .arg(EventsType)
                .arg(TasksType));
    Exec(c, QStringLiteral("INSERT INTO T_Category VALUES (1, %1, 'Money'), (2, %2, 'Work'), (3, %3, 'Fun'), "
                           "(4, %4, 'Home')")
                .arg(PasswordsType)
                .arg(RegCodesType)
                .arg(EventsType)
                .arg(TasksType));
    for (int i = 1; i <= Contacts; i++) {
        Exec(c, QStringLiteral("INSERT INTO T_Contact (C_ID, C_CreationTime, C_LastModificationTime, C_DeletedFlag, "
                               "C_FirstName, C_LastName, C_FullNameOrder, C_TitleOrder, C_Gender, "
                               "C_BirthdayCalendarID, C_RemindBirthday, C_AnniversaryCalendarID, "
                               "C_RemindAnniversary, C_MailingAddressType) VALUES (%1, 45000, 45000, 0, 'First%1', "
                               "'Last%1', 0, 0, 0, 1, 0, 1, 0, 0)")
                    .arg(i));
        Exec(c, QStringLiteral("INSERT INTO T_InfoFolder VALUES (%1, %2, %1)").arg(ContactsType).arg(i));
    }
}

// Fewer registration codes than passwords: a page of passwords whose ids
// no registration code has can be told from the folder links, a page of ids
// both have cannot.
void FillPasswordsAndCodes(TycConnectionBase &c)
{
    for (int i = 1; i <= Twins; i++) {
        Exec(c, QStringLiteral("INSERT INTO T_Password VALUES (%1, 45000.5, 45001, %2, 'Bank %1', 'Branch %1', "
                               "'user%1', 'account %1', 'scrambled%1', NULL)")
                    .arg(i)
                    .arg(i % 9 == 0 ? 1 : 0));
        FileAndLink(c, PasswordsType, i, 30, 1);
        if (i > Twins * 3 / 4)
            continue;
        Exec(c, QStringLiteral("INSERT INTO T_SoftRegCode VALUES (%1, 45002.5, 45003, 0, 'Tool %1', '%1.0', "
                               "'https://tool%1.example', 'owner%1', 'code%1', NULL)")
                    .arg(i));
        FileAndLink(c, RegCodesType, i, 31, 2);
    }
}

// Events and tasks with two attachments each and a label of their own
// kind; more labels than the built-in ones, so that each label table
// spans pages under its root.
void FillEventsAndTasks(TycConnectionBase &c)
{
    for (int i = 12; i <= 100; i++)
        Exec(c, QStringLiteral("INSERT INTO T_EventLabel VALUES (%1, 'Event label number %1', 0, %2); "
                               "INSERT INTO T_TaskLabel VALUES (%1, 'Task label number %1', 0, %3)")
                    .arg(i)
                    .arg(1000 + i)
                    .arg(2000 + i));
    for (int i = 1; i <= Twins / 2; i++) {
        Exec(c, QStringLiteral("INSERT INTO T_Event (C_ID, C_CreationTime, C_LastModificationTime, C_DeletedFlag, "
                               "C_HasSpecialItem, C_AnniversaryType, C_LabelID, C_Color, C_Content, C_StartTime, "
                               "C_EndTime, C_WholeDayFlag, C_Priority, C_RemindType, C_RecurrencePattern, "
                               "C_CalendarID, C_Workdays, C_FirstDayOfWeek, C_ConsiderDST) VALUES (%1, 45000, "
                               "45000, 0, 0, 0, %2, 0, 'Event %1', %3, %3 + 0.04, 0, 1, 0, 0, 1, 62, 1, 1)")
                    .arg(i)
                    .arg(i % 100 + 1)
                    .arg(45100 + i));
        Exec(c, QStringLiteral("INSERT INTO T_Task (C_ID, C_CreationTime, C_LastModificationTime, C_DeletedFlag, "
                               "C_LabelID, C_Color, C_Content, C_EndTimeIsNull, C_WholeDayFlag, C_Priority, C_State, "
                               "C_CompletedFlag, C_CompletionPercent, C_RemindType, C_RecurrencePattern, "
                               "C_RecurrenceOnCompletionTime, C_CalendarID, C_Workdays, C_FirstDayOfWeek, "
                               "C_ConsiderDST) VALUES (%1, 45000, 45000, 0, %2, 0, 'Task %1', 1, 0, 1, 0, 0, 0, 0, "
                               "0, 0, 1, 62, 1, 1)")
                    .arg(i)
                    .arg((i * 7) % 100 + 1));
        for (int order = 1; order <= 2; order++)
            Exec(c, QStringLiteral("INSERT INTO T_EventAttachment VALUES (%1, %2, '/home/me/event-%1-%2.pdf', "
                                   "'Minutes %1'); INSERT INTO T_TaskAttachment VALUES (%1, %2, "
                                   "'/home/me/task-%1-%2.odt', 'Draft %1')")
                        .arg(i)
                        .arg(order));
        FileAndLink(c, EventsType, i, 32, 3);
        FileAndLink(c, TasksType, i, 33, 4);
    }
}

struct TGroup
{
    const char *name;
    QStringList tables;
    // Tables whose pages tell the group's tables apart, one leaf of each
    // damaged with the roots: of a link table, the leaf with the most
    // links of the first table's records.
    QStringList evidence;
    int recordType = 0;
};

const TGroup Groups[] = {
    {"PasswordsAndCodes", {QStringLiteral("T_Password"), QStringLiteral("T_SoftRegCode")},
     {QStringLiteral("T_InfoFolder"), QStringLiteral("T_InfoCategory"), QStringLiteral("T_InfoContact")},
     PasswordsType},
    {"Links", {QStringLiteral("T_InfoFolder"), QStringLiteral("T_InfoCategory"), QStringLiteral("T_InfoContact")},
     {QStringLiteral("T_Contact"), QStringLiteral("T_Password")}},
    {"Attachments", {QStringLiteral("T_EventAttachment"), QStringLiteral("T_TaskAttachment")},
     {QStringLiteral("T_Event"), QStringLiteral("T_Task")}},
    {"Labels", {QStringLiteral("T_EventLabel"), QStringLiteral("T_TaskLabel")},
     {QStringLiteral("T_Event"), QStringLiteral("T_Task")}},
};

// The table of a record type's records, for the links that name them.
const std::map<int, QString> RecordTables = {
    {RegCodesType, QStringLiteral("T_SoftRegCode")}, {PasswordsType, QStringLiteral("T_Password")},
    {TasksType, QStringLiteral("T_Task")},           {EventsType, QStringLiteral("T_Event")},
    {ContactsType, QStringLiteral("T_Contact")},
};

// A row as the CSV of unplaced rows writes its values, and as the test
// compares rows: every column, a blob as X'hex'.
QStringList ValueTexts(sqlite3_stmt *stmt, int first)
{
    QStringList values;
    for (int i = first; i < sqlite3_column_count(stmt); i++) {
        switch (sqlite3_column_type(stmt, i)) {
        case SQLITE_NULL: values << QString(); break;
        case SQLITE_INTEGER: values << QString::number(sqlite3_column_int64(stmt, i)); break;
        case SQLITE_FLOAT: values << QString::number(sqlite3_column_double(stmt, i), 'g', 17); break;
        case SQLITE_TEXT:
            values << QString::fromUtf8(reinterpret_cast<const char *>(sqlite3_column_text(stmt, i)));
            break;
        default: {
            const QByteArray blob(static_cast<const char *>(sqlite3_column_blob(stmt, i)),
                                  sqlite3_column_bytes(stmt, i));
            values << QStringLiteral("X'%1'").arg(QString::fromLatin1(blob.toHex().toUpper()));
        }
        }
    }
    return values;
}

// Row id → values, of every row of the table.
std::map<qint64, QStringList> Rows(TycSQLiteConnection &c, const QString &table)
{
    std::map<qint64, QStringList> rows;
    sqlite3_stmt *stmt = c.Prepare(QStringLiteral("SELECT rowid, * FROM %1").arg(table));
    while (sqlite3_step(stmt) == SQLITE_ROW)
        rows[sqlite3_column_int64(stmt, 0)] = ValueTexts(stmt, 1);
    sqlite3_finalize(stmt);
    return rows;
}

quint32 RootPage(TycSQLiteConnection &c, const QString &table)
{
    return c.OpenQuery(QStringLiteral("SELECT rootpage FROM sqlite_master WHERE name = '%1'").arg(table), ckReadOnly)
        ->GetDataSet()
        .Fields()
        .front()
        ->Value()
        .toUInt();
}

// The file's tables as the page reader sees them: per row (by row id)
// its leaf and overflow pages, and the table's leaves.
struct TTablePages
{
    std::map<qint64, std::set<quint32>> rowPages;
    std::vector<quint32> leaves;
    quint32 mostOfType = 0; // the leaf with the most rows whose first column is the type
};

TTablePages TablePages(THePageReader &reader, quint32 root, int type = -1)
{
    int most = 0;
    TTablePages pages;
    QList<quint32> stack{root};
    while (!stack.isEmpty()) {
        const quint32 number = stack.takeFirst();
        const std::optional<QByteArray> page = reader.Page(number);
        EXPECT_TRUE(page) << "page " << number << " of the intact file";
        if (!page)
            continue;
        if (THePageReader::Kind(*page, number) == THePageReader::TableInterior) {
            stack << THePageReader::Children(*page, number);
            continue;
        }
        pages.leaves.push_back(number);
        int ofType = 0;
        for (const THePageRow &row : reader.Rows(*page, number)) {
            std::set<quint32> &where = pages.rowPages[row.rowid];
            where.insert(number);
            where.insert(row.overflow.cbegin(), row.overflow.cend());
            ofType += row.values.value(0).integer == type ? 1 : 0;
        }
        if (ofType > most) {
            most = ofType;
            pages.mostOfType = number;
        }
    }
    if (pages.mostOfType == 0)
        pages.mostOfType = pages.leaves.front();
    return pages;
}

// The rows kept aside inside the repaired file: the tables, the row id and
// the values as the test compares rows.
struct TKept
{
    QStringList tables;
    qint64 rowid;
    QStringList values;
};

QString ValueText(const THePageValue &value)
{
    switch (value.kind) {
    case THePageValue::Null: return {};
    case THePageValue::Integer: return QString::number(value.integer);
    case THePageValue::Real: return QString::number(value.real, 'g', 17);
    case THePageValue::Text: return QString::fromUtf8(value.bytes);
    case THePageValue::Blob: return QStringLiteral("X'%1'").arg(QString::fromLatin1(value.bytes.toHex().toUpper()));
    }
    return {};
}

QList<TKept> KeptRows(TycSQLiteConnection &repaired)
{
    QList<TKept> kept;
    const THeUnplacedRows rows = THeLostAndFound::Read(repaired);
    for (const THeUnplacedRow &row : rows.Rows()) {
        QStringList values;
        for (const THePageValue &value : row.row.values)
            values << ValueText(value);
        kept << TKept{row.tables, row.row.rowid, values};
    }
    return kept;
}

class TwinTablesRescue : public DataFileTest, public ::testing::WithParamInterface<std::tuple<TGroup, bool>>
{
protected:
    void SetUp() override
    {
        DataFileTest::SetUp();
        const QString fresh = MakeFile(QStringLiteral("fresh.hef"), Password);
        {
            TycSQLiteConnection c;
            c.OpenForReading(fresh, Password);
            for (const THeTableDef &table : THeDataTables::Tables())
                initial[QLatin1String(table.name)] = Rows(c, QLatin1String(table.name));
        }
        intact = MakeFile(QStringLiteral("intact.hef"), Password);
        TycSQLiteConnection c;
        c.OpenDatabase(intact, Password);
        c.BeginTrans();
        FillContacts(c);
        FillPasswordsAndCodes(c);
        FillEventsAndTasks(c);
        c.CommitTrans();
        if (!std::get<1>(GetParam()))
            Exec(c, QStringLiteral("PRAGMA auto_vacuum = NONE; VACUUM"));
    }

    // Damage sets: each table's root, all the roots, all the roots with a
    // leaf of each table that tells them apart, page 1, page 1 with a root.
    std::vector<std::set<quint32>> DamageSets()
    {
        TycSQLiteConnection c;
        c.OpenForReading(intact, Password);
        THePageReader reader(intact, TycSQLiteConnection::KeyOf(Password));
        const TGroup &group = std::get<0>(GetParam());
        std::set<quint32> roots;
        std::vector<std::set<quint32>> sets;
        for (const QString &table : group.tables) {
            const quint32 root = RootPage(c, table);
            EXPECT_GT(TablePages(reader, root).leaves.size(), 1u) << table.toStdString() << " has one page";
            sets.push_back({root});
            roots.insert(root);
        }
        sets.push_back(roots);
        for (const QString &table : group.evidence) {
            std::set<quint32> withLeaf = roots;
            withLeaf.insert(TablePages(reader, RootPage(c, table), group.recordType).mostOfType);
            sets.push_back(withLeaf);
        }
        sets.push_back({1});
        sets.push_back({1, *roots.begin()});
        return sets;
    }

    void RepairAndCheck(const std::set<quint32> &damage)
    {
        const QString damaged = CopyOf(intact, FilePath(QStringLiteral("damaged.hef")));
        for (const quint32 page : damage)
            DamagePage(damaged, page);
        ASSERT_NO_THROW(dataFile.RepairDamaged(damaged, Password, damaged + QStringLiteral(".bak")));
        const THeRescueReport &report = dataFile.LastRescueReport();
        TycSQLiteConnection original;
        original.OpenForReading(intact, Password);
        TycSQLiteConnection repaired;
        repaired.OpenForReading(damaged, Password);
        const QList<TKept> kept = KeptRows(repaired);
        EXPECT_EQ(kept.size(), report.unplacedRows);
        EXPECT_EQ(report.keptRows, report.unplacedRows);
        EXPECT_EQ(QDir(dir.path()).entryList({QStringLiteral("*.csv")}), QStringList()) << "nothing leaves the file";
        THePageReader reader(intact, TycSQLiteConnection::KeyOf(Password));
        for (const QString &table : std::get<0>(GetParam()).tables) {
            SCOPED_TRACE(table.toStdString());
            const TTablePages pages = TablePages(reader, RootPage(original, table));
            CheckTable(table, Rows(original, table), Rows(repaired, table), pages, damage, kept, repaired);
        }
        for (const THeRescuedTable &table : report.tables)
            EXPECT_EQ(Scalar(repaired, QStringLiteral("SELECT count(*) FROM %1").arg(table.table)).toInt(), table.rows)
                << table.table.toStdString();
    }

    // Rows of intact pages are back, or (without a pointer map) kept
    // aside as rows of this table; no row is in the table that was not in it.
    void CheckTable(const QString &table, const std::map<qint64, QStringList> &before,
                    const std::map<qint64, QStringList> &after, const TTablePages &pages,
                    const std::set<quint32> &damage, const QList<TKept> &kept, TycSQLiteConnection &repaired)
    {
        std::set<QStringList> owned, found;
        for (const auto &[rowid, values] : before)
            owned.insert(values);
        for (const auto &[rowid, values] : initial[table])
            owned.insert(values);
        for (const auto &[rowid, values] : after) {
            found.insert(values);
            EXPECT_TRUE(owned.count(values) || IsRescuedFiling(table, values))
                << "misfiled: " << values.join(u'|').toStdString();
        }
        for (const auto &[rowid, values] : before) {
            const std::set<quint32> &where = pages.rowPages.at(rowid);
            if (std::any_of(where.cbegin(), where.cend(), [&](quint32 p) { return damage.count(p) > 0; }))
                continue;
            if (ParentLost(table, values, repaired))
                continue;
            const bool keptAside = std::any_of(kept.cbegin(), kept.cend(), [&](const TKept &k) {
                return k.rowid == rowid && k.values == values && k.tables.contains(table);
            });
            EXPECT_TRUE(found.count(values) || (!std::get<1>(GetParam()) && keptAside))
                << "lost: " << values.join(u'|').toStdString();
        }
    }

    // A link or an attachment goes with its record, which the damage took:
    // it means nothing without it.
    static bool ParentLost(const QString &table, const QStringList &values, TycSQLiteConnection &repaired)
    {
        const auto missing = [&](const QString &parent, const QString &id) {
            return !Scalar(repaired, QStringLiteral("SELECT 1 FROM %1 WHERE C_ID = %2").arg(parent, id)).isValid();
        };
        static const std::map<QString, QString> linkTargets = {
            {QStringLiteral("T_InfoFolder"), QStringLiteral("T_Folder")},
            {QStringLiteral("T_InfoCategory"), QStringLiteral("T_Category")},
            {QStringLiteral("T_InfoContact"), QStringLiteral("T_Contact")}};
        if (const auto target = linkTargets.find(table); target != linkTargets.end())
            return missing(RecordTables.at(values[0].toInt()), values[1]) || missing(target->second, values[2]);
        if (table == QLatin1String("T_EventAttachment") || table == QLatin1String("T_TaskAttachment"))
            return missing(table == QLatin1String("T_EventAttachment") ? QStringLiteral("T_Event")
                                                                       : QStringLiteral("T_Task"),
                           values[0]);
        return false;
    }

    // A record whose folder link was lost is filed in the folder of
    // rescued records, which the repair made.
    bool IsRescuedFiling(const QString &table, const QStringList &values) const
    {
        return table == QLatin1String("T_InfoFolder") && values.value(2).toInt() > 33;
    }

    QString intact;
    std::map<QString, std::map<qint64, QStringList>> initial;
};

} // namespace

TEST_P(TwinTablesRescue, RowsOfIntactPagesAreInTheirOwnTableOrKeptAside)
{
    {
        TycSQLiteConnection c;
        c.OpenForReading(intact, Password);
        EXPECT_EQ(Scalar(c, QStringLiteral("PRAGMA auto_vacuum")).toInt(), std::get<1>(GetParam()) ? 2 : 0);
    }
    for (const std::set<quint32> &damage : DamageSets()) {
        QStringList pages;
        for (const quint32 page : damage)
            pages << QString::number(page);
        SCOPED_TRACE("damaged pages " + pages.join(u',').toStdString());
        RepairAndCheck(damage);
    }
}

INSTANTIATE_TEST_SUITE_P(Damage, TwinTablesRescue, ::testing::Combine(::testing::ValuesIn(Groups), ::testing::Bool()),
                         [](const auto &info) {
                             return std::string(std::get<0>(info.param).name)
                                    + (std::get<1>(info.param) ? "WithPointerMap" : "WithoutPointerMap");
                         });

// Twins of equal count and row layout, numbered alike, filed and linked
// alike: with the pointer map's page and both roots lost, nothing in the
// file tells a leaf of one from a leaf of the other. No row goes to the
// other table, every row is in its own or kept inside the repaired file as
// one of either, and every record keeps its folder, category and contact
// links.
TEST_F(DataFileTest, EqualTwinsLosingTheMapPageAndBothRootsMisfileNothingAndKeepEveryLink)
{
    constexpr int Count = 60;
    const QString intact = MakeFile(QStringLiteral("intact.hef"), Password);
    {
        TycSQLiteConnection c;
        c.OpenDatabase(intact, Password);
        c.BeginTrans();
        FillContacts(c);
        for (int i = 1; i <= Count; i++) {
            // Values of the same kinds and lengths: a bank's and a tool's.
            for (const auto &[table, name] : {std::pair{"T_Password", "Bank"}, std::pair{"T_SoftRegCode", "Tool"}})
                Exec(c, QStringLiteral("INSERT INTO %1 VALUES (%2, 45000.5, 45001, 0, '%3 %2', 'Place %2', "
                                       "'user%2', 'account %2', 'scrambled%2', NULL)")
                            .arg(QLatin1String(table))
                            .arg(i)
                            .arg(QLatin1String(name)));
            FileAndLink(c, PasswordsType, i, 30, 1);
            FileAndLink(c, RegCodesType, i, 31, 2);
        }
        c.CommitTrans();
    }
    TycSQLiteConnection original;
    original.OpenForReading(intact, Password);
    const QString links = QStringLiteral("SELECT (SELECT count(*) FROM T_InfoFolder) || ',' || (SELECT count(*) FROM "
                                         "T_InfoCategory) || ',' || (SELECT count(*) FROM T_InfoContact)");
    const QString damaged = CopyOf(intact, FilePath(QStringLiteral("damaged.hef")));
    for (const quint32 page : {2u, RootPage(original, QStringLiteral("T_Password")),
                               RootPage(original, QStringLiteral("T_SoftRegCode"))})
        DamagePage(damaged, page);
    ASSERT_NO_THROW(dataFile.RepairDamaged(damaged, Password, damaged + QStringLiteral(".bak")));

    TycSQLiteConnection repaired;
    repaired.OpenForReading(damaged, Password);
    EXPECT_EQ(Scalar(repaired, links).toString(), Scalar(original, links).toString());
    const QList<TKept> kept = KeptRows(repaired);
    EXPECT_EQ(dataFile.LastRescueReport().keptRows, kept.size());
    for (const QString &table : {QStringLiteral("T_Password"), QStringLiteral("T_SoftRegCode")}) {
        SCOPED_TRACE(table.toStdString());
        const std::map<qint64, QStringList> before = Rows(original, table);
        const std::map<qint64, QStringList> after = Rows(repaired, table);
        for (const auto &[rowid, values] : after)
            EXPECT_TRUE(before.count(rowid) && before.at(rowid) == values) << "misfiled: " << rowid;
        for (const auto &[rowid, values] : before) {
            const bool keptAside = std::any_of(kept.cbegin(), kept.cend(), [&](const TKept &k) {
                return k.rowid == rowid && k.values == values && k.tables.contains(table);
            });
            EXPECT_TRUE(after.count(rowid) || keptAside) << "lost: " << rowid;
        }
    }

    // Damaged again, elsewhere: a second repair keeps the same rows aside,
    // once, still inside the file.
    const quint32 contactLeaf = [&] {
        THePageReader reader(damaged, TycSQLiteConnection::KeyOf(Password));
        return TablePages(reader, RootPage(repaired, QStringLiteral("T_Contact"))).leaves.back();
    }();
    repaired.CloseDatabase();
    QFile::remove(damaged + QStringLiteral(".bak"));
    DamagePage(damaged, contactLeaf);
    ASSERT_NO_THROW(dataFile.RepairDamaged(damaged, Password, damaged + QStringLiteral(".bak")));
    EXPECT_EQ(dataFile.LastRescueReport().keptRows, kept.size());
    {
        TycSQLiteConnection again;
        again.OpenForReading(damaged, Password);
        EXPECT_EQ(KeptRows(again).size(), kept.size());
    }
    EXPECT_EQ(QDir(FilePath(QString())).entryList({QStringLiteral("*.csv")}), QStringList());

    // Compacted, then its schema's page lost: the rows kept aside are still
    // found and kept once.
    dataFile.CompactAndChangePassword(damaged, Password, Password);
    QFile::remove(damaged + QStringLiteral(".bak"));
    DamagePage(damaged, 1);
    ASSERT_NO_THROW(dataFile.RepairDamaged(damaged, Password, damaged + QStringLiteral(".bak")));
    EXPECT_EQ(dataFile.LastRescueReport().keptRows, kept.size());
    EXPECT_EQ(dataFile.LastRescueReport().unplacedRows, 0);
}
