/*
 * Builds a three-row password dialog in code and lets OK close it only when the entries pass. OK
 * reaches accept(), which asks CheckPasswords; on failure the dialog stays open with its texts.
 * Execute reads the new password while the form still exists and hands it back; applying it to the
 * data file is left to the caller.
 */
#include "ChangePasswordForm.h"

#include "DataFileDialogUtils.h"
#include "util/ycMsgBox.h"
#include "ycUIUtils.h"

#include <QDialogButtonBox>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>

TChangePasswordForm::TChangePasswordForm(const QString &currentPassword, QWidget *owner)
    : TycBaseForm(TUIUtils::GetOwnerOrMainForm(owner))
    , m_currentPassword(currentPassword)
{
    setObjectName(QStringLiteral("ChangePasswordForm"));
    setWindowTitle(QStringLiteral("Change Password"));
    auto *layout = new QGridLayout(this);
    // Each row holds the address of the member that receives its edit, so the members are null
    // until the loop has run. The order of the rows is also the tab order, since the edits are
    // created in it.
    const struct
    {
        const char *name;
        const char *caption;
        QLineEdit **edit;
    } rows[] = {
        {"edtOldPassword", "Old password:", &m_edtOldPassword},
        {"edtNewPassword", "New password:", &m_edtNewPassword},
        {"edtConfireNewPassword", "Confirm:", &m_edtConfireNewPassword},
    };
    int row = 0;
    for (const auto &r : rows) {
        *r.edit = TDataFileDialogUtils::NewPasswordEdit(this, QString::fromLatin1(r.name));
        auto *label = new QLabel(QString::fromLatin1(r.caption), this);
        label->setBuddy(*r.edit);
        layout->addWidget(label, row, 0);
        layout->addWidget(*r.edit, row++, 1);
    }
    layout->setColumnMinimumWidth(1, 180);
    // The loop leaves row at 3, which puts the buttons below the three edits and across both
    // columns.
    layout->addWidget(TDataFileDialogUtils::NewOkCancelButtons(this), row, 0, 1, 2);
    TDataFileDialogUtils::FixSize(this);
    m_edtOldPassword->setFocus();
}

bool TChangePasswordForm::Execute(const QString &currentPassword, QString &newPassword, QWidget *owner)
{
    TChangePasswordForm form(currentPassword, owner);
    // On Cancel newPassword is left untouched.
    if (form.ShowModal() != QDialog::Accepted)
        return false;
    newPassword = form.NewPassword();
    return true;
}

QString TChangePasswordForm::NewPassword() const
{
    return m_edtNewPassword->text();
}

// The OK button is connected to QDialog::accept, which is virtual, so the click arrives here.
void TChangePasswordForm::accept()
{
    if (CheckPasswords())
        TycBaseForm::accept();
}

bool TChangePasswordForm::CheckPasswords()
{
    // Passwords are case-sensitive: exact comparisons only.
    if (m_edtOldPassword->text() != m_currentPassword) {
        // The edit is selected before the box opens, so when it closes the user can type over the
        // wrong entry. With no current password, an empty old password passes this test.
        TUIUtils::FocusAndSelectAll(m_edtOldPassword);
        TMsgBoxUtils::ShowInfo(TDataFileDialogUtils::InvalidPasswordText(), this);
        return false;
    }
    if (m_edtNewPassword->text() != m_edtConfireNewPassword->text()) {
        // Only the confirmation is selected; the new password stays as typed.
        TUIUtils::FocusAndSelectAll(m_edtConfireNewPassword);
        TMsgBoxUtils::ShowInfo(TDataFileDialogUtils::PasswordsDifferText(), this);
        return false;
    }
    return true;
}
