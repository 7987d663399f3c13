#pragma once
// A desktop note: a short text that may be shown on the desktop.

#include "ycInfoBase.h"

class TStickyNote : public TInfoObject
{
    YC_INFO_CLASS(TStickyNote)
public:
    static QString NameFieldName() { return QStringLiteral("C_Content"); }
};
