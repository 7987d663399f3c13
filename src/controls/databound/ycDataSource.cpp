/*
 * Stands between one data set and the links of the bound controls. It listens to the data set and
 * passes each notice to the registered links, then tells the form through its own signals.
 * Replacing or destroying the source first asks the data set to collect pending values, while the
 * links are still attached.
 */
#include "ycDataSource.h"

#include "ycFieldDataLink.h"

#include <QtGlobal>
#include <algorithm>

TDataSource::TDataSource(QObject *parent)
    : QObject(parent)
{
}

TDataSource::~TDataSource()
{
    // An exception leaving a destructor would end the program, so a failed write is only logged.
    try {
        UpdateRecord();
    } catch (const std::exception &e) {
        qCritical("A pending value of a closing form was not written: %s", e.what());
    }
    Detach();
    // The list is emptied before the links are told, so a link that removes itself meanwhile
    // cannot disturb this loop.
    const std::vector<TFieldDataLink *> links = std::exchange(m_links, {});
    for (TFieldDataLink *link : links)
        link->SourceDestroyed();
}

void TDataSource::SetDataSet(TDataSet *dataSet)
{
    if (dataSet == m_dataSet)
        return;
    // Must come before Detach, which forgets the old data set; if it throws, the old one stays
    // attached.
    UpdateRecord();
    Detach();
    m_dataSet = dataSet;
    if (m_dataSet)
        m_listenerToken = m_dataSet->AddChangeListener([this](const TDataChange &change) { DataSetNotice(change); });
    ForEachLink([](TFieldDataLink &link) { link.DataSetReplaced(); });
    emit dataSetChanged();
    emit stateChanged();
}

void TDataSource::Detach()
{
    if (m_dataSet)
        m_dataSet->RemoveChangeListener(m_listenerToken);
    m_dataSet = nullptr;
    m_listenerToken = 0;
}

bool TDataSource::IsReadOnly() const
{
    return !m_dataSet || !m_dataSet->Active() || m_dataSet->ReadOnly();
}

TDataSetState TDataSource::State() const
{
    return m_dataSet ? m_dataSet->State() : TDataSetState::Inactive;
}

void TDataSource::UpdateRecord()
{
    if (m_dataSet)
        m_dataSet->UpdateRecord();
}

// A control may close (and unbind) while the links hear a notice.
void TDataSource::ForEachLink(const std::function<void(TFieldDataLink &)> &call)
{
    // The loop runs over a copy and checks each link against the live list: if the first of three
    // links removes the second, the second is skipped and the third still called.
    const std::vector<TFieldDataLink *> links = m_links;
    for (TFieldDataLink *link : links)
        if (std::find(m_links.begin(), m_links.end(), link) != m_links.end())
            call(*link);
}

void TDataSource::AddLink(TFieldDataLink *link)
{
    if (std::find(m_links.begin(), m_links.end(), link) == m_links.end())
        m_links.push_back(link);
}

void TDataSource::RemoveLink(TFieldDataLink *link)
{
    std::erase(m_links, link);
}

void TDataSource::DataSetNotice(const TDataChange &change)
{
    if (change.kind == TDataChangeKind::Destroyed) {
        m_dataSet = nullptr; // its listeners die with it
        m_listenerToken = 0;
        ForEachLink([](TFieldDataLink &link) { link.DataSetReplaced(); });
        emit dataSetChanged();
        emit stateChanged();
        return;
    }
    // Links hear the notice before the form does, so a stateChanged handler runs after they have
    // had it.
    ForEachLink([&change](TFieldDataLink &link) { link.DataEvent(change); });
    if (change.kind == TDataChangeKind::StateChanged || change.kind == TDataChangeKind::Reset)
        emit stateChanged();
}
