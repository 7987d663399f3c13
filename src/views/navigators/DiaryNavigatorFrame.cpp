/*
 * Filters the diary page by the range chosen in a tree and keeps that tree in step with saved
 * entries. A choice runs through tvDateRangeChange, which asks the leave guard and then hands the
 * page a new condition; a refusal puts back m_lastNode, the last accepted node. Activate creates
 * the page with this frame as its filter source, so the listener must be set before it is called.
 * Changes made to the tree by the code itself run with its signals blocked, so they do not pass
 * for a user's choice.
 */
#include "DiaryNavigatorFrame.h"

#include "DateRangeTreeNode.h"
#include "Diary.h"
#include "images/ImagesStore.h"
#include "InfoNavigatorFrame.h"
#include "pages/InfoViewBaseForm.h"
#include "NavigatorPanels.h"
#include "widgets/YcPanel.h"
#include "db/ycDB.h"
#include "util/ycException.h"
#include "util/ycMsgBox.h"
#include "ycUIUtils.h"

#include <QLabel>
#include <QTreeWidget>
#include <QVBoxLayout>

using NavigatorPanels::CaptionBar;
using NavigatorPanels::WhitePanel;

namespace {

// A value with a year is a year node or a month node; the fixed ranges without a case of their own
// share the calendar image with the months.
int ImageOf(quint32 value)
{
    using Node = TDateRangeTreeNode;
    if (Node::YearOf(value) != 0)
        return Node::LowOf(value) == 0 ? TImagesStore::FolderImageIndex() : TImagesStore::CalendarImageIndex();
    switch (Node::LowOf(value)) {
    case Node::drkAll:
        return TImagesStore::AllDiariesImageIndex();
    case Node::drkToday:
        return TImagesStore::TodayImageIndex();
    default:
        return TImagesStore::CalendarImageIndex();
    }
}

TDateRangeTreeNode *NodeOf(QTreeWidgetItem *item)
{
    // The cast is unchecked, so the tree may hold nothing but TDateRangeTreeNode items; CreateNode
    // is how BuildTree and AddMonthNode make them.
    return static_cast<TDateRangeTreeNode *>(item);
}

} // namespace

TDiaryNavigatorFrame::TDiaryNavigatorFrame(QWidget *parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("TDiaryNavigatorFrame"));
    setAutoFillBackground(true);
    setBackgroundRole(QPalette::Base);
    // The panels come first because BuildTree fills the tree widget that BuildPanels creates.
    BuildPanels();
    BuildTree();
    TDomainNotificationMgr &notices = TDomainNotificationMgr::Instance();
    notices.RegisterInsertedObserver(this, TDiary::StaticClassName(), true);
    // Updates are watched as well as inserts, since an edit can move an entry to a month that has
    // no node yet.
    notices.RegisterUpdatedObserver(this, TDiary::StaticClassName(), true);
}

TDiaryNavigatorFrame::~TDiaryNavigatorFrame()
{
    // These calls mirror the constructor's with false in place of true; a class observed there has
    // to be released here, before the frame is gone.
    TDomainNotificationMgr &notices = TDomainNotificationMgr::Instance();
    notices.RegisterInsertedObserver(this, TDiary::StaticClassName(), false);
    notices.RegisterUpdatedObserver(this, TDiary::StaticClassName(), false);
}

void TDiaryNavigatorFrame::BuildPanels()
{
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    m_tvDateRange = new QTreeWidget(this);
    m_tvDateRange->setObjectName(QStringLiteral("tvDateRange"));
    m_tvDateRange->setHeaderHidden(true);
    m_tvDateRange->setFrameShape(QFrame::NoFrame);
    m_tvDateRange->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_tvDateRange->setIconSize(QSize(16, 16));
    QWidget *pnlDateRange = WhitePanel(this, QStringLiteral("pnlDateRange"), m_tvDateRange);
    m_pnlLinksSepBar = CaptionBar(this, QStringLiteral("pnlLinksSepBar"), 22);
    m_pnlLinksSepBar->SetCaption(tr(" Links"));
    m_lblCustomizeCurrView = new QLabel(tr("<a href=\"#\">Customize Current View...</a>"), this);
    m_lblCustomizeCurrView->setObjectName(QStringLiteral("lblCustomizeCurrView"));
    m_lblCustomizeCurrView->setCursor(Qt::PointingHandCursor);
    QWidget *pnlLinks = WhitePanel(this, QStringLiteral("pnlLinks"), m_lblCustomizeCurrView);
    // The stretch of 1 gives the spare height to the tree, while the link panels keep their own.
    layout->addWidget(pnlDateRange, 1);
    layout->addWidget(m_pnlLinksSepBar);
    layout->addWidget(pnlLinks);
    layout->addWidget(CaptionBar(this, QStringLiteral("pnlDiarySepBar"), 4));
    // The signal also carries the previous item, which is dropped: it may be a refused choice, so
    // m_lastNode is kept instead.
    connect(m_tvDateRange, &QTreeWidget::currentItemChanged, this,
            [this](QTreeWidgetItem *node) { tvDateRangeChange(node); });
    connect(m_lblCustomizeCurrView, &QLabel::linkActivated, this, [this]() { lblCustomizeCurrViewClick(); });
}

// --- the tree ---------------------------------------------------------------------------------

TDateRangeTreeNode *TDiaryNavigatorFrame::CreateNode(quint32 value)
{
    auto *node = new TDateRangeTreeNode(value);
    node->setIcon(0, TImagesStore::Icon(ImageOf(value)));
    return node;
}

void TDiaryNavigatorFrame::BuildTree()
{
    // The change handler is already connected, so clearing and selecting would otherwise run it on
    // a half-built tree.
    const QSignalBlocker blocker(m_tvDateRange);
    m_tvDateRange->clear();
    // Clearing deletes the nodes, so the remembered one must not outlive them.
    m_lastNode = nullptr;
    m_root = CreateNode(TDateRangeTreeNode::FixedValue(TDateRangeTreeNode::drkAll));
    m_tvDateRange->addTopLevelItem(m_root);
    m_tvDateRange->setCurrentItem(m_root);
    m_lastNode = m_root;
    for (int kind = TDateRangeTreeNode::drkToday; kind < TDateRangeTreeNode::FixedKindCount; ++kind)
        m_root->addChild(CreateNode(TDateRangeTreeNode::FixedValue(TDateRangeTreeNode::TFixedKind(kind))));
    // Without an open connection the tree is left with the root and the fixed ranges.
    if (GetCurrentConnection()) {
        TDateRangeTreeNode *yearNode = nullptr;
        for (const TYearMonthPair &pair : TDiaryGateway::GetYearMonths()) {
            // A new year node starts whenever the year differs from the one before, so the pairs
            // must come grouped by year: 2023/11, 2023/12, 2024/1 give two year nodes.
            if (!yearNode || TDateRangeTreeNode::YearOf(yearNode->Value()) != pair.Year) {
                yearNode = CreateNode(TDateRangeTreeNode::YearValue(pair.Year));
                m_root->addChild(yearNode);
            }
            yearNode->addChild(CreateNode(TDateRangeTreeNode::MonthValue(pair.Year, pair.Month)));
        }
    }
    m_root->setExpanded(true);
}

TDateRangeTreeNode *TDiaryNavigatorFrame::SelectedNode() const
{
    QTreeWidgetItem *node = m_tvDateRange->currentItem();
    return node ? NodeOf(node) : nullptr;
}

// The year must be above zero: the fixed ranges are children of the root too and carry year 0, so
// a zero would match the first of them.
TDateRangeTreeNode *TDiaryNavigatorFrame::FindNode(int year, int month) const
{
    if (!m_root)
        return nullptr;
    for (int i = 0; i < m_root->childCount(); ++i) {
        TDateRangeTreeNode *yearNode = NodeOf(m_root->child(i));
        if (TDateRangeTreeNode::YearOf(yearNode->Value()) != year)
            continue;
        if (month == 0)
            return yearNode;
        for (int j = 0; j < yearNode->childCount(); ++j) {
            TDateRangeTreeNode *monthNode = NodeOf(yearNode->child(j));
            if (TDateRangeTreeNode::LowOf(monthNode->Value()) == month)
                return monthNode;
        }
        // A year has one node, so once its months are searched there is nowhere else to look.
        return nullptr;
    }
    return nullptr;
}

void TDiaryNavigatorFrame::EntrySaved(TDomainObject *object)
{
    if (!object)
        return;
    const int year = object->GetFieldValue(QStringLiteral("C_Year")).toInt();
    const int month = object->GetFieldValue(QStringLiteral("C_Month")).toInt();
    // Values that cannot be packed into a month node are dropped, as is a month already listed;
    // AddMonthNode relies on this check and does not look for duplicates.
    if (year <= 0 || month < 1 || month > 12 || FindNode(year, month))
        return;
    AddMonthNode(year, month);
}

void TDiaryNavigatorFrame::AddMonthNode(int year, int month)
{
    const QSignalBlocker blocker(m_tvDateRange);
    TDateRangeTreeNode *yearNode = FindNode(year, 0);
    if (!yearNode) {
        yearNode = CreateNode(TDateRangeTreeNode::YearValue(year));
        // Years follow the fixed ranges, in ascending order.
        int index = m_root->childCount();
        // Fixed ranges have year 0 and so never stop the search. With 2021 and 2024 after the five
        // fixed nodes, 2023 gets index 6, just before 2024.
        for (int i = 0; i < m_root->childCount(); ++i) {
            const int other = TDateRangeTreeNode::YearOf(NodeOf(m_root->child(i))->Value());
            if (other > year) {
                index = i;
                break;
            }
        }
        m_root->insertChild(index, yearNode);
    }
    int index = yearNode->childCount();
    // Months ascend as well: adding 5 to 1, 3 and 7 gives index 2. If no month is later, the new
    // node goes last.
    for (int i = 0; i < yearNode->childCount(); ++i) {
        if (TDateRangeTreeNode::LowOf(NodeOf(yearNode->child(i))->Value()) > month) {
            index = i;
            break;
        }
    }
    yearNode->insertChild(index, CreateNode(TDateRangeTreeNode::MonthValue(year, month)));
}

// --- the filter ---------------------------------------------------------------------------------

QString TDiaryNavigatorFrame::GetFilterCondition() const
{
    TDateRangeTreeNode *node = SelectedNode();
    TycConnectionBase *connection = GetCurrentConnection();
    // An empty condition means no restriction, which is what the root stands for.
    if (!node || node == m_root || !connection)
        return QString();
    // Today is read at each call, so after midnight the next reload already uses the new day.
    return TDateRangeTreeNode::Condition(node->Value(), Today(), *connection);
}

// --- showing ------------------------------------------------------------------------------------

TInfoViewBaseForm *TDiaryNavigatorFrame::CurrentDiaryView() const
{
    if (!m_listener)
        return nullptr;
    auto *view = dynamic_cast<TInfoViewBaseForm *>(m_listener->GetCurrentWorkPage());
    // The class objects are compared by address; a page that shows another record type counts as
    // no diary view.
    return view && &view->InfoClass() == &TDiary::StaticInfoClass() ? view : nullptr;
}

void TDiaryNavigatorFrame::Activate()
{
    YC_ASSERT(m_listener != nullptr);
    // CreatePage sets this frame as the filter source, which has to happen before ShowAll loads
    // the records.
    TWorkPageBaseForm *page = TInfoNavigatorFrame::CreatePage(m_listener, TDiary::StaticInfoClass(), this);
    if (auto *view = dynamic_cast<TInfoViewBaseForm *>(page)) {
        // The view reads the selected range as its filter while it loads.
        TUIUtils::RunWithWaitCursor(false, [view]() { view->ShowAll(); });
    }
    m_listener->SetWorkPageCaption(TDiary::StaticInfoClass().GetInfoTypeName());
    m_listener->FinishShowWorkPage();
}

void TDiaryNavigatorFrame::ShowWorkPageOfKind(TWorkPageKind kind, int infoTypeID)
{
    YC_ASSERT(kind == wpkInfo && infoTypeID == TDiary::StaticInfoClass().GetInfoTypeID());
    Activate();
}

void TDiaryNavigatorFrame::GetWorkPageKind(TWorkPageKind &kind, int &infoTypeID)
{
    kind = wpkInfo;
    infoTypeID = TDiary::StaticInfoClass().GetInfoTypeID();
}

void TDiaryNavigatorFrame::tvDateRangeChange(QTreeWidgetItem *node)
{
    if (!node)
        return;
    QString reason;
    // On refusal m_lastNode is still the old node, because it is set only after the guard has
    // passed. The reason is copied into the queued call, as the local string is gone by the time
    // it runs.
    if (!TInfoNavigatorFrame::PassChangeGuard(m_listener, reason)) {
        // Selecting again inside the tree's own change notice confuses it.
        QMetaObject::invokeMethod(this, [this, reason]() { ReselectPrevious(reason); }, Qt::QueuedConnection);
        return;
    }
    m_lastNode = NodeOf(node);
    // When no diary page is current, the choice is just remembered in the tree and applies once
    // Activate loads the page.
    if (TInfoViewBaseForm *view = CurrentDiaryView())
        TUIUtils::RunWithWaitCursor(false, [this, view]() { view->ApplyFilterCondition(GetFilterCondition()); });
}

void TDiaryNavigatorFrame::ReselectPrevious(const QString &reason)
{
    // The old selection is restored before the message opens, so the tree behind it already
    // matches the page.
    if (m_lastNode)
        SelectSilently(m_lastNode);
    m_tvDateRange->setFocus();
    if (!reason.isEmpty())
        TMsgBoxUtils::ShowInfo(reason);
}

void TDiaryNavigatorFrame::SelectSilently(QTreeWidgetItem *node)
{
    // Without the blocker, putting a node back would run the leave guard and the filter again.
    const QSignalBlocker blocker(m_tvDateRange);
    m_tvDateRange->setCurrentItem(node);
    m_tvDateRange->viewport()->update();
}

void TDiaryNavigatorFrame::lblCustomizeCurrViewClick()
{
    if (TInfoViewBaseForm *view = CurrentDiaryView())
        view->CustomizeViewDialog();
}
