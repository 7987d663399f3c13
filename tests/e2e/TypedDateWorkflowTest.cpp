// A birthday typed as a person types it on an English (United States)
// desktop: saved from the toolbar with the focus still in the box, found
// again after a restart; a text that is not read as a date leaves the
// birthday as it was, says so at the box and keeps the window from saving.

#include "WholeProgram.h"

#include "LocaleChild.h"

#include "dateedit/ycDBDateEdit.h"
#include "dateedit/ycDateBox.h"
#include "editors/EditContactForm.h"
#include "pages/InfoViewBaseForm.h"
#include "util/ycDateTime.h"

#include <QAction>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QTabWidget>

namespace {

const QString kName = QStringLiteral("Ada Typed");

class TypedDateWorkflow : public WholeProgram {
protected:
    // The program starts in the child, with the locale of the desktop.
    bool StartsInSetUp() const override { return IsLocaleChild(); }
    static QLineEdit *FullNameBox(TEditContactForm *editor)
    {
        auto *list = Child<QComboBox>(editor, "cboFullName");
        if (list && list->isVisible())
            return list->lineEdit();
        return Child<QLineEdit>(editor, "edtFullName");
    }
    static TycDBDateEdit *Birthday(TEditContactForm *editor)
    {
        Child<QTabWidget>(editor, "pcMain")->setCurrentWidget(Child<QWidget>(editor, "tsDetail"));
        return Child<TycDBDateEdit>(editor, "edtBirthday");
    }
    // Types into the box that has the focus, as a person does.
    static void TypeDate(TycDBDateEdit *edit, const QString &text)
    {
        TycDateBox *box = edit->DateBox();
        ASSERT_NE(box, nullptr);
        box->setFocus();
        box->selectAll();
        TypeText(box, text);
    }
    QVariant StoredBirthday() const
    {
        return Scalar(QStringLiteral("SELECT C_Birthday FROM T_Contact WHERE C_FullName = '%1'").arg(kName));
    }
    TEditContactForm *OpenContact()
    {
        Go(QStringLiteral("Contacts"));
        ShowTopFolder("pnlContact");
        Locate(kName);
        EXPECT_TRUE(Command("actActionInfoEdit"));
        return ShownWindow<TEditContactForm>();
    }
};

TEST_F(TypedDateWorkflow, ATypedBirthdayIsKeptAndAnUnreadTextChangesNothing)
{
    if (!IsLocaleChild()) {
        RunCurrentTestInLocale("en_US.UTF-8");
        return;
    }
    ASSERT_EQ(QLocale::system().name().toStdString(), "en_US");
    Go(QStringLiteral("Contacts"));
    ASSERT_TRUE(Command("actActionNewInfo"));
    TEditContactForm *editor = ShownWindow<TEditContactForm>();
    ASSERT_NE(editor, nullptr);
    TypeText(FullNameBox(editor), kName);
    TypeDate(Birthday(editor), QStringLiteral("15 Mar 1990"));
    // The toolbar's Save and Close leaves the focus in the date box.
    Child<QAction>(editor, "actFileSaveAndClose")->trigger();
    EXPECT_FALSE(editor->isVisible());
    EXPECT_EQ(boxes->Texts(), QStringList());

    Restart();
    EXPECT_EQ(StoredBirthday().toDouble(), EncodeDate(1990, 3, 15));
    editor = OpenContact();
    ASSERT_NE(editor, nullptr);
    TycDBDateEdit *birthday = Birthday(editor);
    EXPECT_EQ(birthday->DateBox()->text(), TycDateText::Format(EncodeDate(1990, 3, 15)));

    editor->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(editor));
    TypeDate(birthday, QStringLiteral("soon"));
    QTest::keyClick(birthday->DateBox(), Qt::Key_Tab);
    EXPECT_EQ(birthday->DateBox()->text(), QStringLiteral("soon"));
    EXPECT_EQ(birthday->Date(), EncodeDate(1990, 3, 15));
    ASSERT_TRUE(birthday->HintPanel()->isVisible());
    const QString hint = birthday->HintLabel()->text();
    EXPECT_TRUE(hint.contains(TycDateText::Format(EncodeDate(1990, 3, 15)))) << hint.toStdString();
    EXPECT_TRUE(hint.contains(TycDateText::Example())) << hint.toStdString();
    // The text not read stops the save at the box; the window goes only
    // when the person lets the change go.
    Child<QAction>(editor, "actFileSaveAndClose")->trigger();
    EXPECT_TRUE(editor->isVisible());
    EXPECT_EQ(editor->focusWidget(), birthday->DateBox());
    EXPECT_EQ(boxes->Texts(), QStringList());
    boxes->QueueAnswer(mbaNo);
    editor->close();
    EXPECT_FALSE(editor->isVisible());

    Restart();
    EXPECT_EQ(StoredBirthday().toDouble(), EncodeDate(1990, 3, 15));
}

} // namespace
