#pragma once
// An appointment in the calendar, possibly recurring.

#include "ycInfoBase.h"

class TEvent : public TInfoObject
{
    YC_INFO_CLASS(TEvent)
public:
    static QString NameFieldName() { return QStringLiteral("C_Content"); }
};
