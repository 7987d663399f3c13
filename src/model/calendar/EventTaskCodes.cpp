/*
 * Checks raw code bytes against their enums and names priorities and states for display. The text
 * functions accept only listed codes, so test an imported byte before casting it.
 */
#include "EventTaskCodes.h"

#include "util/ycException.h"

#include <QString>

bool IsValidPriority(quint8 value)
{
    return value <= quint8(TEventTaskPriority::High);
}

bool IsValidTaskState(quint8 value)
{
    // 200 becomes -56 and fails the lower bound; 4 passes as Postponed, 5 fails.
    const auto asSigned = qint8(value);
    return asSigned >= 0 && asSigned <= qint8(TTaskState::Postponed);
}

QString PriorityText(TEventTaskPriority priority)
{
    switch (priority) {
    case TEventTaskPriority::Low: return QStringLiteral("Low");
    case TEventTaskPriority::Normal: return QStringLiteral("Normal");
    case TEventTaskPriority::High: return QStringLiteral("High");
    }
    // Reached only by a value outside the enum.
    RaiseAssertion(__FILE__, __LINE__);
}

QString TaskStateText(TTaskState state)
{
    switch (state) {
    case TTaskState::NotStarted: return QStringLiteral("Not Started");
    case TTaskState::InProgress: return QStringLiteral("In Progress");
    case TTaskState::Completed: return QStringLiteral("Completed");
    case TTaskState::Awaiting: return QStringLiteral("Awaiting");
    case TTaskState::Postponed: return QStringLiteral("Postponed");
    }
    RaiseAssertion(__FILE__, __LINE__);
}
