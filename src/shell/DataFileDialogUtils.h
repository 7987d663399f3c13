#pragma once
// What the data-file dialogs and the data-file manager share: the masked
// password edits, the OK/Cancel row, the fixed dialog size and the texts of
// failures.

#include <QString>

class QDialog;
class QDialogButtonBox;
class QLineEdit;
class QWidget;

class TDataFileDialogUtils
{
public:
    TDataFileDialogUtils() = delete;

    // Masked, at most as long as the data file takes a user password.
    static QLineEdit *NewPasswordEdit(QWidget *parent, const QString &objectName);
    // btnOk (default) and btnCancel; OK runs the dialog's accept().
    static QDialogButtonBox *NewOkCancelButtons(QDialog *dialog);
    // The dialog takes the size its contents need and keeps it.
    static void FixSize(QDialog *dialog);
    static int MaxUserPasswordLength();

    static QString CannotOpenText(const QString &fileName, const QString &reason);
    static QString CannotCreateText(const QString &fileName, const QString &reason);
    static QString CannotCopyText(const QString &fileName, const QString &newFileName, const QString &reason);
    static QString CannotChangePasswordText(const QString &fileName, const QString &reason);
    static QString PasswordsDifferText();
    static QString InvalidPasswordText();
    // The same for a password that does not open the file, and what the file
    // looks like when it begins like a picture, a document or an archive.
    static QString InvalidPasswordText(const QString &fileName);
    // "Quorvane File(*.hef)|*.hef|All Files(*.*)|*.*"
    static QString DataFileFilter();
};
