/*
 * Shows a scheduler as a work page, with date labels in the caption band, two context menus and an
 * optional task pane. Most changes of view or date pass through SetViewKindAndDate, which sets the
 * view type, the days and the time selection on the scheduler. The scheduler's signals come back
 * to load the rows of the shown range, rewrite the captions, filter the task pane and tell the
 * listeners. The scheduler itself holds the current view kind and selection; the page reads them
 * back and keeps no copy.
 */
#include "CalendarForm.h"

#include "CalendarEditors.h"
#include "CalendarGotoDateForm.h"
#include "CalendarMgr.h"
#include "HeCalendarUtils.h"
#include "HeCxSchedulerStorage.h"
#include "widgets/YcPanel.h"
#include "scheduler/Scheduler.h"
#include "scheduler/SchedulerStorage.h"
#include "util/ycDateUtils.h"
#include "util/ycException.h"
#include "ycFileOptions.h"
#include "util/ycFormat.h"
#include "ycOptions.h"
#include "ycOptionsNotification.h"

#include <QAction>
#include <QFontDatabase>
#include <QLabel>
#include <QMenu>
#include <QVBoxLayout>

namespace {

constexpr int CaptionBandHeight = 41;
constexpr int CaptionMargin = 8;

TSchedulerViewType ViewTypeOf(TCalendarViewKind kind)
{
    switch (kind) {
    case cvkWeek: return TSchedulerViewType::Week;
    case cvkMonth: return TSchedulerViewType::Month;
    default: return TSchedulerViewType::Day;
    }
}

TDateTime DateOf(TDateTime value)
{
    return TDateUtils::DateOf(value);
}

} // namespace

TCalendarForm::TCalendarForm(QWidget *parent) : TWorkPageBaseForm(parent)
{
    setObjectName(QStringLiteral("CalendarForm"));
    m_scheduler = new TScheduler(ClientArea());
    m_scheduler->setObjectName(QStringLiteral("schdlrMain"));
    auto *layout = new QVBoxLayout(ClientArea());
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_scheduler);
    BuildCaptionBand();
    BuildMenus();
    // The page itself is the key of this registration, and the destructor removes it by the same
    // key.
    TOptionsNotificationMgr::Instance().AddListener(this, [this](quint8 kinds) { OptionsChanged(kinds); });
    ApplyOptions();
    // The service is empty when nobody registered one. m_taskPane then stays null, which is why
    // each use of it is tested.
    if (const auto &create = TCalendarEditors::CreateTaskPane())
        m_taskPane = create(this);
    if (m_taskPane)
        m_scheduler->SetControlBoxWidget(m_taskPane->Widget());
    UpdateTaskPaneVisible();
    SetCaption(tr("Calendar"));
    m_adapter = std::make_unique<THeCxSchedulerStorage>();
    m_scheduler->SetStorage(m_adapter->Storage());
    // Connected before the first view is chosen below, so signals raised by that choice already
    // reach the page. The adapter must exist by now, as DateNavigatorSelectionChanged loads
    // through it.
    ConnectScheduler();
    // Without an open file there is no stored kind and the day view is used. A stored number
    // outside cvkDay to cvkMonth also falls back to it, and the cast is made only after that
    // check.
    const int stored = TFileOptions::Instance().IsFileOpen()
                           ? TFileOptions::Instance().GetGeneralFileOptions().CalendarViewKind
                           : int(cvkDay);
    SetViewKindAndDate(stored >= cvkDay && stored <= cvkMonth ? TCalendarViewKind(stored) : cvkDay, Today());
    UpdateActions();
}

TCalendarForm::~TCalendarForm()
{
    // Removed first, so no options notice reaches a page that is being taken apart.
    TOptionsNotificationMgr::Instance().RemoveListener(this);
    SaveViewKind();
    // m_adapter, which supplied the storage, is destroyed as a member before the QWidget base
    // deletes the scheduler as a child. Without this line the scheduler would outlive the storage
    // it points to.
    m_scheduler->SetStorage(nullptr);
}

void TCalendarForm::BuildCaptionBand()
{
    CaptionPanel()->setFixedHeight(CaptionBandHeight);
    QFont font = QFontDatabase::systemFont(QFontDatabase::GeneralFont);
    // The labels are in no layout: PlaceCaptionLabels positions them by hand, and must run after
    // each change of their text or of the band's size.
    auto label = [&](const char *name) {
        auto *l = new QLabel(CaptionPanel());
        l->setObjectName(QString::fromLatin1(name));
        l->setFont(font);
        QPalette palette = l->palette();
        palette.setColor(QPalette::WindowText, Qt::white);
        l->setPalette(palette);
        return l;
    };
    m_lblWeekYearMonthDayInfo = label("lblWeekYearMonthDayInfo");
    m_lblWeekNumDayNumInfo = label("lblWeekNumDayNumInfo");
    m_lblGregorianDateRangeInfo = label("lblGregorianDateRangeInfo");
    m_lblGregorianDateRangeInfo->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    m_lblSpareCalendarDateRangeInfo = label("lblSpareCalendarDateRangeInfo");
    m_lblSpareCalendarDateRangeInfo->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
}

QAction *TCalendarForm::AddAction(QMenu *menu, const char *name, const QString &caption, void (TCalendarForm::*slot)())
{
    auto *action = new QAction(caption, this);
    // This name is the key by which Action finds the entry, so it must be unique within the page.
    action->setObjectName(QString::fromLatin1(name));
    connect(action, &QAction::triggered, this, slot);
    menu->addAction(action);
    return action;
}

void TCalendarForm::BuildMenus()
{
    m_pmContent = new QMenu(this);
    m_pmContent->setObjectName(QStringLiteral("pmContent"));
    AddAction(m_pmContent, "actNewEvent", tr("New Event"), &TCalendarForm::NewEvent);
    AddAction(m_pmContent, "actNewWholeDayEvent", tr("New All Day Event"), &TCalendarForm::NewAllDayEvent);
    AddAction(m_pmContent, "actNewRecurrenceEvent", tr("New Recurring Event"), &TCalendarForm::NewRecurringEvent);
    AddAction(m_pmContent, "actNewTask", tr("New Task"), &TCalendarForm::NewTask);
    AddAction(m_pmContent, "actNewDiary", tr("New Diary"), &TCalendarForm::NewDiary);
    m_pmContent->addSeparator();
    AddAction(m_pmContent, "actToday", tr("Today"), &TCalendarForm::GotoToday);
    AddAction(m_pmContent, "actGotoDate", tr("Go to Date..."), &TCalendarForm::GotoDateDialog);
    AddAction(m_pmContent, "actGotoThisDay", tr("Go to This Day"), &TCalendarForm::GotoThisDay);
    m_pmEvent = new QMenu(this);
    m_pmEvent->setObjectName(QStringLiteral("pmEvent"));
    AddAction(m_pmEvent, "actEventOpen", tr("Open"), &TCalendarForm::OpenSelected);
    AddAction(m_pmEvent, "actEventOpenSeries", tr("Edit Series"), &TCalendarForm::OpenSeries);
    AddAction(m_pmEvent, "actEventDelete", tr("Delete"), &TCalendarForm::DeleteSelected);
    connect(m_pmContent, &QMenu::aboutToShow, this, &TCalendarForm::ContentMenuPopup);
    connect(m_pmEvent, &QMenu::aboutToShow, this, &TCalendarForm::EventMenuPopup);
    m_scheduler->SetContentMenu(m_pmContent);
    m_scheduler->SetEventMenu(m_pmEvent);
}

QAction *TCalendarForm::Action(const QString &objectName) const
{
    // Gives null for a name that no action carries.
    return findChild<QAction *>(objectName);
}

void TCalendarForm::ConnectScheduler()
{
    connect(m_scheduler, &TScheduler::DateNavigatorSelectionChanged, this, &TCalendarForm::DateNavigatorSelectionChanged);
    connect(m_scheduler, &TScheduler::TimeSelectionChanged, this, &TCalendarForm::UpdateDayInfoCaption);
    connect(m_scheduler, &TScheduler::ViewTypeChanged, this, &TCalendarForm::NotifyViewKindChanged);
    connect(m_scheduler, &TScheduler::SelectionChanged, this, &TCalendarForm::UpdateActions);
    connect(m_scheduler, &TScheduler::BeforeEditing, this, &TCalendarForm::BeforeEditing);
    connect(m_scheduler, &TScheduler::AfterEditing, this, &TCalendarForm::AfterEditing);
    connect(m_scheduler, &TScheduler::DeleteRequested, this, &TCalendarForm::DeleteSelected);
}

void TCalendarForm::showEvent(QShowEvent *event)
{
    TWorkPageBaseForm::showEvent(event);
    // Only the first show applies the view kind again. Doing it on each show would replace the
    // selected days by the first of them and reset the selected time.
    if (m_shown)
        return;
    m_shown = true;
    SetViewKind(GetViewKind());
}

void TCalendarForm::resizeEvent(QResizeEvent *event)
{
    TWorkPageBaseForm::resizeEvent(event);
    PlaceCaptionLabels();
}

// --- view kinds ---

TCalendarViewKind TCalendarForm::GetViewKind() const
{
    switch (m_scheduler->ViewType()) {
    case TSchedulerViewType::Month: return cvkMonth;
    case TSchedulerViewType::Week: return cvkWeek;
    default: return cvkDay;
    }
}

// The page's one way to set kind and date together. Whatever range was selected before, afterwards
// a single day is selected.
void TCalendarForm::SetViewKindAndDate(TCalendarViewKind kind, TDateTime date)
{
    // The asked day is joined with the time of day of the coming half hour. If NextHalfHour gives
    // 14:30, the day view selects 14:30 to 15:00 on that day. TimeOf drops the date part, so a
    // half hour that falls on the next midnight becomes 00:00 of the asked day, not of the day
    // after.
    const TDateTime at = DateOf(date) + TDateUtils::TimeOf(TDateUtils::NextHalfHour());
    const qint64 day = SplitDateTime(at).day;
    m_scheduler->SetViewType(ViewTypeOf(kind));
    m_scheduler->SelectDays(day, day);
    if (kind == cvkDay)
        m_scheduler->SetTimeSelection(at, at + 30 * OneMinute);
    else
        m_scheduler->SetTimeSelection(date, date);
    // Called directly, so the day caption is right even if the scheduler saw no change to report.
    UpdateDayInfoCaption();
}

void TCalendarForm::SetViewKind(TCalendarViewKind kind)
{
    // Keeps the day on which the selection starts: a selection from the 3rd to the 7th becomes the
    // 3rd in the new view.
    SetViewKindAndDate(kind, DateOf(m_scheduler->SelStart()));
}

void TCalendarForm::GotoToday()
{
    SetViewKindAndDate(GetViewKind(), Today());
}

void TCalendarForm::GotoThisDay()
{
    SetViewKindAndDate(cvkDay, DateOf(m_scheduler->SelStart()));
}

void TCalendarForm::GotoDateDialog()
{
    TDateTime date = DateOf(m_scheduler->SelStart());
    TCalendarViewKind kind = GetViewKind();
    // The dialog starts from the current day and kind; when it returns false the page stays as it
    // is.
    if (TCalendarGotoDateForm::Execute(date, kind, this))
        SetViewKindAndDate(kind, date);
}

// Adding the same listener twice breaks the assertion, as it would be told of each change twice.
// The list does not own its listeners.
void TCalendarForm::AddViewListener(ICalendarViewListener *listener)
{
    YC_ASSERT(!m_listeners.contains(listener));
    m_listeners.append(listener);
}

void TCalendarForm::NotifyViewKindChanged()
{
    // Read from the scheduler, so a change that began there is reported like one made through this
    // page. A listener must not add another during the call, since appending can move the list
    // under the loop.
    const TCalendarViewKind kind = GetViewKind();
    for (ICalendarViewListener *listener : m_listeners)
        listener->CalendarViewKindChanged(kind);
    UpdateActions();
}

void TCalendarForm::SaveViewKind()
{
    TFileOptions &options = TFileOptions::Instance();
    if (!options.IsFileOpen())
        return;
    options.GetGeneralFileOptions().CalendarViewKind = GetViewKind();
    // The destructor calls this method, and an exception leaving a destructor would end the
    // program, so a failed save becomes a warning.
    try {
        options.Save();
    } catch (const Exception &error) {
        // The page is going away with the window; the view kind is only a preference.
        qWarning("The calendar view kind was not saved: %s", qPrintable(error.Message()));
    }
}

void TCalendarForm::Refresh()
{
    TWorkPageBaseForm::Refresh();
    // Imports write rows without change notices: read the loaded months again.
    m_adapter->ReloadLoadedMonths();
    // Selects the start day again, after the months are read, so that view and captions work on
    // the new rows. The task pane is then filtered whether or not it depends on the selected days.
    SetViewKindAndDate(GetViewKind(), DateOf(m_scheduler->SelStart()));
    RefreshTaskPane();
}

// --- options ---

void TCalendarForm::ApplyOptions()
{
    const TOptions &o = TOptions::Instance();
    TSchedulerOptions options;
    // The rule in force, the locale's for a stored 0: the captions and the
    // options page take the same one, so all three show the same weeks.
    options.FirstWeekOfYear = o.GetFirstWeekOfYear();
    options.FirstDayOfWeek = o.GetFirstDayOfWeek();
    options.WorkDays = o.GetWorkdays();
    options.WorkStart = QTimeToDateTime(o.GetWorkStart());
    options.WorkFinish = QTimeToDateTime(o.GetWorkFinish());
    m_scheduler->SetOptions(options);
}

void TCalendarForm::OptionsChanged(quint8 kinds)
{
    // kinds is a set of bits, and one notice may carry several; without the calendar bit nothing
    // here changes.
    if (!(kinds & ockCalendar))
        return;
    ApplyOptions();
    UpdateDayInfoCaption();
    UpdateDateRangeCaption(TDateTime(m_scheduler->ShownDays().first()), TDateTime(m_scheduler->ShownDays().last()));
    SetViewKind(GetViewKind());
}

// --- the task pane ---

void TCalendarForm::UpdateTaskPaneVisible()
{
    // The order of the tests matters: the file's options are read only once a file is known to be
    // open.
    const bool show = m_taskPane && TFileOptions::Instance().IsFileOpen() &&
                      TFileOptions::Instance().GetGeneralFileOptions().ShowCalendarTaskPane;
    m_scheduler->SetControlBoxVisible(show);
}

// Both ends are inclusive and stand at midnight. Shown days 45000 to 45006 give 45000.0 and
// 45006.0, so a caller that wants the whole last day must count up to 45007.0. With no days shown,
// both are today.
void TCalendarForm::GetSelectedDays(TDateTime &first, TDateTime &last) const
{
    const QList<qint64> &days = m_scheduler->ShownDays();
    if (days.isEmpty()) {
        first = last = DateOf(Now());
        return;
    }
    first = TDateTime(days.first());
    last = TDateTime(days.last());
}

void TCalendarForm::RefreshTaskPane()
{
    if (m_taskPane)
        m_taskPane->Refilter();
}

// --- captions ---

void TCalendarForm::DateNavigatorSelectionChanged(TDateTime start, TDateTime finish)
{
    // Loads the rows of the new range before the task pane is filtered. The captions get the dates
    // without their times.
    m_adapter->LoadRange(start, finish);
    UpdateDateRangeCaption(DateOf(start), DateOf(finish));
    if (GetViewKind() == cvkDay)
        UpdateDayInfoCaption();
    if (m_taskPane && m_taskPane->DependsOnSelectedDays())
        m_taskPane->Refilter();
}

// Both labels describe the day on which the selection starts, even when several days are shown.
// New texts have new widths, hence the placing at the end.
void TCalendarForm::UpdateDayInfoCaption()
{
    const TDateTime day = DateOf(m_scheduler->SelStart());
    m_lblWeekYearMonthDayInfo->setText(THeCalendarUtils::GetDateTextWithSpareCalendar(day));
    m_lblWeekNumDayNumInfo->setText(THeCalendarUtils::GetWeekDayText(day));
    PlaceCaptionLabels();
}

namespace {

QString RangeText(const TCalendarArithmetic &calendar, TDateTime start, TDateTime finish)
{
    const QString a = calendar.DateToShortText(start);
    // Compares whole days, so 09:00 and 18:00 of one day give a single date instead of a range
    // from a day to itself.
    if (SplitDateTime(start).day == SplitDateTime(finish).day)
        return a;
    return FormatArgs(QStringLiteral("%0:s to %1:s"), a, calendar.DateToShortText(finish));
}

} // namespace

void TCalendarForm::UpdateDateRangeCaption(TDateTime start, TDateTime finish)
{
    TCalendarMgr *mgr = TCalendarMgr::Instance();
    const TCalendar *defaultCalendar = mgr->GetDefaultCalendar();
    // Without a default calendar the label is emptied, so no earlier range is left standing.
    const TCalendarArithmetic *gregorian = defaultCalendar ? defaultCalendar->GetCalendarArithmetic() : nullptr;
    m_lblGregorianDateRangeInfo->setText(gregorian ? RangeText(*gregorian, start, finish) : QString());
    const TCalendar *spare = mgr->GetSpareCalendar();
    const TCalendarArithmetic *arithmetic = spare ? spare->GetCalendarArithmetic() : nullptr;
    // Both ends must lie in the range the second calendar can express; if one does not, the label
    // is hidden and its old text is left unseen.
    const bool showSpare = arithmetic && arithmetic->IsInRange(start) && arithmetic->IsInRange(finish);
    if (showSpare)
        m_lblSpareCalendarDateRangeInfo->setText(arithmetic->DecorateWithName(RangeText(*arithmetic, start, finish)));
    m_lblSpareCalendarDateRangeInfo->setVisible(showSpare);
    // Must follow setVisible, because the placing depends on whether the second label is visible.
    PlaceCaptionLabels();
}

void TCalendarForm::PlaceCaptionLabels()
{
    const int bandHeight = CaptionPanel()->height();
    const int left = GetCaptionTextWidth() + CaptionMargin;
    // Sizes come first: the line height and the right-aligned positions below are taken from them.
    for (QLabel *label : {m_lblWeekYearMonthDayInfo, m_lblWeekNumDayNumInfo, m_lblGregorianDateRangeInfo,
                          m_lblSpareCalendarDateRangeInfo})
        label->adjustSize();
    const int lineHeight = m_lblWeekYearMonthDayInfo->height();
    // Centres two lines in the band: with a band of 41 and lines of 16, (41 - 32) / 2 gives 4, so
    // the lines start at 4 and 20. With lines of 24 the result would be negative, and max keeps
    // the first line at 0.
    const int top = std::max(0, (bandHeight - 2 * lineHeight) / 2);
    m_lblWeekYearMonthDayInfo->move(left, top);
    m_lblWeekNumDayNumInfo->move(left, top + lineHeight);
    const int right = CaptionPanel()->width() - CaptionMargin;
    // Two lines at the right when the second calendar is shown, otherwise one line centred in the
    // band. isVisible is also false while the page is not on screen, so a placing made in the
    // constructor takes the one-line form; the first showEvent places the labels again through
    // SetViewKind.
    if (m_lblSpareCalendarDateRangeInfo->isVisible()) {
        m_lblGregorianDateRangeInfo->move(right - m_lblGregorianDateRangeInfo->width(), top);
        m_lblSpareCalendarDateRangeInfo->move(right - m_lblSpareCalendarDateRangeInfo->width(), top + lineHeight);
    } else {
        m_lblGregorianDateRangeInfo->move(right - m_lblGregorianDateRangeInfo->width(),
                                          (bandHeight - m_lblGregorianDateRangeInfo->height()) / 2);
    }
}
