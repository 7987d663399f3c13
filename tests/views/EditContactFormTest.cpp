// The contact editor on a data file in a temporary folder: the name boxes
// after the name options, the selectors' starting columns and re-binding,
// and what a save leaves in the file.
#include "EditContactForm.h"
#include "EditInfoFormRegistry.h"
#include "ViewTestSupport.h"

#include "Contact.h"
#include "ycDB.h"
#include "ycDBEdit.h"
#include "ycOptions.h"
#include "ycOptionsNotification.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QTest>

namespace {

class EditContactFormTest : public ViewFileTest
{
protected:
    void TearDown() override
    {
        TEditInfoFormRegistry::Instance().CloseAll();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        ViewFileTest::TearDown();
    }

    // A stored contact whose columns are then set in the file as they stand,
    // past the save's tidy-up.
    int StoredContact(const QString &name, const QList<QPair<QString, QString>> &columns = {})
    {
        auto contact = NewRecord<TContact>(name);
        for (const auto &[column, value] : columns)
            GetCurrentConnection()->ExecSQL(QStringLiteral("UPDATE T_Contact SET %1 = '%2' WHERE C_ID = %3")
                                                .arg(column, value)
                                                .arg(contact->GetID()));
        return contact->GetID();
    }

    static TEditContactForm *Open(int id)
    {
        auto *form = dynamic_cast<TEditContactForm *>(
            TEditInfoBaseForm::OpenInfo(TContact::StaticInfoClass(), NoneID, id));
        EXPECT_NE(form, nullptr);
        return form;
    }

    template <class W>
    static W *Child(QWidget *editor, const char *name)
    {
        W *child = editor->findChild<W *>(QString::fromLatin1(name));
        EXPECT_NE(child, nullptr) << name;
        return child;
    }

    static void Type(TycDBEdit *edit, const QString &text)
    {
        edit->setFocus();
        edit->selectAll();
        QTest::keyClicks(edit, text);
    }

    QString Stored(const QString &column, int id) const
    {
        return Scalar(QStringLiteral("SELECT %1 FROM T_Contact WHERE C_ID = %2").arg(column).arg(id)).toString();
    }
};

} // namespace

TEST_F(EditContactFormTest, SelectorsStartOnTheFilledColumnOfTheirGroup)
{
    struct Case
    {
        const char *name;
        QString column;
        const char *selector;
        int index;
        const char *edit;
        QString shown;
    };
    const QList<Case> cases = {
        // The save moves a later mobile number up; until then the box shows the empty first one.
        {"third mobile only", QStringLiteral("C_Mobile3"), "cboMobileOrPagerType", 0, "edtMobile", QString()},
        {"PAS only", QStringLiteral("C_PAS"), "cboMobileOrPagerType", 4, "edtMobile", QStringLiteral("123")},
        {"pager only", QStringLiteral("C_Pager"), "cboMobileOrPagerType", 5, "edtMobile", QStringLiteral("123")},
        {"home fax only", QStringLiteral("C_HomeFax"), "cboFaxType", 1, "edtFax", QStringLiteral("123")},
        {"personal page only", QStringLiteral("C_PersonalWebPage"), "cboWebPageType", 1, "edtWebPage",
         QStringLiteral("123")},
        {"third IM only", QStringLiteral("C_IM3"), "cboIMType", 2, "edtIM", QStringLiteral("123")},
        {"second e-mail only", QStringLiteral("C_Email2"), "cboEmailType", 0, "edtEmail", QString()},
    };
    for (const Case &c : cases) {
        const int id = StoredContact(QString::fromLatin1(c.name), {{c.column, QStringLiteral("123")}});
        TEditContactForm *form = Open(id);
        ASSERT_NE(form, nullptr);
        EXPECT_EQ(Child<QComboBox>(form, c.selector)->currentIndex(), c.index) << c.name;
        EXPECT_EQ(Child<TycDBEdit>(form, c.edit)->text(), c.shown) << c.name;
        form->CloseWithoutQuestion();
    }
}

TEST_F(EditContactFormTest, ATypedNumberStaysInItsColumnWhenTheSelectorMovesOn)
{
    const int id = StoredContact(QStringLiteral("Ann"));
    TEditContactForm *form = Open(id);
    ASSERT_NE(form, nullptr);
    Type(Child<TycDBEdit>(form, "edtHomePhone"), QStringLiteral("555-1"));
    Child<QComboBox>(form, "cboHomePhoneType")->setCurrentIndex(2);
    EXPECT_TRUE(Child<TycDBEdit>(form, "edtHomePhone")->text().isEmpty());
    Type(Child<TycDBEdit>(form, "edtHomePhone"), QStringLiteral("555-3"));
    Type(Child<TycDBEdit>(form, "edtFirstName"), QStringLiteral("Annie"));
    ASSERT_TRUE(form->SaveRecord());
    form->CloseWithoutQuestion();

    Reopen();
    EXPECT_EQ(Stored(QStringLiteral("C_HomePhone"), id), QStringLiteral("555-1"));
    // The tidy-up of the save moves the third number up to the second slot.
    EXPECT_EQ(Stored(QStringLiteral("C_HomePhone2"), id), QStringLiteral("555-3"));
    EXPECT_EQ(Stored(QStringLiteral("C_FirstName"), id), QStringLiteral("Annie"));
}

TEST_F(EditContactFormTest, NameBoxesFollowTheNameOptions)
{
    struct Case
    {
        int kind;
        int order;
        const char *focus;
        bool partsShown;
    };
    // 7: a value a hand-edited settings file may hold counts as first and last name.
    const QList<Case> cases = {
        {0, 0, "edtFirstName", true},
        {0, 1, "edtLastName", true},
        {1, 0, "edtFullName", false},
        {7, 1, "edtLastName", true},
    };
    for (const Case &c : cases) {
        TOptions::Instance().SetEnterContactNameKind(c.kind);
        TOptions::Instance().SetEnterPartialNameOrder(c.order);
        // What the options dialog sends; the hidden editor kept for reuse hears it too.
        TOptionsNotificationMgr::Instance().Notify(ockContact);
        TEditContactForm *form = Open(StoredContact(QStringLiteral("Bob")));
        ASSERT_NE(form, nullptr);
        QApplication::setActiveWindow(form);
        QApplication::processEvents();
        const QString cas = QStringLiteral("kind %1 order %2").arg(c.kind).arg(c.order);
        EXPECT_EQ(form->focusWidget(), Child<QWidget>(form, c.focus)) << qPrintable(cas);
        EXPECT_EQ(!Child<QWidget>(form, "edtFirstName")->isHidden(), c.partsShown) << qPrintable(cas);
        EXPECT_EQ(!Child<QWidget>(form, "cboFullName")->isHidden(), c.partsShown) << qPrintable(cas);
        EXPECT_EQ(!Child<QWidget>(form, "edtFullName")->isHidden(), !c.partsShown) << qPrintable(cas);
        if (c.partsShown) {
            QWidget *first = Child<QWidget>(form, c.order == 1 ? "edtLastName" : "edtFirstName");
            QWidget *second = Child<QWidget>(form, c.order == 1 ? "edtFirstName" : "edtLastName");
            first->setFocus();
            QTest::keyClick(first, Qt::Key_Tab);
            EXPECT_EQ(form->focusWidget(), second) << qPrintable(cas);
            EXPECT_LT(first->x(), second->x()) << qPrintable(cas);
        }
        form->CloseWithoutQuestion();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
}

TEST_F(EditContactFormTest, ChangedContactOptionsRearrangeAnOpenEditor)
{
    TOptions::Instance().SetEnterContactNameKind(0);
    TEditContactForm *form = Open(StoredContact(QStringLiteral("Cy")));
    ASSERT_NE(form, nullptr);
    TOptions::Instance().SetEnterContactNameKind(1);
    TOptions::Instance().SetIMTitle(1, QStringLiteral("Chat"));
    TOptionsNotificationMgr::Instance().Notify(ockFonts);
    EXPECT_TRUE(Child<QWidget>(form, "edtFullName")->isHidden());
    TOptionsNotificationMgr::Instance().Notify(ockContact);
    EXPECT_FALSE(Child<QWidget>(form, "edtFullName")->isHidden());
    EXPECT_TRUE(Child<QWidget>(form, "edtFirstName")->isHidden());
    EXPECT_EQ(Child<QComboBox>(form, "cboIMType")->itemText(0), QStringLiteral("Chat"));
}
