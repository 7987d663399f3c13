/*
 * Builds and refreshes a work page that sets an event list beside a task list, under a caption
 * band showing the current date. The parts share m_today: Refresh sets it, the captions are
 * written from it and two of the record initialisers read it. The New commands go through
 * NewInfoInRoot, which asks for an editor on a record in the root folder of its type, in some
 * cases with a callback that prepares the record. Option changes come in through a listener tied
 * to this page, which the destructor has to remove.
 */
#include "TodayForm.h"

#include "Diary.h"
#include "editors/EditInfoBaseForm.h"
#include "EventRecord.h"
#include "HeCalendarUtils.h"
#include "LinkLabel.h"
#include "RecurrenceInfo.h"
#include "TaskRecord.h"
#include "TodayEventTaskViewFrames.h"
#include "WorkPage.h"
#include "widgets/YcPanel.h"
#include "util/ycDateUtils.h"
#include "util/ycException.h"
#include "ycInfoClass.h"
#include "ycInfoTypes.h"
#include "ycOptionsNotification.h"

#include <QFontDatabase>
#include <QHBoxLayout>
#include <QLabel>
#include <QTimer>
#include <QVBoxLayout>

namespace {

constexpr int CaptionBandHeight = 41;
constexpr int CaptionMargin = 8;
constexpr int ListCaptionHeight = 24;

// The root folder is looked up from the type ID at each call, so one helper serves events, tasks
// and diaries. NewEvent and NewDiary pass an empty init because they have nothing to prepare.
void NewInfoInRoot(const TInfoClass &infoClass, const TEditInfoBaseForm::TInitCallback &init)
{
    const int root = TInfoTypeMgr::Instance().GetRootFolderID(infoClass.GetInfoTypeID());
    TEditInfoBaseForm::NewInfo(infoClass, init, root);
}

// The palette is copied, changed and set back, because palette() gives a read-only reference.
// WindowText colours plain text and Link colours hyperlinks in rich text, so both are set to keep
// either kind white.
QLabel *WhiteLabel(QWidget *parent, const char *name)
{
    auto *label = new QLabel(parent);
    label->setObjectName(QString::fromLatin1(name));
    QPalette palette = label->palette();
    palette.setColor(QPalette::WindowText, Qt::white);
    palette.setColor(QPalette::Link, Qt::white);
    label->setPalette(palette);
    return label;
}

} // namespace

TTodayForm::TTodayForm(QWidget *parent) : TWorkPageBaseForm(parent)
{
    setObjectName(QStringLiteral("TodayForm"));
    SetCaption(tr("Today"));
    BuildCaptionBand();

    auto *layout = new QHBoxLayout(ClientArea());
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(1);
    m_pnlEvent = new QWidget(ClientArea());
    m_pnlEvent->setObjectName(QStringLiteral("pnlEvent"));
    m_pnlTask = new QWidget(ClientArea());
    m_pnlTask->setObjectName(QStringLiteral("pnlTask"));
    layout->addWidget(m_pnlEvent);
    layout->addWidget(m_pnlTask, 1);

    // Stacks a caption over a host widget that takes the remaining height. The frame is created
    // with the page as its parent and moves to the host here, so the host owns it from then on.
    const auto buildList = [this](QWidget *panel, TYcPanel *caption, const char *hostName, QWidget *frame) {
        auto *column = new QVBoxLayout(panel);
        column->setContentsMargins(0, 0, 0, 0);
        column->setSpacing(0);
        column->addWidget(caption);
        auto *host = new QWidget(panel);
        host->setObjectName(QString::fromLatin1(hostName));
        auto *hostLayout = new QVBoxLayout(host);
        hostLayout->setContentsMargins(0, 0, 0, 0);
        frame->setParent(host);
        hostLayout->addWidget(frame);
        column->addWidget(host, 1);
    };
    m_eventFrame = new TTodayEventViewFrame(this);
    m_taskFrame = new TTodayTaskViewFrame(this);
    buildList(m_pnlEvent,
              BuildListCaption(m_pnlEvent, "pnlEventCaption", "lblGotoEvent", tr("Event"), "lblNewEvent",
                               tr("New Event")),
              "pnlEventView", m_eventFrame);
    buildList(m_pnlTask,
              BuildListCaption(m_pnlTask, "pnlTaskCaption", "lblGotoTask", tr("Task"), "lblNewTask", tr("New Task")),
              "pnlTaskView", m_taskFrame);

    // The page's own background is the window colour, as the lists are.
    ClientArea()->setAutoFillBackground(true);
    QPalette palette = ClientArea()->palette();
    palette.setColor(QPalette::Window, palette.color(QPalette::Base));
    ClientArea()->setPalette(palette);

    // The callback captures this, so it must not outlive the page; the destructor removes it under
    // the same key.
    TOptionsNotificationMgr::Instance().AddListener(this, [this](quint8 kinds) { OptionsChanged(kinds); });
    // Comes last because it writes to the caption labels and rebuilds both frames, which must all
    // exist by now.
    Refresh();
}

TTodayForm::~TTodayForm()
{
    TOptionsNotificationMgr::Instance().RemoveListener(this);
}

// The two labels get no layout; PlaceCaptionLabels moves them by hand, since their left edge
// depends on the width of the page caption.
void TTodayForm::BuildCaptionBand()
{
    CaptionPanel()->setFixedHeight(CaptionBandHeight);
    const QFont font = QFontDatabase::systemFont(QFontDatabase::GeneralFont);
    m_lblWeekYearMonthDayInfo = WhiteLabel(CaptionPanel(), "lblWeekYearMonthDayInfo");
    m_lblWeekNumDayNumInfo = WhiteLabel(CaptionPanel(), "lblWeekNumDayNumInfo");
    m_lblWeekYearMonthDayInfo->setFont(font);
    m_lblWeekNumDayNumInfo->setFont(font);
}

TYcPanel *TTodayForm::BuildListCaption(QWidget *parent, const char *name, const char *gotoName,
                                       const QString &gotoText, const char *newName, const QString &newText)
{
    auto *caption = new TYcPanel(parent);
    caption->setObjectName(QString::fromLatin1(name));
    caption->setFixedHeight(ListCaptionHeight);
    caption->SetBorderOuter(pbNone);
    caption->SetOffice2003CaptionStyle(true);
    auto *row = new QHBoxLayout(caption);
    row->setContentsMargins(CaptionMargin, 0, CaptionMargin, 0);
    QLabel *gotoLink = WhiteLabel(caption, gotoName);
    gotoLink->setText(gotoText);
    QFont bold = gotoLink->font();
    bold.setBold(true);
    gotoLink->setFont(bold);
    QLabel *newLink = WhiteLabel(caption, newName);
    newLink->setText(newText);
    row->addWidget(gotoLink);
    row->addStretch(1);
    row->addWidget(newLink);
    // The goto name decides the kind for both links. A name other than lblGotoEvent makes a task
    // caption, so renaming that label means changing this test too.
    const bool isEvent = qstrcmp(gotoName, "lblGotoEvent") == 0;
    // This callback captures only the flag, as ShowListPage is static and needs no page; the one
    // for the new link calls members and so captures this.
    TLinkLabel::Attach(gotoLink, [isEvent] {
        ShowListPage(isEvent ? TEvent::StaticClassName() : TTask::StaticClassName());
    });
    TLinkLabel::Attach(newLink, [this, isEvent] { isEvent ? NewEvent() : NewTask(); });
    return caption;
}

void TTodayForm::ShowListPage(const QString &className)
{
    const TInfoClass *infoClass = TInfoClass::FindByClassName(className);
    YC_ASSERT(infoClass != nullptr);
    // The ID is taken out now so that the delayed call below carries a plain number and no pointer
    // to this page.
    const int infoTypeID = infoClass->GetInfoTypeID();
    // The switch frees this page: it runs once the click is over.
    QTimer::singleShot(0, [infoTypeID] {
        if (IWorkPageShower *shower = CurrentWorkPageShower())
            shower->ShowWorkPageOfKind(wpkInfo, infoTypeID);
    });
}

// --- new records ---

void TTodayForm::NewEvent()
{
    NewInfoInRoot(TEvent::StaticInfoClass(), {});
}

void TTodayForm::NewAllDayEvent()
{
    // The callback reads m_today when it is run, not when the command is given, so a Refresh in
    // between would change the day used.
    NewInfoInRoot(TEvent::StaticInfoClass(), [this](TInfoObject &record) { InitNewAllDayEvent(record); });
}

void TTodayForm::NewRecurringEvent()
{
    NewInfoInRoot(TEvent::StaticInfoClass(), &TTodayForm::InitNewRecurringEvent);
}

void TTodayForm::NewTask()
{
    NewInfoInRoot(TTask::StaticInfoClass(), [this](TInfoObject &record) { InitNewTask(record); });
}

void TTodayForm::NewDiary()
{
    NewInfoInRoot(TDiary::StaticInfoClass(), {});
}

// With m_today at day 100 the event runs from 100 to 101. The cast gives null for a record of
// another class, which the assertion catches.
void TTodayForm::InitNewAllDayEvent(TInfoObject &record) const
{
    auto *event = dynamic_cast<TEvent *>(&record);
    YC_ASSERT(event != nullptr);
    // A whole-day event ends, exclusively, at the start of the next day.
    event->SetStartTime(m_today);
    event->SetEndTime(m_today + 1);
    event->SetWholeDayFlag(true);
    // 1440 minutes are one full day.
    event->SetRemindBeforeMinutes(1440);
}

// Static because it uses nothing of the page. The record must arrive with its start and end set:
// the recurrence defaults are derived from the start and from the length in minutes, so 09:00 to
// 09:30 passes 30.
void TTodayForm::InitNewRecurringEvent(TInfoObject &record)
{
    auto *event = dynamic_cast<TEvent *>(&record);
    YC_ASSERT(event != nullptr);
    const TDateTime start = event->GetStartTime();
    TRecurrenceInfo::SetDefaults(*event, TDateUtils::MinutesDiff(event->GetEndTime(), start), start);
}

// Start and end are the same day, unlike the whole-day event, whose end lies one day later.
void TTodayForm::InitNewTask(TInfoObject &record) const
{
    auto *task = dynamic_cast<TTask *>(&record);
    YC_ASSERT(task != nullptr);
    task->SetStartTime(m_today);
    task->SetEndTime(m_today);
}

// --- showing ---

void TTodayForm::Refresh()
{
    // Must come before UpdateCaptions, which formats m_today. DateOf drops the time, so the value
    // is a whole day that the initialisers can use as midnight.
    m_today = TDateUtils::DateOf(Now());
    UpdateCaptions();
    m_eventFrame->Rebuild();
    m_taskFrame->Rebuild();
}

// Placing follows the new texts because the labels are resized to fit them.
void TTodayForm::UpdateCaptions()
{
    m_lblWeekYearMonthDayInfo->setText(THeCalendarUtils::GetDateTextWithSpareCalendar(m_today));
    m_lblWeekNumDayNumInfo->setText(THeCalendarUtils::GetWeekDayText(m_today));
    PlaceCaptionLabels();
}

// Centres the two lines as one block. In a band 41 high with lines of 16, top is (41 - 32) / 2 = 4
// and the second line starts at 20. Lines too tall for the band would give a negative top, so it
// stops at 0 and the first line stays visible.
void TTodayForm::PlaceCaptionLabels()
{
    m_lblWeekYearMonthDayInfo->adjustSize();
    m_lblWeekNumDayNumInfo->adjustSize();
    const int left = GetCaptionTextWidth() + CaptionMargin;
    const int lineHeight = m_lblWeekYearMonthDayInfo->height();
    const int top = std::max(0, (CaptionPanel()->height() - 2 * lineHeight) / 2);
    m_lblWeekYearMonthDayInfo->move(left, top);
    m_lblWeekNumDayNumInfo->move(left, top + lineHeight);
}

// The event panel gets three fifths and the task panel, the one with stretch, takes the rest: of
// 1000 pixels 600 go to events and 399 to tasks, after 1 of spacing. The multiplication must stay
// first, since 3 / 5 alone is 0 in integers.
void TTodayForm::FitEventWidth()
{
    m_pnlEvent->setFixedWidth(ClientArea()->width() * 3 / 5);
}

void TTodayForm::resizeEvent(QResizeEvent *event)
{
    TWorkPageBaseForm::resizeEvent(event);
    FitEventWidth();
    PlaceCaptionLabels();
}

// kinds is a bit mask, so one notice can run both branches. Neither takes the date anew; m_today
// changes in Refresh alone.
void TTodayForm::OptionsChanged(quint8 kinds)
{
    if (kinds & ockCalendar)
        UpdateCaptions();
    if (kinds & ockToday) {
        m_eventFrame->Rebuild();
        m_taskFrame->Rebuild();
    }
}
