/*
 * Keeps one process-wide set of callbacks and one window pointer, through which the shell reaches
 * features it does not link to directly. Setters overwrite a slot, and most getters hand the slot
 * out for the caller to test and call. The editor functions instead call their slot themselves and
 * give a harmless answer when it is empty. There is no locking here.
 */
#include "ShellServices.h"

namespace {

// An empty function or a null pointer means that the service is not registered.
struct TServices
{
    TShellServices::TNewInfoEditor newInfoEditor;
    TShellServices::TImportRecords importRecords;
    TShellServices::TExportRecords exportRecords;
    TShellServices::TCreatePrintSystem createPrintSystem;
    TShellServices::TBuildReport buildReport;
    TShellServices::TImportHolidays importHolidays;
    IReminderWindow *reminderWindow = nullptr;
    TShellServices::TReloadDesktopNotes reloadDesktopNotes;
    TShellServices::TCanCloseEditors canCloseEditors;
    TShellServices::TCloseEditors closeEditors;
    TShellServices::TKeepUnsavedEditors keepUnsavedEditors;
    TShellServices::TReattachEditors reattachEditors;
};

TServices &Services()
{
    // Made on the first call, so a service can be registered even while other static objects are
    // still being built.
    static TServices services;
    return services;
}

} // namespace

void TShellServices::SetNewInfoEditor(TNewInfoEditor service)
{
    Services().newInfoEditor = std::move(service);
}

const TShellServices::TNewInfoEditor &TShellServices::NewInfoEditor()
{
    // This is a reference to the slot itself, so a later registration or Clear shows through it.
    // Test it before calling: an empty std::function throws std::bad_function_call.
    return Services().newInfoEditor;
}

void TShellServices::SetImportRecords(TImportRecords service)
{
    Services().importRecords = std::move(service);
}

const TShellServices::TImportRecords &TShellServices::ImportRecords()
{
    return Services().importRecords;
}

void TShellServices::SetExportRecords(TExportRecords service)
{
    Services().exportRecords = std::move(service);
}

const TShellServices::TExportRecords &TShellServices::ExportRecords()
{
    return Services().exportRecords;
}

void TShellServices::SetReportBuilder(TCreatePrintSystem createPrintSystem, TBuildReport buildReport)
{
    Services().createPrintSystem = std::move(createPrintSystem);
    Services().buildReport = std::move(buildReport);
}

const TShellServices::TCreatePrintSystem &TShellServices::CreatePrintSystem()
{
    return Services().createPrintSystem;
}

const TShellServices::TBuildReport &TShellServices::BuildReport()
{
    return Services().buildReport;
}

void TShellServices::SetImportHolidays(TImportHolidays service)
{
    Services().importHolidays = std::move(service);
}

const TShellServices::TImportHolidays &TShellServices::ImportHolidays()
{
    return Services().importHolidays;
}

void TShellServices::SetReminderWindow(IReminderWindow *window)
{
    // Only the pointer is kept, so overwriting or clearing it never deletes a window.
    Services().reminderWindow = window;
}

IReminderWindow *TShellServices::ReminderWindow()
{
    return Services().reminderWindow;
}

void TShellServices::SetReloadDesktopNotes(TReloadDesktopNotes service)
{
    Services().reloadDesktopNotes = std::move(service);
}

const TShellServices::TReloadDesktopNotes &TShellServices::ReloadDesktopNotes()
{
    return Services().reloadDesktopNotes;
}

void TShellServices::Clear()
{
    // Assigning a fresh set empties the slots in place; references handed out earlier stay valid
    // but now refer to empty functions.
    Services() = TServices();
}

void TShellServices::SetEditorWindows(TCanCloseEditors canCloseAll, TCloseEditors closeAll)
{
    Services().canCloseEditors = std::move(canCloseAll);
    Services().closeEditors = std::move(closeAll);
}

bool TShellServices::HasEditorWindows()
{
    // Both halves must be present, since asking whether editors may close is of use only together
    // with a way to close them.
    return Services().canCloseEditors && Services().closeEditors;
}

bool TShellServices::CanCloseEditors()
{
    // A missing check counts as consent. The order of the test matters, because the empty function
    // must not be called.
    return !Services().canCloseEditors || Services().canCloseEditors();
}

void TShellServices::CloseEditors()
{
    if (Services().closeEditors)
        Services().closeEditors();
}

void TShellServices::SetDamagedFileEditors(TKeepUnsavedEditors keepUnsaved, TReattachEditors reattach)
{
    Services().keepUnsavedEditors = std::move(keepUnsaved);
    Services().reattachEditors = std::move(reattach);
}

QStringList TShellServices::KeepUnsavedEditors()
{
    // No service and no kept editor give the same empty list, so callers need not tell them apart.
    return Services().keepUnsavedEditors ? Services().keepUnsavedEditors() : QStringList();
}

void TShellServices::ReattachEditors()
{
    if (Services().reattachEditors)
        Services().reattachEditors();
}
