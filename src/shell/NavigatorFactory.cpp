/*
 * Gives each navigation bar panel the widget that chooses the page to show. A panel's object name
 * is looked up in a fixed table, and the row's kind selects a registered creator or, without one,
 * a plain tree that lists record types. Widgets are built on first request, kept by panel name and
 * deleted with the factory. Choosing a node goes through the listener in a fixed order: ask
 * whether the old page may be left, save its state, show the new page, set the caption, then
 * finish.
 */
#include "NavigatorFactory.h"

#include "InfoNavigator.h"

#include "ShellIcons.h"
#include "ShellInfoTypes.h"
#include "WorkPageBaseForm.h"
#include "util/ycDateTime.h"
#include "util/ycException.h"
#include "util/ycMsgBox.h"
#include "ycNavBar.h"

#include <QHeaderView>
#include <QTimer>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace {

// The kind decides which field counts: nkInfo reads the single class name, nkMultiTypesInfo the
// comma-separated list, and the other kinds need neither.
const QList<TNavBarPanelInfo> kPanelInfos = {
    {QStringLiteral("pnlCalendars"), nkCalendars, {}, {}},
    {QStringLiteral("pnlContact"), nkInfo, QStringLiteral("TContact"), {}},
    {QStringLiteral("pnlDiary"), nkDiary, {}, {}},
    {QStringLiteral("pnlEvent"), nkInfo, QStringLiteral("TEvent"), {}},
    {QStringLiteral("pnlTask"), nkInfo, QStringLiteral("TTask"), {}},
    {QStringLiteral("pnlNote"), nkMultiTypesInfo, {}, QStringLiteral("TNote,TStickyNote")},
    {QStringLiteral("pnlPassword"), nkMultiTypesInfo, {},
     QStringLiteral("TPassword,TSoftRegCode,TEmailAccount,TFTPAccount")},
    {QStringLiteral("pnlFavorite"), nkInfo, QStringLiteral("TFavoriteURL"), {}},
    {QStringLiteral("pnlAdvancedFind"), nkAdvancedFind, {}, {}},
    {QStringLiteral("pnlRecycleBin"), nkRecycleBin, {}, {}},
};

QHash<int, TNavigatorCreator> &Creators()
{
    // Being local, the table is built on first use, so a creator may be registered even while
    // other files' static objects are still being constructed.
    static QHash<int, TNavigatorCreator> creators;
    return creators;
}

// Each tree node stores its page kind and its record class under these roles; FindNode and
// GetWorkPageKind read them back.
constexpr int kKindRole = Qt::UserRole;
constexpr int kClassRole = Qt::UserRole + 1;

} // namespace

const QList<TNavBarPanelInfo> &NavBarPanelInfos()
{
    return kPanelInfos;
}

// Case is ignored, so "PNLTASK" finds pnlTask. An unknown name gives a row of kind nkNone that
// carries the name asked for.
TNavBarPanelInfo FindNavBarPanelInfo(const QString &panelName)
{
    for (const TNavBarPanelInfo &info : kPanelInfos) {
        if (info.panelName.compare(panelName, Qt::CaseInsensitive) == 0)
            return info;
    }
    return {panelName, nkNone, {}, {}};
}

void TNullWorkPageNavigator::Activate()
{
    if (!m_target)
        return;
    // Used for panels the table does not know: the caption is emptied and a bare page replaces the
    // old one, so nothing of the previous panel stays in view.
    m_target->SetWorkPageCaption(QString());
    m_target->ShowWorkPage(WorkPageClassOf<TWorkPageBaseForm>(QStringLiteral("TWorkPageBaseForm")));
    m_target->FinishShowWorkPage();
}

TNavigatorFactory::TNavigatorFactory(IWorkPageNavigatorListener *listener)
    : m_listener(listener)
{
    m_nullNavigator.SetTarget(listener);
}

TNavigatorFactory::~TNavigatorFactory()
{
    // The navigators belong to their panels; a factory that goes frees what
    // it made, so the next one builds them anew.
    for (QWidget *navigator : std::as_const(m_navigators))
        delete navigator;
}

void TNavigatorFactory::RegisterNavigator(TNavigatorKind kind, TNavigatorCreator creator)
{
    // A second creator for the same kind replaces the first. Navigators already built are not
    // affected.
    Creators().insert(kind, std::move(creator));
}

void TNavigatorFactory::UnregisterNavigator(TNavigatorKind kind)
{
    Creators().remove(kind);
}

bool TNavigatorFactory::IsNavigatorRegistered(TNavigatorKind kind)
{
    // A kind without an entry yields an empty creator, which converts to false.
    return bool(Creators().value(kind));
}

IWorkPageNavigator *TNavigatorFactory::GetWorkPageNavigator(TycNavBarPanel *panel)
{
    const TNavBarPanelInfo info = FindNavBarPanelInfo(panel->objectName());
    // Callers can activate the result even for an unknown panel, whereas GetNavigatorWidget
    // returns null for it.
    if (info.kind == nkNone)
        return &m_nullNavigator;
    return dynamic_cast<IWorkPageNavigator *>(GetNavigatorWidget(panel));
}

QWidget *TNavigatorFactory::GetNavigatorWidget(TycNavBarPanel *panel)
{
    // The key is in lower case to match the case-blind table lookup; FindNavigatorWidget must fold
    // the name in the same way.
    const QString key = panel->objectName().toLower();
    if (QWidget *navigator = m_navigators.value(key))
        return navigator;
    const TNavBarPanelInfo info = FindNavBarPanelInfo(panel->objectName());
    if (info.kind == nkNone)
        return nullptr;
    YC_ASSERT(info.kind <= nkRecycleBin);
    QWidget *navigator = CreateNavigator(panel, info);
    m_navigators.insert(key, navigator);
    return navigator;
}

QWidget *TNavigatorFactory::FindNavigatorWidget(const QString &panelName) const
{
    return m_navigators.value(panelName.toLower());
}

QWidget *TNavigatorFactory::CreateNavigator(TycNavBarPanel *panel, const TNavBarPanelInfo &info)
{
    const TNavigatorCreator creator = Creators().value(info.kind);
    // A kind nobody registered still gets a working navigator, the plain tree.
    QWidget *navigator = creator ? creator(panel, info) : new TPendingNavigatorFrame(info, panel);
    auto *asNavigator = dynamic_cast<IWorkPageNavigator *>(navigator);
    // A creator returns a plain widget, so this checks that it can also navigate; the calls below
    // and GetWorkPageNavigator rely on it.
    YC_ASSERT(asNavigator != nullptr);
    navigator->setParent(panel);
    if (!panel->layout()) {
        auto *layout = new QVBoxLayout(panel);
        layout->setContentsMargins(0, 0, 0, 0);
    }
    panel->layout()->addWidget(navigator);
    // The listener arrives only after construction, so a navigator cannot show a page from its
    // constructor.
    asNavigator->SetListener(m_listener);
    if (auto *infoNavigator = dynamic_cast<IInfoNavigator *>(navigator)) {
        infoNavigator->SetFolderPopupMenu(m_folderPopupMenu);
        // Only a panel for one record type can be given its type here; the row of a multi-type
        // panel has no single class name.
        if (info.kind == nkInfo)
            infoNavigator->SetInfoTypeID(TShellInfoTypes::GetInfoTypeID(info.infoClassName));
    }
    // Changing a widget's parent hides it, so it has to be shown again.
    navigator->show();
    return navigator;
}

TPendingNavigatorFrame::TPendingNavigatorFrame(const TNavBarPanelInfo &info, QWidget *parent)
    : QWidget(parent)
{
    // Swaps the three-letter prefix: "pnlTask" becomes "navTask".
    setObjectName(QStringLiteral("nav") + info.panelName.mid(3));
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    m_tree = new QTreeWidget(this);
    m_tree->setObjectName(QStringLiteral("tvNavigator"));
    m_tree->setHeaderHidden(true);
    m_tree->setRootIsDecorated(false);
    m_tree->setIndentation(6);
    m_tree->setIconSize(QSize(16, 16));
    m_tree->setFrameShape(QFrame::NoFrame);
    m_tree->setStyleSheet(QStringLiteral("QTreeWidget { background: white; } QTreeWidget::item { padding: 3px; }"));
    layout->addWidget(m_tree);

    const QStringList classNames = info.infoClassNames.split(QLatin1Char(','), Qt::SkipEmptyParts);
    // The nodes come in the order of the type table, not in that of the panel's own list, which is
    // only tested for membership.
    for (const TShellInfoType &type : TShellInfoTypes::All()) {
        switch (info.kind) {
        case nkInfo:
            if (type.className == info.infoClassName)
                AddNode(wpkInfo, type.className, type.pluralName);
            break;
        case nkMultiTypesInfo:
            if (classNames.contains(type.className))
                AddNode(wpkInfo, type.className, type.pluralName);
            break;
        case nkDiary:
            if (type.className == QLatin1String("TDiary"))
                AddNode(wpkInfo, type.className, type.name);
            break;
        case nkAdvancedFind:
            AddNode(wpkAdvancedFind, type.className, type.pluralName);
            break;
        case nkRecycleBin:
            AddNode(wpkRecycleBin, type.className, QStringLiteral("Deleted ") + type.pluralName);
            break;
        default:
            break;
        }
    }
    // These two nodes belong to no record type, so they are added outside the loop and with an
    // empty class name.
    if (info.kind == nkCalendars) {
        AddNode(wpkToday, {}, QStringLiteral("Today"));
        AddNode(wpkCalendar, {}, QStringLiteral("Calendar"));
    }
    // The first node is selected silently and before the signal is connected; the page appears
    // only when Activate is called.
    if (m_tree->topLevelItemCount() > 0)
        SelectSilently(m_tree->topLevelItem(0));
    connect(m_tree, &QTreeWidget::currentItemChanged, this, &TPendingNavigatorFrame::OnCurrentItemChanged);
}

void TPendingNavigatorFrame::AddNode(TWorkPageKind kind, const QString &className, const QString &caption)
{
    auto *item = new QTreeWidgetItem(m_tree, {caption});
    item->setData(0, kKindRole, int(kind));
    item->setData(0, kClassRole, className);
    TShellGlyph glyph = TShellIcons::GlyphOfInfoClass(className);
    if (kind == wpkToday)
        glyph = TShellGlyph::Today;
    else if (kind == wpkCalendar)
        glyph = TShellGlyph::Calendar;
    item->setIcon(0, TShellIcons::Icon(glyph));
}

void TPendingNavigatorFrame::Activate()
{
    if (!m_tree->currentItem() && m_tree->topLevelItemCount() > 0)
        SelectSilently(m_tree->topLevelItem(0));
    // If the tree is empty there is no current node, and ShowNodePage does nothing.
    ShowNodePage(m_tree->currentItem());
}

void TPendingNavigatorFrame::ShowWorkPageOfKind(TWorkPageKind kind, int infoTypeID)
{
    QTreeWidgetItem *node = FindNode(kind, infoTypeID);
    if (!node)
        return;
    // The silent selection keeps OnCurrentItemChanged from running, so the page is shown once, by
    // the next line, and CanLeaveWorkPage is not asked here.
    SelectSilently(node);
    ShowNodePage(node);
}

void TPendingNavigatorFrame::GetWorkPageKind(TWorkPageKind &kind, int &infoTypeID)
{
    QTreeWidgetItem *item = m_tree->currentItem();
    // With no current node the answer is the record list of events, from wpkInfo here and the
    // TEvent fallback below.
    kind = item ? TWorkPageKind(item->data(0, kKindRole).toInt()) : wpkInfo;
    const QString className = item ? item->data(0, kClassRole).toString() : QString();
    // The calendar pages work on events.
    infoTypeID = TShellInfoTypes::GetInfoTypeID(className.isEmpty() ? QStringLiteral("TEvent") : className);
}

QTreeWidgetItem *TPendingNavigatorFrame::FindNode(TWorkPageKind kind, int infoTypeID) const
{
    QTreeWidgetItem *firstOfKind = nullptr;
    for (int i = 0; i < m_tree->topLevelItemCount(); ++i) {
        QTreeWidgetItem *item = m_tree->topLevelItem(i);
        if (item->data(0, kKindRole).toInt() != kind)
            continue;
        if (!firstOfKind)
            firstOfKind = item;
        // There is one node for each of these kinds, so the type asked for is ignored.
        if (kind == wpkToday || kind == wpkCalendar)
            return item;
        if (TShellInfoTypes::GetInfoTypeID(item->data(0, kClassRole).toString()) == infoTypeID)
            return item;
    }
    // A Search or Recycle Bin page for a type it does not list opens on its
    // first type.
    return kind == wpkInfo ? nullptr : firstOfKind;
}

void TPendingNavigatorFrame::OnCurrentItemChanged(QTreeWidgetItem *current, QTreeWidgetItem *previous)
{
    if (!current)
        return;
    if (m_listener) {
        QString reason;
        // The tree has already moved to the new node at this point. On a refusal the old page
        // stays and only the selection is put back.
        if (!m_listener->CanLeaveWorkPage(reason)) {
            // Selecting again inside the change notification confuses the
            // tree; it is done once the notification is over.
            QTimer::singleShot(0, this, [this, previous, reason]() { ReselectPrevious(previous, reason); });
            return;
        }
        // Must come before ShowNodePage, while the page being left is still the current one.
        m_listener->SaveWorkPageState();
    }
    ShowNodePage(current);
}

void TPendingNavigatorFrame::ReselectPrevious(QTreeWidgetItem *previous, const QString &reason)
{
    // Done silently, or going back would count as another change and ask the page again. A null
    // previous node is ignored.
    SelectSilently(previous);
    m_tree->setFocus();
    // The message waits until the selection is back, so the tree already matches the page behind
    // it.
    if (!reason.isEmpty())
        TMsgBoxUtils::ShowInfo(reason);
}

void TPendingNavigatorFrame::ShowNodePage(QTreeWidgetItem *item)
{
    if (!m_listener || !item)
        return;
    TWorkPageBaseForm *page =
        m_listener->ShowWorkPage(WorkPageClassOf<TPendingWorkPageForm>(QStringLiteral("TPendingWorkPageForm")));
    // The listener may return another kind of page or none; the text and picture are then skipped,
    // but the caption and the finishing call still follow.
    if (auto *pending = qobject_cast<TPendingWorkPageForm *>(page)) {
        pending->SetMessage(item->text(0), QString());
        pending->SetPicture(item->icon(0).pixmap(64, 64));
    }
    m_listener->SetWorkPageCaption(item->text(0));
    m_listener->FinishShowWorkPage();
}

void TPendingNavigatorFrame::SelectSilently(QTreeWidgetItem *item)
{
    if (!item)
        return;
    // The earlier state is restored instead of plain false, so a caller that had already blocked
    // the signals keeps them blocked.
    const bool blocked = m_tree->blockSignals(true);
    m_tree->setCurrentItem(item);
    m_tree->blockSignals(blocked);
    // The view follows the current item even with its signals blocked.
    m_tree->viewport()->update();
}
