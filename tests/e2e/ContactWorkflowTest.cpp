// Contacts as a new user enters and finds them: a Chinese name, a phone, an
// e-mail and a lunar birthday that reminds; found again by its name and by
// the initials of its pinyin.

#include "WholeProgram.h"

#include "editors/EditContactForm.h"
#include "pages/InfoViewBaseForm.h"
#include "databound/ycDBColorImageComboBox.h"
#include "dateedit/ycDBDateEdit.h"
#include "grid/ycGridView.h"
#include "util/ycDateTime.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QTabWidget>

namespace {

const QString kName = QStringLiteral("王小明");

class ContactWorkflow : public WholeProgram {
protected:
    TEditContactForm *NewContact()
    {
        Go(QStringLiteral("Contacts"));
        EXPECT_TRUE(Command("actActionNewInfo"));
        return ShownWindow<TEditContactForm>();
    }
    // The full-name box the editor shows: a plain box or a list of proposals.
    static QLineEdit *FullNameBox(TEditContactForm *editor)
    {
        auto *list = Child<QComboBox>(editor, "cboFullName");
        if (list && list->isVisible())
            return list->lineEdit();
        return Child<QLineEdit>(editor, "edtFullName");
    }
    static void ChooseCalendar(TycDBDateEdit *edit, const QString &calendarName)
    {
        QComboBox *calendars = edit->CalendarCombo();
        ASSERT_NE(calendars, nullptr);
        const int index = calendars->findText(calendarName);
        ASSERT_GE(index, 0) << calendarName.toStdString();
        // As a choice in the open list does.
        calendars->setCurrentIndex(index);
        emit calendars->activated(index);
    }
};

// The lunar calendar is offered beside dates where the language allows a
// second calendar, as the Chinese language does.
class ChineseContactWorkflow : public ContactWorkflow {
protected:
    QString Language() const override { return QStringLiteral("Chs"); }
};

TEST_F(ChineseContactWorkflow, ANewChineseContactWithALunarBirthdayIsStoredAndFound)
{
    const QString lunar
        = Scalar(QStringLiteral("SELECT C_Name FROM T_Calendar WHERE C_IsGregorianCalendar = 0")).toString();
    const int lunarID = Scalar(QStringLiteral("SELECT C_ID FROM T_Calendar WHERE C_IsGregorianCalendar = 0")).toInt();
    ASSERT_FALSE(lunar.isEmpty());
    TEditContactForm *editor = NewContact();
    ASSERT_NE(editor, nullptr);
    TypeText(FullNameBox(editor), kName);
    TypeText(Child<QLineEdit>(editor, "edtBusinessPhone"), QStringLiteral("021-6234 5678"));
    TypeText(Child<QLineEdit>(editor, "edtEmail"), QStringLiteral("xiaoming@example.cn"));
    Child<QTabWidget>(editor, "pcMain")->setCurrentWidget(Child<QWidget>(editor, "tsDetail"));
    auto *birthday = Child<TycDBDateEdit>(editor, "edtBirthday");
    ASSERT_TRUE(birthday->isEnabled());
    ChooseCalendar(birthday, lunar);
    const TDateTime day = EncodeDate(1990, 3, 15);
    birthday->SetDate(day);
    auto *remind = Child<QCheckBox>(editor, "cbRemindBirthday");
    ASSERT_TRUE(remind->isEnabled());
    ASSERT_FALSE(remind->isChecked());
    remind->click();
    Child<QAction>(editor, "actFileSaveAndClose")->trigger();
    EXPECT_FALSE(editor->isVisible());
    EXPECT_EQ(boxes->Texts(), QStringList());

    Restart();
    const int id = Scalar(QStringLiteral("SELECT C_ID FROM T_Contact WHERE C_FullName = '%1'").arg(kName)).toInt();
    ASSERT_GT(id, 0);
    const QString row = QStringLiteral("FROM T_Contact WHERE C_ID = %1").arg(id);
    EXPECT_EQ(Scalar("SELECT C_BusinessPhone " + row).toString(), "021-6234 5678");
    EXPECT_EQ(Scalar("SELECT C_Email " + row).toString(), "xiaoming@example.cn");
    EXPECT_NEAR(Scalar("SELECT C_Birthday " + row).toDouble(), day, 1e-6);
    EXPECT_EQ(Scalar("SELECT C_BirthdayCalendarID " + row).toInt(), lunarID);
    EXPECT_TRUE(Scalar("SELECT C_RemindBirthday " + row).toBool());

    // Found by its name and by its initials, from the top of the list.
    Go(QStringLiteral("Contacts"));
    ShowTopFolder("pnlContact");
    Locate(kName);
    EXPECT_EQ(CurrentID(), id);
    View()->GetGridView()->setCurrentIndex(View()->GetGridView()->model()->index(0, 0));
    Locate(QStringLiteral("wxm"));
    EXPECT_EQ(CurrentID(), id);
}

// Tab walks the General page box by box, past the street into the address
// boxes after it.
TEST_F(ContactWorkflow, TabReachesEveryBoxOfTheEditorInOrder)
{
    TEditContactForm *editor = NewContact();
    ASSERT_NE(editor, nullptr);
    const QStringList boxesInOrder = {"edtFirstName", "edtLastName", "edtSalutation", "edtCompany", "edtWorkPosition",
        "edtBusinessPhone", "edtHomePhone", "edtFax", "edtMobile", "edtEmail", "edtWebPage", "edtIM", "mmStreet",
        "cboCountry", "cboState", "cboCity", "edtZipcode"};
    editor->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(editor));
    Child<QWidget>(editor, "edtFirstName")->setFocus();
    QStringList visited;
    for (int i = 0; i < 80; ++i) {
        // A box made of parts counts as the box.
        for (QWidget *w = editor->focusWidget(); w && w != editor; w = w->parentWidget()) {
            if (boxesInOrder.contains(w->objectName())) {
                if (visited.isEmpty() || visited.back() != w->objectName())
                    visited << w->objectName();
                break;
            }
        }
        QTest::keyClick(editor->focusWidget(), Qt::Key_Tab);
    }
    const qsizetype first = visited.indexOf(QStringLiteral("edtFirstName"));
    ASSERT_GE(first, 0);
    EXPECT_EQ(visited.mid(first, boxesInOrder.size()).join(u' ').toStdString(), boxesInOrder.join(u' ').toStdString());
    EXPECT_TRUE(Child<QWidget>(editor, "mmStreet")->property("plainText").toString().isEmpty());
}

} // namespace
