// Damage met by another command (the reminder's timer reading a spoilt
// events table) closes the data file under open editors. An editor with
// unsaved changes is kept: the repair question names it; after a repair it
// is open on the repaired file with its changes, which it then saves; with
// the repair refused it stays open, detached, its text still there, and
// says why it cannot save. An editor without changes closes as before.

#include "SpoiltTable.h"
#include "WholeProgram.h"

#include "Reminder.h"
#include "StickyNote.h"
#include "editors/EditInfoBaseForm.h"
#include "util/ycDateTime.h"

#include <QAction>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <algorithm>

namespace {

const QString kPerson = QStringLiteral("Unsaved Person");
const QString kNote = QStringLiteral("Unsaved note text");

class DamageUnderEditors : public WholeProgram, public ::testing::WithParamInterface<bool> {
protected:
    TEditInfoBaseForm *TypedContact()
    {
        Go(QStringLiteral("Contacts"));
        EXPECT_TRUE(Command("actActionNewInfo"));
        TEditInfoBaseForm *editor = nullptr;
        for (QWidget *window : QApplication::topLevelWidgets())
            if (window->isVisible() && window->inherits("TEditContactForm"))
                editor = qobject_cast<TEditInfoBaseForm *>(window);
        if (editor)
            TypeText(NameBox(editor), kPerson);
        return editor;
    }
    static QLineEdit *NameBox(TEditInfoBaseForm *editor)
    {
        auto *list = editor->findChild<QComboBox *>(QStringLiteral("cboFullName"));
        return list && list->isVisible() ? list->lineEdit() : Child<QLineEdit>(editor, "edtFullName");
    }
    static TEditInfoBaseForm *TypedNote()
    {
        TEditInfoBaseForm *editor = TEditInfoBaseForm::NewInfo(TStickyNote::StaticInfoClass(), {}, NoneID);
        TypeText(Child<QPlainTextEdit>(editor, "mmContent"), kNote);
        return editor;
    }
    // The reminder reads the events again once its horizon has passed, and
    // meets the spoilt table; the question is answered as the case says.
    void DamageFromTheReminder(int answer)
    {
        ASSERT_TRUE(QTest::qWaitFor([]() { return !THeDBFileBase::Instance()->IsCheckPending(); }, 20000));
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        ASSERT_FALSE(SpoilTable(QStringLiteral("T_Event")).isEmpty());
        const TDateTime later = Now() + 2;
        SetNowProvider([later]() { return later; });
        // The repaired file's start page asks nothing of the editors it
        // carried over: a question comes unanswered and fails the test.
        boxes->QueueAnswer(answer);
        const bool asked = QTest::qWaitFor([&]() { return !boxes->Texts().isEmpty(); }, 3 * TReminder::TimerInterval);
        SetNowProvider({});
        ASSERT_TRUE(asked);
        ASSERT_TRUE(QTest::qWaitFor([&]() { return boxes->PendingAnswers() == 0; }, 20000));
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
    static bool Detached(TEditInfoBaseForm *editor)
    {
        auto *notice = editor->findChild<QLabel *>(QStringLiteral("lblDetached"));
        // The page's buttons open dialogs that read the file.
        const QList<QPushButton *> buttons = editor->findChildren<QPushButton *>();
        const bool buttonsOff = std::none_of(buttons.begin(), buttons.end(), [](QPushButton *b) { return b->isEnabled(); });
        return notice && notice->isVisible() && !Child<QAction>(editor, "actFileSave")->isEnabled() && buttonsOff;
    }
    static int Stored(const char *table, const char *column, const QString &value)
    {
        return Scalar(QStringLiteral("SELECT COUNT(*) FROM %1 WHERE %2 = '%3'")
                          .arg(QLatin1String(table), QLatin1String(column), value))
            .toInt();
    }
};

TEST_P(DamageUnderEditors, KeepTheUnsavedEditorsAndNameThem)
{
    const bool repair = GetParam();
    Go(QStringLiteral("Tasks"));
    ASSERT_TRUE(Command("actActionNewInfo"));
    QPointer<TEditInfoBaseForm> untouched = ShownWindow<TEditInfoBaseForm>();
    ASSERT_NE(untouched, nullptr);
    QPointer<TEditInfoBaseForm> contact = TypedContact();
    ASSERT_NE(contact, nullptr);
    ASSERT_NE(untouched, contact);
    QPointer<TEditInfoBaseForm> note = TypedNote();
    ASSERT_NE(note, nullptr);

    DamageFromTheReminder(repair ? mbaYes : mbaNo);

    const QString question = boxes->Texts().front();
    EXPECT_TRUE(question.startsWith(QStringLiteral("File %1 is damaged.").arg(fileName))) << question.toStdString();
    EXPECT_TRUE(question.contains(kPerson + QStringLiteral(" - Contact"))) << question.toStdString();
    EXPECT_TRUE(question.contains(kNote)) << question.toStdString();
    EXPECT_EQ(untouched, nullptr) << "an editor without changes stays";
    ASSERT_NE(contact, nullptr);
    ASSERT_NE(note, nullptr);
    EXPECT_TRUE(contact->isVisible());
    EXPECT_TRUE(note->isVisible());
    EXPECT_EQ(NameBox(contact)->text(), kPerson);
    EXPECT_EQ(Child<QPlainTextEdit>(note, "mmContent")->toPlainText(), kNote);
    EXPECT_EQ(Detached(contact), !repair);
    EXPECT_EQ(Detached(note), !repair);
    EXPECT_EQ(Form().DataFileName(), repair ? fileName : QString());

    if (repair) {
        for (TEditInfoBaseForm *editor : {contact.data(), note.data()})
            Child<QAction>(editor, "actFileSaveAndClose")->trigger();
        QCoreApplication::processEvents();
        EXPECT_FALSE(contact && contact->isVisible());
        EXPECT_FALSE(note && note->isVisible());
        Restart();
        EXPECT_EQ(Stored("T_Contact", "C_FullName", kPerson), 1);
        EXPECT_EQ(Stored("T_StickyNote", "C_Content", kNote), 1);
    } else {
        // Closing asks before what cannot be saved is lost.
        boxes->QueueAnswer(mbaYes);
        contact->close();
        EXPECT_FALSE(contact && contact->isVisible());
        EXPECT_TRUE(boxes->LastText().contains(QStringLiteral("cannot be saved"))) << boxes->LastText().toStdString();
    }
}

INSTANTIATE_TEST_SUITE_P(Answers, DamageUnderEditors, ::testing::Bool(),
    [](const auto &info) { return std::string(info.param ? "Repaired" : "RepairRefused"); });

} // namespace
