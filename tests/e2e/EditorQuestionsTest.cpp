// A record editor with unsaved changes asks before it goes, whether Escape
// or Exit closes it, and the answer decides what is kept.

#include "WholeProgram.h"

#include "editors/EditContactForm.h"

#include <QAction>
#include <QPointer>
#include <QComboBox>
#include <QLineEdit>

namespace {

const QString kName = QStringLiteral("李未存");

// One row of either suite: the button given to the question and what must hold afterwards. Cancel,
// for instance, is {true, false}: the editor stays open and the contact is not in the database.
struct TAnswerCase {
    const char *name;
    int answer;
    bool editorShown; // after the answer
    bool stored;
};

void PrintTo(const TAnswerCase &c, std::ostream *out)
{
    *out << c.name;
}

// Both suites type the same contact, queue an answer, close in their own way, then restart and
// count the stored rows. The count goes by kName alone, so it holds only while no other contact
// bears that name.
class EditorQuestions : public WholeProgram, public ::testing::WithParamInterface<TAnswerCase> {
protected:
    // A new contact typed in and not saved.
    TEditContactForm *TypedContact()
    {
        Go(QStringLiteral("Contacts"));
        EXPECT_TRUE(Command("actActionNewInfo"));
        auto *editor = ShownWindow<TEditContactForm>();
        if (!editor)
            return nullptr;
        TypeText(FullNameBox(editor), kName);
        return editor;
    }
    // The name sits either in a combo box or in a plain line edit; whether the combo box is
    // visible decides which one is typed into and read back.
    static QLineEdit *FullNameBox(TEditContactForm *editor)
    {
        auto *list = Child<QComboBox>(editor, "cboFullName");
        return list && list->isVisible() ? list->lineEdit() : Child<QLineEdit>(editor, "edtFullName");
    }
    int StoredCount()
    {
        return Scalar(QStringLiteral("SELECT COUNT(*) FROM T_Contact WHERE C_FullName = '%1'").arg(kName)).toInt();
    }
};

class EscapeOnAModifiedEditor : public EditorQuestions { };

TEST_P(EscapeOnAModifiedEditor, AsksAndDoesWhatTheAnswerSays)
{
    const TAnswerCase &c = GetParam();
    TEditContactForm *editor = TypedContact();
    ASSERT_NE(editor, nullptr);
    // Queued before the key, because the question comes up while the key is being handled.
    boxes->QueueAnswer(c.answer);
    QTest::keyClick(editor->focusWidget() ? editor->focusWidget() : editor, Qt::Key_Escape);
    QCoreApplication::processEvents();
    EXPECT_EQ(boxes->Boxes().size(), 1);
    EXPECT_EQ(editor->isVisible(), c.editorShown);
    if (c.editorShown) {
        EXPECT_EQ(FullNameBox(editor)->text(), kName);
    }
    // Cancel leaves the editor open with its text. Closing it with No drops that text before the
    // restart, so the expected count of 0 holds; the number of boxes was checked earlier and is
    // not affected.
    if (editor->isVisible()) {
        boxes->QueueAnswer(mbaNo);
        Child<QAction>(editor, "actFileClose")->trigger();
    }
    Restart();
    EXPECT_EQ(StoredCount(), c.stored ? 1 : 0);
}

INSTANTIATE_TEST_SUITE_P(Answers, EscapeOnAModifiedEditor,
    ::testing::Values(TAnswerCase {"Yes", mbaYes, false, true}, TAnswerCase {"No", mbaNo, false, false},
        TAnswerCase {"Cancel", mbaCancel, true, false}),
    [](const auto &info) { return std::string(info.param.name); });

class ExitWithAnUnsavedEditor : public EditorQuestions { };

TEST_P(ExitWithAnUnsavedEditor, AsksAndEndsOrKeepsTheProgram)
{
    const TAnswerCase &c = GetParam();
    // Exit frees the editors it closes.
    QPointer<TEditContactForm> editor = TypedContact();
    ASSERT_NE(editor, nullptr);
    boxes->QueueAnswer(c.answer);
    const bool ended = Exit();
    EXPECT_EQ(boxes->Boxes().size(), 1);
    // Yes and No let the program end, so Exit returns true; Cancel keeps the editor and Exit
    // returns false.
    EXPECT_EQ(ended, !c.editorShown);
    // The QPointer turns null once the editor is freed, which counts here as not shown.
    EXPECT_EQ(editor && editor->isVisible(), c.editorShown);
    if (ended) {
        EXPECT_EQ(ShownWindow<TEditInfoBaseForm>(), nullptr) << "a window is left after Exit";
    }
    if (editor && editor->isVisible()) {
        boxes->QueueAnswer(mbaNo);
        Child<QAction>(editor, "actFileClose")->trigger();
    }
    Restart();
    EXPECT_EQ(StoredCount(), c.stored ? 1 : 0);
}

INSTANTIATE_TEST_SUITE_P(Answers, ExitWithAnUnsavedEditor,
    ::testing::Values(TAnswerCase {"Yes", mbaYes, false, true}, TAnswerCase {"No", mbaNo, false, false},
        TAnswerCase {"Cancel", mbaCancel, true, false}),
    [](const auto &info) { return std::string(info.param.name); });

} // namespace
