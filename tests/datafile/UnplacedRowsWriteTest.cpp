// The rows a repair kept aside, written out on the user's request: every
// kind of value reads back as a spreadsheet shows it, a password in clear
// only where the row's tables leave no doubt that it is one, and the file
// is written whole, for its owner alone, or not at all.

#include "HeDataTables.h"
#include "HeUnplacedRows.h"
#include "db/ycScramble.h"
#include "util/ycException.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

// Text is held as UTF-8 in the same bytes field that Blob fills, so the kind alone tells the
// writer which of the two it has.
THePageValue Text(const QString &text)
{
    THePageValue value;
    value.kind = THePageValue::Text;
    value.bytes = text.toUtf8();
    return value;
}

THePageValue Blob(const QByteArray &bytes)
{
    THePageValue value;
    value.kind = THePageValue::Blob;
    value.bytes = bytes;
    return value;
}

THePageValue Integer(qint64 number)
{
    THePageValue value;
    value.kind = THePageValue::Integer;
    value.integer = number;
    return value;
}

THePageValue Real(double number)
{
    THePageValue value;
    value.kind = THePageValue::Real;
    value.real = number;
    return value;
}

// Owner bits are left out on purpose: a file's permissions ANDed with this mask give 0 exactly
// when neither its group nor others can read, write or run it.
constexpr QFile::Permissions OthersMayUse = QFile::ReadGroup | QFile::WriteGroup | QFile::ExeGroup | QFile::ReadOther
                                            | QFile::WriteOther | QFile::ExeOther;

// The comma, the quotes and the ö make the clear form need CSV quoting and UTF-8: it is written as
// "pa,ss ""wörd""". It must be defined before Scrambled, since constants in one source file are
// initialised from top to bottom.
const QString Secret = QStringLiteral("pa,ss \"wörd\"");
const QString Scrambled = TycEncryption::Encrypt(Secret, DataFileScrambleKey);
// As the CSV holds it: the scrambled form has a comma.
const QString ScrambledField = u'"' + Scrambled + u'"';

// Gives the column's place in the table definition, which is also how many values must stand
// before it in a test row. The table name must be a known one, because the definition is used at
// once; the column name is compared with its case.
int ColumnOf(const char *table, const char *column)
{
    const THeTableDef *def = THeDataTables::FindTable(QLatin1String(table));
    for (size_t i = 0; i < def->columns.size(); i++)
        if (qstrcmp(def->columns[i].name, column) == 0)
            return int(i);
    return -1;
}

struct TValueCase
{
    const char *name;
    QStringList tables;
    int column; // where the value sits in the row
    THePageValue value;
    QString written; // as the CSV field reads
};

// Googletest finds this by its name and argument types, and prints the case's name in failures
// instead of a dump of the struct's bytes.
void PrintTo(const TValueCase &c, std::ostream *out)
{
    *out << c.name;
}

class UnplacedRowsWrite : public ::testing::TestWithParam<TValueCase>
{
protected:
    // The file's lines after the byte-order mark, the header first.
    QStringList Lines(const QString &fileName)
    {
        // Splitting at CR LF alone keeps a bare line feed inside a quoted field within its line. A
        // file that ends its last row with CR LF yields one more, empty entry.
        QFile file(fileName);
        EXPECT_TRUE(file.open(QIODevice::ReadOnly));
        const QByteArray bytes = file.readAll();
        EXPECT_TRUE(bytes.startsWith("\xEF\xBB\xBF"));
        return QString::fromUtf8(bytes.mid(3)).split(QStringLiteral("\r\n"));
    }

    QTemporaryDir dir;
    // Maps a table to the columns whose text may be written in clear; T_Contact is left out, which
    // one of the cases relies on.
    THeSecretColumns secrets{{QStringLiteral("T_Password"), {QStringLiteral("C_Password")}},
                             {QStringLiteral("T_SoftRegCode"), {QStringLiteral("C_RegCode")}}};
};

TEST_P(UnplacedRowsWrite, WritesTheValueAsTheUserReadsIt)
{
    const TValueCase &c = GetParam();
    THePageRow row;
    row.rowid = 42;
    // Default values fill the places before the tested one. Each is written as an empty field, so
    // column 1 gives "17,42,,45123.25".
    for (int i = 0; i < c.column; i++)
        row.values << THePageValue{};
    row.values << c.value;
    THeUnplacedRows rows;
    rows.Add(THeUnplacedRow::KeyTaken, c.tables, 17, row);
    const QString fileName = dir.filePath(QStringLiteral("kept.csv"));
    rows.Write(fileName, secrets);
    const QStringList lines = Lines(fileName);
    // An assertion that stops the test, because the lines are indexed right below.
    ASSERT_EQ(lines.size(), 3) << lines.join(u'|').toStdString(); // header, row, and the end of the last line
    EXPECT_TRUE(lines[0].startsWith(QStringLiteral("Why kept,Could be a row of,Page,Row ID,Value 1")));
    const QString lead = QStringLiteral("its table already holds a row with its key,%1,17,42,")
                             .arg(c.tables.join(QStringLiteral(" or ")));
    // Compared as std::string so that a mismatch prints as readable text.
    EXPECT_EQ(lines[1].toStdString(), (lead + QStringLiteral(",").repeated(c.column) + c.written).toStdString());
    EXPECT_EQ(QFile::permissions(fileName) & OthersMayUse, 0);
}

// Blobs that read as UTF-8 come out as text, others as X'..' in hex. In the two-table password
// case the column's place must be secret in both tables; with T_Contact as the second candidate
// the scrambled form stays. Text that cannot be unscrambled, such as "zz", is written as it
// stands.
INSTANTIATE_TEST_SUITE_P(
    Values, UnplacedRowsWrite,
    ::testing::Values(
        TValueCase{"PlainText", {QStringLiteral("T_Note")}, 4, Text(QStringLiteral("Shop")), QStringLiteral("Shop")},
        TValueCase{"TextWithCommaQuoteAndBreak", {QStringLiteral("T_Note")}, 4,
                   Text(QStringLiteral("a, \"b\"\nc")), QStringLiteral("\"a, \"\"b\"\"\nc\"")},
        TValueCase{"Integer", {QStringLiteral("T_Note")}, 0, Integer(-7), QStringLiteral("-7")},
        TValueCase{"Real", {QStringLiteral("T_Note")}, 1, Real(45123.25), QStringLiteral("45123.25")},
        TValueCase{"BlobOfText", {QStringLiteral("T_Note")}, 5, Blob("Notes, \xC3\xA9t\xC3\xA9"),
                   QStringLiteral("\"Notes, \u00E9t\u00E9\"")},
        TValueCase{"BinaryBlob", {QStringLiteral("T_Note")}, 5, Blob(QByteArray("\x00\xFF\x10", 3)),
                   QStringLiteral("X'00FF10'")},
        TValueCase{"Password", {QStringLiteral("T_Password")}, ColumnOf("T_Password", "C_Password"),
                   Text(Scrambled), QStringLiteral("\"pa,ss \"\"wörd\"\"\"")},
        TValueCase{"PasswordOfOneOfTwoSecretTables", {QStringLiteral("T_Password"), QStringLiteral("T_SoftRegCode")},
                   ColumnOf("T_SoftRegCode", "C_RegCode"), Text(Scrambled), QStringLiteral("\"pa,ss \"\"wörd\"\"\"")},
        TValueCase{"ColumnSecretInOnlyOneOfTheTables", {QStringLiteral("T_Password"), QStringLiteral("T_Contact")},
                   ColumnOf("T_Password", "C_Password"), Text(Scrambled), ScrambledField},
        TValueCase{"SpoiltPassword", {QStringLiteral("T_Password")}, ColumnOf("T_Password", "C_Password"),
                   Text(QStringLiteral("zz")), QStringLiteral("zz")},
        TValueCase{"NotASecretColumn", {QStringLiteral("T_Password")}, ColumnOf("T_Password", "C_Title"),
                   Text(Scrambled), ScrambledField}),
    [](const auto &info) { return std::string(info.param.name); });

TEST_F(UnplacedRowsWrite, ReplacesAnOlderFileWholeAndRaisesWhereItCannotWrite)
{
    THePageRow row;
    row.values << Text(QStringLiteral("Shop"));
    THeUnplacedRows rows;
    rows.Add(THeUnplacedRow::NoTable, {}, 3, row);
    const QString fileName = dir.filePath(QStringLiteral("kept.csv"));
    {
        // The inner block closes the older file before Write replaces it.
        QFile older(fileName);
        ASSERT_TRUE(older.open(QIODevice::WriteOnly));
        older.write(QByteArray(10000, 'x'));
    }
    ASSERT_NO_THROW(rows.Write(fileName, secrets));
    // The empty table list leaves an empty field between two commas, and the row ID, never set
    // here, reads 0. value(1) gives an empty string if the line is missing, so the check fails
    // without an index error.
    EXPECT_EQ(Lines(fileName).value(1), QStringLiteral("fits no table,,3,0,Shop"));
    EXPECT_EQ(QFile::permissions(fileName) & OthersMayUse, 0);

    // The folder "gone" is never made, so the file cannot be created there.
    const QString nowhere = dir.filePath(QStringLiteral("gone/kept.csv"));
    EXPECT_THROW(rows.Write(nowhere, secrets), Exception);
    EXPECT_FALSE(QFile::exists(nowhere));
    // The listing must hold the one finished file: a helper file left behind by either write would
    // show up here.
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files), QStringList{QStringLiteral("kept.csv")});
}

} // namespace
