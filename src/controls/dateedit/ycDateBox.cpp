/*
 * Keeps one accepted date beside the text on show, which may differ from it while the person
 * types. Calendar clicks, the two buttons and typed text that passes its checks all end in Enter,
 * which updates the date and reports it if it changed; SetDate changes it silently. Typed text
 * that fails leaves the date alone and only sets the unread mark. The drop-down is built at its
 * first opening, so limits and button choices are stored and applied to it then.
 */
#include "ycDateBox.h"

#include "CalendarOptions.h"
#include "ycUIUtils.h"

#include <QCalendarWidget>
#include <QFocusEvent>
#include <QFrame>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QPushButton>
#include <QVBoxLayout>
#include <algorithm>
#include <cmath>

TycDateBox::TycDateBox(QWidget *parent)
    : TycPopupEdit(parent)
    , m_min(TycDateText::LibraryMinDate())
    , m_max(TycDateText::LibraryMaxDate())
{
    connect(this, &TycPopupEdit::dropDownRequested, this, &TycDateBox::OpenPopup);
    connect(this, &QLineEdit::returnPressed, this, &TycDateBox::TakeTypedText);
    // textEdited fires for the person's edits but not for setText, so ShowDate has to take the
    // mark away itself.
    connect(this, &QLineEdit::textEdited, this, [this] { SetUnread(TUnread::No); });
}

void TycDateBox::SetDate(TDateTime date)
{
    m_date = date;
    ShowDate();
}

void TycDateBox::ShowDate()
{
    setText(TycDateText::Format(m_date));
    setCursorPosition(0);
    SetUnread(TUnread::No);
}

// Compares the reason and not just whether there is one, so going from NotADate to OutOfRange also
// emits, with true both times.
void TycDateBox::SetUnread(TUnread unread)
{
    if (unread == m_unread)
        return;
    m_unread = unread;
    emit unreadChanged(HasUnreadText());
}

// Only later entries are held to the new limits; the current date is neither checked nor moved
// here.
void TycDateBox::SetLimits(TDateTime minDate, TDateTime maxDate)
{
    m_min = minDate;
    m_max = maxDate;
    if (m_calendar)
        m_calendar->setDateRange(DateTimeToQDate(m_min), DateTimeToQDate(m_max));
}

void TycDateBox::SetDateButtons(TycDateButtons buttons)
{
    m_buttons = buttons;
    // The panel and its buttons are made together in MakePopup, so a panel means that both button
    // pointers are set.
    if (m_popup) {
        m_today->setVisible(m_buttons.testFlag(dbToday));
        m_clear->setVisible(m_buttons.testFlag(dbClear));
    }
}

void TycDateBox::SetBoxReadOnly(bool readOnly)
{
    TUIUtils::SetEditReadOnly(this, readOnly);
    SetDropDownEnabled(!readOnly);
}

void TycDateBox::MakePopup()
{
    m_popup = new QFrame(this, Qt::Popup);
    m_popup->setObjectName(QStringLiteral("pnlDatePopup"));
    m_popup->setFrameShape(QFrame::StyledPanel);
    m_calendar = new QCalendarWidget(m_popup);
    m_calendar->setObjectName(QStringLiteral("calMonth"));
    m_calendar->setVerticalHeaderFormat(QCalendarWidget::NoVerticalHeader);
    m_calendar->setGridVisible(false);
    m_today = new QPushButton(tr("Today"), m_popup);
    m_today->setObjectName(QStringLiteral("btnToday"));
    m_clear = new QPushButton(tr("Clear"), m_popup);
    m_clear->setObjectName(QStringLiteral("btnClear"));
    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(m_today);
    buttons->addWidget(m_clear);
    buttons->addStretch();
    auto *layout = new QVBoxLayout(m_popup);
    layout->setContentsMargins(2, 2, 2, 6);
    layout->addWidget(m_calendar);
    layout->addLayout(buttons);
    connect(m_calendar, &QCalendarWidget::clicked, this,
            [this](QDate day) { Enter(QDateToDateTime(day)); });
    // If one choice raises both clicked and activated, the second Enter finds the date unchanged
    // and emits nothing.
    connect(m_calendar, &QCalendarWidget::activated, this,
            [this](QDate day) { Enter(QDateToDateTime(day)); });
    connect(m_today, &QPushButton::clicked, this, [this] { Enter(Today()); });
    connect(m_clear, &QPushButton::clicked, this, [this] { Enter(EmptyEditDate); });
    // Both setters skip the widgets while there is no panel, so the stored values are applied
    // again now that it exists.
    SetLimits(m_min, m_max);
    SetDateButtons(m_buttons);
    m_popup->installEventFilter(this);
    m_calendar->installEventFilter(this);
}

bool TycDateBox::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::KeyPress && static_cast<QKeyEvent *>(event)->key() == Qt::Key_Escape
        && m_popup && m_popup->isVisible()) {
        m_popup->hide();
        return true;
    }
    return TycPopupEdit::eventFilter(watched, event);
}

void TycDateBox::OpenPopup()
{
    if (isReadOnly() || !DropDownEnabled())
        return;
    // Typed text is taken first so that the calendar opens on it. If it cannot be read, the panel
    // still opens, on the date from before.
    TakeTypedText();
    if (!m_popup)
        MakePopup();
    // An empty date has no month to show, so the calendar starts at today; the box stays empty
    // until something is chosen.
    const QDate shown = m_date == EmptyEditDate ? DateTimeToQDate(Today()) : DateTimeToQDate(m_date);
    // Weeks as the Calendar page draws them, read at each opening so that
    // a changed option shows at once.
    m_calendar->setFirstDayOfWeek(
        Qt::DayOfWeek(TCalendarOptionsFactory::GetCalendarOptions()->GetFirstDayOfWeek()));
    m_calendar->setSelectedDate(shown);
    ShowPopupBelow(m_popup);
    m_calendar->setFocus();
}

void TycDateBox::Enter(TDateTime date)
{
    if (m_popup)
        m_popup->hide();
    if (date != EmptyEditDate)
        date = std::clamp(std::floor(date), m_min, m_max);
    // Compared before SetDate overwrites m_date. SetDate runs even for an equal date, so the text
    // returns to its standard format.
    const bool changed = date != m_date;
    SetDate(date);
    if (changed)
        emit dateEntered(date);
}

bool TycDateBox::TakeTypedText()
{
    // Text that still matches the date was not changed. Passing it to Enter could cut a time of
    // day off a date set by SetDate and report a change nobody made.
    if (isReadOnly() || text() == TycDateText::Format(m_date)) {
        SetUnread(TUnread::No);
        return true;
    }
    if (!text().trimmed().isEmpty())
        return TakeNonEmptyText();
    // A date that may not be empty shows again: the box hides nothing.
    if (m_buttons.testFlag(dbClear))
        Enter(EmptyEditDate);
    else
        ShowDate();
    return true;
}

// A date outside the limits is not moved to the nearest one the box takes:
// the person meant another, and is told which the box takes.
bool TycDateBox::TakeNonEmptyText()
{
    TDateTime typed = EmptyEditDate;
    // Both refusals leave the text and m_date as they are; only the recorded reason differs.
    if (!TycDateText::TryParse(text(), typed)) {
        SetUnread(TUnread::NotADate);
        return false;
    }
    if (typed < m_min || typed > m_max) {
        SetUnread(TUnread::OutOfRange);
        return false;
    }
    Enter(typed);
    return true;
}

void TycDateBox::focusOutEvent(QFocusEvent *event)
{
    TycPopupEdit::focusOutEvent(event);
    // Opening the panel moves the focus into it: that is not leaving.
    if (event->reason() != Qt::PopupFocusReason)
        TakeTypedText();
}

void TycDateBox::keyPressEvent(QKeyEvent *event)
{
    // The base class goes first because its returnPressed signal runs TakeTypedText, which brings
    // the unread mark up to date for the test below.
    TycPopupEdit::keyPressEvent(event);
    // Return on a text that was not read stays here: a dialog's default
    // button would go on with the date kept from before.
    if ((event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) && HasUnreadText())
        event->accept();
}
