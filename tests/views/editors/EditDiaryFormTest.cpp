// The diary editor on a data file in a temporary folder: the tabs of the
// day's entries and the save question when switching, going to a date and
// changing an entry's date.
#include "editors/EditDiaryForm.h"
#include "editors/EditDiaryFrame.h"
#include "editors/EditInfoFormRegistry.h"
#include "dateedit/InputDateForm.h"
#include "ViewTestSupport.h"

#include "Diary.h"
#include "databound/ycDBEdit.h"
#include "dateedit/ycDateEdit.h"
#include "util/ycMsgBox.h"

#include <QAction>
#include <QApplication>
#include <QPushButton>
#include <QTabBar>
#include <QTest>
#include <QTimer>

namespace {

// The current time of these tests has a time of day on purpose: a new entry must still carry the
// bare date 2026-03-15, which shows that the editor drops the 15:30.
const TDateTime Afternoon = EncodeDateTime(2026, 3, 15, 15, 30, 0, 0);

class EditDiaryFormTest : public ViewFileTest
{
protected:
    void SetUp() override
    {
        ViewFileTest::SetUp();
        SetNowProvider([]() { return Afternoon; });
    }
    // The order counts: the editors are closed and deleted while the fixture is still set up, then
    // the real clock comes back, and the base class cleans up last.
    void TearDown() override
    {
        TEditInfoFormRegistry::Instance().CloseAll();
        // A closed editor is deleted through a posted event, and no event loop runs between tests,
        // so the pending deletions are delivered here by hand.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        SetNowProvider({});
        ViewFileTest::TearDown();
    }

    // Stores an entry straight through the record class, without an editor, and returns its new
    // ID. For an editor that is already open this counts as a save made elsewhere.
    int NewDiary(TDateTime date, const QString &title)
    {
        auto diary = TDiary::Create();
        diary->SetDate(date);
        diary->SetName(title);
        // The folder link is added before Save so that the entry is filed by that same save.
        diary->GetFolders().Add(RootFolderOf(TDiary::StaticInfoClass()), QStringLiteral("Diary"));
        diary->Save();
        return diary->GetID();
    }

    // Opens the stored entry and reports a wrong editor type with EXPECT, since ASSERT cannot be
    // used in a function that returns a value. The test goes on with a null pointer in that case.
    static TEditDiaryForm *Open(int id)
    {
        auto *editor = dynamic_cast<TEditDiaryForm *>(TEditInfoBaseForm::OpenInfo(TDiary::StaticInfoClass(), NoneID, id));
        EXPECT_NE(editor, nullptr);
        return editor;
    }
    static TEditDiaryForm *New()
    {
        auto *editor = dynamic_cast<TEditDiaryForm *>(TEditInfoBaseForm::NewInfo(TDiary::StaticInfoClass(), {}, NoneID));
        EXPECT_NE(editor, nullptr);
        return editor;
    }

    // The captions in tab order. An empty list means that the selector has no tabs, which is how a
    // day with a single entry looks.
    static QStringList Tabs(TEditDiaryForm *editor)
    {
        QStringList tabs;
        for (int i = 0; i < editor->DiarySelector()->count(); ++i)
            tabs << editor->DiarySelector()->tabText(i);
        return tabs;
    }
    static TDiary *Shown(TEditDiaryForm *editor) { return dynamic_cast<TDiary *>(editor->Record()); }

    // Appends to the title instead of replacing it: "Evening" and " walk" give "Evening walk". The
    // last step pushes the text into the record at once, without the box having to lose the focus.
    static void TypeTitle(TEditDiaryForm *editor, const QString &text)
    {
        TycDBEdit *title = editor->DiaryFrame()->TitleEdit();
        title->setFocus();
        title->end(false);
        QTest::keyClicks(title, text);
        title->DataLink().UpdateRecord();
    }

    // Answers the next input-date dialog with that date.
    static void AnswerDate(TDateTime date, QString *caption = nullptr)
    {
        // Must be set up before the command that opens the dialog. The command blocks in the
        // dialog's own event loop, and that loop fires this timer, so the answer arrives while the
        // dialog is the active modal window. The caption pointer has to stay valid until then.
        QTimer::singleShot(0, [date, caption]() {
            auto *form = qobject_cast<TInputDateForm *>(QApplication::activeModalWidget());
            ASSERT_NE(form, nullptr);
            if (caption)
                *caption = form->windowTitle();
            form->DateEdit()->SetDate(date);
            form->accept();
        });
    }
};

} // namespace

TEST_F(EditDiaryFormTest, CommandsOfTheDiaryEditor)
{
    TEditDiaryForm *editor = New();
    EXPECT_EQ(editor->windowTitle(), QStringLiteral("Diary - Diary"));
    EXPECT_EQ(Shown(editor)->GetDate(), EncodeDate(2026, 3, 15));
    // The names are looked up in the editor by string, and the second value is the full caption
    // the diary editor gives the command in place of a general one.
    const QList<std::pair<const char *, const char *>> shown = {{"actFileNew", "New Diary"},
                                                                {"actActionGotoDate", "Go to Date..."},
                                                                {"actActionChangeDateOfDiary", "Change Date..."}};
    for (const auto &[name, text] : shown) {
        QAction *action = editor->Action(QString::fromLatin1(name));
        ASSERT_NE(action, nullptr) << name;
        EXPECT_EQ(action->text(), QString::fromLatin1(text));
        EXPECT_TRUE(action->isVisible());
    }
    for (const char *name : {"actFileSaveAndNew", "actActionCopyTo", "actActionFolder"})
        EXPECT_FALSE(editor->Action(QString::fromLatin1(name))->isVisible()) << name;
    EXPECT_TRUE(editor->GotoDateEdit()->isHidden());
    // A new entry on a day without entries needs no tabs.
    EXPECT_TRUE(Tabs(editor).isEmpty());
    EXPECT_FALSE(editor->DiarySelector()->isVisible());
}

TEST_F(EditDiaryFormTest, TheEntriesOfTheDayGetATabEach)
{
    const int alone = NewDiary(EncodeDate(2026, 3, 10), QStringLiteral("Alone"));
    const int morning = NewDiary(EncodeDate(2026, 3, 15), QStringLiteral("Morning"));
    const int evening = NewDiary(EncodeDate(2026, 3, 15), QStringLiteral("Evening"));

    TEditDiaryForm *editor = Open(alone);
    EXPECT_TRUE(Tabs(editor).isEmpty());
    // Closes the first editor so that the next one starts from the stored entries.
    editor->CloseWithoutQuestion();

    editor = Open(evening);
    EXPECT_EQ(Tabs(editor), QStringList({"Morning", "Evening"}));
    EXPECT_EQ(editor->DiarySelector()->currentIndex(), 1);
    // Tabs are matched to records by index, so the tab in front of the opened entry must give the
    // ID of the other entry.
    EXPECT_EQ(editor->TabRecordID(0), morning);
    // The tab follows the title as it is typed.
    TypeTitle(editor, QStringLiteral(" walk"));
    EXPECT_EQ(editor->DiarySelector()->tabText(1), QStringLiteral("Evening walk"));
    // The typed " walk" is thrown away here, which is why the tab lists further down show
    // "Evening" again.
    editor->CloseWithoutQuestion();

    // A new entry of a day with entries comes first, before the stored ones.
    editor = New();
    EXPECT_EQ(Tabs(editor), QStringList({"Diary", "Morning", "Evening"}));
    EXPECT_EQ(editor->DiarySelector()->currentIndex(), 0);
    TypeTitle(editor, QStringLiteral(" night"));
    editor->Action(QStringLiteral("actFileSave"))->trigger();
    // Once stored, the entry moves behind the two older ones. The current index has to move with
    // it from 0 to 2, or the selector would point at "Morning" while the editor still shows the
    // saved entry.
    EXPECT_EQ(Tabs(editor), QStringList({"Morning", "Evening", "Diary night"}));
    EXPECT_EQ(editor->DiarySelector()->currentIndex(), 2);

    // Another entry of the day saved elsewhere joins the tabs; one binned leaves them.
    const int later = NewDiary(EncodeDate(2026, 3, 15), QStringLiteral("Later"));
    EXPECT_EQ(Tabs(editor), QStringList({"Morning", "Evening", "Diary night", "Later"}));
    TDiary::Create(later)->Delete();
    EXPECT_EQ(Tabs(editor), QStringList({"Morning", "Evening", "Diary night"}));
}

namespace {

// One answer to the save question and its outcome: whether the editor moves to the second entry,
// and which title the first entry has in the table afterwards.
struct TSwitchCase
{
    const char *name;
    int answer;
    bool switched;
    const char *storedTitle;
};

class DiaryTabSwitch : public EditDiaryFormTest, public ::testing::WithParamInterface<TSwitchCase>
{
};

} // namespace

// Two entries share a day, the first is changed to "Morning run", and the second tab is chosen.
// Yes stores the change and switches, No drops it and switches, Cancel does neither.
TEST_P(DiaryTabSwitch, SwitchingWithUnsavedChangesAsksFirst)
{
    const int morning = NewDiary(EncodeDate(2026, 3, 15), QStringLiteral("Morning"));
    const int evening = NewDiary(EncodeDate(2026, 3, 15), QStringLiteral("Evening"));
    TEditDiaryForm *editor = Open(morning);
    ASSERT_EQ(Tabs(editor).size(), 2);
    TypeTitle(editor, QStringLiteral(" run"));
    // Queued before the tab changes, because the question comes up inside the setCurrentIndex
    // call.
    messages->QueueAnswer(GetParam().answer);
    editor->DiarySelector()->setCurrentIndex(1);
    EXPECT_EQ(messages->LastText(), QStringLiteral("Do you want to save the changes of \"Morning run\"?"));
    EXPECT_EQ(Shown(editor)->GetID(), GetParam().switched ? evening : morning);
    // The tab bar has already moved to index 1 when the question appears, so after Cancel the
    // editor must set it back to 0 to match the entry it still shows.
    EXPECT_EQ(editor->DiarySelector()->currentIndex(), GetParam().switched ? 1 : 0);
    // Read from the table and not from the record, since the record in memory holds the typed
    // title whether or not it was saved.
    EXPECT_EQ(Scalar(QStringLiteral("SELECT C_Title FROM T_Diary WHERE C_ID = %1").arg(morning)).toString(),
              QString::fromLatin1(GetParam().storedTitle));
    if (!GetParam().switched)
        EXPECT_EQ(Shown(editor)->GetName(), QStringLiteral("Morning run"));
}

// The name of a case becomes the last part of the test's name, so it must be unique and made of
// letters and digits.
INSTANTIATE_TEST_SUITE_P(Answers, DiaryTabSwitch,
                         ::testing::Values(TSwitchCase{"Cancel", mbaCancel, false, "Morning"},
                                           TSwitchCase{"No", mbaNo, true, "Morning"},
                                           TSwitchCase{"Yes", mbaYes, true, "Morning run"}),
                         [](const ::testing::TestParamInfo<TSwitchCase> &info) { return std::string(info.param.name); });

namespace {

// A date to go to and what the editor should show there. A null title stands for a day without
// entries, where a new entry is expected.
struct TGotoCase
{
    const char *name;
    QDate date;
    const char *title; // of the entry shown afterwards; nullptr: a new entry
};

class DiaryGotoDate : public EditDiaryFormTest, public ::testing::WithParamInterface<TGotoCase>
{
};

} // namespace

// The first of March has two entries, so the case with entries also proves that the earlier one is
// picked. The fourteenth of February has none and leads to an unsaved entry with that date.
TEST_P(DiaryGotoDate, OpensTheFirstEntryOfTheDateOrStartsOne)
{
    NewDiary(EncodeDate(2026, 3, 1), QStringLiteral("First of March"));
    NewDiary(EncodeDate(2026, 3, 1), QStringLiteral("Second of March"));
    const int shown = NewDiary(EncodeDate(2026, 3, 15), QStringLiteral("Today"));
    TEditDiaryForm *editor = Open(shown);
    QString caption;
    // The answer is prepared first, because triggering the command does not return until the
    // dialog is closed.
    AnswerDate(QDateToDateTime(GetParam().date), &caption);
    editor->Action(QStringLiteral("actActionGotoDate"))->trigger();
    EXPECT_EQ(caption, QStringLiteral("Go to Date"));
    TDiary *diary = Shown(editor);
    ASSERT_NE(diary, nullptr);
    EXPECT_EQ(diary->GetDate(), QDateToDateTime(GetParam().date));
    if (GetParam().title) {
        EXPECT_EQ(diary->GetName(), QString::fromLatin1(GetParam().title));
    } else {
        EXPECT_TRUE(diary->IsNew());
        // Dated, not changed: it goes without a question.
        EXPECT_FALSE(diary->GetModified());
    }
    // The date box in the editor has to follow the jump in both cases, whether an entry was found
    // or started.
    EXPECT_EQ(editor->GotoDateEdit()->Date(), QDateToDateTime(GetParam().date));
}

INSTANTIATE_TEST_SUITE_P(Dates, DiaryGotoDate,
                         ::testing::Values(TGotoCase{"WithEntries", {2026, 3, 1}, "First of March"},
                                           TGotoCase{"WithoutEntries", {2026, 2, 14}, nullptr}),
                         [](const ::testing::TestParamInfo<TGotoCase> &info) { return std::string(info.param.name); });

TEST_F(EditDiaryFormTest, ARefusedSaveQuestionKeepsTheEntryAndItsDate)
{
    const int shown = NewDiary(EncodeDate(2026, 3, 15), QStringLiteral("Today"));
    TEditDiaryForm *editor = Open(shown);
    TypeTitle(editor, QStringLiteral("!"));
    messages->QueueAnswer(mbaCancel);
    // Sets the date box directly, without the dialog. The change itself starts the jump and with
    // it the save question, which is answered with Cancel.
    editor->GotoDateEdit()->SetDate(EncodeDate(2026, 1, 1));
    EXPECT_EQ(Shown(editor)->GetID(), shown);
    // The box had already taken the January date, so the refusal must put the date of the entry
    // back.
    EXPECT_EQ(editor->GotoDateEdit()->Date(), EncodeDate(2026, 3, 15));
}

TEST_F(EditDiaryFormTest, ChangeDateMovesTheEntryAmongTheOtherDay)
{
    NewDiary(EncodeDate(2026, 3, 1), QStringLiteral("March"));
    const int shown = NewDiary(EncodeDate(2026, 3, 15), QStringLiteral("Today"));
    TEditDiaryForm *editor = Open(shown);
    QString caption;
    // The same dialog serves this command, told apart from going to a date by the caption checked
    // below.
    AnswerDate(EncodeDate(2026, 3, 1), &caption);
    editor->Action(QStringLiteral("actActionChangeDateOfDiary"))->trigger();
    EXPECT_EQ(caption, QStringLiteral("Change Diary Date"));
    EXPECT_EQ(Shown(editor)->GetDate(), EncodeDate(2026, 3, 1));
    EXPECT_EQ(editor->GotoDateEdit()->Date(), EncodeDate(2026, 3, 1));
    // Not stored on that day yet: its tab comes first.
    EXPECT_EQ(Tabs(editor), QStringList({"Today", "March"}));
    editor->Action(QStringLiteral("actFileSave"))->trigger();
    editor->CloseWithoutQuestion();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    // The data file is opened afresh, so the date below comes from what was really written and not
    // from a record still in memory.
    Reopen();
    // A date without a time of day is a whole number of days, so comparing the stored double for
    // equality is exact.
    EXPECT_EQ(Scalar(QStringLiteral("SELECT C_Date FROM T_Diary WHERE C_ID = %1").arg(shown)).toDouble(),
              EncodeDate(2026, 3, 1));
}
