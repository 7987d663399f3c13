#pragma once
// The navigator of the calendar group: the Calendar and Today nodes, and
// under them links that create events, tasks and diary entries on the
// current calendar page.

#include "WorkPage.h"

#include <QPointer>
#include <QWidget>

class QTreeWidget;
class QTreeWidgetItem;
class TCalendarNavigatorFrame;

class TCalendarsNavigatorFrame : public QWidget, public IWorkPageNavigator, public IWorkPageShower
{
    Q_OBJECT
public:
    explicit TCalendarsNavigatorFrame(QWidget *parent = nullptr);

    // IWorkPageNavigator
    IWorkPageNavigatorListener *GetListener() override { return m_listener; }
    void SetListener(IWorkPageNavigatorListener *listener) override { m_listener = listener; }
    void Activate() override;
    // IWorkPageShower
    void ShowWorkPageOfKind(TWorkPageKind kind, int infoTypeID) override;
    void GetWorkPageKind(TWorkPageKind &kind, int &infoTypeID) override;

    QTreeWidget *Tree() const { return m_tvCalendars; }
    TCalendarNavigatorFrame *NewLinks() const { return m_newLinks; }

private:
    QTreeWidgetItem *NodeOf(TWorkPageKind kind) const;
    TWorkPageKind KindOf(const QTreeWidgetItem *node) const;
    void SelectSilently(QTreeWidgetItem *node);
    void NodeSelected();
    void GoBack(const QString &reason);
    void CustomizeCurrentView();

    QTreeWidget *m_tvCalendars;
    TCalendarNavigatorFrame *m_newLinks;
    IWorkPageNavigatorListener *m_listener = nullptr;
    QTreeWidgetItem *m_shownNode = nullptr;
};

// The "new" links: each runs its command on the current page when that page
// creates calendar items.
class TCalendarNavigatorFrame : public QWidget
{
    Q_OBJECT
public:
    TCalendarNavigatorFrame(IWorkPageNavigator *navigator, QWidget *parent);

private:
    void AddLink(const char *name, const QString &caption, void (*run)(class ICalendarViewAction &));
    IWorkPageNavigator *m_navigator;
};
