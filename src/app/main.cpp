// Quorvane: a personal information manager for one person's desktop.
#include "AppStartup.h"
#include "CalendarUIModule.h"
#include "ImportExportModule.h"
#include "ReminderForm.h"
#include "ViewsModule.h"
#include "ycException.h"
#include "ycPictureBudget.h"
#include "ycPinyin.h"

#include <QApplication>
#include <malloc.h>

#include "ycVersionConsts.h"

int main(int argc, char *argv[])
{
    // Large record lists load much faster when freed pages are not handed back to the system.
    mallopt(M_TRIM_THRESHOLD, 256 * 1024 * 1024);
    QApplication app(argc, argv);
    QApplication::setApplicationName(QString::fromUtf8(yc::version::ProductName));
    QApplication::setApplicationVersion(QString::fromUtf8(yc::version::VersionText));
    TPictureBudget::ApplyToImageReaders();
    try {
        TGbkEncoder::CheckAvailable();
    } catch (const Exception &error) {
        return TAppStartup::ShowStartupError(error.Message());
    }
    TViewsModule::Register();
    TImportExportModule::Register();
    TCalendarUIModule::Register();
    TReminderForm::CreateInstance();
    return TAppStartup::Run(app);
}
