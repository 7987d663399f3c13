/*
 * Reports a grid view's selection and sorting in terms of its data set: the view supplies row keys
 * and sorted columns, and the data set's cursor turns keys into object IDs.
 */
#include "ycCxGridTableViewExtender.h"

#include "ycCxGridUtils.h"
#include "domain/ycDomainDataSet.h"
#include "ycGridModel.h"
#include "ycGridView.h"

TycCxGridTableViewExtender::TycCxGridTableViewExtender(TycGridView &view, TDomainDataSet *dataSet)
    : m_view(view)
    , m_dataSet(dataSet)
{
}

QStringList TycCxGridTableViewExtender::GetSelectedKeys() const
{
    return m_dataSet ? m_view.SelectedKeys() : QStringList();
}

QList<int> TycCxGridTableViewExtender::GetSelectedIDs() const
{
    QList<int> ids;
    if (!m_dataSet)
        return ids;
    const QStringList keys = m_view.SelectedKeys();
    TDataSetControlsOff controlsOff(m_dataSet->DataSet());
    // Locate moves the data set's cursor, so its state is pushed first and popped on both the
    // normal and the throwing path.
    m_dataSet->PushState();
    try {
        // Keys that Locate does not find are skipped, so there can be fewer IDs than keys.
        for (const QString &key : keys)
            if (m_dataSet->Locate(key.toInt()))
                ids << m_dataSet->CursorObject().GetID();
    } catch (...) {
        m_dataSet->PopState();
        throw;
    }
    m_dataSet->PopState();
    return ids;
}

void TycCxGridTableViewExtender::GetSortInfo(TDataSetSortInfo &sortInfo) const
{
    sortInfo.Clear();
    for (const TycGridSortColumn &entry : m_view.SortColumns())
        sortInfo.Add(TycCxGridUtils::GetColumnFieldName(m_view, entry.column), entry.direction);
}

bool TycCxGridTableViewExtender::HasSelection() const
{
    return m_dataSet && m_view.SelectedRowCount() > 0;
}

bool TycCxGridTableViewExtender::IsSingleSelection() const
{
    const QStringList keys = m_view.SelectedKeys();
    // One selected row is not enough: with row A selected and row B focused this is false.
    return keys.size() == 1 && keys.front() == m_view.Model().KeyAt(m_view.FocusedRow());
}

void TycCxGridTableViewExtender::SelectFocusedRow()
{
    m_view.SelectFocusedRow();
}
