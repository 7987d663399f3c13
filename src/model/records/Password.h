#pragma once
// A password of a web site or program.

#include "ycInfoBase.h"

class TPassword : public TInfoObject
{
    YC_INFO_CLASS(TPassword)
public:
    static QString NameFieldName() { return QStringLiteral("C_Title"); }
};
