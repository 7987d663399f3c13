/*
 * Declares a widget that implements the navigator interfaces by delegating to an embedded
 * TInfoNavigatorFrame and adds the choice of record type itself. Call SetInfoClasses to fill the
 * list, and set the listener before expecting a page to open. The private methods handle a change
 * of row, including its refusal.
 */
#pragma once
// The navigator of a panel that groups several record types: the list of
// the types above an embedded folder navigator of the selected type.

#include "InfoNavigator.h"
#include "WorkPage.h"

#include <QList>
#include <QWidget>

class QTreeWidgetItem;
class TInfoClass;
class TInfoNavigatorFrame;
class TycTreeView;

class TMultiTypesInfoNavigatorFrame : public QWidget,
                                      public IInfoNavigator,
                                      public IWorkPageShower,
                                      public IInfoViewFilterInfo
{
    Q_OBJECT

public:
    explicit TMultiTypesInfoNavigatorFrame(QWidget *parent = nullptr);

    // At least one class.
    void SetInfoClasses(const QList<const TInfoClass *> &classes);
    TycTreeView *TypesTree() const { return m_tvInfoTypes; }
    TInfoNavigatorFrame *Embedded() const { return m_navigator; }

    // IWorkPageNavigator, IInfoNavigator, IInfoViewFilterInfo: the embedded navigator's.
    IWorkPageNavigatorListener *GetListener() override;
    // The embedded navigator holds the pointer, so both frames report to the same listener.
    void SetListener(IWorkPageNavigatorListener *listener) override;
    void Activate() override;
    int GetInfoTypeID() const override;
    void SetInfoTypeID(int infoTypeID) override;
    int GetSelectedFolderID() const override;
    QMenu *GetFolderPopupMenu() const override;
    void SetFolderPopupMenu(QMenu *menu) override;
    void NewFolder() override;
    void DeleteFolder() override;
    void EditFolder() override;
    void MoveFolderUp() override;
    void MoveFolderDown() override;
    void MoveFolder() override;
    bool CanNewFolder() const override;
    bool CanDeleteFolder() const override;
    bool CanEditFolder() const override;
    bool CanMoveFolderUp() const override;
    bool CanMoveFolderDown() const override;
    bool CanMoveFolder() const override;
    QString GetFilterXml() const override;
    void SetFilterXml(const QString &xml) override;
    QString GetFilterCondition() const override;

    // IWorkPageShower
    void ShowWorkPageOfKind(TWorkPageKind kind, int infoTypeID) override;
    void GetWorkPageKind(TWorkPageKind &kind, int &infoTypeID) override;

private:
    // Takes the newly current row; it may be null.
    void TypeChanged(QTreeWidgetItem *node);
    void ReselectLastNode(const QString &reason);
    // Changes the current row without triggering TypeChanged.
    void SelectSilently(QTreeWidgetItem *node);
    const TInfoClass *ClassOf(const QTreeWidgetItem *node) const;

    QWidget *m_pnlInfoTypes;
    TycTreeView *m_tvInfoTypes;
    // Created in the constructor as a child widget, so Qt deletes it together with this frame.
    TInfoNavigatorFrame *m_navigator;
    // The row of the last accepted change, null until there is one. The tree owns the item.
    QTreeWidgetItem *m_lastNode = nullptr;
    // Receives the page's reason when PassChangeGuard refuses a change.
    QString m_reason;
};
