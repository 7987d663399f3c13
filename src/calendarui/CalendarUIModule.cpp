#include "CalendarUIModule.h"

#include "CalendarEditors.h"
#include "CalendarsNavigatorFrame.h"
#include "EditEventForm.h"
#include "EditTaskForm.h"
#include "EventViewForm.h"
#include "HeCxSchedulerDrawExtender.h"
#include "ImportHolidaysForm.h"
#include "NavigatorFactory.h"
#include "QueryEventKindForm.h"

void TCalendarUIModule::Register()
{
    InstallSpareCalendarDrawExtender();
    // Services are set again on every call: tests clear them between cases.
    TImportHolidaysForm::Register();
    static const bool registered = [] {
        TNavigatorFactory::RegisterNavigator(nkCalendars, [](QWidget *panel, const TNavBarPanelInfo &) -> QWidget * {
            return new TCalendarsNavigatorFrame(panel);
        });
        TEventViewForm::SetOccurrenceQuestions(&TQueryEditEventKindForm::Execute,
                                               &TQueryDeleteEventKindForm::Execute);
        return true;
    }();
    Q_UNUSED(registered);
    TEditInfoBaseForm::RegisterEditForm(TEditEventForm::StaticInfoClass(),
                                        []() -> TEditInfoBaseForm * { return new TEditEventForm(); });
    TEditInfoBaseForm::RegisterEditForm(TEditTaskForm::StaticInfoClass(),
                                        []() -> TEditInfoBaseForm * { return new TEditTaskForm(); });
    TCalendarEditors::SetOpenInfo(
        [](const TInfoClass &infoClass, int id) { TEditInfoBaseForm::OpenInfo(infoClass, NoneID, id); });
}
