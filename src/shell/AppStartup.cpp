/*
 * Static steps that run before and after the main window's life, most of them handing over to
 * singletons of other classes. An error on the way is logged and shown by ShowStartupError, which
 * Shutdown also uses when the data file fails to close. The only state kept here is the logging
 * category.
 */
#include "AppStartup.h"

#include "HeSQLiteDBFile.h"
#include "HookEditPopupMenu.h"
#include "images/ImagesForm.h"
#include "MainForm.h"
#include "CalendarModel.h"
#include "ModalFormMonitor.h"
#include "UniqueAppInstance.h"
#include "ycAppInfo.h"
#include "util/ycException.h"
#include "widgets/ycHintWindow.h"
#include "widgets/ycOffice2003Colors.h"
#include "ycOptions.h"
#include "ycQtMsgBox.h"

#include <QApplication>
#include <QLoggingCategory>
#include <QMessageBox>

Q_LOGGING_CATEGORY(lcInstance, "quorvane.instance")

namespace {

// The desktop has no visual-style library; the program draws its panes,
// captions and splitters in the blue Office 2003 colours.
class TBlueVisualStyle : public IVisualStyleQuery
{
public:
    // Both answers are constants, so the colours asked for through this query do not follow the
    // desktop's theme.
    bool IsThemeActive() const override { return true; }
    bool GetCurrentThemeColorName(QString &colorName) const override
    {
        colorName = QStringLiteral("NormalColor");
        return true;
    }
};

} // namespace

// The application's default error display, for errors raised before the
// event loop runs.
int TAppStartup::ShowStartupError(const QString &message)
{
    // Logged first, because the message box blocks until the user closes it.
    qCCritical(lcInstance).noquote() << message;
    QMessageBox::critical(nullptr, TAppInfo::GetProductName(), message);
    return 1;
}

bool TAppStartup::IsStartupRun(const QStringList &arguments)
{
    // Entry 0 is the program itself, so the size is checked before entry 1 is read. "/STARTUP" as
    // the first parameter counts; as the second it does not.
    return arguments.size() > 1 && arguments[1].contains(QLatin1String("/startup"), Qt::CaseInsensitive);
}

void TAppStartup::InstallServices()
{
    TUIServices::Install();
    TycOffice2003Colors::SetVisualStyleQuery(std::make_unique<TBlueVisualStyle>());
    TycHintWindow::Install();
    // The objects returned by these Instance() calls are not needed here; the calls are made for
    // their effect alone.
    TModalFormMonitor::Instance();
    TImagesForm::Instance();
    THookEditPopupMenu::Instance();
    TCalendarModel::Register();
}

bool TAppStartup::AnotherInstanceRuns()
{
    THeDBFileMgr::SetApplicationTitle();
    return TUniqueAppInstance::Check(TUniqueAppInstance::kInstanceName);
}

void TAppStartup::LogWakeUps(TMainForm &form)
{
    // The form is the connection's context object, so the connection ends with the form and the
    // captured reference is not used after it.
    QObject::connect(TUniqueAppInstance::Instance(), &TUniqueAppInstance::woken, &form, [&form]() {
        qCInfo(lcInstance).noquote() << QStringLiteral("Woken by a second start; main window %1")
                                            .arg(form.isMinimized() ? QStringLiteral("minimized")
                                                                    : QStringLiteral("shown"));
    });
}

int TAppStartup::Shutdown()
{
    int result = 0;
    // A failed close is turned into the exit code instead of being passed on, so the releases
    // below still run. The instance guard goes last and is thus still held while the data file
    // closes.
    try {
        THeDBFileBase::FreeInstance();
    } catch (const Exception &error) {
        ShowStartupError(error.Message());
        result = 1;
    }
    TOptions::FreeInstance();
    TycHintWindow::Uninstall();
    TUniqueAppInstance::Release();
    return result;
}
