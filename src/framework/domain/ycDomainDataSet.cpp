/*
 * Positions, filters and restores the rows of one record class through a row source and a cursor
 * object created on that source. Moves go straight to the source, while ids are compared through
 * the cursor. A filter change stores its texts first, then calls PostPendingChanges, hands the
 * combined text to the data set with its controls off, and returns to the bookmarked row if it is
 * still valid. PostPendingChanges does nothing in the base class, but an override may raise, so it
 * runs before the data set is touched.
 */
#include "ycDomainDataSet.h"

#include "util/ycException.h"

// --- creation ------------------------------------------------------------------

TDomainDataSet::TDomainDataSet(IDataSetSourcePtr source, const QString &domainClass)
    : m_source(std::move(source)), m_className(domainClass)
{
    YC_ASSERT(m_source != nullptr);
    m_cursor = TDomainObject::CreateFromRowOf(m_className, m_source, true, false, false);
}

TDomainDataSet::~TDomainDataSet() = default;

// --- moving ----------------------------------------------------------------------

void TDomainDataSet::First() { m_source->First(); }
void TDomainDataSet::Last() { m_source->Last(); }
void TDomainDataSet::Next() { m_source->Next(); }
void TDomainDataSet::Prior() { m_source->Prior(); }
bool TDomainDataSet::IsBOF() const { return m_source->Bof(); }
bool TDomainDataSet::IsEOF() const { return m_source->Eof(); }
bool TDomainDataSet::IsEmpty() const { return DataSet().IsEmpty(); }
void TDomainDataSet::Edit() { m_source->Edit(); }
void TDomainDataSet::Post() { m_source->Post(); }
void TDomainDataSet::Delete() { m_source->Delete(); }

bool TDomainDataSet::IsOnRecord(int id) const
{
    // Bof is also set on the first row after First, so only an empty data
    // set has no current row.
    return DataSet().RecNo() >= 0 && m_cursor->GetID() == id;
}

bool TDomainDataSet::Locate(int id)
{
    // Tested before NoneID: a cursor that already stands on a row without an id counts as found,
    // while NoneID is not searched for in the other rows.
    if (IsOnRecord(id))
        return true;
    if (id == NoneID)
        return false;
    return DataSet().Locate(m_cursor->GetKeyFieldName(), id);
}

// --- filters ---------------------------------------------------------------------

QString TDomainDataSet::GetCombinedFilter() const
{
    // The parentheses keep an OR inside one text from mixing with the AND: "A=1 OR B=2" and "C=3"
    // give "(A=1 OR B=2) AND (C=3)". With one text empty the other is used bare, and with both
    // empty the result is empty.
    if (!m_mainFilter.isEmpty() && !m_extraFilter.isEmpty())
        return QStringLiteral("(") + m_mainFilter + QStringLiteral(") AND (") + m_extraFilter
               + QStringLiteral(")");
    return m_mainFilter.isEmpty() ? m_extraFilter : m_mainFilter;
}

void TDomainDataSet::SetFilter(const QString &text)
{
    // The texts change only when the data set took the filter (a syntax
    // error leaves the view as it was).
    const QString oldMain = std::exchange(m_mainFilter, text.trimmed());
    const QString oldExtra = std::exchange(m_extraFilter, QString());
    try {
        // Reads the two members through GetCombinedFilter, so the new texts must be in place
        // before this call and are put back if it raises.
        ApplyFilter();
    } catch (...) {
        m_mainFilter = oldMain;
        m_extraFilter = oldExtra;
        throw;
    }
}

void TDomainDataSet::SetExtraFilter(const QString &text)
{
    const QString oldExtra = std::exchange(m_extraFilter, text.trimmed());
    try {
        ApplyFilter();
    } catch (...) {
        m_extraFilter = oldExtra;
        throw;
    }
}

void TDomainDataSet::ApplyFilter()
{
    PostPendingChanges();
    const QString text = GetCombinedFilter();
    // The text decides the flag: an empty result switches filtering off, and any other switches it
    // on, even after SetFiltered(false).
    ApplyFilterText(text, !text.trimmed().isEmpty(), DataSet().FilterOptions());
}

void TDomainDataSet::ApplyFilterText(const QString &text, bool filtered, int options)
{
    TDataSet &dataSet = DataSet();
    TDataSetControlsOff controlsOff(dataSet);
    // Taken before the filter changes, because the current row may be hidden or moved by the steps
    // below.
    const TBookmark bookmark = dataSet.GetBookmark();
    const bool optionsChanged = dataSet.FilterOptions() != options;
    dataSet.SetFilterOptions(options);
    dataSet.SetFilter(text);
    dataSet.SetFiltered(filtered);
    // New options can matter even when the text and the flag stay the same, so the rows are read
    // again. With filtering off there is nothing to re-evaluate.
    if (filtered && optionsChanged)
        dataSet.Refresh();
    GotoBookmarkIfValid(bookmark);
}

void TDomainDataSet::SetFiltered(bool filtered)
{
    TDataSet &dataSet = DataSet();
    if (dataSet.Filtered() == filtered)
        return;
    PostPendingChanges();
    // Passes the data set's own text back unchanged, so switching the flag off keeps the filter
    // for a later switch-on; the main and extra texts are not touched.
    ApplyFilterText(dataSet.Filter(), filtered, dataSet.FilterOptions());
}

bool TDomainDataSet::GetFiltered() const
{
    return DataSet().Filtered();
}

void TDomainDataSet::SetFilterOptions(int options)
{
    TDataSet &dataSet = DataSet();
    if (dataSet.FilterOptions() == options)
        return;
    PostPendingChanges();
    dataSet.SetFilterOptions(options);
    // The options change what the filter lets through.
    if (dataSet.Filtered()) {
        TDataSetControlsOff controlsOff(dataSet);
        const TBookmark bookmark = dataSet.GetBookmark();
        dataSet.Refresh();
        GotoBookmarkIfValid(bookmark);
    }
}

int TDomainDataSet::GetFilterOptions() const
{
    return DataSet().FilterOptions();
}

bool TDomainDataSet::FindFirst()
{
    // EDataSetAbort from the move or from the search itself ends as false; other exceptions reach
    // the caller.
    try {
        if (IsBOF())
            First();
        else if (IsEOF())
            Last();
        return DataSet().FindFirst();
    } catch (const EDataSetAbort &) {
        return false; // a pending edit refused; its message was shown
    }
}

bool TDomainDataSet::FindNext()
{
    try {
        if (IsBOF())
            First();
        else if (IsEOF())
            Last();
        return DataSet().FindNext();
    } catch (const EDataSetAbort &) {
        return false;
    }
}

// --- saved states ------------------------------------------------------------------

void TDomainDataSet::PushState()
{
    const TDataSet &dataSet = DataSet();
    // The flag and the options come from the data set, the two texts from the members, because the
    // data set holds only the combined text.
    m_states.push_back(TDomainDataSetState{dataSet.GetBookmark(), m_mainFilter, m_extraFilter,
                                           dataSet.Filtered(), dataSet.FilterOptions()});
}

void TDomainDataSet::PopState()
{
    YC_ASSERT(!m_states.empty());
    // Before the state is taken off the stack: if a pending edit refuses, the state is still there
    // for another try.
    PostPendingChanges();
    const TDomainDataSetState state = m_states.back();
    m_states.pop_back();
    m_mainFilter = state.mainFilter;
    m_extraFilter = state.extraFilter;
    TDataSet &dataSet = DataSet();
    TDataSetControlsOff controlsOff(dataSet);
    dataSet.SetFilterOptions(state.filterOptions);
    // Rebuilt from the restored texts, while the flag is restored on its own: a state pushed with
    // a text but Filtered off comes back that way.
    dataSet.SetFilter(GetCombinedFilter());
    dataSet.SetFiltered(state.filtered);
    if (state.filtered)
        dataSet.Refresh(); // the options may have changed under an unchanged text
    GotoBookmarkIfValid(state.bookmark);
}

void TDomainDataSet::PushBookmark()
{
    m_bookmarks.Push(DataSet().GetBookmark());
}

void TDomainDataSet::PopBookmark()
{
    // The bookmark leaves the stack even when its row is no longer visible, so pushes and pops
    // stay paired.
    GotoBookmarkIfValid(m_bookmarks.Pop());
}

void TDomainDataSet::GotoBookmarkIfValid(const TBookmark &bookmark)
{
    TDataSet &dataSet = DataSet();
    // The last test avoids a move to the row that is already current, which could set off scroll
    // handling for nothing.
    if (!bookmark.isEmpty() && dataSet.BookmarkValid(bookmark) && dataSet.GetBookmark() != bookmark)
        dataSet.GotoBookmark(bookmark);
}
