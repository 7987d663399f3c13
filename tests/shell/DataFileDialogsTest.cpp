/*
 * Drives the data file dialogs as a user would: fills the edits, clicks the buttons, then checks
 * the result, the messages, the focus and the files on disk. It covers the password prompt,
 * changing a password, creating a file and opening a read-only one. Most fixtures build on
 * DataFileTest, whose helpers make data files and whose recorder collects the message boxes.
 * Answers to file dialogs are prepared before the step that brings the dialog up. The permission
 * tests do their checks inside Unprivileged::Run and pass problems out as text.
 */
#include "ChangePasswordForm.h"
#include "DataFileTestSupport.h"
#include "LoginForm.h"
#include "NewHeFileForm.h"
#include "QueryOpenReadOnlyFileForm.h"

#include "util/ycFileUtils.h"
#include "Unprivileged.h"

#include <QCheckBox>
#include <QDir>
#include <QFileInfo>
#include <QLabel>
#include <QFile>
#include <QRadioButton>
#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

namespace {

const QString InvalidPassword = QStringLiteral("Password is not valid, please input again.");
const QString PasswordsDiffer = QStringLiteral("Password and Confirm Password are not the same. Please input again.");

// Looks the edit up by object name, as the form spells it. An unknown name gives null, which the
// callers use without a check, so a renamed edit crashes the test.
QLineEdit *Edit(QWidget *form, const char *name)
{
    return form->findChild<QLineEdit *>(QString::fromLatin1(name));
}

// click() runs the connected slots before it returns, so result and messages can be checked on the
// next line. A disabled button would ignore it.
void ClickOk(QWidget *form)
{
    form->findChild<QPushButton *>(QStringLiteral("btnOk"))->click();
}

// Holds a file as another instance of the program would: its own lock on
// its own descriptor.
class TForeignLock
{
public:
    explicit TForeignLock(const QString &fileName)
        : m_fd(::open(QFile::encodeName(fileName).constData(), O_RDONLY | O_CLOEXEC))
    {
        // Reading access is enough for flock. The lock belongs to this one opening of the file, so
        // it also stands against other openings within the same process.
        EXPECT_GE(m_fd, 0);
        // LOCK_NB makes this fail at once if the file is already locked, where the test would
        // otherwise hang.
        EXPECT_EQ(::flock(m_fd, LOCK_EX | LOCK_NB), 0);
    }
    // Closing the only descriptor of this opening also releases the lock.
    ~TForeignLock() { ::close(m_fd); }

private:
    int m_fd;
};

// ------------------------------------------------------------------ password prompt

class LoginFormTest : public DataFileTest
{
protected:
    void SetUp() override
    {
        // Runs first, because the next line already uses the base fixture's helpers.
        DataFileTest::SetUp();
        fileName = MakeDataFile(QStringLiteral("Secret.hef"), QStringLiteral("Sesame"));
    }

    // Types the password, presses OK; true when the dialog closed with OK.
    bool TryPassword(TLoginForm &form, const QString &password)
    {
        form.show();
        // setText replaces what was there, so a test can call this again on the same form after a
        // refusal.
        Edit(&form, "edtPassword")->setText(password);
        ClickOk(&form);
        // Both are needed: a refused password leaves the dialog visible, and a dialog closed by
        // other means has no Accepted result.
        return form.result() == QDialog::Accepted && !form.isVisible();
    }

    QString fileName;
};

TEST_F(LoginFormTest, PromptNamesTheFileWithoutItsFolder)
{
    TLoginForm form(fileName);
    EXPECT_EQ(form.windowTitle(), "Password");
    EXPECT_EQ(form.findChild<QLabel *>(QStringLiteral("lblPrompt"))->text(),
              "Please input password of file Secret.hef.");
    EXPECT_EQ(Edit(&form, "edtPassword")->echoMode(), QLineEdit::Password);
    // The limit is asked of the data file, so the prompt cannot cut off a password that the file
    // would accept.
    EXPECT_EQ(Edit(&form, "edtPassword")->maxLength(), DataFile()->GetMaxUserPasswordLength());
}

TEST_F(LoginFormTest, WrongPasswordKeepsTheDialogOpenWithItsTextSelected)
{
    TLoginForm form(fileName);
    // Differs from the right password in one letter's case only, so the comparison must be exact.
    EXPECT_FALSE(TryPassword(form, QStringLiteral("sesame")));
    EXPECT_TRUE(form.isVisible());
    EXPECT_EQ(m_boxes.Texts(), QStringList{InvalidPassword});
    // With the whole text selected, the next key typed replaces the wrong password.
    EXPECT_EQ(Edit(&form, "edtPassword")->selectedText(), "sesame");
    EXPECT_TRUE(TryPassword(form, QStringLiteral("Sesame")));
    EXPECT_EQ(form.Password(), "Sesame");
    // Still the one box from the first try: the right password adds no message.
    EXPECT_EQ(m_boxes.Boxes().size(), 1);
}

TEST_F(LoginFormTest, RightPasswordOnAFileNotClosedProperlyIsAccepted)
{
    // The mark must not get in the way of the password check: the prompt accepts and says nothing
    // about the file's state.
    MarkNotClosedProperly(fileName, QStringLiteral("Sesame"));
    TLoginForm form(fileName);
    EXPECT_TRUE(TryPassword(form, QStringLiteral("Sesame")));
    EXPECT_TRUE(m_boxes.Texts().isEmpty());
}

// Only a wrong password is blamed on the password: any other failure shows
// what went wrong.
TEST_F(LoginFormTest, OtherFailuresShowTheirOwnMessage)
{
    // Taken before the prompt tries the file. The password is right, so the lock is what makes the
    // attempt fail.
    TForeignLock lock(fileName);
    TLoginForm form(fileName);
    EXPECT_FALSE(TryPassword(form, QStringLiteral("Sesame")));
    ASSERT_EQ(m_boxes.Boxes().size(), 1);
    EXPECT_NE(m_boxes.LastText(), InvalidPassword);
    // Here the message names the file with its full path, unlike the prompt, and gives the reason
    // after it.
    EXPECT_TRUE(m_boxes.LastText().startsWith(QStringLiteral("Can not open file ") + fileName));
    EXPECT_TRUE(m_boxes.LastText().contains(QStringLiteral("in use by another program"))) << m_boxes.LastText().toStdString();
}

// Page 1 spoilt after its salt: the engine reads no key there, yet the
// right password opens the other pages. The file is damaged, so the dialog
// closes for the repair question; a wrong password is still wrong.
TEST_F(LoginFormTest, RightPasswordOnAFileWithItsFirstPageDamagedIsAccepted)
{
    {
        // The inner block closes the file, so the damage is written out before the prompt opens
        // it.
        QFile file(fileName);
        ASSERT_TRUE(file.open(QIODevice::ReadWrite));
        // Leaves the first 16 bytes alone and overwrites the 1008 after them, up to offset 1024.
        ASSERT_TRUE(file.seek(16));
        ASSERT_EQ(file.write(QByteArray(1008, '\x5A')), 1008);
    }
    TLoginForm form(fileName);
    // The wrong password comes first: the damage must not make the prompt accept just anything.
    EXPECT_FALSE(TryPassword(form, QStringLiteral("sesame")));
    EXPECT_EQ(m_boxes.Texts(), QStringList{InvalidPassword}) << m_boxes.LastText().toStdString();
    EXPECT_TRUE(TryPassword(form, QStringLiteral("Sesame")));
    EXPECT_EQ(m_boxes.Boxes().size(), 1);
}

// A file that begins like a picture, a document or an archive: a wrong
// password says what the file looks like, and another may still be tried,
// as a data file's first bytes are random and may begin like anything.
struct TLookalikeCase
{
    const char *name;
    QByteArray signature;
    const char *looks;
};

class LoginFormLookalike : public LoginFormTest, public ::testing::WithParamInterface<TLookalikeCase>
{
};

TEST_P(LoginFormLookalike, WrongPasswordSaysWhatTheFileLooksLike)
{
    QByteArray bytes(3000, '\0');
    // Repeatable filler instead of random bytes: 7, 138, 13 and so on. As 131 is odd, all 256
    // values occur before the row repeats.
    for (int i = 0; i < bytes.size(); i++)
        bytes[i] = char((i * 131 + 7) % 256);
    // Replaces as many bytes as the signature has, so the file keeps its 3000 bytes.
    bytes.replace(0, GetParam().signature.size(), GetParam().signature);
    const QString lookalike = Path(QStringLiteral("Holiday.hef"));
    QFile file(lookalike);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    ASSERT_EQ(file.write(bytes), bytes.size());
    file.close();
    // The prompt is of use only for a file that counts as protected, so this must hold before the
    // form is tried.
    ASSERT_TRUE(DataFile()->NeedsPassword(lookalike));
    TLoginForm form(lookalike);
    EXPECT_FALSE(TryPassword(form, QStringLiteral("Sesame")));
    EXPECT_TRUE(form.isVisible());
    // The usual text stays in front, and the guess follows after an empty line, so the user still
    // learns that the password was refused.
    EXPECT_EQ(m_boxes.LastText(),
              InvalidPassword + QStringLiteral("\n\nThe file looks like %1, not a %2 data file.")
                                    .arg(QLatin1String(GetParam().looks), TAppInfo::GetProductName()));
}

INSTANTIATE_TEST_SUITE_P(
    Formats, LoginFormLookalike,
    ::testing::Values(TLookalikeCase{"PNG", QByteArray("\x89PNG\r\n\x1a\n", 8), "a PNG picture"},
                      TLookalikeCase{"JPEG", QByteArray("\xFF\xD8\xFF\xE0", 4), "a JPEG picture"},
                      TLookalikeCase{"GIF", QByteArray("GIF89a"), "a GIF picture"},
                      TLookalikeCase{"PDF", QByteArray("%PDF-1.7"), "a PDF document"},
                      TLookalikeCase{"ZIP", QByteArray("PK\x03\x04", 4), "a ZIP archive"}),
    [](const auto &info) { return std::string(info.param.name); });

// ------------------------------------------------------------------ change password

struct ChangePasswordCase
{
    const char *oldPassword;
    const char *newPassword;
    const char *confirm;
    const char *message; // empty: accepted
    const char *focused; // the edit that gets the focus on refusal
};

class ChangePasswordChecks : public ::testing::TestWithParam<ChangePasswordCase>
{
protected:
    TMsgBoxRecorder boxes;
};

TEST_P(ChangePasswordChecks, RefuseWithMessageAndFocus)
{
    // This fixture does not build on DataFileTest, so the file class has to be registered here.
    THeDBFileBase::RegisterClass<THeSQLiteDBFile>();
    const ChangePasswordCase &c = GetParam();
    // The form is given the current password and holds the old one typed by the user against it;
    // no file is opened here.
    TChangePasswordForm form(QStringLiteral("Sesame"));
    form.show();
    // Without an active window focusWidget() gives null, and the focus check at the end could not
    // work.
    QApplication::setActiveWindow(&form);
    Edit(&form, "edtOldPassword")->setText(QString::fromUtf8(c.oldPassword));
    Edit(&form, "edtNewPassword")->setText(QString::fromUtf8(c.newPassword));
    Edit(&form, "edtConfireNewPassword")->setText(QString::fromUtf8(c.confirm));
    ClickOk(&form);
    // An empty message marks a case that must be accepted; it ends here, as there is no refusal to
    // look at.
    if (*c.message == 0) {
        EXPECT_EQ(form.result(), QDialog::Accepted);
        EXPECT_EQ(form.NewPassword(), QString::fromUtf8(c.newPassword));
        EXPECT_TRUE(boxes.Texts().isEmpty());
        return;
    }
    EXPECT_TRUE(form.isVisible());
    EXPECT_EQ(boxes.Texts(), QStringList{QString::fromUtf8(c.message)});
    EXPECT_EQ(QApplication::focusWidget(), Edit(&form, c.focused));
    THeDBFileBase::FreeInstance();
}

// Each refused case has a single mistake, so message and focus point to one edit. The first has
// the old password in the wrong case, the second a confirmation that differs in case. In the last,
// an empty new password is accepted.
INSTANTIATE_TEST_SUITE_P(
    Passwords, ChangePasswordChecks,
    ::testing::Values(ChangePasswordCase{"sesame", "Open", "Open", "Password is not valid, please input again.",
                                         "edtOldPassword"},
                      ChangePasswordCase{"Sesame", "Open", "open",
                                         "Password and Confirm Password are not the same. Please input again.",
                                         "edtConfireNewPassword"},
                      ChangePasswordCase{"Sesame", "Open", "Open", "", ""},
                      ChangePasswordCase{"Sesame", "", "", "", ""}));

// ------------------------------------------------------------------ new file

class NewFileFormTest : public DataFileTest
{
protected:
    // Hidden files are listed too, so a temporary file left behind would show. Sorting by name
    // makes two listings comparable; subfolders are not included.
    QStringList FilesInFolder() const
    {
        return QDir(m_dir.path()).entryList(QDir::Files | QDir::Hidden, QDir::Name);
    }
};

TEST_F(NewFileFormTest, EmptyNameBrowsesAtOnceAndOkAsksForAName)
{
    TNewHeFileForm form(QString(), nullptr, {});
    // Prepared before show(), because the form brings up the file dialog by itself and that dialog
    // needs an answer. The empty name means cancel.
    const auto answered = AnswerFileDialog(QString());
    form.show();
    // The file dialog came up by itself and was cancelled.
    ASSERT_TRUE(WaitFor([&] { return *answered && !QApplication::activeModalWidget(); }));
    EXPECT_TRUE(Edit(&form, "edtFileName")->text().isEmpty());
    ClickOk(&form);
    EXPECT_EQ(m_boxes.Texts(), QStringList{"Please input file name first."});
    EXPECT_TRUE(form.isVisible());
}

TEST_F(NewFileFormTest, CreatesAndOpensTheChosenFile)
{
    const QString fileName = Path(QStringLiteral("New.hef"));
    TNewHeFileForm form(QString(), nullptr, {});
    AnswerFileDialog(fileName);
    form.show();
    // The chosen name reaches the edit some time after show(), so the test waits for it before
    // filling in the passwords.
    ASSERT_TRUE(WaitFor([&] { return Edit(&form, "edtFileName")->text() == fileName; }));
    Edit(&form, "edtPassword")->setText(QStringLiteral("Pw"));
    // Differs from the password in case only. The refusal must come before anything is created,
    // which the missing file shows.
    Edit(&form, "edtConfirePassword")->setText(QStringLiteral("pw"));
    ClickOk(&form);
    EXPECT_EQ(m_boxes.LastText(), PasswordsDiffer);
    EXPECT_FALSE(QFile::exists(fileName));
    Edit(&form, "edtConfirePassword")->setText(QStringLiteral("Pw"));
    ClickOk(&form);
    EXPECT_EQ(form.result(), QDialog::Accepted);
    // OK does more than create the file: it is left open in the program, under the new password.
    EXPECT_TRUE(DataFile()->IsOpenFile(fileName));
    EXPECT_EQ(DataFile()->GetUserPassword(), "Pw");
    EXPECT_TRUE(m_boxes.LastText().startsWith(QStringLiteral("You have selected not to import holidays")));
    // The form is closed by now, so isVisible() would be false for any label in it. isHidden()
    // tells whether the label itself was hidden.
    EXPECT_TRUE(form.findChild<QLabel *>(QStringLiteral("lblProgressPrompt"))->isHidden());
}

// A new file must never replace the open data file or one that another
// instance holds; the check leaves no file behind either.
TEST_F(NewFileFormTest, HeldFilesAreNeverOverwritten)
{
    const QString open = MakeDataFile(QStringLiteral("Open.hef"));
    const QString foreign = MakeDataFile(QStringLiteral("Foreign.hef"));
    // One file is held by this program and the other by a foreign lock. The form must refuse both
    // with the same message.
    DataFile()->OpenFile(open, QString());
    TForeignLock lock(foreign);
    // Taken after both files exist, so any later difference comes from the form.
    const QStringList before = FilesInFolder();
    for (const QString &fileName : {open, foreign}) {
        m_boxes.Clear();
        const qint64 size = QFileInfo(fileName).size();
        TNewHeFileForm form(fileName, nullptr, {});
        form.show();
        // Needed for the focus check below, as focusWidget() answers for the active window.
        QApplication::setActiveWindow(&form);
        ClickOk(&form);
        EXPECT_EQ(m_boxes.Texts(), QStringList{QStringLiteral("File %1 is opened by another program. Cannot be "
                                                              "overwritten now.")
                                                   .arg(fileName)});
        // The focus goes to the browse button, where the user can pick another file.
        EXPECT_EQ(QApplication::focusWidget(), form.findChild<QPushButton *>(QStringLiteral("btnBrowse")));
        EXPECT_TRUE(form.isVisible());
        // The size is compared with the one taken before the form was made, so a file that was
        // emptied or rewritten at another size would show.
        EXPECT_EQ(QFileInfo(fileName).size(), size);
    }
    EXPECT_TRUE(DataFile()->IsOpenFile(open));
    EXPECT_EQ(FilesInFolder(), before);
}

TEST_F(NewFileFormTest, CancelLeavesNoFileBehind)
{
    const QString fileName = Path(QStringLiteral("Never.hef"));
    {
        // The inner block destroys the form before the folder is listed, so whatever it does on
        // its way out counts as well.
        TNewHeFileForm form(fileName, nullptr, {});
        form.show();
        form.findChild<QPushButton *>(QStringLiteral("btnCancel"))->click();
        EXPECT_EQ(form.result(), QDialog::Rejected);
    }
    EXPECT_EQ(FilesInFolder(), QStringList());
    EXPECT_FALSE(DataFile()->IsOpen());
}

// ------------------------------------------------------------------ read-only file

class ReadOnlyFileFormTest : public DataFileTest
{
};

TEST_F(ReadOnlyFileFormTest, MakeWritableClearsTheAttribute)
{
    const QString fileName = MakeDataFile(QStringLiteral("Locked Down.hef"));
    TFileUtils::SetReadOnly(fileName, true);
    // Confirms the starting point; on a writable file the checks below would mean nothing.
    ASSERT_TRUE(TQueryOpenReadOnlyFileForm::IsReadOnly(fileName));
    TQueryOpenReadOnlyFileForm form(fileName);
    EXPECT_EQ(form.findChild<QLabel *>(QStringLiteral("lblPrompt"))->text(), fileName + "\nis read only.");
    auto *clear = form.findChild<QRadioButton *>(QStringLiteral("rbClearReadOnlyAttr"));
    // This process made the file and may change its permissions, so making it writable is offered
    // and chosen beforehand. Browsing belongs to the copy option and stays disabled.
    EXPECT_TRUE(clear->isEnabled() && clear->isChecked());
    EXPECT_FALSE(form.findChild<QPushButton *>(QStringLiteral("btnBrowse"))->isEnabled());
    // Probing the permission left it as it was.
    EXPECT_TRUE(TQueryOpenReadOnlyFileForm::IsReadOnly(fileName));
    form.show();
    ClickOk(&form);
    EXPECT_EQ(form.result(), QDialog::Accepted);
    // With this option the very same file is opened, now writable; there is no copy.
    EXPECT_EQ(form.FileToOpen(), fileName);
    EXPECT_FALSE(TQueryOpenReadOnlyFileForm::IsReadOnly(fileName));
}

TEST_F(ReadOnlyFileFormTest, CopyOptionSuggestsACopyBesideTheFileAndOpensIt)
{
    const QString fileName = MakeDataFile(QStringLiteral("Archive.hef"));
    TFileUtils::SetReadOnly(fileName, true);
    TQueryOpenReadOnlyFileForm form(fileName);
    form.show();
    QString suggested;
    // Set before the radio button is clicked, because that click opens a modal file dialog which
    // would otherwise wait for a user.
    OnNextModal<QFileDialog>([&suggested](QFileDialog *dialog) {
        suggested = dialog->selectedFiles().value(0);
        // QFileDialog declares accept() protected, while in QDialog it is public. The call is
        // virtual, so the file dialog's own version still runs.
        static_cast<QDialog *>(dialog)->accept();
    });
    form.findChild<QRadioButton *>(QStringLiteral("rbOpenCopiedFile"))->click();
    const QString copy = Path(QStringLiteral("Copy of Archive.hef"));
    EXPECT_EQ(suggested, copy);
    EXPECT_TRUE(form.findChild<QPushButton *>(QStringLiteral("btnBrowse"))->isEnabled());
    ClickOk(&form);
    EXPECT_EQ(form.result(), QDialog::Accepted);
    EXPECT_EQ(form.FileToOpen(), copy);
    // The copy must not inherit the read-only state, or it would be no help. The original keeps
    // its state and the copy is a valid data file.
    EXPECT_FALSE(TQueryOpenReadOnlyFileForm::IsReadOnly(copy));
    EXPECT_TRUE(TQueryOpenReadOnlyFileForm::IsReadOnly(fileName));
    EXPECT_FALSE(DataFile()->IsInvalidDataFile(copy));
}

// Files this process may not write although their owner may: only a copy
// helps, and asking whether the permission could be given changes nothing.
// Run as an ordinary user, whom the permissions stop.
TEST_F(ReadOnlyFileFormTest, AFileTheUserMayNotWriteIsOfferedOnlyACopy)
{
    // The checks run as another user, who must first be able to get into the test's folder at all.
    ASSERT_TRUE(Unprivileged::OpenToOthers(Path(QStringLiteral("."))));
    const QString closed = Path(QStringLiteral("closed"));
    const QString shared = Path(QStringLiteral("shared"));
    ASSERT_TRUE(QDir().mkdir(closed) && QDir().mkdir(shared));
    // Made before its folder is closed, as no file could be added to it afterwards.
    const QString inClosedFolder = MakeDataFile(QStringLiteral("closed/Journal.hef"));
    ASSERT_TRUE(Unprivileged::MakeReadOnlyFolder(closed));
    ASSERT_TRUE(QFile::setPermissions(shared, QFileDevice::Permissions(0x7777)));
    QStringList files{inClosedFolder};
    // Another user's file, its owner's write permission set.
    if (Unprivileged::RunsAsOtherUser())
        files << MakeDataFile(QStringLiteral("shared/Theirs.hef"));
    for (const QString &fileName : files)
        ASSERT_TRUE(QFile::setPermissions(fileName, QFileDevice::Permissions(0x6644)));
    const std::string failure = Unprivileged::Run([&]() -> std::string {
        std::string result;
        for (const QString &fileName : files) {
            // Read before the first question about the file and compared after the form is built,
            // so a change made by either one would show.
            const auto permissions = QFile::permissions(fileName);
            if (!TQueryOpenReadOnlyFileForm::IsReadOnly(fileName))
                result += fileName.toStdString() + " taken as writable; ";
            TQueryOpenReadOnlyFileForm form(fileName);
            // Two things are wanted: making the file writable cannot be chosen, and the copy is
            // already selected.
            if (form.findChild<QRadioButton *>(QStringLiteral("rbClearReadOnlyAttr"))->isEnabled()
                || !form.findChild<QRadioButton *>(QStringLiteral("rbOpenCopiedFile"))->isChecked())
                result += fileName.toStdString() + " offered to be made writable; ";
            if (QFile::permissions(fileName) != permissions)
                result += fileName.toStdString() + " had its permissions changed; ";
        }
        return result;
    });
    // Gives the owner the rights back, without which the folder's contents could not be deleted
    // when the test is cleaned up.
    QFile::setPermissions(closed, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    EXPECT_EQ(failure, "");
}

// A file the user may not write is never replaced by a new one, and the
// message says why. Run as an ordinary user, whom the permission stops.
TEST_F(NewFileFormTest, AFileTheUserMayNotWriteIsNotOverwritten)
{
    ASSERT_TRUE(Unprivileged::OpenToOthers(Path(QStringLiteral("."))));
    // The folder takes new files from anyone, so the file's own permission is the one thing that
    // prevents writing.
    ASSERT_TRUE(QFile::setPermissions(Path(QStringLiteral(".")), QFileDevice::Permissions(0x7777)));
    const QString fileName = MakeDataFile(QStringLiteral("Kept.hef"));
    ASSERT_TRUE(QFile::setPermissions(fileName, QFile::ReadOwner | QFile::ReadGroup | QFile::ReadOther));
    const qint64 size = QFileInfo(fileName).size();
    const std::string failure = Unprivileged::Run([&]() -> std::string {
        m_boxes.Clear();
        TNewHeFileForm form(fileName, nullptr, {});
        form.show();
        ClickOk(&form);
        // Built by the same helper that words such messages elsewhere, so the test pins the reason
        // and not the sentence around it.
        const QStringList expected{TFileUtils::CannotWriteText(fileName, QStringLiteral("the file is read-only"))};
        // Hands back the texts that did appear, so a failure shows what the user would have read.
        if (m_boxes.Texts() != expected)
            return m_boxes.Texts().join("|").toStdString();
        // After the refusal the form must stay up for another name, and no data file may have been
        // opened.
        if (!form.isVisible() || DataFile()->IsOpen())
            return "the dialog closed";
        return {};
    });
    EXPECT_EQ(failure, "");
    EXPECT_EQ(QFileInfo(fileName).size(), size);
}

} // namespace
