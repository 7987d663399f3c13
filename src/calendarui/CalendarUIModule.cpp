#include "CalendarUIModule.h"

#include "CalendarEditors.h"
#include "CalendarOptionsFrame.h"
#include "CalendarsNavigatorFrame.h"
#include "EditEventForm.h"
#include "EventOptionsFrame.h"
#include "EventViewForm.h"
#include "HeCxSchedulerDrawExtender.h"
#include "ImportHolidaysForm.h"
#include "NavigatorFactory.h"
#include "OptionsPageRegistry.h"
#include "QueryEventKindForm.h"
#include "TaskOptionsFrame.h"

void TCalendarUIModule::Register()
{
    InstallSpareCalendarDrawExtender();
    // Services are set again on every call: tests clear them between cases.
    TImportHolidaysForm::Register();
    TOptionsPageRegistry::Register(opiCalendar, TOptionsPageRegistry::FactoryOf<TCalendarOptionsFrame>());
    TOptionsPageRegistry::Register(opiEvent, TOptionsPageRegistry::FactoryOf<TEventOptionsFrame>());
    TOptionsPageRegistry::Register(opiTask, TOptionsPageRegistry::FactoryOf<TTaskOptionsFrame>());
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
    TCalendarEditors::SetOpenInfo(
        [](const TInfoClass &infoClass, int id) { TEditInfoBaseForm::OpenInfo(infoClass, NoneID, id); });
}
