/*
 * Stateless helpers that make widgets and compose message texts. The widgets get the dialog as
 * their parent, which deletes them, so callers may keep plain pointers. The texts are filled in by
 * FormatArgs, and only the password length and the look of a file are asked of other classes.
 */
#include "DataFileDialogUtils.h"

#include "HeDBFileBase.h"
#include "HeFileSignature.h"
#include "ycAppInfo.h"
#include "util/ycFormat.h"

#include <QDialog>
#include <QDialogButtonBox>
#include <QLayout>
#include <QLineEdit>
#include <QPushButton>

QLineEdit *TDataFileDialogUtils::NewPasswordEdit(QWidget *parent, const QString &objectName)
{
    auto *edit = new QLineEdit(parent);
    edit->setObjectName(objectName);
    edit->setEchoMode(QLineEdit::Password);
    // QLineEdit cuts typed or pasted text at this length, so a longer password cannot be entered
    // at all.
    edit->setMaxLength(MaxUserPasswordLength());
    return edit;
}

QDialogButtonBox *TDataFileDialogUtils::NewOkCancelButtons(QDialog *dialog)
{
    auto *buttons = new QDialogButtonBox(dialog);
    QPushButton *ok = buttons->addButton(QStringLiteral("OK"), QDialogButtonBox::AcceptRole);
    ok->setObjectName(QStringLiteral("btnOk"));
    // Makes Enter in one of the edits press OK.
    ok->setDefault(true);
    QPushButton *cancel = buttons->addButton(QStringLiteral("Cancel"), QDialogButtonBox::RejectRole);
    cancel->setObjectName(QStringLiteral("btnCancel"));
    // QDialog::accept is virtual, so a dialog that overrides it can check its entries and stay
    // open.
    QObject::connect(buttons, &QDialogButtonBox::accepted, dialog, &QDialog::accept);
    QObject::connect(buttons, &QDialogButtonBox::rejected, dialog, &QDialog::reject);
    return buttons;
}

void TDataFileDialogUtils::FixSize(QDialog *dialog)
{
    // Call this after the dialog has its layout, since layout() is null before that. The fixed
    // constraint makes the window follow the layout's size hint, so the size grip would have no
    // use.
    dialog->layout()->setSizeConstraint(QLayout::SetFixedSize);
    dialog->setSizeGripEnabled(false);
}

int TDataFileDialogUtils::MaxUserPasswordLength()
{
    // The limit belongs to the data file object, which must exist before a password edit is made.
    return THeDBFileBase::Instance()->GetMaxUserPasswordLength();
}

QString TDataFileDialogUtils::CannotOpenText(const QString &fileName, const QString &reason)
{
    // The placeholders number the arguments from 0. File "a.hef" with reason "In use" gives "Can
    // not open file a.hef.", then the reasons line, then "In use".
    return FormatArgs(QStringLiteral("Can not open file %0:s.\nPossible reasons are :\n%1:s"), fileName, reason);
}

QString TDataFileDialogUtils::CannotCreateText(const QString &fileName, const QString &reason)
{
    return FormatArgs(QStringLiteral("Can not create file %0:s. \nPossible reasons are :\n%1:s"), fileName, reason);
}

QString TDataFileDialogUtils::CannotCopyText(const QString &fileName, const QString &newFileName,
                                             const QString &reason)
{
    return FormatArgs(QStringLiteral("Can not copy file %0:s to %1:s.\nPossible reasons are :\n%2:s"), fileName,
                      newFileName, reason);
}

QString TDataFileDialogUtils::CannotChangePasswordText(const QString &fileName, const QString &reason)
{
    return FormatArgs(QStringLiteral("Can not change password for file %0:s.\nPossible reasons are :\n%1:s"),
                      fileName, reason);
}

QString TDataFileDialogUtils::PasswordsDifferText()
{
    return QStringLiteral("Password and Confirm Password are not the same. Please input again.");
}

QString TDataFileDialogUtils::InvalidPasswordText()
{
    return QStringLiteral("Password is not valid, please input again.");
}

QString TDataFileDialogUtils::InvalidPasswordText(const QString &fileName)
{
    // A data file begins with random bytes, which may begin like anything:
    // the user may still try another password.
    const QString looks = THeFileSignature::DescribeFile(fileName);
    // An empty description means the beginning of the file was not recognised, so the plain text
    // is enough. Otherwise the guess follows after a blank line, as an addition and not as a
    // verdict.
    if (looks.isEmpty())
        return InvalidPasswordText();
    return InvalidPasswordText()
           + FormatArgs(QStringLiteral("\n\nThe file looks like %0:s, not a %1:s data file."), looks,
                        TAppInfo::GetProductName());
}

QString TDataFileDialogUtils::DataFileFilter()
{
    // Each filter is a caption and a pattern parted by a bar. The pattern is repeated in the
    // caption because only the caption is meant for the user.
    return FormatArgs(QStringLiteral("%s File(*.hef)|*.hef|All Files(*.*)|*.*"), TAppInfo::GetProductName());
}
