// Pictures of the contact editor and of two desktop notes for a person to
// look at: runs only when QV_CONTACT_SHOTS names a folder.
#include "desktopnotes/DesktopStickyNoteForm.h"
#include "desktopnotes/DesktopStickyNoteManager.h"
#include "editors/EditContactForm.h"
#include "editors/EditInfoFormRegistry.h"
#include "ViewTestSupport.h"

#include "Contact.h"
#include "StickyNote.h"
#include "ycAppInfo.h"
#include "db/ycDB.h"
#include "ycStickyNoteSettings.h"

#include <QApplication>
#include <QDir>
#include <QImage>
#include <QTabWidget>

namespace {

// Writes pictures without comparing them to a reference. The tests check that the forms open and
// the files are saved, and judging the look is left to a person.
class ContactScreenshots : public ViewFileTest
{
protected:
    void SetUp() override
    {
        // Read before the base class is set up, so a run without the variable skips without
        // preparing a file. TearDown uses the empty folder to recognize this case.
        folder = qEnvironmentVariable("QV_CONTACT_SHOTS");
        if (folder.isEmpty())
            GTEST_SKIP() << "set QV_CONTACT_SHOTS to write the pictures";
        ViewFileTest::SetUp();
        QDir().mkpath(folder);
    }
    void TearDown() override
    {
        // GoogleTest calls TearDown even when SetUp has skipped. The base class was not set up
        // then and must not be taken down.
        if (folder.isEmpty())
            return;
        TEditInfoFormRegistry::Instance().CloseAll();
        // Widgets closed with a delayed delete go when an event loop handles it, and none is
        // running here. The events are therefore sent by hand, once before the base class takes
        // its file down and once after.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        ViewFileTest::TearDown();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }

    // Handling events can post new ones, for layout or painting, so one round may not be enough
    // before a picture is taken.
    static void Settle()
    {
        for (int i = 0; i < 5; ++i)
            QApplication::processEvents();
    }

    QString folder;
};

TEST_F(ContactScreenshots, TheGeneralPageOfASampleContact)
{
    // The path is shared by the whole program, so it is set back to empty at the end of the test.
    TAppInfo::SetAppPath(QStringLiteral(QV_TEST_DATA "/../../resources"));
    auto contact = TContact::Create();
    Prepare(*contact, QStringLiteral("Anna Miller"), NoneID);
    contact->SetFirstName(QStringLiteral("Anna"));
    contact->SetLastName(QStringLiteral("Miller"));
    // Writes to the data set's fields by column name, without going through a setter for each
    // value.
    auto set = [&contact](const QString &column, const QString &value) {
        contact->DataSet().FindField(column)->SetValue(value);
    };
    set(QStringLiteral("C_Salutation"), QStringLiteral("Ms."));
    set(QStringLiteral("C_Company"), QStringLiteral("Northwind Traders"));
    set(QStringLiteral("C_WorkPosition"), QStringLiteral("Sales Manager"));
    set(QStringLiteral("C_BusinessPhone"), QStringLiteral("+1 415 555 0134"));
    set(QStringLiteral("C_HomePhone"), QStringLiteral("+1 415 555 0178"));
    set(QStringLiteral("C_Mobile"), QStringLiteral("+1 415 555 0199"));
    set(QStringLiteral("C_BusinessFax"), QStringLiteral("+1 415 555 0135"));
    set(QStringLiteral("C_Email"), QStringLiteral("anna.miller@northwind.example"));
    set(QStringLiteral("C_BusinessWebPage"), QStringLiteral("https://northwind.example"));
    set(QStringLiteral("C_IM"), QStringLiteral("anna.m"));
    set(QStringLiteral("C_BusinessStreet"), QStringLiteral("1 Market Street\nSuite 400"));
    set(QStringLiteral("C_BusinessCountry"), QStringLiteral("United States"));
    set(QStringLiteral("C_BusinessState"), QStringLiteral("California"));
    set(QStringLiteral("C_BusinessCity"), QStringLiteral("San Francisco"));
    set(QStringLiteral("C_BusinessZipcode"), QStringLiteral("94105"));
    // A colour gradient stands in for a photo. Red runs from 80 to 159 and green from 120 to 199,
    // so both stay within the 0 to 255 that QColor accepts.
    QImage photo(320, 240, QImage::Format_RGB32);
    for (int y = 0; y < photo.height(); ++y)
        for (int x = 0; x < photo.width(); ++x)
            photo.setPixelColor(x, y, QColor(80 + x / 4, 120 + y / 3, 200));
    const QString photoFile = dir.filePath(QStringLiteral("anna.png"));
    // The picture has to be on disk before its path is added to the contact.
    ASSERT_TRUE(photo.save(photoFile));
    contact->GetPhotos().Add(photoFile, QStringLiteral("Trade fair, spring"));
    contact->Save();

    // The editor is opened by ID, so the contact has to be saved first. The cast also checks that
    // contacts get the contact editor.
    auto *form = dynamic_cast<TEditContactForm *>(
        TEditInfoBaseForm::OpenInfo(TContact::StaticInfoClass(), NoneID, contact->GetID()));
    ASSERT_NE(form, nullptr);
    Settle();
    EXPECT_TRUE(form->grab().save(folder + QStringLiteral("/contact-general.png")));
    // Pages are chosen by position, so the file names for details and photos hold as long as the
    // tabs keep their order. Settle lets the new page lay itself out before the grab.
    form->findChild<QTabWidget *>(QStringLiteral("pcMain"))->setCurrentIndex(1);
    Settle();
    EXPECT_TRUE(form->grab().save(folder + QStringLiteral("/contact-details.png")));
    form->findChild<QTabWidget *>(QStringLiteral("pcMain"))->setCurrentIndex(2);
    Settle();
    EXPECT_TRUE(form->grab().save(folder + QStringLiteral("/contact-photos.png")));
    TAppInfo::SetAppPath({});
}

TEST_F(ContactScreenshots, TwoDesktopNotesOneWithAGradient)
{
    // One desktop note per entry: its text, colour and place on the screen, and the file its
    // picture goes to.
    struct Note
    {
        QString text;
        QColor color;
        bool gradient;
        QRect bounds;
        const char *file;
    };
    const QList<Note> notes = {
        {QStringLiteral("Call Anna about the order\nBring the samples on Friday"), QColor(255, 255, 160), false,
         {60, 60, 260, 120}, "note-plain.png"},
        {QStringLiteral("Team lunch 12:30\nRoom 4B"), QColor(120, 170, 255), true, {360, 60, 220, 140},
         "note-gradient.png"},
    };
    auto *manager = TDesktopStickyNoteManager::Instance();
    ASSERT_NE(manager, nullptr);
    for (const Note &n : notes) {
        auto note = TStickyNote::Create();
        Prepare(*note, n.text, NoneID);
        note->SetBackColor(n.color);
        note->GetSettings().SetFormUseGradientBackground(n.gradient);
        // Set before the save, because the test opens no form itself: it expects the manager to
        // have one for the note once Save returns.
        note->SetShowOnDesktop(true);
        note->Save();
        TDesktopStickyNoteForm *form = manager->FindForm(note->GetID());
        ASSERT_NE(form, nullptr);
        // The first note ends at x 320 and the second starts at 360, so the two stand side by
        // side.
        form->setGeometry(n.bounds);
        Settle();
        EXPECT_TRUE(form->grab().save(folder + QLatin1Char('/') + QLatin1String(n.file)));
    }
}

} // namespace
