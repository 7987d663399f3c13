/*
 * Lets the user pick a record type and folders for a search, opens the matching record view and
 * puts a find pane on it. A type change goes from the combo to TypeIndexChanged, which asks the
 * current page for permission, then to TypeChanged, which rebuilds the folder tree, and on to
 * Activate, which creates the page. The view gets this frame as its source for the folder
 * condition and serves the pane as both field provider and executor. Combo changes made by code go
 * through SelectSilently, so the page is not built twice.
 */
#include "AdvancedFindNavigatorFrame.h"

#include "AdvancedFindForm.h"
#include "images/ImagesStore.h"
#include "InfoNavigatorFrame.h"
#include "pages/InfoViewBaseForm.h"
#include "ShellInfoTypes.h"
#include "WorkPageBaseForm.h"
#include "widgets/ycCheckTree.h"
#include "db/ycDB.h"
#include "util/ycException.h"
#include "images/ycFolderTreeNodes.h"
#include "util/ycFormat.h"
#include "ycInfoClass.h"
#include "util/ycMsgBox.h"
#include "ycOptions.h"
#include "ycOptionsNotification.h"
#include "ycUIUtils.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QVBoxLayout>

TAdvancedFindNavigatorFrame::TAdvancedFindNavigatorFrame(QWidget *parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("TAdvancedFindNavigatorFrame"));
    setAutoFillBackground(true);
    setBackgroundRole(QPalette::Base);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(6, 6, 6, 6);
    m_lblInfoType = new QLabel(tr("Look in:"), this);
    m_lblInfoType->setObjectName(QStringLiteral("lblInfoType"));
    m_cbInfoType = new QComboBox(this);
    m_cbInfoType->setObjectName(QStringLiteral("cbInfoType"));
    m_lblInfoType->setBuddy(m_cbInfoType);
    m_lblFolders = new QLabel(tr("Location:"), this);
    m_lblFolders->setObjectName(QStringLiteral("lblFolders"));
    m_tvFolders = new TycCheckTree(this);
    m_tvFolders->setObjectName(QStringLiteral("tvFolders"));
    // Ticking a folder leaves its children unticked; the check box below decides whether they
    // count, and CollectFolderIDs applies it.
    m_tvFolders->SetCascadeChecks(false);
    m_tvFolders->setHeaderHidden(true);
    m_tvFolders->setRootIsDecorated(false);
    m_tvFolders->setFont(TOptions::Instance().GetFolderFont());
    m_cbIncludeSubFolders = new QCheckBox(tr("Include sub folders"), this);
    m_cbIncludeSubFolders->setObjectName(QStringLiteral("cbIncludeSubFolders"));
    m_cbIncludeSubFolders->setChecked(true);
    m_lblCustomizeCurrView = new QLabel(tr("<a href=\"#\">Customize Current View...</a>"), this);
    m_lblCustomizeCurrView->setObjectName(QStringLiteral("lblCustomizeCurrView"));
    m_lblCustomizeCurrView->setCursor(Qt::PointingHandCursor);
    layout->addWidget(m_lblInfoType);
    layout->addWidget(m_cbInfoType);
    layout->addSpacing(6);
    layout->addWidget(m_lblFolders);
    layout->addWidget(m_tvFolders, 1);
    layout->addWidget(m_cbIncludeSubFolders);
    layout->addWidget(m_lblCustomizeCurrView);
    connect(m_lblCustomizeCurrView, &QLabel::linkActivated, this, &TAdvancedFindNavigatorFrame::CustomizeCurrentView);
    connect(m_cbInfoType, &QComboBox::currentIndexChanged, this, &TAdvancedFindNavigatorFrame::TypeIndexChanged);
    // The lambda captures this, so the destructor has to remove the listener.
    TOptionsNotificationMgr::Instance().AddListener(this, [this](TOptionsChangeKinds kinds) {
        if (kinds & ockFonts)
            m_tvFolders->setFont(TOptions::Instance().GetFolderFont());
    });
    FillInfoTypes();
    // The combo is filled and set with signals blocked, so the type handling runs once, through
    // the direct call to TypeChanged. With no listener set, Activate stops there before creating a
    // page.
    SelectSilently(0);
    TypeChanged();
}

TAdvancedFindNavigatorFrame::~TAdvancedFindNavigatorFrame()
{
    TOptionsNotificationMgr::Instance().RemoveListener(this);
}

// Types without a registered class are skipped, so a combo position need not match the position in
// TShellInfoTypes::All(). The class name is stored as item data and is the key SelectedClass uses.
void TAdvancedFindNavigatorFrame::FillInfoTypes()
{
    const bool blocked = m_cbInfoType->blockSignals(true);
    for (const TShellInfoType &type : TShellInfoTypes::All()) {
        const TInfoClass *infoClass = TInfoClass::FindByClassName(type.className);
        if (!infoClass)
            continue;
        m_cbInfoType->addItem(TImagesStore::Icon(infoClass->GetInfoTypeImageIndex()), type.name,
                              infoClass->ClassName());
    }
    m_cbInfoType->blockSignals(blocked);
}

void TAdvancedFindNavigatorFrame::SelectSilently(int index)
{
    const bool blocked = m_cbInfoType->blockSignals(true);
    m_cbInfoType->setCurrentIndex(index);
    m_cbInfoType->blockSignals(blocked);
    // Remembers the last accepted position, which TypeIndexChanged goes back to when a change is
    // refused.
    m_typeIndex = index;
}

const TInfoClass *TAdvancedFindNavigatorFrame::SelectedClass() const
{
    return m_cbInfoType->currentIndex() < 0
               ? nullptr
               : TInfoClass::FindByClassName(m_cbInfoType->currentData().toString());
}

void TAdvancedFindNavigatorFrame::TypeIndexChanged(int index)
{
    // The page being left may refuse (an edit it cannot post): the type stays.
    QString reason;
    if (m_listener && !m_listener->CanLeaveWorkPage(reason)) {
        // The combo has already moved when the signal arrives. Going from 0 to 2 leaves
        // m_typeIndex at 0, so a refusal puts 0 back, silently, or this handler would run again.
        SelectSilently(m_typeIndex);
        TMsgBoxUtils::ShowInfo(reason);
        return;
    }
    if (m_listener)
        m_listener->SaveWorkPageState();
    m_typeIndex = index;
    TypeChanged();
}

void TAdvancedFindNavigatorFrame::TypeChanged()
{
    m_cbInfoType->hidePopup();
    const TInfoClass *infoClass = SelectedClass();
    if (!infoClass)
        return;
    // Setting flags and check states would otherwise send a change signal for item after item.
    const bool blocked = m_tvFolders->blockSignals(true);
    TTreeWidgetFolderNodes nodes(m_tvFolders);
    TFolderUtils::FillFolderTree(infoClass->GetInfoTypeID(), nodes, false, false);
    for (QTreeWidgetItemIterator it(m_tvFolders); *it; ++it) {
        (*it)->setFlags((*it)->flags() | Qt::ItemIsUserCheckable);
        (*it)->setCheckState(0, Qt::Unchecked);
    }
    // The first root starts ticked, so with sub folders included the default search covers the
    // whole tree. Earlier ticks are lost on each rebuild.
    if (QTreeWidgetItem *root = m_tvFolders->topLevelItem(0))
        root->setCheckState(0, Qt::Checked);
    m_tvFolders->expandAll();
    m_tvFolders->blockSignals(blocked);
    // For TDiary the folder controls are hidden, though the tree is still filled and its root
    // ticked.
    const bool located = infoClass->ClassName() != QLatin1String("TDiary");
    m_lblFolders->setVisible(located);
    m_tvFolders->setVisible(located);
    m_cbIncludeSubFolders->setVisible(located);
    Activate();
}

bool TAdvancedFindNavigatorFrame::LocationVisible() const
{
    // isHidden() reports the explicit hiding done in TypeChanged, while isVisible() would also be
    // false whenever the frame itself is not on screen.
    return !m_tvFolders->isHidden();
}

// Does nothing without a listener or a selected class. The folder source is set on the view before
// the pane is created, and FinishShowWorkPage is called last, once the page has its pane and
// caption.
void TAdvancedFindNavigatorFrame::Activate()
{
    const TInfoClass *infoClass = SelectedClass();
    if (!m_listener || !infoClass)
        return;
    TWorkPageBaseForm *page = TInfoNavigatorFrame::CreatePage(m_listener, *infoClass, nullptr);
    // A page of another kind gets no find pane but is still captioned and shown.
    if (auto *view = dynamic_cast<TInfoViewBaseForm *>(page)) {
        view->SetFindInfoFoldersConditionInfo(this);
        TUIUtils::RunWithWaitCursor(false, [view, infoClass]() {
            view->ShowFindPane([view, infoClass](QWidget *parent) -> QWidget * {
                auto *pane = new TAdvancedFindForm(parent);
                pane->Setup(*infoClass, view, view);
                return pane;
            });
        });
    }
    m_listener->SetWorkPageCaption(Format(tr("Search %s"), {m_cbInfoType->currentText()}));
    m_listener->FinishShowWorkPage();
}

// Opens the page from outside, without the permission check that TypeIndexChanged makes. NoneID or
// an ID that matches no item keeps the current type, and the page is rebuilt either way.
void TAdvancedFindNavigatorFrame::ShowWorkPageOfKind(TWorkPageKind kind, int infoTypeID)
{
    YC_ASSERT(kind == wpkAdvancedFind);
    if (infoTypeID != NoneID)
        for (int i = 0; i < m_cbInfoType->count(); ++i) {
            const TInfoClass *infoClass = TInfoClass::FindByClassName(m_cbInfoType->itemData(i).toString());
            if (infoClass && infoClass->GetInfoTypeID() == infoTypeID)
                SelectSilently(i);
        }
    TypeChanged();
}

// The counterpart of ShowWorkPageOfKind: the pair returned here can be passed to it to select the
// same type again. NoneID means no type is selected.
void TAdvancedFindNavigatorFrame::GetWorkPageKind(TWorkPageKind &kind, int &infoTypeID)
{
    kind = wpkAdvancedFind;
    const TInfoClass *infoClass = SelectedClass();
    infoTypeID = infoClass ? infoClass->GetInfoTypeID() : NoneID;
}

// Visits a parent before its children. Take folder 2 ticked, its child 3 unticked and a sibling 4
// unticked: with sub folders included the result is 2 and 3, without them just 2. Once takeAll is
// true it holds for the whole branch below, whatever is ticked there.
void TAdvancedFindNavigatorFrame::CollectFolderIDs(QTreeWidgetItem *node, bool takeAll, QList<int> &ids) const
{
    const bool checked = node->checkState(0) == Qt::Checked;
    if (checked || takeAll)
        ids << TTreeWidgetFolderNodes::DataOf(node);
    const bool passDown = takeAll || (checked && m_cbIncludeSubFolders->isChecked());
    for (int i = 0; i < node->childCount(); ++i)
        CollectFolderIDs(node->child(i), passDown, ids);
}

QList<int> TAdvancedFindNavigatorFrame::GetFolderIDs() const
{
    QList<int> ids;
    for (int i = 0; i < m_tvFolders->topLevelItemCount(); ++i)
        CollectFolderIDs(m_tvFolders->topLevelItem(i), false, ids);
    return ids;
}

bool TAdvancedFindNavigatorFrame::GetIncludeSubFolders() const
{
    return m_cbIncludeSubFolders->isChecked();
}

QString TAdvancedFindNavigatorFrame::GetFoldersCondition() const
{
    const QList<int> ids = GetFolderIDs();
    // No folder ticked means no record matches. The constant false condition also avoids an empty
    // IN (), which is not valid in standard SQL.
    if (ids.isEmpty())
        return QStringLiteral("1<>1");
    QString condition = QStringLiteral("C_DeletedFlag=") + GetCurrentConnection()->BoolToSQL(false);
    QTreeWidgetItem *root = m_tvFolders->topLevelItem(0);
    // A ticked root with sub folders included is taken as everything, so the folder test is left
    // out and records without a folder link match too.
    if (root && root->checkState(0) == Qt::Checked && m_cbIncludeSubFolders->isChecked())
        return condition;
    const TInfoClass *infoClass = SelectedClass();
    YC_ASSERT(infoClass != nullptr);
    QStringList idTexts;
    for (const int id : ids)
        idTexts << QString::number(id);
    // Folders 2 and 3 give IN (2,3), and one link to either is enough. EXISTS keeps a record that
    // lies in both from being returned twice, as a join could do.
    return condition + QStringLiteral(" AND ")
        + Format(QStringLiteral("EXISTS (SELECT C_FolderID FROM T_InfoFolder WHERE C_InfoTypeID = %0:d AND "
                                "C_InfoID = %1:s.%2:s AND C_FolderID IN (%3:s))"),
                 {infoClass->GetInfoTypeID(), infoClass->TableName(), infoClass->KeyFieldName(),
                  idTexts.join(QLatin1Char(','))});
}

void TAdvancedFindNavigatorFrame::CustomizeCurrentView()
{
    if (!m_listener)
        return;
    // The page on show may be of another kind; the cast then gives null and the click has no
    // effect.
    if (auto *view = dynamic_cast<TInfoViewBaseForm *>(m_listener->GetCurrentWorkPage()))
        view->CustomizeViewDialog();
}
