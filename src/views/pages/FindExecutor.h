#pragma once
// What the Search page's find pane asks of the record view below it.

#include "ycFindCondition.h"

#include <QString>

class IFindExecutor
{
public:
    virtual ~IFindExecutor() = default;
    // Shows the records that meet the condition; returns how many there are.
    virtual int ExecuteFind(const QString &condition) = 0;
    virtual void ClearFind() = 0;
};

// The fields the find pane offers: kind 0 the text fields, kind 1 the dates.
class IFindFieldInfoProvider
{
public:
    virtual ~IFindFieldInfoProvider() = default;
    virtual TFindFieldInfoDynArray GetFindFields(int kind) const = 0;
};
