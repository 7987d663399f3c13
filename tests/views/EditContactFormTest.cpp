// The contact editor on a data file in a temporary folder: the name boxes
// after the name options, the selectors' starting columns and re-binding,
// and what a save leaves in the file.
#include "EditContactForm.h"
#include "EditInfoFormRegistry.h"
#include "ViewTestSupport.h"

#include "Contact.h"
#include "ycAppInfo.h"
#include "ycDB.h"
#include "ycDBEdit.h"
#include "ycOptions.h"
#include "ycOptionsNotification.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QTest>

namespace {

// Gives each test a contact in the file, its open editor and the stored columns, so a test can
// compare what the boxes show with what a save wrote.
class EditContactFormTest : public ViewFileTest
{
protected:
    void TearDown() override
    {
        // The editors work on the data file, so they are closed before the base class takes the
        // file away.
        TEditInfoFormRegistry::Instance().CloseAll();
        // Closed forms may be waiting for deleteLater, which would not happen without a running
        // event loop; this carries it out while the file is still there.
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

    // Opens the editor through the general entry point for record editors and casts the result.
    // The failure is only recorded here, since ASSERT cannot be used in a function that returns a
    // value, so each test checks for null itself.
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
        // Names the missing child in the message; a null pointer alone would not tell which box
        // was renamed.
        EXPECT_NE(child, nullptr) << name;
        return child;
    }

    // Replaces the text with real key presses, so the edit sees it as typed by the user.
    // Everything is selected first, so the first key overwrites the old text.
    static void Type(TycDBEdit *edit, const QString &text)
    {
        edit->setFocus();
        edit->selectAll();
        QTest::keyClicks(edit, text);
    }

    // Reads the column with SQL, past the contact object and the form.
    QString Stored(const QString &column, int id) const
    {
        return Scalar(QStringLiteral("SELECT %1 FROM T_Contact WHERE C_ID = %2").arg(column).arg(id)).toString();
    }
};

} // namespace

TEST_F(EditContactFormTest, SelectorsStartOnTheFilledColumnOfTheirGroup)
{
    // column is the only one filled in its group. index is where the selector should start, and
    // shown is what the box bound to that column should hold.
    struct Case
    {
        const char *name;
        QString column;
        const char *selector;
        int index;
        const char *edit;
        QString shown;
    };
    // A lone later mobile number or e-mail address opens on the first, empty column, while a PAS,
    // pager, home fax or third IM value opens on its own column and shows the text. The selectors
    // therefore do not share one rule, and each index has to be kept as it is.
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
        // Ends each case without a prompt, which would block the loop.
        form->CloseWithoutQuestion();
    }
}

TEST_F(EditContactFormTest, ATypedNumberStaysInItsColumnWhenTheSelectorMovesOn)
{
    const int id = StoredContact(QStringLiteral("Ann"));
    TEditContactForm *form = Open(id);
    ASSERT_NE(form, nullptr);
    Type(Child<TycDBEdit>(form, "edtHomePhone"), QStringLiteral("555-1"));
    // Index 2 is the third home phone. The selector binds the same box to another column, so the
    // box turns empty while the first number must be kept in the record.
    Child<QComboBox>(form, "cboHomePhoneType")->setCurrentIndex(2);
    EXPECT_TRUE(Child<TycDBEdit>(form, "edtHomePhone")->text().isEmpty());
    Type(Child<TycDBEdit>(form, "edtHomePhone"), QStringLiteral("555-3"));
    // Typing here also takes the focus away from the phone box, so the save starts with the last
    // number already left behind.
    Type(Child<TycDBEdit>(form, "edtFirstName"), QStringLiteral("Annie"));
    ASSERT_TRUE(form->SaveRecord());
    form->CloseWithoutQuestion();

    // The file is opened anew, so the values below come from what was stored, not from anything
    // the form still held.
    Reopen();
    EXPECT_EQ(Stored(QStringLiteral("C_HomePhone"), id), QStringLiteral("555-1"));
    // The tidy-up of the save moves the third number up to the second slot.
    EXPECT_EQ(Stored(QStringLiteral("C_HomePhone2"), id), QStringLiteral("555-3"));
    EXPECT_EQ(Stored(QStringLiteral("C_FirstName"), id), QStringLiteral("Annie"));
}

TEST_F(EditContactFormTest, NameBoxesFollowTheNameOptions)
{
    // kind and order are the two name options; focus is the box that should have the focus at the
    // start, and partsShown tells whether the first and last name boxes are shown instead of the
    // single full name box.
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
        // The window is made active and pending events are run before the focus is read.
        QApplication::setActiveWindow(form);
        QApplication::processEvents();
        const QString cas = QStringLiteral("kind %1 order %2").arg(c.kind).arg(c.order);
        EXPECT_EQ(form->focusWidget(), Child<QWidget>(form, c.focus)) << qPrintable(cas);
        // isHidden tells whether the box itself was hidden, which does not depend on the state of
        // its parents as isVisible does.
        EXPECT_EQ(!Child<QWidget>(form, "edtFirstName")->isHidden(), c.partsShown) << qPrintable(cas);
        EXPECT_EQ(!Child<QWidget>(form, "cboFullName")->isHidden(), c.partsShown) << qPrintable(cas);
        EXPECT_EQ(!Child<QWidget>(form, "edtFullName")->isHidden(), !c.partsShown) << qPrintable(cas);
        if (c.partsShown) {
            // Order 1 puts the last name first. The tab order and the position on the form are set
            // separately in Qt, so both are checked: Tab leads from first to second, and first
            // lies to the left.
            QWidget *first = Child<QWidget>(form, c.order == 1 ? "edtLastName" : "edtFirstName");
            QWidget *second = Child<QWidget>(form, c.order == 1 ? "edtFirstName" : "edtLastName");
            first->setFocus();
            QTest::keyClick(first, Qt::Key_Tab);
            EXPECT_EQ(form->focusWidget(), second) << qPrintable(cas);
            EXPECT_LT(first->x(), second->x()) << qPrintable(cas);
        }
        form->CloseWithoutQuestion();
        // Carries out pending deletions before the next case changes the options again.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
}

TEST_F(EditContactFormTest, ChangedContactOptionsRearrangeAnOpenEditor)
{
    // Starts with the separate name boxes, so the switch to the full name box below is a visible
    // change.
    TOptions::Instance().SetEnterContactNameKind(0);
    TEditContactForm *form = Open(StoredContact(QStringLiteral("Cy")));
    ASSERT_NE(form, nullptr);
    TOptions::Instance().SetEnterContactNameKind(1);
    TOptions::Instance().SetIMTitle(1, QStringLiteral("Chat"));
    // The options have already changed, but a notice about fonts must not rearrange the name
    // boxes; only the one about contacts does.
    TOptionsNotificationMgr::Instance().Notify(ockFonts);
    EXPECT_TRUE(Child<QWidget>(form, "edtFullName")->isHidden());
    TOptionsNotificationMgr::Instance().Notify(ockContact);
    EXPECT_FALSE(Child<QWidget>(form, "edtFullName")->isHidden());
    EXPECT_TRUE(Child<QWidget>(form, "edtFirstName")->isHidden());
    // IM titles are numbered from 1 and the items of the box from 0, so title 1 is item 0.
    EXPECT_EQ(Child<QComboBox>(form, "cboIMType")->itemText(0), QStringLiteral("Chat"));
}

TEST_F(EditContactFormTest, TheMailingBoxFollowsTheChosenAddressAndStoresItsChoice)
{
    // stored and saved are column values: 0 for the business address, 1 for home, 3 for none.
    // address is the selector index to choose, or -1 to leave it where the editor opens. shown is
    // the state of the box before the click, check the state it is set to.
    struct Case
    {
        const char *name;
        int stored;
        int address;
        bool shown;
        bool check;
        int saved;
    };
    // The box is checked only if the chosen address is the stored one. Checking it for home moves
    // the choice from 0 to 1; unchecking it at the stored address gives 3, no mailing address at
    // all.
    const QList<Case> cases = {
        {"home chosen, business mails", 0, 1, false, true, 1},
        {"business mails, unchecked", 0, 0, true, false, 3},
        {"home mails, opens on home", 1, -1, true, false, 3},
        {"none mails, business checked", 3, 0, false, true, 0},
    };
    for (const Case &c : cases) {
        const int id = StoredContact(QString::fromLatin1(c.name), {{QStringLiteral("C_MailingAddressType"),
                                                                     QString::number(c.stored)}});
        TEditContactForm *form = Open(id);
        ASSERT_NE(form, nullptr);
        auto *selector = Child<QComboBox>(form, "cboAddressType");
        // With -1 the editor must have opened on home by itself, as the stored mailing address is
        // 1.
        if (c.address >= 0)
            selector->setCurrentIndex(c.address);
        else
            EXPECT_EQ(selector->currentIndex(), 1) << c.name;
        auto *mailing = Child<QCheckBox>(form, "chkIsMailingAddress");
        EXPECT_EQ(mailing->isChecked(), c.shown) << c.name;
        mailing->setChecked(c.check);
        ASSERT_TRUE(form->SaveRecord()) << c.name;
        form->CloseWithoutQuestion();
        EXPECT_EQ(Stored(QStringLiteral("C_MailingAddressType"), id).toInt(), c.saved) << c.name;
    }
}

TEST_F(EditContactFormTest, AddressBoxesFollowTheSelectorAndAPlaceFillsOnlyAnEmptyZipCode)
{
    // The shipped region file.
    TAppInfo::SetAppPath(QStringLiteral(QV_TEST_DATA "/../../resources"));
    // Only the home zip code is filled, so one contact serves both cases: the business one is
    // empty, the home one taken.
    const int id = StoredContact(QStringLiteral("Dee"), {{QStringLiteral("C_HomeZipcode"), QStringLiteral("11111")}});
    TEditContactForm *form = Open(id);
    // The path is shared by the process, so it is put back as soon as the editor is open, ahead of
    // any check that could end the test.
    TAppInfo::SetAppPath({});
    ASSERT_NE(form, nullptr);
    auto *country = Child<QComboBox>(form, "cboCountry");
    // Chooses an item as a user would. setCurrentIndex does not emit activated, which Qt keeps for
    // user choices, so it is emitted by hand. A text that is not in the list fails here and leaves
    // the box as it was.
    auto choose = [](QComboBox *box, const QString &text) {
        const int index = box->findText(text);
        ASSERT_GE(index, 0) << qPrintable(text);
        box->setCurrentIndex(index);
        emit box->activated(index);
    };
    struct Case
    {
        int address;
        QString zipcode;
    };
    // Business: empty zip code, filled from the city; home: a typed one stays.
    for (const Case &c : {Case{0, QStringLiteral("94102")}, Case{1, QStringLiteral("11111")}}) {
        Child<QComboBox>(form, "cboAddressType")->setCurrentIndex(c.address);
        // From the widest to the narrowest: each text is looked up in what its box holds at that
        // moment, so the country comes before the state and the state before the city.
        choose(country, QStringLiteral("United States"));
        choose(Child<QComboBox>(form, "cboState"), QStringLiteral("California"));
        choose(Child<QComboBox>(form, "cboCity"), QStringLiteral("San Francisco"));
        EXPECT_EQ(Child<TycDBEdit>(form, "edtZipcode")->text(), c.zipcode) << c.address;
    }
    // One save stores both addresses, including the one that the selector no longer shows.
    ASSERT_TRUE(form->SaveRecord());
    form->CloseWithoutQuestion();
    Reopen();
    EXPECT_EQ(Stored(QStringLiteral("C_BusinessZipcode"), id), QStringLiteral("94102"));
    EXPECT_EQ(Stored(QStringLiteral("C_BusinessCity"), id), QStringLiteral("San Francisco"));
    EXPECT_EQ(Stored(QStringLiteral("C_HomeZipcode"), id), QStringLiteral("11111"));
    EXPECT_EQ(Stored(QStringLiteral("C_HomeState"), id), QStringLiteral("California"));
}

TEST_F(EditContactFormTest, GenderShowsTheStoredValueAndStoresTheChoice)
{
    // A value the list does not know shows the empty item.
    const QList<QPair<QString, int>> cases = {{"0", 0}, {"1", 1}, {"2", 2}, {"9", 2}};
    for (const auto &[stored, shown] : cases) {
        const int id = StoredContact(QStringLiteral("Eve"));
        // Written with SQL because 9 is not a choice the editor offers.
        GetCurrentConnection()->ExecSQL(
            QStringLiteral("UPDATE T_Contact SET C_Gender = %1 WHERE C_ID = %2").arg(stored).arg(id));
        TEditContactForm *form = Open(id);
        ASSERT_NE(form, nullptr);
        auto *gender = Child<QComboBox>(form, "cboGender");
        EXPECT_EQ(gender->currentIndex(), shown) << qPrintable(stored);
        // Picks an item other than the one shown: 0 when 1 is shown, otherwise 1. The save
        // therefore has a real change to store in every case.
        const int chosen = shown == 1 ? 0 : 1;
        gender->setCurrentIndex(chosen);
        // Setting the index from code does not count as a user's choice, so the signal is sent as
        // well.
        emit gender->activated(chosen);
        ASSERT_TRUE(form->SaveRecord());
        form->CloseWithoutQuestion();
        // The stored value equals the index of the chosen item, also where the old value was the
        // unknown 9.
        EXPECT_EQ(Stored(QStringLiteral("C_Gender"), id).toInt(), chosen) << qPrintable(stored);
    }
}
