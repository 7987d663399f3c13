// Every file the program writes whole (a new file, a compaction, a new
// password, a repair) keeps the engine's pointer map, as its header says,
// and has its tables' and indexes' roots at the front in the order the
// repair takes them in when the schema cannot be read: the program's own
// order for what it creates, the copy's for what it copies.

#include "DataFileTestSupport.h"
#include "HePageReader.h"
#include "HeTableRoots.h"
#include "db/ycSQLiteDB.h"

#include <QFile>

#include <functional>

namespace {

const QString Password = QStringLiteral("pw");

quint32 HeaderField(const QString &fileName, int offset)
{
    THePageReader reader(fileName, TycSQLiteConnection::KeyOf(Password));
    const QByteArray page = reader.Page(1).value();
    const auto *p = reinterpret_cast<const unsigned char *>(page.constData() + offset);
    return quint32(p[0]) << 24 | quint32(p[1]) << 16 | quint32(p[2]) << 8 | quint32(p[3]);
}

struct TWriteCase
{
    const char *name;
    // Writes the file from a new one with some notes; answers its name.
    std::function<QString(DataFileTest &test, THeSQLiteDBFile &file, const QString &fileName)> write;
    bool copyOrder;
};

class PointerMapTest : public DataFileTest, public ::testing::WithParamInterface<TWriteCase>
{
};

TEST_P(PointerMapTest, FilesWrittenWholeKeepThePointerMapAndTheirRootsInOrder)
{
    const QString fileName =
        MakeFileWithNotes(QStringLiteral("notes.hef"), Password, 300, QStringLiteral("hex(randomblob(100))"));
    const QString written = GetParam().write(*this, dataFile, fileName);
    // The header's largest root page and its incremental-vacuum flag.
    EXPECT_GT(HeaderField(written, 52), 2u);
    EXPECT_EQ(HeaderField(written, 64), 1u);

    const QStringList order = GetParam().copyOrder ? THeTableRoots::CopyOrder() : THeTableRoots::ProgramOrder();
    TycSQLiteConnection c;
    c.OpenForReading(written, Password);
    const IDataSetSourcePtr roots =
        c.OpenQuery(QStringLiteral("SELECT upper(name), rootpage FROM sqlite_master ORDER BY rootpage"), ckReadOnly);
    QStringList names;
    TDataSet &rows = roots->GetDataSet();
    for (rows.First(); !rows.Eof(); rows.Next()) {
        EXPECT_EQ(rows.Fields()[1]->AsInteger(), 3 + names.size()) << rows.Fields()[0]->AsString().toStdString();
        names << rows.Fields()[0]->AsString();
    }
    EXPECT_EQ(names, order);
}

const TWriteCase WriteCases[] = {
    {"NewFile", [](DataFileTest &, THeSQLiteDBFile &, const QString &fileName) { return fileName; }, false},
    {"Compacted",
     [](DataFileTest &, THeSQLiteDBFile &file, const QString &fileName) {
         file.CompactAndChangePassword(fileName, Password, Password);
         return fileName;
     },
     true},
    {"CompactedTwice",
     [](DataFileTest &, THeSQLiteDBFile &file, const QString &fileName) {
         file.CompactAndChangePassword(fileName, Password, Password);
         file.CompactAndChangePassword(fileName, Password, Password);
         return fileName;
     },
     true},
    {"NewPassword",
     [](DataFileTest &, THeSQLiteDBFile &file, const QString &fileName) {
         file.ChangePassword(fileName, Password, QStringLiteral("new"));
         file.ChangePassword(fileName, QStringLiteral("new"), Password);
         return fileName;
     },
     true},
    {"Repaired",
     [](DataFileTest &, THeSQLiteDBFile &file, const QString &fileName) {
         DataFileTest::DamagePage(fileName, 150);
         file.RepairDamaged(fileName, Password, fileName + QStringLiteral(".bak"));
         return fileName;
     },
     false},
};

INSTANTIATE_TEST_SUITE_P(Writers, PointerMapTest, ::testing::ValuesIn(WriteCases),
                         [](const auto &info) { return std::string(info.param.name); });

} // namespace
