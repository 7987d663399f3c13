#include "CalendarUIModule.h"

#include "CalendarsNavigatorFrame.h"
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
}
