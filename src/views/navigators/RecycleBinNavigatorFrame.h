/*
 * Declares a widget that serves as both a navigator and a shower of work pages. SetListener
 * supplies the listener, and ShowWorkPageOfKind and GetWorkPageKind pass a page in and out as a
 * kind plus a record type ID.
 */
#pragma once
// The recycle bin's navigator: every record type; choosing one shows its
// deleted records, and a command empties them for good.

#include "WorkPage.h"

#include <QWidget>

class QAction;
class QLabel;
class QMenu;
class QTreeWidgetItem;
class TInfoClass;
class TycTreeView;

class TRecycleBinNavigatorFrame : public QWidget, public IWorkPageNavigator, public IWorkPageShower
{
    Q_OBJECT

public:
    explicit TRecycleBinNavigatorFrame(QWidget *parent = nullptr);

    // Held as a plain pointer that starts null: whoever sets the listener keeps it alive while it
    // is set here, and a caller must allow for null until then.
    IWorkPageNavigatorListener *GetListener() override { return m_listener; }
    void SetListener(IWorkPageNavigatorListener *listener) override { m_listener = listener; }
    void Activate() override;
    void ShowWorkPageOfKind(TWorkPageKind kind, int infoTypeID) override;
    void GetWorkPageKind(TWorkPageKind &kind, int &infoTypeID) override;

    TycTreeView *TypesTree() const { return m_tvInfoTypes; }
    QAction *EmptyAction() const { return m_actEmptyDeletedInfos; }
    void EmptyDeletedInfos();

private:
    void FillTypes();
    void TypeChanged(QTreeWidgetItem *node);
    void SelectSilently(QTreeWidgetItem *node);
    const TInfoClass *SelectedClass() const;

    IWorkPageNavigatorListener *m_listener = nullptr;
    TycTreeView *m_tvInfoTypes;
    QAction *m_actEmptyDeletedInfos;
    QMenu *m_pmInfoTypes;
    QLabel *m_lblCustomizeCurrView;
};
