#pragma once
// A to-do item with its due dates and state.

#include "ycInfoBase.h"

class TTask : public TInfoObject
{
    YC_INFO_CLASS(TTask)
public:
    static QString NameFieldName() { return QStringLiteral("C_Content"); }
};
