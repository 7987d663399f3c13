#pragma once
// The settings of an e-mail account.

#include "ycInfoBase.h"

class TEmailAccount : public TInfoObject
{
    YC_INFO_CLASS(TEmailAccount)
public:
    static QString NameFieldName() { return QStringLiteral("C_EmailAddress"); }
};
