#pragma once
// "Import Holidays": a group of the language folder's holiday files or one
// holiday file of the user's choice, the holidays to import ticked in a
// list, then the import with a progress bar that can be cancelled.

#include "HolidayFileInfo.h"
#include "ycBaseForm.h"

#include <QStringList>
#include <memory>

namespace Ui {
class ImportHolidaysForm;
}

class TImportHolidaysForm : public TycBaseForm
{
    Q_OBJECT

public:
    // The item of every predefined holiday file at once.
    static constexpr int AllGroupsObject = 0;

    explicit TImportHolidaysForm(QWidget *owner = nullptr);
    ~TImportHolidaysForm() override;

    // Modal; true when the dialog closed with OK, and only then are remind
    // ("Remind before" ticked) and imported (events were created) written.
    static bool Execute(QWidget *owner, bool &remind, bool &imported);
    // The service of the main window's command and the new-file dialog.
    static void Register();

    bool Remind() const;
    int ImportedCount() const { return m_importedCount; }
    bool IsImporting() const { return m_importing; }

public slots:
    void reject() override;

protected:
    void closeEvent(QCloseEvent *event) override;

private:
    void LoadPredefinedFiles();
    void FillGroups();
    void FillRemindBeforeDays();
    void ConnectControls();
    void Rebuild();
    THolidayFileInfoDynArray ChosenFiles() const;
    QString ChosenTitle(const THolidayFileInfoDynArray &files) const;
    void UpdateEnabling();
    int CheckedCount() const;
    void SetAllChecked(bool checked);
    void ReverseChecked();
    void FileRadioClicked();
    void Browse();
    // The days box as a number, 0 when it holds none of 1-99.
    int RemindBeforeDays() const;
    void Import();
    void BeginImporting();
    void EndImporting();
    void CopyTicksToHolidays();
    void ReportProgress(int position, bool &cancel, int total);
    bool AskCancelImporting();

    std::unique_ptr<Ui::ImportHolidaysForm> m_ui;
    THolidayFileInfoDynArray m_predefinedFiles;
    // Parsed once per name, so ticks survive switching back and forth.
    IHolidayFileInfoPtr m_chosenFile;
    THolidayFileInfoDynArray m_currentFiles;
    bool m_importing = false;
    bool m_cancelled = false;
    bool m_finished = false;
    int m_importedCount = 0;
};
