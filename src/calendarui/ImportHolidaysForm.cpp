/*
 * Runs a modal dialog that takes holidays from parsed holiday files and imports the ticked ones
 * through THolidayFileImporter. The source controls lead to Rebuild, which stores the chosen files
 * in m_currentFiles and gives the list one row per holiday in the same order. CopyTicksToHolidays
 * later walks both in step, so the list and m_currentFiles must change together. UpdateEnabling
 * derives what can be clicked from m_importing, m_finished, the ticks and the days box. Import
 * locks the dialog, runs the importer and closes the dialog. Meanwhile Cancel and the close button
 * can only set m_cancelled, which ReportProgress passes to the importer.
 */
#include "ImportHolidaysForm.h"

#include "ShellApplication.h"
#include "ui_ImportHolidaysForm.h"

#include "DialogFactory.h"
#include "EventTaskUtils.h"
#include "HolidayFileImporter.h"
#include "NewHeFileForm.h"
#include "ShellServices.h"
#include "util/ycException.h"
#include "util/ycFormat.h"
#include "ycLangID.h"
#include "ycLocal.h"
#include "util/ycMsgBox.h"

#include <QApplication>
#include <QCloseEvent>
#include <QDir>
#include <QRegularExpressionValidator>

namespace {

// An empty title falls back to the file name without its folder, so "holidays/france.txt" is
// offered as "france.txt".
QString FileTitle(const IHolidayFileInfo &file)
{
    return file.GetTitle().isEmpty() ? QFileInfo(file.GetFileName()).fileName() : file.GetTitle();
}

} // namespace

TImportHolidaysForm::TImportHolidaysForm(QWidget *owner)
    : TycBaseForm(owner)
    , m_ui(std::make_unique<Ui::ImportHolidaysForm>())
{
    m_ui->setupUi(this);
    // The button colour as background makes the box look like a display field. Its text is set by
    // Browse, together with the parsed file.
    QPalette palette = m_ui->edtHolidaysFile->palette();
    palette.setColor(QPalette::Base, palette.color(QPalette::Button));
    m_ui->edtHolidaysFile->setPalette(palette);
    m_ui->pbProgress->setVisible(false);
    m_ui->lblImportingPrompt->setVisible(false);
    // The files come before the groups made from them. The signals are connected after the boxes
    // are filled, so the filling starts no Rebuild; the single call below then builds the first
    // list.
    LoadPredefinedFiles();
    FillGroups();
    FillRemindBeforeDays();
    ConnectControls();
    Rebuild();
    m_ui->btnImport->setFocus();
}

TImportHolidaysForm::~TImportHolidaysForm() = default;

// The form lives on the stack, so its results are read before it goes. A true result with imported
// false is possible: the dialog ended with OK but created zero events.
bool TImportHolidaysForm::Execute(QWidget *owner, bool &remind, bool &imported)
{
    TImportHolidaysForm form(GetDialogOwnerForm(owner));
    if (form.ShowModal() != QDialog::Accepted)
        return false;
    remind = form.Remind();
    imported = form.ImportedCount() > 0;
    return true;
}

void TImportHolidaysForm::Register()
{
    // Both callbacks capture nothing and build a new dialog per call, so they do not depend on a
    // form that exists now.
    TShellServices::SetImportHolidays([](QWidget *owner, bool &imported) {
        // Execute leaves its outputs alone on a cancel. remind then stays false, which makes
        // imported false below whatever the caller passed in.
        bool remind = false;
        const bool ok = Execute(owner, remind, imported);
        // Reminders only need reloading when the new events remind.
        imported = imported && remind;
        return ok;
    });
    // This caller learns only whether the dialog ended with OK; the two details are dropped.
    TNewHeFileForm::SetHolidayImporter([](QWidget *owner) {
        bool remind = false;
        bool imported = false;
        return Execute(owner, remind, imported);
    });
}

bool TImportHolidaysForm::Remind() const
{
    return m_ui->cbRemind->isChecked();
}

// --- opening ----------------------------------------------------------------------------------

void TImportHolidaysForm::LoadPredefinedFiles()
{
    const QDir folder(TLocal::GetHolidayPath());
    // The order by name, without regard to case, becomes the order of the groups and, for the item
    // of all files, that of the list rows.
    const QStringList names = folder.entryList({QStringLiteral("*.") + THeDialogFactory::HolidayFileExt()},
                                               QDir::Files, QDir::Name | QDir::IgnoreCase);
    for (const QString &name : names) {
        try {
            IHolidayFileInfoPtr file = THolidayFileParser::Parse(folder.filePath(name));
            // A file without holidays would be a group with an empty list and nothing to import.
            if (!file->GetHolidays().isEmpty())
                m_predefinedFiles << file;
        } catch (const Exception &) {
            // A file of the language folder that cannot be read is not
            // offered; the others still are.
        }
    }
}

// The data of a file's item is its index plus one, because 0 is AllGroupsObject. Three files get
// 1, 2 and 3, and ChosenFiles takes the one off again.
void TImportHolidaysForm::FillGroups()
{
    QComboBox *groups = m_ui->cbPredefinedHolidayGroups;
    const bool allowAll = TLocal::GetAllowImportAllHolidays();
    if (allowAll)
        groups->addItem(tr("[All Predefined Holidays]"), AllGroupsObject);
    for (int i = 0; i < m_predefinedFiles.size(); ++i)
        groups->addItem(FileTitle(*m_predefinedFiles[i]), i + 1);
    // The item of all files sits at row 0 and shifts the others down by one. The search below uses
    // file indexes as rows, which holds only without that item.
    if (allowAll) {
        groups->setCurrentIndex(0);
        return;
    }
    const int userLangID = TLangID::GetUserDefaultLangID();
    int selected = -1;
    // The loop does not stop at a match, so the last file in the user's language wins.
    for (int i = 0; i < m_predefinedFiles.size(); ++i)
        if (m_predefinedFiles[i]->GetLangID() == userLangID)
            selected = i;
    // Without such a file the first one with language 0 is taken; the test of selected in the
    // condition ends the loop there.
    for (int i = 0; selected < 0 && i < m_predefinedFiles.size(); ++i)
        if (m_predefinedFiles[i]->GetLangID() == 0)
            selected = i;
    // If neither search finds a file this is -1, nothing is selected, and ChosenFiles returns an
    // empty list.
    groups->setCurrentIndex(selected);
}

void TImportHolidaysForm::FillRemindBeforeDays()
{
    QComboBox *days = m_ui->cbRemindBeforeDays;
    // The box shows a bare number with no unit, so presets in other units are left out.
    for (const TTimeAmount &preset : TEventTaskUtils::RemindBeforePresets())
        if (preset.unit == TTimeUnit::Day)
            days->addItem(QString::number(preset.amount));
    // Takes 1 to 99 without a leading zero. An empty box still counts as unfinished input, which
    // is why UpdateEnabling checks RemindBeforeDays as well.
    days->setValidator(
        new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[1-9][0-9]?")), days));
    days->setCurrentText(QStringLiteral("5"));
}

void TImportHolidaysForm::ConnectControls()
{
    connect(m_ui->cbPredefinedHolidayGroups, &QComboBox::currentIndexChanged, this,
            &TImportHolidaysForm::Rebuild);
    connect(m_ui->rbImportPredefinedHolidays, &QRadioButton::clicked, this, &TImportHolidaysForm::Rebuild);
    connect(m_ui->rbImportFromHolidaysFile, &QRadioButton::clicked, this, &TImportHolidaysForm::FileRadioClicked);
    connect(m_ui->btnBrowseHolidaysFile, &QPushButton::clicked, this, &TImportHolidaysForm::Browse);
    connect(m_ui->btnSelectAll, &QPushButton::clicked, this, [this]() { SetAllChecked(true); });
    connect(m_ui->btnUnselectAll, &QPushButton::clicked, this, [this]() { SetAllChecked(false); });
    connect(m_ui->btnReverseSelect, &QPushButton::clicked, this, &TImportHolidaysForm::ReverseChecked);
    // itemChanged also comes from ticks set by code, so the methods that change many rows block
    // the list's signals and update once.
    connect(m_ui->clbHolidays, &QListWidget::itemChanged, this, &TImportHolidaysForm::UpdateEnabling);
    connect(m_ui->cbRemind, &QCheckBox::toggled, this, &TImportHolidaysForm::UpdateEnabling);
    connect(m_ui->cbRemindBeforeDays, &QComboBox::currentTextChanged, this, &TImportHolidaysForm::UpdateEnabling);
    connect(m_ui->btnImport, &QPushButton::clicked, this, &TImportHolidaysForm::Import);
    // Cancel goes through the overridden reject, so during an import it asks instead of closing.
    connect(m_ui->btnCancel, &QPushButton::clicked, this, &TImportHolidaysForm::reject);
}

// --- the list ---------------------------------------------------------------------------------

void TImportHolidaysForm::Rebuild()
{
    m_currentFiles = ChosenFiles();
    const QString title = ChosenTitle(m_currentFiles);
    m_ui->lblHolidayGroupTitle->setText(title.isEmpty() ? QString() : FormatArgs(QStringLiteral("%s:"), title));
    QListWidget *list = m_ui->clbHolidays;
    // Creating and ticking the items would otherwise run UpdateEnabling again and again on a
    // half-filled list.
    const QSignalBlocker blocker(list);
    list->clear();
    for (const IHolidayFileInfoPtr &file : m_currentFiles) {
        for (const THolidayInfo &holiday : file->GetHolidays()) {
            // The constructor appends the item to the list, which then owns it. Appending keeps
            // the rows in file order.
            auto *item = new QListWidgetItem(holiday.name, list);
            item->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemIsUserCheckable);
            item->setCheckState(Qt::Checked);
        }
    }
    UpdateEnabling();
}

THolidayFileInfoDynArray TImportHolidaysForm::ChosenFiles() const
{
    if (m_ui->rbImportFromHolidaysFile->isChecked()) {
        // Browse sets the parsed file and the text together once the file could be read, so before
        // that this choice yields no files.
        if (m_chosenFile && !m_ui->edtHolidaysFile->text().isEmpty())
            return {m_chosenFile};
        return {};
    }
    const int index = m_ui->cbPredefinedHolidayGroups->currentIndex();
    if (index < 0)
        return {};
    const int object = m_ui->cbPredefinedHolidayGroups->itemData(index).toInt();
    if (object == AllGroupsObject)
        return m_predefinedFiles;
    return {m_predefinedFiles.value(object - 1)};
}

QString TImportHolidaysForm::ChosenTitle(const THolidayFileInfoDynArray &files) const
{
    // Tested first because front() needs a list that is not empty.
    if (files.isEmpty())
        return QString();
    if (m_ui->rbImportFromHolidaysFile->isChecked())
        return FileTitle(*files.front());
    return m_ui->cbPredefinedHolidayGroups->currentText();
}

void TImportHolidaysForm::UpdateEnabling()
{
    // m_finished keeps the controls off after the run as well, while the closing messages are
    // still open.
    const bool idle = !m_importing && !m_finished;
    const bool predefined = m_ui->rbImportPredefinedHolidays->isChecked();
    const bool hasItems = m_ui->clbHolidays->count() > 0;
    m_ui->rbImportPredefinedHolidays->setEnabled(idle);
    m_ui->rbImportFromHolidaysFile->setEnabled(idle);
    m_ui->cbPredefinedHolidayGroups->setEnabled(idle && predefined);
    m_ui->edtHolidaysFile->setEnabled(idle && !predefined);
    m_ui->btnBrowseHolidaysFile->setEnabled(idle && !predefined);
    m_ui->clbHolidays->setEnabled(idle);
    m_ui->btnSelectAll->setEnabled(idle && hasItems);
    m_ui->btnUnselectAll->setEnabled(idle && hasItems);
    m_ui->btnReverseSelect->setEnabled(idle && hasItems);
    m_ui->cbRemind->setEnabled(idle);
    m_ui->cbRemindBeforeDays->setEnabled(idle && Remind());
    m_ui->cbCheckDupHoliday->setEnabled(idle);
    // The days matter only with a reminder: an empty days box blocks the import while Remind is
    // ticked and is ignored otherwise.
    const bool daysValid = !Remind() || RemindBeforeDays() > 0;
    m_ui->btnImport->setEnabled(idle && CheckedCount() > 0 && daysValid);
}

int TImportHolidaysForm::CheckedCount() const
{
    int count = 0;
    for (int i = 0; i < m_ui->clbHolidays->count(); ++i)
        count += m_ui->clbHolidays->item(i)->checkState() == Qt::Checked ? 1 : 0;
    return count;
}

void TImportHolidaysForm::SetAllChecked(bool checked)
{
    {
        // Without the blocker each changed row would start UpdateEnabling, which counts the ticks
        // of the whole list: 200 changed rows would mean 200 counts over 200 rows.
        const QSignalBlocker blocker(m_ui->clbHolidays);
        for (int i = 0; i < m_ui->clbHolidays->count(); ++i)
            m_ui->clbHolidays->item(i)->setCheckState(checked ? Qt::Checked : Qt::Unchecked);
    }
    UpdateEnabling();
}

void TImportHolidaysForm::ReverseChecked()
{
    {
        const QSignalBlocker blocker(m_ui->clbHolidays);
        for (int i = 0; i < m_ui->clbHolidays->count(); ++i) {
            QListWidgetItem *item = m_ui->clbHolidays->item(i);
            item->setCheckState(item->checkState() == Qt::Checked ? Qt::Unchecked : Qt::Checked);
        }
    }
    UpdateEnabling();
}

// With no file yet, the file dialog opens at once. Rebuild follows even if it was cancelled,
// because the source has changed and the predefined holidays must leave the list.
void TImportHolidaysForm::FileRadioClicked()
{
    if (m_ui->edtHolidaysFile->text().isEmpty())
        Browse();
    Rebuild();
}

void TImportHolidaysForm::Browse()
{
    std::unique_ptr<TycOpenDialog> dialog = THeDialogFactory::CreateOpenHolidayFileDialog(this, QString());
    if (!dialog->Execute())
        return;
    const QString fileName = dialog->FileName();
    // Picking the same file again, in upper or lower case, skips both the parsing and the Rebuild,
    // so the present ticks stay.
    if (fileName.compare(m_ui->edtHolidaysFile->text(), Qt::CaseInsensitive) == 0)
        return;
    try {
        // If Parse throws, nothing has been assigned: the earlier file, its name and the list stay
        // as they were.
        m_chosenFile = THolidayFileParser::Parse(fileName);
    } catch (const Exception &error) {
        TMsgBoxUtils::ShowWarning(error.Message(), this);
        return;
    }
    m_ui->edtHolidaysFile->setText(fileName);
    Rebuild();
}

int TImportHolidaysForm::RemindBeforeDays() const
{
    bool ok = false;
    const int days = m_ui->cbRemindBeforeDays->currentText().trimmed().toInt(&ok);
    // 0 doubles as the mark of an invalid entry, since it lies outside the range: "7" gives 7,
    // while "" and "100" give 0.
    return ok && days >= 1 && days <= 99 ? days : 0;
}

// --- the import -------------------------------------------------------------------------------

void TImportHolidaysForm::Import()
{
    // ReportProgress handles events during the run, so this slot has to refuse a second start
    // while the first is still on the stack.
    if (m_importing || m_finished || !m_ui->btnImport->isEnabled())
        return;
    // The controls are locked before the ticks are read, so what is copied is what the list shows
    // during the run.
    BeginImporting();
    CopyTicksToHolidays();
    const auto progress = [this](THolidayFileImporter &, int position, bool &cancel, int total) {
        ReportProgress(position, cancel, total);
    };
    THolidayImportResult result;
    QString error;
    try {
        THolidayFileImporter importer(m_currentFiles, progress, m_ui->cbCheckDupHoliday->isChecked(),
                                      RemindBeforeDays(), Remind());
        result = importer.Execute();
    } catch (const Exception &failure) {
        if (TShellApplication::IsDamage(failure)) {
            // The file's damage ends the dialog with the command; the
            // question about it follows once the dialog has closed.
            EndImporting();
            // The rethrow skips the code below, so the cursor has been restored and the dialog
            // gets its result here.
            done(QDialog::Rejected);
            throw;
        }
        error = failure.Message();
    }
    // The busy state ends before a message opens, so the wait cursor does not lie over the message
    // box.
    EndImporting();
    if (!error.isEmpty()) {
        // The importer took the whole run back; nothing was imported.
        TMsgBoxUtils::ShowWarning(error, this);
        done(QDialog::Rejected);
        return;
    }
    // A cancelled run closes like a cancelled dialog: Execute returns false and m_importedCount
    // stays 0.
    if (result.cancelled) {
        done(QDialog::Rejected);
        return;
    }
    m_importedCount = result.imported;
    // Failures of single holidays do not undo the run. They are listed first, the success message
    // follows, and the dialog still ends with OK.
    if (!result.failures.isEmpty())
        TMsgBoxUtils::ShowWarning(THolidayFileImporter::FailuresText(result.failures), this);
    TMsgBoxUtils::ShowInfo(THolidayFileImporter::SucceededText(result.imported), this);
    done(QDialog::Accepted);
}

void TImportHolidaysForm::BeginImporting()
{
    m_importing = true;
    m_cancelled = false;
    m_ui->lblImportingPrompt->setVisible(true);
    m_ui->pbProgress->setVisible(true);
    UpdateEnabling();
    // Override cursors form a stack, so this call needs exactly one restoreOverrideCursor, which
    // EndImporting makes.
    QApplication::setOverrideCursor(Qt::WaitCursor);
}

void TImportHolidaysForm::EndImporting()
{
    QApplication::restoreOverrideCursor();
    m_importing = false;
    // One run per dialog: it closes after it, whatever the outcome.
    m_finished = true;
    UpdateEnabling();
}

void TImportHolidaysForm::CopyTicksToHolidays()
{
    // The row runs on across the files: after a file with 3 holidays, the first holiday of the
    // next file is row 3. The ticks are written into the file objects that the importer receives.
    int row = 0;
    for (const IHolidayFileInfoPtr &file : m_currentFiles)
        for (THolidayInfo &holiday : file->GetHolidays())
            holiday.selected = m_ui->clbHolidays->item(row++)->checkState() == Qt::Checked;
}

void TImportHolidaysForm::ReportProgress(int position, bool &cancel, int total)
{
    // A total of 0 is shown as 1 of 1, a full bar. With a maximum of 0 Qt would show its busy
    // animation instead.
    m_ui->pbProgress->setMaximum(total > 0 ? total : 1);
    m_ui->pbProgress->setValue(total > 0 ? position : 1);
    // Lets the bar repaint and a click on Cancel arrive. reject or closeEvent may run inside this
    // call, so m_cancelled is read after it.
    QApplication::processEvents();
    cancel = m_cancelled;
}

bool TImportHolidaysForm::AskCancelImporting()
{
    return TMsgBoxUtils::AskYesNo(tr("Do you want to cancel importing?"), 2, this);
}

void TImportHolidaysForm::reject()
{
    if (!m_importing) {
        TycBaseForm::reject();
        return;
    }
    // Import is still on the stack and uses this form, so a Yes only sets the flag, and the
    // importer sees it at its next progress call. Once set, the question is not asked again.
    if (!m_cancelled && AskCancelImporting())
        m_cancelled = true;
}

void TImportHolidaysForm::closeEvent(QCloseEvent *event)
{
    if (!m_importing) {
        TycBaseForm::closeEvent(event);
        return;
    }
    // The window stays open even after a Yes; Import closes it through done when the importer has
    // returned.
    event->ignore();
    if (!m_cancelled && AskCancelImporting())
        m_cancelled = true;
}
