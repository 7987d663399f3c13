/*
 * Sorts in-memory rows through the connection and appends rows copied from objects, keeping the
 * user's place in both cases. The base class supplies the cursor, the bookmarks and the hook for
 * pending edits.
 */
#include "ycDomainDataSetEx.h"

#include "util/ycException.h"

TDomainDataSetEx::TDomainDataSetEx(IDataSetSourcePtr source, TycConnectionBase *connection,
                                   const QString &domainClass)
    : TDomainDataSet(std::move(source), domainClass), m_connection(connection)
{
    YC_ASSERT(m_connection != nullptr);
    YC_ASSERT(!DataSet().IsConnected());
}

void TDomainDataSetEx::SetSort(const QString &text)
{
    if (text.compare(m_sort, Qt::CaseInsensitive) == 0)
        return;
    PostPendingChanges();
    TDataSet &dataSet = DataSet();
    TDataSetControlsOff controlsOff(dataSet);
    const TBookmark bookmark = dataSet.GetBookmark();
    m_connection->Sort(*Source(), text, false);
    // Stored only after the sort succeeded, so a text that raised is not taken for the current one
    // and can be tried again.
    m_sort = text;
    GotoBookmarkIfValid(bookmark);
}

void TDomainDataSetEx::AppendObject(const TDomainObject &object)
{
    TDataSet &dataSet = DataSet();
    TDomainObject &cursor = CursorObject();
    PushBookmark();
    cursor.BeginUpdate();
    try {
        dataSet.Append();
        TDataSetUtils::CopyFieldsByName(object.DataSet(), dataSet);
        dataSet.Post();
    } catch (...) {
        // The half-filled row is dropped first; then the update is ended and the bookmark popped,
        // so a failure leaves neither open.
        dataSet.Cancel();
        cursor.EndUpdate();
        PopBookmark();
        throw;
    }
    cursor.EndUpdate();
    // Posted rows keep their place; the new one goes where the sort and the
    // filter put it.
    if (!dataSet.Sort().isEmpty() || dataSet.Filtered())
        dataSet.Refresh();
    PopBookmark();
}
