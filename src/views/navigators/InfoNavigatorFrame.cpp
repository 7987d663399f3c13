/*
 * Drives the page of one record type from two trees that act as a single selection: a one-row tree
 * for the whole set and a tree of folders. SetInfoTypeID fills both and, like SetListener, must be
 * called before Activate. A choice goes through NodeChanged, which asks PassChangeGuard, clears
 * the other tree and then reuses or creates the page; a refusal returns to m_lastTree and
 * m_lastNode, the last accepted choice. The folder commands change the stored folders first and
 * then adjust the tree in place, blocking its signals where the page need not reload.
 */
#include "InfoNavigatorFrame.h"

#include "HeDBFileBase.h"

#include "dialogs/EditFolderForm.h"
#include "images/ImagesStore.h"
#include "pages/InfoViewBaseForm.h"
#include "panes/InfoViewFilterFrame.h"
#include "NavigatorPanels.h"
#include "dialogs/NewFolderForm.h"
#include "dialogs/QueryDeleteFolderForm.h"
#include "dialogs/SelectFolderForm.h"
#include "WorkPageBaseForm.h"
#include "widgets/YcPanel.h"
#include "util/ycException.h"
#include "ycFolder.h"
#include "images/ycFolderTreeNodes.h"
#include "ycInfoClass.h"
#include "ycInfoTypes.h"
#include "util/ycMsgBox.h"
#include "ycOptions.h"
#include "ycOptionsNotification.h"
#include "widgets/ycOffice2003Colors.h"
#include "widgets/ycTreeView.h"
#include "ycUIUtils.h"

#include <QApplication>
#include <QHeaderView>
#include <QLabel>
#include <QMenu>
#include <QMouseEvent>
#include <QStyle>
#include <QTimer>
#include <QTreeWidget>
#include <QVBoxLayout>

using NavigatorPanels::CaptionBar;
using NavigatorPanels::WhitePanel;

namespace {

// Folder IDs are read from the folder tree through this role too, so it has to be the one
// TTreeWidgetFolderNodes stores them under.
constexpr int kDataRole = Qt::UserRole;

void PlainTree(QTreeWidget *tree)
{
    tree->setHeaderHidden(true);
    tree->setFrameShape(QFrame::NoFrame);
    tree->setEditTriggers(QAbstractItemView::NoEditTriggers);
    tree->setMouseTracking(true);
    tree->setIconSize(QSize(16, 16));
}

// The node must already be in a tree, because setExpanded has no effect on a detached item.
void ExpandSubtree(QTreeWidgetItem *node)
{
    node->setExpanded(true);
    for (int i = 0; i < node->childCount(); ++i)
        ExpandSubtree(node->child(i));
}

} // namespace

// NoneID marks a frame without a record type, the state it stays in until SetInfoTypeID is called.
TInfoNavigatorFrame::TInfoNavigatorFrame(QWidget *parent) : QWidget(parent), m_infoTypeID(NoneID)
{
    setObjectName(QStringLiteral("TInfoNavigatorFrame"));
    setAutoFillBackground(true);
    setBackgroundRole(QPalette::Base);
    BuildPanels();
    m_tvInfoFolder->setFont(TOptions::Instance().GetFolderFont());
    TOptionsNotificationMgr::Instance().AddListener(this, [this](TOptionsChangeKinds kinds) {
        // The kinds are bit flags, so a font change is noticed even when it arrives together with
        // others.
        if (kinds & ockFonts)
            m_tvInfoFolder->setFont(TOptions::Instance().GetFolderFont());
    });
}

TInfoNavigatorFrame::~TInfoNavigatorFrame()
{
    // The callback captured this frame, so it must be removed before the frame is destroyed.
    TOptionsNotificationMgr::Instance().RemoveListener(this);
}

void TInfoNavigatorFrame::BuildPanels()
{
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    m_tvInfos = new TycTreeView(this);
    m_tvInfos->setObjectName(QStringLiteral("tvInfos"));
    PlainTree(m_tvInfos);
    m_tvInfos->setRootIsDecorated(false);
    m_tvInfos->SetNoScroll(true);
    m_tvInfos->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_tvInfos->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // The tree holds a single row, so its height is fixed and its scroll bars are off.
    m_tvInfos->setFixedHeight(24);
    m_pnlInfos = WhitePanel(this, QStringLiteral("pnlInfos"), m_tvInfos);
    m_pnlInfoFolderSepBar = CaptionBar(this, QStringLiteral("pnlInfoFolderSepBar"), 22);
    m_tvInfoFolder = new QTreeWidget(this);
    m_tvInfoFolder->setObjectName(QStringLiteral("tvInfoFolder"));
    PlainTree(m_tvInfoFolder);
    m_tvInfoFolder->setContextMenuPolicy(Qt::CustomContextMenu);
    m_pnlInfoFolder = WhitePanel(this, QStringLiteral("pnlInfoFolder"), m_tvInfoFolder);
    m_pnlFilterSepBar = CaptionBar(this, QStringLiteral("pnlFilterSepBar"), 22);
    m_pnlFilterSepBar->SetCaption(tr(" Filter"));
    m_pnlFilter = new QWidget(this);
    m_pnlFilter->setObjectName(QStringLiteral("pnlFilter"));
    new QVBoxLayout(m_pnlFilter);
    m_pnlLinksSepBar = CaptionBar(this, QStringLiteral("pnlLinksSepBar"), 22);
    m_pnlLinksSepBar->SetCaption(tr(" Links"));
    m_lblCustomizeCurrView = new QLabel(tr("<a href=\"#\">Customize Current View...</a>"), this);
    m_lblCustomizeCurrView->setObjectName(QStringLiteral("lblCustomizeCurrView"));
    m_lblCustomizeCurrView->setCursor(Qt::PointingHandCursor);
    m_pnlLinks = WhitePanel(this, QStringLiteral("pnlLinks"), m_lblCustomizeCurrView);
    m_pnlInfosSepBar = CaptionBar(this, QStringLiteral("pnlInfosSepBar"), 4);
    // The list needs one element type, hence the casts to QWidget. Its order is the order on
    // screen from top to bottom.
    for (QWidget *panel : {static_cast<QWidget *>(m_pnlInfos), static_cast<QWidget *>(m_pnlInfoFolderSepBar),
                           m_pnlInfoFolder, static_cast<QWidget *>(m_pnlFilterSepBar), m_pnlFilter,
                           static_cast<QWidget *>(m_pnlLinksSepBar), m_pnlLinks,
                           static_cast<QWidget *>(m_pnlInfosSepBar)})
        layout->addWidget(panel);
    // The folder tree takes the spare height when the frame grows.
    layout->setStretchFactor(m_pnlInfoFolder, 1);
    // The filter pane stays hidden until RebuildFilterPane finds that the record type has one.
    m_pnlFilterSepBar->hide();
    m_pnlFilter->hide();
    connect(m_tvInfos, &QTreeWidget::currentItemChanged, this,
            [this](QTreeWidgetItem *node) { NodeChanged(m_tvInfos, node); });
    connect(m_tvInfoFolder, &QTreeWidget::currentItemChanged, this,
            [this](QTreeWidgetItem *node) { NodeChanged(m_tvInfoFolder, node); });
    // Selecting here is not silent: it runs NodeChanged, so the page follows the right click
    // before the menu opens. A click on empty space leaves the selection as it is.
    connect(m_tvInfoFolder, &QWidget::customContextMenuRequested, this, [this](const QPoint &pos) {
        // The popup acts on the node under the mouse.
        if (QTreeWidgetItem *node = m_tvInfoFolder->itemAt(pos))
            m_tvInfoFolder->setCurrentItem(node);
        if (m_folderPopupMenu)
            m_folderPopupMenu->popup(m_tvInfoFolder->viewport()->mapToGlobal(pos));
    });
    connect(m_lblCustomizeCurrView, &QLabel::linkActivated, this, [this]() { CustomizeCurrentView(); });
}

void TInfoNavigatorFrame::SetEmbedded()
{
    auto *layout = static_cast<QVBoxLayout *>(this->layout());
    // The bar leaves its old place first, so the layout does not hold it twice; removeWidget does
    // not delete it.
    layout->removeWidget(m_pnlInfoFolderSepBar);
    layout->insertWidget(0, m_pnlInfoFolderSepBar);
}

QTreeWidget *TInfoNavigatorFrame::InfosTree() const
{
    return m_tvInfos;
}

// --- the record type ----------------------------------------------------------------------

void TInfoNavigatorFrame::SetInfoTypeID(int infoTypeID)
{
    // The ID and the class are set before anything else, because the filter pane and the folder
    // tree are built from them.
    m_infoTypeID = infoTypeID;
    m_infoClass = TInfoTypeMgr::Instance().GetInfoClass(infoTypeID);
    YC_ASSERT(m_infoClass != nullptr);
    RebuildFilterPane();
    // The former blocking state is kept and restored, so a caller that had already blocked the
    // signals finds them still blocked.
    const bool blocked = m_tvInfos->blockSignals(true);
    m_tvInfos->clear();
    auto *all = new QTreeWidgetItem(m_tvInfos, {m_infoClass->GetAllRecordsCaption()});
    all->setIcon(0, TImagesStore::Icon(m_infoClass->GetAllRecordsImageIndex()));
    // This mark takes the place of a folder ID and makes ShowNode call ShowAll.
    all->setData(0, kDataRole, TFolderUtils::AllNodeData);
    m_tvInfos->blockSignals(blocked);
    m_pnlInfoFolderSepBar->SetCaption(QStringLiteral(" ") + m_infoClass->GetMyRecordsCaption());
    FillFolderTree();
    SelectSilently(m_tvInfos, all);
    SelectSilently(m_tvInfoFolder, nullptr);
    // The clear above deleted the former row, so the remembered choice has to be set anew. No page
    // is shown yet; that is left to Activate.
    m_lastTree = m_tvInfos;
    m_lastNode = all;
}

// Filling with signals blocked keeps NodeChanged from loading a page while nodes are still being
// added.
void TInfoNavigatorFrame::FillFolderTree()
{
    const bool blocked = m_tvInfoFolder->blockSignals(true);
    TTreeWidgetFolderNodes nodes(m_tvInfoFolder);
    TFolderUtils::FillFolderTree(m_infoTypeID, nodes, false, false);
    m_tvInfoFolder->expandAll();
    m_tvInfoFolder->blockSignals(blocked);
}

void TInfoNavigatorFrame::RebuildFilterPane()
{
    // The old pane belongs to the former record type. The pointer is set to null at once, because
    // a type without a pane returns early and the filter getters test it.
    delete m_filterFrame;
    m_filterFrame = nullptr;
    const TInfoViewFilterFrame::TFactory factory = TInfoViewFilterFrame::FilterFrameClassOf(*m_infoClass);
    m_pnlFilterSepBar->setVisible(bool(factory));
    m_pnlFilter->setVisible(bool(factory));
    if (!factory)
        return;
    m_filterFrame = factory(m_pnlFilter);
    m_pnlFilter->layout()->setContentsMargins(4, 4, 4, 4);
    m_pnlFilter->layout()->addWidget(m_filterFrame);
    // Twice 4 makes room for the top and bottom margins set above: a preferred height of 100 gives
    // a panel of 108.
    m_pnlFilter->setFixedHeight(m_filterFrame->GetPreferredHeight() + 2 * 4);
    connect(m_filterFrame, &TInfoViewFilterFrame::PreferredHeightChanged, this,
            [this]() { m_pnlFilter->setFixedHeight(m_filterFrame->GetPreferredHeight() + 2 * 4); });
    m_filterFrame->SetGradientColors(TycOffice2003Colors::GradientStartColor(),
                                     TycOffice2003Colors::GradientStopColor());
    // The page is looked up at the time of the change and not captured, since another one may have
    // taken its place by then.
    m_filterFrame->SetChangeCallback([this](const QString &condition) {
        if (!m_listener)
            return;
        if (auto *page = dynamic_cast<TInfoViewBaseForm *>(m_listener->GetCurrentWorkPage()))
            page->ApplyFilterCondition(condition);
    });
}

// --- IInfoViewFilterInfo --------------------------------------------------------------------

QString TInfoNavigatorFrame::GetFilterXml() const
{
    return m_filterFrame ? m_filterFrame->GetFilterXml() : QString();
}

void TInfoNavigatorFrame::SetFilterXml(const QString &xml)
{
    if (m_filterFrame)
        m_filterFrame->SetFilterXml(xml);
}

// The page gets at this through the filter source set in CreatePage. A type without a filter pane
// yields an empty condition, and so no restriction.
QString TInfoNavigatorFrame::GetFilterCondition() const
{
    return m_filterFrame ? m_filterFrame->GetCondition() : QString();
}

// --- showing ----------------------------------------------------------------------------------

TWorkPageBaseForm *TInfoNavigatorFrame::CreatePage(IWorkPageNavigatorListener *listener,
                                                   const TInfoClass &infoClass, IInfoViewFilterInfo *filterInfo)
{
    // The diary's navigator uses this function too. The caller then loads the records and ends
    // with FinishShowWorkPage.
    TWorkPageBaseForm *page = listener->ShowWorkPage(TInfoViewBaseForm::WorkPageClassOf(infoClass));
    auto *view = dynamic_cast<TInfoViewBaseForm *>(page);
    YC_ASSERT(view != nullptr);
    // Type and filter source are set before the caller loads any records, as the load depends on
    // both.
    view->SetInfoTypeID(infoClass.GetInfoTypeID());
    view->SetFilterInfo(filterInfo);
    return page;
}

void TInfoNavigatorFrame::Activate()
{
    YC_ASSERT(m_listener != nullptr);
    YC_ASSERT(m_infoClass != nullptr);
    TWorkPageBaseForm *page = CreatePage(m_listener, *m_infoClass, this);
    QTreeWidgetItem *folder = SelectedFolderNode();
    // A selected folder wins; otherwise the row for the whole set is shown.
    QTreeWidgetItem *node = folder ? folder : m_tvInfos->topLevelItem(0);
    ShowNode(dynamic_cast<TInfoViewBaseForm *>(page), node);
    m_listener->FinishShowWorkPage();
}

// Without a node nothing happens; without a page just the caption is set. The listener is used
// unchecked, so callers make sure of it first.
void TInfoNavigatorFrame::ShowNode(TInfoViewBaseForm *page, QTreeWidgetItem *node)
{
    if (!node)
        return;
    if (page) {
        const int data = node->data(0, kDataRole).toInt();
        try {
            TUIUtils::RunWithWaitCursor(false, [page, data]() {
                if (TFolderUtils::IsAllNode(data))
                    page->ShowAll();
                else
                    page->ShowFolder(data);
            });
        } catch (const Exception &error) {
            // A damaged page the list met before the file's check answered:
            // the repair is offered, as the check would offer it.
            THeDBFileBase *dataFile = THeDBFileBase::Instance(false);
            // If DamageMet returns true the error ends here and the caption is still set. In the
            // other cases, also without a data file, it goes on to the caller.
            if (!dataFile || !dataFile->DamageMet(error))
                throw;
        }
    }
    m_listener->SetWorkPageCaption(node->text(0));
}

void TInfoNavigatorFrame::ShowWorkPageOfKind(TWorkPageKind kind, int)
{
    YC_ASSERT(kind == wpkInfo);
    Activate();
}

void TInfoNavigatorFrame::GetWorkPageKind(TWorkPageKind &kind, int &infoTypeID)
{
    kind = wpkInfo;
    infoTypeID = m_infoTypeID;
}

// The state is saved only after the page has agreed to be left. On refusal the reason may be
// empty, in which case the callers restore the selection without a message.
bool TInfoNavigatorFrame::PassChangeGuard(IWorkPageNavigatorListener *listener, QString &reason)
{
    reason.clear();
    if (!listener)
        return true;
    if (!listener->CanLeaveWorkPage(reason))
        return false;
    listener->SaveWorkPageState();
    return true;
}

void TInfoNavigatorFrame::NodeChanged(QTreeWidget *tree, QTreeWidgetItem *node)
{
    // Clearing a selection reports a null node, which is no choice to act on.
    if (!node || !m_listener)
        return;
    if (!PassChangeGuard(m_listener, m_reason)) {
        // Selecting again inside the tree's own change notice confuses it.
        QMetaObject::invokeMethod(this, [this, reason = m_reason]() { ReselectLastNode(reason); },
                                  Qt::QueuedConnection);
        return;
    }
    // The two trees share one selection, so the other gives up its own; the folder commands then
    // see no folder while the whole set is shown.
    SelectSilently(tree == m_tvInfos ? m_tvInfoFolder : m_tvInfos, nullptr);
    TWorkPageBaseForm *current = m_listener->GetCurrentWorkPage();
    auto *view = dynamic_cast<TInfoViewBaseForm *>(current);
    // A page of the same record type is kept and just loads other records; for any other page a
    // new one is requested.
    if (view && &view->InfoClass() == m_infoClass) {
        ShowNode(view, node);
    } else {
        TWorkPageBaseForm *page = CreatePage(m_listener, *m_infoClass, this);
        ShowNode(dynamic_cast<TInfoViewBaseForm *>(page), node);
        m_listener->FinishShowWorkPage();
    }
    // Stored last, so that a refusal or an exception on the way leaves the former choice in place
    // to return to.
    m_lastTree = tree;
    m_lastNode = node;
}

void TInfoNavigatorFrame::ReselectLastNode(const QString &reason)
{
    if (m_lastTree && m_lastNode) {
        SelectSilently(m_lastTree, m_lastNode);
        // The refused click may have been in the other tree, so its selection is cleared as well.
        SelectSilently(m_lastTree == m_tvInfos ? m_tvInfoFolder : m_tvInfos, nullptr);
        m_lastTree->setFocus();
    }
    if (!reason.isEmpty())
        TMsgBoxUtils::ShowInfo(reason);
}

void TInfoNavigatorFrame::SelectSilently(QTreeWidget *tree, QTreeWidgetItem *node)
{
    const bool blocked = tree->blockSignals(true);
    if (node) {
        tree->setCurrentItem(node);
    } else {
        // Current item and selection are separate in Qt, so both have to be reset to leave the
        // tree empty.
        tree->clearSelection();
        tree->setCurrentItem(nullptr);
    }
    tree->blockSignals(blocked);
    tree->viewport()->update();
}

void TInfoNavigatorFrame::CustomizeCurrentView()
{
    if (!m_listener)
        return;
    if (auto *view = dynamic_cast<TInfoViewBaseForm *>(m_listener->GetCurrentWorkPage()))
        view->CustomizeViewDialog();
}

void TInfoNavigatorFrame::SetFolderPopupMenu(QMenu *menu)
{
    m_folderPopupMenu = menu;
}

// --- folder commands' enabling ----------------------------------------------------------------

QTreeWidgetItem *TInfoNavigatorFrame::SelectedFolderNode() const
{
    QTreeWidgetItem *node = m_tvInfoFolder->currentItem();
    // Qt can keep a current item that is not selected, and such an item must not count as the
    // chosen folder.
    return node && node->isSelected() ? node : nullptr;
}

int TInfoNavigatorFrame::GetSelectedFolderID() const
{
    QTreeWidgetItem *node = SelectedFolderNode();
    return node ? node->data(0, kDataRole).toInt() : NoneID;
}

bool TInfoNavigatorFrame::CanEditFolder() const
{
    return SelectedFolderNode() != nullptr;
}

bool TInfoNavigatorFrame::CanDeleteFolder() const
{
    QTreeWidgetItem *node = SelectedFolderNode();
    // A root has no parent and cannot be deleted, whereas CanEditFolder allows it to be edited.
    return node && node->parent() != nullptr;
}

bool TInfoNavigatorFrame::CanMoveFolderUp() const
{
    QTreeWidgetItem *node = SelectedFolderNode();
    QTreeWidgetItem *parent = node ? node->parent() : nullptr;
    // The first child has index 0 and no sibling above it; a root has no parent and so cannot move
    // either.
    return parent && parent->indexOfChild(node) > 0;
}

bool TInfoNavigatorFrame::CanMoveFolderDown() const
{
    QTreeWidgetItem *node = SelectedFolderNode();
    QTreeWidgetItem *parent = node ? node->parent() : nullptr;
    // With three children, index 2 gives 3 < 3, so the last one cannot move down.
    return parent && parent->indexOfChild(node) + 1 < parent->childCount();
}

// --- folder commands ----------------------------------------------------------------------------

void TInfoNavigatorFrame::NewFolder()
{
    int folderID = NoneID;
    // The selected folder is passed in, or NoneID without one; folderID receives the new folder
    // when the dialog is accepted.
    if (!TNewFolderForm::Execute(m_infoTypeID, GetSelectedFolderID(), TUIUtils::MainForm(), folderID))
        return;
    TTreeWidgetFolderNodes nodes(m_tvInfoFolder);
    // Adding a node must not switch the page: the new folder is scrolled into view but not
    // selected.
    const bool blocked = m_tvInfoFolder->blockSignals(true);
    auto *node = static_cast<QTreeWidgetItem *>(TFolderUtils::AddFolderNode(*m_infoClass, folderID, nodes));
    m_tvInfoFolder->blockSignals(blocked);
    if (node)
        m_tvInfoFolder->scrollToItem(node);
}

void TInfoNavigatorFrame::EditFolder()
{
    QTreeWidgetItem *node = SelectedFolderNode();
    if (!node || !TEditFolderForm::Execute(TTreeWidgetFolderNodes::DataOf(node), TUIUtils::MainForm()))
        return;
    // The name is fetched again by ID, so the tree shows what was stored and not what was typed.
    node->setText(0, TDomainObject::GetNameOf(TFolder::StaticClassName(), TTreeWidgetFolderNodes::DataOf(node)));
    if (m_listener)
        m_listener->SetWorkPageCaption(node->text(0));
}

void TInfoNavigatorFrame::DeleteFolder()
{
    QTreeWidgetItem *node = SelectedFolderNode();
    if (!node || !CanDeleteFolder())
        return;
    const int folderID = TTreeWidgetFolderNodes::DataOf(node);
    // Sub folders are looked up in the stored data, not in the tree, before the user is asked to
    // confirm.
    if (TFolderGateway::HasChildren(m_infoTypeID, folderID)) {
        TMsgBoxUtils::ShowInfo(tr("Can not delete folder with sub folders."));
        return;
    }
    if (TQueryDeleteFolderForm::Execute(m_infoTypeID, folderID, TUIUtils::MainForm()))
        RemoveFolderNode(node);
}

void TInfoNavigatorFrame::RemoveFolderNode(QTreeWidgetItem *node)
{
    QTreeWidgetItem *parent = node->parent();
    // Moved to the parent before the delete, or ReselectLastNode could later use a node that no
    // longer exists.
    if (m_lastNode == node)
        m_lastNode = parent;
    // Deleting the current item makes Qt pick another one, and that passing choice must not load a
    // page.
    const bool blocked = m_tvInfoFolder->blockSignals(true);
    delete node;
    m_tvInfoFolder->blockSignals(blocked);
    // The parent's records are shown in place of the folder that is gone.
    SelectSilently(m_tvInfoFolder, nullptr);
    // Signals are on here so that NodeChanged loads the parent's records. Clearing the selection
    // first makes this count as a change even if Qt had already moved to the parent.
    m_tvInfoFolder->setCurrentItem(parent);
    m_tvInfoFolder->scrollToItem(parent);
}

void TInfoNavigatorFrame::MoveFolderUp()
{
    if (CanMoveFolderUp())
        SwapWithSibling(-1);
}

void TInfoNavigatorFrame::MoveFolderDown()
{
    if (CanMoveFolderDown())
        SwapWithSibling(1);
}

void TInfoNavigatorFrame::SwapWithSibling(int offset)
{
    // Callers must have checked CanMoveFolderUp or CanMoveFolderDown, since node, parent and
    // sibling are used here without a test.
    QTreeWidgetItem *node = SelectedFolderNode();
    QTreeWidgetItem *parent = node->parent();
    const int index = parent->indexOfChild(node);
    QTreeWidgetItem *sibling = parent->child(index + offset);
    // The stored order is swapped first; if that throws, the tree still shows the old order.
    TFolderMapper().SwapOrder(TTreeWidgetFolderNodes::DataOf(node), TTreeWidgetFolderNodes::DataOf(sibling));
    const bool blocked = m_tvInfoFolder->blockSignals(true);
    // Taking a node out collapses its children; the tree is always shown expanded.
    parent->takeChild(index);
    // The index also holds after the removal: moving B down in A, B, C leaves A, C, and inserting
    // at 1 + 1 gives A, C, B.
    parent->insertChild(index + offset, node);
    ExpandSubtree(node);
    // Taking the node out lost its selection. It is set again silently, as the page already shows
    // this folder.
    m_tvInfoFolder->setCurrentItem(node);
    m_tvInfoFolder->blockSignals(blocked);
}

// The message must be empty on entry, because the result is read from it. A folder moved below
// itself would form a loop: if 7 lies under 5, then 7 is refused as the target for 5.
bool TInfoNavigatorFrame::CheckMoveTarget(int folderID, int targetID, QString &message) const
{
    if (targetID == folderID)
        message = tr("Cannot move folder to itself.");
    else if (TFolderUtils::IsSubFolderOf(m_infoTypeID, targetID, folderID))
        message = tr("Cannot move folder to its sub folder.");
    return message.isEmpty();
}

void TInfoNavigatorFrame::MoveFolder()
{
    QTreeWidgetItem *node = SelectedFolderNode();
    if (!node || !CanMoveFolder())
        return;
    const int folderID = TTreeWidgetFolderNodes::DataOf(node);
    auto folder = TFolder::Create(folderID);
    const int parentID = folder->GetParentID();
    // Starts as the present parent and is replaced by the dialog's choice, so an unchanged value
    // later means there is nothing to move.
    int targetID = parentID;
    // The dialog gets the rule as a callback and can test a target while it is still open.
    const auto check = [this, folderID](int target, QString &message) {
        return CheckMoveTarget(folderID, target, message);
    };
    if (!TSelectFolderForm::Execute(m_infoTypeID, targetID, TUIUtils::MainForm(), check,
                                    tr("Move folder to new parent folder:"), tr("Move Folder")))
        return;
    // Its own parent already holds the folder's name: that is the folder
    // itself. Without a target the folder would become a second root.
    if (targetID == parentID || targetID == NoneID)
        return;
    // Names are unique among the sub folders of one parent, so a clash stops the move before
    // anything is changed.
    if (TFolderGateway::NameExists(m_infoTypeID, targetID, folder->GetName())) {
        TMsgBoxUtils::ShowInfo(
            tr("Folder cannot move to target location for its parent folder has a sub folder with same name."));
        return;
    }
    folder->SetParentID(targetID);
    // The old number belonged to the former siblings; a new one goes with the place at the end
    // that addChild gives the node below.
    folder->SetOrder(TFolderGateway::GetNextOrder());
    // Saved before the tree is touched, so a failed save leaves the node where it was.
    folder->Save();
    TTreeWidgetFolderNodes nodes(m_tvInfoFolder);
    auto *target = static_cast<QTreeWidgetItem *>(nodes.FindNode(targetID));
    const bool blocked = m_tvInfoFolder->blockSignals(true);
    // The node is detached first because addChild ignores an item that still has a parent. It
    // stays the same object, so m_lastNode remains valid.
    node->parent()->removeChild(node);
    target->addChild(node);
    target->setExpanded(true);
    // Detaching collapsed the branch, so it is opened again.
    ExpandSubtree(node);
    m_tvInfoFolder->setCurrentItem(node);
    m_tvInfoFolder->blockSignals(blocked);
    m_tvInfoFolder->scrollToItem(node);
}
