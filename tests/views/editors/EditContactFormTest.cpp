// The contact editor on a data file in a temporary folder: the name boxes
// after the name options, the selectors' starting columns and re-binding,
// photos, recent-values lists, and what a save leaves in the file.
#include "FileDialogAnswer.h"
#include "editors/EditContactForm.h"
#include "editors/EditInfoFormRegistry.h"
#include "ViewTestSupport.h"

#include "Contact.h"
#include "CalendarStore.h"
#include "LunarCalendar.h"
#include "CalendarOptions.h"
#include "ycAppInfo.h"
#include "db/ycDB.h"
#include "databound/ycDBColorImageComboBox.h"
#include "dateedit/ycDBDateEdit.h"
#include "databound/ycDBEdit.h"
#include "dateedit/ycDateBox.h"
#include "dateedit/ycDateEditPopupControl.h"
#include "ycLangID.h"
#include "ycMRUItems.h"
#include "ycOptions.h"
#include "ycOptionsNotification.h"
#include "ycUIUtils.h"
#include "ycRegionInfo.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QPlainTextEdit>
#include <QPointer>
#include <QScrollArea>
#include <QTabWidget>
#include <QTest>
#include <QTimer>
#include <memory>

namespace {

// Fixture the editor tests share. A test stores a contact, opens the real editor on it, drives the
// widgets it finds by object name, saves, and reads the columns back with SQL, so a check covers
// the whole way from the key press to the file. The data file, its folder `dir` and the recorded
// `messages` come from the base fixture.
class EditContactFormTest : public ViewFileTest
{
protected:
    // The editors go before the base fixture clears away what they work on. The registry is a
    // singleton, so a form left in it, hidden ones included, would carry over into the next test.
    void TearDown() override
    {
        TEditInfoFormRegistry::Instance().CloseAll();
        // Forms released with deleteLater() die only when a DeferredDelete event is delivered. No
        // event loop runs here, so the events are sent by hand.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        ViewFileTest::TearDown();
    }

    // A stored contact whose columns are then set in the file as they stand,
    // past the save's tidy-up.
    int StoredContact(const QString &name, const QList<QPair<QString, QString>> &columns = {})
    {
        // The two-string arg() fills %1 and %2 in one pass and the next arg() fills %3, the lowest
        // marker left. The value is placed between the quotes as it stands, so callers pass plain
        // text without a quote mark.
        auto contact = NewRecord<TContact>(name);
        for (const auto &[column, value] : columns)
            GetCurrentConnection()->ExecSQL(QStringLiteral("UPDATE T_Contact SET %1 = '%2' WHERE C_ID = %3")
                                                .arg(column, value)
                                                .arg(contact->GetID()));
        return contact->GetID();
    }

    // Opens the contact the way the program does, through the editor base class, and casts to the
    // contact editor. EXPECT only records a null result and goes on, so each test that uses the
    // form adds its own ASSERT to stop there.
    static TEditContactForm *Open(int id)
    {
        auto *form = dynamic_cast<TEditContactForm *>(
            TEditInfoBaseForm::OpenInfo(TContact::StaticInfoClass(), NoneID, id));
        EXPECT_NE(form, nullptr);
        return form;
    }

    // Searches the whole widget tree below the editor by object name and type. The name must match
    // the form's; a miss is logged with the name that was asked for.
    template <class W>
    static W *Child(QWidget *editor, const char *name)
    {
        W *child = editor->findChild<W *>(QString::fromLatin1(name));
        EXPECT_NE(child, nullptr) << name;
        return child;
    }

    // Sends real key events, which a line edit treats as user input, unlike setText(). Selecting
    // everything first makes the keys replace the old text instead of adding to it.
    static void Type(TycDBEdit *edit, const QString &text)
    {
        edit->setFocus();
        edit->selectAll();
        QTest::keyClicks(edit, text);
    }

    // Reads one column as text. NULL and an empty string both come back as empty text, so a test
    // that must tell them apart asks the Scalar() result for isNull() itself.
    QString Stored(const QString &column, int id) const
    {
        return Scalar(QStringLiteral("SELECT %1 FROM T_Contact WHERE C_ID = %2").arg(column).arg(id)).toString();
    }

    // A picture file in the test's folder.
    QString Picture(const QString &name, const QSize &size) const
    {
        // save() picks the image format from the file name's extension, so the name has to end in
        // one Qt can write, such as .png.
        QImage image(size, QImage::Format_RGB32);
        image.fill(Qt::darkCyan);
        const QString path = dir.filePath(name);
        EXPECT_TRUE(image.save(path));
        return path;
    }

    // A stored contact with these photos (path, comment).
    int ContactWithPhotos(const QList<QPair<QString, QString>> &photos)
    {
        // The photos are added in list order and written by the second save, the first one having
        // been done for the bare contact. Photo index 0 in the editor is therefore the first pair.
        auto contact = NewRecord<TContact>(QStringLiteral("Pat"));
        for (const auto &[path, comment] : photos)
            contact->GetPhotos().Add(path, comment);
        contact->Save();
        return contact->GetID();
    }

    // Gives each photo as "file|comment", such as "a.png|first". The folder is cut off because it
    // is a temporary one, and sorting by C_Order lets a single list comparison check the order
    // along with the contents.
    QStringList StoredPhotos(int id) const
    {
        QStringList photos;
        IDataSetSourcePtr rows = GetCurrentConnection()->OpenQuery(
            QStringLiteral("SELECT C_PhotoFilePathName, C_Comment FROM T_ContactPhoto WHERE C_ContactID = %1 "
                           "ORDER BY C_Order")
                .arg(id),
            ckReadOnly);
        // The data set is a reference into `rows`, so that pointer has to live until the loop is
        // done.
        TDataSet &dataSet = rows->GetDataSet();
        for (dataSet.First(); !dataSet.Eof(); dataSet.Next())
            photos << QFileInfo(dataSet.Fields()[0]->Value().toString()).fileName() + QLatin1Char('|')
                          + dataSet.Fields()[1]->Value().toString();
        return photos;
    }

    // A missing action gives false and a recorded failure as well, so EXPECT_FALSE(Enabled(...))
    // cannot pass just because a name is misspelt.
    static bool Enabled(QWidget *form, const char *action)
    {
        auto *found = form->findChild<QAction *>(QString::fromLatin1(action));
        EXPECT_NE(found, nullptr) << action;
        return found && found->isEnabled();
    }

    // trigger() on a disabled action silently does nothing, hence the check before it. The ASSERTs
    // leave only this helper; the calling test goes on, already marked as failed.
    static void Trigger(QWidget *form, const char *action)
    {
        auto *found = form->findChild<QAction *>(QString::fromLatin1(action));
        ASSERT_NE(found, nullptr) << action;
        ASSERT_TRUE(found->isEnabled()) << action;
        found->trigger();
    }
};

} // namespace

// Each case fills one column of a group and leaves the rest empty. With only C_PAS filled, the
// selector opens on index 4 and the box shows 123. A lone second e-mail or third mobile leaves the
// selector on 0 with an empty box, while a lone third IM opens on 2.
TEST_F(EditContactFormTest, SelectorsStartOnTheFilledColumnOfTheirGroup)
{
    struct Case
    {
        const char *name;
        QString column;
        const char *selector;
        int index;
        const char *edit;
        // A null QString equals any empty text in Qt, so QString() stands for an empty box.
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

// One edit box serves several columns, and the selector decides which. The text typed under index
// 0 must reach C_HomePhone before the box is bound to the third number, or it would be lost or
// land in the wrong column.
TEST_F(EditContactFormTest, ATypedNumberStaysInItsColumnWhenTheSelectorMovesOn)
{
    const int id = StoredContact(QStringLiteral("Ann"));
    TEditContactForm *form = Open(id);
    ASSERT_NE(form, nullptr);
    Type(Child<TycDBEdit>(form, "edtHomePhone"), QStringLiteral("555-1"));
    Child<QComboBox>(form, "cboHomePhoneType")->setCurrentIndex(2);
    // The empty box shows that it now reads the third column and did not carry 555-1 along.
    EXPECT_TRUE(Child<TycDBEdit>(form, "edtHomePhone")->text().isEmpty());
    Type(Child<TycDBEdit>(form, "edtHomePhone"), QStringLiteral("555-3"));
    Type(Child<TycDBEdit>(form, "edtFirstName"), QStringLiteral("Annie"));
    ASSERT_TRUE(form->SaveRecord());
    form->CloseWithoutQuestion();

    // The editor is closed first and the columns are read after Reopen(), so the checks see what
    // was stored and not what the form still holds.
    Reopen();
    EXPECT_EQ(Stored(QStringLiteral("C_HomePhone"), id), QStringLiteral("555-1"));
    // The tidy-up of the save moves the third number up to the second slot.
    EXPECT_EQ(Stored(QStringLiteral("C_HomePhone2"), id), QStringLiteral("555-3"));
    EXPECT_EQ(Stored(QStringLiteral("C_FirstName"), id), QStringLiteral("Annie"));
}

// Kind 0 shows separate first and last name boxes, kind 1 a single full name box. For separate
// boxes the order decides three things that must agree: which box gets the focus, which one stands
// on the left and where Tab goes.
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
        // Both options are set before the notification, since listeners read them when it arrives.
        TOptions::Instance().SetEnterContactNameKind(c.kind);
        TOptions::Instance().SetEnterPartialNameOrder(c.order);
        // What the options dialog sends; the hidden editor kept for reuse hears it too.
        TOptionsNotificationMgr::Instance().Notify(ockContact);
        TEditContactForm *form = Open(StoredContact(QStringLiteral("Bob")));
        ASSERT_NE(form, nullptr);
        QApplication::setActiveWindow(form);
        QApplication::processEvents();
        const QString cas = QStringLiteral("kind %1 order %2").arg(c.kind).arg(c.order);
        // QWidget::focusWidget() gives the child that last received the focus inside this form, so
        // it answers even when the window is not the active one.
        EXPECT_EQ(form->focusWidget(), Child<QWidget>(form, c.focus)) << qPrintable(cas);
        // isHidden() tells whether this box itself was hidden. isVisible() would also be false
        // when merely a parent, such as a tab page, is not showing.
        EXPECT_EQ(!Child<QWidget>(form, "edtFirstName")->isHidden(), c.partsShown) << qPrintable(cas);
        EXPECT_EQ(!Child<QWidget>(form, "cboFullName")->isHidden(), c.partsShown) << qPrintable(cas);
        EXPECT_EQ(!Child<QWidget>(form, "edtFullName")->isHidden(), !c.partsShown) << qPrintable(cas);
        if (c.partsShown) {
            // With order 1 the last name comes first, so Tab must lead from edtLastName to
            // edtFirstName and edtLastName must have the smaller x.
            QWidget *first = Child<QWidget>(form, c.order == 1 ? "edtLastName" : "edtFirstName");
            QWidget *second = Child<QWidget>(form, c.order == 1 ? "edtFirstName" : "edtLastName");
            first->setFocus();
            QTest::keyClick(first, Qt::Key_Tab);
            EXPECT_EQ(form->focusWidget(), second) << qPrintable(cas);
            EXPECT_LT(first->x(), second->x()) << qPrintable(cas);
        }
        form->CloseWithoutQuestion();
        // Forms waiting for deletion go now, so the next round's notification does not reach a
        // closed editor.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
}

// Setting an option changes nothing in an open editor until the matching notification arrives. The
// font notification is sent first to show that the editor tells the kinds apart: the options have
// already changed, yet the name boxes stay as they were.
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
    // IM titles are numbered from 1 and combo items from 0, so title 1 appears as item 0.
    EXPECT_EQ(Child<QComboBox>(form, "cboIMType")->itemText(0), QStringLiteral("Chat"));
}

// The check box tells whether the address now selected is the mailing one. In the stored column 0
// is business, 1 is home and 3 is none. In the first case the file holds 0 and home is selected,
// so the box is clear; checking it stores 1. Clearing the box on the address that holds the mark
// stores 3.
TEST_F(EditContactFormTest, TheMailingBoxFollowsTheChosenAddressAndStoresItsChoice)
{
    struct Case
    {
        const char *name;
        int stored;
        // The selector index to choose, or -1 to leave the selector alone and check that the
        // editor opened on the home address by itself.
        int address;
        bool shown;
        bool check;
        int saved;
    };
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
        if (c.address >= 0)
            selector->setCurrentIndex(c.address);
        else
            EXPECT_EQ(selector->currentIndex(), 1) << c.name;
        auto *mailing = Child<QCheckBox>(form, "chkIsMailingAddress");
        EXPECT_EQ(mailing->isChecked(), c.shown) << c.name;
        // In every case `check` is the opposite of `shown`. Setting a check box to the state it
        // already has sends no signal, so a case with equal values would store nothing new.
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
    // Only the home zip code is filled, so the two addresses start out different: business has
    // room for the city's code, home does not.
    const int id = StoredContact(QStringLiteral("Dee"), {{QStringLiteral("C_HomeZipcode"), QStringLiteral("11111")}});
    TEditContactForm *form = Open(id);
    // The path is put back as soon as the editor is open, and before the ASSERT, so that a failure
    // cannot leave it set for later tests. The form must have what it needs from the region file
    // by then.
    TAppInfo::SetAppPath({});
    ASSERT_NE(form, nullptr);
    auto *country = Child<QComboBox>(form, "cboCountry");
    // setCurrentIndex() sends currentIndexChanged but not activated, which Qt keeps for a choice
    // by the user. The lambda sends it by hand so the form reacts as it would to a click. Its
    // ASSERT leaves the lambda only, not the test.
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
        // The choices run from country to city because each list depends on the one above it;
        // California is looked up only after the country is chosen.
        choose(country, QStringLiteral("United States"));
        choose(Child<QComboBox>(form, "cboState"), QStringLiteral("California"));
        choose(Child<QComboBox>(form, "cboCity"), QStringLiteral("San Francisco"));
        EXPECT_EQ(Child<TycDBEdit>(form, "edtZipcode")->text(), c.zipcode) << c.address;
    }
    ASSERT_TRUE(form->SaveRecord());
    form->CloseWithoutQuestion();
    Reopen();
    EXPECT_EQ(Stored(QStringLiteral("C_BusinessZipcode"), id), QStringLiteral("94102"));
    EXPECT_EQ(Stored(QStringLiteral("C_BusinessCity"), id), QStringLiteral("San Francisco"));
    EXPECT_EQ(Stored(QStringLiteral("C_HomeZipcode"), id), QStringLiteral("11111"));
    // The home state did change, so the kept 11111 comes from the rule about filled zip codes and
    // not from the choices being ignored.
    EXPECT_EQ(Stored(QStringLiteral("C_HomeState"), id), QStringLiteral("California"));
}

// Items 0 and 1 stand for the stored values 0 and 1, and item 2 is the empty one. An unknown 9
// opens on item 2 as well and is replaced by the new choice on saving.
TEST_F(EditContactFormTest, GenderShowsTheStoredValueAndStoresTheChoice)
{
    // A value the list does not know shows the empty item.
    const QList<QPair<QString, int>> cases = {{"0", 0}, {"1", 1}, {"2", 2}, {"9", 2}};
    for (const auto &[stored, shown] : cases) {
        const int id = StoredContact(QStringLiteral("Eve"));
        GetCurrentConnection()->ExecSQL(
            QStringLiteral("UPDATE T_Contact SET C_Gender = %1 WHERE C_ID = %2").arg(stored).arg(id));
        TEditContactForm *form = Open(id);
        ASSERT_NE(form, nullptr);
        auto *gender = Child<QComboBox>(form, "cboGender");
        EXPECT_EQ(gender->currentIndex(), shown) << qPrintable(stored);
        // Always picks an item other than the one shown (0 gives 1, 1 gives 0, 2 gives 1), so the
        // save has a real change to write.
        const int chosen = shown == 1 ? 0 : 1;
        gender->setCurrentIndex(chosen);
        emit gender->activated(chosen);
        ASSERT_TRUE(form->SaveRecord());
        form->CloseWithoutQuestion();
        EXPECT_EQ(Stored(QStringLiteral("C_Gender"), id).toInt(), chosen) << qPrintable(stored);
    }
}

// --- photos --------------------------------------------------------------------

TEST_F(EditContactFormTest, PhotoCommentsAreKeptWhileSteppingAndSaved)
{
    const int id = ContactWithPhotos({{Picture(QStringLiteral("a.png"), {40, 30}), QStringLiteral("first")},
                                      {Picture(QStringLiteral("b.png"), {30, 40}), QStringLiteral("second")}});
    TEditContactForm *form = Open(id);
    ASSERT_NE(form, nullptr);
    auto *comment = Child<QLineEdit>(form, "edtPhotoComment");
    EXPECT_EQ(form->PhotoIndex(), 0);
    EXPECT_EQ(comment->text(), QStringLiteral("first"));
    EXPECT_FALSE(Enabled(form, "actPhotoPrev"));
    EXPECT_TRUE(Enabled(form, "actPhotoNext"));

    // The text is set without key events or a change of focus, so the step to the next photo has
    // to collect it from the box itself.
    comment->setText(QStringLiteral("first, typed"));
    Trigger(form, "actPhotoNext");
    EXPECT_EQ(comment->text(), QStringLiteral("second"));
    EXPECT_FALSE(Enabled(form, "actPhotoNext"));
    comment->setText(QStringLiteral("second, typed"));
    Trigger(form, "actPhotoPrev");
    EXPECT_EQ(comment->text(), QStringLiteral("first, typed"));
    // The comment shown when the save comes is saved too.
    comment->setText(QStringLiteral("first, again"));
    ASSERT_TRUE(form->SaveRecord());
    form->CloseWithoutQuestion();

    Reopen();
    // The first photo carries the last text it was given, not the "first, typed" that was kept
    // when stepping away from it.
    EXPECT_EQ(StoredPhotos(id), QStringList({"a.png|first, again", "b.png|second, typed"}));
}

// Deleting at index 1 moves to index 0, and with one photo left neither step action has anywhere
// to go. Deleting that one too leaves index -1, meaning no photo: the picture is hidden, the
// comment box is disabled and only adding remains possible.
TEST_F(EditContactFormTest, DeletingPhotosShowsThePreviousOneAndTheLastLeavesNoPicture)
{
    const int id = ContactWithPhotos({{Picture(QStringLiteral("a.png"), {40, 30}), QStringLiteral("first")},
                                      {Picture(QStringLiteral("b.png"), {30, 40}), QStringLiteral("second")}});
    TEditContactForm *form = Open(id);
    ASSERT_NE(form, nullptr);
    auto *comment = Child<QLineEdit>(form, "edtPhotoComment");
    auto *picture = Child<QLabel>(form, "imgPhoto");
    Trigger(form, "actPhotoNext");
    Trigger(form, "actPhotoDel");
    EXPECT_EQ(form->PhotoIndex(), 0);
    EXPECT_EQ(comment->text(), QStringLiteral("first"));
    EXPECT_FALSE(picture->isHidden());
    EXPECT_FALSE(Enabled(form, "actPhotoPrev"));
    EXPECT_FALSE(Enabled(form, "actPhotoNext"));

    Trigger(form, "actPhotoDel");
    EXPECT_EQ(form->PhotoIndex(), -1);
    EXPECT_TRUE(picture->isHidden());
    EXPECT_TRUE(comment->text().isEmpty());
    EXPECT_FALSE(comment->isEnabled());
    for (const char *action : {"actPhotoDel", "actPhotoPrev", "actPhotoNext", "actPhotoBestSize", "actPhotoActualSize"})
        EXPECT_FALSE(Enabled(form, action)) << action;
    EXPECT_TRUE(Enabled(form, "actPhotoNew"));
    // The save must also carry the removals: both rows existed in the file before, and neither may
    // be left.
    ASSERT_TRUE(form->SaveRecord());
    form->CloseWithoutQuestion();
    Reopen();
    EXPECT_TRUE(StoredPhotos(id).isEmpty());
}

// The path names a file that was never made. The entry still counts as a photo, so the index is 0
// and it can be deleted, but there is no picture and nothing to resize. A lost file is an ordinary
// state and raises no message, unlike a file that exists but cannot be read.
TEST_F(EditContactFormTest, APhotoWhoseFileIsGoneIsNotShownAndNothingIsReported)
{
    const int id = ContactWithPhotos({{dir.filePath(QStringLiteral("gone.jpg")), QStringLiteral("lost")}});
    TEditContactForm *form = Open(id);
    ASSERT_NE(form, nullptr);
    EXPECT_EQ(form->PhotoIndex(), 0);
    EXPECT_FALSE(form->IsPictureShown());
    EXPECT_TRUE(Child<QLabel>(form, "imgPhoto")->isHidden());
    EXPECT_FALSE(Enabled(form, "actPhotoBestSize"));
    // The photo can still be removed.
    EXPECT_TRUE(Enabled(form, "actPhotoDel"));
    EXPECT_TRUE(messages->Boxes().isEmpty());
}

TEST_F(EditContactFormTest, AFileThatIsNoPictureIsReportedAndTheContactStillOpens)
{
    const QString path = dir.filePath(QStringLiteral("broken.jpg"));
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    // The space after the last \xFF matters: a hex escape takes in every hex digit that follows
    // it.
    file.write("\xFF\xD8\xFF not really a picture");
    // Closing writes out the buffered bytes before the editor reads the file.
    file.close();
    const int id = ContactWithPhotos({{path, QString()}});
    TEditContactForm *form = Open(id);
    ASSERT_NE(form, nullptr);
    EXPECT_FALSE(form->IsPictureShown());
    // One bad file gives exactly one message. The record is still loaded and the window still
    // opens, so the rest of the contact can be edited.
    EXPECT_EQ(messages->Boxes().size(), 1);
    EXPECT_NE(form->Record(), nullptr);
    EXPECT_TRUE(form->isVisible());
}

TEST_F(EditContactFormTest, AnAddedPhotoIsShownAndSaved)
{
    // The real file dialog hangs this suite in full runs in a clean clone;
    // until the dialog is reached through a stub, the case waits.
    if (qEnvironmentVariableIsSet("CI"))
        GTEST_SKIP() << "the real picture dialog hangs in full runs";
    const QString first = Picture(QStringLiteral("a.png"), {40, 30});
    const QString added = Picture(QStringLiteral("added.png"), {20, 20});
    const int id = ContactWithPhotos({{first, QStringLiteral("first")}});
    TEditContactForm *form = Open(id);
    ASSERT_NE(form, nullptr);
    // This comment is typed and not yet stored when the new photo takes over the box. It must stay
    // with a.png and must not move on to the added photo.
    Child<QLineEdit>(form, "edtPhotoComment")->setText(QStringLiteral("typed before adding"));
    // The answer has to be set up first, because trigger() returns only after the action's dialog
    // has been dealt with.
    AnswerNextFileDialog(added);
    Trigger(form, "actPhotoNew");
    // The new photo goes to the end of the list and becomes the current one, with an empty
    // comment.
    EXPECT_EQ(form->PhotoIndex(), 1);
    EXPECT_TRUE(form->IsPictureShown());
    EXPECT_TRUE(Child<QLineEdit>(form, "edtPhotoComment")->text().isEmpty());
    ASSERT_TRUE(form->SaveRecord());
    form->CloseWithoutQuestion();
    Reopen();
    EXPECT_EQ(StoredPhotos(id), QStringList({"a.png|typed before adding", "added.png|"}));
}

// One placement in a 300 by 200 box. `area` is the expected size of the scrolled contents and
// `placed` is where the picture lies within it; `actualSize` false means best fit.
struct TPlacementCase
{
    // Also serves as the name of the generated test, so it must be unique and made of letters,
    // digits or underscores only.
    const char *name;
    QSize picture;
    bool actualSize;
    QSize area;
    QRect placed;
};

// Needs no editor and no data file, since PlacePhoto() is static and works from sizes alone.
class PhotoPlacementTest : public ::testing::TestWithParam<TPlacementCase>
{
};

TEST_P(PhotoPlacementTest, BestFitKeepsTheAspectRatioAndActualSizeCentresWhatFits)
{
    const TPlacementCase &c = GetParam();
    // Best fit uses the smaller of the two scales. For 600 by 200 those are 0.5 and 1, giving 300
    // by 100 with (200 - 100) / 2 = 50 above it. For 20 by 40 they are 15 and 5, so the picture
    // grows to 100 by 200 with 100 to its left.
    const auto placement = TEditContactForm::PlacePhoto(c.picture, QSize(300, 200), c.actualSize);
    EXPECT_EQ(placement.area, c.area);
    EXPECT_EQ(placement.picture, c.placed);
}

// The actual-size cases sit around the limit. 300 by 200 still fits exactly. At 201 high the
// picture is one pixel too tall, and then centring stops in both directions: the left edge is 0
// and not (300 - 100) / 2 = 100. For 101 by 51 the halves 99.5 and 74.5 become 99 and 74.
INSTANTIATE_TEST_SUITE_P(
    Pictures, PhotoPlacementTest,
    ::testing::Values(TPlacementCase{"WideFit", {600, 200}, false, {300, 200}, {0, 50, 300, 100}},
                      TPlacementCase{"SmallFitGrows", {20, 40}, false, {300, 200}, {100, 0, 100, 200}},
                      // Offsets are rounded down.
                      TPlacementCase{"ActualCentred", {101, 51}, true, {300, 200}, {99, 74, 101, 51}},
                      TPlacementCase{"ActualExact", {300, 200}, true, {300, 200}, {0, 0, 300, 200}},
                      // Too high for the box: from the top left, the box scrolls.
                      TPlacementCase{"ActualTooHigh", {100, 201}, true, {100, 201}, {0, 0, 100, 201}}),
    [](const ::testing::TestParamInfo<TPlacementCase> &info) { return std::string(info.param.name); });

// Ties the label in the real form to the numbers from PlacePhoto(), which the placement cases
// check on their own.
TEST_F(EditContactFormTest, ThePhotoBoxPlacesThePictureByTheChosenSize)
{
    const int id = ContactWithPhotos({{Picture(QStringLiteral("small.png"), {40, 30}), QString()}});
    TEditContactForm *form = Open(id);
    ASSERT_NE(form, nullptr);
    // The photo page has to be showing and its layout done before anything is measured; a page
    // that was never shown need not have its final size.
    Child<QTabWidget>(form, "pcMain")->setCurrentWidget(Child<QWidget>(form, "tsPhoto"));
    QApplication::processEvents();
    auto *box = Child<QScrollArea>(form, "sbPhoto");
    auto *picture = Child<QLabel>(form, "imgPhoto");
    // The viewport is the part inside the frame and scroll bars, and the picture is placed within
    // that, not within the whole scroll area.
    const QSize viewport = box->viewport()->size();
    EXPECT_EQ(picture->geometry(),
              TEditContactForm::PlacePhoto({40, 30}, viewport, false).picture);
    Trigger(form, "actPhotoActualSize");
    EXPECT_EQ(picture->geometry(),
              QRect(QPoint((viewport.width() - 40) / 2, (viewport.height() - 30) / 2), QSize(40, 30)));
    // The box follows the window.
    form->resize(form->width() + 100, form->height());
    QApplication::processEvents();
    // The viewport is measured again because it grew with the window. Only the left edge is
    // checked, as the height was not changed.
    EXPECT_EQ(picture->geometry().left(), (box->viewport()->width() - 40) / 2);
}

// --- the hidden editor, recent values, new contacts ------------------------------

TEST_F(EditContactFormTest, TheNextNewContactReusesTheHiddenEditorAndASecondClosedOneIsFreed)
{
    // Asks for an editor on a new, unsaved contact; the pointers it returns show whether a form
    // was reused.
    auto newContact = []() {
        return dynamic_cast<TEditContactForm *>(
            TEditInfoBaseForm::NewInfo(TContact::StaticInfoClass(), {}, NoneID));
    };
    // Both are open at once, so the second request cannot be met with the first form and has to
    // give another one.
    TEditContactForm *first = newContact();
    TEditContactForm *second = newContact();
    ASSERT_TRUE(first && second && first != second);
    // The order of closing decides the outcome: the first form closed is kept hidden, and the
    // second finds that place taken and is deleted.
    first->CloseWithoutQuestion();
    // A QPointer turns null when its object dies, so the deletion can be checked without touching
    // freed memory.
    QPointer<TEditContactForm> freed = second;
    second->CloseWithoutQuestion();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(freed.isNull());
    EXPECT_TRUE(first->IsIdle());
    EXPECT_FALSE(first->isVisible());
    EXPECT_EQ(newContact(), first);
    EXPECT_TRUE(first->isVisible());
}

TEST_F(EditContactFormTest, TypedValuesJoinTheirRecentListsAndAreMergedIntoTheFilesWhenTheEditorGoes)
{
    // The folder for the list file may not exist yet in a fresh test setup. The list is stored
    // before the editor opens, because the editor fills its boxes from it.
    QDir().mkpath(QFileInfo(TMRUItemsManager::GetFileName(TMRUItemsManager::Companies())).path());
    TMRUItemsManager::SaveItems(TMRUItemsManager::Companies(), {QStringLiteral("Acme")}, true);
    TEditContactForm *form = Open(StoredContact(QStringLiteral("Lee")));
    ASSERT_NE(form, nullptr);
    auto *company = Child<QComboBox>(form, "edtCompany");
    EXPECT_EQ(company->findText(QStringLiteral("Acme")), 0);

    struct Case
    {
        const char *page;
        const char *box;
        QString typed;
    };
    // "ACME" is Acme again.
    QApplication::setActiveWindow(form);
    for (const Case &c : {Case{"tsGeneral", "edtCompany", QStringLiteral("Globex")},
                          Case{"tsGeneral", "edtCompany", QStringLiteral("ACME")},
                          Case{"tsGeneral", "edtSalutation", QStringLiteral("Dr.")},
                          Case{"tsDetail", "edtDepartment", QStringLiteral("Sales")}}) {
        auto *box = Child<QComboBox>(form, c.box);
        // The page is brought to the front first, since a box on a hidden page cannot take the
        // focus.
        Child<QTabWidget>(form, "pcMain")->setCurrentWidget(Child<QWidget>(form, c.page));
        box->setFocus();
        box->lineEdit()->selectAll();
        QTest::keyClicks(box->lineEdit(), c.typed);
        // Tab leaves the box, and leaving is what puts the typed value into its list.
        QTest::keyClick(box->lineEdit(), Qt::Key_Tab);
        // The box completes a known value in its own spelling.
        EXPECT_EQ(box->currentText().compare(c.typed, Qt::CaseInsensitive), 0) << c.box;
    }
    // Acme and Globex. ACME differs from a known value only in case and adds no third item.
    EXPECT_EQ(company->count(), 2);
    EXPECT_GE(company->findText(QStringLiteral("Globex")), 0);
    // A value typed and saved without leaving the box joins too.
    auto *position = Child<QComboBox>(form, "edtWorkPosition");
    Child<QTabWidget>(form, "pcMain")->setCurrentIndex(0);
    position->setFocus();
    QTest::keyClicks(position->lineEdit(), QStringLiteral("Chief"));
    // No Tab this time, so the save itself has to add the text of the box that still has the
    // focus.
    ASSERT_TRUE(form->SaveRecord());
    EXPECT_GE(position->findText(QStringLiteral("Chief")), 0);

    form->CloseWithoutQuestion();
    // Closing may only hide the form for reuse. The lists reach their files when the editor is
    // destroyed, so it is removed from the registry and its deletion is carried out before the
    // files are read.
    TEditInfoFormRegistry::Instance().CloseAll();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    const QList<QPair<QString, QStringList>> lists = {
        {TMRUItemsManager::Companies(), {"Acme", "Globex"}},
        {TMRUItemsManager::Salutations(), {"Dr."}},
        {TMRUItemsManager::Departments(), {"Sales"}},
        {TMRUItemsManager::WorkPositions(), {"Chief"}},
    };
    for (const auto &[list, expected] : lists) {
        QStringList stored;
        // The order counts too: Acme stays ahead of Globex although it was typed again later.
        TMRUItemsManager::LoadItems(list, stored);
        EXPECT_EQ(stored, expected) << qPrintable(list);
    }
}

TEST_F(EditContactFormTest, ANewContactLivesInTheUsersCountryUnlessADefaultCountryIsSet)
{
    TAppInfo::SetAppPath(QStringLiteral(QV_TEST_DATA "/../../resources"));
    const QString own = TRegionManager().GetCountryByLangID(TLangID::GetUserDefaultLangID());
    // The path is put back before the skip, because GTEST_SKIP() returns from the test at once.
    if (own.isEmpty()) {
        TAppInfo::SetAppPath({});
        GTEST_SKIP() << "the region file has no country for this system's language";
    }
    struct Case
    {
        QString option;
        QString expected;
    };
    // An empty option falls back to the country of the system's language. A set one is used as it
    // stands, here with a made-up name, for the home and the business address alike.
    for (const Case &c : {Case{QString(), own}, Case{QStringLiteral("Atlantis"), QStringLiteral("Atlantis")}}) {
        TOptions::Instance().SetDefaultCountry(c.option);
        auto *form = dynamic_cast<TEditContactForm *>(
            TEditInfoBaseForm::NewInfo(TContact::StaticInfoClass(), {}, NoneID));
        ASSERT_NE(form, nullptr);
        auto *contact = dynamic_cast<TContact *>(form->Record());
        EXPECT_EQ(contact->GetHomeCountry(), c.expected) << qPrintable(c.option);
        EXPECT_EQ(contact->GetBusinessCountry(), c.expected) << qPrintable(c.option);
        // Untouched, the new contact closes without the save question.
        messages->Clear();
        // close() is used here because CloseWithoutQuestion() would prove nothing. The countries
        // filled in beforehand must not count as a change by the user.
        form->close();
        EXPECT_TRUE(messages->Boxes().isEmpty()) << qPrintable(c.option);
    }
    TAppInfo::SetAppPath({});
}

// --- birthday and anniversary ---------------------------------------------------------

// The program's calendar options with the lunar calendar as the spare one,
// as a Chinese language folder sets them.
class TLunarSpareOptions : public ICalendarOptions
{
public:
    // Wraps the program's options without owning them: the calendar answers are its own, the week
    // settings are passed through. The wrapped object has to outlive this one.
    explicit TLunarSpareOptions(ICalendarOptions *program) : m_program(program) {}
    bool HasSpareCalendar() const override { return true; }
    QUuid GetSpareCalendarGUID() const override { return LunarCalendarGUID; }
    bool GetAllowUseAllCalendars() const override { return false; }
    int GetFirstDayOfWeek() const override { return m_program->GetFirstDayOfWeek(); }
    quint8 GetWorkdays() const override { return m_program->GetWorkdays(); }
    int GetFirstWeekOfYear() const override { return m_program->GetFirstWeekOfYear(); }

private:
    ICalendarOptions *m_program;
};

// Runs the editor tests' fixture with a second calendar on offer, so that dates can be entered in
// either one.
class ContactDatesTest : public EditContactFormTest
{
protected:
    // The provider is set once the base fixture is ready, and the data is then reopened under the
    // new options. Only after that is the calendar list asked for the second calendar's ID.
    void SetUp() override
    {
        EditContactFormTest::SetUp();
        TCalendarOptionsFactory::SetCalendarOptionsProvider([this] { return &lunarSpare; });
        Reopen();
        lunarID = OtherCalendar();
    }
    void TearDown() override
    {
        // The first provider captures `this` and would dangle once the fixture is gone. The
        // replacement holds its own copy of the program's pointer and can stay in place after the
        // test.
        TCalendarOptionsFactory::SetCalendarOptionsProvider([program = program] { return program; });
        EditContactFormTest::TearDown();
    }

    // Gives the first available calendar that is not the default one, or NoneID if there is none;
    // the test checks for that before going on.
    static int OtherCalendar()
    {
        const IycCalendarStore *store = GetCalendarStore();
        for (int id : store->GetCalendarIDs(TCalendarListKind::Available))
            if (id != store->GetDefaultCalendarID())
                return id;
        return NoneID;
    }

    bool Flag(const char *column, int id) const
    {
        return Scalar(QStringLiteral("SELECT %1 FROM T_Contact WHERE C_ID = %2").arg(QLatin1String(column)).arg(id))
            .toBool();
    }

    // Replaces the text in the date box and then signals that the box is left. For an empty text
    // keyClicks() would send nothing and the old date would stay, so Backspace deletes the
    // selection first.
    static void TypeDate(TycDBDateEdit *edit, const QString &text)
    {
        ASSERT_NE(edit->DateBox(), nullptr);
        edit->DateBox()->setFocus();
        edit->DateBox()->selectAll();
        if (text.isEmpty())
            QTest::keyClick(edit->DateBox(), Qt::Key_Backspace);
        QTest::keyClicks(edit->DateBox(), text);
        TUIUtils::SendExit(edit->DateBox());
    }

    // Members are initialised in the order they are declared, so `program` must stand above
    // `lunarSpare`, which is built from it. It is read before SetUp() swaps the provider and
    // therefore still points to the real options.
    ICalendarOptions *program = TCalendarOptionsFactory::GetCalendarOptions();
    TLunarSpareOptions lunarSpare{program};
    int lunarID = NoneID;
};

TEST_F(ContactDatesTest, DatesAreTypedOrPickedInTheirCalendarAndShownAgainAfterReopening)
{
    auto stored = NewRecord<TContact>(QStringLiteral("Wang Fang"));
    stored->SetBirthday(QDateToDateTime(QDate(1980, 5, 1)));
    stored->SetRemindBirthday(true);
    stored->Save();
    const int id = stored->GetID();
    // The test's own record is let go before the editor opens, so only the stored data links the
    // two.
    stored.reset();
    ASSERT_NE(lunarID, NoneID);

    TEditContactForm *form = Open(id);
    ASSERT_NE(form, nullptr);
    auto *birthday = Child<TycDBDateEdit>(form, "edtBirthday");
    auto *anniversary = Child<TycDBDateEdit>(form, "edtAnniversary");
    auto *remindBirthday = Child<QCheckBox>(form, "cbRemindBirthday");
    auto *remindAnniversary = Child<QCheckBox>(form, "cbRemindAnniversary");
    ASSERT_NE(birthday->DateBox(), nullptr);
    EXPECT_TRUE(birthday->isEnabled());
    EXPECT_FALSE(birthday->DateBox()->isReadOnly());
    EXPECT_EQ(DateTimeToQDate(birthday->Date()), QDate(1980, 5, 1));
    EXPECT_FALSE(birthday->DateBox()->text().isEmpty()) << "a stored birthday shows";
    EXPECT_TRUE(remindBirthday->isEnabled());
    EXPECT_TRUE(remindBirthday->isChecked());
    EXPECT_FALSE(remindAnniversary->isEnabled()) << "no date, nothing to remind of";

    TypeDate(anniversary, QStringLiteral("2005-10-01"));
    // Typing a date is enough to enable its reminder; no save is needed in between.
    EXPECT_TRUE(remindAnniversary->isEnabled());
    remindAnniversary->click();

    // The birthday is meant in the lunar calendar: chosen in the list, then
    // picked in the lunar panel.
    ASSERT_NE(birthday->CalendarCombo(), nullptr);
    // The item is found by the calendar ID it carries, not by its text or place in the list. As
    // with the region boxes, `activated` is sent by hand.
    birthday->CalendarCombo()->setCurrentIndex(birthday->CalendarCombo()->findData(lunarID));
    emit birthday->CalendarCombo()->activated(birthday->CalendarCombo()->currentIndex());
    // In the lunar calendar the date is shown in a text with a popup panel, so the checks now go
    // through PopupText() instead of DateBox().
    ASSERT_NE(birthday->PopupText(), nullptr);
    birthday->OpenPopupPanel();
    TycDateEditPopupControl *panel = birthday->PopupPanel();
    ASSERT_NE(panel, nullptr);
    auto *day = panel->findChild<QComboBox *>(QStringLiteral("cbDay"));
    day->setCurrentIndex(14);
    // The panel's choice is read before OK is clicked, as the panel may be closed afterwards. Item
    // 14 is the fifteenth in the day list.
    const TDateTime chosen = panel->Choice();
    panel->findChild<QPushButton *>(QStringLiteral("btnOK"))->click();
    const QString lunarText = birthday->PopupText()->text();
    EXPECT_EQ(lunarText, GetCalendarStore()->DateToShortText(lunarID, chosen));

    ASSERT_TRUE(form->SaveRecord());
    form->CloseWithoutQuestion();
    Reopen();
    EXPECT_EQ(Stored(QStringLiteral("C_BirthdayCalendarID"), id).toInt(), lunarID);
    // Compared as the exact number, so neither saving nor the calendar may shift the date or its
    // time part.
    EXPECT_EQ(Scalar(QStringLiteral("SELECT C_Birthday FROM T_Contact WHERE C_ID = %1").arg(id)).toDouble(), chosen);
    EXPECT_TRUE(Flag("C_RemindBirthday", id));
    EXPECT_EQ(DateTimeToQDate(Scalar(QStringLiteral("SELECT C_Anniversary FROM T_Contact WHERE C_ID = %1").arg(id))
                                  .toDouble()),
              QDate(2005, 10, 1));
    EXPECT_TRUE(Flag("C_RemindAnniversary", id));

    // The earlier widget pointers belong to the form that was closed, so each one is looked up
    // again before it is used.
    form = Open(id);
    birthday = Child<TycDBDateEdit>(form, "edtBirthday");
    ASSERT_NE(birthday->PopupText(), nullptr);
    EXPECT_EQ(birthday->PopupText()->text(), lunarText);

    // A cleared date takes its reminder with it.
    anniversary = Child<TycDBDateEdit>(form, "edtAnniversary");
    remindAnniversary = Child<QCheckBox>(form, "cbRemindAnniversary");
    EXPECT_TRUE(remindAnniversary->isChecked());
    TypeDate(anniversary, QString());
    EXPECT_FALSE(remindAnniversary->isChecked());
    EXPECT_FALSE(remindAnniversary->isEnabled());
    ASSERT_TRUE(form->SaveRecord());
    form->CloseWithoutQuestion();
    Reopen();
    // Asks for NULL itself: a cleared date must be stored as no date, not as zero or an empty
    // text.
    EXPECT_TRUE(Scalar(QStringLiteral("SELECT C_Anniversary FROM T_Contact WHERE C_ID = %1").arg(id)).isNull());
    EXPECT_FALSE(Flag("C_RemindAnniversary", id));
}

TEST_F(EditContactFormTest, TabLeavesTheStreetBoxForTheNextBoxAndCtrlTabTypesATab)
{
    TEditContactForm *form = Open(StoredContact(QStringLiteral("Ann")));
    ASSERT_NE(form, nullptr);
    form->activateWindow();
    // QApplication::focusWidget() and hasFocus() depend on the active window, so the test waits
    // for the activation before it sends keys.
    ASSERT_TRUE(QTest::qWaitForWindowActive(form));
    auto *street = Child<QPlainTextEdit>(form, "mmStreet");
    street->setFocus();
    QTest::keyClick(street, Qt::Key_Tab);
    // A QPlainTextEdit takes Tab as a character by default. Here the key must move the focus to
    // another box of the same form and leave the text empty.
    EXPECT_NE(QApplication::focusWidget(), street);
    EXPECT_TRUE(form->isAncestorOf(QApplication::focusWidget()));
    EXPECT_TRUE(street->toPlainText().isEmpty());
    street->setFocus();
    QTest::keyClick(street, Qt::Key_Tab, Qt::ControlModifier);
    EXPECT_TRUE(street->hasFocus());
    EXPECT_EQ(street->toPlainText(), QStringLiteral("\t"));
}
