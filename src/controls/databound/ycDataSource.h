#pragma once
// Names the data set that a form's controls edit. Controls bind to the
// source, not to the data set, so the form can swap or drop the data set
// (another folder, a closed file) and every control follows at once.

#include "db/ycDataSet.h"

#include <QObject>
#include <functional>
#include <vector>

class TFieldDataLink;

class TDataSource : public QObject
{
    Q_OBJECT

public:
    explicit TDataSource(QObject *parent = nullptr);
    ~TDataSource() override;
    TDataSource(const TDataSource &) = delete;
    TDataSource &operator=(const TDataSource &) = delete;

    // Not owned. The controls' pending values reach the old data set first;
    // nullptr detaches. A data set that is destroyed detaches by itself.
    void SetDataSet(TDataSet *dataSet);
    TDataSet *DataSet() const { return m_dataSet; }

    // No data set, a closed one, or one set read-only.
    bool IsReadOnly() const;
    // Inactive without a data set.
    TDataSetState State() const;
    // The bound controls write their pending values (as a post would first).
    void UpdateRecord();

signals:
    // Another data set, or none.
    void dataSetChanged();
    // The data set went to browse, edit or insert state.
    void stateChanged();

private:
    friend class TFieldDataLink;
    void AddLink(TFieldDataLink *link);
    void RemoveLink(TFieldDataLink *link);
    void DataSetNotice(const TDataChange &change);
    void Detach();
    void ForEachLink(const std::function<void(TFieldDataLink &)> &call);

    TDataSet *m_dataSet = nullptr;
    int m_listenerToken = 0;
    std::vector<TFieldDataLink *> m_links;
};
