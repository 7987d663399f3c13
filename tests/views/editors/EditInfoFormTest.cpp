// The record editors on a data file in a temporary folder: finding and
// reusing editors, loading and filing new records, the save question,
// deleting, stepping through the view's rows, and the editors' own controls.
#include "editors/EditEmailAccountForm.h"
#include "editors/EditFTPAccountForm.h"
#include "editors/EditInfoContactsCategoriesFrame.h"
#include "editors/EditInfoFormRegistry.h"
#include "editors/EditNoteForm.h"
#include "editors/EditPasswordForm.h"
#include "editors/EditStickyNoteForm.h"
#include "pages/InfoViewBaseForm.h"
#include "MainForm.h"
#include "editors/TranslucentWindows.h"
#include "ViewTestSupport.h"

#include "EmailAccount.h"
#include "Note.h"
#include "Password.h"
#include "StickyNote.h"
#include "db/ycDB.h"
#include "databound/ycDBEdit.h"
#include "richtext/ycDBRichViewEdit.h"
#include "databound/ycDataSource.h"
#include "ycFolder.h"
#include "grid/ycGridView.h"
#include "ycPasswordUtils.h"
#include "richtext/ycRichViewEdit.h"
#include "ycStickyNoteSettings.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QTabWidget>
#include <QPointer>
#include <QPushButton>
#include <QTest>

namespace {

// A note editor that keeps one closed window for reuse, as the contact
// editor does.
class TReusedNoteEditForm : public TEditNoteForm
{
    Q_OBJECT

protected:
    // One closed window of this class may wait hidden. A second one closed meanwhile is over the
    // limit and gets freed.
    int GetMaxIdleForms() const override { return 1; }
};

// Shared ground for the editor tests: helpers that find controls, type and trigger commands as a
// person would, and readers that look into the tables behind the records' backs.
class EditInfoFormTest : public ViewFileTest
{
protected:
    // Editors are closed and deleted before the base class cleans up. The rest undoes settings
    // that outlive a test: the translucency answer and the editor class registered for notes,
    // which two tests replace with the reusing one. Without this, later tests would open the wrong
    // note editor.
    void TearDown() override
    {
        TEditInfoFormRegistry::Instance().CloseAll();
        FlushDeletes();
        TTranslucentWindows::SetProvider({});
        TEditInfoBaseForm::RegisterEditForm(TNote::StaticInfoClass(),
                                            []() -> TEditInfoBaseForm * { return new TEditNoteForm(); });
        ViewFileTest::TearDown();
    }

    // Finds a control by its object name and type. A miss is reported with the name, but null is
    // still returned, so the caller may fail right after it.
    template <class W>
    static W *Child(QWidget *editor, const char *name)
    {
        W *child = editor->findChild<W *>(QString::fromLatin1(name));
        EXPECT_NE(child, nullptr) << name;
        return child;
    }

    // Closed editors are deleted by a posted event. The tests run no event loop of their own, so
    // the deletion takes place when this is called, and until then a freed editor can still be
    // asked for its state.
    static void FlushDeletes() { QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete); }

    template <class Form>
    static Form *As(TEditInfoBaseForm *editor)
    {
        auto *form = dynamic_cast<Form *>(editor);
        EXPECT_NE(form, nullptr);
        return form;
    }

    // In a line edit the text goes to the end, so "Site" and "2" give "Site2". In other controls
    // the keys land wherever the cursor stands.
    static void Type(QWidget *edit, const QString &text)
    {
        edit->setFocus();
        if (auto *line = qobject_cast<QLineEdit *>(edit))
            line->end(false);
        QTest::keyClicks(edit, text);
        // The typed value reaches the row as the box is left.
        if (auto *line = qobject_cast<TycDBEdit *>(edit))
            line->DataLink().UpdateRecord();
    }

    // A disabled action ignores trigger() without a word, so being enabled is checked first. A
    // failed check leaves this helper, not the test that called it.
    static void Trigger(TEditInfoBaseForm *editor, const char *action)
    {
        QAction *command = editor->Action(QString::fromLatin1(action));
        ASSERT_NE(command, nullptr);
        ASSERT_TRUE(command->isEnabled()) << action;
        command->trigger();
    }

    // Reads the table itself, so a title that was typed but not saved does not show up here.
    QString StoredTitle(int id) const
    {
        return Scalar(QStringLiteral("SELECT C_Title FROM T_Password WHERE C_ID = %1").arg(id)).toString();
    }

    // The folder links of a record as stored. The type ID is part of the condition because records
    // of different types share the link table and may have equal IDs. The query sets no order, so
    // comparing with a list is dependable for a single folder.
    QList<int> FoldersOf(const TInfoClass &infoClass, int id) const
    {
        QList<int> folders;
        IDataSetSourcePtr rows = GetCurrentConnection()->OpenQuery(
            QStringLiteral("SELECT C_FolderID FROM T_InfoFolder WHERE C_InfoTypeID = %1 AND C_InfoID = %2")
                .arg(infoClass.GetInfoTypeID())
                .arg(id),
            ckReadOnly);
        TDataSet &data = rows->GetDataSet();
        for (data.First(); !data.Eof(); data.Next())
            folders << data.Fields().front()->Value().toInt();
        return folders;
    }

    // Serves as the ID of the record saved last, as new records get rising IDs. A null result of
    // an empty table turns into 0.
    int MaxPasswordID() const { return Scalar(QStringLiteral("SELECT MAX(C_ID) FROM T_Password")).toInt(); }
};

} // namespace

// --- finding and reusing editors ----------------------------------------------

TEST_F(EditInfoFormTest, OpeningAStoredRecordTwiceBringsTheFirstEditorForward)
{
    // Stored before it is opened, because an editor is found again by the ID of its record.
    auto password = NewRecord<TPassword>(QStringLiteral("Bank"));
    TEditInfoBaseForm *first = TEditInfoBaseForm::OpenInfo(TPassword::StaticInfoClass(), NoneID, password->GetID());
    TEditInfoBaseForm *second = TEditInfoBaseForm::OpenInfo(TPassword::StaticInfoClass(), NoneID, password->GetID());
    EXPECT_EQ(first, second);
    EXPECT_EQ(TEditInfoFormRegistry::Instance().Editors().size(), 1);
    EXPECT_EQ(first->windowTitle(), QStringLiteral("Bank - Password"));
    EXPECT_TRUE(first->isVisible());
    // An editor is a window of its own, not a child of the main window.
    EXPECT_EQ(first->parentWidget(), nullptr);

    // Another key is another editor of the same record.
    TEditInfoBaseForm *keyed =
        TEditInfoBaseForm::OpenInfoWithKey(TPassword::StaticInfoClass(), NoneID, QVariant(2.5), password->GetID());
    EXPECT_NE(keyed, first);
    EXPECT_EQ(TEditInfoBaseForm::OpenInfoWithKey(TPassword::StaticInfoClass(), NoneID, QVariant(2.5),
                                                 password->GetID()),
              keyed);
}

TEST_F(EditInfoFormTest, AClosedEditorWaitsHiddenForReuseWithItsPlacementAndASecondOneIsFreed)
{
    // Replaces the note editor for this test by the class that keeps one closed window; TearDown
    // puts the usual one back.
    TEditInfoBaseForm::RegisterEditForm(TNote::StaticInfoClass(),
                                        []() -> TEditInfoBaseForm * { return new TReusedNoteEditForm(); });
    TEditInfoBaseForm *first = TEditInfoBaseForm::NewInfo(TNote::StaticInfoClass(), {}, NoneID);
    TEditInfoBaseForm *second = TEditInfoBaseForm::NewInfo(TNote::StaticInfoClass(), {}, NoneID);
    ASSERT_NE(first, second);
    // An unusual place and size, so that finding them again after the reuse cannot be a matter of
    // defaults.
    first->setGeometry(120, 130, 610, 470);
    const QRect placed = first->geometry();
    ASSERT_TRUE(first->close());
    EXPECT_TRUE(first->IsIdle());
    EXPECT_FALSE(first->isVisible());
    EXPECT_EQ(TEditInfoFormRegistry::Instance().CountIdleEditors("TReusedNoteEditForm"), 1);

    // The pointer turns null when the window is really deleted. The first editor already fills the
    // one idle place, so the second is marked as freeing on close and goes with the next flush.
    QPointer<TEditInfoBaseForm> freed = second;
    ASSERT_TRUE(second->close());
    EXPECT_TRUE(second->IsFreeing());
    FlushDeletes();
    EXPECT_TRUE(freed.isNull());

    // Another new note takes the waiting window instead of building one: same pointer, no longer
    // idle, and at the old geometry.
    TEditInfoBaseForm *reused = TEditInfoBaseForm::NewInfo(TNote::StaticInfoClass(), {}, NoneID);
    EXPECT_EQ(reused, first);
    EXPECT_FALSE(reused->IsIdle());
    EXPECT_EQ(reused->geometry(), placed);
}

// --- filing new records ---------------------------------------------------------

TEST_F(EditInfoFormTest, SaveAndNewFilesTheRecordsInTheEditorsFolderOrTheRootFolder)
{
    const int root = RootFolderOf(TPassword::StaticInfoClass());
    const int work = NewFolder(TPassword::StaticInfoClass(), root, QStringLiteral("Work"));
    // The folder the view stands in and the folder the records should land in. With no view folder
    // they go to the root folder of their type.
    struct Case
    {
        int viewFolder;
        int expected;
    };
    for (const Case &c : {Case{work, work}, Case{NoneID, root}}) {
        TEditInfoBaseForm *editor = TEditInfoBaseForm::NewInfo(TPassword::StaticInfoClass(), {}, c.viewFolder);
        auto *form = As<TEditPasswordForm>(editor);
        Type(Child<QLineEdit>(form, "edtTitle"), QStringLiteral("One"));
        // The window stays open: it stores "One" and moves on to a fresh record, so the form
        // pointer remains good for typing "Two".
        Trigger(editor, "actFileSaveAndNew");
        const int first = MaxPasswordID();
        EXPECT_EQ(StoredTitle(first), QStringLiteral("One"));
        EXPECT_TRUE(editor->Record()->IsNew());
        Type(Child<QLineEdit>(form, "edtTitle"), QStringLiteral("Two"));
        Trigger(editor, "actFileSaveAndClose");
        const int second = MaxPasswordID();
        // Both records are checked, since the second is started by the editor itself and has to
        // inherit the folder the editor was opened with.
        EXPECT_EQ(FoldersOf(TPassword::StaticInfoClass(), first), QList<int>{c.expected});
        EXPECT_EQ(FoldersOf(TPassword::StaticInfoClass(), second), QList<int>{c.expected});
        // Deletes the closed editor before the next round opens another.
        FlushDeletes();
    }
}

TEST_F(EditInfoFormTest, ANewRecordWhoseFolderWasDeletedMeanwhileGoesToTheRootFolder)
{
    const int root = RootFolderOf(TPassword::StaticInfoClass());
    const int gone = NewFolder(TPassword::StaticInfoClass(), root, QStringLiteral("Gone"));
    TEditInfoBaseForm *editor = TEditInfoBaseForm::NewInfo(TPassword::StaticInfoClass(), {}, gone);
    // Deleted after the editor has taken the folder over for its new record, so the save meets a
    // folder that is no longer there. It must fall back to the root folder without a message.
    TFolder::Create(gone)->Delete();
    Type(Child<QLineEdit>(editor, "edtTitle"), QStringLiteral("Kept"));
    Trigger(editor, "actFileSave");
    EXPECT_TRUE(messages->Texts().isEmpty()) << messages->LastText().toStdString();
    ASSERT_FALSE(editor->Record()->IsNew());
    EXPECT_EQ(FoldersOf(TPassword::StaticInfoClass(), editor->Record()->GetID()), QList<int>{root});
}

TEST_F(EditInfoFormTest, AStoredRecordLosesItsLinkToAFolderDeletedWhileItsEditorWasOpen)
{
    const int root = RootFolderOf(TPassword::StaticInfoClass());
    const int kept = NewFolder(TPassword::StaticInfoClass(), root, QStringLiteral("Kept"));
    const int gone = NewFolder(TPassword::StaticInfoClass(), root, QStringLiteral("Gone"));
    auto password = NewRecord<TPassword>(QStringLiteral("Two folders"), kept);
    // The record starts in one folder and gets a second link, so the test can tell a dropped link
    // from a record that lost its whole filing.
    password->GetFolders().Add(gone, QStringLiteral("Gone"));
    password->Save();
    TEditInfoBaseForm *editor = TEditInfoBaseForm::OpenInfo(TPassword::StaticInfoClass(), kept, password->GetID());
    // Asks the open record for its folders while both still exist, so that the later save works
    // from a list taken before the deletion.
    editor->Record()->GetFolders();
    TFolder::Create(gone)->Delete();
    // A change gives the save something to write.
    Type(Child<QLineEdit>(editor, "edtTitle"), QStringLiteral("!"));
    Trigger(editor, "actFileSaveAndClose");
    EXPECT_TRUE(messages->Texts().isEmpty()) << messages->LastText().toStdString();
    EXPECT_EQ(FoldersOf(TPassword::StaticInfoClass(), password->GetID()), QList<int>{kept});
}

// The callback runs inside NewInfo, before the call returns, so capturing the local string by
// reference is fine. The name it sets must also reach the title box.
TEST_F(EditInfoFormTest, TheInitCallbackRunsOnTheNewRecordBeforeItShows)
{
    QString seen;
    TEditInfoBaseForm *editor = TEditInfoBaseForm::NewInfo(
        TPassword::StaticInfoClass(),
        [&seen](TInfoObject &record) {
            record.SetName(QStringLiteral("Given"));
            seen = record.GetName();
        },
        NoneID);
    EXPECT_EQ(seen, QStringLiteral("Given"));
    EXPECT_EQ(Child<QLineEdit>(editor, "edtTitle")->text(), QStringLiteral("Given"));
    // Filled by the program, not the person: closing asks nothing.
    EXPECT_TRUE(editor->close());
    EXPECT_TRUE(messages->Boxes().isEmpty());
}

// --- deleting ----------------------------------------------------------------------

TEST_F(EditInfoFormTest, DeletingAnUntouchedNewRecordAsksNothingAndAStoredOneAsks)
{
    // A new record without typed changes has nothing to lose: deleting it just closes the editor.
    TEditInfoBaseForm *fresh = TEditInfoBaseForm::NewInfo(TPassword::StaticInfoClass(), {}, NoneID);
    Trigger(fresh, "actFileDelete");
    EXPECT_TRUE(messages->Boxes().isEmpty());
    EXPECT_TRUE(fresh->IsFreeing());

    auto password = NewRecord<TPassword>(QStringLiteral("Old"));
    TEditInfoBaseForm *stored = TEditInfoBaseForm::OpenInfo(TPassword::StaticInfoClass(), NoneID, password->GetID());
    // No keeps the editor open and usable, so the same command can be given again and answered
    // with Yes.
    messages->QueueAnswer(mbaNo);
    Trigger(stored, "actFileDelete");
    EXPECT_EQ(messages->LastText(), QStringLiteral("Do you want to delete \"Old\"?"));
    EXPECT_FALSE(stored->IsFreeing());
    messages->QueueAnswer(mbaYes);
    Trigger(stored, "actFileDelete");
    EXPECT_TRUE(stored->IsFreeing());
    // Deleting marks the row and leaves it in the table, which is why the flag can still be read
    // by ID.
    EXPECT_EQ(Scalar(QStringLiteral("SELECT C_DeletedFlag FROM T_Password WHERE C_ID = %1").arg(password->GetID()))
                  .toInt(),
              1);
}

// --- the close question --------------------------------------------------------------

TEST_F(EditInfoFormTest, TheCloseQuestionSavesDiscardsOrKeepsTheWindow)
{
    // What is done before closing, how the question is answered, and what should follow. The
    // stored title is the one found after the data file has been reopened.
    struct Case
    {
        const char *name;
        bool change;
        int answer; // mbaNone: no question expected
        bool closes;
        QString stored;
    };
    // The typed "2" turns "Site" into "Site2", and the Yes case alone may leave that in the table.
    const Case cases[] = {
        {"unchanged", false, mbaNone, true, QStringLiteral("Site")},
        {"yes", true, mbaYes, true, QStringLiteral("Site2")},
        {"no", true, mbaNo, true, QStringLiteral("Site")},
        {"cancel", true, mbaCancel, false, QStringLiteral("Site")},
    };
    // Escape is the window's Close, not a dialog's dismissal.
    for (const bool escape : {false, true})
        for (const Case &c : cases) {
            const std::string name = std::string(c.name) + (escape ? " (Escape)" : " (close)");
            auto password = NewRecord<TPassword>(QStringLiteral("Site"));
            const int id = password->GetID();
            // Lets go of the test's own record, so the editor is the one working with it from here
            // on.
            password.reset();
            messages->Clear();
            TEditInfoBaseForm *editor = TEditInfoBaseForm::OpenInfo(TPassword::StaticInfoClass(), NoneID, id);
            auto *title = Child<QLineEdit>(editor, "edtTitle");
            if (c.change)
                Type(title, QStringLiteral("2"));
            // An answer is queued just where a question is expected; the count of boxes below
            // catches a question too many or too few.
            if (c.answer != mbaNone)
                messages->QueueAnswer(c.answer);
            // A key press has no result to check, so for Escape the outcome is read from the
            // window's state below.
            if (escape)
                QTest::keyClick(title, Qt::Key_Escape);
            else
                EXPECT_EQ(editor->close(), c.closes) << name;
            EXPECT_EQ(messages->Boxes().size(), c.answer == mbaNone ? 0 : 1) << name;
            if (c.answer != mbaNone) {
                EXPECT_EQ(messages->Boxes().front().text,
                          QStringLiteral("Do you want to save the changes of \"Site2\"?"));
            }
            EXPECT_EQ(editor->isVisible(), !c.closes) << name;
            EXPECT_EQ(editor->IsFreeing(), c.closes) << name;
            // After Cancel the typed title must still be in the record, or the person would lose
            // the work they chose to keep.
            if (!c.closes) {
                EXPECT_EQ(editor->Record()->GetName(), QStringLiteral("Site2")) << name;
            }
            // The Cancel case leaves its window open. It is closed here without saving, before the
            // file is reopened and read.
            TEditInfoFormRegistry::Instance().CloseAll();
            FlushDeletes();
            Reopen();
            EXPECT_EQ(StoredTitle(id), c.stored) << name;
        }
}

TEST_F(EditInfoFormTest, EscapeHidesAnEditorKeptForReuseOnlyAfterItsQuestion)
{
    // With this class a close hides the window instead of freeing it, so hiding must not slip past
    // the save question.
    TEditInfoBaseForm::RegisterEditForm(TNote::StaticInfoClass(),
                                        []() -> TEditInfoBaseForm * { return new TReusedNoteEditForm(); });
    auto note = NewRecord<TNote>(QStringLiteral("Memo"));
    TEditInfoBaseForm *editor = TEditInfoBaseForm::OpenInfo(TNote::StaticInfoClass(), NoneID, note->GetID());
    auto *title = Child<QLineEdit>(editor, "edtTitle");
    Type(title, QStringLiteral("!"));
    messages->QueueAnswer(mbaCancel);
    QTest::keyClick(title, Qt::Key_Escape);
    EXPECT_TRUE(editor->isVisible());
    // A window waiting for reuse has let its record go, so the record still being there shows that
    // Cancel stopped the close in time.
    ASSERT_NE(editor->Record(), nullptr);

    messages->QueueAnswer(mbaNo);
    QTest::keyClick(title, Qt::Key_Escape);
    // One question for each press of Escape: the first was refused with Cancel, the second
    // answered with No.
    EXPECT_EQ(messages->Boxes().size(), 2);
    EXPECT_FALSE(editor->isVisible());
    EXPECT_TRUE(editor->IsIdle()) << "kept for the next note";
    // Read anew by ID, so the typed "!" would show if No had saved it.
    EXPECT_EQ(TNote::Create(note->GetID())->GetName(), QStringLiteral("Memo"));
}

TEST_F(EditInfoFormTest, AFailedValidationKeepsTheWindowWithTheFieldsControlFocused)
{
    auto password = NewRecord<TPassword>(QStringLiteral("Site"));
    TEditInfoBaseForm *editor = TEditInfoBaseForm::OpenInfo(TPassword::StaticInfoClass(), NoneID, password->GetID());
    auto *form = As<TEditPasswordForm>(editor);
    // Moves to the comment page first, so that the jump back to the page with the faulty field can
    // be seen.
    Child<QTabWidget>(form, "pcMain")->setCurrentWidget(Child<QWidget>(form, "tsComment"));
    // Set on the field directly, past the limits of the edit box. The 200 characters are too long
    // to pass the validation on save.
    editor->Record()->FieldByName(QStringLiteral("C_Password")).SetValue(QString(200, QLatin1Char('x')));
    for (const char *command : {"actFileSaveAndClose", "actFileSaveAndNew"}) {
        messages->Clear();
        Trigger(editor, command);
        EXPECT_EQ(messages->Boxes().size(), 1) << command;
        EXPECT_FALSE(editor->IsFreeing()) << command;
        // Above all for saving and starting a new record: a refused save must not move on to the
        // next record.
        EXPECT_EQ(editor->Record()->GetID(), password->GetID()) << command;
        EXPECT_EQ(Child<QTabWidget>(form, "pcMain")->currentWidget(), Child<QWidget>(form, "tsGeneral")) << command;
    }
    messages->Clear();
    // Yes asks for a save, the save fails the validation, and so the close is refused as well.
    messages->QueueAnswer(mbaYes);
    EXPECT_FALSE(editor->close());
    EXPECT_TRUE(editor->isVisible());
    // focusWidget gives the control that holds the focus within this window, even if the window
    // itself is not the active one.
    EXPECT_EQ(editor->focusWidget(), Child<QLineEdit>(editor, "edtPassword"));
}

TEST_F(EditInfoFormTest, ClosingTheDataFileWithAChangedEditorAsksAndCancelKeepsEverything)
{
    auto password = NewRecord<TPassword>(QStringLiteral("Site"));
    TEditInfoBaseForm *editor = TEditInfoBaseForm::OpenInfo(TPassword::StaticInfoClass(), NoneID, password->GetID());
    Type(Child<QLineEdit>(editor, "edtTitle"), QStringLiteral("!"));
    TMainForm main;
    messages->QueueAnswer(mbaCancel);
    // Asking whether the file can be closed brings up the editor's own save question, and Cancel
    // there refuses the whole close. Closing the main window takes the same way.
    EXPECT_FALSE(main.CanCloseFile());
    EXPECT_TRUE(editor->isVisible());
    messages->QueueAnswer(mbaCancel);
    EXPECT_FALSE(main.close());

    messages->QueueAnswer(mbaNo);
    EXPECT_TRUE(main.CanCloseFile());
    // Agreeing to close comes first, and the closing itself then empties the registry of editors.
    main.FileClosing();
    EXPECT_TRUE(TEditInfoFormRegistry::Instance().Editors().isEmpty());
}

TEST_F(EditInfoFormTest, ExitAnsweredNoClosesTheEditorSoTheProgramCanEnd)
{
    auto password = NewRecord<TPassword>(QStringLiteral("Site"));
    TEditInfoBaseForm *editor = TEditInfoBaseForm::OpenInfo(TPassword::StaticInfoClass(), NoneID, password->GetID());
    Type(Child<QLineEdit>(editor, "edtTitle"), QStringLiteral("!"));
    TMainForm main;
    messages->QueueAnswer(mbaCancel);
    EXPECT_FALSE(main.close());
    EXPECT_TRUE(editor->isVisible());
    EXPECT_TRUE(editor->Record()->GetModified());

    // Set while the editor still exists, so that it can prove the deletion afterwards. An editor
    // that survived would be an open window keeping the program running.
    const QPointer<TEditInfoBaseForm> watched = editor;
    messages->QueueAnswer(mbaNo);
    EXPECT_TRUE(main.close());
    FlushDeletes();
    EXPECT_TRUE(watched.isNull());
    EXPECT_TRUE(TEditInfoFormRegistry::Instance().Editors().isEmpty());
    EXPECT_EQ(StoredTitle(password->GetID()), QStringLiteral("Site"));
}

// --- stepping through the view's rows -------------------------------------------------

class EditInfoNavigationTest : public EditInfoFormTest
{
protected:
    // Shows the list page for a record type and finishes the switch before using it. ShowAll then
    // takes the rows of the whole type, so the tests know what can be stepped through. The page
    // belongs to the main window and lives no longer than that.
    TInfoViewBaseForm *ShowView(TMainForm &main, const TInfoClass &infoClass)
    {
        auto *view = dynamic_cast<TInfoViewBaseForm *>(main.ShowWorkPage(TInfoViewBaseForm::WorkPageClassOf(infoClass)));
        main.FinishShowWorkPage();
        view->ShowAll();
        return view;
    }
    // True as soon as one of the four commands is enabled, so a false result means that they are
    // disabled together.
    static bool AnyNavigation(TEditInfoBaseForm *editor)
    {
        for (const char *name : {"actViewFirstRecord", "actViewPriorRecord", "actViewNextRecord", "actViewLastRecord"})
            if (editor->Action(QString::fromLatin1(name))->isEnabled())
                return true;
        return false;
    }
};

TEST_F(EditInfoNavigationTest, OneRowOrAnotherTypeDisablesTheCommandsAndNextOnTheLastRowCloses)
{
    auto a = NewRecord<TPassword>(QStringLiteral("A"));
    TMainForm main;
    ShowView(main, TPassword::StaticInfoClass());
    TEditInfoBaseForm *editor = TEditInfoBaseForm::OpenInfo(TPassword::StaticInfoClass(), NoneID, a->GetID());
    EXPECT_FALSE(AnyNavigation(editor));

    // Saved while the list is showing: its row has to join the view and enable the commands of the
    // editor that is already open.
    auto b = NewRecord<TPassword>(QStringLiteral("B"));
    EXPECT_TRUE(AnyNavigation(editor));
    Trigger(editor, "actViewNextRecord");
    EXPECT_EQ(editor->Record()->GetID(), b->GetID());

    // A note view behind a password editor: nothing to step through.
    ShowView(main, TNote::StaticInfoClass());
    EXPECT_FALSE(AnyNavigation(editor));

    // Back to the matching list, the commands work again. With the rows A and B, the last record
    // is B.
    ShowView(main, TPassword::StaticInfoClass());
    Trigger(editor, "actViewLastRecord");
    ASSERT_EQ(editor->Record()->GetID(), b->GetID());
    Type(Child<QLineEdit>(editor, "edtTitle"), QStringLiteral("2"));
    // Next on the last row answers no record: the editor closes after the question.
    messages->QueueAnswer(mbaNo);
    Trigger(editor, "actViewNextRecord");
    EXPECT_EQ(messages->Boxes().size(), 1);
    EXPECT_TRUE(editor->IsFreeing());
}

TEST_F(EditInfoNavigationTest, SteppingToARecordAnotherEditorShowsAsksOnce)
{
    auto a = NewRecord<TPassword>(QStringLiteral("A"));
    auto b = NewRecord<TPassword>(QStringLiteral("B"));
    // B is open in its own editor before the other one tries to step to it, so that one has to
    // give way instead of showing B twice.
    TEditInfoBaseForm *other = TEditInfoBaseForm::OpenInfo(TPassword::StaticInfoClass(), NoneID, b->GetID());
    TEditInfoBaseForm *editor = TEditInfoBaseForm::OpenInfo(TPassword::StaticInfoClass(), NoneID, a->GetID());
    Type(Child<QLineEdit>(editor, "edtTitle"), QStringLiteral("2"));
    // A single answer is queued. One box and no answer left over prove that the question was not
    // asked again when the editor closed.
    messages->QueueAnswer(mbaNo);
    editor->GoToRecord(b->GetID());
    EXPECT_EQ(messages->Boxes().size(), 1);
    EXPECT_EQ(messages->PendingAnswers(), 0);
    EXPECT_TRUE(editor->IsFreeing());
    EXPECT_TRUE(other->isVisible());

    // Cancel keeps the editor on its record.
    messages->Clear();
    // The reverse way with Cancel: the change to B stays unsaved and the editor neither moves to A
    // nor closes.
    Type(Child<QLineEdit>(other, "edtTitle"), QStringLiteral("3"));
    messages->QueueAnswer(mbaCancel);
    other->GoToRecord(a->GetID());
    EXPECT_EQ(other->Record()->GetID(), b->GetID());
    EXPECT_FALSE(other->IsFreeing());
}

TEST_F(EditInfoNavigationTest, TheViewOpensTheFocusedRowAndNewFilesInTheViewsFolder)
{
    auto a = NewRecord<TPassword>(QStringLiteral("A"));
    TMainForm main;
    TInfoViewBaseForm *view = ShowView(main, TPassword::StaticInfoClass());
    // The focus alone does not select a row, so both are set before the open command.
    ASSERT_TRUE(view->GetGridView()->SetFocusedRow(0));
    view->GetGridView()->SelectFocusedRow();
    view->ExecuteOpen();
    TEditInfoBaseForm *editor =
        TEditInfoFormRegistry::Instance().FindEditor(TPassword::StaticInfoClass().GetInfoTypeID(), a->GetID(), {});
    ASSERT_NE(editor, nullptr);

    // Deleted elsewhere: the editor lets its record go and closes.
    TPassword::Create(a->GetID())->Delete();
    // The flush has not run yet, so the editor object can still be asked. It has dropped its
    // record and is marked for deletion.
    EXPECT_TRUE(editor->IsFreeing());
    EXPECT_EQ(editor->Record(), nullptr);

    view->ExecuteNew();
    const QList<TEditInfoBaseForm *> editors = TEditInfoFormRegistry::Instance().Editors();
    ASSERT_FALSE(editors.isEmpty());
    // The editor opened last stands at the end of the list.
    EXPECT_TRUE(editors.back()->Record()->IsNew());
    EXPECT_EQ(editors.back()->Record()->GetFolders().GetIDs(), QList<int>{RootFolderOf(TPassword::StaticInfoClass())});
}

TEST_F(EditInfoNavigationTest, AfterLocateOpenAndDeleteActOnTheRowFound)
{
    auto alpha = NewRecord<TPassword>(QStringLiteral("Alpha"));
    auto gamma = NewRecord<TPassword>(QStringLiteral("Gamma"));
    TMainForm main;
    TInfoViewBaseForm *view = ShowView(main, TPassword::StaticInfoClass());
    // Sorted by title, Alpha is row 0 and Gamma row 1, which the row check below relies on.
    view->SortByColumn(QStringLiteral("grdListMainViewC_Title"));
    ASSERT_TRUE(view->GetGridView()->SetFocusedRow(0));
    view->GetGridView()->SelectFocusedRow();

    // Starts on Alpha and finds Gamma by the beginning of its title, without regard to case.
    // Focus, selection and current record must move together, or the next command would act on the
    // old row.
    view->LocateOrFilter(loftLocate, QStringLiteral("gam"));
    EXPECT_EQ(view->GetCurrentInfo()->GetID(), gamma->GetID());
    EXPECT_EQ(view->GetSelectedIDs(), QList<int>{gamma->GetID()});
    EXPECT_EQ(view->GetGridView()->currentIndex().row(), 1);
    view->ExecuteOpen();
    const int typeID = TPassword::StaticInfoClass().GetInfoTypeID();
    EXPECT_NE(TEditInfoFormRegistry::Instance().FindEditor(typeID, gamma->GetID(), {}), nullptr);
    // Shows that the row selected before the search was not opened along with the one found.
    EXPECT_EQ(TEditInfoFormRegistry::Instance().FindEditor(typeID, alpha->GetID(), {}), nullptr);
}

TEST_F(EditInfoNavigationTest, EnterOpensAndDeleteDeletesTheFocusedRowOfTheList)
{
    auto alpha = NewRecord<TPassword>(QStringLiteral("Alpha"));
    TMainForm main;
    TInfoViewBaseForm *view = ShowView(main, TPassword::StaticInfoClass());
    TycGridView *grid = view->GetGridView();
    ASSERT_TRUE(grid->SetFocusedRow(0));
    grid->SelectFocusedRow();
    const int typeID = TPassword::StaticInfoClass().GetInfoTypeID();
    for (const Qt::Key enter : {Qt::Key_Return, Qt::Key_Enter}) {
        // The Enter key of the number pad arrives with the keypad modifier, so it is sent that
        // way, and both keys have to open the record.
        QTest::keyClick(grid, enter, enter == Qt::Key_Enter ? Qt::KeypadModifier : Qt::NoModifier);
        TEditInfoBaseForm *editor = TEditInfoFormRegistry::Instance().FindEditor(typeID, alpha->GetID(), {});
        ASSERT_NE(editor, nullptr) << enter;
        // Closed and deleted before the next key, so the second round cannot find the editor of
        // the first.
        editor->close();
        FlushDeletes();
    }

    QTest::keyClick(grid, Qt::Key_Delete);
    // The row leaves the list, while the table keeps it with its deleted flag set.
    EXPECT_EQ(view->GetDataSet()->RecordCount(), 0);
    EXPECT_EQ(Scalar(QStringLiteral("SELECT C_DeletedFlag FROM T_Password WHERE C_ID = %1").arg(alpha->GetID())).toInt(),
              1);
}

// --- the editors' controls -------------------------------------------------------------

TEST_F(EditInfoFormTest, UncheckingHidePasswordShowsItInClearWhileTheGridStillMasksIt)
{
    auto password = NewRecord<TPassword>(QStringLiteral("Site"));
    password->FieldByName(QStringLiteral("C_Password")).SetValue(QStringLiteral("s3cret"));
    password->Save();
    auto *form = As<TEditPasswordForm>(
        TEditInfoBaseForm::OpenInfo(TPassword::StaticInfoClass(), NoneID, password->GetID()));
    QLineEdit *edit = Child<QLineEdit>(form, "edtPassword");
    EXPECT_TRUE(Child<QCheckBox>(form, "cbHidePassword")->isChecked());
    EXPECT_EQ(edit->echoMode(), QLineEdit::Password);
    // displayText gives what the box shows, whereas text() would return the clear password in both
    // modes. The six characters of the password appear as six marks.
    EXPECT_EQ(edit->displayText(), QStringLiteral("******"));
    Child<QCheckBox>(form, "cbHidePassword")->click();
    EXPECT_EQ(edit->echoMode(), QLineEdit::Normal);
    EXPECT_EQ(edit->displayText(), QStringLiteral("s3cret"));
    // The list masks through this function, which does not depend on the check box of an editor.
    EXPECT_EQ(TPasswordUtils::GetMaskedText(QStringLiteral("s3cret")), QStringLiteral("******"));
}

TEST_F(EditInfoFormTest, BothCommentBoxesShowTheOneColumn)
{
    auto *form = As<TEditPasswordForm>(TEditInfoBaseForm::NewInfo(TPassword::StaticInfoClass(), {}, NoneID));
    TycDBRichViewEdit *first = Child<TycDBRichViewEdit>(form, "edtComment1");
    TycDBRichViewEdit *second = Child<TycDBRichViewEdit>(form, "edtComment2");
    EXPECT_EQ(first->DataField(), QStringLiteral("C_Comment"));
    EXPECT_EQ(second->DataField(), QStringLiteral("C_Comment"));
    // Typed into the inner editor of the first box. The second box is on another page and can get
    // the text just through the column both are bound to.
    QTest::keyClicks(first->Editor(), QStringLiteral("shared"));
    Child<QTabWidget>(form, "pcMain")->setCurrentWidget(Child<QWidget>(form, "tsComment"));
    EXPECT_EQ(second->Editor()->toPlainText(), QStringLiteral("shared"));
}

TEST_F(EditInfoFormTest, PortBoxesTakeNineDigitsAndTheOutgoingSignInFollowsTheIncomingOne)
{
    auto *form = As<TEditEmailAccountForm>(TEditInfoBaseForm::NewInfo(TEmailAccount::StaticInfoClass(), {}, NoneID));
    QLineEdit *port = Child<QLineEdit>(form, "edtIncomingPort");
    port->setFocus();
    // The new account's default port is replaced.
    EXPECT_EQ(port->text(), QStringLiteral("110"));
    // Without the selection the keys would be added to "110" and the limit would be reached
    // sooner.
    port->selectAll();
    // The letter is refused and ten digits remain, 1 to 9 and a 0. The limit of nine drops the 0.
    QTest::keyClicks(port, QStringLiteral("12a34567890"));
    EXPECT_EQ(port->text(), QStringLiteral("123456789"));

    // Brings the box to a known unchecked state and then checks it with a click, because
    // setChecked does not send the clicked signal that a person's click does.
    Child<QCheckBox>(form, "cbOutgoingSameAsIncoming")->setChecked(false);
    if (!Child<QCheckBox>(form, "cbOutgoingSameAsIncoming")->isChecked())
        Child<QCheckBox>(form, "cbOutgoingSameAsIncoming")->click();
    // The user name reaches the record when typed, and the outgoing name must follow it while the
    // box is checked.
    Type(Child<QLineEdit>(form, "edtIncomingUserName"), QStringLiteral("ann"));
    EXPECT_EQ(Child<QLineEdit>(form, "edtOutgoingUserName")->text(), QStringLiteral("ann"));
    EXPECT_EQ(Child<QComboBox>(form, "cbOutgoingAuthenticationType")->count(), 2);
    EXPECT_TRUE(Child<QCheckBox>(form, "cbHideIncomingPassword")->isChecked());
    EXPECT_EQ(Child<QLineEdit>(form, "edtOutgoingPassword")->echoMode(), QLineEdit::Password);
}

TEST_F(EditInfoFormTest, ChosenContactsShowInTheLinkLineBeforeTheSave)
{
    auto *form = As<TEditNoteForm>(TEditInfoBaseForm::NewInfo(TNote::StaticInfoClass(), {}, NoneID));
    auto *links = form->findChild<TEditInfoContactsCategoriesFrame *>(QStringLiteral("fraContactsCategories"));
    ASSERT_NE(links, nullptr);
    // The link line works on the editor's own record, not on a copy, so additions made to the
    // record show up at once.
    EXPECT_EQ(links->Info(), form->Record());
    EXPECT_TRUE(links->ContactsEdit()->text().isEmpty());
    auto *contacts = links->findChild<QPushButton *>(QStringLiteral("btnContacts"));
    auto *categories = links->findChild<QPushButton *>(QStringLiteral("btnCategories"));
    ASSERT_TRUE(contacts && categories);
    EXPECT_TRUE(contacts->isEnabled() && categories->isEnabled());
    // Copying needs a stored record.
    EXPECT_FALSE(form->Action(QStringLiteral("actActionCopyTo"))->isEnabled());
    EXPECT_TRUE(form->Action(QStringLiteral("actActionContact"))->isEnabled());
    // Added to the unsaved record alone, Zoe before Adam. The line shows them sorted by name, not
    // in the order they were added.
    form->Record()->GetContacts().Add(7, QStringLiteral("Zoe"));
    form->Record()->GetContacts().Add(8, QStringLiteral("Adam"));
    EXPECT_EQ(links->ContactsEdit()->text(), QStringLiteral("Adam, Zoe"));
    // Without a record there is nothing to link: both buttons go off and both lines are emptied.
    links->SetInfo(nullptr);
    EXPECT_FALSE(contacts->isEnabled() || categories->isEnabled());
    EXPECT_TRUE(links->ContactsEdit()->text().isEmpty());
    EXPECT_TRUE(links->CategoriesEdit()->text().isEmpty());
}

// --- the desktop-note editor -------------------------------------------------------------

TEST_F(EditInfoFormTest, AutosizeCheckedAgainResizesTheNoteToItsTextOnSave)
{
    auto note = NewRecord<TStickyNote>(QStringLiteral("Some words\non two lines"));
    // The person had resized the note's window.
    GetCurrentConnection()->ExecSQL(
        QStringLiteral("UPDATE T_StickyNote SET C_FormWidth = 400, C_FormHeight = 300 WHERE C_ID = %1")
            .arg(note->GetID()));
    ASSERT_FALSE(TStickyNote::Create(note->GetID())->IsAutoSized());
    auto *form = As<TEditStickyNoteForm>(
        TEditInfoBaseForm::OpenInfo(TStickyNote::StaticInfoClass(), NoneID, note->GetID()));
    EXPECT_FALSE(Child<QCheckBox>(form, "cbAutoSize")->isChecked());
    Child<QCheckBox>(form, "cbAutoSize")->click();
    Trigger(form, "actFileSaveAndClose");
    EXPECT_TRUE(messages->Boxes().isEmpty());
    auto reread = TStickyNote::Create(note->GetID());
    EXPECT_TRUE(reread->IsAutoSized());
    // The new width depends on the fonts of the system, so the test checks merely that the old 400
    // is gone.
    EXPECT_NE(reread->GetFormWidth(), 400);
}

TEST_F(EditInfoFormTest, TransparencyControlsFollowTheWindowingSystemAndTheStoredValueStays)
{
    auto note = NewRecord<TStickyNote>(QStringLiteral("Look"));
    note->GetSettings().SetFormTransparency(40);
    note->Save();
    // The second round works on the note the first one saved, so the value 40 has to survive a
    // save with the controls shown and another with them hidden.
    for (bool translucent : {true, false}) {
        // Set before the editor opens, as the controls are checked right after that. The flag is
        // captured by value because the provider stays in place beyond this round, until it is
        // replaced or TearDown removes it.
        TTranslucentWindows::SetProvider([translucent]() { return translucent; });
        auto *form = As<TEditStickyNoteForm>(
            TEditInfoBaseForm::OpenInfo(TStickyNote::StaticInfoClass(), NoneID, note->GetID()));
        // isHidden tells whether the control itself was hidden, even when it sits on a page that
        // is not in front.
        EXPECT_EQ(!Child<QComboBox>(form, "cbTransparency")->isHidden(), translucent);
        EXPECT_EQ(!Child<QLabel>(form, "lblTransparency")->isHidden(), translucent);
        EXPECT_EQ(Child<QComboBox>(form, "cbTransparency")->count(), 10);
        // Changes the text so that the save has something to write; an untouched note would prove
        // little about the stored transparency.
        Type(Child<QWidget>(form, "mmContent"), QStringLiteral("!"));
        Trigger(form, "actFileSaveAndClose");
        FlushDeletes();
        EXPECT_EQ(TStickyNote::Create(note->GetID())->GetSettings().GetFormTransparency(), 40) << translucent;
    }
}

#include "EditInfoFormTest.moc"
