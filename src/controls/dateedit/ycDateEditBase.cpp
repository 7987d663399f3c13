/*
 * Keeps one date, one calendar ID and the limits, and swaps the child widgets that show them when
 * the calendar mode changes. A choice made in the date box or the panel comes in through
 * PersonChoseDate, goes through SetDate into m_date, and from there out as a signal and back into
 * the parts. A calendar change runs through SetCalendarID, which clamps the date, sends the
 * signal, then builds the date part and updates the calendar list. The date part pointers are null
 * while the mode has no use for them, so they are tested before use.
 */
#include "ycDateEditBase.h"

#include "CalendarStore.h"
#include "databound/ycDBColorImageComboBox.h"
#include "ycDateBox.h"
#include "ycDateEditPopupControl.h"
#include "util/ycException.h"
#include "ycUIUtils.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLayout>
#include <QSignalBlocker>
#include <QStyle>
#include <QVBoxLayout>
#include <algorithm>
#include <cmath>

// The hint has to exist before SetCalendarID runs, because that call builds the first date part
// and FreeDatePart hides the hint through m_hintText. Virtual calls made from here reach this
// class's own IsLoading and PartsReadOnly, not those of a derived class.
TycDateEditBase::TycDateEditBase(QWidget *parent)
    : QWidget(parent)
    , m_date(std::floor(Today()))
    , m_calendarID(NoneID)
    , m_minDate(TycDateText::LibraryMinDate())
    , m_maxDate(TycDateText::LibraryMaxDate())
    , m_layout(new QHBoxLayout)
{
    m_layout->setContentsMargins(0, 0, 0, 0);
    m_layout->setSpacing(2);
    auto *rows = new QVBoxLayout(this);
    rows->setContentsMargins(0, 0, 0, 0);
    rows->setSpacing(2);
    rows->addLayout(m_layout);
    MakeHint();
    rows->addWidget(m_hintPanel);
    setFocusPolicy(Qt::StrongFocus);
    SetCalendarID(NoneID);
    resize(180, std::max(21, sizeHint().height()));
}

TycDateEditBase::~TycDateEditBase() = default;

IycCalendarStore *TycDateEditBase::Store() const
{
    return GetCalendarStore();
}

// A missing store or an unknown calendar ID counts as Gregorian, so the date box is the fallback
// that needs no calendar.
bool TycDateEditBase::IsGregorianMode() const
{
    const IycCalendarStore *store = Store();
    if (!store || !store->CalendarExists(m_calendarID))
        return true;
    return m_calendarID == store->GetDefaultCalendarID();
}

// --- the date ----------------------------------------------------------------

void TycDateEditBase::SetDate(TDateTime date)
{
    StoreDate(date);
    DateChanged();
}

// The signal goes out before the parts are refreshed: a slot reads the new Date() while the parts
// may still show the old one. The old value is not compared, so setting the same date emits again.
void TycDateEditBase::StoreDate(TDateTime date)
{
    m_date = date;
    if (!IsLoading())
        emit dateChanged(m_date);
    RefreshPopupText();
}

// Writes to the box only when it holds another date; ShowDateAfresh writes to it regardless.
void TycDateEditBase::DateChanged()
{
    if (m_dateBox && m_dateBox->Date() != m_date)
        m_dateBox->SetDate(m_date);
}

// The time part is cut off: 45000.75 becomes 45000, so the whole of that day lies within the lower
// limit.
void TycDateEditBase::SetMinDate(TDateTime date)
{
    m_minDate = std::floor(date);
    ReClamp();
}

void TycDateEditBase::SetMaxDate(TDateTime date)
{
    m_maxDate = std::floor(date);
    ReClamp();
}

// The later of the two lower bounds wins: a MinDate of 100 with a calendar that starts at 300
// gives 300. EffectiveMaxDate mirrors this with the earlier upper bound.
TDateTime TycDateEditBase::EffectiveMinDate() const
{
    const IycCalendarStore *store = Store();
    if (store && store->CalendarExists(m_calendarID))
        return std::max(m_minDate, store->GetMinDate(m_calendarID));
    return m_minDate;
}

TDateTime TycDateEditBase::EffectiveMaxDate() const
{
    const IycCalendarStore *store = Store();
    if (store && store->CalendarExists(m_calendarID))
        return std::min(m_maxDate, store->GetMaxDate(m_calendarID));
    return m_maxDate;
}

// A stored value being shown is left as it is: a record is not changed by
// being looked at. Only what the person chooses is kept within the limits.
void TycDateEditBase::ReClamp()
{
    const TDateTime minDate = EffectiveMinDate();
    const TDateTime maxDate = EffectiveMaxDate();
    // The box gets its limits even while loading or with an empty date; the return below spares
    // only the stored date.
    if (m_dateBox)
        m_dateBox->SetLimits(minDate, maxDate);
    if (IsLoading() || IsEmptyDate())
        return;
    // With limits 100 and 200 a date of 250 becomes 200. It goes through SetDate, so listeners
    // hear of the clamped date as of any other change.
    if (m_date < minDate)
        SetDate(minDate);
    else if (m_date > maxDate)
        SetDate(maxDate);
}

// --- the calendar -------------------------------------------------------------

void TycDateEditBase::SetCalendar(int calendarID)
{
    SetCalendarID(calendarID);
    CalendarChanged();
}

void TycDateEditBase::SetCalendarID(int calendarID)
{
    m_calendarID = calendarID;
    const IycCalendarStore *store = Store();
    // An unknown ID gives way to the store's default calendar. Without a store the ID stays as it
    // was given.
    if (IsGregorianMode() && store)
        m_calendarID = store->GetDefaultCalendarID();
    // The effective limits depend on m_calendarID, so clamping follows its assignment. A clamped
    // date therefore sends dateChanged before calendarChanged, and a date part built below starts
    // from the clamped date.
    ReClamp();
    if (!IsLoading())
        emit calendarChanged(m_calendarID);
    BuildDatePart();
    UpdateCalendarCombo();
}

void TycDateEditBase::CalendarChanged()
{
    SyncCalendarCombo();
}

void TycDateEditBase::SyncCalendarCombo()
{
    if (m_calendarCombo && m_calendarCombo->EditValue() != QVariant(m_calendarID)) {
        const QSignalBlocker silent(m_calendarCombo);
        m_calendarCombo->SetEditValue(m_calendarID);
    }
}

namespace {

// A part may be the sender of the signal that switches the mode: it goes
// when control returns to the event loop.
template <class Part>
void Discard(Part *&part)
{
    // The pointer comes by reference and is null on return, so the editor stops using the widget
    // while it waits for deletion. The disconnect keeps the waiting widget's signals from reaching
    // the editor.
    if (!part)
        return;
    part->hide();
    part->disconnect();
    part->deleteLater();
    part = nullptr;
}

} // namespace

// The hint is cleared first, while the box is still there: once discarded, the box is disconnected
// and could no longer report that its unread text is gone. The panel is a popup outside the
// layout, so it is only discarded.
void TycDateEditBase::FreeDatePart()
{
    ShowHint(false);
    if (m_dateBox)
        m_layout->removeWidget(m_dateBox);
    if (m_popupText)
        m_layout->removeWidget(m_popupText);
    Discard(m_dateBox);
    Discard(m_popupPanel);
    Discard(m_popupText);
}

void TycDateEditBase::BuildDatePart()
{
    const bool gregorian = IsGregorianMode();
    if (gregorian && m_dateBox)
        return;
    // Going from one non-Gregorian calendar to another keeps the text widget, but the same day
    // reads differently, so the text is made anew.
    if (!gregorian && m_popupText) {
        RefreshPopupText();
        return;
    }
    FreeDatePart();
    QWidget *part = nullptr;
    if (gregorian) {
        m_dateBox = new TycDateBox(this);
        m_dateBox->setObjectName(QStringLiteral("edtDate"));
        m_dateBox->SetDateButtons(m_dateButtons);
        m_dateBox->SetLimits(EffectiveMinDate(), EffectiveMaxDate());
        // The date is set before the signals are connected, so filling the new box cannot come
        // back as a choice of the person.
        m_dateBox->SetDate(m_date);
        connect(m_dateBox, &TycDateBox::dateEntered, this, &TycDateEditBase::PersonChoseDate);
        connect(m_dateBox, &TycDateBox::unreadChanged, this, &TycDateEditBase::ShowHint);
        connect(m_dateBox, &QLineEdit::textEdited, this, [this] { DateTyped(); });
        part = m_dateBox;
    } else {
        m_popupText = new TycPopupEdit(this);
        m_popupText->setObjectName(QStringLiteral("edtCalendarDate"));
        m_popupText->setReadOnly(true);
        m_popupText->setFocusPolicy(Qt::StrongFocus);
        connect(m_popupText, &TycPopupEdit::dropDownRequested, this, &TycDateEditBase::OpenPopupPanel);
        RefreshPopupText();
        part = m_popupText;
    }
    // Index 0 keeps the date part to the left of the calendar list, and the stretch gives it the
    // spare width. The focus proxy and the read-only state belong to the widget, so each new part
    // needs them again.
    m_layout->insertWidget(0, part, 1);
    setFocusProxy(part);
    ApplyReadOnly();
}

void TycDateEditBase::RefreshPopupText()
{
    if (!m_popupText)
        return;
    const IycCalendarStore *store = Store();
    QString text;
    if (!IsEmptyDate() && store && store->CalendarExists(m_calendarID)) {
        // The range is compared in whole days: with a last day of 45000, a date of 45000.5 would
        // otherwise count as outside it.
        const TDateTime day = std::floor(m_date);
        // A stored date outside the calendar's range is shown as it is, in
        // the Gregorian calendar.
        if (day >= store->GetMinDate(m_calendarID) && day <= store->GetMaxDate(m_calendarID))
            text = store->DateToShortText(m_calendarID, day);
        else
            text = TycDateText::Format(day);
    }
    m_popupText->setText(text);
    m_popupText->setCursorPosition(0);
}

void TycDateEditBase::OpenPopupPanel()
{
    if (!m_popupText || PartsReadOnly())
        return;
    // The panel is made on first use and kept until the date part is freed, so it is connected
    // once and filled afresh by each Open.
    if (!m_popupPanel) {
        m_popupPanel = new TycDateEditPopupControl(this);
        connect(m_popupPanel, &TycDateEditPopupControl::dateChosen, this, &TycDateEditBase::PersonChoseDate);
    }
    // The editor's own limits are passed, not the effective ones, since Open narrows them to the
    // calendar itself.
    m_popupPanel->Open(m_calendarID, m_dateButtons, m_minDate, m_maxDate, m_date);
    m_popupText->ShowPopupBelow(m_popupPanel);
}

void TycDateEditBase::PersonChoseDate(TDateTime date)
{
    // Asked again here because the editor may have become read-only while the panel was open.
    if (PartsReadOnly())
        return;
    SetDate(date);
}

// --- what was typed ---------------------------------------------------------------

bool TycDateEditBase::CommitTypedText()
{
    // Without a date box there is nothing to take, because the calendar text is read-only, and the
    // answer is true.
    return !m_dateBox || m_dateBox->TakeTypedText();
}

bool TycDateEditBase::HasUnreadText() const
{
    return m_dateBox && m_dateBox->HasUnreadText();
}

void TycDateEditBase::ShowDateAfresh()
{
    if (m_dateBox)
        m_dateBox->SetDate(m_date);
}

void TycDateEditBase::MakeHint()
{
    m_hintPanel = new QWidget(this);
    m_hintPanel->setObjectName(QStringLiteral("pnlDateHint"));
    auto *icon = new QLabel(m_hintPanel);
    const int side = style()->pixelMetric(QStyle::PM_SmallIconSize, nullptr, this);
    icon->setPixmap(style()->standardIcon(QStyle::SP_MessageBoxWarning, nullptr, this).pixmap(side, side));
    icon->setAlignment(Qt::AlignTop);
    m_hintText = new QLabel(m_hintPanel);
    m_hintText->setObjectName(QStringLiteral("lblDateHint"));
    m_hintText->setWordWrap(true);
    m_hintText->setTextFormat(Qt::PlainText);
    auto *layout = new QHBoxLayout(m_hintPanel);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(4);
    layout->addWidget(icon, 0, Qt::AlignTop);
    layout->addWidget(m_hintText, 1);
    m_hintPanel->hide();
}

// HintText reads the state of the box, so the text is made at the moment the box reports it. The
// same words go to the tooltip and the accessible description; with false all of them become
// empty.
void TycDateEditBase::ShowHint(bool unread)
{
    const QString hint = unread ? HintText() : QString();
    m_hintText->setText(hint);
    m_hintPanel->setVisible(unread);
    if (m_dateBox) {
        m_dateBox->setToolTip(hint);
        m_dateBox->setAccessibleDescription(hint);
    }
    if (unread)
        MakeRoomForHint();
}

// A small dialog (Go to Date, a date question) is laid out without the hint:
// shown, its lines would be cut off. The window grows until the hint reads
// whole, never shrinks, and a window already large enough is left alone.
void TycDateEditBase::MakeRoomForHint()
{
    QWidget *top = window();
    QLayout *layout = top == this ? nullptr : top->layout();
    if (!layout)
        return;
    // Showing the hint has just changed what the layout needs, so it is recalculated before sizes
    // are read.
    layout->activate();
    const int width = std::max(top->width(), top->sizeHint().width());
    // The hint wraps, so its height depends on the width. A window of 200 x 80 with a preferred
    // width of 240 that needs a height of 110 there becomes 240 x 110.
    const int height = layout->hasHeightForWidth() ? layout->totalHeightForWidth(width) : top->sizeHint().height();
    if (width > top->width() || height > top->height())
        top->resize(width, std::max(height, top->height()));
}

// What stays, and a form that would be read or the range the box takes, in
// the form the box shows.
QString TycDateEditBase::HintText() const
{
    // True only when there is a date box, which is why the branches below may read its limits
    // without a further test.
    const bool outOfRange = m_dateBox && m_dateBox->UnreadIsOutOfRange();
    const QString why = outOfRange ? tr("Out of range") : tr("Not read as a date");
    const QString kept = IsEmptyDate() ? tr("%1; no date is kept.").arg(why)
                                       : tr("%1; %2 is kept.").arg(why, TycDateText::Format(m_date));
    const QString how = outOfRange ? tr("Type a date between %1 and %2.")
                                         .arg(TycDateText::Format(m_dateBox->MinDate()),
                                              TycDateText::Format(m_dateBox->MaxDate()))
                                   : tr("Type it as %1, e.g. %2.").arg(TycDateText::ShortFormat(), TycDateText::Example());
    return kept + u' ' + how;
}

// --- the calendar list ----------------------------------------------------------

void TycDateEditBase::SetAllowSelectCalendar(bool allow)
{
    m_allowSelectCalendar = allow;
    UpdateCalendarCombo();
}

void TycDateEditBase::UpdateCalendarCombo()
{
    const IycCalendarStore *store = Store();
    // With a single calendar there is nothing to switch to, so the list is left out or taken away.
    const bool wanted = m_allowSelectCalendar && store
                        && store->GetCalendarIDs(TCalendarListKind::Available).size() > 1;
    if (!wanted) {
        if (m_calendarCombo)
            m_layout->removeWidget(m_calendarCombo);
        Discard(m_calendarCombo);
        return;
    }
    if (!m_calendarCombo) {
        m_calendarCombo = new TycDBColorImageComboBox(this);
        m_calendarCombo->setObjectName(QStringLiteral("cbCalendar"));
        m_calendarCombo->setFixedWidth(m_calendarListWidth);
        m_layout->addWidget(m_calendarCombo);
        // Filled when the list is made and before it is connected; later calls only bring the
        // selected calendar up to date.
        FillCalendarCombo();
        connect(m_calendarCombo, &QComboBox::activated, this, &TycDateEditBase::PersonChoseCalendar);
        ApplyReadOnly();
    }
    SyncCalendarCombo();
}

void TycDateEditBase::FillCalendarCombo()
{
    const IycCalendarStore *store = Store();
    YC_ASSERT(store != nullptr);
    const QSignalBlocker silent(m_calendarCombo);
    m_calendarCombo->Properties()->ClearItems();
    for (int id : store->GetCalendarIDs(TCalendarListKind::Available))
        m_calendarCombo->Properties()->AddItem(TycImageComboBoxItem{store->GetCalendarName(id), id, 0, -1});
    m_calendarCombo->SetEditValue(m_calendarID);
}

void TycDateEditBase::PersonChoseCalendar()
{
    // The list already shows the person's pick, so CalendarChanged puts it back to m_calendarID.
    if (PartsReadOnly()) {
        CalendarChanged();
        return;
    }
    SetCalendar(m_calendarCombo->EditValue().toInt());
}

void TycDateEditBase::SetCalendarListWidth(int width)
{
    m_calendarListWidth = width;
    if (m_calendarCombo)
        m_calendarCombo->setFixedWidth(width);
}

// --- looks and buttons -------------------------------------------------------------

void TycDateEditBase::SetDateButtons(TycDateButtons buttons)
{
    // Kept for later parts too: a new date box gets the buttons in BuildDatePart, the panel at its
    // next Open.
    m_dateButtons = buttons;
    if (m_dateBox)
        m_dateBox->SetDateButtons(buttons);
}

void TycDateEditBase::SetHotTrackUltraFlatStyle(bool hotTrack)
{
    m_hotTrackUltraFlat = hotTrack;
    for (QWidget *part : {static_cast<QWidget *>(m_dateBox), static_cast<QWidget *>(m_popupText)})
        if (part)
            part->setAttribute(Qt::WA_Hover, hotTrack);
}

void TycDateEditBase::SetReadOnly(bool readOnly)
{
    m_readOnly = readOnly;
    ApplyReadOnly();
}

// Passes the current state on to the parts that exist. PartsReadOnly can be overridden, and the
// parts do not ask it by themselves, so this has to be called whenever its answer changes or a
// part is made.
void TycDateEditBase::ApplyReadOnly()
{
    const bool readOnly = PartsReadOnly();
    if (m_dateBox)
        m_dateBox->SetBoxReadOnly(readOnly);
    if (m_popupText) {
        TUIUtils::SetEditReadOnly(m_popupText, true); // never typed into: button-face colour
        m_popupText->SetDropDownEnabled(!readOnly);
    }
    if (m_calendarCombo)
        m_calendarCombo->setEnabled(!readOnly);
}
