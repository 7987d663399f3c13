/*
 * Builds the message shown after a repair from the rescue's report. CountedReport replaces the
 * report's record counts with ones queried from the repaired file, so it needs that file open.
 * Text needs only the report: it makes one line per record type found there, then adds a paragraph
 * for each kind of loss or leftover whose count is above zero. Both walk RecordTypes, which sets
 * the order of the lines, and match types to the report's entries by table name.
 */
#include "HeRepairSummary.h"

#include "HeLostAndFound.h"
#include "HeLostAndFoundExport.h"

#include "db/ycDB.h"
#include "util/ycFormat.h"
#include "ycInfoClass.h"

#include <algorithm>

namespace {

// "Contacts: 148, 3 in the Recycle Bin (2 could not be read)": the first
// number is what the type's lists show; a type the repair kept nothing of
// says so.
QString RescuedTypeLine(const QString &pluralName, const THeRescuedTable &table)
{
    QString line = pluralName + QStringLiteral(": ");
    // The row count takes in recycled records, so they are subtracted: 151 rows with 3 recycled
    // give "148, 3 in the Recycle Bin". With 0 rows and 2 lost the line reads "none rescued (2
    // could not be read)".
    line += table.rows > 0 ? QString::number(table.rows - table.recycled) : QStringLiteral("none rescued");
    if (table.recycled > 0)
        line += FormatArgs(QStringLiteral(", %d in the Recycle Bin"), table.recycled);
    if (table.lostRows > 0)
        line += FormatArgs(QStringLiteral(" (%d could not be read)"), table.lostRows);
    return line;
}

// "Passwords, Registration Codes, T_InfoFolder": what the rows kept aside
// could be, by the names the user knows where there are such.
QString KindsText(const QStringList &tables)
{
    QStringList kinds;
    for (const QString &table : tables) {
        const QList<const TInfoClass *> types = THeRepairSummary::RecordTypes();
        const auto type = std::find_if(types.cbegin(), types.cend(), [&](const TInfoClass *t) {
            return t->TableName().compare(table, Qt::CaseInsensitive) == 0;
        });
        // A table that no record type claims is listed under its raw table name, so no possible
        // origin is dropped.
        kinds << (type != types.cend() ? (*type)->GetInfoTypePluralName() : table);
    }
    return kinds.join(QStringLiteral(", "));
}

QString UnplacedRowsText(const THeRescueReport &report)
{
    QString text;
    if (report.unplacedRows > 0) {
        text = FormatArgs(QStringLiteral("\n\n%d row(s) of the damaged file could be read but not placed among the "
                                         "records"),
                          report.unplacedRows);
        if (report.conflictRows > 0)
            text += FormatArgs(QStringLiteral(" (%d of them because their table already held a row with the same id)"),
                               report.conflictRows);
        text += u'.';
    }
    // keptRows covers this repair's rows and those carried over: 7 kept with 5 unplaced now means
    // that 2 come from an earlier repair.
    const int earlier = report.keptRows - report.unplacedRows;
    if (earlier > 0)
        text += FormatArgs(QStringLiteral("\n\n%d row(s) an earlier repair kept aside are kept again."), earlier);
    if (report.keptRows == 0)
        return text;
    // The leading space continues a paragraph already begun: with keptRows above zero, either
    // unplacedRows or the difference above is positive, so text is not empty here.
    text += FormatArgs(QStringLiteral(" They are kept, encrypted like the rest, inside the repaired file, in its "
                                      "table %s"),
                       QString::fromLatin1(THeLostAndFound::TableName));
    if (!report.unplacedTables.isEmpty())
        text += FormatArgs(QStringLiteral("; they could be rows of: %s"), KindsText(report.unplacedTables));
    return text + u'.';
}

} // namespace

QList<const TInfoClass *> THeRepairSummary::RecordTypes()
{
    QList<const TInfoClass *> types;
    // A description whose class is not found is skipped, so the list holds no null pointers and
    // its callers use the types unchecked.
    for (const TInfoClassDescription &description : TInfoClass::Descriptions())
        if (const TInfoClass *type = TInfoClass::FindByClassName(QLatin1String(description.className)))
            types << type;
    return types;
}

THeRescueReport THeRepairSummary::CountedReport(THeRescueReport report, const QString &backupName,
                                                TycConnectionBase &connection)
{
    // What the repaired file holds is read from it: the message tells what
    // the user will find, whatever the rescue counted.
    if (report.backupName.isEmpty())
        report.backupName = backupName;
    for (const TInfoClass *type : RecordTypes()) {
        const QString table = type->TableName();
        // COUNT(*) includes recycled records, and the sum of their flags gives the recycled share.
        // SUM over an empty table is NULL in SQL, which IFNULL turns into 0.
        const IDataSetSourcePtr counts = connection.OpenQuery(
            QStringLiteral("SELECT COUNT(*), IFNULL(SUM(C_DeletedFlag), 0) FROM ") + table, ckReadOnly);
        const int rows = counts->GetDataSet().Fields()[0]->AsInteger();
        const int recycled = counts->GetDataSet().Fields()[1]->AsInteger();
        const auto known = std::find_if(report.tables.begin(), report.tables.end(), [&](const THeRescuedTable &t) {
            return t.table.compare(table, Qt::CaseInsensitive) == 0;
        });
        // Only the two counts are overwritten, so the number of lost rows the rescue noted stays
        // for the message. A type the rescue did not name gets an entry below, and Text then has a
        // line for it too.
        if (known != report.tables.end()) {
            known->rows = rows;
            known->recycled = recycled;
        } else {
            report.tables.append({table, rows, 0, recycled});
        }
    }
    return report;
}

QString THeRepairSummary::Text(const QString &fileName, const THeRescueReport &report)
{
    // The record tables are named after their record classes: T_Contact
    // holds the TContact records.
    QStringList lines;
    // The loop runs over the types, not over the report's tables: a table in the report that
    // belongs to no record type gets no line.
    for (const TInfoClass *type : RecordTypes())
        if (const THeRescuedTable *table = report.Table(type->TableName()))
            lines << RescuedTypeLine(type->GetInfoTypePluralName(), *table);
    if (lines.isEmpty())
        return {};
    QString text = FormatArgs(QStringLiteral("File %s was repaired. The repaired file holds these records:"),
                              fileName)
                   + u'\n' + lines.join(u'\n');
    if (report.unreadablePages > 0)
        text += FormatArgs(QStringLiteral("\n\n%d page(s) of the damaged file could not be read."),
                           report.unreadablePages);
    text += UnplacedRowsText(report);
    if (report.cutValues > 0)
        text += FormatArgs(QStringLiteral("\n\n%d record(s) are kept without a value that was cut short, as a part "
                                          "of it was on a page that could not be read."),
                           report.cutValues);
    if (report.keptCategories > 0)
        text += FormatArgs(QStringLiteral("\n\n%d lost category(ies) are kept as \"Rescued category\", with the "
                                          "records tagged with them."),
                           report.keptCategories);
    if (report.keptOrphans > 0)
        text += FormatArgs(QStringLiteral("\n\n%d record(s) whose folder was lost are filed in the folder "
                                          "\"Rescued records\"."),
                           report.keptOrphans);
    if (!report.backupName.isEmpty())
        text += FormatArgs(QStringLiteral("\n\nThe damaged file is kept unchanged as %s."), report.backupName);
    // The test is on keptRows, not unplacedRows, so the hint also appears when the only rows kept
    // aside come from an earlier repair.
    if (report.keptRows > 0)
        text += FormatArgs(QStringLiteral("\n\nTo write the rows kept aside out to a file that is not encrypted, "
                                          "choose %s on the File menu."),
                           THeLostAndFoundExport::CommandCaption());
    return text;
}

