// The rich-text control bound to a blob column: it writes only what the
// person changed, when leaving the editor or before the row posts.
#include "BindingTestUtils.h"
#include "richtext/ycDBRichViewEdit.h"
#include "richtext/ycDBRichViewEditFrame.h"
#include "databound/ycDataSource.h"
#include "richtext/ycRichDocContainer.h"
#include "richtext/ycRichViewEdit.h"
#include "ycUIUtils.h"

#include <QTextCursor>
#include <gtest/gtest.h>

namespace {

// Starts each test on the first of the note rows with one bound control. Members are destroyed in
// reverse order, so the control goes before its data source and the source before the data set;
// keep the declarations in this order.
class RichViewBindingTest : public ::testing::Test
{
protected:
    RichViewBindingTest()
    {
        source.SetDataSet(dataSet.get());
        Bind(editor);
    }

    void Bind(TycDBRichViewEdit &control)
    {
        control.SetDataSource(&source);
        control.SetDataField(QStringLiteral("C_Note"));
    }

    // Inserts through a cursor on the document instead of sending keys. The control has to notice
    // the change from the document itself, with no focus or keyboard event to help it.
    static void Type(TycDBRichViewEdit &control, const QString &text)
    {
        QTextCursor cursor = control.Editor()->textCursor();
        cursor.movePosition(QTextCursor::End);
        cursor.insertText(text);
    }

    // Reads the column of the current row, not the editor, so a test can tell what is written from
    // what is only shown.
    QByteArray Stored() { return dataSet->FieldByName(QStringLiteral("C_Note")).Value().toByteArray(); }

    static QString StoredText(const QByteArray &blob)
    {
        QTextDocument document;
        document.setHtml(TycRichDocContainer::Read(blob).Html);
        return document.toPlainText();
    }

    std::unique_ptr<TDataSet> dataSet = NoteRows();
    TDataSource source;
    TycDBRichViewEdit editor;
};

} // namespace

TEST_F(RichViewBindingTest, ShowingRowsChangesNothing)
{
    EXPECT_EQ(editor.Editor()->toPlainText(), QStringLiteral("body 1"));
    dataSet->Next();
    EXPECT_EQ(editor.Editor()->toPlainText(), QStringLiteral("body 2"));
    // Leaving is the moment when a changed note would be written, so this is where an unwanted
    // write would show.
    TUIUtils::SendExit(editor.Editor());
    EXPECT_EQ(dataSet->State(), TDataSetState::Browse);
    EXPECT_EQ(Stored(), QByteArray("body 2")); // the plain-text blob stays as it was
}

TEST_F(RichViewBindingTest, ChangesOfOtherColumnsDoNotReloadTheNote)
{
    QTextCursor cursor = editor.Editor()->textCursor();
    // The caret serves as the witness: loading the text anew would put it back at the start, so
    // finding it still at 3 shows that the note was left alone.
    cursor.setPosition(3);
    editor.Editor()->setTextCursor(cursor);
    dataSet->Edit();
    dataSet->FieldByName(QStringLiteral("C_Title")).SetAsString(QStringLiteral("renamed"));
    EXPECT_EQ(editor.Editor()->textCursor().position(), 3);
    dataSet->FieldByName(QStringLiteral("C_Note")).SetAsBytes(QByteArray("new body"));
    EXPECT_EQ(editor.Editor()->toPlainText(), QStringLiteral("new body"));
}

TEST_F(RichViewBindingTest, WritesOnLeavingAndBeforePost)
{
    Type(editor, QStringLiteral(" typed"));
    // Typing puts the row into edit state at once, though the column gets its new value only
    // later.
    EXPECT_EQ(dataSet->State(), TDataSetState::Edit);
    EXPECT_EQ(Stored(), QByteArray("body 1")); // not yet
    TUIUtils::SendExit(editor.Editor());
    EXPECT_TRUE(TycRichDocContainer::HasMagic(Stored()));
    EXPECT_EQ(StoredText(Stored()), QStringLiteral("body 1 typed"));

    Type(editor, QStringLiteral(" more"));
    // The editor is not left this time, so the post itself has to collect the pending text first.
    dataSet->Post();
    EXPECT_EQ(StoredText(Stored()), QStringLiteral("body 1 typed more"));
}

TEST_F(RichViewBindingTest, TwoEditorsOnOneColumnSeeEachOthersWrites)
{
    TycDBRichViewEdit second;
    Bind(second);
    Type(editor, QStringLiteral("!"));
    TUIUtils::SendExit(editor.Editor());
    EXPECT_EQ(second.Editor()->toPlainText(), QStringLiteral("body 1!"));
    // The second control now holds the unsaved change. Posting must write it, and not the older
    // text of the first control, and then bring the first up to date.
    Type(second, QStringLiteral("?"));
    dataSet->Post();
    EXPECT_EQ(editor.Editor()->toPlainText(), QStringLiteral("body 1!?"));
}

TEST_F(RichViewBindingTest, ANewerNoteIsShownReadOnlyAndKeptWhenTheRowPosts)
{
    QByteArray newer = TycRichDocContainer::Write(QStringLiteral("<p>future</p>"), {});
    // Raises the low byte of the little-endian version number and leaves the rest of the blob
    // valid.
    newer[8] = char(TycRichDocContainer::CurrentVersion + 1);
    dataSet->Edit();
    dataSet->FieldByName(QStringLiteral("C_Note")).SetAsBytes(newer);
    dataSet->Post();
    EXPECT_TRUE(editor.Frame()->Locked());
    EXPECT_TRUE(editor.Editor()->isReadOnly());
    // Another column changes and the editor is left before the post, which gives both occasions
    // for writing a chance to overwrite the note. It must stay the same byte for byte.
    dataSet->Edit();
    dataSet->FieldByName(QStringLiteral("C_Title")).SetAsString(QStringLiteral("renamed"));
    TUIUtils::SendExit(editor.Editor());
    dataSet->Post();
    EXPECT_EQ(Stored(), newer);
}

TEST_F(RichViewBindingTest, ReadOnlyAndToolbarProperties)
{
    editor.setProperty("ReadOnly", true);
    EXPECT_TRUE(editor.Editor()->isReadOnly());
    EXPECT_FALSE(editor.Frame()->Action(QStringLiteral("actFmtBold"))->isEnabled());
    editor.setProperty("ReadOnly", false);
    EXPECT_FALSE(editor.Editor()->isReadOnly());
    editor.setProperty("AdvancedEdit", true);
    editor.setProperty("ToolbarVisible", false);
    EXPECT_TRUE(editor.property("AdvancedEdit").toBool());
    EXPECT_FALSE(editor.property("ToolbarVisible").toBool());
    // Focus given to the control goes on to the inner editor, where the typing happens.
    EXPECT_EQ(editor.focusProxy(), editor.Editor());
    EXPECT_EQ(editor.property("dataField").toString(), QStringLiteral("C_Note"));
    dataSet->SetReadOnly(true);
    // Detaching and attaching again makes the control take up the state of the data set, whose
    // read-only setting must then reach the editor even though its own ReadOnly property is off.
    source.SetDataSet(nullptr);
    source.SetDataSet(dataSet.get());
    EXPECT_TRUE(editor.Editor()->isReadOnly());
}
