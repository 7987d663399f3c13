// The category dialogs: the working list refuses duplicates and writes only
// on OK, renaming restores the category unless closed with OK, and choosing
// a record's categories follows changes made meanwhile.
#include "dialogs/CategoryManagerForm.h"
#include "dialogs/EditCategoryForm.h"
#include "dialogs/SelectCategoriesForm.h"
#include "ViewTestSupport.h"

#include "Note.h"
#include "domain/ycDomainDataSet.h"
#include "domain/ycDomainObjectList.h"
#include "ycFolder.h"

#include <QApplication>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTimer>

namespace {

// Creates note categories, reads their stored names back and drives the dialogs through child
// widgets found by object name. The helpers use what findChild returns without checking it, so a
// widget renamed in a form has to be renamed here too.
class CategoryDialogsTest : public ViewFileTest
{
protected:
    int NoteType() const { return TNote::StaticInfoClass().GetInfoTypeID(); }
    int NewCategory(const QString &name) const
    {
        auto category = TCategory::Create();
        category->SetInfoTypeID(NoteType());
        // The type has to be set, because StoredNames and the rename test look categories up by
        // info type.
        category->SetName(name);
        category->Save();
        return category->GetID();
    }
    // Reads the names through the gateway and not from a dialog's list, so a test can tell pending
    // changes from written ones. Sorting frees the expected lists from row order.
    QStringList StoredNames() const
    {
        QStringList names;
        TDomainDataSet rows(TCategoryGateway::FindByInfoType(NoteType(), ckReadOnly), TCategory::StaticClassName());
        for (rows.First(); !rows.IsEOF(); rows.Next())
            names << rows.CursorObject().GetName();
        names.sort();
        return names;
    }
    static QStringList Items(const QListWidget &list)
    {
        QStringList texts;
        for (int row = 0; row < list.count(); ++row)
            texts << list.item(row)->text();
        return texts;
    }
    // Goes through the real button, so the form's own checks run. Whether the name was taken or
    // refused is left to the caller to find out.
    static void Add(QDialog &form, const QString &name)
    {
        form.findChild<QLineEdit *>(QStringLiteral("edtNewCategory"))->setText(name);
        form.findChild<QPushButton *>(QStringLiteral("btnAdd"))->click();
    }
    static void Choose(QDialog &form, const QString &name)
    {
        auto *list = form.findChild<QListWidget *>(QStringLiteral("lbCategories"));
        const QList<QListWidgetItem *> found = list->findItems(name, Qt::MatchExactly);
        // A failed ASSERT leaves this helper and not the calling test. It also keeps first() from
        // being called on an empty list.
        ASSERT_EQ(found.size(), 1) << name.toStdString();
        list->setCurrentItem(found.first());
    }
    // Answers the rename dialog that the next command opens.
    static void RenameTo(const QString &name)
    {
        // The click that opens the rename dialog does not return until that dialog closes, so
        // RenameTo has to be called before it. The zero timer then fires inside the dialog's own
        // event loop. The name is captured by value because the lambda runs after RenameTo has
        // returned.
        QTimer::singleShot(0, [name]() {
            auto *form = qobject_cast<TEditCategoryForm *>(QApplication::activeModalWidget());
            ASSERT_NE(form, nullptr);
            form->findChild<QLineEdit *>(QStringLiteral("edtNewName"))->setText(name);
            form->accept();
        });
    }
};

} // namespace

TEST_F(CategoryDialogsTest, ListRefusesDuplicatesTakesBackDeletedNamesAndWritesOnOK)
{
    NewCategory(QStringLiteral("Work"));
    TCategoryManagerForm form(NoteType(), nullptr);
    form.show();
    auto *list = form.findChild<QListWidget *>(QStringLiteral("lbCategories"));

    // Names are compared without regard to case: "work" meets the stored "Work", gives one message
    // and adds no row, and the dialog stays open.
    Add(form, QStringLiteral("work"));
    EXPECT_EQ(messages->Texts().size(), 1);
    EXPECT_EQ(Items(*list), QStringList{QStringLiteral("Work")});
    EXPECT_TRUE(form.isVisible());

    Choose(form, QStringLiteral("Work"));
    // The answer is queued first because the question is asked while click() is still running.
    messages->QueueAnswer(mbaYes);
    form.findChild<QPushButton *>(QStringLiteral("btnDelete"))->click();
    EXPECT_EQ(messages->LastText(), QStringLiteral("Do you want to delete \"Work\"?"));
    // The blanks are trimmed and the name just deleted counts as free again, so no message
    // appears. The total of 2 below is the refused "work" plus the delete question.
    Add(form, QStringLiteral(" Work "));
    Add(form, QStringLiteral("Home"));
    EXPECT_EQ(messages->Texts().size(), 2);
    EXPECT_EQ(Items(*list), (QStringList{QStringLiteral("Home"), QStringLiteral("Work")}));
    // "Home" is in the working list but not in the store yet, since nothing is written before OK.
    EXPECT_EQ(StoredNames(), QStringList{QStringLiteral("Work")});

    form.accept();
    EXPECT_EQ(form.result(), QDialog::Accepted);
    Reopen();
    EXPECT_EQ(StoredNames(), (QStringList{QStringLiteral("Home"), QStringLiteral("Work")}));
}

TEST_F(CategoryDialogsTest, CancelledListLeavesStoredCategoriesAsTheyWere)
{
    NewCategory(QStringLiteral("Alpha"));
    NewCategory(QStringLiteral("Beta"));
    TCategoryManagerForm form(NoteType(), nullptr);
    form.show();
    Add(form, QStringLiteral("Gamma"));
    Choose(form, QStringLiteral("Alpha"));
    // Has to come before the click on btnEdit, which blocks until the rename dialog is answered.
    RenameTo(QStringLiteral("Aleph"));
    form.findChild<QPushButton *>(QStringLiteral("btnEdit"))->click();
    Choose(form, QStringLiteral("Beta"));
    messages->QueueAnswer(mbaYes);
    form.findChild<QPushButton *>(QStringLiteral("btnDelete"))->click();
    // All three kinds of change show in the working list before Cancel: Alpha renamed to Aleph,
    // Beta removed and Gamma added. Without this check the test would also pass if the edits had
    // never happened.
    EXPECT_EQ(Items(*form.findChild<QListWidget *>(QStringLiteral("lbCategories"))),
              (QStringList{QStringLiteral("Aleph"), QStringLiteral("Gamma")}));

    form.reject();
    Reopen();
    EXPECT_EQ(StoredNames(), (QStringList{QStringLiteral("Alpha"), QStringLiteral("Beta")}));
}

TEST_F(CategoryDialogsTest, RenameClosesOnlyOnAFreeNameAndRestoresOtherwise)
{
    NewCategory(QStringLiteral("Alpha"));
    NewCategory(QStringLiteral("Beta"));
    // " Alpha " is trimmed to the category's own name, which is no duplicate of itself. "beta"
    // meets Beta whatever its case, so the form stays open with one message. "Gamma" is free: OK
    // keeps it, Cancel brings Alpha back.
    const struct
    {
        QString typed;
        bool ok; // false: Cancel after typing
        bool closes;
        QString nameAfter;
        int messages;
    } cases[] = {
        {QStringLiteral(" Alpha "), true, true, QStringLiteral("Alpha"), 0},
        {QStringLiteral("beta"), true, false, QStringLiteral("Alpha"), 1},
        {QStringLiteral("Gamma"), true, true, QStringLiteral("Gamma"), 0},
        {QStringLiteral("Gamma"), false, true, QStringLiteral("Alpha"), 0},
    };
    for (const auto &c : cases) {
        messages->Clear();
        // Each case builds its list anew from the stored rows. The third case renames a copy to
        // Gamma, and the fourth still finds Alpha because the copy is never saved.
        TDomainObjectList list;
        TCategory *alpha = nullptr;
        TDomainDataSet rows(TCategoryGateway::FindByInfoType(NoteType(), ckReadOnly), TCategory::StaticClassName());
        for (rows.First(); !rows.IsEOF(); rows.Next()) {
            // The form gets the same object that sits in the list, so its search for duplicates
            // has to pass over the category being renamed.
            TCategory *copy = list.Add(TCategory::CreateCopy(rows.CursorObject(), true));
            if (copy->GetName() == QLatin1String("Alpha"))
                alpha = copy;
        }
        ASSERT_NE(alpha, nullptr);
        TEditCategoryForm form(*alpha, list, nullptr);
        form.show();
        form.findChild<QLineEdit *>(QStringLiteral("edtNewName"))->setText(c.typed);
        if (c.ok)
            form.accept();
        else
            form.reject();
        EXPECT_EQ(!form.isVisible(), c.closes) << c.typed.toStdString();
        // For "beta" the name is already Alpha again while the form is still open, not just after
        // it closes.
        EXPECT_EQ(alpha->GetName(), c.nameAfter) << c.typed.toStdString();
        EXPECT_EQ(messages->Texts().size(), c.messages) << c.typed.toStdString();
    }
}

TEST_F(CategoryDialogsTest, ChoiceFollowsCategoryChangesAndDropsDeletedLinks)
{
    const int alpha = NewCategory(QStringLiteral("Alpha"));
    const int beta = NewCategory(QStringLiteral("Beta"));
    auto note = NewRecord<TNote>(QStringLiteral("Note"));
    note->GetCategories().Add(alpha, QStringLiteral("Alpha"));
    note->Save();

    TSelectCategoriesForm form(*note, nullptr);
    form.show();
    auto *list = form.findChild<QListWidget *>(QStringLiteral("lbCategories"));
    auto *memo = form.findChild<QPlainTextEdit *>(QStringLiteral("mmSelectedCategories"));
    EXPECT_EQ(memo->toPlainText(), QStringLiteral("Alpha"));

    // What the category list writes reaches the open dialog.
    const int gamma = NewCategory(QStringLiteral("Gamma"));
    // Loads the existing category by its ID, so the save is a rename and the ID that links refer
    // to stays the same.
    auto renamed = TCategory::Create(beta);
    renamed->SetName(QStringLiteral("Bee"));
    renamed->Save();
    EXPECT_EQ(Items(*list), (QStringList{QStringLiteral("Alpha"), QStringLiteral("Bee"), QStringLiteral("Gamma")}));
    // A category that arrives while the dialog is open starts unchecked, so it does not join the
    // record's choice by itself.
    EXPECT_EQ(list->findItems(QStringLiteral("Gamma"), Qt::MatchExactly).first()->checkState(), Qt::Unchecked);
    list->findItems(QStringLiteral("Bee"), Qt::MatchExactly).first()->setCheckState(Qt::Checked);
    EXPECT_EQ(memo->toPlainText(), QStringLiteral("Alpha, Bee"));

    // Alpha is checked at this point, so both its row and its place in the selected text have to
    // go.
    TCategory::Create(alpha)->Delete();
    EXPECT_EQ(Items(*list), (QStringList{QStringLiteral("Bee"), QStringLiteral("Gamma")}));
    EXPECT_EQ(memo->toPlainText(), QStringLiteral("Bee"));

    form.accept();
    // The deleted alpha is gone from the record's links as well. The save below has to succeed
    // with beta alone.
    EXPECT_EQ(note->GetCategories().GetIDs(), QList<int>{beta});
    EXPECT_NO_THROW(note->Save());
    Reopen();
    // The count and the ID belong together: one row, and that row is beta.
    EXPECT_EQ(Scalar(QStringLiteral("SELECT COUNT(*) FROM T_InfoCategory WHERE C_InfoID = %1").arg(note->GetID())).toInt(), 1);
    EXPECT_EQ(Scalar(QStringLiteral("SELECT C_CategoryID FROM T_InfoCategory WHERE C_InfoID = %1").arg(note->GetID())).toInt(), beta);
    Q_UNUSED(gamma);
}
