#pragma once
// The Gregorian date part of the date editors: a text box that can be empty
// (QDateEdit cannot), a month calendar in its drop-down, and "Today" and
// "Clear" buttons as the editor's buttons say. A typed date is taken on
// Return or leaving; one that does not read as a date gives way to the date
// shown before.

#include "ycDateEditTypes.h"
#include "widgets/ycPopupEdit.h"

class QCalendarWidget;
class QFrame;
class QPushButton;

class TycDateBox : public TycPopupEdit
{
    Q_OBJECT

public:
    explicit TycDateBox(QWidget *parent = nullptr);

    TDateTime Date() const { return m_date; }
    // Shows the date; nothing is reported.
    void SetDate(TDateTime date);
    void SetLimits(TDateTime minDate, TDateTime maxDate);
    void SetDateButtons(TycDateButtons buttons);
    void SetBoxReadOnly(bool readOnly);

    // The drop-down panel, made when first opened (tests reach its parts).
    QFrame *Popup() const { return m_popup; }
    void OpenPopup();

signals:
    // The person chose or typed a date (EmptyEditDate when cleared).
    void dateEntered(TDateTime date);

protected:
    void focusOutEvent(QFocusEvent *event) override;
    // Esc in the drop-down closes it without a choice.
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void MakePopup();
    void TakeTypedText();
    void Enter(TDateTime date);
    void ShowDate();

    TDateTime m_date = EmptyEditDate;
    TDateTime m_min;
    TDateTime m_max;
    TycDateButtons m_buttons = TycDateButtons(dbClear | dbToday);
    QFrame *m_popup = nullptr;
    QCalendarWidget *m_calendar = nullptr;
    QPushButton *m_today = nullptr;
    QPushButton *m_clear = nullptr;
};
