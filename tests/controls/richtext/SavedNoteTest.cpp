// Notes that cost Qt seconds to open, or showed other text or structure
// once saved: each opened as a note and pasted into a cell four tables
// deep, then saved and reopened three times and printed. What Qt built is
// within the bounds, and every save reads back as the same note. Their CPU
// time is measured in bench_controls_richtext.
#include "NoteHtmlInput.h"
#include "PictureBytes.h"
#include "richtext/ycDBRichViewEditFrame.h"
#include "richtext/ycRichDocContainer.h"
#include "richtext/ycRichDocumentCost.h"
#include "richtext/ycRichHtmlBounds.h"
#include "richtext/ycRichHtmlTree.h"
#include "richtext/ycRichTextDocument.h"
#include "richtext/ycRichViewPrinter.h"

#include <QApplication>
#include <QClipboard>
#include <QFile>
#include <QMimeData>
#include <QPrinter>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>
#include <QTextBlock>
#include <QTextList>
#include <QTextFrame>
#include <QTextTable>
#include <functional>
#include <gtest/gtest.h>

namespace {

using TB = TycRichHtmlBounds;

QString Nested(int depth, const QString &inner)
{
    return QStringLiteral("<table><tr><td>").repeated(depth) + inner + QStringLiteral("</td></tr></table>").repeated(depth);
}

// 4,000 selectors of one rule, its braces written as references, over
// 1,000 paragraphs: 16 KB.
QString ReferencedBraces()
{
    return QStringLiteral("<style>") + QStringLiteral("*,").repeated(4000) +
        QStringLiteral("*&#123;color:red&#125;</style>") + QStringLiteral("<p>x</p>").repeated(1000);
}

// 1,999 selectors, one short of the old limit, over 11,000 elements: 92 KB.
QString ManySelectors()
{
    QStringList selectors;
    for (int i = 0; i < 1999; ++i)
        selectors << QStringLiteral("*");
    return QStringLiteral("<style>") + selectors.join(u',') + QStringLiteral("{color:red}</style>") +
        QStringLiteral("<i>x</i>").repeated(11000);
}

// Eight tables deep, the innermost of 100 columns of words: 61 KB within
// every bound on tables and elements.
QString WideEightDeep()
{
    const QString cell = QStringLiteral("<td>") + QStringLiteral("word ").repeated(120) + QStringLiteral("</td>");
    return Nested(7, QStringLiteral("<table><tr>") + cell.repeated(100) + QStringLiteral("</tr></table>"));
}

// Each table's first cell spans its three rows and holds the next table.
QString NestedRowSpans(int depth)
{
    if (depth == 0)
        return QStringLiteral("q");
    return QStringLiteral("<table><tr><td rowspan=\"3\">") + NestedRowSpans(depth - 1) +
        QStringLiteral("</td><td>q</td></tr><tr><td>q</td></tr><tr><td>q</td></tr></table>");
}

QString NamelessTagInARow()
{
    return QStringLiteral("<table><tr><td>a</td></tr><tr><>b</tr></table><p>after</p>"
                          "<table><tr><td>c</td><>d</tr></table>end");
}

// Text right after a table holding U+FFFC, which the save writes from a
// copy of the note.
QString ObjectCharacterAfterATable()
{
    return QStringLiteral("<table><tr><td>a</td></tr></table>x&#xfffc;y<table><tr><td></td></tr></table><p>z</p>");
}

// The HTML Qt writes of text holding controls of C0 and C1, NUL, DEL and a
// noncharacter, as a note whose body was such text is saved.
QString ControlCharacters()
{
    QTextDocument document;
    document.setPlainText(QStringLiteral("a") + QChar(0x1B) + QChar(0xCF) + QChar(0x9D) + QStringLiteral("b") + QChar(0) +
                          QChar(0x7F) + QChar(0x90) + QChar(0x0F) + QChar(0xFDD0) + QStringLiteral("c"));
    return document.toHtml();
}

// A table of collapsed borders, each cell a bare start tag and a letter:
// 40 KB of 8,000 cells, a few hundred more than the budget affords.
constexpr int kBareCells = 8000;

QString CollapsedBareCells()
{
    const QString start = QStringLiteral("<table border=\"1\" style=\"border-collapse:collapse\">");
    return start + (QStringLiteral("<tr>") + QStringLiteral("<td>x").repeated(10)).repeated(kBareCells / 10);
}

// Items of one list and pictures of one paragraph, past what Qt reads in
// time when they run to 100 KB.
QString LongList()
{
    return QStringLiteral("<ol>") + QStringLiteral("<li>item").repeated(2500) + QStringLiteral("</ol>");
}

QString PicturesInAParagraph()
{
    return QStringLiteral("<p>words <b>") + QStringLiteral("<img src=\"qvpic:none\">").repeated(500) +
        QStringLiteral("</b> more words</p>");
}

// Qt's reader puts inline text after an <hr> and a space into the rule's
// own block, whose text its writer drops (met in a page of web documentation).
QString TextOnARule()
{
    return QStringLiteral("<p>before</p><hr>  <details open><summary>Table of contents</summary>"
                          "<ul><li>Path</li></ul></details><p>after</p>");
}

// Qt's writer opens an item for a rule in a list and never closes it.
QString RuleInAList()
{
    return QStringLiteral("<p>before</p><ul><li>one</li><li><hr>two</li></ul><p>after</p>");
}

// List items inside a wrapper, which Qt makes items of the list around it:
// 19,000 in a <div>, 95 KB, and 15,000 in a <b>.
QString WrappedListItems()
{
    return QStringLiteral("<ol><div>") + QStringLiteral("<li>x").repeated(19000) + QStringLiteral("</div></ol>");
}

QString BoldWrappedListItems()
{
    return QStringLiteral("<ul><b>") + QStringLiteral("<li>x").repeated(15000) + QStringLiteral("</b></ul>");
}

// 20,000 selectors of a class, and a paragraph whose class of 36 KB names
// other classes and that one: 96 KB.
QString LongClassAgainstClassSelectors()
{
    return QStringLiteral("<style>") + QStringLiteral(".q,").repeated(19999) + QStringLiteral(".q{color:red}</style>") +
        QStringLiteral("<p class=\"") + QStringLiteral("a ").repeated(18000) + QStringLiteral("q\">x</p>");
}

QString DataUriPicture()
{
    return QStringLiteral("<p>before <img src=\"data:image/png;base64,") +
        QString::fromLatin1(PngBytes(Qt::darkCyan).toBase64()) + QStringLiteral("\"> after</p>");
}

// More pictures in one item than a paragraph takes, and text after them.
QString PicturesInAListItem()
{
    return QStringLiteral("<ol><li>first</li><li>words <b>") + QStringLiteral("<img src=\"qvpic:none\">").repeated(500) +
        QStringLiteral("</b> more words</li><li>last</li></ol>");
}

int PicturesIn(const QTextBlock &block)
{
    int pictures = 0;
    for (auto it = block.begin(); !it.atEnd(); ++it)
        pictures += it.fragment().charFormat().isImageFormat() ? it.fragment().length() : 0;
    return pictures;
}

// The item's pictures and text stay with it: in its block, or in blocks
// right after it, at the list's indent and in no list, as Qt keeps the
// further paragraphs of an item; the next item follows them.
void KeepsItsPicturesInItsItem(const QTextDocument &document)
{
    const QTextBlock item = document.find(QStringLiteral("words")).block();
    const QTextList *list = item.textList();
    ASSERT_NE(list, nullptr);
    int pictures = PicturesIn(item);
    QTextBlock block = item.next();
    for (; block.isValid() && !block.textList(); block = block.next()) {
        EXPECT_EQ(block.blockFormat().indent(), list->format().indent());
        pictures += PicturesIn(block);
    }
    EXPECT_EQ(pictures, 500);
    EXPECT_TRUE(block.previous().text().endsWith(QStringLiteral(" more words"))) << block.previous().text().toStdString();
    ASSERT_TRUE(block.isValid());
    EXPECT_EQ(block.text(), QStringLiteral("last"));
    EXPECT_EQ(block.textList(), list);
    EXPECT_EQ(list->itemNumber(block), list->itemNumber(item) + 1);
}

// The picture is one of the note's own, which its save keeps.
void KeepsThePictureAsTheNotes(const QTextDocument &document)
{
    QStringList names;
    for (QTextBlock block = document.begin(); block.isValid(); block = block.next()) {
        for (auto it = block.begin(); !it.atEnd(); ++it) {
            if (it.fragment().charFormat().isImageFormat())
                names << it.fragment().charFormat().toImageFormat().name();
        }
    }
    ASSERT_EQ(names.size(), 1);
    const auto &note = dynamic_cast<const TycRichTextDocument &>(document);
    EXPECT_TRUE(note.HasPicture(names.first())) << names.first().left(40).toStdString();
    EXPECT_EQ(TycRichDocContainer::Read(note.SaveBlob()).Pictures.size(), 1);
}

struct TNoteCase
{
    const char *name;
    std::function<QString()> html;
    // What else holds of the note as opened and after each save.
    std::function<void(const QTextDocument &)> check = {};
};

enum class TPut { Open, PasteFourDeep };

// Tables within tables, at most.
int TableDepth(const QTextFrame &frame)
{
    int inner = 0;
    for (const QTextFrame *child : frame.childFrames())
        inner = std::max(inner, TableDepth(*child));
    return inner + (qobject_cast<const QTextTable *>(&frame) ? 1 : 0);
}

// A block's length, and its item of a list.
QString BlockShape(const QTextBlock &block)
{
    QString shape = QStringLiteral("b%1").arg(block.length());
    if (const QTextList *list = block.textList())
        shape += QStringLiteral("l%1.%2").arg(list->format().indent()).arg(list->itemNumber(block));
    return shape + u' ';
}

// The tables with their spans, and the blocks and text of every frame.
QString Shape(const QTextFrame &frame)
{
    QString shape;
    if (const auto *table = qobject_cast<const QTextTable *>(&frame)) {
        shape += QStringLiteral("T%1x%2").arg(table->rows()).arg(table->columns());
        for (int row = 0; row < table->rows(); ++row) {
            for (int column = 0; column < table->columns(); ++column) {
                const QTextTableCell cell = table->cellAt(row, column);
                if (cell.row() == row && cell.column() == column && (cell.rowSpan() > 1 || cell.columnSpan() > 1))
                    shape += QStringLiteral("(%1,%2:%3x%4)").arg(row).arg(column).arg(cell.rowSpan()).arg(cell.columnSpan());
            }
        }
    }
    shape += u'[';
    for (auto it = frame.begin(); !it.atEnd(); ++it)
        shape += it.currentFrame() ? Shape(*it.currentFrame()) : BlockShape(it.currentBlock());
    return shape + u']';
}

int MostListItems(const QTextDocument &document)
{
    int most = 0;
    for (QTextBlock block = document.begin(); block.isValid(); block = block.next()) {
        if (const QTextList *list = block.textList())
            most = std::max(most, list->count());
    }
    return most;
}

int MostBlockPictures(const QTextDocument &document)
{
    int most = 0;
    for (QTextBlock block = document.begin(); block.isValid(); block = block.next()) {
        int pictures = 0;
        for (auto it = block.begin(); !it.atEnd(); ++it)
            pictures += it.fragment().charFormat().isImageFormat() ? it.fragment().length() : 0;
        most = std::max(most, pictures);
    }
    return most;
}

QString Note(const QTextDocument &document)
{
    return Shape(*document.rootFrame()) + u'|' + document.toRawText();
}

class SavedNote : public ::testing::TestWithParam<std::tuple<TNoteCase, TPut>>
{
protected:
    TycDBRichViewEditFrame frame;
    QTemporaryDir dir;

    void Put(const QString &html)
    {
        if (std::get<1>(GetParam()) == TPut::Open) {
            OpenAsStoredNote(frame, html);
            return;
        }
        OpenAsStoredNote(frame, Nested(4, QStringLiteral("cell")));
        const QTextFrame *innermost = frame.Editor()->document()->rootFrame();
        while (!innermost->childFrames().isEmpty())
            innermost = innermost->childFrames().first();
        frame.Editor()->setTextCursor(qobject_cast<const QTextTable *>(innermost)->cellAt(0, 0).lastCursorPosition());
        PasteHtml(frame, html);
    }

    int Print()
    {
        QPrinter printer(QPrinter::HighResolution);
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(dir.filePath(QStringLiteral("note.pdf")));
        return TycRichViewPrinter::PrintTo(*frame.Editor()->document(), printer);
    }
};

std::string NameOf(const ::testing::TestParamInfo<std::tuple<TNoteCase, TPut>> &info)
{
    return std::string(std::get<0>(info.param).name) + (std::get<1>(info.param) == TPut::Open ? "_opened" : "_pasted");
}

} // namespace

TEST_P(SavedNote, IsBoundedAndReadsBackAsItWasThroughThreeSaves)
{
    Put(std::get<0>(GetParam()).html());
    ASSERT_FALSE(HasFatalFailure());
    const QTextDocument &document = *frame.Editor()->document();
    EXPECT_LE(TycRichDocumentCost::Of(document), TB::MaxTableCost);
    EXPECT_LE(TableDepth(*document.rootFrame()), TB::MaxTableDepth);
    EXPECT_LE(MostListItems(document), TB::MaxListItems);
    EXPECT_LE(MostBlockPictures(document), TB::MaxBlockPictures);
    const auto &check = std::get<0>(GetParam()).check;
    if (check)
        check(document);
    const QString note = Note(document);
    for (int save = 1; save <= 3; ++save) {
        const QByteArray blob = frame.SaveBlob();
        TycHtmlBoundStats stats;
        TycRichHtmlTree::Bound(TycRichDocContainer::Read(blob).Html, {}, &stats);
        EXPECT_TRUE(stats.unchanged) << "save " << save << ": the note's own HTML was bounded again";
        ASSERT_EQ(frame.LoadBlob(blob), TycRichDocStatus::Document);
        EXPECT_EQ(Note(*frame.Editor()->document()), note) << "save " << save;
        if (check)
            check(*frame.Editor()->document());
    }
    EXPECT_GE(Print(), 1);
}

INSTANTIATE_TEST_SUITE_P(
    Notes, SavedNote,
    ::testing::Combine(::testing::Values(TNoteCase{"referenced_braces", ReferencedBraces},
                                         TNoteCase{"many_selectors", ManySelectors},
                                         TNoteCase{"wide_eight_deep", WideEightDeep},
                                         TNoteCase{"nested_row_spans", [] { return NestedRowSpans(7); }},
                                         TNoteCase{"nameless_tag_in_a_row", NamelessTagInARow},
                                         TNoteCase{"object_character_after_a_table", ObjectCharacterAfterATable},
                                         TNoteCase{"control_characters", ControlCharacters},
                                         TNoteCase{"collapsed_bare_cells", CollapsedBareCells},
                                         TNoteCase{"long_list", LongList},
                                         TNoteCase{"pictures_in_a_paragraph", PicturesInAParagraph},
                                         TNoteCase{"text_on_a_rule", TextOnARule},
                                         TNoteCase{"rule_in_a_list", RuleInAList},
                                         TNoteCase{"wrapped_list_items", WrappedListItems},
                                         TNoteCase{"bold_wrapped_list_items", BoldWrappedListItems},
                                         TNoteCase{"long_class_against_class_selectors", LongClassAgainstClassSelectors},
                                         TNoteCase{"data_uri_picture", DataUriPicture, KeepsThePictureAsTheNotes},
                                         TNoteCase{"pictures_in_a_list_item", PicturesInAListItem,
                                                   KeepsItsPicturesInItsItem}),
                       ::testing::Values(TPut::Open, TPut::PasteFourDeep)),
    NameOf);

// Text typed on a rule's line is saved after the rule, not dropped with it.
TEST(RuleLine, TextTypedOnItIsSaved)
{
    TycDBRichViewEditFrame frame;
    OpenAsStoredNote(frame, QStringLiteral("<p>above</p><hr><p>below</p>"));
    QTextCursor cursor(frame.Editor()->document()->findBlockByNumber(1));
    ASSERT_TRUE(cursor.blockFormat().hasProperty(QTextFormat::BlockTrailingHorizontalRulerWidth));
    frame.Editor()->setTextCursor(cursor);
    QTest::keyClicks(frame.Editor(), QStringLiteral("typed"));
    ASSERT_EQ(frame.LoadBlob(frame.SaveBlob()), TycRichDocStatus::Document);
    const QTextDocument &reopened = *frame.Editor()->document();
    EXPECT_EQ(reopened.toPlainText(), QStringLiteral("above\n\ntyped\nbelow"));
    EXPECT_TRUE(reopened.findBlockByNumber(1).blockFormat().hasProperty(QTextFormat::BlockTrailingHorizontalRulerWidth));
    EXPECT_FALSE(reopened.findBlockByNumber(2).blockFormat().hasProperty(QTextFormat::BlockTrailingHorizontalRulerWidth));
}

// What collapsing adds to a cell is charged unless the cell's attributes
// pay for it: bare cells lose their table past the budget, keeping every
// letter, while the largest table the editor makes keeps all its cells.
TEST(CollapsedCells, WrittenBareAreChargedAndKeepTheirText)
{
    TycDBRichViewEditFrame frame;
    OpenAsStoredNote(frame, CollapsedBareCells());
    const QTextDocument &document = *frame.Editor()->document();
    int cells = 0;
    for (const QTextFrame *child : document.rootFrame()->childFrames()) {
        if (const auto *table = qobject_cast<const QTextTable *>(child))
            cells += table->rows() * table->columns();
    }
    EXPECT_LT(cells, kBareCells);
    EXPECT_GT(cells, kBareCells / 2);
    EXPECT_EQ(document.toPlainText().count(u'x'), kBareCells);
    EXPECT_LE(TycRichDocumentCost::Of(document), TB::MaxTableCost);
}

namespace {

enum class TTextWay { PlainPaste, HtmlPaste, TextFile };

class LongTextDeep : public ::testing::TestWithParam<std::tuple<TTextWay, int>>
{
protected:
    TycDBRichViewEditFrame frame;
    QTemporaryDir dir;

public:
    static std::string NameOf(const ::testing::TestParamInfo<std::tuple<TTextWay, int>> &info)
    {
        static const char *const ways[] = {"PlainPaste", "HtmlPaste", "TextFile"};
        return std::string(ways[int(std::get<0>(info.param))]) + "_" + std::to_string(std::get<1>(info.param)) +
            "_deep";
    }

protected:
    // 100 KB of lines, numbered.
    static QString Text()
    {
        QString text;
        for (int line = 0; text.size() < 100 * 1024; ++line)
            text += QStringLiteral("Line %1 of a long text put into a cell\n").arg(line);
        return text;
    }

    void PutInnermost(const QString &text)
    {
        OpenAsStoredNote(frame, Nested(std::get<1>(GetParam()), QStringLiteral("cell")));
        const QTextFrame *innermost = frame.Editor()->document()->rootFrame();
        while (!innermost->childFrames().isEmpty())
            innermost = innermost->childFrames().first();
        frame.Editor()->setTextCursor(qobject_cast<const QTextTable *>(innermost)->cellAt(0, 0).lastCursorPosition());
        switch (std::get<0>(GetParam())) {
        case TTextWay::PlainPaste: {
            auto *data = new QMimeData;
            data->setText(text);
            QApplication::clipboard()->setMimeData(data);
            frame.Editor()->paste();
            break;
        }
        case TTextWay::HtmlPaste:
            PasteHtml(frame, QStringLiteral("<p>") + text.toHtmlEscaped().replace(u'\n', QStringLiteral("</p><p>")) +
                                 QStringLiteral("</p>"));
            break;
        case TTextWay::TextFile: {
            QFile file(dir.filePath(QStringLiteral("long.txt")));
            ASSERT_TRUE(file.open(QIODevice::WriteOnly));
            file.write(text.toUtf8());
            file.close();
            ASSERT_TRUE(frame.InsertTextFromFile(file.fileName(), TycTextFileType::AutoDetect));
            break;
        }
        }
    }
};

} // namespace

// Text in a cell within cells is laid out as often as the cells around it:
// however it comes in, the note keeps its tables within their budget, every
// line, and reads back as it shows.
TEST_P(LongTextDeep, KeepsTheNoteWithinItsBudgetAndEveryLine)
{
    const QString text = Text();
    PutInnermost(text);
    ASSERT_FALSE(HasFatalFailure());
    const QTextDocument &document = *frame.Editor()->document();
    EXPECT_LE(TycRichDocumentCost::Of(document), TB::MaxTableCost);
    const QString shown = document.toPlainText();
    for (const QString &line : text.split(u'\n', Qt::SkipEmptyParts))
        ASSERT_TRUE(shown.contains(line)) << line.toStdString();
    const QString note = Note(document);
    ASSERT_EQ(frame.LoadBlob(frame.SaveBlob()), TycRichDocStatus::Document);
    EXPECT_EQ(Note(*frame.Editor()->document()), note);
}

INSTANTIATE_TEST_SUITE_P(Ways, LongTextDeep,
                         ::testing::Combine(::testing::Values(TTextWay::PlainPaste, TTextWay::HtmlPaste,
                                                              TTextWay::TextFile),
                                            ::testing::Values(2, 8)),
                         LongTextDeep::NameOf);

namespace {

enum class TSource { LegacyBody, TextFile, RtfFile };

template <size_t N>
QByteArray Bytes(const char (&text)[N])
{
    return QByteArray(text, N - 1);
}

struct TSourceCase
{
    const char *name;
    TSource source;
    QByteArray bytes;
};

class CharactersQtKeeps : public ::testing::TestWithParam<TSourceCase>
{
protected:
    TycDBRichViewEditFrame frame;
    QTemporaryDir dir;

    void Put(const TSourceCase &c)
    {
        if (c.source == TSource::LegacyBody) {
            ASSERT_EQ(frame.LoadBlob(c.bytes), TycRichDocStatus::PlainText);
            return;
        }
        const QString path = dir.filePath(QStringLiteral("inserted"));
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(c.bytes);
        file.close();
        ASSERT_TRUE(frame.InsertTextFromFile(path, c.source == TSource::RtfFile ? TycTextFileType::Rtf
                                                                                : TycTextFileType::AutoDetect));
    }
};

} // namespace

// The three: a note body from before the container, a text file
// and an RTF file, each holding controls (and the body a NUL).
TEST_P(CharactersQtKeeps, ShowTheSameTextOnceSavedAndReopened)
{
    Put(GetParam());
    ASSERT_FALSE(HasFatalFailure());
    const QString text = frame.Editor()->document()->toRawText();
    ASSERT_FALSE(text.isEmpty());
    for (int save = 1; save <= 3; ++save) {
        ASSERT_EQ(frame.LoadBlob(frame.SaveBlob()), TycRichDocStatus::Document);
        EXPECT_EQ(frame.Editor()->document()->toRawText(), text) << "save " << save;
    }
}

// The bytes, which the encoding guess may read as other text, and
// UTF-8 bytes of the same controls, which it reads as they are.
INSTANTIATE_TEST_SUITE_P(
    Sources, CharactersQtKeeps,
    ::testing::Values(TSourceCase{"legacy_body", TSource::LegacyBody, QByteArray("\xF4\x8F\x00", 3)},
                      TSourceCase{"legacy_body_of_controls", TSource::LegacyBody,
                                  Bytes("A note from before, with \x1B, \xC2\x8F and \x00 in it.")},
                      TSourceCase{"text_file", TSource::TextFile, QByteArray("\x1B\xCF\x5F\x9D")},
                      TSourceCase{"text_file_of_controls", TSource::TextFile, Bytes("A text file with \x1B and \xC2\x9D in it.")},
                      TSourceCase{"rtf_file", TSource::RtfFile, QByteArray("{\\rtf\x90\x0F}")}),
    [](const ::testing::TestParamInfo<TSourceCase> &info) { return std::string(info.param.name); });
