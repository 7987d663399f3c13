#pragma once
// The registration code of a software product.

#include "ycInfoBase.h"

class TSoftRegCode : public TInfoObject
{
    YC_INFO_CLASS(TSoftRegCode)
public:
    static QString NameFieldName() { return QStringLiteral("C_SoftwareName"); }
};
