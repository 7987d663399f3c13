/*
 * Keeps a filter object in step with the controls that show it, and maps each record class to the
 * factory of its filter frame. A descendant builds its buttons and then calls Initialize, which
 * sets up the change events and creates the filter. SetFilterXml loads and shows a stored filter
 * without reporting it as a user's change, while FilterChanged passes the current condition to the
 * listener.
 */
#include "InfoViewFilterFrame.h"

#include "ycException.h"
#include "ycInfoClass.h"
#include "ycXmlSerializer.h"

#include <QGridLayout>
#include <QHash>
#include <QRadioButton>

namespace {

QHash<QString, TInfoViewFilterFrame::TFactory> &FilterFrameClassMap()
{
    // Built on first use, so a registration made during static initialisation already finds the
    // map.
    static QHash<QString, TInfoViewFilterFrame::TFactory> map;
    return map;
}

} // namespace

TInfoViewFilterFrame::TInfoViewFilterFrame(QWidget *parent) : QWidget(parent)
{
    setAutoFillBackground(true);
    setBackgroundRole(QPalette::Base);
}

TInfoViewFilterFrame::~TInfoViewFilterFrame() = default;

void TInfoViewFilterFrame::Initialize()
{
    RegisterChangeHandlers(m_events);
    m_filter = CreateFilter();
    // The methods that load or show a filter depend on it, so a descendant that creates none is
    // stopped here.
    YC_ASSERT(m_filter != nullptr);
}

QString TInfoViewFilterFrame::GetFilterXml() const
{
    return m_filter ? TXmlSerializer::ToXML(*m_filter) : QString();
}

void TInfoViewFilterFrame::SetFilterXml(const QString &xml)
{
    YC_ASSERT(m_filter != nullptr);
    // Blank text leaves the filter's values as they are, and they are still shown below.
    if (!xml.trimmed().isEmpty())
        TXmlSerializer::FromXML(*m_filter, xml);
    ++m_showing;
    m_events.DisableEvents();
    try {
        ShowFilter();
    } catch (...) {
        // Both the events and the counter are restored before the error goes on; otherwise the
        // frame would stay silent for good.
        m_events.EnableEvents();
        --m_showing;
        throw;
    }
    m_events.EnableEvents();
    --m_showing;
}

QString TInfoViewFilterFrame::GetCondition() const
{
    return m_filter ? m_filter->GetCondition() : QString();
}

void TInfoViewFilterFrame::SetGradientColors(const QColor &, const QColor &) {}

void TInfoViewFilterFrame::FilterChanged()
{
    // Without a listener the condition is not even built.
    if (ChangesSuspended() || !m_onChanged)
        return;
    m_onChanged(GetCondition());
}

void TInfoViewFilterFrame::RegisterFilterFrame(const TInfoClass &infoClass, TFactory factory)
{
    // Registering the same class name again replaces the earlier factory.
    FilterFrameClassMap().insert(infoClass.ClassName(), std::move(factory));
}

void TInfoViewFilterFrame::UnregisterFilterFrame(const TInfoClass &infoClass)
{
    FilterFrameClassMap().remove(infoClass.ClassName());
}

TInfoViewFilterFrame::TFactory TInfoViewFilterFrame::FilterFrameClassOf(const TInfoClass &infoClass)
{
    // An unregistered class yields a default-constructed factory, so callers should test it before
    // calling.
    return FilterFrameClassMap().value(infoClass.ClassName());
}

QList<QRadioButton *> TInfoViewFilterFrame::AddKindButtons(const QList<TKindButton> &buttons,
                                                           const std::function<void()> &onClick)
{
    // A widget holds one layout, so this can be called only once per frame.
    auto *layout = new QGridLayout(this);
    layout->setContentsMargins(6, 4, 6, 4);
    QList<QRadioButton *> made;
    for (const TKindButton &entry : buttons) {
        auto *button = new QRadioButton(entry.caption, this);
        button->setObjectName(QLatin1String(entry.name));
        layout->addWidget(button, entry.row, entry.column);
        connect(button, &QRadioButton::clicked, this, onClick);
        // Buttons keep the order of the entries, so CheckedKind's index is also the entry's index;
        // -1 means none is checked.
        made << button;
    }
    return made;
}

int TInfoViewFilterFrame::CheckedKind(const QList<QRadioButton *> &buttons)
{
    for (int i = 0; i < buttons.size(); ++i)
        if (buttons[i]->isChecked())
            return i;
    return -1;
}
