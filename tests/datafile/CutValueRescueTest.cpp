// A value whose overflow pages are lost (a file cut short, or a page of
// zeros, which the engine reads back as zeros without a word) is never
// written into the repaired file as if whole: its row is kept without it
// and counted, or counted lost. Swept over cuts at every page boundary and
// in the middle of pages, and over pages zeroed one at a time.

#include "DataFileTestSupport.h"
#include "HeDataTables.h"
#include "HePageReader.h"
#include "db/ycSQLiteDB.h"

#include <QFile>
#include <QFileInfo>

#include <sqlite3.h>

#include <map>

namespace {

const QString Password = QStringLiteral("pw");
constexpr int Notes = 30;

// A stored value by its kind and bytes, as the engine gives it back.
struct TValue
{
    int type;
    QByteArray bytes;
    bool operator==(const TValue &other) const = default;
    // What a row holds in place of a value it lost: NULL, 0, '' or X''.
    bool Empty() const { return type == SQLITE_NULL || bytes.isEmpty() || (type == SQLITE_INTEGER && bytes == "0"); }
};

using TRows = std::map<qint64, std::vector<TValue>>;

TRows Rows(TycSQLiteConnection &c, const QString &table)
{
    TRows rows;
    sqlite3_stmt *stmt = c.Prepare(QStringLiteral("SELECT rowid, * FROM %1").arg(table));
    while (sqlite3_step(stmt) == SQLITE_ROW) {
        std::vector<TValue> &values = rows[sqlite3_column_int64(stmt, 0)];
        for (int i = 1; i < sqlite3_column_count(stmt); i++) {
            const char *bytes = static_cast<const char *>(sqlite3_column_blob(stmt, i));
            values.push_back({sqlite3_column_type(stmt, i), QByteArray(bytes, sqlite3_column_bytes(stmt, i))});
        }
    }
    sqlite3_finalize(stmt);
    return rows;
}

// The tables whose rows a repair writes as it reads them: no reference of
// theirs is mended.
QStringList TablesWithoutReferences()
{
    QStringList tables;
    for (const THeTableDef &table : THeDataTables::Tables())
        if (std::none_of(table.columns.cbegin(), table.columns.cend(), [](const THeColumnDef &c) { return c.references; }))
            tables << QLatin1String(table.name);
    return tables;
}

class CutValueRescue : public DataFileTest
{
protected:
    void SetUp() override
    {
        DataFileTest::SetUp();
        intact = MakeFile(QStringLiteral("intact.hef"), Password);
        TycSQLiteConnection c;
        c.OpenDatabase(intact, Password);
        // Notes of one to four pages; the file's settings, saved last, end
        // on an overflow page at the end of the file, where a cut takes it.
        for (int i = 1; i <= Notes; i++)
            c.ExecSQL(QStringLiteral("INSERT INTO T_Note VALUES (%1, 45000.5, 45001.25, 0, 'Note %1', "
                                     "CAST(substr('%1:' || hex(randomblob(%2)), 1, %2) AS BLOB))")
                          .arg(i)
                          .arg(i % 3 == 0 ? 2500 : i % 3 == 1 ? 1200 : 100));
        c.ExecSQL(QStringLiteral("UPDATE T_FileOptions SET C_GeneralFileOptions = '<options>' || "
                                 "hex(randomblob(700)) || '</options>'"));
        for (const QString &table : TablesWithoutReferences())
            before[table] = Rows(c, table);
    }

    // Answers the rows kept without a value; every other row of the
    // repaired file is as it was.
    int RepairAndCount(const QString &damaged)
    {
        EXPECT_NO_THROW(dataFile.RepairDamaged(damaged, Password, damaged + QStringLiteral(".bak")));
        TycSQLiteConnection c;
        c.OpenForReading(damaged, Password);
        int cut = 0;
        for (const QString &table : TablesWithoutReferences()) {
            for (const auto &[rowid, values] : Rows(c, table)) {
                const auto original = before[table].find(rowid);
                if (original == before[table].end())
                    continue; // a row every new file starts with
                bool lostValue = false;
                for (size_t i = 0; i < values.size(); i++) {
                    const bool same = values[i] == original->second[i];
                    EXPECT_TRUE(same || values[i].Empty())
                        << table.toStdString() << " row " << rowid << " column " << i << " holds a wrong value";
                    lostValue = lostValue || !same;
                }
                cut += lostValue ? 1 : 0;
            }
        }
        EXPECT_EQ(dataFile.LastRescueReport().cutValues, cut);
        return cut;
    }

    QString intact;
    std::map<QString, TRows> before;
};

} // namespace

TEST_F(CutValueRescue, AFileCutAnywhereKeepsNoValueCutShort)
{
    const qint64 size = QFileInfo(intact).size();
    const qint64 pages = size / THePageReader::PageSize;
    ASSERT_GT(pages, 100);
    int cut = 0;
    // The last notes' and the settings' overflow pages are in the file's
    // last part: a cut there takes a part of a value.
    for (qint64 page = pages * 3 / 4; page < pages; page++) {
        for (const qint64 length : {page * THePageReader::PageSize, page * THePageReader::PageSize + 600}) {
            if (length % THePageReader::PageSize != 0 && page % 3 != 0)
                continue;
            SCOPED_TRACE(QStringLiteral("cut at %1 of %2").arg(length).arg(size).toStdString());
            const QString damaged = CopyOf(intact, FilePath(QStringLiteral("cut.hef")));
            ASSERT_TRUE(QFile::resize(damaged, length));
            cut += RepairAndCount(damaged);
        }
    }
    EXPECT_GT(cut, 0) << "the cuts took a part of some value";
}

TEST_F(CutValueRescue, APageOfZerosKeepsNoValueCutShort)
{
    const qint64 pages = QFileInfo(intact).size() / THePageReader::PageSize;
    int cut = 0;
    for (qint64 page = pages * 3 / 4; page <= pages; page += 2) {
        SCOPED_TRACE(QStringLiteral("page %1 zeroed").arg(page).toStdString());
        const QString damaged = CopyOf(intact, FilePath(QStringLiteral("zeroed.hef")));
        QFile file(damaged);
        ASSERT_TRUE(file.open(QIODevice::ReadWrite) && file.seek((page - 1) * THePageReader::PageSize));
        ASSERT_EQ(file.write(QByteArray(THePageReader::PageSize, '\0')), THePageReader::PageSize);
        file.close();
        cut += RepairAndCount(damaged);
    }
    EXPECT_GT(cut, 0);
}

// The settings' last page cut off: the row stays, without the settings,
// which the program then reads as never set.
TEST_F(CutValueRescue, SettingsCutShortAreKeptAsNeverSet)
{
    const QString damaged = CopyOf(intact, FilePath(QStringLiteral("cut.hef")));
    ASSERT_TRUE(QFile::resize(damaged, QFileInfo(intact).size() - THePageReader::PageSize));
    EXPECT_EQ(RepairAndCount(damaged), 1);
    TycSQLiteConnection c;
    c.OpenForReading(damaged, Password);
    EXPECT_EQ(Scalar(c, QStringLiteral("SELECT count(*) FROM T_FileOptions WHERE C_GeneralFileOptions IS NULL")).toInt(),
              1);
}
