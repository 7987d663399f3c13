#include "CalendarUIModule.h"

#include "CalendarEditors.h"
#include "CalendarsNavigatorFrame.h"
#include "EditEventForm.h"
#include "HeCxSchedulerDrawExtender.h"
#include "NavigatorFactory.h"

void TCalendarUIModule::Register()
{
    InstallSpareCalendarDrawExtender();
    static const bool registered = [] {
        TNavigatorFactory::RegisterNavigator(nkCalendars, [](QWidget *panel, const TNavBarPanelInfo &) -> QWidget * {
            return new TCalendarsNavigatorFrame(panel);
        });
        return true;
    }();
    Q_UNUSED(registered);
    TEditInfoBaseForm::RegisterEditForm(TEditEventForm::StaticInfoClass(),
                                        []() -> TEditInfoBaseForm * { return new TEditEventForm(); });
    TCalendarEditors::SetOpenInfo(
        [](const TInfoClass &infoClass, int id) { TEditInfoBaseForm::OpenInfo(infoClass, NoneID, id); });
}
