#pragma once
// The record commands a grid over a record view's rows shares with every
// other such grid (the calendar's task pane too): whether a selection can
// be edited, opening and deleting the selected records.

#include <QList>

class TInfoViewDataSet;
class TycGridView;

class TInfoViewController
{
public:
    explicit TInfoViewController(TycGridView *gridView, TInfoViewDataSet *dataSet = nullptr);

    void SetDataSet(TInfoViewDataSet *dataSet);
    TInfoViewDataSet *DataSet() const { return m_dataSet; }
    TycGridView *GridView() const { return m_gridView; }

    bool HasSelection() const;
    bool CanEditSelection() const;
    QList<int> GetSelectedIDs() const;
    // The editors of the selected records, filed in that folder when saved as new.
    void OpenSelected(int folderID);
    void DeleteSelected();

private:
    void DeleteSeveral(const QList<int> &ids);

    TycGridView *m_gridView;
    TInfoViewDataSet *m_dataSet;
};
