#include "CalendarUIModule.h"

#include "CalendarsNavigatorFrame.h"
#include "HeCxSchedulerDrawExtender.h"
#include "ImportHolidaysForm.h"
#include "NavigatorFactory.h"

void TCalendarUIModule::Register()
{
    InstallSpareCalendarDrawExtender();
    // Services are set again on every call: tests clear them between cases.
    TImportHolidaysForm::Register();
    static const bool registered = [] {
        TNavigatorFactory::RegisterNavigator(nkCalendars, [](QWidget *panel, const TNavBarPanelInfo &) -> QWidget * {
            return new TCalendarsNavigatorFrame(panel);
        });
        return true;
    }();
    Q_UNUSED(registered);
}
