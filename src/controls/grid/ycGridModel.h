#pragma once
// The table model of a record grid: rows are the visible rows of a data set,
// read in place through ValueAt, in the data set's own order. Every change
// notice of the data set becomes exactly one model notice (an inserted row
// one beginInsertRows/endInsertRows, and so on). The data set reports after
// the fact, so the model keeps its own row count and moves it between the
// begin and end calls.

#include "ycGridColumn.h"

#include <QAbstractTableModel>
#include <QHash>
#include <QSet>
#include <functional>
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
    // The rows of the given keys that are shown, found in one pass that stops
    // once all are found.
    QHash<QString, int> FindKeyRows(const QSet<QString> &keys) const;
    QVariant ValueAt(int row, int column) const;
    // The cell's text as the grid shows it.
    QString DisplayText(int row, int column) const;

    int rowCount(const QModelIndex &parent = {}) const override;
    int columnCount(const QModelIndex &parent = {}) const override;
    QVariant data(const QModelIndex &index, int role) const override;
    bool setData(const QModelIndex &index, const QVariant &value, int role) override;
    Qt::ItemFlags flags(const QModelIndex &index) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;

    // A record type's own cell text, colours and font. A handler answers a
    // role with an invalid value when it has nothing to say; setting one
    // gives back the previous handler so that it can be chained and restored.
    using TCellHandler = std::function<QVariant(int row, int column, int role)>;
    TCellHandler SetCellHandler(TCellHandler handler);

    // Between the data set's change and the end of the model notice for it.
    bool IsChangingRows() const { return m_changingRows; }

signals:
    // After every notice that may have moved the cursor; `moved` when the
    // data set moved it on purpose (a locate), not only along with a
    // row that came or went.
    void cursorMoved(bool moved);
    // The data set is about to post or leave its row: an open cell editor
    // must hand its value over first.
    void pendingValueWanted();
    // A refused edit or a value that does not convert.
    void editRefused(const QString &message);

private:
    void Detach();
    void ResolveFields();
    void DataSetChanged(const TDataChange &change);
    void ChangeRows(const TDataChange &change);
    void RowChanged(int row, int field);
    bool WriteValue(int row, int column, const QVariant &value);
    // The data-set row behind a model row: while views still see the shape
    // before an insert or removal, the rows after it are one off.
    int SourceRow(int row) const;
    QVariant ComboValueText(const TycGridColumn &column, const QVariant &value, bool image) const;

    TCellHandler m_cellHandler;
    TDataSet *m_dataSet = nullptr;
    int m_listenerToken = 0;
    int m_rowCount = 0;
    bool m_changingRows = false;
    int m_insertedRow = -1; // set only while views see the old shape
    int m_removedRow = -1;
    QString m_keyFieldName;
    int m_keyField = -1;
    std::vector<TycGridColumn> m_columns;
    std::vector<int> m_fieldIndexes; // per column; -1 unbound
};
