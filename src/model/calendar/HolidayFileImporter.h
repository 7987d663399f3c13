#pragma once
// Turns the selected holidays of holiday files into yearly events labelled
// "Festival", filed in the events' root folder, all inside one transaction:
// cancelling from the progress callback takes back everything this run
// wrote. A holiday whose event cannot be saved is taken back alone, left out
// of the count and reported; the others are still imported.

#include "HolidayFileInfo.h"

#include <QList>
#include <QString>
#include <functional>

class IRecurrenceInfo;
class THolidayFileImporter;

// Called with position 0 before the first holiday, after each selected
// holiday with its 1-based position among them, and with the total at the
// end. Setting cancel stops the import and rolls it back.
using THolidayImportProgress =
    std::function<void(THolidayFileImporter &importer, int position, bool &cancel, int total)>;

struct THolidayImportFailure
{
    QString holiday;
    QString fileTitle;
    QString message;
};

struct THolidayImportResult
{
    int imported = 0;   // events really created and committed
    int duplicates = 0; // left out because an equal holiday event exists
    bool cancelled = false;
    QList<THolidayImportFailure> failures;
};

class THolidayFileImporter
{
public:
    static constexpr int OccurrenceCount = 10;

    THolidayFileImporter(const THolidayFileInfoDynArray &files, THolidayImportProgress progress,
                         bool checkDuplicates, int remindBeforeDays, bool remind);

    // Runs an import; failures are shown in one warning. Returns the number
    // of events created, 0 when cancelled.
    static int Import(const THolidayFileInfoDynArray &files, const THolidayImportProgress &progress,
                      bool checkDuplicates, int remindBeforeDays, bool remind);
    // "Import Succeeded! %d record(s) imported."
    static QString SucceededText(int count);
    // The warning that lists the holidays that could not be imported.
    static QString FailuresText(const QList<THolidayImportFailure> &failures);

    // Errors other than a single holiday's (the file, the transaction) roll
    // the whole run back and pass on.
    THolidayImportResult Execute();
    int CountSelected() const;
    static bool EventExists(const THolidayInfo &holiday);

private:
    bool ReportProgress(int position, int total);
    void ImportSelected(THolidayImportResult &result, int total, bool &cancelled);
    void ImportOne(const IHolidayFileInfo &file, const THolidayInfo &holiday, THolidayImportResult &result);
    void ImportHoliday(const IHolidayFileInfo &file, const THolidayInfo &holiday);
    static TDateTime ComputeEndDate(const IRecurrenceInfo &info);

    THolidayFileInfoDynArray m_files;
    THolidayImportProgress m_progress;
    bool m_checkDuplicates;
    int m_remindBeforeDays;
    bool m_remind;
    int m_folderID = NoneID;
    QString m_folderName;
};
