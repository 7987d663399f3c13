/*
 * Turns the chosen records into an HTML page and hands it to the print system, keeping the dialog
 * responsive meanwhile. OK starts Build, which runs WriteReport under a wait cursor; the export
 * reports through ExportProgress, and then Load passes control to the two listeners the
 * constructor registered. DocumentComplete closes the dialog as accepted. Events are processed
 * while the work runs, so Cancel, Escape and the close button can arrive in the middle of it, and
 * the state flags decide how each is answered.
 */
#include "ReportBuilderForm.h"
#include "ui_ReportBuilderForm.h"

#include "ShellServices.h"
#include "ycAppInfo.h"
#include "db/ycDataSet.h"
#include "ycExportFieldFormatter.h"
#include "ycExportFileWriter.h"
#include "ycExportableFieldInfoProvider.h"
#include "ycExporter.h"
#include "util/ycFormat.h"
#include "ycHtmlPrintSystem.h"
#include "ycInfoClass.h"
#include "ycInfoRecordRangeSelectionController.h"
#include "ycInfoTypes.h"
#include "util/ycMsgBox.h"
#include "ycUIUtils.h"
#include "ycViewSettings.h"

#include <QApplication>
#include <QCloseEvent>
#include <QDir>
#include <QFile>

namespace {

const TInfoClass &InfoClassOf(int infoTypeID)
{
    // The result is bound to a reference member in the constructor's initializer list, so an
    // unknown type has to be caught here, before the dereference.
    const TInfoClass *infoClass = TInfoTypeMgr::Instance().GetInfoClass(infoTypeID);
    YC_ASSERT(infoClass != nullptr);
    return *infoClass;
}

// The report holds records of the encrypted data file in plain text: only
// the user may read the folder and the file.
QString ReportFilesPath()
{
    const QString path = TAppInfo::GetReportFilesPath();
    QFile::setPermissions(path, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    return path;
}

const QString ReportSuffix = QStringLiteral(".htm");

} // namespace

TReportBuilderForm::TReportBuilderForm(THtmlPrintSystem &printSystem, int infoTypeID, QWidget *owner,
                                       TGridViewSetting *setting, TDataSet *dataSet, int folderID)
    : TycBaseForm(owner), ui(std::make_unique<Ui::ReportBuilderForm>()), m_printSystem(printSystem),
      m_infoTypeID(infoTypeID), m_infoClass(InfoClassOf(infoTypeID))
{
    ui->setupUi(this);
    // The name depends on the type alone, so a new report of the same type takes the same path.
    // The parts are joined without a separator, so the folder path must end with one.
    m_reportFileName = ReportFilesPath() + m_infoClass.GetInfoTypeName() + ReportSuffix;
    // Both callbacks capture this, and the print system is held by reference: it must outlive the
    // form, and the tokens are kept for the destructor.
    m_completeToken = m_printSystem.AddDocumentCompleteListener([this](THtmlPrintSystem &) { DocumentComplete(); });
    m_progressToken = m_printSystem.AddProgressListener(
        [this](THtmlPrintSystem &, int progress, int progressMax) { LoadProgress(progress, progressMax); });
    m_range = std::make_unique<TInfoRecordRangeSelectionController>(
        ui->rbPrintCurrentView, setting, dataSet, folderID, infoTypeID, ui->rbPrintAllInfo,
        ui->rbPrintCurrentFolderAndSubFolders, ui->rbPrintCurrentFolder);
    setWindowTitle(FormatArgs(QStringLiteral("%s Report"), m_infoClass.GetInfoTypeName()));
    ui->pcReport->setTabText(0, m_infoClass.GetInfoTypePluralName());
    ui->pbProgress->setRange(0, 100);
    ui->pbProgress->setVisible(false);
    connect(ui->btnOk, &QPushButton::clicked, this, &TReportBuilderForm::Build);
    connect(ui->btnCancel, &QPushButton::clicked, this, &TReportBuilderForm::CancelClicked);
}

TReportBuilderForm::~TReportBuilderForm()
{
    // Without the removal the print system would later call into a destroyed form.
    m_printSystem.RemoveDocumentCompleteListener(m_completeToken);
    m_printSystem.RemoveProgressListener(m_progressToken);
}

QString TReportBuilderForm::Execute(IHtmlPrintSystem &printSystem, const TPrintRange &range, QWidget *owner)
{
    // The form needs the listeners of the concrete class, so no other implementation of the
    // interface is accepted.
    auto *system = dynamic_cast<THtmlPrintSystem *>(&printSystem);
    YC_ASSERT(system != nullptr);
    TReportBuilderForm form(*system, range.infoTypeID, owner, range.gridViewSetting, range.dataSet, range.folderID);
    // DocumentComplete has removed the file by the time it accepts, so the name tells of success
    // and no longer leads to a file.
    return form.ShowModal() == QDialog::Accepted ? form.ReportFileName() : QString();
}

void TReportBuilderForm::RemoveReportFiles()
{
    QDir folder(TAppInfo::GetReportFilesPath());
    for (const QString &name : folder.entryList({QLatin1Char('*') + ReportSuffix}, QDir::Files))
        folder.remove(name);
}

void TReportBuilderForm::Build()
{
    // Set for the rest of the form's life: from here on closing means cancelling, unless the run
    // fails. The range controls and OK are disabled because processed events could otherwise
    // change the range or start a second run.
    m_building = true;
    m_range->DisableAll();
    ui->pbProgress->setValue(0);
    ui->pbProgress->setVisible(true);
    ui->btnOk->setEnabled(false);
    try {
        TUIUtils::RunWithWaitCursor(false, [this] { WriteReport(); });
    } catch (const Exception &error) {
        // Nothing was written; Cancel is left to close the dialog.
        m_failed = true;
        // Removed before the warning opens, so no partial plain-text file lies on disk while the
        // message waits.
        QFile::remove(m_reportFileName);
        TMsgBoxUtils::ShowWarning(error.Message());
        return;
    }
    // The base reject is called because the form's own would go to CancelClicked, which does
    // nothing once m_cancel is set during a run.
    if (m_cancel) {
        QFile::remove(m_reportFileName);
        QDialog::reject();
    }
}

void TReportBuilderForm::WriteReport()
{
    TDataSet *dataSet = m_range->GetDataSet();
    YC_ASSERT(dataSet != nullptr && m_range->GetGridViewSetting() != nullptr);
    const TExportableFieldInfoProvider provider(m_infoTypeID);
    // The fields are taken from this arranged setting, and the exporter gets the same one, so both
    // agree on the columns.
    const std::unique_ptr<TGridViewSetting> setting = provider.Arranged(*m_range->GetGridViewSetting());
    const TExportableFieldInfoDynArray fields = provider.GetExportableFields(*setting);
    const QString title =
        dataSet->RecordCount() < 2 ? m_infoClass.GetInfoTypeName() : m_infoClass.GetInfoTypePluralName();
    THtmlFileWriter writer(m_reportFileName, title, TAppInfo::GetReportTemplateFileName());
    const TExportFieldFormatter formatter(m_infoClass.TableName());
    auto progress = [this](TExporter &, int position, bool &, int total) { ExportProgress(position, total); };
    TExporter::Execute(m_infoTypeID, *dataSet, progress, formatter, writer, fields, setting.get());
    QFile::setPermissions(m_reportFileName, QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    if (m_cancel)
        return;
    // Set before Load, since both listeners ignore calls while it is false and a page completing
    // inside the call would be missed.
    m_loading = true;
    m_printSystem.Load(m_reportFileName);
}

// The records fill the bar's first half; the cancel waits for the file.
void TReportBuilderForm::ExportProgress(int position, int total)
{
    const int half = ui->pbProgress->maximum() / 2;
    // With a maximum of 100, record 30 of 120 gives 30 * 50 / 120 = 12. The product is 64-bit so
    // large counts cannot overflow, and an empty range goes straight to the middle.
    ui->pbProgress->setValue(total > 0 ? int(qint64(position) * half / total) : half);
    QApplication::processEvents();
}

void TReportBuilderForm::LoadProgress(int progress, int progressMax)
{
    // The listeners are registered from construction, so progress reported before this form's own
    // load is passed over.
    if (!m_loading)
        return;
    const int max = ui->pbProgress->maximum();
    const int half = max / 2;
    // With a maximum of 100, progress 25 of 200 gives 50 + 25 * 50 / 200 = 56. Negative progress
    // counts as zero, and a maximum that is not positive fills the bar.
    ui->pbProgress->setValue(progressMax > 0 ? int(half + qint64(qMax(progress, 0)) * half / progressMax) : max);
    QApplication::processEvents();
}

// The page is in the print system's document now: the plain-text copy
// goes at once.
void TReportBuilderForm::DocumentComplete()
{
    if (!m_loading)
        return;
    // Cleared first, so a repeated completion cannot accept the dialog twice.
    m_loading = false;
    QFile::remove(m_reportFileName);
    ui->pbProgress->setValue(ui->pbProgress->maximum());
    ui->pbProgress->repaint();
    QDialog::accept();
}

void TReportBuilderForm::CancelClicked()
{
    // Before a run or after a failed one there is nothing to stop, so the dialog closes without
    // asking.
    if (!m_building || m_failed) {
        QDialog::reject();
        return;
    }
    // Only the flag is set here; WriteReport and Build act on it later. After a No the next click
    // asks again, after a Yes it does not.
    if (!m_cancel && TMsgBoxUtils::AskYesNo(QStringLiteral("Do you want to cancel current operation?")))
        m_cancel = true;
}

void TReportBuilderForm::reject()
{
    // Escape arrives here too, and must not close the form under a running export.
    CancelClicked();
}

void TReportBuilderForm::closeEvent(QCloseEvent *event)
{
    if (m_building && !m_failed) {
        event->ignore();
        CancelClicked();
        return;
    }
    TycBaseForm::closeEvent(event);
}
