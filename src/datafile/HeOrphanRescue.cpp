/*
 * Repairs the links between rows of an open database. Run() goes through four steps: it drops
 * links whose record is gone, makes placeholder categories for links that still need one, mends or
 * removes rows whose references point nowhere, and files records that are in no folder. The steps
 * build on each other and must keep this order. They share no state but the database itself, so
 * each one queries what the step before has left.
 */
#include "HeOrphanRescue.h"

#include "HeDataTables.h"
#include "HeLostAndFound.h"
#include "HeRecordTables.h"
#include "HeStatement.h"
#include "util/ycDateTime.h"

#include <QSet>

#include <optional>

namespace {

// Rows that belong to another row and mean nothing without it.
bool IsDependentRow(const QString &table)
{
    // Kept in capitals because the lookup turns the name into capitals; an entry in mixed case
    // would not match.
    static const QSet<QString> tables = {
        QStringLiteral("T_INFOFOLDER"),   QStringLiteral("T_INFOCATEGORY"),     QStringLiteral("T_INFOCONTACT"),
        QStringLiteral("T_CONTACTPHOTO"), QStringLiteral("T_EVENTITEM"),        QStringLiteral("T_DELETEDEVENTITEM"),
        QStringLiteral("T_EVENTATTACHMENT"), QStringLiteral("T_TASKATTACHMENT"), QStringLiteral("T_VIEWSETTING"),
    };
    return tables.contains(table.toUpper());
}

std::optional<qint64> Scalar(TycSQLiteConnection &c, const QString &sql, const QList<qint64> &values = {})
{
    THeStatement query(c, sql);
    for (int i = 0; i < sqlite3_bind_parameter_count(query); i++)
        sqlite3_bind_int64(query, i + 1, values.value(i));
    // No row and a NULL both answer nullopt, which callers can tell from a real 0.
    if (sqlite3_step(query) != SQLITE_ROW || sqlite3_column_type(query, 0) == SQLITE_NULL)
        return std::nullopt;
    return sqlite3_column_int64(query, 0);
}

QString Text(sqlite3_stmt *stmt, int column)
{
    return QString::fromUtf8(reinterpret_cast<const char *>(sqlite3_column_text(stmt, column)));
}

struct TViolation
{
    QString table;
    qint64 rowid;
    QString parent;
    QString column;
};

QList<TViolation> Violations(TycSQLiteConnection &c)
{
    // The violations are gathered before any is mended, so no row changes while the check is still
    // being stepped.
    QList<TViolation> violations;
    THeStatement check(c, QStringLiteral("PRAGMA foreign_key_check"));
    while (sqlite3_step(check) == SQLITE_ROW) {
        TViolation v{Text(check, 0), sqlite3_column_int64(check, 1), Text(check, 2), QString()};
        // The check names the foreign key only by its number within the table; foreign_key_list
        // gives the column for that number, in its fourth field.
        const int fkid = sqlite3_column_int(check, 3);
        THeStatement keys(c, QStringLiteral("PRAGMA foreign_key_list(%1)").arg(HeQuoteName(v.table)));
        while (sqlite3_step(keys) == SQLITE_ROW)
            if (sqlite3_column_int(keys, 0) == fkid)
                v.column = Text(keys, 3);
        violations << v;
    }
    return violations;
}

bool Nullable(const QString &table, const QString &column)
{
    const THeTableDef *def = THeDataTables::FindTable(table);
    // An unknown table or column counts as not nullable, so Mend() does not set it to NULL.
    if (!def)
        return false;
    for (const THeColumnDef &c : def->columns)
        if (column.compare(QLatin1String(c.name), Qt::CaseInsensitive) == 0)
            return !c.notNull && !def->primaryKey.contains(QLatin1String(c.name));
    return false;
}

std::optional<qint64> RootFolder(TycSQLiteConnection &c, qint64 typeId)
{
    return Scalar(c, QStringLiteral("SELECT C_ID FROM T_Folder WHERE C_ParentID IS NULL AND C_InfoTypeID = ?1 "
                                    "ORDER BY C_ID LIMIT 1"),
                  {typeId});
}

// Under the top folder of its type; a sibling of the same name makes it
// "Name (2)", "Name (3)"...
bool MoveFolderToTop(TycSQLiteConnection &c, qint64 rowid)
{
    const std::optional<qint64> type = Scalar(c, QStringLiteral("SELECT C_InfoTypeID FROM T_Folder WHERE rowid = ?1"), {rowid});
    const std::optional<qint64> root = type ? RootFolder(c, *type) : std::nullopt;
    if (!root)
        return false;
    // The suffix is joined to the stored name, and a failed update changes nothing, so the third
    // try for "Work" gives "Work (3)" and not "Work (2) (3)".
    THeStatement move(c, QStringLiteral("UPDATE T_Folder SET C_ParentID = ?1, C_Name = C_Name || ?2 WHERE rowid = ?3"));
    for (int n = 1; n < 1000; n++) {
        const QByteArray suffix = n == 1 ? QByteArray() : QStringLiteral(" (%1)").arg(n).toUtf8();
        sqlite3_bind_int64(move, 1, *root);
        // The empty suffix of the first try must bind as empty text: with NULL the || would make
        // the whole name NULL.
        sqlite3_bind_text(move, 2, suffix.constData(), int(suffix.size()), SQLITE_TRANSIENT);
        sqlite3_bind_int64(move, 3, rowid);
        if (move.Run())
            return true;
    }
    return false;
}

// Answers whether the row was mended or dropped.
bool Mend(TycSQLiteConnection &c, const TViolation &v)
{
    const QString table = HeQuoteName(v.table);
    // The rowid comes from the check. It need not equal C_ID, since a key declared INT is no alias
    // for it.
    const QString where = QStringLiteral(" WHERE rowid = %1").arg(v.rowid);
    const bool record = !HeRecordTypeGuid(v.table).isEmpty();
    if (IsDependentRow(v.table))
        return c.ExecSQL(QStringLiteral("DELETE FROM %1").arg(table) + where) > 0;
    if (v.parent.compare(QLatin1String("T_Calendar"), Qt::CaseInsensitive) == 0) {
        // The Gregorian calendar sorts first, then the lowest C_ID. With no calendar in the file,
        // the later steps decide.
        const std::optional<qint64> calendar = Scalar(
            c, QStringLiteral("SELECT C_ID FROM T_Calendar ORDER BY C_IsGregorianCalendar DESC, C_ID LIMIT 1"));
        if (calendar)
            return c.ExecSQL(QStringLiteral("UPDATE %1 SET %2 = %3").arg(table, HeQuoteName(v.column)).arg(*calendar)
                             + where) > 0;
    }
    // A folder that cannot be moved, for instance because its type has no top folder, goes on to
    // the steps below.
    if (v.table.compare(QLatin1String("T_Folder"), Qt::CaseInsensitive) == 0
        && v.column.compare(QLatin1String("C_ParentID"), Qt::CaseInsensitive) == 0 && MoveFolderToTop(c, v.rowid))
        return true;
    if (Nullable(v.table, v.column))
        return c.ExecSQL(QStringLiteral("UPDATE %1 SET %2 = NULL").arg(table, HeQuoteName(v.column)) + where) > 0;
    // A record is never dropped; what is no record and cannot be mended goes.
    return !record && c.ExecSQL(QStringLiteral("DELETE FROM %1").arg(table) + where) > 0;
}

std::optional<qint64> TypeId(TycSQLiteConnection &c, const char *guid)
{
    return Scalar(c, QStringLiteral("SELECT C_ID FROM T_InfoType WHERE C_InfoTypeGUID = '%1'").arg(QLatin1String(guid)));
}

std::optional<qint64> RescueFolder(TycSQLiteConnection &c, qint64 typeId)
{
    const std::optional<qint64> root = RootFolder(c, typeId);
    if (!root)
        return std::nullopt;
    const QString name = c.StrToSQL(QLatin1String(THeOrphanRescue::FolderName));
    // A folder made earlier is used again, so repeated runs do not add a second one.
    if (const std::optional<qint64> existing = Scalar(
            c, QStringLiteral("SELECT C_ID FROM T_Folder WHERE C_InfoTypeID = ?1 AND C_ParentID = ?2 AND C_Name = %1")
                   .arg(name),
            {typeId, *root}))
        return existing;
    // INT keys are not numbered by SQLite, so the next one is worked out: ids 1, 2 and 7 give 8,
    // an empty table gives 1.
    const qint64 id = Scalar(c, QStringLiteral("SELECT IFNULL(MAX(C_ID), 0) + 1 FROM T_Folder")).value_or(1);
    const qint64 order =
        Scalar(c, QStringLiteral("SELECT IFNULL(MAX(C_Order), 0) + 1 FROM T_Folder WHERE C_ParentID = ?1"), {*root})
            .value_or(1);
    const QString now = c.DateTimeToSQL(Now());
    c.ExecSQL(QStringLiteral("INSERT INTO T_Folder (C_ID, C_CreationTime, C_LastModificationTime, C_ParentID, "
                             "C_InfoTypeID, C_Order, C_Name) VALUES (%1, %2, %2, %3, %4, %5, %6)")
                  .arg(id)
                  .arg(now)
                  .arg(*root)
                  .arg(typeId)
                  .arg(order)
                  .arg(name));
    return id;
}

} // namespace

THeOrphanRescue::TResult THeOrphanRescue::Run(TycSQLiteConnection &target)
{
    TResult result;
    // A category only links of lost records named is not brought back.
    DropLinksOfLostRecords(target);
    // Categories come back before references are mended, because Mend() deletes a T_InfoCategory
    // row whose category is missing, and those rows are the evidence used here.
    result.categories = RestoreLostCategories(target);
    MendReferences(target);
    // Filing comes last, as mending can remove a record's only folder link.
    result.filed = FileUnfiledRecords(target);
    return result;
}

// A category is of one record type; its links tell which. Placeholders are
// named "Rescued category", "Rescued category (2)"... per type, as a name
// is unique within a type.
int THeOrphanRescue::RestoreLostCategories(TycSQLiteConnection &target)
{
    // The join leaves out links whose type is missing. A category linked under types 2 and 4 is
    // given to type 2, the minimum.
    THeStatement lost(target, QStringLiteral("SELECT l.C_CategoryID, MIN(l.C_InfoTypeID) FROM T_InfoCategory l "
                                             "JOIN T_InfoType t ON t.C_ID = l.C_InfoTypeID WHERE NOT EXISTS "
                                             "(SELECT 1 FROM T_Category c WHERE c.C_ID = l.C_CategoryID) "
                                             "GROUP BY l.C_CategoryID ORDER BY l.C_CategoryID"));
    // Read in full first, because the inserts below change T_Category, which the query looks at.
    QList<std::pair<qint64, qint64>> categories;
    int rc;
    while ((rc = sqlite3_step(lost)) == SQLITE_ROW)
        categories.append({sqlite3_column_int64(lost, 0), sqlite3_column_int64(lost, 1)});
    if (rc != SQLITE_DONE)
        target.RaiseError();
    THeStatement insert(target, QStringLiteral("INSERT INTO T_Category (C_ID, C_InfoTypeID, C_Name) VALUES (?1, ?2, ?3)"));
    int restored = 0;
    for (const auto &[id, type] : categories) {
        // A failed insert, for instance on a taken name, leads to the next number. Two lost
        // categories of one type thus get the plain name and the name with "(2)". One that fails
        // 999 times is left out of the count.
        for (int n = 1; n < 1000; n++) {
            const QByteArray name = (n == 1 ? QLatin1String(CategoryName)
                                            : QStringLiteral("%1 (%2)").arg(QLatin1String(CategoryName)).arg(n))
                                        .toUtf8();
            sqlite3_bind_int64(insert, 1, id);
            sqlite3_bind_int64(insert, 2, type);
            sqlite3_bind_text(insert, 3, name.constData(), int(name.size()), SQLITE_TRANSIENT);
            if (insert.Run()) {
                restored++;
                break;
            }
        }
    }
    return restored;
}

// Mending one row may leave another pointing nowhere (a dropped folder's
// links): rounds go on until a round changes nothing.
void THeOrphanRescue::MendReferences(TycSQLiteConnection &target)
{
    for (bool changed = true; changed;) {
        changed = false;
        // Mend() stands on the left of || so that it runs for each violation; the other way round,
        // the first success would skip the rest of the round. A violation that cannot be mended
        // answers false, so it does not keep the loop going.
        for (const TViolation &violation : Violations(target))
            changed = Mend(target, violation) || changed;
    }
}

// A record that was read but kept aside, as its table was in doubt, keeps
// its links: they are what files and tags it once it is put back.
void THeOrphanRescue::DropLinksOfLostRecords(TycSQLiteConnection &target)
{
    // The table is looked for first, as naming a missing one in the subquery would be an SQL
    // error.
    const bool keptAside = Scalar(target, QStringLiteral("SELECT 1 FROM sqlite_master WHERE type = 'table' AND "
                                                         "name = '%1'")
                                              .arg(QLatin1String(THeLostAndFound::TableName)))
                               .has_value();
    for (const THeRecordTable &records : HeRecordTables) {
        const std::optional<qint64> type = TypeId(target, records.typeGuid);
        if (!type)
            continue;
        // The spaces around both texts make instr() match whole names: looking for " T_Event "
        // finds it in " T_Task T_Event " but not in " T_EventItem ".
        const QString table = QLatin1String(records.table);
        // A record's key is its first column.
        const QString kept = keptAside ? QStringLiteral(" AND C_InfoID NOT IN (SELECT C_Value1 FROM %1 WHERE "
                                                        "instr(' ' || C_Tables || ' ', ' %2 ') > 0)")
                                             .arg(QLatin1String(THeLostAndFound::TableName), table)
                                       : QString();
        // C_InfoID is compared only within its C_InfoTypeID, as records of two types may have the
        // same id.
        for (const char *links : {"T_InfoFolder", "T_InfoCategory", "T_InfoContact"})
            target.ExecSQL(QStringLiteral("DELETE FROM %1 WHERE C_InfoTypeID = %2 AND C_InfoID NOT IN "
                                          "(SELECT C_ID FROM %3)")
                               .arg(QLatin1String(links))
                               .arg(*type)
                               .arg(table)
                           + kept);
    }
}

int THeOrphanRescue::FileUnfiledRecords(TycSQLiteConnection &target)
{
    int filed = 0;
    for (const THeRecordTable &records : HeRecordTables) {
        const std::optional<qint64> type = TypeId(target, records.typeGuid);
        if (!type)
            continue;
        const QString unfiled = QStringLiteral("FROM %1 WHERE C_ID NOT IN (SELECT C_InfoID FROM T_InfoFolder "
                                               "WHERE C_InfoTypeID = %2)")
                                    .arg(QLatin1String(records.table))
                                    .arg(*type);
        // Asked first, so that no rescue folder is made for a type with nothing to file.
        if (!Scalar(target, QStringLiteral("SELECT 1 ") + unfiled + QStringLiteral(" LIMIT 1")))
            continue;
        const std::optional<qint64> folder = RescueFolder(target, *type);
        // Record 12 of type 3 with rescue folder 40 becomes the row (3, 12, 40). The select
        // repeats the condition tested above, so records already in a folder get no second link.
        if (folder)
            filed += target.ExecSQL(QStringLiteral("INSERT INTO T_InfoFolder (C_InfoTypeID, C_InfoID, C_FolderID) "
                                                   "SELECT %1, C_ID, %2 ")
                                        .arg(*type)
                                        .arg(*folder)
                                    + unfiled);
    }
    return filed;
}
