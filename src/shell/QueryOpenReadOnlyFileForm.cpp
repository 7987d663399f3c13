/*
 * Asks what to do with a data file that cannot be written, and carries out the choice before the
 * dialog closes. The constructor tries whether the file can be made writable and offers only the
 * copy when it cannot. Browse sets the copy's name, and accept then clears the read-only state or
 * copies the file. Only when that work succeeds is m_fileToOpen set, and Execute hands it back to
 * the caller. A failure shows its message and leaves the dialog open for another choice.
 */
#include "QueryOpenReadOnlyFileForm.h"

#include "DataFileDialogUtils.h"
#include "DialogFactory.h"
#include "HeDBFileBase.h"
#include "util/ycException.h"
#include "util/ycFileUtils.h"
#include "util/ycFormat.h"
#include "util/ycMsgBox.h"
#include "ycUIUtils.h"

#include <QAction>
#include <QDialogButtonBox>
#include <QFile>
#include <QFileInfo>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

TQueryOpenReadOnlyFileForm::TQueryOpenReadOnlyFileForm(const QString &fileName, QWidget *owner)
    : TycBaseForm(TUIUtils::GetOwnerOrMainForm(owner))
    , m_fileName(fileName)
{
    setObjectName(QStringLiteral("QueryOpenReadOnlyFileForm"));
    setWindowTitle(QStringLiteral("Open Read Only File"));
    CreateControls();
    // The trial runs once, before the dialog is shown. setChecked does not emit clicked, so
    // preselecting the copy here opens no file dialog.
    if (!CanMakeWritable(fileName)) {
        m_rbOpenCopiedFile->setChecked(true);
        m_rbClearReadOnlyAttr->setEnabled(false);
    }
    // Must follow the choice above, as the Browse controls take their state from the checked
    // button.
    UpdateBrowse();
    TDataFileDialogUtils::FixSize(this);
}

void TQueryOpenReadOnlyFileForm::CreateControls()
{
    auto *layout = new QGridLayout(this);
    auto *prompt = new QLabel(FormatArgs(QStringLiteral("%s\nis read only."), m_fileName), this);
    prompt->setObjectName(QStringLiteral("lblPrompt"));
    prompt->setTextFormat(Qt::PlainText);
    prompt->setWordWrap(true);
    layout->addWidget(prompt, 0, 0, 1, 2);
    auto *select = new QLabel(QStringLiteral("Please select:"), this);
    select->setObjectName(QStringLiteral("lblSelectTitle"));
    layout->addWidget(select, 1, 0, 1, 2);
    m_rbClearReadOnlyAttr = new QRadioButton(QStringLiteral("Make it writable first"), this);
    m_rbClearReadOnlyAttr->setObjectName(QStringLiteral("rbClearReadOnlyAttr"));
    m_rbClearReadOnlyAttr->setChecked(true);
    m_rbOpenCopiedFile = new QRadioButton(QStringLiteral("Copy a writable copy, and open it"), this);
    m_rbOpenCopiedFile->setObjectName(QStringLiteral("rbOpenCopiedFile"));
    layout->addWidget(m_rbClearReadOnlyAttr, 2, 0, 1, 2);
    layout->addWidget(m_rbOpenCopiedFile, 3, 0, 1, 2);
    m_edtCopiedFile = new QLineEdit(this);
    m_edtCopiedFile->setObjectName(QStringLiteral("edtCopiedFile"));
    m_edtCopiedFile->setMinimumWidth(300);
    TUIUtils::SetEditReadOnly(m_edtCopiedFile, true);
    m_actBrowse = new QAction(QStringLiteral("..."), this);
    m_actBrowse->setObjectName(QStringLiteral("actBrowse"));
    connect(m_actBrowse, &QAction::triggered, this, &TQueryOpenReadOnlyFileForm::Browse);
    m_btnBrowse = new QPushButton(m_actBrowse->text(), this);
    m_btnBrowse->setObjectName(QStringLiteral("btnBrowse"));
    m_btnBrowse->setAutoDefault(false);
    connect(m_btnBrowse, &QPushButton::clicked, m_actBrowse, &QAction::trigger);
    layout->addWidget(m_edtCopiedFile, 4, 0);
    layout->addWidget(m_btnBrowse, 4, 1);
    layout->addWidget(TDataFileDialogUtils::NewOkCancelButtons(this), 5, 0, 1, 2);

    // Connected to clicked, not toggled: only the user's own choice counts, not a setChecked from
    // code.
    connect(m_rbClearReadOnlyAttr, &QRadioButton::clicked, this, &TQueryOpenReadOnlyFileForm::UpdateBrowse);
    connect(m_rbOpenCopiedFile, &QRadioButton::clicked, this, [this]() {
        UpdateBrowse();
        // Asks for a name only the first time. Cancelling leaves it empty, and accept asks again.
        if (m_copiedFile.isEmpty())
            Browse();
    });
}

bool TQueryOpenReadOnlyFileForm::Execute(QString &fileName, QWidget *owner)
{
    TQueryOpenReadOnlyFileForm form(fileName, owner);
    if (form.ShowModal() != QDialog::Accepted)
        return false;
    // Written only after OK, so a cancelled dialog leaves the caller's name unchanged.
    fileName = form.FileToOpen();
    return true;
}

bool TQueryOpenReadOnlyFileForm::IsReadOnly(const QString &fileName)
{
    const QFileInfo info(fileName);
    // A missing file counts as not read only. This also keeps the permission test below from
    // taking absent permissions for a read-only file.
    if (!info.exists())
        return false;
    // The attribute counts even for root, who could write anyway; the system
    // answers for what the bits do not show: another owner, an immutable
    // file, read-only media, a folder that takes no journal.
    return !(info.permissions() & QFileDevice::WriteOwner) || TFileUtils::WriteAccessError(fileName) != 0;
}

bool TQueryOpenReadOnlyFileForm::CanMakeWritable(const QString &fileName)
{
    // The "user" flags answer for this process, not the file's mode: root
    // always reads them as writable, and setting them sets the owner's bits.
    constexpr auto UserFlags = QFileDevice::ReadUser | QFileDevice::WriteUser | QFileDevice::ExeUser;
    // The bits to put back, without the user flags. A file of mode 0444 gives ReadOwner, ReadGroup
    // and ReadOther here; once made writable it differs by WriteOwner at least, and that
    // difference triggers the restore below.
    const QFileDevice::Permissions before = QFile::permissions(fileName) & ~UserFlags;
    try {
        TFileUtils::SetReadOnly(fileName, false);
    } catch (const Exception &) {
        return false; // read-only media, an immutable file, or not the user's file
    }
    // Read back before the permissions are restored, since afterwards the file would look read
    // only again. SetReadOnly succeeding is not enough: IsReadOnly also asks the system whether
    // writing is possible.
    const bool cleared = !IsReadOnly(fileName);
    // Only a question: the file keeps the permissions it had.
    if ((QFile::permissions(fileName) & ~UserFlags) != before && !QFile::setPermissions(fileName, before))
        return false;
    // Reached only when the permissions are as they were; a failed restore has already answered
    // false.
    return cleared;
}

void TQueryOpenReadOnlyFileForm::UpdateBrowse()
{
    const bool copying = m_rbOpenCopiedFile->isChecked();
    // Both are switched together: the button only triggers the action, and a disabled action
    // ignores the trigger.
    m_actBrowse->setEnabled(copying);
    m_btnBrowse->setEnabled(copying);
}

void TQueryOpenReadOnlyFileForm::Browse()
{
    auto dialog = THeDialogFactory::CreateNewDataFileDialog(this, QString());
    const QFileInfo info(m_fileName);
    // Starts from the name chosen last, else from one beside the original: /data/my.db suggests
    // /data/Copy of my.db.
    dialog->selectFile(!m_copiedFile.isEmpty()
                           ? m_copiedFile
                           : info.absolutePath() + u'/' + FormatArgs(QStringLiteral("Copy of %s"), info.fileName()));
    if (!dialog->Execute())
        return;
    // Set only after the dialog was accepted, so cancelling a second Browse keeps the earlier
    // name.
    m_copiedFile = dialog->FileName();
    m_edtCopiedFile->setText(m_copiedFile);
}

void TQueryOpenReadOnlyFileForm::accept()
{
    // The file was only tried in the constructor and put back, so the permission is really given
    // here. It may fail now even though the trial succeeded.
    if (m_rbClearReadOnlyAttr->isChecked()) {
        try {
            TFileUtils::SetReadOnly(m_fileName, false);
        } catch (const Exception &error) {
            TMsgBoxUtils::ShowInfo(error.Message(), this);
            return;
        }
        m_fileToOpen = m_fileName;
        TycBaseForm::accept();
        return;
    }
    // OK without a name opens Browse first. If that is cancelled too, or the copy fails, the
    // dialog stays open and m_fileToOpen stays empty.
    if (m_copiedFile.isEmpty())
        Browse();
    if (m_copiedFile.isEmpty() || !CopyFile())
        return;
    m_fileToOpen = m_copiedFile;
    TycBaseForm::accept();
}

bool TQueryOpenReadOnlyFileForm::CopyFile()
{
    // The data layer replaces a file at the copy's name only once the copy
    // is complete, and never the open data file or one another program holds.
    try {
        THeDBFileBase::Instance()->CopyFile(m_fileName, m_copiedFile);
        // Done on the copy as well, so that it can be opened for writing whatever permissions it
        // came with. An error here is reported like a failed copy.
        TFileUtils::SetReadOnly(m_copiedFile, false);
    } catch (const Exception &error) {
        TMsgBoxUtils::ShowInfo(TDataFileDialogUtils::CannotCopyText(m_fileName, m_copiedFile, error.Message()), this);
        return false;
    }
    return true;
}
