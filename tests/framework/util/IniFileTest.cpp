/*
 * Checks TycIniFile by two measures: the values it reads and the exact bytes it leaves on disk.
 * Tests work on files in a temporary folder, either copied from the fixtures or written byte by
 * byte, then change a value and compare the file with the expected bytes. By default a write is
 * saved at once; passing false to the constructor holds changes back until UpdateFile. The
 * encoding of a file without a mark is guessed partly from the locale, so tests that depend on the
 * guess set a TLocaleScope before the file is opened and keep it until the last reading.
 */
#include "EncodingCorpus.h"
#include "LineBreakFixtures.h"
#include "util/ycIniFile.h"
#include "util/ycException.h"
#include "util/ycFileUtils.h"
#include "util/ycTextEncoding.h"

#include <QFile>
#include <QStringEncoder>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

const QString DataDir = QStringLiteral(QV_TEST_DATA "/services/");

class IniFile : public ::testing::Test
{
protected:
    // Gives each test its own copy to change, so the shared fixture stays as it is. A failed copy
    // is recorded but does not stop the test.
    QString CopyFixture(const QString &name)
    {
        const QString target = dir.filePath(name);
        EXPECT_TRUE(QFile::copy(DataDir + name, target));
        // QFile::copy carries the permissions over as well, so a copy from a read-only source tree
        // could not be saved without this.
        QFile::setPermissions(target, QFile::ReadOwner | QFile::WriteOwner);
        return target;
    }
    // Opened without the Text flag, so no platform turns CRLF into LF and comparisons see the
    // bytes as stored.
    QByteArray Bytes(const QString &fileName)
    {
        QFile file(fileName);
        EXPECT_TRUE(file.open(QIODevice::ReadOnly));
        return file.readAll();
    }
    // Removed with its files when the fixture is destroyed. Each test has a fixture of its own, so
    // equal file names in two tests do not meet.
    QTemporaryDir dir;
};

TEST_F(IniFile, SectionsAndKeysIgnoreCase)
{
    TycIniFile ini(CopyFixture(QStringLiteral("Profile.ini")));
    EXPECT_EQ(ini.ReadString(QStringLiteral("GENERAL"), QStringLiteral("language"), {}), QStringLiteral("Eng"));
    EXPECT_TRUE(ini.ValueExists(QStringLiteral("url"), QStringLiteral("SUPPORTEMAIL")));
    ini.WriteString(QStringLiteral("general"), QStringLiteral("LANGUAGE"), QStringLiteral("Chs"));
    // The existing key is updated in place, keeping its spelling.
    EXPECT_EQ(ini.ReadSection(QStringLiteral("General")).first(), QStringLiteral("Language"));
    EXPECT_EQ(ini.ReadString(QStringLiteral("General"), QStringLiteral("Language"), {}), QStringLiteral("Chs"));
}

TEST_F(IniFile, ValuesAreRaw)
{
    TycIniFile ini(CopyFixture(QStringLiteral("Profile.ini")));
    const QString general = QStringLiteral("General");
    // Quotes and blanks belong to the value: nothing is unquoted, trimmed or split at commas.
    EXPECT_EQ(ini.ReadString(general, QStringLiteral("Quoted"), {}), QStringLiteral("\"  two  spaces  \""));
    EXPECT_EQ(ini.ReadString(general, QStringLiteral("Padded"), {}), QStringLiteral("  value with blanks  "));
    EXPECT_EQ(ini.ReadString(general, QStringLiteral("List"), {}), QStringLiteral("a,b,c"));
    EXPECT_EQ(ini.ReadString(general, QStringLiteral("Missing"), QStringLiteral("dflt")), QStringLiteral("dflt"));
    // A line without an equals sign is not a key, though a rewrite must still keep it.
    EXPECT_FALSE(ini.ValueExists(general, QStringLiteral("NoEquals line")));
}

TEST_F(IniFile, RewriteKeepsOrderCommentsAndUnknownLines)
{
    const QString fileName = CopyFixture(QStringLiteral("Profile.ini"));
    const QByteArray before = Bytes(fileName);
    TycIniFile ini(fileName);
    // Writing the value already stored is no change, so even an explicit UpdateFile must leave the
    // bytes equal.
    ini.WriteString(QStringLiteral("General"), QStringLiteral("List"), QStringLiteral("a,b,c")); // unchanged
    ini.UpdateFile();
    EXPECT_EQ(Bytes(fileName), before);

    ini.WriteString(QStringLiteral("General"), QStringLiteral("Added"), QStringLiteral(" x "));
    ini.WriteString(QStringLiteral("New"), QStringLiteral("Key"), QStringLiteral("1"));
    // A new key goes below the last line of its section, here one that is not a key, and ahead of
    // what follows. A new section goes to the end of the file after a blank line.
    const QString expected = QString::fromUtf8(before)
                                 .replace(QStringLiteral("NoEquals line\n"),
                                          QStringLiteral("NoEquals line\nAdded= x \n"))
                             + QStringLiteral("\n[New]\nKey=1\n");
    EXPECT_EQ(QString::fromUtf8(Bytes(fileName)), expected); // saved at once
    // A second object reads the file afresh, so this checks what is on disk and not what the first
    // object holds in memory.
    EXPECT_EQ(TycIniFile(fileName).ReadSections(),
              (QStringList{QStringLiteral("General"), QStringLiteral("URL"), QStringLiteral("New")}));
}

TEST_F(IniFile, TypedValues)
{
    TycIniFile ini(dir.filePath(QStringLiteral("typed.ini")), false);
    const QString s = QStringLiteral("S");
    // The dollar sign marks a hexadecimal number: $1F is 1 * 16 + 15 = 31.
    ini.WriteString(s, QStringLiteral("Hex"), QStringLiteral("$1F"));
    ini.WriteString(s, QStringLiteral("Bad"), QStringLiteral("12x"));
    ini.WriteString(s, QStringLiteral("Two"), QStringLiteral("2"));
    ini.WriteBool(s, QStringLiteral("Off"), false);
    ini.WriteFloat(s, QStringLiteral("F"), 0.1);
    EXPECT_EQ(ini.ReadInteger(s, QStringLiteral("Hex"), 0), 31);
    // Text that is not wholly a number gives the default, not the 12 it starts with.
    EXPECT_EQ(ini.ReadInteger(s, QStringLiteral("Bad"), 7), 7);
    EXPECT_TRUE(ini.ReadBool(s, QStringLiteral("Two"), false)); // any non-zero integer
    EXPECT_FALSE(ini.ReadBool(s, QStringLiteral("Off"), true));
    EXPECT_TRUE(ini.ReadBool(s, QStringLiteral("Missing"), true));
    // The float is stored in its short form, without digits such as 0.1000000000000000055.
    EXPECT_EQ(ini.ReadString(s, QStringLiteral("F"), {}), QStringLiteral("0.1"));
    EXPECT_DOUBLE_EQ(ini.ReadFloat(s, QStringLiteral("F"), 0), 0.1);
    // Without autoSave nothing reaches the disk until UpdateFile.
    EXPECT_FALSE(QFile::exists(ini.FileName()));
    ini.UpdateFile();
    // The key was written as Hex and is found as hex after a reload too.
    EXPECT_EQ(TycIniFile(ini.FileName()).ReadInteger(s, QStringLiteral("hex"), 0), 31);
}

TEST_F(IniFile, EraseAndDelete)
{
    TycIniFile ini(CopyFixture(QStringLiteral("Profile.ini")));
    ini.DeleteKey(QStringLiteral("general"), QStringLiteral("LIST"));
    ini.EraseSection(QStringLiteral("url"));
    TycIniFile reread(ini.FileName());
    EXPECT_FALSE(reread.ValueExists(QStringLiteral("General"), QStringLiteral("List")));
    EXPECT_FALSE(reread.SectionExists(QStringLiteral("URL")));
    // Language, Quoted and Padded remain. The line without an equals sign is not counted as a
    // value.
    EXPECT_EQ(reread.ReadSectionValues(QStringLiteral("General")).size(), 3);
}

struct EncodingCase
{
    const char *file;
    const char *section;
    const char *key;
    const char *expected;
};

class IniFileEncoding : public ::testing::TestWithParam<EncodingCase> {};

TEST_P(IniFileEncoding, DecodesByMarkThenUtf8ThenLegacy)
{
    const EncodingCase &c = GetParam();
    // The legacy fallback follows the locale, so without this the Windows-1252 file could read
    // differently on another desktop.
    const TLocaleScope locale(QStringLiteral("C"));
    // This opens the fixture itself and not a copy, with automatic saving off.
    TycIniFile ini(DataDir + QString::fromUtf8(c.file), false);
    EXPECT_EQ(ini.ReadString(QString::fromUtf8(c.section), QString::fromUtf8(c.key), {}),
              QString::fromUtf8(c.expected));
}

// In Windows-1252 é is the single byte E9, which is not valid UTF-8 before a line break, so the
// first file can only be read through the legacy step. The other two are settled by their marks.
INSTANTIATE_TEST_SUITE_P(Files, IniFileEncoding,
                         ::testing::Values(EncodingCase{"Legacy1252.ini", "General", "Name", "Café"},
                                           EncodingCase{"Utf8Bom.ini", "General", "Name", "Café"},
                                           EncodingCase{"Utf16Bom.ini", "G", "N", "é"}));

// Builds the bytes a test stores or expects. The mark is written only on request, so the result
// can also serve as a fragment to search for inside a file. An encoding that Qt has no converter
// for fails the test here, with its name in the message.
QByteArray Encoded(const QString &text, const char *encoding, bool mark = false)
{
    QStringEncoder encoder(encoding, mark ? QStringEncoder::Flag::WriteBom : QStringEncoder::Flag::Default);
    EXPECT_TRUE(encoder.isValid()) << encoding;
    return encoder.encode(text);
}

// A file is written back as it was read: its encoding, its byte-order mark
// and its line breaks, so the lines a save leaves alone keep their bytes.
TEST_F(IniFile, RewriteKeepsTheFormatItWasReadIn)
{
    const QString cyrillic = QStringLiteral("[S]\nA=Мобильный "
                                            "телефон\n");
    const QString sotovyi = QStringLiteral("Сотовый");
    const QString chinese = QStringLiteral("手机");
    // Each case adds key B to section S and gives the whole file before and after. In
    // no_final_break the last line has no break, so one must be added first: otherwise A=1 and B=2
    // would run together on one line.
    const struct
    {
        const char *name;
        QByteArray before;
        QString value; // written as B in section S
        QByteArray after;
    } cases[] = {
        {"utf8_bom_crlf", Encoded(QStringLiteral("[S]\r\nA=é\r\n"), "UTF-8", true), QStringLiteral("ü"),
         Encoded(QStringLiteral("[S]\r\nA=é\r\nB=ü\r\n"), "UTF-8", true)},
        {"utf16le_bom", Encoded(QStringLiteral("[S]\nA=é\n"), "UTF-16LE", true), chinese,
         Encoded(QStringLiteral("[S]\nA=é\nB=") + chinese + QStringLiteral("\n"), "UTF-16LE", true)},
        {"windows_1251", Encoded(cyrillic, "windows-1251"), sotovyi,
         Encoded(cyrillic + QStringLiteral("B=") + sotovyi + QStringLiteral("\n"), "windows-1251")},
        {"no_final_break", QByteArray("[S]\nA=1"), QStringLiteral("2"), QByteArray("[S]\nA=1\nB=2\n")},
    };
    // Only the Windows-1251 case and the plain ASCII one lack a mark. Fixing the locale keeps
    // their guess the same on every machine.
    const TLocaleScope locale(QStringLiteral("C"));
    for (const auto &c : cases) {
        const QString fileName = dir.filePath(QString::fromLatin1(c.name) + QStringLiteral(".ini"));
        QFile file(fileName);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(c.before);
        // Closing flushes the buffered bytes, so the file is complete before TycIniFile reads it.
        file.close();
        TycIniFile ini(fileName, false);
        ini.WriteString(QStringLiteral("S"), QStringLiteral("B"), c.value);
        ini.UpdateFile();
        // Compared as hex so that a failure shows marks, breaks and encoded letters byte by byte.
        EXPECT_EQ(Bytes(fileName).toHex(' '), c.after.toHex(' ')) << c.name;
        // The saved file is guessed anew here, so the added text must not lead the reader to
        // another encoding.
        EXPECT_EQ(TycIniFile(fileName).ReadString(QStringLiteral("S"), QStringLiteral("B"), {}), c.value) << c.name;
    }
}

// Takes the folder and Bytes from IniFile. The parameter comes through WithParamInterface because
// IniFile is already a gtest Test, and TestWithParam would bring in a second one.
class IniFileLineBreaks : public IniFile, public ::testing::WithParamInterface<TLineBreakKind>
{
};

// Every kind of line break ends a line: each key reads on its own, a
// write changes its own line only (no duplicate key, no neighbour lost)
// and every line keeps its break.
TEST_P(IniFileLineBreaks, KeysAreLinesWhateverTheBreak)
{
    // Written with plain \n; WithLineBreaks then puts in the kind under test, for the text before
    // and after alike.
    const QString before = QStringLiteral("[Contact]\nName=Alice\nCity=Paris\n[View]\nWidth=800\n");
    const QString fileName = dir.filePath(QStringLiteral("breaks.ini"));
    QFile file(fileName);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly) && file.write(WithLineBreaks(before, GetParam()).toUtf8()) > 0);
    file.close();
    const TLocaleScope locale(QStringLiteral("C"));
    TycIniFile ini(fileName);
    // If the break were not recognised, Name would swallow the City line and the list would have
    // one entry.
    EXPECT_EQ(ini.ReadSectionValues(QStringLiteral("Contact")), QStringList({"Name=Alice", "City=Paris"}));
    ini.WriteString(QStringLiteral("Contact"), QStringLiteral("Name"), QStringLiteral("Bob"));
    ini.WriteString(QStringLiteral("View"), QStringLiteral("Width"), QStringLiteral("640"));
    const QString after = QStringLiteral("[Contact]\nName=Bob\nCity=Paris\n[View]\nWidth=640\n");
    EXPECT_EQ(Bytes(fileName), WithLineBreaks(after, GetParam()).toUtf8());
}

// gtest needs a distinct name for each parameter, made of letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(Kinds, IniFileLineBreaks, ::testing::ValuesIn(LineBreakKinds()),
                         [](const auto &info) { return std::string(info.param.name); });

// A list rewritten (its section erased, its values written again) is one
// change: a value the file cannot take leaves every byte of the file and
// every value read, and a list it can take is written whole.
TEST_F(IniFile, UpdateIsWrittenWholeOrNotAtAll)
{
    const QString fileName = dir.filePath(QStringLiteral("quorvane.ini"));
    const QString stored = QStringLiteral("[General]\r\nLanguage=Русский язык\r\n[RecentFiles]\r\n"
                                          "File1=/home/иван/Контакты.hef\r\nFile2=/home/иван/Работа.hef\r\n");
    const QByteArray before = Encoded(stored, "windows-1251");
    QFile file(fileName);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly) && file.write(before) == before.size());
    file.close();
    // Must be in force before the file is opened, because the Cyrillic text carries no mark and is
    // read by guess.
    const TLocaleScope locale(QStringLiteral("ru_RU"));
    TycIniFile ini(fileName);
    const QStringList kept = ini.ReadSectionValues(QStringLiteral("RecentFiles"));
    // Update runs the erasure and all the writes as one unit. Without it, automatic saving would
    // put the emptied section on disk before the first new value was known to fit. The keys count
    // from File1.
    const auto rewrite = [&ini](const QStringList &files) {
        ini.Update([&] {
            ini.EraseSection(QStringLiteral("RecentFiles"));
            for (qsizetype i = 0; i < files.size(); ++i)
                ini.WriteString(QStringLiteral("RecentFiles"), QStringLiteral("File%1").arg(i + 1), files.at(i));
        });
    };
    // The first path fits Windows-1251 but the second holds Chinese characters, which it lacks.
    // The failure therefore comes after the erasure and one accepted write, and both must be
    // undone.
    EXPECT_THROW(rewrite({QStringLiteral("/home/иван/Дом.hef"), QStringLiteral("/home/李明/通讯录.hef")}), Exception);
    EXPECT_EQ(Bytes(fileName).toHex(' '), before.toHex(' '));
    // The object in memory has to go back as well, or a later save would write the half-finished
    // list.
    EXPECT_EQ(ini.ReadSectionValues(QStringLiteral("RecentFiles")), kept);

    rewrite({QStringLiteral("/home/иван/Дом.hef")});
    // The erased section is created again at the end, so it gains a blank line before it, with the
    // file's own CRLF. File2 is gone because the new list has one entry.
    const QString after = QStringLiteral("[General]\r\nLanguage=Русский язык\r\n\r\n[RecentFiles]\r\nFile1=/home/иван/Дом.hef\r\n");
    EXPECT_EQ(Bytes(fileName).toHex(' '), Encoded(after, "windows-1251").toHex(' '));
}

struct WriteBackCase
{
    // Also steers the test: WriteBackBytes looks at the start of the name, and the name joined to
    // the locale must be unique among the cases.
    const char *name;
    const char *encoding; // the file's
    const char *locale;
    const char *readAs; // the guess (ISO-8859-9 where Windows-1254's extra signs are absent: the same letters)
    QString text; // its last line is "Width=800", which the save changes
    QString value;
    bool written; // else refused, the file left as it was
};

// gtest finds this overload by the argument's type and uses it in failure messages.
void PrintTo(const WriteBackCase &c, std::ostream *os)
{
    *os << c.name << " in " << c.locale;
}

// For the utf8_stray cases the é of café, C3 A9 in UTF-8, becomes the lone byte E9. The rest of
// the file stays valid UTF-8, so just that line cannot be read whole. The other cases are plain
// encodings of their text.
QByteArray WriteBackBytes(const WriteBackCase &c)
{
    if (QLatin1String(c.name).startsWith(QLatin1String("utf8_stray")))
        return c.text.toUtf8().replace("caf\xC3\xA9", "caf\xE9"); // one byte of Windows-1252 in UTF-8
    return Encoded(c.text, c.encoding);
}

std::vector<WriteBackCase> WriteBackCases()
{
    const QString utf8 = QStringLiteral("[Paths]\nData=/home/李明/文档/通讯录\nHome=/home/jürgen/Dokumente\nNote=café\n[View]\nWidth=800\n");
    const QString polish = QStringLiteral("[Kontakty]\r\nNazwa=Zofia Szymańska\r\nMiasto=Gdańsk\r\nUlica=Świętojańska 37\r\n[Widok]\r\nWidth=800\r\n");
    // One letter outside ASCII: the detector reads it as ń, the C locale's
    // code page as ñ.
    const QString thin = QStringLiteral("City=Gdańsk\n[View]\nWidth=800\n");
    const QString turkish = QStringLiteral("[Kişiler]\nSon=Gaziantep Baklavacısı\nAd=Ayşe Öztürk, İzmir\n[Görünüm]\nWidth=800\n");
    const QString chinese = QStringLiteral("[通讯录]\r\n最近=北京市海淀区中关村大街27号\r\n姓名=王建国\r\n[视图]\r\nWidth=800\r\n");
    const QString russian = QStringLiteral("[Контакты]\r\nПоследний=Москва, Тверская 12\r\nИмя=Иван Петров\r\n[Вид]\r\nWidth=800\r\n");
    const QString ascii = QStringLiteral("1024");
    const QString greek = QStringLiteral("Θεσσαλονίκη ✓");
    // Whether a value is written depends on the file's encoding. Windows-1250 has the letters of
    // Łódź but no Japanese, and the Turkish code page lacks Ł and ź, so those values are refused.
    // GB18030 and UTF-16 can encode all of Unicode, so Greek text with a check mark is accepted in
    // a Chinese or Russian file.
    return {
        {"utf8_stray_byte_ascii", "UTF-8", "C", "UTF-8", utf8, ascii, true},
        {"utf8_stray_byte_ascii", "UTF-8", "zh_CN", "UTF-8", utf8, ascii, true},
        {"utf8_stray_byte_other_script", "UTF-8", "C", "UTF-8", utf8, greek, true},
        {"windows_1250_ascii", "windows-1250", "C", "windows-1250", polish, ascii, true},
        {"windows_1250_ascii", "windows-1250", "pl_PL", "windows-1250", polish, ascii, true},
        {"windows_1250_outside", "windows-1250", "C", "windows-1250", polish, QStringLiteral("Dvořák 東京"), false},
        {"windows_1250_new_letter", "windows-1250", "C", "windows-1250", polish, QStringLiteral("Łódź"), true},
        // Read in the C locale the file may be Windows-1252 too: a letter it
        // did not hold would be other bytes in the other reading; those it
        // held keep theirs.
        {"unsure_new_letter", "windows-1250", "C", "windows-1250", thin, QStringLiteral("café"), false},
        {"unsure_new_letter", "windows-1250", "pl_PL", "windows-1250", thin, QStringLiteral("café"), true},
        {"unsure_held_letter", "windows-1250", "C", "windows-1250", thin, QStringLiteral("Gdańsk Port"), true},
        {"windows_1254_ascii", "windows-1254", "C", "ISO-8859-9", turkish, ascii, true},
        {"windows_1254_outside", "windows-1254", "tr_TR", "ISO-8859-9", turkish, QStringLiteral("Łódź"), false},
        {"gb18030_ascii", "GB18030", "C", "GB18030", chinese, ascii, true},
        {"gb18030_other_script", "GB18030", "zh_CN", "GB18030", chinese, greek, true},
        {"utf16le_ascii", "UTF-16LE", "C", "UTF-16LE", russian, ascii, true},
        {"utf16le_other_script", "UTF-16LE", "ru_RU", "UTF-16LE", russian, greek, true},
    };
}

class IniWriteBack : public ::testing::TestWithParam<WriteBackCase>
{
protected:
    QTemporaryDir dir;
};

// One value changed: every other line keeps its bytes, whatever the
// guess read them as; a value the file cannot take is refused with the
// reason, and the file keeps every byte.
TEST_P(IniWriteBack, ChangesTheChangedLineOnly)
{
    const WriteBackCase &c = GetParam();
    // Stays in force for the whole test, since the guess, the first reading and the reading after
    // the save all have to happen under the same locale.
    const TLocaleScope locale(QString::fromLatin1(c.locale));
    const QByteArray before = WriteBackBytes(c);
    // Stops the test on a different guess, because the expected bytes below are built in this
    // encoding.
    ASSERT_EQ(TTextEncoding::Guess(before), QString::fromLatin1(c.readAs));
    const QString fileName = dir.filePath(QStringLiteral("quorvane.ini"));
    QFile file(fileName);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly) && file.write(before) == before.size());
    file.close();
    TycIniFile ini(fileName);
    // The section names are in the language of each text, so the one holding Width is found by its
    // place: it is the last.
    const QString section = ini.ReadSections().last();
    if (c.written) {
        EXPECT_NO_THROW(ini.WriteString(section, QStringLiteral("Width"), c.value));
    } else {
        EXPECT_THROW(ini.WriteString(section, QStringLiteral("Width"), c.value), Exception);
        // WhyNotWritable can be asked separately and must agree with the exception by giving a
        // reason.
        EXPECT_FALSE(ini.WhyNotWritable(section, QStringLiteral("Width"), c.value).isEmpty());
    }
    // The expectation is made by swapping bytes in the original and not by encoding the text
    // again, so a stray byte elsewhere stays in it. In UTF-16LE the searched text Width=800 is 18
    // bytes, two for each of its nine characters.
    QByteArray expected = before;
    if (c.written)
        expected.replace(Encoded(QStringLiteral("Width=800"), c.readAs), Encoded(QStringLiteral("Width=") + c.value, c.readAs));
    QFile after(fileName);
    ASSERT_TRUE(after.open(QIODevice::ReadOnly));
    EXPECT_EQ(after.readAll().toHex(' '), expected.toHex(' '));
    // Opens the saved file afresh: the new value must come back as written, and a refused one must
    // leave 800.
    EXPECT_EQ(TycIniFile(fileName).ReadString(section, QStringLiteral("Width"), {}),
              c.written ? c.value : QStringLiteral("800"));
}

INSTANTIATE_TEST_SUITE_P(Files, IniWriteBack, ::testing::ValuesIn(WriteBackCases()),
                         [](const auto &info) { return std::string(info.param.name) + "_" + info.param.locale; });

// A value read with a replacement character for a byte that is no text in
// the file's encoding: written back as read it is no change and the byte
// stays; a new value on its line is the user's change.
TEST_F(IniFile, LineNotReadWholeKeepsItsBytesUntilItsValueChanges)
{
    const QString fileName = dir.filePath(QStringLiteral("stray.ini"));
    // The ü in line A is valid UTF-8, while E9 followed by a line break is not, so one byte of
    // line B cannot be decoded.
    const QByteArray before = QStringLiteral("[S]\nA=Jürgen\nB=caf").toUtf8() + "\xE9" + "\nC=1\n";
    QFile file(fileName);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly) && file.write(before) == before.size());
    file.close();
    TycIniFile ini(fileName);
    const QString read = ini.ReadString(QStringLiteral("S"), QStringLiteral("B"), {});
    EXPECT_EQ(read, QStringLiteral("caf\uFFFD"));
    ini.WriteString(QStringLiteral("S"), QStringLiteral("B"), read);
    EXPECT_EQ(Bytes(fileName), before);
    // On line C the same text would be a new value holding a replacement character, so it is
    // refused. Line B accepted it only because that was what it already read as.
    EXPECT_THROW(ini.WriteString(QStringLiteral("S"), QStringLiteral("C"), read), Exception);
    ini.WriteString(QStringLiteral("S"), QStringLiteral("B"), QStringLiteral("café"));
    // The new value is stored in the file's UTF-8, so the single byte E9 gives way to C3 A9 and
    // nothing else moves.
    EXPECT_EQ(Bytes(fileName), QByteArray(before).replace("caf\xE9", QStringLiteral("café").toUtf8()));
}

TEST_F(IniFile, WritesUtf8AndReportsFailure)
{
    const QString fileName = dir.filePath(QStringLiteral("out.ini"));
    TycIniFile ini(fileName);
    ini.WriteString(QStringLiteral("名"), QStringLiteral("键"), QStringLiteral("值"));
    // A file that did not exist has no format to keep: it gets UTF-8 without a mark, \n breaks and
    // no blank line before its first section.
    EXPECT_EQ(Bytes(fileName), QStringLiteral("[名]\n键=值\n").toUtf8());

    // Opening a file in a missing folder raises nothing. The folder is not created, so the error
    // comes with the first write, which saves at once.
    TycIniFile nowhere(dir.filePath(QStringLiteral("missing/folder/x.ini")));
    EXPECT_THROW(nowhere.WriteString(QStringLiteral("S"), QStringLiteral("K"), QStringLiteral("V")), Exception);
}

} // namespace
