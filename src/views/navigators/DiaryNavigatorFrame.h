#pragma once
// The diary's navigator: a tree of date ranges (all entries, today, this
// month, this year, the last 7 and 30 days, and every year and month that
// holds entries). Choosing a range filters the diary view by it; the view
// asks the navigator for that filter again whenever it reloads. New months
// join the tree as their first entry is saved.

#include "InfoNavigator.h"
#include "WorkPage.h"
#include "domain/ycDomainNotificationMgr.h"

#include <QWidget>

class QLabel;
class QTreeWidget;
class QTreeWidgetItem;
class TDateRangeTreeNode;
class TInfoViewBaseForm;
class TYcPanel;

class TDiaryNavigatorFrame : public QWidget,
                             public IWorkPageNavigator,
                             public IWorkPageShower,
                             public IInfoViewFilterInfo,
                             public IDomainObserver
{
    Q_OBJECT

public:
    explicit TDiaryNavigatorFrame(QWidget *parent = nullptr);
    ~TDiaryNavigatorFrame() override;

    // IWorkPageNavigator
    IWorkPageNavigatorListener *GetListener() override { return m_listener; }
    void SetListener(IWorkPageNavigatorListener *listener) override { m_listener = listener; }
    void Activate() override;

    // IWorkPageShower: only the diary's record page.
    void ShowWorkPageOfKind(TWorkPageKind kind, int infoTypeID) override;
    void GetWorkPageKind(TWorkPageKind &kind, int &infoTypeID) override;

    // IInfoViewFilterInfo: the selected range; the diary has no filter pane.
    QString GetFilterXml() const override { return QString(); }
    void SetFilterXml(const QString &) override {}
    QString GetFilterCondition() const override;

    // IDomainObserver: entries saved in a month the tree does not list yet.
    void ObjectInserted(TDomainObject *object) override { EntrySaved(object); }
    void ObjectUpdated(TDomainObject *object) override { EntrySaved(object); }
    void ObjectDeleted(TDomainObject *) override {}

    // Clears the tree and fills it from the data file.
    void BuildTree();
    QTreeWidget *DateRangeTree() const { return m_tvDateRange; }
    TDateRangeTreeNode *SelectedNode() const;
    // The node of that year and month (month 0: the year's node), or nullptr.
    TDateRangeTreeNode *FindNode(int year, int month) const;

private:
    void BuildPanels();
    TDateRangeTreeNode *CreateNode(quint32 value);
    void tvDateRangeChange(QTreeWidgetItem *node);
    void ReselectPrevious(const QString &reason);
    void lblCustomizeCurrViewClick();
    void SelectSilently(QTreeWidgetItem *node);
    TInfoViewBaseForm *CurrentDiaryView() const;
    void EntrySaved(TDomainObject *object);
    void AddMonthNode(int year, int month);

    IWorkPageNavigatorListener *m_listener = nullptr;
    TDateRangeTreeNode *m_root = nullptr;
    TDateRangeTreeNode *m_lastNode = nullptr;
    QTreeWidget *m_tvDateRange;
    TYcPanel *m_pnlLinksSepBar;
    QLabel *m_lblCustomizeCurrView;
};
