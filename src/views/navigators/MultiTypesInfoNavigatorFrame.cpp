/*
 * Stacks a list of record types above one embedded navigator and keeps the two in step. A newly
 * chosen row runs through TypeChanged, which asks the current page whether it may be left, points
 * the embedded navigator at the new type and activates it; a refusal puts the former row back. The
 * listener, the folder commands and the filter belong to the embedded navigator, and the methods
 * at the end pass calls on to it. SetInfoClasses fills the list and selects its first row, which
 * without a listener prepares the embedded navigator but does not activate it.
 */
#include "MultiTypesInfoNavigatorFrame.h"

#include "images/ImagesStore.h"
#include "InfoNavigatorFrame.h"
#include "util/ycException.h"
#include "ycInfoClass.h"
#include "util/ycMsgBox.h"
#include "widgets/ycTreeView.h"

#include <QHeaderView>
#include <QVBoxLayout>

namespace {

// Item data role under which a row keeps its class name as text; ClassOf turns it back into the
// class.
constexpr int kClassRole = Qt::UserRole;

} // namespace

TMultiTypesInfoNavigatorFrame::TMultiTypesInfoNavigatorFrame(QWidget *parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("TMultiTypesInfoNavigatorFrame"));
    setAutoFillBackground(true);
    setBackgroundRole(QPalette::Base);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    m_pnlInfoTypes = new QWidget(this);
    m_pnlInfoTypes->setObjectName(QStringLiteral("pnlInfoTypes"));
    m_pnlInfoTypes->setAutoFillBackground(true);
    m_pnlInfoTypes->setBackgroundRole(QPalette::Base);
    auto *typesLayout = new QVBoxLayout(m_pnlInfoTypes);
    typesLayout->setContentsMargins(4, 4, 4, 4);
    m_tvInfoTypes = new TycTreeView(m_pnlInfoTypes);
    m_tvInfoTypes->setObjectName(QStringLiteral("tvInfoTypes"));
    m_tvInfoTypes->setHeaderHidden(true);
    m_tvInfoTypes->setRootIsDecorated(false);
    m_tvInfoTypes->setFrameShape(QFrame::NoFrame);
    m_tvInfoTypes->SetNoScroll(true);
    // Scroll bars can stay off because SetInfoClasses fixes the height to the number of rows.
    m_tvInfoTypes->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_tvInfoTypes->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_tvInfoTypes->setMouseTracking(true);
    typesLayout->addWidget(m_tvInfoTypes);
    layout->addWidget(m_pnlInfoTypes);
    m_navigator = new TInfoNavigatorFrame(this);
    m_navigator->SetEmbedded();
    // The stretch gives the embedded navigator the height left over by the fixed-height type
    // panel.
    layout->addWidget(m_navigator, 1);
    // The node is null when the current row is cleared; TypeChanged returns early in that case.
    connect(m_tvInfoTypes, &QTreeWidget::currentItemChanged, this,
            [this](QTreeWidgetItem *node) { TypeChanged(node); });
}

void TMultiTypesInfoNavigatorFrame::SetInfoClasses(const QList<const TInfoClass *> &classes)
{
    // The code below measures and selects row 0, so an empty list would leave it nothing to work
    // on.
    YC_ASSERT(!classes.isEmpty());
    // Keeps TypeChanged from running against a half-filled list while rows are cleared and added.
    // The former state is restored afterwards, not plain false, so a block set by a caller
    // survives.
    const bool blocked = m_tvInfoTypes->blockSignals(true);
    m_tvInfoTypes->setUpdatesEnabled(false);
    m_tvInfoTypes->clear();
    for (const TInfoClass *infoClass : classes) {
        auto *node = new QTreeWidgetItem(m_tvInfoTypes, {infoClass->GetInfoTypePluralName()});
        node->setIcon(0, TImagesStore::Icon(infoClass->GetInfoTypeImageIndex()));
        node->setData(0, kClassRole, infoClass->ClassName());
    }
    m_tvInfoTypes->setUpdatesEnabled(true);
    m_tvInfoTypes->blockSignals(blocked);
    // All rows show without scrolling.
    const QModelIndex first = m_tvInfoTypes->model()->index(0, 0);
    const QRect firstRect = m_tvInfoTypes->visualRect(first);
    // The distance between the tops of two neighbouring rows includes any gap between them; a
    // single row has no neighbour, so its own height is used.
    const int pitch = classes.size() > 1
                          ? m_tvInfoTypes->visualRect(m_tvInfoTypes->model()->index(1, 0)).top() - firstRect.top()
                          : firstRect.height();
    // Falls back to an estimate from the font when the measured rectangles give no positive pitch.
    const int rowPitch = pitch > 0 ? pitch : m_tvInfoTypes->fontMetrics().height() + 4;
    // Three rows with a pitch of 20 and the first one at 0 give 3 * 20 + 0 + 4 = 64 for the tree
    // and 64 + 8 + 8 = 80 for the panel, where 2 * 4 covers the top and bottom margins of its
    // layout.
    m_tvInfoTypes->setFixedHeight(int(classes.size()) * rowPitch + 2 * std::max(firstRect.top(), 0) + 4);
    m_pnlInfoTypes->setFixedHeight(m_tvInfoTypes->height() + 2 * 4 + 8);
    // Signals are live again, so this selection reaches TypeChanged and hands the first type to
    // the embedded navigator.
    m_tvInfoTypes->setCurrentItem(m_tvInfoTypes->topLevelItem(0));
}

// Gives null for a missing node, so callers test the result before using it.
const TInfoClass *TMultiTypesInfoNavigatorFrame::ClassOf(const QTreeWidgetItem *node) const
{
    return node ? TInfoClass::FindByClassName(node->data(0, kClassRole).toString()) : nullptr;
}

// Reached from the tree's signal and directly from ShowWorkPageOfKind. m_lastNode is set at the
// very end, so during a refusal it still names the row accepted before.
void TMultiTypesInfoNavigatorFrame::TypeChanged(QTreeWidgetItem *node)
{
    const TInfoClass *infoClass = ClassOf(node);
    if (!infoClass)
        return;
    IWorkPageNavigatorListener *listener = m_navigator->GetListener();
    // Without a listener there is no page to ask, and the change goes straight through.
    if (listener && !TInfoNavigatorFrame::PassChangeGuard(listener, m_reason)) {
        // The tree is still in the middle of changing its current row, so the reselection waits
        // for the event loop. The reason is copied into the lambda because another change could
        // overwrite m_reason first.
        QMetaObject::invokeMethod(this, [this, reason = m_reason]() { ReselectLastNode(reason); },
                                  Qt::QueuedConnection);
        return;
    }
    // The type has to be set before Activate, which would otherwise work on the former type.
    m_navigator->SetInfoTypeID(infoClass->GetInfoTypeID());
    if (listener)
        m_navigator->Activate();
    m_lastNode = node;
}

void TMultiTypesInfoNavigatorFrame::ReselectLastNode(const QString &reason)
{
    // A selection with signals on would enter TypeChanged again and repeat the question to the
    // page. The row is put back before the message appears.
    SelectSilently(m_lastNode);
    m_tvInfoTypes->setFocus();
    if (!reason.isEmpty())
        TMsgBoxUtils::ShowInfo(reason);
}

// Moves the highlight without opening a page; a null node leaves no row current.
void TMultiTypesInfoNavigatorFrame::SelectSilently(QTreeWidgetItem *node)
{
    const bool blocked = m_tvInfoTypes->blockSignals(true);
    m_tvInfoTypes->setCurrentItem(node);
    m_tvInfoTypes->blockSignals(blocked);
    m_tvInfoTypes->viewport()->update();
}

// The kind is ignored: the type alone decides the row. A type that has no row here changes
// nothing.
void TMultiTypesInfoNavigatorFrame::ShowWorkPageOfKind(TWorkPageKind, int infoTypeID)
{
    for (int i = 0; i < m_tvInfoTypes->topLevelItemCount(); ++i) {
        QTreeWidgetItem *node = m_tvInfoTypes->topLevelItem(i);
        const TInfoClass *infoClass = ClassOf(node);
        if (!infoClass || infoClass->GetInfoTypeID() != infoTypeID)
            continue;
        // Selecting the row that is already current emits no signal, so TypeChanged is called by
        // hand to show the page again.
        if (m_tvInfoTypes->currentItem() == node)
            TypeChanged(node);
        else
            m_tvInfoTypes->setCurrentItem(node);
        return;
    }
}

void TMultiTypesInfoNavigatorFrame::GetWorkPageKind(TWorkPageKind &kind, int &infoTypeID)
{
    m_navigator->GetWorkPageKind(kind, infoTypeID);
}

// --- handed to the embedded navigator --------------------------------------------------------

IWorkPageNavigatorListener *TMultiTypesInfoNavigatorFrame::GetListener() { return m_navigator->GetListener(); }
void TMultiTypesInfoNavigatorFrame::SetListener(IWorkPageNavigatorListener *listener)
{
    // Stores the listener without opening a page; that takes a later Activate or change of type.
    m_navigator->SetListener(listener);
}
void TMultiTypesInfoNavigatorFrame::Activate() { m_navigator->Activate(); }
int TMultiTypesInfoNavigatorFrame::GetInfoTypeID() const { return m_navigator->GetInfoTypeID(); }
// Leaves the row chosen in the type list as it is; ShowWorkPageOfKind goes through the list and so
// moves both.
void TMultiTypesInfoNavigatorFrame::SetInfoTypeID(int infoTypeID) { m_navigator->SetInfoTypeID(infoTypeID); }
int TMultiTypesInfoNavigatorFrame::GetSelectedFolderID() const { return m_navigator->GetSelectedFolderID(); }
QMenu *TMultiTypesInfoNavigatorFrame::GetFolderPopupMenu() const { return m_navigator->GetFolderPopupMenu(); }
void TMultiTypesInfoNavigatorFrame::SetFolderPopupMenu(QMenu *menu) { m_navigator->SetFolderPopupMenu(menu); }
void TMultiTypesInfoNavigatorFrame::NewFolder() { m_navigator->NewFolder(); }
void TMultiTypesInfoNavigatorFrame::DeleteFolder() { m_navigator->DeleteFolder(); }
void TMultiTypesInfoNavigatorFrame::EditFolder() { m_navigator->EditFolder(); }
void TMultiTypesInfoNavigatorFrame::MoveFolderUp() { m_navigator->MoveFolderUp(); }
void TMultiTypesInfoNavigatorFrame::MoveFolderDown() { m_navigator->MoveFolderDown(); }
void TMultiTypesInfoNavigatorFrame::MoveFolder() { m_navigator->MoveFolder(); }
bool TMultiTypesInfoNavigatorFrame::CanNewFolder() const { return m_navigator->CanNewFolder(); }
bool TMultiTypesInfoNavigatorFrame::CanDeleteFolder() const { return m_navigator->CanDeleteFolder(); }
bool TMultiTypesInfoNavigatorFrame::CanEditFolder() const { return m_navigator->CanEditFolder(); }
bool TMultiTypesInfoNavigatorFrame::CanMoveFolderUp() const { return m_navigator->CanMoveFolderUp(); }
bool TMultiTypesInfoNavigatorFrame::CanMoveFolderDown() const { return m_navigator->CanMoveFolderDown(); }
bool TMultiTypesInfoNavigatorFrame::CanMoveFolder() const { return m_navigator->CanMoveFolder(); }
QString TMultiTypesInfoNavigatorFrame::GetFilterXml() const { return m_navigator->GetFilterXml(); }
void TMultiTypesInfoNavigatorFrame::SetFilterXml(const QString &xml) { m_navigator->SetFilterXml(xml); }
QString TMultiTypesInfoNavigatorFrame::GetFilterCondition() const { return m_navigator->GetFilterCondition(); }
