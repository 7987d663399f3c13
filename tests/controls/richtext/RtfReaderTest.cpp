// RTF files inserted with "Text from File...", from small fixtures.
#include "richtext/ycDBRichViewEditFrame.h"
#include "util/ycMsgBoxRecorder.h"
#include "richtext/ycRichTextDocument.h"
#include "richtext/ycRichTextFileReader.h"
#include "richtext/ycRichViewEdit.h"

#include <QTemporaryDir>
#include <QTextTable>
#include <gtest/gtest.h>

namespace {

// Sends RTF files through the frame's insert command and compares the note's text, formats, tables
// and pictures with what each file should give; plain text decoding is tested on the reader
// directly. Insert resolves a name here, against the QV_TEST_DATA directory that the build
// supplies as a string literal, and passes the path to the frame. A refused file must leave the
// note alone and report through a message box, which the fixture records. The parameterised tests
// reuse the same fixture with a table of files and expected texts.
QString Fixture(const char *name)
{
    return QStringLiteral(QV_TEST_DATA "/rtf/") + QString::fromLatin1(name);
}

class RtfInsertTest : public ::testing::Test
{
protected:
    TycDBRichViewEditFrame frame;
    // A member, so that it is in place for the whole test and a message from any insert is
    // recorded.
    TMsgBoxRecorder boxes;

    QTextDocument &Doc() { return *frame.Editor()->document(); }
    bool Insert(const char *name) { return frame.InsertTextFromFile(Fixture(name), TycTextFileType::Rtf); }

    QTextCharFormat FormatOf(const QString &text)
    {
        QTextCursor found = Doc().find(text);
        QTextCursor at(&Doc());
        // The character format at a position is that of the character before it, so one past the
        // start reads the first character of the match. At the start itself it would read whatever
        // precedes it. The text has to occur in the note, and its first occurrence counts.
        at.setPosition(found.selectionStart() + 1);
        return at.charFormat();
    }
};

} // namespace

TEST_F(RtfInsertTest, PlainTextWithFormatsAndSkippedDestinations)
{
    ASSERT_TRUE(Insert("plain.rtf"));
    const QString text = Doc().toPlainText();
    EXPECT_TRUE(text.contains(QStringLiteral("Hello bold red italic caf\u00E9"))) << text.toStdString();
    EXPECT_TRUE(text.contains(QStringLiteral("Second\u20ACline")));
    // Both strings belong to groups that describe the file and are not part of its body, so
    // neither may reach the note.
    EXPECT_FALSE(text.contains(QStringLiteral("Hidden title")));
    EXPECT_FALSE(text.contains(QStringLiteral("Writer")));
    EXPECT_EQ(FormatOf(QStringLiteral("bold")).fontWeight(), QFont::Bold);
    EXPECT_TRUE(FormatOf(QStringLiteral("red italic")).fontItalic());
    EXPECT_EQ(FormatOf(QStringLiteral("red italic")).foreground().color(), QColor(255, 0, 0));
    // RTF gives sizes in half points, so a run of 14 points is written as \fs28. Taking the number
    // as it stands would double the size.
    EXPECT_EQ(FormatOf(QStringLiteral("Hello")).fontPointSize(), 14);
    EXPECT_TRUE(Doc().find(QStringLiteral("Hello")).block().blockFormat().alignment() & Qt::AlignHCenter);
    Doc().undo(); // the insert is one step
    EXPECT_TRUE(Doc().toPlainText().isEmpty());
}

TEST_F(RtfInsertTest, ChineseCodePageAndUnicodeEscapes)
{
    ASSERT_TRUE(Insert("chinese.rtf"));
    EXPECT_EQ(Doc().toPlainText().trimmed(), QStringLiteral("\u4E2D\u6587 \u6587"));
}

TEST_F(RtfInsertTest, TablesAndPictures)
{
    ASSERT_TRUE(Insert("table.rtf"));
    QTextTable *table = nullptr;
    // Once a table is found the condition keeps it, so the first of several wins.
    for (QTextFrame *child : Doc().rootFrame()->childFrames())
        table = table ? table : qobject_cast<QTextTable *>(child);
    ASSERT_NE(table, nullptr);
    EXPECT_EQ(table->rows(), 2);
    EXPECT_EQ(table->columns(), 2);
    QTextCursor cell = table->cellAt(1, 1).firstCursorPosition();
    // Selects the cell's whole content, from its first to its last position, so stray text from a
    // neighbouring cell would show up in the comparison.
    cell.setPosition(table->cellAt(1, 1).lastCursorPosition().position(), QTextCursor::KeepAnchor);
    EXPECT_EQ(cell.selectedText().trimmed(), QStringLiteral("B2"));
    EXPECT_TRUE(Doc().toPlainText().contains(QStringLiteral("After")));

    frame.Editor()->clear();
    ASSERT_TRUE(Insert("picture.rtf"));
    QStringList images;
    // A picture may land in any paragraph, so every fragment of every block is looked at.
    for (QTextBlock block = Doc().begin(); block.isValid(); block = block.next())
        for (auto it = block.begin(); !it.atEnd(); ++it)
            if (it.fragment().charFormat().isImageFormat())
                images.append(it.fragment().charFormat().toImageFormat().name());
    ASSERT_EQ(images.size(), 1);
    // The picture must be known to the note's own store and also be decodable through the
    // document's resources.
    EXPECT_TRUE(frame.Document()->HasPicture(images.at(0)));
    EXPECT_EQ(Doc().resource(QTextDocument::ImageResource, QUrl(images.at(0))).value<QImage>().size(), QSize(4, 3));
}

TEST_F(RtfInsertTest, BrokenFilesInsertNothing)
{
    QTemporaryDir dir;
    for (const char *name : {"truncated.rtf", "nested.rtf"}) {
        // Gives each file known content to leave alone, so a partial insert would show.
        frame.Editor()->setPlainText(QStringLiteral("kept"));
        // Without this the second file could pass on the message left by the first.
        boxes.Clear();
        EXPECT_FALSE(Insert(name)) << name;
        EXPECT_EQ(boxes.LastText(), QStringLiteral("Invalid file format.")) << name;
        EXPECT_EQ(Doc().toPlainText(), QStringLiteral("kept")) << name;
    }
    // \bin and picture lengths beyond the end of the file.
    const QByteArray lies[] = {"{\\rtf1 {\\pict\\pngblip\\bin999999 x}}", "{\\rtf1 \\bin-5 x}"};
    // The first claims 999999 bytes of binary data where a few characters remain; the second gives
    // a negative length. Both must be refused, not read past the end or backwards.
    for (const QByteArray &rtf : lies) {
        QFile file(dir.filePath(QStringLiteral("lie.rtf")));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        file.write(rtf);
        // Closed first, so that the bytes are on disk when the frame reads the file.
        file.close();
        EXPECT_FALSE(frame.InsertTextFromFile(file.fileName(), TycTextFileType::Rtf)) << rtf.constData();
    }
}

struct TRtfTextCase
{
    const char *file;
    const char16_t *text; // the note's plain text after the insert
    const char16_t *bold; // the one bold run, if any
};

class RtfTextTest : public RtfInsertTest, public ::testing::WithParamInterface<TRtfTextCase>
{
};

TEST_P(RtfTextTest, KeepsEveryCharacterAndItsFormat)
{
    const TRtfTextCase &c = GetParam();
    ASSERT_TRUE(Insert(c.file));
    // Compared without trimming, so a paragraph mark at the end counts: "a b c\n" differs from "a
    // b c". toPlainText writes each paragraph break as \n.
    EXPECT_EQ(Doc().toPlainText(), QString::fromUtf16(c.text));
    if (!c.bold)
        return;
    const QString bold = QString::fromUtf16(c.bold);
    for (QTextBlock block = Doc().begin(); block.isValid(); block = block.next()) {
        for (auto it = block.begin(); !it.atEnd(); ++it) {
            const bool isBold = it.fragment().charFormat().fontWeight() == QFont::Bold;
            // Checks both directions: a fragment reading "b" must be bold, and one reading "a "
            // must not. Bold that begins too early or ends too late gives a bold fragment with
            // other text and fails.
            EXPECT_EQ(isBold, it.fragment().text() == bold) << it.fragment().text().toStdString();
        }
    }
}

INSTANTIATE_TEST_SUITE_P(
    Files, RtfTextTest,
    ::testing::Values(
        // A backslash before the line end, as macOS TextEdit writes paragraphs.
        TRtfTextCase{"line-end-break.rtf", u"one\ntwo", nullptr},
        TRtfTextCase{"line-end-break-crlf.rtf", u"one\ntwo\nthree", nullptr},
        // WordPad's bold: the text before \b is not bold, the text before \b0 is.
        TRtfTextCase{"wordpad-bold.rtf", u"a b c\n", u"b"},
        // Escapes read into one run: a surrogate pair, a tab, a code-page byte.
        TRtfTextCase{"escape-run.rtf", u"x\u4F60\t\U0001F600\u00E9y\nz", u"y"}));

TEST(TextFileEncodings, EachTypeReadsItsEncoding)
{
    // The two bytes FF FE are a byte order mark and must not appear in the text. Under AutoDetect,
    // E4 B8 AD is a complete UTF-8 sequence and gives one character, while E9 at the end of "caf"
    // begins a sequence that never follows, so the bytes are read as Ansi would read them. The
    // explicit length of 4 is needed because these literals contain zero bytes, at which the array
    // would otherwise end.
    const struct {
        QByteArray bytes;
        TycTextFileType type;
        QString text;
    } cases[] = {
        {QByteArray("h\0i\0", 4), TycTextFileType::Unicode, QStringLiteral("hi")},
        {QByteArray("\xFF\xFEh\0", 4), TycTextFileType::Unicode, QStringLiteral("h")},
        {QByteArray("\xE4\xB8\xAD"), TycTextFileType::AutoDetect, QStringLiteral("\u4E2D")},
        {QByteArray("\xFF\xFEh\0", 4), TycTextFileType::AutoDetect, QStringLiteral("h")},
        {QByteArray("caf\xE9"), TycTextFileType::AutoDetect, QStringLiteral("caf\u00E9")},
        {QByteArray("caf\xE9"), TycTextFileType::Ansi, QStringLiteral("caf\u00E9")},
        {QByteArray("\xB0\xC9"), TycTextFileType::Oem, QStringLiteral("\u2591\u2554")},
    };
    for (const auto &c : cases)
        EXPECT_EQ(TycRichTextFileReader::DecodeText(c.bytes, c.type), c.text) << int(c.type);
}
