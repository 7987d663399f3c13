#pragma once
// The navigator of one record type: its all-records node and its folder
// tree; choosing a node shows all records or one folder in the type's view
// form. It also carries the type's filter pane and the link that customises
// the current view.

#include "InfoNavigator.h"
#include "WorkPage.h"

#include <QPointer>
#include <QWidget>

class QLabel;
class QTreeWidget;
class QTreeWidgetItem;
class TInfoClass;
class TInfoViewBaseForm;
class TInfoViewFilterFrame;
class TYcPanel;
class TycTreeView;

class TInfoNavigatorFrame : public QWidget,
                            public IInfoNavigator,
                            public IWorkPageShower,
                            public IInfoViewFilterInfo
{
    Q_OBJECT

public:
    explicit TInfoNavigatorFrame(QWidget *parent = nullptr);
    ~TInfoNavigatorFrame() override;

    // IWorkPageNavigator
    IWorkPageNavigatorListener *GetListener() override { return m_listener; }
    void SetListener(IWorkPageNavigatorListener *listener) override { m_listener = listener; }
    void Activate() override;

    // IWorkPageShower
    void ShowWorkPageOfKind(TWorkPageKind kind, int infoTypeID) override;
    void GetWorkPageKind(TWorkPageKind &kind, int &infoTypeID) override;

    // IInfoViewFilterInfo
    QString GetFilterXml() const override;
    void SetFilterXml(const QString &xml) override;
    QString GetFilterCondition() const override;

    // IInfoNavigator
    int GetInfoTypeID() const override { return m_infoTypeID; }
    void SetInfoTypeID(int infoTypeID) override;
    int GetSelectedFolderID() const override;
    QMenu *GetFolderPopupMenu() const override { return m_folderPopupMenu; }
    void SetFolderPopupMenu(QMenu *menu) override;
    void NewFolder() override;
    void DeleteFolder() override;
    void EditFolder() override;
    void MoveFolderUp() override;
    void MoveFolderDown() override;
    void MoveFolder() override;
    bool CanNewFolder() const override { return true; }
    bool CanDeleteFolder() const override;
    bool CanEditFolder() const override;
    bool CanMoveFolderUp() const override;
    bool CanMoveFolderDown() const override;
    bool CanMoveFolder() const override { return CanDeleteFolder(); }

    // The my-records bar at the very top, the all-records list below it
    // (inside the multi-type navigator).
    void SetEmbedded();

    QTreeWidget *InfosTree() const;
    QTreeWidget *FolderTree() const { return m_tvInfoFolder; }
    TInfoViewFilterFrame *FilterFrame() const { return m_filterFrame; }
    const TInfoClass *InfoClass() const { return m_infoClass; }

    // Asks the current page whether it may be left; a refusal selects the
    // last node again once the change is over and shows the reason.
    static bool PassChangeGuard(IWorkPageNavigatorListener *listener, QString &reason);
    // The page of the record type through the listener: its view form, or
    // a page saying the view is still to come.
    static TWorkPageBaseForm *CreatePage(IWorkPageNavigatorListener *listener, const TInfoClass &infoClass,
                                         IInfoViewFilterInfo *filterInfo);

private:
    void BuildPanels();
    void FillFolderTree();
    void RebuildFilterPane();
    void NodeChanged(QTreeWidget *tree, QTreeWidgetItem *node);
    void ShowNode(TInfoViewBaseForm *page, QTreeWidgetItem *node);
    void ReselectLastNode(const QString &reason);
    void SelectSilently(QTreeWidget *tree, QTreeWidgetItem *node);
    void CustomizeCurrentView();
    QTreeWidgetItem *SelectedFolderNode() const;
    void SwapWithSibling(int offset);
    void RemoveFolderNode(QTreeWidgetItem *node);
    bool CheckMoveTarget(int folderID, int targetID, QString &message) const;

    IWorkPageNavigatorListener *m_listener = nullptr;
    const TInfoClass *m_infoClass = nullptr;
    int m_infoTypeID;
    QPointer<QTreeWidget> m_lastTree;
    QTreeWidgetItem *m_lastNode = nullptr;
    QString m_reason;
    QMenu *m_folderPopupMenu = nullptr;

    TYcPanel *m_pnlInfoFolderSepBar;
    QWidget *m_pnlInfos;
    TycTreeView *m_tvInfos;
    QWidget *m_pnlInfoFolder;
    QTreeWidget *m_tvInfoFolder;
    TYcPanel *m_pnlFilterSepBar;
    QWidget *m_pnlFilter;
    TInfoViewFilterFrame *m_filterFrame = nullptr;
    TYcPanel *m_pnlLinksSepBar;
    QWidget *m_pnlLinks;
    QLabel *m_lblCustomizeCurrView;
    TYcPanel *m_pnlInfosSepBar;
};
