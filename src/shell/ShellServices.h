#pragma once
// What the main window reaches in the libraries built on top of the shell:
// record editors, import, export, reports, holidays, the reminder window and
// the desktop notes. Those libraries register their part once at start-up;
// a command whose service nobody registered stays disabled.

#include <QString>
#include <QStringList>
#include <functional>
#include <memory>

class QWidget;
class TDataSet;
class TGridViewSetting;
class TInfoClass;
class TInfoObject;

// Shows a report file and prints it.
class IHtmlPrintSystem
{
public:
    virtual ~IHtmlPrintSystem() = default;
    virtual void Load(const QString &address) = 0;
    virtual void Print() = 0;
    virtual void PrintPreview() = 0;
    virtual void PageSetup() = 0;
};

// The reminder window of due events and tasks.
class IReminderWindow
{
public:
    virtual ~IReminderWindow() = default;
    virtual bool IsReminderVisible() const = 0;
    // Shows the window and brings it to the front.
    virtual void ShowReminder() = 0;
    virtual void HideReminder() = 0;
    virtual void FocusReminder() = 0;
};

// What printing, exporting and reports cover: the current record type, the
// folder shown (NoneID for all), the current view's grid layout and rows
// (nullptr outside record views).
struct TPrintRange
{
    int infoTypeID = 0;
    int folderID = 0;
    TGridViewSetting *gridViewSetting = nullptr;
    TDataSet *dataSet = nullptr;
};

class TShellServices
{
public:
    // Runs once on a new record before its editor shows it.
    using TNewInfoInit = std::function<void(TInfoObject &record)>;
    // Opens the editor of a new record of that class in that folder; init
    // may be empty.
    using TNewInfoEditor = std::function<void(const TInfoClass &infoClass, int folderID, const TNewInfoInit &init)>;
    // True when the dialog ended with OK.
    using TImportRecords = std::function<bool(int infoTypeID, int folderID, QWidget *owner)>;
    using TExportRecords = std::function<bool(const TPrintRange &range, QWidget *owner)>;
    using TCreatePrintSystem = std::function<std::unique_ptr<IHtmlPrintSystem>(QWidget *owner)>;
    // The report dialog: the file it wrote, or an empty name when cancelled.
    using TBuildReport =
        std::function<QString(IHtmlPrintSystem &printSystem, const TPrintRange &range, QWidget *owner)>;
    // True when the dialog ended with OK; imported tells whether holidays
    // went into the data file.
    using TImportHolidays = std::function<bool(QWidget *owner, bool &imported)>;
    using TReloadDesktopNotes = std::function<void()>;
    // The record editors' windows: whether all may close (each asks its save
    // question), and closing them all without a question.
    using TCanCloseEditors = std::function<bool()>;
    using TCloseEditors = std::function<void()>;
    // Damage is about to close the data file: the editors with unsaved
    // changes are kept open through the close, detached from the file; the
    // titles of their windows.
    using TKeepUnsavedEditors = std::function<QStringList()>;
    // The damaged file is open again, repaired: the kept editors go on with it.
    using TReattachEditors = std::function<void()>;

    TShellServices() = delete;

    static void SetNewInfoEditor(TNewInfoEditor service);
    static const TNewInfoEditor &NewInfoEditor();
    static void SetImportRecords(TImportRecords service);
    static const TImportRecords &ImportRecords();
    static void SetExportRecords(TExportRecords service);
    static const TExportRecords &ExportRecords();
    // The print system and the report dialog go together: reports need both.
    static void SetReportBuilder(TCreatePrintSystem createPrintSystem, TBuildReport buildReport);
    static const TCreatePrintSystem &CreatePrintSystem();
    static const TBuildReport &BuildReport();
    static void SetImportHolidays(TImportHolidays service);
    static const TImportHolidays &ImportHolidays();
    // Not owned; the window unregisters itself (nullptr) before it goes.
    static void SetReminderWindow(IReminderWindow *window);
    static IReminderWindow *ReminderWindow();
    static void SetReloadDesktopNotes(TReloadDesktopNotes service);
    static const TReloadDesktopNotes &ReloadDesktopNotes();
    static void SetEditorWindows(TCanCloseEditors canCloseAll, TCloseEditors closeAll);
    static bool HasEditorWindows();
    // True when no editors are registered or all of them may close.
    static bool CanCloseEditors();
    static void CloseEditors();
    static void SetDamagedFileEditors(TKeepUnsavedEditors keepUnsaved, TReattachEditors reattach);
    // Empty when no editor is kept (or none are registered).
    static QStringList KeepUnsavedEditors();
    static void ReattachEditors();

    // Forgets every service (tests).
    static void Clear();
};
