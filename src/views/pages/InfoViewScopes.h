#pragma once
// Scopes the record view's longer runs share: grid updates off while the rows
// are replaced, and the wait cursor.

#include "ycUIUtils.h"

#include <QWidget>

// Grid updates stay off while the rows are replaced; on again however the
// replacing ends.
class TGridUpdatesOff
{
public:
    explicit TGridUpdatesOff(QWidget *grid) : m_grid(grid), m_was(grid->updatesEnabled())
    {
        m_grid->setUpdatesEnabled(false);
    }
    ~TGridUpdatesOff() { m_grid->setUpdatesEnabled(m_was); }

private:
    QWidget *m_grid;
    bool m_was;
};

class TWaitCursorScope
{
public:
    TWaitCursorScope() { TUIUtils::SetWaitCursor(true); }
    ~TWaitCursorScope() { TUIUtils::SetWaitCursor(false); }
};
