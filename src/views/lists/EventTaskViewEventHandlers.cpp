/*
 * Colours grid rows of events and tasks through the model's cell handler. An installed handler
 * asks the one before it first and answers only where that gave nothing; an invalid answer leaves
 * the cell's look to the grid. Destruction puts the earlier handler back, so handlers on one model
 * must go in reverse order of their installation, and before the model.
 */
#include "EventTaskViewEventHandlers.h"

#include "EventTaskUtils.h"
#include "util/ycDateUtils.h"
#include "util/ycException.h"
#include "widgets/ycGraphics.h"
#include "grid/ycGridView.h"

#include <QColor>
#include <QFont>
#include <QLocale>

namespace {

constexpr int CompletedState = 2;

int ColumnOf(TycGridView &view, const QString &name)
{
    const int index = view.ColumnIndexByName(name);
    // Stops at a wrong column name; a -1 let through would make Value return empty for every row.
    YC_ASSERT(index >= 0);
    return index;
}

} // namespace

QString EventDaysLeftText(TDateTime start, TDateTime reference)
{
    if (start == NullDate)
        return {};
    // Only the date of the start is passed on; its time of day is dropped.
    return TEventTaskUtils::GetDaysLeftText(DateTimeToQDate(start).toString(Qt::ISODate), reference);
}

QString EventShortTimeText(TDateTime value)
{
    return TDateUtils::FormatShortTime(value, QLocale());
}

QVariant EventTaskRowBackground(const QVariant &colorValue)
{
    // No value, clNone and clDefault all mean no colour of its own, so the row keeps the normal
    // background.
    if (colorValue.isNull() || !colorValue.isValid())
        return {};
    const TColor color = colorValue.toInt();
    if (color == clNone || color == clDefault)
        return {};
    return TColorToQColor(color);
}

// --- the base -----------------------------------------------------------------------

TEventTaskViewEventHandlerBase::TEventTaskViewEventHandlerBase(TycGridModel &model, int colorColumn)
    : m_model(model), m_colorColumn(colorColumn)
{
}

TEventTaskViewEventHandlerBase::~TEventTaskViewEventHandlerBase()
{
    m_model.SetCellHandler(std::move(m_previous));
}

// Called by the derived constructors rather than the base one, so the virtual CellData and the
// column numbers it reads are ready. The stored function captures this, so the object must stay at
// its address while installed.
void TEventTaskViewEventHandlerBase::Install()
{
    m_previous = m_model.SetCellHandler([this](int row, int column, int role) {
        // The handler in place draws first; what it answers stands.
        if (m_previous) {
            const QVariant handled = m_previous(row, column, role);
            if (handled.isValid())
                return handled;
        }
        return CellData(row, column, role);
    });
}

QVariant TEventTaskViewEventHandlerBase::Value(int row, int column) const
{
    // A negative column stands for a missing one and reads as an empty value.
    return column >= 0 ? m_model.ValueAt(row, column) : QVariant();
}

// The cell's own column is ignored, so the whole row takes the colour.
QVariant TEventTaskViewEventHandlerBase::CellData(int row, int, int role) const
{
    // Selected cells keep the selection colours: the view paints the
    // highlight over the background role.
    if (role == Qt::BackgroundRole)
        return EventTaskRowBackground(Value(row, m_colorColumn));
    return {};
}

// --- events ---------------------------------------------------------------------------

TEventViewEventHandler::TEventViewEventHandler(TycGridModel &model, int colorColumn)
    : TEventTaskViewEventHandlerBase(model, colorColumn)
{
    Install();
}

// The name is looked up once, here; after that only the index is used.
TEventViewEventHandler::TEventViewEventHandler(TycGridView &view, const QString &colorColumn)
    : TEventViewEventHandler(view.Model(), ColumnOf(view, colorColumn))
{
}

// --- tasks ----------------------------------------------------------------------------

TTaskViewEventHandler::TTaskViewEventHandler(TycGridModel &model, int wholeDayColumn, int colorColumn,
                                             int endTimeColumn, int stateColumn)
    : TEventTaskViewEventHandlerBase(model, colorColumn), m_wholeDayColumn(wholeDayColumn),
      m_endTimeColumn(endTimeColumn), m_stateColumn(stateColumn)
{
    Install();
}

TTaskViewEventHandler::TTaskViewEventHandler(TycGridView &view, const QString &wholeDayColumn,
                                             const QString &colorColumn, const QString &endTimeColumn,
                                             const QString &stateColumn)
    : TTaskViewEventHandler(view.Model(), ColumnOf(view, wholeDayColumn), ColumnOf(view, colorColumn),
                            ColumnOf(view, endTimeColumn), ColumnOf(view, stateColumn))
{
    // The view lends its font to finished tasks, so it must outlive the handler.
    m_fontSource = &view;
}

bool TTaskViewEventHandler::IsOverdue(TDateTime due, bool wholeDay, TDateTime now)
{
    if (due == NullDate)
        return false;
    // A whole-day task has until the end of its day: due 45000 is overdue from 45001 on. A timed
    // one due at 45000.5 is overdue just after that moment.
    return wholeDay ? now >= due + 1 : now > due;
}

QVariant TTaskViewEventHandler::CellData(int row, int column, int role) const
{
    // Settled before the state is read, so finished tasks keep their row colour as well.
    if (role == Qt::BackgroundRole)
        return TEventTaskViewEventHandlerBase::CellData(row, column, role);
    if (role != Qt::FontRole && role != Qt::ForegroundRole)
        return {};
    const bool completed = Value(row, m_stateColumn).toInt() == CompletedState;
    if (role == Qt::FontRole) {
        if (!completed)
            return {};
        // Starts from the view's font, so only the strike-out differs from the other rows.
        QFont font = m_fontSource ? m_fontSource->font() : QFont();
        font.setStrikeOut(true);
        return font;
    }
    // Tested before the due time, so a finished task is grey even when its end has passed.
    if (completed)
        return QColor(128, 128, 128);
    const QVariant due = Value(row, m_endTimeColumn);
    // An empty end time would convert to the number 0, so it is ruled out before the conversion.
    // Now() is read at each call, so a task turns red at the first repaint after it falls due.
    if (!due.isNull() && due.isValid() && IsOverdue(due.toDouble(), Value(row, m_wholeDayColumn).toBool(), Now()))
        return QColor(255, 0, 0);
    return {};
}
