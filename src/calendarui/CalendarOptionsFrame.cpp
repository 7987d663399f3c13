/*
 * Moves calendar settings between the options stores and the widgets of an options page.
 * LoadOptions fills the widgets and remembers what they showed, CheckBeforeLeave refuses unusable
 * working hours, and SaveOptions writes back and reports which kinds of options changed. The
 * remembered values let saving tell a user's choice from a value the page could only show in
 * another form. LoadOptions must therefore run before SaveOptions. Part of the settings belongs to
 * the open data file and is left alone when there is none.
 */
#include "CalendarOptionsFrame.h"

#include "ui_CalendarOptionsFrame.h"

#include "CalendarMgr.h"
#include "EventTaskUtils.h"
#include "HeCalendarUtils.h"
#include "images/ImagesStore.h"
#include "util/ycDateUtils.h"
#include "util/ycException.h"
#include "ycFileOptions.h"
#include "util/ycMsgBox.h"
#include "ycOptions.h"

#include <QLineEdit>
#include <QListWidget>
#include <QSignalBlocker>
#include <algorithm>

namespace {

// The lists of the page start with Sunday, as the work-week box of most
// calendars does; their items carry the weekday number, 1 Monday .. 7 Sunday.
constexpr int SundayFirst[7] = {7, 1, 2, 3, 4, 5, 6};

// Gives -1 when no item carries the value; callers turn that into a fallback row.
int IndexOfData(const QComboBox *box, int value)
{
    return box->findData(value);
}

// The time of day of the text, or NullDate when it is no time.
TDateTime ParseTimeText(const QString &text)
{
    return TEventTaskUtils::StrToTimeOrDefault(text, false, {}, NullDate);
}

} // namespace

TCalendarOptionsFrame::TCalendarOptionsFrame(QWidget *parent)
    : TOptionsBaseFrame(parent)
    , m_ui(std::make_unique<Ui::CalendarOptionsFrame>())
{
    m_ui->setupUi(this);
    setObjectName(QStringLiteral("CalendarOptionsFrame"));
    for (int day : SundayFirst) {
        auto *item = new QListWidgetItem(TCalendarUtils::GetDayName(day), m_ui->clbWorkdays);
        // The weekday number travels with the item, so loading and saving do not depend on the row
        // order.
        item->setData(Qt::UserRole, day);
        item->setFlags(Qt::ItemIsEnabled | Qt::ItemIsUserCheckable | Qt::ItemIsSelectable);
        item->setCheckState(Qt::Unchecked);
        m_ui->cbFirstDayOfWeek->addItem(TCalendarUtils::GetDayName(day), day);
    }
    // Seven rows exactly, no scrolling.
    const int rowHeight = m_ui->clbWorkdays->sizeHintForRow(0);
    // Seven rows plus the frame at top and bottom and two spare pixels: rows of 18 with a frame of
    // 1 give 126 + 2 + 2 = 130.
    m_ui->clbWorkdays->setFixedHeight(rowHeight * 7 + 2 * m_ui->clbWorkdays->frameWidth() + 2);
    TTextItemList rules;
    THeCalendarUtils::FillFirstWeekOfYearStrings(rules);
    for (const TTextItem &rule : rules)
        m_ui->cbFirstWeekOfYear->addItem(rule.text, rule.value);
    QStringList times;
    TEventTaskUtils::FillTimeOfDayStrings(times);
    m_ui->cbWorkStart->addItems(times);
    m_ui->cbWorkFinish->addItems(times);
    // The activated signal comes from the user only, and also when the row already shown is picked
    // again. That is how choosing the displayed rule on purpose is told from leaving it alone.
    connect(m_ui->cbFirstWeekOfYear, &QComboBox::activated, this, [this]() { m_firstWeekChosen = true; });
    connect(m_ui->cbUseSpareCalendar, &QCheckBox::clicked, this, &TCalendarOptionsFrame::UpdateCalendarListEnabled);
    connect(m_ui->cbUseSpareCalendar, &QCheckBox::toggled, this, &TCalendarOptionsFrame::UpdateCalendarListEnabled);
}

// Placed here because the generated Ui class is complete only in this file, and unique_ptr needs
// that to delete it.
TCalendarOptionsFrame::~TCalendarOptionsFrame() = default;

int TCalendarOptionsFrame::GetImageIndex() const
{
    return TImagesStore::CalendarImageIndex();
}

void TCalendarOptionsFrame::LoadOptions()
{
    const TOptions &options = TOptions::Instance();
    const quint8 workdays = options.GetWorkdays();
    for (int i = 0; i < m_ui->clbWorkdays->count(); ++i) {
        QListWidgetItem *item = m_ui->clbWorkdays->item(i);
        const int day = item->data(Qt::UserRole).toInt();
        // Bit n stands for weekday n, with bit 0 unused. Monday to Friday is 2 + 4 + 8 + 16 + 32 =
        // 62.
        item->setCheckState(workdays & (1u << day) ? Qt::Checked : Qt::Unchecked);
    }
    // A stored day that matches no item falls back to row 0, Sunday.
    m_ui->cbFirstDayOfWeek->setCurrentIndex(std::max(0, IndexOfData(m_ui->cbFirstDayOfWeek, options.GetFirstDayOfWeek())));
    // The rule in force, the locale's for a stored 0, as the calendar uses it.
    m_loadedFirstWeekIndex = std::max(0, IndexOfData(m_ui->cbFirstWeekOfYear, options.GetFirstWeekOfYear()));
    m_ui->cbFirstWeekOfYear->setCurrentIndex(m_loadedFirstWeekIndex);
    m_firstWeekChosen = false;
    m_ui->cbWorkStart->setCurrentText(TDateUtils::FormatShortTime(QTimeToDateTime(options.GetWorkStart())));
    m_ui->cbWorkFinish->setCurrentText(TDateUtils::FormatShortTime(QTimeToDateTime(options.GetWorkFinish())));

    TFileOptions &fileOptions = TFileOptions::Instance();
    const bool fileOpen = fileOptions.IsFileOpen();
    m_ui->gbToday->setEnabled(fileOpen);
    if (fileOpen) {
        const TGeneralFileOptions &general = fileOptions.GetGeneralFileOptions();
        m_ui->edtShowDaysInToday->setValue(general.ShowDaysInToday); // kept within 1-100 by the box
        m_ui->cbShowNoEndTimeTaskInTodayTaskView->setChecked(general.ShowNoEndTimeTaskInTodayTaskView);
    }
    // Read back from the box after it has limited the value. A stored 150 shows as 100, and 100 is
    // what SaveOptions compares with.
    m_loadedShowDays = m_ui->edtShowDaysInToday->value();

    m_ui->glAdvanced->setVisible(options.GetAllowUseAllCalendars());
    // Empties the list first, so loading again does not double the entries.
    m_ui->cbCalendarList->clear();
    // The data file's calendars; none without a file.
    TEventTaskListItems calendars;
    // The manager may be absent, and without a default calendar the list stays empty too, which
    // disables the spare calendar choice below.
    if (const TCalendarMgr *mgr = TCalendarMgr::Instance(false); mgr && mgr->GetDefaultCalendar())
        TEventTaskUtils::FillCalendarStrings(calendars, false);
    for (const TEventTaskListItem &calendar : calendars)
        m_ui->cbCalendarList->addItem(calendar.text, calendar.value);
    // The options keep the calendar's GUID while the rows carry its ID, so the stored one is
    // looked up in the manager first. If it is not found, the first row is preselected.
    int spareIndex = -1;
    if (options.HasSpareCalendar()) {
        if (const TCalendarMgr *mgr = TCalendarMgr::Instance(false))
            if (const TCalendar *spare = mgr->FindByGUID(options.GetSpareCalendarGUID()))
                spareIndex = IndexOfData(m_ui->cbCalendarList, spare->GetID());
    }
    m_ui->cbCalendarList->setCurrentIndex(spareIndex >= 0 ? spareIndex : (calendars.isEmpty() ? -1 : 0));
    {
        // Holds back the toggled signal while loading; the explicit call at the end sets the
        // list's state once, after everything it depends on is known.
        const QSignalBlocker blocker(m_ui->cbUseSpareCalendar);
        m_ui->cbUseSpareCalendar->setChecked(options.HasSpareCalendar());
    }
    m_ui->cbUseSpareCalendar->setEnabled(!calendars.isEmpty());
    UpdateCalendarListEnabled();
}

void TCalendarOptionsFrame::UpdateCalendarListEnabled()
{
    m_ui->cbCalendarList->setEnabled(m_ui->cbUseSpareCalendar->isChecked() && m_ui->cbCalendarList->count() > 0);
}

// Brings the page to the front before the message, so the user sees the box that is meant. The
// result is false in each case, which lets CheckBeforeLeave return the call directly.
bool TCalendarOptionsFrame::RefuseLeaving(const TShowOptionsPage &showPage, const QString &message, QComboBox *box)
{
    if (showPage)
        showPage(this);
    TMsgBoxUtils::ShowInfo(message, this);
    box->setFocus();
    if (QLineEdit *edit = box->lineEdit())
        edit->selectAll();
    return false;
}

// Checks the format of both times before comparing them, so a null date never enters the
// comparison. Hours that run past midnight, such as 22:00 to 6:00, are refused because both times
// count within one day.
bool TCalendarOptionsFrame::CheckBeforeLeave(const TShowOptionsPage &showPage)
{
    const TDateTime start = ParseTimeText(m_ui->cbWorkStart->currentText());
    if (TDateUtils::IsNullDate(start))
        return RefuseLeaving(showPage, tr("Invalid time format."), m_ui->cbWorkStart);
    const TDateTime finish = ParseTimeText(m_ui->cbWorkFinish->currentText());
    if (TDateUtils::IsNullDate(finish))
        return RefuseLeaving(showPage, tr("Invalid time format."), m_ui->cbWorkFinish);
    // A working day has a length: equal times are refused too.
    if (finish <= start || TDateUtils::SameTime(start, finish))
        return RefuseLeaving(showPage, tr("Start time cannot be later than end time."), m_ui->cbWorkStart);
    return true;
}

quint8 TCalendarOptionsFrame::CheckedWorkdays() const
{
    quint8 workdays = 0;
    for (int i = 0; i < m_ui->clbWorkdays->count(); ++i) {
        const QListWidgetItem *item = m_ui->clbWorkdays->item(i);
        // Builds the same bit layout that LoadOptions reads; no checked day gives 0.
        if (item->checkState() == Qt::Checked)
            workdays |= quint8(1u << item->data(Qt::UserRole).toInt());
    }
    return workdays;
}

// A stored rule 0 means the locale's rule and has no item of its own; the
// page shows the rule it resolves to. Left untouched it stays 0, so the
// weeks keep following the locale rather than the rule it had that day.
int TCalendarOptionsFrame::FirstWeekRuleToSave() const
{
    // The index comparison also catches a row changed by code, for which activated is not sent.
    const bool touched = m_firstWeekChosen || m_ui->cbFirstWeekOfYear->currentIndex() != m_loadedFirstWeekIndex;
    // Returns the raw setting, where 0 can still appear, and not the resolved rule that
    // GetFirstWeekOfYear supplies for display.
    if (!touched)
        return TOptions::Instance().GetFirstWeekOfYearSetting();
    return m_ui->cbFirstWeekOfYear->currentData().toInt();
}

// The calendar list is empty without an open data file; the stored spare
// calendar is then out of reach and stays as it is, as it does when the
// language hides the choice.
bool TCalendarOptionsFrame::MayChangeSpareCalendar() const
{
    return TOptions::Instance().GetAllowUseAllCalendars() && m_ui->cbCalendarList->count() > 0;
}

// A null QUuid means no spare calendar. It is returned when the box is unchecked, no row is
// current, or the calendar is no longer found.
QUuid TCalendarOptionsFrame::SpareCalendarToSave() const
{
    if (!m_ui->cbUseSpareCalendar->isChecked() || m_ui->cbCalendarList->currentIndex() < 0)
        return {};
    const TCalendarMgr *mgr = TCalendarMgr::Instance(false);
    const TCalendar *calendar = mgr ? mgr->FindByID(m_ui->cbCalendarList->currentData().toInt()) : nullptr;
    return calendar ? calendar->GetCalendarGUID() : QUuid();
}

// Reads and checks the input first, then works out what changed, and writes last. Times that
// cannot be read throw before any setting is touched.
TOptionsChangeKinds TCalendarOptionsFrame::SaveOptions()
{
    TOptions &options = TOptions::Instance();
    const TDateTime start = ParseTimeText(m_ui->cbWorkStart->currentText());
    const TDateTime finish = ParseTimeText(m_ui->cbWorkFinish->currentText());
    if (TDateUtils::IsNullDate(start) || TDateUtils::IsNullDate(finish))
        throw Exception(tr("Invalid time format."));
    const quint8 workdays = CheckedWorkdays();
    const int firstDay = m_ui->cbFirstDayOfWeek->currentData().toInt();
    const int firstWeekRule = FirstWeekRuleToSave();
    const bool saveSpare = MayChangeSpareCalendar();
    // When the choice is out of reach the stored GUID stands in, so the comparison below sees no
    // change.
    const QUuid spare = saveSpare ? SpareCalendarToSave() : options.GetSpareCalendarGUID();

    TOptionsChangeKinds kinds = 0;
    // Has to come before the setters, since afterwards each value would equal the stored one and
    // no change would be reported.
    if (workdays != options.GetWorkdays() || firstDay != options.GetFirstDayOfWeek()
        || firstWeekRule != options.GetFirstWeekOfYearSetting()
        || !TDateUtils::SameTime(start, QTimeToDateTime(options.GetWorkStart()))
        || !TDateUtils::SameTime(finish, QTimeToDateTime(options.GetWorkFinish()))
        || spare != options.GetSpareCalendarGUID())
        kinds |= ockCalendar;

    TFileOptions &fileOptions = TFileOptions::Instance();
    const bool fileOpen = fileOptions.IsFileOpen();
    if (fileOpen) {
        TGeneralFileOptions &general = fileOptions.GetGeneralFileOptions();
        const int shownDays = m_ui->edtShowDaysInToday->value();
        // An untouched count keeps the stored number: 150 shown as 100 stays 150. Once the user
        // changes it to 50, 50 is saved.
        const qint32 days = shownDays == m_loadedShowDays ? general.ShowDaysInToday : shownDays;
        const bool noEndTime = m_ui->cbShowNoEndTimeTaskInTodayTaskView->isChecked();
        if (days != general.ShowDaysInToday || noEndTime != general.ShowNoEndTimeTaskInTodayTaskView)
            kinds |= ockToday;
        // The reference points at the file's own options, so these assignments are what the
        // following Save writes.
        general.ShowDaysInToday = days;
        general.ShowNoEndTimeTaskInTodayTaskView = noEndTime;
        fileOptions.Save();
        // Moves the baseline along with the save. Otherwise, after changing 100 to 50 and saving,
        // going back to 100 would look untouched and keep 50.
        m_loadedShowDays = shownDays;
    }

    options.SetWorkdays(workdays);
    options.SetFirstDayOfWeek(firstDay);
    options.SetFirstWeekOfYear(firstWeekRule);
    options.SetWorkStart(DateTimeToQTime(start));
    options.SetWorkFinish(DateTimeToQTime(finish));
    // Skipped when the user had no choice to make, so the stored spare calendar survives a save
    // without a data file.
    if (saveSpare)
        options.SetSpareCalendarGUID(spare);
    return kinds;
}
