#pragma once
// What a repair of a damaged file kept and what it could not read, for the
// message that tells the user.

#include <QList>
#include <QString>
#include <QStringList>

struct THeRescuedTable
{
    QString table;     // "T_Contact"
    int rows = 0;      // rows the repaired file holds
    int lostRows = 0;  // rows the rescue met but could not read
    int recycled = 0;  // of the rows, records in the Recycle Bin
};

struct THeRescueReport
{
    QString backupName;        // where the damaged original is kept
    QList<THeRescuedTable> tables;
    int unreadablePages = 0;   // pages of the damaged file that could not be read
    int cutValues = 0;         // rows kept without a value whose overflow pages were lost
    int keptOrphans = 0;       // records whose folder link was lost, filed in "Rescued records"
    int keptCategories = 0;    // lost categories, each kept as a placeholder "Rescued category" with its links
    int unplacedRows = 0;      // readable rows not put into the program's tables, kept aside
    int conflictRows = 0;      // of those, rows whose key their table already held
    QStringList unplacedTables; // the tables the rows kept aside could belong to
    // Rows kept aside inside the repaired file (see THeLostAndFound): this
    // repair's and those an earlier repair kept in the damaged file.
    int keptRows = 0;

    const THeRescuedTable *Table(const QString &name) const
    {
        for (const THeRescuedTable &t : tables)
            if (t.table.compare(name, Qt::CaseInsensitive) == 0)
                return &t;
        return nullptr;
    }
};
