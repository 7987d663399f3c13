/*
 * Walks the ticked holidays of the given files and saves one recurring event for each, with two
 * levels of transaction. Execute holds the outer one, from the first progress report to the final
 * commit, and ImportOne opens an inner one per holiday. ImportHoliday does the building: it fills
 * a recurrence description, derives the end date from it, copies it to the event and saves. The
 * progress callback can stop the run at each report, and the result then keeps nothing but the
 * cancelled flag.
 */
#include "HolidayFileImporter.h"

#include "EventLabel.h"
#include "EventRecord.h"
#include "EventTaskGateways.h"
#include "HeDBFileBase.h"
#include "domain/HeDataMapperBase.h"
#include "RecurrenceInfo.h"
#include "RecurrencePatterns.h"
#include "util/ycFormat.h"
#include "ycInfoTypes.h"
#include "util/ycMsgBox.h"
#include "domain/ycTransactionScope.h"

#include <QCoreApplication>

namespace {

// The fixed context string is part of the lookup key, so translations of these texts must be filed
// under exactly this name.
QString Tr(const char *text)
{
    return QCoreApplication::translate("THolidayFileImporter", text);
}

} // namespace

// The list is copied but its entries are shared pointers, so Execute reads the selected flags from
// the caller's own objects. The folder is looked up once here and used for each event.
THolidayFileImporter::THolidayFileImporter(const THolidayFileInfoDynArray &files, THolidayImportProgress progress,
                                           bool checkDuplicates, int remindBeforeDays, bool remind)
    : m_files(files), m_progress(std::move(progress)), m_checkDuplicates(checkDuplicates),
      m_remindBeforeDays(remindBeforeDays), m_remind(remind)
{
    m_folderID = TInfoTypeMgr::Instance().GetRootFolderID(TEvent::StaticInfoClass().GetInfoTypeID());
    m_folderName = TDomainObject::GetNameOf(QStringLiteral("TFolder"), m_folderID);
}

int THolidayFileImporter::Import(const THolidayFileInfoDynArray &files, const THolidayImportProgress &progress,
                                 bool checkDuplicates, int remindBeforeDays, bool remind)
{
    THolidayFileImporter importer(files, progress, checkDuplicates, remindBeforeDays, remind);
    const THolidayImportResult result = importer.Execute();
    // Execute has already closed its transaction here, so the message box does not hold it open
    // while the user reads. A cancelled run has an empty failure list and shows nothing.
    if (!result.failures.isEmpty())
        TMsgBoxUtils::ShowWarning(FailuresText(result.failures));
    return result.imported;
}

QString THolidayFileImporter::SucceededText(int count)
{
    return FormatArgs(Tr("Import Succeeded! %d record(s) imported."), count);
}

QString THolidayFileImporter::FailuresText(const QList<THolidayImportFailure> &failures)
{
    QString text = FormatArgs(Tr("%d holiday(s) could not be imported:"), int(failures.size()));
    for (const THolidayImportFailure &failure : failures)
        text += QLatin1Char('\n') + FormatArgs(Tr("%s (%s): %s"), failure.holiday, failure.fileTitle, failure.message);
    return text;
}

// Uses the same test as ImportSelected, so the positions reported there end exactly at this total
// as long as the flags do not change during the run.
int THolidayFileImporter::CountSelected() const
{
    int count = 0;
    for (const IHolidayFileInfoPtr &file : m_files)
        for (const THolidayInfo &holiday : file->GetHolidays())
            count += holiday.selected ? 1 : 0;
    return count;
}

// Matches by name, label, pattern and calendar. The start date and the day rule are not passed on,
// so they play no part in the comparison.
bool THolidayFileImporter::EventExists(const THolidayInfo &holiday)
{
    return TEventGateway::FindDuplicateHoliday(holiday.name, HolidayEventLabelID,
                                               TRecurrencePatternType(holiday.pattern), 1, holiday.calendarID);
}

// Without a callback the answer is false, and the run goes on to its end.
bool THolidayFileImporter::ReportProgress(int position, int total)
{
    bool cancel = false;
    if (m_progress)
        m_progress(*this, position, cancel, total);
    return cancel;
}

// --- the run ----------------------------------------------------------------------------------

THolidayImportResult THolidayFileImporter::Execute()
{
    THolidayImportResult result;
    const int total = CountSelected();
    TTransactionScope transaction;
    bool cancelled = ReportProgress(0, total);
    if (!cancelled)
        ImportSelected(result, total, cancelled);
    // The last holiday has already been reported with position total; this further report still
    // comes before the commit, so cancelling here takes everything back too.
    if (!cancelled)
        cancelled = ReportProgress(total, total);
    if (cancelled) {
        transaction.Rollback();
        // A fresh result is returned because the counts gathered so far describe events that the
        // rollback has just removed.
        THolidayImportResult none;
        none.cancelled = true;
        return none;
    }
    transaction.Commit();
    return result;
}

void THolidayFileImporter::ImportSelected(THolidayImportResult &result, int total, bool &cancelled)
{
    int position = 0;
    for (const IHolidayFileInfoPtr &file : m_files) {
        for (const THolidayInfo &holiday : file->GetHolidays()) {
            if (!holiday.selected)
                continue;
            if (m_checkDuplicates && EventExists(holiday))
                ++result.duplicates;
            else
                ImportOne(*file, holiday, result);
            // Duplicates and failures advance the position as well: with three holidays selected
            // and one a duplicate, the callback still sees 1, 2 and 3.
            cancelled = ReportProgress(++position, total);
            if (cancelled)
                return;
        }
    }
}

void THolidayFileImporter::ImportOne(const IHolidayFileInfo &file, const THolidayInfo &holiday,
                                     THolidayImportResult &result)
{
    // Its own level, so that a holiday that fails half-way leaves nothing
    // behind while the run goes on.
    TTransactionScope transaction;
    try {
        ImportHoliday(file, holiday);
        transaction.Commit();
        // Counted only after the commit, so a commit that raises ends up among the failures and
        // not in both places.
        ++result.imported;
    } catch (const Exception &error) {
        // Must come before the failure is recorded: an exception raised here leaves the handler
        // and ends the whole run instead of being listed against one holiday.
        THeDBFileBase::RaiseIfOpenFileDamaged();
        transaction.Rollback();
        result.failures << THolidayImportFailure{holiday.name, file.GetTitle(), error.Message()};
    }
}

// Builds the pattern from the description itself, so the pattern, start date, count, calendar and
// festival must be set before this is called.
TDateTime THolidayFileImporter::ComputeEndDate(const IRecurrenceInfo &info)
{
    const std::unique_ptr<TRecurrencePatternBase> pattern = TRecurrencePatternFactory::CreatePattern(info);
    return pattern->GetNthOccurrence(info.GetOccurrenceCount(), info.GetRangeStartDate());
}

void THolidayFileImporter::ImportHoliday(const IHolidayFileInfo &file, const THolidayInfo &holiday)
{
    TEvent::TPtr event = TEvent::Create();
    TRecurrenceInfo info;
    info.SetPattern(TRecurrencePatternType(holiday.pattern));
    info.SetStartTimeOfDay(0);
    // In minutes: 24 * 60 = 1440, a whole day from the midnight set above.
    info.SetDuration(1440);
    info.SetRangeType(TRecurrenceRangeType::NoEndDate);
    info.SetRangeStartDate(holiday.startDate);
    // The range has no end, but ComputeEndDate needs the count to find the date of the tenth
    // occurrence.
    info.SetOccurrenceCount(OccurrenceCount);
    info.SetCalendarID(holiday.calendarID);
    info.SetYearlySubPattern(TMonthlyAnnuallySubPattern(holiday.yearlySubPattern));
    // The recurrence description marks "no festival" with -1, so NoneID is translated here.
    info.SetFestivalID(holiday.festivalID == NoneID ? -1 : holiday.festivalID);
    info.SetRangeEndDate(ComputeEndDate(info));
    // Comes after the end date is set, so that the event receives the complete description.
    TRecurrenceInfo::CopyRecurrenceInfo(info, *event);
    event->SetContent(holiday.name);
    event->SetPlace(file.GetPlace());
    event->SetLabelID(HolidayEventLabelID);
    // A new event reminds half an hour ahead by default; a holiday reminds
    // only when the user asked for it.
    if (m_remind) {
        event->SetRemindType(TRemindType::BeforeStart);
        // Days become minutes, 3 days giving 4320. The cast comes before the multiplication so
        // that a large number of days cannot overflow int.
        event->SetRemindBeforeMinutes(qint64(m_remindBeforeDays) * 1440);
    } else {
        event->SetRemindType(TRemindType::None);
    }
    event->GetFolders().Add(m_folderID, m_folderName);
    event->Save();
}
