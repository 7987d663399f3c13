#pragma once
// What the Search page's find pane asks of the record view below it.

#include <QString>

class IFindExecutor
{
public:
    virtual ~IFindExecutor() = default;
    // Shows the records that meet the condition; returns how many there are.
    virtual int ExecuteFind(const QString &condition) = 0;
    virtual void ClearFind() = 0;
};
