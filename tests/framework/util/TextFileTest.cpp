// A file the program edits keeps every byte of the lines it leaves alone,
// and whatever it writes reads back as the text it meant: the round trip
// through the guess holds for any bytes, or the write is refused.

#include "EncodingCorpus.h"
#include "LineBreakFixtures.h"
#include "util/ycException.h"
#include "util/ycFileUtils.h"
#include "util/ycTextEncoding.h"
#include "util/ycTextFile.h"

#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <random>

namespace {

QByteArray FileBytes(const QString &fileName)
{
    QFile file(fileName);
    EXPECT_TRUE(file.open(QIODevice::ReadOnly));
    return file.readAll();
}

// Lines end at LF, CR LF or a lone CR, a last line may have none; each
// line's bytes are kept, also where they are no text.
TEST(TextFile, SplitsLinesAndKeepsTheirBytes)
{
    const struct
    {
        const char *name;
        QByteArray bytes;
        QStringList lines;
        const char *lineBreak;
        bool whole;
    } cases[] = {
        {"lf", "a=1\nb=2\n", {"a=1", "b=2"}, "\n", true},
        {"crlf_mixed", "a=1\r\nb=2\r\nc\n", {"a=1", "b=2", "c"}, "\r\n", true},
        {"no_final_break", "a\n\nb", {"a", "", "b"}, "\n", true},
        {"cr_only", "Name=Ann Lee\rCity=Paris\r", {"Name=Ann Lee", "City=Paris"}, "\r", true},
        {"lone_cr_in_crlf", "Name=Alice\rCity=Paris\r\nZip=75001\r\n", {"Name=Alice", "City=Paris", "Zip=75001"}, "\r\n", true},
        {"mixed", "Ann\rLee\nBob\r\n\r", {"Ann", "Lee", "Bob", ""}, "\r", true},
        {"utf8_mark", "\xEF\xBB\xBFk=\xC3\xA9\n", {QStringLiteral("k=é")}, "\n", true},
        {"utf16le_mark", QByteArray("\xFF\xFEk\0=\0\x0A\x4E\r\0\n\0", 12), {QStringLiteral("k=上")}, "\r\n", true},
        {"utf16le_mark_cr", QByteArray("\xFF\xFEk\0\r\0\x0A\x4E\r\0", 10), {QStringLiteral("k"), QStringLiteral("上")}, "\r", true},
        {"utf8_stray", "Stra\xC3\x9F" "e\nCaf\xE9 Am\xC3\xA9lie\n", {QStringLiteral("Straße"), QStringLiteral("Caf\uFFFD Amélie")}, "\n", false},
    };
    const TLocaleScope locale(QStringLiteral("C"));
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        const TTextFile file = TTextFile::FromBytes(c.bytes);
        QStringList lines;
        for (const TTextLine &line : file.Lines())
            lines << line.Text;
        EXPECT_EQ(lines, c.lines);
        EXPECT_EQ(file.LineBreak(), QString::fromLatin1(c.lineBreak));
        EXPECT_EQ(file.Format().Whole, c.whole);
        EXPECT_EQ(file.ToBytes().toHex(' '), c.bytes.toHex(' '));
    }
}

// A changed line in the middle, a new one at the end: the rest keep their
// bytes, a line without a break gets the file's before the new one.
TEST(TextFile, WritesChangedAndNewLinesInTheFilesFormat)
{
    const TLocaleScope locale(QStringLiteral("ru_RU"));
    const QByteArray before = TTextEncoding::Encode(QStringLiteral("Имя=Иван\r\nГород=Москва\r\nУлица=Тверская"), QStringLiteral("windows-1251"), false).value();
    TTextFile file = TTextFile::FromBytes(before);
    ASSERT_EQ(file.Format().Encoding, QStringLiteral("windows-1251"));
    file.Lines()[1].Text = QStringLiteral("Город=Казань");
    file.Lines().push_back(TTextLine(QStringLiteral("Дом=12")));
    const QByteArray expected = TTextEncoding::Encode(QStringLiteral("Имя=Иван\r\nГород=Казань\r\nУлица=Тверская\r\nДом=12\r\n"),
                                                      QStringLiteral("windows-1251"), false).value();
    EXPECT_EQ(file.ToBytes().toHex(' '), expected.toHex(' '));
}

class TextFileLineBreaks : public ::testing::TestWithParam<TLineBreakKind>
{
};

// Each line keeps the break it was read with, changed or not; a new line
// gets the break most lines have.
TEST_P(TextFileLineBreaks, EveryLineKeepsItsBreak)
{
    const TLocaleScope locale(QStringLiteral("C"));
    TTextFile file = TTextFile::FromBytes(WithLineBreaks(QStringLiteral("Name=Alice\nCity=Paris\nZip=75001\n"), GetParam()).toUtf8());
    ASSERT_EQ(file.Lines().size(), 3u);
    EXPECT_EQ(file.Lines()[1].Text, QStringLiteral("City=Paris"));
    file.Lines()[1].Text = QStringLiteral("City=Lyon");
    file.Lines().push_back(TTextLine(QStringLiteral("Street=Rue Garibaldi")));
    const QString after = QStringLiteral("Name=Alice\nCity=Lyon\nZip=75001\nStreet=Rue Garibaldi\n");
    EXPECT_EQ(file.ToBytes(), WithLineBreaks(after, GetParam()).toUtf8());
}

INSTANTIATE_TEST_SUITE_P(Kinds, TextFileLineBreaks, ::testing::ValuesIn(LineBreakKinds()),
                         [](const auto &info) { return std::string(info.param.name); });

// What a changed line may not hold, and the reason given.
TEST(TextFile, RefusesWhatTheFileCannotTake)
{
    const TLocaleScope locale(QStringLiteral("C"));
    const TTextFile stray = TTextFile::FromBytes(QByteArray("Stra\xC3\x9F" "e\nCaf\xE9 Am\xC3\xA9lie\n"));
    EXPECT_TRUE(stray.WhyNotWritable(QStringLiteral("Caf\uFFFD 2")).contains(QStringLiteral("no text in Unicode (UTF-8)")));
    EXPECT_EQ(stray.WhyNotWritable(QStringLiteral("Ελλάδα")), QString());
    const TTextFile cyrillic = TTextFile::FromBytes(
        TTextEncoding::Encode(QStringLiteral("Имя=Иван Петров\nГород=Москва, Тверская улица\nОрганизация=Северный ветер\n"),
                              QStringLiteral("windows-1251"), false).value());
    ASSERT_EQ(cyrillic.Format().Encoding, QStringLiteral("windows-1251"));
    EXPECT_EQ(cyrillic.WhyNotWritable(QStringLiteral("Имя=Ольга")), QString());
    for (const QString &twoLines : {QStringLiteral("Имя=Ольга\rГород=Омск"), QStringLiteral("Имя=Ольга\nГород=Омск")})
        EXPECT_EQ(cyrillic.WhyNotWritable(twoLines), QStringLiteral("the text holds a line break, which would make it two lines of the file"));
    EXPECT_EQ(cyrillic.WhyNotWritable(QStringLiteral("Имя=李明")), QStringLiteral("Cyrillic (Windows-1251), the file's encoding, has no \"李\""));
}

// Refused, the file keeps every byte and the error names it.
TEST(TextFile, RefusedWriteLeavesTheFile)
{
    QTemporaryDir dir;
    const QString fileName = dir.filePath(QStringLiteral("list.txt"));
    const QByteArray before = TTextEncoding::Encode(QStringLiteral("Gdańsk\nŁódź\n"), QStringLiteral("windows-1250"), false).value();
    QFile out(fileName);
    ASSERT_TRUE(out.open(QIODevice::WriteOnly) && out.write(before) == before.size());
    out.close();
    const TLocaleScope locale(QStringLiteral("pl_PL"));
    TTextFile file = TTextFile::Read(fileName);
    file.Lines().push_back(TTextLine(QStringLiteral("東京")));
    try {
        file.Write(fileName);
        ADD_FAILURE() << "wrote a letter Windows-1250 lacks";
    } catch (const Exception &error) {
        EXPECT_EQ(error.Message(), TFileUtils::CannotWriteText(fileName, QStringLiteral("Central European (Windows-1250), the file's encoding, has no \"東\"")));
    }
    EXPECT_EQ(FileBytes(fileName), before);
}

// A UTF-16 file cut short by a byte: the half character stays the file's
// last byte, and the lines written before it stay whole units, so a changed
// or new line reads back as written and the other lines keep their bytes.
TEST(TextFile, Utf16CutShortByAByteTakesNewLines)
{
    QTemporaryDir dir;
    const QString fileName = dir.filePath(QStringLiteral("list.txt"));
    const TLocaleScope locale(QStringLiteral("C"));
    for (const char *encoding : {"UTF-16LE", "UTF-16BE"}) {
        for (const bool mark : {true, false}) {
            for (const bool odd : {true, false}) {
                SCOPED_TRACE(testing::Message() << encoding << (mark ? " mark" : " no mark") << (odd ? " odd" : " even"));
                const auto encoded = [&](const QString &text) { return TTextEncoding::Encode(text, QString::fromLatin1(encoding), mark).value(); };
                // The first byte of the next letter, where the file was cut.
                const QByteArray half = odd ? TTextEncoding::Encode(QStringLiteral("E"), QString::fromLatin1(encoding), false).value().first(1) : QByteArray();
                const QByteArray before = encoded(QStringLiteral("Zofia Wąs\r\nAnn Lee\r\nJürgen Müller")) + half;
                QFile out(fileName);
                ASSERT_TRUE(out.open(QIODevice::WriteOnly) && out.write(before) == before.size());
                out.close();

                TTextFile file = TTextFile::Read(fileName);
                ASSERT_EQ(file.Format().Encoding, QString::fromLatin1(encoding));
                ASSERT_TRUE(file.Format().Sure);
                EXPECT_EQ(file.ToBytes().toHex(' '), before.toHex(' '));
                file.Lines()[1].Text = QStringLiteral("Ann Łukasik");
                file.Lines().push_back(TTextLine(QStringLiteral("Bob Brown")));
                EXPECT_NO_THROW(file.Write(fileName));

                const QByteArray after = encoded(QStringLiteral("Zofia Wąs\r\nAnn Łukasik\r\nJürgen Müller\r\nBob Brown\r\n")) + half;
                EXPECT_EQ(FileBytes(fileName).toHex(' '), after.toHex(' '));
                const TTextFile again = TTextFile::Read(fileName);
                QStringList lines;
                for (const TTextLine &line : again.Lines())
                    lines << line.Text;
                EXPECT_EQ(lines, QStringList({"Zofia Wąs", "Ann Łukasik", "Jürgen Müller", "Bob Brown"}));
            }
        }
    }
}

// Bytes of every kind a text file holds: letters of the corpus in their
// code pages, UTF-8 and UTF-16 pieces, stray high bytes, NULs and line
// breaks of both kinds.
QByteArray RandomBytes(std::mt19937 &random, const std::vector<QByteArray> &pieces)
{
    QByteArray bytes;
    const int parts = std::uniform_int_distribution<int>(1, 8)(random);
    for (int i = 0; i < parts; ++i) {
        switch (std::uniform_int_distribution<int>(0, 5)(random)) {
        case 0: bytes += pieces[std::uniform_int_distribution<size_t>(0, pieces.size() - 1)(random)]; break;
        case 1: bytes += "Name=Ann\r\n"; break;
        case 2: bytes += "\n"; break;
        case 3: bytes += char(std::uniform_int_distribution<int>(0x80, 0xFF)(random)); break;
        case 4: bytes += QByteArray(1, '\0'); break;
        default: bytes += QStringLiteral("李明 jürgen\n").toUtf8(); break;
        }
    }
    return bytes;
}

std::vector<QByteArray> CorpusPieces()
{
    std::vector<QByteArray> pieces;
    for (const TCorpusLanguage &language : CorpusLanguages())
        for (const QString &encoding : language.encodings)
            pieces.push_back(EncodedAsKept(CorpusText(language, false).section(QLatin1Char('\n'), 1, 1) + QLatin1Char('\n'), encoding));
    pieces.push_back(TTextEncoding::Encode(QStringLiteral("Имя=Иван\n"), QStringLiteral("UTF-16LE"), false).value());
    return pieces;
}

// Read, changed or not, written and read again: the text is what was
// written, or the write was refused and the file kept its bytes.
TEST(TextFileRoundTrip, ReadsBackWhatWasWrittenForAnyBytes)
{
    QTemporaryDir dir;
    const QString fileName = dir.filePath(QStringLiteral("round.txt"));
    const std::vector<QByteArray> pieces = CorpusPieces();
    std::mt19937 random(20240601);
    for (const char *locale : {"C", "zh_CN", "ru_RU"}) {
        const TLocaleScope scope(QString::fromLatin1(locale));
        for (int round = 0; round < 300; ++round) {
            const QByteArray bytes = RandomBytes(random, pieces);
            TTextFile file = TTextFile::FromBytes(bytes);
            ASSERT_EQ(file.ToBytes(), bytes) << locale << " " << bytes.toHex(' ').constData();
            if (round % 2)
                file.Lines().push_back(TTextLine(QStringLiteral("Width=800")));
            else if (!file.Lines().empty())
                file.Lines().front().Text += QStringLiteral("x");
            QFile out(fileName);
            ASSERT_TRUE(out.open(QIODevice::WriteOnly) && out.write(bytes) == bytes.size());
            out.close();
            try {
                file.Write(fileName);
            } catch (const Exception &) {
                EXPECT_EQ(FileBytes(fileName), bytes);
                continue;
            }
            EXPECT_EQ(TTextFile::Read(fileName).Text(), file.Text()) << locale << " " << bytes.toHex(' ').constData();
        }
    }
}

// The whole-text writer keeps the promise too: what it writes reads back
// through the guess as the text, or nothing is written.
TEST(TextFileRoundTrip, WholeTextWrittenReadsBackAsIs)
{
    QTemporaryDir dir;
    const QString fileName = dir.filePath(QStringLiteral("whole.txt"));
    const std::vector<QByteArray> pieces = CorpusPieces();
    std::mt19937 random(7);
    const TLocaleScope scope(QStringLiteral("C"));
    for (int round = 0; round < 300; ++round) {
        const QByteArray bytes = RandomBytes(random, pieces);
        QFile out(fileName);
        ASSERT_TRUE(out.open(QIODevice::WriteOnly) && out.write(bytes) == bytes.size());
        out.close();
        TTextFileFormat format;
        const QString text = TFileUtils::ReadTextFile(fileName, &format) + QStringLiteral("Width=800\n");
        try {
            TFileUtils::WriteTextFile(fileName, text, format);
        } catch (const Exception &) {
            EXPECT_EQ(FileBytes(fileName), bytes);
            continue;
        }
        EXPECT_EQ(TFileUtils::ReadTextFile(fileName), text) << bytes.toHex(' ').constData();
    }
}

} // namespace
