#pragma once
// A diary entry: one day's text.

#include "ycInfoBase.h"

class TDiary : public TInfoObject
{
    YC_INFO_CLASS(TDiary)
public:
    static QString NameFieldName() { return QStringLiteral("C_Title"); }
};
