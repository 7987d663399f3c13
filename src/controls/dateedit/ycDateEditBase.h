#pragma once
// A date entered together with the calendar it is meant in. With the
// default (Gregorian) calendar the date part is a date box with a month
// calendar; with another calendar it is a read-only text of the date in that
// calendar with a panel of that calendar's years, months and days. A
// calendar list at the right lets the person switch calendars. Calendars are
// reached only through the calendar store; without one the editor is a
// plain Gregorian date editor. A typed text that is not read as a date, or
// names one outside the limits, gets a hint under the box (what was kept,
// and a form that would be read or the range the box takes) until the
// person types again.

#include "ycDateEditTypes.h"

#include <QWidget>

class IycCalendarStore;
class QHBoxLayout;
class QLabel;
class TycDateBox;
class TycDateEditPopupControl;
class TycDBColorImageComboBox;
class TycPopupEdit;

class TycDateEditBase : public QWidget
{
    Q_OBJECT
    Q_PROPERTY(double MinDate READ MinDate WRITE SetMinDate)
    Q_PROPERTY(double MaxDate READ MaxDate WRITE SetMaxDate)
    Q_PROPERTY(bool AllowSelectCalendar READ AllowSelectCalendar WRITE SetAllowSelectCalendar)
    Q_PROPERTY(int CalendarListWidth READ CalendarListWidth WRITE SetCalendarListWidth)
    Q_PROPERTY(bool HotTrackUltraFlatStyle READ HotTrackUltraFlatStyle WRITE SetHotTrackUltraFlatStyle)
    Q_PROPERTY(bool ReadOnly READ ReadOnly WRITE SetReadOnly)

public:
    explicit TycDateEditBase(QWidget *parent = nullptr);
    ~TycDateEditBase() override;

    TDateTime Date() const { return m_date; }
    void SetDate(TDateTime date);
    void ClearDate() { SetDate(EmptyEditDate); }
    bool IsEmptyDate() const { return m_date == EmptyEditDate; }

    int CalendarID() const { return m_calendarID; }
    void SetCalendar(int calendarID);
    bool IsGregorianMode() const;

    TDateTime MinDate() const { return m_minDate; }
    void SetMinDate(TDateTime date);
    TDateTime MaxDate() const { return m_maxDate; }
    void SetMaxDate(TDateTime date);
    // MinDate and MaxDate narrowed to the calendar's range.
    TDateTime EffectiveMinDate() const;
    TDateTime EffectiveMaxDate() const;

    bool AllowSelectCalendar() const { return m_allowSelectCalendar; }
    void SetAllowSelectCalendar(bool allow);
    int CalendarListWidth() const { return m_calendarListWidth; }
    void SetCalendarListWidth(int width);
    TycDateButtons DateButtons() const { return m_dateButtons; }
    void SetDateButtons(TycDateButtons buttons);
    bool HotTrackUltraFlatStyle() const { return m_hotTrackUltraFlat; }
    void SetHotTrackUltraFlatStyle(bool hotTrack);
    bool ReadOnly() const { return m_readOnly; }
    void SetReadOnly(bool readOnly);

    // The parts, as the mode made them (nullptr otherwise).
    TycDateBox *DateBox() const { return m_dateBox; }
    TycPopupEdit *PopupText() const { return m_popupText; }
    TycDateEditPopupControl *PopupPanel() const { return m_popupPanel; }
    TycDBColorImageComboBox *CalendarCombo() const { return m_calendarCombo; }
    // Opens the panel of a calendar other than the Gregorian one.
    void OpenPopupPanel();

    // Takes a date typed and not yet confirmed, as Return does (the date
    // box only). False when the box holds a text that was not read as a
    // date, or a date outside the limits: the date is the one before, and
    // the hint shows.
    bool CommitTypedText();
    bool HasUnreadText() const;
    // The hint under the box; hidden unless a typed text was not read.
    QWidget *HintPanel() const { return m_hintPanel; }
    QLabel *HintLabel() const { return m_hintText; }

signals:
    void dateChanged(TDateTime date);
    void calendarChanged(int calendarID);

protected:
    // After every change of Date / of the calendar.
    virtual void DateChanged();
    virtual void CalendarChanged();
    // Showing a stored value: no signal goes out and nothing is clamped.
    virtual bool IsLoading() const { return false; }
    // Read-only for another reason than the ReadOnly property (a bound field).
    virtual bool PartsReadOnly() const { return m_readOnly; }
    void ApplyReadOnly();
    // A record is shown: what was typed and not taken goes with the one before.
    void ShowDateAfresh();
    // The person typed into the date box.
    virtual void DateTyped() {}

private:
    void StoreDate(TDateTime date);
    void SetCalendarID(int calendarID);
    void ReClamp();
    void BuildDatePart();
    void FreeDatePart();
    void UpdateCalendarCombo();
    void FillCalendarCombo();
    void SyncCalendarCombo();
    void RefreshPopupText();
    void PersonChoseDate(TDateTime date);
    void PersonChoseCalendar();
    void MakeHint();
    void ShowHint(bool unread);
    void MakeRoomForHint();
    QString HintText() const;
    IycCalendarStore *Store() const;

    TDateTime m_date;
    int m_calendarID;
    TDateTime m_minDate;
    TDateTime m_maxDate;
    bool m_allowSelectCalendar = false;
    int m_calendarListWidth = 60;
    TycDateButtons m_dateButtons = TycDateButtons(dbClear | dbToday);
    bool m_hotTrackUltraFlat = true;
    bool m_readOnly = false;

    QHBoxLayout *m_layout;
    QWidget *m_hintPanel = nullptr;
    QLabel *m_hintText = nullptr;
    TycDateBox *m_dateBox = nullptr;
    TycPopupEdit *m_popupText = nullptr;
    TycDateEditPopupControl *m_popupPanel = nullptr;
    TycDBColorImageComboBox *m_calendarCombo = nullptr;
};
