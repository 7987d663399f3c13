/*
 * Lists the deleted records of each record type and shows the chosen type's page in its deleted
 * state. The constructor fills the list once through FillTypes; after that a change of row,
 * Activate and ShowWorkPageOfKind all end in TypeChanged, which creates the page and reports to
 * the listener. Without a listener no page is opened. The context menu empties the selected type
 * after a confirmation.
 */
#include "RecycleBinNavigatorFrame.h"

#include "images/ImagesStore.h"
#include "InfoNavigatorFrame.h"
#include "pages/InfoViewBaseForm.h"
#include "ShellInfoTypes.h"
#include "WorkPageBaseForm.h"
#include "util/ycException.h"
#include "util/ycFormat.h"
#include "ycInfoClass.h"
#include "util/ycMsgBox.h"
#include "ycRecycleBin.h"
#include "widgets/ycTreeView.h"
#include "ycUIUtils.h"

#include <QAction>
#include <QLabel>
#include <QMenu>
#include <QVBoxLayout>

namespace {

// Item data role holding the class name from which a row's TInfoClass is looked up.
constexpr int kClassRole = Qt::UserRole;

} // namespace

TRecycleBinNavigatorFrame::TRecycleBinNavigatorFrame(QWidget *parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("TRecycleBinNavigatorFrame"));
    setAutoFillBackground(true);
    setBackgroundRole(QPalette::Base);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(4, 4, 4, 4);
    m_tvInfoTypes = new TycTreeView(this);
    m_tvInfoTypes->setObjectName(QStringLiteral("tvInfoTypes"));
    m_tvInfoTypes->setHeaderHidden(true);
    m_tvInfoTypes->setRootIsDecorated(false);
    m_tvInfoTypes->setFrameShape(QFrame::NoFrame);
    m_tvInfoTypes->setMouseTracking(true);
    // Makes the tree emit customContextMenuRequested, which the handler below relies on.
    m_tvInfoTypes->setContextMenuPolicy(Qt::CustomContextMenu);
    layout->addWidget(m_tvInfoTypes, 1);
    m_lblCustomizeCurrView = new QLabel(tr("<a href=\"#\">Customize Current View...</a>"), this);
    m_lblCustomizeCurrView->setObjectName(QStringLiteral("lblCustomizeCurrView"));
    m_lblCustomizeCurrView->setCursor(Qt::PointingHandCursor);
    layout->addWidget(m_lblCustomizeCurrView);
    connect(m_lblCustomizeCurrView, &QLabel::linkActivated, this, [this]() {
        if (!m_listener)
            return;
        // The current page need not be a record view; for another kind of page the link does
        // nothing.
        if (auto *view = dynamic_cast<TInfoViewBaseForm *>(m_listener->GetCurrentWorkPage()))
            view->CustomizeViewDialog();
    });
    m_actEmptyDeletedInfos = new QAction(tr("Empty Deleted Records"), this);
    m_actEmptyDeletedInfos->setObjectName(QStringLiteral("actEmptyDeletedInfos"));
    m_pmInfoTypes = new QMenu(this);
    m_pmInfoTypes->setObjectName(QStringLiteral("pmInfoTypes"));
    m_pmInfoTypes->addAction(m_actEmptyDeletedInfos);
    connect(m_actEmptyDeletedInfos, &QAction::triggered, this, &TRecycleBinNavigatorFrame::EmptyDeletedInfos);
    connect(m_tvInfoTypes, &QWidget::customContextMenuRequested, this, [this](const QPoint &pos) {
        // The popup acts on the type under the mouse.
        if (QTreeWidgetItem *node = m_tvInfoTypes->itemAt(pos))
            m_tvInfoTypes->setCurrentItem(node);
        // The position is relative to the viewport, so the viewport does the mapping. Selecting a
        // different row above has already run TypeChanged, which put that type's name into the
        // menu action.
        m_pmInfoTypes->popup(m_tvInfoTypes->viewport()->mapToGlobal(pos));
    });
    connect(m_tvInfoTypes, &QTreeWidget::currentItemChanged, this,
            [this](QTreeWidgetItem *node) { TypeChanged(node); });
    FillTypes();
}

void TRecycleBinNavigatorFrame::FillTypes()
{
    // Adding rows must not open a page; the first row is picked later, by Activate.
    const bool blocked = m_tvInfoTypes->blockSignals(true);
    for (const TShellInfoType &type : TShellInfoTypes::All()) {
        const TInfoClass *infoClass = TInfoClass::FindByClassName(type.className);
        // Types without a class get no row, so a row's index need not match its place in
        // TShellInfoTypes::All().
        if (!infoClass)
            continue;
        auto *node = new QTreeWidgetItem(m_tvInfoTypes, {infoClass->GetDeletedRecordsCaption()});
        node->setIcon(0, TImagesStore::Icon(infoClass->GetDeletedRecordsImageIndex()));
        node->setData(0, kClassRole, infoClass->ClassName());
    }
    m_tvInfoTypes->blockSignals(blocked);
}

const TInfoClass *TRecycleBinNavigatorFrame::SelectedClass() const
{
    QTreeWidgetItem *node = m_tvInfoTypes->currentItem();
    return node ? TInfoClass::FindByClassName(node->data(0, kClassRole).toString()) : nullptr;
}

// The caller has to run TypeChanged itself afterwards, as Activate does.
void TRecycleBinNavigatorFrame::SelectSilently(QTreeWidgetItem *node)
{
    const bool blocked = m_tvInfoTypes->blockSignals(true);
    m_tvInfoTypes->setCurrentItem(node);
    m_tvInfoTypes->blockSignals(blocked);
    m_tvInfoTypes->viewport()->update();
}

void TRecycleBinNavigatorFrame::Activate()
{
    // The first activation picks the top row, later ones keep the user's choice. With an empty
    // list the node stays null and TypeChanged returns at once.
    if (!m_tvInfoTypes->currentItem())
        SelectSilently(m_tvInfoTypes->topLevelItem(0));
    TypeChanged(m_tvInfoTypes->currentItem());
}

void TRecycleBinNavigatorFrame::ShowWorkPageOfKind(TWorkPageKind kind, int infoTypeID)
{
    YC_ASSERT(kind == wpkRecycleBin);
    // With NoneID, or a type that has no row, the current choice stands and Activate shows that
    // one.
    if (infoTypeID != NoneID)
        for (int i = 0; i < m_tvInfoTypes->topLevelItemCount(); ++i) {
            QTreeWidgetItem *node = m_tvInfoTypes->topLevelItem(i);
            const TInfoClass *infoClass = TInfoClass::FindByClassName(node->data(0, kClassRole).toString());
            // Selected silently because Activate below opens the page; with signals on it would be
            // created twice.
            if (infoClass && infoClass->GetInfoTypeID() == infoTypeID)
                SelectSilently(node);
        }
    Activate();
}

void TRecycleBinNavigatorFrame::GetWorkPageKind(TWorkPageKind &kind, int &infoTypeID)
{
    kind = wpkRecycleBin;
    const TInfoClass *infoClass = SelectedClass();
    // NoneID reports that no type is selected, and ShowWorkPageOfKind accepts it back.
    infoTypeID = infoClass ? infoClass->GetInfoTypeID() : NoneID;
}

// The class comes from the current row and the caption from the node. The two agree because
// callers pass the row that is current by then.
void TRecycleBinNavigatorFrame::TypeChanged(QTreeWidgetItem *node)
{
    const TInfoClass *infoClass = SelectedClass();
    if (!node || !infoClass || !m_listener)
        return;
    m_actEmptyDeletedInfos->setText(Format(tr("Empty %s"), {infoClass->GetDeletedRecordsCaption()}));
    // No filter source is passed, unlike a navigator that hands over its filter pane.
    TWorkPageBaseForm *page = TInfoNavigatorFrame::CreatePage(m_listener, *infoClass, nullptr);
    // A page that is not a record view skips this step but still gets its caption and is finished
    // below.
    if (auto *view = dynamic_cast<TInfoViewBaseForm *>(page))
        TUIUtils::RunWithWaitCursor(false, [view]() { view->ShowDeleted(); });
    m_listener->SetWorkPageCaption(node->text(0));
    // Comes last, once the page has its content and caption.
    m_listener->FinishShowWorkPage();
}

void TRecycleBinNavigatorFrame::EmptyDeletedInfos()
{
    const TInfoClass *infoClass = SelectedClass();
    if (!infoClass)
        return;
    if (!TMsgBoxUtils::AskYesNo(Format(tr("Do you want to empty all %s?"), {infoClass->GetDeletedRecordsCaption()}),
                                2))
        return;
    // Refreshes when emptying reports success, so that the page does not go on listing records
    // that are gone.
    if (TRecycleBinManager::EmptyInfoType(infoClass->GetInfoTypeID()) && m_listener)
        m_listener->GetCurrentWorkPage()->Refresh();
}
