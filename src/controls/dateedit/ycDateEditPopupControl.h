#pragma once
// The drop-down panel of a date editor showing a calendar other than the
// Gregorian one: the calendar's name, year, month and day lists of that
// calendar, the Gregorian date of the choice, and "今日", "清除", "确定".
// It reaches the calendars only through the calendar store.

#include "ycDateEditTypes.h"

#include <QFrame>

class IycCalendarStore;
class QComboBox;
class QGridLayout;
class QLabel;
class QPushButton;
class QToolButton;

class TycDateEditPopupControl : public QFrame
{
    Q_OBJECT

public:
    // A Qt::Popup owned by the editor.
    explicit TycDateEditPopupControl(QWidget *owner);

    // Fills the lists for the date (today when empty), kept within the
    // limits and the calendar's range. The store must know the calendar.
    void Open(int calendarID, TycDateButtons buttons, TDateTime minDate, TDateTime maxDate, TDateTime date);

    // The choice of the lists as a date.
    TDateTime Choice() const;
    int Year() const { return m_year; }
    int MonthValue() const;
    int Day() const;

    // The person's year steps and typed years, as the up-down and the year box give them.
    void StepYear(int step);
    void TypeYear(const QString &text);

signals:
    // "确定", "今日" or "清除" (EmptyEditDate) was pressed; the panel has closed.
    void dateChosen(TDateTime date);

protected:
    // Return is "确定"; Esc closes the panel without a choice.
    void keyPressEvent(QKeyEvent *event) override;

private:
    void MakeParts();
    void PlaceLists();
    void FillYears();
    void SetYear(int year);
    void FillMonths(int keepMonthValue);
    void FillDays(int keepDay);
    void ShowGregorian();
    void Choose(TDateTime date);
    const IycCalendarStore &Store() const;

    int m_calendarID = 0;
    TDateTime m_min = 0;
    TDateTime m_max = 0;
    int m_minYear = 0;
    int m_maxYear = 0;
    int m_year = 0;

    QLabel *m_calendarName;
    QComboBox *m_yearBox;
    QToolButton *m_yearUp;
    QToolButton *m_yearDown;
    QComboBox *m_monthBox;
    QComboBox *m_dayBox;
    QLabel *m_gregorianCaption;
    QLabel *m_gregorianDate;
    QPushButton *m_today;
    QPushButton *m_clear;
    QPushButton *m_ok;
    QGridLayout *m_grid;
};
