/*
 * Declares one widget that plays three roles at once: navigator, page shower and source of the
 * folder condition, so that code holding any of these interfaces reaches the same selection. The
 * listener set from outside, the type index and the child widgets are the state the roles share.
 * SetListener comes first, since GetListener returns null until then.
 */
#pragma once
// The Search page's navigator: the record type to search and the folders to
// search in. The page is the type's record view with the find pane on top.

#include "InfoNavigator.h"
#include "WorkPage.h"

#include <QWidget>

class QCheckBox;
class QComboBox;
class QLabel;
class QTreeWidgetItem;
class TInfoClass;
class TycCheckTree;

class TAdvancedFindNavigatorFrame : public QWidget,
                                    public IWorkPageNavigator,
                                    public IWorkPageShower,
                                    public IFindInfoFoldersConditionInfo
{
    Q_OBJECT

public:
    explicit TAdvancedFindNavigatorFrame(QWidget *parent = nullptr);
    ~TAdvancedFindNavigatorFrame() override;

    // IWorkPageNavigator
    IWorkPageNavigatorListener *GetListener() override { return m_listener; }
    void SetListener(IWorkPageNavigatorListener *listener) override { m_listener = listener; }
    void Activate() override;

    // IWorkPageShower
    void ShowWorkPageOfKind(TWorkPageKind kind, int infoTypeID) override;
    void GetWorkPageKind(TWorkPageKind &kind, int &infoTypeID) override;

    // IFindInfoFoldersConditionInfo
    QList<int> GetFolderIDs() const override;
    bool GetIncludeSubFolders() const override;
    QString GetFoldersCondition() const override;

    const TInfoClass *SelectedClass() const;
    // These getters hand out the frame's own widgets, not copies, so a caller can change what the
    // user sees even through a const frame.
    QComboBox *InfoTypeCombo() const { return m_cbInfoType; }
    TycCheckTree *FolderTree() const { return m_tvFolders; }
    QCheckBox *IncludeSubFoldersBox() const { return m_cbIncludeSubFolders; }
    bool LocationVisible() const;

private:
    void FillInfoTypes();
    void SelectSilently(int index);
    void TypeIndexChanged(int index);
    void TypeChanged();
    // The list comes in by reference, so several calls can gather their IDs in one list.
    void CollectFolderIDs(QTreeWidgetItem *node, bool takeAll, QList<int> &ids) const;
    void CustomizeCurrentView();

    IWorkPageNavigatorListener *m_listener = nullptr;
    // Minus one is no position in a combo box, so a new frame starts without a recorded type.
    int m_typeIndex = -1;
    QLabel *m_lblInfoType;
    QComboBox *m_cbInfoType;
    QLabel *m_lblFolders;
    TycCheckTree *m_tvFolders;
    QCheckBox *m_cbIncludeSubFolders;
    QLabel *m_lblCustomizeCurrView;
};
