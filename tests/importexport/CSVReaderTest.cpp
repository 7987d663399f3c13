/*
 * Checks the CSV reader from text and from files, and the splitting and joining of comma text.
 * Tables of cases pair an input with the expected header, records or error line, and AllValues
 * flattens a reader into one list for comparison. The file tests write bytes into a temporary
 * folder under a chosen LC_ALL, because the decoding of a file without a byte-order mark is tested
 * under several locales. The line-break and encoding tests build on the same fixture.
 */
#include "LineBreakFixtures.h"
#include "TestData.h"
#include "ycCSVFileReader.h"
#include "ycCommaText.h"
#include "util/ycFileUtils.h"
#include "util/ycTextEncoding.h"

#include <QFile>
#include <QStringEncoder>
#include <QTemporaryDir>
#include <cctype>
#include <gtest/gtest.h>

namespace {

// Starts from First(), so the reader's position on entry does not matter, and leaves the reader at
// its end. Values come record by record, in field order.
QStringList AllValues(TCSVFileReader &reader)
{
    QStringList values;
    for (reader.First(); !reader.Eof(); reader.Next())
        for (int i = 0; i < reader.GetFieldCount(); ++i)
            values.append(reader.GetValue(i).toString());
    return values;
}

// The name doubles as the test's name in the generated suite, so it may hold only letters, digits
// and underscores and has to be unique within the table.
struct ReadCase
{
    const char *name;
    const char *text;
    const char *header;  // names joined by '|'
    int records;
    const char *values;  // every value joined by '|'
};

class CsvRead : public ::testing::TestWithParam<ReadCase> {};

TEST_P(CsvRead, HeaderAndValues)
{
    const ReadCase &c = GetParam();
    TCSVFileReader reader = TCSVFileReader::FromText(QString::fromUtf8(c.text));
    EXPECT_EQ(reader.FieldNames().join(QLatin1Char('|')), QString::fromUtf8(c.header));
    EXPECT_EQ(reader.GetRecordCount(), c.records);
    EXPECT_EQ(AllValues(reader).join(QLatin1Char('|')), QString::fromUtf8(c.values));
}

// Blank lines depend on the number of columns: with one column an empty line between records is a
// record with an empty value, while with two columns the empty lines after the last record are
// dropped. A trailing comma in the header makes a third, nameless field. A blank header line gives
// no fields and no records, although "1,2" follows it.
INSTANTIATE_TEST_SUITE_P(Reader, CsvRead, ::testing::Values(
    ReadCase{"two_records", "Name,Phone\r\nAnn,1\r\nBob,2\r\n", "Name|Phone", 2, "Ann|1|Bob|2"},
    ReadCase{"no_final_line_end", "Name,Phone\nAnn,1", "Name|Phone", 1, "Ann|1"},
    ReadCase{"comma_and_doubled_quote", "A,B\r\n\"x, \"\"y\"\"\",2\r\n", "A|B", 1, "x, \"y\"|2"},
    ReadCase{"crlf_in_quotes_is_lf", "A,B\r\n\"l1\r\nl2\",2\r\n", "A|B", 1, "l1\nl2|2"},
    ReadCase{"cr_in_quotes_is_lf", "A,B\r\"l1\rl2\",2\r", "A|B", 1, "l1\nl2|2"},
    ReadCase{"trailing_comma", "A,B,\r\n1,2,\r\n", "A|B|", 1, "1|2|"},
    ReadCase{"one_column_empty_line_is_a_record", "A\r\nx\r\n\r\ny\r\n", "A", 3, "x||y"},
    ReadCase{"empty_lines_after_last_record", "A,B\r\n1,2\r\n\r\n\r\n", "A|B", 1, "1|2"},
    ReadCase{"header_names_with_blanks", "First Name, Last Name ,\" Mobile\"\r\nAnn,Lee,1\r\n", "First Name|Last Name|Mobile", 1, "Ann|Lee|1"},
    ReadCase{"lone_quote_before_letter", "A\r\n\"a\"b\"\r\n", "A", 1, "a\"b"},
    ReadCase{"quote_inside_plain_value", "A\r\nab\"c\r\n", "A", 1, "ab\"c"},
    ReadCase{"blank_header_line", "   \r\n1,2\r\n", "", 0, ""},
    ReadCase{"empty_text", "", "", 0, ""}),
    [](const auto &info) { return std::string(info.param.name); });

struct BadCase
{
    const char *name;
    const char *text;
    int line;
    const char *message;
};

class CsvReadFault : public ::testing::TestWithParam<BadCase> {};

TEST_P(CsvReadFault, NamesTheLine)
{
    const BadCase &c = GetParam();
    // Caught by hand because both the line and the full message are compared.
    try {
        TCSVFileReader::FromText(QString::fromUtf8(c.text));
        FAIL() << "no error";
    } catch (const ECommaTextError &e) {
        EXPECT_EQ(e.Line(), c.line);
        EXPECT_EQ(e.Message(), QString::fromUtf8(c.message));
    }
}

INSTANTIATE_TEST_SUITE_P(Reader, CsvReadFault, ::testing::Values(
    BadCase{"value_too_few_then_too_many", "A,B\r\n1\r\n2,3,4\r\n", 2, "Line 2 has 1 values; the header has 2."},
    BadCase{"value_too_many", "A,B\r\n1,2\r\n3,4,5\r\n", 3, "Line 3 has 3 values; the header has 2."},
    BadCase{"empty_line_among_records", "A,B\r\n1,2\r\n\r\n3,4\r\n", 3, "Line 3 has 1 values; the header has 2."},
    BadCase{"line_after_multiline_value", "A,B\r\n\"x\r\ny\",1\r\n2\r\n", 4, "Line 4 has 1 values; the header has 2."},
    BadCase{"unclosed_quote", "A,B\r\n1,2\r\n\"open,3\r\n4,5\r\n", 3, "The quoted value that begins on line 3 is not closed."}),
    [](const auto &info) { return std::string(info.param.name); });

class CsvFile : public ::testing::Test
{
protected:
    // The variable belongs to the whole process, so a locale left behind would change how later
    // tests decode their files.
    void TearDown() override { qunsetenv("LC_ALL"); }
    // The desktop's locale, as the desktop sets it.
    static void SetLocale(const char *locale)
    {
        // "C" is set as it stands; any other name gets the suffix, so "de_DE" becomes
        // "de_DE.UTF-8".
        qputenv("LC_ALL", QByteArray(locale) + (QByteArray(locale) == "C" ? "" : ".UTF-8"));
    }

    // Each call overwrites the same file. The QFile closes when the function returns, so the bytes
    // are on disk before a reader opens the name.
    QString Write(const QByteArray &bytes)
    {
        const QString name = m_dir.filePath(QStringLiteral("in.csv"));
        QFile file(name);
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(bytes);
        return name;
    }

    QTemporaryDir m_dir;
};

TEST_F(CsvFile, Encodings)
{
    const QString text = QStringLiteral("Name\r\nMüller\r\n");
    QStringEncoder utf16(QStringEncoder::Utf16LE, QStringEncoder::Flag::WriteBom);
    // The last two inputs are not valid UTF-8: a lone FC byte is ü in Windows-1252, and D5 C5 C8
    // FD is 张三 in GBK. Each runs under a locale of its own region.
    const struct { QByteArray bytes; const char *locale; QString value; } cases[] = {
        {text.toUtf8(), "C", QStringLiteral("Müller")},
        {QByteArray("\xEF\xBB\xBF") + text.toUtf8(), "C", QStringLiteral("Müller")},
        {utf16.encode(text), "C", QStringLiteral("Müller")},
        {QByteArray("Name\r\nM\xFCller\r\n"), "de_DE", QStringLiteral("Müller")},
        {QByteArray("Name\r\n\xD5\xC5\xC8\xFD\r\n"), "zh_CN", QStringLiteral("张三")},
    };
    for (const auto &c : cases) {
        SetLocale(c.locale);
        TCSVFileReader reader(Write(c.bytes));
        ASSERT_EQ(reader.GetRecordCount(), 1) << c.bytes.toHex().constData();
        reader.First();
        EXPECT_EQ(reader.GetValue(0).toString(), c.value) << c.bytes.toHex().constData();
    }
}

// CsvFile is already a test class, so only the parameter interface is added; TestWithParam would
// bring in a second test base.
class CsvLineBreaks : public CsvFile, public ::testing::WithParamInterface<TLineBreakKind>
{
};

// A file as a Mac spreadsheet or a mix of editors saves it: every kind of
// break ends a record outside quotes and is LF inside them, and a fault is
// named by its own line.
TEST_P(CsvLineBreaks, EndRecordsAndAreLfInQuotes)
{
    SetLocale("C");
    // Written with LF throughout; WithLineBreaks puts in the kind under test, also inside the
    // quotes. The expected value holds LF there whatever the kind.
    const QString text = QStringLiteral("Name,City\nAnn,\"Paris\nNord\"\nBob,Lyon\nEve,Nice\n");
    TCSVFileReader reader(Write(WithLineBreaks(text, GetParam()).toUtf8()));
    EXPECT_EQ(reader.FieldNames(), QStringList({"Name", "City"}));
    EXPECT_EQ(AllValues(reader), QStringList({"Ann", "Paris\nNord", "Bob", "Lyon", "Eve", "Nice"}));
    try {
        TCSVFileReader bad(Write(WithLineBreaks(QStringLiteral("Name,City\nAnn,Paris\nBob\n"), GetParam()).toUtf8()));
        ADD_FAILURE() << "read a record without its city";
    } catch (const ECommaTextError &error) {
        EXPECT_EQ(error.Line(), 3);
    }
}

INSTANTIATE_TEST_SUITE_P(Kinds, CsvLineBreaks, ::testing::ValuesIn(LineBreakKinds()),
                         [](const auto &info) { return std::string(info.param.name); });

struct EncodingCase
{
    const char *file;
    const char *locale; // this desktop's
    const char *guess;
    const char *choice; // what the user picks when the guess is wrong
    const char *header;
    const char *value;
};

class CsvEncoding : public CsvFile, public ::testing::WithParamInterface<EncodingCase> {};

// Files from other desktops, without a byte-order mark: the guess reads
// them right, and where a short file leaves the detector unsure, the
// user's choice does.
TEST_P(CsvEncoding, ReadInTheGuessOrTheChoice)
{
    const EncodingCase &c = GetParam();
    SetLocale(c.locale);
    const QString file = QStringLiteral(QV_TEST_DATA "/import/encodings/") + QString::fromUtf8(c.file);
    // One argument lets the reader guess the encoding; the second argument below names it and
    // takes the guess's place.
    const TCSVFileReader guessed(file);
    EXPECT_EQ(guessed.Encoding(), QString::fromUtf8(c.guess));
    const TCSVFileReader chosen(file, QString::fromUtf8(c.choice));
    ASSERT_GT(chosen.GetRecordCount(), 0);
    EXPECT_EQ(chosen.GetFieldName(0), QString::fromUtf8(c.header));
    // No First() comes before this: a new reader already stands on its first record.
    EXPECT_EQ(chosen.GetValue(0).toString(), QString::fromUtf8(c.value));
    // Compared only where guess and choice agree. In the short GBK row they differ, and the
    // guessed text is expected to be wrong.
    if (guessed.Encoding() == chosen.Encoding()) {
        EXPECT_EQ(guessed.FieldNames(), chosen.FieldNames());
    }
}

INSTANTIATE_TEST_SUITE_P(Files, CsvEncoding, ::testing::Values(
    EncodingCase{"gbk.csv", "C", "GB18030", "GB18030", "姓名", "王小明"},
    EncodingCase{"big5.csv", "C", "Big5", "Big5", "姓名", "陳大文"},
    EncodingCase{"shift-jis.csv", "C", "Shift_JIS", "Shift_JIS", "氏名", "山田太郎"},
    EncodingCase{"windows-1252.csv", "zh_CN", "windows-1252", "windows-1252", "Name", "François Müller"},
    // Two Chinese characters alone: uchardet takes them for Russian in KOI8-R
    // (read in its sibling Windows-1251), and only the user's choice reads them.
    EncodingCase{"short-gbk.csv", "C", "windows-1251", "GB18030", "Name", "张三"},
    EncodingCase{"utf16le-latin.csv", "C", "UTF-16LE", "UTF-16LE", "Name", "François Müller"},
    EncodingCase{"utf16be-latin.csv", "C", "UTF-16BE", "UTF-16BE", "Name", "François Müller"},
    EncodingCase{"utf16le-chinese.csv", "zh_CN", "UTF-16LE", "UTF-16LE", "姓名", "王一"},
    EncodingCase{"utf16be-chinese.csv", "zh_CN", "UTF-16BE", "UTF-16BE", "姓名", "王一"}),
    FixtureFileCaseName());

TEST(TextEncoding, UnknownEncodingIsAnError)
{
    EXPECT_THROW(TTextEncoding::Decode("abc", QStringLiteral("no-such-code-page")), Exception);
    // The literal is in two pieces because a hex escape takes in every hex digit that follows, and
    // "abc" would become part of the last one. The byte-order mark is dropped even when the
    // encoding is named.
    EXPECT_EQ(TTextEncoding::Decode("\xEF\xBB\xBF" "abc", QStringLiteral("UTF-8")), QStringLiteral("abc"));
}

TEST_F(CsvFile, RefusesNulAndMissingFiles)
{
    // The length is given because the constructor would otherwise stop at the NUL. An octal escape
    // ends after three digits, so \000 is followed by the character 2.
    EXPECT_THROW(TCSVFileReader(Write(QByteArray("A,B\r\n1,\0002\r\n", 12))), Exception);
    EXPECT_THROW(TCSVFileReader(m_dir.filePath(QStringLiteral("missing.csv"))), Exception);
}

TEST_F(CsvFile, HugeQuotedValueReadWhole)
{
    // 50 MiB in a single quoted value, which the reader must neither cut nor split.
    const QByteArray big(50 * 1024 * 1024, 'x');
    TCSVFileReader reader(Write("Memo,Name\r\n\"" + big + "\",Ann\r\n"));
    ASSERT_EQ(reader.GetRecordCount(), 1);
    reader.First();
    EXPECT_EQ(reader.GetValue(0).toString().size(), big.size());
    EXPECT_EQ(reader.GetValue(1).toString(), QStringLiteral("Ann"));
    // An index past the last field reads as an empty value and is not an error.
    EXPECT_EQ(reader.GetValue(2).toString(), QString());
}

TEST(CommaText, SplitsOnBlanksAndJoinsQuoted)
{
    // Outside quotes a blank separates items as a comma does, and a comma with a blank after it
    // counts once: Cell Phone without quotes gives two items, with quotes one.
    const struct { const char *line; const char *items; } splits[] = {
        {"Mobile, Cell Phone,\"Mobile Phone\"", "Mobile|Cell|Phone|Mobile Phone"},
        {"A,,B", "A||B"},
        {"A,B,", "A|B|"},
        {"\"say \"\"hi\"\"\"", "say \"hi\""},
        {"  ", ""},
    };
    for (const auto &s : splits)
        EXPECT_EQ(TCommaText::Split(QString::fromUtf8(s.line)).join(QLatin1Char('|')), QString::fromUtf8(s.items)) << s.line;

    EXPECT_EQ(TCommaText::Join({QStringLiteral("Mobile"), QStringLiteral("Cell Phone"), QStringLiteral("a,b"), QStringLiteral("q\"")}),
              QStringLiteral("Mobile,\"Cell Phone\",\"a,b\",\"q\"\"\""));
    // A single empty item is written as a pair of quotes, since nothing at all would look like an
    // empty list. Between other items the commas already show it, so it stays bare.
    EXPECT_EQ(TCommaText::Join({QString()}), QStringLiteral("\"\""));
    EXPECT_EQ(TCommaText::Join({QStringLiteral("a"), QString(), QStringLiteral("b")}), QStringLiteral("a,,b"));
    // A leading blank, a quote and a comma are the characters that would break an item apart if
    // Join did not quote it.
    const QStringList round = {QStringLiteral(" Mobile"), QStringLiteral("x\"y"), QStringLiteral("Tel, home")};
    EXPECT_EQ(TCommaText::Split(TCommaText::Join(round)), round);
}

// Every pass of the reader takes at least one character: a line of n
// characters gives at most n + 1 items, whatever control characters it
// holds. A NUL once stopped the bare-item reader without being skipped.
TEST(CommaText, EveryItemTakesACharacter)
{
    // Lengths are given because several of these lines contain NULs, at which a plain C string
    // would end.
    const QByteArray lines[] = {
        QByteArray("\0", 1), QByteArray("e\0f", 3), QByteArray("\0\0,\0", 4), QByteArray("\"a\0\",\0", 6),
        QByteArray("\x01\x1f ,", 4), QByteArray(",,,", 3), QByteArray("\"", 1), QByteArray("\"\"\"", 3),
    };
    for (const QByteArray &bytes : lines) {
        const QString line = QString::fromLatin1(bytes);
        const QStringList items = TCommaText::Split(line);
        EXPECT_LE(items.size(), line.size() + 1) << bytes.toHex().constData();
    }
    // The NUL ends an item just as a separator would, and appears in neither.
    EXPECT_EQ(TCommaText::Split(QString::fromLatin1(QByteArray("e\0f", 3))), QStringList({QStringLiteral("e"), QStringLiteral("f")}));
}

} // namespace
