#include "ImportExportModule.h"

#include "ExportForm.h"
#include "HeDBFileBase.h"
#include "ImportForm.h"
#include "ReportBuilderForm.h"
#include "ShellServices.h"
#include "ycExportInfoHelper.h"
#include "ycHtmlPrintSystem.h"
#include "ycImportInfoHelper.h"

namespace {

// A report that never reached the print system (an error, a program that
// ended during the load) leaves no plain-text records once the file closes.
class TReportFilesCleaner : public IHeDBFileListener
{
public:
    void FileOpened(THeDBFileBase &) override {}
    void FileClosing(THeDBFileBase &) override { TReportBuilderForm::RemoveReportFiles(); }
};

} // namespace

void TImportExportModule::Register()
{
    ImportHelperClassMap::RegisterDefaults();
    ExportHelperClassMap::RegisterDefaults();
    TShellServices::SetImportRecords(&TImportForm::Execute);
    TShellServices::SetExportRecords(&TExportForm::Execute);
    TShellServices::SetReportBuilder(
        [](QWidget *owner) -> std::unique_ptr<IHtmlPrintSystem> { return std::make_unique<THtmlPrintSystem>(owner); },
        &TReportBuilderForm::Execute);
    static TReportFilesCleaner cleaner;
    static bool listening = false;
    if (!listening) {
        THeDBFileBase::AddListener(&cleaner);
        listening = true;
    }
}
