#pragma once
// The navigators of the navigation-bar panels. Each panel's navigator is made
// on its first use and kept until the data file closes. Subsystems register
// the navigator of a kind; a kind nobody registered yet gets a navigator that
// lists what the panel will hold and shows a page saying it is still to come.

#include "WorkPage.h"

#include <QHash>
#include <QString>
#include <QWidget>
#include <functional>
#include <memory>

class QMenu;
class QTreeWidget;
class QTreeWidgetItem;
class TycNavBarPanel;

// Navigator kinds of the panel table.
enum TNavigatorKind : unsigned char {
    nkNone = 0, // TNullWorkPageNavigator
    nkInfo = 1, // one record type
    nkMultiTypesInfo = 2, // several record types
    nkCalendars = 3,
    nkDiary = 4,
    nkAdvancedFind = 5,
    nkRecycleBin = 6,
};

struct TNavBarPanelInfo
{
    QString panelName;
    TNavigatorKind kind = nkNone;
    QString infoClassName; // the one record class of kind 1
    QString infoClassNames; // comma-separated classes of kind 2
};

// The ten panels, in table order.
const QList<TNavBarPanelInfo> &NavBarPanelInfos();
// The row of that panel name (letter case ignored); for an unknown name a row
// with that name and kind 0.
TNavBarPanelInfo FindNavBarPanelInfo(const QString &panelName);

// Kind 0: shows a plain empty page.
class TNullWorkPageNavigator : public IWorkPageNavigator
{
public:
    IWorkPageNavigatorListener *GetListener() override { return nullptr; }
    void SetListener(IWorkPageNavigatorListener *) override {}
    void Activate() override;
    // The listener the plain page goes to (the main window).
    void SetTarget(IWorkPageNavigatorListener *target) { m_target = target; }

private:
    IWorkPageNavigatorListener *m_target = nullptr;
};

// Makes the navigator widget of a panel; the widget must implement
// IWorkPageNavigator and should implement IWorkPageShower.
using TNavigatorCreator = std::function<QWidget *(QWidget *panel, const TNavBarPanelInfo &info)>;

class TNavigatorFactory
{
public:
    explicit TNavigatorFactory(IWorkPageNavigatorListener *listener);
    ~TNavigatorFactory();

    // The subsystem that owns a kind registers its navigator once at start.
    static void RegisterNavigator(TNavigatorKind kind, TNavigatorCreator creator);
    static void UnregisterNavigator(TNavigatorKind kind);
    static bool IsNavigatorRegistered(TNavigatorKind kind);

    // The panel's navigator: the one made before, or a new one parented to
    // the panel and given the listener.
    IWorkPageNavigator *GetWorkPageNavigator(TycNavBarPanel *panel);
    QWidget *GetNavigatorWidget(TycNavBarPanel *panel);
    // Without making one.
    QWidget *FindNavigatorWidget(const QString &panelName) const;
    int NavigatorCount() const { return int(m_navigators.size()); }
    // Given to every record navigator made after it is set.
    void SetFolderPopupMenu(QMenu *menu) { m_folderPopupMenu = menu; }

private:
    QWidget *CreateNavigator(TycNavBarPanel *panel, const TNavBarPanelInfo &info);

    IWorkPageNavigatorListener *m_listener;
    QHash<QString, QWidget *> m_navigators; // by lower-case panel name, owned by the panels
    TNullWorkPageNavigator m_nullNavigator;
    QMenu *m_folderPopupMenu = nullptr;
};

// The shell's own navigator, for a panel whose kind no library registered:
// a tree of what the panel holds (the record types, Today and Calendar, the
// Search and Recycle Bin per type); choosing a node shows a page with its
// name. The program registers a navigator for every kind, so only the shell
// on its own (its tests) shows this one.
class TPendingNavigatorFrame : public QWidget, public IWorkPageNavigator, public IWorkPageShower
{
    Q_OBJECT

public:
    TPendingNavigatorFrame(const TNavBarPanelInfo &info, QWidget *parent = nullptr);

    IWorkPageNavigatorListener *GetListener() override { return m_listener; }
    void SetListener(IWorkPageNavigatorListener *listener) override { m_listener = listener; }
    void Activate() override;
    void ShowWorkPageOfKind(TWorkPageKind kind, int infoTypeID) override;
    void GetWorkPageKind(TWorkPageKind &kind, int &infoTypeID) override;

    QTreeWidget *Tree() const { return m_tree; }

private:
    void AddNode(TWorkPageKind kind, const QString &className, const QString &caption);
    QTreeWidgetItem *FindNode(TWorkPageKind kind, int infoTypeID) const;
    void OnCurrentItemChanged(QTreeWidgetItem *current, QTreeWidgetItem *previous);
    void ReselectPrevious(QTreeWidgetItem *previous, const QString &reason);
    void ShowNodePage(QTreeWidgetItem *item);
    void SelectSilently(QTreeWidgetItem *item);

    IWorkPageNavigatorListener *m_listener = nullptr;
    QTreeWidget *m_tree = nullptr;
};
