/*
 * Asks for a data file's password and tests it by a trial open of the file before the dialog may
 * close. OK leads through accept() to the check, and a failed check shows a message and leaves the
 * dialog open for another try. The caller gets the password only after a successful check.
 */
#include "LoginForm.h"

#include "DataFileDialogUtils.h"
#include "HeDBFileBase.h"
#include "util/ycFormat.h"
#include "util/ycMsgBox.h"
#include "db/ycDB.h"
#include "ycUIUtils.h"

#include <QApplication>
#include <QDialogButtonBox>
#include <QFileInfo>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

TLoginForm::TLoginForm(const QString &fileName, QWidget *owner)
    : TycBaseForm(TUIUtils::GetOwnerOrMainForm(owner))
    , m_fileName(fileName)
{
    setObjectName(QStringLiteral("LoginForm"));
    setWindowTitle(QStringLiteral("Password"));
    auto *layout = new QGridLayout(this);
    m_lblPrompt = new QLabel(this);
    m_lblPrompt->setObjectName(QStringLiteral("lblPrompt"));
    // A file name may hold characters such as & or <, which must show as they are and not be read
    // as markup.
    m_lblPrompt->setTextFormat(Qt::PlainText);
    m_lblPrompt->setFont(QApplication::font("QMenu"));
    m_lblPrompt->setText(
        FormatArgs(QStringLiteral("Please input password of file %s."), QFileInfo(fileName).fileName()));
    layout->addWidget(m_lblPrompt, 0, 0, 1, 2);
    auto *title = new QLabel(QStringLiteral("Password:"), this);
    title->setObjectName(QStringLiteral("lblPasswordTitle"));
    m_edtPassword = TDataFileDialogUtils::NewPasswordEdit(this, QStringLiteral("edtPassword"));
    title->setBuddy(m_edtPassword);
    layout->addWidget(title, 1, 0);
    layout->addWidget(m_edtPassword, 1, 1);
    layout->addWidget(TDataFileDialogUtils::NewOkCancelButtons(this), 2, 0, 1, 2);
    TDataFileDialogUtils::FixSize(this);
    m_edtPassword->setFocus();
}

bool TLoginForm::Execute(const QString &fileName, QString &password, QWidget *owner)
{
    TLoginForm form(fileName, owner);
    // On Cancel the caller's password is left untouched.
    if (form.ShowModal() != QDialog::Accepted)
        return false;
    // Read while the form still exists, since its edit holds the only text.
    password = form.Password();
    return true;
}

QString TLoginForm::Password() const
{
    return m_edtPassword->text();
}

// Not calling the base method keeps the dialog open, with the file name and the typed text in
// place.
void TLoginForm::accept()
{
    if (CheckPassword())
        TycBaseForm::accept();
}

// True when the password fits, even if the file needs repair. The first matching handler wins, so
// the one for the general Exception must stay last, or it could take the repair cases and the
// wrong password.
bool TLoginForm::CheckPassword()
{
    try {
        THeDBFileBase::Instance()->CheckOpen(m_fileName, Password());
    } catch (const EHeDBFileNotCloseOK &) {
        // The password fits; the repair question comes after the dialog.
    } catch (const EHeDBFileDamaged &) {
        // The password opens the file's pages (page 1, or the others when
        // page 1 is damaged); the repair question comes after the dialog,
        // which is not shown again.
    } catch (const EycDBInvalidPassword &) {
        // Done before the message, so that once it is closed the user can type over the rejected
        // password.
        TUIUtils::FocusAndSelectAll(m_edtPassword);
        TMsgBoxUtils::ShowInfo(TDataFileDialogUtils::InvalidPasswordText(m_fileName), this);
        return false;
    } catch (const Exception &error) {
        // Not the password's fault: a locked, vanished or damaged file says so.
        TUIUtils::FocusAndSelectAll(m_edtPassword);
        TMsgBoxUtils::ShowInfo(TDataFileDialogUtils::CannotOpenText(m_fileName, error.Message()), this);
        return false;
    }
    // Reached after a clean open and also from the two empty handlers above, which accept the
    // password and leave the file's state to be dealt with later.
    return true;
}
