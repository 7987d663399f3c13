#include "AppComposition.h"

#include "AppStartup.h"
#include "CalendarUIModule.h"
#include "HeSaltStore.h"
#include "ImportExportModule.h"
#include "MainForm.h"
#include "MainFormSettings.h"
#include "QuitSignals.h"
#include "ReminderForm.h"
#include "ShellInfoTypes.h"
#include "ShellServices.h"
#include "ViewsModule.h"
#include "ycAppInfo.h"
#include "editors/EditInfoFormRegistry.h"
#include "util/ycException.h"
#include "ycInfoTypes.h"
#include "ycOptions.h"
#include "util/ycPictureBudget.h"
#include "ycPinyin.h"
#include "ycVersionConsts.h"

#include <QApplication>

namespace {

// The pages and the records number the record types as the open file does.
int OpenFileInfoTypeID(const QString &className)
{
    const TInfoTypeMgr &types = TInfoTypeMgr::Instance();
    const TInfoType *type = types.IsLoaded() ? types.FindByClassName(className) : nullptr;
    return type ? type->GetID() : NoneID;
}

} // namespace

TAppSession::TAppSession(const QStringList &arguments, const QString &dataFileName)
    : m_quitSignals(std::make_unique<TQuitSignals>())
    , m_settings(std::make_unique<TOptionsMainFormSettings>(TOptions::Instance()))
    , m_form(std::make_unique<TMainForm>(m_settings.get()))
{
    if (dataFileName.isEmpty())
        m_form->SetOpenAtStartup(&TMainForm::OpenDataFileAtStartup);
    else
        m_form->SetOpenAtStartup([dataFileName](TMainForm *form) { return form->FileMgr()->OpenFile(dataFileName); });
    m_form->SetMinimizeAfterStart(TAppStartup::IsStartupRun(arguments));
    TAppStartup::LogWakeUps(*m_form);
}

TAppSession::~TAppSession()
{
    End();
}

int TAppSession::End()
{
    if (m_ended)
        return 0;
    m_ended = true;
    // What Exit stores is stored when a signal ends the program too: a
    // value typed into a list's cell still open, the current record.
    if (m_form) {
        try {
            m_form->SaveWorkPageState();
        } catch (const Exception &error) {
            qCritical("Storing the record list's last changes failed: %s", qUtf8Printable(error.Message()));
        }
    }
    // Exit asks each editor with changes whether to save them; with no
    // person to answer, the answer is Yes wherever the record validates.
    TEditInfoFormRegistry::Instance().SaveAllWithoutQuestion();
    // The reminder window and the editors go before the data file they show.
    TReminderForm::FreeInstance();
    TShellServices::CloseEditors();
    m_form.reset();
    m_settings.reset();
    m_quitSignals.reset();
    return TAppStartup::Shutdown();
}

void TAppComposition::Compose()
{
    TAppStartup::InstallServices();
    TViewsModule::Register();
    TImportExportModule::Register();
    TCalendarUIModule::Register();
    // Each file's salt is kept in the user's data folder, so a repair can
    // still read the intact pages of a file whose start was wiped.
    THeSaltStore::SetFileNameProvider([] { return TAppInfo::GetDataPath() + QStringLiteral("datafile-salts"); });
    TReminderForm::CreateInstance();
    TShellInfoTypes::SetInfoTypeIDResolver(&OpenFileInfoTypeID);
}

std::unique_ptr<TAppSession> TAppComposition::Start(const QStringList &arguments, const QString &dataFileName)
{
    if (TAppStartup::AnotherInstanceRuns())
        return nullptr;
    std::unique_ptr<TAppSession> session(new TAppSession(arguments, dataFileName));
    session->MainForm().show();
    return session;
}

int TAppComposition::Run(QApplication &app)
{
    QApplication::setApplicationName(QString::fromUtf8(yc::version::ProductName));
    QApplication::setApplicationVersion(QString::fromUtf8(yc::version::VersionText));
    TPictureBudget::ApplyToImageReaders();
    std::unique_ptr<TAppSession> session;
    try {
        TGbkEncoder::CheckAvailable();
        Compose();
        session = Start(app.arguments());
    } catch (const Exception &error) {
        return TAppStartup::ShowStartupError(error.Message());
    }
    if (!session)
        return 0;
    const int loopResult = app.exec();
    const int endResult = session->End();
    return loopResult != 0 ? loopResult : endResult;
}
