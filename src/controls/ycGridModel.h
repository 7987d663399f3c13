#pragma once
// The table model of a record grid: rows are the visible rows of a data set,
// read in place through ValueAt, in the data set's own order. Every change
// notice of the data set becomes exactly one model notice (an inserted row
// one beginInsertRows/endInsertRows, and so on). The data set reports after
// the fact, so the model keeps its own row count and moves it between the
// begin and end calls.

#include "ycGridColumn.h"

#include <QAbstractTableModel>
#include <vector>

class TDataSet;
struct TDataChange;

class TycGridModel : public QAbstractTableModel
{
    Q_OBJECT

public:
    explicit TycGridModel(QObject *parent = nullptr);
    ~TycGridModel() override;

    // nullptr detaches. The key column identifies rows for the selection;
    // without it the data set's bookmarks do.
    void SetDataSet(TDataSet *dataSet, const QString &keyFieldName);
    TDataSet *DataSet() const { return m_dataSet; }

    int AddColumn(const TycGridColumn &column);
    int ColumnCount() const { return int(m_columns.size()); }
    const TycGridColumn &Column(int index) const { return m_columns.at(size_t(index)); }
    TycGridColumn &ColumnRef(int index) { return m_columns.at(size_t(index)); }
    void SetColumnCaption(int index, const QString &caption);

    // The row's key text; empty for a row that does not exist.
    QString KeyAt(int row) const;
    // The row of a key, -1 when no visible row has it (linear: for resets).
    int RowOfKey(const QString &key) const;
    QVariant ValueAt(int row, int column) const;
    // The cell's text as the grid shows it.
    QString DisplayText(int row, int column) const;

    int rowCount(const QModelIndex &parent = {}) const override;
    int columnCount(const QModelIndex &parent = {}) const override;
    QVariant data(const QModelIndex &index, int role) const override;
    bool setData(const QModelIndex &index, const QVariant &value, int role) override;
    Qt::ItemFlags flags(const QModelIndex &index) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;

signals:
    // The data set's cursor moved by itself (locate, a notice, a reset).
    void cursorMoved();
    // A refused edit or a value that does not convert.
    void editRefused(const QString &message);

private:
    void Detach();
    void ResolveFields();
    void DataSetChanged(const TDataChange &change);
    bool WriteValue(int row, int column, const QVariant &value);
    QVariant ComboValueText(const TycGridColumn &column, const QVariant &value, bool image) const;

    TDataSet *m_dataSet = nullptr;
    int m_listenerToken = 0;
    int m_rowCount = 0;
    QString m_keyFieldName;
    int m_keyField = -1;
    std::vector<TycGridColumn> m_columns;
    std::vector<int> m_fieldIndexes; // per column; -1 unbound
};
