#pragma once
// What record views and dialogs ask of a grid bound to a domain data set:
// its selection as keys or record ids, its sort as a data-set sort order,
// and the focused row as the only selected one.

#include <QList>
#include <QStringList>

class TDataSetSortInfo;
class TDomainDataSet;
class TycGridView;

class TycCxGridTableViewExtender
{
public:
    // The data set may be nullptr: then nothing is selected.
    TycCxGridTableViewExtender(TycGridView &view, TDomainDataSet *dataSet);

    TycGridView &View() const { return m_view; }
    TDomainDataSet *DataSet() const { return m_dataSet; }

    // In the order the rows were selected.
    QStringList GetSelectedKeys() const;
    // Visits each selected row; the cursor, filter and shown rows are as
    // before afterwards, also when a visit fails.
    QList<int> GetSelectedIDs() const;
    void GetSortInfo(TDataSetSortInfo &sortInfo) const;
    bool HasSelection() const;
    // Exactly one row is selected and it is the focused one.
    bool IsSingleSelection() const;
    void SelectFocusedRow();

private:
    TycGridView &m_view;
    TDomainDataSet *m_dataSet;
};
