/*
 * Walks the user through exporting records in two steps: step 0 takes the format, the target file
 * and the range, step 1 sums them up and runs the export. ShowStep keeps the range's records in
 * m_dataSet, which decides whether Export is enabled and which StartExport, RunExport,
 * CreateWriter and Finish rely on. The export runs inside the click handler while its progress
 * callback processes events, so Cancel, Escape and the close box can arrive in the middle of it.
 * m_exporting, m_finished and m_cancel tell those handlers whether to close, to ask or to do
 * nothing.
 */
#include "ExportForm.h"
#include "ui_ExportForm.h"

#include "ycActionButtonLink.h"

#include "DialogFactory.h"
#include "ShellServices.h"
#include "ycAppInfo.h"
#include "db/ycDataSet.h"
#include "ycExportFieldFormatter.h"
#include "ycExportFileWriter.h"
#include "ycExportableFieldInfoProvider.h"
#include "ycExporter.h"
#include "util/ycFileUtils.h"
#include "util/ycFormat.h"
#include "ycInfoClass.h"
#include "ycInfoRecordRangeSelectionController.h"
#include "ycInfoTypes.h"
#include "util/ycMsgBox.h"
#include "util/ycShellUtils.h"
#include "ycUIUtils.h"
#include "ycViewSettings.h"

#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QFileInfo>
#include <QPushButton>

namespace {

// m_infoClass is a reference bound in the initializer list, so the pointer has to be checked here,
// before the constructor body could do it.
const TInfoClass &InfoClassOf(int infoTypeID)
{
    const TInfoClass *infoClass = TInfoTypeMgr::Instance().GetInfoClass(infoTypeID);
    YC_ASSERT(infoClass != nullptr);
    return *infoClass;
}

} // namespace

TExportForm::TExportForm(int infoTypeID, int folderID, TGridViewSetting *setting, TDataSet *dataSet, QWidget *owner)
    : TycBaseForm(owner), ui(std::make_unique<Ui::ExportForm>()), m_infoTypeID(infoTypeID),
      m_infoClass(InfoClassOf(infoTypeID))
{
    ui->setupUi(this);
    ui->edtExportToFile->setBackgroundRole(QPalette::Button);
    ui->lblExportingPrompt->setVisible(false);
    ui->pbProgress->setVisible(false);
    // The controller is given the range radio buttons, which exist only after setupUi.
    m_range = std::make_unique<TInfoRecordRangeSelectionController>(
        ui->rbExportCurrentView, setting, dataSet, folderID, infoTypeID, ui->rbExportAllInfo,
        ui->rbExportCurrentFolderAndSubFolders, ui->rbExportCurrentFolder);
    setWindowTitle(FormatArgs(QStringLiteral("Export %s"), m_infoClass.GetInfoTypeName()));
    CreateActions();
    // A name chosen for one format does not fit the other, so a click on either format empties the
    // box and CheckStep asks for a file again.
    connect(ui->rbExportToCSV, &QRadioButton::clicked, ui->edtExportToFile, &QLineEdit::clear);
    connect(ui->rbExportToHtml, &QRadioButton::clicked, ui->edtExportToFile, &QLineEdit::clear);
    // Comes after CreateActions because ShowStep enables and disables the actions, and after
    // m_range because step 1 reads from it.
    ShowStep(0);
}

// Defined here, where the types held by the unique_ptr members are complete; the header only
// declares them.
TExportForm::~TExportForm() = default;

// QDialog::accept is reached through m_actClose, which CancelClicked triggers once m_finished is
// set. A run that failed and was then closed therefore returns true as well.
bool TExportForm::Execute(const TPrintRange &range, QWidget *owner)
{
    TExportForm form(range.infoTypeID, range.folderID, range.gridViewSetting, range.dataSet, owner);
    return form.ShowModal() == QDialog::Accepted;
}

void TExportForm::CreateActions()
{
    m_actBrowseFile = TActionButtonLink::CreateAction(this, "actBrowseFile", QStringLiteral("..."));
    m_actPrevStep = TActionButtonLink::CreateAction(this, "actPrevStep", QStringLiteral("< &Back"));
    m_actNextStep = TActionButtonLink::CreateAction(this, "actNextStep", QStringLiteral("&Next >"));
    m_actStartExport = TActionButtonLink::CreateAction(this, "actStartExport", QStringLiteral("&Export"));
    m_actCancel = TActionButtonLink::CreateAction(this, "actCancel", QStringLiteral("Cancel"));
    // No button is linked to this action: the Cancel button takes over its caption after a run,
    // and CancelClicked then triggers it.
    m_actClose = TActionButtonLink::CreateAction(this, "actClose", QStringLiteral("Close"));
    connect(m_actBrowseFile, &QAction::triggered, this, &TExportForm::BrowseFile);
    connect(m_actPrevStep, &QAction::triggered, this, [this] { ShowStep(m_step - 1); });
    connect(m_actNextStep, &QAction::triggered, this, [this] {
        if (CheckStep())
            ShowStep(m_step + 1);
    });
    connect(m_actStartExport, &QAction::triggered, this, &TExportForm::StartExport);
    connect(m_actCancel, &QAction::triggered, this, &TExportForm::CancelClicked);
    connect(m_actClose, &QAction::triggered, this, &QDialog::accept);
    connect(ui->btnBrowseFile, &QToolButton::clicked, m_actBrowseFile, &QAction::trigger);
    TActionButtonLink::Link(ui->btnPrevStep, m_actPrevStep);
    TActionButtonLink::Link(ui->btnNextStep, m_actNextStep);
    TActionButtonLink::Link(ui->btnStartExport, m_actStartExport);
    TActionButtonLink::Link(ui->btnCancel, m_actCancel);
    ui->btnNextStep->setDefault(true);
}


// --- steps --------------------------------------------------------------------------------------

// The summary's records are read before anything of the step is shown: a
// read that fails leaves the wizard on the step it showed.
void TExportForm::ShowStep(int step)
{
    // Going back to step 0 drops the pointer, so a range changed there is read anew on the way
    // forward. The form never deletes the data set.
    m_dataSet = step == 1 ? m_range->GetDataSet() : nullptr;
    m_step = step;
    ui->stkSteps->setCurrentIndex(step);
    m_actPrevStep->setEnabled(step > 0);
    m_actNextStep->setEnabled(step != 1);
    m_actStartExport->setEnabled(m_dataSet != nullptr);
    ui->btnStartExport->setDefault(step == 1);
    ui->btnNextStep->setDefault(step != 1);
    if (step == 1) {
        ui->lblExportToFileName->setText(QFileInfo(ui->edtExportToFile->text()).fileName());
        ui->lblExportDataFromDescription->setText(m_range->GetRangeDescription());
        // Without a data set the count reads 0 and Export stays disabled.
        ui->lblRecordCount->setText(QString::number(m_dataSet ? m_dataSet->RecordCount() : 0));
    }
}

// Without a file the browse dialog comes up; a cancelled dialog keeps the
// wizard where it is, without a message.
bool TExportForm::CheckStep()
{
    if (m_step != 0)
        return true;
    if (ui->edtExportToFile->text().isEmpty())
        BrowseFile();
    return !ui->edtExportToFile->text().isEmpty();
}

// Reports its outcome only through the file box: a cancelled dialog leaves the old text, which is
// why CheckStep reads the box again afterwards.
void TExportForm::BrowseFile()
{
    const bool html = ui->rbExportToHtml->isChecked();
    YC_ASSERT(html || ui->rbExportToCSV->isChecked());
    const std::unique_ptr<TycSaveDialog> dialog = html ? TDialogFactory::CreateSaveHtmlFileDialog(this, QString())
                                                       : TDialogFactory::CreateSaveCSVFileDialog(this, QString());
    if (dialog->Execute())
        ChooseFile(dialog->FileName());
}

void TExportForm::ChooseFile(const QString &fileName)
{
    ui->edtExportToFile->setText(fileName);
}

// Needs m_dataSet, which StartExport has checked before the run gets here.
std::unique_ptr<IExportFileWriter> TExportForm::CreateWriter(const QString &fileName) const
{
    if (ui->rbExportToCSV->isChecked())
        return std::make_unique<TCSVFileWriter>(fileName);
    YC_ASSERT(ui->rbExportToHtml->isChecked());
    // The page title follows the count: 0 or 1 record takes the singular type name, 2 or more the
    // plural.
    const QString title =
        m_dataSet->RecordCount() < 2 ? m_infoClass.GetInfoTypeName() : m_infoClass.GetInfoTypePluralName();
    return std::make_unique<THtmlFileWriter>(fileName, title, TAppInfo::GetReportTemplateFileName());
}

// --- the run ------------------------------------------------------------------------------------

void TExportForm::StartExport()
{
    if (!m_dataSet)
        return; // no records were read for the step: nothing to export
    const QString fileName = ui->edtExportToFile->text();
    // Tested before m_exporting is set, so a refused file leaves the wizard usable on step 1, with
    // Back still open for choosing another.
    if (const QString reason = TFileUtils::WhyNotWritable(fileName); !reason.isEmpty()) {
        TMsgBoxUtils::ShowInfo(TFileUtils::CannotWriteText(fileName, reason));
        return;
    }
    m_exporting = true;
    m_cancel = false;
    ui->lblExportingPrompt->setVisible(true);
    ui->pbProgress->setVisible(true);
    // The progress callback lets clicks through during the run. Another step would replace
    // m_dataSet under the exporter and a second Export would start a run inside the first, so
    // these commands are off before it begins.
    m_actPrevStep->setEnabled(false);
    m_actNextStep->setEnabled(false);
    m_actStartExport->setEnabled(false);
    ui->cbViewExportedFileAfterDone->setEnabled(false);
    try {
        bool done = false;
        TUIUtils::RunWithWaitCursor(false, [&] { done = RunExport(); });
        if (!done) {
            // Called by its qualified name: this class's reject() leads to CancelClicked, which
            // during a run only asks, or does nothing once m_cancel is set.
            QDialog::reject();
            return;
        }
        Finish();
    } catch (const Exception &error) {
        Fail(error.Message());
    }
}

bool TExportForm::RunExport()
{
    const TExportableFieldInfoProvider provider(m_infoTypeID);
    // The arranged setting gives both the field list and the setting passed to the exporter, so
    // the two agree. It and the writer are local, and both are gone before Finish may open the
    // file.
    const std::unique_ptr<TGridViewSetting> setting = provider.Arranged(*m_range->GetGridViewSetting());
    const TExportableFieldInfoDynArray fields = provider.GetExportableFields(*setting);
    const std::unique_ptr<IExportFileWriter> writer = CreateWriter(ui->edtExportToFile->text());
    const TExportFieldFormatter formatter(m_infoClass.TableName());
    auto progress = [this](TExporter &, int position, bool &cancel, int total) {
        // A maximum of 0 would turn the bar into a busy indicator, so an empty run shows 1 of 1, a
        // full bar; record 40 of 200 shows 20%.
        ui->pbProgress->setMaximum(total > 0 ? total : 1);
        ui->pbProgress->setValue(total > 0 ? position : 1);
        // A click on Cancel is handled inside this call, question included, so m_cancel is read
        // after it and the answer counts at once.
        QApplication::processEvents();
        cancel = m_cancel;
    };
    return TExporter::Execute(m_infoTypeID, *m_dataSet, progress, formatter, *writer, fields, setting.get());
}

void TExportForm::Finish()
{
    // From here on CancelClicked closes the wizard instead of asking.
    m_finished = true;
    ui->lblExportingPrompt->setText(
        FormatArgs(QStringLiteral("Export succeeded! %d record(s) exported."), m_dataSet->RecordCount()));
    m_actCancel->setText(m_actClose->text());
    if (ui->cbViewExportedFileAfterDone->isChecked())
        TShellUtils::OpenFile(ui->edtExportToFile->text());
}

// The target keeps its old content; only "Close" is left.
void TExportForm::Fail(const QString &message)
{
    // Set before the warning box opens, so the wizard already counts as ended while the message is
    // on screen.
    m_finished = true;
    ui->lblExportingPrompt->setText(message);
    m_actCancel->setText(m_actClose->text());
    TMsgBoxUtils::ShowWarning(message);
}

void TExportForm::CancelClicked()
{
    // Tested first because m_exporting stays true after the run; in the other order a finished
    // wizard would still ask about cancelling.
    if (m_finished) {
        m_actClose->trigger();
        return;
    }
    if (!m_exporting) {
        QDialog::reject();
        return;
    }
    // The exporter waits in its progress callback while the question is open. After a "Yes"
    // further clicks ask nothing.
    if (!m_cancel && TMsgBoxUtils::AskYesNo(QStringLiteral("Do you want to cancel exporting?")))
        m_cancel = true;
}

// Escape and the close box: before the run they cancel, during it they
// only ask, after it they close as "Close" does.
void TExportForm::reject()
{
    CancelClicked();
}

void TExportForm::closeEvent(QCloseEvent *event)
{
    if (m_exporting && !m_finished) {
        // Letting the event through would close the window while the exporter is still using it;
        // the run has to return first.
        event->ignore();
        CancelClicked();
        return;
    }
    TycBaseForm::closeEvent(event);
}
