// The view's category and contact commands: the dialog works on the
// focused record, and the record is saved only when it answers OK.
#include "pages/RecordViewForms.h"
#include "dialogs/SelectCategoriesForm.h"
#include "dialogs/SelectContactsForm.h"
#include "ViewTestSupport.h"

#include "Contact.h"
#include "Note.h"
#include "ycFolder.h"
#include "grid/ycGridView.h"

#include <QApplication>
#include <QListWidget>
#include <QTimer>

namespace {

class ViewLinkCommandsTest : public ViewFileTest
{
protected:
    // The view is shown and loaded before row 0 takes the focus, since the commands work on the
    // focused record. The check is an EXPECT because an ASSERT needs a function returning void.
    std::unique_ptr<TNoteViewForm> OpenView()
    {
        auto view = std::make_unique<TNoteViewForm>();
        view->resize(900, 600);
        view->show();
        view->ShowAll();
        EXPECT_TRUE(view->GetGridView()->SetFocusedRow(0));
        view->GetGridView()->SelectFocusedRow();
        return view;
    }
    // Asks the database itself, so a link that exists only in memory and was never saved counts as
    // 0.
    int Count(const QString &table, int infoID) const
    {
        return Scalar(QStringLiteral("SELECT COUNT(*) FROM %1 WHERE C_InfoID = %2").arg(table).arg(infoID)).toInt();
    }
    // Runs the step on the dialog the next command opens, then OK or Cancel.
    template <class Form>
    static void Answer(bool ok, std::function<void(Form &)> step)
    {
        // Answer has to be called before the command. The command blocks in its modal dialog, and
        // the zero timer fires in that dialog's event loop, by which time Answer has returned;
        // hence ok and step are captured by value. A failed ASSERT leaves only the lambda, not the
        // test.
        QTimer::singleShot(0, [ok, step]() {
            auto *form = qobject_cast<Form *>(QApplication::activeModalWidget());
            ASSERT_NE(form, nullptr);
            step(*form);
            if (ok)
                form->accept();
            else
                form->reject();
        });
    }
};

} // namespace

TEST_F(ViewLinkCommandsTest, CommandsSaveTheFocusedRecordOnlyOnOK)
{
    auto note = NewRecord<TNote>(QStringLiteral("Note"));
    auto category = TCategory::Create();
    category->SetInfoTypeID(TNote::StaticInfoClass().GetInfoTypeID());
    category->SetName(QStringLiteral("Work"));
    category->Save();
    NewRecord<TContact>(QStringLiteral("Ann"));
    auto view = OpenView();

    const auto checkAll = [](TSelectCategoriesForm &form) {
        auto *list = form.findChild<QListWidget *>(QStringLiteral("lbCategories"));
        for (int row = 0; row < list->count(); ++row)
            list->item(row)->setCheckState(Qt::Checked);
    };
    // Both rounds tick the same box, so the answer alone makes the difference: Cancel leaves 0
    // link rows, OK stores 1 for the single category.
    Answer<TSelectCategoriesForm>(false, checkAll);
    view->ExecuteEditCategories();
    EXPECT_EQ(Count(QStringLiteral("T_InfoCategory"), note->GetID()), 0);
    Answer<TSelectCategoriesForm>(true, checkAll);
    view->ExecuteEditCategories();
    EXPECT_EQ(Count(QStringLiteral("T_InfoCategory"), note->GetID()), 1);

    Answer<TSelectContactsForm>(true, [](TSelectContactsForm &form) {
        form.findChild<TycGridView *>(QStringLiteral("grdContactsMainView"))->SelectAllRows();
        form.findChild<QAction *>(QStringLiteral("actSelect"))->trigger();
    });
    view->ExecuteEditContacts();
    EXPECT_EQ(Count(QStringLiteral("T_InfoContact"), note->GetID()), 1);
    EXPECT_TRUE(messages->Texts().isEmpty());
}
