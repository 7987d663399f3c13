/*
 * Asks for the name and password of a new data file, then creates and opens that file while the
 * dialog is still up. Browse and the constructor supply m_fileName; accept() checks the input,
 * creates the file and only then runs the holiday import, so the import finds the new file open. A
 * failed check or creation leaves the dialog open with the input intact. The importer is a single
 * function shared by all instances of the dialog, and it should be installed before the dialog is
 * built, because the check box reads it once there.
 */
#include "NewHeFileForm.h"

#include "DataFileDialogUtils.h"
#include "DialogFactory.h"
#include "HeDBFileLock.h"
#include "util/ycFileUtils.h"
#include "util/ycFormat.h"
#include "widgets/ycGroupLine.h"
#include "util/ycMsgBox.h"
#include "ycUIUtils.h"

#include <QAction>
#include <QCheckBox>
#include <QDialogButtonBox>
#include <QFileInfo>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTimer>

namespace {

// The one place the importer is kept. It returns a reference, so SetHolidayImporter assigns
// straight through it. Being a local static, it is built on first use and can be set even while
// other statics are still being initialised.
TNewHeFileForm::THolidayImporter &HolidayImporter()
{
    static TNewHeFileForm::THolidayImporter importer;
    return importer;
}

TycGroupLine *NewGroupLine(QWidget *parent, const char *name, const char *caption)
{
    auto *line = new TycGroupLine(QString::fromLatin1(caption), parent);
    line->setObjectName(QString::fromLatin1(name));
    return line;
}

} // namespace

TNewHeFileForm::TNewHeFileForm(const QString &fileName, QWidget *owner, THeDBFileBase::TBeforeClose beforeClose)
    : TycBaseForm(TUIUtils::GetOwnerOrMainForm(owner))
    , m_fileName(fileName)
    , m_beforeClose(std::move(beforeClose))
{
    setObjectName(QStringLiteral("NewHeFileForm"));
    setWindowTitle(QStringLiteral("New File"));
    // Must come before the lines below, which use the edits it makes.
    CreateControls();
    m_edtFileName->setText(m_fileName);
    TDataFileDialogUtils::FixSize(this);
    m_edtPassword->setFocus();
}

void TNewHeFileForm::CreateControls()
{
    auto *layout = new QGridLayout(this);
    // Only the last widget of a grid row advances the counter. The name edit and Browse share row
    // 1, the password is in row 4, its confirmation in row 5, and the progress text and buttons
    // share row 8.
    int row = 0;
    layout->addWidget(NewGroupLine(this, "glFileName", "File Location"), row++, 0, 1, 3);
    m_edtFileName = new QLineEdit(this);
    m_edtFileName->setObjectName(QStringLiteral("edtFileName"));
    m_edtFileName->setMinimumWidth(320);
    // The name changes only through Browse, so the text shown and m_fileName stay the same.
    TUIUtils::SetEditReadOnly(m_edtFileName, true);
    m_actBrowse = new QAction(QStringLiteral("Browse..."), this);
    m_actBrowse->setObjectName(QStringLiteral("actBrowse"));
    connect(m_actBrowse, &QAction::triggered, this, &TNewHeFileForm::Browse);
    m_btnBrowse = new QPushButton(m_actBrowse->text(), this);
    m_btnBrowse->setObjectName(QStringLiteral("btnBrowse"));
    // Push buttons in a dialog are auto-default; without this, Browse could take the Enter key
    // meant for OK.
    m_btnBrowse->setAutoDefault(false);
    connect(m_btnBrowse, &QPushButton::clicked, m_actBrowse, &QAction::trigger);
    layout->addWidget(m_edtFileName, row, 0, 1, 2);
    layout->addWidget(m_btnBrowse, row++, 2);

    layout->addWidget(NewGroupLine(this, "glPassword", "File Password"), row++, 0, 1, 3);
    auto *prompt = new QLabel(QStringLiteral("Password protects your information from unauthorized access. Please set "
                                             "password for the new file. Note: password is case-sensitive."),
                              this);
    prompt->setObjectName(QStringLiteral("lblPasswordPrompt"));
    prompt->setWordWrap(true);
    layout->addWidget(prompt, row++, 0, 1, 3);
    m_edtPassword = TDataFileDialogUtils::NewPasswordEdit(this, QStringLiteral("edtPassword"));
    m_edtConfirePassword = TDataFileDialogUtils::NewPasswordEdit(this, QStringLiteral("edtConfirePassword"));
    layout->addWidget(new QLabel(QStringLiteral("Password:"), this), row, 0);
    layout->addWidget(m_edtPassword, row++, 1);
    layout->addWidget(new QLabel(QStringLiteral("Confirm:"), this), row, 0);
    layout->addWidget(m_edtConfirePassword, row++, 1);

    layout->addWidget(NewGroupLine(this, "glImportHolidays", "Import Holidays"), row++, 0, 1, 3);
    m_cbImportHolidays = new QCheckBox(QStringLiteral("Import predefined holidays"), this);
    m_cbImportHolidays->setObjectName(QStringLiteral("cbImportHolidays"));
    // Read once: an importer installed or removed later does not change the check box of a dialog
    // already built.
    const bool canImport = HolidayImporter() != nullptr;
    m_cbImportHolidays->setChecked(canImport);
    m_cbImportHolidays->setEnabled(canImport);
    layout->addWidget(m_cbImportHolidays, row++, 0, 1, 3);

    m_lblProgressPrompt = new QLabel(QStringLiteral("Creating file, please wait..."), this);
    m_lblProgressPrompt->setObjectName(QStringLiteral("lblProgressPrompt"));
    // Keeps its room while hidden, so showing it does not resize the dialog.
    QSizePolicy policy = m_lblProgressPrompt->sizePolicy();
    policy.setRetainSizeWhenHidden(true);
    m_lblProgressPrompt->setSizePolicy(policy);
    m_lblProgressPrompt->hide();
    QDialogButtonBox *buttons = TDataFileDialogUtils::NewOkCancelButtons(this);
    // Found by object name, so the names must match those NewOkCancelButtons sets. A null pointer
    // here would crash SetButtonsEnabled.
    m_btnOk = buttons->findChild<QPushButton *>(QStringLiteral("btnOk"));
    m_btnCancel = buttons->findChild<QPushButton *>(QStringLiteral("btnCancel"));
    layout->addWidget(m_lblProgressPrompt, row, 0, 1, 2);
    layout->addWidget(buttons, row, 2);
}

// On cancel the caller's fileName is left untouched.
bool TNewHeFileForm::Execute(QString &fileName, QWidget *owner, const THeDBFileBase::TBeforeClose &beforeClose)
{
    TNewHeFileForm form(fileName, owner, beforeClose);
    if (form.ShowModal() != QDialog::Accepted)
        return false;
    fileName = form.FileName();
    return true;
}

void TNewHeFileForm::SetHolidayImporter(THolidayImporter importer)
{
    HolidayImporter() = std::move(importer);
}

bool TNewHeFileForm::HasHolidayImporter()
{
    return bool(HolidayImporter());
}

void TNewHeFileForm::showEvent(QShowEvent *event)
{
    TycBaseForm::showEvent(event);
    // Without a name the file dialog comes up at once, over this dialog.
    if (m_fileName.isEmpty() && !m_browsePosted) {
        // Set before posting, because a dialog can get more than one show event and the file
        // dialog should come up by itself only once. The zero timer lets this show event finish
        // first.
        m_browsePosted = true;
        QTimer::singleShot(0, this, &TNewHeFileForm::Browse);
    }
}

// Cancelling, or picking a file that cannot be replaced, keeps the earlier name.
void TNewHeFileForm::Browse()
{
    auto dialog = THeDialogFactory::CreateNewDataFileDialog(this, TFileUtils::GetMyDocumentsDir());
    if (!m_fileName.isEmpty())
        dialog->selectFile(m_fileName);
    if (!dialog->Execute())
        return;
    const QString fileName = dialog->FileName();
    // The name is already copied, so the file dialog can go before CheckFileNotLocked puts up its
    // message.
    dialog.reset();
    if (!CheckFileNotLocked(fileName))
        return;
    m_fileName = fileName;
    m_edtFileName->setText(fileName);
}

bool TNewHeFileForm::CheckFileNotLocked(const QString &fileName)
{
    const QFileInfo info(fileName);
    // Never the open data file nor one another program holds: creating the
    // new file would replace it.
    const bool held = THeDBFileBase::Instance()->IsOpenFile(fileName) || THeFileLock::IsInUse(fileName);
    // A file that does not exist yet passes without a test of its folder; a folder that cannot be
    // written shows up later as a failure in CreateDataFile. An existing file must also be
    // writable.
    if (!held && (!info.exists() || info.isWritable()))
        return true;
    m_btnBrowse->setFocus();
    // Only a file that is held is blamed on another program.
    TMsgBoxUtils::ShowInfo(
        held ? FormatArgs(QStringLiteral("File %s is opened by another program. Cannot be overwritten now."), fileName)
             : TFileUtils::CannotWriteText(fileName, QStringLiteral("the file is read-only")),
        this);
    return false;
}

// Stops at the first problem, with the focus set on the control to correct before the message
// appears. Two empty passwords are equal and pass.
bool TNewHeFileForm::CheckInput()
{
    if (m_fileName.isEmpty()) {
        m_btnBrowse->setFocus();
        TMsgBoxUtils::ShowInfo(QStringLiteral("Please input file name first."), this);
        return false;
    }
    if (m_edtPassword->text() != m_edtConfirePassword->text()) {
        TUIUtils::FocusAndSelectAll(m_edtConfirePassword);
        TMsgBoxUtils::ShowInfo(TDataFileDialogUtils::PasswordsDifferText(), this);
        return false;
    }
    // Asked again although Browse asked already: a name given to the constructor never went
    // through Browse, and another program may have taken the file since.
    return CheckFileNotLocked(m_fileName);
}

// Browse is switched both as action and as button, since only the button's click is tied to the
// action and not its enabled state.
void TNewHeFileForm::SetButtonsEnabled(bool enabled)
{
    m_actBrowse->setEnabled(enabled);
    m_btnBrowse->setEnabled(enabled);
    m_btnOk->setEnabled(enabled);
    m_btnCancel->setEnabled(enabled);
}

// Whether holidays were imported does not matter for the result: once the file is created, the
// dialog closes with OK.
void TNewHeFileForm::accept()
{
    if (!CheckInput())
        return;
    SetButtonsEnabled(false);
    if (!CreateDataFile()) {
        SetButtonsEnabled(true);
        return;
    }
    ImportHolidays();
    SetButtonsEnabled(true);
    TycBaseForm::accept();
}

bool TNewHeFileForm::CreateDataFile()
{
    TUIUtils::SetWaitCursor(true);
    m_lblProgressPrompt->show();
    // Paints at once. The creation below blocks the event loop, so a paint event merely queued by
    // show() would come too late.
    m_lblProgressPrompt->repaint();
    QString failure;
    try {
        THeDBFileBase::Instance()->CreateAndOpen(m_fileName, m_edtPassword->text(), m_beforeClose);
    } catch (const Exception &error) {
        // The text is kept rather than shown here, so that the progress text and the wait cursor
        // are gone before the message appears.
        failure = error.Message();
    }
    m_lblProgressPrompt->hide();
    TUIUtils::SetWaitCursor(false);
    if (failure.isEmpty())
        return true;
    TMsgBoxUtils::ShowInfo(TDataFileDialogUtils::CannotCreateText(m_fileName, failure), this);
    return false;
}

void TNewHeFileForm::ImportHolidays()
{
    bool imported = false;
    // Tested again because calling an empty std::function throws. The dialog passes itself as
    // owner of whatever the importer shows.
    if (m_cbImportHolidays->isChecked() && HolidayImporter())
        imported = HolidayImporter()(this);
    if (!imported)
        TMsgBoxUtils::ShowInfo(QStringLiteral("You have selected not to import holidays at present. You can click "
                                              "\"Tools -> Import Holidays\" to import any time."),
                               this);
}
