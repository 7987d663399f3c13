#pragma once
// A person or company in the address book.

#include "ycInfoBase.h"

class TContact : public TInfoObject
{
    YC_INFO_CLASS(TContact)
public:
    static QString NameFieldName() { return QStringLiteral("C_Title"); }
};
