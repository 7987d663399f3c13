// The attachment list of an event or task: which commands each selection
// allows, every change marking the list modified, paths compared as Linux
// compares them, and opening through the desktop.
#include "EventTaskAttachmentFrame.h"
#include "EventTaskBase.h"
#include "util/ycMsgBoxRecorder.h"
#include "util/ycShellUtils.h"

#include <QAction>
#include <QFile>
#include <QTemporaryDir>
#include <QTreeWidget>
#include <gtest/gtest.h>

namespace {

// Swaps itself in through TShellUtils::SetOpener while it lives and puts the previous opener back
// when destroyed, so a test scopes it as a local variable and then reads the URLs it was handed.
class RecordingOpener : public IShellOpener
{
public:
    RecordingOpener() : m_previous(TShellUtils::SetOpener(this)) {}
    ~RecordingOpener() override { TShellUtils::SetOpener(m_previous); }
    bool Open(const QUrl &url) override
    {
        opened << url;
        return true;
    }
    QList<QUrl> opened;

private:
    IShellOpener *m_previous;
};

class AttachmentFrameTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        for (const char *path : {"/data/a.txt", "/data/b.txt", "/data/c.txt"})
            list.Add(QString::fromLatin1(path));
        // With the flag cleared after filling, a later IsModified() tells of the frame's changes
        // and not of this setup.
        list.SetModified(false);
        frame.SetAttachments(&list);
    }

    QAction *Action(const char *name) const { return frame.findChild<QAction *>(QString::fromLatin1(name)); }
    QTreeWidget *Items() const { return frame.findChild<QTreeWidget *>(QStringLiteral("lvAttachment")); }
    void Select(int row) { Items()->setCurrentItem(Items()->topLevelItem(row)); }
    // Gives -1 when there is no current item, which is what the Delete case below expects.
    int Selected() const { return Items()->indexOfTopLevelItem(Items()->currentItem()); }
    QStringList Shown() const
    {
        QStringList texts;
        for (int i = 0; i < Items()->topLevelItemCount(); ++i)
            texts << Items()->topLevelItem(i)->text(0);
        return texts;
    }

    // Declared before the frame, so it is destroyed after the frame that was given its address.
    TEventTaskAttachments list;
    TEventTaskAttachmentFrame frame;
};

} // namespace

TEST_F(AttachmentFrameTest, CommandsFollowTheSelection)
{
    EXPECT_EQ(Selected(), 0); // the first item is selected on loading
    struct
    {
        // Row -1 stands for an empty selection. Of three items, row 0 cannot move up and row 2
        // cannot move down; read-only leaves just opening.
        int row;
        bool readOnly;
        bool add, del, open, up, down;
    } const cases[] = {
        {0, false, true, true, true, false, true},   {1, false, true, true, true, true, true},
        {2, false, true, true, true, true, false},   {1, true, false, false, true, false, false},
        {-1, false, true, false, false, false, false},
    };
    for (const auto &c : cases) {
        // Set in each round, since the fourth case switches read-only on and the fifth needs it
        // off again.
        frame.SetReadOnly(c.readOnly);
        // clearSelection() leaves the current item in place, so the last case shows that the
        // commands go by the selection and not by the current item.
        if (c.row < 0)
            Items()->clearSelection();
        else
            Select(c.row);
        const std::string at = "row " + std::to_string(c.row) + (c.readOnly ? " read-only" : "");
        EXPECT_EQ(Action("actAdd")->isEnabled(), c.add) << at;
        EXPECT_EQ(Action("actDelete")->isEnabled(), c.del) << at;
        EXPECT_EQ(Action("actOpen")->isEnabled(), c.open) << at;
        EXPECT_EQ(Action("actMoveUp")->isEnabled(), c.up) << at;
        EXPECT_EQ(Action("actMoveDown")->isEnabled(), c.down) << at;
    }
}

TEST_F(AttachmentFrameTest, EveryChangeMarksTheListModifiedAndKeepsTheMovedItemSelected)
{
    // The cases build on one another: a,b,c becomes b,a,c, then moving row 2 up gives b,c,a, and
    // deleting row 0 leaves c,a with no current item. Reordering them breaks the expected lists.
    struct
    {
        const char *name;
        int row;
        const char *action;
        QStringList order;
        int selected;
    } const cases[] = {
        {"MoveDown", 0, "actMoveDown", {"/data/b.txt", "/data/a.txt", "/data/c.txt"}, 1},
        {"MoveUp", 2, "actMoveUp", {"/data/b.txt", "/data/c.txt", "/data/a.txt"}, 1},
        {"Delete", 0, "actDelete", {"/data/c.txt", "/data/a.txt"}, -1},
    };
    for (const auto &c : cases) {
        list.SetModified(false);
        Select(c.row);
        Action(c.action)->trigger();
        EXPECT_TRUE(list.IsModified()) << c.name;
        EXPECT_EQ(list.GetFilePathNames(), c.order) << c.name;
        EXPECT_EQ(Shown(), c.order) << c.name;
        EXPECT_EQ(Selected(), c.selected) << c.name;
    }
}

TEST_F(AttachmentFrameTest, AddingAPathAgainSelectsItButAnotherLetterCaseIsAnotherFile)
{
    // Starting on row 2 makes the later move to row 1 proof that AddFile selected the path already
    // listed.
    Select(2);
    frame.AddFile(QStringLiteral("/data/b.txt"));
    EXPECT_FALSE(list.IsModified());
    EXPECT_EQ(list.GetCount(), 3);
    EXPECT_EQ(Selected(), 1);

    frame.AddFile(QStringLiteral("/data/B.txt"));
    EXPECT_TRUE(list.IsModified());
    EXPECT_EQ(list.GetCount(), 4);
    EXPECT_EQ(Selected(), 3);
    EXPECT_EQ(Shown().last(), QStringLiteral("/data/B.txt"));
}

TEST_F(AttachmentFrameTest, OpenHandsAnExistingFileToTheDesktopAndReportsAMissingOne)
{
    QTemporaryDir folder;
    const QString present = folder.filePath(QStringLiteral("notes.txt"));
    QFile file(present);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.close();
    // The added file becomes the selected item, which the first actOpen below relies on.
    frame.AddFile(present);
    RecordingOpener opener;
    TMsgBoxRecorder messages;

    Action("actOpen")->trigger();
    EXPECT_EQ(opener.opened, QList<QUrl>{QUrl::fromLocalFile(present)});
    EXPECT_TRUE(messages.Boxes().isEmpty());

    Select(0);
    Action("actOpen")->trigger();
    // The count stays at one from the first opening: the missing file was reported by name and not
    // handed on.
    EXPECT_EQ(opener.opened.size(), 1);
    ASSERT_EQ(messages.Boxes().size(), 1);
    EXPECT_TRUE(messages.LastText().contains(QStringLiteral("/data/a.txt"))) << messages.LastText().toStdString();
}
