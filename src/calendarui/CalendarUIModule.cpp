/*
 * Connects the calendar windows to the rest of the program by handing factories and callbacks to
 * registries, so that callers can open editors, option pages and the task pane through those.
 * Register may run repeatedly: the navigator and the occurrence questions are set up once per
 * process, while the other registrations are repeated on each call. The rows provider hands out
 * the layout of a temporary task pane.
 */
#include "CalendarUIModule.h"

#include "CalendarEditors.h"
#include "CalendarForm.h"
#include "CalendarOptionsFrame.h"
#include "CalendarTaskPaneFrame.h"
#include "CalendarsNavigatorFrame.h"
#include "EditEventForm.h"
#include "EditTaskForm.h"
#include "EventOptionsFrame.h"
#include "pages/EventViewForm.h"
#include "HeCxSchedulerDrawExtender.h"
#include "ImportHolidaysForm.h"
#include "NavigatorFactory.h"
#include "OptionsPageRegistry.h"
#include "QueryEventKindForm.h"
#include "TaskOptionsFrame.h"
#include "ViewsModule.h"

namespace {

class TCalendarUIInitialRowsProvider : public TViewInitialRowsProvider
{
public:
    QString CalendarTaskPaneGridViewSetting() const override
    {
        return TCalendarTaskPaneFrame::DefaultGridViewSettingXML();
    }
};

} // namespace

void TCalendarUIModule::Register()
{
    InstallSpareCalendarDrawExtender();
    // Services are set again on every call: tests clear them between cases.
    TImportHolidaysForm::Register();
    TOptionsPageRegistry::Register(opiCalendar, TOptionsPageRegistry::FactoryOf<TCalendarOptionsFrame>());
    TOptionsPageRegistry::Register(opiEvent, TOptionsPageRegistry::FactoryOf<TEventOptionsFrame>());
    TOptionsPageRegistry::Register(opiTask, TOptionsPageRegistry::FactoryOf<TTaskOptionsFrame>());
    // A function-local static is initialised on the first call only, so the lambda's body runs
    // once however often Register is called.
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
    // The pane is a Qt child of its owner and is also held by the returned pointer. The holder
    // must let go of it before the owner deletes its children, or it would be deleted twice.
    TCalendarEditors::SetCreateTaskPane([](QWidget *owner) -> std::unique_ptr<ICalendarTaskPane> {
        auto *calendar = qobject_cast<TCalendarForm *>(owner);
        TCalendarTaskPaneFrame::TSelectedRange range;
        // For another kind of owner the cast gives null: the pane then has no view action and an
        // empty range, and FilterText asserts if a selected-days view is asked for.
        if (calendar)
            range = [calendar](TDateTime &first, TDateTime &last) { calendar->GetSelectedDays(first, last); };
        return std::make_unique<TCalendarTaskPaneFrame>(owner, calendar, std::move(range));
    });
    // A new data file stores a fresh task pane's layout as its default.
    THeInitialRowsProvider::Register(std::make_unique<TCalendarUIInitialRowsProvider>());
    TCalendarEditors::SetOpenInfo(
        [](const TInfoClass &infoClass, int id) { TEditInfoBaseForm::OpenInfo(infoClass, NoneID, id); });
    // One occurrence of a series: the calendar's double-click and Enter, the reminder window's Open.
    TCalendarEditors::SetOpenInfoWithKey([](const TInfoClass &infoClass, int id, const QVariant &key) {
        TEditInfoBaseForm::OpenInfoWithKey(infoClass, NoneID, key, id);
    });
}
