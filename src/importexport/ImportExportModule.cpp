/*
 * Registers the default import and export helpers and hands the import wizard's entry point to the
 * shell services.
 */
#include "ImportExportModule.h"

#include "ImportForm.h"
#include "ShellServices.h"
#include "ycExportInfoHelper.h"
#include "ycImportInfoHelper.h"

void TImportExportModule::Register()
{
    ImportHelperClassMap::RegisterDefaults();
    ExportHelperClassMap::RegisterDefaults();
    TShellServices::SetImportRecords(&TImportForm::Execute);
}
