#pragma once
// The Today work page: the events of the next days (grouped by day) beside
// the tasks due by then, as links that open their editors. The number of
// days is the data file's option; "today" is taken when the page is made and
// at each refresh, so the lists do not move on by themselves at midnight.

#include "CalendarViewAction.h"
#include "WorkPageBaseForm.h"
#include "util/ycDateTime.h"

class QLabel;
class TInfoObject;
class TTodayEventViewFrame;
class TTodayTaskViewFrame;
class TYcPanel;

class TTodayForm : public TWorkPageBaseForm, public ICalendarViewAction
{
    Q_OBJECT
public:
    explicit TTodayForm(QWidget *parent = nullptr);
    ~TTodayForm() override;

    // ICalendarViewAction: new records in their type's root folder.
    void NewEvent() override;
    void NewAllDayEvent() override;
    void NewRecurringEvent() override;
    void NewTask() override;
    void NewDiary() override;

    // today := the current date, captions and both lists built again.
    void Refresh() override;

    TDateTime GetToday() const { return m_today; }
    TTodayEventViewFrame *EventFrame() const { return m_eventFrame; }
    TTodayTaskViewFrame *TaskFrame() const { return m_taskFrame; }

    // The record initialisers of the new-item commands.
    void InitNewAllDayEvent(TInfoObject &record) const;
    static void InitNewRecurringEvent(TInfoObject &record);
    void InitNewTask(TInfoObject &record) const;

protected:
    void resizeEvent(QResizeEvent *event) override;

private:
    void BuildCaptionBand();
    TYcPanel *BuildListCaption(QWidget *parent, const char *name, const char *gotoName, const QString &gotoText,
                               const char *newName, const QString &newText);
    void UpdateCaptions();
    void PlaceCaptionLabels();
    void FitEventWidth();
    void OptionsChanged(quint8 kinds);
    static void ShowListPage(const QString &className);

    TDateTime m_today = 0;
    QLabel *m_lblWeekYearMonthDayInfo = nullptr;
    QLabel *m_lblWeekNumDayNumInfo = nullptr;
    QWidget *m_pnlEvent = nullptr;
    QWidget *m_pnlTask = nullptr;
    TTodayEventViewFrame *m_eventFrame = nullptr;
    TTodayTaskViewFrame *m_taskFrame = nullptr;
};
