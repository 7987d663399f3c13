#pragma once
// The Gregorian date part of the date editors: a text box that can be empty
// (QDateEdit cannot), a month calendar in its drop-down, and "Today" and
// "Clear" buttons as the editor's buttons say. A typed date is taken on
// Return or leaving. A text that does not read as a date, or names a date
// outside the limits, stays in the box for the person to mend, marked as not
// read, and the date stays the one before; typing again takes the mark
// away. The calendar's clicks stop at the limits.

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
    TDateTime MinDate() const { return m_min; }
    TDateTime MaxDate() const { return m_max; }
    void SetDateButtons(TycDateButtons buttons);
    void SetBoxReadOnly(bool readOnly);

    // The drop-down panel, made when first opened (tests reach its parts).
    QFrame *Popup() const { return m_popup; }
    void OpenPopup();

    // Takes what was typed, as Return and leaving the box do. False when the
    // box holds a text that was not read as a date.
    bool TakeTypedText();
    bool HasUnreadText() const { return m_unread != TUnread::No; }
    // The text not read names a date outside the limits.
    bool UnreadIsOutOfRange() const { return m_unread == TUnread::OutOfRange; }

signals:
    // The person chose or typed a date (EmptyEditDate when cleared).
    void dateEntered(TDateTime date);
    // The text in the box was not read as a date, or no longer stands so,
    // or it was not read for another reason than before.
    void unreadChanged(bool unread);

protected:
    void focusOutEvent(QFocusEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    // Esc in the drop-down closes it without a choice.
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    enum class TUnread { No, NotADate, OutOfRange };

    void MakePopup();
    void Enter(TDateTime date);
    void ShowDate();
    void SetUnread(TUnread unread);
    bool TakeNonEmptyText();

    TDateTime m_date = EmptyEditDate;
    TDateTime m_min;
    TDateTime m_max;
    TycDateButtons m_buttons = TycDateButtons(dbClear | dbToday);
    QFrame *m_popup = nullptr;
    QCalendarWidget *m_calendar = nullptr;
    QPushButton *m_today = nullptr;
    QPushButton *m_clear = nullptr;
    TUnread m_unread = TUnread::No;
};
