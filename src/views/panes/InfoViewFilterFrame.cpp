/*
 * Carries what the filter panes share: the filter object, its XML form, its condition and a grid
 * of radio buttons. A descendant's constructor creates its buttons and then calls Initialize. A
 * click stores the choice in the filter and ends in FilterChanged, which passes the condition to
 * the change callback. SetFilterXml goes the other way, from text to filter to buttons, with
 * change events switched off meanwhile.
 */
#include "InfoViewFilterFrame.h"

#include "util/ycException.h"
#include "ycInfoClass.h"
#include "util/ycXmlSerializer.h"
#include "ycSpoiltSettings.h"

#include <QGridLayout>
#include <QHash>
#include <QRadioButton>

#include <algorithm>
#include <numeric>

namespace {

QHash<QString, TInfoViewFilterFrame::TFactory> &FilterFrameClassMap()
{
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

// Left to the descendant's constructor, because virtual calls made in this class's constructor
// would not reach the descendant. The controls must exist by then, as RegisterChangeHandlers may
// refer to them.
void TInfoViewFilterFrame::Initialize()
{
    RegisterChangeHandlers(m_events);
    m_filter = CreateFilter();
    YC_ASSERT(m_filter != nullptr);
}

QString TInfoViewFilterFrame::GetFilterXml() const
{
    if (!m_filter)
        return {};
    // A text that could not be read is given back unchanged, so saving the view does not replace
    // it with the defaults.
    return m_spoiltXml.isEmpty() ? TXmlSerializer::ToXML(*m_filter) : m_spoiltXml;
}

void TInfoViewFilterFrame::SetFilterXml(const QString &xml)
{
    YC_ASSERT(m_filter != nullptr);
    // The old unreadable text is dropped before reading, since ReadFilterXml may store a new one.
    // A blank text leaves the filter's choices as they are and only shows them again.
    m_spoiltXml.clear();
    if (!xml.trimmed().isEmpty())
        ReadFilterXml(xml);
    ++m_showing;
    m_events.DisableEvents();
    try {
        ShowFilter();
    } catch (...) {
        // Both the events and the counter must be restored on failure too, or the pane would stay
        // in its showing state.
        m_events.EnableEvents();
        --m_showing;
        throw;
    }
    m_events.EnableEvents();
    --m_showing;
}

// A text that stopped half-way has set some choices: they all go back to
// the defaults of a new filter, in the object the descendants know.
void TInfoViewFilterFrame::ReadFilterXml(const QString &xml)
{
    const auto read = [this, &xml]() { TXmlSerializer::FromXML(*m_filter, xml); };
    if (TSpoiltSettings::Read(TSpoiltSettings::ViewFilterName(), read))
        return;
    // Copies a new filter's values through XML into the existing object, so references to that
    // object stay valid.
    TXmlSerializer::FromXML(*m_filter, TXmlSerializer::ToXML(*CreateFilter()));
    m_spoiltXml = xml;
}

QString TInfoViewFilterFrame::GetCondition() const
{
    return m_filter ? m_filter->GetCondition() : QString();
}

void TInfoViewFilterFrame::SetGradientColors(const QColor &, const QColor &) {}

void TInfoViewFilterFrame::FilterChanged()
{
    // A real change makes the unreadable text obsolete. It goes before the callback runs, so a
    // callback that asks for the XML gets the new choice.
    if (!ChangesSuspended())
        m_spoiltXml.clear();
    if (ChangesSuspended() || !m_onChanged)
        return;
    m_onChanged(GetCondition());
}

void TInfoViewFilterFrame::RegisterFilterFrame(const TInfoClass &infoClass, TFactory factory)
{
    FilterFrameClassMap().insert(infoClass.ClassName(), std::move(factory));
}

void TInfoViewFilterFrame::UnregisterFilterFrame(const TInfoClass &infoClass)
{
    FilterFrameClassMap().remove(infoClass.ClassName());
}

TInfoViewFilterFrame::TFactory TInfoViewFilterFrame::FilterFrameClassOf(const TInfoClass &infoClass)
{
    return FilterFrameClassMap().value(infoClass.ClassName());
}

// m_places and m_kindButtons share their index, and the result keeps the order of the given list,
// so a caller that lists its buttons by kind can use the kind as index. The frame gets its layout
// here, so this is meant for one call per frame.
QList<QRadioButton *> TInfoViewFilterFrame::AddKindButtons(const QList<TKindButton> &buttons,
                                                           const std::function<void()> &onClick)
{
    auto *layout = new QGridLayout(this);
    layout->setContentsMargins(6, 4, 6, 4);
    m_places = buttons;
    for (const TKindButton &entry : buttons) {
        auto *button = new QRadioButton(entry.caption, this);
        button->setObjectName(QLatin1String(entry.name));
        // clicked, unlike toggled, is not emitted by setChecked, so showing a filter does not run
        // the click handler.
        connect(button, &QRadioButton::clicked, this, onClick);
        m_kindButtons << button;
    }
    PlaceKindButtons(false);
    return m_kindButtons;
}

// Width needed for the layout in several columns, worked out from the wanted places even while one
// column is in use. With margins of 6 and 6, a spacing of 6 and columns of 80 and 100 it is 198.
// Without a grid layout it is 0.
int TInfoViewFilterFrame::GridWidth() const
{
    auto *grid = qobject_cast<QGridLayout *>(layout());
    if (!grid)
        return 0;
    QList<int> columns;
    for (int i = 0; i < m_places.size(); ++i) {
        const int column = m_places[i].column;
        if (columns.size() <= column)
            columns.resize(column + 1);
        columns[column] = std::max(columns[column], m_kindButtons[i]->sizeHint().width());
    }
    const QMargins margins = grid->contentsMargins();
    int width = margins.left() + margins.right() + grid->horizontalSpacing() * std::max(0, int(columns.size()) - 1);
    for (const int column : columns)
        width += column;
    return width;
}

void TInfoViewFilterFrame::PlaceKindButtons(bool oneColumn)
{
    auto *grid = qobject_cast<QGridLayout *>(layout());
    m_oneColumn = oneColumn;
    for (QRadioButton *button : m_kindButtons)
        grid->removeWidget(button);
    QList<int> order(m_places.size());
    std::iota(order.begin(), order.end(), 0);
    // Sorts down the first column, then the next. The event pane's single column thus runs All,
    // Not Overdue, Overdue, High Importance, Today, In 7 Days, In 30 Days.
    std::stable_sort(order.begin(), order.end(), [this](int a, int b) {
        return std::pair(m_places[a].column, m_places[a].row) < std::pair(m_places[b].column, m_places[b].row);
    });
    for (int line = 0; line < order.size(); ++line) {
        const TKindButton &place = m_places[order[line]];
        QRadioButton *button = m_kindButtons[order[line]];
        if (oneColumn)
            grid->addWidget(button, line, 0);
        else
            grid->addWidget(button, place.row, place.column);
    }
}

void TInfoViewFilterFrame::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    if (m_kindButtons.isEmpty())
        return;
    // GridWidth does not depend on the present arrangement, so the switch cannot flip back and
    // forth at one width.
    const bool oneColumn = width() < GridWidth();
    if (oneColumn == m_oneColumn)
        return;
    PlaceKindButtons(oneColumn);
    updateGeometry();
    // One column needs more rows, 7 instead of 4 in the event pane, so whoever sets the pane's
    // height has to ask again.
    emit PreferredHeightChanged();
}

// The position of the first checked button, or -1 when none is checked.
int TInfoViewFilterFrame::CheckedKind(const QList<QRadioButton *> &buttons)
{
    for (int i = 0; i < buttons.size(); ++i)
        if (buttons[i]->isChecked())
            return i;
    return -1;
}
