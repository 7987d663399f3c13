#pragma once
// Asks for the current password of the open data file and a new one typed
// twice. An empty new password is accepted: it removes the protection.

#include "ycBaseForm.h"

class QLineEdit;

class TChangePasswordForm : public TycBaseForm
{
    Q_OBJECT

public:
    TChangePasswordForm(const QString &currentPassword, QWidget *owner = nullptr);

    // True on OK; the new password is then the text of edtNewPassword.
    static bool Execute(const QString &currentPassword, QString &newPassword, QWidget *owner = nullptr);

    QString NewPassword() const;

public slots:
    void accept() override;

private:
    bool CheckPasswords();

    QString m_currentPassword;
    QLineEdit *m_edtOldPassword = nullptr;
    QLineEdit *m_edtNewPassword = nullptr;
    QLineEdit *m_edtConfireNewPassword = nullptr;
};
