// The rich-text frame's commands, checked after a trip through the stored
// form, so a format that the column would lose fails here.
#include "richtext/ycDBRichViewEditFrame.h"
#include "ycDialogs.h"
#include "util/ycMsgBoxRecorder.h"
#include "richtext/ycRichDocContainer.h"
#include "richtext/ycRichTableBorders.h"
#include "richtext/ycRichTableCommands.h"
#include "richtext/ycRichTextCommands.h"
#include "richtext/ycRichTextDocument.h"
#include "richtext/ycRichViewEdit.h"
#include "richtext/ycRichViewPrinter.h"
#include "richtext/ycSplitCellsForm.h"
#include "richtext/ycTableSizeForm.h"

#include <QAction>
#include <QBuffer>
#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QTimer>
#include <QFile>
#include <QSpinBox>
#include <QTemporaryDir>
#include <QTest>
#include <QTextBlock>
#include <QTextList>
#include <QTextTable>
#include <gtest/gtest.h>
#include <functional>

namespace {

// Drives the frame through its named actions and public calls, then reads the resulting
// QTextDocument. Commands act on the editor's own caret or selection, so the helpers place that
// first and Trigger runs the command after. Where storage matters, Reload stands between the edit
// and the checks: it replaces the content with what SaveBlob wrote, so a format missing from the
// blob is missing from the document as well. Tables, blocks and cursors are looked up again after
// a Reload instead of being carried across it. Googletest builds a new fixture, and so a new
// frame, for each test.
class RichViewFrameTest : public ::testing::Test
{
protected:
    TycDBRichViewEditFrame frame;

    TycRichViewEdit &Edit() { return *frame.Editor(); }

    // textCursor() hands out a copy, but the text goes into the shared document and the widget's
    // own caret moves along with it. Calls in a row therefore append, and text typed while
    // something is selected replaces the selection.
    void Type(const QString &text) { Edit().textCursor().insertText(text); }

    void SelectAll()
    {
        QTextCursor cursor = Edit().textCursor();
        cursor.select(QTextCursor::Document);
        // The cursor above is a copy, so the selection reaches the widget, and the commands that
        // read it, through this call alone.
        Edit().setTextCursor(cursor);
    }

    // A failed ASSERT leaves this helper but not the calling test, which runs on with the failure
    // recorded. The enabled check ties a command to a state in which a user could have chosen it.
    void Trigger(const char *name)
    {
        QAction *action = frame.Action(QString::fromLatin1(name));
        ASSERT_NE(action, nullptr) << name;
        ASSERT_TRUE(action->isEnabled()) << name;
        action->trigger();
    }

    // Writes the document to its stored form and reads it back into the frame.
    void Reload()
    {
        // SaveBlob throws for a locked frame, so this is for editable notes. The status must be
        // Document: a blob taken for plain text or one that locks the frame fails here, before the
        // format checks can mislead.
        const QByteArray blob = frame.SaveBlob();
        ASSERT_EQ(frame.LoadBlob(blob), TycRichDocStatus::Document);
    }

    // QTextCursor::charFormat describes the character before the position, so FormatAt(4) on
    // "abcdef" reads the "d". At the start of a block, where nothing stands before, it takes the
    // first character instead.
    QTextCharFormat FormatAt(int position)
    {
        QTextCursor cursor(Edit().document());
        cursor.setPosition(position);
        return cursor.charFormat();
    }

    QTextTable *FirstTable()
    {
        // Looks at direct children of the root frame, in document order, so a table nested in a
        // cell is not found. Null means there is none, which the table deletion test relies on.
        for (QTextFrame *child : Edit().document()->rootFrame()->childFrames()) {
            if (auto *table = qobject_cast<QTextTable *>(child))
                return table;
        }
        return nullptr;
    }

    // Needs a table in the note, as FirstTable's result is used unchecked. Setting a plain
    // position also drops an earlier selection, leaving the command just the caret to go by.
    void PutCaretInCell(int row, int column)
    {
        Edit().setTextCursor(FirstTable()->cellAt(row, column).firstCursorPosition());
    }

    void SelectCells(int row, int column, int rows, int columns)
    {
        QTextTable *table = FirstTable();
        QTextCursor cursor = table->cellAt(row, column).firstCursorPosition();
        // rows and columns are counts, hence the - 1: SelectCells(0, 0, 2, 2) runs from cell (0,
        // 0) to cell (1, 1). Qt takes an anchor and a position in different cells as the whole
        // rectangle between them. A count of 1 by 1 would put both at the same place and select
        // nothing.
        cursor.setPosition(table->cellAt(row + rows - 1, column + columns - 1).firstCursorPosition().position(),
                           QTextCursor::KeepAnchor);
        Edit().setTextCursor(cursor);
    }
};

} // namespace

TEST_F(RichViewFrameTest, CharacterFormatsSurviveTheColumn)
{
    Type(QStringLiteral("abcdef"));
    SelectAll();
    Trigger("actFmtBold");
    Trigger("actFmtItalic");
    Trigger("actFmtBold"); // bold off on bold italic: italic stays
    frame.ChooseFontColor(QColor(0x12, 0x34, 0x56));
    frame.ChooseBackColor(QColor(0xFE, 0xDC, 0xBA));
    QTextCursor second(Edit().document());
    second.setPosition(3);
    // Positions lie between characters, so 3 to 5 covers "d" and "e". The checks after the reload
    // read "b" for the common formats and "d" for the raised one.
    second.setPosition(5, QTextCursor::KeepAnchor);
    Edit().setTextCursor(second);
    Trigger("actFmtSuperscript");
    Reload();
    const QTextCharFormat plain = FormatAt(2);
    EXPECT_LT(plain.fontWeight(), QFont::Bold);
    EXPECT_TRUE(plain.fontItalic());
    EXPECT_EQ(plain.foreground().color(), QColor(0x12, 0x34, 0x56));
    EXPECT_EQ(plain.background().color(), QColor(0xFE, 0xDC, 0xBA));
    EXPECT_EQ(FormatAt(4).verticalAlignment(), QTextCharFormat::AlignSuperScript);

    QTextCursor again(Edit().document());
    again.setPosition(4);
    Edit().setTextCursor(again);
    Trigger("actFmtSuperscript"); // twice: normal text again
    // With no selection the toggle changes the format for text typed next, not a character, so the
    // result is read from the editor and not through FormatAt.
    EXPECT_EQ(Edit().currentCharFormat().verticalAlignment(), QTextCharFormat::AlignNormal);
}

// "Font..." offers the selection's font and colour and gives the chosen
// font and colour to the selection.
TEST_F(RichViewFrameTest, FontDialogSetsTheFontAndItsColourTogether)
{
    Type(QStringLiteral("abcdef"));
    SelectAll();
    frame.ChooseFontColor(QColor(0x12, 0x34, 0x56));
    QColor offered;
    {
        // Answers the dialog in the user's place. It has a block of its own so that it ends right
        // after the trigger.
        const TycFontDialogHookScope answer([&offered](TycFontDialog &dialog) {
            // Read before SetFontColor below replaces it; otherwise the test would see its own
            // answer and not the colour the frame offered.
            offered = dialog.FontColor();
            dialog.setCurrentFont(QFont(QStringLiteral("DejaVu Serif"), 21));
            dialog.SetFontColor(QColor(0x90, 0x10, 0x30));
            return int(QDialog::Accepted);
        });
        Trigger("actFmtFont");
    }
    EXPECT_EQ(offered, QColor(0x12, 0x34, 0x56));
    Reload();
    const QTextCharFormat chosen = FormatAt(3);
    EXPECT_EQ(chosen.fontFamilies().toStringList().value(0), QStringLiteral("DejaVu Serif"));
    EXPECT_EQ(chosen.fontPointSize(), 21);
    EXPECT_EQ(chosen.foreground().color(), QColor(0x90, 0x10, 0x30));
}

TEST_F(RichViewFrameTest, FontSizesStayWithinOneTo1638)
{
    // Each row steps `times` times from `start`. Shrinking 2 three times would give -1 and must
    // stop at 1; growing 1637 three times reaches 1638 on the first step and stays there. Trigger
    // also demands that the action is still enabled at the bound.
    const struct {
        int start;
        const char *action;
        int times;
        double expected;
    } cases[] = {
        {1, "actFmtShrinkFontByOnePt", 1, 1},
        {2, "actFmtShrinkFontByOnePt", 3, 1},
        {1637, "actFmtGrowFontByOnePt", 3, 1638},
        {10, "actFmtGrowFontByOnePt", 2, 12},
    };
    for (const auto &c : cases) {
        // Starts each case from an empty note, so a size left by the one before cannot leak in.
        Edit().clear();
        Type(QStringLiteral("text"));
        SelectAll();
        QTextCharFormat size;
        size.setFontPointSize(c.start);
        Edit().mergeCurrentCharFormat(size);
        for (int i = 0; i < c.times; ++i)
            Trigger(c.action);
        Reload();
        EXPECT_EQ(FormatAt(2).fontPointSize(), c.expected) << c.action << " from " << c.start;
    }
    // Numbers are brought into 1 to 1638, with blanks around them ignored. Text that is no number
    // gives 10, while an empty field gives 0, a value below the smallest size that a caller can
    // tell apart.
    const struct {
        const char *typed;
        int size;
    } typed[] = {{"0", 1}, {"-5", 1}, {"99999", 1638}, {"abc", 10}, {"", 0}, {" 14 ", 14}};
    for (const auto &t : typed)
        EXPECT_EQ(TycRichTextCommands::ParseFontSize(QString::fromLatin1(t.typed)), t.size) << t.typed;
}

TEST_F(RichViewFrameTest, ParagraphFormatsSurviveTheColumn)
{
    Type(QStringLiteral("one"));
    // One step is 20 units of left margin, so ten steps give the 200 checked below.
    for (int i = 0; i < 10; ++i)
        Trigger("actFmtParaIncIndent");
    Trigger("actFmtParaAlignCenter");
    // A new block takes over the format of the one it follows. "two" therefore begins centred with
    // a margin of 200, which is why it is set back to the left, and two steps out leave 200 - 2 *
    // 20 = 160.
    Edit().textCursor().insertBlock();
    Type(QStringLiteral("two"));
    Trigger("actFmtParaAlignLeft");
    Trigger("actFmtParaDecIndent");
    Trigger("actFmtParaDecIndent");
    Trigger("actFmtParaNumbering");
    Edit().textCursor().insertBlock();
    Type(QStringLiteral("three"));
    Trigger("actInsSeparator");
    Type(QStringLiteral("four"));
    Trigger("actFmtParaBullets");
    Reload();
    QTextBlock block = Edit().document()->begin();
    EXPECT_EQ(block.blockFormat().leftMargin(), 200);
    // Tests the flag and not equality, since an alignment value may carry a vertical part beside
    // the horizontal one.
    EXPECT_TRUE(block.blockFormat().alignment() & Qt::AlignHCenter);
    block = block.next();
    EXPECT_EQ(block.blockFormat().leftMargin(), 160);
    ASSERT_NE(block.textList(), nullptr);
    EXPECT_EQ(block.textList()->format().style(), QTextListFormat::ListDecimal);
    EXPECT_EQ(block.textList()->itemText(block), QStringLiteral("1."));
    // The rule is looked for in every block, so the test does not depend on which paragraph ends
    // up carrying it.
    bool ruler = false;
    for (QTextBlock b = Edit().document()->begin(); b.isValid(); b = b.next())
        ruler = ruler || b.blockFormat().hasProperty(QTextFormat::BlockTrailingHorizontalRulerWidth);
    EXPECT_TRUE(ruler);
    const QTextBlock last = Edit().document()->lastBlock();
    EXPECT_EQ(last.text(), QStringLiteral("four"));
    ASSERT_NE(last.textList(), nullptr);
    EXPECT_EQ(last.textList()->format().style(), QTextListFormat::ListDisc);
}

TEST_F(RichViewFrameTest, EmoticonsAndPicturesComeBackFromTheColumn)
{
    // Choosing a face directly is what gives the action below a last face to repeat.
    frame.InsertFace(3);
    Trigger("actInsFace"); // the last chosen face again
    QImage image(5, 4, QImage::Format_RGB32);
    image.fill(Qt::red);
    QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("p.png"));
    ASSERT_TRUE(image.save(file));
    ASSERT_TRUE(frame.InsertPictureFromFile(file));
    Reload();
    QStringList names;
    // Faces and picture all went into the first paragraph. A fragment that is not an image would
    // add an empty name and break the count of three.
    for (auto it = Edit().document()->begin().begin(); !it.atEnd(); ++it)
        names.append(it.fragment().charFormat().toImageFormat().name());
    ASSERT_EQ(names.size(), 3);
    EXPECT_EQ(names.at(0), TycRichTextDocument::EmoticonName(3));
    EXPECT_EQ(names.at(1), TycRichTextDocument::EmoticonName(3));
    // The document holds the picture as a resource under the name in its format. Decoding it and
    // comparing the size shows that the data came back and not merely the reference.
    const QImage shown = Edit().document()->resource(QTextDocument::ImageResource, QUrl(names.at(2))).value<QImage>();
    EXPECT_EQ(shown.size(), QSize(5, 4));

    // Has to exist before the failing insert, so that the message is recorded and can be read
    // below.
    TMsgBoxRecorder boxes;
    QFile junk(dir.filePath(QStringLiteral("junk.png")));
    ASSERT_TRUE(junk.open(QIODevice::WriteOnly));
    junk.write("no picture");
    // Closing writes out the buffered bytes before the frame opens the same file.
    junk.close();
    EXPECT_FALSE(frame.InsertPictureFromFile(junk.fileName()));
    EXPECT_EQ(boxes.LastText(), QStringLiteral("Invalid image format."));
}

TEST_F(RichViewFrameTest, PastedPicturesBecomePicturesOfTheNote)
{
    QImage image(6, 2, QImage::Format_RGB32);
    image.fill(Qt::darkGreen);
    QApplication::clipboard()->setImage(image);
    Trigger("actEditPaste");
    Reload();
    // The blob is saved once more after the reload, so the picture has made a second trip when it
    // is counted, and it must be there exactly once.
    const TycRichDocContent content = TycRichDocContainer::Read(frame.SaveBlob());
    ASSERT_EQ(content.Pictures.size(), 1);
    EXPECT_EQ(QImage::fromData(content.Pictures.at(0).Data).size(), QSize(6, 2));
}

TEST_F(RichViewFrameTest, CopiedPicturesTravelToAnotherNote)
{
    QImage image(7, 3, QImage::Format_RGB32);
    image.fill(Qt::magenta);
    QByteArray png;
    QBuffer buffer(&png);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    Type(QStringLiteral("see "));
    // Inserted as encoded bytes, not as a QImage, so that the other note's copy can be compared
    // byte for byte.
    Edit().InsertPictureBytes(png);
    SelectAll();
    Trigger("actEditCopy");

    // A second frame has its own document and knows nothing of the first one's pictures; the data
    // has to arrive by the clipboard.
    TycDBRichViewEditFrame other;
    // Trigger would act on the fixture's frame, so the action is fetched from the other one
    // directly.
    other.Action(QStringLiteral("actEditPaste"))->trigger();
    const TycRichDocContent content = TycRichDocContainer::Read(other.SaveBlob());
    ASSERT_EQ(content.Pictures.size(), 1);
    // Equal bytes rule out decoding and encoding again on the way. The next check ties the data to
    // the text: the HTML must use the name the picture is stored under.
    EXPECT_EQ(content.Pictures.at(0).Data, png);
    EXPECT_TRUE(content.Html.contains(content.Pictures.at(0).Name));
}

TEST_F(RichViewFrameTest, DefaultFontAppliesToTextWithoutItsOwn)
{
    Type(QStringLiteral("plain "));
    QTextCharFormat own;
    own.setForeground(Qt::blue);
    own.setFontPointSize(20);
    Edit().textCursor().insertText(QStringLiteral("own"), own);
    frame.SetDefaultFont(QFont(QStringLiteral("DejaVu Serif"), 14), Qt::red);
    EXPECT_EQ(Edit().document()->defaultFont().family(), QStringLiteral("DejaVu Serif"));
    EXPECT_EQ(TycRichTextCommands::FontSizeAt(Edit()), 20); // the caret sits in "own"
    // The default colour lives in the widget's palette and is not written into the text. "plain "
    // therefore still has no foreground of its own, while "own", at positions 6 to 9, keeps its
    // blue.
    EXPECT_EQ(Edit().palette().color(QPalette::Text), QColor(Qt::red));
    EXPECT_EQ(FormatAt(8).foreground().color(), QColor(Qt::blue));
    EXPECT_FALSE(FormatAt(2).hasProperty(QTextFormat::ForegroundBrush));
}

TEST_F(RichViewFrameTest, SplitCellsDialogRefusesTablesOverAHundredRows)
{
    TMsgBoxRecorder boxes;
    frame.InsertTable(2, 2);
    PutCaretInCell(0, 0);
    // Must be called before the command: the dialog blocks inside Trigger, and the zero timer
    // fires in the dialog's own event loop, where the form is the active modal widget.
    const auto answer = [](int rows, int columns) {
        QTimer::singleShot(0, [rows, columns] {
            auto *form = qobject_cast<TycSplitCellsForm *>(QApplication::activeModalWidget());
            ASSERT_NE(form, nullptr);
            EXPECT_EQ(form->windowTitle(), QStringLiteral("Splitting Cells"));
            EXPECT_FALSE(form->findChild<QCheckBox *>(QStringLiteral("ckMergeBeforeSplit"))->isChecked());
            form->findChild<QSpinBox *>(QStringLiteral("edtRowCount"))->setValue(rows);
            form->findChild<QSpinBox *>(QStringLiteral("edtColCount"))->setValue(columns);
            form->accept();
        });
    };
    // Splitting one of two rows into 100 would make 2 - 1 + 100 = 101 rows, one too many. The
    // table stays as it was and one message appears.
    answer(100, 1);
    Trigger("actTabSplitCells");
    EXPECT_EQ(FirstTable()->rows(), 2);
    EXPECT_EQ(boxes.Boxes().size(), 1);
    answer(3, 1);
    PutCaretInCell(0, 0);
    Trigger("actTabSplitCells");
    // Row 0 becomes three rows and row 1 stays, so 2 - 1 + 3 = 4. The neighbour in column 1 is not
    // split and stretches over the three.
    EXPECT_EQ(FirstTable()->rows(), 4);
    EXPECT_EQ(FirstTable()->cellAt(0, 1).rowSpan(), 3);
}

TEST_F(RichViewFrameTest, TableCommandsWithOnlyTheCaretTakeItsRowOrColumn)
{
    frame.InsertTable(3, 3);
    ASSERT_NE(FirstTable(), nullptr);
    PutCaretInCell(1, 1);
    Trigger("actTabDeleteRows");
    EXPECT_EQ(FirstTable()->rows(), 2);
    // The caret's row was just deleted, so the caret is placed anew before the next command.
    PutCaretInCell(0, 0);
    Trigger("actTabDeleteColumns");
    EXPECT_EQ(FirstTable()->columns(), 2);
    PutCaretInCell(0, 0);
    Trigger("actTabAddRow");
    Trigger("actTabAddColumn");
    EXPECT_EQ(FirstTable()->rows(), 3);
    EXPECT_EQ(FirstTable()->columns(), 3);
    // One column over all three rows is enough: deleting rows goes by the rows the selection
    // touches, not by whole rows being selected.
    SelectCells(0, 0, 3, 1);
    Trigger("actTabDeleteRows"); // every row selected: the table goes
    EXPECT_EQ(FirstTable(), nullptr);
    Edit().document()->undo();
    EXPECT_NE(FirstTable(), nullptr); // one undo step
}

TEST_F(RichViewFrameTest, MergedSplitAndBorderedCellsSurviveTheColumn)
{
    frame.InsertTable(3, 3);
    SelectCells(0, 0, 2, 2);
    Trigger("actTabMergeCells");
    PutCaretInCell(2, 2);
    Trigger("actTabCBAll"); // every side shown: All Borders hides them
    PutCaretInCell(2, 0);
    // A side button works on its own side alone: the left border goes and the other three stay,
    // which the mask below expresses.
    Trigger("actTabCBLeft");
    Trigger("actTabAlignCellBottom");
    Reload();
    QTextTable *table = FirstTable();
    ASSERT_NE(table, nullptr);
    EXPECT_EQ(table->cellAt(0, 0).rowSpan(), 2);
    EXPECT_EQ(table->cellAt(0, 0).columnSpan(), 2);
    EXPECT_EQ(TycRichTableBorders::Sides(*table, table->cellAt(2, 2)), 0);
    EXPECT_EQ(TycRichTableBorders::Sides(*table, table->cellAt(2, 0)), csAll & ~csLeft);
    // Its right neighbour hides every side and its left neighbour hides one, yet this cell still
    // shows all four: sides are kept for each cell, not for the edge two cells share.
    EXPECT_EQ(TycRichTableBorders::Sides(*table, table->cellAt(2, 1)), csAll);
    EXPECT_EQ(table->cellAt(2, 0).format().toTableCellFormat().verticalAlignment(), QTextCharFormat::AlignBottom);
    Reload(); // a second trip: Qt's own HTML would bring hidden borders back here
    EXPECT_EQ(TycRichTableBorders::Sides(*FirstTable(), FirstTable()->cellAt(2, 2)), 0);

    PutCaretInCell(2, 2);
    Trigger("actTabCBAll"); // none shown: all on again
    EXPECT_EQ(TycRichTableBorders::Sides(*FirstTable(), FirstTable()->cellAt(2, 2)), csAll);
}

TEST_F(RichViewFrameTest, SplittingCells)
{
    frame.InsertTable(2, 2);
    QTextCursor cursor = FirstTable()->cellAt(0, 0).firstCursorPosition();
    // A plain cell split in two columns: a column is added and the cells
    // beside it span both.
    ASSERT_TRUE(TycRichTableCommands::SplitCells(cursor, 1, 2, false));
    QTextTable *table = FirstTable();
    EXPECT_EQ(table->columns(), 3);
    EXPECT_EQ(table->cellAt(0, 0).columnSpan(), 1);
    EXPECT_EQ(table->cellAt(0, 1).columnSpan(), 1);
    EXPECT_EQ(table->cellAt(1, 0).columnSpan(), 2);
    Reload();
    EXPECT_EQ(FirstTable()->cellAt(1, 0).columnSpan(), 2);

    // A merged cell split back into its parts.
    SelectCells(0, 0, 2, 3);
    Trigger("actTabMergeCells");
    // Taken again, because the reload and the merge have replaced what the earlier cursor pointed
    // into.
    cursor = FirstTable()->cellAt(0, 0).firstCursorPosition();
    ASSERT_TRUE(TycRichTableCommands::SplitCells(cursor, 2, 3, false));
    // While merged, cell (1, 2) would report the merged cell, with a row span of 2 and column 0. A
    // span of 1 and column 2 show that it stands alone again, and splitting into exactly 2 by 3
    // parts needed no new rows or columns.
    EXPECT_EQ(FirstTable()->cellAt(1, 2).rowSpan(), 1);
    EXPECT_EQ(FirstTable()->cellAt(1, 2).column(), 2);

    // Never more than 100 rows: refused, nothing changed.
    cursor = FirstTable()->cellAt(0, 0).firstCursorPosition();
    // The same sum as in the dialog: 2 - 1 + 100 = 101. The command checks the bound itself, so it
    // holds for callers that pass no dialog.
    EXPECT_FALSE(TycRichTableCommands::SplitCells(cursor, 100, 1, false));
    EXPECT_EQ(FirstTable()->rows(), 2);
}

TEST_F(RichViewFrameTest, ReadOnlyOffersOnlyCopySelectAllAndPrinting)
{
    Type(QStringLiteral("text"));
    frame.InsertTable(2, 2);
    SelectAll();
    frame.SetReadOnly(true);
    QStringList enabled;
    for (QAction *action : frame.findChildren<QAction *>()) {
        // Actions without an object name are left out, since the list below can name no such
        // action.
        if (action->isEnabled() && !action->objectName().isEmpty())
            enabled.append(action->objectName());
    }
    // Sorted so that the order in which the actions were created does not matter.
    enabled.sort();
    EXPECT_EQ(enabled, (QStringList{QStringLiteral("actEditCopy"), QStringLiteral("actEditSelectAll"),
                                    QStringLiteral("rvActionPageSetup"), QStringLiteral("rvActionPrint"),
                                    QStringLiteral("rvActionPrintPreview")}));
    const QString before = Edit().document()->toHtml();
    // These calls go past the disabled actions, so the methods themselves have to refuse.
    // Comparing the HTML before and after would show a change in text, format or table.
    frame.ToggleFontStyle(TycDBRichViewEditFrame::fsBold);
    frame.ExecuteTableCommand(tcDeleteRows);
    frame.InsertTable(2, 2);
    EXPECT_EQ(Edit().document()->toHtml(), before);
}

TEST_F(RichViewFrameTest, NewerAndDamagedTextIsShownLockedAndNeverWritten)
{
    QByteArray newer = TycRichDocContainer::Write(QStringLiteral("<p>x</p>"), {});
    // Starts from a valid blob and raises just the version byte, at offset 8, so that the version
    // is the one thing the reader can object to.
    newer[8] = char(TycRichDocContainer::CurrentVersion + 1);
    // Twelve bytes keep the version byte and cut off the rest.
    const QByteArray damaged = newer.left(12);
    for (const QByteArray &blob : {newer, damaged}) {
        frame.LoadBlob(blob);
        EXPECT_TRUE(frame.Locked());
        EXPECT_TRUE(frame.ReadOnly());
        EXPECT_FALSE(frame.LockMessage().isEmpty());
        EXPECT_FALSE(frame.Action(QStringLiteral("actInsDate"))->isEnabled());
        // Throwing, instead of returning an empty blob, keeps a caller from storing something over
        // text that could not be read.
        EXPECT_ANY_THROW(frame.SaveBlob());
    }
    // Bytes that are no container load as plain text. Loading them into the same frame also shows
    // that a lock belongs to the loaded blob and is lifted by the next good one.
    frame.LoadBlob(QByteArray("plain"));
    EXPECT_FALSE(frame.Locked());
    EXPECT_EQ(Edit().toPlainText(), QStringLiteral("plain"));
}

TEST_F(RichViewFrameTest, ActionsHaveTheirCaptionsAndShortcuts)
{
    // An empty shortcut means the action must have none. toString() gives the portable form, so
    // "Ctrl+Y" reads the same on every platform.
    const struct {
        const char *name;
        const char *caption;
        const char *shortcut;
    } cases[] = {
        {"actEditRedo", "Redo", "Ctrl+Y"},      {"actInsPicture", "Picture...", "Ctrl+Shift+I"},
        {"actInsSeparator", "Separator", "Ctrl+Shift+S"}, {"actFmtSubscript", "Sub Script", ""},
        {"actTabCBNo", "No Borders", ""},       {"rvActionPrint", "Print...", "Ctrl+P"},
        {"actFmtMoreBackColor", "More Colors...", ""},
    };
    for (const auto &c : cases) {
        QAction *action = frame.Action(QString::fromLatin1(c.name));
        ASSERT_NE(action, nullptr) << c.name;
        EXPECT_EQ(action->text(), QString::fromLatin1(c.caption));
        EXPECT_EQ(action->shortcut().toString(), QString::fromLatin1(c.shortcut));
    }
    // The action exists, so looking it up works, but it is kept out of sight.
    EXPECT_FALSE(frame.Action(QStringLiteral("actEditProperties"))->isVisible());
    for (const char *name : {"rveMain", "dckMain", "tbAdvance", "cbFontName", "cbFontSize", "colorFont",
                             "colorFontBack", "paletteFace"})
        EXPECT_NE(frame.findChild<QObject *>(QString::fromLatin1(name)), nullptr) << name;
}

TEST_F(RichViewFrameTest, PrintsToPdf)
{
    Type(QStringLiteral("printed text"));
    QTemporaryDir dir;
    // Held by reference: the format and file set here are those the print action uses, which is
    // why the PDF can be found below.
    QPrinter &printer = TycRichViewPrinter::Printer();
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(dir.filePath(QStringLiteral("note.pdf")));
    TycRichViewPrinter::SetDialogRunner([](QDialog &) { return int(QDialog::Accepted); });
    Trigger("rvActionPrint");
    // The runner is static and would outlive this test. Trigger's asserts leave only Trigger, so
    // this line is reached even when they fail.
    TycRichViewPrinter::SetDialogRunner(nullptr);
    QFile pdf(printer.outputFileName());
    ASSERT_TRUE(pdf.open(QIODevice::ReadOnly));
    EXPECT_TRUE(pdf.read(5) == "%PDF-");
}

TEST(TableSizeForm, SpinBoxesKeepOneToHundred)
{
    TycTableSizeForm form;
    EXPECT_EQ(form.windowTitle(), QStringLiteral("New Table"));
    auto *columns = form.findChild<QSpinBox *>(QStringLiteral("edtColCount"));
    auto *rows = form.findChild<QSpinBox *>(QStringLiteral("edtRowCount"));
    ASSERT_TRUE(columns && rows);
    EXPECT_EQ(form.GetColCount(), 3);
    // Values outside the range are pulled to the nearest bound by the spin box, 0 to 1 and 101 to
    // 100, so the getters need not be checked for less or more.
    columns->setValue(0);
    rows->setValue(101);
    EXPECT_EQ(form.GetColCount(), 1);
    EXPECT_EQ(form.GetRowCount(), 100);
}
