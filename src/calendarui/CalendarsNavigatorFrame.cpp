/*
 * Lets the user switch between the Calendar and Today pages and start new items from links. A
 * selection in the tree goes through NodeSelected, which asks the listener for permission, has the
 * old page's state saved and then shows the new page. Calls from outside select the node silently
 * and run the same method themselves. The links keep no page: they ask the navigator's listener
 * for the current one when clicked.
 */
#include "CalendarsNavigatorFrame.h"

#include "CalendarForm.h"
#include "CalendarViewAction.h"
#include "OptionsForm.h"
#include "ShellIcons.h"
#include "ShellInfoTypes.h"
#include "TodayForm.h"
#include "WorkPageBaseForm.h"
#include "util/ycException.h"
#include "util/ycMsgBox.h"

#include <QLabel>
#include <QTimer>
#include <QTreeWidget>
#include <QVBoxLayout>

// The links frame receives this object as its navigator while it is still being constructed; that
// works because its constructor stores the pointer and uses it only on a click.
TCalendarsNavigatorFrame::TCalendarsNavigatorFrame(QWidget *parent)
    : QWidget(parent), m_tvCalendars(new QTreeWidget(this)), m_newLinks(new TCalendarNavigatorFrame(this, this))
{
    setObjectName(QStringLiteral("CalendarsNavigatorFrame"));
    m_tvCalendars->setObjectName(QStringLiteral("tvCalendars"));
    m_tvCalendars->setHeaderHidden(true);
    m_tvCalendars->setRootIsDecorated(false);
    m_tvCalendars->setIndentation(6);
    m_tvCalendars->setFrameShape(QFrame::NoFrame);
    m_tvCalendars->setMouseTracking(true);
    m_tvCalendars->setEditTriggers(QAbstractItemView::NoEditTriggers);
    // Room for the two nodes: with a font height of 16 this is 2 * (16 + 10) + 4 = 56 pixels. A
    // third node would need a larger factor.
    m_tvCalendars->setFixedHeight(2 * (fontMetrics().height() + 10) + 4);
    auto add = [this](const QString &caption, TWorkPageKind kind, TShellGlyph glyph) {
        auto *node = new QTreeWidgetItem(m_tvCalendars, {caption});
        // KindOf reads the page kind back from this role, so both places must use the same one.
        node->setData(0, Qt::UserRole + 1, int(kind));
        node->setIcon(0, TShellIcons::Icon(glyph));
    };
    add(tr("Calendar"), wpkCalendar, TShellGlyph::Calendar);
    add(tr("Today"), wpkToday, TShellGlyph::Today);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_tvCalendars);
    layout->addWidget(m_newLinks);
    layout->addStretch(1);
    auto *customize = new QLabel(tr("<a href=\"#\">Customize Current View...</a>"), this);
    customize->setObjectName(QStringLiteral("lblCustomizeCurrView"));
    customize->setCursor(Qt::PointingHandCursor);
    customize->setContentsMargins(12, 4, 8, 8);
    connect(customize, &QLabel::linkActivated, this, &TCalendarsNavigatorFrame::CustomizeCurrentView);
    layout->addWidget(customize);
    connect(m_tvCalendars, &QTreeWidget::currentItemChanged, this, &TCalendarsNavigatorFrame::NodeSelected);
}

TWorkPageKind TCalendarsNavigatorFrame::KindOf(const QTreeWidgetItem *node) const
{
    return TWorkPageKind(node->data(0, Qt::UserRole + 1).toInt());
}

QTreeWidgetItem *TCalendarsNavigatorFrame::NodeOf(TWorkPageKind kind) const
{
    for (int i = 0; i < m_tvCalendars->topLevelItemCount(); ++i)
        if (KindOf(m_tvCalendars->topLevelItem(i)) == kind)
            return m_tvCalendars->topLevelItem(i);
    return nullptr;
}

void TCalendarsNavigatorFrame::SelectSilently(QTreeWidgetItem *node)
{
    // Blocks the tree's own signals, so currentItemChanged does not reach NodeSelected. Callers
    // that want the page shown must call it themselves.
    const QSignalBlocker blocker(m_tvCalendars);
    m_tvCalendars->setCurrentItem(node);
}

void TCalendarsNavigatorFrame::NodeSelected()
{
    QTreeWidgetItem *node = m_tvCalendars->currentItem();
    if (!m_listener || !node)
        return;
    QString reason;
    // The reason is captured by value since the local is gone when the timer fires. With this as
    // context, the call is dropped if the frame is destroyed first.
    if (!m_listener->CanLeaveWorkPage(reason)) {
        // The tree is still inside its own selection change: go back afterwards.
        QTimer::singleShot(0, this, [this, reason] { GoBack(reason); });
        return;
    }
    // The old page's state is saved after leaving is allowed and before the new page replaces it.
    // m_shownNode changes last, so GoBack can return to the node whose page is still showing.
    m_listener->SaveWorkPageState();
    const TWorkPageKind kind = KindOf(node);
    YC_ASSERT(kind == wpkCalendar || kind == wpkToday);
    m_listener->ShowWorkPage(kind == wpkCalendar ? WorkPageClassOf<TCalendarForm>(QStringLiteral("TCalendarForm"))
                                                 : WorkPageClassOf<TTodayForm>(QStringLiteral("TTodayForm")));
    m_listener->SetWorkPageCaption(node->text(0));
    m_listener->FinishShowWorkPage();
    m_shownNode = node;
}

void TCalendarsNavigatorFrame::CustomizeCurrentView()
{
    // Both nodes open the calendar options page, Today included.
    if (m_tvCalendars->currentItem())
        TOptionsForm::Execute(opiCalendar, this);
}

void TCalendarsNavigatorFrame::GoBack(const QString &reason)
{
    // Before any page has been shown m_shownNode is null, and this clears the selection.
    SelectSilently(m_shownNode);
    m_tvCalendars->setFocus();
    if (!reason.isEmpty())
        TMsgBoxUtils::ShowInfo(reason, this);
}

void TCalendarsNavigatorFrame::ShowWorkPageOfKind(TWorkPageKind kind, int infoTypeID)
{
    Q_UNUSED(infoTypeID);
    YC_ASSERT(kind == wpkCalendar || kind == wpkToday);
    // Selecting silently and then calling NodeSelected shows the page exactly once, even if the
    // node was already current and the tree would have emitted nothing.
    SelectSilently(NodeOf(kind));
    NodeSelected();
}

void TCalendarsNavigatorFrame::Activate()
{
    // Today is the default on first activation; later the node chosen before is shown again.
    if (!m_tvCalendars->currentItem())
        SelectSilently(NodeOf(wpkToday));
    NodeSelected();
}

void TCalendarsNavigatorFrame::GetWorkPageKind(TWorkPageKind &kind, int &infoTypeID)
{
    const QTreeWidgetItem *node = m_tvCalendars->currentItem();
    // Valid only once a node is selected, for instance after Activate. The info type is that of
    // TEvent for both kinds.
    YC_ASSERT(node != nullptr);
    kind = KindOf(node);
    infoTypeID = TShellInfoTypes::GetInfoTypeID(QStringLiteral("TEvent"));
}

TCalendarNavigatorFrame::TCalendarNavigatorFrame(IWorkPageNavigator *navigator, QWidget *parent)
    : QWidget(parent), m_navigator(navigator)
{
    setObjectName(QStringLiteral("CalendarNavigatorFrame"));
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(12, 8, 8, 8);
    AddLink("actNewEvent", tr("New Event"), [](ICalendarViewAction &a) { a.NewEvent(); });
    AddLink("actNewWholeDayEvent", tr("New All Day Event"), [](ICalendarViewAction &a) { a.NewAllDayEvent(); });
    AddLink("actNewRecurrenceEvent", tr("New Recurring Event"), [](ICalendarViewAction &a) { a.NewRecurringEvent(); });
    AddLink("actNewTask", tr("New Task"), [](ICalendarViewAction &a) { a.NewTask(); });
    AddLink("actNewDiary", tr("New Diary"), [](ICalendarViewAction &a) { a.NewDiary(); });
}

void TCalendarNavigatorFrame::AddLink(const char *name, const QString &caption, void (*run)(ICalendarViewAction &))
{
    // The label shows rich text, so the caption is escaped to keep characters such as & or < from
    // being read as markup.
    auto *link = new QLabel(QStringLiteral("<a href=\"#\">%1</a>").arg(caption.toHtmlEscaped()), this);
    link->setObjectName(QString::fromLatin1(name));
    link->setTextInteractionFlags(Qt::LinksAccessibleByMouse | Qt::LinksAccessibleByKeyboard);
    connect(link, &QLabel::linkActivated, this, [this, run] {
        IWorkPageNavigatorListener *listener = m_navigator->GetListener();
        TWorkPageBaseForm *page = listener ? listener->GetCurrentWorkPage() : nullptr;
        // A missing listener, no current page or a page that does not implement
        // ICalendarViewAction all end in a null pointer here, and the click does nothing.
        if (auto *action = dynamic_cast<ICalendarViewAction *>(page))
            run(*action);
    });
    layout()->addWidget(link);
}
